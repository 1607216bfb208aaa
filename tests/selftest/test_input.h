// Synthetic input for the built-in self-tests: each procedure fills one SDL
// event (or a short fixed sequence), pushes it into SDL's own queue and pumps
// the host at once, so the event has gone through the toolkit's ordinary
// dispatch (hit-testing, capture, focus, key bindings, text input, drops,
// double clicks) and dirty windows are repainted before it returns.
//
// Positions are host pixels, the space of widget rectangles. Only the
// self-tests use this module; the interactive program never does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct VX_HOST;
struct VX_WIDGET;

namespace vx::selftest {

void SimMouseMove(VX_HOST* host, float x, float y);
void SimMouseButton(VX_HOST* host, bool down, float x, float y, uint8_t button, uint8_t clicks);
// Down, pump, up with the same button, clicks and place, pump.
void SimClick(VX_HOST* host, float x, float y, uint8_t button, uint8_t clicks);
void SimWheel(VX_HOST* host, float x, float y, float dx, float dy);
// One key event; a key-up is never sent by itself, the caller sends it.
void SimKey(VX_HOST* host, uint32_t key, uint16_t mod, bool down, uint32_t scancode);
void SimTextInput(VX_HOST* host, std::u16string_view text);
// Begin, one item per line (at most 16; one item when `isText`), complete.
void SimDrop(VX_HOST* host, std::string_view text, float x, float y, bool isText);
// An event of that type carrying only the host's window id.
void SimWindowEvent(VX_HOST* host, uint32_t type);

// A key down, then (only while the host is still open: the key may close
// it) the matching key up and a pump of 30 ms.
void PressKey(VX_HOST* host, uint32_t key, uint16_t mod, uint32_t scancode);

// Replaces the whole text of a text control as a user would: points at it,
// clicks it, Ctrl+A, then one text-input event with the new text (Delete
// when it is empty). Checks nothing: the caller reads the control after;
// a missing control (none) gets no events at all.
void SimReplaceText(VX_HOST* host, VX_WIDGET* control, std::u16string_view text);

float WidgetCenterX(VX_WIDGET* widget);
float WidgetCenterY(VX_WIDGET* widget);

// Dispatches events for at least `ms` milliseconds; the time that passed.
double PumpEventsFor(VX_HOST* host, int32_t ms);

// Distinct colours (alpha ignored, at most 64) in a rectangle of the frame
// last rendered; the first one met goes to `first`.
int32_t CountColorsInRect(VX_HOST* host, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t* first);
// The rendered pixel as 0xFFRRGGBB; 0 when it cannot be read.
uint32_t ReadPixelAt(VX_HOST* host, int32_t x, int32_t y);

}  // namespace vx::selftest
