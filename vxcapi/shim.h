// The C interface's own side: how its functions reach the C++ toolkit. The C
// headers are read inside namespace capi, so their records and opaque handle
// types are distinct from the toolkit's and every exported function keeps its
// C name while the toolkit's C++ function of the same name stays callable as
// ::name. Nothing here is exported; only the functions of the C headers are.
//
// Handles: every widget the library gives out is entered in the table of live
// widgets (a handler put in front of its own catches its destruction), and
// every handle that comes in is looked up there first; a handle that is not
// live turns the call into a no-op. Forms are records of ours that are never
// freed, only marked dead, so a program's stale form pointer never reaches
// freed memory.
//
// Callbacks: the program's C function pointer is kept per widget and slot and
// called from a trampoline of ours, with the runtime's error handler taken
// away while it runs, so a run-time error in a handler ends the program with
// the runtime's report instead of jumping back through toolkit frames.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"

namespace capi {
#include "vxcapi/vxApp.h"
#include "vxcapi/vxButton.h"
#include "vxcapi/vxForms.h"
#include "vxcapi/vxHost.h"
#include "vxcapi/vxLabel.h"
#include "vxcapi/vxLayout.h"
#include "vxcapi/vxPaint.h"
#include "vxcapi/vxTheme.h"
}  // namespace capi

// The vexa runtime's string temporaries and error handler; the program that
// loads the library links the runtime.
extern "C" capi::VXSTRING* vx_StrAllocTempResult(capi::VXSTRING* slot);
extern "C" void* vx_ErrorSetHandler(void* handler);
extern "C" int32_t vx_hStrDelTemp(capi::VXSTRING* s);

namespace vxcapi {

// Booleans as vexa has them: 0 false, -1 true.
inline bool B(capi::VXBOOL v) { return v != 0; }
inline capi::VXBOOL R(bool v) { return v ? -1 : 0; }

// Text in: the descriptor's bytes as UTF-16, each invalid sequence U+FFFD.
std::u16string In(const capi::VXSTRING* text);
std::string InUtf8(const capi::VXSTRING* text);
// Text out: a temporary of the runtime's pool holding the UTF-8 form.
capi::VXSTRING* Out(std::u16string_view text);
capi::VXSTRING* OutUtf8(std::string_view text);

// The live widget behind a handle, or null.
::VX_WIDGET* W(capi::VX_WIDGET* handle);
// Enters a widget of the toolkit in the table and gives its handle.
capi::VX_WIDGET* H(::VX_WIDGET* widget);
// The host behind a handle while it is open, or null.
::VX_HOST* Host(capi::VX_HOST* handle);
inline capi::VX_HOST* H(::VX_HOST* host) { return reinterpret_cast<capi::VX_HOST*>(host); }
// The live form behind a record, or null; the record of a toolkit form.
::VX_FORM* F(capi::VX_FORM* form);
capi::VX_FORM* H(::VX_FORM* form);
inline ::TTF_Font* Font(capi::TTF_Font* f) { return reinterpret_cast<::TTF_Font*>(f); }
// The chosen language's text of a form text's key (vxLanguage), or null.
const std::string* TranslatedText(std::string_view key);
inline capi::TTF_Font* H(::TTF_Font* f) { return reinterpret_cast<capi::TTF_Font*>(f); }

// Painters are the toolkit's for one paint (a record on its stack): one
// handed to a program's handler is live for that call only, and a painter
// that comes in is looked up among the live ones, so a painter kept past its
// call is refused, never drawn with.
class LentPainter {
 public:
  explicit LentPainter(const void* painter);
  ~LentPainter();
  LentPainter(const LentPainter&) = delete;
  LentPainter& operator=(const LentPainter&) = delete;

 private:
  const void* painter_;
};
// The live painter behind a handle, or null.
::VX_PAINT* Painter(capi::VX_PAINT* handle);
// The painter a paint record holds (its Painter or painter field), or null.
template <class Rec>
const void* PainterIn(const Rec& r) {
  if constexpr (requires(const Rec& x) { x.Painter; }) return r.Painter;
  else if constexpr (requires(const Rec& x) { x.painter; }) return r.painter;
  else return nullptr;
}

// Callback slots of a widget, one per event kind the library forwards.
enum CallbackSlot : int32_t {
  kSlotMouseMove,
  kSlotLabelClick,
  kSlotButtonClick,
  kSlotCount,
};
// Whether the program destroyed the widget, or a widget around it, while an
// event was being handled: the toolkit destroys it once the event is done,
// and meanwhile none of its procedures is called.
bool IsAbandoned(const ::VX_WIDGET* widget);
void SetCallback(::VX_WIDGET* widget, CallbackSlot slot, void* proc);
void* GetCallback(::VX_WIDGET* widget, CallbackSlot slot);
// Registers a procedure told of every widget leaving the live table, before
// the toolkit frees it (tables of records a widget owns, such as menus).
void OnWidgetForgotten(void (*forgotten)(::VX_WIDGET* widget));

// Around every call into the program: no error handler of the program's
// stays armed across toolkit frames.
class ProgramCall {
 public:
  ProgramCall();
  ~ProgramCall();
  ProgramCall(const ProgramCall&) = delete;
  ProgramCall& operator=(const ProgramCall&) = delete;

 private:
  void* saved_;
};

// Calls the program's procedure of a slot with the widget's handle and args.
template <class Proc, class... Args>
void Forward(::VX_WIDGET* widget, CallbackSlot slot, Args... args) {
  auto proc = reinterpret_cast<Proc>(GetCallback(widget, slot));
  if (!proc) return;
  ProgramCall guard;
  proc(H(widget), args...);
}

}  // namespace vxcapi
