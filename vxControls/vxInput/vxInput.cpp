/*
 * Stateless helpers that derive a control's visual state, corner and border sizes, automatic size
 * and tooltip text from values the caller passes in.
 */
#include "vxControls/vxInput/vxInput.h"

#include <cfenv>
#include <cmath>

int32_t vxInput_VisualState(bool enabled, bool pressed, bool hot) {
  if (!enabled) return VX_VS_DISABLED;
  if (pressed) return VX_VS_PRESSED;
  return hot ? VX_VS_HOT : VX_VS_NORMAL;
}

// Either output pointer may be null to skip that value. A CornerRadius of 4 is doubled to a
// curvature of 8 before scaling, while the border is taken unscaled. Zero is a real setting; only
// a negative one selects the default. Nothing is repainted here, so the caller acts on the result.
bool vxInput_SyncShape(VX_WIDGET* node, int32_t defaultCurvatureDp, int32_t defaultBorder, int32_t* curvature,
                       int32_t* border) {
  if (!node) return false;
  const VXTHEME_SHAPE shape = vxWidget_Shape(node);
  bool changed = false;
  if (curvature) {
    int32_t c = vxControl_Scale(node, shape.CornerRadius < 0 ? defaultCurvatureDp : 2 * shape.CornerRadius);
    if (c < 0) c = 0;
    if (c != *curvature) {
      *curvature = c;
      changed = true;
    }
  }
  if (border) {
    int32_t b = shape.BorderWidth < 0 ? defaultBorder : shape.BorderWidth;
    if (b < 0) b = 0;
    if (b != *border) {
      *border = b;
      changed = true;
    }
  }
  return changed;
}

void vxInput_ApplyAutoSize(VX_WIDGET* node, bool autoSize, int32_t idealWidth, int32_t idealHeight) {
  if (!node || !autoSize || idealWidth <= 0 || idealHeight <= 0) return;
  vxWidget_SetSize(node, idealWidth, idealHeight);
}

std::u16string vxInput_TooltipText(const std::u16string& own, std::u16string (*callback)(VX_WIDGET*),
                                   VX_WIDGET* node) {
  if (!own.empty()) return own;
  return callback ? callback(node) : std::u16string();
}
