// The debug-fail self-test: a fake debug adapter that refuses to start the
// program with the error lldb-dap gives on macOS when the system denies it
// control of a process. The IDE must end the session by itself, show the
// macOS hint, keep the Debug tab in front and be ready to start again.
#include "base/text.h"
#include "debugger/session.h"
#include "mainwin/buffers.h"
#include "mainwin/build_cmds.h"
#include "mainwin/commands.h"
#include "panels/output_pane.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "platform/platform.h"
#include "tests/selftest/selftest.h"
#include "tests/selftest/tests.h"
#include "tests/selftest/waits.h"

namespace vx::selftest {
namespace {

// Writes a scripted debug adapter to disk, points the IDE at it, starts debugging a small program,
// and watches the session fail and clean up. The build is real and has to succeed, since only then
// is the adapter's refusal what ends the run. The checks follow the order of events: build
// finished, session gone, then the status text, the output tab and the enabled commands. The debug
// session object outlives the test window, so its adapter setting is cleared before the window
// ends.
constexpr int32_t kCmdStartDebugging = 115, kCmdStopDebugging = 117;

// The script speaks the Debug Adapter Protocol over its standard streams, each JSON body preceded
// by its byte length: an 8-byte body goes out after "Content-Length: 8" and a blank line. The
// launch request is not answered at once; its sequence number is kept and the initialized event
// sent instead. Only after configurationDone succeeds does the launch response arrive, as a
// failure. End of input or a disconnect request ends the loop.
constexpr std::string_view kFakeAdapter =
    "#!/usr/bin/env python3\n"
    "import sys, json\n"
    "inp = sys.stdin.buffer\n"
    "out = sys.stdout.buffer\n"
    "seq = [0]\n"
    "def send(m):\n"
    "    seq[0] += 1\n"
    "    m['seq'] = seq[0]\n"
    "    b = json.dumps(m).encode()\n"
    "    out.write(b'Content-Length: %d\\r\\n\\r\\n' % len(b) + b)\n"
    "    out.flush()\n"
    "def read():\n"
    "    n = 0\n"
    "    while True:\n"
    "        line = inp.readline()\n"
    "        if not line: return None\n"
    "        line = line.strip()\n"
    "        if not line: break\n"
    "        if line.lower().startswith(b'content-length:'): n = int(line.split(b':')[1])\n"
    "    return json.loads(inp.read(n))\n"
    "launch = None\n"
    "while True:\n"
    "    m = read()\n"
    "    if m is None: break\n"
    "    c = m.get('command')\n"
    "    r = {'type': 'response', 'request_seq': m['seq'], 'command': c, 'success': True, 'body': {}}\n"
    "    if c == 'launch':\n"
    "        launch = m['seq']\n"
    "        send({'type': 'event', 'event': 'initialized'})\n"
    "        continue\n"
    "    if c == 'setFunctionBreakpoints': r['body'] = {'breakpoints': [{'id': 1, 'verified': False}]}\n"
    "    send(r)\n"
    "    if c == 'configurationDone' and launch:\n"
    "        send({'type': 'response', 'request_seq': launch, 'command': 'launch', 'success': False, 'body': "
    "{'error': {'id': 3, 'format': 'process exited with status -1 (this is a non-interactive debug session, "
    "cannot get permission to debug processes.)', 'showUser': True}}})\n"
    "    if c == 'disconnect': break\n";

}  // namespace

void TestDebugFail(SelfTestCounters& c, float scale) {
  auto check = [&](bool ok, std::string_view text) { return SelfTestCheck(c, scale, ok, text); };
  const std::string compiler = FindTestCompiler();
  // A machine without the compiler or Python gets a note and no failed check, because the scenario
  // cannot be set up there.
  if (compiler.empty() || FindOnPath("python3").empty()) {
    SelfTestNote("debug fail: no vexa or no python3: skipped");
    return;
  }
  const std::string configDir = MakeTestConfigDir(true);
  const std::string dir = JoinPath(MakeTestFilesDir(), "dbgfail");
  (void)CreateDirAll(dir);
  const std::string source = JoinPath(dir, "fail.vexa");
  WriteTestFile(source, "dim as long a = 1\nprint a\n");
  const std::string adapter = JoinPath(configDir, "fake-lldb-dap");
  WriteTestFile(adapter, kFakeAdapter);
  const std::string terminal = InstallFakeTerminal(configDir);
  // The adapter is started as a program through its #! line, which requires the executable
  // permission; writing the text alone does not grant it.
  MakeExecutable({adapter, terminal});

  TestWindow tw;
  if (!OpenTestWindow(tw, c, scale, "debug fail: main window created", configDir, true, 100)) return;
  MainWindow& w = tw.record;
  // The paths go straight into the loaded settings, so the window must already exist, and they
  // must be set before the start command runs.
  w.Config.Settings.vexa = Utf16FromUtf8(compiler);
  w.Config.Settings.adapter = Utf16FromUtf8(adapter);
  OpenFile(w, Utf16FromUtf8(source));
  RunCommand(w, kCmdStartDebugging);

  const bool built = PollUntil([&] { return !IsBuildRunning(w); }, kBuildWaitMs);
  check(built && w.Build.LastBuildOK, Waited("debug fail: built", built, "the build to end", kBuildWaitMs));
  // The test never issues the stop command, so the session can end only through the IDE's own
  // handling of the failed launch.
  const bool ended = PollUntil([&] { return !IsDebugging(w); }, kSessionWaitMs);
  check(ended, Waited("debug fail: the session ended by itself", ended, "the session to end", kSessionWaitMs));
  const std::u16string status = w.Debug.DebugStatus;
  // The whole sentence is compared. It differs from the error text the adapter sends, which proves
  // the IDE recognised the refusal and replaced it with its own hint.
  check(status == u"macOS did not let the debugger control the program: turn on Developer Mode (sudo DevToolsSecurity "
                  u"-enable), or allow it when macOS asks",
        "debug fail: the status line says to turn on Developer Mode: " + Utf8FromUtf16(status));
  check(w.OutputPane && w.OutputPane->CurrentTab == 3, "debug fail: the Debug tab shown");
  check(!IsDebugging(w) && IsCommandEnabled(w, kCmdStartDebugging) && !IsCommandEnabled(w, kCmdStopDebugging),
        "debug fail: no session left: Start works again, Stop greyed");

  TheDebugSession().AdapterSetting.clear();  // the fake adapter goes with this window
  // Buffers are marked as saved first, so none counts as changed when the window is closed.
  MarkAllSaved(w);
  EndTestWindow(tw);
}

}  // namespace vx::selftest
