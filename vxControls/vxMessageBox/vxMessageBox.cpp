/*
 * Builds a modal dialog that draws its own caption, close box, icon and message and holds real
 * button widgets in a bar at the bottom. Setters only mark the layout dirty; Layout measures the
 * preferred size and places the parts, and ShowModal fits and positions the window before it runs
 * the modal loop. Buttons, close box, Escape, Enter and a closing window all answer through
 * vxHost_EndModal with a result number. The window reaches the state through userData, tied by
 * BindHost and untied before the window is destroyed. ShowModal destroys the window at the end, so
 * a box serves one showing.
 */
#include "vxControls/vxMessageBox/vxMessageBox.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "base/text.h"
#include "vxControls/vxPaint/vxPaint.h"

namespace {

bool g_init = false;

// Indexed by kind - 1, as kind 0 has no icon. The codes lie in Unicode's private use area, so they
// show as icons only in a font that defines them; each is a zero-terminated string of one
// character.
constexpr char16_t kIconGlyphs[4][2] = {{0xF4A3, 0}, {0xF869, 0}, {0xF3F1, 0}, {0xF63D, 0}};
constexpr char16_t kCloseGlyph[2] = {0xF369, 0};

VXMESSAGEBOX_STATE* State(VX_WIDGET* node) { return vxWidget_StateOf<VXMESSAGEBOX_STATE>(node, vxMessageBox_Handler); }

void TakeColors(VXMESSAGEBOX_STATE* s, const VXTHEME_COLORS& t) {
  VXMESSAGEBOX_COLORS& c = s->colors;
  c.frame = t.Border;
  c.captionBack = t.Surface;
  c.captionText = t.Text;
  c.closeBack = t.Surface;
  c.closeGlyph = t.Text;
  c.closeHotBack = t.Error;
  c.closeHotGlyph = t.SelectedText;
  c.closePressedBack = t.Error;
  c.closePressedGlyph = t.SelectedText;
  c.clientBack = t.Window;
  c.messageText = t.Text;
  c.barBack = t.SurfaceDisabled;
  c.barDivider = t.Divider;
  // Same order as kIconGlyphs: kind 1 takes icon[0]. Kinds 1 and 4 share a colour.
  c.icon[0] = t.FocusRing;
  c.icon[1] = t.Warning;
  c.icon[2] = t.Error;
  c.icon[3] = t.FocusRing;
}

// Painting brings the drawn parts up to date, but the button widgets move only in PlaceButtons, on
// a resize or in vxMessageBox_FitWindow.
void Dirty(VXMESSAGEBOX_STATE* s) {
  s->layoutDirty = 1;
  vxWidget_Invalidate(s->node);
}

// May be null when neither the box nor its window has a font; painting then leaves the text out.
TTF_Font* TextFont(VXMESSAGEBOX_STATE* s) {
  if (s->textFont) return s->textFont;
  return s->host ? s->host->defaultFont : nullptr;
}

// The answer for Escape, the close box and a closing window. Unless one was set, it is that of the
// button added last: with results 1 and 2 it is 2, and without buttons 0. cancelSet is a flag of
// its own so that 0 can be chosen too.
int32_t CancelResult(VXMESSAGEBOX_STATE* s) {
  if (s->cancelSet) return s->cancelResult;
  return s->buttonCount > 0 ? s->results[s->buttonCount - 1] : 0;
}

void End(VXMESSAGEBOX_STATE* s, int32_t result) { vxHost_EndModal(s->host, result); }

// The id is the button's result, which vxMessageBox_AddButton stored there.
void ButtonClicked(VX_WIDGET* button, int32_t id) {
  if (button && button->host) vxHost_EndModal(button->host, id);
}

bool CloseRequested(VX_HOST* host) {
  // userData is null once the window is unbound, and the request then answers nothing.
  if (VXMESSAGEBOX_STATE* s = static_cast<VXMESSAGEBOX_STATE*>(host->userData)) End(s, CancelResult(s));
  return true;  // the dialog itself closes the window once its loop returns
}

int32_t HostClosed(VX_HOST* host) {
  if (VXMESSAGEBOX_STATE* s = static_cast<VXMESSAGEBOX_STATE*>(host->userData)) End(s, CancelResult(s));
  return 0;
}

// The state follows its window: vxMessageBox_FitWindow calls this again when it moves the box to a
// new one.
void BindHost(VXMESSAGEBOX_STATE* s, VX_HOST* host) {
  s->host = host;
  host->userData = s;
  host->onCloseRequest = CloseRequested;
  host->onClose = HostClosed;
}

// After this, a close of the window can no longer reach the state, which may be about to go.
void UnbindHost(VX_HOST* host) {
  if (!host) return;
  host->userData = nullptr;
  host->onCloseRequest = nullptr;
  host->onClose = nullptr;
}

// Measures (always) and places (when the node has a size).
void Layout(VXMESSAGEBOX_STATE* s) {
  s->layoutDirty = 0;
  TTF_Font* font = TextFont(s);
  // Width the icon takes from the message, gap included; 0 without an icon.
  const int32_t a = s->kind != 0 ? s->iconWidth + s->iconGap : 0;
  // At scale 1 with an icon, 420 - (32 + 16 + 2 * 20) leaves 332 for the text. The floor of 40
  // keeps a wrap width even if the icon is made very wide.
  const int32_t wrap = std::max(40, s->maxContentWidth - (a + 2 * s->padX));
  const std::string msg = vx::U8(vxMessageBox_NormalizeText(s->message));
  s->messageWidth = s->messageHeight = 0;
  if (!msg.empty() && font) {
    std::vector<int32_t> starts, ends;
    // starts and ends are byte offsets into the UTF-8 text; the widest line gives the message
    // width.
    const int32_t lines = vxFont_WrapLines(font, msg, wrap, starts, ends);
    for (int32_t i = 0; i < lines; ++i)
      s->messageWidth = std::max(s->messageWidth,
                                 vxFont_TextWidth(font, std::string_view(msg).substr(starts[i], ends[i] - starts[i])));
    // The last line counts its height and not the line skip: 3 lines with a skip of 20 and a
    // height of 18 make 58.
    s->messageHeight = lines > 0 ? (lines - 1) * vxFont_LineSkip(font) + vxFont_Height(font) : 0;
  }
  const int32_t titleWidth = vxFont_UTextWidth(font, s->title);
  int32_t widths[kMessageBoxMaxButtons] = {};
  int32_t total = 0;
  s->rowHeight = 0;
  for (int32_t i = 0; i < s->buttonCount; ++i) {
    int32_t w = 0, h = 0;
    vxButton_GetIdealSize(s->buttons[i], &w, &h);
    widths[i] = std::max(w, s->minButtonWidth);
    s->rowHeight = std::max(s->rowHeight, h);
    total += widths[i];
  }
  s->barHeight = s->buttonCount > 0 ? s->rowHeight + 2 * s->barPadY : 0;
  // Two buttons of 88 with a gap of 8 and side padding of 20 need 176 + 8 + 40 = 224.
  const int32_t buttonsTotal =
      s->buttonCount > 0 ? total + (s->buttonCount - 1) * s->buttonGap + 2 * s->barPadX : 0;
  // The taller of message and icon sets the height of the block; the other is centred against it
  // below.
  const int32_t l = s->kind != 0 ? std::max(s->messageHeight, s->iconHeight) : s->messageHeight;
  const int32_t block = l + 2 * s->padY;
  // The widest need wins: icon and message, the row of buttons, the title beside the close box, or
  // the minimum.
  s->preferredWidth = std::max({a + 2 * s->padX + s->messageWidth, buttonsTotal,
                                titleWidth + s->titleInset + s->closeWidth, s->minWindowWidth});
  s->preferredHeight = block + s->captionHeight + s->barHeight;
  const int32_t W = s->node->width, H = s->node->height;
  // The preferred size is already valid here, though nothing can be placed. Setting the flag again
  // tells callers that the rectangles are not ready.
  if (W < 1 || H < 1) {
    s->layoutDirty = 1;
    return;
  }
  vxRect_Set(&s->window, 0, 0, W, H);
  vxRect_Set(&s->caption, 0, 0, W, s->captionHeight);
  vxRect_Set(&s->closeRect, std::max(W - s->closeWidth, 0), 0, W, s->captionHeight);
  // Ends where the close box begins, and in a very narrow window shrinks to nothing instead of
  // turning inside out.
  vxRect_Set(&s->titleRect, s->titleInset, 0, std::max(s->closeRect.left, s->titleInset), s->captionHeight);
  if (s->barHeight >= 1) vxRect_Set(&s->bar, 0, H - s->barHeight, W, H);
  else vxRect_Clear(&s->bar);
  vxRect_Set(&s->content, 0, s->captionHeight, W, std::max(H - s->barHeight, s->captionHeight));
  const int32_t F = s->content.top + s->padY;
  if (s->kind != 0) {
    // With a message 58 high and an icon of 32 the icon starts (58 - 32) / 2 = 13 below the
    // padding.
    const int32_t top = F + (l - s->iconHeight) / 2;
    vxRect_Set(&s->iconRect, s->padX, top, s->padX + s->iconWidth, top + s->iconHeight);
  } else {
    vxRect_Clear(&s->iconRect);
  }
  if (s->messageHeight > 0) {
    const int32_t x = a + s->padX, y = F + (l - s->messageHeight) / 2;
    vxRect_Set(&s->messageRect, x, y, std::max(x, W - s->padX), y + s->messageHeight);
  } else {
    vxRect_Clear(&s->messageRect);
  }
  // Placed from the right edge inwards, so the button added last is the rightmost. In a window 300
  // wide, two buttons of 88 lie at 192 to 280 and 96 to 184.
  int32_t right = W - s->barPadX;
  const int32_t y = s->bar.top + s->barPadY;
  for (int32_t i = s->buttonCount - 1; i >= 0; --i) {
    vxRect_Set(&s->buttonRects[i], right - widths[i], y, right, y + s->rowHeight);
    right -= widths[i] + s->buttonGap;
  }
}

void PlaceButtons(VXMESSAGEBOX_STATE* s) {
  if (s->layoutDirty) Layout(s);
  // Still dirty means the box has no size yet; the buttons stay where they are until a resize.
  if (s->layoutDirty) return;
  for (int32_t i = 0; i < s->buttonCount; ++i) {
    const VXRECT& r = s->buttonRects[i];
    vxWidget_SetBounds(s->buttons[i], r.left, r.top, r.right - r.left, r.bottom - r.top);
  }
}

// Draws back to front: client area, caption, close box, title, button bar, icon, message. The
// frame comes last so that no fill covers it. The buttons are child widgets and aren't drawn here.
void Paint(VXMESSAGEBOX_STATE* s, VX_PAINT* p) {
  if (s->layoutDirty) Layout(s);
  if (s->layoutDirty) return;
  const VXMESSAGEBOX_COLORS& c = s->colors;
  TTF_Font* font = TextFont(s);
  TTF_Font* glyphs = s->glyphFont ? s->glyphFont : font;
  vxPaint_SetFillColor(p, c.clientBack);
  vxPaint_FillRect(p, &s->window);
  vxPaint_SetFillColor(p, c.captionBack);
  vxPaint_FillRect(p, &s->caption);
  // Pressed wins over hot, since a press sets both flags.
  const uint32_t closeBack = s->closePressed ? c.closePressedBack : s->closeHot ? c.closeHotBack : c.closeBack;
  const uint32_t closeGlyph = s->closePressed ? c.closePressedGlyph : s->closeHot ? c.closeHotGlyph : c.closeGlyph;
  vxPaint_SetFillColor(p, closeBack);
  vxPaint_FillRect(p, &s->closeRect);
  // Falls back from the close font to the glyph font and then to the text font.
  if (TTF_Font* cf = s->closeFont ? s->closeFont : glyphs) {
    vxPaint_SetFont(p, cf);
    vxPaint_SetTextColor(p, closeGlyph);
    vxPaint_DrawText(p, kCloseGlyph, &s->closeRect, VX_TEXT_CENTER);
  }
  if (font) {
    vxPaint_SetFont(p, font);
    vxPaint_SetTextColor(p, c.captionText);
    vxPaint_DrawText(p, s->title, &s->titleRect, VX_TEXT_LEFT | VX_TEXT_ELLIPSIS);
  }
  if (!vxRect_IsEmpty(&s->bar)) {
    vxPaint_SetFillColor(p, c.barBack);
    vxPaint_FillRect(p, &s->bar);
    const VXRECT line{s->bar.left, s->bar.top, s->bar.right, s->bar.top + s->dividerWidth};
    vxPaint_SetFillColor(p, c.barDivider);
    vxPaint_FillRect(p, &line);
  }
  if (s->kind != 0 && glyphs) {
    vxPaint_SetFont(p, glyphs);
    vxPaint_SetTextColor(p, c.icon[s->kind - 1]);
    // Not clipped, so a glyph larger than the icon's rectangle isn't cut off.
    vxPaint_DrawText(p, kIconGlyphs[s->kind - 1], &s->iconRect, VX_TEXT_CENTER | VX_TEXT_NOCLIP);
  }
  if (s->messageHeight > 0 && font) {
    vxPaint_SetFont(p, font);
    vxPaint_SetTextColor(p, c.messageText);
    // The text must be normalized just as in Layout, or its lines could break differently from the
    // ones measured.
    vxPaint_DrawTextWrapped(p, vxMessageBox_NormalizeText(s->message), &s->messageRect,
                            VX_TEXT_LEFT | VX_TEXT_TOP | VX_TEXT_WRAP);
  }
  if (s->frameWidth >= 1) {
    vxPaint_SetLineColor(p, c.frame);
    vxPaint_FrameRoundRect(p, &s->window, 0, s->frameWidth);
  }
}

void SetCloseHot(VXMESSAGEBOX_STATE* s, bool hot) {
  // Called on each mouse move, so it repaints only when the state changes.
  if ((s->closeHot != 0) == hot) return;
  s->closeHot = hot;
  vxWidget_Invalidate(s->node);
}

}  // namespace

// Drops carriage returns and turns a tab into four spaces, so CR LF leaves a single line break.
// Both measuring and drawing use it; the stored message stays as it was given.
std::u16string vxMessageBox_NormalizeText(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t ch : text) {
    if (ch == u'\r') continue;
    if (ch == u'\t') out += u"    ";
    else out += ch;
  }
  return out;
}

VX_WIDGET* vxMessageBox_Create(VX_WIDGET* owner) {
  vxMessageBox_InitModule();
  VX_HOST* ownerHost = owner ? owner->host : nullptr;
  // The size is a placeholder until vxMessageBox_FitWindow knows what the box holds.
  VX_HOST* win = vxHost_CreateDialog(ownerHost, u"", 100, 100, true);
  if (!win) return nullptr;
  auto* s = new VXMESSAGEBOX_STATE{};
  // -1 means no default button; 0 would already name the first.
  s->defaultButton = -1;
  s->layoutDirty = 1;
  // Plain pixels: these two are neither scaled here nor on a later scale change.
  s->frameWidth = s->dividerWidth = 1;
  auto px = [&](int32_t dp) { return vxHost_Scale(win, dp); };
  s->captionHeight = px(34);
  s->titleInset = px(14);
  s->closeWidth = px(44);
  s->padX = s->padY = px(20);
  s->barPadX = px(20);
  s->barPadY = px(14);
  s->iconWidth = s->iconHeight = px(32);
  s->iconGap = px(16);
  s->buttonGap = px(8);
  s->minButtonWidth = px(88);
  s->maxContentWidth = px(420);
  s->minWindowWidth = px(300);
  VX_WIDGET* node = vxWidget_Create(vxHost_Root(win), 0, vxMessageBox_Handler, s);
  if (!node) {
    delete s;
    // Nothing has been bound to the window yet, so state and window can go separately.
    vxHost_Destroy(win);
    return nullptr;
  }
  s->node = node;
  int32_t cw = 0, ch = 0;
  vxHost_ClientSize(win, &cw, &ch);
  vxWidget_SetBounds(node, 0, 0, cw, ch);
  TakeColors(s, vxWidget_Theme(node));
  BindHost(s, win);
  return node;
}

void vxMessageBox_SetTitle(VX_WIDGET* box, std::u16string_view title) {
  if (VXMESSAGEBOX_STATE* s = State(box)) {
    s->title = title;
    Dirty(s);
  }
}

void vxMessageBox_SetText(VX_WIDGET* box, std::u16string_view text) {
  if (VXMESSAGEBOX_STATE* s = State(box)) {
    s->message = text;
    Dirty(s);
  }
}

void vxMessageBox_SetKind(VX_WIDGET* box, int32_t kind) {
  VXMESSAGEBOX_STATE* s = State(box);
  // A kind outside 0 to 4 is ignored; painting relies on this when it indexes glyphs and colours
  // with kind - 1.
  if (!s || kind < 0 || kind > 4) return;
  s->kind = kind;
  Dirty(s);
}

// Returns the new button, or null when the box is full or the button can't be made. The fonts set
// so far are passed on here; vxMessageBox_SetFonts reaches the buttons that already exist.
VX_WIDGET* vxMessageBox_AddButton(VX_WIDGET* box, std::u16string_view text, int32_t result) {
  VXMESSAGEBOX_STATE* s = State(box);
  if (!s || s->buttonCount >= kMessageBoxMaxButtons) return nullptr;
  VX_WIDGET* b = vxButton_Create(box, kMessageBoxFirstButtonId + s->buttonCount);
  if (!b) return nullptr;
  vxButton_SetText(b, text);
  // Replaces the running id given at creation, so that the click callback receives the result
  // directly.
  vxButton_SetId(b, result);
  if (s->textFont) vxButton_SetFont(b, s->textFont);
  if (s->glyphFont) vxButton_SetGlyphFont(b, s->glyphFont);
  vxButton_SetClickCallback(b, ButtonClicked);
  s->buttons[s->buttonCount] = b;
  s->results[s->buttonCount] = result;
  ++s->buttonCount;
  Dirty(s);
  return b;
}

void vxMessageBox_SetDefaultButton(VX_WIDGET* box, int32_t index) {
  VXMESSAGEBOX_STATE* s = State(box);
  // The button must have been added already; -1 leaves the box without a default.
  if (!s || index < -1 || index >= s->buttonCount) return;
  s->defaultButton = index;
  for (int32_t i = 0; i < s->buttonCount; ++i) vxButton_SetDefault(s->buttons[i], i == index);
}

int32_t vxMessageBox_GetDefaultButton(VX_WIDGET* box) {
  VXMESSAGEBOX_STATE* s = State(box);
  return s ? s->defaultButton : -1;
}

void vxMessageBox_SetCancelResult(VX_WIDGET* box, int32_t result) {
  if (VXMESSAGEBOX_STATE* s = State(box)) {
    s->cancelResult = result;
    s->cancelSet = 1;
  }
}

int32_t vxMessageBox_GetCancelResult(VX_WIDGET* box) {
  VXMESSAGEBOX_STATE* s = State(box);
  return s ? CancelResult(s) : 0;
}

int32_t vxMessageBox_GetButtonCount(VX_WIDGET* box) {
  VXMESSAGEBOX_STATE* s = State(box);
  return s ? s->buttonCount : 0;
}

VX_WIDGET* vxMessageBox_GetButton(VX_WIDGET* box, int32_t index) {
  VXMESSAGEBOX_STATE* s = State(box);
  return s && index >= 0 && index < s->buttonCount ? s->buttons[index] : nullptr;
}

void vxMessageBox_SetIconSize(VX_WIDGET* box, int32_t width, int32_t height) {
  VXMESSAGEBOX_STATE* s = State(box);
  if (!s || width < 0 || height < 0) return;
  s->iconWidth = width;
  s->iconHeight = height;
  Dirty(s);
}

// A null argument leaves that font as it was. The text font changes the measurements and calls for
// a new layout, while the glyph font only needs a repaint, since the icon's size is set
// separately.
void vxMessageBox_SetFonts(VX_WIDGET* box, TTF_Font* textFont, TTF_Font* glyphFont) {
  VXMESSAGEBOX_STATE* s = State(box);
  if (!s) return;
  if (textFont) {
    s->textFont = textFont;
    for (int32_t i = 0; i < s->buttonCount; ++i) vxButton_SetFont(s->buttons[i], textFont);
    Dirty(s);
  }
  if (glyphFont) {
    s->glyphFont = glyphFont;
    for (int32_t i = 0; i < s->buttonCount; ++i) vxButton_SetGlyphFont(s->buttons[i], glyphFont);
    vxWidget_Invalidate(box);
  }
}

void vxMessageBox_SetCloseFont(VX_WIDGET* box, TTF_Font* font) {
  if (VXMESSAGEBOX_STATE* s = State(box)) {
    // Null is allowed and brings back the glyph font.
    s->closeFont = font;
    vxWidget_Invalidate(box);
  }
}

TTF_Font* vxMessageBox_GetTextFont(VX_WIDGET* box) {
  VXMESSAGEBOX_STATE* s = State(box);
  return s ? s->textFont : nullptr;
}
TTF_Font* vxMessageBox_GetGlyphFont(VX_WIDGET* box) {
  VXMESSAGEBOX_STATE* s = State(box);
  return s ? s->glyphFont : nullptr;
}
TTF_Font* vxMessageBox_GetCloseFont(VX_WIDGET* box) {
  VXMESSAGEBOX_STATE* s = State(box);
  return s ? s->closeFont : nullptr;
}

// Works before the box has a size, because Layout measures before it places.
void vxMessageBox_GetPreferredSize(VX_WIDGET* box, int32_t* width, int32_t* height) {
  VXMESSAGEBOX_STATE* s = State(box);
  if (s && s->layoutDirty) Layout(s);
  if (width) *width = s ? s->preferredWidth : 0;
  if (height) *height = s ? s->preferredHeight : 0;
}

bool vxMessageBox_GetPartRect(VX_WIDGET* box, int32_t part, VXRECT* out) {
  if (out) vxRect_Clear(out);
  VXMESSAGEBOX_STATE* s = State(box);
  if (!s || part < 0 || part > 5) return false;
  if (s->layoutDirty) Layout(s);
  if (s->layoutDirty) return false;
  // This order is the meaning of the part number, 0 to 5. A part the box lacks, such as the icon
  // of kind 0, gives an empty rectangle and still true.
  const VXRECT* parts[] = {&s->caption, &s->content, &s->bar, &s->messageRect, &s->iconRect, &s->closeRect};
  if (out) *out = *parts[part];
  return true;
}

bool vxMessageBox_GetButtonRect(VX_WIDGET* box, int32_t index, VXRECT* out) {
  if (out) vxRect_Clear(out);
  VXMESSAGEBOX_STATE* s = State(box);
  if (!s || index < 0 || index >= s->buttonCount) return false;
  if (s->layoutDirty) Layout(s);
  if (s->layoutDirty) return false;
  if (out) *out = s->buttonRects[index];
  return true;
}

// Brings the window to the preferred size, then places the buttons and the drag area. The box may
// end up in another window, so a host pointer taken before this call may be stale afterwards.
void vxMessageBox_FitWindow(VX_WIDGET* box) {
  VXMESSAGEBOX_STATE* s = State(box);
  if (!s) return;
  Layout(s);
  const int32_t w = std::max(1, s->preferredWidth), h = std::max(1, s->preferredHeight);
  int32_t cw = 0, ch = 0;
  vxHost_ClientSize(s->host, &cw, &ch);
  // A difference of up to 2 pixels is accepted, which spares a new window.
  if (std::abs(cw - w) > 2 || std::abs(ch - h) > 2) {
    VX_HOST* old = s->host;
    VX_HOST* win = vxHost_CreateDialog(old->owner, u"", w, h, true);
    if (win) {
      // The box moves over before the old window is destroyed, or it would go down with it.
      // Unbinding the old window first keeps its closing from ending the dialog.
      vxWidget_SetParent(box, vxHost_Root(win));
      UnbindHost(old);
      BindHost(s, win);
      vxHost_Destroy(old);
    } else {
      vxHost_SetClientSize(old, w, h);
    }
    // The window may not have got exactly the size asked for, so the box follows the real one.
    vxHost_ClientSize(s->host, &cw, &ch);
  }
  vxWidget_SetBounds(box, 0, 0, cw > 0 ? cw : w, ch > 0 ? ch : h);
  s->layoutDirty = 1;
  PlaceButtons(s);
  // The caption drags the window, but the close box is left out so that presses on it still arrive
  // as clicks.
  const VXRECT drag{s->caption.left, s->caption.top, s->closeRect.left, s->caption.bottom};
  vxHost_SetDragRect(s->host, &drag);
}

// Fits, positions and runs the dialog, and returns the chosen result, or 0 if this isn't a message
// box. The box is gone when it returns and must not be used again.
int32_t vxMessageBox_ShowModal(VX_WIDGET* box) {
  VXMESSAGEBOX_STATE* s = State(box);
  if (!s) return 0;
  vxMessageBox_FitWindow(box);
  // Read after fitting, which may have replaced the window.
  VX_HOST* host = s->host;
  if (host->inWindow) {
    vxHost_Center(host);
  } else if (host->window) {
    int w = 0, h = 0, x = 0, y = 0;
    SDL_GetWindowSize(host->window, &w, &h);
    SDL_Rect usable{};
    const bool haveBounds = SDL_GetDisplayUsableBounds(SDL_GetDisplayForWindow(host->window), &usable);
    if (host->owner && host->owner->window) {
      int ox = 0, oy = 0, ow = 0, oh = 0;
      SDL_GetWindowPosition(host->owner->window, &ox, &oy);
      SDL_GetWindowSize(host->owner->window, &ow, &oh);
      // Centred over the owner: at x 100 with a width of 800, a dialog of 400 starts at 100 + 200
      // = 300.
      x = ox + (ow - w) / 2;
      y = oy + (oh - h) / 2;
    } else if (haveBounds) {
      x = usable.x + (usable.w - w) / 2;
      y = usable.y + (usable.h - h) / 2;
    }
    if (haveBounds) {
      // Keeps the window inside the usable area. The left and top limits are applied last, so of a
      // window larger than the display the caption's start stays visible.
      x = std::max(std::min(x, usable.x + usable.w - w), usable.x);
      y = std::max(std::min(y, usable.y + usable.h - h), usable.y);
    }
    SDL_SetWindowPosition(host->window, x, y);
  }
  // Cleared before the loop, so no earlier result is left in the host.
  host->modalResult = 0;
  if (s->buttonCount > 0) {
    // Without a default the first button gets the focus, though it isn't marked as the default.
    const int32_t i = s->defaultButton >= 0 && s->defaultButton < s->buttonCount ? s->defaultButton : 0;
    vxHost_SetFocus(host, s->buttons[i]);
  } else {
    // Keys go to the focus: without buttons the dialog itself takes them, so
    // that Escape can still end it.
    vxHost_SetFocus(host, box);
  }
  const int32_t result = vxHost_RunModal(host);
  // The window it stood over may have gone while it waited (destroyed by a
  // timer or a quit), and taken this box with it: nothing is left to remove.
  if (!vxHost_IsListed(host)) return result;
  // Untied first, so that destroying the window can't call End for a loop that is already over.
  UnbindHost(host);
  vxHost_Destroy(host);
  return result;
}

// For a box that was never shown; it goes together with its window. After vxMessageBox_ShowModal
// there is nothing left to destroy.
void vxMessageBox_Destroy(VX_WIDGET* box) {
  VXMESSAGEBOX_STATE* s = State(box);
  if (!s) return;
  VX_HOST* host = s->host;
  UnbindHost(host);
  vxHost_Destroy(host);
}

void vxMessageBox_ApplyTheme(VX_WIDGET* box, const VXTHEME_COLORS* theme) {
  VXMESSAGEBOX_STATE* s = State(box);
  if (!s || !theme) return;
  TakeColors(s, *theme);
  // The buttons keep colours of their own and must be told separately.
  for (int32_t i = 0; i < s->buttonCount; ++i) vxButton_ApplyTheme(s->buttons[i], theme);
  vxWidget_Invalidate(box);
}

bool vxMessageBox_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXMESSAGEBOX_STATE* s = State(node);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) Paint(s, e->painter);
      return true;
    case VX_EV_RESIZED:
      s->layoutDirty = 1;
      // The buttons are placed here because painting only updates the rectangles.
      PlaceButtons(s);
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_MOUSEMOVE:
      SetCloseHot(s, vxRect_ContainsPoint(&s->closeRect, e->x, e->y));
      return true;
    case VX_EV_LEAVE:
      // While the close box is held down it stays lit until the release.
      if (s->closeHot && !s->closePressed) SetCloseHot(s, false);
      return true;
    case VX_EV_LBUTTONDOWN:
      if (vxRect_ContainsPoint(&s->closeRect, e->x, e->y)) {
        // The capture brings the release here even outside the box, so closePressed can't stay
        // set.
        vxWidget_SetCapture(node);
        s->closeHot = 1;
        s->closePressed = 1;
        vxWidget_Invalidate(node);
      }
      return true;
    case VX_EV_LBUTTONUP: {
      const bool wasPressed = s->closePressed;  // read before the release clears it
      if (vxHost_Capture(node->host) == node) vxHost_ReleaseCapture(node->host);
      s->closePressed = 0;
      const bool inside = vxRect_ContainsPoint(&s->closeRect, e->x, e->y);
      if (!inside) s->closeHot = 0;
      vxWidget_Invalidate(node);
      // Only a press and a release both on the close box count; sliding off before letting go
      // cancels.
      if (wasPressed && inside) End(s, CancelResult(s));
      return true;
    }
    case VX_EV_RBUTTONDOWN:
    case VX_EV_RBUTTONUP:
      return true;
    // The press is lost with the capture, so a later release ends nothing.
    case VX_EV_CAPTURELOST:
      s->closePressed = 0;
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_KEYDOWN:
      if (e->key == SDLK_ESCAPE) {
        End(s, CancelResult(s));
        return true;
      }
      if (e->key == SDLK_RETURN || e->key == SDLK_KP_ENTER) {
        // Without a default button Enter isn't used here and is left to others.
        if (s->defaultButton < 0 || s->defaultButton >= s->buttonCount) return false;
        // A repeat of an Enter held since before the dialog opened answers nothing.
        if (!e->flag) End(s, s->results[s->defaultButton]);
        return true;
      }
      return false;
    case VX_EV_SCALE:
      if (vxControl_ScaleUsable(e)) {
        // All the scaled measures, including an icon size set by the program; the frame and the
        // divider keep their width.
        int32_t* metrics[] = {&s->captionHeight, &s->titleInset, &s->closeWidth,     &s->padX,
                              &s->padY,          &s->barPadX,    &s->barPadY,        &s->iconWidth,
                              &s->iconHeight,    &s->iconGap,    &s->buttonGap,      &s->minButtonWidth,
                              &s->maxContentWidth, &s->minWindowWidth};
        for (int32_t* v : metrics) *v = vxControl_Rescale(*v, e->oldScale, e->newScale);
        Dirty(s);
      }
      return true;
    case VX_EV_THEME: {
      const VXTHEME_COLORS theme = vxWidget_Theme(node);
      vxMessageBox_ApplyTheme(node, &theme);
      return true;
    }
    case VX_EV_DESTROY:
      // Unbinds only if the window still refers to this state, so a binding made for another one
      // is left alone.
      if (s->host && s->host->userData == s) UnbindHost(s->host);
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}

void vxMessageBox_InitModule() {
  // Only the first call goes on; vxMessageBox_Create runs this every time.
  if (!vxControl_BeginInit(&g_init)) return;
  vxButton_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}
