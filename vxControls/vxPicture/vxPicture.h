// Picture: an image file (or registered resource) scaled into the node's
// rectangle, optionally on a background, reporting clicks. The picture owns
// the image it loads. It applies no styles and ignores theme changes: its
// background keeps what it took at creation until the program sets it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vxControls/vxControl/vxControl.h"

struct VX_IMAGE;

enum : int32_t { VX_IMGFIT_ASPECT = 0, VX_IMGFIT_STRETCH = 1, VX_IMGFIT_CENTER = 2 };

using PIC_ClickCallbackSub = void (*)(VX_WIDGET* picture, int32_t id);

struct VXPICTURE_STATE {
  VX_WIDGET* node;
  int32_t id;
  VX_IMAGE* image;  // owned; made by the first SetFile
  std::u16string file;
  int32_t fit;
  uint32_t backColor;
  uint8_t transparent;
  uint8_t pressed;
  PIC_ClickCallbackSub onClick;
};

VX_WIDGET* vxPicture_Create(VX_WIDGET* parent, int32_t id);
// Stores the name and loads it; whether an image is loaded now (a failure shows none).
bool vxPicture_SetFile(VX_WIDGET* picture, std::u16string_view file);
std::u16string vxPicture_GetFile(VX_WIDGET* picture);
bool vxPicture_HasImage(VX_WIDGET* picture);
int32_t vxPicture_GetFit(VX_WIDGET* picture);
void vxPicture_SetFit(VX_WIDGET* picture, int32_t fit);
uint32_t vxPicture_GetBackColor(VX_WIDGET* picture);
// Also makes the picture opaque.
void vxPicture_SetBackColor(VX_WIDGET* picture, uint32_t color);
bool vxPicture_GetTransparent(VX_WIDGET* picture);  // true without a picture
void vxPicture_SetTransparent(VX_WIDGET* picture, bool on);
void vxPicture_SetClickCallback(VX_WIDGET* picture, PIC_ClickCallbackSub callback);
bool vxPicture_Handler(VX_WIDGET* node, VX_EVENT* event);
void vxPicture_InitModule();
