// Emission primitives: blocks, instructions, terminators, constants,
// conversions, loads, stores and temporary slots, plus the small readers of
// the syntax tree, symbols and types that every lowering file uses.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/base/types.h"
#include "src/mir/lowercastop.h"
#include "src/mir/lowerer.h"
#include "src/parse/ast.h"
#include "src/lexer/tokens.h"
#include "symbols/types/conversion_costs.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "symbols/tables/udt_layout.h"

namespace vexa {

// ---------------------------------------------------------------------------
// Tree, symbols, names

static std::string LowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

int32_t DeclaredSymbol(Lowerer& l, int32_t node, int32_t scope, int32_t name, uint8_t kind) {
  const SymbolTable& t = *l.symbols;
  // The record found holds the lookup's answer when nothing else can hold
  // the key: no name is hidden by position or by an import alias and no
  // symbol is a copy joined from elsewhere; a symbol neither chained behind
  // another nor shadowed by a later one is the one its key's slot holds.
  constexpr int32_t kReach = 8;
  if (scope != 0 && t.closedRanges == 0 && t.declNodesSet == 0 && t.aliasSymbols.empty() && t.joinedSources.empty()) {
    const int32_t end = std::min(l.memo.declCursor + kReach, static_cast<int32_t>(t.symbols.size()) - 1);
    for (int32_t id = l.memo.declCursor + 1; id <= end; ++id) {
      const Symbol& s = t.symbols[static_cast<size_t>(id)];
      if (s.payload != node || s.kind != kind) continue;
      if (s.name != name || s.scope != scope || (s.flags & (kSymChained | kSymShadowed))) break;
      l.memo.declCursor = id;
      return id;
    }
  }
  // After an #undef a name is visible only up to it: the symbol a
  // declaration made is the one visible at the declaration itself, not the
  // one a later declaration of the name made, nor none at all.
  SymbolTable& symbols = *l.symbols;
  const int32_t savedUse = symbols.useNode;
  if (symbols.closedRanges != 0) symbols.useNode = node;
  const int32_t found = LookupInScopeAs(symbols, scope, name, false);
  symbols.useNode = savedUse;
  if (found > 0) l.memo.declCursor = found;
  return found;
}

const std::string& NameText(Lowerer& l, int32_t name) {
  static const std::string kNone;
  if (name <= 0) return kNone;
  if (static_cast<size_t>(name) >= l.memo.nameTextIndex.size())
    l.memo.nameTextIndex.resize(static_cast<size_t>(name) + 1, 0);
  int32_t& slot = l.memo.nameTextIndex[static_cast<size_t>(name)];
  if (slot == 0) {
    l.memo.nameTexts.push_back(LowerAscii(InternedText(*l.interner, name)));
    slot = static_cast<int32_t>(l.memo.nameTexts.size());
  }
  return l.memo.nameTexts[static_cast<size_t>(slot - 1)];
}

std::string RawNameText(const Lowerer& l, int32_t name) { return InternedText(*l.interner, name); }

int32_t Intern(Lowerer& l, std::string_view text) { return InternName(*l.interner, text); }

// ---------------------------------------------------------------------------
// MIR types

int32_t MirTypeByteSize(uint32_t type) {
  switch (type) {
    case kMirI8: return 1;
    case kMirI16: return 2;
    case kMirI32: case kMirF32: return 4;
    case kMirI128: case kMirV2i64: return 16;
    default: return 8;
  }
}


// ---------------------------------------------------------------------------
// Language types

int BuiltinOfSlow(const Lowerer& l, int32_t type) {
  // Asked of nearly every value the lowering meets, so answers are kept.
  const bool memo = type > 0 && static_cast<size_t>(type) < l.types->entries.size();
  const int32_t stripped = StripByref(l, type);
  const int builtin = TypeKindOf(*l.types, stripped) == kTkBuiltin ? TypeBuiltinOf(*l.types, stripped) : 0;
  if (memo && builtin >= 0 && builtin < 255) {
    if (static_cast<size_t>(type) >= l.memo.builtinMemo.size())
      l.memo.builtinMemo.resize(l.types->entries.size() + 64, 0);
    l.memo.builtinMemo[static_cast<size_t>(type)] = static_cast<uint8_t>(builtin + 1);
  }
  return builtin;
}

int32_t BuiltinType(int builtin) { return BuiltinTypeId(builtin); }

int32_t LowerBinaryResultType(Lowerer& l, int32_t op, int32_t left, int32_t right) {
  const uint32_t h = (static_cast<uint32_t>(op) * 31u + static_cast<uint32_t>(left)) * 2654435761u ^
                     static_cast<uint32_t>(right) * 40503u;
  LowerMemo::BinaryTypeAnswer& a = l.memo.binaryTypeCache[(h >> 7) & 63];
  if (op != 0 && a.op == op && a.left == left && a.right == right) return a.result;
  const int32_t result = BinaryResultType(*l.types, op, left, right);
  if (op != 0) a = {op, left, right, result};
  return result;
}

MirType LowerMirTypeSlow(const Lowerer& l, int32_t type) {
  const MirType m = MirTypeOf(type, *l.types);
  const size_t at = static_cast<size_t>(type);
  if (type > 0 && at < l.types->entries.size()) {
    if (at >= l.memo.mirTypeMemo.size()) l.memo.mirTypeMemo.resize(l.types->entries.size() + 64, 0);
    l.memo.mirTypeMemo[at] = static_cast<uint8_t>(m + 1);
  }
  return m;
}

static int32_t TypeSizeNow(const Lowerer& l, int32_t type) {
  if (l.udtLayouts) {
    const int64_t size = UdtSizeOf(*l.udtLayouts, *l.types, type);
    return size > 0 && size < kUdtSizeLimit ? static_cast<int32_t>(size) : 0;
  }
  // Without the layout table a record has no known size.
  return TypeKindOf(*l.types, TypeUnqualified(*l.types, type)) == kTkUdt ? 0 : TypeSizeOf(*l.types, type);
}

int32_t TypeSizeSlow(const Lowerer& l, int32_t type) {
  if (type <= 0) return 0;
  const int32_t size = TypeSizeNow(l, type);
  const size_t at = static_cast<size_t>(type);
  if (at < l.types->entries.size()) {
    if (at >= l.memo.typeSizeMemo.size()) l.memo.typeSizeMemo.resize(l.types->entries.size() + 64, -1);
    l.memo.typeSizeMemo[at] = size;
  }
  return size;
}


int32_t StringDescriptorSize(const Lowerer& l) {
  return l.types && l.types->layout.stringBytes > 0 ? l.types->layout.stringBytes : 3 * PointerBits(l) / 8;
}

MirOpcode MirBinaryOpcode(uint16_t op, MirType type, bool isUnsigned) {
  const bool f = IsFloatMirType(type);
  switch (op) {
    case TK_EQ: return f ? kMirOpFCmpEq : kMirOpICmpEq;
    case TK_NE: return f ? kMirOpFCmpNe : kMirOpICmpNe;
    case TK_LT: return f ? kMirOpFCmpLt : isUnsigned ? kMirOpICmpUlt : kMirOpICmpSlt;
    case TK_LE: return f ? kMirOpFCmpLe : isUnsigned ? kMirOpICmpUle : kMirOpICmpSle;
    case TK_GT: return f ? kMirOpFCmpGt : isUnsigned ? kMirOpICmpUgt : kMirOpICmpSgt;
    case TK_GE: return f ? kMirOpFCmpGe : isUnsigned ? kMirOpICmpUge : kMirOpICmpSge;
    case TK_PLUS: return kMirOpAdd;
    case TK_MINUS: return kMirOpSub;
    case TK_STAR: return kMirOpMul;
    case TK_SLASH: return kMirOpFDiv;
    case TK_BACKSLASH: return isUnsigned ? kMirOpUDiv : kMirOpSDiv;
    case KW_MOD: return isUnsigned ? kMirOpURem : kMirOpSRem;
    case KW_AND: return kMirOpAnd;
    case KW_OR: return kMirOpOr;
    case KW_XOR: return kMirOpXor;
    case KW_SHL: return kMirOpShl;
    case KW_SHR: return isUnsigned ? kMirOpLShr : kMirOpAShr;
    default: return kMirOpNone;
  }
}


// ---------------------------------------------------------------------------
// Blocks and instructions


namespace {

// `base` followed by the decimal number, interned; made in place, as every
// block and temporary slot is named so.
int32_t InternNumberedText(Lowerer& l, std::string_view base, size_t number) {
  char text[96];
  if (base.size() > sizeof text - 24) return Intern(l, std::string(base) + std::to_string(number));
  std::memcpy(text, base.data(), base.size());
  char* end = std::to_chars(text + base.size(), text + sizeof text, number).ptr;
  return Intern(l, std::string_view(text, static_cast<size_t>(end - text)));
}

// Whether two texts of `n` bytes are equal; the short ones that name
// blocks and temporaries are compared in two overlapping words each,
// without a call.
inline bool SameBytes(const char* a, const char* b, size_t n) {
  if (n >= 8 && n <= 16) {
    uint64_t a0, a1, b0, b1;
    std::memcpy(&a0, a, 8);
    std::memcpy(&b0, b, 8);
    std::memcpy(&a1, a + n - 8, 8);
    std::memcpy(&b1, b + n - 8, 8);
    return a0 == b0 && a1 == b1;
  }
  if (n >= 4 && n < 8) {
    uint32_t a0, a1, b0, b1;
    std::memcpy(&a0, a, 4);
    std::memcpy(&b0, b, 4);
    std::memcpy(&a1, a + n - 4, 4);
    std::memcpy(&b1, b + n - 4, 4);
    return a0 == b0 && a1 == b1;
  }
  return std::memcmp(a, b, n) == 0;
}

// Whether a numbered-names entry is the one of `base`.
inline bool IsNumberedBase(const LowerMemo::NumberedNames& known, std::string_view base) {
  return known.base.size() == base.size() && SameBytes(known.base.data(), base.data(), base.size());
}

// Numbers past a few thousand are rare; they are not worth keeping.
constexpr size_t kKeptNumbers = 4096;

// InternNumbered past its answer from the hint: a base or a number met for
// the first time, or one past those kept.
[[gnu::noinline]] int32_t InternNumberedSlow(Lowerer& l, std::string_view base, size_t number) {
  if (number >= kKeptNumbers) return InternNumberedText(l, base, number);
  const auto same = [&](size_t at) { return IsNumberedBase(l.memo.numberedNames[at], base); };
  std::pair<const char*, uint32_t>& hint =
      l.memo.numberedByAddress[(reinterpret_cast<uintptr_t>(base.data()) >> 3 ^ base.size()) & 63];
  size_t at = hint.second - 1;
  if (hint.first != base.data() || hint.second == 0 || !same(at)) {
    at = 0;
    while (at < l.memo.numberedNames.size() && !same(at)) ++at;
    if (at == l.memo.numberedNames.size())
      l.memo.numberedNames.push_back(LowerMemo::NumberedNames{std::string(base), {}});
    hint = {base.data(), static_cast<uint32_t>(at + 1)};
  }
  std::vector<int32_t>& ids = l.memo.numberedNames[at].ids;
  if (number >= ids.size()) ids.resize(number + 1, 0);
  if (ids[number] == 0) ids[number] = InternNumberedText(l, base, number);
  return ids[number];
}

// The same name through the unit's cache of numbered names: a base met
// through its hint and a number named before (nearly every block and
// temporary slot) are answered in line.
inline int32_t InternNumbered(Lowerer& l, std::string_view base, size_t number) {
  const std::pair<const char*, uint32_t>& hint =
      l.memo.numberedByAddress[(reinterpret_cast<uintptr_t>(base.data()) >> 3 ^ base.size()) & 63];
  if (hint.first == base.data() && hint.second != 0) {
    const LowerMemo::NumberedNames& known = l.memo.numberedNames[hint.second - 1];
    if (IsNumberedBase(known, base) && number < known.ids.size() && known.ids[number] != 0)
      return known.ids[number];
  }
  return InternNumberedSlow(l, base, number);
}

}  // namespace

// The blocks of the staged function that have a staging list (see
// Lowerer::stagedBlocks).
static void NoteStagedBlocks(Lowerer& l) {
  l.stagedBlocks = static_cast<uint32_t>(std::min(l.stagedInsts.size(), l.stagedFn->blocks.size()));
}

int32_t NewBlock(Lowerer& l, std::string_view base) {
  MirFunction& fn = *l.fn;
  const int32_t index = static_cast<int32_t>(fn.blocks.size());
  // Procedures seldom have fewer blocks; growing from one moves every block.
  if (fn.blocks.capacity() == 0) fn.blocks.reserve(8);
  fn.blocks.emplace_back();
  MirBlock& b = fn.blocks.back();
  b.name = InternNumbered(l, base, static_cast<size_t>(index));
  b.target = -1;
  b.target2 = -1;
  ++l.stats->blocks;
  if (l.stagedFn == &fn) NoteStagedBlocks(l);
  return index;
}

OuterFunction EnterGeneratedFunction(Lowerer& l, MirFunction* fn) {
  const OuterFunction outer{l.fn, l.block, l.procSymbol, l.procScope};
  l.fn = fn;
  l.elementFn = nullptr;
  l.procSymbol = 0;
  l.procScope = 0;
  ++l.stats->functions;
  l.block = NewBlock(l, "entry");
  return outer;
}

void LeaveGeneratedFunction(Lowerer& l, const OuterFunction& outer) {
  l.fn = outer.fn;
  l.block = outer.block;
  l.procSymbol = outer.procSymbol;
  l.procScope = outer.procScope;
}

namespace {

// The block without moving its staged instructions.
MirBlock& RawBlockAt(Lowerer& l, int32_t block) {
  if (!l.fn || block < 0 || block >= static_cast<int32_t>(l.fn->blocks.size())) SyntaxTreeIndexFault("MIR block");
  return l.fn->blocks[static_cast<size_t>(block)];
}

const std::vector<MirInst>* StagedOf(const Lowerer& l, int32_t block) {
  if (l.stagedFn != l.fn || block < 0 || static_cast<size_t>(block) >= l.stagedInsts.size()) return nullptr;
  return &l.stagedInsts[static_cast<size_t>(block)];
}

// Before a function is finished its blocks may still grow or be rewritten
// (the error frame's code goes in at the entry and around the calls), so
// they take storage of their own, which grows in place; a slice of the
// store left behind by a list that grew would stay unused until the module
// goes. A finished function's instructions go into the store exactly.
void MoveStaged(Lowerer& l, std::vector<MirInst>& staged, MirInstList& to, bool finished) {
  if (staged.empty()) return;
  if (finished && l.module) FillMirInstList(to, l.module->instStore, staged.data(), staged.size());
  else to.insert(to.end(), staged.begin(), staged.end());
  staged.clear();
}

void SettleBlocks(Lowerer& l, MirFunction& fn) {
  if (!l.module) return;
  for (MirBlock& b : fn.blocks) SettleMirInstList(b.insts, l.module->instStore);
  // The list of blocks grew by doubling: it keeps exact room, and the
  // room it grew into goes back to the arena, where the next function's
  // list takes it as it grows the same way. Moving a block keeps its
  // slice of the store.
  static_assert(std::is_nothrow_move_constructible_v<MirBlock>);
  if (fn.blocks.capacity() > fn.blocks.size()) fn.blocks.shrink_to_fit();
}

}  // namespace

MirBlock& BlockAt(Lowerer& l, int32_t block) {
  MirBlock& b = RawBlockAt(l, block);
  if (l.stagedFn == l.fn && static_cast<size_t>(block) < l.stagedInsts.size())
    MoveStaged(l, l.stagedInsts[static_cast<size_t>(block)], b.insts, false);
  return b;
}

void SetAliasFrom(Lowerer& l, int32_t block, size_t from, MirAlias alias) {
  if (!l.fn || block < 0 || block >= static_cast<int32_t>(l.fn->blocks.size())) return;
  MirInstList& insts = BlockAt(l, block).insts;
  for (size_t i = from; i < insts.size(); ++i) {
    MirInst& in = insts.begin()[i];
    if (in.op == kMirOpLoad || in.op == kMirOpStore || in.op == kMirOpCallRtl) in.alias = alias;
  }
}

size_t BlockInstCountSlow(const Lowerer& l, int32_t block) {
  if (!l.fn || block < 0 || block >= static_cast<int32_t>(l.fn->blocks.size())) return 0;
  const std::vector<MirInst>* staged = StagedOf(l, block);
  return l.fn->blocks[static_cast<size_t>(block)].insts.size() + (staged ? staged->size() : 0);
}

namespace {

// The module's index of the function; lowering works on the newest
// functions, so the search starts at the end.
int32_t FunctionIndexOf(const Lowerer& l, const MirFunction* fn) {
  const auto& functions = l.module->functions;
  for (size_t i = functions.size(); i-- > 0;)
    if (functions[i].get() == fn) return static_cast<int32_t>(i);
  return -1;
}

// Packs the finished function `index` of the module, its staged
// instructions with it (see kLowerPackFinished); false when it is not the
// module's. Nothing reads a packed function's slots or blocks before the
// module is unpacked.
bool PackFinishedFunction(Lowerer& l, MirFunction& fn, int32_t index) {
  if (index < 0) return false;
  const size_t staged = l.stagedFn == &fn ? std::min(l.stagedInsts.size(), fn.blocks.size()) : 0;
  PackMirFunction(*l.module, index, l.stagedInsts.data(), staged);
  for (size_t b = 0; b < staged; ++b) l.stagedInsts[b].clear();
  if (l.stagedFn == &fn) {
    l.stagedFn = nullptr;
    l.stagedBlocks = 0;
  }
  return true;
}

bool PacksFinished(const Lowerer& l) { return l.module && (l.options & kLowerPackFinished); }

}  // namespace

void FlushStagedInsts(Lowerer& l) {
  MirFunction* fn = l.stagedFn;
  l.stagedFn = nullptr;
  l.stagedBlocks = 0;
  if (!fn) return;
  const size_t n = std::min(l.stagedInsts.size(), fn->blocks.size());
  for (size_t b = 0; b < n; ++b) MoveStaged(l, l.stagedInsts[b], fn->blocks[b].insts, false);
}

void SettleFunctionInsts(Lowerer& l) {
  if (!l.fn) return;
  if (PacksFinished(l) && PackFinishedFunction(l, *l.fn, FunctionIndexOf(l, l.fn))) return;
  if (l.stagedFn == l.fn) {
    const size_t n = std::min(l.stagedInsts.size(), l.fn->blocks.size());
    for (size_t b = 0; b < n; ++b) MoveStaged(l, l.stagedInsts[b], l.fn->blocks[b].insts, true);
    l.stagedFn = nullptr;
    l.stagedBlocks = 0;
  }
  SettleBlocks(l, *l.fn);
}

void SettleModuleInsts(Lowerer& l) {
  const bool packs = PacksFinished(l);
  if (packs && l.stagedFn) (void)PackFinishedFunction(l, *l.stagedFn, FunctionIndexOf(l, l.stagedFn));
  FlushStagedInsts(l);
  if (!l.module) return;
  // Functions packed before hold no slot or block now and leave no record.
  auto& functions = l.module->functions;
  for (size_t i = 0; i < functions.size(); ++i)
    if (functions[i] && !(packs && PackFinishedFunction(l, *functions[i], static_cast<int32_t>(i))))
      SettleBlocks(l, *functions[i]);
}


bool CurrentBlockTerminated(Lowerer& l) { return BlockOpen(l) && RawBlockAt(l, l.block).termKind != kMirTermNone; }

// The file and line of a global offset, as LineAtOffset answers; the line
// last asked about is kept with its span, since statements come in source
// order and several sit on one line or near it.
static void SetLineSpan(Lowerer& l, int32_t file, const SourceFile& f, int32_t line) {
  l.memo.lineSpanFile = file;
  l.memo.lineSpanSource = &f;
  l.memo.lineSpanLine = line;
  l.memo.lineSpanFrom = f.base + f.lineStarts[static_cast<size_t>(line - 1)];
  l.memo.lineSpanTo = static_cast<size_t>(line) < f.lineStarts.size() ? f.base + f.lineStarts[static_cast<size_t>(line)]
                                                                  : f.base + f.length() + 1;
}

// LineOfOffset past the line kept and the one after it; out of line, so
// that the common answers save no registers for the searches.
[[gnu::noinline]] static int32_t LineOfOffsetFar(Lowerer& l, int32_t global, int32_t& line) {
  if (global > 0 && l.memo.lineSpanFile != 0 && global >= l.memo.lineSpanFrom) {
    if (global < l.memo.lineSpanTo) {
      line = l.memo.lineSpanLine;
      return l.memo.lineSpanFile;
    }
    // The next statement mostly sits a few lines further down.
    const SourceFile* f = l.memo.lineSpanSource;
    if (f && global <= f->base + f->length()) {
      for (int32_t step = 0; step < 8 && global >= l.memo.lineSpanTo; ++step)
        SetLineSpan(l, l.memo.lineSpanFile, *f, l.memo.lineSpanLine + 1);
      if (global < l.memo.lineSpanTo) {
        line = l.memo.lineSpanLine;
        return l.memo.lineSpanFile;
      }
      // Further down (the next procedure, say): the lines after this one
      // are searched, nearest first, rather than the whole file.
      const std::vector<int32_t>& starts = f->lineStarts;
      const int32_t local = global - f->base;
      size_t from = static_cast<size_t>(l.memo.lineSpanLine), width = 16;
      while (from + width < starts.size() && starts[from + width] <= local) {
        from += width;
        width *= 2;
      }
      const auto end = starts.begin() + static_cast<std::ptrdiff_t>(std::min(starts.size(), from + width + 1));
      const int32_t found =
          static_cast<int32_t>(std::upper_bound(starts.begin() + static_cast<std::ptrdiff_t>(from), end, local) -
                               starts.begin());
      SetLineSpan(l, l.memo.lineSpanFile, *f, found);
      line = found;
      return l.memo.lineSpanFile;
    }
  }
  const int32_t file = LineAtOffset(*l.sources, global, line);
  l.memo.lineSpanFile = 0;
  const SourceFile* f = file ? SourceFileAt(*l.sources, file) : nullptr;
  if (f && line >= 1 && static_cast<size_t>(line) <= f->lineStarts.size()) SetLineSpan(l, file, *f, line);
  return file;
}

// The line kept, or one of the few after it, where nearly every next
// statement is, answered in line; the file's last line is left to
// LineOfOffsetFar.
static inline int32_t LineOfOffsetNear(Lowerer& l, int32_t global, int32_t& line) {
  if (global > 0 && l.memo.lineSpanFile != 0 && global >= l.memo.lineSpanFrom) {
    if (global < l.memo.lineSpanTo) {
      line = l.memo.lineSpanLine;
      return l.memo.lineSpanFile;
    }
    if (const SourceFile* f = l.memo.lineSpanSource) {
      // The kept line ends at starts[k] (k its number), where `global` is
      // or past it; the line found is the first whose end lies beyond.
      const std::vector<int32_t>& starts = f->lineStarts;
      const int32_t local = global - f->base;
      size_t k = static_cast<size_t>(l.memo.lineSpanLine);
      for (int32_t step = 0; step < 4 && k + 1 < starts.size(); ++step, ++k) {
        if (local < starts[k + 1]) {
          l.memo.lineSpanFrom = f->base + starts[k];
          l.memo.lineSpanTo = f->base + starts[k + 1];
          l.memo.lineSpanLine = static_cast<int32_t>(k + 1);
          line = l.memo.lineSpanLine;
          return l.memo.lineSpanFile;
        }
      }
    }
  }
  return LineOfOffsetFar(l, global, line);
}

int32_t LineOfOffset(Lowerer& l, int32_t global, int32_t& line) { return LineOfOffsetNear(l, global, line); }

int32_t StatementLine(Lowerer& l) {
  if (l.memo.lineNode == l.stmtNode && l.memo.lineFn == l.fn) return l.memo.line;
  l.memo.lineNode = l.stmtNode;
  l.memo.lineFn = l.fn;
  l.memo.line = 0;
  if (l.stmtNode > 0 && l.sources && l.fn->dbgFile != 0) {
    int32_t line = 0;
    const int32_t file = LineOfOffsetNear(l, static_cast<int32_t>(NodeOffsetAt(*l.tree, l.stmtNode)), line);
    if (file + 1 == l.fn->dbgFile) l.memo.line = line;
  }
  return l.memo.line;
}

int32_t PairedEndOffset(const std::vector<int32_t>& pairs, int32_t node) {
  size_t lo = 0, hi = pairs.size() / 2;
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    if (pairs[2 * mid] < node) lo = mid + 1;
    else hi = mid;
  }
  return lo < pairs.size() / 2 && pairs[2 * lo] == node ? pairs[2 * lo + 1] : 0;
}

int32_t LoopEndOffset(const Lowerer& l, int32_t loop) { return PairedEndOffset(l.tree->loopEndPairs, loop); }

int32_t LineInFunction(Lowerer& l, int32_t offset) {
  if (!l.sources || !l.fn || l.fn->dbgFile == 0 || offset <= 0) return 0;
  int32_t line = 0;
  const int32_t file = LineOfOffsetNear(l, offset, line);
  return file + 1 == l.fn->dbgFile ? line : 0;
}

int32_t LoopEndLine(Lowerer& l, int32_t loop) { return LineInFunction(l, LoopEndOffset(l, loop)); }

void PinLoopEndLine(Lowerer& l, int32_t loop) {
  const int32_t line = LoopEndLine(l, loop);
  if (line > 0) PinStatementLine(l, line);
}

void PinStatementLine(Lowerer& l, int32_t line) {
  l.memo.lineNode = l.stmtNode;
  l.memo.lineFn = l.fn;
  l.memo.line = line;
}

// The skip-site line of the refusal a store or a direct call `inst` meets
// in `fn`, 0 for none (a store makes no value; see ValueMade for the rest).
[[gnu::always_inline]] static inline int32_t RefusalOf(const Lowerer& l, const MirFunction& fn, const MirInst& inst) {
  const uint32_t op = inst.op;
  if (op == kMirOpStore) {
    if (inst.b.kind == kMirValNone) return 90;
    // A store of one scalar type into a slot of another (a declaration
    // that names a parameter again, say) is not compiled rather than
    // emitted malformed.
    if (inst.a.kind == kMirValSlot && inst.a.payload >= 0 && static_cast<size_t>(inst.a.payload) < fn.slots.size()) {
      const MirType dest = fn.slots[static_cast<size_t>(inst.a.payload)].type;
      if (dest != kMirAgg && inst.b.type != kMirVoid && inst.b.type != kMirAgg && inst.b.type != dest) return 95;
    }
  } else if (op == kMirOpCall) {
    // A direct call whose arguments do not fill the callee's parameters (a
    // procedure whose declaration did not type, say) is not compiled
    // rather than emitted malformed.
    if (inst.callee >= 0 && static_cast<size_t>(inst.callee) < l.module->functions.size()) {
      const MirFunction* target = l.module->functions[static_cast<size_t>(inst.callee)].get();
      if (target && (target->isVariadic ? inst.argCount < target->paramCount : inst.argCount != target->paramCount))
        return 110;
    }
  }
  return 0;
}

// 1 when `inst` makes a value (a temporary numbered next), 0 when it makes
// none, -1 when it is a value-making opcode without a type, which only a
// call may be (refused at skip-site line 100).
[[gnu::always_inline]] static inline int32_t ValueMade(const MirInst& inst) {
  const uint32_t op = inst.op;
  if (op < 1 || op > 67 || kMirOpcodeRows[op].result == 0) return 0;
  if (inst.type != kMirVoid) return 1;
  return op == kMirOpCall || op == kMirOpCallInd || op == kMirOpCallRtl ? 0 : -1;
}

// EmitInst in full: the refusals, a new line, a new function's staging and
// a staging list out of room. Out of line, so the common emit saves no
// registers for them.
[[gnu::noinline]] static MirValue EmitInstSlow(Lowerer& l, const MirInst& inst) {
  if (!BlockOpen(l)) return ZeroResult();
  if (const int32_t refusal = RefusalOf(l, *l.fn, inst)) {
    NoteSkipSite(l, "src\\mir\\lowerutil", refusal);
    return ZeroResult();
  }
  const int32_t made = ValueMade(inst);
  if (made < 0) {
    NoteSkipSite(l, "src\\mir\\lowerutil", 100);
    return ZeroResult();
  }
  const int32_t result = made ? l.fn->tempCount++ : 0;
  const int32_t line = StatementLine(l);
  RawBlockAt(l, l.block);
  if (l.stagedFn != l.fn) {
    FlushStagedInsts(l);
    l.stagedFn = l.fn;
  }
  if (static_cast<size_t>(l.block) >= l.stagedInsts.size()) l.stagedInsts.resize(l.fn->blocks.size());
  NoteStagedBlocks(l);
  std::vector<MirInst>& staged = l.stagedInsts[static_cast<size_t>(l.block)];
  staged.push_back(inst);
  MirInst& placed = staged.back();
  placed.result = result;
  placed.line = line;
  ++l.stats->instructions;
  return result ? MirTempValue(result, placed.type) : ZeroResult();
}

// EmitInst's common path, where `made` is ValueMade(inst): a helper that
// emits one fixed opcode knows it (and which refusals apply) at compile time.
[[gnu::always_inline]] static inline MirValue EmitInstMaking(Lowerer& l, const MirInst& inst, int32_t made) {
  // Nearly every instruction goes into a block of the function staged now,
  // on the line known for its statement, into a list with room, and is not
  // refused: it is put in place here.
  // (With no function staged `stagedBlocks` is 0, which also refuses a
  // null function; a negative block is refused as a large unsigned one.)
  MirFunction* const fn = l.fn;
  const int32_t block = l.block;
  if (static_cast<uint32_t>(block) >= l.stagedBlocks || l.stagedFn != fn || l.memo.lineNode != l.stmtNode ||
      l.memo.lineFn != fn)
    return EmitInstSlow(l, inst);
  std::vector<MirInst>& staged = l.stagedInsts[static_cast<size_t>(block)];
  if (staged.size() == staged.capacity() || made < 0 || RefusalOf(l, *fn, inst) != 0) return EmitInstSlow(l, inst);
  const int32_t result = made ? fn->tempCount++ : 0;
  staged.push_back(inst);
  MirInst& placed = staged.back();
  placed.result = result;
  placed.line = l.memo.line;
  ++l.stats->instructions;
  return result ? MirTempValue(result, placed.type) : ZeroResult();
}

MirValue EmitInst(Lowerer& l, const MirInst& inst) { return EmitInstMaking(l, inst, ValueMade(inst)); }

// ValueMade of a const, an alloca or a load, which make a value whenever
// typed.
static inline int32_t TypedValueMade(MirType type) { return type != kMirVoid ? 1 : -1; }

MirValue EmitUnary(Lowerer& l, MirOpcode op, MirType type, MirValue a) {
  if (a.kind == kMirValNone) return ZeroResult();
  MirInst i;
  i.op = op;
  i.type = type;
  i.a = a;
  return EmitInstMaking(l, i, ValueMade(i));
}

MirValue EmitBinary(Lowerer& l, MirOpcode op, MirType type, MirValue a, MirValue b) {
  if (a.kind == kMirValNone || b.kind == kMirValNone) return ZeroResult();
  MirInst i;
  i.op = op;
  i.type = type;
  i.a = a;
  i.b = b;
  return EmitInstMaking(l, i, ValueMade(i));
}

MirValue EmitFieldAddr(Lowerer& l, MirValue base, int64_t offset) {
  MirInst i;
  i.op = kMirOpFieldAddr;
  i.type = kMirPtr;
  i.a = base;
  i.imm = offset;
  return EmitInstMaking(l, i, 1);
}

MirInst DirectCallInst(Lowerer& l, MirType type, int32_t callee, int32_t argCount) {
  MirInst i;
  i.op = kMirOpCall;
  i.type = type;
  i.callee = callee;
  i.argStart = static_cast<int32_t>(l.module->argPool.size() / 2);
  i.argCount = argCount;
  return i;
}

MirValue EmitCallRtlInst(Lowerer& l, MirType type, int32_t callee, int32_t argStart, int32_t argCount) {
  MirInst i;
  i.op = kMirOpCallRtl;
  i.type = type;
  i.argStart = argStart;
  i.argCount = argCount;
  i.callee = callee;
  // A call makes no value when untyped, and no refusal is for call.rtl.
  return EmitInstMaking(l, i, type != kMirVoid ? 1 : 0);
}

void SetTerminator(Lowerer& l, MirTermKind kind, int32_t target, int32_t target2, MirValue value) {
  if (!BlockOpen(l)) return;
  MirBlock* b = &RawBlockAt(l, l.block);
  if (b->termKind != kMirTermNone) return;
  if (kind == kMirTermRet && value.kind != kMirValNone) {
    const MirType r = l.fn->retType;
    if (r != kMirVoid && r != kMirAgg && value.type != kMirVoid && value.type != kMirAgg && value.type != r) {
      // The value's own signedness is not known here; callers that hold an
      // unsigned value convert it before (see ReturnValueOf).
      value = ConvertValue(l, value, r, false, false);
      // The conversion's instructions may have moved where the block is.
      b = &RawBlockAt(l, l.block);
    }
  }
  b->termKind = kind;
  b->target = target;
  b->target2 = target2;
  b->termValue = value;
}

void EmitBranch(Lowerer& l, int32_t target) {
  // SetTerminator's work for a branch, which converts no value, with the
  // block read once.
  if (!BlockOpen(l)) return;
  MirBlock& b = RawBlockAt(l, l.block);
  if (b.termKind != kMirTermNone) return;
  b.termKind = kMirTermBr;
  b.target = target;
  b.target2 = -1;
  b.termValue = ZeroResult();
}

void EmitBranchOnLine(Lowerer& l, int32_t target, int32_t line) {
  if (!BlockOpen(l) || CurrentBlockTerminated(l)) return;
  EmitBranch(l, target);
  if (line <= 0) return;
  MirBlock& b = RawBlockAt(l, l.block);
  b.jumpOnLine = 1;
  b.termValue2 = MirIntValue(line, kMirI32);
}

// ---------------------------------------------------------------------------
// Constants

MirValue EmitConst(Lowerer& l, int64_t value, MirType type) {
  MirInst i;
  i.op = kMirOpConst;
  i.type = type;
  i.imm = value;
  i.immHigh = value < 0 ? -1 : 0;
  if (IsFloatMirType(type)) i.fimm = static_cast<double>(value);
  return EmitInstMaking(l, i, TypedValueMade(type));
}

MirValue EmitFloatConst(Lowerer& l, double value, MirType type) {
  MirInst i;
  i.op = kMirOpConst;
  i.type = type;
  i.fimm = value;
  return EmitInstMaking(l, i, TypedValueMade(type));
}

MirValue EmitZeroConst(Lowerer& l, MirType type) {
  MirInst i;
  i.op = kMirOpConst;
  i.type = type;
  return EmitInstMaking(l, i, TypedValueMade(type));
}

// ---------------------------------------------------------------------------
// Conversions

MirValue ToBool(Lowerer& l, MirValue v) {
  if (v.kind == kMirValNone || v.type == kMirPtr || v.type == kMirVoid) return v;
  MirValue zero = EmitZeroConst(l, v.type);
  return EmitBinary(l, IsFloatMirType(v.type) ? kMirOpFCmpNe : kMirOpICmpNe, kMirI8, v, zero);
}

MirValue ConvertValue(Lowerer& l, MirValue v, MirType t, bool srcUnsigned, bool dstUnsigned) {
  const MirType s = v.type;
  if (v.kind == kMirValNone || s == t || s == kMirVoid || t == kMirVoid) return v;
  if (s == kMirAgg || t == kMirAgg) {
    if (s == kMirAgg && t == kMirPtr && (v.kind == kMirValSlot || v.kind == kMirValGlobal)) {
      v.type = kMirPtr;
      return v;
    }
    return ZeroResult();
  }
  if (s == kMirPtr || t == kMirPtr) {
    const MirType w = PointerBits(l) == 32 ? kMirI32 : kMirI64;
    if (t == kMirPtr) {
      MirValue wide = ConvertValue(l, v, w, srcUnsigned, false);
      return EmitUnary(l, kMirOpBitcast, kMirPtr, wide);
    }
    MirValue word = EmitUnary(l, kMirOpBitcast, w, v);
    return ConvertValue(l, word, t, false, false);
  }
  if (IsFloatMirType(s) && IsFloatMirType(t))
    return EmitUnary(l, MirTypeBits(t) >= MirTypeBits(s) ? kMirOpFPExt : kMirOpFPTrunc, t, v);
  if (IsFloatMirType(s)) {
    MirValue r = EmitUnary(l, kMirOpNearbyInt, s, v);
    const int32_t n = MirTypeBits(t);
    if (dstUnsigned && n >= 64) return EmitUnary(l, kMirOpFPToUI, t, r);
    if (n >= 32 && !(dstUnsigned && n < 64)) return EmitUnary(l, kMirOpFPToSI, t, r);
    MirValue wide = EmitUnary(l, kMirOpFPToSI, n < 32 ? kMirI32 : kMirI64, r);
    return EmitUnary(l, kMirOpTrunc, t, wide);
  }
  if (IsFloatMirType(t)) return EmitUnary(l, srcUnsigned ? kMirOpUIToFP : kMirOpSIToFP, t, v);
  const int32_t sb = MirTypeBits(s), tb = MirTypeBits(t);
  if (tb < sb) return EmitUnary(l, kMirOpTrunc, t, v);
  if (tb == sb) return v;
  return EmitUnary(l, srcUnsigned ? kMirOpZExt : kMirOpSExt, t, v);
}

MirValue ConvertValueForTypesSlow(Lowerer& l, MirValue v, MirType t, int32_t srcType, int32_t dstType) {
  if (v.kind == kMirValNone || ConversionKeepsValue(l, v, t, srcType, dstType)) return v;
  // A value of a user type becomes a scalar through its cast operator.
  if (MirValue cast; ConvertUdtValue(l, v, t, srcType, dstType, cast)) return cast;
  if (IsBoolType(l, dstType) && v.type != kMirVoid && v.type != kMirPtr) {
    // A value that already is a truth value of the target's form stays.
    if (IsBoolType(l, srcType) && v.type == t) return v;
    return ConvertValue(l, ToBool(l, v), t, true, true);
  }
  if (IsBoolType(l, srcType) && !IsBoolType(l, dstType) && !(dstType == 0 && t == kMirI8)) {
    MirValue b = ToBool(l, v);
    MirValue zero = EmitZeroConst(l, kMirI8);
    MirValue neg = EmitBinary(l, kMirOpSub, kMirI8, zero, b);
    return ConvertValue(l, neg, t, false, false);
  }
  if (t == kMirAgg && v.type == kMirPtr) {
    const int32_t size = TypeSize(l, dstType);
    if (size > 0) return EmitLoad(l, v, kMirAgg, size);
  }
  return ConvertValue(l, v, t, IsUnsignedType(l, srcType), IsUnsignedType(l, dstType));
}

// ---------------------------------------------------------------------------
// Memory

namespace {

// The alias class of an access `in` through its address `a`: element
// storage for an element address of an array of plain values (an array
// variable's own, with its key), else anything.
void SetAccessAlias(const Lowerer& l, MirInst& in) {
  const MirValue address = in.a;
  if (address.kind != kMirValTemp || l.elementFn != l.fn) return;
  const size_t t = static_cast<size_t>(address.payload);
  const int64_t key = t < l.elementTemps.size() ? l.elementTemps[t] : 0;
  if (key == 0) return;
  in.alias = key == kElementOfAnyArray ? kMirAliasNotArrayFields : kMirAliasArrayVariableElements;
  if (key != kElementOfAnyArray) in.immHigh = key;
}

}  // namespace

int64_t ElementAddressKey(const Lowerer& l, MirValue address) {
  if (address.kind != kMirValTemp || l.elementFn != l.fn) return 0;
  const size_t t = static_cast<size_t>(address.payload);
  return t < l.elementTemps.size() ? l.elementTemps[t] : 0;
}

void NoteElementAddress(Lowerer& l, MirValue address, int64_t arrayKey) {
  if (address.kind != kMirValTemp || address.payload <= 0) return;
  if (l.elementFn != l.fn) {
    l.elementFn = l.fn;
    l.elementTemps.clear();
  }
  const size_t t = static_cast<size_t>(address.payload);
  if (t >= l.elementTemps.size()) l.elementTemps.resize(t + 64, 0);
  l.elementTemps[t] = arrayKey;
}

MirValue EmitLoad(Lowerer& l, MirValue address, MirType type, int32_t size) {
  if (address.kind == kMirValNone) return ZeroResult();
  MirInst i;
  i.op = kMirOpLoad;
  i.type = type;
  i.a = address;
  SetAccessAlias(l, i);
  if (type == kMirAgg && size > 0) i.imm = size;
  return EmitInstMaking(l, i, TypedValueMade(type));
}

MirValue EmitStore(Lowerer& l, MirValue address, MirValue value) {
  if (address.kind == kMirValNone) return ZeroResult();
  MirInst i;
  i.op = kMirOpStore;
  i.a = address;
  i.b = value;
  SetAccessAlias(l, i);
  return EmitInstMaking(l, i, 0);
}

void UseSlotMapsSlow(Lowerer& l) {
  // The cells are cleared in place: no allocation for the next function.
  std::fill(l.memo.slotByName.cells.begin(), l.memo.slotByName.cells.end(), 0);
  l.memo.slotByName.count = 0;
  l.memo.slotMapsFn = l.fn;
  if (!l.fn) return;
  // Slots keep their name once added, so putting them again in order gives
  // the map as the adds left it (a later slot of the same name replaces an
  // earlier one).
  const MirList<MirSlot>& slots = l.fn->slots;
  for (size_t i = 0; i < slots.size(); ++i) IntMapPut(l.memo.slotByName, slots[i].name, static_cast<int32_t>(i));
}

void RestartSlotCache(Lowerer& l) {
  l.memo.slotCacheFn = l.fn;
  ++l.memo.slotCacheSerial;
  if (!l.fn) return;
  // As for the name map, a later slot of the same symbol replaces an
  // earlier one. A slot's symbol is one of the table's (SlotOfLocal makes
  // none for another), so the cache is made long enough for each.
  const MirList<MirSlot>& slots = l.fn->slots;
  for (size_t i = 0; i < slots.size(); ++i) {
    const int32_t symbol = slots[i].symbol;
    if (symbol <= 0) continue;
    if (static_cast<size_t>(symbol) >= l.memo.slotCache.size())
      l.memo.slotCache.resize(std::max(l.symbols->symbols.size(), static_cast<size_t>(symbol) + 1) + 64, {0, -1});
    l.memo.slotCache[static_cast<size_t>(symbol)] = {l.memo.slotCacheSerial, static_cast<int32_t>(i)};
  }
}

void ReleaseSlotMaps(Lowerer& l, const MirFunction& fn) {
  // What the cache holds of the function ends with its maps.
  l.memo.slotCacheFn = nullptr;
  ++l.memo.slotCacheSerial;
  if (l.memo.slotMapsFn == &fn) l.memo.slotMapsFn = nullptr;
}

int32_t AddSlot(Lowerer& l, const MirSlot& slot) {
  MirFunction& fn = *l.fn;
  UseSlotMaps(l);
  const int32_t index = static_cast<int32_t>(fn.slots.size());
  MirAppendSlot(fn.slots, slot);
  IntMapPut(l.memo.slotByName, slot.name, index);
  if (slot.symbol > 0) {
    if (std::pair<uint32_t, int32_t>* cached = SlotCacheEntry(l, slot.symbol))
      *cached = {l.memo.slotCacheSerial, index};
  }
  // Every slot's alloca joins block 0, also when block 0 is already closed.
  const int32_t saved = l.block;
  l.block = 0;
  MirInst a;
  a.op = kMirOpAlloca;
  a.type = kMirPtr;
  a.imm = index;
  EmitInstMaking(l, a, 1);
  l.block = saved;
  return index;
}

int32_t NewTempSlot(Lowerer& l, MirType type, int32_t size) {
  MirSlot s;
  s.name = InternNumbered(l, "$tmp", l.fn->slots.size());
  s.type = type;
  s.size = size;
  return AddSlot(l, s);
}

}  // namespace vexa
