// The runtime prelude: vexa source parsed into every unit as "<builtin>".
// It declares the base type object, the runtime procedures programs call by
// name (inside one EXTERN "C" block), fixed-width type names, nullptr and
// the string-slice types.
#include <string>

#include "src/parse/prelude.h"

namespace vexa {

namespace {

// One row becomes one declare line in RuntimePrelude, in table order. The strings are pasted in as
// they stand, so they must be valid vexa source.
struct PreludeProc {
  // Chooses between function and sub, and alone decides whether a result is written.
  bool isFunction;
  // Adds the overload word. It serves names with more than one row, such as sleep, whose sub and
  // function forms lead to different runtime procedures.
  bool overload;
  // Made of letters, digits and underscores: PreludeProcNames ends a name at the first other
  // character.
  const char* name;
  // Goes into the alias clause. Two names may share one: screencopy and flip both lead to
  // vx_GfxFlip.
  const char* link;
  // Pasted between the parentheses, so an empty string gives "()". Default values belong here too,
  // with their quotes escaped for C++, as in the cmd parameter of shell.
  const char* params;  // written as in a parameter list
  // A function row needs a type here, since " as " is written whatever this holds; a sub row's is
  // not read.
  const char* result;  // "" for a sub
};

// The line parameter of the assertion procedures is 64-bit, as the runtime
// procedure they call takes it.
constexpr PreludeProc kPreludeProcs[] = {
    {true, false, "kill", "vx_FileKill", "byref f as const string", "long"},
    {false, false, "__vxa_assert", "vx_Assert", "byval f as zstring ptr, byval ln as longint, byval fn as zstring ptr, byval ex as zstring ptr", ""},
    {false, false, "__vxa_assertwarn", "vx_AssertWarn", "byval f as zstring ptr, byval ln as long, byval fn as zstring ptr, byval ex as zstring ptr", ""},
    {true, false, "mkdir", "vx_MkDir", "byref d as const string", "long"},
    {true, false, "rmdir", "vx_RmDir", "byref d as const string", "long"},
    {true, false, "chdir", "vx_ChDir", "byref d as const string", "long"},
    {true, false, "curdir", "vx_CurDir", "", "string"},
    {true, false, "shell", "vx_Shell", "byref cmd as const string = \"\"", "long"},
    {true, false, "exepath", "vx_ExePath", "", "string"},
    {true, false, "exec", "vx_Exec", "byref f as const string, byref args as const string", "long"},
    {true, false, "environ", "vx_GetEnviron", "byref n as const string", "string"},
    {true, false, "setenviron", "vx_SetEnviron", "byref s as const string", "long"},
    {true, false, "command", "vx_Command", "byval n as long = -1", "string"},
    {true, false, "timer", "vx_Timer", "", "double"},
    {true, false, "date", "vx_Date", "", "string"},
    {true, false, "time", "vx_Time", "", "string"},
    {true, false, "inkey", "vx_Inkey", "", "string"},
    {true, false, "eof", "vx_FileEof", "byval f as long", "long"},
    {true, false, "lof", "vx_FileSize", "byval f as long", "longint"},
    {true, false, "loc", "vx_FileLocation", "byval f as long", "longint"},
    {true, false, "lpos", "vx_LPos", "byval f as long", "long"},
    {true, false, "inp", "vx_In", "byval port as ushort", "long"},
    {true, false, "rnd", "vx_Rnd", "byval n as single = 1.0", "double"},
    {true, false, "fre", "vx_GetMemAvail", "byval n as long = 0", "uinteger"},
    {true, false, "csrlin", "vx_GetY", "", "long"},
    {true, false, "pos", "vx_GetX", "", "long"},
    {true, true, "pos", "vx_Pos", "byval n as long", "long"},
    {true, false, "freefile", "vx_FileFree", "", "long"},
    {true, false, "err", "vx_ErrorGetNum", "", "long"},
    {true, false, "erl", "vx_ErrorGetLineNum", "", "long"},
    {true, false, "erfn", "vx_ErrorGetFuncName", "", "zstring ptr"},
    {true, false, "ermn", "vx_ErrorGetModName", "", "zstring ptr"},
    {false, false, "vx_assert", "vx_Assert", "byval fil as zstring ptr, byval lin as longint, byval fun as zstring ptr, byval msg as zstring ptr", ""},
    {false, false, "beep", "vx_Beep", "", ""},
    {false, false, "cls", "vx_Cls", "byval mode as long = -65536", ""},
    {false, false, "randomize", "vx_Randomize", "byval seed as double = -1.0, byval algorithm as long = 0", ""},
    {true, false, "locate", "vx_Locate", "byval row as long = 0, byval col as long = 0, byval cursor as long = -1, byval a4 as long = 0, byval a5 as long = 0", "long"},
    {false, true, "sleep", "vx_Sleep", "byval ms as long = -1", ""},
    {true, true, "sleep", "vx_SleepEx", "byval ms as long, byval k as long", "long"},
    {true, false, "threadcreate", "vx_ThreadCreate", "byval proc_ as any ptr, byval param as any ptr = 0, byval stacksize as integer = 0", "any ptr"},
    {false, false, "threadwait", "vx_ThreadWait", "byval h as any ptr", ""},
    {true, false, "mutexcreate", "vx_MutexCreate", "", "any ptr"},
    {false, false, "mutexdestroy", "vx_MutexDestroy", "byval m as any ptr", ""},
    {false, false, "mutexlock", "vx_MutexLock", "byval m as any ptr", ""},
    {false, false, "mutexunlock", "vx_MutexUnlock", "byval m as any ptr", ""},
    {true, false, "condcreate", "vx_CondCreate", "", "any ptr"},
    {false, false, "conddestroy", "vx_CondDestroy", "byval m as any ptr", ""},
    {false, false, "condsignal", "vx_CondSignal", "byval m as any ptr", ""},
    {false, false, "condbroadcast", "vx_CondBroadcast", "byval m as any ptr", ""},
    {false, false, "condwait", "vx_CondWait", "byval m as any ptr, byval x as any ptr", ""},
    {true, false, "screenres", "vx_GfxScreenRes", "byval w as long, byval h as long, byval depth as long = 8, byval pages as long = 1, byval flags as long = 0, byval refresh as long = 0", "long"},
    {true, false, "screenset", "vx_GfxPageSet", "byval work as long = -1, byval visible as long = -1", "long"},
    {true, false, "screencopy", "vx_GfxFlip", "byval src as long = -1, byval dst as long = -1", "long"},
    {true, false, "flip", "vx_GfxFlip", "byval src as long = -1, byval dst as long = -1", "long"},
    {false, false, "screenlock", "vx_GfxLock", "", ""},
    {false, false, "screenunlock", "vx_GfxUnlock", "byval start as long = -1, byval finish as long = -1", ""},
    {true, false, "screensync", "vx_GfxWaitVSync", "", "long"},
    {true, false, "screenptr", "vx_GfxScreenPtr", "", "any ptr"},
    {true, false, "screenevent", "vx_GfxEvent", "byval e as any ptr = 0", "long"},
    {true, false, "screenglproc", "vx_GfxGetGLProcAddress", "byval nm as zstring ptr", "any ptr"},
    {false, false, "windowtitle", "vx_GfxSetWindowTitle", "byref t as const string", ""},
    {false, false, "imagedestroy", "vx_GfxImageDestroy", "byval img as const any ptr", ""},
    {false, false, "imageconvertrow", "vx_GfxImageConvertRow", "byval src as any ptr, byval srcbpp as long, byval dst as any ptr, byval dstbpp as long, byval w as long, byval isrgba as long = 1", ""},
    {true, false, "multikey", "vx_Multikey", "byval sc as long", "long"},
    {true, false, "setmouse", "vx_SetMouse", "byval x as long = &h80000000, byval y as long = &h80000000, byval cursor as long = -1, byval clip as long = -1", "long"},
    {false, true, "screeninfo", "vx_GfxScreenInfo32", "byref w as long = 0, byref h as long = 0, byref depth as long = 0, byref bpp as long = 0, byref pitch as long = 0, byref rate as long = 0, byref driver as string = \"\"", ""},
    {false, true, "screeninfo", "vx_GfxScreenInfo64", "byref w as longint, byref h as longint, byref depth as longint = 0, byref bpp as longint = 0, byref pitch as longint = 0, byref rate as longint = 0, byref driver as string = \"\"", ""},
    {true, true, "getmouse", "vx_GetMouse", "byref x as long = 0, byref y as long = 0, byref wheel as long = 0, byref buttons as long = 0, byref clip as long = 0", "long"},
    {true, true, "getmouse", "vx_GetMouse64", "byref x as integer = 0, byref y as integer = 0, byref wheel as integer = 0, byref buttons as integer = 0, byref clip as integer = 0", "long"},
    {false, true, "screencontrol", "vx_GfxControl_i32", "byval item as long, byref a as long = &h80000000, byref b as long = &h80000000, byref c as long = &h80000000, byref d as long = &h80000000", ""},
    {false, true, "screencontrol", "vx_GfxControl_i64", "byval item as long, byref a as integer = &h80000000, byref b as integer = &h80000000, byref c as integer = &h80000000, byref d as integer = &h80000000", ""},
    {false, true, "screencontrol", "vx_GfxControl_s", "byval item as long, byref s as string", ""},
    {true, true, "imageinfo", "vx_GfxImageInfo32", "byval img as const any ptr, byref w as long = 0, byref h as long = 0, byref bpp as long = 0, byref pitch as long = 0, byref pixdata as any ptr = 0, byref a7 as long = 0", "long"},
    {true, true, "imageinfo", "vx_GfxImageInfo64", "byval img as const any ptr, byref w as longint, byref h as longint, byref bpp as longint = 0, byref pitch as longint = 0, byref pixdata as any ptr = 0, byref a7 as longint = 0", "long"},
    {true, false, "getjoystick", "vx_GfxGetJoystick", "byval id as long = 0, byref buttons as integer = 0, byref a1 as single = 0, byref a2 as single = 0, byref a3 as single = 0, byref a4 as single = 0, byref a5 as single = 0, byref a6 as single = 0, byref a7 as single = 0, byref a8 as single = 0", "long"},
};

// Becomes one alias line: the uint8 row gives "type uint8 as ubyte".
struct FixedName {
  const char* name;
  const char* type;
};

// The right-hand names follow vexa's own widths, which can differ from C++: long is the 32-bit
// type and longint the 64-bit one.
constexpr FixedName kFixedNames[] = {
    {"int8", "byte"},       {"uint8", "ubyte"},       {"int16", "short"},     {"uint16", "ushort"},
    {"int32", "long"},      {"uint32", "ulong"},      {"int64", "longint"},   {"uint64", "ulongint"},
    {"float32", "single"},  {"float64", "double"},    {"int128", "__vxa_int128"}, {"uint128", "__vxa_uint128"},
};

// One row yields two pieces of the prelude: a type with three fields and a cast operator, and
// later a short alias for it.
struct SliceType {
  const char* name;
  const char* data;
  // The whole tail of the cast declaration, with its own "as", because the wstring row returns by
  // reference and needs "byref as" where the others have a plain "as".
  const char* conversion;
  const char* alias;
};

constexpr SliceType kSliceTypes[] = {
    {"__vxa_strslice", "ubyte ptr", "as string", "slice"},
    {"__vxa_ustrslice", "ushort ptr", "as ustring", "uslice"},
    {"__vxa_wstrslice", "wstring ptr", "byref as const wstring", "wslice"},
};

}  // namespace

// Appends the sections in a fixed order: object, procedures, fixed names, nullptr, slices. Line
// ends are part of the syntax, so the pieces must keep their newlines. The kill row gives: declare
// function kill alias "vx_FileKill" (byref f as const string) as long.
std::string RuntimePrelude() {
  std::string t;
  // Two quotes open a comment in vexa. PreludeProcNames scans these headings too, so one that held
  // "declare sub" would add a false name.
  t += "'' the base type of every class\n";
  t += "type object\n  vptr as any ptr\nend type\n\n";
  t += "'' runtime procedures callable by name\n";
  // Opened once before the loop and closed once after it, so the table's procedures share a single
  // block; the types that follow stand outside it.
  t += "extern \"C\"\n";
  for (const PreludeProc& p : kPreludeProcs) {
    t += std::string("declare ") + (p.isFunction ? "function " : "sub ") + p.name;
    // Goes between name and alias: the second pos row starts "declare function pos overload
    // alias".
    if (p.overload) t += " overload";
    t += std::string(" alias \"") + p.link + "\" (" + p.params + ")";
    // A sub line ends at the parenthesis; the beep row gives: declare sub beep alias "vx_Beep" ().
    if (p.isFunction) t += std::string(" as ") + p.result;
    t += "\n";
  }
  t += "end extern\n\n";
  t += "'' fixed-width type names\n";
  for (const FixedName& f : kFixedNames) t += std::string("type ") + f.name + " as " + f.type + "\n";
  t += "\nconst nullptr as any ptr = 0\n\n";
  t += "'' string slices\n";
  // The first row gives type __vxa_strslice with __data as ubyte ptr, then the two fields common
  // to the rows, then "declare operator cast () as string".
  for (const SliceType& s : kSliceTypes) {
    t += std::string("type ") + s.name + "\n  __data as " + s.data + "\n  __len as integer\n  __anchor as any ptr\n";
    t += std::string("  declare operator cast () ") + s.conversion + "\nend type\n";
  }
  // A separate pass, so the aliases come after the last slice type has been closed; the first is
  // "type slice as __vxa_strslice".
  for (const SliceType& s : kSliceTypes) t += std::string("type ") + s.alias + " as " + s.name + "\n";
  return t;
}

// Reads the names back out of the generated text rather than the table, so the list follows what
// is really declared. The whole prelude is built and scanned again at each call.
std::string PreludeProcNames() {
  std::string text = RuntimePrelude();
  // Changes A to Z alone, whatever the locale, so that the lower-case comparisons below match.
  for (char& ch : text)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  // The opening bar gives the first name a bar on both sides, like the rest.
  std::string result = "|";
  // Starting at 1 loses nothing, as the text opens with a comment.
  size_t at = 1;
  for (;;) {
    size_t d = text.find("declare ", at);
    if (d == std::string::npos) break;
    // 8 is the length of "declare " with its blank.
    size_t kindStart = d + 8;
    size_t blank = text.find(' ', kindStart);
    if (blank == std::string::npos) break;
    std::string kind = text.substr(kindStart, blank - kindStart);
    // Passes over the "declare operator cast" lines of the slice types.
    if (kind == "sub" || kind == "function") {
      size_t end = blank + 1;
      // Stops at the blank before overload or alias.
      while (end < text.size() && ((text[end] >= 'a' && text[end] <= 'z') || (text[end] >= '0' && text[end] <= '9') ||
                                   text[end] == '_'))
        ++end;
      std::string name = text.substr(blank + 1, end - blank - 1);
      // The bars make this a whole-name test. lpos is declared before pos, and a bare search for
      // pos would find it inside "|lpos|" and drop pos from the list. A second overload finds its
      // name already there and adds nothing.
      if (!name.empty() && result.find("|" + name + "|") == std::string::npos) result += name + "|";
    }
    at = d + 8;
  }
  return result;
}

}  // namespace vexa
