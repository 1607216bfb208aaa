// Built-in procedure names: their identifiers reach the checking pass
// without a symbol, so their argument counts come from fixed tables here.
// Also a namespace called like a procedure and a sub used as a value.
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "src/base/diag_ids.h"
#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/base/text.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "symbols/typing/builtin_typing.h"
#include "symbols/calls/call_checks.h"
#include "symbols/checker/checker.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

struct ArgRange {
  const char* name;
  int32_t min;
  int32_t max;
};

// Built-in functions that always take an argument list.
constexpr ArgRange kBuiltinArgRange[] = {
    {"len", 1, 1},   {"sizeof", 1, 1}, {"abs", 1, 1},   {"sqr", 1, 1},   {"sgn", 1, 1},    {"int", 1, 1},
    {"fix", 1, 1},   {"sin", 1, 1},    {"cos", 1, 1},   {"tan", 1, 1},   {"atn", 1, 1},    {"exp", 1, 1},
    {"log", 1, 1},   {"frac", 1, 1},   {"str", 1, 1},   {"asc", 1, 2},   {"ucase", 1, 2},  {"lcase", 1, 2},
    {"trim", 1, 2},  {"ltrim", 1, 2},  {"rtrim", 1, 2}, {"mid", 2, 3},   {"instr", 2, 3},  {"chr", 1, 9999},
    {"name", 2, 2},  {"move", 1, 1},
    // Lowering knows no other count of these, so the checker tells the user.
    {"left", 2, 2},  {"right", 2, 2},  {"spc", 1, 1},   {"tab", 1, 1},
};

// Built-in procedures and functions that may also stand without parentheses.
constexpr ArgRange kProcArgRange[] = {
    {"mutexcreate", 0, 0},  {"getkey", 0, 0},      {"allocate", 1, 1},   {"deallocate", 1, 1},
    {"mutexdestroy", 1, 1}, {"mutexlock", 1, 1},   {"mutexunlock", 1, 1}, {"chain", 1, 1},
    {"dylibload", 1, 1},    {"dylibfree", 1, 1},   {"setdate", 1, 1},    {"settime", 1, 1},
    {"pointcoord", 1, 1},   {"stop", 0, 1},        {"reset", 0, 1},      {"screenlist", 0, 1},
    {"pcopy", 0, 2},        {"callocate", 1, 2},   {"run", 1, 2},        {"bload", 1, 3},
    {"reallocate", 2, 2},   {"dylibsymbol", 2, 2}, {"out", 2, 2},        {"pmap", 2, 2},
    {"wait", 2, 3},         {"bsave", 2, 4},       {"clear", 3, 3},
};

const ArgRange* FindRange(const ArgRange* rows, size_t count, std::string_view name) {
  for (size_t i = 0; i < count; ++i)
    if (name == rows[i].name) return &rows[i];
  return nullptr;
}

const ArgRange* BuiltinArgRange(std::string_view name) {
  return FindRange(kBuiltinArgRange, std::size(kBuiltinArgRange), name);
}
const ArgRange* ProcArgRange(std::string_view name) { return FindRange(kProcArgRange, std::size(kProcArgRange), name); }

// Built-ins that take at least one argument, with no upper count known here.
constexpr const char* kNeedsArguments[] = {"hex",    "oct", "bin",   "whex",   "woct",   "wbin",   "space", "wspace",
                                           "left",   "right", "val", "valint", "vallng", "valuint", "valulng"};

std::string_view LowerName(Checker& k, int32_t node) { return InternedView(*k.interner, LowerIdOf(k, IdentNameId(k, node))); }

bool IsOffsetofMemberArg(Checker& k, int32_t node) {
  for (int32_t i : NodesOfKind(k, N_CALL)) {
    if (ListCount(k, i) != 2 || ListItem(k, i, 1) != node) continue;
    const int32_t head = ListHead(k, i);
    if (KindOf(k, head) != N_IDENT) continue;
    return IdentIs(k, head, "offsetof");
  }
  return false;
}

// SPC and TAB move the cursor of the PRINT statement they are items of
// and have no value: anywhere else (in an expression, WRITE, a call's
// argument) they cannot be compiled. Parentheses around an item keep it one.
bool IsPrintItem(Checker& k, int32_t node) {
  for (int32_t i : NodesOfKind(k, N_INTRINSIC)) {
    const DeclRecord& d = NodeDeclRecord(k, i);
    if (d.op != KW_PRINT) continue;
    for (int32_t j = 0; j < d.count; ++j) {
      int32_t item = DeclItem(k, d, j);
      for (int32_t steps = 0; steps < kCheckNesting && KindOf(k, item) == N_PAREN && ListCount(k, item) == 1; ++steps)
        item = ListItem(k, item, 0);
      if (item == node) return true;
    }
  }
  return false;
}

}  // namespace

bool BuiltinProcArgCounts(std::string_view lowerName, int32_t& min, int32_t& max) {
  const ArgRange* r = ProcArgRange(lowerName);
  if (!r) return false;
  min = r->min;
  max = r->max;
  return true;
}

bool NeedsArguments(std::string_view lowerName) {
  for (const char* name : kNeedsArguments)
    if (lowerName == name) return true;
  return false;
}

void CheckBuiltinCallArgs(Checker& k, int32_t node) {
  const CallFacts f = CallFactsOf(k, node);
  if (!f.unboundIdent || f.sym != 0) return;
  const int32_t head = f.head;
  const std::string_view name = InternedView(*k.interner, f.lowerName);
  if (name == "rset" || name == "lset") {
    ReportAt(k, kVXA0420, head);
    return;
  }
  const ArgRange* r = BuiltinArgRange(name);
  if (!r) r = ProcArgRange(name);
  if (!r) return;
  if (f.argc < r->min || f.argc > r->max) ReportAt(k, kVXA0801, node, name);
  else if ((name == "spc" || name == "tab") && !IsPrintItem(k, node)) {
    // Names are interned lower-cased; the message spells it as written.
    std::string written(name);
    if (k.sourceTable) written = DeclaredSpelling(*k.sourceTable, written, OffsetOf(k, head));
    ReportAt(k, kVXA1321, head, written);
  }
}

void CheckNamespaceCall(Checker& k, int32_t node) {
  const CallFacts f = CallFactsOf(k, node);
  if (f.headKind != N_IDENT || f.headSym == 0) return;
  if (SymKindOf(k, f.headSym) == kDeclNamespace)
    ReportAt(k, kVXA0602, f.head, SymName(k, f.headSym), DeclKindName(kDeclNamespace));
}

namespace {

// The lower-cased name of the imported module whose namespace (reached as
// `scope`, also through an import alias) keeps the name private; "" when none.
std::string ModuleKeepingPrivate(Checker& k, int32_t scope, int32_t name) {
  const SymbolTable& t = *k.symbols;
  for (const auto& [privateName, ns] : t.importedPrivateNames) {
    if (privateName != name || SymMemberScope(k, ns) != scope) continue;
    for (size_t i = 0; i < t.importedModules.size() && i < t.importedModuleNames.size(); ++i) {
      if (t.importedModules[i] != ns) continue;
      std::string text = t.importedModuleNames[i];
      for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      return text;
    }
  }
  return "";
}

}  // namespace

// ns.member must name something the namespace declares, itself or through
// its USING list. A name an imported module declares but keeps private is
// told apart from one nobody declares.
void CheckNamespaceMember(Checker& k, int32_t node) {
  if (FlagsOf(k, node) & NF_ARROW) return;
  const int32_t object = NodeBinaryLeft(k, node);
  const int32_t member = NodeBinaryRight(k, node);
  if (object == 0 || KindOf(k, member) != N_IDENT || SymOf(k, node) != 0 || SymOf(k, member) != 0) return;
  const int32_t ns = SymOf(k, object);
  if (SymKindOf(k, ns) != kDeclNamespace || IsOffsetofMemberArg(k, node)) return;
  const int32_t scope = SymMemberScope(k, ns);
  if (scope == 0) return;
  const int32_t name = LowerIdOf(k, IdentNameId(k, member));
  // The lookup refuses a private name of an imported module and notes it,
  // which is what tells the module that keeps it.
  if (LookupViaUsing(*k.symbols, scope, name, 0) != 0) return;
  std::string module = ModuleProvidingName(*k.symbols, name);
  if (module.empty()) module = ModuleKeepingPrivate(k, scope, name);
  // Names are interned lower-cased; the message spells the member as written.
  std::string written(InternedView(*k.interner, name)), nsWritten(SymName(k, ns));
  if (k.sourceTable) {
    written = DeclaredSpelling(*k.sourceTable, written, OffsetOf(k, member));
    nsWritten = DeclaredSpelling(*k.sourceTable, AsciiLower(nsWritten), OffsetOf(k, object));
  }
  if (!module.empty()) ReportAt(k, kVXA0860, member, written, module);
  else ReportAt(k, kVXA0745, member, nsWritten, written);
}

void CheckBareBuiltinName(Checker& k, int32_t node) {
  // The callee of the call whose facts the walk holds (the call it came
  // from) is called with parentheses: no marks are made to tell that.
  if (k.callFactsLive && k.call.head == node && KindOf(k, k.call.node) == N_CALL) return;
  BuildCallMarks(k);
  if ((CallMarkOf(k, node) & 2) || SymOf(k, node) != 0) return;
  const std::string_view name = LowerName(k, node);
  if (BuiltinArgRange(name) && !IsOffsetofMemberArg(k, node)) ReportAt(k, kVXA0872, node, name);
}

void CheckSubValueUse(Checker& k, int32_t node) {
  // The callee's kind and the symbols are the call's facts.
  const CallFacts f = CallFactsOf(k, node);
  if (f.headKind != N_IDENT && f.headKind != N_MEMBER) return;
  int32_t s = f.sym;
  if (s == 0) s = f.headSym;
  const uint8_t kind = SymKindOf(k, s);
  bool sub = false;
  if (kind == kDeclVar || kind == kDeclParam || kind == kDeclField) {
    int32_t t = StripByref(k, SymTypeOf(k, s));
    if (TypeKindAt(k, t) == kTkPointer) t = Unqual(k, TypeBaseOf(*k.types, t));
    sub = TypeKindAt(k, t) == kTkProc && BuiltinOf(k, TypeBaseOf(*k.types, t)) == kTyVoid;
  } else if (kind == kDeclProc) {
    const int32_t decl = SymDeclNodeOf(k, s);
    sub = KindOf(k, decl) == N_PROC && NodeDeclRecord(k, decl).op == KW_SUB;
  }
  if (!sub) return;
  // The marks are made only for a call of a SUB, whose value must not be
  // used.
  BuildCallMarks(k);
  if (CallMarkOf(k, node) & 1) return;
  ReportNamingSymbol(k, kVXA0873, node, s);
}

bool IsBuiltinNameId(Checker& k, int32_t lowerId) {
  return NameTextFact(k, lowerId, 0, [](std::string_view text) { return IsBuiltinCallName(std::string(text)); });
}

}  // namespace vexa
