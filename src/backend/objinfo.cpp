/*
 * Turns a unit's link-time needs into an LLVM IR global placed in a named section, and reads them
 * back from a finished object by walking its section table. EmitObjectInfo and ReadObjectInfo
 * share the header line, the keys and the section names, so a change to one needs the same change
 * in the other. The reader sorts a file with FormatOf and passes it to the matching section
 * finder, which returns a view into the loaded bytes, empty when nothing is found.
 */
#include "src/backend/objinfo.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/fs.h"
#include "platform/path.h"
#include "src/backend/ir_text.h"

namespace vexa {

namespace {

// Compared byte for byte, line feed included, so a payload that opens with any other text is
// ignored whole.
constexpr std::string_view kHeaderLine = "vexa-objinfo 1\n";
constexpr std::string_view kElfSection = ".vexa_objinfo";
// Seven characters, so it fits the eight-byte name field of a COFF section header.
constexpr std::string_view kCoffSection = ".vxinfo";
constexpr std::string_view kMachoSegment = "__DATA";
constexpr std::string_view kMachoSection = "__vxinfo";

// One entry is one line: a line feed inside it would make the reader see its tail as a separate
// entry.
bool Recordable(const std::string& s) {
  return !s.empty() && s.find('\n') == std::string::npos && s.find('\r') == std::string::npos &&
         s.find('\0') == std::string::npos;
}

// Keeps the first occurrence, so the order of entries survives.
void AddOnce(std::vector<std::string>& list, const std::string& s) {
  if (std::find(list.begin(), list.end(), s) == list.end()) list.push_back(s);
}

// Little-endian readers that answer 0 past the end.
uint64_t Le(std::string_view b, size_t at, int bytes) {
  // The second test catches a sum that wraps around for a huge `at`.
  if (at + static_cast<size_t>(bytes) > b.size() || at + static_cast<size_t>(bytes) < at) return 0;
  uint64_t v = 0;
  // Goes from the last byte down: 34 12 gives 0x12, then 0x1234.
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
  return v;
}

std::string_view Slice(std::string_view b, uint64_t offset, uint64_t size) {
  // Subtracting after the offset test cannot wrap, as adding offset and size could. A range that
  // runs past the end gives nothing, not a shortened part.
  if (offset > b.size() || size > b.size() - offset) return {};
  return b.substr(static_cast<size_t>(offset), static_cast<size_t>(size));
}

// A name that fills its whole field has no NUL, so `max` ends it.
std::string_view CString(std::string_view b, uint64_t at, size_t max) {
  if (at >= b.size()) return {};
  std::string_view rest = b.substr(static_cast<size_t>(at), std::min(max, b.size() - static_cast<size_t>(at)));
  size_t nul = rest.find('\0');
  return nul == std::string_view::npos ? rest : rest.substr(0, nul);
}

std::string_view ElfSection(std::string_view b) {
  if (b.size() < 64 || b[4] != 2 || b[5] != 1) return {};  // 64-bit little-endian only
  uint64_t shoff = Le(b, 0x28, 8);
  uint64_t entsize = Le(b, 0x3A, 2);
  uint64_t count = Le(b, 0x3C, 2);
  uint64_t strndx = Le(b, 0x3E, 2);
  // Also turns away a count of 0, since no index is below it.
  if (entsize < 64 || strndx >= count) return {};
  auto header = [&](uint64_t i) { return shoff + i * entsize; };
  uint64_t strOff = Le(b, header(strndx) + 24, 8);
  uint64_t strSize = Le(b, header(strndx) + 32, 8);
  std::string_view names = Slice(b, strOff, strSize);
  for (uint64_t i = 0; i < count; ++i) {
    uint64_t h = header(i);
    if (h + 64 > b.size()) return {};
    uint64_t nameAt = Le(b, h, 4);
    // The header holds an offset into the name table; the section's file offset is at 24 and its
    // size at 32.
    if (CString(names, nameAt, 64) == kElfSection) return Slice(b, Le(b, h + 24, 8), Le(b, h + 32, 8));
  }
  return {};
}

std::string_view CoffSection(std::string_view b) {
  if (b.size() < 20) return {};
  uint64_t count = Le(b, 2, 2);
  uint64_t symbols = Le(b, 8, 4);
  uint64_t symbolCount = Le(b, 12, 4);
  uint64_t optional = Le(b, 16, 2);
  // Section headers of 40 bytes each follow the 20-byte file header and the optional header.
  uint64_t table = 20 + optional;
  for (uint64_t i = 0; i < count; ++i) {
    uint64_t h = table + i * 40;
    if (h + 40 > b.size()) return {};
    std::string_view name = CString(b, h, 8);
    if (!name.empty() && name[0] == '/') {
      // A long name lives in the string table after the symbols.
      uint64_t at = 0;
      for (char c : name.substr(1)) at = c >= '0' && c <= '9' ? at * 10 + static_cast<uint64_t>(c - '0') : at;
      // Symbol records take 18 bytes, so with symbols at 1000, 10 of them and the name "/4", the
      // text is at 1000 + 180 + 4 = 1184.
      name = CString(b, symbols + symbolCount * 18 + at, 256);
    }
    if (name == kCoffSection) return Slice(b, Le(b, h + 20, 4), Le(b, h + 16, 4));
  }
  return {};
}

std::string_view MachoSection(std::string_view b) {
  if (b.size() < 32 || Le(b, 0, 4) != 0xFEEDFACFu) return {};
  uint64_t ncmds = Le(b, 16, 4);
  uint64_t at = 32;
  for (uint64_t c = 0; c < ncmds; ++c) {
    uint64_t cmd = Le(b, at, 4), size = Le(b, at + 4, 4);
    // A size of 0 would keep the loop on the same command; reads past the end give 0 and stop here
    // too.
    if (size < 8 || at + size > b.size()) return {};
    if (cmd == 0x19) {  // LC_SEGMENT_64
      uint64_t nsects = Le(b, at + 64, 4);
      for (uint64_t s = 0; s < nsects; ++s) {
        // Section records of 80 bytes follow the 72-byte segment command, so the second one starts
        // at `at` + 152.
        uint64_t h = at + 72 + s * 80;
        if (h + 80 > at + size) break;
        if (CString(b, h, 16) == kMachoSection && CString(b, h + 16, 16) == kMachoSegment)
          return Slice(b, Le(b, h + 48, 4), Le(b, h + 40, 8));
      }
    }
    at += size;
  }
  return {};
}

}  // namespace

const char* ObjFormatName(int64_t format) {
  switch (format) {
    case 0: return "COFF";
    case 1: return "ELF";
    case 2: return "Mach-O";
    default: return "unknown";
  }
}

namespace {

// 32-bit ELF and Mach-O files get their format here too, though the section finders accept just
// the 64-bit forms.
int64_t FormatOf(std::string_view b, bool& isObject) {
  isObject = false;
  // The literal is split because E is a hex digit and would otherwise join the \x escape.
  if (b.size() >= 18 && b.substr(0, 4) == "\x7F" "ELF") {
    isObject = Le(b, 16, 2) == 1;  // ET_REL
    return 1;
  }
  if (b.size() >= 16 && (Le(b, 0, 4) == 0xFEEDFACFu || Le(b, 0, 4) == 0xFEEDFACEu)) {
    isObject = Le(b, 12, 4) == 1;  // MH_OBJECT
    return 2;
  }
  if (b.size() >= 2 && b[0] == 'M' && b[1] == 'Z') return 0;  // a PE image, not an object
  // COFF objects have no signature, just a machine number in front, so this weaker test comes
  // after the others.
  uint64_t machine = Le(b, 0, 2);
  if (b.size() >= 20 && (machine == 0x8664 || machine == 0xAA64 || machine == 0x14C || machine == 0x1C4)) {
    isObject = true;
    return 0;
  }
  return -1;
}

}  // namespace

int64_t ReadObjectFormat(const std::string& path, bool& isObject) {
  // 64 bytes are enough: FormatOf looks at nothing past the first 20.
  auto head = vx::ReadFileHead(path, 64);
  isObject = false;
  if (!head) return -1;
  return FormatOf(head.Value(), isObject);
}

std::string EmitObjectInfo(const std::vector<std::string>& commandLibraries,
                           const std::vector<std::string>& contextLibraries,
                           const std::vector<std::string>& commandLibraryPaths,
                           const std::vector<std::string>& contextLibraryPaths,
                           const std::vector<std::string>& libraryFiles, bool threaded,
                           const std::vector<std::string>& moduleNames, int64_t objectFormat) {
  // Duplicates are dropped by whole line, so "lib m" and "libfile m" both stay. Command entries go
  // in before context ones and keep the earlier place.
  std::vector<std::string> lines;
  auto add = [&](const char* key, const std::vector<std::string>& list) {
    for (const std::string& s : list)
      if (Recordable(s)) AddOnce(lines, std::string(key) + " " + s);
  };
  add("lib", commandLibraries);
  add("lib", contextLibraries);
  add("libpath", commandLibraryPaths);
  add("libpath", contextLibraryPaths);
  add("libfile", libraryFiles);
  if (threaded) lines.push_back("mt");
  add("module", moduleNames);
  if (lines.empty()) return "";
  std::string payload(kHeaderLine);
  for (const std::string& l : lines) payload += l + "\n";
  std::string section;
  switch (objectFormat) {
    case 0: section = std::string(kCoffSection); break;
    case 2: section = std::string(kMachoSegment) + "," + std::string(kMachoSection); break;
    default: section = std::string(kElfSection); break;
  }
  std::string out = "\n@__vexa_objinfo = internal constant [";
  // The array length counts the payload's raw bytes, not the escaped text: the header and "mt"
  // alone give 15 + 3 = 18.
  AppendInt(out, static_cast<int64_t>(payload.size()));
  out += " x i8] c\"";
  AppendEscapedBytes(out, payload);
  out += "\", section \"" + section + "\", align 1\n";
  // Nothing refers to the internal global, so without this entry the optimiser could drop it.
  out += "@llvm.compiler.used = appending global [1 x ptr] [ptr @__vexa_objinfo], section \"llvm.metadata\"\n";
  return out;
}

// The lists and the flag are added to and not cleared, so one set can gather several objects.
void ReadObjectInfo(const std::string& path, std::vector<std::string>& libraries,
                    std::vector<std::string>& libraryPaths, std::vector<std::string>& libraryFiles,
                    bool& needsThreaded, std::vector<std::string>& moduleObjects) {
  auto bytes = vx::ReadFileBytes(path);
  if (!bytes) return;
  std::string_view b = bytes.Value();
  bool isObject = false;
  std::string_view payload;
  switch (FormatOf(b, isObject)) {
    case 0: payload = CoffSection(b); break;
    case 1: payload = ElfSection(b); break;
    case 2: payload = MachoSection(b); break;
    default: return;
  }
  if (payload.substr(0, kHeaderLine.size()) != kHeaderLine) return;
  payload.remove_prefix(kHeaderLine.size());
  std::string folder = vx::ParentDir(path);
  while (!payload.empty()) {
    size_t end = payload.find('\n');
    if (end == std::string_view::npos) break;  // a cut-off last line is not trusted
    std::string_view line = payload.substr(0, end);
    payload.remove_prefix(end + 1);
    // Splits at the first blank, so a folder name with blanks stays whole.
    size_t blank = line.find(' ');
    std::string_view key = line.substr(0, blank);
    std::string value = blank == std::string_view::npos ? std::string() : std::string(line.substr(blank + 1));
    // "mt" has no value and must be tested before empty values are skipped. Unknown keys are
    // passed over. "module foo" in out/a.o becomes out/foo.o.
    if (key == "mt") needsThreaded = true;
    else if (value.empty()) continue;
    else if (key == "lib") AddOnce(libraries, value);
    else if (key == "libpath") AddOnce(libraryPaths, value);
    else if (key == "libfile") AddOnce(libraryFiles, value);
    else if (key == "module") AddOnce(moduleObjects, vx::JoinPath(folder, value + ".o"));
  }
}

}  // namespace vexa
