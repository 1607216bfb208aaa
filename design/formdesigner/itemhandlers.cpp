// Default handler names of items and the Open code command. A default name
// is the control's name (the editor's title) and the item's text reduced to
// identifier characters; menu entries are named after their menu path.
#include "base/text.h"
#include "core/textcase/textcase.h"
#include "design/formcheck/formcheck.h"
#include "design/formcheck/formnames.h"
#include "design/formdesigner/itemseditor.h"
#include "design/formfile/tables.h"
#include "vxControls/vxFormUtils/vxFormUtils.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace vx {

std::u16string IdentifierChars(std::u16string_view text) {
  std::u16string out;
  for (char16_t c : text)
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_') out += c;
  return out;
}

std::u16string DefaultItemHandlerName(const ItemsEditor& editor, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(editor.items.size())) return {};
  std::u16string base = IdentifierChars(editor.items[static_cast<size_t>(index)].text);
  if (IsMenuItemsKind(editor.kind)) {
    // Walk back to each parent in turn: the nearest earlier entry of a
    // lower level than the one looked for.
    int32_t level = editor.items[static_cast<size_t>(index)].level;
    for (int32_t i = index - 1; i >= 0 && level > 0; --i) {
      const FormItem& item = editor.items[static_cast<size_t>(i)];
      if (item.level >= level) continue;
      const std::u16string parent = IdentifierChars(item.text);
      if (!parent.empty()) base = base.empty() ? parent : parent + u"_" + base;
      level = item.level;
    }
  }
  if (base.empty()) base = u"Item" + Utf16FromUtf8(std::to_string(index + 1));
  std::u16string name = editor.title + u"_" + base;
  if (!IsIdentifier(name) || ReservedWords(name)) name = editor.title + u"_" + name;
  const std::u16string stem = name;
  auto taken = [&](const std::u16string& candidate) {
    for (size_t i = 0; i < editor.items.size(); ++i)
      if (static_cast<int32_t>(i) != index && FormUtil_EqualNoCase(editor.items[i].handler, candidate)) return true;
    return false;
  };
  for (int32_t k = 2; taken(name); ++k) name = stem + Utf16FromUtf8(std::to_string(k));
  return name;
}

void OpenItemCode(ItemsEditor& editor) {
  if (editor.current < 0 || editor.current >= static_cast<int32_t>(editor.items.size())) return;
  FormItem& item = editor.items[static_cast<size_t>(editor.current)];
  if (IsMenuItemsKind(editor.kind) && TrimBlanks(item.text) == u"-") return;
  if (TrimBlanks(item.handler).empty()) {
    item.handler = DefaultItemHandlerName(editor, editor.current);
    editor.updating = true;
    for (const ItemFieldRow& row : editor.rows)
      if (row.key == u"Handler") vxTextBox_SetText(row.editor, item.handler);
    editor.updating = false;
  }
  editor.openHandler = TrimBlanks(item.handler);
  EndItemsEditor(editor, true);
}

}  // namespace vx
