// The theme self-test: the Theme Center on a fresh GUI project. The dialog
// opens modal on the project's theme; its layout, the accent, two shipped
// themes, a role colour, the corner radius, the font size, the embedding of
// the fonts and a named style are driven with synthetic input and read back
// from the dialog's document and its preview. Save writes the theme, its
// module, the lines in main.vexa and the fonts, and the project builds;
// then the theme library takes, refuses, clones and deletes themes, and the
// dialog closes by Cancel, by its close button and by Cancel again.
#include <SDL3/SDL.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "base/text.h"
#include "core/commands/commands.h"
#include "design/theme/theme.h"
#include "dialogs/theme_center.h"
#include "documents/documents.h"
#include "mainwin/buffer_save.h"
#include "mainwin/buffers.h"
#include "mainwin/build_cmds.h"
#include "mainwin/commands.h"
#include "mainwin/designer_files.h"
#include "platform/fs.h"
#include "platform/os.h"
#include "platform/path.h"
#include "platform/platform.h"
#include "tests/selftest/designer_frame.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/tests.h"
#include "tests/selftest/waits.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxGroupBox/vxGroupBox.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxNumericUpDown/vxNumericUpDown.h"
#include "vxControls/vxPanel/vxPanel.h"
#include "vxControls/vxSelectBar/vxSelectBar.h"
#include "vxControls/vxTabBar/vxTabBar.h"
#include "vxControls/vxTabContainer/vxTabContainer.h"
#include "vxControls/vxTextBox/vxTextBox.h"
#include "vxControls/vxTheme/vxTheme.h"

namespace vx::selftest {
namespace {

// Compared with the whole status text, so it must match the dialog's wording exactly. Both
// variants of High Contrast have to give it.
constexpr const char* kContrastPasses = "Contrast: every pair passes AA";
// A main.vexa without a line about the theme. SaveAndBuild puts it on disk just before Save, so
// that the appTheme lines found there afterwards can only have come from Save.
constexpr const char* kMain =
    "#import \"vendor/vxControls/vxApp\"\n"
    "#import \"./frmMain\"\n"
    "using vxApp\n"
    "\n"
    "dim as VXAPP_OPTIONS options\n"
    "if vxApp_Init( options ) = false then end 1\n"
    "dim as frmMain.Form mainForm\n"
    "mainForm.Build( )\n"
    "end vxApp_Run( mainForm.Handle )\n";
// The fonts Save copies beside the theme: the interface's two, the glyph
// font and the monospace one the shipped set has.
constexpr const char* kFonts[] = {"Inter-Regular.ttf", "Inter-Bold.ttf", "FluentSystemIcons-Regular.ttf",
                                  "JetBrainsMono-Regular.ttf"};

// What the steps share. They run in a fixed order, and each builds on what the last one left: the
// theme picked in ThemePage, the radius and the embed tick of FontsPage and the style of
// StylesPage are what SaveAndBuild reads back. `dialog` and `c` belong to the open dialog, so they
// are set to null once it closes and fetched again when Library reopens it.
struct Theme {
  DesignerTest t;
  MainWindow* w = nullptr;
  VX_HOST* host = nullptr;     // the main window's
  VX_HOST* dialog = nullptr;   // the Theme Center's
  ThemeCenter* c = nullptr;
  std::string project;
  std::string themePath, modulePath, mainPath, libraryFolder;
  // Start values, so that Colours has something defined to return before a button has been read.
  VXBUTTON_COLORS colours{0xFF2C313Au, 0xFFC8CDD6u, 0xFF2C313Au, 0xFFC8CDD6u, 0xFF373D48u, 0xFFE2E6EEu,
                          0xFF373D48u, 0xFFE2E6EEu, 0xFF264F78u, 0xFFFFFFFFu, 0xFF264F78u, 0xFFFFFFFFu,
                          0xFF282C33u, 0xFF606670u, 0xFF282C33u, 0xFF606670u, 0xFF61AFEFu, 0xFF61AFEFu};
  std::u16string saved;  // the theme file as Save wrote it

  bool Check(bool ok, std::string_view words) { return t.Check(ok, words); }
  int32_t S(int32_t units) const { return dialog ? vxHost_Scale(dialog, units) : t.S(units); }
  void Pump(int32_t ms) { PumpEventsFor(dialog ? dialog : host, ms); }
  void Click(VX_WIDGET* widget) { ClickCentre(dialog, widget, {30}); }
  // The press may close the dialog, and then neither the release nor the pump has a host to go to.
  void Key(uint32_t key, uint32_t scancode) {
    SimKey(dialog, key, 0, true, scancode);
    if (vxHost_IsOpen(dialog)) {
      SimKey(dialog, key, 0, false, scancode);
      PumpEventsFor(dialog, 30);
    }
  }
  // Returns a reference to one shared member, which the next call overwrites: copy it to keep it.
  // Without a button it still holds the colours read last.
  const VXBUTTON_COLORS& Colours(VX_WIDGET* button) {
    if (button) vxButton_GetColors(button, &colours);
    return colours;
  }
  std::u16string Status() const { return c && c->statusLabel ? vxLabel_GetText(c->statusLabel) : u""; }
  // -1 tells a missing gallery from an empty one, which counts 0.
  int64_t GalleryRows() const { return c && c->gallery ? vxListTree_GetCount(c->gallery) : -1; }
  std::string Library(std::string_view file) const { return JoinPath(libraryFolder, std::string(file)); }
  std::u16string ThemeFile() const { return Utf16FromUtf8(ReadTestFile(themePath)); }
  // Asks the main window and not `c`, so it can be used before `c` is fetched again. `w` must be
  // set.
  bool Open() const { return w->ThemeEditor && w->ThemeEditor->form; }
};

std::string U8(std::u16string_view text) { return Utf8FromUtf16(text); }

// "#RRGGBB" of a colour's low 24 bits.
std::string HexText(uint32_t argb) {
  // The zeros in front pad a short number and the last six digits are kept: 7AB becomes 0007AB.
  const std::string digits = "000000" + Hex(argb & 0xFFFFFFu);
  return "#" + digits.substr(digits.size() - 6);
}

// Gives a theme colour full alpha, so that comparing it with a swatch turns on red, green and blue
// alone.
uint32_t Opaque(uint32_t argb) { return argb | 0xFF000000u; }

// A missing swatch gives 0, which never equals a colour made by Opaque, so the check that reads it
// fails.
uint32_t Swatch(VX_WIDGET* swatch) { return swatch ? vxPanel_GetBackColor(swatch) : 0; }

int64_t GalleryRow(VX_WIDGET* gallery, std::u16string_view name) {
  const int64_t n = gallery ? vxListTree_GetCount(gallery) : 0;
  for (int64_t i = 0; i < n; ++i)
    if (vxListTree_GetItemText(gallery, i) == name) return i;
  return -1;
}

// A control's x and y are relative to its parent, hence the test that the group is that parent.
// Touching an edge is allowed: x 150 and width 50 pass against a right edge of 200.
bool InsideGroup(VX_WIDGET* control, VX_WIDGET* group, const VXRECT& client) {
  return control && group && control->parent == group && control->x >= client.left && control->y >= client.top &&
         control->x + control->width <= client.right && control->y + control->height <= client.bottom;
}

// Opening and layout. False when there is no dialog to go on with.
bool OpenAndLayout(Theme& T) {
  T.Check(IsCommandEnabled(*T.w, kCmdFormTheme), "Form > Project Theme... with a project open");
  RunCommand(*T.w, kCmdFormTheme);
  PumpEventsFor(T.host, 120);
  T.c = T.w->ThemeEditor;
  const bool open = T.c && T.c->form;
  T.Check(open, "the Theme Center opens");
  VX_HOST* dh = open ? vxForm_Host(T.c->form) : nullptr;
  T.Check(dh && dh->window && (SDL_GetWindowFlags(dh->window) & SDL_WINDOW_MODAL),
          "modal to vxEdit's window: vxEdit takes no input while it is up");
  // The steps after this follow these pointers without asking again, so the test can't go on when
  // either is missing.
  if (!open || !dh) return false;
  T.dialog = dh;
  T.Pump(80);
  ThemeCenter& c = *T.c;

  T.Check(c.doc.name == u"Default", "on the project's appTheme: " + U8(c.doc.name));
  // Library counts on from this number, to 8 and 9, so a change in the shipped themes has to be
  // made there too.
  T.Check(T.GalleryRows() == 7, "the gallery: seven shipped themes, " + N(T.GalleryRows()));
  VX_WIDGET* bar = c.tabs ? vxTabControl_GetTabBar(c.tabs) : nullptr;
  const std::u16string first = bar && vxTabBar_GetCount(bar) > 0 ? vxTabBar_GetTabText(bar, 0) : u"";
  T.Check(first == u"Theme", "the first page is Theme: " + U8(first));
  const int64_t cur = c.gallery ? vxListTree_GetCurSel(c.gallery) : -1;
  T.Check(cur >= 0 && vxListTree_GetItemText(c.gallery, cur) == u"Default",
          "the gallery selects the theme being edited");

  VXRECT client{0, 0, 0, 0};
  const bool hasClient = c.previewGroup && vxGroupBox_GetClientRect(c.previewGroup, &client);
  T.Check(hasClient && InsideGroup(c.groupCheck, c.previewGroup, client) &&
              InsideGroup(c.groupOption, c.previewGroup, client) && InsideGroup(c.groupToggle, c.previewGroup, client),
          "the preview's check box, option and toggle are inside its group box");
  VX_WIDGET* g = c.previewGroup;
  T.Check(g && c.styleButton && c.previewText && c.styleButton->y + c.styleButton->height < g->y &&
              g->y + g->height < c.previewText->y,
          "the group box sits between the buttons and the text box: " + (g ? N(g->y) + " " + N(g->height) : "-") + " " +
              (c.previewText ? N(c.previewText->y) : "-"));
  const std::u16string caption = g ? vxGroupBox_GetText(g) : u"";
  T.Check(caption == u"Options", "the group box's caption: " + U8(caption));
  VX_WIDGET* dlg = vxForm_Widget(c.form);
  // The limits are unscaled units: at a scale of 1.5 the dialog may take 1290 by 720 pixels.
  T.Check(dlg && dlg->width <= T.S(860) && dlg->height <= T.S(480),
          "the Theme Center is at most 860 x 480: " + (dlg ? N(dlg->width) + " x " + N(dlg->height) : "-"));
  VX_WIDGET* last = c.previewProgress;
  T.Check(last && c.preview && last->y + last->height <= c.preview->height,
          "the preview's last row inside it: " + (last ? N(last->y + last->height) : "-") + " of " +
              (c.preview ? N(c.preview->height) : "-"));
  VX_WIDGET* cancel = c.cancelButton;
  T.Check(cancel && dlg && cancel->y + cancel->height <= dlg->height,
          "Cancel inside the dialog: " + (cancel ? N(cancel->y + cancel->height) : "-"));
  VXRECT tab{0, 0, 0, 0};
  const int32_t tabs = bar ? vxTabBar_GetCount(bar) : 0;
  const bool gotTab = tabs > 0 && vxTabBar_GetTabRect(bar, tabs - 1, &tab);
  T.Check(gotTab && bar->width >= tab.right,
          "all four tabs in their strip: " + N(tab.right) + " of " + (bar ? N(bar->width) : "-"));
  return true;
}

// The Theme page: the accent, Ocean, High Contrast, Dark and Light.
void ThemePage(Theme& T) {
  ThemeCenter& c = *T.c;
  const VXTHEME_COLORS dark = vxTheme_Dark();
  const std::u16string accentText = c.accentBox ? vxTextBox_GetText(c.accentBox) : u"";
  // An empty accent in the document means that the presets' accent is shown but not stored.
  T.Check(U8(accentText) == HexText(dark.Accent) && c.doc.accent.empty(),
          "no accent of its own: the box shows the presets', stored nowhere: " + U8(accentText));
  T.Check(Swatch(c.accentSwatch) == Opaque(dark.Accent), "and its swatch");
  SimReplaceText(T.dialog, c.accentBox, u"#E65100");
  const VXTHEME_COLORS derived = vxTheme_Derive(&dark, 0xFFE65100u);
  // Compared with the derived accent and not the typed one, so the check also holds should
  // deriving adjust the colour.
  T.Check(Swatch(c.accentSwatch) == Opaque(derived.Accent),
          "a typed accent: the swatch follows: " + Hex(Swatch(c.accentSwatch)));
  T.Check(c.doc.accent == u"#E65100", "an accent typed: " + U8(c.doc.accent));
  const uint32_t ring = T.Colours(c.previewButton).FocusRingColor;
  T.Check(ring == derived.FocusRing, "the preview's focus ring is the derived accent: " + Hex(ring));
  // The preview is coloured on its own: editing must not reach the theme the running program uses.
  T.Check(vxTheme_Current().Accent != derived.Accent, "vxEdit's own theme is untouched");

  ClickListRow(T.dialog, c.gallery, GalleryRow(c.gallery, u"Ocean"), 1);
  const std::u16string name = c.nameBox ? vxTextBox_GetText(c.nameBox) : u"";
  T.Check(c.doc.name == u"Ocean" && name == u"Ocean", "Ocean selected: the Name box says so: " + U8(name));
  const std::u16string oceanAccent = c.accentBox ? vxTextBox_GetText(c.accentBox) : u"";
  T.Check(oceanAccent == c.doc.accent && c.doc.accent == u"#0277BD",
          "and the Accent box has its accent: " + U8(oceanAccent));
  const uint32_t oceanRing = T.Colours(c.previewButton).FocusRingColor;
  // 0277BD is the accent just read from the document, here as a number; the ring expected is
  // worked out from the dark presets, since the dialog still shows the dark variant.
  T.Check(oceanRing == vxTheme_Derive(&dark, 0xFF0277BDu).FocusRing, "and the preview wears it: " + Hex(oceanRing));

  const int64_t contrast = GalleryRow(c.gallery, u"High Contrast");
  T.Check(contrast >= 0, "High Contrast is in the gallery");
  ClickListRow(T.dialog, c.gallery, contrast, 1);
  T.Check(c.doc.name == u"High Contrast", "High Contrast selected: " + U8(c.doc.name));
  T.Check(U8(T.Status()) == kContrastPasses, "dark: " + U8(T.Status()));
  VXBUTTON_COLORS b = T.Colours(c.previewButton);
  T.Check(b.BackColor == 0xFF000000u && b.BorderColor == 0xFFFFFFFFu,
          "the preview wears it, its [controls.Button] border too: " + Hex(b.BackColor) + " " + Hex(b.BorderColor));

  VXRECT item{0, 0, 0, 0}, barRect{0, 0, 0, 0};
  // Item 1 is Light. Its rectangle is relative to the bar, so the bar's place in the window is
  // added: an item from 60 to 120 in a bar at 400 is clicked at x = 490. Without the bar nothing
  // is clicked, and the check of c.dark below is what reports it.
  if (c.variantBar && vxSelectBar_GetItemRect(c.variantBar, 1, &item)) {
    vxWidget_WindowRect(c.variantBar, &barRect);
    const float x = static_cast<float>((item.left + item.right) / 2 + barRect.left);
    const float y = static_cast<float>((item.top + item.bottom) / 2 + barRect.top);
    SimMouseMove(T.dialog, x, y);
    PumpEventsFor(T.dialog, 15);
    SimClick(T.dialog, x, y, SDL_BUTTON_LEFT, 1);
    PumpEventsFor(T.dialog, 40);
  }
  T.Check(!c.dark, "Light chosen");
  T.Check(U8(T.Status()) == kContrastPasses, "light: " + U8(T.Status()));
  b = T.Colours(c.previewButton);
  T.Check(b.BackColor == 0xFFFFFFFFu && b.BorderColor == 0xFF000000u,
          "the light variant in the preview: " + Hex(b.BackColor));
}

// The Colors page: a role selected, set and reset in the Light variant.
void ColorsPage(Theme& T) {
  ThemeCenter& c = *T.c;
  if (c.tabs) vxTabControl_SetCurSel(c.tabs, 1);
  T.Pump(40);
  // The whole document as text: a stored change anywhere in it would show in the comparison below.
  const std::u16string before = WriteThemeToml(c.doc);
  ClickListRow(T.dialog, c.roleList, 1, 1);
  VXTHEME_COLORS light = BuildThemeColors(c.doc, false);
  std::string want = HexText(light.Surface);
  std::string box = c.roleBox ? U8(vxTextBox_GetText(c.roleBox)) : "";
  T.Check(box == want, "Surface selected: the box shows its colour: " + box + " want " + want);
  T.Check(WriteThemeToml(c.doc) == before, "selecting a role stores nothing");
  T.Check(c.roleSwatch && vxWidget_IsVisible(c.roleSwatch) && Swatch(c.roleSwatch) == Opaque(light.Surface),
          "and the swatch is that colour: " + Hex(Swatch(c.roleSwatch)));

  SimReplaceText(T.dialog, c.roleBox, u"#123456");
  T.Check(Swatch(c.roleSwatch) == 0xFF123456u, "a typed colour: the swatch follows");
  const std::u16string stored = ValueList_Get(c.doc.light.roles, u"Surface", u"");
  T.Check(stored == u"#123456", "a role set in Light: " + U8(stored));
  T.Check(T.Colours(c.previewButton).BackColor == 0xFF123456u, "and the preview's face follows it");
  // rfind at position 0 is a starts-with test; the rest of the message is left open.
  T.Check(T.Status().rfind(u"Text on Surface", 0) == 0, "a poor pair is reported: " + U8(T.Status()));

  T.Click(c.roleReset);
  // Built again from the document, as the role's own entry should be gone and the expected colour
  // is now the theme's.
  light = BuildThemeColors(c.doc, false);
  want = HexText(light.Surface);
  box = c.roleBox ? U8(vxTextBox_GetText(c.roleBox)) : "";
  // Reset must take the entry out; an entry that merely repeated the theme's colour would still
  // count as set.
  T.Check(ValueList_IndexOf(c.doc.light.roles, u"Surface") < 0, "Reset gives the role back to the theme");
  T.Check(box == want, "and the box shows the theme's colour: " + box + " want " + want);
  T.Check(Swatch(c.roleSwatch) == Opaque(light.Surface), "and so does the swatch");
}

// The Fonts and Shape page.
void FontsPage(Theme& T) {
  ThemeCenter& c = *T.c;
  if (c.tabs) vxTabControl_SetCurSel(c.tabs, 2);
  T.Pump(40);
  // The click gives the up-down the keyboard focus that the arrow keys need.
  T.Click(c.cornerUpDown);
  // Each key press adds 1: from -1 through 0 and 1 to 2.
  for (int32_t i = 0; i < 3; ++i) T.Key(SDLK_UP, SDL_SCANCODE_UP);
  T.Pump(40);
  T.Check(c.doc.cornerRadius == 2, "corner radius -1 + 3: " + N(c.doc.cornerRadius));
  const int32_t curve = c.previewButton ? vxButton_GetCornerCurvature(c.previewButton) : -1;
  // The curvature is twice the radius: a radius of 2 gives 4 units, scaled.
  T.Check(curve == T.S(4), "the preview's corners follow: " + N(curve));
  // A stored size of 0 stands for the system's size.
  T.Check(c.systemSizeCheck && vxCheckBox_GetChecked(c.systemSizeCheck) && c.sizeUpDown &&
              !vxWidget_IsEnabled(c.sizeUpDown) && c.doc.uiFontSize == 0,
          "size: System, the up-down greyed");
  T.Click(c.systemSizeCheck);
  const double value = c.sizeUpDown ? vxNumericUpDown_GetValue(c.sizeUpDown) : -1;
  T.Check(c.sizeUpDown && vxWidget_IsEnabled(c.sizeUpDown) &&
              c.doc.uiFontSize == static_cast<int32_t>(std::lround(value)) && c.doc.uiFontSize >= 1,
          "size: unticked, the up-down's " + N(c.doc.uiFontSize));
  // Ticked again, so that the size goes back to 0, as SaveAndBuild expects in the file.
  T.Click(c.systemSizeCheck);

  // The first font slot's browse button shows its glyph in the middle.
  VX_WIDGET* browse = c.fontBrowse[0];
  int32_t inkLeft = 0, inkRight = -1, buttonMiddle = 0;
  if (browse) {
    // ReadPixelAt reads the last rendered frame, so the button has to be drawn in its present
    // state first.
    vxHost_Render(T.dialog, false);
    VXRECT r{0, 0, 0, 0};
    vxWidget_WindowRect(browse, &r);
    const int32_t inset = T.S(6);
    // The inset keeps clear of the button's edge; the pixel there is taken as the background, and
    // a pixel of another colour counts as ink.
    const uint32_t back = ReadPixelAt(T.dialog, r.left + inset, r.top + inset) & 0xFFFFFFu;
    // Begun the wrong way round, so the first ink pixel sets both ends; with no ink they stay
    // crossed and the check fails.
    inkLeft = r.right;
    inkRight = r.left - 1;
    for (int32_t y = r.top + inset; y <= r.bottom - inset - 1; ++y)
      for (int32_t x = r.left + inset; x <= r.right - inset - 1; ++x) {
        if ((ReadPixelAt(T.dialog, x, y) & 0xFFFFFFu) == back) continue;
        if (x < inkLeft) inkLeft = x;
        if (x > inkRight) inkRight = x;
      }
    buttonMiddle = (r.left + r.right) / 2;
  }
  const int32_t inkMiddle = (inkLeft + inkRight) / 2;
  // Ink from 110 to 121 has its middle at 115; in a button from 100 to 132, middle 116, it is 1
  // off, within the 2 units allowed.
  T.Check(browse && inkRight >= inkLeft && std::abs(inkMiddle - buttonMiddle) <= T.S(2),
          "the font slot's \"...\" is centred: its middle " + N(inkMiddle) + ", the button's " + N(buttonMiddle));
  T.Check(c.embedCheck && vxWidget_IsVisible(c.embedCheck), "a project's theme offers to build its fonts in");
  // The tick stays on: Save must then write embed, and the module must embed the fonts.
  T.Click(c.embedCheck);
  T.Check(c.doc.embed, "ticked: [fonts] embed");
}

// The Styles page.
void StylesPage(Theme& T) {
  ThemeCenter& c = *T.c;
  if (c.tabs) vxTabControl_SetCurSel(c.tabs, 3);
  T.Pump(40);
  VX_WIDGET* add = c.styleAdd;
  VX_WIDGET* remove = c.styleRemove;
  VX_WIDGET* list = c.stylesList;
  VX_WIDGET* rows = c.styleRowsPanel;
  T.Check(remove && remove->width >= T.S(80), "Remove has room for its word: " + (remove ? N(remove->width) : "-"));
  T.Check(add && list && c.styleNameBox && c.styleNameBox->y == add->y && list->y >= add->y + add->height,
          "Add, Remove and Name on one line, the list under them");
  T.Check(rows && list && rows->y >= list->y + list->height, "the role rows under the list: " + (rows ? N(rows->y) : "-"));
  // At a scale of 1 the list may be 140 pixels high.
  T.Check(list && rows && list->width == rows->width && list->height <= 5 * T.S(28),
          "a short list, as wide as the rows: " + (list ? N(list->height) : "-"));
  VX_WIDGET* all = c.allRolesCheck;
  VX_WIDGET* allParent = all ? all->parent : nullptr;
  T.Check(all && allParent && all->y + all->height <= allParent->height,
          "Show all roles fits on the page: " + (all ? N(all->y + all->height) : "-") + " of " +
              (allParent ? N(allParent->height) : "-"));
  VX_WIDGET* textRow = c.styleRowCombos[1];
  T.Check(textRow && textRow->width >= T.S(200),
          "a drop-down wide enough for @SelectedText: " + (textRow ? N(textRow->width) : "-"));
  T.Check(list && rows && vxListTree_GetBorderWidth(list) == 1 && c.styleScroll && c.styleScroll->parent == rows &&
              vxPanel_GetBorderStyle(rows) == 1,
          "the list and the rows each have a line border");
  const std::u16string cancelText = c.cancelButton ? vxButton_GetText(c.cancelButton) : u"";
  T.Check(cancelText == u"Cancel", "the dialog's last button says Cancel: " + U8(cancelText));
  int32_t cut = 0;
  for (VX_WIDGET* button : {c.saveLibraryButton, c.saveButton, c.cancelButton}) {
    int32_t idealW = 0, idealH = 0;
    if (button) vxButton_GetIdealSize(button, &idealW, &idealH);
    // A missing button counts as cut, so the check can't pass by having nothing to measure.
    if (!button || button->width < idealW) ++cut;
  }
  T.Check(cut == 0, "Save to Library, Save and Cancel fit their buttons: " + N(cut) + " cut");

  T.Click(add);
  T.Check(c.doc.styles.size() == 1 && c.doc.styles[0].name == u"Style1", "Add makes Style1");
  SimReplaceText(T.dialog, c.styleNameBox, u"Primary");
  // Without a style the checks that read it count as failed.
  const auto style = [&c]() -> vx::ThemeStyle* { return c.doc.styles.empty() ? nullptr : &c.doc.styles[0]; };
  // style() looks the entry up again on each use, so no pointer into the list is kept while clicks
  // change it.
  T.Check(style() && style()->name == u"Primary", "renamed: " + (style() ? U8(style()->name) : std::string("no style")));
  const VXTHEME_COLORS light = BuildThemeColors(c.doc, false);
  uint32_t face = T.Colours(c.styleButton).BackColor;
  T.Check(c.styleButton && vxWidget_IsVisible(c.styleButton) && face == light.Accent,
          "the preview's second button wears it: " + Hex(face));
  T.Check(c.styleCheck && c.styleToggle && vxWidget_IsVisible(c.styleCheck) && vxWidget_IsVisible(c.styleToggle),
          "and a check box and a toggle in it");
  T.Check(c.styleRowCombos[3] && c.styleRowCombos[4] && vxWidget_IsVisible(c.styleRowCombos[3]) &&
              !vxWidget_IsVisible(c.styleRowCombos[4]),
          "four role rows shown");
  const int32_t faceSource = c.styleRowCombos[0] ? vxComboBox_GetCurSel(c.styleRowCombos[0]) : -1;
  // The entries of this drop-down start with the theme's own colour at 0 and a fixed colour at 1,
  // and roles follow: 11 is @Accent and 24, used below, is @Error.
  T.Check(faceSource == 11, "Face reads @Accent: " + N(faceSource));
  T.Check(Swatch(c.styleRowSwatches[0]) == Opaque(light.Accent),
          "and its swatch is the Accent: " + Hex(Swatch(c.styleRowSwatches[0])));
  T.Check(c.styleRowCombos[2] && vxComboBox_GetCurSel(c.styleRowCombos[2]) == 0, "Border is the theme's own");

  if (c.styleRowCombos[0]) {
    vxComboBox_SetCurSel(c.styleRowCombos[0], 24);
    // The selection is set from code, so ChooseStyleSource is called to carry row 0's choice into
    // the style.
    ChooseStyleSource(c, 0);
  }
  const std::u16string surface = style() ? ValueList_Get(style()->colors, u"Surface", u"") : u"";
  T.Check(style() && surface == u"@Error", "Face set to @Error: " + U8(surface));
  face = T.Colours(c.styleButton).BackColor;
  T.Check(face == light.Error, "and the styled button follows: " + Hex(face));
  if (c.styleRowCombos[2]) {
    vxComboBox_SetCurSel(c.styleRowCombos[2], 1);
    ChooseStyleSource(c, 2);
  }
  const std::u16string border = style() ? ValueList_Get(style()->colors, u"Border", u"") : u"";
  const std::u16string item1 = c.styleRowCombos[2] ? vxComboBox_GetItemText(c.styleRowCombos[2], 1) : u"";
  // Choosing entry 1 stores the colour itself instead of a role's name, and the entry's own text
  // shows the same value.
  T.Check(style() && border.rfind(u"#", 0) == 0 && item1 == border,
          "Border fixed at its colour: " + U8(border) + " / " + U8(item1));
  T.Check(c.styleRowResets[2] && vxWidget_IsEnabled(c.styleRowResets[2]), "its Reset is on");
  // Reset takes Border out of the style, which leaves two colours for SaveAndBuild to find.
  T.Click(c.styleRowResets[2]);
  T.Check(style() && ValueList_IndexOf(style()->colors, u"Border") < 0, "Reset gives Border back to the theme");
  T.Check(c.styleRowCombos[2] && vxComboBox_GetCurSel(c.styleRowCombos[2]) == 0 && c.styleRowResets[2] &&
              !vxWidget_IsEnabled(c.styleRowResets[2]),
          "and the row says so");

  T.Click(all);
  T.Pump(30);
  T.Check(c.styleRowCombos[22] && vxWidget_IsVisible(c.styleRowCombos[22]), "Show all roles shows all 23 rows");
  int32_t clipped = 0;
  for (VX_WIDGET* label : c.styleRowLabels) {
    int32_t natural = 0, naturalH = 0;
    if (label) vxLabel_MeasureText(label, &natural, &naturalH);
    if (!label || label->width < natural) ++clipped;
  }
  T.Check(clipped == 0, "every role's name fits its label: " + N(clipped) + " clipped");
  T.Click(all);
  T.Pump(30);
  T.Check(c.styleRowCombos[4] && !vxWidget_IsVisible(c.styleRowCombos[4]), "and unticked, four again");
}

// Save: the theme file, its module, main.vexa and the fonts; then the build.
void SaveAndBuild(Theme& T) {
  // The file is about to be replaced on disk, so an open buffer of it has to go. Setting the save
  // point marks its text as unchanged before the buffer is closed.
  if (EditBuffer* main = FindOpenBuffer(*T.w, Utf16FromUtf8(T.mainPath))) {
    CodeView_SetSavePoint(&main->View);
    CloseBuffer(*T.w, main);
    PumpEventsFor(T.host, 30);
  }
  WriteTestFile(T.mainPath, kMain);

  T.Click(T.c->saveButton);
  // Save closes the dialog, so its host is dropped before the next pump, and `c` right after; the
  // main window's host carries the wait.
  T.dialog = nullptr;
  PumpEventsFor(T.host, 60);
  T.c = nullptr;
  T.saved = T.ThemeFile();
  const std::string module = ReadTestFile(T.modulePath);
  const std::string main = ReadTestFile(T.mainPath);
  T.Check(!T.w->ThemeEditor, "Save closes the dialog");
  // What the dialog was left holding, read back from the file Save wrote:
  // the style keeps the text colour Add gave it beside the face set here.
  ThemeDoc back;
  std::u16string failure;
  // Read only when there is text; on failure `primary` stays null, and the long check below stops
  // before it follows the pointer.
  const bool read = !T.saved.empty() && ReadThemeToml(T.saved, back, failure);
  const ThemeStyle* primary = read && back.styles.size() == 1 ? &back.styles[0] : nullptr;
  // Each step's work shows here: High Contrast from ThemePage, radius 2, size 0 and embed from
  // FontsPage, no Surface role after the Reset in ColorsPage, and a style of two colours, its
  // Border having been reset.
  T.Check(read && back.name == u"High Contrast" && back.cornerRadius == 2 && back.uiFontSize == 0 && back.embed &&
              ValueList_IndexOf(back.light.roles, u"Surface") < 0 && primary && primary->name == u"Primary" &&
              primary->colors.size() == 2 && ValueList_Get(primary->colors, u"Surface", u"") == u"@Error" &&
              ValueList_Get(primary->colors, u"Text", u"") == u"@SelectedText",
          "Save writes the theme");
  T.Check(HasText(module, "gStyles_( 0 ).Name = \"Primary\""), "and its module");
  T.Check(HasText(main, "appTheme.ApplyOptions( options )") && HasText(main, "appTheme.Install( )") &&
              HasText(main, "#import \"./appTheme\""),
          "and main.vexa installs it");
  const std::string fonts = JoinPath(JoinPath(T.project, "appTheme"), "fonts");
  bool allFonts = true;
  for (const char* font : kFonts) allFonts = allFonts && IsRegularFile(JoinPath(fonts, font));
  T.Check(allFonts, "Save copies the four fonts into appTheme/fonts");
  T.Check(HasText(module, "#embed gFont0_ \"fonts/Inter-Regular.ttf\""), "and the module embeds them");

  StartBuild(*T.w, 0, false);
  // `ended` is false when the wait runs out with the build still going, and then LastBuildOK isn't
  // looked at.
  const bool ended = PollUntil([&] { return !IsBuildRunning(*T.w); }, kBuildWaitMs);
  const std::u16string& log = T.w->Build.BuildLog;
  const std::string tail = U8(log.size() > 400 ? std::u16string_view(log).substr(log.size() - 400) : log);
  T.Check(ended && T.w->Build.LastBuildOK, Waited("the project builds with it: " + tail, ended, "the build to end",
                                                   kBuildWaitMs));
}

// The theme library on the reopened dialog. False when it did not reopen.
bool Library(Theme& T) {
  RunCommand(*T.w, kCmdFormTheme);
  PumpEventsFor(T.host, 80);
  if (!T.Check(T.Open(), "the Theme Center opens again")) return false;
  T.c = T.w->ThemeEditor;
  T.dialog = vxForm_Host(T.c->form);
  T.Pump(60);
  ThemeCenter& c = *T.c;
  // A round trip: the document read on opening must give the very text of the file when written
  // again.
  T.Check(!T.saved.empty() && WriteThemeToml(c.doc) == T.saved, "on the theme Save wrote");
  const auto press = [&T](VX_WIDGET* button) {
    T.Click(button);
    T.Pump(40);
  };

  // The document is still called High Contrast, the name it was saved with, which belongs to a
  // shipped theme.
  press(c.saveLibraryButton);
  T.Check(!PathExists(T.Library("High Contrast.vxtheme")), "Save to Library refuses a shipped theme's name");
  T.Check(HasText(U8(T.Status()), "already a theme named 'High Contrast'"), "and says so: " + U8(T.Status()));
  T.Check(T.GalleryRows() == 7, "the gallery is unchanged: " + N(T.GalleryRows()));
  SimReplaceText(T.dialog, c.nameBox, u"My Contrast");
  press(c.saveLibraryButton);
  T.Check(IsRegularFile(T.Library("My Contrast.vxtheme")), "Save to Library");
  T.Check(T.GalleryRows() == 8, "and the gallery has it: " + N(T.GalleryRows()));
  // The same name again now means the theme's own library copy, which is updated instead of
  // refused or listed twice.
  press(c.saveLibraryButton);
  T.Check(T.GalleryRows() == 8, "saving it again updates its copy: " + N(T.GalleryRows()));
  // Written behind the dialog's back, so the library has to be listed again. The count stays at 8
  // because the shipped Default keeps this one out.
  WriteTestFile(T.Library("Default.vxtheme"), "format = 1\nname = \"Default\"\n");
  ListLibraryThemes(c);
  T.Check(T.GalleryRows() == 8, "a library Default isn't listed beside the shipped one: " + N(T.GalleryRows()));
  // The clone is saved at once and becomes the document being edited: 8 rows become 9.
  press(c.cloneButton);
  T.Check(IsRegularFile(T.Library("My Contrast Copy.vxtheme")) && c.doc.name == u"My Contrast Copy" &&
              T.GalleryRows() == 9,
          "Clone: My Contrast Copy, in the library and the gallery");
  // The counter may already stand above 0, so only the difference tells whether this Delete asked.
  const int32_t asked = AskCallCount;
  // The answer has to be waiting before the click, since Delete asks while the click is being
  // handled.
  QueueAskAnswer(6);
  press(c.deleteButton);
  T.Check(AskCallCount - asked == 1 && !PathExists(T.Library("My Contrast Copy.vxtheme")) && T.GalleryRows() == 8,
          "Delete: asked, then gone from the library and the gallery");
  // Row 0 is a shipped theme. The selection is set from code, so the buttons are updated by a call
  // of their own.
  if (c.gallery) vxListTree_SetCurSel(c.gallery, 0);
  UpdateGalleryButtons(c);
  T.Check(c.deleteButton && !vxWidget_IsEnabled(c.deleteButton), "a shipped theme can't be deleted");
  T.Check(T.ThemeFile() == T.saved, "the project's file is where it was");
  return true;
}

// Cancel, the close button, and Cancel again.
void Closing(Theme& T) {
  // The document was renamed in Library, so Cancel has changes to throw away and the unchanged
  // file proves something.
  T.Click(T.c->cancelButton);
  T.dialog = nullptr;
  T.c = nullptr;
  PumpEventsFor(T.host, 40);
  T.Check(!T.w->ThemeEditor, "Cancel closes the dialog");
  T.Check(T.ThemeFile() == T.saved, "and saves nothing");

  RunCommand(*T.w, kCmdFormTheme);
  PumpEventsFor(T.host, 80);
  if (T.Check(T.Open(), "the Theme Center opens a second time")) {
    // Closes the form itself, without a click on Cancel; a few rounds of events then let the main
    // window clear ThemeEditor.
    vxForm_Close(T.w->ThemeEditor->form);
    for (int32_t i = 0; i < 5; ++i) vxApp_DoEvents();
    T.Check(!T.w->ThemeEditor, "the window's close button closes it, and vxEdit hears so");
  }
  RunCommand(*T.w, kCmdFormTheme);
  PumpEventsFor(T.host, 80);
  T.Check(T.Open(), "and it opens a third time");
  if (ThemeCenter* c = T.w->ThemeEditor; c && c->form) {
    // `dialog` was not set for this opening, so the host is taken from the form.
    ClickCentre(vxForm_Host(c->form), c->cancelButton, {30});
    PumpEventsFor(T.host, 40);
  }
  T.Check(!T.w->ThemeEditor, "closed again");
}

}  // namespace

void TestTheme(SelfTestCounters& counters, float scale) {
  const std::string compiler = FindTestCompiler();
  // Asked first, since SaveAndBuild has to build the project: without a compiler nothing is
  // opened.
  if (!SelfTestCheck(counters, scale, !compiler.empty(), "theme: a vexa compiler ($VXEDIT_VEXA)")) return;
  Theme T;
  if (!OpenDesignerTest(T.t, counters, scale, "theme", {.buildsPrograms = true, .recordSpawns = true})) return;
  T.w = &T.t.W();
  T.host = T.t.Host();
  T.w->Config.Settings.vexa = Utf16FromUtf8(compiler);
  // The libraries' folder comes from the environment or else from ApplyTestLibraryPath, and on
  // POSIX systems each build profile gets it through -p.
  std::string libraries = GetEnvVar("LD_LIBRARY_PATH");
  if (libraries.empty()) libraries = ApplyTestLibraryPath();
  if (IsPosixPlatform() && !libraries.empty())
    for (BuildProfile& profile : T.w->Config.Settings.builds) profile.options += u" -p " + Utf16FromUtf8(libraries);

  // The scale is part of the name, so runs at different scales keep apart. The folder is removed
  // first, because the test needs a fresh project.
  T.project = JoinPath(MakeTestFilesDir(), TestFolderName("themeproj", scale));
  (void)RemoveTree(T.project);
  T.themePath = JoinPath(JoinPath(T.project, "appTheme"), "appTheme.vxtheme");
  T.modulePath = JoinPath(JoinPath(T.project, "appTheme"), "appTheme.design.vexa");
  T.mainPath = JoinPath(T.project, "main.vexa");
  T.libraryFolder = JoinPath(T.w->ConfigDir, "themes");
  T.Check(NewGuiProject(*T.w, Utf16FromUtf8(T.project)), "theme: a new GUI project");
  PumpEventsFor(T.host, 100);

  // Without a dialog the pages can't run, but the designer test still has to be closed.
  if (!OpenAndLayout(T)) {
    CloseDesignerTest(T.t, false);
    return;
  }
  // The order matters: ColorsPage and StylesPage count on the Light variant chosen here, and
  // SaveAndBuild checks what the four pages have left.
  ThemePage(T);
  ColorsPage(T);
  FontsPage(T);
  StylesPage(T);
  SaveAndBuild(T);
  // Library returns false only when the dialog doesn't reopen; Closing needs the dialog it leaves
  // open.
  if (!Library(T)) {
    CloseDesignerTest(T.t, false);
    return;
  }
  Closing(T);
  CloseDesignerTest(T.t);
}

}  // namespace vx::selftest
