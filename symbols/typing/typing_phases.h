// The stages of the typing pass around expression typing: the interface
// tables built before anything is typed, closure capture fields, and the
// statement phases after the first walk (procedure references bound to
// their target types, constructor calls written as a type name, ambiguous
// pointer casts of arguments, user-defined-type arguments, byref numeric
// arguments of overloaded procedures).
#pragma once

#include <cstdint>

namespace vexa {

struct InterfaceTable;
struct Typer;

// Collects and builds the unit's interface tables into `table`, recording the
// inheritance distances in the type table, then checks the type arguments
// given to constrained type parameters against them.
void CheckInterfaceConstraints(Typer& t, InterfaceTable& table);
// Gives closure capture fields their types from the captured variables;
// true when at least one field was typed.
bool TypeClosureCaptures(Typer& t);
// The instantiation scope of the node: pops the previous node's and pushes
// the node's when they differ. `current` holds the open one between calls.
void SwitchInstanceScope(Typer& t, int32_t node, int32_t& current);
// Phase 3 for one call written as a type name applied to arguments.
void TypeConstructorCall(Typer& t, int32_t node);
// Phases 2 to 6 of the statement walks, each over the nodes in order.
void RunStatementPhases(Typer& t);

}  // namespace vexa
