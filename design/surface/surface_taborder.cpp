// Tab-order mode: clicking controls one after the other numbers them within
// their group of siblings (same parent, same page); a click on an unshown
// tab of a tab control only switches its page.
#include <cstdlib>
#include <string>

#include "base/text.h"
#include "core/textcase/textcase.h"
#include "design/surface/surface.h"
#include "design/surface/surface_internal.h"
#include "vxControls/vxCatalog/vxCatalog.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxTabBar/vxTabBar.h"
#include "vxControls/vxTabContainer/vxTabContainer.h"

using namespace surface_detail;

// Keeps one running number per sibling group in TabOrderNext, and each numbering click gives the
// hit control its group's number through ApplyFormDoc, then advances it. Switching the mode on or
// off empties those counters, so numbering restarts at 1. Switching it on also drops the armed
// tool and the selection.
void SetTabOrderMode(DesignSurface* s, bool on) {
  if (!s) return;
  s->TabOrderMode = on;
  s->TabOrderNext.clear();
  if (on) {
    s->PlaceType.clear();
    s->Selection.clear();
  }
  RepaintCanvas(s);
  RepaintTray(s);
  RunChange(s);
}

void TabOrderClick(DesignSurface* s, int32_t x, int32_t y) {
  if (!s) return;
  const int32_t i = HitTestControl(s, x, y);
  if (i < 0) return;
  const vx::FormControl& c = s->Form.controls[static_cast<size_t>(i)];
  VX_WIDGET* w = LiveAt(s, i);
  if (w && ContainerKindOf(c) == CONTAINER_PAGES) {
    if (VX_WIDGET* strip = vxTabControl_GetTabBar(w)) {
      const VXRECT r = WidgetRectInCanvas(s, strip);
      if (y >= r.top && y < r.bottom) {
        const int32_t tab = vxTabBar_HitTest(strip, x - r.left, y - r.top);
        // A click on the tab already shown falls through and numbers the tab control itself.
        if (tab >= 0 && tab != vxTabControl_GetCurSel(w)) {
          ShowTabPage(s, c.name, tab);
          RepaintCanvas(s);
          return;
        }
      }
    }
  }
  // Built before ApplyFormDoc replaces the form that c refers into.
  const std::u16string key = vx::LowerAscii(c.parent) + u"|" + vx::Utf16FromUtf8(std::to_string(c.page));
  int32_t n = 1;
  TabOrderCounter* counter = nullptr;
  for (TabOrderCounter& t : s->TabOrderNext)
    if (t.key == key) counter = &t;
  if (counter) n = std::atoi(vx::Utf8FromUtf16(counter->next).c_str());
  int32_t group = 0;
  for (const vx::FormControl& o : s->Form.controls)
    if (o.page == c.page && SameName(o.parent, c.parent)) ++group;
  // A stored 4 in a group now holding 3 restarts at 1, as does text atoi reads as 0.
  if (n > group || n < 1) n = 1;
  vx::FormDoc copy = s->Form;
  FormDoc_SetTabPosition(copy, c.name, n);
  // A refused form leaves the counter alone, so the next click tries the same number.
  if (!ApplyFormDoc(s, copy, false, u"").empty()) return;
  // In a group of three, clicks give 1, 2, 3, then 1 again.
  const std::u16string next = vx::Utf16FromUtf8(std::to_string(n < group ? n + 1 : 1));
  // Looked up afresh because ApplyFormDoc runs callbacks, and a changed list could invalidate the
  // earlier pointer.
  counter = nullptr;
  for (TabOrderCounter& t : s->TabOrderNext)
    if (t.key == key) counter = &t;
  if (counter) counter->next = next;
  else s->TabOrderNext.push_back(TabOrderCounter{key, next, 0});
  RepaintCanvas(s);
}
