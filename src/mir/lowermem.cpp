// Raw memory and addresses: POKE and PEEK as stores and loads of a named
// element type, varptr, strptr and sadd, procptr, and the MID statement
// that overwrites part of a string in place.
#include <string>

#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/mir/lowerargs.h"
#include "src/mir/lowerer.h"
#include "src/mir/lowerobj.h"
#include "src/mir/lowerparams.h"
#include "src/mir/lowerustr.h"
#include "src/mir/lowerwide.h"
#include "src/mir/lowermem.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/tables/node_info.h"
#include "symbols/rtl/rtl_ids.h"
#include "symbols/rtl/rtl_inventory.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

std::string NameOf(Lowerer& l, int32_t node) {
  node = UnaliasNode(l, node);
  return KindOf(l, node) == N_IDENT ? NameText(l, IdentOfNode(*l.tree, node).name) : std::string();
}

// The element type a PEEK or POKE type argument names; 0 when none.
int32_t ElementTypeOf(Lowerer& l, int32_t node) {
  static const struct {
    const char* name;
    int builtin;
  } kWords[] = {{"byte", kTyByte},       {"ubyte", kTyUbyte},     {"short", kTyShort},     {"ushort", kTyUshort},
                {"long", kTyLong},       {"ulong", kTyUlong},     {"integer", kTyInteger}, {"uinteger", kTyUinteger},
                {"longint", kTyLongint}, {"ulongint", kTyUlongint}, {"single", kTySingle}, {"double", kTyDouble}};
  const std::string name = NameOf(l, node);
  for (const auto& w : kWords)
    if (name == w.name) return BuiltinType(w.builtin);
  if (int32_t t = NodeType(*l.info, node)) return StripByref(l, t);
  const Symbol* s = SymbolOf(l, NodeSymbol(*l.info, node));
  if (s && (s->kind == kDeclType || s->kind == kDeclTypedef)) return s->type;
  return 0;
}

bool IsScalar(MirType t) { return t != kMirVoid && t != kMirAgg; }

// A slot or global address seen as a plain pointer, so that a load or
// store of another width than the variable's own is a raw memory access.
MirValue AsRawPointer(Lowerer& l, MirValue a) {
  if (a.kind != kMirValSlot && a.kind != kMirValGlobal) return a;
  MirInst i;
  i.op = kMirOpFieldAddr;
  i.type = kMirPtr;
  i.a = a;
  i.imm = 0;
  return EmitInst(l, i);
}

// Built-ins without a procedure of their own whose address procptr takes:
// the runtime procedure that does their work.
constexpr struct {
  const char* name;
  const char* runtime;
} kBuiltinProcs[] = {
    {"cls", "vx_Cls"},
    {"beep", "vx_Beep"},
    {"locate", "vx_Locate"},
    {"csrlin", "vx_GetY"},
    {"pos", "vx_GetX"},
    {"chdir", "vx_ChDir"},
    {"mkdir", "vx_MkDir"},
    {"rmdir", "vx_RmDir"},
    {"kill", "vx_FileKill"},
    {"curdir", "vx_CurDir"},
    {"dir", "vx_DirNext"},
    {"eof", "vx_FileEof"},
    {"loc", "vx_FileLocation"},
    {"lof", "vx_FileSize"},
    {"freefile", "vx_FileFree"},
    {"reset", "vx_FileReset"},
    {"date", "vx_Date"},
    {"time", "vx_Time"},
    {"timer", "vx_Timer"},
    {"randomize", "vx_Randomize"},
    {"rnd", "vx_Rnd"},
    {"sleep", "vx_Sleep"},
    {"environ", "vx_GetEnviron"},
    {"setenviron", "vx_SetEnviron"},
    {"command", "vx_Command"},
    {"exepath", "vx_ExePath"},
    {"exec", "vx_Exec"},
    {"shell", "vx_Shell"},
    {"erl", "vx_ErrorGetLineNum"},
    {"ermn", "vx_ErrorGetModName"},
    {"erfn", "vx_ErrorGetFuncName"},
    {"threadcreate", "vx_ThreadCreate"},
    {"threadwait", "vx_ThreadWait"},
    {"condcreate", "vx_CondCreate"},
    {"conddestroy", "vx_CondDestroy"},
    {"condsignal", "vx_CondSignal"},
    {"condbroadcast", "vx_CondBroadcast"},
    {"allocate", "malloc"},
    {"callocate", "calloc"},
    {"reallocate", "realloc"},
    {"deallocate", "free"},
    {"mutexcreate", "vx_MutexCreate"},
    {"mutexdestroy", "vx_MutexDestroy"},
    {"mutexlock", "vx_MutexLock"},
    {"mutexunlock", "vx_MutexUnlock"},
    {"hex", "vx_HEX_b"},
    {"oct", "vx_OCT_b"},
    {"bin", "vx_BIN_b"},
    {"space", "vx_SPACE"},
    {"left", "vx_LEFT"},
    {"right", "vx_RIGHT"},
    {"val", "vx_VAL"},
    {"valint", "vx_VALINT"},
    {"vallng", "vx_VALLNG"},
    {"valuint", "vx_VALUINT"},
    {"valulng", "vx_VALULNG"},
    {"wbin", "vx_WstrBin_b"},
    {"whex", "vx_WstrHex_b"},
    {"woct", "vx_WstrOct_b"},
    {"wspace", "vx_WstrSpace"},
    {"stop", "vx_End"},
    {"system", "vx_End"},
    {"clear", "memset"},
    {"bload", "vx_GfxBload"},
    {"bsave", "vx_GfxBsave"},
    {"chain", "vx_Chain"},
    {"run", "vx_Run"},
    {"dylibload", "vx_DylibLoad"},
    {"dylibsymbol", "vx_DylibSymbol"},
    {"dylibfree", "vx_DylibFree"},
    {"getkey", "vx_Getkey"},
    {"inkey", "vx_Inkey"},
    {"multikey", "vx_Multikey"},
    {"getmouse", "vx_GetMouse"},
    {"setmouse", "vx_SetMouse"},
    {"out", "vx_Out"},
    {"inp", "vx_In"},
    {"pcopy", "vx_PageCopy"},
    {"pmap", "vx_GfxPMap"},
    {"pointcoord", "vx_GfxCursor"},
    {"screenlist", "vx_GfxScreenList"},
    {"setdate", "vx_SetDate"},
    {"settime", "vx_SetTime"},
    {"wait", "vx_Wait"},
    {"fre", "vx_GetMemAvail"},
};

// The runtime procedure a built-in's name stands for: one of the runtime's
// own names, or a built-in of the table above; 0 when none.
uint32_t BuiltinProcRtlId(std::string name) {
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (const uint32_t id = RtlLookup(name)) return id;
  for (const auto& b : kBuiltinProcs)
    if (name == b.name) return RtlLookup(b.runtime);
  return 0;
}

// The overload of `target` whose parameters and result are those of the
// procedure type (a pointer to one seen through); 0 when none is.
int32_t FindOverloadOfProcType(Lowerer& l, int32_t target, int32_t procType) {
  procType = TypeUnqualified(*l.types, procType);
  if (TypeKindOf(*l.types, procType) == kTkPointer)
    procType = TypeUnqualified(*l.types, TypeBaseOf(*l.types, procType));
  if (TypeKindOf(*l.types, procType) != kTkProc) return 0;
  const int32_t count = TypeParamCount(*l.types, procType);
  const int32_t result = TypeUnqualified(*l.types, TypeBaseOf(*l.types, procType));
  int32_t symbol = NodeSymbol(*l.info, target);
  for (int32_t guard = 0; guard < 4096; ++guard) {
    const Symbol* s = SymbolOf(l, symbol);
    if (!s || s->kind != kDeclProc) return 0;
    bool match = ProcParamCount(l, symbol) == count && TypeUnqualified(*l.types, s->type) == result;
    for (int32_t i = 0; match && i < count; ++i) {
      const int32_t want = TypeUnqualified(*l.types, TypeParamAt(*l.types, procType, i));
      const bool wantByref = TypeKindOf(*l.types, want) == kTkByref;
      match = ProcParamIsByref(l, symbol, i) == wantByref &&
              TypeUnqualified(*l.types, StripByref(l, want)) ==
                  TypeUnqualified(*l.types, StripByref(l, ProcParamTypeAt(l, symbol, i)));
    }
    if (match) return symbol;
    const Symbol* next = SymbolOf(l, s->nextSameName);
    if (!next || next->kind != kDeclProc || next->scope != s->scope) return 0;
    symbol = s->nextSameName;
  }
  return 0;
}

}  // namespace

MirValue EmitRtlProcAddress(Lowerer& l, uint32_t id) {
  MirInst i;
  i.op = kMirOpFuncAddr;
  i.type = kMirPtr;
  i.callee = RtlCallee(l, id);
  return EmitInst(l, i);
}

bool LowerPoke(Lowerer& l, int32_t stmt) {
  const DeclRecord d = DeclOfNode(*l.tree, stmt);
  if (d.count != 2 && d.count != 3) return false;
  const int32_t first = d.count == 3 ? 1 : 0;
  const int32_t type = d.count == 3 ? ElementTypeOf(l, ChildAt(l, d.start)) : BuiltinType(kTyUbyte);
  const MirType m = LowerMirType(l, type);
  if (!type || !IsScalar(m)) return false;
  const int32_t addrNode = ChildAt(l, d.start + first), valueNode = ChildAt(l, d.start + first + 1);
  MirValue a = ConvertValue(l, LowerExpr(l, addrNode), kMirPtr, false, false);
  MirValue v = LowerExpr(l, valueNode);
  if (a.kind == kMirValNone || v.kind == kMirValNone) return false;
  v = ConvertValueForTypes(l, v, m, TypeOfNode(l, valueNode), type);
  if (v.kind == kMirValNone) return false;
  EmitStore(l, AsRawPointer(l, a), v);
  return true;
}

bool LowerPeek(Lowerer& l, int32_t call, bool wantAddress, MirValue& out) {
  const ListHeader h = ListOfNode(*l.tree, call);
  if ((h.count != 1 && h.count != 2) || NameOf(l, h.head) != "peek") return false;
  const Symbol* s = SymbolOf(l, NodeSymbol(*l.info, h.head));
  if (s && s->kind == kDeclProc) return false;
  const int32_t type = h.count == 2 ? ElementTypeOf(l, ChildAt(l, h.start)) : BuiltinType(kTyUbyte);
  const MirType m = LowerMirType(l, type);
  if (!type || (!wantAddress && !IsScalar(m))) return false;
  MirValue a = ConvertValue(l, LowerExpr(l, ChildAt(l, h.start + h.count - 1)), kMirPtr, false, false);
  if (a.kind == kMirValNone) return false;
  out = wantAddress ? AsRawPointer(l, a) : EmitLoad(l, AsRawPointer(l, a), m, 0);
  return out.kind != kMirValNone;
}

bool LowerPointerBuiltin(Lowerer& l, int32_t call, MirValue& out) {
  const ListHeader h = ListOfNode(*l.tree, call);
  const std::string name = NameOf(l, h.head);
  if (name == "peek") return LowerPeek(l, call, false, out);
  if (name == "procptr") return LowerProcPtr(l, call, out);
  if (h.count != 1) return false;
  const int32_t arg = ChildAt(l, h.start);
  if (name == "varptr") {
    out = LowerAddress(l, arg);
    return out.kind != kMirValNone;
  }
  if (name == "strptr" || name == "sadd") {
    const int32_t type = StripByref(l, TypeOfNode(l, arg));
    int32_t length = 0;
    const int32_t kind = StringKindOfType(l, type, length);
    const int32_t node = UnaliasNode(l, arg);
    // A literal's characters are its constant.
    if (KindOf(l, node) == N_STRING_LIT && !IsWideValue(l, node)) {
      out = LowerStringLiteral(l, node);
      return out.kind != kMirValNone;
    }
    MirValue a = kind >= 0 ? LowerAddress(l, arg) : ZeroResult();
    if (a.kind == kMirValNone) {
      // A string value without storage of its own: the characters of the
      // statement's temporary.
      if (IsWideValue(l, node)) return LowerWideOperand(l, node, out);
      if (IsUStringKindType(l, type) || ExprInvolvesUString(l, node) ? !LowerUStringDesc(l, node, a)
                                                                      : !LowerStringValue(l, node, a))
        return false;
      out = EmitLoad(l, a, kMirPtr, 0);
      return out.kind != kMirValNone;
    }
    // A descriptor's first word is its characters; a buffer is its own.
    out = kind == 0 ? EmitLoad(l, a, kMirPtr, 0) : a;
    return out.kind != kMirValNone;
  }
  return false;
}

bool LowerProcPtr(Lowerer& l, int32_t call, MirValue& out) {
  const ListHeader h = ListOfNode(*l.tree, call);
  if (h.count != 1 && h.count != 2) return false;
  const int32_t target = UnaliasNode(l, ChildAt(l, h.start));
  if (h.count == 2) {
    const int32_t second = UnaliasNode(l, ChildAt(l, h.start + 1));
    if (NameOf(l, second) == "virtual") {
      // The method's slot in its class's virtual table; -1 for a method
      // that has none.
      if (KindOf(l, target) != N_MEMBER) return false;
      const int32_t symbol = NodeSymbol(*l.info, target);
      if (!SymbolOf(l, symbol)) return false;
      out = EmitConst(l, VirtualCallSlot(l, target, symbol), kMirI64);
      return true;
    }
    if (const int32_t symbol = FindOverloadOfProcType(l, target, ElementTypeOf(l, second))) {
      out = EmitProcAddress(l, symbol);
      return out.kind != kMirValNone;
    }
  }
  int32_t symbol = NodeDecision(*l.info, target);
  if (!symbol) symbol = NodeSymbol(*l.info, target);
  const Symbol* s = SymbolOf(l, symbol);
  if (s && s->kind == kDeclProc) {
    // An abstract method has no body whose address could be taken.
    const int32_t decl = static_cast<int32_t>(s->payload);
    if (KindOf(l, decl) == N_PROC && (DeclOfNode(*l.tree, decl).declFlags & kModAbstract)) {
      out = EmitZeroConst(l, kMirPtr);
      return true;
    }
    out = EmitProcAddress(l, symbol);
    if (out.kind != kMirValNone) return true;
  }
  // A built-in has the address of the runtime procedure doing its work.
  if (KindOf(l, target) != N_IDENT) return false;
  const uint32_t id = BuiltinProcRtlId(NameOf(l, target));
  if (!id) return false;
  out = EmitRtlProcAddress(l, id);
  return out.kind != kMirValNone;
}

namespace {
// mid(d, start, len) = value over the string (kind and length as
// StringKindOfType gives them, `wide` for UTF-16 text) at address d.
bool MidInPlace(Lowerer& l, MirValue d, int32_t kind, int32_t length, bool wide, MirValue start, MirValue len,
                int32_t value);
}  // namespace

bool LowerMidAssign(Lowerer& l, int32_t target, int32_t value) {
  const int32_t call = UnaliasNode(l, target);
  if (KindOf(l, call) != N_CALL) return false;
  const ListHeader h = ListOfNode(*l.tree, call);
  if ((h.count != 2 && h.count != 3) || NameOf(l, h.head) != "mid") return false;
  const Symbol* s = SymbolOf(l, NodeSymbol(*l.info, h.head));
  if (s && s->kind == kDeclProc) return false;
  const int32_t dest = ChildAt(l, h.start);
  const int32_t type = StripByref(l, TypeOfNode(l, dest));
  int32_t length = 0;
  const int32_t kind = StringKindOfType(l, type, length);
  const bool wide = IsUStringKindType(l, type);
  if (kind != 0 && kind != 1 && kind != 2 && kind != 3 && !wide) return false;
  const MirType z = PointerIntType(l);
  auto intArg = [&](int32_t node) {
    MirValue v = LowerExpr(l, node);
    return v.kind == kMirValNone ? v : ConvertValueForTypes(l, v, z, TypeOfNode(l, node), 0);
  };
  MirValue start = intArg(ChildAt(l, h.start + 1));
  MirValue len = h.count == 3 && KindOf(l, ChildAt(l, h.start + 2)) != N_ELIDED ? intArg(ChildAt(l, h.start + 2))
                                                                               : EmitConst(l, -1, z);
  if (start.kind == kMirValNone || len.kind == kMirValNone) return false;
  if (kind == 0 && IsSettableProperty(l, dest) && !HasOwnStorage(l, dest)) {
    // A property's text is edited in a copy of its value, which then goes
    // to its setter, as a byref argument's copy does.
    MirValue copy;
    int32_t slot = -1;
    if (!CopyStringToNewTemp(l, dest, type, copy, slot)) return false;
    RegisterStringTemp(l, slot, type);
    if (!MidInPlace(l, copy, kind, length, wide, start, len, value)) return false;
    return StorePropertyValue(l, dest, copy, type);
  }
  const MirValue d = LowerAddress(l, dest);
  if (d.kind == kMirValNone) return false;
  return MidInPlace(l, d, kind, length, wide, start, len, value);
}

namespace {

bool MidInPlace(Lowerer& l, MirValue d, int32_t kind, int32_t length, bool wide, MirValue start, MirValue len,
                int32_t value) {
  if (kind == 2) {
    // Wide characters are overwritten in place, within the current text.
    MirValue text;
    if (!LowerWideOperand(l, value, text)) return false;
    RtlArgList args;
    PushValueArg(args, d);
    PushIntArg(l, args, 0);
    PushValueArg(args, start);
    PushValueArg(args, len);
    PushValueArg(args, text);
    EmitRtlCall(l, kRtlWstrAssignMid, args);
    return true;
  }
  if (wide) {
    // UTF-16 text is overwritten in place, a ustring's own or a buffer's.
    MirValue text;
    if (!LowerUStringDesc(l, value, text)) return false;
    RtlArgList args;
    PushValueArg(args, d);
    PushIntArg(l, args, kind == 4 ? StringSizeWord(l, kind, length) : -1);
    PushValueArg(args, start);
    PushValueArg(args, len);
    PushArg(args, text);
    EmitRtlCall(l, kRtlUStrAssignMid, args);
    return true;
  }
  if (kind == 2) {
    // Wide characters are overwritten in place in the buffer.
    MirValue text;
    if (!LowerWideOperand(l, value, text)) return false;
    RtlArgList args;
    PushValueArg(args, d);
    PushIntArg(l, args, length);
    PushValueArg(args, start);
    PushValueArg(args, len);
    PushValueArg(args, text);
    EmitRtlCall(l, kRtlWstrAssignMid, args);
    return true;
  }
  MirValue src;
  if (!LowerStringValue(l, value, src)) return false;
  // A buffer is edited in a string copy, which is then stored back with
  // the buffer's own size (a descriptor over the buffer would only be read).
  const int64_t sizeWord = StringSizeWord(l, kind, length);
  MirValue edited = d;
  if (kind != 0) {
    const int32_t slot = NewStringTemp(l);
    l.tempStrings.push_back(slot);
    edited = MirSlotValue(slot);
    RtlArgList copy;
    PushArg(copy, edited);
    PushValueArg(copy, d);
    PushIntArg(l, copy, sizeWord);
    PushConstArg(copy, 0);
    EmitRtlCall(l, kRtlStrAssign, copy);
  }
  RtlArgList args;
  PushValueArg(args, edited);
  PushValueArg(args, start);
  PushValueArg(args, len);
  PushValueArg(args, src);
  EmitRtlCall(l, kRtlStrAssignMid, args);
  if (kind != 0) {
    RtlArgList back;
    PushValueArg(back, d);
    PushIntArg(l, back, sizeWord);
    PushArg(back, edited);
    PushConstArg(back, kind == 3 ? -1 : 0);
    EmitRtlCall(l, kRtlStrAssign, back);
  }
  return true;
}

}  // namespace

}  // namespace vexa
