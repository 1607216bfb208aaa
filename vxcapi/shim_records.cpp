// Callbacks whose records have the toolkit's layout but which the generator
// does not bridge: the spinner's paint and message records come with further
// parameters, the chip's paint record holds a layout record, the editor's
// notification record is the editing component's, the list tree's drop record
// points to rows (vxSpinner_more.h, vxChip_more.h, vxCodeEdit_more.h,
// vxListTree_more.h); and the chip's avatar by name. Each record is handed to
// the program as it is, lent for the call, and checked field by field here;
// the editor's, whose text crosses as a descriptor, is copied for the call.
#include <cstddef>
#include <cstring>

#include "vxControls/vxChip/vxChip.h"
#include "vxControls/vxCodeEdit/vxCodeEdit.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxSpinner/vxSpinner.h"
#include "vxcapi/shim_events.h"

namespace capi {
#include "vxcapi/vxChip_more.h"
#include "vxcapi/vxCodeEdit_more.h"
#include "vxcapi/vxListTree_more.h"
#include "vxcapi/vxChip.h"
#include "vxcapi/vxSpinner_more.h"
}  // namespace capi

#define VX_SAME_FIELD(rec, field) (offsetof(capi::rec, field) == offsetof(::rec, field))

static_assert(sizeof(capi::VXSPINNER_PAINTINFO) == sizeof(::VXSPINNER_PAINTINFO) &&
              VX_SAME_FIELD(VXSPINNER_PAINTINFO, hSpinner) && VX_SAME_FIELD(VXSPINNER_PAINTINFO, painter) &&
              VX_SAME_FIELD(VXSPINNER_PAINTINFO, bounds) && VX_SAME_FIELD(VXSPINNER_PAINTINFO, square) &&
              VX_SAME_FIELD(VXSPINNER_PAINTINFO, style) && VX_SAME_FIELD(VXSPINNER_PAINTINFO, phase) &&
              VX_SAME_FIELD(VXSPINNER_PAINTINFO, count) && VX_SAME_FIELD(VXSPINNER_PAINTINFO, thickness) &&
              VX_SAME_FIELD(VXSPINNER_PAINTINFO, foreColor) && VX_SAME_FIELD(VXSPINNER_PAINTINFO, trackColor) &&
              VX_SAME_FIELD(VXSPINNER_PAINTINFO, running) && VX_SAME_FIELD(VXSPINNER_PAINTINFO, enabled));
static_assert(sizeof(capi::VXSPINNER_MESSAGEINFO) == sizeof(::VXSPINNER_MESSAGEINFO) &&
              VX_SAME_FIELD(VXSPINNER_MESSAGEINFO, hSpinner) && VX_SAME_FIELD(VXSPINNER_MESSAGEINFO, kind) &&
              VX_SAME_FIELD(VXSPINNER_MESSAGEINFO, x) && VX_SAME_FIELD(VXSPINNER_MESSAGEINFO, y) &&
              VX_SAME_FIELD(VXSPINNER_MESSAGEINFO, value) && VX_SAME_FIELD(VXSPINNER_MESSAGEINFO, flag));
static_assert(sizeof(capi::VXCHIP_LAYOUT) == sizeof(::VXCHIP_LAYOUT) && VX_SAME_FIELD(VXCHIP_LAYOUT, ChipRect) &&
              VX_SAME_FIELD(VXCHIP_LAYOUT, LeadingRect) && VX_SAME_FIELD(VXCHIP_LAYOUT, CheckRect) &&
              VX_SAME_FIELD(VXCHIP_LAYOUT, LabelRect) && VX_SAME_FIELD(VXCHIP_LAYOUT, CountRect) &&
              VX_SAME_FIELD(VXCHIP_LAYOUT, RemoveRect) && VX_SAME_FIELD(VXCHIP_LAYOUT, RemoveHitRect) &&
              VX_SAME_FIELD(VXCHIP_LAYOUT, LabelTruncated));
static_assert(sizeof(capi::VXCHIP_PAINTINFO) == sizeof(::VXCHIP_PAINTINFO) && VX_SAME_FIELD(VXCHIP_PAINTINFO, hChip) &&
              VX_SAME_FIELD(VXCHIP_PAINTINFO, Painter) && VX_SAME_FIELD(VXCHIP_PAINTINFO, Bounds) &&
              VX_SAME_FIELD(VXCHIP_PAINTINFO, Layout) && VX_SAME_FIELD(VXCHIP_PAINTINFO, IsFocused));
static_assert(sizeof(capi::VXLISTTREE_DROPINFO) == sizeof(::VXLISTTREE_DROPINFO) &&
              VX_SAME_FIELD(VXLISTTREE_DROPINFO, hList) && VX_SAME_FIELD(VXLISTTREE_DROPINFO, Rows) &&
              VX_SAME_FIELD(VXLISTTREE_DROPINFO, RowCount) && VX_SAME_FIELD(VXLISTTREE_DROPINFO, DropIndex) &&
              VX_SAME_FIELD(VXLISTTREE_DROPINFO, IntoGroup) && VX_SAME_FIELD(VXLISTTREE_DROPINFO, TargetRow) &&
              VX_SAME_FIELD(VXLISTTREE_DROPINFO, TargetItem));
// The editing component's record (136 bytes), under the toolkit's name; the
// C record has its text as a string descriptor and is copied for each call.
static_assert(sizeof(::VXCE_NOTIFICATION) == 136 && sizeof(capi::VXCE_NOTIFICATION) == 152 &&
              offsetof(capi::VXCE_NOTIFICATION, text) == 32 && offsetof(capi::VXCE_NOTIFICATION, length) == 56 &&
              offsetof(capi::VXCE_NOTIFICATION, listCompletionMethod) == 148);
#undef VX_SAME_FIELD

using namespace vxcapi;

// The single-record callbacks go through the generated controls' bridge.
static_assert(std::is_same_v<capi::CHP_PaintCallbackSub,
                             InfoBridge<&::vxChip_SetPaintCallback, capi::VXCHIP_PAINTINFO>::CProc>);
static_assert(std::is_same_v<capi::LT_CanDropCallbackFunc,
                             InfoBridge<&::vxListTree_SetCanDropCallback, capi::VXLISTTREE_DROPINFO>::CProc>);

namespace {

void SpinnerPaint(::VXSPINNER_PAINTINFO* info, int32_t thickness) {
  if (!info) return;
  ::VX_WIDGET* spinner = info->hSpinner;
  auto& table = Handlers<&::vxSpinner_SetPaintCallback, capi::SPN_PaintCallbackSub>();
  auto it = FindProc(table, spinner);
  if (it == table.end()) return;
  LentPainter lent(info->painter);
  ProgramCall guard;
  it->second(reinterpret_cast<capi::VXSPINNER_PAINTINFO*>(info), thickness);
}

bool SpinnerMessage(::VXSPINNER_MESSAGEINFO* info, ::VX_EVENT* event, ::VX_WIDGET* node) {
  auto& table = Handlers<&::vxSpinner_SetMessageCallback, capi::SPN_MessageCallbackFunc>();
  ::VX_WIDGET* spinner = node;
  auto it = FindProc(table, spinner);
  if (it == table.end()) return false;
  ProgramCall guard;
  return B(it->second(reinterpret_cast<capi::VXSPINNER_MESSAGEINFO*>(info), reinterpret_cast<capi::VX_EVENT*>(event),
                      H(node)));
}

// The component's text is `length` bytes for a modification (not ended by a
// zero byte) and a zero-ended text for the others (a list item chosen, a
// dropped address).
constexpr int32_t kModifiedCode = 2008;

void EditorNotify(::VX_WIDGET* node, const ::VXCE_NOTIFICATION* record) {
  if (!record) return;
  auto& table = Handlers<&::vxCodeEdit_SetNotifyCallback, capi::VXCODEEDIT_NotifySub>();
  ::VX_WIDGET* editor = node;
  auto it = FindProc(table, editor);
  if (it == table.end()) return;
  const ::VXCE_NOTIFICATION& t = *record;
  capi::VXCE_NOTIFICATION c{};
  c.code = t.code;
  c.position = t.position;
  c.ch = t.ch;
  c.modifiers = t.modifiers;
  c.modificationType = t.modificationType;
  if (t.text) {
    const int64_t n = t.length > 0 ? t.length
                      : t.code == kModifiedCode ? 0
                                                : static_cast<int64_t>(std::strlen(t.text));
    c.text = capi::VXSTRING{const_cast<char*>(t.text), n, 0};
  }
  c.length = t.length;
  c.linesAdded = t.linesAdded;
  c.message = t.message;
  c.wParam = t.wParam;
  c.lParam = t.lParam;
  c.line = t.line;
  c.foldLevelNow = t.foldLevelNow;
  c.foldLevelPrev = t.foldLevelPrev;
  c.margin = t.margin;
  c.listType = t.listType;
  c.x = t.x;
  c.y = t.y;
  c.token = t.token;
  c.annotationLinesAdded = t.annotationLinesAdded;
  c.updated = t.updated;
  c.listCompletionMethod = t.listCompletionMethod;
  ProgramCall guard;
  it->second(H(editor), &c);
}

}  // namespace

namespace capi {

void vxSpinner_SetPaintCallback(VX_WIDGET* spinner, SPN_PaintCallbackSub callback) {
  Install<&::vxSpinner_SetPaintCallback>(W(spinner), callback, SpinnerPaint);
}
void vxSpinner_SetMessageCallback(VX_WIDGET* spinner, SPN_MessageCallbackFunc callback) {
  Install<&::vxSpinner_SetMessageCallback>(W(spinner), callback, SpinnerMessage);
}
void vxChip_SetPaintCallback(VX_WIDGET* chip, CHP_PaintCallbackSub callback) {
  InfoBridge<&::vxChip_SetPaintCallback, capi::VXCHIP_PAINTINFO>::Set(W(chip), callback);
}
void vxChip_SetLeadingAvatar(VX_WIDGET* widget, const VXSTRING* value) {
  if (::VX_WIDGET* w = W(widget)) ::vxChip_SetLeadingAvatar(w, In(value), nullptr);
}
void vxCodeEdit_SetNotifyCallback(VX_WIDGET* node, VXCODEEDIT_NotifySub callback) {
  Install<&::vxCodeEdit_SetNotifyCallback>(W(node), callback, EditorNotify);
}
void vxListTree_SetCanDropCallback(VX_WIDGET* list, LT_CanDropCallbackFunc callback) {
  InfoBridge<&::vxListTree_SetCanDropCallback, capi::VXLISTTREE_DROPINFO>::Set(W(list), callback);
}

}  // namespace capi
