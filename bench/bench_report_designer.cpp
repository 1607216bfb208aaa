// The report designer in the offscreen driver with software rendering:
// opening a 300-item report on the design surface (reading it, laying out
// its bands) and painting its first frame (goal under 50 ms), one frame of
// the open report alone, and the preview of 1,000 sample rows (the rows read
// from the report's sample file, the pages laid out and the first shown;
// goal under 300 ms), also with every page laid out, and a frame of a band
// a hundred million points tall (goal under 50 ms). Each benchmark reports its mean in "ms" and whether
// that is within its goal in "goal_met" (1 or 0).
#include <SDL3/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "base/text.h"
#include "bench/offscreen_window.h"
#include "design/reportdesigner/reportsurface.h"
#include "platform/fs.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxPrint/vxPrintDoc.h"
#include "vxControls/vxReportDef/vxReportDef.h"
#include "vxControls/vxReportViewer/vxReportViewer.h"
#include "bench/verdict.h"

namespace {

std::u16string Num(int32_t v) { return vx::Utf16FromUtf8(std::to_string(v)); }

// A report of `count` items over five bands: a title, a page header of
// column headings, the detail of one source with its fields, a group of
// totals and a page footer. Items are texts, fields, lines and boxes.
std::u16string LargeReport(int32_t count = 300) {
  std::u16string text =
      u"format = 1\n[report]\ntitle = \"Orders\"\n[[source]]\nname = \"Orders\"\n"
      u"[[source.field]]\nname = \"Customer\"\n[[source.field]]\nname = \"City\"\n"
      u"[[source.field]]\nname = \"Amount\"\nkind = \"float\"\n[[source.field]]\nname = \"Qty\"\nkind = \"int\"\n";
  static const char16_t* const kBands[] = {u"title", u"head", u"group", u"detail", u"foot"};
  static const char16_t* const kKinds[] = {u"report_header", u"page_header", u"group_header", u"detail",
                                           u"page_footer"};
  for (int32_t b = 0; b < 5; ++b) {
    text += u"[[band]]\nid = \"" + std::u16string(kBands[b]) + u"\"\nkind = \"" + kKinds[b] + u"\"\nheight = 60\n";
    if (b == 2) text += u"group = \"[City]\"\n";
    if (b == 3) text += u"source = \"Orders\"\n";
  }
  static const char16_t* const kFields[] = {u"Customer", u"City", u"Amount", u"Qty"};
  for (int32_t i = 0; i < count; ++i) {
    const int32_t band = i % 5, slot = i / 5;
    const int32_t x = 4 + (slot % 12) * 46, y = 2 + (slot / 12) * 11;
    text += u"[[item]]\nid = \"i" + Num(i) + u"\"\nband = \"" + kBands[band] + u"\"\n";
    switch (i % 4) {
      case 0: text += u"kind = \"text\"\ntext = \"Label " + Num(i) + u"\"\n"; break;
      case 1: text += u"kind = \"field\"\nexpr = \"[" + std::u16string(kFields[slot % 4]) + u"]\"\n"; break;
      case 2: text += u"kind = \"line\"\n"; break;
      default: text += u"kind = \"box\"\n"; break;
    }
    text += u"rect = [" + Num(x) + u", " + Num(y) + u", 42, 10]\n";
  }
  return text;
}

// `rows` rows of the report's one source, as the designer's sample file holds them.
std::u16string SampleRowsText(int32_t rows) {
  static const char16_t* const kCities[] = {u"Bern", u"Lyon", u"Graz", u"Turin", u"Gent"};
  std::u16string text;
  for (int32_t n = 1; n <= rows; ++n)
    text += u"\n[[Orders]]\nCustomer = \"Customer " + Num(n) + u"\"\nCity = \"" + kCities[n % 5] +
            u"\"\nAmount = " + Num(n * 3) + u".25\nQty = " + Num(n % 17) + u"\n";
  return text;
}

struct Fixture {
  VX_HOST* host = nullptr;
  ReportSurface surface;
  std::u16string text = LargeReport();
  std::string folder;
  Fixture() {
    host = benchwin::OpenOffscreenHost(1400, 900);
    ReportSurface_Create(&surface, vxHost_Root(host), 1);
    vxWidget_SetBounds(surface.outer, 0, 0, 1400, 900);
    ReportSurface_Arrange(&surface);
    char pattern[] = "/tmp/bench-report-XXXXXX";
    const char* made = mkdtemp(pattern);
    folder = made ? made : "/tmp";
    (void)vx::WriteAtomic(folder + "/Orders.vxreport", vx::Utf8FromUtf16(text));
    (void)vx::WriteAtomic(folder + "/Orders.sample.toml", vx::Utf8FromUtf16(SampleRowsText(1000)));
    surface.report_path = vx::Utf16FromUtf8(folder + "/Orders.vxreport");
    if (VX_REPORTDEF* def = vxReportDef_LoadText(text, &errors)) vxReportDef_Destroy(def);
  }
  std::u16string errors;  // of reading the report, for the failure's message
};

Fixture& F() {
  static Fixture f;
  return f;
}

// Times each iteration of `body` and reports the mean against the goal.
template <class Body>
void Timed(benchmark::State& state, const char* what, double goalMs, Body body) {
  double total = 0;
  int64_t runs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!body()) {
      state.SkipWithError(("the step failed: " + vx::Utf8FromUtf16(F().errors)).c_str());
      break;
    }
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ++runs;
  }
  const double mean = runs ? total / double(runs) : 0;
  state.counters["ms"] = mean;
  state.counters["goal_ms"] = goalMs;
  state.counters["goal_met"] = runs && mean < goalMs ? 1 : 0;
  if (runs) benchverdict::AtMost(what, mean, goalMs, "ms");
}

void BM_OpenReportAndPaint(benchmark::State& state) {
  Fixture& f = F();
  Timed(state, "the report opened and painted", 50, [&] {
    if (!ReportSurface_LoadText(&f.surface, f.text)) return false;
    vxHost_Render(f.host, true);
    return true;
  });
  state.counters["items"] = f.surface.def ? double(f.surface.def->items.size()) : 0;
}
BENCHMARK(BM_OpenReportAndPaint)->Unit(benchmark::kMillisecond);

void BM_FrameOfTheOpenReport(benchmark::State& state) {
  Fixture& f = F();
  ReportSurface_LoadText(&f.surface, f.text);
  Timed(state, "a frame of the open report", 50, [&] {
    vxHost_Render(f.host, true);
    return true;
  });
}
BENCHMARK(BM_FrameOfTheOpenReport)->Unit(benchmark::kMillisecond);

void BM_PreviewThousandSampleRows(benchmark::State& state) {
  Fixture& f = F();
  ReportSurface_LoadText(&f.surface, f.text);
  std::u16string message;
  Timed(state, "preview of 1,000 sample rows", 300, [&] {
    message = ReportSurface_SetPreview(&f.surface, true);
    vxHost_Render(f.host, true);
    const bool ok = f.surface.preview && f.surface.viewer;
    ReportSurface_SetPreview(&f.surface, false);
    return ok;
  });
  if (!message.empty()) state.SetLabel(vx::Utf8FromUtf16(message));
  state.counters["rows"] = 1000;
}
BENCHMARK(BM_PreviewThousandSampleRows)->Unit(benchmark::kMillisecond);

// The same preview with every page laid out, as
// paging to the last page or printing needs.
void BM_PreviewThousandSampleRowsAllPages(benchmark::State& state) {
  Fixture& f = F();
  ReportSurface_LoadText(&f.surface, f.text);
  int32_t pages = 0, rows = 0;
  Timed(state, "preview of 1,000 sample rows, every page laid out", 300, [&] {
    ReportSurface_SetPreview(&f.surface, true);
    VX_PRINTDOC* doc = f.surface.viewer ? vxReportViewer_GetDoc(f.surface.viewer) : nullptr;
    if (doc)
      while (!vxPrintDoc_IsComplete(doc) && GeneratePages(doc, 64)) {
      }
    pages = doc ? vxPrintDoc_PageCount(doc) : 0;
    rows = f.surface.sample_state.rows.empty() ? 0 : f.surface.sample_state.rows[0]->rowCount;
    vxHost_Render(f.host, true);
    ReportSurface_SetPreview(&f.surface, false);
    return pages > 0;
  });
  state.counters["pages"] = pages;
  state.counters["rows"] = rows;
}
BENCHMARK(BM_PreviewThousandSampleRowsAllPages)->Unit(benchmark::kMillisecond);

// A frame of a report whose one band is a hundred million points tall, as
// a slip of the keyboard in its height row makes it: the rulers draw what
// the view shows, not the band's whole length.
void BM_FrameOfAVeryTallBand(benchmark::State& state) {
  Fixture& f = F();
  const std::u16string tall =
      u"format = 1\n[[band]]\nid = \"detail\"\nkind = \"detail\"\nheight = 100000000\n"
      u"[[item]]\nid = \"t\"\nband = \"detail\"\ntext = \"x\"\nrect = [4, 4, 40, 10]\n";
  if (!ReportSurface_LoadText(&f.surface, tall)) {
    state.SkipWithError("the tall report did not load");
    return;
  }
  Timed(state, "a frame of a band 100,000,000 points tall", 50, [&] {
    vxHost_Render(f.host, true);
    return true;
  });
}
BENCHMARK(BM_FrameOfAVeryTallBand)->Unit(benchmark::kMillisecond);

}  // namespace

VX_BENCHMARK_MAIN();
