/*
 * Compiles a generated binding with the compiler's own front end and compares the resulting record
 * layouts with the manifest that came with it. GenerateAndVerifyBinding drives the loop: generate,
 * compile, compare, add the refused records to the session and generate again, until nothing is
 * refused or the attempts run out. The comparison runs inside the callback of BindingCompiles,
 * because the symbol and type tables are gone afterwards. Records are matched by name without
 * regard to letter case, and member positions are compared in bits.
 */
#include "src/cimport/verify.h"

#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/base/target.h"
#include "src/base/text.h"
#include "src/run/context.h"
#include "symbols/typing/typing.h"
#include "symbols/tables/udt_layout.h"

namespace vexa {

namespace {

constexpr int kMaxAttempts = 16;

// One record line of the manifest with its field lines; the three member vectors run in step, one
// entry a field.
struct ClangRecordLayout {
  std::string name;
  int64_t size = 0, align = 0;
  std::vector<std::string> memberNames;
  std::vector<int64_t> bitOffsets, bitWidths;
};

// The word at `pos` (0-based here), blanks skipped; `pos` moves past it.
std::string NextLayoutWord(const std::string& line, size_t& pos) {
  while (pos < line.size() && line[pos] == ' ') ++pos;
  const size_t start = pos;
  while (pos < line.size() && line[pos] != ' ') ++pos;
  return line.substr(start, pos - start);
}

int64_t NumberWord(const std::string& w) {
  size_t i = 0;
  const bool negative = !w.empty() && w[0] == '-';
  if (negative) i = 1;
  int64_t v = 0;
  // Stops at the first non-digit, so an empty or non-numeric word gives 0. The bound is tested
  // before each digit, so v is below 2^56 when multiplied by ten and cannot overflow.
  for (; i < w.size() && w[i] >= '0' && w[i] <= '9' && v < (int64_t{1} << 56); ++i) v = v * 10 + (w[i] - '0');
  return negative ? -v : v;
}

// Reads lines such as "record point 8 4" and "field x 0 3": name, size and alignment in bytes,
// then name, bit offset and bit width. A field belongs to the last record above it; fields before
// the first record and lines of other kinds are skipped.
std::vector<ClangRecordLayout> ParseManifest(const std::string& manifest) {
  std::vector<ClangRecordLayout> out;
  for (const std::string& line : SplitLines(manifest)) {
    size_t pos = 0;
    const std::string word = NextLayoutWord(line, pos);
    if (word == "record") {
      ClangRecordLayout r;
      r.name = NextLayoutWord(line, pos);
      r.size = NumberWord(NextLayoutWord(line, pos));
      r.align = NumberWord(NextLayoutWord(line, pos));
      out.push_back(r);
    } else if (word == "field" && !out.empty()) {
      ClangRecordLayout& r = out.back();
      r.memberNames.push_back(NextLayoutWord(line, pos));
      r.bitOffsets.push_back(NumberWord(NextLayoutWord(line, pos)));
      r.bitWidths.push_back(NumberWord(NextLayoutWord(line, pos)));
    }
  }
  return out;
}

// The record a member's type holds in place, through const and arrays; 0 for none.
int32_t HeldRecord(const TypeTable& types, int32_t ty) {
  // Nested arrays take one round per dimension; a pointer ends the search with 0, since it does
  // not embed its target.
  for (int i = 0; i < 64 && ty > 0; ++i) {
    ty = TypeUnqualified(const_cast<TypeTable&>(types), ty);
    const uint8_t kind = TypeKindOf(types, ty);
    if (kind == kTkUdt) return ty;
    if (kind != kTkArray) return 0;
    ty = TypeBaseOf(types, ty);
  }
  return 0;
}

}  // namespace

std::string PrepareVerifiedText(const std::string& text, bool windows) {
  static const std::string line = "#include once \"crt/long.vh\"";
  const std::string first =
      windows ? "type clong as long : type culong as ulong" : "type clong as integer : type culong as uinteger";
  std::string out;
  size_t from = 0;
  bool replaced = false;
  for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, from)) {
    out.append(text, from, at - from);
    // The aliases have no once guard of their own, so they replace the first include line and
    // later ones are just dropped; text that joins several bindings can hold more than one.
    if (!replaced) out += first;
    replaced = true;
    from = at + line.size();
  }
  out.append(text, from, std::string::npos);
  return out;
}

bool BindingCompiles(CompilerContext& c, const std::string& name, const std::string& text, bool typed,
                     const FrontUnitInspector& inspect) {
  // Errors reported before this call must not count against the binding, so only a change in the
  // count matters.
  const int32_t errorsBefore = ErrorCount(c.diagnostics);
  const int32_t file = AddSourceText(c.sources, name, text);
  // The user's -Werror is about the user's code: the binding's own warnings
  // must not make the importer's check fail.
  const bool warningsAsErrors = c.options.diag.warningsAsErrors;
  SetWarningsAsErrors(c.diagnostics, false);
  bool compiled = false;
  c.cImportFront->buildUnit(c, file, typed, [&](SymbolTable& symbols, TypeTable& types) {
    SetWarningsAsErrors(c.diagnostics, warningsAsErrors);
    compiled = ErrorCount(c.diagnostics) == errorsBefore;
    if (compiled && inspect) inspect(symbols, types);
  });
  return compiled;
}

namespace {

// Appends to `refused` and `reasons` the records of the compiled binding
// that vexa lays out otherwise than the manifest says clang does.
void CompareLayouts(CompilerContext& c, SymbolTable& symbols, TypeTable& types, const std::string& manifest,
                    std::vector<std::string>& refused, std::vector<std::string>& reasons) {
  UdtLayoutTable udts;
  LayoutUdts(symbols, types, udts, &c.interner);
  std::vector<std::string> laidOut;
  // Kept in the order of udts.layouts, so an index found here is valid there.
  for (const UdtLayout& l : udts.layouts) laidOut.push_back(AsciiLower(TypeSpelling(types, l.type)));
  std::vector<std::string> mismatched;
  for (const ClangRecordLayout& r : ParseManifest(manifest)) {
    const std::string lname = AsciiLower(r.name);
    size_t found = laidOut.size();
    for (size_t i = 0; i < laidOut.size() && found == laidOut.size(); ++i)
      if (laidOut[i] == lname) found = i;
    std::string message;
    if (found == laidOut.size()) {
      message = "vexa did not lay it out";
    } else {
      const UdtLayout& l = udts.layouts[found];
      int64_t align = l.align;
      const int32_t declared = TypeAuxOf(types, l.type);
      // A smaller declared alignment takes precedence: a record laid out at 8 with 4 declared is
      // compared as 4.
      if (declared >= 1 && declared < align) align = declared;
      // Where clang's alignment is 9 or more, an 8 here is accepted as long as the sizes are
      // equal: 16 against 8 agrees, 16 against 4 does not.
      const bool agrees = l.size == r.size && (align == r.align || (r.align >= 9 && align == 8));
      if (!agrees)
        message = "vexa lays it out in " + std::to_string(l.size) + " bytes aligned to " + std::to_string(align) +
                  ", clang in " + std::to_string(r.size) + " aligned to " + std::to_string(r.align);
      for (size_t m = 0; m < r.memberNames.size(); ++m) {
        const std::string mname = AsciiLower(r.memberNames[m]);
        const UdtField* field = nullptr;
        for (int32_t f = 0; f < l.fieldCount && field == nullptr; ++f) {
          const UdtField& candidate = udts.fields[static_cast<size_t>(l.firstField + f)];
          if (AsciiLower(InternedText(c.interner, candidate.name)) == mname) field = &candidate;
        }
        // Byte offset turned into bits: byte 4 with bit offset 3 is position 35. -1 marks a member
        // that was not found.
        const int64_t position = field ? field->offset * 8 + field->bitOffset : -1;
        std::string memberMessage;
        if (field == nullptr || position < 0)
          memberMessage = "member '" + r.memberNames[m] + "' is not in vexa's layout";
        else if (position != r.bitOffsets[m] || field->bitWidth != r.bitWidths[m])
          memberMessage = "member '" + r.memberNames[m] + "' is at bit " + std::to_string(position) +
                          " in vexa's layout and bit " + std::to_string(r.bitOffsets[m]) + " in clang's";
        if (memberMessage.empty()) continue;
        message += (message.empty() ? "" : "; ") + memberMessage;
        break;
      }
    }
    if (message.empty()) continue;
    // Excused records are listed too, so the excuse passes up a chain: with A refused, a later B
    // holding A is excused, and a C after it holding only B is excused through B.
    mismatched.push_back(lname);
    bool excused = false;
    if (found != laidOut.size()) {
      // A record that differs only because it holds one already refused is
      // left out through that one at the next generation.
      const UdtLayout& l = udts.layouts[found];
      for (int32_t f = 0; f < l.fieldCount && !excused; ++f) {
        const int32_t held = HeldRecord(types, udts.fields[static_cast<size_t>(l.firstField + f)].type);
        if (held == 0) continue;
        const std::string inner = AsciiLower(TypeSpelling(types, held));
        // The last entry is this record itself and is left out. Only records earlier in the
        // manifest can excuse, so the first mismatch is always refused, and an empty refused list
        // means that every record agreed.
        for (size_t k = 0; k + 1 < mismatched.size() && !excused; ++k) excused = mismatched[k] == inner;
      }
    }
    if (excused) continue;
    refused.push_back(r.name);
    reasons.push_back(message);
  }
}

}  // namespace

bool VerifyCImportLayout(CompilerContext& c, const std::string& text, const std::string& manifest,
                         std::vector<std::string>& refused, std::vector<std::string>& reasons) {
  return BindingCompiles(
      c, "vexa-cimport-binding.vh", PrepareVerifiedText(text, TargetIsWindows(c.options.codegen.target)), false,
      [&](SymbolTable& symbols, TypeTable& types) { CompareLayouts(c, symbols, types, manifest, refused, reasons); });
}

int32_t GenerateAndVerifyBinding(CompilerContext& c, const LibClang& lib, CImportSession& session,
                                 CImportResult& result, const std::string& prefix) {
  for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
    CImportResult r;
    const bool made = GenerateCBinding(lib, session, r);
    // Copied before the status test, so the caller also gets what a failed generation left in it.
    result = r;
    // A failed generation with status 0 would read as success, so it is turned into
    // kCImportFailed.
    if (!made) return result.status == 0 ? kCImportFailed : result.status;
    if (c.options.cimport.cNoVerify) return kCImportOk;
    std::vector<std::string> refused, reasons;
    // Errors in the text end the loop at once; only layout differences lead to another attempt.
    if (!VerifyCImportLayout(c, prefix + result.binding, result.manifest, refused, reasons)) return kCImportNotSettled;
    if (refused.empty()) return kCImportOk;
    // The session carries the refusals from one attempt to the next, so the list grows until the
    // binding settles.
    session.refusedRecords.insert(session.refusedRecords.end(), refused.begin(), refused.end());
    session.refusedReasons.insert(session.refusedReasons.end(), reasons.begin(), reasons.end());
  }
  return kCImportNotSettled;
}

}  // namespace vexa
