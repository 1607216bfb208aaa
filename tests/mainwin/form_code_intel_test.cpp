// Code intelligence in a form's code half while the form is on its design
// surface: the controls placed there are known to completion after "this."
// and after a control's name, to F12 and to the symbol picker, whether or
// not the form was saved and whether or not its generated half is on disk.
#include "designer_fixture.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/text.h"
#include "core/commands/commands.h"
#include "core/parserbridge/parser_bridge.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/intel_window.h"
#include "mainwin/picker.h"
#include "panels/picker_popup.h"
#include "platform/fs.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxCodeEdit/vxCompletionPopup.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"

namespace mwtest {
namespace form_code_intel_test {

using namespace vx;

class FormCodeIntel : public DesignerTest {
 protected:
  // Design > New Form... with the mouse, the dialog answered with
  // frmShop.vxform in the test's folder: the new form on its surface.
  DesignSurface* NewFormFromTheMenu() {
    Create();
    window.Config.Settings.vexa = U16(VEXA_EXE);
    EXPECT_TRUE(StartCodeIntelligence(window));
    fileAnswers.push_back(U16(Root() + "/frmShop.vxform"));
    VX_MENU* design = OpenMenuWithTheMouse(u"Design");
    if (!design || !QueueMenuRowClick(design, kCmdFormNewForm)) {
      ADD_FAILURE() << "no New Form row in the Design menu";
      return nullptr;
    }
    Pump();
    EXPECT_TRUE(PumpUntil([&] { return GetActiveBuffer(window) && GetActiveBuffer(window)->FormDesigner; }));
    EditBuffer* form = GetActiveBuffer(window);
    if (!form || !form->FormDesigner) return nullptr;
    EXPECT_EQ(U8(form->Path), FormPath());
    return form->FormDesigner;
  }
  std::string FormPath() const { return Root() + "/frmShop/frmShop.vxform"; }
  std::string CodePath() const { return Root() + "/frmShop/frmShop.vexa"; }
  std::string DesignPath() const { return Root() + "/frmShop/frmShop.design.vexa"; }
  // A double click on the toolbox's row of TYPE: a control of it on the
  // form, selected; its name.
  std::u16string Place(DesignSurface* s, std::u16string_view type) {
    const int64_t row = ToolboxRow(type);
    EXPECT_GE(row, 0) << U8(std::u16string(type));
    if (row < 0) return u"";
    const size_t before = s->Form.controls.size();
    ClickRow(window.FormPalettes.ToolboxList, row);
    ClickRow(window.FormPalettes.ToolboxList, row, 2);
    EXPECT_EQ(s->Form.controls.size(), before + 1);
    return s->Form.controls.size() > before ? s->Form.controls.back().name : u"";
  }
  // Until no scan is in flight and none is due.
  void Settle() {
    EXPECT_TRUE(PumpUntil(
        [&] {
          return ParserBridge_PendingCount(WindowCodeIntel(window).bridge) == 0 && window.Intel.RescanPending.empty() &&
                 window.Intel.ScansAfterFirstFrame.empty();
        },
        30000))
        << U8(window.Intel.LastScanError);
  }
  // Shift+F7 from the form: its code half, shown and scanned.
  EditBuffer* ToTheCode() {
    Press(SDLK_F7, SDL_KMOD_LSHIFT);
    EditBuffer* code = GetActiveBuffer(window);
    EXPECT_TRUE(code && U8(code->Path) == CodePath());
    Settle();
    return code && U8(code->Path) == CodePath() ? code : nullptr;
  }
  void ToTheForm() {
    Press(SDLK_F7, SDL_KMOD_LSHIFT);
    EXPECT_EQ(U8(GetActiveBuffer(window)->Path), FormPath());
  }
  void TypeChars(const std::string& text) {
    for (char c : text) Type(std::string(1, c));
  }
  // What typing TEXT in the handler's body offers: the completion list's
  // rows (none when it did not open). The typed text is taken back
  // afterwards.
  std::vector<std::u16string> OfferedAfter(EditBuffer* code, const std::string& text) {
    CodeView_GotoPos(&code->View, bodyPos_);
    TypeChars(text);
    std::vector<std::u16string> rows;
    if (CompletionPopup_IsVisible(&window.Completion))
      for (int32_t i = 0; i < CompletionPopup_GetCount(&window.Completion); ++i)
        rows.push_back(CompletionPopup_GetRow(&window.Completion, i).Text);
    Press(SDLK_ESCAPE);
    EXPECT_FALSE(CompletionPopup_IsVisible(&window.Completion));
    for (size_t i = 0; i < text.size(); ++i) Press(SDLK_BACKSPACE);
    EXPECT_EQ(CodeView_GetCaretPos(&code->View), bodyPos_);
    return rows;
  }
  static bool Has(const std::vector<std::u16string>& rows, const std::u16string& name) {
    return std::find(rows.begin(), rows.end(), name) != rows.end();
  }
  // A double click on the control on the canvas: its Click handler in the
  // code half, shown with the caret in its body, and the scan that follows.
  EditBuffer* ToTheHandler(DesignSurface* s, const std::u16string& control) {
    const int32_t scans = window.Intel.ScansCompleted;
    ClickControl(s, control);
    ClickControl(s, control, 2);
    EditBuffer* code = GetActiveBuffer(window);
    EXPECT_TRUE(code && U8(code->Path) == CodePath());
    if (!code || U8(code->Path) != CodePath()) return nullptr;
    EXPECT_NE(GetBufferText(*code).find(u"sub Form." + control + u"_Click( )\n"), std::u16string::npos);
    bodyPos_ = CodeView_GetCaretPos(&code->View);
    EXPECT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted > scans; }, 30000));
    Settle();
    return code;
  }
  // A space typed in the handler's body and taken back, and the scan that
  // the pause after the edit brings.
  void EditAndWaitForTheScan(EditBuffer* code) {
    CodeView_GotoPos(&code->View, bodyPos_);
    const int32_t scans = window.Intel.ScansCompleted;
    Type(" ");
    Press(SDLK_BACKSPACE);
    EXPECT_TRUE(PumpUntil([&] { return window.Intel.ScansCompleted > scans; }, 30000));
    Settle();
  }
  // After "this." (the form a handler runs for) the list offers the
  // controls, and after each control's name and a dot its members.
  void ExpectControlsKnown(EditBuffer* code, const std::u16string& button, const std::u16string& box) {
    const std::vector<std::u16string> own = OfferedAfter(code, "this.");
    EXPECT_TRUE(Has(own, button)) << U8(window.Intel.LastScanError);
    EXPECT_TRUE(Has(own, box));
    EXPECT_FALSE(OfferedAfter(code, U8(button) + ".").empty()) << U8(button);
    EXPECT_FALSE(OfferedAfter(code, U8(box) + ".").empty()) << U8(box);
  }
  PickerPopup& P() { return WindowPicker(window); }
  // Ctrl+P and NAME typed: the name cells of the rows the picker shows.
  std::vector<std::u16string> PickedFor(const std::u16string& name) {
    Ctrl(SDLK_P);
    EXPECT_TRUE(IsPickerOpen(&P()));
    TypeChars(U8(name));
    std::vector<std::u16string> names;
    for (int32_t item : P().Display) names.push_back(P().Items[static_cast<size_t>(item)].Cells[1]);
    return names;
  }
  // Where the journeys start: a new form from the menu, a button and a
  // text box placed on it, and the button's Click handler shown in the
  // code half. The code half is null when a step failed.
  struct Placed {
    DesignSurface* surface = nullptr;
    std::u16string button, box;
    EditBuffer* code = nullptr;
  };
  Placed NewFormWithAButtonAndABox() {
    Placed p;
    p.surface = NewFormFromTheMenu();
    if (!p.surface) return p;
    p.button = Place(p.surface, u"Button");
    p.box = Place(p.surface, u"TextBox");
    if (!p.button.empty() && !p.box.empty()) p.code = ToTheHandler(p.surface, p.button);
    return p;
  }
  // A line that sets the control's caption typed into the handler's body,
  // the list closed, and the caret put into the control's name; the line.
  std::string TypeAUseOf(EditBuffer* code, const std::u16string& control) {
    const std::string use = U8(control) + ".Caption = \"Go\"";
    CodeView_GotoPos(&code->View, bodyPos_);
    TypeChars(use);
    Press(SDLK_ESCAPE);
    EXPECT_EQ(CodeView_GetTextRange(&code->View, bodyPos_, CodeView_GetCaretPos(&code->View)), U16(use));
    CodeView_GotoPos(&code->View, bodyPos_ + 2);
    return use;
  }
  int64_t bodyPos_ = 0;
};

// A new form not yet saved, then saved, then a control renamed: the code
// half's scan follows what the designer holds each time.
TEST_F(FormCodeIntel, ControlsOfANewFormAreKnownBeforeAndAfterItIsSaved) {
  auto [s, button, box, code] = NewFormWithAButtonAndABox();
  ASSERT_NE(code, nullptr) << U8(window.StatusMessage);
  ExpectControlsKnown(code, button, box);
  // The symbol picker lists the handler of the button placed but not saved;
  // Escape closes it.
  EXPECT_EQ(PickedFor(button + u"_"), std::vector<std::u16string>{u"Form." + button + u"_Click"});
  Press(SDLK_ESCAPE);
  EXPECT_FALSE(IsPickerOpen(&P()));

  // Ctrl+S on the form writes its generated half; F12 on the button's name
  // in the handler then goes to its declaration there.
  ToTheForm();
  Ctrl(SDLK_S);
  ASSERT_TRUE(PumpUntil([&] { return !IsBufferModified(*FindOpenBuffer(window, U16(FormPath()))); }));
  ASSERT_TRUE(IsRegularFile(DesignPath()));
  ASSERT_EQ(ToTheCode(), code);
  ExpectControlsKnown(code, button, box);
  const std::string use = TypeAUseOf(code, button);
  Press(SDLK_F12);
  EditBuffer* shown = GetActiveBuffer(window);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(U8(shown->Path), DesignPath()) << U8(window.StatusMessage);
  const std::u16string line = CodeView_GetLineText(&shown->View, CodeView_GetCaretLine(&shown->View) - 1);
  EXPECT_NE(line.find(button), std::u16string::npos) << U8(line);
  ShowBuffer(window, code);
  CodeView_GotoPos(&code->View, bodyPos_ + static_cast<int64_t>(use.size()));
  for (size_t i = 0; i < use.size(); ++i) Press(SDLK_BACKSPACE);

  // The button renamed in the inspector: the new name is offered, the old
  // one no longer, once the code half is scanned again.
  ToTheForm();
  ClickControl(s, button);
  TypeIntoRow(u"@Name", "btnBuy");
  ASSERT_EQ(s->Form.controls[0].name, u"btnBuy") << U8(window.StatusMessage);
  ASSERT_EQ(ToTheHandler(s, u"btnBuy"), code);
  const std::vector<std::u16string> own = OfferedAfter(code, "this.");
  EXPECT_TRUE(Has(own, u"btnBuy"));
  EXPECT_FALSE(Has(own, button));
  EXPECT_TRUE(Has(own, box));
  // The generated half F12 opened still shows the text saved before the
  // rename; the code half's handler is listed by its new name only.
  const std::vector<std::u16string> picked = PickedFor(u"_Click");
  EXPECT_TRUE(Has(picked, u"Form.btnBuy_Click"));
  EXPECT_FALSE(Has(picked, u"Form." + button + u"_Click"));
  Press(SDLK_ESCAPE);
}

// The generated half deleted on disk while the form is open: the designer
// still holds it, so the code half's scan still knows the controls.
TEST_F(FormCodeIntel, ControlsAreKnownWhileTheGeneratedHalfIsMissingOnDisk) {
  auto [s, button, box, code] = NewFormWithAButtonAndABox();
  ASSERT_NE(code, nullptr) << U8(window.StatusMessage);
  ASSERT_EQ(std::remove(DesignPath().c_str()), 0);
  EditAndWaitForTheScan(code);
  ExpectControlsKnown(code, button, box);
  EXPECT_EQ(PickedFor(button + u"_"), std::vector<std::u16string>{u"Form." + button + u"_Click"});
  Press(SDLK_ESCAPE);
  // F12 on the button's name: its declaration is in a file that is not
  // there to open, so the caret stays where it is, and nothing is said.
  (void)TypeAUseOf(code, button);
  window.StatusMessage.clear();
  Press(SDLK_F12);
  EXPECT_EQ(GetActiveBuffer(window), code);
  EXPECT_EQ(CodeView_GetCaretPos(&code->View), bodyPos_ + 2);
  EXPECT_EQ(U8(window.StatusMessage), "");
  EXPECT_FALSE(IsRegularFile(DesignPath()));  // the scan wrote nothing
}

}  // namespace form_code_intel_test
}  // namespace mwtest
