// The pages of a page container (a TabControl): applying the rows of the
// items editor to the control's captions, glyphs and ids, with the controls
// on each page moved to the page's new position. A page that still holds
// controls is never dropped and a tab control keeps at least one page; the
// error texts are plain English and the control is left as it was on
// either. UI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "design/formfile/formdoc.h"

namespace vx {

// Replaces the pages of the control at `index` by the rows, in row order.
// Of each row count `text` (caption), `glyph`, `id` (-1 for none) and
// `number`, which carries the row's source index: the index of the page
// the row was made from, -1 for a page added in the editor. Returns "" or
// "page 'Caption' still holds controls" / "a tab control needs a page".
std::u16string SetTabPages(FormDoc& doc, int32_t index, const std::vector<FormItem>& rows);
// The first of those rows made from the existing page `page`, -1 when none
// is: where SetTabPages puts that page.
int32_t RowOfPage(const std::vector<FormItem>& rows, int32_t page);

}  // namespace vx
