// The list tree's row painter.
#include <cstddef>
#include <unordered_map>

#include "vxControls/vxListTree/vxListTree.h"
#include "vxcapi/shim.h"
#include "vxcapi/shim_generated.h"

using namespace vxcapi;

// The layout programs are compiled against.
static_assert(sizeof(capi::VXLISTTREE_PAINTINFO) == 48 && offsetof(capi::VXLISTTREE_PAINTINFO, Row) == 8 &&
              offsetof(capi::VXLISTTREE_PAINTINFO, Painter) == 16 && offsetof(capi::VXLISTTREE_PAINTINFO, Rect) == 24 &&
              offsetof(capi::VXLISTTREE_PAINTINFO, Impl) == 40);

namespace {

// The program's painter of each list tree, found again by the row's list.
std::unordered_map<const ::VX_WIDGET*, capi::LT_PaintCallbackSub>& Painters() {
  static std::unordered_map<const ::VX_WIDGET*, capi::LT_PaintCallbackSub> table;
  return table;
}

// The records lent to the program's painters now (a row's record lives on
// the toolkit's stack for one row, and ours beside it): only those may go to
// the default painter, which paints the toolkit's row behind ours.
std::unordered_map<const capi::VXLISTTREE_PAINTINFO*, int32_t>& LentRows() {
  static std::unordered_map<const capi::VXLISTTREE_PAINTINFO*, int32_t> table;
  return table;
}

void PaintTrampoline(::VXLISTTREE_PAINTINFO* p) {
  if (!p) return;
  auto it = Painters().find(p->hList);
  if (it == Painters().end()) return ::vxListTree_PaintRowDefault(p);
  capi::VXLISTTREE_PAINTINFO row{};
  row.hList = H(p->hList);
  row.Row = p->Row;
  row.Painter = reinterpret_cast<capi::VX_PAINT*>(p->Painter);
  row.Rect = {p->Rect.left, p->Rect.top, p->Rect.right, p->Rect.bottom};
  row.Impl = p;
  ++LentRows()[&row];
  {
    LentPainter lent(p->Painter);
    ProgramCall guard;
    it->second(&row);
  }
  if (--LentRows()[&row] <= 0) LentRows().erase(&row);
}

}  // namespace

namespace capi {

VX_WIDGET* vxListTree_Create(VX_WIDGET* parent, int32_t id) {
  ::VX_WIDGET* w = ::vxListTree_Create(W(parent), id);
  // The toolkit's list paints no row without a painter; a program expects
  // the rows it adds to show.
  if (w) ::vxListTree_SetPaintCallback(w, ::vxListTree_PaintRowDefault);
  return H(w);
}

void vxListTree_PaintRowDefault(VXLISTTREE_PAINTINFO* p) {
  if (p && LentRows().count(p))
    ::vxListTree_PaintRowDefault(const_cast<::VXLISTTREE_PAINTINFO*>(static_cast<const ::VXLISTTREE_PAINTINFO*>(p->Impl)));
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
