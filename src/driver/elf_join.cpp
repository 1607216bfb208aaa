/*
 * Merges several relocatable objects by rebuilding one from their parsed tables. ReadObject checks
 * an input and records views into its bytes, so the inputs must stay unchanged while the join
 * runs. The join then goes in an order the steps depend on: sections are placed first, which gives
 * the `out` and `at` that symbols need, then locals, then globals, then relocations, which read
 * the symbol maps filled before them. The file is laid out last, once the counts and offsets are
 * known. A shape that is not handled ends the join with false at the step that meets it.
 */
#include "src/driver/elf_join.h"

#include "src/driver/elf_fields.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace vexa {

namespace {

using namespace elf;

// Relocations whose value is the symbol's address plus the addend, so that
// one against a part's section symbol moves with the part by its addend:
// 64, PC32, PLT32, 32, 32S, DTPOFF64, TPOFF64, DTPOFF32, TPOFF32, PC64.
bool AddsToTheAddress(uint32_t type) {
  switch (type) {
    case 1: case 2: case 4: case 10: case 11: case 17: case 18: case 21: case 23: case 24: return true;
    // Any other type makes the join fail when it is against a section symbol; against a named
    // symbol the type is not tested, since the symbol's own value was moved.
    default: return false;
  }
}

// Appends, where Write in elf_fields.h overwrites bytes already there.
void Put(std::string& b, int bytes, uint64_t v) {
  for (int i = 0; i < bytes; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// `align` must be a power of two, which ReadObject checks: 13 at 8 gives (13 + 7) & ~7 = 16, and
// 16 stays 16.
uint64_t AlignUp(uint64_t v, uint64_t align) { return (v + align - 1) & ~(align - 1); }

// The NUL-ended name at `at` of the string table `table`; false when it
// does not end inside it.
bool NameAt(std::string_view table, uint64_t at, std::string_view& name) {
  // An offset into the middle of an entry is valid, as string tables may share tails: in
  // "\0foo\0", 1 gives "foo" and 2 gives "oo". An offset at a NUL gives the empty name and true.
  if (at >= table.size()) return false;
  const size_t end = table.find('\0', static_cast<size_t>(at));
  if (end == std::string_view::npos) return false;
  name = table.substr(static_cast<size_t>(at), end - static_cast<size_t>(at));
  return true;
}

// The kinds copied through to the output. Symbol, string and relocation tables are not among them
// because the join writes new ones.
bool IsContent(uint32_t type) {
  return type == kTypeProgbits || type == kTypeNobits || type == kTypeNote || type == kTypeInitArray ||
         type == kTypeFiniArray || type == kTypePreinitArray || type == kTypeUnwind;
}

// `out` and `at` stay unset until the section pass of JoinElfObjects; `out` below 0 then marks a
// section with no place in the result.
struct InSection {
  std::string_view name;
  uint32_t type = 0, link = 0, info = 0;
  uint64_t flags = 0, offset = 0, size = 0, align = 1, entsize = 0;
  int32_t out = -1;  // its output section (content only)
  uint64_t at = 0;   // where it starts in that section
};

struct InObject {
  std::string_view bytes;
  std::vector<InSection> sections;
  // 0 stands for none found yet, which works because section 0 is the null entry.
  size_t symtab = 0;
  uint64_t symbols = 0, firstGlobal = 0;
  std::string_view strings;          // the symbols' names
  std::vector<uint32_t> symbolOut;   // each symbol's index in the output
  // Globals are numbered apart from locals; the relocation pass adds the final local count where
  // this is set.
  std::vector<uint8_t> symbolGlobal;  // whether that index counts from the first global
};

// Reads the sections and checks everything the join relies on.
bool ReadObject(std::string_view b, InObject& o) {
  o.bytes = b;
  if (b.size() < kHeaderBytes || b.compare(0, 4, "\x7F" "ELF") != 0) return false;
  // Class 2 is 64-bit, data 1 is little-endian and file type 1 is relocatable.
  if (b[4] != 2 || b[5] != 1 || Read(b, 16, 2) != 1 || Read(b, 18, 2) != kMachineX8664) return false;
  const uint64_t shoff = Read(b, 0x28, 8), shentsize = Read(b, 0x3A, 2), shnum = Read(b, 0x3C, 2),
                 shstrndx = Read(b, 0x3E, 2);
  if (shentsize != kSectionBytes || shnum == 0 || shnum >= kIndexReserved || shstrndx >= shnum) return false;
  // Comparing with what is left after `shoff` avoids an addition that could wrap on a huge offset;
  // the product cannot overflow, since `shnum` is below 0xFF00.
  if (shoff > b.size() || shnum * kSectionBytes > b.size() - shoff) return false;
  o.sections.resize(shnum);
  for (size_t i = 0; i < shnum; ++i) {
    InSection& s = o.sections[i];
    const size_t h = static_cast<size_t>(shoff) + i * kSectionBytes;
    s.type = static_cast<uint32_t>(Read(b, h + 4, 4));
    s.flags = Read(b, h + 8, 8);
    s.offset = Read(b, h + 24, 8);
    s.size = Read(b, h + 32, 8);
    s.link = static_cast<uint32_t>(Read(b, h + 40, 4));
    s.info = static_cast<uint32_t>(Read(b, h + 44, 4));
    // ELF lets 0 mean no alignment; it becomes 1 so that AlignUp's mask works.
    s.align = std::max<uint64_t>(Read(b, h + 48, 8), 1);
    s.entsize = Read(b, h + 56, 8);
    if ((s.align & (s.align - 1)) != 0 || (s.flags & (kFlagLinkOrder | kFlagGroup | kFlagCompressed)) != 0) return false;
    // NOBITS sections take no bytes in the file, so their size is not held against it. For the
    // others this check is what lets later steps take substrings and read entries without testing
    // bounds again.
    if (s.type != kTypeNobits && (s.offset > b.size() || s.size > b.size() - s.offset)) return false;
    if ((s.flags & kFlagMerge) != 0 && s.entsize == 0) return false;
    if (s.type == kTypeSymtab) {
      if (o.symtab != 0) return false;
      o.symtab = i;
    } else if (!IsContent(s.type) && s.type != kTypeStrtab && s.type != kTypeRela && !(i == 0 && s.type == kTypeNull)) {
      // A null section is accepted at index 0 alone; an unknown kind ends the join instead of
      // being dropped.
      return false;
    }
  }
  const InSection& names = o.sections[shstrndx];
  if (names.type != kTypeStrtab) return false;
  const std::string_view nameTable = b.substr(static_cast<size_t>(names.offset), static_cast<size_t>(names.size));
  for (size_t i = 1; i < shnum; ++i)
    if (!NameAt(nameTable, Read(b, static_cast<size_t>(shoff) + i * kSectionBytes, 4), o.sections[i].name))
      return false;
  if (o.symtab == 0) return false;
  const InSection& st = o.sections[o.symtab];
  if (st.entsize != kSymbolBytes || st.size % kSymbolBytes != 0 || st.link == 0 || st.link >= shnum) return false;
  const InSection& strings = o.sections[st.link];
  if (strings.type != kTypeStrtab) return false;
  o.strings = b.substr(static_cast<size_t>(strings.offset), static_cast<size_t>(strings.size));
  o.symbols = st.size / kSymbolBytes;
  o.firstGlobal = st.info;
  // Symbol 0 is the null local, so the first global is at least 1; it equals the symbol count when
  // there are no globals.
  if (o.symbols == 0 || o.symbols > UINT32_MAX || o.firstGlobal == 0 || o.firstGlobal > o.symbols) return false;
  // One relocation section at most for each section, against the symbols.
  std::vector<uint8_t> relocated(shnum, 0);
  for (const InSection& s : o.sections) {
    if (s.type != kTypeRela) continue;
    if (s.link != o.symtab || s.info == 0 || s.info >= shnum || !IsContent(o.sections[s.info].type)) return false;
    // Whole entries let the relocation loop step by 24 and end exactly at the section's end. The
    // counter refuses a second table for the same target.
    if (s.entsize != kRelaBytes || s.size % kRelaBytes != 0 || relocated[s.info]++ != 0) return false;
  }
  o.symbolOut.assign(o.symbols, 0);
  o.symbolGlobal.assign(o.symbols, 0);
  return true;
}

// Except for NOBITS, `bytes` is kept exactly `size` long, so a place computed from `size` is also
// an offset into `bytes`.
struct OutSection {
  std::string_view name;
  uint32_t type = 0;
  uint64_t flags = 0, entsize = 0, align = 1, size = 0;
  std::string bytes;   // none for NOBITS
  std::string relas;   // its relocations
  int64_t symbol = -1;  // its section symbol, once one is asked for
};

// One symbol's fields.
struct Symbol {
  uint32_t name = 0;
  uint8_t info = 0, other = 0;
  uint16_t index = 0;
  uint64_t value = 0, size = 0;
};

// `k` must be below `o.symbols`; it is not checked here.
Symbol SymbolAt(const InObject& o, uint64_t k) {
  const size_t at = static_cast<size_t>(o.sections[o.symtab].offset + k * kSymbolBytes);
  Symbol s;
  s.name = static_cast<uint32_t>(Read(o.bytes, at, 4));
  s.info = static_cast<uint8_t>(o.bytes[at + 4]);
  s.other = static_cast<uint8_t>(o.bytes[at + 5]);
  s.index = static_cast<uint16_t>(Read(o.bytes, at + 6, 2));
  s.value = Read(o.bytes, at + 8, 8);
  s.size = Read(o.bytes, at + 16, 8);
  return s;
}

void PutSymbol(std::string& table, const Symbol& s) {
  Put(table, 4, s.name);
  table += static_cast<char>(s.info);
  table += static_cast<char>(s.other);
  Put(table, 2, s.index);
  Put(table, 8, s.value);
  Put(table, 8, s.size);
}

// How much a visibility keeps a symbol in: default, protected, hidden,
// internal. A joined symbol has the most of its parts'.
int VisibilityRank(uint8_t other) {
  // Indexed by the ELF value, whose order is not the order of strength: hidden is 2 and protected
  // is 3, yet hidden ranks 2 and protected 1.
  static const int kRank[4] = {0, 3, 2, 1};
  return kRank[other & 3];
}

// The symbol's place once joined: its section's index in the output and
// its value there; false for a section the join does not carry.
bool PlaceSymbol(const InObject& o, Symbol& s) {
  if (s.index == kIndexUndefined || s.index == kIndexAbsolute) return true;
  // Common symbols fail here too, as their index lies above any section count ReadObject accepts.
  if (s.index >= o.sections.size() || o.sections[s.index].out < 0) return false;
  const InSection& in = o.sections[s.index];
  s.value += in.at;
  // The output's header 0 is the null section, so output section 0 has index 1. A symbol at 0x10
  // in a part placed at 0x40 gets the value 0x50.
  s.index = static_cast<uint16_t>(in.out + 1);
  return true;
}

}  // namespace

bool JoinElfObjects(const std::vector<std::string>& objects, std::string& joined) {
  if (objects.empty()) return false;
  std::vector<InObject> in(objects.size());
  for (size_t i = 0; i < objects.size(); ++i) {
    if (!ReadObject(objects[i], in[i])) return false;
    // One kind of object: the same identification, machine and flags.
    if (objects[i].compare(0, 16, objects[0], 0, 16) != 0 || Read(objects[i], 0x30, 4) != Read(objects[0], 0x30, 4))
      return false;
  }

  // Each section goes after those of its name and kind before it, at its
  // own alignment.
  std::vector<OutSection> out;
  // Maps to an index, not a pointer, because `out` moves its elements as it grows. Flags and entry
  // size are in the key so that unlike sections of one name stay apart.
  std::map<std::tuple<std::string_view, uint32_t, uint64_t, uint64_t>, int32_t> byKind;
  for (InObject& o : in)
    for (InSection& s : o.sections) {
      if (!IsContent(s.type)) continue;
      auto [it, added] = byKind.emplace(std::make_tuple(s.name, s.type, s.flags, s.entsize), static_cast<int32_t>(out.size()));
      if (added) {
        out.emplace_back();
        out.back().name = s.name;
        out.back().type = s.type;
        out.back().flags = s.flags;
        out.back().entsize = s.entsize;
      }
      OutSection& t = out[static_cast<size_t>(it->second)];
      // With 13 bytes there and an alignment of 16, the part starts at 16 after 3 bytes of
      // padding.
      const uint64_t at = AlignUp(t.size, s.align);
      // Padding inside an unwind table would read as its end, and inside
      // merged entries as an entry.
      if (at != t.size && (s.type == kTypeUnwind || (s.flags & kFlagMerge) != 0)) return false;
      if (s.type != kTypeNobits) {
        // Code is padded with traps, as linkers do.
        t.bytes.resize(static_cast<size_t>(at), (s.flags & kFlagExecute) != 0 ? '\xCC' : '\0');
        t.bytes.append(o.bytes, static_cast<size_t>(s.offset), static_cast<size_t>(s.size));
      }
      t.size = at + s.size;
      t.align = std::max(t.align, s.align);
      s.out = it->second;
      s.at = at;
    }
  // Keeps each symbol's section index, the output position plus 1, within 16 bits and below the
  // reserved values.
  if (out.size() + 4 >= kIndexReserved) return false;

  // The local symbols of every object, then the global ones, each name once.
  std::string locals, globals, strings(1, '\0');
  // Counts the null symbol and then moves in step with each PutSymbol into `locals`, so it is also
  // the next local's index.
  uint32_t localCount = 1;
  PutSymbol(locals, Symbol{});
  // `at` is taken by value because the call for locals passes the same field as the offset to read
  // and the name to set.
  auto addName = [&](const InObject& o, uint32_t at, uint32_t& name) {
    std::string_view text;
    if (!NameAt(o.strings, at, text)) return false;
    name = text.empty() ? 0 : static_cast<uint32_t>(strings.size());
    if (!text.empty()) {
      strings.append(text);
      strings += '\0';
    }
    return true;
  };
  for (InObject& o : in)
    for (uint64_t k = 1; k < o.firstGlobal; ++k) {
      Symbol s = SymbolAt(o, k);
      if ((s.info >> 4) != kBindLocal || s.index == kIndexUndefined) return false;
      if ((s.info & 0xF) == kSymbolSection) {
        // Sections are named by one symbol each; what pointed into a part
        // is moved by the part's place (see the relocations).
        if (s.index >= o.sections.size() || o.sections[s.index].out < 0) return false;
        OutSection& t = out[static_cast<size_t>(o.sections[s.index].out)];
        // Created when the first part's section symbol is met and shared by later parts. Its value
        // stays 0, the start of the whole output section.
        if (t.symbol < 0) {
          Symbol section;
          section.info = kSymbolSection;
          section.index = static_cast<uint16_t>(o.sections[s.index].out + 1);
          PutSymbol(locals, section);
          t.symbol = localCount++;
        }
        o.symbolOut[k] = static_cast<uint32_t>(t.symbol);
        continue;
      }
      if (!addName(o, s.name, s.name) || !PlaceSymbol(o, s)) return false;
      PutSymbol(locals, s);
      o.symbolOut[k] = localCount++;
    }
  // Held as fields, not bytes, because a later object's definition may replace an undefined entry
  // in place.
  std::vector<Symbol> joinedGlobals;
  std::unordered_map<std::string_view, uint32_t> byName;
  for (InObject& o : in)
    for (uint64_t k = o.firstGlobal; k < o.symbols; ++k) {
      Symbol s = SymbolAt(o, k);
      const uint8_t bind = s.info >> 4;
      if (bind != kBindGlobal && bind != kBindWeak) return false;
      if (s.index >= kIndexReserved && s.index != kIndexAbsolute) return false;
      std::string_view name;
      if (!NameAt(o.strings, s.name, name) || name.empty() || !PlaceSymbol(o, s)) return false;
      auto [it, added] = byName.emplace(name, static_cast<uint32_t>(joinedGlobals.size()));
      o.symbolOut[k] = it->second;
      o.symbolGlobal[k] = 1;
      if (added) {
        if (!addName(o, static_cast<uint32_t>(name.data() - o.strings.data()), s.name)) return false;
        joinedGlobals.push_back(s);
        continue;
      }
      Symbol& j = joinedGlobals[it->second];
      if ((j.info >> 4) != bind) return false;
      if (s.index != kIndexUndefined) {
        // Two definitions of one name are refused even when both are weak.
        if (j.index != kIndexUndefined) return false;
        const uint8_t visibility = j.other & 3;
        const uint32_t keptName = j.name;
        j = s;
        j.name = keptName;
        // The definition replaces the entry but keeps the visibility gathered so far: an undefined
        // hidden reference followed by a default definition stays hidden.
        j.other = static_cast<uint8_t>((s.other & ~3) | visibility);
      }
      if (VisibilityRank(s.other) > VisibilityRank(j.other))
        j.other = static_cast<uint8_t>((j.other & ~3) | (s.other & 3));
    }
  for (const Symbol& s : joinedGlobals) PutSymbol(globals, s);

  // The relocations, each moved by its part's place and pointing at the
  // joined symbol.
  for (InObject& o : in)
    for (const InSection& r : o.sections) {
      if (r.type != kTypeRela) continue;
      const InSection& target = o.sections[r.info];
      std::string& relas = out[static_cast<size_t>(target.out)].relas;
      for (uint64_t at = r.offset; at < r.offset + r.size; at += kRelaBytes) {
        const size_t e = static_cast<size_t>(at);
        const uint64_t info = Read(o.bytes, e + 8, 8);
        const uint64_t symbol = info >> 32;
        int64_t addend = static_cast<int64_t>(Read(o.bytes, e + 16, 8));
        if (symbol >= o.symbols) return false;
        uint64_t index = 0;
        if (symbol != 0) {
          // With 5 locals, the global numbered 2 becomes symbol 7. Symbol 0 means no symbol and
          // keeps index 0.
          index = o.symbolOut[symbol] + (o.symbolGlobal[symbol] ? localCount : 0);
          const Symbol s = SymbolAt(o, symbol);
          if (symbol < o.firstGlobal && (s.info & 0xF) == kSymbolSection) {
            if (!AddsToTheAddress(static_cast<uint32_t>(info))) return false;
            // The shared section symbol marks the start of the joined section, so an addend of 8
            // into a part placed at 0x40 becomes 0x48. Named symbols need no such change, as
            // PlaceSymbol already moved their values.
            addend += static_cast<int64_t>(o.sections[s.index].at);
          }
        }
        // The offset moves by the place of the section being patched, which is separate from the
        // place of the section pointed at.
        Put(relas, 8, Read(o.bytes, e, 8) + target.at);
        Put(relas, 8, (index << 32) | (info & 0xFFFFFFFFu));
        Put(relas, 8, static_cast<uint64_t>(addend));
      }
    }

  // The file: header, contents, relocations, symbols, names, section table.
  std::string names(1, '\0');
  auto addSectionName = [&](std::string_view name) {
    const uint32_t at = static_cast<uint32_t>(names.size());
    names.append(name);
    names += '\0';
    return at;
  };
  struct Header {
    uint32_t name, type;
    uint64_t flags, offset, size;
    uint32_t link, info;
    uint64_t align, entsize;
  };
  std::vector<Header> headers(1, Header{});
  // The first object's header supplies the identification, machine, flags and entry sizes; the
  // section table's offset, count and name index are overwritten at the end.
  joined.assign(objects[0], 0, kHeaderBytes);
  auto place = [&](const std::string& bytes, uint64_t align) {
    joined.resize(static_cast<size_t>(AlignUp(joined.size(), align)), '\0');
    const uint64_t at = joined.size();
    joined += bytes;
    return at;
  };
  for (const OutSection& t : out) {
    // NOBITS records an aligned offset but adds nothing to the file.
    const uint64_t at = t.type == kTypeNobits ? AlignUp(joined.size(), t.align) : place(t.bytes, t.align);
    headers.push_back({addSectionName(t.name), t.type, t.flags, at, t.size, 0, 0, t.align, t.entsize});
  }
  size_t relocated = 0;
  for (const OutSection& t : out) relocated += t.relas.empty() ? 0 : 1;
  // Needed before the symbol table's header exists, as relocation headers link to it. With 3
  // content sections, 2 of them relocated, these take 1 to 3 and 4 to 5, and the symbol table is
  // 6.
  const uint32_t symtabIndex = static_cast<uint32_t>(1 + out.size() + relocated);
  for (size_t i = 0; i < out.size(); ++i) {
    if (out[i].relas.empty()) continue;
    const std::string name = ".rela" + std::string(out[i].name);
    headers.push_back({addSectionName(name), kTypeRela, kFlagInfoLink, place(out[i].relas, 8), out[i].relas.size(),
                       symtabIndex, static_cast<uint32_t>(i + 1), 8, kRelaBytes});
  }
  const std::string symbols = locals + globals;
  // The link is the string table, pushed next; the info field is the index of the first global,
  // which equals the local count.
  headers.push_back({addSectionName(".symtab"), kTypeSymtab, 0, place(symbols, 8), symbols.size(), symtabIndex + 1,
                     localCount, 8, kSymbolBytes});
  headers.push_back({addSectionName(".strtab"), kTypeStrtab, 0, place(strings, 1), strings.size(), 0, 0, 1, 0});
  // Added before the table is placed, so that the bytes and size written include the table's own
  // name.
  const uint32_t shstrtab = addSectionName(".shstrtab");
  headers.push_back({shstrtab, kTypeStrtab, 0, place(names, 1), names.size(), 0, 0, 1, 0});
  joined.resize(static_cast<size_t>(AlignUp(joined.size(), 8)), '\0');
  const uint64_t shoff = joined.size();
  for (const Header& h : headers) {
    Put(joined, 4, h.name);
    Put(joined, 4, h.type);
    Put(joined, 8, h.flags);
    Put(joined, 8, 0);
    Put(joined, 8, h.offset);
    Put(joined, 8, h.size);
    Put(joined, 4, h.link);
    Put(joined, 4, h.info);
    Put(joined, 8, h.align);
    Put(joined, 8, h.entsize);
  }
  Write(joined, 0x28, 8, shoff);
  Write(joined, 0x3C, 2, headers.size());
  // The section name table was pushed last, so its index is the count less one.
  Write(joined, 0x3E, 2, headers.size() - 1);
  return true;
}

}  // namespace vexa
