// Start-up options of the toolkit, the hand-off of command-line files to an
// IDE that is already running, and the inbox through which the running IDE
// takes such files from later launches: drained once at start (dropping
// messages older than 30 seconds), then every 200 ms, never while one of the
// window's dialogs is open. The lock file and the message format are
// core/instance's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/instance/instance.h"
#include "vxControls/vxApp/vxApp.h"

namespace vx {

struct LoadedSettings;

struct MainWindow;

// The single-instance lock of the process; the main procedure owns it and
// the window holds a pointer to it.
struct InstanceLock {
  FileLock Lock;
};

inline constexpr int32_t kInboxIntervalMs = 200;
inline constexpr int64_t kInboxStartMaxAgeMs = 30000;
inline constexpr int64_t kHandOffTimeoutMs = 2000;

// The toolkit's start-up options: built-in fonts, the interface size of
// settings.toml in `configDir` (10 when it does not read), the IDE's own theme.
VXAPP_OPTIONS MakeAppOptions(const std::string& configDir);
// The same with settings.toml already read.
VXAPP_OPTIONS MakeAppOptions(const LoadedSettings& settings);
// True when the files went to a running IDE (or wait in its inbox) and this
// process should end with 0; false when this process carries on, with the
// lock when it could take it.
bool HandOffToRunningInstance(InstanceLock& lock, const std::string& configDir,
                              const std::vector<std::u16string>& files);

// The files of one message in the order they open: existing project files
// first, then the other existing files, each group in the message's order.
std::vector<std::u16string> InboxFilesInOpenOrder(const InboxMessage& message);

// The status line for files (of the command line or an inbox message) that opened nothing: each file name
// with why ("no such file or directory", "not a file"); empty for none.
std::u16string SkippedFilesMessage(const std::vector<std::u16string>& skipped);
// Restores the window when it is minimised, raises it and has the window
// manager give it the keyboard.
void BringWindowToFront(MainWindow& window);

// Remembers the lock, applies the setting, and drains the inbox once when
// the window now polls it.
void StartInboxPolling(MainWindow& window, InstanceLock* lock);
// The lock and the inbox timer follow the window's single_instance setting.
void ApplySingleInstanceSetting(MainWindow& window);
// Opens the files of every waiting message (none while a dialog is open);
// a message older than `maxAgeMs` is dropped unless it is 0. Restores and
// raises the window when a message was taken. The number of messages taken.
int32_t DrainInboxIntoWindow(MainWindow& window, int64_t maxAgeMs);
// Stops the inbox timer (window tear-down).
void StopInboxPolling(MainWindow& window);

}  // namespace vx
