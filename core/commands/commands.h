// The IDE's fixed command catalogue: every command's id, name, menu, English
// caption, default shortcut (stored form) and separator flag, in menu order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/result.h"

namespace vx {

// Command ids of the catalogue; the rows of commands.cpp are written with them.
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
  kCmdHelpAbout = 128,
};

// One command of the catalogue.
struct CommandDef {
  int64_t id = 0;
  std::u16string name;
  int64_t menu = 0;
  std::u16string menuName;
  std::u16string caption;
  std::u16string defaultShortcut;
  bool separatorBefore = false;
};

// The commands in catalogue order with lookups by lower-cased name and by id.
struct CommandCatalogue {
  std::vector<CommandDef> commands;
  std::unordered_map<std::u16string, size_t> byName;
  std::unordered_map<int32_t, size_t> byId;
};

// Fills an empty catalogue with the 128 commands in catalogue order.
void BuildCommandCatalogue(CommandCatalogue& catalogue);
// Appends one command; a name or id already present points at the new one.
void AddCommand(CommandCatalogue& catalogue, int64_t id, std::u16string_view name, int64_t menu,
                std::u16string_view caption, std::u16string_view defaultShortcut, bool separatorBefore);
// "File" .. "Help" for menus 0 to 7; empty for any other number.
std::u16string MenuName(int64_t menu);
// The command of `id`; an unknown id gives the first command (FileNew).
const CommandDef& CommandById(const CommandCatalogue& catalogue, int64_t id);
// The id of the command named `name` (compared fully lower-cased); none when there is none.
Optional<int64_t> CommandByName(const CommandCatalogue& catalogue, std::u16string_view name);
std::vector<int64_t> CommandIds(const CommandCatalogue& catalogue);
std::vector<int64_t> MenuCommandIds(const CommandCatalogue& catalogue, int64_t menu);

}  // namespace vx
