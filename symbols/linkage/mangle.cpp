/*
 * Builds link names: a bare upper-cased name where that is enough, otherwise a _Z name in the
 * style of the Itanium C++ ABI. CollectNamePath turns a scope chain into parallel texts and ids,
 * MangleNestedName writes that path, and MangleType writes the types. In a path, id -1 marks a
 * module name part, 0 a namespace and a positive number a type. One MangleSubstitutions list runs
 * through a whole name, and an entry's position becomes the number in its S_ reference, so parts
 * must be mangled in the order in which they are printed.
 */
#include "symbols/linkage/mangle.h"

#include <algorithm>
#include <cstring>

#include "src/base/interner.h"
#include "src/base/text.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

// Walks along scope chains and overload chains are bounded, so a malformed
// table ends a walk instead of looping.
constexpr int32_t kScopeSteps = 4096;

// Zero or a negative id gives the empty string, which callers test to choose a fallback.
std::string Text(const MangleContext& m, int32_t id) { return id > 0 ? InternedText(*m.names, id) : std::string(); }

bool IsProcNode(const MangleContext& m, int32_t node) { return node > 0 && NodeKindAt(*m.tree, node) == N_PROC; }

// Generic instances are searched before tuples, so a name in both maps resolves to the generic
// one. The result points into the map; null means the name belongs to no instance.
const TypeInstance* InstanceOf(const TypeTable& types, int32_t nameId) {
  if (nameId == 0) return nullptr;
  auto it = types.instances.find(nameId);
  if (it != types.instances.end()) return &it->second;
  auto tu = types.tupleInstances.find(nameId);
  return tu != types.tupleInstances.end() ? &tu->second : nullptr;
}

// Id 0 marks an entry that stands for no type, so it never matches here. The earliest entry wins,
// which matters because SubstAppend can store an id twice.
int32_t FindEntryById(const MangleSubstitutions& list, int32_t id) {
  if (id == 0) return -1;
  for (size_t i = 0; i < list.ids.size(); ++i)
    if (list.ids[i] == id) return static_cast<int32_t>(i);
  return -1;
}

// Entries that carry a type id are compared too, since only the text counts here.
int32_t FindEntryByText(const MangleSubstitutions& list, const std::string& text) {
  for (size_t i = 0; i < list.texts.size(); ++i)
    if (list.texts[i] == text) return static_cast<int32_t>(i);
  return -1;
}

// The va_list spelling of the target: 0 plain char pointer, 1 array of one
// record, 2 the arm64 procedure call standard's record.
int VaListModel(const TypeTable& types) {
  // The pointer flag is tested before the array flag, and the architecture counts only when
  // neither is set.
  if (types.layout.vaListIsPointer) return 0;
  if (types.layout.vaListIsArray) return 1;
  return types.layout.arch == 1 ? 2 : 0;
}

// Looks through const, so a const va_list counts as well. The range check comes first because a
// missing type arrives as 0.
bool IsCVaListBuiltin(const TypeTable& types, int32_t type) {
  if (type <= 0 || type > TypeCount(types)) return false;
  const int32_t u = TypeUnqualified(const_cast<TypeTable&>(types), type);
  return TypeKindOf(types, u) == kTkBuiltin && TypeBuiltinOf(types, u) == kTyCvaList;
}

// Integer never shares Long's code, even where pointers are 32 bits wide: it is l there and the
// vendor type u7INTEGER elsewhere, while Long stays i. Overloads on the two therefore get
// different names.
std::string BuiltinTypeCode(const TypeTable& types, int builtin) {
  const bool narrow = types.layout.pointerBits == 32;
  switch (builtin) {
    case kTyVoid: return "v";
    case kTyByte: return "a";
    case kTyUbyte: return "h";
    case kTyShort: return "s";
    case kTyUshort: return "t";
    case kTyLong: return "i";
    case kTyUlong: return "j";
    case kTyInteger: return narrow ? "l" : "u7INTEGER";
    case kTyUinteger: return narrow ? "m" : "u8UINTEGER";
    case kTyLongint: return "x";
    case kTyUlongint: return "y";
    case kTySingle: return "f";
    case kTyDouble: return "d";
    case kTyBoolean: return "b";
    case kTyString: return "8VXSTRING";
    case kTyZstring: return "c";
    case kTyWstring: return "w";
    case kTyUstring: return "9VXUSTRING";
    case kTyCvaList: {
      const int model = VaListModel(types);
      return model == 0 ? "Pc" : model == 1 ? "A1_13__va_list_tag" : "St9__va_list";
    }
    case kTyInt128: return "n";
    case kTyUint128: return "o";
    default: return "v";
  }
}

// The declaration node a symbol records, when it is a procedure node.
int32_t SymbolProcNode(const MangleContext& m, int32_t symbol) {
  const Symbol* s = SymbolAt(*m.symbols, symbol);
  if (!s || s->kind != kDeclProc) return 0;
  const int32_t node = static_cast<int32_t>(s->payload);
  return IsProcNode(m, node) ? node : 0;
}

// The type symbol of a named type, looked up in its declaring scope.
int32_t TypeSymbolOf(const MangleContext& m, int32_t type) {
  const int32_t name = TypeNameOf(*m.types, type);
  const int32_t scope = TypeScopeOf(*m.types, type);
  if (name == 0 || scope == 0) return 0;
  // The lookup uses the lower-cased id, so the case in which the type was written does not matter.
  return LookupInScopeAs(*m.symbols, scope, InternedLowerId(*m.names, name), true);
}

// The name of a type as written, kept for a type declared with C or C++
// linkage; "" otherwise.
std::string TypeLinkSpelling(const MangleContext& m, int32_t type) {
  const Symbol* s = SymbolAt(*m.symbols, TypeSymbolOf(m, type));
  if (!s) return "";
  const int32_t node = static_cast<int32_t>(s->payload);
  // The payload is decoded only after it proves to be an existing node of kind N_TYPE.
  if (node <= 0 || node > NodeCount(*m.tree) || NodeKindAt(*m.tree, node) != N_TYPE) return "";
  const DeclRecord d = DeclOfNode(*m.tree, node);
  if (!(d.declFlags & (kModForeign | kModCxx)) || d.extra2 == 0) return "";
  return Text(m, static_cast<int32_t>(d.extra2));
}

// The ALIAS text, or the spelling as written when a namespace was declared
// with C++ linkage.
std::string NamespaceLinkName(const MangleContext& m, const Symbol& owner) {
  if (owner.attrs.linkName != 0) return Text(m, owner.attrs.linkName);
  return "";
}

// 0 covers both a type that is no dynamic array and one with a dimension count below 1; ArrayName
// then leaves the digit out.
int32_t ArrayRank(const TypeTable& types, int32_t type) {
  if (!TypeIsDynArray(types, type)) return 0;
  const int32_t dims = DynArrayDims(types, type);
  return dims >= 1 ? dims : 0;
}

// The rank is part of the name, so arrays that differ only in rank stay apart: rank 2 gives
// 8VXARRAY2 and rank 0 gives 7VXARRAY.
std::string ArrayName(int32_t rank) { return SourceName(rank >= 1 ? "VXARRAY" + std::to_string(rank) : "VXARRAY"); }

// Writes a named type together with its surroundings. It enters the prefixes only; MangleType adds
// the finished text under the type's id afterwards, so the whole gets a higher number than its
// parts.
std::string MangleNamedType(const MangleContext& m, int32_t type, MangleSubstitutions& subst) {
  const int32_t nameId = TypeNameOf(*m.types, type);
  const int32_t scope = TypeScopeOf(*m.types, type);
  if (InstanceOf(*m.types, nameId)) {
    const MangleNamePath outer = CollectNamePath(m, scope, false, false, 0);
    MangleNamePath spaces;
    // An instance keeps only the path entries with id 0; module parts and enclosing types drop out
    // of its name. With none left, it is written without the N and E that wrap a nested name.
    for (size_t i = 0; i < outer.ids.size(); ++i)
      if (outer.ids[i] == 0) {
        spaces.texts.push_back(outer.texts[i]);
        spaces.ids.push_back(0);
      }
    if (spaces.ids.empty()) return MangleTemplateInstance(m, nameId, subst);
    std::string prefix = MangleNestedName(m.symbols ? &m : nullptr, spaces, subst);
    return "N" + prefix + MangleTemplateInstance(m, nameId, subst) + "E";
  }
  std::string name = TypeLinkSpelling(m, type);
  if (name.empty()) name = AsciiUpper(Text(m, nameId));
  // A type without a name becomes a single letter, for which MangleType makes no entry.
  if (name.empty()) return "v";
  const int32_t symbol = TypeSymbolOf(m, type);
  const MangleNamePath path = CollectNamePath(m, scope, true, true, symbol);
  if (path.ids.empty()) return SourceName(name);
  return "N" + MangleNestedName(&m, path, subst) + SourceName(name) + "E";
}

// Writes F, the result, the parameters and E, so a function that takes a Long and returns a Double
// is FdiE. Without parameters a v fills the list, as in FdvE.
std::string MangleProcType(const MangleContext& m, int32_t type, MangleSubstitutions& subst) {
  std::string out = "F";
  const int32_t ret = TypeBaseOf(*m.types, type);
  // The reference is written by hand, so only its base can enter the substitution list; MangleType
  // on the reference type would add an entry for the reference too.
  if (ret != 0 && TypeKindOf(*m.types, ret) == kTkByref) out += "R" + MangleType(m, TypeBaseOf(*m.types, ret), subst);
  else out += MangleType(m, ret, subst);
  const int32_t count = TypeParamCount(*m.types, type);
  for (int32_t i = 0; i < count; ++i) out += MangleParamType(m, TypeParamAt(*m.types, type, i), subst);
  if (count == 0) out += "v";
  if (ProcTypeBit2(*m.types, type)) out += "z";
  return out + "E";
}

// The implicit object counts for the arity of a member operator.
bool TakesImplicitObject(const MangleNamePath& path, const DeclRecord& d, const std::string& name) {
  // The last path entry is the innermost scope, and a positive id there means the operator is
  // declared in a type. Static members and the operators listed below get no extra operand.
  if (path.ids.empty() || path.ids.back() <= 0 || (d.declFlags & kModStatic)) return false;
  static const char* const kFree[] = {"new", "delete", "new[]", "delete[]", "for", "step", "next"};
  return std::none_of(std::begin(kFree), std::end(kFree), [&](const char* f) { return name == f; });
}

int32_t ParamCount(const MangleContext& m, const DeclRecord& d) {
  int32_t n = 0;
  for (int32_t i = 0; i < d.count; ++i)
    if (NodeKindAt(*m.tree, ItemAt(*m.tree, d.start + i)) == N_PARAM) ++n;
  return n;
}

// The arity decides where one symbol has two meanings: a member - without parameters has arity 1
// and gives ng, with one parameter it has arity 2 and gives mi. Names that depend on arity are
// tried first, then cast, then the fixed table, and a vendor code takes what remains.
std::string OperatorCode(const MangleContext& m, int32_t procNode, const MangleNamePath& path,
                         MangleSubstitutions& subst) {
  const DeclRecord d = DeclOfNode(*m.tree, procNode);
  const std::string name = AsciiLower(Text(m, static_cast<int32_t>(d.name)));
  const int32_t arity = ParamCount(m, d) + (TakesImplicitObject(path, d, name) ? 1 : 0);
  static const std::pair<const char*, const char*> kCodes[] = {
      {"let", "aS"},   {"new", "nw"},   {"delete", "dl"}, {"new[]", "na"}, {"delete[]", "da"}, {"=", "eq"},
      {"<>", "ne"},    {"<", "lt"},     {"<=", "le"},     {">", "gt"},     {">=", "ge"},       {"/", "dv"},
      {"mod", "rm"},   {"shl", "ls"},   {"shr", "rs"},    {"and", "an"},   {"or", "or"},       {"xor", "eo"},
      {"not", "co"},   {"[]", "ix"},    {"->", "pt"},     {"@", "ad"},     {"+=", "pL"},       {"-=", "mI"},
      {"*=", "mL"},    {"/=", "dV"},    {"mod=", "rM"},   {"shl=", "lS"},  {"shr=", "rS"},     {"and=", "aN"},
      {"or=", "oR"},   {"xor=", "eO"},
  };
  if (name == "+") return arity == 1 ? "ps" : "pl";
  if (name == "-") return arity == 1 ? "ng" : "mi";
  if (name == "*") return arity == 1 ? "de" : "ml";
  if (name == "cast") {
    // A conversion is named by its target type, with a reference and then const removed, so a cast
    // that returns a reference to const Double gives cvd.
    int32_t ret = d.a ? NodeType(*m.info, d.a) : 0;
    if (ret != 0 && TypeKindOf(*m.types, ret) == kTkByref) ret = TypeBaseOf(*m.types, ret);
    if (ret != 0) ret = TypeUnqualified(*m.types, ret);
    return "cv" + MangleType(m, ret, subst);
  }
  for (const auto& [op, code] : kCodes)
    if (name == op) return code;
  static const std::pair<const char*, const char*> kVendor[] = {
      {"\\", "idiv"},       {"^", "pow"},         {"&", "cat"},         {"\\=", "selfidiv"},
      {"^=", "selfpow"},    {"&=", "selfcat"},    {"eqv=", "selfeqv"},  {"imp=", "selfimp"},
  };
  // What the fixed table lacks becomes v, the arity and a length-prefixed word. A backslash with
  // two operands gives v24idiv, read as v, 2, 4idiv. A name in neither table keeps its own text,
  // so eqv gives v23eqv.
  std::string word = name;
  for (const auto& [op, w] : kVendor)
    if (name == op) word = w;
  return "v" + std::to_string(arity) + SourceName(word);
}

// Writes the parameter types in order and continues the substitution list that the name in front
// has filled. Items of other kinds are skipped, and a list without parameters becomes one v.
std::string MangleParams(const MangleContext& m, const DeclRecord& d, MangleSubstitutions& subst) {
  std::string out;
  bool any = false;
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t p = ItemAt(*m.tree, d.start + i);
    if (NodeKindAt(*m.tree, p) != N_PARAM) continue;
    any = true;
    const DeclRecord pd = DeclOfNode(*m.tree, p);
    if (pd.a == 0) {
      out += "v";
      continue;
    }
    const int32_t type = NodeType(*m.info, pd.a);
    const uint16_t flags = NodeFlagsAt(*m.tree, p);
    if (flags & NF_ARRAY) {
      // For an array parameter declFlags is read as the number of dimensions, not as modifier
      // bits.
      const int32_t dims = static_cast<int32_t>(pd.declFlags) >= 1 ? static_cast<int32_t>(pd.declFlags) : 0;
      bool reused = false;
      // Array entries have no type id, so repeats are found by element type and dimension count.
      // Starting from an empty list, a one-dimensional Single array gives R8VXARRAY1IfE, with the
      // array as entry 0 and its reference as entry 1; a second such parameter is then S0_.
      for (size_t k = 0; k < subst.arrayElements.size(); ++k)
        if (subst.arrayElements[k] == type && subst.arrayDims[k] == dims) {
          out += SubstRef(subst.arrayEntries[k]);
          reused = true;
          break;
        }
      if (reused) continue;
      const std::string l = ArrayName(dims) + "I" + MangleType(m, type, subst) + "E";
      // The array goes in before its reference because inner parts take lower numbers, and
      // arrayEntries below relies on the reference being the last entry.
      SubstAppend(subst, l, 0);
      SubstAppend(subst, "R" + l, 0);
      subst.arrayElements.push_back(type);
      subst.arrayDims.push_back(dims);
      subst.arrayEntries.push_back(static_cast<int32_t>(subst.texts.size()) - 1);
      out += "R" + l;
    } else if (flags & NF_BYREF) {
      // The reference is taken from the type table instead of being written as R here, so
      // MangleType can enter it under a type id.
      out += MangleParamType(m, type ? ByrefTo(*m.types, type) : 0, subst);
    } else {
      // A by-value parameter loses its own const, which therefore does not change the name. A
      // const behind a pointer stays.
      out += MangleParamType(m, type ? TypeUnqualified(*m.types, type) : 0, subst);
    }
  }
  return any ? out : "v";
}

// The resolved symbol of a declaration node, or what its name resolves to
// from the node's scope.
int32_t DeclSymbol(const MangleContext& m, int32_t node, const DeclRecord& d) {
  int32_t s = NodeSymbol(*m.info, node);
  if (s == 0 && d.name != 0) s = LookupName(*m.symbols, NodeScope(*m.info, node), static_cast<int32_t>(d.name));
  return s;
}

// Spells each component in full and enters nothing, which suits variable names, where no parameter
// list follows that could refer back.
std::string JoinedComponents(const MangleNamePath& path) {
  std::string out;
  for (const std::string& t : path.texts) out += SourceName(t);
  return out;
}

}  // namespace

// The length counts bytes and the text follows it directly: FOO gives 3FOO.
std::string SourceName(std::string_view text) { return std::to_string(text.size()) + std::string(text); }

// The printed number is one below the index: entry 0 is S_, entry 1 is S0_ and entry 2 is S1_. A
// negative index gives S_ as well, so callers that need to know whether an entry exists test the
// index first.
std::string SubstRef(int32_t index) { return index <= 0 ? "S_" : "S" + std::to_string(index - 1) + "_"; }

// A type without an entry gives S_, the same text as entry 0, so the result is meaningful only for
// a type already entered.
std::string SubstRefOf(const MangleSubstitutions& list, int32_t type) {
  const int32_t k = FindEntryById(list, type);
  return k < 0 ? "S_" : SubstRef(k);
}

// With a type id, the id alone decides whether an entry exists, so two types with equal text each
// get one; with id 0 the text decides. Dropping a duplicate keeps later numbers from shifting.
void SubstAdd(MangleSubstitutions& list, const std::string& text, int32_t type) {
  if (type != 0 ? FindEntryById(list, type) >= 0 : FindEntryByText(list, text) >= 0) return;
  SubstAppend(list, text, type);
}

// Adds without looking for a duplicate. Both vectors must grow together, because an index found in
// one is used for the other.
void SubstAppend(MangleSubstitutions& list, const std::string& text, int32_t type) {
  list.texts.push_back(text);
  list.ids.push_back(type);
}

// The first registration of a key stays; a later one with the same key changes nothing.
void RegisterTemplateInstance(TypeTable& types, int32_t key, int32_t templateName, const std::vector<int32_t>& args) {
  if (key == 0 || templateName == 0) return;
  types.instances.try_emplace(key, TypeInstance{templateName, args});
}

// Files the tuple under the name of its unqualified type, so that it is mangled like a generic
// instance. The element count is part of the template name: three elements give VXTUPLE3.
void RegisterTupleType(TypeTable& types, StringInterner& names, int32_t tupleType, const std::vector<int32_t>& elements) {
  if (tupleType == 0 || elements.empty()) return;
  const int32_t name = TypeNameOf(types, TypeUnqualified(types, tupleType));
  if (name == 0) return;
  const int32_t templateName = InternName(names, "VXTUPLE" + std::to_string(elements.size()));
  types.tupleInstances.try_emplace(name, TypeInstance{templateName, elements});
}

bool IsTemplateInstanceName(const TypeTable& types, int32_t nameId) { return InstanceOf(types, nameId) != nullptr; }

// Writes a type recursively and enters the parts before the whole. From an empty list, a pointer
// to const Byte gives PKa, with Ka as entry 0 and PKa as entry 1, and a second use gives S0_. A
// number outside the type table, 0 included, gives v.
std::string MangleType(const MangleContext& m, int32_t type, MangleSubstitutions& subst) {
  const TypeTable& types = *m.types;
  if (type <= 0 || type > TypeCount(types)) return "v";
  // This case and the next return before the lookup, so each use of a va_list is written in full
  // and takes a new entry; later numbers count the repeats.
  if (TypeKindOf(types, type) == kTkBuiltin && TypeBuiltinOf(types, type) == kTyCvaList && VaListModel(types) == 2) {
    SubstAppend(subst, "St9__va_list", type);
    return "St9__va_list";
  }
  if (VaListModel(types) == 1 && IsCVaListBuiltin(types, type) && !TypeIsConst(types, type)) {
    SubstAppend(subst, "A1_13__va_list_tag", 0);
    return "A1_13__va_list_tag";
  }
  const int32_t known = FindEntryById(subst, type);
  if (known >= 0) return SubstRef(known);
  const int32_t unqualified = TypeUnqualified(*m.types, type);
  // The comparison with the unqualified type also guards the recursion, which would not end if a
  // const type were its own unqualified form.
  if (TypeIsConst(types, type) && unqualified != type) {
    std::string text = "K" + MangleType(m, unqualified, subst);
    SubstAdd(subst, text, type);
    return text;
  }
  std::string text;
  switch (TypeKindOf(types, type)) {
    case kTkBuiltin: text = BuiltinTypeCode(types, TypeBuiltinOf(types, type)); break;
    case kTkPointer: text = "P" + MangleType(m, TypeBaseOf(types, type), subst); break;
    case kTkByref: text = "R" + MangleType(m, TypeBaseOf(types, type), subst); break;
    case kTkArray:
      text = ArrayName(ArrayRank(types, type)) + "I" + MangleType(m, TypeBaseOf(types, type), subst) + "E";
      break;
    case kTkProc: text = MangleProcType(m, type, subst); break;
    case kTkUdt:
    case kTkEnum:
    case kTkTypedef:
    case kTkForward: text = MangleNamedType(m, type, subst); break;
    default: text = "v"; break;
  }
  // Single-letter codes stay out of the list, so two Long parameters are ii and use up no number.
  if (text.size() > 1) SubstAdd(subst, text, type);
  return text;
}

// A va_list that is an array becomes a pointer when passed, as C arrays do, so a parameter is
// spelled differently here than inside another type. const is ignored, and each use takes a new
// entry.
std::string MangleParamType(const MangleContext& m, int32_t type, MangleSubstitutions& subst) {
  if (VaListModel(*m.types) == 1 && IsCVaListBuiltin(*m.types, type)) {
    SubstAppend(subst, "P13__va_list_tag", 0);
    return "P13__va_list_tag";
  }
  return MangleType(m, type, subst);
}

// The template name is written in full and entered each time, even if the list already holds it.
// LIST with two pointers to Byte gives 4LISTIPaPaE: the second Pa is not shortened, because it
// cannot see the first. The caller's list gains 4LIST, Pa and Pa.
std::string MangleTemplateInstance(const MangleContext& m, int32_t nameId, MangleSubstitutions& subst) {
  const TypeInstance* inst = InstanceOf(*m.types, nameId);
  if (!inst) return "v";
  const std::string head = SourceName(Text(m, inst->templateName));
  SubstAppend(subst, head, 0);
  std::string out = head + "I";
  for (int32_t arg : inst->args) {
    // Each argument starts from an empty list; its entries join the
    // caller's list afterwards, in their order.
    MangleSubstitutions own;
    out += MangleType(m, arg, own);
    for (size_t i = 0; i < own.texts.size(); ++i) SubstAppend(subst, own.texts[i], own.ids[i]);
  }
  return out + "E";
}

// Walks outwards from scope and returns the components outermost first. withTypes selects the link
// spelling of types over the upper-cased name; namespaces use their link name either way.
// modulePrefix allows the current module's name in front, and symbol is what gets tested for that
// when no namespace or type decides it.
MangleNamePath CollectNamePath(const MangleContext& m, int32_t scope, bool withTypes, bool modulePrefix,
                               int32_t symbol) {
  SymbolTable& t = *m.symbols;
  // Groups of components, innermost first; each group keeps its own order.
  std::vector<MangleNamePath> groups;
  int32_t outermost = 0;
  for (int32_t steps = 0; scope != 0 && steps < kScopeSteps; ++steps) {
    const Scope* sc = ScopeAt(t, scope);
    if (!sc) break;
    const int32_t parent = sc->parent;
    if ((sc->kind == kScopeNamespace || sc->kind == kScopeType) && sc->owner != 0) {
      const Symbol* owner = SymbolAt(t, sc->owner);
      int32_t moduleIndex = -1;
      if (owner && sc->kind == kScopeNamespace && IsImportedModuleSymbol(t, sc->owner)) {
        // Searching from the back lets the last import supply the name if a module symbol occurs
        // more than once.
        for (size_t i = t.importedModules.size(); i-- > 0;)
          if (t.importedModules[i] == sc->owner) {
            moduleIndex = static_cast<int32_t>(i);
            break;
          }
      }
      if (moduleIndex >= 0 && static_cast<size_t>(moduleIndex) < t.importedModuleNames.size()) {
        MangleNamePath g;
        const std::string& dotted = t.importedModuleNames[static_cast<size_t>(moduleIndex)];
        size_t from = 0;
        // Splits the dotted name and skips empty pieces, so a.b and a..b both give a and b. After
        // the last piece, from lies one past the end, which stops the loop.
        while (from <= dotted.size()) {
          size_t dot = dotted.find('.', from);
          if (dot == std::string::npos) dot = dotted.size();
          if (dot > from) {
            g.texts.push_back(dotted.substr(from, dot - from));
            g.ids.push_back(-1);
          }
          from = dot + 1;
        }
        groups.push_back(g);
        // Forgets scopes nested in the imported module, so the prefix test below does not judge by
        // one of them.
        outermost = 0;
      } else if (owner) {
        std::string text = AsciiUpper(Text(m, owner->name));
        int32_t id = 0;
        if (sc->kind == kScopeType) {
          // The id travels with the text so that MangleNestedName can match the type by id and
          // recognise an instance.
          id = owner->type;
          if (withTypes) {
            const std::string link = TypeLinkSpelling(m, owner->type);
            if (!link.empty()) text = link;
          }
        } else {
          const std::string link = NamespaceLinkName(m, *owner);
          if (!link.empty()) text = link;
        }
        MangleNamePath g;
        g.texts.push_back(text);
        g.ids.push_back(id);
        groups.push_back(g);
        outermost = sc->owner;
      }
    }
    scope = parent;
  }
  MangleNamePath out;
  if (modulePrefix) {
    // The outermost scope speaks for everything inside it; only an entity without one is judged by
    // its own flags.
    const Symbol* s = SymbolAt(t, outermost != 0 ? outermost : symbol);
    if (s && (s->flags & kSymModuleOwn))
      for (const std::string& part : t.moduleNameParts) {
        out.texts.push_back(part);
        out.ids.push_back(-1);
      }
  }
  // The groups are reversed, but each is copied forwards, since the pieces of a dotted module name
  // already stand outermost first.
  for (size_t g = groups.size(); g-- > 0;)
    for (size_t i = 0; i < groups[g].texts.size(); ++i) {
      out.texts.push_back(groups[g].texts[i]);
      out.ids.push_back(groups[g].ids[i]);
    }
  return out;
}

// key collects the full text of the prefix so far, and out the form to print. For namespaces A and
// B, the first pass prints 1A1B and enters 1A and 1A1B. A later pass finds both, so out becomes S_
// and then S0_. A null m turns the handling of instances off.
std::string MangleNestedName(const MangleContext* m, const MangleNamePath& path, MangleSubstitutions& subst) {
  int32_t instanceAt = -1;
  int32_t instanceName = 0;
  const auto isInstance = [&](int32_t id) {
    return m && m->types && m->symbols && m->names && id > 0 && id <= TypeCount(*m->types) &&
           IsTemplateInstanceName(*m->types, TypeNameOf(*m->types, id));
  };
  for (size_t i = path.ids.size(); i-- > 0;) {
    if (!isInstance(path.ids[i])) continue;
    instanceAt = static_cast<int32_t>(i);
    instanceName = TypeNameOf(*m->types, path.ids[i]);
    break;
  }
  // An instance of a generic declared inside another instance (a generic
  // type nested in a generic type) is told apart by the instance around
  // it: the outermost instance starts the name instead, and the instances
  // after it are written as instances.
  int32_t outerAt = instanceAt;
  for (int32_t i = 0; i < instanceAt; ++i)
    if (isInstance(path.ids[static_cast<size_t>(i)])) {
      outerAt = i;
      break;
    }
  if (outerAt != instanceAt) {
    instanceAt = outerAt;
    instanceName = TypeNameOf(*m->types, path.ids[static_cast<size_t>(outerAt)]);
  }
  // Leading module parts carry -1, which is no type id, so the loop below treats them as 0 and
  // finds them by text.
  int32_t modules = 0;
  while (static_cast<size_t>(modules) < path.ids.size() && path.ids[static_cast<size_t>(modules)] == -1) ++modules;
  std::string key, out;
  for (int32_t i = 0; i < static_cast<int32_t>(path.ids.size()); ++i) {
    const int32_t id = path.ids[static_cast<size_t>(i)];
    // Enclosing types in front of an instance vanish from the name.
    if (instanceAt >= 0 && i >= modules && i < instanceAt && id != 0) continue;
    const int32_t e = i < modules ? 0 : id;
    if (i == instanceAt) {
      const int32_t k = FindEntryById(subst, e);
      if (k >= 0) {
        // Assigned, not appended, because the reference stands for everything written so far. The
        // full text is not built in this case, so a marker with the type id keeps the keys of
        // later components distinct.
        out = SubstRef(k);
        key = "#" + std::to_string(e);
      } else {
        const std::string g = MangleTemplateInstance(*m, instanceName, subst);
        out += g;
        key = g;
        SubstAdd(subst, key, e);
      }
      continue;
    }
    // An instance inside the first one extends the key instead of replacing it, so the same inner
    // text under another outer instance has a different key.
    if (i > instanceAt && instanceAt >= 0 && isInstance(e)) {
      const int32_t k = FindEntryById(subst, e);
      if (k >= 0) {
        out = SubstRef(k);
        key = "#" + std::to_string(e);
      } else {
        const std::string g = MangleTemplateInstance(*m, TypeNameOf(*m->types, e), subst);
        out += g;
        key += g;
        SubstAdd(subst, key, e);
      }
      continue;
    }
    const std::string s = SourceName(path.texts[static_cast<size_t>(i)]);
    key += s;
    // Types are matched by id, the rest by the whole prefix text. B inside A and B inside C thus
    // stay apart, as 1A1B and 1C1B.
    const int32_t k = e != 0 ? FindEntryById(subst, e) : FindEntryByText(subst, key);
    if (k >= 0) {
      out = SubstRef(k);
    } else {
      out += s;
      SubstAdd(subst, key, e);
    }
  }
  return out;
}

// Returns the code alone, without _Z or parameters. The path is collected because an enclosing
// type adds the implicit object to the arity.
std::string MangleOperatorName(const MangleContext& m, int32_t procNode, MangleSubstitutions& subst) {
  if (!IsProcNode(m, procNode)) return "";
  const DeclRecord d = DeclOfNode(*m.tree, procNode);
  const MangleNamePath path =
      CollectNamePath(m, NodeScope(*m.info, procNode), true, true, DeclSymbol(m, procNode, d));
  return OperatorCode(m, procNode, path, subst);
}

namespace {

// Whether a procedure is linked under its upper-cased name alone: one with
// no alias, linkage, overloading or operator about it, not a template
// instance, no second declaration, and no namespace or type around it nor a
// module prefix in front. Most procedures are; they are told from their
// declaration and scope chain without building a name path.
bool IsPlainProcName(const MangleContext& m, const DeclRecord& d, int32_t symbol, int32_t scope) {
  if ((d.declFlags & (kModForeign | kModCxx | kModOverload)) != 0 || d.extra > 0 || d.op == KW_OPERATOR)
    return false;
  const SymbolTable& t = *m.symbols;
  for (int32_t steps = 0; scope != 0 && steps < kScopeSteps; ++steps) {
    const Scope* sc = ScopeAt(t, scope);
    if (!sc) break;
    if (sc->kind == kScopeNamespace || sc->kind == kScopeType) return false;
    scope = sc->parent;
  }
  // A module without name parts adds no prefix, so the symbol's flag matters only when there are
  // some.
  if (!t.moduleNameParts.empty()) {
    const Symbol* s = SymbolAt(t, symbol);
    if (s && (s->flags & kSymModuleOwn)) return false;
  }
  const bool ctorOrDtor = d.op == KW_CONSTRUCTOR || d.op == KW_DESTRUCTOR;
  // MangleProcName does not treat constructors and destructors as instances either; the two tests
  // must stay in step.
  return ctorOrDtor || !IsTemplateInstanceName(*m.types, static_cast<int32_t>(d.name));
}

}  // namespace

// Writes the name into the caller's buffer and returns its length, without a terminating zero. It
// returns -1, with nothing written, when the procedure has another declaration, needs more than
// the plain form or does not fit. The text must match what MangleProcName gives for the same node.
int32_t PlainProcLinkName(const MangleContext& m, int32_t procNode, char* out, int32_t room) {
  if (!IsProcNode(m, procNode)) return -1;
  const DeclRecord d = DeclOfNode(*m.tree, procNode);
  const int32_t symbol = DeclSymbol(m, procNode, d);
  const int32_t declared = SymbolProcNode(m, symbol);
  if (declared != 0 && declared != procNode) return -1;
  if (!IsPlainProcName(m, d, symbol, m.procScope != 0 ? m.procScope : NodeScope(*m.info, procNode))) return -1;
  const std::string_view name = InternedView(*m.names, static_cast<int32_t>(d.name));
  const bool property = d.op == KW_PROPERTY;
  // Both property suffixes are 7 bytes long, so one size serves the room check and the copy.
  const size_t length = name.size() + (property ? 7 : 0);
  if (name.empty() || length > static_cast<size_t>(room)) return -1;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    out[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
  }
  if (property) std::memcpy(out + name.size(), d.a ? "__get__" : "__set__", 7);
  return static_cast<int32_t>(length);
}

// Settles the alias, then spelling and case, then the path, and encodes only if one of them
// requires it. With one by-value Long parameter, foo is FOO when plain, _Z3FOOi when overloaded
// and _ZN2NS3FOOEi inside namespace NS.
std::string MangleProcName(const MangleContext& m, int32_t procNode) {
  if (!IsProcNode(m, procNode)) return "";
  const DeclRecord d = DeclOfNode(*m.tree, procNode);
  const int32_t symbol = DeclSymbol(m, procNode, d);
  const int32_t declared = SymbolProcNode(m, symbol);
  // Stays 0 when the recorded declaration is this very node, so other always means a second one.
  const int32_t other = declared != procNode ? declared : 0;
  if (other == 0 && IsPlainProcName(m, d, symbol, m.procScope != 0 ? m.procScope : NodeScope(*m.info, procNode))) {
    std::string plain = AsciiUpper(InternedView(*m.names, static_cast<int32_t>(d.name)));
    if (d.op == KW_PROPERTY) plain += d.a ? "__get__" : "__set__";
    return plain;
  }
  const DeclRecord od = other ? DeclOfNode(*m.tree, other) : DeclRecord{};

  // An alias on a DECLARE carries over to the definition.
  std::string alias = d.extra > 0 ? Text(m, d.extra) : std::string();
  if (alias.empty() && other && od.extra > 0) alias = Text(m, od.extra);

  const int32_t scope = m.procScope != 0 ? m.procScope : NodeScope(*m.info, procNode);
  int32_t reached = scope;
  // The starting scope may be a procedure scope, so up to four of them are climbed to find out
  // whether a type encloses the procedure.
  for (int32_t steps = 0; steps < 4; ++steps) {
    const Scope* sc = ScopeAt(*m.symbols, reached);
    if (!sc || sc->kind != kScopeProc) break;
    reached = sc->parent;
  }
  const Scope* memberScope = ScopeAt(*m.symbols, reached);
  const bool member = memberScope && memberScope->kind == kScopeType;
  // Read in place: most procedures are named by their upper-cased name and
  // never copy the spelling.
  const std::string_view spelling =
      InternedView(*m.names, d.extra2 ? static_cast<int32_t>(d.extra2) : static_cast<int32_t>(d.name));

  bool keepCase = false;
  std::string plain;
  if (d.declFlags & kModForeign) {
    // With foreign linkage an alias is final, even for a member. Without one, only a procedure
    // outside a type leaves unencoded here, in the case it was written in.
    if (!alias.empty()) return alias;
    if (!member) return std::string(spelling);
    plain = spelling;
    keepCase = true;
  } else if (!member && alias.empty() && other && (od.declFlags & kModForeign)) {
    // The definition takes the spelling of its foreign DECLARE, so both refer to the same link
    // name.
    return Text(m, od.extra2 ? static_cast<int32_t>(od.extra2) : static_cast<int32_t>(od.name));
  } else if (d.declFlags & kModCxx) {
    plain = alias.empty() ? std::string(spelling) : alias;
    keepCase = true;
  } else {
    // keepCase also forces the _Z form below, so linkage on the other declaration or on the
    // enclosing type counts as much as on this one.
    if (other && (od.declFlags & kModCxx)) keepCase = true;
    else if (member && memberScope->owner != 0) {
      const Symbol* owner = SymbolAt(*m.symbols, memberScope->owner);
      keepCase = owner && !TypeLinkSpelling(m, owner->type).empty();
    }
    plain = !alias.empty() ? alias
            : keepCase     ? std::string(spelling)
                           : AsciiUpper(InternedView(*m.names, static_cast<int32_t>(d.name)));
  }
  if (d.op == KW_PROPERTY && alias.empty()) plain += d.a ? "__get__" : "__set__";

  MangleNamePath path = CollectNamePath(m, scope, true, true, symbol);
  // A path that starts with a module part is dropped whole, with the namespaces and types after
  // it; other paths stay.
  if ((d.declFlags & kModLib) && !path.ids.empty() && path.ids.front() == -1) path = MangleNamePath{};

  const bool ctor = d.op == KW_CONSTRUCTOR && alias.empty();
  const bool dtor = d.op == KW_DESTRUCTOR && alias.empty();
  const bool op = d.op == KW_OPERATOR;
  const bool instance = alias.empty() && !ctor && !dtor && !op && IsTemplateInstanceName(*m.types, static_cast<int32_t>(d.name));
  if (path.ids.empty() && !op && !(d.declFlags & kModOverload) && !keepCase && !instance) return plain;

  MangleSubstitutions subst;
  std::string out = "_Z";
  // Has to run at its place in the name, after the nested prefix and before the parameters,
  // because a cast or an instance adds entries to subst.
  auto finalPart = [&]() {
    if (op) return OperatorCode(m, procNode, path, subst);
    if (instance) return MangleTemplateInstance(m, static_cast<int32_t>(d.name), subst);
    return SourceName(plain);
  };
  if (path.ids.empty()) {
    out += finalPart();
  } else {
    out += "N";
    // K marks a const member and belongs directly after N, before the prefixes.
    if (d.declFlags & kModConst) out += "K";
    out += MangleNestedName(&m, path, subst);
    out += ctor ? std::string("C1") : dtor ? std::string("D1") : finalPart();
    out += "E";
  }
  // Parameters can refer back to the name: a method MOVE of POINT that takes a reference to POINT
  // gives _ZN5POINT4MOVEERS_.
  return out + MangleParams(m, d, subst);
}

// MangleContext holds mutable pointers to the symbols, types and names, hence the casts. A scope
// other than 0 takes the place of the node's own scope.
std::string MangleProcName(const SyntaxTree& tree, int32_t procNode, const SymbolTable& symbols,
                           const TypeTable& types, const StringInterner& names, const NodeInfo& info, int32_t scope) {
  MangleContext m;
  m.procScope = scope;
  m.tree = &tree;
  m.symbols = const_cast<SymbolTable*>(&symbols);
  m.types = const_cast<TypeTable*>(&types);
  m.names = const_cast<StringInterner*>(&names);
  m.info = &info;
  return MangleProcName(m, procNode);
}

// For a type POINT with nothing around it, the copy constructor is _ZN5POINTC1ERKS_ and the
// assignment _ZN5POINTaSERKS_. Anything but a named kTkUdt type gives an empty string.
std::string MangleImplicitMemberName(const MangleContext& m, int32_t type, ImplicitMember kind) {
  if (type <= 0 || type > TypeCount(*m.types) || TypeKindOf(*m.types, type) != kTkUdt) return "";
  const int32_t nameId = TypeNameOf(*m.types, type);
  std::string own = TypeLinkSpelling(m, type);
  if (own.empty()) own = AsciiUpper(Text(m, nameId));
  if (own.empty()) return "";
  // The type's own path, the type last, exactly as a member declared in it
  // collects it.
  MangleNamePath path = CollectNamePath(m, TypeScopeOf(*m.types, type), true, true, TypeSymbolOf(m, type));
  path.texts.push_back(own);
  path.ids.push_back(type);
  MangleSubstitutions subst;
  std::string out = "_ZN" + MangleNestedName(&m, path, subst);
  switch (kind) {
    // This member and the destructor take no parameter, so Ev completes the name; the other two go
    // on to add their source.
    case ImplicitMember::kDefaultCtor: return out + "C1Ev";
    case ImplicitMember::kDtor: return out + "D1Ev";
    case ImplicitMember::kCopyCtor: out += "C1E"; break;
    case ImplicitMember::kAssign: out += "aSE"; break;
  }
  // The source is a constant reference to the type, which the nested name
  // has already entered into the substitutions.
  return out + "RK" + MangleType(m, type, subst);
}

// The trailing $ counts in the length: count in namespace NS gives _ZN2NS6COUNT$E. An empty path
// gives an empty string and leaves the naming to the caller.
std::string MangleGlobalName(const MangleContext& m, int32_t scope, std::string_view name) {
  const MangleNamePath path = CollectNamePath(m, scope, true, true, 0);
  if (path.ids.empty()) return "";
  // An instance of a generic is spelled by its arguments, as its methods
  // are, not by the type ids in its symbol's name, which are the unit's own.
  bool instance = false;
  if (m.types && m.symbols && m.names)
    for (const int32_t id : path.ids)
      instance = instance ||
                 (id > 0 && id <= TypeCount(*m.types) && IsTemplateInstanceName(*m.types, TypeNameOf(*m.types, id)));
  MangleSubstitutions subst;
  const std::string components = instance ? MangleNestedName(&m, path, subst) : JoinedComponents(path);
  return "_ZN" + components + SourceName(AsciiUpper(std::string(name)) + "$") + "E";
}

// Passing symbol on lets a variable outside all namespaces still take its own module's prefix. An
// empty path gives an empty string here too.
std::string MangleModuleVarName(const MangleContext& m, int32_t symbol) {
  const Symbol* s = SymbolAt(*m.symbols, symbol);
  if (!s) return "";
  const MangleNamePath path = CollectNamePath(m, s->scope, true, true, symbol);
  if (path.ids.empty()) return "";
  return "_ZN" + JoinedComponents(path) + SourceName(AsciiUpper(Text(m, s->name))) + "E";
}

// Keeps the case and asks for no prefix of the current module: count gives _Z5count at global
// scope and _ZN2NS5countE inside NS.
std::string MangleCxxVarName(const MangleContext& m, int32_t scope, std::string_view name) {
  const MangleNamePath path = CollectNamePath(m, scope, true, false, 0);
  if (path.ids.empty()) return "_Z" + SourceName(name);
  return "_ZN" + JoinedComponents(path) + SourceName(name) + "E";
}

// Joins the path with dots for display, as in NS.POINT.MOVE. Types appear upper-cased even if they
// have a link spelling, because withTypes is false.
std::string QualifiedDisplayName(const MangleContext& m, int32_t symbol) {
  const Symbol* s = SymbolAt(*m.symbols, symbol);
  if (!s) return "";
  const MangleNamePath path = CollectNamePath(m, s->scope, false, false, 0);
  std::string out;
  for (const std::string& t : path.texts) out += t + ".";
  return out + AsciiUpper(Text(m, s->name));
}

// Symbol 0 and a symbol without a display name both give the main procedure's text.
std::string ProcedureNameText(const MangleContext& m, int32_t symbol) {
  std::string text = symbol != 0 ? QualifiedDisplayName(m, symbol) : std::string();
  return text.empty() ? "__VX_MAINPROC__" : text;
}

// The innermost procedure scope wins; a chain that ends without one counts as main code.
std::string EnclosingProcedureNameText(const MangleContext& m, int32_t scope) {
  for (int32_t steps = 0; scope != 0 && steps < kScopeSteps; ++steps) {
    const Scope* sc = ScopeAt(*m.symbols, scope);
    if (!sc) break;
    if (sc->kind == kScopeProc) return ProcedureNameText(m, sc->owner);
    scope = sc->parent;
  }
  return "__VX_MAINPROC__";
}

// Lists one name per line in node order and leaves out procedures flagged module-private or
// internal.
std::string DumpMangledNames(const MangleContext& m) {
  std::string out;
  for (int32_t n = 1; n <= NodeCount(*m.tree); ++n) {
    if (NodeKindAt(*m.tree, n) != N_PROC) continue;
    const DeclRecord d = DeclOfNode(*m.tree, n);
    if (d.b == 0 || (d.declFlags & (kModModulePrivate | kModInternal))) continue;
    const std::string name = MangleProcName(m, n);
    if (!name.empty()) out += name + "\n";
  }
  return out;
}

}  // namespace vexa
