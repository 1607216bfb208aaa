// The About dialog: its texts and links, rows that move down when the
// tagline wraps, and the modal run ended by OK, Enter or the close box.
#include "dialogs/about_dialog.h"

#include "dialog_fixture.h"
#include "base/text.h"
#include "vxControls/vxControl/vxControl.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxPicture/vxPicture.h"

namespace dlgtest {
namespace about_dialog_test {

class AboutDialogTest : public DialogTest {
 protected:
  void TearDown() override {
    DestroyAboutDialog(about);
    DialogTest::TearDown();
  }
  AboutDialog about;
};

TEST_F(AboutDialogTest, ShowsNameVersionTaglineAndLinks) {
  ShowAboutDialog(about, owner);
  ASSERT_NE(about.Form, nullptr);
  EXPECT_EQ(vxLabel_GetText(about.NameLabel), u"vxEdit");
  EXPECT_EQ(vxLabel_GetText(about.VersionLabel), u"Version 0.2.0");
  EXPECT_EQ(vxLabel_GetText(about.TaglineLabel), u"A keyboard-driven editor for the vexa programming language.");
  EXPECT_FALSE(vxLabel_GetText(about.NoticeLabel).empty());
  for (VX_WIDGET* link : {about.WebsiteLabel, about.SourceLabel}) {
    ASSERT_EQ(vxLabel_GetLinkCount(link), 1);
    // The link covers the display text inside the row's text.
    EXPECT_NE(vxLabel_GetText(link).find(vxLabel_GetLinkText(link, 0)), std::u16string::npos);
    EXPECT_TRUE(vxLabel_GetLinkUrl(link, 0).starts_with(u"https://"));
  }
  EXPECT_TRUE(vxLabel_GetText(about.WebsiteLabel).starts_with(u"Website: "));
  EXPECT_TRUE(vxLabel_GetText(about.SourceLabel).starts_with(u"Source code: "));
  EXPECT_TRUE(vxPicture_HasImage(about.Picture));
  EXPECT_EQ(vxHost_Focus(about.Form->Host), about.OkButton);
  // Rows from x 168 at the top, three gaps after the version and the notice.
  EXPECT_EQ(about.NameLabel->x, 168);
  EXPECT_EQ(about.NameLabel->y, 20);
  EXPECT_EQ(about.VersionLabel->y, 20 + about.NameLabel->height + 6);
  EXPECT_EQ(about.TaglineLabel->y, about.VersionLabel->y + about.VersionLabel->height + 18);
  EXPECT_EQ(about.OkButton->x, 500 - 20 - 88);
  Shot(about.Form->Host, "about");
}

TEST_F(AboutDialogTest, AWrappedTaglinePushesTheRowsBelowDown) {
  ShowAboutDialog(about, owner);
  ASSERT_NE(about.Form, nullptr);
  const int32_t oneLine = about.TaglineLabel->height;
  const int32_t noticeTop = about.NoticeLabel->y;
  // A narrower client: the resize lays the rows out again.
  vxWidget_SetBounds(vxForm_Widget(about.Form), 0, 0, 330, 400);
  EXPECT_EQ(about.TaglineLabel->width, 330 - 168 - 20);
  EXPECT_GT(about.TaglineLabel->height, oneLine);
  EXPECT_EQ(about.NoticeLabel->y - noticeTop, about.TaglineLabel->height - oneLine);
}

TEST_F(AboutDialogTest, OkNeverCoversTheLinkRows) {
  ShowAboutDialog(about, owner);
  ASSERT_NE(about.Form, nullptr);
  for (int32_t width : {500, 400, 330, 260}) {
    SCOPED_TRACE(width);
    vxWidget_SetBounds(vxForm_Widget(about.Form), 0, 0, width, 270);
    Pump();
    const int32_t lastBottom = about.SourceLabel->y + about.SourceLabel->height;
    EXPECT_GE(about.OkButton->y, lastBottom + 6) << "a gap between the Source code row and OK";
  }
  Shot(about.Form->Host, "about-narrow");
}

// The notice names a command: wrapping never parts "vxedit" from its
// "--licences", and the copyright line stands apart from the sentence
// about the command, at any width the dialog takes.
TEST_F(AboutDialogTest, TheNoticeKeepsItsCommandOnOneLine) {
  ShowAboutDialog(about, owner);
  ASSERT_NE(about.Form, nullptr);
  for (int32_t width : {500, 430, 400, 330}) {
    SCOPED_TRACE(width);
    vxWidget_SetBounds(vxForm_Widget(about.Form), 0, 0, width, 300);
    Pump();
    VX_WIDGET* notice = about.NoticeLabel;
    const std::string text = vx::Utf8FromUtf16(vxLabel_GetText(notice));
    std::vector<int32_t> starts, ends;
    const int32_t n = vxFont_WrapLines(vxControl_Font(notice, vxLabel_GetFont(notice)), text, notice->width, starts, ends);
    ASSERT_GE(n, 2);
    std::vector<std::string> lines;
    for (int32_t i = 0; i < n; ++i) lines.push_back(text.substr(starts[i], ends[i] - starts[i]));
    int32_t copyright = -1;
    for (int32_t i = 0; i < n; ++i)
      if (lines[i].ends_with("authors.")) copyright = i;
    ASSERT_GE(copyright, 0);
    ASSERT_LT(copyright + 1, n);
    EXPECT_TRUE(lines[copyright + 1].starts_with("vxedit")) << lines[copyright + 1];
    int32_t command = -1;
    for (int32_t i = 0; i < n; ++i)
      if (lines[i].find("--licences") != std::string::npos) command = i;
    ASSERT_GE(command, 0);
    EXPECT_NE(lines[command].find("vxedit"), std::string::npos) << lines[command];
  }
  Shot(about.Form->Host, "about-notice");
}

TEST_F(AboutDialogTest, OkEnterAndTheCloseBoxEndTheModalRun) {
  for (int way : {0, 1, 2}) {
    SCOPED_TRACE(way);
    ShowAboutDialog(about, owner);
    ASSERT_NE(about.Form, nullptr);
    if (way == 0) QueueClick(about.OkButton);
    else if (way == 1) QueueKey(about.Form->Host, SDLK_RETURN);
    else QueueClose(about.Form->Host);
    RunAboutDialog(about);
    EXPECT_FALSE(about.Running);
    DestroyAboutDialog(about);
    EXPECT_EQ(about.Form, nullptr);
  }
  RunAboutDialog(about);  // without a form: nothing to run
}

}  // namespace about_dialog_test
}  // namespace dlgtest
