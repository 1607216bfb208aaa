// The resources self-test: a new GUI project's resources. The Resource
// Center, run as the modal dialog of its command, is driven from inside its
// own loop by a posted step: it adds an image, renames it under the name
// rules and marks it as the Windows icon and back, and the project's files,
// the open form and the running IDE follow. Then the form designer's
// inspector picks the image and a glyph through its "..." buttons, orders
// and captions the Button's rows, sets a glyph size and AutoSize, and the
// project's glyph fonts, their module and the form's code follow the glyph.
#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/text.h"
#include "core/commands/commands.h"
#include "design/formdesigner/palettes.h"
#include "design/formdesigner/properties.h"
#include "design/surface/formedit.h"
#include "design/surface/surface.h"
#include "dialogs/glyph_picker.h"
#include "dialogs/resource_center.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/commands.h"
#include "mainwin/designer_code.h"
#include "mainwin/designer_files.h"
#include "mainwin/designer_glyphs.h"
#include "mainwin/designer_resources.h"
#include "mainwin/layout.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "tests/selftest/designer_frame.h"
#include "tests/selftest/glyph_answer.h"
#include "tests/selftest/test_input.h"
#include "tests/selftest/tests.h"
#include "tests/selftest/waits.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxHost/vxResource.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxScrollPanel/vxScrollPanel.h"
#include "vxControls/vxTextBox/vxTextBox.h"

namespace vx::selftest {

// The glyph both canned picker answers give.
constexpr char16_t kPickedGlyph[] = u"\uE824";

// Has external linkage, unlike the answer below, so that other tests can read how many fonts the
// picker offered. With three fonts it holds "3 fonts".
std::string GlyphPickerFontCount;

// Takes font 0 whatever font the picker started with, and records the count as a side effect that
// shows the hook was called.
void AnswerGlyphPickerFirstFont(MainWindow&, ::GlyphPicker& picker, int32_t& fontIndex, std::u16string& glyphText) {
  fontIndex = 0;
  glyphText = kPickedGlyph;
  GlyphPickerFontCount = N(static_cast<int64_t>(picker.Fonts.size())) + " fonts";
}

namespace {

// The resources test's answer: the glyph in the font the property already
// names (the picker's initial font), else the first.
void AnswerGlyphPicker(MainWindow&, ::GlyphPicker& picker, int32_t& fontIndex, std::u16string& glyphText) {
  const int32_t n = static_cast<int32_t>(picker.Fonts.size());
  // An initial font of -1, or one past the end of the list, falls back to font 0.
  fontIndex = picker.InitialFont >= 0 && picker.InitialFont < n ? picker.InitialFont : 0;
  glyphText = kPickedGlyph;
}

// Counts posts, not time. It stops the re-posting when the Center never opens.
constexpr int32_t kAttemptsLimit = 100000;

// What one visit of the Resource Center does; the test sets it before each
// command and the posted step reads and fills it.
struct ResourceCenterScript {
  // 1 adds an image, 2 renames, 3 only selects, 4 ticks the icon box and 5 unticks it; any other
  // value just closes the Center.
  int32_t step = 0;
  int32_t attempts = 0;
  // Filled in by step 2: the number of different colours in the list below its header.
  int32_t rowTones = 0;
  std::u16string nameAnswers;
  // In step 2 this is the new name to type; in steps 3 to 5 it is the entry to select. Stage 5
  // sets it to brand, and the later stages rely on that value.
  std::u16string targetName;
  bool iconBoxShown = false;
  MainWindow* window = nullptr;
  uintptr_t visit = 0;  // a queued step of an earlier visit does nothing
};
// Carries orders to the posted step and results back, since the step runs inside the dialog's loop
// and has no caller to return them to.
ResourceCenterScript gScript;

std::string U8(std::u16string_view text) { return Utf8FromUtf16(text); }

// Selects every list row whose entry is the one named `targetName`.
void SelectTarget(ResourceCenter& rc) {
  // Stays -1 when no entry has the name. The rows are matched through their item data, not their
  // position, because that data holds the index into doc.entries.
  int32_t index = -1;
  for (size_t i = 0; i < rc.doc.entries.size(); ++i)
    if (rc.doc.entries[i].name == gScript.targetName) index = static_cast<int32_t>(i);
  const int64_t rows = rc.list ? vxListTree_GetCount(rc.list) : 0;
  for (int64_t row = 0; row < rows; ++row)
    if (static_cast<int64_t>(vxListTree_GetItemData(rc.list, row)) == index) vxListTree_SetCurSel(rc.list, row);
}

// Posted before a command opens the Center: waits, re-posting itself, until
// the Center runs its modal loop, acts by the script's step, closes with OK.
void DriveResourceCenter(void* data) {
  // The data is a visit number, not a pointer. If Post made visit 7 and the counter has moved on
  // to 8, a step still queued for 7 stops here and cannot act on a later dialog.
  if (reinterpret_cast<uintptr_t>(data) != gScript.visit || !gScript.window) return;
  MainWindow& w = *gScript.window;
  ++gScript.attempts;
  ResourceCenter* rc = w.ResourceCenterDialog;
  if (!rc || !rc->modal) {
    // Passes the same data on, so the waiting step keeps its visit number and can still be made
    // stale.
    if (gScript.attempts < kAttemptsLimit) vxApp_Post(DriveResourceCenter, data);
    return;
  }
  switch (gScript.step) {
    case 1:
      // The picker's answer is the path that the test put in QueuedPath before this visit.
      AddResourcesFromPicker(*rc);
      break;
    case 2: {
      VX_HOST* host = rc->form ? vxForm_Host(rc->form) : nullptr;
      if (host && rc->list) {
        // The pixels are counted from the last drawn frame, so one is drawn first.
        vxHost_Render(host, false);
        VXRECT r{0, 0, 0, 0};
        vxWidget_WindowRect(rc->list, &r);
        // Leaves the header out, since its colours would count even with no rows drawn. For a list
        // from y 40 to 240 with a header of 24, the count covers y 64 to 240.
        const int32_t header = static_cast<int32_t>(vxListTree_GetHeaderHeight(rc->list));
        uint32_t first = 0;
        gScript.rowTones = CountColorsInRect(host, r.left, r.top + header, r.right - r.left,
                                             r.bottom - (r.top + header), &first);
      }
      // Joins three answers with bars. A good name gives an empty answer, so the expected text
      // ends with a bar after the second message.
      gScript.nameAnswers = ResourceNameProblem(rc->doc, rc->current, u"a b") + u"|" +
                            ResourceNameProblem(rc->doc, rc->current, u"1a") + u"|" +
                            ResourceNameProblem(rc->doc, rc->current, u"ok_1");
      if (rc->nameBox) vxTextBox_SetText(rc->nameBox, gScript.targetName);
      (void)CommitResourceNameBox(*rc);
      break;
    }
    case 3:
      SelectTarget(*rc);
      break;
    case 4:
    case 5: {
      SelectTarget(*rc);
      // Must follow the selection and come before the icon box is read, so that the box's
      // visibility and rc->current belong to the selected entry.
      ShowResourceDetails(*rc);
      gScript.iconBoxShown = rc->iconCheck && vxWidget_IsVisible(rc->iconCheck);
      const bool tick = gScript.step == 4;
      // current is negative when nothing is selected, so it is checked before it becomes an
      // unsigned index. Only an image may become the application icon.
      if (rc->current >= 0 && static_cast<size_t>(rc->current) < rc->doc.entries.size() &&
          rc->doc.entries[static_cast<size_t>(rc->current)].kind == u"image") {
        const std::u16string& name = rc->doc.entries[static_cast<size_t>(rc->current)].name;
        // Unticking clears appIcon only when it names this entry; the icon mark of another image
        // is left alone.
        if (tick) rc->doc.appIcon = name;
        else if (rc->doc.appIcon == name) rc->doc.appIcon.clear();
        // The document was changed directly, so the box is set to match it.
        if (rc->iconCheck) vxCheckBox_SetChecked(rc->iconCheck, tick);
      }
      break;
    }
    default:
      break;
  }
  // Done after every step, known or not: the command that opened the Center waits in its modal
  // loop until it is closed.
  CloseResourceCenter(*rc, true);
}

// What the stages share. The pointers are borrowed from the designer test and its window. s stays
// null until ResourceCenterVisits finds the form's surface, so Property and SetButton may be
// called only after that.
struct Resources {
  DesignerTest t;
  MainWindow* w = nullptr;
  VX_HOST* host = nullptr;
  DesignSurface* s = nullptr;
  std::string files, project, resources;

  bool Check(bool ok, std::string_view words) { return t.Check(ok, words); }
  // A visit of the Center with one scripted step.
  bool Visit(int32_t step) {
    // The step is posted first because RunCommand returns only after the Center has closed. The
    // counter goes up once in Post and once more after the command, so a step that never found the
    // dialog is stale from then on.
    Post(step);
    const bool ran = RunCommand(*w, kCmdFormResources);
    ++gScript.visit;
    return ran;
  }
  // Posts the step for the Center that the next action opens.
  void Post(int32_t step) {
    gScript.step = step;
    gScript.attempts = 0;
    gScript.window = w;
    ++gScript.visit;
    vxApp_Post(DriveResourceCenter, reinterpret_cast<void*>(gScript.visit));
  }
  std::string Res(std::string_view file) const { return JoinPath(resources, std::string(file)); }
  std::u16string Property(std::u16string_view property) {
    // A missing button and an unset property both give an empty text, so callers cannot tell them
    // apart.
    FormControl* c = SurfaceControl(s, u"Button1");
    return c ? ValueList_Get(c->props, property, u"") : u"";
  }
  // Applies a copy of the form with Button1's properties set.
  bool SetButton(std::initializer_list<std::pair<std::u16string_view, std::u16string_view>> values) {
    // Edits a copy and applies it in one go, so several properties change together. ApplyFormDoc
    // returns an error text, and empty means success. The copy is freed either way.
    FormDoc doc;
    InitFormDoc(doc);
    CopyFormDoc(doc, s->Form);
    for (const auto& [property, value] : values) (void)SetControlProperty(doc, {u"Button1"}, property, value);
    const bool applied = ApplyFormDoc(s, doc, true, u"").empty();
    FreeFormDoc(doc);
    return applied;
  }
  FormPalettes& P() { return w->FormPalettes; }
  int32_t RowIndex(std::u16string_view name) {
    int32_t found = -1;
    for (size_t i = 0; i < P().Rows.size(); ++i)
      if (P().Rows[i].Key == name) found = static_cast<int32_t>(i);
    return found;
  }
  // The pointer leads into the palette's Rows. Fetch it again after anything that may rebuild
  // them, as GlyphRows does after its click.
  InspectorRow* Row(std::u16string_view name) {
    const int32_t i = RowIndex(name);
    return i < 0 ? nullptr : &P().Rows[static_cast<size_t>(i)];
  }
  // Scrolls the row's "..." button into view and clicks it.
  void ClickRowButton(InspectorRow* row) {
    if (!row || !row->Tool) return;
    // The button's centre is read only after scrolling and pumping events, because a position
    // taken earlier would be the one before the scroll.
    if (P().PropertiesPanel) vxScrollPanel_ScrollIntoView(P().PropertiesPanel, row->Tool, 0);
    PumpEventsFor(host, 30);
    SimClick(host, WidgetCenterX(row->Tool), WidgetCenterY(row->Tool), SDL_BUTTON_LEFT, 1);
    PumpEventsFor(host, 100);
  }
};

// The text of an open buffer of that file, else the file's.
std::string CurrentText(MainWindow& w, const std::string& path) {
  // An open buffer wins over the file, since it may hold changes that are not saved yet.
  for (EditBuffer* b : w.Docs.Buffers)
    if (b && SamePath(b->Path, path)) return U8(GetBufferText(*b));
  return ReadTestFile(path);
}

bool FontFileHasGlyph(const std::string& path, uint32_t codePoint) {
  // A missing or unreadable font file gives null and so false. The size matters only for opening
  // the font, not for which glyphs it has.
  TTF_Font* font = IsRegularFile(path) ? TTF_OpenFont(path.c_str(), 12.0f) : nullptr;
  if (!font) return false;
  const bool has = TTF_FontHasGlyph(font, codePoint);
  TTF_CloseFont(font);
  return has;
}

// Stages 2 to 6: the project, an image added, renamed and made the icon.
bool ResourceCenterVisits(Resources& R) {
  MainWindow& w = *R.w;
  R.Check(NewGuiProject(w, Utf16FromUtf8(R.project)), "resources: a new GUI project");
  PumpEventsFor(R.host, 100);
  R.Check(IsRegularFile(R.Res("appResources.vxres")) && IsRegularFile(R.Res("appResources.design.vexa")),
          "a new project has appResources");
  R.Check(HasText(ReadTestFile(JoinPath(R.project, "main.vexa")), "appResources.Register( )"),
          "and its main registers them");
  R.Check(IsCommandEnabled(w, kCmdFormResources), "Form > Resource Center... with a project open");

  // Stage 3.
  const std::string red = JoinPath(R.files, "red.bmp");
  // A small image of opaque pure red. PickImage later looks for exactly this colour on the canvas.
  if (SDL_Surface* image = SDL_CreateSurface(6, 4, SDL_PIXELFORMAT_ARGB8888)) {
    SDL_FillSurfaceRect(image, nullptr, 0xFFFF0000u);
    SDL_SaveBMP(image, red.c_str());
    SDL_DestroySurface(image);
  }
  QueuedPath = Utf16FromUtf8(red);
  R.Check(R.Visit(1), "the Center opened, an image added, OK");
  const std::string vxres = ReadTestFile(R.Res("appResources.vxres"));
  R.Check(HasText(vxres, "name = \"red\""), "the .vxres has it, named from the file: " + vxres);
  R.Check(IsRegularFile(JoinPath(R.Res("files"), "red.bmp")), "the file copied into files/");
  R.Check(HasText(ReadTestFile(R.Res("appResources.design.vexa")), "vxHost_AddResourceData( \"res:red\""),
          "the module builds it in");
  R.Check(vxHost_HasResource("res:red"), "and this process knows it by name");

  // Stage 4.
  EditBuffer* form = GetActiveBuffer(w);
  // From here on the other stages can work on the form. A missing surface is the one failure that
  // makes this function return false; other failed checks are counted and the run goes on.
  R.s = form ? form->FormDesigner : nullptr;
  if (!R.Check(R.s != nullptr, "resources: the form on its surface")) return false;
  FormDoc doc;
  InitFormDoc(doc);
  CopyFormDoc(doc, R.s->Form);
  (void)AddControl(doc, u"Button", u"", -1, 20, 20, 120, 32);
  (void)SetControlProperty(doc, {u"Button1"}, u"ImageLeft", u"res:red");
  // The property holds res: plus the resource's name, which gives the rename in stage 5 a
  // reference to update.
  R.Check(ApplyFormDoc(R.s, doc, true, u"").empty(), "a Button with ImageLeft = res:red");
  FreeFormDoc(doc);

  // Stage 5.
  gScript.targetName = u"brand";
  R.Check(R.Visit(2), "the Center opened again, renamed, OK");
  R.Check(gScript.nameAnswers == u"Letters, digits and underscores only|Start with a letter|",
          "a bad name says what is wrong, briefly: " + U8(gScript.nameAnswers));
  // A list that drew nothing would show a single tone, so three or more mean that row content is
  // there.
  R.Check(gScript.rowTones >= 3, "the Center's list draws its rows: " + N(gScript.rowTones) + " tones");
  const std::u16string image = R.Property(u"ImageLeft");
  R.Check(image == u"res:brand", "the Button's ImageLeft follows the rename: " + U8(image));
  R.Check(vxHost_HasResource("res:brand") && !vxHost_HasResource("res:red"),
          "this process knows the new name, not the old");

  // Stage 6.
  const bool ticked = R.Visit(4);
  std::string toml = ReadTestFile(JoinPath(R.project, "project.toml"));
  R.Check(ticked && gScript.iconBoxShown, "an image shows the Application icon box; ticked, OK");
  R.Check(IsRegularFile(R.Res("app.ico")) && IsRegularFile(R.Res("app.rc")) &&
              HasText(toml, "resources = [\"appResources/app.rc\"]") &&
              HasText(ReadTestFile(R.Res("appResources.vxres")), "app_icon = \"brand\""),
          "app.ico, app.rc, the project.toml line and app_icon written");
  R.Check(R.Visit(5), "unticked, OK");
  // The file is read again, because the text from before this visit still has the resources line.
  toml = ReadTestFile(JoinPath(R.project, "project.toml"));
  R.Check(!PathExists(R.Res("app.ico")) && !PathExists(R.Res("app.rc")) && !HasText(toml, "app.rc"),
          "and all three gone again");
  return true;
}

// Stages 7 and 8: who uses the image, and the ImageLeft row's picker.
void PickImage(Resources& R) {
  MainWindow& w = *R.w;
  SelectOnly(R.s, u"Button1");
  const std::u16string users = ResourceWhereUsed(w, u"brand");
  // Together these two say which property is being picked for, and ResourceWhereUsed then leaves
  // that use out. Button1.ImageLeft is the only user, so the second answer must be empty. Both are
  // reset at once so that later calls see every user again.
  w.AskingDesigner = R.s;
  w.PickedProperty = u"ImageLeft";
  const std::u16string others = ResourceWhereUsed(w, u"brand");
  w.AskingDesigner = nullptr;
  w.PickedProperty.clear();
  R.Check(HasText(U8(users), ": Button1.ImageLeft"), "brand's users: " + U8(users));
  R.Check(others.empty(), "picking for Button1.ImageLeft, none other: " + U8(others));

  // Clears the property first, so that res:brand found after the click can come only from the
  // pick.
  R.SetButton({{u"ImageLeft", u""}});
  SelectOnly(R.s, u"Button1");
  PumpEventsFor(R.host, 60);
  InspectorRow* row = R.Row(u"ImageLeft");
  R.Check(row && row->Tool, "the ImageLeft row has a \"...\" button");
  TTF_Font* glyphs = w.MainForm ? vxForm_Font(w.MainForm, 4) : nullptr;
  R.Check(glyphs && TTF_FontHasGlyph(glyphs, 0xE824), "the \"...\" glyph is in the glyph font");
  if (row && row->Tool) {
    // Post is used instead of Visit because the click opens the Center, not the command. The
    // counter must therefore be raised by hand after the click.
    R.Post(3);
    R.ClickRowButton(row);
    ++gScript.visit;
  }
  const std::u16string picked = R.Property(u"ImageLeft");
  R.Check(picked == u"res:brand", "the \"...\" picks it into ImageLeft: " + U8(picked));

  int64_t reds = 0;
  if (VX_WIDGET* live = ControlWidget(R.s, u"Button1"); live && live->host) {
    vxHost_Render(live->host, false);
    VXRECT r{0, 0, 0, 0};
    vxWidget_WindowRect(live, &r);
    // The mask drops alpha, and only exact red counts. Blended pixels at the image's edges are
    // passed over, which is why a single match is enough.
    for (int32_t y = r.top; y < r.bottom; ++y)
      for (int32_t x = r.left; x < r.right; ++x)
        if ((ReadPixelAt(live->host, x, y) & 0xFFFFFFu) == 0xFF0000u) ++reds;
  }
  R.Check(reds >= 1, "the canvas's Button shows the image: " + N(reds) + " red pixels");
}

// Stages 9 to 12: a glyph picked, the rows' order, a size, AutoSize.
void GlyphRows(Resources& R) {
  MainWindow& w = *R.w;
  w.Config.Settings.vexa = Utf16FromUtf8(FindTestCompiler());
  // The hook is set only around the click, so no other use of the picker during the test gets this
  // answer.
  w.GlyphPickHook = AnswerGlyphPicker;
  R.ClickRowButton(R.Row(u"GlyphLeft"));
  w.GlyphPickHook = nullptr;
  InspectorRow* row = R.Row(u"GlyphLeft");
  const std::u16string glyph = R.Property(u"GlyphLeft"), size = R.Property(u"GlyphFont");
  const std::u16string box = row && row->Editor ? vxTextBox_GetText(row->Editor) : u"";
  const std::u16string preview = row && row->Preview ? vxLabel_GetText(row->Preview) : u"";
  // The property holds the font and the code, Fluent:E824, while the box shows only E824.
  // GlyphFont must stay empty, since picking a glyph is not meant to set a size.
  R.Check(glyph == u"Fluent:E824" && size.empty() && box == u"E824" && preview == kPickedGlyph,
          "the Glyph Picker sets GlyphLeft " + U8(glyph) + ", the box " + U8(box) +
              ", the preview drawn; GlyphFont left alone " + U8(size));

  // Stage 10.
  int32_t a = -1, b = -1, c = -1, d = -1, e = -1;
  for (size_t i = 0; i < R.P().Rows.size(); ++i) {
    const InspectorRow& r = R.P().Rows[i];
    const std::u16string caption = r.Label ? vxLabel_GetText(r.Label) : u"";
    const int32_t at = static_cast<int32_t>(i);
    if (r.Key == u"GlyphRight") a = at;
    if (r.Key == u"GlyphFont" && caption == u"GlyphSize") b = at;
    if (r.Key == u"ImageRight") c = at;
    if (r.Key == u"IconSize" && caption == u"ImageSize") d = at;
    if (r.Key == u"IconGap" && caption == u"TextGap") e = at;
  }
  // GlyphRight in row 12 needs GlyphSize in row 13. The tests for 0 or more matter: with
  // GlyphRight missing, a is -1 and a GlyphSize in row 0 would otherwise pass as its neighbour.
  R.Check(a >= 0 && b == a + 1 && c >= 0 && d == c + 1 && e >= 0,
          "inspector: GlyphSize after GlyphRight, ImageSize after ImageRight, TextGap: " + N(a) + " " + N(b) + " " +
              N(c) + " " + N(d) + " " + N(e));

  // Stage 11.
  const int32_t sizeRow = R.RowIndex(u"GlyphFont");
  if (InspectorRow* r = R.Row(u"GlyphFont"); r && r->Editor) {
    vxComboBox_SetCurSel(r->Editor, vxComboBox_FindItem(r->Editor, u"32"));
    // Choosing the item changes only the editor; committing the row carries the value into the
    // form. CommitRow takes the row's index, which was looked up before the change.
    CommitRow(R.P(), sizeRow);
    PumpEventsFor(R.host, 30);
  }
  const std::u16string picked = R.Property(u"GlyphFont");
  R.Check(picked == u"32", "GlyphSize 32 taken from the inspector: " + U8(picked));

  // Stage 12.
  FormControl* button = SurfaceControl(R.s, u"Button1");
  const int32_t before = button ? button->w : 0;
  R.SetButton({{u"Text", u"A much longer caption than this button had"}, {u"AutoSize", u"true"}});
  PumpEventsFor(R.host, 30);
  // Looked up again because SetButton applied a new document, so the earlier pointer may no longer
  // be valid.
  button = SurfaceControl(R.s, u"Button1");
  const int32_t after = button ? button->w : 0;
  VX_WIDGET* live = ControlWidget(R.s, u"Button1");
  int32_t idealW = 0, idealH = 0;
  if (button && live) vxButton_GetIdealSize(live, &idealW, &idealH);
  const int32_t livePx = live ? live->width : 0;
  // The width must be the smallest that fits. At a scale of 1.5 with an ideal of 301 pixels, 201
  // units are enough, while 200 units give only 300 pixels. A button that merely grew too wide
  // fails the last condition.
  R.Check(before < after && livePx >= idealW && SurfaceScale(R.s, after - 1) < idealW,
          "AutoSize: the Button grew to its ideal width: " + N(before) + " -> " + N(after) + ", " + N(livePx) +
              "px for an ideal " + N(idealW) + "px");
}

// Stage 13: the project's glyph fonts, their module and the form's code.
void GlyphFiles(Resources& R) {
  MainWindow& w = *R.w;
  const std::string folder = JoinPath(R.project, "appGlyphs");
  const std::string list = JoinPath(folder, "appGlyphs.vxglyphs");
  std::string text = ReadTestFile(list);
  R.Check(HasText(text, "Fluent = { bundled = \"FluentSystemIcons-Regular.ttf\" }") && HasText(text, "Tabler = "),
          "appGlyphs.vxglyphs holds the project's glyph fonts");
  BuildProjectGlyphs(w);
  // Read again after the build, which adds the glyph numbers to the list.
  text = ReadTestFile(list);
  const std::string font = JoinPath(folder, "glyphs.ttf");
  R.Check(HasText(text, "\"Fluent:E824\" = \"E000\"") && FontFileHasGlyph(font, 0xE000) &&
              FontFileHasGlyph(font, 0xF369),
          "glyphs: Fluent:E824 numbered E000, in glyphs.ttf with vxControls' own icons (the close X)");
  const std::string module = CurrentText(w, JoinPath(folder, "appGlyphs.design.vexa"));
  const std::string main = CurrentText(w, JoinPath(R.project, "main.vexa"));
  R.Check(HasText(module, "#embed gGlyphs_ \"glyphs.ttf\"") && HasText(main, "appGlyphs.ApplyOptions( options )") &&
              IsRegularFile(JoinPath(JoinPath(folder, "licenses"), "FluentSystemIcons-LICENSE.txt")),
          "glyphs: the module, main.vexa using it, Fluent's licence");
  std::string code;
  // A copy of the pointers, not of the buffers, so the loop stays valid if writing a design half
  // changes the list of open buffers.
  const std::vector<EditBuffer*> buffers = w.Docs.Buffers;
  for (EditBuffer* b : buffers) {
    if (!b || !b->FormDesigner) continue;
    (void)WriteDesignHalf(w, *b);
    const std::string path = U8(b->Path);
    // Replaces the last seven characters of the path: from a path of 20, the first 13 are kept.
    // Shorter paths are skipped, because the unsigned subtraction would wrap around.
    if (path.size() > 7) code += ReadTestFile(path.substr(0, path.size() - 7) + ".design.vexa");
  }
  R.Check(HasText(code, "Button1.GlyphLeft = wchr( &hE000 )"), "glyphs: the form's code writes the new number");
}

}  // namespace

// The later stages run only when the first group returns true, since they need the surface and the
// resource brand. The clean-up at the end runs in both cases.
void TestResources(SelfTestCounters& counters, float scale) {
  Resources R;
  if (!OpenDesignerTest(R.t, counters, scale, "resources", {})) return;
  R.w = &R.t.W();
  R.host = R.t.Host();
  R.files = MakeTestFilesDir();
  // The folder name depends on the scale, and a tree left by an earlier run is removed so that the
  // new project starts empty.
  R.project = JoinPath(R.files, TestFolderName("resproj", scale));
  (void)RemoveTree(R.project);
  R.resources = JoinPath(R.project, "appResources");
  if (ResourceCenterVisits(R)) {
    PickImage(R);
    GlyphRows(R);
    GlyphFiles(R);
  }
  R.w->GlyphPickHook = nullptr;
  // Makes any queued step stale and takes its window away before that window is closed, so a late
  // callback returns at its first test.
  ++gScript.visit;
  gScript.window = nullptr;
  CloseDesignerTest(R.t);
}

}  // namespace vx::selftest
