// The calling-convention table against C: records of 1 to 32 bytes mixing
// integers, singles and doubles are passed and returned both ways between
// procedures written in MIR and C functions compiled by clang, and both sides
// check the values. On this host the programs run; for the other targets the
// same modules must compile.
#include <algorithm>
#include <cstring>

#include "src/base/fatal.h"
#include "tests/src/backend/backend_fixture.h"

namespace backendtest {
namespace callconv_test {

// One fact of every parameter of a function, in order.
template <typename T>
std::vector<T> ParamFacts(const MirFunction& fn, T MirParam::*fact) {
  // The member pointer picks the fact, so one vector comparison checks a field across the whole
  // parameter list, its length included.
  std::vector<T> out;
  for (const MirParam& p : fn.params) out.push_back(p.*fact);
  return out;
}

// One member of a test record; its size is also its alignment, and its offset is counted from the
// start of the record.
struct Field {
  char letter;  // c char, s short, i int, l long, f float, d double
  int size;
  int offset;
};

struct Layout {
  std::vector<Field> fields;
  int size = 0;
  int align = 1;
};

// The default covers 'l' and 'd'. The result serves as the alignment as well.
int LetterSize(char c) {
  switch (c) {
    case 'c': return 1;
    case 's': return 2;
    case 'i': case 'f': return 4;
    default: return 8;
  }
}

// Follows C's layout rules, since clang lays out the same record from the text in CSupport and
// both must agree. For "ci" the char is at 0, the int moves from 1 to 4, and the size is 8 with
// alignment 4.
Layout LayoutOf(const std::string& letters) {
  Layout l;
  int at = 0;
  for (char c : letters) {
    int s = LetterSize(c);
    // Integer division rounds the offset up to a multiple of the field's size: (1 + 4 - 1) / 4 * 4
    // = 4.
    at = (at + s - 1) / s * s;
    l.fields.push_back({c, s, at});
    at += s;
    l.align = std::max(l.align, s);
  }
  // Tail padding brings the size to a multiple of the alignment: "lf" ends at 12 and becomes (12 +
  // 7) / 8 * 8 = 16.
  l.size = (at + l.align - 1) / l.align * l.align;
  return l;
}

bool IsFloatLetter(char c) { return c == 'f' || c == 'd'; }

// The class word lowering gives such a record on the target.
MirAggClass ClassOf(const Layout& l, bool arm64) {
  if (arm64) {
    char first = l.fields[0].letter;
    // A homogeneous record has one to four fields, all float or all double. "fd" fails on the mix
    // and "fffff" on the count, and both get the bare top bit below. The record must have at least
    // one field.
    bool hfa = IsFloatLetter(first) && l.fields.size() <= 4;
    for (const Field& f : l.fields) hfa = hfa && f.letter == first;
    // The low bits hold the field count, and 8 is added for doubles: "ffff" gives 0x80000004 and
    // "ddd" gives 0x8000000B.
    if (hfa) return 0x80000000u + static_cast<uint32_t>(l.fields.size()) + (first == 'd' ? 8 : 0);
    return 0x80000000u;
  }
  // Above 16 bytes the fields no longer matter: the record goes through memory, as the 24-byte
  // cases of PlansFollowEachConvention expect.
  if (l.size > 16) return 3;
  // One class for each eight bytes of the record: 0 is not yet set, 1 integer, 2 floating point.
  int cls[2] = {0, 0};
  for (const Field& f : l.fields) {
    // Fields are aligned to their size, so none crosses the border between the two halves.
    int eb = f.offset / 8;
    if (IsFloatLetter(f.letter)) {
      // An integer wins over a float in the same eight bytes in either order: "if" keeps the 1
      // that the int set, and "fi" has its 2 replaced by 1 below.
      if (cls[eb] == 0) cls[eb] = 2;
    } else {
      cls[eb] = 1;
    }
  }
  if (cls[0] == 0) cls[0] = 1;
  if (cls[1] == 0 && l.size > 8) cls[1] = 1;
  // The second half is scaled by 4: "ld" gives 1 + 4 * 2 = 9, and "ffi", with two floats and then
  // an int, gives 2 + 4 * 1 = 6.
  return static_cast<MirAggClass>(cls[0] + 4 * cls[1]);
}

// The char is written as signed because the signedness of plain char differs between targets.
std::string CType(char c) {
  switch (c) {
    case 'c': return "signed char";
    case 's': return "short";
    case 'i': return "int";
    case 'l': return "long long";
    case 'f': return "float";
    default: return "double";
  }
}

// The value depends on the field's position, so fields that change places are noticed. Halves and
// quarters are exact in binary, which makes == sound in c_check. The largest char value is 8 * 11
// + 3 = 91, for the ninth field of "ccccccccc", and fits a signed char; the third long long is
// 3000000021, more than a signed 32-bit int holds.
std::string CValue(char c, size_t k) {
  switch (c) {
    case 'f': return std::to_string(k) + ".5f";
    case 'd': return std::to_string(k) + ".25";
    case 'l': return std::to_string(1000000007LL * static_cast<long long>(k + 1)) + "LL";
    default: return std::to_string(static_cast<int>(k) * 11 + 3);
  }
}

// C: the record, a maker, checkers, and a driver that calls the MIR echo.
std::string CSupport(const Layout& l) {
  // The same field values are written into c_make and c_check, so a record that lost or moved a
  // byte of a field makes the check return 0.
  std::string s = "#include <stdio.h>\ntypedef struct {";
  for (size_t k = 0; k < l.fields.size(); ++k) s += " " + CType(l.fields[k].letter) + " f" + std::to_string(k) + ";";
  s += " } S;\n";
  s += "S c_make(void) { S s; ";
  for (size_t k = 0; k < l.fields.size(); ++k) s += "s.f" + std::to_string(k) + " = " + CValue(l.fields[k].letter, k) + "; ";
  s += "return s; }\n";
  s += "int c_check(S s) { return 1";
  for (size_t k = 0; k < l.fields.size(); ++k) s += " && s.f" + std::to_string(k) + " == " + CValue(l.fields[k].letter, k);
  s += "; }\n";
  // Scalars around four records use up the argument registers. With "iii" on Linux x64, a takes
  // one integer register and s1 and s2 take four; s3 needs two but one is left, so s3 and s4 go on
  // the stack and b still gets the sixth.
  s += "int c_many(long long a, S s1, double x, S s2, S s3, S s4, int b) {\n"
       "  return a == 77 && x == 2.5 && b == -9 && c_check(s1) && c_check(s2) && c_check(s3) && c_check(s4); }\n";
  // CVariadicSupport cuts the text at the start of this line, so the first declaration must keep
  // its wording.
  s += "S vx_echo(S s);\nint vx_test(void);\nint vx_pass_many(long long a, S s1, double x, S s2, S s3, S s4, int b);\n";
  // Each direction yields 1 for the single record plus 2 for the long list. A printed 1 means that
  // only the first check held, a 2 that only the second did, and 3 that both did.
  s += "int main(void) {\n"
       "  S m = c_make();\n"
       "  int fromC = c_check(vx_echo(m)) + 2 * vx_pass_many(77, m, 2.5, m, m, m, -9);\n"
       "  printf(\"%d %d\\n\", vx_test(), fromC);\n"
       "  return 0;\n}\n";
  return s;
}

class CallConvTest : public BackendTest {
 protected:
  // vx_echo(S) -> S returns its parameter; vx_test() -> int calls the C
  // maker and checkers; vx_pass_many forwards its arguments to c_many.
  void BuildModule(const Layout& l, bool arm64) {
    // One class word serves parameters and results; the pass decides for each use how the record
    // travels.
    MirAggClass cls = ClassOf(l, arm64);
    auto aggParam = [&](MirFunction* fn) { AddMirParam(*fn, kMirAgg, l.size, cls, 0, 0); };
    auto aggResult = [&](MirFunction* fn) {
      fn->retSize = l.size;
      fn->retClass = cls;
    };
    // The three C functions are declared without a body, and the linker finds them in the support
    // file.
    MirFunction* make = NewMirFunction(m_, Name("c_make"), kMirAgg);
    aggResult(make);
    MirFunction* check = NewMirFunction(m_, Name("c_check"), kMirI32);
    aggParam(check);
    MirFunction* many = NewMirFunction(m_, Name("c_many"), kMirI32);
    // The order must match c_many in CSupport and the argument list in vx_test. It is shared by
    // the declaration of c_many and by vx_pass_many.
    auto manyParams = [&](MirFunction* fn) {
      AddMirParam(*fn, kMirI64, 0, 0, 0, 0);
      aggParam(fn);
      AddMirParam(*fn, kMirF64, 0, 0, 0, 0);
      aggParam(fn);
      aggParam(fn);
      aggParam(fn);
      AddMirParam(*fn, kMirI32, 0, 0, 0, 0);
    };
    manyParams(many);

    FnBuilder echo = Define("vx_echo", kMirAgg);
    // Added after Define, because a parameter given to Define would have neither size nor class.
    aggParam(echo.fn);
    aggResult(echo.fn);
    // Through a local, as lowering does: the parameter is stored into its slot.
    int32_t slot = echo.Slot(kMirAgg, l.size);
    echo.Store(MirSlotValue(slot), MirParamValue(0, kMirAgg));
    echo.Ret(echo.Load(kMirAgg, MirSlotValue(slot), l.size));

    FnBuilder test = Define("vx_test", kMirI32);
    // The one returned record is then passed five times, so it also shows that a call leaves its
    // argument's value intact.
    MirValue made = test.Call(kMirOpCall, Index(make), kMirAgg, {});
    MirValue ok1 = test.Call(kMirOpCall, Index(check), kMirI32, {made});
    MirValue x = test.FConst(kMirF64, 2.5);
    MirValue ok2 = test.Call(kMirOpCall, Index(many), kMirI32,
                             {MirIntValue(77, kMirI64), made, x, made, made, made, MirIntValue(-9, kMirI32)});
    // MIR form of 1 + 2 * 1: the second check is added to itself, so that vx_test returns 3 when
    // both hold.
    MirValue twice = test.Inst(kMirOpAdd, kMirI32, ok2, ok2);
    test.Ret(test.Inst(kMirOpAdd, kMirI32, ok1, twice));

    FnBuilder pass = Define("vx_pass_many", kMirI32);
    manyParams(pass.fn);
    std::vector<MirValue> args;
    // Seven is the count that manyParams adds; the arguments are handed on in the same order and
    // with the types declared there.
    for (int32_t k = 0; k < 7; ++k) args.push_back(MirParamValue(k, pass.fn->params[static_cast<size_t>(k)].type));
    pass.Ret(pass.Call(kMirOpCall, Index(many), kMirI32, args));
  }
};

// Covers sizes from 1 byte to 32, odd sizes such as the 3 bytes of "ccc", and "ccccccccc", whose
// ninth byte alone falls into the second eight bytes. Pairs such as "fi" and "if" put the same
// types in both orders.
const char* const kLayouts[] = {
    "c",    "s",    "i",    "f",   "d",   "l",   "cc",   "ci",   "ff",   "fi",   "if",  "ccc",  "sss",
    "iii",  "fff",  "ffff", "fd",  "df",  "dd",  "ld",   "dl",   "lf",   "fl",   "ii",  "lll",  "ddd",
    "dddd", "llll", "ffd",  "dff", "fdf", "cd",  "icf",  "ffi",  "ccccccccc", "iiff", "ffii", "dld",
};

TEST_F(CallConvTest, RecordsTravelBothWaysBetweenMirAndC) {
  for (const char* letters : kLayouts) {
    SCOPED_TRACE(letters);
    // Each layout defines the same function names with other record sizes, so it needs an empty
    // module. The interner belongs to the context and carries on.
    FreeMirModule(m_);
    InitMirModule(m_);
    Layout l = LayoutOf(letters);
    ASSERT_LE(l.size, 32);
    BuildModule(l, false);
    std::string ir = Lower(kTargetLinuxX64);
    ASSERT_FALSE(ir.empty()) << failure_;
    ShellRun r = LinkAndRun(ir, CSupport(l));
    EXPECT_EQ(r.code, 0) << r.out << ir;
    // The first number comes from vx_test, where MIR calls C; the second from main, where C calls
    // MIR.
    EXPECT_EQ(r.out, "3 3\n") << "size " << l.size << "\n" << ir;
  }
}

TEST_F(CallConvTest, TheSameModulesCompileForEveryTarget) {
  for (Target t : kAllTargets) {
    // The class word has another form on arm64, so the module is built anew for each target and
    // not only lowered again.
    bool arm64 = TargetArch(t) == 1;
    for (const char* letters : {"ci", "fd", "ddd", "ffff", "llll", "ff", "dd"}) {
      SCOPED_TRACE(std::string(letters) + " " + TargetName(t));
      FreeMirModule(m_);
      InitMirModule(m_);
      BuildModule(LayoutOf(letters), arm64);
      std::string ir = Lower(t);
      ASSERT_FALSE(ir.empty()) << failure_;
      // Compiled to an object only, since programs for the other targets cannot be run here.
      ShellRun r = CompileObject(ir, t, std::string("cc_") + letters);
      EXPECT_EQ(r.code, 0) << r.out << ir;
    }
  }
}

TEST_F(CallConvTest, PlansFollowEachConvention) {
  struct Case {
    int64_t abi;
    int32_t size;
    MirAggClass cls;
    bool result;
    AbiPassKind kind;
    MirType first, second;
  };
  // The same 12 bytes with class 2 + 8 split into an F64 and an F32 under abi 1, but under abi 0
  // go indirect as an argument and through sret as a result. Under abi 3 a plain 12-byte record is
  // rounded up to two 64-bit words, and a homogeneous one keeps its element type.
  const Case cases[] = {
      {1, 8, 1, false, kAbiPieces, kMirI64, kMirVoid},
      {1, 12, 2 + 8, false, kAbiPieces, kMirF64, kMirF32},
      {1, 16, 1 + 8, true, kAbiPieces, kMirI64, kMirF64},
      {1, 24, 3, false, kAbiByval, kMirVoid, kMirVoid},
      {1, 24, 3, true, kAbiSret, kMirVoid, kMirVoid},
      {0, 4, 1, false, kAbiPieces, kMirI32, kMirVoid},
      {0, 8, 2, true, kAbiPieces, kMirI64, kMirVoid},
      {0, 12, 2 + 8, false, kAbiIndirect, kMirVoid, kMirVoid},
      {0, 12, 2 + 8, true, kAbiSret, kMirVoid, kMirVoid},
      {3, 24, 0x80000000u + 8 + 3, false, kAbiPieces, kMirF64x3, kMirVoid},
      {2, 16, 0x80000000u + 4, true, kAbiPieces, kMirF32x4, kMirVoid},
      {3, 12, 0x80000000u, false, kAbiPieces, kMirI64x2, kMirVoid},
      {3, 32, 0x80000000u, false, kAbiIndirect, kMirVoid, kMirVoid},
      {2, 40, 0x80000000u, true, kAbiSret, kMirVoid, kMirVoid},
  };
  for (const Case& c : cases) {
    AbiValuePlan p = PlanAggregate(c.abi, c.size, c.cls, c.result);
    EXPECT_EQ(p.kind, c.kind) << c.abi << " " << c.size;
    // Piece types are compared only where the plan has pieces; a plan with a single piece counts
    // as having void for its second.
    if (c.kind == kAbiPieces) {
      EXPECT_EQ(p.pieces[0].type, c.first) << c.abi << " " << c.size;
      EXPECT_EQ(p.pieceCount > 1 ? p.pieces[1].type : kMirVoid, c.second) << c.abi << " " << c.size;
    }
  }
}

TEST_F(CallConvTest, SignaturesAfterThePassNameTheirSources) {
  MirFunction* fn = NewMirFunction(m_, Name("takes"), kMirAgg);
  // A 24-byte result of class 3 cannot come back in registers, so the pass has to put a result
  // pointer before the declared parameters.
  fn->retSize = 24;
  fn->retClass = 3;
  // The last argument is the extension mark, looked for again below at index 1, after the result
  // pointer has moved this parameter by one.
  AddMirParam(*fn, kMirI32, 0, 0, 0, 1);
  AddMirParam(*fn, kMirAgg, 16, 1 + 8, 0, 0);
  AddMirParam(*fn, kMirAgg, 40, 3, 0, 0);
  TargetInfo info = TargetFor(kTargetLinuxX64);
  AbiScratch scratch;
  LowerModule(m_, ctx_, info, scratch);
  // Three parameters become five: the result pointer, the int, two pieces for the 16-byte record,
  // and one pointer for the 40-byte record.
  EXPECT_EQ(fn->paramCount, 5);
  EXPECT_EQ(ParamFacts(*fn, &MirParam::type), (std::vector<MirType>{kMirPtr, kMirI32, kMirI64, kMirF64, kMirPtr}));
  // The source is the index of the parameter before the pass; -1 marks the result pointer, which
  // had none. Both pieces name parameter 1.
  EXPECT_EQ(ParamFacts(*fn, &MirParam::source), (std::vector<int32_t>{-1, 0, 1, 1, 2}));
  // The second piece starts 8 bytes into its record, hence the single 8.
  EXPECT_EQ(ParamFacts(*fn, &MirParam::sourceOffset), (std::vector<int32_t>{0, 0, 0, 8, 0}));
  EXPECT_EQ(ParamFacts(*fn, &MirParam::flags), (std::vector<uint8_t>{kParamSret, 0, kParamPiece, kParamPiece, kParamByval}));
  EXPECT_EQ(fn->params[1].ext, 1);
  EXPECT_EQ(fn->hasSret, 1);
  EXPECT_EQ(fn->retType, kMirVoid);
  EXPECT_EQ(m_.abiLowered, 1);
}

// C for the variadic tail: c_va(n, ...) reads S, double, S, long long and
// then S until n records are read, printing each value; main prints the
// line once from C's own call and once from the MIR one.
std::string CVariadicSupport(const Layout& l) {
  std::string s = CSupport(l);
  // Keeps the record, c_make, c_check and c_many, and drops the old main, so that another main can
  // follow.
  s = s.substr(0, s.find("S vx_echo(S s);"));
  s += "#include <stdarg.h>\n";
  s += "static void show(S s) {";
  for (size_t k = 0; k < l.fields.size(); ++k) {
    char c = l.fields[k].letter;
    // A variadic call promotes float to double and small integers to int; the casts write this out
    // to match the formats.
    s += std::string(" printf(\"") + (IsFloatLetter(c) ? "%g " : c == 'l' ? "%lld " : "%d ") + "\", " +
         (IsFloatLetter(c) ? "(double)" : c == 'l' ? "" : "(int)") + "s.f" + std::to_string(k) + ");";
  }
  // Each record ends with "1| " or "0| ", the verdict of c_check, which the test searches for.
  s += " printf(\"%d| \", c_check(s)); }\n";
  // n counts records and not arguments: two are read before the loop, so n = 7 reads five more,
  // for k from 2 to 6.
  s += "int c_va(int n, ...) {\n  va_list ap;\n  va_start(ap, n);\n  show(va_arg(ap, S));\n"
       "  printf(\"%g \", va_arg(ap, double));\n  show(va_arg(ap, S));\n"
       "  printf(\"%lld \", va_arg(ap, long long));\n"
       "  for (int k = 2; k < n; ++k) show(va_arg(ap, S));\n  va_end(ap);\n  printf(\"\\n\");\n  return n; }\n";
  s += "int vx_va(void);\n";
  // C's own call prints first, which makes its line the reference for the second one. The exit
  // code also checks that the returned n came through the MIR call.
  s += "int main(void) {\n  S m = c_make();\n  c_va(7, m, 2.5, m, 77LL, m, m, m, m, m);\n"
       "  return vx_va() == 7 ? 0 : 1;\n}\n";
  return s;
}

class VariadicTailTest : public CallConvTest {
 protected:
  // vx_va() calls c_va(7, S, 2.5, S, 77, S, S, S, S, S) with a record made
  // by C, the tail described as lowering describes it.
  void BuildVariadicModule(const Layout& l, bool arm64) {
    MirAggClass cls = ClassOf(l, arm64);
    MirFunction* make = NewMirFunction(m_, Name("c_make"), kMirAgg);
    make->retSize = l.size;
    make->retClass = cls;
    // Only the int n is declared as a parameter; everything after it belongs to the variadic tail.
    int32_t va = Declare("c_va", kMirI32, {kMirI32}, true);
    FnBuilder b = Define("vx_va", kMirI32);
    MirValue made = b.Call(kMirOpCall, Index(make), kMirAgg, {});
    MirValue x = b.FConst(kMirF64, 2.5);
    MirTailArg rec{kMirAgg, l.size, cls, 0};
    // Nine entries for ten arguments: n is a fixed parameter and has none. Order and count must
    // follow the call below, since a record's size and class are given only here.
    std::vector<MirTailArg> tail = {rec, {kMirF64, 0, 0, 0}, rec, {kMirI64, 0, 0, 0}, rec, rec, rec, rec, rec};
    MirValue n = b.Call(kMirOpCall, va, kMirI32,
                        {MirIntValue(7, kMirI32), made, x, made, MirIntValue(77, kMirI64), made, made, made, made, made});
    // Must come straight after the call, while back() is still that instruction.
    b.Cur().insts.back().tailStart = AddMirTailArgs(m_, tail);
    b.Ret(n);
  }
};

TEST_F(VariadicTailTest, RecordsInTheTailReachCAsItsOwnCallPassesThem) {
  for (const char* letters : kLayouts) {
    SCOPED_TRACE(letters);
    FreeMirModule(m_);
    InitMirModule(m_);
    Layout l = LayoutOf(letters);
    BuildVariadicModule(l, false);
    std::string ir = Lower(kTargetLinuxX64);
    ASSERT_FALSE(ir.empty()) << failure_;
    ShellRun r = LinkAndRun(ir, CVariadicSupport(l));
    EXPECT_EQ(r.code, 0) << r.out << ir;
    // The first line is what C printed for its own call.
    size_t cut = r.out.find('\n');
    ASSERT_NE(cut, std::string::npos) << r.out;
    std::string fromC = r.out.substr(0, cut + 1);
    // Makes sure that the reference itself is right; otherwise two equally wrong lines would
    // compare as equal.
    EXPECT_EQ(fromC.find("0|"), std::string::npos) << fromC;
    // The MIR call has to print exactly the same line, with nothing after it.
    EXPECT_EQ(r.out, fromC + fromC) << "size " << l.size << "\n" << ir;
  }
}

TEST_F(VariadicTailTest, TheTailCompilesForEveryTarget) {
  for (Target t : kAllTargets) {
    bool arm64 = TargetArch(t) == 1;
    for (const char* letters : {"ci", "fd", "ddd", "ffff", "llll", "ff", "c", "dd"}) {
      SCOPED_TRACE(std::string(letters) + " " + TargetName(t));
      FreeMirModule(m_);
      InitMirModule(m_);
      BuildVariadicModule(LayoutOf(letters), arm64);
      std::string ir = Lower(t);
      ASSERT_FALSE(ir.empty()) << failure_;
      ShellRun r = CompileObject(ir, t, std::string("va_") + letters);
      EXPECT_EQ(r.code, 0) << r.out << ir;
    }
  }
}

TEST_F(CallConvTest, VariadicCallsIntoPrintf) {
  int32_t printfFn = Declare("printf", kMirI32, {kMirPtr}, true);
  int32_t fmt = AddStringLiteral(m_, "%d %.3f %s %lld %c\n", ctx_.interner);
  int32_t word = AddStringLiteral(m_, "word", ctx_.interner);
  FnBuilder b = Define("main", kMirI32);
  // The float and the char below are handed over in their narrow types, while printf reads a
  // double and an int. The expected line therefore holds only if lowering widens them.
  MirValue f = b.FConst(kMirF32, 1.5);
  MirValue big = b.Const(kMirI64, 1234567890123LL);
  MirValue ch = b.Const(kMirI8, 'x');
  b.Call(kMirOpCall, printfFn, kMirI32, {MirGlobalValue(fmt), MirIntValue(-42, kMirI32), f, MirGlobalValue(word), big, ch});
  b.Ret(MirIntValue(0, kMirI32));
  std::string ir = Lower(kTargetLinuxX64);
  ASSERT_FALSE(ir.empty()) << failure_;
  // The C side is empty, since main stands in the IR and printf comes from the C library.
  ShellRun r = LinkAndRun(ir, "");
  EXPECT_EQ(r.out, "-42 1.500 word 1234567890123 x\n") << ir;
  // The module has been through the pass already, so it is only written again for each target and
  // not lowered a second time.
  for (Target t : kAllTargets) EXPECT_EQ(CompileObject(EmitOnly(t), t, "printf").code, 0) << TargetName(t);
}

}  // namespace callconv_test
}  // namespace backendtest

namespace backendtest {
namespace callconv_test {

TEST_F(CallConvTest, RuntimeProceduresTakeTheirExtensionsFromTheInventory) {
  // vx_PrintByte (282) takes a sign-extended byte, vx_PrintUByte (283) a
  // zero-extended one; declared here without marks.
  int32_t signedPrint = Declare("vx_PrintByte", kMirVoid, {kMirI32, kMirI8, kMirI32});
  int32_t unsignedPrint = Declare("vx_PrintUByte", kMirVoid, {kMirI32, kMirI8, kMirI32});
  // The counterexample: a name that the inventory lacks must stay without an extension mark.
  int32_t other = Declare("not_in_the_inventory", kMirVoid, {kMirI8});
  FnBuilder b = Define("main", kMirI32);
  b.Call(kMirOpCallRtl, signedPrint, kMirVoid, {MirIntValue(0, kMirI32), MirIntValue(-1, kMirI8), MirIntValue(1, kMirI32)});
  // 200 does not fit a signed byte, so the IR shows it as 200 - 256 = -56, with the same bits and
  // the zeroext mark.
  b.Call(kMirOpCallRtl, unsignedPrint, kMirVoid, {MirIntValue(0, kMirI32), MirIntValue(200, kMirI8), MirIntValue(1, kMirI32)});
  b.Call(kMirOpCall, other, kMirVoid, {MirIntValue(1, kMirI8)});
  b.Ret(MirIntValue(0, kMirI32));
  std::string ir = Lower(kTargetMacosArm64);
  EXPECT_NE(ir.find("declare void @vx_PrintByte(i32, i8 signext, i32)"), std::string::npos) << ir;
  EXPECT_NE(ir.find("declare void @vx_PrintUByte(i32, i8 zeroext, i32)"), std::string::npos) << ir;
  EXPECT_NE(ir.find("declare void @not_in_the_inventory(i8)"), std::string::npos) << ir;
  EXPECT_NE(ir.find("call void @vx_PrintUByte(i32 0, i8 zeroext -56, i32 1)"), std::string::npos) << ir;
}

TEST_F(CallConvTest, AnUnknownConventionIsAnInternalError) {
  // Makes a fatal stop throw CompilerStop so that the test can catch it. The setting outlives this
  // test, so it is put back at the end.
  SetFatalStopsUnwind(true);
  TargetInfo info = TargetFor(kTargetLinuxX64);
  // 7 lies outside the conventions 0 to 3 that the plan table uses.
  info.abiKind = 7;
  AbiScratch scratch;
  try {
    LowerModule(m_, ctx_, info, scratch);
    // Reached only when the call returns normally, which would mean that the bad value was
    // accepted.
    ADD_FAILURE() << "no stop";
  } catch (const CompilerStop& stop) {
    EXPECT_EQ(stop.status, 4);
    EXPECT_EQ(stop.message, "vexa: internal compiler error: abi LowerModule: no case for target 7\n");
  }
  MirList<MirSlot> slots(2);
  // Index 1 is the last valid one of two slots and must give the element itself; index 2 is the
  // first that has to stop.
  EXPECT_EQ(&SlotAt(slots, 1), &slots[1]);
  try {
    SlotAt(slots, 2);
    ADD_FAILURE() << "no stop";
  } catch (const CompilerStop& stop) {
    EXPECT_EQ(stop.status, 4);
    EXPECT_NE(stop.message.find("SlotAt"), std::string::npos);
  }
  SetFatalStopsUnwind(false);
  // The pass stopped before it marked the module as lowered.
  EXPECT_EQ(m_.abiLowered, 0);
}

}  // namespace callconv_test
}  // namespace backendtest

namespace backendtest {
namespace callconv_test {

// The parameter types and the return type of `define ... @name(...)`, with
// attributes and value names left out.
struct Signature {
  std::string ret;
  std::vector<std::string> params;
};

// "[2 x i64] %0" gives "[2 x i64]" and "i64 %0" gives "i64". The search ends at the first closing
// bracket of the same kind, so it suits types that do not nest that kind.
std::string TypeAtStart(const std::string& text) {
  if (!text.empty() && (text[0] == '[' || text[0] == '{' || text[0] == '<')) {
    char close = text[0] == '[' ? ']' : text[0] == '{' ? '}' : '>';
    return text.substr(0, text.find(close) + 1);
  }
  return text.substr(0, text.find(' '));
}

Signature SignatureOf(const std::string& ir, const std::string& name) {
  Signature s;
  // The "(" after the name keeps a longer name with the same beginning from matching.
  size_t at = ir.find("@" + name + "(");
  size_t line = ir.rfind("define ", at);
  // An unknown name or a missing definition gives an empty signature, which the test rejects for
  // clang's side.
  if (at == std::string::npos || line == std::string::npos) return s;
  std::string head = ir.substr(line + 7, at - line - 7);
  // These words may differ between the two writers without changing the type, so they are removed
  // before the comparison.
  for (const char* word : {"dso_local ", "signext ", "zeroext ", "noundef "})
    for (size_t p; (p = head.find(word)) != std::string::npos;) head.erase(p, std::strlen(word));
  // The text still ends with the space before the "@", which is cut off: "dso_local i64 " has
  // become "i64 " and now "i64".
  s.ret = head.substr(0, head.size() - 1);
  size_t open = at + name.size() + 2;
  size_t close = open;
  // Attributes such as sret(...) have parentheses of their own, so the list ends at the first ")"
  // outside them.
  for (int nest = 0; close < ir.size() && (ir[close] != ')' || nest > 0); ++close) {
    if (ir[close] == '(') ++nest;
    if (ir[close] == ')') --nest;
  }
  std::string list = ir.substr(open, close - open);
  int depth = 0;
  std::string cur;
  // The added comma pushes out the last parameter; commas inside brackets do not split. A blank
  // entry, as in an empty list, adds nothing.
  for (char c : list + ",") {
    if (c == '[' || c == '{' || c == '<' || c == '(') ++depth;
    if (c == ']' || c == '}' || c == '>' || c == ')') --depth;
    if (c == ',' && depth == 0) {
      size_t b = cur.find_first_not_of(' ');
      if (b != std::string::npos) s.params.push_back(TypeAtStart(cur.substr(b)));
      cur.clear();
    } else {
      cur += c;
    }
  }
  return s;
}

TEST_F(CallConvTest, SignaturesAgreeWithClangOnWindowsAndArm64) {
  struct Conv {
    Target target;
    bool arm64;
  };
  // Compares the IR signatures without running anything, which is how conventions of other
  // platforms can be checked here.
  for (Conv conv : {Conv{kTargetWin64, false}, Conv{kTargetLinuxArm64, true}, Conv{kTargetMacosArm64, true}}) {
    for (const char* letters : {"c", "s", "i", "ii", "ci", "l", "f", "ff", "fff", "ffff", "d", "dd", "ddd", "dddd",
                                "fd", "iii", "ccccccccc", "llll", "ld", "fffff"}) {
      SCOPED_TRACE(std::string(letters) + " " + TargetName(conv.target));
      FreeMirModule(m_);
      InitMirModule(m_);
      Layout l = LayoutOf(letters);
      MirAggClass cls = ClassOf(l, conv.arm64);
      FnBuilder echo = Define("vx_echo", kMirAgg);
      AddMirParam(*echo.fn, kMirAgg, l.size, cls, 0, 0);
      echo.fn->retSize = l.size;
      echo.fn->retClass = cls;
      // The parameter is returned directly, with no slot between, as only the signature matters.
      echo.Ret(MirParamValue(0, kMirAgg));
      Signature ours = SignatureOf(Lower(conv.target), "vx_echo");
      std::string c = "typedef struct {";
      for (size_t k = 0; k < l.fields.size(); ++k) c += " " + CType(l.fields[k].letter) + " f" + std::to_string(k) + ";";
      c += " } S;\nS vx_echo(S s) { return s; }\n";
      WriteAll(dir_ + "/sig.c", c);
      // With "-o -" clang prints the IR, so Shell's capture file is the text to parse; -O0 leaves
      // the plain signature of the convention.
      ShellRun r = Shell(std::string(kClang) + " -S -emit-llvm -O0 -target " + TargetFor(conv.target).triple + " " +
                             Quote(dir_ + "/sig.c") + " -o -",
                         dir_ + "/sig.txt");
      ASSERT_EQ(r.code, 0) << r.out;
      Signature theirs = SignatureOf(r.out, "vx_echo");
      // Without this, a text that could not be parsed might agree with an equally empty signature
      // of ours.
      ASSERT_FALSE(theirs.params.empty()) << r.out;
      // Parameters must match exactly; only the result has the looser comparison below.
      EXPECT_EQ(ours.params, theirs.params);
      // Small results come back in x0 or w0 alike, and clang names the
      // homogeneous result by its record type: the same registers.
      bool same = ours.ret == theirs.ret || (conv.arm64 && ours.ret == "i64" && theirs.ret[0] == 'i') ||
                  (conv.arm64 && ours.ret[0] == '[' && theirs.ret == "%struct.S" && l.size <= 32);
      EXPECT_TRUE(same) << ours.ret << " / " << theirs.ret;
    }
  }
}

}  // namespace callconv_test
}  // namespace backendtest
