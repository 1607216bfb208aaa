// The canned Glyph Picker answer the resources test shares with the other
// designer tests: stored in a main window's GlyphPickHook around the click
// on a glyph row's "..." button, it stands in for the picker's window.
#pragma once

#include <cstdint>
#include <string>

#include "mainwin/main_window.h"

namespace vx::selftest {

// The glyph U+E824 in the picker's first font; records how many fonts the
// picker offered in GlyphPickerFontCount ("3 fonts"), overwritten each call.
void AnswerGlyphPickerFirstFont(MainWindow& window, ::GlyphPicker& picker, int32_t& fontIndex,
                                std::u16string& glyphText);
extern std::string GlyphPickerFontCount;

}  // namespace vx::selftest
