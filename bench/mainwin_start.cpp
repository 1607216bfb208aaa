// From nothing to the main window's first presented frame: the record made,
// the window built with its panels, configuration files read (and written on
// the first start), shown, and the event loop turned until the host reports
// its first present. The toolkit is started once outside the timing, as the
// process does before it builds the window.
#include <SDL3/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/datafiles/datafiles.h"
#include "mainwin/construct.h"
#include "mainwin/layout.h"
#include "mainwin/main_window.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxAssets/vxAssets.h"
#include "vxControls/vxForms/vxForms.h"
#include "vxControls/vxHost/vxHost.h"

namespace {

bool StartToolkit() {
  static bool started = false;
  if (started) return true;
  SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "offscreen");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  RegisterAssets();
  vx::RegisterBuiltInDataFiles();
  VXAPP_OPTIONS options;
  options.FontDir = u"mem:";
  options.FontMonoFile = u"JetBrainsMono-Regular.ttf";
  options.GlyphFontFile = u"QmIcons.ttf";
  options.ThemeMode = VXAPP_THEME_OWN;
  started = vxApp_Init(options);
  return started;
}

// first: an empty configuration folder each time (the files are written);
// otherwise the folder of the previous round (the files are only read).
void StartToFirstFrame(benchmark::State& state, bool firstStart) {
  if (!StartToolkit()) {
    state.SkipWithError("the toolkit did not start");
    return;
  }
  char pattern[] = "/tmp/vxedit-bench-XXXXXX";
  const std::string root = mkdtemp(pattern);
  int round = 0;
  for (auto _ : state) {
    const std::string config = root + "/config" + (firstStart ? std::to_string(round++) : std::string());
    auto* window = new vx::MainWindow();
    vx::InitMainWindowRecord(*window);
    window->ConfigDir = config;
    window->CodeIntelOff = true;
    if (!vx::CreateMainWindow(*window, 1.0f)) {
      state.SkipWithError("the main window could not be created");
      delete window;
      break;
    }
    vx::ShowMainWindow(*window);
    VX_HOST* host = vxForm_Host(window->MainForm);
    while (host->framesPresented == 0) vxApp_DoEvents();
    state.PauseTiming();
    vx::DestroyMainWindow(*window);
    delete window;
    state.ResumeTiming();
  }
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
}

void BM_MainWindowFirstStart(benchmark::State& state) { StartToFirstFrame(state, true); }
void BM_MainWindowLaterStart(benchmark::State& state) { StartToFirstFrame(state, false); }
BENCHMARK(BM_MainWindowFirstStart)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_MainWindowLaterStart)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
