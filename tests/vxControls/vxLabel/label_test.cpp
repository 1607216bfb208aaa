// Label: accessors, the Links text, wrapping and runs, link hit areas and
// clicks through real SDL events, which addresses may open, colours and
// pixels in both themes.
#include "vxControls/vxLabel/vxLabel.h"

#include <vector>

#include "../vxControl/control_fixture.h"
#include "../vxPaint/paint_fixture.h"
#include "base/text.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace ctltest {
namespace label_test {

using Label = ControlTest;

std::vector<std::string> g_opened;
bool RecordOpen(const char* url) {
  g_opened.push_back(url);
  return true;
}

struct Clicks {
  int count = 0;
  int32_t id = 0;
} g_clicks;
void OnClick(VX_WIDGET*, int32_t id) {
  ++g_clicks.count;
  g_clicks.id = id;
}

VX_WIDGET* MakeLabel(VX_HOST* h, const std::u16string& text, int32_t x, int32_t y, int32_t w, int32_t hgt) {
  VX_WIDGET* l = vxLabel_Create(vxHost_Root(h), 7);
  vxWidget_SetBounds(l, x, y, w, hgt);
  vxLabel_SetText(l, text);
  return l;
}

TEST_F(Label, NullNodeGivesDefaultsAndChangesNothing) {
  EXPECT_EQ(vxLabel_Create(nullptr, 1), nullptr);
  EXPECT_EQ(vxLabel_GetText(nullptr), u"");
  EXPECT_EQ(vxLabel_GetVAlign(nullptr), LBL_VALIGN_CENTER);
  EXPECT_TRUE(vxLabel_GetTransparent(nullptr));
  EXPECT_FALSE(vxLabel_GetWordWrap(nullptr));
  EXPECT_EQ(vxLabel_AddLink(nullptr, u"a", u"b"), -1);
  EXPECT_EQ(vxLabel_GetLinksText(nullptr), u"");
  int32_t w = 5, hh = 5;
  vxLabel_MeasureText(nullptr, &w, &hh);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(hh, 0);
  vxLabel_SetText(nullptr, u"x");
  vxLabel_SetAlign(nullptr, 1);
  VXLABEL_COLORS c{1, 2, 3, 4, 5};
  vxLabel_GetColors(nullptr, &c);
  EXPECT_EQ(c.TextColor, 1u);
}

TEST_F(Label, StartingValuesAndRangeChecks) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* l = MakeLabel(h, u"Hello", 0, 0, 100, 20);
  EXPECT_TRUE(vxLabel_GetTransparent(l));
  EXPECT_EQ(vxLabel_GetVAlign(l), LBL_VALIGN_CENTER);
  EXPECT_EQ(vxLabel_GetAlign(l), LBL_ALIGN_LEFT);
  vxLabel_SetAlign(l, 3);
  vxLabel_SetVAlign(l, -1);
  EXPECT_EQ(vxLabel_GetAlign(l), LBL_ALIGN_LEFT);
  EXPECT_EQ(vxLabel_GetVAlign(l), LBL_VALIGN_CENTER);
  const VXTHEME_COLORS dark = vxTheme_Dark();
  VXLABEL_COLORS c{};
  vxLabel_GetColors(l, &c);
  EXPECT_EQ(c.TextColor, dark.Text);
  EXPECT_EQ(c.LinkColorHot, dark.AccentHot);
  vxLabel_SetLinkColor(l, 0xFF112233, 0);
  EXPECT_EQ(vxLabel_GetLinkColorHot(l), 0xFF112233u);
}

TEST_F(Label, LinksTextIsParsedEscapedAndWrittenBack) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* l = MakeLabel(h, u"see docs; docs=home a;b", 0, 0, 300, 20);
  struct Case {
    std::u16string links;
    std::vector<std::u16string> phrases;
    std::vector<std::u16string> urls;
    std::u16string written;
  } cases[] = {
      // An escaped ";" keeps the URL whole; "=" inside a URL needs no escape.
      {u"docs=https://x.org/a\\;b?q=1", {u"docs"}, {u"https://x.org/a;b?q=1"}, u"docs=https://x.org/a\\;b?q=1"},
      // The same phrase twice links its first and second occurrence.
      {u"docs=u1;docs=u2", {u"docs", u"docs"}, {u"u1", u"u2"}, u"docs=u1;docs=u2"},
      // An empty phrase is dropped; a phrase without URL is kept.
      {u"=nothing;see", {u"see"}, {u""}, u"see"},
      // Escaped ";" and "=" in a phrase.
      {u"docs\\=home=h;a\\;b=ab", {u"docs=home", u"a;b"}, {u"h", u"ab"}, u"docs\\=home=h;a\\;b=ab"},
      // Phrases that do not occur are dropped silently.
      {u"absent=x", {}, {}, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(vx::U8(c.links));
    vxLabel_SetLinksText(l, c.links);
    ASSERT_EQ(vxLabel_GetLinkCount(l), static_cast<int32_t>(c.phrases.size()));
    for (size_t i = 0; i < c.phrases.size(); ++i) {
      EXPECT_EQ(vxLabel_GetLinkText(l, static_cast<int32_t>(i)), c.phrases[i]);
      EXPECT_EQ(vxLabel_GetLinkUrl(l, static_cast<int32_t>(i)), c.urls[i]);
    }
    EXPECT_EQ(vxLabel_GetLinksText(l), c.written);
  }
  vxLabel_SetLinksText(l, u"docs=u1;docs=u2");
  VXRECT a, b;
  ASSERT_TRUE(vxLabel_GetLinkRect(l, 0, &a));
  ASSERT_TRUE(vxLabel_GetLinkRect(l, 1, &b));
  EXPECT_LT(a.right, b.left);  // two separate occurrences
  // Setting the text after the links leaves the label without links.
  vxLabel_SetText(l, u"see docs");
  EXPECT_EQ(vxLabel_GetLinkCount(l), 0);
  EXPECT_EQ(vxLabel_GetLinkText(l, 0), u"");
  EXPECT_FALSE(vxLabel_GetLinkRect(l, 0, &a));
}

TEST_F(Label, WrappedLinkSplitsIntoRunsThatAreHotTogether) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* l = MakeLabel(h, u"Read the online manual pages now", 10, 10, 90, 80);
  vxLabel_SetWordWrap(l, true);
  vxLabel_SetVAlign(l, LBL_VALIGN_TOP);
  ASSERT_EQ(vxLabel_AddLink(l, u"online manual pages", u"https://example.org/m"), 0);
  std::vector<VXRECT> linkRuns;
  for (const VXLABEL_RUN& r : vxLabel_LayoutRuns(l))
    if (r.link == 0) linkRuns.push_back(r.rect);
  ASSERT_GE(linkRuns.size(), 2u);
  EXPECT_GT(linkRuns[1].top, linkRuns[0].top);
  // The pointer over the second run makes the whole link hot and shows the hand.
  const VXRECT r2 = linkRuns[1];
  MoveTo(h, 10 + r2.left + 2.0f, 10 + r2.top + 3.0f);
  auto* s = static_cast<VXLABEL_STATE*>(l->state);
  EXPECT_EQ(s->hotLink, 0);
  EXPECT_EQ(l->cursorKind, VX_CURSOR_HAND);
  // Both runs are painted (and underlined) in the hot link colour.
  const uint32_t hot = vxLabel_GetLinkColorHot(l);
  for (const VXRECT& r : linkRuns) {
    TTF_Font* f = h->defaultFont;
    const int32_t y = 10 + r.top + TTF_GetFontAscent(f) + 1;
    EXPECT_GT(CountColor(h, {10 + r.left, y, 10 + r.right, y + 1}, hot), (r.right - r.left) / 2);
  }
  MoveTo(h, 300, 250);
  EXPECT_EQ(s->hotLink, -1);
  EXPECT_EQ(l->cursorKind, VX_CURSOR_ARROW);
  // Wrapping with AutoSize keeps the width and fits the height.
  vxLabel_SetAutoSize(l, true);
  EXPECT_EQ(l->width, 90);
  EXPECT_EQ(l->height, vxFont_TextHeightWrapped(h->defaultFont, vxLabel_GetText(l), 90));
  EXPECT_LT(l->height, 80);
}

TEST_F(Label, OnlyWebAndMailAddressesOpen) {
  struct Case {
    const char16_t* url;
    bool opens;
  } cases[] = {
      {u"https://example.org", true}, {u"HTTP://example.org/x", true}, {u"mailto:a@b.org", true},
      {u"file:///etc/passwd", false}, {u"javascript:alert(1)", false}, {u"/usr/bin/xterm", false},
      {u"C:\\Windows\\notepad.exe", false}, {u"http:evil", false}, {u"", false}, {u"mailto:", false},
  };
  for (const Case& c : cases) EXPECT_EQ(vxLabel_IsOpenableUrl(c.url), c.opens) << vx::U8(c.url);
}

bool g_linkResult = false;
int g_linkCalls = 0;
bool ChangeLink(VX_WIDGET*, int32_t id, int32_t index, std::u16string& url) {
  ++g_linkCalls;
  EXPECT_EQ(id, 7);
  EXPECT_EQ(index, 0);
  url = u"https://changed.example/";
  return g_linkResult;
}

TEST_F(Label, ClickingALinkOpensItThroughTheSystemOnlyWhenSafe) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* l = MakeLabel(h, u"home and local", 0, 0, 300, 30);
  vxLabel_SetLinksText(l, u"home=https://example.org/;local=file:///etc/passwd");
  g_opened.clear();
  vxLabel_SetUrlOpener(RecordOpen);
  VXRECT home, local;
  ASSERT_TRUE(vxLabel_GetLinkRect(l, 0, &home));
  ASSERT_TRUE(vxLabel_GetLinkRect(l, 1, &local));
  const float hy = (home.top + home.bottom) / 2.0f;
  Click(h, home.left + 2.0f, hy);
  Click(h, local.left + 2.0f, hy);
  // Pressing on a link and releasing elsewhere opens nothing.
  Down(h, home.left + 2.0f, hy);
  Up(h, 280, hy);
  EXPECT_EQ(g_opened, (std::vector<std::string>{"https://example.org/"}));
  EXPECT_EQ(vxHost_Capture(h), nullptr);

  // A callback that returns false and changes the address opens the new one;
  // one that returns true opens nothing.
  g_opened.clear();
  vxLabel_SetLinkClickCallback(l, ChangeLink);
  g_linkResult = false;
  Click(h, home.left + 2.0f, hy);
  g_linkResult = true;
  Click(h, home.left + 2.0f, hy);
  EXPECT_EQ(g_linkCalls, 2);
  EXPECT_EQ(g_opened, (std::vector<std::string>{"https://changed.example/"}));
  vxLabel_SetUrlOpener(nullptr);
}

TEST_F(Label, ClickPatternAndPressesWithoutCallbackAreLeftToTheParent) {
  VX_HOST* h = MakeHost();
  struct Parent {
    int presses = 0;
  } parent;
  VX_WIDGET* box = vxWidget_Create(vxHost_Root(h), 1,
                                   [](VX_WIDGET* n, VX_EVENT* e) {
                                     if (e->kind == VX_EV_LBUTTONDOWN && n->state)
                                       ++static_cast<Parent*>(n->state)->presses;
                                     return false;
                                   },
                                   &parent);
  vxWidget_SetBounds(box, 0, 0, 300, 200);
  VX_WIDGET* l = vxLabel_Create(box, 9);
  vxWidget_SetBounds(l, 10, 10, 100, 20);
  vxLabel_SetText(l, u"Click me");
  // Without a click callback the press is left to the ancestors.
  VX_EVENT down{};
  down.kind = VX_EV_LBUTTONDOWN;
  down.x = down.y = 5;
  EXPECT_FALSE(vxWidget_Send(l, &down));
  EXPECT_EQ(vxHost_Capture(h), nullptr);

  g_clicks = {};
  vxLabel_SetClickCallback(l, OnClick);
  Click(h, 20, 20);
  EXPECT_EQ(g_clicks.count, 1);
  EXPECT_EQ(g_clicks.id, 9);
  // Released outside: no click, but the press ends and the capture goes.
  Down(h, 20, 20);
  EXPECT_EQ(vxHost_Capture(h), l);
  Send(h, Motion(h, 200, 150));
  Up(h, 200, 150);
  EXPECT_EQ(g_clicks.count, 1);
  EXPECT_EQ(vxHost_Capture(h), nullptr);
  EXPECT_FALSE(static_cast<VXLABEL_STATE*>(l->state)->pressed);
  box->state = nullptr;
}

TEST_F(Label, ColoursFollowTheThemeUntilTheProgramSetsOne) {
  VX_HOST* h = MakeHost();
  VX_WIDGET* a = MakeLabel(h, u"a", 0, 0, 50, 20);
  VX_WIDGET* b = MakeLabel(h, u"b", 0, 30, 50, 20);
  vxLabel_SetBackColor(b, 0xFF102030);
  const VXTHEME_COLORS light = vxTheme_Light();
  vxTheme_SetCurrent(&light);
  vxHost_PumpEvents(h);
  EXPECT_EQ(vxLabel_GetTextColor(a), light.Text);
  EXPECT_EQ(vxLabel_GetTextColor(b), vxTheme_Dark().Text);  // none of b's slots follow
  EXPECT_EQ(vxLabel_GetBackColor(b), 0xFF102030u);
  // Under a node with its own theme a new label takes the override's colours.
  VX_WIDGET* panel = vxWidget_Create(vxHost_Root(h), 0, nullptr, nullptr);
  VXTHEME_COLORS own = light;
  own.Text = 0xFF00AA00;
  vxWidget_SetTheme(panel, &own, nullptr, nullptr, 0, nullptr, 0);
  VX_WIDGET* c = vxLabel_Create(panel, 3);
  EXPECT_EQ(vxLabel_GetTextColor(c), 0xFF00AA00u);
  // A recipe set later re-colours it through the theme event.
  VXCOLOR_SRC src = vxTheme_SrcFixed(0, 0xFFAA0000);
  vxTheme_SetRecipeNamed(c, "", &src, 1);
  EXPECT_EQ(vxLabel_GetTextColor(c), 0xFFAA0000u);
}

TEST_F(Label, DisabledLinksUseTheDisabledColourAndScreenshots) {
  for (bool darkTheme : {true, false}) {
    const VXTHEME_COLORS t = darkTheme ? vxTheme_Dark() : vxTheme_Light();
    vxTheme_SetCurrent(&t);
    VX_HOST* h = MakeHost(320, 120);
    h->background = t.Window;
    VX_WIDGET* l = MakeLabel(h, u"Visit the project site for more", 10, 10, 300, 24);
    vxLabel_SetTransparent(l, false);
    vxLabel_SetLinksText(l, u"project site=https://example.org");
    VX_WIDGET* w = MakeLabel(h, u"A longer text that wraps over several lines in a narrow label", 10, 40, 150, 70);
    vxLabel_SetWordWrap(w, true);
    vxLabel_SetAlign(w, LBL_ALIGN_CENTER);
    Shot(h, darkTheme ? "label_dark" : "label_light");
    VXRECT r;
    ASSERT_TRUE(vxLabel_GetLinkRect(l, 0, &r));
    const int32_t uy = 10 + r.top + TTF_GetFontAscent(h->defaultFont) + 1;
    EXPECT_GT(CountColor(h, {10 + r.left, uy, 10 + r.right, uy + 1}, t.Accent), 10);
    vxWidget_SetEnabled(l, false);
    EXPECT_EQ(CountColor(h, {10 + r.left, uy, 10 + r.right, uy + 1}, t.Accent), 0);
    EXPECT_GT(CountColor(h, {10 + r.left, uy, 10 + r.right, uy + 1}, t.TextDisabled), 10);
    vxHost_Destroy(h);
  }
}

// One paint of the label through a recording painter: the texts it draws.
std::vector<std::string> PaintedTexts(VX_WIDGET* l) {
  std::vector<RecordedOp> ops;
  VX_PAINT p{};
  vxPaint_Init(&p, nullptr, nullptr, 1.0f, nullptr);
  InstallRecorder(&p, &ops);
  vxPaint_Begin(&p, 0, 0, l->width, l->height, nullptr);
  VX_EVENT e{};
  e.kind = VX_EV_PAINT;
  e.painter = &p;
  vxLabel_Handler(l, &e);
  std::vector<std::string> texts;
  for (const RecordedOp& op : ops)
    if (op.op.Kind == VX_OP_TEXT) texts.push_back(op.text);
  return texts;
}

// A caption of 300,000 characters: a paint draws only the text in sight,
// at most a few screens of it, in every alignment, cut or wrapped, and a
// repaint lays nothing out again until the text, the font or (for wrapped
// text) the width changes.
TEST_F(Label, AHugeCaptionDrawsOnlyWhatShowsAndKeepsItsLayout) {
  VX_HOST* h = MakeHost();
  std::string text8;
  for (int32_t n = 0; text8.size() < 300000; ++n) text8 += "word" + std::to_string(n) + " ";
  text8 += "end";
  VX_WIDGET* l = MakeLabel(h, vx::U16(text8), 0, 0, 300, 60);
  auto* s = static_cast<VXLABEL_STATE*>(l->state);
  struct Case {
    const char* why;
    bool wrap, ellipsis;
    int32_t align, valign;
    std::string first;  // how the first drawn text begins ("" any)
  } cases[] = {
      {"one line, left", false, false, LBL_ALIGN_LEFT, LBL_VALIGN_CENTER, "word0 word1"},
      {"one line, centred", false, false, LBL_ALIGN_CENTER, LBL_VALIGN_CENTER, ""},
      {"one line, right", false, false, LBL_ALIGN_RIGHT, LBL_VALIGN_CENTER, ""},
      {"one line, cut with an ellipsis", false, true, LBL_ALIGN_LEFT, LBL_VALIGN_CENTER, "word0 word1"},
      {"wrapped, from the top", true, false, LBL_ALIGN_LEFT, LBL_VALIGN_TOP, "word0 word1"},
      {"wrapped, centred both ways", true, false, LBL_ALIGN_CENTER, LBL_VALIGN_CENTER, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    vxLabel_SetWordWrap(l, c.wrap);
    vxLabel_SetEllipsis(l, c.ellipsis);
    vxLabel_SetAlign(l, c.align);
    vxLabel_SetVAlign(l, c.valign);
    const std::vector<std::string> texts = PaintedTexts(l);
    ASSERT_FALSE(texts.empty());
    size_t drawn = 0;
    for (const std::string& t : texts) drawn += t.size();
    EXPECT_LT(drawn, 20000u);
    if (!c.first.empty()) {
      EXPECT_EQ(texts.front().substr(0, c.first.size()), c.first);
    }
    if (c.ellipsis) {
      EXPECT_EQ(texts.back().substr(texts.back().size() - 3), "\xE2\x80\xA6");
    }
    if (!c.wrap && c.align == LBL_ALIGN_RIGHT) {
      EXPECT_EQ(texts.back().substr(texts.back().size() - 3), "end");
    }
    if (c.wrap) {
      EXPECT_GT(texts.size(), 1u);
    }
    // The text drawn is the text's own, in its order.
    EXPECT_NE(text8.find(c.ellipsis ? texts.back().substr(0, texts.back().size() - 3) : texts.front()),
              std::string::npos);
    // Painting again lays nothing out again.
    const int32_t layouts = s->shaped.layouts;
    EXPECT_EQ(PaintedTexts(l), texts);
    EXPECT_EQ(s->shaped.layouts, layouts);
  }
  // A new width lays wrapped text out again; a new text always does.
  int32_t layouts = s->shaped.layouts;
  vxWidget_SetBounds(l, 0, 0, 240, 60);
  PaintedTexts(l);
  EXPECT_EQ(s->shaped.layouts, layouts + 1);
  vxLabel_SetText(l, u"short");
  EXPECT_EQ(PaintedTexts(l), (std::vector<std::string>{"short"}));
  EXPECT_EQ(s->shaped.layouts, layouts + 2);
  // The natural size of the whole text is measured from the kept layout.
  vxLabel_SetWordWrap(l, false);
  vxLabel_SetText(l, vx::U16(text8));
  int32_t w = 0, hh = 0;
  vxLabel_MeasureText(l, &w, &hh);
  EXPECT_GT(w, 300000);
  layouts = s->shaped.layouts;
  vxLabel_MeasureText(l, &w, &hh);
  PaintedTexts(l);
  EXPECT_EQ(s->shaped.layouts, layouts);
}

}  // namespace label_test
}  // namespace ctltest
