// The scanner's C interface: the options record a caller hands to the scan
// entry points and the result block they return. Plain C layout of the
// x86-64 ABI; every offset is part of the interface (the static_asserts
// below hold them), so programs built elsewhere can call the scanner
// through dlsym.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

struct ScanOptions {
  int32_t version;  // 4 or 5
  int32_t flags;    // bit 0: module scan (version 5 only)
  int32_t includeCount;
  const char16_t* const* includes;
  int32_t defineCount;
  const char16_t* const* defines;
  const char16_t* pkgDir;
  // Version 5 only.
  int32_t overlayCount;
  const char16_t* const* overlayNames;
  const char* const* overlayTexts;  // UTF-8
};

struct ScanResultSymbol {
  int32_t kind, flags, name, type, parent, file, line, column, bodyStart, bodyEnd, reads, writes, aliasFile,
      aliasLine;
};

struct ScanResultDiagnostic {
  int32_t code, file, line, message;
};

struct ScanResult {
  int32_t version;
  int32_t symbolCount;
  ScanResultSymbol* symbols;
  int32_t fileCount;
  int32_t reserved1;
  int32_t* files;
  int32_t diagCount;
  int32_t reserved2;
  ScanResultDiagnostic* diags;
  int32_t poolLength;
  int32_t reserved3;
  char16_t* pool;
};

using VexaParserVersionProc = int32_t (*)();
using VexaParserScanProc = int32_t (*)(const char16_t* path, const ScanOptions* options, ScanResult** out);
using VexaParserScanTextProc = int32_t (*)(const char* text, const char16_t* name, const ScanOptions* options,
                                           ScanResult** out);
using VexaParserFreeProc = void (*)(ScanResult* block);

}  // extern "C"

inline constexpr int32_t kScanResultVersion = 5;

static_assert(offsetof(ScanOptions, flags) == 4 && offsetof(ScanOptions, includeCount) == 8);
static_assert(offsetof(ScanOptions, includes) == 16 && offsetof(ScanOptions, defineCount) == 24);
static_assert(offsetof(ScanOptions, defines) == 32 && offsetof(ScanOptions, pkgDir) == 40);
static_assert(offsetof(ScanOptions, overlayCount) == 48 && offsetof(ScanOptions, overlayNames) == 56);
static_assert(offsetof(ScanOptions, overlayTexts) == 64 && sizeof(ScanOptions) == 72);
static_assert(sizeof(ScanResultSymbol) == 56 && sizeof(ScanResultDiagnostic) == 16);
static_assert(offsetof(ScanResult, symbolCount) == 4 && offsetof(ScanResult, symbols) == 8);
static_assert(offsetof(ScanResult, fileCount) == 16 && offsetof(ScanResult, files) == 24);
static_assert(offsetof(ScanResult, diagCount) == 32 && offsetof(ScanResult, diags) == 40);
static_assert(offsetof(ScanResult, poolLength) == 48 && offsetof(ScanResult, pool) == 56);
static_assert(sizeof(ScanResult) == 64);
