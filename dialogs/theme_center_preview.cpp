// The preview at the right of the Theme Center: sample controls painted with
// the document in the variant edited, with its shape and styles, and the
// contrast status below the pages. Every stored edit ends here.
#include "base/text.h"
#include "core/i18n/i18n.h"
#include "dialogs/theme_center.h"
#include "dialogs/theme_center_parts.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxGroupBox/vxGroupBox.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxOptionButton/vxOptionButton.h"
#include "vxControls/vxProgressBar/vxProgressBar.h"
#include "vxControls/vxTextBox/vxTextBox.h"
#include "vxControls/vxToggle/vxToggle.h"

using vx::Translate;

namespace {

using namespace tc;

// The sample starts checked, so the preview shows the checked look of a box. BuildPreview makes
// one directly on the panel and one inside the group.
VX_WIDGET* Check(VX_WIDGET* parent) {
  VX_WIDGET* c = vxCheckBox_Create(parent, 1);
  vxCheckBox_SetText(c, Translate(u"designer.theme_check", u"Check box"));
  vxCheckBox_SetChecked(c, true);
  return c;
}

VX_WIDGET* Toggle(VX_WIDGET* parent) {
  VX_WIDGET* t = vxToggle_Create(parent, 1);
  vxToggle_SetChecked(t, true);
  return t;
}

// The selected style of the Styles page, or null.
const vx::ThemeStyle* SelectedStyle(const ThemeCenter& r) {
  // A list row is used directly as an index into `doc.styles`. Null covers no list yet, no
  // selection, and a row past the end of the styles, so the caller needs just one test.
  const int64_t row = r.stylesList ? vxListTree_GetCurSel(r.stylesList) : -1;
  return row >= 0 && static_cast<size_t>(row) < r.doc.styles.size() ? &r.doc.styles[static_cast<size_t>(row)]
                                                                       : nullptr;
}

// The status names just the first failing pair and counts the rest: with three failing, the text
// is the first one followed by " (2 more)". A single failing pair is shown without a count.
std::u16string ContrastStatus(const VXTHEME_COLORS& colors) {
  std::vector<std::u16string> failing;
  vx::CheckThemeContrast(colors, failing);
  if (failing.empty()) return Translate(u"designer.theme_contrast_ok", u"Contrast: every pair passes AA");
  if (failing.size() == 1) return failing.front();
  const std::u16string more = vx::FormatText(Translate(u"designer.theme_contrast_more", u"{} more"),
                                             {vx::U16(std::to_string(failing.size() - 1))});
  return failing.front() + u" (" + more + u")";
}

// The samples show the theme; they edit nothing, so Tab passes them by on
// its way from the pages to Save.
void SkipInTabOrder(VX_WIDGET* w) {
  // Walks the children from last to first and goes down into each. `w` itself keeps its tab stop;
  // only what lies inside it is changed.
  for (VX_WIDGET* c = w->lastChild; c; c = c->prev) {
    c->tabStop = 0;
    SkipInTabOrder(c);
  }
}

}  // namespace

namespace tc {

void BuildPreview(ThemeCenter& r, VX_WIDGET* panel) {
  r.previewLabel = MakeLabel(panel, Translate(u"designer.theme_preview", u"Preview"));
  r.previewButton = vxButton_Create(panel, 1);
  vxButton_SetText(r.previewButton, Translate(u"designer.theme_button", u"Button"));
  r.styleButton = vxButton_Create(panel, 1);
  r.styleCheck = Check(panel);
  r.styleToggle = Toggle(panel);
  r.previewGroup = vxGroupBox_Create(panel, 1);
  vxGroupBox_SetText(r.previewGroup, Translate(u"designer.theme_group", u"Options"));
  r.groupCheck = Check(r.previewGroup);
  r.groupOption = vxOptionButton_Create(r.previewGroup, 1, 1);
  vxOptionButton_SetText(r.groupOption, Translate(u"designer.theme_option", u"Option"));
  vxOptionButton_SetChecked(r.groupOption, true);
  r.groupToggle = Toggle(r.previewGroup);
  r.previewText = vxTextBox_Create(panel, 1, false);
  vxTextBox_SetText(r.previewText, Translate(u"designer.theme_text", u"Text"));
  r.previewCombo = vxComboBox_Create(panel, 1);
  vxComboBox_AddItem(r.previewCombo, Translate(u"designer.theme_option", u"Option"), 0, nullptr);
  vxComboBox_SetCurSel(r.previewCombo, 0);
  r.previewProgress = vxProgressBar_Create(panel, 1, 0);
  vxProgressBar_SetRange(r.previewProgress, 0, 100);
  vxProgressBar_SetPos(r.previewProgress, 60);
  // This has to come last: it reaches only widgets that exist by now, and a sample made after it
  // would stay in the Tab order. The samples inside the group are reached through the recursion.
  SkipInTabOrder(panel);
}

// Positions down to the group are in unscaled units: the pitch `p` is 28 + 4 = 32, and the first
// button sits at 44 + 4 = 48. The check box is 280 - 40 - 48 = 192 wide and ends at 208, which
// leaves one margin before the toggle at 216. From the group's client area on, everything is in
// pixels, with S applied to each constant.
void LayoutPreview(ThemeCenter& r) {
  const int32_t m = kM, h = kH, iw = kPW - 4 * m, half = m / 2, p = h + half, y0 = h + 2 * m;
  Place(r, r.previewLabel, 2 * m, 2 * m, iw, h);
  Place(r, r.previewButton, 2 * m, y0 + half, iw, h);
  const int32_t y1 = y0 + half + p;
  Place(r, r.styleButton, 2 * m, y1, iw, h);
  Place(r, r.styleCheck, 2 * m, y1 + p, kPW - 5 * m - 48, h);
  Place(r, r.styleToggle, iw + 2 * m - 48, y1 + p, 48, h);
  const int32_t y2 = y1 + 2 * p;
  // The group's insets (caption and frame) come from its own client area.
  Place(r, r.previewGroup, 2 * m, y2, iw, 3 * h + m);
  VXRECT inner{};
  vxGroupBox_GetClientRect(r.previewGroup, &inner);
  // What the caption and frame take is the outer height less the client height, so the group needs
  // real bounds before it can be measured. At a scale of 1, an outer height of 92 with a client
  // height of 70 gives insets of 22 and a final height of 114. The 92 units then left inside fit
  // three rows exactly: 2 * 32 + 28.
  const int32_t insets = r.previewGroup->height - (inner.bottom - inner.top);
  const int32_t groupHeight = S(r, 3 * h + m) + insets;
  vxWidget_SetBounds(r.previewGroup, S(r, 2 * m), S(r, y2), S(r, iw), groupHeight);
  // Read again, because the rectangle fetched above belongs to the height before the insets were
  // added.
  vxGroupBox_GetClientRect(r.previewGroup, &inner);
  const int32_t innerWidth = inner.right - inner.left;
  vxWidget_SetBounds(r.groupCheck, inner.left, inner.top, innerWidth, S(r, h));
  vxWidget_SetBounds(r.groupOption, inner.left, inner.top + S(r, p), innerWidth, S(r, h));
  vxWidget_SetBounds(r.groupToggle, inner.left, inner.top + 2 * S(r, p), S(r, 48), S(r, h));
  const int32_t y3 = S(r, y2 + m) + groupHeight;
  vxWidget_SetBounds(r.previewText, S(r, 2 * m), y3, S(r, iw), S(r, h));
  vxWidget_SetBounds(r.previewCombo, S(r, 2 * m), y3 + S(r, p), S(r, iw), S(r, h));
  vxWidget_SetBounds(r.previewProgress, S(r, 2 * m), y3 + 2 * S(r, p), S(r, iw), S(r, h));
}

}  // namespace tc

// Redraws everything that depends on the document's colours. It does nothing until the form
// exists.
void RefreshThemePreview(ThemeCenter& r) {
  if (!r.form) return;
  const VXTHEME_COLORS colors = VariantColors(r);
  const VXTHEME_SHAPE shape = vx::ThemeShape(r.doc);
  // The recipes are rebuilt from the document first, because the call below hands over the styles
  // and types held in `runtime` together with their counts.
  vx::BuildThemeRecipes(r.runtime, r.doc);
  vxWidget_SetTheme(r.preview, &colors, &shape, vx::ThemeRecipes_Styles(r.runtime),
                    static_cast<int32_t>(r.runtime.styles.size()), vx::ThemeRecipes_Types(r.runtime),
                    static_cast<int32_t>(r.runtime.types.size()));
  const vx::ThemeStyle* style = SelectedStyle(r);
  // The three style samples follow the selected style by its name. With none selected their recipe
  // is cleared and they are hidden, while the other samples stay to show the plain theme.
  for (VX_WIDGET* sample : {r.styleButton, r.styleCheck, r.styleToggle}) {
    if (style) vxTheme_SetRecipeNamed(sample, vx::U8(style->name), nullptr, 0);
    else vxTheme_ClearRecipe(sample);
    vxWidget_SetVisible(sample, style != nullptr);
  }
  if (style) vxButton_SetText(r.styleButton, style->name);
  ShowRoleSwatch(r);
  SetSwatch(r.accentSwatch, colors.Accent);
  // Every row is recoloured, even when the edit was made on another page: a row set to "@Accent"
  // or left to the theme changes as soon as that theme colour does.
  for (int32_t j = 0; j < kThemeStyleRows; ++j) SetSwatch(r.styleRowSwatches[j], StyleRowColor(r, j));
  SetThemeStatus(r, ContrastStatus(colors));
  vxWidget_Invalidate(r.roleList);
  vxForm_Invalidate(r.form);
}
