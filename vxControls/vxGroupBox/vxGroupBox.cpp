#include "vxControls/vxGroupBox/vxGroupBox.h"

#include <algorithm>

#include "vxControls/vxControl/vxBasics.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace {

bool g_init = false;
constexpr uint8_t kRoles[4] = {VXROLE_Window, VXROLE_Border, VXROLE_TextDim, VXROLE_TextDisabled};

VXGROUPBOX_STATE* State(VX_WIDGET* node) { return vxWidget_StateOf<VXGROUPBOX_STATE>(node, vxGroupBox_Handler); }

uint32_t* Slots(VXGROUPBOX_STATE* s) { return reinterpret_cast<uint32_t*>(&s->colors); }

void Paint(VXGROUPBOX_STATE* s, VX_PAINT* p) {
  VX_WIDGET* node = s->node;
  TTF_Font* font = vxControl_Font(node, s->font);
  const int32_t a = font ? vxFont_Height(font) : 0;
  const int32_t w = node->width, h = node->height;
  const VXRECT all{0, 0, w, h};
  vxPaint_SetFillColor(p, s->colors.BackColor);
  vxPaint_FillRect(p, &all);
  const VXRECT frame{0, a / 2, w, h};
  vxPaint_SetLineColor(p, s->colors.BorderColor);
  vxPaint_FillRectFrame(p, &frame, 1);
  if (s->text.empty() || !font) return;
  const int32_t pad = vxControl_Scale(node, 4), indent = vxControl_Scale(node, 10);
  const int32_t tw = std::min(vxFont_UTextWidth(font, s->text), w - 2 * indent);
  if (tw < 1) return;
  const VXRECT gap{indent - pad, 0, indent + tw + pad, a};
  vxPaint_FillRect(p, &gap);
  const VXRECT text{indent, 0, indent + tw, a};
  vxPaint_SetFont(p, font);
  vxPaint_SetTextColor(p, vxWidget_IsEnabled(node) ? s->colors.TextColor : s->colors.TextColorDisabled);
  vxPaint_DrawText(p, s->text, &text, VX_TEXT_LEFT | VX_TEXT_ELLIPSIS);
}

}  // namespace

VXGROUPBOX_COLORS vxGroupBox_ThemeColors(const VXTHEME_COLORS* theme) {
  VXGROUPBOX_COLORS c{};
  vxControl_FillColors(theme, kRoles, 4, reinterpret_cast<uint32_t*>(&c));
  return c;
}

VX_WIDGET* vxGroupBox_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxGroupBox_InitModule();
  auto* s = new VXGROUPBOX_STATE{};
  VX_WIDGET* node = vxWidget_Create(parent, id, vxGroupBox_Handler, s);
  if (!node) {
    delete s;
    return nullptr;
  }
  s->node = node;
  vxControl_CreateColors(node, kRoles, 4, Slots(s), "GroupBox");
  return node;
}

std::u16string vxGroupBox_GetText(VX_WIDGET* box) {
  VXGROUPBOX_STATE* s = State(box);
  return s ? s->text : std::u16string();
}

void vxGroupBox_SetText(VX_WIDGET* box, std::u16string_view text) {
  if (VXGROUPBOX_STATE* s = State(box)) {
    s->text = text;
    vxWidget_Invalidate(box);
  }
}

TTF_Font* vxGroupBox_GetFont(VX_WIDGET* box) {
  VXGROUPBOX_STATE* s = State(box);
  return s ? s->font : nullptr;
}

void vxGroupBox_SetFont(VX_WIDGET* box, TTF_Font* font) {
  if (vxBasics_StoreFont(State(box), font)) vxWidget_Invalidate(box);
}

bool vxGroupBox_GetClientRect(VX_WIDGET* box, VXRECT* out) {
  VXGROUPBOX_STATE* s = State(box);
  if (!s || !out) return false;
  const int32_t p = vxControl_Scale(box, 8);
  TTF_Font* font = vxControl_Font(box, s->font);
  const int32_t top = (font ? vxFont_Height(font) : 0) + p;
  vxRect_Set(out, p, top, std::max(box->width - p, p), std::max(box->height - p, top));
  return true;
}

VXGROUPBOX_COLORS vxGroupBox_GetColors(VX_WIDGET* box) {
  VXGROUPBOX_STATE* s = State(box);
  return s ? s->colors : VXGROUPBOX_COLORS{};
}

void vxGroupBox_ApplyTheme(VX_WIDGET* box, const VXTHEME_COLORS* theme) {
  VXGROUPBOX_STATE* s = State(box);
  if (!s || s->ownColors || !theme) return;
  vxControl_ThemeColors(box, theme, kRoles, 4, Slots(s), "GroupBox");
  vxWidget_Invalidate(box);
}

bool vxGroupBox_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXGROUPBOX_STATE* s = State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) Paint(s, e->painter);
      return true;
    case VX_EV_RESIZED:
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_THEME: {
      const VXTHEME_COLORS theme = vxWidget_Theme(node);
      vxGroupBox_ApplyTheme(node, &theme);
      return true;
    }
    case VX_EV_DESTROY:
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}

void vxGroupBox_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}
