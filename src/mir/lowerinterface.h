// Interfaces in lowering (lowerinterface.cpp). A value of an interface type
// is two words: the object's address, and the address point of the object's
// class's table for that interface. The tables, the interface descriptors
// and the class descriptors are constant globals of each module that needs
// them, internal to it and made on first use:
//
//   __vxa_idesc_<I>        { mangled name of I }
//   __vxa_itab_<C>_<I>     { base K-1 .. base 1 tables, __vxa_idesc_<I>,
//                            class descriptor, slot 0, slot 1 ... }
//                                              ^ address point
//   __vxa_cdesc_<C>        { _ZTS<C>, _ZTS<C> when C has a virtual table,
//                            (interface descriptor, table) pairs, null, null }
//
// Base 0 of an interface shares its address point. A slot holds the
// implementing procedure, or for a virtual one a thunk "__vxa_ithunk_<link
// name>" that calls it through the object's virtual table, so that an
// override in a derived class is reached. The class descriptor is also
// word 0 of the class's virtual-table record. The runtime's casts and
// tests walk these records and compare descriptors by name.
#pragma once

#include <cstdint>

#include "src/mir/mir.h"

namespace vexa {

struct Lowerer;

// Whether the type (qualifier and one reference removed) is an interface.
bool IsInterfaceValueType(Lowerer& l, int32_t type);

// Descriptors and tables; global indexes, -1 when there is none.
int32_t InterfaceDescriptor(Lowerer& l, int32_t iface);
int32_t BuildInterfaceTable(Lowerer& l, int32_t cls, int32_t iface);
// -1 when the class implements no interface.
int32_t BuildClassDescriptor(Lowerer& l, int32_t cls);
int32_t InterfaceTableFor(Lowerer& l, int32_t cls, int32_t iface);
// The address point of the class's table for the interface; empty when
// the class does not implement it.
MirValue InterfaceTableAddress(Lowerer& l, int32_t cls, int32_t iface);

// Values.
MirValue MakeInterfaceValue(Lowerer& l, MirValue object, MirValue table);
// The address of an interface value: its storage, or a temporary holding
// a call's result.
MirValue InterfaceValueAddress(Lowerer& l, int32_t node);
// The object pointer and, for an interface value, its table pointer (the
// null pointer for any other operand).
void InterfaceParts(Lowerer& l, int32_t node, MirValue& object, MirValue& table);
// Conversions to and from interfaces: objects, pointers to objects and
// other interfaces to an interface, an interface to a pointer; false when
// the conversion is not one of these.
bool LowerInterfaceConversion(Lowerer& l, int32_t node, int32_t target, MirValue& out);
// Stores the node's value converted to the interface type at `dest`; false
// when the node is no object, pointer or other interface to convert.
bool StoreInterfaceConversion(Lowerer& l, MirValue dest, int32_t iface, int32_t node);
// = and <> with an interface operand compare the objects; false when
// neither operand is an interface.
bool LowerInterfaceCompare(Lowerer& l, int32_t node, int32_t left, int32_t right, uint16_t op, MirType wanted,
                           MirValue& out);

// trycast( T, x ), cast( T, x ) and cptr( T, x ) where T or x is an interface; false when
// the call is neither.
bool LowerInterfaceBuiltinCall(Lowerer& l, int32_t call, MirValue& out);
// Whether the node is such a call yielding an interface value.
bool IsInterfaceValueCall(Lowerer& l, int32_t node);
// x IS T where x or T is an interface; false when neither is.
bool LowerInterfaceIs(Lowerer& l, int32_t operand, int32_t typeNode, MirType wanted, MirValue& out);

// Method calls through interface values.
// The slot of the called method in the interface of the callee's base, -1
// when the call is not made through an interface value.
int32_t InterfaceSlotOf(Lowerer& l, int32_t callee, int32_t symbol);
// The object pointer of a member call's interface-valued base; empty when
// the base is no interface value.
MirValue LowerInterfaceReceiver(Lowerer& l, int32_t base);
// A receiver that is the address of an interface value becomes its object
// pointer; any other receiver is kept.
MirValue ReceiverForInterfaceCall(Lowerer& l, int32_t symbol, MirValue receiver);
// The interface table recorded for a receiver of the current function.
bool CachedVtablePointer(Lowerer& l, MirValue receiver, MirValue& table);

}  // namespace vexa
