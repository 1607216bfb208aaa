// The Toolbox palette's two lists. The toolbox lists the control types that
// can be placed (the pointer, the custom control, then the catalogue sorted
// by name): choosing a row arms that type on the surface, activating it
// inserts a control at once. The object tree lists the form and its
// controls nested by parent: choosing a row selects that control. Every row
// carries an integer as its item data. UI thread only.
#pragma once

#include <cstdint>
#include <string>

struct VX_WIDGET;

namespace vx {

struct FormPalettes;

void FillToolbox(FormPalettes& palettes);
// Lets the toolbox tell a row walked to with the keys from one clicked:
// only a click hands the keyboard focus to the surface.
void WatchToolboxKeys(VX_WIDGET* list);
// True while a list that WatchToolboxKeys watches handles a key: the row it
// chooses then is one walked to on the way, not one picked.
bool WalkingToolboxWithKeys();
// "" for the pointer row, "Custom", or the catalogue display name of the row.
std::u16string ToolboxRowType(VX_WIDGET* list, int64_t row);
void OnToolboxSelChange(VX_WIDGET* list, int64_t row);
void OnToolboxActivate(VX_WIDGET* list, int64_t row);
void FillObjectTree(FormPalettes& palettes);
void OnObjectTreeSelChange(VX_WIDGET* list, int64_t row);
// Makes a click on the tree's current row a choice too, so that it keeps
// only that control when several are selected.
void WatchObjectTreeClicks(VX_WIDGET* list);

}  // namespace vx
