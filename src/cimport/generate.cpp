#include "src/cimport/generate.h"

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "src/base/text.h"
#include "src/cimport/names.h"

namespace vexa {

namespace {

// libclang's numbers for the kinds the generator tells apart.
enum : int {
  kCurStruct = 2, kCurUnion = 3, kCurEnum = 5, kCurField = 6, kCurEnumConst = 7, kCurFunction = 8, kCurVar = 9,
  kCurTypedef = 20, kCurDllImport = 419, kCurMacroDefinition = 501, kCurStringLiteral = 109,
};
enum : int {
  kTyInvalid = 0, kTyUnexposed = 1, kTyVoid = 2, kTyBool = 3, kTyCharU = 4, kTyUChar = 5, kTyChar16 = 6,
  kTyChar32 = 7, kTyUShort = 8, kTyUInt = 9, kTyULong = 10, kTyULongLong = 11, kTyUInt128 = 12, kTyCharS = 13,
  kTySChar = 14, kTyWChar = 15, kTyShort = 16, kTyInt = 17, kTyLong = 18, kTyLongLong = 19, kTyInt128 = 20,
  kTyFloat = 21, kTyDouble = 22, kTyLongDouble = 23, kTyFloat128 = 30, kTyHalf = 31, kTyFloat16 = 32,
  kTyBFloat16 = 39, kTyIbm128 = 40, kTyPointer = 101, kTyRecord = 105, kTyEnum = 106, kTyTypedef = 107,
  kTyFunctionNoProto = 110, kTyFunctionProto = 111, kTyConstantArray = 112, kTyIncompleteArray = 114,
  kTyVariableArray = 115, kTyElaborated = 119, kTyAtomic = 177,
};
constexpr int kStorageStatic = 3;
enum : int { kRenameType = 0, kRenameProcedure = 1, kRenameVariable = 2, kRenameConstant = 3 };
constexpr int kVisitContinue = 1;

// Declaration flag bits.
enum : uint8_t {
  kDefined = 0x01, kEmitted = 0x02, kSkipped = 0x04, kForwardNoted = 0x08, kOpaque = 0x10,
  kTypedefNamed = 0x40, kFromState = 0x80,
};

bool EndsWith(const std::string& s, const char* tail) {
  const size_t n = std::strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

struct DeclRecord {
  std::string binding;
  uint8_t flags = 0;
};

// The working record of one generation.
struct Gen {
  const LibClang& lib;
  const CImportSession& session;
  CXTranslationUnit unit = nullptr;
  std::unordered_map<std::string, int32_t> ids;  // declaration key -> index
  std::vector<DeclRecord> decls;
  std::unordered_set<std::string> takenTypes, takenValues;  // lower-cased binding names
  std::vector<std::string> lines;
  std::vector<std::string> forwardNames, forwardKeys;
  std::vector<CXCursor> deferredTypedefs;
  bool usesCLong = false;
  std::vector<int> renameKinds, renameReasons;
  std::vector<std::string> renameFrom, renameTo;
  std::vector<std::string> skipKinds, skipNames, skipReasons;
  std::vector<std::string> layout;
  std::string currentRecordUsr;
  std::vector<int32_t> definedNow;  // records this import's headers define
  std::vector<std::string> macros;  // candidate macros, in definition order
  std::unordered_set<std::string> seenMacros;
  std::vector<std::string> earlierMacros;  // candidates of the unit's earlier imports
  std::string source;
  std::vector<std::string> args;

  Gen(const LibClang& l, const CImportSession& s) : lib(l), session(s) {}

  std::string Text(CXString s) const { return TakeClangString(lib, s); }
  std::string Usr(CXCursor c) const { return Text(lib.clang_getCursorUSR(c)); }
  std::string Name(CXCursor c) const {
    std::string n = Text(lib.clang_getCursorSpelling(c));
    if (n.find("(unnamed ") != std::string::npos || n.find("(anonymous ") != std::string::npos) return "";
    return n;
  }
  CXType Strip(CXType t) const {
    for (int i = 0; i < 16 && t.kind == kTyElaborated; ++i) t = lib.clang_Type_getNamedType(t);
    return t;
  }
  // The id of a declaration key, made on first use; -1 for no key.
  int32_t Id(const std::string& key) {
    if (key.empty()) return -1;
    auto it = ids.find(key);
    if (it != ids.end()) return it->second;
    const int32_t id = static_cast<int32_t>(decls.size());
    ids.emplace(key, id);
    decls.emplace_back();
    return id;
  }
  int32_t IdOf(CXCursor c) { return Id(Usr(c)); }
  int32_t TypeDeclId(CXType t) { return IdOf(lib.clang_getTypeDeclaration(t)); }
  uint8_t Flags(int32_t id) const { return id < 0 ? 0 : decls[static_cast<size_t>(id)].flags; }
  void SetFlags(int32_t id, uint8_t bits) {
    if (id >= 0) decls[static_cast<size_t>(id)].flags |= bits;
  }
  std::string Binding(int32_t id) const { return id < 0 ? std::string() : decls[static_cast<size_t>(id)].binding; }
  bool Done(int32_t id) const { return (Flags(id) & (kEmitted | kSkipped)) != 0; }

  void Skip(const std::string& kind, const std::string& name, const std::string& reason) {
    skipKinds.push_back(kind);
    skipNames.push_back(name);
    skipReasons.push_back(reason);
  }
  // A name unique in its namespace, ignoring letter case and kept off the
  // language's own words; a change is logged.
  std::string Claim(std::unordered_set<std::string>& taken, const std::string& name, int kind) {
    const bool types = &taken == &takenTypes;
    const bool reserved = types ? TypeNameNeedsChange(name) : ValueNameNeedsChange(name);
    std::string candidate = reserved ? name + "_" : name;
    bool changed = reserved;
    for (int k = 2; taken.count(AsciiLower(candidate)) != 0; ++k) {
      candidate = name + "_" + std::to_string(k);
      changed = true;
    }
    taken.insert(AsciiLower(candidate));
    if (changed) {
      renameKinds.push_back(kind);
      renameReasons.push_back(reserved ? 0 : 1);
      renameFrom.push_back(name);
      renameTo.push_back(candidate);
    }
    return candidate;
  }
};

// ---- Macros: object-like macros whose expansion clang evaluates to a
// number or a string become constants.

bool MacroBracketsBalanced(Gen& g, CXCursor c) {
  CXToken* tokens = nullptr;
  unsigned count = 0;
  g.lib.clang_tokenize(g.unit, g.lib.clang_getCursorExtent(c), &tokens, &count);
  int depth = 0;
  bool balanced = true;
  for (unsigned i = 0; i < count && balanced; ++i) {
    if (g.lib.clang_getTokenKind(tokens[i]) != 0) continue;
    const std::string t = TakeClangString(g.lib, g.lib.clang_getTokenSpelling(g.unit, tokens[i]));
    if (t == "(" || t == "[" || t == "{") ++depth;
    if (t == ")" || t == "]" || t == "}") balanced = --depth >= 0;
  }
  if (tokens) g.lib.clang_disposeTokens(g.unit, tokens, count);
  return balanced && depth == 0;
}

void ConsiderCMacro(Gen& g, CXCursor c) {
  if (g.session.noMacros) return;
  if (g.lib.clang_Cursor_isMacroFunctionLike(c) || g.lib.clang_Cursor_isMacroBuiltin(c)) return;
  const std::string name = g.Text(g.lib.clang_getCursorSpelling(c));
  if (name.empty() || name == "NULL") return;
  if (name.size() > 1 && name[0] == '_' && (name[1] == '_' || (name[1] >= 'A' && name[1] <= 'Z'))) return;
  CXFile file = nullptr;
  unsigned line = 0, column = 0, offset = 0;
  g.lib.clang_getExpansionLocation(g.lib.clang_getCursorLocation(c), &file, &line, &column, &offset);
  if (file == nullptr || !MacroBracketsBalanced(g, c)) return;
  if (!g.seenMacros.insert(name).second) return;
  g.macros.push_back(name);
}

// The string literal a pointer probe is initialised with, through its
// parentheses, as clang spells it with its quotes; "" when it is none.
// libclang does not evaluate a string through the parentheses of the probe.
std::string StringInitialiserSpelling(Gen& g, CXCursor var) {
  CXCursor expr = var;
  for (int depth = 0; depth < 8; ++depth) {
    struct First {
      CXCursor cursor;
      bool found;
    } first{expr, false};
    g.lib.clang_visitChildren(
        expr,
        [](CXCursor c, CXCursor, void* d) {
          *static_cast<First*>(d) = First{c, true};
          return 0;  // the first child is enough
        },
        &first);
    if (!first.found) return "";
    expr = first.cursor;
    if (g.lib.clang_getCursorKind(expr) == kCurStringLiteral) return g.Text(g.lib.clang_getCursorSpelling(expr));
  }
  return "";
}

// The value text of one evaluated probe variable; "" for none.
std::string ProbeValueText(Gen& g, CXCursor var) {
  const int kind = g.lib.clang_getCanonicalType(g.lib.clang_getCursorType(var)).kind;
  if (kind == kTyPointer) {
    // Only a plain literal: no prefix, no escapes, nothing a vexa string would read otherwise.
    const std::string literal = StringInitialiserSpelling(g, var);
    if (literal.size() >= 2 && literal.front() == '"' && literal.back() == '"' &&
        literal.find_first_of("\\\n\r", 0) == std::string::npos &&
        literal.find('"', 1) == literal.size() - 1)
      return literal;
  }
  CXEvalResult e = g.lib.clang_Cursor_Evaluate(var);
  if (e == nullptr) return "";
  std::string text;
  switch (g.lib.clang_EvalResult_getKind(e)) {
    case 1:
      if (kind == kTyInt128 || kind == kTyUInt128) {
        text = "!wide128";
      } else if (kind != kTyPointer) {
        const long long v = g.lib.clang_EvalResult_getAsLongLong(e);
        text = g.lib.clang_EvalResult_isUnsignedInt(e) ? std::to_string(static_cast<unsigned long long>(v)) + "ull"
                                                        : std::to_string(v);
      }
      break;
    case 2: {
      const double v = g.lib.clang_EvalResult_getAsDouble(e);
      if (v != v || (v != 0 && v == v / 2)) {
        text = "!nonfinite";
        break;
      }
      char buffer[40];
      for (int precision = 15; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, v);
        if (precision == 17 || std::strtod(buffer, nullptr) == v) break;
      }
      text = buffer;
      break;
    }
    case 4: {
      const char* str = g.lib.clang_EvalResult_getAsStr(e);
      const std::string v = str ? str : "";
      if (v.find_first_of("\"\n\r") == std::string::npos) text = "\"" + v + "\"";
      break;
    }
    default: break;
  }
  g.lib.clang_EvalResult_dispose(e);
  return text;
}

constexpr int kMaxProbeParses = 16;

// Compiles the probes after the headers, leaving out those that do not
// compile, and reads each probe variable's value; false when the probe file
// fails as a whole.
bool RunMacroProbes(Gen& g, const std::vector<std::string>& probes, const std::string& prefix,
                    std::vector<std::string>& results) {
  static const char* const kProbeFile = "vexa-cimport-macros.c";
  std::vector<bool> enabled(probes.size(), true);
  results.assign(probes.size(), "");
  std::vector<const char*> argv;
  for (const std::string& a : g.args) argv.push_back(a.c_str());
  argv.push_back("-ferror-limit=0");
  const int64_t first = 2 + static_cast<int64_t>(std::count(g.source.begin(), g.source.end(), '\n'));
  for (int parse = 1; parse <= kMaxProbeParses; ++parse) {
    std::string text = g.source + "\n";
    for (size_t i = 0; i < probes.size(); ++i) text += (enabled[i] ? probes[i] : std::string()) + "\n";
    CXUnsavedFile unsaved{kProbeFile, text.c_str(), static_cast<unsigned long>(text.size())};
    CXIndex index = g.lib.clang_createIndex(0, 0);
    CXTranslationUnit unit =
        g.lib.clang_parseTranslationUnit(index, kProbeFile, argv.data(), static_cast<int>(argv.size()), &unsaved, 1, 577);
    if (unit == nullptr) {
      g.lib.clang_disposeIndex(index);
      return false;
    }
    int32_t disabled = 0, outside = 0;
    const unsigned count = g.lib.clang_getNumDiagnostics(unit);
    for (unsigned i = 0; i < count; ++i) {
      CXDiagnostic d = g.lib.clang_getDiagnostic(unit, i);
      if (g.lib.clang_getDiagnosticSeverity(d) > 2) {
        CXFile file = nullptr;
        unsigned line = 0, column = 0, offset = 0;
        g.lib.clang_getExpansionLocation(g.lib.clang_getDiagnosticLocation(d), &file, &line, &column, &offset);
        const std::string name = file ? TakeClangString(g.lib, g.lib.clang_getFileName(file)) : std::string();
        const int64_t probe = static_cast<int64_t>(line) - first;
        if (name == kProbeFile && probe >= 0 && probe < static_cast<int64_t>(probes.size())) {
          if (enabled[static_cast<size_t>(probe)]) ++disabled;
          enabled[static_cast<size_t>(probe)] = false;
        } else {
          ++outside;
        }
      }
      g.lib.clang_disposeDiagnostic(d);
    }
    if (disabled == 0 && outside == 0) {
      struct Reader {
        Gen* g;
        const std::string* prefix;
        std::vector<std::string>* results;
      } reader{&g, &prefix, &results};
      g.lib.clang_visitChildren(
          g.lib.clang_getTranslationUnitCursor(unit),
          [](CXCursor c, CXCursor, void* data) {
            Reader& r = *static_cast<Reader*>(data);
            if (r.g->lib.clang_getCursorKind(c) != kCurVar) return kVisitContinue;
            const std::string name = r.g->Text(r.g->lib.clang_getCursorSpelling(c));
            if (name.compare(0, r.prefix->size(), *r.prefix) != 0) return kVisitContinue;
            size_t index = 0;
            const std::string digits = name.substr(r.prefix->size());
            if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
              return kVisitContinue;
            index = static_cast<size_t>(std::stoul(digits));
            if (index < r.results->size()) (*r.results)[index] = ProbeValueText(*r.g, c);
            return kVisitContinue;
          },
          &reader);
    }
    g.lib.clang_disposeTranslationUnit(unit);
    g.lib.clang_disposeIndex(index);
    if (disabled == 0) return outside == 0;
  }
  return false;
}

void ImportCMacros(Gen& g) {
  if (g.macros.empty()) return;
  std::vector<std::string> probes, results;
  for (size_t i = 0; i < g.macros.size(); ++i)
    probes.push_back("__auto_type __vxa_probe_" + std::to_string(i) + " = (" + g.macros[i] + ");");
  if (!RunMacroProbes(g, probes, "__vxa_probe_", results)) return;
  for (size_t i = 0; i < g.macros.size(); ++i) {
    const std::string& value = results[i];
    if (value.empty()) continue;
    if (value == "!nonfinite") {
      g.Skip("define", g.macros[i], "value is infinity or NaN, which has no vexa literal");
    } else if (value == "!wide128") {
      g.Skip("define", g.macros[i], "a 128-bit integer value: libclang reads only its low 64 bits");
    } else {
      g.lines.push_back("const " + g.Claim(g.takenValues, g.macros[i], kRenameConstant) + " = " + value);
    }
  }
}

// ---- Naming: every declaration gets its binding name before anything is written.

int CollectVisitor(CXCursor cursor, CXCursor, void* data) {
  Gen& g = *static_cast<Gen*>(data);
  const int kind = g.lib.clang_getCursorKind(cursor);
  if (kind == kCurStruct || kind == kCurUnion || kind == kCurEnum) {
    const int32_t id = g.IdOf(cursor);
    if (id < 0) return kVisitContinue;
    if (g.lib.clang_isCursorDefinition(cursor)) {
      g.SetFlags(id, kDefined);
      g.definedNow.push_back(id);
    }
    const std::string name = g.Name(cursor);
    if (!name.empty() && g.Binding(id).empty()) g.decls[static_cast<size_t>(id)].binding = g.Claim(g.takenTypes, name, kRenameType);
    if (kind == kCurEnum) {
      // Enumerators are values of the enclosing scope, as in C.
      g.lib.clang_visitChildren(
          cursor,
          [](CXCursor c, CXCursor, void* d) {
            Gen& gg = *static_cast<Gen*>(d);
            if (gg.lib.clang_getCursorKind(c) != kCurEnumConst) return kVisitContinue;
            const int32_t cid = gg.IdOf(c);
            if (cid >= 0 && gg.Binding(cid).empty())
              gg.decls[static_cast<size_t>(cid)].binding = gg.Claim(gg.takenValues, gg.Name(c), kRenameConstant);
            return kVisitContinue;
          },
          &g);
    }
  } else if (kind == kCurTypedef) {
    const int32_t id = g.IdOf(cursor);
    if (id < 0 || !g.Binding(id).empty()) return kVisitContinue;
    const std::string name = g.Name(cursor);
    const CXType target = g.Strip(g.lib.clang_getTypedefDeclUnderlyingType(cursor));
    if (target.kind == kTyRecord || target.kind == kTyEnum) {
      const CXCursor decl = g.lib.clang_getTypeDeclaration(target);
      const int32_t did = g.IdOf(decl);
      if (did >= 0 && g.Name(decl).empty() && g.Binding(did).empty()) {
        // typedef struct { ... } name: the record takes the typedef's name.
        const std::string b = g.Claim(g.takenTypes, name, kRenameType);
        g.decls[static_cast<size_t>(did)].binding = b;
        g.decls[static_cast<size_t>(id)].binding = b;
        g.SetFlags(id, kTypedefNamed);
        return kVisitContinue;
      }
      if (did >= 0 && AsciiLower(g.Binding(did)) == AsciiLower(name)) {
        g.decls[static_cast<size_t>(id)].binding = g.Binding(did);
        return kVisitContinue;
      }
    }
    g.decls[static_cast<size_t>(id)].binding = g.Claim(g.takenTypes, name, kRenameType);
  } else if (kind == kCurMacroDefinition) {
    ConsiderCMacro(g, cursor);
  } else if (kind == kCurFunction || kind == kCurVar) {
    const int32_t id = g.IdOf(cursor);
    if (id >= 0 && g.Binding(id).empty())
      g.decls[static_cast<size_t>(id)].binding =
          g.Claim(g.takenValues, g.Name(cursor), kind == kCurFunction ? kRenameProcedure : kRenameVariable);
  }
  return kVisitContinue;
}

// ---- Type spelling.

std::string MapCType(Gen& g, CXType t, std::string& why);
std::string MapCFunctionType(Gen& g, CXType t, std::string& why);

std::string MapCBuiltinType(Gen& g, CXType t, std::string& why) {
  struct Row {
    int kind;
    const char* spelling;
    long long bytes;
  };
  static const Row rows[] = {
      {kTyBool, "boolean", 1},    {kTyCharU, "ubyte", 1},     {kTyUChar, "ubyte", 1},      {kTyCharS, "byte", 1},
      {kTySChar, "byte", 1},      {kTyChar16, "ushort", 2},   {kTyUShort, "ushort", 2},    {kTyShort, "short", 2},
      {kTyChar32, "ulong", 4},    {kTyUInt, "ulong", 4},      {kTyInt, "long", 4},         {kTyULongLong, "ulongint", 8},
      {kTyLongLong, "longint", 8}, {kTyUInt128, "uint128", 16}, {kTyInt128, "int128", 16}, {kTyFloat, "single", 4},
      {kTyDouble, "double", 8},
  };
  if (t.kind == kTyVoid) return "any";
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
    case kTyULong: g.usesCLong = true; return "culong";
    case kTyLong: g.usesCLong = true; return "clong";
    case kTyWChar:
      if (size == 2) return "ushort";
      if (size == 4) return "long";
      why = "wchar_t is " + std::to_string(size) + " bytes, which has no vexa equivalent";
      return "";
    case kTyLongDouble:
      if (size == 8) return "double";
      why = "long double is " + std::to_string(size) + " bytes here; vexa has no 80-bit type";
      return "";
    case kTyInvalid:
    case kTyUnexposed:
      why = "clang does not expose this type (" + g.Text(g.lib.clang_getTypeSpelling(t)) + ")";
      return "";
    case kTyFloat128: case kTyHalf: case kTyFloat16: case kTyBFloat16: case kTyIbm128:
      why = "extended/reduced float types have no vexa equivalent";
      return "";
    case kTyAtomic:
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

void NoteForwardReference(Gen& g, int32_t id, const std::string& key, const std::string& name) {
  if (g.Flags(id) & kForwardNoted) return;
  g.SetFlags(id, kForwardNoted);
  g.forwardNames.push_back(name);
  g.forwardKeys.push_back(key);
}

// False when the record has no declaration key.
bool RecordPointerSpelling(Gen& g, CXType record, bool pointeeConst, std::string& why, std::string& out) {
  const CXCursor decl = g.lib.clang_getTypeDeclaration(record);
  const std::string key = g.Usr(decl);
  const int32_t id = g.Id(key);
  if (id < 0) return false;
  const uint8_t f = g.Flags(id);
  const std::string name = g.Binding(id);
  const bool self = !g.currentRecordUsr.empty() && g.currentRecordUsr == key;
  if ((f & (kEmitted | kSkipped)) || self) {
    if (name.empty()) {
      why = "unnamed record cannot be referred to";
      return true;
    }
    out = (pointeeConst ? "const " : "") + name + " ptr";
    if ((f & kSkipped) && !(f & kEmitted) && !self) NoteForwardReference(g, id, key, name);
    return true;
  }
  if (f & kDefined) {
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

bool TypedefKeepsOwnName(Gen& g, CXType t) {
  const int32_t id = g.TypeDeclId(t);
  if (id < 0 || !(g.Flags(id) & kEmitted)) return false;
  const CXType under = g.Strip(g.lib.clang_getTypedefDeclUnderlyingType(g.lib.clang_getTypeDeclaration(t)));
  if (under.kind != kTyRecord && under.kind != kTyEnum) return true;
  const int32_t uid = g.TypeDeclId(under);
  if (uid < 0) return true;
  return AsciiLower(g.Binding(uid)) != AsciiLower(g.Binding(id));
}

CXType ResolveTypedefs(Gen& g, CXType t) {
  for (int i = 0; i < 32 && t.kind == kTyTypedef && !TypedefKeepsOwnName(g, t); ++i)
    t = g.Strip(g.lib.clang_getTypedefDeclUnderlyingType(g.lib.clang_getTypeDeclaration(t)));
  return t;
}

size_t CountPtr(const std::string& s) {
  size_t n = 0;
  for (size_t at = s.find(" ptr"); at != std::string::npos; at = s.find(" ptr", at + 4)) ++n;
  return n;
}

std::string PointerSpelling(Gen& g, CXType p, std::string& why) {
  const CXType pointee = g.lib.clang_getPointeeType(p);
  const bool pointeeConst = g.lib.clang_isConstQualifiedType(pointee) != 0;
  const bool pointerConst = g.lib.clang_isConstQualifiedType(p) != 0;
  CXType stripped = g.Strip(pointee);
  if (stripped.kind == kTyFunctionNoProto || stripped.kind == kTyFunctionProto) return MapCFunctionType(g, stripped, why);
  std::string inner;
  bool viaRecord = false;
  if (stripped.kind == kTyTypedef) {
    if (g.Text(g.lib.clang_getTypedefName(stripped)) == "wchar_t") {
      inner = "wstring";
    } else {
      const CXType resolved = ResolveTypedefs(g, stripped);
      if (resolved.kind == kTyRecord) {
        stripped = resolved;
        viaRecord = true;
      } else {
        inner = MapCType(g, pointee, why);
        if (inner.empty()) return "";
      }
    }
  }
  if (viaRecord || (inner.empty() && stripped.kind == kTyRecord)) {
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
    if (stripped.kind == kTyVoid) inner = "any";
    else if (stripped.kind == kTyCharU || stripped.kind == kTyCharS) inner = "zstring";
    else if (stripped.kind == kTyWChar) inner = "wstring";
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

std::string MapCType(Gen& g, CXType t, std::string& why) {
  t = g.Strip(t);
  switch (t.kind) {
    case kTyPointer: return PointerSpelling(g, t, why);
    case kTyRecord: {
      const int32_t id = g.TypeDeclId(t);
      if (id < 0) {
        why = "a record clang does not name";
        return "";
      }
      const std::string name = g.Binding(id);
      if (g.Flags(id) & kSkipped) {
        why = "uses '" + name + "', which was skipped";
        return "";
      }
      if (name.empty()) {
        why = "unnamed record cannot be referred to";
        return "";
      }
      return (g.Flags(id) & kDefined) ? name : "any";
    }
    case kTyEnum: {
      const CXCursor decl = g.lib.clang_getTypeDeclaration(t);
      const std::string name = g.Binding(g.IdOf(decl));
      if (!name.empty()) return name;
      return MapCType(g, g.lib.clang_getEnumDeclIntegerType(decl), why);
    }
    case kTyTypedef: {
      const std::string name = g.Binding(g.TypeDeclId(t));
      if (TypedefKeepsOwnName(g, t) && !name.empty()) return name;
      return MapCType(g, g.lib.clang_getTypedefDeclUnderlyingType(g.lib.clang_getTypeDeclaration(t)), why);
    }
    case kTyFunctionNoProto:
    case kTyFunctionProto: return MapCFunctionType(g, t, why);
    case kTyConstantArray:
    case kTyIncompleteArray:
    case kTyVariableArray: why = "vexa has no array typedef; declare the array at its use"; return "";
    default: return MapCBuiltinType(g, t, why);
  }
}

std::string ConstPointee(const std::string& s) {
  if (EndsWith(s, " const ptr")) return s;
  if (EndsWith(s, " ptr")) return s.substr(0, s.size() - 4) + " const ptr";
  return "const " + s;
}

std::string MapCParamType(Gen& g, CXType t, std::string& why) {
  t = g.Strip(t);
  if (t.kind != kTyConstantArray && t.kind != kTyIncompleteArray && t.kind != kTyVariableArray) {
    std::string s = MapCType(g, t, why);
    if (EndsWith(s, " const ptr")) s.replace(s.size() - 10, 10, " ptr");
    return s;
  }
  const CXType element = g.lib.clang_getElementType(t);
  std::string s = MapCType(g, element, why);
  if (s.empty()) return "";
  if (g.lib.clang_isConstQualifiedType(element)) s = ConstPointee(s);
  return s + " ptr";
}

std::string MapCFunctionType(Gen& g, CXType t, std::string& why) {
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
  const int n = t.kind == kTyFunctionProto ? g.lib.clang_getNumArgTypes(t) : 0;
  std::string list;
  for (int i = 0; i < n; ++i) {
    const std::string p = MapCParamType(g, g.lib.clang_getArgType(t, static_cast<unsigned>(i)), why);
    if (p.empty()) return "";
    if (i > 0) list += ", ";
    list += "byval as " + p;
  }
  if (t.kind == kTyFunctionProto && g.lib.clang_isFunctionTypeVariadic(t)) {
    if (n == 0) {
      why = "a variadic function pointer with no named parameter has no vexa spelling";
      return "";
    }
    list += ", ...";
  }
  const CXType result = g.Strip(g.lib.clang_getResultType(t));
  if (result.kind == kTyVoid) return "sub cdecl( " + list + " )";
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

std::vector<CXCursor> ChildCursors(Gen& g, CXCursor c) {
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

std::vector<CXCursor> FieldCursors(Gen& g, CXType t) {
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

long long CFieldOffsetBits(Gen& g, CXType top, CXCursor field, const std::string& name) {
  const long long r = name.empty() ? -1 : g.lib.clang_Type_getOffsetOf(top, name.c_str());
  return r >= 0 ? r : g.lib.clang_Cursor_getOffsetOfField(field);
}

void TrackCMemberAlignment(Gen& g, CXType t, CRecordLayout& l) {
  l.widestAlign = std::max(l.widestAlign, g.lib.clang_Type_getAlignOf(t));
  CXType c = g.lib.clang_getCanonicalType(t);
  while (c.kind == kTyConstantArray) c = g.lib.clang_getCanonicalType(g.lib.clang_getElementType(c));
  if (c.kind == kTyUInt128 || c.kind == kTyInt128) l.wideUnit = 16;
}

bool EmitCRecord(Gen& g, CXCursor record, const std::string& name, std::string& why);

// The spelling of a constant array member: its type and its dimensions.
void ArraySpelling(Gen& g, CXType t, std::string& type, std::string& dims, std::string& why) {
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
    element = g.Strip(g.lib.clang_getElementType(current));
    ++count;
    if (element.kind != kTyConstantArray) break;
    current = element;
  }
  if (count == 1 && (element.kind == kTyCharU || element.kind == kTyCharS)) {
    type = "zstring * " + std::to_string(first);
    return;
  }
  if (element.kind == kTyRecord && g.Name(g.lib.clang_getTypeDeclaration(element)).empty()) {
    why = "unnamed record cannot be referred to";
    return;
  }
  type = MapCType(g, element, why);
  if (!type.empty()) dims = "(" + ranges + ")";
}

bool EmitCRecordBody(Gen& g, CXCursor record, CXType top, const std::string& topName, uint32_t depth,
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
      g.SetFlags(cid, kSkipped);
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
      if (canon == kTyInt128 || canon == kTyUInt128) {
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
    const CXType et = g.Strip(ft);
    if (et.kind == kTyRecord) {
      const CXCursor decl = g.lib.clang_getTypeDeclaration(et);
      if (g.Name(decl).empty()) {
        const int32_t did = g.IdOf(decl);
        std::string m = g.Binding(did);
        if (m.empty() && did >= 0) {
          m = g.Claim(g.takenTypes, topName + "_" + t + "_t", kRenameType);
          g.decls[static_cast<size_t>(did)].binding = m;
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
      if (et.kind == kTyConstantArray) ArraySpelling(g, et, y, dims, inner);
      else if (et.kind == kTyIncompleteArray) inner = "flexible array member -- reach it by pointer arithmetic";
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

bool EmitCRecord(Gen& g, CXCursor record, const std::string& name, std::string& why) {
  const int32_t id = g.IdOf(record);
  if (g.Flags(id) & kEmitted) return true;
  const std::string lname = AsciiLower(name);
  for (size_t i = 0; i < g.session.refusedRecords.size(); ++i) {
    if (AsciiLower(g.session.refusedRecords[i]) != lname) continue;
    why = i < g.session.refusedReasons.size() ? g.session.refusedReasons[i] : std::string();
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
  g.SetFlags(id, kEmitted);
  return true;
}

// ---- Declarations.

bool FunctionHasNoSymbol(Gen& g, CXCursor fn) {
  if (g.lib.clang_Cursor_getStorageClass(fn) == kStorageStatic) return true;
  if (!g.lib.clang_Cursor_isFunctionInlined(fn)) return false;
  if (!g.lib.clang_Location_isInSystemHeader(g.lib.clang_getCursorLocation(fn))) return false;
  // The C library keeps a symbol for these even where its header inlines them.
  static const char* const kept[] = {"printf", "fprintf", "sprintf", "snprintf", "vprintf", "vfprintf", "vsprintf",
                                     "vsnprintf", "scanf", "fscanf", "sscanf", "vscanf", "vfscanf", "vsscanf"};
  const std::string name = g.Name(fn);
  for (const char* k : kept)
    if (name == k) return false;
  return true;
}

void EmitFunction(Gen& g, CXCursor c) {
  const int32_t id = g.IdOf(c);
  if (FunctionHasNoSymbol(g, c)) {
    if (g.Flags(id) & kSkipped) return;
    g.SetFlags(id, kSkipped);
    g.Skip("function", g.Name(c), g.lib.clang_Cursor_getStorageClass(c) == kStorageStatic ? "static" : "inline, no symbol");
    return;
  }
  if (id < 0 || g.Done(id)) return;
  const std::string cname = g.Name(c), name = g.Binding(id);
  const CXType ft = g.lib.clang_getCursorType(c);
  std::string why;
  if (MapCFunctionType(g, ft, why).empty()) {
    g.SetFlags(id, kSkipped);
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
    if (canon == kTyConstantArray || canon == kTyIncompleteArray || canon == kTyVariableArray)
      pt = g.lib.clang_getArgType(ft, static_cast<unsigned>(i));
    const std::string ptype = MapCParamType(g, pt, why);
    if (ptype.empty()) {
      g.SetFlags(id, kSkipped);
      g.Skip("function", name, "parameter " + std::to_string(i + 1) + ": " + why);
      return;
    }
    if (i > 0) list += ", ";
    list += pname.empty() ? "byval as " + ptype : "byval " + pname + " as " + ptype;
  }
  if (g.lib.clang_Cursor_isVariadic(c)) {
    if (n == 0) {
      g.SetFlags(id, kSkipped);
      g.Skip("function", name, "a variadic function with no named parameter has no vexa spelling");
      return;
    }
    list += ", ...";
  }
  const std::string params = "( " + list + " )";
  const CXType result = g.Strip(g.lib.clang_getCursorResultType(c));
  std::string entry;
  if (result.kind == kTyVoid) {
    entry = "declare sub " + name + " cdecl alias \"" + cname + "\" " + params;
  } else {
    const std::string r = MapCType(g, result, why);
    if (r.empty()) {
      g.SetFlags(id, kSkipped);
      g.Skip("function", name, "result: " + why);
      return;
    }
    entry = "declare function " + name + " cdecl alias \"" + cname + "\" " + params + " as " + r;
  }
  g.lines.push_back(entry);
  g.SetFlags(id, kEmitted);
}

void EmitVariable(Gen& g, CXCursor c) {
  if (g.lib.clang_Cursor_getStorageClass(c) == kStorageStatic) return;
  const int32_t id = g.IdOf(c);
  if (id < 0 || g.Done(id)) return;
  const std::string cname = g.Name(c), name = g.Binding(id);
  CXType t = g.Strip(g.lib.clang_getCursorType(c));
  std::string dims;
  if (t.kind == kTyConstantArray) {
    std::string levels;
    while (t.kind == kTyConstantArray) {
      if (!levels.empty()) levels += ", ";
      levels += "0 to " + std::to_string(g.lib.clang_getNumElements(t) - 1);
      t = g.Strip(g.lib.clang_getElementType(t));
    }
    dims = "(" + levels + ")";
  }
  if (t.kind == kTyIncompleteArray) {
    g.SetFlags(id, kSkipped);
    g.Skip("variable", name, "an array of unknown size has no vexa spelling");
    return;
  }
  std::string why;
  const std::string type = MapCType(g, t, why);
  if (type.empty()) {
    g.SetFlags(id, kSkipped);
    g.Skip("variable", name, why);
    return;
  }
  bool dllImport = false;
  for (const CXCursor& child : ChildCursors(g, c))
    if (g.lib.clang_getCursorKind(child) == kCurDllImport) dllImport = true;
  g.lines.push_back(std::string(dllImport ? "extern import " : "extern ") + name + dims + " alias \"" + cname +
                    "\" as " + type);
  g.SetFlags(id, kEmitted);
}

void EmitEnum(Gen& g, CXCursor c) {
  const int32_t id = g.IdOf(c);
  if (id < 0 || g.Done(id) || !g.lib.clang_isCursorDefinition(c)) return;
  const std::string name = g.Binding(id);
  std::string why;
  const CXType it = g.lib.clang_getEnumDeclIntegerType(c);
  const std::string type = MapCType(g, it, why);
  if (type.empty()) {
    g.SetFlags(id, kSkipped);
    g.Skip("enum", name, why);
    return;
  }
  const int k = g.Strip(it).kind;
  const bool isUnsigned = k == kTyCharU || k == kTyUChar || k == kTyUShort || k == kTyUInt || k == kTyULong ||
                          k == kTyULongLong;
  std::string body;
  for (const CXCursor& e : ChildCursors(g, c)) {
    if (g.lib.clang_getCursorKind(e) != kCurEnumConst) continue;
    const std::string value = isUnsigned ? std::to_string(g.lib.clang_getEnumConstantDeclUnsignedValue(e))
                                         : std::to_string(g.lib.clang_getEnumConstantDeclValue(e));
    body += "\t" + g.Binding(g.IdOf(e)) + " = " + value + "\n";
  }
  if (body.empty()) {
    g.SetFlags(id, kSkipped);
    g.Skip("enum", name, "enum has no enumerators");
    return;
  }
  g.lines.push_back((name.empty() ? std::string() : "type " + name + " as " + type + "\n") + "enum\n" + body +
                    "end enum");
  g.SetFlags(id, kEmitted);
}

// The text of a typedef: "" with `deferred` when its record is not written
// yet, "" with a reason when it has no spelling.
std::string TypedefText(Gen& g, CXCursor c, bool& deferred, std::string& why) {
  deferred = false;
  const std::string name = g.Binding(g.IdOf(c));
  const CXType target = g.Strip(g.lib.clang_getTypedefDeclUnderlyingType(c));
  if (target.kind == kTyRecord) {
    const int32_t rid = g.TypeDeclId(target);
    if ((g.Flags(rid) & kDefined) && !g.Done(rid)) {
      deferred = true;
      return "";
    }
    const std::string rname = g.Binding(rid);
    if ((g.Flags(rid) & kSkipped) && !rname.empty() && rname != name) return "type " + name + " as " + rname;
  }
  const std::string t = MapCType(g, target, why);
  if (t.empty() || t == name) return "";
  return "type " + name + " as " + t;
}

void EmitTypedef(Gen& g, CXCursor c) {
  const int32_t id = g.IdOf(c);
  if (id < 0 || g.Done(id)) return;
  if (g.Flags(id) & kTypedefNamed) {
    g.SetFlags(id, kEmitted);
    return;
  }
  const std::string name = g.Binding(id);
  const CXType target = g.Strip(g.lib.clang_getTypedefDeclUnderlyingType(c));
  if (target.kind == kTyRecord) {
    const int32_t rid = g.TypeDeclId(target);
    if (rid >= 0 && g.Binding(rid) == name) {
      if (!(g.Flags(rid) & (kDefined | kEmitted))) {
        g.lines.push_back("type " + name + " as any");
        g.SetFlags(rid, kOpaque | kEmitted);
      }
      g.SetFlags(id, kEmitted);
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
    g.SetFlags(id, kSkipped);
    g.Skip("typedef", name, why);
    return;
  }
  if (!text.empty()) g.lines.push_back(text);
  g.SetFlags(id, kEmitted);
}

int EmitVisitor(CXCursor c, CXCursor, void* data) {
  Gen& g = *static_cast<Gen*>(data);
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
        g.SetFlags(id, kSkipped);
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

void EmitCDeclarationPass(Gen& g) {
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
        g.SetFlags(id, kSkipped);
        g.Skip("typedef", g.Binding(id), why);
      } else {
        if (!text.empty()) g.lines.push_back(text);
        g.SetFlags(id, kEmitted);
      }
      progress = true;
    }
  }
  for (const CXCursor& c : g.deferredTypedefs) {
    const int32_t id = g.IdOf(c);
    if (g.Done(id)) continue;
    g.SetFlags(id, kSkipped);
    g.Skip("typedef", g.Binding(id), "names a record that never arrived");
  }
}

// ---- The state a later import of the unit continues from: every
// declaration's key, flags and binding name, and the names given out.

std::string SaveCImportState(const Gen& g) {
  std::vector<std::pair<int32_t, std::string>> byId;
  for (const auto& [key, id] : g.ids) byId.emplace_back(id, key);
  std::sort(byId.begin(), byId.end());
  std::string out = "cimport-state 1\n";
  for (const auto& [id, key] : byId) {
    const DeclRecord& d = g.decls[static_cast<size_t>(id)];
    if (d.flags == 0 && d.binding.empty()) continue;
    out += "d " + std::to_string(d.flags) + " " + d.binding + "\t" + key + "\n";
  }
  std::vector<std::string> types(g.takenTypes.begin(), g.takenTypes.end());
  std::vector<std::string> values(g.takenValues.begin(), g.takenValues.end());
  std::sort(types.begin(), types.end());
  std::sort(values.begin(), values.end());
  for (const std::string& t : types) out += "t " + t + "\n";
  for (const std::string& v : values) out += "v " + v + "\n";
  for (const std::string& m : g.macros) out += "m " + m + "\n";
  for (const std::string& m : g.earlierMacros) out += "m " + m + "\n";
  return out;
}

bool LoadCImportState(Gen& g, const std::string& text) {
  if (text.rfind("cimport-state 1\n", 0) != 0) return false;
  if (text.back() != '\n') return false;
  for (const std::string& line : SplitLines(text.substr(16))) {
    if (line.size() < 2 || line[1] != ' ') return false;
    const std::string rest = line.substr(2);
    if (line[0] == 't') {
      g.takenTypes.insert(rest);
    } else if (line[0] == 'v') {
      g.takenValues.insert(rest);
    } else if (line[0] == 'm') {
      g.seenMacros.insert(rest);
      g.earlierMacros.push_back(rest);
    } else if (line[0] == 'd') {
      const size_t blank = rest.find(' ');
      const size_t tab = rest.find('\t');
      if (blank == std::string::npos || tab == std::string::npos || tab < blank) return false;
      int flags = 0;
      for (size_t i = 0; i < blank; ++i) {
        if (rest[i] < '0' || rest[i] > '9' || flags > 255) return false;
        flags = flags * 10 + (rest[i] - '0');
      }
      const int32_t id = g.Id(rest.substr(tab + 1));
      if (id < 0 || flags > 255) return false;
      g.decls[static_cast<size_t>(id)].binding = rest.substr(blank + 1, tab - blank - 1);
      g.decls[static_cast<size_t>(id)].flags = static_cast<uint8_t>(flags | kFromState);
    } else {
      return false;
    }
  }
  return true;
}

// The binding name of a record an earlier import left opaque and these
// headers define; "" when there is none.
std::string FindRedefinedOpaque(const Gen& g) {
  for (int32_t id : g.definedNow) {
    const uint8_t f = g.Flags(id);
    if ((f & kFromState) && (f & kOpaque)) return g.Binding(id);
  }
  return "";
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

std::string AssembleBinding(Gen& g, int32_t filesReported) {
  std::vector<std::string> e;
  std::vector<std::string> shown;
  for (const std::string& h : g.session.headers) shown.push_back(ShownHeader(h));
  e.push_back("'' Generated by vexa -cimport. Do not edit.\n");
  e.push_back("''\n");
  e.push_back("''   header      : " + Join(shown, ", ") + "\n");
  e.push_back("''   target      : " + g.session.targetName + " (" + g.session.triple + ")\n");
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
      if ((f & kEmitted) && !(f & kOpaque)) {
        e.push_back("type " + n + "__ptr as " + n + " ptr\n");
      } else if (f & kSkipped) {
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

bool GenerateCBinding(const LibClang& lib, const CImportSession& session, CImportResult& result) {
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
  CXIndex index = lib.clang_createIndex(0, 0);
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
  Gen g(lib, session);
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
  lib.clang_visitChildren(lib.clang_getTranslationUnitCursor(unit), CollectVisitor, &g);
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
