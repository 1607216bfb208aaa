// The record of everything that decides how the IDE's code editors look and
// behave: font, spacing, indentation, view switches, keyword lists, syntax
// styles and editor colours. The caller fills it from its settings and editor
// theme; the toolkit only applies it. Colours are 0xRRGGBB.
#pragma once

#include <cstdint>
#include <string>

#include "vxControls/vxTheme/vxTheme.h"

struct StyleColors {
  int32_t Fore = -1;  // negative: not set
  int32_t Back = -1;
  bool Bold = false;
  bool Italic = false;
};

struct EditorConfig {
  std::u16string FontName;
  int32_t FontSize = 0;
  int32_t ExtraLineSpacing = 0;
  int32_t TabSize = 0;
  bool UseTabs = false;
  bool LineNumbers = false;
  bool ShowWhitespace = false;
  bool WordWrap = false;
  bool HighlightCurrentLine = false;
  bool IndentGuides = false;
  bool Folding = false;
  std::u16string Keywords, Keywords2, Keywords3;
  StyleColors DefaultStyle;
  StyleColors CommentStyle, NumberStyle, KeywordStyle, Keyword2Style, Keyword3Style, Keyword4Style, StringStyle,
      PreprocessorStyle, OperatorStyle, IdentifierStyle;
  StyleColors LineNumberStyle;
  int32_t CaretColor = 0;
  int32_t CaretLineColor = 0;
  int32_t SelectionColor = 0;
  int32_t FoldColor = 0;
  int32_t IndentGuideColor = 0;
  int32_t BraceColor = 0;
  int32_t FindMatchColor = 0;
  int32_t ErrorColor = 0;
  int32_t WarningColor = 0;
  int32_t BookmarkColor = 0;
  int32_t BreakpointColor = 0;
  int32_t ExecLineColor = 0;
  int32_t ExecLineBackColor = 0;
  int32_t CallTipBack = 0;
  int32_t CallTipFore = 0;
  int32_t CallTipHighlight = 0;
};

// The three chrome colours around the editor.
struct EditorChrome {
  uint32_t Background;  // editor background, opaque
  uint32_t Raised;      // background 20 % toward the foreground
  uint32_t Border;      // the interface theme's border, opaque
};

// Copies every field.
void EditorConfig_Copy(EditorConfig* destination, const EditorConfig* source);
// The colour with alpha 0xFF.
uint32_t EditorColors_Opaque(int32_t rgb);
// TextDim moved 25 % of the way toward Popup, opaque.
uint32_t EditorColors_MutedText(const VXTHEME_COLORS* theme);
// From the editor colours bg and fg (0xRRGGBB) and the interface theme.
EditorChrome EditorColors_Chrome(int32_t editorBg, int32_t editorFg, const VXTHEME_COLORS* theme);
// Each channel moved by t toward b, rounded to the nearest (ties to even), opaque.
uint32_t EditorColors_Blend(uint32_t a, uint32_t b, float t);
