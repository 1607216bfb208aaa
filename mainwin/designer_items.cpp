/*
 * Lets the user edit a control's items or tab pages, a label's links or a control's colours in a
 * modal dialog, and writes an accepted result back to the form as one change. Opening copies the
 * control's values into a heap record that the window holds, and while it is held no second dialog
 * of that kind opens. Finishing takes the record out, copies the results, frees the dialog and
 * only then touches the form. Edits go into a copy of the form, which replaces the surface's form
 * through ApplyFormDoc. Item edits also pass the form checker first and carry their handler
 * changes into the code half.
 */
#include "mainwin/designer_items.h"

#include <string>
#include <vector>

#include "core/i18n/i18n.h"
#include "design/codebehind/codebehind.h"
#include "design/codebehind/instep.h"
#include "design/formcheck/formcheck.h"
#include "design/formdesigner/colorsdlg.h"
#include "design/formdesigner/itemseditor.h"
#include "design/formdesigner/linkitems.h"
#include "design/formfile/formdoc.h"
#include "design/formfile/tables.h"
#include "design/surface/surface.h"
#include "design/surface/tabpages.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/designer_codehalf.h"
#include "mainwin/designer_common.h"
#include "mainwin/designer_surface.h"
#include "mainwin/hooks.h"
#include "mainwin/main_window.h"
#include "mainwin/status.h"
#include "vxControls/vxCatalog/vxCatalog.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxFormUtils/vxFormUtils.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxTabContainer/vxTabContainer.h"

namespace vx {
namespace {

void FocusCanvas(DesignSurface* s) {
  if (s && s->CanvasWidget && s->CanvasWidget->host) vxHost_SetFocus(s->CanvasWidget->host, s->CanvasWidget);
}

// Reads plain decimal digits and gives -1 for anything else, including empty text, a sign or a
// space. The limit of nine digits keeps the largest result at 999,999,999, so the sum can't
// overflow an int32_t.
int32_t IntegerOf(std::u16string_view text) {
  if (text.empty() || text.size() > 9) return -1;
  int32_t n = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return -1;
    n = n * 10 + (c - u'0');
  }
  return n;
}

// Starts the editor record for the surface's control; the window holds it
// until FinishItemsEdit.
ItemsEditor* StartEditor(MainWindow& w, DesignSurface* s, std::u16string_view control) {
  // The record is owned through the window's slot and deleted in FinishItemsEdit. The control is
  // kept by name, not by index or pointer, so it can be looked up again in the form when the
  // dialog is done.
  auto* editor = new ItemsEditor;
  editor->surface = s;
  w.ItemsEditor = {editor, s, std::u16string(control)};
  return editor;
}

// Every handler the edited items name gets its sub when the code half lacks
// it; the handler the user asked for is shown.
void AddItemSubs(MainWindow& w, EditBuffer& form, const std::vector<FormItem>& items, int32_t kind,
                 const std::u16string& show) {
  EditBuffer* code = nullptr;
  for (const FormItem& item : items) {
    if (item.handler.empty()) continue;
    code = OpenCodeHalf(w, form);
    if (!code) return;
    // The text is read again for each item because the pass before may have added a sub. Two items
    // naming the same new handler therefore get one sub: the second finds what the first added.
    const std::u16string text = GetBufferText(*code);
    if (FindHandlerSub(text, item.handler).found) continue;
    ReplaceBufferText(*code, AddHandlerSub(text, item.handler, ItemHandlerParams(kind)).text);
  }
  if (show.empty()) return;
  // No item named a handler, so the loop never opened the code half.
  if (!code) code = OpenCodeHalf(w, form);
  if (!code) return;
  const HandlerSubLines sub = FindHandlerSub(GetBufferText(*code), show);
  if (!sub.found) return;
  ShowBuffer(w, code);
  CodeView_GotoLine(&code->View, sub.first + 1, 4, 0);
  CodeView_Focus(&code->View);
}

}  // namespace

// Returning early leaves the window without a record, which is how EditControlItems learns that
// there is nothing to run: the control is gone or its type has no items.
void OpenItemsEditor(MainWindow& w, DesignSurface* s, std::u16string_view control) {
  if (!s || w.ItemsEditor.Record) return;
  const int32_t at = FindFormControl(s->Form, control);
  if (at < 0) return;
  const FormControl& c = s->Form.controls[static_cast<size_t>(at)];
  const int32_t kind = ItemsKindOf(c.type);
  if (kind == 0) return;
  std::vector<FormItem> items;
  // Tab pages aren't stored as items, so each page becomes a row here and SetTabPages turns the
  // rows back into pages.
  if (kind == 6) {
    for (size_t p = 0; p < c.pages.size(); ++p) {
      FormItem item;
      InitFormItem(item);
      item.text = c.pages[p];
      if (p < c.page_glyphs.size()) item.glyph = c.page_glyphs[p];
      // A page without a stored id, or with a negative one, takes its position. With three pages
      // and page_ids {4, -1}, the ids become 4, 1 and 2.
      item.id = p < c.page_ids.size() && c.page_ids[p] >= 0 ? c.page_ids[p] : static_cast<int32_t>(p);
      item.number = static_cast<int32_t>(p);  // where the page's controls come from
      items.push_back(item);
    }
  } else {
    items = c.items;
    if (kind == 3) {
      bool stretched = false;
      for (const FormItem& item : items) stretched = stretched || item.stretch;
      // ExpandPanel is a second way to say which item stretches, and it counts only when no item
      // has the flag itself. With three items, "1" sets the flag on the second, while "7", "" or
      // "x" sets none.
      const int32_t panel = IntegerOf(ValueList_Get(c.props, u"ExpandPanel", u""));
      if (!stretched && panel >= 0 && panel < static_cast<int32_t>(items.size()))
        items[static_cast<size_t>(panel)].stretch = 1;
    }
  }
  ItemsEditor* editor = StartEditor(w, s, c.name);
  CreateItemsEditor(*editor, w.MainForm, kind, items, c.name);
}

void OpenLinksEditor(MainWindow& w, DesignSurface* s, std::u16string_view control) {
  if (!s || w.ItemsEditor.Record) return;
  const int32_t at = FindFormControl(s->Form, control);
  if (at < 0) return;
  const FormControl& c = s->Form.controls[static_cast<size_t>(at)];
  const ControlDef* def = LookupControlType(c.type);
  if (!def || !FindPropertyDef(def, u"Links")) return;
  // A label whose Text was never set is edited with the default text of its type.
  const PropertyDef* text = FindPropertyDef(def, u"Text");
  ItemsEditor* editor = StartEditor(w, s, c.name);
  editor->labelText = ValueList_Get(c.props, u"Text", text ? std::u16string_view(text->Default) : u"");
  CreateItemsEditor(*editor, w.MainForm, ITEMS_LINKS, ItemsFromLinksText(ValueList_Get(c.props, u"Links", u"")),
                    FormatText(Translate(u"designer.links_title", u"{}: links"), {c.name}));
}

namespace {

// The form as the edited items make it, in `j`, with the handlers they drop
// in `dropped`; the reason the form checker refuses it, "" when it is fine.
// Nothing outside `j` and `dropped` changes, so a refusal can be shown while
// the dialog still holds the edits.
std::u16string EditedForm(DesignSurface* s, std::u16string_view name, int32_t kind, const std::vector<FormItem>& items,
                          FormDoc& j, std::vector<HandlerChange>& dropped, bool& unchanged) {
  // Set to true only when the control is no longer in the form or the links text stays the same.
  // Items and pages aren't compared, so accepting them untouched still applies the form.
  unchanged = false;
  const int32_t at = FindFormControl(s->Form, name);
  if (at < 0) {
    unchanged = true;
    return u"";
  }
  InitFormDoc(j);
  CopyFormDoc(j, s->Form);
  // The index found in the surface's form holds for the copy too, as long as no control has been
  // added to it or removed.
  FormControl& c = j.controls[static_cast<size_t>(at)];
  if (kind == ITEMS_LINKS) {
    const std::u16string links = LinksTextFromItems(items);
    if (links == ValueList_Get(c.props, u"Links", u"")) {
      unchanged = true;
      return u"";
    }
    // An empty list of links removes the property instead of storing an empty value.
    if (!links.empty()) ValueList_Set(c.props, u"Links", links, 0);
    else if (const int32_t p = ValueList_IndexOf(c.props, u"Links"); p >= 0) RemoveKeyValueAt(c.props, p);
  } else if (kind == 6) {
    const std::u16string problem = SetTabPages(j, at, items);
    if (!problem.empty()) return c.name + u": " + problem;
  } else {
    c.items = items;
    UnsetUntranslatedMenuIds(j);
    // The items' stretch flags now say it all. If ExpandPanel stayed, clearing every flag in the
    // dialog would have no lasting effect, since OpenItemsEditor would set the old panel's flag
    // again.
    if (kind == 3)
      if (const int32_t p = ValueList_IndexOf(c.props, u"ExpandPanel"); p >= 0) RemoveKeyValueAt(c.props, p);
    // An item that names an orphaned handler binds it again.
    for (const FormItem& item : items) {
      if (item.handler.empty()) continue;
      // Runs from the end because each removal moves the later orphans down by one; going forward
      // would skip entries.
      for (int32_t o = static_cast<int32_t>(j.orphans.size()) - 1; o >= 0; --o)
        if (SameNameIgnoringCase(j.orphans[static_cast<size_t>(o)].handler, item.handler)) RemoveOrphanAt(j.orphans, o);
    }
    // The old items come from the surface's form, which is still untouched here; those in the copy
    // have already been replaced.
    dropped = ItemHandlerChanges(s->Form.controls[static_cast<size_t>(at)].items, items, j);
  }
  // Checked before the code half changes, so a refused edit leaves it alone.
  return FirstNewFormProblem(s->Form, j, SurfaceModuleName(s));
}

// A trial run on the open editor's current items: the edited copy and the dropped handlers are
// thrown away. An unchanged edit gives "" and so counts as fine.
std::u16string ItemsEditProblem(const MainWindow& w) {
  const ItemsEditor* editor = w.ItemsEditor.Record;
  DesignSurface* s = w.ItemsEditor.Surface;
  if (!editor || !s) return u"";
  FormDoc j;
  std::vector<HandlerChange> dropped;
  bool unchanged = false;
  return EditedForm(s, w.ItemsEditor.Control, editor->kind, editor->items, j, dropped, unchanged);
}

}  // namespace

void FinishItemsEdit(MainWindow& w, bool accepted) {
  if (!w.ItemsEditor.Record) return;
  const DesignerDialog<ItemsEditor> open = w.ItemsEditor.Take();
  ItemsEditor* editor = open.Record;
  DesignSurface* s = open.Surface;
  const std::u16string& name = open.Control;
  // Everything needed later is copied out before the editor is closed and deleted.
  const int32_t kind = editor->kind;
  const std::vector<FormItem> items = editor->items;
  const std::u16string show = editor->openHandler;
  CloseItemsEditor(*editor);
  delete editor;
  FocusCanvas(s);
  EditBuffer* form = s ? BufferOfSurface(w, s) : nullptr;
  if (!accepted || !form) return;
  FormDoc j;
  std::vector<HandlerChange> dropped;
  bool unchanged = false;
  // Built again, since the check made while the dialog was open kept nothing.
  std::u16string problem = EditedForm(s, name, kind, items, j, dropped, unchanged);
  if (unchanged) return;
  if (!problem.empty()) {
    ShowDesignerMessage(w, problem);
    return;
  }
  // A handler with a successor has its sub renamed, which keeps the code in it. Without one, or
  // when the rename fails, the old sub goes to RemoveEmptyHandlerSub, and a true result records
  // the handler as an orphan. This has to come before ApplyFormDoc, which takes the orphans along
  // with the form.
  for (const HandlerChange& change : dropped) {
    if (!change.successor.empty() && RenameHandlerSub(w, *form, change.dropped, change.successor)) continue;
    if (RemoveEmptyHandlerSub(w, *form, change.dropped)) j.orphans.push_back({change.dropped, ItemHandlerParams(kind)});
  }
  // The page shown before the edit stays shown wherever its row went.
  int32_t shownPage = -1;
  // The selection must be read before ApplyFormDoc changes the pages. If the second of three pages
  // was shown (1) and its row moved to the top, page 0 is shown afterwards. A negative value
  // leaves the choice alone.
  if (kind == 6)
    if (VX_WIDGET* tabs = ControlWidget(s, name))
      if (const int32_t before = vxTabControl_GetCurSel(tabs); before >= 0) shownPage = RowOfPage(items, before);
  problem = ApplyFormDoc(s, j, true, u"");
  if (!problem.empty()) {
    ShowDesignerMessage(w, problem);
    return;
  }
  if (shownPage >= 0) ShowTabPage(s, name, shownPage);
  // Subs are added only after the form was accepted, so a refused form leaves none behind. Pages
  // and links are left out.
  if (kind != 6 && kind != ITEMS_LINKS) AddItemSubs(w, *form, items, kind, show);
  UpdateMainWindow(w);
}

namespace {

// Runs the open editor until it is cancelled or its edits pass the form
// checker: a refusal is shown, and the dialog comes back with every edit
// the user made, so nothing but the refused value needs typing again.
bool RunItemsEditorChecked(MainWindow& w) {
  // Raised once around all the runs, so the window also counts as modal while a refusal is shown
  // between two of them.
  ++w.ModalDepth;
  bool ok = RunItemsEditor(*w.ItemsEditor.Record);
  while (ok) {
    const std::u16string problem = ItemsEditProblem(w);
    if (problem.empty()) break;
    Ask(w, problem, kAskOk);
    // Clears the answer of the refused run, so that it can't pass for the answer of the next one,
    // nor open a handler the user didn't ask for again.
    w.ItemsEditor.Record->accepted = false;
    w.ItemsEditor.Record->openHandler.clear();
    ok = RunItemsEditor(*w.ItemsEditor.Record);
  }
  --w.ModalDepth;
  return ok;
}

}  // namespace

void EditControlItems(MainWindow& w, DesignSurface* s, std::u16string_view control, std::u16string_view mode) {
  OpenItemsEditor(w, s, control);
  if (!w.ItemsEditor.Record) return;
  // Seeding must come before the dialog runs, so that the user sees the default items and can
  // change or cancel them.
  if (mode == u"new") SeedDefaultItems(*w.ItemsEditor.Record);
  FinishItemsEdit(w, RunItemsEditorChecked(w));
}

void EditLabelLinks(MainWindow& w, DesignSurface* s, std::u16string_view control) {
  OpenLinksEditor(w, s, control);
  if (!w.ItemsEditor.Record) return;
  FinishItemsEdit(w, RunItemsEditorChecked(w));
}

// Stores the record in the window first, then calls the overload that builds the dialog in it.
// When that makes no form, the record is taken back and deleted, and EditControlColors finds
// nothing to run.
void OpenColorsDialog(MainWindow& w, DesignSurface* s, std::u16string_view control) {
  if (!s || w.ColorsDialog.Record) return;
  const int32_t at = FindFormControl(s->Form, control);
  if (at < 0) return;
  const FormControl& c = s->Form.controls[static_cast<size_t>(at)];
  auto* dialog = new ColorsDialog;
  w.ColorsDialog = {dialog, s, c.name};
  const std::u16string title = c.name + u" - " + Translate(u"designer.colors", u"Colors");
  OpenColorsDialog(*dialog, w.MainForm, c.type, c.style, c.colors, ProjectThemePath(w), title);
  if (!dialog->form) {  // a type without colour slots
    delete w.ColorsDialog.Take().Record;
  }
}

void FinishColorsDialog(MainWindow& w, bool accepted) {
  if (!w.ColorsDialog.Record) return;
  const DesignerDialog<ColorsDialog> open = w.ColorsDialog.Take();
  ColorsDialog* dialog = open.Record;
  DesignSurface* s = open.Surface;
  const std::u16string& name = open.Control;
  const std::u16string style = dialog->style;
  const ValueList colors = dialog->colors;
  CloseColorsDialog(*dialog);
  delete dialog;
  FocusCanvas(s);
  if (!accepted || !s || !BufferOfSurface(w, s)) return;
  // The control is looked up again by name; if it is gone, the choice is dropped without a
  // message.
  const int32_t at = FindFormControl(s->Form, name);
  if (at < 0) return;
  FormDoc j;
  InitFormDoc(j);
  CopyFormDoc(j, s->Form);
  // Style and colours are replaced as a whole, so a colour cleared in the dialog also disappears
  // from the control.
  j.controls[static_cast<size_t>(at)].style = style;
  j.controls[static_cast<size_t>(at)].colors = colors;
  // No check runs while this dialog is open, so a refusal shows up only here, after it has closed,
  // and the form keeps its old colours.
  const std::u16string problem = ApplyFormDoc(s, j, true, u"");
  if (!problem.empty()) ShowDesignerMessage(w, problem);
}

void EditControlColors(MainWindow& w, DesignSurface* s, std::u16string_view control) {
  OpenColorsDialog(w, s, control);
  if (!w.ColorsDialog.Record) return;
  ++w.ModalDepth;
  const bool ok = RunColorsDialog(*w.ColorsDialog.Record);
  --w.ModalDepth;
  FinishColorsDialog(w, ok);
}

}  // namespace vx
