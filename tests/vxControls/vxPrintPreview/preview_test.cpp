// The print preview in a real window: pages generated in the background,
// fitted and laid out in rows, moved through by keys, wheel and links, and
// zoomed, with the page images from the cache equal to pages drawn directly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "../vxControl/control_fixture.h"
#include "../vxPrint/canvas_fixture.h"
#include "vxControls/vxPrint/vxPage.h"
#include "vxControls/vxPrint/vxPrintDoc.h"
#include "vxControls/vxPrintPreview/vxPrintPreview.h"

namespace ctltest {
namespace preview_test {

constexpr int32_t kPages = 5;
const uint32_t kInk[kPages] = {0xFFC62828, 0xFF2E7D32, 0xFF1565C0, 0xFFF9A825, 0xFF6A1B9A};

// Each page: a block of its own colour; page 0 also links to page 3.
bool DrawPage(VX_PRINTDOC*, VX_PAGE* page, int32_t index) {
  vxPage_SetFillColor(page, kInk[index]);
  const VXRECTF block{60, 60, 400, 300};
  vxPage_FillRect(page, &block);
  if (index == 0) vxPage_AddLink(page, &block, 3, 0, "");
  if (index == 1) {  // two addresses: one a document may open, one it may not
    const VXRECTF top{60, 60, 400, 200}, bottom{60, 220, 400, 360};
    vxPage_AddLink(page, &top, -1, 0, "https://example.com/a");
    vxPage_AddLink(page, &bottom, -1, 0, "file:///etc/passwd");
  }
  return index + 1 < kPages;
}

std::vector<int32_t> g_pages;
std::vector<float> g_zooms;
int32_t g_linkTarget = -2;
bool g_handleLinks = false;

void OnPage(VX_WIDGET*, int32_t page) { g_pages.push_back(page); }
void OnZoom(VX_WIDGET*, float zoom) { g_zooms.push_back(zoom); }
bool OnLink(VX_WIDGET*, int32_t, std::u16string&, int32_t target, float) {
  g_linkTarget = target;
  return g_handleLinks;
}

SDL_Event Wheel(VX_HOST* h, float x, float y, float dy) {
  SDL_Event e{};
  e.type = SDL_EVENT_MOUSE_WHEEL;
  e.wheel.windowID = h->windowId;
  e.wheel.y = dy;
  e.wheel.mouse_x = x;
  e.wheel.mouse_y = y;
  return e;
}

class PrintPreview : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    g_pages.clear();
    g_zooms.clear();
    g_linkTarget = -2;
    g_handleLinks = false;
    doc = NewA4PrintDoc(u"preview");
    vxPrintDoc_SetPageCallback(doc, DrawPage);
    vxPrintDoc_Restart(doc);  // the preview generates the pages
  }
  void TearDown() override {
    ControlTest::TearDown();  // destroys the preview before its document
    vxPrintDoc_Destroy(doc);
  }
  // A 400 x 300 window filled by the preview, its pages generated.
  VX_WIDGET* Open() {
    h = MakeHost(400, 300);
    VX_WIDGET* pv = vxPrintPreview_Create(vxHost_Root(h), 7);
    vxWidget_SetBounds(pv, 0, 0, 400, 300);
    vxPrintPreview_SetPageChangedCallback(pv, OnPage);
    vxPrintPreview_SetZoomChangedCallback(pv, OnZoom);
    vxPrintPreview_SetLinkClickCallback(pv, OnLink);
    vxPrintPreview_SetDocument(pv, doc);
    vxHost_SetFocus(h, pv);
    EXPECT_TRUE(PumpUntil(h, [&] { return vxPrintDoc_IsComplete(doc); }));
    vxHost_Render(h, false);
    EXPECT_EQ(vxPrintPreview_GetPageCount(pv), kPages);
    return pv;
  }
  VX_PRINTDOC* doc = nullptr;
  VX_HOST* h = nullptr;
};

TEST_F(PrintPreview, PagesArriveFittedToTheWidthAndKeysMoveThroughThem) {
  VX_WIDGET* pv = Open();
  PrintPreviewState* s = vxPrintPreview_State(pv);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->PageRects.size(), static_cast<size_t>(kPages));
  EXPECT_FALSE(s->Generating);
  // Fitted to the view beside the vertical bar: a page plus two gaps.
  const double expected = (400 - 12 - 2 * 12) / (595.28 * 4.0 / 3.0);
  EXPECT_NEAR(vxPrintPreview_GetZoom(pv), expected, 1e-3);
  const VXRECT first = s->PageRects[0];
  EXPECT_EQ(first.left, 12);
  EXPECT_EQ(first.top, 12);
  EXPECT_EQ(s->PageRects[1].top, first.bottom + 12);
  EXPECT_TRUE(vxWidget_IsEnabled(s->VScroll));
  EXPECT_FALSE(vxWidget_IsEnabled(s->HScroll));
  // The first page's block in its colour, the paper white around it.
  const float k = vxPrintPreview_GetZoom(pv) * 4.0f / 3.0f;
  const int32_t bx = first.left + static_cast<int32_t>(100 * k), by = first.top + static_cast<int32_t>(100 * k);
  EXPECT_EQ(PixelAt(h, bx, by) & 0xFFFFFF, kInk[0] & 0xFFFFFF);
  EXPECT_EQ(PixelAt(h, first.left + 5, first.top + 5) & 0xFFFFFF, 0xFFFFFFu);
  Shot(h, "print_preview");

  Press(h, SDLK_PAGEDOWN);
  Press(h, SDLK_PAGEDOWN);
  EXPECT_EQ(s->ScrollY, 2 * s->ViewHeight);
  EXPECT_EQ(vxPrintPreview_GetPage(pv), 1);
  Press(h, SDLK_END);
  EXPECT_EQ(vxPrintPreview_GetPage(pv), kPages - 1);
  EXPECT_EQ(s->ScrollY, s->ContentHeight - s->ViewHeight);
  Press(h, SDLK_HOME);
  EXPECT_EQ(s->ScrollY, 0);
  EXPECT_EQ(g_pages, (std::vector<int32_t>{1, kPages - 1, 0}));
  Press(h, SDLK_DOWN);
  EXPECT_EQ(s->ScrollY, 48);
  Send(h, Wheel(h, 200, 150, -2));  // towards the user: down the pages
  EXPECT_EQ(s->ScrollY, 48 + 96);
  Send(h, Wheel(h, 200, 150, 10));
  EXPECT_EQ(s->ScrollY, 0);
}

TEST_F(PrintPreview, ZoomKeysAndCtrlWheelKeepTheirAnchorAndCtrlZeroFitsAgain) {
  VX_WIDGET* pv = Open();
  PrintPreviewState* s = vxPrintPreview_State(pv);
  const float fitted = vxPrintPreview_GetZoom(pv);
  Press(h, SDLK_EQUALS);
  EXPECT_EQ(vxPrintPreview_GetZoomMode(pv), VXPV_ZOOM_CUSTOM);
  EXPECT_NEAR(vxPrintPreview_GetZoom(pv), fitted * 1.25f, 1e-5);
  ASSERT_EQ(g_zooms.size(), 1u);
  EXPECT_TRUE(vxWidget_IsEnabled(s->HScroll));  // wider than the view now
  Press(h, SDLK_MINUS);
  EXPECT_NEAR(vxPrintPreview_GetZoom(pv), fitted, 1e-5);
  // Zooming a lot stops at eight times.
  for (int i = 0; i < 20; ++i) Press(h, SDLK_KP_PLUS);
  EXPECT_FLOAT_EQ(vxPrintPreview_GetZoom(pv), 8.0f);
  vxHost_Render(h, false);  // pages far beyond the image limit are drawn directly
  Shot(h, "print_preview_zoomed");
  // Ctrl+wheel zooms about the pointer: the page point under it stays put.
  Press(h, SDLK_0, SDL_KMOD_CTRL);
  PrintPreviewState* st = vxPrintPreview_State(pv);
  const float before = vxPrintPreview_GetZoom(pv);
  const int32_t pageX = 150 + st->ScrollX - st->PageRects[0].left - st->CentringOffset;
  SDL_SetModState(SDL_KMOD_LCTRL);
  Send(h, Wheel(h, 150, 100, 1));
  SDL_SetModState(SDL_KMOD_NONE);
  EXPECT_NEAR(vxPrintPreview_GetZoom(pv), before * 1.25f, 1e-5);
  const int32_t pageXAfter = 150 + st->ScrollX - st->PageRects[0].left - st->CentringOffset;
  EXPECT_NEAR(pageXAfter, pageX * 1.25, 2);
  Press(h, SDLK_0, SDL_KMOD_CTRL);
  EXPECT_EQ(vxPrintPreview_GetZoomMode(pv), VXPV_ZOOM_FITWIDTH);
  EXPECT_NEAR(vxPrintPreview_GetZoom(pv), fitted, 1e-5);
  EXPECT_FALSE(vxWidget_IsEnabled(s->HScroll));
  vxPrintPreview_SetZoomMode(pv, VXPV_ZOOM_FITPAGE);
  const float whole = vxPrintPreview_GetZoom(pv);
  EXPECT_NEAR(whole, (300 - 2 * 12) / (841.89 * 4.0 / 3.0), 1e-3);
  vxPrintPreview_SetZoomMode(pv, 5);  // not a mode
  EXPECT_EQ(vxPrintPreview_GetZoomMode(pv), VXPV_ZOOM_FITPAGE);
}

TEST_F(PrintPreview, SingleRowsOfColumnsPageTwoAtATime) {
  VX_WIDGET* pv = Open();
  PrintPreviewState* s = vxPrintPreview_State(pv);
  vxPrintPreview_SetViewMode(pv, VXPV_VIEW_SINGLE);
  vxPrintPreview_SetColumns(pv, 2);
  vxPrintPreview_SetZoomMode(pv, VXPV_ZOOM_FITPAGE);
  vxHost_Render(h, false);
  // Only the current row is laid out, side by side.
  EXPECT_FALSE(vxRect_IsEmpty(&s->PageRects[1]));
  EXPECT_EQ(s->PageRects[1].left, s->PageRects[0].right + 12);
  EXPECT_TRUE(vxRect_IsEmpty(&s->PageRects[2]));
  Shot(h, "print_preview_two_columns");
  Press(h, SDLK_PAGEDOWN);
  EXPECT_EQ(vxPrintPreview_GetPage(pv), 2);
  EXPECT_TRUE(vxRect_IsEmpty(&s->PageRects[0]));
  Press(h, SDLK_PAGEDOWN);
  Press(h, SDLK_PAGEDOWN);  // no row after the last one
  EXPECT_EQ(vxPrintPreview_GetPage(pv), 4);
  EXPECT_EQ(g_pages, (std::vector<int32_t>{2, 4}));
  vxPrintPreview_SetColumns(pv, 30);
  EXPECT_EQ(vxPrintPreview_GetColumns(pv), 8);
}

TEST_F(PrintPreview, LinksGoToTheirPageUnlessTheCallbackTakesThem) {
  VX_WIDGET* pv = Open();
  PrintPreviewState* s = vxPrintPreview_State(pv);
  const VXRECT first = s->PageRects[0];
  const float k = vxPrintPreview_GetZoom(pv) * 4.0f / 3.0f;
  const float lx = static_cast<float>(first.left) + 100 * k, ly = static_cast<float>(first.top) + 100 * k;
  g_handleLinks = true;
  Click(h, lx, ly);
  EXPECT_EQ(g_linkTarget, 3);
  EXPECT_EQ(vxPrintPreview_GetPage(pv), 0);
  g_handleLinks = false;
  Click(h, lx, ly);
  EXPECT_EQ(vxPrintPreview_GetPage(pv), 3);
  EXPECT_EQ(s->ScrollY, s->PageRects[3].top - 12);
  EXPECT_EQ(g_pages, (std::vector<int32_t>{3}));
  // Beside the link nothing happens.
  g_linkTarget = -2;
  Press(h, SDLK_HOME);
  Click(h, static_cast<float>(first.left) + 10, static_cast<float>(first.top) + 10);
  EXPECT_EQ(g_linkTarget, -2);
}

std::vector<std::string> g_opened;
bool RecordOpen(const char* url) {
  g_opened.push_back(url);
  return true;
}

// A link of the printed document comes from a report file: only web and
// mail addresses are handed to the system, never a file or another scheme.
TEST_F(PrintPreview, OnlyWebAndMailAddressesOfADocumentAreOpened) {
  VX_WIDGET* pv = Open();
  PrintPreviewState* s = vxPrintPreview_State(pv);
  g_opened.clear();
  vxHost_SetUrlOpener(RecordOpen);
  vxPrintPreview_SetPage(pv, 1);
  vxHost_Render(h, false);
  const VXRECT page = s->PageRects[1];
  const float k = vxPrintPreview_GetZoom(pv) * 4.0f / 3.0f;
  const float x = static_cast<float>(page.left) + 100 * k;
  const float top = static_cast<float>(page.top - s->ScrollY) + 100 * k;
  const float bottom = static_cast<float>(page.top - s->ScrollY) + 300 * k;
  Click(h, x, top);
  Click(h, x, bottom);
  vxHost_SetUrlOpener(nullptr);
  EXPECT_EQ(g_opened, (std::vector<std::string>{"https://example.com/a"}));
}

// Lines of 10 pt text, each as long as a report field might fill.
const char16_t* const kLines[] = {
    u"Customer 17 longword longword longword longword longword longword longword",
    u"The quick brown fox jumps over the lazy dog, again and again and again",
    u"Invoice 2024-0017 \u2014 Caf\u00e9 M\u00fcller, Stra\u00dfe 12, total 1,234.56 EUR",
};

bool DrawTextPage(VX_PRINTDOC*, VX_PAGE* page, int32_t) {
  for (int32_t i = 0; i < 3; ++i) {
    const VXRECTF box{60, 80 + 30.0f * i, 560, 96 + 30.0f * i};
    vxPage_DrawText(page, kLines[i], &box, 0);
  }
  return false;
}

// The right end of a line's ink on the screen, in window pixels; -1 without ink.
int32_t InkRight(SDL_Surface* shot, int32_t top, int32_t bottom, int32_t left, int32_t right) {
  int32_t last = -1;
  for (int32_t y = top; y < bottom; ++y)
    for (int32_t x = left; x < right; ++x)
      if ((vxScreenshot_Pixel(shot, x, y) & 0xFF) < 0x80) last = std::max(last, x);
  return last;
}

// Text on the screen is as wide as the page laid it out, at every zoom: a
// wrapped line that fills its box would otherwise run past it and lose its
// last letters to the box's edge, or stop short of what the PDF shows.
TEST_F(PrintPreview, TextKeepsTheWidthItWasLaidOutWithAtEveryZoom) {
  vxPrintDoc_SetPageCallback(doc, DrawTextPage);
  vxPrintDoc_Restart(doc);
  h = MakeHost(800, 500);
  VX_WIDGET* pv = vxPrintPreview_Create(vxHost_Root(h), 7);
  vxWidget_SetBounds(pv, 0, 0, 800, 500);
  vxPrintPreview_SetDocument(pv, doc);
  vxHost_SetFocus(h, pv);
  ASSERT_TRUE(PumpUntil(h, [&] { return vxPrintDoc_IsComplete(doc); }));
  std::vector<PageOpInfo> texts;
  for (int32_t i = 0; i < vxPrintDoc_OpCount(doc, 0); ++i) {
    PageOpInfo op;
    if (vxPrintDoc_GetOp(doc, 0, i, &op) && op.Kind == static_cast<int32_t>(PageOpKind::Text)) texts.push_back(op);
  }
  ASSERT_EQ(texts.size(), 3u);
  PrintPreviewState* s = vxPrintPreview_State(pv);
  // The fitted zoom, then the keys a user zooms with.
  const SDL_Keycode steps[] = {SDLK_UNKNOWN, SDLK_EQUALS, SDLK_MINUS, SDLK_MINUS, SDLK_MINUS, SDLK_KP_PLUS};
  for (SDL_Keycode key : steps) {
    if (key != SDLK_UNKNOWN) Press(h, key);
    vxHost_Render(h, false);
    const float zoom = vxPrintPreview_GetZoom(pv);
    SCOPED_TRACE(testing::Message() << "zoom " << zoom);
    const float k = zoom * 4.0f / 3.0f;
    const VXRECT page = s->PageRects[0];
    const float left = static_cast<float>(page.left + s->CentringOffset - s->ScrollX);
    const float top = static_cast<float>(page.top - s->ScrollY);
    SDL_Surface* shot = Capture(h);
    for (const PageOpInfo& op : texts) {
      SCOPED_TRACE(op.Text);
      const float end = left + (op.X + op.TextWidth) * k;
      const int32_t right = std::min(page.right + s->CentringOffset - s->ScrollX - 1, s->ViewWidth);
      if (end >= static_cast<float>(right)) continue;  // beyond the view at this zoom
      const int32_t ink = InkRight(shot, static_cast<int32_t>(top + op.Y * k), static_cast<int32_t>(top + (op.Y + 14) * k),
                                   static_cast<int32_t>(left) + 1, right);
      // The ink stops a little before the last letter's advance ends.
      EXPECT_LE(static_cast<float>(ink), end + 1.5f);
      EXPECT_GE(static_cast<float>(ink), end - 5.0f);
    }
    SDL_DestroySurface(shot);
  }
}

TEST_F(PrintPreview, CachedPageImagesEqualPagesDrawnDirectly) {
  VX_WIDGET* pv = Open();
  SDL_Surface* cached = Capture(h);
  vxPrintPreview_SetCacheSize(pv, 0);
  vxHost_Render(h, false);
  SDL_Surface* direct = Capture(h);
  int32_t differences = 0;
  for (int32_t y = 0; y < 300; ++y)
    for (int32_t x = 0; x < 400; ++x)
      differences += vxScreenshot_Pixel(cached, x, y) != vxScreenshot_Pixel(direct, x, y);
  EXPECT_EQ(differences, 0);
  SDL_DestroySurface(cached);
  SDL_DestroySurface(direct);
  // A document that changes is shown anew.
  vxPrintDoc_Restart(doc);
  vxPrintPreview_Reload(pv);
  EXPECT_EQ(vxPrintPreview_GetPageCount(pv), 0);
  EXPECT_TRUE(PumpUntil(h, [&] { return vxPrintDoc_IsComplete(doc) && vxPrintPreview_GetPageCount(pv) == kPages; }));
  vxPrintPreview_SetDocument(pv, nullptr);
  EXPECT_EQ(vxPrintPreview_GetPageCount(pv), 0);
  vxHost_Render(h, false);
}

}  // namespace preview_test
}  // namespace ctltest
