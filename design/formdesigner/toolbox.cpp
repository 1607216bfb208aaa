#include "design/formdesigner/toolbox.h"

#include <vector>

#include <SDL3/SDL.h>

#include "core/i18n/i18n.h"
#include "core/textcase/textcase.h"
#include "design/formdesigner/palettes.h"
#include "design/surface/surface.h"
#include "vxControls/vxCatalog/vxCatalog.h"
#include "vxControls/vxFormUtils/vxFormUtils.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxListTree/vxListTree.h"

namespace vx {

namespace {

// The rows handler of the toolbox list stands behind KeysInToolbox. While it
// handles a key the choice it makes is a walk through the list, which keeps
// the focus there so that the next key walks on and Enter inserts the type;
// a row chosen with the pointer hands the focus to the surface. Escape, which
// the list has no use for, disarms a type walked to, as it does on the
// surface.
VX_HANDLER g_rowsHandler = nullptr;
int32_t g_keyDepth = 0;

bool KeysInToolbox(VX_WIDGET* rows, VX_EVENT* e) {
  if (!g_rowsHandler) return false;
  if (!e || e->kind != VX_EV_KEYDOWN) return g_rowsHandler(rows, e);
  if (e->key == SDLK_ESCAPE && (e->modifiers & (SDL_KMOD_CTRL | SDL_KMOD_SHIFT | SDL_KMOD_ALT)) == 0) {
    const FormPalettes* p = PalettesOfWidget(rows);
    DesignSurface* s = p ? p->Surface : nullptr;
    if (s && !s->PlaceType.empty() && !s->TabOrderMode) return SurfaceKeyDown(s, SDLK_ESCAPE, 0);
  }
  ++g_keyDepth;
  const bool handled = g_rowsHandler(rows, e);
  --g_keyDepth;
  return handled;
}

// The rows handler of the object tree stands behind ClicksInObjectTree.
// With several controls selected the tree's current row is the primary
// control's, and a click on a row that is already current changes nothing in
// the list, so it would not reach the selection: the user who clicks that
// row to keep only that control would still act on all of them. The current
// row is taken away for the press, so that the row clicked is always a
// choice; a press on no row gets the old current row back.
VX_HANDLER g_treeRowsHandler = nullptr;

bool ClicksInObjectTree(VX_WIDGET* rows, VX_EVENT* e) {
  if (!g_treeRowsHandler) return false;
  const FormPalettes* p = e && e->kind == VX_EV_LBUTTONDOWN ? PalettesOfWidget(rows) : nullptr;
  if (!p || !p->ObjectTree || !p->Surface || p->Surface->Selection.size() < 2) return g_treeRowsHandler(rows, e);
  VX_WIDGET* tree = p->ObjectTree;
  const int64_t before = vxListTree_GetCurSel(tree);
  vxListTree_SetCurSel(tree, -1);
  const bool handled = g_treeRowsHandler(rows, e);
  if (vxListTree_GetCurSel(tree) < 0) vxListTree_SetCurSel(tree, before);
  return handled;
}

}  // namespace

void WatchObjectTreeClicks(VX_WIDGET* list) {
  VX_WIDGET* rows = list ? vxListTree_GetRowsWidget(list) : nullptr;
  if (rows) g_treeRowsHandler = vxWidget_PutHandlerInFront(rows, ClicksInObjectTree);
}

void WatchToolboxKeys(VX_WIDGET* list) {
  VX_WIDGET* rows = list ? vxListTree_GetRowsWidget(list) : nullptr;
  if (rows) g_rowsHandler = vxWidget_PutHandlerInFront(rows, KeysInToolbox);
}

bool WalkingToolboxWithKeys() { return g_keyDepth > 0; }

void FillToolbox(FormPalettes& p) {
  VX_WIDGET* list = p.ToolboxList;
  if (!list) return;
  p.Filling = 1;
  vxListTree_BeginUpdate(list);
  vxListTree_Clear(list);
  const int32_t n = ControlDefCount();
  vxListTree_AddString(list, Translate(u"designer.pointer", u"Pointer"), 0, 0);
  vxListTree_AddString(list, u"Custom", static_cast<uint64_t>(n + 1), 0);
  // Sorted by the lower-cased name; equal names keep catalogue order.
  std::vector<int32_t> order;
  std::vector<std::u16string> keys;
  for (int32_t i = 0; i < n; ++i) {
    const ControlDef* def = ControlDefAt(i);
    const std::u16string key = LowerText(def ? def->DisplayName : u"");
    size_t at = order.size();
    while (at > 0 && keys[at - 1] > key) --at;
    order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), i);
    keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(at), key);
  }
  for (int32_t i : order)
    if (const ControlDef* def = ControlDefAt(i)) vxListTree_AddString(list, def->DisplayName, static_cast<uint64_t>(i + 1), 0);
  vxListTree_EndUpdate(list);
  vxListTree_SetCurSel(list, 0);
  p.Filling = 0;
}

std::u16string ToolboxRowType(VX_WIDGET* list, int64_t row) {
  const int64_t d = static_cast<int64_t>(vxListTree_GetItemData(list, row));
  if (d <= 0) return {};
  if (d > ControlDefCount()) return u"Custom";
  const ControlDef* def = ControlDefAt(static_cast<int32_t>(d - 1));
  return def ? def->DisplayName : std::u16string();
}

void OnToolboxSelChange(VX_WIDGET* list, int64_t row) {
  FormPalettes* p = PalettesOfWidget(list);
  if (!p || p->Filling || !p->Surface) return;
  p->Surface->PlaceType = ToolboxRowType(list, row);
  if (WalkingToolboxWithKeys()) return;
  if (VX_WIDGET* canvas = p->Surface->CanvasWidget) vxHost_SetFocus(canvas->host, canvas);
}

void OnToolboxActivate(VX_WIDGET* list, int64_t row) {
  FormPalettes* p = PalettesOfWidget(list);
  if (!p || !p->Surface) return;
  const std::u16string type = ToolboxRowType(list, row);
  if (type.empty()) return;
  DesignSurface* surface = p->Surface;
  if (InsertControl(surface, type) && p->Surface == surface)
    if (VX_WIDGET* canvas = surface->CanvasWidget) vxHost_SetFocus(canvas->host, canvas);
}

void FillObjectTree(FormPalettes& p) {
  VX_WIDGET* tree = p.ObjectTree;
  if (!tree || !p.Surface) return;
  const FormDoc& form = p.Surface->Form;
  p.Filling = 1;
  vxListTree_BeginUpdate(tree);
  vxListTree_Clear(tree);
  const int64_t formRow = vxListTree_AddString(tree, Translate(u"designer.form", u"Form"), 0, 0);
  // The row of each control visited so far; an insertion moves the rows after it down.
  std::vector<int64_t> rows(form.controls.size(), -1);
  for (size_t i = 0; i < form.controls.size(); ++i) {
    const FormControl& c = form.controls[i];
    int64_t parentRow = formRow;
    if (!c.parent.empty()) {
      const int32_t parent = NamedList_IndexOf(form, c.parent);
      if (parent >= 0 && static_cast<size_t>(parent) < i) parentRow = rows[static_cast<size_t>(parent)];
    }
    const int64_t row = vxListTree_InsertChild(tree, parentRow, c.name, static_cast<uint64_t>(i + 1), 0);
    for (size_t j = 0; j < i; ++j)
      if (rows[j] >= row) ++rows[j];
    rows[i] = row;
  }
  vxListTree_ExpandAll(tree);
  vxListTree_EndUpdate(tree);
  p.Filling = 0;
}

void OnObjectTreeSelChange(VX_WIDGET* list, int64_t row) {
  FormPalettes* p = PalettesOfWidget(list);
  if (!p || p->Filling || !p->Surface) return;
  const int64_t d = static_cast<int64_t>(vxListTree_GetItemData(list, row));
  const int64_t count = static_cast<int64_t>(p->Surface->Form.controls.size());
  if (d <= 0) ClearSelection(p->Surface);
  else if (d <= count) RevealControl(p->Surface, p->Surface->Form.controls[static_cast<size_t>(d - 1)].name);
}

}  // namespace vx
