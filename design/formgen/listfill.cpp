// List items code: the block that empties a list-bound control and fills it
// again from an array of records (list entries, tree rows, grid cells or a
// live grid source, report rows).
#include "design/formfile/formdoc.h"
#include "design/formfile/tables.h"
#include "design/formgen/fragments.h"
#include "design/formgen/gentext.h"

namespace vx {

namespace {

std::u16string Element(std::u16string_view field) { return u"a_[i_]." + std::u16string(field); }

// The grid keeps pointers to its data-source record and to the array it
// shows, and uses them after the fill has returned: both must live in the
// form's storage, not in locals of the fill.
void LiveGridSource(const FormControl& c, std::u16string_view h, std::u16string& out) {
  const std::u16string src = c.name + u"_Source_";
  const std::u16string live = u"Live_" + c.name + u"_";
  Line(out, u"        " + src + u".pCtx = @a_");
  Line(out, u"        " + src + u".RowCount = @" + live + u"Count");
  Line(out, u"        " + src + u".GetCell = @" + live + u"Get");
  Line(out, u"        " + src + u".SetCell = @" + live + u"Set");
  Line(out, u"        " + src + u".InsertRows = @" + live + u"Insert");
  Line(out, u"        " + src + u".DeleteRows = @" + live + u"Delete");
  Line(out, u"        vxDataGrid_SetSource( " + std::u16string(h) + u", @" + src + u" )");
}

}  // namespace

bool IsLiveGrid(const FormControl& control) {
  return control.items_live && DataSourceKindOf(control) == u"grid" && IsListBound(control);
}

bool LiveGridKeepsRows(const FormControl& control) {
  const std::u16string_view source = control.items_source;
  return IsLiveGrid(control) && (source.empty() ? EndsWithCall(control.items_field) : EndsWithCall(source));
}

void GenerateListFillCode(const FormControl& c, std::u16string_view arrayExpr, std::u16string& out) {
  const std::u16string h = c.name + u".Handle";
  const std::u16string kind = DataSourceKindOf(c);
  const std::u16string arrayType = u"Array( of " + c.item_type + u" )";
  Line(out, u"    scope");
  if (kind == u"grid" && c.items_live && EndsWithCall(arrayExpr)) {
    // A call's result is a copy; the live grid edits the form's own copy.
    Line(out, u"        " + c.name + u"_Rows_ = " + std::u16string(arrayExpr));
    Line(out, u"        dim byref as " + arrayType + u" a_ = " + c.name + u"_Rows_");
  } else {
    Line(out, u"        dim " + std::u16string(EndsWithCall(arrayExpr) ? u"" : u"byref ") + u"as " + arrayType +
                  u" a_ = " + std::u16string(arrayExpr));
  }
  if (kind == u"grid" && c.items_live) {
    LiveGridSource(c, h, out);
  } else if (kind == u"grid") {
    Line(out, u"        vxDataGrid_BeginUpdate( " + h + u" )");
    Line(out, u"        vxDataGrid_SetRowCount( " + h + u", 0 )");
    Line(out, u"        vxDataGrid_SetRowCount( " + h + u", a_.Count( ) )");
    Line(out, u"        for i_ as int32 = 0 to a_.Count( ) - 1");
    for (size_t j = 0; j < c.items.size(); ++j) {
      if (c.items[j].field.empty()) continue;
      const std::u16string t = ColumnValueType(c.items[j].kind);
      Line(out, u"            vxDataGrid_SetCell" + t + u"( " + h + u", i_, " + Num(static_cast<int64_t>(j)) +
                    u", vxBind_" + t + u"( " + Element(c.items[j].field) + u" ) )");
    }
    Line(out, u"        next");
    Line(out, u"        vxDataGrid_EndUpdate( " + h + u" )");
  } else if (kind == u"rows") {
    Line(out, u"        vxListTree_BeginUpdate( " + h + u" )");
    Line(out, u"        vxListTree_Clear( " + h + u" )");
    if (!c.check_field.empty()) Line(out, u"        vxListTree_SetCheckBoxes( " + h + u", true )");
    Line(out, u"        for i_ as int32 = 0 to a_.Count( ) - 1");
    const std::u16string first = !c.items.empty() && !c.items[0].field.empty()
                                     ? u"vxBind_Text( " + Element(c.items[0].field) + u" )"
                                     : std::u16string(u"\"\"");
    Line(out, u"            dim as integer row_ = vxListTree_AddString( " + h + u", " + first + u" )");
    for (size_t j = 1; j < c.items.size(); ++j) {
      if (c.items[j].field.empty()) continue;
      Line(out, u"            vxListTree_SetCellText( " + h + u", row_, " + Num(static_cast<int64_t>(j)) +
                    u", vxBind_Text( " + Element(c.items[j].field) + u" ) )");
    }
    Line(out, u"            vxListTree_SetItemData( " + h + u", row_, i_ )");
    if (!c.check_field.empty())
      Line(out, u"            vxListTree_SetCheck( " + h + u", row_, iif( vxBind_Bool( " + Element(c.check_field) +
                    u" ), 1, 0 ) )");
    Line(out, u"        next");
    Line(out, u"        vxListTree_EndUpdate( " + h + u" )");
  } else if (kind == u"report") {
    Line(out, u"        vxReportViewer_ClearRows( " + h + u" )");
    Line(out, u"        for i_ as int32 = 0 to a_.Count( ) - 1");
    Line(out, u"            dim as integer row_ = vxReportViewer_AddRow( " + h + u" )");
    for (size_t j = 0; j < c.items.size(); ++j) {
      if (c.items[j].field.empty()) continue;
      Line(out, u"            vxBind_ToValue( " + Element(c.items[j].field) + u", vxReportViewer_Cell( " + h +
                    u", row_, " + Num(static_cast<int64_t>(j)) + u" ) )");
    }
    Line(out, u"        next");
    Line(out, u"        vxReportViewer_RefreshReport( " + h + u" )");
  } else {
    const bool values = HasValueList(c);
    Line(out, u"        " + ListClearApi(c.type) + u"( " + h + u" )");
    if (values) Line(out, u"        " + c.name + u"_Values_.Clear( )");
    Line(out, u"        for i_ as int32 = 0 to a_.Count( ) - 1");
    std::u16string valueArg;
    if (!c.value_field.empty() && ItemsTakeTextValue(c.type))
      valueArg = u", vxBind_Text( " + Element(c.value_field) + u" )";
    else if (!c.value_field.empty() && ItemsTakeIntValue(c.type))
      valueArg = u", vxBind_Int( " + Element(c.value_field) + u" )";
    Line(out, u"            " + ListAddItemApi(c.type) + u"( " + h + u", vxBind_Text( " + Element(c.display_field) +
                  u" )" + valueArg + u" )");
    if (values)
      Line(out, u"            " + c.name + u"_Values_.Push( vxBind_Text( " + Element(c.value_field) + u" ) )");
    Line(out, u"        next");
  }
  Line(out, u"    end scope");
}

bool HasValueList(const FormControl& control) {
  return !ItemsTakeTextValue(control.type) && !ItemsTakeIntValue(control.type) &&
         DataSourceKindOf(control) == u"items" && IsListBound(control) && !control.value_field.empty();
}

bool FormUsesListBinding(const FormDoc& form) {
  for (const FormControl& c : form.controls)
    if (IsListBound(c)) return true;
  return FindRecordNavigator(form) >= 0;
}

}  // namespace vx
