/*
 * Records painter operations onto the pages of a document and plays them back.
 * vxPrintDoc_BeginDrawing works out the placement and points the painter's recorder at Record,
 * which stores operations on the current page until vxPrintDoc_EndDrawing. The painter holds the
 * document's address as an integer, so the document must not move or be freed while a drawing is
 * open.
 */
#include "vxControls/vxPrintDoc/vxPrintDoc.h"

#include <algorithm>
#include <cmath>

#include "vxControls/vxControl/vxControl.h"

namespace {

bool g_init = false;

// The points and text in the operation belong to the caller, so they are copied, and the stored
// pointers are nulled rather than left dangling. vxPrintDoc_ReplayPage points them at the copies
// again.
void Record(uint64_t data, VX_PAINTOP* op) {
  auto* doc = reinterpret_cast<VX_PRINTDOC*>(static_cast<uintptr_t>(data));
  if (!doc || !doc->Drawing || doc->Current < 0 || doc->Current >= static_cast<int32_t>(doc->Pages.size())) return;
  VX_PRINTOP rec{};
  rec.Op = *op;
  if (op->Points && op->PointCount > 0) rec.Points.assign(op->Points, op->Points + op->PointCount);
  if (op->Text) rec.Text = op->Text;
  rec.Op.Points = nullptr;
  rec.Op.Text = nullptr;
  rec.UnitsPerPixel = doc->UnitsPerPixel;
  rec.OriginX = doc->OriginX;
  rec.OriginY = doc->OriginY;
  doc->Pages[static_cast<size_t>(doc->Current)].Ops.push_back(std::move(rec));
}

}  // namespace

void vxPrintDoc_AddPage(VX_PRINTDOC* doc, double width, double height) {
  if (!doc) return;
  doc->Pages.push_back(VX_PRINTPAGE{width, height, {}});
  doc->Current = static_cast<int32_t>(doc->Pages.size()) - 1;
}

bool vxPrintDoc_BeginDrawing(VX_PRINTDOC* doc, float x0, float y0, float x1, float y1, int32_t w, int32_t h,
                             float scale, VX_PAINT* out) {
  if (!doc || !out || doc->Drawing || doc->Current < 0 || doc->Current >= static_cast<int32_t>(doc->Pages.size()))
    return false;
  if (w <= 0 || h <= 0) return false;
  const double rw = static_cast<double>(x1) - x0, rh = static_cast<double>(y1) - y0;
  // The negated comparisons also turn away NaN. Corners may come in either order, since sizes use
  // fabs and origins use min.
  if (!(std::fabs(rw) > 0) || !(std::fabs(rh) > 0)) return false;
  // The smaller ratio keeps the drawing's proportions and the spare space is split evenly. A 1000
  // by 1000 pixel drawing in a 200 by 100 rectangle gets 0.1 units per pixel and starts 50 units
  // in from the left.
  const double upp = std::min(std::fabs(rh) / h, std::fabs(rw) / w);
  doc->UnitsPerPixel = upp;
  doc->OriginX = std::min<double>(x0, x1) + (std::fabs(rw) - upp * w) / 2;
  doc->OriginY = std::min<double>(y0, y1) + (std::fabs(rh) - upp * h) / 2;
  doc->Drawing = true;
  vxPaint_Init(out, nullptr, nullptr, scale > 0 ? scale : 1.0f, doc->Font);
  out->Recorder = Record;
  out->RecorderData = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(doc));
  vxPaint_Begin(out, 0, 0, w, h, nullptr);
  return true;
}

void vxPrintDoc_EndDrawing(VX_PRINTDOC* doc) {
  if (!doc || !doc->Drawing) return;
  doc->Drawing = false;
  doc->UnitsPerPixel = 1;
  doc->OriginX = doc->OriginY = 0;
}

bool vxPrintDoc_DrawingSize(float x0, float y0, float x1, float y1, int32_t* w, int32_t* h) {
  const double fw = std::nearbyint((static_cast<double>(x1) - x0) * 10);
  const double fh = std::nearbyint((static_cast<double>(y1) - y0) * 10);
  // A side of 0.04 units gives 0.4, rounds to 0 and fails. The upper bound keeps the casts within
  // int32_t, and on failure the outputs are left untouched.
  if (!(fw > 0) || !(fh > 0) || fw > 1e6 || fh > 1e6) return false;
  *w = static_cast<int32_t>(fw);
  *h = static_cast<int32_t>(fh);
  return true;
}

TTF_Font* vxPrintDoc_DefaultFont(VX_PRINTDOC* doc) { return doc ? doc->Font : nullptr; }

void vxPrintDoc_ReplayPage(const VX_PRINTDOC* doc, int32_t page, VX_PAINT* p) {
  if (!doc || !p || page < 0 || page >= static_cast<int32_t>(doc->Pages.size())) return;
  for (const VX_PRINTOP& rec : doc->Pages[static_cast<size_t>(page)].Ops) {
    VX_PAINTOP op = rec.Op;
    op.Points = rec.Points.empty() ? nullptr : rec.Points.data();
    op.Text = rec.Text.c_str();
    vxPaint_Replay(p, &op);
  }
}

void InitPrintDocModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}
