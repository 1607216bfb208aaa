// Dock and anchor layout of a form's or container's children. A docked child
// takes a strip at an edge of what its container has left, in the order the
// children were added, and fill children share the rest; a child that is not
// docked keeps its design rectangle and follows the container's growth
// through its anchors. Generated form code calls vxLayout_AddContainer,
// vxLayout_Add and vxLayout_Apply; the constants keep their values because
// that code and the form files use them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "vxControls/vxPaint/vxGeometry.h"

struct VX_WIDGET;

enum : int32_t {
  VX_ANCHOR_NONE = 0,
  VX_ANCHOR_LEFT = 1,
  VX_ANCHOR_TOP = 2,
  VX_ANCHOR_RIGHT = 4,
  VX_ANCHOR_BOTTOM = 8,
};

enum : int32_t {
  VX_DOCK_NONE = 0,
  VX_DOCK_TOP = 1,
  VX_DOCK_BOTTOM = 2,
  VX_DOCK_LEFT = 3,
  VX_DOCK_RIGHT = 4,
  VX_DOCK_FILL = 5,
};

// The height a docked child wants at the available width (pixels).
using VXLAYOUT_HEIGHTPROC = int32_t (*)(void* userData, int32_t availableWidth);
// Narrows a container's client rectangle (group boxes keep children inside their frame).
using VXLAYOUT_CLIENTRECTPROC = void (*)(VX_WIDGET* container, VXRECT* rect);

struct LayoutChild {
  VX_WIDGET* Node;
  int32_t Left, Top, Width, Height;  // design units
  int32_t Anchors;
  int32_t Dock;
  uint8_t Reserved;
  VXLAYOUT_HEIGHTPROC HeightProc;
  void* UserData;
};

struct LayoutContainer {
  VX_WIDGET* Node;
  int32_t DesignWidth, DesignHeight;  // design units
  VXLAYOUT_CLIENTRECTPROC ClientRectProc;
};

struct LayoutItem {
  int32_t Left, Top, Width, Height;
  int32_t Anchors;
  int32_t Dock;
  bool Collapsed;
  VXLAYOUT_HEIGHTPROC HeightProc;
  void* UserData;
};

struct VX_LAYOUT {
  std::vector<LayoutChild> Children;
  std::vector<LayoutContainer> Containers;
  bool Busy;
  bool Pending;
  // Where each widget's entry is in Children and Containers, so that a form
  // of many thousand controls is built and laid out in steps per control.
  // Rebuilt on the next look-up whenever a list changed other than by an
  // append through this module (a removal, or a list changed by hand).
  std::unordered_map<VX_WIDGET*, size_t> ChildAt;
  std::unordered_map<VX_WIDGET*, size_t> ContainerAt;
  size_t ChildrenIndexed = 0;    // entries of Children that ChildAt covers
  size_t ContainersIndexed = 0;  // entries of Containers that ContainerAt covers
  uint64_t Edits = 0;            // children added or removed so far
};

// A new empty layout in the program's registry; the first installs the visibility hook.
VX_LAYOUT* vxLayout_Create();
void vxLayout_Free(VX_LAYOUT* layout);
void vxLayout_AddContainer(VX_LAYOUT* layout, VX_WIDGET* container, int32_t designWidth,
                           int32_t designHeight, VXLAYOUT_CLIENTRECTPROC clientRect);
void vxLayout_Add(VX_LAYOUT* layout, VX_WIDGET* child, int32_t left, int32_t top, int32_t width,
                  int32_t height, int32_t anchors = VX_ANCHOR_LEFT | VX_ANCHOR_TOP,
                  int32_t dock = VX_DOCK_NONE);
void vxLayout_Remove(VX_LAYOUT* layout, VX_WIDGET* child);
void vxLayout_SetAnchors(VX_LAYOUT* layout, VX_WIDGET* child, int32_t anchors);
void vxLayout_SetDock(VX_LAYOUT* layout, VX_WIDGET* child, int32_t dock);
void vxLayout_SetBounds(VX_LAYOUT* layout, VX_WIDGET* child, int32_t left, int32_t top,
                        int32_t width, int32_t height);
// Lets a docked child's height follow its width (the info bar uses it).
void vxLayout_SetHeightProc(VX_LAYOUT* layout, VX_WIDGET* child, VXLAYOUT_HEIGHTPROC proc,
                            void* userData);
// The entry of a child, or null.
LayoutChild* vxLayout_FindChild(VX_LAYOUT* layout, VX_WIDGET* child);
// Places every child of every container; passes repeat while children ask for more.
void vxLayout_Apply(VX_LAYOUT* layout);
// Places one child where vxLayout_Apply would: a shown child that is not
// docked has a place that reads only its own entry and its container's, so
// moving one of many costs one; any other child, or one with children of
// its own whose size changed, lays everything out.
void vxLayout_PlaceChild(VX_LAYOUT* layout, VX_WIDGET* child);
// The placement computation: one rectangle (pixels) per item.
std::vector<VXRECT> vxLayout_Compute(const LayoutItem* items, int32_t count, int32_t designWidth,
                                     int32_t designHeight, int32_t currentWidth,
                                     int32_t currentHeight, const VXRECT& client, float scale);
// Number of layouts alive (the registry's length).
int32_t vxLayout_Count();
