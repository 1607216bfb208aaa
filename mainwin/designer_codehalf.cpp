#include "mainwin/designer_codehalf.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/text.h"
#include "core/i18n/i18n.h"
#include "design/codebehind/codebehind.h"
#include "design/codebehind/instep.h"
#include "design/formcheck/formcheck.h"
#include "design/formdesigner/properties_apply.h"
#include "design/formfile/formdoc.h"
#include "design/formfile/formtoml.h"
#include "design/formfile/tables.h"
#include "design/formgen/formgen.h"
#include "design/formtree/formtree.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/designer_code.h"
#include "mainwin/designer_common.h"
#include "mainwin/designer_surface.h"
#include "mainwin/intel_window.h"
#include "mainwin/layout.h"
#include "mainwin/main_window.h"
#include "platform/fs.h"
#include "vxControls/vxCatalog/vxCatalog.h"
#include "vxControls/vxFormUtils/vxFormUtils.h"

namespace vx {
namespace {

bool IsFormBuffer(const EditBuffer& b) { return !b.Path.empty() && IsFormFile(b.Path); }

bool OnDisk(std::u16string_view path) { return IsRegularFile(U8(path)); }

// The code half's buffer when it is open or on disk; none otherwise.
EditBuffer* ExistingCodeHalf(MainWindow& w, EditBuffer& form) {
  const std::u16string code = CodeHalfPath(form.Path);
  if (!FindOpenBuffer(w, code) && !OnDisk(code)) return nullptr;
  return OpenBufferInBackground(w, code);
}

}  // namespace

std::u16string CodeHalfPath(std::u16string_view formPath) {
  if (formPath.size() < 7) return u"";
  return std::u16string(formPath.substr(0, formPath.size() - 7)) + u".vexa";
}

std::u16string FormPathOfCode(std::u16string_view path) {
  if (HasEndingIgnoringCase(path, u".design.vexa")) return std::u16string(path.substr(0, path.size() - 12)) + u".vxform";
  if (HasEndingIgnoringCase(path, u".vexa")) return std::u16string(path.substr(0, path.size() - 5)) + u".vxform";
  return u"";
}

bool ReadBufferForm(EditBuffer& b, FormDoc& doc) {
  InitFormDoc(doc);
  if (const FormDoc* shown = SurfaceFormDoc(b)) {
    CopyFormDoc(doc, *shown);
    return true;
  }
  std::u16string error;
  return ParseFormToml(GetBufferText(b), doc, error);
}

// Without a designer the form's text is the form, checked as the designer
// checks a change.
std::u16string ApplyBufferForm(MainWindow& w, EditBuffer& b, const FormDoc& changed, bool rebuild) {
  if (SurfaceFormDoc(b)) return ApplySurfaceForm(w, b, changed, rebuild);
  FormDoc current;
  if (!ReadBufferForm(b, current)) return u"";
  const std::u16string problem = FirstNewFormProblem(current, changed, FileStem(b.Path));
  if (!problem.empty()) return problem;
  ReplaceBufferText(b, KeepFormComments(GetBufferText(b), WriteFormToml(changed)));
  return u"";
}

EditBuffer* OpenBufferInBackground(MainWindow& w, std::u16string_view path) {
  if (EditBuffer* open = FindOpenBuffer(w, path)) return open;
  EditBuffer* b = NewUntitledBuffer(w);
  if (!b) return nullptr;
  --w.Docs.UntitledCounter;  // not shown as untitled, so it keeps no number
  if (!LoadBuffer(*b, path)) {
    w.Docs.Buffers.pop_back();
    FreeBufferViews(*b);
    delete b;
    return nullptr;
  }
  TakeInOpenedFile(w, *b);
  LayoutMainWindow(w);
  return b;
}

EditBuffer* OpenCodeHalf(MainWindow& w, EditBuffer& form) {
  const std::u16string code = CodeHalfPath(form.Path);
  if (code.empty()) return nullptr;
  if (!FindOpenBuffer(w, code) && !OnDisk(code)) {
    if (!WriteAtomic(U8(code), U8(UserHalfTemplate(FileStem(form.Path)))).Ok()) {
      ShowDesignerMessage(w, CannotCreateMessage(FileNameOf(code)));
      return nullptr;
    }
    (void)WriteDesignHalf(w, form);
  }
  return OpenBufferInBackground(w, code);
}

EditBuffer* FindCodeHalfBuffer(MainWindow& w, std::u16string_view formPath) {
  if (formPath.empty()) return nullptr;
  return FindOpenBuffer(w, CodeHalfPath(formPath));
}

bool HasFormCompanion(MainWindow& w, EditBuffer* b) {
  if (!b || b->Path.empty()) return false;
  const std::u16string companion = IsFormBuffer(*b) ? CodeHalfPath(b->Path) : FormPathOfCode(b->Path);
  if (companion.empty()) return false;
  return FindOpenBuffer(w, companion) || OnDisk(companion);
}

void ToggleFormCode(MainWindow& w) {
  EditBuffer* b = GetActiveBuffer(w);
  if (!b || b->Path.empty()) return;
  if (IsFormBuffer(*b)) {
    if (EditBuffer* code = OpenCodeHalf(w, *b)) {
      ShowBuffer(w, code);
      RequestScan(w, code);
    }
    return;
  }
  const std::u16string form = FormPathOfCode(b->Path);
  if (form.empty()) return;
  if (OnDisk(form)) {
    OpenFile(w, form);
    return;
  }
  ShowDesignerMessage(w, Translate(u"message.no_form", u"no form goes with this file"));
}

bool RemoveEmptyHandlerSub(MainWindow& w, EditBuffer& form, std::u16string_view handler) {
  EditBuffer* code = ExistingCodeHalf(w, form);
  if (!code) return false;
  const std::u16string text = GetBufferText(*code);
  const HandlerSubLines sub = FindHandlerSub(text, handler);
  if (!sub.found) return false;
  if (!HandlerSubIsEmpty(text, sub.first, sub.last)) return true;
  ReplaceBufferText(*code, RemoveHandlerSub(text, sub.first, sub.last));
  return false;
}

namespace {

// Takes back the code half's last step when that step removed the handler's
// sub and nothing else, so the sub comes back as it was, comments and
// place included; any other last step is left as it is.
bool TakeBackSubRemoval(EditBuffer& code, std::u16string_view handler) {
  CodeView* v = &code.View;
  if (!CodeView_CanUndo(v)) return false;
  const std::u16string now = GetBufferText(code);
  CodeView_Undo(v);
  const std::u16string then = GetBufferText(code);
  const HandlerSubLines sub = FindHandlerSub(then, handler);
  if (sub.found && RemoveHandlerSub(then, sub.first, sub.last) == now) return true;
  CodeView_Redo(v);
  return false;
}

// An empty sub for a handler the form binds, with the parameters of the
// first binding that names it, as binding the event writes one.
void AddBoundSub(MainWindow& w, EditBuffer& form, EditBuffer& code, const FormDoc& doc,
                 std::u16string_view handler) {
  const auto same = [&handler](const std::u16string& h) { return SameNameIgnoringCase(h, handler); };
  for (const KeyValue& e : doc.events)
    if (same(e.value)) return EditEventHandler(w, form, u"", e.key, false);
  for (const FormControl& c : doc.controls)
    for (const KeyValue& e : c.events)
      if (same(e.value)) return EditEventHandler(w, form, c.name, e.key, false);
  for (const FormControl& c : doc.controls)
    for (const FormItem& item : c.items)
      if (same(item.handler)) {
        const std::u16string text = GetBufferText(code);
        ReplaceBufferText(code, AddHandlerSub(text, item.handler, ItemHandlerParams(ItemsKindOf(c.type))).text);
        return;
      }
}

}  // namespace

void FollowHandlersInCode(MainWindow& w, EditBuffer& form, const FormDoc& previous, const FormDoc& after) {
  // A handler renamed (in the Events palette or the items editor) or a
  // rename taken back: the sub and its code go with the name, or the code
  // would sit under a name nothing binds while an empty sub took the other.
  // Renames are paired by the place that binds them, so a step that renamed
  // several handlers takes each sub along.
  std::vector<std::u16string> renamedTo, renamedFrom;
  for (const HandlerChange& change : RenamedHandlers(previous, after))
    if (RenameHandlerSub(w, form, change.dropped, change.successor)) {
      renamedFrom.push_back(change.dropped);
      renamedTo.push_back(change.successor);
    }
  const auto listed = [](const std::vector<std::u16string>& names, const std::u16string& handler) {
    for (const std::u16string& h : names)
      if (SameNameIgnoringCase(h, handler)) return true;
    return false;
  };
  std::vector<std::u16string> before;
  for (const std::u16string& h : BoundHandlers(previous))
    if (!listed(renamedFrom, h)) before.push_back(h);
  std::vector<std::u16string> now;
  for (const std::u16string& h : BoundHandlers(after))
    if (!listed(renamedTo, h)) now.push_back(h);
  // One name given up and one taken at different places is still one
  // handler renamed.
  std::vector<std::u16string> gained, lost;
  for (const std::u16string& h : now)
    if (!listed(before, h)) gained.push_back(h);
  for (const std::u16string& h : before)
    if (!IsHandlerUsed(after, h)) lost.push_back(h);
  if (gained.size() == 1 && lost.size() == 1 && RenameHandlerSub(w, form, lost[0], gained[0])) return;
  // The subs come back newest first, the reverse of the order unbinding
  // removed them, so each is the code half's last step when its turn comes.
  for (auto it = now.rbegin(); it != now.rend(); ++it) {
    if (listed(before, *it)) continue;
    EditBuffer* code = ExistingCodeHalf(w, form);
    if (!code) return;
    if (FindHandlerSub(GetBufferText(*code), *it).found) continue;
    if (!TakeBackSubRemoval(*code, *it)) AddBoundSub(w, form, *code, after, *it);
  }
  for (const std::u16string& handler : lost) RemoveEmptyHandlerSub(w, form, handler);
}

bool RenameHandlerSub(MainWindow& w, EditBuffer& form, std::u16string_view oldName, std::u16string_view newName) {
  EditBuffer* code = ExistingCodeHalf(w, form);
  if (!code) return false;
  const std::u16string text = GetBufferText(*code);
  // A rename never merges two subs; a change of letter case is a rename.
  if (!SameNameIgnoringCase(oldName, newName) && FindHandlerSub(text, newName).found) return false;
  if (!FindHandlerSub(text, oldName).found) return false;
  FormDoc none;
  InitFormDoc(none);
  ReplaceBufferText(*code, RenameInCodeBehind(text, oldName, newName, none));
  return true;
}

void RenameControlInCode(MainWindow& w, EditBuffer& form, std::u16string_view oldName, std::u16string_view newName) {
  EditBuffer* code = ExistingCodeHalf(w, form);
  if (!code) return;
  FormDoc doc;
  if (!ReadBufferForm(form, doc)) return;
  ReplaceBufferText(*code, RenameInCodeBehind(GetBufferText(*code), oldName, newName, doc));
}

namespace {

// The code half's text as the user sees it: its open buffer's, else its
// file's (empty when unreadable); false when it is neither open nor on disk.
bool CodeHalfText(MainWindow& w, const EditBuffer& form, std::u16string& text) {
  const std::u16string codePath = CodeHalfPath(form.Path);
  if (EditBuffer* open = FindOpenBuffer(w, codePath)) {
    text = GetBufferText(*open);
  } else if (OnDisk(codePath)) {
    auto bytes = ReadFileBytes(U8(codePath));
    if (bytes.Ok()) text = U16(bytes.Value());
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool CodeHalfDeclaresMember(MainWindow& w, const EditBuffer& form, std::u16string_view name,
                            const std::u16string* handlerParams) {
  std::u16string text;
  return CodeHalfText(w, form, text) && DeclaresFormMember(text, name, handlerParams);
}

void SyncFormWithCodeHalf(MainWindow& w, EditBuffer& form) {
  if (!SurfaceFormDoc(form)) return;
  std::u16string text;
  if (!CodeHalfText(w, form, text)) return;
  FormDoc copy;
  if (!ReadBufferForm(form, copy)) return;
  const UnboundHandlers unbound = UnbindMissingHandlers(copy, text);
  if (!unbound.changed) return;
  const std::u16string problem = ApplyBufferForm(w, form, copy, true);
  if (!problem.empty()) {
    ShowDesignerMessage(w, problem);
    return;
  }
  if (unbound.names.empty()) return;
  std::u16string names;
  for (const std::u16string& n : unbound.names) names += (names.empty() ? u"" : u", ") + n;
  w.PendingSaveNote = FormatText(Translate(u"message.handler_unbound", u"no code for {}: unbound"), {names});
}

void EditEventHandler(MainWindow& w, EditBuffer& form, std::u16string_view control, std::u16string_view eventName,
                      bool show) {
  FormDoc doc;
  if (!ReadBufferForm(form, doc)) return;
  std::u16string event(eventName), handler, params, module;
  const ValueList* events = nullptr;
  int32_t at = -1;
  if (control.empty()) {
    if (event.empty()) event = u"Load";
    params = FormEventParams(event);
    events = &doc.events;
    handler = ValueList_Get(doc.events, event, u"");
    if (handler.empty()) handler = u"Form_" + event;
  } else {
    at = FindFormControl(doc, control);
    if (at < 0) return;
    const FormControl& c = doc.controls[static_cast<size_t>(at)];
    const ControlDef* def = LookupControlType(c.type);
    if (!def) return;
    if (event.empty()) event = def->DefaultEvent;
    if (event.empty()) {
      ShowDesignerMessage(w, FormatText(Translate(u"message.no_default_event", u"{} has no default event"), {def->DisplayName}));
      return;
    }
    const EventDef* ev = FindEventDef(def, event);
    if (!ev) return;
    params = ev->HandlerParams;
    module = def->ToolkitType;
    events = &c.events;
    handler = ValueList_Get(c.events, event, u"");
    if (handler.empty()) handler = c.name + u"_" + event;
  }
  if (ValueList_IndexOf(*events, event) < 0) {
    // The default name is refused as a typed one is where the code half has
    // a member of it.
    const std::u16string clash = MemberInCodeProblem(form.FormDesigner, handler, &params);
    if (!clash.empty()) {
      ShowDesignerMessage(w, clash);
      return;
    }
    FormDoc copy;
    InitFormDoc(copy);
    CopyFormDoc(copy, doc);
    ValueList& list = at < 0 ? copy.events : copy.controls[static_cast<size_t>(at)].events;
    ValueList_Set(list, event, handler, 0);
    // A sub kept as an orphan is wired again under its name.
    WireOrphanAgain(copy, handler);
    const std::u16string problem = ApplyBufferForm(w, form, copy, false);
    if (!problem.empty()) {
      ShowDesignerMessage(w, problem);
      return;
    }
  }
  EditBuffer* code = OpenCodeHalf(w, form);
  if (!code) return;
  std::u16string text = GetBufferText(*code);
  int32_t line = 0;
  const HandlerSubLines sub = FindHandlerSub(text, handler);
  if (sub.found) {
    line = sub.first + 1;
  } else {
    const AddedHandlerSub added = AddEventHandlerSub(text, handler, params, module);
    line = added.line;
    ReplaceBufferText(*code, added.text);
  }
  if (!show) return;
  ShowBuffer(w, code);
  CodeView_GotoLine(&code->View, line, 4, 0);
  CodeView_Focus(&code->View);
}

}  // namespace vx
