// The variant edited (Dark/Light), the accent row of the Theme page and the
// Colors page: the role list with a swatch per row, the role box, its swatch,
// "Pick..." and "Reset".
#include "base/text.h"
#include "core/i18n/i18n.h"
#include "core/textcase/textcase.h"
#include "design/formfile/formfile.h"
#include "dialogs/theme_center.h"
#include "dialogs/theme_center_parts.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxListTree/vxListTree.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxSelectBar/vxSelectBar.h"
#include "vxControls/vxTextBox/vxTextBox.h"

using vx::Translate;

namespace {

using namespace tc;

// Returns a live reference into the document, so a write through it changes the theme at once.
// `dark` picks the variant at the moment of the call; take the reference anew after the variant
// may have changed.
vx::ThemeVariant& EditedVariant(ThemeCenter& r) { return r.dark ? r.doc.dark : r.doc.light; }

// The row number doubles as the role number, which holds because BuildColorsPage adds the roles in
// order from 0. The result is -1 when the list is not built yet, nothing is selected or the row
// lies outside the role range, so callers test it before they use it as an index.
int32_t SelectedRole(const ThemeCenter& r) {
  const int64_t row = r.roleList ? vxListTree_GetCurSel(r.roleList) : -1;
  return row >= 0 && row < kThemeRoleCount ? static_cast<int32_t>(row) : -1;
}

std::u16string RoleName(uint32_t role) { return vx::U16(vxTheme_RoleName(role)); }

// The default painting comes first, since the swatch is drawn over the row it paints.
void PaintRoleRow(VXLISTTREE_PAINTINFO* p) {
  vxListTree_PaintRowDefault(p);
  if (p->Row < 0 || p->Row >= kThemeRoleCount) return;
  ThemeCenter* r = CenterOf(p->hList);
  if (!r) return;
  // Built from the document on each paint, so a role the variant does not store still shows the
  // colour it ends up with.
  const VXTHEME_COLORS colors = VariantColors(*r);
  VX_HOST* host = p->hList->host;
  // With a right edge of 300 at scale 1 the swatch spans 260 to 296, inset by 4 at the top and
  // bottom.
  const int32_t right = p->Rect.right - vxHost_Scale(host, 4);
  const VXRECT swatch{right - vxHost_Scale(host, 36), p->Rect.top + vxHost_Scale(host, 4), right,
                      p->Rect.bottom - vxHost_Scale(host, 4)};
  // Alpha is forced to full so that a translucent role shows its plain colour: 0x80112233 is
  // filled as 0xFF112233.
  vxPaint_SetFillColor(p->Painter, vxTheme_GetRole(&colors, static_cast<uint32_t>(p->Row)) | 0xFF000000u);
  vxPaint_FillRect(p->Painter, &swatch);
}

void OnRoleSelChange(VX_WIDGET* list, int64_t) {
  ThemeCenter* r = CenterOf(list);
  if (r && !r->updating) ShowRoleValue(*r);
}

}  // namespace

namespace tc {

void BuildColorsPage(ThemeCenter& r, VX_WIDGET* page) {
  r.roleList = vxListTree_Create(page, 1);
  // The rows must stay in role order: SelectedRole and PaintRoleRow both read the row number as
  // the role.
  for (uint32_t role = 0; role < static_cast<uint32_t>(kThemeRoleCount); ++role)
    vxListTree_AddString(r.roleList, RoleName(role), role, 0);
  vxListTree_SetPaintCallback(r.roleList, PaintRoleRow);
  vxListTree_SetTooltipCallback(r.roleList, NoListTooltip);
  vxListTree_SetSelChangeCallback(r.roleList, OnRoleSelChange);
  r.roleBox = MakeTextBox(page);
  r.roleSwatch = MakeSwatch(page);
  r.rolePick = MakeButton(page, 1, u"designer.theme_pick", u"Pick...");
  r.roleReset = MakeButton(page, 1, u"designer.theme_reset", u"Reset");
}

void LayoutColorsPage(ThemeCenter& r, int32_t width, int32_t height) {
  const int32_t m = S(r, kM), h = S(r, kH);
  const int32_t y = LayoutListAndRow(r, r.roleList, width, height);
  vxWidget_SetBounds(r.roleBox, m, y, S(r, 140), h);
  vxWidget_SetBounds(r.roleSwatch, 2 * m + S(r, 140), y + S(r, 2), h, h - S(r, 4));
  // Reset is placed after the width FitButton gives for Pick, so a longer translated caption moves
  // it to the right instead of overlapping it.
  const int32_t pickX = 3 * m + h + S(r, 140), pickW = FitButton(r.rolePick, S(r, 100));
  vxWidget_SetBounds(r.rolePick, pickX, y, pickW, h);
  vxWidget_SetBounds(r.roleReset, pickX + pickW + m, y, FitButton(r.roleReset, S(r, 100)), h);
}

// True means the control was one of the two colour boxes, even when its text could not be stored;
// false means it belongs to neither.
bool ApplyColorField(ThemeCenter& r, VX_WIDGET* control) {
  if (control == r.accentBox) {
    const std::u16string typed = vxTextBox_GetText(r.accentBox);
    const std::u16string t = vx::TrimSpaces(typed);
    // This test comes first and uses the untrimmed text. If the document has no accent and the box
    // shows #3366FF, typing a character and deleting it again leaves the accent empty instead of
    // storing #3366FF.
    if (typed == r.accentOrigin.shown) {
      r.doc.accent = r.accentOrigin.had ? r.accentOrigin.value : std::u16string();
    } else if (t.empty()) {
      // An emptied box removes the theme's own accent.
      r.doc.accent.clear();
    } else {
      const std::u16string n = vx::NormalizeColorText(t, false, false);
      // The last accepted accent stays in the document while the text is not a colour, and the
      // preview is left alone.
      if (n.empty()) return true;  // kept as typed, not stored
      r.doc.accent = n;
    }
    RefreshThemePreview(r);
    return true;
  }
  if (control == r.roleBox) {
    const std::u16string typed = vxTextBox_GetText(r.roleBox);
    const int32_t role = SelectedRole(r);
    // Text other than what the dialog filled in goes through SetRoleColor, which trims, checks and
    // stores it. It also covers the case without a selected role by doing nothing.
    if (role < 0 || typed != r.roleOrigin.shown) {
      SetRoleColor(r, typed);
      return true;
    }
    ValueList& roles = EditedVariant(r).roles;
    const std::u16string name = RoleName(static_cast<uint32_t>(role));
    const int32_t at = ValueList_IndexOf(roles, name);
    // The earlier value goes back exactly as it was held, without being normalised again. If the
    // variant held none, the entry made by the typing in between is erased, if there is one.
    if (r.roleOrigin.had) ValueList_Set(roles, name, r.roleOrigin.value, 0);
    else if (at >= 0) roles.erase(roles.begin() + at);
    RefreshThemePreview(r);
    return true;
  }
  return false;
}

}  // namespace tc

// Nothing is cached: each call builds the whole colour set from the document, so a caller sees an
// edit made just before.
VXTHEME_COLORS VariantColors(const ThemeCenter& r) { return vx::BuildThemeColors(r.doc, r.dark); }

void SetThemeVariant(ThemeCenter& r, bool dark) {
  // Set before the calls below, because they find the variant through `dark`.
  r.dark = dark;
  if (r.variantBar) {
    Updating guard(r);
    // Item 0 of the bar is Dark and item 1 is Light. The guard keeps this selection from being
    // taken for the user's.
    vxSelectBar_SetCurSel(r.variantBar, dark ? 0 : 1);
  }
  ShowRoleValue(r);
  ShowAccent(r);
  RefreshThemePreview(r);
}

// The box shows the document's accent text, or the built accent colour when the document has none.
// The swatch takes the built colour in both cases.
void ShowAccent(ThemeCenter& r) {
  if (!r.accentBox) return;
  Updating guard(r);
  const VXTHEME_COLORS colors = VariantColors(r);
  const std::u16string shown = r.doc.accent.empty() ? vx::FormatHexColor(colors.Accent) : r.doc.accent;
  vxTextBox_SetText(r.accentBox, shown);
  // Must describe the same text that was just put in the box, since ApplyColorField compares
  // against it to recognise an undone edit.
  r.accentOrigin = {shown, !r.doc.accent.empty(), r.doc.accent};
  SetSwatch(r.accentSwatch, colors.Accent);
}

void ShowRoleValue(ThemeCenter& r) {
  if (!r.roleBox) return;
  {
    // The guard covers only the writes to the controls and ends with this block, before the swatch
    // is updated.
    Updating guard(r);
    const int32_t role = SelectedRole(r);
    // Without a role there is nothing to store into: a colour typed or
    // picked there would show as taken and be dropped.
    for (VX_WIDGET* w : {r.roleBox, r.rolePick, r.roleReset}) vxWidget_SetEnabled(w, role >= 0);
    if (role < 0) {
      vxTextBox_SetText(r.roleBox, u"");
      r.roleOrigin = {};
    } else {
      const vx::ThemeVariant& v = EditedVariant(r);
      const int32_t at = ValueList_IndexOf(v.roles, RoleName(static_cast<uint32_t>(role)));
      const VXTHEME_COLORS colors = VariantColors(r);
      const std::u16string stored = at >= 0 ? v.roles[static_cast<size_t>(at)].value : std::u16string();
      // A stored value is shown as its own text, while a role without one shows the colour it gets
      // from the built set. `had` keeps the two apart, though the box may look the same.
      const std::u16string shown =
          at >= 0 ? stored : vx::FormatHexColor(vxTheme_GetRole(&colors, static_cast<uint32_t>(role)));
      vxTextBox_SetText(r.roleBox, shown);
      r.roleOrigin = {shown, at >= 0, stored};
    }
  }
  ShowRoleSwatch(r);
}

void ShowRoleSwatch(ThemeCenter& r) {
  if (!r.roleSwatch) return;
  const int32_t role = SelectedRole(r);
  vxWidget_SetVisible(r.roleSwatch, role >= 0);
  if (role < 0) return;
  const VXTHEME_COLORS colors = VariantColors(r);
  SetSwatch(r.roleSwatch, vxTheme_GetRole(&colors, static_cast<uint32_t>(role)));
}

void SetRoleColor(ThemeCenter& r, const std::u16string& text) {
  const int32_t role = SelectedRole(r);
  if (role < 0) return;
  ValueList& roles = EditedVariant(r).roles;
  const std::u16string name = RoleName(static_cast<uint32_t>(role));
  const std::u16string t = vx::TrimSpaces(text);
  if (t.empty()) {
    const int32_t at = ValueList_IndexOf(roles, name);
    // Erasing the entry, rather than storing an empty value, makes the role count as not set by
    // the variant.
    if (at >= 0) roles.erase(roles.begin() + at);
    RefreshThemePreview(r);
    return;
  }
  std::u16string n = vx::NormalizeColorText(t, false, false);
  if (n.empty()) return;
  // Nine characters are '#' and eight digits; the last two are cut, so #11223380 becomes #112233.
  if (role == VXROLE_Window && n.size() == 9) n.resize(7);  // the window colour is always opaque
  ValueList_Set(roles, name, n, 0);
  RefreshThemePreview(r);
}

// Starts the colour dialog from the box's text, or from opaque mid grey when that does not parse.
// When AskColor returns false, neither the box nor the document changes.
void PickBoxColor(ThemeCenter& r, VX_WIDGET* box) {
  if (!box) return;
  uint32_t color = 0xFF808080u;
  uint32_t parsed = 0;
  if (vx::ParseHexColor(vx::TrimSpaces(vxTextBox_GetText(box)), &parsed)) color = parsed;
  uint8_t alpha = static_cast<uint8_t>(color >> 24);
  if (!AskColor(r, &color, &alpha)) return;
  // The alpha comes back separately and replaces the top byte: alpha 0x80 with colour 0xFF112233
  // gives 0x80112233.
  const uint32_t chosen = (static_cast<uint32_t>(alpha) << 24) | (color & 0xFFFFFFu);
  {
    Updating guard(r);
    vxTextBox_SetText(box, vx::FormatHexColor(chosen));
  }
  // Called after the guard has ended, because ApplyFieldChange ignores changes while `updating` is
  // set. The text is thus applied once, by the same path as typed text.
  ApplyFieldChange(r, box);
}
