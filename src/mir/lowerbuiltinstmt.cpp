// The built-in statements other than PRINT: the dispatch by the statement's
// keyword, and the file and console statements OPEN, CLOSE, SEEK, WRITE,
// INPUT, LINE INPUT, file GET and PUT, ERR = n and ERROR n, with DATA, READ
// and RESTORE handed to their own lowering.
#include <string>

#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/mir/lowerconsole.h"
#include "src/mir/lowergfx.h"
#include "src/mir/lowerdata.h"
#include "src/mir/lowercastop.h"
#include "src/mir/lowerargs.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowerindex.h"
#include "src/mir/lowerustr.h"
#include "src/mir/lowerwide.h"
#include "src/mir/lowerbuiltinstmt.h"
#include "src/mir/lowermem.h"
#include "src/mir/lowerobj.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/tables/node_info.h"
#include "symbols/rtl/rtl_ids.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

// The address a statement writes `target` through: its own storage, or a
// property's temporary recorded in `p`.
MirValue WrittenAddress(Lowerer& l, int32_t target, PropertyStandIn& p, bool store) {
  if (StandInForProperty(l, target, p)) return MirSlotValue(p.slot);
  return store ? LowerStoreAddress(l, target) : LowerAddress(l, target);
}

bool Present(const Lowerer& l, int32_t node) { return node != 0 && KindOf(l, node) != N_ELIDED; }

MirValue ValueAs(Lowerer& l, int32_t node, MirType t) {
  return Present(l, node) ? LowerScalarOperand(l, node, t) : ZeroResult();
}

MirValue EmptyStringTemp(Lowerer& l) {
  RtlArgList args;
  PushValueArg(args, StringLiteralGlobal(l, ""));
  PushConstArg(args, 0);
  return EmitRtlCall(l, kRtlStrAllocTempDescZEx, args);
}

// The items of a statement.
std::vector<int32_t> Items(const Lowerer& l, const DeclRecord& d) {
  std::vector<int32_t> items;
  for (int32_t i = 0; i < d.count; ++i) items.push_back(ChildAt(l, d.start + i));
  return items;
}

// ---------------------------------------------------------------------------
// OPEN, CLOSE, SEEK

// The device procedure an OPEN of a bare name calls (OPEN CONS, OPEN PIPE
// "cmd", ...); 0 when the name is a file name. A program's own variable of
// such a name names a file, but err is a device all the same.
uint32_t OpenDevice(Lowerer& l, int32_t node) {
  node = UnaliasNode(l, node);
  if (KindOf(l, node) != N_IDENT) return 0;
  const std::string& name = NameText(l, IdentOfNode(*l.tree, node).name);
  if (name != "err" && NodeSymbol(*l.info, node)) return 0;
  static const struct {
    const char* name;
    uint32_t id;
  } kDevices[] = {{"cons", 36}, {"err", 37}, {"scrn", 40}, {"pipe", 39}, {"lpt", 38}, {"com", 35}};
  for (const auto& device : kDevices)
    if (name == device.name) return device.id;
  return 0;
}

MirValue LowerOpenCall(Lowerer& l, int32_t stmt) {
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  const bool encoded = (d.declFlags & kOpenEncoding) != 0;
  const uint32_t device = OpenDevice(l, d.a);
  // A device may be given its text (a command, a port) as the one child.
  if (d.count > (encoded || device ? 1 : 0) || !d.a || !d.b) return ZeroResult();
  MirValue name;
  if (device) {
    const int32_t text = d.count == 1 && !encoded ? ChildAt(l, d.start) : 0;
    if (text ? !LowerStringValue(l, text, name) : (name = EmptyStringTemp(l)).kind == kMirValNone) return ZeroResult();
  } else if (!LowerStringValue(l, d.a, name)) {
    return ZeroResult();
  }
  MirValue fnum = ValueAs(l, d.b, kMirI32);
  MirValue len = d.c ? ValueAs(l, d.c, kMirI32) : EmitConst(l, 0, kMirI32);
  if (fnum.kind == kMirValNone || len.kind == kMirValNone) return ZeroResult();
  RtlArgList args;
  PushValueArg(args, name);
  PushConstArg(args, static_cast<int32_t>(FieldOf(d.declFlags, kOpenMode)));
  PushConstArg(args, static_cast<int32_t>(FieldOf(d.declFlags, kOpenAccess)));
  PushConstArg(args, static_cast<int32_t>(FieldOf(d.declFlags, kOpenLock)));
  PushValueArg(args, fnum);
  PushValueArg(args, len);
  if (device) {
    PushValueArg(args, EmitZeroConst(l, kMirPtr));
    return EmitRtlCall(l, device, args);
  }
  if (encoded) {
    // Any string expression names the encoding, not only a literal:
    // Encoding enc, with enc a variable or a constant.
    const MirValue e = LowerNameChars(l, ChildAt(l, d.start));
    if (e.kind == kMirValNone) return ZeroResult();
    PushValueArg(args, e);
  }
  return EmitRtlCall(l, encoded ? kRtlFileOpenEncod : kRtlFileOpen, args);
}

bool LowerOpenStatement(Lowerer& l, int32_t stmt) {
  const MirValue result = LowerOpenCall(l, stmt);
  return result.kind != kMirValNone && EmitErrorCheck(l, stmt, result);
}

bool LowerCloseStatement(Lowerer& l, int32_t stmt) {
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  // Closing every file reports nothing a handler could act on.
  if (d.count == 0) return EmitRtlCall(l, kRtlFileCloseAll, {}), true;
  for (int32_t item : Items(l, d)) {
    if (!Present(l, item)) continue;
    MirValue n = ValueAs(l, item, kMirI32);
    if (n.kind == kMirValNone) return false;
    RtlArgList args;
    PushValueArg(args, n);
    EmitErrorCheck(l, stmt, EmitRtlCall(l, kRtlFileClose, args));
  }
  return true;
}

bool LowerSeekStatement(Lowerer& l, int32_t stmt) {
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  if (d.count != 2) return false;
  const std::vector<int32_t> items = Items(l, d);
  if (!Present(l, items[0]) || !Present(l, items[1])) return false;
  MirValue n = ValueAs(l, items[0], kMirI32);
  MirValue pos = ValueAs(l, items[1], PointerIntType(l));
  if (n.kind == kMirValNone || pos.kind == kMirValNone) return false;
  RtlArgList args;
  PushValueArg(args, n);
  PushValueArg(args, pos);
  return EmitErrorCheck(l, stmt, EmitRtlCall(l, kRtlFileSeekLarge, args));
}

bool LowerWidthStatement(Lowerer& l, int32_t stmt) {
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  if (d.count > 2) return false;
  const std::vector<int32_t> items = Items(l, d);
  RtlArgList args;
  for (int32_t i = 0; i < 2; ++i) {
    const int32_t item = i < d.count ? items[static_cast<size_t>(i)] : 0;
    if (Present(l, item)) {
      const int32_t type = TypeOfNode(l, item);
      int32_t length = 0;
      if (i == 0 && (KindOf(l, item) == N_STRING_LIT || StringKindOfType(l, type, length) >= 0)) return false;
      MirValue v = ValueAs(l, item, kMirI32);
      if (v.kind == kMirValNone) return false;
      PushValueArg(args, v);
    } else {
      PushConstArg(args, -1);
    }
  }
  return EmitErrorCheck(l, stmt, EmitRtlCall(l, kRtlWidth, args));
}

// ---------------------------------------------------------------------------
// ERR = n and ERROR n

bool LowerErrAssign(Lowerer& l, int32_t stmt) {
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  int32_t value = d.a;
  if (!value && d.count == 1) value = ChildAt(l, d.start);
  if (!value) return false;
  MirValue v = ValueAs(l, value, kMirI32);
  if (v.kind == kMirValNone) return false;
  RtlArgList args;
  PushValueArg(args, v);
  return EmitRtlCall(l, kRtlErrorSetNum, args).kind != kMirValNone;
}

bool LowerErrorStatement(Lowerer& l, int32_t stmt) {
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  if (d.count != 1) return false;
  MirValue n = ValueAs(l, ChildAt(l, d.start), kMirI32);
  if (n.kind == kMirValNone) return false;
  int32_t line = 0;
  std::string file;
  if (l.sources) {
    const SourceLocation loc = ResolveLocation(*l.sources, static_cast<int32_t>(NodeOffsetAt(*l.tree, stmt)));
    line = loc.line;
    // A text the compiler holds in memory (a module's interface, whose
    // generic bodies each importer compiles) names no file of the user's:
    // its #line directives name the source the code was written in.
    if (const SourceFile* f = SourceFileAt(*l.sources, loc.file))
      file = f->synthetic && loc.lineFileNameId ? LocationFileName(*l.sources, loc) : RawNameText(l, f->name);
  }
  RtlArgList args;
  PushValueArg(args, n);
  PushConstArg(args, line);
  PushValueArg(args, StringLiteralGlobal(l, file));
  PushConstArg(args, 0);
  PushConstArg(args, 0);
  MirValue handler = EmitRtlCall(l, kRtlErrorThrowEx, args);
  if (handler.kind == kMirValNone) return false;
  // Without an installed handler the runtime ends the program; with one it
  // answers the handler's address.
  EmitErrorJump(l, handler);
  l.block = NewBlock(l, "error.after");
  return true;
}

// ---------------------------------------------------------------------------
// WRITE

uint32_t WriteProcOfType(const Lowerer& l, int32_t type) {
  const bool p32 = PointerBits(l) == 32;
  switch (TypeKindOf(*l.types, type)) {
    case kTkEnum: return kRtlWriteInt;
    case kTkPointer: case kTkProc: return p32 ? kRtlWriteUInt : kRtlWriteULongint;
    case kTkBuiltin: break;
    default: return 0;
  }
  switch (TypeBuiltinOf(*l.types, type)) {
    case kTyBoolean: return kRtlWriteBool;
    case kTyByte: return kRtlWriteByte;
    case kTyUbyte: return kRtlWriteUByte;
    case kTyShort: return kRtlWriteShort;
    case kTyUshort: return kRtlWriteUShort;
    case kTyLong: return kRtlWriteInt;
    case kTyUlong: return kRtlWriteUInt;
    case kTyInteger: return p32 ? kRtlWriteInt : kRtlWriteLongint;
    case kTyUinteger: return p32 ? kRtlWriteUInt : kRtlWriteULongint;
    case kTyLongint: return kRtlWriteLongint;
    case kTyUlongint: return kRtlWriteULongint;
    case kTySingle: return kRtlWriteSingle;
    case kTyDouble: return kRtlWriteDouble;
    case kTyInt128: return kRtlWriteInt128;
    case kTyUint128: return kRtlWriteUInt128;
    default: return 0;
  }
}

bool LowerWriteItem(Lowerer& l, MirValue channel, int32_t item, int32_t mask) {
  RtlArgList args;
  PushValueArg(args, channel);
  if (!Present(l, item)) {
    PushConstArg(args, mask);
    EmitChannelOutput(l, kRtlWriteVoid, args, channel);
    return true;
  }
  const int32_t n = UnaliasNode(l, item);
  const int32_t type = StripByref(l, TypeOfNode(l, n));
  int32_t length = 0;
  const int32_t kind = StringKindOfType(l, type, length);
  if (KindOf(l, n) == N_STRING_LIT || IsStringConcatExpr(l, n) || kind >= 0) {
    // Wide and ustring text is written as narrow UTF-8.
    MirValue s;
    if (!LowerStringValue(l, n, s)) return false;
    PushValueArg(args, s);
    PushConstArg(args, mask);
    EmitChannelOutput(l, kRtlWriteString, args, channel);
    return true;
  }
  const uint32_t proc = WriteProcOfType(l, type);
  if (proc == 0) return false;
  if (proc == kRtlWriteInt128 || proc == kRtlWriteUInt128) {
    // Two 64-bit halves, the low one first.
    const MirValue v = LowerExpr(l, n);
    if (v.kind == kMirValNone) return false;
    PushInt128Arg(l, args, v, proc == kRtlWriteUInt128);
    PushConstArg(args, mask);
    EmitChannelOutput(l, proc, args, channel);
    return true;
  }
  MirType mt = LowerMirType(l, type);
  if (mt == kMirPtr) mt = PointerIntType(l);
  MirValue v = LowerExpr(l, n);
  v = ConvertValue(l, v, mt, IsUnsignedType(l, type), IsUnsignedType(l, type));
  if (v.kind == kMirValNone) return false;
  PushValueArg(args, v);
  PushConstArg(args, mask);
  EmitChannelOutput(l, proc, args, channel);
  return true;
}

bool LowerWrite(Lowerer& l, int32_t stmt) {
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  MirValue channel = MirIntValue(0, kMirI32);
  if (d.a) {
    channel = ValueAs(l, d.a, kMirI32);
    if (channel.kind == kMirValNone) return false;
  }
  // Fields between the separators; an empty field writes nothing but its
  // separator. A trailing separator keeps the line open.
  std::vector<int32_t> fields(1, 0);
  bool trailing = false;
  for (int32_t item : Items(l, d)) {
    if (KindOf(l, item) == N_PRINT_SEP) {
      fields.push_back(0);
      trailing = true;
      continue;
    }
    fields.back() = item;
    trailing = false;
  }
  if (trailing) fields.pop_back();
  if (fields.size() == 1 && fields[0] == 0) {
    RtlArgList args;
    PushValueArg(args, channel);
    PushConstArg(args, 1);
    EmitChannelOutput(l, kRtlWriteVoid, args, channel);
    return true;
  }
  for (size_t i = 0; i < fields.size(); ++i) {
    const int32_t mask = i + 1 < fields.size() || trailing ? 2 : 1;
    const int32_t depth = static_cast<int32_t>(l.tempStrings.size());
    if (!LowerWriteItem(l, channel, fields[i], mask)) return false;
    ReleaseTempStrings(l, depth);
  }
  return true;
}

// ---------------------------------------------------------------------------
// INPUT and LINE INPUT

// The characters a wstring * N buffer holds, its NUL included; 0 for a
// wide target of no fixed size, which these readers refuse.
int64_t WideRoom(const Lowerer& l, int32_t type) {
  const int32_t unit = l.types->layout.wcharBytes > 0 ? l.types->layout.wcharBytes : 2;
  return TypeKindOf(*l.types, type) == kTkArray ? TypeSize(l, type) / unit : 0;
}

// The reader of a target's type and its extra arguments; 0 when none.
uint32_t InputProcOfType(const Lowerer& l, int32_t type, int64_t& size, int32_t& fill) {
  size = -1;
  fill = 0;
  int32_t length = 0;
  const int32_t kind = StringKindOfType(l, type, length);
  if (kind >= 0) {
    if (kind == 2) {
      size = WideRoom(l, type);
      return size > 0 ? kRtlInputWstr : 0;
    }
    // A ustring target is read as narrow text (size -1) and converted.
    size = kind == 4 ? -1 : StringSizeWord(l, kind, length);
    fill = kind == 3 ? -1 : 0;
    return kRtlInputString;
  }
  const bool p32 = PointerBits(l) == 32;
  if (TypeKindOf(*l.types, type) == kTkEnum) return kRtlInputInt;
  if (TypeKindOf(*l.types, type) != kTkBuiltin) return 0;
  switch (TypeBuiltinOf(*l.types, type)) {
    case kTyBoolean: return kRtlInputBool;
    case kTyByte: return kRtlInputByte;
    case kTyUbyte: return kRtlInputUbyte;
    case kTyShort: return kRtlInputShort;
    case kTyUshort: return kRtlInputUshort;
    case kTyLong: return kRtlInputInt;
    case kTyUlong: return kRtlInputUint;
    // integer is as wide as a pointer: its reader matches its size.
    case kTyInteger: return p32 ? kRtlInputInt : kRtlInputLongint;
    case kTyUinteger: return p32 ? kRtlInputUint : kRtlInputUlongint;
    case kTyLongint: return kRtlInputLongint;
    case kTyUlongint: return kRtlInputUlongint;
    case kTySingle: return kRtlInputSingle;
    case kTyDouble: return kRtlInputDouble;
    case kTyInt128: case kTyUint128: return kRtlInputInt128;
    default: return 0;
  }
}

bool LowerPrompt(Lowerer& l, int32_t prompt, MirValue& out) {
  if (!prompt) {
    out = EmptyStringTemp(l);
    return out.kind != kMirValNone;
  }
  return LowerStringValue(l, prompt, out);
}

bool LowerInputStatement(Lowerer& l, int32_t stmt) {
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  const std::vector<int32_t> targets = Items(l, d);
  if (targets.empty()) return false;
  for (int32_t t : targets) {
    int64_t size;
    int32_t fill;
    if (!InputProcOfType(l, StripByref(l, TypeOfNode(l, t)), size, fill)) return false;
  }
  if (d.a) {
    MirValue n = ValueAs(l, d.a, kMirI32);
    if (n.kind == kMirValNone) return false;
    RtlArgList args;
    PushValueArg(args, n);
    EmitRtlCall(l, kRtlFileInput, args);
  } else {
    const int32_t c = d.c && KindOf(l, UnaliasNode(l, d.c)) == N_STRING_LIT ? d.c : 0;
    MirValue prompt;
    if (!LowerPrompt(l, c, prompt)) return false;
    RtlArgList args;
    PushValueArg(args, prompt);
    PushConstArg(args, (d.declFlags & kInputNoQuestion) ? 0 : -1);
    PushConstArg(args, (d.declFlags & kInputNoNewline) ? 0 : -1);
    EmitRtlCall(l, kRtlConsoleInput, args);
  }
  for (int32_t t : targets) {
    int64_t size;
    int32_t fill;
    const int32_t type = StripByref(l, TypeOfNode(l, t));
    const uint32_t proc = InputProcOfType(l, type, size, fill);
    const bool wide = IsUStringKindType(l, type);
    PropertyStandIn property;
    MirValue dest;
    if (wide) dest = WrittenAddress(l, t, property, false);
    // INPUT *s writes s's first character, which an empty string lacks.
    MirValue address = wide ? NarrowReadTemp(l) : WrittenAddress(l, t, property, true);
    if (address.kind == kMirValNone || (wide && dest.kind == kMirValNone)) return false;
    RtlArgList args;
    PushValueArg(args, address);
    if (proc == kRtlInputString) {
      PushIntArg(l, args, size);
      PushConstArg(args, fill);
    } else if (proc == kRtlInputWstr) {
      PushIntArg(l, args, size);
    }
    const MirValue r = EmitRtlCall(l, proc, args);
    if (wide && !StoreNarrowInUString(l, dest, type, address)) return false;
    if (!StoreStandIn(l, property)) return false;
    // A ustring target's failure (past the end of a file) goes to ON ERROR,
    // once the target holds what was read; the other readers leave theirs
    // in ERR.
    if (wide) EmitErrorCheck(l, stmt, r);
  }
  return true;
}

bool LowerLineInput(Lowerer& l, int32_t stmt) {
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  std::vector<int32_t> items = Items(l, d);
  if (items.empty()) return false;
  int32_t prompt = d.c;
  if (!d.a && !prompt && items.size() > 1) {
    prompt = items[0];
    items.erase(items.begin());
  }
  const int32_t target = items[0];
  const int32_t type = StripByref(l, TypeOfNode(l, target));
  int32_t length = 0;
  int32_t kind = StringKindOfType(l, type, length);
  // A ustring target takes the line read as narrow text, converted; a
  // wstring * N buffer takes it as wide characters, at most as many as it
  // holds.
  const bool wide = IsUStringKindType(l, type);
  const bool wideBuffer = kind == 2;
  if (kind < 0 || (wide && items.size() > 1) || (wideBuffer && WideRoom(l, type) < 1)) return false;
  PropertyStandIn property;
  const MirValue dest = WrittenAddress(l, target, property, false);
  MirValue address = wide ? NarrowReadTemp(l) : dest;
  if (address.kind == kMirValNone || dest.kind == kMirValNone) return false;
  if (wide) kind = length = 0;
  const MirType z = PointerIntType(l);
  MirValue size = items.size() > 1 ? ValueAs(l, items[1], z)
                                   : EmitConst(l, wideBuffer ? WideRoom(l, type) : StringSizeWord(l, kind, length), z);
  if (size.kind == kMirValNone) return false;
  const int32_t fill = kind == 3 ? -1 : 0;
  RtlArgList args;
  if (d.a) {
    MirValue n = ValueAs(l, d.a, kMirI32);
    if (n.kind == kMirValNone) return false;
    PushValueArg(args, n);
    PushValueArg(args, address);
    PushValueArg(args, size);
    if (!wideBuffer) PushConstArg(args, fill);
    EmitErrorCheck(l, stmt, EmitRtlCall(l, wideBuffer ? kRtlFileLineInputWstr : kRtlFileLineInput, args));
    return (!wide || StoreNarrowInUString(l, dest, type, address)) && StoreStandIn(l, property);
  }
  MirValue p;
  if (wideBuffer) {
    p = MirGlobalValue(AddWideStringFromText(*l.module, "", *l.interner));
    if (prompt && !LowerWideOperand(l, prompt, p)) return false;
  } else if (!LowerPrompt(l, prompt, p)) {
    return false;
  }
  const bool question = !(d.declFlags & kInputNoQuestion) && ((d.declFlags & kInputSemicolon) || d.c);
  PushValueArg(args, p);
  PushValueArg(args, address);
  PushValueArg(args, size);
  if (!wideBuffer) PushConstArg(args, fill);
  PushConstArg(args, question ? -1 : 0);
  PushConstArg(args, (d.declFlags & kInputNoNewline) ? 0 : -1);
  EmitRtlCall(l, wideBuffer ? kRtlLineInputWstr : kRtlLineInput, args);
  return (!wide || StoreNarrowInUString(l, dest, type, address)) && StoreStandIn(l, property);
}

// ---------------------------------------------------------------------------
// GET # and PUT #

// The runtime's result of a GET or PUT: the statement's is checked under
// ON ERROR; the function form's is its value (`value`), left to the program.
void GetPutOutcome(Lowerer& l, int32_t stmt, MirValue r, MirValue* value) {
  if (value) *value = r;
  else EmitErrorCheck(l, stmt, r);
}

// PUT of wide text: the narrow-string put would stop at the first zero
// byte of a wide character, so the text's bytes are written as plain data.
void PutWideChars(Lowerer& l, int32_t stmt, MirValue w, RtlArgList& args, MirValue* value) {
  PushValueArg(args, w);
  RtlArgList lengthArgs;
  PushValueArg(lengthArgs, w);
  const MirType z = PointerIntType(l);
  const MirValue chars = ConvertValue(l, EmitRtlCall(l, kRtlWstrLen, lengthArgs), z, false, false);
  PushValueArg(args, EmitBinary(l, kMirOpMul, z, chars, EmitConst(l, l.types->layout.wcharBytes, z)));
  GetPutOutcome(l, stmt, EmitRtlCall(l, kRtlFilePutLarge, args), value);
}

// A wide string buffer (wstring * N, or a wide buffer through a pointer):
// GET reads its characters (all but the NUL of a fixed buffer, else as many
// as its current text); PUT writes the characters of its text.
bool GetPutWide(Lowerer& l, int32_t stmt, int32_t var, bool isPut, int32_t length, RtlArgList& args,
                MirValue* value) {
  const MirValue w = LowerAddress(l, var);
  if (w.kind == kMirValNone) return false;
  if (isPut) {
    PutWideChars(l, stmt, w, args, value);
    return true;
  }
  PushValueArg(args, w);
  PushIntArg(l, args, length > 0 ? length : 0);
  GetPutOutcome(l, stmt, EmitRtlCall(l, kRtlFileGetWstrLarge, args), value);
  return true;
}

// The runtime counts the bytes a GET read in a size_t: it lands in a
// temporary of that size, which is stored into the program's variable,
// whatever its own type, after the call.
struct BytesRead {
  int32_t target = 0;  // the variable's node, 0 when none was written
  int32_t slot = -1;
};

// The bytes-read form of a GET: the counter's address last (its position
// is 64 bits wide). False when the variable has no address.
bool PushBytesRead(Lowerer& l, RtlArgList& args, BytesRead& read) {
  if (!read.target) return true;
  if (LowerAddress(l, read.target).kind == kMirValNone) return false;
  read.slot = NewTempSlot(l, PointerIntType(l), PointerBits(l) / 8);
  EmitStore(l, MirSlotValue(read.slot), EmitZeroConst(l, PointerIntType(l)));
  PushValueArg(args, MirSlotValue(read.slot));
  return true;
}

// The call of a GET or PUT, then the bytes read stored into the program's
// variable.
void EmitGetPutCall(Lowerer& l, int32_t stmt, uint32_t proc, uint32_t procBytesRead, const RtlArgList& args,
                    const BytesRead& read, MirValue* value) {
  GetPutOutcome(l, stmt, EmitRtlCall(l, read.slot >= 0 ? procBytesRead : proc, args), value);
  if (read.slot < 0) return;
  const int32_t type = StripByref(l, TypeOfNode(l, read.target));
  const MirValue got = EmitLoad(l, MirSlotValue(read.slot), PointerIntType(l), 0);
  EmitStore(l, LowerAddress(l, read.target),
            ConvertValueForTypes(l, got, LowerMirType(l, type), BuiltinType(kTyUinteger), type));
}

// Whether values of the type own memory the program releases: dynamic
// strings, dynamic arrays or objects with a destructor, directly or in a
// field. GET # into one would take the file's bytes for those addresses
// and free them later, so such a GET is not compiled.
bool OwnsReleasedMemory(Lowerer& l, int32_t type) {
  const int32_t u = TypeUnqualified(*l.types, type);
  return IsUdtType(l, u) && (RecordHoldsStrings(l, u, 0) || TypeNeedsDestructor(l, u));
}

bool LowerFileGetPut(Lowerer& l, int32_t stmt, bool isPut, MirValue* value) {
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  const std::vector<int32_t> items = Items(l, d);
  if (!d.a || items.size() < 2 || items.size() > 4) return false;
  MirValue n = ValueAs(l, d.a, kMirI32);
  const MirType z = PointerIntType(l);
  MirValue pos = Present(l, items[0]) ? ValueAs(l, items[0], z) : EmitConst(l, 0, z);
  if (n.kind == kMirValNone || pos.kind == kMirValNone) return false;
  const int32_t var = items[1];
  const int32_t amount = items.size() >= 3 && Present(l, items[2]) ? items[2] : 0;
  // PUT has no bytes-read counter; it ignores one written.
  BytesRead read;
  if (!isPut && items.size() == 4 && Present(l, items[3])) read.target = items[3];
  const int32_t type = StripByref(l, TypeOfNode(l, var));
  int32_t length = 0;
  const int32_t kind = StringKindOfType(l, type, length);
  if (read.target) pos = ConvertValue(l, pos, kMirI64, false, false);
  RtlArgList args;
  PushValueArg(args, n);
  PushValueArg(args, pos);
  // A wide value without storage of its own (w & u, wstr(x)) is a wide
  // string too: its characters are written, not a narrow copy of them.
  if (isPut && !amount && KindOf(l, var) != N_STRING_LIT && !IsStorageExpr(l, var) && IsWideValue(l, var)) {
    MirValue w;
    if (!LowerWideOperand(l, var, w)) return false;
    PutWideChars(l, stmt, w, args, value);
    return true;
  }
  // A literal is written from its constant text, NUL-terminated, which
  // needs no string temporary.
  if (isPut && KindOf(l, var) == N_STRING_LIT) {
    const std::string text = StringLiteralText(l, var, false);
    PushLiteralArg(args, AddStringLiteral(*l.module, text, *l.interner), static_cast<int32_t>(text.size()));
    EmitGetPutCall(l, stmt, kRtlFilePutStrLarge, kRtlFileGetStrLargeIOB, args, read, value);
    return true;
  }
  // A whole array written arr( ) is typed by its element: an array of
  // fixed-length texts is its elements' bytes, like any other array.
  const bool emptyCall = KindOf(l, UnaliasNode(l, var)) == N_CALL && ListOfNode(*l.tree, UnaliasNode(l, var)).count == 0;
  if (kind >= 0 && !emptyCall) {
    if (kind == 4 || IsUStringType(l, type) || amount) return false;
    if (kind == 2) {
      if (read.target) {
        const MirValue w = LowerAddress(l, var);
        if (w.kind == kMirValNone) return false;
        PushValueArg(args, w);
        PushIntArg(l, args, length > 0 ? length : 0);
        if (!PushBytesRead(l, args, read)) return false;
        EmitGetPutCall(l, stmt, kRtlFileGetWstrLarge, kRtlFileGetWstrLargeIOB, args, read, value);
        return true;
      }
      return GetPutWide(l, stmt, var, isPut, length, args, value);
    }
    MirValue s;
    PropertyStandIn property;
    if (isPut) {
      if (!LowerStringValue(l, var, s)) return false;
    } else {
      s = StandInForProperty(l, var, property) ? MirSlotValue(property.slot) : LowerAddress(l, var);
      if (s.kind == kMirValNone) return false;
    }
    PushValueArg(args, s);
    PushIntArg(l, args, isPut ? -1 : StringSizeWord(l, kind, length));
    if (!PushBytesRead(l, args, read)) return false;
    EmitGetPutCall(l, stmt, isPut ? kRtlFilePutStrLarge : kRtlFileGetStrLarge, kRtlFileGetStrLargeIOB, args, read, value);
    return StoreStandIn(l, property);
  }
  // A whole array, written arr( ) or of an array type: its elements'
  // bytes, through its descriptor. The bytes of dynamic strings are their
  // addresses, which a file cannot keep: such an array is not compiled.
  if (emptyCall || TypeKindOf(*l.types, TypeUnqualified(*l.types, type)) == kTkArray) {
    const bool arrayType = TypeKindOf(*l.types, TypeUnqualified(*l.types, type)) == kTkArray && kind < 0;
    const int32_t element = arrayType ? TypeBaseOf(*l.types, TypeUnqualified(*l.types, type)) : type;
    if (IsStringType(l, element) || (!isPut && OwnsReleasedMemory(l, element))) return false;
    bool refused = false;
    const MirValue descriptor = LowerArrayArgument(l, var, refused);
    if (!refused && descriptor.kind != kMirValNone) {
      if (amount) return false;
      PushValueArg(args, descriptor);
      if (!PushBytesRead(l, args, read)) return false;
      EmitGetPutCall(l, stmt, isPut ? kRtlFilePutArrayLarge : kRtlFileGetArrayLarge, kRtlFileGetArrayLargeIOB, args,
                     read, value);
      return true;
    }
  }
  const MirType mt = LowerMirType(l, type);
  int32_t size = TypeSize(l, type);
  if (mt == kMirVoid || size <= 0 || (!isPut && OwnsReleasedMemory(l, type))) return false;
  // A PUT of a value without storage, as in PUT #1, , x + 1, writes the
  // bytes of a temporary holding it.
  // A property's value is a value too; GET reads into a temporary of it,
  // which goes to its setter.
  MirValue address;
  PropertyStandIn property;
  if (isPut && mt != kMirAgg && !HasOwnStorage(l, var)) {
    const MirValue value = ValueAs(l, var, mt);
    if (value.kind == kMirValNone) return false;
    const int32_t slot = NewTempSlot(l, mt, size);
    EmitStore(l, MirSlotValue(slot), value);
    address = MirSlotValue(slot);
  } else if (!isPut && !amount && StandInForProperty(l, var, property)) {
    address = MirSlotValue(property.slot);
  } else {
    address = LowerAddress(l, var);
  }
  if (address.kind == kMirValNone) return false;
  PushValueArg(args, address);
  if (amount) {
    // An element count: that many values of the target's type.
    MirValue count = ValueAs(l, amount, z);
    if (count.kind == kMirValNone) return false;
    PushValueArg(args, EmitBinary(l, kMirOpMul, z, count, EmitConst(l, size, z)));
  } else {
    PushIntArg(l, args, size);
  }
  if (!PushBytesRead(l, args, read)) return false;
  EmitGetPutCall(l, stmt, isPut ? kRtlFilePutLarge : kRtlFileGetLarge, kRtlFileGetLargeIOB, args, read, value);
  return StoreStandIn(l, property);
}

// ---------------------------------------------------------------------------
// LSET and RSET of dynamic strings

bool LowerLsetRset(Lowerer& l, int32_t stmt, bool isRset) {
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  if (d.count != 1) return false;
  const int32_t pair = ChildAt(l, d.start);
  if (KindOf(l, pair) != N_BINARY) return false;
  const BinaryRecord b = BinaryOfNode(*l.tree, pair);
  const int32_t type = StripByref(l, TypeOfNode(l, b.left));
  int32_t length = 0;
  const int32_t kind = StringKindOfType(l, type, length);
  if (kind < 0) return false;
  PropertyStandIn property;
  MirValue dst = WrittenAddress(l, b.left, property, false);
  MirValue src;
  if (dst.kind == kMirValNone) return false;
  RtlArgList args;
  PushValueArg(args, dst);
  uint32_t proc;
  if (IsUStringKindType(l, type)) {
    // UTF-16 text, within a ustring's current length or a buffer's size.
    if (!LowerUStringDesc(l, b.right, src)) return false;
    PushIntArg(l, args, kind == 4 ? StringSizeWord(l, kind, length) : -1);
    PushArg(args, src);
    proc = isRset ? kRtlUStrRset : kRtlUStrLset;
  } else if (kind == 2) {
    if (!LowerWideOperand(l, b.right, src)) return false;
    PushValueArg(args, src);
    proc = isRset ? kRtlWstrRset : kRtlWstrLset;
  } else {
    if (!LowerStringValue(l, b.right, src)) return false;
    // A buffer keeps its size: a string * N all of it, a zstring buffer the
    // length of its current text.
    if (kind != 0) PushIntArg(l, args, StringSizeWord(l, kind, length));
    PushValueArg(args, src);
    proc = kind != 0 ? (isRset ? kRtlStrRsetANA : kRtlStrLsetANA) : (isRset ? kRtlStrRset : kRtlStrLset);
  }
  EmitRtlCall(l, proc, args);
  return StoreStandIn(l, property);
}

}  // namespace

bool LowerPrintPosition(Lowerer& l, int32_t item, int32_t mask, MirValue channel) {
  if (KindOf(l, item) != N_CALL) return false;
  const ListHeader h = ListOfNode(*l.tree, item);
  if (KindOf(l, h.head) != N_IDENT || h.count != 1) return false;
  const Symbol* s = SymbolOf(l, NodeSymbol(*l.info, h.head));
  if (s && s->kind == kDeclProc) return false;
  const std::string& name = NameText(l, IdentOfNode(*l.tree, h.head).name);
  const bool spc = name == "spc";
  if (!spc && name != "tab") return false;
  MirValue n = ValueAs(l, ChildAt(l, h.start), spc ? PointerIntType(l) : kMirI32);
  if (n.kind == kMirValNone) return false;
  RtlArgList args;
  PushValueArg(args, channel);
  PushValueArg(args, n);
  EmitChannelOutput(l, spc ? kRtlPrintSpc : kRtlPrintTab, args, channel);
  if (mask != 0) {
    RtlArgList end;
    PushValueArg(end, channel);
    PushConstArg(end, mask);
    EmitChannelOutput(l, kRtlPrintVoid, end, channel);
  }
  return true;
}

bool LowerBuiltinStatement(Lowerer& l, int32_t stmt) {
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  if (IsGraphicsStatement(d.op, d.declFlags)) return LowerGraphicsStatement(l, stmt);
  switch (d.op) {
    case KW_OPEN: return LowerOpenStatement(l, stmt);
    case KW_CLOSE: return LowerCloseStatement(l, stmt);
    case KW_SEEK: return LowerSeekStatement(l, stmt);
    case KW_WIDTH: return LowerWidthStatement(l, stmt);
    case KW_ERROR: return LowerErrorStatement(l, stmt);
    case KW_ERR: return LowerErrAssign(l, stmt);
    case KW_WRITE: return LowerWrite(l, stmt);
    case KW_INPUT: return LowerInputStatement(l, stmt);
    case KW_LINE: return (d.declFlags & kStmtLineInput) ? LowerLineInput(l, stmt) : false;
    case KW_GET: case KW_PUT:
      return (d.declFlags & kStmtGraphicsForm) ? false : LowerFileGetPut(l, stmt, d.op == KW_PUT, nullptr);
    case KW_LSET: case KW_RSET: return LowerLsetRset(l, stmt, d.op == KW_RSET);
    case KW_POKE: return LowerPoke(l, stmt);
    case kKeywordColor: case kKeywordLock: case kKeywordUnlock: case kKeywordName:
      return LowerConsoleStatement(l, stmt, d.op);
    case KW_DATA: return LowerDataStatement(l, stmt);
    case KW_READ: return LowerRead(l, stmt);
    case KW_RESTORE: return LowerRestore(l, stmt);
    default: return false;
  }
}

MirValue LowerOpenFunction(Lowerer& l, int32_t node) {
  if (KindOf(l, node) != N_INTRINSIC || DeclOfNode(*l.tree, node).op != KW_OPEN) return ZeroResult();
  return LowerOpenCall(l, node);
}

MirValue LowerGetPutFunction(Lowerer& l, int32_t node) {
  if (KindOf(l, node) != N_INTRINSIC) return ZeroResult();
  const DeclRecord d = DeclOfNode(*l.tree, node);
  if ((d.op != KW_GET && d.op != KW_PUT) || !(d.declFlags & kStmtFileForm)) return ZeroResult();
  // The value is the runtime's result code; no error check follows it.
  MirValue value;
  if (!LowerFileGetPut(l, node, d.op == KW_PUT, &value)) return ZeroResult();
  return value;
}

MirValue LowerCloseFunction(Lowerer& l, int32_t node) {
  if (KindOf(l, node) != N_INTRINSIC || DeclOfNode(*l.tree, node).op != KW_CLOSE) return ZeroResult();
  const DeclRecord d = DeclOfNode(*l.tree, node);
  // The value is the runtime's result code; no error check follows it.
  if (d.count == 0) return EmitRtlCall(l, kRtlFileCloseAll, {});
  if (d.count != 1) return ZeroResult();
  const int32_t item = Items(l, d)[0];
  if (!Present(l, item)) return ZeroResult();
  const MirValue n = ValueAs(l, item, kMirI32);
  if (n.kind == kMirValNone) return ZeroResult();
  RtlArgList args;
  PushValueArg(args, n);
  return EmitRtlCall(l, kRtlFileClose, args);
}

bool LowerInputFunctionOperands(Lowerer& l, int32_t node, uint16_t keyword, MirValue& count, MirValue& fnum) {
  if (KindOf(l, node) != N_INTRINSIC) return false;
  const DeclRecord d = DeclOfNode(*l.tree, node);
  if (d.op != keyword || !(d.declFlags & kInputFunction) || !Present(l, d.a)) return false;
  count = ValueAs(l, d.a, kMirI64);
  fnum = Present(l, d.b) ? ValueAs(l, d.b, kMirI32) : EmitConst(l, 0, kMirI32);
  return count.kind != kMirValNone && fnum.kind != kMirValNone;
}

MirValue LowerInputFunction(Lowerer& l, int32_t node) {
  MirValue count, fnum;
  if (!LowerInputFunctionOperands(l, node, KW_INPUT, count, fnum)) return ZeroResult();
  RtlArgList args;
  PushValueArg(args, count);
  PushValueArg(args, fnum);
  return EmitRtlCall(l, kRtlFileStrInput, args);
}

}  // namespace vexa
