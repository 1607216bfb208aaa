/*
 * Gives the self-tests their canned answers, folders, windows and bounded waits. A test opens its
 * window through OpenTestWindow, which starts the dialog watchdog, fills the record, creates the
 * window and checks the result; EndTestWindow takes this down again. Waits and the watchdog move
 * on through callbacks posted to the event loop, so they also run inside a modal dialog that
 * blocks the test's own code. The ask queue, the spawn log, the folder lock and the single
 * watchdog are global, so tests have to run one after another and clear what they rely on.
 */
#include "tests/selftest/selftest.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "base/text.h"
#include "mainwin/construct.h"
#include "mainwin/layout.h"
#include "platform/fs.h"
#include "platform/os.h"
#include "platform/path.h"
#include "platform/platform.h"
#include "tests/selftest/test_input.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxToolbar/vxToolbar.h"
#include "panels/find_bar.h"

namespace vx::selftest {

AskQueueRecord AskQueue;
// Grows over the whole run; nothing here resets it, so a test must zero it or compare with an
// earlier value.
int32_t AskCallCount = 0;
std::u16string QueuedPath;
std::vector<std::u16string> SpawnLog;
std::u16string SpawnDir;
std::vector<std::u16string> SpawnEnv;

bool QueueAskAnswer(int32_t code) {
  // Tests can write the record directly, so both ends of the range are checked before count is
  // used as an index.
  if (AskQueue.count < 0 || AskQueue.count >= 16) return false;
  AskQueue.codes[AskQueue.count++] = code;
  return true;
}

int32_t QueuedAskAnswer(VX_FORM*, const std::u16string&, int32_t) {
  ++AskCallCount;
  if (AskQueue.count <= 0) return kIdOk;
  const int32_t code = AskQueue.codes[0];
  // Moves the rest down one place, so the next answer is always at index 0: with 6 and 7 queued
  // this call returns 6 and leaves 7 in front.
  for (int32_t i = 1; i < AskQueue.count && i < 16; ++i) AskQueue.codes[i - 1] = AskQueue.codes[i];
  --AskQueue.count;
  return code;
}

std::u16string QueuedFilePath(VX_FORM*, int32_t, const std::u16string&) {
  std::u16string path;
  path.swap(QueuedPath);
  return path;
}

bool RecordSpawn(const std::vector<std::u16string>& arguments, const std::u16string& workingDir,
                 const std::vector<std::u16string>& environment) {
  // The arguments "vexa" and "a.vexa" become "vexa|a.vexa". A "|" inside an argument is not
  // escaped.
  std::u16string line;
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (i) line += u'|';
    line += arguments[i];
  }
  // The log keeps every start, while folder and environment are those of the latest one only.
  SpawnLog.push_back(std::move(line));
  SpawnDir = workingDir;
  SpawnEnv = environment;
  return true;
}

void InstallCannedHooks(MainWindow& window, bool spawnToo) {
  window.AskHook = QueuedAskAnswer;
  window.FileDialogHook = QueuedFilePath;
  // Without spawnToo the record's SpawnHook stays as it was.
  if (spawnToo) window.SpawnHook = RecordSpawn;
}

// ---- Folders ----------------------------------------------------------------

namespace {
std::string gBaseOverride;
}  // namespace

void SetSelfTestBaseDir(const std::string& base) { gBaseOverride = base; }

std::string SelfTestBaseDir() {
  if (!gBaseOverride.empty()) return gBaseOverride;
  Optional<std::string> data = ResourceDirs();
  return data.HasValue() ? data.Value() : ProgramDir();
}

namespace {

// Held in a global so that the lock outlasts the call that took it.
FileLock gFolderLock;

}  // namespace

// The folder "out" has to exist before the lock file can be made in it. The lock lies beside
// out/selftest, not inside, so emptying the test folders never removes it. Every path that returns
// false sets refusal.
bool ClaimSelfTestFolders(std::string& refusal) {
  const std::string out = JoinPath(SelfTestBaseDir(), "out");
  const std::string path = JoinPath(out, "selftest.lock");
  FsError error;
  if (!CreateDirAll(out, &error).Ok()) {
    refusal = "can't make " + out + ": " + std::string(FsErrorText(error.kind));
    return false;
  }
  switch (TryLockFile(gFolderLock, path, &error)) {
    case LockState::Held: return true;
    case LockState::InUse:
      refusal = "another self-test run of this build is using " + JoinPath(out, "selftest") +
                "; run it again when that one has ended";
      return false;
    // Leaves the switch for the message below, which uses the error TryLockFile filled in.
    case LockState::Unavailable: break;
  }
  refusal = "can't lock " + path + ": " + std::string(FsErrorText(error.kind));
  return false;
}

void ReleaseSelfTestFolders() { UnlockFile(gFolderLock); }

namespace {

// Each call deletes what the folder held, so asking for the same folder twice in a test loses the
// files written in between. Errors are ignored here; they show later as missing or stale files.
std::string EmptiedFolder(const char* leaf) {
  const std::string dir = JoinPath(JoinPath(JoinPath(SelfTestBaseDir(), "out"), "selftest"), leaf);
  (void)RemoveTree(dir);
  (void)CreateDirAll(dir);
  return dir;
}

}  // namespace

std::string MakeTestConfigDir(bool withSettings) {
  const std::string dir = EmptiedFolder("config");
  if (withSettings) (void)WriteAtomic(JoinPath(dir, "settings.toml"), "version = 1\n[ui]\nexplorer = false\n");
  return dir;
}

std::string MakeTestFilesDir() { return EmptiedFolder("files"); }

void WriteTestFile(const std::string& path, std::string_view bytes) { (void)WriteAtomic(path, bytes); }

std::string ReadTestFile(const std::string& path) {
  auto bytes = ReadFileBytes(path);
  return bytes.Ok() ? bytes.Value() : std::string();
}

bool HasText(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::string FindTestCompiler() {
  const std::string named = GetEnvVar("VXEDIT_VEXA");
  // A variable that names no regular file is passed over, and the search goes on beside the
  // program.
  if (!named.empty() && IsRegularFile(named)) return named;
  for (const char* candidate : {"vexa", "toolchain/bin/vexa"}) {
    const std::string path = JoinPath(ProgramDir(), candidate);
    if (IsRegularFile(path)) return path;
  }
  return "";
}

// ---- A test's window --------------------------------------------------------

bool StartTestWindow(TestWindow& w, const std::string& configDir, float scale, bool cannedHooks, int32_t settleMs) {
  // Comes first, as it sets up the record; the folder, the code intelligence switch and the hooks
  // must then be in place before CreateMainWindow reads them.
  InitMainWindowRecord(w.record);
  w.record.ConfigDir = configDir;
  w.record.Intel.CodeIntelOff = w.codeIntelOff;
  if (cannedHooks) InstallCannedHooks(w.record, false);
  w.created = CreateMainWindow(w.record, scale);
  w.host = w.record.MainForm ? vxForm_Host(w.record.MainForm) : nullptr;
  if (w.record.MainForm) {
    ShowMainWindow(w.record);
    PumpEventsFor(w.host, settleMs);
  }
  return w.created;
}

// ---- The dialog watchdog ----------------------------------------------------

namespace {

// The state of the one watch that can run at a time. sinceMs is the time at which `dialog` last
// changed, not the time the watch began.
struct DialogWatchdog {
  SelfTestCounters* counters = nullptr;
  float scale = 1.0f;
  std::string name;
  SDL_TimerID timer = 0;
  uint64_t generation = 0;  // a queued step of an older watch does nothing
  VX_HOST* dialog = nullptr;
  uint64_t sinceMs = 0;
  int32_t limitMs = 20000;
};
DialogWatchdog gWatchdog;

// Searches from the highest index down, so of nested dialogs the one opened last is ended first.
VX_HOST* NewestOpenDialog() {
  for (int32_t i = vxHost_Count() - 1; i >= 0; --i) {
    VX_HOST* h = vxHost_At(i);
    if (h && h->kind == VX_HOST_DIALOG && vxHost_IsOpen(h)) return h;
  }
  return nullptr;
}

// Runs on the UI thread, in whatever loop takes it: a modal dialog's too.
void WatchdogStep(void* data) {
  DialogWatchdog& d = gWatchdog;
  // `data` is the generation the timer was started with. If a step of generation 3 is still queued
  // when StopWatchdog raises the number to 4, it returns here.
  if (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(data)) != d.generation || !d.counters) return;
  VX_HOST* open = NewestOpenDialog();
  const uint64_t now = SDL_GetTicks();
  // Any change restarts the clock, also the change to no dialog, so the limit counts for each
  // dialog by itself. When an inner dialog closes, the outer one gets the full time again.
  if (open != d.dialog) {
    d.dialog = open;
    d.sinceMs = now;
    return;
  }
  if (open && now - d.sinceMs > static_cast<uint64_t>(d.limitMs)) {
    SelfTestCheck(*d.counters, d.scale, false,
                  d.name + ": a dialog was still open after " + std::to_string(d.limitMs) + " ms: ended it");
    vxHost_EndModal(open, 0);
    // The next step then treats whatever is open as newly seen, so a dialog slow to close gets a
    // full limit again instead of a failed check on every tick.
    d.dialog = nullptr;
  }
}

// SDL may call this on its timer thread, so it touches no watchdog state and only posts. Returning
// the interval keeps the timer going.
Uint32 WatchdogTick(void* data, SDL_TimerID, Uint32 interval) {
  vxApp_Post(WatchdogStep, data);
  return interval;
}

void StartWatchdog(SelfTestCounters& counters, float scale, std::string_view createdText) {
  DialogWatchdog& d = gWatchdog;
  if (d.timer) SDL_RemoveTimer(d.timer);
  // Makes steps still queued from the former timer harmless; removing the timer alone does not
  // take back what it has posted.
  ++d.generation;
  d.counters = &counters;
  d.scale = scale;
  // The part before the colon names the test in a failure: "scroll: main window created" gives
  // "scroll".
  const size_t colon = createdText.find(':');
  d.name = colon == std::string_view::npos ? std::string("main window") : std::string(createdText.substr(0, colon));
  d.dialog = nullptr;
  d.sinceMs = SDL_GetTicks();
  // A quarter of the limit, kept within 10 to 500 ms: 20000 gives 500, 1000 gives 250 and 20 gives
  // 10.
  const Uint32 tick = static_cast<Uint32>(std::max(10, std::min(500, d.limitMs / 4)));
  d.timer = SDL_AddTimer(tick, WatchdogTick, reinterpret_cast<void*>(static_cast<uintptr_t>(d.generation)));
}

void StopWatchdog() {
  DialogWatchdog& d = gWatchdog;
  if (d.timer) SDL_RemoveTimer(d.timer);
  d.timer = 0;
  ++d.generation;
  // The counters belong to the caller and may be gone after the test.
  d.counters = nullptr;
}

}  // namespace

// Zero or less restores 20000. Set it before opening the window, as the tick is worked out from it
// when the watch starts.
void SetDialogWatchdogLimit(int32_t ms) { gWatchdog.limitMs = ms > 0 ? ms : 20000; }

bool OpenTestWindow(TestWindow& w, SelfTestCounters& counters, float scale, std::string_view createdText,
                    const std::string& configDir, bool cannedHooks, int32_t settleMs) {
  // Started before the window is created, so that a dialog opened during creation is covered too.
  StartWatchdog(counters, scale, createdText);
  w.watched = true;
  StartTestWindow(w, configDir, scale, cannedHooks, settleMs);
  SelfTestCheck(counters, scale, w.created, createdText);
  // Decided by the form and its host, not by `created`: a window that reported failure but has a
  // form is left open for the test to end.
  if (w.record.MainForm && w.host) return true;
  EndTestWindow(w);
  return false;
}

void EndTestWindow(TestWindow& w) {
  if (w.watched) StopWatchdog();
  w.watched = false;
  // Must come before the record is destroyed, because each wait holds a bare pointer to it.
  CancelWaits(w.record);
  // Without a form there is no window to destroy, and only the record is freed.
  if (w.record.MainForm) DestroyMainWindow(w.record);
  else FreeMainWindowRecord(w.record);
  w.created = false;
  w.host = nullptr;
}

// ---- Bounded waits ----------------------------------------------------------

namespace {

// A wait goes from Waiting to Acted or NeverOpened, and from Acted to Closed or NeverClosed.
// Closed and the two Never states are final.
enum class WaitState { Waiting, Acted, Closed, NeverOpened, NeverClosed };

// timeoutMs is applied twice, from startMs until the dialog opens and from actedMs until it
// closes, so a wait can last about twice that long.
struct Wait {
  MainWindow* window = nullptr;
  std::string what;
  WindowTest isOpen = nullptr;
  WindowAction act = nullptr;
  uint64_t timeoutMs = 0;
  uint64_t startMs = 0;
  uint64_t actedMs = 0;
  WaitState state = WaitState::Waiting;
};

// Waits by id: a queued callback carries only the id, so one whose wait was
// cancelled (its window gone) finds nothing and stops.
std::map<uint64_t, Wait>& Waits() {
  static std::map<uint64_t, Wait> waits;
  return waits;
}
// Starts at 1, so 0 is never the id of a posted wait.
uint64_t gNextWaitId = 1;

void WaitStep(void* data);

// The next look comes 5 ms later through an SDL timer, which only pushes an
// event: re-posting at once would keep a non-blocking pump busy forever.
Uint32 RepostLater(void* data, SDL_TimerID, Uint32) {
  vxApp_Post(WaitStep, data);
  // Zero ends the timer after one call; WaitStep asks for a new one when it needs another look.
  return 0;
}

void Schedule(uint64_t id) {
  void* data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
  // If no timer can be had the step is posted at once, because a dropped step would leave the wait
  // without its timeout.
  if (!SDL_AddTimer(5, RepostLater, data)) vxApp_Post(WaitStep, data);
}

// Ends the newest modal loop that is not the main window's: the one the
// wait's action did not manage to close.
void EndNewestDialog(MainWindow& window) {
  VX_HOST* main = window.MainForm ? vxForm_Host(window.MainForm) : nullptr;
  for (int32_t i = vxHost_Count() - 1; i >= 0; --i) {
    VX_HOST* h = vxHost_At(i);
    if (h && h != main && vxHost_IsOpen(h) && h->kind == VX_HOST_DIALOG) {
      vxHost_EndModal(h, 0);
      return;
    }
  }
}

// One look per call. Each path that returns early schedules nothing more, but a finished wait
// stays in the map so that its result can still be read.
void WaitStep(void* data) {
  const uint64_t id = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(data));
  auto it = Waits().find(id);
  if (it == Waits().end()) return;
  Wait& w = it->second;
  const uint64_t now = SDL_GetTicks();
  if (w.state == WaitState::Waiting) {
    if (w.isOpen(*w.window)) {
      w.state = WaitState::Acted;
      w.actedMs = now;
      // The action may post further waits, since inserting into a std::map leaves w valid. It must
      // not check or cancel this wait, as w is read again below.
      w.act(*w.window);
    } else if (now - w.startMs > w.timeoutMs) {
      w.state = WaitState::NeverOpened;
      return;
    }
  }
  // Not an else: an action that closes its dialog at once is recorded as Closed in the same pass.
  if (w.state == WaitState::Acted) {
    if (!w.isOpen(*w.window)) {
      w.state = WaitState::Closed;
      return;
    }
    // Can't hold in the pass that acted, where now equals actedMs, so the dialog gets at least one
    // more look before it is ended.
    if (now - w.actedMs > w.timeoutMs) {
      w.state = WaitState::NeverClosed;
      EndNewestDialog(*w.window);
      return;
    }
  }
  Schedule(id);
}

}  // namespace

// Call this before the code that opens the dialog, as a modal call returns only when the dialog is
// over. A negative timeout counts as 0.
uint64_t PostWhenOpen(MainWindow& window, std::string what, WindowTest isOpen, WindowAction act, int32_t timeoutMs) {
  const uint64_t id = gNextWaitId++;
  Wait& w = Waits()[id];
  w.window = &window;
  w.what = std::move(what);
  w.isOpen = isOpen;
  w.act = act;
  w.timeoutMs = timeoutMs > 0 ? static_cast<uint64_t>(timeoutMs) : 0;
  w.startMs = SDL_GetTicks();
  vxApp_Post(WaitStep, reinterpret_cast<void*>(static_cast<uintptr_t>(id)));
  return id;
}

bool CheckWaitActed(SelfTestCounters& counters, float scale, uint64_t id) {
  auto it = Waits().find(id);
  if (it == Waits().end()) return SelfTestCheck(counters, scale, false, "a wait that was never posted");
  // A copy, because erasing the entry would destroy the text the checks below still need.
  const Wait w = it->second;
  Waits().erase(it);
  switch (w.state) {
    // Acted is enough to pass: the dialog's call can return to the test before the next look has
    // noted that it closed.
    case WaitState::Acted:
    case WaitState::Closed: return SelfTestCheck(counters, scale, true, w.what);
    case WaitState::NeverClosed:
      return SelfTestCheck(counters, scale, false, w.what + ": timed out waiting for it to close");
    case WaitState::NeverOpened:
      return SelfTestCheck(counters, scale, false, w.what + ": timed out waiting for it to open");
    case WaitState::Waiting: break;
  }
  return SelfTestCheck(counters, scale, false, w.what + ": still waiting for it to open");
}

void CancelWaits(MainWindow& window) {
  for (auto it = Waits().begin(); it != Waits().end();) {
    // erase returns the next entry, so the loop goes on without touching the removed one.
    if (it->second.window == &window) it = Waits().erase(it);
    else ++it;
  }
}

// Finished waits count as well until their result is taken.
int32_t PendingWaitCount() { return static_cast<int32_t>(Waits().size()); }

bool PumpUntil(VX_HOST* host, WindowTest done, MainWindow& window, int32_t timeoutMs) {
  const uint64_t start = SDL_GetTicks();
  while (!done(window)) {
    // Asks once more at the deadline, so a condition met during the last pump still counts. The
    // timeout is compared unsigned and so must not be negative.
    if (SDL_GetTicks() - start > static_cast<uint64_t>(timeoutMs)) return done(window);
    PumpEventsFor(host, 10);
  }
  return true;
}

bool ListShowsContent(VX_HOST* host, VX_WIDGET* widget) {
  if (!host || !widget || !vxHost_IsOpen(host)) return false;
  vxHost_Render(host, false);
  VXRECT r{0, 0, 0, 0};
  vxWidget_WindowRect(widget, &r);
  uint32_t first = 0;
  // The last two arguments are width and height, hence the differences.
  const int32_t tones = CountColorsInRect(host, r.left, r.top, r.right - r.left, r.bottom - r.top, &first);
  if (tones > 2) return true;
  SelfTestNote("  list: " + std::to_string(tones) + " tones at " + std::to_string(r.left) + "," +
               std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top));
  return false;
}

bool FindStripMatchesTheme(MainWindow& window) {
  // A missing bar counts as a mismatch, so the caller's check fails instead of reading through
  // null.
  if (!window.FindBar || !window.FindBar->OptionsBar || !window.FindBar->ReplaceBar) return false;
  const uint32_t surface = vxApp_ThemeColors().Surface;
  for (VX_WIDGET* bar : {window.FindBar->OptionsBar, window.FindBar->ReplaceBar}) {
    VXTOOLBAR_COLORS colours{};
    vxToolbar_GetColors(bar, &colours);
    if (colours.BackColor != surface) return false;
  }
  return true;
}

std::string Hex(uint32_t value) {
  std::ostringstream out;
  out << std::uppercase << std::hex << value;
  return out.str();
}

std::string N(int64_t value) { return std::to_string(value); }

std::u16string Lower(std::u16string text) {
  for (char16_t& ch : text)
    if (ch >= u'A' && ch <= u'Z') ch = static_cast<char16_t>(ch - u'A' + u'a');
  return text;
}

// Only letter case is evened out: "C:/A" matches "c:/a", but a backslash does not match a slash.
bool SamePath(const std::u16string& a, const std::string& b) { return Lower(a) == Lower(Utf16FromUtf8(b)); }

bool WaitActed(uint64_t id) {
  auto it = Waits().find(id);
  if (it == Waits().end()) return false;
  const WaitState state = it->second.state;
  Waits().erase(it);
  // NeverClosed counts here, as the action did run, whereas CheckWaitActed reports it as a
  // failure. An unknown or already checked id gives false.
  return state == WaitState::Acted || state == WaitState::Closed || state == WaitState::NeverClosed;
}

}  // namespace vx::selftest
