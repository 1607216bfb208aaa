// PDF output: number and string forms, the file skeleton and its
// cross-reference table, content streams from recorded operations, embedded
// fonts read back by poppler, images with soft masks, text drawn as images
// and outlines, and pages rendered by pdftoppm against our own renderer.
// Every file written here passes qpdf --check.
#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>
#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "../vxPrint/canvas_fixture.h"
#include "base/fontbytes.h"
#include "base/text.h"
#include "vxControls/vxPdf/vxPdf.h"
#include "vxControls/vxPdf/vxPdfWriter.h"
#include "vxControls/vxPrint/vxPage.h"
#include "vxControls/vxPrint/vxPageRender.h"
#include "tests/support/composite_glyphs.h"

namespace ctltest {
namespace pdf_test {

// Runs a shell command and returns what it printed, errors included because stderr is joined to
// stdout. The status is what pclose reports, 0 when the tool succeeded; it is left as it was when
// the command could not be started.
std::string RunTool(const std::string& cmd, int* status = nullptr) {
  std::string out;
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  const int rc = pclose(p);
  if (status) *status = rc;
  return out;
}

// Under the build directory, where the written files stay for looking at after a run. A directory
// that already exists is no error.
std::string OutDir() {
  const std::string dir = std::string(VX_BINARY_DIR) + "/pdf_tests";
  std::filesystem::create_directories(dir);
  return dir;
}

// The inflated size is not known beforehand, so the buffer starts at 1 MiB and grows fourfold, to
// 4 MiB and on, while zlib says it is too small. The length is set anew in each round because
// uncompress overwrites it.
std::string Inflate(std::string_view z) {
  std::string out(1 << 20, '\0');
  for (;;) {
    uLongf len = static_cast<uLongf>(out.size());
    const int rc = uncompress(reinterpret_cast<Bytef*>(out.data()), &len, reinterpret_cast<const Bytef*>(z.data()),
                              static_cast<uLong>(z.size()));
    if (rc == Z_BUF_ERROR) {
      out.resize(out.size() * 4);
      continue;
    }
    if (rc != Z_OK) return "<bad stream>";
    out.resize(len);
    return out;
  }
}

// The body of stream object `n` of a file, inflated when it is filtered.
std::string StreamOf(const std::string& pdf, int32_t n) {
  // The newline in front keeps object 1 from being found inside "11 0 obj". An object at the very
  // start of the text therefore needs a newline put before it.
  const size_t at = pdf.find("\n" + std::to_string(n) + " 0 obj\n");
  if (at == std::string::npos) return "<no object>";
  const size_t dict = at + std::to_string(n).size() + 7;
  const size_t lenAt = pdf.find("/Length ", dict);
  // The number is read up to the first character that is no digit; 20 characters are enough for
  // any 64-bit length.
  const int64_t len = std::stoll(pdf.substr(lenAt + 8, 20));
  // The body is cut by its stated length and not by searching for "endstream", which compressed
  // bytes could contain by chance.
  const size_t body = pdf.find("stream\n", dict) + 7;
  // Only this object's own dictionary is searched, so a filter named by a neighbour does not
  // count.
  const bool filtered = pdf.substr(dict, body - dict).find("/FlateDecode") != std::string::npos;
  const std::string raw = pdf.substr(body, static_cast<size_t>(len));
  return filtered ? Inflate(raw) : raw;
}

// Gives each test an empty A4 document, and three ways to look at the result: Write for a whole
// checked file, Content for one page's operators, and Push to record operations by hand, bypassing
// the drawing calls.
class Pdf : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    InitPdfModule();
    doc = NewA4PrintDoc(u"");
  }
  void TearDown() override {
    // The document goes first, while what the base fixture set up is still there.
    vxPrintDoc_Destroy(doc);
    ControlTest::TearDown();
  }
  // Writes the document, checks it with qpdf and returns its bytes.
  std::string Write(const std::string& name, const PdfOptions* o = nullptr) {
    // Kept in the fixture so that a test can run further tools on the file it has just written.
    path = OutDir() + "/" + name + ".pdf";
    EXPECT_TRUE(vxPrintDoc_ExportPdf(doc, vx::Utf16FromUtf8(path), o));
    int rc = 0;
    const std::string check = RunTool("qpdf --check '" + path + "'", &rc);
    EXPECT_EQ(rc, 0) << check;
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
  // One page's content through a writer of its own.
  std::string Content(int32_t page, std::string* annots = nullptr, PdfWriter* keep = nullptr) {
    PdfWriter local;
    PdfWriter& w = keep ? *keep : local;
    w.Doc = doc;
    // One number for each image of the document, starting at 0; an image operation refers to its
    // image by index, so the list must have its full size before the content is written.
    w.ImageNumbers.assign(doc->Images.size(), 0);
    std::string c, a;
    WritePageContent(w, page, &c, &a);
    if (annots) *annots = a;
    return c;
  }
  // Appends an operation and returns it for filling in. The reference points into the page's
  // vector: a later Push to the same page may move it, so fill one in before adding the next.
  PageOp& Push(int32_t kind, int32_t page = 0) {
    PageOp op{};
    op.Kind = kind;
    doc->Pages[static_cast<size_t>(page)].Ops.push_back(op);
    return doc->Pages[static_cast<size_t>(page)].Ops.back();
  }
  // Sets the document's default test font on its page object. Text drawn afterwards uses it, so
  // tests call this after adding a page and before drawing.
  VX_PAGE* Regular(float size = 12) {
    VX_PAGE* pg = &doc->Page;
    PageFontSpec f{"", 0, size, false, false};
    EXPECT_TRUE(vxPage_SetFont(pg, &f));
    return pg;
  }
  VX_PRINTDOC* doc = nullptr;
  std::string path;
};

TEST(PdfForms, NumbersColoursAndTextStrings) {
  // At most three decimals, with trailing zeros dropped and no "-0". 0.0625 and 0.1875 are exact
  // in binary and lie halfway, so they round to the even digit: 62.5 to 62, 187.5 to 188.
  const std::pair<double, const char*> numbers[] = {
      {12, "12"},      {0.5, "0.5"},      {-1.25, "-1.25"}, {1.0 / 3, "0.333"}, {0.0001, "0"},
      {0.0625, "0.062"}, {0.1875, "0.188"}, {-0.0004, "0"},   {100, "100"},     {841.89, "841.89"},
  };
  for (const auto& [v, want] : numbers) EXPECT_EQ(FormatPdfNumber(v), want) << v;
  EXPECT_EQ(FormatPdfColor(0xFF000000), "0 0 0");
  // The alpha byte plays no part in the colour: a fully clear white is still 1 1 1. Opacity is
  // written separately, as a graphics state.
  EXPECT_EQ(FormatPdfColor(0x00FFFFFF), "1 1 1");
  EXPECT_EQ(FormatPdfColor(0xFF800000), "0.502 0 0");
  // Text strings are UTF-16 in hex, high byte first, after the mark FEFF. Characters beyond FFFF
  // become a surrogate pair, as U+1F600 does below.
  EXPECT_EQ(PdfTextString("A"), "<FEFF0041>");
  EXPECT_EQ(PdfTextString("\xC3\xA9"), "<FEFF00E9>");
  EXPECT_EQ(PdfTextString("\xF0\x9F\x98\x80"), "<FEFFD83DDE00>");
  EXPECT_EQ(PdfTextString("\xFF"), "<FEFFFFFD>");
  // A sequence cut short gives one replacement character for both its bytes, not one for each.
  EXPECT_EQ(PdfTextString("\xE2\x82"), "<FEFFFFFD>");
}

TEST(PdfForms, ObjectsAndEmptyStreams) {
  PdfWriter w;
  AppendBytes(w, "%PDF-1.7\n");
  const int32_t a = NewObjectNumber(w), b = NewObjectNumber(w);
  WritePdfObject(w, a, "<< >>");
  // Compression is asked for, yet an empty stream is written without a filter and with length 0.
  WritePdfStream(w, b, "", nullptr, 0, true);
  // Offsets is indexed by object number, so entry 1 belongs to the first number handed out and the
  // text from there on holds both objects.
  EXPECT_EQ(w.Out.substr(static_cast<size_t>(w.Offsets[1])), "1 0 obj\n<< >>\nendobj\n2 0 obj\n<<  /Length 0 >>\nstream\n\nendstream\nendobj\n");
  EXPECT_EQ(w.Out.substr(static_cast<size_t>(w.Offsets[2]), 7), "2 0 obj");
}

TEST_F(Pdf, OneEmptyPageSkeleton) {
  vxPrintDoc_AddPage(doc, nullptr);
  doc->Pages[0].Ops.clear();  // not even the page's clip
  const std::string pdf = Write("empty");
  EXPECT_EQ(pdf.substr(0, 15), "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n");
  // The fixed numbering the other tests rely on: 1 catalog, 2 page tree, 3 information, 4 shared
  // resources, then the pages from 5 on, and after them their contents.
  for (int n = 1; n <= 6; ++n) EXPECT_NE(pdf.find("\n" + std::to_string(n) + " 0 obj\n"), std::string::npos) << n;
  EXPECT_EQ(pdf.find("7 0 obj"), std::string::npos);
  EXPECT_NE(pdf.find("4 0 obj\n<< /ProcSet [/PDF /Text /ImageB /ImageC] >>\n"), std::string::npos);
  EXPECT_NE(pdf.find("6 0 obj\n<<  /Length 0 >>\nstream\n\nendstream"), std::string::npos);
  // A4 in points: 210 mm * 72 / 25.4 = 595.276 and 297 mm gives 841.89.
  EXPECT_NE(pdf.find("5 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595.276 841.89] /Resources 4 0 R "
                     "/Contents 6 0 R >>"),
            std::string::npos);
  EXPECT_NE(pdf.find("3 0 obj\n<< /Producer (vexa vxControls vxPdf) >>"), std::string::npos);
  // The 1 steps over the newline. A failed search gives npos, and npos + 1 wraps to 0, which the
  // next line catches.
  const size_t xref = pdf.find("\nxref\n") + 1;
  ASSERT_NE(xref, 0u);
  EXPECT_EQ(pdf.substr(xref, 9), "xref\n0 7\n");
  for (int n = 0; n <= 6; ++n) {
    // Entries of the table are exactly 20 bytes, line end included, so entry n starts 20 * n bytes
    // after the 9 of the heading. Readers count on this width to jump straight to an entry.
    const std::string entry = pdf.substr(xref + 9 + 20 * static_cast<size_t>(n), 20);
    EXPECT_EQ(entry.back(), '\n');
    if (n == 0) {
      // Entry 0 is no object but the head of the list of free numbers, with generation 65535.
      EXPECT_EQ(entry, "0000000000 65535 f \n");
    } else {
      // Ten digits of byte offset, which must land on the object's own number.
      const size_t off = std::stoull(entry.substr(0, 10));
      EXPECT_EQ(pdf.substr(off, std::to_string(n).size() + 6), std::to_string(n) + " 0 obj") << n;
    }
  }
  EXPECT_NE(pdf.find("trailer\n<< /Size 7 /Root 1 0 R /Info 3 0 R >>\nstartxref\n" + std::to_string(xref) +
                     "\n%%EOF\n"),
            std::string::npos);
  std::string none;
  // Without a document, or with one that has no pages, nothing is written and the output string
  // stays empty.
  EXPECT_FALSE(WritePdf(nullptr, none, nullptr));
  vxPrintDoc_ClearPages(doc);
  EXPECT_FALSE(WritePdf(doc, none, nullptr));
  EXPECT_TRUE(none.empty());
}

TEST_F(Pdf, KidsTitleAndInformation) {
  for (int i = 0; i < 3; ++i) vxPrintDoc_AddPage(doc, nullptr);
  // The title comes from the document and the author from the options. Even the plain ASCII "Ann"
  // is written as UTF-16.
  doc->Title = u"\u00e9";
  PdfOptions o;
  o.Author = u"Ann";
  const std::string pdf = Write("three", &o);
  // With three pages the page objects are 5, 6 and 7, numbered in one run before any of the
  // contents.
  EXPECT_NE(pdf.find("/Count 3 /Kids [5 0 R 6 0 R 7 0 R ] >>"), std::string::npos);
  EXPECT_NE(pdf.find("<< /Producer (vexa vxControls vxPdf) /Title <FEFF00E9> /Author <FEFF0041006E006E> >>"),
            std::string::npos);
  EXPECT_NE(RunTool("pdfinfo '" + path + "'").find("Pages:           3"), std::string::npos);
}

TEST_F(Pdf, ContentOpacityClipsAndDashes) {
  vxPrintDoc_AddPage(doc, nullptr);
  std::vector<PageOp>& ops = doc->Pages[0].Ops;
  ops.clear();
  // PDF measures up from the bottom edge, so a rectangle's y is the page height less its top and
  // height: 841.89 - 20 - 40 = 781.89.
  auto fill = [&](uint32_t color) {
    PageOp& f = Push(PageOpKind::FillRect);
    f.Color = color;
    f.X = 10;
    f.Y = 20;
    f.W = 30;
    f.H = 40;
  };
  // A count of 1 opens a clip, saving the state with q, and 0 closes the innermost with Q.
  auto clip = [&](int32_t count) {
    PageOp& c = Push(PageOpKind::Clip);
    c.Count = count;
    c.X = 0;
    c.Y = 0;
    c.W = 100;
    c.H = 100;
  };
  fill(0x80FF0000);
  fill(0x80FF0000);
  fill(0xFF0000FF);
  // The opacity is written only when it changes: once for the two half-clear fills (0x80 = 128),
  // then again for the opaque one.
  EXPECT_EQ(Content(0), "/GA128 gs\n1 0 0 rg 10 781.89 30 40 re f\n1 0 0 rg 10 781.89 30 40 re f\n"
                        "/GA255 gs\n0 0 1 rg 10 781.89 30 40 re f\n");
  ops.clear();
  fill(0x80FF0000);
  clip(1);
  clip(0);
  clip(0);  // no clip open: nothing
  fill(0xFF000000);
  // The surplus close must not write a Q, which would have no q to match. The state after the real
  // Q is the one saved at q, 128, so the opaque fill has to set 255 again.
  EXPECT_EQ(Content(0), "/GA128 gs\n1 0 0 rg 10 781.89 30 40 re f\nq 0 741.89 100 100 re W n\nQ\n"
                        "/GA255 gs\n0 0 0 rg 10 781.89 30 40 re f\n");
  ops.clear();
  clip(1);
  fill(0xFF000000);
  clip(0);
  fill(0x80000000);  // Q brought back the opacity of the clip's start, 255: the half fill says so
  // No opacity is written for the first fill, because a page starts out opaque.
  EXPECT_EQ(Content(0),
            "q 0 741.89 100 100 re W n\n0 0 0 rg 10 781.89 30 40 re f\nQ\n/GA128 gs\n0 0 0 rg 10 781.89 30 40 re f\n");
  ops.clear();
  clip(1);  // left open: closed at the end
  // Lines keep their points in a list belonging to the page; both lines below use the same two.
  doc->Pages[0].Points = {{0, 0}, {10, 10}};
  PageOp& line = Push(PageOpKind::Polyline);
  line.Color = 0xFF000000;
  line.Width = 0.5f;
  line.Dash = 2;
  line.Count = 2;
  // The copy below still reads line after this second Push. That works because clear() keeps the
  // vector's room from the five operations recorded earlier, so adding three does not move them.
  PageOp& dashed = Push(PageOpKind::Polyline);
  dashed = line;
  dashed.Width = 2;
  dashed.Dash = 3;
  dashed.Round = true;
  // The dash lengths depend on the line's width as well as on its style, so each line has its own
  // pattern. Round turns both the cap (J) and the join (j) from 0 to 1.
  EXPECT_EQ(Content(0), "q 0 741.89 100 100 re W n\n0 0 0 RG 0.5 w 0 J 0 j [1 2.5] 0 d\n0 841.89 m\n10 831.89 l\nS\n"
                        "0 0 0 RG 2 w 1 J 1 j [8 5 2 5] 0 d\n0 841.89 m\n10 831.89 l\nS\nQ\n");
}

TEST_F(Pdf, LinksAndGradients) {
  VX_PAGE* first = vxPrintDoc_AddPage(doc, nullptr);
  const VXRECTF r{10, 10, 60, 30};
  // Pages count from 0, so 2 is the third page, object 7. It is added only after this call: a
  // link's target is looked up when the page is written.
  vxPage_AddLink(first, &r, 2, 100, "");
  // There is no fourth page, so this link must leave no annotation behind.
  vxPage_AddLink(first, &r, 3, 0, "");
  vxPage_AddLink(first, &r, 0, 0, "http://x.org/a(b)\\c\xC3\xA9");
  vxPrintDoc_AddPage(doc, nullptr);
  vxPrintDoc_AddPage(doc, nullptr);
  std::string annots;
  Content(0, &annots);
  // The target height is flipped like any other y: 841.89 - 100 = 741.89. In the address,
  // parentheses and backslashes get a backslash and bytes beyond ASCII become octal, so C3 A9
  // turns into \303\251.
  EXPECT_EQ(annots,
            "<< /Type /Annot /Subtype /Link /Rect [10 811.89 60 831.89] /Border [0 0 0] /Dest [7 0 R /XYZ 0 741.89 null] >>\n"
            "<< /Type /Annot /Subtype /Link /Rect [10 811.89 60 831.89] /Border [0 0 0] /A << /S /URI /URI "
            "(http://x.org/a\\(b\\)\\\\c\\303\\251) >> >>\n");
  // Goes on the first page, which also holds the links, so one written file shows both.
  PageOp& g = Push(PageOpKind::GradientRect);
  g.X = 0;
  g.Y = 0;
  g.W = 10;
  g.H = 10;
  g.Gradient = 1;
  g.GradX2 = 10;
  g.GradColor1 = 0xFFFF0000;
  g.GradColor2 = 0xFF0000FF;
  const std::string pdf = Write("links");
  EXPECT_NE(pdf.find("/Annots"), std::string::npos);
  // The axis runs from (0, 0) to (10, 0) on the page, hence the same flipped y at both ends, and
  // the two colours become the ends C0 and C1 of the function.
  EXPECT_NE(pdf.find("/Shading << /Sh0 << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 841.89 10 841.89] "
                     "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> /Extend [true true] >>"),
            std::string::npos);
}

TEST_F(Pdf, EmbeddedFontsReadBackByPoppler) {
  VX_PAGE* pg = vxPrintDoc_AddPage(doc, nullptr);
  Regular(12);
  const VXRECTF r{72, 72, 400, 100};
  vxPage_DrawText(pg, u"Hello PDF world", &r, VX_TEXT_TOP);
  const VXRECTF foot{72, 700, 400, 720};
  // The fields are filled in when the page is written, since the number of pages is not known
  // while drawing.
  vxPage_DrawPageText(pg, &foot, u"Page {p} of {n}", 0);
  const std::string pdf = Write("fonts");
  const std::string fonts = RunTool("pdffonts '" + path + "'");
  EXPECT_NE(fonts.find("CID TrueType"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("Identity-H"), std::string::npos) << fonts;
  // The three columns after the encoding in pdffonts say embedded, subset and Unicode map: the
  // font is in the file, whole, and its text can be copied.
  EXPECT_TRUE(std::regex_search(fonts, std::regex("Identity-H\\s+yes\\s+no\\s+yes"))) << fonts;
  const std::string text = RunTool("pdftotext '" + path + "' -");
  EXPECT_NE(text.find("Hello PDF world"), std::string::npos) << text;
  EXPECT_NE(text.find("Page 1 of 1"), std::string::npos) << text;
  // The font file is the whole font, byte for byte.
  const size_t file = pdf.find("/FontFile2 ");
  ASSERT_NE(file, std::string::npos);
  // Skips the 11 characters of "/FontFile2 " to read the number of the object holding the font.
  const int32_t fileObject = std::stoi(pdf.substr(file + 11, 10));
  const void* data = nullptr;
  int64_t size = 0;
  // Tells whether the bytes are ours to free. They are compared first and released at the end.
  bool owned = false;
  ASSERT_TRUE(vxHost_ResourceBytes(doc->Fonts[0].Name, &data, &size, &owned));
  EXPECT_EQ(StreamOf(pdf, fileObject), std::string(static_cast<const char*>(data), static_cast<size_t>(size)));
  // Length1 is the size of the font before compression, unlike the stream's own Length.
  EXPECT_NE(pdf.find("/Length1 " + std::to_string(size)), std::string::npos);
  if (owned) SDL_free(const_cast<void*>(data));
  // Uncompressed, the content holds the text object itself.
  PdfOptions plain;
  plain.Compress = false;
  const std::string raw = Write("fonts_plain", &plain);
  // The line starts at the rectangle's left edge, 72. The scale and the baseline depend on the
  // font's metrics, so any number passes there.
  EXPECT_TRUE(std::regex_search(raw, std::regex("BT /F0 12 Tf [0-9.]+ Tz 1 0 0 1 72 [0-9.]+ Tm 0 Tr <[0-9A-F]+> Tj ET")));
  EXPECT_NE(raw.find("/Encoding /Identity-H /DescendantFonts ["), std::string::npos);
  EXPECT_NE(raw.find("/CIDToGIDMap /Identity"), std::string::npos);
  EXPECT_NE(raw.find("/BaseFont /Inter"), std::string::npos);
}

TEST_F(Pdf, FontTextWidthsStylesAndToUnicodeBlocks) {
  vxPrintDoc_AddPage(doc, nullptr);
  doc->Pages[0].Ops.clear();
  Regular(12);
  const int32_t regular = vxPrintDoc_FontIndex(doc, doc->Page.Font);
  // The same font file asked for as bold and italic: a second font of the document, whose weight
  // and slant are drawn by the PDF's operators and not by another file.
  PageFontSpec bi{doc->Fonts[0].Name, 0, 12, true, true};
  ASSERT_TRUE(vxPage_SetFont(&doc->Page, &bi));
  const int32_t boldItalic = vxPrintDoc_FontIndex(doc, doc->Page.Font);
  PdfWriter w;
  w.Doc = doc;
  PdfPageContent c;
  // With a height of 800 the baseline comes out as 800 - 20 - 9 = 771: the text's top at 20 and
  // the ascent of 9 below it.
  c.PageHeight = 800;
  ASSERT_NE(GetPdfFont(w, regular), nullptr);
  PdfFont& f = *GetPdfFont(w, regular);
  ASSERT_TRUE(f.Parsed);
  // The letter's own width at 12 points, scaled down from font units. The calls below ask for
  // widths a little beyond it.
  const double natural = GlyphAdvance(f, GlyphForCodePoint(f, 'H')) * 12.0 / f.UnitsPerEm;
  // A wanted width 4% over the natural one is reached by stretching, Tz 104. At 6% over, the next
  // call, stretching is given up and the text stays at 100, as it does for a width of 0.
  DrawPdfText(w, c, regular, 12, 10, 20, 9, static_cast<float>(natural * 1.04), 0xFF000000, "H");
  DrawPdfText(w, c, regular, 12, 10, 20, 9, static_cast<float>(natural * 1.06), 0xFF000000, "H");
  DrawPdfText(w, c, boldItalic, 12, 10, 20, 9, 0, 0xFF000000, "H");
  DrawPdfText(w, c, regular, 12, 10, 20, 9, 0, 0xFF000000, "");  // nothing at all
  const std::string g = [&] {
    char b[8];
    // Glyph numbers are written as four hex digits each, the two-byte codes that Identity-H
    // expects.
    std::snprintf(b, sizeof b, "%04X", GlyphForCodePoint(f, 'H'));
    return std::string(b);
  }();
  // Slant is the shear of 0.2126 in the text matrix; weight is mode 2, fill and stroke, with a
  // stroke 0.36 wide in the text's colour. The empty text adds nothing at all, not even its
  // colour.
  EXPECT_EQ(c.Text, "0 0 0 rg\nBT /F0 12 Tf 104 Tz 1 0 0 1 10 771 Tm 0 Tr <" + g + "> Tj ET\n" +
                        "0 0 0 rg\nBT /F0 12 Tf 100 Tz 1 0 0 1 10 771 Tm 0 Tr <" + g + "> Tj ET\n" +
                        "0 0 0 rg\nBT /F" + std::to_string(boldItalic) +
                        " 12 Tf 100 Tz 1 0 0.2126 1 10 771 Tm 2 Tr 0.36 w 0 0 0 RG <" + g + "> Tj ET\n");
  // 120 different glyphs: one block of 100 entries and one of 20.
  std::string many;
  // 94 printable ASCII characters and 26 accented letters: 94 + 26 = 120.
  for (uint32_t cp = 0x21; cp < 0x21 + 94; ++cp) vx::AppendUtf8(many, cp);
  for (uint32_t cp = 0xC0; cp < 0xC0 + 26; ++cp) vx::AppendUtf8(many, cp);
  // The first 30 characters are drawn twice, which must not make their glyphs count twice.
  DrawPdfText(w, c, regular, 12, 10, 20, 9, 0, 0xFF000000, many + many.substr(0, 30));
  int used = 0;
  for (uint8_t u : f.UsedGlyphs) used += u;
  ASSERT_EQ(used, 120);  // the H is among them
  // The caller hands out the font's first number; WriteFontObjects takes the numbers for the
  // remaining objects itself.
  f.Type0Object = NewObjectNumber(w);
  WriteFontObjects(w, f);
  // The Unicode map is the fourth object after the font's first. The newline is added because this
  // writer's output starts with no file header, and StreamOf looks for one before the number.
  const std::string cmap = StreamOf("\n" + w.Out, f.Type0Object + 4);
  EXPECT_NE(cmap.find("100 beginbfchar\n"), std::string::npos);
  EXPECT_NE(cmap.find("20 beginbfchar\n"), std::string::npos);
  EXPECT_NE(cmap.find("> <0041>\n"), std::string::npos);
  EXPECT_NE(w.Out.find("/BaseFont /" + f.PostScriptName + " "), std::string::npos);
  GetPdfFont(w, boldItalic)->Type0Object = NewObjectNumber(w);
  WriteFontObjects(w, *GetPdfFont(w, boldItalic));
  // The styled font shares the file of the plain one, so its name gets a suffix to keep the two
  // apart.
  EXPECT_NE(w.Out.find("/BaseFont /" + f.PostScriptName + "-S3 "), std::string::npos);
}

TEST_F(Pdf, IconsBecomeOutlinesAndShapedTextAnImage) {
  VX_PAGE* pg = vxPrintDoc_AddPage(doc, nullptr);
  Regular(12);
  const VXRECTF r{72, 72, 400, 100};
  // U+E000 is a private-use character, an icon here. It turns the whole text into outlines, the
  // letter O included, so no font is needed.
  vxPage_DrawText(pg, u"O\uE000", &r, VX_TEXT_TOP);  // the O has curves
  PdfOptions plain;
  plain.Compress = false;
  std::string pdf = Write("icons", &plain);
  EXPECT_NE(pdf.find(" c\n"), std::string::npos);  // the letter's curves
  EXPECT_NE(pdf.find("h\nf\n"), std::string::npos);
  EXPECT_EQ(pdf.find("/Font"), std::string::npos);  // outlines only: no font objects
  EXPECT_EQ(pdf.find(" Tj "), std::string::npos);

  // One Hebrew letter is enough to make the whole line an image with a soft mask, and the document
  // records a message about it. The outlined text from before is still on the page.
  vxPage_DrawText(pg, u"Shalom \u05E9", &r, VX_TEXT_TOP);
  pdf = Write("shaped", &plain);
  EXPECT_NE(pdf.find("/Tx0 Do Q"), std::string::npos);
  EXPECT_NE(pdf.find("/Subtype /Image"), std::string::npos);
  EXPECT_NE(pdf.find("/SMask"), std::string::npos);
  EXPECT_NE(vxPrintDoc_Messages(doc).find(u"text that needs shaping (Arabic, Hebrew, Indic ...) is an image in the PDF"),
            std::u16string::npos);
}

// Characters the font lacks are drawn with its glyph 0, which stands for
// none of them: copied out of the PDF they read as what was printed, not as
// the first missing character repeated, and glyph 0 maps to no character.
TEST_F(Pdf, TextTheFontHasNoGlyphsForCopiesAsPrinted) {
  VX_PAGE* pg = vxPrintDoc_AddPage(doc, nullptr);
  Regular(12);
  {
    // Checks the condition the test rests on: a font that had this character would let everything
    // below pass without testing anything. The writer lives only in this block, apart from the
    // export.
    PdfWriter w;
    w.Doc = doc;
    PdfFont* f = GetPdfFont(w, vxPrintDoc_FontIndex(doc, doc->Page.Font));
    ASSERT_TRUE(f && f->Parsed);
    ASSERT_EQ(GlyphForCodePoint(*f, 0x65E5), 0) << "the test needs a font without CJK";
  }
  const std::u16string lines[] = {u"Total \u65E5\u672C\u8A9E ok", u"\u4E2D\u6587", u"Plain line"};
  float y = 72;
  for (const std::u16string& line : lines) {
    const VXRECTF r{72, y, 400, y + 20};
    vxPage_DrawText(pg, line, &r, VX_TEXT_TOP);
    y += 40;
  }
  PdfOptions plain;
  plain.Compress = false;
  const std::string pdf = Write("missing_glyphs", &plain);
  const std::string text = RunTool("pdftotext -enc UTF-8 '" + path + "' -");
  for (const std::u16string& line : lines) EXPECT_NE(text.find(vx::Utf8FromUtf16(line)), std::string::npos) << text;
  const size_t entries = pdf.find("beginbfchar\n");
  ASSERT_NE(entries, std::string::npos);
  // Searched from the start of the map's entries, since the content before it may well use glyph
  // 0.
  EXPECT_EQ(pdf.find("\n<0000> <", entries), std::string::npos) << "no character for glyph 0";
  // Only the text with missing glyphs carries its characters apart.
  size_t spans = 0;
  for (size_t at = pdf.find("/ActualText"); at != std::string::npos; at = pdf.find("/ActualText", at + 1)) ++spans;
  // Two of the three lines contain characters the font lacks; the plain one must not carry a span.
  EXPECT_EQ(spans, 2u);
}

// What the preview leaves out of a text is left out of the PDF: without it
// the font's glyph 0 printed a box after a line read with its CR LF end or
// beside an emoji's variation selector, a soft hyphen showed, and a byte
// order mark made the whole line an image as text that needs shaping.
TEST_F(Pdf, CharactersThePreviewDoesNotShowAreNotInThePdf) {
  const std::pair<std::u16string, std::u16string> cases[] = {
      {u"Total 12\r", u"Total 12"},         {u"\uFEFFInvoice", u"Invoice"},
      {u"Soft\u00ADware", u"Software"},     {u"\u2764\uFE0F ok", u"\u2764 ok"},
      {u"a\u200Bb\u200Dc\u2060d", u"abcd"},
  };
  for (const auto& [shown, plain] : cases) {
    SCOPED_TRACE(vx::Utf8FromUtf16(plain));
    // A new document for each case, so that its pages are 0 and 1 again and a message from one
    // case cannot show up in the next.
    vxPrintDoc_Destroy(doc);
    doc = NewA4PrintDoc(u"");
    // Each as a text and as a right-aligned page text, which must end
    // where the plain one does: page 0 holds the text as shown, page 1
    // the plain one.
    for (const std::u16string* text : {&shown, &plain}) {
      VX_PAGE* pg = vxPrintDoc_AddPage(doc, nullptr);
      Regular(12);
      const VXRECTF line{72, 72, 400, 100}, right{72, 120, 400, 150};
      vxPage_DrawText(pg, *text, &line, VX_TEXT_TOP);
      vxPage_DrawPageText(pg, &right, *text, VX_TEXT_RIGHT);
    }
    // The width the painter measured still counts a CR's box, which may
    // only change the horizontal scale.
    const std::regex scale("[0-9.]+ Tz");
    // With the scales reduced to a bare "Tz", both pages must match in every other operator:
    // glyphs, positions and order.
    EXPECT_EQ(std::regex_replace(Content(0), scale, "Tz"), std::regex_replace(Content(1), scale, "Tz"));
    EXPECT_EQ(vxPrintDoc_Messages(doc), u"");
  }
}

TEST_F(Pdf, EmptyExpandedTextNamesNoFont) {
  VX_PAGE* pg = vxPrintDoc_AddPage(doc, nullptr);
  Regular(12);
  // The string is added but never given a value, so the field naming it expands to nothing.
  const int32_t s = vxPrintDoc_AddString(doc);
  const VXRECTF r{72, 72, 400, 100};
  vxPage_DrawPageText(pg, &r, u"{s:" + vx::Utf16FromUtf8(std::to_string(s)) + u"}", 0);
  PdfOptions plain;
  plain.Compress = false;
  const std::string pdf = Write("empty_text", &plain);
  // An empty result must neither open a text object nor put its font among the page's resources.
  EXPECT_EQ(pdf.find("/F0"), std::string::npos);
  EXPECT_EQ(pdf.find("BT"), std::string::npos);
}

TEST_F(Pdf, APartOfAnImageFillsItsRectangleAlone) {
  vxPrintDoc_AddPage(doc, nullptr);
  doc->Pages[0].Ops.clear();
  SDL_Surface* strip = SDL_CreateSurface(40, 20, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_EQ(vxPrintDoc_AddImage(doc, strip, nullptr), 0);
  SDL_DestroySurface(strip);
  PageOp& part = Push(PageOpKind::Image);
  part.Image = 0;
  part.X = part.Y = 100;
  part.W = part.H = 50;
  part.SrcX = 20;
  part.SrcW = part.SrcH = 20;  // the right half, 2.5 points a pixel
  // A copy, not a reference: the push_back below may move the operations, after which part could
  // no longer be used.
  PageOp whole = part;
  // A source width of 0 stands for the whole image, so the second operation needs no clip.
  whole.SrcW = 0;
  doc->Pages[0].Ops.push_back(whole);
  // The part is drawn as the whole image, 40 * 2.5 = 100 wide and 50 high, moved left by the 20
  // skipped pixels to 100 - 20 * 2.5 = 50. The clip then leaves only the wanted square.
  EXPECT_EQ(Content(0), "q 100 691.89 50 50 re W n\nq 100 0 0 50 50 691.89 cm /Im0 Do Q\nQ\n"
                        "q 50 0 0 50 100 691.89 cm /Im0 Do Q\n");
}

TEST_F(Pdf, ImagesOnceWithMasksWhereNeeded) {
  VX_PAGE* pg = vxPrintDoc_AddPage(doc, nullptr);
  SDL_Surface* opaque = SDL_CreateSurface(8, 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillSurfaceRect(opaque, nullptr, 0xFF336699);
  SDL_Surface* clear = SDL_CreateSurface(8, 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillSurfaceRect(clear, nullptr, 0xFF336699);
  // A single half-clear pixel is enough for the image to need a mask.
  SDL_Rect one{0, 0, 1, 1};
  SDL_FillSurfaceRect(clear, &one, 0x80336699);
  const VXRECTF r{10, 10, 90, 50};
  ASSERT_TRUE(vxPage_DrawSurface(pg, opaque, &r, 1));
  ASSERT_TRUE(vxPage_DrawSurface(pg, clear, &r, 1));
  pg = vxPrintDoc_AddPage(doc, nullptr);
  const auto& first = doc->Pages[0].Ops;
  // Looks from the end for the second image's operation, since drawing may record operations of
  // other kinds around it.
  const auto last = std::find_if(first.rbegin(), first.rend(), [](const PageOp& op) { return op.Kind == PageOpKind::Image; });
  ASSERT_NE(last, first.rend());
  PageOp again = *last;
  // The same image used again on another page, for the count of image objects below.
  doc->Pages[1].Ops.push_back(again);
  SDL_DestroySurface(opaque);
  SDL_DestroySurface(clear);
  const std::string pdf = Write("images");
  const std::regex imageObject("(\\d+) 0 obj\n<< /Type /XObject /Subtype /Image /Width 8 /Height 4 /ColorSpace /DeviceRGB");
  // Three drawings but two image objects. The mask does not match, as the pattern asks for RGB.
  EXPECT_EQ(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), imageObject), std::sregex_iterator()), 2);
  const size_t im1 = pdf.find("/Im1 ");
  ASSERT_NE(im1, std::string::npos);
  const int32_t n1 = std::stoi(pdf.substr(im1 + 5, 10));
  const std::string head = std::to_string(n1) + " 0 obj\n<< /Type /XObject /Subtype /Image /Width 8 /Height 4 "
                           "/ColorSpace /DeviceRGB /BitsPerComponent 8 /SMask ";
  const size_t at = pdf.find(head);
  ASSERT_NE(at, std::string::npos);
  const int32_t maskObject = std::stoi(pdf.substr(at + head.size(), 10));
  const std::string samples = StreamOf(pdf, n1);
  ASSERT_EQ(samples.size(), 8u * 4 * 3);
  // The colour is stored unmixed: the half-clear pixel keeps its full 33 66 99, and its alpha is
  // found only in the mask.
  EXPECT_EQ(samples.substr(0, 3), "\x33\x66\x99");
  const std::string mask = StreamOf(pdf, maskObject);
  // One byte for each of the 8 * 4 pixels.
  ASSERT_EQ(mask.size(), 32u);
  EXPECT_EQ(static_cast<uint8_t>(mask[0]), 0x80);
  EXPECT_EQ(static_cast<uint8_t>(mask[1]), 0xFF);
}

// Our renderer and poppler draw the same page of shapes to nearly the same pixels.
TEST_F(Pdf, PopplerRendersWhatThePreviewShows) {
  // 200 by 150 points without margins; at 144 dpi a point is two pixels, which gives the 400 by
  // 300 compared below.
  PageSetup small{VXPAPER_CUSTOM, 200, 150, false, 0, 0, 0, 0};
  VX_PAGE* pg = vxPrintDoc_AddPage(doc, &small);
  vxPage_SetFillColor(pg, 0xFF2E7D32);
  const VXRECTF a{20, 20, 120, 70};
  vxPage_FillRect(pg, &a);
  vxPage_SetLineColor(pg, 0xFFC62828);
  vxPage_SetLineStyle(pg, 3, VX_DASH_SOLID);
  const VXRECTF b{60, 50, 180, 130};
  vxPage_FrameRect(pg, &b);
  // Half clear and lying over both the fill and the frame, so blending is compared as well.
  vxPage_SetFillColor(pg, 0x801565C0);
  const VXRECTF c{100, 30, 190, 100};
  vxPage_FillRect(pg, &c);
  const VXPOINTF pts[3] = {{10, 140}, {90, 90}, {150, 140}};
  vxPage_SetLineColor(pg, 0xFF000000);
  vxPage_Polyline(pg, pts, 3);
  Write("poppler");
  const int dpi = 144;
  // With -singlefile the picture's name gets no page number, only ".png".
  RunTool("pdftoppm -r " + std::to_string(dpi) + " -png -singlefile '" + path + "' '" + OutDir() + "/poppler'");
  SDL_Surface* loaded = vxHost_LoadImage(vx::Utf16FromUtf8(OutDir() + "/poppler.png"));
  ASSERT_NE(loaded, nullptr) << SDL_GetError();
  // Brought to the same pixel format as our canvas, so the channels line up when compared.
  SDL_Surface* theirs = SDL_ConvertSurface(loaded, SDL_PIXELFORMAT_ARGB8888);
  SDL_DestroySurface(loaded);
  Canvas ours(400, 300, nullptr);
  ours.Fill(0xFFFFFFFF);
  PageRenderer* pr = PageRenderer_Create(ours.renderer, nullptr);
  ASSERT_TRUE(RenderPage(pr, doc, 0, 0, 0, dpi / 72.0f, nullptr));
  // Finishes the drawing before the surface is saved and read.
  ours.Flush();
  PageRenderer_Destroy(pr);
  vxScreenshot_SavePng(ours.surface, OutDir() + "/ours.png");
  ASSERT_EQ(theirs->w, 400);
  ASSERT_EQ(theirs->h, 300);
  int32_t far = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) {
      const uint32_t p = vxScreenshot_Pixel(theirs, x, y), q = ours.At(x, y);
      int worst = 0;
      // The largest difference among the three colour channels; alpha is left out. A limit of 48
      // forgives edges that the two renderers smooth differently.
      for (int sh = 0; sh < 24; sh += 8) worst = std::max(worst, std::abs(static_cast<int>((p >> sh) & 0xFF) - static_cast<int>((q >> sh) & 0xFF)));
      far += worst > 48;
    }
  // Fewer than 1200 of the 120000 pixels, one in a hundred.
  EXPECT_LT(far, 400 * 300 / 100) << "pixels that differ clearly";
  SDL_DestroySurface(theirs);
}

// An embedded font is outside input: a composite glyph that names itself,
// or glyphs that place one another many times over, are drawn with bounded
// work, the cycle skipped.
TEST(PdfGlyphs, CompositeCyclesAndFanOutsAreBounded) {
  const double id[6] = {1, 0, 0, 1, 0, 0};
  // Builds the font by hand from the test's bytes, with the glyph table at offset 0, and draws
  // glyph 0 unscaled. The bytes belong to the test font, so the pointer is cleared before f goes
  // away.
  auto outline = [&](const testfont::CompositeFont& t) {
    PdfFont f;
    f.Data = reinterpret_cast<const uint8_t*>(t.bytes.data());
    f.Length = static_cast<int64_t>(t.bytes.size());
    f.Glyf = 0;
    f.Loca = t.loca;
    f.GlyphCount = t.glyphs;
    std::string out;
    AppendGlyphOutline(f, 0, id, out, 0);
    f.Data = nullptr;
    return out;
  };
  // Counts the places where an operator occurs; each " m" starts one contour.
  auto count = [](const std::string& text, const std::string& op) {
    size_t n = 0;
    for (size_t at = text.find(op); at != std::string::npos; at = text.find(op, at + 1)) ++n;
    return n;
  };
  const std::string self = outline(testfont::MakeCompositeFont(testfont::SelfNamingGlyph()));
  EXPECT_EQ(count(self, " m\n"), 1u) << self;  // the triangle once
  const std::string chain = outline(testfont::MakeCompositeFont(testfont::FanOutChain()));
  EXPECT_GT(count(chain, " m\n"), 0u);
  // The chain would multiply at every level; the limit on component visits keeps the contours to a
  // fixed number, while the check above makes sure something is still drawn.
  EXPECT_LE(count(chain, " m\n"), static_cast<size_t>(glyphfont::kMaxComponentVisits));
}

}  // namespace pdf_test
}  // namespace ctltest
