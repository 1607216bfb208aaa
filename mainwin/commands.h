// The one place where a command id becomes an action: RunCommand, the
// enabled and applicable rules the menus and the key hook share with it, and
// the first refusal a focused designer gets. Handlers live with the parts
// that own them; each case here only calls one.
#pragma once

#include <cstdint>

#include "mainwin/main_window.h"

namespace vx {

// Command ids of the catalogue.
enum : int32_t {
  kCmdFileNew = 1,
  kCmdFileOpen = 2,
  kCmdFileRecent = 3,
  kCmdFileClose = 4,
  kCmdFileCloseAll = 5,
  kCmdFileSave = 6,
  kCmdFileSaveAs = 7,
  kCmdFileSaveAll = 8,
  kCmdFileRename = 9,
  kCmdFileDuplicate = 10,
  kCmdSettings = 11,
  kCmdSettingsFile = 12,
  kCmdKeyboardShortcuts = 13,
  kCmdThemeFile = 14,
  kCmdAppExit = 15,
  kCmdUndo = 16,
  kCmdRedo = 17,
  kCmdCut = 18,
  kCmdCopy = 19,
  kCmdPaste = 20,
  kCmdSelectAll = 21,
  kCmdSelectLine = 22,
  kCmdDeleteLine = 23,
  kCmdDuplicateLine = 24,
  kCmdMoveLineUp = 25,
  kCmdMoveLineDown = 26,
  kCmdNewLineBelowCurrent = 27,
  kCmdCommentBlock = 28,
  kCmdUncommentBlock = 29,
  kCmdIndentBlock = 30,
  kCmdUnindentBlock = 31,
  kCmdToUpperCase = 32,
  kCmdToLowerCase = 33,
  kCmdToMixedCase = 34,
  kCmdCompleteWord = 35,
  kCmdSearchSymbol = 36,
  kCmdFind = 37,
  kCmdReplace = 38,
  kCmdFindNext = 39,
  kCmdFindPrev = 40,
  kCmdReplaceOne = 41,
  kCmdFindInProject = 42,
  kCmdGoToLine = 43,
  kCmdGoToDefinition = 44,
  kCmdGoBack = 45,
  kCmdGoForward = 46,
  kCmdGoToNextFunction = 47,
  kCmdGoToPrevFunction = 48,
  kCmdBookmarkToggle = 49,
  kCmdBookmarkNext = 50,
  kCmdBookmarkPrev = 51,
  kCmdBookmarkClearAll = 52,
  kCmdBookmarksList = 53,
  kCmdShowMenu = 54,
  kCmdShowExplorer = 55,
  kCmdFunctionList = 56,
  kCmdBufferList = 57,
  kCmdBufferNext = 58,
  kCmdBufferPrev = 59,
  kCmdOutputPane = 60,
  kCmdOutputFloat = 61,
  kCmdSplitLeftRight = 62,
  kCmdSplitTopBottom = 63,
  kCmdCycleFocus = 64,
  kCmdZoomIn = 65,
  kCmdZoomOut = 66,
  kCmdZoomReset = 67,
  kCmdFoldToggle = 68,
  kCmdFoldBelow = 69,
  kCmdFoldAll = 70,
  kCmdFormAlignLefts = 71,
  kCmdFormAlignCenters = 72,
  kCmdFormAlignRights = 73,
  kCmdFormAlignTops = 74,
  kCmdFormAlignMiddles = 75,
  kCmdFormAlignBottoms = 76,
  kCmdFormSameWidth = 77,
  kCmdFormSameHeight = 78,
  kCmdFormSameSize = 79,
  kCmdFormBringToFront = 80,
  kCmdFormSendToBack = 81,
  kCmdFormSnapToGrid = 82,
  kCmdFormFloatToolbox = 83,
  kCmdFormFloatProperties = 84,
  kCmdFormToggleView = 85,
  kCmdFormTest = 86,
  kCmdFormNewForm = 87,
  kCmdFormTheme = 88,
  kCmdFormResources = 89,
  kCmdFormLanguages = 90,
  kCmdFormPreviewVariant = 91,
  kCmdFormHSpaceEqual = 92,
  kCmdFormHSpaceIncrease = 93,
  kCmdFormHSpaceDecrease = 94,
  kCmdFormHSpaceRemove = 95,
  kCmdFormVSpaceEqual = 96,
  kCmdFormVSpaceIncrease = 97,
  kCmdFormVSpaceDecrease = 98,
  kCmdFormVSpaceRemove = 99,
  kCmdFormCenterHorz = 100,
  kCmdFormCenterVert = 101,
  kCmdFormLockControls = 102,
  kCmdFormTabOrder = 103,
  kCmdUnfoldAll = 104,
  kCmdProjectSaveAs = 105,
  kCmdProjectFile = 106,
  kCmdBuildExecute = 107,
  kCmdCompile = 108,
  kCmdRebuildAll = 109,
  kCmdRunExe = 110,
  kCmdRunArguments = 111,
  kCmdBuildConfig = 112,
  kCmdNextDiagnostic = 113,
  kCmdPrevDiagnostic = 114,
  kCmdStartDebugging = 115,
  kCmdDebugBreak = 116,
  kCmdStopDebugging = 117,
  kCmdStepInto = 118,
  kCmdStepOver = 119,
  kCmdStepOut = 120,
  kCmdRunToCursor = 121,
  kCmdToggleBreakpoint = 122,
  kCmdDeleteAllBreakpoints = 123,
  kCmdFormNewReport = 124,
  kCmdHelpKeyword = 125,
  kCmdHelpWebsite = 126,
  kCmdHelpWiki = 127,
  kCmdHelpAbout = 128,};

// True when the command ran or a designer took it; false for an id outside
// the catalogue (with a status message) or a command not enabled now.
bool RunCommand(MainWindow& window, int32_t id);
bool IsCommandEnabled(const MainWindow& window, int32_t id);
// Whether the command concerns the kind of document that has the focus.
bool IsCommandApplicable(const MainWindow& window, int32_t id);
// Offers the command to a focused form or report designer; true when taken.
bool RunDesignerCommand(MainWindow& window, int32_t id);
bool IsValidCommandId(int64_t id);
// Commands whose handlers come with later parts of the IDE (build, run,
// debug, code intelligence, designers, project dialogs, help pages); they
// stay disabled.
bool IsDeferredCommand(int32_t id);
// The catalogue's menu of a command (0 File .. 7 Help), -1 for an unknown id.
int64_t CommandMenu(const MainWindow& window, int32_t id);
// The translated caption of a command ("commands.<Name>", English fallback).
std::u16string CommandCaption(const MainWindow& window, int32_t id);

// Closes the find bar (its close action) and lays the window out again.
void RunFindBarClose(MainWindow& window);
// The status bar's Project cell: project options, or a new project without one.
void RunProjectOptionsCommand(MainWindow& window);

}  // namespace vx
