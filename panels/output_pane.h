// The output pane: the strip below the editors (or the content of its own
// floating window) with the Results, Log, Search and Debug tabs. It owns no
// data: the main window fills the lists and the log, decides where the pane
// lives, and hears about row activations and the Dock/Float button through
// the two callbacks.
#pragma once

#include <cstdint>
#include <string>

#include "panels/debug_panel.h"

struct VX_WIDGET;

namespace vx {

struct MainWindow;

// Tabs of the pane, in strip order.
enum : int32_t { kOutputTabResults = 0, kOutputTabLog = 1, kOutputTabSearch = 2, kOutputTabDebug = 3 };
// Row kinds handed to OnRowActivated.
enum : int32_t { kOutputRowResult = 0, kOutputRowSearch = 2 };

using OutputRowActivatedProc = void (*)(MainWindow* owner, int32_t kind, uint64_t rowData);
using OutputToolbarClickProc = void (*)(MainWindow* owner);

struct OutputPane {
  MainWindow* Owner = nullptr;
  OutputRowActivatedProc OnRowActivated = nullptr;
  OutputToolbarClickProc OnToolbarClick = nullptr;
  VX_WIDGET* Node = nullptr;         // id -(the id asked for); its state is this record
  VX_WIDGET* Tabs = nullptr;         // id 1
  VX_WIDGET* ResultsList = nullptr;  // id 10
  VX_WIDGET* LogBox = nullptr;       // id 11, multi-line, read-only
  VX_WIDGET* SearchList = nullptr;   // id 12
  VX_WIDGET* Toolbar = nullptr;      // id 14, the Dock/Float button
  bool Floating = false;
  DebugPanel Debug;  // the Debug tab's content; its node has id -13
  bool SearchPressed = false;
  int32_t CurrentTab = 0;
  int32_t SearchPressSerial = -1;  // press serial of the armed press (see the Search list's callback)
  std::u16string LogShown;         // the text last given to the Log box, to tell a growing log from a new one
};

// Builds the pane's widgets under `parent` with node id -id, hidden, on tab 0.
void CreateOutputPane(OutputPane* pane, VX_WIDGET* parent, int32_t id, MainWindow* owner);
// Shows the content of `tab` (0..3) and selects it in the strip; tab 3 also
// refreshes the debugger's toolbar, every time.
void SelectOutputTab(OutputPane* pane, int32_t tab);
// Replaces the Log's text. When it is the text last given with its first
// `dropped` characters taken away and more added at its end (a log kept to
// a length as it grows), only that change is laid out and drawn anew, and a
// selection in the Log stays on its text.
void SetLogText(OutputPane* pane, const std::u16string& text, size_t dropped = 0);
std::u16string GetLogText(OutputPane* pane);
// Translated tab captions and the Dock/Float tooltip.
void SetOutputPaneTexts(OutputPane* pane);
void SetOutputPaneFloating(OutputPane* pane, bool floating);
void ApplyOutputPaneColors(OutputPane* pane);
// Fonts of the form that now holds the pane (after it moved between windows).
void ApplyOutputPaneFonts(OutputPane* pane);
void FocusOutputTab(OutputPane* pane);
// The pane's own layout; runs on every resize of its node.
void LayoutOutputPane(OutputPane* pane);

// Glyphs of the Dock/Float button.
inline constexpr char16_t kGlyphFloat = 0xF582;  // shown while docked
inline constexpr char16_t kGlyphDock = 0xF373;   // shown while floating

}  // namespace vx
