// The typing pass's stages around expression typing. Every walk along an
// overload chain stops after kOverloadSteps.
#include "symbols/typing/typing_phases.h"

#include <algorithm>
#include <string>
#include <vector>

#include "src/base/diag_catalogue.h"
#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "symbols/conversions/arg_costs.h"
#include "symbols/typing/builtin_typing.h"
#include "symbols/typing/call_typing.h"
#include "symbols/types/itable.h"
#include "symbols/members/member_lookup.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "symbols/typer/typer_access.h"
#include "symbols/typing/typing.h"
#include "symbols/conversions/user_conversion_costs.h"

namespace vexa {

namespace {

using typer::Decl;
using typer::Flags;
using typer::IdentName;
using typer::IsEllipsisParam;
using typer::Item;
using typer::Kind;
using typer::LowerText;
using typer::List;
using typer::Offset;
using typer::ParamNodesOf;
using typer::ParamNodeType;
using typer::Plain;
using typer::ProcDeclNode;
using typer::Valid;

void Report(Typer& t, int id, int32_t node, std::string_view a0 = {}) {
  ReportDiag(*t.diags, id, SpanAt(Offset(t, node)), a0);
}

bool DiagnosedAt(const Typer& t, int32_t node) {
  const int32_t offset = Offset(t, node);
  for (const Diagnostic& d : t.diags->pending)
    if (d.hasRange && d.range.start == offset) return true;
  return false;
}

std::string TypeName(const Typer& t, int32_t type) { return TypeNameAsWritten(*t.types, type); }

bool IsGenericProc(const Typer& t, int32_t decl) { return (Decl(t, decl).declFlags & kModGeneric) != 0; }

// Where the arguments of a call or call statement sit in the item list.
void CallArgRange(const Typer& t, int32_t call, int32_t& start, int32_t& count) {
  const uint16_t kind = Kind(t, call);
  start = 0;
  count = 0;
  if (kind == N_CALL) {
    ListHeader h = List(t, call);
    start = h.start;
    count = h.count;
  } else if (kind == N_AMBIGUOUS) {
    DeclRecord d = Decl(t, call);
    start = d.start;
    count = d.count;
  }
}

NodeList CallArgs(const Typer& t, int32_t call) {
  NodeList out;
  int32_t start = 0, count = 0;
  CallArgRange(t, call, start, count);
  for (int32_t i = 0; i < count; ++i) out.push_back(Item(t, start, i));
  return out;
}

// The arguments CallArgs lists for an N_CALL node whose list is `h`. The
// phases that take it have found the node to be a call and read its list
// once for whether it has arguments, its head and the arguments.
NodeList ArgsOfCallList(const Typer& t, const ListHeader& h) {
  NodeList out;
  for (int32_t i = 0; i < h.count; ++i) out.push_back(Item(t, h.start, i));
  return out;
}

// The procedure a call binds to: the call's own symbol, else that of its
// head, `head`.
int32_t CallProcedure(const Typer& t, int32_t call, int32_t head) {
  // f(a)(b) calls what f returns, not f, whose symbol resolution gave the
  // outer call too.
  if (Kind(t, head) == N_CALL) return 0;
  const int32_t own = NodeSymbol(*t.info, call);
  const Symbol* s = SymbolAt(*t.symbols, own);
  if (s && s->kind == kDeclProc) return own;
  const int32_t callee = NodeSymbol(*t.info, head);
  s = SymbolAt(*t.symbols, callee);
  return s && s->kind == kDeclProc ? callee : 0;
}
int32_t CallProcedure(const Typer& t, int32_t call) { return CallProcedure(t, call, List(t, call).head); }

// Whether the first procedure of the symbol's name in its scope has a
// further overload.
bool IsOverloaded(Typer& t, int32_t symbol) {
  const Symbol* s = SymbolAt(*t.symbols, symbol);
  if (!s) return false;
  const int32_t count = SymbolCount(*t.symbols);
  if (t.overloadAnswersCount != count) {
    t.overloadAnswers.assign(static_cast<size_t>(count) + 1, 0);
    t.overloadAnswersCount = count;
  }
  uint8_t& answer = t.overloadAnswers[static_cast<size_t>(symbol)];
  if (answer != 0) return answer == 2;
  int32_t first = LookupInScope(*t.symbols, s->scope, s->name);
  const Symbol* f = SymbolAt(*t.symbols, first);
  if (f && f->kind != kDeclProc) f = SymbolAt(*t.symbols, f->twin);
  if (!f || f->kind != kDeclProc) f = s;
  answer = f->nextSameName != 0 ? 2 : 1;
  return answer == 2;
}

bool IsVariadicParam(const Typer& t, int32_t param) {
  return Decl(t, param).op == TK_ELLIPSIS || (Flags(t, param) & NF_SINGLE_LINE);
}

// Whether BindProcToTargetType can bind the argument: it takes only a
// reference to an overloaded procedure, as the operand of `@` or the one
// argument of a call, and reads it the same way.
bool RefersToOverloadedProc(const Typer& t, int32_t arg) {
  // The kind and the call's list are read once.
  const uint16_t kind = Kind(t, arg);
  int32_t reference = 0;
  if (kind == N_CALL) {
    const ListHeader h = List(t, arg);
    if (h.count == 1) reference = Item(t, h.start, 0);
  } else if (kind == N_ADDROF) {
    reference = typer::Unary(t, arg).operand;
  }
  const Symbol* head = SymbolAt(*t.symbols, NodeSymbol(*t.info, reference));
  return head && head->kind == kDeclProc && head->nextSameName != 0;
}

// Whether any argument of a call or call statement, the `count` items from
// `start`, is a reference to an overloaded procedure, read in place
// without listing the arguments.
bool AnyArgumentRefersToOverloadedProc(const Typer& t, int32_t start, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    const int32_t arg = Item(t, start, i);
    if (Valid(t, arg) && RefersToOverloadedProc(t, arg)) return true;
  }
  return false;
}

// Phase 2: procedure references take the overload their context expects.
// The caller has found an argument that refers to an overloaded procedure.
void BindArgumentsToParams(Typer& t, int32_t call, int32_t procedure) {
  const NodeList args = CallArgs(t, call);
  const NodeList params = ParamNodesOf(t, ProcDeclNode(t, procedure));
  for (size_t i = 0; i < args.size() && i < params.size(); ++i)
    if (Valid(t, args[i])) BindProcToTargetType(t, args[i], ParamNodeType(t, params[i]));
}

// Most calls, statements and DIM lines pass no reference to an overloaded
// procedure: that is told from their arguments and initialisers first, so
// that they read no callee symbol and no scope.
void BindProcTargets(Typer& t, int32_t node) {
  const uint16_t kind = Kind(t, node);
  if (kind == N_CALL) {
    const ListHeader h = List(t, node);
    if (!AnyArgumentRefersToOverloadedProc(t, h.start, h.count)) return;
    if (const int32_t p = CallProcedure(t, node)) BindArgumentsToParams(t, node, p);
  } else if (kind == N_AMBIGUOUS) {
    DeclRecord d = Decl(t, node);
    const uint8_t cls = NodeStmtClass(*t.info, node);
    if (cls == kStmtAssign && Valid(t, d.a) && Valid(t, d.b)) {
      if (RefersToOverloadedProc(t, d.b)) BindProcToTargetType(t, d.b, NodeType(*t.info, d.a));
    } else if (cls == kStmtCall && Valid(t, d.a) && AnyArgumentRefersToOverloadedProc(t, d.start, d.count)) {
      const int32_t callee = NodeSymbol(*t.info, d.a);
      const Symbol* s = SymbolAt(*t.symbols, callee);
      if (s && s->kind == kDeclProc) BindArgumentsToParams(t, node, callee);
    }
  } else if (kind == N_VAR) {
    DeclRecord d = Decl(t, node);
    for (int32_t i = 0; i < d.count; ++i) {
      const int32_t item = Item(t, d.start, i);
      if (!Valid(t, item) || Kind(t, item) != N_VAR_ITEM || (Flags(t, item) & NF_QUALIFIED))
        continue;
      DeclRecord v = Decl(t, item);
      // Only a reference to an overloaded procedure takes the variable's
      // type, which is looked up for it alone.
      if (!Valid(t, v.b) || !RefersToOverloadedProc(t, v.b)) continue;
      const int32_t name = InternedLowerId(*t.names, static_cast<int32_t>(v.name));
      const Symbol* s = SymbolAt(*t.symbols, LookupNameAs(*t.symbols, NodeScope(*t.info, node), name, false));
      if (s) BindProcToTargetType(t, v.b, s->type);
    }
  }
}

// Phase 4: an argument whose type offers several equally good pointer casts
// to the parameter's type.
void CheckCastAmbiguities(Typer& t, int32_t call) {
  // The tests that need no argument list come first: most calls stop there.
  const ListHeader h = List(t, call);
  if (h.count <= 0) return;
  const int32_t callee = NodeSymbol(*t.info, h.head);
  const int32_t decl = ProcDeclNode(t, callee);
  if (decl == 0 || IsOverloaded(t, callee)) return;
  const NodeList args = ArgsOfCallList(t, h);
  const NodeList params = ParamNodesOf(t, decl);
  for (size_t i = 0; i < params.size() && i < args.size(); ++i) {
    if (!Valid(t, Decl(t, params[i]).a) || !Valid(t, args[i])) continue;
    const int32_t argType = TypeExpression(t, args[i]);
    // Only a TYPE argument has pointer casts to weigh.
    if (!typer::IsUdtKind(*t.types, Plain(*t.types, argType))) continue;
    if (PointerCastCheck(t, argType, ParamNodeType(t, params[i])) == 2) Report(t, kVXA0660, args[i], "operator cast");
  }
}

// Phase 5: arguments passed to parameters of user-defined types.
void CheckUdtArguments(Typer& t, int32_t call) {
  const ListHeader h = List(t, call);
  if (h.count <= 0) return;
  const int32_t decl = ProcDeclNode(t, CallProcedure(t, call, h.head));
  if (decl == 0 || IsGenericProc(t, decl)) return;
  const NodeList args = ArgsOfCallList(t, h);
  const NodeList params = ParamNodesOf(t, decl);
  for (size_t i = 0; i < params.size() && i < args.size(); ++i) {
    if (!Valid(t, Decl(t, params[i]).a)) continue;
    const int32_t type = Plain(*t.types, ParamNodeType(t, params[i]));
    const uint16_t flags = Flags(t, params[i]);
    if (flags & NF_SINGLE_LINE) {
      if (i + 1 == args.size() && IsUncostableArgument(t, args[i])) return;
      for (size_t j = i; j < args.size(); ++j) CheckUdtArgumentConversion(t, args[j], type);
      return;
    }
    if (flags & NF_ARRAY) continue;
    CheckUdtArgumentConversion(t, args[i], type);
  }
}

bool IsNumericBuiltin(const TypeTable& types, int32_t type) {
  const int32_t b = TypeKindOf(types, type) == kTkBuiltin ? TypeBuiltinOf(types, type) : 0;
  return (b >= kTyByte && b <= kTyBoolean) || b == kTyInt128 || b == kTyUint128;
}

// Size in bits and signedness of an integer builtin; 0 bits for the others.
int32_t IntegerBits(const TypeTable& types, int32_t type, bool& isSigned) {
  const int32_t ptr = types.layout.pointerBits;
  switch (TypeBuiltinOf(types, type)) {
    case kTyByte: isSigned = true; return 8;
    case kTyUbyte: isSigned = false; return 8;
    case kTyShort: isSigned = true; return 16;
    case kTyUshort: isSigned = false; return 16;
    case kTyLong: isSigned = true; return 32;
    case kTyUlong: isSigned = false; return 32;
    case kTyInteger: isSigned = true; return ptr;
    case kTyUinteger: isSigned = false; return ptr;
    case kTyLongint: isSigned = true; return 64;
    case kTyUlongint: isSigned = false; return 64;
    case kTyInt128: isSigned = true; return 128;
    case kTyUint128: isSigned = false; return 128;
    default: return 0;
  }
}

bool SameIntegerShape(const TypeTable& types, int32_t a, int32_t b) {
  bool sa = false, sb = false;
  const int32_t ba = IntegerBits(types, a, sa), bb = IntegerBits(types, b, sb);
  return ba != 0 && ba == bb && sa == sb;
}

// Phase 6: a byref numeric parameter of an overloaded procedure takes only a
// variable of its own numeric type (or one of the same size and sign).
void CheckByrefNumericArguments(Typer& t, int32_t call) {
  const ListHeader h = List(t, call);
  if (h.count <= 0) return;
  const int32_t procedure = CallProcedure(t, call, h.head);
  const int32_t decl = ProcDeclNode(t, procedure);
  if (decl == 0 || IsGenericProc(t, decl) || !IsOverloaded(t, procedure)) return;
  const NodeList args = ArgsOfCallList(t, h);
  const NodeList params = ParamNodesOf(t, decl);
  for (size_t i = 0; i < params.size() && i < args.size(); ++i) {
    const uint16_t flags = Flags(t, params[i]);
    if (!(flags & NF_BYREF) || (flags & NF_ARRAY) || !Valid(t, Decl(t, params[i]).a)) continue;
    if (!Valid(t, args[i])) continue;
    const int32_t pt = TypeUnqualified(*t.types, ParamNodeType(t, params[i]));
    const int32_t at = TypeUnqualified(*t.types, TypeExpression(t, args[i]));
    if (!IsNumericBuiltin(*t.types, pt) || !IsNumericBuiltin(*t.types, at) || pt == at) continue;
    if (SameIntegerShape(*t.types, pt, at)) continue;
    const uint16_t kind = Kind(t, args[i]);
    if (kind == N_IDENT || kind == N_INDEX || kind == N_MEMBER || kind == N_DEREF) {
      Report(t, kVXA0698, args[i]);
      return;
    }
  }
}

// Phase 3, step 4: whether a whole-array argument at `position` suits the
// constructors; `chainLength` receives the number of overloads walked.
bool WholeArrayFits(Typer& t, int32_t first, int32_t chosen, size_t position, int32_t& chainLength) {
  chainLength = 0;
  bool fits = false;
  int32_t c = first;
  for (int32_t steps = 0; c != 0 && steps < kOverloadSteps; ++steps) {
    const Symbol* o = SymbolAt(*t.symbols, c);
    if (!o) break;
    ++chainLength;
    const int32_t decl = ProcDeclNode(t, c);
    if (decl == 0 || IsGenericProc(t, decl)) {
      fits = true;
    } else if (c == chosen) {
      const NodeList params = ParamNodesOf(t, decl);
      if (position >= params.size() || (Flags(t, params[position]) & NF_ARRAY)) fits = true;
      for (size_t j = 0; j <= position && j < params.size(); ++j) fits = fits || IsVariadicParam(t, params[j]);
    }
    c = o->nextSameName;
  }
  return fits;
}

}  // namespace

void CheckInterfaceConstraints(Typer& t, InterfaceTable& table) {
  CollectInterfaces(*t.tree, *t.symbols, *t.types, *t.info, *t.names, *t.diags, table);
  BuildInterfaceTables(*t.tree, *t.symbols, *t.types, *t.info, *t.names, *t.diags, table);
  CheckConstraintUses(*t.symbols, *t.types, *t.names, *t.diags);
}

namespace {

// Gives the captured variables of one closure node their types; true when
// any capture field got one.
bool TypeCapturesOf(Typer& t, int32_t node) {
  bool typed = false;
  DeclRecord d = Decl(t, node);
  if (d.name == 0) return false;
  const int32_t recordName = InternedLowerId(*t.names, static_cast<int32_t>(d.name));
  const Symbol* record = SymbolAt(*t.symbols, LookupInScopeAs(*t.symbols, 1, recordName, true));
  if (!record || record->memberScope == 0) return false;
  const int32_t members = record->memberScope;
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t capture = Item(t, d.start, i);
    if (!Valid(t, capture) || Kind(t, capture) != N_IDENT) continue;
    const std::string field =
        "__CAP_" + InternedText(*t.names, IdentName(t, capture));
    const int32_t fieldName = InternedLowerId(*t.names, InternName(*t.names, field));
    Symbol* f = SymbolAt(*t.symbols, LookupInScopeAs(*t.symbols, members, fieldName, false));
    const Symbol* v = SymbolAt(*t.symbols, NodeSymbol(*t.info, capture));
    if (!f || f->type != 0 || !v || v->type == 0) continue;
    int32_t type = v->type;
    if (TypeKindOf(*t.types, type) == kTkByref) type = TypeBaseOf(*t.types, type);
    SetNodeType(*t.info, capture, type);
    f = SymbolAt(*t.symbols, LookupInScopeAs(*t.symbols, members, fieldName, false));
    f->type = (Flags(t, capture) & NF_BYREF) ? PointerTo(*t.types, type) : type;
    typed = true;
  }
  return typed;
}

}  // namespace

bool TypeClosureCaptures(Typer& t) {
  bool typed = false;
  if (RareKindsValid(t)) {
    for (int32_t node : t.closureNodes)
      if (TypeCapturesOf(t, node)) typed = true;
    return typed;
  }
  const int32_t count = NodeCount(*t.tree);
  for (int32_t node = 1; node <= count; ++node) {
    if (Kind(t, node) != N_CLOSURE) continue;
    if (TypeCapturesOf(t, node)) typed = true;
  }
  return typed;
}

void SwitchInstanceScope(Typer& t, int32_t node, int32_t& current) {
  const int32_t instance = NodeInstance(*t.info, node);
  if (instance == current) return;
  if (current > 0) DiagPopScope(*t.diags, current);
  if (instance > 0) DiagPushScope(*t.diags, instance);
  current = instance;
}

// The TYPE a chain call in a constructor builds: base( ... ) its base
// part, constructor( ... ) the constructor's own TYPE; 0 for other calls.
int32_t ChainCallType(Typer& t, int32_t node, int32_t head, const Symbol* s) {
  if (Kind(t, head) != N_IDENT) return 0;
  const int32_t word = IdentName(t, head);
  if (typer::LowerTextIs(t, word, "base")) return s && s->kind == kDeclField ? s->type : 0;
  if (!typer::LowerTextIs(t, word, "constructor") || s) return 0;
  // The statement made of the call follows it and knows the scope.
  const int32_t stmt = node + 1;
  if (Kind(t, stmt) != N_AMBIGUOUS || Decl(t, stmt).a != node) return 0;
  const int32_t found = LookupName(*t.symbols, NodeScope(*t.info, stmt), typer::LowerId(t, "this"));
  const Symbol* self = SymbolAt(*t.symbols, found);
  if (!self || self->kind != kDeclParam || !typer::IsPointerKind(*t.types, Plain(*t.types, self->type))) return 0;
  return TypeBaseOf(*t.types, Plain(*t.types, self->type));
}

void TypeConstructorCall(Typer& t, int32_t node) {
  ListHeader h = List(t, node);
  if (h.count == 0) return;
  int32_t built = 0;
  NodeList args;
  if (Kind(t, node) == N_NEW) {
    // NEW T(args) chooses among T's constructors as the call T(args) does;
    // an address to build at goes first, and NEW T[n] takes a count.
    const uint16_t flags = Flags(t, node);
    if (flags & NF_ARRAY) return;
    built = NodeType(*t.info, h.head);
    for (int32_t i = (flags & NF_PLACEMENT) ? 1 : 0; i < h.count; ++i) args.push_back(Item(t, h.start, i));
    if (args.empty()) return;
  } else {
    const Symbol* s = SymbolAt(*t.symbols, NodeSymbol(*t.info, h.head));
    // A head bound to a procedure or a variable, as most calls are, builds
    // nothing: a chain call's head is a base field or no symbol, and any
    // other call builds only a TYPE or typedef. It is told so before the
    // head's name is read and compared.
    if (s && s->kind != kDeclField && s->kind != kDeclType && s->kind != kDeclTypedef) return;
    // A chain call chooses among the constructors as a call of its TYPE would.
    built = ChainCallType(t, node, h.head, s);
    if (!built) {
      if (!s || (s->kind != kDeclType && s->kind != kDeclTypedef)) return;
      built = NodeType(*t.info, h.head) ? NodeType(*t.info, h.head) : s->type;
    }
    args = CallArgs(t, node);
  }
  const int32_t type = TypeUnqualified(*t.types, built);
  if (TypeKindOf(*t.types, type) != kTkUdt) return;
  std::vector<int32_t> argTypes;
  for (int32_t arg : args) {
    int32_t ty = Valid(t, arg) ? TypeExpression(t, arg) : 0;
    if (ty == 0) return;
    if (Kind(t, arg) == N_BINARY) {
      if (HasWstringPart(t, arg))
        ty = kTyWstring;
      else if (HasUstringPart(t, arg))
        ty = kTyUstring;
    }
    argTypes.push_back(ty);
  }
  const int32_t first = FindUdtMember(t, type, "__ctor");
  if (first == 0) return;
  int32_t ties = 0;
  int32_t chosen = SelectOverload(t, first, argTypes, &ties);
  if (chosen == 0 && ties > 0) {
    if (MarkCallOnce(t, node, kCallReported)) Report(t, kVXA0660, node, TypeName(t, type));
    return;
  }
  if (chosen == 0) chosen = ScalarOverloadMatch(t, first, argTypes);
  bool decided = false;
  for (size_t i = 0; i < args.size(); ++i) {
    if (!IsUncostableArgument(t, args[i])) continue;
    int32_t chainLength = 0;
    if (!WholeArrayFits(t, first, chosen, i, chainLength)) {
      if (chosen == 0 && chainLength == 1) {
        SetNodeDecision(*t.info, node, 0);
        decided = true;
        break;
      }
      if (!DiagnosedAt(t, node) && !DiagnosedAt(t, args[i])) {
        if (chainLength == 1)
          Report(t, kVXA0698, args[i]);
        else
          Report(t, kVXA0632, node, TypeName(t, type));
      }
      return;
    }
    break;
  }
  if (!decided) SetNodeDecision(*t.info, node, chosen);
  if (chosen != 0 || args.size() != 1) return;
  const int32_t at = Plain(*t.types, argTypes[0]);
  if (TypeKindOf(*t.types, at) == kTkUdt) {
    if (at != type && TypeDerivationDepth(*t.types, at, type) < 0 && MarkCallOnce(t, node, kCallReported))
      Report(t, kVXA0632, node, TypeName(t, type));
    return;
  }
  const int32_t b = TypeKindOf(*t.types, at) == kTkBuiltin ? TypeBuiltinOf(*t.types, at) : 0;
  if (b == kTyString || b == kTyZstring || b == kTyWstring || b == kTyUstring)
    CheckStringCtorArgument(t, node, type, first);
}

void RunStatementPhases(Typer& t) {
  const int32_t count = NodeCount(*t.tree);
  // The later phases look at calls only. No phase makes a node a call, so
  // the calls are listed once, on the binding sweep; a node that stops
  // being one is skipped.
  // Only calls, statements and DIM lines have anything to bind. The sweep
  // for rare kinds listed them, in node order, unless the tree has grown
  // since; otherwise the kinds are read block by block of the node table,
  // which never moves a record.
  // The sweep's own list of calls is read in place: nothing adds to it
  // after the sweep.
  std::vector<int32_t> found;
  const bool swept = RareKindsValid(t);
  const std::vector<int32_t>& calls = swept ? t.callNodes : found;
  if (swept) {
    const std::vector<int32_t>& others = t.varOrAmbiguousNodes;
    size_t o = 0;
    for (const int32_t call : calls) {
      for (; o < others.size() && others[o] < call; ++o) BindProcTargets(t, others[o]);
      BindProcTargets(t, call);
    }
    for (; o < others.size(); ++o) BindProcTargets(t, others[o]);
  } else {
    ForEachRecord(t.tree->nodes, 1, static_cast<size_t>(count), [&](size_t id, const AstNode& a) {
      if (a.kind != N_CALL && a.kind != N_NEW && a.kind != N_AMBIGUOUS && a.kind != N_VAR) return;
      const int32_t node = static_cast<int32_t>(id);
      BindProcTargets(t, node);
      if (a.kind == N_CALL || a.kind == N_NEW) found.push_back(node);
    });
  }
  for (int32_t node : calls)
    if (Kind(t, node) == N_CALL || Kind(t, node) == N_NEW) TypeConstructorCall(t, node);
  for (int32_t node : calls)
    if (Kind(t, node) == N_CALL) CheckCastAmbiguities(t, node);
  for (int32_t node : calls)
    if (Kind(t, node) == N_CALL) CheckUdtArguments(t, node);
  for (int32_t node : calls)
    if (Kind(t, node) == N_CALL) CheckByrefNumericArguments(t, node);
}

}  // namespace vexa
