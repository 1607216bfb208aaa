// The ReportViewer through real SDL events: the parameter strip and Run,
// pages and zoom from the toolbar, the page box, printing to a fake
// spooler, PDF export, and a definition compiled again under the viewer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "../vxControl/control_fixture.h"
#include "base/text.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxDatePicker/vxDatePicker.h"
#include "vxControls/vxHost/vxScreenshot.h"
#include "vxControls/vxPrintDialog/vxPrintDialog.h"
#include "vxControls/vxPrintPreview/vxPrintPreview.h"
#include "vxControls/vxReportViewer/vxReportViewer.h"
#include "vxControls/vxStatusBar/vxStatusBar.h"
#include "vxControls/vxTextBox/vxTextBox.h"
#include "vxControls/vxToolbar/vxToolbar.h"
#include "tests/support/as_user.h"

namespace ctltest {
namespace viewer_test {

struct NullSpooler : PrintSpooler {
  int32_t jobs = 0;
  bool Load(std::u16string*) override { return true; }
  bool Printers(std::vector<PrinterInfo>& out, std::u16string*) override {
    out.push_back({u"Office", u"", u"", true});
    return true;
  }
  std::u16string DefaultPrinter() override { return u"Office"; }
  bool Capabilities(std::u16string_view, PrinterCaps&, std::u16string*) override { return true; }
  int32_t Resolution(std::u16string_view) override { return 72; }
  bool Submit(const SpoolRequest&, const std::string&, std::u16string*) override {
    ++jobs;
    return true;
  }
};

int32_t CountRows(void* rows) { return *static_cast<int32_t*>(rows); }
// Rows asked for that the host no longer holds (a real program's would be
// freed memory) and the highest row asked for.
int32_t goneRowsAsked = 0, lastRowAsked = -1;
void RowValue(void* rows, int32_t row, int32_t, VX_VALUE* out) {
  if (row < 0 || row >= *static_cast<int32_t*>(rows)) ++goneRowsAsked;
  lastRowAsked = std::max(lastRowAsked, row);
  out->SetInt(row + 1);
}

const char* kReport =
    "format = 1\n[report]\ntitle = \"Numbers\"\npaper = \"custom\"\npaper_size = [200, 300]\n"
    "margins = [0, 0, 0, 0]\n[[parameter]]\nname = \"Min\"\ntype = \"int\"\ndefault = \"1\"\nprompt = \"From\"\n"
    "[[parameter]]\nname = \"Odd\"\ntype = \"bool\"\n"
    "[[source]]\nname = \"S\"\nkind = \"array\"\nfilter = \"[N] >= @Min and (not @Odd or [N] Mod 2 = 1)\"\n"
    "[[source.field]]\nname = \"N\"\nkind = \"int\"\n"
    "[[band]]\nid = \"d\"\nkind = \"detail\"\n[[item]]\nid = \"v\"\nband = \"d\"\nkind = \"field\"\n"
    "expr = \"\\\"row \\\" & [N]\"\nrect = [10, 3, 150, 14]\nborder = \"bottom\"\n";

class Viewer : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    InitPrintingModule();
    SetPrintSpooler(&spooler);
    h = MakeHost(640, 480);
    viewer = vxReportViewer_Create(vxHost_Root(h), 5);
    vxWidget_SetBounds(viewer, 0, 0, 640, 480);
    std::u16string errors;
    def = vxReportDef_LoadText(vx::U16(kReport), &errors);
    ASSERT_NE(def, nullptr) << vx::U8(errors);
    ASSERT_TRUE(vxReportDef_BindArray(def, u"S", &rowCount, CountRows, RowValue));
  }
  void TearDown() override {
    if (viewer) vxWidget_Destroy(viewer);
    vxReportDef_Destroy(def);
    SetPrintSpooler(nullptr);
    ControlTest::TearDown();
  }
  std::u16string Panel(int32_t i) { return vxStatusBar_GetPanelText(vxReportViewer_StatusBar(viewer), i); }
  void ClickToolbar(int32_t item) {
    VXRECT r{};
    ASSERT_TRUE(vxToolbar_GetButtonRect(vxReportViewer_Toolbar(viewer), item, &r));
    Click(h, float(r.left + r.right) / 2, float(r.top + r.bottom) / 2);
  }
  bool Complete() {
    VX_PRINTDOC* d = vxReportViewer_GetDoc(viewer);
    return d && vxPrintDoc_IsComplete(d);
  }
  // The toolbar's page box, found by the first page it shows.
  VX_WIDGET* PageBoxShowing1() {
    for (VX_WIDGET* w = vxReportViewer_Toolbar(viewer)->firstChild; w; w = w->next)
      if (vxTextBox_GetText(w) == u"1") return w;
    return nullptr;
  }
  void TypeInto(VX_WIDGET* box, const std::u16string& text) {
    vxTextBox_SetText(box, text);
    vxHost_SetFocus(h, box);
    Press(h, SDLK_RETURN);
  }
  NullSpooler spooler;
  VX_HOST* h = nullptr;
  VX_WIDGET* viewer = nullptr;
  VX_REPORTDEF* def = nullptr;
  int32_t rowCount = 31;
};

// The toolbar's icons come from the application's glyph font where no
// font folder holds the whole icon font (the IDE embeds its fonts).
TEST_F(Viewer, TheToolbarHasItsIconFont) {
  VXAPP_OPTIONS o;
  o.FontDir = u"mem:";
  o.GlyphFontFile = u"QmIcons.ttf";
  ASSERT_TRUE(vxApp_Init(o));
  VX_WIDGET* other = vxReportViewer_Create(vxHost_Root(h), 6);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(vxToolbar_GetGlyphFont(vxReportViewer_Toolbar(other)), nullptr);
  vxWidget_Destroy(other);
  // The application stays up: its end would close the fonts the test's
  // window still holds.
}

TEST_F(Viewer, ShowsPagesAndMovesThroughThemFromTheToolbar) {
  vxReportViewer_SetReportDef(viewer, def);
  ASSERT_NE(vxReportViewer_GetRunButton(viewer), nullptr);
  EXPECT_EQ(vxTextBox_GetText(vxReportViewer_GetParamEditor(viewer, 0)), u"1");
  ASSERT_TRUE(PumpUntil(h, [&] { return Complete(); }));
  vxHost_Render(h, true);
  EXPECT_EQ(Panel(0), u"Page 1 of 3");
  Shot(h, "report_viewer");
  // Items: 0-2 print, page setup, PDF; 3 separator; 4 first, 5 previous, 6 the page box, 7 "of", 8 next, 9 last;
  // 10 separator; 11 zoom out, 12 the zoom box, 13 zoom in.
  ClickToolbar(8);
  EXPECT_EQ(Panel(0), u"Page 2 of 3");
  ClickToolbar(8);
  ClickToolbar(8);
  EXPECT_EQ(Panel(0), u"Page 3 of 3");
  ClickToolbar(4);
  EXPECT_EQ(Panel(0), u"Page 1 of 3");
  VX_WIDGET* pageBox = PageBoxShowing1();
  ASSERT_NE(pageBox, nullptr);
  TypeInto(pageBox, u"999");
  EXPECT_EQ(Panel(0), u"Page 3 of 3");
  TypeInto(pageBox, u"abc");
  EXPECT_EQ(vxTextBox_GetText(pageBox), u"3");
  // Zoom: the combo's 100%, then + and -.
  vxPrintPreview_SetZoom(vxReportViewer_Preview(viewer), 1.0f);
  ClickToolbar(13);
  EXPECT_EQ(Panel(1), u"125%");
  ClickToolbar(11);
  ClickToolbar(11);
  EXPECT_EQ(Panel(1), u"80%");
}

// The first column inside the box, left of its right edge, where the drawn
// text differs from the box's background (taken near the right border).
int32_t FirstInkColumn(SDL_Surface* shot, VX_WIDGET* box) {
  VXRECT r{};
  vxWidget_WindowRect(box, &r);
  const int32_t mid = (r.top + r.bottom) / 2;
  const uint32_t back = vxScreenshot_Pixel(shot, r.right - 3, mid) & 0xFFFFFF;
  for (int32_t x = r.left + 1; x < r.right - 3; ++x)
    for (int32_t y = r.top + 3; y < r.bottom - 3; ++y)
      if ((vxScreenshot_Pixel(shot, x, y) & 0xFFFFFF) != back) return x - r.left;
  return -1;
}

TEST_F(Viewer, PageAndParameterBoxesKeepTheirTextOffTheBorder) {
  vxReportViewer_SetReportDef(viewer, def);
  ASSERT_TRUE(PumpUntil(h, [&] { return Complete(); }));
  VX_WIDGET* pageBox = PageBoxShowing1();
  ASSERT_NE(pageBox, nullptr);
  VX_WIDGET* from = vxReportViewer_GetParamEditor(viewer, 0);
  ASSERT_NE(from, nullptr);
  vxHost_Render(h, true);
  Shot(h, "report_viewer_boxes");
  SDL_Surface* shot = vxScreenshot_Capture(h);
  ASSERT_NE(shot, nullptr);
  for (VX_WIDGET* box : {pageBox, from}) {
    const int32_t ink = FirstInkColumn(shot, box);
    EXPECT_GE(ink, 1 + 4) << "the text starts " << ink << " pixels inside the box";
  }
  SDL_DestroySurface(shot);
}

// The focus handed to the viewer (as the report designer does on showing
// its preview) lands on the pages, whose keys then work with no click.
TEST_F(Viewer, TheFocusGivenToTheViewerReachesItsPages) {
  vxReportViewer_SetReportDef(viewer, def);
  ASSERT_TRUE(PumpUntil(h, [&] { return Complete(); }));
  vxHost_SetFocus(h, viewer);
  EXPECT_EQ(vxHost_Focus(h), vxReportViewer_Preview(viewer));
  Press(h, SDLK_END);
  EXPECT_EQ(Panel(0), u"Page 3 of 3");
  Press(h, SDLK_HOME);
  EXPECT_EQ(Panel(0), u"Page 1 of 3");
  // The pages scroll past a view at a time: Page Down walks forward to the
  // last page and stays there, Page Up walks back to the first, the page
  // shown never going the other way.
  const auto pageShown = [&] { return Panel(0).substr(5, 1); };
  for (const auto& [key, last] : {std::pair{SDLK_PAGEDOWN, u"3"}, std::pair{SDLK_PAGEUP, u"1"}}) {
    for (int32_t presses = 0; pageShown() != last && presses < 40; ++presses) {
      const std::u16string before = pageShown();
      Press(h, key);
      EXPECT_TRUE(key == SDLK_PAGEDOWN ? pageShown() >= before : pageShown() <= before) << vx::U8(Panel(0));
    }
    EXPECT_EQ(pageShown(), last) << SDL_GetKeyName(key);
    Press(h, key);
    EXPECT_EQ(pageShown(), last) << SDL_GetKeyName(key);
  }
}

// The page box shows the page and takes the one to go to. Reached with Tab
// it holds its number selected, so the page the user types replaces it: a 2
// typed into the box showing 1 is page 2, not page 12.
TEST_F(Viewer, APageTypedIntoThePageBoxReachedWithTabReplacesItsNumber) {
  vxReportViewer_SetReportDef(viewer, def);
  ASSERT_TRUE(PumpUntil(h, [&] { return Complete(); }));
  VX_WIDGET* pageBox = PageBoxShowing1();
  ASSERT_NE(pageBox, nullptr);
  vxHost_SetFocus(h, viewer);
  struct Case {
    const char* typed;
    const char16_t* shown;
    const char16_t* status;
  } cases[] = {
      {"2\n", u"2", u"Page 2 of 3"},
      {"3\n", u"3", u"Page 3 of 3"},
      {"1\n", u"1", u"Page 1 of 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    for (int i = 0; i < 30 && vxHost_Focus(h) == pageBox; ++i) Press(h, SDLK_TAB);
    for (int i = 0; i < 30 && vxHost_Focus(h) != pageBox; ++i) Press(h, SDLK_TAB);
    ASSERT_EQ(vxHost_Focus(h), pageBox);
    TypeFast(h, c.typed);
    EXPECT_EQ(vxTextBox_GetText(pageBox), c.shown);
    EXPECT_EQ(Panel(0), c.status);
  }
}

TEST_F(Viewer, RunReadsTheParameterStrip) {
  vxReportViewer_SetReportDef(viewer, def);
  VX_WIDGET* from = vxReportViewer_GetParamEditor(viewer, 0);
  VX_WIDGET* odd = vxReportViewer_GetParamEditor(viewer, 1);
  ASSERT_NE(from, nullptr);
  ASSERT_NE(odd, nullptr);
  EXPECT_EQ(vxReportViewer_GetParamEditor(viewer, 2), nullptr);
  // A single row of parameters: the strip is 40 pixels and the preview starts below it.
  EXPECT_EQ(vxReportViewer_Preview(viewer)->y, 34 + 40);
  vxHost_Render(h, true);
  PumpFor(h, 20);
  for (const char16_t* bad : {u"4-2", u"1.5", u"4e2"}) {
    vxTextBox_SetText(from, bad);
    VX_WIDGET* run = vxReportViewer_GetRunButton(viewer);
    Click(h, float(run->x + run->width / 2), float(run->y + run->height / 2));
    EXPECT_EQ(Panel(2), u"From is not a whole number") << vx::U8(bad);
  }
  vxTextBox_SetText(from, u" 17 ");
  vxCheckBox_SetChecked(odd, true);
  VX_WIDGET* run = vxReportViewer_GetRunButton(viewer);
  Click(h, float(run->x + run->width / 2), float(run->y + run->height / 2));
  ASSERT_TRUE(PumpUntil(h, [&] { return Complete(); }));
  VX_PRINTDOC* doc = vxReportViewer_GetDoc(viewer);
  ASSERT_EQ(vxPrintDoc_PageCount(doc), 1);
  std::vector<std::string> texts;
  for (int32_t i = 0; i < vxPrintDoc_OpCount(doc, 0); ++i) {
    PageOpInfo op{};
    vxPrintDoc_GetOp(doc, 0, i, &op);
    if (op.Kind == PageOpKind::Text) texts.push_back(op.Text);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"row 17", "row 19", "row 21", "row 23", "row 25", "row 27", "row 29",
                                             "row 31"}));
}

// Enter in a parameter's box runs the report as Run does: a value that is
// no number says so, a good one makes the new document.
TEST_F(Viewer, EnterInAParameterBoxRunsTheReport) {
  vxReportViewer_SetReportDef(viewer, def);
  ASSERT_TRUE(PumpUntil(h, [&] { return Complete(); }));
  EXPECT_EQ(Panel(0), u"Page 1 of 3");
  VX_WIDGET* from = vxReportViewer_GetParamEditor(viewer, 0);
  auto typeAndEnter = [&](const char* text) {
    Click(h, float(from->x + from->width / 2), float(from->y + from->height / 2));
    Press(h, SDLK_A, SDL_KMOD_CTRL);
    Push(sdltest::TextEvent(h->windowId, text));
    Press(h, SDLK_RETURN);
  };
  typeAndEnter("x");
  EXPECT_EQ(vxTextBox_GetText(from), u"x");
  EXPECT_EQ(Panel(2), u"From is not a whole number");
  typeAndEnter("25");
  ASSERT_TRUE(PumpUntil(h, [&] { return Complete(); }));
  EXPECT_EQ(Panel(0), u"Page 1 of 1");
}

// A parameter's box reached with Tab holds its value selected, so the value
// typed replaces it: 25 typed over the default 1 runs the report from 25,
// not from 125 (which leaves no row at all).
TEST_F(Viewer, AParameterTypedIntoItsBoxReachedWithTabReplacesItsValue) {
  vxReportViewer_SetReportDef(viewer, def);
  ASSERT_TRUE(PumpUntil(h, [&] { return Complete(); }));
  VX_WIDGET* from = vxReportViewer_GetParamEditor(viewer, 0);
  ASSERT_EQ(vxTextBox_GetText(from), u"1");
  vxHost_SetFocus(h, viewer);
  for (int i = 0; i < 30 && vxHost_Focus(h) != from; ++i) Press(h, SDLK_TAB);
  ASSERT_EQ(vxHost_Focus(h), from);
  TypeFast(h, "25\n");
  EXPECT_EQ(vxTextBox_GetText(from), u"25");
  ASSERT_TRUE(PumpUntil(h, [&] { return Complete(); }));
  EXPECT_EQ(Panel(0), u"Page 1 of 1");
}

// A date typed into a date parameter's field is the one Run uses; a text
// that is no date leaves the date before it, and the field shows that again.
TEST_F(Viewer, ADateTypedIntoADateParameterIsUsed) {
  const char* report =
      "format = 1\n[report]\ntitle = \"Since\"\n[[parameter]]\nname = \"From\"\ntype = \"date\"\n"
      "[[source]]\nname = \"S\"\nkind = \"array\"\n[[source.field]]\nname = \"N\"\n"
      "kind = \"int\"\n[[band]]\nid = \"d\"\nkind = \"detail\"\n";
  std::u16string errors;
  VX_REPORTDEF* dated = vxReportDef_LoadText(vx::U16(report), &errors);
  ASSERT_NE(dated, nullptr) << vx::U8(errors);
  ASSERT_TRUE(vxReportDef_BindArray(dated, u"S", &rowCount, CountRows, RowValue));
  VX_VALUE start;
  start.SetDate(VXDATE{2024, 1, 0, 31});
  vxReportDef_SetParam(dated, u"From", start);
  vxReportViewer_SetReportDef(viewer, dated);
  VX_WIDGET* field = vxDatePicker_GetTextBox(vxReportViewer_GetParamEditor(viewer, 0));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(vxTextBox_GetText(field), u"2024-01-31");
  VX_WIDGET* run = vxReportViewer_GetRunButton(viewer);
  struct Case {
    const char* typed;
    const char* used;
  } cases[] = {{" 2024-05-10 ", "2024-05-10"}, {"2023-02-29", "2024-05-10"}, {"10.05.2024", "2024-05-10"},
               {"2028-02-29", "2028-02-29"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    VXRECT fr{};
    vxWidget_WindowRect(field, &fr);
    Click(h, float(fr.left + 20), float(fr.top + fr.bottom) / 2);
    Press(h, SDLK_A, SDL_KMOD_CTRL);
    TypeFast(h, c.typed);
    VXRECT rr{};
    vxWidget_WindowRect(run, &rr);
    Click(h, float(rr.left + rr.right) / 2, float(rr.top + rr.bottom) / 2);
    VX_VALUE v;
    ASSERT_TRUE(vxReportDef_GetParam(dated, 0, &v));
    char buf[16];
    SDL_snprintf(buf, sizeof buf, "%04d-%02d-%02d", v.d.Year, v.d.Month, v.d.Day);
    EXPECT_EQ(std::string(buf), c.used);
    EXPECT_EQ(vx::U8(vxTextBox_GetText(field)), c.used);
  }
  vxReportViewer_SetReportDef(viewer, nullptr);
  vxReportDef_Destroy(dated);
}

// The Page Setup dialog run from the toolbar: when it shows, the paper
// list gets the keyboard and takes Home (A4, the first paper) and Return.
uint32_t g_setupEvent = 0;
bool g_setupSeen = false;
bool ChooseFirstPaper(SDL_Event* e) {
  if (g_setupEvent == 0 || e->type != g_setupEvent) return false;
  VX_HOST* dialog = vxHost_Count() > 0 ? vxHost_At(vxHost_Count() - 1) : nullptr;
  if (!dialog || !PrintDialogOf(dialog)) return true;
  g_setupSeen = true;
  vxHost_SetFocus(dialog, PrintDialogControl(dialog, PS_PAPER));  // as Tab would
  for (SDL_Keycode key : {SDLK_HOME, SDLK_RETURN})
    for (bool down : {true, false}) sdltest::Push(sdltest::KeyEvent(dialog->windowId, down, key, SDL_KMOD_NONE));
  return true;
}

// A new page setup lays the report out again from its first page: the
// viewer shows that page and says so, whatever page it showed before. It
// used to keep the page number of the old layout: "Page 3 of 1" over the
// first page.
TEST_F(Viewer, ANewPageSetupShowsTheFirstPageOfTheNewLayout) {
  vxReportViewer_SetReportDef(viewer, def);
  ASSERT_TRUE(PumpUntil(h, [&] { return Complete(); }));
  ClickToolbar(9);  // the last page
  ASSERT_EQ(Panel(0), u"Page 3 of 3");
  // A click on Page setup; the dialog it opens takes the event queued after it.
  VXRECT r{};
  ASSERT_TRUE(vxToolbar_GetButtonRect(vxReportViewer_Toolbar(viewer), 1, &r));
  const float x = float(r.left + r.right) / 2, y = float(r.top + r.bottom) / 2;
  if (g_setupEvent == 0) g_setupEvent = SDL_RegisterEvents(1);
  vxHost_AddEventFilter(ChooseFirstPaper);
  g_setupSeen = false;
  Send(h, Motion(h, x, y));
  Push(Button(h, true, SDL_BUTTON_LEFT, x, y));
  Push(Button(h, false, SDL_BUTTON_LEFT, x, y));
  SDL_Event go{};
  go.type = g_setupEvent;
  Push(go);
  vxHost_PumpEvents(h);
  ASSERT_TRUE(g_setupSeen);
  g_setupEvent = 0;  // the filter stays installed but does nothing more
  VX_PRINTDOC* doc = vxReportViewer_GetDoc(viewer);
  ASSERT_TRUE(PumpUntil(h, [&] { return Complete(); }));
  vxHost_Render(h, true);
  // 31 rows of 20 points fill one A4 page.
  ASSERT_EQ(vxPrintDoc_PageCount(doc), 1);
  EXPECT_EQ(vxPrintPreview_GetPage(vxReportViewer_Preview(viewer)), 0);
  EXPECT_EQ(Panel(0), u"Page 1 of 1");
  EXPECT_NE(PageBoxShowing1(), nullptr);
}

TEST_F(Viewer, PrintsAndExportsThePdf) {
  vxReportViewer_SetReportDef(viewer, def);
  static int32_t afterPrint = -1;
  vxReportViewer_SetAfterPrintCallback(viewer, [](VX_WIDGET*, bool ok) { afterPrint = ok; });
  EXPECT_TRUE(vxReportViewer_Print(viewer, false));
  EXPECT_EQ(spooler.jobs, 1);
  EXPECT_EQ(afterPrint, 1);
  EXPECT_EQ(Panel(2), u"Printed");
  vxReportViewer_SetBeforePrintCallback(viewer, [](VX_WIDGET*, VXPRINTJOB&) { return false; });
  EXPECT_FALSE(vxReportViewer_Print(viewer, false));
  EXPECT_EQ(spooler.jobs, 1);

  const std::string path = std::string(::testing::TempDir()) + "viewer_" + std::to_string(getpid()) + ".pdf";
  static std::u16string exported;
  vxReportViewer_SetExportedCallback(viewer, [](VX_WIDGET*, std::u16string_view p, bool ok) {
    exported = ok ? std::u16string(p) : u"";
  });
  ASSERT_TRUE(vxReportViewer_ExportPdf(viewer, vx::U16(path)));
  EXPECT_EQ(exported, vx::U16(path));
  EXPECT_EQ(Panel(2), u"Saved " + vx::U16(path));
  EXPECT_EQ(std::system(("qpdf --check '" + path + "' > /dev/null").c_str()), 0);
  const std::string txt = path + ".txt";
  ASSERT_EQ(std::system(("pdftotext '" + path + "' '" + txt + "'").c_str()), 0);
  std::ifstream in(txt);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("row 31"), std::string::npos);
  EXPECT_NE(text.str().find("row 1"), std::string::npos);
  std::filesystem::remove(path);
  std::filesystem::remove(txt);
  EXPECT_FALSE(vxReportViewer_ExportPdf(viewer, u"/nonexistent/dir/x.pdf"));
  EXPECT_EQ(Panel(2), u"Could not save /nonexistent/dir/x.pdf");
}

// A PDF saved over a file the user may not write is refused and the file
// is left as it was, as the editor refuses to save over one; a file of
// their own there is replaced. Root may write any file: the export is made
// by a child that has become another user, in a folder of that user's.
TEST_F(Viewer, APdfIsNotSavedOverAFileTheUserMayNotWrite) {
  vxReportViewer_SetReportDef(viewer, def);
  char pattern[] = "/tmp/viewer_readonly_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  ASSERT_EQ(chown(dir.c_str(), testsupport::kOtherUser, testsupport::kOtherUser), 0);
  struct Case {
    const char* name;
    mode_t mode;
    bool saved;
  };
  const Case cases[] = {{"kept report.pdf", 0444, false}, {"own r\u00e9sum\u00e9.pdf", 0644, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir + "/" + c.name;
    {
      std::ofstream(path) << "old";
    }
    ASSERT_EQ(chown(path.c_str(), testsupport::kOtherUser, testsupport::kOtherUser), 0);
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    const std::u16string status = (c.saved ? u"Saved " : u"Could not save ") + vx::U16(path);
    const int outcome = testsupport::RunAsOtherUser([&] {
      const bool ok = vxReportViewer_ExportPdf(viewer, vx::U16(path));
      return (ok == c.saved ? 1 : 0) | (Panel(2) == status ? 2 : 0);
    });
    EXPECT_EQ(outcome, 3) << "1 the export's result, 2 the status bar";
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    if (c.saved) {
      EXPECT_EQ(bytes.substr(0, 8), "%PDF-1.7");
    } else {
      EXPECT_TRUE(bytes == "old") << "the file was saved over";
    }
  }
  std::filesystem::remove_all(dir);
}

// Exporting and printing make the pages still to come first; the status
// says so at once, and what the export or print reports stays there past
// the next paints instead of giving way to the page count.
TEST_F(Viewer, TheResultOfAnExportStaysInTheStatusBar) {
  rowCount = 5000;  // more pages than the first tick makes
  vxReportViewer_SetReportDef(viewer, def);
  ASSERT_FALSE(Complete());
  const std::string path = std::string(::testing::TempDir()) + "viewer_status_" + std::to_string(getpid()) + ".pdf";
  ASSERT_TRUE(vxReportViewer_ExportPdf(viewer, vx::U16(path)));
  EXPECT_EQ(Panel(0).find(u'+'), std::u16string::npos) << vx::U8(Panel(0));
  PumpFor(h, 100);
  EXPECT_EQ(Panel(2), u"Saved " + vx::U16(path));
  ASSERT_TRUE(vxReportViewer_Print(viewer, false));
  PumpFor(h, 100);
  EXPECT_EQ(Panel(2), u"Printed");
  std::filesystem::remove(path);
}

// The PDF button suggests the report's title as the file's name, made a
// plain name: a title with "/" must not point the dialog into another
// folder, nor one with ":" or quotes ask for a name the disk refuses. A
// chooser that records what it is told stands in for zenity and answers
// with a file of its own, which the PDF is then saved as.
TEST_F(Viewer, ThePdfButtonSuggestsTheTitleAsAPlainFileName) {
  const std::string dir = std::string(::testing::TempDir()) + "viewer_names_" + std::to_string(getpid());
  std::filesystem::create_directories(dir + "/bin");
  const std::string args = dir + "/args", chosen = dir + "/chosen.pdf";
  {
    std::ofstream z(dir + "/bin/zenity");
    z << "#!/bin/sh\n[ \"$1\" = --version ] && { echo 3.44; exit 0; }\nprintf '%s\\n' \"$@\" > '" << args
      << "'\necho '" << chosen << "'\n";
  }
  std::filesystem::permissions(dir + "/bin/zenity", std::filesystem::perms::owner_all);
  const char* oldPath = SDL_getenv("PATH");
  const std::string path = oldPath ? std::string(oldPath) : std::string();
  SDL_setenv_unsafe("PATH", (dir + "/bin:" + path).c_str(), 1);
  SDL_SetHint(SDL_HINT_FILE_DIALOG_DRIVER, "zenity");
  const struct {
    std::u16string title;
    std::string suggested;
  } cases[] = {
      {u"Sales 2024/25: Q1", "Sales 2024_25_ Q1.pdf"},
      {u"../up", "_up.pdf"},
      {u"\"Nord\" <all> | a*b? \\ c\td", "_Nord_ _all_ _ a_b_ _ c_d.pdf"},
      {u"Numbers", "Numbers.pdf"},
      {u"\u65E5\u672C", "\xE6\x97\xA5\xE6\x9C\xAC.pdf"},
      {u" .. ", "document.pdf"},
      {u"", "document.pdf"},
      {std::u16string(300, u'x'), std::string(240, 'x') + ".pdf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.suggested);
    def->title = c.title;
    vxReportViewer_SetReportDef(viewer, def);
    std::filesystem::remove(args);
    std::filesystem::remove(chosen);
    ClickToolbar(2);
    std::ifstream in(args);
    std::stringstream told;
    told << in.rdbuf();
    const std::string t = told.str();
    const size_t at = t.find("--filename\n");
    ASSERT_NE(at, std::string::npos) << t;
    EXPECT_EQ(t.substr(at + 11, t.find('\n', at + 11) - at - 11), c.suggested) << t;
    EXPECT_TRUE(std::filesystem::is_regular_file(chosen));
    EXPECT_EQ(Panel(2), u"Saved " + vx::U16(chosen));
  }
  SDL_ResetHint(SDL_HINT_FILE_DIALOG_DRIVER);
  SDL_setenv_unsafe("PATH", path.c_str(), 1);
  std::filesystem::remove_all(dir);
}

// On a machine with no file chooser (neither zenity nor a desktop portal)
// the PDF button says so in the status bar instead of seeming to do
// nothing; no file is written and Exported is not raised, as after a cancel.
TEST_F(Viewer, ThePdfButtonWithoutAFileChooserSaysWhy) {
  const std::string dir = std::string(::testing::TempDir()) + "viewer_nochooser_" + std::to_string(getpid());
  std::filesystem::create_directories(dir);
  const char* oldPath = SDL_getenv("PATH");
  const std::string path = oldPath ? std::string(oldPath) : std::string();
  SDL_setenv_unsafe("PATH", dir.c_str(), 1);
  SDL_SetHint(SDL_HINT_FILE_DIALOG_DRIVER, "zenity");
  vxReportViewer_SetReportDef(viewer, def);
  static int32_t exportedCalls = 0;
  exportedCalls = 0;
  vxReportViewer_SetExportedCallback(viewer, [](VX_WIDGET*, std::u16string_view, bool) { ++exportedCalls; });
  ClickToolbar(2);
  // SDL finds no chooser at all ("no desktop file chooser was found"), or,
  // in a process that started zenity before, fails to start it again.
  const std::u16string why = u"No file dialog could be shown: ";
  EXPECT_EQ(Panel(2).substr(0, why.size()), why) << vx::U8(Panel(2));
  EXPECT_GT(Panel(2).size(), why.size()) << "the reason is given";
  EXPECT_EQ(exportedCalls, 0);
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  SDL_ResetHint(SDL_HINT_FILE_DIALOG_DRIVER);
  SDL_setenv_unsafe("PATH", path.c_str(), 1);
  std::filesystem::remove_all(dir);
}

TEST_F(Viewer, ADefinitionCompiledAgainIsNoLongerDrawnFrom) {
  rowCount = 5000;  // far more pages than one timer tick makes
  vxReportViewer_SetReportDef(viewer, def);
  ASSERT_NE(vxReportViewer_GetDoc(viewer), nullptr);
  ASSERT_FALSE(Complete());
  // Someone else compiles the definition: the report the viewer's document
  // draws is freed. The preview's timer must not touch it again.
  std::u16string errors;
  VX_PRINTDOC* other = vxReportDef_CreateDoc(def, &errors);
  ASSERT_NE(other, nullptr);
  PumpFor(h, 100);
  EXPECT_EQ(vxReportViewer_GetDoc(viewer), nullptr);
  EXPECT_EQ(Panel(0), u"No pages");
  vxPrintDoc_Destroy(other);
  // And a destroyed definition likewise.
  vxReportViewer_SetReportDef(viewer, def);
  vxReportDef_Destroy(def);
  def = nullptr;
  PumpFor(h, 50);
  EXPECT_EQ(vxReportViewer_GetDoc(viewer), nullptr);
}

// The program shows a long report, then shrinks its array without showing
// the report again while the viewer is still making pages: the rows that
// are left print, and none past the array's new end is asked for.
TEST_F(Viewer, RowsTheProgramRemovesWhilePagesAreMadeAreNotAskedFor) {
  rowCount = 5000;
  goneRowsAsked = 0;
  lastRowAsked = -1;
  vxReportViewer_SetReportDef(viewer, def);
  ASSERT_NE(vxReportViewer_GetDoc(viewer), nullptr);
  ASSERT_FALSE(Complete());
  ASSERT_LT(lastRowAsked, 4000);
  rowCount = lastRowAsked + 40;
  ASSERT_TRUE(PumpUntil(h, [&] { return Complete(); }));
  EXPECT_EQ(goneRowsAsked, 0);
  VX_PRINTDOC* doc = vxReportViewer_GetDoc(viewer);
  ASSERT_NE(doc, nullptr);
  const int32_t last = vxPrintDoc_PageCount(doc) - 1;
  std::string lastText;
  for (int32_t i = 0; i < vxPrintDoc_OpCount(doc, last); ++i) {
    PageOpInfo op{};
    vxPrintDoc_GetOp(doc, last, i, &op);
    if (op.Kind == PageOpKind::Text) lastText = op.Text;
  }
  EXPECT_EQ(lastText, "row " + std::to_string(rowCount));
}

TEST_F(Viewer, ADefinitionThatDoesNotCompileShowsWhy) {
  vxReportDef_ClearSourceFields(def, 0);
  vxReportViewer_SetReportDef(viewer, def);
  EXPECT_EQ(vxReportViewer_GetDoc(viewer), nullptr);
  EXPECT_EQ(Panel(0), u"No pages");
  EXPECT_EQ(Panel(2), u"source 'S': its data did not open");
  EXPECT_FALSE(vxReportViewer_Print(viewer, false));
  EXPECT_FALSE(vxReportViewer_ExportPdf(viewer, u"x.pdf"));
}

TEST_F(Viewer, RowsFromFormCodeShowAsAReport) {
  vxReportViewer_SetTitle(viewer, u"People");
  vxReportViewer_AddField(viewer, u"Name", 100);
  vxReportViewer_AddField(viewer, u"Age", 0);
  for (int32_t i = 0; i < 3; ++i) {
    const int32_t row = vxReportViewer_AddRow(viewer);
    vxReportViewer_Cell(viewer, row, 0)->SetText(i == 1 ? u"Bo" : u"Al");
    vxReportViewer_Cell(viewer, row, 1)->SetInt(30 + i);
  }
  EXPECT_EQ(vxReportViewer_Cell(viewer, 3, 0), nullptr);
  EXPECT_EQ(vxReportViewer_Cell(viewer, 0, 2), nullptr);
  vxReportViewer_RefreshReport(viewer);
  VX_PRINTDOC* doc = vxReportViewer_GetDoc(viewer);
  ASSERT_NE(doc, nullptr);
  while (GeneratePages(doc, 10)) {
  }
  EXPECT_EQ(vxPrintDoc_Title(doc), u"People");
  std::vector<std::string> texts;
  for (int32_t i = 0; i < vxPrintDoc_OpCount(doc, 0); ++i) {
    PageOpInfo op{};
    vxPrintDoc_GetOp(doc, 0, i, &op);
    if (op.Kind == PageOpKind::Text) texts.push_back(op.Text);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"Name", "Age", "Al", "30", "Bo", "31", "Al", "32"}));
  vxReportViewer_ClearRows(viewer);
  EXPECT_EQ(vxReportViewer_AddRow(viewer), 0);
}

}  // namespace viewer_test
}  // namespace ctltest
