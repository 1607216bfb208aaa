#include "mainwin/designer_surface.h"

#include <string>
#include <vector>

#include "base/text.h"
#include "core/commands/commands.h"
#include "core/i18n/i18n.h"
#include "core/project/project.h"
#include "design/codebehind/instep.h"
#include "design/formdesigner/palettes.h"
#include "design/formdesigner/properties.h"
#include "design/formfile/formdoc.h"
#include "design/formfile/formtoml.h"
#include "design/reportdesigner/reportedit.h"
#include "design/reportdesigner/reportsurface.h"
#include "design/surface/surface.h"
#include "documents/documents.h"
#include "mainwin/command_calls.h"
#include "mainwin/window_ids.h"
#include "mainwin/designer_codehalf.h"
#include "mainwin/designer_fields.h"
#include "mainwin/designer_glyphs.h"
#include "mainwin/designer_items.h"
#include "mainwin/designer_languages.h"
#include "mainwin/designer_resources.h"
#include "mainwin/designer_reports.h"
#include "mainwin/hooks.h"
#include "mainwin/layout.h"
#include "mainwin/main_window.h"
#include "mainwin/status.h"
#include "platform/path.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"

namespace vx {
namespace {

MainWindow* Window(void* data) { return static_cast<MainWindow*>(data); }

// A click on a designer's canvas gives it the keys without any command
// running, as a click in a code editor does; the window follows the focus
// there the same way: the pane, its status line and the palettes.
bool FollowCanvasFocus(VX_WIDGET* node, VX_EVENT* event) {
  const VX_HANDLER own = vxWidget_KindHandler(node);
  const bool taken = own ? own(node, event) : false;
  if (event->kind == VX_EV_FOCUSIN)
    if (MainWindow* w = WindowOfWidget(node)) {
      UpdateMainWindow(*w);
      UpdatePaneScrollBars(*w);
    }
  return taken;
}

void FollowFocusOf(VX_WIDGET* canvas) {
  if (canvas && canvas->handler != FollowCanvasFocus) vxWidget_PutHandlerInFront(canvas, FollowCanvasFocus);
}

// The buffer of the surface that called a hook; a hook without one does nothing.
EditBuffer* Owner(void* data, DesignSurface* surface) {
  MainWindow* w = Window(data);
  return w ? BufferOfSurface(*w, surface) : nullptr;
}

void OnOpenHandler(void* data, DesignSurface* surface, std::u16string_view control, std::u16string_view event,
                   bool show) {
  if (EditBuffer* b = Owner(data, surface)) EditEventHandler(*Window(data), *b, control, event, show);
}

void OnControlRenamed(void* data, DesignSurface* surface, std::u16string_view oldName, std::u16string_view newName) {
  EditBuffer* b = Owner(data, surface);
  if (!b) return;
  RenameControlInLanguages(*Window(data), surface, oldName, newName);
  RenameControlInCode(*Window(data), *b, oldName, newName);
}

bool OnMemberInCode(void* data, DesignSurface* surface, std::u16string_view name,
                    const std::u16string* handlerParams) {
  EditBuffer* b = Owner(data, surface);
  return b && CodeHalfDeclaresMember(*Window(data), *b, name, handlerParams);
}

bool OnHandlerExists(void* data, DesignSurface* surface, std::u16string_view handler) {
  EditBuffer* b = Owner(data, surface);
  return b && RemoveEmptyHandlerSub(*Window(data), *b, handler);
}

bool OnRenameHandler(void* data, DesignSurface* surface, std::u16string_view oldName, std::u16string_view newName) {
  EditBuffer* b = Owner(data, surface);
  return b && RenameHandlerSub(*Window(data), *b, oldName, newName);
}

void OnEditItems(void* data, DesignSurface* surface, std::u16string_view control, std::u16string_view mode, bool) {
  if (Owner(data, surface)) EditControlItems(*Window(data), surface, control, mode);
}

void OnEditLinks(void* data, DesignSurface* surface, std::u16string_view control, std::u16string_view, bool) {
  if (Owner(data, surface)) EditLabelLinks(*Window(data), surface, control);
}

void OnEditColors(void* data, DesignSurface* surface, std::u16string_view control) {
  if (Owner(data, surface)) EditControlColors(*Window(data), surface, control);
}

bool OnConfirmReparent(void* data, DesignSurface*, std::u16string_view control, int32_t count,
                       std::u16string_view container, std::u16string_view page) {
  return Window(data) && ConfirmReparent(*Window(data), control, count, container, page);
}

void OnContextMenu(void* data, DesignSurface* surface, int32_t x, int32_t y) {
  MainWindow* w = Window(data);
  VX_MENU* menu = w ? w->Menus.FormDesignerMenu : nullptr;
  if (!menu || !surface || !surface->CanvasWidget) return;
  const bool selected = !surface->Selection.empty();
  for (int32_t id : {int32_t(kCmdCut), int32_t(kCmdCopy), int32_t(kCmdFormBringToFront), int32_t(kCmdFormSendToBack),
                     int32_t(kMenuDeleteControls)})
    vxPopupMenu_EnableItem(menu, id, selected);
  vxPopupMenu_EnableItem(menu, kCmdPaste, CanPasteControls());
  vxPopupMenu_EnableItem(menu, kCmdSelectAll, !surface->Form.controls.empty());
  VXRECT r{};
  vxWidget_WindowRect(surface->CanvasWidget, &r);
  vxPopupMenu_ShowAt(menu, r.left + x, r.top + y);
}

// Every edit on the surface becomes the buffer's text in one undo step, so
// saving writes what the surface shows and undo goes through the text. The
// user's comments in the text it replaces are put back into it.
void OnFormText(void* data, std::u16string_view text) {
  auto* b = static_cast<EditBuffer*>(data);
  if (!b) return;
  const std::u16string kept = KeepFormComments(GetBufferText(*b), text);
  // The surface's lines are those of its own text, not of one with comments.
  if (kept != text) ForgetFormTextLines(b->FormDesigner);
  ReplaceBufferText(*b, kept);
  if (MainWindow* w = WindowOfWidget(CodeView_GetEditor(&b->View))) UpdateMainWindow(*w);
}

void OnReportText(void* data, std::u16string_view text) {
  auto* b = static_cast<EditBuffer*>(data);
  if (!b) return;
  ReplaceBufferText(*b, KeepReportComments(GetBufferText(*b), text));
  if (MainWindow* w = WindowOfWidget(CodeView_GetEditor(&b->View))) UpdateMainWindow(*w);
}

// A change of places and sizes rewrites only its controls' lines.
bool OnFormLines(void* data, const std::vector<FormLineEdit>& edits) {
  auto* b = static_cast<EditBuffer*>(data);
  if (!b || !ReplaceBufferLines(*b, edits)) return false;
  if (MainWindow* w = WindowOfWidget(CodeView_GetEditor(&b->View))) UpdateMainWindow(*w);
  return true;
}

void OnSurfaceChanged(void* data) {
  auto* b = static_cast<EditBuffer*>(data);
  if (!b) return;
  if (MainWindow* w = WindowOfWidget(CodeView_GetEditor(&b->View))) UpdateMainWindow(*w);
}

// When a step of the form's text renamed one control (the same controls in
// the same order, one of them called otherwise), its old and new name.
bool RenamedControl(const std::vector<std::u16string>& before, const FormDoc& after, std::u16string& oldName,
                    std::u16string& newName) {
  if (before.size() != after.controls.size()) return false;
  int32_t changed = -1;
  for (size_t i = 0; i < before.size(); ++i) {
    if (before[i] == after.controls[i].name) continue;
    if (changed >= 0) return false;
    changed = static_cast<int32_t>(i);
  }
  if (changed < 0) return false;
  oldName = before[static_cast<size_t>(changed)];
  newName = after.controls[static_cast<size_t>(changed)].name;
  for (const std::u16string& name : before)
    if (name == newName) return false;  // names swapped round, not a rename
  return true;
}

// Undo and redo run on the form's text; the surface then shows that text.
// The form's code half and its translations are other files with undo
// steps of their own: a rename taken back or done again here is followed
// there as the inspector's rename was, or the code would name a control
// the form no longer has (and saving would unbind its handlers); handlers
// bound or unbound by the step are followed in the code the same way.
void UndoThroughText(MainWindow& w, EditBuffer& b, bool redo) {
  CodeView* v = &b.View;
  if (redo ? !CodeView_CanRedo(v) : !CodeView_CanUndo(v)) return;
  std::vector<std::u16string> before;
  FormDoc previous;
  InitFormDoc(previous);
  if (b.FormDesigner) {
    for (const FormControl& c : b.FormDesigner->Form.controls) before.push_back(c.name);
    CopyFormDoc(previous, b.FormDesigner->Form);
  }
  if (redo) CodeView_Redo(v);
  else CodeView_Undo(v);
  DesignSurface* s = b.FormDesigner;
  if (!s || !LoadFormText(s, GetBufferText(b))) return;
  std::u16string oldName, newName;
  if (RenamedControl(before, s->Form, oldName, newName)) {
    RenameControlInLanguages(w, s, oldName, newName);
    RenameControlInCode(w, b, oldName, newName);
  }
  // A delete taken back binds its handlers again, and the empty subs the
  // delete removed must come back with them: a bound handler without a sub
  // is unbound at the next build or save.
  FollowHandlersInCode(w, b, previous, s->Form);
}

// The report canvas's context menu, its rows enabled for what is selected.
void OnReportContextMenu(void* data, ReportSurface* surface, int32_t x, int32_t y) {
  MainWindow* w = Window(data);
  VX_MENU* menu = w ? w->Menus.ReportDesignerMenu : nullptr;
  if (!menu || !surface || !surface->canvas) return;
  EnableReportMenuRows(menu, surface);
  VXRECT r{};
  vxWidget_WindowRect(surface->canvas, &r);
  vxPopupMenu_ShowAt(menu, r.left + x, r.top + y);
}

bool OnPickGlyph(void* data, DesignSurface* surface, std::u16string_view current, std::u16string& out) {
  return Owner(data, surface) && PickGlyph(*Window(data), current, out);
}

std::u16string OnListReports(void* data, DesignSurface* surface, std::u16string_view) {
  return Window(data) ? ReportChoices(*Window(data), surface) : u"";
}

// ---- Test Form ----

void OnTestFormResize(VX_FORM* form, int32_t width, int32_t height) {
  MainWindow* w = static_cast<MainWindow*>(form->Tag);
  if (w && w->TestFormSurface && w->TestFormSurface->SurfaceWidget)
    vxWidget_SetBounds(w->TestFormSurface->SurfaceWidget, 0, 0, width, height);
}

void OnTestFormDestroy(VX_FORM* form) {
  MainWindow* w = static_cast<MainWindow*>(form->Tag);
  if (!w || w->TestFormWindow != form) return;
  if (DesignSurface* s = w->TestFormSurface) {
    DestroySurfaceWidgets(s);
    delete s;
  }
  w->TestFormSurface = nullptr;
  w->TestFormWindow = nullptr;
}

bool OnTestFormKey(VX_HOST* host, VX_EVENT* event) {
  if (!event || event->key != 27) return false;  // Escape
  if (VX_FORM* form = vxForm_FromHost(host)) vxForm_Close(form);
  return true;
}

}  // namespace

const FormDoc* SurfaceFormDoc(EditBuffer& b) { return b.FormDesigner ? &b.FormDesigner->Form : nullptr; }

std::u16string ApplySurfaceForm(MainWindow&, EditBuffer& b, const FormDoc& changed, bool rebuild) {
  if (!b.FormDesigner) return u"";
  return ApplyFormDoc(b.FormDesigner, changed, rebuild, u"");
}

EditBuffer* BufferOfSurface(MainWindow& w, const DesignSurface* surface) {
  if (!surface) return nullptr;
  for (EditBuffer* b : w.Docs.Buffers)
    if (b && b->FormDesigner == surface) return b;
  return nullptr;
}

std::u16string ProjectThemePath(const MainWindow& w) {
  if (!w.ProjectOpen || w.CurrentProject.path.empty()) return u"";
  return U16(JoinPath(JoinPath(ProjectDir(w.CurrentProject.path), "appTheme"), "appTheme.vxtheme"));
}

void RefreshThemeOfSurfaces(MainWindow& w) {
  const std::u16string theme = ProjectThemePath(w);
  std::vector<DesignSurface*> surfaces;
  for (EditBuffer* b : w.Docs.Buffers)
    if (b && b->FormDesigner) surfaces.push_back(b->FormDesigner);
  if (w.TestFormSurface) surfaces.push_back(w.TestFormSurface);
  for (DesignSurface* s : surfaces) {
    s->ThemePath = theme;
    ApplyPreviewTheme(s);
  }
}

void InstallSurfaceHooks(MainWindow& w, EditBuffer& b) {
  DesignSurface* s = b.FormDesigner;
  if (!s) return;
  s->HookData = &w;
  s->ThemePath = ProjectThemePath(w);
  s->ProjectDir = w.ProjectOpen ? U16(ProjectDir(w.CurrentProject.path)) : u"";
  s->FormTextData = &b;
  s->FormTextCallback = OnFormText;
  s->FormLinesCallback = OnFormLines;
  s->ChangeData = &b;
  s->ChangeCallback = OnSurfaceChanged;
  s->OpenHandlerHook = OnOpenHandler;
  s->ControlRenamedHook = OnControlRenamed;
  s->MemberInCodeHook = OnMemberInCode;
  s->HandlerExistsHook = OnHandlerExists;
  s->RenameHandlerHook = OnRenameHandler;
  s->ConfirmReparentHook = OnConfirmReparent;
  s->EditItemsHook = OnEditItems;
  s->EditLinksHook = OnEditLinks;
  s->EditColorsHook = OnEditColors;
  s->PickResourceHook = PickDesignerResource;
  s->ContextMenuHook = OnContextMenu;
  s->EditLanguagesHook = EditLanguagesOfSurface;
  s->PickGlyphHook = OnPickGlyph;
  s->ListReportsHook = OnListReports;
  SetSurfaceGlyphFonts(w, s);
  InstallFieldHooks(w, s);
  ApplyPreviewTheme(s);
  FollowFocusOf(DesignerFocusWidget(b));
}

void InstallReportHooks(MainWindow& w, EditBuffer& b) {
  ReportSurface* s = b.ReportDesigner;
  if (!s) return;
  s->changed_data = &b;
  s->on_changed = OnReportText;
  s->selection_data = &b;
  s->on_selection = OnSurfaceChanged;
  s->context_data = &w;
  s->on_context_menu = OnReportContextMenu;
  FollowFocusOf(DesignerFocusWidget(b));
}

void CommitFormPropertyTyping(MainWindow& w) {
  // Only into a form that is still open: the palettes may outlive the
  // surface they showed for a moment.
  if (w.FormPalettes.Surface && BufferOfSurface(w, w.FormPalettes.Surface)) CommitTypedRow(w.FormPalettes);
}

bool RunFormDesignerCommand(MainWindow& w, EditBuffer& b, int32_t id) {
  DesignSurface* s = b.FormDesigner;
  if (!s) return false;
  switch (id) {
    case kCmdUndo: UndoThroughText(w, b, false); break;
    case kCmdRedo: UndoThroughText(w, b, true); break;
    case kCmdFormTest: RunTestForm(w); break;
    case kCmdFormFloatToolbox: RequestPaletteToggle(w.FormPalettes, 0); break;
    case kCmdFormFloatProperties: RequestPaletteToggle(w.FormPalettes, 1); break;
    default:
      if (!RunSurfaceCommand(s, id)) return false;
      break;
  }
  UpdateMainWindow(w);
  return true;
}

void RunFormMenuCommand(MainWindow& w, int32_t id) {
  EditBuffer* b = GetActiveBuffer(w);
  DesignSurface* s = b ? b->FormDesigner : nullptr;
  if (s && id == kCmdPaste) {
    PasteAt(s, s->MenuPointX, s->MenuPointY);
  } else if (s && id == kMenuDeleteControls) {
    DeleteSelection(s);
  } else {
    CallCommand(w, id);
    return;
  }
  UpdateMainWindow(w);
}

bool ConfirmReparent(MainWindow& w, std::u16string_view control, int32_t count, std::u16string_view container,
                     std::u16string_view page) {
  std::u16string target(container);
  if (!page.empty()) target = FormatText(Translate(u"designer.parent_page", u"{}, page '{}'"), {container, page});
  const std::u16string question =
      count == 1 ? FormatText(Translate(u"designer.parent_one", u"Make {} a child of {}?"), {control, target})
                 : FormatText(Translate(u"designer.parent_many", u"Make the {} controls children of {}?"),
                              {U16(std::to_string(count)), target});
  return Ask(w, question, kAskYesNo) == kIdYes;
}

void RunTestForm(MainWindow& w) {
  EditBuffer* b = GetActiveBuffer(w);
  if (!b || !b->FormDesigner || !w.MainForm) return;
  if (w.TestFormWindow) vxForm_Destroy(w.TestFormWindow);  // its destroy callback frees its surface
  const FormDoc& doc = b->FormDesigner->Form;
  VX_HOST* mainHost = vxForm_Host(w.MainForm);
  const float scale = mainHost && mainHost->scale > 0 ? static_cast<float>(mainHost->scale) : 1.0f;
  VX_FORM* form = vxForm_Create(doc.caption, doc.width, doc.height, w.MainForm, scale);
  if (!form) return;
  form->Tag = &w;
  w.TestFormWindow = form;
  auto* s = new DesignSurface;
  InitDesignSurface(*s);
  w.TestFormSurface = s;
  s->Interactive = true;
  s->ThemePath = ProjectThemePath(w);
  s->ProjectDir = w.ProjectOpen ? U16(ProjectDir(w.CurrentProject.path)) : u"";
  s->PreviewVariantSet = true;
  s->PreviewDark = PreviewIsDark(b->FormDesigner);
  SetSurfaceGlyphFonts(w, s);
  VX_WIDGET* client = vxForm_Widget(form);
  if (CreateSurfaceWidgets(s, client, 0)) {
    vxWidget_SetBounds(s->SurfaceWidget, 0, 0, client->width, client->height);
    LoadFormText(s, GetBufferText(*b));  // unsaved changes are part of the test
    ApplyPreviewTheme(s);
  }
  vxForm_OnResize(form, OnTestFormResize);
  vxForm_OnDestroy(form, OnTestFormDestroy);
  if (VX_HOST* host = vxForm_Host(form)) host->onKey = OnTestFormKey;
  vxForm_Show(form);
}

}  // namespace vx
