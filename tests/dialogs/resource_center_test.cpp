// The Resource Center: managing and picking modes, the name rules as typed,
// renames recorded once, removing with the users asked about and the
// session's own copies deleted, adding with failures shown, sizes, Select
// and Close, and a resource file that did not read kept from being saved.
#include "dialogs/resource_center.h"

#include <filesystem>
#include <random>

#include "base/text.h"
#include "core/datafiles/datafiles.h"
#include "core/i18n/i18n.h"
#include "dialog_fixture.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxPicture/vxPicture.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace dlgtest {
namespace resource_center_test {

std::u16string g_question, g_users, g_picked;
bool g_answer = true;
bool Confirm(void*, const std::u16string& q) {
  g_question = q;
  return g_answer;
}
std::u16string UsedBy(void*, const std::u16string&) { return g_users; }
std::u16string PickFiles(void*) { return g_picked; }

class ResourceCenterTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    root = ::testing::TempDir() + "rescenter_" + std::to_string(std::random_device{}());
    folder = vx::JoinPath(root, "appResources");
    ASSERT_TRUE(static_cast<bool>(vx::CreateDirAll(vx::JoinPath(folder, "files"))));
    Put("files/red.bmp", std::string(1536, 'r'));
    Put("files/sans.ttf", std::string(1023, 'f'));
    Put("files/blue.png", std::string(1024, 'b'));
    Put("appResources.vxres",
        "format = 1\napp_icon = \"red\"\n"
        "\n[[resource]]\nname = \"red\"\nkind = \"image\"\nfile = \"red.bmp\"\n"
        "\n[[resource]]\nname = \"sans\"\nkind = \"font\"\nfile = \"sans.ttf\"\n"
        "\n[[resource]]\nname = \"blue\"\nkind = \"image\"\nfile = \"blue.png\"\nembed = false\n");
    g_question.clear();
    g_users.clear();
    g_picked.clear();
    g_answer = true;
  }
  void TearDown() override {
    DestroyResourceCenter(rc);
    DialogTest::TearDown();
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  void Put(const std::string& relative, const std::string& bytes) {
    ASSERT_TRUE(static_cast<bool>(vx::WriteAtomic(vx::JoinPath(folder, relative), bytes)));
  }
  ResourceCenter& Open(const std::u16string& kind = u"", const std::u16string& current = u"") {
    rc.userData = this;
    rc.confirm = Confirm;
    rc.usedBy = UsedBy;
    rc.pickFiles = PickFiles;
    BuildResourceCenter(rc, owner, folder, kind, current);
    EXPECT_NE(rc.form, nullptr);
    Pump();
    return rc;
  }
  std::u16string Row(int64_t row) { return vxListTree_GetCellText(rc.list, row, 0); }
  void TypeName(const char* text) {
    vxTextBox_SetText(rc.nameBox, u"");
    Focus(rc.nameBox);
    Type(rc.nameBox->host, text);
  }

  std::string root, folder;
  ResourceCenter rc;
};

TEST_F(ResourceCenterTest, ManagingListsEverythingAndSelectsTheFirst) {
  Open();
  EXPECT_EQ(vxListTree_GetCount(rc.list), 3);
  EXPECT_EQ(Row(0), u"red");
  EXPECT_EQ(vxListTree_GetCellText(rc.list, 0, 1), u"Image");
  EXPECT_EQ(vxListTree_GetCellText(rc.list, 1, 1), u"Font");
  EXPECT_EQ(vxListTree_GetCellText(rc.list, 2, 2), u"No");
  EXPECT_EQ(rc.current, 0);
  EXPECT_FALSE(vxWidget_IsVisible(rc.selectButton));
  EXPECT_TRUE(vxWidget_IsVisible(rc.iconCheck));
  EXPECT_TRUE(vxCheckBox_GetChecked(rc.iconCheck));
  EXPECT_EQ(vxLabel_GetText(rc.message), u"res:red");
  EXPECT_EQ(vxLabel_GetText(rc.info), u"2 K");  // 1536 bytes
  Focus(rc.list);
  Key(rc.form->Host, SDLK_DOWN);
  EXPECT_EQ(rc.current, 1);
  EXPECT_EQ(vxLabel_GetText(rc.info), u"1023 bytes");
  EXPECT_FALSE(vxWidget_IsVisible(rc.iconCheck));  // a font
  EXPECT_EQ(ResourceSizeText(1024), u"1 K");
  EXPECT_FALSE(ResourceCenterChanged(rc));
}

// The rows are drawn: the selected first row stands out from the empty
// part of the list below the last row.
TEST_F(ResourceCenterTest, TheListDrawsItsRows) {
  Open();
  vxHost_Render(rc.form->Host, false);
  VXRECT r{};
  vxWidget_WindowRect(rc.list, &r);
  const int32_t x = r.left + 6;
  const uint32_t empty = sdltest::PixelAt(rc.form->Host, x, r.bottom - 8);
  int32_t drawn = 0;
  for (int32_t y = r.top + 30; y < r.top + 50; ++y) drawn += sdltest::PixelAt(rc.form->Host, x, y) != empty;
  EXPECT_GT(drawn, 10);
  Shot(rc.form->Host, "resource_center");
}

TEST_F(ResourceCenterTest, PickingAnImageOffersNoneAndImagesOnly) {
  Open(u"image", u"res:blue");
  EXPECT_EQ(vxListTree_GetCount(rc.list), 3);
  EXPECT_EQ(Row(0), u"(none)");
  EXPECT_EQ(Row(2), u"blue");
  EXPECT_EQ(vxListTree_GetCurSel(rc.list), 2);
  EXPECT_TRUE(vxWidget_IsVisible(rc.selectButton));
  EXPECT_FALSE(vxWidget_IsVisible(rc.iconCheck));
  QueueClick(rc.selectButton);
  EXPECT_TRUE(RunResourceCenter(rc));
  EXPECT_EQ(rc.result, u"res:blue");
}

TEST_F(ResourceCenterTest, SelectOnNoneGivesNoReference) {
  Open(u"font", u"res:sans");
  Focus(rc.list);
  Key(rc.form->Host, SDLK_UP);
  EXPECT_EQ(rc.current, -1);
  EXPECT_FALSE(vxWidget_IsEnabled(rc.removeButton));
  QueueClick(rc.selectButton);
  EXPECT_TRUE(RunResourceCenter(rc));
  EXPECT_EQ(rc.result, u"");
}

TEST_F(ResourceCenterTest, NamesAsTypedAndRenamesRecordedOnce) {
  Open();
  TypeName("a b");
  EXPECT_EQ(vxLabel_GetText(rc.message), u"Letters, digits and underscores only");
  TypeName("1a");
  EXPECT_EQ(vxLabel_GetText(rc.message), u"Start with a letter");
  TypeName("ok_1");
  EXPECT_EQ(vxLabel_GetText(rc.message), u"res:ok_1");
  TypeName("SANS");
  EXPECT_EQ(vxLabel_GetText(rc.message), u"SANS is taken");
  Key(rc.form->Host, SDLK_RETURN);
  EXPECT_EQ(rc.doc.entries[0].name, u"red");
  TypeName("brand");
  Key(rc.form->Host, SDLK_RETURN);
  TypeName("logo");
  Key(rc.form->Host, SDLK_RETURN);
  EXPECT_EQ(rc.doc.entries[0].name, u"logo");
  EXPECT_EQ(rc.doc.appIcon, u"logo");
  ASSERT_EQ(rc.edits.renames.size(), 1u);
  EXPECT_EQ(rc.edits.renames[0].first, u"red");
  EXPECT_EQ(rc.edits.renames[0].second, u"logo");
  EXPECT_TRUE(ResourceCenterChanged(rc));
}

// Enter on the list reaches the dialog's default button: Select when it
// picks, Close when it manages; both commit a name typed and not yet
// entered. Escape, queued after it, would end the run without either.
TEST_F(ResourceCenterTest, EnterOnTheListSelectsWhenPickingAndClosesWhenManaging) {
  struct Case {
    const char16_t* kind;
    bool chosen;
    const char16_t* result;
  } cases[] = {
      {u"", false, u""},
      {u"image", true, u"res:brand"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind '" << vx::U8(c.kind) << "'");
    Open(c.kind, u"res:red");
    TypeName("brand");
    Focus(vxListTree_GetRowsWidget(rc.list));
    QueueKey(rc.form->Host, SDLK_RETURN);
    QueueKey(rc.form->Host, SDLK_ESCAPE);
    EXPECT_EQ(RunResourceCenter(rc), c.chosen);
    EXPECT_EQ(rc.result, c.result);
    EXPECT_EQ(rc.doc.entries[0].name, u"brand");
    SDL_FlushEvents(SDL_EVENT_KEY_DOWN, SDL_EVENT_KEY_UP);
    DestroyResourceCenter(rc);
    rc = ResourceCenter{};
  }
}

// Enter in the name box commits the name and nothing more, even where
// Enter elsewhere would pick.
TEST_F(ResourceCenterTest, EnterInTheNameBoxOnlyRenames) {
  Open(u"image", u"res:red");
  TypeName("brand");
  Key(rc.form->Host, SDLK_RETURN);
  EXPECT_EQ(rc.doc.entries[0].name, u"brand");
  EXPECT_FALSE(rc.chosen);
  EXPECT_EQ(rc.result, u"");
  EXPECT_TRUE(vxWidget_IsVisible(vxForm_Widget(rc.form)));
}

// Tabbed into from the list, the name box holds the selected entry's name
// selected, so the name typed there replaces it and Enter renames the
// entry to it; a click into the box still places the caret.
TEST_F(ResourceCenterTest, ANameTypedIntoTheBoxReachedWithTabReplacesTheOneShown) {
  Open(u"image", u"res:red");
  ASSERT_EQ(vxTextBox_GetText(rc.nameBox), u"red");
  ExpectClickPlacesTheCaret(rc.nameBox);
  TabInto(rc.nameBox);
  Type(rc.form->Host, "Brand_Logo");
  EXPECT_EQ(vxLabel_GetText(rc.message), u"res:Brand_Logo");
  Key(rc.form->Host, SDLK_RETURN);
  EXPECT_EQ(rc.doc.entries[0].name, u"Brand_Logo");
  EXPECT_EQ(rc.doc.appIcon, u"Brand_Logo");
}

TEST_F(ResourceCenterTest, ClosingWithATakenNameStaysOpen) {
  Open();
  TypeName("Blue");
  EXPECT_FALSE(CloseResourceCenter(rc, false));
  EXPECT_EQ(vxLabel_GetText(rc.message), u"Blue is taken");
  Click(rc.closeButton);  // the box still holds the taken name
  EXPECT_EQ(vxLabel_GetText(rc.message), u"Blue is taken");
  EXPECT_TRUE(vxWidget_IsVisible(vxForm_Widget(rc.form)));
  TypeName("red");
  QueueClick(rc.closeButton);
  EXPECT_FALSE(RunResourceCenter(rc));
  EXPECT_FALSE(rc.chosen);
}

TEST_F(ResourceCenterTest, RemovingAskedAboutUsersAndTheIcon) {
  Open();
  g_users = u"frmMain.vxform: Button1.ImageLeft";
  g_answer = false;
  Click(rc.removeButton);
  EXPECT_EQ(g_question, u"res:red is used by frmMain.vxform: Button1.ImageLeft. Remove it anyway?");
  EXPECT_EQ(rc.doc.entries.size(), 3u);
  g_answer = true;
  Click(rc.removeButton);
  EXPECT_EQ(rc.doc.entries.size(), 2u);
  EXPECT_EQ(rc.doc.appIcon, u"");
  EXPECT_EQ(rc.edits.removedFiles, std::vector<std::u16string>{u"red.bmp"});
  EXPECT_TRUE(vx::IsRegularFile(vx::JoinPath(folder, "files/red.bmp")));  // the main window deletes it after saving
  EXPECT_EQ(Row(rc.current), u"sans");
}

// Removing the last resource while the dialog runs disables the Remove
// button that was clicked, and with it goes the focus; Escape and Enter
// (its default button, Close) still end the dialog.
TEST_F(ResourceCenterTest, EscapeAndEnterCloseAfterTheLastRemove) {
  for (const SDL_Keycode key : {SDLK_ESCAPE, SDLK_RETURN}) {
    SCOPED_TRACE(key == SDLK_ESCAPE ? "Escape" : "Enter");
    Put("appResources.vxres", "format = 1\n\n[[resource]]\nname = \"red\"\nkind = \"image\"\nfile = \"red.bmp\"\n");
    rc = ResourceCenter{};
    Open();
    static bool lost;
    lost = false;
    const int32_t guard = vxApp_SetTimer(
        3000,
        [](int32_t, void* h) {
          lost = true;
          QueueClose(static_cast<VX_HOST*>(h));
        },
        rc.form->Host);
    QueueClick(rc.removeButton);
    QueueKey(rc.form->Host, key);
    EXPECT_FALSE(RunResourceCenter(rc));
    vxApp_KillTimer(guard);
    EXPECT_TRUE(rc.doc.entries.empty());
    EXPECT_FALSE(lost) << "the key was lost; the close box ended the dialog";
    DestroyResourceCenter(rc);
  }
}

TEST_F(ResourceCenterTest, AddingCopiesShowsTheLastFailureAndRemovingACopyDeletesIt) {
  ASSERT_TRUE(static_cast<bool>(vx::WriteAtomic(vx::JoinPath(root, "new logo.png"), "png")));
  ASSERT_TRUE(static_cast<bool>(vx::WriteAtomic(vx::JoinPath(root, "notes.txt"), "t")));
  Open();
  g_picked = vx::U16(vx::JoinPath(root, "new logo.png") + "\n" + vx::JoinPath(root, "notes.txt") + "\n");
  Click(rc.addButton);
  ASSERT_EQ(rc.doc.entries.size(), 4u);
  EXPECT_EQ(rc.doc.entries[3].name, u"new_logo");
  EXPECT_EQ(rc.current, 3);
  EXPECT_EQ(vxLabel_GetText(rc.message), u"notes.txt: not an image or a font");
  EXPECT_TRUE(vx::IsRegularFile(vx::JoinPath(folder, "files/new logo.png")));
  Click(rc.removeButton);
  EXPECT_FALSE(vx::PathExists(vx::JoinPath(folder, "files/new logo.png")));
  EXPECT_TRUE(rc.edits.removedFiles.empty());
}

TEST_F(ResourceCenterTest, AFileThatDidNotReadOpensEmptyAndIsNotToBeSaved) {
  Put("appResources.vxres", "format = 1\n[[resource]\n");
  Open();
  EXPECT_FALSE(rc.readable);
  EXPECT_EQ(vxListTree_GetCount(rc.list), 0);
  EXPECT_NE(vxLabel_GetText(rc.message).find(u"nothing is saved over it"), std::u16string::npos);
}

// A hand-edited list whose file leads out of files/ ("../x") previews
// nothing: the file outside is not read, its size is not shown, and a
// font there is not opened.
TEST_F(ResourceCenterTest, AFileOutsideFilesIsNotPreviewed) {
  Put("outside.png", std::string(700, 'p'));
  Put("outside.ttf", std::string(900, 'f'));
  Put("appResources.vxres",
      "format = 1\n"
      "\n[[resource]]\nname = \"pic\"\nkind = \"image\"\nfile = \"../outside.png\"\n"
      "\n[[resource]]\nname = \"face\"\nkind = \"font\"\nfile = \"../outside.ttf\"\n");
  Open();
  ASSERT_EQ(rc.current, 0);
  EXPECT_EQ(vxLabel_GetText(rc.info), u"");
  EXPECT_EQ(vxPicture_GetFile(rc.picture), u"");
  EXPECT_EQ(vxLabel_GetText(rc.message), u"res:pic");
  Focus(rc.list);
  Key(rc.form->Host, SDLK_DOWN);
  ASSERT_EQ(rc.current, 1);
  EXPECT_EQ(vxLabel_GetText(rc.info), u"");
  EXPECT_EQ(rc.sampleFont, nullptr);
  EXPECT_TRUE(vxWidget_IsVisible(rc.sample));
}

// The sample shows each font in itself: a font file that does not open
// shows the sample in the form's own font, not in the font shown before.
TEST_F(ResourceCenterTest, AFontThatDoesNotOpenIsNotShownInTheFontBefore) {
  auto font = vx::ReadFileBytes(std::string(VX_SOURCE_DIR) + "/fuzz/corpus/fonts/triangles.ttf");
  ASSERT_TRUE(static_cast<bool>(font));
  Put("files/good.ttf", font.Value());
  Put("files/broken.ttf", "not a font at all");
  Put("appResources.vxres",
      "format = 1\n"
      "\n[[resource]]\nname = \"red\"\nkind = \"image\"\nfile = \"red.bmp\"\n"
      "\n[[resource]]\nname = \"good\"\nkind = \"font\"\nfile = \"good.ttf\"\n"
      "\n[[resource]]\nname = \"broken\"\nkind = \"font\"\nfile = \"broken.ttf\"\n");
  Open();
  ASSERT_EQ(rc.current, 0);
  TTF_Font* own = vxLabel_GetFont(rc.sample);
  Focus(rc.list);
  Key(rc.form->Host, SDLK_DOWN);
  ASSERT_EQ(rc.current, 1);
  ASSERT_NE(rc.sampleFont, nullptr);
  EXPECT_EQ(vxLabel_GetFont(rc.sample), rc.sampleFont);
  Key(rc.form->Host, SDLK_DOWN);
  ASSERT_EQ(rc.current, 2);
  EXPECT_TRUE(vxWidget_IsVisible(rc.sample));
  EXPECT_EQ(vxLabel_GetFont(rc.sample), own);
  Key(rc.form->Host, SDLK_UP);
  ASSERT_EQ(rc.current, 1);
  EXPECT_EQ(vxLabel_GetFont(rc.sample), rc.sampleFont);
}

// The two switches below the list show their captions whole in every
// shipped language: French users read "Icône de l'application (Wind...".
TEST_F(ResourceCenterTest, TheSwitchesReadWholeInEveryShippedLanguage) {
  vx::RegisterBuiltInDataFiles();
  for (const char16_t* code : {u"en", u"de", u"fr", u"es", u"zh"}) {
    SCOPED_TRACE(vx::U8(code));
    const vx::AppliedLanguage applied = vx::ApplyLanguage(code, "");
    ASSERT_TRUE(applied.notice.empty()) << vx::U8(applied.notice);
    rc = ResourceCenter{};
    Open();
    VX_WIDGET* client = vxForm_Widget(rc.form);
    for (VX_WIDGET* check : {rc.embedCheck, rc.iconCheck}) {
      int32_t ideal = 0;
      vxCheckBox_GetIdealSize(check, &ideal, nullptr);
      EXPECT_GE(check->width, ideal) << vx::U8(vxCheckBox_GetText(check));
      EXPECT_LE(check->x + check->width, client->width);
      EXPECT_GE(check->x, rc.nameBox->x + rc.nameBox->width);
    }
    // Nothing else shares their rows: the preview ends above them.
    EXPECT_LE(rc.preview->y + rc.preview->height, rc.embedCheck->y);
    // The list's headings read whole too ("Eingebaut" needs more than 70).
    VX_WIDGET* header = vxListTree_GetHeader(rc.list);
    TTF_Font* font = vxListTree_GetHeaderFont(rc.list);
    if (!font) font = vxForm_Font(rc.form, VXFONT_UI);
    int64_t total = 0;
    for (int64_t c = 0; c < vxListTree_GetColumnCount(rc.list); ++c) {
      const std::u16string text = vxListTree_GetColumnText(rc.list, c);
      EXPECT_LE(vxFont_UTextWidth(font, text) + 2 * vxColumnHeader_GetPadding(header),
                vxColumnHeader_GetColumnWidth(header, c))
          << vx::U8(text);
      total += vxColumnHeader_GetColumnWidth(header, c);
    }
    EXPECT_EQ(total, vxForm_Scale(rc.form, 150 + 60 + 70 + 160)) << "the columns keep their total";
    if (vx::U8(code) == "fr") {
      vxHost_Render(rc.form->Host, false);
      Shot(rc.form->Host, "resource_center_fr");
    }
    DestroyResourceCenter(rc);
  }
  vx::SetLanguage({});
}

}  // namespace resource_center_test
}  // namespace dlgtest
