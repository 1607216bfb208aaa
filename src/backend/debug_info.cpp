#include "src/backend/debug_info.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "src/backend/emit_state.h"
#include "src/backend/ir_text.h"
#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/base/types.h"
#include "platform/os.h"
#include "symbols/tables/symtab.h"
#include "symbols/tables/udt_layout.h"

namespace vexa {

struct DebugWriter {
  EmitState* st = nullptr;
  const SourceTable* sources = nullptr;
  const TypeTable* types = nullptr;
  const UdtLayoutTable* layouts = nullptr;
  const SymbolTable* symbols = nullptr;
  std::string sourcePath;
  bool optimising = false;

  std::vector<std::string> nodes;  // node n is "!n"
  int32_t cu = -1;
  int32_t mainFile = -1;
  std::unordered_map<int32_t, int32_t> files;     // source file id -> DIFile node
  std::unordered_map<int32_t, int32_t> typeNodes;  // language type -> node
  std::unordered_map<int32_t, int32_t> mirTypeNodes;
  std::vector<int32_t> globals;
  // Module-level variables of the main program, described as locals of
  // `main`: a user sees them there, not among the SHARED globals.
  struct MainVar {
    int32_t global = 0;
    std::string name;
    int32_t type = -1;
  };
  bool definesMain = false;
  std::vector<MainVar> mainVars;
  int32_t emptyList = -1;
  int32_t voidSubroutine = -1;
  // The function being written.
  int32_t subprogram = -1;
  int32_t fnLine = 0;
  std::unordered_map<int32_t, int32_t> locations;  // line -> DILocation of the current function
  // The lexical blocks of the current function that hold a variable, outer
  // ones first: a line inside one is located in the innermost, so the
  // debugger shows the block's variables on its lines only.
  struct LineBlock {
    int32_t firstLine = 0;
    int32_t lastLine = 0;
    int32_t node = -1;
  };
  std::vector<LineBlock> lineBlocks;
  std::unordered_map<int32_t, MirBlockLines> linesOfScope;  // block scope -> its statement's lines
  std::unordered_map<uint64_t, int32_t> blockOfLines;       // first and last line -> its block's node
  // Type and enum declarations by scope and name, gathered the first time
  // one is described (types record no symbol of their own).
  std::unordered_map<uint64_t, const Symbol*> typeDecls;
  bool typeDeclsGathered = false;

  int32_t Node(std::string text) {
    nodes.push_back(std::move(text));
    return static_cast<int32_t>(nodes.size()) - 1;
  }
  static std::string Ref(int32_t n) { return n < 0 ? std::string("null") : "!" + std::to_string(n); }
  static std::string Quoted(std::string_view s) {
    std::string out = "\"";
    AppendEscapedBytes(out, s);
    out += '"';
    return out;
  }
};

namespace {

// A relative path is taken from the folder the compiler runs in, so a
// debugger started elsewhere (an IDE's adapter, say) still finds the source.
void SplitPath(const std::string& given, std::string& dir, std::string& name) {
  std::string path = given;
  if (!path.empty() && path[0] != '/') {
    const std::string cwd = vx::CurrentDirectory();
    if (!cwd.empty()) path = cwd + (cwd.back() == '/' ? "" : "/") + (path.rfind("./", 0) == 0 ? path.substr(2) : path);
  }
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) {
    dir = ".";
    name = path;
  } else {
    dir = slash == 0 ? "/" : path.substr(0, slash);
    name = path.substr(slash + 1);
  }
}

int32_t FileNode(DebugWriter& d, const std::string& path) {
  std::string dir, name;
  SplitPath(path, dir, name);
  return d.Node("!DIFile(filename: " + DebugWriter::Quoted(name) + ", directory: " + DebugWriter::Quoted(dir) + ")");
}

// `dbgFile` is the source file number plus 1, 0 when there is none.
int32_t FileFor(DebugWriter& d, int32_t dbgFile) {
  const int32_t fileId = dbgFile - 1;
  if (fileId <= 0) return d.mainFile;
  auto it = d.files.find(fileId);
  if (it != d.files.end()) return it->second;
  const SourceFile* f = SourceFileAt(*d.sources, fileId);
  int32_t node = d.mainFile;
  if (f && d.sources->interner) node = FileNode(d, InternedText(*d.sources->interner, f->path));
  d.files.emplace(fileId, node);
  return node;
}

int32_t BasicType(DebugWriter& d, const std::string& name, int64_t bits, const char* encoding) {
  return d.Node("!DIBasicType(name: " + DebugWriter::Quoted(name) + ", size: " + std::to_string(bits) +
                ", encoding: " + encoding + ")");
}

// A scalar of the language. The debugger reads a C-family unit and names a
// base type after the C type of its size and encoding (a 32-bit `long`
// would show as "int"), so the base type is wrapped in a typedef of the
// language's own name, which the debugger shows as written.
int32_t ScalarType(DebugWriter& d, const std::string& name, int64_t bits, const char* encoding) {
  int32_t base = BasicType(d, name, bits, encoding);
  return d.Node("!DIDerivedType(tag: DW_TAG_typedef, name: " + DebugWriter::Quoted(name) + ", file: " +
                DebugWriter::Ref(d.mainFile) + ", baseType: " + DebugWriter::Ref(base) + ")");
}

int32_t PointerType(DebugWriter& d, int32_t base) {
  return d.Node("!DIDerivedType(tag: DW_TAG_pointer_type, baseType: " + DebugWriter::Ref(base) + ", size: 64)");
}

int32_t Member(DebugWriter& d, const std::string& name, int32_t type, int64_t bits, int64_t offsetBits) {
  return d.Node("!DIDerivedType(tag: DW_TAG_member, name: " + DebugWriter::Quoted(name) + ", file: " +
                DebugWriter::Ref(d.mainFile) + ", baseType: " + DebugWriter::Ref(type) + ", size: " +
                std::to_string(bits) + ", offset: " + std::to_string(offsetBits) + ")");
}

int32_t Struct(DebugWriter& d, const std::string& name, int64_t bytes, const std::vector<int32_t>& members) {
  std::string list = "!{";
  for (size_t i = 0; i < members.size(); ++i) list += (i ? ", " : "") + DebugWriter::Ref(members[i]);
  list += "}";
  int32_t elements = d.Node(list);
  return d.Node("distinct !DICompositeType(tag: DW_TAG_structure_type, name: " + DebugWriter::Quoted(name) +
                ", file: " + DebugWriter::Ref(d.mainFile) + ", size: " + std::to_string(bytes * 8) +
                ", elements: " + DebugWriter::Ref(elements) + ")");
}

int32_t ArrayOf(DebugWriter& d, int32_t element, int64_t elementBits, const std::vector<std::pair<int64_t, int64_t>>& dims) {
  std::string list = "!{";
  int64_t count = 1;
  for (size_t i = 0; i < dims.size(); ++i) {
    int64_t n = dims[i].second - dims[i].first + 1;
    if (n < 0) n = 0;
    count *= n;
    int32_t sub = d.Node("!DISubrange(count: " + std::to_string(n) + ", lowerBound: " + std::to_string(dims[i].first) + ")");
    list += (i ? ", " : "") + DebugWriter::Ref(sub);
  }
  list += "}";
  int32_t elements = d.Node(list);
  return d.Node("!DICompositeType(tag: DW_TAG_array_type, baseType: " + DebugWriter::Ref(element) + ", size: " +
                std::to_string(elementBits * count) + ", elements: " + DebugWriter::Ref(elements) + ")");
}

int32_t MirTypeNode(DebugWriter& d, MirType t, int32_t size) {
  int32_t key = t * 65536 + (t == kMirAgg ? size : 0);
  auto it = d.mirTypeNodes.find(key);
  if (it != d.mirTypeNodes.end()) return it->second;
  int32_t n;
  switch (t) {
    case kMirI8: n = ScalarType(d, "byte", 8, "DW_ATE_signed"); break;
    case kMirI16: n = ScalarType(d, "short", 16, "DW_ATE_signed"); break;
    case kMirI32: n = ScalarType(d, "long", 32, "DW_ATE_signed"); break;
    case kMirI64: n = ScalarType(d, "longint", 64, "DW_ATE_signed"); break;
    case kMirI128: n = ScalarType(d, "int128", 128, "DW_ATE_signed"); break;
    case kMirF32: n = ScalarType(d, "single", 32, "DW_ATE_float"); break;
    case kMirF64: n = ScalarType(d, "double", 64, "DW_ATE_float"); break;
    case kMirPtr: n = PointerType(d, -1); break;
    default: {
      int32_t byte = MirTypeNode(d, kMirI8, 0);
      n = ArrayOf(d, byte, 8, {{0, std::max(size, 1) - 1}});
      break;
    }
  }
  d.mirTypeNodes.emplace(key, n);
  return n;
}

int32_t LangTypeNode(DebugWriter& d, int32_t ty, int depth = 0);

std::string TypeDisplayName(DebugWriter& d, int32_t ty, const std::string& interned);

// An array's element type by name, a named type's as its declaration
// spells it ("Pair (0 to 1)", as the record itself is shown).
std::string ElementTypeName(DebugWriter& d, int32_t element) {
  return TypeDisplayName(d, element, TypeSpelling(*d.types, element));
}

// The dynamic array descriptor: data, ptr, size, element_len, dimensions and
// flags words, then the table of dimensions.
int32_t ArrayDescriptorNode(DebugWriter& d, int32_t ty, int depth) {
  const TypeTable& types = *d.types;
  int32_t element = TypeBaseOf(types, ty);
  int32_t elementNode = LangTypeNode(d, element, depth + 1);
  std::string elementName = ElementTypeName(d, element);
  int32_t rank = DynArrayDims(types, ty);
  int32_t entries = rank > 0 ? rank : 8;
  int32_t word = MirTypeNode(d, kMirI64, 0);
  int32_t dimWord = word;
  std::vector<int32_t> dimMembers = {Member(d, "elements", dimWord, 64, 0), Member(d, "lbound", dimWord, 64, 64),
                                     Member(d, "ubound", dimWord, 64, 128)};
  int32_t dim = Struct(d, "VXARRAYDIM", 24, dimMembers);
  int32_t table = ArrayOf(d, dim, 192, {{0, entries - 1}});
  int32_t dataPtr = PointerType(d, elementNode);
  std::vector<int32_t> members = {Member(d, "data", dataPtr, 64, 0),      Member(d, "ptr", dataPtr, 64, 64),
                                  Member(d, "size", word, 64, 128),       Member(d, "element_len", word, 64, 192),
                                  Member(d, "dimensions", word, 64, 256), Member(d, "flags", word, 64, 320),
                                  Member(d, "dimtb", table, 192 * static_cast<int64_t>(entries), 384)};
  return Struct(d, "VXARRAY(" + elementName + ")", 48 + 24 * static_cast<int64_t>(entries), members);
}

uint64_t ScopeNameKey(int32_t scope, int32_t name) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(scope)) << 32) | static_cast<uint32_t>(name);
}

// The declaration of a named type or enum type; null when not found.
const Symbol* TypeDeclOf(DebugWriter& d, int32_t ty) {
  if (!d.symbols) return nullptr;
  const SymbolTable& t = *d.symbols;
  if (!d.typeDeclsGathered) {
    d.typeDeclsGathered = true;
    const int32_t count = SymbolCount(t);
    for (int32_t id = 1; id < count; ++id) {
      const Symbol* s = SymbolAt(t, id);
      if (s && (s->kind == kDeclEnum || s->kind == kDeclType)) d.typeDecls.emplace(ScopeNameKey(s->scope, s->name), s);
    }
  }
  auto it = d.typeDecls.find(ScopeNameKey(TypeScopeOf(*d.types, ty), TypeNameOf(*d.types, ty)));
  return it == d.typeDecls.end() ? nullptr : it->second;
}

// A type's name as its declaration spells it, so the debugger shows the
// program's own spelling rather than the lower-cased interned name.
std::string TypeDisplayName(DebugWriter& d, int32_t ty, const std::string& interned) {
  const Symbol* decl = TypeDeclOf(d, ty);
  return decl && d.sources ? DeclaredSpelling(*d.sources, interned, decl->declOffset) : interned;
}

// Calls `each` with every member of a type's declaration, in order.
template <class Each>
void ForEachMember(DebugWriter& d, const Symbol* decl, Each each) {
  if (!decl || !d.symbols) return;
  const SymbolTable& t = *d.symbols;
  const Scope* sc = ScopeAt(t, decl->memberScope);
  if (!sc) return;
  const int32_t count = SymbolCount(t);
  // Bounded by the symbol count, so a damaged chain cannot loop.
  int32_t id = sc->first;
  for (int32_t visited = 0; id && visited < count; ++visited) {
    const Symbol* m = SymbolAt(t, id);
    if (!m) break;
    each(*m);
    id = m->nextInScope;
  }
}

// A member's name as its declaration spells it.
std::string MemberSpelling(DebugWriter& d, const Symbol& m) {
  return DeclaredSpelling(*d.sources, std::string(d.st->Name(m.name)), m.declOffset);
}

// The members of an enum type as a list of enumerators, so a debugger shows
// a value by its name; the empty list when the declaration is not found.
int32_t EnumeratorList(DebugWriter& d, int32_t ty) {
  const Symbol* e = TypeDeclOf(d, ty);
  if (!e || e->kind != kDeclEnum || !d.st->interner || !d.sources) return d.emptyList;
  std::string list = "!{";
  bool first = true;
  ForEachMember(d, e, [&](const Symbol& m) {
    if (m.kind != kDeclEnumConst) return;
    list += first ? "" : ", ";
    first = false;
    list += DebugWriter::Ref(d.Node("!DIEnumerator(name: " + DebugWriter::Quoted(MemberSpelling(d, m)) +
                                    ", value: " + std::to_string(m.payload) + ")"));
  });
  if (first) return d.emptyList;
  return d.Node(list + "}");
}

int32_t StringNode(DebugWriter& d, const std::string& name, int charBits) {
  int32_t ch = charBits == 8 ? BasicType(d, "char", 8, "DW_ATE_signed_char")
                             : BasicType(d, charBits == 16 ? "char16" : "char32", charBits, "DW_ATE_UTF");
  int32_t word = MirTypeNode(d, kMirI64, 0);
  return Struct(d, name, 24,
                {Member(d, "data", PointerType(d, ch), 64, 0), Member(d, "len", word, 64, 64),
                 Member(d, "size", word, 64, 128)});
}

int32_t LangTypeNode(DebugWriter& d, int32_t ty, int depth) {
  if (!d.types || ty <= 0 || ty >= static_cast<int32_t>(d.types->entries.size()) || depth > 16) return -1;
  auto it = d.typeNodes.find(ty);
  if (it != d.typeNodes.end()) return it->second;
  const TypeTable& types = *d.types;
  const TypeEntry& e = TypeEntryAt(types, ty);
  int64_t bits = static_cast<int64_t>(TypeSizeOf(types, ty)) * 8;
  int32_t n = -1;
  switch (e.kind) {
    case kTkBuiltin: {
      std::string name = BuiltinTypeName(e.builtin);
      switch (BuiltinTypeClass(e.builtin)) {
        case 1:
        case 2: n = ScalarType(d, name, bits, name[0] == 'u' ? "DW_ATE_unsigned" : "DW_ATE_signed"); break;
        case 3: n = ScalarType(d, name, bits, "DW_ATE_float"); break;
        case 4: n = ScalarType(d, name, bits, "DW_ATE_boolean"); break;
        case 5: n = StringNode(d, "string", 8); break;
        case 8:
          n = e.builtin == kTyFixustr ? PointerType(d, BasicType(d, "char16", 16, "DW_ATE_UTF")) : StringNode(d, "ustring", 16);
          break;
        // A zstring's character is C's char: the debugger renames any other
        // 8-bit character "signed char", and shows a pointer to that as a
        // bare address instead of the text it points to.
        case 6: n = BasicType(d, "char", 8, "DW_ATE_signed_char"); break;
        case 7: n = BasicType(d, name, types.layout.wcharBytes * 8, "DW_ATE_UTF"); break;
        default: n = -1; break;
      }
      break;
    }
    case kTkPointer:
    case kTkByref: n = PointerType(d, LangTypeNode(d, e.base, depth + 1)); break;
    case kTkTypedef: {
      int32_t base = LangTypeNode(d, e.base, depth + 1);
      std::string name = types.interner && e.name ? InternedText(*types.interner, e.name) : TypeSpelling(types, ty);
      n = d.Node("!DIDerivedType(tag: DW_TAG_typedef, name: " + DebugWriter::Quoted(name) + ", file: " +
                 DebugWriter::Ref(d.mainFile) + ", baseType: " + DebugWriter::Ref(base) + ")");
      break;
    }
    case kTkEnum:
      n = d.Node("!DICompositeType(tag: DW_TAG_enumeration_type, name: " +
                 DebugWriter::Quoted(TypeDisplayName(d, ty, TypeSpelling(types, ty))) +
                 ", file: " + DebugWriter::Ref(d.mainFile) + ", size: " + std::to_string(bits > 0 ? bits : 32) +
                 ", elements: " + DebugWriter::Ref(EnumeratorList(d, ty)) + ")");
      break;
    case kTkArray: {
      if (TypeIsDynArray(types, ty)) {
        n = ArrayDescriptorNode(d, ty, depth);
        break;
      }
      // A fixed-length text is its characters under the language's name,
      // "zstring * 10": the debugger shows a character array as text, and
      // the IDE's variables view knows the text by that name.
      const int32_t textBase = TypeBaseOf(types, ty);
      const int textKind = TypeBuiltinOf(types, textBase);
      const char* textName = textKind == kTyZstring   ? "zstring"
                             : textKind == kTyWstring ? "wstring"
                             : textKind == kTyFixstr  ? "string"
                             : textKind == kTyFixustr ? "ustring"
                                                      : nullptr;
      if (textName) {
        // A zstring's and a wstring's characters are their own type; a
        // fixed string's are bytes, a fixed ustring's UTF-16 units.
        const int64_t charBits = textKind == kTyFixstr    ? 8
                                 : textKind == kTyFixustr ? 16
                                                          : static_cast<int64_t>(TypeSizeOf(types, textBase)) * 8;
        const int32_t ch = textKind == kTyFixstr    ? BasicType(d, "char", 8, "DW_ATE_signed_char")
                           : textKind == kTyFixustr ? BasicType(d, "char16", 16, "DW_ATE_UTF")
                                                    : LangTypeNode(d, textBase, depth + 1);
        if (ch < 0 || charBits <= 0 || bits < charBits) break;
        const int32_t chars = ArrayOf(d, ch, charBits, {{0, bits / charBits - 1}});
        const std::string name = std::string(textName) + " * " + std::to_string(TypeLengthOf(types, ty));
        n = d.Node("!DIDerivedType(tag: DW_TAG_typedef, name: " + DebugWriter::Quoted(name) + ", file: " +
                   DebugWriter::Ref(d.mainFile) + ", baseType: " + DebugWriter::Ref(chars) + ")");
        break;
      }
      std::vector<std::pair<int64_t, int64_t>> dims;
      for (int32_t k = 0; k < e.extra && k < 8; ++k) {
        bool ok1 = false, ok2 = false;
        int64_t lo = ArrayDimBound(types, ty, k, false, ok1), hi = ArrayDimBound(types, ty, k, true, ok2);
        if (!ok1 || !ok2) break;
        dims.emplace_back(lo, hi);
      }
      if (dims.empty()) break;
      int32_t element = TypeBaseOf(types, ty);
      int32_t array =
          ArrayOf(d, LangTypeNode(d, element, depth + 1), static_cast<int64_t>(TypeSizeOf(types, element)) * 8, dims);
      // The debugger would name it after C ("long[250]"); a typedef gives it
      // the language's spelling with its bounds, "long (0 to 249)", which
      // is how the IDE's variables view knows a fixed array and its bounds.
      std::string name = ElementTypeName(d, element) + " (";
      for (size_t k = 0; k < dims.size(); ++k)
        name += (k ? ", " : "") + std::to_string(dims[k].first) + " to " + std::to_string(dims[k].second);
      n = d.Node("!DIDerivedType(tag: DW_TAG_typedef, name: " + DebugWriter::Quoted(name + ")") + ", file: " +
                 DebugWriter::Ref(d.mainFile) + ", baseType: " + DebugWriter::Ref(array) + ")");
      break;
    }
    case kTkUdt: {
      // Recorded first so a member that points back at its own type ends.
      std::string name = TypeDisplayName(
          d, ty, types.interner && e.name ? InternedText(*types.interner, e.name) : TypeSpelling(types, ty));
      int32_t layout = d.layouts ? UdtLayoutIndex(*d.layouts, ty) : -1;
      if (layout < 0) {
        n = d.Node("!DICompositeType(tag: DW_TAG_structure_type, name: " + DebugWriter::Quoted(name) +
                   ", file: " + DebugWriter::Ref(d.mainFile) + ", flags: DIFlagFwdDecl)");
        break;
      }
      const UdtLayout& l = d.layouts->layouts[static_cast<size_t>(layout)];
      int32_t self = d.Node("");
      d.typeNodes.emplace(ty, self);
      // Fields are shown as the program spells them, as locals and types are.
      std::unordered_map<int32_t, std::string> spelled;
      if (d.sources && d.st->interner)
        ForEachMember(d, TypeDeclOf(d, ty), [&](const Symbol& m) {
          if (m.kind == kDeclField) spelled.emplace(m.name, MemberSpelling(d, m));
        });
      std::vector<int32_t> members;
      for (int32_t f = 0; f < l.fieldCount; ++f) {
        size_t fi = static_cast<size_t>(l.firstField + f);
        if (fi >= d.layouts->fields.size()) break;
        const UdtField& field = d.layouts->fields[fi];
        const auto own = spelled.find(field.name);
        std::string fname = own != spelled.end()                   ? own->second
                            : d.st->interner && field.name ? std::string(d.st->Name(field.name))
                                                           : "";
        int32_t ft = LangTypeNode(d, field.type, depth + 1);
        int64_t fbits = field.bitWidth ? field.bitWidth : static_cast<int64_t>(TypeSizeOf(types, field.type)) * 8;
        int64_t off = field.offset * 8 + field.bitOffset;
        members.push_back(Member(d, fname, ft, fbits, off));
      }
      std::string list = "!{";
      for (size_t i = 0; i < members.size(); ++i) list += (i ? ", " : "") + DebugWriter::Ref(members[i]);
      list += "}";
      int32_t elements = d.Node(list);
      d.nodes[static_cast<size_t>(self)] = "distinct !DICompositeType(tag: DW_TAG_structure_type, name: " +
                                           DebugWriter::Quoted(name) + ", file: " + DebugWriter::Ref(d.mainFile) +
                                           ", size: " + std::to_string(l.size * 8) +
                                           ", elements: " + DebugWriter::Ref(elements) + ")";
      return self;
    }
    default: break;
  }
  d.typeNodes.emplace(ty, n);
  return n;
}

int32_t SlotType(DebugWriter& d, const MirSlot& s) {
  int32_t n = LangTypeNode(d, s.langType);
  return n >= 0 ? n : MirTypeNode(d, s.type, s.size);
}

// How a slot's variable is described: its type node, and whether the slot
// holds the variable's address rather than the variable (the debugger then
// reads the value through it). A slot of one pointer that holds a value
// larger than a pointer (a BYVAL string, passed as the address of its
// descriptor) holds that value's address, and so does an array parameter's
// (the caller's descriptor); so does a BYREF parameter's slot, which holds
// the address of the caller's variable: it is shown as that variable, of
// the type the parameter was declared with, not as an address nobody
// declared.
int32_t SlotView(DebugWriter& d, const MirSlot& s, bool& throughAddress) {
  throughAddress = false;
  if (s.type == kMirPtr && d.types && s.langType > 0 && s.langType < static_cast<int32_t>(d.types->entries.size())) {
    const int kind = TypeEntryAt(*d.types, s.langType).kind;
    if (kind == kTkByref) {
      const int32_t referred = LangTypeNode(d, TypeBaseOf(*d.types, s.langType));
      if (referred >= 0) {
        throughAddress = true;
        return referred;
      }
    } else if (kind != kTkPointer && kind != kTkProc) {
      throughAddress = static_cast<int64_t>(TypeSizeOf(*d.types, s.langType)) > static_cast<int64_t>(s.size) ||
                       TypeIsDynArray(*d.types, s.langType);
    }
  }
  return SlotType(d, s);
}

// A variable's name as its declaration spells it (the interned and the
// link names are case-folded); `fallback` when its symbol is not known.
std::string VariableDisplayName(const DebugWriter& d, int32_t symbol, std::string_view fallback) {
  const Symbol* sym = d.symbols && symbol > 0 ? SymbolAt(*d.symbols, symbol) : nullptr;
  if (!sym || !sym->name || !d.sources) return std::string(fallback);
  return DeclaredSpelling(*d.sources, std::string(d.st->Name(sym->name)), sym->declOffset);
}

// A variable DIMmed at the top level of the main program without SHARED
// (nor COMMON, EXTERN or a module's own): the main program's alone.
bool IsMainProgramVariable(const DebugWriter& d, int32_t symbol) {
  const Symbol* sym = d.symbols && symbol > 0 ? SymbolAt(*d.symbols, symbol) : nullptr;
  if (!sym || (sym->flags & (kSymShared | kSymCommon | kSymExtern | kSymModuleOwn))) return false;
  const Scope* scope = ScopeAt(*d.symbols, sym->scope);
  return scope && (scope->kind == kScopeModule || scope->kind == kScopeGlobal);
}

// Line 0 (the DWARF form of no line) for code of no source line: the
// debugger skips it when stepping and puts the end of the prologue after it.
int32_t Location(DebugWriter& d, int32_t line) {
  if (line == 0) line = d.fnLine;
  if (line < 0) line = kMirNoLine;
  auto it = d.locations.find(line);
  if (it != d.locations.end()) return it->second;
  int32_t scope = d.subprogram;
  for (const DebugWriter::LineBlock& b : d.lineBlocks)
    if (b.firstLine <= line && line <= b.lastLine) scope = b.node;
  int32_t n = d.Node("!DILocation(line: " + std::to_string(line < 0 ? 0 : line) + ", column: " +
                     (line < 0 ? "0" : "1") + ", scope: " + DebugWriter::Ref(scope) + ")");
  d.locations.emplace(line, n);
  return n;
}

}  // namespace

DebugWriter* NewDebugWriter(EmitState& st, const SourceTable& sources, const TypeTable* types,
                            const UdtLayoutTable* layouts, const SymbolTable* symbols, std::string_view sourcePath,
                            bool optimising) {
  DebugWriter* d = new DebugWriter;
  d->symbols = symbols;
  d->st = &st;
  d->sources = &sources;
  d->types = types;
  d->layouts = layouts;
  d->sourcePath = std::string(sourcePath);
  d->optimising = optimising;
  d->cu = d->Node("");  // filled at the end, when the globals are known
  d->mainFile = FileNode(*d, d->sourcePath);
  d->emptyList = d->Node("!{}");
  int32_t types0 = d->Node("!{null}");
  d->voidSubroutine = d->Node("!DISubroutineType(types: " + DebugWriter::Ref(types0) + ")");
  return d;
}

void FreeDebugWriter(DebugWriter* dbg) { delete dbg; }

void DebugAppendSubprogram(DebugWriter& d, std::string& out, const MirFunction& fn, int32_t) {
  int32_t file = FileFor(d, fn.dbgFile);
  d.fnLine = fn.dbgLine > 0 ? fn.dbgLine : 0;
  d.locations.clear();
  // The procedure's own name from its symbol, as its declaration spells
  // it. No link name goes beside it: the debugger would show that one (the
  // case-folded GREET for greet), as it is no name it knows how to demangle.
  std::string name(d.st->Name(fn.name));
  const Symbol* sym = d.symbols && fn.dbgSymbol > 0 ? SymbolAt(*d.symbols, fn.dbgSymbol) : nullptr;
  if (sym && sym->name) {
    name = std::string(d.st->Name(sym->name));
    if (d.sources) name = DeclaredSpelling(*d.sources, name, sym->declOffset);
  }
  d.subprogram = d.Node("distinct !DISubprogram(name: " + DebugWriter::Quoted(name) + ", scope: " +
                        DebugWriter::Ref(file) + ", file: " + DebugWriter::Ref(file) + ", line: " +
                        std::to_string(d.fnLine) + ", type: " + DebugWriter::Ref(d.voidSubroutine) +
                        ", scopeLine: " + std::to_string(d.fnLine) + ", spFlags: DISPFlagDefinition" +
                        (d.optimising ? " | DISPFlagOptimized" : "") + ", unit: " + DebugWriter::Ref(d.cu) +
                        ", retainedNodes: " + DebugWriter::Ref(d.emptyList) + ")");
  out += " !dbg ";
  out += DebugWriter::Ref(d.subprogram);
}

void DebugSetDefinesMain(DebugWriter& d, bool definesMain) { d.definesMain = definesMain; }

namespace {

// The lines of the block statement whose scope a local was declared in,
// or in a scope inside it that has no lines of its own (an IF's branch);
// null for a local of the whole procedure.
const MirBlockLines* BlockLinesOf(const DebugWriter& d, int32_t symbol) {
  if (!d.symbols || symbol <= 0 || d.linesOfScope.empty()) return nullptr;
  const Symbol* sym = SymbolAt(*d.symbols, symbol);
  int32_t scope = sym ? sym->scope : 0;
  for (int32_t steps = 0; scope > 0 && steps < 4096; ++steps) {
    const Scope* sc = ScopeAt(*d.symbols, scope);
    if (!sc || sc->kind != kScopeBlock) return nullptr;
    if (auto it = d.linesOfScope.find(scope); it != d.linesOfScope.end()) return &it->second;
    scope = sc->parent;
  }
  return nullptr;
}

uint64_t LinesKey(const MirBlockLines& lines) {
  return static_cast<uint64_t>(static_cast<uint32_t>(lines.firstLine)) << 32 | static_cast<uint32_t>(lines.lastLine);
}

// The lexical block made for those lines; -1 when none is.
int32_t LineBlockNode(const DebugWriter& d, const MirBlockLines& lines) {
  const auto it = d.blockOfLines.find(LinesKey(lines));
  return it == d.blockOfLines.end() ? -1 : it->second;
}

// Makes the blocks of the locals' lines, outer ones first so that each
// finds the block around it.
void MakeLineBlocks(DebugWriter& d, const MirFunction& fn, int32_t file) {
  d.lineBlocks.clear();
  d.linesOfScope.clear();
  d.blockOfLines.clear();
  for (const MirBlockLines& b : fn.blockLines) d.linesOfScope.emplace(b.scope, b);
  std::vector<MirBlockLines> wanted;
  for (const MirSlot& s : fn.slots)
    if (const MirBlockLines* b = BlockLinesOf(d, s.symbol)) wanted.push_back(*b);
  std::stable_sort(wanted.begin(), wanted.end(), [](const MirBlockLines& a, const MirBlockLines& b) {
    return a.lastLine - a.firstLine > b.lastLine - b.firstLine;
  });
  for (const MirBlockLines& w : wanted) {
    if (LineBlockNode(d, w) >= 0) continue;
    int32_t parent = d.subprogram;
    for (const DebugWriter::LineBlock& b : d.lineBlocks)
      if (b.firstLine <= w.firstLine && w.lastLine <= b.lastLine) parent = b.node;
    const int32_t node = d.Node("distinct !DILexicalBlock(scope: " + DebugWriter::Ref(parent) + ", file: " +
                                DebugWriter::Ref(file) + ", line: " + std::to_string(w.firstLine) + ", column: 1)");
    d.lineBlocks.push_back({w.firstLine, w.lastLine, node});
    d.blockOfLines.emplace(LinesKey(w), node);
  }
}

}  // namespace

void DebugFunctionStart(DebugWriter& d, std::string& entry, const MirFunction& fn, int32_t) {
  // A slot that block 0 fills from a parameter describes that parameter.
  std::unordered_map<int32_t, int32_t> argOfSlot;
  if (!fn.blocks.empty())
    for (const MirInst& in : fn.blocks[0].insts)
      if (in.op == kMirOpStore && in.a.kind == kMirValSlot && in.b.kind == kMirValParam)
        argOfSlot.emplace(in.a.payload, in.b.payload + 1);
  int32_t file = FileFor(d, fn.dbgFile);
  MakeLineBlocks(d, fn, file);
  bool declared = false;
  if (d.definesMain && d.st->Name(fn.name) == "main") {
    // Each one through a slot that holds its address, so the debugger
    // takes it for a local of the frame rather than a static.
    for (size_t k = 0; k < d.mainVars.size(); ++k) {
      const DebugWriter::MainVar& v = d.mainVars[k];
      const std::string slot = "%dbg.mv" + std::to_string(k);
      int32_t var = d.Node(std::string("!DILocalVariable(name: ") + DebugWriter::Quoted(v.name) + ", scope: " +
                           DebugWriter::Ref(d.subprogram) + ", file: " + DebugWriter::Ref(file) + ", line: " +
                           std::to_string(d.fnLine) + ", type: " + DebugWriter::Ref(v.type) + ")");
      entry += "  " + slot + " = alloca ptr\n  store ptr ";
      AppendGlobalRef(*d.st, entry, v.global);
      entry += ", ptr " + slot + "\n  call void @llvm.dbg.declare(metadata ptr " + slot + ", metadata " +
               DebugWriter::Ref(var) + ", metadata !DIExpression(DW_OP_deref)), !dbg " + DebugWriter::Ref(Location(d, 0)) +
               "\n";
      declared = true;
    }
  }
  for (size_t k = 0; k < fn.slots.size(); ++k) {
    const MirSlot& s = fn.slots[k];
    if (s.name == 0) continue;
    std::string_view name = d.st->Name(s.name);
    if (name.empty() || name[0] == '$') continue;  // temporaries and slots the passes made
    auto arg = argOfSlot.find(static_cast<int32_t>(k));
    bool throughAddress = false;
    const int32_t type = SlotView(d, s, throughAddress);
    const MirBlockLines* lines = arg != argOfSlot.end() ? nullptr : BlockLinesOf(d, s.symbol);
    const int32_t scope = lines ? LineBlockNode(d, *lines) : d.subprogram;
    // Its own line: the debugger tells two variables of one name apart by it.
    int32_t line = d.fnLine;
    const Symbol* sym = d.symbols && s.symbol > 0 ? SymbolAt(*d.symbols, s.symbol) : nullptr;
    if (sym && d.sources && sym->declOffset > 0) {
      const SourceLocation at = ResolveLine(*d.sources, sym->declOffset);
      if (at.file + 1 == fn.dbgFile && at.line > 0) line = at.line;
    }
    int32_t var = d.Node(std::string("!DILocalVariable(name: ") + DebugWriter::Quoted(VariableDisplayName(d, s.symbol, name)) +
                         (arg != argOfSlot.end() ? ", arg: " + std::to_string(arg->second) : "") +
                         ", scope: " + DebugWriter::Ref(scope) + ", file: " + DebugWriter::Ref(file) +
                         ", line: " + std::to_string(line) + ", type: " + DebugWriter::Ref(type) + ")");
    entry += "  call void @llvm.dbg.declare(metadata ptr %s" + std::to_string(k) + ", metadata " +
             DebugWriter::Ref(var) + ", metadata !DIExpression(" + (throughAddress ? "DW_OP_deref" : "") +
             ")), !dbg " + DebugWriter::Ref(lines ? Location(d, lines->firstLine) : Location(d, 0)) + "\n";
    declared = true;
  }
  if (declared) d.st->libDecls.emplace("llvm.dbg.declare", "declare void @llvm.dbg.declare(metadata, metadata, metadata)");
}

void DebugAppendLocation(DebugWriter& d, std::string& out, int32_t line) {
  if (d.subprogram < 0) return;
  out += ", !dbg ";
  out += DebugWriter::Ref(Location(d, line));
}

void DebugAppendGlobal(DebugWriter& d, std::string& out, const MirGlobal& g, int32_t index) {
  if (!g.isVar || g.isExtern || g.name == 0) return;
  std::string_view name = d.st->Name(g.name);
  if (name.empty() || name[0] == '$') return;
  int32_t type = LangTypeNode(d, g.langType);
  if (type < 0) type = MirTypeNode(d, g.varType, g.size);
  const std::string shown = VariableDisplayName(d, g.symbol, name);
  if (d.definesMain && !g.isThreadLocal && IsMainProgramVariable(d, g.symbol)) {
    d.mainVars.push_back({index, shown, type});
    return;
  }
  // Where it was declared: the debugger lists a global with its file and
  // line, and the IDE's Globals view tells the program's own variables from
  // the runtime's by that file.
  int32_t file = d.mainFile, line = 0;
  const Symbol* sym = d.symbols && g.symbol > 0 ? SymbolAt(*d.symbols, g.symbol) : nullptr;
  if (sym && d.sources && sym->declOffset > 0) {
    const SourceLocation at = ResolveLine(*d.sources, sym->declOffset);
    if (at.file > 0 && at.line > 0) {
      file = FileFor(d, at.file + 1);
      line = at.line;
    }
  }
  int32_t var = d.Node(std::string("distinct !DIGlobalVariable(name: ") + DebugWriter::Quoted(shown) + ", scope: " +
                       DebugWriter::Ref(d.cu) + ", file: " + DebugWriter::Ref(file) + ", line: " + std::to_string(line) + ", type: " +
                       DebugWriter::Ref(type) + ", isLocal: " + (g.isInternal ? "true" : "false") +
                       ", isDefinition: true)");
  int32_t expr = d.Node("!DIGlobalVariableExpression(var: " + DebugWriter::Ref(var) + ", expr: !DIExpression())");
  d.globals.push_back(expr);
  out += ", !dbg ";
  out += DebugWriter::Ref(expr);
}

void DebugFinish(DebugWriter& d, std::string& out) {
  std::string globals = "!{";
  for (size_t i = 0; i < d.globals.size(); ++i) globals += (i ? ", " : "") + DebugWriter::Ref(d.globals[i]);
  globals += "}";
  int32_t globalList = d.Node(globals);
  d.nodes[static_cast<size_t>(d.cu)] =
      "distinct !DICompileUnit(language: DW_LANG_C99, file: " + DebugWriter::Ref(d.mainFile) +
      ", producer: \"vexa\", isOptimized: " + (d.optimising ? "true" : "false") +
      ", runtimeVersion: 0, emissionKind: FullDebug, enums: " + DebugWriter::Ref(d.emptyList) +
      ", globals: " + DebugWriter::Ref(globalList) + ")";
  bool codeView = d.st->target && d.st->target->layout.msvc;
  int32_t version = d.Node(codeView ? "!{i32 2, !\"CodeView\", i32 1}" : "!{i32 7, !\"Dwarf Version\", i32 5}");
  int32_t info = d.Node("!{i32 2, !\"Debug Info Version\", i32 3}");
  out += "\n!llvm.dbg.cu = !{" + DebugWriter::Ref(d.cu) + "}\n";
  out += "!llvm.module.flags = !{" + DebugWriter::Ref(version) + ", " + DebugWriter::Ref(info) + "}\n";
  for (size_t i = 0; i < d.nodes.size(); ++i) {
    out += '!';
    AppendInt(out, static_cast<int64_t>(i));
    out += " = ";
    out += d.nodes[i];
    out += '\n';
  }
}

}  // namespace vexa
