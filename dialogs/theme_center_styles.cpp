// The Styles page: the document's named styles, adding, removing and
// renaming them, and where the selected style takes each role's colour from
// (the theme's own, a fixed colour or pair, or another role), one row per
// role in the record's style row order.
#include <algorithm>

#include "base/text.h"
#include "core/i18n/i18n.h"
#include "core/textcase/textcase.h"
#include "design/formfile/formfile.h"
#include "dialogs/theme_center.h"
#include "dialogs/theme_center_parts.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxComboBox/vxComboBox.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxPanel/vxPanel.h"
#include "vxControls/vxScrollPanel/vxScrollPanel.h"
#include "vxControls/vxTextBox/vxTextBox.h"

using vx::Translate;

namespace {

using namespace tc;

// Rows shown while "Show all roles" is off. It is also the number of fixed captions in
// BuildStylesPage, so the two change together.
constexpr int32_t kShortRows = 4;

// Gives -1 for no list, no selection or a row past the styles; callers test for a negative value
// before they index. It relies on list rows and `doc.styles` being in the same order.
int32_t SelectedStyleIndex(const ThemeCenter& r) {
  const int64_t row = r.stylesList ? vxListTree_GetCurSel(r.stylesList) : -1;
  return row >= 0 && static_cast<size_t>(row) < r.doc.styles.size() ? static_cast<int32_t>(row) : -1;
}

// Does no range check of its own: `row` must lie in 0 to kThemeStyleRows - 1, which callers check
// or loop over. `styleRowOrder` must be filled before BuildStylesPage runs, since the captions are
// read through here.
std::u16string RowRoleName(const ThemeCenter& r, int32_t row) {
  return vx::U16(vxTheme_RoleName(r.styleRowOrder[row]));
}

void OnStyleSelChange(VX_WIDGET* list, int64_t) {
  ThemeCenter* r = CenterOf(list);
  // While `updating` is set the selection is being changed by code, and that code shows the fields
  // itself, as AddStyle does.
  if (!r || r->updating) return;
  ShowStyleName(*r);
  RefreshThemePreview(*r);
}

void OnRowCombo(VX_WIDGET* combo, int32_t, int32_t) {
  ThemeCenter* r = CenterOf(combo);
  if (!r || r->updating) return;
  // The row is found by comparing the widget with the stored combos, and the choice itself is read
  // back in ChooseStyleSource.
  for (int32_t j = 0; j < kThemeStyleRows; ++j)
    if (r->styleRowCombos[j] == combo) return ChooseStyleSource(*r, j);
}

void OnAllRoles(VX_WIDGET* box, bool) {
  // Needs no check of `updating`, since it only lays the rows out again and changes nothing in the
  // document.
  if (ThemeCenter* r = CenterOf(box)) LayoutStyleRows(*r);
}

// "#112233|#445566" shown as "#112233 | #445566".
std::u16string ShownSource(const std::u16string& source) {
  // For display only; the stored source keeps its form without spaces, which StyleRowColor splits
  // at the bar.
  const size_t bar = source.find(u'|');
  if (bar == std::u16string::npos) return source;
  return source.substr(0, bar) + u" | " + source.substr(bar + 1);
}

}  // namespace

namespace tc {

void BuildStylesPage(ThemeCenter& r, VX_WIDGET* page) {
  r.stylesList = vxListTree_Create(page, 1);
  vxListTree_SetBorderWidth(r.stylesList, 1);
  vxListTree_SetPaintCallback(r.stylesList, vxListTree_PaintRowDefault);
  vxListTree_SetTooltipCallback(r.stylesList, NoListTooltip);
  vxListTree_SetSelChangeCallback(r.stylesList, OnStyleSelChange);
  r.styleAdd = MakeButton(page, 1, u"designer.item_add", u"Add");
  r.styleRemove = MakeButton(page, 1, u"designer.item_remove", u"Remove");
  r.styleNameLabel = MakeLabel(page, Translate(u"designer.name", u"Name"));
  r.styleNameBox = MakeTextBox(page);
  r.styleRowsPanel = vxPanel_Create(page, 1);
  vxPanel_SetBorderStyle(r.styleRowsPanel, 1);
  r.styleScroll = vxScrollPanel_Create(r.styleRowsPanel, 1);
  VX_WIDGET* content = vxScrollPanel_GetContent(r.styleScroll);
  // These captions are fixed while the role behind a row comes from `styleRowOrder`, so that order
  // has to begin with the four roles in this sequence. Later rows show the role's own name.
  static constexpr const char16_t* kFirstLabels[kShortRows][2] = {
      {u"designer.theme_role_face", u"Face"},
      {u"designer.theme_text", u"Text"},
      {u"designer.theme_role_border", u"Border"},
      {u"designer.theme_accent", u"Accent"},
  };
  for (int32_t j = 0; j < kThemeStyleRows; ++j) {
    r.styleRowLabels[j] =
        MakeLabel(content, j < kShortRows ? Translate(kFirstLabels[j][0], kFirstLabels[j][1]) : RowRoleName(r, j));
    VX_WIDGET* combo = vxComboBox_Create(content, j);
    // The item order is a contract with ShowStyleRows and ChooseStyleSource: 0 is the theme's own
    // colour, 1 a fixed colour, and role n is item n + 2, so role 5 is item 7. An item added
    // before the roles means changing that offset in both.
    vxComboBox_AddItem(combo, Translate(u"designer.theme_from_theme", u"(theme)"), 0, nullptr);
    vxComboBox_AddItem(combo, Translate(u"designer.theme_fixed", u"Color..."), 1, nullptr);
    for (uint32_t role = 0; role < static_cast<uint32_t>(kThemeRoleCount); ++role)
      vxComboBox_AddItem(combo, u"@" + vx::U16(vxTheme_RoleName(role)), static_cast<int32_t>(role) + 2, nullptr);
    vxComboBox_SetSelChangeCallback(combo, OnRowCombo);
    r.styleRowCombos[j] = combo;
    r.styleRowSwatches[j] = MakeSwatch(content);
    // The row is coded into the id: row 3 has Pick 203 and Reset 303. The two ranges stay apart as
    // long as there are no more than 100 rows.
    r.styleRowPicks[j] = MakeButton(content, 200 + j, u"designer.theme_pick", u"Pick...");
    r.styleRowResets[j] = MakeButton(content, 300 + j, u"designer.theme_reset", u"Reset");
  }
  r.allRolesCheck = vxCheckBox_Create(page, 1);
  vxCheckBox_SetText(r.allRolesCheck, Translate(u"designer.theme_all_roles", u"Show all roles"));
  vxCheckBox_SetCheckChangedCallback(r.allRolesCheck, OnAllRoles);
}

// `width` and `height` are already pixels, so only constants go through S. At a scale of 1 and a
// height of 500, the buttons take 8 to 36, the list 44 to 128, the rows panel 144 to 456 and the
// check box 464 to 492. The std::max calls keep sizes from going negative on a tiny page.
void LayoutStylesPage(ThemeCenter& r, int32_t width, int32_t height) {
  const int32_t m = S(r, kM), h = S(r, kH);
  const int32_t addW = FitButton(r.styleAdd, S(r, 90)), removeW = FitButton(r.styleRemove, S(r, 90));
  vxWidget_SetBounds(r.styleAdd, m, m, addW, h);
  vxWidget_SetBounds(r.styleRemove, 2 * m + addW, m, removeW, h);
  int32_t labelW = 0, labelH = 0;
  // The caption is measured because its length depends on the language; the name box takes
  // whatever width is left.
  vxLabel_MeasureText(r.styleNameLabel, &labelW, &labelH);
  labelW = std::max(S(r, 56), labelW + m);
  vxWidget_SetBounds(r.styleNameLabel, 4 * m + addW + removeW, m, labelW, h);
  const int32_t nameX = 4 * m + addW + removeW + labelW;
  vxWidget_SetBounds(r.styleNameBox, nameX, m, std::max(0, width - m - nameX), h);
  vxWidget_SetBounds(r.stylesList, m, h + 2 * m, std::max(0, width - 2 * m), 3 * h);
  const int32_t rowsHeight = std::max(0, height - (5 * h + 6 * m));
  vxWidget_SetBounds(r.styleRowsPanel, m, 4 * (h + m), std::max(0, width - 2 * m), rowsHeight);
  vxWidget_SetBounds(r.styleScroll, S(r, 4), S(r, 4), std::max(0, width - 2 * m - S(r, 8)),
                     std::max(0, rowsHeight - S(r, 8)));
  vxWidget_SetBounds(r.allRolesCheck, m, height - (h + m), std::max(0, width - 2 * m), h);
  // Comes after the scroll panel has its bounds, because the combo width is worked out from its
  // content width.
  LayoutStyleRows(r);
}

// Adds the names in document order, which keeps a list row equal to its style's index. The first
// style ends up selected, whatever was selected before.
void FillStylesList(ThemeCenter& r) {
  vxListTree_Clear(r.stylesList);
  for (size_t i = 0; i < r.doc.styles.size(); ++i) vxListTree_AddString(r.stylesList, r.doc.styles[i].name, i, 0);
  if (!r.doc.styles.empty()) vxListTree_SetCurSel(r.stylesList, 0);
}

bool ApplyStyleField(ThemeCenter& r, VX_WIDGET* control) {
  if (control != r.styleNameBox) return false;
  const int32_t at = SelectedStyleIndex(r);
  // With no style selected nothing is stored, but the result is still true, because the control
  // belongs to this page. The trimmed name goes to the document and the list; the box is left as
  // typed.
  if (at >= 0) {
    r.doc.styles[static_cast<size_t>(at)].name = vx::TrimSpaces(vxTextBox_GetText(r.styleNameBox));
    vxListTree_SetItemText(r.stylesList, at, r.doc.styles[static_cast<size_t>(at)].name);
  }
  RefreshThemePreview(r);
  return true;
}

}  // namespace tc

// A style stores only the roles it overrides. Empty text therefore means "use the theme's own
// colour", and it is also the answer for no selected style or a row out of range.
std::u16string StyleSource(const ThemeCenter& r, int32_t row) {
  const int32_t at = SelectedStyleIndex(r);
  if (at < 0 || row < 0 || row >= kThemeStyleRows) return {};
  const ValueList& colors = r.doc.styles[static_cast<size_t>(at)].colors;
  const int32_t entry = ValueList_IndexOf(colors, RowRoleName(r, row));
  return entry >= 0 ? colors[static_cast<size_t>(entry)].value : std::u16string();
}

void SetStyleSource(ThemeCenter& r, int32_t row, const std::u16string& text) {
  const int32_t at = SelectedStyleIndex(r);
  if (at < 0 || row < 0 || row >= kThemeStyleRows) return;
  ValueList& colors = r.doc.styles[static_cast<size_t>(at)].colors;
  const std::u16string role = RowRoleName(r, row);
  // Empty text removes the entry instead of storing an empty value, so the role follows the theme
  // again.
  if (!text.empty()) {
    ValueList_Set(colors, role, text, 0);
  } else {
    const int32_t entry = ValueList_IndexOf(colors, role);
    if (entry >= 0) colors.erase(colors.begin() + entry);
  }
  ShowStyleRows(r);
  RefreshThemePreview(r);
}

// Resolves a row to the colour it shows in the variant being edited. A source that can't be
// parsed, or that names an unknown role, falls through to the theme's colour for the row's own
// role; a row out of range gives role 0.
uint32_t StyleRowColor(const ThemeCenter& r, int32_t row) {
  const VXTHEME_COLORS colors = VariantColors(r);
  const std::u16string s = StyleSource(r, row);
  uint32_t argb = 0;
  if (!s.empty() && s[0] != u'@') {
    const size_t bar = s.find(u'|');
    // The dark half comes first: "#112233|#445566" gives #112233 when `dark` is set and #445566
    // otherwise. A source without a bar serves both variants.
    const std::u16string half = bar == std::u16string::npos ? s : r.dark ? s.substr(0, bar) : s.substr(bar + 1);
    if (vx::ParseHexColor(half, &argb)) return argb;
  } else if (!s.empty()) {
    // The reference is looked up in the theme's colours, not in this style: "@Accent" gives the
    // theme's Accent even if the style overrides Accent itself.
    const int32_t role = vxTheme_RoleIndex(vx::U8(s.substr(1)));
    if (role >= 0) return vxTheme_GetRole(&colors, static_cast<uint32_t>(role));
  }
  const int32_t own = row >= 0 && row < kThemeStyleRows ? static_cast<int32_t>(r.styleRowOrder[row]) : 0;
  return vxTheme_GetRole(&colors, static_cast<uint32_t>(own));
}

void ShowStyleRows(ThemeCenter& r) {
  if (!r.form) return;
  // Filling the combos must not count as a choice by the user: while the guard is up, OnRowCombo
  // returns before it can write to the document.
  Updating guard(r);
  const bool selected = SelectedStyleIndex(r) >= 0;
  for (int32_t j = 0; j < kThemeStyleRows; ++j) {
    const std::u16string s = StyleSource(r, j);
    // Item 1 goes back to its plain caption unless this row has a fixed colour; otherwise it would
    // keep the colour text of the style shown before.
    std::u16string fixedText = Translate(u"designer.theme_fixed", u"Color...");
    int32_t choice = 0;
    if (!s.empty() && s[0] != u'@') {
      fixedText = ShownSource(s);
      choice = 1;
    } else if (!s.empty()) {
      const int32_t role = vxTheme_RoleIndex(vx::U8(s.substr(1)));
      // An unknown role name shows as "(theme)", matching the colour StyleRowColor falls back to.
      // Reset stays enabled for it, because there is still an entry to remove.
      choice = role >= 0 ? role + 2 : 0;
    }
    vxComboBox_SetItemText(r.styleRowCombos[j], 1, fixedText);
    vxComboBox_SetCurSel(r.styleRowCombos[j], choice);
    SetSwatch(r.styleRowSwatches[j], StyleRowColor(r, j));
    vxWidget_SetEnabled(r.styleRowCombos[j], selected);
    vxWidget_SetEnabled(r.styleRowPicks[j], selected);
    vxWidget_SetEnabled(r.styleRowResets[j], selected && !s.empty());
  }
}

void ChooseStyleSource(ThemeCenter& r, int32_t row) {
  if (row < 0 || row >= kThemeStyleRows) return;
  const int32_t a = vxComboBox_GetCurSel(r.styleRowCombos[row]);
  if (a < 0) return;
  if (a == 1) {
    const std::u16string s = StyleSource(r, row);
    // Switching to a fixed colour starts from the one the row shows now, so the look in the edited
    // variant doesn't jump. A row that is already fixed is left alone, which keeps a dark and
    // light pair whole.
    if (s.empty() || s[0] == u'@') SetStyleSource(r, row, vx::FormatHexColor(StyleRowColor(r, row)));
    return;
  }
  if (a == 0) return SetStyleSource(r, row, u"");
  SetStyleSource(r, row, u"@" + vx::U16(vxTheme_RoleName(static_cast<uint32_t>(a - 2))));
}

void PickStyleColor(ThemeCenter& r, int32_t row) {
  if (row < 0 || row >= kThemeStyleRows) return;
  uint32_t color = StyleRowColor(r, row);
  uint8_t alpha = static_cast<uint8_t>(color >> 24);
  if (!AskColor(r, &color, &alpha)) return;
  // The alpha travels apart from the colour, so the top byte is masked off and replaced: colour
  // 0xFF445566 with alpha 0x80 is stored as 0x80445566. The result is a single colour, which
  // replaces a pair if the row had one.
  SetStyleSource(r, row, vx::FormatHexColor((static_cast<uint32_t>(alpha) << 24) | (color & 0xFFFFFFu)));
}

void ShowStyleName(ThemeCenter& r) {
  if (!r.form) return;
  {
    // The guard covers just the filling of the name box; ShowStyleRows sets its own.
    Updating guard(r);
    const int32_t at = SelectedStyleIndex(r);
    vxTextBox_SetText(r.styleNameBox, at >= 0 ? r.doc.styles[static_cast<size_t>(at)].name : std::u16string());
    vxWidget_SetEnabled(r.styleNameBox, at >= 0);
  }
  ShowStyleRows(r);
}

void AddStyle(ThemeCenter& r) {
  // The search starts at the count plus one and ignores case: with "Style1" and "style3" present,
  // 3 is taken and the new style becomes "Style4".
  int64_t n = static_cast<int64_t>(r.doc.styles.size()) + 1;
  auto taken = [&](int64_t k) {
    const std::u16string name = vx::LowerText(u"Style" + vx::U16(std::to_string(k)));
    for (const vx::ThemeStyle& s : r.doc.styles)
      if (vx::LowerText(s.name) == name) return true;
    return false;
  };
  while (taken(n)) ++n;
  vx::ThemeStyle style;
  style.name = u"Style" + vx::U16(std::to_string(n));
  // The new style starts with two role references, so its samples can differ from the plain theme
  // at once and follow later changes to those theme colours.
  ValueList_Set(style.colors, u"Surface", u"@Accent", 0);
  ValueList_Set(style.colors, u"Text", u"@SelectedText", 0);
  r.doc.styles.push_back(std::move(style));
  const int64_t row = vxListTree_AddString(r.stylesList, r.doc.styles.back().name, r.doc.styles.size() - 1, 0);
  {
    // The selection is set quietly, then the fields and the preview are refreshed once below
    // instead of through OnStyleSelChange as well.
    Updating guard(r);
    vxListTree_SetCurSel(r.stylesList, row);
  }
  ShowStyleName(r);
  RefreshThemePreview(r);
}

void RemoveStyle(ThemeCenter& r) {
  const int32_t at = SelectedStyleIndex(r);
  if (at < 0) return;
  RemoveStyleAt(r.doc.styles, at);
  // Styles behind the removed one move up by an index, so the list has to be filled again before a
  // row is used as an index.
  ShowThemeFields(r);
  RefreshThemePreview(r);
}

// Works on the bare vector and checks the index itself, so it needs no dialog; an index out of
// range changes nothing.
void RemoveStyleAt(std::vector<vx::ThemeStyle>& styles, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= styles.size()) return;
  styles.erase(styles.begin() + index);
}

void LayoutStyleRows(ThemeCenter& r) {
  if (!r.form || !r.styleScroll) return;
  const int32_t m = S(r, kM), h = S(r, kH), c = h + m;
  const int32_t shown = vxCheckBox_GetChecked(r.allRolesCheck) ? kThemeStyleRows : kShortRows;
  vxScrollPanel_SetContentHeight(r.styleScroll, shown * c);
  vxScrollPanel_SetLineHeight(r.styleScroll, kH + kM);
  // The short view starts at the top, since an offset left from the long list could lie past its
  // four rows.
  if (shown == kShortRows) vxScrollPanel_ScrollTo(r.styleScroll, 0);
  int32_t e = S(r, 70);
  // Hidden rows are measured too, so the columns stay put when "Show all roles" is switched.
  for (VX_WIDGET* label : r.styleRowLabels) {
    int32_t w = 0, th = 0;
    vxLabel_MeasureText(label, &w, &th);
    e = std::max(e, w + m);
  }
  // One width for every row's Pick and Reset, so the columns line up.
  const int32_t f = std::max(FitButton(r.styleRowPicks[0], S(r, 70)), FitButton(r.styleRowResets[0], S(r, 70)));
  // The combo takes what the other columns leave, but at least 80 units. At a scale of 1 with a
  // content width of 600, a label column of 70 and buttons of 70, it gets 600 - (28 + 140 + 32 +
  // 70) = 330. Reset then ends at 592, one margin short of the edge.
  const int32_t d = std::max(S(r, 80), vxScrollPanel_GetContentWidth(r.styleScroll) - (h + 2 * f + 4 * m + e));
  for (int32_t j = 0; j < kThemeStyleRows; ++j) {
    const int32_t y = j * c;
    vxWidget_SetBounds(r.styleRowLabels[j], 0, y, e, h);
    vxWidget_SetBounds(r.styleRowCombos[j], e, y, d, h);
    vxWidget_SetBounds(r.styleRowSwatches[j], e + d + m, y + S(r, 2), h, h - S(r, 4));
    vxWidget_SetBounds(r.styleRowPicks[j], e + d + h + 2 * m, y, f, h);
    vxWidget_SetBounds(r.styleRowResets[j], e + d + h + 3 * m + f, y, f, h);
    // Visibility is set on every row in both directions, so the same loop hides the extra rows and
    // brings them back.
    for (VX_WIDGET* w : {r.styleRowLabels[j], r.styleRowCombos[j], r.styleRowSwatches[j], r.styleRowPicks[j],
                         r.styleRowResets[j]})
      vxWidget_SetVisible(w, j < shown);
  }
  vxScrollPanel_Relayout(r.styleScroll);
  vxForm_Invalidate(r.form);
}
