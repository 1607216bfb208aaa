// Phases 10 to 17 of the configuration self-test, which run on the window
// that phases 1 to 9 (config.cpp) leave: the interface languages, a French
// message box, the Chinese font's coverage and the dialogs behind the
// Settings and Keys cells (config_languages.cpp), the Theme Center on the
// user's Default theme and a theme file saved in the editor
// (config_themes.cpp). Each phase starts where the previous one left the
// window; the buffer of settings.toml is active between phases.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "mainwin/main_window.h"
#include "mainwin/selftest_runner.h"

struct VX_HOST;

namespace vx::selftest {

// The window, its host, the configuration folder and its settings.toml (S)
// and keybindings.toml (K), with the steps the phases share.
struct ConfigRun {
  SelfTestCounters& c;
  float scale;
  MainWindow& w;
  VX_HOST* host;
  std::string configDir, S, K;

  bool Check(bool ok, std::string_view text);
  // The active buffer's text replaced (no undo, unchanged), then Ctrl+S.
  void LoadAndSave(std::u16string_view text);
  void Run(int32_t command);
  void Open(const std::string& path);
  bool OnPath(const std::string& path) const;  // the active path, letter case ignored
  std::string Path() const;
  std::string Cell(int32_t cell) const;  // a cell of the first status line
  std::string Message() const;
  std::string OutputTab(int32_t index) const;
  std::string ReplaceTool() const;  // button 0 of the find strip's action toolbar
};

void LanguagePhases(ConfigRun& run);     // phases 10 and 11
void MessageBoxPhase(ConfigRun& run);    // phase 12
void ChinesePhases(ConfigRun& run);      // phases 13 and 14
void StatusDialogPhase(ConfigRun& run);  // phase 15
void ThemePhases(ConfigRun& run);        // phases 16 and 17

}  // namespace vx::selftest
