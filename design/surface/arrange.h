// Arranging the controls of a form document: grid rounding, aligning and
// sizing a selection like its first control, spacing and centring, the
// stacking order (the order of the controls list: a later control lies
// above an earlier one), moving controls into another container, and
// setting a control's rectangle or the form's size so that the controls
// anchored inside follow. The surface's gestures and commands and the
// property inspector call these; they change only the document, so the
// caller lays the preview out again afterwards.
//
// Several operations act on an arrange group made from a names list: the
// first name's control (not docked; locked only where an operation allows
// it), then each further listed control with the same parent and page that
// is neither docked nor locked. Names are compared ignoring case. UI thread
// only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "design/formfile/formdoc.h"

namespace vx {

// The nearest multiple of the step, halves away from zero; the value itself
// for a step of 1 or less.
int32_t RoundToGrid(int32_t value, int32_t step);

// Kinds of AlignControls.
enum AlignKind : int32_t {
  ALIGN_LEFT = 0,
  ALIGN_CENTER = 1,
  ALIGN_RIGHT = 2,
  ALIGN_TOP = 3,
  ALIGN_MIDDLE = 4,
  ALIGN_BOTTOM = 5,
  ALIGN_SAME_WIDTH = 6,
  ALIGN_SAME_HEIGHT = 7,
  ALIGN_SAME_SIZE = 8,
};
// Aligns or sizes the further listed controls like the first; docked and
// locked ones stay. Sizing goes through SetControlRect.
void AlignControls(FormDoc& doc, const std::vector<std::u16string>& names, int32_t kind);

// Modes of SpaceControls.
enum SpaceMode : int32_t {
  SPACE_EQUAL = 0,
  SPACE_INCREASE = 1,
  SPACE_DECREASE = 2,
  SPACE_REMOVE = 3,
};
// Spaces the arrange group along x (or y when vertical): equal gaps keep
// the outer two in place; the other modes keep the first listed control.
void SpaceControls(FormDoc& doc, const std::vector<std::u16string>& names, bool vertical, int32_t mode, int32_t step);
// Moves the arrange group as one block to the middle between start and end.
void CenterControls(FormDoc& doc, const std::vector<std::u16string>& names, bool vertical, int32_t start, int32_t end);

// The listed controls' names in controls-list order, spelled as the
// controls spell them.
std::vector<std::u16string> NamesInFormOrder(const FormDoc& doc, const std::vector<std::u16string>& names);
// Moves each listed control, with the later controls inside it, to the end
// of the list.
void BringToFront(FormDoc& doc, const std::vector<std::u16string>& names);
// Moves each listed control, with the later controls inside it, before the
// first control of its parent and page.
void SendToBack(FormDoc& doc, const std::vector<std::u16string>& names);
// Gives the i-th listed control the parent, the page and the position
// (xs[i], ys[i]), then brings the listed controls to the front so that they
// come after their new container. A name without a coordinate is skipped.
void MoveControlsInto(FormDoc& doc, const std::vector<std::u16string>& names, std::u16string_view parent, int32_t page,
                      const std::vector<int32_t>& xs, const std::vector<int32_t>& ys);
// Sets the control's position and (unless it is a component) size; the
// controls anchored inside follow. Nothing for an index outside the list.
void SetControlRect(FormDoc& doc, int32_t index, int32_t x, int32_t y, int32_t w, int32_t h);
// Sets the form's client size; the controls anchored in it follow.
void SetFormSize(FormDoc& doc, int32_t width, int32_t height);

}  // namespace vx
