// The print preview: the stored pages of a print document in rows of 1 to 8
// columns, all of them in one scrolling area (Continuous) or only the row of
// the current page (Single), at a set zoom or one fitted to the view, with
// its own scroll bars, keyboard, wheel and Ctrl+wheel zoom, clickable links,
// and the document's pages generated in the background a few at a time.
// Rendered pages are kept as textures in a small cache.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vxControls/vxControl/vxControl.h"

struct PageRenderer;
struct SDL_Texture;
struct VX_PRINTDOC;

enum : int32_t { VXPV_VIEW_CONTINUOUS = 0, VXPV_VIEW_SINGLE = 1 };
enum : int32_t { VXPV_ZOOM_CUSTOM = 0, VXPV_ZOOM_FITWIDTH = 1, VXPV_ZOOM_FITPAGE = 2 };

inline constexpr int32_t kPrintPreviewTimerId = 1000;

struct VXPRINTPREVIEW_COLORS {
  uint32_t BackColor;
  uint32_t PaperColor;
  uint32_t ShadowColor;
  uint32_t PageBorderColor;
};

using PV_PageChangedSub = void (*)(VX_WIDGET* preview, int32_t page);
using PV_ZoomChangedSub = void (*)(VX_WIDGET* preview, float zoom);
// The URL may be changed; a false result lets the preview follow the link.
using PV_LinkClickFunc = bool (*)(VX_WIDGET* preview, int32_t page, std::u16string& url, int32_t targetPage,
                                  float targetY);

struct PageCacheEntry {
  int32_t Page = -1;
  int32_t Revision = 0;
  int32_t ZoomKey = 0;
  SDL_Texture* Texture = nullptr;  // owned
  int32_t LastUse = 0;
};

struct PrintPreviewState {
  VX_WIDGET* Widget = nullptr;
  int32_t Id = 0;
  VX_WIDGET* VScroll = nullptr;
  VX_WIDGET* HScroll = nullptr;
  VX_PRINTDOC* Doc = nullptr;  // not owned
  PageRenderer* Renderer = nullptr;
  VXPRINTPREVIEW_COLORS Colors{};
  int32_t ZoomMode = VXPV_ZOOM_FITWIDTH;
  float CustomZoom = 1.0f;
  float Zoom = 1.0f;
  int32_t ViewMode = VXPV_VIEW_CONTINUOUS;
  int32_t Columns = 1;
  int32_t CurrentPage = 0;
  int32_t ScrollX = 0, ScrollY = 0;
  std::vector<VXRECT> PageRects;
  int32_t ContentWidth = 0, ContentHeight = 0;
  int32_t ViewWidth = 0, ViewHeight = 0;
  int32_t CentringOffset = 0;
  bool LayoutStale = true;
  int32_t LayoutRevision = -1;
  std::vector<PageCacheEntry> Cache;
  int32_t CacheSize = 8;
  int32_t UseTick = 0;
  bool Generating = false;
  bool OverLink = false;
  PV_PageChangedSub OnPageChanged = nullptr;
  PV_ZoomChangedSub OnZoomChanged = nullptr;
  PV_LinkClickFunc OnLinkClick = nullptr;
};

VX_WIDGET* vxPrintPreview_Create(VX_WIDGET* parent, int32_t id);
bool vxPrintPreview_Handler(VX_WIDGET* node, VX_EVENT* event);
void vxPrintPreview_SetDocument(VX_WIDGET* preview, VX_PRINTDOC* doc);
void vxPrintPreview_Reload(VX_WIDGET* preview);
int32_t vxPrintPreview_GetPageCount(VX_WIDGET* preview);
int32_t vxPrintPreview_GetPage(VX_WIDGET* preview);
void vxPrintPreview_SetPage(VX_WIDGET* preview, int32_t page);
float vxPrintPreview_GetZoom(VX_WIDGET* preview);
void vxPrintPreview_SetZoom(VX_WIDGET* preview, float zoom);
int32_t vxPrintPreview_GetZoomMode(VX_WIDGET* preview);
void vxPrintPreview_SetZoomMode(VX_WIDGET* preview, int32_t mode);
int32_t vxPrintPreview_GetViewMode(VX_WIDGET* preview);
void vxPrintPreview_SetViewMode(VX_WIDGET* preview, int32_t mode);
int32_t vxPrintPreview_GetColumns(VX_WIDGET* preview);
void vxPrintPreview_SetColumns(VX_WIDGET* preview, int32_t columns);
int32_t vxPrintPreview_GetCacheSize(VX_WIDGET* preview);
void vxPrintPreview_SetCacheSize(VX_WIDGET* preview, int32_t size);
void vxPrintPreview_GetColors(VX_WIDGET* preview, VXPRINTPREVIEW_COLORS* out);
VXPRINTPREVIEW_COLORS vxPrintPreview_ThemeColors(const VXTHEME_COLORS* theme);
void vxPrintPreview_SetPageChangedCallback(VX_WIDGET* preview, PV_PageChangedSub callback);
void vxPrintPreview_SetZoomChangedCallback(VX_WIDGET* preview, PV_ZoomChangedSub callback);
void vxPrintPreview_SetLinkClickCallback(VX_WIDGET* preview, PV_LinkClickFunc callback);
// The state of a preview node; null for any other node.
PrintPreviewState* vxPrintPreview_State(VX_WIDGET* preview);
void InitPrintPreviewModule();
