// Targets of the statements that write into named variables: GET, INPUT,
// READ, LINE INPUT, LSET, RSET, the file forms of GET # and PUT #, and
// constants passed to byref parameters of a call statement; with them the
// operands of the built-in statements that take a number or a text, and
// the arrays of ERASE.
#include <string>
#include <string_view>

#include "src/base/diag_ids.h"
#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/base/types.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/conversions/conversion_checks.h"
#include "symbols/members/member_checks.h"
#include "symbols/statements/statement_checks.h"
#include "symbols/tables/node_info.h"
#include "symbols/tables/symtab.h"
#include "symbols/values/value_checks.h"

namespace vexa {

namespace {

bool IsLineInputTarget(Checker& k, int32_t type) {
  if (type == 0) return true;
  int32_t t = StripByref(k, type);
  for (int32_t steps = 0; TypeKindAt(k, t) == kTkArray && steps < 16; ++steps) t = Unqual(k, TypeBaseOf(*k.types, t));
  return IsStringBuiltin(BuiltinOf(k, t));
}

bool IsArrayType(Checker& k, int32_t t) { return TypeKindAt(k, StripByref(k, t)) == kTkArray; }

// Where a report on a statement's variable stands: at the array's name for
// a whole array written with its parentheses.
int32_t NamedAt(Checker& k, int32_t x) {
  return KindOf(k, x) == N_CALL && ListCount(k, x) == 0 && ListHead(k, x) != 0 ? ListHead(k, x) : x;
}

// Whether a value of the type holds memory the program releases: a dynamic
// string or array, or (with `destructorsToo`) a record with a destructor,
// itself or in a field.
bool HoldsReleasedMemory(Checker& k, int32_t type, int32_t depth, bool destructorsToo) {
  int32_t t = Unqual(k, type);
  if (t == 0 || depth > 16) return false;
  if (TypeKindAt(k, t) == kTkArray && TypeIsDynArray(*k.types, t)) return true;
  for (int32_t steps = 0; TypeKindAt(k, t) == kTkArray && FixedStringBase(*k.types, t) == 0 && steps < 16; ++steps)
    t = Unqual(k, TypeBaseOf(*k.types, t));
  if (TypeKindAt(k, t) == kTkBuiltin) return BuiltinOf(k, t) == kTyString || BuiltinOf(k, t) == kTyUstring;
  if (TypeKindAt(k, t) != kTkUdt) return false;
  for (int32_t a = t, steps = 0; a != 0 && steps < 64; ++steps, a = BaseTypeOf(k, a)) {
    if (destructorsToo && FindTypeMember(k, a, "__dtor") != 0) return true;
    const auto releases = [&](int32_t field) {
      const int32_t f = Unqual(k, SymTypeOf(k, field));
      return !(SymFlagsOf(k, field) & kSymStatic) && f != t && HoldsReleasedMemory(k, f, depth + 1, destructorsToo);
    };
    if (ForEachField(k, a, releases) != 0) return true;
  }
  return false;
}

// A variable the statement reads into: a literal or a computed value has
// no place to hold what is read, and a constant may not change. These
// used to pass the checks and stop the build at an internal error.
// Returns whether the target was refused.
bool CheckReadTarget(Checker& k, int32_t x, std::string_view statement) {
  const int32_t inner = UnwrapParens(k, x);
  if (IsLiteralKind(KindOf(k, inner))) {
    ReportAt(k, kVXA0652, x);
    return true;
  }
  if (RefuseValueTarget(k, x, statement)) return true;
  CheckConstantTarget(k, x);
  return false;
}

// INPUT and READ take a number or a text into each variable: a record, a
// whole array and, for INPUT, a pointer have no reader, and the build used
// to stop at an internal error over them.
void CheckReadableTarget(Checker& k, int32_t x, bool input) {
  const int32_t t = Unqual(k, StripByref(k, TypeOfNode(k, x)));
  const uint8_t kind = TypeKindAt(k, t);
  const bool wholeArray = IsWholeArrayValue(k, x) || (kind == kTkArray && FixedStringBase(*k.types, t) == 0);
  if (!wholeArray && kind != kTkUdt && !(input && (kind == kTkPointer || kind == kTkProc))) return;
  const std::string statement = input ? "input" : "read";
  ReportAt(k, kVXA0801, NamedAt(k, x), statement);
  AddRelatedNote(*k.sink, kVXA0900, SourceRange{},
                 "'" + statement + "' reads a number or a text into each variable, and this is " +
                     (wholeArray ? std::string("a whole array: name its elements one by one")
                                 : "a '" + TypeSpelling(*k.types, t) + "'" +
                                       (kind == kTkUdt ? ": name its fields one by one" : "")));
}

// A value that must be a number (a file number, a buffer length, a point
// or a colour) written as text, or text (a prompt) written as a number:
// neither converts.
void CheckNumberOperand(Checker& k, int32_t x) {
  if (x == 0) return;
  const int32_t t = Unqual(k, StripByref(k, TypeOfNode(k, x)));
  if (IsWholeArrayValue(k, x)) ReportAt(k, kVXA0649, x);
  else if (IsAnyStringType(k, t)) ReportAt(k, kVXA0702, x);
  // A record that has no conversion to a number: no cast, or casts to text
  // alone.
  else if (TypeKindAt(k, t) == kTkUdt && !TypeHasCastOfKind(k, t, false)) ReportAt(k, kVXA0738, x);
}

// OPEN CONS, OPEN ERR ...: a device named by its word, not a file name
// (ERR is a function's name as well).
bool IsDeviceWord(Checker& k, int32_t x) {
  if (KindOf(k, x) != N_IDENT) return false;
  for (std::string_view word : {"cons", "err", "scrn", "pipe", "lpt", "com"})
    if (IdentIs(k, x, word)) return true;
  return false;
}

}  // namespace

void CheckTextOperand(Checker& k, int32_t x) {
  if (x == 0) return;
  const int32_t t = Unqual(k, StripByref(k, TypeOfNode(k, x)));
  const uint8_t kind = TypeKindAt(k, t);
  // An array of texts (a file name) holds no one text to take.
  if (IsWholeArrayValue(k, x)) ReportAt(k, kVXA0649, x);
  // An enum's member is a number as much as an integer is.
  else if (IsPlainNumberType(k, t) || kind == kTkEnum) ReportAt(k, kVXA0702, x);
  // A record that has no conversion to a text (a file name, a prompt), and
  // an address: a zstring's is read through '*'.
  else if ((kind == kTkUdt && FindTypeMember(k, t, "cast") == 0) || kind == kTkPointer || kind == kTkProc)
    ReportAt(k, kVXA0738, x);
}

namespace {

// A custom blend's procedure: a number, a text or a record there was
// taken, and the program ended when the blend called it.
void CheckBlenderOperand(Checker& k, int32_t x) {
  if (x == 0 || KindOf(k, x) == N_ELIDED) return;
  const int32_t t = Unqual(k, StripByref(k, TypeOfNode(k, x)));
  if (IsWholeArrayValue(k, x)) ReportAt(k, kVXA0649, x);
  else if (IsPlainNumberType(k, t) || IsAnyStringType(k, t) || TypeKindAt(k, t) == kTkUdt) ReportAt(k, kVXA0738, x);
}

// The points, sizes, colours and styles of a graphics statement are
// numbers: a record without a conversion to one, a tuple or a whole array
// given there used to pass the checks and stop the build at an internal
// compiler error. The item lists are those the parser lays out: the image
// GET fills and PUT draws, a font, and the procedure and value of a custom
// blend are no numbers (the procedure is checked on its own), and DRAW's
// commands and DRAW STRING's text are text.
void CheckGraphicsOperands(Checker& k, const DeclRecord& d) {
  const auto number = [&](int32_t i) {
    if (i < d.count) CheckNumberOperand(k, DeclItem(k, d, i));
  };
  // The image GET fills and PUT draws: an array, a pointer, or an object
  // through its cast to one.
  const auto image = [&](int32_t i) {
    const int32_t x = i < d.count ? DeclItem(k, d, i) : 0;
    if (x == 0 || KindOf(k, x) == N_ELIDED) return;
    const int32_t t = Unqual(k, StripByref(k, TypeOfNode(k, x)));
    if (TypeKindAt(k, t) == kTkUdt && FindTypeMember(k, t, "cast") == 0) ReportAt(k, kVXA0738, x);
  };
  const auto numbers = [&](int32_t from, int32_t to) {
    for (int32_t i = from; i <= to; ++i) number(i);
  };
  // Blend mode 8 (custom) takes a procedure where the others take a value.
  constexpr uint32_t kCustomBlend = 9;
  switch (d.op) {
    case KW_PSET: case KW_PRESET: case KW_CIRCLE: case KW_WINDOW: case KW_LINE: numbers(0, d.count - 1); break;
    case KW_PAINT:
      // The fill may be a pattern's text, which only a literal or a string
      // or ustring gives.
      for (int32_t i = 0; i < d.count; ++i) {
        const int32_t x = DeclItem(k, d, i);
        const int32_t t = Unqual(k, StripByref(k, TypeOfNode(k, x)));
        const bool pattern = i == 2 && !IsWholeArrayValue(k, x) &&
                             (KindOf(k, UnwrapParens(k, x)) == N_STRING_LIT || BuiltinOf(k, t) == kTyString ||
                              BuiltinOf(k, t) == kTyUstring);
        if (!pattern) number(i);
      }
      break;
    case KW_GET:
      numbers(0, 3);
      image(4);
      break;
    case KW_PUT:
      numbers(0, 1);
      image(2);
      if (FieldOf(d.declFlags, kGfxPutMode) != kCustomBlend) number(3);
      else if (d.count > 3) CheckBlenderOperand(k, DeclItem(k, d, 3));
      numbers(5, 8);
      break;
    case KW_DRAW:
      if (!(d.declFlags & kGfxDrawString)) {
        if (d.count >= 1) CheckTextOperand(k, DeclItem(k, d, 0));
        break;
      }
      numbers(0, 1);
      if (d.count > 2) CheckTextOperand(k, DeclItem(k, d, 2));
      number(3);
      if (FieldOf(d.declFlags, kGfxDrawMode) != kCustomBlend) number(5);
      else if (d.count > 5) CheckBlenderOperand(k, DeclItem(k, d, 5));
      break;
    case KW_PALETTE:
      if (d.declFlags & kGfxPaletteUsing) break;
      if (d.declFlags & kGfxPaletteGet) number(0);
      else numbers(0, 3);
      break;
    default: break;
  }
}

}  // namespace

bool IsValueOnlyNode(Checker& k, int32_t x) {
  switch (KindOf(k, x)) {
    case N_UNARY: case N_BINARY: case N_ADDROF: case N_SIZEOF: case N_IIF: case N_NEW: return true;
    default: return false;
  }
}

bool IsConstantValue(Checker& k, int32_t x) {
  // A named constant (CONST, an enum's member) is constant whatever type
  // its value was given.
  const int32_t named = UnwrapParens(k, x);
  if (KindOf(k, named) == N_IDENT || KindOf(k, named) == N_MEMBER) {
    const uint8_t sk = SymKindOf(k, SymOf(k, named));
    if (sk == kDeclConst || sk == kDeclEnumConst) return true;
  }
  int32_t t = TypeOfNode(k, x);
  if (x == 0 || t == 0) return false;
  if (TypeKindAt(k, Unqual(k, t)) == kTkByref) t = TypeBaseOf(*k.types, Unqual(k, t));
  if (TypeIsConst(*k.types, t)) return true;
  if (TypeKindAt(k, Unqual(k, t)) == kTkArray) {
    const int32_t e = TypeBaseOf(*k.types, Unqual(k, t));
    return e != 0 && TypeIsConst(*k.types, e);
  }
  return false;
}

void CheckConstantTarget(Checker& k, int32_t x) {
  if (!IsConstantValue(k, x)) return;
  // The name as written: N, or N.K for a member, which names K.
  int32_t named = UnwrapParens(k, x);
  if (KindOf(k, named) == N_MEMBER) named = NodeBinaryRight(k, named);
  ReportAt(k, kVXA0617, x, KindOf(k, named) == N_IDENT ? WrittenIdent(k, named) : std::string());
}

namespace {

// The targets of an input statement (GET, INPUT, READ, LINE INPUT, LSET,
// RSET), out of line: the rule runs for every statement, and the others
// then set up no frame for these.
[[gnu::noinline]] void CheckIntrinsicTargets(Checker& k, const DeclRecord& d) {
  const uint16_t op = d.op;
  if (op == KW_GET && d.count >= 1) {
    const bool file = d.declFlags & kStmtFileForm;
    const int32_t target = d.count == 1 ? DeclItem(k, d, 0) : file ? DeclItem(k, d, 1) : DeclItem(k, d, d.count - 1);
    // A literal has no place to hold what GET # reads.
    if (file) {
      CheckReadTarget(k, target, "get");
      return;
    }
    CheckConstantTarget(k, target);
    if (KindOf(k, target) != N_CALL) return;
    const int32_t head = ListHead(k, target);
    if (KindOf(k, head) != N_MEMBER || SymKindOf(k, SymOf(k, head)) != kDeclField) return;
    int32_t x = NodeBinaryLeft(k, head);
    for (int32_t steps = 0; x != 0 && steps < 64; ++steps) {
      switch (KindOf(k, x)) {
        case N_CALL: {
          int32_t s = SymOf(k, x);
          if (s == 0) s = SymOf(k, ListHead(k, x));
          if (SymKindOf(k, s) == kDeclProc) {
            ReportAt(k, kVXA0883, target);
            return;
          }
          x = ListHead(k, x);
          break;
        }
        case N_MEMBER: x = NodeBinaryLeft(k, x); break;
        case N_DEREF: x = NodeUnaryOperand(k, x); break;
        case N_PAREN: {
          const int32_t inner = UnwrapParens(k, x);
          if (inner == x) return;
          x = inner;
          break;
        }
        default: return;
      }
    }
    return;
  }
  // INPUT( n, #f ) and WINPUT( n, #f ): the count and the file number are
  // numbers (a text as the number stopped the build).
  if ((op == KW_INPUT || op == KW_WINPUT) && (d.declFlags & kInputFunction)) {
    CheckNumberOperand(k, d.a);
    CheckNumberOperand(k, d.b);
    return;
  }
  if (op == KW_INPUT || op == KW_READ) {
    for (int32_t i = 0; i < d.count; ++i) {
      const int32_t x = DeclItem(k, d, i);
      if (!CheckReadTarget(k, x, op == KW_INPUT ? "input" : "read")) CheckReadableTarget(k, x, op == KW_INPUT);
    }
    if (op == KW_INPUT) CheckNumberOperand(k, d.a);
    return;
  }
  if (op == KW_LINE && (d.declFlags & kStmtLineInput)) {
    if (d.count == 0) return;
    // Without a file number or a prompt followed by ';' or ',', two items
    // are the prompt and the variable; otherwise the variable comes first,
    // then the length of its buffer.
    const bool promptFirst = d.a == 0 && d.c == 0 && d.count >= 2;
    const int32_t at = promptFirst ? 1 : 0;
    const int32_t target = DeclItem(k, d, at);
    CheckNumberOperand(k, d.a);
    CheckTextOperand(k, promptFirst ? DeclItem(k, d, 0) : d.c);
    if (at + 1 < d.count) CheckNumberOperand(k, DeclItem(k, d, at + 1));
    if (CheckReadTarget(k, target, "line input")) return;
    const int32_t t = TypeOfNode(k, target);
    if (!IsLineInputTarget(k, t)) {
      ReportSpellingType(k, kVXA0967, target, t);
    } else if (IsWholeArrayValue(k, target)) {
      // An array of strings takes a line into one element, not the whole.
      int32_t name = UnwrapParens(k, target);
      if (KindOf(k, name) == N_CALL) name = ListHead(k, name);
      ReportSpellingType(k, kVXA0967, NamedAt(k, target), StripByref(k, TypeOfNode(k, name)));
    }
    return;
  }
  if ((op == KW_LSET || op == KW_RSET) && d.count >= 1) {
    const char* const word = op == KW_LSET ? "lset" : "rset";
    int32_t t = DeclItem(k, d, 0), s = 0;
    if (KindOf(k, t) == N_BINARY) {
      s = NodeBinaryRight(k, t);
      t = NodeBinaryLeft(k, t);
      int32_t st = StripByref(k, TypeOfNode(k, s));
      if (TypeKindAt(k, st) == kTkArray) st = Unqual(k, TypeBaseOf(*k.types, st));
      const int b = BuiltinOf(k, st);
      if (b == kTyUstring || b == kTyFixustr) ReportAt(k, kVXA0980, s, word);
    }
    // A literal has no room to place text in.
    if (CheckReadTarget(k, t, word)) return;
    // LSET and RSET place text within a string's room; a number or a
    // pointer has none, and the build used to stop at an internal error.
    // Neither is text to place, nor is a TYPE that turns into no text.
    const auto holdsNoText = [&k](int32_t node) {
      const int32_t nt = Unqual(k, StripByref(k, TypeOfNode(k, node)));
      return IsPlainNumberType(k, nt) || TypeKindAt(k, nt) == kTkPointer || TypeKindAt(k, nt) == kTkEnum ||
             (TypeKindAt(k, nt) == kTkUdt && FindTypeMember(k, nt, "cast") == 0);
    };
    if (holdsNoText(t)) ReportAt(k, kVXA0626, t, word);
    else if (s != 0 && holdsNoText(s)) ReportAt(k, kVXA0626, s, word);
  }
}

// The arguments of a call statement passed by reference, out of line.
[[gnu::noinline]] void CheckCallStatementTargets(Checker& k, int32_t n, const DeclRecord& d) {
  int32_t s = SymOf(k, n);
  if (s == 0) s = SymOf(k, d.a);
  if (s == 0) {
    const int32_t first = DeclItem(k, d, 0);
    if (d.a != 0 && IdentIs(k, d.a, "clear") && KindOf(k, first) == N_IDENT && IsConstantValue(k, first))
      ReportAt(k, kVXA0699, first);
    return;
  }
  const int32_t decl = SymDeclNodeOf(k, s);
  if (SymKindOf(k, s) != kDeclProc || KindOf(k, decl) != N_PROC) return;
  const DeclRecord& pd = NodeDeclRecord(k, decl);
  int32_t a = 0;
  for (int32_t i = 0; i < pd.count; ++i) {
    const int32_t p = DeclItem(k, pd, i);
    if (KindOf(k, p) != N_PARAM) continue;
    if (a >= d.count) return;
    const int32_t arg = DeclItem(k, d, a++);
    if (!(FlagsOf(k, p) & NF_BYREF) || KindOf(k, arg) != N_IDENT) continue;
    const int32_t pt = TypeOfNode(k, NodeDeclRecord(k, p).a);
    if (pt != 0 && TypeIsConst(*k.types, pt)) continue;
    if (IsConstantValue(k, arg)) {
      ReportAt(k, kVXA0699, arg);
      return;
    }
  }
}

// The text MID( s, start ) = x writes into s: a number is told where
// stores are judged, and a truth value, an enum's member and an address
// are no text either (they stopped the build at an internal error).
void CheckMidSource(Checker& k, const DeclRecord& d) {
  if (d.op != TK_EQ || d.b == 0 || KindOf(k, d.a) != N_CALL || SymOf(k, d.a) != 0) return;
  const int32_t head = ListHead(k, d.a);
  if (KindOf(k, head) != N_IDENT || SymOf(k, head) != 0 || !IdentIs(k, head, "mid")) return;
  const int32_t t = Unqual(k, StripByref(k, TypeOfNode(k, d.b)));
  const uint8_t kind = TypeKindAt(k, t);
  if (kind == kTkEnum || BuiltinOf(k, t) == kTyBoolean || kind == kTkPointer || kind == kTkProc)
    CheckTextOperand(k, d.b);
}

// RESET closes the file of a number: a text or a record there names none,
// and the build stopped at an internal error over it.
void CheckResetArgument(Checker& k, const DeclRecord& d) {
  int32_t head = d.a, arg = 0;
  if (KindOf(k, head) == N_CALL) {
    if (ListCount(k, head) != 1) return;
    arg = ListItem(k, head, 0);
    head = ListHead(k, head);
  } else if (d.count == 1) {
    arg = DeclItem(k, d, 0);
  }
  if (arg != 0 && KindOf(k, head) == N_IDENT && SymOf(k, head) == 0 && IdentIs(k, head, "reset"))
    CheckNumberOperand(k, arg);
}

}  // namespace

void CheckStatementTargets(Checker& k, int32_t n) {
  const DeclRecord& d = NodeDeclRecord(k, n);
  if (KindOf(k, n) == N_INTRINSIC) {
    CheckIntrinsicTargets(k, d);
    return;
  }
  if (KindOf(k, n) == N_AMBIGUOUS && d.a != 0) CheckMidSource(k, d);
  if (NodeStmtClass(*k.nodeInfo, n) == kStmtCall && d.a != 0) CheckResetArgument(k, d);
  if (NodeStmtClass(*k.nodeInfo, n) != kStmtCall || d.count < 1) return;
  CheckCallStatementTargets(k, n, d);
}

// OPEN "data.txt" without AS #n names no file number to open it as: the
// user's mistake, said where the statement stands, where it used to pass
// the checks and stop the build at an internal compiler error.
//
// OPEN takes one operand besides its clauses: the text of a device (OPEN
// PIPE "ls" ...) or its ENCODING. Anything more was read as neither: a
// mode without its FOR (OPEN "f" BINARY AS #1) is told so, any other word
// as one the statement does not take; both stopped the build likewise.
void CheckOpenFileNumber(Checker& k, int32_t n) {
  const DeclRecord& d = NodeDeclRecord(k, n);
  if (d.op != KW_OPEN || d.a == 0) return;
  if (d.b == 0) {
    ReportAt(k, kVXA0401, n, "as");
    return;
  }
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t c = DeclItem(k, d, i);
    if (KindOf(k, c) != N_IDENT || SymOf(k, c) != 0) continue;
    for (const char* mode : {"append", "binary", "output", "random"}) {
      if (IdentIs(k, c, mode)) {
        ReportAt(k, kVXA0401, c, "for");
        return;
      }
    }
  }
  int32_t taken = (d.declFlags & 0x80) ? 1 : 0;
  // The device's operand is a text: a number after 'As #2' ('Open Err For
  // Output As #2 2') is a word too many, not the device's.
  if (IsDeviceWord(k, d.a) && d.count > taken &&
      IsAnyStringType(k, Unqual(k, StripByref(k, TypeOfNode(k, DeclItem(k, d, taken))))))
    ++taken;
  if (d.count > taken) ReportAt(k, kVXA0420, DeclItem(k, d, taken));
}

// A file number written as text ('#"1"') does not convert to the number
// of an open file; it used to pass and reach some other file, or none.
// ERROR's number and COLOR's and WIDTH's are no text either, and a file
// name is no number.
void CheckStatementOperandKinds(Checker& k, int32_t n) {
  const DeclRecord& d = NodeDeclRecord(k, n);
  const bool graphicsForm = (d.op == KW_LINE || d.op == KW_GET || d.op == KW_PUT) &&
                            (d.declFlags & kStmtGraphicsForm) && !(d.declFlags & kStmtFileForm);
  if (graphicsForm || d.op == KW_PSET || d.op == KW_PRESET || d.op == KW_CIRCLE || d.op == KW_PAINT ||
      d.op == KW_WINDOW || d.op == KW_DRAW || d.op == KW_PALETTE) {
    CheckGraphicsOperands(k, d);
    return;
  }
  switch (d.op) {
    case KW_PRINT: case KW_WRITE:
      CheckNumberOperand(k, d.a);
      // PRINT USING's format is a text, written first or after USING among
      // the items.
      if (d.op != KW_PRINT) break;
      if (d.declFlags & kPrintUsing) CheckTextOperand(k, d.c);
      for (int32_t i = 0; i < d.count; ++i) {
        const int32_t item = DeclItem(k, d, i);
        if (KindOf(k, item) == N_PRINT_SEP && NodeDeclRecord(k, item).op == KW_USING)
          CheckTextOperand(k, NodeDeclRecord(k, item).a);
      }
      break;
    case KW_GET: case KW_PUT:
      if (!(d.declFlags & kStmtFileForm)) break;
      CheckNumberOperand(k, d.a);
      // The position and the amount; the variable between them is data.
      for (int32_t i : {0, 2})
        if (i < d.count) CheckNumberOperand(k, DeclItem(k, d, i));
      break;
    case KW_LOCK: case KW_UNLOCK:
      CheckNumberOperand(k, d.a);
      [[fallthrough]];
    case KW_POKE: case KW_VIEW:
      // Record ranges, addresses and the values poked, rows and corners:
      // all numbers (the type POKE may name first is no value).
      for (int32_t i = 0; i < d.count; ++i)
        if (KindOf(k, DeclItem(k, d, i)) != N_TYPEREF) CheckNumberOperand(k, DeclItem(k, d, i));
      break;
    case KW_OPEN:
      CheckNumberOperand(k, d.b);
      if (!IsDeviceWord(k, d.a)) CheckTextOperand(k, d.a);
      break;
    case KW_NAME:
      CheckTextOperand(k, d.a);
      CheckTextOperand(k, d.b);
      break;
    case KW_CLOSE:
      for (int32_t i = 0; i < d.count; ++i) CheckNumberOperand(k, DeclItem(k, d, i));
      break;
    case KW_SEEK:
      for (int32_t i = 0; i < d.count && i < 2; ++i) CheckNumberOperand(k, DeclItem(k, d, i));
      break;
    case KW_ERROR:
      if (d.count == 1) CheckNumberOperand(k, DeclItem(k, d, 0));
      break;
    case KW_RESTORE: {
      // RESTORE names the label of the DATA to read next; a variable or a
      // value there names none (an undeclared name is told as such).
      const int32_t x = d.count == 1 ? DeclItem(k, d, 0) : 0;
      if (x == 0 || KindOf(k, x) == N_ELIDED) break;
      if (KindOf(k, x) != N_IDENT) ReportAt(k, kVXA0949, x, ExprText(k, x, 0));
      else if (SymOf(k, x) != 0 && SymKindOf(k, SymOf(k, x)) != kDeclLabel)
        ReportWithWrittenName(k, kVXA0949, x, IdentNameId(k, x));
      break;
    }
    case KW_COLOR: case KW_WIDTH: case KW_SCREEN:
      for (int32_t i = 0; i < d.count; ++i) CheckNumberOperand(k, DeclItem(k, d, i));
      break;
    case KW_ON:
      // ON n GOTO ...: the number that picks the label (a text there has a
      // report of its own).
      if ((d.declFlags == kOnGoto || d.declFlags == kOnGosub) && !IsAnyStringType(k, StripByref(k, TypeOfNode(k, d.a))))
        CheckNumberOperand(k, d.a);
      break;
    default: break;
  }
}

// END's exit code is a number; text there used to build and end the
// program with some other code.
void CheckEndCode(Checker& k, int32_t n) { CheckNumberOperand(k, NodeDeclRecord(k, n).a); }

// POKE takes [type,] address, value and WIDTH its numbers bare: written
// in one pair of parentheses of their own, as in 'poke( a, v )', they are
// one tuple, which used to pass the checks and stop the build at an
// internal compiler error. So does a POKE short of its value, and a LOCK
// or UNLOCK without the record (or the range) after its file number.
void CheckPokeWidthArgs(Checker& k, int32_t n) {
  const DeclRecord& d = NodeDeclRecord(k, n);
  if ((d.op == KW_LOCK || d.op == KW_UNLOCK) && (d.count < 2 || d.count > 3)) {
    ReportAt(k, kVXA0801, n, d.op == KW_LOCK ? "lock" : "unlock");
    return;
  }
  if (d.op != KW_POKE && d.op != KW_WIDTH) return;
  const char* name = d.op == KW_POKE ? "poke" : "width";
  const int32_t first = d.count >= 1 ? DeclItem(k, d, 0) : 0;
  // 'Poke , v': POKE leaves nothing out, as WIDTH may its first number.
  if (d.op == KW_POKE)
    for (int32_t i = 0; i < d.count; ++i)
      if (KindOf(k, DeclItem(k, d, i)) == N_ELIDED) {
        ReportAt(k, kVXA0400, DeclItem(k, d, i));
        return;
      }
  if (d.count == 1 && KindOf(k, first) == N_TUPLE) ReportAt(k, kVXA0801, first, name);
  else if (d.op == KW_POKE && (d.count == 1 || d.count > 3)) ReportAt(k, kVXA0801, first, name);
}

// ERASE empties arrays; a scalar, an element or a literal is none, where
// the statement used to pass the checks and stop the build at an internal
// compiler error.
void CheckEraseArrays(Checker& k, int32_t n) {
  const DeclRecord& d = NodeDeclRecord(k, n);
  if (d.op != KW_ERASE) return;
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t arg = DeclItem(k, d, i);
    if (arg == 0 || KindOf(k, arg) == N_ELIDED) continue;
    int32_t t = TypeOfNode(k, arg);
    if (t == 0 && KindOf(k, arg) == N_IDENT) t = SymTypeOf(k, SymOf(k, arg));
    if (t == 0 && !IsLiteralKind(KindOf(k, arg))) continue;
    t = Unqual(k, StripByref(k, t));
    if (TypeKindAt(k, t) != kTkArray || FixedStringBase(*k.types, t) != 0) ReportAt(k, kVXA0801, arg, "erase");
  }
}

void CheckFileGetPut(Checker& k, int32_t n) {
  const DeclRecord& d = NodeDeclRecord(k, n);
  if ((d.op != KW_GET && d.op != KW_PUT) || !(d.declFlags & kStmtFileForm)) return;
  // After the file number come at most the position, the data, the amount
  // and what was read: one more was passed to nothing.
  if (d.count > 4) {
    ReportAt(k, kVXA0420, DeclItem(k, d, 4));
    return;
  }
  // 'Get #1, , , a': a comma too many leaves out what is read or written,
  // which the build had nothing to make of.
  if (d.count >= 1) {
    const int32_t data = DeclItem(k, d, d.count == 1 ? 0 : 1);
    if (KindOf(k, data) == N_ELIDED) {
      ReportAt(k, kVXA0400, data);
      return;
    }
  }
  if (d.count >= 3) {
    const int32_t target = DeclItem(k, d, 1), amount = DeclItem(k, d, 2);
    if (amount != 0 && KindOf(k, amount) != N_ELIDED && target != 0 && KindOf(k, target) != N_ELIDED) {
      bool refused = false;
      if (KindOf(k, target) == N_CALL && ListCount(k, target) == 0) {
        const int32_t hs = SymOf(k, ListHead(k, target));
        refused = KindOf(k, ListHead(k, target)) == N_IDENT && SymKindOf(k, hs) == kDeclVar &&
                  IsArrayType(k, SymTypeOf(k, hs));
      }
      const int32_t tt = StripByref(k, TypeOfNode(k, target));
      if (BuiltinOf(k, tt) == kTyString) refused = true;
      const int32_t fixed = tt ? FixedStringBase(*k.types, tt) : 0;
      if (fixed != 0 && BuiltinOf(k, fixed) == kTyFixstr) refused = true;
      if (refused) ReportAt(k, kVXA0959, amount);
    }
  }
  for (int32_t i = 0; i < d.count; ++i) {
    const int32_t item = DeclItem(k, d, i);
    if (KindOf(k, item) != N_IDENT) continue;
    const int32_t s = SymOf(k, item);
    if (SymKindOf(k, s) != kDeclVar) continue;
    const int32_t t = StripByref(k, SymTypeOf(k, s));
    if (TypeKindAt(k, t) == kTkArray && FixedStringBase(*k.types, t) == 0) {
      const std::string name = NameText(k, SymNameOf(k, s));
      ReportAt(k, kVXA0914, item, name);
    }
  }
}

// GET # into a record (or a whole array of records) that holds strings,
// dynamic arrays or objects would take the file's bytes for their
// addresses and release them later, and GET # or PUT # of a whole array
// of dynamic strings would move their addresses, not their text: such a
// statement is not compiled, and the program is told so here rather than
// by an internal error of the build. PUT # of a record holding strings or
// dynamic arrays would write their addresses in place of their contents,
// which no reader of the file can use: it is refused the same way.
void CheckFileGetOwnedMemory(Checker& k, int32_t n) {
  const DeclRecord& d = NodeDeclRecord(k, n);
  if ((d.op != KW_GET && d.op != KW_PUT) || !(d.declFlags & kStmtFileForm) || d.count < 2) return;
  const int32_t data = DeclItem(k, d, 1);
  if (data == 0 || KindOf(k, data) == N_ELIDED) return;
  int32_t t = StripByref(k, TypeOfNode(k, data));
  if (KindOf(k, data) == N_CALL && ListCount(k, data) == 0 && KindOf(k, ListHead(k, data)) == N_IDENT) {
    const int32_t hs = SymOf(k, ListHead(k, data));
    if (SymKindOf(k, hs) == kDeclVar && IsArrayType(k, SymTypeOf(k, hs))) t = StripByref(k, SymTypeOf(k, hs));
  }
  t = Unqual(k, t);
  const bool whole = TypeKindAt(k, t) == kTkArray && FixedStringBase(*k.types, t) == 0;
  if (whole) t = Unqual(k, TypeBaseOf(*k.types, t));
  const std::string verb = d.op == KW_GET ? "get" : "put";
  if (whole && BuiltinOf(k, t) == kTyString) {
    ReportAt(k, kVXA0992, NamedAt(k, data),
             "file '" + verb + "' of a whole array of strings (" + verb + " its elements one by one)");
    return;
  }
  const bool get = d.op == KW_GET;
  if (TypeKindAt(k, t) != kTkUdt || !HoldsReleasedMemory(k, t, 0, get)) return;
  ReportAt(k, kVXA0992, NamedAt(k, data),
           get ? "file 'get' into a '" + TupleSpelling(k, t, 0) +
                     "', which holds strings, dynamic arrays or a destructor (get its fields one by one)"
               : "file 'put' of a '" + TupleSpelling(k, t, 0) +
                     "', which holds strings or dynamic arrays (put its fields one by one)");
}

void CheckFileGetPutUstring(Checker& k, int32_t n) {
  const DeclRecord& d = NodeDeclRecord(k, n);
  if ((d.op != KW_GET && d.op != KW_PUT) || !(d.declFlags & kStmtFileForm) || d.count < 2) return;
  const int32_t data = DeclItem(k, d, 1);
  int32_t t = StripByref(k, TypeOfNode(k, data));
  if (TypeKindAt(k, t) == kTkArray && FixedStringBase(*k.types, t) == 0) t = Unqual(k, TypeBaseOf(*k.types, t));
  const int32_t fixed = FixedStringBase(*k.types, t);
  const int b = BuiltinOf(k, fixed != 0 ? fixed : t);
  if (b == kTyUstring || b == kTyFixustr)
    ReportAt(k, kVXA0992, data, std::string("file '") + (d.op == KW_GET ? "get" : "put") + "' of a ustring (convert it to a string)");
}

}  // namespace vexa
