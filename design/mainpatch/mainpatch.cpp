/*
 * Adds one generated module's import and calls to the text of a main file. Each PatchMainFor
 * function describes its module in a Member and hands it to Patch, which splits the text into
 * lines, finds the start-up statement, works out where the early and late calls go and joins the
 * lines again with the new ones between them. Patch expects line feeds alone;
 * PatchMainKeepingLineEnds converts the line ends before and after. A second run on patched text
 * gives code 0, because the call is then found.
 */
#include "design/mainpatch/mainpatch.h"

#include <vector>

#include "core/textcase/textcase.h"

namespace vx {
namespace {

// The calls that go above the start-up statement, in the order they must run.
constexpr std::u16string_view kEarlyCalls[] = {u"appResources.Register", u"appTheme.ApplyOptions",
                                               u"appGlyphs.ApplyOptions"};

struct Member {
  std::u16string_view present;  // the text that says the call is there
  // The call takes the text between the parentheses of vxApp_Init; when that is empty the patch
  // gives -1.
  bool needsOptions;
  int32_t rank;  // index in kEarlyCalls of its line above, -1 for none
  std::u16string_view module;
};

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r'; }

std::u16string Trim(std::u16string_view text) {
  size_t a = 0, b = text.size();
  while (a < b && IsBlank(text[a])) ++a;
  while (b > a && IsBlank(text[b - 1])) --b;
  return std::u16string(text.substr(a, b - a));
}

std::u16string Indent(std::u16string_view line) {
  size_t n = 0;
  while (n < line.size() && (line[n] == u' ' || line[n] == u'\t')) ++n;
  return std::u16string(line.substr(0, n));
}

bool Contains(std::u16string_view text, std::u16string_view part) { return text.find(part) != std::u16string_view::npos; }

// Matched against lower-cased text and with exactly this spacing. The leading parenthesis closes
// the vxApp_Init call.
constexpr std::u16string_view kFalseThen = u") = false then";

// Nothing but a comment after "then": the statement opens a block.
bool OpensBlock(const std::u16string& lowered) {
  // The line must contain kFalseThen, as the anchor line in Patch does; otherwise find gives npos
  // and the sum wraps to a wrong offset.
  const std::u16string rest = Trim(std::u16string_view(lowered).substr(lowered.find(kFalseThen) + kFalseThen.size()));
  return rest.empty() || rest[0] == u'\'' || rest == u"rem" || rest.starts_with(u"rem ");
}

// An if with a statement after its last "then" is complete on one line and has no end if, so it
// must not count as a block.
bool IsBlockIf(const std::u16string& lowered) {
  if (!lowered.starts_with(u"if ") && !lowered.starts_with(u"if(")) return false;
  const size_t then = lowered.rfind(u" then");
  if (then == std::u16string::npos) return false;
  const std::u16string rest = Trim(std::u16string_view(lowered).substr(then + 5));
  return rest.empty() || rest[0] == u'\'';
}

bool IsEndIf(const std::u16string& lowered) {
  // The character after the words is tested too, so a name such as endifCount closes no block.
  for (std::u16string_view end : {std::u16string_view(u"end if"), std::u16string_view(u"endif")})
    if (lowered.starts_with(end) && (lowered.size() == end.size() || lowered[end.size()] == u' ' ||
                                     lowered[end.size()] == u'\t' || lowered[end.size()] == u'\''))
      return true;
  return false;
}

// The line that ends the block the anchor line opens, or -1.
int64_t BlockEnd(const std::vector<std::u16string>& lines, size_t anchor) {
  // The anchor's own block counts as 1. With one nested block inside it, depth goes 1, 2, 1, 0.
  int32_t depth = 1;
  for (size_t i = anchor + 1; i < lines.size(); ++i) {
    const std::u16string w = LowerAscii(Trim(lines[i]));
    if (IsBlockIf(w)) ++depth;
    else if (IsEndIf(w) && --depth == 0) return static_cast<int64_t>(i);
  }
  return -1;
}

MainPatch Patch(std::u16string_view text, const Member& m) {
  if (Contains(text, m.present)) return {0, {}};

  std::vector<std::u16string> lines;
  // A text that ends in a line feed gives a last, empty line. The joining loop writes no line feed
  // after the last line, so the two steps cancel out.
  for (size_t start = 0;;) {
    const size_t lf = text.find(u'\n', start);
    if (lf == std::u16string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, lf - start));
    start = lf + 1;
  }

  int64_t importLine = -1, anchor = -1;
  std::u16string options;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::u16string w = Trim(lines[i]);
    // The first #import is the fallback; a line that imports vxApp replaces it, and the last such
    // line wins.
    if (importLine < 0 && w.starts_with(u"#import")) importLine = static_cast<int64_t>(i);
    if (w.size() >= 3 && LowerAscii(std::u16string_view(w).substr(0, 3)) == u"#im" &&
        Contains(w, u"\"vendor/vxControls/vxApp\""))
      importLine = static_cast<int64_t>(i);
    const std::u16string lowered = LowerAscii(w);
    if (anchor < 0 && lowered.starts_with(u"if vxapp_init(") && Contains(lowered, kFalseThen)) {
      anchor = static_cast<int64_t>(i);
      const size_t close = w.find(u')');
      // "if vxapp_init(" has 14 characters, so "if vxApp_Init( opts ) = false then" gives "opts".
      // The parenthesis is sure to be found, because kFalseThen begins with one.
      options = TrimSpaces(std::u16string_view(w).substr(14, close - 14));
    }
  }
  if (anchor < 0 || (m.needsOptions && options.empty())) return {-1, {}};
  const size_t a = static_cast<size_t>(anchor);
  const std::u16string indent = Indent(lines[a]);

  std::vector<std::u16string> above, below;
  const std::u16string mod(m.module);
  if (m.module == u"appTheme") {
    above.push_back(u"appTheme.ApplyOptions( " + options + u" )");
    below.push_back(indent + u"appTheme.Install( )");
  } else if (m.module == u"appGlyphs") {
    above.push_back(u"appGlyphs.ApplyOptions( " + options + u" )");
  } else if (m.module == u"appResources") {
    above.push_back(u"appResources.Register( )");
  } else {
    below.push_back(indent + mod + u".Register( )");
    below.push_back(indent + mod + u".UseSystem( )      ' or " + mod + u".Use( \"fr\" ): one of the project's languages");
  }

  // The line above which the early call goes: above the calls directly over
  // the statement that must run after it.
  size_t at = a;
  if (m.rank >= 0) {
    // Climbs while the line above holds a call of higher rank. For appResources, rank 0, with an
    // appTheme and an appGlyphs line over the statement, it goes up by two. Any other line, even a
    // blank one, stops it.
    for (bool moved = true; moved && at > 0;) {
      moved = false;
      for (size_t r = static_cast<size_t>(m.rank) + 1; r < std::size(kEarlyCalls); ++r)
        if (Contains(lines[at - 1], kEarlyCalls[r])) moved = true;
      if (moved) --at;
    }
  }
  const std::u16string aboveIndent = Indent(lines[at]);

  // The line that ends the start-up statement: the later calls go after it.
  size_t end = a;
  // Only late calls need the end of the block, so a patch with early calls alone still succeeds
  // when no matching end if is found.
  if (!below.empty() && OpensBlock(LowerAscii(Trim(lines[a])))) {
    const int64_t blockEnd = BlockEnd(lines, a);
    if (blockEnd < 0) return {-1, {}};
    end = static_cast<size_t>(blockEnd);
  }

  const std::u16string importText = u"#import \"./" + mod + u"\"";
  std::u16string out;
  if (importLine < 0) out += importText + u"\n";
  for (size_t j = 0; j < lines.size(); ++j) {
    const bool last = j + 1 == lines.size();
    if (j == at)
      for (const std::u16string& l : above) out += aboveIndent + l + u"\n";
    out += lines[j];
    if (!last) out += u"\n";
    // The last line has no line feed of its own, so one goes in before the import.
    if (static_cast<int64_t>(j) == importLine) out += (last ? u"\n" : u"") + importText + u"\n";
    if (j == end && !below.empty()) {
      if (last) out += u"\n";
      for (const std::u16string& l : below) out += l + u"\n";
    }
  }
  return {1, std::move(out)};
}

}  // namespace

MainPatch PatchMainForGlyphs(std::u16string_view text) {
  return Patch(text, {u"appGlyphs.ApplyOptions", true, 2, u"appGlyphs"});
}

MainPatch PatchMainForResources(std::u16string_view text) {
  return Patch(text, {u"appResources.Register", false, 0, u"appResources"});
}

MainPatch PatchMainForLanguages(std::u16string_view text) {
  return Patch(text, {u"appLanguages.Register", false, -1, u"appLanguages"});
}

MainPatch PatchMainForTheme(std::u16string_view text) {
  return Patch(text, {u"appTheme.Install", true, 1, u"appTheme"});
}

MainPatch PatchMainKeepingLineEnds(std::u16string_view text, MainPatch (*patch)(std::u16string_view)) {
  const bool crlf = Contains(text, u"\r\n");
  // A CR counts as a line end by itself only when the text holds no line feed at all.
  const bool crAlone = !crlf && !Contains(text, u"\n") && Contains(text, u"\r");
  std::u16string plain;
  plain.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // Only the CR of a CR LF goes; a CR alone elsewhere in such a file is
    // part of its text, which comes back as it was.
    if (c != u'\r' || (crlf && (i + 1 == text.size() || text[i + 1] != u'\n'))) plain += c;
    else if (crAlone) plain += u'\n';
  }
  MainPatch result = patch(plain);
  // Codes 0 and -1 carry no text to convert.
  if (result.code != 1 || !(crlf || crAlone)) return result;
  std::u16string ended;
  ended.reserve(result.text.size() + result.text.size() / 16);
  for (char16_t c : result.text) {
    if (c != u'\n') ended += c;
    else ended += crlf ? u"\r\n" : u"\r";
  }
  result.text = std::move(ended);
  return result;
}

}  // namespace vx
