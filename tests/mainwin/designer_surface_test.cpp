// The main window's side of the form design surface: the questions and
// commands it answers for the surface.
#include "mw_fixture.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/text.h"
#include "core/commands/commands.h"
#include "design/surface/surface.h"
#include "documents/documents.h"
#include "design/formdesigner/palettes.h"
#include "design/formdesigner/properties_apply.h"
#include "design/formdesigner/properties_model.h"
#include "design/formdesigner/properties_rows.h"
#include "design/formfile/formtoml.h"
#include "mainwin/buffer_save.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/construct.h"
#include "mainwin/designer_surface.h"
#include "mainwin/layout.h"
#include "platform/fs.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"
#include "vxControls/vxScrollPanel/vxScrollPanel.h"
#include "vxControls/vxTabBar/vxTabBar.h"
#include "vxControls/vxTextBox/vxTextBox.h"
#include "vxControls/vxHost/vxScreenshot.h"

namespace mwtest {
namespace designer_surface_test {

constexpr const char* kForm =
    "format = 1\n\n[form]\ncaption = \"Tried Out\"\nwidth = 300\nheight = 200\n\n"
    "[[control]]\nname = \"btnOK\"\ntype = \"Button\"\nx = 10\ny = 10\nw = 80\nh = 24\n";

class DesignerSurface : public MainWindowTest {
 protected:
  // frmA open in the designer; WITH_CLICK binds btnOK's Click to btnOK_Click.
  DesignSurface* OpenForm(bool withClick = false) {
    return OpenFormText(std::string(kForm) + (withClick ? "\n[control.events]\nClick = \"btnOK_Click\"\n" : ""));
  }
  // TEXT as frmA, open in the designer.
  DesignSurface* OpenFormText(const std::string& text) {
    formPath = WriteFile("F/frmA/frmA.vxform", text);
    Create();
    EXPECT_TRUE(vx::OpenDocument(window, vx::U16(formPath)));
    Pump();
    form = vx::FindOpenBuffer(window, vx::U16(formPath));
    return form ? form->FormDesigner : nullptr;
  }
  void CanvasClick(DesignSurface* s, int32_t x, int32_t y, int clicks) {
    VXRECT r{};
    vxWidget_WindowRect(s->CanvasWidget, &r);
    Click(static_cast<float>(r.left + x), static_cast<float>(r.top + y), SDL_BUTTON_LEFT, clicks);
  }
  // Presses the mouse on the control, moves it DX pixels to the right in
  // two steps and lets go.
  void DragRight(DesignSurface* s, std::u16string_view control, float dx) {
    VXRECT r{};
    vxWidget_WindowRect(ControlWidget(s, control), &r);
    const float x0 = static_cast<float>(r.left + 5), y0 = static_cast<float>(r.top + 5);
    MouseMove(x0, y0);
    Push(sdltest::ButtonEvent(WindowId(), true, SDL_BUTTON_LEFT, x0, y0, 1));
    Pump();
    MouseMove(x0 + dx / 2, y0);
    MouseMove(x0 + dx, y0);
    Push(sdltest::ButtonEvent(WindowId(), false, SDL_BUTTON_LEFT, x0 + dx, y0, 1));
    Pump();
  }
  // Clicks the middle of the control on the canvas, as a user selects it.
  void SelectByClick(DesignSurface* s, std::u16string_view control) {
    const VXRECT b = WidgetRectInCanvas(s, ControlWidget(s, control));
    CanvasClick(s, (b.left + b.right) / 2, (b.top + b.bottom) / 2, 1);
  }
  // The editor of the inspector's row KEY, once the palettes' deferred
  // refresh has caught up with the selection and shows SHOWN in it,
  // scrolled into view as a user scrolls to it.
  VX_WIDGET* RowEditor(std::u16string_view key, const std::u16string& shown) {
    VX_WIDGET* box = nullptr;
    PumpUntil([&] {
      const DesignSurface* s = window.FormPalettes.Surface;
      if (!s || window.FormPalettes.InspectorKey != vx::InspectorKeyOf(s->Form, s->Selection)) return false;
      const int32_t row = vx::RowOfKey(window.FormPalettes, key);
      box = row < 0 ? nullptr : window.FormPalettes.Rows[static_cast<size_t>(row)].Editor;
      return box && vxTextBox_GetText(box) == shown;
    });
    if (box && window.FormPalettes.PropertiesPanel) {
      vxScrollPanel_ScrollIntoView(window.FormPalettes.PropertiesPanel, box, 0);
      Pump();
    }
    return box;
  }
  // Clicks into that row, types TEXT over what it shows and presses Enter.
  void TypeIntoRow(std::u16string_view key, const std::u16string& shown, const std::string& text) {
    VX_WIDGET* box = RowEditor(key, shown);
    ASSERT_NE(box, nullptr);
    ClickWidget(box);
    Ctrl(SDLK_A);
    Type(text);
    Press(SDLK_RETURN);
  }
  std::string CodeText() {
    vx::EditBuffer* code = vx::FindOpenBuffer(window, vx::U16(Root() + "/F/frmA/frmA.vexa"));
    return code ? vx::U8(vx::GetBufferText(*code)) : std::string();
  }
  // Saves the form, as a build saves first: btnOK's Click stays bound, in the
  // file too (a handler whose sub the code lacks would be unbound).
  void SaveAndExpectClickBound(DesignSurface* s) {
    Ctrl(SDLK_S);
    EXPECT_FALSE(vx::IsBufferModified(*form));
    ASSERT_EQ(s->Form.controls.size(), 1u);
    EXPECT_EQ(ValueList_Get(s->Form.controls[0].events, u"Click", u""), u"btnOK_Click");
    const std::string onDisk = ReadFile(formPath);
    EXPECT_NE(onDisk.find("Click = \"btnOK_Click\""), std::string::npos) << onDisk;
  }
  std::string formPath;
  vx::EditBuffer* form = nullptr;
};

TEST_F(DesignerSurface, AFormOpensOnItsSurfaceInThePane) {
  DesignSurface* s = OpenForm();
  ASSERT_NE(s, nullptr) << vx::U8(window.StatusMessage);
  EXPECT_EQ(window.StatusMessage, u"");
  EXPECT_EQ(s->HookData, &window);
  ASSERT_EQ(s->Form.controls.size(), 1u);
  EXPECT_TRUE(s->SurfaceWidget->visible);
  EXPECT_FALSE(form->View.Editor->visible);
  EXPECT_EQ(vx::GetActiveBuffer(window), form);
}

// A form file the designer can't show opens as text, and the status line
// says why: the table and the key at fault.
TEST_F(DesignerSurface, AFormThatDoesNotReadOpensAsTextSayingWhy) {
  EXPECT_EQ(OpenFormText(std::string(kForm) + "colour = \"red\"\n"), nullptr);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(vx::GetActiveBuffer(window), form);
  EXPECT_TRUE(form->View.Editor->visible);
  // The reader's text goes on to list the keys a control takes.
  const std::string why = "frmA.vxform: can't be shown as a form; opened as text (control 'btnOK': unknown key 'colour' (";
  EXPECT_EQ(vx::U8(window.StatusMessage).substr(0, why.size()), why);
}

// Forms written by hand with a mistake the designer can't show open as
// text, the file's own text shown whole, and the status line names the
// control at fault: by its name, or by its place in the file when it has
// none (a table written [control] where [[control]] was meant, or one that
// lost its name line).
TEST_F(DesignerSurface, AHandWrittenFormItCantShowNamesTheControlAtFault) {
  Create();
  const std::string head = "format = 1\n\n[form]\ncaption = \"Hand\"\n";
  struct Case {
    const char* file;
    std::string text;
    const char* why;
  };
  const Case cases[] = {
      {"single", head + "\n[control]\nname = \"btnOK\"\ntype = \"Button\"\nx = 10\n", "control #1 has no type"},
      {"notype", head + "\n[[control]]\nname = \"btnOK\"\ntype = \"Button\"\n\n[[control]]\nname = \"lblA\"\nx = 4\n",
       "lblA has no type"},
      {"lower", head + "\n[[control]]\nname = \"btnOK\"\ntype = \"button\"\n", "btnOK: unknown control type 'button'"},
      {"noname", head + "\n[[control]]\nname = \"btnOK\"\ntype = \"Button\"\n\n[[control]]\ntype = \"Label\"\n"
                        "parent = \"pnl\"\n",
       "control #2: parent 'pnl' doesn't exist"},
  };
  for (const Case& c : cases) {
    const std::string path = WriteFile(std::string("H/") + c.file + ".vxform", c.text);
    window.StatusMessage.clear();
    ASSERT_TRUE(vx::OpenDocument(window, vx::U16(path))) << c.file;
    Pump();
    vx::EditBuffer* b = vx::FindOpenBuffer(window, vx::U16(path));
    ASSERT_NE(b, nullptr) << c.file;
    EXPECT_EQ(b->FormDesigner, nullptr) << c.file;
    EXPECT_EQ(vx::GetActiveBuffer(window), b) << c.file;
    EXPECT_TRUE(b->View.Editor->visible) << c.file;
    EXPECT_EQ(vx::U8(vx::GetBufferText(*b)), c.text) << c.file;
    EXPECT_EQ(vx::U8(window.StatusMessage),
              std::string(c.file) + ".vxform: can't be shown as a form; opened as text (" + c.why + ")");
  }
}

// A form that another program rewrites with a key the reader refuses goes
// back to text, and the status line says why, as opening it would.
TEST_F(DesignerSurface, AFormRewrittenOnDiskBeyondTheDesignerSaysWhyItIsText) {
  ASSERT_NE(OpenForm(), nullptr);
  const auto before = std::filesystem::last_write_time(formPath);
  std::ofstream(formPath, std::ios::binary | std::ios::trunc) << std::string(kForm) + "colour = \"red\"\n";
  std::filesystem::last_write_time(formPath, before + std::chrono::seconds(3));
  vx::CheckFilesOnDisk(window);
  Pump();
  EXPECT_EQ(form->FormDesigner, nullptr);
  EXPECT_TRUE(form->View.Editor->visible);
  const std::string why = "frmA.vxform: can't be shown as a form; opened as text (control 'btnOK': unknown key 'colour' (";
  EXPECT_EQ(vx::U8(window.StatusMessage).substr(0, why.size()), why);
}

// The inspector checks a new name against the form's own name, the file's
// stem, as generating the form's code does.
TEST_F(DesignerSurface, ARenameToTheFormsOwnNameIsRefused) {
  DesignSurface* s = OpenForm();
  ASSERT_NE(s, nullptr);
  SelectByClick(s, u"btnOK");
  TypeIntoRow(u"@Name", u"btnOK", "FrmA");
  EXPECT_EQ(vx::U8(window.StatusMessage), "control 'FrmA' has the same name as its form");
  EXPECT_EQ(s->Form.controls[0].name, u"btnOK");
  TypeIntoRow(u"@Name", u"btnOK", "frmForm");
  EXPECT_EQ(s->Form.controls[0].name, u"frmForm");
}

TEST_F(DesignerSurface, EditsAreTheBuffersTextAndUndoRedoReloadTheSurface) {
  DesignSurface* s = OpenForm();
  ASSERT_NE(s, nullptr);
  s->PlaceType = u"Label";
  const VXRECT f = FormRectInCanvas(s);
  CanvasClick(s, f.left + 60, f.top + 100, 1);
  ASSERT_EQ(s->Form.controls.size(), 2u);
  const std::string placed = vx::U8(vx::GetBufferText(*form));
  EXPECT_NE(placed.find("type = \"Label\""), std::string::npos) << placed;
  EXPECT_TRUE(vx::IsBufferModified(*form));
  Ctrl(SDLK_Z);
  EXPECT_EQ(s->Form.controls.size(), 1u);
  EXPECT_EQ(vx::U8(vx::GetBufferText(*form)), kForm);
  EXPECT_FALSE(vx::IsBufferModified(*form));
  Press(SDLK_Z, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
  EXPECT_EQ(s->Form.controls.size(), 2u);
  EXPECT_EQ(vx::U8(vx::GetBufferText(*form)), placed);
}

TEST_F(DesignerSurface, AMoveAndAnEditOfXOnASavedFormAreEachOneUndoStep) {
  // The form as the designer saves it, so that changes hand on lines.
  vx::FormDoc doc;
  std::u16string error;
  ASSERT_TRUE(vx::ParseFormToml(vx::U16(kForm), doc, error));
  const std::string saved = vx::U8(vx::WriteFormToml(doc));
  DesignSurface* s = OpenFormText(saved);
  ASSERT_NE(s, nullptr);
  VXRECT r{};
  vxWidget_WindowRect(ControlWidget(s, u"btnOK"), &r);
  const float x0 = static_cast<float>(r.left + 5), y0 = static_cast<float>(r.top + 5);
  MouseMove(x0, y0);
  Push(sdltest::ButtonEvent(WindowId(), true, SDL_BUTTON_LEFT, x0, y0, 1));
  Pump();
  MouseMove(x0 + 20, y0 + 4);
  MouseMove(x0 + 40, y0 + 8);
  Push(sdltest::ButtonEvent(WindowId(), false, SDL_BUTTON_LEFT, x0 + 40, y0 + 8, 1));
  Pump();
  ASSERT_EQ(s->Form.controls.size(), 1u);
  const int32_t movedX = s->Form.controls[0].x;  // on the grid
  EXPECT_GT(movedX, 10);
  const std::string moved = vx::U8(vx::GetBufferText(*form));
  EXPECT_EQ(moved, vx::U8(vx::WriteFormToml(s->Form)));
  EXPECT_TRUE(vx::IsBufferModified(*form));
  // The inspector's X row, as a user types a number into it.
  s->Selection.assign(1, u"btnOK");
  EXPECT_EQ(vx::ApplyInspectorEditTo(s, u"@X", u"70"), u"");
  const std::string edited = vx::U8(vx::GetBufferText(*form));
  EXPECT_EQ(edited, vx::U8(vx::WriteFormToml(s->Form)));
  Ctrl(SDLK_Z);
  EXPECT_EQ(vx::U8(vx::GetBufferText(*form)), moved);
  EXPECT_EQ(s->Form.controls[0].x, movedX);
  Ctrl(SDLK_Z);
  EXPECT_EQ(vx::U8(vx::GetBufferText(*form)), saved);
  EXPECT_EQ(s->Form.controls[0].x, 10);
  EXPECT_FALSE(vx::IsBufferModified(*form));
  Press(SDLK_Z, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
  EXPECT_EQ(vx::U8(vx::GetBufferText(*form)), moved);
  Press(SDLK_Z, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
  EXPECT_EQ(vx::U8(vx::GetBufferText(*form)), edited);
  EXPECT_EQ(s->Form.controls[0].x, 70);
}

// A form written by hand, with comments at its head, in and between its
// controls and at its end; the rest as the designer writes it.
constexpr const char* kCommentedForm =
    "# Orders, laid out by hand.\n"
    "format = 1\n"
    "\n"
    "[form]\n"
    "caption = \"Orders\"  # the title bar\n"
    "width = 300\n"
    "height = 200\n"
    "\n"
    "# The customer's name.\n"
    "[[control]]\n"
    "name = \"txtName\"\n"
    "type = \"TextBox\"\n"
    "parent = \"\"\n"
    "x = 10\n"
    "y = 16  # level with btnOK\n"
    "w = 120\n"
    "h = 24\n"
    "\n"
    "# Goes when the form is simplified.\n"
    "[[control]]\n"
    "name = \"lblOld\"\n"
    "type = \"Label\"\n"
    "parent = \"\"\n"
    "x = 10\n"
    "y = 56\n"
    "w = 80\n"
    "h = 20\n"
    "\n"
    "# Confirms the order.\n"
    "[[control]]\n"
    "name = \"btnOK\"\n"
    "type = \"Button\"\n"
    "parent = \"\"\n"
    "x = 150\n"
    "y = 16\n"
    "w = 80\n"
    "h = 24\n"
    "\n"
    "[control.props]\n"
    "# What the user reads on it.\n"
    "Text = \"OK\"\n"
    "\n"
    "# The end of the form.\n";

// The user's comments stay through the designer's edits and saves: each by
// the control it was written in or before, the head's and the end's where
// they were; a deleted control's go with it, a renamed one's stay.
TEST_F(DesignerSurface, AHandWrittenFormKeepsItsCommentsThroughEditsAndSaves) {
  DesignSurface* s = OpenFormText(kCommentedForm);
  ASSERT_NE(s, nullptr) << vx::U8(window.StatusMessage);
  auto text = [&] { return vx::U8(vx::GetBufferText(*form)); };
  ASSERT_EQ(text(), kCommentedForm);

  // An arrow key moves btnOK one grid step.
  SelectByClick(s, u"btnOK");
  ASSERT_EQ(s->Selection, std::vector<std::u16string>{u"btnOK"});
  Press(SDLK_RIGHT);
  ASSERT_EQ(s->Form.controls[2].x, 150 + s->GridSize);
  std::string expected = Replaced(kCommentedForm, "x = 150\n", "x = " + std::to_string(150 + s->GridSize) + "\n");
  EXPECT_EQ(text(), expected);

  // The mouse drags txtName to the right, twice.
  for (int drag = 0; drag < 2; ++drag) {
    const int32_t was = s->Form.controls[0].x;
    DragRight(s, u"txtName", 24);
    const int32_t now = s->Form.controls[0].x;
    ASSERT_GT(now, was);
    ASSERT_EQ(s->Form.controls[0].y, 16);
    expected = Replaced(expected, "x = " + std::to_string(was) + "\ny = 16  #",
                        "x = " + std::to_string(now) + "\ny = 16  #");
    EXPECT_EQ(text(), expected);
  }
  Ctrl(SDLK_S);
  EXPECT_FALSE(vx::IsBufferModified(*form));
  EXPECT_EQ(ReadFile(formPath), expected);

  // A property typed into the inspector, and a rename.
  SelectByClick(s, u"btnOK");
  TypeIntoRow(u"Text", u"OK", "Order");
  expected = Replaced(expected, "Text = \"OK\"", "Text = \"Order\"");
  EXPECT_EQ(text(), expected);
  SelectByClick(s, u"txtName");
  TypeIntoRow(u"@Name", u"txtName", "txtCustomer");
  ASSERT_EQ(s->Form.controls[0].name, u"txtCustomer");
  expected = Replaced(expected, "name = \"txtName\"", "name = \"txtCustomer\"");
  EXPECT_EQ(text(), expected);

  // Sent to the back, btnOK goes first with its comments.
  SelectByClick(s, u"btnOK");
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdFormSendToBack));
  ASSERT_EQ(s->Form.controls[0].name, u"btnOK");
  const std::string okBlock = expected.substr(expected.find("# Confirms"));
  const std::string okTable = okBlock.substr(0, okBlock.find("\n\n# The end") + 1);
  const std::string reordered = Replaced(Replaced(expected, "\n" + okTable, ""), "# The customer's name.\n",
                                         okTable + "\n# The customer's name.\n");
  EXPECT_EQ(text(), reordered);
  Ctrl(SDLK_Z);
  EXPECT_EQ(text(), expected);

  // lblOld deleted with the keyboard takes its comment along.
  SelectByClick(s, u"lblOld");
  Press(SDLK_DELETE);
  ASSERT_EQ(s->Form.controls.size(), 2u);
  const std::string deleted = Replaced(expected,
                                       "# Goes when the form is simplified.\n[[control]]\nname = \"lblOld\"\n"
                                       "type = \"Label\"\nparent = \"\"\nx = 10\ny = 56\nw = 80\nh = 20\n\n",
                                       "");
  EXPECT_EQ(text(), deleted);
  Ctrl(SDLK_Z);
  EXPECT_EQ(text(), expected);
  ASSERT_EQ(s->Form.controls.size(), 3u);
  Press(SDLK_Z, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
  EXPECT_EQ(text(), deleted);
  Ctrl(SDLK_S);
  EXPECT_FALSE(vx::IsBufferModified(*form));
  EXPECT_EQ(ReadFile(formPath), deleted);
  vx::FormDoc doc;
  std::u16string error;
  ASSERT_TRUE(vx::ParseFormToml(vx::U16(ReadFile(formPath)), doc, error)) << vx::U8(error);
  EXPECT_TRUE(doc.problems.empty());
}

// A form written by hand in another editor (a byte-order mark, CR LF line
// ends) with sizes and places no drag would make: a control of no size, one
// far bigger than the form, one off its left and bottom edges. It opens on
// its surface unchanged and a save with no edit keeps its bytes; an arrow
// key on the control the user can click moves only that one, and the others
// keep what the file said, mark and line ends with them.
TEST_F(DesignerSurface, AFormWithSizesNoDragMakesOpensAndKeepsThem) {
  // The file; after an edit the designer writes each control's parent too.
  auto file = [](bool parents, int32_t okX) {
    std::string t = "\xEF\xBB\xBF" "format = 1\r\n\r\n[form]\r\ncaption = \"Odd\"\r\nwidth = 300\r\nheight = 200\r\n";
    const struct {
      const char *name, *type;
      int64_t x, y, w, h;
    } controls[] = {{"lblNone", "Label", 10, 10, 0, 0},
                    {"pnlHuge", "Panel", 0, 150, 2147483647, 2000000000},
                    {"btnAway", "Button", -5000, 90000, 80, 24},
                    {"btnOK", "Button", okX, 40, 80, 24}};
    for (const auto& c : controls)
      t += std::string("\r\n[[control]]\r\nname = \"") + c.name + "\"\r\ntype = \"" + c.type + "\"\r\n" +
           (parents ? "parent = \"\"\r\n" : "") + "x = " + std::to_string(c.x) + "\r\ny = " + std::to_string(c.y) +
           "\r\nw = " + std::to_string(c.w) + "\r\nh = " + std::to_string(c.h) + "\r\n";
    return t;
  };
  const std::string text = file(false, 100);
  DesignSurface* s = OpenFormText(text);
  ASSERT_NE(s, nullptr) << vx::U8(window.StatusMessage);
  EXPECT_EQ(window.StatusMessage, u"");
  EXPECT_FALSE(vx::IsBufferModified(*form));
  Shot("form_sizes_no_drag_makes");
  Ctrl(SDLK_S);
  EXPECT_EQ(ReadFile(formPath), text) << "a save with no edit rewrote the file";

  SelectByClick(s, u"btnOK");
  ASSERT_EQ(s->Selection, std::vector<std::u16string>{u"btnOK"});
  Press(SDLK_RIGHT);
  Ctrl(SDLK_S);
  EXPECT_FALSE(vx::IsBufferModified(*form));
  EXPECT_EQ(ReadFile(formPath), file(true, 100 + s->GridSize));
}

// A drag hands on only the lines it changed while the text is the writer's
// own. Comments shift the lines: a block as long as a control's table
// before the first control put the first control's x line where the
// writer has the second's, and a drag of the second rewrote the first's.
TEST_F(DesignerSurface, ADragAfterAnEditMovesTheDraggedControlInACommentedForm) {
  const std::string table = "\n[[control]]\nname = \"btnB\"\ntype = \"Button\"\nparent = \"\"\nx = 10\ny = 64\n"
                            "w = 80\nh = 24\n";
  const std::string text = "format = 1\n\n[form]\ncaption = \"Shifted\"\nwidth = 300\nheight = 200\n\n"
                           "# Buttons\n#\n# one\n# two\n# three\n# four\n# five\n# six\n# seven\n"
                           "[[control]]\nname = \"btnA\"\ntype = \"Button\"\nparent = \"\"\nx = 10\ny = 10\n"
                           "w = 80\nh = 24\n" +
                           table + "\n[[control]]\nname = \"btnC\"\ntype = \"Button\"\nparent = \"\"\nx = 150\n"
                           "y = 10\nw = 80\nh = 24\n";
  DesignSurface* s = OpenFormText(text);
  ASSERT_NE(s, nullptr) << vx::U8(window.StatusMessage);
  // An edit first, handed on whole.
  SelectByClick(s, u"btnC");
  Press(SDLK_DOWN);
  ASSERT_EQ(s->Form.controls[2].y, 10 + s->GridSize);
  DragRight(s, u"btnB", 24);
  const int32_t moved = s->Form.controls[1].x;
  ASSERT_GT(moved, 10);
  std::string expected = Replaced(text, "x = 150\ny = 10\n", "x = 150\ny = " + std::to_string(10 + s->GridSize) + "\n");
  expected = Replaced(expected, "x = 10\ny = 64\n", "x = " + std::to_string(moved) + "\ny = 64\n");
  EXPECT_EQ(vx::U8(vx::GetBufferText(*form)), expected);
}

// An inspector edit taken back from the Edit menu, with the mouse, while
// the keys are still in the row it was typed into: the row shows the value
// the undo brought back, and leaving the row does not apply the old text
// again; the redo keys bring the edit back in the row too.
TEST_F(DesignerSurface, AnUndoFromTheMenuStaysWhenTheEditedRowIsLeft) {
  DesignSurface* s = OpenForm();
  ASSERT_NE(s, nullptr);
  const std::string opened = vx::U8(vx::GetBufferText(*form));
  SelectByClick(s, u"btnOK");
  TypeIntoRow(u"@Y", u"10", "60");
  ASSERT_EQ(s->Form.controls[0].y, 60);
  VX_WIDGET* y = RowEditor(u"@Y", u"60");
  ASSERT_NE(y, nullptr);
  ASSERT_EQ(vxHost_Focus(Host()), y);
  VX_MENU* edit = OpenMenuWithTheMouse(u"Edit");
  ASSERT_NE(edit, nullptr);
  ASSERT_TRUE(QueueMenuRowClick(edit, vx::kCmdUndo));
  Pump();
  EXPECT_EQ(s->Form.controls[0].y, 10);
  EXPECT_EQ(vx::U8(vx::GetBufferText(*form)), opened);
  EXPECT_NE(RowEditor(u"@Y", u"10"), nullptr) << vx::U8(vxTextBox_GetText(y));
  // The keys leave the row for the canvas, outside the form.
  CanvasClick(s, 4, 4, 1);
  ASSERT_NE(vxHost_Focus(Host()), y);
  Pump();
  EXPECT_EQ(s->Form.controls[0].y, 10);
  EXPECT_EQ(vx::U8(vx::GetBufferText(*form)), opened);
  Press(SDLK_Z, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
  EXPECT_EQ(s->Form.controls[0].y, 60);
  SelectByClick(s, u"btnOK");
  EXPECT_NE(RowEditor(u"@Y", u"60"), nullptr);
}

// A value typed into a row and not yet taken by Enter is taken by Ctrl+S,
// as leaving the row would take it: the file holds what the user sees, and
// the buffer is left unmodified. A value the row refuses is not saved, and
// the row shows the old one again.
TEST_F(DesignerSurface, CtrlSWhileTypingInARowSavesTheTypedValue) {
  const struct {
    const char16_t* key;
    const char16_t* shown;
    const char* typed;
    const char* onDisk;   // a line the saved file holds
    const char16_t* after;  // what the row shows after the save
  } cases[] = {
      {u"@X", u"10", "150", "x = 150\n", u"150"},
      {u"@Name", u"btnOK", "btnGo", "name = \"btnGo\"\n", u"btnGo"},
      {u"@W", u"80", "wide", "w = 80\n", u"80"},
  };
  DesignSurface* s = OpenForm();
  ASSERT_NE(s, nullptr);
  SelectByClick(s, u"btnOK");
  for (const auto& c : cases) {
    SCOPED_TRACE(vx::U8(c.key));
    VX_WIDGET* box = RowEditor(c.key, c.shown);
    ASSERT_NE(box, nullptr);
    ClickWidget(box);
    Ctrl(SDLK_A);
    Type(c.typed);
    ASSERT_EQ(vxHost_Focus(Host()), box);
    Ctrl(SDLK_S);
    const std::string onDisk = ReadFile(formPath);
    EXPECT_NE(onDisk.find(c.onDisk), std::string::npos) << onDisk;
    EXPECT_FALSE(vx::IsBufferModified(*form));
    EXPECT_NE(RowEditor(c.key, c.after), nullptr);
  }
}

// A value typed into a row belongs to the form it was typed for: a click
// on another form's tab applies it there before the rows follow the other
// form, which stays as it was.
TEST_F(DesignerSurface, AValueTypedForAFormGoesToItWhenAnotherFormsTabIsClicked) {
  DesignSurface* a = OpenForm();
  ASSERT_NE(a, nullptr);
  const std::string pathB = WriteFile("F/frmB/frmB.vxform", kForm);
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(pathB)));
  Pump();
  vx::EditBuffer* formB = vx::FindOpenBuffer(window, vx::U16(pathB));
  ASSERT_NE(formB, nullptr);
  ASSERT_NE(formB->FormDesigner, nullptr);
  vx::ShowBuffer(window, form);
  Pump();
  SelectByClick(a, u"btnOK");
  VX_WIDGET* box = RowEditor(u"@X", u"10");
  ASSERT_NE(box, nullptr);
  ClickWidget(box);
  Ctrl(SDLK_A);
  Type("150");
  int32_t tab = -1;
  for (int32_t i = 0; i < vxTabBar_GetCount(window.TabStrip); ++i)
    if (reinterpret_cast<vx::EditBuffer*>(vxTabBar_GetTabData(window.TabStrip, i)) == formB) tab = i;
  ASSERT_GE(tab, 0);
  VXRECT r{}, strip{};
  ASSERT_TRUE(vxTabBar_GetTabRect(window.TabStrip, tab, &r));
  vxWidget_WindowRect(window.TabStrip, &strip);
  Click(static_cast<float>(strip.left + (r.left + r.right) / 2), static_cast<float>(strip.top + (r.top + r.bottom) / 2));
  ASSERT_EQ(vx::GetActiveBuffer(window), formB);
  EXPECT_EQ(a->Form.controls[0].x, 150);
  EXPECT_TRUE(vx::IsBufferModified(*form));
  EXPECT_EQ(formB->FormDesigner->Form.controls[0].x, 10);
  EXPECT_FALSE(vx::IsBufferModified(*formB));
}

// A floating Properties palette keeps its own keyboard focus while the
// canvas in the main window is clicked: the value typed into a row there
// goes to the control it was typed for, not to the one clicked next, and
// the row then shows the value of the control clicked.
TEST_F(DesignerSurface, AValueTypedInAFloatingPaletteGoesToTheControlItWasTypedFor) {
  DesignSurface* s = OpenFormText(std::string(kForm) +
                                  "\n[[control]]\nname = \"btnNo\"\ntype = \"Button\"\nx = 120\ny = 10\nw = 80\nh = 24\n");
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(vx::RunCommand(window, vx::kCmdFormFloatProperties));
  ASSERT_TRUE(PumpUntil([&] { return window.FormPalettes.Palettes[1].FloatForm != nullptr; }));
  SelectByClick(s, u"btnOK");
  VX_WIDGET* box = RowEditor(u"@X", u"10");
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->host, Host());
  const SDL_WindowID palette = SDL_GetWindowID(box->host->window);
  // A click into the palette's row at (x, y), then Ctrl+A and TEXT typed there.
  const auto typeThere = [&](float x, float y, const char* text) {
    Push(sdltest::MotionEvent(palette, x, y));
    Push(sdltest::ButtonEvent(palette, true, SDL_BUTTON_LEFT, x, y, 1));
    Push(sdltest::ButtonEvent(palette, false, SDL_BUTTON_LEFT, x, y, 1));
    Push(sdltest::KeyEvent(palette, true, SDLK_A, SDL_KMOD_LCTRL));
    Push(sdltest::KeyEvent(palette, false, SDLK_A, SDL_KMOD_LCTRL));
    Push(sdltest::TextEvent(palette, text));
    Pump();
  };
  VXRECT r{};
  vxWidget_WindowRect(box, &r);
  typeThere(static_cast<float>(r.left + 5), static_cast<float>(r.top + 5), "30");
  ASSERT_EQ(vxHost_Focus(box->host), box);
  ASSERT_EQ(vxTextBox_GetText(box), u"30");
  SelectByClick(s, u"btnNo");
  ASSERT_EQ(s->Selection, std::vector<std::u16string>{u"btnNo"});
  EXPECT_EQ(s->Form.controls[0].x, 30);
  EXPECT_EQ(s->Form.controls[1].x, 120);
  EXPECT_NE(RowEditor(u"@X", u"120"), nullptr);
  // A name typed there, and then a Shift+click adding btnOK: the control is
  // renamed and stays selected under its new name.
  box = RowEditor(u"@Name", u"btnNo");
  ASSERT_NE(box, nullptr);
  vxWidget_WindowRect(box, &r);
  typeThere(static_cast<float>(r.left + 5), static_cast<float>(r.top + 5), "btnGo");
  const VXRECT b = WidgetRectInCanvas(s, ControlWidget(s, u"btnOK"));
  VXRECT canvas{};
  vxWidget_WindowRect(s->CanvasWidget, &canvas);
  const float bx = static_cast<float>(canvas.left + (b.left + b.right) / 2);
  const float by = static_cast<float>(canvas.top + (b.top + b.bottom) / 2);
  MouseMove(bx, by);
  SDL_SetModState(SDL_KMOD_LSHIFT);
  Click(bx, by);
  SDL_SetModState(SDL_KMOD_NONE);
  EXPECT_EQ(s->Form.controls[1].name, u"btnGo");
  EXPECT_EQ(s->Selection, (std::vector<std::u16string>{u"btnGo", u"btnOK"}));
}

// The undo keys pressed in the Properties palette take back the form's last
// change, as Edit > Undo does: after a check box was switched with Space,
// and in a text row whose value Enter took. A row that holds typing takes
// back its own typing first, and the form keeps its changes.
TEST_F(DesignerSurface, TheUndoKeysInThePalettesTakeBackTheFormsLastChange) {
  DesignSurface* s = OpenForm();
  ASSERT_NE(s, nullptr);
  SelectByClick(s, u"btnOK");
  const auto enabled = [&] { return ValueList_Get(s->Form.controls[0].props, u"Enabled", u"true"); };
  VX_WIDGET* check = nullptr;
  ASSERT_TRUE(PumpUntil([&] {
    const int32_t row = vx::RowOfKey(window.FormPalettes, u"Enabled");
    check = row < 0 ? nullptr : window.FormPalettes.Rows[static_cast<size_t>(row)].Editor;
    return check != nullptr;
  }));
  vxHost_SetFocus(Host(), check);
  Press(SDLK_SPACE);
  ASSERT_EQ(enabled(), u"false");
  Ctrl(SDLK_Z);
  EXPECT_EQ(enabled(), u"true");
  EXPECT_TRUE(vxCheckBox_GetChecked(check));
  Press(SDLK_Z, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
  EXPECT_EQ(enabled(), u"false");
  EXPECT_FALSE(vxCheckBox_GetChecked(check));

  TypeIntoRow(u"@Y", u"10", "60");
  ASSERT_EQ(s->Form.controls[0].y, 60);
  VX_WIDGET* y = RowEditor(u"@Y", u"60");
  ASSERT_EQ(vxHost_Focus(Host()), y);
  Ctrl(SDLK_Z);
  EXPECT_EQ(s->Form.controls[0].y, 10);
  EXPECT_NE(RowEditor(u"@Y", u"10"), nullptr);

  Ctrl(SDLK_A);
  Type("70");
  Ctrl(SDLK_Z);
  EXPECT_EQ(s->Form.controls[0].y, 10);
  EXPECT_EQ(enabled(), u"false");
  EXPECT_NE(vxTextBox_GetText(y), u"70");
}

// In the object tree the clipboard keys and Select All act on the form's
// controls, as the Edit menu does; in a property box they stay the box's.
TEST_F(DesignerSurface, TheClipboardKeysInTheObjectTreeCopyAndPasteControls) {
  DesignSurface* s = OpenForm();
  ASSERT_NE(s, nullptr);
  VX_WIDGET* tree = window.FormPalettes.ObjectTree;
  ASSERT_NE(tree, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return vxListTree_GetCount(tree) == 2; }));
  VXRECT r{};
  vxWidget_WindowRect(tree, &r);
  const int32_t rowHeight = static_cast<int32_t>(vxListTree_GetRowHeightPx(tree));
  Click(static_cast<float>(r.left + 30), static_cast<float>(r.top + rowHeight + rowHeight / 2));  // the btnOK row
  ASSERT_EQ(s->Selection, std::vector<std::u16string>{u"btnOK"});
  ASSERT_NE(vxHost_Focus(Host()), nullptr);
  ASSERT_TRUE(vxHost_Focus(Host()) == tree || vxHost_Focus(Host())->parent == tree);
  Ctrl(SDLK_C);
  Ctrl(SDLK_V);
  ASSERT_EQ(s->Form.controls.size(), 2u);
  EXPECT_EQ(s->Form.controls[1].type, u"Button");
  EXPECT_EQ(s->Selection, std::vector<std::u16string>{s->Form.controls[1].name});
  Ctrl(SDLK_A);
  EXPECT_EQ(s->Selection.size(), 2u);
  Ctrl(SDLK_X);
  EXPECT_TRUE(s->Form.controls.empty());
  Ctrl(SDLK_Z);
  ASSERT_EQ(s->Form.controls.size(), 2u);

  // The pasted button lies one grid step from btnOK, above it.
  SelectByClick(s, s->Form.controls[1].name);
  VX_WIDGET* y = RowEditor(u"@Y", u"18");
  ASSERT_NE(y, nullptr);
  ClickWidget(y);
  Ctrl(SDLK_A);
  Ctrl(SDLK_C);
  Ctrl(SDLK_V);
  Ctrl(SDLK_V);
  EXPECT_EQ(vxTextBox_GetText(y), u"1818");
  EXPECT_EQ(s->Form.controls.size(), 2u);
}

TEST_F(DesignerSurface, DoubleClickingTheFormWritesFormLoad) {
  DesignSurface* s = OpenForm();
  ASSERT_NE(s, nullptr);
  const VXRECT f = FormRectInCanvas(s);
  CanvasClick(s, f.left + 40, f.top + 120, 1);
  CanvasClick(s, f.left + 40, f.top + 120, 2);
  EXPECT_EQ(ValueList_Get(s->Form.events, u"Load", u""), u"Form_Load");
  EXPECT_NE(CodeText().find("sub Form.Form_Load( )\n    \nend sub\n"), std::string::npos) << CodeText();
  EXPECT_NE(vx::GetActiveBuffer(window), form);
  // Next Pane goes back to the designer...
  vx::RunCommand(window, vx::kCmdCycleFocus);
  EXPECT_EQ(vx::GetActiveBuffer(window), form);
  // ...but from the explorer it goes to the pane, not to the form's code.
  ASSERT_NE(window.ExplorerWidget, nullptr);
  vxHost_SetFocus(Host(), window.ExplorerWidget);
  vx::RunCommand(window, vx::kCmdCycleFocus);
  EXPECT_EQ(vx::GetActiveBuffer(window), form);
}

// A sub kept as an orphan (its control was deleted while it held code)
// whose name a double click binds again is wired again: the form keeps no
// orphan record of it, and deleting the control once more records it once.
TEST_F(DesignerSurface, DoubleClickingAControlWiresItsOrphanedSubAgain) {
  const std::string code = "#module \"frmA\"\n\nsub Form.btnOK_Click( )\n    print 1\nend sub\n";
  WriteFile("F/frmA/frmA.vexa", code);
  DesignSurface* s = OpenFormText(std::string(kForm) + "\n[[orphan]]\nhandler = \"btnOK_Click\"\nparams = \"\"\n");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->Form.orphans.size(), 1u);
  const VXRECT b = WidgetRectInCanvas(s, ControlWidget(s, u"btnOK"));
  CanvasClick(s, (b.left + b.right) / 2, (b.top + b.bottom) / 2, 1);
  CanvasClick(s, (b.left + b.right) / 2, (b.top + b.bottom) / 2, 2);
  EXPECT_EQ(ValueList_Get(s->Form.controls[0].events, u"Click", u""), u"btnOK_Click");
  EXPECT_TRUE(s->Form.orphans.empty());
  EXPECT_EQ(vx::U8(vx::GetBufferText(*form)).find("[[orphan]]"), std::string::npos);
  EXPECT_EQ(CodeText(), code);  // the sub was there: none is added
  vx::ShowBuffer(window, form);
  Pump();
  SelectByClick(s, u"btnOK");
  Press(SDLK_DELETE);
  ASSERT_TRUE(s->Form.controls.empty());
  ASSERT_EQ(s->Form.orphans.size(), 1u);
  EXPECT_EQ(s->Form.orphans[0].handler, u"btnOK_Click");
}

TEST_F(DesignerSurface, TheInspectorsHandlerHooksReachTheCodeHalf) {
  WriteFile("F/frmA/frmA.vexa",
            "#module \"frmA\"\n\nsub Form.Old_Click( )\n    print 1\nend sub\n\nsub Form.Empty_Click( )\nend sub\n");
  DesignSurface* s = OpenForm();
  ASSERT_NE(s, nullptr);
  ASSERT_TRUE(s->HandlerExistsHook && s->RenameHandlerHook && s->ControlRenamedHook);
  EXPECT_TRUE(s->HandlerExistsHook(s->HookData, s, u"Old_Click"));
  EXPECT_FALSE(s->HandlerExistsHook(s->HookData, s, u"Empty_Click"));
  EXPECT_TRUE(s->RenameHandlerHook(s->HookData, s, u"Old_Click", u"New_Click"));
  EXPECT_EQ(CodeText(), "#module \"frmA\"\n\nsub Form.New_Click( )\n    print 1\nend sub\n");
  // A control's rename follows in code.
  vx::EditBuffer* code = vx::FindOpenBuffer(window, vx::U16(Root() + "/F/frmA/frmA.vexa"));
  ASSERT_NE(code, nullptr);
  vx::ReplaceBufferText(*code, u"sub Form.New_Click( )\n    btnOK.Text = \"btnOK\"\nend sub\n");
  s->ControlRenamedHook(s->HookData, s, u"btnOK", u"btnGo");
  EXPECT_EQ(CodeText(), "sub Form.New_Click( )\n    btnGo.Text = \"btnOK\"\nend sub\n");
  // A surface the window does not show answers nothing.
  DesignSurface stray;
  InitDesignSurface(stray);
  EXPECT_FALSE(s->HandlerExistsHook(s->HookData, &stray, u"New_Click"));
}

// A rename is two files: the form's text and its code. Undo and redo in the
// designer step the form's text and take the code with them, so the code
// keeps naming the form's control and saving keeps its handler bound: a
// control renamed in the inspector, and a handler renamed in the Events
// palette (its sub goes with it, or the code would sit under a name no event
// binds while an empty sub took the other).
TEST_F(DesignerSurface, UndoAndRedoOfARenameTakeTheCodeAlong) {
  const std::string code = "#module \"frmA\"\n\nsub Form.btnOK_Click( )\n    btnOK.Text = \"Done\"\nend sub\n";
  const struct {
    const char16_t* key;
    const char16_t* value;
    const char16_t* name;   // the control's after the edit
    const char16_t* click;  // its Click handler after the edit
    const char* renamed;    // the code after the edit
  } cases[] = {
      {u"@Name", u"btnGo", u"btnGo", u"btnGo_Click",
       "#module \"frmA\"\n\nsub Form.btnGo_Click( )\n    btnGo.Text = \"Done\"\nend sub\n"},
      {u"E:Click", u"DoIt", u"btnOK", u"DoIt",
       "#module \"frmA\"\n\nsub Form.DoIt( )\n    btnOK.Text = \"Done\"\nend sub\n"},
  };
  WriteFile("F/frmA/frmA.vexa", code);
  DesignSurface* s = OpenForm(true);
  ASSERT_NE(s, nullptr);
  const auto click = [&] { return ValueList_Get(s->Form.controls[0].events, u"Click", u""); };
  for (const auto& c : cases) {
    SCOPED_TRACE(vx::U8(c.key));
    s->Selection.assign(1, u"btnOK");
    ASSERT_EQ(vx::ApplyInspectorEditTo(s, c.key, c.value), u"");
    ASSERT_EQ(s->Form.controls[0].name, c.name);
    EXPECT_EQ(click(), c.click);
    EXPECT_EQ(CodeText(), c.renamed);
    vx::ShowBuffer(window, form);  // an event's edit opens its handler; the designer takes the keys again
    Pump();

    Ctrl(SDLK_Z);
    ASSERT_EQ(s->Form.controls.size(), 1u);
    EXPECT_EQ(s->Form.controls[0].name, u"btnOK");
    EXPECT_EQ(click(), u"btnOK_Click");
    EXPECT_EQ(CodeText(), code);
    Press(SDLK_Z, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
    EXPECT_EQ(s->Form.controls[0].name, c.name);
    EXPECT_EQ(click(), c.click);
    EXPECT_EQ(CodeText(), c.renamed);
    Ctrl(SDLK_Z);
    EXPECT_EQ(CodeText(), code);
    SaveAndExpectClickBound(s);
  }
}

// A control may not take the name of a member the code half gives the form:
// it would clash with it in the build, and a later rename would rename the
// user's field or method along with the control. Typed into the inspector
// (the code half still on disk only), such a name is refused with its
// reason and the old name comes back; any other name is taken, and the code
// follows it.
TEST_F(DesignerSurface, ARenameOntoAMemberOfTheCodeHalfIsRefused) {
  const std::string code =
      "#module \"frmA\"\n\npublic partial type Form\n    answer as string\n"
      "    declare function Ask( ) as int32\nend type\n\nfunction Form.Ask( ) as int32\n    answer = \"\"\n"
      "    return 0\nend function\n\nsub Form.btnOK_Click( )\n    answer = btnOK.Text\nend sub\n";
  const std::string codePath = WriteFile("F/frmA/frmA.vexa", code);
  DesignSurface* s = OpenForm(true);
  ASSERT_NE(s, nullptr);
  SelectByClick(s, u"btnOK");
  ASSERT_EQ(s->Selection, std::vector<std::u16string>{u"btnOK"});
  // The inspector's Name row shows the selected control's name.
  const auto nameBox = [&] { return RowEditor(u"@Name", s->Form.controls[0].name); };
  const auto typeName = [&](const std::string& name) { TypeIntoRow(u"@Name", s->Form.controls[0].name, name); };
  for (const char* member : {"answer", "ASK", "btnOK_Click"}) {
    SCOPED_TRACE(member);
    typeName(member);
    EXPECT_EQ(s->Form.controls[0].name, u"btnOK");
    EXPECT_EQ(vx::U8(window.StatusMessage),
              std::string("control '") + member + "' is already a member of the form's code");
    ASSERT_NE(nameBox(), nullptr);
    EXPECT_EQ(vxTextBox_GetText(nameBox()), u"btnOK");
    EXPECT_FALSE(vx::IsBufferModified(*form));
    EXPECT_EQ(ReadFile(codePath), code);
  }
  // A case change of its own name is no clash.
  typeName("btnOk");
  EXPECT_EQ(s->Form.controls[0].name, u"btnOk");
  typeName("btnGo");
  EXPECT_EQ(s->Form.controls[0].name, u"btnGo");
  EXPECT_EQ(ValueList_Get(s->Form.controls[0].events, u"Click", u""), u"btnGo_Click");
  EXPECT_NE(CodeText().find("sub Form.btnGo_Click( )\n    answer = btnGo.Text\nend sub\n"), std::string::npos)
      << CodeText();
  EXPECT_NE(CodeText().find("    answer as string\n    declare function Ask( ) as int32\n"), std::string::npos)
      << CodeText();
}

// An event's handler may not take the name of another member the code half
// gives the form either (a field, a declared method, a procedure that is no
// handler of the event's parameters): the generated half declares the
// handler in the same type, and the build fails on the duplicate. Typed
// into the Events list, or given as the default name by Enter in an empty
// row, such a name is refused with its reason, the row shows its old value
// and neither file changes. A handler sub of the same parameters is the way
// two events share one handler and stays allowed, as does a free name,
// whose sub is written.
// A rename takes the control's handlers along, subs and all. When the code
// half already has a sub under a handler's new name (left from an earlier
// control), the rename would make it declare that sub twice: it is refused
// with the handler's name, and nothing changes in either file.
TEST_F(DesignerSurface, ARenameWhoseHandlerWouldTakeAnExistingSubsNameIsRefused) {
  const std::string code = "#module \"frmA\"\n\nsub Form.btnOK_Click( )\n    print 1\nend sub\n"
                           "\nsub Form.btnGo_Click( )\n    print 2\nend sub\n";
  const std::string codePath = WriteFile("F/frmA/frmA.vexa", code);
  DesignSurface* s = OpenForm(true);
  ASSERT_NE(s, nullptr);
  SelectByClick(s, u"btnOK");
  TypeIntoRow(u"@Name", u"btnOK", "BTNGO");
  EXPECT_EQ(vx::U8(window.StatusMessage), "handler 'BTNGO_Click' is already a member of the form's code");
  EXPECT_EQ(s->Form.controls[0].name, u"btnOK");
  EXPECT_EQ(ValueList_Get(s->Form.controls[0].events, u"Click", u""), u"btnOK_Click");
  EXPECT_NE(RowEditor(u"@Name", u"btnOK"), nullptr);
  EXPECT_FALSE(vx::IsBufferModified(*form));
  EXPECT_EQ(ReadFile(codePath), code);
  const std::string open = CodeText();  // "" while the code half is on disk only
  EXPECT_TRUE(open.empty() || open == code) << open;
  // Another name is taken, and the handler's sub goes with it.
  TypeIntoRow(u"@Name", u"btnOK", "btnStart");
  EXPECT_EQ(s->Form.controls[0].name, u"btnStart");
  EXPECT_EQ(ValueList_Get(s->Form.controls[0].events, u"Click", u""), u"btnStart_Click");
  EXPECT_EQ(CodeText(), "#module \"frmA\"\n\nsub Form.btnStart_Click( )\n    print 1\nend sub\n"
                        "\nsub Form.btnGo_Click( )\n    print 2\nend sub\n");
}

TEST_F(DesignerSurface, AHandlerNameOntoAMemberOfTheCodeHalfIsRefused) {
  const std::string code =
      "#module \"frmA\"\n\npublic partial type Form\n    answer as string\n    btnNo_Click as int32\n"
      "    declare function Ask( ) as int32\nend type\n\nfunction Form.Ask( ) as int32\n    return 0\nend function\n\n"
      "sub Form.Helper( byval n as int32 )\nend sub\n\nsub Form.btnOK_Click( )\n    answer = btnOK.Text\nend sub\n";
  const std::string codePath = WriteFile("F/frmA/frmA.vexa", code);
  DesignSurface* s = OpenFormText(std::string(kForm) + "\n[control.events]\nClick = \"btnOK_Click\"\n\n" +
                                  "[[control]]\nname = \"btnNo\"\ntype = \"Button\"\nx = 100\ny = 10\nw = 80\nh = 24\n");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->Form.controls.size(), 2u);
  SelectByClick(s, u"btnNo");
  ASSERT_EQ(s->Selection, std::vector<std::u16string>{u"btnNo"});
  const auto clickOfNo = [&] { return ValueList_Get(s->Form.controls[1].events, u"Click", u""); };
  // The Events list's Click row shows btnNo's handler.
  const auto clickBox = [&] { return RowEditor(u"E:Click", clickOfNo()); };
  const auto typeHandler = [&](const std::string& name) { TypeIntoRow(u"E:Click", clickOfNo(), name); };
  for (const char* member : {"btnNo_Click", "answer", "ASK", "helper"}) {
    SCOPED_TRACE(member);
    if (std::string(member) == "btnNo_Click") {
      // The default name: Enter in the empty row.
      VX_WIDGET* box = clickBox();
      ASSERT_NE(box, nullptr);
      ClickWidget(box);
      Press(SDLK_RETURN);
    } else {
      typeHandler(member);
    }
    EXPECT_EQ(clickOfNo(), u"");
    EXPECT_EQ(vx::U8(window.StatusMessage),
              std::string("handler '") + member + "' is already a member of the form's code");
    ASSERT_NE(clickBox(), nullptr);
    EXPECT_EQ(vxTextBox_GetText(clickBox()), u"");
    EXPECT_FALSE(vx::IsBufferModified(*form));
    EXPECT_EQ(ReadFile(codePath), code);
    EXPECT_EQ(vx::FindOpenBuffer(window, vx::U16(codePath)), nullptr);
  }
  // btnOK's handler takes btnNo's Click too; its sub stays the one sub.
  typeHandler("btnOK_Click");
  EXPECT_EQ(clickOfNo(), u"btnOK_Click");
  EXPECT_EQ(ValueList_Get(s->Form.controls[0].events, u"Click", u""), u"btnOK_Click");
  EXPECT_EQ(CodeText(), code);
  // A free name is bound, and its sub written.
  vx::ShowBuffer(window, form);
  Pump();
  typeHandler("NoPressed");
  EXPECT_EQ(clickOfNo(), u"NoPressed");
  EXPECT_NE(CodeText().find("sub Form.NoPressed( )\n"), std::string::npos) << CodeText();
}

// Deleting a control takes its empty handler sub out of the code as well;
// undo brings back the control, its event and that sub as it was (its
// comment, its place), redo takes both away again, and saving after the undo
// keeps the event bound.
TEST_F(DesignerSurface, UndoOfADeleteBringsBackTheEmptySubItRemoved) {
  const std::string code =
      "#module \"frmA\"\n\nsub Form.Form_Load( )\n    print 1\nend sub\n"
      "\nsub Form.btnOK_Click( )\n    ' to do\nend sub\n"
      "\nsub Form.Later( )\n    print 2\nend sub\n";
  const std::string without =
      "#module \"frmA\"\n\nsub Form.Form_Load( )\n    print 1\nend sub\n"
      "\nsub Form.Later( )\n    print 2\nend sub\n";
  WriteFile("F/frmA/frmA.vexa", code);
  DesignSurface* s = OpenForm(true);
  ASSERT_NE(s, nullptr);
  const auto click = [&] {
    return s->Form.controls.empty() ? std::u16string(u"<gone>") : ValueList_Get(s->Form.controls[0].events, u"Click", u"");
  };
  ClickWidget(ControlWidget(s, u"btnOK"));
  ASSERT_EQ(s->Selection, (std::vector<std::u16string>{u"btnOK"}));
  Press(SDLK_DELETE);
  ASSERT_TRUE(s->Form.controls.empty());
  EXPECT_EQ(CodeText(), without);

  Ctrl(SDLK_Z);
  ASSERT_EQ(s->Form.controls.size(), 1u);
  EXPECT_EQ(click(), u"btnOK_Click");
  EXPECT_EQ(CodeText(), code);
  Press(SDLK_Z, SDL_Keymod(SDL_KMOD_LCTRL | SDL_KMOD_LSHIFT));
  EXPECT_TRUE(s->Form.controls.empty());
  EXPECT_EQ(CodeText(), without);
  Ctrl(SDLK_Z);
  EXPECT_EQ(click(), u"btnOK_Click");
  EXPECT_EQ(CodeText(), code);
  SaveAndExpectClickBound(s);
}

// A button whose handler holds code, cut with Ctrl+X and pasted with
// Ctrl+V where the pointer is, is the same button moved: its Click still
// runs that code, the code half is untouched, and the saved form, closed
// and opened again, has it so.
TEST_F(DesignerSurface, ACutButtonPastedAtThePointerKeepsItsHandlerThroughASave) {
  const std::string code = "#module \"frmA\"\n\nsub Form.btnOK_Click( )\n    print \"hi\"\nend sub\n";
  WriteFile("F/frmA/frmA.vexa", code);
  DesignSurface* s = OpenForm(true);
  ASSERT_NE(s, nullptr);
  SelectByClick(s, u"btnOK");
  ASSERT_EQ(s->Selection, (std::vector<std::u16string>{u"btnOK"}));
  Ctrl(SDLK_X);
  ASSERT_TRUE(s->Form.controls.empty());
  EXPECT_EQ(CodeText(), code);

  VXRECT canvas{};
  vxWidget_WindowRect(s->CanvasWidget, &canvas);
  const VXRECT formRect = FormRectInCanvas(s);
  MouseMove(static_cast<float>(canvas.left + formRect.left + 120), static_cast<float>(canvas.top + formRect.top + 80));
  Ctrl(SDLK_V);
  ASSERT_EQ(s->Form.controls.size(), 1u);
  const vx::FormControl& pasted = s->Form.controls[0];
  EXPECT_EQ(pasted.name, u"btnOK");
  EXPECT_EQ(pasted.x, 120);
  EXPECT_EQ(pasted.y, 80);
  EXPECT_EQ(ValueList_Get(pasted.events, u"Click", u""), u"btnOK_Click");
  EXPECT_TRUE(s->Form.orphans.empty());
  EXPECT_EQ(CodeText(), code);
  SaveAndExpectClickBound(s);

  Ctrl(SDLK_W);
  ASSERT_EQ(vx::FindOpenBuffer(window, vx::U16(formPath)), nullptr);
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(formPath)));
  Pump();
  form = vx::FindOpenBuffer(window, vx::U16(formPath));
  ASSERT_NE(form, nullptr);
  s = form->FormDesigner;
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->Form.controls.size(), 1u);
  EXPECT_EQ(s->Form.controls[0].x, 120);
  EXPECT_EQ(ValueList_Get(s->Form.controls[0].events, u"Click", u""), u"btnOK_Click");
  EXPECT_NE(ReadFile(Root() + "/F/frmA/frmA.vexa").find("print \"hi\""), std::string::npos);
}

// With the code half edited after the delete its last step is no longer the
// removal: the sub comes back empty at the end, and the edit stays.
TEST_F(DesignerSurface, UndoOfADeleteAfterACodeEditAddsTheSubAnew) {
  const std::string code = "#module \"frmA\"\n\nsub Form.btnOK_Click( )\nend sub\n";
  WriteFile("F/frmA/frmA.vexa", code);
  DesignSurface* s = OpenForm(true);
  ASSERT_NE(s, nullptr);
  ClickWidget(ControlWidget(s, u"btnOK"));
  Press(SDLK_DELETE);
  ASSERT_TRUE(s->Form.controls.empty());
  vx::EditBuffer* half = vx::FindOpenBuffer(window, vx::U16(Root() + "/F/frmA/frmA.vexa"));
  ASSERT_NE(half, nullptr);
  EXPECT_EQ(CodeText(), "#module \"frmA\"\n");
  vx::ReplaceBufferText(*half, u"#module \"frmA\"\n' notes\n");
  Ctrl(SDLK_Z);
  ASSERT_EQ(s->Form.controls.size(), 1u);
  EXPECT_EQ(CodeText(), "#module \"frmA\"\n' notes\n\nsub Form.btnOK_Click( )\n    \nend sub\n");
}

TEST_F(DesignerSurface, TestFormRunsTheFormAsShownInAWindowOfItsOwn) {
  DesignSurface* s = OpenForm();
  ASSERT_NE(s, nullptr);
  s->PlaceType = u"Label";
  const VXRECT f = FormRectInCanvas(s);
  CanvasClick(s, f.left + 60, f.top + 100, 1);  // unsaved: still part of the test
  Press(SDLK_F5, SDL_KMOD_LALT);
  ASSERT_NE(window.TestFormWindow, nullptr);
  ASSERT_NE(window.TestFormSurface, nullptr);
  VX_HOST* test = vxForm_Host(window.TestFormWindow);
  EXPECT_EQ(test->window ? std::string(SDL_GetWindowTitle(test->window)) : vx::U8(test->title), "Tried Out");
  EXPECT_TRUE(window.TestFormSurface->Interactive);
  Pump();
  (void)vx::CreateDirAll("/tmp/designcmds");
  vxScreenshot_SaveHost(test, "/tmp/designcmds/5_test_form.png");
  EXPECT_EQ(window.TestFormSurface->Form.controls.size(), 2u);
  int32_t w = 0, h = 0;
  vxHost_ClientSize(vxForm_Host(window.TestFormWindow), &w, &h);
  EXPECT_EQ(w, 300);
  EXPECT_EQ(h, 200);
  // A second one replaces the first.
  VX_FORM* first = window.TestFormWindow;
  vx::RunTestForm(window);
  EXPECT_NE(window.TestFormWindow, nullptr);
  (void)first;
  // Escape in it closes it.
  for (bool down : {true, false}) {
    SDL_Event e = sdltest::KeyEvent(vxForm_Host(window.TestFormWindow)->windowId, down, SDLK_ESCAPE, SDL_KMOD_NONE);
    Push(e);
  }
  Pump();
  EXPECT_EQ(window.TestFormWindow, nullptr);
  EXPECT_EQ(window.TestFormSurface, nullptr);
}

// Enter presses the form's default button and Escape its cancel button; a
// copy pasted beside them takes neither key from them.
TEST_F(DesignerSurface, PastedCopiesOfTheDefaultAndCancelButtonsAreNeither) {
  DesignSurface* s = OpenFormText(std::string(kForm) + "\n[control.props]\nDefault = true\n\n" +
                                   "[[control]]\nname = \"btnClose\"\ntype = \"Button\"\nx = 100\ny = 10\nw = 80\n" +
                                   "h = 24\n\n[control.props]\nCancel = true\n");
  ASSERT_NE(s, nullptr);
  Ctrl(SDLK_A);
  ASSERT_EQ(s->Selection.size(), 2u);
  Ctrl(SDLK_C);
  Ctrl(SDLK_V);
  ASSERT_EQ(s->Form.controls.size(), 4u);
  EXPECT_EQ(s->Selection, (std::vector<std::u16string>{u"Button1", u"Button2"}));
  for (const char16_t* copy : {u"Button1", u"Button2"}) {
    EXPECT_FALSE(vxButton_GetDefault(ControlWidget(s, copy))) << vx::U8(copy);
    EXPECT_FALSE(vxButton_GetCancel(ControlWidget(s, copy))) << vx::U8(copy);
  }
  EXPECT_TRUE(vxButton_GetDefault(ControlWidget(s, u"btnOK")));
  EXPECT_TRUE(vxButton_GetCancel(ControlWidget(s, u"btnClose")));
  Ctrl(SDLK_S);
  const std::string onDisk = ReadFile(formPath);
  EXPECT_EQ(onDisk.find("Default = true"), onDisk.rfind("Default = true")) << onDisk;
  EXPECT_EQ(onDisk.find("Cancel = true"), onDisk.rfind("Cancel = true")) << onDisk;
  // The form tried out: its keys still belong to the buttons it had.
  Press(SDLK_F5, SDL_KMOD_LALT);
  ASSERT_NE(window.TestFormWindow, nullptr);
  ASSERT_NE(window.TestFormSurface, nullptr);
  VX_HOST* test = vxForm_Host(window.TestFormWindow);
  EXPECT_EQ(test->defaultButton, ControlWidget(window.TestFormSurface, u"btnOK"));
  EXPECT_EQ(test->cancelButton, ControlWidget(window.TestFormSurface, u"btnClose"));
}

TEST_F(DesignerSurface, ReparentingAsksOnceAndOnlyYesMovesTheControls) {
  Create();
  struct Case {
    const char16_t* control;
    int32_t count;
    const char16_t* container;
    const char16_t* page;
    int32_t answer;
    const char16_t* question;
    bool result;
  } cases[] = {
      {u"lblA", 1, u"pnlB", u"", vx::kIdYes, u"Make lblA a child of pnlB?", true},
      {u"", 3, u"tabMain", u"Details", vx::kIdYes, u"Make the 3 controls children of tabMain, page 'Details'?", true},
      {u"lblA", 1, u"pnlB", u"", vx::kIdNo, u"Make lblA a child of pnlB?", false},
  };
  for (const Case& c : cases) {
    asks.clear();
    askAnswers.push_back(c.answer);
    EXPECT_EQ(vx::ConfirmReparent(window, c.control, c.count, c.container, c.page), c.result) << vx::U8(c.question);
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0].text, c.question);
    EXPECT_EQ(asks[0].buttons, vx::kAskYesNo);
  }
}

TEST_F(DesignerSurface, ThemeOfTheProjectOnlyWithAProject) {
  Create();
  EXPECT_EQ(vx::ProjectThemePath(window), u"");
  window.ProjectOpen = true;
  window.CurrentProject.path = Root() + "/p/project.toml";
  EXPECT_EQ(vx::ProjectThemePath(window), vx::U16(Root() + "/p/appTheme/appTheme.vxtheme"));
  window.ProjectOpen = false;
}


TEST_F(DesignerSurface, ClosingTheFormsTabTakesItsSurfaceAndPalettesAway) {
  DesignSurface* s = OpenForm();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(window.FormPalettes.Surface, s);
  const std::string other = WriteFile("F/notes.vexa", "print 1\n");
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(other)));
  EXPECT_EQ(window.FormPalettes.Surface, nullptr);
  vx::ShowBuffer(window, form);
  EXPECT_EQ(window.FormPalettes.Surface, s);
  ASSERT_TRUE(vx::CloseBuffer(window, form));
  Pump();
  EXPECT_EQ(vx::FindOpenBuffer(window, vx::U16(formPath)), nullptr);
  EXPECT_EQ(window.FormPalettes.Surface, nullptr);
  // Opened again, it gets a new surface and works.
  ASSERT_TRUE(vx::OpenDocument(window, vx::U16(formPath)));
  Pump();
  form = vx::FindOpenBuffer(window, vx::U16(formPath));
  ASSERT_NE(form, nullptr);
  ASSERT_NE(form->FormDesigner, nullptr);
  EXPECT_EQ(window.FormPalettes.Surface, form->FormDesigner);
}


TEST_F(DesignerSurface, TheContextMenuActsOnWhatIsUnderThePointer) {
  DesignSurface* s = OpenForm();
  ASSERT_NE(s, nullptr);
  VX_WIDGET* button = ControlWidget(s, u"btnOK");
  ASSERT_NE(button, nullptr);
  const VXRECT b = WidgetRectInCanvas(s, button);
  VXRECT r{};
  vxWidget_WindowRect(s->CanvasWidget, &r);
  Click(static_cast<float>(r.left + (b.left + b.right) / 2), static_cast<float>(r.top + (b.top + b.bottom) / 2),
        SDL_BUTTON_RIGHT);
  VX_MENU* menu = window.Menus.FormDesignerMenu;
  if (vxHost_IsVirtual()) {
    EXPECT_TRUE(vxPopupMenu_IsOpen(menu));  // popups open in-window only there
  }
  EXPECT_EQ(s->Selection, (std::vector<std::u16string>{u"btnOK"}));
  EXPECT_TRUE(vxPopupMenu_IsItemEnabled(menu, vx::kMenuDeleteControls));
  EXPECT_TRUE(vxPopupMenu_IsItemEnabled(menu, vx::kCmdCopy));
  vxPopupMenu_Close(menu);
  Pump();
  // Delete takes the selected control away, as one step of the tab's text.
  vx::RunFormMenuCommand(window, vx::kMenuDeleteControls);
  EXPECT_TRUE(s->Form.controls.empty());
  EXPECT_EQ(vx::GetBufferText(*form).find(u"btnOK"), std::u16string::npos);
  Ctrl(SDLK_Z);
  EXPECT_EQ(s->Form.controls.size(), 1u);
  // On the empty form nothing is selected, so nothing acts on a selection.
  Click(static_cast<float>(r.left + b.left + 20), static_cast<float>(r.top + b.bottom + 60), SDL_BUTTON_RIGHT);
  if (vxHost_IsVirtual()) {
    EXPECT_TRUE(vxPopupMenu_IsOpen(menu));
  }
  EXPECT_TRUE(s->Selection.empty());
  EXPECT_FALSE(vxPopupMenu_IsItemEnabled(menu, vx::kMenuDeleteControls));
  EXPECT_TRUE(vxPopupMenu_IsItemEnabled(menu, vx::kCmdSelectAll));
  vxPopupMenu_Close(menu);
  Pump();
}


TEST_F(DesignerSurface, AnOpenTestFormGoesWithTheMainWindow) {
  ASSERT_NE(OpenForm(), nullptr);
  vx::RunTestForm(window);
  ASSERT_NE(window.TestFormWindow, nullptr);
  Destroy();
  EXPECT_EQ(window.TestFormWindow, nullptr);
  EXPECT_EQ(window.TestFormSurface, nullptr);
}

}  // namespace designer_surface_test
}  // namespace mwtest
