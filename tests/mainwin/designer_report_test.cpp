// A report opens on its canvas in the document pane: the canvas's edits
// become the buffer's text as one undo step each, undo and redo reload the
// canvas from that text, and the Edit and Design menus' arranging commands
// act on it.
#include "mw_fixture.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <vector>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "base/text.h"
#include "core/commands/commands.h"
#include "design/reportdesigner/reportsurface.h"
#include "documents/documents.h"
#include "mainwin/buffer_save.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "tests/support/sdl_events.h"
#include "vxControls/vxHost/vxScreenshot.h"
#include "vxControls/vxReportDef/vxReportDef.h"
#include "vxControls/vxReportViewer/vxReportViewer.h"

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

// Escape pressed while the mouse still drags takes the drag back: the item,
// its size, the band's bottom edge or the left margin guide returns to where
// the press found it, the release after it changes nothing and the report is
// not modified. The same drag without Escape is kept as one undo step.
TEST_F(DesignerReport, EscapeDuringADragPutsBackWhatTheMouseMoved) {
  ReportSurface* s = OpenReport();
  ASSERT_NE(s, nullptr) << vx::U8(window.StatusMessage);
  const std::u16string original = vx::GetBufferText(*buffer);
  const int32_t detail = vxReportDef_FindBand(s->def, u"detail");
  const VXRECT item = ReportSurface_ItemRect(s, vxReportDef_FindItem(s->def, u"a"));
  const VXRECT band = ReportSurface_BandRect(s, detail);
  const int32_t marginX =
      ReportSurface_PageLeft(s) + int32_t(std::lround(s->def->margins[0] * ReportSurface_PointScale(s)));
  const VXRECT handle = ReportSurface_HandleRect(s, vxReportDef_FindItem(s->def, u"a"), 7);
  auto itemX = [&] { return ItemX(s, u"a"); };
  auto width = [&] { return s->def->items[size_t(vxReportDef_FindItem(s->def, u"a"))].rect[2]; };
  auto height = [&] { return s->def->bands[size_t(detail)].height; };
  auto margin = [&] { return s->def->margins[0]; };
  struct Case {
    const char* what;
    int32_t x, y, dx, dy;  // canvas pixels of the press, the way the mouse goes
    std::function<float()> value;
    float before;
  } cases[] = {
      {"an item", item.left + 20, (item.top + item.bottom) / 2, 60, 0, itemX, 10},
      // The press on the item selected it, so its handles are there now.
      {"the left handle of the selected item", (handle.left + handle.right) / 2, (handle.top + handle.bottom) / 2, -40,
       0, width, 150},
      {"a band's bottom edge", item.left + 20, band.bottom, 0, 40, height, 16},
      {"the left margin", marginX, (band.top + band.bottom) / 2, 40, 0, margin, s->def->margins[0]},
  };
  VXRECT canvas{};
  vxWidget_WindowRect(s->canvas, &canvas);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const float x = float(canvas.left + c.x), y = float(canvas.top + c.y);
    MouseMove(x, y);
    Push(sdltest::ButtonEvent(WindowId(), true, SDL_BUTTON_LEFT, x, y));
    Pump();
    for (int step = 1; step <= 4; ++step) MouseMove(x + float(c.dx * step / 4), y + float(c.dy * step / 4));
    ASSERT_NE(c.value(), c.before);  // the drag shows while the button is held
    Press(SDLK_ESCAPE);
    EXPECT_FLOAT_EQ(c.value(), c.before);
    Push(sdltest::ButtonEvent(WindowId(), false, SDL_BUTTON_LEFT, x + float(c.dx), y + float(c.dy)));
    Pump();
    EXPECT_FLOAT_EQ(c.value(), c.before);
    EXPECT_EQ(vx::GetBufferText(*buffer), original);
    EXPECT_FALSE(vx::IsBufferModified(*buffer));
  }
  // The item's press selected it; Escape took back the drags, not that.
  EXPECT_EQ(s->selected_items, std::vector<std::u16string>{u"a"});

  // Without Escape the drag is kept, and Ctrl+Z takes it back at once.
  const Case& move = cases[0];
  const float x = float(canvas.left + move.x), y = float(canvas.top + move.y);
  MouseMove(x, y);
  Push(sdltest::ButtonEvent(WindowId(), true, SDL_BUTTON_LEFT, x, y));
  Pump();
  for (int step = 1; step <= 4; ++step) MouseMove(x + float(move.dx * step / 4), y);
  Push(sdltest::ButtonEvent(WindowId(), false, SDL_BUTTON_LEFT, x + float(move.dx), y));
  Pump();
  EXPECT_GT(itemX(), 10);
  EXPECT_NE(vx::GetBufferText(*buffer), original);
  Ctrl(SDLK_Z);
  EXPECT_FLOAT_EQ(itemX(), 10);
  EXPECT_EQ(vx::GetBufferText(*buffer), original);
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

constexpr const char* kGrouped =
    "format = 1\n"
    "[report]\ntitle = \"Regions\"\n"
    "[[source]]\nname = \"Sales\"\n"
    "[[source.field]]\nname = \"Region\"\n"
    "[[source.field]]\nname = \"Amount\"\nkind = \"float\"\n"
    "[[band]]\nid = \"region\"\nkind = \"group_header\"\ngroup = \"[Region]\"\n"
    "[[band]]\nid = \"detail\"\nkind = \"detail\"\nsource = \"Sales\"\nheight = 16\n"
    "[[band]]\nid = \"regionEnd\"\nkind = \"group_footer\"\n"
    "[[band]]\nid = \"footer\"\nkind = \"report_footer\"\n"
    "[[item]]\nid = \"name\"\nband = \"region\"\nkind = \"field\"\nexpr = \"UCASE([Region])\"\nrect = [0, 0, 200, 14]\n"
    "[[item]]\nid = \"amount\"\nband = \"detail\"\nkind = \"field\"\nexpr = \"[Amount]\"\nformat = \"0.00\"\n"
    "rect = [130, 0, 100, 14]\n"
    "[[item]]\nid = \"sub\"\nband = \"regionEnd\"\nkind = \"field\"\nexpr = \"SUM([Amount])\"\nformat = \"0.00\"\n"
    "rect = [130, 0, 100, 14]\n"
    "[[item]]\nid = \"grand\"\nband = \"footer\"\nkind = \"field\"\nexpr = \"SUM([Amount])\"\nformat = \"0.00\"\n"
    "rect = [130, 0, 100, 14]\n";

std::string PdfText(const std::string& pdf) {
  const std::string txt = pdf + ".txt";
  const std::string command = "pdftotext -layout '" + pdf + "' '" + txt + "' 2>/dev/null";
  if (std::system(command.c_str()) != 0) return "";
  std::ifstream in(txt, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(DesignerReport, AGroupedReportPreviewedIsPrintedToPdfWithItsTotalsAndAgainAfterAnEdit) {
  WriteFile("R/Sales.sample.toml",
            "[[Sales]]\nRegion = \"North\"\nAmount = 10.5\n"
            "[[Sales]]\nRegion = \"North\"\nAmount = 2\n"
            "[[Sales]]\nRegion = \"South\"\nAmount = 0.25\n");
  ReportSurface* s = OpenReport(kGrouped);
  ASSERT_NE(s, nullptr) << vx::U8(window.StatusMessage);
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdFormToggleView));
  ASSERT_TRUE(s->preview && s->viewer) << vx::U8(window.StatusMessage);
  int printed = 0;
  auto print = [&] {
    const std::string pdf = Root() + "/out" + std::to_string(++printed) + ".pdf";
    EXPECT_TRUE(vxReportViewer_ExportPdf(s->viewer, vx::U16(pdf)));
    std::string text = PdfText(pdf), out;
    // One line per text, without the layout's spaces and empty lines.
    size_t start = 0;
    while (start < text.size()) {
      size_t lf = text.find('\n', start);
      if (lf == std::string::npos) lf = text.size();
      std::string line = text.substr(start, lf - start);
      start = lf + 1;
      const size_t a = line.find_first_not_of(" \f"), b = line.find_last_not_of(" \f");
      if (a != std::string::npos) out += line.substr(a, b - a + 1) + "|";
    }
    return out;
  };
  const std::string withTotals = "NORTH|10.50|2.00|12.50|SOUTH|0.25|0.25|12.75|";
  EXPECT_EQ(print(), withTotals);
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdFormToggleView));
  ASSERT_FALSE(s->preview);
  const std::u16string original = vx::GetBufferText(*buffer);

  // The group's total deleted with the keyboard: the preview follows.
  ReportSurface_SelectItem(s, u"sub");
  vxHost_SetFocus(s->canvas->host, s->canvas);
  Press(SDLK_DELETE);
  EXPECT_EQ(vxReportDef_FindItem(s->def, u"sub"), -1);
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdFormToggleView));
  EXPECT_EQ(print(), "NORTH|10.50|2.00|SOUTH|0.25|12.75|");
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdFormToggleView));

  // Undone and redone with the keys, then undone again.
  vxHost_SetFocus(s->canvas->host, s->canvas);
  Ctrl(SDLK_Z);
  EXPECT_EQ(vx::GetBufferText(*buffer), original);
  Press(SDLK_Z, static_cast<SDL_Keymod>(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
  EXPECT_EQ(vxReportDef_FindItem(s->def, u"sub"), -1);
  Ctrl(SDLK_Z);
  EXPECT_EQ(vx::GetBufferText(*buffer), original);
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdFormToggleView));
  EXPECT_EQ(print(), withTotals);
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdFormToggleView));

  // Saved, closed and opened again: the same report.
  Ctrl(SDLK_S);
  const std::string saved = ReadFile(path);
  ASSERT_TRUE(vx::CloseBuffer(window, buffer));
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(path)));
  Pump();
  buffer = vx::FindOpenBuffer(window, vx::U16(path));
  ASSERT_TRUE(buffer && buffer->ReportDesigner);
  s = buffer->ReportDesigner;
  EXPECT_EQ(vx::U8(vx::GetBufferText(*buffer)), saved);
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdFormToggleView));
  EXPECT_EQ(print(), withTotals);
}

// Design rows as people write them: an empty text, letters beyond ASCII, a
// value far wider than its box, a row without the key, a number given as
// text. Each previews and prints on one page: the empty and the missing
// text print nothing, the text where a number belongs prints 0, the wide
// value stays on its line, and the letters come out of the PDF unchanged.
TEST_F(DesignerReport, OddDesignRowsPreviewAndPrintAsTheyAre) {
  constexpr const char* kPeople =
      "format = 1\n"
      "[[source]]\nname = \"People\"\n"
      "[[source.field]]\nname = \"Name\"\n"
      "[[source.field]]\nname = \"Age\"\nkind = \"int\"\n"
      "[[band]]\nid = \"detail\"\nkind = \"detail\"\nsource = \"People\"\nheight = 16\n"
      "[[item]]\nid = \"n\"\nband = \"detail\"\nkind = \"field\"\nexpr = \"[Name]\"\nrect = [0, 0, 300, 14]\n"
      "[[item]]\nid = \"a\"\nband = \"detail\"\nkind = \"field\"\nexpr = \"[Age]\"\nalign = \"right\"\n"
      "rect = [320, 0, 60, 14]\n";
  const std::string wide(3000, 'w');
  WriteFile("R/Sales.sample.toml", "[[People]]\nName = \"\"\nAge = 1\n"
                                   "[[People]]\nName = \"Zoë Ünïcødé €\"\nAge = 2\n"
                                   "[[People]]\nName = \"" + wide + "\"\nAge = 3\n"
                                   "[[People]]\nAge = 4\n"
                                   "[[People]]\nName = \"Ölçek\"\nAge = \"7\"\n");
  ReportSurface* s = OpenReport(kPeople);
  ASSERT_NE(s, nullptr) << vx::U8(window.StatusMessage);
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdFormToggleView));
  ASSERT_TRUE(s->preview && s->viewer);
  EXPECT_EQ(window.StatusMessage, u"");
  const std::string pdf = Root() + "/people.pdf";
  ASSERT_TRUE(vxReportViewer_ExportPdf(s->viewer, vx::U16(pdf)));
  const std::string text = PdfText(pdf);
  if (text.empty()) GTEST_SKIP() << "pdftotext is not there";
  EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 1) << "one page";
  // The lines with text, their runs of blanks made one.
  std::vector<std::string> lines;
  std::string line;
  for (const char c : text + "\n") {
    if (c != '\n' && c != '\f') {
      if (c != ' ' || (!line.empty() && line.back() != ' ')) line += c;
      continue;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (!line.empty()) lines.push_back(line);
    line.clear();
  }
  // The wide value is cut at its box, so how much of it shows is the
  // drawing's business: its run of w is taken out, whatever its length.
  std::vector<std::string> shown;
  size_t wides = 0;
  for (std::string l : lines) {
    if (l.rfind(std::string(20, 'w'), 0) == 0) {
      ++wides;
      l = l.substr(std::min(l.find_first_not_of('w'), l.size()));
      while (!l.empty() && l.front() == ' ') l.erase(0, 1);
      if (l.empty()) continue;
    }
    shown.push_back(l);
  }
  EXPECT_EQ(wides, 1u) << text;
  EXPECT_EQ(shown, (std::vector<std::string>{"1", "Zoë Ünïcødé € 2", "3", "4", "Ölçek 0"})) << text;
}

// Reports written by hand, in another editor, as people write them: a
// byte-order mark, CRLF line ends, comments, the items before their bands;
// sizes no drag would make (negative, zero, far beyond the page) and items
// outside the page. Each opens on its canvas and in the preview without a
// word, is not counted as changed, and a save with no edit leaves the file's
// bytes as they were. An edit then keeps the mark and the line ends.
TEST_F(DesignerReport, AHandWrittenReportOpensAndASaveKeepsItsBytes) {
  const std::string crlf =
      "\xEF\xBB\xBF# Sales by hand\r\n"
      "format = 1   # the only one\r\n\r\n"
      "[[item]]\r\nid = \"a\"   # before its band\r\nband = \"detail\"\r\nkind = \"text\"\r\ntext = \"x\"\r\n"
      "rect = [10, 1, 150, 14]\r\n\r\n"
      "[[band]]\r\nid = \"detail\"\r\nkind = \"detail\"\r\nheight = 16\r\n";
  const std::string odd =
      "format = 1\n"
      "[[band]]\nid = \"top\"\nkind = \"report_header\"\nheight = 0\n"
      "[[band]]\nid = \"tall\"\nkind = \"report_footer\"\nheight = 100000\n"
      "[[band]]\nid = \"detail\"\nkind = \"detail\"\nheight = -5\n"
      "[[item]]\nid = \"a\"\nband = \"detail\"\ntext = \"neg\"\nrect = [10, 1, -150, -14]\n"
      "[[item]]\nid = \"far\"\nband = \"detail\"\ntext = \"far\"\nrect = [5000, -300, 40, 14]\n"
      "[[item]]\nid = \"big\"\nband = \"tall\"\nkind = \"box\"\nrect = [0, 0, 1000000000, 1000000000]\n"
      "[[item]]\nid = \"flat\"\nband = \"top\"\nkind = \"line\"\nrect = [0, 0, 0, 0]\n";
  Create();
  int n = 0;
  for (const std::string& text : {crlf, odd}) {
    SCOPED_TRACE(text);
    path = WriteFile("H" + std::to_string(++n) + "/Sales.vxreport", text);
    ASSERT_TRUE(vx::OpenDocument(window, vx::U16(path)));
    Pump();
    buffer = vx::FindOpenBuffer(window, vx::U16(path));
    ASSERT_NE(buffer, nullptr);
    ReportSurface* s = buffer->ReportDesigner;
    ASSERT_NE(s, nullptr) << vx::U8(window.StatusMessage);
    EXPECT_EQ(window.StatusMessage, u"");
    EXPECT_FALSE(vx::IsBufferModified(*buffer));
    Shot("hand_written_report" + std::to_string(n));
    ASSERT_TRUE(vx::RunCommand(window, vx::kCmdFormToggleView));
    EXPECT_TRUE(s->preview && s->viewer);
    Pump();
    ASSERT_TRUE(vx::RunCommand(window, vx::kCmdFormToggleView));
    EXPECT_FALSE(s->preview);
    EXPECT_FALSE(vx::IsBufferModified(*buffer));
    Ctrl(SDLK_S);
    EXPECT_EQ(ReadFile(path), text) << "a save with no edit rewrote the file";

    // One step right with the keyboard: the item moves, and the file keeps
    // what the user's editor gave it.
    ReportSurface_SelectItem(s, u"a");
    vxHost_SetFocus(s->canvas->host, s->canvas);
    const float x = ItemX(s, u"a");
    Press(SDLK_RIGHT);
    EXPECT_GT(ItemX(s, u"a"), x);
    EXPECT_TRUE(vx::IsBufferModified(*buffer));
    Ctrl(SDLK_S);
    EXPECT_FALSE(vx::IsBufferModified(*buffer));
    const std::string saved = ReadFile(path);
    const bool bom = text.rfind("\xEF\xBB\xBF", 0) == 0, cr = text.find('\r') != std::string::npos;
    EXPECT_EQ(saved.rfind("\xEF\xBB\xBF", 0) == 0, bom) << saved;
    size_t lfs = 0, crlfs = 0;
    for (size_t i = 0; i < saved.size(); ++i)
      if (saved[i] == '\n') {
        ++lfs;
        if (i > 0 && saved[i - 1] == '\r') ++crlfs;
      }
    EXPECT_EQ(crlfs, cr ? lfs : 0u) << saved;
    for (const char* comment : {"# Sales by hand\r\n", "format = 1   # the only one\r\n", "id = \"a\"   # before its band\r\n"})
      if (text.find(comment) != std::string::npos) {
        EXPECT_NE(saved.find(comment), std::string::npos) << comment << saved;
      }
    std::u16string errors;
    const size_t skip = bom ? 3 : 0;
    VX_REPORTDEF* back = vxReportDef_LoadText(vx::U16(saved.substr(skip)), &errors);
    ASSERT_NE(back, nullptr) << vx::U8(errors);
    EXPECT_FLOAT_EQ(back->items[size_t(vxReportDef_FindItem(back, u"a"))].rect[0], ItemX(s, u"a"));
    EXPECT_EQ(back->items.size(), s->def->items.size());
    vxReportDef_Destroy(back);
    ASSERT_TRUE(vx::CloseBuffer(window, buffer));
  }
}

// A report an older editor saved in Windows-1252 shows its "Café" on the
// canvas, and an edit saved keeps the file in that encoding: the byte that
// stood for é is still there, no replacement mark in its place.
TEST_F(DesignerReport, AWindows1252ReportKeepsItsEncodingThroughAnEdit) {
  const std::string text =
      std::string(kReport) + "[[item]]\nid = \"c\"\nband = \"detail\"\ntext = \"Caf\xE9\"\nrect = [300, 1, 100, 14]\n";
  ReportSurface* s = OpenReport(text.c_str());
  ASSERT_NE(s, nullptr) << vx::U8(window.StatusMessage);
  EXPECT_EQ(s->def->items[size_t(vxReportDef_FindItem(s->def, u"c"))].text, u"Café");
  EXPECT_FALSE(vx::IsBufferModified(*buffer));
  ReportSurface_SelectItem(s, u"a");
  vxHost_SetFocus(s->canvas->host, s->canvas);
  Press(SDLK_RIGHT);
  ASSERT_TRUE(vx::IsBufferModified(*buffer));
  Ctrl(SDLK_S);
  EXPECT_FALSE(vx::IsBufferModified(*buffer)) << vx::U8(window.StatusMessage);
  const std::string saved = ReadFile(path);
  EXPECT_NE(saved, text);
  EXPECT_NE(saved.find("text = \"Caf\xE9\"\n"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("\xEF\xBF\xBD"), std::string::npos) << saved;
}

}  // namespace designer_report_test
}  // namespace mwtest
