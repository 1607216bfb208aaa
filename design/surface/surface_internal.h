// Helpers the design surface's files share: reaching the surface from its
// widgets, unit conversions, name comparisons, bounded walks up the parent
// chain, and the reachability test of live widgets. Not for callers of the
// surface.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <SDL3/SDL.h>

#include "design/surface/surface.h"

struct ControlDef;
// vxControls/vxCatalog/vxCatalog.h
enum ContainerType : uint8_t;

namespace surface_detail {

// Widget ids of the surface's own widgets.
inline constexpr int32_t kCanvasId = 1;
inline constexpr int32_t kHScrollId = 2;
inline constexpr int32_t kVScrollId = 3;
inline constexpr int32_t kFormWidgetId = 4;
inline constexpr int32_t kTrayId = 5;
inline constexpr int32_t kTrayInputId = 6;

// Keys that, held on a press, add the control to the selection or take it off.
inline constexpr int32_t kExtendKeys = SDL_KMOD_SHIFT | SDL_KMOD_CTRL | SDL_KMOD_GUI;

// The surface whose widget this is (the surface's own widgets carry it as state).
DesignSurface* SurfaceOf(VX_WIDGET* node);
// Pixels per design unit of the surface's host; 1 without one.
float ScaleFactor(const DesignSurface* surface);
// Pixels to design units, rounded to the nearest with halves to even.
int32_t ToDesign(const DesignSurface* surface, double pixels);
int32_t RoundHalfEven(double value);

bool SameName(std::u16string_view a, std::u16string_view b);
bool ListHasNameNoCase(const std::vector<std::u16string>& names, std::u16string_view name);
const ControlDef* DefOf(const vx::FormControl& control);
ContainerType ContainerKindOf(const vx::FormControl& control);
bool IsComponent(const vx::FormControl& control);

// Index of the control's parent, -1 for the form or a parent that names no
// control. Walks up the chain use at most one step per control, so a chain
// that loops (which loading refuses, but a document handed in may hold)
// still ends.
int32_t ParentIndex(const vx::FormDoc& form, int32_t index);
// True when some control's parent chain returns to it.
bool HasParentCycle(const vx::FormDoc& form);
// "<name>: parent '<parent>' lies inside it", for a control on such a ring.
std::u16string ParentRingMessage(const vx::FormControl& control);

VX_WIDGET* LiveAt(const DesignSurface* surface, int32_t index);
// A tray label counts while the tray is shown; any other live widget when it
// and its ancestors up to the form widget are visible and the chain reaches it.
bool IsReachable(const DesignSurface* surface, VX_WIDGET* widget);
// The part of a live widget's canvas rectangle that is painted: narrowed by
// every ancestor that clips it, the form widget (or the tray) included, so
// that a control moved past its container's edge is not hit where it does
// not show. Empty when nothing of it shows.
VXRECT ShownRectInCanvas(DesignSurface* surface, VX_WIDGET* widget);
bool PointIn(const VXRECT& r, int32_t x, int32_t y);

void RepaintCanvas(DesignSurface* surface);
void RepaintTray(DesignSurface* surface);
void RunChange(DesignSurface* surface);
// Hands the form on as it stands: its whole text to the text callback (the
// text's lines recorded when a lines callback is set), then the change.
void HandFormOn(DesignSurface* surface);
// After Form was read from `text`: a text exactly as the whole form would
// be handed on (the designer's own files) counts as handed on, its lines
// recorded, so that the first change after opening hands on its lines too.
void TakeLoadedText(DesignSurface* surface, std::u16string_view text);
// Places the widgets of the controls `before` lists, which changed their
// places or sizes alone, as RelayoutLiveControls would; false (nothing
// done) when the whole preview must be laid out instead.
bool PlaceChangedControls(DesignSurface* surface, const FormPlaces& before);

// The page a TabControl's live widget shows; -1 without one.
int32_t ShownPage(DesignSurface* surface, int32_t index);

}  // namespace surface_detail
