#include "src/cimport/generate.h"

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "src/base/text.h"
#include "src/cimport/names.h"
#include "src/cimport/work.h"

namespace vexa {

namespace {

bool EndsWith(const std::string& s, const char* tail) {
  const size_t n = std::strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}


// ---- Naming: every declaration gets its binding name before anything is
// written, so emission can refer to any of them, earlier or later.

bool FunctionHasNoSymbol(CImportWork& g, CXCursor fn) {
  if (g.lib.clang_Cursor_getStorageClass(fn) == kStorageStatic) return true;
  if (!g.lib.clang_Cursor_isFunctionInlined(fn)) return false;
  if (!g.lib.clang_Location_isInSystemHeader(g.lib.clang_getCursorLocation(fn))) return false;
  // The C library keeps a symbol for these even where its header inlines them.
  static const char* const kept[] = {"printf", "vprintf", "fprintf", "vfprintf", "sprintf", "vsprintf", "snprintf",
                                     "vsnprintf", "scanf", "vscanf", "fscanf", "vfscanf", "sscanf", "vsscanf"};
  const std::string name = g.Name(fn);
  for (const char* k : kept)
    if (name == k) return false;
  return true;
}

bool HasBinding(const CImportWork& g, int32_t id) { return (g.Flags(id) & kCNameHasBinding) != 0; }

int CollectNestedDecl(CXCursor cursor, CXCursor parent, void* data);

void CollectCRecordOrEnum(CImportWork& g, CXCursor cursor, bool isEnum) {
  const int32_t id = g.IdOf(cursor);
  if (id < 0) return;
  const bool definition = g.lib.clang_isCursorDefinition(cursor) != 0;
  if (definition) g.SetFlags(id, kCNameDefined);
  const std::string name = g.Name(cursor);
  if (!name.empty() && !HasBinding(g, id)) {
    g.SetBinding(id, g.UniqueBindingName(kTypes, name, kRenameType, true));
    if (!isEnum) g.MapCNameToDeclaration(name, id);
  }
  // Enumerators are named even when their enum has no name; records nested
  // by name are named like top-level ones.
  if (isEnum || definition) g.lib.clang_visitChildren(cursor, CollectNestedDecl, &g);
}

int CollectNestedDecl(CXCursor cursor, CXCursor, void* data) {
  CImportWork& g = *static_cast<CImportWork*>(data);
  switch (g.lib.clang_getCursorKind(cursor)) {
    case kCurStruct:
    case kCurUnion:
      if (!g.Name(cursor).empty()) CollectCRecordOrEnum(g, cursor, false);
      else if (g.lib.clang_isCursorDefinition(cursor)) g.lib.clang_visitChildren(cursor, CollectNestedDecl, &g);
      break;
    case kCurEnum: CollectCRecordOrEnum(g, cursor, true); break;
    case kCurEnumConst: {
      const int32_t id = g.IdOf(cursor);
      if (id < 0 || HasBinding(g, id)) break;
      const std::string name = g.Name(cursor);
      g.SetBinding(id, g.UniqueBindingName(kValues, name, kRenameConstant, true));
      g.SetFlags(id, kCNameEmitted);  // written inside its enum
      g.MapCNameToDeclaration(name, id);
      break;
    }
    default: break;
  }
  return kVisitContinue;
}

void CollectFunction(CImportWork& g, CXCursor cursor) {
  const int32_t id = g.IdOf(cursor);
  if (id < 0 || HasBinding(g, id)) return;
  const bool noSymbol = FunctionHasNoSymbol(g, cursor);
  const std::string name = g.Name(cursor);
  // The name is claimed either way, so nothing else takes the C name.
  const std::string binding = g.UniqueBindingName(kValues, name, kRenameProcedure, !noSymbol);
  g.SetBinding(id, binding);
  if (noSymbol) return;
  g.MarkProcedureName(binding);
  g.MapCNameToDeclaration(name, id);
}

void CollectVariable(CImportWork& g, CXCursor cursor) {
  if (g.lib.clang_Cursor_getStorageClass(cursor) == kStorageStatic) return;
  const int32_t id = g.IdOf(cursor);
  if (id < 0 || HasBinding(g, id)) return;
  const std::string name = g.Name(cursor);
  g.SetBinding(id, g.UniqueBindingName(kValues, name, kRenameVariable, true));
  g.MapCNameToDeclaration(name, id);
}

void CollectTypedef(CImportWork& g, CXCursor cursor) {
  const int32_t id = g.IdOf(cursor);
  if (id < 0 || HasBinding(g, id)) return;
  const std::string t = g.Name(cursor);
  const CXType under = g.Strip(g.lib.clang_getTypedefDeclUnderlyingType(cursor));
  if (under.kind == kCxTyRecord || under.kind == kCxTyEnum) {
    const CXCursor decl = g.lib.clang_getTypeDeclaration(under);
    const int32_t tag = g.IdOf(decl);
    const std::string n = g.Name(decl);
    if (tag >= 0 && n.empty() && !HasBinding(g, tag)) {
      // typedef struct { ... } name: the record and the typedef share the name.
      g.SetBinding(tag, g.UniqueBindingName(kTypes, t, kRenameType, true));
      g.SetFlags(tag, kCNameTypedefNamed);
      g.SetBinding(id, g.Binding(tag));
      g.SetFlags(id, kCNameTypedefNamed);
      return;
    }
    // typedef struct screen SCREEN: vexa names ignore letter case, so the
    // typedef is the record's own name; claiming a second name for it would
    // rename the typedef (SCREEN_2) and hide the name the header documents.
    if (tag >= 0 && !n.empty() && AsciiLower(n) == AsciiLower(t)) {
      if (!HasBinding(g, tag)) g.SetBinding(tag, g.UniqueBindingName(kTypes, n, kRenameType, true));
      g.SetBinding(id, g.Binding(tag));
      return;
    }
  }
  g.SetBinding(id, g.UniqueBindingName(kTypes, t, kRenameType, true));
  g.MapCNameToDeclaration(t, id);
}

int CollectTopLevelDecl(CXCursor cursor, CXCursor, void* data) {
  CImportWork& g = *static_cast<CImportWork*>(data);
  switch (g.lib.clang_getCursorKind(cursor)) {
    case kCurStruct:
    case kCurUnion: CollectCRecordOrEnum(g, cursor, false); break;
    case kCurEnum: CollectCRecordOrEnum(g, cursor, true); break;
    case kCurFunction: CollectFunction(g, cursor); break;
    case kCurVar: CollectVariable(g, cursor); break;
    case kCurTypedef: CollectTypedef(g, cursor); break;
    case kCurMacroDefinition: ConsiderCMacro(g, cursor); break;
    default: break;
  }
  return kVisitContinue;
}

void CollectCDeclarations(CImportWork& g) {
  g.lib.clang_visitChildren(g.lib.clang_getTranslationUnitCursor(g.unit), CollectTopLevelDecl, &g);
}


// ---- Type spelling.

std::string MapCType(CImportWork& g, CXType t, std::string& why);
std::string MapCFunctionType(CImportWork& g, CXType t, std::string& why);

std::string MapCBuiltinType(CImportWork& g, CXType t, std::string& why) {
  struct Row {
    int kind;
    const char* spelling;
    long long bytes;
  };
  static const Row rows[] = {
      {kCxTyBool, "boolean", 1},    {kCxTyCharU, "ubyte", 1},     {kCxTyUChar, "ubyte", 1},      {kCxTyCharS, "byte", 1},
      {kCxTySChar, "byte", 1},      {kCxTyChar16, "ushort", 2},   {kCxTyUShort, "ushort", 2},    {kCxTyShort, "short", 2},
      {kCxTyChar32, "ulong", 4},    {kCxTyUInt, "ulong", 4},      {kCxTyInt, "long", 4},         {kCxTyULongLong, "ulongint", 8},
      {kCxTyLongLong, "longint", 8}, {kCxTyUInt128, "uint128", 16}, {kCxTyInt128, "int128", 16}, {kCxTyFloat, "single", 4},
      {kCxTyDouble, "double", 8},
  };
  if (t.kind == kCxTyVoid) return "any";
  for (const Row& r : rows) {
    if (r.kind != t.kind) continue;
    const long long size = g.lib.clang_Type_getSizeOf(t);
    if (size != r.bytes) {
      why = std::string("'") + r.spelling + "' is " + std::to_string(r.bytes) + " bytes but clang says " +
            std::to_string(size);
      return "";
    }
    return r.spelling;
  }
  const long long size = g.lib.clang_Type_getSizeOf(t);
  switch (t.kind) {
    case kCxTyULong: g.usesCLong = true; return "culong";
    case kCxTyLong: g.usesCLong = true; return "clong";
    case kCxTyWChar:
      if (size == 2) return "ushort";
      if (size == 4) return "long";
      why = "wchar_t is " + std::to_string(size) + " bytes, which has no vexa equivalent";
      return "";
    case kCxTyLongDouble:
      if (size == 8) return "double";
      why = "long double is " + std::to_string(size) + " bytes here; vexa has no 80-bit type";
      return "";
    case kCxTyInvalid:
    case kCxTyUnexposed:
      why = "clang does not expose this type (" + g.Text(g.lib.clang_getTypeSpelling(t)) + ")";
      return "";
    case kCxTyFloat128: case kCxTyHalf: case kCxTyFloat16: case kCxTyBFloat16: case kCxTyIbm128:
      why = "extended/reduced float types have no vexa equivalent";
      return "";
    case kCxTyAtomic:
      why = "_Atomic can change size and alignment and has no vexa equivalent";
      return "";
    default: break;
  }
  const CXType canon = g.lib.clang_getCanonicalType(t);
  if (canon.kind == t.kind) {
    why = "no vexa type for C type '" + g.Text(g.lib.clang_getTypeSpelling(t)) + "'";
    return "";
  }
  return MapCBuiltinType(g, canon, why);
}

void NoteForwardReference(CImportWork& g, int32_t id, const std::string& key, const std::string& name) {
  if (g.Flags(id) & kCNameForwardNoted) return;
  g.SetFlags(id, kCNameForwardNoted);
  g.forwardNames.push_back(name);
  g.forwardKeys.push_back(key);
}

// False when the record has no declaration key.
bool RecordPointerSpelling(CImportWork& g, CXType record, bool pointeeConst, std::string& why, std::string& out) {
  const CXCursor decl = g.lib.clang_getTypeDeclaration(record);
  const std::string key = g.Usr(decl);
  const int32_t id = g.Id(key);
  if (id < 0) return false;
  const uint8_t f = g.Flags(id);
  const std::string name = g.Binding(id);
  const bool self = !g.currentRecordUsr.empty() && g.currentRecordUsr == key;
  if ((f & (kCNameEmitted | kCNameSkipped)) || self) {
    if (name.empty()) {
      why = "unnamed record cannot be referred to";
      return true;
    }
    out = (pointeeConst ? "const " : "") + name + " ptr";
    if ((f & kCNameSkipped) && !(f & kCNameEmitted) && !self) NoteForwardReference(g, id, key, name);
    return true;
  }
  if (f & kCNameDefined) {
    if (name.empty()) {
      why = "unnamed record cannot be referred to";
      return true;
    }
    NoteForwardReference(g, id, key, name);
    out = name + "__ptr";
    return true;
  }
  out = std::string(pointeeConst ? "const " : "") + "any ptr";
  return true;
}

bool TypedefKeepsOwnName(CImportWork& g, CXType t) {
  const int32_t id = g.TypeDeclId(t);
  if (id < 0 || !(g.Flags(id) & kCNameEmitted)) return false;
  const CXType under = g.Strip(g.lib.clang_getTypedefDeclUnderlyingType(g.lib.clang_getTypeDeclaration(t)));
  if (under.kind != kCxTyRecord && under.kind != kCxTyEnum) return true;
  const int32_t uid = g.TypeDeclId(under);
  if (uid < 0) return true;
  return AsciiLower(g.Binding(uid)) != AsciiLower(g.Binding(id));
}

CXType ResolveTypedefs(CImportWork& g, CXType t) {
  for (int i = 0; i < 32 && t.kind == kCxTyTypedef && !TypedefKeepsOwnName(g, t); ++i)
    t = g.Strip(g.lib.clang_getTypedefDeclUnderlyingType(g.lib.clang_getTypeDeclaration(t)));
  return t;
}

size_t CountPtr(const std::string& s) {
  size_t n = 0;
  for (size_t at = s.find(" ptr"); at != std::string::npos; at = s.find(" ptr", at + 4)) ++n;
  return n;
}

std::string PointerSpelling(CImportWork& g, CXType p, std::string& why) {
  const CXType pointee = g.lib.clang_getPointeeType(p);
  const bool pointeeConst = g.lib.clang_isConstQualifiedType(pointee) != 0;
  const bool pointerConst = g.lib.clang_isConstQualifiedType(p) != 0;
  CXType stripped = g.Strip(pointee);
  if (stripped.kind == kCxTyFunctionNoProto || stripped.kind == kCxTyFunctionProto) return MapCFunctionType(g, stripped, why);
  std::string inner;
  bool viaRecord = false;
  if (stripped.kind == kCxTyTypedef) {
    const int canonical = g.lib.clang_getCanonicalType(stripped).kind;
    if (canonical == kCxTyFunctionNoProto || canonical == kCxTyFunctionProto) {
      // A typedef of a function type is written as a procedure type, which
      // is already the pointer: fn_t * is that type, as a pointer straight
      // to the function type is (one more ptr would hand C the address of
      // a pointer where it calls).
      return MapCType(g, pointee, why);
    }
    if (g.Text(g.lib.clang_getTypedefName(stripped)) == "wchar_t") {
      inner = "wstring";
    } else {
      const CXType resolved = ResolveTypedefs(g, stripped);
      if (resolved.kind == kCxTyRecord) {
        stripped = resolved;
        viaRecord = true;
      } else {
        inner = MapCType(g, pointee, why);
        if (inner.empty()) return "";
      }
    }
  }
  if (viaRecord || (inner.empty() && stripped.kind == kCxTyRecord)) {
    std::string out;
    if (RecordPointerSpelling(g, stripped, pointeeConst, why, out)) {
      if (out.empty()) return "";
      if (pointerConst && EndsWith(out, " ptr") && !EndsWith(out, "__ptr")) out.replace(out.size() - 4, 4, " const ptr");
      return out;
    }
    inner = MapCType(g, pointee, why);
    if (inner.empty()) return "";
  }
  if (inner.empty()) {
    if (stripped.kind == kCxTyVoid) inner = "any";
    else if (stripped.kind == kCxTyCharU || stripped.kind == kCxTyCharS) inner = "zstring";
    else if (stripped.kind == kCxTyWChar) inner = "wstring";
    else inner = MapCType(g, pointee, why);
    if (inner.empty()) return "";
  }
  if (pointeeConst && !EndsWith(inner, " const ptr")) {
    if (EndsWith(inner, " ptr")) inner.replace(inner.size() - 4, 4, " const ptr");
    else inner = "const " + inner;
  }
  inner += pointerConst ? " const ptr" : " ptr";
  if (CountPtr(inner) >= 9) {
    why = "pointer indirection deeper than vexa's 8 levels";
    return "";
  }
  return inner;
}

std::string MapCType(CImportWork& g, CXType t, std::string& why) {
  t = g.Strip(t);
  switch (t.kind) {
    case kCxTyPointer: return PointerSpelling(g, t, why);
    case kCxTyRecord: {
      const int32_t id = g.TypeDeclId(t);
      if (id < 0) {
        why = "a record clang does not name";
        return "";
      }
      const std::string name = g.Binding(id);
      if (g.Flags(id) & kCNameSkipped) {
        why = "uses '" + name + "', which was skipped";
        return "";
      }
      if (name.empty()) {
        why = "unnamed record cannot be referred to";
        return "";
      }
      return (g.Flags(id) & kCNameDefined) ? name : "any";
    }
    case kCxTyEnum: {
      const CXCursor decl = g.lib.clang_getTypeDeclaration(t);
      const std::string name = g.Binding(g.IdOf(decl));
      if (!name.empty()) return name;
      return MapCType(g, g.lib.clang_getEnumDeclIntegerType(decl), why);
    }
    case kCxTyTypedef: {
      const std::string name = g.Binding(g.TypeDeclId(t));
      if (TypedefKeepsOwnName(g, t) && !name.empty()) return name;
      return MapCType(g, g.lib.clang_getTypedefDeclUnderlyingType(g.lib.clang_getTypeDeclaration(t)), why);
    }
    case kCxTyFunctionNoProto:
    case kCxTyFunctionProto: return MapCFunctionType(g, t, why);
    case kCxTyConstantArray:
    case kCxTyIncompleteArray:
    case kCxTyVariableArray: why = "vexa has no array typedef; declare the array at its use"; return "";
    default: return MapCBuiltinType(g, t, why);
  }
}

std::string ConstPointee(const std::string& s) {
  if (EndsWith(s, " const ptr")) return s;
  if (EndsWith(s, " ptr")) return s.substr(0, s.size() - 4) + " const ptr";
  return "const " + s;
}

CXType ArrayBehindTypedefs(CImportWork& g, CXType t);

std::string MapCParamType(CImportWork& g, CXType t, std::string& why) {
  // A parameter declared as vec3 (a typedef of an array) is a pointer too;
  // const vec3 qualifies the typedef, which makes its elements const.
  const bool constOuter = g.lib.clang_isConstQualifiedType(t) != 0;
  t = g.Strip(t);
  const bool constTypedef = t.kind == kCxTyTypedef && (constOuter || g.lib.clang_isConstQualifiedType(t));
  t = ArrayBehindTypedefs(g, t);
  if (t.kind != kCxTyConstantArray && t.kind != kCxTyIncompleteArray && t.kind != kCxTyVariableArray) {
    std::string s = MapCType(g, t, why);
    if (EndsWith(s, " const ptr")) s.replace(s.size() - 10, 10, " ptr");
    return s;
  }
  const CXType element = g.lib.clang_getElementType(t);
  std::string s = MapCType(g, element, why);
  if (s.empty()) return "";
  if (constTypedef || g.lib.clang_isConstQualifiedType(element)) s = ConstPointee(s);
  return s + " ptr";
}

std::string MapCFunctionType(CImportWork& g, CXType t, std::string& why) {
  const int cc = g.lib.clang_getFunctionTypeCallingConv(t);
  switch (cc) {
    case 0: case 1: case 6: case 7: case 10: case 11: break;
    case 2: why = "__stdcall is an x86-only convention and 32-bit x86 is not a target"; return "";
    case 3: why = "__fastcall is an x86-only convention and 32-bit x86 is not a target"; return "";
    case 4: why = "__thiscall is an x86-only convention and 32-bit x86 is not a target"; return "";
    case 5: why = "the pascal convention is x86-only and 32-bit x86 is not a target"; return "";
    case 12: why = "__vectorcall has no vexa spelling"; return "";
    default: why = "calling convention " + std::to_string(cc) + " has no vexa spelling"; return "";
  }
  const int n = t.kind == kCxTyFunctionProto ? g.lib.clang_getNumArgTypes(t) : 0;
  std::string list;
  for (int i = 0; i < n; ++i) {
    const std::string p = MapCParamType(g, g.lib.clang_getArgType(t, static_cast<unsigned>(i)), why);
    if (p.empty()) return "";
    if (i > 0) list += ", ";
    list += "byval as " + p;
  }
  if (t.kind == kCxTyFunctionProto && g.lib.clang_isFunctionTypeVariadic(t)) {
    if (n == 0) {
      why = "a variadic function pointer with no named parameter has no vexa spelling";
      return "";
    }
    list += ", ...";
  }
  const CXType result = g.Strip(g.lib.clang_getResultType(t));
  if (result.kind == kCxTyVoid) return "sub cdecl( " + list + " )";
  const std::string r = MapCType(g, result, why);
  if (r.empty()) return "";
  return "function cdecl( " + list + " ) as " + r;
}

// ---- Records.

constexpr uint32_t kMaxAnonymousDepth = 8;
constexpr int32_t kMaxRecordMembers = 512;

struct CRecordLayout {
  std::vector<std::string> body;
  std::vector<std::string> fields;
  int32_t members = 0;
  long long dataEnd = 0;
  long long widestAlign = 0;
  long long wideUnit = 0;
  std::unordered_set<std::string> used;
};

std::vector<CXCursor> ChildCursors(CImportWork& g, CXCursor c) {
  std::vector<CXCursor> out;
  g.lib.clang_visitChildren(
      c,
      [](CXCursor child, CXCursor, void* d) {
        static_cast<std::vector<CXCursor>*>(d)->push_back(child);
        return kVisitContinue;
      },
      &out);
  return out;
}

std::vector<CXCursor> FieldCursors(CImportWork& g, CXType t) {
  std::vector<CXCursor> out;
  g.lib.clang_Type_visitFields(
      t,
      [](CXCursor f, void* d) {
        static_cast<std::vector<CXCursor>*>(d)->push_back(f);
        return kVisitContinue;
      },
      &out);
  return out;
}

std::string UniqueCMemberName(CRecordLayout& l, const std::string& base, const std::string& candidate) {
  std::string name = candidate;
  for (int k = 2; l.used.count(AsciiUpper(name)) != 0; ++k) name = base + "_" + std::to_string(k);
  l.used.insert(AsciiUpper(name));
  return name;
}

std::string CFieldReason(uint32_t depth, const std::string& name, const std::string& reason) {
  return (depth != 0 ? "anonymous member field '" : "field '") + name + "': " + reason;
}

long long CFieldOffsetBits(CImportWork& g, CXType top, CXCursor field, const std::string& name) {
  const long long r = name.empty() ? -1 : g.lib.clang_Type_getOffsetOf(top, name.c_str());
  return r >= 0 ? r : g.lib.clang_Cursor_getOffsetOfField(field);
}

void TrackCMemberAlignment(CImportWork& g, CXType t, CRecordLayout& l) {
  l.widestAlign = std::max(l.widestAlign, g.lib.clang_Type_getAlignOf(t));
  CXType c = g.lib.clang_getCanonicalType(t);
  while (c.kind == kCxTyConstantArray) c = g.lib.clang_getCanonicalType(g.lib.clang_getElementType(c));
  if (c.kind == kCxTyUInt128 || c.kind == kCxTyInt128) l.wideUnit = 16;
}

bool EmitCRecord(CImportWork& g, CXCursor record, const std::string& name, std::string& why);

// The array that typedefs name (typedef float vec3[3]), or `t` itself when
// they lead elsewhere. vexa has no array typedef, so a member or variable of
// such a type is declared as the array where it is used; without this a
// struct holding a jmp_buf or a vec3 was left out of the binding.
CXType ArrayBehindTypedefs(CImportWork& g, CXType t) {
  CXType u = t;
  for (int i = 0; i < 32 && u.kind == kCxTyTypedef; ++i)
    u = g.Strip(g.lib.clang_getTypedefDeclUnderlyingType(g.lib.clang_getTypeDeclaration(u)));
  const bool array = u.kind == kCxTyConstantArray || u.kind == kCxTyIncompleteArray || u.kind == kCxTyVariableArray;
  return array ? u : t;
}

// The spelling of a constant array member: its type and its dimensions.
void ArraySpelling(CImportWork& g, CXType t, std::string& type, std::string& dims, std::string& why) {
  std::string ranges;
  int count = 0;
  CXType current = g.Strip(t);
  CXType element;
  long long first = 0;
  for (;;) {
    const long long n = g.lib.clang_getNumElements(current);
    if (n < 1) {
      why = "array of " + std::to_string(n) + " elements has no vexa spelling";
      return;
    }
    if (count == 0) first = n;
    if (count > 0) ranges += ", ";
    ranges += "0 to " + std::to_string(n - 1);
    element = ArrayBehindTypedefs(g, g.Strip(g.lib.clang_getElementType(current)));
    ++count;
    if (element.kind != kCxTyConstantArray) break;
    current = element;
  }
  if (count == 1 && (element.kind == kCxTyCharU || element.kind == kCxTyCharS)) {
    type = "zstring * " + std::to_string(first);
    return;
  }
  if (element.kind == kCxTyRecord && g.Name(g.lib.clang_getTypeDeclaration(element)).empty()) {
    why = "unnamed record cannot be referred to";
    return;
  }
  type = MapCType(g, element, why);
  if (!type.empty()) dims = "(" + ranges + ")";
}

bool EmitCRecordBody(CImportWork& g, CXCursor record, CXType top, const std::string& topName, uint32_t depth,
                     const std::string& indent, CRecordLayout& l, std::string& why) {
  if (depth > kMaxAnonymousDepth) {
    why = "anonymous records nested more than " + std::to_string(kMaxAnonymousDepth) + " deep";
    return false;
  }
  const int kind = g.lib.clang_getCursorKind(record);
  for (const CXCursor& child : ChildCursors(g, record)) {
    const int ck = g.lib.clang_getCursorKind(child);
    if ((ck != kCurStruct && ck != kCurUnion) || g.lib.clang_Cursor_isAnonymousRecordDecl(child) ||
        g.Name(child).empty() || !g.lib.clang_isCursorDefinition(child))
      continue;
    const int32_t cid = g.IdOf(child);
    const std::string b = g.Binding(cid);
    if (g.Done(cid) || b.empty()) continue;
    const std::string saved = g.currentRecordUsr;
    std::string inner;
    const bool ok = EmitCRecord(g, child, b, inner);
    g.currentRecordUsr = saved;
    if (!ok) {
      g.SetFlags(cid, kCNameSkipped);
      g.Skip(ck == kCurUnion ? "union" : "struct", b, inner);
    }
  }
  for (const CXCursor& f : FieldCursors(g, g.lib.clang_getCursorType(record))) {
    std::string t = g.Name(f);
    const CXType ft = g.lib.clang_getCursorType(f);
    const bool bits = g.lib.clang_Cursor_isBitField(f) != 0;
    if (t.empty() && !bits) {
      const CXType ct = g.lib.clang_getCanonicalType(ft);
      const CXCursor ad = g.lib.clang_getTypeDeclaration(ct);
      const int ak = g.lib.clang_getCursorKind(ad);
      if ((ak == kCurUnion) != (kind == kCurUnion)) {
        l.body.push_back(indent + (ak == kCurUnion ? "union" : "type"));
        if (!EmitCRecordBody(g, ad, top, topName, depth + 1, indent + "\t", l, why)) return false;
        l.body.push_back(indent + (ak == kCurUnion ? "end union" : "end type"));
      } else if (!EmitCRecordBody(g, ad, top, topName, depth + 1, indent, l, why)) {
        return false;
      }
      continue;
    }
    if (++l.members > kMaxRecordMembers) {
      why = "more than " + std::to_string(kMaxRecordMembers) + " members";
      return false;
    }
    std::string inner;
    if (bits) {
      std::string cname = t;
      if (t.empty()) {
        t = "__cimport_bits" + std::to_string(l.members);
        cname = "-";
      }
      const int width = g.lib.clang_getFieldDeclBitWidth(f);
      if (width <= 0) {
        why = CFieldReason(depth, t, "zero-width bit-field has no vexa spelling");
        return false;
      }
      const int canon = g.lib.clang_getCanonicalType(ft).kind;
      if (canon == kCxTyInt128 || canon == kCxTyUInt128) {
        why = CFieldReason(depth, t, "a bit-field of __int128 has no vexa spelling");
        return false;
      }
      const std::string y = MapCType(g, ft, inner);
      if (y.empty()) {
        why = CFieldReason(depth, t, inner);
        return false;
      }
      const std::string p = UniqueCMemberName(l, t, BindingFieldName(t, false));
      l.body.push_back(indent + p + " : " + std::to_string(width) + " as " + y);
      TrackCMemberAlignment(g, ft, l);
      const long long o = CFieldOffsetBits(g, top, f, t);
      l.fields.push_back("  field " + p + " " + std::to_string(o) + " " + std::to_string(width) + " " + cname);
      l.dataEnd = std::max(l.dataEnd, (o + width + 7) / 8);
      continue;
    }
    std::string y, dims;
    const CXType et = ArrayBehindTypedefs(g, g.Strip(ft));
    if (et.kind == kCxTyRecord) {
      const CXCursor decl = g.lib.clang_getTypeDeclaration(et);
      if (g.Name(decl).empty()) {
        const int32_t did = g.IdOf(decl);
        std::string m = g.Binding(did);
        if (m.empty() && did >= 0) {
          m = g.UniqueBindingName(kTypes, topName + "_" + t + "_t", kRenameType, true);
          g.SetBinding(did, m);
        }
        const std::string saved = g.currentRecordUsr;
        const bool ok = EmitCRecord(g, decl, m, inner);
        g.currentRecordUsr = saved;
        if (!ok) {
          why = CFieldReason(depth, t, inner);
          return false;
        }
        y = m;
      }
    }
    if (y.empty()) {
      if (et.kind == kCxTyConstantArray) ArraySpelling(g, et, y, dims, inner);
      else if (et.kind == kCxTyIncompleteArray) inner = "flexible array member -- reach it by pointer arithmetic";
      else y = MapCType(g, ft, inner);
    }
    if (y.empty()) {
      why = CFieldReason(depth, t, inner);
      return false;
    }
    const std::string p = UniqueCMemberName(l, t, BindingFieldName(t, !dims.empty()));
    l.body.push_back(indent + p + dims + " as " + y);
    TrackCMemberAlignment(g, ft, l);
    const long long o = CFieldOffsetBits(g, top, f, t);
    l.fields.push_back("  field " + p + " " + std::to_string(o) + " 0 " + t);
    l.dataEnd = std::max(l.dataEnd, g.lib.clang_Type_getSizeOf(ft) + o / 8);
  }
  return true;
}

bool EmitCRecord(CImportWork& g, CXCursor record, const std::string& name, std::string& why) {
  const int32_t id = g.IdOf(record);
  if (g.Flags(id) & kCNameEmitted) return true;
  const std::string lname = AsciiLower(name);
  for (size_t i = 0; i < g.request.refusedRecords.size(); ++i) {
    if (AsciiLower(g.request.refusedRecords[i]) != lname) continue;
    why = i < g.request.refusedReasons.size() ? g.request.refusedReasons[i] : std::string();
    return false;
  }
  g.currentRecordUsr = g.Usr(record);
  const CXType t = g.lib.clang_getCursorType(record);
  const long long size = g.lib.clang_Type_getSizeOf(t);
  const long long align = g.lib.clang_Type_getAlignOf(t);
  const bool isUnion = g.lib.clang_getCursorKind(record) == kCurUnion;
  CRecordLayout l;
  if (!EmitCRecordBody(g, record, t, name, 0, "\t", l, why)) return false;
  if (l.members == 0) {
    why = "record has no importable members";
    return false;
  }
  std::string text = (isUnion ? "union " : "type ") + name;
  if (align > 0 && align < l.widestAlign) text += " field = " + std::to_string(align);
  text += " extern \"c\"\n";
  if (align > 8) {
    long long end = l.dataEnd;
    if (l.wideUnit > 1) end = l.dataEnd + l.wideUnit - 1 - ((l.dataEnd + l.wideUnit - 1) % l.wideUnit);
    if (end < size) l.body.push_back("\t__cimport_pad(0 to " + std::to_string(size - l.dataEnd - 1) + ") as ubyte");
  }
  for (const std::string& line : l.body) text += line + "\n";
  text += isUnion ? "end union" : "end type";
  g.lines.push_back(text);
  std::string spelled = g.Text(g.lib.clang_getTypeSpelling(t));
  if (spelled.find("(unnamed") != std::string::npos || spelled.find("(anonymous") != std::string::npos) spelled = "-";
  g.layout.push_back("record " + name + " " + std::to_string(size) + " " + std::to_string(align) + " " + spelled);
  g.layout.insert(g.layout.end(), l.fields.begin(), l.fields.end());
  g.SetFlags(id, kCNameEmitted);
  return true;
}

// ---- Declarations.

void EmitFunction(CImportWork& g, CXCursor c) {
  const int32_t id = g.IdOf(c);
  if (FunctionHasNoSymbol(g, c)) {
    if (g.Flags(id) & kCNameSkipped) return;
    g.SetFlags(id, kCNameSkipped);
    g.Skip("function", g.Name(c), g.lib.clang_Cursor_getStorageClass(c) == kStorageStatic ? "static" : "inline, no symbol");
    return;
  }
  if (id < 0 || g.Done(id)) return;
  const std::string cname = g.Name(c), name = g.Binding(id);
  const CXType ft = g.lib.clang_getCursorType(c);
  std::string why;
  if (MapCFunctionType(g, ft, why).empty()) {
    g.SetFlags(id, kCNameSkipped);
    g.Skip("function", name, why);
    return;
  }
  std::string list;
  const int n = g.lib.clang_Cursor_getNumArguments(c);
  for (int i = 0; i < n; ++i) {
    const CXCursor arg = g.lib.clang_Cursor_getArgument(c, static_cast<unsigned>(i));
    const std::string pname = BindingParamName(g.Name(arg));
    CXType pt = g.lib.clang_getCursorType(arg);
    const int canon = g.lib.clang_getCanonicalType(pt).kind;
    if (canon == kCxTyConstantArray || canon == kCxTyIncompleteArray || canon == kCxTyVariableArray)
      pt = g.lib.clang_getArgType(ft, static_cast<unsigned>(i));
    const std::string ptype = MapCParamType(g, pt, why);
    if (ptype.empty()) {
      g.SetFlags(id, kCNameSkipped);
      g.Skip("function", name, "parameter " + std::to_string(i + 1) + ": " + why);
      return;
    }
    if (i > 0) list += ", ";
    list += pname.empty() ? "byval as " + ptype : "byval " + pname + " as " + ptype;
  }
  if (g.lib.clang_Cursor_isVariadic(c)) {
    if (n == 0) {
      g.SetFlags(id, kCNameSkipped);
      g.Skip("function", name, "a variadic function with no named parameter has no vexa spelling");
      return;
    }
    list += ", ...";
  }
  const std::string params = "( " + list + " )";
  const CXType result = g.Strip(g.lib.clang_getCursorResultType(c));
  std::string entry;
  if (result.kind == kCxTyVoid) {
    entry = "declare sub " + name + " cdecl alias \"" + cname + "\" " + params;
  } else {
    const std::string r = MapCType(g, result, why);
    if (r.empty()) {
      g.SetFlags(id, kCNameSkipped);
      g.Skip("function", name, "result: " + why);
      return;
    }
    entry = "declare function " + name + " cdecl alias \"" + cname + "\" " + params + " as " + r;
  }
  g.lines.push_back(entry);
  g.SetFlags(id, kCNameEmitted);
}

void EmitVariable(CImportWork& g, CXCursor c) {
  if (g.lib.clang_Cursor_getStorageClass(c) == kStorageStatic) return;
  const int32_t id = g.IdOf(c);
  if (id < 0 || g.Done(id)) return;
  const std::string cname = g.Name(c), name = g.Binding(id);
  CXType t = ArrayBehindTypedefs(g, g.Strip(g.lib.clang_getCursorType(c)));
  std::string dims;
  if (t.kind == kCxTyConstantArray) {
    std::string levels;
    while (t.kind == kCxTyConstantArray) {
      if (!levels.empty()) levels += ", ";
      levels += "0 to " + std::to_string(g.lib.clang_getNumElements(t) - 1);
      t = ArrayBehindTypedefs(g, g.Strip(g.lib.clang_getElementType(t)));
    }
    dims = "(" + levels + ")";
  }
  if (t.kind == kCxTyIncompleteArray) {
    g.SetFlags(id, kCNameSkipped);
    g.Skip("variable", name, "an array of unknown size has no vexa spelling");
    return;
  }
  std::string why;
  const std::string type = MapCType(g, t, why);
  if (type.empty()) {
    g.SetFlags(id, kCNameSkipped);
    g.Skip("variable", name, why);
    return;
  }
  bool dllImport = false;
  for (const CXCursor& child : ChildCursors(g, c))
    if (g.lib.clang_getCursorKind(child) == kCurDllImport) dllImport = true;
  g.lines.push_back(std::string(dllImport ? "extern import " : "extern ") + name + dims + " alias \"" + cname +
                    "\" as " + type);
  g.SetFlags(id, kCNameEmitted);
}

void EmitEnum(CImportWork& g, CXCursor c) {
  const int32_t id = g.IdOf(c);
  if (id < 0 || g.Done(id) || !g.lib.clang_isCursorDefinition(c)) return;
  const std::string name = g.Binding(id);
  std::string why;
  const CXType it = g.lib.clang_getEnumDeclIntegerType(c);
  const std::string type = MapCType(g, it, why);
  if (type.empty()) {
    g.SetFlags(id, kCNameSkipped);
    g.Skip("enum", name, why);
    return;
  }
  const int k = g.Strip(it).kind;
  const bool isUnsigned = k == kCxTyCharU || k == kCxTyUChar || k == kCxTyUShort || k == kCxTyUInt || k == kCxTyULong ||
                          k == kCxTyULongLong;
  std::string body;
  for (const CXCursor& e : ChildCursors(g, c)) {
    if (g.lib.clang_getCursorKind(e) != kCurEnumConst) continue;
    const std::string value = isUnsigned ? std::to_string(g.lib.clang_getEnumConstantDeclUnsignedValue(e))
                                         : std::to_string(g.lib.clang_getEnumConstantDeclValue(e));
    body += "\t" + g.Binding(g.IdOf(e)) + " = " + value + "\n";
  }
  if (body.empty()) {
    g.SetFlags(id, kCNameSkipped);
    g.Skip("enum", name, "enum has no enumerators");
    return;
  }
  g.lines.push_back((name.empty() ? std::string() : "type " + name + " as " + type + "\n") + "enum\n" + body +
                    "end enum");
  g.SetFlags(id, kCNameEmitted);
}

// The text of a typedef: "" with `deferred` when its record is not written
// yet, "" with a reason when it has no spelling.
std::string TypedefText(CImportWork& g, CXCursor c, bool& deferred, std::string& why) {
  deferred = false;
  const std::string name = g.Binding(g.IdOf(c));
  const CXType target = g.Strip(g.lib.clang_getTypedefDeclUnderlyingType(c));
  if (target.kind == kCxTyRecord) {
    const int32_t rid = g.TypeDeclId(target);
    if ((g.Flags(rid) & kCNameDefined) && !g.Done(rid)) {
      deferred = true;
      return "";
    }
    const std::string rname = g.Binding(rid);
    if ((g.Flags(rid) & kCNameSkipped) && !rname.empty() && rname != name) return "type " + name + " as " + rname;
  }
  const std::string t = MapCType(g, target, why);
  if (t.empty() || t == name) return "";
  return "type " + name + " as " + t;
}

void EmitTypedef(CImportWork& g, CXCursor c) {
  const int32_t id = g.IdOf(c);
  if (id < 0 || g.Done(id)) return;
  if (g.Flags(id) & kCNameTypedefNamed) {
    g.SetFlags(id, kCNameEmitted);
    return;
  }
  const std::string name = g.Binding(id);
  const CXType target = g.Strip(g.lib.clang_getTypedefDeclUnderlyingType(c));
  if (target.kind == kCxTyRecord) {
    const int32_t rid = g.TypeDeclId(target);
    if (rid >= 0 && g.Binding(rid) == name) {
      if (!(g.Flags(rid) & (kCNameDefined | kCNameEmitted))) {
        g.lines.push_back("type " + name + " as any");
        g.SetFlags(rid, kCNameOpaque | kCNameEmitted);
      }
      g.SetFlags(id, kCNameEmitted);
      return;
    }
  }
  bool deferred = false;
  std::string why;
  const std::string text = TypedefText(g, c, deferred, why);
  if (deferred) {
    g.deferredTypedefs.push_back(c);
    return;
  }
  if (!why.empty() && text.empty()) {
    g.SetFlags(id, kCNameSkipped);
    g.Skip("typedef", name, why);
    return;
  }
  if (!text.empty()) g.lines.push_back(text);
  g.SetFlags(id, kCNameEmitted);
}

int EmitVisitor(CXCursor c, CXCursor, void* data) {
  CImportWork& g = *static_cast<CImportWork*>(data);
  switch (g.lib.clang_getCursorKind(c)) {
    case kCurStruct:
    case kCurUnion: {
      if (!g.lib.clang_isCursorDefinition(c)) break;
      const int32_t id = g.IdOf(c);
      if (id < 0 || g.Done(id)) break;
      const std::string name = g.Binding(id);
      if (name.empty()) break;
      std::string why;
      if (!EmitCRecord(g, c, name, why)) {
        g.SetFlags(id, kCNameSkipped);
        g.Skip(g.lib.clang_getCursorKind(c) == kCurUnion ? "union" : "struct", name, why);
      }
      g.currentRecordUsr.clear();
      break;
    }
    case kCurEnum: EmitEnum(g, c); break;
    case kCurFunction: EmitFunction(g, c); break;
    case kCurVar: EmitVariable(g, c); break;
    case kCurTypedef: EmitTypedef(g, c); break;
    default: break;
  }
  return kVisitContinue;
}

void EmitCDeclarationPass(CImportWork& g) {
  g.lib.clang_visitChildren(g.lib.clang_getTranslationUnitCursor(g.unit), EmitVisitor, &g);
  for (bool progress = true; progress;) {
    progress = false;
    for (const CXCursor& c : g.deferredTypedefs) {
      const int32_t id = g.IdOf(c);
      if (g.Done(id)) continue;
      bool deferred = false;
      std::string why;
      const std::string text = TypedefText(g, c, deferred, why);
      if (deferred) continue;
      if (!why.empty() && text.empty()) {
        g.SetFlags(id, kCNameSkipped);
        g.Skip("typedef", g.Binding(id), why);
      } else {
        if (!text.empty()) g.lines.push_back(text);
        g.SetFlags(id, kCNameEmitted);
      }
      progress = true;
    }
  }
  for (const CXCursor& c : g.deferredTypedefs) {
    const int32_t id = g.IdOf(c);
    if (g.Done(id)) continue;
    g.SetFlags(id, kCNameSkipped);
    g.Skip("typedef", g.Binding(id), "names a record that never arrived");
  }
}

// ---- The binding file.

std::string ShownHeader(const std::string& h) {
  const bool absolute = (!h.empty() && (h[0] == '/' || h[0] == '\\')) || (h.size() > 1 && h[1] == ':');
  if (!absolute) return h;
  const size_t cut = h.find_last_of("/\\");
  return h.substr(cut + 1);
}

std::string Join(const std::vector<std::string>& parts, const char* sep) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) out += (i ? sep : "") + parts[i];
  return out;
}

std::string AssembleBinding(CImportWork& g, int32_t filesReported) {
  std::vector<std::string> e;
  std::vector<std::string> shown;
  for (const std::string& h : g.request.headers) shown.push_back(ShownHeader(h));
  e.push_back("'' Generated by " + g.request.generator + ". Do not edit.\n");
  e.push_back("''\n");
  e.push_back("''   header      : " + Join(shown, ", ") + "\n");
  e.push_back("''   target      : " + g.request.targetName + " (" + g.request.triple + ")\n");
  e.push_back("''   clang       : " + std::to_string(g.lib.majorVersion) + "\n");
  e.push_back("''   importer    : schema 3\n");
  e.push_back("''   C files read: " + std::to_string(filesReported) + "\n");
  e.push_back("''\n");
  e.push_back("'' " + std::to_string(g.lines.size()) + " declarations.\n");
  if (!g.renameKinds.empty()) {
    e.push_back("''\n'' " + std::to_string(g.renameKinds.size()) + " names were changed:\n");
    for (size_t i = 0; i < g.renameKinds.size(); ++i)
      e.push_back("''     " + RenameReportLine(g.renameKinds[i], g.renameFrom[i], g.renameTo[i], g.renameReasons[i]) +
                  "\n");
  }
  if (!g.skipKinds.empty()) {
    e.push_back("''\n'' " + std::to_string(g.skipKinds.size()) + " declarations were skipped:\n");
    for (size_t i = 0; i < g.skipKinds.size(); ++i)
      e.push_back("''     " + PadRight(g.skipKinds[i], 10) + PadRight(g.skipNames[i], 28) + g.skipReasons[i] + "\n");
  }
  e.push_back("\n#pragma once\n\n");
  if (g.usesCLong) e.push_back("#include once \"crt/long.vh\"\n\n");
  e.push_back("extern \"C\"\n\n");
  if (!g.forwardNames.empty()) {
    e.push_back("'' forward references\n");
    for (size_t i = 0; i < g.forwardNames.size(); ++i) {
      const std::string& n = g.forwardNames[i];
      const uint8_t f = g.Flags(g.Id(g.forwardKeys[i]));
      if ((f & kCNameEmitted) && !(f & kCNameOpaque)) {
        e.push_back("type " + n + "__ptr as " + n + " ptr\n");
      } else if (f & kCNameSkipped) {
        e.push_back("type " + n + "__fwd as " + n + "\n");
        e.push_back("type " + n + "__ptr as " + n + " ptr\n");
      } else {
        e.push_back("type " + n + "__ptr as any ptr\n");
      }
    }
    e.push_back("\n");
  }
  for (const std::string& line : g.lines) e.push_back(line + "\n");
  e.push_back("\nend extern\n");
  size_t total = 0;
  for (const std::string& s : e) total += s.size();
  std::string out;
  out.reserve(total);
  for (const std::string& s : e) out += s;
  return out;
}

struct InclusionClient {
  const LibClang* lib;
  std::vector<std::string>* names;
  int32_t reports = 0;
};

void RecordIncludedFile(CXFile file, CXSourceLocation*, unsigned, void* data) {
  InclusionClient& c = *static_cast<InclusionClient*>(data);
  ++c.reports;
  const std::string name = TakeClangString(*c.lib, c.lib->clang_getFileName(file));
  if (name == "vexa-cimport.c") return;
  for (const std::string& n : *c.names)
    if (n == name) return;
  c.names->push_back(name);
}

}  // namespace

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t from = 0;
  while (from < text.size()) {
    size_t lf = text.find('\n', from);
    if (lf == std::string::npos) lf = text.size();
    lines.push_back(text.substr(from, lf - from));
    from = lf + 1;
  }
  return lines;
}

std::string PadRight(const std::string& text, size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

bool GenerateCBinding(const LibClang& lib, CImportSession& session, CImportResult& result) {
  result.status = kCImportOk;
  if (!lib.usable) {
    result.status = kCImportNoLibClang;
    result.errorText = lib.errorText;
    return false;
  }
  std::vector<std::string> args = {"-x", "c", "-std=c11", "--target=" + session.triple};
  const std::string resource = ClangResourceDir(lib);
  if (!resource.empty()) args.push_back("-resource-dir=" + resource);
  for (const std::string& d : session.includeDirs) {
    args.push_back("-I");
    args.push_back(d);
  }
  for (const std::string& d : session.defines) {
    args.push_back("-D");
    args.push_back(d);
  }
  if (!session.sysroot.empty()) args.push_back("--sysroot=" + session.sysroot);
  args.insert(args.end(), session.extraArgs.begin(), session.extraArgs.end());
  std::string source;
  for (const std::string& h : session.headers) {
    const bool system = h.size() >= 2 && h.front() == '<' && h.back() == '>';
    source += system ? "#include " + h + "\n" : "#include \"" + h + "\"\n";
  }
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  CXUnsavedFile unsaved{"vexa-cimport.c", source.c_str(), static_cast<unsigned long>(source.size())};
  CXIndex index = CreateClangIndex(lib);
  CXTranslationUnit unit = lib.clang_parseTranslationUnit(index, "vexa-cimport.c", argv.data(),
                                                          static_cast<int>(argv.size()), &unsaved, 1, 0x41);
  if (unit == nullptr) {
    lib.clang_disposeIndex(index);
    result.status = kCImportFailed;
    result.errorText = "clang could not start a parse";
    return false;
  }
  int32_t errors = 0;
  const unsigned count = lib.clang_getNumDiagnostics(unit);
  for (unsigned i = 0; i < count; ++i) {
    CXDiagnostic d = lib.clang_getDiagnostic(unit, i);
    if (lib.clang_getDiagnosticSeverity(d) > 2) {
      const std::string text = TakeClangString(lib, lib.clang_formatDiagnostic(d, 3));
      ++errors;
      if (text.find("file not found") != std::string::npos) {
        if (text.compare(0, 15, "vexa-cimport.c:") == 0) result.headerMissing = true;
        else result.nestedHeaderMissing = true;
      }
      if (result.clangDiagnostics.size() < 10) result.clangDiagnostics.push_back(text);
    }
    lib.clang_disposeDiagnostic(d);
  }
  if (errors > 0) {
    if (errors > 10) result.clangDiagnostics.push_back("(" + std::to_string(errors - 10) + " more suppressed)");
    lib.clang_disposeTranslationUnit(unit);
    lib.clang_disposeIndex(index);
    result.status = kCImportFailed;
    result.errorText = Join(session.headers, ", ");
    return false;
  }
  InclusionClient inclusions{&lib, &result.filesRead, 0};
  lib.clang_getInclusions(unit, RecordIncludedFile, &inclusions);
  CImportWork g(lib, session);
  g.unit = unit;
  g.source = source;
  g.args = args;
  if (!session.earlierState.empty() && !LoadCImportState(g, session.earlierState)) {
    lib.clang_disposeTranslationUnit(unit);
    lib.clang_disposeIndex(index);
    result.status = kCImportFailed;
    result.errorText = "internal: the earlier import's state could not be read";
    return false;
  }
  CollectCDeclarations(g);
  const std::string reopened = FindRedefinedOpaque(g);
  if (!reopened.empty()) {
    lib.clang_disposeTranslationUnit(unit);
    lib.clang_disposeIndex(index);
    result.status = kCImportOpaqueRedefined;
    result.errorText = reopened;
    return false;
  }
  EmitCDeclarationPass(g);
  ImportCMacros(g);
  result.state = SaveCImportState(g);
  result.binding = AssembleBinding(g, inclusions.reports);
  for (const std::string& l : g.layout) result.manifest += l + "\n";
  lib.clang_disposeTranslationUnit(unit);
  lib.clang_disposeIndex(index);
  return true;
}

}  // namespace vexa
