// Record navigation code of a form with a record navigator: the dirty check,
// moving between records, refreshing after the array changed, the actions
// the navigator asks for, and keeping a followed list's selection and rows
// in step.
#include "design/formfile/formdoc.h"
#include "design/formfile/tables.h"
#include "design/formgen/fragments.h"
#include "design/formgen/gentext.h"

namespace vx {

namespace {

void IsDirtyCode(const FormDoc& form, std::u16string& out) {
  Line(out, u"function Form.IsDirty( byref r as " + form.data_type + u" ) as boolean");
  for (size_t i = 0; i < form.controls.size(); ++i) {
    const FormControl& c = form.controls[i];
    const ControlDef* def = LookupControlType(c.type);
    if (c.bind.empty() || !def || def->BindType == BIND_NONE || def->BindOneWay) continue;
    const BindTypeRow& type = BindTypeRowOf(def->BindType);
    const std::u16string read = BindGetterExpression(def->BindType, def->BindGetter, c.name);
    // A date and a time bound to one field are compared once, joined as
    // SaveTo stores them: either alone would differ from a date and time.
    const int32_t partner = FindDateTimePartner(form, static_cast<int32_t>(i));
    if (IsLookupCombo(c)) {
      Line(out, u"    if vxBind_DiffersPick( r." + c.bind + u", " + c.name + u"_Values_, vxComboBox_GetCurSel( " + c.name +
                    u".Handle ) ) then return true");
    } else if (partner > static_cast<int32_t>(i)) {
      Line(out, u"    if vxBind_Differs( r." + c.bind + u", " +
                    DateTimePairValues(form, static_cast<int32_t>(i), partner) + u" ) then return true");
    } else if (partner < 0 && type.compared) {
      const std::u16string format = type.formatted ? u", " + QuoteText(c.format) : std::u16string();
      Line(out, u"    if vxBind_Differs( r." + c.bind + u", " + read + format + u" ) then return true");
    }
    // A second binding has no Format: its text is compared as SaveTo
    // stores it, without one.
    const BindTypeRow& type2 = BindTypeRowOf(def->Bind2Type);
    if (!c.bind2.empty() && SecondBindingApplies(c) && type2.compared)
      Line(out, u"    if vxBind_Differs( r." + c.bind2 + u", " +
                    BindGetterExpression(def->Bind2Type, def->Bind2Getter, c.name) + u" ) then return true");
  }
  for (const FormControl& c : form.controls) {
    if (DataSourceKindOf(c) != u"grid" || c.items_field.empty() || !IsListBound(c)) continue;
    const std::u16string g = c.name + u".Handle";
    const std::u16string p = c.items_live ? u"            " : u"        ";
    Line(out, u"    if vxDataGrid_IsEditing( " + g + u" ) then return true");
    Line(out, u"    scope");
    Line(out, u"        dim byref as Array( of " + c.item_type + u" ) a_ = r." + c.items_field);
    if (c.items_live) Line(out, u"        if vxDataGrid_GetSourceContext( " + g + u" ) <> cptr( any ptr, @a_ ) then");
    Line(out, p + u"if vxDataGrid_GetRowCount( " + g + u" ) <> a_.Count( ) then return true");
    Line(out, p + u"for i_ as int32 = 0 to a_.Count( ) - 1");
    for (size_t j = 0; j < c.items.size(); ++j) {
      const FormItem& col = c.items[j];
      if (col.field.empty() || EndsWithCall(col.field)) continue;
      const std::u16string conv = ColumnValueType(col.kind);
      Line(out, p + u"    if vxBind_Differs( a_[i_]." + col.field + u", vxDataGrid_GetCell" + conv + u"( " + g + u", i_, " +
                    Num(static_cast<int64_t>(j)) + u" )" + (conv == u"Text" ? u", \"\"" : u"") + u" ) then return true");
    }
    Line(out, p + u"next");
    if (c.items_live) Line(out, u"        end if");
    Line(out, u"    end scope");
  }
  Line(out, u"    return false");
  Line(out, u"end function");
}

void ListRowCode(const FormControl& list, std::u16string& out) {
  const std::u16string lh = list.name + u".Handle";
  const std::u16string kind = DataSourceKindOf(list);
  if (kind == u"rows") {
    for (size_t j = 0; j < list.items.size(); ++j) {
      if (list.items[j].field.empty()) continue;
      Line(out, u"    vxListTree_SetCellText( " + lh + u", at_, " + Num(static_cast<int64_t>(j)) + u", vxBind_Text( a_[at_]." +
                    list.items[j].field + u" ) )");
    }
    if (!list.check_field.empty())
      Line(out, u"    vxListTree_SetCheck( " + lh + u", at_, iif( vxBind_Bool( a_[at_]." + list.check_field + u" ), 1, 0 ) )");
  } else if (kind == u"grid" && list.items_live) {
    Line(out, u"    vxDataGrid_InvalidateCells( " + lh + u", at_, -1, at_, -1 )");
  } else if (kind == u"grid") {
    for (size_t j = 0; j < list.items.size(); ++j) {
      if (list.items[j].field.empty()) continue;
      const std::u16string conv = ColumnValueType(list.items[j].kind);
      Line(out, u"    vxDataGrid_SetCell" + conv + u"( " + lh + u", at_, " + Num(static_cast<int64_t>(j)) + u", vxBind_" +
                    conv + u"( a_[at_]." + list.items[j].field + u" ) )");
    }
  } else {
    Line(out, u"    vxComboBox_SetItemText( " + lh + u", at_, vxBind_Text( a_[at_]." + list.display_field + u" ) )");
    if (!list.value_field.empty())
      Line(out, u"    " + list.name + u"_Values_[at_] = vxBind_Text( a_[at_]." + list.value_field + u" )");
  }
}

}  // namespace

void EmitListSelection(const FormDoc& form, std::u16string_view index, std::u16string& out, std::u16string_view indent) {
  const int32_t at = FindFollowedList(form);
  if (at < 0) return;
  const FormControl& list = form.controls[static_cast<size_t>(at)];
  const std::u16string lh = list.name + u".Handle";
  const std::u16string ind(indent), x(index);
  const std::u16string kind = DataSourceKindOf(list);
  if (kind == u"rows") {
    Line(out, ind + u"vxListTree_SetCurSel( " + lh + u", " + x + u" )");
  } else if (kind == u"grid") {
    Line(out, ind + u"scope");
    Line(out, ind + u"    dim as integer r_, c_");
    Line(out, ind + u"    vxDataGrid_GetCurrentCell( " + lh + u", r_, c_ )");
    Line(out, ind + u"    vxDataGrid_SetCurrentCell( " + lh + u", " + x + u", iif( c_ < 0, 0, c_ ) )");
    Line(out, ind + u"end scope");
  } else {
    Line(out, ind + u"vxComboBox_SetCurSel( " + lh + u", " + x + u" )");
  }
}

void GenerateNavigatorCode(const FormDoc& form, std::u16string& out) {
  const int32_t navAt = FindRecordNavigator(form);
  if (navAt < 0) return;
  const FormControl& navigator = form.controls[static_cast<size_t>(navAt)];
  const std::u16string& nav = navigator.name;
  const std::u16string nh = nav + u".Handle";
  const std::u16string& type = form.data_type;
  const int32_t listAt = FindFollowedList(form);
  const std::u16string list = listAt >= 0 ? form.controls[static_cast<size_t>(listAt)].name : std::u16string();
  const std::u16string array = u"    dim byref as Array( of " + type + u" ) a_ = " + navigator.items_source;

  Line(out, u"");
  IsDirtyCode(form, out);

  Line(out, u"");
  Line(out, u"function Form." + nav + u"_MoveTo( byval at_ as int32 ) as boolean");
  Line(out, array);
  Line(out, u"    if (at_ < 0) orelse (at_ >= a_.Count( )) then return false");
  Line(out, u"    dim as int32 cur_ = vxNavigator_GetPosition( " + nh + u" )");
  Line(out, u"    if (cur_ >= 0) andalso (cur_ < a_.Count( )) then");
  Line(out, u"        if cur_ = at_ then return true");
  Line(out, u"        if IsDirty( a_[cur_] ) then");
  Line(out, u"            if SaveTo( a_[cur_] ) = false then return false");
  if (listAt >= 0) Line(out, u"            " + nav + u"_ListRow_( cur_ )");
  Line(out, u"        end if");
  Line(out, u"    end if");
  Line(out, u"    vxNavigator_SetCount( " + nh + u", a_.Count( ) )");
  Line(out, u"    vxNavigator_SetPosition( " + nh + u", at_ )");
  Line(out, u"    LoadFrom( a_[at_] )");
  EmitListSelection(form, u"at_", out, u"    ");
  Line(out, u"    return true");
  Line(out, u"end function");

  Line(out, u"");
  Line(out, u"sub Form." + nav + u"_Refresh( )");
  Line(out, array);
  if (listAt >= 0) Line(out, u"    " + list + u"_Fill( )");
  Line(out, u"    vxNavigator_SetCount( " + nh + u", a_.Count( ) )");
  Line(out, u"    if a_.Count( ) = 0 then");
  Line(out, u"        vxNavigator_SetPosition( " + nh + u", -1 )");
  Line(out, u"        dim as " + type + u" blank_");
  Line(out, u"        LoadFrom( blank_ )");
  Line(out, u"        exit sub");
  Line(out, u"    end if");
  Line(out, u"    dim as int32 cur_ = vxNavigator_GetPosition( " + nh + u" )");
  Line(out, u"    if cur_ < 0 then cur_ = 0");
  // After a deletion of the last record the position shown may lie past
  // the end of the array.
  Line(out, u"    if cur_ >= a_.Count( ) then cur_ = a_.Count( ) - 1");
  Line(out, u"    vxNavigator_SetPosition( " + nh + u", cur_ )");
  Line(out, u"    LoadFrom( a_[cur_] )");
  EmitListSelection(form, u"cur_", out, u"    ");
  Line(out, u"end sub");

  Line(out, u"");
  Line(out, u"function Form." + nav + u"_Current( ) as int32");
  Line(out, u"    return vxNavigator_GetPosition( " + nh + u" )");
  Line(out, u"end function");

  Line(out, u"");
  Line(out, u"function Form." + nav + u"_Go_( byval action_ as int32, byval target_ as int32 ) as boolean");
  Line(out, array);
  Line(out, u"    dim as int32 cur_ = vxNavigator_GetPosition( " + nh + u" )");
  Line(out, u"    select case action_");
  Line(out, u"    case VXNAV_NEW");
  Line(out, u"        if (cur_ >= 0) andalso (cur_ < a_.Count( )) then");
  Line(out, u"            if IsDirty( a_[cur_] ) then");
  Line(out, u"                if SaveTo( a_[cur_] ) = false then return false");
  Line(out, u"            end if");
  Line(out, u"        end if");
  Line(out, u"        dim as " + type + u" blank_");
  Line(out, u"        a_.Push( blank_ )");
  Line(out, u"        vxNavigator_SetCount( " + nh + u", a_.Count( ) )");
  Line(out, u"        vxNavigator_SetPosition( " + nh + u", a_.Count( ) - 1 )");
  Line(out, u"        " + nav + u"_Refresh( )");
  Line(out, u"        return true");
  Line(out, u"    case VXNAV_DELETE");
  Line(out, u"        if (cur_ < 0) orelse (cur_ >= a_.Count( )) then return false");
  Line(out, u"        a_.Remove( cur_ )");
  Line(out, u"        vxNavigator_SetCount( " + nh + u", a_.Count( ) )");
  Line(out, u"        " + nav + u"_Refresh( )");
  Line(out, u"        return true");
  Line(out, u"    end select");
  Line(out, u"    return " + nav + u"_MoveTo( target_ )");
  Line(out, u"end function");

  if (listAt < 0) return;
  const FormControl& followed = form.controls[static_cast<size_t>(listAt)];
  const std::u16string listKind = DataSourceKindOf(followed);
  Line(out, u"");
  Line(out, u"sub Form." + nav + u"_FromList_( )");
  if (listKind == u"rows" || listKind == u"grid")
    Line(out, u"    dim as int32 at_ = " + list + u"_Item( )");
  else
    Line(out, u"    dim as int32 at_ = vxComboBox_GetCurSel( " + list + u".Handle )");
  Line(out, u"    dim as int32 cur_ = vxNavigator_GetPosition( " + nh + u" )");
  Line(out, u"    if (at_ < 0) orelse (at_ = cur_) then exit sub");
  Line(out, u"    if " + nav + u"_MoveTo( at_ ) = false then");
  EmitListSelection(form, u"cur_", out, u"        ");
  Line(out, u"    end if");
  Line(out, u"end sub");

  Line(out, u"");
  Line(out, u"sub Form." + nav + u"_ListRow_( byval at_ as int32 )");
  Line(out, array);
  Line(out, u"    if (at_ < 0) orelse (at_ >= a_.Count( )) then exit sub");
  ListRowCode(followed, out);
  Line(out, u"end sub");
}

}  // namespace vx
