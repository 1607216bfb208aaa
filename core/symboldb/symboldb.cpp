#include "core/symboldb/symboldb.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "base/text.h"
#include "core/textcase/textcase.h"
#include "platform/fs.h"
#include "platform/path.h"

namespace vx {

namespace {

constexpr int32_t kMaxTypesVisited = 10;
constexpr int32_t kMaxQualifiers = 16;

bool IsProcKind(int64_t k) { return k == kSymSub || k == kSymFunction; }
bool IsTypeKind(int64_t k) { return k == kSymType || k == kSymUnion; }
// What a name before "." may hold as its children rather than as members
// of a type: a namespace its declarations, an enum its values (Colors.Red).
bool IsContainerKind(int64_t k) { return k == kSymNamespace || k == kSymEnum; }

const FileSymbols* RecordAt(const SymbolDb& db, int32_t file) {
  return file >= 0 && file < static_cast<int32_t>(db.files.size()) ? &db.files[static_cast<size_t>(file)] : nullptr;
}

bool NameEquals(const FileSymbols& r, int32_t symbol, std::u16string_view key) {
  return NameKey(FileSymbols_Name(r, r.symbols[static_cast<size_t>(symbol)])) == key;
}
bool NameEquals(const SymbolDb& db, SymbolRef ref, std::u16string_view key) {
  return NameKey(SymbolDb_Name(db, ref)) == key;
}

// Children of a symbol of a record, in declaration order.
template <class F>
void ForEachChild(const FileSymbols& r, int32_t parent, F&& f) {
  if (parent < 0 || parent >= static_cast<int32_t>(r.firstChild.size())) return;
  for (int32_t c = r.firstChild[static_cast<size_t>(parent)]; c >= 0; c = r.nextSibling[static_cast<size_t>(c)])
    if (f(c)) return;
}

template <class F>
void ForEachNamed(const FileSymbols& r, std::u16string_view name, F&& f) {
  for (int32_t i = FileSymbols_FirstByName(r, name); i >= 0; i = r.nextSameName[static_cast<size_t>(i)])
    if (f(i)) return;
}

// The file-level symbols that prefix completion offers.
bool IsFileLevelCompletion(const SymbolEntry& s) {
  if (s.kind < 1 || s.kind > kSymNamespace || s.kind == kSymParam || s.kind == kSymField) return false;
  return !(s.flags & (kSymFlagMember | kSymFlagInstance)) && s.parent == -1;
}

void RebuildCompletionIndexes(FileSymbols& r) {
  const int32_t n = static_cast<int32_t>(r.symbols.size());
  std::vector<std::u16string> keys(static_cast<size_t>(n));
  r.byName.clear();
  r.proceduresByStart.clear();
  for (int32_t i = 0; i < n; ++i) {
    const SymbolEntry& e = r.symbols[static_cast<size_t>(i)];
    if (IsFileLevelCompletion(e)) {
      keys[static_cast<size_t>(i)] = NameKey(FileSymbols_Name(r, e));
      r.byName.push_back(i);
    }
    if (IsProcKind(e.kind) && e.bodyStart > 0 && !(e.flags & kSymFlagInstance)) r.proceduresByStart.push_back(i);
  }
  std::stable_sort(r.byName.begin(), r.byName.end(),
                   [&](int32_t a, int32_t b) { return keys[static_cast<size_t>(a)] < keys[static_cast<size_t>(b)]; });
  // The names laid out again in the order of byName, the others after them:
  // the walk over a prefix's completions then reads the pool in order
  // instead of at random. Names no entry holds any longer are dropped.
  size_t units = 0;
  for (const SymbolEntry& e : r.symbols) units += FileSymbols_Name(r, e).size();
  std::u16string names;
  names.reserve(units);
  auto lay = [&](SymbolEntry& e) {
    const std::u16string_view name = FileSymbols_Name(r, e);
    e.name = {static_cast<uint32_t>(names.size()), static_cast<uint32_t>(name.size())};
    names += name;
  };
  for (int32_t i : r.byName) lay(r.symbols[static_cast<size_t>(i)]);
  for (SymbolEntry& e : r.symbols)
    if (!IsFileLevelCompletion(e)) lay(e);
  r.names = std::move(names);
  std::stable_sort(r.proceduresByStart.begin(), r.proceduresByStart.end(), [&](int32_t a, int32_t b) {
    return r.symbols[static_cast<size_t>(a)].bodyStart < r.symbols[static_cast<size_t>(b)].bodyStart;
  });
  r.declaringFiles.clear();
  for (const SymbolEntry& e : r.symbols)
    if (!(e.flags & kSymFlagInstance) && (r.declaringFiles.empty() || r.declaringFiles.back() != FileSymbols_File(r, e)))
      r.declaringFiles.emplace_back(FileSymbols_File(r, e));
  std::sort(r.declaringFiles.begin(), r.declaringFiles.end());
  r.declaringFiles.erase(std::unique(r.declaringFiles.begin(), r.declaringFiles.end()), r.declaringFiles.end());
  r.proceduresEndSoFar.resize(r.proceduresByStart.size());
  int32_t end = 0;
  for (size_t k = 0; k < r.proceduresByStart.size(); ++k) {
    end = std::max(end, r.symbols[static_cast<size_t>(r.proceduresByStart[k])].bodyEnd);
    r.proceduresEndSoFar[k] = end;
  }
}

char16_t LowerAsciiUnit(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

// Compares the keys of two names as NameKey's texts compare, without making
// them while both are ASCII, where a key is the name with A to Z lowered
// unit for unit: a list of a thousand names is compared on the key that
// opens it. From the first unit beyond ASCII the whole keys are made.
int CompareKeys(std::u16string_view a, std::u16string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    if (a[i] >= 0x80 || b[i] >= 0x80) return NameKey(a).compare(NameKey(b));
    const char16_t x = LowerAsciiUnit(a[i]), y = LowerAsciiUnit(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  // The longer one's key goes on (no unit lowers to nothing) after a key
  // that ends here.
  return a.size() < b.size() ? -1 : 1;
}

// Compares a name's key with a key, the name's made only from its first
// unit beyond ASCII.
int CompareToKey(std::u16string_view name, std::u16string_view key) {
  const size_t n = std::min(name.size(), key.size());
  for (size_t i = 0; i < n; ++i) {
    if (name[i] >= 0x80) return NameKey(name).compare(key);
    const char16_t x = LowerAsciiUnit(name[i]);
    if (x != key[i]) return x < key[i] ? -1 : 1;
  }
  if (name.size() == key.size()) return 0;
  return name.size() < key.size() ? -1 : 1;
}

// Whether the name's key starts with prefixKey; made only for a name with
// a unit beyond ASCII in the part compared, whose key may be longer than it.
bool StartsWithKey(std::u16string_view name, std::u16string_view prefixKey) {
  if (name.size() >= prefixKey.size()) {
    size_t i = 0;
    for (; i < prefixKey.size() && name[i] < 0x80; ++i)
      if (LowerAsciiUnit(name[i]) != prefixKey[i]) return false;
    if (i == prefixKey.size()) return true;
  }
  const std::u16string key = NameKey(name);
  return key.compare(0, prefixKey.size(), prefixKey) == 0 && key.size() >= prefixKey.size();
}

bool IsIdentUnit(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c > 0x7F;
}

SymbolCompletion MakeCompletionItem(const SymbolDb& db, SymbolRef ref) {
  SymbolCompletion item;
  const SymbolEntry* e = SymbolDb_GetEntry(db, ref);
  if (!e) return item;
  item.name = SymbolDb_Name(db, ref);
  item.kind = e->kind;
  if (e->kind != kSymType) item.type = SymbolDb_Type(db, ref);
  if (IsProcKind(e->kind)) {
    const FileSymbols& r = db.files[static_cast<size_t>(ref.file)];
    ForEachChild(r, ref.symbol, [&](int32_t c) {
      const SymbolEntry& p = r.symbols[static_cast<size_t>(c)];
      if (p.kind == kSymParam && !(p.flags & kSymFlagThis)) item.hasParams = true;
      return item.hasParams;
    });
  }
  return item;
}

}  // namespace

int64_t PackSymbolRef(SymbolRef ref) {
  return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(ref.symbol)) << 32) |
                              static_cast<uint32_t>(ref.file));
}

SymbolRef UnpackSymbolRef(int64_t packed) {
  const uint64_t u = static_cast<uint64_t>(packed);
  return {static_cast<int32_t>(static_cast<uint32_t>(u & 0xFFFFFFFFu)), static_cast<int32_t>(static_cast<uint32_t>(u >> 32))};
}

bool SymbolRef_IsValid(SymbolRef ref) { return ref.file >= 0 && ref.symbol >= 0; }
bool operator==(SymbolRef a, SymbolRef b) { return a.file == b.file && a.symbol == b.symbol; }

std::u16string NameKey(std::u16string_view name) { return LowerText(name); }

std::u16string TrimCodeText(std::u16string_view text) {
  size_t a = 0, b = text.size();
  while (a < b && (text[a] == u' ' || text[a] == 0)) ++a;
  while (b > a && (text[b - 1] == u' ' || text[b - 1] == 0)) --b;
  return std::u16string(text.substr(a, b - a));
}

FileSymbols FileSymbols_Copy(const FileSymbols& record) { return record; }

SymbolName FileSymbols_AddName(FileSymbols& record, std::u16string_view name) {
  const SymbolName at{static_cast<uint32_t>(record.names.size()), static_cast<uint32_t>(name.size())};
  record.names += name;
  return at;
}

SymbolText FileSymbols_AddText(FileSymbols& record, std::u16string_view text) {
  if (text.empty()) return {};
  record.texts.emplace_back(text);
  return {static_cast<uint32_t>(record.texts.size())};
}

int32_t FileSymbols_Add(FileSymbols& record, std::u16string_view name, SymbolEntry entry) {
  entry.name = FileSymbols_AddName(record, name);
  record.symbols.push_back(entry);
  return static_cast<int32_t>(record.symbols.size()) - 1;
}

namespace {

uint32_t NameKeyHash(std::u16string_view key) {
  uint32_t h = 2166136261u;
  for (char16_t c : key) h = (h ^ static_cast<uint32_t>(c)) * 16777619u;
  return h;
}

// The slot of the name `key` (of hash `h`): the one that holds a symbol of
// that name, or the free one where it would go.
size_t NameSlotOf(const FileSymbols& r, std::u16string_view key, uint32_t h) {
  const size_t mask = r.nameSlots.size() - 1;
  for (size_t at = h & mask;; at = (at + 1) & mask) {
    const int32_t symbol = r.nameSlots[at];
    if (symbol < 0) return at;
    if (static_cast<size_t>(symbol) < r.symbols.size() &&
        CompareToKey(FileSymbols_Name(r, r.symbols[static_cast<size_t>(symbol)]), key) == 0)
      return at;
  }
}

}  // namespace

void FileSymbols_RebuildIndex(FileSymbols& r) {
  const int32_t n = static_cast<int32_t>(r.symbols.size());
  size_t slots = 16;
  while (slots < 2 * static_cast<size_t>(n)) slots *= 2;
  r.nameSlots.assign(slots, -1);
  r.nextSameName.assign(static_cast<size_t>(n), -1);
  r.firstChild.assign(static_cast<size_t>(n), -1);
  r.nextSibling.assign(static_cast<size_t>(n), -1);
  for (int32_t i = n - 1; i >= 0; --i) {
    const SymbolEntry& e = r.symbols[static_cast<size_t>(i)];
    const std::u16string key = NameKey(FileSymbols_Name(r, e));
    int32_t& first = r.nameSlots[NameSlotOf(r, key, NameKeyHash(key))];
    if (first >= 0) r.nextSameName[static_cast<size_t>(i)] = first;
    first = i;
    if (e.parent >= 0 && e.parent < n) {
      r.nextSibling[static_cast<size_t>(i)] = r.firstChild[static_cast<size_t>(e.parent)];
      r.firstChild[static_cast<size_t>(e.parent)] = i;
    }
  }  RebuildCompletionIndexes(r);
}

int32_t FileSymbols_FirstByName(const FileSymbols& r, std::u16string_view name) {
  // A record whose index was never built has no table: it finds nothing,
  // as the empty map it had did.
  if (r.nameSlots.empty()) return -1;
  const std::u16string key = NameKey(name);
  return r.nameSlots[NameSlotOf(r, key, NameKeyHash(key))];
}

void SymbolDb_AddFile(SymbolDb& db, const FileSymbols& record) { SymbolDb_AddFile(db, FileSymbols_Copy(record)); }

void SymbolDb_AddFile(SymbolDb& db, FileSymbols&& record) {
  FileSymbols copy = std::move(record);
  for (FileSymbols& stored : db.files)
    if (stored.name == copy.name) {
      stored = std::move(copy);
      FileSymbols_RebuildIndex(stored);
      return;
    }
  db.files.push_back(std::move(copy));
  FileSymbols_RebuildIndex(db.files.back());
}

void SymbolDb_RemoveFile(SymbolDb& db, std::u16string_view path) {
  for (size_t i = 0; i < db.files.size(); ++i)
    if (db.files[i].name == path) {
      db.files.erase(db.files.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

const SymbolEntry* SymbolDb_GetEntry(const SymbolDb& db, SymbolRef ref) {
  const FileSymbols* r = SymbolRef_IsValid(ref) ? RecordAt(db, ref.file) : nullptr;
  if (!r || ref.symbol >= static_cast<int32_t>(r->symbols.size())) return nullptr;
  return &r->symbols[static_cast<size_t>(ref.symbol)];
}

std::u16string_view SymbolDb_Name(const SymbolDb& db, SymbolRef ref) {
  const SymbolEntry* e = SymbolDb_GetEntry(db, ref);
  return e ? FileSymbols_Name(db.files[static_cast<size_t>(ref.file)], *e) : std::u16string_view();
}

std::u16string_view SymbolDb_Type(const SymbolDb& db, SymbolRef ref) {
  const SymbolEntry* e = SymbolDb_GetEntry(db, ref);
  return e ? FileSymbols_Type(db.files[static_cast<size_t>(ref.file)], *e) : std::u16string_view();
}

std::u16string_view SymbolDb_File(const SymbolDb& db, SymbolRef ref) {
  const SymbolEntry* e = SymbolDb_GetEntry(db, ref);
  return e ? FileSymbols_File(db.files[static_cast<size_t>(ref.file)], *e) : std::u16string_view();
}

bool SymbolDb_KnowsFile(const SymbolDb& db, std::u16string_view path) {
  for (const FileSymbols& r : db.files)
    if (r.name == path || std::binary_search(r.declaringFiles.begin(), r.declaringFiles.end(), path)) return true;
  return false;
}

void SymbolDb_MoveLines(SymbolDb& db, std::u16string_view path, int32_t line, int32_t delta, bool fromLine) {
  if (delta == 0 || line < 1) return;
  // Lines past the edit move by delta; those joined to the edit's line
  // become it. The map keeps the order of lines, so the records' orders
  // by line stay as they are.
  const int32_t first = delta > 0 && fromLine ? line : line + 1;
  auto moved = [&](int32_t v) {
    if (v < first) return v;
    if (delta > 0) return v + delta;
    return v <= line - delta ? line : v + delta;
  };
  for (FileSymbols& r : db.files) {
    if (r.name != path) continue;
    for (SymbolEntry& e : r.symbols) {
      if (FileSymbols_File(r, e) != path) continue;
      e.line = moved(e.line);
      if (e.bodyStart > 0) {
        e.bodyStart = moved(e.bodyStart);
        e.bodyEnd = moved(e.bodyEnd);
      }
    }
    int32_t end = 0;
    for (size_t k = 0; k < r.proceduresByStart.size(); ++k) {
      end = std::max(end, r.symbols[static_cast<size_t>(r.proceduresByStart[k])].bodyEnd);
      r.proceduresEndSoFar[k] = end;
    }
  }
}

int32_t SymbolDb_EnclosingProcedure(const SymbolDb& db, int32_t file, std::u16string_view path, int32_t line) {
  const FileSymbols* r = RecordAt(db, file);
  if (!r) return -1;
  // A file with a record of its own has its procedures where its tab has
  // them only there: the scan of a file including it read it from the
  // disk, and its lines are those of the last save, so at a line of an
  // edited tab it would name another procedure and offer that one's locals.
  if (r->name != path)
    for (const FileSymbols& other : db.files)
      if (other.name == path) return -1;
  // Walk back from the last procedure whose body starts at or before the
  // line: the first that holds it has the largest start; among those of the
  // same start the lowest index wins. No procedure further back can hold
  // the line once every body up to there ends before it.
  const std::vector<int32_t>& procs = r->proceduresByStart;
  size_t k = static_cast<size_t>(std::upper_bound(procs.begin(), procs.end(), line, [&](int32_t l, int32_t i) {
                                   return l < r->symbols[static_cast<size_t>(i)].bodyStart;
                                 }) - procs.begin());
  int32_t best = -1;
  while (k > 0 && r->proceduresEndSoFar[k - 1] >= line) {
    --k;
    const SymbolEntry& e = r->symbols[static_cast<size_t>(procs[k])];
    if (best >= 0 && e.bodyStart < r->symbols[static_cast<size_t>(best)].bodyStart) break;
    if (line <= e.bodyEnd && FileSymbols_File(*r, e) == path) best = procs[k];
  }
  return best;
}

std::u16string TypeNameOf(std::u16string_view typeText) {
  const std::u16string text = TrimCodeText(typeText);
  std::u16string result;
  int32_t depth = 0;
  bool started = false;
  size_t i = 0;
  while (i <= text.size()) {
    size_t space = text.find(u' ', i);
    if (space == std::u16string::npos) space = text.size();
    const std::u16string word = text.substr(i, space - i);
    i = space + 1;
    if (word.empty()) {
      if (space >= text.size()) break;
      continue;
    }
    if (!started) {
      const std::u16string key = NameKey(word);
      if (key == u"const" || key == u"byref") continue;
      result = word;
      started = true;
    } else if (depth > 0) {
      result += u' ';
      result += word;
    } else {
      break;
    }
    for (char16_t c : word) depth += c == u'(' ? 1 : c == u')' ? -1 : 0;
    if (depth <= 0) break;
  }
  return result;
}

SymbolRef SymbolDb_FindType(const SymbolDb& db, std::u16string_view name) {
  const auto typeNamed = [&db](std::u16string_view n) {
    for (size_t f = 0; f < db.files.size(); ++f) {
      SymbolRef found = kNoSymbol;
      ForEachNamed(db.files[f], n, [&](int32_t i) {
        if (!IsTypeKind(db.files[f].symbols[static_cast<size_t>(i)].kind)) return false;
        found = {static_cast<int32_t>(f), i};
        return true;
      });
      if (SymbolRef_IsValid(found)) return found;
    }
    return kNoSymbol;
  };
  // The type as its declaring file's own scan has it: an importer's or an
  // includer's scan read that file from the disk, while the file's own
  // record follows its tab, where a field may have been renamed or added.
  if (const SymbolRef found = typeNamed(name); SymbolRef_IsValid(found)) return SymbolDb_OwnScanOf(db, found);
  // A generic's instance, List(Of Integer), falls back to the generic List.
  const size_t paren = name.size() > 1 ? name.find(u'(', 1) : std::u16string_view::npos;
  if (paren == std::u16string_view::npos) return kNoSymbol;
  std::u16string_view head = name.substr(0, paren);
  while (!head.empty() && head.back() == u' ') head.remove_suffix(1);
  return SymbolDb_OwnScanOf(db, typeNamed(head));
}

std::vector<SymbolRef> SymbolDb_MembersOf(const SymbolDb& db, SymbolRef type) {
  std::vector<SymbolRef> out;
  for (int32_t visited = 0; visited < kMaxTypesVisited; ++visited) {
    const SymbolEntry* t = SymbolDb_GetEntry(db, type);
    if (!t) break;
    const FileSymbols& r = db.files[static_cast<size_t>(type.file)];
    ForEachChild(r, type.symbol, [&](int32_t c) {
      if (!(r.symbols[static_cast<size_t>(c)].flags & kSymFlagThis)) out.push_back({type.file, c});
      return false;
    });
    const std::u16string base = TypeNameOf(SymbolDb_Type(db, type));
    if (base.empty() || NameKey(base) == u"object") break;
    type = SymbolDb_FindType(db, base);
  }
  return out;
}

std::u16string SymbolDb_QualifiedName(const SymbolDb& db, SymbolRef ref) {
  const SymbolEntry* e = SymbolDb_GetEntry(db, ref);
  if (!e) return u"";
  const FileSymbols& r = db.files[static_cast<size_t>(ref.file)];
  std::u16string name(FileSymbols_Name(r, *e));
  int64_t p = e->parent;
  for (int32_t added = 0; added < kMaxQualifiers; ++added) {
    if (p < 0 || p >= static_cast<int64_t>(r.symbols.size())) break;
    const SymbolEntry& pe = r.symbols[static_cast<size_t>(p)];
    if (!IsTypeKind(pe.kind) && pe.kind != kSymNamespace) break;
    name = std::u16string(FileSymbols_Name(r, pe)) + u"." + name;
    p = pe.parent;
  }
  return name;
}

SymbolRef SymbolDb_Resolve(const SymbolDb& db, std::u16string_view name, std::u16string_view path, int32_t line,
                           std::u16string_view qualifier) {
  const std::u16string key = NameKey(name);
  if (key.empty()) return kNoSymbol;
  if (!qualifier.empty()) {
    const SymbolRef t = SymbolDb_ResolveType(db, qualifier, path, line, u"");
    if (SymbolRef_IsValid(t))
      for (SymbolRef m : SymbolDb_MembersOf(db, t))
        if (NameEquals(db, m, key)) return m;
    for (size_t f = 0; f < db.files.size(); ++f) {
      const FileSymbols& r = db.files[f];
      SymbolRef found = kNoSymbol;
      ForEachNamed(r, qualifier, [&](int32_t ns) {
        if (!IsContainerKind(r.symbols[static_cast<size_t>(ns)].kind)) return false;
        ForEachChild(r, ns, [&](int32_t c) {
          if (!NameEquals(r, c, key)) return false;
          found = {static_cast<int32_t>(f), c};
          return true;
        });
        return SymbolRef_IsValid(found);
      });
      if (SymbolRef_IsValid(found)) return found;
    }
    return kNoSymbol;
  }
  // Parameters and locals of the procedure at the line.
  for (size_t f = 0; f < db.files.size(); ++f) {
    const int32_t e = SymbolDb_EnclosingProcedure(db, static_cast<int32_t>(f), path, line);
    if (e < 0) continue;
    SymbolRef found = kNoSymbol;
    ForEachChild(db.files[f], e, [&](int32_t c) {
      if (!NameEquals(db.files[f], c, key)) return false;
      found = {static_cast<int32_t>(f), c};
      return true;
    });
    if (SymbolRef_IsValid(found)) return found;
  }
  // Members of the type whose method holds the line.
  for (size_t f = 0; f < db.files.size(); ++f) {
    const FileSymbols& r = db.files[f];
    const int32_t e = SymbolDb_EnclosingProcedure(db, static_cast<int32_t>(f), path, line);
    if (e < 0) continue;
    const int64_t p = r.symbols[static_cast<size_t>(e)].parent;
    if (p < 0 || p >= static_cast<int64_t>(r.symbols.size()) || !IsTypeKind(r.symbols[static_cast<size_t>(p)].kind))
      continue;
    // The type as its own file's record has it: a method written in one
    // file of a type another file's tab gave a new member reaches it too.
    const SymbolRef owner = SymbolDb_OwnScanOf(db, {static_cast<int32_t>(f), static_cast<int32_t>(p)});
    for (SymbolRef m : SymbolDb_MembersOf(db, owner))
      if (NameEquals(db, m, key)) return m;
  }
  // Everything else: an implementation beats a declaration, the current file
  // beats others, and before both a name that is no type's method: outside
  // the type's methods a method is written after its object, so a bare
  // Move( calls the global Move even when the file's type has one too.
  // Among equals, what the current file's own scan lists beats what the
  // scan of some other file lists: with two programs open, each including
  // a lib.vh of its own, a call is to the sub of the lib it includes.
  SymbolRef best = kNoSymbol;
  int32_t bestScore = -1;
  for (size_t f = 0; f < db.files.size(); ++f) {
    const FileSymbols& r = db.files[f];
    const int32_t ownScan = r.name == path ? 1 : 0;
    ForEachNamed(r, key, [&](int32_t i) {
      const SymbolEntry& e = r.symbols[static_cast<size_t>(i)];
      if (e.kind <= 0 || e.kind > kSymNamespace || e.kind == kSymParam || e.kind == kSymField) return false;
      if (e.flags & (kSymFlagMember | kSymFlagInstance)) return false;
      const bool method = e.parent >= 0 && e.parent < static_cast<int32_t>(r.symbols.size()) &&
                          IsTypeKind(r.symbols[static_cast<size_t>(e.parent)].kind);
      const int32_t score =
          2 * ((method ? 0 : 4) + (e.bodyStart > 0 ? 2 : 0) + (FileSymbols_File(r, e) == path ? 1 : 0)) + ownScan;
      if (score > bestScore) {
        best = {static_cast<int32_t>(f), i};
        bestScore = score;
      }
      return false;
    });
  }
  return best;
}

namespace {

// The length of the name an importing file's record hangs an imported
// module's records under (the import's alias, a namespace the importer
// declares), with the dot after it; 0 for an entry that is not under one.
size_t ImportAliasPrefix(const SymbolDb& db, SymbolRef ref) {
  const FileSymbols& r = db.files[static_cast<size_t>(ref.file)];
  const SymbolEntry* e = &r.symbols[static_cast<size_t>(ref.symbol)];
  const std::u16string_view file = FileSymbols_File(r, *e);
  for (int32_t steps = 0; steps < kMaxQualifiers; ++steps) {
    const int64_t p = e->parent;
    if (p < 0 || p >= static_cast<int64_t>(r.symbols.size())) return 0;
    e = &r.symbols[static_cast<size_t>(p)];
    if (e->parent < 0)
      return e->kind == kSymNamespace && FileSymbols_File(r, *e) != file ? FileSymbols_Name(r, *e).size() + 1 : 0;
  }
  return 0;
}

// The qualified name the declaring file's own record gives the entry.
std::u16string OwnQualifiedName(const SymbolDb& db, SymbolRef ref) {
  const std::u16string name = NameKey(SymbolDb_QualifiedName(db, ref));
  return name.substr(std::min(ImportAliasPrefix(db, ref), name.size()));
}

}  // namespace

SymbolRef SymbolDb_OwnScanOf(const SymbolDb& db, SymbolRef ref) {
  const SymbolEntry* e = SymbolDb_GetEntry(db, ref);
  if (!e) return ref;
  const std::u16string_view file = SymbolDb_File(db, ref);
  int32_t own = -1;
  for (size_t f = 0; f < db.files.size(); ++f)
    if (db.files[f].name == file) own = static_cast<int32_t>(f);
  if (own < 0 || own == ref.file) return ref;
  // One declaration is told from its overloads and from a declaration of
  // the same name by its place among the entries alike in both records. An
  // importer reads a module's interface, which declares what the module's
  // own record has with its body.
  const bool imported = ImportAliasPrefix(db, ref) > 0;
  const std::u16string qualified = OwnQualifiedName(db, ref);
  auto alike = [&](SymbolRef other) {
    const SymbolEntry* o = SymbolDb_GetEntry(db, other);
    return o->kind == e->kind && (imported || (o->bodyStart > 0) == (e->bodyStart > 0)) &&
           !(o->flags & kSymFlagInstance) && SymbolDb_File(db, other) == file && OwnQualifiedName(db, other) == qualified;
  };
  const std::u16string key = NameKey(SymbolDb_Name(db, ref));
  int32_t place = 0;
  ForEachNamed(db.files[static_cast<size_t>(ref.file)], key, [&](int32_t i) {
    if (i == ref.symbol) return true;
    if (alike({ref.file, i})) ++place;
    return false;
  });
  SymbolRef found = ref;
  ForEachNamed(db.files[static_cast<size_t>(own)], key, [&](int32_t i) {
    if (!alike({own, i}) || place-- > 0) return false;
    found = {own, i};
    return true;
  });
  return found;
}

SymbolRef SymbolDb_CurrentDeclaration(const SymbolDb& db, SymbolRef ref) {
  // The kind may differ between the two scans (a function read alone,
  // without its return type's declaration, is a sub), so only the name is
  // asked for.
  ref = SymbolDb_OwnScanOf(db, ref);
  if (!SymbolRef_IsValid(ref)) return ref;
  const std::u16string_view file = SymbolDb_File(db, ref);
  if (file == db.files[static_cast<size_t>(ref.file)].name) return ref;
  for (const FileSymbols& r : db.files) {
    if (r.name != file) continue;
    for (int32_t i = FileSymbols_FirstByName(r, SymbolDb_Name(db, ref)); i >= 0;
         i = r.nextSameName[static_cast<size_t>(i)])
      if (FileSymbols_File(r, r.symbols[static_cast<size_t>(i)]) == file) return ref;
    return kNoSymbol;
  }
  return ref;
}

SymbolRef SymbolDb_ResolveType(const SymbolDb& db, std::u16string_view name, std::u16string_view path, int32_t line,
                               std::u16string_view qualifier) {
  // The declaration as its own file's record has it: a variable of an
  // included file whose type was changed in that file's tab has the new
  // type there, while the including file's scan read the disk's.
  const SymbolRef r = SymbolDb_CurrentDeclaration(db, SymbolDb_Resolve(db, name, path, line, qualifier));
  const SymbolEntry* e = SymbolDb_GetEntry(db, r);
  if (!e) return kNoSymbol;
  if (IsTypeKind(e->kind)) return r;
  const std::u16string t = TypeNameOf(SymbolDb_Type(db, r));
  return t.empty() ? kNoSymbol : SymbolDb_FindType(db, t);
}

std::vector<std::u16string> ParseMemberChain(std::u16string_view text, size_t* loneDot) {
  if (loneDot) *loneDot = std::u16string_view::npos;
  std::vector<std::u16string> chain;
  if (text.empty()) return chain;
  std::u16string suffix;
  int64_t pos = static_cast<int64_t>(text.size()) - 1;
  for (;;) {
    while (pos >= 0 && (text[static_cast<size_t>(pos)] == u')' || text[static_cast<size_t>(pos)] == u']')) {
      const std::u16string pair = text[static_cast<size_t>(pos)] == u')' ? u"()" : u"[]";
      int32_t depth = 0;
      int64_t i = pos;
      bool closed = false;
      for (; i >= 0; --i) {
        const char16_t c = text[static_cast<size_t>(i)];
        if (c == u'"') {
          const size_t q = i > 0 ? text.rfind(u'"', static_cast<size_t>(i - 1)) : std::u16string_view::npos;
          if (q == std::u16string_view::npos) return {};
          i = static_cast<int64_t>(q);
          continue;
        }
        if (c == u')' || c == u']') ++depth;
        else if (c == u'(' || c == u'[') {
          if (--depth == 0) {
            closed = true;
            break;
          }
        }
      }
      if (!closed || i == 0) return {};
      suffix = pair + suffix;
      pos = i - 1;
    }
    int64_t start = pos;
    while (start >= 0 && IsIdentUnit(text[static_cast<size_t>(start)])) --start;
    ++start;
    if (start > pos) return {};
    chain.insert(chain.begin(), std::u16string(text.substr(static_cast<size_t>(start), static_cast<size_t>(pos - start + 1))) + suffix);
    suffix.clear();
    if (start == 0) return chain;
    const char16_t before = text[static_cast<size_t>(start - 1)];
    if (before == u'.') {
      const size_t dot = static_cast<size_t>(start - 1);
      const char16_t ahead = dot == 0 ? u' ' : text[dot - 1];
      if (loneDot && !IsIdentUnit(ahead) && ahead != u')' && ahead != u']') {
        *loneDot = dot;
        return chain;
      }
      if (start - 1 == 0) return {};
      pos = start - 2;
    } else if (before == u'>' && start >= 2 && text[static_cast<size_t>(start - 2)] == u'-') {
      if (start - 2 == 0) return {};
      pos = start - 3;
    } else {
      return chain;
    }
  }
}

void SplitBracketSuffix(std::u16string_view component, std::u16string& identifier, std::u16string& suffix) {
  size_t end = component.size();
  while (end > 0 && std::u16string_view(u")]([").find(component[end - 1]) != std::u16string_view::npos) --end;
  identifier = std::u16string(component.substr(0, end));
  suffix = std::u16string(component.substr(end));
}

SymbolRef SymbolDb_ApplyIndexers(const SymbolDb& db, SymbolRef type, std::u16string_view suffix) {
  if (suffix.size() < 2) return type;
  for (size_t i = 0; i + 1 < suffix.size(); i += 2) {
    if (suffix.substr(i, 2) != u"[]") continue;
    if (!SymbolRef_IsValid(type)) return kNoSymbol;
    SymbolRef indexer = kNoSymbol;
    for (SymbolRef m : SymbolDb_MembersOf(db, type))
      if (SymbolDb_Name(db, m) == u"[]") {
        indexer = m;
        break;
      }
    if (!SymbolRef_IsValid(indexer)) return kNoSymbol;
    const std::u16string name = TypeNameOf(SymbolDb_Type(db, indexer));
    if (name.empty()) return kNoSymbol;
    type = SymbolDb_FindType(db, name);
  }
  return type;
}

SymbolRef SymbolDb_ResolveChain(const SymbolDb& db, const std::vector<std::u16string>& chain,
                                std::u16string_view path, int32_t line) {
  if (chain.empty()) return kNoSymbol;
  std::u16string id, suffix;
  SplitBracketSuffix(chain[0], id, suffix);
  size_t next = 1;
  SymbolRef t = SymbolDb_ResolveType(db, id, path, line, u"");
  if (!SymbolRef_IsValid(t) && suffix.empty() && chain.size() >= 2) {
    std::u16string id2;
    SplitBracketSuffix(chain[1], id2, suffix);
    t = SymbolDb_ResolveType(db, id2, path, line, id);
    next = 2;
  }
  t = SymbolDb_ApplyIndexers(db, t, suffix);
  for (size_t k = next; k < chain.size(); ++k) {
    if (!SymbolRef_IsValid(t)) return kNoSymbol;
    SplitBracketSuffix(chain[k], id, suffix);
    const std::u16string key = NameKey(id);
    SymbolRef member = kNoSymbol;
    for (SymbolRef m : SymbolDb_MembersOf(db, t))
      if (NameEquals(db, m, key)) {
        member = m;
        break;
      }
    if (!SymbolRef_IsValid(member)) return kNoSymbol;
    const std::u16string name = TypeNameOf(SymbolDb_Type(db, member));
    if (name.empty()) return kNoSymbol;
    t = SymbolDb_ApplyIndexers(db, SymbolDb_FindType(db, name), suffix);
  }
  return t;
}

std::u16string ProperCasePath(std::u16string_view path) {
  const std::string p = U8(path);
  if (PathExists(p)) return std::u16string(path);
  std::string text = p;
  for (char& c : text)
    if (c == '\\') c = '/';
  std::vector<std::string> parts;
  size_t from = 0;
  while (from <= text.size()) {
    size_t slash = text.find('/', from);
    if (slash == std::string::npos) slash = text.size();
    parts.push_back(text.substr(from, slash - from));
    from = slash + 1;
  }
  std::string result = parts[0].empty() ? "/" : parts[0];
  for (size_t i = 1; i < parts.size(); ++i) {
    if (parts[i].empty()) continue;
    auto entries = ListDirectory(result);
    if (!entries) return u"";
    const std::u16string want = NameKey(U16(parts[i]));
    bool found = false;
    for (const DirEntry& e : entries.Value())
      if (NameKey(U16(e.name)) == want) {
        result = JoinPath(result, e.name);
        found = true;
        break;
      }
    if (!found) return u"";
  }
  return U16(result);
}

std::vector<SymbolCompletion> SortCompletionItems(std::vector<SymbolCompletion> items) {
  // Sorted by key and then by position, the first item met of each key
  // leads its run; keeping only those gives the order of inserting each new
  // key after every smaller one.
  // A list already in order with each key once (what the name index gives)
  // would come out of the sort as it went in.
  bool ordered = true;
  for (size_t i = 1; i < items.size() && ordered; ++i) ordered = CompareKeys(items[i - 1].name, items[i].name) < 0;
  if (ordered) return items;
  std::vector<std::u16string> keys;
  keys.reserve(items.size());
  for (const SymbolCompletion& item : items) keys.push_back(NameKey(item.name));
  std::vector<uint32_t> order(items.size());
  for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    const int c = keys[a].compare(keys[b]);
    return c < 0 || (c == 0 && a < b);
  });
  std::vector<SymbolCompletion> out;
  out.reserve(items.size());
  for (size_t k = 0; k < order.size(); ++k)
    if (k == 0 || keys[order[k]] != keys[order[k - 1]]) out.push_back(std::move(items[order[k]]));
  return out;
}

namespace {

// The files that have a record of their own.
std::unordered_set<std::u16string_view> ScannedFiles(const SymbolDb& db) {
  std::unordered_set<std::u16string_view> scanned;
  for (const FileSymbols& r : db.files) scanned.insert(r.name);
  return scanned;
}

// Whether the record's entry is the copy lists offer: a name declared in
// another file that has a record of its own is offered from that record
// only. It follows the file's tab, while the other scans (of a file
// including it, or of another file of its module) read it from the disk
// and still hold a name renamed there.
bool IsOwnRecordsCopy(const FileSymbols& r, const SymbolEntry& e,
                      const std::unordered_set<std::u16string_view>& scanned) {
  const std::u16string_view file = FileSymbols_File(r, e);
  return file == r.name || !scanned.count(file);
}

}  // namespace

std::vector<SymbolCompletion> SymbolDb_PrefixCompletions(const SymbolDb& db, std::u16string_view prefix,
                                                        std::u16string_view path, int32_t line) {
  const std::u16string key = NameKey(prefix);
  std::vector<SymbolCompletion> items;
  // As the symbol lists do, a name comes from its file's own record.
  const std::unordered_set<std::u16string_view> scanned = ScannedFiles(db);
  for (size_t f = 0; f < db.files.size(); ++f) {
    const FileSymbols& r = db.files[f];
    const int32_t fi = static_cast<int32_t>(f);
    const int32_t e = SymbolDb_EnclosingProcedure(db, fi, path, line);
    if (e >= 0)
      ForEachChild(r, e, [&](int32_t c) {
        const SymbolEntry& s = r.symbols[static_cast<size_t>(c)];
        if (!(s.flags & kSymFlagThis) && StartsWithKey(FileSymbols_Name(r, s), key)) items.push_back(MakeCompletionItem(db, {fi, c}));
        return false;
      });
    // The names that start with the prefix stand together in byName, from
    // the first not below it.
    auto at = std::lower_bound(r.byName.begin(), r.byName.end(), key, [&](int32_t i, const std::u16string& k) {
      return CompareToKey(FileSymbols_Name(r, r.symbols[static_cast<size_t>(i)]), k) < 0;
    });
    auto end = at;
    while (end != r.byName.end() && StartsWithKey(FileSymbols_Name(r, r.symbols[static_cast<size_t>(*end)]), key)) ++end;
    items.reserve(items.size() + static_cast<size_t>(end - at));
    for (; at != end; ++at)
      if (IsOwnRecordsCopy(r, r.symbols[static_cast<size_t>(*at)], scanned))
        items.push_back(MakeCompletionItem(db, {fi, *at}));
  }
  return SortCompletionItems(std::move(items));
}

namespace {

// The type whose method holds the line, by its qualified name key; "" when
// the line is in no method.
std::u16string MethodOwnerKey(const SymbolDb& db, std::u16string_view path, int32_t line) {
  for (size_t f = 0; f < db.files.size(); ++f) {
    const int32_t e = SymbolDb_EnclosingProcedure(db, static_cast<int32_t>(f), path, line);
    if (e < 0) continue;
    const int32_t parent = db.files[f].symbols[static_cast<size_t>(e)].parent;
    const SymbolEntry* p = SymbolDb_GetEntry(db, {static_cast<int32_t>(f), parent});
    if (p && IsTypeKind(p->kind)) return NameKey(SymbolDb_QualifiedName(db, {static_cast<int32_t>(f), parent}));
  }
  return u"";
}

// The members of a type the list after the dot offers at the line: a
// Private one only inside the methods of the type that declares it, where
// the compiler lets it be reached.
std::vector<SymbolRef> ReachableMembersOf(const SymbolDb& db, SymbolRef type, std::u16string_view path,
                                          int32_t line) {
  std::vector<SymbolRef> members = SymbolDb_MembersOf(db, type);
  bool anyPrivate = false;
  for (SymbolRef m : members) anyPrivate = anyPrivate || (SymbolDb_GetEntry(db, m)->flags & kSymFlagPrivate);
  if (!anyPrivate) return members;
  const std::u16string owner = MethodOwnerKey(db, path, line);
  std::vector<SymbolRef> out;
  for (SymbolRef m : members) {
    const SymbolEntry* e = SymbolDb_GetEntry(db, m);
    if (!(e->flags & kSymFlagPrivate) ||
        (!owner.empty() && NameKey(SymbolDb_QualifiedName(db, {m.file, e->parent})) == owner))
      out.push_back(m);
  }
  return out;
}

}  // namespace

std::vector<SymbolCompletion> SymbolDb_MemberCompletions(const SymbolDb& db, std::u16string_view name,
                                                        std::u16string_view path, int32_t line,
                                                        std::u16string_view qualifier) {
  std::vector<SymbolCompletion> items;
  const SymbolRef t = SymbolDb_ResolveType(db, name, path, line, qualifier);
  if (SymbolRef_IsValid(t)) {
    for (SymbolRef m : ReachableMembersOf(db, t, path, line)) items.push_back(MakeCompletionItem(db, m));
  } else {
    for (size_t f = 0; f < db.files.size(); ++f) {
      const FileSymbols& r = db.files[f];
      ForEachNamed(r, name, [&](int32_t ns) {
        if (!IsContainerKind(r.symbols[static_cast<size_t>(ns)].kind)) return false;
        // An imported module's names as its tab has them: the importer's
        // scan read the module from the disk, and a name renamed or taken
        // away in the tab is gone, as F12 and the call tip find.
        ForEachChild(r, ns, [&](int32_t c) {
          const SymbolRef current = SymbolDb_CurrentDeclaration(db, {static_cast<int32_t>(f), c});
          if (SymbolRef_IsValid(current)) items.push_back(MakeCompletionItem(db, current));
          return false;
        });
        return false;
      });
    }
  }
  return SortCompletionItems(std::move(items));
}

SymbolRef SymbolDb_ResolveAfterChain(const SymbolDb& db, std::u16string_view name,
                                     const std::vector<std::u16string>& chain, std::u16string_view path,
                                     int32_t line) {
  bool bracketed = false;
  for (const std::u16string& c : chain)
    if (!c.empty() && (c.back() == u')' || c.back() == u']')) bracketed = true;
  if (!bracketed && chain.size() <= 1) return SymbolDb_Resolve(db, name, path, line, chain.empty() ? u"" : chain[0]);
  const std::u16string key = NameKey(name);
  const SymbolRef t = SymbolDb_ResolveChain(db, chain, path, line);
  if (SymbolRef_IsValid(t))
    for (SymbolRef m : SymbolDb_MembersOf(db, t))
      if (NameEquals(db, m, key)) return m;
  // The plain word before the dot may still name a namespace (an inner
  // one of a module) or a type whose member is meant.
  std::u16string last, suffix;
  SplitBracketSuffix(chain.back(), last, suffix);
  return suffix.empty() ? SymbolDb_Resolve(db, name, path, line, last) : kNoSymbol;
}

std::vector<SymbolCompletion> SymbolDb_ChainCompletions(const SymbolDb& db, const std::vector<std::u16string>& chain,
                                                       std::u16string_view path, int32_t line) {
  if (chain.empty()) return {};
  bool bracketed = false;
  for (const std::u16string& c : chain)
    if (!c.empty() && (c.back() == u')' || c.back() == u']')) bracketed = true;
  if (!bracketed && chain.size() == 1) return SymbolDb_MemberCompletions(db, chain[0], path, line, u"");
  if (!bracketed && chain.size() == 2) return SymbolDb_MemberCompletions(db, chain[1], path, line, chain[0]);
  const SymbolRef t = SymbolDb_ResolveChain(db, chain, path, line);
  if (!SymbolRef_IsValid(t)) return {};
  std::vector<SymbolCompletion> items;
  for (SymbolRef m : ReachableMembersOf(db, t, path, line)) items.push_back(MakeCompletionItem(db, m));
  return SortCompletionItems(std::move(items));
}

std::vector<SymbolCompletion> SymbolDb_TypeNameCompletions(const SymbolDb& db, std::u16string_view prefix) {
  const std::u16string key = NameKey(prefix);
  const std::unordered_set<std::u16string_view> scanned = ScannedFiles(db);
  std::vector<SymbolCompletion> items;
  for (size_t f = 0; f < db.files.size(); ++f) {
    const FileSymbols& r = db.files[f];
    for (int32_t i = 0; i < static_cast<int32_t>(r.symbols.size()); ++i) {
      const SymbolEntry& s = r.symbols[static_cast<size_t>(i)];
      if (s.flags & kSymFlagInstance) continue;
      if (s.kind != kSymType && s.kind != kSymUnion && s.kind != kSymEnum && s.kind != kSymTypedef) continue;
      if (StartsWithKey(FileSymbols_Name(r, s), key) && IsOwnRecordsCopy(r, s, scanned))
        items.push_back(MakeCompletionItem(db, {static_cast<int32_t>(f), i}));
    }
  }
  return SortCompletionItems(std::move(items));
}

std::u16string SymbolDb_CallTip(const SymbolDb& db, std::u16string_view name, std::u16string_view qualifier,
                                std::u16string_view path, int32_t line) {
  return SymbolDb_Signature(db, SymbolDb_Resolve(db, name, path, line, qualifier));
}

std::u16string SymbolDb_Signature(const SymbolDb& db, SymbolRef ref) {
  const SymbolEntry* e = SymbolDb_GetEntry(db, ref);
  if (!e || !IsProcKind(e->kind)) return u"";
  const FileSymbols& r = db.files[static_cast<size_t>(ref.file)];
  std::u16string params;
  ForEachChild(r, ref.symbol, [&](int32_t c) {
    const SymbolEntry& p = r.symbols[static_cast<size_t>(c)];
    if (p.kind != kSymParam || (p.flags & kSymFlagThis)) return false;
    std::u16string one;
    if (p.flags & kSymFlagByref) one += u"byref ";
    one += FileSymbols_Name(r, p);
    if (p.flags & kSymFlagArray) one += u"()";
    if (const std::u16string_view type = FileSymbols_Type(r, p); !type.empty()) (one += u" as ") += type;
    if (p.flags & kSymFlagOptional) one = u"[" + one + u"]";
    if (!params.empty()) params += u", ";
    params += one;
    return false;
  });
  std::u16string tip = std::u16string(FileSymbols_Name(r, *e)) + u"(" + params + u")";
  if (const std::u16string_view type = FileSymbols_Type(r, *e); e->kind == kSymFunction && !type.empty())
    (tip += u" as ") += type;
  return tip;
}

void CodeTips_Load(CodeTipTable& table, std::u16string_view text) {
  table.tips.clear();
  std::u16string clean;
  for (char16_t c : text)
    if (c != u'\r') clean += c;
  size_t from = 0;
  while (from <= clean.size()) {
    size_t lf = clean.find(u'\n', from);
    if (lf == std::u16string::npos) lf = clean.size();
    const std::u16string line = TrimCodeText(std::u16string_view(clean).substr(from, lf - from));
    from = lf + 1;
    const size_t eq = line.find(u'=');
    if (eq == std::u16string::npos || eq == 0 || line[0] == u'\'') continue;
    table.tips[UpperText(TrimCodeText(std::u16string_view(line).substr(0, eq)))] =
        TrimCodeText(std::u16string_view(line).substr(eq + 1));
  }
}

std::u16string CodeTips_Get(const CodeTipTable& table, std::u16string_view name) {
  auto it = table.tips.find(UpperText(name));
  return it == table.tips.end() ? std::u16string() : it->second;
}

bool SignatureHasArguments(std::u16string_view signature) {
  const size_t open = signature.find(u'(');
  if (open == std::u16string_view::npos) return false;
  const std::u16string rest = TrimCodeText(signature.substr(open + 1));
  return !(rest.empty() || rest[0] == u')');
}

std::u16string WrapSignature(std::u16string_view signature) {
  std::u16string text(signature);
  for (size_t at; (at = text.find(u"  ")) != std::u16string::npos;) text.erase(at, 1);
  const size_t open = text.find(u'(');
  if (text.size() <= 74 || open == std::u16string::npos) return text;
  std::vector<size_t> cuts;
  size_t end = std::u16string::npos;
  int32_t depth = 0;
  for (size_t i = open + 1; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'(' || c == u'[') ++depth;
    else if ((c == u')' || c == u']') && depth > 0) --depth;
    else if (c == u',' && depth == 0) cuts.push_back(i);
    else if ((c == u')' || c == u']') && depth == 0) {
      end = i;
      break;
    }
  }
  if (end == std::u16string::npos) return text;
  if (TrimCodeText(std::u16string_view(text).substr(open + 1, end - open - 1)).empty()) return text;
  std::u16string head = text.substr(0, open + 1);
  std::u16string out = head + u" _\n";
  size_t from = open + 1;
  cuts.push_back(end);
  for (size_t k = 0; k < cuts.size(); ++k) {
    out += u"  " + TrimCodeText(std::u16string_view(text).substr(from, cuts[k] - from));
    if (k + 1 < cuts.size()) out += u",";
    out += u" _\n";
    from = cuts[k] + 1;
  }
  out += text.substr(end);
  return out;
}

namespace {

std::u16string_view FolderOf(std::u16string_view path) {
  const size_t slash = path.rfind(u'/');
  return slash == std::u16string_view::npos ? std::u16string_view() : path.substr(0, slash);
}

}  // namespace

std::vector<SymbolRef> SymbolDb_AllDefinitions(const SymbolDb& db) {
  // A declaration can be in several records: its own file's scan, the scan
  // of another file of its module (a form's code half reads the generated
  // half) and that of a file importing the module, which sees it inside the
  // module's namespace. It is listed once, as the nearest of them sees it
  // (its own file's, else its folder's), so that its name and place do not
  // hang on which scan happened to finish first.
  struct Pick {
    SymbolRef ref;
    int32_t distance;
  };
  // A file with a record of its own is listed from that record only: the
  // others read it from the disk, while its own follows its tab's unsaved
  // text, where its declarations may have moved.
  const std::unordered_set<std::u16string_view> scanned = ScannedFiles(db);
  std::vector<Pick> picks;
  std::unordered_map<std::u16string, size_t> picked;
  for (size_t f = 0; f < db.files.size(); ++f) {
    const FileSymbols& r = db.files[f];
    for (int32_t i = 0; i < static_cast<int32_t>(r.symbols.size()); ++i) {
      const SymbolEntry& s = r.symbols[static_cast<size_t>(i)];
      if (s.flags & kSymFlagInstance) continue;
      const bool take = (IsProcKind(s.kind) && s.bodyStart > 0) ||
                        ((IsTypeKind(s.kind) || s.kind == kSymEnum) && s.line > 0);
      if (!take || !IsOwnRecordsCopy(r, s, scanned)) continue;
      const std::u16string_view file = FileSymbols_File(r, s);
      const int32_t line = s.bodyStart > 0 ? s.bodyStart : s.line;
      const int32_t distance = file == r.name ? 0 : FolderOf(file) == FolderOf(r.name) ? 1 : 2;
      const Pick pick{{static_cast<int32_t>(f), i}, distance};
      const auto [at, fresh] = picked.try_emplace(
          std::u16string(file) + u"|" + U16(std::to_string(line)) + u"|" + NameKey(FileSymbols_Name(r, s)), picks.size());
      if (fresh) picks.push_back(pick);
      else if (distance < picks[at->second].distance) picks[at->second] = pick;
    }
  }
  std::sort(picks.begin(), picks.end(), [](const Pick& a, const Pick& b) {
    return a.ref.file != b.ref.file ? a.ref.file < b.ref.file : a.ref.symbol < b.ref.symbol;
  });
  std::vector<SymbolRef> out;
  out.reserve(picks.size());
  for (const Pick& p : picks) out.push_back(p.ref);
  return out;
}

std::vector<SymbolRef> SymbolDb_ProceduresInFile(const SymbolDb& db, std::u16string_view path) {
  std::vector<SymbolRef> out;
  for (SymbolRef ref : SymbolDb_AllDefinitions(db)) {
    const SymbolEntry* e = SymbolDb_GetEntry(db, ref);
    if (!IsProcKind(e->kind) || SymbolDb_File(db, ref) != path) continue;
    size_t at = out.size();
    while (at > 0 && SymbolDb_GetEntry(db, out[at - 1])->bodyStart > e->bodyStart) --at;
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), ref);
  }
  return out;
}

bool IsPlainField(const SymbolDb& db, SymbolRef ref) {
  const SymbolEntry* entry = SymbolDb_GetEntry(db, ref);
  if (!entry) return false;
  const SymbolEntry& e = *entry;
  if (e.kind != kSymField || (e.flags & (kSymFlagShared | kSymFlagStatic | kSymFlagArray))) return false;
  const std::u16string padded = u" " + NameKey(TrimCodeText(SymbolDb_Type(db, ref))) + u" ";
  return padded.find(u" ptr ") == std::u16string::npos && padded.find(u" pointer ") == std::u16string::npos;
}

namespace {

std::u16string_view LastDotted(std::u16string_view name) {
  const size_t dot = name.rfind(u'.');
  return dot == std::u16string_view::npos ? name : name.substr(dot + 1);
}

}  // namespace

std::vector<std::u16string> SymbolDb_BindableFields(const SymbolDb& db, std::u16string_view typeName) {
  std::vector<std::u16string> out;
  const std::u16string own(LastDotted(typeName));
  const SymbolRef t = SymbolDb_FindType(db, own);
  if (!SymbolRef_IsValid(t)) return out;
  for (SymbolRef m : SymbolDb_MembersOf(db, t)) {
    if (!IsPlainField(db, m)) continue;
    const std::u16string field(SymbolDb_Name(db, m));
    out.push_back(field);
    const std::u16string inner = TypeNameOf(SymbolDb_Type(db, m));
    if (inner.empty() || NameKey(inner) == NameKey(own) || inner.find(u'(') != std::u16string::npos) continue;
    const SymbolRef it = SymbolDb_FindType(db, inner);
    if (!SymbolRef_IsValid(it)) continue;
    for (SymbolRef g : SymbolDb_MembersOf(db, it))
      if (IsPlainField(db, g)) out.push_back(field + u"." + std::u16string(SymbolDb_Name(db, g)));
  }
  return out;
}

std::u16string SymbolDb_ArrayElementType(const SymbolDb& db, std::u16string_view typeName,
                                         std::u16string_view fieldPath) {
  std::u16string current(LastDotted(typeName));
  std::u16string rest = TrimCodeText(fieldPath) + u".";
  std::u16string typeText;
  while (rest.find(u'.') != std::u16string::npos) {
    const size_t dot = rest.find(u'.');
    const std::u16string component = NameKey(rest.substr(0, dot));
    rest = rest.substr(dot + 1);
    const SymbolRef t = SymbolDb_FindType(db, current);
    if (!SymbolRef_IsValid(t)) return u"";
    typeText.clear();
    for (SymbolRef m : SymbolDb_MembersOf(db, t)) {
      const SymbolEntry& f = *SymbolDb_GetEntry(db, m);
      if (f.kind == kSymField && NameKey(SymbolDb_Name(db, m)) == component) {
        typeText = SymbolDb_Type(db, m);
        break;
      }
    }
    if (typeText.empty()) return u"";
    if (rest.find(u'.') != std::u16string::npos) current = TypeNameOf(typeText);
  }
  const std::u16string lower = NameKey(typeText);
  const size_t of = lower.find(u" of ");
  if (lower.find(u"array") == std::u16string::npos || of == std::u16string::npos) return u"";
  std::u16string element = TrimCodeText(std::u16string_view(typeText).substr(of + 4));
  if (!element.empty() && element.back() == u')') {
    element.pop_back();
    while (!element.empty() && element.back() == u' ') element.pop_back();
  }
  return element;
}

}  // namespace vx
