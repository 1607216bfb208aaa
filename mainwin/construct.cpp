#include "mainwin/construct.h"

#include <SDL3/SDL.h>
#include <SDL3_image/SDL_image.h>

#include <cctype>

#include "base/text.h"
#include "core/datafiles/datafiles.h"
#include "core/project/project.h"
#include "mainwin/hooks.h"
#include "platform/fs.h"
#include "platform/platform/platform.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxForms/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxHost/vxResource.h"
#include "vxControls/vxKeys/vxKeys.h"
#include "vxControls/vxStatusBar/vxStatusBar.h"

namespace vx {
namespace {

void OnSecondTimer(int32_t, void* data) {
  auto* window = static_cast<MainWindow*>(data);
  if (!window || !window->MainForm) return;
  // Files changed on disk are checked by the buffer module once it is wired.
}

void SetWindowIcon(MainWindow& window) {
  std::string_view bytes;
  if (!FindDataFile("icons/vxedit.png", &bytes)) return;
  SDL_IOStream* io = SDL_IOFromConstMem(bytes.data(), bytes.size());
  if (!io) return;
  SDL_Surface* icon = IMG_Load_IO(io, true);
  if (!icon) return;
  VX_HOST* host = vxForm_Host(window.MainForm);
  if (host && host->window) window.IconSet = SDL_SetWindowIcon(host->window, icon);
  SDL_DestroySurface(icon);
}

}  // namespace

std::u16string NormalizeWordList(const std::string& path) {
  Result<std::u16string> text = ReadAllText(path);
  if (!text.Ok()) return u"";
  std::u16string out;
  bool pendingBlank = false;
  for (char16_t c : text.Value()) {
    if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n') {
      pendingBlank = !out.empty();
      continue;
    }
    if (pendingBlank) out += u' ';
    pendingBlank = false;
    out += (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
  }
  return out;
}

KeywordLists LoadKeywordLists(const MainWindow& window) {
  KeywordLists lists;
  const std::string vexa = LocateDataFile("keywords/vexa.txt", window.ConfigDir);
  if (!vexa.empty()) lists.Keywords = NormalizeWordList(vexa);
  const std::string extra = LocateDataFile("keywords/extra.txt", window.ConfigDir);
  if (!extra.empty()) lists.Extra = NormalizeWordList(extra);
  return lists;
}

bool CreateMainWindow(MainWindow& window, float scale) {
  // 1. Hooks the caller left empty get their defaults.
  FillDefaultHooks(window);
  // 2. Data folder: the first resource folder holding "fonts", else the program's.
  if (Optional<std::string> dirs = ResourceDirs(); dirs.HasValue()) window.ProgramFolder = dirs.Value();
  else window.ProgramFolder = ProgramDir();
  // 3. Configuration folder, unless the caller chose one.
  if (window.ConfigDir.empty()) {
    Result<std::string> dir = AppConfigDir();
    window.ConfigDir = dir.Ok() ? dir.Value() : JoinDataPath(window.ProgramFolder, "config");
  }
  // 4.-7. Word lists, default settings and theme (the files are read later).
  window.KeywordLists = LoadKeywordLists(window);
  window.Settings = DefaultSettings();
  window.EditorTheme = DefaultEditorTheme(true);
  // 8. Per-project session files of older versions, and those of projects that are gone.
  MigrateOldProjectSessions(window.ConfigDir);
  PruneProjectSessions(window.ConfigDir);
  // 9. The form; every handler finds the record through its Tag.
  window.MainForm = vxForm_Create(u"vxEdit", 960, 640, nullptr, scale);
  if (!window.MainForm) return false;
  window.MainForm->Tag = &window;
  VX_HOST* host = vxForm_Host(window.MainForm);
  VX_WIDGET* client = vxForm_Widget(window.MainForm);
  // 10. The message-box icon font.
  window.MessageIconFont = vxHost_OpenFont(host, u"mem:QmIcons.ttf", 32.0f);
  // 11. Window icon; a missing or undecodable one is no error.
  SetWindowIcon(window);
  // 12. Status bars.
  window.StatusBar1 = vxStatusBar_Create(client, kIdStatusBar);
  window.StatusBar2 = vxStatusBar_Create(client, kIdStatusBar2);
  if (window.StatusBar2) vxWidget_SetVisible(window.StatusBar2, false);
  // Key map.
  window.KeyMap = vxKeys_MapCreate();
  FillKeyMap(window.KeyBindings, window.KeyMap);
  // 21. Form callbacks and host hooks.
  vxForm_OnClose(window.MainForm, OnMainWindowClose);
  if (host) {
    host->onKey = OnMainWindowKey;
    host->onDrop = OnMainWindowDrop;
  }
  // 22. The one-second timer.
  window.SecondTimer = vxApp_SetTimer(1000, OnSecondTimer, &window);
  return true;
}

void DestroyMainWindow(MainWindow& window) {
  if (window.SecondTimer) vxApp_KillTimer(window.SecondTimer);
  if (window.InboxTimer) vxApp_KillTimer(window.InboxTimer);
  if (window.CompilerCheckTimer) vxApp_KillTimer(window.CompilerCheckTimer);
  window.SecondTimer = window.InboxTimer = window.CompilerCheckTimer = 0;
  if (window.MainForm) {
    VX_FORM* form = window.MainForm;
    // Handlers called while the form is torn down find no window.
    form->Tag = nullptr;
    form->onClose = nullptr;
    window.MainForm = nullptr;
    vxForm_Destroy(form);
    vxHost_DestroyClosed();
  }
  FreeMainWindowRecord(window);
}

bool CloseAllBuffersForExit(MainWindow& window) {
  (void)window;
  return true;
}

bool OnMainWindowKey(VX_HOST* host, VX_EVENT* event) {
  MainWindow* window = WindowOfHost(host);
  if (!window || !window->KeyMap || !event) return false;
  return false;
}

bool OnMainWindowClose(VX_FORM* form) {
  MainWindow* window = WindowOfForm(form);
  if (!window) return true;
  return CloseAllBuffersForExit(*window);
}

void OnMainWindowDrop(VX_HOST* host, VX_EVENT* event) {
  MainWindow* window = WindowOfHost(host);
  if (!window || !event) return;
}

}  // namespace vx
