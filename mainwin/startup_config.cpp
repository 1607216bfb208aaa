#include "mainwin/startup_config.h"

#include <memory>

#include "base/text.h"
#include "mainwin/keys.h"
#include "mainwin/main_window.h"
#include "mainwin/settings_apply.h"
#include "platform/path.h"

namespace vx {

namespace {

// The reads a window without the record makes after settings.toml's: the
// key bindings over the catalogue's defaults.
void ReadKeys(StartupConfig* config) {
  try {
    InitKeyBindings(config->Keys);
    config->KeysRead = LoadKeyBindings(config->Keys, JoinPath(config->ConfigDir, "keybindings.toml"));
    config->Ready = true;
  } catch (...) {
    // Nothing may leave the worker; the window reads the files itself.
    config->Ready = false;
  }
}

// The files completed in the order a window without the record completes
// them. Each reads its file again, so neither depends on what was read.
void CompleteFiles(const std::string& configDir, const std::function<void()>& gate) noexcept {
  try {
    if (gate) gate();
    CompleteSettingsFile(configDir);
    CompleteKeyBindingsFile(configDir);
  } catch (...) {
    // Nothing may leave the thread (memory running out): a file left as it
    // was is completed by the next start.
  }
}

void Wait(StartupConfig& config) {
  if (config.Finished.valid()) config.Finished.wait();
}

}  // namespace

StartupConfig::~StartupConfig() {
  Wait(*this);
  FinishStartupConfigWrites(this);
}

std::function<void()> StartStartupConfig(StartupConfig& config, const std::string& configDir) {
  Wait(config);
  FinishStartupConfigWrites(&config);
  config.ConfigDir = configDir;
  config.Ready = false;
  config.Settings = LoadSettings(JoinPath(configDir, "settings.toml"));
  // A task the worker drops unrun still ends the wait (its promise breaks).
  auto task = std::make_shared<std::packaged_task<void()>>([&config] { ReadKeys(&config); });
  config.Finished = task->get_future();
  return [task] { (*task)(); };
}

bool TakeStartupConfig(StartupConfig* config, const std::string& configDir) {
  if (!config) return false;
  Wait(*config);
  if (!config->Ready || config->ConfigDir != configDir) return false;
  config->Ready = false;
  config->WritesDue = true;
  return true;
}

void StartStartupConfigWrites(StartupConfig& config) {
  if (!config.WritesDue || config.Writer.joinable()) return;
  config.WritesDue = false;
  try {
    config.Writer = std::thread(CompleteFiles, config.ConfigDir, config.WriteGate);
  } catch (...) {
    CompleteFiles(config.ConfigDir, config.WriteGate);
  }
}

void FinishStartupConfigWrites(StartupConfig* config) {
  if (!config) return;
  if (config->Writer.joinable()) config->Writer.join();
  if (!config->WritesDue) return;
  config->WritesDue = false;
  CompleteFiles(config->ConfigDir, config->WriteGate);
}

bool IsStartupConfigFileName(std::u16string_view path) {
  const std::string name = LastName(Utf8FromUtf16(path));
  return name == "settings.toml" || name == "keybindings.toml";
}

void FinishStartupConfigWritesBefore(MainWindow& window, std::u16string_view path) {
  if (IsStartupConfigFileName(path)) FinishStartupConfigWrites(window.Config.Startup);
}

}  // namespace vx
