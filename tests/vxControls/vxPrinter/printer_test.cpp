// Printing through a fake spooler that records what it is handed (the
// printers asked for, band geometry and pixels, the finished job) and fails
// where a test tells it to; page ranges; and jobs written to a file.
#include <SDL3/SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "../vxPrint/canvas_fixture.h"
#include "base/text.h"
#include "vxControls/vxPrint/vxPage.h"
#include "vxControls/vxPrinter/vxPrinter.h"
#include "tests/support/as_user.h"

namespace ctltest {
namespace vxPrinter_printer_test {

// Stands in for the system spooler: the public fields at the top are switches a test sets before a
// call, and the vectors below them record what the printing code handed over. Nothing is cleared
// between jobs, so a test that prints twice either clears a vector itself or counts on both runs
// being in it.
struct FakeSpooler : PrintSpooler {
  bool loads = true;
  // Tells a remembered load result from a fresh attempt.
  int32_t loadCalls = 0;
  bool submitFails = false;
  int32_t dpi = 600;
  std::u16string defaultPrinter = u"Office";
  struct BandSeen {
    // sheet counts from 0 in print order, not by page number in the document; top and rows are
    // pixel rows of the sheet.
    int32_t sheet, top, width, rows;
    uint64_t inked;  // pixels that are not white
  };
  std::vector<BandSeen> bands;
  std::vector<SpoolRequest> jobs;
  std::vector<std::string> pdfs;

  bool Load(std::u16string* why) override {
    ++loadCalls;
    if (!loads) *why = u"lpstat / lpoptions / lp not found (CUPS is not installed)";
    return loads;
  }
  bool Printers(std::vector<PrinterInfo>& out, std::u16string*) override {
    // Neither entry is marked as default, so the IsDefault that ListPrinters reports has to come
    // from DefaultPrinter().
    out.push_back({u"Office", u"Room 2", u"Laser", false});
    out.push_back({u"Label", u"", u"", false});
    return true;
  }
  std::u16string DefaultPrinter() override { return defaultPrinter; }
  bool Capabilities(std::u16string_view printer, PrinterCaps& caps, std::u16string*) override {
    // Fails without filling in a reason, so the "no such printer" text a test sees is made by the
    // caller.
    if (printer != u"Office") return false;
    caps.PaperNames = {u"A4", u"Letter"};
    caps.PaperWidths = {595.276f, 612};
    caps.PaperHeights = {841.89f, 792};
    caps.Duplex = true;
    return true;
  }
  int32_t Resolution(std::u16string_view) override { return dpi; }
  void Band(int32_t sheet, int32_t top, const SDL_Surface* band, int32_t rows) override {
    uint64_t inked = 0;
    for (int32_t y = 0; y < rows; ++y) {
      // pitch is in bytes and may be more than w * 4, so the row offset is added to a byte pointer
      // before the cast to 32-bit pixels.
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(band->pixels) + y * band->pitch);
      // The mask drops the top byte, so a pixel counts as white by its three colour bytes alone;
      // each comparison adds 0 or 1.
      for (int32_t x = 0; x < band->w; ++x) inked += (row[x] & 0xFFFFFF) != 0xFFFFFF;
    }
    bands.push_back({sheet, top, band->w, rows, inked});
  }
  bool Submit(const SpoolRequest& r, const std::string& pdf, std::u16string* why) override {
    // Recorded before the failure is reported, so a job that fails in Submit still shows up in
    // jobs.
    jobs.push_back(r);
    pdfs.push_back(pdf);
    if (submitFails) *why = u"lp failed: the printer is on fire";
    return !submitFails;
  }
};

class Printing : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    InitPrintingModule();
    // The module keeps a pointer to a member of this fixture, which is why TearDown sets it back
    // to null before the fixture goes away.
    SetPrintSpooler(&fake);
    doc = NewA4PrintDoc(u"Report");
  }
  void TearDown() override {
    vxPrintDoc_Destroy(doc);
    SetPrintSpooler(nullptr);
    ControlTest::TearDown();
  }
  void Pages(int n) {
    for (int i = 0; i < n; ++i) {
      // A null setup takes the document's own, so a test that wants other paper must call
      // vxPrintDoc_SetPageSetup before Pages.
      VX_PAGE* pg = vxPrintDoc_AddPage(doc, nullptr);
      vxPage_SetFillColor(pg, 0xFF000000);
      // Points, 72 to the inch: at 600 dpi the square covers 600 x 600 = 360000 pixels, which the
      // band test counts.
      const VXRECTF r{72, 72, 144, 144};  // one inch square
      vxPage_FillRect(pg, &r);
    }
  }
  FakeSpooler fake;
  VX_PRINTDOC* doc = nullptr;
};

// Results are 0-based while the text is 1-based. "2,2,1-3" gives 1, skips the repeated 2, then
// adds 0 and 2 from the range, hence {1, 0, 2}. An end past the last page is cut off ("4-9" of 5
// gives pages 4 and 5), but a start of 0, a backward range, stray characters or a number too large
// name no page at all.
TEST(PageRanges, NamePagesOnceInTheirOrder) {
  const struct {
    const char16_t* text;
    int32_t count;
    std::vector<int32_t> want;
  } cases[] = {
      {u"", 5, {0, 1, 2, 3, 4}},       {u"   ", 3, {0, 1, 2}},     {u"2,2,1-3", 5, {1, 0, 2}},
      {u"4-9", 5, {3, 4}},             {u"3-", 5, {2, 3, 4}},      {u"7-9", 5, {}},
      {u" 1 - 2 , ,5", 5, {0, 1, 4}},  {u"3-1", 5, {}},            {u"0-2", 5, {}},
      {u"-2", 5, {}},                  {u"x", 5, {}},              {u"1;2", 5, {}},
      {u"1", 0, {}},                   {u"99999999999999", 5, {}},
  };
  for (const auto& c : cases) {
    // The leftover 42 must be gone in every case, also where no page is named: the function
    // replaces the vector and does not append.
    std::vector<int32_t> pages{42};
    EXPECT_EQ(ParsePageRange(c.text, c.count, pages), static_cast<int32_t>(c.want.size())) << vx::U8(c.text);
    EXPECT_EQ(pages, c.want) << vx::U8(c.text);
  }
}

TEST_F(Printing, PrintersAndTheirAbilities) {
  std::vector<PrinterInfo> list;
  ASSERT_EQ(ListPrinters(list), 2);
  EXPECT_TRUE(list[0].IsDefault);
  EXPECT_FALSE(list[1].IsDefault);
  EXPECT_EQ(list[0].Location, u"Room 2");
  EXPECT_EQ(DefaultPrinterName(), u"Office");
  PrinterCaps caps;
  ASSERT_TRUE(PrinterCapabilities(u"", caps));  // the default printer
  EXPECT_EQ(caps.PaperCount, 2);
  EXPECT_TRUE(caps.Duplex);
  EXPECT_FALSE(PrinterCapabilities(u"Nowhere", caps));
  EXPECT_EQ(PrintLastError(), u"no such printer: Nowhere");
  // A failed query leaves no abilities from the earlier successful one in caps.
  EXPECT_EQ(caps.PaperCount, 0);
  EXPECT_TRUE(PrinterCapabilities(u"Office", caps));
  // A call that succeeds clears the last error, so an old message cannot be taken for a new
  // failure.
  EXPECT_EQ(PrintLastError(), u"");
}

TEST_F(Printing, AMissingSpoolerSaysSoEveryTime) {
  fake.loads = false;
  SetPrintSpooler(&fake);
  std::vector<PrinterInfo> list;
  EXPECT_EQ(ListPrinters(list), 0);
  const std::u16string why = u"lpstat / lpoptions / lp not found (CUPS is not installed)";
  EXPECT_EQ(PrintLastError(), why);
  EXPECT_EQ(DefaultPrinterName(), u"");
  EXPECT_EQ(PrintLastError(), why);  // not tried again, but said again
  // ListPrinters and DefaultPrinterName together made one attempt; the second call repeats the
  // remembered reason.
  EXPECT_EQ(fake.loadCalls, 1);
  // With a page and a named printer in place, the missing spooler is the one thing left to fail
  // on.
  Pages(1);
  VXPRINTJOB job;
  job.Printer = u"Office";
  EXPECT_FALSE(PrintDocument(doc, &job));
  EXPECT_EQ(PrintLastError(), why);
}

TEST_F(Printing, JobsCheckTheirInputFirst) {
  // Each step removes the cause of the failure before it, so the checks are met one at a time: no
  // pages, a range that names none, no printer. None of them may get as far as Submit.
  VXPRINTJOB job;
  EXPECT_FALSE(PrintDocument(doc, &job));
  EXPECT_EQ(PrintLastError(), u"nothing to print");
  Pages(5);
  job.PageRange = u"3-1";
  EXPECT_FALSE(PrintDocument(doc, &job));
  EXPECT_EQ(PrintLastError(), u"the page range names no page: 3-1");
  job.PageRange = u"7-9";
  EXPECT_FALSE(PrintDocument(doc, &job));
  // An empty range means all pages, which lets the job get past the range check to the search for
  // a printer.
  job.PageRange.clear();
  fake.defaultPrinter.clear();
  EXPECT_FALSE(PrintDocument(doc, &job));
  EXPECT_EQ(PrintLastError(), u"no printer");
  EXPECT_TRUE(fake.jobs.empty());
}

// Progress is a plain function with no access to the fixture, so its switch and record are
// globals. They outlive a test: g_progress has to be cleared before a run that compares it, and
// the switch set back after use.
bool g_cancelAt2 = false;
std::vector<std::pair<int32_t, int32_t>> g_progress;
bool Progress(VX_PRINTDOC*, int32_t done, int32_t total, void*) {
  g_progress.emplace_back(done, total);
  // False stops the job. The call is recorded first, so the step that cancels is in g_progress
  // too.
  return !(g_cancelAt2 && done == 2);
}

TEST_F(Printing, BandsPagesAndTheSpoolerRequest) {
  Pages(3);
  VXPRINTJOB job;
  // No copies is raised to one, and the correction is written back into the caller's job as well
  // as into the request.
  job.Copies = 0;
  job.Collate = true;
  // Two sheets in the order asked: sheet 0 is page 3 and sheet 1 is page 1, so the progress total
  // is 2 and not 3.
  job.PageRange = u"3,1";
  job.Duplex = 1;
  job.Color = false;
  job.Progress = Progress;
  g_progress.clear();
  ASSERT_TRUE(PrintDocument(doc, &job)) << vx::U8(PrintLastError());
  EXPECT_EQ(job.Copies, 1);
  ASSERT_EQ(fake.jobs.size(), 1u);
  const SpoolRequest& r = fake.jobs[0];
  EXPECT_EQ(r.Printer, u"Office");
  EXPECT_EQ(r.Title, u"Report");
  EXPECT_EQ(r.Copies, 1);
  EXPECT_TRUE(r.Collate);
  EXPECT_EQ(r.Media, "A4");
  EXPECT_EQ(r.Sides, "two-sided-long-edge");
  EXPECT_EQ(r.ColorMode, "monochrome");
  EXPECT_EQ(g_progress, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {2, 2}}));
  // 600 dpi A4: 4961 pixels wide, bands of 16 MiB.
  ASSERT_FALSE(fake.bands.empty());
  // A row takes 4961 * 4 = 19844 bytes, and 16777216 / 19844 rounds down to 845 rows. The sheet's
  // 7016 rows therefore need eight full bands and a last one of 256.
  const int32_t rows = 16777216 / (4961 * 4);
  int32_t covered = 0;
  uint64_t inked = 0;
  for (const auto& b : fake.bands) {
    if (b.sheet != 0) continue;
    EXPECT_EQ(b.width, 4961);
    // Each band has to start where the one before ended, so the sum below can reach the sheet
    // height only without gaps or overlaps.
    EXPECT_EQ(b.top, covered);
    covered += b.rows;
    inked += b.inked;
  }
  // 841.89 points * 600 / 72 = 7015.75, rounded to 7016.
  EXPECT_EQ(covered, 7016);
  EXPECT_EQ(fake.bands[0].rows, rows);
  // The slack of 2400 pixels is one pixel along each of the four 600-pixel edges, for a square
  // that does not fall exactly on the pixel grid.
  EXPECT_NEAR(static_cast<double>(inked), 600.0 * 600.0, 600.0 * 4);  // the square inch
  // The job is a raster PDF of two pages.
  const std::string& pdf = fake.pdfs[0];
  // rfind with position 0 tests the start of the string alone.
  EXPECT_EQ(pdf.rfind("%PDF-1.7", 0), 0u);
  EXPECT_NE(pdf.find("/Count 2 "), std::string::npos);
  EXPECT_NE(pdf.find("/MediaBox [0 0 595.276 841.89]"), std::string::npos);
}

TEST_F(Printing, CancelsAndSpoolerFailuresAreNotPrinted) {
  Pages(3);
  VXPRINTJOB job;
  job.Progress = Progress;
  g_cancelAt2 = true;
  EXPECT_FALSE(PrintDocument(doc, &job));
  g_cancelAt2 = false;
  EXPECT_EQ(PrintLastError(), u"cancelled");
  // Page 2 of 3 was already drawn when the callback said no, yet no part of the job may be
  // submitted.
  EXPECT_TRUE(fake.jobs.empty());
  fake.submitFails = true;
  fake.dpi = 72;
  job.Copies = 2;
  EXPECT_FALSE(PrintDocument(doc, &job));
  EXPECT_EQ(PrintLastError(), u"lp failed: the printer is on fire");
  // One entry: the job that failed in Submit. The cancelled one before it left none.
  ASSERT_EQ(fake.jobs.size(), 1u);
  EXPECT_EQ(fake.jobs[0].Copies, 2);
  EXPECT_FALSE(fake.jobs[0].Collate);
}

TEST_F(Printing, PaperKindsAndResolutionsReachTheJob) {
  // 176 mm is 498.898 points, the width used below. The sizes of 0 show that the paper kind alone
  // decides the sheet.
  PageSetup b5{VXPAPER_B5, 0, 0, false, 20, 20, 20, 20};
  vxPrintDoc_SetPageSetup(doc, &b5);
  Pages(1);
  fake.dpi = 1200;  // rendered at 600
  VXPRINTJOB job;
  // A value that is no known duplex mode prints on one side.
  job.Duplex = 7;
  ASSERT_TRUE(PrintDocument(doc, &job));
  EXPECT_EQ(fake.jobs[0].Media, "Custom.176x250mm");
  EXPECT_EQ(fake.jobs[0].Sides, "one-sided");
  EXPECT_EQ(fake.jobs[0].ColorMode, "color");
  // 498.898 * 600 / 72 + 0.5 = 4157.98, cut to 4157 pixels; at 300 dpi the same sum gives 2079.
  EXPECT_EQ(fake.bands[0].width, static_cast<int32_t>(498.898f * 600 / 72 + 0.5f));
  // Bands of the first run would otherwise stay in front, and bands[0] below would still show the
  // 600 dpi width.
  fake.bands.clear();
  fake.dpi = 0;  // unknown: 300
  ASSERT_TRUE(PrintDocument(doc, &job));
  EXPECT_EQ(fake.bands[0].width, static_cast<int32_t>(498.898f * 300 / 72 + 0.5f));
}

TEST_F(Printing, AJobToAFileWritesThePdf) {
  Pages(2);
  fake.loads = false;  // a file needs no spooler
  SetPrintSpooler(&fake);
  VXPRINTJOB job;
  const std::string dir = std::string(VX_BINARY_DIR) + "/pdf_tests";
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/printed.pdf";
  job.OutputFile = vx::U16(path);
  ASSERT_TRUE(PrintDocument(doc, &job)) << vx::U8(PrintLastError());
  EXPECT_TRUE(fake.jobs.empty());
  // The shell returns the status of the last command, so pclose reports on pdfinfo; qpdf is judged
  // by its text in the output.
  FILE* p = popen(("qpdf --check '" + path + "' 2>&1; pdfinfo '" + path + "' 2>&1").c_str(), "r");
  std::string out;
  char buf[512];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  EXPECT_EQ(pclose(p), 0) << out;
  EXPECT_NE(out.find("No syntax or stream encoding errors"), std::string::npos) << out;
  EXPECT_NE(out.find("Pages:           2"), std::string::npos) << out;
  job.OutputFile = vx::U16(dir + "/no/such/folder/x.pdf");
  EXPECT_FALSE(PrintDocument(doc, &job));
  EXPECT_NE(PrintLastError(), u"");

  // A file the user may not write is not printed over, though its folder
  // would let a new file be renamed into its place. Root may write any
  // file: the job runs in a child that has become another user.
  char pattern[] = "/tmp/printed_readonly_XXXXXX";
  // mkdtemp writes the generated name into pattern itself, which is why it is an array and is used
  // as the path from here on.
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string kept = std::string(pattern) + "/kept.pdf";
  std::ofstream(kept) << "old";
  // The other user gets the folder as well as the file. Owning the folder, that user could replace
  // the file by a rename, so the refusal has to come from the file's own mode.
  for (const std::string& p : {std::string(pattern), kept})
    ASSERT_EQ(chown(p.c_str(), testsupport::kOtherUser, testsupport::kOtherUser), 0);
  ASSERT_EQ(chmod(kept.c_str(), 0444), 0);
  job.OutputFile = vx::U16(kept);
  // Variables changed in the child do not come back, so its exit status carries both answers as
  // bits: 1 for not printed, 2 for an error that names the file.
  const int outcome = testsupport::RunAsOtherUser([&] {
    return (PrintDocument(doc, &job) ? 0 : 1) | (PrintLastError().find(u"kept.pdf") != std::u16string::npos ? 2 : 0);
  });
  EXPECT_EQ(outcome, 3) << "1 not printed, 2 the error names the file";
  std::ifstream in(kept);
  EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == "old") << "the file was printed over";
  std::filesystem::remove_all(pattern);
}

// The image each page object of a raster PDF shows first, in page order:
// the same number twice is the same sheet printed again.
std::vector<int32_t> FirstBandOfEachPage(const std::string& pdf) {
  std::vector<int32_t> out;
  // Works on the raw bytes: from each page object it looks ahead to the first "/B0 " and reads the
  // object number behind it, so "/B0 12 0 R" gives 12. It relies on each page naming its own first
  // image after the marker.
  for (size_t at = pdf.find("/Type /Page /Parent"); at != std::string::npos;
       at = pdf.find("/Type /Page /Parent", at + 1)) {
    const size_t band = pdf.find("/B0 ", at);
    if (band == std::string::npos) break;
    out.push_back(std::atoi(pdf.c_str() + band + 4));
  }
  return out;
}

// A file has no spooler to make the copies: they are its sheets, collated
// or not as the job asks, and the progress counts every one of them.
TEST_F(Printing, AJobToAFileHoldsEveryCopyInTheJobsOrder) {
  Pages(2);
  const std::string dir = std::string(VX_BINARY_DIR) + "/pdf_tests";
  std::filesystem::create_directories(dir);
  const struct {
    bool collate;
    std::vector<int32_t> sheets;  // 0-based source page of each sheet
  } cases[] = {{true, {0, 1, 0, 1}}, {false, {0, 0, 1, 1}}};
  for (const auto& c : cases) {
    const std::string path = dir + "/copies.pdf";
    // Both cases write the same path; without this, a run that wrote nothing could be judged by
    // the file of the case before.
    std::filesystem::remove(path);
    VXPRINTJOB job;
    job.OutputFile = vx::U16(path);
    job.Copies = 2;
    job.Collate = c.collate;
    job.Progress = Progress;
    g_progress.clear();
    ASSERT_TRUE(PrintDocument(doc, &job)) << vx::U8(PrintLastError());
    EXPECT_TRUE(fake.jobs.empty());
    // Two pages in two copies are four sheets, and the total is 4 from the first call on.
    EXPECT_EQ(g_progress, (std::vector<std::pair<int32_t, int32_t>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));
    std::ifstream in(path, std::ios::binary);
    const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(pdf.find("/Count 4 "), std::string::npos) << c.collate;
    const std::vector<int32_t> bands = FirstBandOfEachPage(pdf);
    ASSERT_EQ(bands.size(), 4u) << c.collate;
    // The second source page first appears as sheet 1 when collated (0, 1, 0, 1) and as sheet 2
    // when not (0, 0, 1, 1).
    EXPECT_NE(bands[0], bands[c.collate ? 1 : 2]) << c.collate;
    // The object numbers are not known beforehand, so all pairs are compared for which sheets are
    // alike, not for values.
    for (size_t i = 0; i < 4; ++i)
      for (size_t j = 0; j < 4; ++j)
        EXPECT_EQ(bands[i] == bands[j], c.sheets[i] == c.sheets[j]) << c.collate << " sheets " << i << ", " << j;
    EXPECT_EQ(std::system(("qpdf --check '" + path + "' > /dev/null 2>&1").c_str()), 0) << c.collate;
  }
  // A count past the dialog's 999, set by a program, prints 999.
  VXPRINTJOB job;
  job.OutputFile = vx::U16(dir + "/many.pdf");
  job.Copies = 2000000000;
  // One page keeps sheets and copies equal, so the final progress of 999 is the copy count itself.
  job.PageRange = u"1";
  job.Progress = Progress;
  g_progress.clear();
  ASSERT_TRUE(PrintDocument(doc, &job)) << vx::U8(PrintLastError());
  ASSERT_FALSE(g_progress.empty());
  EXPECT_EQ(g_progress.back(), std::make_pair(999, 999));
}

}  // namespace vxPrinter_printer_test
}  // namespace ctltest
