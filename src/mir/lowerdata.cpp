// DATA, READ and RESTORE. The unit's DATA statements become one "$data"
// table of (16-bit code, pointer) pairs in source order, ended by the link
// entry 0xFFFF with a null pointer. The code is the byte length of a narrow
// item's text; a wide item's text is kept as UTF-16 and its code is that
// length plus 0x8000; the address of a string literal or of a variable is
// the item 0xFFFE. A narrow text item of a file that is no UTF-8, whose
// bytes are characters of their own, is led by the entry 0x7FFF holding its
// characters as UTF-8: a wide READ target takes those, a narrow one the
// bytes. The runtime's reader converts the item for each READ target.
#include <algorithm>
#include <cstdio>
#include <string>

#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/mir/lowerdata.h"
#include "src/mir/lowerargs.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowerindex.h"
#include "src/mir/lowerustr.h"
#include "src/mir/lowerwide.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/constants/const_eval.h"
#include "symbols/constants/const_fold.h"
#include "symbols/constants/const_value.h"
#include "symbols/tables/node_info.h"
#include "symbols/rtl/rtl_ids.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

// Codes from 0x8000 up mark wide items, 0xFFFE addresses and 0xFFFF links,
// and 0x7FFF the characters of the narrow item after it, so a narrow
// item's text stays below 0x7FFF bytes and a wide one's below 0x7FFE, where
// its code would be read as an address or a link.
constexpr int32_t kDataTextLimit = 0x7FFF;
constexpr int32_t kDataCharsCode = 0x7FFF;
constexpr int32_t kDataWideMark = 0x8000;
constexpr int32_t kDataWideLimit = 0x7FFE;
constexpr int32_t kDataAddressCode = 0xFFFE;
constexpr int32_t kDataLinkCode = 0xFFFF;

// One encoded DATA item: its text, or the global whose address it is.
struct DataItem {
  std::string text;
  // The characters of a narrow text whose bytes are not its characters as
  // UTF-8 (a file read as bytes); empty when they are.
  std::string chars;
  bool wide = false;
  int32_t address = -1;
};

// A text item's text. In a file read as bytes a wide item takes each byte
// as a character, as a wide literal there does; a narrow one keeps its
// bytes and notes its characters when they differ.
template <typename TextOf>
bool EncodeTextItem(Lowerer& l, DataItem& out, TextOf textOf) {
  {
    const WidenSourceBytes widen(l, out.wide);
    if (!textOf(out.text)) return false;
  }
  if (out.wide) return true;
  const WidenSourceBytes widen(l, true);
  std::string chars;
  if (textOf(chars) && chars != out.text) out.chars = std::move(chars);
  return true;
}

int32_t ScopeOf(const Lowerer& l, int32_t node) {
  if (int32_t s = NodeScope(*l.info, node)) return s;
  return l.rootScope;
}

// The number text of a floating constant: as many digits as the value
// needs to read back the same.
std::string FloatText(double d) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17g", d);
  return buf;
}

// Whether a constant's initialiser, or the expression itself, is wide text.
bool IsWideItem(Lowerer& l, int32_t item) {
  if (ExprIsWideString(l, item)) return true;
  const int32_t n = UnaliasNode(l, item);
  const int32_t symbol = NodeSymbol(*l.info, n);
  if (symbol <= 0 || (KindOf(l, n) != N_IDENT && KindOf(l, n) != N_MEMBER)) return false;
  const Symbol* s = SymbolOf(l, symbol);
  if (!s || s->kind != kDeclConst) return false;
  const int32_t type = TypeUnqualified(*l.types, s->type);
  int32_t length = 0;
  return IsUStringKindType(l, type) || StringKindOfType(l, type, length) == 2;
}

// One DATA item: a string literal's characters, an integer constant in
// decimal, a floating constant with 17 significant digits, the text of a
// constant string expression (wide when it is), or the address of a string
// literal or a module variable.
bool EncodeDataItem(Lowerer& l, int32_t item, DataItem& out) {
  const int32_t n = UnaliasNode(l, item);
  const uint16_t k = KindOf(l, n);
  if (k == N_ELIDED) return true;
  if (k == N_ADDROF) {
    const int32_t operand = UnaliasNode(l, UnaryOfNode(*l.tree, n).operand);
    if (KindOf(l, operand) == N_STRING_LIT) {
      out.address = AddStringLiteral(*l.module, StringLiteralText(l, operand, false), *l.interner);
    } else if (KindOf(l, operand) == N_IDENT) {
      const int32_t symbol = NodeSymbol(*l.info, operand);
      const Symbol* s = SymbolOf(l, symbol);
      if (!s || s->kind != kDeclVar) return false;
      out.address = GlobalOfSymbol(l, symbol);
    }
    return out.address >= 0;
  }
  if (k == N_STRING_LIT) {
    out.wide = IsWideItem(l, item);
    return EncodeTextItem(l, out, [&](std::string& text) {
      text = StringLiteralText(l, n, false);
      return true;
    });
  }
  const int32_t type = StripByref(l, TypeOfNode(l, n));
  const MirType mt = LowerMirType(l, type);
  if (!IsFloatMirType(mt) && k != N_FLOAT_LIT && !IsStringType(l, type)) {
    const ConstValue v = EvalIntConstNode(ConstInputOf(l), n, ScopeOf(l, n), 0);
    if (v.ok) {
      const Int128 w = ConstToInt128(v);
      if (v.width == 128)
        out.text = Int128Text(static_cast<int64_t>(w.hi), static_cast<int64_t>(w.lo), !v.isUnsigned);
      else if (v.isUnsigned)
        out.text = std::to_string(static_cast<uint64_t>(w.lo));
      else
        out.text = std::to_string(static_cast<int64_t>(w.lo));
      return true;
    }
  }
  double d = 0;
  if (k == N_FLOAT_LIT) {
    out.text = FloatText(LiteralOfNode(*l.tree, n).floatValue);
    return true;
  }
  std::string constText;
  if (ConstStringText(l, n, constText, 0)) {
    out.wide = IsWideItem(l, item);
    return EncodeTextItem(l, out, [&](std::string& text) { return ConstStringText(l, n, text, 0); });
  }
  if (!FoldFloatConst(*l.tree, n, d, 0, l.symbols, ScopeOf(l, n), l.interner)) return false;
  out.text = FloatText(d);
  return true;
}

bool IsDataStatement(const Lowerer& l, int32_t node) {
  return KindOf(l, node) == N_INTRINSIC && DeclOfNode(*l.tree, node).op == KW_DATA;
}

int32_t EntryIndexOfStatement(const Lowerer& l, int32_t stmt) {
  for (size_t i = 0; i < l.dataStmtNodes.size(); ++i)
    if (l.dataStmtNodes[i] == stmt) return l.dataStmtIndex[i];
  return -1;
}

// The address of an entry of the unit's table.
MirValue EntryAddress(Lowerer& l, int32_t index) {
  MirValue table = MirGlobalValue(l.dataTable);
  if (index <= 0) return table;
  const MirType w = PointerIntType(l);
  const int32_t entrySize = PointerBits(l) == 32 ? 8 : 16;
  return EmitBinary(l, kMirOpPtrAdd, kMirPtr, table, EmitConst(l, static_cast<int64_t>(index) * entrySize, w));
}

uint32_t ReadProcOfType(const Lowerer& l, int32_t type) {
  const bool p32 = PointerBits(l) == 32;
  switch (TypeKindOf(*l.types, type)) {
    case kTkEnum: return kRtlDataReadInt;
    case kTkPointer: case kTkProc: return p32 ? kRtlDataReadUInt : kRtlDataReadULongint;
    case kTkBuiltin: break;
    default: return 0;
  }
  switch (TypeBuiltinOf(*l.types, type)) {
    case kTyBoolean: return kRtlDataReadBool;
    case kTyByte: return kRtlDataReadByte;
    case kTyUbyte: return kRtlDataReadUByte;
    case kTyShort: return kRtlDataReadShort;
    case kTyUshort: return kRtlDataReadUShort;
    case kTyLong: return kRtlDataReadInt;
    case kTyUlong: return kRtlDataReadUInt;
    case kTyInteger: return p32 ? kRtlDataReadInt : kRtlDataReadLongint;
    case kTyUinteger: return p32 ? kRtlDataReadUInt : kRtlDataReadULongint;
    case kTyLongint: return kRtlDataReadLongint;
    case kTyUlongint: return kRtlDataReadULongint;
    case kTySingle: return kRtlDataReadSingle;
    case kTyDouble: return kRtlDataReadDouble;
    case kTyInt128: case kTyUint128: return kRtlDataReadInt128;
    default: return 0;
  }
}

namespace {
bool ReadInto(Lowerer& l, int32_t target, int32_t type, const PropertyStandIn& property);
}  // namespace

bool LowerReadTarget(Lowerer& l, int32_t target) {
  const int32_t type = StripByref(l, TypeOfNode(l, target));
  PropertyStandIn property;
  StandInForProperty(l, target, property);
  return ReadInto(l, target, type, property) && StoreStandIn(l, property);
}

namespace {

// READ of one item into `target`, or into the property's temporary.
bool ReadInto(Lowerer& l, int32_t target, int32_t type, const PropertyStandIn& property) {
  const bool standIn = property.slot >= 0;
  if (IsUStringKindType(l, type)) {
    // The item is read as narrow text, its characters as UTF-8 (flag 1),
    // then stored as UTF-16.
    const MirValue text = NarrowReadTemp(l);
    RtlArgList args;
    PushValueArg(args, text);
    PushIntArg(l, args, -1);
    PushConstArg(args, 1);
    EmitRtlCall(l, kRtlDataReadStr, args);
    return StoreNarrowInUString(l, standIn ? MirSlotValue(property.slot) : LowerAddress(l, target), type, text);
  }
  // READ *s writes s's first character, which an empty string lacks.
  MirValue address = standIn ? MirSlotValue(property.slot) : LowerStoreAddress(l, target);
  if (address.kind == kMirValNone) return false;
  RtlArgList args;
  PushValueArg(args, address);
  int32_t length = 0;
  const int32_t kind = StringKindOfType(l, type, length);
  if (kind == 0 || kind == 1 || kind == 3) {
    if (IsUStringType(l, type)) return false;
    const int64_t size = StringSizeWord(l, kind, length);
    PushIntArg(l, args, size);
    PushConstArg(args, kind == 0 ? 0 : -1);
    return EmitRtlCall(l, kRtlDataReadStr, args).kind != kMirValNone || true;
  }
  if (kind == 2) {
    // The buffer's room in characters, its NUL included.
    const int32_t unit = l.types->layout.wcharBytes > 0 ? l.types->layout.wcharBytes : 2;
    const int64_t room = TypeSize(l, type) / unit;
    if (room < 1) return false;
    PushIntArg(l, args, room);
    EmitRtlCall(l, kRtlDataReadWstr, args);
    return true;
  }
  if (kind >= 0) return false;
  const uint32_t proc = ReadProcOfType(l, type);
  if (proc == 0) return false;
  EmitRtlCall(l, proc, args);
  return true;
}

}  // namespace

// The kinds the sweep of BuildDataTable stops at whatever their type: labels
// and DATA statements, and those the text kinds read (type names, which are
// no text, literals and calls).
// One bit per kind below 64 (a kind from 64 up takes the full step).
constexpr uint64_t kSweptKinds = uint64_t{1} << N_LABEL | uint64_t{1} << N_INTRINSIC | uint64_t{1} << N_TYPEREF |
                                 uint64_t{1} << N_STRING_LIT | uint64_t{1} << N_CALL;
static_assert(N_LABEL < 64 && N_INTRINSIC < 64 && N_TYPEREF < 64 && N_STRING_LIT < 64 && N_CALL < 64);

}  // namespace

void BuildDataTable(Lowerer& l) {
  l.dataTable = -1;
  l.dataStmtNodes.clear();
  l.dataStmtIndex.clear();
  const int32_t count = NodeCount(*l.tree);
  // The one walk over every node also tells whether the unit has labels,
  // and which kinds of text it holds (ScanUnitTextKinds), which nearly
  // every unit is asked soon: read while the node is at hand, the nodes
  // are not read a second time for it.
  std::vector<int32_t> stmts;
  const auto& types = l.info->type;
  const size_t typed = std::min(types.size(), l.info->symbol.size());
  // The lowering gives no node a type, so the table stays where it is.
  const int32_t* const typeOf = types.data();
  int32_t lastType = 0;
  const auto visit = [&](size_t id, const AstNode& a, int32_t type) __attribute__((always_inline)) {
    const uint16_t kind = a.kind;
    // Nearly every node is of no kind the sweep looks for and brings no
    // new type: it adds nothing, which one test tells.
    const bool marked = kind >= 64 || ((kSweptKinds >> kind) & 1) != 0;
    if (!marked && (type <= 0 || type == lastType)) return;
    const int32_t node = static_cast<int32_t>(id);
    if (kind == N_LABEL) l.memo.unitHasLabels = 1;
    else if (kind == N_INTRINSIC && IsDataStatement(l, node)) stmts.push_back(node);
    // A type met before (a unit's few types take turns) adds what its memo
    // holds, as the scan's step would.
    if (!marked && !TextScanPassed(l, node) &&
        static_cast<size_t>(type) < l.memo.textTypeMemo.size() && l.memo.textTypeMemo[static_cast<size_t>(type)] != 0) {
      l.memo.textScanNodes = node;
      l.memo.textKinds |= static_cast<uint8_t>(l.memo.textTypeMemo[static_cast<size_t>(type)] - 1);
      lastType = type;
      return;
    }
    NoteTextKindsOfNode(l, node, kind, type, lastType);
  };
  // The nodes the typing's tables cover (all, mostly) read their type
  // without a bounds test; any past them have none.
  const size_t last = static_cast<size_t>(std::max(count, 0));
  const size_t typedLast = std::min(last, typed > 0 ? typed - 1 : 0);
  if (typedLast >= 1)
    ForEachRecord(l.tree->nodes, 1, typedLast,
                  [&](size_t id, const AstNode& a) __attribute__((always_inline)) { visit(id, a, typeOf[id]); });
  if (last > typedLast)
    ForEachRecord(l.tree->nodes, typedLast + 1, last,
                  [&](size_t id, const AstNode& a) __attribute__((always_inline)) { visit(id, a, 0); });
  l.memo.labelScanNodes = std::max(l.memo.labelScanNodes, count);
  if (!TextScanPassed(l, count)) l.memo.textScanNodes = count;
  if (stmts.empty()) return;
  // The items first: a table is made only when every item has its entry.
  std::vector<DataItem> items;
  std::vector<int32_t> firsts;
  int32_t entries = 0;
  for (const int32_t node : stmts) {
    const DeclRecord d = DeclOfNode(*l.tree, node);
    firsts.push_back(entries);
    for (int32_t i = 0; i < d.count; ++i) {
      DataItem item;
      if (!EncodeDataItem(l, ChildAt(l, d.start + i), item) ||
          static_cast<int64_t>(item.text.size()) >= (item.wide ? kDataWideLimit : kDataTextLimit))
        return;  // the DATA statements stay unlowered and are skip sites
      entries += item.chars.empty() ? 1 : 2;
      items.push_back(std::move(item));
    }
  }
  // String constants are made before the table so its entries stay together.
  std::vector<int32_t> globals, charGlobals;
  globals.reserve(items.size());
  charGlobals.reserve(items.size());
  for (const DataItem& item : items) {
    if (item.address >= 0) globals.push_back(item.address);
    else if (item.wide) globals.push_back(AddUtf16StringFromText(*l.module, item.text, *l.interner));
    else globals.push_back(AddStringLiteral(*l.module, item.text, *l.interner));
    charGlobals.push_back(item.chars.empty() ? -1 : AddStringLiteral(*l.module, item.chars, *l.interner));
  }
  const int32_t table = AddDataGlobal(*l.module, *l.interner);
  for (size_t i = 0; i < items.size(); ++i) {
    if (charGlobals[i] >= 0) AddDataEntry(*l.module, table, kDataCharsCode, charGlobals[i]);
    const int32_t length = static_cast<int32_t>(items[i].text.size());
    const int32_t code = items[i].address >= 0 ? kDataAddressCode : items[i].wide ? length + kDataWideMark : length;
    AddDataEntry(*l.module, table, code, globals[i]);
  }
  AddDataEntry(*l.module, table, kDataLinkCode, -1);
  l.dataTable = table;
  l.dataStmtNodes = stmts;
  l.dataStmtIndex = firsts;
}

void EmitInitialRestore(Lowerer& l) {
  if (l.dataTable < 0) return;
  RtlArgList args;
  PushValueArg(args, MirGlobalValue(l.dataTable));
  EmitRtlCall(l, kRtlDataRestore, args);
}

bool LowerDataStatement(Lowerer& l, int32_t stmt) { return l.dataTable >= 0 && EntryIndexOfStatement(l, stmt) >= 0; }

bool LowerRead(Lowerer& l, int32_t stmt) {
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t target = ChildAt(l, d.start + i);
    if (KindOf(l, target) == N_ELIDED) continue;
    if (!LowerReadTarget(l, target)) return false;
  }
  return true;
}

bool LowerRestore(Lowerer& l, int32_t stmt) {
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  if (d.count > 1) return false;
  int32_t index = 0;
  if (d.count == 1) {
    const int32_t label = ChildAt(l, d.start);
    if (KindOf(l, label) != N_IDENT) return false;
    const uint32_t name = IdentOfNode(*l.tree, label).name;
    // The first DATA statement after the label's definition.
    int32_t labelNode = 0;
    const int32_t count = NodeCount(*l.tree);
    for (int32_t node = 1; node <= count && !labelNode; ++node)
      if (KindOf(l, node) == N_LABEL && DeclOfNode(*l.tree, node).name == name) labelNode = node;
    if (!labelNode) return false;
    const uint32_t at = NodeOffsetAt(*l.tree, labelNode);
    index = -1;
    for (size_t i = 0; i < l.dataStmtNodes.size(); ++i) {
      if (NodeOffsetAt(*l.tree, l.dataStmtNodes[i]) > at) {
        index = l.dataStmtIndex[i];
        break;
      }
    }
    // No DATA after the label: the reader starts at the end of the table.
    if (index < 0 && l.dataTable >= 0) index = static_cast<int32_t>(l.module->globals[static_cast<size_t>(l.dataTable)].dataCount) - 1;
  }
  // A program without DATA has nothing to rewind: the statement does
  // nothing, as a READ there finds no data either way.
  if (l.dataTable < 0) return true;
  RtlArgList args;
  PushValueArg(args, EntryAddress(l, index));
  EmitRtlCall(l, kRtlDataRestore, args);
  return true;
}

}  // namespace vexa
