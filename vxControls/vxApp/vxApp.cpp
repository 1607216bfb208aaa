#include "vxControls/vxApp/vxApp.h"

#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "base/text.h"
#include "platform/fs.h"
#include "platform/window_errors.h"
#include "vxControls/vxApp/vxAppInternal.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxHost/vxResource.h"
#include "vxControls/vxHost/vxVirtual.h"
#include "vxControls/vxPaint/vxFonts.h"

namespace {

constexpr const char* kInterfaceFamilies =
    "Inter|Segoe UI|Noto Sans|DejaVu Sans|Ubuntu|Liberation Sans|Cantarell|Arial|Helvetica";
constexpr const char* kMonoFamilies =
    "Cascadia Mono|Consolas|DejaVu Sans Mono|Noto Sans Mono|Ubuntu Mono|Liberation Mono|Menlo|Courier New";

struct TimerSlot {
  int32_t id;
  SDL_TimerID sdlId;
  VXAPP_TIMER_PROC proc;
  void* data;
  bool inUse;
};

struct App {
  bool started = false;
  // vxApp_Quit ran inside an event handler: the windows it closed are freed,
  // and TTF and SDL shut down, once no handler is running (FinishQuit).
  bool quitPending = false;
  VXAPP_OPTIONS options;
  std::u16string glyphFile;
  std::u16string monoFile;
  uint32_t postType = 0;
  uint32_t timerType = 0;
  bool pairSet = false;
  VXTHEME_COLORS dark{}, light{};
  int32_t themeMode = 0;
  TimerSlot timers[kAppTimerSlots] = {};
  int32_t nextTimerId = 1;
  float systemFontSize = 0;
  bool systemFontsScanned = false;
};

App& A() {
  static App app;
  return app;
}

// A timer has at most one tick waiting in the queue or being handled; a
// tick that falls due meanwhile is not queued. A procedure slower than its
// interval then makes its timer tick less often, instead of filling the
// queue with ticks that keep every other event waiting behind them (and a
// pump of the queue from ever finding it empty). A tick that has waited or
// run longer than kTickHeldMs does not hold the next one back: one lost
// from the queue, or a procedure in a nested loop of its own (a dialog),
// during which its timer ticks on.
constexpr Uint64 kTickHeldMs = 1000;
struct TickGate {
  std::atomic<int32_t> id{0};      // the timer whose tick waits or runs; 0 none
  std::atomic<Uint64> since{0};    // when it was queued, or began to run
};
TickGate g_gates[kAppTimerSlots];

// A timer's slot and id, as the SDL timer hands them to TimerTick.
static_assert(sizeof(void*) >= 8, "a slot and an id share the timer's pointer");
void* TickKey(size_t slot, int32_t id) {
  return reinterpret_cast<void*>((static_cast<uintptr_t>(slot) << 32) | static_cast<uint32_t>(id));
}

void OpenGate(size_t slot, int32_t id) {
  int32_t held = id;
  g_gates[slot].id.compare_exchange_strong(held, 0);
}

void EnsurePair() {
  if (A().pairSet) return;
  A().dark = vxTheme_Dark();
  A().light = vxTheme_Light();
  A().pairSet = true;
}

bool ContainsSlash(const std::u16string& s) { return s.find(u'/') != s.npos || s.find(u'\\') != s.npos; }

bool Usable(const std::u16string& resolved) {
  if (resolved.empty()) return false;
  std::string n = vx::Utf8FromUtf16(resolved);
  if (vxHost_HasResource(n)) return true;
  return vx::PathExists(n);
}

// First face of a family in the list (never inside a collection), or empty.
std::u16string SystemFallback(const char* families, bool bold) {
  if (!A().systemFontsScanned) {
    A().systemFontsScanned = true;
    vxFonts_Scan("");
  }
  std::string list = families;
  size_t start = 0;
  while (start <= list.size()) {
    size_t bar = list.find('|', start);
    if (bar == std::string::npos) bar = list.size();
    std::string found = vxFonts_Find(list.substr(start, bar - start), bold, false);
    if (!found.empty() && found.find('|') == std::string::npos) return vx::Utf16FromUtf8(found);
    start = bar + 1;
  }
  return {};
}

void ResolveFonts() {
  VXAPP_OPTIONS& o = A().options;
  if (!Usable(vxApp_ResolveFontFile(o.FontUIFile))) {
    std::u16string f = SystemFallback(kInterfaceFamilies, false);
    if (!f.empty()) o.FontUIFile = f;
  }
  if (!Usable(vxApp_ResolveFontFile(o.FontUIBoldFile))) {
    std::u16string f = SystemFallback(kInterfaceFamilies, true);
    o.FontUIBoldFile = f.empty() ? o.FontUIFile : f;
  }
  A().glyphFile.clear();
  for (const std::u16string& g : {o.GlyphFontFile, std::u16string(u"FluentSystemIcons-Regular.ttf")}) {
    std::u16string r = vxApp_ResolveFontFile(g);
    if (Usable(r)) {
      A().glyphFile = r;
      break;
    }
  }
  std::u16string mono = vxApp_ResolveFontFile(o.FontMonoFile);
  if (!Usable(mono)) {
    mono = SystemFallback(kMonoFamilies, false);
    if (mono.empty()) mono = vxApp_ResolveFontFile(o.FontUIFile);
  }
  A().monoFile = mono;
}

bool AppFilter(SDL_Event* e) {
  App& app = A();
  if (app.postType && e->type == app.postType) {
    auto proc = reinterpret_cast<VXAPP_POST_PROC>(e->user.data1);
    if (proc) proc(e->user.data2);
    return true;
  }
  if (app.timerType && e->type == app.timerType) {
    const int32_t id = e->user.code;
    const size_t i = static_cast<size_t>(reinterpret_cast<uintptr_t>(e->user.data1) >> 32);
    if (i >= kAppTimerSlots) return true;
    TimerSlot& s = app.timers[i];
    if (s.inUse && s.id == id) {
      g_gates[i].since.store(SDL_GetTicks());
      s.proc(id, s.data);
    }
    OpenGate(i, id);  // also after a tick of a stopped timer, which is dropped
    return true;
  }
  if (e->type == SDL_EVENT_SYSTEM_THEME_CHANGED && app.themeMode == VXAPP_THEME_SYSTEM) {
    vxApp_SetTheme(vxApp_ThemeForMode(VXAPP_THEME_SYSTEM));
  }
  return vxapp::InputOfClosedForm(e);
}

// On SDL's timer thread.
Uint32 TimerTick(void* userdata, SDL_TimerID, Uint32 interval) {
  const uintptr_t key = reinterpret_cast<uintptr_t>(userdata);
  const size_t slot = static_cast<size_t>(key >> 32);
  const int32_t id = static_cast<int32_t>(static_cast<uint32_t>(key));
  if (slot >= kAppTimerSlots) return interval;
  TickGate& gate = g_gates[slot];
  const Uint64 now = SDL_GetTicks();
  int32_t held = 0;
  if (!gate.id.compare_exchange_strong(held, id)) {
    if (held == id && now - gate.since.load() < kTickHeldMs) return interval;
    gate.id.store(id);
  }
  gate.since.store(now);
  SDL_Event e{};
  e.type = A().timerType;
  e.user.code = id;
  e.user.data1 = userdata;
  if (!SDL_PushEvent(&e)) OpenGate(slot, id);
  return interval;
}

// Destroys forms whose close was requested; true when the main form was among them.
bool DestroyClosedForms(bool ownedOnly) {
  bool mainGone = false;
  auto& forms = vxapp::Forms();
  for (size_t i = forms.size(); i-- > 0;) {
    if (i >= forms.size()) continue;  // a destroy removed owned forms too
    VX_FORM* f = forms[i];
    if (f->Modal || !f->Host || !f->Host->closeRequested) continue;
    if (ownedOnly && !f->Owner) continue;
    if (f == vxapp::MainForm()) mainGone = true;
    vxForm_Destroy(f);
  }
  return mainGone;
}

// The end of a quit. A quit asked for by an event handler (an Exit button's
// click, a Timer's tick) closes the windows without freeing them, as the
// handler returns through them; they are freed once no handler runs, and
// only then do TTF and SDL shut down, which would otherwise free their
// fonts and renderers from under them.
void FinishQuit() {
  App& app = A();
  if (!app.quitPending || vxHost_DispatchDepth() > 0) return;
  app.quitPending = false;
  vxHost_DestroyClosed();
  TTF_Quit();
  SDL_Quit();
}

}  // namespace

namespace vxapp {

std::vector<VX_FORM*>& Forms() {
  static std::vector<VX_FORM*> forms;
  return forms;
}

VX_FORM*& MainForm() {
  static VX_FORM* main = nullptr;
  return main;
}

}  // namespace vxapp

bool vxApp_Init(const VXAPP_OPTIONS& options) {
  App& app = A();
  if (app.started) return false;
  FinishQuit();
  // Started again inside the handler that quit: SDL and TTF are still up.
  app.quitPending = false;
  if (!SDL_Init(SDL_INIT_VIDEO)) return false;
  // A late X request to a window that was just closed must not end the
  // program (Xlib's default answer to any protocol error).
  vx::GuardWindowSystemErrors();
  if (!TTF_WasInit() && !TTF_Init()) {
    SDL_Quit();
    return false;
  }
  app.options = options;
  const Uint32 first = SDL_RegisterEvents(2);
  if (first != 0) {
    app.postType = first;
    app.timerType = first + 1;
  }
  vxResource_InitModule();
  vxVirtual_InitModule();
  ResolveFonts();
  vxHost_SetEventFilter(AppFilter);
  app.started = true;
  app.themeMode = options.ThemeMode;
  if (app.themeMode != VXAPP_THEME_OWN) vxApp_SetTheme(vxApp_ThemeForMode(app.themeMode));
  return true;
}

bool vxApp_IsStarted() { return A().started; }

VXAPP_OPTIONS vxApp_GetOptions() { return A().options; }

// There is no system message-font metric here to ask, so the size stays at
// the toolkit's default.
float vxApp_SystemFontSize() {
  if (A().systemFontSize <= 0) A().systemFontSize = 9.0f;
  return A().systemFontSize;
}

std::u16string vxApp_GlyphFace() { return A().glyphFile; }
std::u16string vxApp_MonoFace() { return A().monoFile; }

std::u16string vxApp_ResolveFontFile(const std::u16string& name) {
  if (name.empty()) return {};
  if (vxHost_HasResource(vx::Utf8FromUtf16(name))) return name;
  if (ContainsSlash(name)) return name;
  const std::u16string& dir = A().options.FontDir;
  return (dir.empty() ? vxHost_FontDir() : dir) + name;
}

VXTHEME_COLORS vxApp_ThemeForMode(int32_t mode) {
  EnsurePair();
  switch (mode) {
    case VXAPP_THEME_LIGHT:
      return A().light;
    case VXAPP_THEME_DARK:
      return A().dark;
    case VXAPP_THEME_SYSTEM:
      return vxTheme_SystemIsDark() ? A().dark : A().light;
    default:
      return vxTheme_Current();
  }
}

VXTHEME_COLORS vxApp_SetTheme(const VXTHEME_COLORS& colors) {
  vxTheme_SetCurrent(&colors);
  const VXTHEME_COLORS current = vxTheme_Current();
  std::vector<VX_FORM*> forms = vxapp::Forms();  // a callback may create or destroy forms
  for (VX_FORM* f : forms) {
    if (std::find(vxapp::Forms().begin(), vxapp::Forms().end(), f) == vxapp::Forms().end()) continue;
    if (f->Host) {
      f->Host->background = current.Window;
      vxHost_Invalidate(f->Host);
    }
    if (f->onThemeChanged) f->onThemeChanged(f);
  }
  return current;
}

void vxApp_SetThemeMode(int32_t mode) {
  A().themeMode = mode;
  if (mode != VXAPP_THEME_OWN) vxApp_SetTheme(vxApp_ThemeForMode(mode));
}

int32_t vxApp_ThemeMode() { return A().themeMode; }

void vxApp_SetThemePair(const VXTHEME_COLORS& dark, const VXTHEME_COLORS& light) {
  A().dark = dark;
  A().light = light;
  A().pairSet = true;
  if (A().themeMode != VXAPP_THEME_OWN) vxApp_SetTheme(vxApp_ThemeForMode(A().themeMode));
}

VXTHEME_COLORS vxApp_ThemeColors() { return vxTheme_Current(); }

bool vxApp_Post(VXAPP_POST_PROC proc, void* data) {
  if (!A().started || !proc || !A().postType) return false;
  SDL_Event e{};
  e.type = A().postType;
  e.user.data1 = reinterpret_cast<void*>(proc);
  e.user.data2 = data;
  return SDL_PushEvent(&e);
}

int32_t vxApp_SetTimer(int32_t intervalMs, VXAPP_TIMER_PROC proc, void* data) {
  App& app = A();
  if (intervalMs <= 0 || !proc || !app.started) return 0;
  size_t slot = kAppTimerSlots;
  for (size_t i = 0; i < kAppTimerSlots; ++i) {
    if (!app.timers[i].inUse) {
      slot = i;
      break;
    }
  }
  const int32_t id = app.nextTimerId++;
  if (slot == kAppTimerSlots) return 0;
  g_gates[slot].id.store(0);
  SDL_TimerID sdlId = SDL_AddTimer(static_cast<Uint32>(intervalMs), TimerTick, TickKey(slot, id));
  if (sdlId == 0) return 0;
  app.timers[slot] = TimerSlot{id, sdlId, proc, data, true};
  return id;
}

void vxApp_KillTimer(int32_t timerId) {
  for (size_t i = 0; i < kAppTimerSlots; ++i) {
    TimerSlot& s = A().timers[i];
    if (s.inUse && s.id == timerId) {
      SDL_RemoveTimer(s.sdlId);
      s = TimerSlot{};
      OpenGate(i, timerId);
      return;
    }
  }
}

int32_t vxApp_FormCount() { return static_cast<int32_t>(vxapp::Forms().size()); }

int32_t vxApp_Run(VX_FORM* mainForm) {
  if (!A().started || !mainForm) return -1;
  vxapp::MainForm() = mainForm;
  vxForm_Show(mainForm);
  for (;;) {
    VX_FORM* main = vxapp::MainForm();
    if (!main) break;
    vxHost_PumpEvents(main->Host);
    if (DestroyClosedForms(false) || !vxapp::MainForm()) break;
    SDL_Event e;
    if (SDL_WaitEvent(&e)) {
      vxHost_DispatchEvent(vxapp::MainForm() ? vxapp::MainForm()->Host : nullptr, &e);
      vxHost_DestroyClosed();
    }
  }
  vxApp_Quit();
  FinishQuit();
  return 0;
}

void vxApp_DoEvents() {
  if (VX_FORM* main = vxapp::MainForm()) vxHost_PumpEvents(main->Host);
  DestroyClosedForms(true);
  FinishQuit();
}

void vxApp_Quit() {
  App& app = A();
  if (!app.started) return;
  while (!vxapp::Forms().empty()) vxForm_Destroy(vxapp::Forms().back());
  for (TimerSlot& s : app.timers) {
    if (s.inUse) SDL_RemoveTimer(s.sdlId);
    s = TimerSlot{};
  }
  for (TickGate& gate : g_gates) gate.id.store(0);
  vxHost_SetEventFilter(nullptr);
  vxapp::MainForm() = nullptr;
  app.started = false;
  app.quitPending = true;
  FinishQuit();
}
