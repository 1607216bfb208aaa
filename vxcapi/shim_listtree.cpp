// The list tree's row painter.
#include <unordered_map>

#include "vxControls/vxListTree/vxListTree.h"
#include "vxcapi/shim.h"
#include "vxcapi/shim_generated.h"

using namespace vxcapi;

namespace {

// The program's painter of each list tree, found again by the row's list.
std::unordered_map<const ::VX_WIDGET*, capi::LT_PaintCallbackSub>& Painters() {
  static std::unordered_map<const ::VX_WIDGET*, capi::LT_PaintCallbackSub> table;
  return table;
}

// The row records lent to the program's painters now (a record lives on the
// toolkit's stack for one row): only those may go to the default painter.
std::unordered_map<const ::VXLISTTREE_PAINTINFO*, int32_t>& LentRows() {
  static std::unordered_map<const ::VXLISTTREE_PAINTINFO*, int32_t> table;
  return table;
}

void PaintTrampoline(::VXLISTTREE_PAINTINFO* p) {
  if (!p) return;
  auto it = Painters().find(p->hList);
  if (it == Painters().end()) return ::vxListTree_PaintRowDefault(p);
  ++LentRows()[p];
  {
    LentPainter lent(p->Painter);
    ProgramCall guard;
    it->second(reinterpret_cast<capi::VXLISTTREE_PAINTINFO*>(p));
  }
  if (--LentRows()[p] <= 0) LentRows().erase(p);
}

}  // namespace

namespace capi {

void vxListTree_PaintRowDefault(VXLISTTREE_PAINTINFO* p) {
  auto* row = reinterpret_cast<::VXLISTTREE_PAINTINFO*>(p);
  if (row && LentRows().count(row)) ::vxListTree_PaintRowDefault(row);
}

void vxListTree_SetPaintCallback(VX_WIDGET* widget, LT_PaintCallbackSub callback) {
  ::VX_WIDGET* w = W(widget);
  if (!w) return;
  // The default painter is the toolkit's own, called without a detour.
  if (!callback || callback == &vxListTree_PaintRowDefault) {
    Painters().erase(w);
    ::vxListTree_SetPaintCallback(w, ::vxListTree_PaintRowDefault);
    return;
  }
  Painters()[w] = callback;
  ::vxListTree_SetPaintCallback(w, &PaintTrampoline);
}

}  // namespace capi
