/*
 * Turns chosen global and weak symbols of an ELF object into local ones by permuting its symbol
 * table inside the string. A first pass reads the section headers, finds the symbol table and its
 * names, and collects the sections that refer to symbols by index. A second picks the symbols to
 * change. Only when both have succeeded does writing start: the table is reordered, then one
 * old-to-new index map is applied to the collected sections. No bytes are added or removed, so
 * offsets read at the start hold to the end.
 */
#include "src/driver/elf_localize.h"

#include "src/driver/elf_fields.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace vexa {

namespace {

using namespace elf;

struct Section {
  uint32_t type = 0, link = 0, info = 0;
  uint64_t offset = 0, size = 0, entsize = 0;
  size_t header = 0;  // where its header lies in the file
};

// Whether the section's bytes lie inside the file (a NOBITS section has none).
bool InFile(const Section& s, size_t fileSize) {
  // Subtracting from the file size, after checking the offset against it, avoids the wraparound
  // that offset + size could have with 64-bit header values.
  return s.type != kTypeNobits && s.offset <= fileSize && s.size <= fileSize - s.offset;
}

}  // namespace

bool LocalizeElfSymbols(std::string& object, const std::unordered_set<std::string_view>& names) {
  const std::string& b = object;
  const size_t fileSize = b.size();
  if (fileSize < kHeaderBytes || b.compare(0, 4, "\x7F" "ELF") != 0) return false;
  if (b[4] != 2 || b[5] != 1 || Read(b, 16, 2) != 1) return false;  // 64-bit, little-endian, relocatable
  const uint64_t shoff = Read(b, 0x28, 8), shentsize = Read(b, 0x3A, 2), shnum = Read(b, 0x3C, 2);
  // No sections, or more than the header can count (the real count then
  // lies in section 0): nothing this reader follows.
  if (shentsize != kSectionBytes || shnum == 0) return false;
  if (shoff > fileSize || shnum * kSectionBytes > fileSize - shoff) return false;

  std::vector<Section> sections(shnum);
  // Section 0 is reserved in ELF, so 0 can stand for "none found".
  size_t symtab = 0;
  for (size_t i = 0; i < shnum; ++i) {
    Section& s = sections[i];
    s.header = static_cast<size_t>(shoff) + i * kSectionBytes;
    s.type = static_cast<uint32_t>(Read(b, s.header + 4, 4));
    s.offset = Read(b, s.header + 24, 8);
    s.size = Read(b, s.header + 32, 8);
    s.link = static_cast<uint32_t>(Read(b, s.header + 40, 4));
    s.info = static_cast<uint32_t>(Read(b, s.header + 44, 4));
    s.entsize = Read(b, s.header + 56, 8);
    if (s.type == kTypeDynsym) return false;
    if (s.type == kTypeSymtab) {
      if (symtab != 0) return false;
      symtab = i;
    }
  }
  if (symtab == 0) return false;
  const Section& st = sections[symtab];
  if (!InFile(st, fileSize) || st.entsize != kSymbolBytes || st.size % kSymbolBytes != 0) return false;
  const uint64_t count = st.size / kSymbolBytes;
  const uint64_t firstGlobal = st.info;
  // A symbol table's info field is the index of its first non-local symbol. It cannot be 0,
  // because entry 0 is the reserved null symbol, which is local. The upper limit lets indexes be
  // held in 32 bits.
  if (count == 0 || count > UINT32_MAX || firstGlobal == 0 || firstGlobal > count) return false;
  if (st.link == 0 || st.link >= shnum) return false;
  const Section& strtab = sections[st.link];
  if (strtab.type != kTypeStrtab || !InFile(strtab, fileSize)) return false;

  // Every other section that names symbols by index: each must be one this
  // rewriter renumbers, and every index it holds must exist.
  std::vector<size_t> tied;
  for (size_t i = 0; i < shnum; ++i) {
    const Section& s = sections[i];
    if (i == symtab || s.link != symtab) {
      if (s.type == kTypeRel || s.type == kTypeRela || s.type == kTypeGroup || s.type == kTypeSymtabShndx)
        return false;  // tied to no symbol table, or to another one
      continue;
    }
    if (!InFile(s, fileSize)) return false;
    if (s.type == kTypeRel || s.type == kTypeRela) {
      const uint64_t entry = s.type == kTypeRel ? kRelBytes : kRelaBytes;
      if (s.entsize != entry || s.size % entry != 0) return false;
      // The info word follows the 8-byte offset in both entry kinds; its upper 32 bits are the
      // symbol index, its lower 32 the relocation type.
      for (uint64_t at = s.offset; at < s.offset + s.size; at += entry)
        if ((Read(b, static_cast<size_t>(at + 8), 8) >> 32) >= count) return false;
    } else if (s.type == kTypeGroup) {
      // A group names its signature symbol in its header; its contents are section indexes, which
      // the reordering does not affect.
      if (s.info >= count) return false;
    } else if (s.type == kTypeSymtabShndx) {
      if (s.size != count * 4) return false;
    } else {
      return false;
    }
    tied.push_back(i);
  }

  // The symbols to make local, in their order. The format keeps the local
  // symbols first: a table that does not cannot be followed.
  std::vector<uint32_t> made;
  for (uint64_t k = 0; k < count; ++k) {
    const size_t at = static_cast<size_t>(st.offset + k * kSymbolBytes);
    const uint8_t bind = static_cast<uint8_t>(b[at + 4]) >> 4;
    // Checks both directions: a non-local before the boundary fails, and so does a local after it.
    if ((k < firstGlobal) != (bind == kBindLocal)) return false;
    if (k < firstGlobal || (bind != kBindGlobal && bind != kBindWeak)) continue;
    const uint64_t nameAt = Read(b, at, 4);
    if (nameAt >= strtab.size) return false;
    const char* start = b.data() + strtab.offset + nameAt;
    // The search stops at the end of the string table, so an unterminated last name is refused.
    const void* end = std::memchr(start, '\0', static_cast<size_t>(strtab.size - nameAt));
    if (!end) return false;
    if (!names.count(std::string_view(start, static_cast<size_t>(static_cast<const char*>(end) - start)))) continue;
    const uint16_t index = static_cast<uint16_t>(Read(b, at + 6, 2));
    if (index == kIndexUndefined) continue;  // nothing here to keep to itself
    if (index == kIndexCommon) return false;
    made.push_back(static_cast<uint32_t>(k));
  }
  // Last exit before the first write; every check that can return false has to stay above it.
  if (made.empty()) return true;

  // The new order: the locals as they were, those made local, the rest.
  std::vector<uint32_t> order, newIndex(count);
  order.reserve(count);
  for (uint32_t k = 0; k < firstGlobal; ++k) order.push_back(k);
  order.insert(order.end(), made.begin(), made.end());
  {
    std::vector<bool> isMade(count, false);
    for (uint32_t k : made) isMade[k] = true;
    for (uint32_t k = static_cast<uint32_t>(firstGlobal); k < count; ++k)
      if (!isMade[k]) order.push_back(k);
  }
  // With six symbols, firstGlobal 2 and made {3, 5}, order is 0 1 3 5 2 4, so old index 3 becomes
  // 2 and old index 2 becomes 4.
  for (uint32_t n = 0; n < count; ++n) newIndex[order[n]] = n;

  std::string& w = object;
  // The entries are permuted from a copy, since b and w are the same string and an overwritten
  // entry may still be needed.
  const std::string oldSymbols = b.substr(static_cast<size_t>(st.offset), static_cast<size_t>(st.size));
  for (uint32_t n = 0; n < count; ++n)
    w.replace(static_cast<size_t>(st.offset + uint64_t{n} * kSymbolBytes), kSymbolBytes, oldSymbols,
              static_cast<size_t>(order[n]) * kSymbolBytes, kSymbolBytes);
  for (size_t n = firstGlobal; n < firstGlobal + made.size(); ++n) {
    const size_t at = static_cast<size_t>(st.offset + n * kSymbolBytes) + 4;
    // The high four bits are the binding; the low four, the symbol's type, are kept.
    w[at] = static_cast<char>((kBindLocal << 4) | (static_cast<uint8_t>(w[at]) & 0xF));
  }
  Write(w, st.header + 44, 4, firstGlobal + made.size());

  for (size_t i : tied) {
    const Section& s = sections[i];
    if (s.type == kTypeRel || s.type == kTypeRela) {
      const uint64_t entry = s.type == kTypeRel ? kRelBytes : kRelaBytes;
      for (uint64_t at = s.offset; at < s.offset + s.size; at += entry) {
        const size_t info = static_cast<size_t>(at + 8);
        const uint64_t v = Read(w, info, 8);
        Write(w, info, 8, (uint64_t{newIndex[v >> 32]} << 32) | (v & 0xFFFFFFFFu));
      }
    } else if (s.type == kTypeGroup) {
      Write(w, s.header + 44, 4, newIndex[s.info]);
    } else {
      // This table runs parallel to the symbol table, so its words take the same permutation,
      // again from a copy.
      const std::string old = w.substr(static_cast<size_t>(s.offset), static_cast<size_t>(s.size));
      for (uint32_t n = 0; n < count; ++n)
        w.replace(static_cast<size_t>(s.offset) + size_t{n} * 4, 4, old, size_t{order[n]} * 4, 4);
    }
  }
  return true;
}

}  // namespace vexa
