// Static storage of variables: constant initial data of globals and the
// guarded one-time initialisation of STATIC variables.
#pragma once

#include <cstdint>
#include <string>

namespace vexa {

struct Lowerer;

// Gives the variable's global its initial data from the initialiser when
// that is constant (or there is none); false when it must run instead.
// The `size` bytes of a fixed-length text type (zstring, wstring, string
// or ustring * N) holding a constant text; false when the text is not
// constant or a wide form would need more than ASCII.
bool FixedTextImage(Lowerer& l, int32_t type, int32_t init, int32_t size, std::string& out);
bool LowerGlobalStorage(Lowerer& l, int32_t symbol, int32_t init);
bool GlobalHasInitializer(Lowerer& l, int32_t g);
// The bytes of the file an embed directive named become global g's data
// (with one zero byte after them); false when the list is no embed site or
// the file cannot be read again or changed size (both reported).
bool LoadEmbedData(Lowerer& l, int32_t g, int32_t init);
// Tests the guard named after global g plus `suffix` through the runtime
// and opens the block that runs once ("static.init"); returns the
// "static.done" block, or -1 when nothing was emitted.
int32_t BeginStaticGuard(Lowerer& l, int32_t g, const char* suffix, bool shared);
// Closes the block opened by BeginStaticGuard (the guard is finished) with
// a branch to the "static.done" block it returned, and continues there.
void EndStaticGuard(Lowerer& l, int32_t block);
// The guarded run-time initialisation of a STATIC variable; `shared`: of a
// type's static data member, whose guard every unit that uses it shares.
bool LowerStaticInit(Lowerer& l, int32_t symbol, int32_t init, bool shared = false);
// A STATIC variable of an object type (lowerstaticlocal.cpp): built from
// its initialiser (or by default) the first time control reaches it, and
// ended at program exit; false when its type or initialiser is not handled.
// `shared` as for LowerStaticInit.
bool LowerStaticObject(Lowerer& l, int32_t symbol, int32_t type, int32_t init, bool shared = false);
// A STATIC dynamic array of objects, global g (lowerstaticlocal.cpp): the
// first time control reaches it, its erase is registered to run at program
// exit; false when nothing could be emitted.
bool EndStaticArrayAtExit(Lowerer& l, int32_t g, int32_t type);
// The start of each static data member of a type that this unit uses and
// does not define (lowervarinit.cpp): a constant initialiser becomes its
// data; one that must run, or an object to build, runs from the unit's
// start-up procedure "_GLOBAL__I" under the shared guard, unless a unit of
// the program defines the member with a DIM ("$hasdef" is then set).
// Returns the index of that procedure, -1 when none was needed.
int32_t LowerStaticMembers(Lowerer& l);
// Emits a call of that procedure, for a module constructor of the unit,
// which the start-up may run before it: its code then sees the members
// built (their guards make the start-up's own run a no-op).
void CallStaticMembersFirst(Lowerer& l);

}  // namespace vexa
