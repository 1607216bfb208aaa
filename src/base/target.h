// The seven targets and everything derived from one: its name, operating
// system and architecture, the sizes and flags of its layout, and the LLVM
// triple, data layout, object format and calling-convention family.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vexa {

enum Target : uint64_t {
  kTargetWin64 = 0,
  kTargetLinuxX64 = 1,
  kTargetWindowsX64 = 2,
  kTargetMacosArm64 = 3,
  kTargetLinuxArm64 = 4,
  kTargetAndroidX64 = 5,
  kTargetAndroidArm64 = 6,
};

struct TargetLayout {
  int32_t pointerBits;
  int32_t wcharBytes;
  int32_t stringBytes;
  int32_t stringAlign;
  int32_t maxAlign;
  int32_t vaListBytes;
  int32_t vaListAlign;
  bool vaListIsPointer;
  bool vaListIsArray;
  int64_t os;    // 0 windows, 1 linux, 2 macos, 3 android
  int64_t arch;  // 0 x86_64, 1 arm64
  bool isWindows;
  bool msvc;
  bool operator==(const TargetLayout&) const = default;
};

struct TargetInfo {
  Target target;
  std::string triple;
  std::string dataLayout;
  int64_t objectFormat;  // 0 COFF, 1 ELF, 2 Mach-O
  int64_t abiKind;       // 0 Windows x64, 1 System V AMD64, 2 Apple arm64, 3 AAPCS64
  TargetLayout layout;
};

// The host's own target: linux-x86_64 on this host.
Target DefaultTarget();
std::string TargetName(Target t);
// Case-insensitive; windows-x86_64 with ok false for an unknown name.
Target ParseTargetName(std::string_view text, bool& ok);
int64_t TargetOs(Target t);
int64_t TargetArch(Target t);
bool TargetIsWindows(Target t);
TargetLayout TargetLayoutFor(Target t);
TargetLayout DefaultTargetLayout();
TargetInfo TargetFor(Target t);
// A target switch met a value outside the seven: a fatal stop with status 4.
[[noreturn]] void InternalErrorNoCase(const char* procedure, uint64_t value);

}  // namespace vexa
