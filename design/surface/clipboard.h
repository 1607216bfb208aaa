// The controls clipboard: controls travel between forms, and within one, as
// a complete .vxform text on the system clipboard, whose form caption is
// the marker "vxEdit controls" and whose size is 400 by 300. The copied
// controls lose their event handlers (and their items' handlers); a copied
// control whose container was not copied comes to the form's level. The
// surface's copy, cut and paste commands move the text to and from the
// clipboard, choose the paste target and select the pasted controls.
// UI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "design/formfile/formdoc.h"

namespace vx {

// The form caption that marks a controls text.
inline constexpr std::u16string_view kControlsTextCaption = u"vxEdit controls";

// The listed controls (and their contents) as controls text; "" when no
// listed name names a control.
std::u16string CopyControlsText(const FormDoc& doc, const std::vector<std::u16string>& names);
// Whether the text is worth trying to paste: it holds the marker.
bool IsControlsText(std::u16string_view text);
// Adds the controls of a controls text to the document under new names.
// The pasted top-level controls go into `parent` and `page` (components to
// the form) at their positions moved by (x, y); with `relative` set the
// block's top-left corner lands on (x, y) instead. `pasted` receives the
// new names of the top-level controls. False and the document unchanged
// when the text is no controls text, names a type the catalogue lacks or
// puts controls inside each other in a ring.
// With `keepNames` a control keeps the name it had in the text while no
// control of the document (nor one pasted before it) has that name: the
// controls a cut took off the form come back as themselves. Copies with a
// tab index come after the tab order of the controls already beside them;
// so do controls that came back under their names unless `keepTabIndexes`
// says they came back into the sibling group the cut took them from, where
// their old place in the order is still free.
bool PasteControlsText(FormDoc& doc, std::u16string_view text, std::u16string_view parent, int32_t page, int32_t x,
                       int32_t y, bool relative, std::vector<std::u16string>& pasted, bool keepNames = false,
                       bool keepTabIndexes = false);

}  // namespace vx
