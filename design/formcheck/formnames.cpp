/*
 * Tests whether the texts a form carries into generated source have the plain shape that source
 * needs. CheckFormNames hands the form to a NameChecker, which walks the form's own settings, then
 * its controls with their items, events and properties, then the orphan handlers, and appends a
 * message to the caller's list for a text that fails. Names and paths are judged by their
 * characters alone, while list sources go through SourceReader, a recursive descent reader with a
 * single cursor. Whether a named control, field or handler exists is not tested here.
 */
#include "design/formcheck/formnames.h"

#include "core/textcase/textcase.h"
#include "design/formfile/formdoc.h"
#include "design/formfile/formtoml.h"
#include "design/formfile/tables.h"

namespace vx {

namespace {

bool IsAsciiLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

std::u16string_view TrimRight(std::u16string_view t) {
  while (!t.empty() && t.back() == u' ') t.remove_suffix(1);
  return t;
}

// One folder step of a module path. "." and ".." pass because the dot is an allowed character; an
// empty part, a blank, a colon or a backslash fails.
bool IsPathPart(std::u16string_view part) {
  if (part.empty()) return false;
  for (char16_t c : part)
    if (!IsAsciiLetter(c) && !IsDigit(c) && c != u'_' && c != u'-' && c != u'.') return false;
  return true;
}

// A value written into the source unchanged (a number, a boolean, a colour
// or a font role) is one token: nothing that could end it and start more.
bool IsValueToken(std::u16string_view value) {
  // An empty value passes, since the loop finds nothing to refuse. "1 : Stop" fails at its first
  // blank.
  for (char16_t c : value)
    if (!IsAsciiLetter(c) && !IsDigit(c) && c != u'_' && c != u'.' && c != u'-' && c != u'+' && c != u'&')
      return false;
  return true;
}

// A parameter list stays on its line and inside its parentheses.
bool IsParamListText(std::u16string_view text) {
  // Counts the parentheses still open. ")(" fails at its first character, where the count would
  // fall to -1, although its totals match; "a(" fails at the end with a count of 1.
  int depth = 0;
  for (char16_t c : text) {
    if (c < 32 || c == 127 || c == u'\'' || c == u':') return false;
    if (c == u'(') ++depth;
    if (c == u')' && --depth < 0) return false;
  }
  return depth == 0;
}

// Reads one list source: a path of names and calls ("db.Orders( 2024 )",
// "GetRows( Year( Now( ) ) - 1 )"), whose arguments are expressions of
// numbers, paths and operators. Nothing else can stand in it, so the
// generated statement ends where the source does.
struct SourceReader {
  // A view, so the text must outlive the reader; IsItemsSourceText keeps its trimmed copy in a
  // local for that reason.
  std::u16string_view text;
  size_t at = 0;
  int depth = 0;

  // Bounds the recursion, so a deeply nested source is refused instead of exhausting the stack. A
  // parenthesis or a sign costs one level (Operand); a nested call costs two (Operand and Path),
  // so about 100 calls can nest.
  static constexpr int kMaxDepth = 200;
  static bool IsWordChar(char16_t c) { return IsAsciiLetter(c) || IsDigit(c) || c == u'_'; }

  void Blanks() {
    while (at < text.size() && text[at] == u' ') ++at;
  }
  bool AtEnd() {
    Blanks();
    return at == text.size();
  }
  bool Take(char16_t c) {
    Blanks();
    if (at < text.size() && text[at] == c) {
      ++at;
      return true;
    }
    return false;
  }
  // The next word without taking it; "" when no word starts here.
  std::u16string_view PeekWord() {
    // The word is not taken, but the cursor does move past the blanks before it, so a caller may
    // take the word by adding its length to `at`.
    Blanks();
    size_t end = at;
    while (end < text.size() && IsWordChar(text[end])) ++end;
    return text.substr(at, end - at);
  }
  // Both sides of the grammar rely on this list: Name refuses these words and Operator accepts
  // them (except "not"), so "a Mod b" cannot be read in two ways. Letter case does not matter.
  static bool IsWordOperator(std::u16string_view word) {
    const std::u16string w = LowerAscii(word);
    for (std::u16string_view op : {u"mod", u"and", u"or", u"xor", u"andalso", u"orelse", u"shl", u"shr", u"imp",
                                   u"eqv", u"not"})
      if (w == op) return true;
    return false;
  }
  bool Name() {
    const std::u16string_view word = PeekWord();
    // "rem" would turn the rest of the line into a comment.
    if (word.empty() || IsDigit(word[0]) || IsWordOperator(word) || LowerAscii(word) == u"rem") return false;
    at += word.size();
    return true;
  }
  // Names joined by dots, each optionally with one argument list.
  bool Path() {
    // A failure here or below ends the whole reading, so the early return need not restore the
    // depth.
    if (++depth > kMaxDepth) return false;
    bool ok = true;
    while (true) {
      ok = Name();
      if (!ok) break;
      // Take skips blanks even when it finds no parenthesis. Going back to this place keeps "a .b"
      // from being read as "a.b", because the dot must follow its name directly.
      const size_t before = at;
      if (Take(u'(')) {
        // A closing parenthesis at once means an empty argument list, as in "Now( )". Otherwise at
        // least one expression must follow, so "F( , 1 )" and "F( 1, )" both fail.
        if (!Take(u')')) {
          do ok = Expression();
          while (ok && Take(u','));
          ok = ok && Take(u')');
        }
        if (!ok) break;
      } else {
        at = before;
      }
      if (at >= text.size() || text[at] != u'.') break;
      ++at;
      // Name would skip blanks by itself, so a dot followed by a blank or by the end of the text
      // has to be refused here.
      if (at >= text.size() || text[at] == u' ') {
        ok = false;
        break;
      }
    }
    --depth;
    return ok;
  }
  bool Number() {
    // Works on a local cursor and moves `at` once the whole literal has been accepted.
    size_t end = at;
    if (text[end] == u'&') {
      // &h, &o and &b literals.
      ++end;
      // Setting bit 0x20 turns an ASCII capital into its small letter, so "&H1F" and "&h1F" take
      // the same path. The value 0 stands for a text that ends after "&" and matches no base.
      const char16_t base = end < text.size() ? static_cast<char16_t>(text[end] | 0x20) : 0;
      const std::u16string_view digitsOf = base == u'h' ? u"0123456789abcdefABCDEF" : base == u'o' ? u"01234567"
                                           : base == u'b' ? u"01" : u"";
      if (digitsOf.empty()) return false;
      // Steps over the base letter and remembers where the digits begin; "&h" with no digit after
      // it then fails the comparison below.
      const size_t digits = ++end;
      while (end < text.size() && digitsOf.find(text[end]) != std::u16string_view::npos) ++end;
      if (end == digits) return false;
    } else {
      while (end < text.size() && (IsDigit(text[end]) || text[end] == u'.')) ++end;
      if (end < text.size() && (text[end] == u'e' || text[end] == u'E')) {
        ++end;
        if (end < text.size() && (text[end] == u'+' || text[end] == u'-')) ++end;
        while (end < text.size() && IsDigit(text[end])) ++end;
      }
      double value = 0;
      if (!DecimalNumberValue(text.substr(at, end - at), &value)) return false;
    }
    // A literal may not run into a word: "12abc" fails, and so does "&b102", whose digits stop
    // before the 2.
    if (end < text.size() && IsWordChar(text[end])) return false;
    at = end;
    return true;
  }
  bool Operand() {
    if (++depth > kMaxDepth) return false;
    bool ok = false;
    Blanks();
    if (at >= text.size()) {
      ok = false;
    } else if (text[at] == u'-' || text[at] == u'+') {
      // Signs and "not" call Operand again, so they may be stacked ("- -1", "not not a"); the
      // depth limit covers this recursion too.
      ++at;
      ok = Operand();
    } else if (LowerAscii(PeekWord()) == u"not") {
      at += 3;
      ok = Operand();
    } else if (text[at] == u'(') {
      ++at;
      ok = Expression() && Take(u')');
    } else if (IsDigit(text[at]) || text[at] == u'.' || text[at] == u'&') {
      ok = Number();
    } else {
      ok = Path();
    }
    --depth;
    return ok;
  }
  bool Operator() {
    Blanks();
    if (at >= text.size()) return false;
    const std::u16string_view word = PeekWord();
    if (!word.empty()) {
      // "not" stands before an operand, never between two, so "a not b" is refused here although
      // "a and not b" is accepted.
      if (!IsWordOperator(word) || LowerAscii(word) == u"not") return false;
      at += word.size();
      return true;
    }
    const char16_t c = text[at];
    if (c == u'<' || c == u'>') {
      // Takes "<", ">", "<=", ">=" and "<>" as one operator. The two characters must touch: in "a
      // < = b" the "=" is left over and fails as an operand.
      ++at;
      if (at < text.size() && (text[at] == u'=' || (c == u'<' && text[at] == u'>'))) ++at;
      return true;
    }
    for (char16_t op : std::u16string_view(u"+-*/\\^&=")) {
      if (c == op) {
        ++at;
        return true;
      }
    }
    return false;
  }
  // Operands and operators must alternate; precedence is not worked out, because only the shape
  // matters. An expression ends where no operator follows, and the caller then demands a comma or
  // a closing parenthesis, which is how "F( a b )" fails.
  bool Expression() {
    if (!Operand()) return false;
    while (true) {
      const size_t before = at;
      if (!Operator()) {
        at = before;
        return true;
      }
      if (!Operand()) return false;
    }
  }
};

std::u16string Quoted(std::u16string_view text) { return u"'" + std::u16string(text) + u"'"; }

// Keeps references to the form and to the caller's list, so it must not outlive either. Messages
// are appended and earlier ones stay.
struct NameChecker {
  const FormDoc& form;
  std::vector<std::u16string>& messages;

  void Report(std::u16string_view owner, std::u16string_view text) {
    messages.push_back(std::u16string(owner) + u": " + std::u16string(text));
  }
  // An empty handler is reported as well. Items may go without a handler, so Control tests that
  // before it calls; events and orphans must name one.
  void Handler(std::u16string_view owner, std::u16string_view handler) {
    if (!IsIdentifier(handler)) Report(owner, u"handler " + Quoted(handler) + u" is not an identifier");
  }
  void ControlRef(std::u16string_view owner, std::u16string_view ref) {
    if (!ref.empty() && !IsIdentifier(ref)) Report(owner, Quoted(ref) + u" is not a control name");
  }
  void TypeName(std::u16string_view owner, std::u16string_view what, std::u16string_view type) {
    if (!type.empty() && !IsQualifiedName(type))
      Report(owner, std::u16string(what) + u" " + Quoted(type) + u" is not a type name");
  }
  void Field(std::u16string_view owner, std::u16string_view field) {
    if (!field.empty() && !IsFieldRef(field)) Report(owner, u"field " + Quoted(field) + u" is not a field name");
  }

  // Values of these types are written into the source as they stand.
  void Value(std::u16string_view owner, std::u16string_view property, std::u16string_view value, PropType type) {
    // Other types are left alone here, as they are not among those written without quotes.
    const bool unquoted =
        type == PROP_BOOL || type == PROP_INT || type == PROP_FLOAT || type == PROP_COLOR || type == PROP_FONT;
    if (unquoted && !IsValueToken(value))
      Report(owner, u"property " + std::u16string(property) + u" " + Quoted(value) + u" is not a value of type " +
                        std::u16string(PropTypeName(type)));
  }

  void Control(const FormControl& c) {
    const std::u16string& n = c.name;
    if (!IsIdentifier(n)) messages.push_back(u"control " + Quoted(n) + u" is not an identifier");
    ControlRef(n, c.parent);
    ControlRef(n, c.context_menu);
    ControlRef(n, c.attach_to);
    // A custom control gets one message whether its type is missing, malformed or lacks a module.
    // For other types a custom type is optional, but must be an identifier when given. The module
    // path is tested separately below.
    if (c.type == u"Custom" && (!IsIdentifier(c.custom_type) || c.custom_module.empty()))
      Report(n, u"a custom control needs the name of its type and the module it's in");
    else if (!c.custom_type.empty() && !IsIdentifier(c.custom_type))
      Report(n, u"custom type " + Quoted(c.custom_type) + u" is not an identifier");
    if (!c.custom_module.empty() && !IsModulePath(c.custom_module))
      Report(n, u"module " + Quoted(c.custom_module) + u" is not a module path (lib/Widgets)");
    if (!c.report.empty()) {
      // "../reports/rptOrders" leaves "rptOrders" to be tested, a text without a slash is tested
      // whole, and "reports/" leaves an empty part, which is refused.
      const size_t slash = c.report.rfind(u'/');
      const std::u16string_view last =
          slash == std::u16string::npos ? std::u16string_view(c.report) : std::u16string_view(c.report).substr(slash + 1);
      if (!IsIdentifier(last))
        Report(n, u"report " + Quoted(c.report) + u" is not a report module (rptOrders, ../reports/rptOrders)");
    }
    if (!c.items_source.empty() && !IsItemsSourceText(c.items_source))
      Report(n, u"items source " + Quoted(c.items_source) + u" is not a name or a call (People, contactdb.Countries( ))");
    TypeName(n, u"item type", c.item_type);
    for (const std::u16string* f : {&c.bind, &c.bind2, &c.items_field, &c.display_field, &c.value_field, &c.check_field})
      Field(n, *f);
    for (const FormItem& item : c.items) {
      Field(n, item.field);
      if (!item.handler.empty()) Handler(n, item.handler);
    }
    for (const KeyValue& e : c.events) Handler(n, e.value);
    const ControlDef* def = LookupControlType(c.type);
    for (const KeyValue& p : c.props) {
      // Settled before the catalogue is asked, so the rule also holds for a control whose type is
      // unknown. The spelling is exact: "True" is refused.
      if (p.key == u"Enabled" || p.key == u"Visible") {
        if (p.value != u"true" && p.value != u"false") Report(n, u"property " + p.key + u" must be true or false");
        continue;
      }
      // A property that is neither the type's fixed property nor in its catalogue entry gets no
      // message here.
      const PropertyDef* pd = FindPropertyDef(def, p.key);
      if (def && p.key == def->FixedProperty) {
        Value(n, p.key, p.value, def->FixedPropertyType);
      } else if (pd && pd->Type == PROP_LIST) {
        // Each field of a list value is written by its schema type.
        for (int32_t f = 0; f < CountListItems(pd->EnumMap); ++f)
          Value(n, p.key, ListItemAt(p.value, f), PropTypeOf(ListSchemaType(pd->EnumMap, f)));
      } else if (pd) {
        Value(n, p.key, p.value, pd->Type);
      }
    }
  }

  // The order of these steps is the order of the messages, and FirstNewFormProblem reports the
  // first new one, so moving a step can change which text a user sees.
  void Run(std::u16string_view moduleName) {
    if (!IsIdentifier(moduleName))
      messages.push_back(u"form file name " + Quoted(moduleName) + u" is not an identifier");
    TypeName(u"form", u"data type", form.data_type);
    if (!form.data_module.empty() && !IsModulePath(form.data_module))
      Report(u"form", u"data module " + Quoted(form.data_module) + u" is not a module path (contactdb, lib/contactdb)");
    ControlRef(u"form", form.context_menu);
    if (!form.resizable.empty() && form.resizable != u"true" && form.resizable != u"false")
      Report(u"form", u"resizable must be true or false");
    for (const KeyValue& e : form.events) Handler(u"form", e.value);
    for (const FormControl& c : form.controls) Control(c);
    for (const OrphanHandler& o : form.orphans) {
      Handler(u"orphan", o.handler);
      if (!IsParamListText(o.params))
        Report(u"orphan", u"the parameters of " + Quoted(o.handler) + u" are not a parameter list");
    }
  }
};

}  // namespace

// Tests characters only: a reserved word passes, and letters outside ASCII do not.
bool IsIdentifier(std::u16string_view text) {
  if (text.empty() || IsDigit(text.front())) return false;
  for (char16_t c : text)
    if (!IsAsciiLetter(c) && !IsDigit(c) && c != u'_') return false;
  return true;
}

bool IsQualifiedName(std::u16string_view text) {
  if (text.empty()) return false;
  size_t start = 0;
  while (true) {
    const size_t dot = text.find(u'.', start);
    const std::u16string_view part = text.substr(start, dot == std::u16string_view::npos ? text.npos : dot - start);
    if (!IsIdentifier(part)) return false;
    if (dot == std::u16string_view::npos) return true;
    // Each round starts after a dot, so "a..b" and "a." both produce an empty part, which
    // IsIdentifier refuses.
    start = dot + 1;
  }
}

bool IsFieldRef(std::u16string_view text) {
  const std::u16string t = TrimSpaces(text);
  if (t.empty() || t.back() != u')') return IsQualifiedName(t);
  const size_t open = t.find(u'(');
  if (open == std::u16string_view::npos) return false;
  // In "FullName( )" the parenthesis opens at 8 of 11 characters, which leaves 11 - 8 - 2 = 1
  // character inside, a blank. The text ends in ")" and the "(" stands before it, so the length
  // cannot go below zero. "F( 1 )" is refused.
  for (char16_t c : t.substr(open + 1, t.size() - open - 2))
    if (c != u' ') return false;
  return IsQualifiedName(TrimRight(t.substr(0, open)));
}

bool IsModulePath(std::u16string_view text) {
  if (text.empty()) return false;
  size_t start = 0;
  while (true) {
    const size_t slash = text.find(u'/', start);
    const std::u16string_view part = text.substr(start, slash == std::u16string_view::npos ? text.npos : slash - start);
    // The last part meets the stricter rule: "my-lib/Widgets" passes, "lib/my-widgets" does not. A
    // leading or doubled slash gives an empty part and fails.
    if (slash == std::u16string_view::npos) return IsIdentifier(part);
    if (!IsPathPart(part)) return false;
    start = slash + 1;
  }
}

bool IsItemsSourceText(std::u16string_view text) {
  const std::u16string t = TrimSpaces(text);
  if (t.empty() || t.back() == u'.') return false;
  // A call must close the text: "Orders( ).Lines" would bind to a member
  // of a temporary.
  if (t.find(u'(') != std::u16string::npos && t.back() != u')') return false;
  SourceReader reader{t};
  // Path stops at the first thing it cannot continue with, so without AtEnd a text such as "People
  // x" would pass on its first word.
  return reader.Path() && reader.AtEnd();
}

void CheckFormNames(const FormDoc& form, std::u16string_view moduleName, std::vector<std::u16string>& messages) {
  NameChecker{form, messages}.Run(moduleName);
}

}  // namespace vx
