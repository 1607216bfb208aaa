// The Glyph Picker: a modal dialog in which the user chooses one character
// of an icon font. The fonts on offer are listed at the left (with optional
// add and remove buttons); the right side shows every visible character of
// the chosen font in a scrollable grid, a search box for a hexadecimal code,
// a large preview and the code as "U+" text. The result is the character
// and its font's index, "none", or nothing (cancel).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct VX_FORM;
struct VX_WIDGET;
struct TTF_Font;

struct GlyphFontEntry {
  std::u16string Name;  // the font's row in the list
  std::u16string Tag;   // the caller's own; not read here
  std::u16string Path;  // the font file
};

struct GlyphPicker;
// Adds a font to Fonts; the index of the font to show, or negative for no change.
using GlyphAddFontCallback = int32_t (*)(void* userData, GlyphPicker& picker);
// Removes that font from Fonts; true when it did.
using GlyphRemoveFontCallback = bool (*)(void* userData, GlyphPicker& picker, int32_t font);

struct GlyphPicker {
  VX_FORM* Form = nullptr;
  void* UserData = nullptr;
  GlyphAddFontCallback OnAddFont = nullptr;
  GlyphRemoveFontCallback OnRemoveFont = nullptr;
  std::vector<GlyphFontEntry> Fonts;
  int32_t InitialFont = 0;       // out of range: font 0
  std::u16string SelectedText;   // result: the character; empty for "none"
  int32_t SelectedFont = -1;     // result: its font; -1 for "none"
  bool Result = false;           // a choice (a glyph or "none") was made
  bool Modal = false;
  int32_t CurrentFont = -1;
  std::vector<uint32_t> Codes;   // the current font's visible characters, ascending
  int32_t Selected = -1;         // index into Codes
  int32_t Hot = -1;
  int32_t TopRow = 0;
  TTF_Font* GridFont = nullptr;     // 18 points
  TTF_Font* PreviewFont = nullptr;  // 40 points
  bool Filling = false;             // the font list is being refilled
  VX_WIDGET* FontList = nullptr;
  VX_WIDGET* CodeLabelCaption = nullptr;
  VX_WIDGET* CodeBox = nullptr;
  VX_WIDGET* Grid = nullptr;
  VX_WIDGET* ScrollBar = nullptr;
  VX_WIDGET* Preview = nullptr;
  VX_WIDGET* CodeText = nullptr;
  VX_WIDGET* AddButton = nullptr;
  VX_WIDGET* RemoveButton = nullptr;
  VX_WIDGET* NoneButton = nullptr;
  VX_WIDGET* SelectButton = nullptr;
  VX_WIDGET* CloseButton = nullptr;
};

// Builds and shows the dialog; Form stays null when it cannot be made.
void OpenGlyphPicker(GlyphPicker& picker, VX_FORM* owner, const std::u16string& currentGlyph);
// Runs it modally; true when a choice was made.
bool RunGlyphPicker(GlyphPicker& picker);
void DestroyGlyphPicker(GlyphPicker& picker);

void LoadGlyphFont(GlyphPicker& picker, int32_t font, uint32_t selectCode);
void RefreshGlyphFontList(GlyphPicker& picker, int32_t font);
void SelectGlyph(GlyphPicker& picker, int32_t index);
void ChooseGlyph(GlyphPicker& picker, bool choice);
void UpdateGlyphScroll(GlyphPicker& picker);
// The cell under a point of the grid, -1 for none.
int32_t GlyphAtPoint(const GlyphPicker& picker, int32_t x, int32_t y);
// "E824", "u+e8", "0x1F600" -> the code; 0 for anything that is not 1 to 6 hex digits.
uint32_t ParseGlyphCode(const std::u16string& text);
// "U+" and the code in upper-case hex, 4 digits (6 from 0x10000 on).
std::u16string GlyphCodeText(uint32_t code);
void LayoutGlyphPicker(GlyphPicker& picker);
// Grid geometry in cells.
int32_t GlyphColumns(const GlyphPicker& picker);
int32_t GlyphVisibleRows(const GlyphPicker& picker);
