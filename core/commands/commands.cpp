#include "core/commands/commands.h"

#include "base/result.h"
#include "core/textcase/textcase.h"

namespace vx {

namespace {

struct CommandRow {
  int64_t id;
  const char16_t* name;
  int64_t menu;
  const char16_t* caption;
  const char16_t* shortcut;
  bool separatorBefore;
};

// Catalogue order: File, Edit, Search, View, Design, Build, Debug, Help. Menu
// numbers: 0 File, 1 Edit, 2 Search, 3 View, 4 Build, 5 Debug, 6 Design, 7 Help.
constexpr CommandRow kCommands[] = {
    {1, u"FileNew", 0, u"New...", u"Primary+N", false},
    {2, u"FileOpen", 0, u"Open...", u"Primary+O", false},
    {3, u"FileRecent", 0, u"Open Recent...", u"Primary+Shift+O", false},
    {4, u"FileClose", 0, u"Close", u"Primary+W", false},
    {5, u"FileCloseAll", 0, u"Close All", u"Primary+Shift+W", false},
    {6, u"FileSave", 0, u"Save", u"Primary+S", true},
    {7, u"FileSaveAs", 0, u"Save As...", u"Primary+Alt+S", false},
    {8, u"FileSaveAll", 0, u"Save All", u"Primary+Shift+S", false},
    {105, u"ProjectSaveAs", 0, u"Save As Project", u"Primary+Alt+N", false},
    {9, u"FileRename", 0, u"Rename...", u"", true},
    {10, u"FileDuplicate", 0, u"Duplicate", u"", false},
    {11, u"Settings", 0, u"Settings...", u"Primary+Comma", true},
    {12, u"SettingsFile", 0, u"Open settings.toml", u"", false},
    {13, u"KeyboardShortcuts", 0, u"Keyboard Shortcuts...", u"Primary+K", false},
    {14, u"ThemeFile", 0, u"Theme...", u"Primary+Shift+T", false},
    {15, u"AppExit", 0, u"Exit", u"Alt+F4", true},
    {16, u"Undo", 1, u"Undo", u"Primary+Z", false},
    {17, u"Redo", 1, u"Redo", u"Primary+Shift+Z", false},
    {18, u"Cut", 1, u"Cut", u"Primary+X", true},
    {19, u"Copy", 1, u"Copy", u"Primary+C", false},
    {20, u"Paste", 1, u"Paste", u"Primary+V", false},
    {21, u"SelectAll", 1, u"Select All", u"Primary+A", false},
    {22, u"SelectLine", 1, u"Select Line", u"Primary+L", true},
    {23, u"DeleteLine", 1, u"Delete Line", u"Primary+Y", true},
    {24, u"DuplicateLine", 1, u"Duplicate Line", u"Primary+D", false},
    {25, u"MoveLineUp", 1, u"Move Line Up", u"Primary+Shift+Up", false},
    {26, u"MoveLineDown", 1, u"Move Line Down", u"Primary+Shift+Down", false},
    {27, u"NewLineBelowCurrent", 1, u"New Line Below", u"Primary+Enter", false},
    {28, u"CommentBlock", 1, u"Comment", u"Primary+/", true},
    {29, u"UncommentBlock", 1, u"Uncomment", u"Primary+Shift+/", false},
    {30, u"IndentBlock", 1, u"Indent", u"Tab", false},
    {31, u"UnindentBlock", 1, u"Unindent", u"Shift+Tab", false},
    {32, u"ToUpperCase", 1, u"Upper Case", u"Primary+Shift+U", true},
    {33, u"ToLowerCase", 1, u"Lower Case", u"Primary+Shift+L", false},
    {34, u"ToMixedCase", 1, u"Mixed Case", u"Primary+Shift+X", false},
    {35, u"CompleteWord", 1, u"Complete Word", u"Primary+Spacebar", true},
    {36, u"SearchSymbol", 2, u"Search Symbol...", u"Primary+P", false},
    {37, u"Find", 2, u"Find...", u"Primary+F", true},
    {38, u"Replace", 2, u"Replace...", u"Primary+H", false},
    {39, u"FindNext", 2, u"Find Next", u"F3", false},
    {40, u"FindPrev", 2, u"Find Previous", u"Shift+F3", false},
    {41, u"ReplaceOne", 2, u"Replace One", u"Primary+R", false},
    {42, u"FindInProject", 2, u"Find in Project...", u"Primary+Shift+F", false},
    {43, u"GoToLine", 2, u"Go to Line...", u"Primary+G", true},
    {44, u"GoToDefinition", 2, u"Go to Definition", u"F12", false},
    {45, u"GoBack", 2, u"Back", u"Alt+Left", false},
    {46, u"GoForward", 2, u"Forward", u"Alt+Right", false},
    {47, u"GoToNextFunction", 2, u"Next Function", u"Primary+PgDn", false},
    {48, u"GoToPrevFunction", 2, u"Previous Function", u"Primary+PgUp", false},
    {49, u"BookmarkToggle", 2, u"Toggle Bookmark", u"Primary+F2", true},
    {50, u"BookmarkNext", 2, u"Next Bookmark", u"F2", false},
    {51, u"BookmarkPrev", 2, u"Previous Bookmark", u"Shift+F2", false},
    {52, u"BookmarkClearAll", 2, u"Clear Bookmarks", u"Primary+Shift+F2", false},
    {53, u"BookmarksList", 2, u"Bookmarks...", u"Shift+F4", false},
    {54, u"ShowMenu", 3, u"Menu Bar", u"Primary+Shift+M", false},
    {55, u"ShowExplorer", 3, u"Explorer", u"Primary+B", false},
    {60, u"OutputPane", 3, u"Output", u"Primary+F9", false},
    {61, u"OutputFloat", 3, u"Float Output", u"", false},
    {56, u"FunctionList", 3, u"Functions...", u"Primary+Shift+P", true},
    {57, u"BufferList", 3, u"Buffers...", u"Primary+E", false},
    {58, u"BufferNext", 3, u"Next Buffer", u"Primary+Tab", false},
    {59, u"BufferPrev", 3, u"Previous Buffer", u"Primary+Shift+Tab", false},
    {62, u"SplitLeftRight", 3, u"Split Left/Right", u"Primary+\\", true},
    {63, u"SplitTopBottom", 3, u"Split Top/Bottom", u"Primary+Shift+\\", false},
    {64, u"CycleFocus", 3, u"Next Pane", u"Primary+Tilde", false},
    {65, u"ZoomIn", 3, u"Zoom In", u"Primary+Plus", true},
    {66, u"ZoomOut", 3, u"Zoom Out", u"Primary+Minus", false},
    {67, u"ZoomReset", 3, u"Reset Zoom", u"Primary+0", false},
    {85, u"FormToggleView", 3, u"Toggle Form / Code", u"Shift+F7", true},
    {68, u"FoldToggle", 3, u"Toggle Fold", u"F8", true},
    {69, u"FoldBelow", 3, u"Fold This and Below", u"Primary+F8", false},
    {70, u"FoldAll", 3, u"Fold All", u"Shift+F8", false},
    {104, u"UnfoldAll", 3, u"Unfold All", u"Primary+Shift+F8", false},
    {87, u"FormNewForm", 6, u"New Form...", u"", false},
    {124, u"FormNewReport", 6, u"New Report...", u"", false},
    {88, u"FormTheme", 6, u"Project Theme...", u"", false},
    {89, u"FormResources", 6, u"Resource Center...", u"", false},
    {90, u"FormLanguages", 6, u"Languages...", u"", false},
    {91, u"FormPreviewVariant", 6, u"Preview Light / Dark", u"", false},
    {86, u"FormTest", 6, u"Test Form / Report", u"Alt+F5", true},
    {71, u"FormAlignLefts", 6, u"Align Lefts", u"", true},
    {72, u"FormAlignCenters", 6, u"Align Centers", u"", false},
    {73, u"FormAlignRights", 6, u"Align Rights", u"", false},
    {74, u"FormAlignTops", 6, u"Align Tops", u"", true},
    {75, u"FormAlignMiddles", 6, u"Align Middles", u"", false},
    {76, u"FormAlignBottoms", 6, u"Align Bottoms", u"", false},
    {77, u"FormSameWidth", 6, u"Same Width", u"", false},
    {78, u"FormSameHeight", 6, u"Same Height", u"", false},
    {79, u"FormSameSize", 6, u"Same Size", u"", false},
    {92, u"FormHSpaceEqual", 6, u"Horizontal Spacing: Make Equal", u"", true},
    {93, u"FormHSpaceIncrease", 6, u"Horizontal Spacing: Increase", u"", false},
    {94, u"FormHSpaceDecrease", 6, u"Horizontal Spacing: Decrease", u"", false},
    {95, u"FormHSpaceRemove", 6, u"Horizontal Spacing: Remove", u"", false},
    {96, u"FormVSpaceEqual", 6, u"Vertical Spacing: Make Equal", u"", false},
    {97, u"FormVSpaceIncrease", 6, u"Vertical Spacing: Increase", u"", false},
    {98, u"FormVSpaceDecrease", 6, u"Vertical Spacing: Decrease", u"", false},
    {99, u"FormVSpaceRemove", 6, u"Vertical Spacing: Remove", u"", false},
    {100, u"FormCenterHorz", 6, u"Center Horizontally in Form", u"", true},
    {101, u"FormCenterVert", 6, u"Center Vertically in Form", u"", false},
    {80, u"FormBringToFront", 6, u"Bring to Front", u"", true},
    {81, u"FormSendToBack", 6, u"Send to Back", u"", false},
    {102, u"FormLockControls", 6, u"Lock Controls", u"", true},
    {103, u"FormTabOrder", 6, u"Tab Order", u"", false},
    {82, u"FormSnapToGrid", 6, u"Snap to Grid", u"", true},
    {83, u"FormFloatToolbox", 6, u"Float Toolbox", u"", true},
    {84, u"FormFloatProperties", 6, u"Float Properties", u"", false},
    {107, u"BuildExecute", 4, u"Build and Run", u"F5", false},
    {108, u"Compile", 4, u"Compile", u"Primary+F5", false},
    {109, u"RebuildAll", 4, u"Rebuild All", u"Primary+Alt+F5", false},
    {110, u"RunExe", 4, u"Run", u"Shift+F5", false},
    {111, u"RunArguments", 4, u"Run Arguments...", u"Primary+Shift+F5", false},
    {112, u"BuildConfig", 4, u"Build Configuration...", u"F7", true},
    {106, u"ProjectFile", 4, u"Open Project File", u"", false},
    {113, u"NextDiagnostic", 4, u"Next Diagnostic", u"Alt+PgDn", false},
    {114, u"PrevDiagnostic", 4, u"Previous Diagnostic", u"Alt+PgUp", false},
    {115, u"StartDebugging", 5, u"Start Debugging", u"F6", false},
    {116, u"DebugBreak", 5, u"Break", u"Primary+F6", false},
    {117, u"StopDebugging", 5, u"Stop Debugging", u"Shift+F6", false},
    {118, u"StepInto", 5, u"Step", u"F11", true},
    {119, u"StepOver", 5, u"Step Over", u"F10", false},
    {120, u"StepOut", 5, u"Step Out", u"Shift+F11", false},
    {121, u"RunToCursor", 5, u"Run to Cursor", u"Primary+F10", false},
    {122, u"ToggleBreakpoint", 5, u"Toggle Breakpoint", u"F9", true},
    {123, u"DeleteAllBreakpoints", 5, u"Delete All Breakpoints", u"Primary+Shift+F9", false},
    {125, u"HelpKeyword", 7, u"Keyword Help", u"F1", false},
    {126, u"HelpWebsite", 7, u"vexa-lang Website", u"", true},
    {127, u"HelpWiki", 7, u"vexa-lang Wiki", u"", false},
    {128, u"HelpAbout", 7, u"About vxEdit", u"", true},
};

constexpr const char16_t* kMenuNames[] = {u"File", u"Edit", u"Search", u"View", u"Build", u"Debug", u"Design", u"Help"};

}  // namespace

void BuildCommandCatalogue(CommandCatalogue& catalogue) {
  catalogue.commands.reserve(std::size(kCommands));
  for (const auto& row : kCommands)
    AddCommand(catalogue, row.id, row.name, row.menu, row.caption, row.shortcut, row.separatorBefore);
}

void AddCommand(CommandCatalogue& catalogue, int64_t id, std::u16string_view name, int64_t menu,
                std::u16string_view caption, std::u16string_view defaultShortcut, bool separatorBefore) {
  CommandDef def;
  def.id = id;
  def.name = std::u16string(name);
  def.menu = menu;
  def.menuName = MenuName(menu);
  def.caption = std::u16string(caption);
  def.defaultShortcut = std::u16string(defaultShortcut);
  def.separatorBefore = separatorBefore;
  const size_t pos = catalogue.commands.size();
  catalogue.commands.push_back(std::move(def));
  catalogue.byName[LowerText(name)] = pos;
  catalogue.byId[static_cast<int32_t>(id)] = pos;
}

std::u16string MenuName(int64_t menu) {
  if (menu < 0 || menu >= static_cast<int64_t>(std::size(kMenuNames))) return {};
  return kMenuNames[menu];
}

const CommandDef& CommandById(const CommandCatalogue& catalogue, int64_t id) {
  auto it = catalogue.byId.find(static_cast<int32_t>(id));
  // Only ids that fit 32 bits can be in the map; a wider one must not alias.
  if (it != catalogue.byId.end() && id == static_cast<int32_t>(id)) return catalogue.commands[it->second];
  if (catalogue.commands.empty()) Panic("CommandById on an empty catalogue");
  return catalogue.commands.front();
}

Optional<int64_t> CommandByName(const CommandCatalogue& catalogue, std::u16string_view name) {
  if (name.empty()) return {};
  auto it = catalogue.byName.find(LowerText(name));
  if (it == catalogue.byName.end()) return {};
  return catalogue.commands[it->second].id;
}

std::vector<int64_t> CommandIds(const CommandCatalogue& catalogue) {
  std::vector<int64_t> ids;
  ids.reserve(catalogue.commands.size());
  for (const auto& c : catalogue.commands) ids.push_back(c.id);
  return ids;
}

std::vector<int64_t> MenuCommandIds(const CommandCatalogue& catalogue, int64_t menu) {
  std::vector<int64_t> ids;
  for (const auto& c : catalogue.commands)
    if (c.menu == menu) ids.push_back(c.id);
  return ids;
}

}  // namespace vx
