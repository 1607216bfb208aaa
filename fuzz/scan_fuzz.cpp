// The scan entry point on any text, as an editor hands it the buffer being
// typed: the scan must answer with a well-formed block (every offset inside
// the pool, every parent and file index inside its table) and never stop the
// process. A scan that fails inside (an internal stop or exhausted memory)
// aborts here, so the fuzzer keeps the input.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "intel/scanner_entry.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool InPool(const ScanResult& b, int32_t offset) { return offset >= 0 && offset < b.poolLength; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The entry point reads up to the first zero byte, as a C caller hands it.
  const std::string text(reinterpret_cast<const char*>(data), size);
  ScanResult* b = nullptr;
  const int32_t code = VEXAPARSER_SCAN_TEXT(text.c_str(), u"/fuzz/main.vexa", nullptr, &b);
  Check(code == 0 && b != nullptr);
  Check(b->version == 5 && b->pool != nullptr && b->pool[b->poolLength] == 0);
  for (int32_t i = 0; i < b->fileCount; ++i) Check(InPool(*b, b->files[i]));
  for (int32_t i = 0; i < b->symbolCount; ++i) {
    const ScanResultSymbol& s = b->symbols[i];
    Check(InPool(*b, s.name));
    Check(s.type == -1 || InPool(*b, s.type));
    Check(s.parent >= -1 && s.parent < b->symbolCount);
    Check(s.file >= -1 && s.file < b->fileCount);
    Check(s.kind >= 0 && s.kind <= 13);
  }
  for (int32_t i = 0; i < b->diagCount; ++i) {
    Check(InPool(*b, b->diags[i].message));
    Check(b->diags[i].file >= -1 && b->diags[i].file < b->fileCount);
  }
  VEXAPARSER_FREE(b);
  return 0;
}
