// Run-time type tests and interface casts over class tables laid out as
// generated code lays them out (two modules' copies compared by name).
#include <cstdint>

#include "rt_test_util.h"

namespace objects_test {

using Word = void*;

// class Base (derives from object), class Derived (from Base); Derived
// implements interface IShape.
Word baseName[3] = {nullptr, (Word) "4Base", __vx_ZTS6Object};
Word derivedName[3] = {nullptr, (Word) "7Derived", baseName};
Word otherModuleBaseName[3] = {nullptr, (Word) "4Base", nullptr};  // another module's copy
Word unrelatedName[3] = {nullptr, (Word) "9Unrelated", nullptr};
Word shapeDesc[1] = {(Word) "6IShape"};
Word otherShapeDesc[1] = {(Word) "6IShape"};
Word drawDesc[1] = {(Word) "5IDraw"};

void Area() {}
Word derivedClass[6];
Word shapeTable[3] = {shapeDesc, derivedClass, reinterpret_cast<Word>(Area)};  // AP at word 2
Word derivedVtable[4] = {derivedClass, derivedName, nullptr, nullptr};          // AP at word 2

struct Object {
  Word* vptr;
};


TEST(Objects, IsTypeOfWalksTheBaseChain) {
  derivedClass[0] = derivedName;
  derivedClass[1] = derivedName;
  derivedClass[2] = shapeDesc;
  derivedClass[3] = &shapeTable[2];
  Object d{&derivedVtable[2]};
  EXPECT_EQ(vx_IsTypeOf(&d, derivedName), -1);
  EXPECT_EQ(vx_IsTypeOf(&d, baseName), -1);
  EXPECT_EQ(vx_IsTypeOf(&d, otherModuleBaseName), -1);
  EXPECT_EQ(vx_IsTypeOf(&d, __vx_ZTS6Object), -1);
  EXPECT_EQ(vx_IsTypeOf(&d, unrelatedName), 0);
  EXPECT_EQ(vx_IsTypeOf(nullptr, baseName), 0);
  Object none{nullptr};
  EXPECT_EQ(vx_IsTypeOf(&none, baseName), 0);
  EXPECT_EQ(vxart_ObjTypeCast(&d, baseName), &d);
  EXPECT_EQ(vxart_ObjTypeCast(&d, unrelatedName), nullptr);
}

TEST(Objects, InterfacesAreFoundThroughTheClassDescriptor) {
  derivedClass[0] = derivedName;
  derivedClass[1] = derivedName;
  derivedClass[2] = shapeDesc;
  derivedClass[3] = &shapeTable[2];
  Object d{&derivedVtable[2]};
  EXPECT_EQ(vxart_ObjIfaceFind(&d, shapeDesc), &shapeTable[2]);
  EXPECT_EQ(vxart_ObjIfaceFind(&d, otherShapeDesc), &shapeTable[2]);
  EXPECT_EQ(vxart_ObjIfaceFind(&d, drawDesc), nullptr);
  EXPECT_EQ(vxart_IfaceFind(&d, &shapeTable[2], shapeDesc), &shapeTable[2]);
  EXPECT_EQ(vxart_IfaceFind(&d, &shapeTable[2], drawDesc), nullptr);
  void* pair[2] = {&d, &d};
  vxart_ObjIfaceTryCast(&d, drawDesc, pair);
  EXPECT_EQ(pair[0], nullptr);
  EXPECT_EQ(pair[1], nullptr);
  vxart_IfaceTryCast(&d, &shapeTable[2], shapeDesc, pair);
  EXPECT_EQ(pair[0], &d);
  EXPECT_EQ(pair[1], &shapeTable[2]);
  EXPECT_EQ(vxart_IfaceTypeCast(&d, &shapeTable[2], baseName), &d);
  EXPECT_EQ(vxart_IfaceTypeCast(&d, &shapeTable[2], unrelatedName), nullptr);
  EXPECT_EQ(vxart_IfaceTypeCast(nullptr, &shapeTable[2], baseName), nullptr);
  EXPECT_EQ(vxart_ObjIfaceFind(nullptr, shapeDesc), nullptr);
}

// A STATIC initialiser runs on the first pass only; the guard is set before
// it runs, so a recursive pass from inside it skips it.
TEST(StaticInit, FirstPassRunsLaterPassesSkip) {
  int64_t guard = 0;
  EXPECT_EQ(vx_StaticInitBegin(&guard), 1);
  EXPECT_EQ(vx_StaticInitBegin(&guard), 0);
  vx_StaticInitEnd(&guard);
  EXPECT_EQ(guard, 1);
  EXPECT_EQ(vx_StaticInitBegin(&guard), 0);
  EXPECT_EQ(vx_StaticInitBegin(nullptr), 0);
}

}  // namespace objects_test
