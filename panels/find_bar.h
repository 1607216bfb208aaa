// The find bar: the strip of the main window with one text box shared by
// five modes (find, replace, go to line, find in files, arguments), a second
// row with a replace box in replace mode, the four search switches and the
// navigation buttons. It searches nothing itself: every request becomes an
// action code for its owner, which writes a short status text back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "vxControls/vxCodeEdit/vxCodeView.h"  // SearchOptions

struct VX_WIDGET;

namespace vx {

struct MainWindow;

enum : int64_t {
  kFindModeFind = 0,
  kFindModeReplace = 1,
  kFindModeGoToLine = 2,
  kFindModeInFiles = 3,
  kFindModeArguments = 4,
};

// Action codes sent to the owner.
enum : int32_t {
  kFindActionTextChanged = 0,
  kFindActionNext = 1,
  kFindActionPrevious = 2,
  kFindActionReplace = 3,
  kFindActionReplaceAll = 4,
  kFindActionGoToLine = 5,
  kFindActionInFiles = 6,
  kFindActionArguments = 7,
  kFindActionClose = 8,
};

// Toolbar command ids.
enum : int32_t {
  kFindToolMatchCase = 10,
  kFindToolWholeWord = 11,
  kFindToolRegex = 12,
  kFindToolInSelection = 13,
  kFindToolPrevious = 14,
  kFindToolNext = 15,
  kFindToolClose = 16,
  kFindToolReplace = 17,
  kFindToolReplaceAll = 18,
};

using FindBarActionProc = void (*)(MainWindow* owner, int32_t action);

struct FindBar {
  MainWindow* Owner = nullptr;
  FindBarActionProc Action = nullptr;
  VX_WIDGET* Node = nullptr;        // id -(the id asked for)
  VX_WIDGET* FindBox = nullptr;     // id 1
  VX_WIDGET* ReplaceBox = nullptr;  // id 2
  VX_WIDGET* OptionsBar = nullptr;  // id 3
  VX_WIDGET* ReplaceBar = nullptr;  // id 4
  int32_t LabelWidth = 0;           // pixels
  std::u16string StatusText;
  int64_t Mode = 0;
  bool Visible = false;
};

void CreateFindBar(FindBar* bar, VX_WIDGET* parent, int32_t id, MainWindow* owner);
// Whether a selected text runs over more than one line: a line feed, or a
// carriage return, which alone ends the lines of a file with CR line ends.
bool SpansLines(std::u16string_view text);
// Shows the bar in a mode, seeded with the owner's selection (or the current
// arguments in mode 4); multiline: the selection spans several lines.
void OpenFindBar(FindBar* bar, int64_t mode, const std::u16string& text, bool multiline);
void HideFindBar(FindBar* bar);
// 0 while hidden; one row, or two in replace mode (pixels).
int32_t FindBarHeight(FindBar* bar);
bool FindBarHasFocus(FindBar* bar);
std::u16string GetFindText(FindBar* bar);
void SetFindText(FindBar* bar, const std::u16string& text);
std::u16string GetReplaceText(FindBar* bar);
void SetReplaceText(FindBar* bar, const std::u16string& text);
// The four switches; both range positions are 0 (the owner fills them).
SearchOptions GetFindOptions(FindBar* bar);
void SetFindOptions(FindBar* bar, const SearchOptions& options);
void SetFindStatus(FindBar* bar, const std::u16string& text);
// Where the status text starts: a gap after the box, or after the switches
// in the modes that show them.
int32_t FindBarStatusLeft(FindBar* bar);
void TranslateFindBar(FindBar* bar);
void ApplyFindBarTheme(FindBar* bar);
void LayoutFindBar(FindBar* bar);
// The label of a mode's first row, or of the replace row.
std::u16string FindModeLabel(int64_t mode, bool secondRow);

}  // namespace vx
