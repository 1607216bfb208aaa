/*
 * Lets a later launch pass its files to the window already running, and lets that window collect
 * them. The launching side calls HandOffToRunningInstance; the running side starts with
 * StartInboxPolling, after which a timer drains the inbox into the window. Polling depends on the
 * instance lock and the single-instance setting, and the timer id in the window's session records
 * whether it is on. The application's start options are also built here from the same settings
 * file.
 */
#include "mainwin/instance.h"

#include <SDL3/SDL.h>

#include "base/text.h"
#include "core/i18n/i18n.h"
#include "core/project/project.h"
#include "core/settings/settings.h"
#include "mainwin/main_window.h"
#include "mainwin/settings_apply.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "platform/window_activate.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"

namespace vx {

namespace {

void OnInboxTimer(int32_t, void* data) {
  auto* window = static_cast<MainWindow*>(data);
  if (window) (void)DrainInboxIntoWindow(*window, 0);
}

}  // namespace

void BringWindowToFront(MainWindow& window) {
  VX_HOST* host = window.MainForm ? vxForm_Host(window.MainForm) : nullptr;
  if (!host || !host->window) return;
  // A minimized window is restored first, then raised.
  if (SDL_GetWindowFlags(host->window) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(host->window);
  SDL_RaiseWindow(host->window);
  // SDL asks as the application, which a window manager may refuse while
  // the user's last keys went to another program.
  const SDL_PropertiesID props = SDL_GetWindowProperties(host->window);
  // On a video driver other than X11 these properties are absent, so the defaults null and 0 skip
  // the extra activation.
  void* display = SDL_GetPointerProperty(props, SDL_PROP_WINDOW_X11_DISPLAY_POINTER, nullptr);
  const Sint64 xwindow = SDL_GetNumberProperty(props, SDL_PROP_WINDOW_X11_WINDOW_NUMBER, 0);
  if (display && xwindow > 0) ActivateX11Window(display, static_cast<uint64_t>(xwindow));
}

VXAPP_OPTIONS MakeAppOptions(const std::string& configDir) {
  LoadedSettings s;
  s.ok = false;
  // Without a configuration folder nothing is read and ok stays false, which keeps the built-in
  // font size of 10.
  if (!configDir.empty()) s = LoadSettings(JoinPath(configDir, "settings.toml"));
  return MakeAppOptions(s);
}

VXAPP_OPTIONS MakeAppOptions(const LoadedSettings& s) {
  VXAPP_OPTIONS o;
  o.FontDir = u"mem:";
  o.FontUIFile = u"Inter-Regular.ttf";
  o.FontUIBoldFile = u"Inter-Bold.ttf";
  o.FontUISize = 10.0f;
  o.GlyphFontFile = u"QmIcons.ttf";
  o.FontMonoFile = u"JetBrainsMono-Regular.ttf";
  if (s.ok) o.FontUISize = static_cast<float>(s.settings.ui_font_size);
  o.ThemeMode = VXAPP_THEME_OWN;
  return o;
}

bool HandOffToRunningInstance(InstanceLock& lock, const std::string& configDir,
                              const std::vector<std::u16string>& files) {
  if (configDir.empty()) return false;
  const LoadedSettings s = LoadSettings(JoinPath(configDir, "settings.toml"));
  // A file that does not read counts as the setting being on.
  if (s.ok && !s.settings.single_instance) return false;
  // Any outcome other than HandedOff returns false.
  return OfferToRunningInstance(lock.Lock, configDir, files, kHandOffTimeoutMs) == InstanceStart::HandedOff;
}

// Projects come first, then the other files, each group in its given order: file A, project P,
// file B gives P, A, B. Paths that are not regular files are left out.
std::vector<std::u16string> InboxFilesInOpenOrder(const InboxMessage& message) {
  std::vector<std::u16string> out;
  for (const auto& f : message.files)
    if (IsProjectFileName(U8(f)) && IsRegularFile(U8(f))) out.push_back(f);
  for (const auto& f : message.files)
    if (!IsProjectFileName(U8(f)) && IsRegularFile(U8(f))) out.push_back(f);
  return out;
}

void StartInboxPolling(MainWindow& window, InstanceLock* lock) {
  // The lock must be stored first, because ApplySingleInstanceSetting returns at once without it.
  // The timer it may start then tells whether the first drain is allowed.
  window.Session.InstanceLockRef = lock;
  ApplySingleInstanceSetting(window);
  if (window.Session.InboxTimer) (void)DrainInboxIntoWindow(window, kInboxStartMaxAgeMs);
}

// Can be called again whenever the setting changes: turning it off releases the lock and stops the
// timer, turning it on takes the lock if needed and keeps a timer that already runs.
void ApplySingleInstanceSetting(MainWindow& window) {
  InstanceLock* lock = window.Session.InstanceLockRef;
  if (!lock) return;
  if (!window.Config.Settings.single_instance) {
    UnlockFile(lock->Lock);
    StopInboxPolling(window);
    return;
  }
  if (!lock->Lock.Held() && !TryLockInstance(lock->Lock, window.ConfigDir)) return;
  if (!window.Session.InboxTimer) window.Session.InboxTimer = vxApp_SetTimer(kInboxIntervalMs, OnInboxTimer, &window);
}

int32_t DrainInboxIntoWindow(MainWindow& window, int64_t maxAgeMs) {
  // Checked before DrainInbox, so while a modal box is open the messages are not taken, and a
  // later timer tick tries again.
  if (!window.MainForm || window.ModalDepth > 0) return 0;
  const std::vector<InboxMessage> messages = DrainInbox(window.ConfigDir, NowUnixMs(), maxAgeMs);
  std::vector<std::u16string> skipped;
  for (const auto& m : messages) {
    for (const auto& f : InboxFilesInOpenOrder(m)) OpenFileInWindow(window, f);
    for (const auto& f : m.files)
      if (!IsRegularFile(U8(f))) skipped.push_back(f);
  }
  // A message without files still brings the window forward, since only the number of messages
  // counts here.
  if (!messages.empty()) {
    BringWindowToFront(window);
    // A path the later launch named that is not a file is said so here,
    // where the user looks, as the first launch does for its own.
    if (!skipped.empty()) window.StatusMessage = SkippedFilesMessage(skipped);
    RefreshWindowState(window);
  }
  return static_cast<int32_t>(messages.size());
}

void StopInboxPolling(MainWindow& window) {
  if (window.Session.InboxTimer) vxApp_KillTimer(window.Session.InboxTimer);
  // Zero means no polling; ApplySingleInstanceSetting relies on it to start a new timer later.
  window.Session.InboxTimer = 0;
}

std::u16string SkippedFilesMessage(const std::vector<std::u16string>& skipped) {
  std::u16string text;
  for (const std::u16string& path : skipped) {
    if (!text.empty()) text += u"; ";
    const size_t slash = path.find_last_of(u'/');
    // Only the last part is shown, so "/tmp/a.txt" becomes "a.txt". A path ending in a slash would
    // leave an empty name and is shown whole.
    text += slash == std::u16string::npos || slash + 1 == path.size() ? path : path.substr(slash + 1);
    text += u": ";
    const std::string p = Utf8FromUtf16(path);
    if (PathExists(p)) {
      text += Translate(u"message.not_a_file", u"not a file");
      continue;
    }
    // What the system said when the path could not be looked at: a folder
    // that may not be read is not the same as a missing file.
    FsError error;
    (void)ReadFileHead(p, 1, &error);
    // No error from the read is worded like a missing file, because PathExists has already failed
    // for this path.
    if (error.kind == FsErrorKind::None || error.kind == FsErrorKind::NotFound)
      text += Translate(u"message.no_such_file", u"no such file or directory");
    else
      text += Utf16FromUtf8(std::string(FsErrorText(error.kind)));
  }
  return text;
}

}  // namespace vx
