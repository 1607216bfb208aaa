#include "design/formdesigner/itemseditor.h"

#include "design/formdesigner/linkitems.h"

namespace vx {

void CreateItemsEditor(ItemsEditor& editor, VX_FORM* owner, int32_t kind, const std::vector<FormItem>& items,
                       std::u16string_view title) {
  editor.kind = kind;
  editor.owner = owner;
  editor.items = items;
  editor.title = std::u16string(title);
  editor.current = items.empty() ? -1 : 0;
}
bool RunItemsEditor(ItemsEditor& editor) { return editor.dialog && editor.accepted; }
void EndItemsEditor(ItemsEditor& editor, bool ok) { editor.accepted = ok; }
void CloseItemsEditor(ItemsEditor& editor) { editor.dialog = nullptr; }
void LayoutItemsEditor(ItemsEditor&) {}
void InsertItemAt(std::vector<FormItem>&, int32_t, const FormItem&) {}
std::u16string ItemRowText(const ItemsEditor&, int32_t) { return {}; }
void FillItemsList(ItemsEditor&) {}
void UpdateItemGroupCaption(ItemsEditor&) {}
void AddItem(ItemsEditor&) {}
void RemoveItem(ItemsEditor&) {}
void MoveItem(ItemsEditor&, int32_t) {}
void ChangeItemLevel(ItemsEditor&, int32_t) {}
void AddItemFieldRow(ItemsEditor&, std::u16string_view, std::u16string_view, std::u16string_view) {}
void AddItemCheckRow(ItemsEditor&, std::u16string_view, std::u16string_view) {}
void ShowItem(ItemsEditor& editor, int32_t index) { editor.current = index; }
void StoreItemField(ItemsEditor&, VX_WIDGET*) {}
void UpdateGlyphPreview(ItemsEditor&) {}
void PickItemGlyph(ItemsEditor&) {}
void ApplySeparatorState(ItemsEditor&) {}
int32_t ItemFieldInteger(std::u16string_view) { return 0; }
void AddMenuTemplateEntry(std::vector<FormItem>&, std::u16string_view, int32_t, std::u16string_view) {}
void AddToolbarTemplateEntry(std::vector<FormItem>&, std::u16string_view, std::u16string_view, std::u16string_view) {}
std::vector<FormItem> DefaultMenuBarItems() { return {}; }
std::vector<FormItem> DefaultPopupMenuItems() { return {}; }
std::vector<FormItem> DefaultToolbarItems() { return {}; }
void SeedDefaultItems(ItemsEditor&) {}
std::u16string IdentifierChars(std::u16string_view) { return {}; }
std::u16string DefaultItemHandlerName(const ItemsEditor&, int32_t) { return {}; }
void OpenItemCode(ItemsEditor&) {}
std::vector<FormItem> ItemsFromLinksText(std::u16string_view) { return {}; }
std::u16string LinksTextFromItems(const std::vector<FormItem>&) { return {}; }

}  // namespace vx
