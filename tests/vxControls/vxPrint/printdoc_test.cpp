// The print document: page setup and paper, generation through the page
// callback and its limits, messages and document strings, what drawing on a
// page records, page text expansion, links, and replay onto a renderer.
#include <SDL3/SDL.h>
#include <SDL3_image/SDL_image.h>
#include <SDL3_ttf/SDL_ttf.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <future>
#include <string>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "base/text.h"
#include "canvas_fixture.h"
#include "platform/fs.h"
#include "vxControls/vxPrint/vxPage.h"
#include "vxControls/vxPrint/vxPageRender.h"

namespace ctltest {
namespace printdoc_test {

class PrintDoc : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    doc = NewA4PrintDoc(u"Test");
  }
  void TearDown() override {
    vxPrintDoc_Destroy(doc);
    ControlTest::TearDown();
  }
  VX_PAGE* Page() { return vxPrintDoc_AddPage(doc, nullptr); }
  PageOpInfo Op(int32_t i, int32_t page = 0) {
    PageOpInfo info{};
    EXPECT_TRUE(vxPrintDoc_GetOp(doc, page, i, &info)) << i;
    return info;
  }
  std::vector<int32_t> Kinds(int32_t page = 0) {
    std::vector<int32_t> k;
    for (int32_t i = 0; i < vxPrintDoc_OpCount(doc, page); ++i) k.push_back(Op(i, page).Kind);
    return k;
  }
  VX_PRINTDOC* doc = nullptr;
};

TEST(PageSetupTest, ResolvesKindsAndOrientation) {
  struct Case {
    int32_t kind;
    float w, h;
    bool landscape;
    int32_t wantKind;
    float wantW, wantH;  // oriented
  } cases[] = {
      {VXPAPER_A4, 0, 0, false, 1, 595.276f, 841.89f},
      {VXPAPER_A4, 0, 0, true, 1, 841.89f, 595.276f},
      {VXPAPER_LETTER, 1, 1, false, 2, 612, 792},
      {VXPAPER_EXECUTIVE, 0, 0, false, 8, 522, 756},
      {VXPAPER_CUSTOM, 0, -5, false, 9, 595.276f, 841.89f},
      {VXPAPER_CUSTOM, 300, 200, false, 9, 300, 200},
      // A hand-written report may name a size that is no number at all.
      {VXPAPER_CUSTOM, std::nanf(""), 200, false, 9, 595.276f, 200},
      {VXPAPER_CUSTOM, 300, -std::nanf(""), true, 9, 841.89f, 300},
      {12, 0, 0, false, 12, 595.276f, 841.89f},
  };
  for (const Case& c : cases) {
    PageSetup s{c.kind, c.w, c.h, c.landscape, 1, 2, 3, 4};
    PageSetup_Resolve(&s);
    float w = 0, h = 0;
    PageSetup_OrientedSize(&s, &w, &h);
    EXPECT_EQ(s.PaperKind, c.wantKind) << c.kind;
    EXPECT_FLOAT_EQ(w, c.wantW) << c.kind;
    EXPECT_FLOAT_EQ(h, c.wantH) << c.kind;
    EXPECT_FLOAT_EQ(s.MarginLeft, 1);
  }
  EXPECT_EQ(PaperForCountry("US"), VXPAPER_LETTER);
  EXPECT_EQ(PaperForCountry("us"), VXPAPER_LETTER);
  EXPECT_EQ(PaperForCountry("CA"), VXPAPER_LETTER);
  EXPECT_EQ(PaperForCountry("DE"), VXPAPER_A4);
  EXPECT_EQ(PaperForCountry("U"), VXPAPER_A4);
  EXPECT_EQ(PaperForCountry(""), VXPAPER_A4);
  const PageSetup none = vxPrintDoc_GetPageSetup(nullptr);
  EXPECT_EQ(none.PaperKind, 0);
  EXPECT_FLOAT_EQ(none.MarginBottom, 56.69f);
}

TEST_F(PrintDoc, NewDocumentAndLandscapePages) {
  VX_PRINTDOC* fresh = NewPrintDoc(u"T");
  const PageSetup s = vxPrintDoc_GetPageSetup(fresh);
  EXPECT_TRUE(s.PaperKind == VXPAPER_A4 || s.PaperKind == VXPAPER_LETTER);
  EXPECT_FLOAT_EQ(s.MarginLeft, 56.69f);
  EXPECT_FLOAT_EQ(s.MarginBottom, 56.69f);
  EXPECT_TRUE(vxPrintDoc_IsComplete(fresh));
  EXPECT_EQ(vxPrintDoc_Title(fresh), u"T");
  vxPrintDoc_Destroy(fresh);
  EXPECT_TRUE(vxPrintDoc_IsComplete(nullptr));
  EXPECT_EQ(vxPrintDoc_AddString(nullptr), -1);

  PageSetup land{VXPAPER_A4, 0, 0, true, 10, 20, 30, 40};
  VX_PAGE* pg = vxPrintDoc_AddPage(doc, &land);
  float w = 0, h = 0;
  ASSERT_TRUE(vxPrintDoc_PageSize(doc, 0, &w, &h));
  EXPECT_FLOAT_EQ(w, 841.89f);
  EXPECT_FLOAT_EQ(h, 595.276f);
  EXPECT_FALSE(vxPrintDoc_PageSize(doc, 1, &w, &h));
  const VXRECTF c = vxPage_ContentRect(pg);
  EXPECT_FLOAT_EQ(c.left, 10);
  EXPECT_FLOAT_EQ(c.top, 20);
  EXPECT_FLOAT_EQ(c.right, 841.89f - 30);
  EXPECT_FLOAT_EQ(c.bottom, 595.276f - 40);
  // The document's own setup is unchanged by the page's.
  EXPECT_FALSE(vxPrintDoc_GetPageSetup(doc).Landscape);
}

int32_t g_pagesUntil = 0;
bool PagesUntil(VX_PRINTDOC*, VX_PAGE*, int32_t index) { return index + 1 < g_pagesUntil; }

TEST_F(PrintDoc, GenerationInBatchesAndItsLimits) {
  vxPrintDoc_SetPageCallback(doc, PagesUntil);
  g_pagesUntil = 10;
  EXPECT_FALSE(GeneratePages(doc, 1));  // never restarted
  EXPECT_EQ(vxPrintDoc_PageCount(doc), 0);
  vxPrintDoc_Restart(doc);
  EXPECT_FALSE(vxPrintDoc_IsComplete(doc));
  EXPECT_TRUE(GeneratePages(doc, 0));
  EXPECT_EQ(vxPrintDoc_PageCount(doc), 1);
  EXPECT_TRUE(GeneratePages(doc, 1));
  EXPECT_EQ(vxPrintDoc_PageCount(doc), 2);
  EXPECT_TRUE(GeneratePages(doc, 3));
  EXPECT_EQ(vxPrintDoc_PageCount(doc), 5);
  EXPECT_FALSE(GeneratePages(doc, 100));
  EXPECT_EQ(vxPrintDoc_PageCount(doc), 10);
  EXPECT_TRUE(vxPrintDoc_IsComplete(doc));
  EXPECT_FALSE(GeneratePages(doc, 1));

  g_pagesUntil = 0;  // false at once: the page drawn is kept
  EXPECT_EQ(vxPrintDoc_Generate(doc), 1);
  EXPECT_TRUE(vxPrintDoc_IsComplete(doc));

  EXPECT_EQ(vxPrintDoc_Messages(doc), u"") << "a document that ends by itself is whole";
  g_pagesUntil = 1 << 30;  // never ends by itself
  EXPECT_EQ(vxPrintDoc_Generate(doc), kMaxPageIndex + 1);
  EXPECT_EQ(vxPrintDoc_Messages(doc), u"the document was cut after its 100000th page");

  vxPrintDoc_SetPageCallback(doc, nullptr);
  Page();
  EXPECT_EQ(vxPrintDoc_Generate(doc), 0);
  EXPECT_EQ(vxPrintDoc_PageCount(doc), 0);
}

TEST_F(PrintDoc, MessagesAndDocumentStrings) {
  vxPrintDoc_AddMessage(doc, "font not found: a.ttf");
  vxPrintDoc_AddMessage(doc, "font not found: a.ttf");
  vxPrintDoc_AddMessage(doc, "font not found: ");
  vxPrintDoc_AddMessage(doc, "image not found: b");
  EXPECT_EQ(vxPrintDoc_Messages(doc), u"font not found: a.ttf\nimage not found: b");
  const int32_t s = vxPrintDoc_AddString(doc);
  EXPECT_EQ(s, 0);
  const int32_t r0 = vxPrintDoc_Revision(doc);
  vxPrintDoc_SetString(doc, s, "");
  EXPECT_EQ(vxPrintDoc_Revision(doc), r0);
  vxPrintDoc_SetString(doc, s, "12");
  EXPECT_EQ(vxPrintDoc_Revision(doc), r0 + 1);
  vxPrintDoc_ClearPages(doc);
  EXPECT_EQ(vxPrintDoc_Messages(doc), u"");
  const int32_t r1 = vxPrintDoc_Revision(doc);
  vxPrintDoc_SetString(doc, s, "13");  // no strings left
  EXPECT_EQ(vxPrintDoc_Revision(doc), r1);
}

TEST(PageTextTest, ExpandsSlotsAndAlwaysEnds) {
  VX_PRINTDOC* doc = NewPrintDoc(u"");
  for (const char* s : {"7", "{s:1}", "{s:2}x", "a{p}b", "{s:4}{s:4}", "[{s:0}] {n}"}) {
    const int32_t i = vxPrintDoc_AddString(doc);
    vxPrintDoc_SetString(doc, i, s);
  }
  struct Case {
    const char* text;
    int32_t page, count;
    bool withDoc;
    const char* want;
  } cases[] = {
      {"{p} of {n}", 0, 12, true, "1 of 12"},
      {"{p}-{p}", 4, 12, true, "5-5"},
      {"Total {s:0}", 0, 1, true, "Total 7"},
      {"[{s:9}]", 0, 1, true, "[]"},
      {"[{s:x}]", 0, 1, true, "[]"},
      {"{s:3}", 2, 3, true, "a{p}b"},  // a slot's text is data: its "{p}" stays as written
      {"{s:1}{p}", 0, 1, true, "{s:1}1"},
      {"{s:0}", 0, 1, false, "{s:0}"},
      // Report data can hold anything: an open slot and a string that
      // refers to itself (through another) are left as written.
      {"x{s:0", 0, 1, true, "x{s:0"},
      {"{s:0}{s:", 0, 1, true, "7{s:"},
      {"{s:1}", 0, 1, true, "{s:1}"},
      {"{s:2}", 0, 1, true, "{s:2}x"},
      {"{s:4}", 0, 1, true, "{s:4}{s:4}"},
      // nor can a value holding another slot's mark pull that slot's text in
      {"{s:5} {s:0}", 0, 2, true, "[{s:0}] {n} 7"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExpandPageText(c.text, c.page, c.count, c.withDoc ? doc : nullptr), c.want) << c.text;
  vxPrintDoc_Destroy(doc);
}

TEST_F(PrintDoc, EmptyPageHoldsItsClipAndTransparentFillsNothing) {
  VX_PAGE* pg = Page();
  ASSERT_EQ(vxPrintDoc_OpCount(doc, 0), 1);
  const PageOpInfo clip = Op(0);
  EXPECT_EQ(clip.Kind, PageOpKind::Clip);
  EXPECT_EQ(clip.Count, 1);
  EXPECT_FLOAT_EQ(clip.W, 595.3f);  // the page in whole tenths
  EXPECT_FLOAT_EQ(clip.H, 841.9f);
  const VXPOINTF tri[3] = {{0, 0}, {100, 0}, {0, 100}};
  vxPaint_SetFillColor(&pg->Painter, 0x00FF0000);
  vxPaint_FillPolygonF(&pg->Painter, tri, 3, 0);
  EXPECT_EQ(vxPrintDoc_OpCount(doc, 0), 1);
  VXRECT r{0, 0, 100, 100};
  vxPaint_FillGradient(&pg->Painter, &r, 0x00FF0000, 0x000000FF, VX_GRADIENT_HORIZONTAL, 20);
  ASSERT_EQ(vxPrintDoc_OpCount(doc, 0), 2);
  EXPECT_EQ(Op(1).Kind, PageOpKind::FillPolygon);
  EXPECT_EQ(doc->Pages[0].Ops[1].Gradient, 1);
}

TEST_F(PrintDoc, LinesAndFramesInTenths) {
  VX_PAGE* pg = Page();
  vxPage_SetLineStyle(pg, 1, VX_DASH_SOLID);
  vxPage_Line(pg, 10, 20, 110, 20);
  PageOpInfo line = Op(1);
  EXPECT_EQ(line.Kind, PageOpKind::FillRect);
  EXPECT_FLOAT_EQ(line.X, 10);
  EXPECT_FLOAT_EQ(line.W, 100);
  EXPECT_FLOAT_EQ(line.Y, 19.5f);
  EXPECT_FLOAT_EQ(line.H, 1);
  vxPage_SetLineStyle(pg, 0.04f, VX_DASH_DASH);
  vxPage_Line(pg, 10, 20, 110, 40);
  line = Op(2);
  EXPECT_EQ(line.Kind, PageOpKind::Polyline);
  EXPECT_NEAR(line.Width, 0.1f, 1e-6);
  EXPECT_EQ(doc->Pages[0].Ops[2].Dash, VX_DASH_DASH);
  EXPECT_TRUE(doc->Pages[0].Ops[2].Round);
  EXPECT_NEAR(line.PointX, 10.05f, 1e-4);  // pixel centres of tenths
  EXPECT_EQ(pg->Painter.Dash, VX_DASH_SOLID);
  vxPage_SetLineStyle(pg, 0, VX_DASH_SOLID);
  const VXRECTF box{10, 10, 50, 50};
  const VXPOINTF pts[2] = {{0, 0}, {5, 5}};
  vxPage_Line(pg, 0, 0, 5, 5);
  vxPage_Polyline(pg, pts, 2);
  vxPage_FrameRect(pg, &box);
  EXPECT_EQ(vxPrintDoc_OpCount(doc, 0), 3);
  vxPage_SetLineStyle(pg, 2, VX_DASH_SOLID);
  vxPage_FrameRect(pg, &box);
  EXPECT_EQ(Op(3).Kind, PageOpKind::StrokePolygon);
  EXPECT_FLOAT_EQ(Op(3).Width, 2);
  vxPage_SetFillColor(pg, 0xFF112233);
  vxPage_FillRect(pg, &box);
  EXPECT_EQ(Op(4).Kind, PageOpKind::FillRect);
  EXPECT_EQ(Op(4).Color, 0xFF112233u);
  EXPECT_FLOAT_EQ(Op(4).W, 40);
}

TEST_F(PrintDoc, TextFontsAndClipsCollapse) {
  VX_PAGE* pg = Page();
  PageFontSpec spec{"", 0, 0, true, true};
  ASSERT_TRUE(vxPage_SetFont(pg, &spec));
  TTF_Font* boldItalic = vxPage_Font(pg);
  std::string name;
  int32_t face = -1;
  ASSERT_TRUE(vxHost_FontSource(boldItalic, &name, &face));
  EXPECT_NE(name.find("Inter-Bold.ttf"), std::string::npos);
  EXPECT_FLOAT_EQ(pg->FontSize, 10);
  const size_t open = doc->OpenFonts.size();
  ASSERT_TRUE(vxPage_SetFont(pg, &spec));
  EXPECT_EQ(vxPage_Font(pg), boldItalic);
  EXPECT_EQ(doc->OpenFonts.size(), open);

  PageFontSpec regular{"", 0, 11, false, false};
  ASSERT_TRUE(vxPage_SetFont(pg, &regular));
  const VXRECTF r{10, 10, 200, 40};
  const float h = vxPage_DrawText(pg, u"Hello", &r, 0);
  EXPECT_GT(h, 8);
  EXPECT_LT(h, 20);
  EXPECT_EQ(Kinds(), (std::vector<int32_t>{PageOpKind::Clip, PageOpKind::Text, PageOpKind::Clip}));
  vxPage_DrawText(pg, u"World", &r, VX_TEXT_RIGHT);
  EXPECT_EQ(Kinds(), (std::vector<int32_t>{PageOpKind::Clip, PageOpKind::Text, PageOpKind::Clip, PageOpKind::Text, PageOpKind::Clip}));
  const PageOpInfo t = Op(1);
  EXPECT_EQ(t.Text, "Hello");
  EXPECT_NEAR(t.Size, 11, 1e-4);
  EXPECT_NE(t.FontName.find("Inter-Regular.ttf"), std::string::npos);
  EXPECT_GT(doc->Pages[0].Ops[1].Ascent, 5);
  EXPECT_LT(doc->Pages[0].Ops[1].Ascent, 11);
  EXPECT_GT(t.TextWidth, 10);
  EXPECT_EQ(doc->Fonts.size(), 1u);  // both texts share one entry
  PageFontSpec bold{"", 0, 11, true, false};
  ASSERT_TRUE(vxPage_SetFont(pg, &bold));
  vxPage_DrawText(pg, u"Bold", &r, 0);
  // Inter-Bold is a file of its own; the same file in bold is a third entry.
  PageFontSpec regularAsBold{doc->Fonts[0].Name, 0, 11, true, false};
  ASSERT_TRUE(vxPage_SetFont(pg, &regularAsBold));
  vxPage_DrawText(pg, u"Bolder", &r, 0);
  ASSERT_EQ(doc->Fonts.size(), 3u);
  EXPECT_EQ(doc->Fonts[2].Name, doc->Fonts[0].Name);
  EXPECT_EQ(doc->Fonts[2].Style, 1);
  // The bold face is no synthetic bold; with a synthetic slant only the slant is recorded.
  EXPECT_EQ(doc->Fonts[1].Style, 0);
  EXPECT_EQ(doc->Fonts[static_cast<size_t>(vxPrintDoc_FontIndex(doc, boldItalic))].Style, TTF_STYLE_ITALIC);

  // Two lines without wrapping take the wrapped height of two lines.
  const float one = vxPage_DrawText(pg, u"a", &r, 0);
  const float two = vxPage_DrawText(pg, u"a\nb", &r, 0);
  EXPECT_FLOAT_EQ(two, vxPage_TextHeight(pg, u"a\nb", 1000));
  EXPECT_GT(two, one * 1.5f);

  PageFontSpec missing{"/no/such/font.ttf", 0, 10, false, false};
  EXPECT_FALSE(vxPage_SetFont(pg, &missing));
  EXPECT_EQ(vxPage_Font(pg), vxPage_Font(pg));
  EXPECT_NE(vxPrintDoc_Messages(doc).find(u"font not found: /no/such/font.ttf"), std::u16string::npos);
}

TEST_F(PrintDoc, FontsFromElsewhereBecomeTheUiFont) {
  VX_PAGE* pg = Page();
  const VX_ASSET* inter = vxAssets_Find("fonts/Inter-Regular.ttf");
  ASSERT_NE(inter, nullptr);
  TTF_Font* mine = TTF_OpenFontIO(SDL_IOFromConstMem(inter->data, static_cast<size_t>(inter->size)), true, 12);
  ASSERT_NE(mine, nullptr);
  vxPaint_SetFont(&pg->Painter, mine);
  vxPaint_SetTextColor(&pg->Painter, 0xFF000000);
  const VXRECT t{0, 0, 1000, 200};
  vxPaint_DrawText(&pg->Painter, u"x", &t, VX_TEXT_NOCLIP);
  ASSERT_EQ(doc->Fonts.size(), 1u);
  EXPECT_EQ(doc->Fonts[0].Name, vx::Utf8FromUtf16(vxHost_FontDir()) + "Inter-Regular.ttf");
  EXPECT_NE(vxPrintDoc_Messages(doc).find(u"a font not opened through vxHost was replaced by the UI font"),
            std::u16string::npos);
  TTF_CloseFont(mine);
}

// An image item names a file the report does not control: a pipe or a
// device is refused at once with the reason instead of holding the preview
// in open() for good, and a small file that stands for a picture too large
// to decode is refused by its stated size before anything is decoded.
TEST_F(PrintDoc, ImagesThatArePipesDevicesOrTooLargeAreRefusedWithTheReason) {
  char pattern[] = "/tmp/vxpage-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  const std::string pipe = dir + "/pipe.png";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // The 8-byte mark and a header chunk that says 20000 x 10000 pixels, then nothing.
  std::string huge("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x4e\x20\0\0\x27\x10\x08\x06\0\0\0", 29);
  huge += std::string(600, '\0');
  const std::string hugePath = dir + "/huge.png";
  ASSERT_TRUE(vx::WriteAtomic(hugePath, huge).Ok());
  struct Case {
    std::string path;
    std::u16string message;
  } cases[] = {
      {pipe, u"image not drawn: pipe.png: not a regular file"},
      {"/dev/zero", u"image not drawn: zero: not a regular file"},
      {hugePath, u"image not drawn: huge.png: 20000 x 10000 pixels, more than an image may have"},
  };
  const VXRECTF r{10, 10, 110, 110};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    VX_PAGE* pg = Page();
    const std::u16string name = vx::U16(c.path);
    auto drawn = std::async(std::launch::async, [&] { return vxPage_DrawImage(pg, name, &r, 0); });
    const bool ended = drawn.wait_for(std::chrono::seconds(3)) == std::future_status::ready;
    if (!ended) {
      // Lets a reader stuck on the pipe go, so the test can end and say so.
      const int fd = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) close(fd);
    }
    EXPECT_TRUE(ended) << "the draw waited on the file";
    EXPECT_FALSE(drawn.get());
    EXPECT_NE(vxPrintDoc_Messages(doc).find(c.message), std::u16string::npos) << vx::U8(vxPrintDoc_Messages(doc));
  }
  EXPECT_TRUE(doc->Images.empty());
  (void)std::system(("rm -rf '" + dir + "'").c_str());
}

// A picture larger than it is drawn is kept at the size print needs
// (300 dpi of its rectangle), not at its own; a draw at its own pixel size
// still gets it whole.
TEST_F(PrintDoc, AnImageIsKeptNoLargerThanItIsDrawn) {
  char pattern[] = "/tmp/vxpage-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern, file = dir + "/photo.png";
  SDL_Surface* s = SDL_CreateSurface(1200, 600, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(IMG_SavePNG(s, file.c_str())) << SDL_GetError();
  SDL_DestroySurface(s);
  VX_PAGE* pg = Page();
  const VXRECTF inch{0, 0, 72, 72};  // 300 x 300 pixels at 300 dpi
  ASSERT_TRUE(vxPage_DrawImage(pg, vx::U16(file), &inch, 0));
  ASSERT_EQ(doc->Images.size(), 1u);
  EXPECT_TRUE(doc->Images[0].Reduced);
  EXPECT_EQ(doc->Images[0].Surface->w, 300);
  EXPECT_EQ(doc->Images[0].Surface->h, 150);
  const PageOpInfo op = Op(1);
  EXPECT_FLOAT_EQ(op.W, 72);
  EXPECT_FLOAT_EQ(op.H, 36) << "the proportions stay";
  ASSERT_TRUE(vxPage_DrawImage(pg, vx::U16(file), &inch, 0));
  EXPECT_EQ(doc->Images.size(), 1u) << "the reduced copy serves the next fitted draw";
  const VXRECTF big{0, 0, 2000, 2000};
  ASSERT_TRUE(vxPage_DrawImage(pg, vx::U16(file), &big, 2));
  ASSERT_EQ(doc->Images.size(), 2u);
  EXPECT_EQ(doc->Images[1].Surface->w, 1200) << "pixels as points: the whole picture";
  (void)std::system(("rm -rf '" + dir + "'").c_str());
}

// A picture drawn smaller than it is comes straight at the kept size, each
// kept pixel the mean of those it covers, its colour weighted by their
// alpha (a transparent pixel's colour does not show). The table holds PNG
// files, decoded row by row, and a BMP, decoded whole and then scaled.
TEST_F(PrintDoc, AReducedPictureKeepsTheMeanOfThePixelsItCovers) {
  char pattern[] = "/tmp/vxpage-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  // 1200 x 600: the left half opaque red, the right half columns of
  // transparent black and opaque white in turn, two of each.
  SDL_Surface* s = SDL_CreateSurface(1200, 600, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  for (int y = 0; y < s->h; ++y) {
    uint32_t* line = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * s->pitch);
    for (int x = 0; x < s->w; ++x) line[x] = x < 600 ? 0xFFFF0000u : ((x / 2) % 2 ? 0xFFFFFFFFu : 0x00000000u);
  }
  struct Case {
    const char* name;
    bool png;
    uint32_t right;  // the kept pixel of the right half
  } cases[] = {
      {"photo.png", true, 0x7FFFFFFFu},
      {"photo.bmp", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = dir + "/" + c.name;
    ASSERT_TRUE(c.png ? IMG_SavePNG(s, file.c_str()) : SDL_SaveBMP(s, file.c_str())) << SDL_GetError();
    VX_PAGE* pg = Page();
    const VXRECTF inch{0, 0, 72, 72};  // 300 x 300 pixels at 300 dpi
    ASSERT_TRUE(vxPage_DrawImage(pg, vx::U16(file), &inch, 0));
    ASSERT_EQ(doc->Images.size(), 1u);
    const PrintImage& kept = doc->Images[0];
    EXPECT_TRUE(kept.Reduced);
    ASSERT_EQ(kept.Surface->w, 300);
    ASSERT_EQ(kept.Surface->h, 150);
    ASSERT_EQ(kept.Surface->format, SDL_PIXELFORMAT_ARGB8888);
    auto at = [&](int x, int y) {
      return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(kept.Surface->pixels) +
                                               size_t(y) * kept.Surface->pitch)[x];
    };
    EXPECT_EQ(at(10, 10), 0xFFFF0000u);
    EXPECT_EQ(at(140, 149), 0xFFFF0000u);
    if (c.png) {
      EXPECT_EQ(at(200, 75), c.right);
    }
    vxPrintDoc_ClearPages(doc);
  }
  SDL_DestroySurface(s);
  (void)std::system(("rm -rf '" + dir + "'").c_str());
}

// The row-by-row reading takes every kind of PNG pixel (a palette, RGB
// without alpha) to the same kept colours, and a damaged file is refused
// with the reason, not drawn half.
TEST_F(PrintDoc, ReducedPngsOfEveryKindAndDamagedOnes) {
  char pattern[] = "/tmp/vxpage-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  // 800 x 400, the left half red and the right half blue, in three formats.
  auto paint = [](SDL_PixelFormat format) {
    SDL_Surface* s = SDL_CreateSurface(800, 400, format);
    if (s && format == SDL_PIXELFORMAT_INDEX8) {
      SDL_Palette* palette = SDL_CreateSurfacePalette(s);
      const SDL_Color colours[2] = {{255, 0, 0, 255}, {0, 0, 255, 255}};
      SDL_SetPaletteColors(palette, colours, 0, 2);
    }
    const SDL_Rect left{0, 0, 400, 400}, right{400, 0, 400, 400};
    const bool indexed = format == SDL_PIXELFORMAT_INDEX8;
    SDL_FillSurfaceRect(s, &left, indexed ? 0 : SDL_MapSurfaceRGB(s, 255, 0, 0));
    SDL_FillSurfaceRect(s, &right, indexed ? 1 : SDL_MapSurfaceRGB(s, 0, 0, 255));
    return s;
  };
  for (SDL_PixelFormat format : {SDL_PIXELFORMAT_INDEX8, SDL_PIXELFORMAT_RGB24, SDL_PIXELFORMAT_ARGB8888}) {
    SCOPED_TRACE(SDL_GetPixelFormatName(format));
    const std::string file = dir + "/half.png";
    SDL_Surface* s = paint(format);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(IMG_SavePNG(s, file.c_str())) << SDL_GetError();
    SDL_DestroySurface(s);
    const VXRECTF inch{0, 0, 72, 72};  // 300 x 150 kept
    ASSERT_TRUE(vxPage_DrawImage(Page(), vx::U16(file), &inch, 0));
    ASSERT_EQ(doc->Images.size(), 1u);
    const SDL_Surface* kept = doc->Images[0].Surface;
    ASSERT_EQ(kept->w, 300);
    ASSERT_EQ(kept->h, 150);
    const uint32_t* line = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(kept->pixels) + 75 * kept->pitch);
    EXPECT_EQ(line[20], 0xFFFF0000u);
    EXPECT_EQ(line[280], 0xFF0000FFu);
    vxPrintDoc_ClearPages(doc);
  }
  // The same file cut in half: its rows end early.
  auto whole = vx::ReadFileBytes(dir + "/half.png");
  ASSERT_TRUE(whole.Ok());
  ASSERT_TRUE(vx::WriteAtomic(dir + "/cut.png", whole.Value().substr(0, whole.Value().size() / 2)).Ok());
  const VXRECTF inch{0, 0, 72, 72};
  EXPECT_FALSE(vxPage_DrawImage(Page(), vx::U16(dir + "/cut.png"), &inch, 0));
  EXPECT_TRUE(doc->Images.empty());
  EXPECT_EQ(vxPrintDoc_Messages(doc), u"image not drawn: cut.png: not an image this can read");
  (void)std::system(("rm -rf '" + dir + "'").c_str());
}

// An image on every row of a report is read and decoded once for the
// document, not once per row.
TEST_F(PrintDoc, AnImageDrawnManyTimesIsDecodedOnce) {
  char pattern[] = "/tmp/vxpage-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern, file = dir + "/logo.png";
  SDL_Surface* s = SDL_CreateSurface(40, 20, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(IMG_SavePNG(s, file.c_str())) << SDL_GetError();
  SDL_DestroySurface(s);
  for (int row = 0; row < 3; ++row) {
    VX_PAGE* pg = Page();
    const VXRECTF r{10, 10.0f + 30 * row, 110, 30.0f + 30 * row};
    EXPECT_TRUE(vxPage_DrawImage(pg, vx::U16(file), &r, 0));
  }
  ASSERT_EQ(doc->Images.size(), 1u);
  EXPECT_EQ(doc->Images[0].Surface->w, 40);
  EXPECT_FALSE(doc->Images[0].Reduced) << "drawn 100 points wide, 40 pixels is less than print needs";
  for (size_t page = 0; page < 3; ++page) {
    ASSERT_EQ(doc->Pages[page].Ops.size(), 3u);
    EXPECT_EQ(doc->Pages[page].Ops[1].Image, 0) << page;
  }
  (void)std::system(("rm -rf '" + dir + "'").c_str());
}

TEST_F(PrintDoc, SurfacesImagesAndNestedPainting) {
  VX_PAGE* pg = Page();
  SDL_Surface* s = SDL_CreateSurface(200, 100, SDL_PIXELFORMAT_RGBA32);
  const VXRECTF r{10, 10, 110, 110};
  ASSERT_TRUE(vxPage_DrawSurface(pg, s, &r, 0));
  EXPECT_EQ(Kinds(), (std::vector<int32_t>{PageOpKind::Clip, PageOpKind::Image, PageOpKind::Clip}));
  PageOpInfo im = Op(1);
  EXPECT_FLOAT_EQ(im.X, 10);
  EXPECT_FLOAT_EQ(im.Y, 35);
  EXPECT_FLOAT_EQ(im.W, 100);
  EXPECT_FLOAT_EQ(im.H, 50);
  ASSERT_EQ(doc->Images.size(), 1u);
  EXPECT_EQ(doc->Images[0].Surface->format, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_TRUE(vxPage_DrawSurface(pg, s, &r, 2));
  EXPECT_FLOAT_EQ(Op(3).W, 200);
  const VXRECTF flat{0, 0, 10, 0};
  EXPECT_FALSE(vxPage_DrawSurface(pg, s, &flat, 0));
  SDL_DestroySurface(s);
  EXPECT_FALSE(vxPage_DrawImage(pg, u"no-such-image.png", &r, 0));
  EXPECT_NE(vxPrintDoc_Messages(doc).find(u"image not found: no-such-image.png"), std::u16string::npos);

  // Nested painting: uniform scale, centred.
  VX_PAINT p;
  const VXRECTF box{0, 0, 100, 50};
  ASSERT_TRUE(vxPage_BeginPaint(pg, &box, 1000, 500, 7.5f, &p));
  EXPECT_FLOAT_EQ(pg->UnitScale, 0.1f);
  EXPECT_FALSE(vxPage_BeginPaint(pg, &box, 1000, 500, 7.5f, &p));
  vxPage_EndPaint(pg);
  ASSERT_TRUE(vxPage_BeginPaint(pg, &box, 1000, 1000, 0, &p));
  EXPECT_FLOAT_EQ(pg->UnitScale, 0.05f);
  EXPECT_FLOAT_EQ(pg->OffsetX, 25);
  EXPECT_FLOAT_EQ(p.Scale, 1);
  // A texture drawn while nested has nothing to read it back: a grey box, one message.
  SDL_Surface* small = SDL_CreateSurface(4, 4, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* soft = SDL_CreateSoftwareRenderer(small);
  SDL_Texture* tex = SDL_CreateTexture(soft, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
  const VXRECT tr{0, 0, 100, 100};
  const int32_t before = vxPrintDoc_OpCount(doc, 0);
  vxPaint_DrawTexture(&p, tex, &tr, VX_FIT_STRETCH);
  vxPaint_DrawTexture(&p, tex, &tr, VX_FIT_STRETCH);
  std::vector<PageOpInfo> boxes;  // between the painter's clips
  for (int32_t i = before; i < vxPrintDoc_OpCount(doc, 0); ++i)
    if (Op(i).Kind != PageOpKind::Clip) boxes.push_back(Op(i));
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].Kind, PageOpKind::FillRect);
  EXPECT_EQ(boxes[0].Color, 0xFFC0C0C0u);
  EXPECT_FLOAT_EQ(boxes[0].W, 5);
  const std::u16string msgs = vxPrintDoc_Messages(doc);
  const std::u16string grey = u"an image that could not be read was printed as a grey box";
  EXPECT_EQ(msgs.find(grey), msgs.rfind(grey));
  vxPage_EndPaint(pg);
  EXPECT_EQ(doc->Pages[0].Ops.back().Kind, PageOpKind::Clip);
  vxPage_EndPaint(pg);  // without a begin: nothing
  EXPECT_FLOAT_EQ(pg->UnitScale, 0.1f);

  // With a renderer to read it back, the texture becomes an image once.
  pg->ReadBack = soft;
  vxPaint_DrawTexture(&pg->Painter, tex, &tr, VX_FIT_STRETCH);
  vxPaint_DrawTexture(&pg->Painter, tex, &tr, VX_FIT_STRETCH);
  const auto& ops = doc->Pages[0].Ops;
  ASSERT_GE(ops.size(), 2u);
  EXPECT_EQ(ops[ops.size() - 2].Kind, PageOpKind::Image);  // before the painter's closing clip
  EXPECT_EQ(doc->Images.size(), 3u);
  SDL_DestroyTexture(tex);
  SDL_DestroyRenderer(soft);
  SDL_DestroySurface(small);

  vxPrintDoc_ClearPages(doc);
  EXPECT_TRUE(doc->Images.empty());
  vxPage_FillRect(pg, &r);  // no page: nothing
  EXPECT_EQ(vxPrintDoc_OpCount(doc, 0), 0);
}

TEST_F(PrintDoc, LinksHitFromTheirTopLeftAndLastWins) {
  VX_PAGE* pg = Page();
  const VXRECTF a{10, 10, 30, 20}, b{20, 10, 40, 20};
  vxPage_AddLink(pg, &a, 2, 100, "");
  vxPage_AddLink(pg, &b, 0, 0, "https://example.org/");
  int32_t dest = 0;
  float y = 0;
  std::u16string uri;
  EXPECT_TRUE(vxPrintDoc_LinkAt(doc, 0, 10, 10, &dest, &y, &uri));
  EXPECT_EQ(dest, 2);
  EXPECT_FLOAT_EQ(y, 100);
  EXPECT_EQ(uri, u"");
  EXPECT_TRUE(vxPrintDoc_LinkAt(doc, 0, 25, 15, &dest, &y, &uri));
  EXPECT_LT(dest, 0);
  EXPECT_EQ(uri, u"https://example.org/");
  EXPECT_FALSE(vxPrintDoc_LinkAt(doc, 0, 40, 15, &dest, &y, &uri));
  EXPECT_FALSE(vxPrintDoc_LinkAt(doc, 0, 15, 20, &dest, &y, &uri));
  EXPECT_FALSE(vxPrintDoc_LinkAt(doc, 1, 15, 15, &dest, &y, &uri));
}

// ---- Replay ----------------------------------------------------------------------

TEST_F(PrintDoc, RenderedPagesSnapRulesPlaceTextAndLeaveNoClip) {
  VX_PAGE* pg = Page();
  vxPage_SetFillColor(pg, 0xFFFFFFFF);
  const VXRECTF all{0, 0, 100, 100};
  vxPage_FillRect(pg, &all);
  // A thin rule stays one pixel at scale 1.
  PageOp rule{};
  rule.Kind = PageOpKind::FillRect;
  rule.Color = 0xFFFF0000;
  rule.X = 10;
  rule.Y = 10.1f;
  rule.W = 50;
  rule.H = 0.2f;
  doc->Pages[0].Ops.push_back(rule);
  rule.Y = 30;
  rule.H = 0;
  doc->Pages[0].Ops.push_back(rule);
  PageOp bad{};
  bad.Kind = PageOpKind::Image;
  bad.Image = 5;
  bad.W = bad.H = 10;
  doc->Pages[0].Ops.push_back(bad);
  PageFontSpec f{"", 0, 10, false, false};
  ASSERT_TRUE(vxPage_SetFont(pg, &f));
  const VXRECTF box{0, 40, 100, 90};
  vxPage_DrawPageText(pg, &box, u"{p}/{n}", 0x18);

  Canvas c(120, 120, nullptr);
  c.Fill(0xFF808080);
  PageRenderer* pr = PageRenderer_Create(c.renderer, nullptr);
  const VXRECT outside{200, 200, 300, 300};
  EXPECT_TRUE(RenderPage(pr, doc, 0, 0, 0, 1, &outside));
  EXPECT_FALSE(RenderPage(pr, doc, 1, 0, 0, 1, nullptr));
  EXPECT_FALSE(RenderPage(pr, doc, 0, 0, 0, 0, nullptr));
  ASSERT_TRUE(RenderPage(pr, doc, 0, 0, 0, 1, nullptr));
  c.Flush();
  EXPECT_TRUE(pr->Textures.empty());
  SDL_Rect clip{1, 1, 1, 1};
  EXPECT_TRUE(SDL_GetRenderClipRect(c.renderer, &clip));
  EXPECT_EQ(clip.w, 0);
  EXPECT_FALSE(SDL_RenderClipEnabled(c.renderer));
  EXPECT_EQ(c.At(20, 10), 0xFF0000u);
  EXPECT_EQ(c.At(20, 9), 0xFFFFFFu);
  EXPECT_EQ(c.At(20, 11), 0xFFFFFFu);
  EXPECT_EQ(c.At(20, 30), 0xFFFFFFu);
  EXPECT_EQ(c.At(110, 50), 0x808080u);  // outside the page
  // "1/1" at the bottom left of its box: ink below y 70, none above 60.
  int32_t lowInk = 0, highInk = 0;
  for (int32_t y = 40; y < 90; ++y)
    for (int32_t x = 0; x < 40; ++x)
      if (c.At(x, y) != 0xFFFFFFu) (y >= 70 ? lowInk : highInk) += 1;
  EXPECT_GT(lowInk, 10);
  EXPECT_EQ(highInk, 0);
  PageRenderer_Destroy(pr);
}

TEST_F(PrintDoc, RendererFontCacheEmptiesAtItsLimit) {
  VX_PAGE* pg = Page();
  PageFontSpec f{"", 0, 10, false, false};
  ASSERT_TRUE(vxPage_SetFont(pg, &f));
  const VXRECTF r{0, 0, 100, 20};
  vxPage_DrawText(pg, u"x", &r, 0);
  SDL_Surface* s = SDL_CreateSurface(2, 2, SDL_PIXELFORMAT_ARGB8888);
  vxPage_DrawSurface(pg, s, &r, 1);
  SDL_DestroySurface(s);
  Canvas c(50, 50, nullptr);
  PageRenderer* pr = PageRenderer_Create(c.renderer, c.engine);
  for (int32_t i = 1; i <= 128; ++i) ASSERT_NE(PageRenderer_Font(pr, doc, 0, static_cast<float>(i)), nullptr);
  EXPECT_EQ(PageRenderer_Font(pr, doc, 0, 128.0f), PageRenderer_Font(pr, doc, 0, 128.004f));
  ASSERT_TRUE(RenderPage(pr, doc, 0, 0, 0, 1, nullptr));
  EXPECT_EQ(pr->Fonts.size(), 128u);
  EXPECT_EQ(pr->Textures.size(), 1u);
  ASSERT_NE(PageRenderer_Font(pr, doc, 0, 200), nullptr);
  EXPECT_EQ(pr->Fonts.size(), 1u);
  EXPECT_TRUE(pr->Textures.empty());
  EXPECT_EQ(PageRenderer_Font(pr, doc, 1, 10), nullptr);
  EXPECT_EQ(PageRenderer_Font(pr, doc, 0, 0), nullptr);
  PageRenderer_Destroy(pr);
}

}  // namespace printdoc_test
}  // namespace ctltest
