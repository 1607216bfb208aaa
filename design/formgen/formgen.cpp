// The generated half of a form, section by section: header, module line,
// imports and using lines, error lines, the type block, the event thunks,
// the live array procedures, Build, the data binding code, the list
// accessors and the record navigator code. The facts the sections share
// (sizes, modules, which libraries the form needs) are worked out once
// before anything is written.
#include "design/formgen/formgen.h"

#include <algorithm>
#include <unordered_map>

#include "design/formfile/formdoc.h"
#include "design/formfile/tables.h"
#include "design/formgen/gentext.h"
#include "design/formgen/source_hash.h"

namespace vx {

namespace {

// What the sections of one generation share.
struct FormFacts {
  // The tree keeps a reference to the form, so the facts must not outlive the document they were
  // worked out from.
  explicit FormFacts(const FormDoc& form) : tree(form) {}
  FormTree tree;
  // Widths and heights by control position, the same index that BuildProcedure passes to
  // GenerateControlCode.
  ControlSizes sizes;
  std::vector<std::u16string> toolkitModules;  // sorted
  std::vector<std::u16string> customModules;   // first appearance
  std::vector<std::u16string> reports;         // first appearance
  bool popupMenus = false;
  bool menuKeys = false;
  // Decides both whether TypeBlock declares LoadFrom and SaveTo and whether GenerateFormDesign
  // writes their bodies; the two must go by the same flag, or a declaration would stand without
  // its procedure.
  bool bindsRecords = false;
  bool listBinding = false;
  bool bindModule = false;
  bool dataModule = false;
  bool themes = false;
};

// Appends a text unless it is empty or already in the list, so the order of first appearance
// stays. The comparison is exact: two spellings that differ in letter case are both kept.
void AddOnce(std::vector<std::u16string>& list, const std::u16string& text) {
  if (text.empty()) return;
  if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(text);
}

// Gathers the modules in two passes: first the one of each known control type, then those of the
// parameter types that occur in the signatures of bound events. A control type or event without a
// catalogue entry adds nothing. The closing sort makes the import lines independent of the order
// of the controls on the form.
std::vector<std::u16string> ToolkitModules(const FormDoc& form) {
  std::vector<std::u16string> modules;
  for (const FormControl& c : form.controls) {
    const ControlDef* def = LookupControlType(c.type);
    if (def) AddOnce(modules, def->ToolkitType);
  }
  for (const FormControl& c : form.controls) {
    const ControlDef* def = LookupControlType(c.type);
    for (const KeyValue& e : c.events) {
      const EventDef* ed = FindEventDef(def, e.key);
      if (!ed) continue;
      // Upper-cased before the search for the type tokens. The blank put before the token in the
      // search makes it match at the start of a word, not in the middle of a longer name.
      const std::u16string signature = AsciiUpper(ed->Signature) + u" ";
      // vxHost's types (the date and time records) need nothing more: the
      // half reaches vxHost through vxForms and names it below.
      for (int32_t row = 0; row < ParamTypeCount(); ++row)
        if (Contains(signature, u" " + ParamTypeToken(row)) && ParamTypeModule(row) != u"vxHost")
          AddOnce(modules, ParamTypeModule(row));
    }
  }
  // Stable: equal texts keep their order.
  std::stable_sort(modules.begin(), modules.end());
  return modules;
}

// Two things call for the popup menu module: a menu control that has at least one item, or a bound
// event whose signature names VX_MENU, which the thunk then has to spell out. A menu control with
// no items and no such event does not count.
bool UsesPopupMenus(const FormDoc& form) {
  for (const FormControl& c : form.controls) {
    if (IsMenuItemsKind(ItemsKindOf(c.type)) && !c.items.empty()) return true;
    const ControlDef* def = LookupControlType(c.type);
    for (const KeyValue& e : c.events) {
      const EventDef* ed = FindEventDef(def, e.key);
      if (ed && Contains(ed->Signature, u"VX_MENU")) return true;
    }
  }
  return false;
}

// The order matters: the tree is built by the constructor before ComputeControlSizes reads it, and
// bindsRecords and listBinding must be set before bindModule and dataModule are derived from them.
FormFacts WorkOutFacts(const FormDoc& form) {
  FormFacts f(form);
  ComputeControlSizes(form, f.tree, f.sizes);
  f.toolkitModules = ToolkitModules(form);
  for (const FormControl& c : form.controls) {
    AddOnce(f.customModules, c.custom_module);
    AddOnce(f.reports, c.report);
    if (!c.style.empty() || !c.colors.empty()) f.themes = true;
  }
  f.popupMenus = UsesPopupMenus(form);
  f.menuKeys = FormHasMenuKeys(form);
  f.bindsRecords = FormBindsRecords(form);
  f.listBinding = FormUsesListBinding(form);
  // A bound ValidationError event needs vxBind by itself, even on a form that binds neither
  // records nor lists.
  f.bindModule = f.bindsRecords || ValueList_IndexOf(form.events, u"ValidationError") >= 0 || f.listBinding;
  // A data module named in the document is imported only when records or lists are bound;
  // otherwise the generated half does not mention it.
  f.dataModule = !form.data_module.empty() && (f.bindsRecords || f.listBinding);
  return f;
}

// Writes the imports first and the using lines after them, both from the same lists and flags, so
// that what is used has been imported. A new library needs a line in both groups.
void OpeningSection(const FormDoc& form, const FormFacts& f, std::u16string_view moduleName,
                    std::u16string_view fileName, std::u16string_view designText, std::u16string& out) {
  out += GeneratedFileHeader(fileName, designText);
  Line(out, u"#module \"" + std::u16string(moduleName) + u"\"");
  Line(out, u"");
  Line(out, u"#import \"vendor/vxControls/vxForms\"");
  for (const std::u16string& m : f.toolkitModules) Line(out, u"#import \"vendor/vxControls/" + m + u"\"");
  if (f.popupMenus) Line(out, u"#import " + QuoteText(u"vendor/vxControls/vxPopupMenu"));
  if (f.menuKeys) Line(out, u"#import " + QuoteText(u"vendor/vxControls/vxKeys"));
  if (f.bindModule) Line(out, u"#import " + QuoteText(u"vendor/vxControls/vxBind"));
  if (f.dataModule) Line(out, u"#import " + QuoteText(form.data_module));
  if (f.listBinding) Line(out, u"#import " + QuoteText(u"std/containers"));
  for (const std::u16string& m : f.customModules) Line(out, u"#import \"" + m + u"\"");
  // Reports get an import but no using line, because TypeBlock names their type in full, as the
  // last path part followed by ".Report".
  for (const std::u16string& r : f.reports) Line(out, u"#import " + QuoteText(r));
  Line(out, u"");
  Line(out, u"using vxForms");
  Line(out, u"using vxApp");
  Line(out, u"using vxLayout");
  for (const std::u16string& m : f.toolkitModules) Line(out, u"using " + m);
  // The import line takes the whole path of a custom module, the using line just its last part.
  for (const std::u16string& m : f.customModules) Line(out, u"using " + std::u16string(LastPathPart(m)));
  if (f.popupMenus) Line(out, u"using vxPopupMenu");
  if (f.menuKeys) Line(out, u"using vxKeys");
  if (f.bindModule) Line(out, u"using vxBind");
  if (f.listBinding) Line(out, u"using containers");
  for (const FormControl& c : form.controls) {
    // The generator has no way to report a problem to its caller, so a bad items binding is
    // written into the source as an #error line that names the control.
    const std::u16string problem = ItemsBindingProblem(c);
    if (!problem.empty()) Line(out, u"#error " + QuoteText(c.name + u": " + problem + u" (Form Designer)"));
  }
  if (f.themes) Line(out, u"using vxTheme");
  Line(out, u"using vxHost");
  Line(out, u"using vxPaint");
  Line(out, u"");
}

// Collects handlers from four places in turn: form events, control events, items and orphans. As
// later parameters replace earlier ones, an orphan entry has the last word. For example, DoIt
// named by a control event with parameters A and doit listed as an orphan with parameters B give
// one line, "declare sub DoIt( B )".
void HandlerDeclarations(const FormDoc& form, std::u16string& out) {
  // In the order first named, each with the parameters it was named with
  // last; found by name so that a form of many handlers takes one pass.
  // Names do not count letter case, as the checker and the language have
  // it: DoIt and doit are one sub, declared once as first written.
  ValueList handlers;
  std::unordered_map<std::u16string, size_t> at;
  auto set = [&](const std::u16string& name, std::u16string_view params) {
    // The size taken here is the position the new handler is about to get. When the name is
    // already known, emplace changes nothing and the entry still holds the position of the first
    // one.
    const auto [entry, added] = at.emplace(LowerAscii(name), handlers.size());
    if (added) handlers.push_back(KeyValue{name, std::u16string(params), 0});
    else handlers[entry->second].value = std::u16string(params);
  };
  // Walks the table of form events rather than the document's list, so the declarations follow the
  // table's order whatever order the document has.
  for (int32_t i = 0; i < FormEventCount(); ++i) {
    const std::u16string event = FormEventName(i);
    const int32_t e = ValueList_IndexOf(form.events, event);
    if (e >= 0) set(form.events[static_cast<size_t>(e)].value, FormEventParams(event));
  }
  for (const FormControl& c : form.controls) {
    const ControlDef* def = LookupControlType(c.type);
    for (const KeyValue& e : c.events) {
      const EventDef* ed = FindEventDef(def, e.key);
      if (ed) set(e.value, ed->HandlerParams);
    }
  }
  for (const FormControl& c : form.controls)
    for (const FormItem& item : c.items)
      if (!item.handler.empty()) set(item.handler, ItemHandlerParams(ItemsKindOf(c.type)));
  for (const OrphanHandler& o : form.orphans) set(o.handler, o.params);
  for (const KeyValue& h : handlers) Line(out, u"    declare sub " + h.key + ParenArgs(h.value));
}

// Declares what other sections define: the _Fill and _Item bodies come from ListAccessors,
// LoadFrom and SaveTo from GenerateLoadSaveCode. The conditions here and there must stay equal. A
// member added here also needs its name in NamesOfGeneratedHalf, or the form checker can't refuse
// a control that takes it.
void TypeBlock(const FormDoc& form, const FormFacts& f, std::u16string& out) {
  Line(out, u"public partial type Form extends FormBase");
  // A custom type replaces the control's own type in the declaration.
  for (const FormControl& c : form.controls)
    Line(out, u"    " + c.name + u" as " + (c.custom_type.empty() ? c.type : c.custom_type));
  for (const FormControl& c : form.controls)
    if (!c.report.empty())
      Line(out, u"    " + c.name + u"Report as " + std::u16string(LastPathPart(c.report)) + u".Report");
  // The parameter list is written a second time at the head of BuildProcedure; change both
  // together.
  Line(out, u"    declare sub Build( byval owner as VX_FORM ptr = nullptr )");
  for (const FormControl& c : form.controls) {
    if (!IsListBound(c)) continue;
    if (HasValueList(c)) Line(out, u"    " + c.name + u"_Values_ as Array( of ustring )");
    // The live grid's source record and rows stay in the form: the grid
    // keeps pointers to them.
    if (IsLiveGrid(c)) Line(out, u"    " + c.name + u"_Source_ as VXDATAGRID_SOURCE");
    if (LiveGridKeepsRows(c)) Line(out, u"    " + c.name + u"_Rows_ as Array( of " + c.item_type + u" )");
    if (!c.items_source.empty()) Line(out, u"    declare sub " + c.name + u"_Fill( )");
    // Lists of other kinds get no _Item function. ListAccessors tests the same two words.
    const std::u16string kind = DataSourceKindOf(c);
    if (kind == u"rows" || kind == u"grid") Line(out, u"    declare function " + c.name + u"_Item( ) as int32");
  }
  // A negative position means that the form has no record navigator, and none of the members below
  // are declared.
  const int32_t navAt = FindRecordNavigator(form);
  if (navAt >= 0) {
    const std::u16string& n = form.controls[static_cast<size_t>(navAt)].name;
    Line(out, u"    declare function IsDirty( byref r as " + form.data_type + u" ) as boolean");
    Line(out, u"    declare function " + n + u"_MoveTo( byval at_ as int32 ) as boolean");
    Line(out, u"    declare sub " + n + u"_Refresh( )");
    Line(out, u"    declare function " + n + u"_Current( ) as int32");
    Line(out, u"    declare function " + n + u"_Go_( byval action_ as int32, byval target_ as int32 ) as boolean");
    if (FindFollowedList(form) >= 0) {
      Line(out, u"    declare sub " + n + u"_FromList_( )");
      Line(out, u"    declare sub " + n + u"_ListRow_( byval at_ as int32 )");
    }
  }
  if (f.bindsRecords) {
    Line(out, u"    declare function LoadFrom( byref r as " + form.data_type + u" ) as boolean");
    Line(out, u"    declare function SaveTo( byref r as " + form.data_type + u" ) as boolean");
  }
  HandlerDeclarations(form, out);
  Line(out, u"end type");
  Line(out, u"");
}

// The parts of a procedure's first line: keyword, then the name LiveProcName makes, then params,
// which for a function also holds the result type. The views point to literals, so they stay valid
// for the whole run.
struct LiveProc {
  std::u16string_view name;
  std::u16string_view keyword;
  std::u16string_view params;
};

// LiveArrayProcedures picks the body by name and takes its last branch, the Delete body, for a
// name it doesn't test. A new row therefore needs a branch of its own there; NamesOfGeneratedHalf
// picks up the new name by itself.
const LiveProc kLiveProcs[] = {
    {u"Count", u"private function ", u"( byval p_ as any ptr ) as integer"},
    {u"Get", u"private sub ",
     u"( byval p_ as any ptr, byval row_ as integer, byval col_ as integer, byref v_ as VXDG_VALUE )"},
    {u"Set", u"private function ",
     u"( byval p_ as any ptr, byval row_ as integer, byval col_ as integer, byref v_ as VXDG_VALUE ) as boolean"},
    {u"Insert", u"private function ", u"( byval p_ as any ptr, byval row_ as integer, byval n_ as integer ) as boolean"},
    {u"Delete", u"private function ", u"( byval p_ as any ptr, byval row_ as integer, byval n_ as integer ) as boolean"},
};

// For a grid named Orders the Count row gives "Live_Orders_Count". Both the writer of the
// procedures and the list of taken names use this, so they can't drift apart.
std::u16string LiveProcName(const FormControl& c, const LiveProc& p) {
  return u"Live_" + c.name + u"_" + std::u16string(p.name);
}

// The member of the grid's value record that holds a value of this type, used when Set writes it
// back to the array. Types other than the three named, text among them, go through "s".
std::u16string ValueLetter(std::u16string_view valueType) {
  if (valueType == u"Float") return u"f";
  if (valueType == u"Bool") return u"b";
  if (valueType == u"Date") return u"d";
  return u"s";
}

// Writes five procedures per live grid, through which the grid counts, reads, changes, inserts and
// deletes rows. They get the address of the array as p_, so they work on the array itself and hold
// no data.
void LiveArrayProcedures(const FormDoc& form, std::u16string& out) {
  for (const FormControl& c : form.controls) {
    if (!IsLiveGrid(c)) continue;
    const std::u16string a = u"Array( of " + c.item_type + u" )";
    // a_ is a reference to the array behind p_, not a copy; on a copy the changes made by Set,
    // Insert and Delete would be lost.
    const std::u16string dim = u"    dim byref as " + a + u" a_ = *cptr( " + a + u" ptr, p_ )";
    Line(out, u"' " + c.name + u" shows its array in place (ItemsLive)");
    for (const LiveProc& p : kLiveProcs) {
      Line(out, std::u16string(p.keyword) + LiveProcName(c, p) + std::u16string(p.params));
      if (p.name == u"Count") {
        Line(out, u"    return cptr( " + a + u" ptr, p_ )->Count( )");
        Line(out, u"end function");
      } else if (p.name == u"Get") {
        Line(out, dim);
        Line(out, u"    select case col_");
        for (size_t j = 0; j < c.items.size(); ++j) {
          // The case number is the column's position among all items, not a running count, so a
          // skipped column leaves a gap. Fields Name, none and Price give case 0 and case 2,
          // matching the col_ numbers of the grid.
          if (c.items[j].field.empty()) continue;
          const std::u16string k = ColumnValueType(c.items[j].kind);
          // A Float column at position 2 with the field Price gives "case 2 : v_.SetFloat(
          // vxBind_Float( a_[row_].Price ) )".
          Line(out, u"    case " + Num(static_cast<int64_t>(j)) + u" : v_.Set" + k + u"( vxBind_" + k + u"( a_[row_]." +
                        c.items[j].field + u" ) )");
        }
        Line(out, u"    end select");
        Line(out, u"end sub");
      } else if (p.name == u"Set") {
        Line(out, dim);
        Line(out, u"    select case col_");
        for (size_t j = 0; j < c.items.size(); ++j) {
          const FormItem& col = c.items[j];
          // A field that ends in a call has a value to show but no place to store one. Such a
          // column gets no case, so an edit in it reaches "case else" and is answered with false.
          if (col.field.empty() || EndsWithCall(col.field)) continue;
          Line(out, u"    case " + Num(static_cast<int64_t>(j)) + u" : vxBind_Put( a_[row_]." + col.field + u", v_." +
                        ValueLetter(ColumnValueType(col.kind)) + u" )");
        }
        Line(out, u"    case else : return false");
        Line(out, u"    end select");
        Line(out, u"    return true");
        Line(out, u"end function");
      } else if (p.name == u"Insert") {
        Line(out, dim);
        Line(out, u"    for j_ as integer = 1 to n_");
        // Declared inside the loop, so that each inserted row starts from a fresh element.
        Line(out, u"        dim as " + c.item_type + u" new_");
        Line(out, u"        a_.Insert( row_, new_ )");
        Line(out, u"    next");
        Line(out, u"    return true");
        Line(out, u"end function");
      } else {
        Line(out, dim);
        Line(out, u"    for j_ as integer = 1 to n_");
        // The index stays the same because the rows behind the removed one move up. With row_ 3
        // and n_ 2 this removes what were rows 3 and 4.
        Line(out, u"        a_.Remove( row_ )");
        Line(out, u"    next");
        Line(out, u"    return true");
        Line(out, u"end function");
      }
      Line(out, u"");
    }
  }
}

// Writes Build in the order the running form needs: the window, its settings, the layout
// container, the controls, the event hookups, then whatever links controls to one another, and
// last the layout and the Load handler.
void BuildProcedure(const FormDoc& form, const FormFacts& f, std::u16string& out) {
  const std::u16string w = Num(form.width), h = Num(form.height);
  Line(out, u"sub Form.Build( byval owner as VX_FORM ptr = nullptr )");
  Line(out, u"    OpenWindow( " + TranslatedText(form, u"Caption", form.caption) + u", " + w + u", " + h + u", owner )");
  // The calls that follow work on Handle, so Build ends here when no window was created.
  Line(out, u"    if Handle = 0 then exit sub");
  // Other start positions write no line, which leaves the window's own default in force. The
  // window state below works the same way.
  if (form.start_position == u"CenterScreen")
    Line(out, u"    vxForm_SetStartPosition( Handle, VXFORM_POS_CENTER_SCREEN )");
  else if (form.start_position == u"CenterOwner")
    Line(out, u"    vxForm_SetStartPosition( Handle, VXFORM_POS_CENTER_OWNER )");
  if (!form.resizable.empty()) Line(out, u"    vxForm_SetResizable( Handle, " + form.resizable + u" )");
  // One limit is enough to write the call, and the other then goes out as 0: a minimum width of
  // 400 without a height gives "( Handle, 400, 0 )".
  if (form.min_width != 0 || form.min_height != 0)
    Line(out, u"    vxForm_SetMinSize( Handle, " + Num(form.min_width) + u", " + Num(form.min_height) + u" )");
  if (form.max_width != 0 || form.max_height != 0)
    Line(out, u"    vxForm_SetMaxSize( Handle, " + Num(form.max_width) + u", " + Num(form.max_height) + u" )");
  if (form.window_state == u"Maximized")
    Line(out, u"    vxForm_SetWindowState( Handle, VXFORM_STATE_MAXIMIZED )");
  else if (form.window_state == u"Minimized")
    Line(out, u"    vxForm_SetWindowState( Handle, VXFORM_STATE_MINIMIZED )");
  if (form.always_on_top) Line(out, u"    vxForm_SetAlwaysOnTop( Handle, true )");
  if (!form.icon.empty()) Line(out, u"    vxForm_SetIcon( Handle, " + QuoteText(form.icon) + u" )");
  // Registered at the design size, the same size the docked controls were fitted to in
  // ComputeControlSizes, and before the controls that are placed in it.
  Line(out, u"    vxLayout_AddContainer( Layout, vxForm_Widget( Handle ), " + w + u", " + h + u" )");
  for (size_t i = 0; i < form.controls.size(); ++i) GenerateControlCode(form, f.tree, static_cast<int32_t>(i), f.sizes, out);
  GenerateFormEventHookups(form, out);
  if (f.menuKeys) {
    Line(out, u"    scope");
    Line(out, u"        dim as VX_KEYMAP ptr keys_ = vxKeys_MapCreate( )");
    for (size_t i = 0; i < form.controls.size(); ++i) {
      const FormControl& c = form.controls[i];
      if (!IsMenuItemsKind(ItemsKindOf(c.type))) continue;
      for (size_t j = 0; j < c.items.size(); ++j) {
        if (!MenuKeyReachesCode(c, j)) continue;
        // The number is the item's command id. If the first control has 3 items, item 2 of the
        // second control gets 1000 + 3 + 2 = 1005.
        Line(out, u"        vxKeys_BindText( keys_, " + QuoteText(c.items[j].key) + u", " +
                      Num(CommandId(form, static_cast<int32_t>(i), static_cast<int32_t>(j))) + u" )");
      }
    }
    // Thunk_Keys comes from GenerateEventThunks, whose output stands earlier in the file than
    // Build.
    Line(out, u"        vxKeys_Attach( vxForm_Host( Handle ), keys_, @Thunk_Keys )");
    // The form frees it when its window goes (FormBase).
    Line(out, u"        KeyMap = keys_");
    Line(out, u"    end scope");
  }
  // Done after all controls exist, since the menu may stand later in the document than the control
  // it belongs to and its Handle is needed here.
  for (const FormControl& c : form.controls)
    if (!c.context_menu.empty())
      Line(out, u"    vxContextMenu_Attach( " + c.context_menu + u".Handle, " + c.name + u".Handle )");
  if (!form.context_menu.empty())
    Line(out, u"    vxContextMenu_Attach( " + form.context_menu + u".Handle, vxForm_Widget( Handle ) )");
  for (const FormControl& c : form.controls) {
    // A badge without a target stays an ordinary control. Attaching waits until here for the same
    // reason as the context menus: the target's Handle must exist.
    if (c.type != u"Badge" || c.attach_to.empty()) continue;
    int32_t dx = 0, dy = 0;
    // An offset that does not parse counts as 0, 0. Both numbers are reset, so that a pair read
    // halfway leaves nothing behind.
    if (!ParseIntPair(c.attach_offset, &dx, &dy)) dx = dy = 0;
    Line(out, u"    vxBadge_Attach( " + c.name + u".Handle, " + c.attach_to + u".Handle, " +
                  BadgeCornerConstant(c.attach_corner) + u", " + Num(dx) + u", " + Num(dy) + u", " +
                  (IsCircleOverlap(c.attach_overlap) ? u"VXBADGE_OVERLAP_CIRCLE" : u"VXBADGE_OVERLAP_RECT") + u" )");
  }
  // Runs once all containers and controls are in the layout, and before Load, so that the handler
  // finds the controls in their places.
  Line(out, u"    vxLayout_Apply( Layout )");
  const int32_t load = ValueList_IndexOf(form.events, u"Load");
  // Build itself calls the Load handler, without arguments and as its last step, when the controls
  // and their events are ready.
  if (load >= 0) Line(out, u"    " + form.events[static_cast<size_t>(load)].value + u"( )");
  Line(out, u"end sub");
}

// Writes the bodies of the _Fill and _Item members under the conditions TypeBlock declares them
// with. Each body starts with an empty line of its own, as the section before it need not end with
// one.
void ListAccessors(const FormDoc& form, std::u16string& out) {
  for (const FormControl& c : form.controls) {
    if (!IsListBound(c)) continue;
    const std::u16string& n = c.name;
    if (!c.items_source.empty()) {
      Line(out, u"");
      Line(out, u"sub Form." + n + u"_Fill( )");
      GenerateListFillCode(c, c.items_source, out);
      Line(out, u"end sub");
    }
    const std::u16string kind = DataSourceKindOf(c);
    if (kind == u"grid") {
      Line(out, u"");
      Line(out, u"function Form." + n + u"_Item( ) as int32");
      Line(out, u"    dim as integer r_, c_");
      Line(out, u"    if vxDataGrid_GetCurrentCell( " + n + u".Handle, r_, c_ ) = false then return -1");
      // A current cell behind the last row counts as no row: with 5 rows, row 5 gives -1.
      Line(out, u"    if r_ >= vxDataGrid_GetRowCount( " + n + u".Handle ) then return -1");
      Line(out, u"    return r_");
      Line(out, u"end function");
    } else if (kind == u"rows") {
      Line(out, u"");
      Line(out, u"function Form." + n + u"_Item( ) as int32");
      Line(out, u"    dim as int32 row_ = vxListTree_GetCurSel( " + n + u".Handle )");
      Line(out, u"    if row_ < 0 then return -1");
      // Answers with the number stored in the row's item data, not with the row's position in the
      // list.
      Line(out, u"    return vxListTree_GetItemData( " + n + u".Handle, row_ )");
      Line(out, u"end function");
    }
  }
}

}  // namespace

// module_name is stored first because the keys of translated texts are built from it while the
// sections are written. The facts come next, as the opening section, the type block and Build read
// them. The event thunks and live array procedures go before Build, which names them with "@".
std::u16string GenerateFormDesign(FormDoc& form, std::u16string_view moduleName, std::u16string_view fileName,
                                  std::u16string_view designText) {
  form.module_name = std::u16string(moduleName);
  const FormFacts facts = WorkOutFacts(form);
  std::u16string out;
  OpeningSection(form, facts, moduleName, fileName, designText, out);
  TypeBlock(form, facts, out);
  GenerateEventThunks(form, out);
  LiveArrayProcedures(form, out);
  BuildProcedure(form, facts, out);
  if (facts.bindsRecords) GenerateLoadSaveCode(form, out);
  ListAccessors(form, out);
  GenerateNavigatorCode(form, out);
  return out;
}

// Repeats the naming and the conditions of the sections without writing any text. It has to change
// along with them: a name missing here lets a form through the checker that then fails to build.
GeneratedNames NamesOfGeneratedHalf(const FormDoc& form) {
  GeneratedNames names;
  // Build's owner window, the record of a bound form's LoadFrom, SaveTo and
  // IsDirty, and the rest, which end in "_" so that the names users write
  // stay free; KeyLabel_ and Thunk_Keys, which Build names whatever the form.
  names.fixed = {u"owner", u"r",      u"keys_",   u"menus_",      u"c_",          u"gf_",       u"a_",
                 u"i_",    u"n_",     u"new_",    u"row_",        u"r_",          u"at_",       u"cur_",
                 u"blank_", u"action_", u"target_", u"binderrors_", u"bindhandled_", u"keylabel_", u"thunk_keys"};
  AppendThunkNames(form, names.procedures);
  for (const FormControl& c : form.controls)
    if (IsLiveGrid(c))
      for (const LiveProc& p : kLiveProcs) names.procedures.push_back(LiveProcName(c, p));
  // The members TypeBlock declares, under the same conditions.
  for (const FormControl& c : form.controls) {
    if (!c.report.empty()) names.members.push_back(c.name + u"Report");
    if (!IsListBound(c)) continue;
    if (HasValueList(c)) names.members.push_back(c.name + u"_Values_");
    if (IsLiveGrid(c)) names.members.push_back(c.name + u"_Source_");
    if (LiveGridKeepsRows(c)) names.members.push_back(c.name + u"_Rows_");
    if (!c.items_source.empty()) names.members.push_back(c.name + u"_Fill");
    const std::u16string kind = DataSourceKindOf(c);
    if (kind == u"rows" || kind == u"grid") names.members.push_back(c.name + u"_Item");
  }
  const int32_t navAt = FindRecordNavigator(form);
  if (navAt >= 0) {
    const std::u16string& n = form.controls[static_cast<size_t>(navAt)].name;
    for (const char16_t* ending : {u"_MoveTo", u"_Refresh", u"_Current", u"_Go_"}) names.members.push_back(n + ending);
    if (FindFollowedList(form) >= 0) {
      names.members.push_back(n + u"_FromList_");
      names.members.push_back(n + u"_ListRow_");
    }
  }
  // Goes through pointers so that the names are changed in the lists themselves and not in copies.
  for (std::vector<std::u16string>* list : {&names.procedures, &names.members})
    for (std::u16string& name : *list) name = LowerAscii(name);
  return names;
}

// Runs a whole generation for its side effect: TranslatedText records the pairs while the
// collection is on, and the generated text is dropped. That way the keys are exactly those the
// generated code asks for. With the form name frmMain, a translated caption is collected as
// "frmMain.Caption".
TextPairs CollectFormTexts(const FormDoc& form, std::u16string_view formName) {
  // Works on a copy, because generating stores the module name in the form and the caller's form
  // is const.
  FormDoc copy;
  CopyFormDoc(copy, form);
  // Empties the process-wide list first, so that pairs left from an earlier collection do not end
  // up in this result.
  TakeCollectedTexts();
  SetTextCollection(true);
  GenerateFormDesign(copy, formName, u"", u"");
  SetTextCollection(false);
  return TakeCollectedTexts();
}

}  // namespace vx
