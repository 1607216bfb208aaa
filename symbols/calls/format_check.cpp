// Binding interpolated strings to std.strings' `format`, decoding format
// literals into UTF-16 units, scanning their replacement fields and checking
// each field's spec against the class of its argument.
#include "symbols/calls/format_check.h"

#include <algorithm>
#include <string>
#include <vector>

#include "src/base/diag_catalogue.h"
#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/base/text.h"
#include "src/base/types.h"
#include "src/parse/ast.h"
#include "symbols/typing/builtin_typing.h"
#include "symbols/members/member_lookup.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "symbols/typer/typer_access.h"
#include "symbols/typing/typing.h"
#include "symbols/conversions/user_conversion_costs.h"

namespace vexa {

namespace {

// Written in lower case because StdStringsScopes lowers only the imported module's name before
// comparing; a capital letter here would make the test fail for every import.
constexpr std::string_view kStdStrings = "std.strings";
constexpr int32_t kMaxArgumentId = 99999999;
constexpr const char* kFieldShape = "a replacement field is '{', an argument id, a ':' spec, then '}'";

// The catalogue row of each error code; code 12 is never reported.
constexpr int kFormatErrorIds[] = {
    0,         // 0: no error
    kVXA0847,  // 1: the text ends inside a field
    kVXA0848,  // 2: a lone '}'
    kVXA0849,  // 3: a malformed argument id or field
    kVXA0850,  // 4: automatic and manual indexing mixed
    kVXA0851,  // 5: no such argument
    kVXA0852,  // 6: a malformed width, precision or spec end
    kVXA0853,  // 7: a brace as the fill character
    kVXA0854,  // 8: a presentation type that does not suit the argument
    kVXA0855,  // 9: a sign, '#' or '0' that does not suit the argument
    kVXA0856,  // 10: a precision that does not suit the argument
    kVXA0857,  // 11: a dynamic width or precision that is not an integer
    0,         // 12
    kVXA0858,  // 13: the locale flag
};

// The namespace scopes of the imported std.strings modules.
std::vector<int32_t> StdStringsScopes(SymbolTable& symbols) {
  // Names and symbols are parallel lists, so the walk stops at the end of the shorter one. Several
  // imports can match, and all their scopes are kept in import order; a module whose symbol has no
  // member scope adds nothing.
  std::vector<int32_t> out;
  for (size_t i = 0; i < symbols.importedModules.size() && i < symbols.importedModuleNames.size(); ++i) {
    if (AsciiLower(symbols.importedModuleNames[i]) != kStdStrings) continue;
    const Symbol* ns = SymbolAt(symbols, symbols.importedModules[i]);
    if (ns && ns->memberScope) out.push_back(ns->memberScope);
  }
  return out;
}

bool IsDigit(char16_t c) { return c >= '0' && c <= '9'; }

std::string UnitText(char16_t c) {
  std::string s;
  AppendCodePoint(s, c);
  return s;
}

// A recursive-descent scan over the decoded units. The indexing mode, the next automatic id and
// any error live in the FormatParser, so the caller reads the outcome there. The length is taken
// once at construction, so the units must not change while the scan runs.
class FormatScan {
 public:
  explicit FormatScan(FormatParser& p) : p_(p), n_(static_cast<int32_t>(p.units.size())) {}

  // False on an error or at a field of unknown class.
  bool Run() {
    int32_t i = 0;
    while (i < n_) {
      const char16_t c = At(i);
      // Doubled braces are tested before single ones, so '{{' is passed over as text and never
      // opens a field. At the last unit At(i + 1) yields 0, so a final '{' goes on to Field, which
      // reports it as unclosed.
      if ((c == '{' || c == '}') && At(i + 1) == c) {
        i += 2;
      } else if (c == '}') {
        return Fail(2, i, "a '}' that closes no field must be doubled as '}}'");
      } else if (c == '{') {
        if (!Field(i)) return false;
      } else {
        ++i;
      }
    }
    return true;
  }

 private:
  // Reading outside the text yields 0, which matches no brace, digit or flag, so the parser can
  // look one or two units ahead without its own bounds test.
  char16_t At(int32_t i) const { return i >= 0 && i < n_ ? p_.units[static_cast<size_t>(i)] : 0; }

  // Returns false so that a caller can record the error and leave in one statement. The position
  // is an index into the UTF-16 units, not into the source; ReportFormatError translates it
  // through the offsets.
  bool Fail(int32_t code, int32_t at, std::string message) {
    p_.errorCode = code;
    p_.errorPosition = at;
    p_.errorMessage = std::move(message);
    return false;
  }

  bool Unclosed(int32_t at) { return Fail(1, at, "the replacement field is not closed with '}'"); }

  // Digits of a manual argument id at `j`, with the mode switch checked at `brace`.
  bool ManualId(int32_t& j, int32_t brace, int32_t& id) {
    // A lone '0' is a valid id, while '00' and '01' are refused.
    if (At(j) == '0' && IsDigit(At(j + 1))) return Fail(3, j, "an argument id has no leading zero");
    int64_t value = 0;
    while (j < n_ && IsDigit(At(j))) {
      // The test before each further digit stops the value from growing without bound, and the one
      // after the loop catches a last digit that went over. For 100000000 the loop ends normally
      // with nine digits read, and the second test refuses it.
      if (value > kMaxArgumentId) return Fail(3, j, "argument id out of range");
      value = value * 10 + (At(j) - '0');
      ++j;
    }
    if (value > kMaxArgumentId) return Fail(3, j - 1, "argument id out of range");
    // Mode 0 means no id has been read yet, 1 automatic, 2 manual. The mode is shared by outer
    // fields and the dynamic fields inside their specs, so '{0:{}}' is refused as well as '{0}
    // {}'.
    if (p_.indexingMode == 1) return Fail(4, brace, "cannot switch from automatic to manual argument indexing");
    p_.indexingMode = 2;
    id = static_cast<int32_t>(value);
    return true;
  }

  bool AutomaticId(int32_t brace, int32_t& id) {
    if (p_.indexingMode == 2) return Fail(4, brace, "cannot switch from manual to automatic argument indexing");
    p_.indexingMode = 1;
    // Ids are handed out in the order the opening braces are met, and the outer field takes its id
    // before its spec is read. In '{:{}}' the value is therefore argument 0 and the width argument
    // 1.
    id = p_.nextAutomaticId++;
    return true;
  }

  bool CheckId(int32_t id, int32_t brace) {
    if (id < p_.argumentCount) return true;
    return Fail(5, brace, "no argument " + std::to_string(id) + " (" + std::to_string(p_.argumentCount) + " given)");
  }

  // An id without a recorded class counts as unknown, which makes Field stop the scan without an
  // error.
  uint8_t ClassOf(int32_t id) const {
    return static_cast<size_t>(id) < p_.classes.size() ? p_.classes[static_cast<size_t>(id)]
                                                       : static_cast<uint8_t>(kFormatUnknown);
  }

  // "{" [id] [":" spec] "}" at `open`; advances `open` past the field.
  bool Field(int32_t& open) {
    // The opening brace's position is kept for errors that concern the whole field, such as a
    // missing argument or mixed indexing. Errors in the syntax point at the unit where reading
    // stopped.
    const int32_t brace = open;
    int32_t j = brace + 1;
    if (j >= n_) return Unclosed(brace);
    int32_t id = 0;
    if (IsDigit(At(j))) {
      if (!ManualId(j, brace, id)) return false;
    } else if (At(j) == ':' || At(j) == '}') {
      if (!AutomaticId(brace, id)) return false;
    } else {
      return Fail(3, j, kFieldShape);
    }
    // Text that ends right after the id, as in '{0', is reported as unclosed. Without this test,
    // At(j) would give 0 and the next line would call the field malformed.
    if (j >= n_) return Unclosed(brace);
    if (At(j) != ':' && At(j) != '}') return Fail(3, j, kFieldShape);
    if (!CheckId(id, brace)) return false;
    const uint8_t cls = ClassOf(id);
    // Returns false with the error code still 0. CheckOneCall reports only when a code is set, so
    // an argument that could not be classified silences the rest of the literal instead of causing
    // a doubtful diagnostic.
    if (cls == kFormatUnknown) return false;
    if (At(j) == '}') {
      open = j + 1;
      return true;
    }
    const int32_t colon = j++;
    if (cls == kFormatFormattable) {
      if (!SkipFormatSpec(j, colon)) return false;
    } else {
      FormatSpec spec;
      if (!ParseSpec(j, spec) || !CheckSpec(spec, cls)) return false;
    }
    open = j;
    return true;
  }

  // A formattable argument parses its own spec; only dynamic fields count.
  bool SkipFormatSpec(int32_t& j, int32_t colon) {
    // A '}' that closes a nested '{}' is consumed by ParseDynamicSpecField, so the first one seen
    // here ends the outer field. Nested fields still have to be parsed because they use up
    // automatic ids and would otherwise shift the numbering of later fields.
    while (j < n_ && At(j) != '}') {
      if (At(j) == '{') {
        if (!ParseDynamicSpecField(j)) return false;
      } else {
        ++j;
      }
    }
    if (j >= n_) return Unclosed(colon);
    ++j;
    return true;
  }

  bool ParseSpecNumber(int32_t& j, int32_t& value) {
    int64_t v = 0;
    while (j < n_ && IsDigit(At(j))) {
      if (v > kMaxArgumentId) return Fail(6, j, "a width or precision is too large");
      v = v * 10 + (At(j) - '0');
      ++j;
    }
    value = static_cast<int32_t>(v > kMaxArgumentId ? kMaxArgumentId : v);
    return true;
  }

  // "{}" or "{n}" inside a spec, naming an integer argument.
  bool ParseDynamicSpecField(int32_t& j) {
    const int32_t brace = j++;
    int32_t id = 0;
    if (IsDigit(At(j))) {
      if (!ManualId(j, brace, id)) return false;
    } else if (!AutomaticId(brace, id)) {
      return false;
    }
    if (At(j) != '}' || j >= n_) return Fail(6, j, "a dynamic width or precision is '{}' or '{n}'");
    ++j;
    if (!CheckId(id, brace)) return false;
    const uint8_t cls = ClassOf(id);
    // An unknown class is let through here, unlike in Field: the type of the width does not affect
    // how the rest of the spec is read, so the scan can go on.
    if (cls != kFormatUnknown && cls != kFormatInteger)
      return Fail(11, brace, "a dynamic width or precision must be an integer");
    return true;
  }

  bool ParseSpec(int32_t& j, FormatSpec& spec) {
    spec.position = j;
    if (j >= n_) return Unclosed(j);
    // A fill character beyond U+FFFF takes two UTF-16 units, so the alignment sign must be looked
    // for two units ahead instead of one.
    const bool pair = At(j) >= 0xD800 && At(j) <= 0xDBFF && At(j + 1) >= 0xDC00 && At(j + 1) <= 0xDFFF;
    const int32_t width = pair ? 2 : 1;
    auto isAlign = [](char16_t c) { return c == '<' || c == '>' || c == '^'; };
    // The unit after a possible fill is tried first, because an alignment sign can itself be the
    // fill. In '{:>>8}' the first '>' is the fill, the second the alignment and 8 the width;
    // testing the first unit alone would leave the second '>' to be taken as the type.
    if (j + width < n_ && isAlign(At(j + width))) {
      if (At(j) == '{' || At(j) == '}') return Fail(7, j, "'{' and '}' cannot be the fill character");
      spec.align = At(j + width);
      j += width + 1;
    } else if (isAlign(At(j))) {
      spec.align = At(j++);
    }
    if (At(j) == '+' || At(j) == '-' || At(j) == ' ') spec.sign = At(j++);
    if (At(j) == '#') {
      spec.alternate = true;
      ++j;
    }
    // A leading '0' is the padding flag, not part of the width: '05' sets the flag and then reads
    // width 5, and a single '0' sets the flag with no width.
    if (At(j) == '0') {
      spec.zero = true;
      ++j;
    }
    // The width is only checked for syntax and size; no later rule depends on its value, so it is
    // not stored in the spec.
    int32_t ignored = 0;
    if (IsDigit(At(j))) {
      if (!ParseSpecNumber(j, ignored)) return false;
    } else if (At(j) == '{') {
      if (!ParseDynamicSpecField(j)) return false;
    }
    if (At(j) == '.' && j < n_) {
      ++j;
      // Set as soon as the dot is seen, so that a dynamic precision, whose value is not known
      // here, still counts as given in the 'precision >= 0' tests of the class checks.
      spec.precision = 0;
      if (IsDigit(At(j))) {
        if (!ParseSpecNumber(j, spec.precision)) return false;
      } else if (At(j) == '{' && j < n_) {
        if (!ParseDynamicSpecField(j)) return false;
      } else {
        return Fail(6, j, "'.' is followed by a precision");
      }
    }
    if (j < n_ && At(j) != '}') {
      if (At(j) == 'L') return Fail(13, j, "'L' (locale) is not supported");
      // At most one unit is taken as the type, and any unit is accepted at this point. Whether it
      // suits the argument is left to CheckSpec, while a second letter, as in '{:dx}', fails below
      // as a spec that does not end.
      spec.type = At(j++);
    }
    if (j >= n_) return Unclosed(j);
    if (At(j) != '}') return Fail(6, j, "the format spec does not end here");
    ++j;
    return true;
  }

  bool CheckIntegerSpec(const FormatSpec& s) {
    // Precision is tested before the type, so '{:.2f}' on an integer is reported for its precision
    // and not for the 'f'.
    if (s.precision >= 0) return Fail(10, s.position, "an integer takes no precision");
    switch (s.type) {
      case 0: case 'b': case 'B': case 'd': case 'o': case 'x': case 'X': return true;
      case 'c':
        if (s.sign || s.alternate) return Fail(9, s.position, "'c' takes no sign or '#'");
        if (s.zero) return Fail(9, s.position, "'c' takes no '0'");
        return true;
      default: return Fail(8, s.position, "'" + UnitText(s.type) + "' is no presentation type for an integer");
    }
  }

  bool CheckTextSpec(const FormatSpec& s, bool boolean) {
    if (s.sign || s.alternate) return Fail(9, s.position, "text takes no sign or '#'");
    if (s.zero) return Fail(9, s.position, "text takes no '0'");
    if (s.type == 0 || s.type == 's') {
      if (boolean && s.precision >= 0) return Fail(10, s.position, "a boolean takes no precision");
      return true;
    }
    if (s.type == '?') return boolean ? Fail(8, s.position, "'?' is no presentation type here") : true;
    return Fail(8, s.position, "'" + UnitText(s.type) + "' is no presentation type for text");
  }

  bool CheckPointerSpec(const FormatSpec& s) {
    if (s.sign || s.alternate) return Fail(9, s.position, "a pointer takes no sign or '#'");
    if (s.precision >= 0) return Fail(10, s.position, "a pointer takes no precision");
    if (s.type == 0 || s.type == 'p' || s.type == 'P') return true;
    return Fail(8, s.position, "'" + UnitText(s.type) + "' is no presentation type for a pointer");
  }

  // Only classes whose spec has the standard grammar come here: Field has already returned for an
  // unknown class and sent formattable arguments to SkipFormatSpec.
  bool CheckSpec(const FormatSpec& s, uint8_t cls) {
    switch (cls) {
      case kFormatInteger: return CheckIntegerSpec(s);
      case kFormatBoolean:
        // A boolean is text by default or with 's', and an integer under every other accepted
        // type. So '{:#x}' passes, while '{:05}' has no type, falls under the text rules and is
        // refused for its '0'.
        if (s.type == 0 || s.type == 's') return CheckTextSpec(s, true);
        if (s.type == 'c') return Fail(8, s.position, "'c' is no presentation type for a boolean");
        return CheckIntegerSpec(s);
      case kFormatText: return CheckTextSpec(s, false);
      // A zstring pointer prints its characters unless 'p' or 'P' asks for the address. '{:.3}' is
      // therefore valid as a text precision, and '{:.3p}' is refused because a pointer takes none.
      case kFormatZstringPointer: return s.type == 'p' || s.type == 'P' ? CheckPointerSpec(s) : CheckTextSpec(s, false);
      case kFormatPointer: return CheckPointerSpec(s);
      case kFormatFloat:
        switch (s.type) {
          case 0: case 'a': case 'A': case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': return true;
          default:
            return Fail(8, s.position,
                        "'" + UnitText(s.type) + "' is no presentation type for a floating-point value");
        }
      default: return true;
    }
  }

  FormatParser& p_;
  int32_t n_;
};

// Keeps one offset for each unit, so units and offsets have equal length. Both halves of a
// surrogate pair get the offset of the same source character: U+1F600 leaves 0xF600 after the
// subtraction and becomes 0xD83D, 0xDE00.
void PushUnit(FormatParser& p, uint32_t cp, int32_t offset) {
  if (cp > 0xFFFF) {
    cp -= 0x10000;
    p.units.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    p.offsets.push_back(offset);
    p.units.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  } else {
    p.units.push_back(static_cast<char16_t>(cp));
  }
  p.offsets.push_back(offset);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One well-formed UTF-8 sequence of 2 to 4 bytes at `i`; 0 when malformed.
uint32_t DecodeUtf8Sequence(std::string_view s, size_t& i) {
  // Bytes past the end read as 0, which is no continuation byte, so a sequence cut off by the end
  // of the text fails the test in the loop.
  const auto byte = [&](size_t k) { return k < s.size() ? static_cast<uint8_t>(s[k]) : 0; };
  const uint8_t lead = byte(i);
  int extra = 0;
  uint32_t cp = 0, min = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1, cp = lead & 0x1F, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2, cp = lead & 0x0F, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3, cp = lead & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  for (int k = 1; k <= extra; ++k) {
    const uint8_t b = byte(i + static_cast<size_t>(k));
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  // The lead and continuation bytes alone still admit overlong forms, surrogates and values past
  // U+10FFFF: E0 80 80 gives 0, below the minimum 0x800, and F4 90 80 80 gives 0x110000. The index
  // moves only after this test, so a failure leaves it where it was.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

void ReportFormatError(const TypingInput& in, const SourceTable& sources, int32_t call, const FormatParser& p,
                       int32_t literalFile) {
  const int id = p.errorCode > 0 && p.errorCode <= 13 ? kFormatErrorIds[p.errorCode] : 0;
  if (!id) return;
  int32_t at = static_cast<int32_t>(NodeOffsetAt(*in.tree, call));
  const SourceFile* f = SourceFileAt(sources, literalFile);
  int32_t callFile = 0;
  LocalOffset(sources, at, callFile);
  // The error can point into the literal only if the call is in the literal's file, or in the file
  // from which the literal's text was generated. Otherwise the span stays on the call.
  if (f && (callFile == literalFile || (f->originFile != 0 && callFile == f->originFile))) {
    // An error at the end of the text has a position equal to the unit count and so no offset
    // entry; it is placed at the end of the literal instead.
    const int32_t within = static_cast<size_t>(p.errorPosition) < p.offsets.size()
                               ? p.offsets[static_cast<size_t>(p.errorPosition)]
                               : p.literalLength;
    at = OriginGlobalOffset(sources, literalFile, p.literalStart + within);
  }
  ReportDiag(*in.diags, id, SpanAt(at), p.errorMessage);
}

bool IsStringLiteral(const SyntaxTree& tree, int32_t node) {
  return node > 0 && node <= NodeCount(tree) && NodeKindAt(tree, node) == N_STRING_LIT;
}

// A call whose first argument is a literal of generated text: an
// interpolated string, which is formatted already.
bool IsInterpolatedCall(const SyntaxTree& tree, const SourceTable& sources, int32_t node) {
  if (node <= 0 || node > NodeCount(tree) || NodeKindAt(tree, node) != N_CALL) return false;
  ListHeader h = ListOfNode(tree, node);
  if (h.count < 1) return false;
  const int32_t first = ItemAt(tree, h.start);
  if (!IsStringLiteral(tree, first)) return false;
  const SourceFile* f = SourceFileAt(sources, LiteralOfNode(tree, first).value32a);
  return f && f->originFile != 0;
}

// Takes the parameter type of the formatarg constructor picked for an argument, not the argument's
// own type, so only the types such a parameter can have need a case. Anything unlisted becomes
// unknown and ends the checking of its field quietly.
uint8_t ClassOfParameter(TypeTable& types, SymbolTable& symbols, StringInterner& names, int32_t type) {
  const int32_t t = UnqualifiedNoByref(types, type);
  switch (TypeBuiltinOf(types, t)) {
    case kTyLong: case kTyUlong: case kTyLongint: case kTyUlongint: case kTyInt128: case kTyUint128:
      return kFormatInteger;
    case kTyBoolean: return kFormatBoolean;
    case kTyString: case kTyWstring: case kTyUstring: return kFormatText;
    case kTySingle: case kTyDouble: return kFormatFloat;
    default: break;
  }
  if (TypeKindOf(types, t) == kTkPointer)
    return TypeUnqualified(types, TypeBaseOf(types, t)) == kTyZstring ? kFormatZstringPointer : kFormatPointer;
  if (IsStdStringsType(symbols, types, names, t, "formattable")) return kFormatFormattable;
  return kFormatUnknown;
}

// The arguments of a call node in order.
std::vector<int32_t> ArgumentsOf(const SyntaxTree& tree, int32_t call) {
  std::vector<int32_t> out;
  ListHeader h = ListOfNode(tree, call);
  for (int32_t i = 0; i < h.count; ++i) out.push_back(ItemAt(tree, h.start + i));
  return out;
}

// Whether the one remaining argument forwards another call's arguments.
bool ForwardsArguments(Typer& t, int32_t arg) {
  // Two shapes count: a call whose type is a C va_list, and a call node with no arguments whose
  // head is an array. In both, the number of values passed on cannot be read from this call, so
  // CheckOneCall gives up on it.
  if (NodeKindAt(*t.tree, arg) != N_CALL) return false;
  if (TypeIsCVaList(*t.types, UnqualifiedNoByref(*t.types, NodeType(*t.info, arg)))) return true;
  ListHeader h = ListOfNode(*t.tree, arg);
  return h.count == 0 && TypeKindOf(*t.types, UnqualifiedNoByref(*t.types, NodeType(*t.info, h.head))) == kTkArray;
}

// Walks the parameters beside the arguments to find the format literal, classifies the remaining
// arguments by overload resolution, then decodes and scans the literal. Each doubtful step returns
// without a diagnostic.
void CheckOneCall(Typer& t, const TypingInput& in, const SourceTable& sources, int32_t call) {
  SyntaxTree& tree = *in.tree;
  const std::vector<int32_t> args = ArgumentsOf(tree, call);
  int32_t procedure = NodeSymbol(*in.info, call);
  if (procedure == 0) procedure = NodeSymbol(*in.info, ListOfNode(tree, call).head);
  const Symbol* proc = SymbolAt(*in.symbols, procedure);
  if (!proc || proc->kind != kDeclProc) return;
  const int32_t decl = static_cast<int32_t>(proc->payload);
  if (decl <= 0 || decl > NodeCount(tree) || NodeKindAt(tree, decl) != N_PROC) return;
  const DeclRecord d = DeclOfNode(tree, decl);
  if (d.declFlags & kModGeneric) return;
  int32_t literal = 0;
  size_t index = 0;
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t param = ItemAt(tree, d.start + i);
    if (param <= 0 || param > NodeCount(tree) || NodeKindAt(tree, param) != N_PARAM) continue;
    const int32_t paramType = NodeType(*in.info, DeclOfNode(tree, param).a);
    // A parameter without this flag takes one argument and moves the index on. The first one with
    // it takes all the remaining arguments, and every path after that returns, so the loop never
    // passes it.
    if (!(NodeFlagsAt(tree, param) & NF_SINGLE_LINE)) {
      if (index < args.size() && IsStdStringsType(*in.symbols, *in.types, *in.names, paramType, "formatstring")) {
        if (IsStringLiteral(tree, args[index])) {
          literal = args[index];
        } else if (IsInterpolatedCall(tree, sources, args[index])) {
          ReportDiag(*in.diags, kVXA1306, SpanAt(static_cast<int32_t>(NodeOffsetAt(tree, args[index]))));
        }
      }
      ++index;
      continue;
    }
    if (literal == 0 || !IsStdStringsType(*in.symbols, *in.types, *in.names, paramType, "formatarg")) return;
    // A call can have fewer arguments than there are parameters before this one. The min keeps the
    // start iterator within the list, and the remainder is then empty, so a '{}' is reported as
    // having no argument 0.
    const std::vector<int32_t> rest(args.begin() + static_cast<std::ptrdiff_t>(std::min(index, args.size())), args.end());
    if (rest.size() == 1 && ForwardsArguments(t, rest[0])) return;
    const int32_t ctors = FindMemberNamed(*in.symbols, *in.types, *in.names, UnqualifiedNoByref(*in.types, paramType),
                                          "__ctor");
    if (ctors == 0) return;
    FormatParser p;
    for (int32_t a : rest) {
      int32_t ties = 0;
      const int32_t argType = UnqualifiedNoByref(*in.types, TypeExpression(t, a));
      const int32_t chosen = argType ? SelectOverload(t, ctors, {argType}, &ties) : 0;
      uint8_t cls = kFormatUnknown;
      if (chosen != 0 && ties == 0) {
        const NodeList params = typer::ProcParams(*t.tree, *t.symbols, chosen);
        if (!params.empty())
          cls = ClassOfParameter(*in.types, *in.symbols, *in.names, typer::ParamNodeType(t, params[0]));
      }
      // A class is pushed for every argument, even when no constructor or more than one fits,
      // because the scan uses the argument id as the index into this list.
      p.classes.push_back(cls);
    }
    p.argumentCount = static_cast<int32_t>(rest.size());
    if (!DecodeFormatLiteral(tree, sources, literal, p)) return;
    if (!ScanFormatUnits(p) && p.errorCode != 0)
      ReportFormatError(in, sources, call, p, LiteralOfNode(tree, literal).value32a);
    return;
  }
}

}  // namespace

int32_t FindStdFormat(SymbolTable& symbols, StringInterner& names) {
  const int32_t format = InternedLowerId(names, InternName(names, "format"));
  for (int32_t scope : StdStringsScopes(symbols))
    if (int32_t s = LookupViaUsingAs(symbols, scope, format, false, 0)) return s;
  return 0;
}

// The given name must already be in lower case, as only the type's own name is lowered. The scope
// is then followed through its parents, so a user's type with the same name does not match, while
// one nested deeper in the module does. The step limit ends the walk even if the parents formed a
// loop.
bool IsStdStringsType(SymbolTable& symbols, TypeTable& types, StringInterner& names, int32_t type,
                      std::string_view lowerName) {
  type = UnqualifiedNoByref(types, type);
  if (TypeKindOf(types, type) != kTkUdt || AsciiLower(InternedView(names, TypeNameOf(types, type))) != lowerName)
    return false;
  const std::vector<int32_t> modules = StdStringsScopes(symbols);
  int32_t scope = TypeScopeOf(types, type);
  for (int32_t steps = 0; scope != 0 && steps < 64; ++steps) {
    for (int32_t m : modules)
      if (m == scope) return true;
    const Scope* s = ScopeAt(symbols, scope);
    scope = s ? s->parent : 0;
  }
  return false;
}

// Binds the generated name to the library's format procedure, but only on identifiers that have no
// symbol yet, so an earlier binding is kept. CheckOneCall can then find the procedure through the
// symbol on the call's head.
void TypeInterpolations(SyntaxTree& tree, SymbolTable& symbols, StringInterner& names, NodeInfo& info) {
  const int32_t format = FindStdFormat(symbols, names);
  if (format == 0) return;
  const int32_t name = InternedLowerId(names, InternName(names, "__vxa_interp_format"));
  const int32_t count = NodeCount(tree);
  for (int32_t node = 1; node <= count; ++node) {
    if (NodeKindAt(tree, node) != N_IDENT || NodeSymbol(info, node) != 0) continue;
    if (InternedLowerId(names, static_cast<int32_t>(IdentOfNode(tree, node).name)) == name)
      SetNodeSymbol(info, node, format);
  }
}

// Appends to the parser's units as it goes, so a false return can leave them partly filled and the
// caller must drop them, as CheckOneCall does.
bool DecodeFormatLiteral(const SyntaxTree& tree, const SourceTable& sources, int32_t literal, FormatParser& p) {
  if (!IsStringLiteral(tree, literal)) return false;
  const LiteralRecord lit = LiteralOfNode(tree, literal);
  const SourceFile* f = SourceFileAt(sources, lit.value32a);
  if (!f || lit.value32b < 0 || lit.length < 0 || lit.value32b + lit.length > f->length()) return false;
  const std::string_view text(f->text.data() + lit.value32b, static_cast<size_t>(lit.length));
  const bool escaped = lit.stringKind == 1;
  const bool rawBytes = f->encoding == kEncBytes;
  p.literalStart = lit.value32b;
  p.literalLength = lit.length;
  size_t i = 0;
  while (i < text.size()) {
    const int32_t at = static_cast<int32_t>(i);
    const char c = text[i];
    // A doubled quote stands for one quote in both plain and escaped literals, so it is handled
    // before any backslash rule.
    if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
      PushUnit(p, '"', at);
      i += 2;
    } else if (escaped && c == '\\' && i + 1 < text.size() && (text[i + 1] == 'u' || text[i + 1] == 'U')) {
      const size_t digits = text[i + 1] == 'u' ? 4 : 8;
      uint32_t cp = 0;
      for (size_t k = 0; k < digits; ++k) {
        const int h = i + 2 + k < text.size() ? HexValue(text[i + 2 + k]) : -1;
        if (h < 0) return false;
        cp = cp * 16 + static_cast<uint32_t>(h);
      }
      if (cp > 0x10FFFF) return false;
      PushUnit(p, cp, at);
      i += 2 + digits;
    } else if (escaped && c == '\\') {
      int64_t pos = static_cast<int64_t>(i) + 1;  // one-based, at the backslash
      const int32_t value = ParseEscape(text, pos);
      i = static_cast<size_t>(pos - 1);
      if (value == 0) break;  // a NUL ends the text
      if (value > 0) PushUnit(p, static_cast<uint32_t>(value), at);
    } else if (static_cast<uint8_t>(c) < 0x80) {
      PushUnit(p, static_cast<uint8_t>(c), at);
      ++i;
    } else {
      // In a file held as raw bytes the code point of a non-ASCII byte is not known, so the
      // literal is left unchecked instead of being decoded as UTF-8.
      if (rawBytes) return false;
      const uint32_t cp = DecodeUtf8Sequence(text, i);
      if (cp == 0) return false;
      PushUnit(p, cp, at);
    }
  }
  return true;
}

// Only the error code is reset. The indexing mode and the next automatic id carry over, so each
// scan needs a fresh parser, or a second pass would go on numbering where the first one ended.
bool ScanFormatUnits(FormatParser& parser) {
  parser.errorCode = 0;
  return FormatScan(parser).Run();
}

void CheckFormatCall(const TypingInput& in, const SourceTable& sources) {
  // Without an imported std.strings no parameter can have its formatstring type, so the typer is
  // not set up and the tree is not walked.
  if (StdStringsScopes(*in.symbols).empty()) return;
  TypingCounters counters;
  Typer t;
  InitTyper(t, in, counters);
  const int32_t count = NodeCount(*in.tree);
  for (int32_t node = 1; node <= count; ++node)
    if (NodeKindAt(*in.tree, node) == N_CALL && ListOfNode(*in.tree, node).count >= 1) CheckOneCall(t, in, sources, node);
}

}  // namespace vexa
