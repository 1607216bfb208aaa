// Format strings: the scan of replacement fields and specs against the
// classes of their arguments, the decoding of format literals into UTF-16
// units, and the whole check over units that import a std.strings module.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/run/context.h"
#include "src/base/source.h"
#include "symbols/calls/format_check.h"
#include "symbols/resolve/resolve.h"
#include "symbols/typing/typing.h"
#include "tests/symbols/decl_fixture.h"

namespace vexa {
namespace format_check_test {

// Widens each char to one UTF-16 unit, which is right for ASCII only. A byte above 0x7F would
// become a unit of its own instead of part of a decoded character, so the surrogate test below
// writes its text as a u"" literal.
std::u16string Units(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

TEST(FormatScan, FieldsAndSpecsAgainstArgumentClasses) {
  // Short names for the argument classes, so that a row reads as its text followed by one class
  // per argument. {F, I, I} stands for a float and two integers, as "{:{}.{}f}" needs for its
  // value, width and precision.
  constexpr uint8_t I = kFormatInteger, B = kFormatBoolean, T = kFormatText, Z = kFormatZstringPointer,
                    P = kFormatPointer, F = kFormatFloat, X = kFormatFormattable;
  // One row is a format text, the classes of its arguments and the first error the scan must stop
  // at. For "{0}{}" the first field chose manual indexing, so the second one is refused with code
  // 4 at unit 3, its opening brace.
  struct Case {
    const char* text;
    std::vector<uint8_t> classes;
    int32_t code;  // 0: accepted
    const char* message;
    // Counted in units from 0. A number too large is reported at its tenth digit: unit 10 in
    // "{123456789012}", unit 11 once a ':' stands before it. An unclosed field is reported at its
    // '{' before the ':', but at the end of the text in "{:5".
    int32_t position;
  } cases[] = {
      {"plain {{braces}} only", {}, 0, "", 0},
      {"{} and {}", {I, T}, 0, "", 0},
      {"{1} {0} {1}", {I, T}, 0, "", 0},
      {"{}", {}, 5, "no argument 0 (0 given)", 0},
      {"x{2}", {I, I}, 5, "no argument 2 (2 given)", 1},
      {"{0}{}", {I, I}, 4, "cannot switch from manual to automatic argument indexing", 3},
      {"{}{1}", {I, I}, 4, "cannot switch from automatic to manual argument indexing", 2},
      {"{01}", {I, I}, 3, "an argument id has no leading zero", 1},
      {"{123456789012}", {I}, 3, "argument id out of range", 10},
      {"{a}", {I}, 3, "a replacement field is '{', an argument id, a ':' spec, then '}'", 1},
      {"{0x}", {I}, 3, "a replacement field is '{', an argument id, a ':' spec, then '}'", 2},
      {"a}b", {}, 2, "a '}' that closes no field must be doubled as '}}'", 1},
      {"ab{", {I}, 1, "the replacement field is not closed with '}'", 2},
      {"{0", {I}, 1, "the replacement field is not closed with '}'", 0},
      {"{:", {I}, 1, "the replacement field is not closed with '}'", 2},
      {"{:5", {I}, 1, "the replacement field is not closed with '}'", 3},
      {"{:>8d}", {I}, 0, "", 0},
      {"{:*^+#012x}", {I}, 0, "", 0},
      {"{:.2}", {I}, 10, "an integer takes no precision", 2},
      {"{:+c}", {I}, 9, "'c' takes no sign or '#'", 2},
      {"{:0c}", {I}, 9, "'c' takes no '0'", 2},
      {"{:q}", {I}, 8, "'q' is no presentation type for an integer", 2},
      {"{:d}", {F}, 8, "'d' is no presentation type for a floating-point value", 2},
      {"{:+10.3e}", {F}, 0, "", 0},
      {"{:{}}", {I, T}, 11, "a dynamic width or precision must be an integer", 2},
      {"{:{}.{}f}", {F, I, I}, 0, "", 0},
      {"{0:{1}}", {I, I}, 0, "", 0},
      {"{:{1}}", {I, I}, 4, "cannot switch from automatic to manual argument indexing", 2},
      {"{:{x}}", {I, I}, 6, "a dynamic width or precision is '{}' or '{n}'", 3},
      {"{0:{01}}", {I, I}, 3, "an argument id has no leading zero", 4},
      {"{0:{}}", {I, I}, 4, "cannot switch from manual to automatic argument indexing", 3},
      {"{0:.{2}}", {F, I}, 5, "no argument 2 (2 given)", 4},
      {"{:{}}", {I}, 5, "no argument 1 (1 given)", 2},
      {"{:L}", {I}, 13, "'L' (locale) is not supported", 2},
      {"{:{<5}", {I}, 7, "'{' and '}' cannot be the fill character", 2},
      {"{:5.x}", {I}, 6, "'.' is followed by a precision", 4},
      {"{:5dd}", {I}, 6, "the format spec does not end here", 4},
      {"{:123456789012}", {I}, 6, "a width or precision is too large", 11},
      {"{:<10s}", {T}, 0, "", 0},
      {"{:?}", {T}, 0, "", 0},
      {"{:+}", {T}, 9, "text takes no sign or '#'", 2},
      {"{:05}", {T}, 9, "text takes no '0'", 2},
      {"{:x}", {T}, 8, "'x' is no presentation type for text", 2},
      {"{:.3}", {T}, 0, "", 0},
      {"{:.3}", {B}, 10, "a boolean takes no precision", 2},
      {"{:?}", {B}, 8, "'?' is no presentation type for an integer", 2},
      {"{:c}", {B}, 8, "'c' is no presentation type for a boolean", 2},
      {"{:x}", {B}, 0, "", 0},
      {"{:p} {:s}", {Z, Z}, 0, "", 0},
      {"{:#p}", {Z}, 9, "a pointer takes no sign or '#'", 2},
      {"{:P}", {P}, 0, "", 0},
      {"{:.1}", {P}, 10, "a pointer takes no precision", 2},
      {"{:x}", {P}, 8, "'x' is no presentation type for a pointer", 2},
      {"{:any spec at all}", {X}, 0, "", 0},
      {"{:%Y {}}", {X, T}, 11, "a dynamic width or precision must be an integer", 5},
      {"{:open", {X}, 1, "the replacement field is not closed with '}'", 1},
  };
  for (const Case& c : cases) {
    // The scan leaves its error code, message and position in the parser, so each row starts from
    // a fresh one.
    FormatParser p;
    p.units = Units(c.text);
    p.classes = c.classes;
    // The count is set apart from the class list and must agree with it, because messages such as
    // "no argument 2 (2 given)" quote it.
    p.argumentCount = static_cast<int32_t>(c.classes.size());
    const bool accepted = ScanFormatUnits(p);
    EXPECT_EQ(accepted, c.code == 0) << c.text;
    // Compared for accepted rows too: a scan that returns true must also leave the code at 0.
    EXPECT_EQ(p.errorCode, c.code) << c.text;
    if (c.code == 0) continue;
    EXPECT_EQ(p.errorMessage, c.message) << c.text;
    EXPECT_EQ(p.errorPosition, c.position) << c.text;
  }
}

// A false result with code 0 means that the scan gave up without an error to report. The second
// field would be refused with code 13 for its 'L', so a code of 0 also shows that the scan stopped
// at the first field.
TEST(FormatScan, AnArgumentOfUnknownClassEndsTheScanQuietly) {
  FormatParser p;
  p.units = Units("{:.2} {:L}");
  p.classes = {kFormatUnknown, kFormatInteger};
  p.argumentCount = 2;
  EXPECT_FALSE(ScanFormatUnits(p));
  EXPECT_EQ(p.errorCode, 0);
}

// U+1F600 takes two units, at 2 and 3, and the '^' stands at 4. A scan that took one unit as the
// fill would find the low surrogate where the alignment belongs and refuse the spec.
TEST(FormatScan, ASurrogatePairFillsAsOneCharacter) {
  FormatParser p;
  p.units = u"{:\U0001F600^9}";
  p.classes = {kFormatText};
  p.argumentCount = 1;
  EXPECT_TRUE(ScanFormatUnits(p)) << p.errorMessage;
}

// The unit's own string literal (not one of the prelude's), decoded.
struct DecodedLiteral : testing::DeclaredUnit {
  // Receives the decoded units and, in step with them, the byte offset each unit came from.
  FormatParser parsed;
  bool ok = false;
  explicit DecodedLiteral(const std::string& text) : DeclaredUnit(text) {
    int32_t last = 0;
    // Node ids run from 1 to NodeCount. The walk keeps the last literal that is not at a built-in
    // offset; the sources below hold one literal each, so that is the one meant.
    for (int32_t n = 1; n <= NodeCount(run.tree); ++n)
      if (NodeKindAt(run.tree, n) == N_STRING_LIT && !IsBuiltinOffset(run.sources, static_cast<int32_t>(NodeOffsetAt(run.tree, n))))
        last = n;
    ok = DecodeFormatLiteral(run.tree, run.sources, last, parsed);
  }
};

// Offsets count bytes after the opening quote. In "say ""{}""" the doubled quote at bytes 4 and 5
// gives one unit at 4, so '{' follows at 6. A character outside the basic plane gives two units
// with the same offset. Without the '!' prefix a backslash stays an ordinary character.
TEST(FormatLiterals, DecodeToUnitsWithTheirByteOffsets) {
  struct Case {
    const char* source;
    bool ok;
    std::u16string units;
    std::vector<int32_t> offsets;
  } cases[] = {
      {"print \"a{}\"\n", true, u"a{}", {0, 1, 2}},
      {"print \"say \"\"{}\"\"\"\n", true, u"say \"{}\"", {0, 1, 2, 3, 4, 6, 7, 8}},
      {"print !\"a\\tb\"\n", true, u"a\tb", {0, 1, 3}},
      {"print !\"\\x41\\65\"\n", true, u"AA", {0, 4}},
      {"print !\"\\u00e9!\"\n", true, u"\u00e9!", {0, 6}},
      {"print !\"\\U0001F600\"\n", true, u"\U0001F600", {0, 0}},
      {"print \"\xC3\xA9x\"\n", true, u"\u00e9x", {0, 2}},
      {"print \"\xF0\x9F\x98\x80\"\n", true, u"\U0001F600", {0, 0}},
      {"print \"a\\tb\"\n", true, u"a\\tb", {0, 1, 2, 3}},
      {"print !\"\\u12\"\n", false, u"", {}},
      {"print !\"\\U00110000\"\n", false, u"", {}},
  };
  for (const Case& c : cases) {
    DecodedLiteral u(c.source);
    EXPECT_EQ(u.ok, c.ok) << c.source;
    // A refused literal, with too few hex digits or a value above U+10FFFF, promises nothing about
    // its units, so they are not compared.
    if (!c.ok) continue;
    EXPECT_TRUE(u.parsed.units == c.units) << c.source;
    EXPECT_EQ(u.parsed.offsets, c.offsets) << c.source;
  }
}

// A unit with a std.strings stand-in: its namespace is entered as the
// imported module once names are resolved, as the interface binding does.
struct FormatUnit : testing::DeclaredUnit {
  CompilerContext context;
  // The number of diagnostics pending once names are resolved; Reported starts there and so leaves
  // out what resolving said.
  size_t afterResolve = 0;

  // The order matters: FindId needs the resolved module scope, the import must be entered before
  // typing looks for it, and CheckFormatCall reads the types that the typing pass left.
  FormatUnit(const std::string& body, bool imported = true) : DeclaredUnit(std::string(kModule) + body) {
    ResolveUnit({&context});
    if (imported) {
      // The symbol and its module name go into two parallel lists, so they are pushed together.
      syms.importedModules.push_back(FindId(ModuleScopeId(), "vxstrings"));
      syms.importedModuleNames.push_back("STD.STRINGS");
    }
    afterResolve = run.diags.pending.size();
    TypeInterpolations(run.tree, syms, run.interner, info);
    const TypingInput typing = Typing();
    TypingCounters counters;
    RunTypingPass(typing, counters);
    CheckFormatCall(typing, run.sources);
  }
  // The diagnostics of typing and format checking, with their columns.
  std::string Reported() {
    std::string s;
    for (size_t i = afterResolve; i < run.diags.pending.size(); ++i) {
      const Diagnostic& d = run.diags.pending[i];
      SourceLocation at = ResolveLocation(run.sources, d.range.start);
      // The separator goes between entries and not after the last, so a single diagnostic compares
      // without a trailing newline.
      if (!s.empty()) s += "\n";
      s += std::string(kDiagnosticRows[d.row].id) + " " + std::to_string(at.line) + ":" +
           std::to_string(at.column) + " " + d.message;
    }
    return s;
  }
  static constexpr const char* kModule =
      "namespace vxstrings\n"
      "type formatstring\n declare constructor(v as string)\nend type\n"
      "type formatarg\n x as integer\n declare constructor(v as long)\n declare constructor(v as string)\nend type\n"
      "function format(f as formatstring, args() as formatarg ...) as string\n return \"\"\nend function\n"
      "end namespace\n"
      "using vxstrings\n"
      "dim n as long\n";  // lines 1 to 15
};

TEST(FormatCalls, LiteralFormatTextsAreCheckedWhereTheTextLies) {
  struct Case {
    const char* name;
    const char* body;
    const char* reported;
  } cases[] = {
      {"an empty field without arguments", "print format(\"x {}\")\n",
       "VXA0851 16:17 format string: no argument 0 (0 given)"},
      {"a lone closing brace", "print format(\"ab} {}\", n)\n",
       "VXA0848 16:17 format string: a '}' that closes no field must be doubled as '}}'"},
      {"a letter as the argument id", "print format(\"{z}\", n)\n",
       "VXA0849 16:16 format string: a replacement field is '{', an argument id, a ':' spec, then '}'"},
      {"doubled braces and enough arguments", "print format(\"{{}} {0} {1}\", n, n)\n", ""},
      {"an interpolated string as the format text", "print format($\"v={n}\")\n",
       "VXA1306 16:14 an interpolated string is already formatted; it cannot be a format string"},
  };
  for (const Case& c : cases) {
    FormatUnit u(c.body);
    EXPECT_EQ(u.Reported(), c.reported) << c.name;
  }
}

TEST(FormatCalls, InterpolationsBindToFormatOnlyWhenStdStringsIsImported) {
  for (bool imported : {true, false}) {
    FormatUnit u("print $\"v={n}\"\nprint format(\"{}\")\n", imported);
    // Stays 0 when the helper name is bound to nothing, and SymbolAt then has to give null.
    int32_t bound = 0;
    for (int32_t node = 1; node <= NodeCount(u.run.tree); ++node)
      if (NodeKindAt(u.run.tree, node) == N_IDENT &&
          InternedView(u.run.interner, static_cast<int32_t>(IdentOfNode(u.run.tree, node).name)) ==
              "__vxa_interp_format")
        bound = NodeSymbol(u.info, node);
    const Symbol* format = SymbolAt(u.syms, bound);
    EXPECT_EQ(format != nullptr, imported);
    if (format) {
      EXPECT_EQ(InternedView(u.run.interner, format->name), "format");
    }
    // The call has a field and no argument, which is an error once the module counts as imported.
    // Without the import the same call to a function named format is left unchecked.
    EXPECT_EQ(u.Reported().find("VXA0851") != std::string::npos, imported) << u.Reported();
  }
}

}  // namespace format_check_test
}  // namespace vexa
