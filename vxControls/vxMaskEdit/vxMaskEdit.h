// MaskEdit: a one-line text field held to an input mask (fixed positions, a
// number, a date, a time, a date and time, or a regular expression). An
// inner TextBox does the drawing, caret, selection, clipboard and keys; the
// control puts the mask engine (vxMask) between the box and its text through
// the box's edit hook, so every typed, pasted, cut or deleted piece of text
// passes the engine first. It adds the mask's display rules on entering and
// leaving the field, spin keys for dates and times, the commit of numbers
// (clamped into their range), the error look and a validator for form
// validation. Texts inside are UTF-8 with byte positions, as in the box.
// Colours are the TextBox's (type name for styles: "TextBox").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vxControls/vxMask/vxMask.h"
#include "vxControls/vxTextBox/vxTextBox.h"

using MSK_ChangeCallbackSub = void (*)(VX_WIDGET* hMaskEdit);
using MSK_RejectedCallbackSub = void (*)(VX_WIDGET* hMaskEdit, int32_t nPos, int32_t nReason,
                                         const std::u16string& sText);
using MSK_CommitCallbackSub = void (*)(VX_WIDGET* hMaskEdit);
using MSK_FocusCallbackSub = void (*)(VX_WIDGET* hMaskEdit, bool bGotFocus);
using MSK_EnterCallbackSub = void (*)(VX_WIDGET* hMaskEdit);

// Validator reason codes.
enum : int32_t {
  MSK_INVALID_DATE = 4,
  MSK_BELOW_MINIMUM = 8,
  MSK_ABOVE_MAXIMUM = 9,
  MSK_NOT_VALID = 12,
  MSK_TIME_OUT_OF_RANGE = 13,
};

struct MaskEditState {
  VX_WIDGET* Node;
  VX_WIDGET* TextBox;
  int32_t Id;
  VXMASK Mask;
  bool MaskSet;
  std::string RawText;  // entered characters, literals and prompt characters
  bool Editing;         // the box has the keyboard focus
  bool HidePromptOnLeave;
  uint32_t ValueFormat;
  uint32_t CopyFormat;
  bool ShowError;
  bool ZeroWhenEmpty;
  uint32_t PendingReason;  // a partial rejection waiting for the change notification
  int32_t PendingPos;
  std::string PendingText;
  bool Spinning;
  int32_t SpinCaret;
  uint32_t MaskKind;  // asked for last
  std::u16string MaskPattern;
  MSK_ChangeCallbackSub Change;
  MSK_RejectedCallbackSub Rejected;
  MSK_CommitCallbackSub Commit;
  MSK_FocusCallbackSub FocusChanged;
  MSK_EnterCallbackSub Enter;
  bool Inserting;  // vxMaskEdit_TypeText is putting text in
};

// Installs the regular-expression provider (PCRE2, with partial matching)
// that Regex masks need; without it they are refused.
void vxMaskEditRegex_Enable();

VX_WIDGET* vxMaskEdit_Create(VX_WIDGET* parent, int32_t id);
bool vxMaskEdit_SetMask(VX_WIDGET* node, uint32_t kind, std::u16string_view pattern);
void vxMaskEdit_SetMaskKind(VX_WIDGET* node, uint32_t kind);
void vxMaskEdit_SetMaskPattern(VX_WIDGET* node, std::u16string_view pattern);
uint32_t vxMaskEdit_GetMaskKind(VX_WIDGET* node);
std::u16string vxMaskEdit_GetMask(VX_WIDGET* node);
void vxMaskEdit_SetText(VX_WIDGET* node, std::u16string_view text);
std::u16string vxMaskEdit_GetText(VX_WIDGET* node);
bool vxMaskEdit_IsEmpty(VX_WIDGET* node);
void vxMaskEdit_SetPromptChar(VX_WIDGET* node, std::u16string_view prompt);
std::u16string vxMaskEdit_GetPromptChar(VX_WIDGET* node);
void vxMaskEdit_SetHidePromptOnLeave(VX_WIDGET* node, bool on);
bool vxMaskEdit_GetHidePromptOnLeave(VX_WIDGET* node);
void vxMaskEdit_SetValueFormat(VX_WIDGET* node, uint32_t format);
uint32_t vxMaskEdit_GetValueFormat(VX_WIDGET* node);
void vxMaskEdit_SetCopyFormat(VX_WIDGET* node, uint32_t format);
uint32_t vxMaskEdit_GetCopyFormat(VX_WIDGET* node);
void vxMaskEdit_SetInsertMode(VX_WIDGET* node, bool on);
bool vxMaskEdit_GetInsertMode(VX_WIDGET* node);
void vxMaskEdit_SetShowError(VX_WIDGET* node, bool on);
bool vxMaskEdit_GetShowError(VX_WIDGET* node);
void vxMaskEdit_SetAllowNegative(VX_WIDGET* node, bool on);
bool vxMaskEdit_GetAllowNegative(VX_WIDGET* node);
void vxMaskEdit_SetZeroWhenEmpty(VX_WIDGET* node, bool on);
bool vxMaskEdit_GetZeroWhenEmpty(VX_WIDGET* node);
void vxMaskEdit_SetReadOnly(VX_WIDGET* node, bool on);
bool vxMaskEdit_GetReadOnly(VX_WIDGET* node);
void vxMaskEdit_SetFont(VX_WIDGET* node, TTF_Font* font);
TTF_Font* vxMaskEdit_GetFont(VX_WIDGET* node);
void vxMaskEdit_SetCueBannerText(VX_WIDGET* node, std::u16string_view text);
std::u16string vxMaskEdit_GetCueBannerText(VX_WIDGET* node);
void vxMaskEdit_SetTextAlign(VX_WIDGET* node, int32_t align);
int32_t vxMaskEdit_GetTextAlign(VX_WIDGET* node);
void vxMaskEdit_SetBorderWidth(VX_WIDGET* node, int32_t pixels);
int32_t vxMaskEdit_GetBorderWidth(VX_WIDGET* node);
void vxMaskEdit_SetCornerRadius(VX_WIDGET* node, int32_t pixels);
int32_t vxMaskEdit_GetCornerRadius(VX_WIDGET* node);
void vxMaskEdit_GetColors(VX_WIDGET* node, VXTEXTBOX_COLORS* out);
VXTEXTBOX_COLORS vxMaskEdit_ThemeColors(const VXTHEME_COLORS* theme);
VX_WIDGET* vxMaskEdit_GetTextBox(VX_WIDGET* node);
// Replaces the selection as if typed; no Change call.
void vxMaskEdit_TypeText(VX_WIDGET* node, std::u16string_view text);
// The value binding: the stored form of the text in ValueFormat (ISO forms
// for dates and times), and back.
std::u16string vxMaskEdit_GetBindText(VX_WIDGET* node);
void vxMaskEdit_SetBindText(VX_WIDGET* node, std::u16string_view text);
// Runs the validator registered for the control: 0, or a reason code with its message.
int32_t vxMaskEdit_Validate(VX_WIDGET* node, std::u16string* message);
void vxMaskEdit_SetEnterCallback(VX_WIDGET* node, MSK_EnterCallbackSub cb);
void vxMaskEdit_SetChangeCallback(VX_WIDGET* node, MSK_ChangeCallbackSub cb);
void vxMaskEdit_SetRejectedCallback(VX_WIDGET* node, MSK_RejectedCallbackSub cb);
void vxMaskEdit_SetCommitCallback(VX_WIDGET* node, MSK_CommitCallbackSub cb);
void vxMaskEdit_SetFocusCallback(VX_WIDGET* node, MSK_FocusCallbackSub cb);
bool vxMaskEdit_Handler(VX_WIDGET* node, VX_EVENT* event);
void vxMaskEdit_InitModule();
