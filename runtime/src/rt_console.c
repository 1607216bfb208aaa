/* The console screen: CLS, LOCATE, COLOR, WIDTH, VIEW PRINT, POS and
 * CSRLIN, SCREEN (a cell), the keys (INKEY, GETKEY, MULTIKEY), the mouse,
 * BEEP and SLEEP. On a terminal they work through control sequences and a
 * raw input mode that is undone at exit, on fatal errors and on signals.
 * When standard output is not a terminal the text screen is still kept
 * (so POS, CSRLIN and SCREEN answer) but no control sequence is written.
 * While a graphics screen is open the same procedures act on its window
 * through the hooks of rt_screen.h. */
#include "rt_chan.h"
#include "rt_screen.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

static VxLock conLock = VXRT_LOCK_INIT;

int64_t vxh_NowMs(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (int64_t)ts.tv_sec * 1000 + ts.tv_nsec / 1000000;
}

/* ---- the terminal ---- */

static struct termios savedMode;
static volatile sig_atomic_t rawOn, mouseOn, colourSet, cursorHidden, regionSet;

/* Asked each time: standard streams may be redirected while we run. */
static int OutIsTerm(void) { return isatty(1); }
static int InIsTerm(void) { return isatty(0); }

static void RawWrite(const char* s) {
  size_t n = strlen(s);
  while (n) {
    ssize_t w = write(1, s, n);
    if (w <= 0) {
      if (w < 0 && errno == EINTR) continue;
      return;
    }
    s += w;
    n -= (size_t)w;
  }
}

/* Writes a control sequence in order with the program's buffered text;
 * none while a graphics screen shows the text. */
static void TermSeq(const char* s) {
  if (!OutIsTerm()) return;
  VxChan* c = vxh_ChanGet(0, NULL);
  if (!c) return;
  fputs(s, c->fp);
  vxh_ChanRelease(c);
}

static void Seq(const char* s) {
  if (!vxh_screen) TermSeq(s);
}

/* Undoes everything this file changed on the terminal; only write(2) and
 * tcsetattr, so signal handlers may call it. */
static void TerminalRestore(void) {
  if (mouseOn) RawWrite("\x1b[?1003l\x1b[?1006l\x1b[?1000l");
  if (regionSet) RawWrite("\x1b[r");
  if (colourSet) RawWrite("\x1b[0m");
  if (cursorHidden) RawWrite("\x1b[?25h");
  if (rawOn) tcsetattr(0, TCSANOW, &savedMode);
  mouseOn = regionSet = colourSet = cursorHidden = rawOn = 0;
}

static void Cooked(void) {
  if (rawOn) {
    tcsetattr(0, TCSANOW, &savedMode);
    rawOn = 0;
  }
}

/* Termination signals restore the terminal, then end the program with the
 * signal's default action (unless the program handles them itself). */
static void OnTermSignal(int sig) {
  vxh_ScreenRestore();
  signal(sig, SIG_DFL);
  raise(sig);
}

static void GuardSignals(void) {
  static int done;
  if (done) return;
  done = 1;
  static const int sigs[] = {SIGTERM, SIGINT, SIGQUIT, SIGHUP};
  for (size_t i = 0; i < sizeof sigs / sizeof sigs[0]; ++i) {
    struct sigaction old;
    if (sigaction(sigs[i], NULL, &old) != 0 || old.sa_handler != SIG_DFL) continue;
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = OnTermSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(sigs[i], &sa, NULL);
  }
}

static void RestoreAll(void);
static size_t Typed(char* buf, size_t cap, int* ended);

static void Register(void) {
  vxh_screenRestore = RestoreAll;
  vxh_terminalCooked = Cooked;
  vxh_terminalTyped = Typed;
  GuardSignals();
}

/* Character-at-a-time input without echo; Ctrl+C still interrupts. */
static int Raw(void) {
  if (!InIsTerm()) return 0;
  if (rawOn) return 1;
  static int saved;
  if (!saved) {
    if (tcgetattr(0, &savedMode) != 0) return 0;
    saved = 1;
  }
  struct termios t = savedMode;
  t.c_lflag &= ~(tcflag_t)(ICANON | ECHO);
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  Register();
  if (tcsetattr(0, TCSANOW, &t) != 0) return 0;
  rawOn = 1;
  return 1;
}

/* ---- keys ---- */

#define KEYQ 256
static int keyQ[KEYQ];
static int keyHead, keyCount;
static int64_t keySeen[128];

void vxh_KeyPush(int key) {
  VxLockTake(&conLock);
  if (keyCount < KEYQ) {
    keyQ[(keyHead + keyCount) % KEYQ] = key;
    ++keyCount;
  }
  VxLockGive(&conLock);
}

static int KeyPop(void) {
  int k = -1;
  VxLockTake(&conLock);
  if (keyCount) {
    k = keyQ[keyHead];
    keyHead = (keyHead + 1) % KEYQ;
    --keyCount;
  }
  VxLockGive(&conLock);
  return k;
}

/* A line read from the console starts with what was typed ahead while the
 * terminal was raw: those keys sit in the queue, where the terminal's own
 * line reading would never see them. Keys with no character (arrows,
 * function keys) are dropped; Backspace takes back the character before
 * it; keys after the first Enter stay queued for the next read. */
static size_t Typed(char* buf, size_t cap, int* ended) {
  size_t n = 0;
  *ended = 0;
  if (vxh_screen) return 0;
  while (n < cap) {
    const int k = KeyPop();
    if (k < 0) break;
    if (k & VX_KEY_EXT) continue;
    if (k == 13 || k == 10) {
      *ended = 1;
      break;
    }
    if (k == 8 || k == 127) {
      if (n) --n;
    } else if (k >= 32 || k == 9) {
      buf[n++] = (char)k;
    }
  }
  /* The terminal did not echo them while it was raw. */
  if ((n || *ended) && OutIsTerm()) {
    fwrite(buf, 1, n, stdout);
    if (*ended) fputc('\n', stdout);
    fflush(stdout);
  }
  return n;
}

void vxh_KeyTouched(int scancode) {
  if (scancode > 0 && scancode < 128) keySeen[scancode] = vxh_NowMs();
}

int vxh_ScancodeOfChar(int ch) {
  static const char row1[] = "1234567890-=";
  static const char row2[] = "qwertyuiop[]";
  static const char row3[] = "asdfghjkl;'`";
  static const char row4[] = "\\zxcvbnm,./";
  static const char shift1[] = "!@#$%^&*()_+";
  static const char shift2[] = "QWERTYUIOP{}";
  static const char shift3[] = "ASDFGHJKL:\"~";
  static const char shift4[] = "|ZXCVBNM<>?";
  if (ch == 27) return VX_SC_ESC;
  if (ch == 13 || ch == 10) return VX_SC_ENTER;
  if (ch == 8 || ch == 127) return 14;
  if (ch == 9) return 15;
  if (ch == ' ') return VX_SC_SPACE;
  const char* p;
  if (ch > 0 && ch < 128) {
    if ((p = strchr(row1, ch)) || (p = strchr(shift1, ch))) return 2 + (int)(p - (strchr(row1, ch) ? row1 : shift1));
    if ((p = strchr(row2, ch)) || (p = strchr(shift2, ch))) return 16 + (int)(p - (strchr(row2, ch) ? row2 : shift2));
    if ((p = strchr(row3, ch)) || (p = strchr(shift3, ch))) return 30 + (int)(p - (strchr(row3, ch) ? row3 : shift3));
    if ((p = strchr(row4, ch)) || (p = strchr(shift4, ch))) return 43 + (int)(p - (strchr(row4, ch) ? row4 : shift4));
  }
  return 0;
}

static void PushKey(int key) {
  vxh_KeyPush(key);
  vxh_KeyTouched(key & VX_KEY_EXT ? key & 0xFF : vxh_ScancodeOfChar(key));
}

/* The mouse as the terminal last reported it (cells, 0-based). */
static int mouseX = -1, mouseY = -1, mouseButtons, mouseWheel;

static unsigned char inBuf[512];
static size_t inLen;

/* The number in p[*i..] (digits), advancing *i. */
static int Num(const unsigned char* p, size_t n, size_t* i) {
  int v = 0;
  while (*i < n && p[*i] >= '0' && p[*i] <= '9') v = v * 10 + (p[(*i)++] - '0');
  return v;
}

/* Decodes one input item at the start of the buffer; the bytes it used,
 * or 0 when it is incomplete. */
static size_t Decode(const unsigned char* p, size_t n, int final) {
  if (p[0] != 27) {
    int ch = p[0];
    if (ch == 10) ch = 13;
    if (ch == 127) ch = 8;
    PushKey(ch);
    return 1;
  }
  if (n == 1) {
    if (!final) return 0;
    PushKey(27);
    return 1;
  }
  if (p[1] == 'O') {
    if (n < 3) return final ? (PushKey(27), 1) : 0;
    static const char fk[] = "PQRS";
    const char* f = strchr(fk, p[2]);
    if (f && p[2]) PushKey(VX_KEY_EXT | (VX_SC_F1 + (int)(f - fk)));
    else if (p[2] == 'H') PushKey(VX_KEY_EXT | VX_SC_HOME);
    else if (p[2] == 'F') PushKey(VX_KEY_EXT | VX_SC_END);
    return 3;
  }
  if (p[1] != '[') {
    PushKey(27);
    return 1;
  }
  /* CSI: parameters, then a final byte in 0x40..0x7E. */
  size_t i = 2;
  int mouse = 0;
  if (i < n && p[i] == '<') {
    mouse = 1;
    ++i;
  }
  int args[4] = {0, 0, 0, 0}, count = 0;
  while (i < n && ((p[i] >= '0' && p[i] <= '9') || p[i] == ';')) {
    if (p[i] == ';') {
      ++i;
      ++count;
      continue;
    }
    int v = Num(p, n, &i);
    if (count < 4) args[count] = v;
  }
  if (i >= n) return final ? n : 0;
  const unsigned char fin = p[i++];
  if (mouse && (fin == 'M' || fin == 'm')) {
    const int b = args[0];
    mouseX = args[1] - 1;
    mouseY = args[2] - 1;
    if (b & 64) {
      mouseWheel += (b & 1) ? -1 : 1;
    } else if (!(b & 32) || fin == 'm') {
      static const int bits[3] = {1, 4, 2};
      const int which = b & 3;
      if (which < 3) {
        if (fin == 'M') mouseButtons |= bits[which];
        else mouseButtons &= ~bits[which];
      } else {
        mouseButtons = 0;
      }
    }
    return i;
  }
  switch (fin) {
    case 'A': PushKey(VX_KEY_EXT | VX_SC_UP); break;
    case 'B': PushKey(VX_KEY_EXT | VX_SC_DOWN); break;
    case 'C': PushKey(VX_KEY_EXT | VX_SC_RIGHT); break;
    case 'D': PushKey(VX_KEY_EXT | VX_SC_LEFT); break;
    case 'H': PushKey(VX_KEY_EXT | VX_SC_HOME); break;
    case 'F': PushKey(VX_KEY_EXT | VX_SC_END); break;
    case '~': {
      static const struct { int code, sc; } tilde[] = {
          {1, VX_SC_HOME}, {2, VX_SC_INS}, {3, VX_SC_DEL}, {4, VX_SC_END}, {5, VX_SC_PGUP}, {6, VX_SC_PGDN},
          {7, VX_SC_HOME}, {8, VX_SC_END}, {15, VX_SC_F1 + 4}, {17, VX_SC_F1 + 5}, {18, VX_SC_F1 + 6},
          {19, VX_SC_F1 + 7}, {20, VX_SC_F1 + 8}, {21, VX_SC_F1 + 9}, {23, VX_SC_F11}, {24, VX_SC_F12}};
      for (size_t k = 0; k < sizeof tilde / sizeof tilde[0]; ++k)
        if (tilde[k].code == args[0]) PushKey(VX_KEY_EXT | tilde[k].sc);
      break;
    }
    default: break; /* a sequence we don't know is dropped whole */
  }
  return i;
}

/* Moves what the terminal has sent into the key queue and mouse state;
 * waits up to ms for the first byte (0: not at all, negative: forever). */
static void ReadTerminal(int ms) {
  if (!Raw()) return;
  struct pollfd pfd = {0, POLLIN, 0};
  if (poll(&pfd, 1, ms) <= 0) return;
  for (;;) {
    ssize_t r = read(0, inBuf + inLen, sizeof inBuf - inLen);
    if (r <= 0) break;
    inLen += (size_t)r;
    /* The rest of an escape sequence follows within a few milliseconds. */
    struct pollfd more = {0, POLLIN, 0};
    if (inLen == sizeof inBuf || poll(&more, 1, inBuf[inLen - 1] == 27 ? 30 : 0) <= 0) break;
  }
  size_t at = 0;
  while (at < inLen) {
    size_t used = Decode(inBuf + at, inLen - at, 1);
    if (!used) break;
    at += used;
  }
  memmove(inBuf, inBuf + at, inLen - at);
  inLen -= at;
}

static void Pump(int ms) {
  if (vxh_screen && vxh_screen->pump) {
    vxh_screen->pump();
    return;
  }
  vxh_FlushAll();
  ReadTerminal(ms);
}

static VxStr* KeyText(int k) {
  if (k < 0) return vxh_TempFrom("", 0);
  char b[2];
  if (k & VX_KEY_EXT) {
    b[0] = (char)255;
    b[1] = (char)(k & 0xFF);
    return vxh_TempFrom(b, 2);
  }
  b[0] = (char)k;
  return vxh_TempFrom(b, 1);
}

VxStr* vx_Inkey(void) {
  int k = KeyPop();
  if (k < 0) {
    Pump(0);
    k = KeyPop();
  }
  return KeyText(k);
}

int vxh_WaitKey(int32_t ms) {
  const int64_t until = ms < 0 ? 0 : vxh_NowMs() + ms;
  const int canKey = (vxh_screen && vxh_screen->pump) || InIsTerm();
  if (ms < 0 && !canKey) return 0;
  for (;;) {
    if (keyCount) return 1;
    int wait = 10;
    if (ms >= 0) {
      const int64_t left = until - vxh_NowMs();
      if (left <= 0) return 0;
      if (!canKey) {
        struct timespec ts = {(time_t)(left / 1000), (long)(left % 1000) * 1000000L};
        while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
        }
        return 0;
      }
      if (left < wait) wait = (int)left;
    }
    if (vxh_screen && vxh_screen->pump) {
      vxh_screen->pump();
      struct timespec ts = {0, (long)wait * 1000000L};
      nanosleep(&ts, NULL);
    } else {
      vxh_FlushAll();
      ReadTerminal(ms < 0 ? 100 : wait);
    }
  }
}

int32_t vx_Getkey(void) {
  int k = KeyPop();
  while (k < 0) {
    if (!vxh_WaitKey(-1)) return 0; /* no keyboard to wait for */
    k = KeyPop();
  }
  if (k & VX_KEY_EXT) return ((k & 0xFF) << 8) | 255;
  return k;
}

/* A terminal reports presses only: a key counts as held until the
 * terminal's key repeat would have sent it again. */
#define VX_HELD_MS 600

int32_t vx_Multikey(int32_t scancode) {
  if (vxh_screen && vxh_screen->multikey) {
    vxh_screen->pump();
    return vxh_screen->multikey(scancode) ? -1 : 0;
  }
  if (scancode <= 0 || scancode >= 128) return 0;
  Pump(0);
  const int64_t t = keySeen[scancode];
  return t && vxh_NowMs() - t < VX_HELD_MS ? -1 : 0;
}

/* SLEEP ms: a key ends the wait (and stays for INKEY); SLEEP ms, 1 waits
 * the whole time; SLEEP alone waits for a key and takes it. */
void vx_Sleep(int32_t ms) {
  vxh_FlushAll();
  if (ms < 0) {
    if (vxh_WaitKey(-1)) KeyPop();
    return;
  }
  vxh_WaitKey(ms);
}

int32_t vx_SleepEx(int32_t ms, int32_t k) {
  vxh_FlushAll();
  if (k == 0) {
    vx_Sleep(ms);
    return 0;
  }
  const int64_t until = vxh_NowMs() + (ms < 0 ? 0 : ms);
  for (;;) {
    const int64_t left = until - vxh_NowMs();
    if (left <= 0) break;
    if (vxh_screen && vxh_screen->pump) vxh_screen->pump();
    const int64_t step = left < 10 ? left : 10;
    struct timespec ts = {0, (long)step * 1000000L};
    nanosleep(&ts, NULL);
  }
  return 0;
}

/* ---- the mouse ---- */

int32_t vx_GetMouse(int32_t* x, int32_t* y, int32_t* wheel, int32_t* buttons, int32_t* clip) {
  int mx = -1, my = -1, mw = -1, mb = -1, mc = -1, r = 1;
  if (vxh_screen && vxh_screen->getMouse) {
    vxh_screen->pump();
    r = vxh_screen->getMouse(&mx, &my, &mw, &mb, &mc);
  } else if (OutIsTerm() && InIsTerm()) {
    if (!mouseOn) {
      Register();
      mouseOn = 1;
      TermSeq("\x1b[?1000h\x1b[?1003h\x1b[?1006h");
    }
    Pump(0);
    if (mouseX >= 0) {
      mx = mouseX, my = mouseY, mw = mouseWheel, mb = mouseButtons, mc = 0;
      r = 0;
    }
  }
  if (x) *x = mx;
  if (y) *y = my;
  if (wheel) *wheel = mw;
  if (buttons) *buttons = mb;
  if (clip) *clip = mc;
  return r;
}

int32_t vx_GetMouse64(int64_t* x, int64_t* y, int64_t* wheel, int64_t* buttons, int64_t* clip) {
  int32_t v[5];
  int32_t r = vx_GetMouse(&v[0], &v[1], &v[2], &v[3], &v[4]);
  int64_t* out[5] = {x, y, wheel, buttons, clip};
  for (int i = 0; i < 5; ++i)
    if (out[i]) *out[i] = v[i];
  return r;
}

int32_t vx_SetMouse(int32_t x, int32_t y, int32_t cursor, int32_t clip) {
  if (vxh_screen && vxh_screen->setMouse) return vxh_screen->setMouse(x, y, cursor, clip);
  /* A terminal's pointer can't be moved or hidden from here. */
  return 1;
}

/* ---- the text screen ---- */

static VxTextScreen text;
static int textReady;

static void TextSize(int* cols, int* rows) {
  *cols = 80, *rows = 25;
  struct winsize ws;
  if (OutIsTerm() && ioctl(1, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    *cols = ws.ws_col;
    *rows = ws.ws_row;
  }
}

static void ClearCells(int from, int to) {
  for (int r = from; r <= to; ++r)
    for (int c = 0; c < text.cols; ++c) {
      VxCell* cell = &text.cells[(size_t)(r - 1) * (size_t)text.cols + (size_t)c];
      cell->ch = ' ';
      cell->fg = (uint8_t)text.fg;
      cell->bg = (uint8_t)text.bg;
    }
}

void vxh_TextResize(int cols, int rows) {
  if (cols < 1) cols = 1;
  if (rows < 1) rows = 1;
  VxCell* cells = calloc((size_t)cols * (size_t)rows, sizeof *cells);
  if (!cells) vxh_Fatal(VX_ERR_OUT_OF_MEMORY, 0, NULL);
  free(text.cells);
  text.cells = cells;
  text.cols = cols;
  text.rows = rows;
  text.top = 1;
  text.bottom = rows;
  text.row = text.col = 1;
  ClearCells(1, rows);
}

static int ConsoleSink(const char* p, size_t n);

VxTextScreen* vxh_TextScreen(void) {
  if (!textReady) {
    textReady = 1;
    text.fg = 7;
    text.bg = 0;
    text.cursorVisible = 1;
    int cols, rows;
    TextSize(&cols, &rows);
    vxh_TextResize(cols, rows);
    /* What was printed before the console screen started. */
    VxChan* c = vxh_ChanGet(0, NULL);
    const int64_t col = c ? c->column : 0;
    vxh_ChanRelease(c);
    const int64_t line = vxh_consoleLines + 1;
    text.row = line > rows ? rows : (int)line;
    text.col = col >= cols ? cols : (int)col + 1;
    vxh_consoleSink = ConsoleSink;
  }
  return &text;
}

static void ScrollUp(void) {
  if (vxh_screen && vxh_screen->scroll) vxh_screen->scroll(text.top, text.bottom);
  const size_t w = (size_t)text.cols;
  if (text.bottom > text.top)
    memmove(&text.cells[(size_t)(text.top - 1) * w], &text.cells[(size_t)text.top * w],
            (size_t)(text.bottom - text.top) * w * sizeof(VxCell));
  ClearCells(text.bottom, text.bottom);
}

static void NewLine(void) {
  if (text.row == text.bottom) ScrollUp();
  else if (text.row < text.rows) ++text.row;
}

/* Keeps the cells and the cursor in step with what the console writes; the
 * graphics screen draws the same text into its window. */
static int ConsoleSink(const char* p, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    unsigned char ch = (unsigned char)p[i];
    if (ch == '\n') {
      text.col = 1;
      NewLine();
    } else if (ch == '\r') {
      text.col = 1;
    } else if (ch == '\b') {
      if (text.col > 1) --text.col;
    } else if (ch == '\t') {
      text.col = ((text.col - 1) / 8 + 1) * 8 + 1;
      if (text.col > text.cols) text.col = text.cols;
    } else if (ch == 7) {
    } else if ((ch & 0xC0) == 0x80) {
      /* UTF-8 continuation: the cell keeps its lead byte */
    } else {
      if (text.col > text.cols) {
        text.col = 1;
        NewLine();
      }
      VxCell* cell = &text.cells[(size_t)(text.row - 1) * (size_t)text.cols + (size_t)(text.col - 1)];
      cell->ch = ch;
      cell->fg = (uint8_t)text.fg;
      cell->bg = (uint8_t)text.bg;
      if (vxh_screen && vxh_screen->cell) vxh_screen->cell(text.row, text.col);
      ++text.col;
    }
  }
  if (vxh_screen && vxh_screen->write) return vxh_screen->write(p, n);
  return 0;
}

/* The column the next character goes to, as POS counts it. */
static int CursorColumn(void) { return text.col > text.cols ? text.cols : text.col; }

static void MoveCursor(void) {
  char b[32];
  char* q = b;
  *q++ = 27, *q++ = '[';
  q += vxh_FmtI64(q, text.row);
  *q++ = ';';
  q += vxh_FmtI64(q, CursorColumn());
  *q++ = 'H', *q = 0;
  Seq(b);
  /* PRINT's zones and TAB count from the console channel's column. */
  VxChan* c = vxh_ChanGet(0, NULL);
  if (c) c->column = text.col - 1;
  vxh_ChanRelease(c);
}

void vx_Cls(int32_t mode) {
  VxTextScreen* t = vxh_TextScreen();
  vxh_FlushAll();
  if (vxh_screen && vxh_screen->cls) vxh_screen->cls(mode);
  /* CLS 1 clears only graphics; CLS 2 only the VIEW PRINT lines. */
  if (mode == 1 && vxh_screen) return;
  const int whole = mode != 2 && t->top == 1 && t->bottom == t->rows;
  if (whole) {
    ClearCells(1, t->rows);
    Seq("\x1b[2J");
  } else {
    ClearCells(t->top, t->bottom);
    for (int r = t->top; r <= t->bottom; ++r) {
      t->row = r;
      t->col = 1;
      MoveCursor();
      Seq("\x1b[2K");
    }
  }
  t->row = t->top;
  t->col = 1;
  MoveCursor();
  if (vxh_screen && vxh_screen->locate) vxh_screen->locate();
}

/* LOCATE row, column, cursor: 0 (or an omitted argument) keeps that part.
 * The result is the position before the move: column in bits 0-7, row in
 * bits 8-15, bit 16 set when the cursor was visible. */
int32_t vx_Locate(int32_t row, int32_t col, int32_t cursor, int32_t a4, int32_t a5) {
  (void)a4;
  (void)a5;
  VxTextScreen* t = vxh_TextScreen();
  const int32_t before = (CursorColumn() & 0xFF) | ((t->row & 0xFF) << 8) | (t->cursorVisible ? 0x10000 : 0);
  if (row < 0 || col < 0 || row > t->rows || col > t->cols) return vxh_SetError(VX_ERR_ILLEGAL_CALL), before;
  if (row > 0) t->row = row;
  if (col > 0) t->col = col;
  if (row > 0 || col > 0) {
    vxh_FlushAll();
    MoveCursor();
  }
  if (cursor == 0 || cursor == 1) {
    t->cursorVisible = cursor;
    if (OutIsTerm()) Register();
    cursorHidden = !cursor && OutIsTerm();
    Seq(cursor ? "\x1b[?25h" : "\x1b[?25l");
  }
  if (vxh_screen && vxh_screen->locate) vxh_screen->locate();
  return before;
}

/* The sixteen classic colours in ANSI order: black, blue, green, cyan, red,
 * magenta, brown, white, then their bright forms. */
static const int kAnsiOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};

static void SendColours(void) {
  if (!OutIsTerm()) return;
  Register();
  colourSet = 1;
  char b[32];
  char* q = b;
  const int f = (int)(text.fg & 15), g = (int)(text.bg & 15);
  *q++ = 27, *q++ = '[';
  q += vxh_FmtI64(q, (f & 8 ? 90 : 30) + kAnsiOf[f & 7]);
  *q++ = ';';
  q += vxh_FmtI64(q, (g & 8 ? 100 : 40) + kAnsiOf[g & 7]);
  *q++ = 'm', *q = 0;
  Seq(b);
}

/* COLOR fg, bg; bit 0 of omitted: no foreground, bit 1: no background.
 * The result is the colours before: foreground in the low 16 bits,
 * background in the high ones. */
int32_t vx_Color(int32_t fg, int32_t bg, int32_t omitted) {
  VxTextScreen* t = vxh_TextScreen();
  if (vxh_screen && vxh_screen->color) return vxh_screen->color(fg, bg, omitted);
  const int32_t before = (int32_t)((t->fg & 0xFFFF) | ((t->bg & 0xFFFF) << 16));
  if ((omitted & 3) == 3) return before;
  if (!(omitted & 1)) t->fg = (uint32_t)fg & 15;
  if (!(omitted & 2)) t->bg = (uint32_t)bg & 15;
  SendColours();
  return before;
}

/* WIDTH cols, rows (-1 keeps one): the text screen's size; the result is
 * the size before, columns in the low 16 bits and rows in the high ones. */
int32_t vx_Width(int32_t cols, int32_t rows) {
  VxTextScreen* t = vxh_TextScreen();
  const int32_t before = (t->cols & 0xFFFF) | (t->rows << 16);
  if ((cols != -1 && (cols < 1 || cols > 1000)) || (rows != -1 && (rows < 1 || rows > 1000)))
    return vxh_SetError(VX_ERR_ILLEGAL_CALL), before;
  if (cols == -1 && rows == -1) return before;
  const int c = cols == -1 ? t->cols : cols, r = rows == -1 ? t->rows : rows;
  if (c == t->cols && r == t->rows) return before;
  vxh_FlushAll();
  if (!vxh_screen) {
    char b[40];
    char* q = b;
    *q++ = 27, *q++ = '[', *q++ = '8', *q++ = ';';
    q += vxh_FmtI64(q, r);
    *q++ = ';';
    q += vxh_FmtI64(q, c);
    *q++ = 't', *q = 0;
    Seq(b);
    Seq("\x1b[2J\x1b[H");
  }
  vxh_TextResize(c, r);
  VxChan* ch = vxh_ChanGet(0, NULL);
  if (ch) ch->width = c;
  vxh_ChanRelease(ch);
  if (vxh_screen && vxh_screen->cls) vxh_screen->cls(0);
  return before;
}

int32_t vx_WidthDev(VxStr* dev, int32_t width) {
  VxText d = vxh_TextOf(dev, -1);
  int scrn = d.n >= 4 && (strncasecmp(d.p, "scrn", 4) == 0 || strncasecmp(d.p, "cons", 4) == 0);
  vxh_TextDone(&d);
  if (scrn) return vx_Width(width, -1);
  return 0;
}

/* VIEW PRINT top TO bottom (0, 0: the whole screen). */
int32_t vx_ConsoleView(int32_t top, int32_t bottom) {
  VxTextScreen* t = vxh_TextScreen();
  if (top == 0 && bottom == 0) {
    top = 1;
    bottom = t->rows;
  }
  if (top < 1 || bottom > t->rows || top > bottom) return vxh_SetError(VX_ERR_ILLEGAL_CALL);
  t->top = top;
  t->bottom = bottom;
  vxh_FlushAll();
  if (OutIsTerm()) {
    Register();
    regionSet = top != 1 || bottom != t->rows;
    char b[40];
    char* q = b;
    *q++ = 27, *q++ = '[';
    q += vxh_FmtI64(q, top);
    *q++ = ';';
    q += vxh_FmtI64(q, bottom);
    *q++ = 'r', *q = 0;
    Seq(b);
  }
  t->row = top;
  t->col = 1;
  MoveCursor();
  return 0;
}

int32_t vx_GetX(void) {
  vxh_TextScreen();
  vxh_FlushAll();
  return CursorColumn();
}

int32_t vx_GetY(void) {
  vxh_FlushAll();
  return vxh_TextScreen()->row;
}

int32_t vx_Pos(int32_t n) {
  (void)n;
  return vx_GetX();
}

/* SCREEN(row, column[, flag]): the character in a cell, or with flag 1 its
 * colours (foreground in bits 0-3, background in bits 4-7). */
int32_t vx_ReadXY(int32_t col, int32_t row, int32_t flag) {
  VxTextScreen* t = vxh_TextScreen();
  vxh_FlushAll();
  if (row < 1 || col < 1 || row > t->rows || col > t->cols) return vxh_SetError(VX_ERR_ILLEGAL_CALL);
  const VxCell* c = &t->cells[(size_t)(row - 1) * (size_t)t->cols + (size_t)(col - 1)];
  return flag ? (c->fg & 15) | ((c->bg & 15) << 4) : (int32_t)c->ch;
}

void vx_Beep(void) {
  if (!OutIsTerm()) return;
  vxh_FlushAll();
  RawWrite("\a");
}

static void RestoreAll(void) { TerminalRestore(); }
