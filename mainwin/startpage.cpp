/*
 * Turns the fixed table of start rows into the list the page control shows: captions go through
 * Translate, shortcuts through the parser, and the rows are handed over in one call once all are
 * built.
 */
#include "mainwin/startpage.h"

#include "core/i18n/i18n.h"
#include "mainwin/main_window.h"
#include "panels/start_page.h"
#include "platform/platform.h"

namespace vx {

std::vector<std::u16string> StartPageKeyCaps(const KeyBindings& bindings, int64_t commandId) {
  std::vector<std::u16string> caps;
  const std::u16string stored = ShortcutOf(bindings, commandId);
  if (stored.empty()) return caps;
  auto parsed = ParseShortcut(KeyNamesOf(bindings), stored);
  // A stored shortcut that does not parse, or that names modifiers but no key, gives no caps at
  // all rather than half a shortcut.
  if (!parsed || parsed.Value().key.empty()) return caps;
  const Shortcut& s = parsed.Value();
  if (s.primary) caps.push_back(PrimaryModifierName());
  if (s.alt) caps.push_back(u"Alt");
  if (s.shift) caps.push_back(u"Shift");
  caps.push_back(s.key);
  return caps;
}

bool IsStartPageShown(const MainWindow& window) {
  // The first test matters: with both pointers null, equality alone would report the page as
  // shown.
  return window.Docs.BlankStartBuffer && window.Docs.BlankStartBuffer == window.Docs.Pane1Buffer;
}

void SetStartPageTexts(MainWindow& window) {
  if (!window.StartPage) return;
  std::vector<StartPageRow> rows;
  for (const auto& entry : kStartRows) {
    StartPageRow row;
    row.Glyph = entry.glyph;
    row.Caption = Translate(entry.key, entry.english);
    row.Keys = StartPageKeyCaps(window.Config.KeyBindings, entry.command);
    row.KeyCount = static_cast<int32_t>(row.Keys.size());
    row.CommandId = entry.command;
    rows.push_back(std::move(row));
  }
  SetStartPageRows(window.StartPage.get(), rows);
}

}  // namespace vx
