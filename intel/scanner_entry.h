// The program's exported scanner: four C entry points through which a
// caller (the IDE's code intelligence, or any program that finds them with
// dlsym) has one source file, or the unsaved text of one, scanned by the
// embedded compiler and gets back one self-contained result block.
#pragma once

#include <cstddef>
#include <string>

#include "core/parserbridge/scan_abi.h"

// Result codes besides 0 (success).
inline constexpr int32_t kScanMissingArgument = -1;  // no out pointer, no path or no text
inline constexpr int32_t kScanBadOptions = -2;       // options of another version than 4 or 5
inline constexpr int32_t kScanNoThread = -3;         // the scanner thread could not be started
inline constexpr int32_t kScanInternal = -4;         // the scan ran out of memory or failed inside

extern "C" {
__attribute__((visibility("default"))) int32_t VEXAPARSER_VERSION();
__attribute__((visibility("default"))) int32_t VEXAPARSER_SCAN(const char16_t* path, const ScanOptions* options,
                                                               ScanResult** out);
__attribute__((visibility("default"))) int32_t VEXAPARSER_SCAN_TEXT(const char* text, const char16_t* name,
                                                                    const ScanOptions* options, ScanResult** out);
__attribute__((visibility("default"))) void VEXAPARSER_FREE(ScanResult* block);
}

namespace vx {

// A scan with more symbols than this hands the memory it freed back to the
// system (about 1 KB a line would otherwise stay resident between scans of
// a large file); smaller ones keep it, and the next scan takes no page
// faults for it.
inline constexpr size_t kScanSymbolsToGiveBack = 20000;

// UTF-8 of a zero-terminated UTF-16 text (null gives ""); a lone surrogate
// is written as the three bytes of its own value.
std::string Utf8FromUtf16Z(const char16_t* text);
// Appends UTF-8 bytes to a pool of UTF-16 units, decoding each sequence only
// when it is whole; any other byte becomes one unit of its value. A zero unit
// ends the string. Returns the offset of its first unit.
int32_t ScanPoolAppend(std::u16string& pool, std::string_view utf8);

}  // namespace vx
