// The Edit and Format commands on the surface: the controls clipboard,
// delete (keeping the code of handlers that lose their last user), align,
// size, spacing and centring, locking, stacking order, the grid, the preview
// variant and tab-order mode. The document edits themselves belong to the
// editing half (formedit, arrange, clipboard); here the arguments are
// chosen, the selection and preview follow, and the change is reported.
#include <algorithm>

#include "core/commands/commands.h"
#include "design/formfile/tables.h"
#include "design/surface/arrange.h"
#include "design/surface/clipboard.h"
#include "design/surface/formedit.h"
#include "design/surface/surface.h"
#include "design/surface/surface_internal.h"
#include "vxControls/vxCatalog/vxCatalog.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxHost/vxImage.h"

using namespace surface_detail;

namespace {

// Whether one of the pasted top-level controls (the last `count` of the
// form) sits exactly where a control of the same container already sat.
bool LandsOnAnother(const vx::FormDoc& form, size_t count) {
  const size_t before = form.controls.size() - count;
  for (size_t k = before; k < form.controls.size(); ++k) {
    const vx::FormControl& p = form.controls[k];
    if (IsComponent(p)) continue;
    for (size_t i = 0; i < before; ++i) {
      const vx::FormControl& c = form.controls[i];
      if (c.x == p.x && c.y == p.y && c.page == p.page && SameName(c.parent, p.parent) && !IsComponent(c))
        return true;
    }
  }
  return false;
}

// The controls a cut took off this form come back as themselves when their
// text is pasted again: a pasted control that got its old name back gets
// its event handlers and item handlers back too (those whose subs the cut
// kept), and a handler the cut left as an orphan is wired again.
void RestoreCutHandlers(DesignSurface* s, size_t first) {
  const SurfaceCut& cut = s->LastCut;
  if (s->Form.controls.size() - first != cut.controls.size()) return;
  std::vector<std::u16string> wired;
  for (size_t k = 0; k < cut.controls.size(); ++k) {
    vx::FormControl& n = s->Form.controls[first + k];
    const vx::FormControl& old = cut.controls[k];
    if (n.name != old.name) continue;
    for (const KeyValue& e : old.events) {
      if (ListHasNameNoCase(cut.dropped, e.value)) continue;
      ValueList_Set(n.events, e.key, e.value, e.kind);
      wired.push_back(e.value);
    }
    for (size_t j = 0; j < n.items.size() && j < old.items.size(); ++j) {
      const std::u16string& handler = old.items[j].handler;
      if (handler.empty() || ListHasNameNoCase(cut.dropped, handler)) continue;
      n.items[j].handler = handler;
      wired.push_back(handler);
    }
  }
  auto& orphans = s->Form.orphans;
  orphans.erase(std::remove_if(orphans.begin(), orphans.end(),
                               [&](const vx::OrphanHandler& o) { return ListHasNameNoCase(wired, o.handler); }),
                orphans.end());
}

// Whether the top-level controls of the last cut all came from the sibling
// group (PARENT, PAGE): pasted there again they take back their places in
// its tab order, which the cut left free.
bool CutFromGroup(const SurfaceCut& cut, std::u16string_view parent, int32_t page) {
  for (const vx::FormControl& c : cut.controls) {
    const bool inside = std::any_of(cut.controls.begin(), cut.controls.end(),
                                    [&](const vx::FormControl& o) { return SameName(o.name, c.parent); });
    if (!inside && !IsComponent(c) && (c.page != page || !SameName(c.parent, parent))) return false;
  }
  return true;
}

// Pastes the clipboard into the container at (x, y) as PasteControlsText
// does, the last cut's controls coming back as themselves; a block that
// would land exactly on controls already there (the same text pasted
// again at the same place) moves on by one grid step until it does not.
void PasteClipboard(DesignSurface* s, std::u16string_view parent, int32_t page, int32_t x, int32_t y, bool relative) {
  const std::u16string text = vxClipboard_GetText();
  const bool move = !s->LastCut.text.empty() && text == s->LastCut.text;
  const bool home = move && CutFromGroup(s->LastCut, parent, page);
  const size_t before = s->Form.controls.size();
  std::vector<std::u16string> names;
  const int32_t step = std::max(1, s->GridSize);
  bool pasted = false;
  constexpr int32_t kTries = 64;
  for (int32_t tries = 0; tries < kTries; ++tries) {
    pasted = vx::PasteControlsText(s->Form, text, parent, page, x, y, relative, names, move, home);
    // The last try stays where it lands: taken out again, its controls
    // would still be the selection made below.
    if (!pasted || tries == kTries - 1 || !LandsOnAnother(s->Form, s->Form.controls.size() - before)) break;
    s->Form.controls.resize(before);
    x += step;
    y += step;
  }
  if (!pasted) return;
  if (move) RestoreCutHandlers(s, before);
  s->Selection = std::move(names);
  BuildLiveControls(s);
  NotifyFormChanged(s);
}

// A live widget counts as shown when it and its ancestors up to the form
// widget are visible (a tray label while the tray is).
bool Shown(DesignSurface* s, VX_WIDGET* w) { return IsReachable(s, w); }

}  // namespace

bool RunSurfaceCommand(DesignSurface* s, int32_t command) {
  if (!s) return false;
  // A shortcut pressed with the mouse button still held gives the drag up
  // first: what the gesture noted of the form (the controls by their
  // places in the list, the selection it moves) would no longer hold once
  // the command has changed it.
  CancelPointerGesture(s);
  if (command >= vx::kCmdFormAlignLefts && command <= vx::kCmdFormSameSize) {
    AlignSelection(s, command - vx::kCmdFormAlignLefts);
    return true;
  }
  if (command >= vx::kCmdFormHSpaceEqual && command <= vx::kCmdFormHSpaceRemove) {
    SpaceSelection(s, false, command - vx::kCmdFormHSpaceEqual);
    return true;
  }
  if (command >= vx::kCmdFormVSpaceEqual && command <= vx::kCmdFormVSpaceRemove) {
    SpaceSelection(s, true, command - vx::kCmdFormVSpaceEqual);
    return true;
  }
  switch (command) {
    case vx::kCmdCut: CutSelection(s); return true;
    case vx::kCmdCopy: CopySelection(s); return true;
    case vx::kCmdPaste: PasteControls(s); return true;
    case vx::kCmdSelectAll: SelectAll(s); return true;
    case vx::kCmdFormBringToFront: BringSelectionToFront(s); return true;
    case vx::kCmdFormSendToBack: SendSelectionToBack(s); return true;
    case vx::kCmdFormSnapToGrid:
      s->SnapToGrid = !s->SnapToGrid;
      if (s->SurfaceWidget) vxWidget_Invalidate(s->SurfaceWidget);
      return true;
    case vx::kCmdFormPreviewVariant:
      s->PreviewDark = !PreviewIsDark(s);
      s->PreviewVariantSet = true;
      ApplyPreviewTheme(s);
      return true;
    case vx::kCmdFormCenterHorz: CenterSelection(s, false); return true;
    case vx::kCmdFormCenterVert: CenterSelection(s, true); return true;
    case vx::kCmdFormLockControls: ToggleLockControls(s); return true;
    case vx::kCmdFormTabOrder: SetTabOrderMode(s, !s->TabOrderMode); return true;
    default: return false;
  }
}

void CopySelection(DesignSurface* s) {
  if (!s) return;
  const std::u16string text = vx::CopyControlsText(s->Form, s->Selection);
  if (!text.empty()) vxClipboard_SetText(text);
}

void CutSelection(DesignSurface* s) {
  if (!s) return;
  const std::u16string text = vx::CopyControlsText(s->Form, s->Selection);
  if (!text.empty()) {
    vxClipboard_SetText(text);
    // What the clipboard text holds, as it was here.
    SurfaceCut cut;
    cut.text = text;
    const std::vector<uint8_t> going = vx::ListedOrInside(s->Form, vx::TopLevelNames(s->Form, s->Selection));
    for (size_t i = 0; i < s->Form.controls.size(); ++i)
      if (going[i]) cut.controls.push_back(s->Form.controls[i]);
    s->LastCut = std::move(cut);
  }
  std::vector<std::u16string> dropped = DeleteSelectionDropped(s);
  if (!text.empty()) s->LastCut.dropped = std::move(dropped);
}

void PasteControls(DesignSurface* s) {
  if (!s) return;
  if (s->MouseInside) PasteAt(s, s->MouseX, s->MouseY);
  else PasteIntoSelection(s);
}

void PasteAt(DesignSurface* s, int32_t x, int32_t y) {
  if (!s) return;
  if (!s->FormWidget || !PointIn(FormRectInCanvas(s), x, y)) {
    PasteIntoSelection(s);
    return;
  }
  DropTarget drop = DropPosition(s, x, y);
  if (s->SnapToGrid) {
    drop.x = vx::RoundToGrid(drop.x, s->GridSize);
    drop.y = vx::RoundToGrid(drop.y, s->GridSize);
  }
  PasteClipboard(s, drop.parent, drop.page, std::max(0, drop.x), std::max(0, drop.y), true);
}

void PasteIntoSelection(DesignSurface* s) {
  if (!s) return;
  std::u16string parent;
  int32_t page = -1;
  if (s->Selection.size() == 1) {
    const int32_t i = NamedList_IndexOf(s->Form, s->Selection[0]);
    if (i >= 0) {
      const vx::FormControl& c = s->Form.controls[static_cast<size_t>(i)];
      const ContainerType kind = ContainerKindOf(c);
      if (kind != CONTAINER_NONE) {
        parent = c.name;
        if (kind == CONTAINER_PAGES) page = ShownPage(s, i);
      } else {
        parent = c.parent;
        page = c.page;
      }
    }
  }
  PasteClipboard(s, parent, page, s->GridSize, s->GridSize, false);
}

void DeleteSelection(DesignSurface* s) { (void)DeleteSelectionDropped(s); }

std::vector<std::u16string> DeleteSelectionDropped(DesignSurface* s) {
  std::vector<std::u16string> dropped;
  if (!s || s->Selection.empty()) return dropped;
  // The handlers of everything that goes, first-recorded order, last
  // parameter list kept.
  ValueList handlers;
  std::vector<std::u16string> order;
  auto record = [&](const std::u16string& handler, const std::u16string& params) {
    if (ValueList_IndexOf(handlers, handler) < 0) order.push_back(handler);
    ValueList_Set(handlers, handler, params, 0);
  };
  const std::vector<uint8_t> going = vx::ListedOrInside(s->Form, s->Selection);
  for (size_t i = 0; i < s->Form.controls.size(); ++i) {
    if (!going[i]) continue;
    const vx::FormControl& c = s->Form.controls[i];
    const ControlDef* def = DefOf(c);
    for (const KeyValue& e : c.events)
      if (const EventDef* ev = FindEventDef(def, e.key)) record(e.value, ev->HandlerParams);
    const std::u16string itemParams = vx::ItemHandlerParams(vx::ItemsKindOf(c.type));
    for (const vx::FormItem& item : c.items)
      if (!item.handler.empty()) record(item.handler, itemParams);
  }
  vx::DeleteControls(s->Form, s->Selection);
  s->Selection.clear();
  for (const std::u16string& handler : order) {
    bool used = false;
    for (const KeyValue& e : s->Form.events) used = used || SameName(e.value, handler);
    for (const vx::FormControl& c : s->Form.controls) {
      for (const KeyValue& e : c.events) used = used || SameName(e.value, handler);
      for (const vx::FormItem& item : c.items) used = used || SameName(item.handler, handler);
    }
    if (used || !s->HandlerExistsHook) continue;
    if (!s->HandlerExistsHook(s->HookData, s, handler)) {
      dropped.push_back(handler);
      continue;
    }
    s->Form.orphans.push_back(vx::OrphanHandler{handler, ValueList_Get(handlers, handler, u"")});
  }
  BuildLiveControls(s);
  NotifyFormChanged(s);
  return dropped;
}

void AlignSelection(DesignSurface* s, int32_t kind) {
  if (!s) return;
  vx::AlignControls(s->Form, s->Selection, kind);
  RelayoutLiveControls(s);
  NotifyFormChanged(s);
}

void SpaceSelection(DesignSurface* s, bool vertical, int32_t mode) {
  if (!s) return;
  vx::SpaceControls(s->Form, s->Selection, vertical, mode, s->GridSize);
  RelayoutLiveControls(s);
  NotifyFormChanged(s);
}

void CenterSelection(DesignSurface* s, bool vertical) {
  if (!s || s->Selection.empty()) return;
  const int32_t primary = NamedList_IndexOf(s->Form, s->Selection[0]);
  if (primary < 0) return;
  const vx::FormControl& p = s->Form.controls[static_cast<size_t>(primary)];
  const int32_t container = ParentIndex(s->Form, primary);
  VX_WIDGET* area = container >= 0 ? ClientWidget(s, container, std::max(0, p.page)) : nullptr;
  const VXRECT a = area ? WidgetRectInCanvas(s, area) : FormRectInCanvas(s);
  VXRECT free = a;
  for (size_t i = 0; i < s->Form.controls.size(); ++i) {
    const vx::FormControl& c = s->Form.controls[i];
    if (c.dock < 1 || c.dock > 4 || !SameName(c.parent, p.parent) || c.page != p.page) continue;
    VX_WIDGET* w = LiveAt(s, static_cast<int32_t>(i));
    if (!w || !Shown(s, w)) continue;
    const VXRECT r = WidgetRectInCanvas(s, w);
    if (c.dock == 1) free.top = std::max(free.top, r.bottom);
    else if (c.dock == 2) free.bottom = std::min(free.bottom, r.top);
    else if (c.dock == 3) free.left = std::max(free.left, r.right);
    else free.right = std::min(free.right, r.left);
  }
  const int32_t start = vertical ? ToDesign(s, free.top - a.top) : ToDesign(s, free.left - a.left);
  const int32_t end = vertical ? ToDesign(s, free.bottom - a.top) : ToDesign(s, free.right - a.left);
  vx::CenterControls(s->Form, s->Selection, vertical, start, end);
  RelayoutLiveControls(s);
  NotifyFormChanged(s);
}

void ToggleLockControls(DesignSurface* s) {
  if (!s || s->Form.controls.empty()) return;
  vx::ToggleLock(s->Form, s->Selection);
  RepaintCanvas(s);
  NotifyFormChanged(s);
}

void BringSelectionToFront(DesignSurface* s) {
  if (!s || s->Selection.empty()) return;
  vx::BringToFront(s->Form, s->Selection);
  BuildLiveControls(s);
  NotifyFormChanged(s);
}

void SendSelectionToBack(DesignSurface* s) {
  if (!s || s->Selection.empty()) return;
  vx::SendToBack(s->Form, s->Selection);
  BuildLiveControls(s);
  NotifyFormChanged(s);
}
