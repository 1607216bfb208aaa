#include "vxControls/vxTextBox/vxTextBox.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/text.h"
#include "vxControls/vxHost/vxImage.h"
#include "vxControls/vxPaint/vxPaint.h"
#include "vxControls/vxPopupMenu/vxPopupMenu.h"

namespace {

constexpr uint8_t kRoles[kTextBoxColorSlots] = {VXROLE_Text,     VXROLE_Surface,  VXROLE_TextDim,     VXROLE_Border,
                                                VXROLE_FocusRing, VXROLE_Window, VXROLE_Selected, VXROLE_SelectedText,
                                                VXROLE_TextDisabled, VXROLE_Error};
constexpr size_t kUndoDepth = 100;
constexpr int32_t kShift = 0x0003, kCtrl = 0x00C0, kAlt = 0x0300;
bool g_init = false;
VX_WIDGET* g_menuTarget = nullptr;

VXTEXTBOX_STATE* State(VX_WIDGET* node) {
  return (node && node->handler == vxTextBox_Handler) ? static_cast<VXTEXTBOX_STATE*>(node->state) : nullptr;
}
uint32_t* Slots(VXTEXTBOX_STATE* s) { return reinterpret_cast<uint32_t*>(&s->colors); }
int32_t Len(const VXTEXTBOX_STATE* s) { return static_cast<int32_t>(s->text.size()); }
bool Cont(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

int32_t Boundary(const std::string& t, int32_t p) {
  if (p >= static_cast<int32_t>(t.size())) return static_cast<int32_t>(t.size());
  if (p < 0) return 0;
  while (p > 0 && Cont(static_cast<unsigned char>(t[static_cast<size_t>(p)]))) --p;
  return p;
}
int32_t NextChar(const std::string& t, int32_t p) {
  const int32_t n = static_cast<int32_t>(t.size());
  p = std::max(0, p);
  if (p >= n) return n;
  ++p;
  while (p < n && Cont(static_cast<unsigned char>(t[static_cast<size_t>(p)]))) ++p;
  return p;
}
int32_t PrevChar(const std::string& t, int32_t p) {
  if (p <= 0) return 0;
  p = std::min(p, static_cast<int32_t>(t.size())) - 1;
  while (p > 0 && Cont(static_cast<unsigned char>(t[static_cast<size_t>(p)]))) --p;
  return p;
}
int32_t CharCount(std::string_view t) {
  int32_t n = 0;
  for (char c : t) n += !Cont(static_cast<unsigned char>(c));
  return n;
}
int Class(unsigned char c) {
  if (c == '\t' || c == '\n' || c == ' ') return 0;
  if (c >= 0x80 || std::isalnum(c) || c == '_') return 2;
  return 1;
}
bool Blank(unsigned char c) { return c == '\t' || c == '\n' || c == ' '; }

int32_t WordRight(const std::string& t, int32_t p) {
  const int32_t n = static_cast<int32_t>(t.size());
  p = Boundary(t, p);
  if (p >= n) return n;
  const int cls = Class(static_cast<unsigned char>(t[static_cast<size_t>(p)]));
  while (p < n && Class(static_cast<unsigned char>(t[static_cast<size_t>(p)])) == cls) p = NextChar(t, p);
  while (p < n && (t[static_cast<size_t>(p)] == ' ' || t[static_cast<size_t>(p)] == '\t')) ++p;
  return p;
}
int32_t WordLeft(const std::string& t, int32_t p) {
  if (p <= 0) return 0;
  p = PrevChar(t, p);
  while (p > 0 && Blank(static_cast<unsigned char>(t[static_cast<size_t>(p)]))) p = PrevChar(t, p);
  const int cls = Class(static_cast<unsigned char>(t[static_cast<size_t>(p)]));
  while (p > 0) {
    const int32_t q = PrevChar(t, p);
    if (Class(static_cast<unsigned char>(t[static_cast<size_t>(q)])) != cls) break;
    p = q;
  }
  return p;
}

std::string NewlineRule(const VXTEXTBOX_STATE* s, std::string t) {
  if (!s->multiline) {
    const size_t cut = t.find_first_of("\r\n");
    if (cut != std::string::npos) t.resize(cut);
    return t;
  }
  std::string out;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '\r') {
      out += '\n';
      if (i + 1 < t.size() && t[i + 1] == '\n') ++i;
    } else {
      out += t[i];
    }
  }
  return out;
}

void SelRange(const VXTEXTBOX_STATE* s, int32_t* a, int32_t* b) {
  *a = std::min(s->caret, s->anchor);
  *b = std::max(s->caret, s->anchor);
}

TTF_Font* Font(VXTEXTBOX_STATE* s) { return vxControl_Font(s->widget, s->font); }

// What is drawn for the text: the password units or the text itself.
std::string Shown(VXTEXTBOX_STATE* s, int32_t upTo) {
  const std::string part = s->text.substr(0, static_cast<size_t>(std::clamp(upTo, 0, Len(s))));
  if (s->passwordChar == 0 || s->multiline) return part;
  std::string out;
  for (int32_t i = 0, n = CharCount(part); i < n; ++i) out += s->passwordUnit;
  return out;
}

VXRECT TextRect(VXTEXTBOX_STATE* s) {
  const int32_t b = s->borderWidth, pad = vxControl_Scale(s->widget, 4);
  return {b + pad + s->marginLeft, b, s->widget->width - b - pad - s->marginRight, s->widget->height - b};
}

int32_t LineOf(VXTEXTBOX_STATE* s, int32_t pos, int32_t* lineStart) {
  int32_t line = 0, start = 0;
  for (int32_t i = 0; i < pos && i < Len(s); ++i)
    if (s->text[static_cast<size_t>(i)] == '\n') ++line, start = i + 1;
  if (lineStart) *lineStart = start;
  return line;
}

int32_t CaretX(VXTEXTBOX_STATE* s, int32_t pos) {
  int32_t start = 0;
  LineOf(s, pos, &start);
  if (s->multiline) return vxFont_TextWidth(Font(s), s->text.substr(static_cast<size_t>(start), static_cast<size_t>(pos - start)));
  return vxFont_TextWidth(Font(s), Shown(s, pos));
}

void KeepCaretVisible(VXTEXTBOX_STATE* s) {
  if (s->multiline) return;
  const VXRECT r = TextRect(s);
  const int32_t w = r.right - r.left, x = CaretX(s, s->caret);
  if (x - s->hScroll > w - 1) s->hScroll = x - w + 1;
  if (x - s->hScroll < 0) s->hScroll = x;
  s->hScroll = std::max(0, s->hScroll);
}

void Refresh(VXTEXTBOX_STATE* s) {
  KeepCaretVisible(s);
  vxWidget_Invalidate(s->widget);
}

void Notify(VXTEXTBOX_STATE* s) {
  if (s->error) s->error = false, vxWidget_Invalidate(s->widget);
  if (s->onChange) s->onChange(s->widget);
}

bool NumericOk(const VXTEXTBOX_STATE* s, const std::string& t) {
  bool point = false;
  size_t pointAt = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9') continue;
    if (c == '.' && s->decimalPlaces > 0 && !point) {
      point = true;
      pointAt = i;
      continue;
    }
    if (c == '-' && i == 0) continue;
    return false;
  }
  return !point || static_cast<int32_t>(t.size() - pointAt - 1) <= s->decimalPlaces;
}

bool EditStep(VXTEXTBOX_STATE* s, std::string t, bool notify, bool group) {
  t = NewlineRule(s, std::move(t));
  int32_t a, b;
  SelRange(s, &a, &b);
  if (s->limitText > 0) {
    const int32_t allowed = std::max(0, s->limitText + CharCount(std::string_view(s->text).substr(static_cast<size_t>(a), static_cast<size_t>(b - a))) - CharCount(s->text));
    if (CharCount(t) > allowed) {
      int32_t cut = 0;
      for (int32_t k = 0; k < allowed; ++k) cut = NextChar(t, cut);
      t.resize(static_cast<size_t>(cut));
    }
  }
  if (a == b && t.empty()) return false;
  const std::string next = s->text.substr(0, static_cast<size_t>(a)) + t + s->text.substr(static_cast<size_t>(b));
  if (s->numericMode && !s->multiline && !NumericOk(s, next)) return false;
  const int32_t pos = static_cast<int32_t>(s->undo.size());
  if (!(group && s->typingGroup && s->undoPos > 0 && s->undoPos == pos)) {
    s->undo.resize(static_cast<size_t>(s->undoPos));
    if (s->undo.size() == kUndoDepth) s->undo.erase(s->undo.begin());
    s->undo.push_back({s->text, s->caret, s->anchor});
    s->undoPos = static_cast<int32_t>(s->undo.size());
  }
  s->text = next;
  s->caret = s->anchor = a + static_cast<int32_t>(t.size());
  s->typingGroup = group && !t.empty() && !Blank(static_cast<unsigned char>(t.back()));
  Refresh(s);
  if (notify) Notify(s);
  return true;
}

bool UndoRedo(VXTEXTBOX_STATE* s, bool redo) {
  if (s->readOnly) return false;
  if (redo ? s->undoPos >= static_cast<int32_t>(s->undo.size()) : s->undoPos <= 0) return false;
  if (!redo) --s->undoPos;
  VXTEXTBOX_UNDO& e = s->undo[static_cast<size_t>(s->undoPos)];
  std::swap(e.text, s->text);
  std::swap(e.caret, s->caret);
  std::swap(e.anchor, s->anchor);
  if (redo) ++s->undoPos;
  s->typingGroup = false;
  Refresh(s);
  Notify(s);
  return true;
}

bool Copy(VXTEXTBOX_STATE* s) {
  int32_t a, b;
  SelRange(s, &a, &b);
  if (a == b || (s->passwordChar != 0 && !s->multiline)) return false;
  vxClipboard_SetText(vx::Utf16FromUtf8(s->text.substr(static_cast<size_t>(a), static_cast<size_t>(b - a))));
  return true;
}
void Cut(VXTEXTBOX_STATE* s) {
  if (s->readOnly || !Copy(s)) return;
  s->typingGroup = false;
  EditStep(s, "", true, false);
}
void Paste(VXTEXTBOX_STATE* s) {
  if (s->readOnly || !vxClipboard_HasText()) return;
  const std::string t = vx::Utf8FromUtf16(vxClipboard_GetText());
  if (t.empty()) return;
  s->typingGroup = false;
  EditStep(s, t, true, false);
}

void Move(VXTEXTBOX_STATE* s, int32_t pos, bool extend) {
  s->caret = Boundary(s->text, pos);
  if (!extend) s->anchor = s->caret;
  s->typingGroup = false;
  Refresh(s);
}

void SetTextRaw(VXTEXTBOX_STATE* s, std::string t) {
  s->text = NewlineRule(s, std::move(t));
  s->caret = s->anchor = Len(s);
  s->hScroll = s->topLine = 0;
  s->undo.clear();
  s->undoPos = 0;
  s->typingGroup = false;
  Refresh(s);
}

int32_t PosAtX(VXTEXTBOX_STATE* s, float x, float y) {
  const VXRECT r = TextRect(s);
  TTF_Font* f = Font(s);
  if (s->multiline) {
    const int32_t skip = std::max(1, vxFont_LineSkip(f));
    int32_t line = std::max(0, static_cast<int32_t>(y - static_cast<float>(r.top)) / skip) + s->topLine;
    int32_t start = 0;
    for (int32_t l = 0; l < line; ++l) {
      const size_t nl = s->text.find('\n', static_cast<size_t>(start));
      if (nl == std::string::npos) break;
      start = static_cast<int32_t>(nl) + 1;
    }
    size_t end = s->text.find('\n', static_cast<size_t>(start));
    if (end == std::string::npos) end = s->text.size();
    const std::string ln = s->text.substr(static_cast<size_t>(start), end - static_cast<size_t>(start));
    return start + vxFont_OffsetAtX(f, ln, static_cast<int32_t>(x) - r.left);
  }
  const int32_t tx = static_cast<int32_t>(x) - r.left + s->hScroll;
  if (s->passwordChar != 0) {
    const int32_t unit = std::max(1, vxFont_TextWidth(f, s->passwordUnit));
    const int32_t n = std::clamp((tx + unit / 2) / unit, 0, CharCount(s->text));
    int32_t p = 0;
    for (int32_t k = 0; k < n; ++k) p = NextChar(s->text, p);
    return p;
  }
  return vxFont_OffsetAtX(f, s->text, tx);
}

void RestartBlink(VXTEXTBOX_STATE* s) {
  s->caretOn = true;
  if (s->focused && s->caretBlink > 0) vxWidget_SetTimer(s->widget, kTextBoxBlinkTimerId, s->caretBlink);
}

void OnMenu(VX_MENU*, int32_t id) {
  VXTEXTBOX_STATE* s = State(g_menuTarget);
  g_menuTarget = nullptr;
  if (!s) return;
  switch (id) {
    case TXT_CMD_CUT: Cut(s); break;
    case TXT_CMD_COPY: Copy(s); break;
    case TXT_CMD_PASTE: Paste(s); break;
    case TXT_CMD_SELECTALL: vxTextBox_SetSel(s->widget, 0, -1); break;
    default: break;
  }
}

void OpenMenu(VXTEXTBOX_STATE* s, float x, float y) {
  if (!s->widget->host) return;
  if (!s->popupMenu) {
    s->popupMenu = vxPopupMenu_Create(s->widget->host, 0);
    vxPopupMenu_SetCommandCallback(s->popupMenu, OnMenu);
  }
  vxPopupMenu_Clear(s->popupMenu);
  int32_t a, b;
  SelRange(s, &a, &b);
  const bool sel = a != b, pw = s->passwordChar != 0 && !s->multiline;
  vxPopupMenu_AddItem(s->popupMenu, TXT_CMD_CUT, s->menuTexts[0], u"", !sel || s->readOnly || pw, false);
  vxPopupMenu_AddItem(s->popupMenu, TXT_CMD_COPY, s->menuTexts[1], u"", !sel || pw, false);
  vxPopupMenu_AddItem(s->popupMenu, TXT_CMD_PASTE, s->menuTexts[2], u"", s->readOnly || !vxClipboard_HasText(), false);
  vxPopupMenu_AddSeparator(s->popupMenu);
  vxPopupMenu_AddItem(s->popupMenu, TXT_CMD_SELECTALL, s->menuTexts[3], u"", s->text.empty(), false);
  g_menuTarget = s->widget;
  VXRECT w{};
  vxWidget_WindowRect(s->widget, &w);
  vxPopupMenu_ShowAt(s->popupMenu, w.left + static_cast<int32_t>(x), w.top + static_cast<int32_t>(y));
}

bool Message(VXTEXTBOX_STATE* s, const VX_EVENT* e, int32_t kind) {
  if (!s->onMessage) return false;
  VXTEXTBOX_MESSAGEINFO m{s->widget, kind, e->x, e->y, e->key, e->modifiers, e->clicks, e->text};
  return s->onMessage(&m);
}

bool Key(VXTEXTBOX_STATE* s, VX_EVENT* e) {
  if (!vxWidget_IsEnabled(s->widget)) return false;
  RestartBlink(s);
  if (!s->composition.empty() && s->passwordChar == 0) return true;
  const int32_t m = e->modifiers;
  const bool shift = m & kShift, ctrl = (m & kCtrl) && !(m & kAlt);
  int32_t a, b;
  SelRange(s, &a, &b);
  const auto lineStart = [&](int32_t p) {
    int32_t st = 0;
    LineOf(s, p, &st);
    return st;
  };
  const auto lineEnd = [&](int32_t p) {
    const size_t nl = s->text.find('\n', static_cast<size_t>(p));
    return nl == std::string::npos ? Len(s) : static_cast<int32_t>(nl);
  };
  switch (e->key) {
    case SDLK_A:
      if (!ctrl) break;
      vxTextBox_SetSel(s->widget, 0, -1);
      return true;
    case SDLK_C:
      if (!ctrl) break;
      Copy(s);
      return true;
    case SDLK_V:
      if (!ctrl) break;
      Paste(s);
      return true;
    case SDLK_X:
      if (!ctrl) break;
      Cut(s);
      return true;
    case SDLK_Z:
      if (!ctrl) break;
      UndoRedo(s, shift);
      return true;
    case SDLK_Y:
      if (!ctrl) break;
      UndoRedo(s, true);
      return true;
    case SDLK_LEFT:
      if (ctrl) Move(s, WordLeft(s->text, s->caret), shift);
      else if (shift || a == b) Move(s, PrevChar(s->text, s->caret), shift);
      else Move(s, a, false);
      return true;
    case SDLK_RIGHT:
      if (ctrl) Move(s, WordRight(s->text, s->caret), shift);
      else if (shift || a == b) Move(s, NextChar(s->text, s->caret), shift);
      else Move(s, b, false);
      return true;
    case SDLK_HOME:
      Move(s, (ctrl || !s->multiline) ? 0 : lineStart(s->caret), shift);
      return true;
    case SDLK_END:
      Move(s, (ctrl || !s->multiline) ? Len(s) : lineEnd(s->caret), shift);
      return true;
    case SDLK_UP:
    case SDLK_DOWN: {
      if (!s->multiline) return false;
      const int32_t st = lineStart(s->caret), col = CaretX(s, s->caret);
      int32_t target;
      if (e->key == SDLK_UP) {
        if (st == 0) target = 0;
        else {
          const int32_t prevStart = lineStart(st - 1);
          target = prevStart + vxFont_OffsetAtX(Font(s), s->text.substr(static_cast<size_t>(prevStart), static_cast<size_t>(st - 1 - prevStart)), col);
        }
      } else {
        const int32_t en = lineEnd(s->caret);
        if (en >= Len(s)) target = Len(s);
        else {
          const int32_t ns = en + 1, ne = lineEnd(ns);
          target = ns + vxFont_OffsetAtX(Font(s), s->text.substr(static_cast<size_t>(ns), static_cast<size_t>(ne - ns)), col);
        }
      }
      Move(s, target, shift);
      return true;
    }
    case SDLK_DELETE:
      if (shift && !ctrl) {
        Cut(s);
        return true;
      }
      if (s->readOnly) return true;
      s->typingGroup = false;
      if (a == b) s->anchor = ctrl ? WordRight(s->text, s->caret) : NextChar(s->text, s->caret);
      EditStep(s, "", true, false);
      return true;
    case SDLK_BACKSPACE:
      if (s->readOnly) return true;
      s->typingGroup = false;
      if (a == b) s->anchor = ctrl ? WordLeft(s->text, s->caret) : PrevChar(s->text, s->caret);
      EditStep(s, "", true, false);
      return true;
    case SDLK_INSERT:
      if (ctrl) {
        Copy(s);
        return true;
      }
      if (!shift) return false;
      Paste(s);
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (s->multiline) {
        if (!s->readOnly) s->typingGroup = false, EditStep(s, "\n", true, false);
      } else if (s->onEnter) {
        s->onEnter(s->widget);
      }
      return true;
    case SDLK_TAB:
      if (ctrl || !s->multiline || s->readOnly) return false;
      s->typingGroup = false;
      EditStep(s, "\t", true, false);
      return true;
    case SDLK_F10:
      if (!shift) return false;
      OpenMenu(s, static_cast<float>(CaretX(s, s->caret)), static_cast<float>(s->widget->height));
      return true;
    case SDLK_APPLICATION:
      OpenMenu(s, static_cast<float>(CaretX(s, s->caret)), static_cast<float>(s->widget->height));
      return true;
    default:
      break;
  }
  return !ctrl && !(m & kAlt) && e->key >= 32 && e->key <= 126;
}

void Paint(VXTEXTBOX_STATE* s, VX_PAINT* p) {
  VX_WIDGET* w = s->widget;
  const VXRECT all{0, 0, w->width, w->height};
  vxPaint_SetFillColor(p, s->colors.OuterBackColor);
  vxPaint_FillRect(p, &all);
  vxPaint_SetFillColor(p, s->colors.BackColor);
  vxPaint_FillRoundRect(p, &all, 2 * s->cornerRadius);
  if (s->borderWidth > 0) {
    vxPaint_SetLineColor(p, s->error ? s->colors.ErrorColor : s->focused ? s->colors.FocusBorderColor : s->colors.BorderColor);
    vxPaint_FrameRoundRect(p, &all, 2 * s->cornerRadius, s->borderWidth);
  }
  TTF_Font* f = Font(s);
  if (!f) return;
  const VXRECT r = TextRect(s);
  vxPaint_PushClip(p, &r);
  vxPaint_SetFont(p, f);
  const int32_t lh = vxFont_Height(f), skip = std::max(1, vxFont_LineSkip(f));
  const bool enabled = vxWidget_IsEnabled(w);
  int32_t a, b;
  SelRange(s, &a, &b);
  // The composition is shown in place at the caret until it is committed.
  std::string text = s->text;
  int32_t caret = s->caret;
  if (!s->composition.empty()) {
    text.insert(static_cast<size_t>(s->caret), s->composition);
    caret = s->caret + std::clamp(s->compositionCaret, 0, static_cast<int32_t>(s->composition.size()));
    a = b = 0;
  }
  if (vxTextBox_IsCueBannerShown(w) && s->composition.empty()) {
    vxPaint_SetTextColor(p, s->colors.CueColor);
    vxPaint_TextAt(p, vx::Utf8FromUtf16(s->cueBannerText), r.left, s->multiline ? r.top : (r.top + r.bottom - lh) / 2);
  }
  int32_t lineStart = 0, line = 0;
  while (true) {
    size_t nl = s->multiline ? text.find('\n', static_cast<size_t>(lineStart)) : std::string::npos;
    const int32_t lineEnd = nl == std::string::npos ? static_cast<int32_t>(text.size()) : static_cast<int32_t>(nl);
    const int32_t y = s->multiline ? r.top + (line - s->topLine) * skip : (r.top + r.bottom - lh) / 2;
    const std::string ln = text.substr(static_cast<size_t>(lineStart), static_cast<size_t>(lineEnd - lineStart));
    const std::string shownLine = (s->passwordChar && !s->multiline) ? Shown(s, Len(s)) : ln;
    int32_t x0 = r.left - s->hScroll;
    if (!s->multiline && s->textAlign != TXT_ALIGN_LEFT) {
      const int32_t tw = vxFont_TextWidth(f, shownLine), room = r.right - r.left;
      if (tw < room) x0 = r.left + (s->textAlign == TXT_ALIGN_CENTER ? (room - tw) / 2 : room - tw);
    }
    auto xAt = [&](int32_t pos) {
      const int32_t off = std::clamp(pos - lineStart, 0, lineEnd - lineStart);
      if (s->passwordChar && !s->multiline) return x0 + vxFont_TextWidth(f, Shown(s, pos));
      return x0 + vxFont_TextWidthN(f, ln, off);
    };
    const int32_t sa = std::max(a, lineStart), sb = std::min(b, lineEnd);
    if (sa < sb) {
      const VXRECT sr{xAt(sa), y, xAt(sb), y + lh};
      vxPaint_SetFillColor(p, s->colors.SelBackColor);
      vxPaint_FillRect(p, &sr);
    }
    vxPaint_SetTextColor(p, enabled ? s->colors.ForeColor : s->colors.ForeColorDisabled);
    vxPaint_TextAt(p, shownLine, x0, y);
    if (!s->composition.empty() && s->caret >= lineStart && s->caret <= lineEnd) {
      const int32_t cx0 = xAt(s->caret), cx1 = xAt(s->caret + static_cast<int32_t>(s->composition.size()));
      const VXRECT u{cx0, y + lh - 1, cx1, y + lh};
      vxPaint_SetFillColor(p, s->colors.ForeColor);
      vxPaint_FillRect(p, &u);
    }
    if (s->focused && s->caretOn && caret >= lineStart && caret <= lineEnd) {
      const int32_t cx = xAt(caret);
      const VXRECT c{cx, y, cx + 1, y + lh};
      vxPaint_SetFillColor(p, s->colors.ForeColor);
      vxPaint_FillRect(p, &c);
    }
    if (nl == std::string::npos) break;
    lineStart = lineEnd + 1;
    ++line;
  }
  vxPaint_PopClip(p);
}

}  // namespace

VXTEXTBOX_COLORS vxTextBox_ThemeColors(const VXTHEME_COLORS* theme) {
  VXTEXTBOX_COLORS c{};
  vxControl_FillColors(theme, kRoles, kTextBoxColorSlots, reinterpret_cast<uint32_t*>(&c));
  return c;
}

VX_WIDGET* vxTextBox_Create(VX_WIDGET* parent, int32_t id, bool multiline) {
  if (!parent) return nullptr;
  vxTextBox_InitModule();
  auto* s = new VXTEXTBOX_STATE{};
  s->id = id;
  s->multiline = multiline;
  s->decimalPlaces = 2;
  s->borderWidth = 1;
  s->caretOn = true;
  s->caretBlink = 530;
  s->menuTexts[0] = u"Cut";
  s->menuTexts[1] = u"Copy";
  s->menuTexts[2] = u"Paste";
  s->menuTexts[3] = u"Select All";
  VX_WIDGET* node = vxWidget_Create(parent, id, vxTextBox_Handler, s);
  if (!node) {
    delete s;
    return nullptr;
  }
  s->widget = node;
  node->tabStop = 1;
  node->acceptsText = 1;
  vxWidget_SetCursor(node, VX_CURSOR_IBEAM);
  vxWidget_SetInputKind(node, multiline ? VX_INPUT_MULTILINE : VX_INPUT_TEXT);
  vxControl_CreateColors(node, kRoles, kTextBoxColorSlots, Slots(s), "TextBox");
  return node;
}

#define TB_STATE_OR(value) \
  VXTEXTBOX_STATE* s = State(node); \
  if (!s) return value

std::u16string vxTextBox_GetText(VX_WIDGET* node) { TB_STATE_OR(std::u16string()); return vx::Utf16FromUtf8(s->text); }
bool vxTextBox_SetText(VX_WIDGET* node, std::u16string_view text) {
  TB_STATE_OR(false);
  SetTextRaw(s, vx::Utf8FromUtf16(text));
  return true;
}
int32_t vxTextBox_GetTextLength(VX_WIDGET* node) { TB_STATE_OR(0); return Len(s); }
bool vxTextBox_ReplaceSel(VX_WIDGET* node, std::u16string_view text) {
  TB_STATE_OR(false);
  s->typingGroup = false;
  EditStep(s, vx::Utf8FromUtf16(text), false, false);
  return true;
}
void vxTextBox_GetSel(VX_WIDGET* node, int32_t* start, int32_t* end) {
  VXTEXTBOX_STATE* s = State(node);
  int32_t a = 0, b = 0;
  if (s) SelRange(s, &a, &b);
  if (start) *start = a;
  if (end) *end = b;
}
void vxTextBox_SetSel(VX_WIDGET* node, int32_t start, int32_t end) {
  TB_STATE_OR();
  s->anchor = Boundary(s->text, std::clamp(start, 0, Len(s)));
  s->caret = Boundary(s->text, (end >= 0 && end < Len(s)) ? end : Len(s));
  s->typingGroup = false;
  Refresh(s);
}
void vxTextBox_SelectAll(VX_WIDGET* node) { vxTextBox_SetSel(node, 0, -1); }
int32_t vxTextBox_GetCaretPos(VX_WIDGET* node) { TB_STATE_OR(0); return s->caret; }
bool vxTextBox_HasFocus(VX_WIDGET* node) { TB_STATE_OR(false); return node->host && vxHost_Focus(node->host) == node; }
int32_t vxTextBox_GetLimitText(VX_WIDGET* node) { TB_STATE_OR(0); return s->limitText; }
void vxTextBox_SetLimitText(VX_WIDGET* node, int32_t n) { TB_STATE_OR(); s->limitText = std::max(0, n); }
bool vxTextBox_GetReadOnly(VX_WIDGET* node) { TB_STATE_OR(false); return s->readOnly; }
bool vxTextBox_SetReadOnly(VX_WIDGET* node, bool on) {
  TB_STATE_OR(false);
  s->readOnly = on;
  vxWidget_Invalidate(node);
  return true;
}
int32_t vxTextBox_GetPasswordChar(VX_WIDGET* node) { TB_STATE_OR(0); return s->passwordChar; }
void vxTextBox_SetPasswordChar(VX_WIDGET* node, int32_t cp) {
  TB_STATE_OR();
  if (s->multiline) return;
  s->passwordChar = cp;
  s->passwordUnit.clear();
  if (cp > 0 && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF)) {
    std::u16string u;
    if (cp > 0xFFFF) {
      u += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      u += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      u += static_cast<char16_t>(cp);
    }
    s->passwordUnit = vx::Utf8FromUtf16(u);
  } else {
    s->passwordChar = 0;
  }
  vxWidget_SetInputKind(node, s->passwordChar ? VX_INPUT_PASSWORD : VX_INPUT_TEXT);
  Refresh(s);
}
bool vxTextBox_GetSelectOnFocus(VX_WIDGET* node) { TB_STATE_OR(false); return s->selectOnFocus; }
void vxTextBox_SetSelectOnFocus(VX_WIDGET* node, bool on) { TB_STATE_OR(); s->selectOnFocus = on; }
void vxTextBox_SetMargins(VX_WIDGET* node, int32_t left, int32_t right) {
  TB_STATE_OR();
  s->marginLeft = std::max(0, left);
  s->marginRight = std::max(0, right);
  Refresh(s);
}
bool vxTextBox_GetNumericMode(VX_WIDGET* node) { TB_STATE_OR(false); return s->numericMode; }
void vxTextBox_SetNumericMode(VX_WIDGET* node, bool on) {
  TB_STATE_OR();
  if (s->multiline) return;
  s->numericMode = on;
  vxWidget_SetInputKind(node, on ? (s->decimalPlaces == 0 ? VX_INPUT_INTEGER : VX_INPUT_DECIMAL) : VX_INPUT_TEXT);
}
int32_t vxTextBox_GetDecimalPlaces(VX_WIDGET* node) { TB_STATE_OR(0); return s->decimalPlaces; }
void vxTextBox_SetDecimalPlaces(VX_WIDGET* node, int32_t n) {
  TB_STATE_OR();
  s->decimalPlaces = std::max(0, n);
  if (s->numericMode) vxWidget_SetInputKind(node, s->decimalPlaces == 0 ? VX_INPUT_INTEGER : VX_INPUT_DECIMAL);
}

std::string vxTextBox_FormatNumber(double x, int32_t places) {
  const int32_t d = std::max(0, places);
  const double sc = std::pow(10.0, d) * std::fabs(x);
  const int64_t n = static_cast<int64_t>(sc + sc * 1e-12 + 0.5);
  std::string digits = std::to_string(n);
  if (d > 0) {
    while (static_cast<int32_t>(digits.size()) <= d) digits.insert(digits.begin(), '0');
    digits.insert(digits.end() - d, '.');
  }
  if (x < 0 && n != 0) digits.insert(digits.begin(), '-');
  return digits;
}

double vxTextBox_GetValue(VX_WIDGET* node) {
  TB_STATE_OR(0.0);
  const char* p = s->text.c_str();
  while (*p == ' ') ++p;
  return std::strtod(p, nullptr);
}
bool vxTextBox_SetValue(VX_WIDGET* node, double v) {
  TB_STATE_OR(false);
  SetTextRaw(s, vxTextBox_FormatNumber(v, s->decimalPlaces));
  return true;
}
bool vxTextBox_GetZeroWhenEmpty(VX_WIDGET* node) { TB_STATE_OR(false); return s->zeroWhenEmpty; }
void vxTextBox_SetZeroWhenEmpty(VX_WIDGET* node, bool on) {
  TB_STATE_OR();
  s->zeroWhenEmpty = on;
  if (on && s->numericMode && s->text.empty() && !s->focused) vxTextBox_SetValue(node, 0);
}
TTF_Font* vxTextBox_GetFont(VX_WIDGET* node) { TB_STATE_OR(nullptr); return s->font; }
bool vxTextBox_SetFont(VX_WIDGET* node, TTF_Font* font) {
  TB_STATE_OR(false);
  s->font = font;
  Refresh(s);
  return true;
}
std::u16string vxTextBox_GetCueBannerText(VX_WIDGET* node) { TB_STATE_OR(std::u16string()); return s->cueBannerText; }
void vxTextBox_SetCueBannerText(VX_WIDGET* node, std::u16string_view t) { TB_STATE_OR(); s->cueBannerText = t; vxWidget_Invalidate(node); }
int32_t vxTextBox_GetTextAlign(VX_WIDGET* node) { TB_STATE_OR(0); return s->textAlign; }
void vxTextBox_SetTextAlign(VX_WIDGET* node, int32_t a) {
  TB_STATE_OR();
  s->textAlign = (a >= 0 && a <= 2) ? a : TXT_ALIGN_LEFT;
  vxWidget_Invalidate(node);
}
int32_t vxTextBox_GetBorderWidth(VX_WIDGET* node) { TB_STATE_OR(0); return s->borderWidth; }
void vxTextBox_SetBorderWidth(VX_WIDGET* node, int32_t px) {
  TB_STATE_OR();
  s->borderWidth = std::max(0, px);
  s->shapeFixed = true;
  Refresh(s);
}
void vxTextBox_SetMenuText(VX_WIDGET* node, std::u16string_view cut, std::u16string_view copy, std::u16string_view paste,
                           std::u16string_view selectAll) {
  TB_STATE_OR();
  s->menuTexts[0] = cut;
  s->menuTexts[1] = copy;
  s->menuTexts[2] = paste;
  if (!selectAll.empty()) s->menuTexts[3] = selectAll;
}
void vxTextBox_SetError(VX_WIDGET* node, bool on) {
  TB_STATE_OR();
  if (s->error != on) s->error = on, vxWidget_Invalidate(node);
}
bool vxTextBox_IsCueBannerShown(VX_WIDGET* node) {
  TB_STATE_OR(false);
  return s->text.empty() && !s->cueBannerText.empty() && (s->composition.empty() || s->passwordChar != 0);
}
std::u16string vxTextBox_GetCompositionText(VX_WIDGET* node) { TB_STATE_OR(std::u16string()); return vx::Utf16FromUtf8(s->composition); }
void vxTextBox_GetColors(VX_WIDGET* node, VXTEXTBOX_COLORS* out) {
  TB_STATE_OR();
  if (out) *out = s->colors;
}
void vxTextBox_SetColors(VX_WIDGET* node, const VXTEXTBOX_COLORS* c) {
  TB_STATE_OR();
  if (!c) return;
  s->colors = *c;
  s->colorsFixed = true;
  vxWidget_Invalidate(node);
}
void vxTextBox_ResetColors(VX_WIDGET* node) {
  TB_STATE_OR();
  s->colorsFixed = false;
  const VXTHEME_COLORS t = vxWidget_Theme(node);
  vxControl_ThemeColors(node, &t, kRoles, kTextBoxColorSlots, Slots(s), "TextBox");
  vxWidget_Invalidate(node);
}
void vxTextBox_SetChangeCallback(VX_WIDGET* node, TXT_ChangeCallbackSub cb) { TB_STATE_OR(); s->onChange = cb; }
void vxTextBox_SetEnterPressedCallback(VX_WIDGET* node, TXT_EnterPressedCallbackSub cb) { TB_STATE_OR(); s->onEnter = cb; }
void vxTextBox_SetFocusCallback(VX_WIDGET* node, TXT_FocusCallbackSub cb) { TB_STATE_OR(); s->onFocus = cb; }
void vxTextBox_SetMessageCallback(VX_WIDGET* node, TXT_MessageCallbackFunc cb) { TB_STATE_OR(); s->onMessage = cb; }
bool vxTextBox_Undo(VX_WIDGET* node) { TB_STATE_OR(false); return UndoRedo(s, false); }
bool vxTextBox_Redo(VX_WIDGET* node) { TB_STATE_OR(false); return UndoRedo(s, true); }
VX_MENU* vxTextBox_GetMenu(VX_WIDGET* node) { TB_STATE_OR(nullptr); return s->popupMenu; }

bool vxTextBox_Handler(VX_WIDGET* node, VX_EVENT* e) {
  VXTEXTBOX_STATE* s = State(node);
  if (!s || !e) return false;
  const int32_t k = e->kind;
  if (s->onMessage && (k == 3 || (k >= 6 && k <= 12) || k == 14 || k == 15 || k == 16 || k == 17 || k == 18 || k == 19) &&
      Message(s, e, k)) {
    if (k == VX_EV_FOCUSIN) s->focused = true, vxWidget_Invalidate(node);
    return true;
  }
  switch (k) {
    case VX_EV_PAINT:
      if (e->painter) Paint(s, e->painter);
      return true;
    case VX_EV_RESIZED:
    case VX_EV_ENABLED:
      Refresh(s);
      return true;
    case VX_EV_FOCUSIN:
      s->focused = true;
      if (s->selectOnFocus) s->anchor = 0, s->caret = Len(s), KeepCaretVisible(s);
      RestartBlink(s);
      if (s->onFocus) s->onFocus(node, true);
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_FOCUSOUT:
      s->focused = false;
      s->dragging = false;
      s->composition.clear();
      vxWidget_KillTimer(node, kTextBoxBlinkTimerId);
      s->caretOn = false;
      if (s->numericMode && (!s->text.empty() || s->zeroWhenEmpty)) {
        const std::string f = vxTextBox_FormatNumber(vxTextBox_GetValue(node), s->decimalPlaces);
        if (f != s->text) SetTextRaw(s, f);
      }
      if (s->onFocus) s->onFocus(node, false);
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_TIMER:
      if (e->timerId != kTextBoxBlinkTimerId) return false;
      s->caretOn = !s->caretOn;
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_KEYDOWN: {
      const bool handled = Key(s, e);
      vxWidget_Invalidate(node);
      return handled;
    }
    case VX_EV_TEXT: {
      if (!e->text) return true;
      s->composition.clear();
      if (s->readOnly) return true;
      std::string t;
      for (const char* p = e->text; *p; ++p)
        if (static_cast<unsigned char>(*p) >= 32 && *p != 127) t += *p;
      EditStep(s, t, true, true);
      RestartBlink(s);
      return true;
    }
    case VX_EV_TEXTEDITING:
      if (s->readOnly) return true;
      s->composition = e->text ? e->text : "";
      s->compositionCaret = Boundary(s->composition, e->number);
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_LBUTTONDOWN: {
      if (node->host && vxHost_Focus(node->host) != node) vxHost_SetFocus(node->host, node);
      const int32_t pos = PosAtX(s, e->x, e->y);
      if (e->clicks >= 2) {
        s->anchor = WordLeft(s->text, NextChar(s->text, pos));
        s->caret = WordRight(s->text, s->anchor);
        s->typingGroup = false;
        Refresh(s);
        return true;
      }
      Move(s, pos, (e->modifiers & kShift) != 0);
      s->dragging = true;
      vxWidget_SetCapture(node);
      return true;
    }
    case VX_EV_MOUSEMOVE:
      if (s->dragging) {
        s->caret = Boundary(s->text, PosAtX(s, e->x, e->y));
        Refresh(s);
      }
      return true;
    case VX_EV_LBUTTONUP:
      s->dragging = false;
      if (node->host && vxHost_Capture(node->host) == node) vxHost_ReleaseCapture(node->host);
      return true;
    case VX_EV_CAPTURELOST:
      s->dragging = false;
      return true;
    case VX_EV_RBUTTONDOWN:
      if (node->host && vxHost_Focus(node->host) != node) vxHost_SetFocus(node->host, node);
      return true;
    case VX_EV_RBUTTONUP:
      if (s->onMessage && Message(s, e, kTextBoxMenuMessage)) return true;
      OpenMenu(s, e->x, e->y);
      return true;
    case VX_EV_THEME:
      if (!s->colorsFixed) {
        const VXTHEME_COLORS t = vxWidget_Theme(node);
        vxControl_ThemeColors(node, &t, kRoles, kTextBoxColorSlots, Slots(s), "TextBox");
      }
      if (s->popupMenu) {
        const VXTHEME_COLORS t = vxWidget_Theme(node);
        vxPopupMenu_ApplyTheme(s->popupMenu, &t);
      }
      vxWidget_Invalidate(node);
      return true;
    case VX_EV_SCALE:
      if (vxControl_ScaleUsable(e)) {
        s->cornerRadius = vxControl_Rescale(s->cornerRadius, e->oldScale, e->newScale);
        s->marginLeft = vxControl_Rescale(s->marginLeft, e->oldScale, e->newScale);
        s->marginRight = vxControl_Rescale(s->marginRight, e->oldScale, e->newScale);
        if (s->popupMenu) vxPopupMenu_SetScale(s->popupMenu, e->oldScale, e->newScale);
      }
      Refresh(s);
      return true;
    case VX_EV_DESTROY:
      if (g_menuTarget == node) g_menuTarget = nullptr;
      if (s->popupMenu) vxPopupMenu_Destroy(s->popupMenu);
      vxWidget_KillTimer(node, kTextBoxBlinkTimerId);
      node->state = nullptr;
      delete s;
      return true;
    default:
      return false;
  }
}

void vxTextBox_InitModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  vxPopupMenu_InitModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}
