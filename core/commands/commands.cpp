/*
 * Holds the command table and turns it into a catalogue that can be searched by name, id or menu.
 * BuildCommandCatalogue feeds the rows in table order to AddCommand, which copies each into the
 * vector and records its position in both maps. The lookups go through those positions, while the
 * two list functions walk the vector and so return table order. All state lives in the
 * CommandCatalogue the caller passes in. It has to be filled before CommandById is called, because
 * that function panics on an empty catalogue.
 */
#include "core/commands/commands.h"

#include "base/result.h"
#include "core/textcase/textcase.h"

namespace vx {

namespace {

// One table row in a form that can be built at compile time: the texts are pointers to literals,
// which AddCommand later copies into the strings of a CommandDef. The initializers are positional,
// so a change in the order of these fields has to be made in the table too.
struct CommandRow {
  int64_t id;
  const char16_t* name;
  // An index into kMenuNames. It groups the commands and does not decide their order, which is the
  // order of the rows.
  int64_t menu;
  const char16_t* caption;
  // An empty literal, not null, marks a command without a default shortcut; AddCommand builds a
  // string view from this pointer, and that needs a terminated string.
  const char16_t* shortcut;
  // Belongs to the row that follows the separator: it is true for FileSave, so the line falls
  // between Close All and Save. The first row of each menu has false.
  bool separatorBefore;
};

// Catalogue order: File, Edit, Search, View, Design, Build, Debug, Help. Menu
// numbers: 0 File, 1 Edit, 2 Search, 3 View, 4 Build, 5 Debug, 6 Design, 7 Help.
constexpr CommandRow kCommands[] = {
    {kCmdFileNew, u"FileNew", 0, u"New...", u"Primary+N", false},
    {kCmdFileOpen, u"FileOpen", 0, u"Open...", u"Primary+O", false},
    {kCmdFileRecent, u"FileRecent", 0, u"Open Recent...", u"Primary+Shift+O", false},
    {kCmdFileClose, u"FileClose", 0, u"Close", u"Primary+W", false},
    {kCmdFileCloseAll, u"FileCloseAll", 0, u"Close All", u"Primary+Shift+W", false},
    {kCmdFileSave, u"FileSave", 0, u"Save", u"Primary+S", true},
    {kCmdFileSaveAs, u"FileSaveAs", 0, u"Save As...", u"Primary+Alt+S", false},
    {kCmdFileSaveAll, u"FileSaveAll", 0, u"Save All", u"Primary+Shift+S", false},
    {kCmdProjectSaveAs, u"ProjectSaveAs", 0, u"Save As Project", u"Primary+Alt+N", false},
    {kCmdFileRename, u"FileRename", 0, u"Rename...", u"", true},
    {kCmdFileDuplicate, u"FileDuplicate", 0, u"Duplicate", u"", false},
    {kCmdSettings, u"Settings", 0, u"Settings...", u"Primary+Comma", true},
    {kCmdSettingsFile, u"SettingsFile", 0, u"Open settings.toml", u"", false},
    {kCmdKeyboardShortcuts, u"KeyboardShortcuts", 0, u"Keyboard Shortcuts...", u"Primary+K", false},
    {kCmdThemeFile, u"ThemeFile", 0, u"Theme...", u"Primary+Shift+T", false},
    {kCmdAppExit, u"AppExit", 0, u"Exit", u"Alt+F4", true},
    {kCmdUndo, u"Undo", 1, u"Undo", u"Primary+Z", false},
    {kCmdRedo, u"Redo", 1, u"Redo", u"Primary+Shift+Z", false},
    {kCmdCut, u"Cut", 1, u"Cut", u"Primary+X", true},
    {kCmdCopy, u"Copy", 1, u"Copy", u"Primary+C", false},
    {kCmdPaste, u"Paste", 1, u"Paste", u"Primary+V", false},
    {kCmdSelectAll, u"SelectAll", 1, u"Select All", u"Primary+A", false},
    {kCmdSelectLine, u"SelectLine", 1, u"Select Line", u"Primary+L", true},
    {kCmdDeleteLine, u"DeleteLine", 1, u"Delete Line", u"Primary+Y", true},
    {kCmdDuplicateLine, u"DuplicateLine", 1, u"Duplicate Line", u"Primary+D", false},
    {kCmdMoveLineUp, u"MoveLineUp", 1, u"Move Line Up", u"Primary+Shift+Up", false},
    {kCmdMoveLineDown, u"MoveLineDown", 1, u"Move Line Down", u"Primary+Shift+Down", false},
    {kCmdNewLineBelowCurrent, u"NewLineBelowCurrent", 1, u"New Line Below", u"Primary+Enter", false},
    {kCmdCommentBlock, u"CommentBlock", 1, u"Comment", u"Primary+/", true},
    {kCmdUncommentBlock, u"UncommentBlock", 1, u"Uncomment", u"Primary+Shift+/", false},
    {kCmdIndentBlock, u"IndentBlock", 1, u"Indent", u"Tab", false},
    {kCmdUnindentBlock, u"UnindentBlock", 1, u"Unindent", u"Shift+Tab", false},
    {kCmdToUpperCase, u"ToUpperCase", 1, u"Upper Case", u"Primary+Shift+U", true},
    {kCmdToLowerCase, u"ToLowerCase", 1, u"Lower Case", u"Primary+Shift+L", false},
    {kCmdToMixedCase, u"ToMixedCase", 1, u"Mixed Case", u"Primary+Shift+X", false},
    {kCmdCompleteWord, u"CompleteWord", 1, u"Complete Word", u"Primary+Spacebar", true},
    {kCmdSearchSymbol, u"SearchSymbol", 2, u"Search Symbol...", u"Primary+P", false},
    {kCmdFind, u"Find", 2, u"Find...", u"Primary+F", true},
    {kCmdReplace, u"Replace", 2, u"Replace...", u"Primary+H", false},
    {kCmdFindNext, u"FindNext", 2, u"Find Next", u"F3", false},
    {kCmdFindPrev, u"FindPrev", 2, u"Find Previous", u"Shift+F3", false},
    {kCmdReplaceOne, u"ReplaceOne", 2, u"Replace One", u"Primary+R", false},
    {kCmdFindInProject, u"FindInProject", 2, u"Find in Project...", u"Primary+Shift+F", false},
    {kCmdGoToLine, u"GoToLine", 2, u"Go to Line...", u"Primary+G", true},
    {kCmdGoToDefinition, u"GoToDefinition", 2, u"Go to Definition", u"F12", false},
    {kCmdGoBack, u"GoBack", 2, u"Back", u"Alt+Left", false},
    {kCmdGoForward, u"GoForward", 2, u"Forward", u"Alt+Right", false},
    {kCmdGoToNextFunction, u"GoToNextFunction", 2, u"Next Function", u"Primary+PgDn", false},
    {kCmdGoToPrevFunction, u"GoToPrevFunction", 2, u"Previous Function", u"Primary+PgUp", false},
    {kCmdBookmarkToggle, u"BookmarkToggle", 2, u"Toggle Bookmark", u"Primary+F2", true},
    {kCmdBookmarkNext, u"BookmarkNext", 2, u"Next Bookmark", u"F2", false},
    {kCmdBookmarkPrev, u"BookmarkPrev", 2, u"Previous Bookmark", u"Shift+F2", false},
    {kCmdBookmarkClearAll, u"BookmarkClearAll", 2, u"Clear Bookmarks", u"Primary+Shift+F2", false},
    {kCmdBookmarksList, u"BookmarksList", 2, u"Bookmarks...", u"Shift+F4", false},
    {kCmdShowMenu, u"ShowMenu", 3, u"Menu Bar", u"Primary+Shift+M", false},
    {kCmdShowExplorer, u"ShowExplorer", 3, u"Explorer", u"Primary+B", false},
    {kCmdOutputPane, u"OutputPane", 3, u"Output", u"Primary+F9", false},
    {kCmdOutputFloat, u"OutputFloat", 3, u"Float Output", u"", false},
    {kCmdFunctionList, u"FunctionList", 3, u"Functions...", u"Primary+Shift+P", true},
    {kCmdBufferList, u"BufferList", 3, u"Buffers...", u"Primary+E", false},
    {kCmdBufferNext, u"BufferNext", 3, u"Next Buffer", u"Primary+Tab", false},
    {kCmdBufferPrev, u"BufferPrev", 3, u"Previous Buffer", u"Primary+Shift+Tab", false},
    {kCmdSplitLeftRight, u"SplitLeftRight", 3, u"Split Left/Right", u"Primary+\\", true},
    {kCmdSplitTopBottom, u"SplitTopBottom", 3, u"Split Top/Bottom", u"Primary+Shift+\\", false},
    {kCmdCycleFocus, u"CycleFocus", 3, u"Next Pane", u"Primary+Tilde", false},
    {kCmdZoomIn, u"ZoomIn", 3, u"Zoom In", u"Primary+Plus", true},
    {kCmdZoomOut, u"ZoomOut", 3, u"Zoom Out", u"Primary+Minus", false},
    {kCmdZoomReset, u"ZoomReset", 3, u"Reset Zoom", u"Primary+0", false},
    {kCmdFormToggleView, u"FormToggleView", 3, u"Toggle Form / Code", u"Shift+F7", true},
    {kCmdFoldToggle, u"FoldToggle", 3, u"Toggle Fold", u"F8", true},
    {kCmdFoldBelow, u"FoldBelow", 3, u"Fold This and Below", u"Primary+F8", false},
    {kCmdFoldAll, u"FoldAll", 3, u"Fold All", u"Shift+F8", false},
    {kCmdUnfoldAll, u"UnfoldAll", 3, u"Unfold All", u"Primary+Shift+F8", false},
    {kCmdFormNewForm, u"FormNewForm", 6, u"New Form...", u"", false},
    {kCmdFormNewReport, u"FormNewReport", 6, u"New Report...", u"", false},
    {kCmdFormTheme, u"FormTheme", 6, u"Project Theme...", u"", false},
    {kCmdFormResources, u"FormResources", 6, u"Resource Center...", u"", false},
    {kCmdFormLanguages, u"FormLanguages", 6, u"Languages...", u"", false},
    {kCmdFormPreviewVariant, u"FormPreviewVariant", 6, u"Preview Light / Dark", u"", false},
    {kCmdFormTest, u"FormTest", 6, u"Test Form / Report", u"Alt+F5", true},
    {kCmdFormAlignLefts, u"FormAlignLefts", 6, u"Align Lefts", u"", true},
    {kCmdFormAlignCenters, u"FormAlignCenters", 6, u"Align Centers", u"", false},
    {kCmdFormAlignRights, u"FormAlignRights", 6, u"Align Rights", u"", false},
    {kCmdFormAlignTops, u"FormAlignTops", 6, u"Align Tops", u"", true},
    {kCmdFormAlignMiddles, u"FormAlignMiddles", 6, u"Align Middles", u"", false},
    {kCmdFormAlignBottoms, u"FormAlignBottoms", 6, u"Align Bottoms", u"", false},
    {kCmdFormSameWidth, u"FormSameWidth", 6, u"Same Width", u"", false},
    {kCmdFormSameHeight, u"FormSameHeight", 6, u"Same Height", u"", false},
    {kCmdFormSameSize, u"FormSameSize", 6, u"Same Size", u"", false},
    {kCmdFormHSpaceEqual, u"FormHSpaceEqual", 6, u"Horizontal Spacing: Make Equal", u"", true},
    {kCmdFormHSpaceIncrease, u"FormHSpaceIncrease", 6, u"Horizontal Spacing: Increase", u"", false},
    {kCmdFormHSpaceDecrease, u"FormHSpaceDecrease", 6, u"Horizontal Spacing: Decrease", u"", false},
    {kCmdFormHSpaceRemove, u"FormHSpaceRemove", 6, u"Horizontal Spacing: Remove", u"", false},
    {kCmdFormVSpaceEqual, u"FormVSpaceEqual", 6, u"Vertical Spacing: Make Equal", u"", false},
    {kCmdFormVSpaceIncrease, u"FormVSpaceIncrease", 6, u"Vertical Spacing: Increase", u"", false},
    {kCmdFormVSpaceDecrease, u"FormVSpaceDecrease", 6, u"Vertical Spacing: Decrease", u"", false},
    {kCmdFormVSpaceRemove, u"FormVSpaceRemove", 6, u"Vertical Spacing: Remove", u"", false},
    {kCmdFormCenterHorz, u"FormCenterHorz", 6, u"Center Horizontally in Form", u"", true},
    {kCmdFormCenterVert, u"FormCenterVert", 6, u"Center Vertically in Form", u"", false},
    {kCmdFormBringToFront, u"FormBringToFront", 6, u"Bring to Front", u"", true},
    {kCmdFormSendToBack, u"FormSendToBack", 6, u"Send to Back", u"", false},
    {kCmdFormLockControls, u"FormLockControls", 6, u"Lock Controls", u"", true},
    {kCmdFormTabOrder, u"FormTabOrder", 6, u"Tab Order", u"", false},
    {kCmdFormSnapToGrid, u"FormSnapToGrid", 6, u"Snap to Grid", u"", true},
    {kCmdFormFloatToolbox, u"FormFloatToolbox", 6, u"Float Toolbox", u"", true},
    {kCmdFormFloatProperties, u"FormFloatProperties", 6, u"Float Properties", u"", false},
    {kCmdBuildExecute, u"BuildExecute", 4, u"Build and Run", u"F5", false},
    {kCmdCompile, u"Compile", 4, u"Compile", u"Primary+F5", false},
    {kCmdRebuildAll, u"RebuildAll", 4, u"Rebuild All", u"Primary+Alt+F5", false},
    {kCmdRunExe, u"RunExe", 4, u"Run", u"Shift+F5", false},
    {kCmdRunArguments, u"RunArguments", 4, u"Run Arguments...", u"Primary+Shift+F5", false},
    {kCmdBuildConfig, u"BuildConfig", 4, u"Build Configuration...", u"F7", true},
    {kCmdProjectFile, u"ProjectFile", 4, u"Open Project File", u"", false},
    {kCmdNextDiagnostic, u"NextDiagnostic", 4, u"Next Diagnostic", u"Alt+PgDn", false},
    {kCmdPrevDiagnostic, u"PrevDiagnostic", 4, u"Previous Diagnostic", u"Alt+PgUp", false},
    {kCmdStartDebugging, u"StartDebugging", 5, u"Start Debugging", u"F6", false},
    {kCmdDebugBreak, u"DebugBreak", 5, u"Break", u"Primary+F6", false},
    {kCmdStopDebugging, u"StopDebugging", 5, u"Stop Debugging", u"Shift+F6", false},
    {kCmdStepInto, u"StepInto", 5, u"Step", u"F11", true},
    {kCmdStepOver, u"StepOver", 5, u"Step Over", u"F10", false},
    {kCmdStepOut, u"StepOut", 5, u"Step Out", u"Shift+F11", false},
    {kCmdRunToCursor, u"RunToCursor", 5, u"Run to Cursor", u"Primary+F10", false},
    {kCmdToggleBreakpoint, u"ToggleBreakpoint", 5, u"Toggle Breakpoint", u"F9", true},
    {kCmdDeleteAllBreakpoints, u"DeleteAllBreakpoints", 5, u"Delete All Breakpoints", u"Primary+Shift+F9", false},
    {kCmdHelpKeyword, u"HelpKeyword", 7, u"Keyword Help", u"F1", false},
    {kCmdHelpWebsite, u"HelpWebsite", 7, u"vexa-lang Website", u"", true},
    {kCmdHelpWiki, u"HelpWiki", 7, u"vexa-lang Wiki", u"", false},
    {kCmdHelpAbout, u"HelpAbout", 7, u"About vxEdit", u"", true},
};

// The position is the menu number used in the rows, so reordering the names would relabel menus.
// The order differs from that of the table, where the Design rows (6) come before the Build rows
// (4).
constexpr const char16_t* kMenuNames[] = {u"File", u"Edit", u"Search", u"View", u"Build", u"Debug", u"Design", u"Help"};

}  // namespace

// Expects an empty catalogue because nothing is cleared here. A second call would append every row
// again: the id lists would then hold each command twice, and the maps would point at the later
// copies.
void BuildCommandCatalogue(CommandCatalogue& catalogue) {
  // The row count is known, so the vector gets its room once and does not move its elements while
  // the rows are added.
  catalogue.commands.reserve(std::size(kCommands));
  for (const auto& row : kCommands)
    AddCommand(catalogue, row.id, row.name, row.menu, row.caption, row.shortcut, row.separatorBefore);
}

// Appends to the vector first and then sets both map entries. The maps hold positions, not
// pointers, so they stay right when the vector grows, but erasing or reordering commands would
// leave them wrong. With a repeated name or id the older entry stays in the vector and still shows
// up in CommandIds and MenuCommandIds; only the lookups move to the new one.
void AddCommand(CommandCatalogue& catalogue, int64_t id, std::u16string_view name, int64_t menu,
                std::u16string_view caption, std::u16string_view defaultShortcut, bool separatorBefore) {
  CommandDef def;
  def.id = id;
  def.name = std::u16string(name);
  def.menu = menu;
  // The name is resolved once and stored with the command. A menu number outside the table is
  // accepted and leaves the name empty.
  def.menuName = MenuName(menu);
  def.caption = std::u16string(caption);
  def.defaultShortcut = std::u16string(defaultShortcut);
  def.separatorBefore = separatorBefore;
  // Taken before push_back, when the size is still the index the new element will get: 0 for the
  // first command, 1 for the second.
  const size_t pos = catalogue.commands.size();
  catalogue.commands.push_back(std::move(def));
  // The key is lower-cased in the same way as the text in CommandByName; the two have to match or
  // lookups would miss. The name stored in the command keeps its capitals.
  catalogue.byName[LowerText(name)] = pos;
  // The key has 32 bits while ids are passed as 64, so an id has to fit in 32 bits to be found
  // again by CommandById.
  catalogue.byId[static_cast<int32_t>(id)] = pos;
}

std::u16string MenuName(int64_t menu) {
  // Both ends are tested because the number is signed and is used directly as an array index. The
  // size is cast so that the comparison stays signed: -1 compared as unsigned would be a huge
  // number.
  if (menu < 0 || menu >= static_cast<int64_t>(std::size(kMenuNames))) return {};
  return kMenuNames[menu];
}

// The result is a reference into the catalogue's vector, so a later AddCommand can invalidate it
// when the vector grows. An unknown id is not reported; a caller that must tell the difference can
// compare the id of the result with the one it asked for.
const CommandDef& CommandById(const CommandCatalogue& catalogue, int64_t id) {
  // The cast can turn a wide id into a known one: 4294967298 becomes 2, the id of FileOpen.
  // Comparing the id with its own cast then rejects the match.
  auto it = catalogue.byId.find(static_cast<int32_t>(id));
  // Only ids that fit 32 bits can be in the map; a wider one must not alias.
  if (it != catalogue.byId.end() && id == static_cast<int32_t>(id)) return catalogue.commands[it->second];
  // front() on an empty vector is undefined, so the fallback needs at least one command; this
  // stops the program with a clear message instead.
  if (catalogue.commands.empty()) Panic("CommandById on an empty catalogue");
  return catalogue.commands.front();
}

// Searches the internal name and not the caption: "filesave" and "FileSave" both give 6, while
// "Save" gives none. Unlike CommandById it has no fallback, so the caller has to handle the empty
// result.
Optional<int64_t> CommandByName(const CommandCatalogue& catalogue, std::u16string_view name) {
  if (name.empty()) return {};
  auto it = catalogue.byName.find(LowerText(name));
  if (it == catalogue.byName.end()) return {};
  // The id is read from the command at the mapped position, so with a repeated name it is the id
  // of the command added last.
  return catalogue.commands[it->second].id;
}

// Ids come in catalogue order, not in numeric order: 8 (FileSaveAll) is followed by 105
// (ProjectSaveAs) and then 9 (FileRename). The result is a copy and does not follow later
// additions.
std::vector<int64_t> CommandIds(const CommandCatalogue& catalogue) {
  std::vector<int64_t> ids;
  ids.reserve(catalogue.commands.size());
  for (const auto& c : catalogue.commands) ids.push_back(c.id);
  return ids;
}

// Scans the whole vector, so a menu's commands need not stand together; one added later simply
// comes last in its menu. Menu 7 gives 125, 126, 127 and 128 from the built-in table, and a number
// no command uses gives an empty list.
std::vector<int64_t> MenuCommandIds(const CommandCatalogue& catalogue, int64_t menu) {
  std::vector<int64_t> ids;
  for (const auto& c : catalogue.commands)
    if (c.menu == menu) ids.push_back(c.id);
  return ids;
}

}  // namespace vx
