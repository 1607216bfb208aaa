// `vexa c2t` end to end: a C header translated into a vexa header, a
// program that includes the translation and calls the C behind it, built
// with this machine's toolchain and run.
#include <string>

#include "tests/src/vexa_run.h"

namespace programs_c2t_test {

using vexatest::Outcome;
using vexatest::Quote;
using vexatest::ReadAll;

using C2tProgramTest = vexatest::VexaFolderTest;

TEST_F(C2tProgramTest, AProgramIncludesTheTranslationAndCallsTheC) {
  // A record of C longs (whose translation needs crt/long.vh), an enum, a
  // macro and functions taking and giving each.
  Write("tally.h",
        "#define TALLY_START 100\n"
        "enum tally_mode { TALLY_ADD = 1, TALLY_DOUBLE };\n"
        "struct tally { long total; unsigned long steps; };\n"
        "void tally_step(struct tally *t, enum tally_mode m, long by);\n"
        "long tally_total(const struct tally *t);\n");
  Write("tally.c",
        "#include \"tally.h\"\n"
        "void tally_step(struct tally *t, enum tally_mode m, long by) {\n"
        "  t->total = m == TALLY_DOUBLE ? t->total * 2 : t->total + by;\n"
        "  t->steps++;\n"
        "}\n"
        "long tally_total(const struct tally *t) { return t->total; }\n");
  const Outcome translated = Vexa({"c2t", "tally.h", "-o", "tally.ve"});
  ASSERT_EQ(translated.code, 0) << translated.err;
  const std::string cc = "/usr/bin/clang-19 -c " + Quote(dir_ + "/tally.c") + " -o " + Quote(dir_ + "/tally.o") +
                         " 2>" + Quote(dir_ + "/.ccerr");
  ASSERT_EQ(std::system(cc.c_str()), 0) << ReadAll(dir_ + "/.ccerr");
  Write("prog.vexa",
        "#include \"tally.ve\"\n"
        "dim t as tally\n"
        "t.total = TALLY_START\n"
        "tally_step(@t, TALLY_ADD, 23)\n"
        "tally_step(@t, TALLY_DOUBLE, 0)\n"
        "print tally_total(@t); t.steps\n");
  const Outcome built = Vexa({"prog.vexa", "tally.o", "-o", "prog"}, "VEXA_CLANG=");
  ASSERT_EQ(built.code, 0) << built.err << ReadAll(dir_ + "/tally.ve");
  const std::string run = "cd " + Quote(dir_) + " && ./prog </dev/null >" + Quote(dir_ + "/.run") + " 2>&1";
  EXPECT_EQ(std::system(run.c_str()), 0);
  EXPECT_EQ(ReadAll(dir_ + "/.run"), " 246 2\n");
}

}  // namespace programs_c2t_test
