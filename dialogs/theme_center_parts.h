// What the Theme Center's page files share: finding the record from a
// widget, the common callbacks, small control makers, each page's builder,
// layout and field handler. Only the theme_center*.cpp files include it.
#pragma once

#include <cstdint>
#include <string>

#include "dialogs/theme_center.h"

namespace tc {

inline constexpr int32_t kM = 8;    // margin
inline constexpr int32_t kH = 28;   // control height
inline constexpr int32_t kPW = 280; // preview width

// The record of the dialog that holds the widget; null when none.
ThemeCenter* CenterOf(VX_WIDGET* widget);
int32_t S(const ThemeCenter& record, int32_t units);

// Sets `updating` for its life and puts the previous value back.
class Updating {
 public:
  explicit Updating(ThemeCenter& record) : record_(record), was_(record.updating) { record.updating = true; }
  ~Updating() { record_.updating = was_; }
  Updating(const Updating&) = delete;
  Updating& operator=(const Updating&) = delete;

 private:
  ThemeCenter& record_;
  bool was_;
};

// Callbacks every page wires its controls to.
void OnClick(VX_WIDGET* button, int32_t id);
void OnTextChange(VX_WIDGET* box);
void OnNumberChange(VX_WIDGET* upDown, double value);
std::u16string NoListTooltip(VX_WIDGET* list, int64_t row, int64_t column);

VX_WIDGET* MakeLabel(VX_WIDGET* parent, const std::u16string& text);
VX_WIDGET* MakeButton(VX_WIDGET* parent, int32_t id, const char16_t* key, const char16_t* english);
VX_WIDGET* MakeTextBox(VX_WIDGET* parent);
// A panel with a line border showing one colour.
VX_WIDGET* MakeSwatch(VX_WIDGET* parent);
void SetSwatch(VX_WIDGET* swatch, uint32_t argb);  // alpha forced to FF
void Place(const ThemeCenter& record, VX_WIDGET* widget, int32_t x, int32_t y, int32_t width, int32_t height);
// `least` pixels, or more when the button's caption needs them: a longer
// language than English must not see "Zurückse...".
int32_t FitButton(VX_WIDGET* button, int32_t least);

// The colour dialog over the form; false on cancel.
bool AskColor(ThemeCenter& record, uint32_t* color, uint8_t* alpha);

// Pages: built once, laid out in pixels of the page's own size.
void BuildThemePage(ThemeCenter& record, VX_WIDGET* page);
void BuildColorsPage(ThemeCenter& record, VX_WIDGET* page);
void BuildFontsPage(ThemeCenter& record, VX_WIDGET* page);
void BuildStylesPage(ThemeCenter& record, VX_WIDGET* page);
void BuildPreview(ThemeCenter& record, VX_WIDGET* panel);
// The Theme and Colors pages: the list over the page less a bottom row of
// controls; gives that row's top.
int32_t LayoutListAndRow(ThemeCenter& record, VX_WIDGET* list, int32_t width, int32_t height);
void LayoutThemePage(ThemeCenter& record, int32_t width, int32_t height);
void LayoutColorsPage(ThemeCenter& record, int32_t width, int32_t height);
void LayoutFontsPage(ThemeCenter& record, int32_t width, int32_t height);
void LayoutStylesPage(ThemeCenter& record, int32_t width, int32_t height);
void LayoutPreview(ThemeCenter& record);

// Field filling of ShowThemeFields (updating is set by the caller).
void ShowFontFields(ThemeCenter& record);
void FillStylesList(ThemeCenter& record);

// The field handlers behind ApplyFieldChange; true when the control was theirs.
bool ApplyColorField(ThemeCenter& record, VX_WIDGET* control);
bool ApplyFontField(ThemeCenter& record, VX_WIDGET* control);
bool ApplyStyleField(ThemeCenter& record, VX_WIDGET* control);

}  // namespace tc
