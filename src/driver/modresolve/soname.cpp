// The DT_SONAME of a 64-bit little-endian ELF shared library.
#include <cstring>

#include "platform/fs.h"
#include "src/driver/modresolve/packages.h"

namespace vexa {

namespace {

// Walks the bytes of an ELF file from its header to the program headers, then the dynamic entries,
// and last the string table holding the name. The fixed-size fields after the identification bytes
// are read through ReadAt, which refuses to go past the end, and a failed step makes ReadSoName
// return "".
template <class T>
bool ReadAt(const std::string& b, uint64_t at, T& out) {
  // Testing at first keeps the subtraction from wrapping round.
  if (at > b.size() || b.size() - at < sizeof(T)) return false;
  std::memcpy(&out, b.data() + at, sizeof(T));  // the host is little-endian, as the file must be
  return true;
}

}  // namespace

std::string ReadSoName(const std::string& path) {
  auto file = vx::ReadFileBytes(path);
  if (!file) return "";
  const std::string& b = file.Value();
  if (b.size() < 64 || std::memcmp(b.data(), "\x7F" "ELF", 4) != 0 || b[4] != 2 || b[5] != 1) return "";
  uint64_t phoff = 0;
  uint16_t phentsize = 0, phnum = 0;
  // 56 bytes is the size of a 64-bit program header; the stride may be larger but not smaller.
  if (!ReadAt(b, 32, phoff) || !ReadAt(b, 54, phentsize) || !ReadAt(b, 56, phnum) || phentsize < 56) return "";
  // Program headers: the dynamic section, and the loads that map addresses to file offsets.
  struct Load {
    uint64_t vaddr, offset, filesz;
  };
  std::vector<Load> loads;
  uint64_t dynOff = 0, dynSize = 0;
  bool haveDyn = false;
  for (uint16_t i = 0; i < phnum; ++i) {
    uint64_t h = phoff + static_cast<uint64_t>(i) * phentsize;
    uint32_t type = 0;
    uint64_t offset = 0, vaddr = 0, filesz = 0;
    if (!ReadAt(b, h, type) || !ReadAt(b, h + 8, offset) || !ReadAt(b, h + 16, vaddr) || !ReadAt(b, h + 32, filesz))
      return "";
    if (type == 1) loads.push_back({vaddr, offset, filesz});
    if (type == 2) {
      dynOff = offset;
      dynSize = filesz;
      haveDyn = true;
    }
  }
  if (!haveDyn) return "";
  uint64_t strtab = 0, soname = 0;
  bool haveStrtab = false, haveSoname = false;
  // Each entry is a tag and a value of 8 bytes each, and tag 0 ends the table. The string table
  // (5) and the name's offset in it (14) may come in either order, so both are collected before
  // use.
  for (uint64_t at = dynOff; at + 16 <= dynOff + dynSize; at += 16) {
    int64_t tag = 0;
    uint64_t val = 0;
    if (!ReadAt(b, at, tag) || !ReadAt(b, at + 8, val)) return "";
    if (tag == 0) break;
    if (tag == 5) { strtab = val; haveStrtab = true; }
    if (tag == 14) { soname = val; haveSoname = true; }
  }
  if (!haveStrtab || !haveSoname) return "";
  uint64_t strOff = 0;
  bool mapped = false;
  // The string table is given as a memory address. With a load at address 0x1000 and file offset
  // 0x200, address 0x1040 becomes offset 0x240.
  for (const Load& l : loads)
    if (strtab >= l.vaddr && strtab < l.vaddr + l.filesz) {
      strOff = strtab - l.vaddr + l.offset;
      mapped = true;
      break;
    }
  if (!mapped) return "";
  uint64_t at = strOff + soname;
  if (at >= b.size()) return "";
  size_t end = b.find('\0', static_cast<size_t>(at));
  if (end == std::string::npos) return "";
  return b.substr(static_cast<size_t>(at), end - static_cast<size_t>(at));
}

}  // namespace vexa
