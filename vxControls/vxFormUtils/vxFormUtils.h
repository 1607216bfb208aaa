// Operations on form documents shared by the form reader and writer, the code
// generator, the form checks and the designers: finding controls, page names
// and ids, unique item and page ids, keyed value lists, the words of anchors
// and docks, glyph specs ("Font:E8A5") and the tab order of sibling
// controls.
//
// The form records belong to the form files; the operations on them are
// templates over any form whose controls carry the fields named below
// (name, parent, page, tabindex, pages, page_ids, items with an id), so this
// module does not depend on them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "vxControls/vxLayout/vxLayout.h"

// One entry of a keyed list (a control's properties, events or colours, a
// form's events). `kind` says how a form file writes the value: 0 text
// (quoted), 1 boolean, 2 integer, 3 float. A key occurs at most once in a
// list, which keeps insertion order.
struct KeyValue {
  std::u16string key;
  std::u16string value;
  int32_t kind = 0;
  bool operator==(const KeyValue&) const = default;
};
using ValueList = std::vector<KeyValue>;

int32_t ValueList_IndexOf(const ValueList& list, std::u16string_view name);
std::u16string ValueList_Get(const ValueList& list, std::u16string_view name,
                             std::u16string_view fallback);
void ValueList_Set(ValueList& list, std::u16string_view name, std::u16string_view value, int32_t kind);

// Makes the ids unique and not negative; ids that were valid are kept.
void NormalizeIds(std::vector<int32_t>& ids, bool preferIndex);

// Words "left top right bottom" or "none"; an unknown word gives 3 and false.
bool ParseAnchorText(std::u16string_view text, int32_t* anchors);
std::u16string AnchorText(int32_t anchors);
// "none" "top" "bottom" "left" "right" "fill"; any other text gives 0 and false.
bool ParseDockText(std::u16string_view text, int32_t* dock);
std::u16string DockText(int32_t dock);

// 2 to 6 hexadecimal digits, any case; 0 otherwise.
int32_t ParseHexCode(std::u16string_view text);
// The code point of a spec; 0 when the text is none or names no
// Unicode scalar value (above U+10FFFF or a surrogate).
int32_t GlyphSpec_Code(std::u16string_view spec);
// The same under the name the form code uses for it.
inline int32_t ParseCodePoint(std::u16string_view glyph) { return GlyphSpec_Code(glyph); }
std::u16string GlyphSpec_Font(std::u16string_view spec);
std::u16string GlyphSpec_CodeText(std::u16string_view spec);
// The character of a spec; the text itself when it is none.
std::u16string GlyphSpec_Text(std::u16string_view spec);
std::u16string GlyphSpec_Format(std::u16string_view font, int32_t code);
// What a typed glyph becomes: a canonical spec, or the literal text.
std::u16string GlyphSpec_Normalize(std::u16string_view text, std::u16string_view current);

bool FormUtil_EqualNoCase(std::u16string_view a, std::u16string_view b);
// The name with its ASCII letters upper-cased: equal keys exactly for names
// FormUtil_EqualNoCase takes as equal.
std::u16string FormUtil_NameKey(std::u16string_view name);

// ---- Operations on form documents ---------------------------------------------

template <class Form>
int32_t NamedList_IndexOf(const Form& form, std::u16string_view name) {
  for (size_t i = 0; i < form.controls.size(); ++i)
    if (FormUtil_EqualNoCase(form.controls[i].name, name)) return static_cast<int32_t>(i);
  return -1;
}

// The controls of a form by name, letter case ignored, for the passes that
// look names up once per control: Find gives what NamedList_IndexOf gives
// (the first control of that name, or -1) without walking the list, so a
// form of a hundred thousand controls is checked in one pass rather than in
// a square of them. It reads the form as it is when made: a change of the
// controls' names or order needs a new index.
class FormNameIndex {
 public:
  template <class Form>
  explicit FormNameIndex(const Form& form) {
    first_.reserve(form.controls.size());
    for (size_t i = 0; i < form.controls.size(); ++i) Add(form.controls[i].name, static_cast<int32_t>(i));
  }
  int32_t Find(std::u16string_view name) const;

 private:
  void Add(std::u16string_view name, int32_t index);
  std::unordered_map<std::u16string, int32_t> first_;  // upper-cased name -> first index
};

// The index of the control's parent, or -1 for none or a parent that is not
// on the form.
template <class Form>
int32_t FormNameIndex_ParentOf(const FormNameIndex& names, const Form& form, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= form.controls.size()) return -1;
  const std::u16string& parent = form.controls[static_cast<size_t>(index)].parent;
  return parent.empty() ? -1 : names.Find(parent);
}

// The first control, in form order, whose chain of parents comes back to
// it; -1 when every chain ends at the form. One pass: a walk up stops at
// the first control an earlier walk has been through, so the whole form
// costs a step per control however deep it nests.
template <class Form>
int32_t FormDoc_FirstInParentCycle(const Form& form, const FormNameIndex& names) {
  const size_t n = form.controls.size();
  // 0 not seen, 1 on the chain being walked, 2 done.
  std::vector<uint8_t> mark(n, 0);
  std::vector<int32_t> chain;
  int32_t first = -1;
  for (size_t i = 0; i < n; ++i) {
    if (mark[i]) continue;
    chain.clear();
    int32_t at = static_cast<int32_t>(i);
    while (at >= 0 && mark[static_cast<size_t>(at)] == 0) {
      mark[static_cast<size_t>(at)] = 1;
      chain.push_back(at);
      at = FormNameIndex_ParentOf(names, form, at);
    }
    if (at >= 0 && mark[static_cast<size_t>(at)] == 1) {
      // The ring is the end of the chain, from where it was met again.
      for (size_t k = chain.size(); k-- > 0;) {
        if (first < 0 || chain[k] < first) first = chain[k];
        if (chain[k] == at) break;
      }
    }
    for (int32_t c : chain) mark[static_cast<size_t>(c)] = 2;
  }
  return first;
}

template <class Control>
std::u16string FormControl_PageName(const Control& c, int32_t n) {
  if (n < 0 || static_cast<size_t>(n) >= c.pages.size()) return {};
  return c.pages[static_cast<size_t>(n)];
}

// The page's glyph; "" past the end of the glyph list.
template <class Control>
std::u16string PageGlyphAt(const Control& c, int32_t n) {
  if (n < 0 || static_cast<size_t>(n) >= c.page_glyphs.size()) return {};
  return c.page_glyphs[static_cast<size_t>(n)];
}

template <class Control>
int32_t PageIdOrIndex(const Control& c, int32_t n) {
  if (n >= 0 && static_cast<size_t>(n) < c.page_ids.size() && c.page_ids[static_cast<size_t>(n)] >= 0)
    return c.page_ids[static_cast<size_t>(n)];
  return n;
}

template <class Control>
int32_t ItemIdOrIndex(const Control& c, int32_t n) {
  const int32_t id = c.items[static_cast<size_t>(n)].id;
  return id >= 0 ? id : n;
}

template <class Control>
void NormalizeControlIds(Control& c, bool preferIndex) {
  std::vector<int32_t> ids;
  for (const auto& item : c.items) ids.push_back(item.id);
  NormalizeIds(ids, preferIndex);
  for (size_t i = 0; i < ids.size(); ++i) c.items[i].id = ids[i];
  c.page_ids.resize(c.pages.size(), -1);
  NormalizeIds(c.page_ids, preferIndex);
}

// NormalizeControlIds would change nothing.
template <class Control>
bool ControlIdsNormal(const Control& c, bool preferIndex) {
  if (c.items.empty() && c.pages.empty() && c.page_ids.empty()) return true;
  std::vector<int32_t> ids;
  for (const auto& item : c.items) ids.push_back(item.id);
  std::vector<int32_t> normal = ids;
  NormalizeIds(normal, preferIndex);
  if (normal != ids) return false;
  normal = c.page_ids;
  normal.resize(c.pages.size(), -1);
  NormalizeIds(normal, preferIndex);
  return normal == c.page_ids;
}

template <class Form>
void FormDoc_NormalizeIds(Form& form, bool preferIndex) {
  for (auto& c : form.controls) NormalizeControlIds(c, preferIndex);
}

// The 1-based position of every control within its sibling group (same
// parent ignoring case, same page), ordered by tabindex with 0 or less last.
template <class Form>
std::vector<int32_t> ComputeTabOrder(const Form& form) {
  const size_t n = form.controls.size();
  std::vector<int32_t> pos(n, 0);
  // The sibling groups in one pass, each in document order.
  std::unordered_map<std::u16string, std::vector<size_t>> groups;
  for (size_t i = 0; i < n; ++i) {
    const auto& c = form.controls[i];
    std::u16string key = FormUtil_NameKey(c.parent);
    key += u'\0';
    const uint32_t page = static_cast<uint32_t>(c.page);
    key += static_cast<char16_t>(page & 0xFFFF);
    key += static_cast<char16_t>(page >> 16);
    groups[key].push_back(i);
  }
  auto key = [&](size_t k) {
    const int32_t t = form.controls[k].tabindex;
    return t > 0 ? static_cast<int64_t>(t) : INT64_MAX;
  };
  for (auto& [unused, group] : groups) {
    std::stable_sort(group.begin(), group.end(), [&](size_t a, size_t b) { return key(a) < key(b); });
    for (size_t g = 0; g < group.size(); ++g) pos[group[g]] = static_cast<int32_t>(g + 1);
  }
  return pos;
}

template <class Form>
void FormDoc_SetTabPosition(Form& form, std::u16string_view name, int32_t position) {
  const int32_t self = NamedList_IndexOf(form, name);
  if (self < 0) return;
  const std::vector<int32_t> pos = ComputeTabOrder(form);
  const auto& me = form.controls[static_cast<size_t>(self)];
  std::vector<size_t> others;
  for (size_t j = 0; j < form.controls.size(); ++j)
    if (static_cast<int32_t>(j) != self && form.controls[j].page == me.page &&
        FormUtil_EqualNoCase(form.controls[j].parent, me.parent))
      others.push_back(j);
  std::sort(others.begin(), others.end(), [&](size_t a, size_t b) { return pos[a] < pos[b]; });
  const int32_t target =
      std::clamp(position, 1, static_cast<int32_t>(others.size()) + 1);
  int32_t next = 1;
  for (size_t j : others) {
    if (next == target) ++next;
    form.controls[j].tabindex = next++;
  }
  form.controls[static_cast<size_t>(self)].tabindex = target;
}
