// Object-like C macros: clang compiles a probe variable for each one after
// the headers and evaluates it, so a macro becomes a constant, a typed value
// of an imported struct, or an alias of an imported declaration, without the
// importer parsing a macro body itself.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "src/base/text.h"
#include "src/cimport/names.h"
#include "src/cimport/work.h"

namespace vexa {

namespace {

constexpr int kMaxProbeParses = 16;
enum ProbeKind : int { kValueProbe, kAliasProbe, kFieldProbe };

struct ProbeSet {
  std::vector<std::string> lines;
  std::vector<bool> enabled;
  std::string prelude;
  std::string prefix;
  ProbeKind kind;
  std::vector<std::string> results;
};

bool MacroBracketsBalanced(CImportWork& g, CXCursor c) {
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

// The string literal a probe variable is initialised with, through its
// parentheses, as clang spells it with its quotes; "" when it is none.
// libclang does not evaluate a string through the parentheses of a probe.
std::string StringInitialiserSpelling(CImportWork& g, CXCursor var) {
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

// Appends the code point `cp` to `out` as UTF-8, the encoding clang gives
// a narrow literal's universal character names.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The bytes a narrow C string literal's spelling stands for, its escapes
// decoded, up to its first NUL (what the C library sees of it); false for a
// spelling that is not one narrow literal, such as a wide one.
bool CStringLiteralValue(const std::string& literal, std::string& text) {
  size_t i = literal.compare(0, 3, "u8\"") == 0 ? 3 : 1;
  if (literal.size() < i + 1 || literal[i - 1] != '"' || literal.back() != '"') return false;
  const size_t end = literal.size() - 1;
  text.clear();
  while (i < end) {
    char c = literal[i++];
    if (c != '\\') {
      if (c == '"') return false;  // more than one literal
      text += c;
      continue;
    }
    if (i >= end) return false;
    c = literal[i++];
    uint32_t value = 0;
    switch (c) {
      case 'a': value = 7; break;
      case 'b': value = 8; break;
      case 'f': value = 12; break;
      case 'n': value = 10; break;
      case 'r': value = 13; break;
      case 't': value = 9; break;
      case 'v': value = 11; break;
      case 'x': {
        if (i >= end || HexDigit(literal[i]) < 0) return false;
        while (i < end && HexDigit(literal[i]) >= 0) {
          value = value * 16 + static_cast<uint32_t>(HexDigit(literal[i++]));
          if (value > 0xFF) return false;
        }
        break;
      }
      case 'u':
      case 'U': {
        const size_t digits = c == 'u' ? 4 : 8;
        if (end - i < digits) return false;
        for (size_t k = 0; k < digits; ++k) {
          const int d = HexDigit(literal[i++]);
          if (d < 0) return false;
          value = value * 16 + static_cast<uint32_t>(d);
        }
        if (value > 0x10FFFF) return false;
        if (value == 0) return true;
        AppendUtf8(text, value);
        continue;
      }
      default:
        if (c >= '0' && c <= '7') {
          value = static_cast<uint32_t>(c - '0');
          for (int k = 0; k < 2 && i < end && literal[i] >= '0' && literal[i] <= '7'; ++k)
            value = value * 8 + static_cast<uint32_t>(literal[i++] - '0');
          if (value > 0xFF) return false;
        } else {
          value = static_cast<unsigned char>(c);  // \\, \", \', \? and unknown escapes stand for themselves
        }
        break;
    }
    if (value == 0) return true;
    text += static_cast<char>(value);
  }
  return true;
}

// The string a probe variable evaluates to; false when it is none.
bool ProbeString(CImportWork& g, CXCursor var, std::string& text) {
  CXEvalResult e = g.lib.clang_Cursor_Evaluate(var);
  bool found = false;
  if (e != nullptr) {
    if (g.lib.clang_EvalResult_getKind(e) == 4) {
      const char* s = g.lib.clang_EvalResult_getAsStr(e);
      text = s ? s : "";
      found = true;
    }
    g.lib.clang_EvalResult_dispose(e);
  }
  return found || CStringLiteralValue(StringInitialiserSpelling(g, var), text);
}

struct ProbeReader {
  CImportWork* g;
  ProbeSet* set;
};

int ProbeResultVisitor(CXCursor c, CXCursor, void* data) {
  ProbeReader& r = *static_cast<ProbeReader*>(data);
  CImportWork& g = *r.g;
  if (g.lib.clang_getCursorKind(c) != kCurVar) return kVisitContinue;
  const std::string name = g.Text(g.lib.clang_getCursorSpelling(c));
  const std::string& prefix = r.set->prefix;
  if (name.compare(0, prefix.size(), prefix) != 0) return kVisitContinue;
  const std::string digits = name.substr(prefix.size());
  if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos)
    return kVisitContinue;
  const size_t index = static_cast<size_t>(std::stoul(digits));
  if (index >= r.set->results.size()) return kVisitContinue;
  std::string& out = r.set->results[index];
  switch (r.set->kind) {
    case kValueProbe:
      out = ProbeValueText(g, c);
      if (out.empty()) out = StructValueText(g, c);
      break;
    case kAliasProbe: {
      std::string text;
      if (ProbeString(g, c, text)) out = text;
      break;
    }
    case kFieldProbe:
      out = ProbeValueText(g, c);
      // A field takes its record's type: its value needs no suffix when it
      // fits a signed 64-bit literal anyway.
      if (out.size() >= 3 && out.size() - 3 <= 18 && out.compare(out.size() - 3, 3, "ull") == 0)
        out.resize(out.size() - 3);
      break;
  }
  return kVisitContinue;
}

// Compiles the probes after the headers, leaving out those that do not
// compile, and reads each probe variable; false when the probe file fails
// as a whole.
bool RunMacroProbes(CImportWork& g, ProbeSet& set) {
  static const char* const kProbeFile = "vexa-cimport-macros.c";
  set.results.assign(set.lines.size(), "");
  std::vector<const char*> argv;
  for (const std::string& a : g.args) argv.push_back(a.c_str());
  argv.push_back("-ferror-limit=0");
  const int64_t first = 1 + static_cast<int64_t>(std::count(g.source.begin(), g.source.end(), '\n')) +
                        static_cast<int64_t>(std::count(set.prelude.begin(), set.prelude.end(), '\n'));
  for (int parse = 1; parse <= kMaxProbeParses; ++parse) {
    std::string text = g.source + set.prelude;
    for (size_t i = 0; i < set.lines.size(); ++i) text += (set.enabled[i] ? set.lines[i] : std::string()) + "\n";
    CXUnsavedFile unsaved{kProbeFile, text.c_str(), static_cast<unsigned long>(text.size())};
    CXIndex index = CreateClangIndex(g.lib);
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
        if (name == kProbeFile && probe >= 0 && probe < static_cast<int64_t>(set.lines.size())) {
          if (set.enabled[static_cast<size_t>(probe)]) ++disabled;
          set.enabled[static_cast<size_t>(probe)] = false;
        } else {
          ++outside;
        }
      }
      g.lib.clang_disposeDiagnostic(d);
    }
    if (disabled == 0 && outside == 0) {
      ProbeReader reader{&g, &set};
      g.lib.clang_visitChildren(g.lib.clang_getTranslationUnitCursor(unit), ProbeResultVisitor, &reader);
    }
    g.lib.clang_disposeTranslationUnit(unit);
    g.lib.clang_disposeIndex(index);
    if (disabled == 0) return outside == 0;
  }
  return false;
}

// Runs a probe set unless the request already holds its results (or knows
// that it fails); false when there are no results to use.
// With `onlyFirst` the probes run only when none ran before for the request.
bool ProbesThroughCache(CImportWork& g, ProbeSet& set, CImportSession::MacroProbeCache& cache, bool onlyFirst) {
  if (cache.state == -1) return false;
  if (cache.state == 1 && cache.results.size() == set.lines.size()) {
    set.results = cache.results;
    return true;
  }
  if (onlyFirst && cache.state != 0) return false;
  if (!RunMacroProbes(g, set)) {
    cache.state = -1;
    cache.results.clear();
    return false;
  }
  cache.state = 1;
  cache.results = set.results;
  return true;
}

bool IsCIdentifier(const std::string& s) {
  if (s.empty() || (s[0] >= '0' && s[0] <= '9')) return false;
  for (char ch : s)
    if (!((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_')) return false;
  return true;
}

std::string TrimBlanks(const std::string& s) {
  const size_t from = s.find_first_not_of(" \t");
  if (from == std::string::npos) return "";
  return s.substr(from, s.find_last_not_of(" \t") - from + 1);
}

struct FieldVisit {
  CImportWork* g;
  std::string fields;
  std::string reason;
};

int StructValueFieldVisitor(CXCursor field, void* data) {
  FieldVisit& v = *static_cast<FieldVisit*>(data);
  if (!v.reason.empty()) return kVisitContinue;
  CImportWork& g = *v.g;
  const std::string name = g.Name(field);
  const int kind = g.lib.clang_getCanonicalType(g.lib.clang_getCursorType(field)).kind;
  if (name.empty()) v.reason = "a struct value with an anonymous member";
  else if (g.lib.clang_Cursor_isBitField(field)) v.reason = "a struct value with bit field '" + name + "'";
  else if (kind == kCxTyEnum || (kind >= kCxTyBool && kind <= kCxTyLongDouble)) v.fields += "\t" + name;
  else v.reason = "a struct value whose field '" + name + "' is not a number";
  return kVisitContinue;
}

// A signed C value as a vexa literal that reads back signed. vexa types a
// decimal literal from 2^31 to 2^32 - 1, or from 2^63 on, as uinteger, and
// its negation stays unsigned: written as -2147483648, INT_MIN would divide,
// compare and convert as a huge positive number. One more than the value,
// less one, keeps the sign as C's own headers write INT_MIN; a value whose
// neighbour has the same trouble is converted by clngint.
std::string SignedValueText(long long v) {
  const auto unsignedLiteral = [](unsigned long long n) {
    return (n >= (1ull << 31) && n < (1ull << 32)) || n >= (1ull << 63);
  };
  const unsigned long long magnitude = v < 0 ? 0ull - static_cast<unsigned long long>(v) : 0;
  if (!unsignedLiteral(magnitude)) return std::to_string(v);
  if (!unsignedLiteral(magnitude - 1)) return "(" + std::to_string(v + 1) + " - 1)";
  return "clngint(" + std::to_string(v) + ")";
}

}  // namespace

void ConsiderCMacro(CImportWork& g, CXCursor c) {
  if (g.request.noMacros) return;
  if (g.lib.clang_Cursor_isMacroFunctionLike(c) || g.lib.clang_Cursor_isMacroBuiltin(c)) return;
  const std::string name = g.Text(g.lib.clang_getCursorSpelling(c));
  if (name.empty() || name == "NULL") return;
  if (name.size() > 1 && name[0] == '_' && (name[1] == '_' || (name[1] >= 'A' && name[1] <= 'Z'))) return;
  CXFile file = nullptr;
  unsigned line = 0, column = 0, offset = 0;
  g.lib.clang_getExpansionLocation(g.lib.clang_getCursorLocation(c), &file, &line, &column, &offset);
  if (file == nullptr || !MacroBracketsBalanced(g, c)) return;
  if (g.MacroSeen(name)) return;
  g.MarkMacroSeen(name);
  g.macros.push_back(name);
}

std::string ProbeValueText(CImportWork& g, CXCursor var) {
  const int kind = g.lib.clang_getCanonicalType(g.lib.clang_getCursorType(var)).kind;
  if (kind == kCxTyPointer) {
    std::string text;
    if (CStringLiteralValue(StringInitialiserSpelling(g, var), text))
      return text.find_first_of("\"\n\r") == std::string::npos ? "\"" + text + "\"" : "";
  }
  CXEvalResult e = g.lib.clang_Cursor_Evaluate(var);
  if (e == nullptr) return "";
  std::string text;
  switch (g.lib.clang_EvalResult_getKind(e)) {
    case 1:
      if (kind == kCxTyInt128 || kind == kCxTyUInt128) {
        text = "!wide128";
      } else if (kind != kCxTyPointer) {
        const long long v = g.lib.clang_EvalResult_getAsLongLong(e);
        text = g.lib.clang_EvalResult_isUnsignedInt(e) ? std::to_string(static_cast<unsigned long long>(v)) + "ull"
                                                        : SignedValueText(v);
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
      // A whole value comes out as digits alone, which vexa reads as an
      // integer literal: a negative one needs the same care as an integer.
      if (text.size() > 1 && text[0] == '-' && text.find_first_not_of("0123456789", 1) == std::string::npos)
        text = SignedValueText(std::strtoll(buffer, nullptr, 10));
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

std::string StructValueText(CImportWork& g, CXCursor var) {
  const CXType type = g.lib.clang_getCanonicalType(g.lib.clang_getCursorType(var));
  if (type.kind != kCxTyRecord) return "";
  const CXCursor decl = g.lib.clang_getTypeDeclaration(type);
  if (g.lib.clang_getCursorKind(decl) != kCurStruct) return "!norecord a union value";
  FieldVisit visit{&g, "", ""};
  g.lib.clang_Type_visitFields(type, StructValueFieldVisitor, &visit);
  if (!visit.reason.empty()) return "!norecord " + visit.reason;
  if (visit.fields.empty()) return "!norecord a struct value with no fields";
  return "!record " + g.Usr(decl) + visit.fields;
}

std::string RecordValueText(CImportWork& g, const std::string& recordResult, const std::vector<std::string>& fields,
                            size_t first, std::string& why) {
  const std::string items = recordResult.substr(std::min<size_t>(8, recordResult.size())) + "\t";
  const size_t keyEnd = items.find('\t');
  const int32_t id = g.Id(items.substr(0, keyEnd));
  if (!(g.Flags(id) & kCNameEmitted) || (g.Flags(id) & kCNameOpaque)) {
    why = "a struct value whose type was not imported";
    return "";
  }
  std::string text = "type<" + g.Binding(id) + ">(";
  size_t i = 0;
  for (size_t at = keyEnd + 1; at < items.size(); ++i) {
    const size_t tab = items.find('\t', at);
    const std::string field = items.substr(at, tab - at);
    at = tab + 1;
    const std::string value = first + i < fields.size() ? fields[first + i] : std::string();
    if (value.empty() || value == "!nonfinite" || value == "!wide128") {
      why = "a struct value whose field '" + field + "' has no constant vexa value";
      return "";
    }
    text += (i > 0 ? ", " : "") + value;
  }
  return text + ")";
}

void ImportCMacros(CImportWork& g) {
  const size_t n = g.macros.size();
  if (n == 0) return;
  ProbeSet values{{}, std::vector<bool>(n, true), "\n", "__vxa_probe_", kValueProbe, {}};
  for (size_t i = 0; i < n; ++i)
    values.lines.push_back("__auto_type __vxa_probe_" + std::to_string(i) + " = (" + g.macros[i] + ");");
  if (!ProbesThroughCache(g, values, g.request.valueProbes, false)) return;

  // Struct values: one probe per field of each, read after the values.
  ProbeSet fields{{}, {}, "\n", "__vxa_field_", kFieldProbe, {}};
  std::vector<size_t> firstField(n, 0);
  for (size_t i = 0; i < n; ++i) {
    const std::string& r = values.results[i];
    if (r.compare(0, 8, "!record ") != 0) continue;
    firstField[i] = fields.lines.size();
    const std::string items = r.substr(8) + "\t";
    for (size_t at = items.find('\t') + 1; at < items.size();) {
      const size_t tab = items.find('\t', at);
      fields.lines.push_back("__auto_type __vxa_field_" + std::to_string(fields.lines.size()) + " = (" +
                             g.macros[i] + ")." + items.substr(at, tab - at) + ";");
      at = tab + 1;
    }
  }
  fields.enabled.assign(fields.lines.size(), true);
  if (!fields.lines.empty() && !ProbesThroughCache(g, fields, g.request.fieldProbes, true))
    fields.results.assign(fields.lines.size(), "");

  bool anyEmpty = false;
  for (size_t i = 0; i < n; ++i) {
    const std::string& name = g.macros[i];
    const std::string& r = values.results[i];
    if (r.empty()) {
      anyEmpty = true;
    } else if (r == "!nonfinite") {
      g.Skip("define", name, "value is infinity or NaN, which has no vexa literal");
    } else if (r == "!wide128") {
      g.Skip("define", name, "a 128-bit integer value: libclang reads only its low 64 bits");
    } else if (r.compare(0, 10, "!norecord ") == 0) {
      g.Skip("define", name, r.substr(10));
    } else if (r.compare(0, 8, "!record ") == 0) {
      std::string why;
      const std::string value = RecordValueText(g, r, fields.results, firstField[i], why);
      if (value.empty()) g.Skip("define", name, why);
      else g.lines.push_back("#define " + g.UniqueBindingName(kValues, name, kRenameConstant, true) + " " + value);
    } else {
      g.lines.push_back("const " + g.UniqueBindingName(kValues, name, kRenameConstant, true) + " = " + r);
    }
  }
  if (!anyEmpty) return;

  // Aliases: a macro that names an imported declaration stands for its binding name.
  ProbeSet aliases{{}, {}, "\n#define __vxa_str2(x) #x\n#define __vxa_str(x) __vxa_str2(x)\n", "__vxa_alias_",
                   kAliasProbe, {}};
  for (size_t i = 0; i < n; ++i) {
    aliases.lines.push_back("const char *__vxa_alias_" + std::to_string(i) + " = __vxa_str(" + g.macros[i] + ");");
    aliases.enabled.push_back(values.results[i].empty());
  }
  if (!ProbesThroughCache(g, aliases, g.request.aliasProbes, false)) return;
  std::vector<std::string> texts(n), targets(n);
  for (size_t i = 0; i < n; ++i) {
    if (!values.results[i].empty()) continue;
    texts[i] = TrimBlanks(aliases.results[i]);
    if (!IsCIdentifier(texts[i]) || texts[i] == g.macros[i]) continue;
    const int32_t decl = g.DeclarationOfCName(texts[i]);
    if (decl >= 0 && (g.Flags(decl) & kCNameEmitted)) targets[i] = g.Binding(decl);
  }
  for (size_t i = 0; i < n; ++i) {
    if (targets[i].empty()) continue;
    bool unique = !g.IsNameTakenAnywhere(g.macros[i]);
    for (size_t j = 0; j < n && unique; ++j)
      if (j != i && !targets[j].empty() && AsciiLower(g.macros[j]) == AsciiLower(g.macros[i])) unique = false;
    if (!unique) {
      g.Skip("define", g.macros[i],
             "'" + texts[i] + "' cannot be aliased: " +
                 "the name is not unique once case is ignored, and a #define is case-insensitive");
      continue;
    }
    // An alias keeps the macro's own name, so a name the language reserves
    // would make the binding fail to compile.
    if (ValueNameNeedsChange(g.macros[i])) {
      g.Skip("define", g.macros[i], "'" + texts[i] + "' cannot be aliased: " + g.macros[i] + " is a vexa reserved word");
      continue;
    }
    g.lines.push_back("#define " + g.macros[i] + " " + targets[i]);
    g.aliasMacroNames.push_back(g.macros[i]);
  }
}

}  // namespace vexa
