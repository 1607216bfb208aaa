// The pencil self-test: a Toolbox double click on MenuBar places a menu bar on
// a new form and opens its items editor modally, seeded with the default
// menu; Open code, pressed in the editor's first turn, names the first item's
// handler MenuBar1_File, accepts the edit and brings that sub to the front.
#include "base/text.h"
#include "design/formdesigner/itemseditor.h"
#include "design/surface/surface.h"
#include "documents/documents.h"
#include "mainwin/designer_files.h"
#include "mainwin/layout.h"
#include "platform/path.h"
#include "tests/selftest/designer_input.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/tests.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxListTree/vxListTree.h"

namespace vx::selftest {
namespace {

bool EditorRunsModally(MainWindow& w) { return w.ItemsEditor.Record && w.ItemsEditor.Record->modalRunning; }

void PressOpenCode(MainWindow& w) {
  if (ItemsEditor* e = w.ItemsEditor.Record) OpenItemCode(*e);
}

}  // namespace

void TestPencil(SelfTestCounters& c, float scale) {
  auto check = [&](bool ok, std::string_view text) { return SelfTestCheck(c, scale, ok, text); };
  AskQueue = {};
  DesignerTest t;
  if (!OpenDesignerTest(t, c, scale, "pencil", {.ownFolder = true})) return;
  MainWindow& w = t.W();
  VX_HOST* host = t.Host();
  const std::string& folder = t.folder;

  (void)NewForm(w, U16(JoinPath(folder, "frmNew.vxform")));
  PumpEventsFor(host, 100);
  EditBuffer* form = nullptr;
  DesignSurface* s = ActiveSurface(w, &form);
  if (!s) {
    check(false, "pencil: a new form on its surface");
    CloseDesignerTest(t, false);
    return;
  }

  VX_WIDGET* toolbox = w.FormPalettes.ToolboxList;
  int64_t menuRow = -1;
  for (int64_t i = 0; i < vxListTree_GetCount(toolbox); ++i)
    if (vxListTree_GetItemText(toolbox, i) == u"MenuBar") menuRow = i;
  if (menuRow >= 0) vxListTree_SetTopIndex(toolbox, menuRow);
  PumpEventsFor(host, 30);
  VXRECT r{0, 0, 0, 0};
  if (toolbox) vxWidget_WindowRect(toolbox, &r);
  const float x = static_cast<float>(r.left + vxHost_Scale(host, 20));
  const float y = static_cast<float>(r.top + vxListTree_GetRowHeightPx(toolbox) / 2);

  const uint64_t wait = PostWhenOpen(w, "pencil: the items editor ran modally", EditorRunsModally, PressOpenCode);
  SimMouseMove(host, x, y);
  SimClick(host, x, y, 1, 1);
  SimClick(host, x, y, 1, 2);
  PumpEventsFor(host, 100);
  CheckWaitActed(c, scale, wait);

  const FormControl* bar = SurfaceControl(s, u"MenuBar1");
  check(menuRow >= 0 && bar && !bar->items.empty() && bar->items.front().handler == u"MenuBar1_File",
        "pencil at once after a Toolbox double click: no crash, MenuBar1_File named");
  EditBuffer* front = GetActiveBuffer(w);
  check(front && front != form && HasText(U8(GetBufferText(*front)), "sub Form.MenuBar1_File( )"),
        "and its body in front");
  CloseDesignerTest(t);
}

}  // namespace vx::selftest
