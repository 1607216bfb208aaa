/*
 * Collects the reasons why a report definition cannot be turned into vexa source. ValidateReport
 * runs the checks of parameters, sources and events in turn, and they append to one message list,
 * so a single run shows the problems of all parts. A name is tested for its form first and then
 * for clashes with what the generated Report type already holds. Those clash tests compare
 * lower-cased names and have to follow what the generator writes.
 */
#include "design/report/reportcheck.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/textcase/textcase.h"
#include "design/formcheck/formcheck.h"
#include "design/formcheck/formnames.h"
#include "vxControls/vxReportDef/vxReportDef.h"

namespace vx {
namespace {

std::u16string Quoted(std::u16string_view text) { return u"'" + std::u16string(text) + u"'"; }

// The parameter would clash with a Set member that some source gives the
// report (whatever the source's kind, so changing a kind never makes a
// parameter clash later).
// The _Rows_ and _Host_ fields that a master taken from items_source adds
// are members too.
bool IsSourceMemberName(const VX_REPORTDEF& report, std::u16string_view name) {
  // A source Orders takes SetOrders, SetOrdersGrid and SetOrdersSource; as an array master with an
  // items_source it also takes Orders_Rows_ and Orders_Host_.
  const std::u16string lower = LowerAscii(name);
  for (const VXREPORTDEF_SOURCE& s : report.sources) {
    const std::u16string set = u"set" + LowerAscii(s.name);
    if (lower == set || lower == set + u"grid" || lower == set + u"source") return true;
    if (s.kind == u"array" && s.parent.empty() && !s.items_source.empty() &&
        (lower == LowerAscii(s.name) + u"_rows_" || lower == LowerAscii(s.name) + u"_host_"))
      return true;
  }
  return false;
}

bool IsParameterName(const VX_REPORTDEF& report, std::u16string_view name) {
  const std::u16string lower = LowerAscii(name);
  for (const VXREPORTDEF_PARAM& p : report.params)
    if (LowerAscii(p.name) == lower) return true;
  return false;
}

// A handler is declared as a method of the report type, next to the
// parameter fields and the Set members; the two events take different
// parameters, so one method cannot answer both.
void CheckEvents(const VX_REPORTDEF& report, std::vector<std::u16string>& messages) {
  // Names and handlers are parallel lists; if one is longer, its surplus entries are left out.
  const size_t events = std::min(report.eventNames.size(), report.eventHandlers.size());
  std::vector<std::pair<std::u16string, std::u16string>> seen;  // handler lower-cased, its event
  for (size_t i = 0; i < events; ++i) {
    const std::u16string& event = report.eventNames[i];
    const std::u16string& handler = report.eventHandlers[i];
    const std::u16string head = u"event " + event + u": handler " + Quoted(handler);
    // A handler that is not a name, the empty text included, gets this one message and does not
    // enter seen.
    if (!IsName(handler)) {
      messages.push_back(head + u" is not a name");
      continue;
    }
    // The first clash in this chain gives the message. The comparison with other events is
    // separate, so one handler can get two messages.
    if (IsReportMemberName(handler))
      messages.push_back(head + u" is a member of every report");
    else if (ReservedWords(handler))
      messages.push_back(head + u" is a reserved word of vexa");
    else if (IsParameterName(report, handler))
      messages.push_back(head + u" has the same name as a parameter");
    else if (IsSourceMemberName(report, handler))
      messages.push_back(head + u" is a member the report already has");
    const std::u16string key = LowerAscii(handler);
    // BeforePrint with OnRow and PaintItem with onrow clash, and the later entry gets the message.
    // The same event listed twice with one handler does not clash.
    bool clash = false;
    for (const auto& [name, owner] : seen)
      clash = clash || (name == key && owner != event);
    if (clash) messages.push_back(head + u" is already used by an event with different parameters");
    seen.emplace_back(key, event);
  }
}

// The locals of the generated constructor and Prepare_, where every
// parameter field is read or written by its bare name: a parameter of the
// same name would be hidden by the local there.
bool IsGeneratedLocalName(std::u16string_view name) {
  const std::u16string lower = LowerAscii(name);
  // The constructor declares both, Prepare_ only v_. The locals of ExportPdf, such as doc, are not
  // listed because that procedure reads no parameter field.
  return lower == u"errs" || lower == u"v_";
}

void CheckParameter(const VX_REPORTDEF& report, const VXREPORTDEF_PARAM& p, std::vector<std::u16string>& messages) {
  const std::u16string head = u"parameter " + Quoted(p.name) + u": ";
  // At most one message per parameter: the first test that applies ends the chain.
  if (!IsName(p.name))
    messages.push_back(head + u"not a name a field can have");
  else if (ReservedWords(p.name))
    messages.push_back(head + u"a reserved word of vexa can't name the report's field");
  else if (IsReportMemberName(p.name) || IsSourceMemberName(report, p.name))
    messages.push_back(head + u"the name is a member the report already has");
  else if (IsGeneratedLocalName(p.name))
    messages.push_back(head + u"the report's generated code uses that name for its own");
}

void CheckArraySource(const VX_REPORTDEF& report, const VXREPORTDEF_SOURCE& s, std::vector<std::u16string>& messages) {
  const std::u16string head = u"source " + Quoted(s.name) + u": ";
  if (const std::u16string problem = ArrayItemTypeProblem(s.item_type); !problem.empty())
    messages.push_back(head + problem);
  if (s.fields.empty()) messages.push_back(head + u"an array source lists its fields ([[source.field]])");
  for (const VXREPORTDEF_FIELD& f : s.fields)
    if (!IsDottedName(f.name)) messages.push_back(head + u"field " + Quoted(f.name) + u" is not a field of a record");
  // Without a parent the source is a master, whose items_source may be empty. The return keeps the
  // child rules below, which demand a relation, away from it.
  if (s.parent.empty()) {
    // The list expression is written as the right side of an assignment.
    if (!s.items_source.empty() && !IsItemsSourceText(s.items_source))
      messages.push_back(head + u"items_source " + Quoted(s.items_source) +
                         u" is not a name or a call (Orders, orderdb.AllOrders( ))");
    return;
  }
  // The index is tested before use: a parent that is not found has no kind to compare.
  const int32_t master = vxReportDef_FindSource(&report, s.parent);
  if (master >= 0 && report.sources[size_t(master)].kind != u"array")
    messages.push_back(head + u"an array child needs an array master");
  if (!IsDottedName(s.relation))
    messages.push_back(head + u"an array child needs its relation (the master's Array field)");
  if (!s.items_source.empty()) messages.push_back(head + u"a child comes from its relation, not items_source");
}

void CheckSource(const VX_REPORTDEF& report, const VXREPORTDEF_SOURCE& s, std::vector<std::u16string>& messages) {
  const std::u16string& kind = s.kind;
  // These kinds build a Set member from the source's name, so a source called "my orders" would
  // give "Setmy orders".
  if ((kind == u"array" || kind == u"grid" || kind == u"host") && !IsName(s.name))
    messages.push_back(u"source " + Quoted(s.name) + u": a " + kind + u" source's name must be a name (it names Set" +
                       s.name + u")");
  if (kind == u"listtree") {
    messages.push_back(u"source " + Quoted(s.name) + u": a listtree source is not generated yet");
    return;
  }
  if (kind == u"array") CheckArraySource(report, s, messages);
}

// Children count as well as masters. The generator uses the same condition, so data_module is
// tested exactly when it would be written out.
bool HasArraySource(const VX_REPORTDEF& report) {
  for (const VXREPORTDEF_SOURCE& s : report.sources)
    if (s.kind == u"array") return true;
  return false;
}

}  // namespace

bool IsName(std::u16string_view text) { return IsIdentifier(text); }

bool IsDottedName(std::u16string_view text) { return IsQualifiedName(text); }

// The clash tests of CheckParameter in one answer. Whether the text is a name at all, or a
// reserved word, is not part of it.
bool IsGeneratedMemberName(const VX_REPORTDEF& report, std::u16string_view name) {
  return IsReportMemberName(name) || IsSourceMemberName(report, name) || IsGeneratedLocalName(name);
}

// The text leaves out the source's name; CheckArraySource puts its own head before it.
std::u16string ArrayItemTypeProblem(std::u16string_view itemType) {
  if (itemType.empty()) return u"an array source needs its item_type";
  if (!IsQualifiedName(itemType)) return u"item_type " + Quoted(itemType) + u" is not a type name";
  return {};
}

bool IsReportMemberName(std::u16string_view name) {
  // The fixed members the generator declares in the Report type, lower-cased, and the type's own
  // name. A member added there must be added here, or a parameter of that name would pass and be
  // declared twice. setdatabase is refused even when the report has no sqlite source.
  const std::u16string lower = LowerAscii(name);
  for (std::u16string_view member : {u"definition", u"createdoc", u"showin", u"exportpdf", u"setdatabase", u"prepare_",
                                     u"def_", u"loaderrors", u"report"})
    if (lower == member) return true;
  return false;
}

void ValidateReport(const VX_REPORTDEF& report, std::u16string_view moduleName,
                    std::vector<std::u16string>& messages) {
  if (!IsName(moduleName)) messages.push_back(u"the report's module name " + Quoted(moduleName) + u" is not a name");
  for (const VXREPORTDEF_PARAM& p : report.params) CheckParameter(report, p, messages);
  for (const VXREPORTDEF_SOURCE& s : report.sources) CheckSource(report, s, messages);
  CheckEvents(report, messages);
  // The data module is imported only by a report with array sources.
  if (HasArraySource(report) && !report.data_module.empty() && !IsModulePath(report.data_module))
    messages.push_back(u"the report's data_module " + Quoted(report.data_module) +
                       u" is not a module path (orderdb, lib/orderdb)");
}

}  // namespace vx
