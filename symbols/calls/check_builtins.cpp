// Built-in procedure names: their identifiers reach the checking pass
// without a symbol, so their argument counts come from fixed tables here.
// Also a namespace called like a procedure and a sub used as a value.
#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>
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
    // Lowering knows no other count of these, so the checker tells the user:
    // left out, the build would stop at an internal error instead.
    {"left", 2, 2},  {"right", 2, 2},  {"spc", 1, 1},   {"tab", 1, 1},
    {"acos", 1, 1},  {"asin", 1, 1},   {"atan2", 2, 2}, {"lbound", 1, 2}, {"ubound", 1, 2},
    {"val", 1, 1},   {"valint", 1, 1}, {"vallng", 1, 1}, {"valuint", 1, 1}, {"valulng", 1, 1},
    {"space", 1, 1}, {"wspace", 1, 1}, {"hex", 1, 2},   {"oct", 1, 2},    {"bin", 1, 2},
    {"whex", 1, 2},  {"woct", 1, 2},   {"wbin", 1, 2},  {"instrrev", 2, 3}, {"iif", 3, 3},
    {"wstr", 1, 1},  {"rgb", 3, 3},    {"rgba", 4, 4},  {"varptr", 1, 1}, {"strptr", 1, 1},
    {"sadd", 1, 1},  {"bit", 2, 2},    {"bitset", 2, 2}, {"bitreset", 2, 2},
    {"string", 2, 2}, {"wstring", 2, 2},
    {"cvd", 1, 1},   {"cvi", 1, 1},    {"cvl", 1, 1},   {"cvs", 1, 1},    {"cvshort", 1, 1},
    {"cvlongint", 1, 1}, {"mkd", 1, 1}, {"mki", 1, 1}, {"mkl", 1, 1},    {"mks", 1, 1},
    {"mkshort", 1, 1}, {"mklongint", 1, 1},
    {"cint", 1, 1},  {"clng", 1, 1},   {"cdbl", 1, 1},  {"csng", 1, 1},   {"cbyte", 1, 1},
    {"cshort", 1, 1}, {"cubyte", 1, 1}, {"cushort", 1, 1}, {"cuint", 1, 1}, {"culng", 1, 1},
    {"clngint", 1, 1}, {"culngint", 1, 1}, {"cbool", 1, 1}, {"csign", 1, 1}, {"cunsg", 1, 1},
    {"hashvalue", 1, 1}, {"enumname", 1, 1}, {"enumcount", 1, 1}, {"enumvalue", 2, 2},
    // Peek( address ) and Peek( type, address ).
    {"peek", 1, 2},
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

// The rows of a table by name, the first row of a name where two share it.
// Every call of a built-in asks for its row, and the tables run to a hundred
// rows: read one by one, the calls near the end of a table (the conversion
// functions) compared a hundred names each.
class RangeIndex {
 public:
  template <size_t N>
  explicit RangeIndex(const ArgRange (&rows)[N]) {
    byName_.reserve(N);
    for (const ArgRange& row : rows) byName_.emplace(std::string_view(row.name), &row);
  }
  const ArgRange* Find(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
  }

 private:
  std::unordered_map<std::string_view, const ArgRange*> byName_;
};

const ArgRange* BuiltinArgRange(std::string_view name) {
  static const RangeIndex index(kBuiltinArgRange);
  return index.Find(name);
}
const ArgRange* ProcArgRange(std::string_view name) {
  static const RangeIndex index(kProcArgRange);
  return index.Find(name);
}

// Built-ins that take at least one argument, with no upper count known here.
constexpr const char* kNeedsArguments[] = {"hex",    "oct", "bin",   "whex",   "woct",   "wbin",   "space", "wspace",
                                           "left",   "right", "val", "valint", "vallng", "valuint", "valulng"};

std::string_view LowerName(Checker& k, int32_t node) { return InternedView(*k.interner, LowerIdOf(k, IdentNameId(k, node))); }

// True when the first call of `count` arguments (any count when 0) whose
// argument `index` is the node is a call of the built-in `callee`.
bool IsArgumentOf(Checker& k, int32_t node, const char* callee, int32_t index, int32_t count) {
  for (int32_t entry = FirstArgumentCall(k, node); entry >= 0;) {
    const CheckIndex::ArgumentCall a = k.index.argumentCalls[static_cast<size_t>(entry)];
    entry = a.next;
    const int32_t n = ListCount(k, a.call);
    if (a.position != index || (count != 0 && n != count)) continue;
    const int32_t head = ListHead(k, a.call);
    if (KindOf(k, head) != N_IDENT) continue;
    return IdentIs(k, head, callee);
  }
  return false;
}

bool IsOffsetofMemberArg(Checker& k, int32_t node) { return IsArgumentOf(k, node, "offsetof", 1, 2); }

// SPC and TAB move the cursor of the PRINT statement they are items of
// and have no value: anywhere else (in an expression, WRITE, a call's
// argument) they cannot be compiled. Parentheses around an item keep it one.
bool IsPrintItem(Checker& k, int32_t node) {
  CheckIndex& x = k.index;
  const KindIds intrinsics = NodesOfKind(k, N_INTRINSIC);
  for (size_t at = x.printItemsListed; at < intrinsics.size(); ++at) {
    const DeclRecord& d = NodeDeclRecord(k, intrinsics[at]);
    if (d.op != KW_PRINT) continue;
    for (int32_t j = 0; j < d.count; ++j) {
      int32_t item = DeclItem(k, d, j);
      for (int32_t steps = 0; steps < kCheckNesting && KindOf(k, item) == N_PAREN && ListCount(k, item) == 1; ++steps)
        item = ListItem(k, item, 0);
      x.printItems.insert(item);
    }
  }
  x.printItemsListed = intrinsics.size();
  return x.printItems.count(node) != 0;
}

// Keywords that only start a statement and name no function: called like
// one ('Error(5)', 'Erase(a)') such a word names nothing with a value, and
// the program declares none of it, so it is an unknown name, where it used
// to reach code generation and stop there at an internal error. Keywords
// with a function form (INPUT, OPEN, SEEK, SCREEN ...) or a call form of
// their own (a constructor calling another) are not among them.
constexpr std::string_view kStatementOnlyKeywords[] = {
    "circle", "data",  "draw",   "erase",  "error", "field", "gosub",   "line",  "lock",   "lprint",
    "paint",  "palette", "poke", "preset", "print", "pset",  "read",    "restore", "resume", "swap",
    "unlock", "view",  "window", "write",
};

void ReportKeywordCalled(Checker& k, const CallFacts& f, std::string_view name) {
  if (std::find(std::begin(kStatementOnlyKeywords), std::end(kStatementOnlyKeywords), name) ==
      std::end(kStatementOnlyKeywords))
    return;
  if (TypeOfNode(k, f.node) != 0 || TypeOfNode(k, f.head) != 0) return;
  std::string written(name);
  if (k.sourceTable) written = DeclaredSpelling(*k.sourceTable, written, OffsetOf(k, f.head));
  ReportAt(k, kVXA0743, f.head, written);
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

namespace {

// Left(u, ), Mid(u, 2, ): a place a built-in needs filled, or the last
// one written, left empty after a comma (counted, so the count let it
// through; a wide or ustring text then stopped the build at an internal
// compiler error). A place between two written ones may stay empty.
bool LeavesOutARequiredArgument(Checker& k, int32_t node, int32_t required) {
  const int32_t n = ListCount(k, node);
  if (n > 0 && KindOf(k, ListItem(k, node, n - 1)) == N_ELIDED) return true;
  for (int32_t i = 0; i < required && i < n; ++i)
    if (KindOf(k, ListItem(k, node, i)) == N_ELIDED) return true;
  return false;
}

}  // namespace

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
  if (!r) {
    ReportKeywordCalled(k, f, name);
    return;
  }
  if (f.argc < r->min || f.argc > r->max) ReportAt(k, kVXA0801, node, name);
  else if (LeavesOutARequiredArgument(k, node, r->min)) ReportAt(k, kVXA0801, node, name);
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
  if (module.empty()) module = ModuleKeepingPrivate(*k.symbols, scope, name);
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
  // procptr takes by its bare name a built-in that a runtime procedure
  // does the work of (those that need arguments).
  if (!BuiltinArgRange(name) || IsOffsetofMemberArg(k, node)) return;
  if (NeedsArguments(name) && IsArgumentOf(k, node, "procptr", 0, 0)) return;
  ReportAt(k, kVXA0872, node, name);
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
