/*
 * Writes the source-dependent text of a generated report module by walking the definition's
 * sources and branching on kind and parent. An array source without a parent is a master and gets
 * its own Set sub, while one with a parent is a child and is bound inside its master's Set. The
 * Set bodies pass the count and value procedures by address, so the names built here in separate
 * functions must stay equal. Masters with an items_source also get a rows member and a host flag,
 * which Set raises and the Prepare_ text tests and lowers.
 */
#include "design/report/reportglue.h"

#include "design/formgen/fragments.h"
#include "design/formgen/gentext.h"
#include "vxControls/vxReportDef/vxReportDef.h"

namespace vx {
namespace {

bool IsMaster(const VXREPORTDEF_SOURCE& s) { return s.kind == u"array" && s.parent.empty(); }
bool IsChild(const VXREPORTDEF_SOURCE& s) { return s.kind == u"array" && !s.parent.empty(); }
// Decides alike whether the _Rows_ and _Host_ members are declared, raised in Set and read in
// Prepare_. If one of the three used another test, the generated text would name members it never
// declares.
bool TakesItemsSource(const VXREPORTDEF_SOURCE& s) { return IsMaster(s) && !s.items_source.empty(); }

std::u16string RowsType(std::u16string_view itemType) { return u"Array( of " + std::u16string(itemType) + u" )"; }

// The rows type of a child's master. A child whose parent names no source
// (possible only in a definition edited in memory) falls back on its own
// item type, so nothing outside the definition's sources is read.
std::u16string MasterRowsType(const VX_REPORTDEF& report, const VXREPORTDEF_SOURCE& child) {
  // The child's accessors receive the address of the master's array, so the cast needs the
  // master's item type and not the child's.
  const int32_t master = vxReportDef_FindSource(&report, child.parent);
  return RowsType(master >= 0 ? report.sources[size_t(master)].item_type : child.item_type);
}

// A source Orders of item type Order gives Orders_Count_ and Orders_Value_. Both get the array as
// an untyped pointer and cast it back to Array( of Order ).
void AppendMasterAccessors(std::u16string& out, const VXREPORTDEF_SOURCE& s) {
  const std::u16string rows = RowsType(s.item_type);
  Line(out, u"");
  Line(out, u"private function " + s.name + u"_Count_( byval p as any ptr ) as int32");
  Line(out, u"    return cast( " + rows + u" ptr, p )->Count( )");
  Line(out, u"end function");
  Line(out, u"");
  Line(out, u"private sub " + s.name +
                u"_Value_( byval p as any ptr, byval row as int32, byval f as int32, byref v as VX_VALUE )");
  Line(out, u"    dim byref as " + rows + u" a_ = *cast( " + rows + u" ptr, p )");
  // The record must be called r_ and the result v, because the cases from AppendFieldSwitch use
  // these names.
  Line(out, u"    dim byref as " + s.item_type + u" r_ = a_[row]");
  AppendFieldSwitch(out, s);
  Line(out, u"end sub");
}

// Child procedures take one more index than a master's: m picks the master's record, whose
// relation member holds the child rows that are counted or read.
void AppendChildAccessors(std::u16string& out, const VX_REPORTDEF& report, const VXREPORTDEF_SOURCE& s) {
  const std::u16string rows = MasterRowsType(report, s);
  const std::u16string master = u"    dim byref as " + rows + u" a_ = *cast( " + rows + u" ptr, p )";
  Line(out, u"");
  Line(out, u"private function " + s.name + u"_Count_( byval p as any ptr, byval m as int32 ) as int32");
  Line(out, master);
  Line(out, u"    return a_[m]." + s.relation + u".Count( )");
  Line(out, u"end function");
  Line(out, u"");
  Line(out, u"private sub " + s.name +
                u"_Value_( byval p as any ptr, byval m as int32, byval row as int32, byval f as int32, byref v as "
                u"VX_VALUE )");
  Line(out, master);
  Line(out, u"    dim byref as " + s.item_type + u" r_ = a_[m]." + s.relation + u"[row]");
  AppendFieldSwitch(out, s);
  Line(out, u"end sub");
}

void AppendMasterBody(std::u16string& out, const VX_REPORTDEF& report, const VXREPORTDEF_SOURCE& s) {
  Line(out, u"");
  Line(out, u"sub Report.Set" + s.name + u"( byref rows as " + RowsType(s.item_type) + u" )");
  // Raised on every call of Set, including the one Prepare_ makes itself, which is why that text
  // lowers it again afterwards.
  if (TakesItemsSource(s)) Line(out, u"    " + s.name + u"_Host_ = true");
  Line(out, u"    vxReportDef_BindArray( def_, " + QuoteText(s.name) + u", @rows, @" + s.name + u"_Count_, @" + s.name +
                u"_Value_ )");
  // Children are bound to the same @rows as their master, since their rows are reached through its
  // records.
  for (const VXREPORTDEF_SOURCE& c : report.sources)
    if (IsChild(c) && SameReportName(c.parent, s.name))
      Line(out, u"    vxReportDef_BindArrayChild( def_, " + QuoteText(c.name) + u", @rows, @" + c.name +
                    u"_Count_, @" + c.name + u"_Value_ )");
  Line(out, u"end sub");
}

}  // namespace

void AppendFieldSwitch(std::u16string& out, const VXREPORTDEF_SOURCE& source) {
  Line(out, u"    select case f");
  // The case number is the field's index in the definition: fields Id and Name give case 0 reading
  // r_.Id and case 1 reading r_.Name. An f outside the range matches no case and leaves v
  // untouched.
  for (size_t i = 0; i < source.fields.size(); ++i)
    Line(out, u"    case " + Num(int64_t(i)) + u" : vxBind_ToValue( r_." + source.fields[i].name + u", @v )");
  Line(out, u"    end select");
}

void AppendSourceDeclarations(std::u16string& out, const VX_REPORTDEF& report) {
  // Child array sources and sqlite sources match no branch, as a child has no Set of its own and
  // sqlite sources share SetDatabase. The signatures must match those in AppendSourceBodies.
  for (const VXREPORTDEF_SOURCE& s : report.sources) {
    if (IsMaster(s))
      Line(out, u"    declare sub Set" + s.name + u"( byref rows as " + RowsType(s.item_type) + u" )");
    else if (s.kind == u"grid")
      Line(out, u"    declare sub Set" + s.name + u"Grid( byval hGrid as VX_WIDGET ptr )");
    else if (s.kind == u"host")
      Line(out, u"    declare sub Set" + s.name + u"Source( byref src as VXREPORT_SOURCE )");
  }
}

void AppendRowMembers(std::u16string& out, const VX_REPORTDEF& report) {
  for (const VXREPORTDEF_SOURCE& s : report.sources) {
    if (!TakesItemsSource(s)) continue;
    // Set takes these rows by reference and passes on their address. A member lives as long as the
    // report, where a local of Prepare_ would end with the call.
    Line(out, u"    " + s.name + u"_Rows_ as " + RowsType(s.item_type));
    Line(out, u"    " + s.name + u"_Host_ as boolean");
  }
}

void AppendRowAccessors(std::u16string& out, const VX_REPORTDEF& report) {
  for (const VXREPORTDEF_SOURCE& s : report.sources) {
    if (IsMaster(s)) AppendMasterAccessors(out, s);
    if (IsChild(s)) AppendChildAccessors(out, report, s);
  }
}

void AppendSourceBodies(std::u16string& out, const VX_REPORTDEF& report) {
  // Only noted during the loop, so that two sqlite sources give one SetDatabase with two bind
  // calls, and a report without any gets no such sub.
  bool sqlite = false;
  for (const VXREPORTDEF_SOURCE& s : report.sources) {
    if (IsMaster(s)) {
      AppendMasterBody(out, report, s);
    } else if (s.kind == u"grid") {
      Line(out, u"");
      Line(out, u"sub Report.Set" + s.name + u"Grid( byval hGrid as VX_WIDGET ptr )");
      Line(out, u"    vxReportGrid_BindDef( def_, " + QuoteText(s.name) + u", hGrid )");
      Line(out, u"end sub");
    } else if (s.kind == u"host") {
      Line(out, u"");
      Line(out, u"sub Report.Set" + s.name + u"Source( byref src as VXREPORT_SOURCE )");
      Line(out, u"    vxReportDef_BindSource( def_, " + QuoteText(s.name) + u", src )");
      Line(out, u"end sub");
    }
    sqlite = sqlite || s.kind == u"sqlite";
  }
  if (!sqlite) return;
  Line(out, u"");
  Line(out, u"sub Report.SetDatabase( byval db as sqlite3 ptr )");
  for (const VXREPORTDEF_SOURCE& s : report.sources)
    if (s.kind == u"sqlite") Line(out, u"    vxReportSqlite_BindDef( def_, " + QuoteText(s.name) + u", db )");
  Line(out, u"end sub");
}

void AppendItemsSourceRows(std::u16string& out, const VX_REPORTDEF& report) {
  for (const VXREPORTDEF_SOURCE& s : report.sources) {
    if (!TakesItemsSource(s)) continue;
    Line(out, u"    if " + s.name + u"_Host_ = false then");
    Line(out, u"        " + s.name + u"_Rows_ = " + s.items_source);
    Line(out, u"        Set" + s.name + u"( " + s.name + u"_Rows_ )");
    // Set has just raised the flag. Without lowering it, the next Prepare_ would take these rows
    // for the application's and not read items_source again.
    Line(out, u"        " + s.name + u"_Host_ = false");
    Line(out, u"    end if");
  }
}

}  // namespace vx
