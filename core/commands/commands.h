// The IDE's fixed command catalogue: every command's id, name, menu, English
// caption, default shortcut (stored form) and separator flag, in menu order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/result.h"

namespace vx {

// One command of the catalogue.
struct CommandDef {
  int64_t id = 0;
  std::u16string name;
  int64_t menu = 0;
  std::u16string menuName;
  std::u16string caption;
  std::u16string defaultShortcut;
  bool separatorBefore = false;
};

// The commands in catalogue order with lookups by lower-cased name and by id.
struct CommandCatalogue {
  std::vector<CommandDef> commands;
  std::unordered_map<std::u16string, size_t> byName;
  std::unordered_map<int32_t, size_t> byId;
};

// Fills an empty catalogue with the 128 commands in catalogue order.
void BuildCommandCatalogue(CommandCatalogue& catalogue);
// Appends one command; a name or id already present points at the new one.
void AddCommand(CommandCatalogue& catalogue, int64_t id, std::u16string_view name, int64_t menu,
                std::u16string_view caption, std::u16string_view defaultShortcut, bool separatorBefore);
// "File" .. "Help" for menus 0 to 7; empty for any other number.
std::u16string MenuName(int64_t menu);
// The command of `id`; an unknown id gives the first command (FileNew).
const CommandDef& CommandById(const CommandCatalogue& catalogue, int64_t id);
// The id of the command named `name` (compared fully lower-cased); none when there is none.
Optional<int64_t> CommandByName(const CommandCatalogue& catalogue, std::u16string_view name);
std::vector<int64_t> CommandIds(const CommandCatalogue& catalogue);
std::vector<int64_t> MenuCommandIds(const CommandCatalogue& catalogue, int64_t menu);

}  // namespace vx
