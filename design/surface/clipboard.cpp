#include "design/surface/clipboard.h"

#include <algorithm>
#include <utility>

#include "design/formfile/formtoml.h"
#include "design/formfile/tables.h"
#include "design/surface/formedit.h"
#include "vxControls/vxFormUtils/vxFormUtils.h"

namespace vx {

namespace {

// Old names of the pasted controls (compared ignoring case) to new ones.
using RenameTable = std::vector<std::pair<std::u16string, std::u16string>>;

const std::u16string* Renamed(const RenameTable& table, std::u16string_view oldName) {
  for (const auto& [from, to] : table)
    if (FormUtil_EqualNoCase(from, oldName)) return &to;
  return nullptr;
}

// A pasted reference to another control: the pasted control's new name,
// else the name when the destination already had such a control, else "".
void MapReference(std::u16string& reference, const RenameTable& table, const FormDoc& doc, size_t before) {
  if (reference.empty()) return;
  if (const std::u16string* to = Renamed(table, reference)) {
    reference = *to;
    return;
  }
  const int32_t i = NamedList_IndexOf(doc, reference);
  if (i < 0 || static_cast<size_t>(i) >= before) reference.clear();
}

// A form without a data type binds nothing: the binding and its rules go.
void DropDataBinding(FormControl& c) {
  c.bind.clear();
  c.bind2.clear();
  c.minimum.clear();
  c.maximum.clear();
  c.format.clear();
  c.required = 0;
  c.max_length = 0;
  if (c.items_field.empty()) return;
  c.items_field.clear();
  if (!c.items_source.empty()) return;
  c.display_field.clear();
  c.value_field.clear();
  c.check_field.clear();
  for (FormItem& item : c.items) item.field.clear();
}

// A form has one button that Enter presses and one that Escape presses, and
// its window takes the one made last: a pasted copy of either would take
// the key from the form's own. The copy keeps the flag only where the form
// has no such button (a cut and paste moves it).
void KeepOneDefaultAndCancel(FormControl& n, const FormDoc& doc) {
  for (std::u16string_view flag : {u"Default", u"Cancel"}) {
    if (!HoldsKeyButtonFlag(n, flag)) continue;
    if (std::any_of(doc.controls.begin(), doc.controls.end(),
                    [&](const FormControl& c) { return HoldsKeyButtonFlag(c, flag); }))
      RemoveKeyValueAt(n.props, ValueList_IndexOf(n.props, flag));
  }
}

}  // namespace

std::u16string CopyControlsText(const FormDoc& doc, const std::vector<std::u16string>& names) {
  FormDoc clip;
  InitFormDoc(clip);
  clip.caption = std::u16string(kControlsTextCaption);
  clip.width = 400;
  clip.height = 300;
  const std::vector<std::u16string> top = TopLevelNames(doc, names);
  const std::vector<uint8_t> copied = ListedOrInside(doc, top);
  for (size_t i = 0; i < doc.controls.size(); ++i) {
    const FormControl& c = doc.controls[i];
    const bool isTop = ListHasName(top, c.name);
    const bool inside = !isTop && copied[i];
    if (!isTop && !inside) continue;
    FormControl copy;
    CopyFormControl(copy, c);
    copy.events.clear();
    for (FormItem& item : copy.items) item.handler.clear();
    if (isTop) {
      copy.parent.clear();
      copy.page = -1;
    }
    clip.controls.push_back(std::move(copy));
  }
  if (clip.controls.empty()) return {};
  return WriteFormToml(clip);
}

bool IsControlsText(std::u16string_view text) { return text.find(kControlsTextCaption) != text.npos; }

bool PasteControlsText(FormDoc& doc, std::u16string_view text, std::u16string_view parent, int32_t page, int32_t x,
                       int32_t y, bool relative, std::vector<std::u16string>& pasted, bool keepNames,
                       bool keepTabIndexes) {
  pasted.clear();
  if (!IsControlsText(text)) return false;
  FormDoc clip;
  InitFormDoc(clip);
  std::u16string error;
  if (!ParseFormToml(text, clip, error) || clip.caption != kControlsTextCaption) return false;
  // A text made elsewhere may put its controls inside each other in a ring
  // (or one inside itself); pasted, they would give the form a text that
  // no longer loads, so such a text is refused as a whole.
  if (FormDoc_FirstInParentCycle(clip, FormNameIndex(clip)) >= 0) return false;

  int32_t dx = x, dy = y;
  if (relative) {
    bool any = false;
    int32_t minX = 0, minY = 0;
    for (const FormControl& c : clip.controls) {
      if (!c.parent.empty()) continue;
      minX = any ? std::min(minX, c.x) : c.x;
      minY = any ? std::min(minY, c.y) : c.y;
      any = true;
    }
    dx -= minX;
    dy -= minY;
  }

  // Every name is settled before the first control goes in, so that an
  // unknown type leaves the destination as it was.
  FormDoc names;
  CopyFormDoc(names, doc);
  RenameTable table;
  for (const FormControl& c : clip.controls) {
    const ControlDef* def = LookupControlType(c.type);
    if (!def) return false;
    FormControl placeholder;
    InitFormControl(placeholder);
    const bool free = keepNames && !c.name.empty() && NamedList_IndexOf(names, c.name) < 0;
    placeholder.name = free ? c.name : NewControlName(names, def);
    table.emplace_back(c.name, placeholder.name);
    names.controls.push_back(std::move(placeholder));
  }

  const size_t before = doc.controls.size();
  // The top-level controls that are copies rather than a cut coming back.
  std::vector<uint8_t> topCopies(clip.controls.size(), 0);
  for (size_t k = 0; k < clip.controls.size(); ++k) {
    const FormControl& c = clip.controls[k];
    FormControl n;
    CopyFormControl(n, c);
    n.name = table[k].second;
    if (c.parent.empty()) {
      if (IsComponentType(c.type)) {
        n.parent.clear();
        n.page = -1;
      } else {
        n.parent = std::u16string(parent);
        n.page = page;
      }
      n.x = c.x + dx;
      n.y = c.y + dy;
      pasted.push_back(n.name);
      topCopies[k] = !IsComponentType(c.type) && !(keepTabIndexes && keepNames && n.name == c.name);
    } else {
      const std::u16string* to = Renamed(table, c.parent);
      n.parent = to ? *to : std::u16string();
    }
    n.follows.clear();
    if (doc.data_type.empty()) DropDataBinding(n);
    MapReference(n.context_menu, table, doc, before);
    MapReference(n.attach_to, table, doc, before);
    const int32_t textIndex = ValueList_IndexOf(n.props, u"Text");
    if (textIndex >= 0 && n.props[static_cast<size_t>(textIndex)].value == c.name)
      n.props[static_cast<size_t>(textIndex)].value = n.name;
    KeepOneDefaultAndCancel(n, doc);
    doc.controls.push_back(std::move(n));
  }
  // A pasted copy comes after the controls beside it in the tab order; with
  // the original's index it would come in between them. A control that a
  // cut took off comes back with its index among its old siblings.
  std::vector<uint8_t> joining(before, 0);
  joining.insert(joining.end(), topCopies.begin(), topCopies.end());
  JoinTabOrderLast(doc, joining, parent, page);
  return true;
}

}  // namespace vx
