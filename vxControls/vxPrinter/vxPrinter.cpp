/*
 * Turns stored pages into a raster PDF and either saves it or hands it to a print spooler.
 * PrintDocument checks the job, resolves the page range and the printer, and passes a list of page
 * indexes to PrintPages, which renders each page in horizontal bands and places them as images.
 * Calls that need the spooler go through LoadPrintingApi, which tries to load it once and
 * remembers the outcome. The spooler, its load state and the last error are shared by the whole
 * module; on failure the reason is left for PrintLastError.
 */
#include "vxControls/vxPrinter/vxPrinter.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>

#include "base/text.h"
#include "vxControls/vxControl/vxControl.h"
#include "vxControls/vxPdf/vxPdf.h"
#include "vxControls/vxPdf/vxPdfWriter.h"
#include "vxControls/vxPrint/vxPageRender.h"
#include "vxControls/vxPrint/vxPrintDoc.h"

namespace {

bool g_init = false;
constexpr int32_t kMostCopies = 999;
// Not owned; null stands for the CUPS spooler.
PrintSpooler* g_spooler = nullptr;
int32_t g_loadState = 0;  // 0 not tried, 1 loaded, 2 failed
// Kept apart from g_lastError, which the public calls clear, so that the reason can be given
// again.
std::u16string g_loadFailure;
std::u16string g_lastError;

PrintSpooler& Spooler() { return g_spooler ? *g_spooler : *CupsSpooler(); }

void SetError(std::u16string text) { g_lastError = std::move(text); }

// Strips spaces at both ends, but null characters only at the end. Tabs stay, and so make a page
// range invalid.
std::u16string Trim(std::u16string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && s[a] == u' ') ++a;
  while (b > a && (s[b - 1] == u' ' || s[b - 1] == u'\0')) --b;
  return std::u16string(s.substr(a, b - a));
}

// True for empty text as well. ParsePageRange relies on that for an open end such as "5-" and
// tests for an empty start itself.
bool AllDigits(std::u16string_view s) {
  return std::all_of(s.begin(), s.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// Expects digits only. The value stops at 1000000000, so a digit string of any length cannot
// overflow.
int64_t Number(std::u16string_view s) {
  int64_t v = 0;
  for (char16_t c : s) v = std::min<int64_t>(v * 10 + (c - u'0'), 1000000000);
  return v;
}

// The paper the spooler is asked for: its name for the sizes CUPS knows by
// name, else a custom size in millimetres.
std::string MediaOf(const StoredPage& first, int32_t kind) {
  // Indexed by kind - 1, so the order must follow the VXPAPER values. The empty entry sends its
  // kind on to the custom size.
  static const char* const names[] = {"A4", "Letter", "Legal", "A3", "A5", "", "Tabloid", "Executive"};
  if (kind >= VXPAPER_A4 && kind <= VXPAPER_EXECUTIVE && names[kind - 1][0]) return names[kind - 1];
  // There are 2.834645669 points to a millimetre (72 / 25.4), so 595.276 by 841.89 points becomes
  // "Custom.210x297mm".
  auto mm = [](float points) { return std::to_string(static_cast<int64_t>(std::nearbyint(points / 2.834645669))); };
  return "Custom." + mm(first.PaperWidth) + "x" + mm(first.PaperHeight) + "mm";
}

// One sheet's bands as image objects and its page object.
struct RasterPdf {
  PdfWriter W;
  // Page references such as "12 0 R ", gathered sheet by sheet for the page tree, which is written
  // last.
  std::string Kids;
  int32_t Pages = 0;
};

// Each band is an image's object number and its top offset in points; names and heights match it
// by index. The images are only referred to, so a second call with the same bands adds another
// copy of the page without storing the pixels again.
void AddRasterPage(RasterPdf& pdf, const std::vector<std::pair<int32_t, float>>& bands, float pageW, float pageH,
                   std::vector<std::string>& names, const std::vector<float>& heights) {
  PdfPageContent c;
  c.PageHeight = pageH;
  std::string xobjects;
  for (size_t i = 0; i < bands.size(); ++i) {
    PlaceXObject(c, names[i], 0, bands[i].second, pageW, heights[i]);
    xobjects += "/" + names[i] + " " + std::to_string(bands[i].first) + " 0 R ";
  }
  const int32_t content = NewObjectNumber(pdf.W);
  WritePdfStream(pdf.W, content, "", reinterpret_cast<const uint8_t*>(c.Text.data()), c.Text.size(), true);
  const int32_t page = NewObjectNumber(pdf.W);
  // The parent is object 2, the page tree, whose number PrintPages reserves before any page is
  // made.
  WritePdfObject(pdf.W, page,
                 "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + FormatPdfNumber(pageW) + " " + FormatPdfNumber(pageH) +
                     "] /Resources << /XObject << " + xobjects + ">> >> /Contents " + std::to_string(content) +
                     " 0 R >>");
  pdf.Kids += std::to_string(page) + " 0 R ";
  pdf.Pages += 1;
}

// Owns the drawing surface and the two renderers on top of it. Free releases them from the top
// down, as each one uses the next, and nulls the pointers so that the destructor can follow an
// explicit Free.
struct Band {
  SDL_Surface* Surface = nullptr;
  SDL_Renderer* Renderer = nullptr;
  PageRenderer* Pages = nullptr;
  int32_t Width = 0, Rows = 0;
  ~Band() { Free(); }
  void Free() {
    PageRenderer_Destroy(Pages);
    if (Renderer) SDL_DestroyRenderer(Renderer);
    if (Surface) SDL_DestroySurface(Surface);
    Pages = nullptr;
    Renderer = nullptr;
    Surface = nullptr;
  }
};

// Needs a document with pages and a list of valid zero-based indexes, both of which PrintDocument
// ensures. Nothing is saved or submitted until every sheet is in the PDF, so a cancelled or failed
// run leaves no partial output.
bool PrintPages(VX_PRINTDOC* doc, const std::u16string& printer, VXPRINTJOB* job, const std::vector<int32_t>& list) {
  // A job written to a file needs no spooler.
  const bool toFile = !job->OutputFile.empty();
  if (!toFile && !LoadPrintingApi()) return false;
  PrintSpooler& spooler = Spooler();
  SpoolRequest request;
  request.Printer = printer;
  // The title falls back from the job's name to the document's title to "Document"; it also goes
  // into the PDF's information object.
  request.Title = !job->DocumentName.empty() ? job->DocumentName : !doc->Title.empty() ? doc->Title : u"Document";
  request.Copies = job->Copies;
  request.Collate = job->Collate;
  // One paper size serves the whole job, taken from the document's first page even when the range
  // leaves that page out.
  request.Media = MediaOf(doc->Pages[0], doc->Setup.PaperKind);
  request.Sides = job->Duplex == 1 ? "two-sided-long-edge" : job->Duplex == 2 ? "two-sided-short-edge" : "one-sided";
  request.ColorMode = job->Color ? "color" : "monochrome";
  int32_t dpi = toFile ? 0 : spooler.Resolution(printer);
  if (dpi <= 0) dpi = 300;
  // The cap limits the pixels to render: a 1200 dpi printer is served at 600, a scale of about
  // 8.33 pixels per point.
  const int32_t r = std::min(dpi, 600);
  const float scale = static_cast<float>(r) / 72.0f;
  // The spooler makes the copies (and collates them). A file has no spooler
  // behind it, so its sheets are the copies themselves, in the order the
  // job asks for; a page's bands are made once and every copy of it shows them.
  std::vector<int32_t> sheets;
  // At most the Print dialog's 999: a count a program set past that would
  // fill memory with sheets.
  const int32_t copies = toFile ? std::clamp(job->Copies, 1, kMostCopies) : 1;
  // For pages 0 and 1 in two copies, collated order is 0, 1, 0, 1 and uncollated order is 0, 0, 1,
  // 1.
  if (job->Collate) {
    for (int32_t c = 0; c < copies; ++c) sheets.insert(sheets.end(), list.begin(), list.end());
  } else {
    for (int32_t p : list) sheets.insert(sheets.end(), static_cast<size_t>(copies), p);
  }
  const int32_t total = static_cast<int32_t>(sheets.size());
  RasterPdf pdf;
  WritePdfHeader(pdf.W);
  // Reserves objects 1 to 3 for the catalog, the page tree and the information object. This must
  // come before any other object, since the numbers are written out literally in the PDF text.
  for (int i = 0; i < 3; ++i) NewObjectNumber(pdf.W);
  Band band;
  struct Rendered {
    std::vector<std::pair<int32_t, float>> placed;
    std::vector<std::string> names;
    std::vector<float> heights;
  };
  // Indexed by page number in the document, not by sheet, so that a later copy finds the images of
  // the first.
  std::vector<Rendered> rendered(doc->Pages.size());
  std::vector<bool> done(doc->Pages.size(), false);
  int32_t printed = 0;
  for (int32_t p : sheets) {
    const StoredPage& page = doc->Pages[static_cast<size_t>(p)];
    Rendered& made = rendered[static_cast<size_t>(p)];
    if (!done[static_cast<size_t>(p)]) {
      done[static_cast<size_t>(p)] = true;
      // A page too narrow for a pixel still gets one, so the band rows stay defined.
      const int32_t w = std::max(1, static_cast<int32_t>(std::floor(page.Width * r / 72.0f + 0.5f)));
      // Rounded to the nearest pixel: at 300 dpi a page of 595.276 by 841.89 points is 2480 by
      // 3508.
      const int32_t h = std::max(1, static_cast<int32_t>(std::floor(page.Height * r / 72.0f + 0.5f)));
      // The surface is kept from page to page while the width is the same; the page height does
      // not matter, as the row count depends on the width alone.
      if (!band.Surface || band.Width != w) {
        band.Free();
        band.Width = w;
        // Aims at 16 MiB per band with 4 bytes a pixel, and at least 16 rows. A width of 2480
        // gives 1691 rows, so a page 3508 high takes three bands, starting at 0, 1691 and 3382,
        // the last with 126 rows.
        band.Rows = std::max(16, 16777216 / (w * 4));
        band.Surface = SDL_CreateSurface(w, band.Rows, SDL_PIXELFORMAT_ARGB8888);
        band.Renderer = band.Surface ? SDL_CreateSoftwareRenderer(band.Surface) : nullptr;
        if (band.Renderer) SDL_SetRenderDrawBlendMode(band.Renderer, SDL_BLENDMODE_BLEND);
        band.Pages = PageRenderer_Create(band.Renderer, nullptr);
        if (!band.Surface || !band.Renderer || !band.Pages) {
          SetError(u"no memory for a band");
          return false;
        }
      }
      for (int32_t t = 0; t < h; t += band.Rows) {
        const int32_t bh = std::min(band.Rows, h - t);
        // The surface is reused, so any clip left by the previous band is lifted and its pixels
        // are painted over with white paper.
        SDL_SetRenderClipRect(band.Renderer, nullptr);
        SDL_SetRenderDrawColor(band.Renderer, 255, 255, 255, 255);
        SDL_RenderClear(band.Renderer);
        // The page is moved up by t pixels, which puts its row t on the first row of the surface.
        RenderPage(band.Pages, doc, p, 0, static_cast<float>(-t), scale, nullptr);
        // SDL queues drawing commands; without the flush the surface could be read before they
        // have been carried out.
        SDL_FlushRenderer(band.Renderer);
        // Only the first bh rows belong to this band. The sheet number counts from zero, and a
        // repeated copy brings no further calls.
        spooler.Band(printed, t, band.Surface, bh);
        // A view of the first bh rows that shares the band's pixels, so a short last band is
        // stored without the rows below it. Destroying the view leaves the band's own pixels
        // alone.
        SDL_Surface* rows =
            SDL_CreateSurfaceFrom(w, bh, SDL_PIXELFORMAT_ARGB8888, band.Surface->pixels, band.Surface->pitch);
        const int32_t number = NewObjectNumber(pdf.W);
        WriteImageXObject(pdf.W, number, rows);
        SDL_DestroySurface(rows);
        // Back from pixels to points: row 1691 at 300 dpi is 405.84 points from the top.
        made.placed.emplace_back(number, static_cast<float>(t) * 72.0f / static_cast<float>(r));
        // Names start again at B0 on every page, which works because each page object has its own
        // resource dictionary.
        made.names.push_back("B" + std::to_string(made.names.size()));
        made.heights.push_back(static_cast<float>(bh) * 72.0f / static_cast<float>(r));
      }
    }
    // Outside the test above, so every sheet gets a page object, including copies whose bands
    // already exist.
    AddRasterPage(pdf, made.placed, page.Width, page.Height, made.names, made.heights);
    printed += 1;
    // Called after each sheet, copies included, with a count running from 1 to total; a false
    // result cancels the job.
    if (job->Progress && !job->Progress(doc, printed, total, job->UserData)) {
      SetError(u"cancelled");
      return false;
    }
  }
  band.Free();
  // The count and the list of pages are complete only now, which is why the reserved objects are
  // written at the end.
  WritePdfObject(pdf.W, 2, "<< /Type /Pages /Count " + std::to_string(pdf.Pages) + " /Kids [" + pdf.Kids + "] >>");
  WritePdfObject(pdf.W, 1, "<< /Type /Catalog /Pages 2 0 R >>");
  WritePdfObject(pdf.W, 3, PdfInfoBody(request.Title, u"", u""));
  WritePdfTrailer(pdf.W);
  if (toFile) {
    std::u16string why;
    if (!SavePdfFile(job->OutputFile, pdf.W.Out, &why)) {
      SetError(why);
      return false;
    }
    return true;
  }
  // The job counts as printed only once the spooler has taken it.
  std::u16string why;
  if (!spooler.Submit(request, pdf.W.Out, &why)) {
    SetError(why.empty() ? u"the printer refused the job: " + printer : why);
    return false;
  }
  return true;
}

}  // namespace

// Null brings back the CUPS spooler. The load state is reset so that the new spooler is loaded on
// its first use; the caller keeps ownership and must keep the object alive while it is set.
void SetPrintSpooler(PrintSpooler* spooler) {
  g_spooler = spooler;
  g_loadState = 0;
  g_loadFailure.clear();
}

bool LoadPrintingApi() {
  if (g_loadState == 1) return true;
  if (g_loadState == 2) {
    // Every later call says again why printing is not available.
    SetError(g_loadFailure);
    return false;
  }
  // Marked as failed before the attempt, so only a successful Load changes it. A failure lasts
  // until SetPrintSpooler is called: tools installed meanwhile are not noticed.
  g_loadState = 2;
  std::u16string why;
  if (!Spooler().Load(&why)) {
    g_loadFailure = why;
    SetError(why);
    return false;
  }
  g_loadState = 1;
  return true;
}

std::u16string PrintLastError() { return g_lastError; }

// Returns 0 both for no printers and for a failure; PrintLastError is empty in the first case.
int32_t ListPrinters(std::vector<PrinterInfo>& out) {
  out.clear();
  g_lastError.clear();
  if (!LoadPrintingApi()) return 0;
  std::u16string why;
  if (!Spooler().Printers(out, &why)) {
    // Drops whatever the spooler had added before it failed.
    out.clear();
    SetError(why);
    return 0;
  }
  const std::u16string def = Spooler().DefaultPrinter();
  // Sets the flag on every entry, replacing what the spooler put there.
  for (PrinterInfo& p : out) p.IsDefault = !def.empty() && p.Name == def;
  return static_cast<int32_t>(out.size());
}

// An empty result can mean no default printer or no printing at all; a failed load leaves its
// reason in PrintLastError.
std::u16string DefaultPrinterName() {
  g_lastError.clear();
  if (!LoadPrintingApi()) return u"";
  return Spooler().DefaultPrinter();
}

bool PrinterCapabilities(std::u16string_view printer, PrinterCaps& caps) {
  caps = PrinterCaps{};
  g_lastError.clear();
  if (!LoadPrintingApi()) return false;
  // An empty name asks about the default printer.
  const std::u16string name = printer.empty() ? Spooler().DefaultPrinter() : std::u16string(printer);
  std::u16string why;
  if (!Spooler().Capabilities(name, caps, &why)) {
    caps = PrinterCaps{};
    SetError(why.empty() ? u"no such printer: " + name : why);
    return false;
  }
  // Derived here from the names, so a spooler only has to fill the lists.
  caps.PaperCount = static_cast<int32_t>(caps.PaperNames.size());
  return true;
}

// Turns one-based text into zero-based indexes, in the order written and without repeats: "3, 1-2,
// 2" gives 2, 0, 1. Empty text means every page. A malformed part voids the whole range, so 0
// means either bad text or no page within the document.
int32_t ParsePageRange(std::u16string_view range, int32_t count, std::vector<int32_t>& pages) {
  pages.clear();
  const std::u16string text = Trim(range);
  if (count <= 0) return 0;
  if (text.empty()) {
    for (int32_t i = 0; i < count; ++i) pages.push_back(i);
    return count;
  }
  std::vector<bool> seen(static_cast<size_t>(count), false);
  size_t pos = 0;
  // The last part leaves pos one past the size and ends the loop. A trailing comma yields one
  // more, empty part, which is skipped.
  while (pos <= text.size()) {
    size_t comma = text.find(u',', pos);
    if (comma == std::u16string::npos) comma = text.size();
    const std::u16string part = Trim(std::u16string_view(text).substr(pos, comma - pos));
    pos = comma + 1;
    if (part.empty()) continue;
    const size_t dash = part.find(u'-');
    const std::u16string start = dash == std::u16string::npos ? part : Trim(std::u16string_view(part).substr(0, dash));
    const std::u16string end = dash == std::u16string::npos ? part : Trim(std::u16string_view(part).substr(dash + 1));
    if (!AllDigits(start) || !AllDigits(end) || start.empty()) {
      pages.clear();
      return 0;
    }
    // A single number is both start and end, and "4-" runs to the last page. With three pages "4-"
    // becomes 4 to 3 and is rejected, while a plain "4" is accepted but adds nothing.
    const int64_t first = Number(start), last = end.empty() ? count : Number(end);
    if (first < 1 || last < first) {
      pages.clear();
      return 0;
    }
    // Stops at the document's last page, so "2-99" costs no more than "2-".
    for (int64_t p = first; p <= std::min<int64_t>(last, count); ++p) {
      if (seen[static_cast<size_t>(p - 1)]) continue;
      seen[static_cast<size_t>(p - 1)] = true;
      pages.push_back(static_cast<int32_t>(p - 1));
    }
  }
  return static_cast<int32_t>(pages.size());
}

bool PrintDocument(VX_PRINTDOC* doc, VXPRINTJOB* job) {
  g_lastError.clear();
  if (!doc || !job || doc->Pages.empty()) {
    SetError(u"nothing to print");
    return false;
  }
  // Written back to the caller's job, so PrintPages and the spooler see at least one copy.
  if (job->Copies < 1) job->Copies = 1;
  std::vector<int32_t> list;
  if (ParsePageRange(job->PageRange, static_cast<int32_t>(doc->Pages.size()), list) == 0) {
    SetError(u"the page range names no page: " + job->PageRange);
    return false;
  }
  // Writing to a file needs no printer.
  std::u16string printer = job->Printer;
  if (printer.empty() && job->OutputFile.empty()) printer = DefaultPrinterName();
  if (printer.empty() && job->OutputFile.empty()) {
    // DefaultPrinterName may have left a more exact reason, such as a failed load, which must not
    // be overwritten.
    if (g_lastError.empty()) SetError(u"no printer");
    return false;
  }
  g_lastError.clear();
  return PrintPages(doc, printer, job, list);
}

void InitPrintingModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  // PrintPages writes its output through the PDF module, so that is initialised along with this
  // one.
  InitPdfModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}
