// #include and #cinclude, #embed and #foreignlib: directives that bring in
// files that are not the compiled text.
#include "platform/host.h"
#include "src/base/paths.h"
#include "src/base/target.h"
#include "src/pp/pp_internal.h"

namespace vexa {
namespace {

// The trailing separator is kept: "lib/a.vxi" gives "lib/". A name with no separator gives an
// empty string, which JoinName treats as "no folder" and so leaves the name as it is.
std::string FolderOf(std::string_view name) {
  const size_t cut = name.find_last_of("/\\");
  return cut == std::string_view::npos ? std::string() : std::string(name.substr(0, cut + 1));
}

// A colon in second place counts as absolute whatever follows it, so "C:x.vxi" is never joined to
// a folder.
bool IsAbsoluteName(std::string_view p) {
  return !p.empty() && (p[0] == '/' || p[0] == '\\' || (p.size() >= 2 && p[1] == ':'));
}

std::string JoinName(const std::string& folder, const std::string& name) {
  if (folder.empty() || IsAbsoluteName(name)) return name;
  const char last = folder.back();
  if (last == '/' || last == '\\') return folder + name;
  return folder + "/" + name;
}

// LocalOffset hands back the file through its last argument; its return value is not needed here.
int32_t FileOfOffset(Preprocessor& pp, int32_t offset) {
  int32_t file = 0;
  LocalOffset(*pp.sourceTable, offset, file);
  return file;
}

// Reads `[once] "name"` of an include line; false after a report.
bool ReadIncludeLine(Preprocessor& pp, int32_t offset, const std::string& word, bool& once, std::string& name) {
  const Token* t = ReadLineToken(pp);
  if (t == nullptr) {
    ReportPpDiag(pp, kVXA0316, offset, word);
    return false;
  }
  if (t->kind == TK_IDENT && InternedView(*pp.interner, t->payload) == "once") {
    once = true;
    Advance(pp);
    t = ReadLineToken(pp);
    if (t == nullptr) {
      ReportPpDiag(pp, kVXA0316, offset, word);
      return false;
    }
  }
  if (t->kind != TK_STRING) {
    ReportPpDiag(pp, kVXA0316, static_cast<int32_t>(t->offset), word);
    SkipToLineEnd(pp);
    return false;
  }
  name = QuotedText(pp, *t);
  Advance(pp);
  SkipToLineEnd(pp);
  return true;
}

}  // namespace

// Drops the file from trackedFiles together with each entry whose chain of includers leads back to
// it. If 3 includes 5 and 5 includes 7, forgetting 3 removes 3, 5 and 7. The remaining entries
// keep their order. A file with no mark in entered leaves the list untouched.
void ForgetTrackedFile(Preprocessor& pp, int32_t file) {
  if (IntArrayGet(pp.entered, file) == 0) return;
  std::vector<int32_t> kept;
  for (int32_t e : pp.out->trackedFiles) {
    bool drop = e == file;
    int32_t cur = e;
    // The cap on links ends the walk even if files include each other in a circle; a parent of 0
    // means the chain has reached its top.
    for (int links = 0; !drop && links < 255; ++links) {
      if (cur < 0 || static_cast<size_t>(cur) >= pp.includerOf.size()) break;
      const int32_t parent = pp.includerOf[static_cast<size_t>(cur)];
      if (parent == 0) break;
      if (parent == file) drop = true;
      cur = parent;
    }
    if (!drop) kept.push_back(e);
  }
  pp.out->trackedFiles.swap(kept);
}

// Appends the places to look in order of preference: the folder of the file holding the directive,
// the name as written, then the configured folders. From "src/main.vx", the name "/sub/x.vxi"
// gives "src/sub/x.vxi", "/sub/x.vxi", then "sub/x.vxi" under each include folder. Nothing is
// checked on disk here.
void IncludeCandidates(Preprocessor& pp, int32_t offset, const std::string& name, std::vector<std::string>& list) {
  const SourceLocation loc = ResolveLocation(*pp.sourceTable, offset);
  const std::string folder = FolderOf(LocationFileName(*pp.sourceTable, loc));
  // Without its leading separator the name no longer looks absolute, so JoinName really joins it.
  // A name that is just one separator is left alone.
  const std::string stripped =
      name.size() > 1 && (name[0] == '/' || name[0] == '\\') ? name.substr(1) : name;
  // Entries the caller already had in the list are not rewritten below.
  const size_t first = list.size();
  list.push_back(JoinName(folder, stripped));
  list.push_back(name);
  for (const std::string& dir : pp.config->includeFolders) list.push_back(JoinName(dir, stripped));
  // A backslash separates folders on every host, as Windows users write
  // the names (sub\file.vxi): the files are looked for with slashes.
  for (size_t i = first; i < list.size(); ++i) list[i] = WithForwardSlashes(list[i]);
}

void PpInclude(Preprocessor& pp, int32_t offset) {
  bool once = false;
  std::string name;
  // The line is read to its end before any file is pushed, so the rest of the directive cannot mix
  // with the tokens of the included file.
  if (!ReadIncludeLine(pp, offset, "include", once, name)) return;
  std::vector<std::string> candidates;
  IncludeCandidates(pp, offset, name, candidates);
  std::vector<std::string> failed;
  int32_t file = 0;
  for (const std::string& c : candidates) {
    if (c.empty()) {
      failed.push_back(c);
      continue;
    }
    std::string why;
    file = LoadSourceFile(*pp.sourceTable, c, why);
    if (file != 0) break;
    failed.push_back(c);
  }
  if (file == 0) {
    ReportPpDiag(pp, kVXA0301, offset, name);
    return;
  }
  // Paths that were tried before the hit are recorded only once a file has loaded; a directive
  // that finds nothing adds none.
  pp.out->probedPaths.insert(pp.out->probedPaths.end(), failed.begin(), failed.end());
  const int32_t includer = FileOfOffset(pp, offset);
  // The notes on includer and public header come before the skip test, so a repeated include is
  // still recorded although its text is not read again.
  NoteIncludedFile(pp, includer, file);
  // Zero means no includer is known yet, so later includes do not replace the first one.
  if (IntArrayGet(pp.firstIncluder, file) == 0) IntArraySet(pp.firstIncluder, file, includer);
  if (pp.publicDirective) NotePublicHeader(pp, offset, file, "'public #include'");
  // A file marked once is skipped by every later include, with or without the word. An unmarked
  // file is skipped only when this line says once and the file was included before; a plain
  // include reads it again.
  if (IntArrayGet(pp.onceMark, file) || (once && IntArrayGet(pp.includedMark, file))) {
    if (pp.sources.empty() || !pp.sources.back().tracked) ForgetTrackedFile(pp, file);
    UnparkMacrosOf(pp, file);
    return;
  }
  if (pp.sources.size() >= static_cast<size_t>(kMaxSources)) {
    // Reported at the directive that passed the limit, once: the run stops.
    ReportPpDiag(pp, kVXA0304, offset, std::to_string(kMaxSources));
    pp.stopped = 1;
    return;
  }
  // The mark is set before the tokens are pushed, so a file that includes itself is already
  // skipped at the inner directive.
  if (once) MarkFileOnce(pp, file);
  pp.includeOrder.push_back(file);
  IntArraySet(pp.includedMark, file, 1);
  ++pp.out->includes;
  TokenList* list = FileTokenList(pp, file);
  if (list) PushTokenSource(pp, list, 0, file, false, 0, 0);
}

// The hook turns the header name into a binding, a file number whose tokens are pushed like those
// of an include. The word once is accepted but changes nothing, because each binding is entered a
// single time anyway.
void PpCInclude(Preprocessor& pp, int32_t offset, const std::string& word) {
  if (pp.config->cIncludeHook == nullptr) {
    if (pp.config->reportUnimplemented) ReportPpDiag(pp, kVXA0310, offset, word);
    SkipToLineEnd(pp);
    return;
  }
  bool once = false;
  std::string name;
  if (!ReadIncludeLine(pp, offset, word, once, name)) return;
  if (name.empty()) {
    ReportPpDiag(pp, kVXA0316, offset, word);
    return;
  }
  // Only the existence of the macro counts, not its value.
  Macro* unicode = MacroAt(pp, InternName(*pp.interner, "unicode"));
  const int32_t binding = pp.config->cIncludeHook(pp.config->cIncludeHookData, name, unicode != nullptr,
                                                  pp.currentFile, offset);
  // Zero means there is nothing to push; no report is made here.
  if (binding == 0) return;
  NotePublicCInclude(pp, offset, binding);
  if (IntArrayGet(pp.onceMark, binding) == 0) {
    MarkFileOnce(pp, binding);
    ++pp.out->includes;
    if (TokenList* list = FileTokenList(pp, binding)) PushTokenSource(pp, list, 0, binding, false, 0, 0);
  }
}

// Emits a declaration of a byte array instead of the file's contents. The path and size go to the
// output lists, and the declaration carries only the name and bounds.
void PpEmbed(Preprocessor& pp, int32_t offset) {
  const Token* t = ReadLineToken(pp);
  if (t == nullptr || t->kind != TK_IDENT) {
    ReportPpDiag(pp, kVXA0342, offset, "a name must follow '#embed'");
    SkipToLineEnd(pp);
    return;
  }
  const std::string name = TokenText(pp, *t);
  Advance(pp);
  t = ReadLineToken(pp);
  if (t == nullptr || t->kind != TK_STRING) {
    ReportPpDiag(pp, kVXA0342, offset, "a quoted file name must follow '" + name + "'");
    SkipToLineEnd(pp);
    return;
  }
  const Token str = *t;
  const std::string file = QuotedText(pp, str);
  Advance(pp);
  if (const Token* extra = ReadLineToken(pp)) {
    ReportPpDiag(pp, kVXA0342, static_cast<int32_t>(extra->offset), "nothing may follow the file name");
    SkipToLineEnd(pp);
    return;
  }
  if (file.empty()) {
    ReportPpDiag(pp, kVXA0342, static_cast<int32_t>(str.offset), "the file name is empty");
    return;
  }
  std::vector<std::string> candidates;
  IncludeCandidates(pp, offset, file, candidates);
  // An index equal to the list size stands for "not found".
  size_t found = candidates.size();
  for (size_t i = 0; i < candidates.size(); ++i)
    if (!candidates[i].empty() && vx::QueryFile(candidates[i]).isRegular) {
      found = i;
      break;
    }
  if (found == candidates.size()) {
    ReportPpDiag(pp, kVXA0341, offset, file);
    return;
  }
  // Only the candidates before the hit are recorded: with found at 2, entries 0 and 1.
  pp.out->probedPaths.insert(pp.out->probedPaths.end(), candidates.begin(),
                             candidates.begin() + static_cast<std::ptrdiff_t>(found));
  std::string path = AbsolutePath(candidates[found]);
  if (path.empty()) path = candidates[found];
  const vx::FileFacts facts = vx::QueryFile(path);
  if (!facts.exists) {
    ReportPpDiag(pp, kVXA0341, offset, file);
    return;
  }
  // An empty file has no valid upper bound: size - 1 would wrap around in the declaration below.
  if (facts.size == 0) {
    ReportPpDiag(pp, kVXA0344, offset, file);
    return;
  }
  // A file of exactly 268435456 bytes still passes.
  if (facts.size > 268435456ULL) {
    ReportPpDiag(pp, kVXA0345, offset, file, std::to_string(facts.size));
    return;
  }
  // These three lists run in parallel, so one index describes one embed; always push to all three.
  pp.out->embedOffsets.push_back(offset);
  pp.out->embedPaths.push_back(path);
  pp.out->embedSizes.push_back(static_cast<int64_t>(facts.size));
  // For the name logo and 1000 bytes the text is "dim shared as const ubyte logo( 0 to 999 ) = { 0
  // }". The tokens are lexed with the directive's offset, and they are emitted directly rather
  // than pushed as a source.
  std::string text = "dim shared as const ubyte " + name + "( 0 to " + std::to_string(facts.size - 1) + " ) = { 0 }";
  if (pp.publicDirective) text = "public " + text;
  std::vector<Token> tokens;
  RelexText(pp, text, offset, tokens);
  for (const Token& tok : tokens) EmitToken(pp, tok);
}

namespace {

// Returns the library to link, or an empty string when none was found; tried then lists the paths
// looked at. The prefixes match in any letter case, but the rest of the name keeps its own:
// "System:Foo" gives "Foo", while a framework keeps its prefix.
std::string PpForeignLib(Preprocessor& pp, int32_t offset, const std::string& spec, bool dynamic,
                         std::string& tried) {
  tried.clear();
  const std::string lower = ToLower(spec);
  if (lower.rfind("system:", 0) == 0) return spec.substr(7);
  if (lower.rfind("framework:", 0) == 0) return spec;
  std::string s = WithForwardSlashes(spec);
  // A path without a leading slash or a colon is taken from the folder of the file holding the
  // directive, not from the working folder or the include folders.
  if (!(s.size() && s[0] == '/') && s.find(':') == std::string::npos) {
    const SourceLocation loc = ResolveLocation(*pp.sourceTable, offset);
    s = FolderOf(SourceFileName(*pp.sourceTable, loc.file)) + s;
  }
  const size_t cut = s.find_last_of("/\\");
  const std::string folder = cut == std::string::npos ? "" : s.substr(0, cut + 1);
  const std::string base = cut == std::string::npos ? s : s.substr(cut + 1);
  if (base.empty()) return "";
  const char* osTag;
  switch (pp.config->targetOs) {
    case 0: osTag = "windows"; break;
    case 1: osTag = "linux"; break;
    case 2: osTag = "macos"; break;
    case 3: osTag = "android"; break;
    default: InternalErrorNoCase("ForeignLibOsTag_", static_cast<uint64_t>(pp.config->targetOs));
  }
  const char* archTag;
  switch (pp.config->targetArch) {
    case 0: archTag = "x86_64"; break;
    case 1: archTag = "arm64"; break;
    default: InternalErrorNoCase("ForeignLibArchTag_", static_cast<uint64_t>(pp.config->targetArch));
  }
  std::vector<std::string> exts;
  // The order is the preference: for a dynamic library on target 0 an import library wins over the
  // DLL itself.
  if (pp.config->targetOs == 0) exts = dynamic ? std::vector<std::string>{".dll.a", ".lib", ".dll"}
                                               : std::vector<std::string>{".a", ".lib"};
  else if (pp.config->targetOs == 2) exts = {dynamic ? ".dylib" : ".a"};
  else exts = {dynamic ? ".so" : ".a"};
  // The most specific name comes first, and all extensions are tried for one name before the next.
  // For "z", dynamic, on linux and x86_64: z_linux_x86_64.so, z_linux.so, z_x86_64.so, z.so. The
  // spec is therefore written without an extension, as "z.so" would be looked for as "z.so.so".
  const std::string bases[4] = {base + "_" + osTag + "_" + archTag, base + "_" + osTag, base + "_" + archTag, base};
  for (const std::string& b : bases)
    for (const std::string& e : exts) {
      const std::string path = folder + b + e;
      if (vx::QueryFile(path).isRegular) return path;
      // PpForeignLibDirective takes this text apart again, relying on one path per line after
      // leading spaces.
      tried += "    " + path + "\n";
    }
  return "";
}

}  // namespace

// Reads a name, STATIC or DYNAMIC, and a comma-separated list of quoted libraries. Name and kind
// are put in upper case, so their spelling may vary between directives.
void PpForeignLibDirective(Preprocessor& pp, int32_t offset) {
  const Token* t = ReadLineToken(pp);
  if (t == nullptr || t->kind != TK_IDENT) {
    ReportPpDiag(pp, kVXA0327, t ? static_cast<int32_t>(t->offset) : offset);
    SkipToLineEnd(pp);
    return;
  }
  const std::string name = ToUpper(TokenText(pp, *t));
  Advance(pp);
  t = ReadLineToken(pp);
  const std::string kind = t ? ToUpper(TokenText(pp, *t)) : "";
  if (kind != "STATIC" && kind != "DYNAMIC") {
    ReportPpDiag(pp, kVXA0328, offset, name);
    SkipToLineEnd(pp);
    return;
  }
  Advance(pp);
  std::string libraries;
  for (;;) {
    t = ReadLineToken(pp);
    // A comma with nothing after it ends up here too.
    if (t == nullptr) {
      ReportPpDiag(pp, kVXA0327, offset);
      return;
    }
    const std::string spec = t->kind == TK_STRING ? QuotedText(pp, *t) : "";
    if (spec.empty()) {
      ReportPpDiag(pp, kVXA0327, static_cast<int32_t>(t->offset));
      SkipToLineEnd(pp);
      return;
    }
    const Token specTok = *t;
    Advance(pp);
    std::string tried;
    const std::string result = PpForeignLib(pp, offset, spec, kind == "DYNAMIC", tried);
    // When nothing is to be linked, a missing library is counted instead of reported, and it stays
    // out of the binding text as well.
    if (result.empty() && pp.config->linksNothing) {
      ++pp.out->librariesLeftOut;
      if (const Token* c = ReadLineToken(pp); c && c->kind == TK_COMMA) {
        Advance(pp);
        continue;
      }
      break;
    }
    if (result.empty()) {
      // One path per line in the tried text; the message keeps to its line.
      std::string paths;
      // Turns "    a.so\n    b.so\n" into "a.so, b.so".
      for (size_t from = 0; from < tried.size();) {
        size_t nl = tried.find('\n', from);
        if (nl == std::string::npos) nl = tried.size();
        const size_t b = tried.find_first_not_of(' ', from);
        if (b < nl) paths += (paths.empty() ? "" : ", ") + tried.substr(b, nl - b);
        from = nl + 1;
      }
      ReportPpDiag(pp, kVXA0329, offset, name + " " + ToLower(kind) + " " + spec, paths);
      SkipToLineEnd(pp);
      return;
    }
    const std::string lower = ToLower(spec);
    // Library names reach the link step as single arguments; a name that
    // begins with "-" would be taken for a linker option.
    if (result[0] == '-') {
      ReportPpDiag(pp, kVXA0327, static_cast<int32_t>(specTok.offset));
      SkipToLineEnd(pp);
      return;
    }
    // Names for the linker to search for and files already found on disk go to separate lists.
    if (lower.rfind("system:", 0) == 0 || lower.rfind("framework:", 0) == 0) pp.out->linkLibraries.push_back(result);
    else pp.out->libraryFiles.push_back(result);
    libraries += result + ";";
    if (const Token* c = ReadLineToken(pp); c && c->kind == TK_COMMA) {
      Advance(pp);
      continue;
    }
    break;
  }
  // A binding is the name, a tab, and each library followed by a semicolon, such as
  // "ZLIB\tlibs/z.so;". Repeating a name with the same libraries in the same order is silent; any
  // difference is reported and the first binding stays.
  bool bound = false;
  for (const std::string& b : pp.out->foreignBindings) {
    const size_t tab = b.find('\t');
    if (b.substr(0, tab) != name) continue;
    bound = true;
    if (tab == std::string::npos || b.substr(tab + 1) != libraries) ReportPpDiag(pp, kVXA0330, offset, name);
    break;
  }
  if (!bound) pp.out->foreignBindings.push_back(name + "\t" + libraries);
  SkipToLineEnd(pp);
}

}  // namespace vexa
