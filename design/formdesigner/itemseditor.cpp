// The items editor's dialog: building it, its layout, the list of items and
// the commands that change the list. The field rows are in itemfields.cpp,
// the templates in itemtemplates.cpp and the handler names in
// itemhandlers.cpp.
#include "design/formdesigner/itemseditor.h"

#include <algorithm>
#include <utility>

#include "core/i18n/i18n.h"
#include "design/formdesigner/itemsdlgkit.h"
#include "design/formfile/tables.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxGroupBox/vxGroupBox.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxScrollPanel/vxScrollPanel.h"

namespace vx {

namespace {

// Design units of the layout.
constexpr int32_t kPad = 8;
// Space between neighbouring glyph buttons; kPad separates the larger blocks and keeps them off
// the dialog's edge.
constexpr int32_t kGap = 4;
// The least width of OK and Cancel; ButtonsWidth widens both when a translated caption needs more.
constexpr int32_t kOkWidth = 80;
constexpr int32_t kButtonHeight = 28;
// Distance from the top of one field row to the top of the next, so the height of n rows is n
// times this.
constexpr int32_t kRowPitch = 32;
constexpr int32_t kSmallWidth = 40;

// `code` is a single char16_t, so an icon has to lie in the range that one UTF-16 unit can hold.
struct GlyphButtonDef {
  char16_t code;
  const char16_t* key;
  const char16_t* english;
};

// The glyph buttons: icon-font character, tooltip key and its English text.
constexpr GlyphButtonDef kAddButton{0xF109, u"designer.item_add", u"Add"};
constexpr GlyphButtonDef kRemoveButton{0xF34C, u"designer.item_remove", u"Remove"};
constexpr GlyphButtonDef kUpButton{0xF19B, u"designer.item_up", u"Up"};
constexpr GlyphButtonDef kDownButton{0xF148, u"designer.item_down", u"Down"};
constexpr GlyphButtonDef kIndentButton{0xF181, u"designer.item_in", u"Indent"};
constexpr GlyphButtonDef kOutdentButton{0xF15B, u"designer.item_out", u"Outdent"};


// -1 stands for no selection and fails here, so callers test an index with this before casting it
// to size_t.
bool ValidIndex(const ItemsEditor& editor, int32_t index) {
  return index >= 0 && index < static_cast<int32_t>(editor.items.size());
}


// The close box: the dialog may close; `accepted` stays as it was.
bool OnItemsEditorClose(VX_FORM* form) {
  RaiseDialogOwner(form);
  return true;
}

void OnItemsEditorResize(VX_FORM* form, int32_t, int32_t) {
  if (auto* editor = static_cast<ItemsEditor*>(form->Tag)) LayoutItemsEditor(*editor);
}

// Runs for selections the user makes. While `updating` is set the change comes from code such as
// FillItemsList, whose callers call ShowItem themselves.
void OnItemsListSelChange(VX_WIDGET* list, int64_t row) {
  ItemsEditor* editor = DialogRecordOf<ItemsEditor>(list);
  if (!editor || editor->updating) return;
  // The row's data is the item index FillItemsList stored with it. A negative row means nothing is
  // selected and has no data to ask for.
  const int32_t index = row < 0 ? -1 : static_cast<int32_t>(vxListTree_GetItemData(list, row));
  ShowItem(*editor, ValidIndex(*editor, index) ? index : -1);
}

// Every button of the dialog: dispatched by the button clicked.
void OnItemsButton(VX_WIDGET* button, int32_t) {
  ItemsEditor* editor = DialogRecordOf<ItemsEditor>(button);
  // The null test on `button` matters for the chain below: a kind without indent buttons has null
  // handles there, and a null button would match the first of them.
  if (!editor || !button) return;
  ItemsEditor& e = *editor;
  if (button == e.addButton) AddItem(e);
  else if (button == e.removeButton) RemoveItem(e);
  else if (button == e.upButton) MoveItem(e, -1);
  else if (button == e.downButton) MoveItem(e, +1);
  else if (button == e.indentButton) ChangeItemLevel(e, +1);
  else if (button == e.outdentButton) ChangeItemLevel(e, -1);
  else if (button == e.openCodeButton) OpenItemCode(e);
  else if (button == e.pickGlyphButton) PickItemGlyph(e);
  else if (button == e.okButton) EndItemsEditor(e, true);
  else if (button == e.cancelButton) EndItemsEditor(e, false);
}

VX_WIDGET* CreateTextButton(VX_WIDGET* parent, const char16_t* key, const char16_t* english) {
  VX_WIDGET* button = vxButton_Create(parent, 1);
  vxButton_SetText(button, Translate(key, english));
  vxButton_SetClickCallback(button, OnItemsButton);
  return button;
}


}  // namespace

// A button whose only content is one icon-font character, two points larger
// than the interface text, with a translated tooltip. Used by the field rows too.
VX_WIDGET* CreateItemsButton(VX_WIDGET* parent, char16_t code, const char16_t* key, const char16_t* english) {
  VX_WIDGET* button = vxButton_Create(parent, 1);
  if (!button) return nullptr;
  vxButton_SetGlyphLeft(button, std::u16string(1, code));
  vxButton_SetGlyphFont(button, vxForm_Font(vxForm_FromWidget(parent), VXFONT_GLYPH_LARGE));
  vxButton_SetTooltipText(button, Translate(key, english));
  // All buttons share this callback, which compares handles. A new button does nothing until its
  // handle is stored in the ItemsEditor and OnItemsButton tests for it.
  vxButton_SetClickCallback(button, OnItemsButton);
  return button;
}

VX_WIDGET* CreateItemsButton(VX_WIDGET* parent, const GlyphButtonDef& def) {
  return CreateItemsButton(parent, def.code, def.key, def.english);
}

// Defined with the field rows.
void CreateItemFieldRows(ItemsEditor& editor);
void LayoutItemFieldRows(ItemsEditor& editor, int32_t width);

// Edits work on copies in `editor.items`, so the caller's list stays as it was and the caller
// takes the result from the editor. The form keeps the address of `editor`, which therefore must
// stay in place until CloseItemsEditor. If the form can't be created, `dialog` stays null and
// RunItemsEditor returns false.
void CreateItemsEditor(ItemsEditor& editor, VX_FORM* owner, int32_t kind, const std::vector<FormItem>& items,
                       std::u16string_view title) {
  editor.kind = kind;
  editor.owner = owner;
  editor.items.clear();
  for (const FormItem& item : items) {
    FormItem copy;
    InitFormItem(copy);
    CopyFormItem(copy, item);
    editor.items.push_back(std::move(copy));
  }
  // Also the prefix of the default handler names that DefaultItemHandlerName builds, not just the
  // window's caption.
  editor.title = std::u16string(title);
  editor.current = -1;
  editor.dialog = vxForm_Create(editor.title, 560, 420, owner, 0);
  if (!editor.dialog) return;
  VX_FORM* form = editor.dialog;
  // Set before any callback is attached, since the callbacks find the editor through this slot.
  form->Tag = &editor;
  vxForm_OnClose(form, OnItemsEditorClose);
  VX_WIDGET* client = vxForm_Widget(form);
  // Keeps selection callbacks quiet while the widgets are only partly built.
  editor.updating = true;
  editor.list = vxListTree_Create(client, 1);
  vxListTree_SetBorderWidth(editor.list, 1);
  vxListTree_SetPaintCallback(editor.list, vxListTree_PaintRowDefault);
  vxListTree_SetSelChangeCallback(editor.list, OnItemsListSelChange);
  editor.addButton = CreateItemsButton(client, kAddButton);
  editor.removeButton = CreateItemsButton(client, kRemoveButton);
  editor.upButton = CreateItemsButton(client, kUpButton);
  editor.downButton = CreateItemsButton(client, kDownButton);
  editor.fieldsBox = vxGroupBox_Create(client, 1);
  // The rows scroll inside the box when they are taller than the room the
  // dialog leaves (a DataGrid column has twelve of them).
  editor.fieldsScroll = vxScrollPanel_Create(editor.fieldsBox, 2);
  editor.okButton = CreateTextButton(client, u"designer.ok", u"OK");
  editor.cancelButton = CreateTextButton(client, u"designer.cancel", u"Cancel");
  // Enter that the focused field does not use accepts, Escape cancels.
  vxButton_SetDefault(editor.okButton, true);
  vxButton_SetCancel(editor.cancelButton, true);
  // Only menus nest their entries by these buttons; for other kinds the layout skips the two
  // missing handles.
  if (IsMenuItemsKind(kind)) {
    editor.indentButton = CreateItemsButton(client, kIndentButton);
    editor.outdentButton = CreateItemsButton(client, kOutdentButton);
  }
  CreateItemFieldRows(editor);
  if (kind == ITEMS_LINKS) {
    editor.noteLabel = vxLabel_Create(client, 1);
    vxLabel_SetWordWrap(editor.noteLabel, true);
    vxLabel_SetVAlign(editor.noteLabel, 0);
    vxLabel_SetText(editor.noteLabel,
                    Translate(u"designer.links_note",
                              u"Each link is words of the label's text, the first place they appear that isn't a "
                              u"link yet. With no URL, only the LinkClick handler acts on it."));
  }
  editor.updating = false;
  // Attached after every widget exists, so a resize can't lay out a half-built dialog.
  vxForm_OnResize(form, OnItemsEditorResize);
  FillItemsList(editor);
  // ShowItem gets -1 for an empty list, which leaves no item selected.
  ShowItem(editor, editor.items.empty() ? -1 : 0);
  vxForm_Show(form);
  // An explicit first layout, so the placement doesn't depend on showing the form raising a
  // resize.
  LayoutItemsEditor(editor);
}

// Blocks until the dialog ends, then reports `accepted`. That is the value EndItemsEditor wrote
// last; the close box doesn't write it. The dialog still exists afterwards and is released by
// CloseItemsEditor.
bool RunItemsEditor(ItemsEditor& editor) {
  if (!editor.dialog) return false;
  editor.modalRunning = true;
  vxForm_ShowModal(editor.dialog);
  editor.modalRunning = false;
  return editor.accepted;
}

// The answer is recorded even when no modal loop runs; ending the loop needs `modalRunning`, which
// RunItemsEditor sets around it. Nothing is destroyed here, so button callbacks can return
// normally.
void EndItemsEditor(ItemsEditor& editor, bool ok) {
  editor.accepted = ok;
  if (!editor.modalRunning || !editor.dialog) return;
  RaiseDialogOwner(editor.dialog);
  vxForm_EndModal(editor.dialog, ok ? 1 : 0);
}

// Leaves `items` and `accepted` alone, so the result can still be read after closing. A second
// call finds `dialog` null and destroys nothing.
void CloseItemsEditor(ItemsEditor& editor) {
  if (editor.dialog) vxForm_Destroy(editor.dialog);
  editor.dialog = nullptr;
  // The widgets went with the form.
  editor.list = editor.fieldsBox = editor.fieldsScroll = nullptr;
  editor.addButton = editor.removeButton = editor.upButton = editor.downButton = nullptr;
  editor.indentButton = editor.outdentButton = editor.okButton = editor.cancelButton = nullptr;
  editor.openCodeButton = editor.glyphPreview = editor.pickGlyphButton = editor.noteLabel = nullptr;
  // The rows hold widget pointers too, so they can't outlive the form.
  editor.rows.clear();
}

// Two columns: the list with its move buttons on the left, add and remove, the fields box and the
// note on the right, and OK and Cancel at the bottom right. All constants go through `s` to the
// form's scale. The examples below assume scale 1 and a client area of 560 by 420.
void LayoutItemsEditor(ItemsEditor& editor) {
  VX_FORM* form = editor.dialog;
  VX_WIDGET* client = form ? vxForm_Widget(form) : nullptr;
  if (!client) return;
  auto s = [form](int32_t units) { return vxForm_Scale(form, units); };
  const int32_t W = client->width, H = client->height;
  const int32_t pad = s(kPad), gap = s(kGap), bh = s(kButtonHeight), small = s(kSmallWidth);
  const int32_t pitch = s(kRowPitch);
  // For a width of 560 this is 235, so the right column starts at 251 and is 301 wide.
  const int32_t listW = W * 42 / 100;
  // At height 420 the list is 332 high and ends at 340. The move buttons follow at 348 and end at
  // 376, and the OK row starts at 384, with one padding between each.
  PlaceWidget(editor.list, pad, pad, listW, H - 2 * bh - 4 * pad);
  int32_t x = pad;
  const int32_t by = H - 2 * bh - 2 * pad;
  for (VX_WIDGET* b : {editor.upButton, editor.downButton, editor.outdentButton, editor.indentButton}) {
    if (!b) continue;
    PlaceWidget(b, x, by, small, bh);
    x += small + gap;
  }
  const int32_t x0 = listW + 2 * pad, colW = W - pad - x0;
  PlaceWidget(editor.addButton, x0, pad, small, bh);
  PlaceWidget(editor.removeButton, x0 + gap + small, pad, small, bh);
  // The box is as tall as its rows need, but it stops a padding above the
  // OK row; the rows scroll inside it when that leaves too little room.
  const int32_t boxTop = 2 * pad + bh;
  // A provisional height, used only to measure how much the box's frame and caption take away from
  // its client area.
  PlaceWidget(editor.fieldsBox, x0, boxTop, colW, 4 * pitch);
  VXRECT inner{};
  vxGroupBox_GetClientRect(editor.fieldsBox, &inner);
  const int32_t rows = static_cast<int32_t>(editor.rows.size());
  // If the client area ran from 20 to 124 in the 128 high box, the insets would be 20 + 4 = 24.
  // Five rows then need 24 + 160 = 184.
  const int32_t insets = inner.top + (4 * pitch - inner.bottom);
  int32_t boxH = insets + rows * pitch;
  // At height 420, boxTop is 44 and the room 332. Twelve rows need 384 plus insets, so the box is
  // cut to 332 and ends at 376, a padding above the OK row.
  const int32_t room = H - bh - 2 * pad - boxTop;
  // In a very low dialog one row still stays visible, even if the box then reaches into the OK
  // row.
  if (boxH > room) boxH = std::max(room, insets + pitch);
  PlaceWidget(editor.fieldsBox, x0, boxTop, colW, boxH);
  // Measured again, because the client area has changed with the final height.
  vxGroupBox_GetClientRect(editor.fieldsBox, &inner);
  PlaceWidget(editor.fieldsScroll, inner.left, inner.top, inner.right - inner.left, inner.bottom - inner.top);
  // Set before the content width is read for the rows, in case a scroll bar takes part of that
  // width.
  vxScrollPanel_SetContentHeight(editor.fieldsScroll, rows * pitch);
  LayoutItemFieldRows(editor, vxScrollPanel_GetContentWidth(editor.fieldsScroll));
  if (editor.noteLabel) {
    const int32_t noteTop = boxTop + boxH + pad;
    // When the box takes all the room this comes out negative, and PlaceWidget turns it into a
    // height of 0.
    PlaceWidget(editor.noteLabel, x0, noteTop, colW, H - bh - 2 * pad - noteTop);
  }
  const int32_t okW = ButtonsWidth(s(kOkWidth), {editor.okButton, editor.cancelButton});
  PlaceWidget(editor.okButton, W - 2 * (okW + pad), H - bh - pad, okW, bh);
  PlaceWidget(editor.cancelButton, W - (okW + pad), H - bh - pad, okW, bh);
}

// ---- The list ----------------------------------------------------------------------

void InsertItemAt(std::vector<FormItem>& items, int32_t index, const FormItem& item) {
  // An index equal to the size is allowed and appends; anything beyond is ignored without a
  // report.
  if (index < 0 || index > static_cast<int32_t>(items.size())) return;
  // The copy is complete before the vector grows, so `item` may refer to an element of `items`
  // itself.
  FormItem copy;
  InitFormItem(copy);
  CopyFormItem(copy, item);
  items.insert(items.begin() + index, std::move(copy));
}

std::u16string ItemRowText(const ItemsEditor& editor, int32_t index) {
  if (!ValidIndex(editor, index)) return {};
  const FormItem& item = editor.items[static_cast<size_t>(index)];
  // Four blanks a level, so level 2 gives eight. The clamp keeps a negative level from turning
  // into a huge size_t.
  const std::u16string indent(static_cast<size_t>(std::clamp(item.level, 0, 64)) * 4, u' ');
  const std::u16string empty = u"(" + Translate(u"designer.item_empty", u"empty") + u")";
  // Tested before the editor's kind, so a separator looks the same in every list.
  if (item.kind == u"separator") return indent + u"---";
  if (editor.kind == ITEMS_ICONPANEL) {
    std::u16string row = indent + item.kind;
    if (!item.handler.empty()) row += u"  " + item.handler;
    return row;
  }
  if (editor.kind == ITEMS_LINKS) {
    if (item.text.empty()) return empty;
    std::u16string row = item.text;
    if (!item.url.empty()) row += u"  \u2192  " + item.url;
    // An exact search, case included, in the label's text.
    if (editor.labelText.find(item.text) == std::u16string::npos)
      row += u"  (" + Translate(u"designer.link_missing", u"not in the text") + u")";
    return row;
  }
  return indent + (item.text.empty() ? empty : item.text);
}

void FillItemsList(ItemsEditor& editor) {
  if (!editor.list) return;
  // Restores the earlier value rather than false, so a caller that already set `updating` keeps
  // its protection.
  const bool was = editor.updating;
  editor.updating = true;
  vxListTree_BeginUpdate(editor.list);
  vxListTree_Clear(editor.list);
  for (int32_t i = 0; i < static_cast<int32_t>(editor.items.size()); ++i)
    vxListTree_AddString(editor.list, ItemRowText(editor, i), static_cast<uint64_t>(i), 0);
  vxListTree_EndUpdate(editor.list);
  // Rows are added in item order, so the item index is also the row number. The selection callback
  // is still muted here, so the caller has to call ShowItem.
  if (ValidIndex(editor, editor.current)) vxListTree_SetCurSel(editor.list, editor.current);
  editor.updating = was;
}

void UpdateItemGroupCaption(ItemsEditor& editor) {
  if (!editor.fieldsBox) return;
  std::u16string caption;
  if (ValidIndex(editor, editor.current)) {
    // A link's caption is its bare words, without the URL or the missing mark that its list row
    // adds.
    if (editor.kind == ITEMS_LINKS) {
      caption = editor.items[static_cast<size_t>(editor.current)].text;
    } else {
      caption = ItemRowText(editor, editor.current);
      // Strips the indent: a level 2 "Open" loses its first eight characters. For text that is all
      // blanks the search returns npos, and the min erases the whole string instead.
      caption.erase(0, std::min(caption.find_first_not_of(u' '), caption.size()));
    }
  }
  vxGroupBox_SetText(editor.fieldsBox, caption);
}

void AddItem(ItemsEditor& editor) {
  FormItem item;
  InitFormItem(item);
  item.text = Translate(u"designer.item_new", u"New");
  if (editor.kind == ITEMS_TOOLBAR) item.kind = u"command";
  if (editor.kind == ITEMS_ICONPANEL) {
    item.kind = u"toggle";
    item.text.clear();
  }
  if (editor.kind == ITEMS_LINKS) item.text.clear();
  // With no selection the item goes at the end; otherwise it goes right after the selected one, at
  // the same level.
  int32_t at = static_cast<int32_t>(editor.items.size());
  if (ValidIndex(editor, editor.current)) {
    item.level = editor.items[static_cast<size_t>(editor.current)].level;
    at = editor.current + 1;
  }
  InsertItemAt(editor.items, at, item);
  // Set before the list is refilled, because FillItemsList selects the current item.
  editor.current = at;
  FillItemsList(editor);
  ShowItem(editor, at);
  // A new link starts without words, so the first field row takes the focus, ready for typing.
  if (editor.kind == ITEMS_LINKS && !editor.rows.empty() && editor.rows[0].editor)
    vxHost_SetFocus(editor.rows[0].editor->host, editor.rows[0].editor);
}

// Takes the entries nested under the item along with it. With levels 0, 1, 2, 1, 0, removing the
// second entry also removes the third and stops at the next level 1.
void RemoveItem(ItemsEditor& editor) {
  if (!ValidIndex(editor, editor.current)) return;
  const size_t at = static_cast<size_t>(editor.current);
  // Copied before the erase, after which `at` refers to the following item.
  const int32_t level = editor.items[at].level;
  editor.items.erase(editor.items.begin() + static_cast<ptrdiff_t>(at));
  while (at < editor.items.size() && editor.items[at].level > level)
    editor.items.erase(editor.items.begin() + static_cast<ptrdiff_t>(at));
  // Otherwise the index stays and now names the item that moved up. After removing the last entry
  // the new last one is selected, and an emptied list gives -1.
  if (at >= editor.items.size()) editor.current = static_cast<int32_t>(editor.items.size()) - 1;
  FillItemsList(editor);
  ShowItem(editor, editor.current);
}

void MoveItem(ItemsEditor& editor, int32_t delta) {
  const int32_t target = editor.current + delta;
  // Both ends need the test: with no selection, current is -1 and moving down would give the valid
  // target 0.
  if (!ValidIndex(editor, editor.current) || !ValidIndex(editor, target)) return;
  // Exactly two neighbours trade places, and each keeps its own level.
  std::swap(editor.items[static_cast<size_t>(editor.current)], editor.items[static_cast<size_t>(target)]);
  editor.current = target;
  FillItemsList(editor);
  ShowItem(editor, target);
}

void ChangeItemLevel(ItemsEditor& editor, int32_t delta) {
  if (!ValidIndex(editor, editor.current)) return;
  FormItem& item = editor.items[static_cast<size_t>(editor.current)];
  // Levels run from 0 to 2; a step past either end changes nothing.
  item.level = std::clamp(item.level + delta, 0, 2);
  // Only this row's text depends on the level, so the list isn't rebuilt and the selection stays
  // put.
  if (editor.list) vxListTree_SetItemText(editor.list, editor.current, ItemRowText(editor, editor.current));
}

}  // namespace vx
