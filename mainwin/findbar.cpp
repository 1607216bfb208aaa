#include "mainwin/findbar.h"

#include <SDL3/SDL_events.h>

#include <algorithm>

#include "base/text.h"
#include "core/i18n/i18n.h"
#include "core/project/project.h"
#include "documents/documents.h"
#include "mainwin/find_in_files.h"
#include "mainwin/layout.h"
#include "mainwin/projects.h"
#include "mainwin/status.h"
#include "panels/find_bar.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"

namespace vx {
namespace {

std::u16string TrimSpaces(std::u16string_view text) {
  const size_t a = text.find_first_not_of(u' ');
  if (a == std::u16string_view::npos) return u"";
  const size_t b = text.find_last_not_of(u' ');
  return std::u16string(text.substr(a, b - a + 1));
}

int DigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'z') return c - u'a' + 10;
  if (c >= u'A' && c <= u'Z') return c - u'A' + 10;
  return 99;
}

std::u16string Number(int64_t n) { return U16(std::to_string(n)); }

SearchOptions OptionsOf(MainWindow& window) { return FindSearchOptions(window); }

// The open view whose editor widget is `editor`, or null (a closed one).
CodeView* OpenViewOf(MainWindow& window, const VX_WIDGET* editor) {
  if (!editor) return nullptr;
  for (EditBuffer* b : window.Docs.Buffers)
    if (b && b->View.Editor == editor) return &b->View;
  return nullptr;
}

// The match marks leave the editor that has them, when it is not `keep`.
void UnmarkOtherEditor(MainWindow& window, const CodeView* keep) {
  VX_WIDGET*& marked = window.Find.MarkedEditor;
  if (marked && (!keep || keep->Editor != marked))
    if (CodeView* old = OpenViewOf(window, marked)) CodeView_HighlightAll(old, u"", SearchOptions{});
  marked = nullptr;
}

// The bar leaves; the editor gets the keyboard back.
void HideBarAndFocus(MainWindow& window, CodeView* editor) {
  HideFindBar(window.FindBar.get());
  LayoutMainWindow(window);
  CodeView_Focus(editor);
}

void GoToLine(MainWindow& window, CodeView* editor) {
  const std::u16string t = TrimSpaces(GetFindText(window.FindBar.get()));
  const int32_t line = ParseLineNumber(t);
  const size_t colon = t.find(u':');
  const int32_t column = colon == std::u16string::npos ? 0 : ParseLineNumber(std::u16string_view(t).substr(colon + 1));
  const int64_t count = CodeView_GetLineCount(editor);
  if (line < 1 || line > count) {
    SetFindStatus(window.FindBar.get(),
                  FormatText(Translate(u"find.no_line", u"1 - {0}: no line '{1}'"), {Number(count), t}));
    return;
  }
  HideBarAndFocus(window, editor);
  CodeView_GotoLine(editor, line - 1, column > 0 ? column - 1 : 0, 0);
  CodeView_Focus(editor);
  UpdateMainWindow(window);
}

void SetRunArguments(MainWindow& window, CodeView* editor) {
  const std::u16string t = TrimSpaces(GetFindText(window.FindBar.get()));
  if (!SetProgramArguments(window, t)) {
    // The status line says why the file did not take them, and may have
    // brought its tab forward: that is where the keys go, not over it.
    CodeView* shown = GetActiveEditor(window);
    HideBarAndFocus(window, shown ? shown : editor);
    UpdateMainWindow(window);
    return;
  }
  HideBarAndFocus(window, editor);
  window.StatusMessage = t.empty() ? Translate(u"message.arguments_cleared", u"arguments cleared")
                                   : FormatText(Translate(u"message.arguments", u"arguments: {}"), {t});
  UpdateMainWindow(window);
}

std::u16string CalledOffText() {
  return Translate(u"find.called_off", u"search called off: the expression takes too long");
}

void Refresh(MainWindow& window) {
  UpdateFindCount(window);
  UpdateMainWindow(window);
}

bool FindModeCounts(const FindBar* bar) {
  return bar && bar->Visible && (bar->Mode == kFindModeFind || bar->Mode == kFindModeReplace);
}

// The search of a text typed in the box, once the text typed after it has
// been taken: at full speed every key but the last would search a whole
// file for a text the box no longer holds. Whatever the user does next
// with the bar runs it first.
void RunSearchLeft(MainWindow& window) {
  if (!window.Find.SearchLater) return;
  window.Find.SearchLater = false;
  if (FindModeCounts(window.FindBar.get())) FindBarAction(window, kFindActionTextChanged);
}

void RunFindLater(void* data) {
  auto* window = static_cast<MainWindow*>(data);
  if (!window) return;
  window->Find.FindLaterPosted = false;
  if (!window->FindBar) return;  // the window is going
  if (window->Find.SearchLater) {
    RunSearchLeft(*window);
  } else if (window->Find.CountLater) {
    UpdateFindCount(*window);
    UpdateMainWindow(*window);
  }
}

// Queues the find bar's work left for later; false when nothing can be queued.
bool PostFindLater(MainWindow& window) {
  if (!window.Find.FindLaterPosted) window.Find.FindLaterPosted = vxApp_Post(RunFindLater, &window);
  return window.Find.FindLaterPosted;
}

}  // namespace

SearchOptions FindSearchOptions(MainWindow& window) {
  SearchOptions o = GetFindOptions(window.FindBar.get());
  // The range is a stretch of the text it was selected in: another file
  // switched to meanwhile is searched whole, not between the same numbers.
  const CodeView* editor = GetActiveEditor(window);
  if (editor && editor->Editor && editor->Editor == window.Find.FindRangeEditor) {
    o.RangeStart = window.Find.FindRangeStart;
    o.RangeEnd = window.Find.FindRangeEnd;
  }
  return o;
}

int32_t ParseLineNumber(std::u16string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  uint32_t base = 10;
  if (i < text.size() && text[i] == u'&') {
    ++i;
    const char16_t c = i < text.size() ? text[i] : 0;
    if (c == u'b' || c == u'B') base = 2, ++i;
    else if (c == u'o' || c == u'O') base = 8, ++i;
    else if (c == u'h' || c == u'H') base = 16, ++i;
    else base = 8;
  }
  uint32_t value = 0;  // wraps at 32 bits like the reader it mirrors
  for (; i < text.size(); ++i) {
    const int d = DigitValue(text[i]);
    if (d >= static_cast<int>(base)) break;
    value = value * base + static_cast<uint32_t>(d);
  }
  return static_cast<int32_t>(value);
}

void ShowFindBar(MainWindow& window, int64_t mode) {
  if (!window.FindBar) return;
  RunSearchLeft(window);
  FindBar* bar = window.FindBar.get();
  CodeView* editor = GetActiveEditor(window);
  std::u16string text = CodeView_GetSelectedText(editor);
  bool inSelection = false;
  if (mode == kFindModeArguments) {
    text = ProgramArguments(window);
    window.Find.FindRangeStart = window.Find.FindRangeEnd = 0;
  } else if (SpansLines(text)) {
    window.Find.FindRangeStart = CodeView_GetSelectionStart(editor);
    window.Find.FindRangeEnd = CodeView_GetSelectionEnd(editor);
    inSelection = true;
  } else {
    window.Find.FindRangeStart = window.Find.FindRangeEnd = 0;
  }
  window.Find.FindRangeEditor = inSelection && editor ? editor->Editor : nullptr;
  OpenFindBar(bar, mode, text, inSelection);
  LayoutMainWindow(window);
  window.Find.CountedEditor = editor ? editor->Editor : nullptr;
  switch (mode) {
    case kFindModeGoToLine:
      SetFindStatus(bar, u"1 - " + Number(CodeView_GetLineCount(editor)));
      break;
    case kFindModeArguments:
      if (window.ProjectOpen)
        SetFindStatus(bar, FormatText(Translate(u"find.args_project", u"Enter sets {}'s command line; empty clears it"),
                                      {U16(ProjectFolderName(window.CurrentProject.path))}));
      else
        SetFindStatus(bar, Translate(u"find.args_file", u"Enter sets the arguments of this file; empty clears them"));
      break;
    case kFindModeInFiles:
      SetFindStatus(bar, window.ProjectOpen ? Translate(u"find.search_project", u"Enter searches the project's files")
                                            : Translate(u"find.search_buffers", u"Enter searches the open buffers"));
      break;
    default:
      UpdateFindCount(window);
      break;
  }
}

void UpdateFindCount(MainWindow& window) {
  FindBar* bar = window.FindBar.get();
  window.Find.CountLater = false;
  if (!bar || !bar->Visible || bar->Mode == kFindModeGoToLine || bar->Mode == kFindModeInFiles) return;
  const std::u16string text = GetFindText(bar);
  const SearchOptions options = OptionsOf(window);
  CodeView* editor = GetActiveEditor(window);
  window.Find.CountedEditor = editor ? editor->Editor : nullptr;
  // Another file brought forward while the bar shows is marked and counted
  // from now on; the file left keeps no marks that no bar explains.
  UnmarkOtherEditor(window, editor);
  CodeView_HighlightAll(editor, text, options);
  if (editor && !text.empty()) window.Find.MarkedEditor = editor->Editor;
  if (text.empty()) {
    SetFindStatus(bar, u"");
    return;
  }
  // Counting would only run into the same line again.
  if (CodeView_SearchCalledOff(editor)) {
    SetFindStatus(bar, CalledOffText());
    return;
  }
  const int32_t n = CodeView_CountMatches(editor, text, options);
  if (n > 0)
    SetFindStatus(bar, FormatText(Translate(u"find.count", u"{0} of {1}"),
                                  {Number(CodeView_MatchOrdinal(editor, text, options)), Number(n)}));
  else
    SetFindStatus(bar, Translate(u"find.no_matches", u"No matches"));
}

void FollowActiveEditorInFindBar(MainWindow& window) {
  FindBar* bar = window.FindBar.get();
  if (!bar || !bar->Visible) return;
  CodeView* editor = GetActiveEditor(window);
  if ((editor ? editor->Editor : nullptr) == window.Find.CountedEditor) return;
  window.Find.CountedEditor = editor ? editor->Editor : nullptr;
  if (bar->Mode == kFindModeFind || bar->Mode == kFindModeReplace) UpdateFindCount(window);
  // The lines one can go to are the file's in front.
  else if (bar->Mode == kFindModeGoToLine) SetFindStatus(bar, u"1 - " + Number(CodeView_GetLineCount(editor)));
}

bool FindBarHoldsSearchText(const FindBar* bar) {
  return bar && bar->Mode != kFindModeGoToLine && bar->Mode != kFindModeArguments;
}

void FindBarAction(MainWindow& window, int32_t action) {
  FindBar* bar = window.FindBar.get();
  if (!bar) return;
  // Enter, F3 or Replace right after typing acts on the text typed.
  if (action != kFindActionTextChanged) RunSearchLeft(window);
  window.Find.SearchLater = false;
  CodeView* editor = GetActiveEditor(window);
  // After go to line or the run arguments the box holds a number or a
  // command line: F3 then has nothing to search, not that text.
  const std::u16string text = FindBarHoldsSearchText(bar) ? GetFindText(bar) : std::u16string();
  const SearchOptions options = OptionsOf(window);
  switch (action) {
    case kFindActionTextChanged:
      // From the start of the selection, so a match there is found again
      // (^ typed at a line's start finds that line, and ^dim then its dim).
      CodeView_FindFromSelectionStart(editor, text, options);
      break;
    case kFindActionNext:
      if (text.empty()) {
        if (!bar->Visible) ShowFindBar(window, kFindModeFind);
        return;
      }
      CodeView_FindNext(editor, text, options, true);
      break;
    case kFindActionPrevious:
      if (text.empty()) return;
      CodeView_FindNext(editor, text, options, false);
      break;
    case kFindActionReplace: {
      // The range follows the replacement through the editor's change notes.
      CodeView_ReplaceSelection(editor, text, GetReplaceText(bar), options);
      break;
    }
    case kFindActionReplaceAll: {
      const int32_t n = CodeView_ReplaceAll(editor, text, GetReplaceText(bar), options);
      if (CodeView_SearchCalledOff(editor)) {
        // The lines before the one it gave up on are replaced (one undo step);
        // the hint says so of the text as it now is, and no count after the
        // replacements runs into that line again over it.
        window.Find.CountLater = false;
        SetFindStatus(bar, FormatText(Translate(u"find.replaced_called_off",
                                                u"{} replaced, then the search was called off: the expression takes too long"),
                                      {Number(n)}));
        UpdateMainWindow(window);
        return;
      }
      UpdateFindCount(window);
      SetFindStatus(bar, FormatText(Translate(u"find.replaced", u"{} replaced"), {Number(n)}));
      UpdateMainWindow(window);
      return;
    }
    case kFindActionGoToLine:
      GoToLine(window, editor);
      return;
    case kFindActionInFiles:
      FindInFiles(window);
      return;
    case kFindActionArguments:
      SetRunArguments(window, editor);
      return;
    case kFindActionClose:
      UnmarkOtherEditor(window, nullptr);
      CodeView_HighlightAll(editor, u"", options);
      HideBarAndFocus(window, editor);
      UpdateMainWindow(window);
      return;
    default:
      break;
  }
  if (action <= kFindActionReplace && CodeView_SearchCalledOff(editor)) {
    // The count would run into the same line again: the bar says why no
    // match was selected, and the marks of an earlier search are gone.
    CodeView_HighlightAll(editor, u"", options);
    window.Find.CountLater = false;
    SetFindStatus(bar, CalledOffText());
    // F3 from the editor with the bar closed: the status line tells.
    if (!bar->Visible) window.StatusMessage = CalledOffText();
    UpdateMainWindow(window);
    return;
  }
  Refresh(window);
}

void FollowEditInFindRange(MainWindow& window, VX_WIDGET* editor, bool inserted, int64_t position,
                           int64_t length) {
  // The count and the marks shown are of the text before the edit: they are
  // taken again once the editor is done with it (and the keys typed at full
  // speed with it), not from inside its change note.
  if (FindModeCounts(window.FindBar.get()) && editor && editor == window.Find.CountedEditor) {
    window.Find.CountLater = true;
    PostFindLater(window);
  }
  int64_t& start = window.Find.FindRangeStart;
  int64_t& end = window.Find.FindRangeEnd;
  if (start >= end || length <= 0) return;  // no searched range: every key comes here
  if (!editor || editor != window.Find.FindRangeEditor) return;
  if (inserted) {
    // Text put in at the range's start or end belongs to it: a match there
    // is deleted and its replacement inserted at the same place.
    if (position < start) start += length;
    if (position <= end) end += length;
    return;
  }
  const auto moved = [&](int64_t at) { return at <= position ? at : std::max(position, at - length); };
  start = moved(start);
  end = moved(end);
}

void OnFindBarAction(MainWindow* window, int32_t action) {
  if (!window) return;
  // While more typed text waits in the queue the box will not hold this
  // text for long: the search waits for the last of it. A key of another
  // kind (Escape calling off a slow search) finds the search under way.
  if (action == kFindActionTextChanged &&
      SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_EVENT_TEXT_INPUT, SDL_EVENT_TEXT_INPUT) > 0) {
    window->Find.SearchLater = true;
    if (PostFindLater(*window)) return;
  }
  FindBarAction(*window, action);
}

}  // namespace vx
