/*
 * Runs the masked field as a thin layer over its inner text box, with RawText as the full text
 * that the mask functions work on. User edits enter through the box's edit hook, which computes
 * the new text; the change callback then copies it to RawText and notifies the program. Text set
 * by the program goes the other way, into RawText first and then to the box. Editing decides which
 * side is current: while it is true, readers pull from the box, and after leaving, the box may
 * show a form with the prompts hidden. Leaving the field or pressing Enter commits, which can
 * clamp a number and raise the error look.
 */
#include "vxControls/vxMaskEdit/vxMaskEdit.h"

#include <SDL3/SDL_keycode.h>

#include <cmath>

#include "base/text.h"
#include "vxControls/vxCalendar/vxDate.h"
#include "vxControls/values/values.h"

namespace {

bool g_init = false;

MaskEditState* State(VX_WIDGET* node) { return vxWidget_StateOf<MaskEditState>(node, vxMaskEdit_Handler); }

// The box's callbacks find the control through the box's parent.
MaskEditState* FromBox(VX_WIDGET* box) { return State(box ? box->parent : nullptr); }

// False until a mask has been set successfully. Without a mask the control behaves as a plain text
// field.
bool HasMask(const MaskEditState* s) { return s->MaskSet && s->Mask.Kind != 0; }

std::string BoxText(const MaskEditState* s) { return vx::U8(vxTextBox_GetText(s->TextBox)); }

// Reads the box only while editing. At other times it may show the display form, and copying that
// back could lose prompt characters from RawText.
void TakeFromBox(MaskEditState* s) {
  if (s->Editing) s->RawText = BoxText(s);
}

void SetBoxText(MaskEditState* s, const std::string& text) {
  if (BoxText(s) != text) vxTextBox_SetText(s->TextBox, vx::U16(text));
}

// Shows RawText unchanged during editing, so that byte positions in the box and in RawText agree.
// The display form is for when the field has been left.
void MaskEdit_RefreshDisplay(MaskEditState* s) {
  if (s->Editing || !HasMask(s))
    SetBoxText(s, s->RawText);
  else
    SetBoxText(s, vxMask_DisplayText(s->Mask, s->RawText, s->HidePromptOnLeave));
}

// One slot of kind 4 or higher is enough to need the full text input.
bool DigitsOnly(const VXMASK& m) {
  for (const VXMASK_SLOT& slot : m.Slots)
    if (slot.Kind >= 4) return false;  // letters or any character
  return true;
}

// Must run again whenever the mask changes, because the input kind follows from the compiled mask,
// for example decimal input only if the number has decimals.
void SetInputKind(MaskEditState* s) {
  int32_t kind = VX_INPUT_TEXT;
  if (HasMask(s)) {
    switch (s->Mask.Kind) {
      case vxMask::VXMASK_NUMERIC:
        kind = s->Mask.Number.Decimals > 0 ? VX_INPUT_DECIMAL : VX_INPUT_INTEGER;
        break;
      case vxMask::VXMASK_DATE:
      case vxMask::VXMASK_TIME:
      case vxMask::VXMASK_DATETIME:
        kind = VX_INPUT_INTEGER;
        break;
      case vxMask::VXMASK_FIXED:
        kind = DigitsOnly(s->Mask) ? VX_INPUT_INTEGER : VX_INPUT_TEXT;
        break;
      default:
        break;
    }
  }
  vxWidget_SetInputKind(s->TextBox, kind);
}

void Rejected(MaskEditState* s, int32_t pos, int32_t reason, std::string_view text) {
  if (s->Rejected) s->Rejected(s->Node, pos, reason, vx::U16(text));
}

// The box's edit hook: takes the old text, selection and inserted text, and fills in the whole new
// text and caret. Returning false refuses the edit.
bool MaskEdit_EditFilter(VXTEXTBOX_EDITINFO* e) {
  auto* s = static_cast<MaskEditState*>(e->UserData);
  if (!s) return true;
  if (!HasMask(s)) {
    if (e->Reason == 6) return true;  // the selected text, as the box filled it in
    // Plain splice without a mask: "abcd" with 1 to 3 selected and "X" inserted gives "aXd" and
    // caret 2.
    e->NewText = e->OldText.substr(0, size_t(e->SelStart)) + e->InsertText + e->OldText.substr(size_t(e->SelEnd));
    e->NewCaret = e->SelStart + int32_t(e->InsertText.size());
    return true;
  }
  // This reason asks for the text to copy, not for an edit, so only NewText is filled, in the form
  // chosen by CopyFormat.
  if (e->Reason == 6) {
    e->NewText = vxMask_CopyText(s->Mask, e->OldText, e->SelStart, e->SelEnd, int32_t(s->CopyFormat));
    return true;
  }
  // The text from MaskEdit_Spin is already a complete masked text and is taken as it is. The flag
  // is cleared at once so that it covers one edit only.
  if (s->Spinning) {
    s->Spinning = false;
    e->NewText = e->InsertText;
    e->NewCaret = s->SpinCaret;
    return true;
  }
  int32_t kind = e->Reason;
  // Text from vxMaskEdit_TypeText is judged as typing. For a number that matters: vxMask_NumEdit
  // keeps the "12" of a typed "12x", but refuses a replacement by "12x" entirely.
  if (kind == VXMASK_EDIT_REPLACE && s->Inserting) kind = VXMASK_EDIT_TYPE;
  if (kind < VXMASK_EDIT_TYPE || kind > VXMASK_EDIT_REPLACE) kind = VXMASK_EDIT_TYPE;
  std::string text;
  int32_t caret = 0, reason = 0;
  if (!vxMask_Edit(s->Mask, e->OldText, e->SelStart, e->SelEnd, e->InsertText, kind, &text, &caret, &reason)) {
    Rejected(s, e->SelStart, reason, e->InsertText);
    return false;
  }
  e->NewText = std::move(text);
  e->NewCaret = caret;
  // Part of the text was taken. The report waits for MaskEdit_OnTextChanged, so that the program
  // hears of it when the new text is in place.
  if (reason != 0) {
    s->PendingReason = uint32_t(reason);
    s->PendingPos = caret;
    s->PendingText = e->InsertText;
  }
  return true;
}

// RawText is updated before any callback runs, so a callback that asks for the text gets the new
// one. Change comes before a waiting Rejected.
void MaskEdit_OnTextChanged(VX_WIDGET* box) {
  MaskEditState* s = FromBox(box);
  if (!s) return;
  s->RawText = BoxText(s);
  if (s->Change) s->Change(s->Node);
  if (s->PendingReason != 0) {
    const int32_t reason = int32_t(s->PendingReason);
    // Cleared before the call, so that an edit made inside the callback does not report the same
    // rejection again.
    s->PendingReason = 0;
    Rejected(s, s->PendingPos, reason, s->PendingText);
  }
}

// Called on leaving, with Editing already false, and on Enter, with it still true. Numbers are
// brought into range before the error check and the Commit callback, so both see the final value.
void MaskEdit_Commit(MaskEditState* s) {
  TakeFromBox(s);
  if (HasMask(s) && s->Mask.Kind == vxMask::VXMASK_NUMERIC) {
    double v = 0;
    if (vxMask_GetNumber(s->Mask, s->RawText, &v)) {
      const double c = vxMask_ClampNumber(s->Mask, v);
      // Rewrites the text only if clamping changed the value: with a maximum of 100, 250 becomes
      // 100 and Change is called, while 50 keeps its text.
      if (c != v || std::isnan(v)) {
        s->RawText = vxMask_NumberText(s->Mask, c);
        MaskEdit_RefreshDisplay(s);
        if (s->Change) s->Change(s->Node);
      }
    } else if (s->ZeroWhenEmpty && !s->Editing) {
      // Reached only once the field has been left, so Enter does not fill an empty field. The zero
      // is clamped too: with a minimum of 5 the field shows 5.
      s->RawText = vxMask_NumberText(s->Mask, vxMask_ClampNumber(s->Mask, 0));
      MaskEdit_RefreshDisplay(s);
    }
  }
  if (HasMask(s) && s->ShowError && !vxMask_Validate(s->Mask, s->RawText)) vxTextBox_SetError(s->TextBox, true);
  if (s->Commit) s->Commit(s->Node);
}

void MaskEdit_OnFocus(VX_WIDGET* box, bool got) {
  MaskEditState* s = FromBox(box);
  if (!s) return;
  if (got) {
    // Set before any refresh, because MaskEdit_RefreshDisplay would otherwise show the form meant
    // for a field that has been left.
    s->Editing = true;
    if (HasMask(s)) {
      // An empty field gets the bare mask, with the caret at the first position to fill. A
      // negative result from vxMask_FirstEmpty becomes position 0.
      if (vxMask_IsEmpty(s->Mask, s->RawText)) {
        s->RawText = vxMask_EmptyText(s->Mask);
        MaskEdit_RefreshDisplay(s);
        const int32_t pos = std::max(0, vxMask_FirstEmpty(s->Mask, s->RawText));
        vxTextBox_SetSel(box, pos, pos);
      } else if (BoxText(s) != s->RawText) {
        // The box was showing the display form. Its text is replaced by RawText, so
        // select-on-focus has to be applied to the new text.
        MaskEdit_RefreshDisplay(s);
        if (vxTextBox_GetSelectOnFocus(box)) vxTextBox_SelectAll(box);
      }
    }
  } else {
    s->Editing = false;
    // With Editing off, TakeFromBox in the commit does nothing, so the text is fetched here. This
    // must come before the refresh, which may hide the prompts in the box.
    if (HasMask(s)) s->RawText = BoxText(s);
    MaskEdit_Commit(s);
    if (HasMask(s)) MaskEdit_RefreshDisplay(s);
  }
  if (s->FocusChanged) s->FocusChanged(s->Node, got);
}

// Commits first, so that the Enter callback sees a number already clamped.
void MaskEdit_OnEnter(VX_WIDGET* box) {
  MaskEditState* s = FromBox(box);
  if (!s) return;
  MaskEdit_Commit(s);
  if (s->Enter) s->Enter(s->Node);
}

// Steps a date or time at the caret by replacing the whole box text. Spinning and SpinCaret hand
// the result to MaskEdit_EditFilter, which runs inside the replacement; nothing happens if
// vxMask_Spin fails.
void MaskEdit_Spin(MaskEditState* s, int32_t step) {
  const std::string text = BoxText(s);
  int32_t start = 0, end = 0;
  vxTextBox_GetSel(s->TextBox, &start, &end);
  std::string next;
  int32_t caret = 0;
  if (!vxMask_Spin(s->Mask, text, start, step, &next, &caret)) return;
  s->Spinning = true;
  s->SpinCaret = caret;
  vxTextBox_SelectAll(s->TextBox);
  vxTextBox_ReplaceSel(s->TextBox, vx::U16(next));
  // Cleared here as well, in case the hook did not run; a flag left set would let the next edit
  // bypass the mask.
  s->Spinning = false;
  // Replacing the selection from code is not counted on to report a change, so RawText and the
  // Change callback are handled here.
  s->RawText = BoxText(s);
  if (s->Change) s->Change(s->Node);
}

bool MaskEdit_OnMessage(VXTEXTBOX_MESSAGEINFO* m) {
  MaskEditState* s = FromBox(m ? m->hTextBox : nullptr);
  if (!s || !HasMask(s)) return false;
  const bool plain = (m->Modifiers & (SDL_KMOD_SHIFT | SDL_KMOD_CTRL | SDL_KMOD_ALT)) == 0;
  // A click beyond the first unfilled position pulls the caret back to it: if position 3 is empty,
  // a click at 7 lands at 3. Selections and clicks further left are kept.
  if (m->Kind == VX_EV_LBUTTONUP) {
    int32_t a = 0, b = 0;
    vxTextBox_GetSel(s->TextBox, &a, &b);
    const int32_t first = vxMask_FirstEmpty(s->Mask, BoxText(s));
    if (a == b && first >= 0 && a > first) vxTextBox_SetSel(s->TextBox, first, first);
    return false;
  }
  if (m->Kind != VX_EV_KEYDOWN || !plain) return false;
  if (m->Key == SDLK_INSERT) {
    // Flips the same flag as vxMaskEdit_SetInsertMode, so the key and the property stay in step.
    s->Mask.Overwrite = !s->Mask.Overwrite;
    return true;
  }
  const int32_t kind = s->Mask.Kind;
  if (kind != vxMask::VXMASK_DATE && kind != vxMask::VXMASK_TIME && kind != vxMask::VXMASK_DATETIME) return false;
  int32_t step = 0;
  switch (m->Key) {
    case SDLK_UP: step = 1; break;
    case SDLK_DOWN: step = -1; break;
    case SDLK_PAGEUP: step = 10; break;
    case SDLK_PAGEDOWN: step = -10; break;
    default: return false;
  }
  // In a read-only field the key still counts as handled, but the text stays as it is.
  if (!vxTextBox_GetReadOnly(s->TextBox)) MaskEdit_Spin(s, step);
  return true;
}

std::u16string NumberText(const MaskEditState* s, double v) { return vx::U16(vxMask_NumberText(s->Mask, v)); }

// The validator registered in vxMaskEdit_Create. Returns 0 or a reason code, with a message that
// lacks its subject, such as "is below 5". A null message is allowed; the text then goes to a
// scratch string.
int32_t MaskEdit_Validate(VX_WIDGET* node, std::u16string* message) {
  MaskEditState* s = State(node);
  std::u16string scratch;
  std::u16string& out = message ? *message : scratch;
  out.clear();
  if (!s || !HasMask(s)) return 0;
  TakeFromBox(s);
  const VXMASK& m = s->Mask;
  // An empty field passes, so a rule that it must be filled in has to be checked elsewhere.
  if (vxMask_IsEmpty(m, s->RawText) || vxMask_Validate(m, s->RawText)) return 0;
  if (m.Kind == vxMask::VXMASK_NUMERIC) {
    // Only a number that reads and lies outside a bound it has is out of
    // range; anything else is reported as incomplete below.
    double v = 0;
    if (vxMask_GetNumber(m, s->RawText, &v)) {
      // An out-of-range number can still be met here, because clamping waits for the commit and
      // text set by the program is not clamped.
      if (m.HasMinValue && v < m.MinValue) {
        out = u"is below " + NumberText(s, m.MinValue);
        return MSK_BELOW_MINIMUM;
      }
      if (m.HasMaxValue && v > m.MaxValue) {
        out = u"is above " + NumberText(s, m.MaxValue);
        return MSK_ABOVE_MAXIMUM;
      }
    }
  } else if (m.Kind == vxMask::VXMASK_REGEX) {
    out = u"does not match its pattern";
    return MSK_NOT_VALID;
  } else if (vxMask_IsComplete(m, s->RawText)) {
    // Every position is filled, so the value itself must be wrong, like 31 February. Unfinished
    // texts drop through to the last message.
    if (m.Kind == vxMask::VXMASK_DATE || m.Kind == vxMask::VXMASK_DATETIME) {
      out = u"is not a real date, or is outside its range";
      return MSK_INVALID_DATE;
    }
    if (m.Kind == vxMask::VXMASK_TIME) {
      out = u"is outside its range";
      return MSK_TIME_OUT_OF_RANGE;
    }
    out = u"is not valid";
    return MSK_NOT_VALID;
  }
  out = u"is incomplete";
  return MSK_NOT_VALID;
}

}  // namespace

// The state starts zeroed, so callbacks are null and flags false apart from those set here. The
// widget owns it from then on and frees it in vxMaskEdit_Handler; if the widget cannot be made, it
// is deleted here.
VX_WIDGET* vxMaskEdit_Create(VX_WIDGET* parent, int32_t id) {
  if (!parent) return nullptr;
  vxMaskEdit_InitModule();
  auto* s = new MaskEditState{};
  s->Id = id;
  s->CopyFormat = vxMask::VXMASK_FMT_LITERALS;
  s->ShowError = true;
  s->MaskKind = vxMask::VXMASK_FIXED;
  VX_WIDGET* node = vxWidget_Create(parent, id, vxMaskEdit_Handler, s);
  if (!node) {
    delete s;
    return nullptr;
  }
  s->Node = node;
  s->TextBox = vxTextBox_Create(node, id, false);
  vxTextBox_SetChangeCallback(s->TextBox, MaskEdit_OnTextChanged);
  vxTextBox_SetFocusCallback(s->TextBox, MaskEdit_OnFocus);
  vxTextBox_SetEnterPressedCallback(s->TextBox, MaskEdit_OnEnter);
  vxTextBox_SetMessageCallback(s->TextBox, MaskEdit_OnMessage);
  // The hook gets the state directly, while the other box callbacks look it up through the box's
  // parent.
  vxTextBox_SetEditHook(s->TextBox, MaskEdit_EditFilter, s);
  RegisterValidator(node, MaskEdit_Validate);
  SetInputKind(s);
  return node;
}

// Compiles a mask and starts it with an empty text; what was entered before is dropped. Kind and
// pattern are recorded even if the mask is refused, for the two setters that follow.
bool vxMaskEdit_SetMask(VX_WIDGET* node, uint32_t kind, std::u16string_view pattern) {
  MaskEditState* s = State(node);
  if (!s) return false;
  s->MaskKind = kind;
  s->MaskPattern = pattern;
  // Must be read before compiling, which writes to the same Mask.
  const bool wasNumeric = HasMask(s) && s->Mask.Kind == vxMask::VXMASK_NUMERIC;
  if (kind > 6 || !vxMask_Compile(&s->Mask, int32_t(kind), pattern)) return false;
  s->Mask.DefaultYear = vxDate_Today().Year;
  const bool numeric = s->Mask.Kind == vxMask::VXMASK_NUMERIC;
  // Alignment changes only on a switch to or from a numeric mask, so one chosen by the program
  // survives other mask changes.
  if (numeric && !wasNumeric) vxTextBox_SetTextAlign(s->TextBox, TXT_ALIGN_RIGHT);
  if (!numeric && wasNumeric) vxTextBox_SetTextAlign(s->TextBox, TXT_ALIGN_LEFT);
  s->MaskSet = true;
  s->RawText = vxMask_EmptyText(s->Mask);
  vxTextBox_SetError(s->TextBox, false);
  MaskEdit_RefreshDisplay(s);
  SetInputKind(s);
  return true;
}

// Kind and pattern can be set separately in either order; the mask is compiled once there is a
// pattern.
void vxMaskEdit_SetMaskKind(VX_WIDGET* node, uint32_t kind) {
  MaskEditState* s = State(node);
  if (!s) return;
  s->MaskKind = kind;
  // Passes a copy, because vxMaskEdit_SetMask assigns to MaskPattern while still using the view it
  // was given.
  if (!s->MaskPattern.empty()) vxMaskEdit_SetMask(node, kind, std::u16string(s->MaskPattern));
}

// An empty pattern is only recorded, and a mask already in force stays.
void vxMaskEdit_SetMaskPattern(VX_WIDGET* node, std::u16string_view pattern) {
  MaskEditState* s = State(node);
  if (!s) return;
  s->MaskPattern = pattern;
  if (!pattern.empty()) vxMaskEdit_SetMask(node, s->MaskKind, pattern);
}

// Once a mask is set, the compiled mask answers and not the kind last asked for.
uint32_t vxMaskEdit_GetMaskKind(VX_WIDGET* node) {
  MaskEditState* s = State(node);
  if (!s) return 0;
  return s->MaskSet ? uint32_t(s->Mask.Kind) : s->MaskKind;
}

std::u16string vxMaskEdit_GetMask(VX_WIDGET* node) {
  MaskEditState* s = State(node);
  if (!s) return {};
  return s->MaskSet ? s->Mask.Pattern : s->MaskPattern;
}

// Fits the text to the mask and clears the error look, but does not commit, so a number is not
// clamped here.
void vxMaskEdit_SetText(VX_WIDGET* node, std::u16string_view text) {
  MaskEditState* s = State(node);
  if (!s) return;
  const std::string utf8 = vx::U8(text);
  s->RawText = HasMask(s) ? vxMask_Normalize(s->Mask, utf8) : utf8;
  vxTextBox_SetError(s->TextBox, false);
  MaskEdit_RefreshDisplay(s);
}

std::u16string vxMaskEdit_GetText(VX_WIDGET* node) {
  MaskEditState* s = State(node);
  if (!s) return {};
  TakeFromBox(s);
  return vx::U16(s->RawText);
}

bool vxMaskEdit_IsEmpty(VX_WIDGET* node) {
  MaskEditState* s = State(node);
  if (!s) return true;
  TakeFromBox(s);
  return HasMask(s) ? vxMask_IsEmpty(s->Mask, s->RawText) : s->RawText.empty();
}

// RawText contains prompt characters itself, so it is brought up to date and handed over along
// with the mask.
void vxMaskEdit_SetPromptChar(VX_WIDGET* node, std::u16string_view prompt) {
  MaskEditState* s = State(node);
  if (!s) return;
  TakeFromBox(s);
  vxMask_SetPrompt(&s->Mask, &s->RawText, vx::U8(prompt));
  MaskEdit_RefreshDisplay(s);
}

std::u16string vxMaskEdit_GetPromptChar(VX_WIDGET* node) {
  MaskEditState* s = State(node);
  return s ? vx::U16(s->Mask.PromptChar) : std::u16string();
}

void vxMaskEdit_SetHidePromptOnLeave(VX_WIDGET* node, bool on) {
  if (MaskEditState* s = State(node)) {
    s->HidePromptOnLeave = on;
    MaskEdit_RefreshDisplay(s);
  }
}
bool vxMaskEdit_GetHidePromptOnLeave(VX_WIDGET* node) {
  MaskEditState* s = State(node);
  return s && s->HidePromptOnLeave;
}

// Formats above 3 are ignored and the old one stays.
void vxMaskEdit_SetValueFormat(VX_WIDGET* node, uint32_t format) {
  if (MaskEditState* s = State(node); s && format <= 3) s->ValueFormat = format;
}
uint32_t vxMaskEdit_GetValueFormat(VX_WIDGET* node) {
  MaskEditState* s = State(node);
  return s ? s->ValueFormat : 0;
}
void vxMaskEdit_SetCopyFormat(VX_WIDGET* node, uint32_t format) {
  if (MaskEditState* s = State(node); s && format <= 3) s->CopyFormat = format;
}
uint32_t vxMaskEdit_GetCopyFormat(VX_WIDGET* node) {
  MaskEditState* s = State(node);
  return s ? s->CopyFormat : uint32_t(vxMask::VXMASK_FMT_LITERALS);
}

void vxMaskEdit_SetInsertMode(VX_WIDGET* node, bool on) {
  if (MaskEditState* s = State(node)) s->Mask.Overwrite = !on;
}
bool vxMaskEdit_GetInsertMode(VX_WIDGET* node) {
  MaskEditState* s = State(node);
  return s && !s->Mask.Overwrite;
}

// Turning this off clears an error already shown; turning it on has no effect until the next
// commit.
void vxMaskEdit_SetShowError(VX_WIDGET* node, bool on) {
  MaskEditState* s = State(node);
  if (!s) return;
  s->ShowError = on;
  if (!on) vxTextBox_SetError(s->TextBox, false);
}
bool vxMaskEdit_GetShowError(VX_WIDGET* node) {
  MaskEditState* s = State(node);
  return s && s->ShowError;
}

void vxMaskEdit_SetAllowNegative(VX_WIDGET* node, bool on) {
  if (MaskEditState* s = State(node)) s->Mask.AllowNegative = on;
}
bool vxMaskEdit_GetAllowNegative(VX_WIDGET* node) {
  MaskEditState* s = State(node);
  return !s || s->Mask.AllowNegative;
}

void vxMaskEdit_SetZeroWhenEmpty(VX_WIDGET* node, bool on) {
  if (MaskEditState* s = State(node)) s->ZeroWhenEmpty = on;
}
bool vxMaskEdit_GetZeroWhenEmpty(VX_WIDGET* node) {
  MaskEditState* s = State(node);
  return s && s->ZeroWhenEmpty;
}

VX_WIDGET* vxMaskEdit_GetTextBox(VX_WIDGET* node) {
  MaskEditState* s = State(node);
  return s ? s->TextBox : nullptr;
}

// This and the following accessors pass straight to the inner box, which holds these settings; the
// control keeps no copy.
void vxMaskEdit_SetReadOnly(VX_WIDGET* node, bool on) { vxTextBox_SetReadOnly(vxMaskEdit_GetTextBox(node), on); }
bool vxMaskEdit_GetReadOnly(VX_WIDGET* node) { return vxTextBox_GetReadOnly(vxMaskEdit_GetTextBox(node)); }
void vxMaskEdit_SetFont(VX_WIDGET* node, TTF_Font* font) { vxTextBox_SetFont(vxMaskEdit_GetTextBox(node), font); }
TTF_Font* vxMaskEdit_GetFont(VX_WIDGET* node) { return vxTextBox_GetFont(vxMaskEdit_GetTextBox(node)); }
void vxMaskEdit_SetCueBannerText(VX_WIDGET* node, std::u16string_view text) {
  vxTextBox_SetCueBannerText(vxMaskEdit_GetTextBox(node), text);
}
std::u16string vxMaskEdit_GetCueBannerText(VX_WIDGET* node) {
  return vxTextBox_GetCueBannerText(vxMaskEdit_GetTextBox(node));
}
void vxMaskEdit_SetTextAlign(VX_WIDGET* node, int32_t align) { vxTextBox_SetTextAlign(vxMaskEdit_GetTextBox(node), align); }
int32_t vxMaskEdit_GetTextAlign(VX_WIDGET* node) { return vxTextBox_GetTextAlign(vxMaskEdit_GetTextBox(node)); }
void vxMaskEdit_SetBorderWidth(VX_WIDGET* node, int32_t px) { vxTextBox_SetBorderWidth(vxMaskEdit_GetTextBox(node), px); }
int32_t vxMaskEdit_GetBorderWidth(VX_WIDGET* node) { return vxTextBox_GetBorderWidth(vxMaskEdit_GetTextBox(node)); }
void vxMaskEdit_SetCornerRadius(VX_WIDGET* node, int32_t px) { vxTextBox_SetCornerRadius(vxMaskEdit_GetTextBox(node), px); }
int32_t vxMaskEdit_GetCornerRadius(VX_WIDGET* node) { return vxTextBox_GetCornerRadius(vxMaskEdit_GetTextBox(node)); }
void vxMaskEdit_GetColors(VX_WIDGET* node, VXTEXTBOX_COLORS* out) { vxTextBox_GetColors(vxMaskEdit_GetTextBox(node), out); }
VXTEXTBOX_COLORS vxMaskEdit_ThemeColors(const VXTHEME_COLORS* theme) { return vxTextBox_ThemeColors(theme); }

// Inserting makes MaskEdit_EditFilter treat the replacement as typing. RawText is then read back
// here, since no change notification is relied on.
void vxMaskEdit_TypeText(VX_WIDGET* node, std::u16string_view text) {
  MaskEditState* s = State(node);
  if (!s || text.empty()) return;
  s->Inserting = true;
  vxTextBox_ReplaceSel(s->TextBox, text);
  s->Inserting = false;
  s->RawText = BoxText(s);
}

// Gives the stored form in ValueFormat, which can differ from both the display and
// vxMaskEdit_GetText. Without a mask it is the plain text.
std::u16string vxMaskEdit_GetBindText(VX_WIDGET* node) {
  MaskEditState* s = State(node);
  if (!s) return {};
  TakeFromBox(s);
  if (!HasMask(s)) return vx::U16(s->RawText);
  return vx::U16(vxMask_StoredText(s->Mask, s->RawText, int32_t(s->ValueFormat)));
}

void vxMaskEdit_SetBindText(VX_WIDGET* node, std::u16string_view text) {
  MaskEditState* s = State(node);
  if (!s) return;
  const std::string utf8 = vx::U8(text);
  s->RawText = HasMask(s) ? vxMask_FromStoredText(s->Mask, utf8) : utf8;
  vxTextBox_SetError(s->TextBox, false);
  MaskEdit_RefreshDisplay(s);
}

// Runs whichever validator is registered for the node, so one registered later in place of
// MaskEdit_Validate is used here too.
int32_t vxMaskEdit_Validate(VX_WIDGET* node, std::u16string* message) {
  VxValidator v = ValidatorOf(node);
  return v ? v(node, message) : 0;
}

// Null switches a callback off, since each is tested before it is called; the same holds for the
// four below.
void vxMaskEdit_SetEnterCallback(VX_WIDGET* node, MSK_EnterCallbackSub cb) {
  if (MaskEditState* s = State(node)) s->Enter = cb;
}
void vxMaskEdit_SetChangeCallback(VX_WIDGET* node, MSK_ChangeCallbackSub cb) {
  if (MaskEditState* s = State(node)) s->Change = cb;
}
void vxMaskEdit_SetRejectedCallback(VX_WIDGET* node, MSK_RejectedCallbackSub cb) {
  if (MaskEditState* s = State(node)) s->Rejected = cb;
}
void vxMaskEdit_SetCommitCallback(VX_WIDGET* node, MSK_CommitCallbackSub cb) {
  if (MaskEditState* s = State(node)) s->Commit = cb;
}
void vxMaskEdit_SetFocusCallback(VX_WIDGET* node, MSK_FocusCallbackSub cb) {
  if (MaskEditState* s = State(node)) s->FocusChanged = cb;
}

bool vxMaskEdit_Handler(VX_WIDGET* node, VX_EVENT* e) {
  MaskEditState* s = State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_RESIZED:
      vxWidget_SetBounds(s->TextBox, 0, 0, node->width, node->height);
      return true;
    case VX_EV_PAINT:
      return true;  // the box draws
    case VX_EV_FOCUSIN:
      // The control takes no keys itself and hands the focus to the box, whose focus callback then
      // starts editing.
      vxHost_SetFocus(node->host, s->TextBox);
      return true;
    case VX_EV_DESTROY:
      // The validator is removed and the state pointer cleared before the delete, so that neither
      // leads to freed memory.
      RegisterValidator(node, nullptr);
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}

// Called on every create; the guard flag lets the setup below run only when it is due.
void vxMaskEdit_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxTextBox_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}
