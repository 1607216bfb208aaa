// Changes of places and sizes alone: the form's size and the controls'
// rectangles, which a gesture keeps to put back, and the commit of such a
// change for the cost of the controls it changed: checked for those alone
// while the form is known to have no problem, laid out control by control,
// and handed on as the lines of their tables that changed.
#include <algorithm>

#include "design/formcheck/formcheck.h"
#include "design/formfile/formtoml.h"
#include "design/surface/surface.h"
#include "design/surface/surface_internal.h"
#include "vxControls/vxBadge/vxBadge.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxLayout/vxLayout.h"

using namespace surface_detail;

namespace {

bool SamePlace(const ControlPlace& p, const vx::FormControl& c) {
  return p.x == c.x && p.y == c.y && p.w == c.w && p.h == c.h;
}

bool InForm(const vx::FormDoc& form, int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < form.controls.size();
}

// The lines of `text`, each with its LF.
std::vector<std::u16string_view> LinesOf(std::u16string_view text) {
  std::vector<std::u16string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find(u'\n', start);
    const size_t next = end == std::u16string_view::npos ? text.size() : end + 1;
    lines.push_back(text.substr(start, next - start));
    start = next;
  }
  return lines;
}

// The run of lines that differs between a table as it was and as it is,
// the table beginning on line `first`; nothing when they read the same.
void AddLineEdit(std::vector<FormLineEdit>& edits, int64_t first, std::u16string_view was, std::u16string_view now) {
  const std::vector<std::u16string_view> a = LinesOf(was), b = LinesOf(now);
  size_t head = 0;
  while (head < a.size() && head < b.size() && a[head] == b[head]) ++head;
  if (head == a.size() && head == b.size()) return;
  size_t tail = 0;
  while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail]) ++tail;
  FormLineEdit edit;
  edit.firstLine = first + static_cast<int64_t>(head);
  for (size_t k = head; k < a.size() - tail; ++k) edit.before += a[k];
  for (size_t k = head; k < b.size() - tail; ++k) edit.after += b[k];
  edits.push_back(std::move(edit));
}

// Hands on the lines of the changed controls' tables; false when the
// whole form must be handed on instead (it was not handed on whole since
// it came in, the form's size changed, the owner takes whole texts only,
// or it refused the lines).
bool HandLinesOn(DesignSurface* s, const FormPlaces& before) {
  if (!s->TextLines.valid) return false;
  if (!s->FormTextCallback) return true;
  if (!s->FormLinesCallback || s->TextLines.controlLine.size() != s->Form.controls.size()) return false;
  if (before.width != s->Form.width || before.height != s->Form.height) return false;
  std::vector<FormLineEdit> edits;
  for (const ControlPlace& p : before.controls) {
    const vx::FormControl& c = s->Form.controls[static_cast<size_t>(p.index)];
    vx::FormControl was = c;
    was.x = p.x;
    was.y = p.y;
    was.w = p.w;
    was.h = p.h;
    AddLineEdit(edits, s->TextLines.controlLine[static_cast<size_t>(p.index)], vx::WriteFormControlToml(s->Form, was),
                vx::WriteFormControlToml(s->Form, c));
  }
  if (edits.empty() || s->FormLinesCallback(s->FormTextData, edits)) return true;
  s->TextLines.valid = false;
  return false;
}

// The form's size and the places the controls `listed` lists have now.
FormPlaces PlacesNow(const vx::FormDoc& form, const FormPlaces& listed) {
  FormPlaces now;
  now.width = form.width;
  now.height = form.height;
  for (const ControlPlace& p : listed.controls) {
    const vx::FormControl& c = form.controls[static_cast<size_t>(p.index)];
    now.controls.push_back({p.index, c.x, c.y, c.w, c.h});
  }
  return now;
}

}  // namespace

// One by one where that gives what RelayoutLiveControls gives: not when
// the form's size changed, or a docked control or a container's size did
// (what lies around or inside them moves too).
bool surface_detail::PlaceChangedControls(DesignSurface* s, const FormPlaces& before) {
  if (!s->FormWidget || !s->Layout) return true;
  if (before.width != s->Form.width || before.height != s->Form.height) return false;
  for (const ControlPlace& p : before.controls) {
    const vx::FormControl& c = s->Form.controls[static_cast<size_t>(p.index)];
    if (c.dock != 0 || (ContainerKindOf(c) != 0 && (p.w != c.w || p.h != c.h))) return false;
  }
  for (const ControlPlace& p : before.controls) {
    const vx::FormControl& c = s->Form.controls[static_cast<size_t>(p.index)];
    VX_WIDGET* w = LiveAt(s, p.index);
    if (!w || IsComponent(c)) continue;
    if (c.type == u"Badge" && vxBadge_AttachedTo(w)) continue;
    vxLayout_SetBounds(s->Layout, w, c.x, c.y, c.w, c.h);
    vxLayout_PlaceChild(s->Layout, w);
  }
  if (s->SurfaceWidget) vxWidget_Invalidate(s->SurfaceWidget);
  return true;
}

void surface_detail::TakeLoadedText(DesignSurface* s, std::u16string_view text) {
  s->TextLines.valid = false;
  for (const vx::FormControl& c : s->Form.controls)
    if (!ControlIdsNormal(c, false)) return;
  s->TextLines.valid = vx::WriteFormToml(s->Form, &s->TextLines.controlLine) == text;
}

FormPlaces PlacesOf(const vx::FormDoc& form) {
  FormPlaces places;
  places.width = form.width;
  places.height = form.height;
  places.controls.reserve(form.controls.size());
  for (size_t i = 0; i < form.controls.size(); ++i) {
    const vx::FormControl& c = form.controls[i];
    places.controls.push_back({static_cast<int32_t>(i), c.x, c.y, c.w, c.h});
  }
  return places;
}

void KeepChangedPlaces(const vx::FormDoc& form, FormPlaces& places) {
  std::erase_if(places.controls, [&](const ControlPlace& p) {
    return !InForm(form, p.index) || SamePlace(p, form.controls[static_cast<size_t>(p.index)]);
  });
}

void PutPlacesBack(vx::FormDoc& form, const FormPlaces& places) {
  form.width = places.width;
  form.height = places.height;
  for (const ControlPlace& p : places.controls) {
    if (!InForm(form, p.index)) continue;
    vx::FormControl& c = form.controls[static_cast<size_t>(p.index)];
    c.x = p.x;
    c.y = p.y;
    c.w = p.w;
    c.h = p.h;
  }
}

std::u16string CommitPlaceChange(DesignSurface* s, const FormPlaces& given) {
  if (!s) return {};
  FormPlaces before = given;
  std::sort(before.controls.begin(), before.controls.end(),
            [](const ControlPlace& a, const ControlPlace& b) { return a.index < b.index; });
  before.controls.erase(std::unique(before.controls.begin(), before.controls.end(),
                                    [](const ControlPlace& a, const ControlPlace& b) { return a.index == b.index; }),
                        before.controls.end());
  KeepChangedPlaces(s->Form, before);
  std::u16string problem;
  bool sound = false;
  if (s->FormSound) {
    std::vector<int32_t> changed;
    for (const ControlPlace& p : before.controls) changed.push_back(p.index);
    problem = vx::FirstSizeProblem(s->Form, changed);
    sound = problem.empty();
  } else {
    // The form is checked as changed and, only when that finds problems,
    // as it was, which putting the places back gives without a copy.
    std::vector<std::u16string> changed = vx::FormProblems(s->Form, SurfaceModuleName(s));
    sound = changed.empty();
    if (!sound) {
      const FormPlaces now = PlacesNow(s->Form, before);
      PutPlacesBack(s->Form, before);
      const std::vector<std::u16string> current = vx::FormProblems(s->Form, SurfaceModuleName(s));
      PutPlacesBack(s->Form, now);
      problem = vx::FirstNewProblem(current, changed);
    }
  }
  if (!problem.empty()) {
    PutPlacesBack(s->Form, before);
    return problem;
  }
  s->FormSound = sound;
  if (!PlaceChangedControls(s, before)) RelayoutLiveControls(s);
  if (HandLinesOn(s, before)) {
    RepaintTray(s);
    RunChange(s);
  } else {
    HandFormOn(s);
  }
  RepaintCanvas(s);
  return {};
}
