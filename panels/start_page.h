// The start page: shown in place of the editor while the blank start buffer
// is the only buffer. A centred list of actions, each with an icon, a caption
// and its shortcut drawn as key caps; a click or Enter runs the row's
// command through OnActivate. The main window decides the rows, colours and
// fonts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/result.h"
#include "vxControls/vxPaint/vxGeometry.h"

struct VX_WIDGET;
struct TTF_Font;

namespace vx {

struct MainWindow;

struct StartPageRow {
  int32_t Glyph = 0;  // code point of the icon font
  std::u16string Caption;
  std::vector<std::u16string> Keys;  // shortcut parts, e.g. "Ctrl", "Shift", "N"
  int32_t KeyCount = 0;
  int32_t CommandId = 0;
};

using StartPageActivateProc = void (*)(MainWindow* owner, int32_t commandId);

struct StartPage {
  MainWindow* Owner = nullptr;
  StartPageActivateProc OnActivate = nullptr;
  VX_WIDGET* Node = nullptr;
  std::vector<StartPageRow> Rows;
  uint32_t BackColor = 0xFF000000;
  TTF_Font* GlyphFont = nullptr;
  int32_t HotRow = -1;
  int32_t CurrentRow = -1;
  int32_t PressedRow = -1;
};

void CreateStartPage(StartPage* page, VX_WIDGET* parent, int32_t id, MainWindow* owner);
void SetStartPageRows(StartPage* page, const std::vector<StartPageRow>& rows);
// Row and shortcut rectangles in node pixels; failure for no node or a row out of range.
Result<VXRECT> StartPageRowRect(StartPage* page, int32_t row);
Result<VXRECT> StartPageShortcutRect(StartPage* page, int32_t row);

}  // namespace vx
