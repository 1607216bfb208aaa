// #pragma and the predefined macros of a run.
#include "src/base/target.h"
#include "src/pp/pp_internal.h"

namespace vexa {
namespace {

// Sets, saves or restores one of two on/off options: slot 0 is private, slot 1 is profile. Each
// change also redefines the matching __VX_OPTION_ macro, so source text that tests the macro sees
// the same state as optionValue. A pop with nothing saved is reported and leaves both untouched.
void PragmaOptionState(Preprocessor& pp, int32_t offset, const std::string& word, bool push, bool pop) {
  const int k = word == "private" ? 0 : 1;
  const std::string macro = "__VX_OPTION_" + ToUpper(word) + "__";
  if (pop) {
    if (pp.optionStack[k].empty()) {
      ReportPpDiag(pp, kVXA0318, offset, word);
      return;
    }
    pp.optionValue[k] = pp.optionStack[k].back();
    pp.optionStack[k].pop_back();
  } else {
    // A directive that names no value turns the option on, and -1 is the language's true. The loop
    // runs to the end of the line and keeps the last value it recognises, so an equals sign, a
    // closing parenthesis or an unknown word is skipped without changing the result.
    int32_t value = -1;
    while (const Token* t = ReadLineToken(pp)) {
      if (t->kind == TK_IDENT) {
        const std::string_view n = InternedView(*pp.interner, t->payload);
        if (n == "false") value = 0;
        else if (n == "true") value = -1;
      } else if (t->kind == TK_INT && t->payload >= 0 && static_cast<size_t>(t->payload) < pp.payloads->size()) {
        const TokenPayload& p = (*pp.payloads)[static_cast<size_t>(t->payload)];
        value = (p.intLow | p.intHigh) ? -1 : 0;
      }
      Advance(pp);
    }
    // The old value must be saved before the next line overwrites it. At most 32 values are kept
    // per option; a deeper push still sets the new value.
    if (push && pp.optionStack[k].size() < 32) pp.optionStack[k].push_back(pp.optionValue[k]);
    pp.optionValue[k] = value;
  }
  DefineTextMacro(pp, macro, std::to_string(pp.optionValue[k]));
  // Only private is passed on to the output, as a pair of token count and state. Turning it off
  // when 120 tokens are out appends 120 and 0, so the state applies from output token 120 on.
  if (k == 0) {
    pp.out->privateStates.push_back(static_cast<int32_t>(pp.out->tokens.size()));
    pp.out->privateStates.push_back(pp.optionValue[k] != 0 ? 1 : 0);
  }
}

// Reads the name in ( name ) or ( "name" ) and returns its interned id, or 0 after reporting that
// there is none. The closing parenthesis stays unread, because PpPragma skips the rest of the
// line.
int32_t PragmaMacroName(Preprocessor& pp, int32_t offset, const std::string& word) {
  const Token* t = ReadLineToken(pp);
  int32_t id = 0;
  if (t && t->kind == TK_LPAREN) {
    Advance(pp);
    t = ReadLineToken(pp);
    if (t && t->kind == TK_IDENT) {
      id = t->payload;
      Advance(pp);
    } else if (t && t->kind == TK_STRING) {
      const std::string text = QuotedText(pp, *t);
      if (!text.empty()) id = InternName(*pp.interner, ToLower(text));
      Advance(pp);
    }
  }
  if (id == 0) ReportPpDiag(pp, kVXA0316, offset, "pragma " + word);
  return id;
}

// Saves a full copy of the macro, so later redefinitions cannot alter what is saved. A name with
// no definition is saved too, as an undefined record, which lets the matching pop undefine it
// again.
void PragmaPushMacro(Preprocessor& pp, int32_t offset) {
  const int32_t id = PragmaMacroName(pp, offset, "push_macro");
  if (id == 0) return;
  Macro copy;
  // Slot numbers start at 1 and 0 means the name has no slot, hence the subtraction when indexing.
  if (const int32_t slot = MacroSlotOf(pp, id); slot != 0) copy = pp.macros[static_cast<size_t>(slot - 1)];
  // A slot may outlive its definition: a pop that undefines a macro clears only its flag. Dropping
  // the stale parameters and body keeps them out of the saved record, and the body is measured
  // again to match.
  if (!copy.defined) {
    copy.params.clear();
    copy.body.clear();
    MeasureMacroBody(copy);
  }
  copy.name = id;
  // savedMacroNames and savedMacros run in parallel, so an entry must be added to or removed from
  // both at the same index.
  pp.savedMacroNames.push_back(id);
  pp.savedMacros.push_back(std::move(copy));
}

void PragmaPopMacro(Preprocessor& pp, int32_t offset) {
  const int32_t id = PragmaMacroName(pp, offset, "pop_macro");
  if (id == 0) return;
  size_t i = pp.savedMacroNames.size();
  // Searches from the newest entry back, so pushes of different names may interleave: with A, B, A
  // saved, popping A takes index 2. When nothing matches, the last decrement wraps i to the
  // largest size_t, which is the value tested below.
  while (i-- > 0)
    if (pp.savedMacroNames[i] == id) break;
  if (i == static_cast<size_t>(-1)) {
    ReportPpDiag(pp, kVXA0318, offset, "pop_macro( \"" + InternedText(*pp.interner, id) + "\" )");
    return;
  }
  Macro copy = std::move(pp.savedMacros[i]);
  pp.savedMacroNames.erase(pp.savedMacroNames.begin() + static_cast<std::ptrdiff_t>(i));
  pp.savedMacros.erase(pp.savedMacros.begin() + static_cast<std::ptrdiff_t>(i));
  const int32_t slot = MacroSlotOf(pp, id);
  // The saved entry is already used up here. Without a slot the name has no definition to replace
  // or remove.
  if (slot == 0) return;
  Macro& m = pp.macros[static_cast<size_t>(slot - 1)];
  if (copy.defined) {
    // The change is noted while m still holds the old definition, so this call has to come before
    // the assignment.
    NoteMacroChange(pp, m);
    m = std::move(copy);
  } else if (m.defined) {
    NoteMacroChange(pp, m);
    m.defined = 0;
  }
}

// Records a reserved name with a set of uses: 1 for a plain reservation, 2 for asm, 4 for extern.
// A parenthesised list replaces the plain flag instead of adding to it, so (asm, extern) gives 6,
// and an empty list gives 0 and reserves nothing.
void PragmaReserve(Preprocessor& pp, int32_t offset) {
  int32_t flags = 1;
  if (const Token* t = ReadLineToken(pp); t && t->kind == TK_LPAREN) {
    Advance(pp);
    flags = 0;
    while (const Token* o = ReadLineToken(pp)) {
      if (o->kind == TK_RPAREN) {
        Advance(pp);
        break;
      }
      if (o->kind == TK_COMMA) {
        Advance(pp);
        continue;
      }
      const std::string w = DirectiveWord(pp);
      if (w.empty()) break;
      Advance(pp);
      if (w == "asm") flags |= 2;
      else if (w == "extern") flags |= 4;
      else {
        ReportPpDiag(pp, kVXA0763, offset, w);
        return;
      }
    }
  }
  const std::string name = DirectiveWord(pp);
  if (name.empty()) return;
  const Token* nameTok = ReadLineToken(pp);
  // The spelling is taken before Advance moves past the token, so that the diagnostic can show the
  // name as the source wrote it.
  const std::string written = nameTok ? TokenText(pp, *nameTok) : name;
  Advance(pp);
  const int32_t id = InternedLowerId(*pp.interner, InternName(*pp.interner, name));
  if (flags == 0) return;
  // Only overlapping uses clash. After an asm reservation (2), an extern one (4) is accepted and
  // the stored set becomes 6; another asm one is then reported and records nothing.
  if (IntArrayGet(pp.reservedUse, id) & flags) {
    ReportPpDiag(pp, kVXA0764, offset, written);
    return;
  }
  pp.reservedIds.push_back(id);
  pp.reservedFlags.push_back(flags);
  IntArraySet(pp.reservedUse, id, IntArrayGet(pp.reservedUse, id) | flags);
  // The asm list stores the position of the directive, while reservedNames stores the name's id
  // and takes plain reservations only.
  if (flags & 2) pp.out->asmReservations.push_back(offset);
  if (flags & 1) pp.out->reservedNames.push_back(id);
}

}  // namespace

void PpPragma(Preprocessor& pp, int32_t offset) {
  const std::string W = DirectiveWord(pp);
  if (!W.empty()) Advance(pp);
  std::string O = W;
  if ((W == "push" || W == "pop")) {
    if (const Token* t = ReadLineToken(pp); t && t->kind == TK_LPAREN) {
      Advance(pp);
      O = DirectiveWord(pp);
      if (!O.empty()) Advance(pp);
      if (const Token* c = ReadLineToken(pp); c && c->kind == TK_COMMA) Advance(pp);
    }
  }
  if (O == "private" || O == "profile") {
    PragmaOptionState(pp, offset, O, W == "push", W == "pop");
  } else if (O == "push_macro") {
    PragmaPushMacro(pp, offset);
  } else if (O == "pop_macro") {
    PragmaPopMacro(pp, offset);
  } else if (O == "reserve") {
    PragmaReserve(pp, offset);
  } else if (O == "once") {
    if (!pp.sources.empty()) {
      const int32_t file = pp.sources.back().file;
      // The mark is tested first, so a file that repeats the line is marked just once. File 0
      // stands for no file.
      if (file != 0 && IntArrayGet(pp.onceMark, file) == 0) MarkFileOnce(pp, file);
    }
  } else if (W == "push" || W == "pop") {
    if (O != "msbitfields" && O != "constness" && !O.empty())
      ReportPpDiag(pp, kVXA0312, offset, W + "( " + O + " )");
  } else if (W != "msg" && !W.empty()) {
    ReportPpDiag(pp, kVXA0312, offset, W);
  }
  // Handlers may return early or leave tokens unread, such as a closing parenthesis, so the rest
  // of the line is dropped here for all of them.
  SkipToLineEnd(pp);
}

void PpPredefinedMacros(Preprocessor& pp) {
  const PpConfig& c = *pp.config;
  auto text = [&](const char* name, const std::string& body) { DefineTextMacro(pp, name, body); };
  auto builtin = [&](const char* name, bool functionLike, uint8_t kind) {
    Macro& m = MacroSlotFor(pp, InternName(*pp.interner, ToLower(name)));
    m.defined = 1;
    m.functionLike = functionLike ? 1 : 0;
    m.kind = kind;
    m.params.clear();
    m.body.clear();
    MeasureMacroBody(m);
  };
  text("__VX_VERSION__", "\"1.20.0\"");
  text("__VEXA_VERSION__", "\"0.2.0\"");
  text("__VEXA_COMPILER__", "1");
  text("__VX_SIGNATURE__", "\"vexa-lang\"");
  text("__VX_LANG__", "\"vexa\"");
  text("__VX_BACKEND__", "\"llvm\"");
  text("__VX_VER_MAJOR__", "1");
  text("__VX_VER_MINOR__", "20");
  text("__VX_VER_PATCH__", "0");
  text("__VX_BUILD_DATE__", "\"12-04-2026\"");
  text("__VX_BUILD_DATE_ISO__", "\"2026-12-04\"");
  text("__VX_BUILD_SHA1__", "\"\"");
  text("__VX_BUILD_FORK_ID__", "\"vexa-lang\"");
  text("__VX_GUI__", c.guiProgram ? "-1" : "0");
  text("__VX_OPTIMIZE__", std::to_string(c.optimiseLevel));
  // Here the existence of the macro carries the answer, so it is left undefined for other modules.
  // Settings such as __VX_GUI__ are defined in both cases, with -1 or 0.
  if (c.mainModule) text("__VX_MAIN__", "");
  text("__VX_PROFILE__", "0");
  text("__VX_VECTORIZE__", "0");
  builtin("__VX_ARGC__", false, kMacroReservedName);
  builtin("__VX_ARGV__", false, kMacroReservedName);
  text("__VEXA_CALLER_LOCATION__", "1");
  text("__VEXA_HASHVALUE__", "1");
  if (c.addressSanitizer) text("__VEXA_ASAN__", "1");
  switch (c.targetOs) {
    case 0: text("__VX_WIN32__", ""); text("__VX_PCOS__", ""); text("VEXA_OS_WINDOWS", "1"); break;
    case 1: text("__VX_LINUX__", ""); text("__VX_UNIX__", ""); text("VEXA_OS_LINUX", "1"); break;
    case 2: text("__VX_DARWIN__", ""); text("__VX_UNIX__", ""); text("VEXA_OS_MACOS", "1"); break;
    case 3: text("__VX_ANDROID__", ""); text("__VX_UNIX__", ""); text("VEXA_OS_ANDROID", "1"); break;
    default: InternalErrorNoCase("pp predefines (os)", static_cast<uint64_t>(c.targetOs));
  }
  switch (c.targetArch) {
    case 0: text("__VX_X86__", ""); text("__VX_ASM__", "\"intel\""); text("VEXA_ARCH_X86_64", "1"); break;
    case 1: text("__VX_ARM__", ""); text("VEXA_ARCH_ARM64", "1"); break;
    default: InternalErrorNoCase("pp predefines (arch)", static_cast<uint64_t>(c.targetArch));
  }
  text("__VX_64BIT__", "");
  if (c.msvcLayout) text("__VX_MSVC__", "");
  text("__VX_MT__", c.multithreaded ? "-1" : "0");
  // errorChecks is a bit set, and __VX_ERR__ below gives it whole in decimal. With &hA0,
  // __VX_DEBUG__ is -1, the two assert macros exist and __VX_ERR__ is 160.
  text("__VX_DEBUG__", (c.errorChecks & 0x80) ? "-1" : "0");
  if (c.errorChecks & 0x20) {
    DefineOneParamMacro(pp, "assert", "if (x) = 0 then __vxa_assert( __FILE__, __LINE__, __FUNCTION__, #x ) end if");
    DefineOneParamMacro(pp, "assertwarn",
                        "if (x) = 0 then __vxa_assertwarn( __FILE__, __LINE__, __FUNCTION__, #x ) end if");
  }
  text("__VX_ERR__", std::to_string(c.errorChecks));
  text("__VX_GCC__", "0");
  text("__VX_FPU__", "\"x87\"");
  text("__VX_FPMODE__", "\"precise\"");
  text("__VX_OPTION_BYVAL__", "0");
  text("__VX_OPTION_DYNAMIC__", "0");
  text("__VX_OPTION_ESCAPE__", "0");
  text("__VX_OPTION_EXPLICIT__", "-1");
  text("__VX_OPTION_GOSUB__", "0");
  text("__VX_OPTION_PRIVATE__", "0");
  text("__VX_OPTION_PROFILE__", "-1");
  // Keeps the stored option equal to the macro text just defined, so a push of profile before any
  // other change saves -1.
  pp.optionValue[1] = -1;
  text("__VX_OUT_EXE__", c.outputKind == 0 ? "-1" : "0");
  text("__VX_OUT_LIB__", c.outputKind == 2 ? "-1" : "0");
  text("__VX_OUT_DLL__", c.outputKind == 1 ? "-1" : "0");
  text("__VX_OUT_OBJ__", c.outputKind == 3 ? "-1" : "0");
  if (!c.unitModuleName.empty()) text("__VXA_MODULE__", "\"" + c.unitModuleName + "\"");
  DefineOneParamMacro(pp, "lobyte", "(cuint(x) and &h000000FF)");
  // Takes bits 8 to 15, not the top byte: for &h12345678 the mask leaves &h5600 and the shift
  // gives &h56. hiword of the same value is &h1234.
  DefineOneParamMacro(pp, "hibyte", "((cuint(x) and &h0000FF00) shr 8)");
  DefineOneParamMacro(pp, "loword", "(cuint(x) and &h0000FFFF)");
  DefineOneParamMacro(pp, "hiword", "((cuint(x) and &hFFFF0000) shr 16)");
  builtin("true", false, kMacroReservedName);
  builtin("false", false, kMacroReservedName);
  builtin("__FILE__", false, kMacroFile);
  builtin("__FILE_NQ__", false, kMacroFileNq);
  builtin("__PATH__", false, kMacroPath);
  builtin("__LINE__", false, kMacroLine);
  builtin("__DATE__", false, kMacroDate);
  builtin("__DATE_ISO__", false, kMacroDateIso);
  builtin("__TIME__", false, kMacroTime);
  static const struct { const char* name; uint8_t kind; } kFunctions[] = {
      {"__VX_QUOTE__", kMacroQuote},         {"__VX_UNQUOTE__", kMacroUnquote},       {"__VX_ARG_COUNT__", kMacroArgCount},
      {"__VX_ARG_EXTRACT__", kMacroArgExtract},   {"__VX_IIF__", kMacroIif},           {"__VX_ARG_LEFTOF__", kMacroArgLeftOf},
      {"__VX_ARG_RIGHTOF__", kMacroArgRightOf},   {"__VX_ARG_LISTEXPAND__", kMacroArgListExpand}, {"__VX_JOIN__", kMacroJoin},
      {"__VX_EVAL__", kMacroEval},         {"__VX_UNIQUEID__", kMacroUniqueId},     {"__VX_UNIQUEID_PUSH__", kMacroUniqueIdPush},
      {"__VX_MIN_VERSION__", kMacroMinVersion},  {"__VX_UNIQUEID_POP__", kMacroUniqueIdPop},
  };
  for (const auto& f : kFunctions) builtin(f.name, true, f.kind);
}

}  // namespace vexa
