// Procedure lowering: one procedure definition becomes a MirFunction with
// its entry block, parameter slots and result slot, its body, the final
// `ret` and the repair of blocks left without a terminator. Also the ways a
// function gives back its result (the result slot, a temporary string).
#include <string>

#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/base/text.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/mir/lowerderive.h"
#include "src/mir/lowerglobal.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowererror.h"
#include "src/mir/lowerobj.h"
#include "src/mir/lowerustr.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/tables/node_info.h"
#include "symbols/rtl/rtl_ids.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

struct SavedResultState {
  uint8_t inMemory, byref, atCaller;
  int32_t varSlot, slot;
  MirType type;
  int32_t langType, builtSlot;
};

SavedResultState SaveResultState(const Lowerer& l) {
  return {l.resultInMemory, l.returnsByref,   l.resultAtCaller, l.resultVarSlot,
          l.resultSlot,     l.resultType,     l.resultLangType, l.resultBuiltSlot};
}

void RestoreResultState(Lowerer& l, const SavedResultState& s) {
  l.resultInMemory = s.inMemory;
  l.returnsByref = s.byref;
  l.resultAtCaller = s.atCaller;
  l.resultVarSlot = s.varSlot;
  l.resultSlot = s.slot;
  l.resultType = s.type;
  l.resultLangType = s.langType;
  l.resultBuiltSlot = s.builtSlot;
}

constexpr int32_t kReturnSearchDepth = 256;

// Whether a RETURN stands among the statements of `node` (nested
// procedures aside). A body that returns a value builds its object result
// there, so the result need not be built beforehand.
bool ContainsReturn(Lowerer& l, int32_t node, int32_t depth) {
  if (node <= 0 || depth > kReturnSearchDepth) return false;
  const DeclRecord d = DeclOfNode(*l.tree, node);
  auto anyBody = [&](int32_t list) {
    const ListHeader h = ListOfNode(*l.tree, list);
    for (int32_t i = 0; i < h.count; ++i)
      if (ContainsReturn(l, DeclOfNode(*l.tree, ChildAt(l, h.start + i)).b, depth + 1)) return true;
    return false;
  };
  switch (KindOf(l, node)) {
    case N_RETURN: return true;
    case N_BLOCK: {
      const ListHeader h = ListOfNode(*l.tree, node);
      for (int32_t i = 0; i < h.count; ++i)
        if (ContainsReturn(l, ChildAt(l, h.start + i), depth + 1)) return true;
      return false;
    }
    case N_IF: case N_SELECT: return anyBody(d.b) || ContainsReturn(l, d.c, depth + 1);
    case N_WHILE: case N_DO: case N_SCOPE: case N_WITH: case N_FOR: case N_FOREACH:
      return ContainsReturn(l, d.b, depth + 1);
    default: return false;
  }
}

// The value a repaired or skipped return gives back: the result slot when
// the function has one, else the zero of the return type.
MirValue FallbackReturnValue(Lowerer& l) {
  const MirType r = l.fn->retType;
  if (r == kMirVoid) return ZeroResult();
  if (l.resultVarSlot >= 0) return LoadResultVariable(l);
  if (l.resultAtCaller && l.resultSlot >= 0) return EmitLoad(l, MirSlotValue(l.resultSlot), kMirPtr, 0);
  if (l.resultSlot >= 0 && l.resultType == r) return EmitLoad(l, MirSlotValue(l.resultSlot), r, l.fn->retSize);
  if (r == kMirAgg) return MirUndefValue(r);
  return EmitZeroConst(l, r);
}

// A string result leaves in a temporary that the caller releases, made by
// the routine of the result's string type.
MirValue StringResultValue(Lowerer& l) {
  RtlArgList args;
  PushValueArg(args, MirSlotValue(l.resultSlot));
  return EmitRtlCall(l, IsUStringType(l, l.resultLangType) ? kRtlUStrAllocTempResult : kRtlStrAllocTempResult, args);
}

std::string UpperAscii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

constexpr int32_t kScopeWalkLimit = 256;

bool IsAnonymousProc(const Lowerer& l, const DeclRecord& d) {
  return AsciiLower(RawNameText(l, static_cast<int32_t>(d.name))).rfind("__vxa_lambda_", 0) == 0;
}

// The procedure whose text holds anonymous procedure `proc`, 0 when it
// stands at module level: the innermost named procedure whose lines run
// around it, or the test block it is written in.
int32_t EnclosingNamedProc(const Lowerer& l, int32_t proc) {
  const int32_t at = static_cast<int32_t>(NodeOffsetAt(*l.tree, proc));
  const std::vector<int32_t>& pairs = l.tree->procEndPairs;
  int32_t best = 0, bestStart = -1;
  for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
    const int32_t start = static_cast<int32_t>(NodeOffsetAt(*l.tree, pairs[i]));
    if (pairs[i] != proc && start <= at && at <= pairs[i + 1] && start > bestStart) {
      best = pairs[i];
      bestStart = start;
    }
  }
  if (best) return best;
  // A test block's procedure has no line span, but it is made when its
  // block ends, after every node of its body: the first made after `proc`
  // holds it when it starts before it.
  const std::vector<int32_t>& titles = l.tree->testTitles;
  for (size_t i = 0; i + 1 < titles.size(); i += 2)
    if (titles[i] > proc && (best == 0 || titles[i] < best)) best = titles[i];
  return best && static_cast<int32_t>(NodeOffsetAt(*l.tree, best)) <= at ? best : 0;
}

// What a runtime error report calls procedure `proc`: its name in capitals
// behind the namespaces and type it belongs to (SHAPE.AREA, GEO.DISTANCE),
// as __FUNCTION__, and so an ASSERT, spells it. Where __FUNCTION__ gives a
// name the source never shows, the report reads as the source does: a
// constructor or destructor goes by its type, its own name being the
// compiler's; an operator by its keyword and symbol (OPERATOR +, since a
// bare "in + of main.vexa" reads as no name at all); a test block's
// procedure by the test's title; an anonymous procedure by the procedure
// it is written in ("" at module level, where the report names the module
// alone), since its generated name is nowhere in the source.
std::string ErrorPlaceName(Lowerer& l, const DeclRecord& d, int32_t proc) {
  const std::vector<int32_t>& titles = l.tree->testTitles;
  for (size_t i = 0; i + 1 < titles.size(); i += 2)
    if (titles[i] == proc) return "test \"" + RawNameText(l, titles[i + 1]) + "\"";
  if (IsAnonymousProc(l, d)) {
    const int32_t outer = EnclosingNamedProc(l, proc);
    return outer ? ErrorPlaceName(l, DeclOfNode(*l.tree, outer), outer) : std::string();
  }
  const std::string path = ProcOwnerPath(l, NodeSymbol(*l.info, proc));
  if ((d.op == KW_CONSTRUCTOR || d.op == KW_DESTRUCTOR) && !path.empty()) return path.substr(0, path.size() - 1);
  if (d.op == KW_OPERATOR) return path + "OPERATOR " + UpperAscii(RawNameText(l, static_cast<int32_t>(d.name)));
  return path + UpperAscii(RawNameText(l, static_cast<int32_t>(d.name)));
}

}  // namespace

std::string ReportPlaceName(Lowerer& l) {
  const Symbol* s = SymbolOf(l, l.procSymbol);
  const int32_t proc = s && s->kind == kDeclProc ? static_cast<int32_t>(s->payload) : 0;
  if (proc <= 0 || proc >= NodeCount(*l.tree) || KindOf(l, proc) != N_PROC) return std::string();
  return ErrorPlaceName(l, DeclOfNode(*l.tree, proc), proc);
}

std::string ProcOwnerPath(Lowerer& l, int32_t symbol) {
  std::string path;
  const Symbol* s = SymbolOf(l, symbol);
  const Scope* scope = s ? ScopeAt(*l.symbols, s->scope) : nullptr;
  for (int32_t guard = 0; scope && guard < kScopeWalkLimit; ++guard) {
    const Symbol* owner = SymbolOf(l, scope->owner);
    if (!owner) break;
    // An instance of a generic type by its arguments, not its table name.
    const std::string name = owner->kind == kDeclType && owner->type ? TypeDisplayName(l, owner->type, 0)
                                                                     : RawNameText(l, static_cast<int32_t>(owner->name));
    // The namespace an importer reads a module's interface into (the
    // generic members it compiles come from there) is no name of the
    // user's: the module's own build names the same procedures without it.
    const bool interfaceSpace = owner->kind == kDeclNamespace && AsciiLower(name).rfind("__vxa_mod_", 0) == 0;
    if (!interfaceSpace) path = UpperAscii(name) + "." + path;
    scope = ScopeAt(*l.symbols, scope->parent);
  }
  return path;
}

ErrorPlace BeginErrorPlace(Lowerer& l, int32_t node, const std::string& funcName, int32_t fileIndex) {
  ErrorPlace p;
  p.lines = LoadStatementPlace(l, p.callerLine, p.callerFile);
  if (!(l.options & kLowerTrackErrorPlace)) return p;
  std::string file;
  if (l.sources) {
    if (fileIndex < 0)
      fileIndex = ResolveLocation(*l.sources, static_cast<int32_t>(NodeOffsetAt(*l.tree, node))).file;
    file = SourceFileName(*l.sources, fileIndex);
    // A module's interface, which importers hold in memory, names the file
    // its code was written in through its #line directives.
    const SourceFile* f = SourceFileAt(*l.sources, fileIndex);
    if (f && f->synthetic) {
      const SourceLocation loc = ResolveLocation(*l.sources, static_cast<int32_t>(NodeOffsetAt(*l.tree, node)));
      if (loc.file == fileIndex && loc.lineFileNameId) file = LocationFileName(*l.sources, loc);
    }
  }
  RtlArgList mod;
  PushValueArg(mod, StringLiteralGlobal(l, file));
  p.previousModule = EmitRtlCall(l, kRtlErrorSetModName, mod);
  RtlArgList fn;
  PushValueArg(fn, StringLiteralGlobal(l, funcName));
  p.previousFunction = EmitRtlCall(l, kRtlErrorSetFuncName, fn);
  p.on = p.previousModule.kind != kMirValNone && p.previousFunction.kind != kMirValNone;
  return p;
}

void EndErrorPlace(Lowerer& l, const ErrorPlace& p) {
  if (!p.on && !p.lines) return;
  const int32_t saved = l.block;
  for (int32_t b = 0; b < static_cast<int32_t>(l.fn->blocks.size()); ++b) {
    if (l.fn->blocks[static_cast<size_t>(b)].termKind != kMirTermRet) continue;
    l.block = b;
    if (p.lines) StoreStatementPlace(l, p.callerLine, p.callerFile);
    if (!p.on) continue;
    // The caller's names come back before every return.
    RtlArgList fn;
    PushValueArg(fn, p.previousFunction);
    EmitRtlCall(l, kRtlErrorSetFuncName, fn);
    RtlArgList mod;
    PushValueArg(mod, p.previousModule);
    EmitRtlCall(l, kRtlErrorSetModName, mod);
  }
  l.block = saved;
}

MirValue LoadResultSlot(Lowerer& l) {
  // A result type with no value form (one never declared, say) makes a
  // function without a result; its slot was a skip site already.
  if (l.resultSlot < 0 || l.resultType == kMirVoid || l.fn->retType == kMirVoid) return ZeroResult();
  if (ResultIsObject(l)) FinishObjectResult(l);
  // The object is where the caller wanted it; its address goes back.
  if (l.resultAtCaller) return EmitLoad(l, MirSlotValue(l.resultSlot), kMirPtr, 0);
  const int32_t size = l.resultType == kMirAgg ? l.fn->slots[static_cast<size_t>(l.resultSlot)].size : 0;
  return EmitLoad(l, MirSlotValue(l.resultSlot), l.resultType, size);
}

bool LowerStringReturn(Lowerer& l, int32_t value) {
  if (l.resultSlot < 0 || l.resultType != kMirAgg || !IsStringType(l, l.resultLangType)) return false;
  const MirValue slot = MirSlotValue(l.resultSlot);
  if (value && !(IsUStringType(l, l.resultLangType) ? AssignUStringToAddress(l, slot, value, false)
                                                   : AssignStringToAddress(l, slot, 0, value)))
    NoteSkipSite(l, "src\\mir\\lowerprocret", 31);
  // The value is the result's own by now: objects it was computed from end.
  ReleaseTempObjects(l, l.markObjects);
  ReleaseTempStrings(l, l.markStrings);
  EmitScopeCleanups(l, 0);
  SetTerminator(l, kMirTermRet, -1, -1, StringResultValue(l));
  l.block = -1;
  return true;
}

// The global offset of the last token of procedure `proc`'s END line, 0
// when it is not known. A procedure's pair is added as its node is made,
// so the pairs come in ascending node order.
static int32_t ProcEndOffset(const SyntaxTree& t, int32_t proc) { return PairedEndOffset(t.procEndPairs, proc); }

void EmitFinalReturn(Lowerer& l) {
  if (!BlockOpen(l) || CurrentBlockTerminated(l)) return;
  if (l.resultVarSlot >= 0) {
    SetTerminator(l, kMirTermRet, -1, -1, LoadResultVariable(l));
    return;
  }
  if (l.resultSlot >= 0 && l.resultType == kMirAgg && IsStringType(l, l.resultLangType)) {
    SetTerminator(l, kMirTermRet, -1, -1, StringResultValue(l));
    return;
  }
  SetTerminator(l, kMirTermRet, -1, -1, LoadResultSlot(l));
}

void RepairTerminators(Lowerer& l) {
  MirFunction& fn = *l.fn;
  const int32_t saved = l.block;
  for (int32_t b = 0; b < static_cast<int32_t>(fn.blocks.size()); ++b) {
    if (fn.blocks[static_cast<size_t>(b)].termKind != kMirTermNone) continue;
    l.block = b;
    if (b + 1 < static_cast<int32_t>(fn.blocks.size())) SetTerminator(l, kMirTermBr, b + 1, -1, ZeroResult());
    else SetTerminator(l, kMirTermRet, -1, -1, FallbackReturnValue(l));
    ++l.stats->repairedBlocks;
  }
  l.block = saved;
}

void RepairBlocks(Lowerer& l) {
  RepairTerminators(l);
  SettleFunctionInsts(l);
}

// Members of a generic type's template, and of the types nested in it, are
// lowered only as instances (an instance's members are marked as such, and
// an instance's copies of its nested types lie inside the instance, whose
// name is not its generic's).
static bool IsGenericTemplateMember(Lowerer& l, const Symbol* s) {
  if (!s || !s->scope || (s->flags & kSymGenericInstance)) return false;
  const SymbolTable& symbols = *l.symbols;
  const Scope* sc = ScopeAt(symbols, s->scope);
  for (int32_t steps = 0; sc && sc->kind == kScopeType && steps < 64; ++steps) {
    const Symbol* owner = SymbolOf(l, sc->owner);
    if (!owner || (owner->flags & kSymGenericInstance)) return false;
    const int32_t decl = static_cast<int32_t>(owner->payload);
    // (The type's generic parameter list is its `b`; `c` is what it extends.)
    if (KindOf(l, decl) == N_TYPE && DeclOfNode(*l.tree, decl).b != 0)
      return s->scope == owner->memberScope || static_cast<int32_t>(DeclOfNode(*l.tree, decl).name) == owner->name;
    sc = ScopeAt(symbols, owner->scope);
  }
  return false;
}

// The procedure's MirFunction with its result type and linkage attributes.
static MirFunction* DefineProcFunction(Lowerer& l, const DeclRecord& d, int32_t proc, const Symbol* s,
                                       int32_t name, int32_t result, MirType m) {
  MirFunction* fn = nullptr;
  // A declaration made earlier for a call becomes the definition.
  const int32_t known = FindMirFunction(*l.module, name);
  if (known >= 0 && !l.module->functions[static_cast<size_t>(known)]->isDefinition) {
    fn = l.module->functions[static_cast<size_t>(known)].get();
    fn->params.clear();
    fn->paramCount = 0;
    fn->hasSret = 0;
    fn->retType = m;
  } else {
    fn = NewMirFunction(*l.module, name, m);
  }
  if (result) fn->retExt = ReturnExtension(l, result, m);
  if (m == kMirAgg) {
    fn->retSize = TypeSize(l, result);
    fn->retClass = AbiClassOfType(l, result);
  }
  fn->isDefinition = 1;
  // By the convention's code (2 stdcall, 3 pascal), not its name.
  const int32_t conv = CallingConventionOfFlags(d.declFlags);
  fn->callConv = conv == 2 ? 1 : conv == 3 ? 2 : 0;
  fn->isCtor = (d.declFlags & kModModuleCtor) ? 1 : 0;
  fn->isDtor = (d.declFlags & kModModuleDtor) ? 1 : 0;
  if (fn->isCtor || fn->isDtor) fn->structorPriority = StructorPriorityOf(l, proc);
  fn->isInternal = (d.declFlags & kModInternal) ? 1 : 0;
  fn->isDllExport = (d.declFlags & kModExport) ? 1 : 0;
  if (s && (s->flags & kSymGenericInstance)) fn->isLinkOnce = 1;
  return fn;
}

// Makes `fn` the function being lowered: its lines, its entry block and a
// result state with nothing in it yet.
static void BeginProcFunction(Lowerer& l, MirFunction* fn, int32_t proc, int32_t symbol, int32_t result) {
  l.fn = fn;
  l.elementFn = nullptr;
  if (l.sources) {
    int32_t line = 0;
    const int32_t file = LineOfOffset(l, static_cast<int32_t>(NodeOffsetAt(*l.tree, proc)), line);
    fn->dbgFile = file + 1;
    fn->dbgLine = line;
    const int32_t end = ProcEndOffset(*l.tree, proc);
    int32_t endLine = 0;
    if (end > 0 && LineOfOffset(l, end, endLine) == file && endLine >= line) fn->dbgEndLine = endLine;
  }
  l.procSymbol = symbol;
  fn->dbgSymbol = symbol;
  ++l.stats->functions;
  l.block = NewBlock(l, "entry");
  l.procScope = NodeScope(*l.info, proc);
  l.resultInMemory = 0;
  l.resultAtCaller = 0;
  l.resultBuiltSlot = -1;
  l.returnsByref = 0;
  l.resultVarSlot = -1;
  l.resultSlot = -1;
  l.resultType = kMirVoid;
  l.resultLangType = result;
  // The entry code (the result's start value, the parameters' stores) is
  // on no line, so a debugger's stop at the procedure's start comes after
  // it, with every parameter in place.
  PinStatementLine(l, kMirNoLine);
  if (fn->isCtor) CallStaticMembersFirst(l);
}

// The result's place and start value, by how the function gives it back.
static void BeginProcResult(Lowerer& l, const DeclRecord& d, int32_t result, MirType m, bool callerMemory,
                            bool byrefResult) {
  if (callerMemory && IsUdtType(l, StripByref(l, result))) {
    // A nomove object is built at the address the caller passes as the
    // hidden first parameter, and that address goes back.
    l.resultSlot = NewTempSlot(l, kMirPtr, PointerBits(l) / 8);
    l.resultType = kMirAgg;
    l.resultInMemory = 1;
    l.resultAtCaller = 1;
    EmitStore(l, MirSlotValue(l.resultSlot), MirParamValue(0, kMirPtr));
    BeginObjectResult(l, result, ContainsReturn(l, d.b, 0));
  } else if (callerMemory) {
    // The caller's descriptor arrives as the hidden first parameter and
    // starts as an empty array; the pointer is also what the function
    // returns.
    l.resultVarSlot = NewTempSlot(l, kMirPtr, PointerBits(l) / 8);
    l.resultType = kMirAgg;
    EmitStore(l, MirSlotValue(l.resultVarSlot), MirParamValue(0, kMirPtr));
    InitArrayDescriptor(l, LoadResultVariable(l), TypeUnqualified(*l.types, result));
  } else if (byrefResult) {
    l.returnsByref = 1;
    l.resultSlot = NewTempSlot(l, kMirPtr, PointerBits(l) / 8);
    l.resultType = kMirPtr;
    EmitStore(l, MirSlotValue(l.resultSlot), EmitZeroConst(l, kMirPtr));
  } else if (IsStringType(l, result)) {
    l.resultSlot = NewTempSlot(l, kMirAgg, StringDescriptorSize(l));
    l.fn->slots[static_cast<size_t>(l.resultSlot)].langType = StripByref(l, result);
    l.resultType = kMirAgg;
    ZeroStringDescriptor(l, MirSlotValue(l.resultSlot));
  } else if (m != kMirVoid && m != kMirAgg) {
    l.resultSlot = NewTempSlot(l, m, MirTypeByteSize(m));
    l.resultType = m;
    EmitStore(l, MirSlotValue(l.resultSlot), EmitZeroConst(l, m));
  } else {
    // Record results live in memory; their object services are not part
    // of this build, so such a function records a skip site and returns
    // a zero-filled object.
    l.resultSlot = NewTempSlot(l, kMirAgg, TypeSize(l, result));
    l.resultType = kMirAgg;
    l.resultInMemory = 1;
    if (IsFixedStringType(l, result)) {
      // A fixed-length string result is a buffer of its own, handed back
      // by value.
      l.fn->slots[static_cast<size_t>(l.resultSlot)].langType = TypeUnqualified(*l.types, StripByref(l, result));
      StoreFixedString(l, MirSlotValue(l.resultSlot), StripByref(l, result), 0, true);
    } else if (IsUdtType(l, result) && ObjectTypeSupported(l, result)) {
      // The result starts as a default value; the caller receives its
      // bytes and owns it from then on.
      l.fn->slots[static_cast<size_t>(l.resultSlot)].langType = TypeUnqualified(*l.types, StripByref(l, result));
      BeginObjectResult(l, result, ContainsReturn(l, d.b, 0));
    } else {
      NoteSkipSite(l, "src\\mir\\lowerprocret", 120);
    }
  }
}

// Parameters, in order; a method's object comes first.
static void LowerProcParams(Lowerer& l, MirFunction* fn, const DeclRecord& d, int32_t symbol, int32_t proc) {
  int32_t index = 0;
  if (l.resultVarSlot >= 0 || l.resultAtCaller) {
    AddMirParam(*fn, kMirPtr, 0, 0, 0, 0);
    fn->hasSret = 1;
    index = 1;
  }
  if (ProcTakesThis(l, symbol)) {
    AddMirParam(*fn, kMirPtr, 0, 0, 0, 0);
    const int32_t self = CurrentThisSymbol(l);
    const int32_t slot = self ? SlotOfLocal(l, self) : -1;
    if (slot >= 0) EmitStore(l, MirSlotValue(slot), MirParamValue(index, kMirPtr));
    ++index;
  }
  l.foundParams.clear();
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t p = ChildAt(l, d.start + i);
    if (KindOf(l, p) != N_PARAM) continue;
    const DeclRecord pd = DeclOfNode(*l.tree, p);
    if (pd.op == TK_ELLIPSIS) {
      fn->isVariadic = 1;
      ++index;
      continue;
    }
    const int32_t ps = l.procScope ? DeclaredSymbol(l, p, l.procScope, static_cast<int32_t>(pd.name), kDeclParam) : 0;
    if (ps) l.foundParams.emplace_back(p, ps);
    const int32_t slot = ps ? SlotOfLocal(l, ps) : -1;
    if (slot >= 0) {
      const MirSlot& sl = fn->slots[static_cast<size_t>(slot)];
      const MirType pt = sl.type;
      const int32_t size = pt == kMirAgg ? sl.size : 0;
      const uint8_t ext = ParamExtension(l, sl.langType, pt);
      // Classed by the declared type, as its callers class it.
      const Symbol* param = SymbolOf(l, ps);
      if (param && !(NodeFlagsAt(*l.tree, p) & NF_BYREF) && !(param->flags & kSymByref) &&
          NomoveValueParam(l, param->type, proc)) {
        // A nomove object by value: the caller passes the object's address
        // and the copy is built here, where it stays.
        AddMirParam(*fn, kMirPtr, 0, 0, 0, 0);
        CopyConstructValue(l, MirSlotValue(slot), MirParamValue(index, kMirPtr), param->type);
        ++index;
        continue;
      }
      AddMirParam(*fn, pt, size, pt == kMirAgg && param ? AbiClassOfType(l, param->type) : 0, 0, ext);
      EmitStore(l, MirSlotValue(slot), MirParamValue(index, pt));
    } else {
      int32_t type = NodeType(*l.info, pd.a);
      const bool byref = (NodeFlagsAt(*l.tree, p) & NF_BYREF) != 0;
      const MirType pt = byref || IsStringType(l, type) ? kMirPtr : LowerMirType(l, type);
      AddMirParam(*fn, pt == kMirVoid ? kMirPtr : pt, pt == kMirAgg ? TypeSize(l, type) : 0,
                  pt == kMirAgg ? AbiClassOfType(l, type) : 0, 0, byref ? 0 : ParamExtension(l, type, pt));
    }
    ++index;
  }

  NoteParamSymbols(l, symbol, l.procScope, l.foundParams);
}

// The body with its scope, labels and error handling, the final return and
// the repair of what was left open.
static void LowerProcBody(Lowerer& l, MirFunction* fn, const DeclRecord& d, int32_t proc) {
  // The procedure's name is wanted only where error places are tracked.
  const ErrorPlace place =
      BeginErrorPlace(l, proc, (l.options & kLowerTrackErrorPlace) ? ErrorPlaceName(l, d, proc) : std::string());
  const size_t depth = l.scopeHeights.size();
  OpenScope(l, proc);
  ResetLabels(l);
  // Set before the objects passed by value are registered: an error
  // handler's label is in their scope, so the error on its way there must
  // leave them alone.
  l.labelScopeBase = static_cast<int32_t>(l.scopeHeights.size());
  BeginObjectProcedure(l, proc);
  DeclareLabels(l, d.b, 0);
  LowerBody(l, d.b);
  // What runs on the way out (releasing locals, the return) is the END
  // line's, so stepping from the last statement does not go back up.
  PinStatementLine(l, fn->dbgEndLine);
  CloseScope(l);
  if (l.scopeHeights.size() != depth) ++l.stats->scopeImbalances;
  EmitFinalReturn(l);
  EndErrorPlace(l, place);
  FinishErrorHandling(l);
  RepairBlocks(l);
  ReleaseSlotMaps(l, *fn);
}

void LowerProcedure(Lowerer& l, int32_t proc) {
  const DeclRecord d = DeclOfNode(*l.tree, proc);
  if (d.b == 0 || (d.declFlags & kModGeneric)) return;
  const int32_t symbol = NodeSymbol(*l.info, proc);
  const Symbol* s = SymbolOf(l, symbol);
  if (IsGenericTemplateMember(l, s)) return;
  const int32_t result = s ? s->type : 0;
  const bool byrefResult = (NodeFlagsAt(*l.tree, proc) & NF_BYREF) != 0;
  const int32_t name = ProcLinkNameId(l, proc, symbol);
  if (name == 0) return;
  MirType m = LowerMirType(l, StripByref(l, result));
  const bool callerMemory = ResultInCallerMemory(l, result, byrefResult, proc);
  if (result && (IsStringType(l, result) || byrefResult || callerMemory)) m = kMirPtr;
  MirFunction* fn = DefineProcFunction(l, d, proc, s, name, result, m);

  MirFunction* savedFn = l.fn;
  const int32_t savedBlock = l.block;
  const int32_t savedSymbol = l.procSymbol;
  const int32_t savedScope = l.procScope;
  const SavedResultState savedResult = SaveResultState(l);
  BeginProcFunction(l, fn, proc, symbol, result);
  if (result) BeginProcResult(l, d, result, m, callerMemory, byrefResult);
  LowerProcParams(l, fn, d, symbol, proc);
  LowerProcBody(l, fn, d, proc);

  RestoreResultState(l, savedResult);
  l.fn = savedFn;
  l.block = savedBlock;
  l.procSymbol = savedSymbol;
  l.procScope = savedScope;
}

}  // namespace vexa
