// Compilation of a bound definition into a running report and its print
// document, with every structural check of bands and sources.
#include <algorithm>

#include "base/text.h"
#include "vxControls/vxReportDef/rowsource.h"

namespace {

// Turns a report definition and its bound data into a runnable report. CompileReportDef drives the
// steps in a fixed order: it releases the previous run, sorts out the bands, picks the main and
// child sources, opens them, then fills a new report and prepares it. The steps append to one
// shared error text, and the driver stops between stages when it is not empty, which is why later
// steps can use the main source's index unchecked. The definition owns the report, the row source
// and the compiled parameter programs; ReleaseReportRun frees them.
std::u16string Dec(int64_t n) { return vx::U16(std::to_string(n)); }

// Empty text counts as blank too, which lets ParseSortText use this as the end test of its loop.
bool Blank(std::u16string_view t) { return t.find_first_not_of(u" \t\r\n") == std::u16string_view::npos; }

// For " a b " the first and last kept characters are at 1 and 3, so 3 - 1 + 1 = 3 characters
// remain: "a b".
std::u16string Trim(std::u16string_view t) {
  const size_t a = t.find_first_not_of(u" \t\r\n");
  if (a == std::u16string_view::npos) return u"";
  const size_t b = t.find_last_not_of(u" \t\r\n");
  return std::u16string(t.substr(a, b - a + 1));
}

std::u16string Lower(std::u16string_view t) { return MapTextCase(t, false); }

int32_t FindBandIndex(const VX_REPORTDEF* def, std::u16string_view id) {
  for (size_t i = 0; i < def->bands.size(); ++i)
    if (SameReportName(def->bands[i].id, id)) return int32_t(i);
  return -1;
}

// Group levels in "group:N" are read with saturation: a file may hold any digits.
int32_t GroupNumber(std::u16string_view text) {
  int64_t n = 0;
  // Skips the six characters of "group:", so the caller has to make sure of that form first, as
  // CompileReportItem does with IsGroupRef. "group:12" goes 1, then 1 * 10 + 2 = 12.
  for (char16_t c : text.substr(6)) {
    n = n * 10 + (c - u'0');
    if (n > 1000000) return 1000000;
  }
  return int32_t(n);
}

}  // namespace

void vxReportDef_PageSetup(const VX_REPORTDEF* def, PageSetup* out) {
  if (!out) return;
  *out = PageSetup{VXPAPER_LOCALE, 0, 0, false, kDefaultMargin, kDefaultMargin, kDefaultMargin, kDefaultMargin};
  // The defaults are already written, so a null definition still gives a complete setup.
  if (!def) return;
  static const char16_t* const names[] = {u"a4", u"letter", u"legal", u"a3", u"a5",
                                          u"b5", u"tabloid", u"executive", u"custom"};
  const std::u16string paper = Lower(def->paper);
  // Kinds count from 1, so "letter" at index 1 gives 2. An unknown or empty name matches nothing
  // and leaves VXPAPER_LOCALE in place.
  for (int32_t i = 0; i < 9; ++i)
    if (paper == names[i]) out->PaperKind = i + 1;
  if (out->PaperKind == VXPAPER_CUSTOM) {
    out->Width = def->paper_size[0];
    out->Height = def->paper_size[1];
  }
  out->Landscape = def->landscape;
  out->MarginLeft = def->margins[0];
  out->MarginTop = def->margins[1];
  out->MarginRight = def->margins[2];
  out->MarginBottom = def->margins[3];
}

// Oriented page width less the left and right margins, but at least 1: a width of 200 with margins
// 20 and 30 gives 150, with margins 120 and 100 it gives 1 instead of -20.
float vxReportDef_ContentWidth(const VX_REPORTDEF* def) {
  if (!def) return 0;
  PageSetup s;
  vxReportDef_PageSetup(def, &s);
  PageSetup_Resolve(&s);
  float w = 0, h = 0;
  PageSetup_OrientedSize(&s, &w, &h);
  const float width = w - s.MarginLeft - s.MarginRight;
  return width >= 1 ? width : 1;
}

// Names go in by list order, and the value arrays given to the evaluator have to be filled in that
// same order.
void AddParamsToSchema(const VX_REPORTDEF* def, ExprSchema& schema) {
  if (!def) return;
  for (const VXREPORTDEF_PARAM& p : def->params) AddSchemaParam(schema, p.name, p.type);
}

// Converts by running a tiny expression such as CInt([v]) over a row whose single field is the
// value, so conversions follow the rules of report expressions. Empty values and values already of
// that kind stay untouched.
void ConvertToKind(VX_VALUE* value, int32_t kind) {
  if (!value || value->kind == kKindEmpty || value->kind == kind) return;
  static const char16_t* const fns[] = {u"Str([v])", u"CInt([v])", u"CFloat([v])", u"CBool([v])", u"CDate([v])"};
  // Kinds 1 to 5 pick fns[0] to fns[4], so the table has to follow the numbering of the kinds; for
  // another kind the value is left unchanged.
  if (kind < 1 || kind > 5) return;
  ExprSchema schema;
  AddSchemaField(schema, u"v", value->kind);
  ExprError error;
  ExprProgram* p = CompileReportExpression(fns[kind - 1], schema, &error);
  if (!p) {
    value->Clear();
    return;
  }
  // A copy, because the expression reads its input from the row while the result is written to
  // *value.
  const VX_VALUE row = *value;
  EvalContext c;
  c.rowValues = &row;
  EvalReportValue(p, c, value);
  FreeReportExpression(p);
}

// Returns true when the default gives a value that is not empty after conversion to the
// parameter's type. Blank text, an expression that does not compile and an empty result all give
// false, without a message.
bool ReadParamDefault(VX_REPORTDEF* def, int32_t index, VX_VALUE* value) {
  if (value) value->Clear();
  if (!def || index < 0 || size_t(index) >= def->params.size()) return false;
  const VXREPORTDEF_PARAM& param = def->params[size_t(index)];
  if (Blank(param.defaultText)) return false;
  // No fields and no parameters are added to this schema, so a default has no other parameter's
  // name to refer to.
  ExprSchema schema;
  schema.noTotals = true;
  ExprError error;
  ExprProgram* p = CompileReportExpression(param.defaultText, schema, &error);
  if (!p) return false;
  VX_VALUE v;
  EvalContext c;
  EvalReportValue(p, c, &v);
  FreeReportExpression(p);
  ConvertToKind(&v, param.type);
  if (value) *value = v;
  return v.kind != kKindEmpty;
}

// Compares by name, so the data may hold its fields in another order and have extra ones. Each
// declared field has to be present with exactly the declared kind; every mismatch gets a line of
// its own.
void CheckSourceFields(VX_REPORTDEF* def, int32_t source, const VXREPORT_SOURCE& cursor, std::u16string* errors) {
  if (!def || source < 0 || size_t(source) >= def->sources.size() || !errors) return;
  const VXREPORTDEF_SOURCE& s = def->sources[size_t(source)];
  // A source without a FieldCount function counts as having no fields, so every declared field is
  // then reported as missing.
  const int32_t n = cursor.FieldCount ? cursor.FieldCount(cursor.p) : 0;
  for (const VXREPORTDEF_FIELD& f : s.fields) {
    int32_t found = -1;
    for (int32_t i = 0; i < n && found < 0; ++i)
      if (SameReportName(cursor.FieldName(cursor.p, i), f.name)) found = i;
    if (found < 0) {
      AppendErrorLine(*errors, u"source '" + s.name + u"': the data has no field '" + f.name + u"'");
      continue;
    }
    const int32_t kind = cursor.FieldKind ? cursor.FieldKind(cursor.p, found) : 0;
    if (kind != f.kind)
      AppendErrorLine(*errors, u"source '" + s.name + u"': field '" + f.name + u"' is " + ParamTypeName(kind) +
                                   u" in the data and " + ParamTypeName(f.kind) + u" in the report");
  }
}

// Reads entries such as "Orders.Total desc, [Name]". For source Orders the first loses " desc" and
// the prefix "orders." and becomes Total, descending; the second loses its brackets and becomes
// Name, ascending. Unknown names are reported and skipped, and the rest are still read.
void ParseSortText(std::u16string_view text, const VXREPORT_SOURCE& cursor, std::u16string_view sourceName,
                   std::vector<VXREPORT_SORTKEY>* keys, std::u16string* errors) {
  if (keys) keys->clear();
  std::u16string rest(text);
  const int32_t n = cursor.FieldCount ? cursor.FieldCount(cursor.p) : 0;
  const std::u16string prefix = Lower(sourceName) + u".";
  while (!Blank(rest)) {
    const size_t comma = rest.find(u',');
    std::u16string entry = Trim(rest.substr(0, comma));
    // Without this test the last entry would never end the loop: npos + 1 wraps to 0, and
    // substr(0) would give the whole text again. After a trailing comma the rest is blank, so the
    // loop ends without an error.
    rest = comma == std::u16string::npos ? std::u16string() : rest.substr(comma + 1);
    bool desc = false;
    const std::u16string lower = Lower(entry);
    if (lower.size() >= 5 && lower.compare(lower.size() - 5, 5, u" desc") == 0) {
      desc = true;
      entry = Trim(entry.substr(0, entry.size() - 5));
    } else if (lower.size() >= 4 && lower.compare(lower.size() - 4, 4, u" asc") == 0) {
      entry = Trim(entry.substr(0, entry.size() - 4));
    }
    // Brackets come off before the source prefix, so "[Orders.Total]" is understood as well as
    // "Orders.Total".
    if (entry.size() >= 2 && entry.front() == u'[' && entry.back() == u']') entry = Trim(entry.substr(1, entry.size() - 2));
    if (Lower(entry).compare(0, prefix.size(), prefix) == 0 && entry.size() >= prefix.size())
      entry = entry.substr(prefix.size());
    int32_t found = -1;
    for (int32_t i = 0; i < n && found < 0; ++i)
      if (SameReportName(cursor.FieldName(cursor.p, i), entry)) found = i;
    if (found >= 0) {
      // The key holds the field's index in the cursor, which can differ from its index in the
      // definition's list.
      if (keys) keys->push_back(VXREPORT_SORTKEY{found, desc});
    } else if (errors) {
      AppendErrorLine(*errors, u"source '" + std::u16string(sourceName) + u"': sort names no field '" + entry + u"'");
    }
  }
}

// Fills the fields that a kind uses and leaves the others of expr, text, format, tag and opts as
// they came, so callers pass a fresh item each time.
void CompileReportItem(const VXREPORTDEF_ITEM& it, VXREPORT_ITEM* out, int32_t masterLevel) {
  if (!out) return;
  static const struct {
    const char16_t* name;
    uint32_t kind;
  } kinds[] = {{u"text", kItemText},   {u"field", kItemField},   {u"line", kItemLine},
               {u"box", kItemBox},     {u"image", kItemImage},   {u"check", kItemCheck},
               {u"custom", kItemCustom}, {u"gauge", kItemGauge}, {u"sparkline", kItemSparkline}};
  // The starting kind, kept when the name matches no entry below, so an unknown kind is treated as
  // text.
  out->kind = kItemText;
  for (const auto& k : kinds)
    if (it.kind == k.name) out->kind = k.kind;
  switch (out->kind) {
    case kItemText: out->expr = it.text; break;
    case kItemField:
      out->expr = it.expr;
      out->format = it.format;
      break;
    case kItemImage:
      out->text = it.text;
      out->expr = it.expr;
      break;
    case kItemCheck: out->expr = it.expr; break;
    case kItemCustom: out->tag = it.tag; break;
    case kItemGauge:
    case kItemSparkline:
      out->expr = it.expr;
      out->text = it.text;
      out->opts = it.opts;
      break;
    default: break;
  }
  out->id = it.id;
  // The definition stores left, top, width and height, the report item its edges: 10, 20, 100, 30
  // becomes 10, 20, 110, 50.
  out->rect = VXRECTF{it.rect[0], it.rect[1], it.rect[0] + it.rect[2], it.rect[1] + it.rect[3]};
  // One number packs the whole alignment: 0 to 2 across, plus 8 for top or 16 for bottom, plus 64
  // for wrapping. Centred, top and wrapped gives 1 + 8 + 64 = 73; another valign adds nothing.
  uint32_t align = it.align == u"center" ? 1 : it.align == u"right" ? 2 : 0;
  if (it.valign == u"top") align += 8;
  if (it.valign == u"bottom") align += 16;
  if (it.wrap) align += 64;
  out->align = align;
  out->canGrow = it.can_grow;
  out->font = PageFontSpec{vx::U8(it.fontSrc), 0, it.fontSize, it.bold, it.italic};
  out->fore = ParseReportColour(it.fore, 0xFF000000);
  out->back = ParseReportColour(it.back, 0);
  out->lineColor = ParseReportColour(it.line_color, 0xFF000000);
  out->pen = it.pen;
  // Spaces on both ends let each search look for a whole word, even at the start or end of the
  // list. "left top" gives 1 + 2 = 3, and "all" gives 15, the sum of the four sides.
  const std::u16string border = u" " + it.border + u" ";
  uint32_t bits = border.find(u" all ") != std::u16string::npos ? 15 : 0;
  if (border.find(u" left ") != std::u16string::npos) bits |= 1;
  if (border.find(u" top ") != std::u16string::npos) bits |= 2;
  if (border.find(u" right ") != std::u16string::npos) bits |= 4;
  if (border.find(u" bottom ") != std::u16string::npos) bits |= 8;
  out->border = bits;
  out->visible = it.visible;
  // Group levels are 0 and up, so the other choices use negatives: -2 for page, -1 for report and
  // -3 when nothing is named. "group:2" gives 2.
  out->reset = it.reset == u"page" ? -2 : it.reset == u"report" ? -1 : IsGroupRef(it.reset) ? GroupNumber(it.reset) : -3;
  out->running = it.running;
  // "master" stands for the group level that carries the master's detail band. Without a child
  // source masterLevel is -1, the same as naming nothing.
  out->incr = it.incr == u"master" ? masterLevel : IsGroupRef(it.incr) ? GroupNumber(it.incr) : -1;
}

// Copies one band and its items, with their rules, into a band of the report. Items are matched by
// band name and keep their list order; source and condition are supplied by AddReportBands.
void AddBandItems(VX_REPORTDEF* def, int32_t bandIndex, VX_RBAND* out, std::u16string_view source,
                  std::u16string_view condition, int32_t masterLevel) {
  if (!def || !out || bandIndex < 0 || size_t(bandIndex) >= def->bands.size()) return;
  const VXREPORTDEF_BAND& b = def->bands[size_t(bandIndex)];
  out->height = b.height;
  out->canGrow = b.can_grow;
  out->pageBreakBefore = b.page_break_before;
  out->pageBreakAfter = b.page_break_after;
  out->repeat = b.repeat;
  out->printOnFirstPage = b.print_on_first_page;
  out->printAtBottom = b.print_at_bottom;
  out->back = ParseReportColour(b.back, 0);
  out->source = std::u16string(source);
  // The parentheses keep an "or" inside either part from mixing with the joining "and":
  // [__has_Lines] with a = 1 or b = 2 becomes ([__has_Lines]) and (a = 1 or b = 2).
  if (!condition.empty() && !b.visible.empty())
    out->visible = u"(" + std::u16string(condition) + u") and (" + b.visible + u")";
  else
    out->visible = condition.empty() ? b.visible : std::u16string(condition);
  for (const VXREPORTDEF_ITEM& it : def->items) {
    if (!SameReportName(it.band, b.id)) continue;
    VXREPORT_ITEM item;
    CompileReportItem(it, &item, masterLevel);
    // Rules have to go on the item that AddBandItem returns; the local one is gone after this pass
    // of the loop.
    VXREPORT_ITEM* added = AddBandItem(out, item);
    for (const VXREPORTDEF_RULE& r : it.rules) {
      VXREPORT_RULE rule;
      rule.when = r.when;
      // An empty colour leaves hasFore unset, which keeps "not given" apart from a rule that
      // really asks for the fallback black.
      if (!r.fore.empty()) {
        rule.hasFore = true;
        rule.fore = ParseReportColour(r.fore, 0xFF000000);
      }
      if (!r.back.empty()) {
        rule.hasBack = true;
        rule.back = ParseReportColour(r.back, 0);
      }
      // Three states: below 0 says nothing about bold, 1 turns it on, and another number from 0 up
      // turns it off.
      if (r.bold >= 0) {
        rule.hasBold = true;
        rule.bold = r.bold == 1;
      }
      if (r.italic >= 0) {
        rule.hasItalic = true;
        rule.italic = r.italic == 1;
      }
      rule.hide = r.hide;
      AddItemRule(added, rule);
    }
  }
}

// Frees from the reader down to the data: the report reads through the row source, and the row
// source holds cursors that the bindings delete, so the bindings are released last.
void ReleaseReportRun(VX_REPORTDEF* def, bool final) {
  if (!def) return;
  NoteReportRun(def);
  FreeReport(def->report);
  def->report = nullptr;
  FreeRowSource(def->rowSource);
  def->rowSource = nullptr;
  for (ExprProgram* p : def->sourceParamPrograms) FreeReportExpression(p);
  def->sourceParamPrograms.clear();
  // With -1 here vxReportDef_ChildSourceParams refuses every source, so it cannot reach the
  // programs just freed.
  def->paramsSource = -1;
  for (SourceBinding& b : def->bindings) {
    if (!b.Release) continue;
    b.Release(b.data, final);
    // A final release clears both fields, so a later call skips this binding instead of releasing
    // it twice. A release that is not final keeps them for the next run.
    if (final) {
      b.Release = nullptr;
      b.data = nullptr;
    }
  }
}

VX_REPORT* vxReportDef_GetReport(VX_REPORTDEF* def) { return def ? def->report : nullptr; }

void vxReportDef_SetReportMadeCallback(VX_REPORTDEF* def, ReportMadeSub callback, void* user) {
  if (!def) return;
  def->reportMade = callback;
  def->reportMadeData = user;
}

uint64_t vxReportDef_RunGeneration(const VX_REPORTDEF* def) { return def ? def->runGeneration : 0; }

// Where the bands stand: the top-level detail, the one detail_report and
// its own header, detail and footer, and how many group levels there are.
struct BandRoles {
  // Indices into def->bands, with -1 for a band the definition does not have.
  int32_t detailReport = -1, detail = -1, drHeader = -1, drDetail = -1, drFooter = -1;
  int32_t groups = 0;
};

// Works in two passes, because a detail report's own bands may stand before it in the list. The
// first notes each band's detail_report parent, the second takes those that belong to the one
// chosen.
static BandRoles ClassifyBands(const VX_REPORTDEF* def, std::u16string& errors) {
  BandRoles roles;
  std::vector<int32_t> drRoles(def->bands.size(), -1);
  for (size_t i = 0; i < def->bands.size(); ++i) {
    const VXREPORTDEF_BAND& b = def->bands[i];
    if (!b.parent.empty()) {
      const int32_t p = FindBandIndex(def, b.parent);
      if (p >= 0 && def->bands[size_t(p)].kind == u"detail_report") drRoles[i] = p;
      if (b.kind == u"detail_report") {
        if (roles.detailReport >= 0) AppendErrorLine(errors, u"band '" + b.id + u"': one detail_report only");
        roles.detailReport = int32_t(i);
      }
    } else {
      // The highest level plus one, not a count of bands: levels 0 and 2 give 3, and
      // AddGroupExpressions then reports the gap at level 1.
      if (b.kind == u"group_header" || b.kind == u"group_footer") roles.groups = std::max(roles.groups, b.level + 1);
      if (b.kind == u"detail") {
        if (roles.detail >= 0) AppendErrorLine(errors, u"band '" + b.id + u"': one top-level detail band only");
        roles.detail = int32_t(i);
      }
    }
  }
  if (roles.detailReport >= 0)
    for (size_t i = 0; i < def->bands.size(); ++i) {
      if (drRoles[i] != roles.detailReport) continue;
      const std::u16string& k = def->bands[i].kind;
      if (k == u"report_header") roles.drHeader = int32_t(i);
      else if (k == u"detail") roles.drDetail = int32_t(i);
      else if (k == u"report_footer") roles.drFooter = int32_t(i);
    }
  return roles;
}

// The source of the report's rows: the detail band's, else the one top-level source.
static int32_t FindMainSource(const VX_REPORTDEF* def, int32_t detail, std::u16string& errors) {
  int32_t main = -1;
  // A name that finds no source leaves main at -1, so the search below gets its turn.
  if (detail >= 0 && !def->bands[size_t(detail)].source.empty())
    main = vxReportDef_FindSource(def, def->bands[size_t(detail)].source);
  if (main < 0) {
    if (def->sources.empty()) {
      AppendErrorLine(errors, u"the report: no source for its rows");
    } else {
      for (size_t i = 0; i < def->sources.size(); ++i) {
        // A source with a parent supplies detail rows, so it is not a candidate for the main one.
        if (!def->sources[i].parent.empty()) continue;
        if (main < 0) {
          main = int32_t(i);
        } else {
          AppendErrorLine(errors, u"the report: more than one source and the detail band names none");
          break;
        }
      }
      if (main < 0) AppendErrorLine(errors, u"the report: no source for its rows");
    }
  }
  return main;
}

// The detail report's child source, which must be a child of the main one.
static int32_t FindChildSource(const VX_REPORTDEF* def, const BandRoles& roles, int32_t main,
                               std::u16string& errors) {
  int32_t child = -1;
  if (roles.detailReport >= 0) {
    const VXREPORTDEF_BAND& dr = def->bands[size_t(roles.detailReport)];
    child = vxReportDef_FindSource(def, dr.source);
    // The child's rows are opened for each main row, so a child of some other source would have no
    // master to follow.
    if (child >= 0 && main >= 0 && !SameReportName(def->sources[size_t(child)].parent, def->sources[size_t(main)].name))
      AppendErrorLine(errors, u"band '" + dr.id + u"': source '" + def->sources[size_t(child)].name +
                                  u"' is not a child of '" + def->sources[size_t(main)].name + u"'");
    if (roles.drDetail < 0) AppendErrorLine(errors, u"band '" + dr.id + u"': a detail_report needs its detail band");
  }
  return child;
}

static void OpenMainSource(VX_REPORTDEF* def, int32_t main, std::u16string& errors) {
  def->rowSource = new ReportRowSource;
  ReportRowSource* rows = def->rowSource;
  const VXREPORTDEF_SOURCE& ms = def->sources[size_t(main)];
  SourceBinding& mb = def->bindings[size_t(main)];
  // Emptied before opening, so the text added below comes from this source's opener alone.
  def->bindingErrors.clear();
  // A ready-made source is used as it is, before an Open function is considered.
  if (mb.hasSource) {
    rows->main = mb.source;
  } else if (mb.Open) {
    if (!mb.Open(def, main, mb.data, &rows->main)) {
      AppendErrorLine(errors, u"source '" + ms.name + u"': its data did not open");
      if (!def->bindingErrors.empty()) AppendErrorLine(errors, def->bindingErrors);
    }
  } else {
    AppendErrorLine(errors, u"source '" + ms.name + u"' is not bound to any data");
  }
  // The caller comes here with no errors so far, so this asks whether the opening above succeeded.
  // The cursor's functions are not called otherwise.
  if (errors.empty()) {
    rows->mainName = ms.name;
    rows->mainCount = rows->main.FieldCount ? std::max(0, rows->main.FieldCount(rows->main.p)) : 0;
    rows->mainValues.assign(size_t(rows->mainCount), VX_VALUE{});
    CheckSourceFields(def, main, rows->main, &errors);
  }
}

// The child source: its parameters, its data, its filter and sort.
static void OpenChildSource(VX_REPORTDEF* def, int32_t main, int32_t child, std::u16string& errors) {
  ReportRowSource* rows = def->rowSource;
  const VXREPORTDEF_SOURCE& ms = def->sources[size_t(main)];
  const VXREPORTDEF_SOURCE& cs = def->sources[size_t(child)];
  ExprSchema schema;
  // The main fields take the schema's first places in cursor order, to line up with the master row
  // that vxReportDef_ChildSourceParams evaluates against.
  for (int32_t f = 0; f < rows->mainCount; ++f)
    AddSchemaField(schema, ms.name + u"." + rows->main.FieldName(rows->main.p, f),
                   rows->main.FieldKind ? rows->main.FieldKind(rows->main.p, f) : kKindText);
  AddParamsToSchema(def, schema);
  schema.qualifier = ms.name;
  schema.noTotals = true;
  // Sized in advance with nulls, so that program i belongs to parameter i even when an earlier one
  // fails to compile.
  def->sourceParamPrograms.assign(cs.paramNames.size(), nullptr);
  for (size_t i = 0; i < cs.paramNames.size(); ++i) {
    ExprError error;
    ExprProgram* p = CompileReportExpression(i < cs.paramExprs.size() ? cs.paramExprs[i] : u"", schema, &error);
    if (!p)
      AppendErrorLine(errors, u"source '" + cs.name + u"': params." + cs.paramNames[i] + u": " + error.message +
                                  u" (column " + Dec(error.position) + u")");
    def->sourceParamPrograms[i] = p;
  }
  // Set before OpenChild runs, since an opener that asks vxReportDef_ChildSourceParams for its
  // values is refused unless this names its source.
  def->paramsSource = child;
  SourceBinding& cb = def->bindings[size_t(child)];
  if (!cb.OpenChild) {
    AppendErrorLine(errors, u"source '" + cs.name + u"' is not bound to any data");
  } else {
    def->bindingErrors.clear();
    // The main source has to be open by now: ArrayOpenChild, for one, looks for the master's
    // latest cursor.
    if (!cb.OpenChild(def, child, cb.data, &rows->child)) {
      AppendErrorLine(errors, u"source '" + cs.name + u"': its data did not open");
      if (!def->bindingErrors.empty()) AppendErrorLine(errors, def->bindingErrors);
    }
  }
  if (!errors.empty()) return;
  rows->joined = true;
  rows->childName = cs.name;
  VXREPORT_SOURCE& cc = rows->child.source;
  rows->childCount = cc.FieldCount ? std::max(0, cc.FieldCount(cc.p)) : 0;
  CheckSourceFields(def, child, cc, &errors);
  if (!Blank(cs.filter)) {
    // Main fields first, child fields after them: with 3 main fields, child field 1 has place 3 +
    // 1 = 4. This schema is kept in the row source, unlike the one for parameters above.
    ExprSchema& fs = rows->filterSchema;
    for (int32_t f = 0; f < rows->mainCount; ++f)
      AddSchemaField(fs, ms.name + u"." + rows->main.FieldName(rows->main.p, f),
                     rows->main.FieldKind ? rows->main.FieldKind(rows->main.p, f) : kKindText);
    for (int32_t f = 0; f < rows->childCount; ++f)
      AddSchemaField(fs, cs.name + u"." + cc.FieldName(cc.p, f), cc.FieldKind ? cc.FieldKind(cc.p, f) : kKindText);
    AddParamsToSchema(def, fs);
    fs.qualifier = cs.name;
    fs.noTotals = true;
    ExprError error;
    rows->childFilter = CompileReportExpression(cs.filter, fs, &error);
    if (!rows->childFilter)
      AppendErrorLine(errors, u"source '" + cs.name + u"': filter: " + error.message + u" (column " +
                                  Dec(error.position) + u")");
  }
  if (!Blank(cs.sort)) ParseSortText(cs.sort, cc, cs.name, &rows->childSortKeys, &errors);
}

// The report's page, parameters, calculated fields, filter and sort.
static void SetUpReport(VX_REPORTDEF* def, VX_REPORT* report, int32_t main, std::u16string& errors) {
  ReportRowSource* rows = def->rowSource;
  const VXREPORTDEF_SOURCE& ms = def->sources[size_t(main)];
  PageSetup setup;
  vxReportDef_PageSetup(def, &setup);
  SetReportPageSetup(report, setup);
  SetReportBoolText(report, def->bool_text);
  SetReportSource(report, RowSourceCursor(rows));
  // The row source keeps a pointer to the report's own values, so it sees the parameters set below
  // and must not use them once the report is freed.
  rows->params = &report->paramValues;
  for (size_t i = 0; i < def->params.size(); ++i) {
    const VXREPORTDEF_PARAM& p = def->params[i];
    AddReportParam(report, p.name, p.type);
    VX_VALUE v;
    vxReportDef_GetParam(def, int32_t(i), &v);
    // Converted before the check for a required value, so a value that cannot be converted and
    // comes back empty is reported as missing.
    ConvertToKind(&v, p.type);
    if (p.required && v.kind == kKindEmpty) AppendErrorLine(errors, u"parameter '" + p.name + u"' needs a value");
    SetReportParamValue(report, int32_t(i), v);
  }
  for (const VXREPORTDEF_CALC& c : def->calcs) {
    // A calculated field without a source belongs to the main one: Net in a report on Orders is
    // added as Orders.Net.
    const std::u16string source = c.source.empty() ? ms.name : c.source;
    AddReportCalc(report, source + u"." + c.name, c.expr, source);
  }
  if (!Blank(ms.filter)) SetReportFilter(report, ms.filter, ms.name);
  if (!Blank(ms.sort)) {
    std::vector<VXREPORT_SORTKEY> keys;
    ParseSortText(ms.sort, rows->main, ms.name, &keys, &errors);
    // Added in the order written, so the first name in the sort text stays the first key.
    for (const VXREPORT_SORTKEY& k : keys) AddReportSortKey(report, k.field, k.desc);
  }
}

// One group_header a level, each with the expression it groups on.
static void AddGroupExpressions(const VX_REPORTDEF* def, VX_REPORT* report, int32_t groups,
                                const std::u16string& mainName, std::u16string& errors) {
  // Goes by level and not by band order, so that the expressions are added from the outermost
  // group inwards even if the bands are listed otherwise.
  for (int32_t level = 0; level < groups; ++level) {
    int32_t found = -1;
    for (size_t i = 0; i < def->bands.size(); ++i) {
      const VXREPORTDEF_BAND& b = def->bands[i];
      if (!b.parent.empty() || b.kind != u"group_header" || b.level != level) continue;
      if (found >= 0) AppendErrorLine(errors, u"band '" + b.id + u"': two group_header bands at level " + Dec(level));
      found = int32_t(i);
    }
    // Also catches a level that has a group_footer alone, since footers raise the number of groups
    // too.
    if (found < 0) {
      AppendErrorLine(errors, u"group " + Dec(level) + u" has no group_header to say what it groups on");
      continue;
    }
    const VXREPORTDEF_BAND& b = def->bands[size_t(found)];
    if (!Blank(b.group)) AddReportGroupExpr(report, b.group, mainName);
    else AppendErrorLine(errors, u"band '" + b.id + u"': a group_header needs its group expression");
  }
}

// The top-level bands, and a detail report's bands as a group level of
// their own below the master's detail.
static void AddReportBands(VX_REPORTDEF* def, VX_REPORT* report, const BandRoles& roles, int32_t child,
                           const std::u16string& mainName) {
  const ReportRowSource* rows = def->rowSource;
  const int32_t groups = roles.groups;
  const bool hasChild = child >= 0;
  // With a child source the master's detail takes the first level after the defined groups. With 2
  // groups these are levels 0 and 1, the master is level 2, and the child's header and footer are
  // level 3.
  const int32_t masterLevel = hasChild ? groups : -1;
  if (hasChild) {
    // The index just past the fields of both sources: 5 main and 3 child fields give 8. Two groups
    // are added on it, the master's level and the child's, and they have to follow the defined
    // groups to get the inner levels.
    const int32_t masterField = rows->mainCount + rows->childCount;
    AddReportGroup(report, masterField);
    AddReportGroup(report, masterField);
  }
  for (size_t i = 0; i < def->bands.size(); ++i) {
    const VXREPORTDEF_BAND& b = def->bands[i];
    // Bands with a parent are left to the part below, which adds those of the detail report.
    if (!b.parent.empty()) continue;
    uint32_t kind;
    uint32_t level = 0;
    if (b.kind == u"report_header") kind = kBandReportHeader;
    else if (b.kind == u"page_header") kind = kBandPageHeader;
    else if (b.kind == u"group_header") kind = kBandGroupHeader, level = uint32_t(std::max(0, b.level));
    else if (b.kind == u"detail") {
      // With a child source the report's detail rows are the child's, so the master's detail band
      // is printed as a group header above them.
      kind = hasChild ? kBandGroupHeader : kBandDetail;
      level = hasChild ? uint32_t(groups) : 0;
    } else if (b.kind == u"group_footer") kind = kBandGroupFooter, level = uint32_t(std::max(0, b.level));
    else if (b.kind == u"report_footer") kind = kBandReportFooter;
    else if (b.kind == u"page_footer") kind = kBandPageFooter;
    else if (b.kind == u"no_data") kind = kBandNoData;
    else continue;
    AddBandItems(def, int32_t(i), FindOrAddReportBand(report, kind, level), mainName, u"", masterLevel);
  }
  if (hasChild) {
    const std::u16string& cname = def->sources[size_t(child)].name;
    // For a child named Lines this is [__has_Lines]; AddBandItems joins it with each band's own
    // visibility text.
    const std::u16string condition = u"[__has_" + cname + u"]";
    if (roles.drHeader >= 0)
      AddBandItems(def, roles.drHeader, FindOrAddReportBand(report, kBandGroupHeader, uint32_t(groups) + 1), cname,
                   condition, masterLevel);
    if (roles.drDetail >= 0)
      AddBandItems(def, roles.drDetail, FindOrAddReportBand(report, kBandDetail, 0), cname, condition, masterLevel);
    if (roles.drFooter >= 0)
      AddBandItems(def, roles.drFooter, FindOrAddReportBand(report, kBandGroupFooter, uint32_t(groups) + 1), cname,
                   condition, masterLevel);
  }
}

// Returns a report that the definition keeps owning: the next compile frees it, so callers must
// not free it or hold it beyond that. On failure it returns null with the reasons in errorsOut,
// which may be null itself.
VX_REPORT* CompileReportDef(VX_REPORTDEF* def, std::u16string* errorsOut) {
  std::u16string local;
  std::u16string& errors = errorsOut ? *errorsOut : local;
  errors.clear();
  if (!def) return nullptr;
  // The old run goes before the sources are opened again, or its release would delete the new
  // cursors as well. Passing false keeps the bindings for this run.
  ReleaseReportRun(def, false);
  EnsureBindingSlots(def);

  const BandRoles roles = ClassifyBands(def, errors);
  const int32_t main = FindMainSource(def, roles.detail, errors);
  const int32_t child = FindChildSource(def, roles, main, errors);
  // Past this point main is a valid index, as FindMainSource reports an error whenever it finds
  // none.
  if (!errors.empty()) return nullptr;

  OpenMainSource(def, main, errors);
  if (child >= 0 && errors.empty()) OpenChildSource(def, main, child, errors);
  if (!errors.empty()) return nullptr;

  VX_REPORT* report = NewReport(def->title);
  // Stored at once, so that ReleaseReportRun can free the report if a later step fails.
  def->report = report;
  SetUpReport(def, report, main, errors);
  AddGroupExpressions(def, report, roles.groups, def->sources[size_t(main)].name, errors);
  AddReportBands(def, report, roles, child, def->sources[size_t(main)].name);
  // Checked after all three steps, so one attempt can report problems in parameters, sort and
  // groups together.
  if (!errors.empty()) {
    ReleaseReportRun(def, false);
    return nullptr;
  }
  std::u16string messages;
  if (!PrepareReport(report, &messages)) {
    errors = messages;
    ReleaseReportRun(def, false);
    return nullptr;
  }
  // Called last, so the callback gets a report that has passed PrepareReport and is not dropped by
  // this compile.
  if (def->reportMade) def->reportMade(def, report, def->reportMadeData);
  return report;
}

// Compiling frees the definition's previous report, so asking for a new document ends the run
// behind an earlier one. Returns null when the compile fails.
VX_PRINTDOC* vxReportDef_CreateDoc(VX_REPORTDEF* def, std::u16string* errors) {
  VX_REPORT* report = CompileReportDef(def, errors);
  return report ? NewReportPrintDoc(report) : nullptr;
}
