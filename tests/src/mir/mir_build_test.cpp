#include <gtest/gtest.h>

#include "src/base/fatal.h"
#include "src/base/types.h"
#include "tests/src/mir/mir_fixture.h"

namespace vexa {
namespace mir_build_test {

using MirBuild = testing::MirFixture;

TEST_F(MirBuild, NarrowConstantsAreSharedByExactText) {
  int32_t a = AddStringLiteral(m, "Hi", in);
  EXPECT_EQ(AddStringLiteral(m, "Hi", in), a);
  int32_t b = AddStringLiteral(m, "hi", in);
  EXPECT_NE(a, b);
  EXPECT_EQ(Text(m.globals[static_cast<size_t>(b)].name), "$str1");
  EXPECT_EQ(m.globals[static_cast<size_t>(b)].text, "hi");
  EXPECT_EQ(m.globals.size(), 2u);
}

TEST_F(MirBuild, WideConstantsMatchTextAndUnits) {
  std::vector<int32_t> units = {0x41, 0x1F600};
  int32_t a = AddWideStringLiteral(m, "A?", units, in);
  int32_t b = AddWideStringLiteral(m, "A!", units, in);  // same units, other text
  EXPECT_NE(a, b);
  EXPECT_EQ(AddWideStringLiteral(m, "A?", units, in), a);
  int32_t e1 = AddWideStringLiteral(m, "", {}, in);
  EXPECT_EQ(AddWideStringLiteral(m, "", {}, in), e1);
  EXPECT_EQ(Text(m.globals[static_cast<size_t>(b)].name), "$wstr1");
  int32_t w = AddWideStringFromText(m, "\xC3\xA9", in);  // bytes, not decoded
  const MirGlobal& g = m.globals[static_cast<size_t>(w)];
  ASSERT_EQ(g.unitCount, 2);
  EXPECT_EQ(m.codeUnits[static_cast<size_t>(g.unitStart)], 0xC3);
  EXPECT_EQ(m.codeUnits[static_cast<size_t>(g.unitStart) + 1], 0xA9);
}

TEST_F(MirBuild, FunctionsByName) {
  EXPECT_EQ(FindMirFunction(m, Id("never")), -1);
  EXPECT_EQ(FindMirFunction(m, 1 << 20), -1);
  EXPECT_EQ(FindFirstMirFunction(m, -3), -1);
  MirFunction* f0 = NewMirFunction(m, Id("f"), kMirI32);
  NewMirFunction(m, Id("g"), kMirVoid);
  MirFunction* f2 = NewMirFunction(m, Id("f"), kMirVoid);
  EXPECT_EQ(FindMirFunction(m, Id("f")), 2);
  EXPECT_EQ(FindFirstMirFunction(m, Id("f")), 0);
  EXPECT_EQ(f2->prevByName, 1);
  EXPECT_EQ(f0->prevByName, 0);
  EXPECT_EQ(f0->tempCount, 1);
  EXPECT_EQ(f0->isDefinition, 0);
  EXPECT_EQ(f0->paramCount, 0);
  EXPECT_TRUE(f0->params.empty());
  AddMirParam(*f0, kMirAgg, 24, 0x83, 0, 0);
  AddMirParam(*f0, kMirI8, 0, 0, 0, 1);
  EXPECT_EQ(f0->paramCount, 2);
  ASSERT_EQ(f0->params.size(), 2u);
  EXPECT_EQ(f0->params[0].size, 24);
  EXPECT_EQ(f0->params[0].cls, 0x83u);
  EXPECT_EQ(f0->params[1].origType, kMirI8);
  EXPECT_EQ(f0->params[1].ext, 1);
  for (const MirParam& p : f0->params) {
    EXPECT_EQ(p.flags, 0);
    EXPECT_EQ(p.source, 0);
    EXPECT_EQ(p.sourceOffset, 0);
  }
}

TEST_F(MirBuild, TablesAndVariablesOfOneName) {
  int32_t name = Id("vt");
  int32_t var = GetGlobalVar(m, name, kMirI32, 5, 4);
  EXPECT_EQ(FindPtrTable(m, name), -1);
  int32_t table = GetPtrTable(m, name);
  EXPECT_NE(table, var);
  EXPECT_EQ(GetGlobalVar(m, name, kMirI64, 0, 8), var);  // unchanged
  EXPECT_EQ(m.globals[static_cast<size_t>(var)].varType, kMirI32);
  EXPECT_EQ(m.globals[static_cast<size_t>(var)].addrInit, -1);
  EXPECT_EQ(FindGlobalVar(m, name), var);
  EXPECT_EQ(GetPtrTable(m, name), table);
  AddPtrNull(m, table, -1);
  AddPtrGlobal(m, table, var, -1);
  AddPtrSymbol(m, table, Id("sym"), -1);
  AddPtrGlobalOffset(m, table, var, 16);
  const MirGlobal& t = m.globals[static_cast<size_t>(table)];
  EXPECT_EQ(t.ptrCount, 4);
  EXPECT_EQ(m.ptrKinds, (std::vector<int32_t>{0, 1, 2, 3}));
  EXPECT_EQ(m.ptrValues[2], Id("sym"));
  EXPECT_EQ(m.ptrOffsets[3], 16);
  int32_t data = AddDataGlobal(m, in);
  AddDataEntry(m, data, 7, var);
  AddDataEntry(m, 99, 8, -1);  // ignored
  EXPECT_EQ(Text(m.globals[static_cast<size_t>(data)].name), "$data2");
  EXPECT_EQ(m.globals[static_cast<size_t>(data)].dataCount, 1);
  EXPECT_EQ(m.dataKeys.size(), 1u);
}

// A bad global index is the compiler's own fault: it stops the compile (here
// a hosted one, which unwinds) instead of touching memory past the list.
TEST_F(MirBuild, GlobalIndexOutsideTheListStopsTheCompile) {
  bool unwinds = FatalStopsUnwind();
  SetFatalStopsUnwind(true);
  AddStringLiteral(m, "x", in);
  EXPECT_EQ(MirGlobalAt(m, 0).text, "x");
  EXPECT_THROW(MirGlobalAt(m, 1), CompilerStop);
  EXPECT_THROW(AddPtrNull(m, -1, 0), CompilerStop);
  SetFatalStopsUnwind(unwinds);
  EXPECT_TRUE(m.ptrKinds.empty());
}

TEST_F(MirBuild, IntMapGrowsAtHalfFull) {
  IntMap map;
  EXPECT_EQ(IntMapGet(map, 5), -1);
  for (int32_t k = 1; k <= 31; ++k) IntMapPut(map, k * 7, k);
  IntMapPut(map, 7, 100);  // a replacement below the limit
  EXPECT_EQ(map.count, 31);
  IntMapPut(map, 32 * 7, 32);
  EXPECT_EQ(map.cells.size() / 2, 64u);
  IntMapPut(map, 1000, 33);
  EXPECT_EQ(map.cells.size() / 2, 128u);
  EXPECT_EQ(map.count, 33);
  EXPECT_EQ(IntMapGet(map, 7), 100);
  for (int32_t k = 2; k <= 32; ++k) EXPECT_EQ(IntMapGet(map, k * 7), k);
  EXPECT_EQ(IntMapGet(map, 1000), 33);
  EXPECT_EQ(IntMapGet(map, 3), -1);
  IntMapPut(map, -4, 9);
  EXPECT_EQ(IntMapGet(map, -4), 9);
  IntMapClear(map);
  EXPECT_EQ(IntMapGet(map, 7), -1);
  EXPECT_EQ(map.count, 0);
}

TEST(MirTypes, FromLanguageTypes) {
  InitBuiltinTypes();
  TypeTable t;
  InitTypeTable(t);
  struct Case {
    int builtin;
    MirType want;
  };
  for (Case c : std::initializer_list<Case>{{kTyByte, kMirI8}, {kTyBoolean, kMirI8}, {kTyFixustr, kMirI16},
                                            {kTyUlong, kMirI32}, {kTyInteger, kMirI64}, {kTyUlongint, kMirI64},
                                            {kTySingle, kMirF32}, {kTyDouble, kMirF64}, {kTyString, kMirAgg},
                                            {kTyCvaList, kMirAgg}, {kTyInt128, kMirI128}, {kTyZstring, kMirVoid},
                                            {kTyAny, kMirVoid}})
    EXPECT_EQ(MirTypeOf(BuiltinTypeId(c.builtin), t), c.want) << c.builtin;
  EXPECT_EQ(MirTypeOf(PointerTo(t, BuiltinTypeId(kTyZstring)), t), kMirPtr);
  EXPECT_EQ(MirTypeOf(0, t), kMirVoid);
  StringInterner in;
  InitStringInterner(in);
  EXPECT_EQ(MirTypeOf(InternType(t, kTkEnum, InternName(in, "E"), 0, 0), t), kMirI64);
  EXPECT_EQ(MirTypeOf(InternType(t, kTkUdt, InternName(in, "R"), 0, 0), t), kMirAgg);
  FreeStringInterner(in);
  FreeTypeTable(t);
}

TEST(MirOpcodes, Table) {
  EXPECT_STREQ(MirOpcodeName(0), "?");
  EXPECT_STREQ(MirOpcodeName(4), "field.addr");
  EXPECT_STREQ(MirOpcodeName(47), "nearbyint");
  EXPECT_STREQ(MirOpcodeName(69), "va.copy");
  EXPECT_STREQ(MirOpcodeName(70), "?");
  EXPECT_EQ(MirOperandCount(kMirOpConst), 0);
  EXPECT_EQ(MirOperandCount(kMirOpAlloca), 0);
  EXPECT_EQ(MirOperandCount(kMirOpStore), 2);
  EXPECT_EQ(MirOperandCount(kMirOpCallRtl), -1);
  EXPECT_EQ(MirOperandCount(kMirOpFuncAddr), 0);
  EXPECT_EQ(MirOperandCount(200), 0);
  EXPECT_TRUE(MirOpcodeHasResult(kMirOpConst));
  EXPECT_FALSE(MirOpcodeHasResult(kMirOpStore));
  EXPECT_TRUE(MirOpcodeHasResult(kMirOpVaArg));
  EXPECT_FALSE(MirOpcodeHasResult(kMirOpVaEnd));
  EXPECT_FALSE(MirOpcodeHasResult(kMirOpVaCopy));
  EXPECT_FALSE(MirOpcodeHasResult(0));
  EXPECT_STREQ(MirTypeName(kMirV2i64), "v2i64");
  EXPECT_STREQ(MirTypeName(20), "?");
}

TEST_F(MirBuild, TempUsesCountOperandsArgumentsAndTerminators) {
  MirFunction* fn = Def("f", kMirI32, {kMirI32});
  fn->tempCount = 4;
  MirBlock& b = fn->blocks[0];
  b.insts.push_back(Op(kMirOpAdd, kMirI32, 1, P(0), P(0)));
  b.insts.push_back(Op(kMirOpAdd, kMirI32, 2, T(1), T(1)));
  b.insts.push_back(Call(kMirOpCall, kMirI32, 3, 0, {T(2), T(1), T(9)}));  // %9 is past the counter
  MirInst addr = Call(kMirOpFuncAddr, kMirPtr, 0, 0, {T(2)});  // not a call: its pool words don't count
  b.insts.push_back(addr);
  MirInst past = Op(kMirOpCall, kMirVoid, 0);
  past.argStart = static_cast<int32_t>(m.argPool.size() / 2) - 1;  // reads the last pair, then stops
  past.argCount = 2;
  b.insts.push_back(past);
  Ret(b, T(3));
  b.termValue2 = T(0);
  std::vector<int32_t> counts;
  CountTempUses(m, *fn, counts);
  EXPECT_EQ(counts, (std::vector<int32_t>{1, 3, 2, 1, 0}));
}

TEST_F(MirBuild, WideLiteralsForUtf16RuntimeProceduresArePromoted) {
  Decl("vx_UStrAssign", kMirVoid, {kMirPtr, kMirI64});
  Decl("vx_StrAssign", kMirVoid, {kMirPtr, kMirI64});
  std::vector<int32_t> astral = {0x41, 0x1F600};
  int32_t w = AddWideStringLiteral(m, "A?", astral, in);
  int32_t w2 = AddWideStringLiteral(m, "B?", astral, in);  // same units, other text
  int32_t w3 = AddWideStringLiteral(m, "C?", astral, in);
  MirFunction* fn = Def("main", kMirVoid);
  fn->tempCount = 4;
  MirBlock& b = fn->blocks[0];
  b.insts.push_back(Const(kMirI64, 1, 2));
  b.insts.push_back(Call(kMirOpCallRtl, kMirVoid, 0, 0, {MirGlobalValue(w), T(1, kMirI64)}));
  b.insts.push_back(Const(kMirI64, 2, INT64_MIN | 2));  // the top bit is kept
  b.insts.push_back(Call(kMirOpCallRtl, kMirVoid, 0, 0, {MirGlobalValue(w2), T(2, kMirI64)}));
  b.insts.push_back(Call(kMirOpCallRtl, kMirVoid, 0, 0, {MirGlobalValue(w3), I(2, kMirI64)}));  // no const
  b.insts.push_back(Const(kMirI64, 3, 2));
  b.insts.push_back(Call(kMirOpCallRtl, kMirVoid, 0, 1, {MirGlobalValue(w), T(3, kMirI64)}));  // not vx_UStr
  Ret(b);
  PromoteUStrLiterals(m, in);
  ASSERT_EQ(m.globals.size(), 4u);
  const MirGlobal& u = m.globals[3];
  EXPECT_EQ(Text(u.name), "$ustr3");
  EXPECT_TRUE(u.isUtf16 && u.isWide && u.isString);
  EXPECT_EQ(u.text, "A?");
  ASSERT_EQ(u.unitCount, 3);
  EXPECT_EQ(std::vector<int32_t>(m.codeUnits.begin() + u.unitStart, m.codeUnits.begin() + u.unitStart + 3),
            (std::vector<int32_t>{0x41, 0xD83D, 0xDE00}));
  EXPECT_EQ(b.insts[0].imm, 3);
  EXPECT_EQ(b.insts[2].imm, INT64_MIN | 3);
  EXPECT_EQ(m.argPool[1], 3);  // first call
  EXPECT_EQ(m.argPool[5], 3);  // second call shares the constant
  EXPECT_EQ(m.argPool[9], w3);
  EXPECT_EQ(m.argPool[13], w);
  EXPECT_EQ(b.insts[5].imm, 2);
}

// Each case fills a list from the module's store, changes it as a vector
// would be changed and compares it with a vector changed so; `stays` tells
// whether the list must still use the slice it was given.
TEST_F(MirBuild, InstructionListsLeaveTheirSliceOnlyWhenGrown) {
  enum Step { kFill, kPush, kEraseFront, kInsertFront, kReserve, kClear, kMoveOut, kCopyOut, kAssign };
  struct Case {
    const char* what;
    size_t filled;
    Step step;
    size_t n;
    bool stays;
  };
  const Case cases[] = {
      {"a first fill is the slice", 5, kFill, 0, true},
      {"a second fill grows out", 5, kFill, 3, false},
      {"an append past the slice grows out", 4, kPush, 1, false},
      {"many appends", 2, kPush, 40, false},
      {"erasing keeps the slice", 6, kEraseFront, 2, true},
      {"inserting grows out", 3, kInsertFront, 2, false},
      {"reserving within the slice keeps it", 7, kReserve, 7, true},
      {"reserving past it grows out", 7, kReserve, 9, false},
      {"clearing keeps the slice", 3, kClear, 0, true},
      {"a cleared list refills its slice", 3, kAssign, 2, true},
      {"assigning more grows out", 3, kAssign, 4, false},
      {"a move carries the slice", 4, kMoveOut, 0, true},
      {"a copy has storage of its own", 4, kCopyOut, 0, false},
      {"a list longer than a chunk's quarter", 9000, kPush, 1, false},
  };
  int64_t serial = 0;
  const auto make = [&] {
    MirInst in = Op(kMirOpConst, kMirI64, 1);
    in.imm = ++serial;
    return in;
  };
  for (const Case& c : cases) {
    std::vector<MirInst> model;
    for (size_t i = 0; i < c.filled; ++i) model.push_back(make());
    MirInstList list;
    FillMirInstList(list, m.instStore, model.data(), model.size());
    ASSERT_EQ(list.capacity(), c.filled) << c.what;
    const MirInst* slice = list.data();
    std::vector<MirInst> more;
    for (size_t i = 0; i < c.n; ++i) more.push_back(make());
    MirInstList other;
    MirInstList* result = &list;
    switch (c.step) {
      case kFill:
        FillMirInstList(list, m.instStore, more.data(), more.size());
        model.insert(model.end(), more.begin(), more.end());
        break;
      case kPush:
        for (const MirInst& in : more) list.push_back(in);
        model.insert(model.end(), more.begin(), more.end());
        break;
      case kEraseFront:
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(c.n));
        model.erase(model.begin(), model.begin() + static_cast<std::ptrdiff_t>(c.n));
        break;
      case kInsertFront:
        list.insert(list.begin(), more.begin(), more.end());
        model.insert(model.begin(), more.begin(), more.end());
        break;
      case kReserve: list.reserve(c.n); break;
      case kClear:
        list.clear();
        model.clear();
        break;
      case kMoveOut:
        other = std::move(list);
        EXPECT_TRUE(list.empty() && list.capacity() == 0) << c.what;
        result = &other;
        break;
      case kCopyOut:
        other = list;
        result = &other;
        break;
      case kAssign:
        list.clear();
        list.assign(more.begin(), more.end());
        model = more;
        break;
    }
    EXPECT_EQ(result->data() == slice, c.stays) << c.what;
    ASSERT_EQ(result->size(), model.size()) << c.what;
    for (size_t i = 0; i < model.size(); ++i) EXPECT_EQ((*result)[i].imm, model[i].imm) << c.what << " " << i;
  }
}

// Slices follow one another within a chunk; a long list takes a chunk of
// its own and leaves the room of the current one for the next lists.
// A finished block's list moves into an exact slice of the store: it keeps
// its instructions and their order, drops the room doubling gave it, and
// still grows out of the slice as any list does when changed afterwards.
TEST_F(MirBuild, SettledListsKeepTheirInstructionsInAnExactSlice) {
  const auto filled = [](size_t n, int64_t from) {
    MirInstList list;
    for (size_t i = 0; i < n; ++i) {
      MirInst in = Op(kMirOpConst, kMirI64, 1);
      in.imm = from + static_cast<int64_t>(i);
      list.push_back(in);
    }
    return list;
  };
  for (size_t n : {size_t{1}, size_t{9}, size_t{300}}) {
    MirInstList list = filled(n, 100);
    ASSERT_GT(list.capacity(), n);  // doubling left room to drop
    SettleMirInstList(list, m.instStore);
    ASSERT_EQ(list.size(), n);
    EXPECT_EQ(list.capacity(), n);
    for (size_t i = 0; i < n; ++i) EXPECT_EQ(list[i].imm, 100 + static_cast<int64_t>(i)) << n << " " << i;
    // Settling again leaves the slice where it is.
    const MirInst* slice = list.data();
    SettleMirInstList(list, m.instStore);
    EXPECT_EQ(list.data(), slice);
    // Changed afterwards, it grows out and keeps what it held.
    MirInst last = Op(kMirOpConst, kMirI64, 1);
    last.imm = -1;
    list.push_back(last);
    EXPECT_NE(list.data(), slice);
    ASSERT_EQ(list.size(), n + 1);
    EXPECT_EQ(list[0].imm, 100);
    EXPECT_EQ(list[n - 1].imm, 99 + static_cast<int64_t>(n));
    EXPECT_EQ(list[n].imm, -1);
  }
  // Two settled lists do not share room.
  MirInstList a = filled(5, 0), b = filled(5, 50);
  SettleMirInstList(a, m.instStore);
  SettleMirInstList(b, m.instStore);
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(a[i].imm, static_cast<int64_t>(i));
    EXPECT_EQ(b[i].imm, 50 + static_cast<int64_t>(i));
  }
  // An emptied list of its own gives its storage back.
  MirInstList empty = filled(4, 0);
  empty.clear();
  SettleMirInstList(empty, m.instStore);
  EXPECT_EQ(empty.capacity(), 0u);
  EXPECT_TRUE(empty.empty());
}

TEST_F(MirBuild, InstructionStoreHandsOutExactSlices) {
  MirInstStore store;
  MirInst* a = TakeMirInstRoom(store, 3);
  MirInst* b = TakeMirInstRoom(store, 5);
  EXPECT_EQ(b, a + 3);
  MirInst* big = TakeMirInstRoom(store, 100000);
  EXPECT_EQ(TakeMirInstRoom(store, 1), b + 5);
  EXPECT_NE(big, b + 5);
  EXPECT_EQ(store.chunks.size(), 2u);
  // A store moved from hands out fresh room rather than its old chunk's.
  MirInstStore moved = std::move(store);
  MirInst* fresh = TakeMirInstRoom(store, 1);
  EXPECT_NE(fresh, b + 6);
  EXPECT_EQ(store.chunks.size(), 1u);
  EXPECT_EQ(TakeMirInstRoom(moved, 1), b + 6);
  // Also when its first request is a long list's.
  MirInstStore again = std::move(moved);
  TakeMirInstRoom(moved, 100000);
  EXPECT_NE(TakeMirInstRoom(moved, 1), b + 7);
  EXPECT_EQ(moved.chunks.size(), 2u);
  EXPECT_EQ(TakeMirInstRoom(again, 1), b + 7);
}

// A module's functions and their lists lie in its arena; a copy of a list
// has room of its own, and a module moved or emptied keeps what it moved
// whole.
TEST_F(MirBuild, FunctionsAndTheirListsLieInTheModulesArena) {
  MirFunction* f = NewMirFunction(m, Id("f"), kMirVoid);
  AddMirParam(*f, kMirI32, 0, 0, 0, 0);
  MirAppendSlot(f->slots, MirSlot{Id("x"), kMirI32, 0, 4, 0});
  f->blocks.emplace_back();
  f->blocks.back().name = Id("entry");
  MirArena* arena = m.arena.arena.get();
  ASSERT_NE(arena, nullptr);
  const struct {
    const char* list;
    MirArena* made;
    MirArena* copied;
  } lists[] = {
      {"params", f->params.get_allocator().arena, MirList<MirParam>(f->params).get_allocator().arena},
      {"slots", f->slots.get_allocator().arena, MirList<MirSlot>(f->slots).get_allocator().arena},
      {"blocks", f->blocks.get_allocator().arena, MirList<MirBlock>(f->blocks).get_allocator().arena},
  };
  for (const auto& c : lists) {
    EXPECT_EQ(c.made, arena) << c.list;
    EXPECT_EQ(c.copied, nullptr) << c.list;
  }
  // A long request takes a chunk of its own; the newest chunk keeps its room.
  char* small = static_cast<char*>(TakeMirArenaRoom(*arena, 1));
  const size_t chunks = arena->chunks.size();
  TakeMirArenaRoom(*arena, size_t{1} << 20);
  EXPECT_EQ(arena->chunks.size(), chunks + 1);
  EXPECT_EQ(TakeMirArenaRoom(*arena, 1), small + 16);
  MirModule moved = std::move(m);
  EXPECT_EQ(moved.arena.arena.get(), arena);
  EXPECT_EQ(moved.functions[0].get(), f);
  InitMirModule(m);
  MirList<MirSlot> kept = moved.functions[0]->slots;
  FreeMirModule(moved);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].size, 4);
}

// A switch's lists grow, copy and move as vectors do.
// The room a function's list leaves when it grows goes to the next list of
// that size, so functions lowered one after another reuse it; a list alive
// never shares its room, and every list keeps what it holds.
TEST_F(MirBuild, ArenaRoomLeftByAGrownListIsTakenAgain) {
  const auto blocksOf = [](MirFunction& f, int32_t count, int32_t base) {
    for (int32_t i = 0; i < count; ++i) {
      f.blocks.emplace_back();
      f.blocks.back().target = base + i;
    }
  };
  MirFunction* f = NewMirFunction(m, Id("f"), kMirVoid);
  f->blocks.reserve(8);
  const MirBlock* firstRoom = f->blocks.data();
  blocksOf(*f, 9, 0);  // outgrows its 8
  ASSERT_NE(f->blocks.data(), firstRoom);
  const size_t chunkCount = m.arena.arena->chunks.size();
  MirFunction* g = NewMirFunction(m, Id("g"), kMirVoid);
  g->blocks.reserve(8);
  EXPECT_EQ(g->blocks.data(), firstRoom);
  blocksOf(*g, 3, 100);
  // A third list of that size finds none left and takes new room.
  MirFunction* h = NewMirFunction(m, Id("h"), kMirVoid);
  h->blocks.reserve(8);
  EXPECT_NE(h->blocks.data(), firstRoom);
  EXPECT_NE(h->blocks.data(), g->blocks.data());
  blocksOf(*h, 2, 200);
  EXPECT_EQ(m.arena.arena->chunks.size(), chunkCount);
  ASSERT_EQ(f->blocks.size(), 9u);
  for (int32_t i = 0; i < 9; ++i) EXPECT_EQ(f->blocks[static_cast<size_t>(i)].target, i);
  ASSERT_EQ(g->blocks.size(), 3u);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(g->blocks[static_cast<size_t>(i)].target, 100 + i);
  ASSERT_EQ(h->blocks.size(), 2u);
  EXPECT_EQ(h->blocks[1].target, 201);
  // A freed function gives its lists' room back too.
  const MirBlock* gRoom = g->blocks.data();
  FreeMirFunction(*g);
  MirFunction* k = NewMirFunction(m, Id("k"), kMirVoid);
  k->blocks.reserve(8);
  EXPECT_EQ(k->blocks.data(), gRoom);
}

TEST_F(MirBuild, CaseListsGrowCopyAndMove) {
  struct Case {
    const char* what;
    size_t pushed;
    bool moveOut;
  };
  const Case cases[] = {{"empty", 0, false}, {"within the first room", 3, false}, {"past it", 9, false},
                        {"many", 100, false}, {"moved", 20, true}};
  for (const Case& c : cases) {
    MirWordList<int64_t> list;
    std::vector<int64_t> model;
    for (size_t i = 0; i < c.pushed; ++i) {
      list.push_back(static_cast<int64_t>(i) * 7 - 3);
      model.push_back(static_cast<int64_t>(i) * 7 - 3);
    }
    MirWordList<int64_t> copy = list;
    if (!copy.empty()) copy[0] = 99;  // the copy is its own
    MirWordList<int64_t> moved;
    if (c.moveOut) {
      moved = std::move(list);
      EXPECT_TRUE(list.empty()) << c.what;
    }
    const MirWordList<int64_t>& result = c.moveOut ? moved : list;
    EXPECT_EQ(std::vector<int64_t>(result.begin(), result.end()), model) << c.what;
    EXPECT_EQ(copy.size(), model.size()) << c.what;
  }
  MirWordList<int32_t> targets = {4, 5};
  targets = {1, 2, 3};
  EXPECT_EQ(std::vector<int32_t>(targets.begin(), targets.end()), (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(MirBuild, BlockHelpersCopyAndRelease) {
  MirBlock b;
  InitMirBlock(b);
  MirAppendInst(b.insts, Op(kMirOpAdd, kMirI32, 1));
  b.caseTargets = {1, 2};
  b.caseValues = {5, 6};
  b.termKind = kMirTermSwitch;
  MirBlock c;
  CopyMirBlock(c, b);
  FreeMirBlock(b);
  EXPECT_TRUE(b.insts.empty() && b.caseTargets.empty() && b.termKind == kMirTermNone);
  EXPECT_EQ(c.insts.size(), 1u);
  EXPECT_EQ(std::vector<int64_t>(c.caseValues.begin(), c.caseValues.end()), (std::vector<int64_t>{5, 6}));
  MirList<MirSlot> slots;
  MirAppendSlot(slots, MirSlot{Id("x"), kMirI32, 0, 4, 0});
  EXPECT_GE(slots.capacity(), 8u);
}

// Packing keeps every field of every instruction, the room shared by the
// immediates and a call's arguments included, with the order of the
// instructions in their blocks, and every field of the slots and blocks;
// unpacked lists are exact slices of the store, and a record larger than a
// chunk takes one of its own.
TEST_F(MirBuild, PackedFunctionsComeBackFieldForField) {
  const auto same = [](const MirInst& x, const MirInst& y) {
    return x.op == y.op && x.type == y.type && x.result == y.result && x.a.kind == y.a.kind &&
           x.a.type == y.a.type && x.a.payload == y.a.payload && x.b.kind == y.b.kind && x.b.type == y.b.type &&
           x.b.payload == y.b.payload && x.callee == y.callee && x.line == y.line && x.imm == y.imm &&
           x.immHigh == y.immHigh && x.alias == y.alias;
  };
  MirInst wide = Const(kMirI128, 3, INT64_MIN);
  wide.immHigh = INT64_MAX;
  MirInst real = Op(kMirOpConst, kMirF64, 4);
  real.fimm = -0.1;
  real.line = -5;
  MirInst call = Call(kMirOpCall, kMirI64, 9, 0, {P(0), I(-7), T(4, kMirF64)});
  call.tailStart = 1;
  call.line = INT32_MAX;
  call.alias = kMirAliasNotStringFields;
  MirInst mark = Op(kMirOpNone, kMirVoid, 0);
  mark.callee = INT32_MIN;
  mark.imm = -1;
  mark.tailStart = 12;
  MirInst field = Op(kMirOpStore, kMirVoid, 0, MirSlotValue(2), MirUndefValue(kMirI8));
  field.alias = kMirAliasStringFields;
  const std::vector<MirInst> kinds = {Op(kMirOpAdd, kMirI32, 1, P(0), I(INT32_MIN)), wide, real, call, mark,
                                      field, Const(kMirI64, 2, 0)};
  MirFunction* small = Def("small", kMirVoid, {kMirI32}, 3);  // its middle block stays empty
  MirFunction* none = Def("none", kMirVoid, {}, 2);           // blocks without instructions
  MirFunction* large = Def("large", kMirVoid, {}, 2);
  std::vector<std::vector<MirInst>> model[3];
  model[0] = {kinds, {}, {kinds[3], kinds[1]}};
  model[1] = {{}, {}};
  model[2] = {{}, {}};
  for (int32_t i = 0; i < 150000; ++i) {
    MirInst in = kinds[static_cast<size_t>(i) % kinds.size()];
    in.result = in.result ? i + 1 : 0;
    in.line = i / 3;
    model[2][static_cast<size_t>(i) % 2].push_back(in);
  }
  MirFunction* fns[3] = {small, none, large};
  // Every field of a slot and of a block's terminator, extreme values
  // included, and a switch's words.
  const std::vector<MirSlot> slots = {{Id("x"), kMirI32, 7, 4, 12}, {INT32_MAX, kMirAgg, -1, INT32_MAX, INT32_MIN}};
  for (const MirSlot& slot : slots) MirAppendSlot(small->slots, slot);
  small->blocks[0].termKind = kMirTermCondBr;
  small->blocks[0].termValue = T(1, kMirI8);
  small->blocks[0].target = 1;
  small->blocks[0].target2 = 2;
  small->blocks[1].termKind = kMirTermSwitch;
  small->blocks[1].termValue = MirIntValue(INT32_MIN, kMirI64);
  small->blocks[1].termValue2 = MirUndefValue(kMirF64);
  small->blocks[1].target2 = 2;
  small->blocks[1].caseValues = {INT64_MIN, 0, INT64_MAX};
  small->blocks[1].caseTargets = {0, 2, 1};
  small->blocks[2].termKind = kMirTermRet;
  const std::vector<int32_t> names = {small->blocks[0].name, small->blocks[1].name, small->blocks[2].name};
  // The small function's last block has staged instructions behind the
  // ones its list holds.
  std::vector<MirInst> tails[3] = {{}, {}, {kinds[1]}};
  model[0][2].push_back(kinds[1]);
  for (size_t f = 0; f < 3; ++f)
    for (size_t b = 0; b < model[f].size(); ++b) {
      const size_t own = f == 0 && b == 2 ? model[f][b].size() - 1 : model[f][b].size();
      for (size_t i = 0; i < own; ++i) fns[f]->blocks[b].insts.push_back(model[f][b][i]);
    }
  PackMirFunction(m, 0, tails, 3);
  PackMirFunction(m, 1, nullptr, 0);
  PackMirFunction(m, 2, nullptr, 0);
  for (MirFunction* fn : fns) EXPECT_TRUE(fn->blocks.capacity() == 0 && fn->slots.capacity() == 0);
  ASSERT_EQ(m.packed.chunks.size(), 2u);  // the large record has a chunk of its own
  UnpackMirModule(m);
  EXPECT_TRUE(m.packed.chunks.empty());
  ASSERT_EQ(small->slots.size(), slots.size());
  for (size_t i = 0; i < slots.size(); ++i) {
    const MirSlot& x = small->slots[i];
    EXPECT_TRUE(x.name == slots[i].name && x.type == slots[i].type && x.langType == slots[i].langType &&
                x.size == slots[i].size && x.symbol == slots[i].symbol)
        << i;
  }
  EXPECT_TRUE(none->slots.empty());
  ASSERT_EQ(none->blocks.size(), 2u);
  ASSERT_EQ(small->blocks.size(), 3u);
  for (size_t b = 0; b < 3; ++b) EXPECT_EQ(small->blocks[b].name, names[b]);
  const MirBlock &b0 = small->blocks[0], &b1 = small->blocks[1];
  EXPECT_TRUE(b0.termKind == kMirTermCondBr && b0.termValue.kind == kMirValTemp && b0.termValue.payload == 1 &&
              b0.termValue.type == kMirI8 && b0.target == 1 && b0.target2 == 2);
  EXPECT_TRUE(b1.termKind == kMirTermSwitch && b1.termValue.kind == kMirValInt && b1.termValue.payload == INT32_MIN &&
              b1.termValue2.kind == kMirValUndef && b1.termValue2.type == kMirF64 && b1.target2 == 2);
  EXPECT_EQ(std::vector<int64_t>(b1.caseValues.begin(), b1.caseValues.end()),
            (std::vector<int64_t>{INT64_MIN, 0, INT64_MAX}));
  EXPECT_EQ(std::vector<int32_t>(b1.caseTargets.begin(), b1.caseTargets.end()), (std::vector<int32_t>{0, 2, 1}));
  EXPECT_EQ(small->blocks[2].termKind, kMirTermRet);
  for (size_t f = 0; f < 3; ++f)
    for (size_t b = 0; b < model[f].size(); ++b) {
      const MirInstList& list = fns[f]->blocks[b].insts;
      ASSERT_EQ(list.size(), model[f][b].size()) << f << " " << b;
      EXPECT_EQ(list.capacity(), list.size()) << f << " " << b;
      for (size_t i = 0; i < list.size(); ++i) ASSERT_TRUE(same(list[i], model[f][b][i])) << f << " " << b << " " << i;
    }
  EXPECT_EQ(fns[0]->blocks[0].insts[2].fimm, -0.1);
  EXPECT_EQ(fns[0]->blocks[0].insts[3].tailStart, 1);
}

// A packed function that gained a block or a slot before it was unpacked
// stops the compile rather than losing either.
TEST_F(MirBuild, PackedFunctionChangedSinceStopsTheCompile) {
  SetFatalStopsUnwind(true);
  for (bool addBlock : {true, false}) {
    MirRig rig;
    MirFunction* fn = rig.Def("f", kMirVoid, {}, 1);
    fn->blocks[0].insts.push_back(Const(kMirI32, 1, 5));
    PackMirFunction(rig.m, 0, nullptr, 0);
    if (addBlock) fn->blocks.emplace_back();
    else MirAppendSlot(fn->slots, MirSlot{rig.Id("x"), kMirI32, 0, 4, 0});
    EXPECT_THROW(UnpackMirModule(rig.m), CompilerStop) << addBlock;
  }
  SetFatalStopsUnwind(false);
}

}  // namespace mir_build_test
}  // namespace vexa
