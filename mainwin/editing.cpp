#include "mainwin/editing.h"

#include <SDL3/SDL.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "base/text.h"
#include "documents/documents.h"
#include "mainwin/breakpoints.h"
#include "mainwin/layout.h"
#include "mainwin/status.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxCodeEdit/vxCodeEdit.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"

namespace vx {

namespace {

struct BlockKeyword {
  const char* Opener;
  const char16_t* Inserted;
  const char* AfterEnd;
  const char* OneWord;
};

// One row per block keyword; rows are referred to by number. The language
// closes a WHILE with WEND or END WHILE, and users of other dialects type
// the second: both are its closers.
constexpr BlockKeyword kBlockKeywords[] = {
    {"IF", u"end if", "IF", "ENDIF"},
    {"FOR", u"next", "", "NEXT"},
    {"SELECT", u"end select", "SELECT", ""},
    {"WHILE", u"wend", "WHILE", "WEND"},
    {"DO", u"loop", "", "LOOP"},
    {"FUNCTION", u"end function", "FUNCTION", ""},
    {"SUB", u"end sub", "SUB", ""},
    {"PROPERTY", u"end property", "PROPERTY", ""},
    {"OPERATOR", u"end operator", "OPERATOR", ""},
    {"TYPE", u"end type", "TYPE", ""},
    {"WITH", u"end with", "WITH", ""},
    {"ENUM", u"end enum", "ENUM", ""},
    {"UNION", u"end union", "UNION", ""},
    {"CONSTRUCTOR", u"end constructor", "CONSTRUCTOR", ""},
    {"DESTRUCTOR", u"end destructor", "DESTRUCTOR", ""},
    {"SCOPE", u"end scope", "SCOPE", ""},
    {"NAMESPACE", u"end namespace", "NAMESPACE", ""},
    {"CLASS", u"end class", "CLASS", ""},
    {"INTERFACE", u"end interface", "INTERFACE", ""},
};
constexpr int32_t kBlockRows = static_cast<int32_t>(std::size(kBlockKeywords));
constexpr int32_t kRowIf = 0, kRowFor = 1, kRowSelect = 2, kRowType = 9, kRowEnum = 11, kRowUnion = 12,
                  kRowFunction = 5, kRowClass = 17, kRowInterface = 18;

bool IsProcedureBlockRow(int32_t row) {
  return row == 5 || row == 6 || row == 7 || row == 8 || row == 13 || row == 14;
}

bool IsWordByte(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$'; }
bool IsWordChar(char c) { return IsWordByte(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c); }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Pops the stack down to and including the nearest `row`; false when it holds none.
bool PopRowTo(std::vector<int32_t>& stack, int32_t row) {
  for (size_t k = stack.size(); k-- > 0;)
    if (stack[k] == row) {
      stack.resize(k);
      return true;
    }
  return false;
}

std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && IsBlank(s[a])) ++a;
  while (b > a && IsBlank(s[b - 1])) --b;
  return s.substr(a, b - a);
}

std::string UpperAscii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// The code of a line: the text before its comment (the first apostrophe
// outside double quotes), the insides of its quoted texts blanked so that
// no word or mark in them counts. `commented` tells whether a comment was
// cut off.
std::u16string LineCode(std::u16string_view line, bool* commented = nullptr) {
  std::u16string code;
  bool inString = false;
  if (commented) *commented = false;
  for (char16_t ch : line) {
    if (ch == u'"') {
      inString = !inString;
    } else if (ch == u'\'' && !inString) {
      if (commented) *commented = true;
      break;
    }
    code += inString && ch != u'"' ? u' ' : ch;
  }
  return code;
}

}  // namespace

bool ContinuedCode(std::u16string_view line, std::u16string& code) {
  const std::u16string text = LineCode(line);
  size_t end = text.size();
  while (end > 0 && (text[end - 1] == u' ' || text[end - 1] == u'\t')) --end;
  if (end == 0 || text[end - 1] != u'_') return false;
  if (ClassifyBlockLine(line).Class == 0) return false;  // a REM line is all comment
  if (end > 1 && text[end - 2] != u' ' && text[end - 2] != u'\t') return false;
  code = text.substr(0, end - 1);
  return true;
}

int64_t StatementFirstLine(CodeView* v, int64_t line) {
  std::u16string head;
  while (line > 0 && ContinuedCode(CodeView_GetLineText(v, line - 1), head)) --line;
  return line;
}

int64_t BreakpointLineFor(EditBuffer& buffer, int64_t line) {
  return IsSourceFileName(buffer.Path) ? StatementFirstLine(&buffer.View, line) : line;
}

namespace {

EditBuffer* BufferOfWidget(MainWindow& window, VX_WIDGET* widget) {
  if (!widget) return nullptr;
  for (EditBuffer* b : window.Docs.Buffers)
    if (BufferOwnsWidget(*b, widget)) return b;
  return nullptr;
}

bool IsBlankText(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c == u' ' || c == u'\t'; });
}

// How far up a closer's opening line is looked for.
constexpr int64_t kOpenerSearchLines = 5000;

// The class of the statement that ends on `line`, judged whole when it is
// continued from the lines above; a line continued onto the next ends no
// statement. `first` gets the statement's first line.
BlockLine StatementEndingAt(CodeView* v, int64_t line, int64_t* first) {
  if (first) *first = line;
  std::u16string statement = CodeView_GetLineText(v, line), head;
  if (ContinuedCode(statement, head)) return {1, -1};
  const int64_t start = StatementFirstLine(v, line);
  for (int64_t k = line - 1; k >= start; --k) {
    ContinuedCode(CodeView_GetLineText(v, k), head);
    statement = head + u" " + statement;
  }
  if (first) *first = start;
  return ClassifyBlockLine(statement);
}

// How many blocks a closing line closes: a NEXT naming several counters
// ("Next j, i") ends as many FOR loops; every other closer one.
int32_t ClosedBlocks(std::u16string_view line, const BlockLine& c) {
  if (c.Class != 3 || c.Row != kRowFor) return 1;
  int32_t count = 1, depth = 0;
  for (char16_t ch : LineCode(line)) {
    if (ch == u'(') ++depth;
    else if (ch == u')') depth = std::max(depth - 1, 0);
    else if (ch == u',' && depth == 0) ++count;
  }
  return count;
}

// The opening line of the block a closer or middle word on `line` belongs
// to: the nearest line above that opens a block of `row` and is not closed
// before `line`; -1 when there is none. An open block of another kind
// standing in between (a mistyped block, a procedure declared in an
// interface) is passed over.
int64_t OpenerLine(CodeView* v, int64_t line, int32_t row) {
  std::vector<int32_t> closed;
  for (int64_t k = line - 1; k >= 0 && k >= line - kOpenerSearchLines; --k) {
    const BlockLine c = StatementEndingAt(v, k, nullptr);
    if (c.Class == 3) {
      closed.insert(closed.end(), static_cast<size_t>(ClosedBlocks(CodeView_GetLineText(v, k), c)), c.Row);
    } else if (c.Class == 2) {
      const auto inner = std::find(closed.rbegin(), closed.rend(), c.Row);
      if (inner != closed.rend()) closed.erase(std::next(inner).base(), closed.end());
      else if (c.Row == row) return k;
    }
  }
  return -1;
}

// The block row whose opener a finished line lines up with: its own row for
// a closer, IF for ELSE and ELSEIF, SELECT for CASE; -1 for any other line.
int32_t AlignedRow(const BlockLine& c) {
  if (c.Class == 3) return c.Row;
  if (c.Class == 4) return kRowIf;
  if (c.Class == 5) return kRowSelect;
  return -1;
}

// The text before the caret on its line is exactly a closer or a middle
// word ("next", "end if", "else", "case"), so the character typed next
// finishes the word.
bool EndsClosingWord(std::u16string_view prefix) {
  const std::string code = UpperAscii(Trim(U8(prefix)));
  if (code.empty() || !IsWordByte(code.back())) return false;
  const BlockLine c = ClassifyBlockLine(prefix);
  if (AlignedRow(c) < 0) return false;
  const size_t gap = code.find_first_of(" \t");
  if (gap == std::string::npos) return true;
  const std::string rest = Trim(code.substr(gap));
  return code.compare(0, gap, "END") == 0 && std::all_of(rest.begin(), rest.end(), IsWordByte);
}

void Unmark(CodeView* v, int32_t& mark) {
  CodeView_Unmark(v, mark);
  mark = -1;
}

// Sets aside the inserted closers whose line went with the line Enter
// made, taken back together (the closer's mark then joins the mark of the
// line Enter was pressed on), while a redo can still bring them back.
void SetTakenBackClosersAside(EditBuffer& b) {
  CodeView* v = &b.View;
  auto& list = b.InsertedClosers;
  for (size_t i = list.size(); i-- > 0;) {
    const EditBuffer::InsertedCloser e = list[i];
    const int64_t opener = CodeView_MarkedLine(v, e.OpenerMark);
    if (opener < 0 || CodeView_MarkedLine(v, e.CloserMark) != opener) continue;
    CodeView_Unmark(v, e.CloserMark);
    b.TakenBackClosers.push_back({e.OpenerMark, e.Text});
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Forgets the closers set aside once no redo is left to bring them back.
void DropTakenBackClosers(EditBuffer& b) {
  for (const EditBuffer::TakenBackCloser& t : b.TakenBackClosers) CodeView_Unmark(&b.View, t.OpenerMark);
  b.TakenBackClosers.clear();
}

// Drops the inserted closers that can no longer be a typed closer's twin:
// their line is gone or was edited.
void ForgetEditedClosers(EditBuffer& b) {
  CodeView* v = &b.View;
  if (CodeView_CanRedo(v)) SetTakenBackClosersAside(b);
  else DropTakenBackClosers(b);
  auto& list = b.InsertedClosers;
  for (size_t i = list.size(); i-- > 0;) {
    EditBuffer::InsertedCloser& e = list[i];
    const int64_t line = CodeView_MarkedLine(v, e.CloserMark);
    if (line >= 0 && CodeView_MarkedLine(v, e.OpenerMark) >= 0 && CodeView_GetLineText(v, line) == e.Text) continue;
    CodeView_Unmark(v, e.CloserMark);
    CodeView_Unmark(v, e.OpenerMark);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// The lines a closer stands below the line Enter was pressed on when it
// is inserted: the new line comes between.
constexpr int64_t kCloserBelowEnter = 2;

// The closer or middle word on `line` is complete: it moves to the column
// of its block's opening line, and a closer takes the place of the closer
// Enter inserted for the same block, wherever that stands, as long as the
// user left it as inserted.
void FinishClosingWord(MainWindow& window, EditBuffer& b, int64_t line) {
  CodeView* v = &b.View;
  const std::u16string text = CodeView_GetLineText(v, line);
  const BlockLine c = ClassifyBlockLine(text);
  const int32_t row = AlignedRow(c);
  if (row < 0) return;
  // The blocks the line closes, innermost first; it lines up with the
  // outermost of them.
  std::vector<int64_t> openers;
  for (int32_t n = ClosedBlocks(text, c); n > 0; --n) {
    const int64_t opener = OpenerLine(v, openers.empty() ? line : openers.back(), row);
    if (opener < 0) break;
    openers.push_back(opener);
  }
  if (openers.empty()) return;
  int64_t openerFirst = openers.back();
  StatementEndingAt(v, openers.back(), &openerFirst);
  const std::u16string indent = LeadingBlanks(CodeView_GetLineText(v, openerFirst));
  if (window.Config.Settings.auto_indent && LeadingBlanks(text) != indent) CodeView_SetLineIndent(v, line, indent);
  if (c.Class != 3) return;
  ForgetEditedClosers(b);
  for (const int64_t opener : openers) {
    for (size_t i = 0; i < b.InsertedClosers.size(); ++i) {
      EditBuffer::InsertedCloser& e = b.InsertedClosers[i];
      const int64_t twin = CodeView_MarkedLine(v, e.CloserMark);
      if (CodeView_MarkedLine(v, e.OpenerMark) != opener || twin == line) continue;
      CodeView_Unmark(v, e.CloserMark);
      CodeView_Unmark(v, e.OpenerMark);
      b.InsertedClosers.erase(b.InsertedClosers.begin() + static_cast<std::ptrdiff_t>(i));
      CodeView_RemoveLine(v, twin);
      break;
    }
  }
}

// What typing left unfinished on a line the caret is no longer on (or, with
// `all`, on any line, before a save): the closing word of the typed line is
// finished, and a line auto-indent filled that is still blank is emptied.
void FinishLeftLines(MainWindow& window, EditBuffer& b, bool all) {
  CodeView* v = &b.View;
  const int64_t caretLine = CodeView_GetCaretLine(v) - 1;
  const int64_t typed = CodeView_MarkedLine(v, b.TypedLineMark);
  const int64_t indented = CodeView_MarkedLine(v, b.IndentedLineMark);
  const bool finishTyped = typed >= 0 && (all || typed != caretLine);
  bool emptyIndented = indented >= 0 && (all || indented != caretLine);
  if (emptyIndented && !IsBlankText(CodeView_GetLineText(v, indented))) {
    Unmark(v, b.IndentedLineMark);  // typed on: nothing to empty
    emptyIndented = false;
  }
  if (!finishTyped && !emptyIndented) return;
  CodeView_BeginUndoStep(v);
  if (finishTyped) {
    Unmark(v, b.TypedLineMark);
    FinishClosingWord(window, b, typed);
  }
  if (emptyIndented) {
    const int64_t line = CodeView_MarkedLine(v, b.IndentedLineMark);  // after a removed twin
    Unmark(v, b.IndentedLineMark);
    CodeView_EmptyBlankLine(v, line);
  }
  CodeView_EndUndoStep(v);
}

void FinishLeftLinesLater(void* data) {
  auto* window = static_cast<MainWindow*>(data);
  for (EditBuffer* b : window->Docs.Buffers) FinishLeftLines(*window, *b, false);
}

// Enter, also with Shift still held from typing a line in capitals: the
// editor makes a new line of both.
bool EnterKey(const VX_EVENT* e) {
  constexpr int32_t kModifiers = SDL_KMOD_CTRL | SDL_KMOD_ALT | SDL_KMOD_GUI;
  return e->kind == VX_EV_KEYDOWN && (e->key == SDLK_RETURN || e->key == SDLK_KP_ENTER) &&
         (e->modifiers & kModifiers) == 0;
}

// Enter, and a character that finishes a closing word, are typed together
// with what they make auto-END do (indentation, the closer below a new
// block, a closer moved to its opener's column and its inserted twin
// removed), so one undo takes all of it back.
bool OnEditorKey(MainWindow& window, EditBuffer* b, const VX_EVENT* e) {
  const Settings& s = window.Config.Settings;
  if (!b || !e || (!s.auto_indent && !s.auto_end)) return false;
  CodeView* v = &b->View;
  if (EnterKey(e)) {
    CodeView_BeginUndoStep(v);
    // A caret that kept its column on a line emptied at a save gets the
    // blanks back first, so the new line keeps the depth.
    if (const int64_t room = CodeView_GetCaretVirtualSpace(v);
        room > 0 && CodeView_GetSelectionLength(v) == 0 && CodeView_GetCaretCount(v) == 1) {
      const int64_t line = CodeView_GetCaretLine(v) - 1;
      const int32_t tab = std::max(s.tab_size, 1);
      std::u16string indent = s.use_tabs ? std::u16string(static_cast<size_t>(room / tab), u'\t') : std::u16string();
      indent.append(static_cast<size_t>(s.use_tabs ? room % tab : room), u' ');
      CodeView_ReplaceIndent(v, line, indent);
      Unmark(v, b->IndentedLineMark);
      b->IndentedLineMark = CodeView_MarkLine(v, line);
    }
    CodeView_NewLine(v);
    CodeView_EndUndoStep(v);
    return true;
  }
  if (e->kind != VX_EV_TEXT || !e->text) return false;
  // A character that finishes a closing word is typed on its own, together
  // with what it makes auto-END do.
  VX_WIDGET* editor = CodeView_GetEditor(v);
  const std::string text = e->text;
  size_t from = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto ch = static_cast<unsigned char>(text[i]);
    if (ch < 32 || ch >= 0x7F || IsWordChar(text[i])) continue;  // only a printable mark finishes a word
    vxCodeEdit_InputText(editor, text.substr(from, i - from).c_str());
    from = i + 1;
    const std::string one(1, text[i]);
    if (CodeView_GetSelectionLength(v) != 0 || !EndsClosingWord(CodeView_GetLinePrefix(v))) {
      vxCodeEdit_InputText(editor, one.c_str());
      continue;
    }
    const int64_t line = CodeView_GetCaretLine(v) - 1;
    CodeView_BeginUndoStep(v);
    vxCodeEdit_InputText(editor, one.c_str());
    FinishClosingWord(window, *b, line);
    CodeView_EndUndoStep(v);
  }
  vxCodeEdit_InputText(editor, text.substr(from).c_str());
  return true;
}

// A character typed anywhere but at a line break marks its line as the one
// whose closing word is finished later.
void MarkTypedLine(EditBuffer& b) {
  CodeView* v = &b.View;
  const int64_t line = CodeView_GetCaretLine(v) - 1;
  if (CodeView_MarkedLine(v, b.TypedLineMark) == line) return;
  Unmark(v, b.TypedLineMark);
  b.TypedLineMark = CodeView_MarkLine(v, line);
}

// The caret may have left a line that typing left unfinished; the work
// waits until the editor has finished drawing.
void OnViewUpdated(MainWindow& window, EditBuffer* b) {
  if (!b || (b->TypedLineMark < 0 && b->IndentedLineMark < 0)) return;
  CodeView* v = &b->View;
  const int64_t caretLine = CodeView_GetCaretLine(v) - 1;
  const int64_t typed = CodeView_MarkedLine(v, b->TypedLineMark);
  const int64_t indented = CodeView_MarkedLine(v, b->IndentedLineMark);
  if ((typed >= 0 && typed != caretLine) || (indented >= 0 && indented != caretLine))
    vxApp_Post(FinishLeftLinesLater, &window);
}

void OnCharAdded(MainWindow& window, EditBuffer* buffer, int32_t ch) {
  if (!buffer) return;
  if (ch != 10 && ch != 13) MarkTypedLine(*buffer);
  OnEditorNewLine(window, CodeView_GetEditor(&buffer->View), ch);
}

void OnMarginClick(MainWindow& window, EditBuffer* buffer, int32_t margin, int64_t position) {
  if (buffer) OnEditorMarginClick(window, CodeView_GetEditor(&buffer->View), margin, position);
}

}  // namespace

BlockLine ClassifyBlockLine(std::u16string_view line) {
  // A quoted text holds no words of the statement: "then" printed by a
  // single-line IF does not make it open a block.
  bool commented = false;
  std::string code = U8(LineCode(line, &commented));
  if (!commented) {
    const std::string head = UpperAscii(Trim(U8(line)));
    if (head == "REM" || head.rfind("REM ", 0) == 0) return {0, -1};
  }
  code = UpperAscii(Trim(code));
  if (code.empty()) return {0, -1};
  if (code[0] == '#') return {1, -1};

  std::vector<std::string> words;
  std::string last;
  int count = 0;
  for (size_t i = 0; i < code.size();) {
    if (!IsWordByte(code[i])) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < code.size() && IsWordByte(code[j])) ++j;
    last = code.substr(i, j - i);
    if (words.size() < 3) words.push_back(last);
    ++count;
    i = j;
  }
  if (count == 0) return {1, -1};
  words.resize(3);
  const std::string &w1 = words[0], &w2 = words[1], &w3 = words[2];

  for (const char* stop : {"DECLARE", "EXIT", "CONTINUE", "GOTO", "GOSUB", "RETURN"})
    if (w1 == stop) return {1, -1};
  for (int32_t r = 0; r < kBlockRows; ++r) {
    const BlockKeyword& k = kBlockKeywords[r];
    if ((w1 == "END" && *k.AfterEnd && w2 == k.AfterEnd) || (*k.OneWord && w1 == k.OneWord)) return {3, r};
  }
  if (w1 == "END") return {1, -1};
  if (w1 == "ELSE" || w1 == "ELSEIF") return {4, -1};
  if (w1 == "CASE") return {5, -1};

  std::string keyword = w1, follow = w3;
  const bool modifier = w1 == "PUBLIC" || w1 == "PRIVATE" || w1 == "STATIC";
  if (modifier) {
    bool allowed = false;
    for (const char* k : {"SUB", "FUNCTION", "PROPERTY", "OPERATOR", "CONSTRUCTOR", "DESTRUCTOR", "TYPE", "ENUM",
                          "UNION", "CLASS", "INTERFACE"})
      if (w2 == k) allowed = true;
    if (!allowed) return {1, -1};
    keyword = w2;
    follow.clear();
    if ((keyword == "TYPE" || keyword == "UNION") && code.find(" AS ") != std::string::npos) return {1, -1};
  }
  int32_t row = -1;
  for (int32_t r = 0; r < kBlockRows; ++r)
    if (keyword == kBlockKeywords[r].Opener) row = r;
  if (row < 0) return {1, -1};
  if (row == kRowIf) {
    if (last != "THEN") return {1, -1};
  } else if (row == kRowClass || row == kRowInterface) {
    const std::string name = modifier ? w3 : w2;
    if (name.empty() || (name[0] >= '0' && name[0] <= '9') || name == "AS") return {1, -1};
    const size_t at = code.find(keyword);
    std::string after = at == std::string::npos ? std::string() : code.substr(at + keyword.size());
    size_t s = 0;
    while (s < after.size() && IsBlank(after[s])) ++s;
    if (after.compare(s, name.size(), name) != 0) return {1, -1};
  } else if (row == kRowType || row == kRowUnion) {
    if (follow == "AS") return {1, -1};
    if (count < 3 && code.find('<') != std::string::npos) return {1, -1};
  } else if (row == kRowFunction) {
    const size_t paren = code.find('(');
    if (code.substr(0, paren).find('=') != std::string::npos) return {1, -1};
  }
  // Statements after a ":" that close the block on its own line make it a
  // one-line block ("For i = 1 To 3 : Print i : Next"): it needs no closer.
  // An IF is judged by its last word above.
  if (row != kRowIf && code.find(':') != std::string::npos) {
    std::vector<int32_t> open = {row};
    size_t from = code.find(':') + 1;
    while (from <= code.size()) {
      const size_t colon = std::min(code.find(':', from), code.size());
      const BlockLine part = ClassifyBlockLine(U16(code.substr(from, colon - from)));
      if (part.Class == 2) open.push_back(part.Row);
      else if (part.Class == 3) PopRowTo(open, part.Row);
      if (open.empty()) return {1, -1};
      from = colon + 1;
    }
  }
  return {2, row};
}

std::u16string BlockEndText(int32_t row) {
  return row >= 0 && row < kBlockRows ? std::u16string(kBlockKeywords[row].Inserted) : std::u16string();
}

std::u16string LeadingBlanks(std::u16string_view line) {
  size_t n = 0;
  while (n < line.size() && (line[n] == u' ' || line[n] == u'\t')) ++n;
  return std::u16string(line.substr(0, n));
}

namespace {

// The row of the innermost block open at line i, -1 outside every block.
int32_t InnermostOpenRow(const std::vector<std::u16string>& lines, int32_t i) {
  std::vector<int32_t> stack;
  for (int32_t k = 0; k < i && k < static_cast<int32_t>(lines.size()); ++k) {
    const BlockLine c = ClassifyBlockLine(lines[static_cast<size_t>(k)]);
    if (c.Class == 2) {
      if (!(IsProcedureBlockRow(c.Row) && !stack.empty() && stack.back() == kRowInterface)) stack.push_back(c.Row);
    } else if (c.Class == 3) {
      PopRowTo(stack, c.Row);
    }
  }
  return stack.empty() ? -1 : stack.back();
}

}  // namespace

bool IsInsideInterface(const std::vector<std::u16string>& lines, int32_t i) {
  return InnermostOpenRow(lines, i) == kRowInterface;
}

bool IsInsideEnum(const std::vector<std::u16string>& lines, int32_t i) {
  return InnermostOpenRow(lines, i) == kRowEnum;
}

bool BlockNeedsEnd(const std::vector<std::u16string>& lines, int32_t i, int32_t row) {
  std::vector<int32_t> stack;
  for (size_t k = static_cast<size_t>(i) + 1; k < lines.size(); ++k) {
    const BlockLine c = ClassifyBlockLine(lines[k]);
    if (c.Class == 2) stack.push_back(c.Row);
    else if (c.Class == 3)
      for (int32_t n = ClosedBlocks(lines[k], c); n > 0; --n)
        if (!PopRowTo(stack, c.Row)) return c.Row != row;
  }
  return true;
}

AutoEndResult AutoEnd_Analyze(const std::vector<std::u16string>& lines, int32_t i, std::u16string_view unit,
                              bool indentOn, bool endOn) {
  AutoEndResult r;
  if (i < 0 || i >= static_cast<int32_t>(lines.size())) return r;
  // A statement continued with " _" is judged whole, from its first line:
  // "If a And _" then "b Then" opens the IF block at the first line's depth.
  int32_t first = i;
  std::u16string statement = lines[static_cast<size_t>(i)];
  std::u16string head;
  while (first > 0 && ContinuedCode(lines[static_cast<size_t>(first - 1)], head)) {
    --first;
    statement = head + u" " + statement;
  }
  const std::u16string indent = LeadingBlanks(lines[static_cast<size_t>(first)]);
  BlockLine c = ClassifyBlockLine(statement);
  if (c.Class == 2 && IsProcedureBlockRow(c.Row) && IsInsideInterface(lines, first)) c = {1, -1};
  if (indentOn) {
    r.Indent = indent;
    if (c.Class == 2 || c.Class == 4 || c.Class == 5) r.Indent += unit;
  }
  // The closing line waits for the end of a statement continued onto the
  // next line.
  const bool continues = ContinuedCode(lines[static_cast<size_t>(i)], head);
  if (endOn && c.Class == 2 && !continues && BlockNeedsEnd(lines, i, c.Row))
    r.BlockEnd = (indentOn ? indent : std::u16string()) + BlockEndText(c.Row);
  return r;
}

void OnEditorMarginClick(MainWindow& window, VX_WIDGET* widget, int32_t margin, int64_t position) {
  EditBuffer* b = BufferOfWidget(window, widget);
  if (!b) return;
  CodeView* v = &b->View;
  const int64_t line = CodeView_LineFromPosition(v, position);
  if (margin == kFoldMargin) {
    CodeView_ToggleFoldAt(v, line);
    UpdatePaneScrollBars(window);
  } else if (margin == kMarkerMargin) {
    if (window.Config.Settings.margin_click == 1) {
      ToggleBreakpoint(window, b, BreakpointLineFor(*b, line));
      UpdateMainWindow(window);  // a refusal is told in the status bar
    } else {
      CodeView_ToggleBookmark(v, line);
    }
  }
}

namespace {

// What auto-indent adds after a line that opens a block.
std::u16string IndentUnit(const Settings& s) {
  return s.use_tabs ? std::u16string(u"\t") : std::u16string(static_cast<size_t>(std::max(s.tab_size, 0)), u' ');
}

// Enter at the start of a line, or inside its leading blanks, moves the
// line down whole: it keeps its own indentation (what stayed above plus
// what came down) instead of taking that of the blank line left above.
std::u16string NewLineIndent(std::u16string_view left, std::u16string_view moved, const std::u16string& indent) {
  return IsBlankText(left) && !IsBlankText(moved) ? LeadingBlanks(left) + LeadingBlanks(moved) : indent;
}

// Enter at several carets broke the line at each: every new line takes the
// indentation auto-indent gives it and its caret stands after it, so typing
// goes on at every caret. No closer is inserted: one below each caret's
// line would land inside the blocks of the others.
void IndentAtEveryCaret(MainWindow& window, EditBuffer& b) {
  const Settings& s = window.Config.Settings;
  if (!s.auto_indent) return;
  CodeView* v = &b.View;
  const std::u16string unit = IndentUnit(s);
  for (int32_t n = 0; n < CodeView_GetCaretCount(v); ++n) {
    const int64_t position = CodeView_GetCaretPosOf(v, n);
    const int64_t line = CodeView_LineFromPosition(v, position);
    // The editor reports each line break once; a caret already indented
    // is past its line's start.
    if (line < 1 || position != CodeView_GetLineStartPosition(v, line)) continue;
    // Above the line, as for one caret, whether it lies in an interface.
    const int64_t first = line - 1 > 400 ? line - 1 - 400 : 0;
    std::vector<std::u16string> lines(static_cast<size_t>(line));
    for (int64_t k = first; k < line; ++k) lines[static_cast<size_t>(k)] = CodeView_GetLineText(v, k);
    const std::u16string moved = CodeView_GetLineText(v, line);
    const std::u16string indent = NewLineIndent(
        lines.back(), moved, AutoEnd_Analyze(lines, static_cast<int32_t>(line - 1), unit, true, false).Indent);
    CodeView_SetLineIndent(v, line, indent);
    CodeView_SetCaretPosOf(v, n, CodeView_GetLineStartPosition(v, line) + static_cast<int64_t>(U8(indent).size()));
  }
}

}  // namespace

void OnEditorNewLine(MainWindow& window, VX_WIDGET* widget, int32_t character) {
  EditBuffer* b = BufferOfWidget(window, widget);
  if (!b) return;
  CodeView* v = &b->View;
  const bool newLine = character == 10 || (character == 13 && CodeView_GetEOLMode(v) == 1);
  const Settings& s = window.Config.Settings;
  if (!newLine || (!s.auto_indent && !s.auto_end)) return;
  if (CodeView_GetCaretCount(v) > 1) {
    IndentAtEveryCaret(window, *b);
    return;
  }
  const int64_t c = CodeView_GetCaretLine(v);
  if (c < 2) return;
  // Enter finishes the closing word typed on the line it ended, before that
  // line decides the new one's indentation.
  if (CodeView_MarkedLine(v, b->TypedLineMark) == c - 2) FinishClosingWord(window, *b, c - 2);
  Unmark(v, b->TypedLineMark);
  const int64_t count = CodeView_GetLineCount(v);
  const int64_t last = c + 400 < count - 1 ? c + 400 : count - 1;
  // Below the line, whether its block is closed already; above it, whether
  // it lies in an interface, whose procedures are declarations without a
  // body. 400 lines each way bound the reading on every Enter of a large
  // file; the lines further away stay empty. What a block comment holds is
  // prose, not blocks: "If x Then" written in one opens nothing.
  const int64_t first = c - 2 > 400 ? c - 2 - 400 : 0;
  std::vector<std::u16string> lines(static_cast<size_t>(last + 1));
  for (int64_t k = first; k <= last; ++k) lines[static_cast<size_t>(k)] = CodeView_GetLineCode(v, k);
  const std::u16string left = CodeView_GetLineText(v, c - 2);
  // A closer Enter put below another block, still as inserted, is not this
  // block's end: nested blocks of one kind typed one after another get a
  // closer each ("For j" right after "For i" gets its own "next").
  ForgetEditedClosers(*b);
  for (const EditBuffer::InsertedCloser& e : b->InsertedClosers) {
    const int64_t closer = CodeView_MarkedLine(v, e.CloserMark);
    if (closer > c - 2 && closer <= last && CodeView_MarkedLine(v, e.OpenerMark) != c - 2)
      lines[static_cast<size_t>(closer)].clear();
  }
  const AutoEndResult r = AutoEnd_Analyze(lines, static_cast<int32_t>(c - 2), IndentUnit(s), s.auto_indent, s.auto_end);
  // The line Enter left, when auto-indent filled it and nothing was typed
  // after, keeps no blanks; its indentation still carries to the new line.
  if (CodeView_MarkedLine(v, b->IndentedLineMark) == c - 2) CodeView_EmptyBlankLine(v, c - 2);
  Unmark(v, b->IndentedLineMark);
  const std::u16string indent = NewLineIndent(left, CodeView_GetLineText(v, c - 1), r.Indent);
  // The closer goes in before the indentation: a redo puts the caret
  // where the last change of the step ended, which is then the new line's
  // indentation, where Enter left it, not the end of the closer.
  if (!r.BlockEnd.empty()) {
    CodeView_InsertLineAfter(v, c - 1, r.BlockEnd);
    ForgetEditedClosers(*b);
    b->InsertedClosers.push_back({CodeView_MarkLine(v, c - 2 + kCloserBelowEnter), CodeView_MarkLine(v, c - 2), r.BlockEnd});
  }
  if (s.auto_indent) {
    CodeView_ReplaceIndent(v, c - 1, indent);
    if (!indent.empty() && IsBlankText(CodeView_GetLineText(v, c - 1)))
      b->IndentedLineMark = CodeView_MarkLine(v, c - 1);
  }
}

void FinishTyping(MainWindow& window, EditBuffer& buffer) { FinishLeftLines(window, buffer, true); }

void NoteRedo(EditBuffer& buffer) {
  CodeView* v = &buffer.View;
  SetTakenBackClosersAside(buffer);
  auto& back = buffer.TakenBackClosers;
  for (size_t i = back.size(); i-- > 0;) {
    const EditBuffer::TakenBackCloser t = back[i];
    const int64_t opener = CodeView_MarkedLine(v, t.OpenerMark);
    const int64_t closer = opener + kCloserBelowEnter;
    const bool redone = opener >= 0 && closer < CodeView_GetLineCount(v) && CodeView_GetLineText(v, closer) == t.Text;
    if (!redone && opener >= 0) continue;
    back.erase(back.begin() + static_cast<std::ptrdiff_t>(i));
    if (redone) buffer.InsertedClosers.push_back({CodeView_MarkLine(v, closer), t.OpenerMark, t.Text});
  }
  if (!CodeView_CanRedo(v)) DropTakenBackClosers(buffer);
}

void InstallEditingHooks() {
  EditorNotifyHooks& hooks = EditorHooks();
  hooks.CharAdded = OnCharAdded;
  hooks.MarginClick = OnMarginClick;
  hooks.Key = OnEditorKey;
  hooks.ViewUpdated = OnViewUpdated;
}

}  // namespace vx
