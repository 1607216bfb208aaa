// The parts self-test: the list editor of the dialog pages (one column of
// items, or Name and Value pairs) and the path field, on a window of their
// own: filling, the buttons' states, where Add puts a row, typing into the
// selected row, Up, Down and Remove, which rows are pairs, which actions
// report a change, and the "..." button asking its host for a path.
#include <string>
#include <vector>

#include "base/text.h"
#include "dialogs/list_editor.h"
#include "tests/selftest/designer_input.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/tests.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace vx::selftest {
namespace {

// The list editors and the path field share this one counter, so it is zeroed before a group of
// steps. A setter that reports a change on its own then shows up as one count too many.
int32_t gPartsChangeCount = 0;

void CountListChange(void*, uint32_t) { ++gPartsChangeCount; }
void CountPathChange(void*, int32_t) { ++gPartsChangeCount; }

// The kind is built into the answer, so a check can tell that the number given to CreatePathField
// arrives here: 7 comes back as C:\chosen\7.
std::u16string AnswerBrowse(VX_FORM*, int32_t kind, const std::u16string&) {
  return u"C:\\chosen\\" + U16(N(kind));
}

// The brackets keep empty rows visible in a comparison: a, an empty text and b give "[a][][b]",
// and no rows give an empty string.
std::string BracketJoin(const std::vector<std::u16string>& texts) {
  std::string joined;
  for (const std::u16string& text : texts) joined += "[" + U8(text) + "]";
  return joined;
}

bool On(VX_WIDGET* button) { return button && vxWidget_IsEnabled(button); }

}  // namespace

void TestParts(SelfTestCounters& c, float scale) {
  DesignerTest t;
  // A failed open returns without closing; after this line each way out goes through
  // CloseDesignerTest.
  if (!OpenDesignerTest(t, c, scale, "parts", {})) return;
  MainWindow& w = t.W();
  VX_FORM* window = vxForm_Create(u"parts", 560, 420, w.MainForm, 1.0f);
  if (!t.Check(window != nullptr, "parts: a window for them")) {
    CloseDesignerTest(t, false);
    return;
  }
  VX_HOST* host = vxForm_Host(window);
  VX_WIDGET* client = vxForm_Widget(window);
  ListEditor e1, e2;
  PathField p;
  InitListEditorRecord(e1);
  InitListEditorRecord(e2);
  // The first flag chooses the form: e1 gets a single column and is filled with items, e2 gets
  // Name and Value and is filled with pairs.
  CreateListEditor(e1, client, window, false, u"", u"", false);
  CreateListEditor(e2, client, window, true, u"", u"", false);
  CreatePathField(p, client, window, AnswerBrowse, 7, u"");
  e1.onChange = e2.onChange = CountListChange;
  p.onChange = CountPathChange;
  vxForm_Show(window);
  auto S = [&](int32_t v) { return vxForm_Scale(window, v); };
  // The three parts are stacked without overlap, at 10 to 180, 190 to 360 and 370 to 398 before
  // scaling, so a click in the middle of one cannot land on another.
  LayoutListEditor(e1, S(10), S(10), S(300), S(170));
  LayoutListEditor(e2, S(10), S(190), S(400), S(170));
  LayoutPathField(p, S(10), S(370), S(400), S(28));
  PumpEventsFor(host, 60);

  gPartsChangeCount = 0;
  SetListItems(e1, {u"a", u"b", u"c"});
  t.Check(vxListTree_GetCount(e1.list) == 3 && vxTextBox_GetText(e1.nameBox) == u"a" && gPartsChangeCount == 0,
          "parts: SetItems fills the list, the first in the box, nothing told");
  t.Check(!On(e1.upButton) && On(e1.downButton), "parts: on the first row Up is off, Down on");
  Click(host, e1.addButton);
  t.Check(e1.names.size() == 4 && e1.selected == 1 && e1.names[1].empty() && gPartsChangeCount == 1,
          "parts: Add makes an empty row after the selected one, and says so");
  // The box is not clicked first, so this also depends on Add having put the keyboard focus into
  // it.
  SimTextInput(host, u"x");
  PumpEventsFor(host, 30);
  // The size is tested again before names[1] is read, because a failed check does not end the
  // test.
  t.Check(e1.names.size() > 1 && e1.names[1] == u"x" && vxListTree_GetCellText(e1.list, 1, 0) == u"x",
          "parts: typing in the box edits the new row, its cell too: " + BracketJoin(e1.names));
  Click(host, e1.upButton);
  t.Check(BracketJoin(e1.names) == "[x][a][b][c]", "parts: Up: " + BracketJoin(e1.names));
  // The selection has to travel with the row: x goes from 0 to 1 to 2. If it stayed behind, the
  // second click would move another row.
  Click(host, e1.downButton);
  Click(host, e1.downButton);
  t.Check(BracketJoin(e1.names) == "[a][b][x][c]" && e1.selected == 2, "parts: Down twice: " + BracketJoin(e1.names));
  // Row 2 goes, c slides into its place and takes over the selection, so the box shows c.
  Click(host, e1.removeButton);
  t.Check(BracketJoin(e1.names) == "[a][b][c]" && vxListTree_GetCount(e1.list) == 3 &&
              vxTextBox_GetText(e1.nameBox) == u"c",
          "parts: Remove: the row gone, the next one selected");

  SetListPairs(e2, {StringPair{u"LOG", u"1"}});
  t.Check(vxListTree_GetCount(e2.list) == 1 && vxListTree_GetCellText(e2.list, 0, 1) == u"1" &&
              vxTextBox_GetText(e2.valueBox) == u"1",
          "parts: SetPairs: the name and value columns, the boxes");
  Click(host, e2.valueBox);
  SimTextInput(host, u"2");
  PumpEventsFor(host, 30);
  // The new row gets no name, which leaves two rows but only one pair.
  Click(host, e2.addButton);
  {
    const std::vector<StringPair> pairs = ListEditorPairs(e2);
    // Only the last character is compared, so it does not matter whether the 2 was added to the
    // old value ("12") or replaced it ("2").
    const bool endsIn2 = !pairs.empty() && !pairs[0].text.empty() && pairs[0].text.back() == u'2';
    t.Check(e2.names.size() == 2 && pairs.size() == 1 && pairs[0].key == u"LOG" && endsIn2,
            "parts: the value typed is the pair's; an unnamed row is no pair (" + N(static_cast<int64_t>(pairs.size())) +
                ")");
  }

  // The list steps counted here too. From zero, a total of 1 means that the click reported and
  // SetPathFieldText did not.
  gPartsChangeCount = 0;
  SetPathFieldText(p, u"C:\\old");
  Click(host, p.button);
  t.Check(GetPathFieldText(p) == u"C:\\chosen\\7" && gPartsChangeCount == 1,
          "parts: ... asks the host with the row's kind: " + U8(GetPathFieldText(p)));

  // This window was created on the main form of the designer test, so it is destroyed before that
  // test is closed.
  vxForm_Destroy(window);
  CloseDesignerTest(t, false);
}

}  // namespace vx::selftest
