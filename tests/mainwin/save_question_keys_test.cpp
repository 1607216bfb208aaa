// The "save the changes?" question as a user answers it: the IDE's own
// message box, on closing a modified tab and on quitting, answered with
// real key events sent to the box's window (Enter, Escape, Tab and Space, a
// letter), and reached through the File menu with the mouse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text.h"
#include "core/commands/commands.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/hooks.h"
#include "tests/mainwin/mw_fixture.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxHost/vxHost.h"

namespace save_question_keys_test {

using namespace vx;

// One key the user presses in the box; `text` is what the key types, for
// a letter (a real keyboard sends both).
struct Key {
  SDL_Keycode key;
  const char* text = nullptr;
};
// The keys of one question, in groups: each group is sent once the box is
// up and the group before it has been taken, so the test can see whether
// the box was still up after each one.
using Answer = std::vector<std::vector<Key>>;

class SaveQuestionKeys : public mwtest::MainWindowTest {
 protected:
  // Every question goes to the real message box; what it asked is noted.
  void CreateWithRealBox() {
    window.AskHook = [this](VX_FORM* form, const std::u16string& text, int32_t buttons) {
      asked.push_back(U8(text));
      askedButtons.push_back(buttons);
      const int32_t answer = DefaultAsk(form, text, buttons);
      answered.push_back(answer);
      return answer;
    };
    Create();
  }

  // Runs on turns of the event loop while questions are expected: sends the
  // next group of keys to the box that is up, and notes when a box stayed
  // up after a group. Posted again after each step, so it runs after what it
  // sent; a box that no key ends is ended, so a fault fails the test rather
  // than hanging it.
  static void Step(void* data) {
    auto* t = static_cast<SaveQuestionKeys*>(data);
    if (++t->steps > 200000) return;
    VX_HOST* box = t->Box();
    if (box && box->windowId != t->boxId) {
      t->boxId = box->windowId;
      t->group = 0;
      if (t->question >= t->answers.size()) {
        t->unexpected = true;
        vxHost_EndModal(box, 0);
        return;
      }
      t->current = t->answers[t->question++];
    } else if (box && t->group >= t->current.size()) {
      t->leftUp = true;
      vxHost_EndModal(box, 0);
      return;
    } else if (box && t->group > 0) {
      ++t->stayedUp;
    }
    if (box) {
      for (const Key& k : t->current[t->group++]) {
        for (bool down : {true, false}) {
          SDL_Event e = sdltest::KeyEvent(box->windowId, down, k.key);
          e.key.scancode = SDL_GetScancodeFromKey(k.key, nullptr);
          t->Push(e);
          if (down && k.text) t->Push(sdltest::TextEvent(box->windowId, k.text));
        }
      }
    } else if (t->question >= t->answers.size()) {
      return;  // every question answered and none up: done
    }
    vxApp_Post(Step, t);
  }
  // The shown dialog over the main window, or null.
  VX_HOST* Box() const {
    for (int32_t i = 0; i < vxHost_Count(); ++i) {
      VX_HOST* h = vxHost_At(i);
      if (h != Host() && h->kind == VX_HOST_DIALOG && !h->closed && h->window &&
          !(SDL_GetWindowFlags(h->window) & SDL_WINDOW_HIDDEN))
        return h;
    }
    return nullptr;
  }
  // Answers the questions that the events queued so far raise, one Answer
  // each, and dispatches until they are answered.
  void AnswerWith(const std::vector<Answer>& each) {
    answers = each;
    question = 0;
    group = 0;
    steps = 0;
    stayedUp = 0;
    leftUp = unexpected = false;
    ASSERT_TRUE(vxApp_Post(Step, this));
    ASSERT_TRUE(PumpUntil([&] { return question == answers.size() && !Box(); }, 60000))
        << "questions answered: " << question << " of " << answers.size();
    Pump();
    EXPECT_FALSE(leftUp) << "a box stayed up after all its keys";
    EXPECT_FALSE(unexpected) << "more questions than expected";
  }
  // A file opened in a tab, then typed into at its start.
  EditBuffer* OpenAndType(const std::string& name, const std::string& bytes, const std::string& typed) {
    EXPECT_TRUE(OpenDocument(window, U16(WriteFile(name, bytes))));
    EditBuffer* b = GetActiveBuffer(window);
    Type(typed);
    EXPECT_TRUE(b && IsBufferModified(*b));
    return b;
  }
  // A key press queued for the main window, not yet dispatched.
  void Queue(SDL_Keycode key, SDL_Keymod mod) {
    for (bool down : {true, false}) {
      SDL_Event e = sdltest::KeyEvent(WindowId(), down, key, mod);
      e.key.scancode = SDL_GetScancodeFromKey(key, nullptr);
      Push(e);
    }
  }
  // Whether a tab holds the file NAME of the test's folder (a closed tab's
  // record may be reused by the next one, so it is found by its path).
  bool IsOpen(const std::string& name) { return FindOpenBuffer(window, U16(Root() + "/" + name)) != nullptr; }

  std::vector<std::string> asked;
  std::vector<int32_t> askedButtons, answered;
  std::vector<Answer> answers;
  Answer current;
  size_t question = 0, group = 0;
  int steps = 0, stayedUp = 0;
  uint32_t boxId = 0;
  bool leftUp = false, unexpected = false;
};

const Key kEnter{SDLK_RETURN}, kEscape{SDLK_ESCAPE}, kTab{SDLK_TAB}, kSpace{SDLK_SPACE};

// Closing a modified tab with Ctrl+W: Save, Don't Save, Cancel, with Save
// the default. Enter saves and closes; Escape cancels and keeps the tab,
// its edits and the file as they were; Tab moves from Save to Don't Save
// and Space presses it; a letter answers nothing (the box has no letter
// keys) and reaches no editor behind it.
TEST_F(SaveQuestionKeys, ClosingAModifiedTabIsAnsweredWithKeys) {
  const struct Case {
    const char* what;
    Answer keys;
    int32_t answer;
    bool written, closed;
    int stayedUp;  // groups after which the box was still up
  } cases[] = {
      {"Enter", {{kEnter}}, kIdSave, true, true, 0},
      {"keypad Enter", {{Key{SDLK_KP_ENTER}}}, kIdSave, true, true, 0},
      {"Escape", {{kEscape}}, kIdCancel, false, false, 0},
      {"Tab, Space", {{kTab, kSpace}}, kIdDontSave, false, true, 0},
      {"Tab, Tab, Space", {{kTab, kTab, kSpace}}, kIdCancel, false, false, 0},
      {"Tab, Enter", {{kTab, kEnter}}, kIdDontSave, false, true, 0},
      {"the letter d, then Escape", {{Key{SDLK_D, "d"}}, {kEscape}}, kIdCancel, false, false, 1},
      {"the letter s, then Enter", {{Key{SDLK_S, "s"}}, {kEnter}}, kIdSave, true, true, 1},
  };
  CreateWithRealBox();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "tab" + std::to_string(++n) + ".vexa";
    EditBuffer* b = OpenAndType(name, "Print 1\n", "' x ");
    asked.clear();
    Queue(SDLK_W, SDL_KMOD_LCTRL);
    AnswerWith({c.keys});
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], name + ": save the changes?");
    EXPECT_EQ(askedButtons[0], kAskSaveDontSaveCancel);
    EXPECT_EQ(answered.back(), c.answer);
    EXPECT_EQ(stayedUp, c.stayedUp);
    EXPECT_EQ(ReadFile(Root() + "/" + name), c.written ? "' x Print 1\n" : "Print 1\n");
    EXPECT_EQ(IsOpen(name), !c.closed);
    if (c.closed) continue;
    EXPECT_EQ(GetActiveBuffer(window), b) << "the tab stays in front";
    EXPECT_EQ(GetBufferText(*b), u"' x Print 1\n") << "no key reached the editor";
    EXPECT_TRUE(IsBufferModified(*b));
    // Taken up again by the keyboard: the next Ctrl+W asks again.
    Queue(SDLK_W, SDL_KMOD_LCTRL);
    AnswerWith({{{kTab, kSpace}}});
    EXPECT_FALSE(IsOpen(name));
  }
}

// File, Close chosen with the mouse; the question is then answered with
// the keyboard.
TEST_F(SaveQuestionKeys, CloseFromTheFileMenuThenEnterSaves) {
  CreateWithRealBox();
  OpenAndType("menu.vexa", "Print 2\n", "' y ");
  VX_MENU* menu = OpenMenuWithTheMouse(u"File");
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(QueueMenuRowClick(menu, kCmdFileClose));
  AnswerWith({{{kEnter}}});
  ASSERT_EQ(asked, std::vector<std::string>{"menu.vexa: save the changes?"});
  EXPECT_EQ(answered.back(), kIdSave);
  EXPECT_EQ(ReadFile(Root() + "/menu.vexa"), "' y Print 2\n");
  EXPECT_FALSE(IsOpen("menu.vexa"));
}

// File, Close All asks about the modified tabs from the last one back, and
// its first Cancel stops it there: the tabs before it are neither asked
// about nor closed.
TEST_F(SaveQuestionKeys, CloseAllStopsAtTheFirstCancel) {
  CreateWithRealBox();
  OpenAndType("one.vexa", "Print 1\n", "' 1 ");
  OpenAndType("two.vexa", "Print 2\n", "' 2 ");
  ASSERT_TRUE(OpenDocument(window, U16(WriteFile("three.vexa", "Print 3\n"))));
  OpenAndType("four.vexa", "Print 4\n", "' 4 ");
  VX_MENU* menu = OpenMenuWithTheMouse(u"File");
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(QueueMenuRowClick(menu, kCmdFileCloseAll));
  AnswerWith({{{kTab, kSpace}}, {{kEscape}}});
  EXPECT_EQ(asked, (std::vector<std::string>{"four.vexa: save the changes?", "two.vexa: save the changes?"}));
  EXPECT_EQ(answered, (std::vector<int32_t>{kIdDontSave, kIdCancel}));
  EXPECT_FALSE(IsOpen("four.vexa"));
  EXPECT_FALSE(IsOpen("three.vexa")) << "an unmodified tab closes without a question";
  EXPECT_TRUE(IsOpen("two.vexa"));
  EXPECT_TRUE(IsOpen("one.vexa"));
  EXPECT_EQ(ReadFile(Root() + "/four.vexa"), "Print 4\n");
  EXPECT_EQ(ReadFile(Root() + "/two.vexa"), "Print 2\n");
  EditBuffer* two = FindOpenBuffer(window, U16(Root() + "/two.vexa"));
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(GetBufferText(*two), u"' 2 Print 2\n");
  EXPECT_TRUE(IsBufferModified(*two));
}

// Enter (Save) on an untitled tab asks where to save it; a file dialog
// that is cancelled saves nothing, and the tab stays with its text. On
// quitting, the window then stays too.
TEST_F(SaveQuestionKeys, SaveOfAnUntitledTabWithoutANameKeepsIt) {
  CreateWithRealBox();
  NewFile(window);
  EditBuffer* b = GetActiveBuffer(window);
  ASSERT_NE(b, nullptr);
  Type("Print 3");
  for (const bool quit : {false, true}) {
    SCOPED_TRACE(quit ? "the close button" : "Ctrl+W");
    const size_t dialogs = fileDialogs.size();
    if (quit) {
      SDL_Event close{};
      close.type = SDL_EVENT_WINDOW_CLOSE_REQUESTED;
      close.window.windowID = WindowId();
      Push(close);
    } else {
      Queue(SDLK_W, SDL_KMOD_LCTRL);
    }
    AnswerWith({{{kEnter}}});
    EXPECT_EQ(answered.back(), kIdSave);
    EXPECT_EQ(fileDialogs.size(), dialogs + 1) << "a name is asked for";
    ASSERT_GE(BufferIndex(window, b), 0);
    EXPECT_EQ(GetBufferText(*b), u"Print 3");
    EXPECT_TRUE(IsBufferModified(*b));
    EXPECT_EQ(Host()->closeRequested, 0);
  }
}

// Quitting with two modified tabs (the window's close button, or the end
// of the session) asks about each, the last tab first. A Cancel stops the
// quit there: the window stays, with every tab not yet closed and its
// edits; what was answered before it is done.
TEST_F(SaveQuestionKeys, QuittingWithTwoModifiedTabsAsksAboutEach) {
  const struct Case {
    const char* what;
    std::vector<Answer> keys;
    std::vector<int32_t> answers;
    bool firstWritten, secondWritten;  // first.vexa (asked last), second.vexa (asked first)
    bool firstOpen, secondOpen, closing;
  } cases[] = {
      {"Escape at once", {{{kEscape}}}, {kIdCancel}, false, false, true, true, false},
      {"Enter, then Escape", {{{kEnter}}, {{kEscape}}}, {kIdSave, kIdCancel}, false, true, true, false, false},
      {"Tab Space twice", {{{kTab, kSpace}}, {{kTab, kSpace}}}, {kIdDontSave, kIdDontSave}, false, false, false,
       false, true},
      {"Enter twice", {{{kEnter}}, {{kEnter}}}, {kIdSave, kIdSave}, true, true, false, false, true},
  };
  for (const bool quit : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(quit ? "a quit (the session ends), " : "the close button, ") + c.what);
      InitMainWindowRecord(window);
      asked.clear();
      answered.clear();
      boxId = 0;
      CreateWithRealBox();
      EditBuffer* first = OpenAndType("first.vexa", "Print 1\n", "' a ");
      EditBuffer* second = OpenAndType("second.vexa", "Print 2\n", "' b ");
      SDL_Event close{};
      close.type = quit ? SDL_EVENT_QUIT : SDL_EVENT_WINDOW_CLOSE_REQUESTED;
      close.window.windowID = quit ? 0 : WindowId();
      Push(close);
      AnswerWith(c.keys);
      std::vector<std::string> expected = {"second.vexa: save the changes?", "first.vexa: save the changes?"};
      expected.resize(c.answers.size());
      EXPECT_EQ(asked, expected);
      EXPECT_EQ(answered, c.answers);
      EXPECT_EQ(ReadFile(Root() + "/first.vexa"), c.firstWritten ? "' a Print 1\n" : "Print 1\n");
      EXPECT_EQ(ReadFile(Root() + "/second.vexa"), c.secondWritten ? "' b Print 2\n" : "Print 2\n");
      EXPECT_EQ(IsOpen("first.vexa"), c.firstOpen);
      EXPECT_EQ(IsOpen("second.vexa"), c.secondOpen);
      if (c.firstOpen) {
        EXPECT_EQ(GetBufferText(*first), u"' a Print 1\n");
      }
      if (c.secondOpen) {
        EXPECT_EQ(GetBufferText(*second), u"' b Print 2\n");
      }
      ASSERT_NE(window.MainForm, nullptr);
      EXPECT_EQ(Host()->closeRequested != 0, c.closing);
      Destroy();
      // The next case starts from files as they were.
      WriteFile("first.vexa", "Print 1\n");
      WriteFile("second.vexa", "Print 2\n");
    }
  }
}

}  // namespace save_question_keys_test
