// The form checker: decides whether a form document can be turned into
// generated code, appending one English text per problem (an empty list
// means the form is sound). It only reads: neither the document nor the
// catalogue changes, and nothing is shown.
//
// The checks run in a fixed order: the reader's texts, the form's settings
// and events; for each control its names, size and type, then (for a type
// the catalogue knows) its context menu, Badge attachment, placement,
// custom type, property values, colours, report, field binding, rule
// names, list binding or Navigator, second binding and events; then each
// control's item lists (menus, shortcuts, toolbar, icon panel and DataGrid
// column kinds, item handlers); the orphan handlers; and the name,
// path and expression checks the generator relies on (CheckFormNames). Texts begin with what is at fault: "form", a control's
// name ("control '<name>'" for the name checks), "orphan".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/vxFormUtils/vxFormUtils.h"

// vxControls/vxCatalog/vxCatalogData.h
enum PropType : uint8_t;

namespace vx {

struct FormDoc;
struct FormControl;

// The word, upper-cased, is one of the language's reserved words.
bool ReservedWords(std::u16string_view word);
// "" when the name may name a control or a handler, else the phrase that
// completes a message about it ("is not an identifier", "is a reserved word" ...).
std::u16string IdentifierProblem(std::u16string_view name);

// Exactly one of UI, UI_SMALL, UI_BOLD, UI_LARGE, GLYPH, GLYPH_LARGE, MONO.
bool IsFontRole(std::u16string_view text);
// One to three digits, 6 to 200.
bool IsGlyphFontSize(std::u16string_view text);
// "" when a property value has the kind and form its catalogue type asks
// for, else the phrase that completes "<control>: property <name> ...".
std::u16string CheckPropertyValue(const KeyValue& entry, PropType type, std::u16string_view map);

// Appends the form's problems. moduleName is the design file's stem.
void ValidateForm(const FormDoc& form, std::u16string_view moduleName, std::vector<std::u16string>& messages);

// The module name a form is checked under while it has no file.
inline constexpr std::u16string_view kUnsavedFormModule = u"frmForm";

// The first problem of the changed form, in its checker's order, that the
// current form does not have (texts compared exactly); "" when the change
// adds none. Problems a form already has therefore never block an edit.
// Both forms are checked under moduleName, the design file's stem, so that
// a control named like the form is refused when it is named.
std::u16string FirstNewFormProblem(const FormDoc& current, const FormDoc& changed,
                                   std::u16string_view moduleName = kUnsavedFormModule);
// The same, telling whether the changed form has no problem at all.
std::u16string FirstNewFormProblem(const FormDoc& current, const FormDoc& changed, bool* changedSound,
                                   std::u16string_view moduleName = kUnsavedFormModule);
// Its two steps, for a caller that holds one form at a time: the checker's
// messages as the comparison reads them, and the first of the changed
// form's messages that the current form's do not include ("" when none).
std::vector<std::u16string> FormProblems(const FormDoc& form, std::u16string_view moduleName = kUnsavedFormModule);
std::u16string FirstNewProblem(const std::vector<std::u16string>& current, std::vector<std::u16string>& changed);

// The checks that read places and sizes, each "" or its message: the form's
// size, and a control's (the only checks that read a control's x, y, w or
// h, and they read no other control).
std::u16string FormSizeProblem(const FormDoc& form);
std::u16string ControlSizeProblem(const FormControl& control);
// What FirstNewFormProblem gives for a change of a form without problems
// in which only the form's size and the places and sizes of the listed
// controls (indexes, ascending) changed: no other check can see such a
// change, so the checker's first message is the first of these.
std::u16string FirstSizeProblem(const FormDoc& form, const std::vector<int32_t>& changed);

}  // namespace vx
