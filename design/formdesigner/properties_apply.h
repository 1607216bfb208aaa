// Applying one inspector edit, a key and a value text, to the form being
// designed. The edit is made on a copy, the orphaned handlers are kept in
// step with the event rows, and the copy goes to ApplyFormDoc, which adopts
// it or refuses it with the first problem it would add. An edit of the
// primary control's X, Y, W or H changes places alone: it is made on the
// surface's form and goes to CommitPlaceChange, which refuses it the same
// way and then puts the form back as it was. The main window hears of renamed controls and
// newly assigned handlers through the surface's hooks. UI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "design/formfile/formdoc.h"

struct DesignSurface;

namespace vx {

struct FormPalettes;

// "" when the edit was adopted, else the text to show; the surface's form,
// selection and orphans are then exactly as before.
std::u16string ApplyInspectorEdit(FormPalettes& palettes, std::u16string_view key, std::u16string_view value);
std::u16string ApplyInspectorEditTo(DesignSurface* surface, std::u16string_view key, std::u16string_view value);

// The first steps of an edit, up to the copy ApplyFormDoc would be given:
// `copy` (a fresh document) becomes the surface's form changed by the key,
// with the orphan list kept in step. Returns "" or the refusal; `rebuild`
// tells whether the preview must be made again.
std::u16string PrepareInspectorEdit(DesignSurface* surface, std::u16string_view key, std::u16string_view value,
                                    FormDoc& copy, bool* rebuild);

// The refusal of a name the form's code half already gives the form as a
// member: a control's name (`handlerParams` null) or an event's handler name
// with the event's parameter list, which a handler sub of the same
// parameters may take. "" when the name is free or no hook reads the code.
std::u16string MemberInCodeProblem(DesignSurface* surface, std::u16string_view name,
                                   const std::u16string* handlerParams);

// The trimmed text is decimal digits, optionally after a "-" that more
// follows, and fits 32 bits.
bool ParseWholeNumber(std::u16string_view text, int32_t* value);
void MakeOrphan(OrphanHandler& orphan, std::u16string_view handler, std::u16string_view params);
void AppendOrphan(std::vector<OrphanHandler>& orphans, const OrphanHandler& orphan);

}  // namespace vx
