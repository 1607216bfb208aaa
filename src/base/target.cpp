/*
 * Answers questions about a compilation target from one constant table. A Target value is the row
 * number in kTargets, and the lookups that take a Target go through Row, which stops the program
 * for a value past the last row. TargetLayoutFor joins a row's own fields with sizes shared by the
 * seven targets, and TargetFor wraps that layout together with the LLVM strings and format codes.
 */
#include "src/base/target.h"

#include "src/base/fatal.h"
#include "src/base/text.h"

namespace vexa {

namespace {

constexpr const char* kLayoutW = "e-m:w-p270:32:32-p271:32:32-p272:64:64-i64:64-i128:128-f80:128-n8:16:32:64-S128";
constexpr const char* kLayoutE = "e-m:e-p270:32:32-p271:32:32-p272:64:64-i64:64-i128:128-f80:128-n8:16:32:64-S128";
// The address spaces 270 to 272 exist only on x86; arm64 layouts leave them out.
constexpr const char* kLayoutM = "e-m:o-i64:64-i128:128-n32:64-S128-Fn32";
constexpr const char* kLayoutA = "e-m:e-i8:8:32-i16:16:32-i64:64-i128:128-n32:64-S128-Fn32";

struct TargetRow {
  const char* name;
  int64_t os;
  int64_t arch;
  const char* triple;
  const char* dataLayout;
  int64_t objectFormat;
  int64_t abiKind;
  int32_t wcharBytes;
  int32_t vaListBytes;
  bool vaListIsPointer;
  bool vaListIsArray;
  bool msvc;
};

// The row order must match the Target enumerators, since Row indexes by value: kTargetMacosArm64
// is 3 and finds the fourth row.
constexpr TargetRow kTargets[7] = {
    {"win64", 0, 0, "x86_64-w64-windows-gnu", kLayoutW, 0, 0, 2, 8, true, false, false},
    {"linux-x86_64", 1, 0, "x86_64-pc-linux-gnu", kLayoutE, 1, 1, 4, 24, false, true, false},
    {"windows-x86_64", 0, 0, "x86_64-pc-windows-msvc", kLayoutW, 0, 0, 2, 8, true, false, true},
    {"macos-arm64", 2, 1, "arm64-apple-macosx13.0", kLayoutM, 2, 2, 4, 8, true, false, false},
    {"linux-arm64", 1, 1, "aarch64-unknown-linux-gnu", kLayoutA, 1, 3, 4, 32, false, false, false},
    {"android-x86_64", 3, 0, "x86_64-linux-android29", kLayoutE, 1, 1, 4, 24, false, true, false},
    {"android-arm64", 3, 1, "aarch64-linux-android29", kLayoutA, 1, 3, 4, 32, false, false, false},
};

const TargetRow& Row(Target t, const char* procedure) {
  // Target is unsigned, so this one comparison also catches a negative number cast to it.
  if (t > 6) InternalErrorNoCase(procedure, t);
  return kTargets[t];
}

}  // namespace

Target DefaultTarget() { return kTargetLinuxX64; }

std::string TargetName(Target t) { return Row(t, "TargetName").name; }

Target ParseTargetName(std::string_view text, bool& ok) {
  static constexpr Target kOrder[] = {kTargetWin64,      kTargetWindowsX64,  kTargetLinuxX64,    kTargetMacosArm64,
                                      kTargetLinuxArm64, kTargetAndroidX64, kTargetAndroidArm64};
  ok = true;
  std::string lower = AsciiLower(text);
  for (Target t : kOrder)
    if (lower == kTargets[t].name) return t;
  ok = false;
  return kTargetWindowsX64;
}

int64_t TargetOs(Target t) { return Row(t, "TargetOs").os; }
int64_t TargetArch(Target t) { return Row(t, "TargetArch").arch; }
bool TargetIsWindows(Target t) { return TargetOs(t) == 0; }

TargetLayout TargetLayoutFor(Target t) {
  const TargetRow& r = Row(t, "TargetLayoutFor");
  // The literals hold for all seven targets: 64-bit pointers, 24-byte strings aligned to 8, a
  // largest alignment of 8 and a va_list aligned to 8. The initializer is positional and must
  // follow the field order of TargetLayout.
  return TargetLayout{64, r.wcharBytes, 24, 8, 8, r.vaListBytes, 8, r.vaListIsPointer, r.vaListIsArray,
                      r.os, r.arch, r.os == 0, r.msvc};
}

TargetLayout DefaultTargetLayout() { return TargetLayoutFor(DefaultTarget()); }

TargetInfo TargetFor(Target t) {
  const TargetRow& r = Row(t, "TargetFor");
  return TargetInfo{t, r.triple, r.dataLayout, r.objectFormat, r.abiKind, TargetLayoutFor(t)};
}

void InternalErrorNoCase(const char* procedure, uint64_t value) {
  // The value is cut to 32 bits and shown as signed, so 4294967295 prints as -1.
  FatalStop(4,
            std::string("vexa: internal compiler error: ") + procedure + ": no case for target " +
                std::to_string(static_cast<int32_t>(static_cast<uint32_t>(value))) + "\n",
            true);
}

}  // namespace vexa
