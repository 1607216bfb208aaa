/* What the console screen (rt_console.c), the graphics screen (rt_gfx.c)
 * and the rest of the runtime share. Console programs never link the
 * graphics code: it is reached through the hooks below, which only the
 * graphics screen sets. */
#ifndef VXRT_SCREEN_H
#define VXRT_SCREEN_H

#include "rt_internal.h"

/* Extended keys are kept as 0x100 | scan code; INKEY gives them as
 * CHR(255) + CHR(scan code) and GETKEY as (scan code << 8) | 255. */
#define VX_KEY_EXT 0x100
enum {
  VX_SC_ESC = 1, VX_SC_ENTER = 28, VX_SC_SPACE = 57,
  VX_SC_F1 = 59, VX_SC_HOME = 71, VX_SC_UP = 72, VX_SC_PGUP = 73, VX_SC_LEFT = 75, VX_SC_RIGHT = 77,
  VX_SC_END = 79, VX_SC_DOWN = 80, VX_SC_PGDN = 81, VX_SC_INS = 82, VX_SC_DEL = 83,
  VX_SC_F11 = 87, VX_SC_F12 = 88,
  /* The window's close button arrives as this extended key ("k"). */
  VX_SC_CLOSE = 107
};

/* The key queue that INKEY and GETKEY read, filled by the terminal reader
 * and by the graphics window. */
void vxh_KeyPush(int key);
/* Marks a scan code as held (the terminal only knows presses: a key stays
 * held for a moment after each one). */
void vxh_KeyTouched(int scancode);
/* The scan code of an ASCII character, 0 for none. */
int vxh_ScancodeOfChar(int ch);

/* The text screen: cursor, colours and the character cells, in both the
 * terminal and the graphics window. */
typedef struct VxCell {
  uint32_t ch;
  uint8_t fg, bg;
} VxCell;

typedef struct VxTextScreen {
  int cols, rows;      /* size of the text screen */
  int row, col;        /* cursor, 1-based */
  int top, bottom;     /* VIEW PRINT lines, 1-based */
  int cursorVisible;
  uint32_t fg, bg;     /* current colours (indexes or RGB values) */
  VxCell* cells;
} VxTextScreen;

VxTextScreen* vxh_TextScreen(void);
/* Resizes the text screen (clears it, cursor home). */
void vxh_TextResize(int cols, int rows);

/* Set by the graphics screen while it is open. */
typedef struct VxScreenHooks {
  /* Console output goes to the window: 1 when it took the bytes. The
   * text screen calls `cell` for each cell it writes and `scroll` when
   * the VIEW PRINT lines move up. */
  int (*write)(const char* p, size_t n);
  void (*cell)(int row, int col);
  void (*scroll)(int top, int bottom);
  void (*cls)(int mode);
  /* COLOR on a graphics screen: sets and returns as vx_Color does. */
  int32_t (*color)(int32_t fg, int32_t bg, int32_t omitted);
  /* Moves the window's events into the key queue and mouse state. */
  void (*pump)(void);
  int (*multikey)(int scancode);
  int (*getMouse)(int* x, int* y, int* wheel, int* buttons, int* clip);
  int (*setMouse)(int x, int y, int cursor, int clip);
  void (*locate)(void);
} VxScreenHooks;

extern const VxScreenHooks* vxh_screen;

/* Restores the terminal (modes, colours, mouse reporting) and closes the
 * window; set by whichever is in use, called at exit, on fatal errors and
 * on signals. Async-signal-safe. */
extern void (*vxh_screenRestore)(void);
void vxh_ScreenRestore(void);
/* Puts the terminal back into line mode before console INPUT. */
extern void (*vxh_terminalCooked)(void);
/* Takes the characters typed while the terminal was raw (a SLEEP, INKEY or
 * GETKEY read them into the key queue) up to and including the first Enter,
 * at most cap of them, into buf, and echoes them; *ended tells whether an
 * Enter ended them. Returns the count, the Enter not counted. */
extern size_t (*vxh_terminalTyped)(char* buf, size_t cap, int* ended);
/* Console output (file number 0) passes here first when set. */
extern int (*vxh_consoleSink)(const char* p, size_t n);
/* Lines written to the console before the console screen started. */
extern int64_t vxh_consoleLines;

/* Milliseconds of a monotonic clock. */
int64_t vxh_NowMs(void);
/* Waits up to ms (negative: until a key) while the window stays alive;
 * 1 when a key ended the wait. */
int vxh_WaitKey(int32_t ms);

#endif
