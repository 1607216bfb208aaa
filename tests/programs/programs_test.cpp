// Vexa programs as a user writes them, compiled by this build's vexa with the
// real toolchain and runtime, then run. Each <family>/<name>.vexa prints
// exactly <name>.out and exits with the code in <name>.exit (0 without one);
// it reads <name>.in as its standard input (nothing without one); each line
// of <name>.err must stand in what it writes to standard error;
// <name>.args holds extra compiler arguments, one per line, and <name>.c
// holds C the program calls, compiled by clang-19 and linked in. A program made
// of several files (modules it imports) keeps the others in the folder
// <name>.d/, which is copied beside it before the build; a C file there is
// compiled by clang-19 into an object of the same name. A program that
// calls a library of the system lists in <name>.needs the files that the
// library installs (its header, its shared object); where one is missing
// the library is not installed and the program is skipped. A program whose
// threads race is run as many times as <name>.runs says, each run checked,
// since a race shows only now and then; one whose threads print at once
// has a <name>.sort file, and its lines are compared in sorted order.
//
// A program that uses a construct the compiler does not lower yet carries a
// <name>.pending file saying which: it must then fail to build with VXA0994
// (never build with the construct left out), and the test says so when it
// starts to build, so the marker is removed and the program is checked.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/src/vexa_run.h"

namespace programs_programs_test {

using vexatest::Outcome;
using vexatest::Quote;
using vexatest::ReadAll;

struct Program {
  std::string family;
  std::string name;
  std::string Base() const { return std::string(VX_SOURCE_DIR) + "/tests/programs/" + family + "/" + name; }
};

// Names the case in test listings by its file, not its bytes.
void PrintTo(const Program& p, std::ostream* os) { *os << p.family << "/" << p.name << ".vexa"; }

bool FileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

std::vector<std::string> Entries(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      if (e->d_name[0] != '.') names.push_back(e->d_name);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<Program> AllPrograms() {
  std::vector<Program> all;
  const std::string root = std::string(VX_SOURCE_DIR) + "/tests/programs";
  for (const std::string& family : Entries(root)) {
    for (const std::string& file : Entries(root + "/" + family)) {
      const size_t dot = file.rfind(".vexa");
      if (dot != std::string::npos && dot + 5 == file.size()) all.push_back({family, file.substr(0, dot)});
    }
  }
  return all;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) {
    if (!l.empty()) lines.push_back(l);
  }
  return lines;
}

// The lines of `text` in byte order, each ended by a newline (a last line
// without one gets it, so a torn ending still shows).
std::string SortedLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  std::sort(lines.begin(), lines.end());
  std::string joined;
  for (const std::string& l : lines) joined += l + "\n";
  return joined;
}

class ProgramTest : public vexatest::VexaFolderTest, public ::testing::WithParamInterface<Program> {
 protected:
  // C that a program calls, compiled by clang-19 into `object`.
  ::testing::AssertionResult CompileC(const std::string& source, const std::string& object) {
    const std::string cc = "/usr/bin/clang-19 -c " + Quote(source) + " -o " + Quote(object) + " 2>" +
                           Quote(dir_ + "/.ccerr");
    if (std::system(cc.c_str()) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << cc << "\n" << ReadAll(dir_ + "/.ccerr");
  }
  Outcome Run(const std::string& program, const std::string& input) {
    const std::string cmd = "cd " + Quote(dir_) + " && ./" + Quote(program) + " <" + Quote(input) + " >" + Quote(dir_ + "/.run") +
                            " 2>" + Quote(dir_ + "/.runerr");
    const int status = std::system(cmd.c_str());
    Outcome r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadAll(dir_ + "/.run");
    r.err = ReadAll(dir_ + "/.runerr");
    return r;
  }
  // Builds `p` with its own arguments and `extra` after them, runs it and
  // checks its output, its standard error and its exit code.
  void BuildAndCheck(const Program& p, const std::vector<std::string>& extra) {
    if (FileExists(p.Base() + ".needs")) {
      for (const std::string& file : Lines(ReadAll(p.Base() + ".needs")))
        if (!FileExists(file)) GTEST_SKIP() << file << " is not installed";
    }
    std::string source = p.Base() + ".vexa";
    if (FileExists(p.Base() + ".d")) {
      const std::string copy = "cp -R " + Quote(p.Base() + ".d") + "/. " + Quote(dir_) + " && cp " + Quote(source) +
                               " " + Quote(dir_ + "/" + p.name + ".vexa");
      ASSERT_EQ(std::system(copy.c_str()), 0) << copy;
      source = dir_ + "/" + p.name + ".vexa";
      // The C side of a program that calls C: each .c file becomes a .o
      // beside it, which the program's .args hand to the link.
      for (const std::string& file : Entries(dir_)) {
        if (file.size() < 3 || file.compare(file.size() - 2, 2, ".c") != 0) continue;
        ASSERT_TRUE(CompileC(dir_ + "/" + file, dir_ + "/" + file.substr(0, file.size() - 2) + ".o"));
      }
    }
    std::vector<std::string> args = {source, "-o", "prog"};
    if (FileExists(p.Base() + ".args")) {
      for (const std::string& a : Lines(ReadAll(p.Base() + ".args"))) args.push_back(a);
    }
    args.insert(args.end(), extra.begin(), extra.end());
    if (FileExists(p.Base() + ".c")) {
      const std::string object = dir_ + "/" + p.name + "_c.o";
      ASSERT_TRUE(CompileC(p.Base() + ".c", object));
      args.push_back(object);
    }
    // An empty VEXA_CLANG: the toolchain of this machine.
    const Outcome b = Vexa(args, "VEXA_CLANG=");
    if (FileExists(p.Base() + ".pending")) {
      ASSERT_NE(b.code, 0) << "the program builds now: remove " << p.name << ".pending so its output is checked";
      EXPECT_NE(b.err.find("VXA0994"), std::string::npos) << b.err;
      return;
    }
    ASSERT_EQ(b.code, 0) << b.err;
    const int runs = FileExists(p.Base() + ".runs") ? std::stoi(ReadAll(p.Base() + ".runs")) : 1;
    const bool sorted = FileExists(p.Base() + ".sort");
    const std::string wantOut = ReadAll(p.Base() + ".out");
    const int want = FileExists(p.Base() + ".exit") ? std::stoi(ReadAll(p.Base() + ".exit")) : 0;
    for (int run = 1; run <= runs; ++run) {
      SCOPED_TRACE("run " + std::to_string(run) + " of " + std::to_string(runs));
      const Outcome r = Run("prog", FileExists(p.Base() + ".in") ? p.Base() + ".in" : "/dev/null");
      if (sorted) EXPECT_EQ(SortedLines(r.out), wantOut) << r.err;
      else EXPECT_EQ(r.out, wantOut) << r.err;
      EXPECT_EQ(r.code, want) << r.err;
      if (FileExists(p.Base() + ".err")) {
        for (const std::string& line : Lines(ReadAll(p.Base() + ".err"))) EXPECT_NE(r.err.find(line), std::string::npos) << line << "\n" << r.err;
      }
      if (::testing::Test::HasFailure()) break;  // one failed run says it; the rest would repeat it
    }
  }
};

TEST_P(ProgramTest, PrintsWhatItShould) { BuildAndCheck(GetParam(), {}); }

// Whether the optimiser could change what `p` shows: it is built to catch
// faults (-e, -ex, -exx), has a handler of its own, or faults on purpose.
bool FaultsOrHandles(const Program& p) {
  if (p.name.rfind("signal_", 0) == 0) return true;
  if (FileExists(p.Base() + ".args"))
    for (const std::string& a : Lines(ReadAll(p.Base() + ".args")))
      if (a == "-e" || a == "-ex" || a == "-exx") return true;
  std::string text = ReadAll(p.Base() + ".vexa");
  for (char& c : text) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return text.find("on error") != std::string::npos || text.find("on local error") != std::string::npos;
}

std::vector<Program> FaultingPrograms() {
  std::vector<Program> some;
  for (const Program& p : AllPrograms())
    if (FaultsOrHandles(p)) some.push_back(p);
  return some;
}

// The same programs optimised: a fault is still raised at its statement
// (the optimiser does not fold a division by a zero it sees, nor drop a
// store through null), and a handler reads the locals as the body left
// them.
class OptimisedProgramTest : public ProgramTest {};

TEST_P(OptimisedProgramTest, PrintsWhatItPrintsUnoptimised) { BuildAndCheck(GetParam(), {"-O2"}); }

std::vector<Program> ThreadedPrograms() {
  std::vector<Program> some;
  for (const Program& p : AllPrograms())
    if (FileExists(p.Base() + ".runs")) some.push_back(p);
  return some;
}

// Threads choose the thread-safe runtime by themselves; asking for it with
// -mt as well gives the same program.
class ThreadSafeRuntimeProgramTest : public ProgramTest {};

TEST_P(ThreadSafeRuntimeProgramTest, PrintsTheSameWithMt) { BuildAndCheck(GetParam(), {"-mt"}); }

std::string ProgramName(const ::testing::TestParamInfo<Program>& info) {
  std::string n = info.param.family + "_" + info.param.name;
  for (char& c : n) {
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return n;
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramTest, ::testing::ValuesIn(AllPrograms()), ProgramName);
INSTANTIATE_TEST_SUITE_P(Programs, OptimisedProgramTest, ::testing::ValuesIn(FaultingPrograms()), ProgramName);
INSTANTIATE_TEST_SUITE_P(Programs, ThreadSafeRuntimeProgramTest, ::testing::ValuesIn(ThreadedPrograms()), ProgramName);

}  // namespace programs_programs_test
