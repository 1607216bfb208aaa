// Building the main window from a freshly initialised record: folders, word
// lists, the form with its icon, every child widget, the context menus, the
// panels, the configuration, the first buffer, and the wiring of every event
// source to its handler. Also the window's own handlers: the key hook, the
// close request, dropped files, the tab strip's mouse, the dividers and the
// one-second timer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mainwin/main_window.h"
#include "mainwin/menus.h"
#include "mainwin/output_window.h"
#include "mainwin/window_ids.h"

struct VX_HOST;
struct VX_EVENT;
struct VX_FORM;
struct VX_WIDGET;
struct VX_MENU;

namespace vx {

// True when the window exists and is wired (still hidden); false when the
// SDL window or the first buffer could not be made. Scale 0 lets the toolkit
// choose.
bool CreateMainWindow(MainWindow& window, float scale);
// Closes the window without asking, stops its timers and frees the record.
void DestroyMainWindow(MainWindow& window);

// The built-in window icon on the SDL window; IconSet tells whether it took.
void SetMainWindowIcon(MainWindow& window);
// Word lists of the highlighter from the configuration folder or the built-in files.
KeywordLists LoadKeywordLists(const MainWindow& window);
// The file's text lower-cased with every run of white space made one blank; "" when unreadable.
std::u16string NormalizeWordList(const std::string& path);

// Handlers the window registers.
bool OnMainWindowKey(VX_HOST* host, VX_EVENT* event);
bool OnMainWindowClose(VX_FORM* form);
void OnMainWindowDrop(VX_HOST* host, VX_EVENT* event);
// Closes buffers from the last one on, asking about each modified one, and
// stops only at a cancel; quietly opened buffers and the start buffer are
// asked about too. True when every buffer that needed closing was closed.
bool CloseAllBuffersForExit(MainWindow& window);
void OnStartPageAction(MainWindow& window, int32_t id);
// New output pane height in design units for the divider position (at least 80).
int32_t OutputHeightForDivider(const MainWindow& window, int32_t position);
void OnOutputSplitterMoved(VX_WIDGET* divider, int32_t position, int32_t phase);
void OnExplorerSplitterMoved(VX_WIDGET* divider, int32_t position, int32_t phase);
// The names of a drop: split at line feeds, " \r" stripped from both ends, empty pieces dropped.
std::vector<std::string> SplitDroppedFiles(std::string_view text);

}  // namespace vx
