// The links self-test: a Label's Links row asks the designer for that label's
// links; the links editor lists each link as its words and URL, keeps its
// note under the fields and flags words the label's text lacks; OK writes
// the links back in the form file's notation (a ";" in a URL escaped), the
// live label holds them, and one Undo takes the whole edit back.
#include "base/text.h"
#include "design/formdesigner/itemseditor.h"
#include "design/formdesigner/palettes.h"
#include "design/surface/surface.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/designer_items.h"
#include "platform/path.h"
#include "tests/selftest/designer_input.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/tests.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxScrollPanel/vxScrollPanel.h"

namespace vx::selftest {
namespace {

// Walks one label's links edit in two halves. First the inspector's button is clicked with a
// recording function in place of the surface's links hook; then the editor is opened by a direct
// call and worked with synthetic clicks and typing. The form's text is kept between the two
// halves, and the last check compares the undone buffer with it.
constexpr char kSite[] = "https://vexa-lang.org";
// The ";" is also what separates links in the property, so this URL comes back whole only if that
// one character is escaped. The "=" inside the query needs no escape.
constexpr char16_t kTestUrl[] = u"https://x.io/w?a=1;b";

std::u16string gRequestedName;

// A plain function has no captures, so the name it is asked for goes into a global. It opens no
// dialog, which lets the test carry on.
void RecordLinksRequest(void*, DesignSurface*, std::u16string_view control, std::u16string_view, bool) {
  gRequestedName = std::u16string(control);
}

std::string Fixture() {
  return std::string(
             "format = 1\n"
             "\n"
             "[form]\n"
             "caption = \"K\"\n"
             "width = 400\n"
             "height = 300\n"
             "\n"
             "[[control]]\n"
             "name = \"lblK\"\n"
             "type = \"Label\"\n"
             "x = 10\n"
             "y = 10\n"
             "w = 300\n"
             "h = 28\n"
             "\n"
             "[control.props]\n"
             "Text = \"See vexa and the wiki\"\n") +
         "Links = \"vexa=" + kSite + "\"\n";
}

}  // namespace

void TestLinks(SelfTestCounters& c, float scale) {
  auto check = [&](bool ok, std::string_view text) { return SelfTestCheck(c, scale, ok, text); };
  AskQueue = {};
  DesignerTest t;
  if (!OpenDesignerTest(t, c, scale, "links", {.ownFolder = true})) return;
  MainWindow& w = t.W();
  VX_HOST* host = t.Host();
  const std::string& folder = t.folder;
  const std::string path = JoinPath(folder, "frmK.vxform");
  WriteTestFile(path, Fixture());
  (void)OpenFile(w, U16(path));
  PumpEventsFor(host, 100);
  DesignSurface* s = nullptr;
  EditBuffer* form = FormBufferOf(w, path, &s);
  if (!form || !s) {
    check(false, "links: a surface");
    CloseDesignerTest(t, false);
    return;
  }
  SelectOnly(s, u"lblK");
  PumpEventsFor(host, 60);

  InspectorRow* row = InspectorRowByKey(w, u"Links");
  check(row && row->Tool, "links: the Links row has a \"...\"");
  // A missing row ends the test here. A row without its button doesn't: the click is skipped, the
  // name stays empty and the next check fails as well.
  if (!row) {
    CloseDesignerTest(t, false);
    return;
  }
  const EditLinksHookFn kept = s->EditLinksHook;
  s->EditLinksHook = RecordLinksRequest;
  gRequestedName.clear();
  if (row->Tool) {
    // The row may sit in either panel, so the events panel is tried when the properties panel
    // returns false. The button has to be in view before it can be clicked.
    if (!vxScrollPanel_ScrollIntoView(w.FormPalettes.PropertiesPanel, row->Tool, 0))
      vxScrollPanel_ScrollIntoView(w.FormPalettes.EventsPanel, row->Tool, 0);
    PumpEventsFor(host, 30);
    Click(host, row->Tool);
  }
  check(gRequestedName == u"lblK", "links: it asks for that label's links: " + U8(gRequestedName));
  s->EditLinksHook = kept;
  const std::u16string before = GetBufferText(*form);

  OpenLinksEditor(w, s, u"lblK");
  PumpEventsFor(host, 80);
  ItemsEditor* e = w.ItemsEditor.Record;
  const std::u16string arrowRow = u"vexa  \u2192  " + U16(kSite);
  const bool listed = e && e->items.size() == 1 && vxListTree_GetItemText(e->list, 0) == arrowRow;
  check(listed, "links: the editor lists the link, words and url");
  if (!e) {
    CloseDesignerTest(t, false);
    return;
  }
  VX_WIDGET* note = e->noteLabel;
  VX_WIDGET* box = e->fieldsBox;
  check(note && box && note->y >= box->y + box->height && note->x == box->x && note->height > 0,
        "links: the note sits under the fields");
  VX_HOST* eh = FormHost(e->dialog);
  Click(eh, e->addButton);
  SimReplaceText(eh, ItemsFieldEditor(*e, u"Text"), u"wiki");
  SimReplaceText(eh, ItemsFieldEditor(*e, u"Url"), kTestUrl);
  Click(eh, e->addButton);
  SimReplaceText(eh, ItemsFieldEditor(*e, u"Text"), u"nowhere");
  // Row 2 is the "nowhere" entry: the fixture's link is row 0 and "wiki" row 1. The label's text
  // has "vexa" and "wiki" but not this word.
  const std::string third = vxListTree_GetCount(e->list) > 2 ? U8(vxListTree_GetItemText(e->list, 2)) : "";
  check(HasText(third, "not in the text"), "links: words the text hasn't are flagged: " + third);
  // Takes "nowhere" off again, so that two links are left for OK to write.
  Click(eh, e->removeButton);
  Click(eh, e->okButton);
  FinishItemsEdit(w, true);
  PumpEventsFor(host, 80);

  const std::u16string links = ControlProp(s, u"lblK", u"Links");
  // The bare ";" parts the two links, the escaped one belongs to the URL. The doubled backslash is
  // a single character in the property.
  const std::u16string expected = u"vexa=" + U16(kSite) + u";wiki=https://x.io/w?a=1\\;b";
  check(ControlIndex(s, u"lblK") >= 0 && links == expected && vxLabel_GetLinkCount(ControlWidget(s, u"lblK")) == 2,
        "links: OK writes them back, the label shows both: " + U8(links));
  // One undo only: had OK written the links in several steps, the buffer would still differ from
  // the text kept earlier.
  Chord(host, 122, kPrimary, 29);
  PumpEventsFor(host, 50);
  check(GetBufferText(*form) == before, "links: one undo takes it back");
  CloseDesignerTest(t);
}

}  // namespace vx::selftest
