// The runtime-library inventory: ids, names, types, decorations, look-up,
// declaration into a MIR module and the --dump-rtl listing.
#include <gtest/gtest.h>

#include <sstream>

#include "symbols/rtl/rtl_inventory.h"
#include "src/mir/rtl_kinds.h"

namespace vexa {
namespace rtl_inventory_test {

// Ids count from 1 and lines from 0, so entry id stands on lines[id - 1]: lines[2] is id 3,
// vx_StrInit.
TEST(RuntimeInventory, ListingHasOneLinePerEntryAndAClosingLine) {
  std::string text = DumpRuntimeInventory(false);
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // 570 entries and the closing "rtl:" line make 571. This is an ASSERT because the indexing below
  // would run past the vector if lines were missing.
  ASSERT_EQ(lines.size(), 571u);
  EXPECT_EQ(lines[0], "vx_Init void (i32, ptr, i32)");
  EXPECT_EQ(lines[1], "vx_End void (i32)");
  EXPECT_EQ(lines[2], "vx_StrInit ptr (ptr, i64, ptr, i64, i32)");
  EXPECT_EQ(lines[24], "vx_FileGetLarge i32 (i32, i64, ptr, i64)");
  EXPECT_EQ(lines[189], "vx_CHR ptr (i32, ...)");
  EXPECT_EQ(lines[352], "vx_FileCloseAll i32 ()");
  EXPECT_EQ(lines[552], "vx_ThreadCall ptr (ptr, i32, i64, i32, ...)");
  EXPECT_EQ(lines[569], "vx_LEFTSELF void (ptr, i64)");
  EXPECT_EQ(lines[570], "rtl: 570 entries");
  EXPECT_EQ(text.back(), '\n');
  // Every line is "name result (params)", with ids in order.
  for (uint32_t id = 1; id <= kRtlCount; ++id) {
    EXPECT_EQ(kRtlEntries[id - 1].id, id);
    // rfind with position 0 can match at the start alone, so this is a prefix test; the added
    // space stops a longer name with the same beginning from passing.
    EXPECT_EQ(lines[id - 1].rfind(RtlDecoratedName(id, false) + " ", 0), 0u) << id;
  }
  std::string t32 = DumpRuntimeInventory(true);
  // The 45 characters take in the newline, so nothing may follow the closing parenthesis. The two
  // i64 parameters of the other listing are i32 here, and five parameters of 4 bytes give the @20.
  EXPECT_EQ(t32.substr(t32.find("_vx_StrInit@20")).substr(0, 45), "_vx_StrInit@20 ptr (ptr, i32, ptr, i32, i32)\n");
}

// The 32-bit form puts an underscore before the name and, for many entries, the argument bytes
// after an @. An empty parameter list still gets @0, while the variadic vx_CHR gets no byte count.
TEST(RuntimeInventory, DecoratedNames) {
  struct Case {
    uint32_t id;
    const char* with32;
    const char* without;
  } cases[] = {
      {3, "_vx_StrInit@20", "vx_StrInit"},     {25, "_vx_FileGet@16", "vx_FileGetLarge"},
      {353, "_vx_FileCloseAll@0", "vx_FileCloseAll"}, {405, "_vx_Randomize@12", "vx_Randomize"},
      {486, "__setjmp@8", "_setjmp"},          {212, "_atan2", "atan2"},
      {213, "_atan2f@8", "atan2f"},            {190, "_vx_CHR", "vx_CHR"},
      {569, "___main", "__main"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RtlDecoratedName(c.id, true), c.with32) << c.id;
    EXPECT_EQ(RtlDecoratedName(c.id, false), c.without) << c.id;
  }
}

TEST(RuntimeInventory, TableFacts) {
  int variadic = 0, empty = 0;
  size_t longest = 0;
  for (uint32_t id = 1; id <= kRtlCount; ++id) {
    std::string sig = RtlSignature(id);
    // find gives the first dot, so its being the last character proves that a signature has at
    // most one variadic marker, at its end.
    if (sig.find('.') != std::string::npos) {
      ++variadic;
      EXPECT_EQ(sig.find('.'), sig.size() - 1) << id;
    }
    if (sig.empty()) ++empty;
    longest = std::max(longest, RtlLinkName(id, false).size());
    // Look-up ignores case, so this round trip also proves that no two link names differ in case
    // alone: one of them would come back with the other's id.
    EXPECT_EQ(RtlLookup(RtlLinkName(id, false)), id);
    // Ids 25 to 34 are left out because their names may depend on the target: id 25 is
    // vx_FileGetLarge in one form and vx_FileGet in the other.
    if (id < 25 || id > 34) {
      EXPECT_EQ(RtlLinkName(id, true), RtlLinkName(id, false));
    }
  }
  EXPECT_EQ(variadic, 7);
  EXPECT_EQ(empty, 25);
  EXPECT_EQ(longest, 23u);
  // The variadic marker counts as a parameter here: vx_CHR (i32, ...) has 2. Its kind, asked for
  // below as parameter 1, is kMirVoid.
  EXPECT_EQ(RtlParamCount(190), 2);
  EXPECT_EQ(RtlParamCount(553), 5);
  // Ids on either side of the range 1 to 570 give a count of 0.
  EXPECT_EQ(RtlParamCount(0), 0);
  EXPECT_EQ(RtlParamCount(571), 0);
  EXPECT_EQ(RtlParamKind(190, 1, false), kMirVoid);
  EXPECT_EQ(RtlParamKind(3, -1, false), kMirVoid);
  EXPECT_EQ(RtlParamKind(3, 1, true), kMirI32);
  EXPECT_EQ(RtlLinkName(0, false), "");
  EXPECT_EQ(RtlLetterKind("z", false), kMirI64);
  EXPECT_EQ(RtlLetterKind("S", false), kMirI16);
  EXPECT_EQ(RtlLetterKind("x", false), kMirVoid);
}

TEST(RuntimeInventory, LookupIgnoresCaseAndFollowsAliases) {
  EXPECT_EQ(RtlLookup("VX_THREADCREATE"), 419u);
  // This name finds id 490, although id 25 also carries it in its 32-bit form.
  EXPECT_EQ(RtlLookup("vx_FileGet"), 490u);
  EXPECT_EQ(RtlLookup("vx_memmove"), 562u);
  EXPECT_EQ(RtlLookup("VX___MAIN"), 569u);
  EXPECT_EQ(RtlLookup("vx_pow"), 214u);
  // Spaces are not trimmed. 0 is the answer for an unknown name, which works because ids start at
  // 1.
  EXPECT_EQ(RtlLookup(" vx_Init"), 0u);
  EXPECT_EQ(RtlLookup(""), 0u);
}

// The assertion procedure takes its line as a 64-bit value on every target,
// as the prelude declares it.
TEST(RuntimeInventory, AssertLineIs64Bit) {
  EXPECT_EQ(RtlParamKind(449, 1, false), kMirI64);
  EXPECT_EQ(RtlParamKind(449, 1, true), kMirI64);
}

TEST(RuntimeInventory, DeclareIntoAModuleOncePerName) {
  MirModule module;
  // Looks the name up before creating anything, so a repeated call returns the first index and
  // adds no second function.
  auto declare = [&](uint32_t id, bool marks) {
    int32_t name = static_cast<int32_t>(id);  // stands in for an interned id
    int32_t index = FindFirstMirFunction(module, name);
    if (index >= 0) return index;
    MirFunction* fn = NewMirFunction(module, name, RtlResultKindOf(id, false));
    RtlDeclare(fn, id, false, marks);
    return FindFirstMirFunction(module, name);
  };
  int32_t chr = declare(190, false);
  EXPECT_EQ(declare(190, false), chr);
  EXPECT_EQ(module.functions.size(), 1u);
  const MirFunction& f = *module.functions[static_cast<size_t>(chr)];
  // RtlParamCount gives 2 for this id, but the declared function has one real parameter, and the
  // marker becomes isVariadic.
  EXPECT_EQ(f.paramCount, 1);
  EXPECT_EQ(f.isVariadic, 1);
  EXPECT_EQ(f.retType, kMirPtr);
  int32_t hex = declare(121, true);  // vx_HEX_b p(B)
  EXPECT_EQ(module.functions[static_cast<size_t>(hex)]->params.at(0).ext, 2);
  int32_t vb = declare(554, true);  // vx_VALBOOL b(p)
  EXPECT_EQ(module.functions[static_cast<size_t>(vb)]->retExt, 1);
  // A null function must be tolerated. There is no result to check, so a crash would be the
  // failure.
  RtlDeclare(nullptr, 1, false, true);
  EXPECT_EQ(FindFirstMirFunction(module, -1), -1);
  EXPECT_STREQ(MirTypeName(19), "v2i64");
  EXPECT_STREQ(MirTypeName(20), "?");
}

}  // namespace rtl_inventory_test
}  // namespace vexa
