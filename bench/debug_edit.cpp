// Enter in the middle of a 100,000-line vexa file with breakpoints, in the
// real main window of the offscreen driver on SDL's software renderer, fed
// through SDL's event queue to the presented frame: without a debug session,
// and with one whose program was built from the file (the window's side of
// it only, no adapter: the markers' lines are paired with the program's and
// the breakpoints' table follows). With a session the markers follow on the
// next turn of the session's timer, timed apart as the timer's turn.
#include <SDL3/SDL.h>
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/text.h"
#include "bench/editor_bench.h"
#include "bench/frame_goal.h"
#include "documents/documents.h"
#include "mainwin/breakpoints.h"
#include "mainwin/buffers.h"
#include "mainwin/construct.h"
#include "mainwin/layout.h"
#include "mainwin/main_window.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxHost/vxHost.h"

namespace {

// Turns the window's loop until it has presented a new frame.
void ToNextFrame(VX_HOST* host) {
  const int32_t presented = host->framesPresented;
  for (int turn = 0; turn < 1000 && host->framesPresented == presented; ++turn) vxApp_DoEvents();
}

void EnterToFrame(benchmark::State& state, bool session) {
  if (!benchedit::StartToolkit()) {
    state.SkipWithError("the toolkit did not start");
    return;
  }
  char pattern[] = "/tmp/vxedit-bench-XXXXXX";
  const std::string root = mkdtemp(pattern);
  const std::string path = root + "/big.vexa";
  std::ofstream(path) << benchedit::VexaSource(100000);
  auto* window = new vx::MainWindow();
  vx::InitMainWindowRecord(*window);
  window->ConfigDir = root + "/config";
  window->Intel.CodeIntelOff = true;
  if (!vx::CreateMainWindow(*window, 1.0f)) {
    state.SkipWithError("the main window could not be created");
    delete window;
    return;
  }
  vx::ShowMainWindow(*window);
  VX_HOST* host = vxForm_Host(window->MainForm);
  while (host->framesPresented == 0) vxApp_DoEvents();
  vx::EditBuffer* b = vx::OpenDocument(*window, vx::U16(path)) ? vx::GetActiveBuffer(*window) : nullptr;
  if (!b) {
    state.SkipWithError("the file did not open");
  } else {
    for (int64_t line : {10, 60000, 90000}) CodeView_ToggleBreakpoint(&b->View, line);
    if (session) {
      window->Debug.DebugActive = true;
      vx::RecordBuiltLines(*window);
    }
    vxHost_SetFocus(host, CodeView_GetEditor(&b->View));
    CodeView_GotoLine(&b->View, 50000, 4, 0);
    ToNextFrame(host);
    benchgoal::FrameTimer keys, turns;
    for (auto _ : state) {
      keys.Start();
      benchedit::PushKey(host, SDLK_RETURN);
      ToNextFrame(host);
      keys.Stop();
      turns.Start();
      vx::FollowMovedLines(*window);
      turns.Stop();
      state.PauseTiming();
      benchedit::PushKey(host, SDLK_BACKSPACE);  // the text as it was
      ToNextFrame(host);
      vx::FollowMovedLines(*window);
      state.ResumeTiming();
    }
    char text[64];
    std::snprintf(text, sizeof text, ", the timer's turn: mean %.2f ms", turns.MeanMs());
    state.SetLabel(keys.Verdict(session ? "Enter to frame, in a session" : "Enter to frame") + (session ? text : ""));
    window->Debug.DebugActive = false;
    CodeView_SetSavePoint(&b->View);
  }
  vx::DestroyMainWindow(*window);
  delete window;
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
}

void BM_EnterToFrame(benchmark::State& state) { EnterToFrame(state, false); }
void BM_EnterToFrameInASession(benchmark::State& state) { EnterToFrame(state, true); }
BENCHMARK(BM_EnterToFrame)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_EnterToFrameInASession)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

VX_BENCHMARK_MAIN();
