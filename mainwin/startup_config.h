// The configuration the start reads before the main window is built.
// settings.toml is read on the UI thread before the toolkit starts (its font
// size is one of the toolkit's options); a job on the start's worker (the
// one that reads the named files, documents/preload.h) then keeps the file
// complete, reads keybindings.toml and keeps that complete, while SDL
// starts on the UI thread: the window's first frame waits for none of their
// file writes. Building the window applies what was read (CreateMainWindow,
// step 17), in the order a window without this record reads the files, so
// the files, the status line and the Log say the same either way.
//
// The job touches only the record's Keys, KeysRead and Ready and the two
// files until it has finished; everything else is the UI thread's. Nothing
// the job makes is translated: notes that need the interface language are
// made when the window applies the record, after its language is in force.
#pragma once

#include <functional>
#include <future>
#include <string>
#include <vector>

#include "base/result.h"
#include "core/keybind/keybind.h"
#include "core/settings/settings.h"

namespace vx {

struct StartupConfig {
  std::string ConfigDir;     // the folder the files were read in
  LoadedSettings Settings;   // settings.toml, as it was before it was completed
  KeyBindings Keys;          // keybindings.toml read over the catalogue's defaults
  Result<std::vector<std::u16string>> KeysRead = std::vector<std::u16string>();  // the reader's notes or failure
  // The job did all of it. False while it has not, when it was dropped
  // unrun, or when it stopped on the way (memory running out): the window
  // then reads the files itself.
  bool Ready = false;
  std::future<void> Finished;  // ready once the job has run or was dropped
  ~StartupConfig();            // waits for the job
};

// Reads settings.toml of `configDir` here; the rest is the job returned,
// to be run once on a worker.
std::function<void()> StartStartupConfig(StartupConfig& config, const std::string& configDir);
// Waits for the job; true when the record holds all of `configDir`'s
// configuration, to be applied once (Ready is then cleared).
bool TakeStartupConfig(StartupConfig* config, const std::string& configDir);

}  // namespace vx
