// What every control module of the toolkit shares: the module initialiser
// with the program's finaliser stack, colour records filled from theme roles
// (with the installed styles on top), pixel metrics and their rescaling, the
// font a control falls back to, and the plain click pattern.
//
// A control is a module of plain procedures around one state record that
// hangs on a widget node (VX_WIDGET::state). The create procedure allocates
// the record zero-filled, sets the non-zero starting values, makes the node
// with the control's handler and fills the colour record; the handler frees
// the record on VX_EV_DESTROY and clears the node's state pointer, after
// which every accessor on that node does nothing. Accessors given a null node
// or a node without state return the type's empty value (or the control's
// named default) and change nothing. Colour records are fixed sequences of
// ARGB slots addressed by number by themes and styles, so their order is part
// of each control's interface. All of it runs on the UI thread.
#pragma once

#include <cstdint>
#include <string_view>

#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxTheme/vxTheme.h"

struct TTF_Font;

// ---- Module initialisers ------------------------------------------------------

using VX_FINALISER = void (*)();
inline constexpr int kFinaliserSlots = 1024;

// Pushes a finaliser onto the program's stack; false (skipped) when full.
bool vxControl_PushFinaliser(VX_FINALISER finaliser);
// Runs every pushed finaliser, last pushed first, and empties the stack.
void vxControl_RunFinalisers();
int32_t vxControl_FinaliserCount();
// True exactly once per flag: the caller's initialiser then runs the
// initialisers it needs and pushes its finaliser. The first call also runs
// the host's own initialisers (font hooks of the resource module).
bool vxControl_BeginInit(bool* done);
// The finaliser of control modules, which hold nothing program-wide.
void vxControl_NoFinaliser();

// ---- Colours ------------------------------------------------------------------

// Slot i takes role roles[i] (VXROLE_*) of the theme.
void vxControl_FillColors(const VXTHEME_COLORS* theme, const uint8_t* roles, int32_t count,
                          uint32_t* slots);
// Creation: the theme in force for the node (vxWidget_Theme), then the styles
// for the type name.
void vxControl_CreateColors(VX_WIDGET* node, const uint8_t* roles, int32_t count, uint32_t* slots,
                            std::string_view typeName);
// Theme event: the node's recipe theme over `theme`, then the styles. The
// caller checks its own-colours flag first.
void vxControl_ThemeColors(VX_WIDGET* node, const VXTHEME_COLORS* theme, const uint8_t* roles,
                           int32_t count, uint32_t* slots, std::string_view typeName);

// ---- Metrics and fonts ----------------------------------------------------------

// Design units to pixels on the node's host: round(value x scale); the value
// itself without a host.
int32_t vxControl_Scale(VX_WIDGET* node, int32_t designUnits);
// True when a scale event carries two positive scales.
bool vxControl_ScaleUsable(const VX_EVENT* event);
// A stored pixel metric after a scale change: m x new / old rounded as
// vxHost_Scale rounds (nearest, ties to even); 0 when it would not fit.
int32_t vxControl_Rescale(int32_t pixels, float oldScale, float newScale);
// The control's own font, else its host's default font (may be null).
TTF_Font* vxControl_Font(VX_WIDGET* node, TTF_Font* own);
// 0 <= x < width and 0 <= y < height, node coordinates.
bool vxControl_Inside(VX_WIDGET* node, float x, float y);
// The node's window holds the widget (it has not been destroyed meanwhile).
bool vxControl_InTree(VX_HOST* host, VX_WIDGET* node);

// ---- Click pattern --------------------------------------------------------------

// Left button down on a control that reacts to it: capture, pressed; handled.
// One that does not react reports it unhandled so it reaches the ancestors.
bool vxControl_ClickDown(VX_WIDGET* node, uint8_t* pressed, bool reacts);
// Left button up: true in *click when a press started on the node ends inside
// it. Returns whether the event was handled (a press was in progress).
bool vxControl_ClickUp(VX_WIDGET* node, uint8_t* pressed, const VX_EVENT* event, bool* click);
