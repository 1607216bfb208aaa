// TokenBox: a tag entry field. The user types into an inner single-line
// TextBox; whatever a separator character cuts off, Enter confirms, a
// suggestion pick adds or the focus leaves behind becomes a token, drawn as a
// rounded chip with its own close button in front of the input. Chips wrap
// over lines and the box can grow with them. Tokens are free text or entries
// of the program's item list, which also feeds the suggestion popup (the
// check-list dropdown as a plain pick list). Type name for styles: "TokenBox".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vxControls/vxCheckListPopup/vxCheckListPopup.h"
#include "vxControls/vxControl/vxControl.h"

struct TTF_Font;

enum : int32_t { VXTB_ENTRY_FREE = 0, VXTB_ENTRY_ITEMS = 1 };

struct TokenBoxToken {
  std::u16string Text;
  std::u16string Key;  // duplicates are judged on it
  int32_t ItemTag = 0;
  uint64_t ItemData = 0;
  uint8_t IsFree = 1;
  uint8_t Invalid = 0;
};

struct TokenBoxItem {
  std::u16string Text;
  std::u16string Key;
  int32_t ItemTag = 0;
  uint64_t ItemData = 0;
};

struct VXTOKENBOX_COLORS {
  uint32_t BackColor;          // Surface
  uint32_t BorderColor;        // Border
  uint32_t BorderColorFocused; // FocusRing
  uint32_t ForeColor;          // Text
  uint32_t PlaceholderColor;   // TextDim
  uint32_t ChipBack;           // SurfaceHot
  uint32_t ChipBackHot;        // Border
  uint32_t ChipBackFocused;    // Selected
  uint32_t ChipText;           // Text
  uint32_t ChipTextFocused;    // SelectedText
  uint32_t ChipBorderInvalid;  // Error
  uint32_t CloseGlyph;         // TextDim
  uint32_t CloseGlyphHot;      // TextHot
  uint32_t CloseBackHot;       // Divider
  uint32_t BackColorDisabled;  // SurfaceDisabled
  uint32_t ForeColorDisabled;  // TextDisabled
};
inline constexpr int32_t kTokenBoxColorSlots = 16;

struct VXTOKENBOX_CHIPINFO {
  VX_WIDGET* hBox;
  VX_PAINT* Painter;
  int32_t Index;
  VXRECT ChipRect, TextRect, CloseRect;
  std::u16string Text;
  uint8_t Hot, CloseHot, ClosePressed, Selected, IsFree, Invalid, Enabled;
};

using TKB_PaintCallbackSub = void (*)(VXTOKENBOX_CHIPINFO* info);
using TKB_TokenAddingCallbackFunc = bool (*)(VX_WIDGET* hBox, std::u16string& text, std::u16string& key);
using TKB_TokenRemovingCallbackFunc = bool (*)(VX_WIDGET* hBox, int32_t index);
using TKB_TokensChangedCallbackSub = void (*)(VX_WIDGET* hBox);
using TKB_InputChangedCallbackSub = void (*)(VX_WIDGET* hBox);
using TKB_ChipClickCallbackSub = void (*)(VX_WIDGET* hBox, int32_t index);
using TKB_SuggestCallbackSub = void (*)(VX_WIDGET* hBox, const std::u16string& text);

struct TokenBoxState {
  VX_WIDGET* Widget = nullptr;
  VX_WIDGET* Input = nullptr;
  std::vector<TokenBoxToken> Tokens;
  int32_t TokenCount = 0;
  std::vector<TokenBoxItem> Items;
  int32_t ItemCount = 0;
  std::vector<int32_t> Matches;
  int32_t MatchCount = 0;
  CheckListPopup Popup;
  VXTOKENBOX_COLORS Colors{};
  TTF_Font* Font = nullptr;
  uint8_t Enabled = 1;
  uint8_t Focused = 0;
  int32_t EntryMode = VXTB_ENTRY_FREE;
  std::u16string TokenSeparators = u",;";
  std::u16string ValueSeparator = u";";
  std::u16string PlaceholderText;
  uint8_t AllowDuplicates = 0;
  int32_t MaxTokens = 0;
  int32_t MaxChipWidth = 200;  // design units
  uint8_t AutoHeight = 0;
  int32_t AutoHeightMaxLines = 4;
  uint8_t CommitOnBlur = 1;
  int32_t SuggestMatchMode = 2;
  int32_t MaxSuggestions = 8;
  std::vector<VXRECT> ChipRects;  // content coordinates
  VXRECT InputRect{};
  int32_t ContentHeight = 0;
  int32_t ScrollY = 0;
  uint8_t LayoutDirty = 1;
  uint8_t InAutoSize = 0;
  int32_t HotChip = -1;
  uint8_t HotClose = 0;
  int32_t PressedChip = -1;
  uint8_t PressedClose = 0;
  int32_t SelectedChip = -1;
  uint8_t Updating = 0;
  TKB_PaintCallbackSub PaintCallback = nullptr;
  TKB_TokenAddingCallbackFunc TokenAddingCallback = nullptr;
  TKB_TokenRemovingCallbackFunc TokenRemovingCallback = nullptr;
  TKB_TokensChangedCallbackSub TokensChangedCallback = nullptr;
  TKB_InputChangedCallbackSub InputChangedCallback = nullptr;
  TKB_ChipClickCallbackSub ChipClickCallback = nullptr;
  TKB_SuggestCallbackSub SuggestCallback = nullptr;
};

VX_WIDGET* vxTokenBox_Create(VX_WIDGET* parent, int32_t id);
int32_t vxTokenBox_AddItem(VX_WIDGET* node, std::u16string_view text, std::u16string_view key, int32_t tag,
                           uint64_t data);
// Empties the item list and closes an open suggestion list.
void vxTokenBox_ClearItems(VX_WIDGET* node);
void vxTokenBox_SetEntryMode(VX_WIDGET* node, int32_t mode);
void vxTokenBox_SetTokenSeparators(VX_WIDGET* node, std::u16string_view separators);
void vxTokenBox_SetValueSeparator(VX_WIDGET* node, std::u16string_view separator);
void vxTokenBox_SetAllowDuplicates(VX_WIDGET* node, bool on);
void vxTokenBox_SetMaxTokens(VX_WIDGET* node, int32_t count);
void vxTokenBox_SetMaxChipWidth(VX_WIDGET* node, int32_t designUnits);
void vxTokenBox_SetAutoHeight(VX_WIDGET* node, bool on, int32_t maxLines);
void vxTokenBox_SetPlaceholderText(VX_WIDGET* node, std::u16string_view text);
void vxTokenBox_SetCommitOnBlur(VX_WIDGET* node, bool on);
void vxTokenBox_SetMaxSuggestions(VX_WIDGET* node, int32_t count);
void vxTokenBox_SetFont(VX_WIDGET* node, TTF_Font* font);
// The settings as stored (the defaults before any setter).
int32_t vxTokenBox_GetEntryMode(VX_WIDGET* node);
std::u16string vxTokenBox_GetTokenSeparators(VX_WIDGET* node);
std::u16string vxTokenBox_GetValueSeparator(VX_WIDGET* node);
bool vxTokenBox_GetAllowDuplicates(VX_WIDGET* node);
int32_t vxTokenBox_GetMaxTokens(VX_WIDGET* node);
int32_t vxTokenBox_GetMaxChipWidth(VX_WIDGET* node);
void vxTokenBox_GetAutoHeight(VX_WIDGET* node, bool* on, int32_t* maxLines);
std::u16string vxTokenBox_GetPlaceholderText(VX_WIDGET* node);
bool vxTokenBox_GetCommitOnBlur(VX_WIDGET* node);
int32_t vxTokenBox_GetMaxSuggestions(VX_WIDGET* node);
TTF_Font* vxTokenBox_GetFont(VX_WIDGET* node);
void vxTokenBox_GetColors(VX_WIDGET* node, VXTOKENBOX_COLORS* out);
VXTOKENBOX_COLORS vxTokenBox_ThemeColors(const VXTHEME_COLORS* theme);
// The tokens' keys joined by the value separator. Setting it replaces the
// tokens without callbacks: each trimmed entry becomes the token of the item
// it names (by key, else by text without regard to case), else a free token
// in free entry mode; duplicates and entries past MaxTokens are dropped.
std::u16string vxTokenBox_GetTokensText(VX_WIDGET* node);
void vxTokenBox_SetTokensText(VX_WIDGET* node, std::u16string_view text);
VX_WIDGET* vxTokenBox_GetInput(VX_WIDGET* node);
void vxTokenBox_SetTokensChangedCallback(VX_WIDGET* node, TKB_TokensChangedCallbackSub cb);
void vxTokenBox_SetTokenAddingCallback(VX_WIDGET* node, TKB_TokenAddingCallbackFunc cb);
void vxTokenBox_SetTokenRemovingCallback(VX_WIDGET* node, TKB_TokenRemovingCallbackFunc cb);
void vxTokenBox_SetInputChangedCallback(VX_WIDGET* node, TKB_InputChangedCallbackSub cb);
void vxTokenBox_SetChipClickCallback(VX_WIDGET* node, TKB_ChipClickCallbackSub cb);
void vxTokenBox_SetSuggestCallback(VX_WIDGET* node, TKB_SuggestCallbackSub cb);
void vxTokenBox_SetPaintCallback(VX_WIDGET* node, TKB_PaintCallbackSub cb);
bool vxTokenBox_Handler(VX_WIDGET* node, VX_EVENT* event);
void vxTokenBox_InitModule();
