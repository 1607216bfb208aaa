/*
 * Compares a form document with the text of its user half and edits either one so that bindings
 * and handler subs agree. Handler and control names are compared through LowerAscii, while the
 * search for a sub in the text is left to FindHandlerSub. ItemHandlerChanges asks IsHandlerUsed
 * about the form as it will be, and RenamedHandlers builds on it to find the renames between two
 * states of a form. RenameInCodeBehind applies one rename to the text; UnbindMissingHandlers goes
 * the other way and clears from the document what the text no longer has.
 */
#include "design/codebehind/instep.h"

#include <algorithm>

#include "core/textcase/textcase.h"
#include "design/codebehind/codebehind.h"
#include "design/formgen/source_hash.h"
#include "vxControls/vxFormUtils/vxFormUtils.h"

namespace vx {
namespace {

bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsIdentifierUnit(char16_t c) { return IsLetter(c) || (c >= u'0' && c <= u'9') || c == u'_'; }

bool SameHandler(std::u16string_view a, std::u16string_view b) { return LowerAscii(a) == LowerAscii(b); }

bool HasSub(std::u16string_view text, std::u16string_view handler) { return FindHandlerSub(text, handler).found; }

// Removes, from the last to the first, the bindings whose handler has no sub.
void UnbindEvents(ValueList& events, std::u16string_view text, UnboundHandlers& result) {
  // Going down keeps the indices still to visit valid after a removal. With subs missing for
  // entries 0 and 2, the name of entry 2 is listed before that of entry 0.
  for (int32_t i = static_cast<int32_t>(events.size()) - 1; i >= 0; --i) {
    if (HasSub(text, events[static_cast<size_t>(i)].value)) continue;
    result.names.push_back(events[static_cast<size_t>(i)].value);
    RemoveKeyValueAt(events, i);
    result.changed = true;
  }
}

}  // namespace

bool IsHandlerUsed(const FormDoc& form, std::u16string_view handler) {
  // An item without a handler holds an empty text, so an empty name would match it and count as
  // used.
  const std::u16string key = LowerAscii(handler);
  for (const KeyValue& e : form.events)
    if (LowerAscii(e.value) == key) return true;
  for (const FormControl& c : form.controls)
    for (const KeyValue& e : c.events)
      if (LowerAscii(e.value) == key) return true;
  for (const FormControl& c : form.controls)
    for (const FormItem& item : c.items)
      if (LowerAscii(item.handler) == key) return true;
  return false;
}

std::vector<std::u16string> BoundHandlers(const FormDoc& form) {
  std::vector<std::u16string> out;
  // The linear search keeps the order and the spelling of the first use: btnOK_Click followed by
  // BTNOK_CLICK leaves btnOK_Click alone.
  const auto add = [&out](const std::u16string& handler) {
    if (handler.empty()) return;
    for (const std::u16string& h : out)
      if (SameHandler(h, handler)) return;
    out.push_back(handler);
  };
  for (const KeyValue& e : form.events) add(e.value);
  for (const FormControl& c : form.controls)
    for (const KeyValue& e : c.events) add(e.value);
  for (const FormControl& c : form.controls)
    for (const FormItem& item : c.items) add(item.handler);
  return out;
}

std::vector<HandlerChange> ItemHandlerChanges(const std::vector<FormItem>& before, const std::vector<FormItem>& after,
                                              const FormDoc& formAfter) {
  std::vector<HandlerChange> changes;
  for (size_t i = 0; i < before.size(); ++i) {
    const FormItem& old = before[i];
    if (old.handler.empty() || IsHandlerUsed(formAfter, old.handler)) continue;
    bool listed = false;
    for (const HandlerChange& c : changes) listed = listed || SameHandler(c.dropped, old.handler);
    if (listed) continue;
    // With old items Open and Save and new items Save and Open, place 0 holds another text, so the
    // search finds Open at place 1 and takes its handler. A found item without a handler gives the
    // same empty successor as no item.
    const FormItem* successor = nullptr;
    if (i < after.size() && after[i].text == old.text) successor = &after[i];
    for (size_t j = 0; !successor && j < after.size(); ++j)
      if (after[j].text == old.text) successor = &after[j];
    changes.push_back({old.handler, successor ? successor->handler : std::u16string()});
  }
  return changes;
}

std::vector<HandlerChange> RenamedHandlers(const FormDoc& before, const FormDoc& after) {
  std::vector<HandlerChange> out;
  const auto listed = [&out](const std::u16string& handler) {
    for (const HandlerChange& c : out)
      if (SameHandler(c.dropped, handler) || SameHandler(c.successor, handler)) return true;
    return false;
  };
  const auto pair = [&](const std::u16string& was, const std::u16string& now) {
    // A rename needs the old name gone from the whole of `after` and the new one unknown to the
    // whole of `before`; two handlers that swap places are therefore no rename. `listed` keeps
    // either name from entering a second pair.
    if (was.empty() || now.empty() || SameHandler(was, now) || IsHandlerUsed(after, was) ||
        IsHandlerUsed(before, now) || listed(was) || listed(now))
      return;
    out.push_back({was, now});
  };
  for (const KeyValue& e : before.events) pair(e.value, ValueList_Get(after.events, e.key, u""));
  for (const FormControl& c : before.controls) {
    const FormControl* match = nullptr;
    for (const FormControl& a : after.controls)
      if (!match && SameHandler(a.name, c.name)) match = &a;
    // A control renamed or removed in the same step has no match, so its handlers give no pairs.
    if (!match) continue;
    for (const KeyValue& e : c.events) pair(e.value, ValueList_Get(match->events, e.key, u""));
    for (const HandlerChange& change : ItemHandlerChanges(c.items, match->items, after))
      pair(change.dropped, change.successor);
  }
  return out;
}

std::u16string RenameInCodeBehind(std::u16string_view text, std::u16string_view oldName, std::u16string_view newName,
                                  const FormDoc& form) {
  const std::u16string code = RemoveCarriageReturns(text);
  const std::u16string oldLower = LowerAscii(oldName);
  std::u16string out;
  out.reserve(code.size());
  std::u16string previous;  // the last identifier, lower-cased
  bool dotAfterPrevious = false;
  size_t at = 0;
  while (at < code.size()) {
    const char16_t c = code[at];
    if (c == u'\'') {  // a line comment, up to the line feed
      size_t end = code.find(u'\n', at);
      if (end == std::u16string::npos) end = code.size();
      out.append(code, at, end - at);
      at = end;
    } else if (c == u'/' && at + 1 < code.size() && code[at + 1] == u'\'') {
      // The search starts behind the opening mark, so the quote in /'/ doesn't close its own
      // comment. An unclosed comment runs to the end of the text.
      const size_t close = code.find(u"'/", at + 2);
      const size_t end = close == std::u16string::npos ? code.size() : close + 2;
      out.append(code, at, end - at);
      at = end;
    } else if (c == u'"') {
      const bool escaped = at > 0 && code[at - 1] == u'!';
      size_t end = at + 1;
      for (;;) {
        if (end >= code.size()) break;
        // After ! a backslash covers the next unit, so the middle quote of !"a\"b" doesn't end the
        // string. A doubled quote continues either kind of string.
        if (escaped && code[end] == u'\\') {
          end = std::min(end + 2, code.size());
          continue;
        }
        if (code[end] == u'"') {
          if (end + 1 < code.size() && code[end + 1] == u'"') {
            end += 2;
            continue;
          }
          ++end;
          break;
        }
        ++end;
      }
      out.append(code, at, end - at);
      at = end;
      previous.clear();
      dotAfterPrevious = false;
    } else if (IsLetter(c) || c == u'_') {
      size_t end = at + 1;
      while (end < code.size() && IsIdentifierUnit(code[end])) ++end;
      const std::u16string word = code.substr(at, end - at);
      const std::u16string lower = LowerAscii(word);
      // In `this.btnOK.Text` the word btnOK follows `this` and can be renamed, while Text follows
      // btnok and is copied as it stands. After a dot with no identifier before it, the word is
      // left alone too.
      if (dotAfterPrevious && previous != u"this" && previous != u"form") {
        out += word;  // a member of some other object
      } else if (lower == oldLower) {
        out += newName;
      } else if (lower.size() > oldLower.size() && lower.starts_with(oldLower) && lower[oldLower.size()] == u'_') {
        // The form has to carry the new handler names already: when btnOK becomes btnSave,
        // btnOK_Click follows if the form names btnSave_Click, and btnOK_Helper stays if it names
        // no btnSave_Helper.
        const std::u16string candidate = std::u16string(newName) + word.substr(oldLower.size());
        out += IsHandlerUsed(form, candidate) ? candidate : word;
      } else {
        out += word;
      }
      previous = lower;
      dotAfterPrevious = false;
      at = end;
    } else {
      out += c;
      if (c == u'.') {
        dotAfterPrevious = true;
      } else if (c != u' ') {
        // Spaces leave `previous` standing, so `this . btnOK` is read as one access; a line feed
        // or another sign ends it.
        previous.clear();
        dotAfterPrevious = false;
      }
      ++at;
    }
  }
  return out;
}

UnboundHandlers UnbindMissingHandlers(FormDoc& form, std::u16string_view text) {
  UnboundHandlers result;
  UnbindEvents(form.events, text, result);
  for (FormControl& control : form.controls) UnbindEvents(control.events, text, result);
  for (FormControl& control : form.controls) {
    for (FormItem& item : control.items) {
      if (item.handler.empty() || HasSub(text, item.handler)) continue;
      result.names.push_back(item.handler);
      item.handler.clear();
      result.changed = true;
    }
  }
  for (int32_t i = static_cast<int32_t>(form.orphans.size()) - 1; i >= 0; --i) {
    if (HasSub(text, form.orphans[static_cast<size_t>(i)].handler)) continue;
    RemoveOrphanAt(form.orphans, i);
    result.changed = true;
  }
  return result;
}

void RemoveOrphanAt(std::vector<OrphanHandler>& orphans, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(orphans.size())) return;
  orphans.erase(orphans.begin() + index);
}

void WireOrphanAgain(FormDoc& form, std::u16string_view handler) {
  for (int32_t i = static_cast<int32_t>(form.orphans.size()) - 1; i >= 0; --i)
    if (SameHandler(form.orphans[static_cast<size_t>(i)].handler, handler)) RemoveOrphanAt(form.orphans, i);
}

}  // namespace vx
