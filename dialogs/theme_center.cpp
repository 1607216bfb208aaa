/*
 * Runs a modal-style theme editor around one ThemeCenter record, which the form carries in its
 * Tag. Opening reads the destination into the record's document, builds the controls and fills
 * them. From then on widget callbacks find the record through the Tag and hand clicks and edits to
 * the page code, which works on the same document. Saving and closing go through callbacks
 * supplied by the host, and the host may free the record inside the closing one. The updating flag
 * keeps edits made by code from being taken for the user's.
 */
#include "dialogs/theme_center.h"

#include <algorithm>

#include <SDL3/SDL.h>

#include "vxControls/vxKeys/vxKeys.h"

#include "base/text.h"
#include "core/datafiles/datafiles.h"
#include "core/i18n/i18n.h"
#include "core/textcase/textcase.h"
#include "dialogs/dialog_pages.h"
#include "dialogs/theme_center_parts.h"
#include "platform/path.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxColorPicker/vxColorPicker.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxNumericUpDown/vxNumericUpDown.h"
#include "vxControls/vxPanel/vxPanel.h"
#include "vxControls/vxSelectBar/vxSelectBar.h"
#include "vxControls/vxTabBar/vxTabBar.h"
#include "vxControls/vxTabContainer/vxTabContainer.h"
#include "vxControls/vxTextBox/vxTextBox.h"

using vx::Translate;

namespace tc {

// Every widget callback starts here. The result is null for a null widget, a widget without a
// form, or a form whose Tag was cleared on closing, so late callbacks do nothing.
ThemeCenter* CenterOf(VX_WIDGET* widget) {
  VX_FORM* form = widget ? vxForm_FromWidget(widget) : nullptr;
  return form ? static_cast<ThemeCenter*>(form->Tag) : nullptr;
}

// Turns design units into the form's own scale. Code that holds a widget's real width or height
// must not pass it through here again.
int32_t S(const ThemeCenter& record, int32_t units) { return vxForm_Scale(record.form, units); }

void OnClick(VX_WIDGET* button, int32_t) {
  if (ThemeCenter* r = CenterOf(button)) ThemeCenterClick(*r, button);
}

void OnTextChange(VX_WIDGET* box) {
  if (ThemeCenter* r = CenterOf(box)) ApplyFieldChange(*r, box);
}

// The new number is not passed on; only the control is, and the field code works out what changed
// from it.
void OnNumberChange(VX_WIDGET* upDown, double) {
  if (ThemeCenter* r = CenterOf(upDown)) ApplyFieldChange(*r, upDown);
}

std::u16string NoListTooltip(VX_WIDGET*, int64_t, int64_t) { return {}; }
// The page tabs show their captions whole; a tooltip would only repeat them.
std::u16string NoTabTooltip(VX_WIDGET*, int32_t) { return {}; }

VX_WIDGET* MakeLabel(VX_WIDGET* parent, const std::u16string& text) { return CreateDialogLabel(parent, text); }

VX_WIDGET* MakeButton(VX_WIDGET* parent, int32_t id, const char16_t* key, const char16_t* english) {
  return CreateDialogButton(parent, id, key, english, OnClick);
}

VX_WIDGET* MakeTextBox(VX_WIDGET* parent) {
  VX_WIDGET* box = CreateDialogTextBox(parent, 1);
  vxTextBox_SetChangeCallback(box, OnTextChange);
  return box;
}

// A bordered panel that takes no part in editing by itself; SetSwatch gives it its color.
VX_WIDGET* MakeSwatch(VX_WIDGET* parent) {
  VX_WIDGET* swatch = vxPanel_Create(parent, 1);
  vxPanel_SetBorderStyle(swatch, 1);
  return swatch;
}

// Forces the alpha byte to full, so a translucent color still shows solid: 0x80336699 is painted
// as 0xFF336699.
void SetSwatch(VX_WIDGET* swatch, uint32_t argb) {
  if (swatch) vxPanel_SetBackColor(swatch, argb | 0xFF000000u);
}

// Position and size are in unscaled units, and each is scaled here. LayoutListAndRow differs: its
// width and height are already scaled.
void Place(const ThemeCenter& record, VX_WIDGET* widget, int32_t x, int32_t y, int32_t width, int32_t height) {
  if (widget) vxWidget_SetBounds(widget, S(record, x), S(record, y), S(record, width), S(record, height));
}

// The width a button needs for its caption, but not less than `least`. Both are in scaled pixels,
// as the ideal size comes from the control.
int32_t FitButton(VX_WIDGET* button, int32_t least) {
  int32_t w = 0, h = 0;
  vxButton_GetIdealSize(button, &w, &h);
  return std::max(least, w);
}

// Gives the list all but one row at the bottom and returns the y of that row. If the height were
// 400, h 24 and m 8, the list would run from 8 to 360 and the row would start at 368, leaving one
// margin between them and one below. A page too small for both gets an empty list, not a negative
// size.
int32_t LayoutListAndRow(ThemeCenter& record, VX_WIDGET* list, int32_t width, int32_t height) {
  const int32_t m = S(record, kM), h = S(record, kH);
  vxWidget_SetBounds(list, m, m, std::max(0, width - 2 * m), std::max(0, height - (h + 3 * m)));
  return height - (h + m);
}

// A PickColor hook on the record replaces the built-in picker entirely. Without hook or form the
// answer is false, the same as when no color was chosen.
bool AskColor(ThemeCenter& record, uint32_t* color, uint8_t* alpha) {
  if (record.PickColor) return record.PickColor(&record, color, alpha);
  return record.form && vxColorPicker_PickColor(vxForm_Widget(record.form), color, alpha);
}

}  // namespace tc

namespace {

using namespace tc;

// Translation key and English text of each tab. The place in this table is the page number that
// BuildControls, OnPageChange and LayoutThemeCenter use, so a reordering has to be made in all of
// them.
constexpr const char16_t* kPageKeys[4][2] = {
    {u"designer.theme_page", u"Theme"},
    {u"designer.theme_colours", u"Colors"},
    {u"designer.theme_fonts", u"Fonts and Shape"},
    {u"designer.theme_styles", u"Styles"},
};

// Index 0 is Dark, the first item added to the bar, so true means the dark variant.
void OnVariantChange(VX_WIDGET* bar, int32_t, int32_t index) {
  ThemeCenter* r = CenterOf(bar);
  if (r && !r->updating) SetThemeVariant(*r, index == 0);
}

// The accent and role fields are refreshed when their page comes to the front, since the document
// may have changed on another page meanwhile. The other two pages need no step here.
void OnPageChange(VX_WIDGET* tabs, int32_t, int32_t page) {
  ThemeCenter* r = CenterOf(tabs);
  if (!r || r->updating) return;
  if (page == 0) ShowAccent(*r);
  else if (page == 1) ShowRoleValue(*r);
}

void OnResize(VX_FORM* form, int32_t, int32_t) {
  if (auto* r = static_cast<ThemeCenter*>(form->Tag)) LayoutThemeCenter(*r);
}

// Escape is Cancel. The host frees the record and the form there, so the
// key goes no further.
bool OnThemeCenterKey(VX_FORM* form, int32_t key, int32_t modifiers) {
  // Only a bare Escape is taken. With a modifier held, or with no OnClose to call, the key is left
  // to the form.
  auto* r = static_cast<ThemeCenter*>(form->Tag);
  if (!r || key != static_cast<int32_t>(SDLK_ESCAPE) || vxKeys_ModsFromSDL(modifiers) != 0 || !r->OnClose) return false;
  // Neither r nor form may be touched after this call.
  r->OnClose(r);
  return true;
}

// The window went another way than Cancel (its close button): the host
// still learns that the dialog is gone.
void OnThemeCenterDestroyed(VX_FORM* form) {
  auto* r = static_cast<ThemeCenter*>(form->Tag);
  if (!r) return;
  // The Tag and the record's form are cleared before the host is told. Otherwise a
  // CloseThemeCenterForm from within OnClose would destroy the same form a second time.
  form->Tag = nullptr;
  r->form = nullptr;
  if (r->OnClose) r->OnClose(r);
}

// Each entry's page size: the tab control's less its tab strip, or the
// page's own where that is smaller.
void PageSize(const ThemeCenter& r, int32_t page, int32_t* width, int32_t* height) {
  *width = r.tabs->width;
  *height = r.tabs->height - vxTabControl_GetTabHeight(r.tabs);
  // A page that has no size yet is passed over, and the measure taken from the tab control stands.
  VX_WIDGET* p = vxTabControl_GetPage(r.tabs, page);
  if (p && p->width > 0 && p->height > 0) {
    *width = std::min(*width, p->width);
    *height = std::min(*height, p->height);
  }
}

int32_t IdealButtonWidth(VX_WIDGET* button) {
  int32_t w = 0, h = 0;
  vxButton_GetIdealSize(button, &w, &h);
  return w;
}

// Puts the four roles most styles begin with first, then the remaining ones in their numeric
// order. Each role appears once, so the array is filled with exactly kThemeRoleCount entries.
void InitStyleRowOrder(ThemeCenter& r) {
  static constexpr uint32_t kFirst[] = {VXROLE_Surface, VXROLE_Text, VXROLE_Border, VXROLE_Accent};
  int32_t n = 0;
  for (uint32_t role : kFirst) r.styleRowOrder[n++] = role;
  for (uint32_t role = 0; role < static_cast<uint32_t>(kThemeRoleCount); ++role)
    if (std::find(std::begin(kFirst), std::end(kFirst), role) == std::end(kFirst)) r.styleRowOrder[n++] = role;
}

// The first thing the file held that the document left out, and how many
// more there are.
std::u16string LeftOutText(const ThemeCenter& r) {
  // With three entries the text is the first one followed by "(+2 more)"; a single entry stands
  // alone, and none gives an empty text.
  if (r.leftOut.empty()) return {};
  if (r.leftOut.size() == 1) return r.leftOut.front();
  return r.leftOut.front() + u" " +
         vx::FormatText(Translate(u"status.more", u"(+{} more)"), {vx::U16(std::to_string(r.leftOut.size() - 1))});
}

void ShowLeftOut(ThemeCenter& r) {
  if (!r.leftOut.empty()) SetThemeStatus(r, LeftOutText(r));
}

// Reads the destination into the document; a text that is not a theme
// leaves its path and the reader's failure in unreadPath and unreadWhy.
void ReadDestination(ThemeCenter& r) {
  // Parsing goes into a separate document, so a text that fails halfway leaves nothing of itself
  // in r.doc.
  vx::ThemeDoc parsed;
  bool read = false;
  std::u16string failure;
  r.unreadPath.clear();
  r.unreadWhy.clear();
  if (!r.destPath.empty()) {
    // Text already open in the editor wins over the file on disk, even when it is empty; the disk
    // is read only if there is no open text.
    std::optional<std::u16string> text = r.openText;
    if (!text)
      if (auto fromDisk = vx::ReadAllText(vx::U8(r.destPath))) text = std::move(fromDisk).Value();
    read = text && !text->empty() && vx::ReadThemeToml(*text, parsed, failure);
    // A missing or empty file is simply a new theme. Only a text with content that failed to parse
    // is remembered, because saving would overwrite something the user wrote.
    if (!read && text && !text->empty()) r.unreadPath = r.destPath;
    if (!read && !r.unreadPath.empty()) r.unreadWhy = failure;
  }
  if (read) {
    vx::CopyThemeDoc(r.doc, parsed);
    TakeReaderMessages(r, r.destPath);
  } else {
    vx::FreeThemeDoc(r.doc);
    r.doc.name = u"Default";
  }
}

void BuildControls(ThemeCenter& r) {
  VX_WIDGET* c = vxForm_Widget(r.form);
  r.nameLabel = MakeLabel(c, Translate(u"designer.name", u"Name"));
  r.nameBox = MakeTextBox(c);
  r.variantBar = vxSelectBar_Create(c, 1);
  vxSelectBar_AddItem(r.variantBar, Translate(u"designer.theme_dark", u"Dark"), 0, 0);
  vxSelectBar_AddItem(r.variantBar, Translate(u"designer.theme_light", u"Light"), 1, 0);
  // Chosen before the callback is attached, so this first selection does not reach
  // SetThemeVariant.
  vxSelectBar_SetCurSel(r.variantBar, 0);
  vxSelectBar_SetSelChangeCallback(r.variantBar, OnVariantChange);
  r.tabs = vxTabControl_Create(c, 1);
  vxTabControl_SetClosable(r.tabs, false);
  for (const auto& page : kPageKeys) vxTabControl_AddPage(r.tabs, Translate(page[0], page[1]));
  vxTabControl_SetSelChangeCallback(r.tabs, OnPageChange);
  vxTabBar_SetTooltipCallback(vxTabControl_GetTabBar(r.tabs), NoTabTooltip);
  BuildThemePage(r, vxTabControl_GetPage(r.tabs, 0));
  BuildColorsPage(r, vxTabControl_GetPage(r.tabs, 1));
  BuildFontsPage(r, vxTabControl_GetPage(r.tabs, 2));
  BuildStylesPage(r, vxTabControl_GetPage(r.tabs, 3));
  r.preview = vxPanel_Create(c, 1);
  vxPanel_SetBorderStyle(r.preview, 0);
  BuildPreview(r, r.preview);
  r.statusLabel = MakeLabel(c, u"");
  // These three share id 1 because ThemeCenterClick knows them by pointer. Ids from 200 and 300
  // upwards are kept for the buttons in the style rows.
  r.saveLibraryButton = MakeButton(c, 1, u"designer.theme_save_library", u"Save to Library");
  r.saveButton = MakeButton(c, 1, u"designer.theme_save", u"Save");
  r.cancelButton = MakeButton(c, 1, u"designer.cancel", u"Cancel");
  // Enter saves, as OK does in the other dialogs; Escape is Cancel (the key hook).
  vxButton_SetDefault(r.saveButton, true);
}

}  // namespace

// The document is read before there is a form, so reader messages wait in leftOut until
// ShowOpeningNotes. If no window can be made, the record keeps the document but has a null form.
void OpenThemeCenter(ThemeCenter& r, VX_FORM* owner, const std::u16string& destinationPath,
                     const std::u16string& libraryFolder, const std::u16string& title) {
  r.destPath = destinationPath;
  r.libraryFolder = libraryFolder;
  ReadDestination(r);
  InitStyleRowOrder(r);
  const std::u16string shown = title.empty() ? Translate(u"designer.theme_title", u"Project Theme") : title;
  r.form = CreateDialogWindow(shown, owner, 860, 480);
  if (!r.form) return;
  // Must come before BuildControls and the form callbacks, as all of them reach the record through
  // the Tag.
  r.form->Tag = &r;
  // Held until the library list and entry fields are set, so that filling controls does not count
  // as editing.
  r.updating = true;
  BuildControls(r);
  vxForm_OnDestroy(r.form, OnThemeCenterDestroyed);
  vxForm_OnResize(r.form, OnResize);
  vxForm_OnKeyDown(r.form, OnThemeCenterKey);
  ListLibraryThemes(r);
  r.entryPath = r.destPath;
  r.entryName = r.doc.name;
  r.updating = false;
  ShowThemeFields(r);
  vxForm_Show(r.form);
  LayoutThemeCenter(r);
  RefreshThemePreview(r);
  ShowOpeningNotes(r);
}

void ShowOpeningNotes(ThemeCenter& r) {
  // The user learns at once that the file was not read, or what of it was
  // left out, not when Save asks.
  ShowLeftOut(r);
  // Set after the left-out note, so on the one status line the unreadable file takes precedence.
  if (!r.unreadPath.empty())
    SetThemeStatus(r, vx::FormatText(Translate(u"designer.theme_unreadable", u"{0} does not read: {1}"),
                                     {vx::U16(vx::LastName(vx::U8(r.unreadPath))), r.unreadWhy}));
}

void CloseThemeCenterForm(ThemeCenter& r) {
  // The pointer is taken and cleared first, which makes a second call harmless and lets the layout
  // and field functions see that the form is gone.
  VX_FORM* form = r.form;
  r.form = nullptr;
  if (!form) return;
  form->Tag = nullptr;  // the destroy callback is for closes the host did not ask for
  vxForm_Destroy(form);
}

std::vector<std::u16string> ThemeProblems(const ThemeCenter& r) {
  std::vector<std::u16string> problems;
  vx::CheckTheme(r.doc, problems);
  return problems;
}

// Turns the reader's messages into texts while the document still holds them, then clears messages
// and their lines together. Only the last part of the path is used, to name the file.
void TakeReaderMessages(ThemeCenter& r, const std::u16string& path) {
  r.leftOut.clear();
  const std::u16string file = vx::U16(vx::LastName(vx::U8(path)));
  for (size_t i = 0; i < r.doc.messages.size(); ++i) r.leftOut.push_back(vx::ThemeMessageText(r.doc, i, file));
  r.doc.messages.clear();
  r.doc.messageLines.clear();
  if (r.form) ShowLeftOut(r);
}

void SetThemeStatus(ThemeCenter& r, const std::u16string& text) {
  if (r.statusLabel) vxLabel_SetText(r.statusLabel, text);
}

// Refills every page from the document. The flag set here stops the change callbacks from writing
// half-filled fields back into it.
void ShowThemeFields(ThemeCenter& r) {
  if (!r.form) return;
  r.updating = true;
  vxTextBox_SetText(r.nameBox, r.doc.name);
  ShowAccent(r);
  ShowFontFields(r);
  vxWidget_SetVisible(r.embedCheck, !r.editorMode);
  vxWidget_SetVisible(r.saveLibraryButton, !r.editorMode);
  UpdateGalleryButtons(r);
  // Font files can be browsed for only if the host supplied a picker, and not in editor mode.
  for (VX_WIDGET* browse : r.fontBrowse) vxWidget_SetVisible(browse, !r.editorMode && r.OnPickFont);
  FillStylesList(r);
  r.updating = false;
  ShowRoleValue(r);
  ShowStyleName(r);
}

void LayoutThemeCenter(ThemeCenter& r) {
  if (!r.form) return;
  VX_WIDGET* c = vxForm_Widget(r.form);
  const int32_t W = c->width, H = c->height;
  const int32_t m = S(r, kM), h = S(r, kH), pw = S(r, kPW);
  vxWidget_SetBounds(r.nameLabel, m, m, S(r, 60), h);
  vxWidget_SetBounds(r.nameBox, m + S(r, 64), m, S(r, 220), h);
  vxWidget_SetBounds(r.variantBar, m + S(r, 300), m, S(r, 180), h);
  // Takes off the button row, the name row and a margin. If H were 480, h 24 and m 8, the tabs
  // would start at 40 and be 400 high, ending one margin above the buttons at 448.
  const int32_t tabsHeight = std::max(0, H - (h + m) - (h + 2 * m) - m);
  vxWidget_SetBounds(r.tabs, m, h + 2 * m, std::max(0, W - pw - 3 * m), tabsHeight);
  vxWidget_SetBounds(r.preview, W - pw - m, h + 2 * m, pw, tabsHeight);
  // Save and Cancel share one width; Save to Library, whose caption runs
  // long in most languages, takes only its own, which leaves the status
  // line the room for a whole contrast message.
  int32_t B = S(r, 120);
  for (VX_WIDGET* b : {r.saveButton, r.cancelButton}) B = std::max(B, IdealButtonWidth(b) + 2 * m);
  const int32_t L = std::max(S(r, 120), IdealButtonWidth(r.saveLibraryButton) + 2 * m);
  const int32_t y = H - (h + m);
  // The buttons are placed from the right edge inwards. If W were 860, m 8 and both B and L 120,
  // Cancel would start at 732, Save at 604 and Save to Library at 476.
  vxWidget_SetBounds(r.cancelButton, W - (m + B), y, B, h);
  vxWidget_SetBounds(r.saveButton, W - 2 * (m + B), y, B, h);
  vxWidget_SetBounds(r.saveLibraryButton, W - 2 * (m + B) - (m + L), y, L, h);
  // The status line runs up to the first button shown: in editor mode
  // Save to Library is hidden and its room is the line's.
  const int32_t buttonsX = r.editorMode ? W - 2 * (m + B) : r.saveLibraryButton->x;
  vxWidget_SetBounds(r.statusLabel, m, y, std::max(0, buttonsX - 2 * m), h);
  int32_t pageW = 0, pageH = 0;
  // Page sizes are derived from the tab control, so its bounds have to be set before this point.
  PageSize(r, 0, &pageW, &pageH);
  LayoutThemePage(r, pageW, pageH);
  PageSize(r, 1, &pageW, &pageH);
  LayoutColorsPage(r, pageW, pageH);
  PageSize(r, 2, &pageW, &pageH);
  LayoutFontsPage(r, pageW, pageH);
  PageSize(r, 3, &pageW, &pageH);
  LayoutStylesPage(r, pageW, pageH);
  LayoutPreview(r);
  vxForm_Invalidate(r.form);
}

// Fixed buttons are matched by pointer, the repeated style row buttons by id. A control that
// matches nothing is ignored.
void ThemeCenterClick(ThemeCenter& r, VX_WIDGET* control) {
  if (!control) return;
  if (control == r.accentPick) return PickBoxColor(r, r.accentBox);
  if (control == r.rolePick) return PickBoxColor(r, r.roleBox);
  if (control == r.roleReset) {
    SetRoleColor(r, u"");
    return ShowRoleValue(r);
  }
  for (int32_t i = 0; i < 3; ++i)
    if (control == r.fontBrowse[i]) return PickFontFile(r, i);
  if (control == r.styleAdd) return AddStyle(r);
  if (control == r.styleRemove) return RemoveStyle(r);
  if (control == r.cloneButton) return CloneLibraryTheme(r);
  if (control == r.deleteButton) return DeleteLibraryTheme(r);
  if (control == r.saveLibraryButton) return SaveThemeToLibrary(r);
  if (control == r.saveButton) return SaveThemeCenter(r);
  if (control == r.cancelButton) {
    if (r.OnClose) r.OnClose(&r);  // frees the record
    return;
  }
  const int32_t id = vxButton_GetId(control);
  // The id carries the row: 203 picks a color for row 3, and 305 clears the source of row 5.
  if (id >= 200 && id < 200 + kThemeStyleRows) return PickStyleColor(r, id - 200);
  if (id >= 300 && id < 300 + kThemeStyleRows) return SetStyleSource(r, id - 300, u"");
}

void ApplyFieldChange(ThemeCenter& r, VX_WIDGET* control) {
  if (r.updating || !control) return;
  if (control == r.nameBox) {
    // The document gets the trimmed name, while the box keeps what was typed so that a space can
    // be entered in the middle of a name.
    r.doc.name = vx::TrimSpaces(vxTextBox_GetText(r.nameBox));
    RefreshThemePreview(r);
    return;
  }
  // Each function answers true if the control was one of its own, which ends the search; the style
  // fields take what is left.
  if (ApplyColorField(r, control)) return;
  if (ApplyFontField(r, control)) return;
  ApplyStyleField(r, control);
}

void SaveThemeCenter(ThemeCenter& r) {
  if (CheckNameOnSave(r)) return;
  if (!r.OnSave) return;
  // Asked only while the destination is still the file that failed to parse; saving to another
  // path replaces nothing unread.
  if (!r.unreadPath.empty() && r.unreadPath == r.destPath && r.OnAsk &&
      !r.OnAsk(&r, vx::FormatText(Translate(u"designer.theme_replace_ask",
                                            u"{} does not read as a theme. Replace it with this one?"),
                                  {vx::U16(vx::LastName(vx::U8(r.unreadPath)))})))
    return;
  // Saving would drop the left-out parts for good, so it needs a Yes. With nobody to ask, the save
  // stops and the status line shows what is missing.
  if (!r.leftOut.empty() && (!r.OnAsk || !r.OnAsk(&r, vx::FormatText(Translate(u"designer.theme_left_out_ask",
                                                                             u"{0}. Save the theme without it?"),
                                                                   {LeftOutText(r)})))) {
    ShowLeftOut(r);
    return;
  }
  // Cleared first because the host reports success by setting it during OnSave; a value from an
  // earlier save would close the dialog after a failed one.
  r.saved = false;
  r.OnSave(&r);
  if (!r.saved) {
    // The host says why in its own status bar, which lies under this modal
    // dialog: the dialog's status line says it where the user is looking.
    const std::vector<std::u16string> problems = ThemeProblems(r);
    if (!problems.empty()) SetThemeStatus(r, problems.front());
    return;
  }
  // Cleared only after a successful save. After a failure the notes stay, and the next attempt
  // asks again.
  r.unreadPath.clear();
  r.unreadWhy.clear();
  r.leftOut.clear();
  // Last statement on purpose: the host may free the record here.
  if (r.OnClose) r.OnClose(&r);
}
