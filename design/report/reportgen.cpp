/*
 * Writes the generated half of a report as vexa source. GenerateReportDesign gathers facts about
 * the definition and lets the Append functions add their sections to one string in a fixed order.
 * In the resulting program, the constructor loads the embedded layout and fills the parameter
 * fields from it, Prepare_ writes the fields back before a document is made or shown, and small
 * private procedures lead the toolkit's callbacks to methods of the Report object. Names go into
 * the source as they stand, so the definition has to pass ValidateReport first.
 */
#include "design/report/reportgen.h"

#include "design/formgen/fragments.h"
#include "design/formgen/gentext.h"
#include "design/formgen/source_hash.h"
#include "design/report/reportglue.h"
#include "vxControls/values/values.h"
#include "vxControls/vxReportDef/vxReportDef.h"

namespace vx {
namespace {

// How a parameter of each type is declared, read after loading and written
// back before a run; every code without a row is text.
struct ParamType {
  int32_t code;
  const char16_t* field;
  const char16_t* member;
  const char16_t* setter;
};

// A whole-number parameter Year is declared as "Year as int64", read with "Year = v_.i" and
// written back with "v_.SetInt( Year )". The member and the setter of a row must belong together,
// or a value would be read from a different place than it was set in.
constexpr ParamType kParamTypes[] = {
    {kKindWhole, u"int64", u"i", u"SetInt"},   {kKindNumber, u"float64", u"f", u"SetFloat"},
    {kKindBool, u"boolean", u"b", u"SetBool"}, {kKindDate, u"VXDATE", u"d", u"SetDate"},
    {kKindTime, u"VXTIME", u"t", u"SetTime"},
};
constexpr ParamType kTextParam = {kKindText, u"ustring", u"s", u"SetText"};

const ParamType& TypeOf(const VXREPORTDEF_PARAM& p) {
  for (const ParamType& t : kParamTypes)
    if (t.code == p.type) return t;
  return kTextParam;
}

bool HasKind(const VX_REPORTDEF& report, std::u16string_view kind) {
  for (const VXREPORTDEF_SOURCE& s : report.sources)
    if (s.kind == kind) return true;
  return false;
}

// Worked out once and shared by the sections, so that an import, a declaration and the code
// relying on them are written under the same condition. An empty handler name means the event is
// not handled.
struct Facts {
  std::u16string module;
  std::u16string beforePrint;
  std::u16string paintItem;
  bool anyHandler = false;
  bool sqlite = false;
  bool grid = false;
  bool array = false;
  bool params = false;
};

void AppendHead(std::u16string& out, const VX_REPORTDEF& report, const Facts& f, std::u16string_view file,
                std::u16string_view text) {
  out += GeneratedFileHeader(file, text, HEADER_REPORT_DESIGNER);
  Line(out, u"#module " + QuoteText(f.module));
  Line(out, u"");
  Line(out, u"#import \"vendor/vxControls/vxReportDef\"");
  Line(out, u"#import \"vendor/vxControls/vxReportViewer\"");
  Line(out, u"#import \"vendor/vxControls/vxPdf\"");
  // The optional modules are imported here and opened with using further down under the same
  // flags; the two lists have to stay in step.
  if (f.sqlite) {
    Line(out, u"#import \"vendor/vxControls/vxReportSqlite\"");
    Line(out, u"#import \"vendor/sqlite3\"");
  }
  if (f.grid) Line(out, u"#import \"vendor/vxControls/vxReportGrid\"");
  if (f.array) Line(out, u"#import \"std/containers\"");
  if (f.array && !report.data_module.empty()) Line(out, u"#import " + QuoteText(report.data_module));
  Line(out, u"");
  for (const char16_t* name : {u"vxReportDef", u"vxReport", u"vxReportViewer", u"vxBind", u"vxPrint", u"vxPdf",
                               u"vxHost", u"vxPaint", u"vxCalendar", u"vxTimePanel"})
    Line(out, u"using " + std::u16string(name));
  if (f.sqlite) Line(out, u"using vxReportSqlite");
  if (f.grid) Line(out, u"using vxReportGrid");
  if (f.array) Line(out, u"using containers");
  Line(out, u"");
  // Builds the report file into the program under the module's name plus _Layout_, so a module
  // sales gives sales_Layout_. The constructor loads the definition from these bytes.
  Line(out, u"#embed " + f.module + u"_Layout_ " + QuoteText(file));
  Line(out, u"");
}

void AppendType(std::u16string& out, const VX_REPORTDEF& report, const Facts& f) {
  Line(out, u"public partial type Report");
  for (const VXREPORTDEF_PARAM& p : report.params) Line(out, u"    " + p.name + u" as " + TypeOf(p).field);
  Line(out, u"    declare constructor( )");
  Line(out, u"    declare destructor( )");
  AppendSourceDeclarations(out, report);
  if (f.sqlite) Line(out, u"    declare sub SetDatabase( byval db as sqlite3 ptr )");
  Line(out, u"    declare function Definition( ) as VX_REPORTDEF ptr");
  Line(out, u"    declare function CreateDoc( byref errs as ustring ) as VX_PRINTDOC ptr");
  Line(out, u"    declare function ShowIn( byval hViewer as VX_WIDGET ptr ) as boolean");
  Line(out, u"    declare function ExportPdf( byref path as ustring, byref errs as ustring ) as boolean");
  // The handlers are declared with the parameters their thunks pass, so a changed signature has to
  // be changed in AppendThunks too.
  if (!f.beforePrint.empty())
    Line(out, u"    declare function " + f.beforePrint +
                  u"( byval band as VX_RBAND ptr, byval row as VX_VALUE ptr ) as boolean");
  if (!f.paintItem.empty())
    Line(out, u"    declare sub " + f.paintItem +
                  u"( byval item as VXREPORT_ITEM ptr, byval pg as VX_PAGE ptr, byref rc as VXRECTF, byval row as "
                  u"VX_VALUE ptr )");
  Line(out, u"    declare sub Prepare_( )");
  Line(out, u"    def_ as VX_REPORTDEF ptr");
  Line(out, u"    loadErrors as ustring");
  AppendRowMembers(out, report);
  Line(out, u"end type");
}

void AppendThunks(std::u16string& out, const Facts& f) {
  if (!f.anyHandler) return;
  const std::u16string& m = f.module;
  if (!f.beforePrint.empty()) {
    Line(out, u"");
    // The callback is a plain function, so it fetches its Report object from the report's user
    // data. Without an object it answers true and calls no handler.
    Line(out, u"private function " + m +
                  u"_BeforePrint_( byval rpt as VX_REPORT ptr, byval band as VX_RBAND ptr, byval row as VX_VALUE ptr ) "
                  u"as boolean");
    Line(out, u"    dim as Report ptr me_ = vxReport_GetUserData( rpt )");
    Line(out, u"    if me_ = 0 then return true");
    Line(out, u"    return me_->" + f.beforePrint + u"( band, row )");
    Line(out, u"end function");
  }
  if (!f.paintItem.empty()) {
    Line(out, u"");
    Line(out, u"private sub " + m +
                  u"_PaintItem_( byval rpt as VX_REPORT ptr, byval item as VXREPORT_ITEM ptr, byval pg as VX_PAGE ptr, _");
    Line(out, u"                    byref rc as VXRECTF, byval row as VX_VALUE ptr )");
    Line(out, u"    dim as Report ptr me_ = vxReport_GetUserData( rpt )");
    Line(out, u"    if me_ then me_->" + f.paintItem + u"( item, pg, rc, row )");
    Line(out, u"end sub");
  }
  Line(out, u"");
  Line(out, u"private sub " + m +
                u"_Made_( byval def as VX_REPORTDEF ptr, byval rpt as VX_REPORT ptr, byval pUser as any ptr )");
  // The user data is set before the callbacks, since both thunks need it to find their object.
  Line(out, u"    vxReport_SetUserData( rpt, pUser )");
  if (!f.beforePrint.empty()) Line(out, u"    vxReport_SetBeforePrintCallback( rpt, @" + m + u"_BeforePrint_ )");
  if (!f.paintItem.empty()) Line(out, u"    vxReport_SetPaintItemCallback( rpt, @" + m + u"_PaintItem_ )");
  Line(out, u"end sub");
}

void AppendLife(std::u16string& out, const VX_REPORTDEF& report, const Facts& f) {
  const std::u16string& m = f.module;
  Line(out, u"");
  Line(out, u"constructor Report( )");
  Line(out, u"    dim as ustring errs");
  // ubound gives the last index, so the size is one more: 500 bytes have ubound 499. The errors go
  // to loadErrors, from where CreateDoc hands them on when there is no definition.
  Line(out, u"    def_ = vxReportDef_LoadBytes( @" + m + u"_Layout_(0), ubound( " + m + u"_Layout_ ) + 1, errs )");
  Line(out, u"    loadErrors = errs");
  // After a failed load the parameter fields are not filled; Prepare_, CreateDoc and ShowIn test
  // def_ for this case.
  Line(out, u"    if def_ = 0 then exit constructor");
  if (f.params) Line(out, u"    dim as VX_VALUE v_");
  for (size_t i = 0; i < report.params.size(); ++i) {
    const VXREPORTDEF_PARAM& p = report.params[i];
    // Read by position, the second parameter with index 1, while Prepare_ sets by name. The
    // embedded file must therefore list its parameters in the order of the definition used here.
    Line(out, u"    vxReportDef_GetParam( def_, " + Num(int64_t(i)) + u", v_ )");
    Line(out, u"    " + p.name + u" = v_." + TypeOf(p).member);
  }
  Line(out, u"end constructor");
  Line(out, u"");
  Line(out, u"destructor Report( )");
  Line(out, u"    vxReportDef_Destroy( def_ )");
  Line(out, u"end destructor");
}

void AppendPrepare(std::u16string& out, const VX_REPORTDEF& report, const Facts& f) {
  Line(out, u"");
  Line(out, u"function Report.Definition( ) as VX_REPORTDEF ptr");
  Line(out, u"    return def_");
  Line(out, u"end function");
  Line(out, u"");
  // CreateDoc and ShowIn call Prepare_, and ExportPdf reaches it through CreateDoc, so values the
  // program assigned to the fields since the last run get into the definition each time.
  Line(out, u"sub Report.Prepare_( )");
  Line(out, u"    if def_ = 0 then exit sub");
  if (f.params) Line(out, u"    dim as VX_VALUE v_");
  for (const VXREPORTDEF_PARAM& p : report.params) {
    Line(out, u"    v_." + std::u16string(TypeOf(p).setter) + u"( " + p.name + u" )");
    Line(out, u"    vxReportDef_SetParam( def_, " + QuoteText(p.name) + u", v_ )");
  }
  AppendItemsSourceRows(out, report);
  // Passes the object's own address, which _Made_ stores as user data, so the Report must stay in
  // place while callbacks can still come. Without a handler AppendThunks writes no _Made_, and
  // this line would name a procedure that does not exist.
  if (f.anyHandler) Line(out, u"    vxReportDef_SetReportMadeCallback( def_, @" + f.module + u"_Made_, @this )");
  Line(out, u"end sub");
}

// ExportPdf's errs gets what the layout and the PDF writer noted on the
// document (rows a source could not read, a band cut at the page's end),
// which is lost with the document otherwise, and a false names the file it
// could not write: a program that shows errs tells its user why.
void AppendDocumentMembers(std::u16string& out) {
  // Nothing here depends on the report, but the signatures have to match those AppendType
  // declares. If CreateDoc gives no document, ExportPdf returns at once with the errors already in
  // errs. A line feed is added only when errs already holds text.
  for (const char16_t* line : {
           u"",
           u"function Report.CreateDoc( byref errs as ustring ) as VX_PRINTDOC ptr",
           u"    if def_ = 0 then",
           u"        errs = loadErrors",
           u"        return 0",
           u"    end if",
           u"    Prepare_( )",
           u"    return vxReportDef_CreateDoc( def_, errs )",
           u"end function",
           u"",
           u"' Shown in a vxReportViewer, with the parameter strip. The report must outlive the viewer's use.",
           u"function Report.ShowIn( byval hViewer as VX_WIDGET ptr ) as boolean",
           u"    if def_ = 0 then return false",
           u"    Prepare_( )",
           u"    vxReportViewer_SetReportDef( hViewer, def_ )",
           u"    return vxReportDef_GetReport( def_ ) <> 0",
           u"end function",
           u"",
           u"function Report.ExportPdf( byref path as ustring, byref errs as ustring ) as boolean",
           u"    dim as VX_PRINTDOC ptr doc = CreateDoc( errs )",
           u"    if doc = 0 then return false",
           u"    vxPrintDoc_Generate( doc )",
           u"    dim as boolean ok = vxPrintDoc_ExportPdf( doc, path )",
           u"    dim as ustring notes = vxPrintDoc_Messages( doc )",
           u"    if len( notes ) > 0 then",
           u"        if len( errs ) > 0 then errs &= !\"\\n\"",
           u"        errs &= notes",
           u"    end if",
           u"    if ok = false then",
           u"        if len( errs ) > 0 then errs &= !\"\\n\"",
           u"        errs &= \"the PDF file \" & path & \" could not be written\"",
           u"    end if",
           u"    vxPrintDoc_Destroy( doc )",
           u"    return ok",
           u"end function",
       })
    Line(out, line);
}

}  // namespace

// Takes the first entry with exactly this event name. An event that is not listed and one with an
// empty handler give the same empty text.
std::u16string EventHandlerOf(const VX_REPORTDEF& report, std::u16string_view eventName) {
  const size_t events = std::min(report.eventNames.size(), report.eventHandlers.size());
  for (size_t i = 0; i < events; ++i)
    if (report.eventNames[i] == eventName) return report.eventHandlers[i];
  return u"";
}

std::u16string GenerateReportDesign(const VX_REPORTDEF& report, std::u16string_view moduleName,
                                    std::u16string_view fileName, std::u16string_view reportText) {
  Facts f;
  f.module = std::u16string(moduleName);
  f.beforePrint = EventHandlerOf(report, u"BeforePrint");
  f.paintItem = EventHandlerOf(report, u"PaintItem");
  f.anyHandler = !f.beforePrint.empty() || !f.paintItem.empty();
  f.sqlite = HasKind(report, u"sqlite");
  f.grid = HasKind(report, u"grid");
  f.array = HasKind(report, u"array");
  f.params = !report.params.empty();

  std::u16string out;
  // The head opens the module and imports what the later text names. The thunks follow the type
  // they use and precede Prepare_, which takes the address of _Made_.
  AppendHead(out, report, f, fileName, reportText);
  AppendType(out, report, f);
  AppendRowAccessors(out, report);
  AppendThunks(out, f);
  AppendLife(out, report, f);
  AppendSourceBodies(out, report);
  AppendPrepare(out, report, f);
  AppendDocumentMembers(out);
  return out;
}

}  // namespace vx
