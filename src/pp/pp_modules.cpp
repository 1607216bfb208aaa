// Module directives (#module, #import, #export, PUBLIC before a directive),
// interface texts, the stream of a module's files, and the macro contracts of
// public headers (#vxi lines, reads, parking, per-file undo).
#include "platform/host.h"
#include "src/pp/pp_internal.h"

namespace vexa {
namespace {

bool IsConditionalWord(const std::string& w) {
  return w == "if" || w == "ifdef" || w == "ifndef" || w == "elseif" || w == "elseifdef" || w == "elseifndef" ||
         w == "else" || w == "endif";
}

// On success only the string is consumed, and the caller goes on with the rest of the line. On
// failure the problem is reported and the line skipped, so a caller just returns.
bool ReadQuotedPath(Preprocessor& pp, const std::string& directive, int32_t offset, std::string& path) {
  const Token* t = ReadLineToken(pp);
  if (t && t->kind == TK_STRING) {
    const std::string text = TokenText(pp, *t);
    const size_t last = text.rfind('"');
    // The last quote must not be the first one. `""` passes with an empty path, which the callers
    // refuse with their own message; a string that begins with anything but a quote is not plain.
    if (!text.empty() && text[0] == '"' && last != std::string::npos && last > 0) {
      path = text.substr(1, last - 1);
      Advance(pp);
      return true;
    }
    ReportPpDiag(pp, kVXA0364, offset, directive, "a path is a plain quoted string");
  } else {
    ReportPpDiag(pp, kVXA0364, offset, directive, "expected a quoted string");
  }
  SkipToLineEnd(pp);
  return false;
}

// Returns the complaint, or an empty string for a good segment. Serves both the single name of
// `#module` and each segment of an `#import` path; "a//b" fails on its empty middle segment.
std::string CheckPathSegment(Preprocessor& pp, const std::string& s) {
  if (s.empty()) return "the path has an empty segment";
  if (s == "." || s == "..") return "'.' and '..' may only begin a path";
  if (!IsImportName(s)) return "'" + s + "' is not a valid name";
  if (IsKeywordKind(KeywordKindOf(*pp.keywords, InternName(*pp.interner, ToLower(s))))) return "'" + s + "' is a keyword";
  return "";
}

// Reported once in a run, however many module directives follow, and not at all in header mode.
void ReportModulesUnsupported(Preprocessor& pp, int32_t offset) {
  if (pp.config->headerMode || pp.unsupportedReported) return;
  pp.unsupportedReported = 1;
  ReportPpDiag(pp, kVXA0992, offset, "modules ('#module', '#import'; ADR 0017)");
}

// `aliasIndex` holds the position plus one, so 0 means the name is no alias. When an alias is used
// twice, the later import wins the index, while both modules stay listed for PpUnitImportsModule.
void AddImportAlias(Preprocessor& pp, int32_t alias, const std::string& module) {
  pp.importAliases.push_back(alias);
  pp.importModules.push_back(module);
  if (alias >= 0) IntArraySet(pp.aliasIndex, alias, static_cast<int32_t>(pp.importAliases.size()));
}

// Gives the name of the folder that directly holds the file: in "src/net/a.vx" the slashes are at
// 3 and 7, so the result is the three characters from 4, "net". A path without a folder gives an
// empty string.
std::string LastSegmentFolder(const std::string& path) {
  const size_t last = path.find_last_of("/\\");
  if (last == std::string::npos) return "";
  const size_t before = last == 0 ? std::string::npos : path.find_last_of("/\\", last - 1);
  return path.substr(before == std::string::npos ? 0 : before + 1, last - (before == std::string::npos ? 0 : before + 1));
}

void PpModule(Preprocessor& pp, int32_t offset) {
  const size_t n = pp.sources.size();
  // Inside an included file the directive gets a message of its own that names the file and the
  // module; the quoted name is read only for that.
  if (n >= 2 && pp.sources.back().file != 0 && pp.sources.back().file != pp.currentFile) {
    std::string name;
    if (ReadQuotedPath(pp, "#module", offset, name)) {
      ReportPpDiag(pp, kVXA0367, offset, SourceFileName(*pp.sourceTable, pp.sources.back().file), name);
      SkipToLineEnd(pp);
    }
    return;
  }
  // CheckModuleHeader counts each directive of the unit's own file except `lang`, so a count of 1
  // says that this one is the first.
  if (!(n == 1 && pp.sources.back().file == pp.currentFile && pp.directiveCount == 1 && !pp.codeSeen)) {
    ReportPpDiag(pp, kVXA0360, offset);
    SkipToLineEnd(pp);
    return;
  }
  std::string name;
  if (!ReadQuotedPath(pp, "#module", offset, name)) return;
  const std::string m = CheckPathSegment(pp, name);
  if (!m.empty()) {
    ReportPpDiag(pp, kVXA0364, offset, "#module", m);
    SkipToLineEnd(pp);
    return;
  }
  if (const Token* extra = ReadLineToken(pp)) {
    ReportPpDiag(pp, kVXA0364, offset, "#module", "unexpected '" + TokenText(pp, *extra) + "' after the name");
    SkipToLineEnd(pp);
    return;
  }
  const std::string folder = LastSegmentFolder(SourceFilePath(*pp.sourceTable, pp.currentFile));
  // The name should match the folder without regard to case. A mismatch is reported, but the
  // module still takes the written name.
  if (ToLower(name) != ToLower(folder)) ReportPpDiag(pp, kVXA0361, offset, name, folder);
  pp.isModuleFile = 1;
  pp.out->isModule = 1;
  pp.out->moduleName = name;
  pp.out->moduleOffset = offset;
  if (pp.config->moduleFiles == nullptr) ReportModulesUnsupported(pp, offset);
}

// Checks the path, reads the optional `as`, `public` and `link` parts in that order, records the
// import, and then lets the hook supply the texts to read. Those texts are pushed as sources, so
// they are read after this returns and before the rest of the importing file.
void PpImport(Preprocessor& pp, int32_t offset) {
  if (!(pp.sources.size() == 1 && pp.sources.back().file == pp.currentFile) || pp.firstCodeSeen) {
    ReportPpDiag(pp, kVXA0362, offset);
    SkipToLineEnd(pp);
    return;
  }
  std::string path;
  if (!ReadQuotedPath(pp, "#import", offset, path)) return;
  std::string message;
  if (path.empty()) {
    message = "the path is empty";
  } else if (path.find('\\') != std::string::npos) {
    message = "use '/' to separate the segments of a path";
  } else {
    std::string rest = path;
    // Either one "./" or a run of "../" is taken off before the segments are checked.
    // "../../net/http" leaves "net/http", but "./../x" leaves "../x", whose first segment is then
    // refused.
    if (rest.rfind("./", 0) == 0) rest = rest.substr(2);
    else
      while (rest.rfind("../", 0) == 0) rest = rest.substr(3);
    if (rest.empty()) {
      message = "the path names no module";
    } else {
      size_t p = 0;
      // Stops at the first bad segment, so one path gives one message.
      for (;;) {
        const size_t slash = rest.find('/', p);
        message = CheckPathSegment(pp, rest.substr(p, slash == std::string::npos ? std::string::npos : slash - p));
        if (!message.empty() || slash == std::string::npos) break;
        p = slash + 1;
      }
    }
  }
  auto fail = [&](const std::string& m) {
    ReportPpDiag(pp, kVXA0364, offset, "#import", m);
    SkipToLineEnd(pp);
  };
  if (!message.empty()) return fail(message);
  ImportRecord record;
  record.path = path;
  const size_t slash = path.rfind('/');
  // Without `as`, the last segment is the alias: "net/http" is used as `http`.
  record.alias = slash == std::string::npos ? path : path.substr(slash + 1);
  record.offset = offset;
  const Token* t = ReadLineToken(pp);
  if (t && t->kind == KW_AS) {
    Advance(pp);
    t = ReadLineToken(pp);
    if (!t || t->kind != TK_IDENT) return fail("'as' must be followed by a name");
    record.alias = TokenText(pp, *t);
    Advance(pp);
    t = ReadLineToken(pp);
  }
  if (t && t->kind == KW_PUBLIC) {
    Advance(pp);
    if (!pp.isModuleFile) {
      ReportPpDiag(pp, kVXA0369, offset, "'#import ... public'");
      SkipToLineEnd(pp);
      return;
    }
    record.isPublic = 1;
    t = ReadLineToken(pp);
  }
  // `link` is compared by its text and not by a token kind, so it needs no reserved word.
  if (t && ToLower(TokenText(pp, *t)) == "link") {
    Advance(pp);
    t = ReadLineToken(pp);
    const std::string kind = t ? ToLower(TokenText(pp, *t)) : "";
    if (kind != "static" && kind != "dynamic") return fail("'link' must be followed by 'static' or 'dynamic'");
    record.link = kind == "static" ? 1 : 2;
    Advance(pp);
    t = ReadLineToken(pp);
  }
  if (t) return fail("unexpected '" + TokenText(pp, *t) + "' after the path");
  // Recorded before the hook is asked, so the output lists the import even when imports are
  // disabled or the hook turns it down.
  pp.out->imports.push_back(record);
  if (!pp.config->importsEnabled) {
    ReportModulesUnsupported(pp, offset);
    return;
  }
  if (pp.config->importHook == nullptr) return;
  // Kept for ReportContractMismatch: a contract line in the pushed text is reported at the import
  // that brought it in.
  pp.importOffset = offset;
  std::vector<int32_t> files;
  std::string module;
  if (!pp.config->importHook(pp.config->importHookData, record, files, module)) return;
  AddImportAlias(pp, InternName(*pp.interner, ToLower(record.alias)), module);
  // The source pushed last is read first, so the files go on in reverse: for {3, 5}, file 5 is
  // pushed and then 3, and 3 is read before 5.
  for (size_t i = files.size(); i-- > 0;) {
    const int32_t g = files[i];
    // A negative id names no text; it is skipped instead of indexing the
    // per-file arrays with it.
    if (g <= 0 || IntArrayGet(pp.onceMark, g)) continue;
    MarkFileOnce(pp, g);
    pp.importedFiles.push_back(g);
    IntArraySet(pp.importedMark, g, 1);
    TokenList* list = FileTokenList(pp, g);
    if (list && PushTokenSource(pp, list, 0, g, false, 0, 0)) {
      // Set only after a successful push, as the top of the stack would otherwise still be the
      // importing file. PpVxiDirective accepts its lines only where `noExpand` is set, and
      // `tracked` keeps the text's directives out of the checks in CheckModuleHeader.
      pp.sources.back().noExpand = 1;
      pp.sources.back().tracked = 1;
    }
  }
}

// Copies each named macro as it stands at this line, so a later redefinition in the file does not
// change what is exported.
void PpExport(Preprocessor& pp, int32_t offset) {
  if (!pp.isModuleFile) {
    ReportPpDiag(pp, kVXA0369, offset, "'#export'");
    SkipToLineEnd(pp);
    return;
  }
  if (ReadLineToken(pp) == nullptr) {
    ReportPpDiag(pp, kVXA0364, offset, "#export", "expected a macro name");
    return;
  }
  while (const Token* t = ReadLineToken(pp)) {
    const Token tok = *t;
    if (tok.kind == TK_COMMA) {
      Advance(pp);
      // A comma must be followed by another name, so a trailing one is an error.
      if (ReadLineToken(pp) == nullptr) {
        ReportPpDiag(pp, kVXA0364, offset, "#export", "expected a macro name");
        return;
      }
      continue;
    }
    if (tok.kind != TK_IDENT) {
      ReportPpDiag(pp, kVXA0364, static_cast<int32_t>(tok.offset), "#export", "expected a macro name");
      SkipToLineEnd(pp);
      return;
    }
    const std::string text = TokenText(pp, tok);
    if (Macro* m = MacroAt(pp, tok.payload)) {
      if (ToLower(text) == ToLower(pp.out->moduleName))
        ReportPpDiag(pp, kVXA0870, static_cast<int32_t>(tok.offset), text, pp.out->moduleName);
      PpOutput& o = *pp.out;
      o.exportNames.push_back(text);
      // The flags are bits: 1 for function-like, 2 for a body of several lines, 4 for variadic. A
      // variadic one-line macro with parameters gets 5. A line-end token flagged TF_COLON is a
      // statement separator within one line and does not set 2.
      int32_t flags = (m->functionLike ? 1 : 0) | (m->variadic ? 4 : 0);
      for (const Token& b : m->body)
        if (b.kind == TK_EOL && !(b.flags & TF_COLON)) flags |= 2;
      o.exportFlags.push_back(flags);
      // Parameters and bodies of all exports share flat arrays, each export owning a slice. The
      // start has to be taken before the insert: with 3 parameters stored already, a macro with 2
      // gets start 3 and count 2.
      o.exportParamStart.push_back(static_cast<int32_t>(o.exportParams.size()));
      o.exportParamCount.push_back(static_cast<int32_t>(m->params.size()));
      o.exportParams.insert(o.exportParams.end(), m->params.begin(), m->params.end());
      o.exportBodyStart.push_back(static_cast<int32_t>(o.exportBody.size()));
      o.exportBodyCount.push_back(static_cast<int32_t>(m->body.size()));
      o.exportBody.insert(o.exportBody.end(), m->body.begin(), m->body.end());
      o.exportOffsets.push_back(static_cast<int32_t>(m->offset));
    } else {
      ReportPpDiag(pp, kVXA0365, static_cast<int32_t>(tok.offset), text);
    }
    Advance(pp);
  }
}

// Closes one file of a module by putting back the macros its own text changed, so that its
// definitions do not reach the next file. NextModuleFile must call it while `currentFile` still
// names the file being closed.
void FinishModuleFile(Preprocessor& pp) {
  if (pp.config->moduleFiles == nullptr) return;
  if (!pp.isModuleFile) {
    const std::string name = SourceFileName(*pp.sourceTable, pp.currentFile);
    const size_t cut = name.find_last_of("/\\");
    ReportPpDiag(pp, kVXA0145, GlobalOffset(*pp.sourceTable, pp.currentFile, 0), name,
                 cut == std::string::npos ? "." : name.substr(0, cut));
  }
  // Undone from the newest entry to the oldest, so the state before the first change is written
  // last. If X was undefined, then 1, then 2, the log holds "undefined" and "1"; going backwards
  // writes 1 and then leaves X undefined.
  for (size_t i = pp.undoSlots.size(); i-- > 0;) {
    const int32_t slot = pp.undoSlots[i] - 1;
    if (slot >= 0 && static_cast<size_t>(slot) < pp.macros.size()) pp.macros[static_cast<size_t>(slot)] = pp.undoMacros[i];
  }
  pp.undoSlots.clear();
  pp.undoMacros.clear();
}

// Answers the position in `watchedHeaders`, which is also the header's bit in `readMarks` and
// `ownMarks`, and not the header's index in the output. A file reached through a public header
// counts as that header; anything else gives -1.
int32_t CurrentWatchedHeader(Preprocessor& pp) {
  if (pp.config->moduleFiles == nullptr || pp.watchedHeaders.empty()) return -1;
  const int32_t f = InnermostFile(pp);
  SyncModuleIndexes(pp);
  const int32_t h = IntArrayGet(pp.fileHeader, f) - 1;
  if (h < 0) return -1;
  for (size_t j = 0; j < pp.watchedHeaders.size(); ++j)
    if (pp.watchedHeaders[j] == h) return static_cast<int32_t>(j);
  return -1;
}

// Lower case and forward slashes make paths comparable as plain strings, which the `undef` and
// `park` lines of a contract rely on.
std::string NormalizedFilePath(Preprocessor& pp, int32_t file) {
  if (file == 0) return "";
  std::string p = ToLower(SourceFilePath(*pp.sourceTable, file));
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

std::string MacroDefinitionFile(Preprocessor& pp, const Macro& m) {
  if (m.offset == 0) return "";
  int32_t file = 0;
  LocalOffset(*pp.sourceTable, static_cast<int32_t>(m.offset), file);
  return NormalizedFilePath(pp, file);
}

// Writes the macro the way a `#define` line would have it, such as `MAX(a, b) body`. This is the
// text recorded for a header's reads and quoted in mismatch reports.
std::string MacroDefinitionText(Preprocessor& pp, const Macro& m) {
  std::string t = InternedText(*pp.interner, m.name);
  if (m.parenless) t += "?";
  if (m.functionLike) {
    t += "(";
    for (size_t i = 0; i < m.params.size(); ++i) {
      if (i) t += ", ";
      t += InternedText(*pp.interner, m.params[i]);
    }
    if (m.variadic) t += "...";
    t += ")";
  }
  const Token* p = nullptr;
  for (const Token& b : m.body) {
    if (b.kind == TK_EOL) {
      // A real line end stops the text, so a macro of several lines is represented by its first
      // one. A colon separator is written as " :" and the token after it starts afresh with a
      // blank.
      if (!(b.flags & TF_COLON)) break;
      t += " :";
      p = nullptr;
      continue;
    }
    bool blank = p == nullptr || (b.flags & TF_SPACE_BEFORE);
    if (!blank) {
      int32_t fa = 0, fb = 0;
      LocalOffset(*pp.sourceTable, static_cast<int32_t>(p->offset), fa);
      LocalOffset(*pp.sourceTable, static_cast<int32_t>(b.offset), fb);
      // Without a space flag, tokens are joined only when they touched in the same file: after a
      // token of length 3 at offset 40, one at 43 follows directly and one at 44 gets a blank.
      blank = fa != fb || b.offset != p->offset + static_cast<uint32_t>(p->length);
    }
    if (blank) t += " ";
    t += TokenText(pp, b);
    p = &b;
  }
  return t;
}

// Stricter than SameObjectBody: the form and the parameter names must agree too, and a colon
// separator differs from a line end. Literals are again compared by content, and spacing is
// ignored.
bool SameMacroDefinition(Preprocessor& pp, const Macro& a, const Macro& b) {
  if (a.functionLike != b.functionLike || a.variadic != b.variadic || a.params != b.params ||
      a.body.size() != b.body.size())
    return false;
  for (size_t i = 0; i < a.body.size(); ++i) {
    const Token &x = a.body[i], &y = b.body[i];
    if (x.kind != y.kind) return false;
    if (x.kind == TK_EOL) {
      if ((x.flags & TF_COLON) != (y.flags & TF_COLON)) return false;
    } else if (x.kind == TK_INT || x.kind == TK_FLOAT || x.kind == TK_STRING) {
      if (!PpPayloadsEqual(pp, x.payload, y.payload)) return false;
    } else if (x.payload != y.payload) {
      return false;
    }
  }
  return true;
}

// The body starts after a blank in the definition text: `N 4` becomes "defined as '4'", and a bare
// `N` has no blank and is "defined empty".
std::string MacroStateText(Preprocessor& pp, const Macro* m) {
  if (m == nullptr) return "undefined";
  const std::string t = MacroDefinitionText(pp, *m);
  const size_t blank = t.find(' ');
  if (blank == std::string::npos) return "defined empty";
  return "defined as '" + t.substr(blank + 1) + "'";
}

// An absent string and an empty one both give an empty result; when the next token is no string,
// it is left unread.
std::string ReadVxiText(Preprocessor& pp) {
  const Token* t = ReadLineToken(pp);
  if (t == nullptr || t->kind != TK_STRING) return "";
  const std::string s = QuotedText(pp, *t);
  Advance(pp);
  return s;
}

void ReportContractMismatch(Preprocessor& pp, const std::string& name, const std::string& here,
                            const std::string& there) {
  ReportPpDiag(pp, kVXA0370, pp.importOffset, "'" + name + "' is " + here,
               "module '" + pp.requireModule + "' read '" + pp.requireHeader + "' with it " + there);
}

// Takes a macro out of use but keeps its record, with the file that defined it, for UnparkMacrosOf
// or a later `hermetic` line. Each name has one parked record, and parking it again replaces that.
// `slot` is the plain index here.
void ParkMacro(Preprocessor& pp, size_t slot) {
  Macro& m = pp.macros[slot];
  const int32_t k = IntArrayGet(pp.parkedIndex, m.name) - 1;
  int32_t file = 0;
  if (m.offset != 0) LocalOffset(*pp.sourceTable, static_cast<int32_t>(m.offset), file);
  if (k < 0) {
    pp.parkedNames.push_back(m.name);
    pp.parkedMacros.push_back(m);
    pp.parkedFiles.push_back(file);
    IntArraySet(pp.parkedIndex, m.name, static_cast<int32_t>(pp.parkedNames.size()));
  } else {
    // The copy is made while `defined` is still set, so writing it back later makes the macro live
    // again at once.
    pp.parkedMacros[static_cast<size_t>(k)] = m;
    pp.parkedFiles[static_cast<size_t>(k)] = file;
  }
  m.defined = 0;
  PpForgetFileLevelName(pp, m.name);
}

}  // namespace

// No value means that imports are not being resolved in this run, so the question has no answer;
// false means they are and this module is not among them. Names are compared exactly with those
// the hook gave.
std::optional<bool> PpUnitImportsModule(const Preprocessor* pp, std::string_view module) {
  if (pp == nullptr || pp->config == nullptr || !pp->config->importsEnabled || pp->config->importHook == nullptr)
    return std::nullopt;
  for (const std::string& m : pp->importModules)
    if (m == module) return true;
  return false;
}

// Turns a module name into characters an identifier may hold. "net.http" becomes "net_http", and
// "a-b" becomes "a_x2db", since '-' is 0x2d. Reading the bytes as unsigned keeps both hex digits
// within the table for non-ASCII names.
std::string ModuleIdentifier(const std::string& name) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : name) {
    if (c == '.') out += '_';
    else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') out += static_cast<char>(c);
    else {
      out += "_x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Builds the name under which ExpandQualifiedMacro looks up an import's macro: "net.http" and
// `MAX` give `__vxa_mac_net_http__max`. The macro part ignores case; the module part keeps it.
std::string ExportedMacroName(const std::string& module, const std::string& macro) {
  return "__vxa_mac_" + ModuleIdentifier(module) + "__" + ToLower(macro);
}

// Watches for the end of a file's header part, where `#module` and `#import` may stand. Returns
// true only in header mode at the first directive that counts as code, which also stops the run;
// otherwise the directive is to be handled as usual.
bool CheckModuleHeader(Preprocessor& pp, const std::string& word, int32_t offset) {
  if (!pp.sources.empty() && pp.sources.back().tracked) return false;
  if (pp.sources.size() == 1 && pp.sources.back().file == pp.currentFile && word != "lang") ++pp.directiveCount;
  if (word == "import") {
    // The conditions are searched from the outermost, and one report is enough however many named
    // ones enclose the import.
    for (const CondEntry& e : pp.conditions)
      if (!e.name.empty()) {
        ReportPpDiag(pp, kVXA0363, offset, e.name);
        break;
      }
  }
  if (pp.firstCodeSeen) return false;
  // Noted before the test for an inactive block, so a conditional nested in a skipped part counts
  // as well.
  if (IsConditionalWord(word)) pp.out->headerHasConditional = 1;
  if (InInactiveBlock(pp)) return false;
  if (word == "module" || word == "import" || word == "lang" || IsConditionalWord(word) || word == "cmdline")
    return false;
  if (word == "pragma") {
    const Token* t = ReadLineToken(pp);
    if (t && t->kind == TK_IDENT && InternedView(*pp.interner, t->payload) == "once") return false;
  }
  pp.firstCodeSeen = 1;
  if (!pp.config->headerMode) return false;
  pp.stopped = 1;
  pp.out->stoppedAtCode = 1;
  pp.out->firstCodeOffset = offset;
  return true;
}

void PpModuleDirective(Preprocessor& pp, const std::string& word, int32_t offset) {
  if (word == "module") PpModule(pp, offset);
  else if (word == "import") PpImport(pp, offset);
  else PpExport(pp, offset);
}

bool RefuseInModuleFile(Preprocessor& pp, const std::string& text, int32_t offset) {
  if (!pp.isModuleFile) return false;
  ReportPpDiag(pp, kVXA0366, offset, text);
  SkipToLineEnd(pp);
  return true;
}

// Handles `public` written before `#include`, `#cinclude` or `#embed`. It looks at the next two
// tokens in place and moves nothing until they fit, so on false the caller can still treat
// `public` as an ordinary word.
bool PpPublicDirective(Preprocessor& pp) {
  if (pp.sources.empty()) return false;
  TokenSource& src = pp.sources.back();
  const auto& tokens = src.list->tokens;
  const size_t p = static_cast<size_t>(src.pos);
  if (p + 2 >= tokens.size() || tokens[p + 1].kind != TK_HASH) return false;
  const Token& w = tokens[p + 2];
  std::string word;
  if (w.kind == TK_IDENT) word = InternedText(*pp.interner, w.payload);
  else if (IsKeywordKind(w.kind)) word = ToLower(TokenKindSpelling(w.kind));
  if (word != "cinclude" && word != "include" && word != "embed") return false;
  // Copied, because the directive may push sources while it still uses this token.
  const Token hash = tokens[p + 1];
  src.pos += 2;
  // Set just for the one directive, where NotePublicCInclude reads it; clearing it afterwards
  // keeps the next plain include from counting as public.
  pp.publicDirective = 1;
  PpDirective(pp, hash);
  pp.publicDirective = 0;
  return true;
}

// Expands `alias.NAME`. With `http` standing for "net.http", `http.MAX` looks up
// `__vxa_mac_net_http__max`. The position changes only once the macro is known to apply, so on an
// earlier false the tokens are left for normal reading.
bool ExpandQualifiedMacro(Preprocessor& pp, const Token& tok) {
  const int32_t k = IntArrayGet(pp.aliasIndex, tok.payload);
  if (k == 0 || pp.sources.empty()) return false;
  TokenSource& src = pp.sources.back();
  const auto& tokens = src.list->tokens;
  const size_t p = static_cast<size_t>(src.pos);
  if (p + 2 >= tokens.size() || tokens[p + 1].kind != TK_DOT || tokens[p + 2].kind != TK_IDENT) return false;
  Token n = tokens[p + 2];
  const std::string name =
      ExportedMacroName(pp.importModules[static_cast<size_t>(k - 1)], InternedText(*pp.interner, n.payload));
  Macro* m = MacroAt(pp, InternName(*pp.interner, name));
  if (m == nullptr) return false;
  // A function-like macro that needs parentheses is not used here unless one follows directly.
  if (m->functionLike && !m->parenless && (p + 3 >= tokens.size() || tokens[p + 3].kind != TK_LPAREN)) return false;
  // Skips the alias and the dot, leaving the source at the macro's own name.
  src.pos += 2;
  return ExpandMacro(pp, *m, n);
}

// Moves the run to the module's next file and returns false once there is none. The last file is
// closed like the others, but its source stays on the stack, and `moduleFilesDone` keeps later
// calls from closing it again.
bool NextModuleFile(Preprocessor& pp) {
  if (pp.moduleFilesDone) return false;
  const std::vector<int32_t>* files = pp.config->moduleFiles;
  const bool last = files == nullptr || static_cast<size_t>(pp.moduleFileIndex) + 1 >= files->size();
  if (!pp.config->headerMode) {
    // Conditionals do not carry over into the next file. Those still open are reported where they
    // began, the innermost first.
    while (!pp.conditions.empty()) {
      ReportPpDiag(pp, kVXA0303, pp.conditions.back().offset);
      pp.conditions.pop_back();
    }
    FinishModuleFile(pp);
  }
  if (last) {
    pp.moduleFilesDone = 1;
    return false;
  }
  PopTokenSource(pp);
  ++pp.moduleFileIndex;
  pp.currentFile = (*files)[static_cast<size_t>(pp.moduleFileIndex)];
  // Header state belongs to one file: with it cleared, the next file can have its own `#module` as
  // its first directive and its own imports.
  pp.directiveCount = 0;
  pp.codeSeen = 0;
  pp.firstCodeSeen = 0;
  pp.isModuleFile = 0;
  if (TokenList* list = FileTokenList(pp, pp.currentFile)) PushTokenSource(pp, list, 0, pp.currentFile, false, 0, 0);
  // Pushed on top of the new file and therefore read before it, this single line end separates the
  // last line of the old file from the first of the new one. It is owned, so popping it returns
  // the list to the expansion store.
  TokenList* eol = TakeTokenList(pp);
  Token t;
  t.kind = TK_EOL;
  t.offset = static_cast<uint32_t>(GlobalOffset(*pp.sourceTable, pp.currentFile, 0));
  eol->tokens.push_back(t);
  PushTokenSource(pp, eol, 0, 0, true, 0, 0);
  return true;
}

// Brings the lookup tables up to date with the output's arrays, reading just the entries added
// since the last call. An array that has become shorter makes its table start over. Callers run it
// before a lookup because other code may have appended meanwhile.
void SyncModuleIndexes(Preprocessor& pp) {
  PpOutput& o = *pp.out;
  if (static_cast<int32_t>(o.headerFiles.size()) < pp.indexedHeaderFiles) {
    pp.fileHeader.clear();
    pp.indexedHeaderFiles = 0;
  }
  for (size_t i = static_cast<size_t>(pp.indexedHeaderFiles); i < o.headerFiles.size(); ++i) {
    const int32_t f = o.headerFiles[i];
    // The first entry for a file wins, and the value is stored plus one: header 0 is kept as 1, so
    // 0 can mean "belongs to none".
    if (f >= 0 && IntArrayGet(pp.fileHeader, f) == 0) IntArraySet(pp.fileHeader, f, o.headerOfFile[i] + 1);
  }
  pp.indexedHeaderFiles = static_cast<int32_t>(o.headerFiles.size());
  if (static_cast<int32_t>(o.interfaceFiles.size()) < pp.indexedInterfaceFiles) {
    pp.fileInterface.clear();
    pp.indexedInterfaceFiles = 0;
  }
  for (size_t i = static_cast<size_t>(pp.indexedInterfaceFiles); i < o.interfaceFiles.size(); ++i) {
    const int32_t f = o.interfaceFiles[i];
    if (f >= 0 && IntArrayGet(pp.fileInterface, f) == 0) IntArraySet(pp.fileInterface, f, static_cast<int32_t>(i) + 1);
  }
  pp.indexedInterfaceFiles = static_cast<int32_t>(o.interfaceFiles.size());
  if (static_cast<int32_t>(o.headerPaths.size()) < pp.indexedHeaderPaths) {
    pp.headerIndex.clear();
    pp.indexedHeaderPaths = 0;
  }
  for (size_t i = static_cast<size_t>(pp.indexedHeaderPaths); i < o.headerPaths.size(); ++i)
    pp.headerIndex.emplace(o.headerPaths[i], static_cast<int32_t>(i));
  pp.indexedHeaderPaths = static_cast<int32_t>(o.headerPaths.size());
}

// Files each include under what it was reached from. From an interface text, or a file already
// under one, it joins that interface; from one of the module's own files it is a header itself;
// from a file under a header it inherits that header. If h.h is header 0 and includes x.h, then
// x.h belongs to 0 too. Other includers leave no record.
void NoteIncludedFile(Preprocessor& pp, int32_t includer, int32_t included) {
  const std::vector<int32_t>* files = pp.config->moduleFiles;
  if (files == nullptr) return;
  PpOutput& o = *pp.out;
  std::string iface;
  bool haveIface = false;
  const SourceFile* x = SourceFileAt(*pp.sourceTable, includer);
  const std::string xname = SourceFileName(*pp.sourceTable, includer);
  // Strips the eight characters of the suffix: the generated text "net.pub.vxi" stands for the
  // interface "net". The length test demands a name before it.
  if (x && x->synthetic && xname.size() > 8 && xname.compare(xname.size() - 8, 8, ".pub.vxi") == 0) {
    iface = xname.substr(0, xname.size() - 8);
    haveIface = true;
  } else {
    SyncModuleIndexes(pp);
    const int32_t k = IntArrayGet(pp.fileInterface, includer) - 1;
    if (k >= 0) {
      iface = o.interfaceNames[static_cast<size_t>(k)];
      haveIface = true;
    }
  }
  if (haveIface) {
    SyncModuleIndexes(pp);
    if (IntArrayGet(pp.fileInterface, included) == 0) {
      o.interfaceFiles.push_back(included);
      o.interfaceNames.push_back(iface);
    }
    return;
  }
  int32_t h;
  bool isModuleFile = false;
  for (int32_t f : *files)
    if (f == includer) isModuleFile = true;
  SyncModuleIndexes(pp);
  if (isModuleFile) {
    const std::string path = SourceFilePath(*pp.sourceTable, included);
    // A path that several module files include keeps one header number.
    auto it = pp.headerIndex.find(path);
    if (it != pp.headerIndex.end()) {
      h = it->second;
    } else {
      h = static_cast<int32_t>(o.headerPaths.size());
      o.headerPaths.push_back(path);
    }
  } else {
    h = IntArrayGet(pp.fileHeader, includer) - 1;
    if (h < 0) return;
  }
  SyncModuleIndexes(pp);
  // A file stays with the header that reached it first, even if another one includes it later.
  if (IntArrayGet(pp.fileHeader, included) == 0) {
    o.headerFiles.push_back(included);
    o.headerOfFile.push_back(h);
  }
}

// Makes a header part of the module's public face. NoteIncludedFile must have entered its path
// before, as a path without a header number is reported like a use outside a module file.
void NotePublicHeader(Preprocessor& pp, int32_t offset, int32_t file, const std::string& text) {
  SyncModuleIndexes(pp);
  auto it = pp.headerIndex.find(SourceFilePath(*pp.sourceTable, file));
  const int32_t h = it == pp.headerIndex.end() ? -1 : it->second;
  if (pp.isModuleFile && h >= 0) {
    bool present = false;
    for (int32_t p : pp.out->publicHeaders) present |= p == h;
    if (!present) {
      pp.out->publicHeaders.push_back(h);
      // Each watched header owns one bit of a 32-bit mark, so the 33rd public header is still
      // listed as public, but its macro reads are not followed.
      if (pp.watchedHeaders.size() < 32) pp.watchedHeaders.push_back(h);
    }
    return;
  }
  ReportPpDiag(pp, kVXA0369, offset, text);
}

void NotePublicCInclude(Preprocessor& pp, int32_t offset, int32_t binding) {
  int32_t x = 0;
  LocalOffset(*pp.sourceTable, offset, x);
  // Runs for a plain C include as well, so the binding is filed under its includer whether or not
  // it is public.
  NoteIncludedFile(pp, x, binding);
  if (!pp.publicDirective) return;
  const std::string path = SourceFilePath(*pp.sourceTable, binding);
  if (pp.isModuleFile && !vx::QueryFile(path).isRegular) {
    ReportPpDiag(pp, kVXA0340, offset, path);
    return;
  }
  NotePublicHeader(pp, offset, binding, "'public #cinclude'");
}

// Records what a public header depends on from outside: the definition a macro had when the header
// first read it. Names the header had set itself before are left out, and each name is recorded at
// most once for a header.
void NoteMacroRead(Preprocessor& pp, int32_t n) {
  const int32_t j = CurrentWatchedHeader(pp);
  if (j < 0 || n <= 0) return;
  if (static_cast<size_t>(n) >= pp.readMarks.size()) {
    pp.readMarks.resize(static_cast<size_t>(n) + 1, 0);
    pp.ownMarks.resize(static_cast<size_t>(n) + 1, 0);
  }
  const int32_t bit = 1 << j;
  if ((pp.readMarks[static_cast<size_t>(n)] | pp.ownMarks[static_cast<size_t>(n)]) & bit) return;
  // Marked before the filters below, so a name they reject is not examined again. The header at
  // position 2 uses bit 4.
  pp.readMarks[static_cast<size_t>(n)] |= bit;
  if (IntArrayGet(pp.predefinedMark, n)) return;
  const std::string t = InternedText(*pp.interner, n);
  if (t == "defined") return;
  // Stays empty if the name is not defined, which NoteMacroChange later takes as "read while
  // undefined".
  std::string d;
  if (Macro* m = MacroAt(pp, n)) {
    if (m->kind != kMacroUser) return;
    d = MacroDefinitionText(pp, *m);
  }
  pp.out->readHeader.push_back(pp.watchedHeaders[static_cast<size_t>(j)]);
  pp.out->readName.push_back(t);
  pp.out->readDefinition.push_back(d);
  // Holds its place so the four read arrays stay parallel; NoteMacroChange may fill it in.
  pp.out->readDefinedBy.push_back("");
}

// To be called before the record is altered, because it stores a copy of the old state. It also
// marks the macro as the watched header's own, so later reads of it there are not taken as outside
// dependencies.
void NoteMacroChange(Preprocessor& pp, Macro& macro) {
  const int32_t n = macro.name;
  if (const int32_t j = CurrentWatchedHeader(pp); j >= 0 && n > 0) {
    if (static_cast<size_t>(n) >= pp.readMarks.size()) {
      pp.readMarks.resize(static_cast<size_t>(n) + 1, 0);
      pp.ownMarks.resize(static_cast<size_t>(n) + 1, 0);
    }
    const int32_t bit = 1 << j;
    // The header read this name earlier and now sets it itself for the first time. If the read
    // found it undefined, the file now defining it is noted with that read.
    if ((pp.readMarks[static_cast<size_t>(n)] & bit) && !(pp.ownMarks[static_cast<size_t>(n)] & bit)) {
      const std::string t = InternedText(*pp.interner, n);
      for (size_t r = pp.out->readName.size(); r-- > 0;)
        if (pp.out->readHeader[r] == pp.watchedHeaders[static_cast<size_t>(j)] && pp.out->readName[r] == t) {
          if (pp.out->readDefinition[r].empty()) pp.out->readDefinedBy[r] = NormalizedFilePath(pp, InnermostFile(pp));
          break;
        }
    }
    pp.ownMarks[static_cast<size_t>(n)] |= bit;
  }
  if (pp.config->moduleFiles == nullptr) return;
  const int32_t f = InnermostFile(pp);
  // Only changes made by the module file's own text are logged for the undo in FinishModuleFile;
  // those made within an included file stay in force for the module's next files.
  if (f != 0 && f != pp.currentFile) return;
  pp.undoSlots.push_back(MacroSlotOf(pp, n));
  pp.undoMacros.push_back(macro);
}

// Carries out one line of a macro contract. `require` opens it by naming the module and header,
// `define` and `undef` state what the header saw, and `end` removes the macros the contract added.
// `hermetic` and `park` bracket the reading of text whose macros must not remain visible.
void PpVxiDirective(Preprocessor& pp, int32_t offset) {
  const Token* w = ReadLineToken(pp);
  std::string word;
  // `end` is a keyword and arrives with its own token kind, not as an identifier.
  if (w && w->kind == KW_END) word = "end";
  else if (w && w->kind == TK_IDENT) word = InternedText(*pp.interner, w->payload);
  if (pp.sources.empty() || !pp.sources.back().noExpand) {
    ReportPpDiag(pp, kVXA0300, offset, "vxi");
    SkipToLineEnd(pp);
    return;
  }
  if (w) Advance(pp);
  if (word == "require") {
    pp.requireModule = ReadVxiText(pp);
    pp.requireHeader = ReadVxiText(pp);
    pp.vxiDefined.clear();
  } else if (word == "define") {
    const Token* t = ReadLineToken(pp);
    if (t && t->kind == TK_IDENT) {
      const int32_t n = t->payload;
      if (Macro* m = MacroAt(pp, n)) {
        // The macro exists here already, so the contract's version is defined on trial, compared,
        // and thrown away. Clearing `defined` first keeps DefineMacro from reporting a
        // redefinition. If N is 4 here and the contract says 8, the mismatch is reported and N is
        // still 4.
        Macro saved = *m;
        m->defined = 0;
        DefineMacro(pp, offset, false);
        Macro* now = MacroAt(pp, n);
        const std::string there = now ? MacroStateText(pp, now) : "undefined";
        const bool differ = now == nullptr || !SameMacroDefinition(pp, saved, *now);
        pp.macros[static_cast<size_t>(MacroSlotOf(pp, n) - 1)] = saved;
        if (differ) ReportContractMismatch(pp, InternedText(*pp.interner, n), MacroStateText(pp, &saved), there);
        return;
      }
      // Not defined here: the header gets the definition it was read with, and the name is
      // remembered so that `end` can take it away again.
      DefineMacro(pp, offset, false);
      pp.vxiDefined.push_back(n);
      return;
    }
  } else if (word == "undef") {
    const Token* t = ReadLineToken(pp);
    if (t && t->kind == TK_IDENT) {
      const int32_t n = t->payload;
      Advance(pp);
      const std::string p = ReadVxiText(pp);
      // The contract saw the name undefined. A macro that exists now is accepted only if it was
      // defined in the very file the line names; with no file named, it is always a mismatch.
      if (Macro* m = MacroAt(pp, n); m && (p.empty() || MacroDefinitionFile(pp, *m) != p))
        ReportContractMismatch(pp, InternedText(*pp.interner, n), MacroStateText(pp, m), "undefined");
    }
  } else if (word == "end") {
    for (int32_t n : pp.vxiDefined) {
      if (Macro* m = MacroAt(pp, n)) m->defined = 0;
      PpForgetFileLevelName(pp, n);
    }
    pp.vxiDefined.clear();
  } else if (word == "hermetic") {
    pp.hermeticFolder = ReadVxiText(pp);
    pp.rearmedNames.clear();
    // Parked macros come back for the text that follows, except where the name has a live
    // definition. This precedes the snapshot so that they count as present before, and
    // `rearmedNames` lets `park` put them away again.
    for (size_t i = 0; i < pp.parkedNames.size(); ++i) {
      const int32_t slot = MacroSlotOf(pp, pp.parkedNames[i]);
      if (slot != 0 && !pp.macros[static_cast<size_t>(slot - 1)].defined) {
        pp.macros[static_cast<size_t>(slot - 1)] = pp.parkedMacros[i];
        pp.rearmedNames.push_back(pp.parkedNames[i]);
      }
    }
    pp.snapshotDefined.clear();
    pp.snapshotOffsets.clear();
    // One entry per macro record, in table order, so that `park` can tell by index and offset what
    // was defined since.
    for (const Macro& m : pp.macros) {
      pp.snapshotDefined.push_back(m.defined);
      pp.snapshotOffsets.push_back(static_cast<int32_t>(m.offset));
    }
  } else if (word == "park") {
    std::string f = ToLower(pp.hermeticFolder);
    // The closing slash keeps "src/net" from also matching files in "src/network".
    if (!f.empty() && f.back() != '/') f += "/";
    if (!f.empty()) {
      for (size_t i = 0; i < pp.macros.size(); ++i) {
        const Macro& m = pp.macros[i];
        if (!m.defined || m.kind != kMacroUser) continue;
        // Defined before and still at the same offset means the macro is untouched since
        // `hermetic`, so it stays visible. A redefinition has another offset and falls through to
        // the folder test.
        if (i < pp.snapshotDefined.size() && pp.snapshotDefined[i] && pp.snapshotOffsets[i] == static_cast<int32_t>(m.offset))
          continue;
        if (MacroDefinitionFile(pp, m).rfind(f, 0) == 0) ParkMacro(pp, i);
      }
    }
    for (int32_t n : pp.rearmedNames)
      if (MacroAt(pp, n)) ParkMacro(pp, static_cast<size_t>(MacroSlotOf(pp, n) - 1));
    pp.rearmedNames.clear();
    pp.hermeticFolder.clear();
  }
  SkipToLineEnd(pp);
}

// Brings back the macros parked from this file and from files it led to. The walk goes up from the
// defining file by its first includer: if x.h was first included by h.h, asking for h.h restores
// the macros of x.h too. Names with a live definition keep it, and the parked records remain for
// another use.
void UnparkMacrosOf(Preprocessor& pp, int32_t file) {
  for (size_t i = 0; i < pp.parkedNames.size(); ++i) {
    int32_t a = pp.parkedFiles[i];
    bool reached = a == file;
    // At most 64 steps are taken, so a chain that leads back to itself still ends.
    for (int links = 0; !reached && a != 0 && links < 64; ++links) {
      a = IntArrayGet(pp.firstIncluder, a);
      if (a == file) reached = true;
    }
    if (!reached) continue;
    const int32_t slot = MacroSlotOf(pp, pp.parkedNames[i]);
    if (slot != 0 && !pp.macros[static_cast<size_t>(slot - 1)].defined)
      pp.macros[static_cast<size_t>(slot - 1)] = pp.parkedMacros[i];
  }
}

}  // namespace vexa
