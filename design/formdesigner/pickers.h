// The picker buttons some inspector rows carry at their right end: a glyph
// picker, a field picker (record fields or report modules, offered in a
// popup menu), the Resource Center for file properties, the links editor and
// the project's languages. The pickers themselves belong to the main window
// and are reached through the surface's hooks; an answer that arrives after
// the palettes moved to another surface, or for a row that is gone, is
// ignored. UI thread only.
#pragma once

#include <cstdint>
#include <string_view>

struct VX_WIDGET;
struct VX_MENU;

namespace vx {

struct FormPalettes;

// Decorate the last row added.
void AddGlyphPicker(FormPalettes& palettes);
void AddFieldPicker(FormPalettes& palettes, std::u16string_view tooltip);
void AddResourcePicker(FormPalettes& palettes);
void AddLinksButton(FormPalettes& palettes);
void AddLanguagesButton(FormPalettes& palettes);

void OnGlyphPickClick(VX_WIDGET* toolbar, int32_t index, int32_t id);
void OnFieldPickClick(VX_WIDGET* toolbar, int32_t index, int32_t id);
void OnResourcePickClick(VX_WIDGET* toolbar, int32_t index, int32_t id);
void OnLinksClick(VX_WIDGET* toolbar, int32_t index, int32_t id);
void OnLanguagesClick(VX_WIDGET* toolbar, int32_t index, int32_t id);

void OpenFieldMenu(FormPalettes& palettes, VX_WIDGET* toolbar);
void OnFieldMenuCommand(VX_MENU* menu, int32_t id);
// Puts choice `index` into the row of FieldKey and commits it.
void ChooseField(FormPalettes& palettes, int32_t index);
// The palettes are going: a late menu command must not reach them.
void ForgetFieldMenuOwner(FormPalettes* palettes);

}  // namespace vx
