/*
 * Resolves a call against the chain of procedures that share a name and records the choice on the
 * call node. Arguments are typed first; each declaration in the chain is then given a shape,
 * priced argument by argument, and the cheapest total wins, while a tie or an empty field yields
 * type 0 and goes to the reporting helpers. The later functions choose overloads by a procedure
 * type instead of by arguments, and answer type questions for builtin calls. Shared state lives in
 * the Typer: node records, counters and pending diagnostics. A call can be typed repeatedly, so
 * marks on its node keep notes and reports from being repeated.
 */
#include "symbols/typing/call_typing.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "src/base/diag_catalogue.h"
#include "src/base/diagnostics.h"
#include "src/base/source.h"
#include "src/parse/parser.h"
#include "symbols/conversions/arg_costs.h"
#include "symbols/typing/builtin_typing.h"
#include "symbols/types/conversion_costs.h"
#include "symbols/members/member_lookup.h"
#include "symbols/typing/operand_types.h"
#include "symbols/typing/operators.h"
#include "symbols/typing/proc_refs.h"
#include "symbols/slices/slice_calls.h"
#include "symbols/slices/slices.h"
#include "symbols/conversions/text_casts.h"
#include "symbols/typer/typer_access.h"
#include "symbols/typing/typing.h"
#include "symbols/conversions/user_conversion_costs.h"

namespace vexa {

using namespace typer;

namespace {

// Bounds the descent in InnermostUntyped; when it runs out, the node reached so far is the answer.
constexpr int32_t kUntypedDescent = 64;
// Bounds the overload walks made only to decide on a message. A longer chain is judged by its
// first 1000 links, whereas the ranking in TypeCall is bounded by the symbol count.
constexpr int32_t kReportSteps = 1000;
// Replaces a cost of 0 or 1 in FixedParamCost when a string argument and a string parameter differ
// in constness, so that an overload whose constness agrees comes out cheaper.
constexpr int32_t kConstStringCost = 155;

constexpr auto Builtin = BuiltinNumber;
constexpr auto IsPointer = IsPointerKind;
constexpr auto IsUdt = IsUdtKind;
// The first half is a range test, so it depends on the order of the kinds between kTyByte and
// kTyUlongint; the two 128-bit kinds are tested apart from that range.
bool IsBuiltinInteger(int b) { return (b >= kTyByte && b <= kTyUlongint) || b == kTyInt128 || b == kTyUint128; }

// Nothing here stops a repeat: reporting once rests with the caller, through ReportOnceAt,
// DiagRecordedAt or a MarkCallOnce mark.
void Report(Typer& t, int id, int32_t node, std::string_view a0 = {}, std::string_view a1 = {}) {
  ReportDiag(*t.diags, id, SpanAt(Offset(t, node)), a0, a1);
}

// Whether a diagnostic of the row (any row for -1) is recorded at the offset.
bool DiagRecordedAt(const Typer& t, int row, int32_t offset) {
  // Scans the whole pending list and compares start offsets exactly, so a diagnostic that merely
  // covers the offset does not count.
  for (const Diagnostic& d : t.diags->pending)
    if ((row < 0 || d.row == row) && d.range.start == offset) return true;
  return false;
}

// Reports of a builtin call's arguments: the call may be typed again (from
// an enclosing expression, or when a declared procedure of its name is
// weighed against it), and each is reported once at its place.
void ReportOnceAt(Typer& t, int id, int32_t node, std::string_view a0 = {}) {
  if (!DiagRecordedAt(t, id, Offset(t, node))) Report(t, id, node, a0);
}

// An unknown symbol gives an empty string, so callers can pass the result to a message without a
// test of their own.
std::string SymbolName(const Typer& t, int32_t symbol) {
  const Symbol* s = Sym(t, symbol);
  return s ? InternedText(*t.names, s->name) : std::string();
}

// The forms that FixedParamCost holds to its constness rules. A const value of another form, such
// as the result of a sum, is not refused for a non-const byref parameter on that ground.
bool IsLvalueForm(uint16_t kind) {
  return kind == N_IDENT || kind == N_INDEX || kind == N_MEMBER || kind == N_DEREF;
}

bool IsByvalExpr(const Typer& t, int32_t node) { return Kind(t, node) == N_UNARY && Unary(t, node).op == KW_BYVAL; }

// Property declarations are set apart because they share the symbol kind of procedures, yet
// several reports here must pass them over.
bool IsPropertyDecl(const Typer& t, int32_t decl) { return Decl(t, decl).op == KW_PROPERTY; }

// From an untyped argument down to the innermost untyped part.
int32_t InnermostUntyped(Typer& t, int32_t node) {
  // For `a + (b)` with only b untyped, the walk goes from the binary node to the parentheses on
  // its right and then to b, where nothing further can be followed.
  for (int32_t steps = 0; steps < kUntypedDescent; ++steps) {
    int32_t next = 0;
    switch (Kind(t, node)) {
      case N_UNARY: next = Unary(t, node).operand; break;
      case N_BINARY: {
        const BinaryRecord b = Binary(t, node);
        // The left side is followed first when both are untyped. When both are typed the fault
        // lies in the operation itself, so next stays 0 and the binary node is returned.
        next = NodeType(*t.info, b.left) == 0 ? b.left : NodeType(*t.info, b.right) == 0 ? b.right : 0;
        break;
      }
      case N_PAREN:
        // Parentheses holding several items offer no single part to blame, so the descent ends at
        // them.
        if (List(t, node).count == 1) next = Item(t, List(t, node).start, 0);
        break;
      default: break;
    }
    if (!Valid(t, next)) return node;
    node = next;
  }
  return node;
}

// Feeds the counters that tell which names and node kinds keep calls from being typed. For a call
// the name is its head, for a member access the right-hand side; a name is kept only when that
// node is an identifier.
void NoteUntypedArgument(Typer& t, int32_t arg) {
  const int32_t inner = InnermostUntyped(t, arg);
  int32_t named = inner;
  if (Kind(t, inner) == N_CALL) named = List(t, inner).head;
  else if (Kind(t, inner) == N_MEMBER) named = Binary(t, inner).right;
  // Names stop being collected at the limit, while the tally by kind below goes on.
  if (t.counters->untypedArgNames.size() < kUntypedNameLimit && Kind(t, named) == N_IDENT)
    t.counters->untypedArgNames.push_back(IdentName(t, named));
  const uint16_t k = Kind(t, inner);
  auto& kinds = t.counters->untypedArgKinds;
  // The tally is indexed by node kind and grows on demand, so its size is one more than the
  // largest kind met so far.
  if (kinds.size() <= k) kinds.resize(static_cast<size_t>(k) + 1, 0);
  ++kinds[k];
}

// The type of an argument as overload ranking sees it; 0 when untyped.
int32_t ArgumentType(Typer& t, int32_t arg) {
  // An argument left out also gives 0; TypeCall tells it from an untyped one by its node kind.
  if (Kind(t, arg) == N_ELIDED) return 0;
  int32_t ty = TypeExpression(t, arg);
  // Only a pointer, as the type of `this` is, can be read through to the
  // object it points at.
  if (TypeKindOf(*t.types, TypeUnqualified(*t.types, ty)) == kTkPointer) ty = ThisOperandType(t, arg, ty);
  // The expression has no type of its own here, but a cast available only as wide text still lets
  // it be ranked as a wstring.
  if (ty == 0 && HasWideOnlyCast(t, arg)) ty = kTyWstring;
  // A binary expression with text of mixed widths is ranked by its widest part. The wstring test
  // comes first, so it decides when both parts are present.
  if (ty != 0 && Kind(t, arg) == N_BINARY) {
    if (HasWstringPart(t, arg)) ty = kTyWstring;
    else if (HasUstringPart(t, arg)) ty = kTyUstring;
  }
  const int32_t plain = Plain(*t.types, ty);
  // A call node typed as a dynamic array is ranked by its element type. FixedParamCost relies on
  // this and takes the element type itself only for arguments that are not calls.
  if (Kind(t, arg) == N_CALL && TypeIsDynArray(*t.types, plain)) ty = TypeBaseOf(*t.types, plain);
  return ty;
}

// Whether `x` (of type `a`) passes an array whole: `a()`, or an array named
// without its parentheses, which the argument checks and the lowering take
// whole too (a fixed-length text is a value, not such an array).
// The one value a nest of parentheses holds; `x` itself when it is none.
int32_t InsideParens(Typer& t, int32_t x) {
  // Only parentheses with exactly one item are opened, since a list of several is not a wrapped
  // value. The depth limit leaves deeper nests partly wrapped.
  for (int32_t depth = 0; depth < 16 && Kind(t, x) == N_PAREN && List(t, x).count == 1; ++depth) {
    const int32_t inner = Item(t, List(t, x).start, 0);
    if (!Valid(t, inner)) break;
    x = inner;
  }
  return x;
}

// Tells an array handed over as such from a value. The form `a()` parses as a call, so its node
// kind alone proves nothing and IsUncostableArgument decides; a bare name or member is judged by
// its type instead.
bool PassesWholeArray(Typer& t, int32_t x, int32_t a) {
  // (a) is the array a names: parentheses round a value leave it be.
  x = InsideParens(t, x);
  const uint16_t k = Kind(t, x);
  if (k == N_CALL) return IsUncostableArgument(t, x);
  if (k != N_IDENT && k != N_MEMBER) return false;
  const int32_t u = Plain(*t.types, a);
  // A variable of fixed-length text can have array kind as well, so the kind test needs the
  // FixedStringBase test beside it; without that, such a text would count as a whole array.
  return TypeKindOf(*t.types, u) == kTkArray && FixedStringBase(*t.types, u) == 0;
}

// The array a whole-array argument passes, with its symbol.
int32_t WholeArrayType(Typer& t, int32_t arg, int32_t* symbol) {
  // For `a()` the array is described by the head of the call, not by the call node, whose own type
  // ArgumentType may reduce to an element.
  arg = InsideParens(t, arg);
  // For a name or member passed without parentheses the argument node itself carries the symbol
  // and the type.
  const int32_t callee = Kind(t, arg) == N_CALL ? List(t, arg).head : arg;
  *symbol = NodeSymbol(*t.info, callee);
  int32_t ty = NodeType(*t.info, callee);
  // A head that was not typed as an expression falls back on the type of its symbol. The result is
  // 0 when there is neither, which later reads as an unknown rank.
  if (ty == 0) {
    const Symbol* s = Sym(t, *symbol);
    ty = s ? s->type : 0;
  }
  return StripByref(*t.types, ty);
}

// Returns 0 when the type is no array or the number is not known; WholeArrayRankDiffers treats
// that as no evidence of a mismatch.
int32_t WholeArrayDimensions(Typer& t, int32_t array, int32_t symbol) {
  const int32_t u = TypeUnqualified(*t.types, array);
  if (TypeKindOf(*t.types, u) != kTkArray) return 0;
  if (TypeIsDynArray(*t.types, u)) {
    const int32_t d = DynArrayDims(*t.types, u);
    // A dynamic array may be declared without a number of dimensions; its first redim then
    // supplies the count, which is why the symbol has to be passed along with the type.
    return d > 0 ? d : FirstRedimBoundCount(t, symbol);
  }
  return ArrayDimensionCount(*t.types, u);
}

// Whether the whole array `x` has another number of dimensions than the
// array parameter `param` declares (both known).
bool WholeArrayRankDiffers(Typer& t, int32_t param, int32_t x) {
  int32_t symbol = 0;
  const int32_t array = WholeArrayType(t, x, &symbol);
  // For an array parameter declFlags is read as the number of dimensions it declares, and 0 there
  // accepts any rank. A parameter of 2 given an array of 1 differs; a parameter of 0 given the
  // same array does not.
  const int32_t declared = static_cast<int32_t>(Decl(t, param).declFlags);
  const int32_t dims = WholeArrayDimensions(t, array, symbol);
  return declared > 0 && dims > 0 && dims != declared;
}

// The two lists run in parallel: types[i] belongs to nodes[i]. In a list built by TypeCall, a type
// of 0 marks an argument left out, because an untyped one ends the call before ranking.
struct CallArgs {
  NodeList nodes;
  NodeList types;
};

// At most one of ellipsis and variadic is set, and fixed equals that index when one is. For
// parameters (a, b, ...) there are three nodes, ellipsis is 2 and fixed is 2.
struct Candidate {
  NodeList params;  // N_PARAM nodes in order
  int32_t ellipsis = -1;        // index of the C-style "..."
  int32_t variadic = -1;        // index of the variadic parameter taking the extra arguments
  size_t fixed = 0;             // parameters before "..." or the variadic one
};

// The shape depends on the arguments as well as on the declaration, so it holds only for the call
// it was made for.
Candidate ShapeOf(Typer& t, int32_t decl, const CallArgs& args) {
  Candidate c;
  c.params = ParamNodesOf(t, decl);
  for (size_t i = 0; i < c.params.size(); ++i)
    if (IsEllipsisParam(t, c.params[i])) {
      c.ellipsis = static_cast<int32_t>(i);
      break;
    }
  // On a last parameter, NF_SINGLE_LINE is what marks it as variadic. It is asked only when no
  // "..." was found, which keeps the two forms exclusive.
  if (!c.params.empty() && c.ellipsis < 0 && (Flags(t, c.params.back()) & NF_SINGLE_LINE)) {
    const size_t last = c.params.size() - 1;
    // A whole array passed for the variadic parameter goes to it as to an
    // ordinary parameter.
    const bool wholeArray = args.nodes.size() == last + 1 && IsUncostableArgument(t, args.nodes[last]);
    if (!wholeArray) c.variadic = static_cast<int32_t>(last);
  }
  // Without either open form every parameter is fixed, so fixed is then the full parameter count.
  c.fixed = c.ellipsis >= 0 ? static_cast<size_t>(c.ellipsis)
                            : c.variadic >= 0 ? static_cast<size_t>(c.variadic) : c.params.size();
  return c;
}

bool ArityFits(Typer& t, const Candidate& c, size_t n) {
  // Asks whether each fixed parameter from the given index on can be omitted. With fixed = 3 and
  // one argument written, the parameters at index 1 and 2 must both have defaults.
  auto defaultsFrom = [&](size_t from) {
    for (size_t i = from; i < c.fixed; ++i)
      if (!ParamHasDefault(t, c.params[i])) return false;
    return true;
  };
  // Before a "..." each fixed parameter must be written out; defaults do not help.
  if (c.ellipsis >= 0) return n >= c.fixed;
  if (c.variadic >= 0) return n >= c.fixed || defaultsFrom(n);
  // The n < c.fixed test matters: with too many arguments defaultsFrom has nothing left to check
  // and would answer true.
  return n == c.fixed || (n < c.fixed && defaultsFrom(n));
}

// Describes the first argument at which a candidate failed. Only a failure with both types known
// can change TypeCall's view of whether the mismatch is a plain one.
struct Failure {
  bool typed = false;  // failed at a typed parameter with a typed argument
  int32_t argType = 0;
  int32_t paramType = 0;
};

// A tuple written as values, (1, 5), passed for a tuple parameter of other
// element types: each value converts to its element, as it does when such a
// tuple initialises a variable, and the dearest element decides. -1 when
// the pair is no such case.
int64_t TupleValuesCost(Typer& t, int32_t x, int32_t a, int32_t type, bool strict) {
  TypeTable& types = *t.types;
  const int32_t from = Plain(types, a), to = Plain(types, type);
  // Equal types need no element check, and a tuple node with a head is not one written as bare
  // values; both go back to the ordinary conversion path.
  if (from == to || ListOfNode(*t.tree, x).head != 0) return -1;
  const auto written = types.tupleInstances.find(TypeNameOf(types, from));
  const auto wanted = types.tupleInstances.find(TypeNameOf(types, to));
  if (written == types.tupleInstances.end() || wanted == types.tupleInstances.end()) return -1;
  const std::vector<int32_t>& es = written->second.args;
  const std::vector<int32_t>& ws = wanted->second.args;
  // Here both sides are known to be tuples, so a different count is a definite failure and not the
  // -1 that would send the caller on to other conversions.
  if (es.size() != ws.size()) return kNoConversion;
  // The maximum is taken, not the sum: element costs of 3 and 10 make the tuple cost 10. Equal
  // elements add nothing, so the result can be 0.
  int64_t dearest = 0;
  for (size_t i = 0; i < es.size(); ++i) {
    const int32_t e = Plain(types, es[i]), w = Plain(types, ws[i]);
    if (e == w) continue;
    const int64_t cost = TypeKindOf(types, e) == kTkBuiltin && TypeKindOf(types, w) == kTkBuiltin
                             ? CachedBuiltinConversionCost(t, e, w, strict)
                             : ConversionCost(types, e, w, strict);
    if (cost >= kNoConversion) return kNoConversion;
    dearest = std::max(dearest, cost);
  }
  return dearest;
}

// A tuple written as values with another number of elements than the
// tuple parameter it is passed for: no element check speaks of it.
bool TupleValuesCountDiffers(Typer& t, int32_t x, int32_t a, int32_t type) {
  // ReportSingleMismatch leaves tuples out of its general conversion test, so a case such as (1,
  // 2, 3) for a parameter of two elements has to be found here. Either type not being a tuple
  // instance gives false.
  TypeTable& types = *t.types;
  if (ListOfNode(*t.tree, x).head != 0) return false;
  const auto written = types.tupleInstances.find(TypeNameOf(types, Plain(types, a)));
  const auto wanted = types.tupleInstances.find(TypeNameOf(types, Plain(types, type)));
  return written != types.tupleInstances.end() && wanted != types.tupleInstances.end() &&
         written->second.args.size() != wanted->second.args.size();
}

// The cost of one fixed parameter for its argument; kNoConversion fails.
int64_t FixedParamCost(Typer& t, int32_t param, int32_t x, int32_t a, int32_t type, bool strict) {
  // The order of the tests below matters: the early ones return a cost for special forms that the
  // constness, array or conversion rules further down would refuse or price otherwise.
  TypeTable& types = *t.types;
  const uint16_t f = Flags(t, param);
  const bool arrayParam = f & NF_ARRAY, byrefParam = f & NF_BYREF;
  // With no type there is nothing to convert. A left-out argument costs nothing where the
  // parameter has a default and rules the overload out where it has none.
  if (a == 0) return ParamHasDefault(t, param) ? 0 : kNoConversion;
  // Parentheses are taken off only for array parameters, so that the node kinds tested below are
  // those of the array name itself.
  if (arrayParam) x = InsideParens(t, x);
  // A span that suits an array parameter costs 1 and not 0, so an overload that takes the argument
  // at no cost is preferred.
  if (arrayParam && IsSpanType(types, a))
    return SpanMatchesArrayArg(types, a, type, static_cast<int32_t>(Decl(t, param).declFlags), false) ? 1
                                                                                                     : kNoConversion;
  // With BYVAL written for a byref parameter the value itself stands in for the reference, so only
  // a pointer or an integer will do. The target type is not compared.
  if (IsByvalExpr(t, x) && byrefParam) {
    const int32_t u = Plain(types, a);
    return IsPointer(types, u) || IsBuiltinInteger(Builtin(types, u)) ? 0 : kNoConversion;
  }
  // The const mark can sit on the byref type or on the type beneath it, so both are asked.
  const bool constArg = TypeIsConst(types, a) || TypeIsConst(types, StripByref(types, a));
  // Binding a const variable to a non-const byref parameter would open it to writes, so the
  // overload is ruled out. A string given to a zstring parameter is exempt.
  if (byrefParam && constArg && !TypeIsConst(types, type) && IsLvalueForm(Kind(t, x)) &&
      !(Builtin(types, Plain(types, a)) == kTyString && Builtin(types, Plain(types, type)) == kTyZstring))
    return kNoConversion;
  // An array parameter of type any takes what has come this far at no cost, before the rank and
  // element checks below can refuse it.
  if (arrayParam && Builtin(types, Plain(types, type)) == kTyAny) return 0;
  // Only a call or a name passes an array whole, and only a tuple is empty:
  // the argument's kind answers for the others without the calls.
  const uint16_t argKind = Kind(t, x);
  const bool whole = (argKind == N_CALL || arrayParam) && PassesWholeArray(t, x, a);
  // The two must agree in both directions: a whole array does not fit a plain parameter, and a
  // plain value does not fit an array parameter.
  if (arrayParam != whole) return kNoConversion;
  if (arrayParam) {
    if (WholeArrayRankDiffers(t, param, x)) return kNoConversion;
    int32_t symbol = 0;
    const int32_t array = WholeArrayType(t, x, &symbol);
    // An array can be const as a whole or through its elements; either one demands a const
    // parameter.
    const bool constArray = TypeIsConst(types, array) || TypeIsConst(types, TypeBaseOf(types, TypeUnqualified(types, array)));
    if (constArray && !TypeIsConst(types, type)) return kNoConversion;
    // An array named without parentheses is costed by its elements, as
    // `a()` is.
    if (argKind != N_CALL) a = TypeBaseOf(types, Plain(types, a));
  }
  // `()` has no element types to compare, so it fits any UDT at cost 0. TypeCall gives the node
  // its type once an overload has been chosen.
  if (argKind == N_TUPLE && IsEmptyTupleNode(t, x)) return IsUdt(types, Plain(types, type)) ? 0 : kNoConversion;
  if (argKind == N_TUPLE) {
    // A result of -1 means that this is not a pair of differing tuples, and the general conversion
    // below then decides.
    if (const int64_t cost = TupleValuesCost(t, x, a, type, strict); cost >= 0) return cost;
  }
  // A text literal may be priced as another type than its own. The `as == a` test further down
  // uses this to leave such literals out of the string rule.
  const int32_t as = LiteralTextCostType(t, x, a, type);
  int32_t cost = TypeKindOf(types, as) == kTkBuiltin && TypeKindOf(types, type) == kTkBuiltin
                     ? CachedBuiltinConversionCost(t, as, type, strict)
                     : ConversionCost(types, as, type, strict);
  // User-defined conversions and the zero constant are tried only after the built-in conversion
  // has failed, so they cannot change the cost of a pair that already converts.
  if (cost >= kNoConversion) cost = ZeroConstantCost(t, x, param, a, type, UserConversionCost(t, a, type, strict));
  if (cost >= kNoConversion) return kNoConversion;
  const bool stringArg = Builtin(types, Plain(types, a)) == kTyString;
  const bool stringParam = Builtin(types, Plain(types, type)) == kTyString;
  // Two cases are raised: a const string variable given by value to a non-const parameter, from 0,
  // and a non-const string given to a const parameter, from 1. With overloads for `string` and
  // `const string`, the one of equal constness then stays cheaper.
  if (stringArg && stringParam) {
    if (cost == 0 && constArg && IsLvalueForm(Kind(t, x)) && !byrefParam && !TypeIsConst(types, type))
      cost = kConstStringCost;
    else if (cost == 1 && !constArg && TypeIsConst(types, type) && as == a)
      cost = kConstStringCost;
  }
  return cost;
}

// The total cost of one candidate of shape `c`, -1 when it cannot take the
// arguments.
int64_t RankCandidate(Typer& t, const Candidate& c, const CallArgs& args, bool strict, bool* arityFailed,
                      Failure* failure, bool leftOutFits = false) {
  *arityFailed = false;
  // A wrong number of arguments is flagged separately from a failed conversion, because it says
  // nothing about the argument types and must not affect plainMismatch.
  const size_t n = args.nodes.size();
  if (!ArityFits(t, c, n)) {
    *arityFailed = true;
    return -1;
  }
  int64_t total = 0;
  // Parameters beyond the written arguments are not visited: ArityFits has already found defaults
  // for them, and they add no cost.
  for (size_t i = 0; i < c.fixed && i < n; ++i) {
    // Used by ReportLeftOutArgument to ask whether an overload would fit on the strength of the
    // written values alone.
    if (leftOutFits && args.types[i] == 0) continue;
    const int32_t type = ParamNodeType(t, c.params[i]);
    const int64_t cost = FixedParamCost(t, c.params[i], args.nodes[i], args.types[i], type, strict);
    if (cost >= kNoConversion) {
      *failure = {args.types[i] != 0 && type != 0, args.types[i], type};
      return -1;
    }
    total += cost;
  }
  // Arguments that fall under a "..." are not priced, so they can neither rule a candidate out nor
  // make it dearer.
  if (c.variadic < 0) return total;
  const int32_t vparam = c.params[static_cast<size_t>(c.variadic)];
  const int32_t vtype = ParamNodeType(t, vparam);
  int64_t tail = 0;
  for (size_t i = c.fixed; i < n; ++i) {
    const int32_t cost = ArgumentCost(t, args.nodes[i], vparam, args.types[i], vtype, strict);
    if (cost >= kNoConversion) {
      *failure = {args.types[i] != 0 && vtype != 0, args.types[i], vtype};
      return -1;
    }
    tail += cost;
    // The sum is kept in 64 bits, so it can pass the 32-bit limit without overflowing; a candidate
    // that does so is dropped, with failure left as it was.
    if (tail > std::numeric_limits<int32_t>::max()) return -1;
  }
  // The penalty is added for the shape alone, even when no extra argument was written, and so
  // weighs against a variadic overload wherever another takes the same arguments.
  return tail + total + kVariadicPenalty;
}

// A zstring * N, wstring * N, string * N or ustring * N: a text as plain
// as a string, though its type is an array of characters.
bool IsFixedLengthText(TypeTable& types, int32_t u) {
  // Expects a type already freed of its qualifiers; the element type is unqualified here.
  if (TypeKindOf(types, u) != kTkArray) return false;
  const int e = Builtin(types, TypeUnqualified(types, TypeBaseOf(types, u)));
  return e == kTyZstring || e == kTyWstring || e == kTyFixstr || e == kTyFixustr;
}

// Whether a failure with these types still looks like a plain mismatch of
// builtin values (one the call is worth reporting for).
bool StaysPlainMismatch(Typer& t, int32_t a, int32_t p) {
  // TypeCall keeps plainMismatch only while this holds for each typed failure. A false answer
  // means a user-defined conversion might be involved, so NoMatchWorthReporting looks more closely
  // before a message is given.
  TypeTable& types = *t.types;
  const int32_t au = Plain(types, a), pu = Plain(types, p);
  const uint8_t ak = TypeKindOf(types, au), pk = TypeKindOf(types, pu);
  if (ak == kTkBuiltin || ak == kTkPointer || IsFixedLengthText(types, au)) return true;
  // A UDT whose casts lead only to scalars cannot become some other object through them. Against a
  // UDT parameter, its constructors must be ruled out as well.
  if (ak == kTkUdt && CastsOnlyToScalars(t, au)) {
    if (pk == kTkBuiltin || pk == kTkPointer || pk == kTkEnum) return true;
    if (pk == kTkUdt) return !CanConstructFrom(t, au, pu);
  }
  return false;
}

bool IsSimpleArgType(Typer& t, int32_t type, bool plainMismatch) {
  TypeTable& types = *t.types;
  const int32_t u = Plain(types, type);
  const uint8_t k = TypeKindOf(types, u);
  // An argument without a type is never simple, so an argument left out makes ReportAmbiguity
  // depend on the available scalar casts.
  if (u == 0) return false;
  if (k == kTkBuiltin || k == kTkPointer) return true;
  if (k == kTkArray) return IsFixedLengthText(types, u);
  return plainMismatch && k == kTkUdt && CastsOnlyToScalars(t, u);
}

void ReportAmbiguity(Typer& t, int32_t node, int32_t head, const CallArgs& args, bool plainMismatch) {
  // The counter rises even when the message is held back below, so it counts ambiguous calls and
  // not messages.
  ++t.counters->ambiguous;
  bool simple = true;
  for (int32_t ty : args.types) simple = simple && IsSimpleArgType(t, ty, plainMismatch);
  // Where an argument is more than a plain value the tie is reported only if scalar casts account
  // for it; otherwise the call is left without a message.
  if (!simple && !ScalarCastsAvailable(t, std::vector<int32_t>(args.types.begin(), args.types.end()))) return;
  Report(t, kVXA0660, node, SymbolName(t, head));
  // One note is enough: it goes to the first `nullptr` typed as a pointer, a frequent cause of
  // ties between pointer overloads.
  for (size_t i = 0; i < args.nodes.size(); ++i) {
    const int32_t a = args.nodes[i];
    if (Kind(t, a) == N_IDENT && typer::LowerTextIs(t, IdentName(t, a), "nullptr") &&
        IsPointer(*t.types, Plain(*t.types, args.types[i]))) {
      AddRelatedNote(*t.diags, kVXA0969, SpanAt(Offset(t, a)));
      break;
    }
  }
}

// `leftOut`: the arguments left out are passed over, as the ones no
// overload is asked to take.
bool NoMatchWorthReporting(Typer& t, int32_t node, int32_t head, const CallArgs& args, bool plainMismatch,
                           bool leftOut = false) {
  // The function leans towards silence: true is returned only after each doubt below has been
  // ruled out. A call without arguments, or one already reported at this place, gets no further
  // message.
  if (args.nodes.empty() || DiagRecordedAt(t, kVXA0632, Offset(t, node))) return false;
  if (NodeStmtClass(*t.info, node) == kStmtPropertyAssign) return false;
  TypeTable& types = *t.types;
  for (int32_t ty : args.types)
    if (ty == 0 && !leftOut) return false;
  // Reached when some overload failed on more than plain values. Each UDT argument is then held
  // against the parameters of the whole chain, and one parameter it might still convert to is
  // enough to stay silent.
  if (!plainMismatch) {
    for (int32_t ty : args.types) {
      if (ty == 0) continue;
      const int32_t a = Plain(types, ty);
      const uint8_t ak = TypeKindOf(types, a);
      if (ak == kTkBuiltin || ak == kTkPointer || IsFixedLengthText(types, a)) continue;
      if (ak != kTkUdt || !(CastsOnlyToScalars(t, a) || IsTupleName(TypeNameView(t, a)))) return false;
      int32_t s = head;
      // The walk starts again from the head for each UDT argument, as it asks about that argument
      // alone; plain arguments were passed over above.
      for (int32_t steps = 0; s != 0 && steps < kReportSteps; ++steps) {
        const int32_t decl = ProcDeclNode(t, s);
        if (decl == 0) return false;
        for (int32_t p : ParamNodesOf(t, decl)) {
          if (Decl(t, p).a == 0) return false;
          const int32_t pt = Plain(types, ParamNodeType(t, p));
          const uint8_t pk = TypeKindOf(types, pt);
          if (pk == kTkBuiltin || pk == kTkPointer || pk == kTkEnum) continue;
          // Another object type is harmless only when it cannot be constructed from the argument.
          if (pk == kTkUdt && !CanConstructFrom(t, a, pt)) continue;
          return false;
        }
        s = Sym(t, s)->nextSameName;
      }
    }
  }
  // This second walk is made for plain mismatches too: one generic overload in the chain keeps the
  // message back, since its parameters do not tell what it accepts.
  int32_t s = head;
  for (int32_t steps = 0; s != 0 && steps < kReportSteps; ++steps) {
    const Symbol* o = Sym(t, s);
    if (!o) break;
    const int32_t decl = ProcDeclNode(t, s);
    if (decl != 0) {
      if (Decl(t, decl).declFlags & kModGeneric) return false;
      for (int32_t p : ParamNodesOf(t, decl))
        if (Decl(t, p).a != 0 && ParamNodeType(t, p) == 0) return false;
    }
    s = o->nextSameName;
  }
  return true;
}

// No overload takes a call with an argument left out ('F(1, )'): when one
// would take the values written, the left-out one has no default there;
// else none takes them. Untold, the call reached the build with nothing
// for the argument, an internal compiler error.
void ReportLeftOutArgument(Typer& t, int32_t node, int32_t head, const CallArgs& args, bool plainMismatch) {
  // Counts the overloads that would take the written values and remembers the last of them; the
  // remembered one is used only when the count is exactly 1.
  int32_t fits = 0, fit = 0;
  Candidate fitShape;
  int32_t s = head;
  for (int32_t steps = 0; s != 0 && steps < kReportSteps; ++steps) {
    const Symbol* o = Sym(t, s);
    if (!o) break;
    const int32_t next = o->nextSameName;
    const int32_t decl = ProcDeclNode(t, s);
    // What a generic or a property takes is not told from its parameters.
    if (decl == 0 || (Decl(t, decl).declFlags & kModGeneric) || IsPropertyDecl(t, decl)) return;
    bool arityFailed = false;
    Failure failure;
    const Candidate shape = ShapeOf(t, decl, args);
    // Strict costs are asked for because this path is reached only with several overloads, as in
    // the ranking that failed before it.
    if (RankCandidate(t, shape, args, true, &arityFailed, &failure, true) >= 0) {
      ++fits;
      fit = s;
      fitShape = shape;
    }
    s = next;
  }
  // With no fit the written values are at fault, and with two or more no single parameter can be
  // blamed, so the general message is given in both cases.
  if (fits != 1) {
    if (NoMatchWorthReporting(t, node, head, args, plainMismatch, true)) Report(t, kVXA0632, node, SymbolName(t, head));
    return;
  }
  // The procedure as the call writes it.
  int32_t named = Kind(t, node) == N_CALL ? List(t, node).head : node;
  // For a member call the name stands on the right of the access, and its offset is what the
  // spelling is looked up by.
  if (Kind(t, named) == N_MEMBER) named = Binary(t, named).right;
  std::string name = SymbolName(t, fit);
  // Symbol names are replaced by the spelling found in the source, when a source table is there to
  // read it from.
  if (t.diags->sourceTable && named != 0) name = DeclaredSpelling(*t.diags->sourceTable, name, Offset(t, named));
  for (size_t i = 0; i < fitShape.fixed && i < args.nodes.size(); ++i) {
    // Positions are told from 1: in `F(1, )` the argument at index 1 is the first without a type,
    // so the message speaks of argument 2.
    if (args.types[i] != 0 || ParamHasDefault(t, fitShape.params[i])) continue;
    Report(t, kVXA0776, node, std::to_string(i + 1), name);
    return;
  }
}

// The argument of a lone overload that does not convert: VXA0698 at the
// first one the language refuses.
void ReportSingleMismatch(Typer& t, int32_t node, int32_t proc, const CallArgs& args) {
  // Gives at most one message, for the first argument proven wrong, and none when the checks below
  // cannot prove it. An assignment to a property is passed over, as in NoMatchWorthReporting.
  if (NodeStmtClass(*t.info, node) == kStmtPropertyAssign) return;
  const int32_t decl = ProcDeclNode(t, proc);
  if (decl == 0 || (Decl(t, decl).declFlags & kModGeneric) || IsPropertyDecl(t, decl)) return;
  TypeTable& types = *t.types;
  const Candidate c = ShapeOf(t, decl, args);
  const bool isOperator = Decl(t, decl).op == KW_OPERATOR;
  const size_t n = args.nodes.size();
  for (size_t i = 0; i < c.fixed && i < n; ++i) {
    const int32_t p = c.params[i], x = args.nodes[i];
    const uint16_t xk = Kind(t, x);
    // A whole array of another rank would be read through the wrong number
    // of dimensions.
    if ((Flags(t, p) & NF_ARRAY) && args.types[i] != 0 && PassesWholeArray(t, x, args.types[i]) &&
        WholeArrayRankDiffers(t, p, x)) {
      Report(t, kVXA0698, x);
      return;
    }
    // This test must come before the skip below, which passes over each tuple.
    if (xk == N_TUPLE && !(Flags(t, p) & NF_ARRAY) && Decl(t, p).a != 0 && args.types[i] != 0 &&
        TupleValuesCountDiffers(t, x, args.types[i], ParamNodeType(t, p))) {
      Report(t, kVXA0698, x);
      return;
    }
    // These arguments follow rules other than plain conversion, or have no type to convert, so the
    // tests below would misjudge them.
    if ((Flags(t, p) & NF_ARRAY) || Decl(t, p).a == 0 || args.types[i] == 0 || IsByvalExpr(t, x) ||
        xk == N_TUPLE || xk == N_ELIDED)
      continue;
    const int32_t written = ParamNodeType(t, p);
    const int32_t a = Plain(types, args.types[i]), pt = Plain(types, written);
    if (TypePairCacheFind(types, a, pt) >= 0) continue;
    bool refuse = false;
    // An object passed for an unrelated object type is settled here, by casts and derivation; a
    // negative depth means that the argument type does not derive from the parameter type.
    // Operators take the other branch.
    if (!isOperator && IsUdt(types, a) && IsUdt(types, pt) && !IsSyntheticName(TypeNameView(t, a)) &&
        !IsPlainUdtWithout(*t.symbols, types, *t.names, a, "cast", "") && TypeDerivationDepth(types, a, pt) < 0) {
      refuse = true;
    } else {
      refuse = ImplicitConversionRefused(t, a, pt, Flags(t, p) & NF_BYREF, x) ||
               ConstructorPathMissing(t, a, pt, args.types[i], written);
    }
    if (refuse) {
      Report(t, kVXA0698, x);
      return;
    }
  }
  // Without a variadic parameter there is nothing more to test; values under a "..." are not
  // priced in RankCandidate either.
  if (c.variadic < 0) return;
  const int32_t vparam = c.params[static_cast<size_t>(c.variadic)];
  for (size_t i = c.fixed; i < n; ++i) {
    // A value left out has nothing to convert; its own message tells it.
    if (Kind(t, args.nodes[i]) == N_ELIDED) continue;
    // Strictness is off because TypeCall ranks a lone overload that way; a strict test could
    // refuse what the ranking had accepted.
    if (ArgumentCost(t, args.nodes[i], vparam, args.types[i], ParamNodeType(t, vparam), false) >= kNoConversion) {
      Report(t, kVXA0698, args.nodes[i]);
      return;
    }
  }
}

// A string parameter of the chosen overload (of shape `c`) given a UDT
// whose only text cast yields a plain character pointer: the call does not
// convert.
int32_t StringCastMismatch(Typer& t, const Candidate& c, const CallArgs& args) {
  // Runs after an overload has won, since the ranking may accept a user cast that cannot fill a
  // string parameter. Returns the first such argument node, or 0 when there is none.
  TypeTable& types = *t.types;
  for (size_t i = 0; i < c.fixed && i < args.nodes.size(); ++i) {
    if (Builtin(types, Plain(types, ParamNodeType(t, c.params[i]))) != kTyString) continue;
    if (!IsUdt(types, Plain(types, args.types[i]))) continue;
    int32_t status = 1, kind = 0;
    ChooseStringCast(t, args.types[i], 1, &status, &kind);
    if (status == 3 && (kind == 4 || kind == 6)) return args.nodes[i];
  }
  return 0;
}

}  // namespace

int32_t TypeCall(Typer& t, int32_t callNode, int32_t symbol, int32_t firstArg, int32_t argCount) {
  // Returns the result type of the chosen overload without its byref, or 0 when the call stays
  // unresolved. On success the chosen symbol is written to the call node.
  CallArgs args;
  for (int32_t i = 0; i < argCount; ++i) args.nodes.push_back(Item(t, firstArg, i));
  // A call typed again from an enclosing expression is counted once.
  const bool firstTry = MarkCallOnce(t, callNode, kCallUntypedNoted);
  for (int32_t a : args.nodes) {
    const int32_t ty = ArgumentType(t, a);
    // One untyped argument stops the call before ranking, as a cost of 0 or a refusal for it would
    // distort the choice. A left-out argument goes on, because a default may fill it.
    if (ty == 0 && Kind(t, a) != N_ELIDED) {
      if (firstTry) NoteUntypedArgument(t, a);
      return 0;
    }
    args.types.push_back(ty);
  }
  const Symbol* head = Sym(t, symbol);
  if (!head) {
    SetNodeFlag(*t.info, callNode, 0);
    return 0;
  }
  if (head->kind != kDeclProc) return 0;
  // A chain cannot hold more distinct symbols than the table does, so this bound ends the walk
  // even if the links form a loop, without cutting a proper chain short.
  const int32_t symbolLimit = SymbolCount(*t.symbols) + 1;
  int32_t overloads = 0;
  for (int32_t s = symbol; s != 0 && SymKind(t, s) == kDeclProc && overloads < symbolLimit; s = Sym(t, s)->nextSameName)
    ++overloads;
  // Strict costs serve to tell overloads apart. A lone procedure has no rival, so it is priced
  // without them.
  const bool strict = overloads > 1;

  // ties counts the rivals equal to the current best and starts again whenever a cheaper one
  // appears. Totals of 5, 5 and 3 give one tie after the second overload, then 0 after the third,
  // which wins.
  int32_t best = 0, ties = 0;
  int64_t bestTotal = 0;
  // The shape of the best overload so far, kept for the tests after the
  // ranking instead of being read again from its declaration.
  Candidate bestShape;
  // Once false it stays false: a single failure that might involve a user-defined conversion is
  // enough to call for the closer look.
  bool plainMismatch = true;
  int32_t steps = 0;
  for (int32_t s = symbol; s != 0 && steps < symbolLimit; ++steps) {
    const Symbol* o = Sym(t, s);
    if (!o) break;
    const int32_t next = o->nextSameName;
    const int32_t decl = ProcDeclNode(t, s);
    // A skipped symbol still counted as an overload above, so it can make the ranking strict
    // without taking part in it.
    if (decl == 0 || (IsPropertyDecl(t, decl) && Decl(t, decl).a == 0)) {
      s = next;
      continue;
    }
    bool arityFailed = false;
    Failure failure;
    const Candidate shape = ShapeOf(t, decl, args);
    const int64_t total = RankCandidate(t, shape, args, strict, &arityFailed, &failure);
    // Only a conversion failure with both types known is evidence about the mismatch; a wrong
    // argument count is not.
    if (total < 0) {
      if (!arityFailed && failure.typed && plainMismatch)
        plainMismatch = StaysPlainMismatch(t, failure.argType, failure.paramType);
    } else if (best == 0 || total < bestTotal) {
      best = s;
      bestShape = shape;
      bestTotal = total;
      ties = 0;
    } else if (total == bestTotal) {
      // Two declarations of one operator signature are the same procedure and not rivals, so no
      // tie is counted. The later one replaces the earlier only when HasSecondDeclChild holds for
      // it.
      if (SameOperatorSignature(t, best, s)) {
        if (HasSecondDeclChild(t, s)) {
          best = s;
          bestShape = shape;
        }
      } else {
        ++ties;
      }
    }
    s = next;
  }

  const bool single = overloads <= 1;
  const bool settled = best != 0 && ties == 0;
  // The flag is set only when several overloads exist and none was settled on; a lone procedure
  // and a property assignment clear it, whatever the ranking found.
  SetNodeFlag(*t.info, callNode, single || settled || NodeStmtClass(*t.info, callNode) == kStmtPropertyAssign ? 0 : 1);
  // A call typed again later (from an enclosing expression) keeps its first
  // report.
  const bool firstReport = MarkCallOnce(t, callNode, kCallReported);
  // Ties are handled before the test for no match, since best is set in this case too and would
  // otherwise be accepted as the answer.
  if (ties > 0) {
    if (firstReport) ReportAmbiguity(t, callNode, symbol, args, plainMismatch);
    return 0;
  }
  // The most telling message is tried first: the exact argument for a lone procedure, then the
  // argument left out, then the general one.
  if (best == 0) {
    if (!firstReport) return 0;
    if (single) ReportSingleMismatch(t, callNode, symbol, args);
    else if (std::find(args.types.begin(), args.types.end(), 0) != args.types.end())
      ReportLeftOutArgument(t, callNode, symbol, args, plainMismatch);
    else if (NoMatchWorthReporting(t, callNode, symbol, args, plainMismatch))
      Report(t, kVXA0632, callNode, SymbolName(t, symbol));
    return 0;
  }
  // The overload was ranked as usable, but a string parameter cannot be filled from this cast, so
  // the call is left unresolved.
  if (const int32_t bad = StringCastMismatch(t, bestShape, args)) {
    if (firstReport) Report(t, kVXA0698, bad);
    return 0;
  }
  ++t.counters->callsResolved;
  SetNodeSymbol(*t.info, callNode, best);
  const Candidate& c = bestShape;
  // An empty tuple has no type until a parameter supplies one, so this has to wait until the
  // overload is settled.
  for (size_t i = 0; i < c.fixed && i < args.nodes.size(); ++i) {
    if (Kind(t, args.nodes[i]) != N_TUPLE || !IsEmptyTupleNode(t, args.nodes[i])) continue;
    const int32_t pt = Plain(*t.types, ParamNodeType(t, c.params[i]));
    if (IsUdt(*t.types, pt)) SetNodeType(*t.info, args.nodes[i], pt);
  }
  return StripByref(*t.types, Sym(t, best)->type);
}

// ---- Procedure references, argument checks and procptr ----

void BindProcToTargetType(Typer& t, int32_t node, int32_t target) {
  // Accepts `@name` or a call with a single argument and looks at the procedure name inside it.
  // Without a match in the chain the node is left as it was.
  int32_t reference = 0;
  if (Kind(t, node) == N_CALL && List(t, node).count == 1) reference = Item(t, List(t, node).start, 0);
  else if (Kind(t, node) == N_ADDROF) reference = Unary(t, node).operand;
  const int32_t symbol = NodeSymbol(*t.info, reference);
  const Symbol* head = Sym(t, symbol);
  // A procedure without further overloads needs no choice, so its existing binding stands.
  if (!head || head->kind != kDeclProc || head->nextSameName == 0) return;
  TypeTable& types = *t.types;
  int32_t pt = TypeUnqualified(types, target);
  // The target may be a procedure type or one pointer to it; a deeper pointer fails the next test.
  if (IsPointer(types, pt)) pt = TypeUnqualified(types, TypeBaseOf(types, pt));
  if (TypeKindOf(types, pt) != kTkProc) return;
  const int32_t n = TypeParamCount(types, pt);
  const int32_t r = TypeBaseOf(types, pt);
  auto hasResult = [&](int32_t ty) { return ty != 0 && Builtin(types, TypeUnqualified(types, ty)) != kTyVoid; };
  int32_t s = symbol;
  for (int32_t steps = 0; s != 0 && steps < kOverloadSteps; ++steps) {
    const Symbol* o = Sym(t, s);
    if (!o) return;
    const int32_t decl = ProcDeclNode(t, s);
    if (decl != 0) {
      const Scope* sc = ScopeAt(*t.symbols, o->scope);
      // A non-static procedure of a type has a hidden first parameter that its declaration does
      // not list. With one parameter written it matches a target of two, and the written parameter
      // j is compared with slot j + 1.
      const int32_t hidden = !(Decl(t, decl).declFlags & kModStatic) && sc && sc->kind == kScopeType ? 1 : 0;
      const NodeList params = ParamNodesOf(t, decl);
      bool match = static_cast<int32_t>(params.size()) + hidden == n;
      // Two procedures without a result agree, as no type and void mean the same here. Otherwise
      // both need a result, and of the same type.
      if (match && (hasResult(o->type) || hasResult(r)))
        match = hasResult(o->type) && hasResult(r) && Plain(types, o->type) == Plain(types, r);
      for (size_t j = 0; match && j < params.size(); ++j) {
        const int32_t want = TypeParamAt(types, pt, static_cast<int32_t>(j) + hidden);
        const bool wantByref = TypeKindOf(types, want) == kTkByref;
        // The passing mode has to agree as well as the type, because a reference and a value are
        // passed differently through the pointer.
        match = Plain(types, want) == Plain(types, ParamNodeType(t, params[j])) &&
                wantByref == ((Flags(t, params[j]) & NF_BYREF) != 0);
      }
      if (match) {
        // The first match in chain order is taken and the walk ends.
        SetNodeDecision(*t.info, reference, s);
        // `@name` was typed as the pointer to the first overload.
        const int32_t first = NodeType(*t.info, node);
        if (Kind(t, node) == N_ADDROF && first != 0 && first == ProcPointerType(t, symbol))
          SetNodeType(*t.info, node, ProcPointerType(t, s));
        return;
      }
    }
    s = o->nextSameName;
  }
}

// Reports only when no constructor it looked at leaves room for doubt: a generic one, or one whose
// first parameter is open-ended, an array, a pointer, a UDT or unresolved, ends the check in
// silence. A constructor without parameters does not.
void CheckStringCtorArgument(Typer& t, int32_t call, int32_t udt, int32_t firstCtor) {
  TypeTable& types = *t.types;
  int32_t count = 0;
  int32_t s = firstCtor;
  for (int32_t steps = 0; s != 0 && steps < kOverloadSteps; ++steps, ++count) {
    const Symbol* o = Sym(t, s);
    if (!o) return;
    const int32_t decl = ProcDeclNode(t, s);
    if (decl == 0 || (Decl(t, decl).declFlags & kModGeneric)) return;
    const NodeList params = ParamNodesOf(t, decl);
    if (!params.empty()) {
      const int32_t p = params[0];
      if (IsEllipsisParam(t, p) || (Flags(t, p) & (NF_SINGLE_LINE | NF_ARRAY)) || Decl(t, p).a == 0) return;
      const int32_t pt = Plain(types, ParamNodeType(t, p));
      if (pt == 0 || IsPointer(types, pt) || IsUdt(types, pt)) return;
    }
    s = o->nextSameName;
  }
  // A lone constructor is left out, as is a place that already carries a diagnostic of any row.
  if (count > 1 && !DiagRecordedAt(t, -1, Offset(t, call)))
    Report(t, kVXA0632, call, TypeNameAsWritten(types, TypeUnqualified(types, udt)));
}

// Concerns only two UDTs where the argument does not derive from the parameter. A cast that yields
// exactly the parameter type settles the matter before the constructors are asked.
void CheckUdtArgumentConversion(Typer& t, int32_t arg, int32_t paramType) {
  TypeTable& types = *t.types;
  const int32_t p = Plain(types, paramType);
  if (!IsUdt(types, p)) return;
  const int32_t a = Plain(types, TypeExpression(t, arg));
  if (!IsUdt(types, a) || TypeDerivationDepth(types, a, p) >= 0) return;
  int32_t c = FindUdtMember(t, a, "cast");
  for (int32_t steps = 0; c != 0 && steps < kOverloadSteps; ++steps) {
    const Symbol* o = Sym(t, c);
    if (!o) break;
    if (Plain(types, o->type) == p) return;
    c = o->nextSameName;
  }
  int32_t ties = 0;
  // Only the tie count is of interest: equally good constructors make the conversion ambiguous.
  // Finding no constructor gives no message here.
  SelectOverload(t, FindUdtMember(t, p, "__ctor"), {a}, &ties);
  if (ties > 0) Report(t, kVXA0660, arg, TypeNameAsWritten(types, p));
}

// Members are looked up in lower case, and the two special names map to their internal ones, so
// `Constructor` is searched as `__ctor`. Only ASCII letters are folded.
int32_t FindMemberByName(Typer& t, int32_t type, std::string_view name) {
  std::string lower(name);
  for (char& ch : lower)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  if (lower == "constructor") lower = "__ctor";
  else if (lower == "destructor") lower = "__dtor";
  return FindUdtMember(t, type, lower);
}

namespace {

// The procedure type the second argument of a `procptr` call names.
int32_t NamedProcType(Typer& t, int32_t call) {
  TypeTable& types = *t.types;
  const ListHeader h = List(t, call);
  // Returns 0 when there is no second argument or when it does not lead to a procedure type.
  if (h.count < 2) return 0;
  int32_t x = Item(t, h.start, 1);
  int32_t ty = 0;
  // `typeof(x)` is opened so that x is judged directly, whether it is a type or a variable.
  if (Kind(t, x) == N_CALL && typer::LowerTextIs(t, IdentName(t, List(t, x).head), "typeof") && List(t, x).count == 1)
    x = Item(t, List(t, x).start, 0);
  if (Kind(t, x) == N_TYPEREF) {
    ty = NodeType(*t.info, x);
  } else if (Kind(t, x) == N_IDENT) {
    const Symbol* s = Sym(t, NodeSymbol(*t.info, x));
    if (s && (s->kind == kDeclVar || s->kind == kDeclType || s->kind == kDeclTypedef)) ty = s->type;
  } else {
    ty = NodeType(*t.info, x);
  }
  ty = Plain(types, ty);
  // A pointer to a procedure counts as the procedure type it points at.
  if (IsPointer(types, ty)) ty = TypeUnqualified(types, TypeBaseOf(types, ty));
  return TypeKindOf(types, ty) == kTkProc ? ty : 0;
}

}  // namespace

// Looser than BindProcToTargetType: a type of 0 on either side matches anything, and neither
// hidden parameters nor the passing mode are compared. The first match in chain order is returned,
// so that order decides between overloads which differ only in those respects.
int32_t SelectOverloadByProcType(Typer& t, int32_t proc, int32_t call) {
  TypeTable& types = *t.types;
  const int32_t pt = NamedProcType(t, call);
  if (pt == 0) return 0;
  const int32_t n = TypeParamCount(types, pt);
  const int32_t r = Plain(types, TypeBaseOf(types, pt));
  const int32_t limit = SymbolCount(*t.symbols) + 1;
  int32_t s = proc;
  for (int32_t steps = 0; s != 0 && steps < limit; ++steps) {
    const Symbol* o = Sym(t, s);
    if (!o) break;
    const NodeList params = ParamNodesOf(t, ProcDeclNode(t, s));
    bool match = static_cast<int32_t>(params.size()) == n;
    for (int32_t j = 0; match && j < n; ++j) {
      const int32_t a = Plain(types, ParamNodeType(t, params[static_cast<size_t>(j)]));
      const int32_t b = Plain(types, TypeParamAt(types, pt, j));
      match = a == 0 || b == 0 || a == b;
    }
    const int32_t own = Plain(types, o->type);
    if (match && own != 0 && r != 0) match = own == r;
    if (match) return s;
    s = o->nextSameName;
  }
  return 0;
}

// Without a second argument a plain name gives 0, while a member such as `T.m` gives its earliest
// declared overload. With one, the procedure type chooses in both cases.
int32_t ProcptrTarget(Typer& t, int32_t reference, int32_t call) {
  const bool second = List(t, call).count >= 2;
  if (Kind(t, reference) == N_IDENT) {
    const int32_t s = NodeSymbol(*t.info, reference);
    if (SymKind(t, s) != kDeclProc || !second) return 0;
    return SelectOverloadByProcType(t, s, call);
  }
  if (Kind(t, reference) != N_MEMBER) return 0;
  const BinaryRecord b = Binary(t, reference);
  const Symbol* owner = Sym(t, NodeSymbol(*t.info, b.left));
  // The left side must name a type, not a variable, and the right side must be a plain identifier.
  if (!owner || owner->kind != kDeclType || Kind(t, b.right) != N_IDENT) return 0;
  const int32_t member = FindMemberByName(t, owner->type, LowerText(t, IdentName(t, b.right)));
  if (SymKind(t, member) != kDeclProc) return 0;
  return second ? SelectOverloadByProcType(t, member, call) : EarliestOverloadDecl(t, member);
}

int32_t TypeOfTypeArgument(Typer& t, int32_t node) {
  static constexpr struct {
    const char* name;
    int32_t type;
  } kNumericNames[] = {
      {"byte", kTyByte},     {"ubyte", kTyUbyte},       {"short", kTyShort},       {"ushort", kTyUshort},
      {"long", kTyLong},     {"ulong", kTyUlong},       {"integer", kTyInteger},   {"uinteger", kTyUinteger},
      {"longint", kTyLongint}, {"ulongint", kTyUlongint}, {"single", kTySingle}, {"double", kTyDouble},
  };
  switch (Kind(t, node)) {
    case N_TYPEREF: return NodeType(*t.info, node);
    case N_IDENT: {
      const std::string name = LowerText(t, IdentName(t, node));
      // The builtin names are tried before the symbols, so a declaration that reuses such a name
      // does not hide the number type.
      for (const auto& row : kNumericNames)
        if (name == row.name) return row.type;
      const int32_t symbol = NodeSymbol(*t.info, node);
      const Symbol* s = Sym(t, symbol);
      if (s && (s->kind == kDeclType || s->kind == kDeclTypedef)) return s->type;
      // The bound symbol may be something other than a type, such as a variable of the same name.
      // The name is then looked up again from that symbol's scope, or from the node's when nothing
      // is bound, and only a type or typedef is accepted.
      const int32_t scope = s ? s->scope : NodeScope(*t.info, node);
      const Symbol* found =
          Sym(t, LookupNameAs(*t.symbols, scope, InternedLowerId(*t.names, IdentName(t, node)), true));
      return found && (found->kind == kDeclType || found->kind == kDeclTypedef) ? found->type : 0;
    }
    case N_CALL: {
      const ListHeader h = List(t, node);
      if (h.count == 1 && typer::LowerTextIs(t, IdentName(t, h.head), "typeof"))
        return TypeExpression(t, Item(t, h.start, 0));
      return 0;
    }
    default: return 0;
  }
}

// Finds a `len` procedure with a result whose first parameter is exactly this UDT. A procedure
// taking a base type does not match, as the types are compared for equality and not for
// derivation.
int32_t LenOperatorOf(Typer& t, int32_t type) {
  TypeTable& types = *t.types;
  const int32_t u = Plain(types, type);
  if (!IsUdt(types, u)) return 0;
  const int32_t scope = TypeScopeOf(types, u);
  int32_t s = LookupName(*t.symbols, scope != 0 ? scope : 1, LowerId(t, "len"));
  for (int32_t steps = 0; s != 0 && steps < kOverloadSteps; ++steps) {
    const Symbol* o = Sym(t, s);
    if (!o) break;
    if (o->kind == kDeclProc && o->type != 0) {
      const NodeList params = ParamNodesOf(t, ProcDeclNode(t, s));
      if (!params.empty() && Plain(types, ParamNodeType(t, params[0])) == u) return s;
    }
    s = o->nextSameName;
  }
  return 0;
}

// ---- Small questions of the builtin-call typing ----

bool DerivesFromWstring(Typer& t, int32_t type) {
  TypeTable& types = *t.types;
  // Asks the ancestors and not the type itself, so a plain wstring gives false. The step limit and
  // the test for a type that is its own parent keep the walk finite.
  int32_t u = TypeUnqualified(types, type);
  for (int32_t steps = 0; steps < 63 && IsUdt(types, u); ++steps) {
    const int32_t parent = TypeUnqualified(types, TypeParentOf(types, u));
    if (Builtin(types, parent) == kTyWstring) return true;
    if (parent == u) return false;
    u = parent;
  }
  return false;
}

// Returns the integer type of the wanted signedness: a ubyte asked as signed becomes its sign
// partner, and a pointer on a 32-bit layout becomes ulong or long. A type with no such variant
// comes back unchanged, qualifiers included.
int32_t IntegerVariantOf(TypeTable& types, int32_t type, bool wantUnsigned) {
  const int32_t u = TypeUnqualified(types, type);
  const int b = Builtin(types, u);
  if (IsBuiltinInteger(b)) {
    const bool isUnsigned = IsUnsignedKind(b);
    return isUnsigned == wantUnsigned ? u : SignPartner(b);
  }
  if (IsPointer(types, u)) {
    if (types.layout.pointerBits == 32) return wantUnsigned ? kTyUlong : kTyLong;
    return wantUnsigned ? kTyUlongint : kTyLongint;
  }
  // Texts are read as their character unit, and only for the signed variant: a zstring gives byte,
  // and a wstring gives long with 4-byte characters or short otherwise.
  if (!wantUnsigned) {
    int text = b;
    if (TypeKindOf(types, u) == kTkArray) text = Builtin(types, TypeUnqualified(types, TypeBaseOf(types, u)));
    if (text == kTyZstring) return kTyByte;
    if (text == kTyWstring) return types.layout.wcharBytes == 4 ? kTyLong : kTyShort;
  }
  return type;
}

bool IsVirtualName(Typer& t, int32_t node) { return typer::LowerTextIs(t, IdentName(t, node), "virtual"); }

void ReportTakesString(Typer& t, int32_t call, std::string_view builtin, bool condition) {
  const ListHeader h = List(t, call);
  // A head bound to a symbol means a declared procedure and not the builtin, so the builtin's rule
  // does not apply to it.
  if (!condition || h.count == 0 || NodeSymbol(*t.info, h.head) != 0) return;
  ReportOnceAt(t, kVXA0626, Item(t, h.start, 0), builtin);
}

bool IsAnyPointer(TypeTable& types, int32_t type) {
  // Follows the pointers down to the innermost type, so `any ptr ptr` answers true like `any ptr`,
  // and so does a bare `any`.
  int32_t u = TypeUnqualified(types, type);
  for (int32_t steps = 0; steps < 64; ++steps) {
    if (Builtin(types, u) == kTyAny) return true;
    if (!IsPointer(types, u)) return false;
    u = TypeUnqualified(types, TypeBaseOf(types, u));
  }
  return false;
}

void CheckPointerCastChain(Typer& t, int32_t call, int32_t source, int32_t target) {
  TypeTable& types = *t.types;
  const int32_t d = TypeUnqualified(types, TypeBaseOf(types, TypeUnqualified(types, source)));
  const int32_t e = TypeUnqualified(types, TypeBaseOf(types, TypeUnqualified(types, target)));
  if (d == 0 || e == 0 || Builtin(types, d) == kTyAny || Builtin(types, e) == kTyAny || d == e) return;
  // Two types without any parent are not judged here. Once either side takes part in inheritance,
  // a cast is reported unless one type derives from the other; two types derived from one base are
  // therefore reported.
  const bool derivedSide = (IsUdt(types, d) && TypeParentOf(types, d) != 0) || (IsUdt(types, e) && TypeParentOf(types, e) != 0);
  if (!derivedSide || TypeDerivationDepth(types, d, e) >= 0 || TypeDerivationDepth(types, e, d) >= 0) return;
  const ListHeader h = List(t, call);
  if (h.count > 0) ReportOnceAt(t, kVXA0627, Item(t, h.start, 0));
}

int32_t SecondArgumentTextKind(Typer& t, int32_t call) {
  const ListHeader h = List(t, call);
  // Returns 0 without a second argument. A builtin type is returned as its own kind even when that
  // is a number, so the caller must still test for text.
  if (h.count < 2) return 0;
  TypeTable& types = *t.types;
  const int32_t ty = Plain(types, TypeExpression(t, Item(t, h.start, 1)));
  if (TypeKindOf(types, ty) == kTkArray) {
    const int e = Builtin(types, TypeUnqualified(types, TypeBaseOf(types, ty)));
    return e == kTyZstring || e == kTyWstring || e == kTyFixstr || e == kTyFixustr ? e : 0;
  }
  if (TypeKindOf(types, ty) == kTkBuiltin) return Builtin(types, ty);
  if (IsUdt(types, ty)) return UdtStringCastType(t, ty);
  return 0;
}

bool IsThisParameter(Typer& t, int32_t node) {
  // The spelling alone is not enough: the name must be bound to a parameter.
  return typer::LowerTextIs(t, IdentName(t, node), "this") && SymKind(t, NodeSymbol(*t.info, node)) == kDeclParam;
}

bool IsBooleanType(TypeTable& types, int32_t type) { return Builtin(types, type) == kTyBoolean; }

bool IsArithmeticOrEnum(TypeTable& types, int32_t type) {
  const int32_t u = TypeUnqualified(types, type);
  if (TypeKindOf(types, u) == kTkEnum) return true;
  const int b = Builtin(types, u);
  // The integer test brings in the 128-bit kinds too, and enums were already accepted above by
  // their type kind.
  return IsBuiltinInteger(b) || b == kTySingle || b == kTyDouble;
}

}  // namespace vexa
