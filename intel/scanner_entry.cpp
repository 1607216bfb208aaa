#include "intel/scanner_entry.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "platform/os.h"
#include "src/run/context.h"
#include "src/driver/driver.h"
#include "src/driver/option_table.h"
#include "src/driver/scan_mode.h"

namespace vx {

std::string Utf8FromUtf16Z(const char16_t* text) {
  std::string out;
  if (!text) return out;
  for (size_t i = 0; text[i] != 0; ++i) {
    uint32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<uint32_t>(text[i + 1]) - 0xDC00);
      ++i;
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

int32_t ScanPoolAppend(std::u16string& pool, std::string_view s) {
  const int32_t at = static_cast<int32_t>(pool.size());
  const size_t n = s.size();
  for (size_t i = 0; i < n;) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      // Names and type texts are nearly always ASCII: a run of it widens
      // in one step.
      size_t end = i + 1;
      while (end < n && static_cast<unsigned char>(s[end]) < 0x80) ++end;
      const size_t from = pool.size();
      pool.resize(from + (end - i));
      for (size_t k = i; k < end; ++k) pool[from + (k - i)] = static_cast<char16_t>(static_cast<unsigned char>(s[k]));
      i = end;
      continue;
    }
    size_t extra = 0;
    uint32_t value = 0;
    if (b >= 0xC0 && b <= 0xDF) extra = 1, value = b & 0x1F;
    else if (b >= 0xE0 && b <= 0xEF) extra = 2, value = b & 0x0F;
    else if (b >= 0xF0 && b <= 0xF7) extra = 3, value = b & 0x07;
    // A sequence counts only when all its continuation bytes are there.
    bool whole = extra > 0 && i + extra < n;
    if (whole)
      for (size_t k = 1; k <= extra; ++k) {
        const unsigned char cb = static_cast<unsigned char>(s[i + k]);
        if (cb < 0x80 || cb > 0xBF) {
          whole = false;
          break;
        }
        value = (value << 6) | (cb & 0x3F);
      }
    if (!whole) {
      pool += static_cast<char16_t>(b);
      ++i;
      continue;
    }
    if (value > 0xFFFF) {
      pool += static_cast<char16_t>(0xD800 + ((value - 0x10000) >> 10));
      pool += static_cast<char16_t>(0xDC00 + (value & 0x3FF));
    } else {
      pool += static_cast<char16_t>(value);
    }
    i += extra + 1;
  }
  pool += u'\0';
  return at;
}

}  // namespace vx

namespace {

// The scanner thread's stack. Sanitized builds have frames several times
// larger, so their scans get the room an unsanitized one has.
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kScanStackBytes = size_t{512} << 20;
#else
constexpr size_t kScanStackBytes = size_t{64} << 20;
#endif

struct ScanCall {
  vexa::TextList arguments;
  vexa::ScanOutput output;
  bool failed = false;
};

void ScanThreadMain(void* p) {
  ScanCall* call = static_cast<ScanCall*>(p);
  try {
    (void)vexa::CompilerMain(call->arguments, 0, &call->output, nullptr);
  } catch (...) {
    // Out of memory, or a fault the run could not turn into a stop: the
    // scan fails, the calling program goes on.
    call->failed = true;
  }
  // The compiler keeps what it frees for a next compile; after a large
  // file's scan that would stay resident until the next one.
  if (call->output.symbols.size() > vx::kScanSymbolsToGiveBack) vx::ReturnFreedMemory();
}

template <class T>
T* ZeroArray(size_t count) {
  if (count == 0) return nullptr;
  void* p = std::calloc(count, sizeof(T));
  if (!p) throw std::bad_alloc();
  return static_cast<T*>(p);
}

// Frees a large text or array made on the scanning side after giving its
// pages back: those threads' heaps hand their free top back to the system
// only past a threshold the allocator raises itself, and malloc_trim never
// does, so a large file's temporaries stayed resident for as long as the
// editor ran.
template <class T>
void GiveBackAndFree(T& container, bool large) {
  if (large) vx::ReleasePages(container.data(), container.size() * sizeof(container[0]));
  T().swap(container);
}

ScanResult* PackResult(const vexa::ScanOutput& o) {
  const bool large = o.symbols.size() > vx::kScanSymbolsToGiveBack;
  std::u16string pool;
  // Sized once from the texts' bytes: a UTF-8 text never has more UTF-16
  // units than bytes, and each text gets its end mark.
  size_t units = 0;
  for (const std::string& f : o.files) units += f.size() + 1;
  for (const vexa::ScanSymbol& s : o.symbols)
    units += static_cast<size_t>(s.name.size) + 1 + (s.typeText.size == 0 ? 0 : static_cast<size_t>(s.typeText.size) + 1);
  for (const vexa::ScanDiag& d : o.diags) units += d.message.size() + 1;
  pool.reserve(units);
  ScanResult* block = ZeroArray<ScanResult>(1);
  try {
    block->version = kScanResultVersion;
    block->fileCount = static_cast<int32_t>(o.files.size());
    block->files = ZeroArray<int32_t>(o.files.size());
    for (size_t i = 0; i < o.files.size(); ++i) block->files[i] = vx::ScanPoolAppend(pool, o.files[i]);
    // The rows go straight into the block: a copy of them beside it would
    // be as large as the block's rows.
    block->symbolCount = static_cast<int32_t>(o.symbols.size());
    block->symbols = ZeroArray<ScanResultSymbol>(o.symbols.size());
    for (size_t i = 0; i < o.symbols.size(); ++i) {
      const vexa::ScanSymbol& s = o.symbols[i];
      ScanResultSymbol& r = block->symbols[i];
      r.kind = s.kind;
      r.flags = s.flags;
      r.name = vx::ScanPoolAppend(pool, vexa::ScanNameOf(o, s));
      r.type = s.typeText.size == 0 ? -1 : vx::ScanPoolAppend(pool, vexa::ScanTypeTextOf(o, s));
      r.parent = s.parent;
      r.file = s.file;
      r.line = s.line;
      r.column = s.column;
      r.bodyStart = s.bodyStart;
      r.bodyEnd = s.bodyEnd;
      r.reads = s.reads;
      r.writes = s.writes;
      r.aliasFile = s.refFile;
      r.aliasLine = s.refFile >= 0 ? s.refLine : 0;
    }
    block->diagCount = static_cast<int32_t>(o.diags.size());
    block->diags = ZeroArray<ScanResultDiagnostic>(o.diags.size());
    for (size_t i = 0; i < o.diags.size(); ++i) {
      const vexa::ScanDiag& d = o.diags[i];
      block->diags[i] = {d.id, d.file, d.line, vx::ScanPoolAppend(pool, d.message)};
    }
    block->poolLength = static_cast<int32_t>(pool.size());
    block->pool = ZeroArray<char16_t>(pool.size() + 1);
    if (!pool.empty()) std::memcpy(block->pool, pool.data(), pool.size() * sizeof(char16_t));
  } catch (...) {
    VEXAPARSER_FREE(block);
    throw;
  }
  GiveBackAndFree(pool, large);
  return block;
}

// The pointers of a list up to `count`, or to the first null array.
std::vector<std::string> ListOf(const char16_t* const* list, int32_t count) {
  std::vector<std::string> out;
  if (!list) return out;
  for (int32_t i = 0; i < count; ++i)
    if (list[i]) out.push_back(vx::Utf8FromUtf16Z(list[i]));
  return out;
}

int32_t RunScan(const std::string& fileName, bool isText, const char* text, const ScanOptions* options,
                ScanResult** out) {
  try {
    ScanCall call;
    vexa::TextList& a = call.arguments;
    a.push_back("--dump-scan");
    if (options) {
      for (std::string& folder : ListOf(options->includes, options->includeCount)) {
        a.push_back("-i");
        a.push_back(std::move(folder));
      }
      if (options->pkgDir && options->pkgDir[0] != 0) {
        a.push_back("--pkg-dir");
        a.push_back(vx::Utf8FromUtf16Z(options->pkgDir));
      }
      for (std::string& define : ListOf(options->defines, options->defineCount)) {
        a.push_back("-d");
        a.push_back(std::move(define));
      }
    }
    a.push_back(fileName);
    call.output.hasText = isText;
    // Read in place: the caller's text outlives the call, which returns
    // only when the scan is over.
    if (isText) call.output.text = text;
    if (options && options->version == 5) {
      call.output.moduleRoot = (options->flags & 1) != 0;
      if (options->overlayNames && options->overlayTexts)
        for (int32_t i = 0; i < options->overlayCount; ++i) {
          if (!options->overlayNames[i] || !options->overlayTexts[i]) continue;
          call.output.overlayPaths.push_back(vx::Utf8FromUtf16Z(options->overlayNames[i]));
          call.output.overlayTexts.emplace_back(options->overlayTexts[i]);
        }
    }
    vexa::InitCompilerTables();
    // A deeply nested text needs the compiler's deep recursion; the
    // calling thread's stack may be small, so a scan never runs on it.
    if (!vx::RunOnThreadWithStack(kScanStackBytes, ScanThreadMain, &call)) return kScanNoThread;
    if (call.failed) return kScanInternal;
    *out = PackResult(call.output);
    return 0;
  } catch (...) {
    return kScanInternal;
  }
}

bool BadVersion(const ScanOptions* options) { return options && options->version != 4 && options->version != 5; }

}  // namespace

extern "C" {

int32_t VEXAPARSER_VERSION() { return kScanResultVersion; }

int32_t VEXAPARSER_SCAN(const char16_t* path, const ScanOptions* options, ScanResult** out) {
  if (!out) return kScanMissingArgument;
  *out = nullptr;
  if (BadVersion(options)) return kScanBadOptions;
  if (!path || path[0] == 0) return kScanMissingArgument;
  return RunScan(vx::Utf8FromUtf16Z(path), false, nullptr, options, out);
}

int32_t VEXAPARSER_SCAN_TEXT(const char* text, const char16_t* name, const ScanOptions* options, ScanResult** out) {
  if (!out) return kScanMissingArgument;
  *out = nullptr;
  if (!text) return kScanMissingArgument;
  if (BadVersion(options)) return kScanBadOptions;
  const std::string fileName = name && name[0] != 0 ? vx::Utf8FromUtf16Z(name) : std::string("unnamed.vexa");
  return RunScan(fileName, true, text, options, out);
}

void VEXAPARSER_FREE(ScanResult* block) {
  if (!block) return;
  // A large file's block is megabytes, freed on the caller's thread after
  // the records made from it, and so often the top of that thread's heap:
  // the allocator hands a thread heap's free top back to the system only
  // past a threshold it raises itself, and malloc_trim never does, so its
  // pages stayed resident for as long as the editor ran. They are given
  // back before the free, under the rule the scan's own memory follows.
  if (block->symbolCount > 0 && static_cast<size_t>(block->symbolCount) > vx::kScanSymbolsToGiveBack) {
    const auto bytes = [](int32_t count, size_t each) { return count > 0 ? static_cast<size_t>(count) * each : 0; };
    vx::ReleasePages(block->symbols, bytes(block->symbolCount, sizeof(ScanResultSymbol)));
    vx::ReleasePages(block->files, bytes(block->fileCount, sizeof(int32_t)));
    vx::ReleasePages(block->diags, bytes(block->diagCount, sizeof(ScanResultDiagnostic)));
    vx::ReleasePages(block->pool, bytes(block->poolLength, sizeof(char16_t)));
  }
  std::free(block->symbols);
  std::free(block->files);
  std::free(block->diags);
  std::free(block->pool);
  std::free(block);
}

}  // extern "C"
