// Changes of places and sizes alone (an inspector edit of X, Y, W or H, a
// drag): each must leave the form, its problems, the preview and the text
// the owner holds exactly as the whole path (copy, check, lay out, write)
// leaves them, while it hands on only the lines it rewrote.
#include <string>
#include <vector>

#include "design/formcheck/formcheck.h"
#include "design/formdesigner/properties_apply.h"
#include "tests/design/surface/surface_fixture.h"
#include "vxControls/vxLayout/vxLayout.h"

namespace surftest {
namespace surface_places_test {

// An owner that keeps the form's text as the IDE's buffer does: a whole
// text replaces it, lines replace the lines they name once they read as told.
struct TextOwner {
  std::u16string text;
  int32_t wholeTexts = 0;
  int32_t lineChanges = 0;
  bool refuseLines = false;
};

std::vector<std::u16string> SplitKeepingBreaks(std::u16string_view text) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find(u'\n', start);
    const size_t next = end == std::u16string_view::npos ? text.size() : end + 1;
    lines.emplace_back(text.substr(start, next - start));
    start = next;
  }
  return lines;
}

void OwnerText(void* data, std::u16string_view text) {
  auto* o = static_cast<TextOwner*>(data);
  o->text = std::u16string(text);
  ++o->wholeTexts;
}

bool OwnerLines(void* data, const std::vector<FormLineEdit>& edits) {
  auto* o = static_cast<TextOwner*>(data);
  if (o->refuseLines) return false;
  std::vector<std::u16string> lines = SplitKeepingBreaks(o->text);
  for (auto e = edits.rbegin(); e != edits.rend(); ++e) {
    const std::vector<std::u16string> was = SplitKeepingBreaks(e->before), now = SplitKeepingBreaks(e->after);
    const size_t first = static_cast<size_t>(e->firstLine);
    if (first + was.size() > lines.size()) return false;
    for (size_t k = 0; k < was.size(); ++k)
      if (lines[first + k] != was[k]) return false;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(first),
                lines.begin() + static_cast<std::ptrdiff_t>(first + was.size()));
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(first), now.begin(), now.end());
  }
  o->text.clear();
  for (const std::u16string& line : lines) o->text += line;
  ++o->lineChanges;
  return true;
}

// A form with a docked bar, a panel whose child follows its right and
// bottom edges, a label, a badge on the label, a timer in the tray and a
// label whose name is a reserved word (a problem the form already has,
// when asked for).
std::u16string PlacesForm(bool withProblem) {
  std::u16string controls =
      ControlText(u"Bar", u"Panel", 0, 0, 400, 30, u"dock = \"top\"\n") +
      ControlText(u"Box", u"Panel", 20, 40, 200, 150) +
      ControlText(u"Inner", u"Button", 10, 10, 100, 30, u"parent = \"Box\"\nanchor = \"left top right bottom\"\n") +
      ControlText(u"Note", u"Label", 240, 40, 80, 20) +
      ControlText(u"Pip", u"Badge", 0, 0, 16, 16, u"attach_to = \"Note\"\n") +
      ControlText(u"Tick", u"Timer", 0, 0, 0, 0);
  if (withProblem) controls += ControlText(u"Dim", u"Label", 240, 80, 60, 20);
  vx::FormDoc doc;
  std::u16string error;
  EXPECT_TRUE(vx::ParseFormToml(FormText(controls), doc, error)) << vx::U8(error);
  return vx::WriteFormToml(doc);
}

class SurfacePlaces : public SurfaceTest {
 protected:
  void Open(bool withProblem) {
    if (!surface.SurfaceWidget) MakeSurface();
    owner = TextOwner{};
    surface.FormTextData = &owner;
    surface.FormTextCallback = OwnerText;
    surface.FormLinesCallback = OwnerLines;
    owner.text = PlacesForm(withProblem);
    ASSERT_TRUE(Load(owner.text));
  }
  // Every live widget's rectangle in window pixels.
  std::vector<VXRECT> WidgetRects() {
    std::vector<VXRECT> rects;
    for (size_t i = 0; i < surface.Form.controls.size(); ++i) {
      VX_WIDGET* w = i < surface.LiveWidgets.size() ? surface.LiveWidgets[i] : nullptr;
      VXRECT r{0, 0, 0, 0};
      if (w) vxWidget_WindowRect(w, &r);
      rects.push_back(r);
    }
    return rects;
  }
  TextOwner owner;
};

// What the whole path gives for an inspector edit: the form changed on a
// copy and the problem that copy would add.
struct Expected {
  vx::FormDoc form;
  std::u16string problem;
};

Expected WholePath(DesignSurface* s, std::u16string_view key, std::u16string_view value) {
  Expected e;
  bool rebuild = false;
  e.problem = vx::PrepareInspectorEdit(s, key, value, e.form, &rebuild);
  if (e.problem.empty()) e.problem = vx::FirstNewFormProblem(s->Form, e.form);
  if (!e.problem.empty()) e.form = s->Form;
  FormDoc_NormalizeIds(e.form, false);
  return e;
}

TEST_F(SurfacePlaces, AnInspectorEditOfAPlaceOrSizeEndsAsTheWholePathEnds) {
  struct Case {
    const char16_t* control;
    const char16_t* key;
    const char16_t* value;
  };
  const Case cases[] = {
      {u"Note", u"@X", u"250"},  {u"Note", u"@Y", u"44"},  {u"Note", u"@W", u"90"},   {u"Box", u"@W", u"260"},
      {u"Box", u"@H", u"120"},   {u"Box", u"@X", u"30"},   {u"Inner", u"@W", u"60"},  {u"Bar", u"@H", u"40"},
      {u"Bar", u"@X", u"8"},     {u"Tick", u"@X", u"12"},  {u"Pip", u"@X", u"3"},     {u"Note", u"@W", u"-5"},
      {u"Box", u"@H", u"-1"},    {u"Note", u"@X", u"x"},   {u"Note", u"@X", u"250"},  {u"Box", u"@W", u"0"},
  };
  for (bool withProblem : {false, true}) {
    Open(withProblem);
    for (const Case& c : cases) {
      const std::string what = vx::U8(std::u16string(c.control) + u" " + c.key + u" " + c.value) +
                               (withProblem ? " (a form with a problem)" : "");
      surface.Selection.assign(1, c.control);
      const Expected expected = WholePath(&surface, c.key, c.value);
      const std::u16string problem = vx::ApplyInspectorEditTo(&surface, c.key, c.value);
      EXPECT_EQ(problem, expected.problem) << what;
      EXPECT_TRUE(surface.Form == expected.form) << what;
      EXPECT_EQ(owner.text, vx::WriteFormToml(surface.Form)) << what;
      // The preview stands where laying out the whole form puts it.
      const std::vector<VXRECT> shown = WidgetRects();
      RelayoutLiveControls(&surface);
      const std::vector<VXRECT> whole = WidgetRects();
      ASSERT_EQ(shown.size(), whole.size());
      for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_TRUE(shown[i].left == whole[i].left && shown[i].top == whole[i].top &&
                    shown[i].right == whole[i].right && shown[i].bottom == whole[i].bottom)
            << what << ": " << vx::U8(surface.Form.controls[i].name);
    }
    // A form as the designer wrote it takes every edit as lines.
    EXPECT_EQ(owner.wholeTexts, 0) << withProblem;
    EXPECT_GT(owner.lineChanges, 0) << withProblem;
  }
}

TEST_F(SurfacePlaces, AMoveHandsOnTheLinesItRewroteAndTheTextStaysTheWriters) {
  Open(false);
  const std::u16string before = owner.text;
  const VXRECT r = RectOf(u"Note");
  Drag(r.left + 5, r.top + 5, r.left + 45, r.top + 25);
  EXPECT_NE(Control(u"Note").x, 240);
  EXPECT_EQ(owner.wholeTexts, 0);
  EXPECT_EQ(owner.lineChanges, 1);
  EXPECT_NE(owner.text, before);
  EXPECT_EQ(owner.text, vx::WriteFormToml(surface.Form));
  // Only the moved label's x and y lines differ.
  const std::vector<std::u16string> was = SplitKeepingBreaks(before), now = SplitKeepingBreaks(owner.text);
  ASSERT_EQ(was.size(), now.size());
  std::vector<std::u16string> changed;
  for (size_t k = 0; k < was.size(); ++k)
    if (was[k] != now[k]) changed.push_back(now[k]);
  ASSERT_EQ(changed.size(), 2u);
  EXPECT_EQ(changed[0].substr(0, 4), u"x = ");
  EXPECT_EQ(changed[1].substr(0, 4), u"y = ");
}

TEST_F(SurfacePlaces, ATextNotAsTheWriterWritesItOrLinesRefusedGetTheWholeText) {
  MakeSurface();
  surface.FormTextData = &owner;
  surface.FormTextCallback = OwnerText;
  surface.FormLinesCallback = OwnerLines;
  // Hand-written: no blank lines, no parent keys.
  owner.text = FormText(ControlText(u"Note", u"Label", 240, 40, 80, 20));
  ASSERT_TRUE(Load(owner.text));
  surface.Selection.assign(1, u"Note");
  EXPECT_EQ(vx::ApplyInspectorEditTo(&surface, u"@X", u"100"), u"");
  EXPECT_EQ(owner.wholeTexts, 1);
  EXPECT_EQ(owner.text, vx::WriteFormToml(surface.Form));
  // From then on the text is the writer's, so lines follow.
  EXPECT_EQ(vx::ApplyInspectorEditTo(&surface, u"@X", u"110"), u"");
  EXPECT_EQ(owner.wholeTexts, 1);
  EXPECT_EQ(owner.lineChanges, 1);
  // An owner whose text changed behind the surface refuses the lines.
  owner.refuseLines = true;
  EXPECT_EQ(vx::ApplyInspectorEditTo(&surface, u"@Y", u"50"), u"");
  EXPECT_EQ(owner.wholeTexts, 2);
  EXPECT_EQ(owner.text, vx::WriteFormToml(surface.Form));
  EXPECT_EQ(Control(u"Note").y, 50);
}

}  // namespace surface_places_test
}  // namespace surftest
