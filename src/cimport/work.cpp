/*
 * Keeps the tables of one binding generation, many of them indexed by the ids of a single string
 * interner, and turns them into a text that a later import can load. GrowTo extends a table when
 * an id first needs a slot, and readers treat a slot past the end like an empty one. Binding names
 * are compared through the id of their lower-cased text. SaveCImportState and LoadCImportState
 * must agree on the tags and the field order.
 */
#include "src/cimport/work.h"

#include "src/base/text.h"
#include "src/cimport/names.h"

namespace vexa {

namespace {

template <typename T>
void GrowTo(std::vector<T>& table, size_t index) {
  if (table.size() <= index) table.resize(index + 1, T());
}

}  // namespace

int32_t CImportWork::Intern(const std::string& text) {
  if (text.empty()) return 0;
  auto it = internIds.find(text);
  if (it != internIds.end()) return it->second;
  // Index 0 is taken by the empty text from construction, so the first real text gets id 1.
  const int32_t id = static_cast<int32_t>(interned.size());
  internIds.emplace(text, id);
  interned.push_back(text);
  // Grows in step with interned; 0 means that the lower-case id is not worked out yet.
  lowerIds.push_back(0);
  return id;
}

// An id out of range gives the empty text at index 0. The reference can go stale when a later
// Intern makes the vector grow.
const std::string& CImportWork::InternedText(int32_t id) const {
  return id > 0 && static_cast<size_t>(id) < interned.size() ? interned[static_cast<size_t>(id)] : interned[0];
}

int32_t CImportWork::InternedLowerId(int32_t id) {
  if (id <= 0 || static_cast<size_t>(id) >= interned.size()) return 0;
  if (lowerIds[static_cast<size_t>(id)] == 0) {
    // Intern can reallocate lowerIds, so its result is held in a local before the slot is written.
    // With Foo as id 5 and foo newly added as 6, slot 5 becomes 6, and slot 6 later points to
    // itself.
    const int32_t lower = Intern(AsciiLower(interned[static_cast<size_t>(id)]));
    lowerIds[static_cast<size_t>(id)] = lower;
  }
  return lowerIds[static_cast<size_t>(id)];
}

std::string CImportWork::Name(CXCursor c) const {
  std::string n = Text(lib.clang_getCursorSpelling(c));
  if (n.find("(unnamed ") != std::string::npos || n.find("(anonymous ") != std::string::npos) return "";
  return n;
}

CXType CImportWork::Strip(CXType t) const {
  // Typedefs are kept; just the elaborated wrappers, as in struct S, are peeled, up to 16 deep.
  for (int i = 0; i < 16 && t.kind == kCxTyElaborated; ++i) t = lib.clang_Type_getNamedType(t);
  return t;
}

// Makes the room in flags and bindingSlots that SetFlags and SetBinding rely on: both ignore an id
// past the end.
int32_t CImportWork::Id(const std::string& key) {
  if (key.empty()) return -1;
  const int32_t id = Intern(key);
  GrowTo(flags, static_cast<size_t>(id));
  GrowTo(bindingSlots, static_cast<size_t>(id));
  return id;
}

std::string CImportWork::Binding(int32_t id) const {
  if (id < 0 || static_cast<size_t>(id) >= bindingSlots.size()) return "";
  const int32_t slot = bindingSlots[static_cast<size_t>(id)];
  return slot == 0 ? std::string() : bindingNames[static_cast<size_t>(slot - 1)];
}

void CImportWork::SetBinding(int32_t id, const std::string& name) {
  if (id < 0 || static_cast<size_t>(id) >= bindingSlots.size()) return;
  // Naming an id again appends a new name and moves the slot to it. The stored position is one
  // above the index, so that 0 can mean no name.
  bindingNames.push_back(name);
  bindingSlots[static_cast<size_t>(id)] = static_cast<int32_t>(bindingNames.size());
  flags[static_cast<size_t>(id)] |= kCNameHasBinding;
}

bool CImportWork::IsBindingNameTaken(int space, const std::string& name) {
  const std::vector<uint8_t>& taken = space == kTypes ? takenTypes : takenValues;
  const int32_t lower = InternedLowerId(Intern(name));
  return lower > 0 && static_cast<size_t>(lower) < taken.size() && taken[static_cast<size_t>(lower)] != 0;
}

int32_t CImportWork::ClaimBindingName(int space, const std::string& name) {
  std::vector<uint8_t>& taken = space == kTypes ? takenTypes : takenValues;
  const int32_t lower = InternedLowerId(Intern(name));
  if (lower <= 0) return 0;
  GrowTo(taken, static_cast<size_t>(lower));
  taken[static_cast<size_t>(lower)] = 1;
  return lower;
}

void CImportWork::MarkProcedureName(const std::string& name) {
  const int32_t lower = InternedLowerId(Intern(name));
  // Does not grow the table, so the name has to be claimed before it can be marked.
  if (lower > 0 && static_cast<size_t>(lower) < takenValues.size()) takenValues[static_cast<size_t>(lower)] = 2;
}

std::string CImportWork::UniqueBindingName(int space, const std::string& cName, int kind, bool log) {
  const bool reserved = space == kTypes ? TypeNameNeedsChange(cName)
                                         : ValueNameNeedsChange(cName) ||
                                               (kind != kRenameProcedure && StorageNameNeedsChange(cName));
  std::string candidate = reserved ? cName + "_" : cName;
  bool changed = reserved;
  // Numbers are added to the C name, not to the last try: with foo taken, Foo becomes Foo_2, or
  // Foo_3 if that is taken too. A reserved name tries its trailing underscore first and then _2.
  for (int k = 2; IsBindingNameTaken(space, candidate); ++k) {
    candidate = cName + "_" + std::to_string(k);
    changed = true;
  }
  ClaimBindingName(space, candidate);
  if (changed && log) {
    renameKinds.push_back(kind);
    // 0 is reserved, 1 a clash with a name already given; a reserved name stays 0 even when it
    // also needed a number.
    renameReasons.push_back(reserved ? 0 : 1);
    renameFrom.push_back(cName);
    renameTo.push_back(candidate);
  }
  return candidate;
}

void CImportWork::MapCNameToDeclaration(const std::string& cName, int32_t id) {
  const int32_t name = Intern(cName);
  if (name <= 0 || id < 0) return;
  GrowTo(cNameToDeclaration, static_cast<size_t>(name));
  // Stored one higher, so a slot that GrowTo filled with zero reads back as -1, no declaration.
  cNameToDeclaration[static_cast<size_t>(name)] = id + 1;
}

int32_t CImportWork::DeclarationOfCName(const std::string& cName) {
  const int32_t name = Intern(cName);
  if (name <= 0 || static_cast<size_t>(name) >= cNameToDeclaration.size()) return -1;
  return cNameToDeclaration[static_cast<size_t>(name)] - 1;
}

void CImportWork::MarkMacroSeen(const std::string& name) {
  const int32_t id = Intern(name);
  if (id <= 0) return;
  GrowTo(seenMacros, static_cast<size_t>(id));
  seenMacros[static_cast<size_t>(id)] = 1;
}

bool CImportWork::MacroSeen(const std::string& name) {
  const int32_t id = Intern(name);
  return id > 0 && static_cast<size_t>(id) < seenMacros.size() && seenMacros[static_cast<size_t>(id)] != 0;
}

// ---- The state text: one record a line, fields split by tabs, in the
// order of the interner's ids (list order for alias macros).

std::string SaveCImportState(CImportWork& g) {
  std::string out = "cimport-state 1\n";
  for (size_t id = 1; id < g.flags.size(); ++id) {
    // Drops the top bit, kCNameFromState, which loading sets again by itself.
    const uint8_t f = g.flags[id] & 0x7F;
    const std::string binding = g.Binding(static_cast<int32_t>(id));
    if (f == 0 && binding.empty()) continue;
    out += "u\t" + std::to_string(f) + "\t" + g.InternedText(static_cast<int32_t>(id)) + "\t" + binding + "\n";
  }
  for (size_t name = 1; name < g.cNameToDeclaration.size(); ++name) {
    const int32_t decl = g.cNameToDeclaration[name];
    if (decl == 0) continue;
    // A declaration id is itself an interner id, so its key is written as text and the ids may
    // differ after loading.
    out += "c\t" + g.InternedText(static_cast<int32_t>(name)) + "\t" + g.InternedText(decl - 1) + "\n";
  }
  const struct {
    const char* tag;
    const std::vector<uint8_t>* table;
  } sets[] = {{"t\t", &g.takenTypes}, {"v\t", &g.takenValues}, {"m\t", &g.seenMacros}};
  // Only presence is written: a procedure's mark of 2 is loaded back as 1.
  for (const auto& set : sets)
    for (size_t id = 1; id < set.table->size(); ++id)
      if ((*set.table)[id] != 0) out += set.tag + g.InternedText(static_cast<int32_t>(id)) + "\n";
  for (const std::string& a : g.aliasMacroNames) out += "a\t" + a + "\n";
  return out;
}

bool LoadCImportState(CImportWork& g, const std::string& text) {
  if (text.compare(0, 15, "cimport-state 1") != 0) return false;
  // Skips the 15-character heading and its line feed.
  size_t from = 16;
  while (from < text.size()) {
    size_t lf = text.find('\n', from);
    if (lf == std::string::npos) lf = text.size();
    const std::string line = text.substr(from, lf - from);
    from = lf + 1;
    if (line.empty()) continue;
    std::vector<std::string> fields;
    // Empty fields are kept, so a u line without a binding name still yields its four fields.
    for (size_t at = 0;;) {
      const size_t tab = line.find('\t', at);
      fields.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
      if (tab == std::string::npos) break;
      at = tab + 1;
    }
    const std::string& tag = fields[0];
    if (tag == "u" && fields.size() >= 4) {
      const int32_t id = g.Id(fields[2]);
      if (id < 0) continue;
      // Flags are a byte; anything past the digits, or past a byte, is not ours.
      unsigned value = 0;
      for (char ch : fields[1]) {
        if (ch < '0' || ch > '9') break;
        value = (value * 10 + static_cast<unsigned>(ch - '0')) & 0xFFFF;
      }
      const uint8_t f = static_cast<uint8_t>(value & 0xFF);
      if (!fields[3].empty()) g.SetBinding(id, fields[3]);
      g.SetFlags(id, f | kCNameFromState);
      // Remembered for FindRedefinedOpaque, which looks for ids that gain the defined flag after
      // loading.
      if (!(f & kCNameDefined)) g.earlierUndefinedIds.push_back(id);
    } else if (tag == "c" && fields.size() >= 3) {
      g.MapCNameToDeclaration(fields[1], g.Id(fields[2]));
    } else if ((tag == "t" || tag == "v") && fields.size() >= 2) {
      g.ClaimBindingName(tag == "t" ? kTypes : kValues, fields[1]);
    } else if (tag == "m" && fields.size() >= 2) {
      g.MarkMacroSeen(fields[1]);
    } else if (tag == "a" && fields.size() >= 2) {
      // An alias macro's name also occupies the value namespace, so new values are kept off it.
      g.ClaimBindingName(kValues, fields[1]);
      g.aliasMacroNames.push_back(fields[1]);
    }
  }
  return true;
}

std::string FindRedefinedOpaque(const CImportWork& g) {
  for (const int32_t id : g.earlierUndefinedIds) {
    // SetFlags only adds bits, so an id loaded as undefined that now has kCNameDefined gained it
    // later.
    if (!(g.Flags(id) & kCNameDefined)) continue;
    const std::string binding = g.Binding(id);
    return binding.empty() ? g.InternedText(id) : binding;
  }
  return "";
}

}  // namespace vexa
