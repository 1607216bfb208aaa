// The surface's keys, its double-click, the selection operations, the
// notification that follows every change of the form, and ApplyFormDoc, the
// one way editors outside the surface hand it a changed form.
#include <SDL3/SDL.h>

#include <algorithm>

#include "base/text.h"
#include "core/textcase/textcase.h"
#include "design/formcheck/formcheck.h"
#include "design/formfile/formtoml.h"
#include "design/surface/arrange.h"
#include "design/surface/formedit.h"
#include "design/surface/surface.h"
#include "design/surface/surface_internal.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxLayout/vxLayout.h"
#include "vxControls/vxTabContainer/vxTabContainer.h"

using namespace surface_detail;

namespace {

void SelectionChanged(DesignSurface* s) {
  RepaintCanvas(s);
  RepaintTray(s);
  RunChange(s);
}

}  // namespace

bool SurfaceKeyDown(DesignSurface* s, int32_t key, int32_t modifiers) {
  if (!s) return false;
  const bool shift = (modifiers & SDL_KMOD_SHIFT) != 0;
  const int32_t step = (modifiers & SDL_KMOD_CTRL) ? 1 : s->GridSize;
  switch (key) {
    case SDLK_DELETE:
    case SDLK_BACKSPACE:
    case SDLK_TAB:
    case SDLK_RIGHT:
    case SDLK_LEFT:
    case SDLK_DOWN:
    case SDLK_UP:
      // Pressed with the mouse button held, these give the drag up first:
      // the gesture knows the controls by their places in the list and
      // moves the selection it began with, which the key would change.
      CancelPointerGesture(s);
      break;
    default: break;
  }
  switch (key) {
    case SDLK_DELETE:
    case SDLK_BACKSPACE: DeleteSelection(s); return true;
    case SDLK_TAB: {
      const int32_t n = static_cast<int32_t>(s->Form.controls.size());
      if (n == 0) return true;
      const int32_t f = s->Selection.empty() ? -1 : NamedList_IndexOf(s->Form, s->Selection.back());
      const int32_t next = !shift ? (f + 1) % n : (f > 0 ? f - 1 : n - 1);
      SelectOnly(s, s->Form.controls[static_cast<size_t>(next)].name);
      return true;
    }
    case SDLK_ESCAPE:
      // With the button held, Escape gives the drag up and keeps the
      // selection and the armed tool.
      if (s->Gesture != 0) {
        CancelPointerGesture(s);
        return true;
      }
      if (s->TabOrderMode) {
        SetTabOrderMode(s, false);
      } else if (!s->PlaceType.empty()) {
        s->PlaceType.clear();
        RepaintTray(s);
        RunChange(s);
      } else {
        ClearSelection(s);
      }
      RepaintCanvas(s);
      return true;
    case SDLK_RIGHT: NudgeSelection(s, step, 0, shift); return true;
    case SDLK_LEFT: NudgeSelection(s, -step, 0, shift); return true;
    case SDLK_DOWN: NudgeSelection(s, 0, step, shift); return true;
    case SDLK_UP: NudgeSelection(s, 0, -step, shift); return true;
    default: return false;
  }
}

void SurfaceDoubleClick(DesignSurface* s, int32_t x, int32_t y) {
  if (!s || !s->OpenHandlerHook) return;
  const int32_t i = HitTestControl(s, x, y);
  if (i >= 0) {
    s->OpenHandlerHook(s->HookData, s, s->Form.controls[static_cast<size_t>(i)].name, u"", true);
    return;
  }
  if (s->FormWidget && PointIn(FormRectInCanvas(s), x, y)) s->OpenHandlerHook(s->HookData, s, u"", u"", true);
}

void surface_detail::HandFormOn(DesignSurface* s) {
  FormDoc_NormalizeIds(s->Form, false);
  s->TextLines.valid = true;
  s->TextLines.controlLine.clear();
  if (s->FormTextCallback)
    s->FormTextCallback(s->FormTextData,
                        vx::WriteFormToml(s->Form, s->FormLinesCallback ? &s->TextLines.controlLine : nullptr));
  RepaintTray(s);
  RunChange(s);
}

void NotifyFormChanged(DesignSurface* s) {
  if (!s) return;
  s->FormSound = false;
  HandFormOn(s);
}

void ForgetFormTextLines(DesignSurface* s) {
  if (s) s->TextLines.valid = false;
}

void NotifySelectionChanged(DesignSurface* s) {
  if (!s) return;
  RepaintTray(s);
  RunChange(s);
}

std::u16string surface_detail::ParentRingMessage(const vx::FormControl& c) {
  return c.name + u": parent '" + c.parent + u"' lies inside it";
}

// A ring of parents that the current form does not have: such a form could
// not be loaded again from the text the change hands the owner, and the
// checker's messages may not tell it from a problem the form had before.
std::u16string NewParentRing(const vx::FormDoc& current, const vx::FormDoc& doc) {
  const int32_t i = FormDoc_FirstInParentCycle(doc, FormNameIndex(doc));
  if (i < 0 || HasParentCycle(current)) return {};
  return ParentRingMessage(doc.controls[static_cast<size_t>(i)]);
}

namespace {

// The first problem the document would add to the surface's form; "" when
// none. `sound` tells whether the document has no problem at all.
std::u16string NewFormProblem(DesignSurface* s, const vx::FormDoc& doc, bool* sound) {
  std::u16string problem = vx::FirstNewFormProblem(s->Form, doc, sound, SurfaceModuleName(s));
  if (problem.empty()) problem = NewParentRing(s->Form, doc);
  return problem;
}

// Makes the checked document the surface's form and shows it.
void AdoptFormDoc(DesignSurface* s, vx::FormDoc&& doc, bool rebuild, std::u16string_view name, bool sound) {
  s->Form = std::move(doc);
  if (!name.empty() && !s->Selection.empty()) {
    // A renamed tab control goes on showing the page it showed. The entry
    // under the old name stays too, for an undo that brings that name back.
    const int32_t shown = ValueList_IndexOf(s->PageMemory, vx::LowerAscii(s->Selection[0]));
    if (shown >= 0) {
      const std::u16string page = s->PageMemory[static_cast<size_t>(shown)].value;
      ValueList_Set(s->PageMemory, vx::LowerAscii(name), page, 0);
    }
    s->Selection[0] = std::u16string(name);
  }
  // A surface whose preview was never built (the document came this way
  // first) has nothing to lay out again.
  if (rebuild || !s->FormWidget) BuildLiveControls(s);
  else RelayoutLiveControls(s);
  s->FormSound = sound;
  HandFormOn(s);
  RepaintCanvas(s);
}

}  // namespace

std::u16string ApplyFormDoc(DesignSurface* s, const vx::FormDoc& doc, bool rebuild, std::u16string_view name) {
  if (!s) return {};
  bool sound = false;
  std::u16string problem = NewFormProblem(s, doc, &sound);
  if (!problem.empty()) return problem;
  vx::FormDoc copy;
  vx::InitFormDoc(copy);
  vx::CopyFormDoc(copy, doc);
  AdoptFormDoc(s, std::move(copy), rebuild, name, sound);
  return {};
}

std::u16string ApplyFormDoc(DesignSurface* s, vx::FormDoc&& doc, bool rebuild, std::u16string_view name) {
  if (!s) return {};
  bool sound = false;
  std::u16string problem = NewFormProblem(s, doc, &sound);
  if (!problem.empty()) return problem;
  AdoptFormDoc(s, std::move(doc), rebuild, name, sound);
  return {};
}

void RevealControl(DesignSurface* s, std::u16string_view name) {
  if (!s) return;
  const int32_t i = NamedList_IndexOf(s->Form, name);
  if (i >= 0) {
    const int32_t n = static_cast<int32_t>(s->Form.controls.size());
    for (int32_t at = i, steps = 0; at >= 0 && steps <= n; ++steps) {
      const vx::FormControl& c = s->Form.controls[static_cast<size_t>(at)];
      const int32_t parent = ParentIndex(s->Form, at);
      if (parent < 0) break;
      if (c.page >= 0) ShowTabPage(s, s->Form.controls[static_cast<size_t>(parent)].name, c.page);
      at = parent;
    }
  }
  SelectOnly(s, name);
}

void SelectOnly(DesignSurface* s, std::u16string_view name) {
  if (!s) return;
  s->Selection.assign(1, std::u16string(name));
  SelectionChanged(s);
}

void MakePrimary(DesignSurface* s, std::u16string_view name) {
  if (!s) return;
  for (size_t k = 0; k < s->Selection.size(); ++k) {
    if (!SameName(s->Selection[k], name)) continue;
    if (k == 0) return;
    std::u16string moved = s->Selection[k];
    s->Selection.erase(s->Selection.begin() + static_cast<std::ptrdiff_t>(k));
    s->Selection.insert(s->Selection.begin(), std::move(moved));
    SelectionChanged(s);
    return;
  }
}

void ClearSelection(DesignSurface* s) {
  if (!s) return;
  s->Selection.clear();
  SelectionChanged(s);
}

void SelectAll(DesignSurface* s) {
  if (!s) return;
  s->Selection.clear();
  for (const vx::FormControl& c : s->Form.controls)
    if (c.parent.empty()) s->Selection.push_back(c.name);
  SelectionChanged(s);
}

void NudgeSelection(DesignSurface* s, int32_t dx, int32_t dy, bool resize) {
  if (!s || s->Selection.empty()) return;
  for (const std::u16string& name : vx::TopLevelNames(s->Form, s->Selection)) {
    const int32_t i = NamedList_IndexOf(s->Form, name);
    if (i < 0) continue;
    vx::FormControl& c = s->Form.controls[static_cast<size_t>(i)];
    if (c.locked) continue;
    if (!resize) {
      if (c.dock == 0) {
        c.x += dx;
        c.y += dy;
      }
      continue;
    }
    if (IsComponent(c)) continue;
    int32_t ddx = dx, ddy = dy;
    switch (c.dock) {
      case 0: break;
      case 1: ddx = 0; break;
      case 3: ddy = 0; break;
      default: ddx = ddy = 0; break;
    }
    vx::SetControlRect(s->Form, i, c.x, c.y, std::max(4, c.w + ddx), std::max(4, c.h + ddy));
  }
  RelayoutLiveControls(s);
  NotifyFormChanged(s);
}

void ShowTabPage(DesignSurface* s, std::u16string_view name, int32_t page) {
  if (!s) return;
  if (VX_WIDGET* w = ControlWidget(s, name)) vxTabControl_SetCurSel(w, page);
  ValueList_Set(s->PageMemory, vx::LowerAscii(name), vx::Utf16FromUtf8(std::to_string(page)), 0);
  if (s->Layout) vxLayout_Apply(s->Layout);
  RepaintCanvas(s);
}
