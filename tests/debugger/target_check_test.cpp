// The debug-information check on hand-made PE images and on ELF programs
// with sections removed.
#include "debugger/target_check.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/os.h"
#include "platform/platform.h"
#include "tests/support/tools.h"

namespace vx {
namespace target_check_test {

namespace fs = std::filesystem;

// Stores the value low byte first, as PE headers keep their numbers, so 0xF0 becomes the bytes F0
// 00. It writes in place and never grows the string, so `b` must already reach past at + 1.
void Put16(std::string& b, size_t at, uint16_t v) { b[at] = static_cast<char>(v), b[at + 1] = static_cast<char>(v >> 8); }
void Put32(std::string& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
}

// A PE image with the given section names; names longer than 8 characters
// go to the COFF string table as "/<offset>" unless `symbols` is false.
std::string MakePe(const std::vector<std::string>& names, bool symbols) {
  // Starting from zeros leaves every header field not set below at 0. The size has to cover the
  // string table, which begins at 2048 + 18 * 2 = 2084.
  std::string b(4096, '\0');
  b[0] = 'M', b[1] = 'Z';
  const uint32_t pe = 128;
  Put32(b, 60, pe);
  Put32(b, pe, 0x00004550);
  Put16(b, pe + 6, static_cast<uint16_t>(names.size()));
  const uint32_t symbolTable = 2048, symbolCount = 2;
  // With `symbols` false only this pointer is cleared. The long names are still written as "/4"
  // and so on, but nothing leads to the table that resolves them.
  Put32(b, pe + 12, symbols ? symbolTable : 0);
  Put32(b, pe + 16, symbolCount);
  Put16(b, pe + 20, 0xF0);
  // The section table follows the 4-byte signature, the 20-byte COFF header and the optional
  // header, whose size was stored just above: 128 + 24 + 240 = 392.
  const size_t table = pe + 24 + 0xF0;
  // Offsets count from the start of the string table, whose first 4 bytes are its length field, so
  // the first long name goes at 4. ".debug_info" takes 11 bytes and a NUL, which puts the next
  // name at "/16".
  size_t strings = symbolTable + 18 * symbolCount, next = 4;
  for (size_t i = 0; i < names.size(); ++i) {
    const size_t entry = table + 40 * i;
    // A name of exactly 8 bytes fills the field and has no terminator; a shorter one is ended by
    // the zeros already there.
    if (names[i].size() <= 8) {
      std::memcpy(&b[entry], names[i].data(), names[i].size());
    } else {
      const std::string slash = "/" + std::to_string(next);
      std::memcpy(&b[entry], slash.data(), slash.size());
      std::memcpy(&b[strings + next], names[i].c_str(), names[i].size() + 1);
      next += names[i].size() + 1;
    }
  }
  return b;
}

struct TargetCheck : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("vx-target-" + std::to_string(ProcessId()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }
  int32_t Check(const std::string& name, const std::string& bytes, std::string& message) {
    const std::string path = (dir / name).string();
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the check opens the file.
    std::ofstream(path, std::ios::binary) << bytes;
    return CheckDebugInfo(path, message);
  }
};

TEST_F(TargetCheck, PeSectionsWithLongNames) {
  std::string m;
  EXPECT_EQ(Check("a.exe", MakePe({".text", ".debug_info", ".debug_line"}, true), m), 0);
  EXPECT_EQ(Check("b.exe", MakePe({".text", ".debug_info", ".debug_line"}, false), m), -3);
  EXPECT_EQ(m, "no debug information. Build with -g.");
  EXPECT_EQ(Check("c.exe", MakePe({".debug_line"}, true), m), -3);
  // Two .debug_info sections and no .debug_line still pass, while .debug_line alone gives -3:
  // .debug_info is what decides.
  EXPECT_EQ(Check("d.exe", MakePe({".debug_info", ".debug_info"}, true), m), 0);
  std::string notPe = MakePe({}, true);
  Put32(notPe, 128, 0);
  EXPECT_EQ(Check("e.exe", notPe, m), -4);
  EXPECT_EQ(Check("f.exe", std::string("MZ"), m), -4);
  // The literal is split because "\x7FE" would read the E as another hex digit.
  EXPECT_EQ(Check("g", std::string("\x7F" "ELF\x01", 5) + std::string(60, '\0'), m), -4);  // 32-bit ELF
}

TEST_F(TargetCheck, ElfWithOneDebugSectionOnly) {
  const std::string clang = FindOnPath("clang-19"), objcopy = FindOnPath("llvm-objcopy-19");
  if (clang.empty() || objcopy.empty()) VX_SKIP_FOR_TOOL("clang-19 or llvm-objcopy-19 is not installed");
  const std::string src = (dir / "p.c").string(), prog = (dir / "p").string(), lineOnly = (dir / "q").string();
  std::ofstream(src) << "int main(void) { return 0; }\n";
  ASSERT_EQ(std::system((clang + " -g -o '" + prog + "' '" + src + "'").c_str()), 0);
  // objcopy writes to a second file, so `prog` keeps both sections for the comparison below.
  ASSERT_EQ(std::system((objcopy + " --remove-section=.debug_info '" + prog + "' '" + lineOnly + "'").c_str()), 0);
  std::string m;
  EXPECT_EQ(CheckDebugInfo(prog, m), 0);
  EXPECT_EQ(CheckDebugInfo(lineOnly, m), -3);
}

}  // namespace target_check_test
}  // namespace vx
