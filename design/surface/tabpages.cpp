/*
 * Swaps a tab control's pages for the edited rows in two phases. All refusals are tested first,
 * while the document is still untouched; only then are captions, glyphs and ids rebuilt side by
 * side and the child controls renumbered. RowOfPage serves both phases: it shows which old pages
 * were dropped, and later where each kept page went.
 */
#include "design/surface/tabpages.h"

#include "vxControls/vxFormUtils/vxFormUtils.h"

namespace vx {

int32_t RowOfPage(const std::vector<FormItem>& rows, int32_t page) {
  for (size_t r = 0; r < rows.size(); ++r)
    if (rows[r].number == page) return static_cast<int32_t>(r);
  return -1;
}

std::u16string SetTabPages(FormDoc& doc, int32_t index, const std::vector<FormItem>& rows) {
  if (index < 0 || static_cast<size_t>(index) >= doc.controls.size()) return u"there is no such control";
  const std::u16string name = doc.controls[static_cast<size_t>(index)].name;
  const std::vector<std::u16string>& pages = doc.controls[static_cast<size_t>(index)].pages;
  for (size_t k = 0; k < pages.size(); ++k) {
    const int32_t page = static_cast<int32_t>(k);
    if (RowOfPage(rows, page) >= 0) continue;
    for (const FormControl& c : doc.controls)
      if (c.page == page && FormUtil_EqualNoCase(c.parent, name))
        return u"page '" + pages[k] + u"' still holds controls";
  }
  if (rows.empty()) return u"a tab control needs a page";

  FormControl& tabs = doc.controls[static_cast<size_t>(index)];
  tabs.pages.clear();
  tabs.page_glyphs.clear();
  tabs.page_ids.clear();
  for (const FormItem& row : rows) {
    tabs.pages.push_back(row.text);
    tabs.page_glyphs.push_back(row.glyph);
    tabs.page_ids.push_back(row.id);
  }
  NormalizeControlIds(tabs, false);

  // A row made in the editor has the source index -1; a child that is on
  // no page (-1) is not one of its controls and keeps its page.
  for (FormControl& c : doc.controls) {
    // Each child is moved once, straight from its old number, so pages can trade places. With rows
    // numbered 2 and 0, a child on page 2 goes to 0 and one on page 0 goes to 1.
    if (c.page < 0 || !FormUtil_EqualNoCase(c.parent, name)) continue;
    const int32_t row = RowOfPage(rows, c.page);
    if (row >= 0) c.page = row;
  }
  return {};
}

}  // namespace vx
