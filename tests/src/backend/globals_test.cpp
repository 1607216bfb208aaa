// Globals as the IR writer lays them out: string constants of the three
// kinds, data tables, pointer tables, variables with every initialiser form,
// linkages, and module constructors and destructors with their priorities.
// A C program reads them back on this host; every target compiles them.
#include "tests/src/backend/backend_fixture.h"

namespace backendtest {
namespace globals_test {

// Builds one module with globals of many forms, then checks it in two ways: by running it with a C
// program and by searching the IR text. Build makes the module, and CReadsEveryGlobalAsWritten
// links its IR with kReader, whose output must equal kExpected line for line. The sides lean on
// each other: kReader reads the vx_ names and defines c_fn, c_value and c_log, which Build refers
// to by name, so a changed name or value has to change on both sides. The other tests look for
// linkage words in the IR and compile it to objects.
const char* kReader = R"(
#include <stdio.h>
#include <string.h>
#include <stdint.h>
struct entry { short key; void* target; };
extern struct entry* vx_table;
extern void* vx_ptrs[4];
extern const char* vx_narrow; extern const int* vx_wide; extern const unsigned short* vx_utf16;
extern signed char vx_i8; extern short vx_i16; extern int vx_i32; extern long long vx_i64; extern __int128 vx_i128;
extern float vx_f32; extern double vx_f64; extern void* vx_null; extern unsigned char vx_bytes[6];
extern char* vx_addr; extern void* vx_sym; extern void* vx_image[4]; extern long long vx_common[3];
extern int vx_once; extern int vx_hidden; extern _Thread_local int vx_tls;
extern int c_value;
void c_fn(void) {}
int c_value = 31;
int vx_read_extern(void);
int vx_inline_fn(void);
void c_log(const char* s) { printf("%s\n", s); }
int main(void) {
  printf("narrow %s\n", vx_narrow);
  printf("wide %d %d %d\n", vx_wide[0], vx_wide[1], vx_wide[2]);
  printf("utf16 %x %x %d\n", vx_utf16[0], vx_utf16[1], vx_utf16[2]);
  printf("data %d %s %d %p\n", vx_table[0].key, (char*)vx_table[0].target, vx_table[1].key, vx_table[1].target);
  printf("ptrs %p %d %d %d\n", vx_ptrs[0], vx_ptrs[1] == (void*)&vx_i32, vx_ptrs[2] == (void*)c_fn,
         (char*)vx_ptrs[3] == (char*)&vx_bytes + 2);
  printf("ints %d %d %d %lld %llx:%llx\n", vx_i8, vx_i16, vx_i32, vx_i64, (unsigned long long)(vx_i128 >> 64),
         (unsigned long long)vx_i128);
  printf("floats %g %g %p\n", vx_f32, vx_f64, vx_null);
  printf("bytes %d %d %d %d %d %d\n", vx_bytes[0], vx_bytes[1], vx_bytes[2], vx_bytes[3], vx_bytes[4], vx_bytes[5]);
  printf("addr %d sym %d\n", vx_addr == (char*)&vx_i64 + 4, vx_sym == (void*)c_fn);
  printf("image %p %d %p %d\n", vx_image[0], vx_image[1] == (void*)&vx_i16, vx_image[2], vx_image[3] == (void*)c_fn);
  printf("common %lld %lld %lld tls %d\n", vx_common[0], vx_common[1], vx_common[2], vx_tls);
  printf("once %d hidden %d extern %d inline %d\n", vx_once, vx_hidden, vx_read_extern(), vx_inline_fn());
  return 0;
}
)";

// The structors print through c_log outside main: the constructors before its first line, in
// ascending priority, and the destructor after it returns. (nil) is how glibc prints a null
// pointer with %p.
const char* kExpected =
    "ctor 101\n"
    "ctor 200\n"
    "narrow tab\there \"q\"\n"
    "wide 65 8364 0\n"
    "utf16 d83d de00 0\n"
    "data 7 tab\there \"q\" -3 (nil)\n"
    "ptrs (nil) 1 1 1\n"
    "ints -5 -300 70000 -1234567890123 7:fffffffffffffff0\n"
    "floats 1.5 -2.25 (nil)\n"
    "bytes 1 0 255 66 0 0\n"
    "addr 1 sym 1\n"
    "image 0x2a 1 (nil) 1\n"
    "common 0 0 0 tls 5\n"
    "once 9 hidden 4 extern 31 inline 12\n"
    "dtor\n";

class GlobalsTest : public BackendTest {
 protected:
  int32_t Var(const std::string& name, MirType t, int32_t size) {
    return GetGlobalVar(m_, Name(name), t, 0, size);
  }
  // Globals are kept as indices and looked up afresh for each write, so no reference has to
  // outlive a call that adds another global.
  MirGlobal& G(int32_t i) { return m_.globals[static_cast<size_t>(i)]; }
  // A pointer variable initialised with the address of global `target`.
  void PointTo(const std::string& name, int32_t target) {
    int32_t v = Var(name, kMirPtr, 8);
    G(v).addrInit = target;
  }

  // The order matters where one global names another: i32, bytes, i64 and i16 need their indices
  // before the pointer table, vx_addr and the image can take them.
  void Build() {
    int32_t narrow = AddStringLiteral(m_, "tab\there \"q\"", ctx_.interner);
    PointTo("vx_narrow", narrow);
    // The units are 65 for A and 8364 for U+20AC. The third element the reader prints is a 0 that
    // is not in this list, so the terminator has to be added when the literal is made or written.
    const int32_t wideUnits[] = {65, 0x20AC};
    int32_t wide = AddWideStringLiteral(m_, "A\u20AC", wideUnits, ctx_.interner);
    PointTo("vx_wide", wide);
    int32_t utf16 = AddWideStringLiteral(m_, "smile", std::vector<int32_t>{0xD83D, 0xDE00}, ctx_.interner);
    // The units D83D DE00, the surrogate pair of U+1F600, arrive as int32_t like the wide ones.
    // This flag marks them as 16-bit elements, which the reader's unsigned short indexing depends
    // on.
    G(utf16).isUtf16 = 1;
    PointTo("vx_utf16", utf16);

    int32_t data = AddDataGlobal(m_, ctx_.interner);
    AddDataEntry(m_, data, 7, narrow);
    // Here -1 stands for no target: the entry keeps its key, -3, and its pointer reads back as
    // null.
    AddDataEntry(m_, data, -3, -1);
    PointTo("vx_table", data);

    int32_t i8 = Var("vx_i8", kMirI8, 1);
    // hasInit goes with each value set below; vx_null and vx_private leave it unset and come out
    // as zero.
    G(i8).hasInit = 1;
    G(i8).intInit = -5;
    int32_t i16 = Var("vx_i16", kMirI16, 2);
    G(i16).hasInit = 1;
    G(i16).intInit = -300;
    int32_t i32 = Var("vx_i32", kMirI32, 4);
    G(i32).hasInit = 1;
    G(i32).intInit = 70000;
    int32_t i64 = Var("vx_i64", kMirI64, 8);
    G(i64).hasInit = 1;
    G(i64).intInit = -1234567890123LL;
    int32_t i128 = Var("vx_i128", kMirI128, 16);
    G(i128).hasInit = 1;
    // Sixteen bytes, lowest first: the first eight make fffffffffffffff0 and the 07 begins the
    // high half, so C prints 7:fffffffffffffff0. The explicit length is needed because the literal
    // holds zero bytes, where a plain C string would end.
    G(i128).bytesInit = std::string("\xF0\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x07\0\0\0\0\0\0\0", 16);
    int32_t f32 = Var("vx_f32", kMirF32, 4);
    G(f32).hasInit = 1;
    G(f32).floatInit = 1.5;
    int32_t f64 = Var("vx_f64", kMirF64, 8);
    G(f64).hasInit = 1;
    G(f64).floatInit = -2.25;
    Var("vx_null", kMirPtr, 8);
    int32_t bytes = Var("vx_bytes", kMirAgg, 6);
    G(bytes).hasInit = 1;
    // Four bytes for a global of six, so the last two must read as 0. The literal is split before
    // B because B is a hex digit and would otherwise be taken into the escape before it.
    G(bytes).bytesInit = std::string("\x01\x00\xFF" "B", 4);

    int32_t ptrs = GetPtrTable(m_, Name("vx_ptrs"));
    // With -1 the slots follow the order of the calls, from vx_ptrs[0] on.
    AddPtrNull(m_, ptrs, -1);
    AddPtrGlobal(m_, ptrs, i32, -1);
    AddPtrSymbol(m_, ptrs, Name("c_fn"), -1);
    // The last argument is a byte offset into the target, not a place in the table: the slot holds
    // the address of vx_bytes plus 2.
    AddPtrGlobalOffset(m_, ptrs, bytes, 2);

    int32_t addr = Var("vx_addr", kMirPtr, 8);
    G(addr).addrInit = i64;
    G(addr).addrOffset = 4;
    int32_t sym = Var("vx_sym", kMirPtr, 8);
    G(sym).symInit = Name("c_fn");
    int32_t image = Var("vx_image", kMirAgg, 32);
    G(image).isImage = 1;
    // Bytes between the pointer words come from the image.
    G(image).hasInit = 1;
    // Eight bytes for an image of 32: word 0 reads 0x2a, and word 2, covered by neither bytes nor
    // a pointer, reads null.
    G(image).bytesInit = std::string("\x2A\0\0\0\0\0\0\0", 8);
    // The image's pointers go on the end of a list shared with the tables, so the start is taken
    // before its first pointer is added, and no other table may add one in between.
    G(image).ptrStart = static_cast<int32_t>(m_.ptrKinds.size());
    // For an image the last argument is the byte place. The entries come out of order, 24 before
    // 8, and must land in words 3 and 1.
    AddPtrSymbol(m_, image, Name("c_fn"), 24);
    AddPtrGlobal(m_, image, i16, 8);
    int32_t common = Var("vx_common", kMirAgg, 24);
    G(common).isCommon = 1;
    int32_t once = Var("vx_once", kMirI32, 4);
    G(once).isLinkOnce = 1;
    G(once).hasInit = 1;
    G(once).intInit = 9;
    int32_t hidden = Var("vx_hidden", kMirI32, 4);
    G(hidden).isHidden = 1;
    G(hidden).hasInit = 1;
    G(hidden).intInit = 4;
    int32_t tls = Var("vx_tls", kMirI32, 4);
    G(tls).isThreadLocal = 1;
    G(tls).hasInit = 1;
    G(tls).intInit = 5;
    int32_t internal = Var("vx_private", kMirI32, 4);
    // C cannot name an internal global, so vx_read_extern carries c_value through this one; the 31
    // it returns depends on both.
    G(internal).isInternal = 1;
    int32_t ext = Var("c_value", kMirI32, 4);
    G(ext).isExtern = 1;

    FnBuilder rd = Define("vx_read_extern", kMirI32);
    rd.Store(MirGlobalValue(internal), rd.Load(kMirI32, MirGlobalValue(ext)));
    rd.Ret(rd.Load(kMirI32, MirGlobalValue(internal)));

    // A helper called before its body exists: declared first, defined later.
    int32_t early = Declare("vx_inline_fn", kMirI32, {});
    // This call is built while vx_inline_fn is a declaration alone. The Define that follows has to
    // complete the same function, so that no separate declare is left in the IR.
    FnBuilder user = Define("vx_user", kMirI32);
    user.fn->isInternal = 1;
    user.Ret(user.Call(kMirOpCall, early, kMirI32, {}));
    FnBuilder inl = Define("vx_inline_fn", kMirI32);
    inl.fn->isLinkOnce = 1;
    inl.Ret(MirIntValue(12, kMirI32));

    int32_t log = Declare("c_log", kMirVoid, {kMirPtr});
    auto structor = [&](const std::string& name, const std::string& text, bool ctor, int32_t prio) {
      FnBuilder b = Define(name, kMirVoid);
      b.fn->isInternal = 1;
      (ctor ? b.fn->isCtor : b.fn->isDtor) = 1;
      b.fn->structorPriority = prio;
      b.Call(kMirOpCall, log, kMirVoid, {MirGlobalValue(AddStringLiteral(m_, text, ctx_.interner))});
      b.Ret();
    };
    // Priority 200 is defined before 101, so the order of the printed lines comes from the
    // priority and not from the place in the module.
    structor("_GLOBAL__I", "ctor 200", true, 200);
    structor("_GLOBAL__I_early", "ctor 101", true, 101);
    // A priority of 0 is written to the table as 65535, LLVM's default priority.
    structor("_GLOBAL__D", "dtor", false, 0);
  }
};

TEST_F(GlobalsTest, CReadsEveryGlobalAsWritten) {
  Build();
  std::string ir = Lower(kTargetLinuxX64);
  ASSERT_FALSE(ir.empty()) << failure_;
  ShellRun r = LinkAndRun(ir, kReader);
  EXPECT_EQ(r.out, kExpected) << ir;
}

TEST_F(GlobalsTest, LinkagesAsTheObjectFormatHasThem) {
  Build();
  std::string ir = Lower(kTargetLinuxX64);
  EXPECT_NE(ir.find("$vx_inline_fn = comdat any"), std::string::npos);
  EXPECT_NE(ir.find("define linkonce_odr i32 @vx_inline_fn() #0 comdat"), std::string::npos);
  EXPECT_NE(ir.find("@vx_once = linkonce_odr global i32 9, comdat"), std::string::npos);
  EXPECT_NE(ir.find("@vx_common = common global [24 x i8] zeroinitializer"), std::string::npos);
  EXPECT_NE(ir.find("@vx_private = internal global i32 zeroinitializer"), std::string::npos);
  EXPECT_NE(ir.find("@vx_hidden = hidden global i32 4"), std::string::npos);
  EXPECT_NE(ir.find("@vx_tls = thread_local global i32 5"), std::string::npos);
  EXPECT_NE(ir.find("internal constant [2 x { i16, ptr }]"), std::string::npos);
  // The table keeps the order of definition, 200 first; running them by priority is left to the
  // linker and the runtime.
  EXPECT_NE(ir.find("@llvm.global_ctors = appending global [2 x { i32, ptr, ptr }] [{ i32, ptr, ptr } { i32 200,"),
            std::string::npos);
  EXPECT_NE(ir.find("@llvm.global_dtors = appending global [1 x { i32, ptr, ptr }] [{ i32, ptr, ptr } { i32 65535,"),
            std::string::npos);
  // Only the definition of the function declared before it was defined.
  EXPECT_EQ(ir.find("declare i32 @vx_inline_fn"), std::string::npos);
  // The define found above shows that the text is present; first and last match at the same place
  // show that it is there once.
  EXPECT_EQ(ir.find("i32 @vx_inline_fn() #0"), ir.rfind("i32 @vx_inline_fn() #0")) << ir;
  // Mach-O has no comdats.
  std::string macho = EmitOnly(kTargetMacosArm64);
  EXPECT_EQ(macho.find("comdat"), std::string::npos);
  for (Target t : kAllTargets) {
    // The target's number in the stem gives each target its own output file.
    ShellRun r = CompileObject(EmitOnly(t), t, "globals" + std::to_string(static_cast<int>(t)));
    EXPECT_EQ(r.code, 0) << TargetName(t) << "\n" << r.out;
  }
}

TEST_F(GlobalsTest, DllImportsAndExportsOnWindows) {
  int32_t ext = GetGlobalVar(m_, Name("imported_count"), kMirI32, 0, 4);
  G(ext).isExtern = 1;
  G(ext).isDllImport = 1;
  FnBuilder b = Define("exported", kMirI32);
  b.fn->isDllExport = 1;
  b.Ret(b.Load(kMirI32, MirGlobalValue(ext)));
  std::string ir = Lower(kTargetWindowsX64);
  EXPECT_NE(ir.find("@imported_count = external dllimport global i32"), std::string::npos) << ir;
  EXPECT_NE(ir.find("define dllexport i32 @exported()"), std::string::npos) << ir;
  EXPECT_EQ(CompileObject(ir, kTargetWindowsX64, "dll").code, 0);
  // The import and export flags are still set on the module; in IR for ELF they must leave no
  // trace.
  std::string elf = EmitOnly(kTargetLinuxX64);
  EXPECT_EQ(elf.find("dllimport"), std::string::npos);
  EXPECT_EQ(elf.find("dllexport"), std::string::npos);
}

}  // namespace globals_test
}  // namespace backendtest
