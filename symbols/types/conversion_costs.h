// The arithmetic of types: the cost of passing a value of one type where
// another is expected (lower is better, kNoConversion when impossible), the
// result type of binary operators, integer promotion and the small builtin
// predicates around them. Pure functions of the type table.
#pragma once

#include <cstdint>
#include <string>

namespace vexa {

struct TypeTable;

inline constexpr int32_t kNoConversion = 999999;

// The cheapest of the candidates offered one by one with their costs; a
// second candidate of the same possible cost makes the choice ambiguous.
struct CheapestCandidate {
  int32_t best = 0;
  int32_t cost = kNoConversion;
  int32_t ties = 0;
  void Offer(int32_t candidate, int32_t candidateCost) {
    if (candidateCost < cost) {
      best = candidate;
      cost = candidateCost;
      ties = 0;
    } else if (candidateCost == cost && candidateCost < kNoConversion) {
      ++ties;
    }
  }
  // The one cheapest candidate; 0 when none was possible or two tie.
  int32_t Unique() const { return ties == 0 ? best : 0; }
};

int32_t NumericRank(int32_t builtin);
int32_t SignPartner(int32_t builtin);
bool IsIntegerKind(int32_t builtin);
bool IsFloatKind(int32_t builtin);
bool IsStringKind(int32_t builtin);
bool IsUnsignedKind(int32_t builtin);
bool IsPointerSizedInteger(const TypeTable& types, int32_t builtin);
int32_t StringKindDistance(int32_t from, int32_t to);
// Builtin numbers in, builtin type id out (0 for none).
int32_t IntegerPromote(const TypeTable& types, int32_t x, int32_t y);
int32_t StringConcatType(int32_t x, int32_t y);

// A fixed-length text type decays to its builtin string kind; others unchanged.
int32_t DecayFixedString(TypeTable& types, int32_t type);

int32_t ConversionCost(TypeTable& types, int32_t source, int32_t target, bool strict);
int32_t PointerConversionCost(TypeTable& types, int32_t source, int32_t target, bool sourceIsPointer,
                              bool targetIsPointer, bool strict);
int32_t UdtConversionCost(TypeTable& types, int32_t source, int32_t target);
// Operators by token kind; 0 when the operator has no valid result.
int32_t BinaryResultType(TypeTable& types, int32_t op, int32_t left, int32_t right);
int32_t CommonValueType(TypeTable& types, int32_t a, int32_t b);
// 0 fine, 1 warn, 2 reject.
int32_t AssignmentVerdict(TypeTable& types, int32_t value, int32_t target);
// The note after "no operator takes these operand types": the two operand
// types, and for text and a number joined with '+' the operator that
// joins them.
std::string OperandTypesNote(const TypeTable& types, int32_t op, int32_t left, int32_t right);
// The same with the two types spelled by the caller (a tuple as its elements).
std::string OperandTypesNote(const TypeTable& types, int32_t op, int32_t left, int32_t right,
                             const std::string& leftSpelling, const std::string& rightSpelling);

}  // namespace vexa
