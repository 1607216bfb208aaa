/*
 * Gives control modules their common services: one-time initialisation with a stack of finalisers,
 * colour slots filled from theme roles, pixel rescaling, tree membership and press-and-release
 * tracking. The finaliser stack and the base flag are the only state kept here; everything else
 * works on what the caller passes in. Colours are resolved in two steps, theme roles first and
 * styles second, so a style can replace a theme colour. A click is also split in two: the press
 * captures the mouse and sets the caller's flag, and the release clears both.
 */
#include "vxControls/vxControl/vxControl.h"

#include <cmath>

#include "vxControls/vxHost/vxResource.h"

namespace {

VX_FINALISER g_finalisers[kFinaliserSlots];
int32_t g_finaliserCount = 0;
bool g_baseDone = false;

// Depth-first search that only compares the address of node and never reads through it, so a
// pointer to an already destroyed widget can be asked about. The parent itself is not tested,
// which is why vxControl_InTree compares the root separately.
bool InSubtree(VX_WIDGET* parent, VX_WIDGET* node) {
  for (VX_WIDGET* c = parent->firstChild; c; c = c->next)
    if (c == node || InSubtree(c, node)) return true;
  return false;
}

}  // namespace

bool vxControl_PushFinaliser(VX_FINALISER finaliser) {
  if (!finaliser || g_finaliserCount >= kFinaliserSlots) return false;
  g_finalisers[g_finaliserCount++] = finaliser;
  return true;
}

// The count drops before each call, so a finaliser that pushes another one has it run next in the
// same loop.
void vxControl_RunFinalisers() {
  while (g_finaliserCount > 0) g_finalisers[--g_finaliserCount]();
}

int32_t vxControl_FinaliserCount() { return g_finaliserCount; }

bool vxControl_BeginInit(bool* done) {
  if (!g_baseDone) {
    // Set before the call, so a nested vxControl_BeginInit does not start the base initialisers
    // again.
    g_baseDone = true;
    vxResource_InitModule();
  }
  if (!done || *done) return false;
  *done = true;
  return true;
}

void vxControl_NoFinaliser() {}

void vxControl_FillColors(const VXTHEME_COLORS* theme, const uint8_t* roles, int32_t count,
                          uint32_t* slots) {
  if (!theme || !roles || !slots) return;
  for (int32_t i = 0; i < count; ++i) slots[i] = vxTheme_GetRole(theme, roles[i]);
}

void vxControl_CreateColors(VX_WIDGET* node, const uint8_t* roles, int32_t count, uint32_t* slots,
                            std::string_view typeName) {
  const VXTHEME_COLORS theme = vxWidget_Theme(node);
  vxControl_FillColors(&theme, roles, count, slots);
  vxTheme_ApplyStyles(node, &theme, slots, count, typeName);
}

void vxControl_ThemeColors(VX_WIDGET* node, const VXTHEME_COLORS* theme, const uint8_t* roles,
                           int32_t count, uint32_t* slots, std::string_view typeName) {
  if (!node || !theme) return;
  const VXTHEME_COLORS t = vxWidget_RecipeTheme(node, theme);
  vxControl_FillColors(&t, roles, count, slots);
  vxTheme_ApplyStyles(node, &t, slots, count, typeName);
}

int32_t vxControl_Scale(VX_WIDGET* node, int32_t designUnits) {
  return node && node->host ? vxHost_Scale(node->host, designUnits) : designUnits;
}

bool vxControl_ScaleUsable(const VX_EVENT* event) {
  return event && event->oldScale > 0.0f && event->newScale > 0.0f;
}

int32_t vxControl_Rescale(int32_t pixels, float oldScale, float newScale) {
  if (oldScale <= 0.0f || newScale <= 0.0f) return pixels;
  // Going from 1x to 1.5x, 5 pixels give 7.5 and become 8, while 3 give 4.5 and become 4.
  const double v = static_cast<double>(pixels) * (static_cast<double>(newScale) / oldScale);
  // Ties go to even, as vxHost_Scale rounds, so a metric rescaled from 1x to
  // 1.5x equals the same metric made at 1.5x.
  const double r = std::nearbyint(v);
  // Written as a negated range test so that NaN, which fails both comparisons, also ends as 0.
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) return 0;
  return static_cast<int32_t>(r);
}

TTF_Font* vxControl_Font(VX_WIDGET* node, TTF_Font* own) {
  if (own) return own;
  return node && node->host ? node->host->defaultFont : nullptr;
}

bool vxControl_Inside(VX_WIDGET* node, float x, float y) {
  return node && x >= 0.0f && y >= 0.0f && x < static_cast<float>(node->width) &&
         y < static_cast<float>(node->height);
}

bool vxControl_InTree(VX_HOST* host, VX_WIDGET* node) {
  if (!host || !node || !host->root) return false;
  return node == host->root || InSubtree(host->root, node);
}

bool vxControl_ClickDown(VX_WIDGET* node, uint8_t* pressed, bool reacts) {
  if (!node || !pressed || !reacts) return false;
  vxWidget_SetCapture(node);
  *pressed = 1;
  return true;
}

bool vxControl_ClickUp(VX_WIDGET* node, uint8_t* pressed, const VX_EVENT* event, bool* click) {
  if (click) *click = false;
  if (!node || !pressed || !*pressed) return false;
  *pressed = 0;
  // Capture is released only while this node still holds it, so one taken over by another widget
  // is left alone.
  if (node->host && vxHost_Capture(node->host) == node) vxHost_ReleaseCapture(node->host);
  if (click && event) *click = vxControl_Inside(node, event->x, event->y);
  return true;
}
