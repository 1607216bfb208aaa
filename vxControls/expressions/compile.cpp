// The expression compiler: one pass of recursive descent over the precedence
// levels, emitting instructions while it reads (no syntax tree), checking
// the kinds of every operand as it goes. Only the first error is kept.
#include <cstring>
#include <string>

#include "base/text.h"
#include "vxControls/expressions/expressions.h"

namespace {

// Returned by the grammar methods in place of a kind once parsing has to stop; callers pass it up
// without emitting more.
constexpr int32_t kFail = -1;
// Counts nested ParseExpr calls. The outermost call takes one, so 47 nested parentheses pass and
// the 48th is refused.
constexpr int32_t kMaxNesting = 48;
// The most values ParseCallValues collects for one call. The values of an "in" list are not
// counted against it.
constexpr int32_t kMaxCallValues = 32;
// Chains of prefix not, of signs and of ^ recurse without counting as
// nesting; this bound keeps a hostile text from exhausting the stack.
constexpr int32_t kMaxPrefixChain = 1000;

// End stands for the end of the text and also for a token the lexer refused, so that the grammar
// stops reading at either.
enum class Tok { End, Whole, Number, Text, Date, Time, Field, Param, Name, Op, Open, Close, Comma };

// text holds the content without quotes, brackets or the @; TokenSource gives the token as it was
// written. whole holds a whole number, a date's day number or a time's seconds.
struct Token {
  Tok kind = Tok::End;
  int32_t start = 1;  // 1-based
  int32_t length = 0;
  std::u16string text;
  int64_t whole = 0;
  double number = 0;
};

// Everything a rewind needs to read the same text again.
struct TokenState {
  size_t pos;
  Token tok;
  int32_t prevEnd;
};

// One compiled argument. placeholder is the index of the Nop emitted right after the value, which
// can later be turned into a conversion without moving other instructions.
struct CallValue {
  int32_t kind;
  size_t firstInstr;
  size_t placeholder;
};

// ---- Tables ---------------------------------------------------------------------

struct ReportValueName {
  // Must be in lower case here, as ParseName compares it with a lowered name.
  const char16_t* name;
  int32_t index;
  int32_t kind;
};

// "today" shares its index with "printdate", and "now" with "printtime", so each pair reads the
// same value.
constexpr ReportValueName kReportValueNames[] = {
    {u"pagenumber", kRvPageNumber, kKindWhole},         {u"pagecount", kRvPageCount, kKindWhole},
    {u"rownumber", kRvRowNumber, kKindWhole},           {u"grouprownumber", kRvGroupRowNumber, kKindWhole},
    {u"reporttitle", kRvReportTitle, kKindText},        {u"printdate", kRvPrintDate, kKindDate},
    {u"today", kRvPrintDate, kKindDate},                {u"printtime", kRvPrintTime, kKindTime},
    {u"now", kRvPrintTime, kKindTime},
};

struct BuiltinFunction {
  // In lower case, like the report value names. Two names may share an id, as "str" and "cstr" do.
  const char16_t* name;
  int32_t id;
  // One letter for each value, as read by LetterAccepts; "?" marks an optional one. Values are
  // matched by position, so optional letters have to come last. "T I I?" takes two or three
  // values.
  const char* signature;
  // The kind the call leaves on the stack. ParseBuiltin works out its own for Abs and Choose.
  int32_t resultKind;
};

// Min and Max as two-value functions are compiled apart from this table.
constexpr BuiltinFunction kBuiltins[] = {
    {u"isempty", kFnIsEmpty, "A", kKindBool},
    {u"choose", kFnChoose, "I A", kKindEmpty},
    {u"between", kFnBetween, "A A A", kKindBool},
    {u"len", kFnLen, "T", kKindWhole},
    {u"left", kFnLeft, "T I", kKindText},
    {u"right", kFnRight, "T I", kKindText},
    {u"mid", kFnMid, "T I I?", kKindText},
    {u"ucase", kFnUCase, "T", kKindText},
    {u"lcase", kFnLCase, "T", kKindText},
    {u"trim", kFnTrim, "T", kKindText},
    {u"ltrim", kFnLTrim, "T", kKindText},
    {u"rtrim", kFnRTrim, "T", kKindText},
    {u"instr", kFnInStr, "A T T?", kKindWhole},
    {u"replace", kFnReplace, "T T T", kKindText},
    {u"str", kFnStr, "A", kKindText},
    {u"cstr", kFnStr, "A", kKindText},
    {u"val", kFnVal, "T", kKindNumber},
    {u"format", kFnFormat, "A T", kKindText},
    {u"padleft", kFnPadLeft, "T I T?", kKindText},
    {u"padright", kFnPadRight, "T I T?", kKindText},
    {u"abs", kFnAbs, "N", kKindWhole},
    {u"int", kFnInt, "N", kKindWhole},
    {u"fix", kFnFix, "N", kKindWhole},
    {u"round", kFnRound, "N I?", kKindNumber},
    {u"sgn", kFnSgn, "N", kKindWhole},
    {u"sqr", kFnSqr, "N", kKindNumber},
    {u"year", kFnYear, "D", kKindWhole},
    {u"month", kFnMonth, "D", kKindWhole},
    {u"day", kFnDay, "D", kKindWhole},
    {u"weekday", kFnWeekday, "D", kKindWhole},
    {u"hour", kFnHour, "M", kKindWhole},
    {u"minute", kFnMinute, "M", kKindWhole},
    {u"second", kFnSecond, "M", kKindWhole},
    {u"dateadd", kFnDateAdd, "T I D", kKindDate},
    {u"datediff", kFnDateDiff, "T D D", kKindWhole},
    {u"dateserial", kFnDateSerial, "I I I", kKindDate},
    {u"timeserial", kFnTimeSerial, "I I I", kKindTime},
    {u"monthname", kFnMonthName, "I B?", kKindText},
    {u"cint", kFnCInt, "A", kKindWhole},
    {u"cfloat", kFnCFloat, "A", kKindNumber},
    {u"cdbl", kFnCFloat, "A", kKindNumber},
    {u"cbool", kFnCBool, "A", kKindBool},
    {u"cdate", kFnCDate, "T", kKindDate},
};

struct TotalName {
  const char16_t* name;
  int32_t aggregate;  // with a value; Count( ) and GroupCount( ) are told apart when read
};

// The entries for min and max serve Min( ) and Max( ) without a value, which ParseTotal refuses.
// With values, the call goes to ParseMinMax first.
constexpr TotalName kTotals[] = {
    {u"sum", kAggSum},     {u"count", kAggCountValues}, {u"avg", kAggAvg},   {u"min", kAggMin},
    {u"max", kAggMax},     {u"first", kAggFirst},       {u"last", kAggLast}, {u"groupcount", kAggGroupCount},
};

// Has to agree with the units UnitMonths knows in builtins.cpp: a unit missing there would compile
// and then give an empty value at run time.
constexpr const char16_t* kDateUnits[] = {u"d", u"y", u"w", u"ww", u"m", u"q", u"yyyy"};

// For keywords, function names and units, which are ASCII. Field and parameter names are lowered
// with MapTextCase instead.
std::u16string LowerAscii(std::u16string_view s) {
  std::u16string out(s);
  for (char16_t& c : out)
    if (c >= u'A' && c <= u'Z') c = char16_t(c + 32);
  return out;
}

bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsNameChar(char16_t c) { return IsLetter(c) || IsDigit(c) || c == u'_'; }
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

// Empty passes these three tests because the literal "empty" may stand where a value of another
// kind is wanted.
bool IsWholeLike(int32_t k) { return k == kKindWhole || k == kKindEmpty; }
bool IsNumeric(int32_t k) { return k == kKindEmpty || k == kKindWhole || k == kKindNumber; }
bool IsBoolLike(int32_t k) { return k == kKindBool || k == kKindEmpty; }

std::u16string Num(int64_t n) { return vx::U16(std::to_string(n)); }

std::u16string OrdinalText(int64_t n) {
  if (n == 1) return u"1st";
  if (n == 2) return u"2nd";
  if (n == 3) return u"3rd";
  return Num(n) + u"th";
}

// 'A' needs no words, as LetterAccepts refuses nothing for it and so no message names it.
std::u16string_view SignatureLetterName(char letter) {
  switch (letter) {
    case 'T': return u"text";
    case 'I': return u"a whole number";
    case 'N': return u"a number";
    case 'D': return u"a date";
    case 'M': return u"a time";
    case 'B': return u"true / false";
    default: return u"";
  }
}

bool LetterAccepts(char letter, int32_t kind) {
  // An empty value fits any letter; what becomes of it is settled at run time.
  if (kind == kKindEmpty) return true;
  switch (letter) {
    case 'T': return kind == kKindText;
    // A number passes where a whole number is wanted, and RunBuiltin truncates it.
    case 'I':
    case 'N': return kind == kKindWhole || kind == kKindNumber;
    case 'D': return kind == kKindDate;
    case 'M': return kind == kKindTime;
    case 'B': return kind == kKindBool;
    default: return true;
  }
}

// The net change in stack height when an instruction runs. Emit sums these into the program's
// depth, so an instruction that pushes or pops has to be listed here; those that replace the top
// value or leave it alone fall to the default.
int32_t StackEffect(const ExprInstr& in) {
  switch (in.op) {
    case ExprOp::PushConst:
    case ExprOp::PushNumber:
    case ExprOp::PushText:
    case ExprOp::PushEmpty:
    case ExprOp::PushField:
    case ExprOp::PushParam:
    case ExprOp::PushTotal:
    case ExprOp::PushReportValue:
    case ExprOp::PushBool: return 1;
    case ExprOp::AddWhole:
    case ExprOp::SubWhole:
    case ExprOp::MulWhole:
    case ExprOp::IntDiv:
    case ExprOp::Mod:
    case ExprOp::AddNumber:
    case ExprOp::SubNumber:
    case ExprOp::MulNumber:
    case ExprOp::DivNumber:
    case ExprOp::Power:
    case ExprOp::Join:
    case ExprOp::Compare:
    case ExprOp::Like:
    case ExprOp::Xor:
    // These two jumps take the tested value off the stack whether or not they jump. JumpIfNotEmpty
    // is not listed, because it leaves the value there.
    case ExprOp::JumpIfFalse:
    case ExprOp::JumpIfTrue:
    case ExprOp::Pop: return -1;
    // "x in (a, b, c)" finds four values and leaves one: a is 3, so the effect is -3.
    case ExprOp::In: return -in.a;
    // Takes b arguments and leaves one result, so three arguments give -2.
    case ExprOp::CallBuiltin: return 1 - in.b;
    default: return 0;
  }
}

// Reads with one token of lookahead in tok_. Each grammar method expects its first token there,
// emits the code for what it reads, leaves the token after it in tok_ and returns the kind of the
// value that code leaves on the stack. Operands come before their operator, so checks can use the
// kinds at once.
class Parser {
 public:
  Parser(std::u16string_view text, const ExprSchema& schema, ExprProgram& program, ExprError* error)
      : src_(text), schema_(schema), prog_(&program), outer_(&program), error_(error) {}

  bool ParseWhole();

 private:
  // ---- Errors ----
  void Fail(std::u16string message, int32_t position, int32_t length) {
    // Later errors tend to follow from the first, so the first message and its position stay.
    if (failed_) return;
    failed_ = true;
    if (error_ != nullptr) {
      error_->message = std::move(message);
      error_->position = position;
      // A token at the end of the text has length 0; at least one character is marked.
      error_->length = length < 1 ? 1 : length;
    }
  }
  void FailAt(const Token& t, std::u16string message) { Fail(std::move(message), t.start, t.length); }
  void FailAtToken(std::u16string message) { FailAt(tok_, std::move(message)); }
  // From a token's start to the end of the last token read.
  void FailSpan(const Token& first, std::u16string message) {
    // Ends at prevEnd_, not at the current token, so blanks after the value are left out of the
    // marked span.
    Fail(std::move(message), first.start, prevEnd_ - first.start);
  }

  // ---- Lexer ----
  void Next();
  void LexNumber(size_t begin);
  void LexDelimited(size_t begin);
  // Called after an error is reported. The token keeps its start and length but reads as the end,
  // so the grammar takes nothing more.
  void LexEnd() { tok_.kind = Tok::End; }
  bool IsOp(const char16_t* op) const { return tok_.kind == Tok::Op && tok_.text == op; }
  // Keywords arrive from the lexer as plain names and are told apart here, in any letter case.
  bool IsWord(const char16_t* word) const { return tok_.kind == Tok::Name && LowerAscii(tok_.text) == word; }
  std::u16string TokenSource(const Token& t) const {
    return std::u16string(src_.substr(size_t(t.start - 1), size_t(t.length)));
  }
  TokenState SaveTokens() const { return TokenState{pos_, tok_, prevEnd_}; }
  // Puts back the lexer's side alone; ParseMinMax also has to undo the instructions and tables.
  void RestoreTokens(const TokenState& s) {
    pos_ = s.pos;
    tok_ = s.tok;
    prevEnd_ = s.prevEnd;
  }

  // ---- Emitting ----
  size_t Emit(ExprOp op, int32_t a = 0, int32_t b = 0, int64_t n = 0, double x = 0);
  // Makes the jump land on the next instruction to be emitted. The test skips the SIZE_MAX that
  // Emit returns when the program is full.
  void PatchJump(size_t at) {
    if (at < prog_->instructions.size()) prog_->instructions[at].a = int32_t(prog_->instructions.size());
  }
  // Overwrites the Nop in place. Inserting an instruction instead would shift the ones after it
  // and break jump targets already set.
  void MakeToNumber(size_t placeholder) {
    if (placeholder < prog_->instructions.size()) prog_->instructions[placeholder] = ExprInstr{ExprOp::ToNumber};
  }

  // ---- Grammar ----
  int32_t ParseExpr();
  int32_t ParseOr();
  int32_t ParseAnd();
  int32_t ParseNot();
  int32_t ParseComparison();
  int32_t ParseConcat();
  int32_t ParseAdd();
  int32_t ParseMul();
  int32_t ParseSign();
  int32_t ParsePower();
  int32_t ParsePrimary();
  int32_t ParseName();
  // On success the caller must lower chain_ after its recursive call.
  bool EnterChain();
  bool IsComparisonToken() const;

  // ---- Kind rules ----
  bool CheckComparison(int32_t left, int32_t right, int32_t code, int32_t position, int32_t length);
  int32_t Arithmetic(const Token& op, int32_t left, int32_t right);
  int32_t CombineTwo(const CallValue& first, const CallValue& second, const Token& firstTok, const char16_t* what);

  // ---- Calls ----
  int32_t ParseCall(const Token& name);
  int32_t ParseIIf();
  int32_t ParseIfEmpty();
  int32_t FinishChoiceOfTwo(const CallValue& first, const Token& firstTok, const char16_t* what, size_t jump);
  int32_t ParseParam();
  int32_t ParseTotal(const Token& name, int32_t aggregate);
  int32_t ParseMinMax(const Token& name, bool isMin);
  int32_t ParseBuiltin(const Token& name, const BuiltinFunction& fn);
  bool ParseCallValues(std::vector<CallValue>* values);
  bool ReadPlaceheldValue(CallValue* value);
  // True when the value is a lone text literal: one PushText with its Nop right behind it.
  // Parentheses emit nothing, so a literal inside them counts too.
  bool IsSingleText(const CallValue& v) const {
    return v.placeholder == v.firstInstr + 1 && v.firstInstr < prog_->instructions.size() &&
           prog_->instructions[v.firstInstr].op == ExprOp::PushText;
  }

  int32_t FindField(std::u16string_view name) const;
  int32_t FindParam(std::u16string_view name) const;

  // A view, not a copy: the text and the schema must outlive the parser.
  std::u16string_view src_;
  const ExprSchema& schema_;
  // Where instructions go now. ParseTotal points it at the total's own program while it reads the
  // value.
  ExprProgram* prog_;
  // The program of the whole expression, which keeps the lists of totals even while prog_ points
  // elsewhere.
  ExprProgram* outer_;
  ExprError* error_;
  bool failed_ = false;
  size_t pos_ = 0;  // 0-based index of the next character
  Token tok_;
  int32_t prevEnd_ = 1;  // 1-based position just past the last token read
  // Nested ParseExpr calls, not to be confused with prog_->depth, the height of the run-time
  // stack.
  int32_t depth_ = 0;
  int32_t chain_ = 0;
  // Set while a total's value is read, so that a total inside it can be refused.
  bool inTotal_ = false;
};

// ---- Lexer -------------------------------------------------------------------------

void Parser::Next() {
  // Before the first token there is nothing to step past, and prevEnd_ keeps its start value of 1.
  if (tok_.kind != Tok::End || tok_.length > 0) prevEnd_ = tok_.start + tok_.length;
  const size_t n = src_.size();
  while (pos_ < n && IsBlank(src_[pos_])) ++pos_;
  tok_ = Token{};
  tok_.start = int32_t(pos_ + 1);
  // The token was just reset, so it is already an End of length 0, placed one past the last
  // character.
  if (pos_ >= n) return;
  const size_t begin = pos_;
  const char16_t c = src_[pos_];
  // ".5" is a number, but a point without a digit after it is not: "5." reads 5 and then reports
  // the point.
  if (IsDigit(c) || (c == u'.' && pos_ + 1 < n && IsDigit(src_[pos_ + 1]))) return LexNumber(begin);
  if (c == u'"') {
    std::u16string text;
    size_t p = pos_ + 1;
    for (;;) {
      if (p >= n) {
        // The length is set before the error so that the message marks everything from the opening
        // quote to the end.
        tok_.length = int32_t(n - begin);
        FailAtToken(u"the text has no closing \"");
        pos_ = n;
        return LexEnd();
      }
      if (src_[p] == u'"') {
        // Two quotes in a row stand for one inside the text: "a""b" gives a"b. A single one closes
        // it.
        if (p + 1 < n && src_[p + 1] == u'"') {
          text += u'"';
          p += 2;
          continue;
        }
        break;
      }
      text += src_[p++];
    }
    pos_ = p + 1;
    tok_.kind = Tok::Text;
    tok_.length = int32_t(pos_ - begin);
    tok_.text = std::move(text);
    return;
  }
  if (c == u'[' || c == u'#') return LexDelimited(begin);
  if (c == u'@' || IsLetter(c) || c == u'_') {
    size_t p = pos_ + 1;
    while (p < n && IsNameChar(src_[p])) ++p;
    tok_.length = int32_t(p - begin);
    pos_ = p;
    if (c == u'@') {
      // No name character followed the @. After it a name may begin with a digit, which a plain
      // name can't.
      if (p == begin + 1) {
        FailAtToken(u"@ names no parameter");
        return LexEnd();
      }
      tok_.kind = Tok::Param;
      tok_.text = std::u16string(src_.substr(begin + 1, p - begin - 1));
      return;
    }
    tok_.kind = Tok::Name;
    tok_.text = std::u16string(src_.substr(begin, p - begin));
    return;
  }
  tok_.length = 1;
  pos_ = begin + 1;
  if (c == u'(') tok_.kind = Tok::Open;
  else if (c == u')') tok_.kind = Tok::Close;
  else if (c == u',') tok_.kind = Tok::Comma;
  // Still End means that none of the three marks above matched.
  if (tok_.kind != Tok::End) return;
  // The two-character operators <=, >= and <> are tried first; otherwise "<=" would be read as "<"
  // and then "=".
  if ((c == u'<' || c == u'>') && pos_ < n && (src_[pos_] == u'=' || (c == u'<' && src_[pos_] == u'>'))) {
    tok_.kind = Tok::Op;
    tok_.text = std::u16string(src_.substr(begin, 2));
    tok_.length = 2;
    ++pos_;
    return;
  }
  if (std::u16string_view(u"<>=+-*/\\^&").find(c) != std::u16string_view::npos) {
    tok_.kind = Tok::Op;
    tok_.text = std::u16string(1, c);
    return;
  }
  // A character outside the basic plane is reported whole.
  if (c >= 0xD800 && c <= 0xDBFF && pos_ < n && src_[pos_] >= 0xDC00 && src_[pos_] <= 0xDFFF) {
    ++pos_;
    tok_.length = 2;
  }
  FailAtToken(u"unexpected '" + std::u16string(src_.substr(begin, pos_ - begin)) + u"'");
  LexEnd();
}

void Parser::LexNumber(size_t begin) {
  const size_t n = src_.size();
  size_t p = begin;
  while (p < n && IsDigit(src_[p])) ++p;
  bool real = false;
  // The point belongs to the number when a digit follows. For ".5" the first loop reads no digit
  // and this part takes over.
  if (p + 1 < n && src_[p] == u'.' && IsDigit(src_[p + 1])) {
    real = true;
    ++p;
    while (p < n && IsDigit(src_[p])) ++p;
  }
  // An e counts as an exponent when digits follow, with or without a sign. Otherwise p stays
  // before it, and "2em" is the number 2 followed by the name em.
  if (p < n && (src_[p] == u'e' || src_[p] == u'E')) {
    size_t q = p + 1;
    if (q < n && (src_[q] == u'+' || src_[q] == u'-')) ++q;
    if (q < n && IsDigit(src_[q])) {
      real = true;
      while (q < n && IsDigit(src_[q])) ++q;
      p = q;
    }
  }
  pos_ = p;
  tok_.length = int32_t(p - begin);
  tok_.text = std::u16string(src_.substr(begin, p - begin));
  const std::string ascii = vx::U8(tok_.text);
  if (real) {
    tok_.kind = Tok::Number;
    tok_.number = ReadDecimalNumber(ascii);
    return;
  }
  // Any 18 digits fit in 64 bits, so std::stoll can't overflow below. The count includes leading
  // zeros, and longer numbers are refused even where the value would fit.
  if (ascii.size() > 18) {
    FailAtToken(u"the number " + tok_.text + u" is too large");
    return LexEnd();
  }
  tok_.kind = Tok::Whole;
  tok_.whole = std::stoll(ascii);
}

void Parser::LexDelimited(size_t begin) {
  const char16_t open = src_[begin];
  const char16_t close = open == u'[' ? u']' : u'#';
  // The first closing mark ends the token and there is no way to double it, so a name in brackets
  // can't contain "]".
  const size_t at = src_.find(close, begin + 1);
  if (at == std::u16string_view::npos) {
    tok_.length = int32_t(src_.size() - begin);
    pos_ = src_.size();
    FailAtToken(open == u'[' ? u"the field name has no closing ]" : u"the date or time has no closing #");
    return LexEnd();
  }
  pos_ = at + 1;
  tok_.length = int32_t(pos_ - begin);
  const std::u16string_view inside = src_.substr(begin + 1, at - begin - 1);
  tok_.text = std::u16string(inside);
  if (open == u'[') {
    if (inside.find_first_not_of(u' ') == std::u16string_view::npos) {
      FailAtToken(u"[] names no field");
      return LexEnd();
    }
    tok_.kind = Tok::Field;
    return;
  }
  auto digitsAt = [&](std::initializer_list<size_t> positions) {
    for (size_t k : positions)
      if (!IsDigit(inside[k])) return false;
    return true;
  };
  // Reads digits without testing them; the conditions below run digitsAt on the same positions
  // first.
  auto number = [&](size_t from, size_t count) {
    int64_t v = 0;
    for (size_t k = from; k < from + count; ++k) v = v * 10 + (inside[k] - u'0');
    return v;
  };
  // The size is tested first, so the fixed positions after it exist. A date with the right shape
  // but no such day, as 2024-02-30, goes on to the error at the end.
  if (inside.size() == 10 && inside[4] == u'-' && inside[7] == u'-' && digitsAt({0, 1, 2, 3, 5, 6, 8, 9})) {
    const int64_t y = number(0, 4), m = number(5, 2), d = number(8, 2);
    if (IsValidDate(y, m, d)) {
      tok_.kind = Tok::Date;
      tok_.whole = DaysFromDate(y, m, d);
      return;
    }
  } else if ((inside.size() == 5 || (inside.size() == 8 && inside[5] == u':')) && inside[2] == u':' &&
             digitsAt({0, 1, 3, 4}) && (inside.size() == 5 || digitsAt({6, 7}))) {
    // Seconds are 0 in the short form: 13:05 gives 13 * 3600 + 5 * 60 = 47100.
    const int64_t h = number(0, 2), m = number(3, 2), s = inside.size() == 8 ? number(6, 2) : 0;
    if (h <= 23 && m <= 59 && s <= 59) {
      tok_.kind = Tok::Time;
      tok_.whole = h * 3600 + m * 60 + s;
      return;
    }
  }
  FailAtToken(u"#" + tok_.text + u"# is not a date (#yyyy-mm-dd#) or a time (#hh:mm# or #hh:mm:ss#)");
  LexEnd();
}

// ---- Emitting ------------------------------------------------------------------------

size_t Parser::Emit(ExprOp op, int32_t a, int32_t b, int64_t n, double x) {
  ExprInstr in{op, a, b, n, x};
  // The depth follows the order in which instructions are written, not the order in which they
  // run. After a jump around alternative code the caller must correct it by hand.
  prog_->depth += StackEffect(in);
  if (prog_->depth > prog_->maxDepth) prog_->maxDepth = prog_->depth;
  // The error doesn't come back as kFail: parsing goes on with SIZE_MAX as the index, which the
  // patching helpers ignore, and ParseWhole refuses the program through failed_.
  if (prog_->instructions.size() >= size_t(kMaxInstructions)) {
    Fail(u"the expression is too long", 1, int32_t(src_.size()));
    return SIZE_MAX;
  }
  prog_->instructions.push_back(in);
  return prog_->instructions.size() - 1;
}

// ---- Grammar -----------------------------------------------------------------------------

int32_t Parser::ParseExpr() {
  // Parentheses, call values and the values of "in" come through here, so this bounds the
  // recursion they cause. Chains of prefixes are bounded by EnterChain.
  if (depth_ >= kMaxNesting) {
    FailAtToken(u"the expression is nested too deeply");
    return kFail;
  }
  ++depth_;
  const int32_t k = ParseOr();
  --depth_;
  return k;
}

bool Parser::EnterChain() {
  if (chain_ >= kMaxPrefixChain) {
    FailAtToken(u"the expression is nested too deeply");
    return false;
  }
  ++chain_;
  return true;
}

// The loosest level. "or" and "orelse" compile to the same code, which skips the right side when
// the left is true; "xor" needs both sides and has no jumps.
int32_t Parser::ParseOr() {
  int32_t k = ParseAnd();
  while (k != kFail && (IsWord(u"or") || IsWord(u"orelse") || IsWord(u"xor"))) {
    // Copied because Next overwrites tok_, and errors found after the right side is read still
    // have to mark the operator.
    const Token op = tok_;
    const std::u16string word = LowerAscii(op.text);
    const std::u16string needs = u"'" + word + u"' needs true / false values, not ";
    if (!IsBoolLike(k)) {
      FailAt(op, needs + std::u16string(KindName(k)));
      return kFail;
    }
    Next();
    if (word == u"xor") {
      const int32_t r = ParseAnd();
      if (r == kFail) return kFail;
      if (!IsBoolLike(r)) {
        FailAt(op, needs + std::u16string(KindName(r)));
        return kFail;
      }
      Emit(ExprOp::Xor);
    } else {
      // The layout is: left, jump if true to T, right, jump if true to T, push false, jump to the
      // end, T: push true. The result is a fresh true or false, not one of the operands.
      const size_t j1 = Emit(ExprOp::JumpIfTrue);
      const int32_t r = ParseAnd();
      if (r == kFail) return kFail;
      if (!IsBoolLike(r)) {
        FailAt(op, needs + std::u16string(KindName(r)));
        return kFail;
      }
      const size_t j2 = Emit(ExprOp::JumpIfTrue);
      Emit(ExprOp::PushBool, 0, 0, 0);
      const size_t j3 = Emit(ExprOp::Jump);
      --prog_->depth;  // the two branches leave one value
      PatchJump(j1);
      PatchJump(j2);
      Emit(ExprOp::PushBool, 0, 0, 1);
      PatchJump(j3);
    }
    k = kKindBool;
  }
  return k;
}

// The mirror image of "or": either side being false jumps to the final push of false, and falling
// through both pushes true. It is called from ParseOr, so "a or b and c" means "a or (b and c)".
int32_t Parser::ParseAnd() {
  int32_t k = ParseNot();
  while (k != kFail && (IsWord(u"and") || IsWord(u"andalso"))) {
    const Token op = tok_;
    const std::u16string needs = u"'" + LowerAscii(op.text) + u"' needs true / false values, not ";
    if (!IsBoolLike(k)) {
      FailAt(op, needs + std::u16string(KindName(k)));
      return kFail;
    }
    Next();
    const size_t j1 = Emit(ExprOp::JumpIfFalse);
    const int32_t r = ParseNot();
    if (r == kFail) return kFail;
    if (!IsBoolLike(r)) {
      FailAt(op, needs + std::u16string(KindName(r)));
      return kFail;
    }
    const size_t j2 = Emit(ExprOp::JumpIfFalse);
    Emit(ExprOp::PushBool, 0, 0, 1);
    const size_t j3 = Emit(ExprOp::Jump);
    // Emit counts both pushes of a truth value, but a run does just one. Left uncorrected, the
    // depth would end one too high and ParseWhole would refuse the expression.
    --prog_->depth;
    PatchJump(j1);
    PatchJump(j2);
    Emit(ExprOp::PushBool, 0, 0, 0);
    PatchJump(j3);
    k = kKindBool;
  }
  return k;
}

// Sits above the comparisons, so "not a = b" negates the comparison. It calls itself for "not not
// a".
int32_t Parser::ParseNot() {
  if (!IsWord(u"not")) return ParseComparison();
  const Token op = tok_;
  Next();
  if (!EnterChain()) return kFail;
  const int32_t k = ParseNot();
  --chain_;
  if (k == kFail) return kFail;
  if (!IsBoolLike(k)) {
    FailAt(op, u"'not' needs a true / false value, not " + std::u16string(KindName(k)));
    return kFail;
  }
  Emit(ExprOp::Not);
  return kKindBool;
}

bool Parser::IsComparisonToken() const {
  if (tok_.kind == Tok::Op)
    return tok_.text == u"=" || tok_.text == u"<>" || tok_.text == u"<" || tok_.text == u"<=" || tok_.text == u">" ||
           tok_.text == u">=";
  return IsWord(u"like") || IsWord(u"in");
}

// Takes at most one comparison, not a chain: its result is a truth value, and comparing that again
// is refused at the end.
int32_t Parser::ParseComparison() {
  const int32_t k = ParseConcat();
  if (k == kFail || !IsComparisonToken()) return k;
  const Token op = tok_;
  Next();
  if (op.kind == Tok::Name && LowerAscii(op.text) == u"in") {
    if (tok_.kind != Tok::Open) {
      FailAtToken(u"'in' needs a list: x in (a, b, c)");
      return kFail;
    }
    Next();
    int32_t count = 0;
    for (;;) {
      const Token first = tok_;
      // Each listed value is a full expression and stays on the stack above x until In takes them
      // together. An empty list fails here, as ")" is no value.
      const int32_t v = ParseExpr();
      if (v == kFail) return kFail;
      // Code 0 asks for equality, so true / false values are allowed in a list. The marked span is
      // the listed value, not the "in".
      if (!CheckComparison(k, v, 0, first.start, prevEnd_ - first.start)) return kFail;
      ++count;
      if (tok_.kind == Tok::Comma) {
        Next();
        continue;
      }
      if (tok_.kind == Tok::Close) {
        Next();
        break;
      }
      FailAtToken(u"',' or ')' expected");
      return kFail;
    }
    // The count tells In how many values to take off the stack besides x.
    Emit(ExprOp::In, count);
  } else if (op.kind == Tok::Name) {  // like
    const int32_t r = ParseConcat();
    if (r == kFail) return kFail;
    if ((k != kKindText && k != kKindEmpty) || (r != kKindText && r != kKindEmpty)) {
      FailAt(op, u"'like' matches text with a text pattern");
      return kFail;
    }
    Emit(ExprOp::Like);
  } else {
    // The index in this list is the operand of Compare, and CheckComparison takes 2 and up as
    // tests of order, so the sequence must be kept. The operators are those IsComparisonToken
    // accepts, so the search below ends.
    static constexpr const char16_t* kCodes[] = {u"=", u"<>", u"<", u"<=", u">", u">="};
    int32_t code = 0;
    while (op.text != kCodes[code]) ++code;
    const int32_t r = ParseConcat();
    if (r == kFail) return kFail;
    if (!CheckComparison(k, r, code, op.start, op.length)) return kFail;
    Emit(ExprOp::Compare, code);
  }
  // "a < b < c" stops here instead of comparing a truth value with c.
  if (IsComparisonToken()) {
    FailAtToken(u"one comparison at a time: join two with 'and'");
    return kFail;
  }
  return kKindBool;
}

int32_t Parser::ParseConcat() {
  int32_t k = ParseAdd();
  while (k != kFail && IsOp(u"&")) {
    // Has to come before the right side is compiled: ToText works on the top of the stack, which
    // is still the left value at this point.
    if (k != kKindText) Emit(ExprOp::ToText);
    Next();
    const int32_t r = ParseAdd();
    if (r == kFail) return kFail;
    if (r != kKindText) Emit(ExprOp::ToText);
    // The operand 0 marks a join written with &; Arithmetic emits 1 for one written with +.
    Emit(ExprOp::Join, 0);
    k = kKindText;
  }
  return k;
}

// The loop groups from the left: 10 - 4 - 3 is (10 - 4) - 3 = 3. It calls ParseMul for its
// operands, so products bind tighter.
int32_t Parser::ParseAdd() {
  int32_t k = ParseMul();
  while (k != kFail && (IsOp(u"+") || IsOp(u"-"))) {
    const Token op = tok_;
    Next();
    const int32_t r = ParseMul();
    if (r == kFail) return kFail;
    k = Arithmetic(op, k, r);
  }
  return k;
}

int32_t Parser::ParseMul() {
  int32_t k = ParseSign();
  // "\" and "mod" share a level with * and /, so they too are taken from left to right.
  while (k != kFail && (IsOp(u"*") || IsOp(u"/") || IsOp(u"\\") || IsWord(u"mod"))) {
    const Token op = tok_;
    Next();
    const int32_t r = ParseSign();
    if (r == kFail) return kFail;
    k = Arithmetic(op, k, r);
  }
  return k;
}

// A sign binds looser than ^ but tighter than *: -2 ^ 2 reads 2 ^ 2 first and gives -4.
int32_t Parser::ParseSign() {
  if (!IsOp(u"+") && !IsOp(u"-")) return ParsePower();
  const Token sign = tok_;
  Next();
  if (!EnterChain()) return kFail;
  const int32_t k = ParseSign();
  --chain_;
  if (k == kFail) return kFail;
  if (!IsNumeric(k)) {
    FailAt(sign, u"a sign needs a number, not " + std::u16string(KindName(k)));
    return kFail;
  }
  // A plus emits nothing. A signed empty is treated as a whole number from here on, in line with
  // the kind that Arithmetic gives it.
  if (sign.text == u"+") return k == kKindEmpty ? kKindWhole : k;
  Emit(k == kKindNumber ? ExprOp::NegNumber : ExprOp::NegWhole);
  return k == kKindNumber ? kKindNumber : kKindWhole;
}

int32_t Parser::ParsePower() {
  const int32_t k = ParsePrimary();
  if (k == kFail || !IsOp(u"^")) return k;
  const Token op = tok_;
  Next();
  if (!EnterChain()) return kFail;
  // Going back to ParseSign allows a signed exponent, as in 2 ^ -1, and makes ^ group from the
  // right: 2 ^ 3 ^ 2 is 2 ^ 9 = 512.
  const int32_t r = ParseSign();
  --chain_;
  if (r == kFail) return kFail;
  return Arithmetic(op, k, r);
}

int32_t Parser::ParsePrimary() {
  switch (tok_.kind) {
    case Tok::End:
      // There is no character to mark at the end, so the error points one past the last.
      Fail(u"a value expected at the end", int32_t(src_.size()) + 1, 1);
      return kFail;
    case Tok::Close: FailAtToken(u"a value expected before ')'"); return kFail;
    case Tok::Comma: FailAtToken(u"a value expected before ','"); return kFail;
    case Tok::Op: FailAtToken(u"a value expected before '" + tok_.text + u"'"); return kFail;
    // The operand b carries the kind, so that whole numbers, dates and times can share one
    // instruction.
    case Tok::Whole: Emit(ExprOp::PushConst, 0, kKindWhole, tok_.whole); Next(); return kKindWhole;
    case Tok::Number: Emit(ExprOp::PushNumber, 0, 0, 0, tok_.number); Next(); return kKindNumber;
    case Tok::Date: Emit(ExprOp::PushConst, 0, kKindDate, tok_.whole); Next(); return kKindDate;
    case Tok::Time: Emit(ExprOp::PushConst, 0, kKindTime, tok_.whole); Next(); return kKindTime;
    case Tok::Text:
      // PushText holds an index into texts. Equal literals aren't merged, so a new text is the
      // last entry; ParseBuiltin relies on this to drop a format's pattern again.
      prog_->texts.push_back(tok_.text);
      Emit(ExprOp::PushText, int32_t(prog_->texts.size() - 1));
      Next();
      return kKindText;
    case Tok::Field: {
      const int32_t index = FindField(tok_.text);
      if (index < 0) {
        FailAtToken(u"no field [" + tok_.text + u"]");
        return kFail;
      }
      // The schema's kind is fixed into the instruction, so a program holds for the list of fields
      // it was compiled with.
      const int32_t kind = schema_.fields[size_t(index)].kind;
      Emit(ExprOp::PushField, index, kind);
      Next();
      return kind;
    }
    case Tok::Param: {
      const int32_t index = FindParam(tok_.text);
      if (index < 0) {
        FailAtToken(u"no parameter @" + tok_.text);
        return kFail;
      }
      const int32_t kind = schema_.params[size_t(index)].kind;
      Emit(ExprOp::PushParam, index, kind);
      Next();
      return kind;
    }
    case Tok::Open: {
      Next();
      const int32_t k = ParseExpr();
      if (k == kFail) return kFail;
      if (tok_.kind != Tok::Close) {
        FailAtToken(u"')' expected");
        return kFail;
      }
      Next();
      return k;
    }
    case Tok::Name: return ParseName();
  }
  return kFail;
}

int32_t Parser::ParseName() {
  const Token name = tok_;
  const std::u16string lower = LowerAscii(name.text);
  if (lower == u"true" || lower == u"false") {
    Emit(ExprOp::PushBool, 0, 0, lower == u"true" ? 1 : 0);
    Next();
    return kKindBool;
  }
  if (lower == u"empty") {
    Emit(ExprOp::PushEmpty);
    Next();
    return kKindEmpty;
  }
  // These words join two values and can't begin one; without this test they would be reported as
  // unknown names.
  for (const char16_t* word : {u"and", u"andalso", u"or", u"orelse", u"xor", u"mod", u"like", u"in"}) {
    if (lower == word) {
      FailAtToken(u"a value expected before '" + name.text + u"'");
      return kFail;
    }
  }
  for (const ReportValueName& rv : kReportValueNames) {
    if (lower != rv.name) continue;
    Next();
    // The parentheses are optional: PageNumber and PageNumber( ) give the same instruction.
    if (tok_.kind == Tok::Open) {
      Next();
      if (tok_.kind != Tok::Close) {
        FailAtToken(name.text + u" takes no value");
        return kFail;
      }
      Next();
    }
    Emit(ExprOp::PushReportValue, rv.index);
    // Noted in the program being compiled, so a report value used inside a total is marked in the
    // total's own program.
    prog_->usesReportValue[rv.index] = true;
    return rv.kind;
  }
  Next();
  if (tok_.kind == Tok::Open) return ParseCall(name);
  // A known function without "(" gets its own message. Otherwise the name was probably meant as a
  // field or parameter, and the message shows how those are written.
  bool callable = lower == u"iif" || lower == u"ifempty" || lower == u"param" || lower == u"not";
  for (const BuiltinFunction& fn : kBuiltins) callable = callable || lower == fn.name;
  for (const TotalName& t : kTotals) callable = callable || lower == t.name;
  if (callable) {
    FailAt(name, name.text + u" needs '(' and its values");
  } else {
    FailAt(name, u"'" + name.text + u"' is not known (a field is written [" + name.text + u"], a parameter @" +
                     name.text + u")");
  }
  return kFail;
}

// ---- Kind rules ------------------------------------------------------------------------------

bool Parser::CheckComparison(int32_t left, int32_t right, int32_t code, int32_t position, int32_t length) {
  // Applies when a side's kind is already known to be empty. A value that turns out empty while
  // running is not seen here.
  if (left == kKindEmpty || right == kKindEmpty) {
    Fail(u"a comparison with empty is never true: use IsEmpty( )", position, length);
    return false;
  }
  if (left == right) {
    // Codes from 2 up test order. Min, Max and Between pass 2 to demand kinds that order, so they
    // refuse true / false values too.
    if (left == kKindBool && code >= 2) {
      Fail(u"true / false values can only be compared with = or <>", position, length);
      return false;
    }
    return true;
  }
  // A whole number and a number may be mixed, and no conversion is emitted for comparing them.
  const bool numbers = (left == kKindWhole || left == kKindNumber) && (right == kKindWhole || right == kKindNumber);
  if (!numbers) {
    Fail(u"can't compare " + std::u16string(KindName(left)) + u" with " + std::u16string(KindName(right)), position,
         length);
    return false;
  }
  return true;
}

// Both operands are already on the stack, left below right, so just the operator and its
// conversions are emitted. Joins and the date and time rules come first; what is left must be
// numeric.
int32_t Parser::Arithmetic(const Token& opTok, int32_t l, int32_t r) {
  const std::u16string op = LowerAscii(opTok.text);
  const bool lText = l == kKindText, rText = r == kKindText;
  if (op == u"+") {
    // With +, text joins text or empty. Text and a number are refused further down, which points
    // the writer to &.
    if ((lText && (rText || r == kKindEmpty)) || (l == kKindEmpty && rText)) {
      Emit(ExprOp::Join, 1);
      return kKindText;
    }
    // Days may stand on either side. The operand b gives the result's kind, as the same
    // instruction also serves whole numbers and times. Two dates match no rule for + and are
    // refused as not numeric.
    if ((IsWholeLike(l) && r == kKindDate) || (l == kKindDate && IsWholeLike(r))) {
      Emit(ExprOp::AddWhole, 0, kKindDate);
      return kKindDate;
    }
    if ((l == kKindTime && IsWholeLike(r)) || (IsWholeLike(l) && r == kKindTime)) {
      Emit(ExprOp::AddWhole, 0, kKindTime);
      return kKindTime;
    }
    if (lText || rText) {
      FailAt(opTok, u"'+' can't add text and " + std::u16string(KindName(lText ? r : l)) + u": use & to join text");
      return kFail;
    }
  } else if (op == u"-") {
    // Two dates give the days between them and two times the seconds, both as whole numbers;
    // taking a whole number away keeps the date or time.
    if (l == kKindDate && r == kKindDate) return Emit(ExprOp::SubWhole, 0, kKindWhole), kKindWhole;
    if (l == kKindDate && IsWholeLike(r)) return Emit(ExprOp::SubWhole, 0, kKindDate), kKindDate;
    if (l == kKindTime && r == kKindTime) return Emit(ExprOp::SubWhole, 0, kKindWhole), kKindWhole;
    if (l == kKindTime && IsWholeLike(r)) return Emit(ExprOp::SubWhole, 0, kKindTime), kKindTime;
    if (lText || rText) {
      FailAt(opTok, u"'-' can't subtract text");
      return kFail;
    }
  } else if (op == u"\\" || op == u"mod") {
    // Numbers with a fraction are not rounded silently here; the message sends the writer to Int(
    // ).
    if (IsWholeLike(l) && IsWholeLike(r)) {
      Emit(op == u"mod" ? ExprOp::Mod : ExprOp::IntDiv);
      return kKindWhole;
    }
    FailAt(opTok, u"'" + op + u"' needs whole numbers, not " + std::u16string(KindName(IsWholeLike(l) ? r : l)) +
                      u": use Int( )");
    return kFail;
  }
  if (!IsNumeric(l) || !IsNumeric(r)) {
    FailAt(opTok, u"'" + op + u"' needs numbers, not " + std::u16string(KindName(IsNumeric(l) ? r : l)));
    return kFail;
  }
  // Division and powers are left out, so they give a number even for two whole ones: 6 / 4 is 1.5.
  if (IsWholeLike(l) && IsWholeLike(r) && (op == u"+" || op == u"-" || op == u"*")) {
    Emit(op == u"+" ? ExprOp::AddWhole : op == u"-" ? ExprOp::SubWhole : ExprOp::MulWhole, 0, kKindWhole);
    return kKindWhole;
  }
  // The right value is already on top, so operand 1 converts the one beneath it and 0 converts the
  // top.
  if (l == kKindWhole) Emit(ExprOp::ToNumber, 1);
  if (r == kKindWhole) Emit(ExprOp::ToNumber, 0);
  const ExprOp code = op == u"+"   ? ExprOp::AddNumber
                      : op == u"-" ? ExprOp::SubNumber
                      : op == u"*" ? ExprOp::MulNumber
                      : op == u"/" ? ExprOp::DivNumber
                                   : ExprOp::Power;
  Emit(code);
  return kKindNumber;
}

// The kind of two values of which either may be chosen: an empty one takes
// the other's kind; a whole number with a number becomes a number.
int32_t Parser::CombineTwo(const CallValue& first, const CallValue& second, const Token& firstTok,
                           const char16_t* what) {
  if (first.kind == kKindEmpty) return second.kind;
  if (second.kind == kKindEmpty || first.kind == second.kind) return first.kind;
  // For iif( c, 1, 2.5 ) the Nop after the 1 becomes ToNumber, so the result is a number whichever
  // value is chosen.
  if (first.kind == kKindWhole && second.kind == kKindNumber) return MakeToNumber(first.placeholder), kKindNumber;
  if (first.kind == kKindNumber && second.kind == kKindWhole) return MakeToNumber(second.placeholder), kKindNumber;
  Fail(std::u16string(what) + u"'s two values are of different kinds: " + std::u16string(KindName(first.kind)) +
           u" and " + std::u16string(KindName(second.kind)),
       firstTok.start, tok_.start + tok_.length - firstTok.start);
  return kFail;
}

// ---- Calls ------------------------------------------------------------------------------------

int32_t Parser::ParseCall(const Token& name) {
  const std::u16string lower = LowerAscii(name.text);
  Next();  // past "("
  if (lower == u"iif") return ParseIIf();
  if (lower == u"ifempty") return ParseIfEmpty();
  if (lower == u"param") return ParseParam();
  const bool minMax = lower == u"min" || lower == u"max";
  // Min and Max are both totals and functions of two values, and the count is not known yet, so
  // ParseMinMax decides. Without a value they fall to the totals below.
  if (minMax && tok_.kind != Tok::Close) return ParseMinMax(name, lower == u"min");
  for (const TotalName& t : kTotals)
    if (lower == t.name) return ParseTotal(name, t.aggregate);
  for (const BuiltinFunction& fn : kBuiltins)
    if (lower == fn.name) return ParseBuiltin(name, fn);
  FailAt(name, u"no function '" + name.text + u"'");
  return kFail;
}

// Compiles one value and leaves a Nop behind it, because the need for a conversion may show only
// after later values have been read.
bool Parser::ReadPlaceheldValue(CallValue* value) {
  value->firstInstr = prog_->instructions.size();
  value->kind = ParseExpr();
  if (value->kind == kFail) return false;
  value->placeholder = Emit(ExprOp::Nop);
  return true;
}

int32_t Parser::ParseIIf() {
  static constexpr const char16_t* kComma = u"iif( condition, value if true, value if false ): ',' expected";
  const Token condTok = tok_;
  const int32_t c = ParseExpr();
  if (c == kFail) return kFail;
  if (!IsBoolLike(c)) {
    FailSpan(condTok, u"iif's condition must be true / false, not " + std::u16string(KindName(c)));
    return kFail;
  }
  if (tok_.kind != Tok::Comma) {
    FailAtToken(kComma);
    return kFail;
  }
  Next();
  // The layout is: condition, jump if false to F, first value, jump to the end, F: second value.
  // Just one of the two values is computed at run time.
  const size_t toFalse = Emit(ExprOp::JumpIfFalse);
  const Token firstTok = tok_;
  CallValue first{};
  if (!ReadPlaceheldValue(&first)) return kFail;
  if (tok_.kind != Tok::Comma) {
    FailAtToken(kComma);
    return kFail;
  }
  Next();
  const size_t toEnd = Emit(ExprOp::Jump);
  --prog_->depth;  // only one of the two values is computed
  // Patched after the Jump above was emitted, so that a false condition lands on the first
  // instruction of the second value.
  PatchJump(toFalse);
  return FinishChoiceOfTwo(first, firstTok, u"iif", toEnd);
}

int32_t Parser::ParseIfEmpty() {
  const Token firstTok = tok_;
  CallValue first{};
  if (!ReadPlaceheldValue(&first)) return kFail;
  if (tok_.kind != Tok::Comma) {
    FailAtToken(u"IfEmpty( value, value if empty ): ',' expected");
    return kFail;
  }
  Next();
  // Leaves the first value on the stack, where it serves as the result if it isn't empty;
  // otherwise Pop removes it before the second is computed. The first value's Nop lies before this
  // jump, so a conversion put there covers the kept value.
  const size_t toEnd = Emit(ExprOp::JumpIfNotEmpty);
  Emit(ExprOp::Pop);
  return FinishChoiceOfTwo(first, firstTok, u"IfEmpty", toEnd);
}

// The second of two values of which one is chosen, the ")" after it, and
// the jump over it landed.
int32_t Parser::FinishChoiceOfTwo(const CallValue& first, const Token& firstTok, const char16_t* what, size_t jump) {
  CallValue second{};
  if (!ReadPlaceheldValue(&second)) return kFail;
  if (tok_.kind != Tok::Close) {
    FailAtToken(u"')' expected");
    return kFail;
  }
  // Called while tok_ is still the ")", because the error span of CombineTwo ends with the current
  // token.
  const int32_t k = CombineTwo(first, second, firstTok, what);
  if (k == kFail) return kFail;
  Next();
  // Comes after the second value's Nop, so the jump passes over any conversion of that value as
  // well.
  PatchJump(jump);
  return k;
}

int32_t Parser::ParseParam() {
  // The name must be a literal, because it is resolved to an index while compiling. This form also
  // reaches names that can't follow an @, such as those with spaces.
  if (tok_.kind != Tok::Text) {
    FailAtToken(u"Param( ) needs a parameter's name as text: Param( \"From\" )");
    return kFail;
  }
  const int32_t index = FindParam(tok_.text);
  if (index < 0) {
    FailAtToken(u"no parameter \"" + tok_.text + u"\"");
    return kFail;
  }
  Next();
  if (tok_.kind != Tok::Close) {
    FailAtToken(u"')' expected");
    return kFail;
  }
  Next();
  const int32_t kind = schema_.params[size_t(index)].kind;
  Emit(ExprOp::PushParam, index, kind);
  return kind;
}

int32_t Parser::ParseTotal(const Token& name, int32_t aggregate) {
  // Totals depend on a setting of the schema, so the same text may compile with one schema and be
  // refused with another.
  if (schema_.noTotals) {
    FailAt(name, u"a total (" + name.text + u") can't be used here");
    return kFail;
  }
  if (inTotal_) {
    FailAt(name, u"a total inside a total");
    return kFail;
  }
  std::unique_ptr<ExprProgram> value;
  int32_t resultKind = kKindWhole;
  if (tok_.kind == Tok::Close) {
    if (aggregate != kAggCountValues && aggregate != kAggGroupCount) {
      FailAtToken(name.text + u"( ) needs a value to total");
      return kFail;
    }
    // Count( ) counts rows, while Count( x ) keeps the aggregate that counts values.
    if (aggregate == kAggCountValues) aggregate = kAggCountRows;
  } else {
    if (aggregate == kAggGroupCount) {
      FailAtToken(u"GroupCount( ) takes no value");
      return kFail;
    }
    const Token first = tok_;
    // The value gets a program of its own, with its own instructions, texts and jump targets
    // numbered from 0.
    value = std::make_unique<ExprProgram>();
    ExprProgram* const saved = prog_;
    prog_ = value.get();
    inTotal_ = true;
    const int32_t k = ParseExpr();
    // Restored before the failure test: on an early return the total's program is destroyed, and
    // prog_ must not keep pointing at it.
    prog_ = saved;
    inTotal_ = false;
    if (k == kFail) return kFail;
    // The value's own text as written, without the blanks before the ")".
    value->source = std::u16string(src_.substr(size_t(first.start - 1), size_t(prevEnd_ - first.start)));
    value->resultKind = k;
    std::u16string refused;
    switch (aggregate) {
      case kAggSum:
      case kAggAvg:
        // Unlike ordinary arithmetic, Sum and Avg also refuse a value of kind empty.
        if (k != kKindWhole && k != kKindNumber) refused = u" needs numbers, not ";
        break;
      case kAggMin:
      case kAggMax:
        if (k == kKindEmpty || k == kKindBool) refused = u" needs values that order, not ";
        break;
      case kAggFirst:
      case kAggLast:
        if (k == kKindEmpty) refused = u" needs a value, not ";
        break;
      default: break;
    }
    if (!refused.empty()) {
      FailSpan(first, name.text + refused + std::u16string(KindName(k)));
      return kFail;
    }
    // Count gives a whole number and Avg a number, whatever they read; the others keep the kind of
    // their value, so the Max of a date is a date.
    resultKind = aggregate == kAggCountValues ? kKindWhole : aggregate == kAggAvg ? kKindNumber : k;
  }
  if (tok_.kind != Tok::Close) {
    FailAtToken(u"')' expected");
    return kFail;
  }
  Next();
  // The three lists grow together, and PushTotal's index serves all of them. The program is null
  // when the total takes no value, as with Count( ) and GroupCount( ).
  outer_->totalKinds.push_back(aggregate);
  outer_->totalPrograms.push_back(std::move(value));
  outer_->totalResultKinds.push_back(resultKind);
  Emit(ExprOp::PushTotal, int32_t(outer_->totalKinds.size() - 1), resultKind);
  return resultKind;
}

// Max( x ) is a total and Max( a, b ) picks the larger, which can't be told apart until the ")".
// So the values are compiled once as arguments, and a single one is rolled back and read again as
// a total.
int32_t Parser::ParseMinMax(const Token& name, bool isMin) {
  // Everything the first reading adds to has to be recorded here; a new table in the program needs
  // a line both here and in the rollback below.
  const size_t instructions = prog_->instructions.size();
  const size_t texts = prog_->texts.size(), formats = prog_->formats.size();
  const int32_t depth = prog_->depth;
  // The first reading may itself compile totals, as in Max( Sum( x ) ). They are dropped in the
  // rollback, and the second reading then refuses the total inside a total.
  const size_t totals = outer_->totalKinds.size();
  bool uses[kReportValueCount];
  std::memcpy(uses, prog_->usesReportValue, sizeof uses);
  const TokenState tokens = SaveTokens();
  std::vector<CallValue> values;
  if (!ParseCallValues(&values)) return kFail;
  if (values.size() == 1) {
    // One value is a total: forget the first reading and read it again as one.
    prog_->instructions.resize(instructions);
    prog_->texts.resize(texts);
    prog_->formats.resize(formats);
    prog_->depth = depth;
    std::memcpy(prog_->usesReportValue, uses, sizeof uses);
    outer_->totalKinds.resize(totals);
    outer_->totalPrograms.resize(totals);
    outer_->totalResultKinds.resize(totals);
    RestoreTokens(tokens);
    // The tokens are back at the first one after "(", which is where ParseTotal expects to start.
    return ParseTotal(name, isMin ? kAggMin : kAggMax);
  }
  if (values.size() != 2) {
    FailAt(name, name.text + u" takes one value (a total) or two (the " + (isMin ? u"smaller" : u"larger") + u")");
    return kFail;
  }
  // Code 2 demands kinds that order, so two truth values or an empty one are refused.
  if (!CheckComparison(values[0].kind, values[1].kind, 2, name.start, name.length)) return kFail;
  int32_t kind = values[0].kind;
  if (values[0].kind != values[1].kind) {
    // The kinds can differ here only as whole number and number, so the whole one is converted and
    // the result is a number either way.
    MakeToNumber(values[0].kind == kKindWhole ? values[0].placeholder : values[1].placeholder);
    kind = kKindNumber;
  }
  Emit(ExprOp::CallBuiltin, isMin ? kFnMin : kFnMax, 2);
  return kind;
}

// Starts just past the "(" and ends just past the ")". The values are left on the stack in the
// order written.
bool Parser::ParseCallValues(std::vector<CallValue>* values) {
  if (tok_.kind == Tok::Close) {
    Next();
    return true;
  }
  for (;;) {
    CallValue v{};
    if (!ReadPlaceheldValue(&v)) return false;
    values->push_back(v);
    if (tok_.kind == Tok::Close) {
      Next();
      return true;
    }
    if (tok_.kind != Tok::Comma) {
      FailAtToken(u"',' or ')' expected");
      return false;
    }
    Next();
    // Tested after a comma, when one more value is due: 32 values pass and a comma after the 32nd
    // fails.
    if (values->size() >= size_t(kMaxCallValues)) {
      FailAtToken(u"too many values (" + Num(kMaxCallValues) + u" at most)");
      return false;
    }
  }
}

int32_t Parser::ParseBuiltin(const Token& name, const BuiltinFunction& fn) {
  std::vector<CallValue> values;
  if (!ParseCallValues(&values)) return kFail;
  std::string letters;
  int64_t required = 0;
  // Splits the signature into letters and a count of required values: "T I I?" gives TII and 2.
  // The extra step over an optional letter skips its "?".
  for (const char* p = fn.signature; *p; ++p) {
    if (*p == ' ') continue;
    if (p[1] == '?') {
      letters += *p++;
    } else {
      letters += *p;
      ++required;
    }
  }
  const int64_t all = int64_t(letters.size());
  const int64_t count = int64_t(values.size());
  int32_t id = fn.id;
  if (id == kFnChoose) {
    // Choose has no upper bound besides kMaxCallValues, so its signature isn't used to check the
    // count.
    if (count < 2) {
      FailAt(name, name.text + u" takes an index and at least one value");
      return kFail;
    }
  } else if (count < required || count > all) {
    if (required == all) FailAt(name, name.text + u" takes " + Num(required) + (required == 1 ? u" value" : u" values"));
    else FailAt(name, name.text + u" takes " + Num(required) + u" to " + Num(all) + u" values");
    return kFail;
  }
  // The signature in the table serves for the count alone. Two values are text and text to find;
  // with three the start comes first, and a separate id tells RunBuiltin of the other order.
  if (id == kFnInStr) {
    letters = count == 3 ? "ITT" : "TT";
    if (count == 3) id = kFnInStrFrom;
  }
  for (int64_t i = 0; i < count; ++i) {
    // Values beyond the signature use its last letter, which lets the 'A' of Choose cover all its
    // choices.
    const char letter = letters[size_t(i < all ? i : all - 1)];
    const int32_t kind = values[size_t(i)].kind;
    if (!LetterAccepts(letter, kind)) {
      FailAt(name, name.text + u"'s " + OrdinalText(i + 1) + u" value must be " +
                       std::u16string(SignatureLetterName(letter)) + u", not " + std::u16string(KindName(kind)));
      return kFail;
    }
  }
  int32_t result = fn.resultKind;
  switch (id) {
    case kFnChoose: {
      // Finds one kind for the choices, skipping empty ones; whole numbers and numbers together
      // make number. If each choice is empty, the result's kind is empty.
      int32_t k = kKindEmpty;
      for (size_t i = 1; i < values.size(); ++i) {
        const int32_t v = values[i].kind;
        if (v == kKindEmpty || v == k) continue;
        if (k == kKindEmpty) k = v;
        else if ((k == kKindWhole && v == kKindNumber) || (k == kKindNumber && v == kKindWhole)) k = kKindNumber;
        else {
          FailAt(name, u"Choose's values are of different kinds");
          return kFail;
        }
      }
      // Needs a second pass, as whole numbers may precede the first number: in Choose( i, 1, 2,
      // 2.5 ) the 1 and the 2 are converted once the 2.5 is known. The index at 0 is left alone.
      if (k == kKindNumber)
        for (size_t i = 1; i < values.size(); ++i)
          if (values[i].kind == kKindWhole) MakeToNumber(values[i].placeholder);
      result = k;
      break;
    }
    case kFnBetween:
      // Each bound is checked against the tested value; the bounds aren't compared with each
      // other.
      if (!CheckComparison(values[0].kind, values[1].kind, 2, name.start, name.length) ||
          !CheckComparison(values[0].kind, values[2].kind, 2, name.start, name.length))
        return kFail;
      break;
    case kFnAbs: result = values[0].kind == kKindNumber ? kKindNumber : kKindWhole; break;
    case kFnFormat:
      // A literal pattern is prepared once while compiling, instead of on each call. A computed
      // one goes through CallBuiltin.
      if (IsSingleText(values[1])) {
        const int32_t text = prog_->instructions[values[1].firstInstr].a;
        prog_->formats.push_back(PrepareValueFormat(prog_->texts[size_t(text)]));
        // Dropped only when it is the last entry, since removing one from the middle would shift
        // the indexes held by other PushText instructions.
        if (size_t(text) + 1 == prog_->texts.size()) prog_->texts.pop_back();
        // Cuts off the pattern's PushText and Nop, leaving the value to be formatted on top. The
        // depth is lowered by hand because Emit had counted that push.
        prog_->instructions.resize(values[1].firstInstr);
        --prog_->depth;
        Emit(ExprOp::FormatPrepared, int32_t(prog_->formats.size() - 1));
        return kKindText;
      }
      break;
    case kFnDateAdd:
    case kFnDateDiff:
      // A unit written as a literal is checked here, so a misspelt one is reported while
      // compiling. A computed unit that is unknown gives an empty value at run time.
      if (IsSingleText(values[0])) {
        const std::u16string unit = LowerAscii(prog_->texts[size_t(prog_->instructions[values[0].firstInstr].a)]);
        bool known = false;
        for (const char16_t* u : kDateUnits) known = known || unit == u;
        if (!known) {
          FailAt(name, name.text + u": \"" + unit + u"\" is no unit (d, ww, m, q, yyyy)");
          return kFail;
        }
      }
      break;
    default: break;
  }
  Emit(ExprOp::CallBuiltin, id, int32_t(count));
  return result;
}

// ---- Names -----------------------------------------------------------------------------------------

// Names compare after lower-casing both sides; the first match wins.
int32_t FindEntry(const std::vector<ExprSchemaEntry>& list, const std::u16string& lowered) {
  // The caller lowers the name it looks for; the listed names are lowered here at each comparison.
  for (size_t i = 0; i < list.size(); ++i)
    if (MapTextCase(list[i].name, false) == lowered) return int32_t(i);
  return -1;
}

// Blanks around the written name don't count. The name is tried as it stands first, and then
// behind the schema's qualifier: with the qualifier "Orders", [Total] also finds "orders.total".
int32_t Parser::FindField(std::u16string_view written) const {
  const std::u16string name = MapTextCase(TrimSpaces(written), false);
  const int32_t index = FindEntry(schema_.fields, name);
  if (index >= 0 || schema_.qualifier.empty()) return index;
  return FindEntry(schema_.fields, MapTextCase(schema_.qualifier, false) + u"." + name);
}

// Unlike field names, parameter names are not trimmed, so blanks inside Param( " From" ) count.
int32_t Parser::FindParam(std::u16string_view written) const {
  return FindEntry(schema_.params, MapTextCase(written, false));
}

// ---- The whole text -------------------------------------------------------------------------------

bool Parser::ParseWhole() {
  if (src_.find_first_not_of(u' ') == std::u16string_view::npos) {
    Fail(u"the expression is empty", 1, 1);
    return false;
  }
  Next();
  // Without this test a bad first token, which reads as End, would go on into the grammar for
  // nothing.
  if (failed_) return false;
  const int32_t k = ParseExpr();
  // ParseExpr stops at the first token it can't use, so something left over means that the text
  // doesn't end where the expression does.
  if (k != kFail && tok_.kind != Tok::End) {
    if (tok_.kind == Tok::Close) FailAtToken(u"')' without its '('");
    else FailAtToken(u"unexpected '" + TokenSource(tok_) + u"': an operator or the end expected");
  }
  // Tested apart from k, as errors from Emit or the lexer set failed_ while the grammar may still
  // return a kind.
  if (failed_) return false;
  // Checks the compiler itself: an expression must leave exactly one value, so a wrong entry in
  // StackEffect or a missed correction after a jump shows up here.
  if (prog_->depth != 1) {
    Fail(u"internal: the stack is " + Num(prog_->depth) + u" at the end", 1, 1);
    return false;
  }
  prog_->resultKind = k;
  return true;
}

}  // namespace

// Compiles into a program supplied by the caller and expects a fresh one, because it appends to
// what is there. On failure the program may be partly filled. It neither clears error nor sets the
// source.
bool ParseReportExpression(std::u16string_view text, const ExprSchema& schema, ExprProgram& program,
                           ExprError* error) {
  Parser parser(text, schema, program, error);
  return parser.ParseWhole();
}

// Returns null on failure, with the reason in error if one was passed. Otherwise the caller owns
// the program and gives it back through FreeReportExpression.
ExprProgram* CompileReportExpression(std::u16string_view text, const ExprSchema& schema, ExprError* error) {
  if (error != nullptr) *error = ExprError{};
  auto program = std::make_unique<ExprProgram>();
  program->source = std::u16string(text);
  if (!ParseReportExpression(text, schema, *program, error)) return nullptr;
  return program.release();
}

// Accepts null, as delete does, so the result of a failed compile can be passed here.
void FreeReportExpression(ExprProgram* program) { delete program; }

// A field's place in the list is the index that PushField carries, so the order of these calls
// matters to whoever supplies the values. When names repeat, the first one added is found.
void AddSchemaField(ExprSchema& schema, std::u16string_view name, int32_t kind) {
  schema.fields.push_back(ExprSchemaEntry{std::u16string(name), kind});
}

void AddSchemaParam(ExprSchema& schema, std::u16string_view name, int32_t kind) {
  schema.params.push_back(ExprSchemaEntry{std::u16string(name), kind});
}

// Resets the qualifier and the ban on totals as well as the lists, so nothing carries over into
// the schema's next use.
void ClearSchema(ExprSchema& schema) {
  schema.fields.clear();
  schema.params.clear();
  schema.qualifier.clear();
  schema.noTotals = false;
}

// The words carry their article so that they fit straight into messages such as "not a date". The
// views point at literals and stay valid.
std::u16string_view KindName(int32_t kind) {
  switch (kind) {
    case kKindText: return u"text";
    case kKindWhole: return u"a whole number";
    case kKindNumber: return u"a number";
    case kKindBool: return u"true / false";
    case kKindDate: return u"a date";
    case kKindTime: return u"a time";
    default: return u"empty";
  }
}
