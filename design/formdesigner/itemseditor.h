// The items editor: the modal dialog in which the user edits the items of
// one control of a form (menu entries, toolbar buttons, status panels,
// columns, list entries, tab pages and label links). It works on a private
// copy of the control's items and never touches the form document or the
// design surface: the form designer opens it, runs it and applies the copy
// when it was accepted.
//
// The record is owned by whoever opened it (the main window keeps one); the
// dialog's form points back to it through its user slot, so every callback
// finds the editor through the form that owns the calling widget. While the
// editor writes into its own widgets `updating` is set and the change
// notifications that arrive meanwhile store nothing.
//
// Also here: the templates a newly placed menu bar, popup menu or toolbar
// starts with, and the default handler names of items with the Open code
// command. UI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "design/formfile/formdoc.h"

struct VX_WIDGET;
struct VX_FORM;

struct DesignSurface;

namespace vx {

// Items kind of a label's links; the other kinds are ItemsKindOf's.
inline constexpr int32_t ITEMS_LINKS = 11;

// One field row of the editor's field box: a caption and the editor of one
// item field (a text box, a combo box with fixed options, or a check box).
struct ItemFieldRow {
  std::u16string key;           // the row's name, also the item field it edits
  VX_WIDGET* label = nullptr;   // caption; empty text for a check row
  VX_WIDGET* editor = nullptr;  // text box, combo box or check box
  bool isCombo = false;
  bool isCheck = false;
};

struct ItemsEditor {
  int32_t kind = 0;
  VX_FORM* dialog = nullptr;
  std::vector<FormItem> items;  // the working copy
  VX_WIDGET* list = nullptr;
  VX_WIDGET* fieldsBox = nullptr;
  VX_WIDGET* addButton = nullptr;
  VX_WIDGET* removeButton = nullptr;
  VX_WIDGET* upButton = nullptr;
  VX_WIDGET* downButton = nullptr;
  VX_WIDGET* indentButton = nullptr;   // menu kinds only
  VX_WIDGET* outdentButton = nullptr;  // menu kinds only
  VX_WIDGET* okButton = nullptr;
  VX_WIDGET* cancelButton = nullptr;
  VX_WIDGET* openCodeButton = nullptr;  // with a Handler row
  DesignSurface* surface = nullptr;     // set by the opener
  VX_WIDGET* glyphPreview = nullptr;    // with a Glyph row
  VX_WIDGET* pickGlyphButton = nullptr;
  std::vector<ItemFieldRow> rows;  // in creation order
  std::u16string labelText;        // links: the Text of the control
  VX_WIDGET* noteLabel = nullptr;  // links only
  std::u16string title;            // the control's name, or the links title
  std::u16string openHandler;      // set by Open code
  int32_t current = -1;
  bool accepted = false;
  bool modalRunning = false;
  bool updating = false;
  // Not part of the interface: the panel that scrolls the field rows when
  // they are taller than the room the dialog leaves them.
  VX_WIDGET* fieldsScroll = nullptr;
  VX_FORM* owner = nullptr;
};

// ---- The dialog ------------------------------------------------------------------

// Sets the kind, copies the items, stores the title, builds and shows the
// dialog (not modal yet) and makes the first item current. Without a form
// (the toolkit has no room for another) the editor has no widgets.
void CreateItemsEditor(ItemsEditor& editor, VX_FORM* owner, int32_t kind, const std::vector<FormItem>& items,
                       std::u16string_view title);
// Runs the dialog modally; true when it ended accepted (OK or Open code).
bool RunItemsEditor(ItemsEditor& editor);
// Records the result; inside the modal loop it also ends the loop.
void EndItemsEditor(ItemsEditor& editor, bool ok);
// Destroys the dialog form; the items stay for the caller to read.
void CloseItemsEditor(ItemsEditor& editor);
// Lays the dialog out for its present size.
void LayoutItemsEditor(ItemsEditor& editor);

// ---- The list and its commands ---------------------------------------------------

// Inserts a copy of the item at index 0..count; other indexes do nothing.
void InsertItemAt(std::vector<FormItem>& items, int32_t index, const FormItem& item);
// The list row text of item i (a valid index).
std::u16string ItemRowText(const ItemsEditor& editor, int32_t index);
void FillItemsList(ItemsEditor& editor);
void UpdateItemGroupCaption(ItemsEditor& editor);
void AddItem(ItemsEditor& editor);
// Removes the current item with the deeper entries that follow it.
void RemoveItem(ItemsEditor& editor);
// Swaps the current item with its neighbour (-1 up, +1 down).
void MoveItem(ItemsEditor& editor, int32_t delta);
// Changes the current item's level by delta within 0..2.
void ChangeItemLevel(ItemsEditor& editor, int32_t delta);

// ---- Field rows ------------------------------------------------------------------

// A caption and a text box, or with options ("a,b,c") a combo box.
void AddItemFieldRow(ItemsEditor& editor, std::u16string_view key, std::u16string_view caption,
                     std::u16string_view options);
void AddItemCheckRow(ItemsEditor& editor, std::u16string_view key, std::u16string_view caption);
// Makes item index current (-1 for none) and loads every row.
void ShowItem(ItemsEditor& editor, int32_t index);
// Writes the row of the editor widget that changed into the current item.
void StoreItemField(ItemsEditor& editor, VX_WIDGET* widget);
void UpdateGlyphPreview(ItemsEditor& editor);
void PickItemGlyph(ItemsEditor& editor);
// Menu kinds: a separator entry (text "-") has no shortcut and no handler.
void ApplySeparatorState(ItemsEditor& editor);
// The integer of a field text: blanks skipped, a sign, decimal digits (or
// after "&h", "&o", "&b" in either case hexadecimal, octal, binary) up to
// the first other character; 0 when no number starts the text.
int32_t ItemFieldInteger(std::u16string_view text);

// ---- Templates -------------------------------------------------------------------

void AddMenuTemplateEntry(std::vector<FormItem>& list, std::u16string_view text, int32_t level,
                          std::u16string_view shortcut);
void AddToolbarTemplateEntry(std::vector<FormItem>& list, std::u16string_view kind, std::u16string_view text,
                             std::u16string_view glyph);
// Built afresh on every call, in the interface language of that moment.
std::vector<FormItem> DefaultMenuBarItems();
std::vector<FormItem> DefaultPopupMenuItems();
std::vector<FormItem> DefaultToolbarItems();
// Fills an empty menu bar, toolbar or popup menu editor with its template.
void SeedDefaultItems(ItemsEditor& editor);

// ---- Handler names ---------------------------------------------------------------

// The ASCII letters, digits and "_" of the text, in order.
std::u16string IdentifierChars(std::u16string_view text);
// The default handler of item index (a valid index): the control's name and
// the item's text (for menus its menu path), unique in the list.
std::u16string DefaultItemHandlerName(const ItemsEditor& editor, int32_t index);
// The Open code button: names the current item's handler when it has none,
// asks for its code and ends the dialog accepted.
void OpenItemCode(ItemsEditor& editor);

}  // namespace vx
