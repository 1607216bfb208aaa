// Habits of people typing in the main window's editor, with keys queued
// as fast as a keyboard gives them: what they type lands in the file shown,
// whatever popped up on the way.

#include <gtest/gtest.h>

#include "base/text.h"
#include "core/instance/instance.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/instance.h"
#include "tests/mainwin/mw_fixture.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxCodeEdit/vxCompletionPopup.h"

namespace typing_habits_test {

using namespace vx;

class TypingHabits : public mwtest::MainWindowTest {
 protected:
  EditBuffer* Open(const std::string& name, const std::string& bytes) {
    EXPECT_TRUE(OpenDocument(window, U16(WriteFile(name, bytes))));
    return GetActiveBuffer(window);
  }
  // Queues every key of `typed` before the window handles any (Enter for a
  // line feed, one text event per other character), then lets it work.
  void Burst(const std::string& typed) {
    for (char c : typed) {
      if (c == '\n') {
        for (bool down : {true, false}) {
          SDL_Event e = sdltest::KeyEvent(WindowId(), down, SDLK_RETURN);
          e.key.scancode = SDL_SCANCODE_RETURN;
          Push(e);
        }
      } else {
        Push(sdltest::TextEvent(WindowId(), SDL_strdup(std::string(1, c).c_str())));
      }
    }
    Pump(10);
  }
  static std::string Text(EditBuffer* b) { return U8(CodeView_GetText(&b->View)); }
};

// A file that another launch hands over (or any other way a buffer comes
// to the front without a key or a click) takes the keys typed next, also
// when the list of keywords was open in the file before it.
TEST_F(TypingHabits, AFileBroughtToTheFrontTakesTheKeysFromAnOpenList) {
  Create();
  EditBuffer* a = Open("a.vexa", "");
  CodeView_SetEOLMode(&a->View, 2, false);
  Burst("For i = 1 To 2\nNext");
  ASSERT_TRUE(CompletionPopup_IsVisible(&window.Completion)) << "the keyword list \"Next\" opens";
  const std::string b = WriteFile("b.vexa", "");
  ASSERT_FALSE(WriteInboxMessage(ConfigDir(), {U16(b)}).empty());
  ASSERT_EQ(DrainInboxIntoWindow(window, 0), 1);  // what the inbox timer does
  EditBuffer* shown = GetActiveBuffer(window);
  ASSERT_NE(shown, a);
  EXPECT_FALSE(CompletionPopup_IsVisible(&window.Completion));
  Burst("Do");
  EXPECT_EQ(Text(shown), "Do");
  EXPECT_EQ(Text(a), "For i = 1 To 2\n    Next\nnext");
  // Shown again, the first file takes its keys where its caret was.
  ShowBuffer(window, a);
  Burst(" i");
  EXPECT_EQ(Text(a), "For i = 1 To 2\nNext i") << "the typed closer takes the place of the inserted one";
  EXPECT_EQ(Text(shown), "Do");
}

}  // namespace typing_habits_test
