// The first .vxreport text of a new report (see newreport.h).

#include "design/reportdesigner/newreport.h"

#include <cmath>

#include "design/report/reportcheck.h"
#include "core/textcase/textcase.h"
#include "design/formcheck/formcheck.h"
#include "design/reportdesigner/reportedit.h"
#include "vxControls/expressions/expressions.h"
#include "vxControls/vxReportDef/vxReportDef.h"

namespace {

// Turns the wizard's choices into the text of a new report. The comma lists of fields and
// parameters are cut into pieces and checked first, so a bad choice ends in a message before the
// definition is built. NewReportLayout then fills a temporary definition in a fixed order:
// parameters and source, bands, and last the items that name those bands. The definition is
// written out as text and loaded again as a check, and the caller gets the text only if that load
// succeeds.
int32_t KindOfWord(std::u16string_view word) {
  static constexpr std::u16string_view kWords[] = {u"text", u"int", u"float", u"bool", u"date", u"time"};
  // The kind is the word's place counted from 1, so "float" gives 3 and 0 is left free to mean an
  // unknown word.
  for (int32_t i = 0; i < 6; ++i)
    if (kWords[i] == word) return i + 1;
  return 0;
}

// The band must already be in the definition. The reference points into def->items, so callers
// finish with one item before placing the next, as adding an item may move the others.
VXREPORTDEF_ITEM& Placed(VX_REPORTDEF* def, std::u16string_view kind, std::u16string_view band, float x, float y,
                         float w, float h) {
  const std::u16string id = AddNewReportItem(def, kind, band, x, y);
  VXREPORTDEF_ITEM& item = def->items[size_t(vxReportDef_FindItem(def, id))];
  item.rect[2] = w;
  item.rect[3] = h;
  return item;
}

}  // namespace

// One pass with a quote flag and a bracket depth. "a, f(b, c), , d" gives "a", "f(b, c)" and "d":
// the comma inside the brackets does not split, and the empty piece is dropped. Round and square
// brackets share one depth, and brackets inside quotes do not count.
void SplitTopLevel(std::u16string_view text, std::vector<std::u16string>* pieces) {
  pieces->clear();
  if (text.size() > 2147483646u) return;
  bool quoted = false;
  int64_t depth = 0;
  size_t start = 0;
  // The loop runs one step past the last character, where a made-up comma closes the final piece.
  // That step skips the quote and depth tests and splits even when a quote or bracket is still
  // open.
  for (size_t i = 0; i <= text.size(); ++i) {
    const bool end = i == text.size();
    const char16_t c = end ? u',' : text[i];
    if (!end && c == u'"') quoted = !quoted;
    if (!end && !quoted && (c == u'(' || c == u'[')) ++depth;
    if (!end && !quoted && (c == u')' || c == u']')) --depth;
    if (end || (!quoted && depth == 0 && c == u',')) {
      std::u16string piece = vx::TrimSpaces(text.substr(start, i - start));
      if (!piece.empty()) pieces->push_back(std::move(piece));
      start = i + 1;
    }
  }
}

// "Amount:int, Paid" gives the names Amount and Paid with the kinds 2 and 1, as a piece without a
// colon is text. The two vectors stay parallel. On a message they hold just the pieces before the
// bad one, so callers must test the message before using them.
std::u16string ParseFieldList(std::u16string_view list, std::vector<std::u16string>* names,
                              std::vector<int32_t>* kinds) {
  names->clear();
  kinds->clear();
  std::vector<std::u16string> pieces;
  SplitTopLevel(list, &pieces);
  for (const std::u16string& piece : pieces) {
    const size_t colon = piece.find(u':');
    std::u16string name = vx::TrimSpaces(colon == std::u16string::npos ? piece : piece.substr(0, colon));
    // Only the first colon separates, so "a:b:c" is refused for the kind "b:c", and "a:" for an
    // empty kind.
    std::u16string word = colon == std::u16string::npos ? u"text" : MapTextCase(vx::TrimSpaces(piece.substr(colon + 1)), false);
    if (!vx::IsName(name)) return name + u": not a name";
    const int32_t kind = KindOfWord(word);
    if (kind == 0) return word + u": not a kind (text int float bool date time)";
    for (const std::u16string& earlier : *names)
      if (SameReportName(earlier, name)) return name + u": named twice";
    names->push_back(std::move(name));
    kinds->push_back(kind);
  }
  return {};
}

// The answer depends on what the definition holds at the time, because its sources add member
// names to the generated code.
std::u16string ReservedParameterName(const VX_REPORTDEF& def, std::u16string_view name) {
  if (vx::ReservedWords(name)) return std::u16string(name) + u": a reserved word of vexa, not a parameter's name";
  if (vx::IsGeneratedMemberName(def, name))
    return std::u16string(name) + u": a member of the report's generated code, not a parameter's name";
  return {};
}

void AddLayoutBand(VX_REPORTDEF* def, std::u16string_view id, std::u16string_view kind, float height,
                   std::u16string_view source, std::u16string_view group) {
  VXREPORTDEF_BAND band;
  band.id = std::u16string(id);
  band.kind = std::u16string(kind);
  band.height = height;
  band.source = std::u16string(source);
  band.group = std::u16string(group);
  band.can_grow = true;
  band.print_on_first_page = true;
  vxReportDef_AddBand(def, band);
}

// Every check on the choices returns before the main definition is created, so those exits have
// nothing to free. *text is emptied at once and set only at the very end.
std::u16string NewReportLayout(const NewReportChoices& c, std::u16string* text) {
  text->clear();
  if (!vx::IsName(c.source)) return c.source + u": the source's name must be a name";
  std::vector<std::u16string> names, paramNames;
  std::vector<int32_t> kinds, paramKinds;
  std::u16string message = ParseFieldList(c.fields, &names, &kinds);
  if (!message.empty()) return message;
  if (names.empty()) return u"the source needs a field";
  message = ParseFieldList(c.parameters, &paramNames, &paramKinds);
  if (!message.empty()) return message;
  // A parameter named Date or SetRows (with a source Rows) would give a
  // report whose code cannot be generated: it is refused here, as the
  // Parameters table refuses it. The names the source gives the report's
  // code are those of a definition holding just that source.
  {
    VXREPORTDEF_SOURCE only;
    only.name = c.source;
    only.kind = c.kind;
    VX_REPORTDEF* sourceOnly = vxReportDef_Create();
    vxReportDef_AddSource(sourceOnly, only);
    // A refused name breaks out of the loop instead of returning, so that the temporary definition
    // is destroyed on both paths.
    for (const std::u16string& p : paramNames)
      if (message = ReservedParameterName(*sourceOnly, p); !message.empty()) break;
    vxReportDef_Destroy(sourceOnly);
    if (!message.empty()) return message;
  }
  // The index of the grouping field in names, or -1 for a report without groups; the later group
  // steps all test it.
  int32_t group = -1;
  const std::u16string groupBy = vx::TrimSpaces(c.group_by);
  if (!groupBy.empty()) {
    for (size_t i = 0; i < names.size() && group < 0; ++i)
      if (SameReportName(names[i], groupBy)) group = int32_t(i);
    if (group < 0) return c.group_by + u": not one of the fields";
  }
  // The report checker would refuse the file at its first save; the wizard
  // says so while the choices can still be mended.
  if (c.kind == u"array")
    if (message = vx::ArrayItemTypeProblem(c.item_type); !message.empty()) return message;

  VX_REPORTDEF* def = vxReportDef_Create();
  def->title = c.title;
  def->paper = c.paper;
  def->landscape = c.landscape;
  // Whole and number parameters start as 0, bool as false, and text as a pair of quotes, since the
  // default is written as an expression. Date and time keep the struct's own default.
  for (size_t i = 0; i < paramNames.size(); ++i) {
    VXREPORTDEF_PARAM p;
    p.name = paramNames[i];
    p.type = paramKinds[i];
    if (p.type == kKindWhole || p.type == kKindNumber) p.defaultText = u"0";
    else if (p.type == kKindText) p.defaultText = u"\"\"";
    else if (p.type == kKindBool) p.defaultText = u"false";
    vxReportDef_AddParam(def, p);
  }
  VXREPORTDEF_SOURCE source;
  source.name = c.source;
  source.kind = c.kind;
  source.item_type = c.item_type;
  source.sql = c.sql;
  source.design_db = c.design_db;
  // Sorting by the grouping field brings equal keys together; the group header below uses the same
  // bracketed expression.
  if (group >= 0) source.sort = u"[" + names[size_t(group)] + u"]";
  vxReportDef_AddSource(def, source);
  // Source 0 is the one just added, the only source of this definition.
  for (size_t i = 0; i < names.size(); ++i) vxReportDef_AddSourceField(def, 0, names[i], kinds[i]);

  // The width is asked for after paper and landscape are set, because it depends on them.
  const float f = vxReportDef_ContentWidth(def);
  const float wide = std::floor(f);
  // The grouping field gets no column of its own, as the group header prints it.
  std::vector<size_t> columns;
  for (size_t i = 0; i < names.size(); ++i)
    if (int32_t(i) != group) columns.push_back(i);
  const float U = float(columns.size());
  // Rounding down keeps the columns inside the content: a width of 500.5 with 3 columns gives 166
  // each, 498 in all. When the grouping field is the only field there are no columns, and the test
  // avoids a division by zero.
  const float E = columns.empty() ? f : std::floor(f / U);
  const bool columnar = c.layout == u"columnar";
  // The heading's text is a template, where braces hold fields; the title
  // is the user's own text, so its braces are doubled to print as typed.
  std::u16string title;
  for (const char16_t ch : c.title) title += ch == u'{' ? u"{{" : ch == u'}' ? u"}}" : std::u16string(1, ch);
  // A parameter Year adds "  Year: {@Year}" to the heading. These braces stay single so that they
  // are read as a field.
  for (const std::u16string& p : paramNames) title += u"  " + p + u": {@" + p + u"}";
  const std::u16string groupName = group >= 0 ? names[size_t(group)] : u"";

  AddLayoutBand(def, u"reportHeader", u"report_header", 30, u"", u"");
  if (!columnar) AddLayoutBand(def, u"pageHeader", u"page_header", 18, u"", u"");
  if (group >= 0) AddLayoutBand(def, u"groupHeader1", u"group_header", 20, u"", u"[" + groupName + u"]");
  // A columnar detail stacks one 16-unit line per field. Three fields give a height of 52; the
  // last line starts at 34 and ends at 48.
  AddLayoutBand(def, u"detail", u"detail", columnar ? 16 * U + 4 : 16, c.source, u"");
  if (group >= 0) AddLayoutBand(def, u"groupFooter1", u"group_footer", 18, u"", u"");
  AddLayoutBand(def, u"reportFooter", u"report_footer", 20, u"", u"");
  AddLayoutBand(def, u"pageFooter", u"page_footer", 18, u"", u"");

  VXREPORTDEF_ITEM& heading = Placed(def, u"text", u"reportHeader", 0, 4, wide, 20);
  heading.text = title;
  heading.fontSize = 14;
  heading.bold = true;
  if (!columnar) {
    for (size_t n = 0; n < columns.size(); ++n) {
      // The same offset and width are used for the detail fields below, which keeps each heading
      // above its values.
      VXREPORTDEF_ITEM& h = Placed(def, u"text", u"pageHeader", float(n) * E, 2, E, 14);
      h.text = names[columns[n]];
      h.bold = true;
      h.border = u"bottom";
    }
  }
  if (group >= 0) {
    VXREPORTDEF_ITEM& g = Placed(def, u"field", u"groupHeader1", 0, 3, wide, 14);
    g.expr = u"[" + groupName + u"]";
    g.bold = true;
  }
  for (size_t n = 0; n < columns.size(); ++n) {
    const size_t i = columns[n];
    if (!columnar) {
      VXREPORTDEF_ITEM& d = Placed(def, u"field", u"detail", float(n) * E, 1, E, 14);
      d.expr = u"[" + names[i] + u"]";
      if (kinds[i] == kKindWhole || kinds[i] == kKindNumber) d.align = u"right";
    } else {
      VXREPORTDEF_ITEM& label = Placed(def, u"text", u"detail", 0, 16 * float(n) + 2, 120, 14);
      label.text = names[i];
      label.bold = true;
      // The value starts 10 units after the 120-unit label and takes the rest of the width: 370
      // for a content width of 500.5.
      VXREPORTDEF_ITEM& value = Placed(def, u"field", u"detail", 130, 16 * float(n) + 2, std::floor(f - 130), 14);
      value.expr = u"[" + names[i] + u"]";
    }
  }
  // "1 row", "2 rows": the word follows the count.
  const std::u16string rows = u"{Count( )} {IIf(Count( ) = 1, \"row\", \"rows\")}";
  if (group >= 0) {
    VXREPORTDEF_ITEM& count = Placed(def, u"text", u"groupFooter1", 0, 2, wide, 14);
    count.text = rows;
    count.align = u"right";
  }
  VXREPORTDEF_ITEM& total = Placed(def, u"text", u"reportFooter", 0, 4, wide, 14);
  // Shares its wording with the group footer: five rows print as "5 rows in all", one as "1 row in
  // all".
  total.text = rows + u" in all";
  total.bold = true;
  VXREPORTDEF_ITEM& pages = Placed(def, u"text", u"pageFooter", 0, 2, wide, 14);
  pages.text = u"Page {PageNumber} of {PageCount}";
  pages.align = u"right";

  std::u16string written = vxReportDef_ToText(def);
  vxReportDef_Destroy(def);
  std::u16string errors;
  // Loading the text shows that the report can be opened again. The loaded copy is only a test and
  // is destroyed at once; on failure the loader's errors are returned, or "?" when it gave none,
  // so the caller still sees a message.
  VX_REPORTDEF* check = vxReportDef_LoadText(written, &errors);
  if (!check) return errors.empty() ? u"?" : errors;
  vxReportDef_Destroy(check);
  *text = std::move(written);
  return {};
}
