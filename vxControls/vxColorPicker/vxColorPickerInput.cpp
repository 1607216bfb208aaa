// The colour picker surface's input: tabs, matrix cells and list rows by
// click, drag, double click and arrow keys, the initial swatch, the number
// fields and OK.
#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>

#include "vxControls/vxColorPicker/vxColorPickerInternal.h"
#include "vxControls/vxScrollBar/vxScrollBar.h"

namespace vxclr {

namespace {

// Turns the surface widget's events into changes of the shared picker state. SurfaceHandler
// dispatches them; presses and moves call Prepare before the hit tests, because those read the
// rectangles it brings up to date. A picked colour goes through SetColorStep with phase 0 when a
// matrix drag starts, 1 while it runs and 2 when the change is final. Typed numbers stay in
// editText until CommitEdit puts them into the colour, so code that needs the finished colour has
// to commit first.
int32_t TabAt(const VXCOLORPICKER_STATE* s, int32_t x, int32_t y) {
  for (int32_t i = 0; i < 3; ++i)
    if (vxRect_ContainsPoint(&s->tabRects[i], static_cast<float>(x), static_cast<float>(y))) return i;
  return -1;
}

int32_t FieldAt(const VXCOLORPICKER_STATE* s, int32_t x, int32_t y) {
  for (int32_t f = 0; f < (s->showAlpha ? 4 : 3); ++f)
    if (vxRect_ContainsPoint(&s->fieldRects[f], static_cast<float>(x), static_cast<float>(y))) return f;
  return -1;
}

// Gives the cell index in the active tab, or -1. With 16 columns of 10 x 10 pixels, a point 25
// right of and 13 below the matrix corner is column 2, row 1, cell 18. In a list with 20 pixel
// rows scrolled to row 10, a point 45 below the top is row 2 on screen, entry 12.
int32_t CellAt(const VXCOLORPICKER_STATE* s, int32_t x, int32_t y) {
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  if (s->activeTab == CLR_TAB_CUSTOM) {
    // Must come before the divisions by cx and cy below.
    if (s->cols * s->rows <= 0 || s->cx <= 0 || s->cy <= 0 || s->cols <= 0 || s->rows <= 0) return -1;
    if (!vxRect_ContainsPoint(&s->matrixRect, fx, fy)) return -1;
    const int32_t col = (x - s->matrixRect.left) / s->cx, row = (y - s->matrixRect.top) / s->cy;
    if (col >= s->cols || row >= s->rows) return -1;
    // A cell cut off by the matrix edge can't be hit; PaintSurface leaves out the same cells.
    if (s->matrixRect.left + s->cx * (col + 1) > s->matrixRect.right ||
        s->matrixRect.top + s->cy * (row + 1) > s->matrixRect.bottom)
      return -1;
    return row * s->cols + col;
  }
  if (s->rowHeight <= 0 || !vxRect_ContainsPoint(&s->listRect, fx, fy)) return -1;
  const int32_t k = (y - s->listRect.top) / s->rowHeight;
  if (s->listRect.top + (k + 1) * s->rowHeight > s->listRect.bottom) return -1;
  const int32_t i = k + s->scrollTop;
  return i < CellCount(s) ? i : -1;
}

// True means the host's callback took the event. Press, the wheel and key presses stop then; the
// other callers ignore the result.
bool Message(VXCOLORPICKER_STATE* s, const VX_EVENT* e) {
  if (!s->basics.onMessage) return false;
  VXCOLORPICKER_MESSAGEINFO m{s->widget, e->kind, e->x, e->y, e->key, e->modifiers, e->clicks};
  return s->basics.onMessage(&m);
}

void StopBlink(VXCOLORPICKER_STATE* s) {
  if (s->blinking && s->surface) vxWidget_KillTimer(s->surface, kColorPickerBlinkTimerId);
  s->blinking = false;
}

// Without a selection, a step in either direction lands on cell 0. Otherwise the target is
// clamped: with 16 columns, Up from cell 5 gives -11 and so cell 0.
void MoveSelection(VXCOLORPICKER_STATE* s, int32_t d) {
  const int32_t n = CellCount(s);
  if (n <= 0) return;
  const int32_t i = s->selected < 0 ? 0 : std::clamp(s->selected + d, 0, n - 1);
  uint32_t c = 0;
  if (CellColor(s, i, &c)) {
    SetColorStep(s, c, s->alpha, true, 2);
    // Set after SetColorStep, so that the index stepped to is the one that stays; a colour alone
    // can't tell two cells of the same colour apart.
    s->selected = i;
  }
  InvalidateSurface(s);
}

void Press(VXCOLORPICKER_STATE* s, VX_WIDGET* node, const VX_EVENT* e) {
  vxHost_SetFocus(node->host, node);
  if (Message(s, e)) return;
  Prepare(s);
  const int32_t x = static_cast<int32_t>(std::lround(e->x)), y = static_cast<int32_t>(std::lround(e->y));
  const int32_t field = FieldAt(s, x, y);
  if (field >= 0) {
    StartEdit(s, field);
    return;
  }
  // Commits before the press is acted on: a typed alpha must be in the state before a cell below
  // passes s->alpha on, and a typed colour before the swatch compares it.
  CommitEdit(s);
  StopBlink(s);
  const int32_t tab = TabAt(s, x, y);
  if (tab >= 0) {
    if (tab != s->activeTab) {
      SwitchTab(s, tab);
      if (s->onTabChanged) s->onTabChanged(s->widget, tab);
    }
    return;
  }
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  if (vxRect_ContainsPoint(&s->okRect, fx, fy)) {
    // With the capture held, the release arrives here even outside the button, and LBUTTONUP then
    // decides by position whether it counts.
    vxWidget_SetCapture(node);
    s->okHot = s->okPressed = true;
  } else if (vxRect_ContainsPoint(&s->initialSwatchRect, fx, fy)) {
    if (s->initialColor != s->color || s->initialAlpha != s->alpha)
      SetColorStep(s, s->initialColor, s->initialAlpha, true, 2);
    return;
  } else {
    const int32_t cell = CellAt(s, x, y);
    uint32_t c = 0;
    if (cell >= 0 && CellColor(s, cell, &c)) {
      // The colour and the selection are complete before Finish, and nothing in this branch
      // touches the state after it.
      if (e->clicks > 1) {
        SetColorStep(s, c, s->alpha, true, 2);
        s->selected = cell;
        Finish(s, true);
        return;
      }
      // A matrix press opens a drag, so it reports phase 0 and leaves phase 2 to the release. A
      // list row can't be dragged and reports phase 2 at once.
      if (s->activeTab == CLR_TAB_CUSTOM) {
        vxWidget_SetCapture(node);
        s->dragging = true;
        SetColorStep(s, c, s->alpha, true, 0);
      } else {
        SetColorStep(s, c, s->alpha, true, 2);
      }
      s->selected = cell;
    }
  }
  InvalidateSurface(s);
}

void Move(VXCOLORPICKER_STATE* s, VX_WIDGET* node, const VX_EVENT* e) {
  Prepare(s);
  int32_t x = static_cast<int32_t>(std::lround(e->x)), y = static_cast<int32_t>(std::lround(e->y));
  if (s->dragging) {
    // Keeps a drag that leaves the matrix on its edge cells. The limit is right - 1 because right
    // itself is one past the last column: with 16 columns of 10 pixels it would give column 16,
    // which CellAt refuses.
    x = std::clamp(x, s->matrixRect.left, s->matrixRect.right - 1);
    y = std::clamp(y, s->matrixRect.top, s->matrixRect.bottom - 1);
    const int32_t cell = CellAt(s, x, y);
    uint32_t c = 0;
    if (cell >= 0 && CellColor(s, cell, &c)) {
      SetColorStep(s, c, s->alpha, true, 1);
      s->selected = cell;
    }
    return;
  }
  const int32_t tab = TabAt(s, x, y), cell = CellAt(s, x, y), field = FieldAt(s, x, y);
  const bool ok = vxRect_ContainsPoint(&s->okRect, static_cast<float>(x), static_cast<float>(y));
  // Repaints only when something under the pointer changed. Moving off a held OK button clears
  // okHot but not okPressed, so the button looks released yet can still be pressed by moving back.
  if (tab != s->hotTab || cell != s->hotCell || field != s->hotField || ok != s->okHot) {
    s->hotTab = tab;
    s->hotCell = cell;
    s->hotField = field;
    s->okHot = ok;
    InvalidateSurface(s);
  }
  vxWidget_SetCursor(node, field >= 0 ? VX_CURSOR_IBEAM : VX_CURSOR_ARROW);
}

int32_t Digit(const VX_EVENT* e) {
  const uint32_t key = static_cast<uint32_t>(e->key);
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<int32_t>(key - SDLK_0);
  // SDL orders the keypad codes 1 to 9 and then 0, so 0 needs a test of its own.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return static_cast<int32_t>(key - SDLK_KP_1) + 1;
  if (key == SDLK_KP_0) return 0;
  // Other layouts: the number row by position.
  if (e->scancode >= SDL_SCANCODE_1 && e->scancode <= SDL_SCANCODE_9) return e->scancode - SDL_SCANCODE_1 + 1;
  if (e->scancode == SDL_SCANCODE_0) return 0;
  return -1;
}

// Works on editText and the caret alone; the colour and the preview don't change until CommitEdit.
void EditKey(VXCOLORPICKER_STATE* s, const VX_EVENT* e) {
  const int32_t len = static_cast<int32_t>(s->editText.size());
  switch (e->key) {
    case SDLK_HOME:
    case SDLK_END:
    case SDLK_LEFT:
    case SDLK_RIGHT:
    case SDLK_BACKSPACE:
    case SDLK_DELETE:
      // A caret or delete key shows that the old number is to be edited, not replaced. After
      // Backspace on a fresh "255", typing 1 gives "251".
      s->replaceOnType = false;
      break;
    default:
      break;
  }
  switch (e->key) {
    case SDLK_BACKSPACE:
      if (s->caret > 0) {
        s->editText.erase(static_cast<size_t>(s->caret - 1), 1);
        --s->caret;
      }
      break;
    case SDLK_DELETE:
      if (s->caret < len) s->editText.erase(static_cast<size_t>(s->caret), 1);
      break;
    case SDLK_HOME:
      s->caret = 0;
      break;
    case SDLK_END:
      s->caret = len;
      break;
    case SDLK_LEFT:
      s->caret = std::max(0, s->caret - 1);
      break;
    case SDLK_RIGHT:
      s->caret = std::min(len, s->caret + 1);
      break;
    case SDLK_TAB: {
      const int32_t n = s->showAlpha ? 4 : 3;
      const int32_t dir = (e->modifiers & SDL_KMOD_SHIFT) ? -1 : 1;
      // Adding n before the second remainder is needed because -1 % 4 is -1 in C++. Shift+Tab from
      // field 0 gives 3 with alpha shown and 2 without.
      StartEdit(s, ((s->editField + dir) % n + n) % n);
      return;
    }
    default: {
      const int32_t d = Digit(e);
      if (d < 0) return;
      // The first digit in a freshly entered field replaces its number: typing 7 over "128" leaves
      // "7".
      if (s->replaceOnType) {
        s->editText.clear();
        s->caret = 0;
        s->replaceOnType = false;
      }
      // Further digits are dropped. CommitEdit relies on this limit when it converts the text.
      if (s->editText.size() <= 2) {
        s->editText.insert(static_cast<size_t>(s->caret), 1, static_cast<char>('0' + d));
        ++s->caret;
      }
      break;
    }
  }
  s->caretShown = true;
  InvalidateSurface(s);
}

void Key(VXCOLORPICKER_STATE* s, const VX_EVENT* e) {
  if (e->key == SDLK_ESCAPE) {
    Finish(s, false);
    return;
  }
  // Editing starts as the popup opens and only Tab moves between the
  // fields, so Return confirms in a field too: it takes the typed number
  // and the colour, as OK does.
  if (e->key == SDLK_RETURN || e->key == SDLK_KP_ENTER) {
    Finish(s, true);
    return;
  }
  // While a field is edited, the arrow keys belong to its caret. They move the cell selection once
  // the edit has ended, for instance after a press on a cell.
  if (s->editField >= 0) {
    EditKey(s, e);
    return;
  }
  // Up and Down move one matrix row, which is cols cells: with 16 columns, Down from cell 3 goes
  // to 19. In a list they move one entry, as Left and Right do.
  const int32_t vstep = s->activeTab == CLR_TAB_CUSTOM ? std::max(1, s->cols < 2 ? 1 : s->cols) : 1;
  switch (e->key) {
    case SDLK_TAB:
      StartEdit(s, 0);
      break;
    case SDLK_LEFT:
      MoveSelection(s, -1);
      break;
    case SDLK_RIGHT:
      MoveSelection(s, 1);
      break;
    case SDLK_UP:
      MoveSelection(s, -vstep);
      break;
    case SDLK_DOWN:
      MoveSelection(s, vstep);
      break;
    default:
      break;
  }
}

}  // namespace

// Drops the edit without applying it, so a caller that wants the number must read editText first.
// The blink timer keeps running; StopBlink ends it.
void StopEditing(VXCOLORPICKER_STATE* s) {
  s->editField = -1;
  s->editText.clear();
  s->caret = 0;
  s->replaceOnType = false;
}

void StartEdit(VXCOLORPICKER_STATE* s, int32_t field) {
  if (field < 0 || field > 3 || (field == 3 && !s->showAlpha)) return;
  // Has to run before the value is read and editText is overwritten, or the number typed in the
  // previous field would be lost.
  if (s->editField >= 0 && s->editField != field) CommitEdit(s);
  s->editField = field;
  // Fields 0, 1 and 2 are shifted by 16, 8 and 0 bits. For 0x3366CC, field 1 gives 0x66, shown as
  // 102.
  const uint32_t v = field == 3 ? s->alpha : (s->color >> (16 - 8 * field)) & 0xFF;
  s->editText = std::to_string(v);
  s->caret = static_cast<int32_t>(s->editText.size());
  s->replaceOnType = true;
  s->caretShown = true;
  // The blinking flag keeps one timer running while the edit moves from field to field.
  if (!s->blinking && s->surface) {
    vxWidget_SetTimer(s->surface, kColorPickerBlinkTimerId, 530);
    s->blinking = true;
  }
  InvalidateSurface(s);
}

void CommitEdit(VXCOLORPICKER_STATE* s) {
  if (s->editField < 0) return;
  const int32_t field = s->editField;
  std::string digits;
  for (char c : s->editText)
    if (c != ' ' && c != '\t') digits += c;
  // An emptied field leaves its component as it was, instead of setting it to 0.
  if (digits.empty()) {
    StopEditing(s);
    InvalidateSurface(s);
    return;
  }
  // At most three digits are typed, so the number always fits.
  const int32_t v = std::min(255, std::stoi(digits));
  uint32_t color = s->color;
  uint8_t alpha = s->alpha;
  if (field == 3) {
    alpha = static_cast<uint8_t>(v);
  } else {
    const int32_t shift = 16 - 8 * field;
    // Replaces one byte and keeps the rest, the top byte included: 10 in field 1 turns 0xFF3366CC
    // into 0xFF330ACC.
    color = (color & ~(0xFFu << shift)) | (static_cast<uint32_t>(v) << shift);
  }
  // Ends the edit before SetColorStep notifies, so that a CommitEdit reached from the callback
  // finds no field open and returns.
  StopEditing(s);
  if (color != s->color || alpha != s->alpha) SetColorStep(s, color, alpha, true, 2);
  InvalidateSurface(s);
}

bool SurfaceHandler(VX_WIDGET* node, VX_EVENT* e) {
  VXCOLORPICKER_STATE* s = static_cast<VXCOLORPICKER_STATE*>(node ? node->state : nullptr);
  if (!s || !e) return false;
  switch (e->kind) {
    case VX_EV_PAINT:
      if (e->painter) PaintSurface(s, e->painter);
      return true;
    case VX_EV_RESIZED:
      s->relayout = true;
      InvalidateSurface(s);
      return true;
    case VX_EV_MOUSEMOVE:
      Move(s, node, e);
      Message(s, e);
      return true;
    case VX_EV_LEAVE:
      if (!s->dragging && (s->hotTab >= 0 || s->hotCell >= 0 || s->hotField >= 0 || s->okHot)) {
        s->hotTab = s->hotCell = s->hotField = -1;
        s->okHot = false;
        InvalidateSurface(s);
      }
      Message(s, e);
      return true;
    case VX_EV_LBUTTONDOWN:
      Press(s, node, e);
      return true;
    case VX_EV_LBUTTONUP: {
      // Read before the capture is released, because the CAPTURELOST case clears both flags.
      const bool wasDragging = s->dragging, wasOk = s->okPressed;
      if (vxHost_Capture(node->host) == node) vxHost_ReleaseCapture(node->host);
      s->dragging = s->okPressed = false;
      Message(s, e);
      if (wasDragging) {
        // The last drag step has already stored the colour, so only the closing phase 2 notice is
        // sent here.
        if (s->onColorChanged) s->onColorChanged(s->widget, s->color, s->alpha, 2);
        InvalidateSurface(s);
      }
      if (wasOk) {
        if (vxRect_ContainsPoint(&s->okRect, e->x, e->y)) Finish(s, true);
        else InvalidateSurface(s);
      }
      return true;
    }
    case VX_EV_RBUTTONDOWN:
    case VX_EV_RBUTTONUP:
      Message(s, e);
      return true;
    case VX_EV_WHEEL:
      if (Message(s, e)) return true;
      if (s->activeTab != CLR_TAB_CUSTOM && s->scrollBar)
        vxVScrollBar_Wheel(s->scrollBar, static_cast<int64_t>(std::lround(e->wheelY * 120.0f)));
      return true;
    case VX_EV_CAPTURELOST:
      // Clearing okPressed here means that a later release over OK no longer confirms.
      s->dragging = s->okPressed = false;
      InvalidateSurface(s);
      return true;
    case VX_EV_FOCUSIN:
      s->focused = true;
      if (s->editField < 0) StartEdit(s, 0);
      Message(s, e);
      return true;
    case VX_EV_FOCUSOUT:
      s->focused = false;
      // Keeps a number that was typed but not yet confirmed when the focus leaves.
      CommitEdit(s);
      StopBlink(s);
      s->caretShown = false;
      Message(s, e);
      return true;
    case VX_EV_KEYDOWN:
      if (Message(s, e)) return true;
      Key(s, e);
      return true;
    case VX_EV_ENABLED:
      InvalidateSurface(s);
      return true;
    case VX_EV_TIMER:
      if (e->timerId != kColorPickerBlinkTimerId) return false;
      s->caretShown = !s->caretShown;
      InvalidateSurface(s);
      return true;
    case VX_EV_DESTROY:
      // The state outlives the surface, so its pointers to the surface and the scroll bar are
      // cleared here. Clearing node->state makes the check at the top turn away later events for
      // this node.
      if (s->surface == node) {
        s->surface = nullptr;
        s->scrollBar = nullptr;
      }
      node->state = nullptr;
      return true;
    default:
      return false;
  }
}

}  // namespace vxclr
