// --dump-ast of the vexa command for the constructs that the parser
// rewrites or expands, byte for byte, and the exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace dump_fixture_test {

// One run of the command: the text written to the input file, the exact standard output expected
// and the exit status. The dump is compared as a whole, so a changed column, indent or child order
// fails the row just as a changed node does.
struct DumpFixture {
  const char* source;
  const char* dump;
  int code;
};

// Nodes that the parser adds take their positions from the source that caused them. The property
// in type t becomes a field n@prop, two member declarations and two module-level bodies, nearly
// all of them at 2:19. The match row stores k once in __vxa_m0 before the assignment and compares
// that variable inside the iif. The lambda row moves the body to a module-level procedure and
// leaves its address in the assignment; editing that row's source also changes the generated name.
// The last row expects exit status 1 and still a full dump.
const DumpFixture kFixtures[] = {
    {"redim p->q(5), ..g.h(3)\n",
     "N_MODULE (22) <1:1>\n"
     "  N_VAR [REDIM] <1:1>\n"
     "    N_VAR_ITEM 'q' array <1:7>\n"
     "      N_MEMBER . <1:8>\n"
     "        N_IDENT 'p' <1:7>\n"
     "        N_IDENT 'q' <1:10>\n"
     "      N_BLOCK (1) <1:7>\n"
     "        N_INT_LIT 5 radix=10 <1:12>\n"
     "    N_VAR_ITEM array <1:16>\n"
     "      N_MEMBER . <1:16>\n"
     "        N_MEMBER . <1:16>\n"
     "          N_GLOBALSCOPE <1:16>\n"
     "          N_IDENT 'g' <1:18>\n"
     "        N_IDENT 'h' <1:20>\n"
     "      N_BLOCK (1) <1:16>\n"
     "        N_INT_LIT 3 radix=10 <1:22>\n",
     0},
    {"class c\n inherits b\n implements ia\n derive equal\n x as integer\nend class\n",
     "N_MODULE (22) <1:1>\n"
     "  N_TYPE 'c' class <1:1>\n"
     "    N_TYPEREF 'b' <2:11>\n"
     "    N_FIELD 'base' <1:1>\n"
     "      N_TYPEREF 'b' <2:11>\n"
     "    N_FIELD 'x' <5:2>\n"
     "      N_TYPEREF 'integer' [INTEGER] <5:7>\n",
     0},
    {"type t field = 2\n declare property n as integer get\nend type\n",
     "N_MODULE (24) <1:1>\n"
     "  N_TYPE 't' <1:1>\n"
     "    N_FIELD 'n@prop' private <2:19>\n"
     "      N_TYPEREF 'integer' [INTEGER] <2:24>\n"
     "    N_PROC 'n' [PROPERTY] <2:19>\n"
     "      N_TYPEREF 'integer' [INTEGER] <2:24>\n"
     "    N_PROC 'n' [PROPERTY] <2:19>\n"
     "      N_PARAM 'value' byval <2:19>\n"
     "        N_TYPEREF 'integer' [INTEGER] <2:24>\n"
     "  N_PROC 'n' [PROPERTY] <2:19>\n"
     "    N_TYPEREF 'integer' [INTEGER] <2:24>\n"
     "    N_BLOCK (1) <2:19>\n"
     "      N_RETURN <2:19>\n"
     "        N_MEMBER . <2:19>\n"
     "          N_IDENT 'this' <2:19>\n"
     "          N_IDENT 'n@prop' <2:19>\n"
     "  N_PROC 'n' [PROPERTY] <2:19>\n"
     "    N_BLOCK (1) <2:19>\n"
     "      N_AMBIGUOUS [=] <2:19>\n"
     "        N_MEMBER . <2:19>\n"
     "          N_IDENT 'this' <2:19>\n"
     "          N_IDENT 'n@prop' <2:19>\n"
     "        N_IDENT 'value' <2:19>\n"
     "    N_PARAM 'value' byval <2:19>\n"
     "      N_TYPEREF 'integer' [INTEGER] <2:24>\n",
     0},
    {"f = function(x as integer) as integer\n return x\nend function\n",
     "N_MODULE (23) <1:1>\n"
     "  N_AMBIGUOUS [=] <1:1>\n"
     "    N_IDENT 'f' <1:1>\n"
     "    N_ADDROF @ <1:5>\n"
     "      N_IDENT '__vxa_lambda_D6F86406_0' <1:5>\n"
     "  N_PROC '__vxa_lambda_D6F86406_0' [FUNCTION] <1:5>\n"
     "    N_TYPEREF 'integer' [INTEGER] <1:31>\n"
     "    N_BLOCK (1) <2:2>\n"
     "      N_RETURN <2:2>\n"
     "        N_IDENT 'x' <2:9>\n"
     "    N_PARAM 'x' <1:14>\n"
     "      N_TYPEREF 'integer' [INTEGER] <1:19>\n",
     0},
    {"x = match k\n 1 => 2\n else => 3\nend match\n",
     "N_MODULE (23) <1:1>\n"
     "  N_VAR [VAR] <1:5>\n"
     "    N_VAR_ITEM '__vxa_m0' <1:5>\n"
     "      N_IDENT 'k' <1:11>\n"
     "  N_AMBIGUOUS [=] <1:1>\n"
     "    N_IDENT 'x' <1:1>\n"
     "    N_CALL <2:2>\n"
     "      N_IDENT 'iif' <2:2>\n"
     "      N_PAREN <2:2>\n"
     "        N_PAREN <2:2>\n"
     "          N_BINARY = <2:2>\n"
     "            N_PAREN <2:2>\n"
     "              N_IDENT '__vxa_m0' <1:5>\n"
     "            N_PAREN <2:2>\n"
     "              N_INT_LIT 1 radix=10 <2:2>\n"
     "      N_PAREN <2:2>\n"
     "        N_INT_LIT 2 radix=10 <2:7>\n"
     "      N_PAREN <3:2>\n"
     "        N_INT_LIT 3 radix=10 <3:10>\n",
     0},
    {"dim z alias \"\" as integer\n",
     "N_MODULE (22) <1:1>\n"
     "  N_VAR [DIM] <1:1>\n"
     "    N_VAR_ITEM 'z' <1:5>\n"
     "      N_TYPEREF 'integer' [INTEGER] <1:19>\n",
     1},
};

// Reads in binary mode so that the bytes reach the comparison unchanged. A file that cannot be
// opened gives an empty string, which then shows up as a dump mismatch.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(ParseDumpFixtures, DumpAstOfRewrittenAndExpandedConstructs) {
  // Has to be a writable array, not a pointer to a literal, because mkdtemp replaces the X
  // characters in place.
  char tmpl[] = "/tmp/vexa-dump-XXXXXX";
  std::string dir = mkdtemp(tmpl);
  for (const DumpFixture& f : kFixtures) {
    // The same file name and text each time: generated names hash the text.
    std::ofstream(dir + "/d.vx", std::ios::binary) << f.source;
    // The temporary stream above is destroyed at the end of its statement, so the source is
    // flushed and closed before the command reads it. Changing into the directory lets the command
    // see the constant name d.vx instead of a path that differs on every run. Messages go to a
    // file of their own and cannot mix with the dump.
    std::string cmd = "cd '" + dir + "' && '" + std::string(VEXA_EXE) + "' --dump-ast d.vx >out.txt 2>err.txt";
    int status = std::system(cmd.c_str());
    // std::system returns a wait status, not the exit code, and WEXITSTATUS has a meaning only
    // after a normal exit. A command ended by a signal counts as -1, which equals no code in the
    // table.
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, f.code) << f.source;
    EXPECT_EQ(ReadAll(dir + "/out.txt"), f.dump) << f.source;
  }
  (void)std::system(("rm -rf '" + dir + "'").c_str());
}

}  // namespace dump_fixture_test
