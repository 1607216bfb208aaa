// Event thunks: the private callbacks of the generated half that take the
// toolkit's parameter lists, find the form object behind the widget and call
// the user's handler. The lines that install them are written by the control
// code and by Build under the very conditions used here
// (ControlEventHasThunk, FormHasMenuKeys), so a thunk never lacks its
// installation or the other way round.
#include <algorithm>

#include "design/formfile/formdoc.h"
#include "design/formfile/tables.h"
#include "design/formgen/fragments.h"
#include "design/formgen/gentext.h"
#include "vxControls/vxIconPanel/vxIconPanel.h"
#include "vxControls/vxToolbar/vxToolbar.h"

namespace vx {

namespace {

// The handler of the first events-list entry for the event, or none.
bool HandlerOf(const ValueList& events, std::u16string_view event, std::u16string* handler) {
  const int32_t at = ValueList_IndexOf(events, event);
  if (at < 0) return false;
  *handler = events[static_cast<size_t>(at)].value;
  return true;
}

std::u16string ObjectOfLine(const EventDef& e) {
  return u"    dim as Form ptr f = vxForms_ObjectOf( " + EventWidgetExpression(e) + u" )";
}

void SelectionThunk(const FormDoc& form, const FormControl& c, const EventDef& e, std::u16string& out) {
  const int32_t nav = FindRecordNavigator(form);
  Line(out, u"private sub " + ControlThunkName(c.name, e.Name) + ParenArgs(e.Signature));
  Line(out, ObjectOfLine(e));
  Line(out, u"    if f = 0 then exit sub");
  Line(out, u"    f->" + form.controls[static_cast<size_t>(nav)].name + u"_FromList_( )");
  std::u16string handler;
  if (HandlerOf(c.events, e.Name, &handler)) Line(out, u"    f->" + handler + ParenArgs(e.CallArgs));
  Line(out, u"end sub");
}

void NavigateThunk(const FormControl& c, const EventDef& e, std::u16string& out) {
  Line(out, u"private function " + ControlThunkName(c.name, u"Navigate") + ParenArgs(e.Signature) + u" as boolean");
  Line(out, u"    dim as boolean Allow = true");
  Line(out, ObjectOfLine(e));
  Line(out, u"    if f = 0 then return true");
  std::u16string handler;
  if (HandlerOf(c.events, e.Name, &handler)) Line(out, u"    f->" + handler + ParenArgs(e.CallArgs));
  Line(out, u"    if Allow then f->" + c.name + u"_Go_( action, target )");
  Line(out, u"    return false                ' the form has moved it, or kept it: the navigator takes nothing itself");
  Line(out, u"end function");
}

// The event a click on the item raises, from whose thunk its handler runs.
// A toggle item of a toolbar or an icon panel raises SelChange with its
// index, and a toolbar's drop-down item DropDown with its index as its menu
// opens (its handler runs then, not when the menu closes); a separator
// raises nothing; the other items raise the control's item event.
std::u16string ItemClickEvent(const FormControl& c, const FormItem& item) {
  const int32_t kind = ItemsKindOf(c.type);
  switch (kind) {
    case ITEMS_TOOLBAR:
      switch (ToolbarButtonKindCode(item.kind)) {
        case TBR_KIND_TOGGLE: return u"SelChange";
        case TBR_KIND_DROPDOWN: return u"DropDown";
        case TBR_KIND_SEPARATOR: return {};
        default: break;
      }
      break;
    case ITEMS_ICONPANEL:
      switch (IconPanelItemKindCode(item.kind)) {
        case IP_ITEM_TOGGLE: return u"SelChange";
        case IP_ITEM_SEPARATOR: return {};
        default: break;
      }
      break;
    default:
      break;
  }
  return DefaultItemEvent(kind);
}

// SelChange or DropDown of a toolbar or an icon panel: the handler of each
// item whose click raises it, by the item's index (for DropDown only as the
// menu opens), then the handler bound to the event itself.
void IndexedItemsThunk(const FormControl& c, const EventDef& e, std::u16string& out) {
  const bool opening = e.Name == u"DropDown";
  Line(out, u"private sub " + ControlThunkName(c.name, e.Name) + ParenArgs(e.Signature));
  Line(out, ObjectOfLine(e));
  Line(out, u"    if f = 0 then exit sub");
  const std::u16string indent = opening ? u"        " : u"    ";
  if (opening) Line(out, u"    if isOpen then");
  Line(out, indent + u"select case idx");
  for (size_t j = 0; j < c.items.size(); ++j)
    if (!c.items[j].handler.empty() && ItemClickEvent(c, c.items[j]) == e.Name)
      Line(out, indent + u"case " + Num(static_cast<int32_t>(j)) + u" : f->" + c.items[j].handler + u"( )");
  Line(out, indent + u"end select");
  if (opening) Line(out, u"    end if");
  std::u16string handler;
  if (HandlerOf(c.events, e.Name, &handler)) Line(out, u"    f->" + handler + ParenArgs(e.CallArgs));
  Line(out, u"end sub");
}

void ItemEventThunk(const FormDoc& form, int32_t index, const EventDef& e, std::u16string& out) {
  const FormControl& c = form.controls[static_cast<size_t>(index)];
  const bool panels = ItemsKindOf(c.type) == ITEMS_STATUSBAR;
  Line(out, u"private sub " + ControlThunkName(c.name, e.Name) + ParenArgs(e.Signature));
  Line(out, ObjectOfLine(e));
  Line(out, u"    if f = 0 then exit sub");
  Line(out, panels ? u"    select case idx" : u"    select case id");
  for (size_t j = 0; j < c.items.size(); ++j) {
    const FormItem& item = c.items[j];
    if (item.handler.empty() || ItemClickEvent(c, item) != e.Name) continue;
    const int32_t number = panels ? static_cast<int32_t>(j) : CommandId(form, index, static_cast<int32_t>(j));
    Line(out, u"    case " + Num(number) + u" : f->" + item.handler + (panels ? u"( clicks )" : u"( )"));
  }
  Line(out, u"    end select");
  std::u16string handler;
  if (HandlerOf(c.events, e.Name, &handler)) Line(out, u"    f->" + handler + ParenArgs(e.CallArgs));
  Line(out, u"end sub");
}

void HandlerThunk(const FormControl& c, const EventDef& e, const std::u16string& handler, std::u16string& out) {
  if (e.ResultType.empty()) {
    Line(out, u"private sub " + ControlThunkName(c.name, e.Name) + ParenArgs(e.Signature));
    Line(out, ObjectOfLine(e));
    Line(out, u"    if f then f->" + handler + ParenArgs(e.CallArgs));
    Line(out, u"end sub");
    return;
  }
  Line(out, u"private function " + ControlThunkName(c.name, e.Name) + ParenArgs(e.Signature) + u" as " + e.ResultType);
  std::u16string dim = u"    dim as " + e.ResultType + u" " + e.ResultVar;
  if (!e.ResultDefault.empty()) dim += u" = " + e.ResultDefault;
  Line(out, dim);
  Line(out, ObjectOfLine(e));
  Line(out, u"    if f then f->" + handler + ParenArgs(e.CallArgs));
  Line(out, u"    return " + e.ResultVar);
  Line(out, u"end function");
}

void KeyThunks(const FormDoc& form, std::u16string& out) {
  Line(out, u"private function KeyLabel_( byref s as string ) as string");
  Line(out, u"    dim as VX_CHORD c");
  Line(out, u"    if vxKeys_Parse( s, c ) then return vxKeys_Format( c )");
  Line(out, u"    return s");
  Line(out, u"end function");
  Line(out, u"");
  // A shortcut reaches what a click on its entry reaches: with the menu's
  // own item event bound, that event's thunk (the entry's handler, then the
  // menu's), otherwise the entry's handler.
  std::u16string cases;
  for (size_t i = 0; i < form.controls.size(); ++i) {
    const FormControl& c = form.controls[i];
    if (!IsMenuItemsKind(ItemsKindOf(c.type))) continue;
    const std::u16string itemEvent = DefaultItemEvent(ItemsKindOf(c.type));
    const bool eventBound = ValueList_IndexOf(c.events, itemEvent) >= 0;
    for (size_t j = 0; j < c.items.size(); ++j) {
      if (!MenuKeyReachesCode(c, j)) continue;
      const std::u16string id = Num(CommandId(form, static_cast<int32_t>(i), static_cast<int32_t>(j)));
      if (eventBound)
        Line(cases, u"    case " + id + u" : " + ControlThunkName(c.name, itemEvent) + u"( f->" + c.name +
                        u".Handle, " + id + u" )");
      else
        Line(cases, u"    case " + id + u" : f->" + c.items[j].handler + u"( )");
    }
  }
  Line(out, u"private sub Thunk_Keys( byval h as VX_HOST ptr, byval cmd as int32 )");
  if (cases.empty()) {
    Line(out, u"    ' no shortcut's entry has a handler yet");
  } else {
    Line(out, u"    dim as VX_FORM ptr fm = vxForm_FromHost( h )");
    Line(out, u"    if fm = 0 then exit sub");
    Line(out, u"    dim as Form ptr f = fm->Tag");
    Line(out, u"    if f = 0 then exit sub");
    Line(out, u"    select case cmd");
    out += cases;
    Line(out, u"    end select");
  }
  Line(out, u"end sub");
  Line(out, u"");
}

// A form event's thunk and the line of Build that installs it, side by side
// so that one is never written without the other. The thunk takes the form
// event's handler parameters (FormEventParams) after the form or its widget,
// all but a result the handler sets by reference, which the thunk keeps in
// a variable of its own and returns.
struct FormEventThunk {
  std::u16string_view event;
  std::u16string_view install;
  bool widget = false;  // the callback takes the form's widget, not the form
  // With a result: its value before the handler runs, what the thunk
  // returns with no form object, and what it returns after the handler.
  std::u16string_view resultDefault{}, noForm{}, returns{};
};

// The form events that have a thunk, in the order they are written.
const FormEventThunk kFormEventThunks[] = {
    {.event = u"Close", .install = u"    vxForm_OnClose( Handle, @Thunk_Form_Close )", .resultDefault = u"false",
     .noForm = u"true", .returns = u"Cancel = false"},
    {.event = u"Resize", .install = u"    ResizeHook = @Thunk_Form_Resize"},
    {.event = u"KeyDown", .install = u"    vxForm_OnKeyDown( Handle, @Thunk_Form_KeyDown )", .resultDefault = u"false",
     .noForm = u"false", .returns = u"Handled"},
    {.event = u"Paint", .install = u"    vxForm_OnPaint( Handle, @Thunk_Form_Paint )"},
    {.event = u"Destroy", .install = u"    DestroyHook = @Thunk_Form_Destroy"},
    {.event = u"ThemeChanged", .install = u"    vxForm_OnThemeChanged( Handle, @Thunk_Form_ThemeChanged )"},
    {.event = u"MouseMove", .install = u"    vxWidget_SetMouseMoveCallback( vxForm_Widget( Handle ), @Thunk_Form_MouseMove )",
     .widget = true},
};

std::u16string FormThunkName(std::u16string_view event) { return u"Thunk_Form_" + std::u16string(event); }

// A form event's thunk, calling `handler`.
void FormThunk(const FormEventThunk& t, const std::u16string& handler, std::u16string& out) {
  const std::u16string params = FormEventParams(t.event);
  const bool result = !t.resultDefault.empty();
  const int32_t n = CountListItems(params);
  std::u16string thunkParams = t.widget ? u"byval w as VX_WIDGET ptr" : u"byval w as VX_FORM ptr";
  for (int32_t i = 0; i < (result ? n - 1 : n); ++i) thunkParams += u", " + ListItemAt(params, i);
  const std::u16string call = u"f->" + handler + ParenArgs(ParamListNames(params));
  const std::u16string thunk = FormThunkName(t.event) + u"( " + thunkParams + u" )";
  const std::u16string object = t.widget ? u"    dim as Form ptr f = vxForms_ObjectOf( w )" : u"    dim as Form ptr f = w->Tag";
  if (!result) {
    Line(out, u"private sub " + thunk);
    Line(out, object);
    Line(out, u"    if f then " + call);
    Line(out, u"end sub");
    return;
  }
  // The result is the last parameter: "byref Cancel as boolean".
  const std::u16string last = ListItemAt(params, n - 1);
  const std::u16string type = last.substr(last.rfind(u' ') + 1);
  Line(out, u"private function " + thunk + u" as " + type);
  Line(out, object);
  Line(out, u"    if f = 0 then return " + std::u16string(t.noForm));
  Line(out, u"    dim as " + type + u" " + ParamListNames(last) + u" = " + std::u16string(t.resultDefault));
  Line(out, u"    " + call);
  Line(out, u"    return " + std::u16string(t.returns));
  Line(out, u"end function");
}

}  // namespace

std::u16string ControlThunkName(std::u16string_view control, std::u16string_view event) {
  return u"Thunk_" + std::u16string(control) + u"_" + std::u16string(event);
}

void AppendThunkNames(const FormDoc& form, std::vector<std::u16string>& out) {
  // ControlEventHasThunk, with the navigator and the list it follows found
  // once: the checker asks this on every edit of a form of any size.
  const int32_t nav = FindRecordNavigator(form);
  const int32_t list = nav < 0 ? -1 : FindFollowedList(form);
  for (const FormControl& c : form.controls) {
    const ControlDef* def = LookupControlType(c.type);
    if (!def) continue;
    const bool navigation =
        (nav >= 0 && FormUtil_EqualNoCase(c.name, form.controls[static_cast<size_t>(nav)].name)) ||
        (list >= 0 && FormUtil_EqualNoCase(c.name, form.controls[static_cast<size_t>(list)].name));
    for (const EventDef& e : def->Events)
      if ((navigation && IsNavigationEvent(form, c, e.Name)) || ItemsHandleEvent(c, e.Name) ||
          ValueList_IndexOf(c.events, e.Name) >= 0)
        out.push_back(ControlThunkName(c.name, e.Name));
  }
  if (FormHasMenuKeys(form)) {
    out.push_back(u"KeyLabel_");
    out.push_back(u"Thunk_Keys");
  }
  for (const FormEventThunk& t : kFormEventThunks)
    if (ValueList_IndexOf(form.events, t.event) >= 0) out.push_back(FormThunkName(t.event));
}

int32_t CommandId(const FormDoc& form, int32_t control, int32_t item) {
  int32_t id = 1000;
  for (int32_t i = 0; i < control; ++i) id += static_cast<int32_t>(form.controls[static_cast<size_t>(i)].items.size());
  return id + item;
}

bool MenuKeyReachesCode(const FormControl& menu, size_t item) {
  const FormItem& entry = menu.items[item];
  if (entry.key.empty()) return false;
  return !entry.handler.empty() || ValueList_IndexOf(menu.events, DefaultItemEvent(ItemsKindOf(menu.type))) >= 0;
}

bool FormHasMenuKeys(const FormDoc& form) {
  for (const FormControl& c : form.controls) {
    if (!IsMenuItemsKind(ItemsKindOf(c.type))) continue;
    for (const FormItem& item : c.items)
      if (!item.key.empty()) return true;
  }
  return false;
}

bool ItemsHandleEvent(const FormControl& control, std::u16string_view event) {
  // Asked for every event of every control: most controls have no item
  // with a handler, which is seen without looking the control's type up.
  if (std::none_of(control.items.begin(), control.items.end(), [](const FormItem& item) { return !item.handler.empty(); }))
    return false;
  for (const FormItem& item : control.items)
    if (!item.handler.empty() && ItemClickEvent(control, item) == event) return true;
  return false;
}

std::u16string EventWidgetExpression(const EventDef& event) {
  if (!event.WidgetExpr.empty()) return event.WidgetExpr;
  const size_t blank = event.Signature.find(u' ');
  if (blank == std::u16string::npos) return {};
  const size_t end = event.Signature.find(u' ', blank + 1);
  return event.Signature.substr(blank + 1, end == std::u16string::npos ? std::u16string::npos : end - blank - 1);
}

bool ControlEventHasThunk(const FormDoc& form, const FormControl& control, const EventDef& event) {
  return IsNavigationEvent(form, control, event.Name) || ItemsHandleEvent(control, event.Name) ||
         ValueList_IndexOf(control.events, event.Name) >= 0;
}

void GenerateFormEventHookups(const FormDoc& form, std::u16string& out) {
  for (const FormEventThunk& t : kFormEventThunks)
    if (ValueList_IndexOf(form.events, t.event) >= 0) Line(out, t.install);
}

void GenerateEventThunks(const FormDoc& form, std::u16string& out) {
  for (size_t i = 0; i < form.controls.size(); ++i) {
    const FormControl& c = form.controls[i];
    const ControlDef* def = LookupControlType(c.type);
    if (!def) continue;
    for (const EventDef& e : def->Events) {
      std::u16string handler;
      if (IsNavigationEvent(form, c, e.Name)) {
        if (e.Name != u"Navigate")
          SelectionThunk(form, c, e, out);
        else
          NavigateThunk(c, e, out);
      } else if (ItemsHandleEvent(c, e.Name)) {
        if (e.Name != DefaultItemEvent(ItemsKindOf(c.type)))
          IndexedItemsThunk(c, e, out);
        else
          ItemEventThunk(form, static_cast<int32_t>(i), e, out);
      } else if (HandlerOf(c.events, e.Name, &handler)) {
        HandlerThunk(c, e, handler, out);
      } else {
        continue;
      }
      Line(out, u"");
    }
  }
  if (FormHasMenuKeys(form)) KeyThunks(form, out);
  for (const FormEventThunk& t : kFormEventThunks) {
    std::u16string handler;
    if (!HandlerOf(form.events, t.event, &handler)) continue;
    FormThunk(t, handler, out);
    Line(out, u"");
  }
}

}  // namespace vx
