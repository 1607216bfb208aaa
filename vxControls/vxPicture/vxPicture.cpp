/*
 * Shows an image from a file in a widget, optionally over a background colour and with a click
 * callback. One state object per widget holds everything; the public functions look it up through
 * State and fall back to a default or do nothing when there is none. Setters only store values and
 * invalidate, and the handler reads them at the next paint. The state and its image belong to the
 * widget and are freed when the handler receives the destroy event.
 */
#include "vxControls/vxPicture/vxPicture.h"

#include "vxControls/vxHost/vxImage.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace {

bool g_init = false;

VXPICTURE_STATE* State(VX_WIDGET* node) { return vxWidget_StateOf<VXPICTURE_STATE>(node, vxPicture_Handler); }

}  // namespace

VX_WIDGET* vxPicture_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxPicture_InitModule();
  auto* s = new VXPICTURE_STATE{};
  s->id = id;
  s->transparent = 1;
  s->backColor = vxWidget_Theme(parent).Window;
  VX_WIDGET* node = vxWidget_Create(parent, id, vxPicture_Handler, s);
  // Until the widget exists nothing else owns the state, so it has to be deleted here; afterwards
  // the destroy event does it.
  if (!node) {
    delete s;
    return nullptr;
  }
  s->node = node;
  return node;
}

bool vxPicture_SetFile(VX_WIDGET* picture, std::u16string_view file) {
  VXPICTURE_STATE* s = State(picture);
  if (!s) return false;
  // The name is kept even when loading fails, so vxPicture_GetFile returns the last file asked
  // for; vxPicture_HasImage tells whether an image is there.
  s->file = file;
  if (!s->image) {
    s->image = new VX_IMAGE{};
    vxImage_Init(s->image);
  }
  const bool ok = vxImage_Load(s->image, file);
  vxWidget_Invalidate(picture);
  return ok && vxImage_IsLoaded(s->image);
}

std::u16string vxPicture_GetFile(VX_WIDGET* picture) {
  VXPICTURE_STATE* s = State(picture);
  return s ? s->file : std::u16string();
}

bool vxPicture_HasImage(VX_WIDGET* picture) {
  VXPICTURE_STATE* s = State(picture);
  return s && s->image && vxImage_IsLoaded(s->image);
}

int32_t vxPicture_GetFit(VX_WIDGET* picture) {
  VXPICTURE_STATE* s = State(picture);
  return s ? s->fit : 0;
}

void vxPicture_SetFit(VX_WIDGET* picture, int32_t fit) {
  VXPICTURE_STATE* s = State(picture);
  // A fit outside 0 to 2 is ignored and the old one stays.
  if (!s || fit < 0 || fit > 2) return;
  s->fit = fit;
  vxWidget_Invalidate(picture);
}

uint32_t vxPicture_GetBackColor(VX_WIDGET* picture) {
  VXPICTURE_STATE* s = State(picture);
  return s ? s->backColor : 0;
}

void vxPicture_SetBackColor(VX_WIDGET* picture, uint32_t color) {
  if (VXPICTURE_STATE* s = State(picture)) {
    s->backColor = color;
    // Choosing a colour also makes it visible, since a transparent picture skips the fill;
    // vxPicture_SetTransparent can turn it off again without losing the colour.
    s->transparent = 0;
    vxWidget_Invalidate(picture);
  }
}

bool vxPicture_GetTransparent(VX_WIDGET* picture) {
  VXPICTURE_STATE* s = State(picture);
  return s ? s->transparent != 0 : true;
}

void vxPicture_SetTransparent(VX_WIDGET* picture, bool on) {
  if (VXPICTURE_STATE* s = State(picture)) {
    s->transparent = on;
    vxWidget_Invalidate(picture);
  }
}

void vxPicture_SetClickCallback(VX_WIDGET* picture, PIC_ClickCallbackSub callback) {
  if (VXPICTURE_STATE* s = State(picture)) s->onClick = callback;
}

bool vxPicture_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXPICTURE_STATE* s = State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT: {
      VX_PAINT* p = e->painter;
      if (!p) return true;
      const VXRECT all{0, 0, node->width, node->height};
      if (!s->transparent) {
        vxPaint_SetFillColor(p, s->backColor);
        vxPaint_FillRect(p, &all);
      }
      // The painter's fit numbers match the picture's: aspect, stretch, natural size.
      if (s->image && vxImage_IsLoaded(s->image)) vxPaint_DrawImage(p, s->image, &all, s->fit);
      return true;
    }
    case VX_EV_LBUTTONDOWN:
      return vxControl_ClickDown(node, &s->pressed, s->onClick != nullptr);
    case VX_EV_LBUTTONUP: {
      bool click = false;
      const bool handled = vxControl_ClickUp(node, &s->pressed, e, &click);
      // The callback is tested again because it may have been cleared between press and release.
      // Nothing in the state is read after the call.
      if (click && s->onClick) s->onClick(node, s->id);
      return handled;
    }
    case VX_EV_CAPTURELOST:
      // Forgetting the press here keeps a later release from counting as a click.
      s->pressed = 0;
      return false;
    case VX_EV_RESIZED:
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_DESTROY:
      if (s->image) {
        vxImage_Free(s->image);
        delete s->image;
      }
      // Cleared before the delete, so the node does not keep a pointer to freed state.
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}

void vxPicture_InitModule() {
  // vxPicture_Create calls this for each new picture, so the finaliser is pushed only when
  // vxControl_BeginInit lets the call through.
  if (!vxControl_BeginInit(&g_init)) return;
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}
