#include "design/codebehind/codebehind.h"

#include <unordered_set>

#include "core/declscan/declscan.h"
#include "core/textcase/textcase.h"
#include "design/formfile/formdoc.h"
#include "design/formfile/tables.h"
#include "design/formgen/source_hash.h"
#include "vxControls/vxCatalog/vxCatalog.h"
#include "vxControls/vxFormUtils/vxFormUtils.h"

namespace vx {
namespace {

std::u16string ReplaceAll(std::u16string text, std::u16string_view from, std::u16string_view to) {
  size_t at = 0;
  while ((at = text.find(from, at)) != std::u16string::npos) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

std::u16string ImportLine(std::u16string_view module) {
  return u"#import \"vendor/vxControls/" + std::u16string(module) + u"\"";
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

std::vector<std::u16string> ParamTypes(std::u16string_view params);

// The type of one parameter: the text after its word "as" up to a default,
// lower-cased, its blanks made single and none beside a parenthesis or a
// comma, a procedure type's parameters by their types alone; the whole
// parameter when it has no "as" ("...").
std::u16string ParamType(std::u16string_view param) {
  const std::u16string lower = LowerAscii(param);
  int depth = 0;
  size_t from = std::u16string::npos, to = lower.size();
  for (size_t i = 0; i < lower.size() && to == lower.size(); ++i) {
    const char16_t c = lower[i];
    if (c == u'(') ++depth;
    else if (c == u')') --depth;
    else if (depth == 0 && c == u'=') to = i;
    else if (depth == 0 && from == std::u16string::npos && lower.compare(i, 2, u"as") == 0 &&
             (i == 0 || IsBlank(lower[i - 1])) && (i + 2 == lower.size() || IsBlank(lower[i + 2])))
      from = i + 2;
  }
  if (from == std::u16string::npos) from = 0;
  std::u16string type;
  bool blank = false;
  for (size_t i = from; i < to; ++i) {
    const char16_t c = lower[i];
    if (IsBlank(c)) {
      blank = true;
      continue;
    }
    if (blank && !type.empty() && c != u'(' && c != u')') type += u' ';
    blank = false;
    if (c != u'(') {
      type += c;
      continue;
    }
    size_t close = i + 1;
    for (int inner = 1; close < to; ++close) {
      if (lower[close] == u'(') ++inner;
      else if (lower[close] == u')' && --inner == 0) break;
    }
    type += u'(';
    const std::vector<std::u16string> inner = ParamTypes(std::u16string_view(lower).substr(i + 1, close - i - 1));
    for (size_t k = 0; k < inner.size(); ++k) type += (k ? u"," : u"") + inner[k];
    type += u')';
    i = close;
  }
  return type;
}

// The types of a parameter list, in order: what a procedure's signature is
// made of. Names, defaults and the passing mode do not count.
std::vector<std::u16string> ParamTypes(std::u16string_view params) {
  std::vector<std::u16string> types;
  if (TrimSpaces(params).empty()) return types;
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i <= params.size(); ++i) {
    if (i < params.size() && params[i] == u'(') {
      ++depth;
    } else if (i < params.size() && params[i] == u')') {
      --depth;
    } else if (i == params.size() || (depth == 0 && params[i] == u',')) {
      types.push_back(ParamType(params.substr(start, i - start)));
      start = i + 1;
    }
  }
  return types;
}

// The text between the parentheses that follow `pos` (blanks allowed
// before them), or empty when no parenthesis follows.
std::u16string_view ParenthesisedText(std::u16string_view line, size_t pos) {
  while (pos < line.size() && IsBlank(line[pos])) ++pos;
  if (pos >= line.size() || line[pos] != u'(') return {};
  int depth = 0;
  for (size_t i = pos; i < line.size(); ++i) {
    if (line[i] == u'(') ++depth;
    else if (line[i] == u')' && --depth == 0) return line.substr(pos + 1, i - pos - 1);
  }
  return line.substr(pos + 1);
}

}  // namespace

std::u16string UserHalfTemplate(std::u16string_view formName) {
  const std::u16string f(formName);
  return u"' The half of the form you write. The rest is " + f + u".design.vexa, generated from\n' " + f +
         u".vxform: don't edit that one.\n#module \"" + f + u"\"\n";
}

std::vector<std::u16string> SplitCodeLines(std::u16string_view text) {
  const std::u16string bare = RemoveCarriageReturns(text);
  std::vector<std::u16string> lines;
  size_t start = 0;
  for (;;) {
    const size_t lf = bare.find(u'\n', start);
    if (lf == std::u16string::npos) {
      lines.push_back(bare.substr(start));
      return lines;
    }
    lines.push_back(bare.substr(start, lf - start));
    start = lf + 1;
  }
}

HandlerSubLines FindHandlerSub(std::u16string_view text, std::u16string_view handler) {
  const std::u16string key = LowerAscii(u"Form." + std::u16string(handler));
  // The scanner also ends lines at a lone carriage return; scanning the text
  // without them keeps its line numbers those of SplitCodeLines.
  const std::u16string bare = RemoveCarriageReturns(text);
  std::vector<std::u16string> lines;
  bool split = false;
  for (const DeclLine& decl : ParseDeclarationLine(bare)) {
    if (LowerAscii(decl.name) != key) continue;
    if (!split) {
      lines = SplitCodeLines(bare);
      split = true;
    }
    for (size_t i = static_cast<size_t>(decl.line) + 1; i < lines.size(); ++i)
      if (LowerAscii(TrimSpaces(lines[i])) == u"end sub") return {true, decl.line, static_cast<int32_t>(i)};
  }
  return {};
}

bool DeclaresFormMember(std::u16string_view text, std::u16string_view name, const std::u16string* handlerParams) {
  const std::u16string key = LowerAscii(name);
  if (key.empty()) return false;
  const std::vector<std::u16string> handlerTypes = handlerParams ? ParamTypes(*handlerParams)
                                                                 : std::vector<std::u16string>();
  bool inForm = false;
  for (const std::u16string& raw : SplitCodeLines(text)) {
    std::u16string_view line = raw;
    const size_t comment = line.find(u'\'');
    if (comment != std::u16string_view::npos) line = line.substr(0, comment);
    size_t pos = 0;
    while (pos < line.size() && (line[pos] == u' ' || line[pos] == u'\t')) ++pos;
    std::u16string word = ReadLowerWord(line, pos);
    while (word == u"public" || word == u"private" || word == u"protected" || word == u"partial" ||
           word == u"static")
      word = ReadLowerWord(line, pos);
    if (!inForm) {
      if (word == u"type" && ReadLowerWord(line, pos) == u"form") {
        inForm = true;
      } else if (word == u"sub" || word == u"function" || word == u"property") {
        const std::u16string dotted = ReadDottedName(line, pos);
        if (LowerAscii(dotted) != u"form." + key) continue;
        // The handler's own sub, which the event shares.
        if (handlerParams && word == u"sub" &&
            ParamTypes(ParenthesisedText(line, pos + dotted.size())) == handlerTypes)
          continue;
        return true;
      }
      continue;
    }
    if (word == u"end") {
      if (ReadLowerWord(line, pos) == u"type") inForm = false;
      continue;
    }
    if (word == u"declare") {
      ReadLowerWord(line, pos);  // sub, function, property ...
      if (ReadLowerWord(line, pos) == key) return true;
      continue;
    }
    if (word == u"dim") word = ReadLowerWord(line, pos);
    if (word == u"as") {
      // "as Type name, name": the names follow the type and its ptr words.
      while (pos < line.size() && line[pos] != u',') {
        const std::u16string next = ReadLowerWord(line, pos);
        if (next.empty()) break;
        word = next;
      }
      if (word == key) return true;
      while (pos < line.size() && line[pos] == u',') {
        ++pos;
        while (pos < line.size() && (line[pos] == u' ' || line[pos] == u'\t')) ++pos;
        if (ReadLowerWord(line, pos) == key) return true;
      }
      continue;
    }
    // "name as Type" and "name, name as Type".
    for (;;) {
      if (word == key) return true;
      if (pos >= line.size() || line[pos] != u',') break;
      ++pos;
      while (pos < line.size() && (line[pos] == u' ' || line[pos] == u'\t')) ++pos;
      word = ReadLowerWord(line, pos);
    }
  }
  return false;
}

bool HandlerSubIsEmpty(std::u16string_view text, int32_t first, int32_t last) {
  const std::vector<std::u16string> lines = SplitCodeLines(text);
  for (int32_t i = first + 1; i < last && i < static_cast<int32_t>(lines.size()); ++i) {
    if (i < 0) continue;
    const std::u16string code = TrimBlanks(lines[static_cast<size_t>(i)]);
    if (!code.empty() && code[0] != u'\'') return false;
  }
  return true;
}

AddedHandlerSub AddHandlerSub(std::u16string_view text, std::u16string_view handler, std::u16string_view params) {
  AddedHandlerSub added;
  added.text = RemoveCarriageReturns(text);
  if (!added.text.empty()) {
    if (added.text.back() != u'\n') added.text += u'\n';
    added.text += u'\n';
  }
  int32_t lineFeeds = 0;
  for (char16_t c : added.text)
    if (c == u'\n') ++lineFeeds;
  added.line = lineFeeds + 1;
  added.text += u"sub Form.";
  added.text += handler;
  if (params.empty()) {
    added.text += u"( )\n";
  } else {
    added.text += u"( ";
    added.text += params;
    added.text += u" )\n";
  }
  added.text += u"    \nend sub\n";
  return added;
}

AddedHandlerSub AddEventHandlerSub(std::u16string_view text, std::u16string_view handler, std::u16string_view params,
                                   std::u16string_view controlModule) {
  std::u16string imported(text);
  for (const std::u16string& m : HandlerParamModules(params, controlModule)) imported = EnsureModuleImport(imported, m);
  return AddHandlerSub(imported, handler, params);
}

std::u16string NewUserHalf(const FormDoc& form, std::u16string_view formName) {
  // One pass, the same text as adding each sub to the growing text in turn
  // (AddEventHandlerSub, with FindHandlerSub deciding which are fresh):
  // every import goes after the starting text's #module line and every
  // using after the last using, so the imports and usings, each in the
  // order first needed, sit between the starting text and the subs, each
  // sub after one empty line. A large form binds tens of thousands of
  // handlers: re-reading and copying the growing text for each of them was
  // quadratic.
  const std::u16string start = UserHalfTemplate(formName);
  std::unordered_set<std::u16string> declared;  // lower-cased names of the subs the text declares
  for (const DeclLine& decl : ParseDeclarationLine(start)) declared.insert(LowerAscii(decl.name));
  std::unordered_set<std::u16string> imported;  // lower-cased modules
  std::u16string imports, usings, subs;
  auto needs = [&](std::u16string_view module) {
    if (!imported.insert(LowerAscii(module)).second) return;
    imports += ImportLine(module) + u"\n";
    usings += u"using " + std::u16string(module) + u"\n";
  };
  // One sub serves every event bound to its name.
  auto add = [&](std::u16string_view handler, std::u16string_view params, const std::u16string* controlModule) {
    if (handler.empty() || declared.count(LowerAscii(u"Form." + std::u16string(handler)))) return;
    if (controlModule)
      for (const std::u16string& m : HandlerParamModules(params, *controlModule)) needs(m);
    const std::u16string sub = AddHandlerSub(u"", handler, params).text;
    for (const DeclLine& decl : ParseDeclarationLine(sub)) declared.insert(LowerAscii(decl.name));
    subs += u'\n';
    subs += sub;
  };
  const std::u16string noModule;
  for (const KeyValue& e : form.events) add(e.value, FormEventParams(e.key), &noModule);
  for (const FormControl& c : form.controls) {
    const ControlDef* def = LookupControlType(c.type);
    for (const KeyValue& e : c.events) {
      const EventDef* ev = def ? FindEventDef(def, e.key) : nullptr;
      if (ev) add(e.value, ev->HandlerParams, &def->ToolkitType);
    }
  }
  // Item handlers take no toolkit types: the designer adds them without imports.
  for (const FormControl& c : form.controls)
    for (const FormItem& item : c.items) add(item.handler, ItemHandlerParams(ItemsKindOf(c.type)), nullptr);
  return start + imports + usings + subs;
}

std::u16string RemoveHandlerSub(std::u16string_view text, int32_t first, int32_t last) {
  const std::vector<std::u16string> lines = SplitCodeLines(text);
  int32_t from = first;
  if (first > 0 && first - 1 < static_cast<int32_t>(lines.size()) &&
      TrimSpaces(lines[static_cast<size_t>(first - 1)]).empty())
    from = first - 1;
  std::u16string out;
  const int32_t count = static_cast<int32_t>(lines.size());
  for (int32_t i = 0; i < count; ++i) {
    if (i >= from && i <= last) continue;
    out += lines[static_cast<size_t>(i)];
    if (i != count - 1) out += u'\n';
  }
  return out;
}

std::vector<std::u16string> HandlerParamModules(std::u16string_view params, std::u16string_view controlModule) {
  std::vector<std::u16string> modules;
  const std::u16string upper = UpperText(params);
  // The painter's type is vxHost's, like the widget's; vxPaint holds what a
  // Paint handler draws with.
  const bool paint = upper.find(u"VX_PAINT") != std::u16string::npos;
  if (upper.find(u"VX_HOST") != std::u16string::npos || upper.find(u"VX_WIDGET") != std::u16string::npos || paint)
    modules.push_back(u"vxHost");
  if (upper.find(u"VX_MENU") != std::u16string::npos) modules.push_back(u"vxPopupMenu");
  if (paint) modules.push_back(u"vxPaint");

  // The table's tokens end with a blank where the type name ends, so the
  // list is read with one blank after it, and one before each comma: a type
  // followed by a further parameter ends there too.
  const std::u16string plain = ReplaceAll(ReplaceAll(upper, u" AS CONST VX", u" AS VX"), u",", u" ,");
  const std::u16string spaced = plain + u" ";
  for (int32_t row = 0; row < ParamTypeCount(); ++row)
    if (spaced.find(u" AS " + ParamTypeToken(row)) != std::u16string::npos) modules.push_back(ParamTypeModule(row));

  if (!controlModule.empty()) {
    for (size_t at = spaced.find(u" AS VX"); at != std::u16string::npos; at = spaced.find(u" AS VX", at + 1)) {
      const size_t type = at + 4;
      const char16_t next = type + 2 < spaced.size() ? spaced[type + 2] : u'\0';
      if (next < u'A' || next > u'Z') continue;
      bool inTable = false;
      for (int32_t row = 0; row < ParamTypeCount() && !inTable; ++row)
        inTable = spaced.compare(type, ParamTypeToken(row).size(), ParamTypeToken(row)) == 0;
      if (inTable) continue;
      modules.emplace_back(controlModule);
      break;
    }
  }
  return modules;
}

std::u16string EnsureModuleImport(std::u16string_view text, std::u16string_view module) {
  const std::u16string import = ImportLine(module);
  if (LowerAscii(text).find(LowerAscii(import)) != std::u16string::npos) return std::u16string(text);

  const std::vector<std::u16string> lines = SplitCodeLines(text);
  const size_t count = lines.size();
  size_t importPlace = 0;
  size_t usingPlace = 0;
  bool hasUsing = false;
  for (size_t i = 0; i < count; ++i) {
    const std::u16string code = LowerAscii(TrimSpaces(lines[i]));
    if (code.starts_with(u"#module") || code.starts_with(u"#import")) importPlace = i + 1;
    if (code.starts_with(u"using ")) {
      usingPlace = i + 1;
      hasUsing = true;
    }
  }
  if (!hasUsing || usingPlace < importPlace) usingPlace = importPlace;
  const std::u16string usingLine = u"using " + std::u16string(module);

  std::u16string out;
  for (size_t i = 0; i < count; ++i) {
    if (i == importPlace) out += import + u"\n";
    if (i == usingPlace) out += usingLine + u"\n";
    out += lines[i];
    if (i + 1 != count) out += u'\n';
  }
  if (importPlace == count || usingPlace == count) {
    out += u'\n';
    if (importPlace == count) out += import + u"\n";
    if (usingPlace == count) out += usingLine + u"\n";
  }
  return out;
}

}  // namespace vx
