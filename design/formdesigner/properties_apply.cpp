/*
 * Turns one key and one value text into a changed form. Keys are tried in a fixed order: form
 * settings, the primary control's own keys, the context menu, dock and anchors, events, and last
 * any other key as a property of the whole selection. Results are texts, where an empty one means
 * success. PrepareInspectorEdit works on a copy, so a refusal halfway leaves the surface's form
 * alone, while place keys go through EditPlace on the live form. The handler rename hook runs
 * during preparation, after a check of the copy, and the hooks for renamed controls and opened
 * handlers run only once ApplyFormDoc has adopted it.
 */
#include "design/formdesigner/properties_apply.h"

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "core/i18n/i18n.h"
#include "core/textcase/textcase.h"
#include "design/codebehind/instep.h"
#include "design/formcheck/formcheck.h"
#include "design/formdesigner/palettes.h"
#include "design/formfile/tables.h"
#include "design/surface/arrange.h"
#include "design/surface/formedit.h"
#include "design/surface/surface.h"
#include "vxControls/vxCatalog/vxCatalog.h"
#include "vxControls/vxFormUtils/vxFormUtils.h"

namespace vx {

namespace {

// Widening char by char is enough here, since std::to_string of an integer gives only ASCII digits
// and a minus sign.
std::u16string Decimal(int64_t v) {
  std::string s = std::to_string(v);
  return std::u16string(s.begin(), s.end());
}

std::u16string NeedNumber() { return Translate(u"designer.need_number", u"a whole number, please"); }

// The event name is what follows the two-character prefix: "E:Click" stands for the event "Click",
// which callers cut out with substr(2).
bool IsEventKey(std::u16string_view key) { return key.size() >= 2 && key.substr(0, 2) == u"E:"; }

// An optional number: empty gives 0.
bool ParseOptionalNumber(std::u16string_view text, int32_t* value) {
  // Blank text has to be caught before ParseWholeNumber, which refuses it. The 0 stored here is
  // shown as an empty text again by OptionalIntText, so clearing a box and reading it back agree.
  if (TrimBlanks(text).empty()) {
    *value = 0;
    return true;
  }
  return ParseWholeNumber(text, value);
}

// Form settings; false when the key is no form key. `error` is set for a
// value the key refuses.
bool EditFormKey(FormDoc& d, std::u16string_view k, std::u16string_view v, bool* rebuild, std::u16string* error) {
  // Only the icon, data type and data module use the trimmed text; the caption and the combo
  // choices are kept or compared exactly as given.
  const std::u16string trimmed = TrimBlanks(v);
  if (k == u"@Caption") {
    d.caption = std::u16string(v);
    *rebuild = true;
  } else if (k == u"@Translate") {
    d.translate = v == u"true";
    UnsetUntranslatedMenuIds(d);
  } else if (k == u"@StartPosition") {
    // The default choice is stored as an empty text, and FormKeyValue turns empty back into
    // "Default". WindowState does the same with "Normal".
    d.start_position = v == u"Default" ? u"" : std::u16string(v);
  } else if (k == u"@WindowState") {
    d.window_state = v == u"Normal" ? u"" : std::u16string(v);
  } else if (k == u"@Resizable") {
    // Kept as text and not as a flag, because the row offers three choices: empty, "true" and
    // "false".
    d.resizable = std::u16string(v);
  } else if (k == u"@MinWidth" || k == u"@MinHeight" || k == u"@MaxWidth" || k == u"@MaxHeight") {
    int32_t n = 0;
    if (!ParseOptionalNumber(v, &n)) {
      *error = NeedNumber();
      // True means that the key belongs to the form, not that the edit worked. The caller has to
      // look at `error`, and the document has not been changed at this point.
      return true;
    }
    (k == u"@MinWidth" ? d.min_width : k == u"@MinHeight" ? d.min_height : k == u"@MaxWidth" ? d.max_width
                                                                                             : d.max_height) = n;
  } else if (k == u"@AlwaysOnTop") {
    d.always_on_top = v == u"true";
  } else if (k == u"@Icon") {
    d.icon = trimmed;
  } else if (k == u"@DataType") {
    d.data_type = trimmed;
  } else if (k == u"@DataModule") {
    d.data_module = trimmed;
  } else if (k == u"@FormCtx") {
    d.context_menu = std::u16string(v);
  } else if (k == u"@FormW" || k == u"@FormH") {
    int32_t n = 0;
    if (!ParseWholeNumber(v, &n)) {
      *error = NeedNumber();
      return true;
    }
    // SetFormSize takes both sides, so the one not being edited is passed back with its current
    // value.
    if (k == u"@FormW") SetFormSize(d, n, d.height);
    else SetFormSize(d, d.width, n);
    *rebuild = true;
  } else {
    return false;
  }
  return true;
}

// Keys of the primary control; false when the key is none of them.
bool EditControlKey(FormDoc& d, int32_t index, std::u16string_view oldName, std::u16string_view k,
                    std::u16string_view v, bool* rebuild, std::u16string* error) {
  // The index must be valid; PrepareInspectorEdit returns before this call when the primary
  // control is not found.
  FormControl& p = d.controls[static_cast<size_t>(index)];
  const std::u16string t = TrimBlanks(v);
  if (k == u"@Name") {
    RenameControl(d, oldName, v);
    *rebuild = true;
  } else if (k == u"@X" || k == u"@Y" || k == u"@W" || k == u"@H") {
    int32_t n = 0;
    if (!ParseWholeNumber(v, &n)) {
      *error = NeedNumber();
      return true;
    }
    // One side comes from the text and the other three from the control: "@X" with 40 on a control
    // at 10,20 sized 80 by 24 gives 40,20,80,24. ApplyInspectorEditTo sends these keys to
    // EditPlace, so this branch serves direct callers of PrepareInspectorEdit.
    SetControlRect(d, index, k == u"@X" ? n : p.x, k == u"@Y" ? n : p.y, k == u"@W" ? n : p.w, k == u"@H" ? n : p.h);
  } else if (k == u"@CType" || k == u"@CModule") {
    (k == u"@CType" ? p.custom_type : p.custom_module) = std::u16string(v);
    *rebuild = true;
  } else if (k == u"@Bind") {
    p.bind = t;
    // The rule rows are offered only while Bind has text, so rules left behind by a cleared
    // binding would stay in the form without a row to show them. They are cleared together with
    // the second binding.
    if (p.bind.empty()) {
      p.bind2.clear();
      p.required = 0;
      p.minimum.clear();
      p.maximum.clear();
      p.max_length = 0;
      p.format.clear();
    }
  } else if (k == u"@Bind2") {
    p.bind2 = t;
  } else if (k == u"@Req") {
    p.required = v == u"true";
  } else if (k == u"@Live") {
    p.items_live = v == u"true";
  } else if (k == u"@Min" || k == u"@Max" || k == u"@Fmt") {
    (k == u"@Min" ? p.minimum : k == u"@Max" ? p.maximum : p.format) = t;
  } else if (k == u"@MaxLen") {
    int32_t n = 0;
    if (!ParseOptionalNumber(v, &n)) {
      *error = NeedNumber();
      return true;
    }
    p.max_length = n;
  } else if (k == u"@ItemsField") {
    p.items_field = t;
  } else if (k == u"@ItemsSource") {
    p.items_source = t;
  } else if (k == u"@ItemType") {
    p.item_type = t;
  } else if (k == u"@Report") {
    p.report = t;
  } else if (k == u"@Display") {
    p.display_field = t;
  } else if (k == u"@Value") {
    p.value_field = t;
  } else if (k == u"@Check") {
    p.check_field = t;
  } else if (k == u"@Follows") {
    p.follows = t;
  } else if (k == u"@AttachTo") {
    p.attach_to = t;
    *rebuild = true;
  } else if (k == u"@AttachCorner") {
    // The default corner is stored as an empty text, which ControlKeyValue shows as "TopRight".
    // The overlap below treats "Rect" the same way.
    p.attach_corner = t == u"TopRight" ? u"" : t;
    *rebuild = true;
  } else if (k == u"@AttachOverlap") {
    p.attach_overlap = t == u"Rect" ? u"" : t;
    *rebuild = true;
  } else if (k == u"@AttachOffset") {
    int32_t dx = 0, dy = 0;
    if (!ParseIntPair(v, &dx, &dy)) {
      *error = Translate(u"designer.need_offset", u"two whole numbers: dx,dy");
      return true;
    }
    // The text is rebuilt from the parsed numbers, so the stored spelling does not depend on the
    // typing: 4 and -4 become "4,-4". A pair of zeros is stored as empty, meaning no offset.
    p.attach_offset = dx == 0 && dy == 0 ? u"" : Decimal(dx) + u"," + Decimal(dy);
    *rebuild = true;
  } else {
    return false;
  }
  return true;
}

// This list must name the same keys as the chain in EditControlKey. The caller ignores that
// function's result, so a key found only here would change nothing without a message, and one
// found only there would be taken for a property name.
bool IsPrimaryKey(std::u16string_view k) {
  static constexpr std::u16string_view kKeys[] = {
      u"@Name",   u"@X",      u"@Y",          u"@W",          u"@H",        u"@CType",     u"@CModule",
      u"@Bind",   u"@Bind2",  u"@Req",        u"@Live",       u"@Min",      u"@Max",       u"@Fmt",
      u"@MaxLen", u"@ItemsField", u"@ItemsSource", u"@ItemType", u"@Report", u"@Display", u"@Value",
      u"@Check",  u"@Follows", u"@AttachTo",  u"@AttachCorner", u"@AttachOverlap", u"@AttachOffset"};
  for (auto key : kKeys)
    if (k == key) return true;
  return false;
}

bool IsPlaceKey(std::u16string_view k) { return k == u"@X" || k == u"@Y" || k == u"@W" || k == u"@H"; }

// An edit of the primary control's place or size changes places and sizes
// alone: it is made on the surface's form itself and committed as such a
// change, for the cost of the controls it moves. A move moves one; a new
// size may make the controls anchored inside follow.
std::u16string EditPlace(DesignSurface* surface, int32_t primary, std::u16string_view k, std::u16string_view v) {
  int32_t n = 0;
  // The text is parsed before the live form is touched, so a refused number leaves nothing to put
  // back.
  if (!ParseWholeNumber(v, &n)) return NeedNumber();
  FormDoc& d = surface->Form;
  const FormControl& p = d.controls[static_cast<size_t>(primary)];
  FormPlaces before;
  // The old places must be recorded before SetControlRect runs, because CommitPlaceChange needs
  // them to restore a refused edit. For a move the form's size and this one rectangle are enough;
  // a resize records the whole form.
  if (k == u"@X" || k == u"@Y") {
    before.width = d.width;
    before.height = d.height;
    before.controls.push_back({primary, p.x, p.y, p.w, p.h});
  } else {
    before = PlacesOf(d);
  }
  // `p` refers to the live control, so its sides are read as arguments before the call changes
  // them.
  SetControlRect(d, primary, k == u"@X" ? n : p.x, k == u"@Y" ? n : p.y, k == u"@W" ? n : p.w, k == u"@H" ? n : p.h);
  return CommitPlaceChange(surface, before);
}

}  // namespace

// Writes `value` only on success; after a false result the caller's number is what it was before.
bool ParseWholeNumber(std::u16string_view text, int32_t* value) {
  const std::u16string t = TrimBlanks(text);
  if (!IsIntegerText(t)) return false;
  int64_t v = 0;
  const bool negative = t[0] == u'-';
  for (size_t i = negative ? 1 : 0; i < t.size(); ++i) {
    v = v * 10 + (t[i] - u'0');
    // The limit is one above the largest int32_t because the sign is applied later: the digits of
    // "-2147483648" have to pass here. Checking after each digit also stops a very long text
    // before the 64-bit sum can overflow.
    if (v > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) return false;
  }
  if (negative) v = -v;
  // Catches what the loop lets through: "2147483648" without a minus reaches this line and is
  // refused, while the same digits with one are accepted.
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
  *value = static_cast<int32_t>(v);
  return true;
}

std::u16string MemberInCodeProblem(DesignSurface* surface, std::u16string_view name,
                                   const std::u16string* handlerParams) {
  // Without a surface or a hook there is nothing to ask, and the name counts as free.
  if (!surface || !surface->MemberInCodeHook || !surface->MemberInCodeHook(surface->HookData, surface, name, handlerParams))
    return {};
  if (handlerParams)
    return FormatText(Translate(u"designer.handler_member_in_code", u"handler '{}' is already a member of the form's code"),
                      {std::u16string(name)});
  return FormatText(Translate(u"designer.member_in_code", u"control '{}' is already a member of the form's code"),
                    {std::u16string(name)});
}

namespace {

// A rename takes the control's handlers along (Old_Click becomes New_Click)
// and the code half's subs with them. A new handler name that the code half
// already declares (another sub, unbound or of another control) would make
// it declare that sub twice: the rename is refused instead.
std::u16string RenamedHandlerProblem(DesignSurface* surface, const FormControl& before, const FormControl& after) {
  // Old and new handlers are paired by position, which relies on the rename changing names in
  // place and keeping the order. The pairs are views into `before` and `after`, so both controls
  // must stay unchanged while they are used.
  std::vector<std::pair<std::u16string_view, std::u16string_view>> renamed;
  for (size_t i = 0; i < before.events.size() && i < after.events.size(); ++i)
    renamed.emplace_back(before.events[i].value, after.events[i].value);
  // Items carry handlers of their own outside the event list, so they are gathered separately.
  for (size_t i = 0; i < before.items.size() && i < after.items.size(); ++i)
    renamed.emplace_back(before.items[i].handler, after.items[i].handler);
  for (const auto& [was, now] : renamed) {
    // Handlers that were cleared, kept, or changed only in letter case bring no new name into the
    // code and are passed over.
    if (now.empty() || FormUtil_EqualNoCase(was, now) || !surface->MemberInCodeHook) continue;
    // The null parameter list makes this the strict question: a member of that name counts even
    // when it is a sub with matching parameters.
    if (surface->MemberInCodeHook(surface->HookData, surface, now, nullptr))
      return FormatText(Translate(u"designer.handler_member_in_code", u"handler '{}' is already a member of the form's code"),
                        {std::u16string(now)});
  }
  return {};
}

}  // namespace

void MakeOrphan(OrphanHandler& orphan, std::u16string_view handler, std::u16string_view params) {
  orphan.handler = std::u16string(handler);
  orphan.params = std::u16string(params);
}

void AppendOrphan(std::vector<OrphanHandler>& orphans, const OrphanHandler& orphan) { orphans.push_back(orphan); }

std::u16string PrepareInspectorEdit(DesignSurface* surface, std::u16string_view k, std::u16string_view v,
                                    FormDoc& d, bool* rebuild) {
  *rebuild = false;
  if (!surface) return {};
  CopyFormDoc(d, surface->Form);
  const std::vector<std::u16string>& selection = surface->Selection;
  const std::u16string primaryName = selection.empty() ? u"" : selection.front();
  // Stays -1 when nothing is selected or the first selected name is no longer in the form. The
  // first name is the primary control, the one that single-control keys edit.
  const int32_t primary = selection.empty() ? -1 : NamedList_IndexOf(d, primaryName);

  std::u16string error;
  std::u16string oldHandler, params;
  if (EditFormKey(d, k, v, rebuild, &error)) {
    if (!error.empty()) return error;
  } else if (IsPrimaryKey(k)) {
    // Offered only while a selected control exists; otherwise nothing changes.
    if (primary < 0) return {};
    // A control named like a member of the code half would clash with it,
    // and a later rename would take the user's member along with the control.
    if (k == u"@Name" && !FormUtil_EqualNoCase(v, primaryName)) {
      std::u16string problem = MemberInCodeProblem(surface, v, nullptr);
      if (!problem.empty()) return problem;
    }
    EditControlKey(d, primary, primaryName, k, v, rebuild, &error);
    if (!error.empty()) return error;
    if (k == u"@Name") {
      // The surface's form still holds the old names, so the old control is looked up there, while
      // `primary` still points at the same control in the copy under its new name.
      const int32_t before = NamedList_IndexOf(surface->Form, primaryName);
      std::u16string problem =
          before < 0 ? u"" : RenamedHandlerProblem(surface, surface->Form.controls[static_cast<size_t>(before)],
                                                   d.controls[static_cast<size_t>(primary)]);
      if (!problem.empty()) return problem;
    }
  } else if (k == u"@Ctx") {
    // Goes to every selected control, not just the primary one; names that are no longer in the
    // form are skipped.
    for (const auto& name : selection) {
      const int32_t i = NamedList_IndexOf(d, name);
      if (i >= 0) d.controls[static_cast<size_t>(i)].context_menu = std::u16string(v);
    }
  } else if (k == u"@Dock") {
    int32_t dock = 0;
    // Text that names no dock mode counts as 0, which is "none".
    if (!ParseDockText(v, &dock)) dock = 0;
    SetControlsDock(d, selection, dock);
  } else if (k == u"@AL" || k == u"@AT" || k == u"@AR" || k == u"@AB") {
    // Each box owns one bit: left 1, top 2, right 4, bottom 8. ControlKeyValue tests the same bits
    // when it shows the boxes.
    const int32_t bit = k == u"@AL" ? 1 : k == u"@AT" ? 2 : k == u"@AR" ? 4 : 8;
    SetControlsAnchor(d, selection, bit, v == u"true");
  } else if (IsEventKey(k)) {
    const std::u16string_view event = k.substr(2);
    // Starts with the form's events and moves to the primary control's list when there is one. The
    // parameter list is looked up alongside, because both the name check and a possible orphan
    // need it.
    ValueList* events = &d.events;
    params = FormEventParams(event);
    if (primary >= 0) {
      FormControl& p = d.controls[static_cast<size_t>(primary)];
      events = &p.events;
      const EventDef* e = FindEventDef(LookupControlType(p.type), event);
      params = e ? e->HandlerParams : u"";
    }
    // Must be read before the list changes below; the orphan step at the end needs the name that
    // was replaced.
    oldHandler = ValueList_Get(*events, event, u"");
    // The generated half declares the handler in the form's type, beside
    // the members the code half gives it.
    if (!v.empty()) {
      std::u16string problem = MemberInCodeProblem(surface, v, &params);
      if (!problem.empty()) return problem;
    }
    const int32_t at = ValueList_IndexOf(*events, event);
    // An emptied row removes its entry instead of storing an empty handler name.
    if (v.empty()) {
      if (at >= 0) RemoveKeyValueAt(*events, at);
    } else {
      ValueList_Set(*events, event, v, 0);
    }
  } else {
    // Any key not matched so far is taken for a property name and set on the whole selection.
    std::u16string problem = SetControlProperty(d, selection, k, v);
    if (!problem.empty()) return problem;
    *rebuild = true;
  }

  // The orphans follow the event rows: a handler named again is wired again;
  // one no event names any more is renamed along in the code or kept as an
  // orphan while its sub holds code.
  if (IsEventKey(k) && !v.empty()) WireOrphanAgain(d, v);
  // `oldHandler` is filled only by the event branch, so other keys skip this. A handler that
  // another event still names is left alone as well.
  if (!oldHandler.empty() && oldHandler != v && !IsHandlerUsed(d, oldHandler)) {
    // The copy is checked here already, because the rename hook below changes the code half before
    // ApplyFormDoc sees the copy. A form that would be refused must not get that far.
    std::u16string problem = FirstNewFormProblem(surface->Form, d, SurfaceModuleName(surface));
    if (!problem.empty()) return problem;
    // A rename needs a new name to go to. With the row cleared, or when the hook is absent or
    // declines, the old sub is kept as an orphan if HandlerExistsHook reports it.
    const bool renamed = !v.empty() && surface->RenameHandlerHook &&
                         surface->RenameHandlerHook(surface->HookData, surface, oldHandler, v);
    if (!renamed && surface->HandlerExistsHook &&
        surface->HandlerExistsHook(surface->HookData, surface, oldHandler)) {
      OrphanHandler orphan;
      MakeOrphan(orphan, oldHandler, params);
      AppendOrphan(d.orphans, orphan);
    }
  }
  return {};
}

std::u16string ApplyInspectorEditTo(DesignSurface* surface, std::u16string_view k, std::u16string_view v) {
  if (!surface) return {};
  // The short path needs an existing primary control; otherwise the key falls through to the
  // general path, which then changes nothing.
  if (IsPlaceKey(k) && !surface->Selection.empty()) {
    const int32_t primary = NamedList_IndexOf(surface->Form, surface->Selection.front());
    if (primary >= 0) return EditPlace(surface, primary, k, v);
  }
  FormDoc d;
  InitFormDoc(d);
  bool rebuild = false;
  std::u16string result = PrepareInspectorEdit(surface, k, v, d, &rebuild);
  if (!result.empty()) {
    FreeFormDoc(d);
    return result;
  }
  // These names are copied before ApplyFormDoc runs, since the selection may name the control
  // differently afterwards and the rename hook needs the old name too.
  const std::u16string oldName = k == u"@Name" && !surface->Selection.empty() ? surface->Selection.front() : u"";
  const std::u16string newName = k == u"@Name" ? std::u16string(v) : u"";
  const std::u16string primary = surface->Selection.empty() ? u"" : surface->Selection.front();
  result = ApplyFormDoc(surface, std::move(d), rebuild, newName);
  // Also runs after `d` has been moved from, so that each InitFormDoc has its FreeFormDoc on both
  // ways out.
  FreeFormDoc(d);
  if (!result.empty()) return result;
  // `newName` is empty for every key but "@Name", so this hook hears only of renames, and only
  // after they were adopted.
  if (!newName.empty() && surface->ControlRenamedHook)
    surface->ControlRenamedHook(surface->HookData, surface, oldName, newName);
  if (IsEventKey(k) && !v.empty() && surface->OpenHandlerHook)
    surface->OpenHandlerHook(surface->HookData, surface, primary, k.substr(2), false);
  return {};
}

std::u16string ApplyInspectorEdit(FormPalettes& palettes, std::u16string_view key, std::u16string_view value) {
  return ApplyInspectorEditTo(palettes.Surface, key, value);
}

}  // namespace vx
