// The records of one scanned unit: which scopes are listed and under which
// record their symbols hang, one record per shown symbol with its kind,
// spelling, type text, flags and body lines, the implicit "this" of
// methods declared without a body, and how often each symbol is read and
// assigned. Everything is sized once from the unit's tables, so the walk is
// linear in nodes, scopes and symbols.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "src/base/source.h"
#include "src/base/text.h"
#include "src/base/types.h"
#include "src/run/context.h"
#include "src/driver/scan_mode.h"
#include "src/driver/unit_front.h"
#include "src/lexer/tokens.h"
#include "src/parse/derive_set.h"
#include "src/pp/preprocessor.h"
#include "symbols/linkage/module_checks.h"

namespace vexa {

namespace {

// State of one unit's walk, made by CollectScanRecords and passed by reference to the helpers
// below. The tables that hold a record or file index store it plus one, so the zero they are
// filled with means "none yet". Symbol and scope ids start at 1, which leaves slot 0 unused.
struct Collector {
  CompilerContext& c;
  UnitFront& u;
  ScanOutput& out;
  std::vector<int32_t> fileIndexCache;  // per source file id: index + 1
  std::vector<int32_t> symbolRecord;    // per symbol: record index + 1
  std::vector<int32_t> definitionNode;  // per symbol: the N_PROC with a body
  std::vector<int32_t> definitionEnd;   // per symbol: that body's last token offset
  std::vector<int32_t> scopeParent;     // per scope: record index + 1
  // scopeTaken marks a scope whose symbols are listed; scopeLocal marks one whose records get
  // kScanLocal, parameters aside.
  std::vector<uint8_t> scopeTaken, scopeLocal;
  // Indexed by type id and grown by ReserveTypeText. For named types the text is kept without its
  // "const " prefix. The flag beside it tells a filled entry from one not made yet.
  std::vector<std::string> typeTextCache;
  std::vector<uint8_t> typeTextCached;
  // Each distinct type text once in the output's pool: most records of a
  // unit share a few types.
  std::unordered_map<std::string, ScanSpan> typeTextSpans;
  int32_t module = -1;        // the output's index of the unit's module key, while importing
  bool instancePass = false;  // generic instances are being listed
};

// Spans are offsets into a pool that is only appended to here, so one handed out earlier stays
// right when the pool grows. Two variables of type integer thus get the same span, and an empty
// text gets size 0 without touching the map.
ScanSpan TypeTextSpan(Collector& k, const std::string& text) {
  if (text.empty()) return {};
  auto found = k.typeTextSpans.find(text);
  if (found != k.typeTextSpans.end()) return found->second;
  const ScanSpan span = AddScanText(k.out, text);
  k.typeTextSpans.emplace(text, span);
  return span;
}

int32_t LocationFileIndex(Collector& k, const SourceLocation& l) {
  // A location that carries a file name of its own is listed under that name. It goes round the
  // cache, which is keyed by source file id and could not tell the two names apart.
  if (l.lineFileNameId != 0) return ScanFileIndex(k.out, InternedText(k.c.interner, l.lineFileNameId));
  if (l.file <= 0) return -1;
  if (static_cast<int32_t>(k.fileIndexCache.size()) < l.file + 1)
    k.fileIndexCache.resize(static_cast<size_t>(l.file) + 64, 0);
  // Taken after the resize, which may move the elements. The call below adds to the output's file
  // list, not to this cache, so the reference holds.
  int32_t& entry = k.fileIndexCache[static_cast<size_t>(l.file)];
  if (entry == 0) entry = ScanFileIndex(k.out, SourceFilePath(k.c.sources, l.file)) + 1;
  return entry - 1;
}

// The name as the source line spells it at the location, and its column.
// The line is read where it lies: one record per declaration asks this.
std::string SpellingAt(Collector& k, const SourceLocation& l, const std::string& name, int32_t& column) {
  // The location's own column is the fallback for the returns that find no spelling in the line.
  column = l.column;
  if (l.file == 0) return name;
  const SourceFile* f = SourceFileAt(k.c.sources, l.file);
  const int32_t len = SourceLineLength(k.c.sources, l.file, l.physicalLine);
  std::string_view line;
  if (f && len > 0) line = std::string_view(f->text).substr(static_cast<size_t>(f->lineStarts[static_cast<size_t>(l.physicalLine - 1)]), static_cast<size_t>(len));
  const int64_t i = static_cast<int64_t>(l.offset) - LineStartOffset(k.c.sources, l.file, l.physicalLine);
  // Search start as a 1-based column: offset 108 in a line that starts at 100 gives i = 8 and
  // start = 9. An offset outside the line starts the search at column 1, and the upper bound keeps
  // i + 1 within 32 bits.
  const int32_t start = i >= 0 && i <= 2147483646 && static_cast<int64_t>(line.size()) >= i + 1 ? static_cast<int32_t>(i + 1) : 1;
  const std::string lower = AsciiLower(name);
  int32_t p = FindWholeWord(line, lower, start);
  // The location may lie past the name in its line, so a failed forward search is repeated from
  // the line's beginning. If that fails too, the name is returned as it was passed in.
  if (p == 0) p = FindWholeWord(line, lower, 1);
  if (p == 0) return name;
  column = p;
  // Lower-casing ASCII keeps the length, so the name's size also measures the word found in the
  // source.
  return std::string(line.substr(static_cast<size_t>(p - 1), name.size()));
}

std::string SpellingAtOffset(Collector& k, int32_t offset, const std::string& name, int32_t& column) {
  column = 0;
  if (offset == 0 || name.empty()) return name;
  return SpellingAt(k, ResolveLocation(k.c.sources, offset), name, column);
}

int32_t AddRecord(Collector& k, int32_t kind, const std::string& display, int32_t parent, int32_t offset,
                  const std::string& name) {
  ScanSymbol r;
  r.kind = kind;
  r.parent = parent;
  std::string spelled;
  if (offset != 0) {
    const SourceLocation l = ResolveLocation(k.c.sources, offset);
    r.file = LocationFileIndex(k, l);
    r.line = l.line;
    if (!name.empty()) spelled = SpellingAt(k, l, name, r.column);
  } else {
    spelled = name;
  }
  r.name = AddScanText(k.out, display.empty() ? spelled : display);
  r.module = k.module;
  k.out.symbols.push_back(r);
  return static_cast<int32_t>(k.out.symbols.size()) - 1;
}

// Declared ahead because the two functions call each other: a generic type's arguments are types
// with display texts of their own.
std::string NamedTypeText(Collector& k, int32_t t, int32_t depth);

// Room in the per-type text cache for type t.
void ReserveTypeText(Collector& k, int32_t t) {
  // Growing goes 256 entries past t so that neighbouring ids do not each cause a resize. A resize
  // moves the strings, so no reference into the cache may be held across this call.
  if (static_cast<int32_t>(k.typeTextCache.size()) > t) return;
  k.typeTextCache.resize(static_cast<size_t>(t) + 256);
  k.typeTextCached.resize(static_cast<size_t>(t) + 256, 0);
}

// Builds the text an editor shows for type t and ORs what the text leaves out into `flags`, which
// is not cleared first. Type ids outside the table and nesting deeper than 16 give "", which ends
// the recursion on a type that leads back to itself.
std::string TypeDisplayText(Collector& k, int32_t t, int32_t& flags, int32_t depth) {
  const TypeTable& types = k.u.types;
  if (t <= 0 || depth > 16 || t > TypeCount(types)) return "";
  switch (TypeKindOf(types, t)) {
    case kTkPointer: {
      // The base's flags pass through, so a pointer to a record type still carries
      // kScanRecordType. A base without a text is shown as "any ptr".
      std::string base = TypeDisplayText(k, TypeBaseOf(types, t), flags, depth + 1);
      return (base.empty() ? std::string("any") : base) + " ptr";
    }
    case kTkByref:
      flags |= kScanByref;
      return TypeDisplayText(k, TypeBaseOf(types, t), flags, depth + 1);
    case kTkArray: {
      const int32_t base = TypeBaseOf(types, t);
      // Fixed-length strings are arrays in the type table, but are shown as a string with its
      // length, such as "zstring * 20", and do not get kScanArray. Other arrays show the element's
      // text and leave the rest to the flag.
      const int b = TypeKindOf(types, base) == kTkBuiltin ? TypeBuiltinOf(types, base) : 0;
      const char* fixed = b == kTyZstring ? "zstring" : b == kTyWstring ? "wstring" : b == kTyFixstr ? "string"
                          : b == kTyFixustr                                        ? "ustring"
                                                                                   : nullptr;
      if (fixed) return std::string(fixed) + " * " + std::to_string(TypeLengthOf(types, t));
      flags |= kScanArray;
      return TypeDisplayText(k, base, flags, depth + 1);
    }
    case kTkUdt:
      flags |= kScanRecordType;
      return NamedTypeText(k, t, depth);
    case kTkEnum:
      flags |= kScanEnumType;
      return NamedTypeText(k, t, depth);
    case kTkTypedef:
    case kTkForward:
      return NamedTypeText(k, t, depth);
    default: {
      // Most records are of a few builtin types: each spelling is made once.
      ReserveTypeText(k, t);
      std::string& cached = k.typeTextCache[static_cast<size_t>(t)];
      if (!k.typeTextCached[static_cast<size_t>(t)]) {
        cached = TypeSpelling(types, t);
        k.typeTextCached[static_cast<size_t>(t)] = 1;
      }
      return cached;
    }
  }
}

// Text of a type that has a name. The stored name of a generic instance lists its arguments as
// type ids: for "list<12,7>", lt is 4 and the list is "12,7". If 12 is integer and 7 is ustring,
// and the source writes List, the result is "List( of integer, ustring )".
std::string NamedTypeText(Collector& k, int32_t t, int32_t depth) {
  const TypeTable& types = k.u.types;
  const std::string prefix = TypeIsConst(types, t) ? "const " : "";
  ReserveTypeText(k, t);
  if (k.typeTextCached[static_cast<size_t>(t)]) return prefix + k.typeTextCache[static_cast<size_t>(t)];
  std::string n = InternedText(k.c.interner, TypeNameOf(types, t));
  std::string args;
  const size_t lt = n.find('<');
  if (lt != std::string::npos && lt > 0 && n.size() > lt + 1 && n.back() == '>') {
    const std::string list = n.substr(lt + 1, n.size() - lt - 2);
    n = n.substr(0, lt);
    size_t from = 0;
    // The last piece has no comma after it, so comma becomes the list's size and from passes it,
    // which ends the loop. An empty list still takes one turn: its id reads as 0, which has no
    // text and shows as "any".
    while (from <= list.size()) {
      size_t comma = list.find(',', from);
      if (comma == std::string::npos) comma = list.size();
      const int32_t id = std::atoi(list.substr(from, comma - from).c_str());
      // The flags of an argument describe the argument, not the record being made, so they are
      // thrown away.
      int32_t ignored = 0;
      std::string text = TypeDisplayText(k, id, ignored, depth + 1);
      if (!args.empty()) args += ", ";
      args += text.empty() ? "any" : text;
      from = comma + 1;
    }
  }
  const int32_t nameId = InternName(k.c.interner, AsciiLower(n));
  // The name is looked up in the scope the type belongs to, to reach its declaration and take over
  // the letter case written there. When nothing is found the stored name stands.
  const int32_t s = LookupInScopeAs(k.u.symbols, TypeScopeOf(types, t), nameId, true);
  if (const Symbol* sym = s ? SymbolAt(k.u.symbols, s) : nullptr) {
    int32_t column = 0;
    n = SpellingAtOffset(k, sym->declOffset, n, column);
  }
  if (!args.empty()) n += "( of " + args + " )";
  // Indexed afresh, because the texts of the arguments may have grown the cache in the meantime.
  k.typeTextCache[static_cast<size_t>(t)] = n;
  k.typeTextCached[static_cast<size_t>(t)] = 1;
  return prefix + n;
}

// A symbol's payload is taken for a tree node only when it lies within the tree and the node there
// is of the wanted kind; otherwise the answer is 0. Callers can therefore ask without knowing how
// the symbol was declared.
int32_t DeclNode(Collector& k, const Symbol& s, uint16_t kind) {
  if (s.payload <= 0 || s.payload > NodeCount(k.u.tree)) return 0;
  const int32_t node = static_cast<int32_t>(s.payload);
  return NodeKindAt(k.u.tree, node) == kind ? node : 0;
}

// Prefers the node that has a body, which CollectScanRecords enters before the scopes are walked,
// and falls back to the symbol's own declaration.
int32_t ProcDefinitionNode(Collector& k, int32_t id, const Symbol& s) {
  if (k.definitionNode[static_cast<size_t>(id)] != 0) return k.definitionNode[static_cast<size_t>(id)];
  return DeclNode(k, s, N_PROC);
}

bool ProcIsStatic(Collector& k, int32_t node) {
  return node != 0 && (DeclOfNode(k.u.tree, node).declFlags & kModStatic) != 0;
}

// The result type of a procedure symbol; 0 for a sub.
int32_t ProcResultType(Collector& k, const Symbol& s) {
  // A procedure type is replaced by its base, the result type. Void is turned into 0 as well, so
  // one test against 0 tells a sub from a function.
  int32_t t = s.type;
  if (t != 0 && TypeKindOf(k.u.types, t) == kTkProc) t = TypeBaseOf(k.u.types, t);
  if (t != 0 && TypeKindOf(k.u.types, t) == kTkBuiltin && TypeBuiltinOf(k.u.types, t) == kTyVoid) t = 0;
  return t;
}

// Gives a method without a body its "this" parameter, with the enclosing type's record name as the
// type text. The span is shared, not copied into the pool again. The column is reset to 0, since
// AddRecord would otherwise leave that of some word in the method's declaration.
void AddThisParam(Collector& k, int32_t method, int32_t typeRecord, int32_t offset) {
  const int32_t r = AddRecord(k, kScanParam, "this", method, offset, "this");
  ScanSymbol& rec = k.out.symbols[static_cast<size_t>(r)];
  rec.flags = kScanThis | kScanRecordType;
  rec.column = 0;
  if (typeRecord >= 0) rec.typeText = k.out.symbols[static_cast<size_t>(typeRecord)].name;
}

// Makes the record of one symbol met in `scope`, or none when a filter below rejects it. It also
// notes the record in symbolRecord, which is how scopes owned by this symbol later find their
// parent. A rejected type or namespace therefore takes the members in its scope out of the
// ordinary listing with it.
void SymbolToRecords(Collector& k, int32_t id, int32_t scope) {
  const Symbol* sp = SymbolAt(k.u.symbols, id);
  if (!sp) return;
  const Symbol& s = *sp;
  SourceTable& sources = k.c.sources;
  if (s.declOffset == 0 || IsBuiltinOffset(sources, s.declOffset) || s.kind == kDeclLabel) return;
  if (s.flags & (kSymImported | kSymShadowed)) return;
  // Instances of generics, such as a type stored as "list<12>", are held back here and listed by
  // the second pass, which sets instancePass.
  if ((s.flags & kSymGenericInstance) && !k.instancePass) return;
  const std::string name = InternedText(k.c.interner, s.name);
  if (name.empty() || name.rfind("__vxa_", 0) == 0 || name.find('$') != std::string::npos) return;
  if (s.kind == kDeclType && name.find('<') != std::string::npos && !k.instancePass) return;
  // The symbol standing for an imported module gets no record; the alias that names it does, and
  // is tied to the module near the end of this function.
  for (int32_t m : k.u.symbols.importedModules)
    if (m == id) return;

  int32_t kind = 0;
  switch (s.kind) {
    case kDeclVar: kind = kScanVar; break;
    case kDeclParam: kind = kScanParam; break;
    case kDeclConst: kind = kScanConst; break;
    case kDeclField: kind = kScanField; break;
    case kDeclProc: kind = ProcResultType(k, s) == 0 ? kScanSub : kScanFunction; break;
    case kDeclType: kind = (s.flags & kSymUnion) ? kScanUnion : kScanType; break;
    case kDeclEnum: kind = kScanEnum; break;
    case kDeclEnumConst: kind = kScanEnumVal; break;
    case kDeclTypedef: kind = kScanTypedef; break;
    case kDeclNamespace: kind = kScanNamespace; break;
    default: return;
  }
  const Scope* h = ScopeAt(k.u.symbols, scope);
  const Symbol* owner = h ? SymbolAt(k.u.symbols, h->owner) : nullptr;
  bool anonymousEnumConst = false;
  // In a type that has a parent type, a field named base is left out; the type's own record shows
  // the parent as its type text. In a type without a parent such a field is listed like the
  // others.
  if (s.kind == kDeclField && name == "base" && owner && owner->type && TypeParentOf(k.u.types, owner->type) != 0)
    return;
  if (s.kind == kDeclEnumConst) {
    // The constants of an enum whose type name starts with "tmp$" are listed without a type text,
    // as the enum itself is rejected for the '$' in its name. A named enum's constant is listed
    // only from the scope the enum owns, so meeting it in another scope adds no second record.
    const bool anonymous = TypeKindOf(k.u.types, s.type) == kTkEnum &&
                           AsciiLower(InternedText(k.c.interner, TypeNameOf(k.u.types, s.type))).rfind("tmp$", 0) == 0;
    if (anonymous) anonymousEnumConst = true;
    else if (!owner || owner->kind != kDeclEnum) return;
  }
  // The table holds index plus one, so an unset entry becomes -1, the parent of a top-level
  // record.
  int32_t parent = k.scopeParent[static_cast<size_t>(scope)] - 1;
  bool local = k.scopeLocal[static_cast<size_t>(scope)] != 0;
  // Procedures do not nest: one read inside a sub whose End Sub is missing
  // (still being typed) belongs where that sub stands, not to its body.
  if (s.kind == kDeclProc)
    while (parent >= 0 && static_cast<size_t>(parent) < k.out.symbols.size() &&
           (k.out.symbols[static_cast<size_t>(parent)].kind == kScanSub ||
            k.out.symbols[static_cast<size_t>(parent)].kind == kScanFunction)) {
      parent = k.out.symbols[static_cast<size_t>(parent)].parent;
      local = false;
    }

  int32_t offset = s.declOffset;
  int32_t def = 0, procNode = 0;
  if (s.kind == kDeclProc) {
    def = k.definitionNode[static_cast<size_t>(id)];
    // A procedure with a body is placed at that body rather than at an earlier declaration, so
    // that the record's line and its body lines belong together.
    if (def) offset = static_cast<int32_t>(NodeOffsetAt(k.u.tree, def));
    procNode = def ? def : DeclNode(k, s, N_PROC);
  } else if (s.kind == kDeclParam && name == "this" && h && owner) {
    // A static method has no object to work on, so its "this" is not listed.
    if (ProcIsStatic(k, ProcDefinitionNode(k, h->owner, *owner))) return;
  }
  const std::string display = name == "__ctor" ? "Constructor" : name == "__dtor" ? "Destructor" : "";
  const int32_t r = AddRecord(k, kind, display, parent, offset, name);
  // Entered at once: the scope walk and the read and write counts both go by this table.
  k.symbolRecord[static_cast<size_t>(id)] = r + 1;

  int32_t f = 0;
  std::string typeText;
  if (kind == kScanType || kind == kScanUnion) {
    // A type's text is its parent type's. The flags go to a throwaway, since they would describe
    // the parent.
    const int32_t p = s.type ? TypeParentOf(k.u.types, s.type) : 0;
    int32_t ignored = 0;
    if (p) typeText = TypeDisplayText(k, p, ignored, 0);
  } else if (kind == kScanSub || kind == kScanFunction) {
    typeText = TypeDisplayText(k, ProcResultType(k, s), f, 0);
  } else if (kind != kScanEnum && kind != kScanNamespace && !anonymousEnumConst) {
    typeText = TypeDisplayText(k, s.type, f, 0);
  }
  if (s.flags & kSymShared) f |= kScanShared;
  if (s.flags & kSymStatic) f |= kScanStatic;
  if (s.flags & kSymByref) f |= kScanByref;
  if (s.flags & kSymPrivateMember) f |= kScanPrivate;
  if (local && kind != kScanParam) f |= kScanLocal;
  if (kind == kScanParam) {
    if (name == "this") {
      f |= kScanThis;
      // When "this" is typed as a pointer, the list shows the type itself: "Foo ptr" has 7
      // characters and is cut to the 3 of "Foo".
      if (typeText.size() > 4 && typeText.compare(typeText.size() - 4, 4, " ptr") == 0)
        typeText.resize(typeText.size() - 4);
    }
    if (const int32_t pn = DeclNode(k, s, N_PARAM)) {
      const uint16_t nf = NodeFlagsAt(k.u.tree, pn);
      if (nf & NF_BYREF) f |= kScanByref;
      if (nf & NF_ARRAY) f |= kScanArray;
      if (DeclOfNode(k.u.tree, pn).b != 0) f |= kScanOptional;
    }
  }
  if (procNode != 0 && (DeclOfNode(k.u.tree, procNode).declFlags & kModExport)) f |= kScanExport;
  // The flag decides whether the listing prints the counts. Symbols of imported modules do not get
  // it, as the uses in the scanned code are not counted on their records.
  if ((kind == kScanSub || kind == kScanFunction || kind == kScanParam || kind == kScanField ||
       kind == kScanEnumVal || kind == kScanVar || kind == kScanConst) &&
      !(s.flags & kSymChained) && !k.out.importing)
    f |= kScanCounted;
  k.out.symbols[static_cast<size_t>(r)].flags = f;
  k.out.symbols[static_cast<size_t>(r)].typeText = TypeTextSpan(k, typeText);
  // A type that derives its text conversion has a ToText function.
  if (kind == kScanType || kind == kScanUnion) {
    int32_t clause = 0;
    const int32_t typeNode = DeclNode(k, s, N_TYPE);
    if (typeNode && (LookupDerive(k.u.tree, typeNode, clause) & kDeriveSetText) && clause) {
      const int32_t t = AddRecord(k, kScanFunction, "ToText", r, static_cast<int32_t>(NodeOffsetAt(k.u.tree, clause)),
                                  "totext");
      k.out.symbols[static_cast<size_t>(t)].typeText = TypeTextSpan(k, "ustring");
    }
  }
  // The reference is taken only now because adding the ToText record may have moved the list.
  ScanSymbol& rec = k.out.symbols[static_cast<size_t>(r)];
  if (def != 0) {
    rec.bodyStart = rec.line;
    const int32_t end = k.definitionEnd[static_cast<size_t>(id)];
    // Without a known last token the body is given as the single line it starts on.
    rec.bodyEnd = end ? ResolveLocation(sources, end).line : rec.line;
  }
  // Only what an imported module declares public at its top level reaches
  // the importer's listing.
  if (k.out.importing && parent == -1) rec.exported = (s.flags & kSymModulePublic) != 0;
  // An import alias stands for its module: the module's public records
  // hang under the alias's record.
  if (kind == kScanNamespace && !k.out.importing && s.memberScope > 0) {
    const Scope* inner = ScopeAt(k.u.symbols, s.memberScope);
    const std::vector<int32_t>& modules = k.u.symbols.importedModules;
    for (size_t m = 0; inner && m < modules.size(); ++m)
      if (modules[m] == inner->owner && m < k.u.symbols.importedModuleNames.size()) {
        // The two lists grow in step and are read by the same index. The record index stays valid
        // until FinishScanOutput renumbers the records, which it does after using these lists.
        k.out.moduleNamespaces.push_back(r);
        k.out.moduleNames.push_back(k.u.symbols.importedModuleNames[m]);
        break;
      }
  }
  if (kind == kScanSub || kind == kScanFunction) {
    // Methods with a body have their "this" as a symbol of the procedure's scope, so one is made
    // up only for a bare declaration in a type. Here `parent` is the type's record. The call
    // appends a record, so `rec` must not be used after it.
    if (def == 0 && procNode != 0 && h && h->kind == kScopeType && !ProcIsStatic(k, procNode))
      AddThisParam(k, r, parent, offset);
  }
}

// The body of exported macro i as the source line writes it; "" when it has
// no body or spreads over more than one line.
std::string ExportedMacroText(Collector& k, int32_t i) {
  const PpOutput& pp = k.u.pp;
  const int32_t first = pp.exportBodyStart[static_cast<size_t>(i)];
  const int32_t n = pp.exportBodyCount[static_cast<size_t>(i)];
  // The start and count index one list shared by the bodies of the exported macros, so a range
  // reaching outside it gives no text.
  if (n <= 0 || first < 0 || static_cast<size_t>(first) + static_cast<size_t>(n) > pp.exportBody.size()) return "";
  const Token& a = pp.exportBody[static_cast<size_t>(first)];
  const Token& b = pp.exportBody[static_cast<size_t>(first + n - 1)];
  const SourceLocation l1 = ResolveLocation(k.c.sources, static_cast<int32_t>(a.offset));
  const SourceLocation l2 = ResolveLocation(k.c.sources, static_cast<int32_t>(b.offset));
  if (l1.file == 0 || l1.file != l2.file || l1.physicalLine != l2.physicalLine) return "";
  const std::string line = SourceLineText(k.c.sources, l1.file, l1.physicalLine);
  const int64_t s0 = LineStartOffset(k.c.sources, l1.file, l1.physicalLine);
  // `from` and `to` are 1-based and inclusive. With a line starting at 200, a first token at 212
  // and a last one at 218 of length 3, they are 13 and 21, and the 9 characters from index 12 are
  // returned, spaces between the tokens included.
  const int64_t from = static_cast<int64_t>(l1.offset) - s0 + 1;
  const int64_t to = static_cast<int64_t>(l2.offset) - s0 + b.length;
  if (from < 1 || to < from || to > static_cast<int64_t>(line.size())) return "";
  return line.substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from + 1));
}

// An exported macro whose body is a dotted name refers to that declaration.
void ResolveExportedMacroTarget(Collector& k, int32_t i, int32_t record) {
  const PpOutput& pp = k.u.pp;
  const int32_t first = pp.exportBodyStart[static_cast<size_t>(i)];
  const int32_t n = pp.exportBodyCount[static_cast<size_t>(i)];
  // A dotted name has one more identifier than dots, so an even number of tokens cannot be one:
  // a.b.c has 5.
  if (n <= 0 || n % 2 == 0 || first < 0 || static_cast<size_t>(first) + static_cast<size_t>(n) > pp.exportBody.size())
    return;
  for (int32_t t = 0; t < n; ++t)
    if (pp.exportBody[static_cast<size_t>(first + t)].kind != (t % 2 == 0 ? TK_IDENT : TK_DOT)) return;
  SymbolTable& symbols = k.u.symbols;
  int32_t scope = ModuleScope(symbols);
  const Symbol* found = nullptr;
  for (int32_t t = 0; t < n; t += 2) {
    const int32_t id = InternedLowerId(k.c.interner, pp.exportBody[static_cast<size_t>(first + t)].payload);
    int32_t s = LookupInScope(symbols, scope, id);
    // Only the first name may also be found in scope 1. The ones after a dot must stand in the
    // namespace reached so far, or the macro gets no reference.
    if (t == 0 && s == 0) s = LookupInScope(symbols, 1, id);
    found = SymbolAt(symbols, s);
    if (!found) return;
    if (t + 2 < n) {
      // Through the twin of the other name space to the namespace.
      const Symbol* ns = found;
      for (int32_t steps = 0; ns && ns->kind != kDeclNamespace && steps < 2; ++steps) ns = SymbolAt(symbols, ns->twin);
      if (!ns || ns->kind != kDeclNamespace) return;
      scope = ns->memberScope;
    }
  }
  // Without a declaration in the source there is no place to point at; refFile stays -1 and the
  // listing prints no reference.
  if (!found || found->declOffset == 0) return;
  const SourceLocation l = ResolveLocation(k.c.sources, found->declOffset);
  ScanSymbol& rec = k.out.symbols[static_cast<size_t>(record)];
  rec.refFile = LocationFileIndex(k, l);
  rec.refLine = l.line;
}

}  // namespace

// Appends one unit's records to the context's output, and does nothing when none is set.
// Resolution and typing must have run, as symbols, types and statement classes are read here. The
// order of the steps matters: bodies are paired with symbols first, then scopes are walked, then
// generic instances are added, and uses are counted last, when the records they go to exist.
// Indices count over the whole output, so several units can follow one another.
void CollectScanRecords(CompilerContext& c, UnitFront& u) {
  if (!c.scanOutput) return;
  // The values follow the order of Collector's fields, so a field added there needs its entry at
  // the same place here.
  Collector k{c, u, *c.scanOutput, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, -1, false};
  ScanOutput& out = k.out;
  if (out.importing && !c.unit.key.empty()) {
    // A key not found gives an index equal to the list's size, which is where the next line puts
    // it: with two modules known, a third gets 2.
    k.module = static_cast<int32_t>(std::find(out.modules.begin(), out.modules.end(), c.unit.key) - out.modules.begin());
    if (static_cast<size_t>(k.module) == out.modules.size()) out.modules.push_back(c.unit.key);
  }
  const int32_t symbols = SymbolCount(u.symbols);
  const int32_t scopes = ScopeCount(u.symbols);
  const int32_t nodes = NodeCount(u.tree);
  k.fileIndexCache.assign(static_cast<size_t>(SourceFileCount(c.sources)) + 64, 0);
  k.symbolRecord.assign(static_cast<size_t>(symbols) + 1, 0);
  k.definitionNode.assign(static_cast<size_t>(symbols) + 1, 0);
  k.definitionEnd.assign(static_cast<size_t>(symbols) + 1, 0);
  k.scopeParent.assign(static_cast<size_t>(scopes) + 1, 0);
  k.scopeTaken.assign(static_cast<size_t>(scopes) + 1, 0);
  k.scopeLocal.assign(static_cast<size_t>(scopes) + 1, 0);
  // About one record per symbol: the list grows once per unit, not by
  // copies of all records made so far; several units keep its growth
  // geometric.
  std::vector<ScanSymbol>& records = out.symbols;
  const size_t want = records.size() + static_cast<size_t>(symbols);
  // Reserving exactly what each unit needs would copy the list for each small unit. With 1000
  // records filling the capacity and 10 symbols to come, room is made for 2000, not 1010.
  if (records.capacity() < want) records.reserve(std::max(want, records.capacity() * 2));
  // The names' pool the same way, from a name's usual length.
  const size_t wantTexts = out.texts.size() + static_cast<size_t>(symbols) * 8;
  if (out.texts.capacity() < wantTexts) out.texts.reserve(std::max(wantTexts, out.texts.capacity() * 2));

  // Procedures with a body: the parser pairs each with its last token.
  // Both are kept by symbol, as they are read: a table by node would be
  // megabytes on a large file for the few nodes that are procedures.
  const std::vector<int32_t>& ends = u.tree.procEndPairs;
  // The list is flat: a procedure's node, then its end offset. Nodes without a symbol are passed
  // over, and when two bodies share one symbol the later pair stays.
  for (size_t i = 0; i + 1 < ends.size(); i += 2) {
    const int32_t node = ends[i];
    if (node <= 0 || node > nodes) continue;
    const int32_t s = NodeSymbol(u.info, node);
    if (s <= 0 || s > symbols) continue;
    k.definitionNode[static_cast<size_t>(s)] = node;
    k.definitionEnd[static_cast<size_t>(s)] = ends[i + 1];
  }

  // Scopes are taken in rising order so that a parent's state is settled before its children copy
  // it. A parent with a number not below the scope's own is not used.
  for (int32_t l = 1; l <= scopes; ++l) {
    const Scope* sc = ScopeAt(u.symbols, l);
    if (!sc) continue;
    const int32_t p = sc->parent;
    const bool usable = p >= 1 && p < l;
    const size_t li = static_cast<size_t>(l);
    auto inherit = [&] {
      if (!usable) return;
      k.scopeTaken[li] = k.scopeTaken[static_cast<size_t>(p)];
      k.scopeParent[li] = k.scopeParent[static_cast<size_t>(p)];
      k.scopeLocal[li] = k.scopeLocal[static_cast<size_t>(p)];
    };
    const Symbol* owner = sc->owner > 0 ? SymbolAt(u.symbols, sc->owner) : nullptr;
    if (sc->kind == kScopeGlobal || sc->kind == kScopeModule) {
      k.scopeTaken[li] = 1;
    } else if (sc->kind == kScopeProc) {
      // Only the scope the procedure's symbol names as its member scope is listed, so another
      // scope with the same owner does not repeat the parameters.
      if (owner && k.symbolRecord[static_cast<size_t>(sc->owner)] && owner->memberScope == l) {
        k.scopeTaken[li] = 1;
        k.scopeParent[li] = k.symbolRecord[static_cast<size_t>(sc->owner)];
        k.scopeLocal[li] = 1;
      }
    } else if (sc->kind == kScopeBlock) {
      // Variables in a block hang under whatever record the surrounding scope uses, as blocks have
      // no record of their own.
      inherit();
    } else if (owner) {
      if (k.symbolRecord[static_cast<size_t>(sc->owner)]) {
        k.scopeTaken[li] = 1;
        k.scopeParent[li] = k.symbolRecord[static_cast<size_t>(sc->owner)];
        // Members of a type declared inside a procedure count as local, like the type itself.
        if (usable) k.scopeLocal[li] = k.scopeLocal[static_cast<size_t>(p)];
      }
    } else {
      inherit();
    }
    if (!k.scopeTaken[li]) continue;
    int32_t guard = 0;
    // The guard ends the walk after as many steps as there are symbols, plus one, should the chain
    // lead back into itself.
    for (int32_t s = sc->first; s > 0 && s <= symbols && guard <= symbols; ++guard) {
      SymbolToRecords(k, s, l);
      const Symbol* sym = SymbolAt(u.symbols, s);
      s = sym ? sym->nextInScope : 0;
    }
  }

  // Instances of generic types, each a record of its own with its members
  // and the parameters of its methods, all marked as instance records.
  if (!k.out.importing) {
    const size_t first = k.out.symbols.size();
    k.instancePass = true;
    for (int32_t l = 1; l <= scopes; ++l) {
      const Scope* sc = ScopeAt(u.symbols, l);
      // Takes the type scopes that the first walk left out and whose owner is a type with '<' in
      // its name and no record yet. The scope must be the owner's member scope, so an instance is
      // listed once.
      if (!sc || k.scopeTaken[static_cast<size_t>(l)] || sc->kind != kScopeType || sc->owner <= 0 ||
          sc->owner > symbols)
        continue;
      const Symbol* o = SymbolAt(u.symbols, sc->owner);
      if (!o || k.symbolRecord[static_cast<size_t>(sc->owner)] || o->kind != kDeclType || o->memberScope != l ||
          o->type == 0 || InternedText(c.interner, o->name).find('<') == std::string::npos)
        continue;
      int32_t ignored = 0;
      const std::string t = TypeDisplayText(k, o->type, ignored, 0);
      if (t.empty()) continue;
      // An instance hangs under no other record and is called by its display text, such as "List(
      // of integer )", instead of the stored name with type ids.
      const int32_t r = AddRecord(k, (o->flags & kSymUnion) ? kScanUnion : kScanType, t, -1, o->declOffset, t);
      if (const int32_t p = TypeParentOf(u.types, o->type)) {
        ignored = 0;
        k.out.symbols[static_cast<size_t>(r)].typeText = TypeTextSpan(k, TypeDisplayText(k, p, ignored, 0));
      }
      k.symbolRecord[static_cast<size_t>(sc->owner)] = r + 1;
      k.scopeTaken[static_cast<size_t>(l)] = 1;
      k.scopeParent[static_cast<size_t>(l)] = r + 1;
      k.scopeLocal[static_cast<size_t>(l)] = 0;
      int32_t guard = 0;
      for (int32_t s = sc->first; s > 0 && s <= symbols && guard <= symbols; ++guard) {
        SymbolToRecords(k, s, l);
        const Symbol* sym = SymbolAt(u.symbols, s);
        if (!sym) break;
        const int32_t q = sym->memberScope;
        // The outer loop takes type scopes only, so the scope of each listed method is handled
        // here. Just its parameters are recorded; what the body declares is left out for
        // instances.
        if (sym->kind == kDeclProc && k.symbolRecord[static_cast<size_t>(s)] && q > 0 && q <= scopes) {
          k.scopeTaken[static_cast<size_t>(q)] = 1;
          k.scopeParent[static_cast<size_t>(q)] = k.symbolRecord[static_cast<size_t>(s)];
          k.scopeLocal[static_cast<size_t>(q)] = 0;
          int32_t inner = 0;
          for (int32_t pa = ScopeAt(u.symbols, q)->first; pa > 0 && pa <= symbols && inner <= symbols; ++inner) {
            const Symbol* ps = SymbolAt(u.symbols, pa);
            if (!ps) break;
            if (ps->kind == kDeclParam) SymbolToRecords(k, pa, q);
            pa = ps->nextInScope;
          }
        }
        s = sym->nextInScope;
      }
    }
    k.instancePass = false;
    for (size_t i = first; i < k.out.symbols.size(); ++i) {
      // Only records from `first` on belong to this pass. Without the counted bit the listing
      // leaves out their reads and writes.
      k.out.symbols[i].flags &= ~kScanCounted;
      k.out.symbols[i].flags |= kScanInstance;
    }
  }

  // The unit's own macros, as top-level "define" records.
  for (const UserMacroRecord& m : u.macros) {
    const std::string name = InternedText(c.interner, m.nameId);
    if (name.empty() || m.offset == 0 || IsBuiltinOffset(c.sources, m.offset) || name.rfind("__vxa_", 0) == 0) continue;
    // These records have no symbol behind them, so no uses are counted for them. When they come
    // from an imported module with a key they are not marked exported, and FinishScanOutput drops
    // them.
    AddRecord(k, kScanDefine, "", -1, m.offset, name);
  }

  // The macros an imported module exports, each with its body as written
  // and, when the body names a declaration, where that is.
  if (k.out.importing) {
    const PpOutput& pp = u.pp;
    for (size_t i = 0; i < pp.exportNames.size(); ++i) {
      if (i >= pp.exportBodyStart.size() || i >= pp.exportBodyCount.size()) break;
      // A macro without a stored offset is still listed, but with no file or line.
      const int32_t offset = i < pp.exportOffsets.size() ? pp.exportOffsets[i] : 0;
      const std::string& name = pp.exportNames[i];
      const int32_t r = AddRecord(k, kScanDefine, name, -1, offset, AsciiLower(name));
      k.out.symbols[static_cast<size_t>(r)].exported = true;
      k.out.symbols[static_cast<size_t>(r)].typeText = AddScanText(k.out, ExportedMacroText(k, static_cast<int32_t>(i)));
      ResolveExportedMacroTarget(k, static_cast<int32_t>(i), r);
    }
  }

  // Reads and writes of the listed symbols.
  for (int32_t n = 1; n <= nodes; ++n) {
    if (NodeKindAt(u.tree, n) != N_IDENT) continue;
    const int32_t s = NodeSymbol(u.info, n);
    if (s > 0 && s <= symbols && k.symbolRecord[static_cast<size_t>(s)])
      ++k.out.symbols[static_cast<size_t>(k.symbolRecord[static_cast<size_t>(s)] - 1)].reads;
  }
  // A separate pass, since the target's node may be numbered after its statement and the
  // correction needs the read to be counted already. Only a bare name as the target counts as
  // written; assigning through a member or an index adds no write.
  for (int32_t n = 1; n <= nodes; ++n) {
    if (NodeKindAt(u.tree, n) != N_AMBIGUOUS || NodeStmtClass(u.info, n) != kStmtAssign) continue;
    const DeclRecord d = DeclOfNode(u.tree, n);
    const int32_t x = d.a;
    if (x <= 0 || x > nodes || NodeKindAt(u.tree, x) != N_IDENT) continue;
    const int32_t s = NodeSymbol(u.info, x);
    if (s <= 0 || s > symbols || !k.symbolRecord[static_cast<size_t>(s)]) continue;
    ScanSymbol& r = k.out.symbols[static_cast<size_t>(k.symbolRecord[static_cast<size_t>(s)] - 1)];
    ++r.writes;
    // A plain = does not read its target, while other assignment operators do. For x = 1, x += 2
    // and one later use of x, the first loop counts 3 reads; the first assignment takes one back,
    // which leaves 2 reads and 2 writes.
    if (d.op == TK_EQ && r.reads > 0) --r.reads;
  }
}

}  // namespace vexa
