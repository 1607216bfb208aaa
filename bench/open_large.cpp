// Opening a 100,000-line vexa file into a buffer: the file read from disk,
// its encoding and line ends told, decoded and put into the code view of a
// real window in the offscreen driver, and the first frame painted after it.

#include <benchmark/benchmark.h>

#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "documents/documents.h"
#include "platform/fs.h"
#include "vxControls/vxAssets/vxAssets.h"
#include "vxControls/vxCodeEdit/vxCodeEdit.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "bench/verdict.h"

namespace {

// Times repeated loads of one generated source file into a single code view. OpenLarge is the
// shared body, and three small functions choose its line ends, encoding and whether a frame is
// painted. Fixture owns the window, the buffer and a scratch folder; Open has to succeed before
// Write, which puts its file in that folder. Generating and writing the file happen ahead of the
// timed loop, so only loading and the optional frame are measured.
constexpr int kLines = 100000;
constexpr int kWidth = 1000, kHeight = 800;

// A vexa source of `lines` lines; `crlf` picks the line ends, `ansi` puts a
// Windows-1252 byte in every procedure so the file is not UTF-8.
std::string MakeFile(int lines, bool crlf, bool ansi) {
  const std::string eol = crlf ? "\r\n" : "\n";
  std::string text;
  // At 31 to 33 bytes a line on average, 44 leaves room to spare, so appending never reallocates
  // the text.
  text.reserve(static_cast<size_t>(lines) * 44);
  // Whole procedures of 8 lines are written, so a count that is no multiple of 8 rounds up: 10
  // would give 16 lines, while 100,000 gives exactly 12,500 procedures.
  for (int proc = 0, line = 0; line < lines; ++proc, line += 8) {
    const std::string n = std::to_string(proc);
    text += "Function Compute" + n + "(a As Integer, b As String) As Integer" + eol;
    text += "    Dim total As Integer = a * 2 + &HFF ' running sum" + eol;
    text += "    If Len(b) > 3 Then" + eol;
    text += "        total = total + Len(b) - 1.5e+2" + eol;
    // 0xE9 opens a three-byte sequence in UTF-8, and the colon after it cannot continue one, so
    // the bytes are invalid there.
    text += std::string("        Print \"value") + (ansi ? "\xE9" : "") + ": \"; total" + eol;
    text += "    End If" + eol;
    text += "    Return total" + eol;
    text += "End Function" + eol;
  }
  return text;
}

struct Fixture {
  VX_HOST* host = nullptr;
  vx::EditBuffer buffer;
  std::string dir;

  bool Open() {
    // The final 0 keeps a value already set in the environment, so a caller can choose another
    // driver.
    setenv("SDL_VIDEO_DRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    if (!SDL_Init(SDL_INIT_VIDEO) || !(TTF_WasInit() || TTF_Init())) return false;
    // Open runs anew for each call of OpenLarge, but the assets are registered once per process.
    static bool registered = false;
    if (!registered) RegisterAssets(), registered = true;
    host = vxHost_Create(u"bench", kWidth, kHeight, u"mem:Inter-Regular.ttf", 1.0f);
    if (!host) return false;
    vxHost_Show(host);
    if (!CodeView_Create(&buffer.View, vxHost_Root(host), 1)) return false;
    vxWidget_SetBounds(buffer.View.Editor, 0, 0, kWidth, kHeight);
    EditorConfig config;
    config.FontName = u"mem:JetBrainsMono-Regular.ttf";
    config.FontSize = 11;
    config.LineNumbers = true;
    config.Folding = true;
    config.Keywords = u"function dim as integer string if then print return end";
    CodeView_Configure(&buffer.View, &config);
    // The process id keeps the folders of simultaneous runs apart.
    dir = (std::filesystem::temp_directory_path() / ("vx-open-large-" + std::to_string(getpid()))).string();
    return vx::CreateDirAll(dir).Ok();
  }
  std::u16string Write(const std::string& name, const std::string& bytes) {
    const std::string path = dir + "/" + name;
    (void)vx::WriteAtomic(path, bytes);
    return std::u16string(path.begin(), path.end());
  }
  // The views go before the host whose root they were created under. The error code keeps a failed
  // removal from throwing.
  void Close() {
    vx::FreeBufferViews(buffer);
    if (host) vxHost_Destroy(host);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
};

void OpenLarge(benchmark::State& state, bool crlf, bool ansi, bool paint) {
  Fixture f;
  if (!f.Open()) {
    state.SkipWithError("no window");
    return;
  }
  const std::string bytes = MakeFile(kLines, crlf, ansi);
  const std::u16string path = f.Write("large.vexa", bytes);
  for (auto _ : state) {
    // The same buffer is reused, so from the second iteration on the load starts with the file's
    // text already in it.
    auto r = vx::LoadBuffer(f.buffer, path);
    if (!r) {
      state.SkipWithError("load failed");
      // Leaving the loop instead of returning lets Close still run.
      break;
    }
    if (paint) {
      vxWidget_Invalidate(f.buffer.View.Editor);
      vxHost_Render(f.host, true);
    }
  }
  // Counted from the view rather than taken from kLines, so the report shows what was really
  // loaded.
  state.counters["lines"] = static_cast<double>(CodeView_GetLineCount(&f.buffer.View));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
  f.Close();
}

void BM_OpenLargeUtf8(benchmark::State& state) { OpenLarge(state, false, false, false); }
// Carries 112,500 bytes more than the UTF-8 file: 100,000 carriage returns and 12,500 bytes of
// 0xE9.
void BM_OpenLargeAnsiCrLf(benchmark::State& state) { OpenLarge(state, true, true, false); }
void BM_OpenLargeToFirstFrame(benchmark::State& state) { OpenLarge(state, false, false, true); }
BENCHMARK(BM_OpenLargeUtf8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenLargeAnsiCrLf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenLargeToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

// The file on screen within half a second.
BENCHVERDICT_GOAL_MS(BM_OpenLargeToFirstFrame, 500);

VX_BENCHMARK_MAIN();
