// The driver of the typing pass, the statement walks, compound assignments,
// overload choice for calls and the two listings.
#include "symbols/typing.h"

#include <string>

#include "src/driver/diag_catalogue.h"
#include "src/driver/diagnostics.h"
#include "src/driver/interner.h"
#include "src/driver/source.h"
#include "src/driver/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "symbols/const_eval.h"
#include "symbols/const_value.h"
#include "symbols/conversions.h"
#include "symbols/itable.h"
#include "symbols/member_lookup.h"
#include "symbols/node_info.h"
#include "symbols/slices.h"
#include "symbols/symtab.h"
#include "symbols/typing_phases.h"
#include "symbols/typing_seams.h"

namespace vexa {

namespace {

// Ceiling for conversion costs: a value at or above it means the overload cannot be called.
// OverloadCost keeps the sums of callable overloads strictly below it, so TypeCall can start its
// search with this value as the worst cost.
constexpr int32_t kImpossible = 999999;

// Node ids run from 1 to NodeCount inclusive, and 0 stands for an absent child, so both ends have
// to be tested before a record is read.
bool ValidNode(const SyntaxTree& tree, int32_t node) { return node > 0 && node <= NodeCount(tree); }

// Takes off a single byref layer and hands back any other type unchanged.
int32_t StripByref(const TypeTable& types, int32_t type) {
  return TypeKindOf(types, type) == kTkByref ? TypeBaseOf(types, type) : type;
}

// The byref goes first and the qualifiers second, so that the qualifiers of the referred-to type
// are the ones removed. Overload costs and for-each collections are judged on this form.
int32_t Plain(TypeTable& types, int32_t type) { return TypeUnqualified(types, StripByref(types, type)); }

void Report(Typer& t, const char* id, int32_t node, std::string_view a0 = {}) {
  ReportDiag(*t.diags, FindDiagById(id), SpanAt(static_cast<int32_t>(NodeOffsetAt(*t.tree, node))), a0);
}

// The parameter nodes of a procedure declaration, in order.
std::vector<int32_t> ParamsOf(const Typer& t, int32_t symbol) {
  // An empty list has several causes: no such symbol, a payload that is not a procedure node, or a
  // procedure without parameters. OverloadCost treats them alike, as a callee with no room for
  // arguments.
  std::vector<int32_t> out;
  const Symbol* s = SymbolAt(*t.symbols, symbol);
  if (!s) return out;
  const int32_t decl = static_cast<int32_t>(s->payload);
  if (!ValidNode(*t.tree, decl) || NodeKindAt(*t.tree, decl) != N_PROC) return out;
  DeclRecord d = DeclOfNode(*t.tree, decl);
  for (int32_t i = 0; i < d.count; ++i) {
    int32_t p = ItemAt(*t.tree, d.start + i);
    if (ValidNode(*t.tree, p) && NodeKindAt(*t.tree, p) == N_PARAM) out.push_back(p);
  }
  return out;
}

// The summed conversion cost of the arguments to one overload, kImpossible
// when it cannot take them.
int32_t OverloadCost(Typer& t, int32_t symbol, const std::vector<int32_t>& argTypes) {
  // Sums ConversionCost over the arguments that meet a fixed parameter. Fewer arguments than
  // parameters is not a reason for refusal here: the parameters left over simply add nothing.
  std::vector<int32_t> params = ParamsOf(t, symbol);
  // A variadic procedure is recognised by a flag on its last parameter node. That node is then
  // left out of the fixed count, so it is not asked for a type.
  bool variadic = !params.empty() && (NodeFlagsAt(*t.tree, params.back()) & NF_SINGLE_LINE);
  const size_t fixed = variadic ? params.size() - 1 : params.size();
  if (argTypes.size() > fixed && !variadic) return kImpossible;
  // Summed in 64 bits, since each term may be close to a million and the penalty below adds five
  // million more.
  int64_t total = 0;
  for (size_t i = 0; i < argTypes.size() && i < fixed; ++i) {
    int32_t pt = NodeType(*t.info, DeclOfNode(*t.tree, params[i]).a);
    if (pt == 0) return kImpossible;
    int32_t c = ConversionCost(*t.types, Plain(*t.types, argTypes[i]), Plain(*t.types, pt), false);
    if (c >= kImpossible) return kImpossible;
    total += c;
  }
  // Arguments that spill into the variadic part make the overload a last resort. The penalty
  // exceeds kImpossible, so the clamp below decides the result: fixed costs of 3 and 4 give
  // 5000007, returned as 999998. Such an overload is still callable but loses to a cheaper one,
  // and two of them tie whatever their fixed costs are.
  if (variadic && argTypes.size() > fixed) total += 5000000;
  return total >= kImpossible ? kImpossible - 1 : static_cast<int32_t>(total);
}

// Follows untyped children downwards to the node where typing first failed. In a binary node the
// left side is preferred over the right. For a + (b) with only a typed, the path is the binary
// node, the parentheses, then b, which is returned because nothing untyped lies below it. The walk
// is cut off after 64 steps.
int32_t InnermostUntyped(Typer& t, int32_t node) {
  for (int32_t steps = 0; steps < 64; ++steps) {
    const uint16_t k = NodeKindAt(*t.tree, node);
    int32_t next = 0;
    if (k == N_BINARY) {
      BinaryRecord b = BinaryOfNode(*t.tree, node);
      next = NodeType(*t.info, b.left) == 0 ? b.left : (NodeType(*t.info, b.right) == 0 ? b.right : 0);
    } else if (k == N_UNARY || k == N_DEREF || k == N_ADDROF) {
      next = UnaryOfNode(*t.tree, node).operand;
    } else if (k == N_PAREN) {
      ListHeader h = ListOfNode(*t.tree, node);
      next = h.count ? ItemAt(*t.tree, h.start) : 0;
    }
    if (!ValidNode(*t.tree, next) || NodeType(*t.info, next) != 0) return node;
    node = next;
  }
  return node;
}

void NoteUntypedArgument(Typer& t, int32_t arg) {
  const int32_t inner = InnermostUntyped(t, arg);
  const uint16_t k = NodeKindAt(*t.tree, inner);
  auto& kinds = t.counters->untypedArgKinds;
  // The histogram is indexed by node kind and grows on demand, so a kind beyond its end has simply
  // not been counted yet.
  if (kinds.size() <= k) kinds.resize(static_cast<size_t>(k) + 1, 0);
  ++kinds[k];
  // Names are kept just for arguments that are plain identifiers, and the list stops growing at
  // the limit; the count by kind above goes on regardless.
  if (NodeKindAt(*t.tree, arg) == N_IDENT && t.counters->untypedArgNames.size() < kUntypedNameLimit)
    t.counters->untypedArgNames.push_back(static_cast<int32_t>(IdentOfNode(*t.tree, arg).name));
}

std::string LineOf(const SyntaxTree& tree, const SourceTable& sources, int32_t node) {
  return std::to_string(ResolveLocation(sources, static_cast<int32_t>(NodeOffsetAt(tree, node))).line);
}

}  // namespace

// Types the arguments, picks the overload and records it in the node info for later readers. The
// result is 0 when the symbol is no procedure, when no overload or no single best one fits, or
// when an overloaded call has an untyped argument. A procedure without overloads is accepted as it
// stands, its arguments typed but not costed.
int32_t TypeCall(Typer& t, int32_t callNode, int32_t symbol, int32_t firstArg, int32_t argCount) {
  const Symbol* head = SymbolAt(*t.symbols, symbol);
  if (!head || head->kind != kDeclProc) return 0;
  (void)firstArg;
  std::vector<int32_t> args, argTypes;
  const uint16_t kind = NodeKindAt(*t.tree, callNode);
  if (kind == N_CALL) {
    ListHeader h = ListOfNode(*t.tree, callNode);
    // The smaller of the node's own item count and argCount bounds the loop, so a caller's count
    // cannot read past the list.
    for (int32_t i = 0; i < h.count && i < argCount; ++i) args.push_back(ItemAt(*t.tree, h.start + i));
  } else if (kind == N_AMBIGUOUS) {
    DeclRecord d = DeclOfNode(*t.tree, callNode);
    for (int32_t i = 0; i < d.count && i < argCount; ++i) args.push_back(ItemAt(*t.tree, d.start + i));
  }
  bool allTyped = true;
  // A call typed again from an enclosing expression is counted once.
  const bool firstTry = t.untypedNoted.insert(callNode).second;
  for (int32_t a : args) {
    int32_t ty = TypeExpression(t, a);
    if (ty == 0) {
      allTyped = false;
      if (firstTry) NoteUntypedArgument(t, a);
    }
    argTypes.push_back(ty);
  }
  int32_t chosen = symbol;
  if (head->nextSameName != 0) {
    // Without every argument type the costs would be meaningless. Nothing is reported here, so a
    // later attempt can still resolve the call once the missing type is known.
    if (!allTyped) return 0;
    int32_t best = kImpossible, bestSymbol = 0, ties = 0;
    int32_t s = symbol;
    // The step limit ends the walk even on a chain of same-named symbols that does not reach 0.
    for (int32_t steps = 0; s != 0 && steps < kOverloadSteps; ++steps) {
      const Symbol* o = SymbolAt(*t.symbols, s);
      if (!o) break;
      if (o->kind == kDeclProc) {
        int32_t c = OverloadCost(t, s, argTypes);
        // A strictly lower cost takes the lead and clears the ties counted so far. Costs of 5, 5
        // and 2 give one tie after the second overload and none after the third, which is chosen;
        // 2, 5 and 2 end with one tie and the call is ambiguous.
        if (c < best) {
          best = c;
          bestSymbol = s;
          ties = 0;
        } else if (c == best && c < kImpossible) {
          ++ties;
        }
      }
      s = o->nextSameName;
    }
    const std::string name = InternedText(*t.names, head->name);
    // A call typed again later (from an enclosing expression) keeps its
    // first report.
    const bool first = t.reportedCalls.insert(callNode).second;
    if (best >= kImpossible) {
      if (first) Report(t, "VXA0632", callNode, name);
      return 0;
    }
    if (ties > 0) {
      if (first) {
        ++t.counters->ambiguous;
        Report(t, "VXA0660", callNode, name);
      }
      return 0;
    }
    chosen = bestSymbol;
  }
  // Counted at each successful pass through here, so a call typed again adds to it again, unlike
  // the reports and the untyped-argument notes.
  ++t.counters->callsResolved;
  // The callee sits in a different place in the two shapes of call: the list head of an N_CALL,
  // the first child of a statement node.
  const int32_t callee = kind == N_CALL ? ListOfNode(*t.tree, callNode).head : DeclOfNode(*t.tree, callNode).a;
  SetNodeSymbol(*t.info, callee, chosen);
  // An expression call carries the choice on the call node as well as on its callee; a statement
  // call has it on the callee alone.
  if (kind == N_CALL) SetNodeSymbol(*t.info, callNode, chosen);
  return StripByref(*t.types, SymbolAt(*t.symbols, chosen)->type);
}

// The two result types are dropped on purpose: typing the sides leaves their types in the node
// info, where TypingStats reads them for its assignment verdicts.
void TypeCompoundAssign(Typer& t, int32_t node) {
  DeclRecord d = DeclOfNode(*t.tree, node);
  TypeExpression(t, d.a);
  TypeExpression(t, d.b);
}

// Walks the nodes in ascending id order, typing statements and expressions, then runs the later
// statement phases. The useNode field follows the walk so that name lookup knows the place of use.
void TypeStatements(Typer& t) {
  const int32_t count = NodeCount(*t.tree);
  NodeInfoReserve(*t.info, count);
  ++t.generation;
  t.walkGeneration = true;
  int32_t instance = 0;
  for (int32_t node = 1; node <= count; ++node) {
    // Leaves the loop but not the function: the open scope is still popped and the later phases
    // still run.
    if (DiagLimitReached(*t.diags)) break;
    SwitchInstanceScope(t, node, instance);
    t.symbols->useNode = node;
    const uint16_t kind = NodeKindAt(*t.tree, node);
    if (kind == N_AMBIGUOUS) {
      const uint8_t cls = NodeStmtClass(*t.info, node);
      DeclRecord d = DeclOfNode(*t.tree, node);
      if (cls == kStmtAssign) {
        TypeCompoundAssign(t, node);
      } else if (cls == kStmtCall) {
        const int32_t callee = d.a;
        const Symbol* s = SymbolAt(*t.symbols, NodeSymbol(*t.info, callee));
        // Statement calls come here just to choose among overloads; a procedure that is alone
        // under its name is passed over.
        if (s && s->kind == kDeclProc && s->nextSameName != 0 && ValidNode(*t.tree, callee) &&
            (NodeKindAt(*t.tree, callee) == N_IDENT || NodeKindAt(*t.tree, callee) == N_MEMBER))
          TypeCall(t, node, NodeSymbol(*t.info, callee), d.count ? ItemAt(*t.tree, d.start) : 0, d.count);
      }
    } else if (kind == N_INTRINSIC) {
      DeclRecord d = DeclOfNode(*t.tree, node);
      // These three children are optional and may be 0, hence the check before each is typed.
      for (int32_t c : {d.a, d.b, d.c})
        if (ValidNode(*t.tree, c)) TypeExpression(t, c);
      for (int32_t i = 0; i < d.count; ++i) TypeExpression(t, ItemAt(*t.tree, d.start + i));
    } else if ((kind >= N_INT_LIT && kind <= N_ADDROF) || kind == N_PAREN || kind == N_TUPLE || kind == N_NEW) {
      TypeExpression(t, node);
    }
  }
  // The walk can end inside an instance, at the last node or at the diagnostic limit, and the
  // scope still open then has to be closed here.
  if (instance > 0) DiagPopScope(*t.diags, instance);
  t.walkGeneration = false;
  // The later phases look names up as the end of the unit sees them.
  t.symbols->useNode = -1;
  RunStatementPhases(t);
  // Set once more whatever the phases left in it, because RunTypingPass goes on to type inferred
  // symbols after this returns.
  t.symbols->useNode = -1;
}

// The element type a for-each loop over a collection of this type visits, 0
// when it cannot be told.
int32_t ForEachElementType(Typer& t, int32_t collection, bool& noByref) {
  // Spans and text slices are tested before the switch on the type's kind. A user-defined type is
  // followed through two members: the type of "getiterator", then the type of the "value" member
  // found in that.
  int32_t ct = Plain(*t.types, collection);
  noByref = false;
  if (IsSpanType(*t.types, ct)) return SpanElementQualified(*t.types, ct);
  if (StrSliceTextKind(*t.types, ct) != 0) return TypeUnqualified(*t.types, StrSliceUnitType(*t.types, ct));
  switch (TypeKindOf(*t.types, ct)) {
    case kTkArray: return TypeBaseOf(*t.types, ct);
    case kTkBuiltin:
      if (TypeBuiltinOf(*t.types, ct) == kTyString || TypeBuiltinOf(*t.types, ct) == kTyUstring) {
        // A string is visited as ubyte values, and the flag tells the caller not to turn the loop
        // variable into a reference even when the loop asks for one.
        noByref = true;
        return kTyUbyte;
      }
      return 0;
    case kTkUdt: {
      const Symbol* it = SymbolAt(*t.symbols, FindMemberNamed(*t.symbols, *t.types, *t.names, ct, "getiterator"));
      if (!it || it->type == 0) return 0;
      const Symbol* value =
          SymbolAt(*t.symbols, FindMemberNamed(*t.symbols, *t.types, *t.names, Plain(*t.types, it->type), "value"));
      return value ? StripByref(*t.types, value->type) : 0;
    }
    default: return 0;
  }
}

// Loop variables of for-each loops written without a type, by repeated walks
// until one types none (a loop over another loop's variable waits for it).
void TypeForEachVariables(Typer& t) {
  // Suppose a loop over x has a lower node id than the loop that declares x. The first walk types
  // x alone, the second types the dependent variable, the third types nothing and ends the search.
  // The limit of 64 walks bounds longer chains.
  const int32_t count = NodeCount(*t.tree);
  for (int32_t walk = 0; walk < 64; ++walk) {
    int32_t typed = 0;
    for (int32_t node = 1; node <= count; ++node) {
      if (NodeKindAt(*t.tree, node) != N_FOREACH) continue;
      DeclRecord d = DeclOfNode(*t.tree, node);
      if (d.count != 1 || !ValidNode(*t.tree, d.a)) continue;
      Symbol* v = SymbolAt(*t.symbols, NodeSymbol(*t.info, d.a));
      // Variables that already have a type are skipped, so each one counts as progress once and
      // the repetition comes to an end.
      if (!v || v->type != 0) continue;
      bool noByref = false;
      int32_t element = ForEachElementType(t, TypeExpression(t, ItemAt(*t.tree, d.start)), noByref);
      if (element == 0) continue;
      if (d.op == KW_BYREF && !noByref && TypeKindOf(*t.types, element) != kTkByref)
        element = ByrefTo(*t.types, element);
      // Fetched again by its id instead of reusing the earlier pointer, since typing the
      // collection in between works on the same symbol table.
      v = SymbolAt(*t.symbols, NodeSymbol(*t.info, d.a));
      v->type = element;
      ++typed;
    }
    if (typed == 0) break;
  }
}

// Runs the steps in dependency order: parents of types, interfaces, inferred symbols, for-each
// variables, then statements. The result is the number of bad operand pairs, while the other
// figures are left in the caller's counters.
int32_t RunTypingPass(const TypingInput& in, TypingCounters& counters) {
  Typer t;
  t.tree = in.tree;
  t.symbols = in.symbols;
  t.types = in.types;
  t.names = in.names;
  t.diags = in.diags;
  t.info = in.info;
  t.counters = &counters;
  // Parents of user-defined types from their "base" member.
  const int32_t base = InternName(*t.names, "base");
  for (int32_t ty = 1; ty < TypeCount(*t.types); ++ty) {
    if (TypeKindOf(*t.types, ty) != kTkUdt || TypeNameOf(*t.types, ty) == 0) continue;
    int32_t member = FindMemberById(*t.symbols, *t.types, *t.names, ty, InternedLowerId(*t.names, base));
    const Symbol* m = SymbolAt(*t.symbols, member);
    if (!m || m->type == 0) continue;
    const int32_t parent = TypeUnqualified(*t.types, m->type);
    // A type is not made its own parent, which would give a walk up the parents no end.
    if (parent != ty) SetTypeParent(*t.types, ty, parent);
  }
  InterfaceTable interfaces;
  // The local table stands in when the caller supplies none, and it is gone when this function
  // returns.
  CollectTypingInterfaces(t, in.interfaces ? *in.interfaces : interfaces);
  TypeInferredSymbols(t);
  // Captures typed here may be what other inferred symbols were waiting for, so inference is
  // repeated when the call reports a change.
  if (TypeClosureCaptures(t)) TypeInferredSymbols(t);
  TypeForEachVariables(t);
  TypeForEach(t);
  TypeStatements(t);
  // A last round for symbols whose type depends on something settled while the statements were
  // typed.
  TypeInferredSymbols(t);
  return counters.badOperandPairs;
}

// Grows the buffer by doubling from at least 65536 bytes, so a long listing is not copied for
// every line. With 65000 bytes used of 65536, adding 1000 raises the requested capacity to 131072.
void ListingAppend(std::string& buffer, std::string_view text) {
  if (buffer.size() + text.size() > buffer.capacity()) {
    size_t cap = buffer.capacity() < 65536 ? 65536 : buffer.capacity();
    while (cap < buffer.size() + text.size()) cap *= 2;
    buffer.reserve(cap);
  }
  buffer.append(text);
}

// Works from the types already stored in the node info and does not type anything itself.
// Assignments and intrinsics are listed in node order, followed by the untyped-argument notes and
// the totals.
std::string TypingStats(SyntaxTree& tree, const SourceTable& sources, TypeTable& types, StringInterner& names,
                        const NodeInfo& info, const TypingCounters& counters, int32_t intWidth) {
  std::string out;
  const int32_t count = NodeCount(tree);
  ConstEvalInput eval;
  eval.tree = &tree;
  eval.interner = &names;
  eval.intWidth = intWidth;
  for (int32_t node = 1; node <= count; ++node) {
    const uint16_t kind = NodeKindAt(tree, node);
    if (kind == N_AMBIGUOUS && NodeStmtClass(info, node) == kStmtAssign) {
      DeclRecord d = DeclOfNode(tree, node);
      const int32_t target = NodeType(info, d.a), value = NodeType(info, d.b);
      std::string verdict = "assign:unknown";
      // Both sides need a type before a verdict can be asked for; otherwise the line stays
      // "assign:unknown".
      if (target && value) {
        int32_t v = AssignmentVerdict(types, value, target);
        verdict = v == 0 ? "assign:ok" : v == 1 ? "assign:warn" : "assign:reject";
      }
      ListingAppend(out, LineOf(tree, sources, node) + " " + verdict + "\n");
    } else if (kind == N_INTRINSIC) {
      DeclRecord d = DeclOfNode(tree, node);
      int32_t first = d.count > 0 ? ItemAt(tree, d.start) : 0;
      if (!ValidNode(tree, first)) continue;
      const int32_t ty = NodeType(info, first);
      const std::string line = LineOf(tree, sources, node);
      ListingAppend(out, line + " " + (ty ? TypeSpelling(types, ty) : std::string("?")) + "\n");
      ConstValue v = EvalIntConst(eval, first, 0, 0);
      // The constant line is extra, written after the type line when the argument folds to an
      // integer. The low 64 bits are printed as signed, so a value with all of them set shows as
      // -1.
      if (v.ok) ListingAppend(out, "const " + line + " " + std::to_string(static_cast<int64_t>(v.lo)) + "\n");
    }
  }
  for (int32_t name : counters.untypedArgNames) ListingAppend(out, "arg-untyped-name " + InternedText(names, name) + "\n");
  for (size_t k = 0; k < counters.untypedArgKinds.size(); ++k)
    if (counters.untypedArgKinds[k])
      ListingAppend(out, std::string("arg-untyped ") + NodeKindName(static_cast<uint32_t>(k)) + " " +
                             std::to_string(counters.untypedArgKinds[k]) + "\n");
  ListingAppend(out, "checked: " + std::to_string(counters.typed) + " typed, " + std::to_string(counters.untyped) +
                         " untyped, " + std::to_string(counters.badOperandPairs) + " bad operand pairs, " +
                         std::to_string(counters.callsResolved) + " calls resolved, " +
                         std::to_string(counters.ambiguous) + " ambiguous\n");
  return out;
}

// Writes one line for each node with a recorded decision: place of use, node kind, then the chosen
// symbol's name and the line that declares it, as in "12:5 KIND -> name@3".
std::string DumpDecisions(SyntaxTree& tree, const SourceTable& sources, StringInterner& names,
                          const SymbolTable& symbols, const NodeInfo& info) {
  std::string out;
  int32_t lines = 0;
  const int32_t count = NodeCount(tree);
  for (int32_t node = 1; node <= count; ++node) {
    const Symbol* s = SymbolAt(symbols, NodeDecision(info, node));
    // A decision of 0 means none was recorded, so it is tested apart from whether the symbol
    // lookup succeeded.
    if (!s || NodeDecision(info, node) == 0) continue;
    SourceLocation at = ResolveLocation(sources, static_cast<int32_t>(NodeOffsetAt(tree, node)));
    SourceLocation decl = ResolveLocation(sources, s->declOffset);
    ListingAppend(out, std::to_string(at.line) + ":" + std::to_string(at.column) + " " +
                           NodeKindName(NodeKindAt(tree, node)) + " -> " + InternedText(names, s->name) + "@" +
                           std::to_string(decl.line) + "\n");
    ++lines;
  }
  ListingAppend(out, "decisions: " + std::to_string(lines) + "\n");
  return out;
}

}  // namespace vexa
