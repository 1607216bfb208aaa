// The toolkit's modal message window: a borderless dialog of its own with a
// caption bar (title and close button) that drags the window, an optional
// severity icon, a word-wrapped message and up to three Button controls in a
// bar at the bottom, each ending the dialog with its own result. Escape, the
// close button and the system's close request end it with the cancel
// result. It applies no styles.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vxControls/vxButton/vxButton.h"

struct TTF_Font;

enum : int32_t {
  VX_MSGBOX_NONE = 0,
  VX_MSGBOX_INFO = 1,
  VX_MSGBOX_WARNING = 2,
  VX_MSGBOX_ERROR = 3,
  VX_MSGBOX_QUESTION = 4,
};

// Parts of vxMessageBox_GetPartRect.
enum : int32_t {
  VX_MSGBOX_PART_CAPTION = 0,
  VX_MSGBOX_PART_CONTENT = 1,
  VX_MSGBOX_PART_BUTTONBAR = 2,
  VX_MSGBOX_PART_MESSAGE = 3,
  VX_MSGBOX_PART_ICON = 4,
  VX_MSGBOX_PART_CLOSE = 5,
};

inline constexpr int32_t kMessageBoxMaxButtons = 3;
inline constexpr int32_t kMessageBoxFirstButtonId = 8100;

struct VXMESSAGEBOX_COLORS {
  uint32_t frame;
  uint32_t captionBack, captionText;
  uint32_t closeBack, closeGlyph;
  uint32_t closeHotBack, closeHotGlyph;
  uint32_t closePressedBack, closePressedGlyph;
  uint32_t clientBack;
  uint32_t messageText;
  uint32_t barBack;
  uint32_t barDivider;
  uint32_t icon[4];  // kinds 1 to 4
};

struct VXMESSAGEBOX_STATE {
  VX_WIDGET* node;
  VX_HOST* host;
  std::u16string title;
  std::u16string message;
  int32_t kind;
  VX_WIDGET* buttons[kMessageBoxMaxButtons];
  int32_t results[kMessageBoxMaxButtons];
  int32_t buttonCount;
  int32_t defaultButton;
  int32_t cancelResult;
  uint8_t cancelSet;
  uint8_t closeHot, closePressed;
  VXMESSAGEBOX_COLORS colors;
  TTF_Font* textFont;
  TTF_Font* glyphFont;
  TTF_Font* closeFont;
  int32_t captionHeight, titleInset, closeWidth, padX, padY, barPadX, barPadY, iconWidth, iconHeight,
      iconGap, buttonGap, minButtonWidth, maxContentWidth, minWindowWidth;
  int32_t frameWidth, dividerWidth;
  uint8_t layoutDirty;
  int32_t messageHeight, messageWidth, preferredWidth, preferredHeight, barHeight, rowHeight;
  VXRECT window, caption, titleRect, closeRect, content, iconRect, messageRect, bar;
  VXRECT buttonRects[kMessageBoxMaxButtons];
};

VX_WIDGET* vxMessageBox_Create(VX_WIDGET* owner);
void vxMessageBox_SetTitle(VX_WIDGET* box, std::u16string_view title);
void vxMessageBox_SetText(VX_WIDGET* box, std::u16string_view text);
void vxMessageBox_SetKind(VX_WIDGET* box, int32_t kind);
// Null once three buttons exist.
VX_WIDGET* vxMessageBox_AddButton(VX_WIDGET* box, std::u16string_view text, int32_t result);
void vxMessageBox_SetDefaultButton(VX_WIDGET* box, int32_t index);
int32_t vxMessageBox_GetDefaultButton(VX_WIDGET* box);
void vxMessageBox_SetCancelResult(VX_WIDGET* box, int32_t result);
// The value set; else the last button's result; else 0.
int32_t vxMessageBox_GetCancelResult(VX_WIDGET* box);
int32_t vxMessageBox_GetButtonCount(VX_WIDGET* box);
VX_WIDGET* vxMessageBox_GetButton(VX_WIDGET* box, int32_t index);
void vxMessageBox_SetIconSize(VX_WIDGET* box, int32_t width, int32_t height);
void vxMessageBox_SetFonts(VX_WIDGET* box, TTF_Font* textFont, TTF_Font* glyphFont);
void vxMessageBox_SetCloseFont(VX_WIDGET* box, TTF_Font* font);
TTF_Font* vxMessageBox_GetTextFont(VX_WIDGET* box);
TTF_Font* vxMessageBox_GetGlyphFont(VX_WIDGET* box);
TTF_Font* vxMessageBox_GetCloseFont(VX_WIDGET* box);
void vxMessageBox_GetPreferredSize(VX_WIDGET* box, int32_t* width, int32_t* height);
bool vxMessageBox_GetPartRect(VX_WIDGET* box, int32_t part, VXRECT* out);
bool vxMessageBox_GetButtonRect(VX_WIDGET* box, int32_t index, VXRECT* out);
// Sizes the window to the preferred size (a new window when it differs by more than 2 px).
void vxMessageBox_FitWindow(VX_WIDGET* box);
// Runs the dialog modally, destroys it and returns the chosen result.
int32_t vxMessageBox_ShowModal(VX_WIDGET* box);
void vxMessageBox_Destroy(VX_WIDGET* box);
// The message as measured and drawn: no carriage returns, tabs as four spaces.
std::u16string vxMessageBox_NormalizeText(std::u16string_view text);
bool vxMessageBox_Handler(VX_WIDGET* node, VX_EVENT* event);
void vxMessageBox_ApplyTheme(VX_WIDGET* box, const VXTHEME_COLORS* theme);
void vxMessageBox_InitModule();
