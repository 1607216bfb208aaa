// The builtin macros: facts of the compilation and functions over their
// arguments. Every result is text, re-lexed and read like any expansion.
#include <cstdio>

#include "platform/os.h"
#include "src/pp/pp_internal.h"

namespace vexa {
namespace {

// One step either keeps one token or opens one macro call, so an argument whose expansion keeps
// growing still ends. The tokens gathered by then are returned without a diagnostic.
constexpr int kArgSteps = 100000;

// Argument i fully expanded, as tokens (identifiers that name macros expand).
std::vector<Token> ExpandedArgTokens(Preprocessor& pp, const MacroArgs& args, size_t i) {
  std::vector<Token> e;
  // A missing argument gives an empty list, the same as an argument with no tokens.
  if (i >= args.starts.size()) return e;
  TokenList* copy = TakeTokenList(pp);
  const int32_t s = args.starts[i], c = args.counts[i];
  // All arguments share one flat token array, cut up by starts and counts. With starts {0, 3} and
  // counts {2, 1}, argument 1 is the single token at index 3.
  copy->tokens.assign(args.tokens.begin() + s, args.tokens.begin() + s + c);
  const size_t a = pp.sources.size();
  const int32_t floor = pp.sourceFloor;
  // The floor sits at the depth from before the push, so reading stays inside the argument. A
  // function-like macro at its end must not take a "(" from the text after the call.
  pp.sourceFloor = static_cast<int32_t>(a);
  if (PushTokenSource(pp, copy, 0, 0, true, 0, 0)) {
    for (int step = 0; step < kArgSteps && pp.sources.size() > a && !pp.stopped; ++step) {
      const Token* raw = ReadRawToken(pp);
      // Once the stack is back at depth a, a token belongs to the text around the call and must
      // not be taken.
      if (raw == nullptr || pp.sources.size() <= a) break;
      Token t = *raw;
      if (t.kind == TK_IDENT) {
        // After a successful expansion the loop reads again without Advance, so the first token of
        // the expansion is not lost. A name that does not expand is kept as an ordinary token.
        if (Macro* m = MacroAt(pp, t.payload); m && ExpandMacro(pp, *m, t)) continue;
      }
      e.push_back(t);
      Advance(pp);
    }
  }
  // The step limit or pp.stopped can leave the loop with sources still open. They are popped so
  // that the caller gets back the stack and floor it had.
  pp.sourceFloor = floor;
  while (pp.sources.size() > a) PopTokenSource(pp);
  return e;
}

// The value is returned even when ok is false, so callers must test ok first. A missing or empty
// argument, a string value and a parse error all fail. A float value is not refused here.
int64_t EvalMacroArgInteger(Preprocessor& pp, const MacroArgs& args, size_t i, bool& ok) {
  ok = false;
  if (i >= args.starts.size()) return 0;
  const std::vector<Token> e = ExpandedArgTokens(pp, args, i);
  if (e.empty()) return 0;
  PpExprCursor c{&pp, &e, 0, 0, 0};
  const PpValue v = PpParseExpr(c);
  // The expression has to use every token: for "1 2" the parser stops at position 1 of 2, and the
  // argument counts as failed.
  if (static_cast<size_t>(c.pos) < e.size()) c.failed = 1;
  ok = !v.isString && !c.failed;
  return v.intValue;
}

// Only blanks and tabs are removed, so a line break at either end stays. Text made only of blanks
// gives an empty string, as a runs up to b.
std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
  return s.substr(a, b - a);
}

// The arguments are joined and then split again because one of them can expand to several items.
// If LIST stands for "a, b", the arguments LIST and d become the text "a, b, d" and three items.
void SplitExpandedArgs(Preprocessor& pp, const MacroArgs& args, size_t start, std::vector<std::string>& list) {
  std::string j;
  for (size_t i = start; i < args.starts.size(); ++i) {
    if (i > start) j += ", ";
    j += ArgExpandedText(pp, args, i);
  }
  int depth = 0;
  std::string piece;
  for (size_t i = 0; i < j.size(); ++i) {
    const char c = j[i];
    // A string is copied whole, so commas and brackets inside it do not count. Only after "!" does
    // a backslash protect the next character. A doubled quote needs no case of its own: the first
    // closes the string and the second opens the next one.
    if (c == '"') {
      const bool escaped = i > 0 && j[i - 1] == '!';
      piece.push_back(c);
      for (++i; i < j.size(); ++i) {
        piece.push_back(j[i]);
        if (escaped && j[i] == '\\' && i + 1 < j.size()) {
          piece.push_back(j[++i]);
          continue;
        }
        if (j[i] == '"') break;
      }
      continue;
    }
    if (c == '(' || c == '[') ++depth;
    else if (c == ')' || c == ']') --depth;
    // Commas inside brackets do not split: "f(1, 2), x" gives the items "f(1, 2)" and "x".
    if (c == ',' && depth == 0) {
      list.push_back(Trim(piece));
      piece.clear();
      continue;
    }
    piece.push_back(c);
  }
  // The last piece has no comma after it. Empty text also ends here and yields one empty item, so
  // callers test for a single empty item to recognise an empty list.
  list.push_back(Trim(piece));
}

// Both ends are inclusive and a last index past the end is cut back: {a, b, c} with 1 and 9 gives
// "b, c". The test for an empty list must come first, since size() - 1 would wrap around.
std::string JoinTextRange(const std::vector<std::string>& list, size_t first, size_t last) {
  std::string out;
  if (list.empty()) return out;
  if (last > list.size() - 1) last = list.size() - 1;
  for (size_t i = first; i <= last && i < list.size(); ++i) {
    if (i > first) out += ", ";
    out += list[i];
  }
  return out;
}

// Returns false when the value has no form as source text. Eval then lets the macro expand to
// nothing, without a diagnostic.
bool PpValueSourceText(const PpValue& v, std::string& out) {
  char buf[64];
  if (v.isString) {
    if (v.rawEscapes) return false;
    if (v.isWide) {
      out = "!\"";
      for (unsigned char c : v.text) {
        if (c > 127) return false;
        std::snprintf(buf, sizeof buf, "\\u%04X", c);
        out += buf;
      }
      out += "\"";
      return true;
    }
    // One NUL switches the whole text to byte escapes: "a" followed by NUL becomes !"\x61\x00".
    // This test comes before the one for line breaks, so a text with both is still written.
    if (v.text.find('\0') != std::string::npos) {
      out = "!\"";
      for (unsigned char c : v.text) {
        std::snprintf(buf, sizeof buf, "\\x%02X", c);
        out += buf;
      }
      out += "\"";
      return true;
    }
    if (v.text.find_first_of("\r\n") != std::string::npos) return false;
    // In this form a quote is doubled and a backslash stands for itself: say "hi" becomes $"say
    // ""hi""".
    out = "$\"";
    for (char c : v.text) {
      if (c == '"') out += "\"\"";
      else out.push_back(c);
    }
    out += "\"";
    return true;
  }
  if (v.isFloat) {
    // Singles get 7 significant digits and other floats 16. The g format drops trailing zeros, so
    // 0.5 is written "0.5" and 2.0 is written "2".
    std::snprintf(buf, sizeof buf, v.isSingle ? "%.7g" : "%.16g", v.floatValue);
    out = buf;
    if (!out.empty() && out.back() == '.') out.pop_back();
    return true;
  }
  // The same 64 bits are read by signedness: an intValue of -1 with isUnsigned set is written
  // 18446744073709551615.
  out = v.isUnsigned ? std::to_string(static_cast<uint64_t>(v.intValue)) : std::to_string(v.intValue);
  return true;
}

// Text that is one whole literal loses its prefix and quotes, and doubled quotes become single:
// "a""b" gives a"b. Otherwise the text between the first and last quote is returned, and text
// without two quotes comes back unchanged, blanks included.
std::string Unquote(const std::string& x) {
  const std::string y = Trim(x);
  if (!y.empty()) {
    size_t p = 0;
    if (y[p] == '$' || y[p] == '!') ++p;
    if (p < y.size() && y[p] == '"') {
      std::string r;
      bool ok = false;
      for (++p; p < y.size(); ++p) {
        if (y[p] == '"') {
          if (p + 1 < y.size() && y[p + 1] == '"') {
            r.push_back('"');
            ++p;
            continue;
          }
          // The closing quote must be the last character. In "a" + "b" the first literal closes
          // early, so the fallback below returns a" + "b.
          ok = p == y.size() - 1;
          break;
        }
        r.push_back(y[p]);
      }
      if (ok) return r;
    }
  }
  const size_t first = x.find('"'), last = x.rfind('"');
  if (first != std::string::npos && last != first) return x.substr(first + 1, last - first - 1);
  return x;
}

std::string TokensText(Preprocessor& pp, const std::vector<Token>& list, size_t from, size_t to) {
  std::string out;
  for (size_t i = from; i < to && i < list.size(); ++i) {
    // Any run of blanks before a token becomes one blank, and the first token gets none.
    if (i > from && (list[i].flags & TF_SPACE_BEFORE)) out += ' ';
    out += TokenText(pp, list[i]);
  }
  return out;
}

std::string ReplaceSlashes(std::string s) {
  // On this host file names keep their "/" separators.
  return s;
}

int32_t SiteOffset(Preprocessor& pp, const Token& tok, bool outer) {
  int32_t fileIndex = -1;
  // Finds the innermost source that is a file. The macro sources above it are then searched from
  // the outermost inwards, so nested macros give the position of the call written in the file.
  // Sources with a site of 0 are passed over.
  for (int32_t i = static_cast<int32_t>(pp.sources.size()) - 1; i >= 0; --i)
    if (pp.sources[static_cast<size_t>(i)].file != 0) {
      fileIndex = i;
      break;
    }
  for (size_t i = static_cast<size_t>(fileIndex + 1); i < pp.sources.size(); ++i) {
    const int32_t s = outer ? pp.sources[i].outerSite : pp.sources[i].site;
    if (s != 0) return s;
  }
  return static_cast<int32_t>(tok.offset);
}

// The item of the list (argument 2) at the index argument 1 gives.
bool ArgExtract(Preprocessor& pp, MacroArgs& args, int32_t loc, const std::string& N, std::string& result) {
  bool ok = false;
  const int64_t i = EvalMacroArgInteger(pp, args, 0, ok);
  bool bad = !ok || i < 0;
  // The tokens of the index are also checked as written, because EvalMacroArgInteger lets floats
  // through. A float literal or a name that is no macro makes the index bad.
  if (!args.starts.empty())
    for (int32_t k = 0; k < args.counts[0]; ++k) {
      const Token& t = args.tokens[static_cast<size_t>(args.starts[0] + k)];
      if (t.kind == TK_FLOAT || (t.kind == TK_IDENT && MacroAt(pp, t.payload) == nullptr)) bad = true;
    }
  if (bad) {
    ReportPpDiag(pp, kVXA0324, loc, "1", N);
    return false;
  }
  std::vector<std::string> items;
  SplitExpandedArgs(pp, args, 1, items);
  // An index past the end is no error: result stays empty and the macro expands to nothing. Over
  // a, b, c the index 1 gives b.
  if (static_cast<size_t>(i) < items.size()) result = items[static_cast<size_t>(i)];
  return true;
}

// Argument 2 or 3 as written, as the condition of argument 1 holds.
bool Iif(Preprocessor& pp, MacroArgs& args, int32_t at, const std::string& N, std::string& result) {
  std::vector<Token> cond;
  const std::string text = ArgExpandedText(pp, args, 0);
  if (!text.empty()) RelexText(pp, text, 0, cond);
  PpExprCursor c{&pp, &cond, 0, 0, 0};
  PpValue v;
  // The parser does not run on an empty condition, which is reported below like a malformed one.
  if (!cond.empty()) v = PpParseExpr(c);
  if (cond.empty() || c.failed || static_cast<size_t>(c.pos) < cond.size()) {
    ReportPpDiag(pp, kVXA0324, at, "1", N);
    return false;
  }
  // A string condition counts as false, whatever its text.
  const bool yes = !v.isString && (v.isFloat ? v.floatValue != 0.0 : v.intValue != 0);
  // The chosen argument goes in unexpanded and its macros expand when the result is read again.
  // The other argument is never expanded.
  result = ArgRawText(pp, args, yes ? 1 : 2);
  return true;
}

// The tokens before or after the separator of argument 2, else argument 3.
void LeftOrRightOf(Preprocessor& pp, MacroArgs& args, int kind, std::string& result) {
  const std::string v = ArgExpandedText(pp, args, 0);
  const std::string s = Trim(ArgExpandedText(pp, args, 1));
  if (!Trim(v).empty()) {
    std::vector<Token> vt, st;
    RelexText(pp, v, 0, vt);
    if (!s.empty()) RelexText(pp, s, 0, st);
    // The separator works only as a single token, and case is ignored. The first match decides:
    // for a = b = c with the separator =, the left part is "a" and the right part is "b = c".
    if (st.size() == 1) {
      const std::string sep = ToLower(TokenText(pp, st[0]));
      for (size_t j = 0; j < vt.size(); ++j)
        if (ToLower(TokenText(pp, vt[j])) == sep) {
          result = kind == kMacroArgLeftOf ? TokensText(pp, vt, 0, j) : TokensText(pp, vt, j + 1, vt.size());
          break;
        }
    }
    // The third argument stands in whenever the result is empty, so also when the separator was
    // found but has nothing on the wanted side. A blank first argument skips this too.
    if (result.empty() && args.starts.size() >= 3) result = ArgExpandedText(pp, args, 2);
  }
}

// Calls of the macro named by argument 1 over the items of argument 3, in
// groups of the count of argument 2 (0: one call with every item).
bool ArgListExpand(Preprocessor& pp, MacroArgs& args, int32_t at, const std::string& N, std::string& result) {
  bool ok = false;
  const int64_t count = EvalMacroArgInteger(pp, args, 1, ok);
  if (!ok) {
    ReportPpDiag(pp, kVXA0324, at, "2", N);
    return false;
  }
  const std::string name = Trim(ArgRawText(pp, args, 0));
  std::vector<std::string> items;
  SplitExpandedArgs(pp, args, 2, items);
  // An empty list arrives as one empty item; clearing it avoids a call with an empty argument.
  if (items.size() == 1 && items[0].empty()) items.clear();
  const int64_t n = static_cast<int64_t>(items.size());
  auto call = [&](int64_t a, int64_t b) {
    return name + "( " + JoinTextRange(items, static_cast<size_t>(a), static_cast<size_t>(b)) + " )";
  };
  if (n > 0) {
    if (count == 0) {
      result = call(0, n - 1);
    } else {
      const int64_t step = count > 0 ? count : -count;
      // For items a to e, a count of 2 gives M( a, b ) : M( c, d ) : M( e ). A negative count
      // moves on by the same step but passes everything left each time: -2 gives M( a, b, c, d, e
      // ) : M( c, d, e ) : M( e ).
      for (int64_t s = 0; s < n; s += step) {
        if (!result.empty()) result += " : ";
        result += count > 0 ? call(s, std::min(s + count - 1, n - 1)) : call(s, n - 1);
      }
    }
  }
  return true;
}

// The value of the constant expression, as source text.
bool Eval(Preprocessor& pp, MacroArgs& args, int32_t at, const std::string& N, std::string& result, bool& haveResult) {
  bool ok = false;
  PpValue v;
  // With any other number of arguments ok stays false, so a top-level comma in the expression ends
  // in the diagnostic below.
  if (args.starts.size() == 1) {
    const std::vector<Token> e = ExpandedArgTokens(pp, args, 0);
    v = PpEvalValue(pp, e, ok);
  }
  if (!ok) {
    ReportPpDiag(pp, kVXA0325, at, N);
    return false;
  }
  if (!PpValueSourceText(v, result)) haveResult = false;
  return true;
}

// The innermost unique id of a name, a new one pushed, or the innermost popped.
bool UniqueId(Preprocessor& pp, MacroArgs& args, int32_t at, int kind, std::string& result) {
  // Lowering the name makes ids case-insensitive, and the raw text keeps a macro of that name from
  // expanding.
  const int32_t id = InternName(*pp.interner, ToLower(ArgRawText(pp, args, 0)));
  size_t i = pp.uidNames.size();
  // The search runs from the back, so the innermost entry wins. Without a match i wraps round to
  // the largest size_t, which the next test recognises.
  while (i-- > 0)
    if (pp.uidNames[i] == id) break;
  const bool found = i != static_cast<size_t>(-1);
  if (kind == kMacroUniqueIdPush) {
    // A pop does not lower the counter, so a number is not handed out again. With the counter at
    // 4, two pushes of one name give 5 and 6; after a pop the name reads as 5 again.
    ++pp.uidCounter;
    pp.uidNames.push_back(id);
    pp.uidValues.push_back(pp.uidCounter);
  } else if (kind == kMacroUniqueId) {
    if (found) result = "__vxa_uid_" + std::to_string(pp.uidValues[i]);
  } else if (found) {
    // uidNames and uidValues are parallel lists and must lose the same index.
    pp.uidNames.erase(pp.uidNames.begin() + static_cast<std::ptrdiff_t>(i));
    pp.uidValues.erase(pp.uidValues.begin() + static_cast<std::ptrdiff_t>(i));
  } else {
    ReportPpDiag(pp, kVXA0319, at, ArgRawText(pp, args, 0));
  }
  return true;
}

// -1 when this compiler is at least the version given, else 0.
bool MinVersion(Preprocessor& pp, MacroArgs& args, int32_t loc, const std::string& N, std::string& result) {
  if (args.starts.size() != 3) {
    ReportPpDiag(pp, kVXA0306, loc, N, "3");
    return false;
  }
  int64_t v[3];
  for (size_t i = 0; i < 3; ++i) {
    bool ok = false;
    v[i] = EvalMacroArgInteger(pp, args, i, ok);
    if (!ok) {
      ReportPpDiag(pp, kVXA0324, loc, std::to_string(i + 1), N);
      return false;
    }
  }
  const int64_t have[3] = {1, 20, 0};
  int cmp = 0;
  // The first part that differs decides. Asking for 1.9.5 gives "-1", as 20 is above 9; asking for
  // 1.21.0 gives "0"; an equal version gives "-1".
  for (int i = 0; i < 3 && cmp == 0; ++i) cmp = have[i] < v[i] ? -1 : have[i] > v[i] ? 1 : 0;
  result = cmp >= 0 ? "-1" : "0";
  return true;
}

void FileName(Preprocessor& pp, const SourceLocation& where, std::string& result) {
  std::string name = LocationFileName(*pp.sourceTable, where);
  // Only when lineFileNameId is 0 can an included file report its path in place of the name found
  // above.
  if (where.lineFileNameId == 0 && IntArrayGet(pp.includedMark, where.file))
    name = ReplaceSlashes(SourceFilePath(*pp.sourceTable, where.file));
  result = "\"" + name + "\"";
}

void FilePath(Preprocessor& pp, const SourceLocation& where, std::string& result) {
  std::string path = ReplaceSlashes(SourceFilePath(*pp.sourceTable, where.file));
  // The separator itself is dropped: "src/a" gives "src". A path without one gives a pair of
  // quotes with nothing between, which is still a string literal and not an empty result.
  const size_t cut = path.find_last_of("/\\");
  path = cut == std::string::npos ? "" : path.substr(0, cut);
  result = "\"" + path + "\"";
}

void DateOrTime(Preprocessor& pp, int kind, std::string& result) {
  // Records in the output that this text depends on the clock. The clock is read anew at every
  // use, so two uses in one compilation can differ.
  pp.out->dateTimeUsed = 1;
  const vx::LocalTime tm = vx::LocalTimeOf(vx::UnixTimeMs() / 1000);
  char buf[32];
  if (kind == kMacroDate) std::snprintf(buf, sizeof buf, "\"%02d-%02d-%04d\"", tm.month, tm.day, tm.year);
  else if (kind == kMacroDateIso) std::snprintf(buf, sizeof buf, "\"%04d-%02d-%02d\"", tm.year, tm.month, tm.day);
  else std::snprintf(buf, sizeof buf, "\"%02d:%02d:%02d\"", tm.hour, tm.minute, tm.second);
  result = buf;
}

}  // namespace

// Builds the result as text, lexes it at the position of the call and pushes it as a new token
// source. Each return before that push leaves the call replaced by nothing.
void ExpandBuiltinMacro(Preprocessor& pp, Macro& macro, const Token& tok) {
  Advance(pp);
  const int32_t at = static_cast<int32_t>(tok.offset);
  // at is the offset of the name token itself, while loc is the outermost call site in the file.
  // File names and some diagnostics use loc, so they point at the text the user wrote.
  const int32_t loc = SiteOffset(pp, tok, false);
  const SourceLocation where = ResolveLocation(*pp.sourceTable, loc);
  const std::string N = InternedText(*pp.interner, macro.name);
  MacroArgs args;
  const int kind = macro.kind;
  bool haveResult = true;
  std::string result;
  // Both range tests rely on the order of the kinds. A new kind that takes arguments must lie
  // between kMacroQuote and kMacroMinVersion, or its arguments are not collected.
  if (kind >= kMacroQuote && kind <= kMacroMinVersion) {
    const bool collected = CollectMacroArgs(pp, macro, false, args);
    if (!collected && !(kind >= kMacroUniqueId && kind <= kMacroUniqueIdPop)) return;
  }
  switch (kind) {
    case kMacroQuote: result = QuoteMacroText(ArgExpandedText(pp, args, 0)); break;
    case kMacroUnquote: result = Unquote(ArgExpandedText(pp, args, 0)); break;
    case kMacroArgCount: {
      std::vector<std::string> items;
      SplitExpandedArgs(pp, args, 0, items);
      result = std::to_string(items.size() == 1 && items[0].empty() ? 0 : items.size());
      break;
    }
    case kMacroArgExtract:
      if (!ArgExtract(pp, args, loc, N, result)) return;
      break;
    case kMacroIif:
      if (!Iif(pp, args, at, N, result)) return;
      break;
    case kMacroArgLeftOf:
    case kMacroArgRightOf:
      LeftOrRightOf(pp, args, kind, result);
      break;
    case kMacroArgListExpand:
      if (!ArgListExpand(pp, args, at, N, result)) return;
      break;
    case kMacroJoin:
      // Nothing goes between the parts, so a and 1 are lexed again as the single name a1.
      for (size_t i = 0; i < args.starts.size(); ++i) result += ArgExpandedText(pp, args, i);
      break;
    case kMacroEval:
      if (!Eval(pp, args, at, N, result, haveResult)) return;
      break;
    case kMacroUniqueId:
    case kMacroUniqueIdPush:
    case kMacroUniqueIdPop:
      if (!UniqueId(pp, args, at, kind, result)) return;
      break;
    case kMacroMinVersion:
      if (!MinVersion(pp, args, loc, N, result)) return;
      break;
    case kMacroFile:
      FileName(pp, where, result);
      break;
    case kMacroFileNq: result = LocationFileName(*pp.sourceTable, where); break;
    case kMacroPath:
      FilePath(pp, where, result);
      break;
    case kMacroLine: {
      // The line number is resolved from outerSite, not from the site used for loc.
      const SourceLocation line = ResolveLocation(*pp.sourceTable, SiteOffset(pp, tok, true));
      result = std::to_string(line.line);
      break;
    }
    case kMacroDate:
    case kMacroDateIso:
    case kMacroTime:
      DateOrTime(pp, kind, result);
      break;
    default:
      ReportPpDiag(pp, kVXA0314, at, N);
      return;
  }
  if (!haveResult || result.empty()) return;
  TokenList* out = TakeTokenList(pp);
  RelexText(pp, result, at, out->tokens);
  // Text without any token pushes nothing, so the list taken above has to be given back here.
  if (out->tokens.empty()) {
    GiveBackTokenList(pp, out);
    return;
  }
  ++pp.out->expansions;
  PushTokenSource(pp, out, macro.name, 0, true, at, 0);
}

}  // namespace vexa
