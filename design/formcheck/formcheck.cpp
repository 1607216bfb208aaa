/*
 * Checks a form document against the rules of the designer and its code generator and turns each
 * broken rule into a message text. ValidateForm drives one run: the form's settings and events
 * first, then control by control, then item lists and orphans, and last the name checks of
 * CheckFormNames. One HandlerTable goes through all handler checks of a run, and CollectParameters
 * must have filled it before the first of them. The wording of the messages matters to the code as
 * well: AlreadyReported looks for owners and quoted values in them, and FirstNewProblem compares
 * them whole to tell new problems from old.
 */
#include "design/formcheck/formcheck.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "base/text.h"
#include "core/textcase/textcase.h"
#include "design/formcheck/formnames.h"
#include "design/formfile/formdoc.h"
#include "design/formfile/formtoml.h"
#include "design/formfile/tables.h"
#include "design/formgen/formgen.h"
#include "design/formgen/fragments.h"
#include "vxControls/vxCatalog/vxCatalog.h"
#include "vxControls/vxKeys/vxKeys.h"
#include "vxControls/vxTimePanel/vxTime.h"
#include "vxControls/values/values.h"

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
// Catches a missing comma, which would join two neighbouring words into one literal. The order
// isn't checked here, though binary_search in ReservedWords depends on it: the underscore sorts
// after the capital letters, which puts VA_FIRST behind VARPTR and __FASTCALL at the end.
static_assert(std::size(kReservedWords) == 351);

// These names and the toolkit names below are written in lower case because IdentifierProblem
// looks them up by the lowered name; an entry with a capital would never match. IsOneOf goes from
// front to end, so their order is free.
constexpr std::u16string_view kFormMembers[] = {u"handle", u"layout",   u"build", u"show",     u"showmodal",
                                                u"endmodal", u"close",  u"isopen", u"openwindow", u"form",
                                                u"this",   u"base",     u"loadfrom", u"saveto", u"isdirty",
                                                u"keymap"};
constexpr std::u16string_view kToolkitNames[] = {u"custom", u"vxforms", u"vxapp",   u"vxlayout",
                                                 u"vxhost", u"vxpaint", u"vxtheme", u"formbase"};

template <size_t N>
bool IsOneOf(const std::u16string_view (&words)[N], std::u16string_view word) {
  return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

std::u16string U16Number(int32_t n) {
  // Digits and a minus sign are ASCII, so widening them unit by unit gives correct UTF-16.
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

std::u16string Quoted(std::u16string_view text) { return u"'" + std::u16string(text) + u"'"; }

// One run's handlers: the first use of a name (lower-cased) fixes its
// parameter list. A later use with another list is refused naming both
// uses: the one sub cannot be declared with two parameter lists in the
// generated half. The form's controls by name come along, as every handler
// is checked against them.
struct HandlerUse {
  std::u16string params;
  std::u16string use;  // the first use, as a message names it ("btnOK Click")
};
// The table refers to the name index and doesn't own it, so the index must outlive the table;
// ValidateForm keeps both as locals, the index declared first.
struct HandlerTable {
  const FormNameIndex& names;
  // What the generated half takes for itself (NamesOfGeneratedHalf), and
  // every parameter name of the form's handlers (lower-cased) with the
  // first use that takes it.
  std::unordered_set<std::u16string> generated;
  std::unordered_map<std::u16string, std::u16string> parameters;
  std::unordered_map<std::u16string, HandlerUse> uses;
};

// The use of a handler as a message names it ("btnOK Click").
std::u16string UseText(std::u16string_view owner, std::u16string_view event) {
  std::u16string use(owner);
  if (!event.empty()) use += u" " + std::u16string(event);
  return use;
}

void AddParameters(HandlerTable& table, std::u16string_view owner, std::u16string_view event,
                   std::u16string_view params) {
  const std::u16string names = ParamListNames(params);
  const int32_t n = CountListItems(names);
  // `emplace` leaves an existing entry alone, so a parameter name that several events share stays
  // with the first use, and that is the use a message names.
  for (int32_t i = 0; i < n; ++i) table.parameters.emplace(LowerAscii(ListItemAt(names, i)), UseText(owner, event));
}

// Every parameter of every handler the form binds, in the order
// ValidateForm checks the handlers.
void CollectParameters(const FormDoc& form, HandlerTable& table) {
  // This has to be finished before the first CheckHandler: a handler of the form itself may bear
  // the name of a parameter that only the last control's event brings in. Unknown events and
  // control types add nothing, as they have no parameter list; they are reported elsewhere.
  for (const KeyValue& e : form.events)
    if (IsFormEvent(e.key)) AddParameters(table, u"form", e.key, FormEventParams(e.key));
  for (const FormControl& c : form.controls) {
    const ControlDef* def = LookupControlType(c.type);
    for (const KeyValue& e : c.events)
      if (const EventDef* event = def ? FindEventDef(def, e.key) : nullptr)
        AddParameters(table, c.name, e.key, event->HandlerParams);
  }
  for (const FormControl& c : form.controls)
    for (const FormItem& item : c.items)
      if (!item.handler.empty())
        AddParameters(table, c.name, u"item " + Quoted(item.text), ItemHandlerParams(ItemsKindOf(c.type)));
  for (const OrphanHandler& o : form.orphans) AddParameters(table, u"orphan", u"", o.params);
}

// `event` names the use after its owner ("Click", "item 'Open'"; "" for an
// orphan).
void CheckHandler(HandlerTable& table, std::u16string_view owner, std::u16string_view event,
                  std::u16string_view handler, std::u16string_view params, std::vector<std::u16string>& messages) {
  const std::u16string prefix = std::u16string(owner) + u": handler " + Quoted(handler);
  // The name gets at most one message, from the first test that fails. The parameter lists further
  // down are compared even when the name was refused, so one handler can give two messages.
  const std::u16string problem = IdentifierProblem(handler);
  if (!problem.empty()) messages.push_back(prefix + u" " + problem);
  else if (table.names.Find(handler) >= 0) messages.push_back(prefix + u" has the same name as a control");
  // A handler is a procedure of the form: no parameter or local of the
  // form's procedures may share its name, neither those of the generated
  // half nor the parameters of the handler subs in the user's half, and in
  // Build it would be taken for a private procedure of the same name.
  else if (table.generated.count(LowerAscii(handler)))
    messages.push_back(prefix + u" is a name the form's generated code uses");
  else if (const auto param = table.parameters.find(LowerAscii(handler)); param != table.parameters.end())
    messages.push_back(prefix + u" is the name of a parameter of the handler of " + param->second);
  // If btnOK's Click and a second event both name DoIt, the first call stores Click's parameters
  // and the second finds the entry taken. Equal lists mean a shared handler and pass; otherwise
  // the message points back to "btnOK Click". The lists are compared as texts, so a different
  // parameter name alone already counts.
  const std::u16string use = UseText(owner, event);
  const auto [entry, added] = table.uses.emplace(LowerAscii(handler), HandlerUse{std::u16string(params), use});
  if (!added && entry->second.params != params)
    messages.push_back(prefix + u" is already used by an event with different parameters (" + entry->second.use +
                       u")");
}

void CheckContextMenu(const FormDoc& form, const FormNameIndex& names, std::u16string_view owner,
                      std::u16string_view menu, std::vector<std::u16string>& messages) {
  // The index found is used directly in form.controls, so `names` must have been built from this
  // same form.
  const int32_t at = names.Find(menu);
  if (at < 0) messages.push_back(std::u16string(owner) + u": context menu " + Quoted(menu) + u" doesn't exist");
  else if (form.controls[static_cast<size_t>(at)].type != u"PopupMenu")
    messages.push_back(std::u16string(owner) + u": context menu " + Quoted(menu) + u" isn't a PopupMenu");
}

void CheckFormSettings(const FormDoc& form, std::u16string_view moduleName, std::vector<std::u16string>& messages) {
  // "form" is refused separately because kReservedWords doesn't hold it, while the handler subs of
  // every user half are written as members of `Form`.
  if (!IsIdentifier(moduleName))
    messages.push_back(u"form file name " + Quoted(moduleName) + u" is not an identifier");
  else if (ReservedWords(moduleName) || LowerAscii(moduleName) == u"form")
    messages.push_back(u"form file name " + Quoted(moduleName) + u" can't be a module name");
  std::u16string size = FormSizeProblem(form);
  if (!size.empty()) messages.push_back(std::move(size));
  if (!form.data_type.empty() && !IsQualifiedName(form.data_type))
    messages.push_back(u"form: data type " + Quoted(form.data_type) +
                       u" is not a type name (Contact, or contactdb.Contact)");
  const std::vector<std::u16string> positions = StartPositionNames(), states = WindowStateNames();
  if (!form.start_position.empty() &&
      std::find(positions.begin(), positions.end(), form.start_position) == positions.end())
    messages.push_back(u"form: no start position " + Quoted(form.start_position) +
                       ValidNames(StartPositionNames(), u"none for the window's own place"));
  if (!form.window_state.empty() && std::find(states.begin(), states.end(), form.window_state) == states.end())
    messages.push_back(u"form: no window state " + Quoted(form.window_state) + ValidNames(states, u"none for normal"));
  // Just the written value "false" conflicts with a maximized window; a form that leaves
  // `resizable` unset passes.
  if (form.window_state == u"Maximized" && form.resizable == u"false")
    messages.push_back(u"form: a maximized window has to be resizable");
  // A maximum of 0 means no limit, so minimum 300 with maximum 0 passes and minimum 300 with
  // maximum 200 doesn't. Negative values are reported first and end the test, and both directions
  // share one message.
  if (form.min_width < 0 || form.min_height < 0 || form.max_width < 0 || form.max_height < 0)
    messages.push_back(u"form: a size limit can't be negative");
  else if ((form.max_width != 0 && form.max_width < form.min_width) ||
           (form.max_height != 0 && form.max_height < form.min_height))
    messages.push_back(u"form: a maximum size is below its minimum");
}

// `generated` holds the generated half's own names that would hide a
// control (or be hidden by one) inside the form's procedures: the members
// it adds are left to the checks of the features that add them, which name
// the feature.
void CheckControlNames(const FormDoc& form, const FormNameIndex& names, size_t index, std::u16string_view moduleName,
                       const std::unordered_set<std::u16string>& generated, std::vector<std::u16string>& messages) {
  const FormControl& c = form.controls[index];
  const std::u16string problem = IdentifierProblem(c.name);
  // A name that is already refused as an identifier isn't also compared with the generated names.
  // The tests after this one run regardless, so a control can be reported for its form's name, a
  // duplicate and its size at once.
  if (!problem.empty()) messages.push_back(u"control " + Quoted(c.name) + u" " + problem);
  else if (generated.count(LowerAscii(c.name)))
    messages.push_back(u"control " + Quoted(c.name) + u" is a name the form's generated code uses");
  if (LowerAscii(c.name) == LowerAscii(moduleName))
    messages.push_back(u"control " + Quoted(c.name) + u" has the same name as its form");
  // Find gives a single index for a name. Of two controls btnOK and BTNOK, one gets its own index
  // back and the other doesn't, so the pair is reported once rather than twice.
  if (names.Find(c.name) != static_cast<int32_t>(index))
    messages.push_back(u"control " + Quoted(c.name) + u" is a duplicate name (case doesn't count)");
  std::u16string size = ControlSizeProblem(c);
  if (!size.empty()) messages.push_back(std::move(size));
}

// The kind of a property entry's value as the reader found it.
enum ValueKind : int32_t { KIND_TEXT = 0, KIND_BOOL = 1, KIND_INT = 2, KIND_FLOAT = 3 };

bool IsHexDigit(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

std::u16string_view TypeName(const ControlDef& def) { return def.DisplayName; }

void CheckBadge(const FormDoc& form, const FormNameIndex& names, size_t index, std::vector<std::u16string>& messages) {
  const FormControl& c = form.controls[index];
  // A control with no attach setting leaves at once. One setting is enough to refuse any other
  // type, but for a Badge the rest counts only with a target: without `attach_to` its offset isn't
  // looked at.
  if (c.attach_to.empty() && c.attach_corner.empty() && c.attach_offset.empty() && c.attach_overlap.empty()) return;
  if (c.type != u"Badge") {
    messages.push_back(c.name + u": only a Badge attaches to a control");
    return;
  }
  if (c.attach_to.empty()) return;
  const int32_t at = names.Find(c.attach_to);
  if (at < 0) {
    messages.push_back(c.name + u": attaches to " + Quoted(c.attach_to) + u", which is not on the form");
  } else if (static_cast<size_t>(at) == index) {
    messages.push_back(c.name + u": a Badge can't attach to itself");
  } else {
    const FormControl& target = form.controls[static_cast<size_t>(at)];
    if (target.type == u"Badge")
      messages.push_back(c.name + u": attaches to " + Quoted(c.attach_to) + u", another Badge");
    else if (IsComponentType(target.type))
      messages.push_back(c.name + u": attaches to " + Quoted(c.attach_to) + u", a component, which is never shown");
  }
  int32_t dx = 0, dy = 0;
  // An offset of nothing but blanks counts as unset. The two numbers are read just to see whether
  // they can be; this runs even when the target was refused above.
  if (!TrimBlanks(c.attach_offset).empty() && !ParseIntPair(c.attach_offset, &dx, &dy))
    messages.push_back(c.name + u": AttachOffset is two whole numbers: dx,dy");
}

void CheckPlacement(const FormDoc& form, const FormNameIndex& names, size_t index, const ControlDef& def,
                    std::vector<std::u16string>& messages) {
  const FormControl& c = form.controls[index];
  // A component stands outside the layout: it must have no parent, dock 0 and anchor 3. Each
  // departure gives its own message, so whatever creates a component has to leave those values in
  // place.
  if (IsComponentType(c.type)) {
    const std::u16string a = c.name + u": a " + std::u16string(TypeName(def));
    if (!c.parent.empty()) messages.push_back(a + u" belongs to the form, not inside " + Quoted(c.parent));
    if (c.dock != 0) messages.push_back(a + u" is never shown, so it can't be docked");
    if (c.anchor != 3) messages.push_back(a + u" is never shown, so it has no anchors");
  }
  if (!c.parent.empty()) {
    const int32_t at = names.Find(c.parent);
    if (at < 0) {
      messages.push_back(c.name + u": parent " + Quoted(c.parent) + u" doesn't exist");
    } else if (static_cast<size_t>(at) >= index) {
      // Parents standing before their children rule out cycles: each step from child to parent
      // goes to a smaller index and must end. For control 2, a parent at index 1 passes, while
      // index 2 (itself) and index 5 are refused.
      messages.push_back(c.name + u": parent " + Quoted(c.parent) + u" must come before it in the list");
    } else if (const ControlDef* parentDef = LookupControlType(form.controls[static_cast<size_t>(at)].type)) {
      // A parent of unknown type doesn't get here and gives no message on the child; ValidateForm
      // reports the type on the parent itself.
      const FormControl& parent = form.controls[static_cast<size_t>(at)];
      if (parentDef->ContainerKind == CONTAINER_PAGES) {
        // Pages count from 0: on a parent with three pages 0, 1 and 2 exist, and 3 doesn't. A
        // negative page means none, which is refused here, so a child of a paged control has to
        // name its page; everywhere else a page of 0 or more is the mistake.
        if (c.page < 0 || c.page >= static_cast<int32_t>(parent.pages.size()))
          messages.push_back(c.name + u": page " + U16Number(c.page) + u" doesn't exist on " + Quoted(c.parent));
      } else if (parentDef->ContainerKind != CONTAINER_NONE) {
        if (c.page >= 0) messages.push_back(c.name + u": 'page' only applies inside a tab control");
      } else {
        messages.push_back(c.name + u": parent " + Quoted(c.parent) + u" can't hold controls");
      }
    }
  } else if (c.page >= 0) {
    messages.push_back(c.name + u": 'page' only applies inside a tab control");
  }
  if (!c.pages.empty() && def.ContainerKind != CONTAINER_PAGES) messages.push_back(c.name + u": 'pages' only applies to a tab control");
}

void CheckProperties(const FormControl& c, const ControlDef& def, std::vector<std::u16string>& messages) {
  for (const KeyValue& p : c.props) {
    PropType type = PROP_NONE;
    std::u16string map;
    // Enabled and Visible are accepted for every control type without asking the catalogue. The
    // type's fixed property comes next and brings its own value map, and FindPropertyDef is asked
    // last, so an entry of the same name there would not be reached.
    if (p.key == u"Enabled" || p.key == u"Visible") {
      type = PROP_BOOL;
    } else if (!def.FixedProperty.empty() && p.key == def.FixedProperty) {
      type = def.FixedPropertyType;
      map = def.FixedPropertyValues;
    } else if (const PropertyDef* prop = FindPropertyDef(&def, p.key)) {
      type = prop->Type;
      map = prop->EnumMap;
    } else {
      messages.push_back(c.name + u": " + std::u16string(TypeName(def)) + u" has no property " + Quoted(p.key) +
                         ValidNames(PropertyNamesOf(def)));
      continue;
    }
    const std::u16string phrase = CheckPropertyValue(p, type, map);
    if (!phrase.empty()) messages.push_back(c.name + u": property " + p.key + u" " + phrase);
  }
}

void CheckColors(const FormControl& c, const ControlDef& def, std::vector<std::u16string>& messages) {
  if (c.style.empty() && c.colors.empty()) return;
  // A type without colour slots gets one message for style and colours together, instead of one
  // for every colour entry.
  if (def.ColorSlots.empty()) {
    messages.push_back(c.name + u": " + std::u16string(TypeName(def)) + u" has no colours a theme sets");
    return;
  }
  // A style name has at most 31 units; one of 32 is refused even when it is an identifier.
  if (!c.style.empty() && (!IsIdentifier(c.style) || c.style.size() >= 32))
    messages.push_back(c.name + u": " + Quoted(c.style) + u" is not a style name");
  for (const KeyValue& colour : c.colors)
    if (FindColorSlot(&def, colour.key) < 0)
      messages.push_back(c.name + u": " + std::u16string(TypeName(def)) + u" has no colour " + Quoted(colour.key) +
                         ValidNames(ColorNamesOf(def)));
}

void CheckReport(const FormDoc& form, const FormControl& c, std::vector<std::u16string>& messages) {
  if (c.report.empty()) return;
  if (c.type != u"ReportViewer") {
    messages.push_back(c.name + u": only a ReportViewer shows a report");
    return;
  }
  // Just the part after the last slash has to be an identifier: "../reports/rptOrders" is judged
  // by "rptOrders", and a text without a slash by the whole of it. The folder part isn't examined
  // here.
  const size_t slash = c.report.rfind(u'/');
  const std::u16string last = slash == std::u16string::npos ? c.report : c.report.substr(slash + 1);
  if (!IsIdentifier(last)) {
    messages.push_back(c.name + u": report " + Quoted(c.report) +
                       u" is not a report module (rptOrders, ../reports/rptOrders)");
    return;
  }
  if (!c.items_source.empty()) {
    messages.push_back(c.name + u": a ReportViewer shows a designed report or its own list, not both");
    return;
  }
  // The viewer's report becomes a member named after it: for a viewer called rvMain that is
  // rvMainReport, so another control RVMAINREPORT clashes, as case doesn't count.
  const std::u16string member = LowerAscii(c.name + u"Report");
  for (const FormControl& other : form.controls)
    if (LowerAscii(other.name) == member)
      messages.push_back(c.name + u": its report member " + c.name + u"Report is the name of a control");
}

void CheckFieldBinding(const FormDoc& form, const FormControl& c, const ControlDef& def,
                       std::vector<std::u16string>& messages) {
  if (c.bind.empty()) return;
  // One message at most, the most basic problem first: a type that can't be bound, then a
  // malformed field name, then the form's missing data type.
  if (def.BindType == BIND_NONE)
    messages.push_back(c.name + u": a " + std::u16string(TypeName(def)) + u" can't be bound to a field");
  else if (!IsQualifiedName(c.bind))
    messages.push_back(c.name + u": bind " + Quoted(c.bind) + u" is not a field name (Name, or Address.City)");
  else if (form.data_type.empty())
    messages.push_back(c.name + u": binding to a field needs the form's DataType first");
}

bool AllDigits(std::u16string_view text) {
  // An empty text passes. IsNumberText relies on that for ".5" and "3." and tests for emptiness
  // itself where digits are required.
  for (char16_t c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// A decimal number: a sign, digits with at most one point (not only the
// point), and an exponent of digits.
bool IsNumberText(std::u16string_view t) {
  // For "-1.5e+3" the sign goes, the exponent "+3" is left as "3" and the mantissa "1.5" splits
  // into "1" and "5". "1e" fails for its empty exponent, "." because both halves are empty, and
  // "1.2.3" because the fraction "2.3" holds a point. Without a point `find` gives npos, and the
  // whole mantissa becomes the whole part.
  if (!t.empty() && (t[0] == u'+' || t[0] == u'-')) t.remove_prefix(1);
  std::u16string_view mantissa = t;
  const size_t e = t.find_first_of(u"eE");
  if (e != std::u16string_view::npos) {
    std::u16string_view exponent = t.substr(e + 1);
    if (!exponent.empty() && (exponent[0] == u'+' || exponent[0] == u'-')) exponent.remove_prefix(1);
    if (exponent.empty() || !AllDigits(exponent)) return false;
    mantissa = t.substr(0, e);
  }
  const size_t point = mantissa.find(u'.');
  const std::u16string_view whole = mantissa.substr(0, point);
  const std::u16string_view fraction = point == std::u16string_view::npos ? u"" : mantissa.substr(point + 1);
  return AllDigits(whole) && AllDigits(fraction) && !(whole.empty() && fraction.empty());
}

// VALUE_NONE is an unset limit and no error; VALUE_BAD is a text that was given but fits neither
// kind the binding's type allows.
enum ValueClass { VALUE_NONE, VALUE_NUMBER, VALUE_DATE, VALUE_BAD };

struct Limit {
  ValueClass cls = VALUE_NONE;
  double number = 0;
  int32_t day = 0;  // yyyymmdd
};

// A minimum or maximum: a calendar day written yyyy-mm-dd (no week or
// ordinal forms), or a decimal number, read the same in every locale.
// `limits` are the BindLimitBits of the binding's type.
Limit ClassifyLimit(std::u16string_view value, uint8_t limits) {
  Limit limit;
  if (value.empty()) return limit;
  // The test for an unset value comes before the trimming, so a value of spaces alone isn't unset:
  // it trims to nothing, fails as a number and ends as VALUE_BAD.
  const std::u16string t = TrimSpaces(value);
  int32_t y = 0, m = 0, d = 0;
  // The length test admits just the ten units of yyyy-mm-dd before the parser sees the text. A
  // date given to a type that takes numbers alone falls through to IsNumberText, fails on its
  // inner dashes and becomes VALUE_BAD.
  if (t.size() == 10 && (limits & BIND_LIMIT_DATE) && vxDateTime_ParseIsoDate(t, &y, &m, &d) && y >= 1 &&
      y <= 9999) {
    limit.cls = VALUE_DATE;
    // Packing keeps calendar order in plain integers: 2024-03-05 becomes 20240305, below 20240401
    // for the first of April.
    limit.day = y * 10000 + m * 100 + d;
  } else if (IsNumberText(t) && (limits & BIND_LIMIT_NUMBER) && DecimalNumberValue(t, &limit.number)) {
    limit.cls = VALUE_NUMBER;
  } else {
    limit.cls = VALUE_BAD;
  }
  return limit;
}

// The rules against the binding: their names, then their values.
void CheckValueRules(const FormControl& c, const ControlDef& def, std::vector<std::u16string>& messages) {
  const std::u16string rules = BindRulesOf(c);
  if (rules.empty()) return;
  if (c.bind.empty()) {
    const bool one = rules.find(u' ') == std::u16string::npos;
    messages.push_back(c.name + u": " + rules + (one ? u" needs" : u" need") + u" Bind first");
    return;
  }
  size_t start = 0;
  // Cuts the rule names at single spaces. For "abc defg", 8 units long, the words end at 3 and 8;
  // `start` then becomes 9, which is past the size and ends the loop.
  while (start <= rules.size()) {
    size_t end = rules.find(u' ', start);
    if (end == std::u16string::npos) end = rules.size();
    const std::u16string rule = rules.substr(start, end - start);
    // The first rule the type lacks ends the whole check, so the values below are judged only when
    // every rule set applies to the control.
    if (!BindRuleApplies(&def, rule)) {
      messages.push_back(c.name + u": a " + std::u16string(TypeName(def)) + u" has no " + rule + u" rule");
      return;
    }
    start = end + 1;
  }
  // `limits` is a set of bits. Equality with one bit means that kind alone is allowed; any other
  // set gets the wording for both.
  const uint8_t limits = BindTypeRowOf(def.BindType).limits;
  const std::u16string expected = limits == BIND_LIMIT_DATE     ? u"a date (yyyy-mm-dd)"
                                  : limits == BIND_LIMIT_NUMBER ? u"a number"
                                                                : u"a number or a date (yyyy-mm-dd)";
  const Limit low = ClassifyLimit(c.minimum, limits);
  if (low.cls == VALUE_BAD) {
    messages.push_back(c.name + u": minimum " + Quoted(c.minimum) + u" is not " + expected);
    return;
  }
  const Limit high = ClassifyLimit(c.maximum, limits);
  if (high.cls == VALUE_BAD) {
    messages.push_back(c.name + u": maximum " + Quoted(c.maximum) + u" is not " + expected);
    return;
  }
  // A minimum or maximum on its own has nothing to be compared with. With both set, 5 and
  // 2024-01-01 are of different classes and are refused as such before any order is tested; equal
  // limits pass.
  if (low.cls != VALUE_NONE && high.cls != VALUE_NONE) {
    if (low.cls != high.cls)
      messages.push_back(c.name + u": minimum and maximum must both be numbers or both dates");
    else if (low.cls == VALUE_NUMBER && low.number > high.number)
      messages.push_back(c.name + u": minimum " + c.minimum + u" is above maximum " + c.maximum);
    else if (low.cls == VALUE_DATE && low.day > high.day)
      messages.push_back(c.name + u": minimum " + c.minimum + u" is after maximum " + c.maximum);
  }
  if (c.max_length < 0) messages.push_back(c.name + u": max length " + U16Number(c.max_length) + u" is below 0");
  if (!c.format.empty() && !IsValueFormat(c.format))
    messages.push_back(c.name + u": format " + Quoted(c.format) +
                       u" is neither a number format (.2f) nor a date pattern (dd/MM/yyyy)");
}

void CheckSecondBinding(const FormControl& c, const ControlDef& def, std::vector<std::u16string>& messages) {
  if (c.bind2.empty()) return;
  // Each test presumes the ones before it, so one message is given at most: the type must offer a
  // second value, the first binding must exist, the name must be well formed, and last the
  // control's settings must let the second value apply.
  if (def.Bind2Type == BIND_NONE)
    messages.push_back(c.name + u": a " + std::u16string(TypeName(def)) + u" has no second value to bind");
  else if (c.bind.empty())
    messages.push_back(c.name + u": " + def.Bind2Label + u" needs Bind first");
  else if (!IsQualifiedName(c.bind2))
    messages.push_back(c.name + u": " + def.Bind2Label + u" " + Quoted(c.bind2) +
                       u" is not a field name (Name, or Address.City)");
  else if (!SecondBindingApplies(c))
    messages.push_back(c.name + u": " + def.Bind2Label + u" needs " + def.Bind2Condition);
}

void CheckControlEvents(HandlerTable& handlers, const FormControl& c, const ControlDef& def,
                        std::vector<std::u16string>& messages) {
  for (const KeyValue& e : c.events) {
    // The handler of an unknown event is not put into the table: without an event definition there
    // is no parameter list to compare, and the event name is the problem to report.
    if (const EventDef* event = FindEventDef(&def, e.key))
      CheckHandler(handlers, c.name, e.key, e.value, event->HandlerParams, messages);
    else
      messages.push_back(c.name + u": " + std::u16string(TypeName(def)) + u" has no event " + Quoted(e.key) +
                         ValidNames(EventNamesOf(def)));
  }
}

bool HasFieldColumns(const FormControl& c) {
  for (const FormItem& item : c.items)
    if (!item.field.empty()) return true;
  return false;
}

// Controls whose names a generated member of `owner`'s takes.
void CheckTakenNames(const FormDoc& form, const FormControl& owner, std::initializer_list<std::u16string_view> endings,
                     std::u16string_view what, std::vector<std::u16string>& messages) {
  // An ending is compared as part of a whole name, not as a prefix. For cboCity and "_Fill" a
  // control CBOCITY_FILL is reported, while cboCity_Filled passes; the endings that finish with an
  // underscore work the same way.
  for (const FormControl& other : form.controls) {
    const std::u16string name = LowerAscii(other.name);
    for (std::u16string_view ending : endings)
      if (name == LowerAscii(owner.name + std::u16string(ending)))
        messages.push_back(other.name + u": the name is taken by " + owner.name + u"'s " + std::u16string(what));
  }
}

void CheckListBinding(const FormDoc& form, const FormControl& c, const ControlDef& def,
                      std::vector<std::u16string>& messages) {
  const std::u16string kind = DataSourceKindOf(c);
  const bool fieldColumns = HasFieldColumns(c);
  const std::u16string type(TypeName(def));
  if (c.items_live && kind != u"grid") messages.push_back(c.name + u": only a DataGrid shows its array in place (ItemsLive)");
  const bool anySetting = !c.items_field.empty() || !c.items_source.empty() || !c.item_type.empty() ||
                          !c.display_field.empty() || !c.value_field.empty() || !c.check_field.empty() || fieldColumns;
  // The lambda is called on the spot so that its returns leave just the list rules: whatever stops
  // them, the test of Follows behind it still runs. Further tests inside go on after a message, so
  // several independent mistakes show together.
  [&] {
    if (!anySetting) return;
    if (kind.empty()) {
      messages.push_back(c.name + u": a " + type + u" has no list to bind");
      return;
    }
    if (!c.items_field.empty() && !c.items_source.empty()) {
      messages.push_back(c.name + u": a list comes from ItemsField or ItemsSource, not both");
      return;
    }
    // A field of the form's own record needs the type of that record, so `data_type` is required
    // here; ItemsSource names its list by itself and has no such test.
    if (!c.items_field.empty()) {
      if (!IsQualifiedName(c.items_field))
        messages.push_back(c.name + u": items field " + Quoted(c.items_field) + u" is not a field name");
      else if (form.data_type.empty())
        messages.push_back(c.name + u": an ItemsField needs the form's DataType first");
    }
    if (!c.items_source.empty() && !IsItemsSourceText(c.items_source))
      messages.push_back(c.name + u": items source " + Quoted(c.items_source) +
                         u" is not a name or a call (People, contactdb.Countries( ))");
    if (!c.item_type.empty() && !IsQualifiedName(c.item_type))
      messages.push_back(c.name + u": item type " + Quoted(c.item_type) + u" is not a type name");
    const bool hasSource = HasItemsBinding(c);
    if (kind == u"rows" || kind == u"grid" || kind == u"report") {
      if (kind == u"grid" && !c.check_field.empty())
        messages.push_back(c.name + u": a DataGrid has no CheckField: give a column the Kind check and a Field");
      // A live grid works in the array itself, so the source must be a name. A call such as
      // contactdb.Countries( ) passes the general test above but is refused for a live grid.
      if (c.items_live && !c.items_source.empty() && !IsQualifiedName(c.items_source))
        messages.push_back(c.name + u": a live grid's ItemsSource must be an array it can change, a name (Lines), not " +
                           Quoted(c.items_source));
      if (!c.display_field.empty() || !c.value_field.empty())
        messages.push_back(c.name + u": a " + type + u" shows columns: give each column a Field");
      if (kind == u"report" && !c.check_field.empty())
        messages.push_back(c.name + u": a ReportViewer's fields are its columns; it has no CheckField");
      if (!hasSource && (!c.check_field.empty() || fieldColumns))
        messages.push_back(c.name + u": columns' fields need ItemsField or ItemsSource");
      if (!c.check_field.empty() && !IsFieldRef(c.check_field))
        messages.push_back(c.name + u": check field " + Quoted(c.check_field) + u" is not a field");
      for (const FormItem& item : c.items)
        if (!item.field.empty() && !IsFieldRef(item.field))
          messages.push_back(c.name + u": column field " + Quoted(item.field) + u" is not a field (Name, FullName( ))");
    } else if (kind == u"items") {
      if (!c.check_field.empty() || fieldColumns)
        messages.push_back(c.name + u": a " + type + u" has DisplayField and ValueField, not columns or checks");
      // A bound list and typed items exclude each other. Without a source the typed items are
      // fine, but then there is no record that DisplayField or ValueField could name.
      if (hasSource) {
        if (!c.items.empty()) messages.push_back(c.name + u": its items come from the list; remove the ones typed in");
      } else if (!c.display_field.empty() || !c.value_field.empty()) {
        messages.push_back(c.name + u": DisplayField and ValueField need ItemsField or ItemsSource");
      }
      if (!c.display_field.empty() && !IsFieldRef(c.display_field))
        messages.push_back(c.name + u": display field " + Quoted(c.display_field) + u" is not a field (Name, FullName( ))");
      if (!c.value_field.empty() && !IsFieldRef(c.value_field))
        messages.push_back(c.name + u": value field " + Quoted(c.value_field) + u" is not a field (Id, Code)");
    }
    // Only a bound list takes these names, so without a source a control may use them freely.
    if (hasSource) CheckTakenNames(form, c, {u"_Fill", u"_Item", u"_Values_", u"_Source_", u"_Rows_"}, u"list", messages);
  }();
  // ValidateForm sends controls of the kind "records" to CheckNavigator instead, so any Follows
  // that arrives here sits on the wrong type.
  if (!c.follows.empty()) messages.push_back(c.name + u": only a Navigator follows a list");
}

void CheckNavigator(const FormDoc& form, const FormControl& c, std::vector<std::u16string>& messages) {
  if (!c.items_field.empty() || !c.item_type.empty() || !c.display_field.empty() || !c.value_field.empty() ||
      !c.check_field.empty())
    messages.push_back(c.name + u": a Navigator takes ItemsSource (its records) and Follows, nothing else of a list");
  if (c.items_source.empty()) {
    if (!c.follows.empty()) messages.push_back(c.name + u": Follows needs the Navigator's ItemsSource first");
  } else if (IsQualifiedName(c.items_source)) {
    if (form.data_type.empty())
      messages.push_back(c.name + u": a Navigator needs the form's DataType first, the type of its records");
  } else {
    messages.push_back(c.name + u": a Navigator's records must be an array it can change, a name (People), not " +
                       Quoted(c.items_source));
  }
  // Without ItemsSource the missing source was reported above, and there is nothing to compare the
  // followed list with.
  if (!c.follows.empty() && !c.items_source.empty()) {
    const int32_t at = NamedList_IndexOf(form, c.follows);
    const std::u16string prefix = c.name + u": follows " + Quoted(c.follows);
    if (at < 0) {
      messages.push_back(prefix + u", which is not on the form");
    } else {
      const FormControl& list = form.controls[static_cast<size_t>(at)];
      // The followed list must show the same records as the Navigator. Sources are compared
      // trimmed and without regard to case, so " People" and "people" agree, but two different
      // spellings of one array, such as with and without a module name, don't.
      const std::u16string kind = DataSourceKindOf(list);
      if (kind != u"rows" && kind != u"items" && kind != u"grid")
        messages.push_back(prefix + u", which is no ListTree, ComboBox or DataGrid");
      else if (LowerAscii(TrimSpaces(list.items_source)) != LowerAscii(TrimSpaces(c.items_source)))
        messages.push_back(prefix + u", whose ItemsSource is not " + c.items_source);
    }
  }
  CheckTakenNames(form, c, {u"_MoveTo", u"_Refresh", u"_Current", u"_Go_", u"_FromList_", u"_ListRow_"}, u"records",
                  messages);
  // Runs once for every Navigator on the form, yet the message is given only when `c` is the first
  // of them. Two or three Navigators thus produce one message, not one each.
  int32_t navigators = 0;
  const FormControl* first = nullptr;
  for (const FormControl& other : form.controls) {
    if (DataSourceKindOf(other) != u"records") continue;
    ++navigators;
    if (!first) first = &other;
  }
  if (navigators >= 2 && first && LowerAscii(first->name) == LowerAscii(c.name))
    messages.push_back(c.name + u": a form has one Navigator");
}

void CheckItemLists(const FormDoc& form, HandlerTable& handlers, std::vector<std::u16string>& messages) {
  for (const FormControl& c : form.controls) {
    if (c.items.empty()) continue;
    const int32_t kind = ItemsKindOf(c.type);
    if (kind == ITEMS_NONE || kind == ITEMS_PAGES) {
      messages.push_back(c.name + u": can't have items");
      continue;
    }
    // Starting at -1 makes 0 the only level the first entry may have. After that an entry may go
    // one level deeper than the one before, to level 2 at most, or back out by any amount: 0, 1,
    // 2, 0 passes, while 0, 2 skips a level and is refused.
    int32_t previous = -1;
    for (const FormItem& item : c.items) {
      if (IsMenuItemsKind(kind)) {
        if (previous < 0 && item.level != 0)
          messages.push_back(c.name + (kind == ITEMS_MENUBAR ? u": the first menu item must be on the bar"
                                                             : u": the first item must be on the menu itself, not indented"));
        if (kind == ITEMS_MENUBAR && item.level == 0 && item.text == u"-")
          messages.push_back(c.name + u": a separator can't be on the bar");
        if (item.level > 2 || item.level > previous + 1)
          messages.push_back(c.name + u": " + Quoted(item.text) + u" is indented too far");
        previous = item.level;
        VX_CHORD chord{};
        // Only whether the text parses counts here; the chord itself is dropped.
        if (!item.key.empty() && !vxKeys_Parse(std::u16string_view(item.key), &chord))
          messages.push_back(c.name + u": " + Quoted(item.key) +
                             u" isn't a shortcut (modifiers and a key joined by +: Ctrl+S, Ctrl+Shift+F5, Alt+Enter)");
        // A menu entry has no kind (a separator is the text "-"), and its
        // command id is its place: an id of the file numbers only the texts
        // of a translated form. (The reader numbers entries without an id by
        // their place, so only an id of the file differs from it.)
        if (!item.kind.empty())
          messages.push_back(c.name + u": no menu item kind " + Quoted(item.kind) +
                             u" (a menu item has none; a separator's text is \"-\")");
        // The place is worked out from the item's address in its vector, and the control's index
        // below likewise. Both loops must therefore go by reference; with copies these
        // subtractions would have no meaning.
        const int32_t place = static_cast<int32_t>(&item - c.items.data());
        // In a form that isn't translated, the third entry may carry id 2, its own place, or a
        // negative id, which means none. An id of 7 there is refused, and the message gives the
        // number CommandId works out instead.
        if (item.id >= 0 && item.id != place && !form.translate)
          messages.push_back(c.name + u": " + Quoted(item.text) + u" can't choose its id " +
                             vx::U16(std::to_string(item.id)) + u": the Command handler receives " +
                             vx::U16(std::to_string(
                                 CommandId(form, static_cast<int32_t>(&c - form.controls.data()), place))));
      } else if (kind == ITEMS_TOOLBAR) {
        if (!FindWord(kToolbarItemKinds, item.kind))
          messages.push_back(c.name + u": no toolbar item kind " + Quoted(item.kind) +
                             ValidNames(ToolbarItemKinds(), u"none for a command"));
      } else if (kind == ITEMS_ICONPANEL) {
        if (!FindWord(kIconPanelItemKinds, item.kind))
          messages.push_back(c.name + u": no icon panel item kind " + Quoted(item.kind) +
                             ValidNames(IconPanelItemKinds(), u"none for a toggle"));
      } else if (kind == ITEMS_GRID) {
        if (!IsGridColumnKind(item.kind))
          messages.push_back(c.name + u": no DataGrid column kind " + Quoted(item.kind) +
                             ValidNames(GridColumnKinds()));
        // The lookups for align, summary and mask kind give an empty text for a name they don't
        // know, which serves as the test. Empty settings are skipped first, since they stand for
        // the default and would otherwise look unknown.
        if (!item.align.empty() && GridAlignConstant(item.align).empty())
          messages.push_back(c.name + u": no DataGrid column align " + Quoted(item.align) +
                             ValidNames(GridAlignNames(), u"none for the kind's"));
        if (!item.summary.empty() && SummaryConstant(item.summary).empty())
          messages.push_back(c.name + u": no DataGrid column summary " + Quoted(item.summary) +
                             ValidNames(SummaryNames(), u"none"));
        if (!item.mask_kind.empty() && MaskKindConstant(item.mask_kind).empty())
          messages.push_back(c.name + u": no DataGrid column mask kind " + Quoted(item.mask_kind) +
                             ValidNames(MaskKindNames(), u"none"));
        if (!item.mask_kind.empty() && item.mask.empty())
          messages.push_back(c.name + u": a column's MaskKind needs a Mask");
      }
      // Stands outside the choice by kind, so a negative MinWidth or Fill is refused on a menu
      // entry as well as on a grid column.
      if (item.min_width < 0 || item.fill < 0) messages.push_back(c.name + u": a column's MinWidth and Fill are 0 or more");
      // An item's handler takes the parameters the generated half declares
      // for its kind (a status-bar panel's click count).
      if (!item.handler.empty())
        CheckHandler(handlers, c.name, u"item " + Quoted(item.text), item.handler, ItemHandlerParams(kind), messages);
    }
  }
}

void CheckControlSettings(const FormDoc& form, const FormNameIndex& names, size_t index, const ControlDef& def,
                          std::vector<std::u16string>& messages) {
  const FormControl& c = form.controls[index];
  if (!c.context_menu.empty()) {
    if (IsComponentType(c.type))
      messages.push_back(c.name + u": a " + std::u16string(TypeName(def)) + u" has no context menu");
    else
      CheckContextMenu(form, names, c.name, c.context_menu, messages);
  }
  CheckBadge(form, names, index, messages);
  CheckPlacement(form, names, index, def, messages);
  // Both parts are needed, and either one missing gives the same single message. The comparison is
  // with the type name exactly as written.
  if (c.type == u"Custom" && (!IsIdentifier(c.custom_type) || c.custom_module.empty()))
    messages.push_back(c.name + u": a custom control needs the name of its type and the module it's in");
  CheckProperties(c, def, messages);
  CheckColors(c, def, messages);
  CheckReport(form, c, messages);
  CheckFieldBinding(form, c, def, messages);
}

bool AlreadyReported(const std::vector<std::u16string>& messages, size_t start, const std::u16string& text) {
  // Two texts count as the same problem when an earlier message starts with this text, or when
  // both have the same owner and the earlier one holds the same quoted value. For "btnOK: bind 'a
  // b' is wrong" the colon is at 5, so the first 7 units "btnOK: " must agree and "'a b'" must
  // occur somewhere. The quotes are part of the search, so 'a' isn't found in 'ab'. A text without
  // an owner or a quoted value can match by its start alone.
  const size_t colon = text.find(u": ");
  const size_t open = text.find(u'\'');
  const size_t close = open == std::u16string::npos ? open : text.find(u'\'', open + 1);
  for (size_t i = start; i < messages.size(); ++i) {
    const std::u16string& m = messages[i];
    if (m.starts_with(text)) return true;
    if (colon == std::u16string::npos || close == std::u16string::npos) continue;
    if (m.compare(0, colon + 2, text, 0, colon + 2) == 0 &&
        m.find(text.substr(open, close - open + 1)) != std::u16string::npos)
      return true;
  }
  return false;
}

}  // namespace

bool ReservedWords(std::u16string_view word) {
  // The list is in capitals, so the word is raised before the search. The view points into the
  // temporary UpperText returns, which lives until the end of the full expression and thus through
  // the search.
  return std::binary_search(std::begin(kReservedWords), std::end(kReservedWords), std::u16string_view(UpperText(word)));
}

std::u16string IdentifierProblem(std::u16string_view name) {
  // The result is the rest of a sentence that callers put after the quoted name, and empty when
  // the name can be used. The first rule broken decides, so "end" is called a reserved word
  // without the catalogue being consulted.
  if (!IsIdentifier(name)) return u"is not an identifier";
  if (ReservedWords(name)) return u"is a reserved word";
  const std::u16string lower = LowerAscii(name);
  if (lower == u"nullptr") return u"is vexa's null pointer constant";
  if (IsOneOf(kFormMembers, lower)) return u"is already a member of every form";
  if (IsOneOf(kToolkitNames, lower)) return u"is the name of a control type or module";
  // The catalogue's type and module names, lower-cased once (again only
  // when the catalogue has grown): every control's name is checked here.
  static std::unordered_set<std::u16string> typeNames;
  // No catalogue has -1 entries, so the first call fills the set. Later calls compare the count
  // alone and build the set again when it differs.
  static int32_t typeCount = -1;
  if (typeCount != ControlDefCount()) {
    typeNames.clear();
    typeCount = ControlDefCount();
    for (int32_t i = 0; i < typeCount; ++i)
      if (const ControlDef* def = ControlDefAt(i)) {
        // Both spellings of a type are taken, so for a button neither Button nor vxButton can
        // serve as a name, in any case.
        typeNames.insert(LowerAscii(def->DisplayName));
        typeNames.insert(LowerAscii(def->ToolkitType));
      }
  }
  if (typeNames.count(lower)) return u"is the name of a control type or module";
  return u"";
}

bool IsFontRole(std::u16string_view text) {
  for (std::u16string_view role : {u"UI", u"UI_SMALL", u"UI_BOLD", u"UI_LARGE", u"GLYPH", u"GLYPH_LARGE", u"MONO"})
    if (text == role) return true;
  return false;
}

bool IsGlyphFontSize(std::u16string_view text) {
  // At most three digits keep the value at 999 or below, so the sum can't overflow. "006" is read
  // as 6 and passes; 5 and 201 are out of range, and a sign or a point fails the digit test.
  if (text.empty() || text.size() > 3) return false;
  int32_t value = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return false;
    value = value * 10 + (c - u'0');
  }
  return value >= 6 && value <= 200;
}

std::u16string CheckPropertyValue(const KeyValue& entry, PropType type, std::u16string_view map) {
  // The kind alone is not enough: an edit can give an entry a text the
  // writer could not spell bare ("007", "3.", ".5", 20 digits), which would
  // then be saved as a quoted text and no longer be a number.
  const bool wholeNumber = entry.kind == KIND_INT && IsTomlIntegerText(entry.value);
  if (type == PROP_BOOL)
    return entry.kind == KIND_BOOL && (entry.value == u"true" || entry.value == u"false") ? u""
                                                                                          : u"must be true or false";
  if (type == PROP_INT) return wholeNumber ? u"" : u"must be a whole number";
  // A number property takes a whole number too, so 3 passes here as well as 3.5, while a
  // whole-number property refuses 3.5.
  if (type == PROP_FLOAT)
    return wholeNumber || (entry.kind == KIND_FLOAT && IsFiniteTomlNumber(entry.value)) ? u"" : u"must be a number";
  if (type == PROP_ENUM) {
    // The map is a list such as "Left=0,Right=1". The comma put in front lets the first name be
    // found like the others: "Left" is searched as ",Left=", so neither "eft" nor "Lef" matches.
    // The names are matched with their exact case.
    const std::u16string names = u"," + std::u16string(map);
    if (entry.kind == KIND_TEXT && names.find(u"," + entry.value + u"=") != std::u16string::npos) return u"";
    return u"must be one of " + std::u16string(map);
  }
  if (type == PROP_COLOR) {
    const std::u16string& v = entry.value;
    // Three to ten units are the &h and one to eight hex digits: "&hF" and "&hFF336699" pass, "&h"
    // alone doesn't. The length is tested before the first two units are read, so a short text is
    // never read past its end.
    bool ok = entry.kind == KIND_TEXT && v.size() >= 3 && v.size() <= 10 && v[0] == u'&' && (v[1] == u'h' || v[1] == u'H');
    for (size_t i = 2; ok && i < v.size(); ++i) ok = IsHexDigit(v[i]);
    return ok ? u"" : u"must be a colour such as &hFF336699";
  }
  if (type == PROP_FONT) {
    // GlyphFont alone may give a size in place of a role, so "12" passes there and is refused for
    // another font property.
    const bool ok = entry.kind == KIND_TEXT &&
                    ((entry.key == u"GlyphFont" && IsGlyphFontSize(entry.value)) || IsFontRole(entry.value));
    return ok ? u"" : u"must be a font role (UI, UI_BOLD, MONO, ...)";
  }
  // Whatever type is left is stored as text, so a bare number or boolean is refused; only a list
  // has its content looked at as well.
  if (entry.kind != KIND_TEXT) return u"must be a string";
  if (type == PROP_LIST) return CheckListValue(entry.value, map);
  return u"";
}

void ValidateForm(const FormDoc& form, std::u16string_view moduleName, std::vector<std::u16string>& messages) {
  // `messages` may hold texts from before this run. AlreadyReported starts behind them, so a new
  // problem isn't swallowed by an older message.
  const size_t start = messages.size();
  for (const std::u16string& p : form.problems) messages.push_back(p);
  const FormNameIndex names(form);
  if (!form.context_menu.empty()) CheckContextMenu(form, names, u"form", form.context_menu, messages);
  CheckFormSettings(form, moduleName, messages);

  const GeneratedNames generated = NamesOfGeneratedHalf(form);
  HandlerTable handlers{names, {}, {}, {}};
  handlers.generated.insert(generated.fixed.begin(), generated.fixed.end());
  handlers.generated.insert(generated.procedures.begin(), generated.procedures.end());
  // The copy has to be taken before the members are added. Controls are checked against the fixed
  // names and procedures, handlers against the members too; taken later, the copy would refuse
  // controls for clashes that are left to the checks of the single features.
  const std::unordered_set<std::u16string> hideControls = handlers.generated;
  handlers.generated.insert(generated.members.begin(), generated.members.end());
  CollectParameters(form, handlers);
  for (const KeyValue& e : form.events) {
    if (IsFormEvent(e.key)) CheckHandler(handlers, u"form", e.key, e.value, FormEventParams(e.key), messages);
    else messages.push_back(u"form: no event " + Quoted(e.key) + ValidNames(FormEventNames()));
  }
  for (size_t i = 0; i < form.controls.size(); ++i) {
    CheckControlNames(form, names, i, moduleName, hideControls, messages);
    const FormControl& c = form.controls[i];
    const ControlDef* def = LookupControlType(c.type);
    // Without a definition none of the checks that follow can be made, so the unknown type stands
    // for them all. CheckItemLists still visits the control afterwards, as it goes through the
    // whole form by itself.
    if (!def) {
      messages.push_back(c.name + u": unknown control type " + Quoted(c.type) + ValidNames(ControlTypeNames()));
      continue;
    }
    CheckControlSettings(form, names, i, *def, messages);
    CheckValueRules(c, *def, messages);
    if (DataSourceKindOf(c) == u"records") CheckNavigator(form, c, messages);
    else CheckListBinding(form, c, *def, messages);
    CheckSecondBinding(c, *def, messages);
    CheckControlEvents(handlers, c, *def, messages);
  }
  // Items come after all events, and orphans after the items, in the same order as in
  // CollectParameters. When two uses of a handler differ in their parameters, the message
  // therefore falls on the later one: on an orphan rather than on a live binding.
  CheckItemLists(form, handlers, messages);
  for (const OrphanHandler& o : form.orphans) CheckHandler(handlers, u"orphan", u"", o.handler, o.params, messages);

  // What the generator writes into code as it stands. A problem the checks
  // above reported already (the same owner and the same quoted value, or
  // the same words) is not given twice.
  std::vector<std::u16string> nameProblems;
  CheckFormNames(form, moduleName, nameProblems);
  // Each text added here is itself searched for the next one, so repeats within `nameProblems` are
  // dropped too.
  for (std::u16string& n : nameProblems) {
    if (!AlreadyReported(messages, start, n)) messages.push_back(std::move(n));
  }
}

std::u16string FormSizeProblem(const FormDoc& form) {
  // A form needs at least 1 in each direction, while ControlSizeProblem lets a control have 0 and
  // refuses only negative sizes.
  if (form.width < 1 || form.height < 1) return u"form: width and height must be positive";
  return {};
}

std::u16string ControlSizeProblem(const FormControl& control) {
  if (control.w < 0 || control.h < 0) return control.name + u": width and height can't be negative";
  return {};
}

std::u16string FirstSizeProblem(const FormDoc& form, const std::vector<int32_t>& changed) {
  std::u16string problem = FormSizeProblem(form);
  // Looks at the form and the listed controls only and stops at the first problem. The entries of
  // `changed` are used as indices without a range test, so they must be valid for this form.
  for (size_t k = 0; k < changed.size() && problem.empty(); ++k)
    problem = ControlSizeProblem(form.controls[static_cast<size_t>(changed[k])]);
  return problem;
}

std::u16string FirstNewFormProblem(const FormDoc& current, const FormDoc& changed, std::u16string_view moduleName) {
  return FirstNewFormProblem(current, changed, static_cast<bool*>(nullptr), moduleName);
}

std::vector<std::u16string> FormProblems(const FormDoc& form, std::u16string_view moduleName) {
  std::vector<std::u16string> messages;
  ValidateForm(form, moduleName, messages);
  return messages;
}

std::u16string FirstNewProblem(const std::vector<std::u16string>& current, std::vector<std::u16string>& changed) {
  // Only whole, equal texts count as known. With A and B before and B and C after, C is returned;
  // a known problem whose quoted value changed is a new text and is returned as well. The text is
  // moved out, so the caller's `changed` must not be read for it afterwards.
  for (std::u16string& text : changed)
    if (std::find(current.begin(), current.end(), text) == current.end()) return std::move(text);
  return u"";
}

std::u16string FirstNewFormProblem(const FormDoc& current, const FormDoc& changed, bool* changedSound,
                                   std::u16string_view moduleName) {
  // A changed form without problems adds none: the usual edit checks one form.
  std::vector<std::u16string> after = FormProblems(changed, moduleName);
  // Set before the early return, so a caller that asks gets its answer either way. It speaks of
  // the changed form as a whole: with only old problems left the result is empty, yet the form
  // isn't sound.
  if (changedSound) *changedSound = after.empty();
  if (after.empty()) return u"";
  return FirstNewProblem(FormProblems(current, moduleName), after);
}

}  // namespace vx
