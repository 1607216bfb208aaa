// The items editor and the Colors dialog as the form designer's surface asks
// for them: the editor's input made from the control, and its result written
// back into the form, with the handler subs of the code half kept in step.
#pragma once

#include <string_view>

struct DesignSurface;

namespace vx {

struct MainWindow;

// Opens the items editor of the control (its pages for a tab control);
// nothing for a type without items. Afterwards the window's editor is set.
void OpenItemsEditor(MainWindow& window, DesignSurface* surface, std::u16string_view control);
// The same for a control's links.
void OpenLinksEditor(MainWindow& window, DesignSurface* surface, std::u16string_view control);
// Closes the open editor and, when accepted, applies its items to the form.
void FinishItemsEdit(MainWindow& window, bool accepted);
// The surface's items request: open, seed a new menu or toolbar ("new"), run, finish.
void EditControlItems(MainWindow& window, DesignSurface* surface, std::u16string_view control,
                      std::u16string_view mode);
// The surface's links request: open, run, finish.
void EditLabelLinks(MainWindow& window, DesignSurface* surface, std::u16string_view control);

// Opens the Colors dialog of the control (none for a type without colour slots).
void OpenColorsDialog(MainWindow& window, DesignSurface* surface, std::u16string_view control);
// Closes it and, when accepted, gives the control the chosen style and colours.
void FinishColorsDialog(MainWindow& window, bool accepted);
// The surface's colours request: open, run, finish.
void EditControlColors(MainWindow& window, DesignSurface* surface, std::u16string_view control);

}  // namespace vx
