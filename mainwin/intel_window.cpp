#include "mainwin/intel_window.h"

#include <SDL3/SDL_timer.h>

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "base/text.h"
#include "core/datafiles/datafiles.h"
#include "core/declscan/declscan.h"
#include "core/i18n/i18n.h"
#include "core/keybind/keybind.h"
#include "core/textcase/textcase.h"
#include "debugger/view_helpers.h"
#include "design/formcheck/formcheck.h"
#include "design/formfile/formdoc.h"
#include "design/formgen/formgen.h"
#include "design/surface/surface.h"
#include "documents/documents.h"
#include "intel/scanner_entry.h"
#include "mainwin/buffers.h"
#include "mainwin/editing.h"
#include "mainwin/window_state.h"
#include "mainwin/layout.h"
#include "mainwin/status.h"
#include "panels/output_pane.h"
#include "platform/fs.h"
#include "platform/os.h"
#include "platform/path.h"
#include "vxControls/vxApp/vxApp.h"
#include "vxControls/vxCodeEdit/vxCodeView.h"
#include "vxControls/vxApp/vxForms.h"
#include "vxControls/vxHost/vxHost.h"
#include "vxControls/vxKeys/vxKeys.h"

namespace vx {

namespace {

constexpr int32_t kCollectMs = 150;
constexpr uint64_t kRescanQuietMs = 700;
constexpr size_t kKeywordCap = 300;

// The built-in type names offered after "as"; the last three are keywords.
constexpr std::u16string_view kBuiltinTypes =
    u"any boolean byte double integer long longint short single string ubyte uinteger ulong ulongint ushort ustring "
    u"wstring zstring int8 uint8 int16 uint16 int32 uint32 int64 uint64 float32 float64 const function sub";

bool IsIdent(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// The words of a list separated by blanks, as views into it: the keyword
// list holds some hundreds, and a key that opens completion should not copy
// each to look at its start.
std::vector<std::u16string_view> SplitSpaces(std::u16string_view text) {
  std::vector<std::u16string_view> out;
  size_t from = 0;
  while (from < text.size()) {
    size_t end = text.find(u' ', from);
    if (end == std::u16string_view::npos) end = text.size();
    if (end > from) out.emplace_back(text.substr(from, end - from));
    from = end + 1;
  }
  return out;
}

void FreeCodeIntel(void* p) {
  auto* state = static_cast<CodeIntelState*>(p);
  // The worker finishes the scan it is in before the state goes.
  ParserBridge_Stop(state->bridge);
  delete state;
}

void OnCollectTimer(int32_t, void* data) { CollectScanResults(*static_cast<MainWindow*>(data)); }

CompletionItem ToPopupItem(SymbolCompletion&& s) {
  CompletionItem item;
  item.Text = std::move(s.name);
  item.Kind = static_cast<int32_t>(s.kind);
  item.Detail = std::move(s.type);
  item.Callable = s.hasParams;
  return item;
}

// Unique by lower-cased text, the first kept, ordered by lower-cased text.
// The texts move through the sort: a list of a thousand names is built on
// the key that opens it.
std::vector<CompletionItem> UniqueSorted(std::vector<CompletionItem> items) {
  std::vector<SymbolCompletion> keyed;
  keyed.reserve(items.size());
  for (CompletionItem& i : items) keyed.push_back({std::move(i.Text), i.Kind, std::move(i.Detail), i.Callable});
  std::vector<SymbolCompletion> sorted = SortCompletionItems(std::move(keyed));
  std::vector<CompletionItem> out;
  out.reserve(sorted.size());
  for (SymbolCompletion& s : sorted) out.push_back(ToPopupItem(std::move(s)));
  return out;
}

// The members offered after `chain` and a "." or "->". A type's operators
// ("[]", "+=") are members too, but none can be written after a dot: a
// row of one would put code in that does not compile.
std::vector<CompletionItem> MemberItems(MainWindow& window, const std::vector<std::u16string>& chain,
                                        const std::u16string& path, int32_t line) {
  std::vector<CompletionItem> items;
  for (SymbolCompletion& s : SymbolDb_ChainCompletions(WindowCodeIntel(window).db, chain, path, line))
    if (!s.name.empty() && (IsIdent(s.name[0]) || s.name[0] > 0x7F)) items.push_back(ToPopupItem(std::move(s)));
  return items;
}

void OpenPopup(MainWindow& window, CodeView* view, std::vector<CompletionItem> items, int64_t anchor) {
  window.Completion.Config = window.Config.EditorStyle;
  window.Completion.TextFont = vxForm_Font(window.MainForm, VXFONT_UI);
  window.Completion.BoldFont = vxForm_Font(window.MainForm, VXFONT_UI_BOLD);
  CompletionPopup_Open(&window.Completion, view, std::move(items), anchor);
}

// How the text before the caret writes keywords; a text without one keeps
// the keyword list's small letters. The values index the counts below.
enum class KeywordCase { Lower = 0, Upper = 1, Capitalised = 2 };

// How far back the keywords' case is looked for: the lines above a caret
// hold its procedure's keywords, and a list opens on a key.
constexpr int64_t kCaseLookBack = 200;

KeywordCase CaseOfWord(std::u16string_view w) {
  size_t letters = 0, capitals = 0;
  for (char16_t u : w) {
    if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z')) ++letters;
    if (u >= u'A' && u <= u'Z') ++capitals;
  }
  if (letters >= 2 && capitals == letters) return KeywordCase::Upper;
  return !w.empty() && w[0] >= u'A' && w[0] <= u'Z' ? KeywordCase::Capitalised : KeywordCase::Lower;
}

// The keywords of a line's code counted by their case; quoted texts, a
// comment after "'" and member names after "." are left out.
void CountKeywordCases(std::u16string_view line, const std::unordered_set<std::u16string>& keywords,
                       int32_t counts[3]) {
  bool quoted = false;
  for (size_t i = 0; i < line.size();) {
    const char16_t u = line[i];
    if (u == u'"') quoted = !quoted;
    if (quoted || u == u'"') {
      ++i;
      continue;
    }
    if (u == u'\'') break;
    if (!IsIdent(u)) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < line.size() && IsIdent(line[end])) ++end;
    const std::u16string_view w = line.substr(i, end - i);
    if ((i == 0 || line[i - 1] != u'.') && keywords.count(LowerAscii(w))) ++counts[static_cast<int>(CaseOfWord(w))];
    i = end;
  }
}

// The case most keywords before the caret are written in: those of the
// caret line when it has any (a line begun "Dim y As " in a file of small
// letters wants "Integer"), else those of the lines above. A vote, not the
// nearest word: the list holds the built-in procedures too, so a type the
// program names Point or a sub named Show would otherwise decide alone.
// Small letters win a tie.
KeywordCase KeywordCaseBefore(MainWindow& window, CodeView* v) {
  // The set follows the keyword list, which changes only with the settings:
  // built again then, not on every key that opens a list.
  static std::u16string listed;
  static std::unordered_set<std::u16string> keywords;
  if (keywords.empty() || listed != window.Config.KeywordLists.Keywords) {
    listed = window.Config.KeywordLists.Keywords;
    keywords.clear();
    for (std::u16string_view k : SplitSpaces(listed)) keywords.emplace(k);
    for (std::u16string_view k : SplitSpaces(kBuiltinTypes)) keywords.emplace(k);
  }
  int32_t counts[3] = {0, 0, 0};
  CountKeywordCases(CodeView_GetLinePrefix(v), keywords, counts);
  if (counts[0] + counts[1] + counts[2] == 0) {
    const int64_t caretLine = CodeView_GetCaretLine(v) - 1;
    for (int64_t line = caretLine - 1; line >= 0 && line >= caretLine - kCaseLookBack; --line)
      CountKeywordCases(CodeView_GetLineText(v, line), keywords, counts);
  }
  const int32_t lower = counts[static_cast<int>(KeywordCase::Lower)];
  const int32_t upper = counts[static_cast<int>(KeywordCase::Upper)];
  const int32_t capitalised = counts[static_cast<int>(KeywordCase::Capitalised)];
  if (upper > lower && upper > capitalised) return KeywordCase::Upper;
  if (capitalised > lower && capitalised >= upper) return KeywordCase::Capitalised;
  return KeywordCase::Lower;
}

// A keyword of the list (small letters) as the text writes keywords. The
// typed letters are kept when the row is committed, not here: a row spelled
// like the typed word would take the selection from a declared name that
// starts the same ("Sh" selects the sub Show, not the keyword shared).
std::u16string SpellKeyword(std::u16string_view lower, KeywordCase c) {
  std::u16string text(lower);
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] >= u'a' && text[i] <= u'z' && (c == KeywordCase::Upper || (c == KeywordCase::Capitalised && i == 0)))
      text[i] = static_cast<char16_t>(text[i] - 32);
  return text;
}

std::vector<CompletionItem> TypeCompletions(MainWindow& window, std::u16string_view prefix, KeywordCase style) {
  std::vector<CompletionItem> items;
  for (SymbolCompletion& s : SymbolDb_TypeNameCompletions(WindowCodeIntel(window).db, prefix))
    items.push_back(ToPopupItem(std::move(s)));
  const std::u16string lower = LowerAscii(prefix);
  const std::vector<std::u16string_view> words = SplitSpaces(kBuiltinTypes);
  for (size_t i = 0; i < words.size(); ++i) {
    if (words[i].compare(0, lower.size(), lower) != 0) continue;
    CompletionItem item;
    item.Text = SpellKeyword(words[i], style);
    item.Kind = i + 3 >= words.size() ? -1 : -2;
    items.push_back(item);
  }
  return UniqueSorted(std::move(items));
}

std::u16string BufferPath(const EditBuffer* b) { return b ? b->Path : std::u16string(); }

// The member chain written before the name that ends text (the start of
// line `line` of the view, 0-based), up to the "." or "->" in front of the
// name; empty when the name stands on its own. A name or a chain written
// after a lone "." (".X", ".Origin.X") is a member of the object of the
// With block around it, which heads the chain.
std::vector<std::u16string> ChainBeforeName(std::u16string_view text, size_t nameSize, CodeView* view,
                                            int64_t line) {
  std::u16string_view head = text.substr(0, text.size() - std::min(nameSize, text.size()));
  if (head.ends_with(u".")) head.remove_suffix(1);
  else if (head.ends_with(u"->")) head.remove_suffix(2);
  else return {};
  size_t dot = std::u16string_view::npos;
  std::vector<std::u16string> chain = ParseMemberChain(head, &dot);
  if (chain.empty()) {
    const char16_t before = head.empty() ? u' ' : head.back();
    if (text[head.size()] == u'.' && !(IsIdent(before) || before > 0x7F || before == u')' || before == u']'))
      dot = head.size();
  }
  if (dot == std::u16string_view::npos) return chain;
  const std::u16string object = WithObjectAt(
      text, dot, [view](int64_t l) { return CodeView_GetLineText(view, l); }, line);
  if (object.empty()) return {};
  std::vector<std::u16string> full = ParseMemberChain(object);
  if (full.empty()) return {};
  full.insert(full.end(), chain.begin(), chain.end());
  return full;
}

// Goes to a 0-based line of a file: the place left and the place reached
// both enter the back/forward history.
bool GoToPlace(MainWindow& window, const std::u16string& path, int32_t line, int32_t column);

NavPosition CurrentLocation(MainWindow& window) {
  EditBuffer* b = GetActiveBuffer(window);
  if (!b || b->Path.empty()) return {};
  CodeView* v = &b->View;
  return MakeNavPosition(b->Path, CodeView_GetCaretLine(v) - 1, static_cast<int32_t>(CodeView_GetCaretPos(v)),
                         static_cast<int32_t>(CodeView_GetLength(v)), static_cast<int32_t>(CodeView_GetFirstVisibleLine(v)));
}

bool GoToPlace(MainWindow& window, const std::u16string& path, int32_t line, int32_t column) {
  if (!JumpToFile(window, path, [&](EditBuffer& b) { CodeView_GotoLine(&b.View, std::max(line, 0), column, 0); }))
    return false;
  FocusActiveView(window);
  UpdateMainWindow(window);
  return true;
}

void GoBackOrForward(MainWindow& window, bool back) {
  const NavPosition here = CurrentLocation(window);
  const NavPosition to = back ? GoBack(window.Intel.History, here) : GoForward(window.Intel.History, here);
  if (to.path.empty()) return;
  SuspendNavRecording(window.Intel.History);
  EditBuffer* b = FindOpenBuffer(window, to.path);
  if (b) ShowBuffer(window, b);
  else if (!OpenFile(window, to.path)) {
    ResumeNavRecording(window.Intel.History);
    return;
  }
  if (CodeView* v = GetActiveEditor(window)) {
    if (NavLengthMatches(to, static_cast<int32_t>(CodeView_GetLength(v)))) CodeView_GotoPos(v, to.position);
    else CodeView_GotoLine(v, to.line, 0, 0);
    CodeView_SetFirstVisibleLine(v, to.first_line);
  }
  ResumeNavRecording(window.Intel.History);
  UpdateMainWindow(window);
}

void GoToNextProcedure(MainWindow& window, bool next) {
  EditBuffer* b = GetActiveBuffer(window);
  if (!b) return;
  const int32_t caret = CodeView_GetCaretLine(&b->View) - 1;
  int32_t chosen = -1;
  for (const JumpTarget& t : ListProcedures(window, b)) {
    if (next && t.Line > caret && (chosen < 0 || t.Line < chosen)) chosen = t.Line;
    if (!next && t.Line < caret && (chosen < 0 || t.Line > chosen)) chosen = t.Line;
  }
  if (chosen < 0) return;
  RecordPlaceLeft(window);
  CodeView_GotoLine(&b->View, chosen, 0, 0);
  RecordPlaceReached(window);
  UpdateMainWindow(window);
}

// A form's generated half while the form is open in the designer: the
// scan reads the half the designer would write, not the disk's.
bool IsDesignedFormHalf(MainWindow& window, std::u16string_view path) {
  constexpr std::u16string_view kHalf = u".design.vexa";
  if (!path.ends_with(kHalf)) return false;
  const EditBuffer* form = FindOpenBuffer(window, std::u16string(path.substr(0, path.size() - kHalf.size())) + u".vxform");
  return form && form->FormDesigner;
}

// The number of lines of a file: its tab's, else the disk's (a line feed,
// a CR LF or a lone CR ends a line); 0 when it cannot be read.
int32_t FileLineCount(MainWindow& window, const std::u16string& path) {
  if (EditBuffer* b = FindOpenBuffer(window, path)) return static_cast<int32_t>(CodeView_GetLineCount(&b->View));
  auto bytes = ReadFileBytes(Utf8FromUtf16(path));
  if (!bytes) return 0;
  const std::string& text = bytes.Value();
  int32_t lines = 1;
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++lines;
  return lines;
}

void GoToDefinition(MainWindow& window) {
  EditBuffer* b = GetActiveBuffer(window);
  if (!b) return;
  CodeView* v = &b->View;
  const std::u16string word = CodeView_GetWordAtCaret(v);
  if (word.empty()) return;
  const int32_t caretLine = CodeView_GetCaretLine(v);
  const std::u16string line = CodeView_GetLineText(v, caretLine - 1);
  // The caret's place in the same units as the line's text: the editor's
  // column counts a tab as several and an emoji as one, which sent F12 on
  // the first of two calls of a name on a tab-indented line to the second.
  const int32_t caretColumn = static_cast<int32_t>(CodeView_GetLinePrefix(v).size()) + 1;
  size_t at = line.find(word);
  while (at != std::u16string::npos && static_cast<int32_t>(at + 1 + word.size()) < caretColumn) {
    const size_t nextAt = line.find(word, at + 1);
    if (nextAt == std::u16string::npos) break;
    at = nextAt;
  }
  std::u16string name, qualifier;
  const std::u16string upToName = at == std::u16string::npos ? word : line.substr(0, at + word.size());
  SplitMemberAccess(upToName, name, qualifier);
  if (name.empty()) name = word;
  CodeIntelState& intel = WindowCodeIntel(window);
  // An included file open with changes has moved its declarations: its
  // own scan knows where they are now, the includer's still has the disk's.
  const SymbolRef ref = SymbolDb_CurrentDeclaration(
      intel.db, SymbolDb_ResolveAfterChain(intel.db, name, ChainBeforeName(upToName, name.size(), v, caretLine - 1),
                                           b->Path, caretLine));
  if (const SymbolEntry* e = SymbolDb_GetEntry(intel.db, ref)) {
    const std::u16string declaring(SymbolDb_File(intel.db, ref));
    const std::u16string path = CanonicalPathCase(window, declaring);
    // A form's generated half missing on disk is held by its designer: the
    // scan is right, there is only no file to show yet.
    if (path.empty() && IsDesignedFormHalf(window, declaring)) return;
    const int32_t target = (e->bodyStart >= 1 ? e->bodyStart : e->line) - 1;
    if (!path.empty() && (IsDesignedFormHalf(window, path) || target < FileLineCount(window, path))) {
      GoToPlace(window, path, target, 0);
      return;
    }
    // The declaring file is gone or ends before the declaration: another
    // program deleted, renamed or cut it since this file's scan read it.
    // Its last line would be a jump to nothing, and no jump at all said
    // nothing; the scan is renewed to drop what the file no longer has.
    RequestScan(window, b);
  }
  const std::u16string key = LowerText(name);
  for (EditBuffer* other : window.Docs.Buffers)
    for (const JumpTarget& t : ListProcedures(window, other))
      if (LowerText(t.Text) == key) {
        if (other->Path.empty()) {
          ShowBuffer(window, other);
          CodeView_GotoLine(&other->View, t.Line, 0, 0);
        } else {
          GoToPlace(window, other->Path, t.Line, 0);
        }
        return;
      }
  SetStatusMessage(window, FormatText(Translate(u"message.no_definition", u"no definition found for {}"), {name}));
  UpdateMainWindow(window);
}

// The tip of the call whose "(" ends `before`, the text of the caret's
// line up to it (with the lines continued onto that line in front).
void ShowCallTip(MainWindow& window, EditBuffer* b, CodeView* v, std::u16string before) {
  if (!before.empty() && before.back() == u'(') before.pop_back();
  // "Twice (3)": a blank may stand between the name and its "(".
  while (!before.empty() && (before.back() == u' ' || before.back() == u'\t')) before.pop_back();
  // Mid$( is Mid( with the string suffix written out.
  if (!before.empty() && before.back() == u'$') before.pop_back();
  std::u16string word, qualifier;
  SplitMemberAccess(before, word, qualifier);
  if (word.empty()) return;
  CodeIntelState& intel = WindowCodeIntel(window);
  // The parameters as the declaring file's tab has them, as go to
  // definition takes the declaration's place from there.
  const int32_t line = CodeView_GetCaretLine(v);
  const SymbolRef ref = SymbolDb_CurrentDeclaration(
      intel.db, SymbolDb_ResolveAfterChain(intel.db, word, ChainBeforeName(before, word.size(), v, line - 1),
                                           BufferPath(b), line));
  const SymbolEntry* e = SymbolDb_GetEntry(intel.db, ref);
  // The program's own type, array or parameter is never the built-in
  // procedure of its name: "Point(" of a type Point is no graphics call,
  // "Second(" of an array Second no clock, so neither shows that tip.
  const bool own = e && (e->kind == kSymType || e->kind == kSymUnion || e->kind == kSymVar || e->kind == kSymParam);
  std::u16string tip = SymbolDb_Signature(intel.db, ref);
  if (tip.empty() && qualifier.empty() && !own) tip = CodeTips_Get(intel.tips, word);
  if (!tip.empty()) CodeView_ShowCallTip(v, WrapSignature(tip));
}

// The text of the caret's line before the caret, the lines continued onto
// it in front of its own.
std::u16string StatementBeforeCaret(CodeView* v) {
  std::u16string text = CodeView_GetLinePrefix(v);
  std::u16string code;
  for (int64_t k = CodeView_GetCaretLine(v) - 2; k >= 0 && ContinuedCode(CodeView_GetLineText(v, k), code); --k)
    text = code + u" " + text;
  return text;
}

// The text before the caret up to the "(" of the innermost call still
// open there, the lines continued onto the caret's line in front of its
// own; "" when every "(" before the caret is closed. Quoted texts and a
// comment are passed over.
std::u16string OpenCallBefore(CodeView* v) {
  const std::u16string text = StatementBeforeCaret(v);
  std::vector<size_t> open;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'"') quoted = !quoted;
    else if (quoted) continue;
    else if (c == u'\'') break;
    else if (c == u'(') open.push_back(i);
    else if (c == u')' && !open.empty()) open.pop_back();
  }
  return open.empty() ? std::u16string() : text.substr(0, open.back() + 1);
}

// Members after the text before the "." or "->" just typed: those of what
// the chain there reaches, or after a lone "." those of the With block's
// object.
void MemberCompletion(MainWindow& window, EditBuffer* b, CodeView* v, std::u16string_view before, bool dot) {
  const std::vector<std::u16string> chain =
      dot ? ChainBeforeName(std::u16string(before) + u".", 0, v, CodeView_GetCaretLine(v) - 1) : ParseMemberChain(before);
  if (chain.empty()) return;
  std::vector<CompletionItem> items = MemberItems(window, chain, BufferPath(b), CodeView_GetCaretLine(v));
  if (!items.empty()) OpenPopup(window, v, std::move(items), CodeView_GetCaretPos(v));
}

}  // namespace

void RecordPlaceLeft(MainWindow& window) { RecordNavPosition(window.Intel.History, CurrentLocation(window)); }
void RecordPlaceReached(MainWindow& window) { PushNavPosition(window.Intel.History, CurrentLocation(window)); }

EditBuffer* JumpToFile(MainWindow& window, std::u16string_view path, const std::function<void(EditBuffer&)>& place) {
  // Taken before the file comes to the front, recorded only once it has:
  // a place left for a file that did not open would be a Back stop where
  // the user still stands, and would drop the places Forward goes to.
  const NavPosition left = CurrentLocation(window);
  EditBuffer* b = FindOpenBuffer(window, path);
  if (b) ShowBuffer(window, b);
  else if (!OpenDocument(window, path) || !(b = FindOpenBuffer(window, path))) return nullptr;
  RecordNavPosition(window.Intel.History, left);
  place(*b);
  RecordPlaceReached(window);
  return b;
}

CodeIntelState& WindowCodeIntel(MainWindow& window) {
  if (!window.Intel.CodeIntel) {
    auto* state = new CodeIntelState();
    window.Intel.CodeIntel = Owned<CodeIntelState>(state, OwnedFree{FreeCodeIntel});
    ParserBridge_SetEntryPoints(state->bridge, {VEXAPARSER_VERSION, VEXAPARSER_SCAN, VEXAPARSER_SCAN_TEXT, VEXAPARSER_FREE});
    const std::string tips = LocateDataFile("keywords/codetips.txt", window.ConfigDir);
    if (auto text = ReadAllText(tips.empty() ? std::string("bundled:keywords/codetips.txt") : tips))
      CodeTips_Load(state->tips, text.Value());
  }
  return *window.Intel.CodeIntel;
}

bool StartCodeIntelligence(MainWindow& window) {
  CodeIntelState& intel = WindowCodeIntel(window);
  if (intel.bridge.started) return true;
  if (ParserBridge_Start(intel.bridge, window.ProgramFolder)) {
    window.Intel.CodeIntelTimer = vxApp_SetTimer(kCollectMs, OnCollectTimer, &window);
    return true;
  }
  const std::u16string line =
      FormatText(Translate(u"log.code_intel", u"code intelligence: {}"), {ParserBridge_Error(intel.bridge)}) + u"\n";
  if (window.OutputPane) SetLogText(window.OutputPane.get(), GetLogText(window.OutputPane.get()) + line);
  return false;
}

std::u16string FindPackageFolder(MainWindow& window) {
  const std::string compiler = CompilerPath(window);
  if (compiler.empty()) return u"";
  // The packages lie beside the compiler's own file, not beside a link to
  // it (the build folder's vexa links to toolchain/bin/vexa).
  const std::string dir = ParentDir(ResolvedPath(compiler));
  for (const std::string& candidate : {JoinPath(dir, "pkg"), JoinPath(ParentDir(dir), "pkg")})
    if (IsDirectory(candidate)) return U16(candidate);
  return u"";
}

void AddFormOverlay(MainWindow& window, const std::u16string& sourcePath, ScanRequestOptions& options) {
  std::u16string base;
  for (std::u16string_view tail : {std::u16string_view(u".design.vexa"), std::u16string_view(u".vexa")}) {
    if (sourcePath.size() > tail.size() && sourcePath.ends_with(tail)) {
      base = sourcePath.substr(0, sourcePath.size() - tail.size());
      break;
    }
  }
  if (base.empty()) return;
  const std::u16string formPath = base + u".vxform";
  options.hasForm = PathExists(Utf8FromUtf16(formPath));
  if (!options.hasForm) return;
  // The form on a design surface, saved or not, is what the next save
  // generates: code intelligence reads that generated half, not the disk's.
  EditBuffer* form = FindOpenBuffer(window, formPath);
  if (!form || !form->FormDesigner) return;
  const std::u16string module = FileNameOf(base);
  std::vector<std::u16string> problems;
  ValidateForm(form->FormDesigner->Form, module, problems);
  if (!problems.empty()) return;
  FormDoc doc;
  InitFormDoc(doc);
  CopyFormDoc(doc, form->FormDesigner->Form);
  options.overlayNames.push_back(base + u".design.vexa");
  options.overlayTexts.push_back(GenerateFormDesign(doc, module, FileNameOf(formPath), GetBufferText(*form)));
}

namespace {

// Queues a scan of the file at path: of the text given (UTF-8) when isText
// is set, else of what the disk holds.
void QueueScan(MainWindow& window, const std::u16string& path, std::string text, bool isText) {
  ScanRequestOptions options;
  options.includes = window.Config.Settings.includes;
  options.pkgDir = FindPackageFolder(window);
  AddFormOverlay(window, path, options);
  // A file of a module sees what the module's other files declare, as the
  // compiler reads them all as one unit; the scanner takes the whole module
  // only for a file that begins with its #module line, so a plain file is
  // scanned alone. A form's generated half is another file of the code
  // half's module, read from the overlay in the disk's place.
  options.moduleScan = true;
  ++window.Intel.ScanRequestCount;
  ParserBridge_Request(WindowCodeIntel(window).bridge, path, std::move(text), isText, options,
                       window.Intel.ScanRequestCount);
}

}  // namespace

void RequestScan(MainWindow& window, EditBuffer* buffer) {
  if (!buffer || buffer->Path.empty()) return;
  CodeIntelState& intel = WindowCodeIntel(window);
  if (!intel.bridge.started) return;
  if (IsFormFile(buffer->Path)) {
    std::u16string code = buffer->Path.substr(0, buffer->Path.size() - 7) + u".vexa";
    buffer = FindOpenBuffer(window, code);
    if (!buffer) return;
  }
  if (!IsSourceFileName(buffer->Path)) return;
  const VX_HOST* host = window.MainForm ? vxForm_Host(window.MainForm) : nullptr;
  if (host && host->framesPresented == 0) {
    auto& later = window.Intel.ScansAfterFirstFrame;
    if (std::find(later.begin(), later.end(), buffer->Path) == later.end()) later.push_back(buffer->Path);
    return;
  }
  // The generated half of a form on a design surface, open in a tab, is
  // scanned as the designer would write it, and its record is where the
  // form's type is read from: it is renewed before the code half's, which
  // reads the same text, so that both follow a change on the surface.
  if (constexpr std::u16string_view kCode = u".vexa";
      buffer->Path.ends_with(kCode) && !buffer->Path.ends_with(u".design.vexa")) {
    const std::u16string half = buffer->Path.substr(0, buffer->Path.size() - kCode.size()) + u".design.vexa";
    if (EditBuffer* tab = FindOpenBuffer(window, half); tab && IsDesignedFormHalf(window, half)) RequestScan(window, tab);
  }
  // A changed text goes to the scan as one copy of the editor's own bytes,
  // handed over: in UTF-16 a large file's text is twice its size, and each
  // copy of it on the way stays beside the scan or the editor's heap.
  const bool modified = IsBufferModified(*buffer);
  QueueScan(window, buffer->Path, modified ? std::string(BufferTextInPlace(*buffer)) : std::string(), modified);
  // This scan reads the buffer's text as it is now (from the editor when
  // changed, else from the disk), so its pending rescan is done: loading a
  // file's text, which the editor reports as an insertion, must not have
  // the whole file scanned a second time after the edit pause.
  std::erase(window.Intel.RescanPending, buffer->Path);
}

void RescanFromDisk(MainWindow& window, const std::u16string& path) {
  // A form's scan is its code half's, which keeps its own changes.
  if (path.empty() || !IsSourceFileName(path)) return;
  if (!PathExists(Utf8FromUtf16(path))) {
    DropScannedFile(window, path);
    return;
  }
  if (WindowCodeIntel(window).bridge.started) QueueScan(window, path, std::string(), false);
}

void RescanIncludingBuffers(MainWindow& window, std::u16string_view path) {
  if (path.empty()) return;
  // The records are gathered first: a scan from the disk of a file that
  // is gone drops its record.
  std::vector<std::u16string> including;
  for (const FileSymbols& r : WindowCodeIntel(window).db.files)
    if (r.name != path && std::binary_search(r.declaringFiles.begin(), r.declaringFiles.end(), path))
      including.push_back(r.name);
  // A file closed since its scan keeps its record, and with it the old
  // names of the file it includes: it is read again from the disk.
  for (const std::u16string& name : including)
    if (EditBuffer* b = FindOpenBuffer(window, name); b && b->Path == name) RequestScan(window, b);
    else RescanFromDisk(window, name);
}

void DropScannedFile(MainWindow& window, std::u16string_view path) {
  SymbolDb_RemoveFile(WindowCodeIntel(window).db, path);
}

void CollectScanResults(MainWindow& window) {
  const VX_HOST* host = window.MainForm ? vxForm_Host(window.MainForm) : nullptr;
  if (!window.Intel.ScansAfterFirstFrame.empty() && (!host || host->framesPresented > 0)) {
    std::vector<std::u16string> paths = std::move(window.Intel.ScansAfterFirstFrame);
    window.Intel.ScansAfterFirstFrame.clear();
    for (const std::u16string& path : paths) RequestScan(window, FindOpenBuffer(window, path));
  }
  CodeIntelState& intel = WindowCodeIntel(window);
  std::vector<ScanOutcome> done;
  ParserBridge_CollectResults(intel.bridge, done);
  size_t symbols = 0;
  for (ScanOutcome& o : done) {
    if (o.ok) {
      symbols += o.result.symbols.size();
      SymbolDb_AddFile(intel.db, std::move(o.result));
      for (const PendingLineMove& m : intel.movesDuringScans)
        if (m.afterRequest >= o.token && m.path == o.fileName)
          SymbolDb_MoveLines(intel.db, m.path, m.line, m.delta, m.fromLine);
      ++window.Intel.ScansCompleted;
    } else {
      window.Intel.LastScanError = o.error;
    }
  }
  if (ParserBridge_PendingCount(intel.bridge) == 0) intel.movesDuringScans.clear();
  // The file's symbols replaced are freed here, on this thread's heap.
  done.clear();
  if (symbols > kScanSymbolsToGiveBack) ReturnFreedMemory();
  if (!window.Intel.RescanPending.empty() &&
      SDL_GetTicks() > static_cast<uint64_t>(window.Intel.LastEditTicks) + kRescanQuietMs &&
      ParserBridge_PendingCount(intel.bridge) == 0) {
    // Every buffer edited, not only the active one: a tab left right after
    // an edit keeps its new names too. A buffer closed since, or saved under
    // another name, was scanned then.
    std::vector<std::u16string> edited = std::move(window.Intel.RescanPending);
    window.Intel.RescanPending.clear();
    for (const std::u16string& path : edited)
      if (EditBuffer* b = FindOpenBuffer(window, path); b && b->Path == path) RequestScan(window, b);
  }
}

namespace {

// The subs and functions that the buffer's text declares, each where the
// text has it.
std::vector<JumpTarget> WrittenProcedures(EditBuffer* buffer) {
  std::vector<JumpTarget> out;
  for (const DeclLine& d : ParseDeclarationLine(BufferTextInPlace(*buffer))) {
    if (!IsProcedureDeclKind(d.kind)) continue;
    JumpTarget t;
    t.Text = d.name;
    t.Kind = DeclKindWord(d.kind);
    t.Path = buffer->Path;
    t.Line = d.line;
    t.Buffer = buffer;
    out.push_back(std::move(t));
  }
  return out;
}

// The last part of a dotted name, in small letters: the scan qualifies a
// method by its type, and an importer's scan also by the module.
std::u16string ProcedureKey(std::u16string_view name) {
  const size_t dot = name.rfind(u'.');
  return LowerText(dot == std::u16string_view::npos ? name : name.substr(dot + 1));
}

// The file's procedures as the symbol database lists them.
std::vector<JumpTarget> ScannedProcedures(MainWindow& window, EditBuffer* buffer) {
  std::vector<JumpTarget> out;
  CodeIntelState& intel = WindowCodeIntel(window);
  for (SymbolRef ref : SymbolDb_ProceduresInFile(intel.db, buffer->Path)) {
    const SymbolEntry* e = SymbolDb_GetEntry(intel.db, ref);
    JumpTarget t;
    t.Text = SymbolDb_QualifiedName(intel.db, ref);
    t.Kind = e->kind == kSymFunction ? u"function" : u"sub";
    t.Path = buffer->Path;
    t.Line = e->bodyStart - 1;
    t.Buffer = buffer;
    out.push_back(std::move(t));
  }
  return out;
}

// The subs and functions of the text that the scan left out: the scan
// lists a procedure only once the compiler can place it, so a method whose
// type does not declare it yet, or whose type it cannot see (a form's
// handlers before the form's generated half exists), is missing from it
// although the file plainly has it. A procedure on a line the scan lists
// is the scan's; and a name is added only as often as the text writes it
// more often than the scan lists it, so that a line the scan has a little
// off after an edit, before the rescan, does not show one procedure twice.
std::vector<JumpTarget> ProceduresTheScanLeftOut(EditBuffer* buffer, const std::vector<JumpTarget>& scanned) {
  std::unordered_set<int32_t> lines;
  std::unordered_map<std::u16string, int32_t> extra;
  for (const JumpTarget& t : scanned) {
    lines.insert(t.Line);
    --extra[ProcedureKey(t.Text)];
  }
  std::vector<JumpTarget> written = WrittenProcedures(buffer);
  for (const JumpTarget& t : written)
    if (t.Kind == u"sub" || t.Kind == u"function") ++extra[ProcedureKey(t.Text)];
  std::vector<JumpTarget> out;
  for (JumpTarget& t : written) {
    if ((t.Kind != u"sub" && t.Kind != u"function") || lines.count(t.Line)) continue;
    int32_t& left = extra[ProcedureKey(t.Text)];
    if (left <= 0) continue;
    --left;
    out.push_back(std::move(t));
  }
  return out;
}

bool IsScannedFile(MainWindow& window, const EditBuffer* buffer) {
  return !buffer->Path.empty() && SymbolDb_KnowsFile(WindowCodeIntel(window).db, buffer->Path);
}

}  // namespace

std::vector<JumpTarget> ListProcedures(MainWindow& window, EditBuffer* buffer) {
  if (!buffer) return {};
  if (!IsScannedFile(window, buffer)) return WrittenProcedures(buffer);
  std::vector<JumpTarget> out = ScannedProcedures(window, buffer);
  // In the text's order: the scan's list runs by the line its bodies start.
  for (JumpTarget& t : ProceduresTheScanLeftOut(buffer, out)) {
    auto at = std::find_if(out.begin(), out.end(), [&](const JumpTarget& s) { return s.Line > t.Line; });
    out.insert(at, std::move(t));
  }
  return out;
}

std::vector<JumpTarget> ProceduresOnlyTheTextHas(MainWindow& window, EditBuffer* buffer) {
  if (!buffer || !IsScannedFile(window, buffer)) return {};
  return ProceduresTheScanLeftOut(buffer, ScannedProcedures(window, buffer));
}

std::u16string CanonicalPathCase(MainWindow& window, const std::u16string& path) {
  if (path.empty()) return u"";
  for (EditBuffer* b : window.Docs.Buffers)
    if (b->Path == path) return b->Path;
  for (const std::u16string& p : ProjectSourceFiles(window, false))
    if (p == path) return p;
  const std::u16string key = LowerText(path);
  for (EditBuffer* b : window.Docs.Buffers)
    if (!b->Path.empty() && LowerText(b->Path) == key) return b->Path;
  return ProperCasePath(path);
}

bool IsTypePosition(std::u16string_view text) {
  // A comment starts at the first apostrophe outside double quotes: one
  // inside a quoted text ("it's") leaves the rest of the line code.
  bool quoted = false;
  for (const char16_t u : text) {
    if (u == u'"') quoted = !quoted;
    else if (u == u'\'' && !quoted) return false;
  }
  size_t end = text.size();
  while (end > 0 && text[end - 1] == u' ') --end;
  if (end == 0) return false;
  const bool trailingSpace = end < text.size();
  const std::u16string_view t = text.substr(0, end);
  auto lowerPair = [&](size_t at) { return LowerAscii(t.substr(at, 2)); };
  if (t.back() == u',') {
    int32_t depth = 0;
    for (size_t i = t.size() - 1; i-- > 0;) {
      if (t[i] == u')') ++depth;
      else if (t[i] == u'(') {
        if (depth > 0) {
          --depth;
          continue;
        }
        size_t k = i + 1;
        while (k < t.size() && t[k] == u' ') ++k;
        return k + 2 < t.size() && lowerPair(k) == u"of" && t[k + 2] == u' ';
      }
    }
    return false;
  }
  if (!trailingSpace || t.size() < 2) return false;
  const size_t at = t.size() - 2;
  const bool boundary = at == 0 || !IsIdent(t[at - 1]);
  if (lowerPair(at) == u"as" && boundary) return true;
  if (lowerPair(at) == u"of" && at > 0 && boundary) {
    size_t k = at;
    while (k > 0 && t[k - 1] == u' ') --k;
    return k > 0 && t[k - 1] == u'(';
  }
  return false;
}

bool IsDeclaredNamePosition(std::u16string_view text) {
  static constexpr std::u16string_view kWords[] = {
      u"public", u"private", u"protected", u"declare", u"static", u"shared", u"dim",   u"const",     u"var",
      u"sub",    u"function", u"property", u"type",    u"union",  u"enum",   u"class", u"interface", u"namespace",
  };
  if (text.empty() || (text.back() != u' ' && text.back() != u'\t')) return false;
  bool any = false;
  for (size_t at = 0; at < text.size();) {
    if (text[at] == u' ' || text[at] == u'\t') {
      ++at;
      continue;
    }
    size_t end = at;
    while (end < text.size() && text[end] != u' ' && text[end] != u'\t') ++end;
    const std::u16string word = LowerAscii(text.substr(at, end - at));
    if (std::find(std::begin(kWords), std::end(kWords), word) == std::end(kWords)) return false;
    any = true;
    at = end;
  }
  return any;
}

namespace {

// How far up the line that opens an enum is looked for.
constexpr int32_t kEnumSearchLines = 400;

bool IsBlankPrefix(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c == u' ' || c == u'\t'; });
}

}  // namespace

void SplitMemberAccess(std::u16string_view text, std::u16string& word, std::u16string& qualifier) {
  size_t start = text.size();
  while (start > 0 && IsIdent(text[start - 1])) --start;
  word = std::u16string(text.substr(start));
  qualifier.clear();
  size_t op = std::u16string_view::npos;
  if (start >= 1 && text[start - 1] == u'.') op = start - 1;
  else if (start >= 2 && text[start - 1] == u'>' && text[start - 2] == u'-') op = start - 2;
  if (op == std::u16string_view::npos) return;
  size_t q = op;
  while (q > 0 && IsIdent(text[q - 1])) --q;
  qualifier = std::u16string(text.substr(q, op - q));
}

void ShowCompletions(MainWindow& window, CodeView* view, EditBuffer* buffer, int32_t minimumPrefix) {
  if (!view) return;
  const std::u16string before = CodeView_GetLinePrefix(view);
  std::u16string word, qualifier;
  SplitMemberAccess(before, word, qualifier);
  if (static_cast<int32_t>(word.size()) < minimumPrefix) return;
  const std::u16string_view head = std::u16string_view(before).substr(0, before.size() - word.size());
  // A name being declared is new: a list offered while it is typed would
  // let "(" put a known name in its place (asked for, the list still comes).
  if (minimumPrefix > 0 && IsDeclaredNamePosition(head)) return;
  // So is a word that starts a line of an enum's body: a member.
  if (minimumPrefix > 0 && IsBlankPrefix(head)) {
    const int32_t caretLine = CodeView_GetCaretLine(view) - 1;
    const int32_t from = std::max(caretLine - kEnumSearchLines, 0);
    std::vector<std::u16string> above;
    for (int32_t k = from; k < caretLine; ++k) above.push_back(CodeView_GetLineText(view, k));
    if (IsInsideEnum(above, static_cast<int32_t>(above.size()))) return;
  }
  CodeIntelState& intel = WindowCodeIntel(window);
  const std::u16string path = BufferPath(buffer);
  const int32_t line = CodeView_GetCaretLine(view);
  std::vector<CompletionItem> items;
  if (!head.empty() && (head.back() == u'.' || (head.size() >= 2 && head.substr(head.size() - 2) == u"->"))) {
    items = MemberItems(window, ChainBeforeName(before, word.size(), view, line - 1), path, line);
  } else if (IsTypePosition(head)) {
    items = TypeCompletions(window, word, KeywordCaseBefore(window, view));
  } else {
    std::vector<SymbolCompletion> named = SymbolDb_PrefixCompletions(intel.db, word, path, line);
    items.reserve(named.size());
    for (SymbolCompletion& s : named) items.push_back(ToPopupItem(std::move(s)));
    const size_t found = items.size();
    const std::u16string key = LowerText(word);
    // The procedures of a file no scan has read yet come from its text. One
    // typed into a scanned file is offered once the rescan after the pause
    // has read it: reading the whole text for it on every key would cost a
    // large file's typing far more than the list itself.
    if (buffer && !SymbolDb_KnowsFile(intel.db, path))
      for (const JumpTarget& t : ListProcedures(window, buffer))
        if (LowerText(t.Text).compare(0, key.size(), key) == 0) {
          CompletionItem item;
          item.Text = t.Text;
          item.Kind = t.Kind == u"sub" ? 1 : 2;
          items.push_back(item);
        }
    const std::u16string lowerWord = LowerAscii(word);
    // Read from the text only when a keyword is offered.
    std::optional<KeywordCase> style;
    for (const std::u16string_view k : SplitSpaces(window.Config.KeywordLists.Keywords)) {
      if (k.compare(0, lowerWord.size(), lowerWord) != 0) continue;
      if (!style) style = KeywordCaseBefore(window, view);
      CompletionItem item;
      item.Text = SpellKeyword(k, *style);
      item.Kind = -1;
      item.Callable = SignatureHasArguments(CodeTips_Get(intel.tips, k));
      items.push_back(item);
      if (items.size() > kKeywordCap) break;
    }
    // The database's names come sorted and unique: only names added to
    // them call for the sort.
    if (items.size() != found) items = UniqueSorted(std::move(items));
  }
  if (items.empty()) return;
  if (items.size() == 1 && minimumPrefix > 0 && LowerText(items[0].Text) == LowerText(word)) return;
  OpenPopup(window, view, std::move(items), CodeView_GetCaretPos(view) - static_cast<int64_t>(word.size()));
}

void OnCodeViewChar(MainWindow& window, EditBuffer* buffer, int32_t ch) {
  if (!window.Config.Settings.codetips || !buffer || !IsSourceFileName(buffer->Path)) return;
  CodeView* v = &buffer->View;
  const bool word = ch < 128 && IsIdent(static_cast<char16_t>(ch));
  if (ch == ')') {
    // The ")" that closes an inner call, "Twice(Len(s)", leaves the caret
    // in the outer one: its tip comes back in place of the inner one's.
    const bool shown = CodeView_IsCallTipActive(v);
    CodeView_CancelCallTip(v);
    if (shown)
      if (std::u16string open = OpenCallBefore(v); !open.empty()) ShowCallTip(window, buffer, v, std::move(open));
    return;
  }
  if (word && CompletionPopup_IsVisible(&window.Completion)) {
    CompletionPopup_Update(&window.Completion);
    return;
  }
  if (ch != ' ' && ch != '(' && ch != '.' && ch != '>' && !word) return;
  // A comment or a quoted text is prose: typing there offers no names and
  // no call tips (the explicit command still does).
  if (CodeView_InCommentOrString(v, CodeView_GetCaretPos(v))) return;
  if (ch == ' ') {
    if (IsTypePosition(CodeView_GetLinePrefix(v))) {
      const std::vector<CompletionItem> items = TypeCompletions(window, u"", KeywordCaseBefore(window, v));
      if (!items.empty()) OpenPopup(window, v, items, CodeView_GetCaretPos(v));
    }
  } else if (ch == '(') {
    ShowCallTip(window, buffer, v, StatementBeforeCaret(v));
  } else if (ch == '.') {
    std::u16string before = CodeView_GetLinePrefix(v);
    before.pop_back();
    MemberCompletion(window, buffer, v, before, true);
  } else if (ch == '>') {
    const std::u16string before = CodeView_GetLinePrefix(v);
    if (before.size() >= 2 && before.substr(before.size() - 2) == u"->")
      MemberCompletion(window, buffer, v, std::u16string_view(before).substr(0, before.size() - 2), false);
  } else if (word) {
    ShowCompletions(window, v, buffer, 3);
  }
}

bool IsIntelCommand(int32_t id) {
  switch (id) {
    case kCmdCompleteWord: case kCmdGoToDefinition: case kCmdGoBack: case kCmdGoForward: case kCmdGoToNextFunction:
    case kCmdGoToPrevFunction:
      return true;
    default:
      return false;
  }
}

bool RunIntelCommand(MainWindow& window, int32_t id) {
  switch (id) {
    case kCmdCompleteWord: {
      EditBuffer* b = GetActiveBuffer(window);
      if (b && IsSourceFileName(b->Path)) ShowCompletions(window, &b->View, b, 0);
      return true;
    }
    case kCmdGoToDefinition: GoToDefinition(window); return true;
    case kCmdGoBack: GoBackOrForward(window, true); return true;
    case kCmdGoForward: GoBackOrForward(window, false); return true;
    case kCmdGoToNextFunction: GoToNextProcedure(window, true); return true;
    case kCmdGoToPrevFunction: GoToNextProcedure(window, false); return true;
    default: return false;
  }
}

void RunIntelPickerChoice(MainWindow& window, int32_t tag) {
  if (tag < 0 || tag >= static_cast<int32_t>(window.Intel.JumpTargets.size())) return;
  const JumpTarget t = window.Intel.JumpTargets[static_cast<size_t>(tag)];
  if (!t.Path.empty()) {
    GoToPlace(window, t.Path, std::max(t.Line, 0), 0);
  } else if (t.Buffer && std::find(window.Docs.Buffers.begin(), window.Docs.Buffers.end(), t.Buffer) != window.Docs.Buffers.end()) {
    ShowBuffer(window, t.Buffer);
    if (CodeView* v = GetActiveEditor(window)) CodeView_GotoLine(v, std::max(t.Line, 0), 0, 0);
  }
}

// Lines typed or taken away move what the buffer's scan declared below
// them, so that completion, call tips and F12 keep finding the procedure
// around the caret and the place of a declaration before the next scan.
void OnLinesMoved(MainWindow& window, EditBuffer* buffer, bool inserted, int64_t position, int64_t length,
                  int64_t linesAdded) {
  if (!buffer || buffer->Path.empty() || !window.Intel.CodeIntel) return;
  CodeView* v = &buffer->View;
  // A whole text loaded, or taken away to load another, is no edit of the
  // lines the scan knows: the scan of the new text follows.
  if (CodeView_GetLength(v) == (inserted ? length : 0)) return;
  const int64_t line = CodeView_LineFromPosition(v, position);
  // Broken before the line's first word, the line's own text went down.
  const bool fromLine = inserted && IsBlankPrefix(std::u16string_view(CodeView_GetLineText(v, line))
                                                      .substr(0, static_cast<size_t>(std::max<int64_t>(
                                                                     position - CodeView_GetLineStartPosition(v, line), 0))));
  CodeIntelState& intel = WindowCodeIntel(window);
  const PendingLineMove move{window.Intel.ScanRequestCount, buffer->Path, static_cast<int32_t>(line) + 1,
                             static_cast<int32_t>(linesAdded), fromLine};
  SymbolDb_MoveLines(intel.db, move.path, move.line, move.delta, move.fromLine);
  if (ParserBridge_PendingCount(intel.bridge) > 0) intel.movesDuringScans.push_back(move);
}

namespace {

// A call tip stands for the call the caret is in: the caret moved back over
// the "(" it was shown after, or out past the call's ")", has left it, and
// the tip goes (the editor keeps it over Left and Right). A tip with the
// caret where it was shown stays: the debugger's value tip, shown under the
// pointer, is not about a call.
void FollowCallTip(MainWindow&, EditBuffer* buffer) {
  if (!buffer || !CodeView_IsCallTipActive(&buffer->View)) return;
  CodeView* v = &buffer->View;
  const int64_t caret = CodeView_GetCaretPos(v), start = CodeView_GetCallTipStart(v);
  if (caret < start || (caret > start && OpenCallBefore(v).empty())) CodeView_CancelCallTip(v);
}

}  // namespace

void InstallIntelHooks() {
  EditorHooks().CodeIntelChar = OnCodeViewChar;
  EditorHooks().CodeIntelViewUpdated = FollowCallTip;
  EditorHooks().LinesMoved = OnLinesMoved;
}

}  // namespace vx
