// Making named symbols of an ELF relocatable object local in memory: on a
// hand-built object, the bindings, the local-first order, and every
// reference by index (relocations, a section group's signature, the
// extended index table) follow the symbols; an object it cannot follow or
// a malformed one is refused and left untouched.
#include "src/driver/elf_localize.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace elf_localize_test {

using vexa::LocalizeElfSymbols;

void Put(std::string& b, size_t at, int bytes, uint64_t v) {
  if (b.size() < at + static_cast<size_t>(bytes)) b.resize(at + static_cast<size_t>(bytes), '\0');
  for (int i = 0; i < bytes; ++i) b[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

uint64_t Get(const std::string& b, size_t at, int bytes) {
  uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
  return v;
}

struct Sym {
  std::string name;
  uint8_t bind;  // 0 local, 1 global, 2 weak
  uint16_t section;
};

// Where the builder put each part, so cases can damage one of them.
struct Layout {
  size_t symtab = 0, strtab = 0, rela = 0, rel = 0, shndx = 0, sections = 0;
  static constexpr int kSymtab = 4, kRela = 2, kRel = 3, kGroup = 6, kShndx = 7;
};

// A relocatable x86-64 object: [1] .text, [2] .rela.text (a relocation
// against every symbol but the null one, addend = its index), [3] .rel.text
// (the same, REL), [4] .symtab, [5] .strtab, [6] a group signed by the
// symbol `groupSymbol`, [7] the extended index table (entry = index * 3).
std::string BuildObject(const std::vector<Sym>& syms, uint32_t firstGlobal, uint32_t groupSymbol, Layout& l) {
  std::string b(64, '\0');
  b.replace(0, 4, "\x7F" "ELF");
  b[4] = 2;
  b[5] = 1;
  b[6] = 1;
  Put(b, 16, 2, 1);     // ET_REL
  Put(b, 18, 2, 62);    // x86-64
  Put(b, 0x3A, 2, 64);  // section header size
  Put(b, 0x3C, 2, 8);
  std::string strings(1, '\0');
  std::vector<uint32_t> nameAt;
  for (const Sym& s : syms) {
    nameAt.push_back(static_cast<uint32_t>(strings.size()));
    strings += s.name;
    strings += '\0';
  }
  const size_t count = syms.size() + 1;
  const size_t text = b.size();
  b.append(16, '\x90');
  l.rela = b.size();
  for (size_t k = 1; k < count; ++k) {
    Put(b, b.size(), 8, k * 8);
    Put(b, b.size(), 8, (uint64_t{k} << 32) | 2);
    Put(b, b.size(), 8, k);
  }
  l.rel = b.size();
  for (size_t k = 1; k < count; ++k) {
    Put(b, b.size(), 8, k * 8);
    Put(b, b.size(), 8, (uint64_t{k} << 32) | 2);
  }
  l.symtab = b.size();
  b.append(24, '\0');
  for (size_t k = 1; k < count; ++k) {
    const Sym& s = syms[k - 1];
    size_t at = b.size();
    Put(b, at, 4, nameAt[k - 1]);
    Put(b, at + 4, 1, (uint64_t{s.bind} << 4) | 2);  // a function
    Put(b, at + 5, 1, s.bind ? 2 : 0);               // hidden when not local
    Put(b, at + 6, 2, s.section);
    Put(b, at + 8, 8, k * 16);
    Put(b, at + 16, 8, 4);
  }
  l.strtab = b.size();
  b += strings;
  const size_t group = b.size();
  Put(b, group, 4, 1);
  Put(b, group + 4, 4, 1);
  l.shndx = b.size();
  for (size_t k = 0; k < count; ++k) Put(b, b.size(), 4, k * 3);
  while (b.size() % 8) b.push_back('\0');
  l.sections = b.size();
  Put(b, 0x28, 8, l.sections);
  struct Header {
    uint32_t type;
    size_t offset, size;
    uint32_t link, info;
    uint64_t entsize;
  };
  const Header headers[8] = {
      {0, 0, 0, 0, 0, 0},
      {1, text, 16, 0, 0, 0},
      {4, l.rela, (count - 1) * 24, 4, 1, 24},
      {9, l.rel, (count - 1) * 16, 4, 1, 16},
      {2, l.symtab, count * 24, 5, firstGlobal, 24},
      {3, l.strtab, strings.size(), 0, 0, 0},
      {17, group, 8, 4, groupSymbol, 4},
      {18, l.shndx, count * 4, 4, 0, 4},
  };
  for (size_t i = 0; i < 8; ++i) {
    size_t at = l.sections + i * 64;
    Put(b, at + 4, 4, headers[i].type);
    Put(b, at + 24, 8, headers[i].offset);
    Put(b, at + 32, 8, headers[i].size);
    Put(b, at + 40, 4, headers[i].link);
    Put(b, at + 44, 4, headers[i].info);
    Put(b, at + 56, 8, headers[i].entsize);
  }
  return b;
}

std::string NameOf(const std::string& b, const Layout& l, size_t k) {
  return std::string(b.c_str() + l.strtab + Get(b, l.symtab + k * 24, 4));
}

size_t SectionHeader(const Layout& l, int index) { return l.sections + static_cast<size_t>(index) * 64; }

// locals first (the null symbol, two locals), then globals and weak ones.
const std::vector<Sym> kSymbols = {
    {"file.vexa", 0, 1}, {"lit", 0, 1}, {"Q1", 1, 1},   {"PUBLIC", 1, 1}, {"Q2", 2, 1},
    {"EXTERN", 1, 0},    {"Q3", 1, 1},  {"KEEP", 1, 1},
};

TEST(ElfLocalizeTest, NamedSymbolsBecomeLocalAndEveryReferenceFollowsThem) {
  Layout l;
  std::string b = BuildObject(kSymbols, 3, 7, l);  // the group is signed by Q3
  const std::string before = b;
  // EXTERN is undefined here: there is nothing of it to keep local.
  ASSERT_TRUE(LocalizeElfSymbols(b, {"Q1", "Q2", "Q3", "EXTERN", "MISSING"}));
  EXPECT_EQ(b.size(), before.size());

  const std::vector<std::string> order = {"",   "file.vexa", "lit",    "Q1",     "Q2",
                                          "Q3", "PUBLIC",    "EXTERN", "KEEP"};
  const std::vector<int> binds = {0, 0, 0, 0, 0, 0, 1, 1, 1};
  for (size_t k = 0; k < order.size(); ++k) {
    EXPECT_EQ(NameOf(b, l, k), order[k]) << k;
    EXPECT_EQ(static_cast<unsigned char>(b[l.symtab + k * 24 + 4]) >> 4, binds[k]) << order[k];
  }
  // The symbol's own fields travel with it: type, visibility, section, value.
  EXPECT_EQ(static_cast<unsigned char>(b[l.symtab + 4 * 24 + 4]) & 0xF, 2);
  EXPECT_EQ(Get(b, l.symtab + 4 * 24 + 5, 1), 2u);
  EXPECT_EQ(Get(b, l.symtab + 4 * 24 + 8, 8), 5u * 16) << "Q2 was symbol 5";
  EXPECT_EQ(Get(b, SectionHeader(l, Layout::kSymtab) + 44, 4), 6u) << "the first global";

  // Relocation k was written against old symbol k (its addend and offset
  // say which): it must still name the same symbol.
  for (size_t k = 1; k < order.size(); ++k) {
    uint64_t rela = Get(b, l.rela + (k - 1) * 24 + 8, 8);
    size_t old = Get(b, l.rela + (k - 1) * 24 + 16, 8);
    EXPECT_EQ(NameOf(b, l, rela >> 32), NameOf(before, l, old)) << "rela " << k;
    EXPECT_EQ(rela & 0xFFFFFFFFu, 2u);
    uint64_t rel = Get(b, l.rel + (k - 1) * 16 + 8, 8);
    EXPECT_EQ(NameOf(b, l, rel >> 32), NameOf(before, l, k)) << "rel " << k;
  }
  EXPECT_EQ(NameOf(b, l, Get(b, SectionHeader(l, Layout::kGroup) + 44, 4)), "Q3");
  for (size_t k = 0; k < order.size(); ++k) {
    size_t old = Get(b, l.shndx + k * 4, 4) / 3;
    EXPECT_EQ(NameOf(before, l, old), order[k]) << "extended index " << k;
  }
  // Nothing else of the file changed.
  for (size_t at : {size_t{0}, l.strtab, l.sections})
    EXPECT_EQ(b.substr(at, 16), before.substr(at, 16));
}

TEST(ElfLocalizeTest, AnObjectWithNothingToLocalizeStaysAsItIs) {
  Layout l;
  std::string b = BuildObject(kSymbols, 3, 7, l);
  const std::string before = b;
  EXPECT_TRUE(LocalizeElfSymbols(b, {"lit", "EXTERN", "NONE"}));
  EXPECT_EQ(b, before);
}

// Each case damages one thing; the object must be refused and left as it
// was, with no read outside it.
TEST(ElfLocalizeTest, ObjectsItCannotFollowOrMalformedOnesAreRefusedUntouched) {
  struct Case {
    const char* what;
    void (*damage)(std::string& b, const Layout& l);
  };
  const Case cases[] = {
      {"not ELF", [](std::string& b, const Layout&) { b[1] = 'X'; }},
      {"32-bit", [](std::string& b, const Layout&) { b[4] = 1; }},
      {"big-endian", [](std::string& b, const Layout&) { b[5] = 2; }},
      {"not relocatable", [](std::string& b, const Layout&) { Put(b, 16, 2, 2); }},
      {"section headers past the end", [](std::string& b, const Layout& l) { Put(b, 0x28, 8, l.sections + 64); }},
      {"section header offset wraps", [](std::string& b, const Layout&) { Put(b, 0x28, 8, ~uint64_t{0} - 8); }},
      {"odd section header size", [](std::string& b, const Layout&) { Put(b, 0x3A, 2, 40); }},
      {"no sections counted", [](std::string& b, const Layout&) { Put(b, 0x3C, 2, 0); }},
      {"symbols past the end",
       [](std::string& b, const Layout& l) { Put(b, SectionHeader(l, Layout::kSymtab) + 24, 8, b.size() - 8); }},
      {"symbol table size wraps",
       [](std::string& b, const Layout& l) { Put(b, SectionHeader(l, Layout::kSymtab) + 32, 8, ~uint64_t{0} - 23); }},
      {"symbol table not whole entries",
       [](std::string& b, const Layout& l) { Put(b, SectionHeader(l, Layout::kSymtab) + 32, 8, 9 * 24 - 1); }},
      {"first global past the symbols",
       [](std::string& b, const Layout& l) { Put(b, SectionHeader(l, Layout::kSymtab) + 44, 4, 10); }},
      {"a global among the locals",
       [](std::string& b, const Layout& l) { Put(b, SectionHeader(l, Layout::kSymtab) + 44, 4, 4); }},
      {"a local among the globals",
       [](std::string& b, const Layout& l) { Put(b, SectionHeader(l, Layout::kSymtab) + 44, 4, 2); }},
      {"string table that is none",
       [](std::string& b, const Layout& l) { Put(b, SectionHeader(l, Layout::kSymtab) + 40, 4, 1); }},
      {"string table link past the sections",
       [](std::string& b, const Layout& l) { Put(b, SectionHeader(l, Layout::kSymtab) + 40, 4, 99); }},
      {"name past the strings", [](std::string& b, const Layout& l) { Put(b, l.symtab + 3 * 24, 4, 4000); }},
      {"name without its end",
       [](std::string& b, const Layout& l) {
         size_t strtab = SectionHeader(l, 5);
         Put(b, strtab + 32, 8, Get(b, strtab + 32, 8) - 1);  // the last name loses its NUL
       }},
      {"relocation against a symbol that does not exist",
       [](std::string& b, const Layout& l) { Put(b, l.rela + 8, 8, (uint64_t{9} << 32) | 2); }},
      {"relocations not whole entries",
       [](std::string& b, const Layout& l) { Put(b, SectionHeader(l, Layout::kRela) + 32, 8, 8 * 24 - 5); }},
      {"relocations past the end",
       [](std::string& b, const Layout& l) { Put(b, SectionHeader(l, Layout::kRel) + 24, 8, b.size() - 16); }},
      {"relocations of another symbol table",
       [](std::string& b, const Layout& l) { Put(b, SectionHeader(l, Layout::kRel) + 40, 4, 5); }},
      {"group signed by a symbol that does not exist",
       [](std::string& b, const Layout& l) { Put(b, SectionHeader(l, Layout::kGroup) + 44, 4, 9); }},
      {"extended indices of another length",
       [](std::string& b, const Layout& l) { Put(b, SectionHeader(l, Layout::kShndx) + 32, 8, 8 * 4); }},
      {"an unknown section tied to the symbols",
       [](std::string& b, const Layout& l) { Put(b, SectionHeader(l, 1) + 40, 4, 4); }},
      {"a second symbol table", [](std::string& b, const Layout& l) { Put(b, SectionHeader(l, 5) + 4, 4, 2); }},
      {"a dynamic symbol table", [](std::string& b, const Layout& l) { Put(b, SectionHeader(l, 1) + 4, 4, 11); }},
      {"a common symbol named",
       [](std::string& b, const Layout& l) { Put(b, l.symtab + 3 * 24 + 6, 2, 0xFFF2); }},
  };
  for (const Case& c : cases) {
    Layout l;
    std::string b = BuildObject(kSymbols, 3, 7, l);
    c.damage(b, l);
    const std::string damaged = b;
    EXPECT_FALSE(LocalizeElfSymbols(b, {"Q1", "Q2", "Q3", "KEEP"})) << c.what;
    EXPECT_EQ(b, damaged) << c.what;
  }
}

TEST(ElfLocalizeTest, EveryTruncationIsRefusedUntouched) {
  Layout l;
  const std::string whole = BuildObject(kSymbols, 3, 7, l);
  for (size_t n = 0; n < whole.size(); ++n) {
    std::string b = whole.substr(0, n);
    EXPECT_FALSE(LocalizeElfSymbols(b, {"Q1", "Q2"})) << n << " bytes";
    EXPECT_EQ(b, whole.substr(0, n));
  }
}

}  // namespace elf_localize_test
