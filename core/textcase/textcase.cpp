#include "core/textcase/textcase.h"

#include <unicode/ustring.h>
#include <unicode/uvernum.h>

#include "platform/os.h"

namespace vx {

namespace {

#define VX_ICU_TEXT2(x) #x
#define VX_ICU_TEXT(x) VX_ICU_TEXT2(x)

using CaseMapping = int32_t (*)(UChar*, int32_t, const UChar*, int32_t, const char*, UErrorCode*);

struct IcuCase {
  CaseMapping lower = nullptr;
  CaseMapping upper = nullptr;
};

// The ICU this was built against, opened on first use. The names are the
// headers' own (they carry the version suffix), so they match the library.
const IcuCase& Icu() {
  static const IcuCase icu = [] {
    IcuCase c;
    void* lib = OpenSharedLibrary("libicuuc.so." VX_ICU_TEXT(U_ICU_VERSION_MAJOR_NUM));
    if (!lib) return c;
    c.lower = reinterpret_cast<CaseMapping>(SharedLibrarySymbol(lib, VX_ICU_TEXT(u_strToLower)));
    c.upper = reinterpret_cast<CaseMapping>(SharedLibrarySymbol(lib, VX_ICU_TEXT(u_strToUpper)));
    return c;
  }();
  return icu;
}

// Plain ASCII maps by the letters alone, exactly as the full mappings do,
// without a call into ICU; most texts cased here (command names, keys,
// file extensions) are ASCII.
bool MapAscii(std::u16string_view text, char16_t from, char16_t to, std::u16string& out) {
  for (char16_t c : text)
    if (c >= 0x80) return false;
  out.assign(text);
  for (char16_t& c : out)
    if (c >= from && c <= to) c = static_cast<char16_t>(c ^ 0x20);
  return true;
}

// Without ICU (it could not be opened) the text stays as it is, as it does
// when ICU reports a failure.
std::u16string MapCase(std::u16string_view text, CaseMapping fn) {
  if (text.empty() || !fn) return std::u16string(text);
  std::u16string out(text.size() + 8, u'\0');
  for (int round = 0; round < 2; ++round) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t n = fn(reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
                   reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()), "", &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      out.assign(static_cast<size_t>(n), u'\0');
      continue;
    }
    if (U_FAILURE(status)) return std::u16string(text);
    out.resize(static_cast<size_t>(n));
    return out;
  }
  return std::u16string(text);
}

}  // namespace

std::u16string LowerText(std::u16string_view text) {
  std::u16string out;
  if (MapAscii(text, u'A', u'Z', out)) return out;
  return MapCase(text, Icu().lower);
}

std::u16string UpperText(std::u16string_view text) {
  std::u16string out;
  if (MapAscii(text, u'a', u'z', out)) return out;
  return MapCase(text, Icu().upper);
}

std::u16string LowerAscii(std::u16string_view text) {
  std::u16string out(text);
  for (auto& c : out)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  return out;
}

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (auto& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return out;
}

std::u16string TrimSpaces(std::u16string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && text[b] == u' ') ++b;
  while (e > b && text[e - 1] == u' ') --e;
  return std::u16string(text.substr(b, e - b));
}

std::u16string TrimBlanks(std::u16string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && (text[b] == u' ' || text[b] == u'\t')) ++b;
  while (e > b && (text[e - 1] == u' ' || text[e - 1] == u'\t')) --e;
  return std::u16string(text.substr(b, e - b));
}

}  // namespace vx
