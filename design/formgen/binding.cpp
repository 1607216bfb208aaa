// Data binding code: LoadFrom shows a record's fields in the bound controls,
// SaveTo checks the controls and stores their values back, both through the
// binding library of the generated program and its error list bindErrors_.
#include "design/formfile/formdoc.h"
#include "design/formfile/tables.h"
#include "design/formgen/fragments.h"
#include "design/formgen/gentext.h"

namespace vx {

namespace {

// LoadLines, CheckLines and StoreLines use def without a null test, so callers must pass this test
// first.
bool IsBindable(const FormControl& c, const ControlDef* def) {
  return !c.bind.empty() && def && def->BindType != BIND_NONE;
}

// Generated code that reads the first binding's value from the control. The getter and its
// conversion come from the catalogue entry, so def must not be null.
std::u16string Read(const FormControl& c, const ControlDef* def) {
  return BindGetterExpression(def->BindType, def->BindGetter, c.name);
}

std::u16string Read2(const FormControl& c, const ControlDef* def) {
  return BindGetterExpression(def->Bind2Type, def->Bind2Getter, c.name);
}

// A grid filled through items_source alone fails here: without an items_field there is no array in
// the record to write its rows to.
bool IsBoundGrid(const FormControl& c) {
  return DataSourceKindOf(c) == u"grid" && !c.items_field.empty() && IsListBound(c);
}

// The rows of a bound grid back into the record's array.
void GridRowsBack(const FormControl& c, std::u16string& out) {
  // p is the indent of the copying lines, four blanks deeper when items_live wraps them in an
  // extra "if".
  const std::u16string g = c.name + u".Handle";
  const std::u16string p = c.items_live ? u"            " : u"        ";
  Line(out, u"    scope");
  Line(out, u"        dim byref as Array( of " + c.item_type + u" ) a_ = r." + c.items_field);
  // A live grid whose source context is the address of the record's own array already shows that
  // array, so the generated code skips the copy. It runs only when SaveTo gets a record with a
  // different array.
  if (c.items_live) Line(out, u"        if vxDataGrid_GetSourceContext( " + g + u" ) <> cptr( any ptr, @a_ ) then");
  Line(out, p + u"dim as int32 n_ = vxDataGrid_GetRowCount( " + g + u" )");
  // The array is cut or extended to the grid's row count and not rebuilt. Elements that stay keep
  // the values of fields no column stores.
  Line(out, p + u"if a_.Count( ) > n_ then a_.SetCount( n_ )");
  Line(out, p + u"while a_.Count( ) < n_");
  Line(out, p + u"    dim as " + c.item_type + u" new_");
  Line(out, p + u"    a_.Push( new_ )");
  Line(out, p + u"wend");
  Line(out, p + u"for i_ as int32 = 0 to n_ - 1");
  // j counts skipped columns too, because it is also the grid's column number. With fields "Id",
  // "" and "Name", the last one is still read from cell column 2.
  for (size_t j = 0; j < c.items.size(); ++j) {
    const FormItem& col = c.items[j];
    if (col.field.empty() || EndsWithCall(col.field)) continue;
    Line(out, p + u"    vxBind_Put( a_[i_]." + col.field + u", vxDataGrid_GetCell" + ColumnValueType(col.kind) + u"( " +
                  g + u", i_, " + Num(static_cast<int64_t>(j)) + u" ) )");
  }
  Line(out, p + u"next");
  if (c.items_live) Line(out, u"        end if");
  Line(out, u"    end scope");
}

void LoadLines(const FormControl& c, const ControlDef* def, std::u16string& out) {
  const std::u16string h = c.name + u".Handle";
  const std::u16string qbind = QuoteText(c.bind);
  // A lookup combo shows one text but binds another value: the record's value is searched in the
  // control's _Values_ array and its position becomes the selection. The selection is then read
  // back, so vxBind_LoadedPick sees what the combo really took. The catalogue's setter and getter
  // play no part here.
  if (IsLookupCombo(c)) {
    Line(out, u"    vxComboBox_SetCurSel( " + h + u", vxBind_IndexOf( " + c.name + u"_Values_, vxBind_Text( r." + c.bind +
                  u" ) ) )");
    Line(out, u"    vxBind_LoadedPick( bindErrors_, " + h + u", " + qbind + u", vxBind_Text( r." + c.bind +
                  u" ), vxComboBox_GetCurSel( " + h + u" ) )");
    return;
  }
  const std::u16string format = c.format.empty() ? std::u16string() : u", " + QuoteText(c.format);
  Line(out, u"    " + def->BindSetter + u"( " + h + u", vxBind_" + BindTypeName(def->BindType) + u"( r." + c.bind + format +
                u" ) )");
  // Runs after the setter on purpose: vxBind_Loaded receives the record's value together with what
  // the control now returns, and can record a difference in bindErrors_.
  if (BindTypeRowOf(def->BindType).readBack && !def->BindGetter.empty())
    Line(out, u"    vxBind_Loaded( bindErrors_, " + h + u", " + qbind + u", r." + c.bind + u", " + Read(c, def) + u" )");
  // Takes away the error mark an earlier SaveTo may have left on the box.
  if (c.type == u"TextBox") Line(out, u"    vxTextBox_SetError( " + h + u", false )");
  if (!c.bind2.empty() && SecondBindingApplies(c)) {
    Line(out, u"    " + def->Bind2Setter + u"( " + h + u", vxBind_" + BindTypeName(def->Bind2Type) + u"( r." + c.bind2 +
                  u" ) )");
    if (BindTypeRowOf(def->Bind2Type).readBack && !def->Bind2Getter.empty())
      Line(out, u"    vxBind_Loaded( bindErrors_, " + h + u", " + QuoteText(c.bind2) + u", r." + c.bind2 + u", " +
                    Read2(c, def) + u" )");
  }
}

void CheckLines(const FormControl& c, const ControlDef* def, std::u16string& out) {
  const std::u16string h = c.name + u".Handle";
  const std::u16string qbind = QuoteText(c.bind);
  if (IsLookupCombo(c)) {
    Line(out, u"    vxBind_CheckPick( bindErrors_, " + h + u", " + qbind + u", r." + c.bind + u", " + c.name +
                  u"_Values_, vxComboBox_GetCurSel( " + h + u" ), " + BindRuleExpression(c, def) + u" )");
    return;
  }
  // One argument list, closing bracket included, serves both calls. The range call is added only
  // when the control sets a minimum or a maximum.
  if (BindTypeRowOf(def->BindType).checked) {
    const std::u16string a = h + u", " + qbind + u", r." + c.bind + u", " + Read(c, def) + u", " +
                             BindRuleExpression(c, def) + u" )";
    Line(out, u"    vxBind_Check( bindErrors_, " + a);
    if (!c.minimum.empty() || !c.maximum.empty()) Line(out, u"    vxBind_Range( bindErrors_, " + a);
  }
  // The second binding is checked with an empty vxBind_Rule( ), since required, minimum, maximum,
  // max_length and format belong to the first binding only.
  if (!c.bind2.empty() && SecondBindingApplies(c) && BindTypeRowOf(def->Bind2Type).checked)
    Line(out, u"    vxBind_Check( bindErrors_, " + h + u", " + QuoteText(c.bind2) + u", r." + c.bind2 + u", " +
                  Read2(c, def) + u", vxBind_Rule( ) )");
}

// Writes the line that stores control i, which must be bindable and not one-way. It takes the
// index and not the control because a date and a time control may share one field, and their
// positions decide which of them writes it.
void StoreLines(const FormDoc& form, int32_t i, std::u16string& out) {
  const FormControl& c = form.controls[static_cast<size_t>(i)];
  const ControlDef* def = LookupControlType(c.type);
  const int32_t partner = FindDateTimePartner(form, i);
  // The earlier control of a pair stores both halves in one call. With the date at 2 and the time
  // at 5, i = 2 finds partner 5 and writes the line; i = 5 finds partner 2 and leaves below
  // without one. Two separate stores would each know only half of the value.
  if (partner > i) {
    Line(out, u"    vxBind_Put( r." + c.bind + u", " + DateTimePairValues(form, i, partner) + u" )");
    return;
  }
  if (partner >= 0) return;
  if (IsLookupCombo(c)) {
    Line(out, u"    vxBind_PutPick( r." + c.bind + u", " + c.name + u"_Values_, vxComboBox_GetCurSel( " + c.name +
                  u".Handle ) )");
    return;
  }
  // LoadLines passes any format that is set, but the way back passes it only for value types whose
  // row is marked formatted.
  const bool formatted = !c.format.empty() && BindTypeRowOf(def->BindType).formatted;
  const std::u16string format = formatted ? u", " + QuoteText(c.format) : std::u16string();
  Line(out, u"    vxBind_Put( r." + c.bind + u", " + Read(c, def) + format + u" )");
  if (!c.bind2.empty() && SecondBindingApplies(c)) Line(out, u"    vxBind_Put( r." + c.bind2 + u", " + Read2(c, def) + u" )");
}

}  // namespace

// The word completes the name of a conversion routine: LoadLines puts it after "vxBind_".
std::u16string BindTypeName(BindValueType type) { return std::u16string(BindTypeRowOf(type).word); }

// The getter call goes inside the type's conversion when its row has one, as in convert( getter(
// Name.Handle ) ), and stands alone otherwise.
std::u16string BindGetterExpression(BindValueType type, std::u16string_view getter, std::u16string_view name) {
  const std::u16string call = std::u16string(getter) + u"( " + std::u16string(name) + u".Handle )";
  const std::u16string_view convert = BindTypeRowOf(type).convert;
  return convert.empty() ? call : std::u16string(convert) + u"( " + call + u" )";
}

// The arguments are positional: required, minimum, maximum, max_length, format. Unset ones are
// written too, so the later ones keep their places. NoValueText goes in unquoted, as code, after
// an extra "true". A null def just leaves that part out.
std::u16string BindRuleExpression(const FormControl& control, const ControlDef* def) {
  std::u16string out = u"vxBind_Rule( " + std::u16string(control.required ? u"true" : u"false") + u", " +
                       QuoteText(control.minimum) + u", " + QuoteText(control.maximum) + u", " +
                       Num(control.max_length) + u", " + QuoteText(control.format);
  if (def && !def->NoValueText.empty()) out += u", true, " + def->NoValueText;
  return out + u" )";
}

// Expects bindErrors_ to be declared in the function being generated. The block ends that function
// with false whenever errors exist, so whatever the caller writes after it runs only without
// errors. The loading text, "true" or "false", tells the handler and the error display which
// direction failed.
void GenerateValidationErrorCode(const FormDoc& form, std::u16string& out, std::u16string_view loading) {
  const std::u16string flag(loading);
  Line(out, u"    if bindErrors_.Count then");
  Line(out, u"        dim as boolean bindHandled_ = false");
  const int32_t at = ValueList_IndexOf(form.events, u"ValidationError");
  // The form's handler can set bindHandled_ to suppress the standard display; the result is false
  // either way. Without a handler the flag stays false and the errors are shown.
  if (at >= 0)
    Line(out, u"        " + form.events[static_cast<size_t>(at)].value + u"( bindErrors_, " + flag + u", bindHandled_ )");
  Line(out, u"        if bindHandled_ = false then vxBind_ShowErrors( Handle, bindErrors_, " + flag + u" )");
  Line(out, u"        return false");
  Line(out, u"    end if");
}

// Finds the first other control bound to the same field, ASCII case ignored, whose value type is
// the partner of this one's. One-way controls never pair, because they store nothing. An empty
// bind finds no partner, since unbound candidates are skipped.
int32_t FindDateTimePartner(const FormDoc& form, int32_t index) {
  const FormControl& c = form.controls[static_cast<size_t>(index)];
  const ControlDef* d = LookupControlType(c.type);
  if (!d || d->BindOneWay) return -1;
  const BindValueType wanted = BindTypeRowOf(d->BindType).partner;
  if (wanted == BIND_NONE) return -1;
  const std::u16string bind = LowerAscii(c.bind);
  for (size_t j = 0; j < form.controls.size(); ++j) {
    if (static_cast<int32_t>(j) == index) continue;
    const FormControl& o = form.controls[j];
    const ControlDef* od = LookupControlType(o.type);
    if (o.bind.empty() || !od || od->BindType == BIND_NONE) continue;
    if (LowerAscii(o.bind) == bind && od->BindType == wanted && !od->BindOneWay) return static_cast<int32_t>(j);
  }
  return -1;
}

// The date comes first whichever control stands first on the form. Both indexes must be a pair
// from FindDateTimePartner, which ensures that both catalogue entries exist.
std::u16string DateTimePairValues(const FormDoc& form, int32_t index, int32_t partner) {
  const FormControl& c = form.controls[static_cast<size_t>(index)];
  const FormControl& other = form.controls[static_cast<size_t>(partner)];
  const ControlDef* def = LookupControlType(c.type);
  const ControlDef* otherDef = LookupControlType(other.type);
  const bool mineIsDate = def->BindType == BIND_DATE;
  const std::u16string date = mineIsDate ? Read(c, def) : Read(other, otherDef);
  const std::u16string time = mineIsDate ? Read(other, otherDef) : Read(c, def);
  return date + u", " + time;
}

// A list filled only through items_source does not count, as it touches no field of the record; a
// record navigator does.
bool FormBindsRecords(const FormDoc& form) {
  if (form.data_type.empty()) return false;
  for (const FormControl& c : form.controls) {
    if (IsBindable(c, LookupControlType(c.type))) return true;
    if (IsListBound(c) && !c.items_field.empty()) return true;
  }
  return FindRecordNavigator(form) >= 0;
}

// SaveTo is written in phases: end grid edits, check every two-way control, mark the text boxes,
// leave on errors, and only then store. Mixing checks and stores would leave a half-changed record
// behind when a later control fails.
void GenerateLoadSaveCode(const FormDoc& form, std::u16string& out) {
  const std::u16string& type = form.data_type;
  Line(out, u"");
  Line(out, u"function Form.LoadFrom( byref r as " + type + u" ) as boolean");
  Line(out, u"    dim as VXBIND_ERRORS bindErrors_");
  for (const FormControl& c : form.controls) {
    const ControlDef* def = LookupControlType(c.type);
    // The list is filled before the same control's value is loaded, so a selection finds its
    // entries.
    if (!c.items_field.empty() && IsListBound(c)) GenerateListFillCode(c, u"r." + c.items_field, out);
    if (IsBindable(c, def)) LoadLines(c, def, out);
  }
  GenerateValidationErrorCode(form, out, u"true");
  Line(out, u"    return true");
  Line(out, u"end function");
  Line(out, u"");

  Line(out, u"function Form.SaveTo( byref r as " + type + u" ) as boolean");
  Line(out, u"    dim as VXBIND_ERRORS bindErrors_");
  // An edit still open in a cell is ended first, as the rows are read from the cells later. If a
  // grid refuses, SaveTo returns false before anything is checked or stored.
  for (const FormControl& c : form.controls)
    if (IsBoundGrid(c)) Line(out, u"    if vxDataGrid_EndEdit( " + c.name + u".Handle, true ) = false then return false");
  for (const FormControl& c : form.controls) {
    const ControlDef* def = LookupControlType(c.type);
    if (IsBindable(c, def) && !def->BindOneWay) CheckLines(c, def, out);
  }
  // Sets or clears the mark on each bound box according to bindErrors_. It has to precede the
  // error block, whose return would skip it.
  for (const FormControl& c : form.controls)
    if (IsBindable(c, LookupControlType(c.type)) && c.type == u"TextBox")
      Line(out, u"    vxTextBox_SetError( " + c.name + u".Handle, bindErrors_.Has( " + c.name + u".Handle ) )");
  GenerateValidationErrorCode(form, out, u"false");
  for (size_t i = 0; i < form.controls.size(); ++i) {
    const FormControl& c = form.controls[i];
    const ControlDef* def = LookupControlType(c.type);
    if (IsBindable(c, def) && !def->BindOneWay) StoreLines(form, static_cast<int32_t>(i), out);
  }
  for (const FormControl& c : form.controls)
    if (IsBoundGrid(c)) GridRowsBack(c, out);
  Line(out, u"    return true");
  Line(out, u"end function");
}

}  // namespace vx
