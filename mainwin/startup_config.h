// The configuration the start reads before the main window is built.
// settings.toml is read on the UI thread before the toolkit starts (its font
// size is one of the toolkit's options); a job on the start's worker (the
// one that reads the named files, documents/preload.h, started once SDL is
// up) then reads keybindings.toml, ahead of the files, while the UI thread
// builds the window.
// Building the window waits for those reads only and applies what was read
// (CreateMainWindow, step 17), in the order a window without this record
// reads the files, so the status line and the Log say the same either way.
// Keeping both files complete (settings.toml, then keybindings.toml, each
// written whole and in one step) is left to a thread of its own started
// once the named files are read: on a fresh folder those writes and their
// syncs took up to 900 ms, which neither the files nor the window's first
// frame wait for now. Whatever reads or writes either file after the start
// joins them first (FinishStartupConfigWrites), and the record's end does.
//
// The job touches only the record's Keys, KeysRead and Ready until
// Finished is ready; the writes touch only the two files (they run on
// copies of the folder and the gate); everything else is the UI thread's. Nothing
// either makes is translated: notes that need the interface language are
// made when the window applies the record, after its language is in force.
#pragma once

#include <functional>
#include <future>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/result.h"
#include "core/keybind/keybind.h"
#include "core/settings/settings.h"

namespace vx {

struct MainWindow;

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
  // The window took the record and the two files are still to be
  // completed; cleared once their writes have run or were started.
  bool WritesDue = false;
  std::thread Writer;  // the writes, until joined
  // Runs on the writes' thread before they begin (the tests hold them with it).
  std::function<void()> WriteGate;
  ~StartupConfig();  // waits for the job and the writes
};

// Reads settings.toml of `configDir` here; the rest is the job returned,
// to be run once on a worker.
std::function<void()> StartStartupConfig(StartupConfig& config, const std::string& configDir);
// Waits for the job; true when the record holds all of `configDir`'s
// configuration, to be applied once (Ready is then cleared, and the files'
// completing is due).
bool TakeStartupConfig(StartupConfig* config, const std::string& configDir);
// Starts the due writes on a thread of their own (here, when no thread can
// start). Nothing when none are due.
void StartStartupConfigWrites(StartupConfig& config);
// Returns once no write of the start is left: joins the writes' thread, or
// runs here writes that are due and were never started. Null is none.
void FinishStartupConfigWrites(StartupConfig* config);
// True for a file name the start's writes complete (settings.toml,
// keybindings.toml): opening such a file waits for them.
bool IsStartupConfigFileName(std::u16string_view path);
// FinishStartupConfigWrites of the window's record when `path` is such a
// file; opening a file calls it first (OpenFileHooks).
void FinishStartupConfigWritesBefore(MainWindow& window, std::u16string_view path);

}  // namespace vx
