// What every self-test of "--selftest" shares: canned answers for the main
// window's questions, file dialogs and process starts; the test folders;
// the main window of a test from creation to teardown; and bounded waits
// that act inside a modal dialog's own loop.
//
// Every wait here is bounded in time. A wait that runs out is a failed check
// naming what it waited for, never a hung run; a window's pending waits are
// cancelled with the window, so no posted callback outlives its record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mainwin/main_window.h"
#include "mainwin/selftest_runner.h"

namespace vx::selftest {

// ---- Canned hooks -----------------------------------------------------------

// Answers for QueuedAskAnswer, first in first out (room for 16).
struct AskQueueRecord {
  int32_t count = 0;
  int32_t codes[16] = {};
};
extern AskQueueRecord AskQueue;
extern int32_t AskCallCount;
extern std::u16string QueuedPath;
extern std::vector<std::u16string> SpawnLog;
extern std::u16string SpawnDir;
extern std::vector<std::u16string> SpawnEnv;

// Queues an answer; false when the queue is full.
bool QueueAskAnswer(int32_t code);
// The next queued answer, or 1 (OK) when none is queued; counts the call.
int32_t QueuedAskAnswer(VX_FORM* form, const std::u16string& text, int32_t buttons);
// QueuedPath once, then "" (a cancelled dialog).
std::u16string QueuedFilePath(VX_FORM* form, int32_t kind, const std::u16string& defaultPath);
// Starts nothing: logs the arguments joined by "|", keeps folder and environment.
bool RecordSpawn(const std::vector<std::u16string>& arguments, const std::u16string& workingDir,
                 const std::vector<std::u16string>& environment);
// Stores the three canned hooks in a record before CreateMainWindow.
void InstallCannedHooks(MainWindow& window, bool spawnToo);

// ---- Folders and files ------------------------------------------------------

// The data folder ("fonts" beside or above the program), else the program's folder.
std::string SelfTestBaseDir();
// Puts the test folders below another base ("" gives the usual one back), so
// that the harness's own tests don't empty the folders a running suite uses.
void SetSelfTestBaseDir(const std::string& base);
// Locks out/selftest.lock below the base for the rest of the process, so
// that a second run of the suite in the same build waits for none of this
// one's folders: false, with the reason, when another run holds it. For
// IdeMain; ReleaseSelfTestFolders gives it up (for the harness's tests).
bool ClaimSelfTestFolders(std::string& refusal);
void ReleaseSelfTestFolders();
// out/selftest/config below the base, emptied; with a settings.toml that
// turns the explorer off when asked. Its path.
std::string MakeTestConfigDir(bool withSettings);
// out/selftest/files below the base, emptied. Its path.
std::string MakeTestFilesDir();
// The bytes as they are; errors are ignored (the test's checks then fail).
void WriteTestFile(const std::string& path, std::string_view bytes);
// A file's whole text; a file that cannot be read gives "".
std::string ReadTestFile(const std::string& path);
// A case-sensitive search for `part` in `text`.
bool HasText(std::string_view text, std::string_view part);
// VXEDIT_VEXA when it names a regular file, else the built compiler beside
// the program ("vexa" or "toolchain/bin/vexa"), else "".
std::string FindTestCompiler();

// ---- A test's main window ---------------------------------------------------

// The record of a test's window: created in Start, destroyed and freed in
// End whatever happened between.
struct TestWindow {
  MainWindow record;
  bool created = false;
  VX_HOST* host = nullptr;
  bool watched = false;
  bool codeIntelOff = false;  // set before Start: the window starts no code intelligence
};
// Fresh record with the configuration folder; CreateMainWindow's result.
// When the form exists it is shown and pumped for `settleMs`.
bool StartTestWindow(TestWindow& w, const std::string& configDir, float scale, bool cannedHooks, int32_t settleMs);
// The usual opening of a test: StartTestWindow, then the check `createdText`
// ("<name>: main window created"). True when the form exists; otherwise the
// window is already ended and the test makes no further check.
// While the window lives a watchdog ends any dialog that stays open longer
// than the limit (a modal loop nothing posted into would hang the run) and
// counts that as a failed check.
bool OpenTestWindow(TestWindow& w, SelfTestCounters& counters, float scale, std::string_view createdText,
                    const std::string& configDir, bool cannedHooks, int32_t settleMs);
// The watchdog's limit in milliseconds (20000 unless set).
void SetDialogWatchdogLimit(int32_t ms);
// Cancels the window's waits and its watchdog, destroys the window (when made) and frees the record.
void EndTestWindow(TestWindow& w);

// ---- Bounded waits ----------------------------------------------------------

using WindowTest = bool (*)(MainWindow& window);
using WindowAction = void (*)(MainWindow& window);

// Posts a callback that runs in whatever event loop takes it (a modal
// dialog's too): it waits up to `timeoutMs` for `isOpen`, then runs `act`
// once. A dialog still open `timeoutMs` after that is ended (result 0), so a
// dialog that never closes cannot hang the run. The id of the wait.
uint64_t PostWhenOpen(MainWindow& window, std::string what, WindowTest isOpen, WindowAction act,
                      int32_t timeoutMs = 10000);
// A check that the wait acted (its text names what it waited for when it
// timed out or has not acted yet). Forgets the wait.
bool CheckWaitActed(SelfTestCounters& counters, float scale, uint64_t id);
// Cancels the window's waits; their queued callbacks then do nothing.
void CancelWaits(MainWindow& window);
// Number of waits not yet checked or cancelled.
int32_t PendingWaitCount();
// Pumps `host` until `done` holds or `timeoutMs` passed; whether it holds.
bool PumpUntil(VX_HOST* host, WindowTest done, MainWindow& window, int32_t timeoutMs);

// ---- Shared checks ----------------------------------------------------------

// Both toolbars of the find strip have the current theme's Surface colour as
// their back colour.
bool FindStripMatchesTheme(MainWindow& window);

// Whether the widget's area of the host's frame shows more than two colours
// (rendered without presenting first); prints "  list: ..." when not.
bool ListShowsContent(VX_HOST* host, VX_WIDGET* widget);

// ---- Texts of check labels -------------------------------------------------

// Upper-case hexadecimal without leading zeros ("0" for 0).
std::string Hex(uint32_t value);
// Decimal.
std::string N(int64_t value);
// ASCII letters lowered, for comparing paths without regard to case.
std::u16string Lower(std::u16string text);
// A window's path against a test's, without regard to letter case.
bool SamePath(const std::u16string& a, const std::string& b);

// ---- Guarded reads ----------------------------------------------------------

// Element `index` of a vector, or null when there is none: tests check the
// count instead of crashing on it.
template <class T>
T* At(const std::vector<T*>& items, size_t index) {
  return index < items.size() ? items[index] : nullptr;
}

// The program's suite in running order, for IdeMain.
std::span<const SelfTestEntry> SelfTestSuite();

// Whether a wait acted (its dialog opened and the action ran), without a
// check of its own, for a check that also looks at what the dialog left.
// Forgets the wait.
bool WaitActed(uint64_t id);

}  // namespace vx::selftest
