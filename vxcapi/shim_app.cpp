// The application, forms, layout and theme.
#include <SDL3/SDL.h>

#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "base/text.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxAssets/vxAssets.h"
#include "vxControls/vxHost/vxResource.h"
#include "vxControls/vxLayout/vxLayout.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxTheme/vxTheme.h"
#include "vxcapi/shim.h"

// Pins the layout that C programs are built against. A field added or moved in the header stops
// the build here instead of shifting what a program passes.
static_assert(sizeof(capi::VXAPP_OPTIONS) == 136 && offsetof(capi::VXAPP_OPTIONS, FontUIFile) == 24 &&
              offsetof(capi::VXAPP_OPTIONS, FontUIBoldFile) == 48 && offsetof(capi::VXAPP_OPTIONS, FontUISize) == 72 &&
              offsetof(capi::VXAPP_OPTIONS, GlyphFontFile) == 80 && offsetof(capi::VXAPP_OPTIONS, FontMonoFile) == 104 &&
              offsetof(capi::VXAPP_OPTIONS, ThemeMode) == 128);
// The record is 24 entries of 4 bytes: the first 4 bytes hold IsDark, the colours start at 4 and
// Error, the last, lies at 92.
static_assert(sizeof(capi::VXTHEME_COLORS) == 4 * 24 && offsetof(capi::VXTHEME_COLORS, Window) == 4 &&
              offsetof(capi::VXTHEME_COLORS, Error) == 4 * 23);
// ThemeIn and ThemeOut copy the colours as one block, which needs equal sizes on both sides.
static_assert(sizeof(capi::VXTHEME_COLORS) == sizeof(::VXTHEME_COLORS));
// Styles and type recipes are handed to the toolkit as they are, so their
// layouts must be the toolkit's to the byte.
static_assert(sizeof(capi::VXCOLOR_SRC) == 12 && sizeof(capi::VXCOLOR_SRC) == sizeof(::VXCOLOR_SRC) &&
              offsetof(capi::VXCOLOR_SRC, Kind) == offsetof(::VXCOLOR_SRC, Kind) &&
              offsetof(capi::VXCOLOR_SRC, Arg) == offsetof(::VXCOLOR_SRC, Arg) &&
              offsetof(capi::VXCOLOR_SRC, Value) == offsetof(::VXCOLOR_SRC, Value) &&
              offsetof(capi::VXCOLOR_SRC, Value2) == offsetof(::VXCOLOR_SRC, Value2));
// Arrays of styles are passed on by a pointer cast, so the count of remap entries and the name
// length have to agree as well as the size.
static_assert(sizeof(capi::VXTHEME_STYLE) == sizeof(::VXTHEME_STYLE) &&
              offsetof(capi::VXTHEME_STYLE, Name) == offsetof(::VXTHEME_STYLE, Name) &&
              sizeof(capi::VXTHEME_STYLE::remap) / sizeof(capi::VXCOLOR_SRC) == kThemeRoleCount &&
              sizeof(capi::VXTHEME_STYLE::Name) == kThemeNameSize);
// Recipes hold a pointer and a count that the toolkit reads directly through the cast in
// vxTheme_SetTypeRecipes.
static_assert(sizeof(capi::VXTHEME_TYPERECIPE) == sizeof(::VXTHEME_TYPERECIPE) &&
              offsetof(capi::VXTHEME_TYPERECIPE, StyleName) == offsetof(::VXTHEME_TYPERECIPE, StyleName) &&
              offsetof(capi::VXTHEME_TYPERECIPE, pSrc) == offsetof(::VXTHEME_TYPERECIPE, pSrc) &&
              offsetof(capi::VXTHEME_TYPERECIPE, n) == offsetof(::VXTHEME_TYPERECIPE, n) &&
              sizeof(capi::VXTHEME_TYPERECIPE::TypeName) == kThemeNameSize);
static_assert(sizeof(capi::VXTHEME_SHAPE) == sizeof(::VXTHEME_SHAPE) &&
              offsetof(capi::VXTHEME_SHAPE, BorderWidth) == offsetof(::VXTHEME_SHAPE, BorderWidth));
// Role, source and derive numbers cross the interface without translation. Comparing the last
// value of an enumeration catches an entry inserted on one side only.
static_assert(int{capi::VXROLE_Error} == int{::VXROLE_Error} && int{capi::VXROLE_Error} + 1 == kThemeRoleCount &&
              int{capi::VXSRC_DERIVE} == int{::VXSRC_DERIVE} && int{capi::VXDERIVE_DISABLED} == int{::VXDERIVE_DISABLED});

using namespace vxcapi;

namespace {

// What the library keeps of a form beside the program's record.
struct FormImpl {
  ::VX_FORM* form = nullptr;
  // The program's procedures stay null until set. Each trampoline tests its own before calling.
  capi::VXFORM_RESIZE_PROC onResize = nullptr;
  capi::VXFORM_PAINT_PROC onPaint = nullptr;
  capi::VXFORM_KEY_PROC onKeyDown = nullptr;
  capi::VXFORM_CLOSE_PROC onClose = nullptr;
  capi::VXFORM_PROC onDestroy = nullptr;
  capi::VXFORM_PROC onThemeChanged = nullptr;
};

// Leads from a toolkit form to the record the program holds. Entries are added by vxForm_Create
// and removed by DestroyTrampoline, so a form found here is live.
std::unordered_map<::VX_FORM*, capi::VX_FORM*>& Forms() {
  static std::unordered_map<::VX_FORM*, capi::VX_FORM*> table;
  return table;
}

// The records of destroyed forms. A program may still hold one, so none is
// freed or handed out again; kept here, they are memory the library keeps on
// purpose (one small record a form), not memory nobody can reach.
std::vector<capi::VX_FORM*>& DeadForms() {
  // Never destroyed: the list outlives every static the program's end runs.
  static auto* dead = new std::vector<capi::VX_FORM*>;
  return *dead;
}

// Gives null for a form that did not come from this interface or is already destroyed, which the
// trampolines take as nothing to call.
FormImpl* ImplOf(::VX_FORM* form) {
  auto it = Forms().find(form);
  return it == Forms().end() ? nullptr : static_cast<FormImpl*>(it->second->Impl);
}

void ResizeTrampoline(::VX_FORM* f, int32_t w, int32_t h) {
  FormImpl* impl = ImplOf(f);
  if (!impl || !impl->onResize) return;
  ProgramCall guard;
  impl->onResize(H(f), w, h);
}
void PaintTrampoline(::VX_FORM* f, ::VX_PAINT* p) {
  FormImpl* impl = ImplOf(f);
  if (!impl || !impl->onPaint) return;
  // Registers the painter for the length of the handler, which is what lets Painter accept it in
  // the drawing functions. It is declared before the guard and so outlives it.
  LentPainter lent(p);
  ProgramCall guard;
  impl->onPaint(H(f), reinterpret_cast<capi::VX_PAINT*>(p));
}
bool KeyTrampoline(::VX_FORM* f, int32_t key, int32_t mods) {
  FormImpl* impl = ImplOf(f);
  // Without a procedure the key is reported as false, the same answer as a handler that returns 0.
  if (!impl || !impl->onKeyDown) return false;
  ProgramCall guard;
  return B(impl->onKeyDown(H(f), key, mods));
}
bool CloseTrampoline(::VX_FORM* f) {
  FormImpl* impl = ImplOf(f);
  // A form without a close procedure answers true. Otherwise the program's answer is passed on,
  // with any non-zero value counting as true.
  if (!impl || !impl->onClose) return true;
  ProgramCall guard;
  return B(impl->onClose(H(f)));
}
void ThemeTrampoline(::VX_FORM* f) {
  FormImpl* impl = ImplOf(f);
  if (!impl || !impl->onThemeChanged) return;
  ProgramCall guard;
  impl->onThemeChanged(H(f));
}
// Always installed: the program hears of the end first, then the record dies.
void DestroyTrampoline(::VX_FORM* f) {
  auto it = Forms().find(f);
  if (it == Forms().end()) return;
  // Taken out of the iterator before the program runs, because its procedure may create a form and
  // so rehash the table.
  capi::VX_FORM* rec = it->second;
  auto* impl = static_cast<FormImpl*>(rec->Impl);
  if (impl && impl->onDestroy) {
    ProgramCall guard;
    // The record is still whole here, so the program can use the form's handle, its Tag and its
    // widget one last time.
    impl->onDestroy(rec);
  }
  // Erases by key and not by iterator, which the program's procedure may have invalidated.
  Forms().erase(f);
  DeadForms().push_back(rec);
  // A null Impl is the mark of a dead form: from here on F gives null for this record, however
  // long the program keeps it.
  rec->Impl = nullptr;
  rec->Host = nullptr;
  rec->Widget = nullptr;
  delete impl;
}

std::u16string OptionText(const capi::VXSTRING& s, const char16_t* fallback) {
  // An empty text counts as not given and yields the fallback.
  std::u16string t = In(&s);
  return t.empty() ? std::u16string(fallback) : t;
}

::VXTHEME_COLORS ThemeIn(const capi::VXTHEME_COLORS* t) {
  ::VXTHEME_COLORS r{};
  // A null theme comes in as a zeroed record.
  if (!t) return r;
  static_assert(offsetof(::VXTHEME_COLORS, Window) == offsetof(capi::VXTHEME_COLORS, Window));
  // Copies the 92 bytes of colours after the first field. IsDark is set apart, because the C side
  // has -1 for true and the toolkit takes a C++ bool.
  std::memcpy(reinterpret_cast<char*>(&r) + 4, reinterpret_cast<const char*>(t) + 4, sizeof(r) - 4);
  r.IsDark = B(t->IsDark);
  return r;
}

capi::VXTHEME_COLORS ThemeOut(const ::VXTHEME_COLORS& t) {
  capi::VXTHEME_COLORS r{};
  std::memcpy(reinterpret_cast<char*>(&r) + 4, reinterpret_cast<const char*>(&t) + 4, sizeof(r) - 4);
  // Written after the block copy as 0 or -1, so a program can test it like its own booleans.
  r.IsDark = R(t.IsDark);
  return r;
}

// The values are given by position, so their order has to follow the fields of capi::VXCOLOR_SRC.
capi::VXCOLOR_SRC SrcOut(const ::VXCOLOR_SRC& s) { return {s.Target, s.Kind, s.Arg, s.Value, s.Value2}; }

}  // namespace

namespace vxcapi {

::VX_FORM* F(capi::VX_FORM* form) {
  // Reads the record itself, which works for a stale pointer because records are kept after the
  // form's end with Impl set to null.
  if (!form || !form->Impl) return nullptr;
  return static_cast<FormImpl*>(form->Impl)->form;
}

// Searches the table, so a toolkit form without a record of ours gives null instead of a made-up
// handle.
capi::VX_FORM* H(::VX_FORM* form) {
  if (!form) return nullptr;
  auto it = Forms().find(form);
  return it == Forms().end() ? nullptr : it->second;
}

::VXTHEME_COLORS ThemeColorsIn(const capi::VXTHEME_COLORS* theme) { return ThemeIn(theme); }

}  // namespace vxcapi

namespace capi {

VXBOOL vxApp_Init(const VXAPP_OPTIONS* options) {
  // A second start is refused before anything is touched, so the running application keeps its
  // options.
  if (::vxApp_IsStarted()) return R(false);
  // Remembers the registration across calls, so a program may try again after a failed start
  // without registering the assets twice.
  static bool assets = false;
  if (!assets) {
    RegisterAssets();
    assets = true;
  }
  // Null options act as a zeroed record, in which each text is empty and each number is 0, so the
  // fallbacks below apply.
  const VXAPP_OPTIONS none{};
  const VXAPP_OPTIONS& o = options ? *options : none;
  ::VXAPP_OPTIONS t;
  // Without a font folder the embedded fonts serve: nothing to install beside a program.
  t.FontDir = OptionText(o.FontDir, u"mem:");
  // The toolkit's own default serves as the fallback; OptionText returns a new string, so the old
  // value is still there while it is read.
  t.FontUIFile = OptionText(o.FontUIFile, t.FontUIFile.c_str());
  t.FontUIBoldFile = OptionText(o.FontUIBoldFile, t.FontUIBoldFile.c_str());
  // Zero or a negative size keeps the toolkit's default.
  t.FontUISize = o.FontUISize > 0 ? o.FontUISize : t.FontUISize;
  t.GlyphFontFile = OptionText(o.GlyphFontFile, u"QmIcons.ttf");
  t.FontMonoFile = OptionText(o.FontMonoFile, u"JetBrainsMono-Regular.ttf");
  t.ThemeMode = o.ThemeMode;
  if (!::vxApp_Init(t)) {
    // The C caller gets only false, so the reason goes to the error stream.
    std::fprintf(stderr, "vxApp_Init: %s\n", SDL_GetError());
    return R(false);
  }
  return R(true);
}
VXBOOL vxApp_IsStarted(void) { return R(::vxApp_IsStarted()); }
int32_t vxApp_Run(VX_FORM* mainForm) {
  ::VX_FORM* f = F(mainForm);
  // A dead or null form gives -1 without entering the event loop.
  return f ? ::vxApp_Run(f) : -1;
}
void vxApp_DoEvents(void) { ::vxApp_DoEvents(); }
void vxApp_Quit(void) { ::vxApp_Quit(); }

namespace {
// Carries a posted call through the toolkit's single data pointer. It is on the heap because
// vxApp_Post returns before the call runs; the trampoline frees it.
struct PostCall {
  VXAPP_POST_PROC proc;
  void* data;
};
void PostTrampoline(void* p) {
  auto* call = static_cast<PostCall*>(p);
  // Copied and freed before the program runs, so nothing is left to release whatever the procedure
  // does.
  PostCall c = *call;
  delete call;
  ProgramCall guard;
  c.proc(c.data);
}
struct TimerCall {
  VXAPP_TIMER_PROC proc;
  void* data;
};
// Keyed by timer id, which is how one trampoline can serve all the program's timers.
std::unordered_map<int32_t, TimerCall>& Timers() {
  static std::unordered_map<int32_t, TimerCall> table;
  return table;
}
void TimerTrampoline(int32_t id, void*) {
  auto it = Timers().find(id);
  // A tick whose entry is gone, such as one arriving after vxApp_KillTimer, is dropped.
  if (it == Timers().end()) return;
  // The procedure may kill its own timer, which erases the entry while it runs, so it works from a
  // copy.
  TimerCall c = it->second;
  ProgramCall guard;
  c.proc(id, c.data);
}
}  // namespace

VXBOOL vxApp_Post(VXAPP_POST_PROC proc, void* data) {
  if (!proc) return R(false);
  auto* call = new PostCall{proc, data};
  if (::vxApp_Post(PostTrampoline, call)) return R(true);
  // The toolkit did not take the call, so the trampoline will not run and the record has to be
  // freed here.
  delete call;
  return R(false);
}
int32_t vxApp_SetTimer(int32_t intervalMs, VXAPP_TIMER_PROC proc, void* data) {
  if (!proc) return 0;
  const int32_t id = ::vxApp_SetTimer(intervalMs, TimerTrampoline, nullptr);
  // The id is known only after the timer has been made, so the entry follows it. An id of 0 means
  // there is no timer, and nothing is stored.
  if (id != 0) Timers()[id] = TimerCall{proc, data};
  return id;
}
void vxApp_KillTimer(int32_t timerId) {
  ::vxApp_KillTimer(timerId);
  // Erasing the entry also silences a tick that is already on its way.
  Timers().erase(timerId);
}
int32_t vxApp_FormCount(void) { return ::vxApp_FormCount(); }
VXSTRING* vxApp_GlyphFace(void) { return Out(::vxApp_GlyphFace()); }
void vxApp_SetThemeMode(int32_t mode) { ::vxApp_SetThemeMode(mode); }
int32_t vxApp_ThemeMode(void) { return ::vxApp_ThemeMode(); }
float vxApp_SystemFontSize(void) { return ::vxApp_SystemFontSize(); }
void vxApp_SetThemePair(VXTHEME_COLORS dark, VXTHEME_COLORS light) {
  ::vxApp_SetThemePair(ThemeIn(&dark), ThemeIn(&light));
}

VX_FORM* vxForm_Create(const VXSTRING* caption, int32_t width, int32_t height, VX_FORM* owner) {
  // Forms need a started application, so the program gets null until vxApp_Init has succeeded.
  if (!::vxApp_IsStarted()) return nullptr;
  ::VX_FORM* f = ::vxForm_Create(In(caption), width, height, F(owner), 0.0f);
  if (!f) return nullptr;
  // The toolkit makes an owned form as a fixed-size dialog window; a
  // program's form, owned or not, can be resized until the program says
  // otherwise (vxForm_SetResizable, a design's `resizable = false`).
  if (f->Host && f->Host->window) SDL_SetWindowResizable(f->Host->window, true);
  // A program's texts may be Chinese wherever it puts them, as the IDE's own are.
  ::vxForm_AddCjkFallbackFonts(f);
  // Two records belong to each form: this one is deleted when the form dies, while the program's
  // record is kept in DeadForms.
  auto* impl = new FormImpl;
  impl->form = f;
  auto* rec = new VX_FORM{nullptr, H(f->Host), H(f->Widget), impl};
  // The entry has to be in place before any trampoline runs, since each of them finds the
  // program's record through it.
  Forms()[f] = rec;
  ::vxForm_OnDestroy(f, DestroyTrampoline);
  return rec;
}
void vxForm_Show(VX_FORM* form) { ::vxForm_Show(F(form)); }
int32_t vxForm_ShowModal(VX_FORM* form) {
  ::VX_FORM* f = F(form);
  // A dead form gives 0 at once, so the caller cannot tell it from a dialog that ended with 0.
  return f ? ::vxForm_ShowModal(f) : 0;
}
void vxForm_EndModal(VX_FORM* form, int32_t result) { ::vxForm_EndModal(F(form), result); }
void vxForm_Close(VX_FORM* form) { ::vxForm_Close(F(form)); }
void vxForm_Destroy(VX_FORM* form) { ::vxForm_Destroy(F(form)); }
void vxForm_Invalidate(VX_FORM* form) { ::vxForm_Invalidate(F(form)); }
VX_HOST* vxForm_Host(VX_FORM* form) {
  ::VX_FORM* f = F(form);
  return f ? vxcapi::H(f->Host) : nullptr;
}
VX_WIDGET* vxForm_Widget(VX_FORM* form) {
  ::VX_FORM* f = F(form);
  return f ? vxcapi::H(f->Widget) : nullptr;
}
VX_FORM* vxForm_FromHost(VX_HOST* host) { return vxcapi::H(::vxForm_FromHost(Host(host))); }
VX_FORM* vxForm_FromWidget(VX_WIDGET* widget) { return vxcapi::H(::vxForm_FromWidget(W(widget))); }
int32_t vxForm_Scale(VX_FORM* form, int32_t value) {
  ::VX_FORM* f = F(form);
  // Without a live form the value comes back unscaled, so size calculations still give usable
  // numbers.
  return f ? ::vxForm_Scale(f, value) : value;
}
TTF_Font* vxForm_Font(VX_FORM* form, int32_t role) {
  ::VX_FORM* f = F(form);
  return f ? vxcapi::H(::vxForm_Font(f, role)) : nullptr;
}
void vxForm_SetStartPosition(VX_FORM* form, int32_t position) { ::vxForm_SetStartPosition(F(form), position); }
void vxForm_SetWindowState(VX_FORM* form, int32_t state) { ::vxForm_SetWindowState(F(form), state); }
void vxForm_SetMinSize(VX_FORM* form, int32_t width, int32_t height) { ::vxForm_SetMinSize(F(form), width, height); }
void vxForm_SetMaxSize(VX_FORM* form, int32_t width, int32_t height) { ::vxForm_SetMaxSize(F(form), width, height); }
void vxForm_SetResizable(VX_FORM* form, VXBOOL resizable) {
  ::VX_FORM* f = F(form);
  // The window belongs to the host, so both are tested; a form without an open window ignores the
  // call.
  if (f && f->Host && f->Host->window) SDL_SetWindowResizable(f->Host->window, B(resizable));
}
void vxForm_SetAlwaysOnTop(VX_FORM* form, VXBOOL onTop) {
  ::VX_FORM* f = F(form);
  if (f && f->Host && f->Host->window) SDL_SetWindowAlwaysOnTop(f->Host->window, B(onTop));
}
// The window's icon from a registered resource or an image file; false
// when the form is not open or the image does not load (the icon stays).
// A video driver without window icons (offscreen, some compositors) takes
// the image and shows nothing: that is no fault of the program's.
VXBOOL vxForm_SetIcon(VX_FORM* form, const VXSTRING* name) {
  ::VX_FORM* f = F(form);
  if (!f || !f->Host || !f->Host->window) return R(false);
  SDL_Surface* image = vxHost_LoadImage(In(name));
  if (!image) return R(false);
  SDL_SetWindowIcon(f->Host->window, image);
  // SDL keeps its own copy of the icon, so the loaded surface is released straight away.
  SDL_DestroySurface(image);
  return R(true);
}

// Each setter keeps the program's procedure and puts our trampoline in the
// toolkit's slot, or empties the slot for null.
#define VXCAPI_FORM_HOOK(Name, field, Proc, trampoline)      \
  void Name(VX_FORM* form, Proc proc) {                      \
    ::VX_FORM* f = F(form);                                  \
    if (!f) return;                                          \
    static_cast<FormImpl*>(form->Impl)->field = proc;        \
    ::Name(f, proc ? trampoline : nullptr);                  \
  }
// The procedure is stored before the trampoline is put in, so an event arriving at once already
// finds it. A null procedure takes the trampoline out as well.
VXCAPI_FORM_HOOK(vxForm_OnResize, onResize, VXFORM_RESIZE_PROC, ResizeTrampoline)
VXCAPI_FORM_HOOK(vxForm_OnPaint, onPaint, VXFORM_PAINT_PROC, PaintTrampoline)
VXCAPI_FORM_HOOK(vxForm_OnKeyDown, onKeyDown, VXFORM_KEY_PROC, KeyTrampoline)
VXCAPI_FORM_HOOK(vxForm_OnClose, onClose, VXFORM_CLOSE_PROC, CloseTrampoline)
VXCAPI_FORM_HOOK(vxForm_OnThemeChanged, onThemeChanged, VXFORM_PROC, ThemeTrampoline)
#undef VXCAPI_FORM_HOOK
void vxForm_OnDestroy(VX_FORM* form, VXFORM_PROC proc) {
  // Changes just the stored procedure. The trampoline from vxForm_Create stays even for null,
  // because it also retires the record.
  if (F(form)) static_cast<FormImpl*>(form->Impl)->onDestroy = proc;
}

void* vxForms_ObjectOf(VX_WIDGET* widget) {
  // Goes from the widget to its toolkit form and on to the program's record, whose Tag is the
  // answer. A dead widget or a form without a record gives null.
  VX_FORM* rec = vxcapi::H(::vxForm_FromWidget(W(widget)));
  return rec ? rec->Tag : nullptr;
}
// A layout's handle is the toolkit's pointer itself, with no table behind it, so a program must
// not use it after vxLayout_Free.
VX_LAYOUT* vxLayout_Create(void) { return reinterpret_cast<VX_LAYOUT*>(::vxLayout_Create()); }
void vxLayout_Free(VX_LAYOUT* layout) { ::vxLayout_Free(reinterpret_cast<::VX_LAYOUT*>(layout)); }
void vxLayout_AddContainer(VX_LAYOUT* layout, VX_WIDGET* container, int32_t designWidth, int32_t designHeight,
                           VXLAYOUT_CLIENTRECTPROC clientRect) {
  ::VX_WIDGET* w = W(container);
  // Both sides are checked: a dead widget handle makes the call do nothing, and the layout keeps
  // its earlier entries.
  if (!layout || !w) return;
  // The client-rectangle procedures are the library's own routines, whose
  // records are laid out like the toolkit's.
  ::vxLayout_AddContainer(reinterpret_cast<::VX_LAYOUT*>(layout), w, designWidth, designHeight,
                          reinterpret_cast<::VXLAYOUT_CLIENTRECTPROC>(clientRect));
}
void vxLayout_Add(VX_LAYOUT* layout, VX_WIDGET* child, int32_t left, int32_t top, int32_t width, int32_t height,
                  int32_t anchors, int32_t dock) {
  ::VX_WIDGET* w = W(child);
  if (!layout || !w) return;
  ::vxLayout_Add(reinterpret_cast<::VX_LAYOUT*>(layout), w, left, top, width, height, anchors, dock);
}
void vxLayout_Remove(VX_LAYOUT* layout, VX_WIDGET* child) {
  if (layout) ::vxLayout_Remove(reinterpret_cast<::VX_LAYOUT*>(layout), W(child));
}
void vxLayout_Apply(VX_LAYOUT* layout) {
  if (layout) ::vxLayout_Apply(reinterpret_cast<::VX_LAYOUT*>(layout));
}

void vxTheme_Current(VXTHEME_COLORS* out) {
  if (out) *out = ThemeOut(::vxApp_ThemeColors());
}
VXSTRING* vxTheme_RoleName(int32_t role) {
  // Handled before the cast, which would turn -1 into 4294967295.
  if (role < 0) return OutUtf8("");
  return OutUtf8(::vxTheme_RoleName(static_cast<uint32_t>(role)));
}
int32_t vxTheme_RoleIndex(const VXSTRING* name) { return ::vxTheme_RoleIndex(InUtf8(name)); }
VXTHEME_COLORS vxTheme_Dark(void) { return ThemeOut(::vxTheme_Dark()); }
VXTHEME_COLORS vxTheme_Light(void) { return ThemeOut(::vxTheme_Light()); }
VXTHEME_COLORS vxTheme_Derive(VXTHEME_COLORS base, uint32_t accent) {
  // The toolkit derives from a converted copy, so the program's record stays as it was.
  const ::VXTHEME_COLORS b = ThemeIn(&base);
  return ThemeOut(::vxTheme_Derive(&b, accent));
}
VXCOLOR_SRC vxTheme_SrcRole(uint16_t target, uint8_t role) { return SrcOut(::vxTheme_SrcRole(target, role)); }
VXCOLOR_SRC vxTheme_SrcFixed(uint16_t target, uint32_t color) { return SrcOut(::vxTheme_SrcFixed(target, color)); }
VXCOLOR_SRC vxTheme_SrcFixed2(uint16_t target, uint32_t dark, uint32_t light) {
  return SrcOut(::vxTheme_SrcFixed2(target, dark, light));
}
VXCOLOR_SRC vxTheme_SrcDerive(uint16_t target, uint8_t mode, uint32_t source) {
  return SrcOut(::vxTheme_SrcDerive(target, mode, source));
}
// The fields are passed one by one, in the order in which the toolkit's record takes them.
void vxTheme_SetShape(VXTHEME_SHAPE shape) { ::vxTheme_SetShape({shape.CornerRadius, shape.BorderWidth}); }
void vxTheme_SetStyles(const VXTHEME_STYLE* styles, int32_t count) {
  ::vxTheme_SetStyles(reinterpret_cast<const ::VXTHEME_STYLE*>(styles), count);
}
void vxTheme_SetTypeRecipes(const VXTHEME_TYPERECIPE* recipes, int32_t count) {
  ::vxTheme_SetTypeRecipes(reinterpret_cast<const ::VXTHEME_TYPERECIPE*>(recipes), count);
}
void vxTheme_SetRecipeNamed(VX_WIDGET* widget, const VXSTRING* styleName, const VXCOLOR_SRC* sources, int32_t count) {
  ::VX_WIDGET* w = W(widget);
  // A recipe is tied to a widget, so a handle that is no longer live ends the call before the
  // sources are read.
  if (!w) return;
  // The toolkit copies the sources, so a program's local array may go.
  ::vxTheme_SetRecipeNamed(w, InUtf8(styleName), reinterpret_cast<const ::VXCOLOR_SRC*>(sources), count);
}

}  // namespace capi

namespace capi {

void vxPaint_SetColors(VX_PAINT* painter, uint32_t textColor, uint32_t fillColor) {
  // The lookup succeeds only while the painter is lent to a running handler. A painter kept from
  // an earlier paint gives null and nothing is drawn.
  if (::VX_PAINT* p = Painter(painter)) ::vxPaint_SetColors(p, textColor, fillColor);
}
void vxPaint_FillRect(VX_PAINT* painter, const VXRECT* rect) {
  ::VX_PAINT* p = Painter(painter);
  if (!p || !rect) return;
  // Copied field by field, so this call does not depend on the two rectangle types having the same
  // layout.
  const ::VXRECT r{rect->left, rect->top, rect->right, rect->bottom};
  ::vxPaint_FillRect(p, &r);
}

}  // namespace capi
