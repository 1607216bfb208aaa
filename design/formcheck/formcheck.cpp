#include "design/formcheck/formcheck.h"

#include <algorithm>
#include <array>

#include "core/textcase/textcase.h"
#include "design/formcheck/formnames.h"
#include "design/formfile/formdoc.h"
#include "design/formgen/tables.h"
#include "vxControls/vxCatalog/vxCatalog.h"

namespace vx {
namespace {

// In ascending order, for the binary search.
constexpr std::u16string_view kReservedWords[] = {
    u"ABS", u"ABSTRACT", u"ACCESS", u"ACOS", u"ALIAS", u"ALLOCATE", u"AND", u"ANDALSO", u"ANY", u"APPEND", u"AS",
    u"ASC", u"ASIN", u"ASM", u"ATAN2", u"ATN", u"BASE", u"BEEP", u"BIN", u"BINARY", u"BLOAD", u"BOOLEAN", u"BSAVE",
    u"BYREF", u"BYTE", u"BYVAL", u"CALL", u"CALLOCATE", u"CASE", u"CAST", u"CBOOL", u"CBYTE", u"CDBL", u"CDECL",
    u"CHAIN", u"CHDIR", u"CHR", u"CINT", u"CIRCLE", u"CLASS", u"CLEAR", u"CLNG", u"CLNGINT", u"CLOSE", u"CLS",
    u"COLOR", u"COMMAND", u"COMMON", u"CONDBROADCAST", u"CONDCREATE", u"CONDDESTROY", u"CONDSIGNAL", u"CONDWAIT",
    u"CONST", u"CONSTRUCTOR", u"CONTINUE", u"COS", u"CPTR", u"CSHORT", u"CSIGN", u"CSNG", u"CSRLIN", u"CUBYTE",
    u"CUINT", u"CULNG", u"CULNGINT", u"CUNSG", u"CURDIR", u"CUSHORT", u"CVA_ARG", u"CVA_COPY", u"CVA_END",
    u"CVA_START", u"CVD", u"CVI", u"CVL", u"CVLONGINT", u"CVS", u"CVSHORT", u"DATA", u"DATE", u"DEALLOCATE",
    u"DECLARE", u"DEFBYTE", u"DEFDBL", u"DEFINED", u"DEFINT", u"DEFLNG", u"DEFLONGINT", u"DEFSHORT", u"DEFSNG",
    u"DEFSTR", u"DEFUBYTE", u"DEFUINT", u"DEFULNG", u"DEFULONGINT", u"DEFUSHORT", u"DELETE", u"DESTRUCTOR", u"DIM",
    u"DIR", u"DO", u"DOUBLE", u"DRAW", u"DYLIBFREE", u"DYLIBLOAD", u"DYLIBSYMBOL", u"DYNAMIC", u"ELSE", u"ELSEIF",
    u"ENCODING", u"END", u"ENDIF", u"ENUM", u"ENVIRON", u"EOF", u"EQV", u"ERASE", u"ERFN", u"ERL", u"ERMN", u"ERR",
    u"ERROR", u"EXEC", u"EXEPATH", u"EXIT", u"EXP", u"EXPLICIT", u"EXPORT", u"EXTENDS", u"EXTERN", u"FIELD", u"FIX",
    u"FLIP", u"FOR", u"FRAC", u"FRE", u"FREEFILE", u"FUNCTION", u"GET", u"GETJOYSTICK", u"GETKEY", u"GETMOUSE",
    u"GOSUB", u"GOTO", u"HEX", u"IF", u"IIF", u"IMAGECONVERTROW", u"IMAGECREATE", u"IMAGEDESTROY", u"IMAGEINFO",
    u"IMP", u"IMPLEMENTS", u"IMPORT", u"INCLUDE", u"INKEY", u"INP", u"INPUT", u"INSTR", u"INSTRREV", u"INT",
    u"INTEGER", u"IS", u"KILL", u"LBOUND", u"LCASE", u"LEFT", u"LEN", u"LET", u"LIB", u"LINE", u"LOC", u"LOCAL",
    u"LOCATE", u"LOCK", u"LOF", u"LOG", u"LONG", u"LONGINT", u"LOOP", u"LPOS", u"LPRINT", u"LSET", u"LTRIM", u"MID",
    u"MKD", u"MKDIR", u"MKI", u"MKL", u"MKLONGINT", u"MKS", u"MKSHORT", u"MOD", u"MULTIKEY", u"MUTEXCREATE",
    u"MUTEXDESTROY", u"MUTEXLOCK", u"MUTEXUNLOCK", u"NAME", u"NAMESPACE", u"NEW", u"NEXT", u"NOT", u"OCT", u"ON",
    u"OPEN", u"OPERATOR", u"OPTION", u"OR", u"ORELSE", u"OUT", u"OUTPUT", u"OVERLOAD", u"PAINT", u"PALETTE",
    u"PASCAL", u"PCOPY", u"PEEK", u"PMAP", u"POINT", u"POINTCOORD", u"POINTER", u"POKE", u"POS", u"PRESERVE",
    u"PRESET", u"PRINT", u"PRIVATE", u"PROCPTR", u"PROPERTY", u"PROTECTED", u"PSET", u"PTR", u"PUBLIC", u"PUT",
    u"RANDOM", u"RANDOMIZE", u"READ", u"REALLOCATE", u"REDIM", u"REM", u"RESET", u"RESTORE", u"RESUME", u"RETURN",
    u"RIGHT", u"RMDIR", u"RND", u"RSET", u"RTRIM", u"RUN", u"SADD", u"SCOPE", u"SCREEN", u"SCREENCONTROL",
    u"SCREENCOPY", u"SCREENEVENT", u"SCREENGLPROC", u"SCREENINFO", u"SCREENLIST", u"SCREENLOCK", u"SCREENPTR",
    u"SCREENRES", u"SCREENSET", u"SCREENSYNC", u"SCREENUNLOCK", u"SEEK", u"SELECT", u"SETDATE", u"SETENVIRON",
    u"SETMOUSE", u"SETTIME", u"SGN", u"SHARED", u"SHELL", u"SHL", u"SHORT", u"SHR", u"SIN", u"SINGLE", u"SIZEOF",
    u"SLEEP", u"SPACE", u"SPC", u"SQR", u"STATIC", u"STDCALL", u"STEP", u"STOP", u"STR", u"STRING", u"STRPTR", u"SUB",
    u"SWAP", u"SYSTEM", u"TAB", u"TAN", u"THEN", u"THREADCALL", u"THREADCREATE", u"THREADWAIT", u"TIME", u"TIMER",
    u"TO", u"TRIM", u"TYPE", u"TYPEOF", u"UBOUND", u"UBYTE", u"UCASE", u"UINTEGER", u"ULONG", u"ULONGINT", u"UNION",
    u"UNLOCK", u"UNSIGNED", u"UNTIL", u"USHORT", u"USING", u"USTRING", u"VAL", u"VALINT", u"VALLNG", u"VALUINT",
    u"VALULNG", u"VAR", u"VARPTR", u"VA_FIRST", u"VIEW", u"VIRTUAL", u"WAIT", u"WBIN", u"WCHR", u"WEND", u"WHEX",
    u"WHILE", u"WIDTH", u"WINDOW", u"WINDOWTITLE", u"WINPUT", u"WITH", u"WOCT", u"WRITE", u"WSPACE", u"WSTR",
    u"WSTRING", u"XOR", u"ZSTRING", u"__FASTCALL", u"__THISCALL",
};
static_assert(std::size(kReservedWords) == 351);

constexpr std::u16string_view kFormMembers[] = {u"handle", u"layout",   u"build", u"show",     u"showmodal",
                                                u"endmodal", u"close",  u"isopen", u"openwindow", u"form",
                                                u"this",   u"base",     u"loadfrom", u"saveto", u"isdirty"};
constexpr std::u16string_view kToolkitNames[] = {u"custom", u"vxforms", u"vxapp",   u"vxlayout",
                                                 u"vxhost", u"vxpaint", u"vxtheme", u"formbase"};

template <size_t N>
bool IsOneOf(const std::u16string_view (&words)[N], std::u16string_view word) {
  return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

std::u16string Quoted(std::u16string_view text) { return u"'" + std::u16string(text) + u"'"; }

struct HandlerEntry {
  std::u16string name;  // lower-cased
  std::u16string params;
};

// One run's handlers: the first use of a name fixes its parameter list.
void CheckHandler(std::vector<HandlerEntry>& table, std::u16string_view owner, std::u16string_view handler,
                  std::u16string_view params, const FormDoc& form, std::vector<std::u16string>& messages) {
  const std::u16string prefix = std::u16string(owner) + u": handler " + Quoted(handler);
  const std::u16string problem = IdentifierProblem(handler);
  if (!problem.empty()) messages.push_back(prefix + u" " + problem);
  else if (NamedList_IndexOf(form, handler) >= 0) messages.push_back(prefix + u" has the same name as a control");
  const std::u16string key = LowerAscii(handler);
  for (const HandlerEntry& e : table) {
    if (e.name != key) continue;
    if (e.params != params) messages.push_back(prefix + u" is already used by an event with different parameters");
    return;
  }
  table.push_back({key, std::u16string(params)});
}

void CheckContextMenu(const FormDoc& form, std::u16string_view owner, std::u16string_view menu,
                      std::vector<std::u16string>& messages) {
  const int32_t at = NamedList_IndexOf(form, menu);
  if (at < 0) messages.push_back(std::u16string(owner) + u": context menu " + Quoted(menu) + u" doesn't exist");
  else if (form.controls[static_cast<size_t>(at)].type != u"PopupMenu")
    messages.push_back(std::u16string(owner) + u": context menu " + Quoted(menu) + u" isn't a PopupMenu");
}

void CheckFormSettings(const FormDoc& form, std::u16string_view moduleName, std::vector<std::u16string>& messages) {
  if (!IsIdentifier(moduleName))
    messages.push_back(u"form file name " + Quoted(moduleName) + u" is not an identifier");
  else if (ReservedWords(moduleName) || LowerAscii(moduleName) == u"form")
    messages.push_back(u"form file name " + Quoted(moduleName) + u" can't be a module name");
  if (form.width < 1 || form.height < 1) messages.push_back(u"form: width and height must be positive");
  if (!form.data_type.empty() && !IsQualifiedName(form.data_type))
    messages.push_back(u"form: data type " + Quoted(form.data_type) +
                       u" is not a type name (Contact, or contactdb.Contact)");
  if (!form.start_position.empty() && form.start_position != u"CenterScreen" && form.start_position != u"CenterOwner")
    messages.push_back(u"form: no start position " + Quoted(form.start_position));
  if (!form.window_state.empty() && form.window_state != u"Maximized" && form.window_state != u"Minimized")
    messages.push_back(u"form: no window state " + Quoted(form.window_state));
  if (form.window_state == u"Maximized" && form.resizable == u"false")
    messages.push_back(u"form: a maximized window has to be resizable");
  if (form.min_width < 0 || form.min_height < 0 || form.max_width < 0 || form.max_height < 0)
    messages.push_back(u"form: a size limit can't be negative");
  else if ((form.max_width != 0 && form.max_width < form.min_width) ||
           (form.max_height != 0 && form.max_height < form.min_height))
    messages.push_back(u"form: a maximum size is below its minimum");
}

void CheckControlNames(const FormDoc& form, size_t index, std::u16string_view moduleName,
                       std::vector<std::u16string>& messages) {
  const FormControl& c = form.controls[index];
  const std::u16string problem = IdentifierProblem(c.name);
  if (!problem.empty()) messages.push_back(u"control " + Quoted(c.name) + u" " + problem);
  if (LowerAscii(c.name) == LowerAscii(moduleName))
    messages.push_back(u"control " + Quoted(c.name) + u" has the same name as its form");
  if (NamedList_IndexOf(form, c.name) != static_cast<int32_t>(index))
    messages.push_back(u"control " + Quoted(c.name) + u" is a duplicate name (case doesn't count)");
  if (c.w < 0 || c.h < 0) messages.push_back(c.name + u": width and height can't be negative");
}

}  // namespace

bool ReservedWords(std::u16string_view word) {
  return std::binary_search(std::begin(kReservedWords), std::end(kReservedWords), std::u16string_view(UpperText(word)));
}

std::u16string IdentifierProblem(std::u16string_view name) {
  if (!IsIdentifier(name)) return u"is not an identifier";
  if (ReservedWords(name)) return u"is a reserved word";
  const std::u16string lower = LowerAscii(name);
  if (lower == u"nullptr") return u"is vexa's null pointer constant";
  if (IsOneOf(kFormMembers, lower)) return u"is already a member of every form";
  if (IsOneOf(kToolkitNames, lower)) return u"is the name of a control type or module";
  for (int32_t i = 0; i < ControlDefCount(); ++i) {
    const ControlDef* def = ControlDefAt(i);
    if (def && (LowerAscii(def->DisplayName) == lower || LowerAscii(def->ToolkitType) == lower))
      return u"is the name of a control type or module";
  }
  return u"";
}

void ValidateForm(const FormDoc& form, std::u16string_view moduleName, std::vector<std::u16string>& messages) {
  const size_t start = messages.size();
  for (const std::u16string& p : form.problems) messages.push_back(p);
  if (!form.context_menu.empty()) CheckContextMenu(form, u"form", form.context_menu, messages);
  CheckFormSettings(form, moduleName, messages);

  std::vector<HandlerEntry> handlers;
  for (const KeyValue& e : form.events) {
    if (IsFormEvent(e.key)) CheckHandler(handlers, u"form", e.value, FormEventParams(e.key), form, messages);
    else messages.push_back(u"form: no event " + Quoted(e.key));
  }
  for (size_t i = 0; i < form.controls.size(); ++i) {
    CheckControlNames(form, i, moduleName, messages);
    const FormControl& c = form.controls[i];
    if (!LookupControlType(c.type)) messages.push_back(c.name + u": unknown control type " + Quoted(c.type));
  }
  for (const OrphanHandler& o : form.orphans) CheckHandler(handlers, u"orphan", o.handler, o.params, form, messages);

  // What the generator writes into code as it stands. A problem the checks
  // above reported already, in the same words or with more, is not given twice.
  std::vector<std::u16string> names;
  CheckFormNames(form, moduleName, names);
  for (std::u16string& n : names) {
    const auto known = std::find_if(messages.begin() + static_cast<std::ptrdiff_t>(start), messages.end(),
                                    [&](const std::u16string& m) { return m.starts_with(n); });
    if (known == messages.end()) messages.push_back(std::move(n));
  }
}

}  // namespace vx
