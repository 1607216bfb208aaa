/*
 * Decides which C names vexa cannot take unchanged, and builds the adjusted names and the report
 * text for renames. Each check folds the case of the name first, so a C name clashes whatever its
 * spelling, while the text handed back keeps the C capitals. How strict a check is depends on
 * where the name will stand: a value name is held against more words than a type name, and a field
 * name against a short list unless the caller asks for more. The word sets are constant, so the
 * answers do not depend on the order of calls.
 */
#include "src/cimport/names.h"

#include <string_view>
#include <unordered_set>

#include "src/base/text.h"
#include "symbols/resolve/resolve.h"

namespace vexa {

namespace {

using WordSet = std::unordered_set<std::string_view>;

// Entries here and in the next two sets must be upper case, because ReservedWordClass looks them
// up with an upper-cased name; a lower-case entry would never match. The views point at string
// literals, which live as long as the program.
const WordSet kOperatorWords = {"AND", "ANDALSO", "DELETE", "EQV", "IMP", "MOD", "NEW",
                                "NOT", "OR",      "ORELSE", "SHL", "SHR", "XOR"};
const WordSet kKeywords = {
    "ABS",        "ABSTRACT", "ALIAS",     "ANY",      "AS",        "ASM",       "BASE",      "BOOLEAN",  "BYREF",
    "BYTE",       "BYVAL",    "CALL",      "CASE",     "CAST",      "CBOOL",     "CBYTE",     "CDBL",     "CDECL",
    "CINT",       "CLASS",    "CLNG",      "CLNGINT",  "COMMON",    "CONST",     "CONSTRUCTOR", "CONTINUE", "CPTR",
    "CSHORT",     "CSIGN",    "CSNG",      "CUBYTE",   "CUINT",     "CULNG",     "CULNGINT",  "CUNSG",    "CUSHORT",
    "CVA_ARG",    "CVA_COPY", "CVA_END",   "CVA_START", "DECLARE",  "DESTRUCTOR", "DIM",      "DO",       "DOUBLE",
    "ELSE",       "ELSEIF",   "END",       "ENDIF",    "ENUM",      "EXIT",      "EXPORT",    "EXTENDS",  "EXTERN",
    "FIX",        "FOR",      "FRAC",      "FUNCTION", "GOTO",      "IF",        "IIF",       "IMPLEMENTS", "IMPORT",
    "INT",        "INTEGER",  "IS",        "LET",      "LIB",       "LONG",      "LONGINT",   "LOOP",     "NAMESPACE",
    "NEXT",       "OPERATOR", "OVERLOAD",  "PASCAL",   "POINTER",   "PRIVATE",   "PROCPTR",   "PROPERTY", "PROTECTED",
    "PTR",        "PUBLIC",   "REM",       "RETURN",   "SCOPE",     "SELECT",    "SGN",       "SHARED",   "SHORT",
    "SINGLE",     "STATIC",   "STDCALL",   "STEP",     "STRING",    "SUB",       "THEN",      "TO",       "TYPE",
    "TYPEOF",     "UBYTE",    "UINTEGER",  "ULONG",    "ULONGINT",  "UNION",     "UNSIGNED",  "UNTIL",    "USHORT",
    "USING",      "USTRING",  "VAR",       "VA_FIRST", "VIRTUAL",   "WEND",      "WHILE",     "WITH",     "WSTRING",
    "ZSTRING",    "__FASTCALL", "__THISCALL"};
// Kept apart from the keywords because these words bar a value name but not a type name.
const WordSet kIntrinsicWords = {
    "ACCESS",  "ACOS",    "APPEND",   "ASC",      "ASIN",     "ATAN2",     "ATN",      "BINARY",  "CHR",
    "CIRCLE",  "CLOSE",   "COLOR",    "COS",      "CVD",      "CVI",       "CVL",      "CVLONGINT", "CVS",
    "CVSHORT", "DATA",    "DEFBYTE",  "DEFDBL",   "DEFINED",  "DEFINT",    "DEFLNG",   "DEFLONGINT", "DEFSHORT",
    "DEFSNG",  "DEFSTR",  "DEFUBYTE", "DEFUINT",  "DEFULNG",  "DEFULONGINT", "DEFUSHORT", "DRAW",  "DYNAMIC",
    "ENCODING", "ERASE",  "ERR",      "ERROR",    "EXP",      "EXPLICIT",  "FIELD",    "GET",     "GOSUB",
    "IMAGECREATE", "INCLUDE", "INPUT", "INSTR",   "INSTRREV", "LBOUND",    "LCASE",    "LEN",     "LINE",
    "LOCAL",   "LOCK",    "LOG",      "LPRINT",   "LSET",     "LTRIM",     "MID",      "MKD",     "MKI",
    "MKL",     "MKLONGINT", "MKS",    "MKSHORT",  "NAME",     "ON",        "OPEN",     "OPTION",  "OUTPUT",
    "PAINT",   "PALETTE", "PEEK",     "POINT",    "POKE",     "PRESERVE",  "PRESET",   "PRINT",   "PSET",
    "PUT",     "RANDOM",  "READ",     "REDIM",    "RESTORE",  "RESUME",    "RSET",     "RTRIM",   "SADD",
    "SCREEN",  "SEEK",    "SIN",      "SIZEOF",   "SPC",      "SQR",       "STR",      "STRPTR",  "SWAP",
    "TAB",     "TAN",     "THREADCALL", "TRIM",   "UBOUND",   "UCASE",     "UNLOCK",   "VARPTR",  "VIEW",
    "WCHR",    "WIDTH",   "WINDOW",   "WINPUT",   "WRITE",    "WSTR"};
// Lower case, like the two sets below, to match the AsciiLower lookups. Each entry is in
// kBuiltinProcedures too; this shorter list serves type names and fields, which can be tested
// without that larger set.
const WordSet kBuiltinMacros = {"assert", "assertwarn", "bit",    "bitreset", "bitset",   "hibyte", "hiword",
                                "lobyte", "loword",     "offsetof", "rgb",    "rgba",     "va_arg", "va_next"};
// Consulted for value names. It also holds words such as "true" and "false", so ImportCMacros
// skips an alias macro named TRUE instead of defining it.
const WordSet kBuiltinProcedures = {
    "allocate",   "assert",      "assertwarn",  "beep",       "bin",         "bit",          "bitreset",
    "bitset",     "bload",       "bsave",       "callocate",  "chain",       "chdir",        "clear",
    "cls",        "command",     "condbroadcast", "condcreate", "conddestroy", "condsignal", "condwait",
    "csrlin",     "curdir",      "cva_list",    "date",       "deallocate",  "dir",          "dylibfree",
    "dylibload",  "dylibsymbol", "environ",     "eof",        "erfn",        "erl",          "ermn",
    "exec",       "exepath",     "flip",        "fre",        "freefile",    "getjoystick",  "getkey",
    "getmouse",   "hex",         "hibyte",      "hiword",     "imageconvertrow", "imagedestroy", "imageinfo",
    "inkey",      "inp",         "kill",        "left",       "lobyte",      "loc",          "locate",
    "lof",        "loword",      "lpos",        "mkdir",      "multikey",    "mutexcreate",  "mutexdestroy",
    "mutexlock",  "mutexunlock", "oct",         "offsetof",   "out",         "pcopy",        "pmap",
    "pointcoord", "pos",         "randomize",   "reallocate", "reset",       "rgb",          "rgba",
    "right",      "rmdir",       "rnd",         "run",        "screencontrol", "screencopy", "screenevent",
    "screenglproc", "screeninfo", "screenlist", "screenlock", "screenptr",   "screenres",    "screenset",
    "screensync", "screenunlock", "setdate",    "setenviron", "setmouse",    "settime",      "shell",
    "sleep",      "space",       "stop",        "system",     "threadcreate", "threadwait",  "time",
    "timer",      "va_arg",      "va_next",     "wait",       "wbin",        "whex",         "windowtitle",
    "woct",       "wspace",      "true",        "false",      "object"};
// Words that force a suffix on a field even without the value check. Other keywords may stay:
// "type" is not listed, so it remains "type" unless valueCheck is set.
const WordSet kFieldWords = {"and", "andalso", "as",    "const",     "declare", "delete", "dim",  "enum",
                             "eqv", "imp",     "mod",   "new",       "not",     "or",     "orelse", "private",
                             "protected", "public", "redim", "rem", "shl",    "shr",    "static", "xor"};

}  // namespace

// Returns 0 for an operator word, 1 for a keyword, 2 for an intrinsic word and -1 for none.
// Callers compare these numbers directly, so renumbering them changes which names are altered.
int ReservedWordClass(const std::string& name) {
  const std::string u = AsciiUpper(name);
  if (kOperatorWords.count(u)) return 0;
  if (kKeywords.count(u)) return 1;
  if (kIntrinsicWords.count(u)) return 2;
  return -1;
}

bool TypeNameNeedsChange(const std::string& name) {
  const int c = ReservedWordClass(name);
  const std::string l = AsciiLower(name);
  // Class 2 is let through: a C type "Point" keeps its name, although the same word as a value
  // needs a change. "cva_list" and "object" are spelled out because kBuiltinProcedures is not
  // consulted here, so a type named "left" also passes.
  return c == 0 || c == 1 || l == "cva_list" || l == "object" || kBuiltinMacros.count(l) != 0;
}

// Any reserved class counts here, including the intrinsic words that types may use.
// BindingParamName answers a hit with a suffix, whereas ImportCMacros drops the alias, since an
// alias must keep the macro's own name.
bool ValueNameNeedsChange(const std::string& name) {
  return ReservedWordClass(name) >= 0 || kBuiltinProcedures.count(AsciiLower(name)) != 0;
}

bool StorageNameNeedsChange(const std::string& name) {
  bool redeclarable = false;
  // The call needs the second argument, but its result is ignored: a match counts whether or not
  // the flag is set.
  return IsBuiltinProcName(AsciiLower(name), redeclarable);
}

std::string BindingFieldName(const std::string& name, bool valueCheck) {
  const std::string l = AsciiLower(name);
  // Returns at once, so "and" becomes "and_" and gains no second underscore from the value check,
  // which it would also fail.
  if (kFieldWords.count(l)) return name + "_";
  std::string out = name;
  if (kBuiltinMacros.count(l)) out += "_";
  // Tests the original name rather than the suffixed one, so the suffixes add up: "rgb" gives
  // "rgb_" without valueCheck and "rgb__" with it, while "left" gives "left" and "left_".
  if (valueCheck && ValueNameNeedsChange(name)) out += "_";
  return out;
}

// An unnamed parameter stays unnamed instead of turning into a lone underscore. Otherwise "len"
// becomes "len_" and "count" is returned as it is.
std::string BindingParamName(const std::string& name) {
  if (name.empty()) return name;
  return ValueNameNeedsChange(name) ? name + "_" : name;
}

std::string RenameReportLine(int kind, const std::string& cName, const std::string& bindingName, int reason) {
  // The labels are padded to nine characters so that the names line up in the report. Any kind
  // other than 0, 1 or 2 reads as a constant.
  const char* label = kind == 0 ? "type     " : kind == 1 ? "procedure" : kind == 2 ? "variable " : "constant ";
  // Kind 2 with "len", "len_" and reason 0 ends in "len -> len_  (vexa reserved)"; every reason
  // but 1 gets that ending. The label is made a std::string first because two C strings cannot be
  // joined with +.
  return std::string(label) + "  " + cName + " -> " + bindingName + "  " +
         (reason == 1 ? "(case-insensitive collision)" : "(vexa reserved)");
}

}  // namespace vexa
