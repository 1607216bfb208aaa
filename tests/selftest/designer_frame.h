// What the designer self-tests share: the opening and closing of a test
// (configuration folder, canned answers, the creation check, the test's own
// folder, save points before the window goes), the checks counted against
// one scale, and the helpers that drive the designer's palettes the way a
// user does: typing into an inspector row, clicking a list row, dragging.
//
// The canned hooks themselves (QueuedAskAnswer, QueuedFilePath, RecordSpawn
// and their queues) are the harness's, in selftest.h; nothing here repeats
// them under other names.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "mainwin/selftest_runner.h"
#include "tests/selftest/selftest.h"

struct VX_HOST;
struct VX_WIDGET;
struct DesignSurface;

namespace vx {
struct FormPalettes;
struct FormControl;
}

namespace vx::selftest {

// A test's own folder below the test files folder: its short name followed
// by round(100 x scale), "panels100" or "panels175".
std::string TestFolderName(std::string_view name, float scale);

struct DesignerTestOptions {
  bool buildsPrograms = false;  // takes the compiler (FindTestCompiler) before anything else
  bool ownFolder = false;       // empties the test files folder and makes the test's own folder
  bool recordSpawns = false;    // process starts go to RecordSpawn instead of the system
};

// One designer test from its opening to its closing.
struct DesignerTest {
  TestWindow tw;
  SelfTestCounters* counters = nullptr;
  float scale = 1.0f;
  std::string name;      // the short name: "panels", "wiring"
  std::string compiler;  // FindTestCompiler's answer when the test builds, else ""
  std::string folder;    // the test's own folder when asked for, else ""
  bool open = false;

  MainWindow& W() { return tw.record; }
  VX_HOST* Host() const { return tw.host; }
  // One check; "FAIL [scale] words" when it does not hold. Gives `ok`.
  bool Check(bool ok, std::string_view words);
  // A length in design units in the host's pixels.
  int32_t S(int32_t units) const;
};

// Opens the test: compiler (when it builds), a fresh configuration folder
// with the explorer turned off, the canned hooks, the window at the scale
// and the check "<name>: main window created". False, with the record
// already freed, when the window's form is missing: the test then makes no
// further check. Otherwise the window is shown and pumped for 150 ms and
// the own folder made when asked for.
bool OpenDesignerTest(DesignerTest& t, SelfTestCounters& counters, float scale, std::string_view name,
                      const DesignerTestOptions& options);
// Closes it: a save point on every buffer (unless `savePoints` is false),
// then the window destroyed and the record freed.
void CloseDesignerTest(DesignerTest& t, bool savePoints = true);

// Lets the programs a test starts find their shared libraries: copies
// VX_LINUX_LIB into LD_LIBRARY_PATH of this process (children inherit it).
// The folder, or "" when VX_LINUX_LIB is unset or empty (nothing changes).
std::string ApplyTestLibraryPath();

// The editor of the first inspector row named `rowName`, null when none.
VX_WIDGET* FindInspectorEditor(FormPalettes& palettes, std::u16string_view rowName);
// Types a value into the last inspector row named `rowName` the way a user
// does: scrolls its editor to 8 units below the top of its panel, clicks
// it, selects all, types the value (or presses Delete for an empty one) and
// commits with Return. A row that is not shown is left alone.
void TypeInInspectorRow(VX_HOST* host, FormPalettes& palettes, std::u16string_view rowName,
                        std::u16string_view value);

// Clicks row `row` of a list (y counted from its top visible row) with
// `clicks` clicks, after moving the pointer there. The last pump's time.
double ClickListRow(VX_HOST* host, VX_WIDGET* list, int64_t row, int32_t clicks);
// A left-button drag from one window point to another through the midpoint.
void SimDrag(VX_HOST* host, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// Moves the pointer to the widget's centre rounded to whole pixels, pumps
// 15 ms, clicks there once (left), then pumps each of `pumps` in turn.
// Nothing for a missing widget.
void ClickCentre(VX_HOST* host, VX_WIDGET* widget, std::initializer_list<int32_t> pumps);

// The control of that name (letter case ignored) in the surface's form,
// null when there is none.
FormControl* SurfaceControl(DesignSurface* surface, std::u16string_view name);

}  // namespace vx::selftest
