// Initialisers of records and arrays: the flat leaf view of a record type,
// the pairing of initialiser lists with leaves, compile-time byte images of
// constant initialisers, and the run-time initialisation of records and
// fixed-size arrays from lists. Bit-field access and tuples live beside
// them (lowerbits.cpp, lowertuple.cpp); global storage in lowerglobal.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/mir/mir.h"

namespace vexa {

struct Lowerer;

// One position of a record's flattened layout: a scalar, a string or
// fixed-length string, a dynamic array descriptor, or one element of a
// fixed array of scalars.
struct InitLeaves {
  std::vector<int64_t> offsets;
  std::vector<MirType> mirTypes;
  std::vector<int32_t> types;  // 0 where unknown
};

// A pointer inside a constant image: byte offset, kind (1 global, 2
// procedure) and target (global index or interned link name).
struct ImageReloc {
  int64_t offset = 0;
  int32_t kind = 0;
  int32_t target = 0;
};

// Appends the leaves of a record type laid out from `base`; false when the
// type has a bit field or a field that has no leaf form (the leaves made so
// far stay in the lists).
bool FlattenUdtLeaves(Lowerer& l, int32_t type, int64_t base, InitLeaves& out, int32_t depth);
bool IsUnionType(Lowerer& l, int32_t type);
// Structured pairing: each element with the leaf index where it starts.
bool MatchInitialiserList(Lowerer& l, int32_t type, int32_t node, std::vector<int32_t>& elements,
                          std::vector<int32_t>& leafIndexes);
// Flat pairing: the element expressions in order, nested lists descended.
bool FlattenInitialiserList(Lowerer& l, int32_t node, std::vector<int32_t>& elements, int32_t depth);
// Element nodes of a brace list with their row-major positions.
void FlattenArrayInitializer(Lowerer& l, int32_t type, int32_t node, std::vector<int32_t>& elements,
                             std::vector<int64_t>& positions);
// The count of a brace list without nested lists, 0 otherwise.
int32_t FlatInitializerCount(Lowerer& l, int32_t node);

// The constant bytes of an aggregate initialiser; addresses become
// relocations when a list is given, else they make the image fail.
bool BuildConstantImage(Lowerer& l, int32_t type, int32_t init, int32_t byteSize, std::string& image, int32_t scope,
                        std::vector<ImageReloc>* relocs);
// Whether the initialiser of an address-sized leaf names a constant
// address: kind 1 a global (target its index), 2 a procedure (target its
// interned link name). With `strict` only SHARED and STATIC variables count.
bool ResolveStaticAddress(Lowerer& l, int32_t node, int32_t& kind, int32_t& target, bool strict);

// A record initialised from a parenthesised list or a TYPE expression, at
// the destination slot (or `address` with slot -1). False: not handled.
bool LowerAggregateInit(Lowerer& l, int32_t slot, int32_t destType, int32_t init, MirValue address);
// A record holding bit fields initialised field by field from a list.
bool LowerBitFieldUdtInit(Lowerer& l, MirValue address, int32_t type, int32_t init);
// A fixed-size array initialised from a brace list.
bool LowerArrayInitializer(Lowerer& l, int32_t slot, int32_t type, int32_t init, MirValue address);
// One record from one expression (a list, a value of its type, a derived value).
bool InitObjectFromExpression(Lowerer& l, MirValue address, int32_t type, int32_t node);
// Releases the elements of a fixed array of strings.
void DestroyStringArray(Lowerer& l, MirValue address, int32_t type);
// Whether the type is a fixed-length text (string * N or ustring * N) or a
// fixed array of them, storage that starts as spaces rather than zeros.
bool HoldsFixedText(Lowerer& l, int32_t type);
// The spaces a fixed-length text (string * N or ustring * N) of `type`, or
// each one of a fixed array of them, starts as, written into `image` at
// `offset`; other types are left alone.
void WriteBlankFixedText(Lowerer& l, std::string& image, int64_t offset, int32_t type);
// Storage initialised from a variable's initialiser: the string, buffer,
// scalar, record and array forms. The storage is already cleared.
bool StoreVariableInitialiser(Lowerer& l, MirValue address, int32_t type, int32_t init);

// ---------------------------------------------------------------------------
// TYPE-expression temporaries and base parts (lowertypeexpr.cpp)

// The temporary slot a TYPE expression is built in, -1 when not handled.
int32_t MaterialiseTypeExpr(Lowerer& l, int32_t node);
bool LowerTypeExprValue(Lowerer& l, int32_t node, MirValue& out);
bool LowerTypeExprAddress(Lowerer& l, int32_t node, MirValue& out);
// A type name used as a value: the address of a zeroed temporary.
bool LowerTypeNameValue(Lowerer& l, int32_t node, MirValue& out);
bool IsProperBaseOf(Lowerer& l, int32_t base, int32_t type);
// The base-type part of a derived record, loaded as an aggregate.
bool LoadBasePart(Lowerer& l, int32_t node, int32_t base, MirValue& out);

// ---------------------------------------------------------------------------
// Bit fields (lowerbits.cpp)

struct BitFieldAccess {
  int32_t unitOffset = 0;
  int32_t bitOffset = 0;
  int32_t width = 0;
  MirType unitType = kMirVoid;
  bool isUnsigned = false;
};

bool BitFieldStorageInfo(Lowerer& l, int32_t fieldIndex, int32_t fieldType, BitFieldAccess& out);
bool StoreBitField(Lowerer& l, MirValue unitAddress, const BitFieldAccess& a, MirValue value);
bool StoreBitFieldAt(Lowerer& l, MirValue object, int32_t fieldIndex, MirValue value);
bool LowerBitFieldRead(Lowerer& l, int32_t node, MirValue& out);
bool LowerBitFieldAssign(Lowerer& l, int32_t target, int32_t value);
bool LowerBitFieldCompoundAssign(Lowerer& l, int32_t target, int32_t value, uint16_t op);
bool LowerBitFieldSwap(Lowerer& l, int32_t a, int32_t b);
// target = a number already lowered, where the target names a bit field;
// false when it names none.
bool StoreBitFieldValue(Lowerer& l, int32_t target, MirValue value, bool isUnsigned);
// A field initialiser (0: none, the field is cleared) stored into a bit
// field of an object under construction; true whenever the field is a bit
// field, also when the store failed (a skip site then).
bool LowerBitFieldStore(Lowerer& l, MirValue object, int32_t type, int32_t fieldSymbol, int32_t init);

// ---------------------------------------------------------------------------
// Constants regrouped in floating-point arithmetic (lowerfarith.cpp)

// False when the expression is not taken; true with the result (empty
// when a term could not be lowered) when it is.
bool TryFoldFloatArithmetic(Lowerer& l, int32_t node, MirType type, MirValue& out);

// ---------------------------------------------------------------------------
// Tuples (lowertuple.cpp)

bool IsTupleType(Lowerer& l, int32_t type);
// a = b and a <> b of two values of one tuple type: -1 or 0 as i32.
bool TryLowerTupleEquality(Lowerer& l, int32_t node, MirValue& out);
// (a, b, ...) = tuple value.
bool TryLowerTupleAssign(Lowerer& l, int32_t targets, int32_t source);

}  // namespace vexa
