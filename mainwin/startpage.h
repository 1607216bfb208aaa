// The start page as the main window drives it: its five rows, built in the
// current language with the key caps of the current bindings, and whether
// it shows (exactly while the blank start buffer is pane 1's buffer).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/keybind/keybind.h"

namespace vx {

struct MainWindow;

// One row of the page before it goes to the control.
struct StartRowSpec {
  int32_t glyph;
  const char16_t* key;
  const char16_t* english;
  int32_t command;
};
inline constexpr StartRowSpec kStartRows[] = {
    {0xE4DB, u"start.new_file", u"New File", 1},
    {0xF79F, u"start.all_commands", u"Keyboard Shortcuts", 13},
    {0xF47E, u"start.open_recent", u"Open Recent", 3},
    {0xE4E6, u"start.open_file", u"Open File", 2},
    {0xF6A9, u"start.settings", u"Show Settings", 11},
};

// The key caps of a command's shortcut: "Ctrl", "Alt", "Shift" as it holds
// them, then the key's name; none when it has no shortcut that parses.
std::vector<std::u16string> StartPageKeyCaps(const KeyBindings& bindings, int64_t commandId);

bool IsStartPageShown(const MainWindow& window);
// Rebuilds the page's rows in the current language with the current bindings.
void SetStartPageTexts(MainWindow& window);

}  // namespace vx
