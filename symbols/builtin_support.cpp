// The small helpers behind the builtin-call rules: calls as callee and
// arguments, parameters of declarations, the casts user types offer to text,
// numbers and pointers, and procedure-pointer types.
#include <algorithm>
#include <string>
#include <vector>

#include "src/driver/diag_catalogue.h"
#include "src/driver/diagnostics.h"
#include "src/driver/interner.h"
#include "src/driver/source.h"
#include "src/driver/text.h"
#include "src/driver/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "symbols/builtin_typing.h"
#include "symbols/builtin_typing_internal.h"
#include "symbols/conversions.h"
#include "symbols/member_lookup.h"
#include "symbols/module_checks.h"
#include "symbols/node_info.h"
#include "symbols/slices.h"
#include "symbols/symtab.h"
#include "symbols/typing.h"

namespace vexa::builtin_support {

namespace {

// Node ids start at 1 and 0 stands for no node, so in a tree of 10 nodes ids 1 to 10 pass while 0,
// -3 and 11 fail.
bool Valid(const Typer& t, int32_t node) { return node > 0 && node <= NodeCount(*t.tree); }

// Types here are compared by id with ==, so both sides go through this first; otherwise a
// qualified or byref form of a type would not equal the type itself.
int32_t Plain(TypeTable& types, int32_t type) { return UnqualifiedNoByref(types, type); }

// The result types of a user type's 'operator cast' overloads, in chain order.
std::vector<int32_t> CastResults(Typer& t, int32_t type) {
  // Stays empty for a type that is not a user type, so callers can pass a type of another kind and
  // simply find no cast.
  std::vector<int32_t> out;
  type = Plain(*t.types, type);
  if (TypeKindOf(*t.types, type) != kTkUdt) return out;
  int32_t s = FindMemberNamed(*t.symbols, *t.types, *t.names, type, "cast");
  // The step limit ends the walk even if the chain were to loop; overloads past it are not seen.
  for (int32_t steps = 0; s != 0 && steps < kOverloadSteps; ++steps) {
    const Symbol* o = SymbolAt(*t.symbols, s);
    if (!o) break;
    // A cast whose result type is not known yet (0) is left out, since it could match nothing the
    // callers look for.
    if (o->kind == kDeclProc && o->type != 0) out.push_back(Plain(*t.types, o->type));
    s = o->nextSameName;
  }
  return out;
}

// Gives at most one report per node. The id is not part of the key, so after one diagnostic on a
// node a second with another id is dropped.
void ReportOnce(Typer& t, const char* id, int32_t node, std::string_view a0 = {}) {
  // Keyed apart from call nodes by the sign, so one node can carry both.
  if (!t.reportedCalls.insert(-node).second) return;
  ReportDiag(*t.diags, FindDiagById(id), SpanAt(static_cast<int32_t>(NodeOffsetAt(*t.tree, node))), a0);
}

// The procedure type a procptr selector names, 0 when it names none.
int32_t SelectorProcType(Typer& t, int32_t node) {
  // Three forms can name the type: typeof(x), a written type, and the name of a variable, type or
  // typedef. Another form leaves the type at 0.
  TypeTable& types = *t.types;
  int32_t type = 0;
  const uint16_t k = NodeKindAt(*t.tree, node);
  if (k == N_CALL) {
    ListHeader h = ListOfNode(*t.tree, node);
    if (NodeKindAt(*t.tree, h.head) == N_IDENT && CalleeLowerName(t, h.head) == "typeof" && h.count == 1)
      type = TypeExpression(t, ItemAt(*t.tree, h.start));
  } else if (k == N_TYPEREF) {
    type = NodeType(*t.info, node);
  } else if (k == N_IDENT) {
    const Symbol* s = SymbolAt(*t.symbols, NodeSymbol(*t.info, node));
    if (s && (s->kind == kDeclVar || s->kind == kDeclType || s->kind == kDeclTypedef)) type = s->type;
  }
  type = Plain(types, type);
  // One pointer level comes off, so a procedure type and a pointer to it select alike, while a
  // pointer to such a pointer gives 0.
  if (TypeKindOf(types, type) == kTkPointer) type = TypeUnqualified(types, TypeBaseOf(types, type));
  return TypeKindOf(types, type) == kTkProc ? type : 0;
}

// Picks the first overload whose declared signature agrees with the selector, the call's second
// argument. Gives 0 when there is no usable selector or no overload agrees.
int32_t SelectOverloadByProcType(Typer& t, int32_t procedure, const CallView& call) {
  TypeTable& types = *t.types;
  const int32_t pt = call.args.size() >= 2 ? SelectorProcType(t, call.args[1]) : 0;
  if (pt == 0) return 0;
  const int32_t count = TypeParamCount(types, pt);
  return FirstOverloadWhere(t, procedure, [&](int32_t s) {
    std::vector<int32_t> params = ParamNodesOf(t, s);
    bool fits = static_cast<int32_t>(params.size()) == count;
    for (int32_t i = 0; fits && i < count; ++i) {
      const int32_t a = Plain(types, ParamNodeType(t, params[static_cast<size_t>(i)]));
      const int32_t b = Plain(types, TypeParamAt(types, pt, i));
      // An unknown type (0) on either side agrees with anything, so parameters (integer, unknown)
      // fit a selector of (integer, string). Byref and qualifiers were dropped above and do not
      // tell overloads apart here.
      fits = a == 0 || b == 0 || a == b;
    }
    // The symbol needs no null check: FirstOverloadWhere calls this only for symbols it has just
    // found. An unknown result type agrees with any, as for parameters.
    const int32_t r = Plain(types, SymbolAt(*t.symbols, s)->type), want = Plain(types, TypeBaseOf(types, pt));
    return fits && (r == 0 || want == 0 || r == want);
  });
}

}  // namespace

// Returns the first match in chain order, so `fits` has to be strict enough that a later, better
// overload is not hidden. Symbols that are not procedures are stepped over without ending the
// walk; 0 means no match.
int32_t FirstOverloadWhere(Typer& t, int32_t first, const std::function<bool(int32_t)>& fits) {
  int32_t s = first;
  for (int32_t steps = 0; s != 0 && steps < kOverloadSteps; ++steps) {
    const Symbol* o = SymbolAt(*t.symbols, s);
    if (!o) break;
    if (o->kind == kDeclProc && fits(s)) return s;
    s = o->nextSameName;
  }
  return 0;
}

// For a node that is not a call the view holds just the node and no arguments, which is why users
// test args.size() before they index.
CallView CallViewOf(Typer& t, int32_t call) {
  CallView v;
  v.node = call;
  if (!Valid(t, call) || NodeKindAt(*t.tree, call) != N_CALL) return v;
  ListHeader h = ListOfNode(*t.tree, call);
  v.callee = h.head;
  for (int32_t i = 0; i < h.count; ++i) v.args.push_back(ItemAt(*t.tree, h.start + i));
  return v;
}

// Gives "" for a node that is not an identifier, so callers can compare the result with a word
// without testing the node kind. The lower-case id makes TypeOf and typeof the same name.
std::string CalleeLowerName(Typer& t, int32_t ident) {
  if (!Valid(t, ident) || NodeKindAt(*t.tree, ident) != N_IDENT) return {};
  const int32_t name = static_cast<int32_t>(IdentOfNode(*t.tree, ident).name);
  return InternedText(*t.names, InternedLowerId(*t.names, name));
}

// Takes off a byref alone and leaves the type beneath as it is, where Plain drops its qualifiers
// too.
int32_t StripByrefType(const TypeTable& types, int32_t type) {
  return TypeKindOf(types, type) == kTkByref ? TypeBaseOf(types, type) : type;
}

// An empty result means either no parameters or no procedure declaration behind the symbol;
// callers that must tell these apart have to check the declaration themselves, as
// ProcPointerTypeOf does.
std::vector<int32_t> ParamNodesOf(Typer& t, int32_t procedure) {
  std::vector<int32_t> out;
  const Symbol* s = SymbolAt(*t.symbols, procedure);
  if (!s) return out;
  const int32_t decl = static_cast<int32_t>(s->payload);
  if (!Valid(t, decl) || NodeKindAt(*t.tree, decl) != N_PROC) return out;
  DeclRecord d = DeclOfNode(*t.tree, decl);
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t p = ItemAt(*t.tree, d.start + i);
    if (Valid(t, p) && NodeKindAt(*t.tree, p) == N_PARAM) out.push_back(p);
  }
  return out;
}

int32_t ParamNodeType(Typer& t, int32_t param) {
  if (!Valid(t, param)) return 0;
  // The type written in the declaration comes first, then the one noted on the parameter node,
  // then its symbol's. 0 means that none of them is known yet.
  if (int32_t declared = NodeType(*t.info, DeclOfNode(*t.tree, param).a)) return declared;
  if (int32_t own = NodeType(*t.info, param)) return own;
  const Symbol* s = SymbolAt(*t.symbols, NodeSymbol(*t.info, param));
  return s ? s->type : 0;
}

int32_t ModuleScopeOfTyper(Typer& t) { return ModuleScope(*t.symbols); }

// Looks for ustring text inside a concatenation that is itself typed string. Take "a" & (u & "b")
// with u a ustring: the left side gives false, the right side loses its parentheses, and its own
// left operand u gives true.
bool HasUstringPart(Typer& t, int32_t node, int32_t depth) {
  // Parentheses and concatenation levels draw on the same count of 64, which bounds the recursion;
  // deeper text is answered with false.
  for (; depth < 64 && Valid(t, node); ++depth) {
    const uint16_t k = NodeKindAt(*t.tree, node);
    if (k != N_PAREN) break;
    ListHeader h = ListOfNode(*t.tree, node);
    if (h.count != 1) break;
    node = ItemAt(*t.tree, h.start);
  }
  if (depth >= 64 || !Valid(t, node)) return false;
  const int32_t type = Plain(*t.types, NodeType(*t.info, node));
  if (type == kTyUstring) return true;
  if (TypeKindOf(*t.types, type) == kTkUdt) return UdtStringCastType(t, type) == kTyUstring;
  // Only string results of & or + are opened up. Other nodes are judged by their own type, so a
  // ustring passed to a call that returns string does not count.
  if (type == kTyString && NodeKindAt(*t.tree, node) == N_BINARY) {
    BinaryRecord b = BinaryOfNode(*t.tree, node);
    if (b.op == TK_AMP || b.op == TK_PLUS) return HasUstringPart(t, b.left, depth + 1) || HasUstringPart(t, b.right, depth + 1);
  }
  return false;
}

// Changes the type only when it is string and the expression has a ustring part; otherwise the
// type comes back as given, qualifiers included.
int32_t StringOrUstringType(Typer& t, int32_t node, int32_t type) {
  return Plain(*t.types, type) == kTyString && HasUstringPart(t, node, 0) ? kTyUstring : type;
}

int32_t UdtStringCastType(Typer& t, int32_t type) {
  std::vector<int32_t> results = CastResults(t, type);
  // A cast returning a zstring pointer hands out narrow text too.
  for (int32_t& r : results)
    if (TypeKindOf(*t.types, r) == kTkPointer && TypeUnqualified(*t.types, TypeBaseOf(*t.types, r)) == kTyZstring)
      r = kTyZstring;
  // The preference order decides, not the order of declaration: a type that declares a wstring
  // cast before a string cast still gives string.
  for (int32_t wanted : {kTyString, kTyUstring, kTyZstring, kTyWstring})
    for (int32_t r : results)
      if (r == wanted) return r;
  return 0;
}

int32_t UdtNumericCastType(Typer& t, int32_t type) {
  // Ranks start at 0 and must be beaten, so a result that is no number is never taken. On a tie
  // the earlier cast stays: ranks 4, 7, 7 give the second.
  int32_t best = 0, bestRank = 0;
  for (int32_t r : CastResults(t, type)) {
    int32_t rank = 0;
    if (TypeKindOf(*t.types, r) == kTkEnum) {
      rank = ScalarRankOf(*t.types, r);
    } else if (TypeKindOf(*t.types, r) == kTkBuiltin && r != kTyVoid && !IsStringKind(TypeBuiltinOf(*t.types, r))) {
      // The floor of 1 keeps a numeric builtin of rank 0 in the running, since it could not beat
      // the starting rank otherwise.
      rank = std::max(ScalarRankOf(*t.types, r), 1);
    }
    if (rank > bestRank) {
      bestRank = rank;
      best = r;
    }
  }
  return best;
}

// The first pointer result in chain order wins, including a zstring pointer, which
// UdtStringCastType reads as text.
int32_t UdtPointerCastType(Typer& t, int32_t type) {
  for (int32_t r : CastResults(t, type))
    if (TypeKindOf(*t.types, r) == kTkPointer) return r;
  return 0;
}

bool TextCastAccepts(Typer& t, int32_t source, int32_t target) {
  TypeTable& types = *t.types;
  source = Plain(types, source);
  (void)target;
  if (IsStringKind(TypeBuiltinOf(types, source)) || FixedStringBase(types, source) != 0) return true;
  if (StrSliceTextKind(types, source) != 0) return true;
  // A pointer is settled here by what it points to: zstring and wstring are accepted, others
  // refused.
  if (TypeKindOf(types, source) == kTkPointer) {
    const int b = TypeBuiltinOf(types, TypeUnqualified(types, TypeBaseOf(types, source)));
    return b == kTyZstring || b == kTyWstring;
  }
  return UdtStringCastType(t, source) != 0;
}

// Asks about ancestors only: wstring itself is not a user type, so the loop does not run and the
// answer is false.
bool DerivesFromWstring(Typer& t, int32_t type) {
  type = Plain(*t.types, type);
  for (int32_t steps = 0; steps < 64 && TypeKindOf(*t.types, type) == kTkUdt; ++steps) {
    type = TypeUnqualified(*t.types, TypeParentOf(*t.types, type));
    if (type == kTyWstring) return true;
  }
  return false;
}

int32_t LenOperatorOf(Typer& t, int32_t type) {
  type = Plain(*t.types, type);
  if (TypeKindOf(*t.types, type) != kTkUdt) return 0;
  // The search for the operator starts in the scope the type belongs to, or in scope 1 when none
  // is recorded.
  const int32_t scope = TypeScopeOf(*t.types, type) ? TypeScopeOf(*t.types, type) : 1;
  const int32_t first = LookupName(*t.symbols, scope, InternedLowerId(*t.names, InternName(*t.names, "len")));
  return FirstOverloadWhere(t, first, [&](int32_t s) {
    std::vector<int32_t> params = ParamNodesOf(t, s);
    // The first parameter must be exactly this type once byref and qualifiers are gone; an
    // overload written for a parent type does not match. One without a result type is passed over.
    return SymbolAt(*t.symbols, s)->type != 0 && !params.empty() && Plain(*t.types, ParamNodeType(t, params[0])) == type;
  });
}

// The kind is not limited to text: an integer argument gives its integer kind, so the caller has
// to test what it gets. A fixed-length string counts as its base kind, and a user type as what its
// string cast gives.
int SecondArgumentTextKind(Typer& t, const CallView& call) {
  if (call.args.size() < 2) return 0;
  TypeTable& types = *t.types;
  const int32_t type = Plain(types, TypeExpression(t, call.args[1]));
  if (const int32_t fixed = FixedStringBase(types, type)) return TypeBuiltinOf(types, fixed);
  if (TypeKindOf(types, type) == kTkBuiltin) return TypeBuiltinOf(types, type);
  return TypeBuiltinOf(types, UdtStringCastType(t, type));
}

bool IsThisParameter(Typer& t, int32_t node) {
  if (CalleeLowerName(t, node) != "this") return false;
  // The name alone does not settle it; it must be bound to a parameter, so a variable called this
  // is not taken for one.
  const Symbol* s = SymbolAt(*t.symbols, NodeSymbol(*t.info, node));
  return s && s->kind == kDeclParam;
}

bool IsVirtualName(Typer& t, int32_t node) { return CalleeLowerName(t, node) == "virtual"; }

bool IsArithmeticOrEnum(TypeTable& types, int32_t type) {
  type = Plain(types, type);
  if (TypeKindOf(types, type) == kTkEnum) return true;
  const int b = TypeBuiltinOf(types, type);
  return IsIntegerKind(b) || IsFloatKind(b);
}

int32_t IntegerVariantOf(TypeTable& types, int32_t type, bool isUnsigned) {
  const int32_t plain = Plain(types, type);
  const int b = TypeBuiltinOf(types, plain);
  // Builtin kinds serve as type ids, so the kind is returned directly. An integer that already has
  // the wanted sign keeps its kind, and another gets its partner of opposite sign.
  if (IsIntegerKind(b)) return IsUnsignedKind(b) == isUnsigned ? b : SignPartner(b);
  if (TypeKindOf(types, plain) == kTkPointer) {
    // A pointer becomes an integer of the target's pointer width, taken from the layout of the
    // target and not of the machine the compiler runs on.
    if (types.layout.pointerBits == 32) return isUnsigned ? kTyUlong : kTyLong;
    return isUnsigned ? kTyUlongint : kTyLongint;
  }
  // Text has only a signed variant: zstring gives byte, and wstring gives long with 4-byte
  // characters and short otherwise. When an unsigned one is asked for, the text type comes back
  // unchanged.
  if (!isUnsigned) {
    const int text = FixedStringBase(types, plain) ? TypeBuiltinOf(types, FixedStringBase(types, plain)) : b;
    if (text == kTyZstring) return kTyByte;
    if (text == kTyWstring) return types.layout.wcharBytes == 4 ? kTyLong : kTyShort;
  }
  return type;
}

// The call must have at least one argument, since the report is placed on the first.
void CheckPointerCastChain(Typer& t, const CallView& call, int32_t source, int32_t target) {
  TypeTable& types = *t.types;
  const int32_t d = TypeUnqualified(types, TypeBaseOf(types, Plain(types, source)));
  const int32_t e = TypeUnqualified(types, TypeBaseOf(types, Plain(types, target)));
  if (d == 0 || e == 0 || d == kTyAny || e == kTyAny || d == e) return;
  const bool derived = (TypeKindOf(types, d) == kTkUdt && TypeParentOf(types, d) != 0) ||
                       (TypeKindOf(types, e) == kTkUdt && TypeParentOf(types, e) != 0);
  // Casts up or down one line of descent pass, as do casts between types without parents. With B
  // and C both extending A, B to C is reported: each has a parent and neither derives from the
  // other.
  if (!derived || TypeDerivationDepth(types, d, e) >= 0 || TypeDerivationDepth(types, e, d) >= 0) return;
  ReportOnce(t, "VXA0627", call.args[0]);
}

void ReportTakesString(Typer& t, const CallView& call, std::string_view name) {
  // A callee bound to a symbol is a procedure or variable of the program that has this name, not
  // the builtin, so the builtin's rule does not apply.
  if (call.args.empty() || NodeSymbol(*t.info, call.callee) != 0) return;
  ReportOnce(t, "VXA0626", call.args[0], name);
}

int32_t TypeOfTypeArgument(Typer& t, int32_t node) {
  if (!Valid(t, node)) return 0;
  const uint16_t k = NodeKindAt(*t.tree, node);
  if (k == N_TYPEREF) return NodeType(*t.info, node);
  if (k == N_CALL) {
    CallView v = CallViewOf(t, node);
    if (CalleeLowerName(t, v.callee) == "typeof" && v.args.size() == 1) return TypeExpression(t, v.args[0]);
    return 0;
  }
  if (k != N_IDENT) return 0;
  static constexpr struct {
    std::string_view name;
    int32_t type;
  } kTypeNames[] = {
      {"byte", kTyByte},         {"ubyte", kTyUbyte},       {"short", kTyShort},       {"ushort", kTyUshort},
      {"long", kTyLong},         {"ulong", kTyUlong},       {"integer", kTyInteger},   {"uinteger", kTyUinteger},
      {"longint", kTyLongint},   {"ulongint", kTyUlongint}, {"single", kTySingle},     {"double", kTyDouble},
  };
  const std::string name = CalleeLowerName(t, node);
  // The builtin names are tried before any symbol, so a symbol that shares such a name does not
  // change the answer.
  for (const auto& n : kTypeNames)
    if (n.name == name) return n.type;
  const Symbol* s = SymbolAt(*t.symbols, NodeSymbol(*t.info, node));
  if (s && (s->kind == kDeclType || s->kind == kDeclTypedef)) return s->type;
  // The name may be bound to something that is not a type, such as a variable with the same name.
  // The type is then sought from that symbol's scope, else from the node's, else from scope 1.
  const int32_t scope = s ? s->scope : (NodeScope(*t.info, node) ? NodeScope(*t.info, node) : 1);
  const int32_t id = static_cast<int32_t>(IdentOfNode(*t.tree, node).name);
  const Symbol* ty = SymbolAt(*t.symbols, LookupNameAs(*t.symbols, scope, InternedLowerId(*t.names, id), true));
  return ty && (ty->kind == kDeclType || ty->kind == kDeclTypedef) ? ty->type : 0;
}

int32_t FindMemberByName(Typer& t, int32_t type, std::string_view name) {
  const int32_t members = UdtMemberScope(*t.symbols, *t.types, *t.names, Plain(*t.types, type));
  if (members == 0) return 0;
  std::string lower = AsciiLower(name);
  // Constructors and destructors are entered in the member scope under these internal names, so
  // the source words have to be translated before the lookup.
  if (lower == "constructor") lower = "__ctor";
  if (lower == "destructor") lower = "__dtor";
  return LookupInScope(*t.symbols, members, InternedLowerId(*t.names, InternName(*t.names, lower)));
}

int32_t ProcptrTarget(Typer& t, int32_t ref, const CallView& call) {
  const uint16_t k = NodeKindAt(*t.tree, ref);
  const bool selector = call.args.size() >= 2;
  if (k == N_IDENT) {
    const Symbol* s = SymbolAt(*t.symbols, NodeSymbol(*t.info, ref));
    // Without a selector a plain procedure name gives 0, whereas a member named through its type
    // falls back to its earliest declaration below.
    if (!s || s->kind != kDeclProc || !selector) return 0;
    return SelectOverloadByProcType(t, NodeSymbol(*t.info, ref), call);
  }
  if (k != N_MEMBER) return 0;
  BinaryRecord m = BinaryOfNode(*t.tree, ref);
  const Symbol* owner = SymbolAt(*t.symbols, NodeSymbol(*t.info, m.left));
  // The left side must name the type itself; a variable of that type, as in v.method, gives 0.
  if (!owner || owner->kind != kDeclType || NodeKindAt(*t.tree, m.right) != N_IDENT) return 0;
  const int32_t member = FindMemberByName(t, owner->type, CalleeLowerName(t, m.right));
  const Symbol* p = SymbolAt(*t.symbols, member);
  if (!p || p->kind != kDeclProc) return 0;
  return selector ? SelectOverloadByProcType(t, member, call) : EarliestOverloadDecl(t, member);
}

int32_t ProcPointerTypeOf(Typer& t, int32_t procedure) {
  TypeTable& types = *t.types;
  const Symbol* p = SymbolAt(*t.symbols, procedure);
  if (!p || p->kind != kDeclProc) return 0;
  const int32_t decl = static_cast<int32_t>(p->payload);
  if (!Valid(t, decl) || NodeKindAt(*t.tree, decl) != N_PROC) return 0;
  const DeclRecord d = DeclOfNode(*t.tree, decl);
  // A procedure without a result type gets void, so a missing result does not stop the pointer
  // type from being built, unlike a missing parameter type.
  const int32_t result = p->type ? p->type : kTyVoid;
  std::vector<int32_t> params;
  const Scope* scope = ScopeAt(*t.symbols, p->scope);
  // A procedure in a type's scope takes its object as a leading byref parameter unless the 0x4 bit
  // is set: for one in T that takes an integer, the list is (byref T, integer).
  if (scope && scope->kind == kScopeType && !(d.declFlags & 0x4)) {
    const Symbol* owner = SymbolAt(*t.symbols, scope->owner);
    if (owner && owner->type) params.push_back(ByrefTo(types, owner->type));
  }
  bool restLast = false;
  for (int32_t param : ParamNodesOf(t, procedure)) {
    int32_t type = ParamNodeType(t, param);
    // One parameter of unknown type gives up the whole result, so a partly known signature is
    // never interned.
    if (type == 0) return 0;
    const uint16_t flags = NodeFlagsAt(*t.tree, param);
    // Arrays are tested first because they are passed by reference to a dynamic array whether or
    // not byref is written as well.
    if (flags & NF_ARRAY) type = ByrefTo(types, DynArrayType(types, type, 0));
    else if (flags & NF_BYREF) type = ByrefTo(types, type);
    params.push_back(type);
    // Overwritten on each pass, so what remains is the flag of the last parameter alone.
    restLast = (flags & NF_SINGLE_LINE) != 0;
  }
  return PointerTo(types, InternProcType(types, result, params, (d.declFlags & 0x200) != 0, false, restLast));
}

}  // namespace vexa::builtin_support
