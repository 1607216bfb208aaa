#include "design/surface/formedit.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "core/textcase/textcase.h"
#include "design/formfile/tables.h"
#include "vxControls/vxCatalog/vxCatalog.h"
#include "vxControls/vxFormUtils/vxFormUtils.h"

namespace vx {

namespace {

bool SameName(std::u16string_view a, std::u16string_view b) { return FormUtil_EqualNoCase(a, b); }

FormControl* FindControl(FormDoc& doc, std::u16string_view name) {
  const int32_t i = NamedList_IndexOf(doc, name);
  return i < 0 ? nullptr : &doc.controls[static_cast<size_t>(i)];
}

bool NamesAControl(const FormDoc& doc, std::u16string_view name) { return NamedList_IndexOf(doc, name) >= 0; }

// A handler of the control: "Old_Rest" (prefix ignoring case) becomes "New_Rest".
void RenameHandler(std::u16string& handler, std::u16string_view oldName, std::u16string_view newName) {
  if (handler.size() <= oldName.size() || handler[oldName.size()] != u'_') return;
  if (!SameName(std::u16string_view(handler).substr(0, oldName.size()), oldName)) return;
  handler = std::u16string(newName) + handler.substr(oldName.size());
}

// Whether a form event, or an event or item of a control other than SELF,
// is bound to the handler (ignoring case).
bool BoundBeyond(const FormDoc& doc, const FormControl& self, std::u16string_view handler) {
  for (const KeyValue& e : doc.events)
    if (SameName(e.value, handler)) return true;
  for (const FormControl& c : doc.controls) {
    if (&c == &self) continue;
    for (const KeyValue& e : c.events)
      if (SameName(e.value, handler)) return true;
    for (const FormItem& item : c.items)
      if (SameName(item.handler, handler)) return true;
  }
  return false;
}

// A reference that names no control of the document becomes "".
void ClearDangling(const FormDoc& doc, std::u16string& reference) {
  if (!reference.empty() && !NamesAControl(doc, reference)) reference.clear();
}

// A float text: at most one ".", and without it a whole number.
bool IsNumberText(std::u16string_view text) {
  const size_t dot = text.find(u'.');
  if (dot == text.npos) return IsIntegerText(text);
  if (text.find(u'.', dot + 1) != text.npos) return false;
  std::u16string rest(text.substr(0, dot));
  rest += text.substr(dot + 1);
  return IsIntegerText(rest);
}

// A number that passed IsIntegerText or IsNumberText, spelt as the form file
// can hold it bare: the writer puts numbers into the file as they are, and
// its reader takes no leading zeros and no point without a digit on either
// side, so 007, .5, -.5 and 3. become 7, 0.5, -0.5 and 3.0 (the same value).
std::u16string FileSpelledNumber(std::u16string_view text) {
  std::u16string out;
  if (!text.empty() && text[0] == u'-') {
    out = u"-";
    text.remove_prefix(1);
  }
  const size_t dot = text.find(u'.');
  std::u16string_view whole = text.substr(0, dot);
  while (whole.size() > 1 && whole[0] == u'0') whole.remove_prefix(1);
  out += whole.empty() ? u"0" : std::u16string(whole);
  if (dot != text.npos) {
    const std::u16string_view fraction = text.substr(dot + 1);
    out += u'.';
    out += fraction.empty() ? u"0" : std::u16string(fraction);
  }
  return out;
}

// The considered controls of the lock operations: the listed ones, or all.
template <class Doc, class Visit>
void ForConsidered(Doc& doc, const std::vector<std::u16string>& names, Visit visit) {
  for (auto& c : doc.controls)
    if (names.empty() || ListHasName(names, c.name)) visit(c);
}

}  // namespace

std::u16string NewControlName(const FormDoc& doc, const ControlDef* def) {
  if (!def) return {};
  // Each control can take at most one candidate, so one of the first
  // controls.size() + 1 is free.
  for (int32_t n = 1;; ++n) {
    std::u16string candidate = def->DisplayName;
    for (char ch : std::to_string(n)) candidate += static_cast<char16_t>(ch);
    if (!NamesAControl(doc, candidate)) return candidate;
  }
}

bool IsDescendantOf(const FormDoc& doc, int32_t index, std::u16string_view name) {
  if (index < 0 || static_cast<size_t>(index) >= doc.controls.size()) return false;
  const FormControl& self = doc.controls[static_cast<size_t>(index)];
  // In a cycle of parents the walk would come back to the control itself.
  if (SameName(self.name, name)) return false;
  std::u16string_view parent = self.parent;
  // Without a cycle the chain passes each control at most once; with one,
  // the bound ends the walk.
  for (size_t steps = 0; !parent.empty() && steps <= doc.controls.size(); ++steps) {
    if (SameName(parent, name)) return true;
    const int32_t up = NamedList_IndexOf(doc, parent);
    if (up < 0) return false;
    parent = doc.controls[static_cast<size_t>(up)].parent;
  }
  return false;
}

bool ListHasName(const std::vector<std::u16string>& names, std::u16string_view name) {
  for (const std::u16string& n : names)
    if (SameName(n, name)) return true;
  return false;
}

std::vector<uint8_t> ListedOrInside(const FormDoc& form, const std::vector<std::u16string>& names) {
  const FormNameIndex index(form);
  std::unordered_set<std::u16string> listed;
  for (const std::u16string& name : names) listed.insert(FormUtil_NameKey(name));
  auto isListed = [&](int32_t i) {
    return listed.count(FormUtil_NameKey(form.controls[static_cast<size_t>(i)].name)) != 0;
  };
  const size_t n = form.controls.size();
  // 0 not known yet, 1 on the walk, 2 no, 3 yes; a walk stops at the first
  // control with an answer, so every chain is walked once.
  std::vector<uint8_t> state(n, 0);
  std::vector<int32_t> chain;
  for (size_t i = 0; i < n; ++i) {
    chain.clear();
    int32_t at = static_cast<int32_t>(i);
    uint8_t answer = 2;
    while (at >= 0) {
      const uint8_t known = state[static_cast<size_t>(at)];
      if (known >= 2) {
        answer = known;
        break;
      }
      if (known == 1) break;  // a ring of parents, none of them listed
      if (isListed(at)) {
        answer = 3;
        break;
      }
      state[static_cast<size_t>(at)] = 1;
      chain.push_back(at);
      at = FormNameIndex_ParentOf(index, form, at);
    }
    if (at >= 0 && state[static_cast<size_t>(at)] < 2) state[static_cast<size_t>(at)] = answer;
    for (int32_t c : chain) state[static_cast<size_t>(c)] = answer;
  }
  std::vector<uint8_t> out(n, 0);
  for (size_t i = 0; i < n; ++i) out[i] = state[i] == 3;
  return out;
}

std::vector<std::u16string> TopLevelNames(const FormDoc& doc, const std::vector<std::u16string>& names) {
  std::vector<std::u16string> out;
  const FormNameIndex index(doc);
  if (FormDoc_FirstInParentCycle(doc, index) < 0) {
    // Without a ring of parents, a name is inside another exactly when its
    // parent is listed or inside a listed one: one pass for all of them.
    const std::vector<uint8_t> inside = ListedOrInside(doc, names);
    for (const std::u16string& name : names) {
      const int32_t at = index.Find(name);
      if (at < 0) continue;
      const int32_t parent = FormNameIndex_ParentOf(index, doc, at);
      if (parent < 0 || !inside[static_cast<size_t>(parent)]) out.push_back(name);
    }
    return out;
  }
  for (const std::u16string& name : names) {
    const int32_t index = NamedList_IndexOf(doc, name);
    if (index < 0) continue;
    bool inside = false;
    for (const std::u16string& other : names) {
      if (SameName(other, name)) continue;
      const int32_t container = NamedList_IndexOf(doc, other);
      if (container < 0 || !IsDescendantOf(doc, index, other)) continue;
      // Two controls of a cycle of parents each contain the other; both stay
      // at the top, or neither would be copied or moved.
      if (IsDescendantOf(doc, container, name)) continue;
      inside = true;
      break;
    }
    if (!inside) out.push_back(name);
  }
  return out;
}

int32_t AddControl(FormDoc& doc, std::u16string_view type, std::u16string_view parent, int32_t page, int32_t x,
                   int32_t y, int32_t w, int32_t h) {
  const ControlDef* def = LookupControlType(type);
  if (!def) return -1;
  FormControl c;
  InitFormControl(c);
  c.name = NewControlName(doc, def);
  c.type = def->DisplayName;
  c.parent = std::u16string(parent);
  c.page = page;
  c.x = x;
  c.y = y;
  c.w = w;
  c.h = h;
  c.anchor = 3;
  c.dock = 0;
  if (IsComponentType(c.type)) {
    c.parent.clear();
    c.page = -1;
    c.w = def->DefaultWidth;
    c.h = def->DefaultHeight;
  }
  if (def->ContainerKind == CONTAINER_PAGES) c.pages.push_back(u"Page1");

  if (c.type == u"TabBar") {
    FormItem tab;
    InitFormItem(tab);
    tab.text = u"Tab1";
    c.items.push_back(tab);
  }
  c.dock = def->DropDock;
  const PropertyDef* text = FindPropertyDef(def, u"Text");
  if (text && text->Type == PROP_TEXT) ValueList_Set(c.props, u"Text", c.name, 0);
  if (!def->DropProperty.empty())
    ValueList_Set(c.props, def->DropProperty, def->DropValue.empty() ? c.name : std::u16string(def->DropValue), 0);

  // A new option button joins the group of the nearest one beside it.
  if (c.type == u"OptionButton") {
    for (size_t i = doc.controls.size(); i-- > 0;) {
      const FormControl& near = doc.controls[i];
      if (near.type != u"OptionButton" || near.page != c.page || !SameName(near.parent, c.parent)) continue;
      const int32_t group = ValueList_IndexOf(near.props, u"GroupID");
      if (group >= 0) c.props.push_back(near.props[static_cast<size_t>(group)]);
      break;
    }
  }
  doc.controls.push_back(std::move(c));
  return static_cast<int32_t>(doc.controls.size() - 1);
}

void DeleteControls(FormDoc& doc, const std::vector<std::u16string>& names) {
  // Decide for every control before any goes, so that a child listed
  // before its container is found through the container.
  const std::vector<uint8_t> doomed = ListedOrInside(doc, names);
  std::vector<FormControl> kept;
  kept.reserve(doc.controls.size());
  for (size_t i = 0; i < doc.controls.size(); ++i)
    if (!doomed[i]) kept.push_back(std::move(doc.controls[i]));
  doc.controls = std::move(kept);

  for (FormControl& c : doc.controls) {
    ClearDangling(doc, c.context_menu);
    ClearDangling(doc, c.attach_to);
    // A Navigator whose list went moves on its own, as a pasted one does.
    ClearDangling(doc, c.follows);
  }
  ClearDangling(doc, doc.context_menu);
}

void RenameControl(FormDoc& doc, std::u16string_view oldName, std::u16string_view newName) {
  // The old name may be a view of a control's own name text.
  const std::u16string before(oldName);
  const std::u16string after(newName);
  for (FormControl& c : doc.controls) {
    if (SameName(c.name, before)) {
      c.name = after;
      // A handler that another control or the form shares keeps its name:
      // its sub serves them too, and renaming it here would leave them
      // bound to a sub that the code no longer has.
      for (KeyValue& e : c.events)
        if (!BoundBeyond(doc, c, e.value)) RenameHandler(e.value, before, after);
      for (FormItem& item : c.items)
        if (!BoundBeyond(doc, c, item.handler)) RenameHandler(item.handler, before, after);
    } else if (SameName(c.parent, before)) {
      c.parent = after;
    }
    if (SameName(c.context_menu, before)) c.context_menu = after;
    if (SameName(c.attach_to, before)) c.attach_to = after;
    if (SameName(c.follows, before)) c.follows = after;
  }
  if (SameName(doc.context_menu, before)) doc.context_menu = after;
}

std::u16string SetControlProperty(FormDoc& doc, const std::vector<std::u16string>& names, std::u16string_view property,
                                  std::u16string_view value) {
  for (const std::u16string& name : names) {
    FormControl* c = FindControl(doc, name);
    if (!c) continue;
    const ControlDef* def = LookupControlType(c->type);
    PropType type = PROP_NONE;
    std::u16string fallback, schema;
    if (property == u"Enabled" || property == u"Visible") {
      type = PROP_BOOL;
      fallback = u"true";
    } else if (def && !def->FixedProperty.empty() && property == def->FixedProperty) {
      type = def->FixedPropertyType;
      fallback = def->FixedPropertyDefault;
    } else if (const PropertyDef* p = FindPropertyDef(def, property)) {
      type = p->Type;
      fallback = p->Default;
      schema = p->EnumMap;
    } else {
      return (def ? def->DisplayName : c->type) + u" has no property " + std::u16string(property) +
             (def ? ValidNames(PropertyNamesOf(*def)) : u"");
    }

    // A number typed with a blank before or after it is still that number.
    const bool number = type == PROP_INT || type == PROP_FLOAT;
    std::u16string given = number ? TrimBlanks(value) : std::u16string(value);
    if ((type == PROP_INT && IsIntegerText(given)) || (type == PROP_FLOAT && IsNumberText(given)))
      given = FileSpelledNumber(given);
    if (given.empty() || given == fallback) {
      RemoveKeyValueAt(c->props, ValueList_IndexOf(c->props, property));
      continue;
    }
    std::u16string stored(given);
    int32_t kind = 0;
    if (type == PROP_BOOL) {
      kind = 1;
    } else if (type == PROP_INT) {
      if (!IsIntegerText(given)) return std::u16string(property) + u" must be a whole number";
      kind = 2;
    } else if (type == PROP_FLOAT) {
      if (!IsNumberText(given)) return std::u16string(property) + u" must be a number";
      kind = 3;
    } else if (type == PROP_LIST) {
      const std::u16string problem = CheckListValue(value, schema);
      if (!problem.empty()) return std::u16string(property) + u" " + problem;
      stored = CompactList(value);
    }
    ValueList_Set(c->props, property, stored, kind);
  }
  if (IsKeyButtonFlag(property) && FormUtil_EqualNoCase(value, u"true"))
    for (const std::u16string& name : names)
      if (const FormControl* c = FindControl(doc, name); c && HoldsKeyButtonFlag(*c, property)) {
        KeepKeyButtonFlagOn(doc, property, c->name);
        break;
      }
  return {};
}

bool IsKeyButtonFlag(std::u16string_view property) { return property == u"Default" || property == u"Cancel"; }

void JoinTabOrderLast(FormDoc& doc, const std::vector<uint8_t>& joining, std::u16string_view parent, int32_t page) {
  int32_t last = 0;
  bool unnumbered = false;
  std::vector<size_t> ordered;
  for (size_t i = 0; i < doc.controls.size(); ++i) {
    const FormControl& c = doc.controls[i];
    if (c.page != page || !FormUtil_EqualNoCase(c.parent, parent)) continue;
    if (i < joining.size() && joining[i]) {
      if (c.tabindex > 0) ordered.push_back(i);
      continue;
    }
    last = std::max(last, c.tabindex);
    unnumbered = unnumbered || c.tabindex <= 0;
  }
  std::stable_sort(ordered.begin(), ordered.end(),
                   [&](size_t a, size_t b) { return doc.controls[a].tabindex < doc.controls[b].tabindex; });
  for (size_t i : ordered) doc.controls[i].tabindex = unnumbered ? 0 : ++last;
}

bool HoldsKeyButtonFlag(const FormControl& c, std::u16string_view flag) {
  return FormUtil_EqualNoCase(ValueList_Get(c.props, flag, u"false"), u"true");
}

void KeepKeyButtonFlagOn(FormDoc& doc, std::u16string_view flag, std::u16string_view keep) {
  // The name may be a view of a control's own name text.
  const std::u16string kept(keep);
  for (FormControl& c : doc.controls)
    if (!SameName(c.name, kept) && HoldsKeyButtonFlag(c, flag))
      RemoveKeyValueAt(c.props, ValueList_IndexOf(c.props, flag));
}

bool AllLocked(const FormDoc& doc, const std::vector<std::u16string>& names) {
  bool any = false, all = true;
  ForConsidered(doc, names, [&](const FormControl& c) {
    any = true;
    if (!c.locked) all = false;
  });
  return any && all;
}

void ToggleLock(FormDoc& doc, const std::vector<std::u16string>& names) {
  const uint8_t lock = AllLocked(doc, names) ? 0 : 1;
  ForConsidered(doc, names, [&](FormControl& c) { c.locked = lock; });
}

void SetControlsDock(FormDoc& doc, const std::vector<std::u16string>& names, int32_t dock) {
  for (const std::u16string& name : names)
    if (FormControl* c = FindControl(doc, name); c && !IsComponentType(c->type)) c->dock = dock;
}

void SetControlsAnchor(FormDoc& doc, const std::vector<std::u16string>& names, int32_t bits, bool on) {
  for (const std::u16string& name : names)
    if (FormControl* c = FindControl(doc, name); c && !IsComponentType(c->type))
      c->anchor = on ? (c->anchor | bits) : (c->anchor & ~bits);
}

}  // namespace vx
