#include "mainwin/startup_config.h"

#include <memory>

#include "mainwin/keys.h"
#include "mainwin/settings_apply.h"
#include "platform/path.h"

namespace vx {

namespace {

// The steps a window without the record takes between its two readings of
// the files, in the same order: settings completed after it was read, the
// key bindings read, then completed.
void ReadTheRest(StartupConfig* config) {
  try {
    CompleteSettingsFile(config->ConfigDir);
    InitKeyBindings(config->Keys);
    config->KeysRead = LoadKeyBindings(config->Keys, JoinPath(config->ConfigDir, "keybindings.toml"));
    CompleteKeyBindingsFile(config->ConfigDir);
    config->Ready = true;
  } catch (...) {
    // Nothing may leave the worker; the window reads the files itself.
    config->Ready = false;
  }
}

void Wait(StartupConfig& config) {
  if (config.Finished.valid()) config.Finished.wait();
}

}  // namespace

StartupConfig::~StartupConfig() { Wait(*this); }

std::function<void()> StartStartupConfig(StartupConfig& config, const std::string& configDir) {
  Wait(config);
  config.ConfigDir = configDir;
  config.Ready = false;
  config.Settings = LoadSettings(JoinPath(configDir, "settings.toml"));
  // A task the worker drops unrun still ends the wait (its promise breaks).
  auto task = std::make_shared<std::packaged_task<void()>>([&config] { ReadTheRest(&config); });
  config.Finished = task->get_future();
  return [task] { (*task)(); };
}

bool TakeStartupConfig(StartupConfig* config, const std::string& configDir) {
  if (!config) return false;
  Wait(*config);
  if (!config->Ready || config->ConfigDir != configDir) return false;
  config->Ready = false;
  return true;
}

}  // namespace vx
