// The Theme Center through real events: opening on a missing or a real
// theme, the gallery with Clone, Delete and Save to Library, the variant
// bar, accent and role editing, fonts and shape, styles with their row
// sources, the preview's style samples and the contrast status, Save,
// Cancel and the close box reaching the host, and screenshots of every page
// in both interface themes.
#include "dialogs/theme_center.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <random>

#include "base/text.h"
#include "core/datafiles/datafiles.h"
#include "core/i18n/i18n.h"
#include "design/formfile/formfile.h"
#include "dialog_fixture.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxNumericUpDown/vxNumericUpDown.h"
#include "vxControls/vxScrollPanel/vxScrollPanel.h"
#include "vxControls/vxSelectBar/vxSelectBar.h"
#include "vxControls/vxTabContainer/vxTabContainer.h"
#include "vxControls/vxTextBox/vxTextBox.h"
#include "vxControls/vxTooltip/vxTooltip.h"

namespace dlgtest {
namespace theme_center_test {

// A variant that passes every contrast pair but TextDim's and Accent's,
// which each case gives: black grounds, white inks.
constexpr char kGrounds[] =
    "Window = \"#000000\"\nSurface = \"#000000\"\nSelected = \"#000000\"\nPopup = \"#000000\"\n"
    "Text = \"#FFFFFF\"\nSelectedText = \"#FFFFFF\"\nPopupText = \"#FFFFFF\"\nFocusRing = \"#FFFFFF\"\n";

// The widget's own visibility (its page may be hidden).
bool Shown(VX_WIDGET* w) { return w && w->visible; }

struct HostLog {
  int saves = 0;
  int closes = 0;
  bool refuse = false;
  bool answer = true;
  std::u16string question;
  std::vector<std::u16string> written;  // destination paths, in order
  std::vector<bool> libraryWrites;
};
HostLog g_host;

// What a host does: refuse while the theme has problems, else write the file.
void HostSave(ThemeCenter* r) {
  ++g_host.saves;
  g_host.written.push_back(r->destPath);
  g_host.libraryWrites.push_back(r->libraryWrite);
  if (g_host.refuse || !ThemeProblems(*r).empty()) return;
  (void)vx::CreateDirAll(vx::ParentDir(vx::U8(r->destPath)));
  r->saved = static_cast<bool>(vx::WriteAtomic(vx::U8(r->destPath), vx::U8(vx::WriteThemeToml(r->doc))));
}
void HostClose(ThemeCenter* r) {
  ++g_host.closes;
  CloseThemeCenterForm(*r);
}
bool HostAsk(ThemeCenter*, const std::u16string& q) {
  g_host.question = q;
  return g_host.answer;
}

uint32_t g_pickColor = 0;
uint8_t g_pickAlpha = 0xFF;
bool g_pickOk = true;
bool PickColor(ThemeCenter*, uint32_t* color, uint8_t* alpha) {
  if (!g_pickOk) return false;
  *color = g_pickColor;
  *alpha = g_pickAlpha;
  return true;
}

class ThemeCenterTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    vx::RegisterBuiltInDataFiles();
    root = ::testing::TempDir() + "themecenter_" + std::to_string(std::random_device{}());
    library = vx::JoinPath(root, "themes");
    ASSERT_TRUE(static_cast<bool>(vx::CreateDirAll(library)));
    ASSERT_TRUE(static_cast<bool>(vx::CreateDirAll(vx::JoinPath(root, "appTheme"))));
    destination = vx::JoinPath(vx::JoinPath(root, "appTheme"), "appTheme.vxtheme");
    g_host = HostLog{};
    g_pickOk = true;
  }
  void TearDown() override {
    CloseThemeCenterForm(tc);
    DialogTest::TearDown();
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  void Put(const std::string& path, const std::string& text) {
    ASSERT_TRUE(static_cast<bool>(vx::WriteAtomic(path, text)));
  }
  std::string Read(const std::string& path) {
    auto bytes = vx::ReadFileBytes(path);
    return bytes ? bytes.Value() : std::string("<missing>");
  }
  void Open(bool editorMode = false, const std::string& dest = "") {
    tc.OnSave = HostSave;
    tc.OnClose = HostClose;
    tc.OnAsk = HostAsk;
    tc.PickColor = PickColor;
    tc.editorMode = editorMode;
    OpenThemeCenter(tc, owner, vx::U16(dest.empty() ? destination : dest), vx::U16(library),
                    editorMode ? u"vxEdit Theme" : u"");
    ASSERT_NE(tc.form, nullptr);
    Pump();
  }
  VX_HOST* Host() { return tc.form->Host; }
  std::u16string Status() { return vxLabel_GetText(tc.statusLabel); }
  std::u16string GalleryRow(int64_t row) { return vxListTree_GetItemText(tc.gallery, row); }
  int64_t FindRow(VX_WIDGET* list, std::u16string_view text) {
    for (int64_t row = 0; row < vxListTree_GetCount(list); ++row)
      if (vxListTree_GetItemText(list, row) == text) return row;
    return -1;
  }
  // A click on a row of a list: its rows widget, the row's band.
  void ClickRow(VX_WIDGET* list, int64_t row) {
    vxListTree_SetTopIndex(list, row);
    Pump();
    VX_WIDGET* rows = vxListTree_GetRowsWidget(list);
    VXRECT r{};
    vxWidget_WindowRect(rows, &r);
    const int64_t top = vxListTree_GetTopItem(list);
    const float y = static_cast<float>(r.top) +
                    (static_cast<float>(row - top) + 0.5f) * static_cast<float>(vxListTree_GetRowHeightPx(list));
    uint32_t win = 0;
    float x = 0, wy = 0;
    vxHost_ToWindowPoint(list->host, (r.left + r.right) / 2.0f, y, &win, &x, &wy);
    Push(sdltest::MotionEvent(win, x, wy));
    for (bool down : {true, false}) Push(sdltest::ButtonEvent(win, down, SDL_BUTTON_LEFT, x, wy, 1));
    Pump();
  }
  void ShowPage(int32_t page) {
    vxTabControl_SetCurSel(tc.tabs, page);
    Pump();
  }
  // The dialog opened afresh on a page; with a role, its row of the role
  // list clicked and the role box answered, else the record's `box`.
  VX_WIDGET* OpenOn(int32_t page, const char16_t* role, VX_WIDGET* ThemeCenter::* box) {
    tc = ThemeCenter{};
    g_host = HostLog{};
    Open();
    ShowPage(page);
    if (!role) return tc.*box;
    ClickRow(tc.roleList, FindRow(tc.roleList, role));
    return tc.roleBox;
  }
  void TypeInto(VX_WIDGET* box, const char* text) {
    Focus(box);
    vxTextBox_SelectAll(box);
    // Typing replaces the selection in one change; clearing is its own.
    if (*text) Type(Host(), text);
    else Key(Host(), SDLK_DELETE);
  }
  const ValueList& Roles(bool dark) { return dark ? tc.doc.dark.roles : tc.doc.light.roles; }
  std::u16string RoleValue(bool dark, std::u16string_view role) {
    const int32_t at = ValueList_IndexOf(Roles(dark), role);
    return at >= 0 ? Roles(dark)[static_cast<size_t>(at)].value : u"<none>";
  }

  std::string root, library, destination;
  ThemeCenter tc;
};

TEST_F(ThemeCenterTest, AMissingProjectThemeOpensAsDefaultOnDark) {
  Open();
  EXPECT_EQ(tc.doc.name, u"Default");
  EXPECT_EQ(vxTextBox_GetText(tc.nameBox), u"Default");
  EXPECT_EQ(tc.doc.cornerRadius, -1);
  EXPECT_EQ(tc.doc.borderWidth, -1);
  EXPECT_TRUE(tc.dark);
  EXPECT_EQ(vxSelectBar_GetCurSel(tc.variantBar), 0);
  EXPECT_EQ(tc.entryPath, vx::U16(destination));
  // The shipped themes in built-in order; Default's row selected.
  const std::vector<std::u16string> shipped = {u"Default", u"High Contrast", u"Ocean", u"Forest",
                                               u"Ember",   u"Violet",        u"Classic"};
  ASSERT_EQ(vxListTree_GetCount(tc.gallery), 7);
  for (size_t i = 0; i < shipped.size(); ++i) EXPECT_EQ(GalleryRow(static_cast<int64_t>(i)), shipped[i]);
  EXPECT_EQ(tc.entryPaths[2], u"bundled:themes/Ocean.vxtheme");
  EXPECT_EQ(vxListTree_GetCurSel(tc.gallery), 0);
  EXPECT_FALSE(vxWidget_IsEnabled(tc.deleteButton));  // a shipped theme
  // The preview is in the preset colours; the embed box and Save to Library show in project mode.
  const VXTHEME_COLORS preset = vxTheme_Dark();
  EXPECT_EQ(vxWidget_Theme(tc.previewButton).Surface, preset.Surface);
  EXPECT_TRUE(Shown(tc.saveLibraryButton));
  EXPECT_TRUE(Shown(tc.embedCheck));
  EXPECT_FALSE(Shown(tc.fontBrowse[0]));  // no font picker given
  EXPECT_FALSE(vxWidget_IsVisible(tc.styleButton));    // no style
}

TEST_F(ThemeCenterTest, CancelWritesNothingAndTheCloseBoxReachesTheHostOnce) {
  Put(destination, "format = 1\nname = \"Mine\"\n");
  Open();
  TypeInto(tc.nameBox, "Other");
  EXPECT_EQ(tc.doc.name, u"Other");
  Click(tc.cancelButton);
  EXPECT_EQ(g_host.closes, 1);
  EXPECT_EQ(g_host.saves, 0);
  EXPECT_EQ(tc.form, nullptr);
  EXPECT_EQ(Read(destination), "format = 1\nname = \"Mine\"\n");

  ThemeCenter again;
  again.OnClose = HostClose;
  OpenThemeCenter(again, owner, vx::U16(destination), vx::U16(library), u"");
  ASSERT_NE(again.form, nullptr);
  QueueClose(again.form->Host);
  for (int i = 0; i < 5 && again.form; ++i) Pump();
  EXPECT_EQ(again.form, nullptr);
  EXPECT_EQ(g_host.closes, 2);
}

// Escape typed in a field leaves as Cancel does: nothing written, the host
// told once.
TEST_F(ThemeCenterTest, EscapeIsCancel) {
  Put(destination, "format = 1\nname = \"Mine\"\n");
  Open();
  TypeInto(tc.nameBox, "Other");
  EXPECT_EQ(tc.doc.name, u"Other");
  Key(Host(), SDLK_ESCAPE);
  EXPECT_EQ(g_host.closes, 1);
  EXPECT_EQ(g_host.saves, 0);
  EXPECT_EQ(tc.form, nullptr);
  EXPECT_EQ(Read(destination), "format = 1\nname = \"Mine\"\n");
}

// Enter typed in a field saves, as the Save button does.
TEST_F(ThemeCenterTest, EnterIsSave) {
  Open();
  TypeInto(tc.nameBox, "Sea");
  Key(Host(), SDLK_RETURN);
  EXPECT_EQ(g_host.saves, 1);
  EXPECT_EQ(g_host.closes, 1);
  EXPECT_EQ(tc.form, nullptr);
  EXPECT_EQ(Read(destination), "format = 1\nname = \"Sea\"\n\n[dark]\n\n[light]\n");
}

// A theme file edited by hand reads with a slip the host refuses to save:
// Enter keeps the dialog open, the file as it was, and the dialog's own
// status line (not only the host's, under the dialog) says why.
// What the file held that the document left out is named with its line,
// and Save asks before it writes the theme without it (No keeps the file);
// a problem of the document itself refuses the save.
TEST_F(ThemeCenterTest, ARefusedSaveSaysWhyInTheDialog) {
  struct Case {
    std::string file;
    std::u16string status;
    bool asks;
  };
  const Case cases[] = {
      {"# mine\nformat = 1\nname = \"Sea\"\nAccent = \"#2e8b57\"\n",
       u"appTheme.vxtheme, line 4: file: unknown key 'Accent'", true},
      {"format = 1\nname = \"Sea\"\n[dark]\ntext = \"#ffffff\"\n",
       u"appTheme.vxtheme, line 4: dark: 'text' is not a theme role", true},
      {"format = 1\nname = \"Sea\"\n[shape]\nCornerRadius = -5\n",
       u"shape: CornerRadius is -1 (the control's own) or more", false},
      {"format = 1\n[dark]\n", u"the theme has no name", false},
  };
  for (const Case& c : cases) {
    Put(destination, c.file);
    tc = ThemeCenter{};
    g_host = HostLog{};
    g_host.answer = false;
    Open();
    if (c.asks) {
      EXPECT_EQ(Status(), c.status) << c.file;
    }
    Focus(tc.accentBox);
    Key(Host(), SDLK_RETURN);
    EXPECT_EQ(g_host.question, c.asks ? c.status + u". Save the theme without it?" : u"") << c.file;
    EXPECT_EQ(g_host.saves, c.asks ? 0 : 1) << c.file;
    EXPECT_EQ(g_host.closes, 0) << c.file;
    ASSERT_NE(tc.form, nullptr) << c.file;
    EXPECT_EQ(Status(), c.status) << c.file;
    EXPECT_EQ(Read(destination), c.file);
    CloseThemeCenterForm(tc);
  }
}

// Tab walks the dialog's own controls: the preview's samples edit nothing
// and are passed by on the way from the accent row to Save.
TEST_F(ThemeCenterTest, TabPassesThePreviewSamplesBy) {
  Open();
  Focus(tc.accentBox);
  std::vector<VX_WIDGET*> reached;
  for (int i = 0; i < 12 && Host()->focus != tc.saveButton; ++i) {
    Key(Host(), SDLK_TAB);
    reached.push_back(Host()->focus);
  }
  EXPECT_EQ(Host()->focus, tc.saveButton);
  for (VX_WIDGET* w : reached)
    for (VX_WIDGET* up = w; up; up = up->parent) EXPECT_NE(up, tc.preview) << "a preview sample took the focus";
}

TEST_F(ThemeCenterTest, SaveClosesOnlyWhenTheHostWroteTheFile) {
  Open();
  g_host.refuse = true;
  Click(tc.saveButton);
  EXPECT_EQ(g_host.saves, 1);
  EXPECT_EQ(g_host.closes, 0);
  ASSERT_NE(tc.form, nullptr);
  g_host.refuse = false;
  TypeInto(tc.nameBox, "  Sea  ");
  EXPECT_EQ(tc.doc.name, u"Sea");  // trimmed
  Click(tc.saveButton);
  EXPECT_EQ(g_host.closes, 1);
  EXPECT_EQ(Read(destination), "format = 1\nname = \"Sea\"\n\n[dark]\n\n[light]\n");
}

// A theme file with one slip (a quote left open) opens as a fresh
// "Default": the status line says the file did not read, and Save asks
// before it replaces the user's colours; No keeps the file as it was.
TEST_F(ThemeCenterTest, AThemeFileThatDoesNotReadIsNamedAndSaveAsksBeforeReplacingIt) {
  const std::string broken = "format = 1\nname = \"Mine\"\naccent = \"#2E8B57\n[dark]\nText = \"#FFFFFF\"\n";
  Put(destination, broken);
  Open();
  EXPECT_EQ(tc.doc.name, u"Default");
  const std::u16string lead = u"appTheme.vxtheme does not read: ";
  ASSERT_TRUE(Status().starts_with(lead)) << vx::U8(Status());
  EXPECT_GT(Status().size(), lead.size()) << "the reader's reason follows";
  g_host.answer = false;
  Click(tc.saveButton);
  EXPECT_EQ(g_host.question, u"appTheme.vxtheme does not read as a theme. Replace it with this one?");
  EXPECT_EQ(g_host.saves, 0);
  ASSERT_NE(tc.form, nullptr) << "No leaves the dialog open";
  EXPECT_EQ(Read(destination), broken);
  g_host.answer = true;
  g_host.question.clear();
  Click(tc.saveButton);
  EXPECT_EQ(g_host.question, u"appTheme.vxtheme does not read as a theme. Replace it with this one?");
  EXPECT_EQ(g_host.saves, 1);
  EXPECT_EQ(g_host.closes, 1);
  EXPECT_EQ(Read(destination), "format = 1\nname = \"Default\"\n\n[dark]\n\n[light]\n");
  // A file that reads, or none at all, is saved without a question.
  tc = ThemeCenter{};
  g_host = HostLog{};
  Open();
  EXPECT_EQ(Status(), u"Contrast: every pair passes AA");
  Click(tc.saveButton);
  EXPECT_EQ(g_host.question, u"");
  EXPECT_EQ(g_host.saves, 1);
  std::error_code ignored;
  std::filesystem::remove(destination, ignored);
  tc = ThemeCenter{};
  g_host = HostLog{};
  Open();
  Click(tc.saveButton);
  EXPECT_EQ(g_host.question, u"");
  EXPECT_EQ(g_host.saves, 1);
}

TEST_F(ThemeCenterTest, ContrastStatusNamesTheFailingPairs) {
  struct Case {
    std::string extra;  // after the passing roles of [dark]
    std::u16string status;
  };
  const Case cases[] = {
      {"TextDim = \"#FFFFFF\"\nAccent = \"#FFFFFF\"\n", u"Contrast: every pair passes AA"},
      {"TextDim = \"#6A6A6A\"\nAccent = \"#FFFFFF\"\n", u"TextDim on Window: 3.9:1 (needs 4.5)"},
      {"TextDim = \"#6A6A6A\"\nAccent = \"#595959\"\n", u"TextDim on Window: 3.9:1 (needs 4.5) (1 more)"},
  };
  for (const Case& c : cases) {
    Put(destination, "format = 1\nname = \"C\"\n[dark]\n" + std::string(kGrounds) + c.extra);
    tc = ThemeCenter{};
    Open();
    EXPECT_EQ(Status(), c.status) << c.extra;
    CloseThemeCenterForm(tc);
  }
  // The light variant is checked on its own colours.
  Put(destination, "format = 1\nname = \"C\"\n[dark]\n" + std::string(kGrounds) +
                       "TextDim = \"#FFFFFF\"\nAccent = \"#FFFFFF\"\n[light]\n" + kGrounds +
                       "TextDim = \"#6A6A6A\"\nAccent = \"#FFFFFF\"\n");
  tc = ThemeCenter{};
  Open();
  EXPECT_EQ(Status(), u"Contrast: every pair passes AA");
  Focus(tc.variantBar);
  Key(Host(), SDLK_RIGHT);
  EXPECT_FALSE(tc.dark);
  EXPECT_EQ(Status(), u"TextDim on Window: 3.9:1 (needs 4.5)");
}

TEST_F(ThemeCenterTest, RolesAreStoredInTheVariantEditedOnly) {
  Open();
  ShowPage(1);
  ASSERT_EQ(vxListTree_GetCount(tc.roleList), 23);
  EXPECT_EQ(vxListTree_GetItemText(tc.roleList, 9), u"Accent");
  ClickRow(tc.roleList, 1);  // Surface
  ASSERT_EQ(vxListTree_GetCurSel(tc.roleList), 1);
  const VXTHEME_COLORS dark = vxTheme_Dark(), light = vxTheme_Light();
  EXPECT_EQ(vxTextBox_GetText(tc.roleBox), vx::FormatHexColor(dark.Surface));
  EXPECT_TRUE(tc.doc.dark.roles.empty());  // selecting stores nothing
  TypeInto(tc.roleBox, "#123456");
  EXPECT_EQ(vxTextBox_GetText(tc.roleBox), u"#123456");
  EXPECT_EQ(RoleValue(true, u"Surface"), u"#123456");
  EXPECT_EQ(RoleValue(false, u"Surface"), u"<none>");
  EXPECT_EQ(vxWidget_Theme(tc.previewButton).Surface, 0xFF123456u);
  {
    // Row 1's swatch at the right of the row, in the colour now stored.
    vxHost_Render(Host(), false);
    VXRECT rows{};
    vxWidget_WindowRect(vxListTree_GetRowsWidget(tc.roleList), &rows);
    const int32_t rh = static_cast<int32_t>(vxListTree_GetRowHeightPx(tc.roleList));
    const int32_t top = rows.top + static_cast<int32_t>(1 - vxListTree_GetTopItem(tc.roleList)) * rh;
    const VXRECT swatch{rows.right - 40, top + 4, rows.right - 4, top + rh - 4};
    EXPECT_GT(sdltest::CountColor(Host(), swatch, 0x123456), 0);
  }
  TypeInto(tc.roleBox, "@Accent");  // not a plain colour: nothing stored
  EXPECT_EQ(RoleValue(true, u"Surface"), u"#123456");
  Click(tc.roleReset);
  EXPECT_EQ(RoleValue(true, u"Surface"), u"<none>");
  EXPECT_EQ(vxTextBox_GetText(tc.roleBox), vx::FormatHexColor(dark.Surface));
  // Window keeps no alpha.
  ClickRow(tc.roleList, 0);
  TypeInto(tc.roleBox, "#11223344");
  EXPECT_EQ(RoleValue(true, u"Window"), u"#112233");
  // Light: the box reads the other variant; switching stores nothing.
  Focus(tc.variantBar);
  Key(Host(), SDLK_RIGHT);
  EXPECT_FALSE(tc.dark);
  EXPECT_EQ(vxTextBox_GetText(tc.roleBox), vx::FormatHexColor(light.Window));
  EXPECT_TRUE(tc.doc.light.roles.empty());
  // Pick... writes the dialog's colour with its alpha into the box and stores it.
  ClickRow(tc.roleList, 1);
  g_pickColor = 0xFF204060u;
  g_pickAlpha = 0x80;
  Click(tc.rolePick);
  EXPECT_EQ(RoleValue(false, u"Surface"), u"#20406080");
  Shot(Host(), "theme_center_colors_dark");
}

// The name box and a colour box reached with Tab or Shift+Tab hold their
// value selected, so what is typed replaces it, and Enter saves the theme
// with it; a click into the box still places the caret.
TEST_F(ThemeCenterTest, AValueTypedIntoABoxReachedWithTabReplacesTheOneShown) {
  Put(destination, "format = 1\nname = \"U\"\n\n[dark]\nBorder = \"#2E8B57\"\n\n[light]\n");
  const struct {
    const char* what;
    int32_t page;
    const char16_t* role;  // a row of the role list; null: the name box
    bool back;
    const char* typed;
    const char* saved;  // a line of the file written
  } cases[] = {
      {"name", 0, nullptr, false, "Sea Blue", "name = \"Sea Blue\"\n"},
      {"Border", 1, u"Border", true, "#405060", "Border = \"#405060\"\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    VX_WIDGET* box = OpenOn(c.page, c.role, &ThemeCenter::nameBox);
    ASSERT_FALSE(vxTextBox_GetText(box).empty());
    ExpectClickPlacesTheCaret(box);
    TabInto(box, c.back);
    Type(Host(), c.typed);
    EXPECT_EQ(vx::U8(vxTextBox_GetText(box)), c.typed);
    if (c.role) EXPECT_EQ(vx::U8(RoleValue(true, c.role)), c.typed);
    else EXPECT_EQ(vx::U8(tc.doc.name), c.typed);
    Key(Host(), SDLK_RETURN);
    EXPECT_EQ(g_host.saves, 1);
    EXPECT_NE(Read(destination).find(c.saved), std::string::npos) << Read(destination);
  }
}

// Ctrl+Z in a colour box takes the document back with the box: undone to
// what the dialog showed, the theme holds what it held then (no value: the
// preset's colour stays the preset's, not a colour of the theme's own), and
// Ctrl+Y stores the typed colour again. Saved after the undo, the file
// holds nothing of the edit.
TEST_F(ThemeCenterTest, UndoInAColourBoxRestoresWhatTheThemeHeld) {
  Put(destination, "format = 1\nname = \"U\"\n\n[dark]\nBorder = \"#2E8B57\"\n\n[light]\n");
  struct Case {
    const char* what;
    int32_t page;
    const char16_t* role;  // a row of the role list; null: the accent box
    const char16_t* held;  // the value before the edit, u"<none>" for none
  } cases[] = {
      {"accent, none set", 0, nullptr, u"<none>"},
      {"Surface, none set", 1, u"Surface", u"<none>"},
      {"Border, set by hand", 1, u"Border", u"#2E8B57"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VX_WIDGET* box = OpenOn(c.page, c.role, &ThemeCenter::accentBox);
    auto value = [&]() -> std::u16string {
      if (!c.role) return tc.doc.accent.empty() ? u"<none>" : tc.doc.accent;
      return RoleValue(true, c.role);
    };
    ASSERT_EQ(value(), c.held);
    const std::u16string shown = vxTextBox_GetText(box);
    TypeInto(box, "#123456");
    EXPECT_EQ(value(), u"#123456");
    Key(Host(), SDLK_Z, SDL_KMOD_CTRL);
    EXPECT_EQ(vxTextBox_GetText(box), shown);
    EXPECT_EQ(value(), c.held);
    Key(Host(), SDLK_Y, SDL_KMOD_CTRL);
    EXPECT_EQ(vxTextBox_GetText(box), u"#123456");
    EXPECT_EQ(value(), u"#123456");
    Key(Host(), SDLK_Z, SDL_KMOD_CTRL);
    Click(tc.saveButton);
    EXPECT_EQ(g_host.closes, 1);
    EXPECT_EQ(Read(destination), "format = 1\nname = \"U\"\n\n[dark]\nBorder = \"#2E8B57\"\n\n[light]\n");
  }
}

// Colours typed as people type them: either case, an opaque alpha written
// out, blanks around, and slips (no "#", a letter that is no hex digit,
// three digits). A slip stores nothing and stays in the box as typed;
// Enter then saves the theme as it was before the slip.
TEST_F(ThemeCenterTest, ColoursTypedInEitherCaseAreStoredInOneFormAndSlipsNotAtAll) {
  const struct {
    const char16_t* role;
    const char* typed;
    const char16_t* stored;  // u"<none>": nothing stored
    const char* line;        // the line of the saved file, null: no role line
  } cases[] = {
      {u"Surface", "#a1b2c3", u"#A1B2C3", "Surface = \"#A1B2C3\"\n"},
      {u"Surface", "#A1B2C3", u"#A1B2C3", "Surface = \"#A1B2C3\"\n"},
      {u"Surface", "#a1b2c3ff", u"#A1B2C3", "Surface = \"#A1B2C3\"\n"},
      {u"Surface", "#a1b2c380", u"#A1B2C380", "Surface = \"#A1B2C380\"\n"},
      {u"Surface", "  #0a0B0c  ", u"#0A0B0C", "Surface = \"#0A0B0C\"\n"},
      {u"Window", "#10203040", u"#102030", "Window = \"#102030\"\n"},
      {u"Surface", "a1b2c3", u"<none>", nullptr},
      {u"Surface", "#a1b2cg", u"<none>", nullptr},
      {u"Surface", "#abc", u"<none>", nullptr},
      {u"Surface", "#a1b2c3d", u"<none>", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    VX_WIDGET* box = OpenOn(1, c.role, &ThemeCenter::roleBox);
    TypeInto(box, c.typed);
    EXPECT_EQ(RoleValue(true, c.role), c.stored);
    if (!c.line) {
      EXPECT_EQ(vx::U8(vxTextBox_GetText(box)), c.typed);  // kept as typed
    }
    EXPECT_EQ(RoleValue(false, c.role), u"<none>");  // the other variant untouched
    Key(Host(), SDLK_RETURN);
    ASSERT_EQ(g_host.saves, 1);
    const std::string saved = Read(destination);
    if (c.line) {
      EXPECT_NE(saved.find(std::string("\n[dark]\n") + c.line + "\n[light]\n"), std::string::npos) << saved;
    } else {
      EXPECT_EQ(saved, "format = 1\nname = \"Default\"\n\n[dark]\n\n[light]\n");
    }
    std::error_code ignored;
    std::filesystem::remove(destination, ignored);
  }
}

// The Colors page before a role is chosen: the role box, "Pick..." and
// "Reset" have no role to act on and are greyed, so a colour is not picked
// and shown there only to be dropped. Choosing a role brings them back.
TEST_F(ThemeCenterTest, TheRoleRowWaitsForARole) {
  Open();
  ShowPage(1);
  ASSERT_EQ(vxListTree_GetCurSel(tc.roleList), -1);
  for (VX_WIDGET* w : {tc.roleBox, tc.rolePick, tc.roleReset}) EXPECT_FALSE(vxWidget_IsEnabled(w));
  g_pickColor = 0xFF204060u;
  g_pickAlpha = 0xFF;
  Click(tc.rolePick);
  EXPECT_EQ(vxTextBox_GetText(tc.roleBox), u"");
  ClickRow(tc.roleList, FindRow(tc.roleList, u"Surface"));
  for (VX_WIDGET* w : {tc.roleBox, tc.rolePick, tc.roleReset}) EXPECT_TRUE(vxWidget_IsEnabled(w));
  Click(tc.rolePick);
  EXPECT_EQ(RoleValue(true, u"Surface"), u"#204060");
}

TEST_F(ThemeCenterTest, TheAccentShowsThePresetUntilOneIsTyped) {
  Open();
  const VXTHEME_COLORS dark = vxTheme_Dark();
  EXPECT_EQ(vxTextBox_GetText(tc.accentBox), vx::FormatHexColor(dark.Accent));
  EXPECT_TRUE(tc.doc.accent.empty());
  TypeInto(tc.accentBox, "#zz");
  EXPECT_TRUE(tc.doc.accent.empty());
  EXPECT_EQ(vxTextBox_GetText(tc.accentBox), u"#zz");  // kept as typed
  TypeInto(tc.accentBox, "#c2185b");
  EXPECT_EQ(tc.doc.accent, u"#C2185B");
  const VXTHEME_COLORS derived = vxTheme_Derive(&dark, 0xFFC2185Bu);
  EXPECT_EQ(vxWidget_Theme(tc.previewButton).Accent, derived.Accent);
  TypeInto(tc.accentBox, "");
  EXPECT_TRUE(tc.doc.accent.empty());
  g_pickOk = false;
  Click(tc.accentPick);
  EXPECT_TRUE(tc.doc.accent.empty());
}

// Ctrl+Z in a colour box that showed the preset's colour takes the box back
// to that text and the document back to setting nothing: the preset is
// shown, never stored (a stored copy would stop following the accent and
// the variant). Shift+Ctrl+Z brings the typed colour back, stored.
TEST_F(ThemeCenterTest, UndoInAColourBoxBackToThePresetStoresNothing) {
  struct Case {
    const char* what;
    int32_t page;
    VX_WIDGET* ThemeCenter::*box;
    std::function<std::u16string()> stored;
  };
  const Case cases[] = {
      {"accent", 0, &ThemeCenter::accentBox, [&] { return tc.doc.accent.empty() ? u"<none>" : tc.doc.accent; }},
      {"role", 1, &ThemeCenter::roleBox, [&] { return RoleValue(true, u"Surface"); }},
  };
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowPage(c.page);
    if (c.page == 1) ClickRow(tc.roleList, 1);  // Surface
    VX_WIDGET* box = tc.*c.box;
    const std::u16string preset = vxTextBox_GetText(box);
    ASSERT_EQ(preset.size(), 7u);
    TypeInto(box, "#123456");
    EXPECT_EQ(c.stored(), u"#123456");
    Key(Host(), SDLK_Z, SDL_KMOD_LCTRL);
    EXPECT_EQ(vxTextBox_GetText(box), preset);
    EXPECT_EQ(c.stored(), u"<none>");
    Key(Host(), SDLK_Z, static_cast<SDL_Keymod>(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
    EXPECT_EQ(vxTextBox_GetText(box), u"#123456");
    EXPECT_EQ(c.stored(), u"#123456");
  }
}

TEST_F(ThemeCenterTest, FontsSizeAndShape) {
  Put(destination, "format = 1\nname = \"F\"\n[fonts]\nui = { file = \"My.ttf\" }\n");
  Open();
  ShowPage(2);
  EXPECT_EQ(vxTextBox_GetText(tc.fontBoxes[0]), u"My.ttf");
  EXPECT_EQ(vxTextBox_GetCueBannerText(tc.fontBoxes[1]), u"Inter-Bold.ttf");
  EXPECT_TRUE(vxCheckBox_GetChecked(tc.systemSizeCheck));
  EXPECT_FALSE(vxWidget_IsEnabled(tc.sizeUpDown));
  EXPECT_EQ(vxNumericUpDown_GetValue(tc.sizeUpDown), std::nearbyint(vxApp_SystemFontSize() + 0.5));
  EXPECT_EQ(vxNumericUpDown_GetValue(tc.cornerUpDown), -1);
  Click(tc.systemSizeCheck);
  EXPECT_TRUE(vxWidget_IsEnabled(tc.sizeUpDown));
  EXPECT_EQ(tc.doc.uiFontSize, static_cast<int32_t>(vxNumericUpDown_GetValue(tc.sizeUpDown)));
  Click(tc.systemSizeCheck);
  EXPECT_EQ(tc.doc.uiFontSize, 0);
  TypeInto(tc.fontBoxes[0], "");
  EXPECT_EQ(tc.doc.uiFontFile, u"");
  EXPECT_TRUE(vxTextBox_IsCueBannerShown(tc.fontBoxes[0]));
  Focus(tc.cornerUpDown);
  for (int i = 0; i < 7; ++i) Key(Host(), SDLK_UP);
  EXPECT_EQ(tc.doc.cornerRadius, 6);
  EXPECT_EQ(vxWidget_Shape(tc.previewButton).CornerRadius, 6);
  Click(tc.embedCheck);
  EXPECT_TRUE(tc.doc.embed);
  Shot(Host(), "theme_center_fonts_dark");
}

TEST_F(ThemeCenterTest, EditorModeHidesTheProjectOnlyControls) {
  Put(vx::JoinPath(library, "Mine.vxtheme"), "format = 1\nname = \"Mine\"\n");
  tc.OnPickFont = [](ThemeCenter*, const std::u16string&, std::u16string&) { return false; };
  Open(true, vx::JoinPath(library, "Mine.vxtheme"));
  EXPECT_FALSE(Shown(tc.embedCheck));
  EXPECT_FALSE(Shown(tc.saveLibraryButton));
  for (VX_WIDGET* b : tc.fontBrowse) EXPECT_FALSE(Shown(b));
  EXPECT_EQ(GalleryRow(vxListTree_GetCurSel(tc.gallery)), u"Mine");
  EXPECT_TRUE(vxWidget_IsEnabled(tc.nameBox));
  EXPECT_TRUE(vxWidget_IsEnabled(tc.deleteButton));
  // Selecting a shipped theme loads it; its name cannot be changed here.
  ClickRow(tc.gallery, 2);
  EXPECT_EQ(tc.doc.name, u"Ocean");
  EXPECT_EQ(tc.entryPath, u"bundled:themes/Ocean.vxtheme");
  EXPECT_FALSE(vxWidget_IsEnabled(tc.nameBox));
  EXPECT_FALSE(vxWidget_IsEnabled(tc.deleteButton));
}

TEST_F(ThemeCenterTest, TheGalleryListsEachNameOnce) {
  Put(vx::JoinPath(library, "a.vxtheme"), "format = 1\nname = \"ocean\"\n");  // a shipped name
  Put(vx::JoinPath(library, "b.VXTHEME"), "format = 1\nname = \"Mine\"\n");
  Put(vx::JoinPath(library, "c.vxtheme"), "not toml = = =");
  Put(vx::JoinPath(library, "d.txt"), "format = 1\nname = \"Text\"\n");
  ASSERT_TRUE(static_cast<bool>(vx::CreateDirAll(vx::JoinPath(library, "sub.vxtheme"))));
  Put(destination, "format = 1\nname = \"Mine\"\n");
  Open();
  ASSERT_EQ(vxListTree_GetCount(tc.gallery), 8);
  EXPECT_EQ(GalleryRow(7), u"Mine");
  EXPECT_EQ(vxListTree_GetCurSel(tc.gallery), 7);
  EXPECT_TRUE(vxWidget_IsEnabled(tc.deleteButton));
  // Selecting a row loads it into the document, keeping the destination.
  ClickRow(tc.gallery, 1);
  EXPECT_EQ(tc.doc.name, u"High Contrast");
  EXPECT_EQ(tc.destPath, vx::U16(destination));
  EXPECT_EQ(vxTextBox_GetText(tc.nameBox), u"High Contrast");
  Shot(Host(), "theme_center_gallery_dark");
}

TEST_F(ThemeCenterTest, LibraryFileNames) {
  Open();
  struct Case {
    std::u16string name, file;
  };
  for (const Case& c : {Case{u"A/B", u"AB.vxtheme"}, Case{u" <*?> ", u"Theme.vxtheme"},
                        Case{u"My: \"Sea\"", u"My Sea.vxtheme"}, Case{u"", u"Theme.vxtheme"}}) {
    tc.doc.name = c.name;
    EXPECT_EQ(LibraryPathFor(tc), vx::U16(vx::JoinPath(library, vx::U8(c.file)))) << vx::U8(c.name);
  }
}

TEST_F(ThemeCenterTest, CloneFindsAFreeNameAndSelectsTheCopy) {
  Open();
  ClickRow(tc.gallery, 2);  // Ocean
  Put(vx::JoinPath(library, "Ocean Copy.vxtheme"), "format = 1\nname = \"Elsewhere\"\n");
  Click(tc.cloneButton);
  ASSERT_EQ(g_host.saves, 1);
  EXPECT_TRUE(g_host.libraryWrites[0]);
  EXPECT_EQ(g_host.written[0], vx::U16(vx::JoinPath(library, "Ocean Copy 2.vxtheme")));
  EXPECT_EQ(tc.destPath, vx::U16(destination));  // put back
  EXPECT_EQ(tc.doc.name, u"Ocean Copy 2");
  EXPECT_EQ(vxTextBox_GetText(tc.nameBox), u"Ocean Copy 2");
  EXPECT_EQ(GalleryRow(vxListTree_GetCurSel(tc.gallery)), u"Ocean Copy 2");
  EXPECT_EQ(Status(), u"'Ocean Copy 2' made: give it a name");
  EXPECT_TRUE(vxWidget_IsEnabled(tc.deleteButton));
  // A refused clone keeps the name.
  g_host.refuse = true;
  tc.doc.name = u"  ";
  Click(tc.cloneButton);
  EXPECT_EQ(g_host.written.back(), vx::U16(vx::JoinPath(library, "Theme Copy.vxtheme")));
  EXPECT_EQ(tc.doc.name, u"  ");
}

TEST_F(ThemeCenterTest, DeleteAsksAndRemovesAUserTheme) {
  const std::string mine = vx::JoinPath(library, "Mine.vxtheme");
  Put(mine, "format = 1\nname = \"Mine\"\n");
  Put(vx::JoinPath(library, "Zed.vxtheme"), "format = 1\nname = \"Zed\"\n");
  Open(true, mine);
  const int64_t row = FindRow(tc.gallery, u"Mine");
  ASSERT_GE(row, 7);
  ASSERT_EQ(vxListTree_GetCurSel(tc.gallery), row);
  g_host.answer = false;
  Click(tc.deleteButton);
  EXPECT_EQ(g_host.question, u"Delete the theme 'Mine'? This cannot be undone.");
  EXPECT_TRUE(vx::IsRegularFile(mine));
  g_host.answer = true;
  Click(tc.deleteButton);
  EXPECT_FALSE(vx::IsRegularFile(mine));
  EXPECT_EQ(Status(), u"'Mine' deleted");
  EXPECT_EQ(FindRow(tc.gallery, u"Mine"), -1);
  // The theme being edited went: the one now in its row (or the last) is loaded.
  EXPECT_EQ(tc.doc.name, GalleryRow(vxListTree_GetCurSel(tc.gallery)));
  EXPECT_EQ(tc.doc.name, u"Zed");
}

TEST_F(ThemeCenterTest, SaveToLibraryRefusesAListedName) {
  Put(destination, "format = 1\nname = \"high contrast\"\n");
  Open();
  Click(tc.saveLibraryButton);
  EXPECT_EQ(g_host.saves, 0);
  EXPECT_EQ(Status(), u"There is already a theme named 'high contrast': give this one another name");
  TypeInto(tc.nameBox, "Mine");
  Click(tc.saveLibraryButton);
  ASSERT_EQ(g_host.saves, 1);
  EXPECT_EQ(g_host.written[0], vx::U16(vx::JoinPath(library, "Mine.vxtheme")));
  EXPECT_EQ(tc.destPath, vx::U16(destination));
  ASSERT_NE(FindRow(tc.gallery, u"Mine"), -1);
  // Saved again under its own name, a user theme overwrites its own file.
  Click(tc.saveLibraryButton);
  EXPECT_EQ(g_host.saves, 2);
  EXPECT_FALSE(LibraryFileTaken(tc, vx::U16(vx::JoinPath(library, "Mine.vxtheme"))));
}

// Renaming in editor mode onto the file of a theme of another name, or onto a
// listed name: refused, nothing written. Names differing only in case are
// different files on a case-sensitive file system.
TEST_F(ThemeCenterTest, EditorModeRenamesMayNotTakeAnotherThemesFile) {
  const std::string mine = vx::JoinPath(library, "Mine.vxtheme");
  Put(mine, "format = 1\nname = \"Mine\"\n");
  Put(vx::JoinPath(library, "Bar.vxtheme"), "format = 1\nname = \"Baz\"\n");
  Open(true, mine);
  TypeInto(tc.nameBox, "Ocean");
  EXPECT_TRUE(CheckNameOnSave(tc));
  EXPECT_EQ(Status(), u"There is already a theme named 'Ocean': give this one another name");
  TypeInto(tc.nameBox, "Bar");
  EXPECT_FALSE(CheckNameOnSave(tc));  // no theme shows the name
  EXPECT_TRUE(LibraryFileTaken(tc, LibraryPathFor(tc)));
  TypeInto(tc.nameBox, "MINE");
  EXPECT_FALSE(CheckNameOnSave(tc));
  EXPECT_FALSE(LibraryFileTaken(tc, LibraryPathFor(tc)));
  TypeInto(tc.nameBox, "Mine");
  EXPECT_FALSE(LibraryFileTaken(tc, LibraryPathFor(tc)));
  // The user's copy of a shipped theme is that theme's file: loading the
  // shipped one and saving it there is no rename.
  Put(vx::JoinPath(library, "Ocean.vxtheme"), "format = 1\nname = \"Ocean\"\n");
  LoadLibraryTheme(tc, 2);
  EXPECT_EQ(tc.entryPath, u"bundled:themes/Ocean.vxtheme");
  EXPECT_FALSE(LibraryFileTaken(tc, LibraryPathFor(tc)));
  Put(vx::JoinPath(library, "Ocean.vxtheme"), "not a theme = = =");
  EXPECT_TRUE(LibraryFileTaken(tc, LibraryPathFor(tc)));
}

// Enter on a closed drop-down opens its list, as in every dialog, rather
// than pressing Save; Escape then closes the list, not the dialog.
TEST_F(ThemeCenterTest, EnterOnAClosedDropDownOpensItsList) {
  Put(destination, "format = 1\nname = \"S\"\n[styles.Style1]\nAccent = \"#FF0000\"\n");
  Open();
  ShowPage(3);
  VX_WIDGET* combo = tc.styleRowCombos[0];
  Focus(combo);
  Key(Host(), SDLK_RETURN);
  Pump();
  EXPECT_TRUE(vxComboBox_IsOpen(combo));
  EXPECT_EQ(g_host.saves, 0);
  ASSERT_NE(tc.form, nullptr);
  Key(Host(), SDLK_ESCAPE);
  Pump();
  EXPECT_FALSE(vxComboBox_IsOpen(combo));
  EXPECT_EQ(g_host.closes, 0);
  ASSERT_NE(tc.form, nullptr);
}

TEST_F(ThemeCenterTest, StylesAddRemoveRenameAndRowSources) {
  Put(destination, "format = 1\nname = \"S\"\n[styles.Style1]\nAccent = \"#FF0000\"\n[styles.style3]\n");
  Open();
  ShowPage(3);
  ASSERT_EQ(vxListTree_GetCount(tc.stylesList), 2);
  EXPECT_EQ(vxListTree_GetCurSel(tc.stylesList), 0);
  EXPECT_EQ(vxTextBox_GetText(tc.styleNameBox), u"Style1");
  EXPECT_TRUE(vxWidget_IsVisible(tc.styleButton));
  EXPECT_EQ(vxButton_GetText(tc.styleButton), u"Style1");
  // Row 3 is Accent: "Color..." shows the fixed colour.
  EXPECT_EQ(vxComboBox_GetCurSel(tc.styleRowCombos[3]), 1);
  EXPECT_EQ(vxComboBox_GetItemText(tc.styleRowCombos[3], 1), u"#FF0000");
  EXPECT_EQ(vxComboBox_GetCount(tc.styleRowCombos[0]), 25);
  Click(tc.styleAdd);
  ASSERT_EQ(tc.doc.styles.size(), 3u);
  EXPECT_EQ(tc.doc.styles[2].name, u"Style4");  // Style3 is taken by style3
  EXPECT_EQ(vxListTree_GetCurSel(tc.stylesList), 2);
  EXPECT_EQ(vxComboBox_GetItemText(tc.styleRowCombos[0], vxComboBox_GetCurSel(tc.styleRowCombos[0])), u"@Accent");
  EXPECT_EQ(vxComboBox_GetItemText(tc.styleRowCombos[1], vxComboBox_GetCurSel(tc.styleRowCombos[1])),
            u"@SelectedText");
  EXPECT_EQ(vxButton_GetText(tc.styleButton), u"Style4");
  // "Color..." on the Border row fixes the colour it showed; "(theme)" takes it away.
  const uint32_t border = StyleRowColor(tc, 2);
  vxComboBox_SetCurSel(tc.styleRowCombos[2], 1);
  ChooseStyleSource(tc, 2);
  EXPECT_EQ(StyleSource(tc, 2), vx::FormatHexColor(border));
  EXPECT_TRUE(vxWidget_IsEnabled(tc.styleRowResets[2]));
  vxComboBox_SetCurSel(tc.styleRowCombos[2], 0);
  ChooseStyleSource(tc, 2);
  EXPECT_EQ(StyleSource(tc, 2), u"");
  EXPECT_FALSE(vxWidget_IsEnabled(tc.styleRowResets[2]));
  // A pair shows both halves; the swatch the half of the variant edited.
  SetStyleSource(tc, 2, u"#000000|#FFFFFF");
  EXPECT_EQ(vxComboBox_GetItemText(tc.styleRowCombos[2], 1), u"#000000 | #FFFFFF");
  EXPECT_EQ(StyleRowColor(tc, 2), 0xFF000000u);
  // Surface from @Error changes the style button's face at once.
  SetStyleSource(tc, 0, u"@Error");
  const VXTHEME_COLORS colors = VariantColors(tc);
  EXPECT_EQ(vxWidget_ControlTheme(tc.styleButton).Surface, colors.Error);
  // Pick... on a row stores the chosen colour.
  g_pickColor = 0xFF336699u;
  g_pickAlpha = 0xFF;
  Click(tc.styleRowPicks[3]);
  EXPECT_EQ(StyleSource(tc, 3), u"#336699");
  Click(tc.styleRowResets[3]);
  EXPECT_EQ(StyleSource(tc, 3), u"");
  // Renaming is accepted here; the host's check refuses the name.
  TypeInto(tc.styleNameBox, "My Style");
  EXPECT_EQ(vxListTree_GetItemText(tc.stylesList, 2), u"My Style");
  const std::vector<std::u16string> problems = ThemeProblems(tc);
  ASSERT_FALSE(problems.empty());
  EXPECT_EQ(problems.back(), u"styles: 'My Style' is not a style name");
  Shot(Host(), "theme_center_styles_dark");
  // Removing every style leaves the page empty and greyed.
  for (int i = 0; i < 3; ++i) {
    ClickRow(tc.stylesList, 0);
    Click(tc.styleRemove);
  }
  EXPECT_TRUE(tc.doc.styles.empty());
  EXPECT_EQ(vxListTree_GetCount(tc.stylesList), 0);
  EXPECT_EQ(vxTextBox_GetText(tc.styleNameBox), u"");
  EXPECT_FALSE(vxWidget_IsEnabled(tc.styleNameBox));
  EXPECT_FALSE(vxWidget_IsEnabled(tc.styleRowCombos[0]));
  EXPECT_FALSE(vxWidget_IsVisible(tc.styleButton));
  EXPECT_FALSE(vxWidget_IsVisible(tc.styleToggle));
}

TEST_F(ThemeCenterTest, ShowAllRolesShowsTwentyThreeRowsAndBackToFour) {
  Open();
  ShowPage(3);
  auto shown = [&] {
    int n = 0;
    for (VX_WIDGET* combo : tc.styleRowCombos) n += vxWidget_IsVisible(combo) ? 1 : 0;
    return n;
  };
  EXPECT_EQ(shown(), 4);
  EXPECT_EQ(vxLabel_GetText(tc.styleRowLabels[0]), u"Face");
  EXPECT_EQ(vxLabel_GetText(tc.styleRowLabels[4]), u"Window");
  Click(tc.allRolesCheck);
  EXPECT_EQ(shown(), 23);
  Click(tc.allRolesCheck);
  EXPECT_EQ(shown(), 4);
  EXPECT_EQ(vxScrollPanel_GetScrollPos(tc.styleScroll), 0);
}

TEST_F(ThemeCenterTest, EveryPageInBothInterfaceThemes) {
  Put(destination, "format = 1\nname = \"Shots\"\naccent = \"#2E8B57\"\n[styles.Alert]\nSurface = \"@Error\"\n");
  for (bool light : {false, true}) {
    if (light) vxApp_SetTheme(vxTheme_Light());
    tc = ThemeCenter{};
    Open();
    for (int32_t page = 0; page < 4; ++page) {
      ShowPage(page);
      static const char* kNames[] = {"theme", "colors", "fonts", "styles"};
      Shot(Host(), std::string("theme_center_") + kNames[page] + (light ? "_light" : "_dark"));
    }
    // Everything inside the window.
    VX_WIDGET* client = vxForm_Widget(tc.form);
    for (VX_WIDGET* w : {tc.cancelButton, tc.saveButton, tc.saveLibraryButton, tc.preview, tc.tabs}) {
      VXRECT r{};
      vxWidget_WindowRect(w, &r);
      EXPECT_GE(r.left, 0);
      EXPECT_LE(r.right, client->width);
      EXPECT_LE(r.bottom, client->height);
    }
    CloseThemeCenterForm(tc);
  }
}

// A user of a longer language than English reads every caption whole and
// the contrast line in their own words, in both modes: the line runs up to
// the first button shown, and no button is cut ("Zurücks...", "Hinzufü...").
TEST_F(ThemeCenterTest, EveryShippedLanguageShowsItsCaptionsAndContrastLineWhole) {
  const std::string theme = "format = 1\nname = \"Mine\"\n[dark]\n" + std::string(kGrounds) +
                            "TextDim = \"#6A6A6A\"\nAccent = \"#595959\"\n";
  Put(destination, theme);
  Put(vx::JoinPath(library, "Mine.vxtheme"), theme);
  const struct {
    const char16_t* code;
    std::u16string status;  // TextDim fails, and Accent after it
  } languages[] = {
      {u"en", u"TextDim on Window: 3.9:1 (needs 4.5) (1 more)"},
      {u"de", u"TextDim auf Window: 3.9:1 (braucht 4.5) (1 weitere)"},
      {u"fr", u"TextDim sur Window : 3.9:1 (il faut 4.5) (1 de plus)"},
      {u"es", u"TextDim sobre Window: 3.9:1 (necesita 4.5) (1 m\u00E1s)"},
      {u"zh", u"TextDim \u5728 Window \u4E0A\uFF1A3.9:1\uFF08\u9700\u8981 4.5\uFF09 (\u53E6\u6709 1 \u9879)"},
  };
  for (const auto& language : languages) {
    const vx::AppliedLanguage applied = vx::ApplyLanguage(language.code, "");
    ASSERT_TRUE(applied.notice.empty()) << vx::U8(applied.notice);
    for (bool editorMode : {false, true}) {
      SCOPED_TRACE(vx::U8(language.code) + (editorMode ? " editor mode" : " project mode"));
      tc = ThemeCenter{};
      Open(editorMode, editorMode ? vx::JoinPath(library, "Mine.vxtheme") : "");
      vxCheckBox_SetChecked(tc.allRolesCheck, true);
      Pump();
      EXPECT_EQ(Status(), language.status);
      int32_t textW = 0, textH = 0;
      vxLabel_MeasureText(tc.statusLabel, &textW, &textH);
      EXPECT_LE(textW, tc.statusLabel->width) << vx::U8(Status());
      VX_WIDGET* firstButton = editorMode ? tc.saveButton : tc.saveLibraryButton;
      EXPECT_LE(tc.statusLabel->x + tc.statusLabel->width, firstButton->x);
      std::vector<VX_WIDGET*> buttons = {tc.accentPick, tc.rolePick,   tc.roleReset,  tc.styleAdd,
                                         tc.styleRemove, tc.saveButton, tc.cancelButton};
      if (!editorMode) buttons.push_back(tc.saveLibraryButton);
      for (int32_t j = 0; j < kThemeStyleRows; ++j) {
        buttons.push_back(tc.styleRowPicks[j]);
        buttons.push_back(tc.styleRowResets[j]);
      }
      for (VX_WIDGET* b : buttons) {
        int32_t ideal = 0;
        vxButton_GetIdealSize(b, &ideal, nullptr);
        EXPECT_GE(b->width, ideal) << vx::U8(vxButton_GetText(b));
      }
      // Each row still reads left to right without overlapping.
      const std::pair<VX_WIDGET*, VX_WIDGET*> neighbours[] = {
          {tc.rolePick, tc.roleReset},           {tc.styleAdd, tc.styleRemove},
          {tc.styleRemove, tc.styleNameLabel},   {tc.styleNameLabel, tc.styleNameBox},
          {tc.styleRowCombos[0], tc.styleRowPicks[0]}, {tc.styleRowPicks[0], tc.styleRowResets[0]},
          {tc.accentPick, tc.cloneButton}};
      for (const auto& [left, right] : neighbours) EXPECT_LE(left->x + left->width, right->x);
      EXPECT_LE(tc.roleReset->x + tc.roleReset->width, tc.roleReset->parent->width);
      EXPECT_LE(tc.styleRowResets[0]->x + tc.styleRowResets[0]->width,
                vxScrollPanel_GetContentWidth(tc.styleScroll));
      if (vx::U8(language.code) == "de" && editorMode) {
        for (int32_t page : {1, 3}) {
          ShowPage(page);
          Shot(Host(), page == 1 ? "theme_center_colors_de" : "theme_center_styles_de");
        }
      }
      CloseThemeCenterForm(tc);
    }
  }
  vx::SetLanguage({});
}

// The page tabs show their captions whole: no tooltip repeats them.
// Tooltips are popups, which the offscreen driver keeps inside the window.
class ThemeCenterTabs : public ThemeCenterTest {
 protected:
  static void SetUpTestSuite() { SDL_SetEnvironmentVariable(SDL_GetEnvironment(), "VX_VIRTUAL", "1", true); }
  void SetUp() override {
    ThemeCenterTest::SetUp();
    if (!vxHost_IsVirtual()) GTEST_SKIP() << "needs a process of its own (in-window popups)";
  }
};

TEST_F(ThemeCenterTabs, ThePageTabsShowNoTooltip) {
  Open();
  VX_WIDGET* bar = vxTabControl_GetTabBar(tc.tabs);
  ASSERT_NE(bar, nullptr);
  VXRECT r{};
  vxWidget_WindowRect(bar, &r);
  uint32_t win = 0;
  float x = 0, y = 0;
  vxHost_ToWindowPoint(bar->host, static_cast<float>(r.left) + 20.0f, (r.top + r.bottom) / 2.0f, &win, &x, &y);
  Push(sdltest::MotionEvent(win, x - 2, y));
  Pump();
  Push(sdltest::MotionEvent(win, x, y));
  const Uint64 end = SDL_GetTicks() + 1200;
  while (SDL_GetTicks() < end) {
    Pump();
    SDL_Delay(5);
  }
  EXPECT_EQ(vxTooltip_Current(), nullptr);
}



}  // namespace theme_center_test
}  // namespace dlgtest
