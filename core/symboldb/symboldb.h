// What the scanner reported about each scanned file, kept per file with
// small indexes (names, children, same-name chains), and the questions the
// editor asks of it: which declaration a name at a line denotes, the type of
// a member chain, completion lists, call tips and the lists of definitions.
// Names compare after lower-casing; file paths compare exactly, as the file
// system does. Every lookup answers none, an empty list or "" rather than
// failing. UI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vx {

enum SymbolKindCode : int64_t {
  kSymUnknown = 0, kSymSub = 1, kSymFunction = 2, kSymParam = 3, kSymType = 4, kSymUnion = 5, kSymField = 6,
  kSymEnum = 7, kSymEnumVal = 8, kSymVar = 9, kSymConst = 10, kSymTypedef = 11, kSymDefine = 12,
  kSymNamespace = 13,
};

inline constexpr int64_t kSymFlagByref = 0x001;
inline constexpr int64_t kSymFlagShared = 0x002;
inline constexpr int64_t kSymFlagStatic = 0x004;
inline constexpr int64_t kSymFlagMember = 0x020;
inline constexpr int64_t kSymFlagThis = 0x040;
inline constexpr int64_t kSymFlagOptional = 0x080;
inline constexpr int64_t kSymFlagArray = 0x100;
inline constexpr int64_t kSymFlagInstance = 0x800;
inline constexpr int64_t kSymFlagPrivate = 0x1000;  // a type's Private member

// Where a symbol's name lies in its file's pool of names (FileSymbols::names).
struct SymbolName {
  uint32_t offset = 0;
  uint32_t length = 0;
};

// A text of its file's table of texts (FileSymbols::texts): a type such as
// "integer" or a declaring file's path. Most symbols of a file hold one of a
// few of them, so each is kept once and an entry holds its number; 0 is
// none, which reads as "".
struct SymbolText {
  uint32_t index = 0;
};

struct SymbolEntry {
  // What the scanner reports is 32 bits wide; a large file's store holds a
  // hundred thousand entries.
  int32_t kind = 0;
  int32_t flags = 0;
  SymbolName name;  // read through FileSymbols_Name
  SymbolText type;  // read through FileSymbols_Type
  int32_t parent = -1;
  SymbolText file;  // the declaring file's path, read through FileSymbols_File
  int32_t line = 0;
  int32_t column = 0;
  int32_t bodyStart = 0;
  int32_t bodyEnd = 0;
};
// Eleven 4-byte fields and no hole between them.
static_assert(sizeof(SymbolEntry) == 44);

struct FileSymbols {
  std::u16string name;  // the scanned file's path
  std::vector<SymbolEntry> symbols;
  // The names of the symbols, one after another. A string in each entry
  // was 32 bytes of it, and a heap block of its own for most names, in each
  // of a large file's hundred thousand entries.
  std::u16string names;
  // The texts the symbols' `type` and `file` name, text k at k - 1.
  std::vector<std::u16string> texts;
  // The first symbol of each lower-cased name, by the name's hash: an open
  // table of symbols, a power of two long, -1 where free. Half full at
  // most; a map of strings cost a large file's store a third of its size.
  // A probe compares the symbol's own name, so the table keeps no hashes.
  std::vector<int32_t> nameSlots;
  std::vector<int32_t> nextSameName, firstChild, nextSibling;
  // Built with the three above, so that completion on a key is a lookup:
  // the file-level symbols prefix completion offers, by lower-cased name
  // (equal names by index); the procedures with a body, by first body line
  // (equal lines by index), with the largest last body line of each one and
  // those before it, which bounds the walk back to the enclosing procedure.
  std::vector<int32_t> byName, proceduresByStart, proceduresEndSoFar;
  // The declaring files of the symbols that are not instances, sorted and
  // each once, for the question whether a file is known.
  std::vector<std::u16string> declaringFiles;
};

// The name of a symbol of the record ("" for a span outside the pool).
inline std::u16string_view FileSymbols_Name(const FileSymbols& record, const SymbolEntry& entry) {
  const std::u16string_view pool = record.names;
  if (entry.name.offset > pool.size()) return {};
  return pool.substr(entry.name.offset, entry.name.length);
}
// A text of the record's table ("" for none and for a number past its end).
inline std::u16string_view FileSymbols_Text(const FileSymbols& record, SymbolText text) {
  if (text.index == 0 || text.index > record.texts.size()) return {};
  return record.texts[text.index - 1];
}
// The symbol's type text and its declaring file's path.
inline std::u16string_view FileSymbols_Type(const FileSymbols& record, const SymbolEntry& entry) {
  return FileSymbols_Text(record, entry.type);
}
inline std::u16string_view FileSymbols_File(const FileSymbols& record, const SymbolEntry& entry) {
  return FileSymbols_Text(record, entry.file);
}
// Puts a name in the record's pool and tells where it lies.
SymbolName FileSymbols_AddName(FileSymbols& record, std::u16string_view name);
// Puts a text in the record's table and gives its number (none for "").
// Each call adds one: symbols of the same text share the number the first
// call gave, which the caller keeps.
SymbolText FileSymbols_AddText(FileSymbols& record, std::u16string_view text);
// Adds a symbol with that name; its index.
int32_t FileSymbols_Add(FileSymbols& record, std::u16string_view name, SymbolEntry entry);

struct SymbolRef {
  int32_t file = -1;
  int32_t symbol = -1;
};

inline constexpr SymbolRef kNoSymbol{-1, -1};

struct SymbolDb {
  std::vector<FileSymbols> files;
};

// Packed form: file in the low half, symbol in the high half.
int64_t PackSymbolRef(SymbolRef ref);
SymbolRef UnpackSymbolRef(int64_t packed);
bool SymbolRef_IsValid(SymbolRef ref);
bool operator==(SymbolRef a, SymbolRef b);

// Name keys (lower-cased) and trimming (spaces and zero units, not tabs).
std::u16string NameKey(std::u16string_view name);
std::u16string TrimCodeText(std::u16string_view text);

FileSymbols FileSymbols_Copy(const FileSymbols& record);
void FileSymbols_RebuildIndex(FileSymbols& record);
int32_t FileSymbols_FirstByName(const FileSymbols& record, std::u16string_view name);

void SymbolDb_AddFile(SymbolDb& db, const FileSymbols& record);
// The same, taking the record over (a scan's result: no copy of a large file's symbols).
void SymbolDb_AddFile(SymbolDb& db, FileSymbols&& record);
void SymbolDb_RemoveFile(SymbolDb& db, std::u16string_view path);
// Null for a reference that designates nothing.
const SymbolEntry* SymbolDb_GetEntry(const SymbolDb& db, SymbolRef ref);
// The symbol's name, type text and declaring file's path; "" for a
// reference that designates nothing.
std::u16string_view SymbolDb_Name(const SymbolDb& db, SymbolRef ref);
std::u16string_view SymbolDb_Type(const SymbolDb& db, SymbolRef ref);
std::u16string_view SymbolDb_File(const SymbolDb& db, SymbolRef ref);
bool SymbolDb_KnowsFile(const SymbolDb& db, std::u16string_view path);
// The sub or function of the record whose body holds the line of the file
// at path; -1 for none, and in another file's scan of a file that has a
// record of its own (that copy has the lines of the last save).
int32_t SymbolDb_EnclosingProcedure(const SymbolDb& db, int32_t file, std::u16string_view path, int32_t line);
std::u16string TypeNameOf(std::u16string_view typeText);
SymbolRef SymbolDb_FindType(const SymbolDb& db, std::u16string_view name);
std::vector<SymbolRef> SymbolDb_MembersOf(const SymbolDb& db, SymbolRef type);
std::u16string SymbolDb_QualifiedName(const SymbolDb& db, SymbolRef ref);
// An edit of the file at path added `delta` lines after line `line` (from 1),
// or took away the `-delta` lines after it, joining them to it: the lines
// that the file's own record gives its declarations and bodies follow their
// text until its next scan replaces the record. With `fromLine` the text of
// line `line` itself moved down too (lines broken before its first word).
void SymbolDb_MoveLines(SymbolDb& db, std::u16string_view path, int32_t line, int32_t delta, bool fromLine);
// The field paths a control can bind to in a record type (the part of the
// name after its last "."): its bindable fields and those of its bases in
// declaration order, each followed by the bindable fields of its own record
// type, one level deep ("Home", "Home.City"). A field is bindable unless it
// is shared, static, an array or a pointer. Empty for an unknown type.
std::vector<std::u16string> SymbolDb_FieldPaths(const SymbolDb& db, std::u16string_view typeName);

// Name resolution.
SymbolRef SymbolDb_Resolve(const SymbolDb& db, std::u16string_view name, std::u16string_view path, int32_t line,
                           std::u16string_view qualifier);
SymbolRef SymbolDb_ResolveType(const SymbolDb& db, std::u16string_view name, std::u16string_view path, int32_t line,
                               std::u16string_view qualifier);
// The member chain that ends the text ("a.b(1).c" gives a, b(), c); empty
// when it does not end in one. A chain written after a lone "." (".b.c", a
// With block's member) is empty too, unless loneDot is given: it then gets
// the dot's index and the chain after it comes back (npos when there is no
// such dot).
std::vector<std::u16string> ParseMemberChain(std::u16string_view text, size_t* loneDot = nullptr);
void SplitBracketSuffix(std::u16string_view component, std::u16string& identifier, std::u16string& suffix);
SymbolRef SymbolDb_ApplyIndexers(const SymbolDb& db, SymbolRef type, std::u16string_view suffix);
// The same declaration as its declaring file's own scan lists it, when
// the reference comes from another file's scan (one that includes or
// imports it) and that file has a record of its own: that record follows
// the file's unsaved text, while the includer read the file from the disk.
// The reference itself when there is no such record or no such entry.
SymbolRef SymbolDb_OwnScanOf(const SymbolDb& db, SymbolRef ref);
// The declaration as its declaring file's own scan has it now (through
// SymbolDb_OwnScanOf); none when that file has a record of its own that no
// longer declares the name there: the name was renamed or removed in the
// file's tab, while the scan the reference came from read the disk.
SymbolRef SymbolDb_CurrentDeclaration(const SymbolDb& db, SymbolRef ref);
SymbolRef SymbolDb_ResolveChain(const SymbolDb& db, const std::vector<std::u16string>& chain,
                                std::u16string_view path, int32_t line);
// The declaration that name denotes when written after chain and a "." or
// "->" (chain empty: written on its own): a member of the type the chain
// reaches, the way the list after the dot offers it; a chain of one plain
// word is the qualifier of SymbolDb_Resolve.
SymbolRef SymbolDb_ResolveAfterChain(const SymbolDb& db, std::u16string_view name,
                                     const std::vector<std::u16string>& chain, std::u16string_view path,
                                     int32_t line);
// The path when it exists; else the path with each missing component
// matched to a folder entry that differs only in letter case; "" when a
// component has no such entry.
std::u16string ProperCasePath(std::u16string_view path);

// Completion and call tips.
struct SymbolCompletion {
  std::u16string name;
  int64_t kind = 0;  // negative for entries that are not symbols
  std::u16string type;
  bool hasParams = false;
};
std::vector<SymbolCompletion> SortCompletionItems(std::vector<SymbolCompletion> items);
std::vector<SymbolCompletion> SymbolDb_PrefixCompletions(const SymbolDb& db, std::u16string_view prefix,
                                                        std::u16string_view path, int32_t line);
std::vector<SymbolCompletion> SymbolDb_MemberCompletions(const SymbolDb& db, std::u16string_view name,
                                                        std::u16string_view path, int32_t line,
                                                        std::u16string_view qualifier);
std::vector<SymbolCompletion> SymbolDb_ChainCompletions(const SymbolDb& db, const std::vector<std::u16string>& chain,
                                                       std::u16string_view path, int32_t line);
std::vector<SymbolCompletion> SymbolDb_TypeNameCompletions(const SymbolDb& db, std::u16string_view prefix);
std::u16string SymbolDb_CallTip(const SymbolDb& db, std::u16string_view name, std::u16string_view qualifier,
                                std::u16string_view path, int32_t line);
// The call tip of the sub or function a reference designates; "" for any
// other symbol.
std::u16string SymbolDb_Signature(const SymbolDb& db, SymbolRef ref);

// The call tips of the built-in words, keyed by the upper-cased word.
struct CodeTipTable {
  std::unordered_map<std::u16string, std::u16string> tips;
};
void CodeTips_Load(CodeTipTable& table, std::u16string_view text);
std::u16string CodeTips_Get(const CodeTipTable& table, std::u16string_view name);
bool SignatureHasArguments(std::u16string_view signature);
std::u16string WrapSignature(std::u16string_view signature);

// Lists.
std::vector<SymbolRef> SymbolDb_AllDefinitions(const SymbolDb& db);
std::vector<SymbolRef> SymbolDb_ProceduresInFile(const SymbolDb& db, std::u16string_view path);
// A field a control binds to: not shared, static, an array or a pointer.
bool IsPlainField(const SymbolDb& db, SymbolRef ref);
std::vector<std::u16string> SymbolDb_BindableFields(const SymbolDb& db, std::u16string_view typeName);
std::u16string SymbolDb_ArrayElementType(const SymbolDb& db, std::u16string_view typeName,
                                         std::u16string_view fieldPath);

}  // namespace vx
