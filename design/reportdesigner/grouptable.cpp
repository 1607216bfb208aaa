// The group table of the report designer's table dialog (see grouptable.h).

#include "design/reportdesigner/grouptable.h"

#include <algorithm>

#include "core/textcase/textcase.h"
#include "design/reportdesigner/newreport.h"
#include "design/reportdesigner/reportedit.h"
#include "vxControls/expressions/expressions.h"
#include "vxControls/vxReportDef/vxReportDef.h"

namespace {

std::u16string Lower(std::u16string_view s) { return MapTextCase(s, false); }

bool ReadBool(std::u16string_view v) { return Lower(vx::TrimSpaces(v)) == u"true"; }

int32_t TopLevelBand(const VX_REPORTDEF* def, std::u16string_view kind, int32_t level) {
  if (!def) return -1;
  for (size_t i = 0; i < def->bands.size(); ++i) {
    const VXREPORTDEF_BAND& b = def->bands[i];
    if (b.kind == kind && b.parent.empty() && b.level == level) return int32_t(i);
  }
  return -1;
}

int32_t Header(const ReportTableEdit* t, int32_t level) { return TopLevelBand(t->def, u"group_header", level); }

int32_t MainSource(const VX_REPORTDEF* def) {
  if (!def) return -1;
  for (const VXREPORTDEF_BAND& b : def->bands)
    if (b.kind == u"detail" && b.parent.empty()) return vxReportDef_FindSource(def, b.source);
  return -1;
}

// A group expression that the sort text can name as a key: a field of the
// source, bare or in brackets ([Customer], [Orders.Customer]), as the
// report's sort reader takes it, and nothing more. A calculated field is
// no field of the data; a source that declares no fields (an SQLite query's
// columns) is taken at its word.
bool IsSortableGroupKey(const VXREPORTDEF_SOURCE& source, std::u16string_view group) {
  std::u16string g = vx::TrimSpaces(group);
  const bool bracketed = g.size() >= 2 && g.front() == u'[' && g.back() == u']';
  if (bracketed) g = vx::TrimSpaces(std::u16string_view(g).substr(1, g.size() - 2));
  if (g.empty()) return false;
  for (const char16_t c : g) {
    const bool word = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
                      c == u'.' || c > 0x7F;
    if (!word && !(bracketed && c == u' ')) return false;
  }
  if (source.fields.empty()) return true;
  const std::u16string prefix = Lower(source.name) + u".";
  if (Lower(g).starts_with(prefix)) g.erase(0, prefix.size());
  for (const VXREPORTDEF_FIELD& f : source.fields)
    if (Lower(f.name) == Lower(g)) return true;
  return false;
}

// The first level whose group the sort cannot name, or -1. The group keys
// of the sort stop there and the extra keys stand in for it, the first of
// them ordering it (a report of sales by Year([Shipped]) sorts by
// [Shipped]). That key's direction is the level's order, so the report
// keeps it as it keeps every other level's, in the sort.
int32_t StandInLevel(const ReportTableEdit* t) {
  const int32_t source = MainSource(t->def);
  if (source < 0) return -1;
  const int32_t levels = GroupTableRowCount(t);
  for (int32_t n = 0; n < levels; ++n) {
    const std::u16string& g = t->def->bands[size_t(Header(t, n))].group;
    if (!g.empty() && !IsSortableGroupKey(t->def->sources[size_t(source)], g)) return n;
  }
  return -1;
}

// A sort key without its direction word, as the report's sort reader
// takes it; `desc` tells which it was.
std::u16string KeyWithoutDirection(std::u16string_view key, bool* desc) {
  std::u16string k = vx::TrimSpaces(key);
  const std::u16string lower = Lower(k);
  *desc = lower.ends_with(u" desc");
  if (*desc) k.resize(k.size() - 5);
  else if (lower.ends_with(u" asc")) k.resize(k.size() - 4);
  return vx::TrimSpaces(k);
}

bool Descending(const ReportTableEdit* t, int32_t level) {
  if (level >= 0 && level == StandInLevel(t)) {
    std::vector<std::u16string> keys;
    SplitTopLevel(t->extraSort, &keys);
    bool desc = false;
    if (!keys.empty()) KeyWithoutDirection(keys[0], &desc);
    return desc;
  }
  return level >= 0 && size_t(level) < t->descending.size() && t->descending[size_t(level)];
}

// Gives the stand-in level its order through the first extra key. With no
// extra key the level's rows follow no sort, and there is no order to keep.
void SetStandInOrder(ReportTableEdit* t, bool desc) {
  std::vector<std::u16string> keys;
  SplitTopLevel(t->extraSort, &keys);
  if (keys.empty()) return;
  bool was = false;
  keys[0] = KeyWithoutDirection(keys[0], &was) + (desc ? u" desc" : u"");
  t->extraSort.clear();
  for (size_t i = 0; i < keys.size(); ++i) t->extraSort += (i ? u", " : u"") + keys[i];
}

void HoldLevel(ReportTableEdit* t, int32_t level) {
  if (t->descending.size() <= size_t(level)) t->descending.resize(size_t(level) + 1, false);
}

}  // namespace

int32_t FindGroupFooter(const ReportTableEdit* t, int32_t level) {
  return t ? TopLevelBand(t->def, u"group_footer", level) : -1;
}

int32_t GroupTableRowCount(const ReportTableEdit* t) {
  if (!t || !t->def) return 0;
  int32_t n = 0;
  while (Header(t, n) >= 0) ++n;
  return n;
}

void InitGroupTable(ReportTableEdit* t, VX_REPORTDEF* def) {
  t->def = def;
  t->descending.clear();
  t->extraSort.clear();
  std::vector<std::u16string> keys;
  const int32_t source = MainSource(def);
  if (source >= 0) SplitTopLevel(def->sources[size_t(source)].sort, &keys);
  size_t p = 0;
  const int32_t levels = GroupTableRowCount(t);
  const int32_t standIn = StandInLevel(t);
  for (int32_t n = 0; n < levels; ++n) {
    const std::u16string g = Lower(def->bands[size_t(Header(t, n))].group);
    bool desc = false;
    // The levels inside the stand-in level are not in the sort: a key that
    // looks like theirs is one of the extra keys.
    if (p < keys.size() && (standIn < 0 || n <= standIn)) {
      const std::u16string k = Lower(keys[p]);
      if (k == g || k == g + u" asc") ++p;
      else if (k == g + u" desc") desc = true, ++p;
    }
    t->descending.push_back(desc);
  }
  for (size_t i = p; i < keys.size(); ++i) t->extraSort += (i > p ? u", " : u"") + keys[i];
}

std::u16string GroupTableEntryLabel(const ReportTableEdit* t, int32_t level) {
  const int32_t h = t ? Header(t, level) : -1;
  if (h < 0) return {};
  return DecimalText(level + 1) + u"  " + t->def->bands[size_t(h)].group;
}

void DescribeGroupTableRows(const ReportTableEdit*, int32_t level, std::vector<ReportPropertyRow>* rows) {
  rows->clear();
  if (level < 0) {
    AddPropertyRow(rows, u"sort", kEditText);
    return;
  }
  AddPropertyRow(rows, u"group", kEditText);
  for (auto k : {u"descending", u"repeat", u"page_break_before", u"footer"}) AddPropertyRow(rows, k, kEditFlag);
}

std::u16string GetGroupTableValue(const ReportTableEdit* t, int32_t level, std::u16string_view key) {
  if (!t || !t->def) return {};
  if (level < 0) return key == u"sort" ? t->extraSort : std::u16string();
  const int32_t h = Header(t, level);
  if (h < 0) return {};
  const VXREPORTDEF_BAND& b = t->def->bands[size_t(h)];
  auto text = [](bool v) { return std::u16string(v ? u"true" : u"false"); };
  if (key == u"group") return b.group;
  if (key == u"descending") return text(Descending(t, level));
  if (key == u"repeat") return text(b.repeat);
  if (key == u"page_break_before") return text(b.page_break_before);
  if (key == u"footer") return text(FindGroupFooter(t, level) >= 0);
  return {};
}

void SyncGroupSort(ReportTableEdit* t) {
  const int32_t source = t ? MainSource(t->def) : -1;
  if (source < 0) return;
  std::u16string sort;
  // The data source sorts by its fields only: a level on an expression
  // would make the report refuse its sort, and the keys of the levels
  // inside it would sort ahead of it. The extra keys stand in for them.
  const int32_t standIn = StandInLevel(t);
  const int32_t levels = standIn >= 0 ? standIn : GroupTableRowCount(t);
  for (int32_t n = 0; n < levels; ++n) {
    const std::u16string& g = t->def->bands[size_t(Header(t, n))].group;
    if (g.empty()) continue;
    if (!sort.empty()) sort += u", ";
    sort += g;
    if (Descending(t, n)) sort += u" desc";
  }
  if (!t->extraSort.empty()) sort += (sort.empty() ? u"" : u", ") + t->extraSort;
  t->def->sources[size_t(source)].sort = sort;
}

std::u16string SetGroupTableValue(ReportTableEdit* t, int32_t level, std::u16string_view key,
                                  std::u16string_view value) {
  if (!t || !t->def) return u"?";
  if (level < 0) {
    if (key != u"sort") return u"?";
    t->extraSort = vx::TrimSpaces(value);
    SyncGroupSort(t);
    return {};
  }
  const int32_t h = Header(t, level);
  if (h < 0) return u"?";
  VXREPORTDEF_BAND& b = t->def->bands[size_t(h)];
  if (key == u"group") {
    b.group = std::u16string(value);
  } else if (key == u"descending") {
    HoldLevel(t, level);
    t->descending[size_t(level)] = ReadBool(value);
    if (level == StandInLevel(t)) SetStandInOrder(t, ReadBool(value));
  } else if (key == u"repeat") {
    b.repeat = ReadBool(value);
  } else if (key == u"page_break_before") {
    b.page_break_before = ReadBool(value);
  } else if (key == u"footer") {
    const int32_t footer = FindGroupFooter(t, level);
    const bool on = ReadBool(value);
    if (on && footer < 0) {
      const std::u16string stem = u"groupFooter" + DecimalText(level + 1);
      std::u16string id = stem;
      for (int64_t n = 2; vxReportDef_FindBand(t->def, id) >= 0; ++n) id = stem + u"_" + DecimalText(n);
      VXREPORTDEF_BAND f;
      f.id = id;
      f.kind = u"group_footer";
      f.level = level;
      f.height = 20;
      vxReportDef_AddBand(t->def, f);
    } else if (!on && footer >= 0) {
      DeleteReportBand(t->def, t->def->bands[size_t(footer)].id);
    }
  } else {
    return u"?";
  }
  SyncGroupSort(t);
  return {};
}

std::u16string AddGroupTableEntry(ReportTableEdit* t) {
  if (!t || !t->def) return u"?";
  AddReportBand(t->def, u"group_header", u"");
  AddReportBand(t->def, u"group_footer", u"");
  t->descending.push_back(false);
  SyncGroupSort(t);
  return {};
}

std::u16string DeleteGroupTableEntry(ReportTableEdit* t, int32_t level) {
  if (!t || !t->def || level < 0 || level >= GroupTableRowCount(t)) return u"?";
  DeleteReportBand(t->def, t->def->bands[size_t(Header(t, level))].id);
  const int32_t footer = FindGroupFooter(t, level);
  if (footer >= 0) DeleteReportBand(t->def, t->def->bands[size_t(footer)].id);
  for (VXREPORTDEF_BAND& b : t->def->bands)
    if (b.parent.empty() && (b.kind == u"group_header" || b.kind == u"group_footer") && b.level > level) --b.level;
  if (size_t(level) < t->descending.size()) t->descending.erase(t->descending.begin() + level);
  SyncGroupSort(t);
  return {};
}

bool MoveGroupTableEntry(ReportTableEdit* t, int32_t n, int32_t delta) {
  const int32_t count = GroupTableRowCount(t);
  const int32_t m = n + delta;
  if (!t || n < 0 || m < 0 || n >= count || m >= count || n == m) return false;
  const int32_t hn = Header(t, n), hm = Header(t, m), fn = FindGroupFooter(t, n), fm = FindGroupFooter(t, m);
  t->def->bands[size_t(hn)].level = m;
  t->def->bands[size_t(hm)].level = n;
  if (fn >= 0) t->def->bands[size_t(fn)].level = m;
  if (fm >= 0) t->def->bands[size_t(fm)].level = n;
  HoldLevel(t, std::max(n, m));
  const bool swap = t->descending[size_t(n)];
  t->descending[size_t(n)] = t->descending[size_t(m)];
  t->descending[size_t(m)] = swap;
  SyncGroupSort(t);
  return true;
}

std::u16string GroupLevelGaps(const ReportTableEdit* t) {
  if (!t || !t->def) return {};
  const int32_t levels = GroupTableRowCount(t);
  std::u16string out;
  for (const VXREPORTDEF_BAND& b : t->def->bands) {
    if (b.kind != u"group_header" || !b.parent.empty() || b.level < levels) continue;
    if (!out.empty()) out += u"\n";
    out += u"band '" + b.id + u"': group level " + DecimalText(b.level + 1) + u" is not shown, level " +
           DecimalText(levels + 1) + u" has no group header";
  }
  return out;
}
