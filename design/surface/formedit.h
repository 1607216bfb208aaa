// Editing a form document directly: new controls with their default names
// and per-type defaults, the containment between controls, deleting controls
// with their contents, renaming a control with everything that refers to
// it, property values taken from their text form with type checks, locking,
// docking and anchoring a set of controls. The design surface, the property
// inspector and the main window's designer commands call these on a working
// document; none of them touches a widget, so the caller rebuilds the
// preview and reports the change afterwards. Whole documents are copied and
// freed with CopyFormDoc and FreeFormDoc (design/formfile/formdoc.h).
//
// Control names are compared ignoring case everywhere here (look-ups,
// parents, context menus, attachments, handler prefixes); type and property
// names exactly. A names list is, as a rule, the surface's selection; names
// that name no control are skipped. No operation checks that a name is a
// valid or unique identifier: callers that take names from the user do.
//
// A form file may list a child before its container, name a container that
// does not exist, or hold a cycle of parents. Every walk up the parent chain
// here ends after at most as many steps as the form has controls, and a
// missing parent ends it, so such a document is edited without a hang or a
// read out of bounds. UI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "design/formfile/formdoc.h"

struct ControlDef;

namespace vx {

// The first of Button1, Button2 ... (the entry's display name and a number)
// that names no control of the document; freed numbers are used again.
std::u16string NewControlName(const FormDoc& doc, const ControlDef* def);
// Whether the control called `name` contains the control at `index`,
// directly or further up. A control is not its own descendant; false for an
// index outside the list.
bool IsDescendantOf(const FormDoc& doc, int32_t index, std::u16string_view name);
// Whether the list holds the name, ignoring case.
bool ListHasName(const std::vector<std::u16string>& names, std::u16string_view name);
// For every control, whether it or a control it lies in (directly or further
// up) is named in the list, ignoring case; one pass over the form.
std::vector<uint8_t> ListedOrInside(const FormDoc& doc, const std::vector<std::u16string>& names);
// The listed names that name a control and have no listed ancestor, in list
// order: the contents of a selected container travel with the container.
std::vector<std::u16string> TopLevelNames(const FormDoc& doc, const std::vector<std::u16string>& names);

// Puts the flagged controls (`joining`, one flag per control of the form)
// of the sibling group (parent, page) after the group's other controls in
// its tab order, keeping their order among themselves: with the index they
// brought along they would tie with a control of the group or come in
// between. Where one of the others has no index (and so comes after every
// numbered one), the flagged lose theirs and follow in list order.
// Flagged controls without an index keep none.
void JoinTabOrderLast(FormDoc& doc, const std::vector<uint8_t>& joining, std::u16string_view parent, int32_t page);

// Appends a new control of the catalogue type with its default name and
// per-type defaults and returns its index; -1 and no change for an unknown
// type. Components (Timer, PopupMenu, Toaster) go to the form at their
// default size whatever parent, page and size are passed.
int32_t AddControl(FormDoc& doc, std::u16string_view type, std::u16string_view parent, int32_t page, int32_t x,
                   int32_t y, int32_t w, int32_t h);
// Removes the listed controls and everything inside them, then clears every
// context menu and attachment that no longer names a control. Handlers of
// the deleted controls are left to the caller.
void DeleteControls(FormDoc& doc, const std::vector<std::u16string>& names);
// Renames a control: its own handlers that start with the old name and "_",
// its children's parent, and every context menu and attachment naming it
// follow. The form's own event handlers stay.
void RenameControl(FormDoc& doc, std::u16string_view oldName, std::u16string_view newName);
// Sets a property of every listed control from its text: "" or the default
// removes the entry, whole numbers, numbers and lists are checked and stored
// with their kind. Returns "" or the first problem ("Button has no property
// Foo", "Width must be a whole number"); controls before the problem keep
// the new value. Setting Default or Cancel to true gives it to the first
// listed control that takes it and takes it from every other control.
std::u16string SetControlProperty(FormDoc& doc, const std::vector<std::u16string>& names, std::u16string_view property,
                                  std::u16string_view value);
// A form has one button that Enter presses (Default) and one that Escape
// presses (Cancel), and its window takes the one made last, so a second
// one would silently take the key. Whether the property is such a flag.
bool IsKeyButtonFlag(std::u16string_view property);
// Whether the control holds that flag (true in any letter case).
bool HoldsKeyButtonFlag(const FormControl& c, std::u16string_view flag);
// Takes the flag from every control but the one called `keep`.
void KeepKeyButtonFlagOn(FormDoc& doc, std::u16string_view flag, std::u16string_view keep);

// The listed controls, or every control when the list is empty, are at
// least one and all locked.
bool AllLocked(const FormDoc& doc, const std::vector<std::u16string>& names);
// Unlocks them when AllLocked, locks them otherwise.
void ToggleLock(FormDoc& doc, const std::vector<std::u16string>& names);
// Dock code (0 none, 1 top, 2 bottom, 3 left, 4 right, 5 fill) of every
// listed control that is not a component.
void SetControlsDock(FormDoc& doc, const std::vector<std::u16string>& names, int32_t dock);
// Sets (on) or clears the anchor bits (1 left, 2 top, 4 right, 8 bottom) of
// every listed control that is not a component.
void SetControlsAnchor(FormDoc& doc, const std::vector<std::u16string>& names, int32_t bits, bool on);

}  // namespace vx
