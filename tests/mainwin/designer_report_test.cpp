// A report opens on its canvas in the document pane: the canvas's edits
// become the buffer's text as one undo step each, undo and redo reload the
// canvas from that text, and the Edit and Design menus' arranging commands
// act on it.
#include "mw_fixture.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/text.h"
#include "core/commands/commands.h"
#include "design/reportdesigner/reportsurface.h"
#include "documents/documents.h"
#include "mainwin/buffer_save.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "vxControls/vxHost/vxScreenshot.h"
#include "vxControls/vxReportDef/vxReportDef.h"

namespace mwtest {
namespace designer_report_test {

constexpr const char* kReport =
    "format = 1\n"
    "[report]\ntitle = \"Sales\"\n"
    "[[source]]\nname = \"Orders\"\n"
    "[[source.field]]\nname = \"Customer\"\n"
    "[[band]]\nid = \"detail\"\nkind = \"detail\"\nsource = \"Orders\"\nheight = 16\n"
    "[[item]]\nid = \"a\"\nband = \"detail\"\nkind = \"field\"\nexpr = \"[Customer]\"\nrect = [10, 1, 150, 14]\n"
    "[[item]]\nid = \"b\"\nband = \"detail\"\nkind = \"text\"\ntext = \"x\"\nrect = [200, 1, 100, 14]\n";

class DesignerReport : public MainWindowTest {
 protected:
  ReportSurface* OpenReport(const char* text = kReport) {
    path = WriteFile("R/Sales.vxreport", text);
    Create();
    EXPECT_TRUE(vx::OpenDocument(window, vx::U16(path)));
    Pump();
    buffer = vx::FindOpenBuffer(window, vx::U16(path));
    return buffer ? buffer->ReportDesigner : nullptr;
  }
  float ItemX(ReportSurface* s, const char16_t* id) {
    const int32_t at = vxReportDef_FindItem(s->def, id);
    return at < 0 ? -1 : s->def->items[static_cast<size_t>(at)].rect[0];
  }
  std::string path;
  vx::EditBuffer* buffer = nullptr;
};

TEST_F(DesignerReport, AReportOpensOnItsCanvasAndItsEditsAreUndoneThroughTheText) {
  ReportSurface* s = OpenReport();
  ASSERT_NE(s, nullptr) << vx::U8(window.StatusMessage);
  EXPECT_EQ(window.StatusMessage, u"");
  EXPECT_EQ(vx::BufferViewWidget(*buffer), s->outer);
  ASSERT_TRUE(s->outer->visible);
  vxScreenshot_SaveHost(Host(), "/tmp/lead/report_in_pane.png");

  const std::u16string before = vx::GetBufferText(*buffer);
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdSelectAll));
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdFormAlignLefts));
  EXPECT_EQ(ItemX(s, u"b"), 10.0f);
  EXPECT_NE(vx::GetBufferText(*buffer), before);
  EXPECT_TRUE(vx::IsBufferModified(*buffer));

  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdUndo));
  EXPECT_EQ(vx::GetBufferText(*buffer), before) << "one undo step takes the whole edit back";
  EXPECT_EQ(ItemX(s, u"b"), 200.0f) << "and the canvas shows the text again";
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdRedo));
  EXPECT_EQ(ItemX(s, u"b"), 10.0f);
}

// A file mended by hand that the designer can't show opens as text, and the
// status line says what in it to mend: the reader's first message, naming
// the table and the key.
TEST_F(DesignerReport, AReportThatDoesNotReadOpensAsTextAndSaysWhy) {
  struct Case {
    const char* text;
    const char* why;
  } cases[] = {
      {"format = 1\n[[band]\n", " (line 2, column 8: "},
      {"format = 1\n[[band]]\nid = \"d\"\nkind = \"detail\"\nheight = \"20\"\n",
       " (band 'd': height must be a number)"},
      {"format = 1\n[[band]]\nid = \"d\"\nkind = \"detail\"\nHeight = 20\n", " (band 'd': unknown key 'Height')"},
      {"format = 1\n[[band]]\nid = \"d\"\nkind = \"detail\"\n[[item]]\nid = \"a\"\nkind = \"text\"\n",
       " (item 'a': no band '')"},
  };
  Create();
  int n = 0;
  for (const Case& c : cases) {
    path = WriteFile("R" + std::to_string(++n) + "/Sales.vxreport", c.text);
    EXPECT_TRUE(vx::OpenDocument(window, vx::U16(path)));
    buffer = vx::FindOpenBuffer(window, vx::U16(path));
    ASSERT_NE(buffer, nullptr) << c.text;
    EXPECT_EQ(buffer->ReportDesigner, nullptr) << c.text;
    const std::string status = vx::U8(window.StatusMessage);
    EXPECT_EQ(status.rfind(std::string("Sales.vxreport: can't be shown as a report; opened as text") + c.why, 0), 0u)
        << c.text << "\n" << status;
    EXPECT_EQ(status.find('\n'), std::string::npos) << "one line: " << status;
  }
}

// Another program rewrites the open report with text the designer can't
// show: the buffer takes the text as it must, and the status line says why
// the canvas gave way to it, as opening such a file does.
TEST_F(DesignerReport, AReportRewrittenOnDiskBeyondTheDesignerSaysWhyItIsText) {
  ASSERT_NE(OpenReport(), nullptr);
  const std::string bad = std::string(kReport) + "[[band]]\nid = \"more\"\nkind = \"detail\"\nheight = \"20\"\n";
  const auto before = std::filesystem::last_write_time(path);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bad;
  std::filesystem::last_write_time(path, before + std::chrono::seconds(3));
  vx::CheckFilesOnDisk(window);
  Pump();
  EXPECT_EQ(buffer->ReportDesigner, nullptr);
  EXPECT_EQ(vx::U8(vx::GetBufferText(*buffer)), bad);
  EXPECT_EQ(vx::U8(window.StatusMessage),
            "Sales.vxreport: can't be shown as a report; opened as text (band 'more': height must be a number)");
}

}  // namespace designer_report_test
}  // namespace mwtest
