/*
 * Answers two questions from raw file bytes: does a program carry debug sections, and which Python
 * DLL does liblldb.dll import. CheckDebugInfo picks the format from the first four bytes and
 * passes the open file to CountPe or CountElf, which return a section count, or -1 when the
 * headers do not fit. AdapterPythonDll walks PE import tables, turning each address into a file
 * position with RvaToFileOffset. Each read seeks to an absolute offset first, so reads may come in
 * any order. Whoever opens the file closes it; the helpers only borrow it.
 */
#include "debugger/target_check.h"

#include <cstring>

#include "debugger/session.h"
#include "platform/fs.h"
#include "platform/platform.h"

namespace vx {
namespace {

// n bytes at an offset; a failed or short read leaves them zero, so damaged
// files fail the checks instead of raising errors.
void ReadAt(std::FILE* f, int64_t offset, void* out, size_t n) {
  std::memset(out, 0, n);
  if (offset < 0 || std::fseek(f, static_cast<long>(offset), SEEK_SET) != 0) return;
  if (std::fread(out, 1, n, f) != n) std::memset(out, 0, n);
}

uint16_t U16At(std::FILE* f, int64_t o) {
  unsigned char b[2];
  ReadAt(f, o, b, 2);
  return static_cast<uint16_t>(b[0] | b[1] << 8);
}
uint32_t U32At(std::FILE* f, int64_t o) {
  unsigned char b[4];
  ReadAt(f, o, b, 4);
  // Little-endian whatever the host. The top byte is widened before its shift because 0x80 << 24
  // does not fit a signed int.
  return b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
}
uint64_t U64At(std::FILE* f, int64_t o) { return U32At(f, o) | static_cast<uint64_t>(U32At(f, o + 4)) << 32; }

// CheckDebugInfo wants a count of at least 2, normally one of each name. The match is exact:
// .debug_line_str does not count.
bool IsDebugSection(const std::string& name) { return name == ".debug_info" || name == ".debug_line"; }

int CountPe(std::FILE* f) {
  const uint32_t pe = U32At(f, 60);
  if (U32At(f, pe) != 0x00004550) return -1;
  const uint16_t sections = U16At(f, pe + 6);
  const uint32_t symbols = U32At(f, pe + 12), symbolCount = U32At(f, pe + 16);
  const uint16_t optional = U16At(f, pe + 20);
  // Past the 4-byte signature, the 20-byte file header and the optional header: pe 128 and
  // optional 240 give 392.
  const int64_t table = static_cast<int64_t>(pe) + 24 + optional;
  int count = 0;
  for (uint32_t i = 0; i < sections; ++i) {
    std::string name = ReadFileCString(f, table + 40 * static_cast<int64_t>(i), 8);
    // A header holds 8 name bytes, too few for ".debug_info", so a longer name is written as "/"
    // and a decimal offset into the string table. That table follows the 18-byte symbol records:
    // symbols 1000, symbolCount 10 and "/4" lead to 1000 + 180 + 4 = 1184.
    if (name.size() > 1 && name[0] == '/' && symbols != 0) {
      const int64_t strings = static_cast<int64_t>(symbols) + 18 * static_cast<int64_t>(symbolCount);
      name = ReadFileCString(f, strings + std::atoll(name.c_str() + 1), 63);
    }
    if (IsDebugSection(name)) ++count;
  }
  return count;
}

int CountElf(std::FILE* f) {
  const uint64_t table = U64At(f, 0x28);
  const uint16_t entry = U16At(f, 0x3A), headers = U16At(f, 0x3C), names = U16At(f, 0x3E);
  // A 64-bit section header takes 64 bytes, and the section holding the names must itself be in
  // the table.
  if (entry < 64 || names >= headers || table == 0) return -1;
  const int64_t nameTable = static_cast<int64_t>(U64At(f, static_cast<int64_t>(table + names * entry + 24)));
  int count = 0;
  for (uint32_t i = 0; i < headers; ++i) {
    const int64_t header = static_cast<int64_t>(table + i * entry);
    if (IsDebugSection(ReadFileCString(f, nameTable + U32At(f, header), 63))) ++count;
  }
  return count;
}

}  // namespace

std::string FindDebugAdapter() { return FindLldbDap(TheDebugSession().AdapterSetting); }

std::string ReadFileCString(std::FILE* file, int64_t offset, int n) {
  if (n > 63) n = 63;
  char buf[64];
  ReadAt(file, offset, buf, static_cast<size_t>(n));
  buf[n] = 0;
  return std::string(buf, strnlen(buf, static_cast<size_t>(n)));
}

int64_t RvaToFileOffset(std::FILE* f, int64_t sectionTable, uint32_t sectionCount, uint32_t rva) {
  for (uint32_t i = 0; i < sectionCount; ++i) {
    const int64_t e = sectionTable + 40 * static_cast<int64_t>(i);
    const uint32_t vsize = U32At(f, e + 8), vaddr = U32At(f, e + 12), rawSize = U32At(f, e + 16),
                   rawOffset = U32At(f, e + 20);
    // Testing rva >= vaddr first keeps the unsigned subtraction from wrapping. With vaddr 0x1000
    // and rawOffset 0x400, rva 0x1234 maps to 0x634.
    if (rva >= vaddr && rva - vaddr < std::max(vsize, rawSize)) return static_cast<int64_t>(rva - vaddr) + rawOffset;
  }
  return -1;
}

std::string AdapterPythonDll(const std::string& adapterPath) {
  const size_t slash = adapterPath.find_last_of("/\\");
  const std::string lib = (slash == std::string::npos ? "" : adapterPath.substr(0, slash + 1)) + "liblldb.dll";
  std::FILE* f = OpenStdioFile(lib, "rb");
  if (!f) return "";
  std::string result;
  const uint32_t pe = U32At(f, 60);
  if (U16At(f, 0) == 0x5A4D && U32At(f, pe) == 0x00004550) {
    const uint16_t sections = U16At(f, pe + 6), optional = U16At(f, pe + 20), magic = U16At(f, pe + 24);
    const int64_t dirs = static_cast<int64_t>(pe) + 24 + (magic == 0x20B ? 112 : 96);
    const int64_t table = static_cast<int64_t>(pe) + 24 + optional;
    // Pass 0 reads the ordinary imports (directory 1, at 8), pass 1 the delay-loaded ones
    // (directory 13, at 104), and only if the first found nothing.
    for (int pass = 0; pass < 2 && result.empty(); ++pass) {
      const uint32_t dir = U32At(f, dirs + (pass == 0 ? 8 : 104));
      const int64_t at = dir ? RvaToFileOffset(f, table, sections, dir) : -1;
      if (at < 0) continue;
      const int size = pass == 0 ? 20 : 32, nameAt = pass == 0 ? 12 : 4;
      // A zero name ends the table; the cap bounds the walk when a damaged file has no such entry.
      for (int i = 0; i < 4096; ++i) {
        const uint32_t nameRva = U32At(f, at + static_cast<int64_t>(i) * size + nameAt);
        if (nameRva == 0) break;
        const int64_t nameOffset = RvaToFileOffset(f, table, sections, nameRva);
        if (nameOffset < 0) continue;
        std::string name = ReadFileCString(f, nameOffset, 63);
        for (auto& c : name)
          if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        if (name.starts_with("python3")) {
          result = name;
          break;
        }
      }
    }
  }
  std::fclose(f);
  return result;
}

int32_t CheckDebugInfo(const std::string& programPath, std::string& message) {
  std::FILE* f = OpenStdioFile(programPath, "rb");
  // Some systems let a directory be opened for reading, so an open handle alone does not prove a
  // file.
  if (!f || IsDirectory(programPath)) {
    if (f) std::fclose(f);
    message = "cannot open " + programPath;
    return -5;
  }
  const uint32_t magic = U32At(f, 0);
  // Stays -1 for an unknown format, an empty file included. Mach-O sections are not read: a .dSYM
  // folder beside the program stands for both.
  int count = -1;
  if ((magic & 0xFFFF) == 0x5A4D) count = CountPe(f);
  else if (magic == 0xFEEDFACF) count = IsDirectory(programPath + ".dSYM") ? 2 : 0;
  else if (magic == 0x464C457F) {
    unsigned char elfClass = 0;
    ReadAt(f, 4, &elfClass, 1);
    count = elfClass == 2 ? CountElf(f) : -1;  // the 64-bit layout only
  }
  std::fclose(f);
  if (count < 0) {
    message = "not a program this debugger reads (PE, ELF or Mach-O)";
    return -4;
  }
  if (count < 2) {
    message = "no debug information. Build with -g.";
    return -3;
  }
  return 0;
}

}  // namespace vx
