// The field rows of the items editor: which rows each kind of item gets,
// loading the current item into them and storing each edit back, the glyph
// preview and picker, and the menu separator that has no shortcut or handler.
#include <algorithm>
#include <string>

#include "base/text.h"
#include "core/i18n/i18n.h"
#include "design/formdesigner/itemsdlgkit.h"
#include "core/textcase/textcase.h"
#include "design/formdesigner/itemseditor.h"
#include "design/formdesigner/itemsurface.h"
#include "design/formfile/tables.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxFormUtils/vxFormUtils.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxScrollPanel/vxScrollPanel.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace vx {

// A static table of row definitions is turned into label and editor widgets, and each row's key
// string is the only link between a widget and the item member it edits. ShowItem copies the
// current item into the widgets. The change callbacks find the editor record from the widget and
// pass it to StoreItemField, which writes the value back and refreshes the list row and captions.
// `updating` is shared by both directions: while it is set, a widget change is not stored. Rows
// must be created before they are laid out or filled.
VX_WIDGET* CreateItemsButton(VX_WIDGET* parent, char16_t code, const char16_t* key, const char16_t* english);

namespace {

// Unscaled form units, which LayoutItemFieldRows passes through vxForm_Scale. A pitch of 32 with a
// height of 28 leaves 4 units between rows.
constexpr int32_t kRowPitch = 32;
constexpr int32_t kRowHeight = 28;
constexpr int32_t kCaptionWidth = 90;
constexpr int32_t kSmallWidth = 40;
constexpr int32_t kGap = 4;

// How a row is made: a text box (no options), a combo box (options) or a
// check box; the caption is translated unless the key is empty ("as is").
enum class RowType { Field, Check };
// `key` is compared as text in ShownValue, ShownCheck, StoreValue and the layout, so a new key
// needs a branch in each that applies. `options` is a comma-separated list whose entries are both
// shown and stored, so translating them would change the item data.
struct RowDef {
  const char16_t* key;
  RowType type;
  const char16_t* captionKey;  // nullptr: the caption is used as it stands
  const char16_t* caption;
  const char16_t* options;
};

constexpr RowDef kText{u"Text", RowType::Field, u"designer.item_text", u"Text", u""};
constexpr RowDef kWords{u"Text", RowType::Field, u"designer.link_words", u"Words", u""};
constexpr RowDef kKey{u"Key", RowType::Field, u"designer.item_key", u"Shortcut", u""};
constexpr RowDef kHandler{u"Handler", RowType::Field, u"designer.item_handler", u"Handler", u""};
// Three definitions share the key "Kind" and differ only in their options, so one load and store
// branch serves them all.
constexpr RowDef kToolKind{u"Kind", RowType::Field, u"designer.item_kind", u"Kind",
                           u"command,toggle,separator,split,dropdown"};
constexpr RowDef kIconKind{u"Kind", RowType::Field, u"designer.item_kind", u"Kind", u"toggle,command,separator"};
constexpr RowDef kColumnKind{u"Kind", RowType::Field, u"designer.item_kind", u"Kind",
                             u"text,number,check,combo,date,button,link,progress"};
constexpr RowDef kGlyph{u"Glyph", RowType::Field, u"designer.item_glyph", u"Glyph", u""};
constexpr RowDef kWidth{u"Width", RowType::Field, u"designer.width", u"Width", u""};
constexpr RowDef kField{u"Field", RowType::Field, u"designer.item_field", u"Field", u""};
// "auto" here, like "none" in Summary and MaskKind, is a display word only: the item holds an
// empty string for it.
constexpr RowDef kAlign{u"Align", RowType::Field, nullptr, u"Align", u"auto,left,center,right"};
constexpr RowDef kMinWidth{u"MinWidth", RowType::Field, nullptr, u"MinWidth", u""};
constexpr RowDef kFill{u"Fill", RowType::Field, nullptr, u"Fill", u""};
constexpr RowDef kReadOnly{u"ReadOnly", RowType::Check, nullptr, u"ReadOnly", u""};
constexpr RowDef kVisible{u"Visible", RowType::Check, nullptr, u"Visible", u""};
constexpr RowDef kSummary{u"Summary", RowType::Field, nullptr, u"Summary", u"none,sum,count,avg,min,max"};
constexpr RowDef kMaskKind{u"MaskKind", RowType::Field, nullptr, u"MaskKind",
                           u"none,fixed,numeric,date,time,datetime,regex"};
constexpr RowDef kMask{u"Mask", RowType::Field, nullptr, u"Mask", u""};
constexpr RowDef kStretch{u"Stretch", RowType::Check, u"designer.item_stretch", u"Stretch", u""};
constexpr RowDef kUrl{u"Url", RowType::Field, u"designer.link_url", u"URL", u""};

// The order of each list is the order of the rows from top to bottom. The pointers refer to
// namespace constants and so outlive the returned vector.
std::vector<const RowDef*> RowsOfKind(int32_t kind) {
  switch (kind) {
    case ITEMS_MENUBAR:
    case ITEMS_POPUPMENU: return {&kText, &kKey, &kHandler};
    case ITEMS_TOOLBAR: return {&kToolKind, &kText, &kGlyph, &kHandler};
    case ITEMS_STATUSBAR: return {&kText, &kWidth, &kHandler, &kStretch};
    case ITEMS_ROWS: return {&kText, &kWidth, &kField};
    case ITEMS_PAGES:
    case ITEMS_TABBAR: return {&kText, &kGlyph};
    case ITEMS_ICONPANEL: return {&kIconKind, &kGlyph, &kHandler};
    case ITEMS_GRID:
      return {&kText,    &kWidth,   &kColumnKind, &kField,   &kAlign,    &kMinWidth,
              &kFill,    &kReadOnly, &kVisible,   &kSummary, &kMaskKind, &kMask};
    case ITEMS_LINKS: return {&kWords, &kUrl};
    default: return {&kText};
  }
}


// Returns null when `current` is negative or past the end, which is how callers detect that no
// item is selected. The pointer goes into `editor.items`, so do not keep it across a change to
// that vector's size.
FormItem* CurrentItem(ItemsEditor& editor) {
  if (editor.current < 0 || editor.current >= static_cast<int32_t>(editor.items.size())) return nullptr;
  return &editor.items[static_cast<size_t>(editor.current)];
}

void OnFieldText(VX_WIDGET* box) {
  if (ItemsEditor* e = DialogRecordOf<ItemsEditor>(box)) StoreItemField(*e, box);
}
void OnFieldCombo(VX_WIDGET* combo, int32_t, int32_t) {
  if (ItemsEditor* e = DialogRecordOf<ItemsEditor>(combo)) StoreItemField(*e, combo);
}
void OnFieldCheck(VX_WIDGET* box, bool) {
  if (ItemsEditor* e = DialogRecordOf<ItemsEditor>(box)) StoreItemField(*e, box);
}

// The parent of the rows: the scrolling content inside the field box.
VX_WIDGET* RowsParent(ItemsEditor& editor) {
  // Creation must use the same parent for every row, because the layout places them all in one
  // coordinate space starting at 0, 0.
  return editor.fieldsScroll ? vxScrollPanel_GetContent(editor.fieldsScroll) : editor.fieldsBox;
}

// Zero is shown as an empty box, and ItemFieldInteger turns an empty box back into 0, so an unset
// number survives a load and store.
std::u16string NumberText(int32_t value) { return value == 0 ? std::u16string() : Utf16FromUtf8(std::to_string(value)); }

// The value of the row's field as the row shows it.
std::u16string ShownValue(const FormItem& item, const std::u16string& key) {
  // Counterpart of StoreValue: a value changed on the way out, such as the empty alignment shown
  // as "auto", has to be changed back there. A key with no branch gives an empty string.
  if (key == u"Text") return item.text;
  if (key == u"Key") return item.key;
  if (key == u"Handler") return item.handler;
  if (key == u"Kind") return item.kind;
  if (key == u"Glyph") return GlyphSpec_CodeText(item.glyph);
  if (key == u"Width") return NumberText(item.width);
  if (key == u"Field") return item.field;
  if (key == u"Align") return item.align.empty() ? u"auto" : item.align;
  if (key == u"MinWidth") return NumberText(item.min_width);
  if (key == u"Fill") return NumberText(item.fill);
  if (key == u"Summary") return item.summary.empty() ? u"none" : item.summary;
  if (key == u"MaskKind") return item.mask_kind.empty() ? u"none" : item.mask_kind;
  if (key == u"Mask") return item.mask;
  if (key == u"Url") return item.url;
  return {};
}

// "Visible" is the inverse of the stored `hidden`, so hidden == 0 shows a ticked box. Every key
// other than the first two is treated as Stretch, here and in StoreItemField, so another check row
// needs its own test in both.
bool ShownCheck(const FormItem& item, const std::u16string& key) {
  if (key == u"ReadOnly") return item.read_only != 0;
  if (key == u"Visible") return item.hidden == 0;
  return item.stretch != 0;
}

// Writes a text or combo row's value into the item.
void StoreValue(FormItem& item, const std::u16string& key, const std::u16string& value) {
  // The glyph's previous value is handed to GlyphSpec_Normalize together with the new text.
  // Numbers go through ItemFieldInteger, so text without leading digits stores 0. A key with no
  // branch leaves the item unchanged.
  if (key == u"Text") item.text = value;
  else if (key == u"Key") item.key = value;
  else if (key == u"Handler") item.handler = value;
  else if (key == u"Kind") item.kind = value;
  else if (key == u"Glyph") item.glyph = GlyphSpec_Normalize(value, item.glyph);
  else if (key == u"Width") item.width = ItemFieldInteger(value);
  else if (key == u"Field") item.field = TrimBlanks(value);
  else if (key == u"Align") item.align = value == u"auto" ? std::u16string() : value;
  else if (key == u"MinWidth") item.min_width = ItemFieldInteger(value);
  else if (key == u"Fill") item.fill = ItemFieldInteger(value);
  else if (key == u"Summary") item.summary = value == u"none" ? std::u16string() : value;
  else if (key == u"MaskKind") item.mask_kind = value == u"none" ? std::u16string() : value;
  else if (key == u"Mask") item.mask = value;
  else if (key == u"Url") item.url = value;
}

void SetRowValue(const ItemFieldRow& row, const std::u16string& value) {
  // An empty value clears the combo's selection without searching for it.
  if (row.isCombo) vxComboBox_SetCurSel(row.editor, value.empty() ? -1 : vxComboBox_FindItem(row.editor, value));
  else vxTextBox_SetText(row.editor, value);
}


}  // namespace

// Reads a leading integer and ignores whatever follows it, so half-typed text always yields a
// number. " -12px" gives -12, "&H1F" gives 31, and "" or "abc" gives 0.
int32_t ItemFieldInteger(std::u16string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  int32_t base = 10;
  // The prefix is skipped only when a known base letter follows the ampersand. Otherwise the index
  // stays on '&', which is no digit, and the result is 0.
  if (i + 1 < text.size() && text[i] == u'&') {
    const char16_t p = text[i + 1];
    if (p == u'h' || p == u'H') base = 16;
    else if (p == u'o' || p == u'O') base = 8;
    else if (p == u'b' || p == u'B') base = 2;
    if (base != 10) i += 2;
  }
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char16_t c = text[i];
    int32_t digit = -1;
    if (c >= u'0' && c <= u'9') digit = c - u'0';
    else if (c >= u'a' && c <= u'f') digit = c - u'a' + 10;
    else if (c >= u'A' && c <= u'F') digit = c - u'A' + 10;
    // Letters are decoded as digits in any base and rejected here: in "12a" the 'a' is 10, not
    // below base 10, so the result is 12. "&b102" stops at the 2 and gives 2.
    if (digit < 0 || digit >= base) break;
    // Saturate instead of overflowing on a long run of digits.
    value = std::min<int64_t>(value * base + digit, INT32_MAX + int64_t{1});
  }
  // The loop saturates at 2147483648, one above INT32_MAX. Negated, that is exactly INT32_MIN,
  // while a positive value is clamped down to INT32_MAX.
  if (negative) value = -value;
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Non-empty `options` makes a combo box, empty ones a text box. `isCombo` records the choice, and
// later reads and writes rely on it to call the matching widget functions.
void AddItemFieldRow(ItemsEditor& editor, std::u16string_view key, std::u16string_view caption,
                     std::u16string_view options) {
  VX_WIDGET* parent = RowsParent(editor);
  ItemFieldRow row;
  row.key = std::u16string(key);
  row.label = vxLabel_Create(parent, 1);
  vxLabel_SetText(row.label, caption);
  // Taken before the row is appended, so the first row gets id 20 and the next 21. AddItemCheckRow
  // counts the same way, which keeps ids distinct across both kinds of row.
  const int32_t id = 20 + static_cast<int32_t>(editor.rows.size());
  if (!options.empty()) {
    row.editor = vxComboBox_Create(parent, id);
    size_t start = 0;
    // For "none,sum" the first pass adds "none" and moves `start` to 5. The second finds no comma,
    // and substr cuts the oversized count at the end of the text, so "sum" is added before the
    // loop ends.
    while (true) {
      const size_t comma = options.find(u',', start);
      vxComboBox_AddItem(row.editor, options.substr(start, comma - start), 0, nullptr);
      if (comma == std::u16string_view::npos) break;
      start = comma + 1;
    }
    // Attached after the options are added, so filling the list cannot reach StoreItemField.
    vxComboBox_SetSelChangeCallback(row.editor, OnFieldCombo);
    row.isCombo = true;
  } else {
    row.editor = vxTextBox_Create(parent, id, false);
    // Tabbed into, a field holds its value selected, so what is typed
    // replaces it (a click still places the caret).
    vxTextBox_SetSelectOnFocus(row.editor, true);
    vxTextBox_SetChangeCallback(row.editor, OnFieldText);
  }
  editor.rows.push_back(std::move(row));
}

// The caption goes on the check box itself. The label stays without text but must exist, because
// the layout places every row's label.
void AddItemCheckRow(ItemsEditor& editor, std::u16string_view key, std::u16string_view caption) {
  VX_WIDGET* parent = RowsParent(editor);
  ItemFieldRow row;
  row.key = std::u16string(key);
  row.label = vxLabel_Create(parent, 1);
  row.editor = vxCheckBox_Create(parent, 20 + static_cast<int32_t>(editor.rows.size()));
  vxCheckBox_SetText(row.editor, caption);
  vxCheckBox_SetCheckChangedCallback(row.editor, OnFieldCheck);
  row.isCheck = true;
  editor.rows.push_back(std::move(row));
}

// The rows of the editor's kind, then the Open code and glyph widgets.
void CreateItemFieldRows(ItemsEditor& editor) {
  // Rows are appended to `editor.rows`, which is not cleared first, so a second call would add a
  // second set.
  for (const RowDef* def : RowsOfKind(editor.kind)) {
    const std::u16string caption = def->captionKey ? Translate(def->captionKey, def->caption) : def->caption;
    if (def->type == RowType::Check) AddItemCheckRow(editor, def->key, caption);
    else AddItemFieldRow(editor, def->key, caption, def->options);
  }
  VX_WIDGET* parent = RowsParent(editor);
  for (const ItemFieldRow& row : editor.rows) {
    // The null tests limit each extra widget to one per editor, and kinds without a Handler or
    // Glyph row leave the pointers null. The layout and refresh code depends on that.
    if (row.key == u"Handler" && !editor.openCodeButton)
      editor.openCodeButton = CreateItemsButton(parent, 0xF3DD, u"designer.open_code", u"Open code");
    if (row.key == u"Glyph" && !editor.glyphPreview) {
      editor.glyphPreview = vxLabel_Create(parent, 1);
      vxLabel_SetAlign(editor.glyphPreview, LBL_ALIGN_CENTER);
      editor.pickGlyphButton = CreateItemsButton(parent, 0xE824, u"designer.glyph_pick", u"Pick a glyph");
    }
  }
}

// Row i at y = i * pitch inside the rows' parent, which is `width` wide.
void LayoutItemFieldRows(ItemsEditor& editor, int32_t width) {
  // `width` is used as it stands, while the constants are scaled. At scale 1 and width 300, a
  // Handler editor spans 90 to 256 with its button at 260, and a Glyph editor spans 122 to 256
  // after a preview at 90 to 118.
  VX_FORM* form = editor.dialog;
  if (!form) return;
  auto s = [form](int32_t units) { return vxForm_Scale(form, units); };
  const int32_t caption = s(kCaptionWidth), h = s(kRowHeight), small = s(kSmallWidth), gap = s(kGap);
  for (size_t i = 0; i < editor.rows.size(); ++i) {
    const ItemFieldRow& row = editor.rows[i];
    // The scaled pitch is multiplied by the index, rather than scaling the product, so rounding
    // cannot make the spacing uneven.
    const int32_t y = static_cast<int32_t>(i) * s(kRowPitch);
    PlaceWidget(row.label, 0, y, caption, h);
    int32_t left = caption, right = width;
    if (row.key == u"Handler" && editor.openCodeButton) {
      PlaceWidget(editor.openCodeButton, width - small, y, small, h);
      right = width - small - gap;
    } else if (row.key == u"Glyph" && editor.glyphPreview) {
      PlaceWidget(editor.glyphPreview, caption, y, h, h);
      left = caption + h + gap;
      PlaceWidget(editor.pickGlyphButton, width - small, y, small, h);
      right = width - small - gap;
    }
    PlaceWidget(row.editor, left, y, right - left, h);
  }
}

// An index outside the items empties and unticks every row and leaves the list selection alone.
// `updating` is set before the first widget is written; otherwise the change callbacks would store
// half-loaded rows into the item.
void ShowItem(ItemsEditor& editor, int32_t index) {
  editor.current = index;
  editor.updating = true;
  const FormItem* item = CurrentItem(editor);
  for (const ItemFieldRow& row : editor.rows) {
    if (row.isCheck) vxCheckBox_SetChecked(row.editor, item && ShownCheck(*item, row.key));
    else SetRowValue(row, item ? ShownValue(*item, row.key) : std::u16string());
  }
  if (item && editor.list) vxListTree_SetCurSel(editor.list, index);
  UpdateGlyphPreview(editor);
  UpdateItemGroupCaption(editor);
  editor.updating = false;
  // This may change the item as well as the widgets: showing a menu separator clears its shortcut
  // and handler.
  ApplySeparatorState(editor);
}

// Finds the row by comparing widget pointers, so a call for a widget that is no row's editor has
// no effect.
void StoreItemField(ItemsEditor& editor, VX_WIDGET* widget) {
  FormItem* item = CurrentItem(editor);
  if (editor.updating || !item || !widget) return;
  const ItemFieldRow* row = nullptr;
  for (const ItemFieldRow& r : editor.rows)
    if (r.editor == widget) row = &r;
  if (!row) return;
  if (row->isCheck) {
    const bool checked = vxCheckBox_GetChecked(widget);
    if (row->key == u"ReadOnly") item->read_only = checked;
    else if (row->key == u"Visible") item->hidden = !checked;
    else item->stretch = checked;
  } else {
    // The box is not rewritten with the stored form. "12px" in Width stores 12 but stays visible
    // until ShowItem next loads the row as "12".
    StoreValue(*item, row->key, row->isCombo ? vxComboBox_GetText(widget) : vxTextBox_GetText(widget));
    if (row->key == u"Glyph") UpdateGlyphPreview(editor);
  }
  if (editor.list) vxListTree_SetItemText(editor.list, editor.current, ItemRowText(editor, editor.current));
  UpdateItemGroupCaption(editor);
  // Run after every edit, because typing "-" into Text turns the item into a separator at once.
  // Typing on to "-a" enables the rows again, but the cleared shortcut and handler do not come
  // back.
  ApplySeparatorState(editor);
}

// The glyph spec selects both the font and the text, so the two are set together. The form's own
// glyph font is used when the surface supplies none. Without a current item an empty spec is used.
void UpdateGlyphPreview(ItemsEditor& editor) {
  if (!editor.glyphPreview) return;
  const FormItem* item = CurrentItem(editor);
  const std::u16string glyph = item ? item->glyph : std::u16string();
  TTF_Font* font = SurfaceGlyphFont(editor.surface, GlyphSpec_Font(glyph));
  if (!font) font = vxForm_Font(editor.dialog, VXFONT_GLYPH);
  vxLabel_SetFont(editor.glyphPreview, font);
  vxLabel_SetText(editor.glyphPreview, GlyphSpec_Text(glyph));
}

void PickItemGlyph(ItemsEditor& editor) {
  FormItem* item = CurrentItem(editor);
  if (!item) return;
  std::u16string picked;
  // A false result leaves the item and its widgets untouched.
  if (!SurfacePickGlyph(editor.surface, item->glyph, picked)) return;
  item->glyph = picked;
  // The picked glyph is already in the item, so the text change must not return through
  // OnFieldText and be normalised a second time. For the same reason the preview and list row are
  // refreshed here by hand.
  editor.updating = true;
  for (const ItemFieldRow& row : editor.rows)
    if (row.key == u"Glyph") vxTextBox_SetText(row.editor, GlyphSpec_CodeText(picked));
  editor.updating = false;
  UpdateGlyphPreview(editor);
  if (editor.list) vxListTree_SetItemText(editor.list, editor.current, ItemRowText(editor, editor.current));
}

// Does nothing for kinds that are not menus. With no current item `separator` is false, so the
// rows are enabled.
void ApplySeparatorState(ItemsEditor& editor) {
  if (!IsMenuItemsKind(editor.kind)) return;
  FormItem* item = CurrentItem(editor);
  const bool separator = item && TrimBlanks(item->text) == u"-";
  if (separator) {
    item->key.clear();
    item->handler.clear();
  }
  // Restores the caller's value instead of clearing the flag, so a call made while `updating` is
  // set does not end that protection early.
  const bool was = editor.updating;
  editor.updating = true;
  for (const ItemFieldRow& row : editor.rows) {
    if (row.key != u"Key" && row.key != u"Handler") continue;
    // Only a box that still holds text is rewritten. The item's own members were cleared above,
    // since this change is not stored while `updating` is set.
    if (separator && !vxTextBox_GetText(row.editor).empty()) vxTextBox_SetText(row.editor, u"");
    vxWidget_SetEnabled(row.label, !separator);
    vxWidget_SetEnabled(row.editor, !separator);
  }
  if (editor.openCodeButton) vxWidget_SetEnabled(editor.openCodeButton, !separator);
  editor.updating = was;
}

}  // namespace vx
