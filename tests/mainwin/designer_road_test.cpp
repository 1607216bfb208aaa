// The main road of the designer, end to end with this build's compiler: a
// new GUI project, a button placed on its form, a double click that writes
// the button's handler, a line typed into it, F5, and the program F5 built,
// shown on an X server of the test's own, whose button, clicked with the
// mouse in its window, runs the line.
#include "x11_fixture.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/text.h"
#include "core/commands/commands.h"
#include "design/surface/surface.h"
#include "documents/documents.h"
#include "mainwin/build_cmds.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/layout.h"
#include "design/formdesigner/palettes.h"
#include "design/formdesigner/properties_rows.h"
#include "mainwin/designer_files.h"
#include "platform/fs.h"
#include "tests/src/vexa_run.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxHost/vxScreenshot.h"
#include "vxControls/vxListTree/vxListTree.h"

namespace mwtest {
namespace designer_road_test {

using vexatest::Quote;

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

class DesignerRoad : public X11ProgramTest {
 protected:
  void SetUp() override {
    if (!vx::IsRegularFile(VEXA_EXE)) GTEST_SKIP() << "the compiler is not built";
    X11ProgramTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    setenv("XDG_CACHE_HOME", (Root() + "/cache").c_str(), 1);
    outFile = Root() + "/program.out";
    errFile = Root() + "/program.err";
    exitFile = Root() + "/program.exit";
    pidFile = Root() + "/program.pid";
  }
  void Shot(const std::string& name) {
    (void)vx::CreateDirAll("/tmp/designcmds");
    vxScreenshot_SaveHost(Host(), "/tmp/designcmds/" + name + ".png");
  }
  // A new GUI project in the folder NAME under the test's root (the New
  // picker's row, the folder chosen in the dialog), built with this build's
  // compiler; the buffer then active, its form.
  vx::EditBuffer* NewFormProject(const std::string& name) {
    Create();
    window.Config.Settings.vexa = vx::U16(VEXA_EXE);
    fileAnswers.push_back(vx::U16(Root() + "/" + name));
    EXPECT_TRUE(vx::NewGuiProject(window, u""));
    Pump();
    return vx::GetActiveBuffer(window);
  }
  // The toolbox's row of the type TEXT, -1 when it has none.
  int64_t ToolboxRow(std::u16string_view text) {
    VX_WIDGET* toolbox = window.FormPalettes.ToolboxList;
    for (int64_t r = 0; toolbox && r < vxListTree_GetCount(toolbox); ++r)
      if (vxListTree_GetItemText(toolbox, r) == text) return r;
    return -1;
  }
  // A real click on a row of a list (window pixels), scrolled into view first.
  void ClickRow(VX_WIDGET* list, int64_t row, int clicks = 1) {
    VX_WIDGET* rows = vxListTree_GetRowsWidget(list);
    const int64_t h = vxListTree_GetRowHeightPx(list);
    int64_t y = row * h + h / 2;
    if ((row + 1) * h > rows->height) {
      vxListTree_SetTopIndex(list, row);
      Pump();
      y = h / 2;
    }
    VXRECT r{};
    vxWidget_WindowRect(rows, &r);
    Click(static_cast<float>(r.left + 30), static_cast<float>(r.top + y), SDL_BUTTON_LEFT, clicks);
  }
  // A point of the design canvas (canvas pixels) in window pixels.
  void CanvasClick(DesignSurface* s, int32_t x, int32_t y, int clicks) {
    VXRECT r{};
    vxWidget_WindowRect(s->CanvasWidget, &r);
    Click(static_cast<float>(r.left + x), static_cast<float>(r.top + y), SDL_BUTTON_LEFT, clicks);
  }
  // The program the last build made, started in FOLDER the way a user
  // starts it, its output and exit code going to files; the X window it
  // shows, "" when it showed none within a minute.
  std::string StartLastProgram(const std::string& folder) {
    for (const std::string& file : {outFile, errFile, exitFile, pidFile}) std::remove(file.c_str());
    EXPECT_EQ(std::system(("cd " + Quote(folder) + " && (env -u LD_LIBRARY_PATH SDL_VIDEO_DRIVER=x11 "
                           "SDL_RENDER_DRIVER=software SDL_AUDIO_DRIVER=dummy sh -c 'echo $$ >\"$1\"; exec \"$0\"' " +
                           Quote(vx::U8(window.Build.LastProgram)) + " " + Quote(pidFile) + " </dev/null >" +
                           Quote(outFile) + " 2>" + Quote(errFile) + "; echo $? >" + Quote(exitFile) + ") &")
                              .c_str()),
              0);
    std::string shown;
    PrivateDisplay::PollFor(60000, [&] {
      const std::string id = Trimmed(ReadFile(pidFile));
      if (id.empty()) return false;
      if (std::system(("xdotool search --onlyvisible --pid " + id + " >" + Quote(Root() + "/window.id") +
                       " 2>/dev/null")
                          .c_str()) != 0)
        return false;
      shown = Trimmed(ReadFile(Root() + "/window.id"));
      shown = shown.substr(0, shown.find('\n'));
      return !shown.empty();
    });
    return shown;
  }
  // Waits for the started program to end (killing it after 30 s); false
  // when it had to be killed.
  bool AwaitProgramEnd() {
    const bool ended = PrivateDisplay::PollFor(30000, [&] { return !Trimmed(ReadFile(exitFile)).empty(); });
    if (!ended) {
      const std::string id = Trimmed(ReadFile(pidFile));
      if (!id.empty()) kill(std::stoi(id), SIGKILL);
    }
    return ended;
  }
  // The window closed from its frame's keys, as a user closes it: Alt+F4
  // goes to the window manager, which asks the program to close. On a
  // loaded machine the window manager may not have given the window the
  // focus when the keys arrive, and the keys then go nowhere, as a user's
  // would; the user presses them again. False when the program did not end
  // after the third press (it is then killed).
  bool CloseFromFrameKeys(const std::string& shown) {
    // A window already gone when the keys are pressed again is no fault:
    // the program may still be ending.
    const std::string keys = "xdotool windowactivate --sync " + shown + " key alt+F4";
    EXPECT_EQ(std::system(keys.c_str()), 0);
    for (int press = 1; press <= 3; ++press) {
      if (PrivateDisplay::PollFor(10000, [&] { return !Trimmed(ReadFile(exitFile)).empty(); })) return true;
      if (press < 3) (void)std::system((keys + " 2>/dev/null").c_str());
    }
    return AwaitProgramEnd();
  }
  // A click on the control, where the form file puts it in the window, and
  // the window closed from its frame's keys; then the program must end
  // with 0.
  void ClickAndClose(const std::string& shown, const vx::FormControl& placed) {
    const std::string x = std::to_string(placed.x + placed.w / 2), y = std::to_string(placed.y + placed.h / 2);
    EXPECT_EQ(std::system(("xdotool mousemove --sync --window " + shown + " " + x + " " + y +
                           " sleep 0.3 click 1 sleep 0.5")
                              .c_str()),
              0);
    const bool ended = CloseFromFrameKeys(shown);
    ASSERT_TRUE(ended) << "the program did not end when its window was closed\n" << ReadFile(errFile);
    EXPECT_EQ(Trimmed(ReadFile(exitFile)), "0") << ReadFile(errFile);
  }
  // F5 and its build, which must succeed.
  void BuildWithF5() {
    Press(SDLK_F5);
    ASSERT_TRUE(PumpUntil([&] { return !vx::IsBuildRunning(window); }, 180000));
    const std::string log = vx::U8(window.Build.BuildLog);
    ASSERT_TRUE(window.Build.LastBuildOK) << vx::U8(window.StickyStatusMessage) << "\n" << log;
    EXPECT_EQ(log.rfind("Successful Compile (Errors 0 Warnings 0)", 0), 0u) << log;
    ASSERT_FALSE(window.Build.LastProgram.empty());
    EXPECT_TRUE(vx::IsRegularFile(vx::U8(window.Build.LastProgram)));
  }
  std::string outFile, errFile, exitFile, pidFile;
};

TEST_F(DesignerRoad, NewProjectButtonHandlerF5AndAClickPrintsHi) {
  // New GUI Application (the New picker's row), the folder chosen in the dialog.
  const std::string folder = Root() + "/hello";
  vx::EditBuffer* form = NewFormProject("hello");
  ASSERT_TRUE(window.ProjectOpen) << vx::U8(window.StatusMessage);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(vx::FileNameOf(form->Path), u"frmMain.vxform");
  DesignSurface* s = form->FormDesigner;
  ASSERT_NE(s, nullptr) << vx::U8(window.StatusMessage);
  EXPECT_TRUE(s->SurfaceWidget && s->SurfaceWidget->visible);
  Shot("1_new_project");

  // The toolbox's Button, then a click on the form places one.
  VX_WIDGET* toolbox = window.FormPalettes.ToolboxList;
  ASSERT_NE(toolbox, nullptr);
  EXPECT_EQ(window.FormPalettes.Surface, s);
  const int64_t row = ToolboxRow(u"Button");
  ASSERT_GE(row, 0);
  ClickRow(toolbox, row);
  EXPECT_EQ(s->PlaceType, u"Button");
  const VXRECT f = FormRectInCanvas(s);
  CanvasClick(s, f.left + 60, f.top + 60, 1);
  ASSERT_EQ(s->Form.controls.size(), 1u);
  const std::u16string button = s->Form.controls[0].name;
  EXPECT_EQ(s->Form.controls[0].type, u"Button");
  EXPECT_TRUE(vx::IsBufferModified(*form));
  Shot("2_button_placed");

  // A double click on it writes its Click handler into the code half.
  VX_WIDGET* live = ControlWidget(s, button);
  ASSERT_NE(live, nullptr);
  const VXRECT b = WidgetRectInCanvas(s, live);
  const int32_t bx = (b.left + b.right) / 2, by = (b.top + b.bottom) / 2;
  CanvasClick(s, bx, by, 1);
  CanvasClick(s, bx, by, 2);
  vx::EditBuffer* code = vx::GetActiveBuffer(window);
  ASSERT_NE(code, nullptr);
  ASSERT_NE(code, form);
  EXPECT_EQ(vx::FileNameOf(code->Path), u"frmMain.vexa");
  const std::u16string handler = button + u"_Click";
  EXPECT_EQ(ValueList_Get(s->Form.controls[0].events, u"Click", u""), handler);
  EXPECT_NE(vx::GetBufferText(*code).find(u"sub Form." + handler + u"( )\n    \nend sub\n"), std::u16string::npos)
      << vx::U8(vx::GetBufferText(*code));

  // The caret waits in the body: typing goes there.
  Type("print \"hi\"");
  EXPECT_NE(vx::GetBufferText(*code).find(u"sub Form." + handler + u"( )\n    print \"hi\"\nend sub\n"),
            std::u16string::npos)
      << vx::U8(vx::GetBufferText(*code));
  Shot("3_handler_typed");

  // F5 builds the project as it stands on screen, unsaved tabs included.
  BuildWithF5();
  if (HasFatalFailure()) return;
  Shot("4_built");
  // The program itself starts and shows its form on the display, the way a
  // user starts it.
  const std::string shown = StartLastProgram(folder);
  ASSERT_FALSE(shown.empty()) << "the program showed no window\n" << ReadFile(errFile);
  // It keeps running until its window is closed.
  usleep(500000);
  EXPECT_FALSE(vx::IsRegularFile(exitFile)) << ReadFile(errFile);

  ClickAndClose(shown, s->Form.controls[0]);
  if (HasFatalFailure()) return;
  EXPECT_EQ(ReadFile(outFile), "hi\n") << ReadFile(errFile);
}

// The button renamed in the inspector after its handler was written: the
// handler and its code follow the new name, and the second build's program
// still runs the code when the button is clicked.
TEST_F(DesignerRoad, ARenamedButtonKeepsItsHandlerInTheNextBuild) {
  const std::string folder = Root() + "/renamed";
  vx::EditBuffer* form = NewFormProject("renamed");
  ASSERT_TRUE(form && form->FormDesigner) << vx::U8(window.StatusMessage);
  DesignSurface* s = form->FormDesigner;

  // A double click on the toolbox's Button inserts one; a double click on
  // it writes its handler, and a line is typed into the handler.
  ASSERT_NE(window.FormPalettes.ToolboxList, nullptr);
  const int64_t row = ToolboxRow(u"Button");
  ASSERT_GE(row, 0);
  ClickRow(window.FormPalettes.ToolboxList, row);
  ClickRow(window.FormPalettes.ToolboxList, row, 2);
  ASSERT_EQ(s->Form.controls.size(), 1u);
  const std::u16string button = s->Form.controls[0].name;
  VX_WIDGET* live = ControlWidget(s, button);
  ASSERT_NE(live, nullptr);
  const VXRECT b = WidgetRectInCanvas(s, live);
  CanvasClick(s, (b.left + b.right) / 2, (b.top + b.bottom) / 2, 1);
  CanvasClick(s, (b.left + b.right) / 2, (b.top + b.bottom) / 2, 2);
  vx::EditBuffer* code = vx::GetActiveBuffer(window);
  ASSERT_TRUE(code && code != form);
  Type("print \"clicked\"");

  // Back to the form with Shift+F7; the name typed into the inspector.
  Press(SDLK_F7, SDL_KMOD_LSHIFT);
  ASSERT_EQ(vx::GetActiveBuffer(window), form);
  ASSERT_EQ(s->Selection, (std::vector<std::u16string>{button}));
  const int32_t nameRow = vx::RowOfKey(window.FormPalettes, u"@Name");
  ASSERT_GE(nameRow, 0);
  ClickWidget(window.FormPalettes.Rows[static_cast<size_t>(nameRow)].Editor);
  Ctrl(SDLK_A);
  Type("btnGreet");
  Press(SDLK_RETURN);
  ASSERT_EQ(s->Form.controls[0].name, u"btnGreet") << vx::U8(window.StatusMessage);
  EXPECT_EQ(ValueList_Get(s->Form.controls[0].events, u"Click", u""), u"btnGreet_Click");
  const std::u16string text = vx::GetBufferText(*code);
  EXPECT_NE(text.find(u"sub Form.btnGreet_Click( )\n    print \"clicked\"\nend sub\n"), std::u16string::npos)
      << vx::U8(text);
  EXPECT_EQ(text.find(button + u"_Click"), std::u16string::npos) << vx::U8(text);

  BuildWithF5();
  if (HasFatalFailure()) return;
  const std::string shown = StartLastProgram(folder);
  ASSERT_FALSE(shown.empty()) << "the program showed no window\n" << ReadFile(errFile);
  ClickAndClose(shown, s->Form.controls[0]);
  if (HasFatalFailure()) return;
  EXPECT_EQ(ReadFile(outFile), "clicked\n") << ReadFile(errFile);
}

// A caption typed into the inspector with letters outside ASCII and an
// ampersand (no access key: it is a character like any other) is the
// running window's title, as the window manager reads it, and the form
// file keeps it after a save.
TEST_F(DesignerRoad, ACaptionOutsideAsciiIsTheRunningWindowsTitle) {
  if (!vx::IsRegularFile("/usr/bin/xprop")) VX_SKIP_FOR_TOOL("xprop is not installed");
  const std::string folder = Root() + "/greet";
  vx::EditBuffer* form = NewFormProject("greet");
  ASSERT_TRUE(form && form->FormDesigner) << vx::U8(window.StatusMessage);
  const int32_t row = vx::RowOfKey(window.FormPalettes, u"@Caption");
  ASSERT_GE(row, 0);
  VX_WIDGET* caption = window.FormPalettes.Rows[static_cast<size_t>(row)].Editor;
  ClickWidget(caption);
  Ctrl(SDLK_A);
  const std::string title = "Grüße & Zoë — 名前";
  Type(title);
  Press(SDLK_RETURN);
  EXPECT_EQ(form->FormDesigner->Form.caption, vx::U16(title));
  Ctrl(SDLK_S);
  EXPECT_NE(ReadFile(vx::U8(form->Path)).find("caption = \"" + title + "\""), std::string::npos)
      << ReadFile(vx::U8(form->Path));

  BuildWithF5();
  if (HasFatalFailure()) return;
  const std::string shown = StartLastProgram(folder);
  ASSERT_FALSE(shown.empty()) << "the program showed no window\n" << ReadFile(errFile);
  EXPECT_EQ(PrivateDisplay::Output("xprop -id " + shown + " _NET_WM_NAME"),
            "_NET_WM_NAME(UTF8_STRING) = \"" + title + "\"");
  ASSERT_TRUE(CloseFromFrameKeys(shown)) << ReadFile(errFile);
  EXPECT_EQ(Trimmed(ReadFile(exitFile)), "0") << ReadFile(errFile);
}

}  // namespace designer_road_test
}  // namespace mwtest
