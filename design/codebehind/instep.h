// Keeping a form document and the user half of the form in agreement when
// the user renames a handler or a control, edits a control's items or
// deletes handler subs by hand. Handler names are compared without regard
// to case throughout; item texts exactly. The operations work on the
// document and text they are given; the designer's commands fetch and store
// them. UI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "design/formfile/formdoc.h"

namespace vx {

// True when a binding of the form, of a control, or an item names the
// handler. Orphan handlers are not looked at; pass non-empty names only.
bool IsHandlerUsed(const FormDoc& form, std::u16string_view handler);
// Every handler the form names, in the order IsHandlerUsed looks, each once.
std::vector<std::u16string> BoundHandlers(const FormDoc& form);

// A handler an items edit dropped, and the one that takes its place ("" for none).
struct HandlerChange {
  std::u16string dropped;
  std::u16string successor;
};

// The handlers of `before` that `after` dropped and that the form, as it will
// be after the edit, no longer names, in the order of the old items.
// Successors are paired by item text: the same position first, then the
// first new item with that text.
std::vector<HandlerChange> ItemHandlerChanges(const std::vector<FormItem>& before, const std::vector<FormItem>& after,
                                              const FormDoc& formAfter);

// The handlers bound in `before` that `after` gives up for another one bound
// at the same place (a form event, a control's event, an item of the same
// control, paired as ItemHandlerChanges pairs them), in the order of
// `before`: the handler renames a step of the form makes. Each name appears
// once on either side; a successor `before` already bound is no rename.
std::vector<HandlerChange> RenamedHandlers(const FormDoc& before, const FormDoc& after);

// The code with the identifier `oldName` renamed to `newName`, outside
// comments and strings and not where it is a member of another object.
// An identifier `oldName_Rest` becomes `newName_Rest` when the form uses that
// handler, which lets handler names follow a control's rename; with an empty
// form only exact names change. Carriage returns are removed.
std::u16string RenameInCodeBehind(std::u16string_view text, std::u16string_view oldName, std::u16string_view newName,
                                  const FormDoc& form);

struct UnboundHandlers {
  bool changed = false;
  // One name per removed binding or cleared item handler; orphans are dropped silently.
  std::vector<std::u16string> names;
};

// Removes the bindings, item handlers and orphans whose handler has no sub
// in `text`.
UnboundHandlers UnbindMissingHandlers(FormDoc& form, std::u16string_view text);

// Removes entry `index` when it exists.
void RemoveOrphanAt(std::vector<OrphanHandler>& orphans, int32_t index);
// A handler bound again is no orphan: every orphan record of that name
// (ignoring case) goes, from the last to the first.
void WireOrphanAgain(FormDoc& form, std::u16string_view handler);

}  // namespace vx
