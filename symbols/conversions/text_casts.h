// The choice of a user-defined type's `operator cast` for a text target, and
// the dimension count a dynamic array gets from its first `redim`.
// Result classes of a cast: 0 none, 1 string, 2 ustring, 3 zstring taken by
// reference, 4 zstring ptr by value, 5 wstring taken by reference, 6 wstring
// ptr by value, 7 another scalar, 8 single or double, 9 any other pointer.
// Text classes: 1 narrow, 2 ustring, 3 wstring.
#pragma once

#include <cstdint>

namespace vexa {

struct Typer;

// The result class of one cast overload.
int32_t CastResultKind(Typer& t, int32_t cast);
// The cast overload of `type` that serves the text class, 0 when none or
// ambiguous. `status`: 0 a direct fit, 1 nothing found, 2 ambiguous, 3 a
// conversion the caller may refuse (classes 4, 6, 8); `kind`: the class of
// the chosen cast.
int32_t ChooseStringCast(Typer& t, int32_t type, int32_t textClass, int32_t* status, int32_t* kind);
// The score of a cast result class `a` for a wanted class `w` (0 when it
// does not convert).
int32_t CastKindCost(int32_t a, int32_t w);
// -1 when the type has no cast member (or is no user-defined type); else 0
// when the cast choice for the text class is a direct fit, 2 when it is
// ambiguous and 1 otherwise.
int32_t StringCastStatus(Typer& t, int32_t type, int32_t textClass);
// The cast overload that serves text best, tried for narrow text, then wide
// text and, with `withUstring`, UTF-16 text. `status`: 0 chosen, 1 nothing
// found, 2 ambiguous, 3 chosen but floating; `textClass`: the text class
// the chosen cast serves.
int32_t ChooseCastForText(Typer& t, int32_t type, bool withUstring, int32_t* status, int32_t* textClass);
// The string type the UDT's narrow string-cast choice yields, 0 if none.
int32_t UdtStringCastType(Typer& t, int32_t type);
// One of the type's casts yields the builtin `builtin` (string or ustring).
bool HasCastToStringBuiltin(Typer& t, int32_t type, int32_t builtin);
// Whether cast( target, v ) turns a value of `source` into the text type
// `target` (string, zstring, wstring or ustring): text of any form does, a
// user-defined type when its cast for that kind of text is a direct fit.
bool TextCastAccepts(Typer& t, int32_t source, int32_t target);
// The bound count of a `redim` item of a dynamic array declared without a
// dimension count (its symbol in `symbol`), 0 otherwise.
int32_t RedimBoundCount(Typer& t, int32_t item, int32_t* symbol, int32_t scope);
// The bound count of the first `redim` of the array variable, 0 when none.
int32_t FirstRedimBoundCount(Typer& t, int32_t symbol);

}  // namespace vexa
