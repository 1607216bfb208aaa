// The report designer's table model (see reporttable.h). The group levels
// are handed to grouptable.cpp; the four other tables are here.

#include "design/reportdesigner/reporttable.h"

#include <utility>

#include "core/textcase/textcase.h"
#include "design/formcheck/formcheck.h"
#include "design/report/reportcheck.h"
#include "design/reportdesigner/fieldlist.h"
#include "design/reportdesigner/newreport.h"
#include "design/reportdesigner/reportedit.h"
#include "vxControls/expressions/expressions.h"
#include "vxControls/vxReportDef/vxReportDef.h"

namespace {

// Case and outer spaces do not matter, so " TRUE " reads as true. Every other text, the empty one
// and "1" included, reads as false and is not reported as an error.
bool ReadBool(std::u16string_view v) { return MapTextCase(vx::TrimSpaces(v), false) == u"true"; }

// Looks the item up by its id on each call, so the edit state keeps no pointer into def->items
// that could go stale when the list changes. Returns null when the id is not found. Callers that
// index the rules without a null test rely on TableRowCount having answered 0 in that case.
VXREPORTDEF_ITEM* RulesItem(const ReportTableEdit* t) {
  const int32_t i = vxReportDef_FindItem(t->def, t->item_id);
  return i < 0 ? nullptr : &t->def->items[size_t(i)];
}

int32_t MainDetailSource(const VX_REPORTDEF* def) {
  // The first detail band without a parent decides, even if its source is not found; the result is
  // negative then, as it is when there is no such band.
  for (const VXREPORTDEF_BAND& b : def->bands)
    if (b.kind == u"detail" && b.parent.empty()) return vxReportDef_FindSource(def, b.source);
  return -1;
}

// The first of stem + 1, stem + 2 ... that `taken` refuses.
template <class Taken>
std::u16string FirstFreeName(std::u16string_view stem, Taken taken) {
  // Counting starts at 1 each time, so gaps are filled: with Source1 and Source3 in use the result
  // is Source2. There is no upper limit; the loop ends because a report holds a finite number of
  // names.
  for (int64_t n = 1;; ++n) {
    std::u16string name = std::u16string(stem) + DecimalText(n);
    if (!taken(name)) return name;
  }
}

// ---- Data sources ---------------------------------------------------------------------

void DescribeSourceRows(const VX_REPORTDEF* def, int32_t index, std::vector<TableRow>* rows) {
  // A comma goes before each name, so the list opens with an empty choice, which stands for no
  // parent. With sources A, B and C and index 1 it is ",A,C"; the source itself is left out so
  // that it cannot be picked as its own parent.
  std::u16string parents;
  for (size_t i = 0; i < def->sources.size(); ++i)
    if (int32_t(i) != index) parents += u"," + def->sources[i].name;
  AppendTableRow(rows, u"name", RowText);
  AppendTableRow(rows, u"kind", RowChoice, u"host,array,sqlite,grid,listtree");
  AppendTableRow(rows, u"parent", RowChoice, parents);
  for (auto key : {u"relation", u"item_type", u"items_source", u"sql", u"design_db", u"grid", u"sort", u"filter",
                   u"fields"})
    AppendTableRow(rows, key, RowText);
}

// One mapping from key to string serves both GetTableValue and SetSourceValue, so the two cannot
// disagree. The key "fields" is a list, not a string, and gets null here like an unknown key; both
// callers deal with it first. The pointer leads into s and lasts only as long as s stays in place.
std::u16string* SourceText(VXREPORTDEF_SOURCE& s, std::u16string_view key) {
  if (key == u"name") return &s.name;
  if (key == u"kind") return &s.kind;
  if (key == u"parent") return &s.parent;
  if (key == u"relation") return &s.relation;
  if (key == u"item_type") return &s.item_type;
  if (key == u"items_source") return &s.items_source;
  if (key == u"sql") return &s.sql;
  if (key == u"design_db") return &s.design_db;
  if (key == u"grid") return &s.grid;
  if (key == u"sort") return &s.sort;
  if (key == u"filter") return &s.filter;
  return nullptr;
}

// An empty result means the value was taken; any other text is the reason it was refused. Each
// check runs before the first write, so a refused value leaves the source as it was. The caller
// must have checked index.
std::u16string SetSourceValue(VX_REPORTDEF* def, int32_t index, std::u16string_view key, std::u16string_view value) {
  VXREPORTDEF_SOURCE& s = def->sources[size_t(index)];
  if (key == u"name") {
    if (!vx::IsName(value)) return std::u16string(value) + u": not a name";
    // The entry's own index is skipped, so setting a source to the name it already has is
    // accepted.
    for (size_t i = 0; i < def->sources.size(); ++i)
      if (int32_t(i) != index && SameReportName(def->sources[i].name, value))
        return std::u16string(value) + u": a source has that name";
    // The old name is copied before it is overwritten, because RenameSourceRefs needs it to find
    // the bands, child sources and calculated fields that still carry it.
    const std::u16string old = s.name;
    s.name = std::u16string(value);
    RenameSourceRefs(def, old, value);
    return {};
  }
  if (key == u"fields") {
    // The whole list is parsed into local vectors first, so one bad piece refuses the value
    // without losing the present fields. A piece without a colon is a text field: "id:int, name"
    // gives id as int and name as text.
    std::vector<std::u16string> pieces, names;
    std::vector<int32_t> kinds;
    SplitTopLevel(value, &pieces);
    for (const std::u16string& piece : pieces) {
      const size_t colon = piece.find(u':');
      std::u16string name = vx::TrimSpaces(colon == std::u16string::npos ? piece : piece.substr(0, colon));
      std::u16string word =
          colon == std::u16string::npos ? u"text" : MapTextCase(vx::TrimSpaces(piece.substr(colon + 1)), false);
      if (!vx::IsName(name)) return name + u": not a field name";
      const int32_t kind = ParamTypeFromName(word);
      if (kind == 0) return word + u": not a kind (text int float bool date time)";
      names.push_back(std::move(name));
      kinds.push_back(kind);
    }
    // The old fields go first, which makes the value a replacement for the list and not an
    // addition to it.
    vxReportDef_ClearSourceFields(def, index);
    for (size_t i = 0; i < names.size(); ++i) vxReportDef_AddSourceField(def, index, names[i], kinds[i]);
    return {};
  }
  // The remaining keys are stored as given, with no check of their content.
  std::u16string* text = SourceText(s, key);
  if (!text) return u"?";
  *text = std::u16string(value);
  return {};
}

// A source stays while a band, a child source or a calculated field names it, since removing it
// would leave that name pointing nowhere. The message names the first user found, in that order,
// so several attempts may be needed to learn them all.
std::u16string DeleteSource(VX_REPORTDEF* def, int32_t index) {
  const std::u16string n = def->sources[size_t(index)].name;
  for (const VXREPORTDEF_BAND& b : def->bands)
    if (SameReportName(b.source, n)) return n + u": band '" + b.id + u"' shows it";
  for (const VXREPORTDEF_SOURCE& s : def->sources)
    if (SameReportName(s.parent, n)) return n + u": source '" + s.name + u"' is its child";
  for (const VXREPORTDEF_CALC& c : def->calcs)
    if (SameReportName(c.source, n)) return n + u": calculated field '" + c.name + u"' is on it";
  vxReportDef_RemoveSource(def, index);
  return {};
}

// ---- Parameters -------------------------------------------------------------------------

std::u16string SetParamValue(VX_REPORTDEF* def, int32_t index, std::u16string_view key, std::u16string_view value) {
  // Follows the same convention as SetSourceValue: empty text for success, a message for a
  // refusal, and "?" for a key it does not know.
  VXREPORTDEF_PARAM& p = def->params[size_t(index)];
  if (key == u"name") {
    if (!vx::IsName(value)) return std::u16string(value) + u": not a name";
    // The helper returns its own message for a name that may not be used, and that message comes
    // before the test for duplicates.
    if (std::u16string reserved = ReservedParameterName(*def, value); !reserved.empty()) return reserved;
    for (size_t i = 0; i < def->params.size(); ++i)
      if (int32_t(i) != index && SameReportName(def->params[i].name, value))
        return std::u16string(value) + u": a parameter has that name";
    // RenameParamRefs searches the expressions for the old name, so it has to be saved before
    // p.name changes.
    const std::u16string old = p.name;
    p.name = std::u16string(value);
    RenameParamRefs(def, old, value);
  } else if (key == u"type") {
    p.type = vxReportDef_TypeFromName(value);
  } else if (key == u"default") {
    p.defaultText = std::u16string(value);
  } else if (key == u"prompt") {
    p.prompt = std::u16string(value);
  } else if (key == u"required") {
    p.required = ReadBool(value);
  } else {
    return u"?";
  }
  return {};
}

// ---- Calculated fields ------------------------------------------------------------------

std::u16string SetCalcValue(VX_REPORTDEF* def, int32_t index, std::u16string_view key, std::u16string_view value) {
  VXREPORTDEF_CALC& c = def->calcs[size_t(index)];
  if (key == u"source") {
    // Moving a calculated field needs an existing source on which its name is still free. A field
    // Total cannot move to a source that already has a Total, whether stored or calculated.
    // Passing index keeps the entry from clashing with itself.
    if (vxReportDef_FindSource(def, value) < 0) return std::u16string(value) + u": not a source";
    if (SourceHasName(def, value, c.name, index)) return std::u16string(value) + u": has a field named " + c.name;
    c.source = std::u16string(value);
  } else if (key == u"name") {
    if (!vx::IsName(value)) return std::u16string(value) + u": not a name";
    if (SourceHasName(def, c.source, value, index))
      return std::u16string(value) + u": " + c.source + u" has a field of that name";
    // The references are rewritten under the field's present source, so a field of the same name
    // on another source keeps its references.
    const std::u16string old = c.name;
    c.name = std::u16string(value);
    RenameCalcRefs(def, c.source, old, value);
  } else if (key == u"expr") {
    if (vx::TrimSpaces(value).empty()) return u"a calculated field needs an expression";
    // The expression is compiled only as a check: the program is freed at once and the text is
    // what gets stored. Because the qualifier is the field's own source, a bare [Name] means a
    // field of that source, which is also how RenameCalcRefs reads it.
    ExprSchema schema;
    BuildReportSchema(def, u"", true, &schema);
    schema.qualifier = c.source;
    schema.noTotals = true;
    ExprError error;
    ExprProgram* program = CompileReportExpression(value, schema, &error);
    // An empty result would count as success, so a failed compile that gives no message is
    // reported as "?".
    if (!program) return error.message.empty() ? u"?" : error.message;
    FreeReportExpression(program);
    c.expr = std::u16string(value);
  } else {
    return u"?";
  }
  return {};
}

// ---- Rules --------------------------------------------------------------------------------

std::u16string SetRuleValue(VXREPORTDEF_RULE& r, std::u16string_view key, std::u16string_view value) {
  // Bold and italic have three states: 1 for "true", 0 for "false" and -1 for anything else, the
  // empty choice included. The match is exact, without the trimming and case mapping of ReadBool.
  // TriStateText turns -1 back into empty text.
  auto tri = [](std::u16string_view v) { return v == u"true" ? 1 : v == u"false" ? 0 : -1; };
  if (key == u"when") r.when = std::u16string(value);
  else if (key == u"fore") r.fore = std::u16string(value);
  else if (key == u"back") r.back = std::u16string(value);
  else if (key == u"bold") r.bold = tri(value);
  else if (key == u"italic") r.italic = tri(value);
  else if (key == u"hide") r.hide = ReadBool(value);
  else return u"?";
  return {};
}

}  // namespace

void AppendTableRow(std::vector<TableRow>* rows, std::u16string_view key, int32_t editor,
                    std::u16string_view choices) {
  AddPropertyRow(rows, key, editor, choices);
}

// The kind is written only when it is not text, because SetSourceValue takes a missing kind as
// text. An int field id and a text field name give "id:int, name", which that method reads back to
// the same list.
std::u16string FieldsText(const VXREPORTDEF_SOURCE& source) {
  std::u16string out;
  for (const VXREPORTDEF_FIELD& f : source.fields) {
    if (!out.empty()) out += u", ";
    out += f.name;
    if (f.kind != kKindText) out += u":" + vxReportDef_TypeName(f.kind);
  }
  return out;
}

std::u16string BoolText(bool value) { return value ? u"true" : u"false"; }

// The reverse of the mapping in SetRuleValue; a value other than 0 or 1 shows as the empty choice.
std::u16string TriStateText(int32_t value) { return value == 0 ? u"false" : value == 1 ? u"true" : u""; }

// Works on the places that hold a source name as their entire value, so a comparison and an
// assignment are enough and no text has to be scanned.
void RenameSourceRefs(VX_REPORTDEF* def, std::u16string_view oldName, std::u16string_view newName) {
  if (!def) return;
  const std::u16string old(oldName);  // the view may point into a renamed field
  for (VXREPORTDEF_BAND& b : def->bands)
    if (SameReportName(b.source, old)) b.source = std::u16string(newName);
  for (VXREPORTDEF_SOURCE& s : def->sources)
    if (SameReportName(s.parent, old)) s.parent = std::u16string(newName);
  for (VXREPORTDEF_CALC& c : def->calcs)
    if (SameReportName(c.source, old)) c.source = std::u16string(newName);
}

namespace {

// Only ASCII letters, digits and the underscore continue a name; any other character ends it.
bool IsRefNameChar(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// Hands every @name and every [field] of one expression to `param` and
// `field`, which may rewrite the name in place. Texts in quotes and #dates#
// are read past as the expression reader reads them, so a quoted "@old"
// stays; a longer name that starts with old is another one.
template <class Param, class Field>
void RewriteRefs(std::u16string* text, Param param, Field field) {
  // The callbacks get a copy of the name, and the text changes only when they return true. Since a
  // replacement can change the length, i must then move by the new length, or the scan would
  // resume inside the name just written or skip text after it.
  std::u16string& s = *text;
  size_t i = 0;
  while (i < s.size()) {
    const char16_t c = s[i];
    if (c == u'"') {
      // A doubled quote is a quote within the text, so "a""b" is read as one literal. A literal
      // that is never closed runs to the end and ends the scan.
      for (++i; i < s.size(); ++i)
        if (s[i] == u'"') {
          if (i + 1 < s.size() && s[i + 1] == u'"') ++i;
          else break;
        }
      ++i;
    } else if (c == u'[' || c == u'#') {
      // Without a closing mark the rest cannot be split into names, so it stays as it is; names
      // rewritten earlier in the text keep their new form.
      const size_t close = s.find(c == u'[' ? u']' : u'#', i + 1);
      if (close == std::u16string::npos) return;
      std::u16string inside = s.substr(i + 1, close - i - 1);
      if (c == u'[' && field(&inside)) s.replace(i + 1, close - i - 1, inside);
      // By now inside holds the new name if there was one, and 2 covers both marks. When [Qty] at
      // position 0 becomes [Amount], i moves to 8, just past the bracket.
      i += inside.size() + 2;
    } else if (c == u'@' || IsRefNameChar(c)) {
      // The full run of name characters is taken before comparing, so renaming rate leaves @rate2
      // alone. A plain word goes the same way but is only skipped. With "@old+1" and the new name
      // total, end becomes 6, the position of the plus sign.
      size_t end = i + 1;
      while (end < s.size() && IsRefNameChar(s[end])) ++end;
      std::u16string name = s.substr(i + 1, end - i - 1);
      if (c == u'@' && param(&name)) {
        s.replace(i + 1, end - i - 1, name);
        end = i + 1 + name.size();
      }
      i = end;
    } else {
      ++i;
    }
  }
}

// A text item's text holds expressions between braces; doubled braces are
// literal ones.
template <class Rewrite>
void RewriteTemplate(std::u16string* text, Rewrite expr) {
  std::u16string& s = *text;
  size_t i = 0;
  while (i < s.size()) {
    // Pairs must be tested before single braces, or the second brace of "{{" would open an
    // expression. In "{{x}} {[Old]}" only [Old] is handed to expr.
    if ((s[i] == u'{' || s[i] == u'}') && i + 1 < s.size() && s[i + 1] == s[i]) {
      i += 2;
      continue;
    }
    if (s[i] != u'{') {
      ++i;
      continue;
    }
    // An opening brace without a closing one ends the scan, and the text from there on is left as
    // it was.
    const size_t close = s.find(u'}', i + 1);
    if (close == std::u16string::npos) return;
    std::u16string inside = s.substr(i + 1, close - i - 1);
    expr(&inside);
    s.replace(i + 1, close - i - 1, inside);
    // Moves past both braces by the length after rewriting, so a longer or shorter expression does
    // not shift the scan.
    i += inside.size() + 2;
  }
}

// Calls visit(text, source) for every expression of the report, with the
// source its unqualified [fields] belong to (empty for source params, which
// name fields in full).
template <class Visit>
void ForEachExpression(VX_REPORTDEF* def, Visit visit) {
  for (VXREPORTDEF_SOURCE& s : def->sources) {
    // The empty source means that a bare [Name] here is not taken as a field of the report source
    // that owns the parameter.
    for (std::u16string& e : s.paramExprs) visit(&e, std::u16string());
    visit(&s.sort, s.name);
    visit(&s.filter, s.name);
  }
  for (VXREPORTDEF_CALC& c : def->calcs) visit(&c.expr, c.source);
  for (VXREPORTDEF_BAND& b : def->bands) {
    const std::u16string source = BandSourceName(def, b.id);
    visit(&b.group, source);
    visit(&b.visible, source);
  }
  for (VXREPORTDEF_ITEM& item : def->items) {
    const std::u16string source = BandSourceName(def, item.band);
    // An item without a kind counts as a text item. Its text is a template in which only the
    // braced parts are expressions, so words outside the braces are never rewritten. The text of
    // other kinds is not visited, while expr and visible are visited for each item.
    if (item.kind == u"text" || item.kind.empty())
      RewriteTemplate(&item.text, [&](std::u16string* e) { visit(e, source); });
    visit(&item.expr, source);
    visit(&item.visible, source);
    for (VXREPORTDEF_RULE& r : item.rules) visit(&r.when, source);
  }
}

// Passed to RewriteRefs for the kind of reference a rename does not concern; false tells it to
// leave the name alone.
bool Unchanged(std::u16string*) { return false; }

}  // namespace

void RenameParamRefs(VX_REPORTDEF* def, std::u16string_view oldName, std::u16string_view newName) {
  // An empty old name is turned away because a lone @ in an expression yields an empty name, which
  // would otherwise match and receive the new one.
  if (!def || oldName.empty()) return;
  const std::u16string old(oldName), now(newName);  // the views may point into a renamed field
  auto param = [&](std::u16string* name) {
    if (!SameReportName(*name, old)) return false;
    *name = now;
    return true;
  };
  ForEachExpression(def, [&](std::u16string* text, const std::u16string&) { RewriteRefs(text, param, Unchanged); });
}

void RenameCalcRefs(VX_REPORTDEF* def, std::u16string_view source, std::u16string_view oldName,
                    std::u16string_view newName) {
  // An empty old name would fit empty brackets, so it is turned away before the scan.
  if (!def || oldName.empty()) return;
  const std::u16string src(source), old(oldName), now(newName);  // the views may point into a renamed field
  ForEachExpression(def, [&](std::u16string* text, const std::u16string& qualifier) {
    // [Source.Old] anywhere, and [Old] where unqualified fields are the source's.
    auto field = [&](std::u16string* inside) {
      // The name is compared without its outer spaces, and a match is written back without them:
      // "[ Old ]" becomes "[New]". In the qualified form the part up to the first dot is kept as
      // written and only the field name after it is replaced.
      const std::u16string name = vx::TrimSpaces(*inside);
      const size_t dot = name.find(u'.');
      if (dot == std::u16string::npos) {
        if (!SameReportName(qualifier, src) || !SameReportName(name, old)) return false;
        *inside = now;
      } else {
        if (!SameReportName(std::u16string_view(name).substr(0, dot), src) ||
            !SameReportName(std::u16string_view(name).substr(dot + 1), old))
          return false;
        *inside = name.substr(0, dot + 1) + now;
      }
      return true;
    };
    RewriteRefs(text, Unchanged, field);
  });
}

// Stored and calculated fields share one set of names within a source, since [Source.Name] can
// mean either. The value of except is the index of a calculated field to pass over, so an entry
// being edited does not clash with itself; -1 passes over none. It has no effect on stored fields.
bool SourceHasName(const VX_REPORTDEF* def, std::u16string_view source, std::u16string_view name, int32_t except) {
  if (!def) return false;
  const int32_t s = vxReportDef_FindSource(def, source);
  if (s >= 0)
    for (const VXREPORTDEF_FIELD& f : def->sources[size_t(s)].fields)
      if (SameReportName(f.name, name)) return true;
  for (size_t i = 0; i < def->calcs.size(); ++i)
    if (int32_t(i) != except && SameReportName(def->calcs[i].source, source) &&
        SameReportName(def->calcs[i].name, name))
      return true;
  return false;
}

// The edit state points at the caller's report and does not copy it, so edits act on that report
// directly and it must outlive the state. The item id matters only for the rules table. The sort
// lists are emptied before InitGroupTable runs, so nothing from an earlier use of the same state
// is carried over.
void InitTableEdit(ReportTableEdit* t, VX_REPORTDEF* def, int32_t kind, std::u16string_view itemId) {
  if (!t) return;
  t->def = def;
  t->kind = kind;
  t->item_id = std::u16string(itemId);
  t->descending.clear();
  t->extraSort.clear();
  if (kind == TableGroups) InitGroupTable(t, def);
}

// The other methods test their index against this count. It is 0 for a null state, a null report,
// an unknown kind or a rules item that is not found, so each index is then out of range.
int32_t TableRowCount(const ReportTableEdit* t) {
  if (!t || !t->def) return 0;
  switch (t->kind) {
    case TableSources: return int32_t(t->def->sources.size());
    case TableParameters: return int32_t(t->def->params.size());
    case TableGroups: return GroupTableRowCount(t);
    case TableRules: {
      const VXREPORTDEF_ITEM* item = RulesItem(t);
      return item ? int32_t(item->rules.size()) : 0;
    }
    case TableCalcs: return int32_t(t->def->calcs.size());
    default: return 0;
  }
}

std::u16string TableEntryLabel(const ReportTableEdit* t, int32_t index) {
  // This test also covers a null state or report, whose count is 0, which is why t->def and
  // RulesItem can be used below without tests of their own.
  if (index < 0 || index >= TableRowCount(t)) return {};
  const VX_REPORTDEF* def = t->def;
  switch (t->kind) {
    case TableSources: {
      const VXREPORTDEF_SOURCE& s = def->sources[size_t(index)];
      return s.name + u"  " + s.kind;
    }
    case TableParameters: return u"@" + def->params[size_t(index)].name;
    case TableGroups: return GroupTableEntryLabel(t, index);
    // Rules have no name, so they are shown by position counted from 1: index 0 with the condition
    // [Qty] > 5 reads "1  [Qty] > 5".
    case TableRules: return DecimalText(index + 1) + u"  " + RulesItem(t)->rules[size_t(index)].when;
    case TableCalcs: return def->calcs[size_t(index)].source + u"." + def->calcs[size_t(index)].name;
    default: return {};
  }
}

void DescribeTableRows(const ReportTableEdit* t, int32_t index, std::vector<TableRow>* rows) {
  if (!rows) return;
  // Cleared before the remaining checks, so a call that is turned away leaves an empty list and
  // not the rows of the entry described before.
  rows->clear();
  if (!t || !t->def) return;
  if (t->kind == TableGroups) {
    // Only the upper bound is tested for groups; a negative index is passed on to
    // DescribeGroupTableRows.
    if (index < GroupTableRowCount(t)) DescribeGroupTableRows(t, index, rows);
    return;
  }
  if (index < 0 || index >= TableRowCount(t)) return;
  switch (t->kind) {
    case TableSources: DescribeSourceRows(t->def, index, rows); break;
    case TableParameters:
      AppendTableRow(rows, u"name", RowText);
      AppendTableRow(rows, u"type", RowChoice, u"text,int,float,bool,date,time");
      AppendTableRow(rows, u"default", RowText);
      AppendTableRow(rows, u"prompt", RowText);
      AppendTableRow(rows, u"required", RowCheck);
      break;
    case TableCalcs: {
      std::u16string sources;
      // Commas stand only between the names, so unlike the parent list this one has no empty
      // choice: a calculated field has to belong to a source. Sources A and B give "A,B".
      for (const VXREPORTDEF_SOURCE& s : t->def->sources) sources += (sources.empty() ? u"" : u",") + s.name;
      AppendTableRow(rows, u"source", RowChoice, sources);
      AppendTableRow(rows, u"name", RowText);
      AppendTableRow(rows, u"expr", RowText);
      break;
    }
    case TableRules:
      for (auto key : {u"when", u"fore", u"back"}) AppendTableRow(rows, key, RowText);
      // The empty choice before the first comma is the third state, stored as -1 by SetRuleValue.
      AppendTableRow(rows, u"bold", RowChoice, u",true,false");
      AppendTableRow(rows, u"italic", RowChoice, u",true,false");
      AppendTableRow(rows, u"hide", RowCheck);
      break;
    default: break;
  }
}

// An unknown key or an index out of range gives empty text, the same as a value that is empty. The
// keys match those of DescribeTableRows and SetTableValue, so a new property has to be added in
// all three places.
std::u16string GetTableValue(const ReportTableEdit* t, int32_t index, std::u16string_view key) {
  if (!t || !t->def) return {};
  if (t->kind == TableGroups) return GetGroupTableValue(t, index, key);
  if (index < 0 || index >= TableRowCount(t)) return {};
  switch (t->kind) {
    case TableSources: {
      VXREPORTDEF_SOURCE& s = t->def->sources[size_t(index)];
      // Has to come before SourceText, which returns null for this key and would make the field
      // list look empty.
      if (key == u"fields") return FieldsText(s);
      const std::u16string* text = SourceText(s, key);
      return text ? *text : std::u16string();
    }
    case TableParameters: {
      const VXREPORTDEF_PARAM& p = t->def->params[size_t(index)];
      if (key == u"name") return p.name;
      // Type 0 is shown as empty text and is not passed on to be named.
      if (key == u"type") return p.type == 0 ? std::u16string() : vxReportDef_TypeName(p.type);
      if (key == u"default") return p.defaultText;
      if (key == u"prompt") return p.prompt;
      if (key == u"required") return BoolText(p.required);
      return {};
    }
    case TableCalcs: {
      const VXREPORTDEF_CALC& c = t->def->calcs[size_t(index)];
      if (key == u"source") return c.source;
      if (key == u"name") return c.name;
      if (key == u"expr") return c.expr;
      return {};
    }
    case TableRules: {
      const VXREPORTDEF_RULE& r = RulesItem(t)->rules[size_t(index)];
      if (key == u"when") return r.when;
      if (key == u"fore") return r.fore;
      if (key == u"back") return r.back;
      if (key == u"bold") return TriStateText(r.bold);
      if (key == u"italic") return TriStateText(r.italic);
      if (key == u"hide") return BoolText(r.hide);
      return {};
    }
    default: return {};
  }
}

// Empty text means the value was stored. A "?" means the call did not fit, as with a missing
// report, a bad index or an unknown key; other texts explain a refusal. Setting a name can also
// change other parts of the report, because references to the old name are rewritten.
std::u16string SetTableValue(ReportTableEdit* t, int32_t index, std::u16string_view key, std::u16string_view value) {
  if (!t || !t->def) return u"?";
  if (t->kind == TableGroups) return SetGroupTableValue(t, index, key, value);
  if (index < 0 || index >= TableRowCount(t)) return u"?";
  switch (t->kind) {
    case TableSources: return SetSourceValue(t->def, index, key, value);
    case TableParameters: return SetParamValue(t->def, index, key, value);
    case TableCalcs: return SetCalcValue(t->def, index, key, value);
    case TableRules: return SetRuleValue(RulesItem(t)->rules[size_t(index)], key, value);
    default: return u"?";
  }
}

// The new entry gets starting values that can be edited afterwards, and empty text again means
// success. Names are chosen with the same lookups that find existing entries, so a new source or
// parameter does not take a name in use.
std::u16string AddTableEntry(ReportTableEdit* t) {
  if (!t || !t->def) return u"?";
  VX_REPORTDEF* def = t->def;
  switch (t->kind) {
    case TableSources: {
      VXREPORTDEF_SOURCE s;
      s.name = FirstFreeName(u"Source", [def](const std::u16string& n) { return vxReportDef_FindSource(def, n) >= 0; });
      s.kind = u"host";
      vxReportDef_AddSource(def, s);
      return {};
    }
    case TableParameters: {
      VXREPORTDEF_PARAM p;
      p.name = FirstFreeName(u"Param", [def](const std::u16string& n) { return vxReportDef_FindParam(def, n) >= 0; });
      p.type = kKindText;
      vxReportDef_AddParam(def, p);
      return {};
    }
    case TableGroups: return AddGroupTableEntry(t);
    case TableRules: {
      const int32_t item = vxReportDef_FindItem(def, t->item_id);
      if (item < 0) return u"?";
      vxReportDef_AddRule(def, item, VXREPORTDEF_RULE{});
      return {};
    }
    case TableCalcs: {
      if (def->sources.empty()) return u"a calculated field needs a data source first";
      // A new calculated field goes to the source of the main detail band; if there is none, the
      // first source is used, which exists because the empty list was turned away above.
      const int32_t main = MainDetailSource(def);
      VXREPORTDEF_CALC c;
      c.source = def->sources[size_t(main >= 0 ? main : 0)].name;
      const std::u16string source = c.source;
      // The name has to be free only within the chosen source, so two sources can each have a
      // Calc1. Stored fields count too: if the source has a stored field Calc1, the new one is
      // Calc2.
      c.name = FirstFreeName(u"Calc", [def, &source](const std::u16string& n) {
        return SourceHasName(def, source, n, -1);
      });
      // SetCalcValue refuses an empty expression, so a new field starts with one that is not
      // blank.
      c.expr = u"0";
      vxReportDef_AddCalc(def, c);
      return {};
    }
    default: return u"?";
  }
}

// Of the four tables here only the sources can refuse a valid index, when DeleteSource finds the
// source in use; its message is passed on unchanged. Later entries move up by one, so indexes held
// by the caller have to be read anew.
std::u16string DeleteTableEntry(ReportTableEdit* t, int32_t index) {
  if (!t || !t->def) return u"?";
  if (t->kind == TableGroups) return DeleteGroupTableEntry(t, index);
  if (index < 0 || index >= TableRowCount(t)) return u"?";
  switch (t->kind) {
    case TableSources: return DeleteSource(t->def, index);
    case TableParameters: vxReportDef_RemoveParam(t->def, index); return {};
    case TableCalcs: vxReportDef_RemoveCalc(t->def, index); return {};
    case TableRules: vxReportDef_RemoveRule(t->def, vxReportDef_FindItem(t->def, t->item_id), index); return {};
    default: return u"?";
  }
}

// Exchanges two entries and does not shift those between them: index 1 with delta 2 swaps entries
// 1 and 3 and leaves entry 2 in place. A target outside the table gives false and changes nothing.
bool MoveTableEntry(ReportTableEdit* t, int32_t index, int32_t delta) {
  if (!t || !t->def) return false;
  if (t->kind == TableGroups) return MoveGroupTableEntry(t, index, delta);
  const int32_t count = TableRowCount(t), other = index + delta;
  if (index < 0 || other < 0 || index >= count || other >= count) return false;
  // A delta of 0 on a valid entry counts as done, without swapping the entry with itself.
  if (index == other) return true;
  switch (t->kind) {
    case TableSources: vxReportDef_SwapSources(t->def, index, other); return true;
    case TableParameters: vxReportDef_SwapParams(t->def, index, other); return true;
    case TableCalcs: vxReportDef_SwapCalcs(t->def, index, other); return true;
    case TableRules: vxReportDef_SwapRules(t->def, vxReportDef_FindItem(t->def, t->item_id), index, other); return true;
    default: return false;
  }
}
