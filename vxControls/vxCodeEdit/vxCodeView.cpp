#include "vxControls/vxCodeEdit/vxCodeView.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <string>

#include "SciLexer.h"
#include "Scintilla.h"
#include "base/text.h"
#include "platform/os.h"
#include "vxControls/vxCodeEdit/scinvx/SciVx.h"
#include "vxControls/vxCodeEdit/vxCodeEdit.h"
#include "vxControls/vxCodeEdit/vxCodeEditInternal.h"

namespace {

int64_t Send(const CodeView* v, uint32_t m, uint64_t w = 0, int64_t l = 0) {
  return v && v->Editor ? vxCodeEdit_Send(v->Editor, m, w, l) : 0;
}
int64_t SendStr(const CodeView* v, uint32_t m, uint64_t w, const std::string& s) {
  return Send(v, m, w, reinterpret_cast<int64_t>(s.c_str()));
}
uint64_t U(int64_t x) { return static_cast<uint64_t>(x); }
bool Live(const CodeView* v) { return v && v->Editor; }

std::string Utf8(std::u16string_view t) { return vx::Utf8FromUtf16(t); }

int64_t LineStart(const CodeView* v, int64_t line) { return Send(v, SCI_POSITIONFROMLINE, U(line)); }

// The editor keeps the column the arrow keys and the mouse last chose and
// Up and Down return to it; a caret the program puts somewhere (a jump, a
// found match, auto-indent) makes its own column the one to keep, else the
// next Up or Down would leap back to where the user had been.
void KeepCaretColumn(const CodeView* v) { Send(v, SCI_CHOOSECARETX); }
int64_t LineEnd(const CodeView* v, int64_t line) { return Send(v, SCI_GETLINEENDPOSITION, U(line)); }

// The lexer's styles up to `position`, caught up from the first stale line.
// Not through SCI_COLOURISE: that repaints the whole view after.
void EnsureStyledTo(CodeView* v, int64_t position) {
  if (Send(v, SCI_GETENDSTYLED) < position) SciVx_EnsureStyledTo(vxCodeEdit_Editor(v->Editor), position);
}

// Bytes of the first `units` UTF-16 code units of the line's text. A count
// that ends between the two halves of a surrogate pair takes the whole pair:
// a position inside a character would let typing split it into garbage.
int64_t BytesOfUnits(CodeView* v, int64_t line, int64_t units) {
  if (units <= 0) return 0;
  const std::u16string text = CodeView_GetLineText(v, line);
  size_t n = std::min<size_t>(static_cast<size_t>(units), text.size());
  if (n < text.size() && (text[n - 1] & 0xFC00) == 0xD800 && (text[n] & 0xFC00) == 0xDC00) ++n;
  return static_cast<int64_t>(Utf8(std::u16string_view(text).substr(0, n)).size());
}

// The lines touched by the selection; a last line whose start ends the selection is left out.
void TouchedLines(const CodeView* v, int64_t* first, int64_t* last) {
  const int64_t s = Send(v, SCI_GETSELECTIONSTART), e = Send(v, SCI_GETSELECTIONEND);
  *first = Send(v, SCI_LINEFROMPOSITION, U(s));
  *last = Send(v, SCI_LINEFROMPOSITION, U(e));
  if (*last > *first && LineStart(v, *last) == e) --*last;
}

// The anchor and caret of each selection. Carets put on several lines each
// take their own lines to a line command; a column selection counts as one
// selection from its first line to its last.
struct Ends {
  int64_t anchor, caret;
};

std::vector<Ends> SelectionEnds(const CodeView* v) {
  std::vector<Ends> out;
  const int64_t n = Send(v, SCI_GETSELECTIONMODE) == SC_SEL_STREAM ? Send(v, SCI_GETSELECTIONS) : 1;
  if (n <= 1) return {{Send(v, SCI_GETANCHOR), Send(v, SCI_GETCURRENTPOS)}};
  for (int64_t i = 0; i < n; ++i) out.push_back({Send(v, SCI_GETSELECTIONNANCHOR, U(i)), Send(v, SCI_GETSELECTIONNCARET, U(i))});
  return out;
}

// The first and last line each selection touches, by the rule of
// TouchedLines (for one selection, a column one too, that rule itself).
std::vector<std::pair<int64_t, int64_t>> LinesOf(const CodeView* v, const std::vector<Ends>& selections) {
  std::vector<std::pair<int64_t, int64_t>> out;
  if (selections.size() == 1) {
    int64_t first = 0, last = 0;
    TouchedLines(v, &first, &last);
    return {{first, last}};
  }
  for (const Ends& e : selections) {
    const int64_t s = std::min(e.anchor, e.caret), end = std::max(e.anchor, e.caret);
    const int64_t first = Send(v, SCI_LINEFROMPOSITION, U(s));
    int64_t last = Send(v, SCI_LINEFROMPOSITION, U(end));
    if (last > first && LineStart(v, last) == end) --last;
    out.push_back({first, last});
  }
  return out;
}

// Puts back the selections, the main one as it was.
void SetSelectionEnds(const CodeView* v, const std::vector<Ends>& ends, int64_t main) {
  if (ends.size() == 1) {
    Send(v, SCI_SETSEL, U(ends[0].anchor), ends[0].caret);
    return;
  }
  Send(v, SCI_SETSELECTION, U(ends[0].caret), ends[0].anchor);
  for (size_t i = 1; i < ends.size(); ++i) Send(v, SCI_ADDSELECTION, U(ends[i].caret), ends[i].anchor);
  Send(v, SCI_SETMAINSELECTION, U(main));
}

const char* EolOf(int64_t mode) { return mode == SC_EOL_CR ? "\r" : mode == SC_EOL_LF ? "\n" : "\r\n"; }

// One selection from an anchor to a caret: no further carets, no columns.
bool PlainSelection(const CodeView* v) {
  return Send(v, SCI_GETSELECTIONS) == 1 && Send(v, SCI_GETSELECTIONMODE) == SC_SEL_STREAM;
}

// A line or block command's edits, undone and redone as one step that puts
// back the selections the command found (undo) or left (redo), as the user
// saw them: the editor alone would leave one empty selection where the
// step's first edit was, and the next key would act on the wrong text.
// A column selection gets the editor's own.
struct CommandStep {
  bool streams = false;
  std::vector<Ends> ends;
  int64_t main = 0;
  uint64_t edits = 0;
};

bool StreamSelections(const CodeView* v) { return Send(v, SCI_GETSELECTIONMODE) == SC_SEL_STREAM; }

std::vector<std::pair<int64_t, int64_t>> EndPairs(const std::vector<Ends>& ends) {
  std::vector<std::pair<int64_t, int64_t>> out;
  for (const Ends& e : ends) out.emplace_back(e.anchor, e.caret);
  return out;
}

CommandStep BeginCommandStep(CodeView* v) {
  CommandStep step;
  step.streams = StreamSelections(v);
  step.ends = SelectionEnds(v);
  step.main = Send(v, SCI_GETMAINSELECTION);
  step.edits = vxCodeEdit_TextEdits(v->Editor);
  Send(v, SCI_BEGINUNDOACTION);
  return step;
}

void EndCommandStep(CodeView* v, const CommandStep& step) {
  // A command that changed nothing adds no step: an undo of it would seem
  // to do nothing at all.
  if (step.streams && StreamSelections(v) && vxCodeEdit_TextEdits(v->Editor) != step.edits) {
    v->CommandSelections.push_back(
        {EndPairs(step.ends), EndPairs(SelectionEnds(v)), step.main, Send(v, SCI_GETMAINSELECTION)});
    Send(v, SCI_ADDUNDOACTION, v->CommandSelections.size(), UNDO_NONE);
  }
  Send(v, SCI_ENDUNDOACTION);
}

// After an undo or redo: the selections of the command whose step it passed.
void PutBackCommandSelection(CodeView* v, bool undone) {
  const int32_t mark = vxCodeEdit_TakePassedUndoMark(v->Editor);
  if (mark <= 0 || static_cast<size_t>(mark) > v->CommandSelections.size()) return;
  const CommandSelection& s = v->CommandSelections[static_cast<size_t>(mark) - 1];
  const int64_t length = Send(v, SCI_GETLENGTH);
  std::vector<Ends> ends;
  for (const auto& [anchor, caret] : undone ? s.Before : s.After)
    ends.push_back({std::clamp<int64_t>(anchor, 0, length), std::clamp<int64_t>(caret, 0, length)});
  if (ends.empty()) return;
  SetSelectionEnds(v, ends, undone ? s.MainBefore : s.MainAfter);
  Send(v, SCI_CHOOSECARETX);
  Send(v, SCI_SCROLLCARET);
}

void UndoOrRedo(CodeView* v, bool undo) {
  if (!Live(v)) return;
  vxCodeEdit_TakePassedUndoMark(v->Editor);
  Send(v, undo ? SCI_UNDO : SCI_REDO);
  PutBackCommandSelection(v, undo);
}

// The characters words are made of, for whole-word searches, double-click
// and word moves. Every view has them from its creation: a view that is
// never configured (the hidden one Find in Files searches in) would else
// find a whole word where the editor finds none.
constexpr const char* kWordChars = "~_\\abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

int32_t Flags(const SearchOptions& o) {
  int32_t f = 0;
  if (o.MatchCase) f |= SCFIND_MATCHCASE;
  if (o.WholeWord) f |= SCFIND_WHOLEWORD;
  if (o.Regex) f |= SCFIND_REGEXP | SCFIND_CXX11REGEX;
  return f;
}

void Region(const CodeView* v, const SearchOptions& o, int64_t* rs, int64_t* re) {
  const int64_t length = Send(v, SCI_GETLENGTH);
  *rs = 0;
  *re = length;
  if (o.InSelection && o.RangeStart < o.RangeEnd) {
    *rs = o.RangeStart > 0 ? o.RangeStart : 0;
    if (o.RangeEnd < length) *re = o.RangeEnd;
    // Lines selected whole end at the start of the next line, which is not
    // part of them: ^ there (or x*) would reach into a line left unselected.
    const int64_t line = Send(v, SCI_LINEFROMPOSITION, U(*re));
    if (line > 0 && LineStart(v, line) == *re) *re = std::max(*rs, Send(v, SCI_GETLINEENDPOSITION, U(line - 1)));
  }
}

// What a search answers when the component called it off: its regular
// expression ran out of steps on a line. Nothing after it is searched.
constexpr int64_t kCalledOff = -3;

// Searches [from, to) (backwards when from > to): the match position, -1,
// -2 for a bad expression, or kCalledOff.
int64_t SearchStretch(const CodeView* v, const std::string& text, const SearchOptions& o, int64_t from, int64_t to) {
  Send(v, SCI_SETSEARCHFLAGS, U(Flags(o)));
  Send(v, SCI_SETTARGETSTART, U(from));
  Send(v, SCI_SETTARGETEND, U(to));
  int64_t found = Send(v, SCI_SEARCHINTARGET, text.size(), reinterpret_cast<int64_t>(text.c_str()));
  // The component's expression search passes the whole-word flag by: a
  // match that does not start and end a word is stepped over here, as the
  // plain search does, and the search goes on a character after its start.
  if (o.Regex && o.WholeWord && from <= to)
    while (found >= 0 && !Send(v, SCI_ISRANGEWORD, U(found), Send(v, SCI_GETTARGETEND))) {
      if (found >= to) {
        found = -1;
        break;
      }
      Send(v, SCI_SETTARGETSTART, Send(v, SCI_POSITIONAFTER, U(found)));
      Send(v, SCI_SETTARGETEND, U(to));
      found = Send(v, SCI_SEARCHINTARGET, text.size(), reinterpret_cast<int64_t>(text.c_str()));
    }
  if (found == -1 && o.Regex && Send(v, SCI_GETSTATUS) == SC_STATUS_WARN_REGEX_STEPS) return kCalledOff;
  return found;
}

// Every search starts with no call-off left from the one before.
void StartSearch(const CodeView* v) {
  if (Send(v, SCI_GETSTATUS) == SC_STATUS_WARN_REGEX_STEPS) Send(v, SCI_SETSTATUS, 0);
}

// The standard library's matcher behind regular-expression searches
// recurses about once per character of the line it works on: a line of some
// ten thousand characters overflowed the interface thread's stack and ended
// the program with every unsaved edit. So a regular-expression search runs
// on a thread whose deep stack is only reserved until a long line needs it,
// while this thread waits and nothing else touches the editor. `fn` only
// searches (and reads); what a search finds is applied back here.
constexpr size_t kRegexStackBytes = size_t(1) << 30;
// Lines up to this many bytes are matched safely on this thread's stack.
constexpr int64_t kShallowLineBytes = 2000;

// While a search keeps this thread waiting, the window cannot answer: an
// Escape the user presses meanwhile calls the search off. That Escape is
// taken from the queue, its work done: it must not go on to close the
// find bar that says why the search ended.
constexpr int32_t kSearchPollMs = 100;

bool KeepUnlessEscape(void* seen, SDL_Event* e) {
  if (e->type != SDL_EVENT_KEY_DOWN || e->key.key != SDLK_ESCAPE) return true;
  *static_cast<bool*>(seen) = true;
  return false;
}

void CallOffOnEscape(void*) {
  SDL_PumpEvents();
  bool seen = false;
  SDL_FilterEvents(KeepUnlessEscape, &seen);
  if (seen) Scintilla_RequestRegexStop(1);
}

template <class F>
auto OnSearchStack(bool deep, F&& fn) -> decltype(fn()) {
  using Result = decltype(fn());
  if (!deep) return fn();
  struct Call {
    F* fn;
    Result result;
  } call{&fn, Result{}};
  const auto body = [](void* p) {
    Call* c = static_cast<Call*>(p);
    c->result = (*c->fn)();
  };
  const bool ran = vx::RunOnThreadWithStackPolling(kRegexStackBytes, body, &call, CallOffOnEscape, nullptr, kSearchPollMs);
  // An Escape seen now is answered: the searches after this one run.
  Scintilla_RequestRegexStop(0);
  if (ran) return call.result;
  return fn();  // no such thread to be had: as deep as this one goes
}

// Whether a line of [from, to] is longer than the stack here matches safely.
bool HasLongLine(const CodeView* v, int64_t from, int64_t to) {
  const int64_t last = Send(v, SCI_LINEFROMPOSITION, U(to));
  for (int64_t line = Send(v, SCI_LINEFROMPOSITION, U(from)); line <= last; ++line)
    if (LineEnd(v, line) - LineStart(v, line) > kShallowLineBytes) return true;
  return false;
}

int64_t TargetStart(const CodeView* v) { return Send(v, SCI_GETTARGETSTART); }
int64_t TargetEnd(const CodeView* v) { return Send(v, SCI_GETTARGETEND); }

// Where a scan through the matches goes on after the match [ms, me): at its
// end, or a whole character past an empty match (^, $, x*). One byte on
// would stop between the CR and LF of a line end or inside a multi-byte
// character, where the same line end is found again and counted twice.
int64_t AfterMatch(const CodeView* v, int64_t ms, int64_t me) {
  if (me > ms) return me;
  return ms < Send(v, SCI_GETLENGTH) ? Send(v, SCI_POSITIONAFTER, U(ms)) : ms + 1;
}

// The last regular-expression match lying in [from, to], found with forward
// searches only: the component's own backward search gives up at the first
// empty match it meets (^, $, x*), so ^ could never be found backwards.
// Matches stay within a line, as the forward search finds them; a search
// of the lines from the middle on halves the lines left to look at until
// the last line with a match is known. The target holds the match.
int64_t LastRegexMatch(const CodeView* v, const std::string& text, const SearchOptions& o, int64_t from, int64_t to) {
  int64_t found = SearchStretch(v, text, o, from, to);
  if (found < 0) return found;
  int64_t lo = Send(v, SCI_LINEFROMPOSITION, U(found)), hi = Send(v, SCI_LINEFROMPOSITION, U(to));
  while (lo < hi) {
    const int64_t mid = lo + (hi - lo + 1) / 2;
    const int64_t at = SearchStretch(v, text, o, std::max(from, LineStart(v, mid)), to);
    if (at == kCalledOff) return at;
    if (at >= 0) lo = mid;
    else hi = mid - 1;
  }
  // Through the matches of that line, in order; the last one is the answer.
  int64_t last = -1, lastEnd = -1;
  for (int64_t p = std::max(from, LineStart(v, lo)); p <= to;) {
    const int64_t at = SearchStretch(v, text, o, p, to);
    if (at == kCalledOff) return at;
    if (at < 0) break;
    last = TargetStart(v);
    lastEnd = TargetEnd(v);
    if (lastEnd > last) p = lastEnd;
    else if (last >= to) break;
    else p = Send(v, SCI_POSITIONAFTER, U(last));
  }
  Send(v, SCI_SETTARGETRANGE, U(last), lastEnd);
  return last;
}

void ReplaceTarget(const CodeView* v, const std::string& replacement, bool regex) {
  Send(v, regex ? SCI_REPLACETARGETRE : SCI_REPLACETARGET, replacement.size(),
       reinterpret_cast<int64_t>(replacement.c_str()));
}

void ToggleMarker(CodeView* v, int64_t line, int32_t marker) {
  if (!Live(v)) return;
  if (Send(v, SCI_MARKERGET, U(line)) & (1 << marker))
    Send(v, SCI_MARKERDELETE, U(line), marker);
  else
    Send(v, SCI_MARKERADD, U(line), marker);
}

std::vector<int32_t> MarkerLines(CodeView* v, int32_t marker) {
  std::vector<int32_t> out;
  if (!Live(v)) return out;
  // Each answer must lie past the previous one: an editor whose component is
  // gone answers 0 to everything, which would otherwise repeat line 0 forever.
  const int64_t count = Send(v, SCI_GETLINECOUNT);
  int64_t from = 0;
  for (int64_t line = Send(v, SCI_MARKERNEXT, 0, 1 << marker); line >= from && line < count;
       line = Send(v, SCI_MARKERNEXT, U(from), 1 << marker)) {
    out.push_back(static_cast<int32_t>(line));
    from = line + 1;
  }
  return out;
}

void SetMarkerLines(CodeView* v, int32_t marker, const std::vector<int32_t>& lines) {
  if (!Live(v)) return;
  Send(v, SCI_MARKERDELETEALL, U(marker));
  for (int32_t line : lines) Send(v, SCI_MARKERADD, U(line), marker);
}

int32_t Bgr(int32_t rgb) {
  const uint32_t c = static_cast<uint32_t>(rgb);
  return static_cast<int32_t>(((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF));
}

int32_t Dp(const CodeView* v, int32_t dp) { return vxHost_Scale(v->Editor->host, dp); }

}  // namespace

// ---- Lifetime and state --------------------------------------------------------------

bool CodeView_Create(CodeView* v, VX_WIDGET* parent, int32_t id) {
  if (!v) return false;
  v->Editor = vxCodeEdit_Create(parent, id);
  if (!v->Editor) return false;
  Send(v, SCI_SETCODEPAGE, SC_CP_UTF8);
  SendStr(v, SCI_SETWORDCHARS, 0, kWordChars);
  Send(v, SCI_USEPOPUP, SC_POPUP_NEVER);
  // The layouts of the lines on screen are kept, not just the caret's: the
  // scroll bars measure those lines on every layout of the window (three
  // times before a file named at start is first painted) and each paint
  // lays them out again, so each of those shaped every line anew.
  Send(v, SCI_SETLAYOUTCACHE, SC_CACHE_PAGE);
  v->LexerSet = vxCodeEdit_SetLexer(v->Editor, v->LexerName);
  // These act only through the IDE's own command bindings.
  static constexpr struct { char key; int mods; } kCleared[] = {
      {'Z', SCMOD_CTRL}, {'Z', SCMOD_CTRL | SCMOD_SHIFT}, {'Y', SCMOD_CTRL}, {'X', SCMOD_CTRL},
      {'C', SCMOD_CTRL}, {'V', SCMOD_CTRL}, {'A', SCMOD_CTRL}, {'L', SCMOD_CTRL},
      {'L', SCMOD_CTRL | SCMOD_SHIFT}, {'T', SCMOD_CTRL}, {'T', SCMOD_CTRL | SCMOD_SHIFT}, {'D', SCMOD_CTRL},
      {'U', SCMOD_CTRL}, {'U', SCMOD_CTRL | SCMOD_SHIFT},
  };
  for (const auto& k : kCleared) Send(v, SCI_CLEARCMDKEY, U(k.key + (k.mods << 16)));
  v->HighlightingOff = false;
  v->Configured = false;
  return true;
}

void CodeView_Destroy(CodeView* v) {
  if (!Live(v)) return;
  vxWidget_Destroy(v->Editor);
  v->Editor = nullptr;
}

VX_WIDGET* CodeView_GetEditor(const CodeView* v) { return v ? v->Editor : nullptr; }
bool CodeView_IsValid(const CodeView* v) { return Live(v); }
bool CodeView_HasLexer(const CodeView* v) { return Live(v) && v->LexerSet; }
void CodeView_Focus(CodeView* v) {
  if (Live(v)) vxHost_SetFocus(v->Editor->host, v->Editor);
}

void CodeView_SetHighlighting(CodeView* v, bool on) {
  if (!v || on == !v->HighlightingOff) return;
  v->HighlightingOff = !on;
  if (v->Configured) {
    const EditorConfig config = v->Config;
    CodeView_Configure(v, &config);
  }
}

void CodeView_SetLexerName(CodeView* v, const char* name) {
  if (!v || !name || std::string_view(name) == v->LexerName) return;
  v->LexerName = name;
  if (!Live(v)) return;
  if (v->LexerSet) {
    Send(v, SCI_SETILEXER, 0, 0);
    v->LexerSet = false;
  }
  // The configuration gives the new lexer its keyword lists and styles.
  if (v->Configured) {
    const EditorConfig config = v->Config;
    CodeView_Configure(v, &config);
  } else if (!v->HighlightingOff) {
    v->LexerSet = vxCodeEdit_SetLexer(v->Editor, v->LexerName);
  }
}

// ---- Configuration ------------------------------------------------------------------

void CodeView_SetStyle(VX_WIDGET* editor, int32_t style, const StyleColors& colours, const StyleColors& defaults) {
  const int32_t fore = colours.Fore >= 0 ? colours.Fore : defaults.Fore;
  const int32_t back = colours.Back >= 0 ? colours.Back : defaults.Back;
  vxCodeEdit_Send(editor, SCI_STYLESETFORE, U(style), Bgr(fore));
  vxCodeEdit_Send(editor, SCI_STYLESETBACK, U(style), Bgr(back));
  vxCodeEdit_Send(editor, SCI_STYLESETBOLD, U(style), colours.Bold ? 1 : 0);
  vxCodeEdit_Send(editor, SCI_STYLESETITALIC, U(style), colours.Italic ? 1 : 0);
}

namespace {

// What the lexer of the document holds: a document put in place of the
// editor's own comes with no lexer, and its new one needs these again.
void ApplyLexerSettings(CodeView* v) {
  const EditorConfig& c = v->Config;
  vxCodeEdit_SendText(v->Editor, SCI_SETKEYWORDS, 0, c.Keywords);
  vxCodeEdit_SendText(v->Editor, SCI_SETKEYWORDS, 1, c.Keywords2);
  vxCodeEdit_SendText(v->Editor, SCI_SETKEYWORDS, 2, c.Keywords3);
  SendStr(v, SCI_SETPROPERTY, reinterpret_cast<uint64_t>("fold"), c.Folding ? "1" : "0");
}

}  // namespace

void CodeView_Configure(CodeView* v, const EditorConfig* config) {
  if (!Live(v) || !config) return;
  EditorConfig_Copy(&v->Config, config);
  v->Configured = true;
  const EditorConfig& c = v->Config;
  VX_WIDGET* ed = v->Editor;
  if (v->HighlightingOff) {
    if (v->LexerSet) {
      Send(v, SCI_SETILEXER, 0, 0);
      v->LexerSet = false;
    }
  } else if (!v->LexerSet) {
    v->LexerSet = vxCodeEdit_SetLexer(ed, v->LexerName);
  }
  if (!c.FontName.empty()) vxCodeEdit_SetFont(ed, c.FontName, c.FontSize);
  Send(v, SCI_SETEXTRAASCENT, U(Dp(v, c.ExtraLineSpacing)));
  Send(v, SCI_SETEXTRADESCENT, U(Dp(v, c.ExtraLineSpacing)));
  CodeView_SetStyle(ed, STYLE_DEFAULT, c.DefaultStyle, c.DefaultStyle);
  Send(v, SCI_STYLECLEARALL);
  ApplyLexerSettings(v);
  const StyleColors& d = c.DefaultStyle;
  const std::pair<int32_t, const StyleColors*> styles[] = {
      {0, &c.DefaultStyle},       {1, &c.CommentStyle},   {19, &c.CommentStyle},  {3, &c.KeywordStyle},
      {10, &c.Keyword2Style},     {11, &c.Keyword3Style}, {12, &c.Keyword4Style}, {2, &c.NumberStyle},
      {17, &c.NumberStyle},       {18, &c.NumberStyle},   {6, &c.OperatorStyle},  {5, &c.PreprocessorStyle},
      {4, &c.StringStyle},        {9, &c.StringStyle},    {7, &c.IdentifierStyle}, {STYLE_LINENUMBER, &c.LineNumberStyle},
  };
  for (const auto& [style, colours] : styles) CodeView_SetStyle(ed, style, *colours, d);
  // Margins: line numbers, markers, folding, and a spacer before the text.
  Send(v, SCI_SETMARGINTYPEN, 0, SC_MARGIN_NUMBER);
  Send(v, SCI_SETMARGINWIDTHN, 0,
       c.LineNumbers ? Send(v, SCI_TEXTWIDTH, STYLE_LINENUMBER, reinterpret_cast<int64_t>("_99999")) : 0);
  vxCodeEdit_SetLineNumbers(ed, c.LineNumbers);
  Send(v, SCI_SETMARGINTYPEN, 1, SC_MARGIN_SYMBOL);
  Send(v, SCI_SETMARGINMASKN, 1, 7);
  Send(v, SCI_SETMARGINSENSITIVEN, 1, 1);
  Send(v, SCI_SETMARGINWIDTHN, 1, Dp(v, 12));
  Send(v, SCI_SETMARGINTYPEN, 2, SC_MARGIN_SYMBOL);
  Send(v, SCI_SETMARGINMASKN, 2, static_cast<int64_t>(static_cast<uint32_t>(SC_MASK_FOLDERS)));
  Send(v, SCI_SETMARGINSENSITIVEN, 2, 1);
  Send(v, SCI_SETFOLDMARGINCOLOUR, 1, Bgr(c.FoldColor));
  Send(v, SCI_SETFOLDMARGINHICOLOUR, 1, Bgr(c.FoldColor));
  Send(v, SCI_SETMARGINWIDTHN, 2, c.Folding ? Dp(v, 14) : 0);
  Send(v, SCI_SETMARGINTYPEN, 3, SC_MARGIN_BACK);
  Send(v, SCI_SETMARGINWIDTHN, 3, Dp(v, 4));
  auto marker = [&](int32_t n, int32_t symbol, int32_t fore, int32_t back) {
    Send(v, SCI_MARKERDEFINE, U(n), symbol);
    Send(v, SCI_MARKERSETFORE, U(n), Bgr(fore));
    Send(v, SCI_MARKERSETBACK, U(n), Bgr(back));
  };
  marker(kMarkerBookmark, SC_MARK_VERTICALBOOKMARK, c.BookmarkColor, c.BookmarkColor);
  marker(kMarkerBreakpoint, SC_MARK_CIRCLE, c.BreakpointColor, c.BreakpointColor);
  Send(v, SCI_SETMOUSEDWELLTIME, 500);
  marker(kMarkerDebugArrow, SC_MARK_SHORTARROW, c.ExecLineColor, c.ExecLineColor);
  marker(kMarkerDebugLine, SC_MARK_BACKGROUND, c.ExecLineBackColor, c.ExecLineBackColor);
  Send(v, SCI_MARKERDEFINE, kMarkerLineMark, SC_MARK_EMPTY);
  Send(v, SCI_INDICSETSTYLE, kIndicatorError, INDIC_SQUIGGLEPIXMAP);
  Send(v, SCI_INDICSETFORE, kIndicatorError, Bgr(c.ErrorColor));
  Send(v, SCI_INDICSETSTYLE, kIndicatorWarning, INDIC_SQUIGGLEPIXMAP);
  Send(v, SCI_INDICSETFORE, kIndicatorWarning, Bgr(c.WarningColor));
  Send(v, SCI_INDICSETSTYLE, kIndicatorFind, INDIC_ROUNDBOX);
  Send(v, SCI_INDICSETFORE, kIndicatorFind, Bgr(c.FindMatchColor));
  Send(v, SCI_INDICSETALPHA, kIndicatorFind, 80);
  Send(v, SCI_INDICSETSTYLE, kIndicatorPlace, INDIC_HIDDEN);
  Send(v, SCI_CALLTIPSETBACK, U(Bgr(c.CallTipBack)));
  Send(v, SCI_CALLTIPSETFORE, U(Bgr(c.CallTipFore)));
  Send(v, SCI_CALLTIPSETFOREHLT, U(Bgr(c.CallTipHighlight)));
  Send(v, SCI_INDICSETSTYLE, kIndicatorBrace, INDIC_BOX);
  Send(v, SCI_INDICSETFORE, kIndicatorBrace, Bgr(c.BraceColor));
  Send(v, SCI_BRACEHIGHLIGHTINDICATOR, 1, kIndicatorBrace);
  Send(v, SCI_BRACEBADLIGHTINDICATOR, 1, kIndicatorBrace);
  // A header that stops heading a fold (a line moved, deleted, duplicated
  // or commented) would leave its hidden lines under a line that shows no
  // fold to open; the editor opens such folds itself as the levels change.
  Send(v, SCI_SETAUTOMATICFOLD, SC_AUTOMATICFOLD_CHANGE);
  if (c.Folding) {
    static constexpr std::pair<int32_t, int32_t> kFold[] = {
        {SC_MARKNUM_FOLDEROPEN, SC_MARK_BOXMINUS},       {SC_MARKNUM_FOLDER, SC_MARK_BOXPLUS},
        {SC_MARKNUM_FOLDERSUB, SC_MARK_VLINE},           {SC_MARKNUM_FOLDERTAIL, SC_MARK_LCORNER},
        {SC_MARKNUM_FOLDEREND, SC_MARK_BOXPLUSCONNECTED}, {SC_MARKNUM_FOLDEROPENMID, SC_MARK_BOXMINUSCONNECTED},
        {SC_MARKNUM_FOLDERMIDTAIL, SC_MARK_TCORNER},
    };
    for (const auto& [n, symbol] : kFold) marker(n, symbol, c.FoldColor, c.LineNumberStyle.Fore);
    Send(v, SCI_SETFOLDFLAGS, SC_FOLDFLAG_LINEAFTER_CONTRACTED);
    Send(v, SCI_MARKERENABLEHIGHLIGHT, 0);
  } else {
    // Without the fold margin nothing could open a block folded before.
    Send(v, SCI_FOLDALL, SC_FOLDACTION_EXPAND);
  }
  Send(v, SCI_SETCARETFORE, U(Bgr(c.CaretColor)));
  Send(v, SCI_SETCARETWIDTH, 2);
  // The colour goes first: setting it turns the caret line on again, so
  // sent after the switch it would mark the caret line whatever the setting.
  Send(v, SCI_SETCARETLINEBACK, U(Bgr(c.CaretLineColor)));
  Send(v, SCI_SETCARETLINEVISIBLE, c.HighlightCurrentLine ? 1 : 0);
  Send(v, SCI_SETCARETLINEVISIBLEALWAYS, 1);
  Send(v, SCI_SETSELBACK, 1, Bgr(c.SelectionColor));
  // The same colour while another control has the focus: the find bar's
  // current match is such a selection, and the component's own grey for it
  // barely stands out from a dark background.
  Send(v, SCI_SETELEMENTCOLOUR, SC_ELEMENT_SELECTION_INACTIVE_BACK, 0xFF000000u | static_cast<uint32_t>(Bgr(c.SelectionColor)));
  Send(v, SCI_SETSELEOLFILLED, 1);
  Send(v, SCI_SETADDITIONALSELBACK, U(Bgr(c.SelectionColor)));
  Send(v, SCI_SETADDITIONALCARETFORE, U(Bgr(c.CaretColor)));
  Send(v, SCI_SETMULTIPLESELECTION, 1);
  Send(v, SCI_SETADDITIONALSELECTIONTYPING, 1);
  Send(v, SCI_SETVIEWWS, c.ShowWhitespace ? SCWS_VISIBLEALWAYS : SCWS_INVISIBLE);
  Send(v, SCI_SETWHITESPACEFORE, 1, Bgr(c.IndentGuideColor));
  Send(v, SCI_SETWRAPMODE, c.WordWrap ? SC_WRAP_WORD : SC_WRAP_NONE);
  StyleColors guide;
  guide.Fore = c.IndentGuideColor;
  CodeView_SetStyle(ed, STYLE_INDENTGUIDE, guide, d);
  Send(v, SCI_SETINDENTATIONGUIDES, c.IndentGuides ? SC_IV_LOOKBOTH : SC_IV_NONE);
  Send(v, SCI_SETEDGEMODE, EDGE_NONE);
  Send(v, SCI_SETVIRTUALSPACEOPTIONS, SCVS_RECTANGULARSELECTION);
  Send(v, SCI_SETUSETABS, c.UseTabs ? 1 : 0);
  Send(v, SCI_SETTABWIDTH, U(c.TabSize));
  Send(v, SCI_SETINDENT, U(c.TabSize));
  SendStr(v, SCI_SETWORDCHARS, 0, kWordChars);
  if (v->HighlightingOff)
    Send(v, SCI_CLEARDOCUMENTSTYLE);
  else
    Send(v, SCI_COLOURISE, 0, -1);
}

// ---- Text and document ----------------------------------------------------------------

std::u16string CodeView_GetText(CodeView* v) { return Live(v) ? vxCodeEdit_GetText(v->Editor) : std::u16string(); }

void CodeView_LoadText(CodeView* v, std::u16string_view text) { CodeView_LoadTextUtf8(v, Utf8(text)); }

void CodeView_LoadTextUtf8(CodeView* v, std::string_view utf8) {
  if (!Live(v)) return;
  // A loaded text starts the history, it is not a step of it: collecting
  // it would copy the whole text into the undo history only for the line
  // below to throw the copy away (5 MB for a 100,000-line file, on the way
  // to its first frame).
  const int64_t collecting = Send(v, SCI_GETUNDOCOLLECTION);
  Send(v, SCI_SETUNDOCOLLECTION, 0);
  vxCodeEdit_SetTextUtf8(v->Editor, utf8);
  Send(v, SCI_SETUNDOCOLLECTION, U(collecting));
  Send(v, SCI_EMPTYUNDOBUFFER);
  v->CommandSelections.clear();
  Send(v, SCI_SETSAVEPOINT);
  Send(v, SCI_GOTOPOS, 0);
}

SciVxLoader CodeView_PrepareDocument(std::string&& utf8) {
  SciVxLoader loader = CodeView_BeginDocument(static_cast<int64_t>(utf8.size()));
  if (!loader) return nullptr;
  const bool added = CodeView_AddToDocument(loader, utf8);
  // The document holds its own copy: the text goes now, not when the
  // caller's frame ends.
  std::string().swap(utf8);
  if (!added) {
    SciVx_ReleaseLoader(loader);
    return nullptr;
  }
  return loader;
}

SciVxLoader CodeView_BeginDocument(int64_t expectedBytes) { return SciVx_CreateLoader(expectedBytes); }

bool CodeView_AddToDocument(SciVxLoader loader, std::string_view utf8) {
  return SciVx_LoaderAddData(loader, utf8.data(), static_cast<int64_t>(utf8.size())) == 0;
}

void CodeView_DropDocument(SciVxLoader loader) { SciVx_ReleaseLoader(loader); }

namespace {

// The settings the editor's document holds rather than its view, as set on
// the document about to be replaced (by the configuration, or since), so
// that the loaded one edits the same way.
struct DocumentSettings {
  int64_t codePage = 0, tabWidth = 0, indent = 0, useTabs = 0, tabIndents = 0, backspaceUnindents = 0;
  int64_t collecting = 0, eolMode = 0, readOnly = 0;
  std::string wordChars, spaceChars, punctuationChars;
};

std::string GetChars(const CodeView* v, uint32_t message) {
  std::string chars(static_cast<size_t>(std::max<int64_t>(0, Send(v, message))), '\0');
  if (!chars.empty()) Send(v, message, 0, reinterpret_cast<int64_t>(chars.data()));
  return chars;
}

DocumentSettings ReadDocumentSettings(const CodeView* v) {
  DocumentSettings d;
  d.codePage = Send(v, SCI_GETCODEPAGE);
  d.tabWidth = Send(v, SCI_GETTABWIDTH);
  d.indent = Send(v, SCI_GETINDENT);
  d.useTabs = Send(v, SCI_GETUSETABS);
  d.tabIndents = Send(v, SCI_GETTABINDENTS);
  d.backspaceUnindents = Send(v, SCI_GETBACKSPACEUNINDENTS);
  d.collecting = Send(v, SCI_GETUNDOCOLLECTION);
  d.eolMode = Send(v, SCI_GETEOLMODE);
  d.readOnly = Send(v, SCI_GETREADONLY);
  d.wordChars = GetChars(v, SCI_GETWORDCHARS);
  d.spaceChars = GetChars(v, SCI_GETWHITESPACECHARS);
  d.punctuationChars = GetChars(v, SCI_GETPUNCTUATIONCHARS);
  return d;
}

void WriteDocumentSettings(const CodeView* v, const DocumentSettings& d) {
  Send(v, SCI_SETCODEPAGE, U(d.codePage));
  Send(v, SCI_SETTABWIDTH, U(d.tabWidth));
  Send(v, SCI_SETINDENT, U(d.indent));
  Send(v, SCI_SETUSETABS, U(d.useTabs));
  Send(v, SCI_SETTABINDENTS, U(d.tabIndents));
  Send(v, SCI_SETBACKSPACEUNINDENTS, U(d.backspaceUnindents));
  // Word characters first: setting them resets the other two classes.
  SendStr(v, SCI_SETWORDCHARS, 0, d.wordChars);
  SendStr(v, SCI_SETWHITESPACECHARS, 0, d.spaceChars);
  SendStr(v, SCI_SETPUNCTUATIONCHARS, 0, d.punctuationChars);
  Send(v, SCI_SETUNDOCOLLECTION, U(d.collecting));
  Send(v, SCI_SETEOLMODE, U(d.eolMode));
  Send(v, SCI_SETREADONLY, U(d.readOnly));
}

}  // namespace

bool CodeView_AttachDocument(CodeView* v, SciVxLoader loader) {
  if (!Live(v)) {
    SciVx_ReleaseLoader(loader);
    return false;
  }
  const DocumentSettings settings = ReadDocumentSettings(v);
  if (!vxCodeEdit_AttachLoaded(v->Editor, loader)) return false;
  WriteDocumentSettings(v, settings);
  if (v->LexerSet) {
    v->LexerSet = vxCodeEdit_SetLexer(v->Editor, v->LexerName);
    if (v->Configured) ApplyLexerSettings(v);
  }
  // As after a text loaded in place: an empty history, unmodified, the
  // caret at the start.
  Send(v, SCI_EMPTYUNDOBUFFER);
  v->CommandSelections.clear();
  Send(v, SCI_SETSAVEPOINT);
  Send(v, SCI_GOTOPOS, 0);
  return true;
}

void CodeView_ReplaceAllText(CodeView* v, std::u16string_view text) {
  if (!Live(v)) return;
  const int64_t first = Send(v, SCI_GETFIRSTVISIBLELINE);
  const int64_t caretLine = Send(v, SCI_LINEFROMPOSITION, U(Send(v, SCI_GETCURRENTPOS)));
  const std::string utf8 = Utf8(text);
  Send(v, SCI_BEGINUNDOACTION);
  Send(v, SCI_SETTARGETSTART, 0);
  Send(v, SCI_SETTARGETEND, U(Send(v, SCI_GETLENGTH)));
  ReplaceTarget(v, utf8, false);
  Send(v, SCI_ENDUNDOACTION);
  CodeView_GotoLine(v, caretLine, 0, 0);
  Send(v, SCI_SETFIRSTVISIBLELINE, U(first));
}

int64_t CodeView_GetLength(CodeView* v) { return Send(v, SCI_GETLENGTH); }
int64_t CodeView_GetLineCount(CodeView* v) { return Send(v, SCI_GETLINECOUNT); }
bool CodeView_IsModified(CodeView* v) { return Send(v, SCI_GETMODIFY) != 0; }
void CodeView_SetSavePoint(CodeView* v) { Send(v, SCI_SETSAVEPOINT); }
int32_t CodeView_GetEOLMode(CodeView* v) { return static_cast<int32_t>(Send(v, SCI_GETEOLMODE)); }
void CodeView_SetEOLMode(CodeView* v, int32_t mode, bool convert) {
  Send(v, SCI_SETEOLMODE, U(mode));
  if (convert) Send(v, SCI_CONVERTEOLS, U(mode));
}
std::u16string CodeView_GetEOLText(CodeView* v) {
  return vx::Utf16FromUtf8(Live(v) ? EolOf(Send(v, SCI_GETEOLMODE)) : "\r\n");
}
void CodeView_SetReadOnly(CodeView* v, bool on) { Send(v, SCI_SETREADONLY, on ? 1 : 0); }
bool CodeView_CanUndo(CodeView* v) { return Send(v, SCI_CANUNDO) != 0; }
bool CodeView_CanRedo(CodeView* v) { return Send(v, SCI_CANREDO) != 0; }
bool CodeView_CanPaste(CodeView* v) { return Send(v, SCI_CANPASTE) != 0; }
void CodeView_Undo(CodeView* v) { UndoOrRedo(v, true); }
void CodeView_Redo(CodeView* v) { UndoOrRedo(v, false); }
void CodeView_Cut(CodeView* v) { Send(v, SCI_CUT); }
void CodeView_Copy(CodeView* v) { Send(v, SCI_COPY); }
void CodeView_Paste(CodeView* v) { Send(v, SCI_PASTE); }
void CodeView_SelectAll(CodeView* v) { Send(v, SCI_SELECTALL); }

// ---- Caret, selection and lines --------------------------------------------------------

int64_t CodeView_GetCaretPos(CodeView* v) { return Send(v, SCI_GETCURRENTPOS); }
void CodeView_GotoPos(CodeView* v, int64_t position) {
  // A position kept from another time (a session, a search of the file as
  // it was then) may fall inside a character, or between the CR and the LF
  // of a line end, once the file has changed: the caret goes to that
  // character's end, so that what is typed there keeps it whole.
  if (position > 0 && position < Send(v, SCI_GETLENGTH))
    position = Send(v, SCI_POSITIONAFTER, U(Send(v, SCI_POSITIONBEFORE, U(position))));
  Send(v, SCI_GOTOPOS, U(position));
  KeepCaretColumn(v);
}
int32_t CodeView_GetCaretLine(CodeView* v) {
  if (!Live(v)) return 1;
  // The main caret, not the current position: Enter in a column selection
  // breaks only the main line, and while its line end is reported the
  // current position still names the column's old corner.
  const int64_t caret = Send(v, SCI_GETSELECTIONNCARET, U(Send(v, SCI_GETMAINSELECTION)));
  return static_cast<int32_t>(Send(v, SCI_LINEFROMPOSITION, U(caret))) + 1;
}
// A caret beyond its line's end (kept at the depth of a line emptied at a
// save, or at the edge of a rectangular selection) is drawn in the column of
// its virtual space too, and is counted there.
int32_t CodeView_GetCaretColumn(CodeView* v) {
  if (!Live(v)) return 1;
  const int64_t beyond = Send(v, SCI_GETSELECTIONNCARETVIRTUALSPACE, U(Send(v, SCI_GETMAINSELECTION)));
  return static_cast<int32_t>(Send(v, SCI_GETCOLUMN, U(Send(v, SCI_GETCURRENTPOS))) + beyond) + 1;
}
int64_t CodeView_GetSelectionStart(CodeView* v) { return Send(v, SCI_GETSELECTIONSTART); }
int64_t CodeView_GetSelectionEnd(CodeView* v) { return Send(v, SCI_GETSELECTIONEND); }
int64_t CodeView_GetSelectionLength(CodeView* v) {
  return Send(v, SCI_GETSELECTIONEND) - Send(v, SCI_GETSELECTIONSTART);
}
void CodeView_SetSelection(CodeView* v, int64_t anchor, int64_t caret) {
  Send(v, SCI_SETSEL, U(anchor), caret);
  KeepCaretColumn(v);
}
int32_t CodeView_GetCaretCount(CodeView* v) { return Live(v) ? static_cast<int32_t>(Send(v, SCI_GETSELECTIONS)) : 0; }
int64_t CodeView_GetCaretPosOf(CodeView* v, int32_t caret) {
  return Live(v) ? Send(v, SCI_GETSELECTIONNCARET, U(caret)) : 0;
}
void CodeView_SetCaretPosOf(CodeView* v, int32_t caret, int64_t position) {
  if (!Live(v) || caret < 0 || caret >= CodeView_GetCaretCount(v)) return;
  Send(v, SCI_SETSELECTIONNCARET, U(caret), position);
  Send(v, SCI_SETSELECTIONNANCHOR, U(caret), position);
  KeepCaretColumn(v);
}
std::u16string CodeView_GetSelectedText(CodeView* v) {
  return CodeView_GetTextRange(v, Send(v, SCI_GETSELECTIONSTART), Send(v, SCI_GETSELECTIONEND));
}
void CodeView_SelectLine(CodeView* v) {
  if (!Live(v)) return;
  const int64_t line = Send(v, SCI_LINEFROMPOSITION, U(Send(v, SCI_GETCURRENTPOS)));
  const int64_t start = LineStart(v, line);
  const int64_t end = line + 1 < Send(v, SCI_GETLINECOUNT) ? LineStart(v, line + 1) : Send(v, SCI_GETLENGTH);
  Send(v, SCI_SETSEL, U(start), end);
}
int64_t CodeView_LineFromPosition(CodeView* v, int64_t position) {
  return Send(v, SCI_LINEFROMPOSITION, U(position));
}
std::u16string CodeView_GetLineText(CodeView* v, int64_t line) {
  if (!Live(v) || line < 0 || line >= Send(v, SCI_GETLINECOUNT)) return {};
  return CodeView_GetTextRange(v, LineStart(v, line), LineEnd(v, line));
}
std::u16string CodeView_GetLinePrefix(CodeView* v) {
  if (!Live(v)) return {};
  const int64_t caret = Send(v, SCI_GETCURRENTPOS);
  return CodeView_GetTextRange(v, LineStart(v, Send(v, SCI_LINEFROMPOSITION, U(caret))), caret);
}
std::u16string CodeView_GetTextRange(CodeView* v, int64_t start, int64_t end) {
  if (!Live(v) || end <= start) return {};
  std::string bytes;
  bytes.reserve(static_cast<size_t>(end - start));
  for (int64_t p = start; p < end; ++p) bytes.push_back(static_cast<char>(Send(v, SCI_GETCHARAT, U(p))));
  return vx::Utf16FromUtf8(bytes);
}
void CodeView_GotoLine(CodeView* v, int64_t line, int32_t column, int32_t length) {
  if (!Live(v)) return;
  line = std::clamp<int64_t>(line, 0, std::max<int64_t>(0, Send(v, SCI_GETLINECOUNT) - 1));
  Send(v, SCI_ENSUREVISIBLEENFORCEPOLICY, U(line));
  const int64_t start = LineStart(v, line);
  const int64_t p = start + BytesOfUnits(v, line, column);
  Send(v, SCI_GOTOPOS, U(p));
  const int64_t q = start + BytesOfUnits(v, line, static_cast<int64_t>(column) + length);
  if (q > p) Send(v, SCI_SETSEL, U(p), q);
  Send(v, SCI_VERTICALCENTRECARET);
  KeepCaretColumn(v);
}
void CodeView_PointFromPosition(CodeView* v, int64_t position, int32_t* x, int32_t* y) {
  if (x) *x = static_cast<int32_t>(Send(v, SCI_POINTXFROMPOSITION, 0, position));
  if (y) *y = static_cast<int32_t>(Send(v, SCI_POINTYFROMPOSITION, 0, position));
}
bool CodeView_InCommentOrString(CodeView* v, int64_t position) {
  if (!Live(v) || !v->LexerSet || position <= 0) return false;
  const std::string_view lexer = v->LexerName;
  if (lexer != "vexa" && lexer != "vbscript") return false;
  // An edit leaves the styles stale from its line on, usually from the
  // caret's own; a repaint of the whole view on every key would follow
  // SCI_COLOURISE.
  EnsureStyledTo(v, position);
  // Line and block comments, closed and unclosed quoted texts.
  switch (Send(v, SCI_GETSTYLEAT, U(Send(v, SCI_POSITIONBEFORE, U(position))))) {
    case SCE_B_COMMENT: case SCE_B_COMMENTBLOCK: case SCE_B_STRING: case SCE_B_STRINGEOL: return true;
    default: return false;
  }
}
std::u16string CodeView_GetLineCode(CodeView* v, int64_t line) {
  std::u16string text = CodeView_GetLineText(v, line);
  if (text.empty() || !v->LexerSet) return text;
  if (const std::string_view lexer = v->LexerName; lexer != "vexa" && lexer != "vbscript") return text;
  int64_t pos = LineStart(v, line);
  EnsureStyledTo(v, LineEnd(v, line));
  // Most lines have no block comment: one style read at the start and a
  // look for its opening mark tell.
  if (Send(v, SCI_GETSTYLEAT, U(pos)) != SCE_B_COMMENTBLOCK && text.find(u"/'") == std::u16string::npos) return text;
  size_t lead = 0;
  while (lead < text.size() && (text[lead] == u' ' || text[lead] == u'\t')) ++lead;
  std::u16string code = text.substr(0, lead);
  pos += static_cast<int64_t>(lead);
  bool inComment = false;
  for (size_t i = lead; i < text.size();) {
    const char16_t c = text[i];
    const size_t units = (c & 0xFC00) == 0xD800 && i + 1 < text.size() ? 2 : 1;
    const bool commented = Send(v, SCI_GETSTYLEAT, U(pos)) == SCE_B_COMMENTBLOCK;
    if (!commented) code.append(text, i, units);
    else if (!inComment && code.size() > lead) code += u' ';
    inComment = commented;
    pos += c < 0x80 ? 1 : c < 0x800 ? 2 : units == 2 ? 4 : 3;
    i += units;
  }
  // A comment before the code leaves no blank in front of it either.
  size_t first = lead;
  while (first < code.size() && (code[first] == u' ' || code[first] == u'\t')) ++first;
  return code.erase(lead, first - lead);
}
std::u16string CodeView_GetWordAtCaret(CodeView* v) {
  if (!Live(v)) return {};
  const int64_t caret = Send(v, SCI_GETCURRENTPOS);
  return CodeView_GetTextRange(v, Send(v, SCI_WORDSTARTPOSITION, U(caret), 1), Send(v, SCI_WORDENDPOSITION, U(caret), 1));
}

// ---- View and metrics --------------------------------------------------------------------

int64_t CodeView_GetFirstVisibleLine(CodeView* v) { return Send(v, SCI_GETFIRSTVISIBLELINE); }
void CodeView_SetFirstVisibleLine(CodeView* v, int64_t line) { Send(v, SCI_SETFIRSTVISIBLELINE, U(line)); }
int64_t CodeView_GetTopDocLine(CodeView* v) {
  return Send(v, SCI_DOCLINEFROMVISIBLE, U(Send(v, SCI_GETFIRSTVISIBLELINE)));
}
void CodeView_SetTopDocLine(CodeView* v, int64_t line) {
  Send(v, SCI_SETFIRSTVISIBLELINE, U(Send(v, SCI_VISIBLEFROMDOCLINE, U(std::max<int64_t>(line, 0)))));
}
int64_t CodeView_GetDisplayLineCount(CodeView* v) {
  return Send(v, SCI_VISIBLEFROMDOCLINE, U(Send(v, SCI_GETLINECOUNT)));
}
int64_t CodeView_LinesOnScreen(CodeView* v) { return Send(v, SCI_LINESONSCREEN); }
int32_t CodeView_GetXOffset(CodeView* v) { return static_cast<int32_t>(Send(v, SCI_GETXOFFSET)); }
void CodeView_SetXOffset(CodeView* v, int32_t pixels) { Send(v, SCI_SETXOFFSET, U(pixels)); }
void CodeView_GetViewport(CodeView* v, int32_t* scrollWidth, int32_t* textWidth) {
  int64_t sw = 0, tw = 0;
  if (Live(v)) {
    const int64_t first = Send(v, SCI_GETFIRSTVISIBLELINE), n = Send(v, SCI_LINESONSCREEN);
    const int64_t count = Send(v, SCI_GETLINECOUNT), xoff = Send(v, SCI_GETXOFFSET);
    // The lines are measured as they are drawn, in their lexer's styles: a
    // text not styled yet (just loaded or edited, before its paint) would
    // give the plain style's widths, and its layouts, kept for the paint,
    // would be made again once the paint has styled it.
    if (v->LexerSet)
      EnsureStyledTo(v, LineEnd(v, std::min(count - 1, Send(v, SCI_DOCLINEFROMVISIBLE, U(first + n)))));
    const int64_t left = Send(v, SCI_POINTXFROMPOSITION, 0, LineStart(v, Send(v, SCI_DOCLINEFROMVISIBLE, U(first))));
    tw = std::max<int64_t>(0, v->Editor->width - xoff - left);
    int64_t previous = -1;
    for (int64_t i = 0; i <= n; ++i) {
      const int64_t t = Send(v, SCI_DOCLINEFROMVISIBLE, U(first + i));
      if (t >= count || t == previous) continue;
      previous = t;
      sw = std::max(sw, Send(v, SCI_POINTXFROMPOSITION, 0, LineEnd(v, t)) - left);
    }
    sw = std::max(sw, xoff + tw);
  }
  if (scrollWidth) *scrollWidth = static_cast<int32_t>(sw);
  if (textWidth) *textWidth = static_cast<int32_t>(tw);
}
int32_t CodeView_CharWidth(CodeView* v) {
  return static_cast<int32_t>(SendStr(v, SCI_TEXTWIDTH, STYLE_DEFAULT, "n"));
}
int32_t CodeView_GetFontSize(CodeView* v) { return static_cast<int32_t>(Send(v, SCI_STYLEGETSIZE, STYLE_DEFAULT)); }
int32_t CodeView_GetTextHeight(CodeView* v) { return static_cast<int32_t>(Send(v, SCI_TEXTHEIGHT, 0)); }
int32_t CodeView_GetMarginWidth(CodeView* v, int32_t margin) {
  return static_cast<int32_t>(Send(v, SCI_GETMARGINWIDTHN, U(margin)));
}
void CodeView_ZoomIn(CodeView* v) { Send(v, SCI_ZOOMIN); }
void CodeView_ZoomOut(CodeView* v) { Send(v, SCI_ZOOMOUT); }
void CodeView_ResetZoom(CodeView* v) { Send(v, SCI_SETZOOM, 0); }

// ---- Editing ----------------------------------------------------------------------------

void CodeView_LineDelete(CodeView* v) {
  if (!Live(v)) return;
  const CommandStep step = BeginCommandStep(v);
  Send(v, SCI_LINEDELETE);
  EndCommandStep(v, step);
}

void CodeView_DuplicateLines(CodeView* v) {
  if (!Live(v)) return;
  std::vector<Ends> ends = SelectionEnds(v);
  const int64_t main = Send(v, SCI_GETMAINSELECTION);
  // Each selection's lines once, the lowest first, so that the lines still
  // to copy keep their place; lines shared by two selections are one block.
  std::vector<std::pair<int64_t, int64_t>> blocks = LinesOf(v, ends);
  std::sort(blocks.begin(), blocks.end());
  std::vector<std::pair<int64_t, int64_t>> merged;
  for (const auto& b : blocks)
    if (!merged.empty() && b.first <= merged.back().second) merged.back().second = std::max(merged.back().second, b.second);
    else merged.push_back(b);
  const CommandStep step = BeginCommandStep(v);
  for (auto b = merged.rbegin(); b != merged.rend(); ++b) {
    const int64_t from = LineStart(v, b->first), to = LineEnd(v, b->second);
    if (from < to) {
      Send(v, SCI_SETSEL, U(from), to);
      Send(v, SCI_SELECTIONDUPLICATE);
    }
    const std::string eol = EolOf(Send(v, SCI_GETEOLMODE));
    SendStr(v, SCI_INSERTTEXT, U(to), eol);
    // The copy follows its lines: the ends below it move down with the text.
    const int64_t added = to - from + static_cast<int64_t>(eol.size());
    for (Ends& e : ends)
      for (int64_t* p : {&e.anchor, &e.caret})
        if (*p > to) *p += added;
  }
  SetSelectionEnds(v, ends, main);
  EndCommandStep(v, step);
}

namespace {

// The editor selects the moved lines whole, so the next key typed would
// replace them: the anchor and the caret go with their lines instead, at
// their columns.
void MoveLines(CodeView* v, uint32_t message) {
  if (!Live(v)) return;
  const bool plain = PlainSelection(v);
  const int64_t anchor = Send(v, SCI_GETANCHOR), caret = Send(v, SCI_GETCURRENTPOS);
  const int64_t anchorLine = Send(v, SCI_LINEFROMPOSITION, U(anchor)), caretLine = Send(v, SCI_LINEFROMPOSITION, U(caret));
  const int64_t first = Send(v, SCI_LINEFROMPOSITION, U(Send(v, SCI_GETSELECTIONSTART)));
  const CommandStep step = BeginCommandStep(v);
  Send(v, message);
  if (plain) {
    const int64_t by = Send(v, SCI_LINEFROMPOSITION, U(Send(v, SCI_GETSELECTIONSTART))) - first;
    Send(v, SCI_SETSEL, U(LineStart(v, anchorLine + by) + anchor - LineStart(v, anchorLine)),
         LineStart(v, caretLine + by) + caret - LineStart(v, caretLine));
    KeepCaretColumn(v);
  }
  EndCommandStep(v, step);
}

// A selection inside one line that holds all of the line's text (from
// within its indentation to its end) is shifted as a block of that one
// line: the editor's Tab would replace the text by an indentation, its
// Shift+Tab would only move the caret. The selection stays on the text.
bool ShiftSelectedLine(CodeView* v, bool forwards) {
  const int64_t anchor = Send(v, SCI_GETANCHOR), caret = Send(v, SCI_GETCURRENTPOS);
  if (!PlainSelection(v) || anchor == caret) return false;
  const int64_t line = Send(v, SCI_LINEFROMPOSITION, U(std::min(anchor, caret)));
  const int64_t indentEnd = Send(v, SCI_GETLINEINDENTPOSITION, U(line));
  if (Send(v, SCI_LINEFROMPOSITION, U(std::max(anchor, caret))) != line || std::min(anchor, caret) > indentEnd ||
      std::max(anchor, caret) < LineEnd(v, line))
    return false;
  int64_t width = Send(v, SCI_GETINDENT);
  if (width <= 0) width = Send(v, SCI_GETTABWIDTH);
  const int64_t indentation = Send(v, SCI_GETLINEINDENTATION, U(line));
  Send(v, SCI_SETLINEINDENTATION, U(line), std::max<int64_t>(0, indentation + (forwards ? width : -width)));
  const int64_t start = LineStart(v, line), by = Send(v, SCI_GETLINEINDENTPOSITION, U(line)) - indentEnd;
  // An end at the line's start stays there; one inside the indentation
  // goes to the text's new start.
  const auto moved = [&](int64_t p) { return p == start ? p : std::max(p, indentEnd) + by; };
  Send(v, SCI_SETSEL, U(moved(anchor)), moved(caret));
  return true;
}

void ShiftLines(CodeView* v, bool forwards) {
  if (!Live(v)) return;
  // Tab at a caret puts in an indentation as typing does, undone as typing is.
  if (forwards && Send(v, SCI_GETSELECTIONEMPTY)) {
    Send(v, SCI_TAB);
    return;
  }
  const CommandStep step = BeginCommandStep(v);
  if (!ShiftSelectedLine(v, forwards)) Send(v, forwards ? SCI_TAB : SCI_BACKTAB);
  EndCommandStep(v, step);
}

// Upper and lower case of the selection, keeping it.
void ChangeCase(CodeView* v, uint32_t message) {
  if (!Live(v)) return;
  const CommandStep step = BeginCommandStep(v);
  Send(v, message);
  EndCommandStep(v, step);
}

}  // namespace

void CodeView_MoveLinesUp(CodeView* v) { MoveLines(v, SCI_MOVESELECTEDLINESUP); }
void CodeView_MoveLinesDown(CodeView* v) { MoveLines(v, SCI_MOVESELECTEDLINESDOWN); }
void CodeView_Indent(CodeView* v) { ShiftLines(v, true); }
void CodeView_Unindent(CodeView* v) { ShiftLines(v, false); }
void CodeView_OpenLineBelow(CodeView* v) {
  // One undo step with what the new line makes auto-indent and auto-END do
  // (they run inside the line break's notification).
  if (!Live(v)) return;
  const CommandStep step = BeginCommandStep(v);
  Send(v, SCI_LINEEND);
  Send(v, SCI_NEWLINE);
  EndCommandStep(v, step);
}

void CodeView_CommentLines(CodeView* v, bool add, bool doubled) {
  if (!Live(v)) return;
  const std::vector<Ends> selections = SelectionEnds(v);
  const int64_t main = Send(v, SCI_GETMAINSELECTION);
  std::vector<int64_t> lines;
  for (auto [first, last] : LinesOf(v, selections))
    for (int64_t line = first; line <= last; ++line) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  const std::string prefix = doubled ? "'' " : "' ";
  // The selection stays on the lines it covered, so Uncomment can follow
  // Comment without selecting again: each end keeps its line and moves with
  // the text after that line's indentation; an end inside removed marks
  // goes to the indentation. Lines keep their count, so ends on lines
  // outside the touched ones keep their place. A caret with nothing
  // selected at the indentation (a blank line auto-indent left, a caret
  // after Home) goes past the added marks, so what is typed next follows
  // them instead of standing in front of the comment.
  struct End {
    int64_t line, column;
    bool typing;
  };
  std::vector<End> ends;
  for (const Ends& e : selections)
    for (int64_t pos : {e.anchor, e.caret}) {
      const int64_t line = Send(v, SCI_LINEFROMPOSITION, U(pos));
      ends.push_back(End{line, pos - LineStart(v, line), add && e.anchor == e.caret});
    }
  const CommandStep step = BeginCommandStep(v);
  for (int64_t line : lines) {
    const int64_t p = Send(v, SCI_GETLINEINDENTPOSITION, U(line));
    const int64_t indent = p - LineStart(v, line);
    int64_t change = 0;
    if (add) {
      SendStr(v, SCI_INSERTTEXT, U(p), prefix);
      change = static_cast<int64_t>(prefix.size());
    } else if (Send(v, SCI_GETCHARAT, U(p)) == '\'') {
      int64_t n = 1;
      if (Send(v, SCI_GETCHARAT, U(p + 1)) == '\'') ++n;
      if (Send(v, SCI_GETCHARAT, U(p + n)) == ' ') ++n;
      Send(v, SCI_DELETERANGE, U(p), n);
      change = -n;
    }
    for (End& e : ends)
      if (e.line == line && (e.column > indent || (e.typing && e.column == indent)))
        e.column = std::max(indent, e.column + change);
  }
  std::vector<Ends> after;
  for (size_t i = 0; i + 1 < ends.size(); i += 2)
    after.push_back({LineStart(v, ends[i].line) + ends[i].column, LineStart(v, ends[i + 1].line) + ends[i + 1].column});
  SetSelectionEnds(v, after, main);
  EndCommandStep(v, step);
}

void CodeView_UpperCase(CodeView* v) { ChangeCase(v, SCI_UPPERCASE); }
void CodeView_LowerCase(CodeView* v) { ChangeCase(v, SCI_LOWERCASE); }

void CodeView_MixedCase(CodeView* v) {
  if (!Live(v)) return;
  // Each selection on its own, as Upper and Lower Case do: those of several
  // carets, or a column selection line by line (not the text between its
  // lines). Only ASCII letters change, so every position keeps its place.
  const bool column = !StreamSelections(v);
  const int64_t rectAnchor = column ? Send(v, SCI_GETRECTANGULARSELECTIONANCHOR) : 0;
  const int64_t rectCaret = column ? Send(v, SCI_GETRECTANGULARSELECTIONCARET) : 0;
  std::vector<Ends> ranges;
  bool any = false;
  for (int64_t i = 0, n = Send(v, SCI_GETSELECTIONS); i < n; ++i) {
    ranges.push_back({Send(v, SCI_GETSELECTIONNSTART, U(i)), Send(v, SCI_GETSELECTIONNEND, U(i))});
    any = any || ranges.back().caret > ranges.back().anchor;
  }
  if (!any) return;
  const int64_t main = Send(v, SCI_GETMAINSELECTION);
  const CommandStep step = BeginCommandStep(v);
  for (const Ends& r : ranges) {
    if (r.caret <= r.anchor) continue;
    std::u16string text = CodeView_GetTextRange(v, r.anchor, r.caret);
    // Letters are lowered, then each word's first letter raised; non-ASCII
    // units count as word characters and keep their case.
    bool inWord = false;
    for (char16_t& c : text) {
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
      const bool lower = c >= u'a' && c <= u'z';
      if (lower && !inWord) c = static_cast<char16_t>(c - u'a' + u'A');
      inWord = c == u'_' || (c >= u'0' && c <= u'9') || lower || c >= 0x80;
    }
    Send(v, SCI_SETTARGETSTART, U(r.anchor));
    Send(v, SCI_SETTARGETEND, U(r.caret));
    ReplaceTarget(v, Utf8(text), false);
  }
  // The changed text selected, from its start.
  if (column) {
    Send(v, SCI_SETRECTANGULARSELECTIONANCHOR, U(rectAnchor));
    Send(v, SCI_SETRECTANGULARSELECTIONCARET, U(rectCaret));
  } else {
    SetSelectionEnds(v, ranges, main);
  }
  EndCommandStep(v, step);
}

void CodeView_InsertLineAfter(CodeView* v, int64_t line, std::u16string_view text) {
  if (!Live(v)) return;
  const std::string bytes = std::string(EolOf(Send(v, SCI_GETEOLMODE))) + Utf8(text);
  SendStr(v, SCI_INSERTTEXT, U(LineEnd(v, line)), bytes);
}

void CodeView_RemoveLine(CodeView* v, int64_t line) {
  if (!Live(v) || line < 0 || line >= Send(v, SCI_GETLINECOUNT)) return;
  const int64_t from = line > 0 ? LineEnd(v, line - 1) : 0;
  const int64_t to = line > 0 ? LineEnd(v, line) : Send(v, SCI_POSITIONFROMLINE, U(line + 1));
  if (to > from) Send(v, SCI_DELETERANGE, U(from), to - from);
}

int64_t CodeView_GetLineEndPosition(CodeView* v, int64_t line) { return Live(v) ? LineEnd(v, line) : 0; }
int64_t CodeView_GetLineStartPosition(CodeView* v, int64_t line) { return Live(v) ? LineStart(v, line) : 0; }

bool CodeView_TrimTrailingBlanks(CodeView* v) {
  if (!Live(v)) return false;
  bool changed = false;
  // From the last line up, so that the positions still to visit stay put.
  for (int64_t line = Send(v, SCI_GETLINECOUNT) - 1; line >= 0; --line) {
    const int64_t start = LineStart(v, line);
    const int64_t end = Send(v, SCI_GETLINEENDPOSITION, U(line));
    int64_t cut = end;
    while (cut > start) {
      const int64_t c = Send(v, SCI_GETCHARAT, U(cut - 1));
      if (c != ' ' && c != '\t') break;
      --cut;
    }
    if (cut == end) continue;
    if (!changed) Send(v, SCI_BEGINUNDOACTION);
    changed = true;
    Send(v, SCI_DELETERANGE, U(cut), end - cut);
  }
  if (changed) Send(v, SCI_ENDUNDOACTION);
  return changed;
}

void CodeView_BeginUndoStep(CodeView* v) { Send(v, SCI_BEGINUNDOACTION); }
void CodeView_EndUndoStep(CodeView* v) { Send(v, SCI_ENDUNDOACTION); }
void CodeView_NewLine(CodeView* v) { Send(v, SCI_NEWLINE); }

void CodeView_ReplaceIndent(CodeView* v, int64_t line, std::u16string_view text) {
  if (!Live(v)) return;
  CodeView_SetLineIndent(v, line, text);
  Send(v, SCI_GOTOPOS, U(LineStart(v, line) + static_cast<int64_t>(Utf8(text).size())));
  KeepCaretColumn(v);
}

void CodeView_SetLineIndent(CodeView* v, int64_t line, std::u16string_view text) {
  if (!Live(v) || line < 0 || line >= Send(v, SCI_GETLINECOUNT)) return;
  Send(v, SCI_SETTARGETSTART, U(LineStart(v, line)));
  Send(v, SCI_SETTARGETEND, U(Send(v, SCI_GETLINEINDENTPOSITION, U(line))));
  ReplaceTarget(v, Utf8(text), false);
}

int64_t CodeView_GetCaretVirtualSpace(CodeView* v) {
  return Live(v) ? Send(v, SCI_GETSELECTIONNCARETVIRTUALSPACE, U(Send(v, SCI_GETMAINSELECTION))) : 0;
}

bool CodeView_EmptyBlankLine(CodeView* v, int64_t line) {
  if (!Live(v) || line < 0 || line >= Send(v, SCI_GETLINECOUNT)) return false;
  const int64_t start = LineStart(v, line), end = LineEnd(v, line);
  if (end <= start) return false;
  for (int64_t p = start; p < end; ++p) {
    const auto c = static_cast<char>(Send(v, SCI_GETCHARAT, U(p)));
    if (c != ' ' && c != '\t') return false;
  }
  const int64_t caret = Send(v, SCI_GETCURRENTPOS);
  const bool here = Send(v, SCI_LINEFROMPOSITION, U(caret)) == line && Send(v, SCI_GETANCHOR) == caret;
  const int64_t column = Send(v, SCI_GETCOLUMN, U(caret));
  Send(v, SCI_DELETERANGE, U(start), end - start);
  if (here && column > 0) {
    Send(v, SCI_SETSELECTIONNCARETVIRTUALSPACE, 0, column);
    Send(v, SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0, column);
  }
  return true;
}

void CodeView_ReplaceRange(CodeView* v, int64_t start, int64_t end, std::u16string_view text) {
  if (!Live(v)) return;
  const std::string bytes = Utf8(text);
  Send(v, SCI_SETTARGETSTART, U(start));
  Send(v, SCI_SETTARGETEND, U(end));
  ReplaceTarget(v, bytes, false);
  Send(v, SCI_GOTOPOS, U(start + static_cast<int64_t>(bytes.size())));
  KeepCaretColumn(v);
}

void CodeView_ReplaceLines(CodeView* v, int64_t firstLine, int64_t lastLine, std::u16string_view text) {
  if (!Live(v)) return;
  const std::string bytes = Utf8(text);
  const int64_t end =
      lastLine + 1 >= Send(v, SCI_GETLINECOUNT) ? Send(v, SCI_GETLENGTH) : LineStart(v, lastLine + 1);
  Send(v, SCI_BEGINUNDOACTION);
  Send(v, SCI_SETTARGETSTART, U(LineStart(v, firstLine)));
  Send(v, SCI_SETTARGETEND, U(end));
  ReplaceTarget(v, bytes, false);
  Send(v, SCI_ENDUNDOACTION);
}

// ---- Folding -----------------------------------------------------------------------------

namespace {

// A fold that hid the caret's line leaves the caret at the end of the
// visible header line of that fold: the editor would otherwise go on typing
// into lines nobody sees, under a status bar naming a line not shown.
void CaretOutOfFolds(CodeView* v) {
  int64_t line = Send(v, SCI_LINEFROMPOSITION, U(Send(v, SCI_GETCURRENTPOS)));
  if (Send(v, SCI_GETLINEVISIBLE, U(line))) return;
  while (line > 0 && !Send(v, SCI_GETLINEVISIBLE, U(line))) {
    const int64_t parent = Send(v, SCI_GETFOLDPARENT, U(line));
    line = parent >= 0 && parent < line ? parent : line - 1;
  }
  Send(v, SCI_GOTOPOS, U(LineEnd(v, line)));
  KeepCaretColumn(v);
}

}  // namespace

void CodeView_ToggleFoldAt(CodeView* v, int64_t line) {
  if (!(Send(v, SCI_GETFOLDLEVEL, U(line)) & SC_FOLDLEVELHEADERFLAG)) return;
  Send(v, SCI_TOGGLEFOLD, U(line));
  CaretOutOfFolds(v);
}

void CodeView_ToggleFoldAtCaret(CodeView* v, bool withChildren) {
  if (!Live(v)) return;
  int64_t line = Send(v, SCI_LINEFROMPOSITION, U(Send(v, SCI_GETCURRENTPOS)));
  if (!(Send(v, SCI_GETFOLDLEVEL, U(line)) & SC_FOLDLEVELHEADERFLAG)) line = Send(v, SCI_GETFOLDPARENT, U(line));
  if (line < 0) return;
  if (withChildren)
    Send(v, SCI_FOLDCHILDREN, U(line), Send(v, SCI_GETFOLDEXPANDED, U(line)) ? SC_FOLDACTION_CONTRACT : SC_FOLDACTION_EXPAND);
  else
    Send(v, SCI_TOGGLEFOLD, U(line));
  CaretOutOfFolds(v);
}

void CodeView_FoldAll(CodeView* v, bool contract) {
  if (!Live(v)) return;
  Send(v, SCI_COLOURISE, 0, -1);
  Send(v, SCI_FOLDALL, contract ? SC_FOLDACTION_CONTRACT : SC_FOLDACTION_EXPAND);
  CaretOutOfFolds(v);
}

// ---- Markers -------------------------------------------------------------------------------

int32_t CodeView_MarkLine(CodeView* v, int64_t line) {
  return Live(v) ? static_cast<int32_t>(Send(v, SCI_MARKERADD, U(line), kMarkerLineMark)) : -1;
}
int64_t CodeView_MarkedLine(CodeView* v, int32_t handle) {
  return Live(v) && handle >= 0 ? Send(v, SCI_MARKERLINEFROMHANDLE, U(handle)) : -1;
}
void CodeView_Unmark(CodeView* v, int32_t handle) {
  if (Live(v) && handle >= 0) Send(v, SCI_MARKERDELETEHANDLE, U(handle));
}

void CodeView_ToggleBookmark(CodeView* v, int64_t line) { ToggleMarker(v, line, kMarkerBookmark); }
bool CodeView_HasBookmark(CodeView* v, int64_t line) { return Send(v, SCI_MARKERGET, U(line)) & 1; }
std::vector<int32_t> CodeView_GetBookmarkLines(CodeView* v) { return MarkerLines(v, kMarkerBookmark); }
void CodeView_SetBookmarkLines(CodeView* v, const std::vector<int32_t>& lines) {
  SetMarkerLines(v, kMarkerBookmark, lines);
}
void CodeView_ClearBookmarks(CodeView* v) { Send(v, SCI_MARKERDELETEALL, kMarkerBookmark); }
void CodeView_ToggleBreakpoint(CodeView* v, int64_t line) { ToggleMarker(v, line, kMarkerBreakpoint); }
bool CodeView_HasBreakpoint(CodeView* v, int64_t line) { return Send(v, SCI_MARKERGET, U(line)) & 2; }
std::vector<int32_t> CodeView_GetBreakpointLines(CodeView* v) { return MarkerLines(v, kMarkerBreakpoint); }
void CodeView_SetBreakpointLines(CodeView* v, const std::vector<int32_t>& lines) {
  SetMarkerLines(v, kMarkerBreakpoint, lines);
}
void CodeView_ClearBreakpoints(CodeView* v) { Send(v, SCI_MARKERDELETEALL, kMarkerBreakpoint); }

void CodeView_SetDebugLine(CodeView* v, int64_t line) {
  if (!Live(v)) return;
  Send(v, SCI_MARKERDELETEALL, kMarkerDebugArrow);
  Send(v, SCI_MARKERDELETEALL, kMarkerDebugLine);
  if (line >= 0) {
    Send(v, SCI_MARKERADD, U(line), kMarkerDebugArrow);
    Send(v, SCI_MARKERADD, U(line), kMarkerDebugLine);
  }
}

int64_t CodeView_GetDebugLine(CodeView* v) { return Live(v) ? Send(v, SCI_MARKERNEXT, 0, 4) : -1; }

bool CodeView_GotoNextBookmark(CodeView* v, bool forward) {
  if (!Live(v)) return false;
  const int64_t c = Send(v, SCI_LINEFROMPOSITION, U(Send(v, SCI_GETCURRENTPOS)));
  int64_t found = -1;
  if (forward) {
    found = Send(v, SCI_MARKERNEXT, U(c + 1), 1);
    if (found < 0) found = Send(v, SCI_MARKERNEXT, 0, 1);
  } else {
    if (c > 0) found = Send(v, SCI_MARKERPREVIOUS, U(c - 1), 1);
    if (found < 0) found = Send(v, SCI_MARKERPREVIOUS, U(Send(v, SCI_GETLINECOUNT)), 1);
  }
  if (found < 0) return false;
  CodeView_GotoLine(v, found, 0, 0);
  return true;
}

// ---- Search and replace --------------------------------------------------------------------

namespace {

bool FindFromSelection(CodeView* v, std::u16string_view text, const SearchOptions& o, bool forward,
                       bool skipEmptyAtCaret) {
  if (!Live(v) || text.empty()) return false;
  const std::string t = Utf8(text);
  int64_t rs = 0, re = 0;
  Region(v, o, &rs, &re);
  const int64_t ss = Send(v, SCI_GETSELECTIONSTART), se = Send(v, SCI_GETSELECTIONEND);
  // The empty match the caret stands on (^\s*$ on a blank line) is the
  // current one: the next search forward starts a character further, or
  // Enter would find it again and never move on.
  auto isCurrent = [&](int64_t at) {
    return skipEmptyAtCaret && at >= 0 && ss == se && at == ss && TargetEnd(v) == at;
  };
  StartSearch(v);
  const int64_t found = OnSearchStack(o.Regex != 0, [&]() -> int64_t {
    int64_t hit = -1;
    if (forward) {
      int64_t s = se;
      if (s < rs || s > re) s = rs;
      hit = SearchStretch(v, t, o, s, re);
      if (isCurrent(hit)) hit = s < re ? SearchStretch(v, t, o, Send(v, SCI_POSITIONAFTER, U(s)), re) : -1;
      if (hit == -1) hit = SearchStretch(v, t, o, rs, s);
    } else if (o.Regex) {
      // The same steps as forward, mirrored: the empty match the caret stands
      // on is the current one, so the search starts a character before it.
      const int64_t s = rs <= ss && ss < re ? ss : re;
      hit = LastRegexMatch(v, t, o, rs, s);
      if (isCurrent(hit)) hit = s > rs ? LastRegexMatch(v, t, o, rs, Send(v, SCI_POSITIONBEFORE, U(s))) : -1;
      if (hit == -1) hit = LastRegexMatch(v, t, o, s, re);
    } else {
      const int64_t s = rs <= ss && ss < re ? ss : re;
      hit = SearchStretch(v, t, o, s, rs);
      if (hit < 0) hit = SearchStretch(v, t, o, re, s);
    }
    return hit;
  });
  if (found < 0) return false;
  const int64_t ms = TargetStart(v), me = TargetEnd(v);
  Send(v, SCI_ENSUREVISIBLEENFORCEPOLICY, U(Send(v, SCI_LINEFROMPOSITION, U(ms))));
  Send(v, SCI_SETSEL, U(ms), me);
  Send(v, SCI_SCROLLCARET);
  KeepCaretColumn(v);
  return true;
}

}  // namespace

bool CodeView_FindNext(CodeView* v, std::u16string_view text, const SearchOptions& o, bool forward) {
  return FindFromSelection(v, text, o, forward, true);
}

bool CodeView_FindFromSelectionStart(CodeView* v, std::u16string_view text, const SearchOptions& o) {
  if (!Live(v)) return false;
  CodeView_GotoPos(v, Send(v, SCI_GETSELECTIONSTART));
  return FindFromSelection(v, text, o, true, false);
}

int32_t CodeView_CountMatches(CodeView* v, std::u16string_view text, const SearchOptions& o) {
  if (!Live(v) || text.empty()) return 0;
  StartSearch(v);
  const std::string t = Utf8(text);
  int64_t rs = 0, re = 0;
  Region(v, o, &rs, &re);
  return OnSearchStack(o.Regex != 0, [&] {
    int32_t count = 0;
    // Up to and with the region's end, as find and replace all go: $ on the
    // empty last line is a match there.
    for (int64_t p = rs; p <= re;) {
      if (SearchStretch(v, t, o, p, re) < 0) break;
      ++count;
      p = AfterMatch(v, TargetStart(v), TargetEnd(v));
    }
    return count;
  });
}

int32_t CodeView_MatchOrdinal(CodeView* v, std::u16string_view text, const SearchOptions& o) {
  if (!Live(v) || text.empty()) return 0;
  StartSearch(v);
  const std::string t = Utf8(text);
  int64_t rs = 0, re = 0;
  Region(v, o, &rs, &re);
  const int64_t ss = Send(v, SCI_GETSELECTIONSTART), se = Send(v, SCI_GETSELECTIONEND);
  return OnSearchStack(o.Regex != 0, [&] {
    int32_t k = 1;
    for (int64_t p = rs; p <= re; ++k) {
      if (SearchStretch(v, t, o, p, re) < 0) break;
      const int64_t ms = TargetStart(v), me = TargetEnd(v);
      if (ms == ss && me == se) return k;
      if (ms > ss) break;
      p = AfterMatch(v, ms, me);
    }
    return 0;
  });
}

void CodeView_HighlightAll(CodeView* v, std::u16string_view text, const SearchOptions& o) {
  if (!Live(v)) return;
  Send(v, SCI_SETINDICATORCURRENT, kIndicatorFind);
  Send(v, SCI_INDICATORCLEARRANGE, 0, Send(v, SCI_GETLENGTH));
  StartSearch(v);
  if (text.empty()) return;
  const std::string t = Utf8(text);
  int64_t rs = 0, re = 0;
  Region(v, o, &rs, &re);
  // The selected match (the current one) keeps the plain selection colour:
  // the translucent mark over it would take most of its contrast away.
  const int64_t selStart = Send(v, SCI_GETSELECTIONSTART), selEnd = Send(v, SCI_GETSELECTIONEND);
  const auto marks = OnSearchStack(o.Regex != 0, [&] {
    std::vector<std::pair<int64_t, int64_t>> found;
    for (int64_t p = rs; p < re;) {
      if (SearchStretch(v, t, o, p, re) < 0) break;
      const int64_t ms = TargetStart(v), me = TargetEnd(v);
      if (me > ms && !(ms == selStart && me == selEnd)) found.emplace_back(ms, me);
      p = AfterMatch(v, ms, me);
    }
    return found;
  });
  for (const auto& [ms, me] : marks) {
    Send(v, SCI_SETINDICATORCURRENT, kIndicatorFind);
    Send(v, SCI_INDICATORFILLRANGE, U(ms), me - ms);
  }
}

bool CodeView_ReplaceSelection(CodeView* v, std::u16string_view text, std::u16string_view replacement,
                               const SearchOptions& o) {
  if (!Live(v) || text.empty()) return false;
  const std::string t = Utf8(text);
  const int64_t ss = Send(v, SCI_GETSELECTIONSTART), se = Send(v, SCI_GETSELECTIONEND);
  StartSearch(v);
  const bool selectedMatch = se > ss && OnSearchStack(o.Regex != 0, [&] {
    if (SearchStretch(v, t, o, ss, se) == ss && TargetEnd(v) == se) return true;
    if (!o.Regex) return false;
    // An expression that looks past its match (x(?=1)) fails on the selected
    // text alone: it is looked for again with the rest of the line after it.
    int64_t rs = 0, re = 0;
    Region(v, o, &rs, &re);
    const int64_t lineEnd = Send(v, SCI_GETLINEENDPOSITION, U(Send(v, SCI_LINEFROMPOSITION, U(se))));
    return SearchStretch(v, t, o, ss, std::max(se, std::min(re, lineEnd))) == ss && TargetEnd(v) == se;
  });
  SearchOptions next = o;
  if (selectedMatch) {
    const int64_t before = Send(v, SCI_GETLENGTH);
    ReplaceTarget(v, Utf8(replacement), o.Regex != 0);
    const int64_t end = TargetEnd(v);
    Send(v, SCI_SETSEL, U(end), end);
    // The searched range grows and shrinks with its text: with its old end
    // a match just before that end was missed, and the search wrapped round
    // to a match inside the text just put in.
    if (next.InSelection && next.RangeStart < next.RangeEnd) {
      const int64_t grown = Send(v, SCI_GETLENGTH) - before;
      if (se <= next.RangeStart) next.RangeStart += grown;  // a match chosen before the range
      if (ss < next.RangeEnd) next.RangeEnd += grown;
    }
  }
  return CodeView_FindNext(v, text, next, true);
}

int32_t CodeView_ReplaceAll(CodeView* v, std::u16string_view text, std::u16string_view replacement,
                            const SearchOptions& o) {
  if (!Live(v) || text.empty()) return 0;
  // The component leaves a read-only text as it is: no match is replaced,
  // and none may be counted as if it were.
  if (Send(v, SCI_GETREADONLY)) return 0;
  const std::string t = Utf8(text), r = Utf8(replacement);
  int64_t rs = 0, re = 0;
  Region(v, o, &rs, &re);
  int32_t count = 0;
  // A thread for each search would cost more than the replacing: only lines
  // long enough to need the deep stack get it. Replacements only lengthen
  // the line the scan has come to; the lines after it are as checked here.
  const bool longLines = o.Regex && HasLongLine(v, rs, re);
  StartSearch(v);
  Send(v, SCI_BEGINUNDOACTION);
  for (int64_t p = rs; !(re < p);) {
    const int64_t line = Send(v, SCI_LINEFROMPOSITION, U(p));
    const bool deep = longLines || (o.Regex && LineEnd(v, line) - LineStart(v, line) > kShallowLineBytes);
    if (OnSearchStack(deep, [&] { return SearchStretch(v, t, o, p, re); }) < 0) break;
    const int64_t ms = TargetStart(v);
    const bool empty = TargetEnd(v) == ms;
    const int64_t before = Send(v, SCI_GETLENGTH);
    ReplaceTarget(v, r, o.Regex != 0);
    const int64_t length = Send(v, SCI_GETLENGTH);
    re += length - before;
    const int64_t end = TargetEnd(v);
    p = end > ms ? end : ms + 1;
    // An empty match (x* before a letter, ^, $) is found again where the
    // inserted text ends: the scan steps over the next character, or the
    // replacement would be inserted there without end.
    if (empty) p = end < length ? Send(v, SCI_POSITIONAFTER, U(end)) : end + 1;
    ++count;
  }
  Send(v, SCI_ENDUNDOACTION);
  return count;
}

bool CodeView_SearchCalledOff(CodeView* v) {
  return Live(v) && Send(v, SCI_GETSTATUS) == SC_STATUS_WARN_REGEX_STEPS;
}

std::vector<SearchMatch> CodeView_FindAll(CodeView* v, std::u16string_view text, const SearchOptions& o,
                                          int32_t maxCount, bool* regexFailed) {
  if (regexFailed) *regexFailed = false;
  if (!Live(v) || text.empty() || maxCount <= 0) return {};
  const std::string t = Utf8(text);
  Send(v, SCI_SETSTATUS, 0);
  const int64_t length = Send(v, SCI_GETLENGTH);
  return OnSearchStack(o.Regex != 0, [&] {
    std::vector<SearchMatch> out;
    int64_t p = 0, previous = 0, chars = 0;
    while (p <= length && static_cast<int32_t>(out.size()) < maxCount) {
      const int64_t found = SearchStretch(v, t, o, p, length);
      if (found < 0) {
        if (regexFailed) *regexFailed = found == -2 || Send(v, SCI_GETSTATUS) == SC_STATUS_WARN_REGEX;
        if (found != kCalledOff) Send(v, SCI_SETSTATUS, 0);
        break;
      }
      const int64_t s = TargetStart(v), e = TargetEnd(v);
      if (s >= e) {
        p = s + 1;
        continue;
      }
      p = e;
      const int64_t line = Send(v, SCI_LINEFROMPOSITION, U(s));
      chars += Send(v, SCI_COUNTCHARACTERS, U(previous), s);
      out.push_back({static_cast<int32_t>(chars), static_cast<int32_t>(Send(v, SCI_COUNTCHARACTERS, U(s), e)),
                     static_cast<int32_t>(line),
                     static_cast<int32_t>(Send(v, SCI_COUNTCHARACTERS, U(LineStart(v, line)), s))});
      previous = s;
    }
    return out;
  });
}

// ---- Diagnostics ------------------------------------------------------------------------------

namespace {

int32_t ByteAt(const CodeView* v, int64_t p) { return static_cast<int32_t>(Send(v, SCI_GETCHARAT, U(p)) & 0xFF); }

// A byte of a name or a number, as the compiler reads one: the token a
// diagnostic given at one point stands for.
bool IsTokenByte(int32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c >= 0x80;
}

bool IsDigit(int32_t c) { return c >= '0' && c <= '9'; }

// The string literal that holds a point, its "!" or "$" prefix and both
// quotes included: the line is read from its start, since only that tells an
// opening quote from a closing one. Doubled quotes stay inside; a backslash
// in an escaped ("!") string takes the next byte along; an unterminated
// string runs to the line end; a comment ends the reading.
bool StringAtPoint(const CodeView* v, int64_t lineStart, int64_t lineEnd, int64_t p, int64_t* start,
                   int64_t* end) {
  for (int64_t q = lineStart; q < lineEnd && q <= p;) {
    const int32_t c = ByteAt(v, q);
    if (c == '\'') return false;
    const bool prefixed = (c == '!' || c == '$') && q + 1 < lineEnd && ByteAt(v, q + 1) == '"';
    if (c != '"' && !prefixed) {
      ++q;
      continue;
    }
    const int64_t s = q;
    const bool escaped = c == '!';
    q += prefixed ? 2 : 1;
    while (q < lineEnd) {
      const int32_t b = ByteAt(v, q);
      if (b == '"' && q + 1 < lineEnd && ByteAt(v, q + 1) == '"') {
        q += 2;
      } else if (b == '"') {
        ++q;
        break;
      } else {
        q += escaped && b == '\\' && q + 1 < lineEnd ? 2 : 1;
      }
    }
    if (p < q) {
      *start = s;
      *end = q;
      return true;
    }
  }
  return false;
}

// The number that starts at a point: digits with a fraction and an exponent
// ("3.25e-2"), a radix form ("&HFF") or a leading-dot fraction (".5"), each
// with its type suffix; false when no number starts there.
bool NumberAtPoint(const CodeView* v, int64_t lineStart, int64_t lineEnd, int64_t p, int64_t* start,
                   int64_t* end) {
  const int32_t c = ByteAt(v, p);
  const int32_t next = p + 1 < lineEnd ? ByteAt(v, p + 1) : 0;
  const bool radix = c == '&' && (next == 'h' || next == 'H' || next == 'o' || next == 'O' || next == 'b' ||
                                  next == 'B' || IsDigit(next));
  if (!IsDigit(c) && !radix && !(c == '.' && IsDigit(next))) return false;
  // A digit inside a name ("Item2") is the name's.
  if (!radix && p > lineStart && (IsTokenByte(ByteAt(v, p - 1)) || ByteAt(v, p - 1) == '.')) return false;
  int64_t e = p + 1;
  while (e < lineEnd) {
    const int32_t b = ByteAt(v, e);
    const bool exponent = !radix && (b == '+' || b == '-') &&
                          (ByteAt(v, e - 1) == 'e' || ByteAt(v, e - 1) == 'E' || ByteAt(v, e - 1) == 'd' ||
                           ByteAt(v, e - 1) == 'D');
    const bool fraction = !radix && b == '.' && e + 1 < lineEnd && IsDigit(ByteAt(v, e + 1));
    if (!IsTokenByte(b) && !exponent && !fraction) break;
    ++e;
  }
  // The type sigils that may close a number ("10&", "2.5#").
  if (e < lineEnd) {
    const int32_t b = ByteAt(v, e);
    if (b == '!' || b == '#' || b == '%' || b == '&') ++e;
  }
  *start = p;
  *end = e;
  return true;
}

// The token at a point of a line, [*start, *end): a string literal, a
// number or a name whole, any other character by itself. A point on the trailing blanks or the end
// of the line stands for the line's last visible character, which is what
// the fault follows ("print(" missing its argument): a mark on blanks or on
// the line end shows nothing a reader would take for the place.
void TokenAtPoint(const CodeView* v, int64_t lineStart, int64_t lineEnd, int64_t* start, int64_t* end) {
  int64_t p = std::min(*start, lineEnd);
  int64_t last = lineEnd;
  while (last > lineStart && (ByteAt(v, last - 1) == ' ' || ByteAt(v, last - 1) == '\t')) --last;
  if (p >= last && last > lineStart) p = Send(v, SCI_POSITIONBEFORE, U(last));
  if (p >= lineEnd) {  // an empty line: one byte of the line end, as for a range
    *start = p;
    *end = p + 1;
    return;
  }
  if (StringAtPoint(v, lineStart, lineEnd, p, start, end)) return;
  if (NumberAtPoint(v, lineStart, lineEnd, p, start, end)) return;
  if (!IsTokenByte(ByteAt(v, p))) {
    *start = p;
    *end = Send(v, SCI_POSITIONAFTER, U(p));
    return;
  }
  int64_t s = p, e = p;
  while (s > lineStart && IsTokenByte(ByteAt(v, s - 1))) --s;
  while (e < lineEnd && IsTokenByte(ByteAt(v, e))) ++e;
  *start = s;
  *end = e;
}

}  // namespace

bool CodeView_DiagnosticRange(CodeView* v, int64_t line, int32_t column, int64_t endLine, int32_t endColumn,
                              int64_t* startOut, int64_t* endOut) {
  if (!Live(v) || line <= 0 || line > Send(v, SCI_GETLINECOUNT)) return false;
  const int64_t lineStart = LineStart(v, line - 1), lineEnd = LineEnd(v, line - 1);
  int64_t start = lineStart + BytesOfUnits(v, line - 1, column - 1);
  int64_t end = 0;
  // Most diagnostics are given at one point, which the compiler writes as a
  // range of one character (the end one column past the start): the token
  // there is what the reader looks for, so an undeclared "Totl" is marked
  // whole rather than under its first letter. Longer ranges stay as given.
  if (endLine == line && endColumn > 0 && endColumn <= column + 1) {
    TokenAtPoint(v, lineStart, lineEnd, &start, &end);
  } else {
    // A range that starts at the end of the line marks the line's last
    // character: a mark on the line end itself has no width to show.
    if (start >= lineEnd && lineEnd > lineStart) start = Send(v, SCI_POSITIONBEFORE, U(lineEnd));
    if (endLine <= 0 || endColumn <= 0)
      end = lineEnd;
    else
      end = LineStart(v, endLine - 1) + BytesOfUnits(v, endLine - 1, endColumn - 1);
    end = std::max(end, start + 1);
  }
  *startOut = start;
  *endOut = end;
  return true;
}

void CodeView_MarkDiagnostic(CodeView* v, int64_t line, int32_t column, int64_t endLine, int32_t endColumn,
                             bool isError) {
  int64_t start = 0, end = 0;
  if (!CodeView_DiagnosticRange(v, line, column, endLine, endColumn, &start, &end)) return;
  Send(v, SCI_SETINDICATORCURRENT, isError ? kIndicatorError : kIndicatorWarning);
  Send(v, SCI_INDICATORFILLRANGE, U(start), end - start);
}

void CodeView_GotoDiagnostic(CodeView* v, int64_t line, int32_t column, int64_t endLine, int32_t endColumn) {
  int64_t start = 0, end = 0;
  // Without an end on its own line the diagnostic names a place, not a
  // stretch of text: the caret goes there and nothing is selected.
  if (endLine != line || endColumn <= 0 || !CodeView_DiagnosticRange(v, line, column, endLine, endColumn, &start, &end)) {
    CodeView_GotoLine(v, line - 1, column < 2 ? 0 : column - 1, 0);
    return;
  }
  Send(v, SCI_ENSUREVISIBLEENFORCEPOLICY, U(line - 1));
  Send(v, SCI_GOTOPOS, U(start));
  Send(v, SCI_SETSEL, U(start), end);
  Send(v, SCI_VERTICALCENTRECARET);
  KeepCaretColumn(v);
}

bool CodeView_MarkDiagnosticPlace(CodeView* v, int64_t line, int32_t column, int32_t tag) {
  if (!Live(v) || tag <= 0 || line <= 0) return true;
  // A line past the last one stands at the text's end.
  if (line > Send(v, SCI_GETLINECOUNT)) return false;
  // A column past the line's end stands on its line end.
  const int64_t at = LineStart(v, line - 1) + BytesOfUnits(v, line - 1, column - 1);
  const int64_t next = Send(v, SCI_POSITIONAFTER, U(at));
  if (next <= at) return false;  // the end of the text: no character to carry it
  Send(v, SCI_SETINDICATORCURRENT, kIndicatorPlace);
  Send(v, SCI_SETINDICATORVALUE, U(tag));
  Send(v, SCI_INDICATORFILLRANGE, U(at), next - at);
  Send(v, SCI_SETINDICATORVALUE, 1);  // the value every other mark is filled with
  return true;
}

bool CodeView_FindDiagnosticPlace(CodeView* v, int32_t tag, int64_t* line, int32_t* column) {
  if (!Live(v) || tag <= 0) return false;
  const int64_t length = Send(v, SCI_GETLENGTH);
  for (int64_t p = 0; p < length;) {
    if (Send(v, SCI_INDICATORVALUEAT, kIndicatorPlace, U(p)) == tag) {
      const int64_t l = Send(v, SCI_LINEFROMPOSITION, U(p));
      *line = l + 1;
      *column = static_cast<int32_t>(Send(v, SCI_COUNTCODEUNITS, U(LineStart(v, l)), p)) + 1;
      return true;
    }
    const int64_t end = Send(v, SCI_INDICATOREND, kIndicatorPlace, U(p));
    p = end > p ? end : p + 1;
  }
  return false;
}

void CodeView_ClearDiagnostics(CodeView* v) {
  if (!Live(v)) return;
  const int64_t length = Send(v, SCI_GETLENGTH);
  for (int32_t indicator : {kIndicatorError, kIndicatorWarning, kIndicatorPlace}) {
    Send(v, SCI_SETINDICATORCURRENT, U(indicator));
    Send(v, SCI_INDICATORCLEARRANGE, 0, length);
  }
}

int32_t CodeView_DiagnosticAt(CodeView* v, int64_t position) {
  if (!Live(v)) return 0;
  if (Send(v, SCI_INDICATORVALUEAT, kIndicatorError, position)) return 1;
  if (Send(v, SCI_INDICATORVALUEAT, kIndicatorWarning, position)) return 2;
  return 0;
}

// ---- Call tips and completion state ----------------------------------------------------------

void CodeView_ShowCallTip(CodeView* v, std::u16string_view text) {
  if (Live(v) && !text.empty()) CodeView_ShowCallTipAt(v, Send(v, SCI_GETCURRENTPOS), text);
}
void CodeView_ShowCallTipAt(CodeView* v, int64_t position, std::u16string_view text) {
  if (Live(v) && !text.empty()) SendStr(v, SCI_CALLTIPSHOW, U(position), Utf8(text));
}
bool CodeView_IsCallTipActive(CodeView* v) { return Send(v, SCI_CALLTIPACTIVE) != 0; }
int64_t CodeView_GetCallTipStart(CodeView* v) { return Send(v, SCI_CALLTIPPOSSTART); }
void CodeView_CancelCallTip(CodeView* v) { Send(v, SCI_CALLTIPCANCEL); }
bool CodeView_IsAutoCompleteActive(CodeView* v) { return Send(v, SCI_AUTOCACTIVE) != 0; }
