// The Fonts and Shape page: the interface, bold and monospaced font files,
// the interface size (or the system's), whether the fonts are built into the
// program, and the corner radius and border width of themed controls.
#include <cmath>

#include "base/text.h"
#include "core/i18n/i18n.h"
#include "core/textcase/textcase.h"
#include "design/resources/resources.h"
#include "dialogs/theme_center.h"
#include "dialogs/theme_center_parts.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxButton/vxButton.h"
#include "vxControls/vxCheckBox/vxCheckBox.h"
#include "vxControls/vxLabel/vxLabel.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxNumericUpDown/vxNumericUpDown.h"
#include "vxControls/vxTextBox/vxTextBox.h"

using vx::Translate;

namespace {

using namespace tc;

constexpr char16_t kBrowseGlyph[] = u"\uE824";

// The file names the toolkit opens when a box is empty. The cue of the
// monospaced box names the toolkit's shipped monospaced font.
constexpr const char16_t* kCues[3] = {u"Inter-Regular.ttf", u"Inter-Bold.ttf", u"JetBrainsMono-Regular.ttf"};

// A translation key with its English text; a null key marks a page row without a caption.
struct LabelRow {
  const char16_t* key;
  const char16_t* english;
};
// Indexed by page row, like `fontLabels`. Row 4 holds the check box for building in the fonts,
// which carries its own text. The rows of the three font captions must agree with kFontRows.
constexpr LabelRow kLabels[7] = {
    {u"designer.theme_ui_font", u"UI font"},     {u"designer.theme_bold_font", u"Bold font"},
    {u"designer.theme_size", u"Size"},           {u"designer.theme_mono_font", u"Mono font"},
    {nullptr, nullptr},                          {u"designer.theme_corner", u"Corner radius"},
    {u"designer.theme_border", u"Border width"},
};
// The page row of each font box: UI, bold, mono.
constexpr int32_t kFontRows[3] = {0, 1, 3};

// Points into the document, so callers both read and write the font through it. Every index other
// than 0 and 1 gives the mono font, so an index from outside has to be checked first, as
// PickFontFile does.
std::u16string* FontField(ThemeCenter& r, int32_t which) {
  switch (which) {
    case 0: return &r.doc.uiFontFile;
    case 1: return &r.doc.uiBoldFile;
    default: return &r.doc.monoFontFile;
  }
}

// A whole-number control limited to low..high; the size, corner and border controls share
// OnNumberChange.
VX_WIDGET* MakeUpDown(VX_WIDGET* parent, double low, double high) {
  VX_WIDGET* n = vxNumericUpDown_Create(parent, 1);
  vxNumericUpDown_SetRange(n, low, high);
  vxNumericUpDown_SetDecimalPlaces(n, 0);
  vxNumericUpDown_SetValueChangedCallback(n, OnNumberChange);
  return n;
}

// Needs no test of `updating` here, because ApplyFieldChange makes it.
void OnSystemSize(VX_WIDGET* box, bool) {
  if (ThemeCenter* r = CenterOf(box)) ApplyFieldChange(*r, box);
}

// Writes the document directly instead of going through ApplyFieldChange, so it has to test
// `updating` itself.
void OnEmbed(VX_WIDGET* box, bool checked) {
  ThemeCenter* r = CenterOf(box);
  if (r && !r->updating) r->doc.embed = checked;
}

// In the default rounding mode halves go to the even neighbour: 12.5 gives 12 and 13.5 gives 14.
// The up-downs show no decimals, so their values are normally whole already.
int32_t Rounded(double value) { return static_cast<int32_t>(std::nearbyint(value)); }

}  // namespace

namespace tc {

void BuildFontsPage(ThemeCenter& r, VX_WIDGET* page) {
  for (int32_t row = 0; row < 7; ++row)
    if (kLabels[row].key) r.fontLabels[row] = MakeLabel(page, Translate(kLabels[row].key, kLabels[row].english));
  for (int32_t i = 0; i < 3; ++i) {
    r.fontBoxes[i] = MakeTextBox(page);
    vxTextBox_SetCueBannerText(r.fontBoxes[i], kCues[i]);
    VX_WIDGET* b = vxButton_Create(page, 1);
    // The glyph font comes from the form, so `form` must be set before this page is built.
    vxButton_SetFont(b, vxForm_Font(r.form, VXFONT_GLYPH));
    vxButton_SetText(b, kBrowseGlyph);
    vxButton_SetPadding(b, 0, S(r, 6), 0, S(r, 6));
    vxButton_SetClickCallback(b, OnClick);
    r.fontBrowse[i] = b;
  }
  r.systemSizeCheck = vxCheckBox_Create(page, 1);
  vxCheckBox_SetText(r.systemSizeCheck, Translate(u"designer.theme_size_system", u"System"));
  vxCheckBox_SetCheckChangedCallback(r.systemSizeCheck, OnSystemSize);
  // The lower limit keeps a chosen size above 0, which leaves 0 in the document free to mean the
  // system's size.
  r.sizeUpDown = MakeUpDown(page, 6, 72);
  r.embedCheck = vxCheckBox_Create(page, 1);
  vxCheckBox_SetText(r.embedCheck, Translate(u"designer.theme_embed_fonts", u"Build the fonts into the program"));
  vxCheckBox_SetCheckChangedCallback(r.embedCheck, OnEmbed);
  r.cornerUpDown = MakeUpDown(page, -1, 40);
  r.borderUpDown = MakeUpDown(page, -1, 10);
}

void LayoutFontsPage(ThemeCenter& r, int32_t width, int32_t) {
  const int32_t m = S(r, kM), h = S(r, kH);
  // The caption column is 120 units, or as wide as its longest caption
  // ("Police à chasse fixe"), never more than half the page.
  int32_t captions = S(r, 120);
  for (VX_WIDGET* label : r.fontLabels) {
    int32_t w = 0, lh = 0;
    if (label) vxLabel_MeasureText(label, &w, &lh);
    // On a page 400 wide, a caption measuring 250 is cut to 200 and the column becomes 200; one
    // measuring 90 leaves it at 120 at scale 1.
    captions = std::max(captions, std::min(w, width / 2));
  }
  // With a width of 400, a margin of 8 and captions of 120, the column starts at 136 and is 256
  // wide, ending one margin before the page's edge. The lower bound of 0 keeps a very narrow page
  // from giving a negative width.
  const int32_t column = 2 * m + captions, columnWidth = std::max(0, width - (3 * m + captions));
  // With a margin of 8 and a row height of 24, row 3 starts at 8 + 3 * 32 = 104.
  auto rowY = [&](int32_t row) { return m + row * (h + m); };
  for (int32_t row = 0; row < 7; ++row)
    if (r.fontLabels[row]) vxWidget_SetBounds(r.fontLabels[row], m, rowY(row), captions, h);
  for (int32_t i = 0; i < 3; ++i) {
    const int32_t y = rowY(kFontRows[i]);
    // The box gives up a button's width and a margin, so the square browse button fits at the
    // right with a margin on both sides.
    vxWidget_SetBounds(r.fontBoxes[i], column, y, std::max(0, columnWidth - (h + m)), h);
    vxWidget_SetBounds(r.fontBrowse[i], width - (h + m), y, h, h);
  }
  vxWidget_SetBounds(r.systemSizeCheck, column, rowY(2), S(r, 110), h);
  vxWidget_SetBounds(r.sizeUpDown, column + m + S(r, 110), rowY(2), S(r, 90), h);
  vxWidget_SetBounds(r.embedCheck, column, rowY(4), columnWidth, h);
  vxWidget_SetBounds(r.cornerUpDown, column, rowY(5), S(r, 90), h);
  vxWidget_SetBounds(r.borderUpDown, column, rowY(6), S(r, 90), h);
}

// Sets no guard of its own, so the caller must hold Updating. Without it, filling one control
// would run the change callbacks while others still show old values, and those could be written
// into the document.
void ShowFontFields(ThemeCenter& r) {
  for (int32_t i = 0; i < 3; ++i) vxTextBox_SetText(r.fontBoxes[i], *FontField(r, i));
  const bool system = r.doc.uiFontSize < 1;
  vxCheckBox_SetChecked(r.systemSizeCheck, system);
  // While the system size is in use, the up-down shows a whole number derived from it. Clearing
  // the check box then stores a sensible size to start from instead of 0.
  vxNumericUpDown_SetValue(r.sizeUpDown, system ? std::nearbyint(vxApp_SystemFontSize() + 0.5)
                                                : static_cast<double>(r.doc.uiFontSize));
  vxWidget_SetEnabled(r.sizeUpDown, r.doc.uiFontSize > 0);
  vxNumericUpDown_SetValue(r.cornerUpDown, r.doc.cornerRadius);
  vxNumericUpDown_SetValue(r.borderUpDown, r.doc.borderWidth);
  vxCheckBox_SetChecked(r.embedCheck, r.doc.embed);
}

// True means the control belongs to this page and its value has been stored; false means it is
// none of the controls handled here.
bool ApplyFontField(ThemeCenter& r, VX_WIDGET* control) {
  for (int32_t i = 0; i < 3; ++i)
    if (control == r.fontBoxes[i]) {
      *FontField(r, i) = vx::TrimSpaces(vxTextBox_GetText(control));
      RefreshThemePreview(r);
      return true;
    }
  if (control == r.systemSizeCheck || control == r.sizeUpDown) {
    // The check box and the up-down are read together, whichever changed. With System checked the
    // document gets 0 whatever number is shown; unchecked with 14 shown, it gets 14.
    const bool system = vxCheckBox_GetChecked(r.systemSizeCheck);
    vxWidget_SetEnabled(r.sizeUpDown, !system);
    r.doc.uiFontSize = system ? 0 : Rounded(vxNumericUpDown_GetValue(r.sizeUpDown));
    RefreshThemePreview(r);
    return true;
  }
  if (control == r.cornerUpDown || control == r.borderUpDown) {
    (control == r.cornerUpDown ? r.doc.cornerRadius : r.doc.borderWidth) =
        Rounded(vxNumericUpDown_GetValue(control));
    RefreshThemePreview(r);
    return true;
  }
  return false;
}

}  // namespace tc

// Does nothing without the host's callback or for an index outside 0 to 2. When the host returns
// false the box keeps its text.
void PickFontFile(ThemeCenter& r, int32_t which) {
  if (!r.OnPickFont || which < 0 || which > 2) return;
  std::u16string chosen;
  if (!r.OnPickFont(&r, vxTextBox_GetText(r.fontBoxes[which]), chosen)) return;
  {
    Updating guard(r);
    vxTextBox_SetText(r.fontBoxes[which], chosen);
  }
  // The box was filled under the guard, so the document is updated by this call, after the guard
  // has ended.
  ApplyFieldChange(r, r.fontBoxes[which]);
}

// Changes the document first and the controls afterwards, so it also works on a record without a
// form.
int32_t RenameThemeFontRefs(ThemeCenter& r, const std::vector<std::pair<std::u16string, std::u16string>>& renames) {
  int32_t count = 0;
  for (int32_t i = 0; i < 3; ++i) {
    std::u16string& field = *FontField(r, i);
    const std::u16string lowered = vx::LowerText(field);
    for (const auto& [oldName, newName] : renames)
      if (lowered == vx::LowerText(vx::ResourceRef(oldName))) {
        field = vx::ResourceRef(newName);
        ++count;
        // Each field is renamed at most once. With the pairs Body to Text and Text to Title,
        // "res:body" ends as "res:Text" and is not carried on to Title.
        break;
      }
  }
  if (count == 0 || !r.form) return count;
  {
    // Refilling the boxes is not an edit by the user, and ShowFontFields relies on its caller for
    // this guard.
    Updating guard(r);
    ShowFontFields(r);
  }
  RefreshThemePreview(r);
  return count;
}
