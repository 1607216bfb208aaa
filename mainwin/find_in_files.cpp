#include "mainwin/find_in_files.h"

#include <SDL3/SDL_events.h>

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/text.h"
#include "core/docio/docio.h"
#include "core/i18n/i18n.h"
#include "documents/documents.h"
#include "mainwin/buffers.h"
#include "mainwin/window_ids.h"
#include "mainwin/intel_window.h"
#include "mainwin/layout.h"
#include "mainwin/output_window.h"
#include "mainwin/projects.h"
#include "mainwin/status.h"
#include "panels/find_bar.h"
#include "panels/output_pane.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxListTree/vxListTree.h"

namespace vx {

namespace {

constexpr uint64_t kFileRowData = ~uint64_t(0);  // -1

// The editor's search counts characters (code points); going to a hit
// counts UTF-16 units, of which a character beyond the BMP (an emoji) takes
// two. The units after `from` that `characters` characters of the line
// take; past the line's end (a match over a line break) each counts one.
size_t UnitsOfCharacters(std::u16string_view line, size_t from, int32_t characters) {
  size_t unit = from;
  for (int32_t c = 0; c < characters; ++c) {
    const bool pair = unit + 1 < line.size() && line[unit] >= 0xD800 && line[unit] <= 0xDBFF &&
                      line[unit + 1] >= 0xDC00 && line[unit + 1] <= 0xDFFF;
    unit += pair ? 2 : 1;
  }
  return unit - from;
}

std::u16string TrimBlanks(std::u16string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && s[a] == u' ') ++a;
  while (b > a && s[b - 1] == u' ') --b;
  return std::u16string(s.substr(a, b - a));
}

// A row draws its text up to the first NUL: a match in a file with binary
// bytes showed as "1: " and nothing after. Control characters other than
// the tab are shown by their pictures (NUL as U+2400), one unit for one, so
// the match keeps its column in the row.
void ShowControlCharacters(std::u16string& s) {
  for (char16_t& c : s) {
    if (c < 0x20 && c != u'\t') c = static_cast<char16_t>(0x2400 + c);
    else if (c == 0x7F) c = u'\u2421';
  }
}

std::u16string Decimal(int64_t n) { return U16(std::to_string(n)); }

// A row shows at most this many units of its line. A line of data pasted
// in one piece (150,000 characters) was copied whole into each of its 5000
// rows: gigabytes, and a quarter of a minute of a frozen window. A longer
// line shows the stretch around the match, an ellipsis where it is cut.
constexpr size_t kRowTextUnits = 400;
constexpr size_t kRowUnitsBeforeMatch = 100;

bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The line as its rows show it, worked out once for all its matches.
struct RowLine {
  int32_t Line = -1;
  std::u16string Text;     // the whole line, as the editor has it
  std::u16string Trimmed;  // without its leading and trailing spaces
  size_t Lead = 0;         // the spaces trimmed off its start
  int32_t Characters = 0;  // a place in the line: characters from its start
  size_t Units = 0;        // and the UTF-16 units they take
};

std::u16string RowText(const RowLine& row, size_t column) {
  const std::u16string& t = row.Trimmed;
  if (t.size() <= kRowTextUnits) return t;
  const size_t at = column > row.Lead ? std::min(column - row.Lead, t.size()) : 0;
  size_t start = at > kRowUnitsBeforeMatch ? at - kRowUnitsBeforeMatch : 0;
  if (start > 0 && IsLowSurrogate(t[start])) --start;
  size_t end = std::min(t.size(), start + kRowTextUnits);
  if (end < t.size() && IsLowSurrogate(t[end])) --end;
  return (start > 0 ? u"\u2026" : u"") + t.substr(start, end - start) + (end < t.size() ? u"\u2026" : u"");
}

CodeView* ScratchView(MainWindow& window) {
  if (window.Find.SearchScratchView) return window.Find.SearchScratchView;
  VX_WIDGET* client = window.MainForm ? vxForm_Widget(window.MainForm) : nullptr;
  if (!client) return nullptr;
  auto* view = new CodeView();
  if (!CodeView_Create(view, client, kIdSearchScratch)) {
    delete view;
    return nullptr;
  }
  vxWidget_SetVisible(view->Editor, false);
  window.Find.SearchScratchView = view;
  return view;
}

// Enter pressed again while the files were searched (a second search, or
// the key held down) was meant for the bar. Once the search is done the bar
// is gone and the first match is selected in the editor, where that Enter
// would put a line break in place of the match.
bool KeepUnlessEnter(void* windowId, SDL_Event* e) {
  if (e->type != SDL_EVENT_KEY_DOWN && e->type != SDL_EVENT_KEY_UP) return true;
  if (e->key.windowID != *static_cast<const SDL_WindowID*>(windowId)) return true;
  return e->key.key != SDLK_RETURN && e->key.key != SDLK_KP_ENTER;
}

void DropEnterPressedDuringSearch(MainWindow& window) {
  VX_HOST* host = window.MainForm ? vxForm_Host(window.MainForm) : nullptr;
  if (!host) return;
  SDL_WindowID id = host->windowId;
  SDL_PumpEvents();
  SDL_FilterEvents(KeepUnlessEnter, &id);
}

void SetFindBarMessage(MainWindow& window, const std::u16string& text) {
  if (window.FindBar) SetFindStatus(window.FindBar.get(), text);
}

}  // namespace

int32_t FindInFiles(MainWindow& window) {
  if (!window.FindBar) return 0;
  const std::u16string text = GetFindText(window.FindBar.get());
  if (text.empty()) return 0;
  SearchOptions options = GetFindOptions(window.FindBar.get());
  options.InSelection = 0;
  options.RangeStart = options.RangeEnd = 0;
  CodeView* scratch = ScratchView(window);
  if (!scratch) return 0;

  std::vector<std::u16string> files;
  std::unordered_set<std::u16string> seen;
  auto add = [&](const std::u16string& path) {
    if (path.empty()) return;
    // One file by two paths (the project opened through a link to its
    // folder, its file's tab by the folder's own path) is searched once;
    // paths that differ in letter case are different files here.
    if (seen.insert(CanonicalPath(path)).second) files.push_back(path);
  };
  if (EditBuffer* active = GetActiveBuffer(window)) add(active->Path);
  for (EditBuffer* b : window.Docs.Buffers) add(b->Path);
  if (window.ProjectOpen)
    for (const auto& p : ProjectSourceFiles(window, true)) add(p);

  VX_WIDGET* list = window.OutputPane ? window.OutputPane->SearchList : nullptr;
  window.Find.SearchHits.clear();
  if (list) {
    vxListTree_BeginUpdate(list);
    vxListTree_Clear(list);
  }
  int32_t found = 0, filesWithMatches = 0;
  for (const auto& path : files) {
    if (found >= kFindInFilesLimit) break;
    std::u16string content;
    if (EditBuffer* open = FindOpenBuffer(window, path)) {
      content = GetBufferText(*open);
    } else {
      auto doc = ReadDocument(U8(path));
      if (!doc) continue;
      content = std::move(doc.Value().text);
    }
    CodeView_LoadText(scratch, content);
    bool invalid = false;
    const std::vector<::SearchMatch> matches =
        CodeView_FindAll(scratch, text, options, kFindInFilesLimit - found, &invalid);
    // A pattern that runs away on a line of one file would on others too:
    // the whole search ends, as for a pattern that is no expression at all.
    const bool calledOff = CodeView_SearchCalledOff(scratch);
    if (invalid || calledOff) {
      window.Find.SearchHits.clear();
      if (list) {
        vxListTree_Clear(list);
        vxListTree_EndUpdate(list);
      }
      CodeView_LoadText(scratch, u"");
      SetFindBarMessage(window, calledOff ? Translate(u"find.called_off", u"search called off: the expression takes too long")
                                          : Translate(u"find.bad_regex", u"not a valid regular expression"));
      return 0;
    }
    if (matches.empty()) continue;
    ++filesWithMatches;
    int64_t group = -1;
    if (list) {
      const std::u16string row =
          FormatText(u"{}  ({})", {FileNameOf(path), Decimal(static_cast<int64_t>(matches.size()))});
      group = vxListTree_AddGroup(list, row, kFileRowData, 0);
    }
    RowLine row;
    for (const ::SearchMatch& m : matches) {
      SearchHit hit;
      hit.Path = path;
      hit.Line = m.Line;
      if (m.Line != row.Line) {
        row = RowLine{};
        row.Line = m.Line;
        row.Text = CodeView_GetLineText(scratch, m.Line);
        row.Trimmed = TrimBlanks(row.Text);
        ShowControlCharacters(row.Trimmed);
        while (row.Lead < row.Text.size() && row.Text[row.Lead] == u' ') ++row.Lead;
      }
      // Matches come in order: each line is counted through once, not from
      // its start for every match on it.
      if (m.Column < row.Characters) row.Characters = 0, row.Units = 0;
      row.Units += UnitsOfCharacters(row.Text, row.Units, m.Column - row.Characters);
      row.Characters = m.Column;
      const size_t column = row.Units;
      hit.Column = static_cast<int32_t>(column);
      hit.Length = static_cast<int32_t>(UnitsOfCharacters(row.Text, column, m.Length));
      hit.LineText = RowText(row, column);
      if (list && group >= 0)
        vxListTree_InsertChild(list, group, Decimal(m.Line + 1) + u": " + hit.LineText, window.Find.SearchHits.size(), 0);
      window.Find.SearchHits.push_back(std::move(hit));
      ++found;
    }
  }
  if (list) vxListTree_EndUpdate(list);
  CodeView_LoadText(scratch, u"");

  if (found == 0) {
    SetFindBarMessage(window, Translate(u"find.no_matches", u"No matches"));
    return 0;
  }
  // "1 matches in 1 files" reads wrong in any language: one and many are told apart.
  std::u16string summary = found == 1 ? Translate(u"find.match_in_file", u"{0} match in {1} file")
                           : filesWithMatches == 1 ? Translate(u"find.matches_in_file", u"{0} matches in {1} file")
                                                   : Translate(u"find.matches_in_files", u"{0} matches in {1} files");
  summary = FormatText(summary, {Decimal(found), Decimal(filesWithMatches)});
  if (found >= kFindInFilesLimit) summary += u" " + Translate(u"find.at_limit", u"(stopped at the limit)");
  DropEnterPressedDuringSearch(window);
  HideFindBar(window.FindBar.get());
  // Shown as the pane is kept: docked, or in its floating window.
  if (!window.Panes.OutputShown) ShowOutputPane(window, true);
  if (window.OutputPane) SelectOutputTab(window.OutputPane.get(), kOutputTabSearch);
  LayoutMainWindow(window);
  GoToSearchHit(window, 0);
  window.StatusMessage = summary;
  UpdateMainWindow(window);
  return found;
}

void GoToSearchHit(MainWindow& window, uint64_t rowData) {
  if (rowData >= window.Find.SearchHits.size()) return;
  const SearchHit hit = window.Find.SearchHits[rowData];
  if (!JumpToFile(window, hit.Path, [&](EditBuffer& b) {
        CodeView_GotoLine(&b.View, hit.Line, hit.Column, hit.Length);
        FocusActiveView(window);
      }))
    return;
  UpdateMainWindow(window);
}

}  // namespace vx
