// Small programs that use generics as a user writes them, taken through the
// compiler command.
#include "tests/symbols/program_table.h"

namespace generic_programs_test {

using vexa::testing::CheckPrograms;
using vexa::testing::ProgramCase;

// Listed by --dump-vtable; its override errors belong to the build.
const char* const kInstanceOverrideSource =
    "type base0 extends object\n"
    "  declare virtual function get() as integer\n"
    "end type\n"
    "function base0.get() as integer\n"
    "  return 1\n"
    "end function\n"
    "type G(of T) extends base0\n"
    "  v as T\n"
    "  declare function get() as T override\n"
    "end type\n"
    "function G.get() as T\n"
    "  return v\n"
    "end function\n"
    "dim a as G(of integer)\n"
    "dim b as G(of string)\n"
    "print a.get()\n";

TEST(GenericPrograms, DiagnosticsAndListings) {
  const ProgramCase cases[] = {
      {"a virtual method returning a type parameter, two instances", "--dump-vtable",
       "type shape(of T) extends object\n"
       "  side as T\n"
       "  declare virtual function area() as T\n"
       "end type\n"
       "function shape.area() as T\n"
       "  return side * side\n"
       "end function\n"
       "dim a as shape(of integer)\n"
       "dim b as shape(of double)\n"
       "print a.area(), b.area()\n",
       "", {"shape( of integer ) vtable 1 slot(s)", "  slot 0 _ZN8shape<8>4areaE", "shape( of double ) vtable 1 slot(s)", "  slot 0 _ZN9shape<13>4areaE"}},
      {"a virtual method of a fixed type in the last instance", "--dump-vtable",
       "type shape(of T) extends object\n"
       "  side as T\n"
       "  declare virtual function area() as long\n"
       "end type\n"
       "function shape.area() as long\n"
       "  return side * side\n"
       "end function\n"
       "dim a as shape(of integer)\n"
       "print a.area()\n",
       "", {"shape( of integer ) vtable 1 slot(s)", "  slot 0 _ZN8shape<8>4areaE"}},
      {"a lambda in an out-of-type method of a generic type", "--check",
       "type Box(of T)\n"
       "  v as T\n"
       "  declare function twice() as T\n"
       "end type\n"
       "function Box.twice() as T\n"
       "  dim f = function(x as T) as T\n"
       "    return x + x\n"
       "  end function\n"
       "  return f(v)\n"
       "end function\n"
       "dim b as Box(of integer)\n"
       "print b.twice()\n",
       "", {"12 integer"}},
      {"nested lambdas in an out-of-type method of a generic type", "--check",
       "type Wrap(of T)\n"
       "  v as T\n"
       "  declare function map() as T\n"
       "end type\n"
       "function Wrap.map() as T\n"
       "  dim f = function(x as T) as T\n"
       "    dim g = function(y as T) as T\n"
       "      return y\n"
       "    end function\n"
       "    return g(x)\n"
       "  end function\n"
       "  return f(v)\n"
       "end function\n"
       "dim w as Wrap(of integer)\n"
       "print w.map()\n",
       "", {"15 integer"}},
      {"virtual methods with parameters of the type parameter, and an abstract one", "--dump-vtable",
       "type shape(of T) extends object\n"
       "  side as T\n"
       "  declare virtual sub setv(x as T)\n"
       "  declare virtual function area() as T\n"
       "  declare abstract function name() as string\n"
       "end type\n"
       "sub shape.setv(x as T)\n"
       "  side = x\n"
       "end sub\n"
       "function shape.area() as T\n"
       "  return side * side\n"
       "end function\n"
       "type sq extends shape(of integer)\n"
       "  declare function name() as string override\n"
       "  declare function area() as integer override\n"
       "end type\n"
       "function sq.name() as string\n"
       "  return \"sq\"\n"
       "end function\n"
       "function sq.area() as integer\n"
       "  return 4\n"
       "end function\n"
       "dim a as sq\n"
       "a.setv(3)\n"
       "print a.area(), a.name()\n",
       "", {"shape( of integer ) vtable 3 slot(s)", "  slot 0 _ZN8shape<8>4setvE", "  slot 1 _ZN8shape<8>4areaE", "  slot 2 <abstract>", "sq vtable 3 slot(s)", "  slot 0 _ZN8shape<8>4setvE", "  slot 1 _ZN2sq4areaE", "  slot 2 _ZN2sq4nameE"}},
      {"an override whose instance really differs is reported once, for that instance", "--dump-vtable", kInstanceOverrideSource,
       "", {"g( of integer ) vtable 1 slot(s)", "  slot 0 _ZN4g<8>3getE"}},
      {"an override whose instance really differs is reported once, for that instance (the build reports it)", "--dump-ir", kInstanceOverrideSource,
       "11:VXA0622", {}},
      {"a type overriding an abstract method of a generic base", "--dump-vtable",
       "type Shape(of T) extends object\n"
       "  declare abstract function area() as T\n"
       "end type\n"
       "type Square extends Shape(of double)\n"
       "  side as double\n"
       "  declare function area() as double override\n"
       "end type\n"
       "function Square.area() as double\n"
       "  return side * side\n"
       "end function\n"
       "dim q as Square\n"
       "print q.area()\n",
       "", {"shape( of double ) vtable 1 slot(s)", "  slot 0 <abstract>", "  slot 0 _ZN6square4areaE"}},
      {"a type overriding abstract methods with parameters of a generic base", "--dump-vtable",
       "type Holder(of T) extends object\n"
       "  declare abstract sub setv(x as T)\n"
       "  declare abstract function getv() as T\n"
       "end type\n"
       "type IntHolder extends Holder(of integer)\n"
       "  v as integer\n"
       "  declare sub setv(x as integer) override\n"
       "  declare function getv() as integer override\n"
       "end type\n"
       "sub IntHolder.setv(x as integer)\n"
       "  v = x\n"
       "end sub\n"
       "function IntHolder.getv() as integer\n"
       "  return v\n"
       "end function\n"
       "dim h as IntHolder\n"
       "h.setv(3)\n"
       "print h.getv()\n",
       "", {"holder( of integer ) vtable 2 slot(s)", "intholder vtable 2 slot(s)", "  slot 0 _ZN9intholder4setvE", "  slot 1 _ZN9intholder4getvE"}},
      {"instances extending a plain base", "--dump-vtable",
       "type Animal extends object\n"
       "  declare virtual function speak() as string\n"
       "end type\n"
       "function Animal.speak() as string\n"
       "  return \"...\"\n"
       "end function\n"
       "type Pet(of T) extends Animal\n"
       "  tag as T\n"
       "  declare function speak() as string override\n"
       "end type\n"
       "function Pet.speak() as string\n"
       "  return \"pet\"\n"
       "end function\n"
       "dim d as Pet(of integer)\n"
       "dim c as Pet(of string)\n"
       "print d.speak(), c.speak()\n",
       "", {"pet( of string ) vtable 1 slot(s)", "  slot 0 _ZN7pet<15>5speakE"}},
      {"a constraint that a type argument does not meet", "--check",
       "interface IShow\n"
       "  declare function show() as string\n"
       "end interface\n"
       "type Dog\n"
       "  implements IShow\n"
       "  tag as integer\n"
       "  declare function show() as string implements IShow.show\n"
       "end type\n"
       "function Dog.show() as string\n"
       "  return \"dog\"\n"
       "end function\n"
       "type Cat\n"
       "  n as integer\n"
       "end type\n"
       "type Shelf(of T as IShow)\n"
       "  item as T\n"
       "end type\n"
       "dim a as Shelf(of Dog)\n"
       "dim b as Shelf(of Cat)\n"
       "print a.item.show()\n",
       "19:VXA1022", {"20 string"}},
      {"written type arguments of the wrong count", "--check",
       "function pick(of A, B)(x as A, y as B) as A\n"
       "  return x\n"
       "end function\n"
       "print pick(of integer)(1, 2)\n"
       "print pick(1, \"s\")\n"
       "print maxbad(1)\n",
       "4:VXA0816 6:VXA0743", {"5 integer"}},
      {"deduced and written type arguments", "--check",
       "function maxof(of T)(a as T, b as T) as T\n"
       "  if a > b then return a\n"
       "  return b\n"
       "end function\n"
       "dim i as integer = maxof(3, 4)\n"
       "dim d as double = maxof(2.5, 1.5)\n"
       "dim s as string = maxof(of string)(\"a\", \"b\")\n"
       "print i, d, s\n",
       "", {"8 integer"}},
      {"a constructor and destructor of a two-parameter type", "--dump-udt",
       "type Pair(of K, V)\n"
       "  key as K\n"
       "  value as V\n"
       "  declare constructor(k as K, v as V)\n"
       "  declare destructor()\n"
       "end type\n"
       "constructor Pair(k as K, v as V)\n"
       "  key = k\n"
       "  value = v\n"
       "end constructor\n"
       "destructor Pair()\n"
       "  print \"bye\"\n"
       "end destructor\n"
       "dim p as Pair(of integer, string) = Pair(of integer, string)(1, \"one\")\n"
       "print p.key, p.value\n",
       "", {"pair( of integer, string ) size 32 align 8", "  pair( of integer, string ) off value 8"}},
      {"an array field, methods and a property", "--check",
       "type Stack(of T)\n"
       "  items(0 to 15) as T\n"
       "  count as integer\n"
       "  declare sub push(x as T)\n"
       "  declare function pop() as T\n"
       "  declare property size() as integer\n"
       "end type\n"
       "sub Stack.push(x as T)\n"
       "  items(count) = x\n"
       "  count += 1\n"
       "end sub\n"
       "function Stack.pop() as T\n"
       "  count -= 1\n"
       "  return items(count)\n"
       "end function\n"
       "property Stack.size() as integer\n"
       "  return count\n"
       "end property\n"
       "dim s as Stack(of double)\n"
       "s.push(1.5)\n"
       "print s.pop(), s.size\n",
       "", {"21 double"}},
      {"an operator on instances", "--check",
       "type Vec2(of T)\n"
       "  x as T\n"
       "  y as T\n"
       "end type\n"
       "operator + (a as Vec2(of integer), b as Vec2(of integer)) as Vec2(of integer)\n"
       "  dim r as Vec2(of integer)\n"
       "  r.x = a.x + b.x\n"
       "  r.y = a.y + b.y\n"
       "  return r\n"
       "end operator\n"
       "dim a as Vec2(of integer)\n"
       "dim b as Vec2(of integer)\n"
       "dim c as Vec2(of integer) = a + b\n"
       "print c.x\n",
       "", {"14 integer"}},
      {"a generic interface implemented by a plain type", "--dump-itable",
       "interface IComparable(of T)\n"
       "  declare function compareTo(other as T) as integer\n"
       "end interface\n"
       "type Num\n"
       "  implements IComparable(of Num)\n"
       "  v as integer\n"
       "  declare function compareTo(other as Num) as integer implements IComparable(of Num).compareTo\n"
       "end type\n"
       "function Num.compareTo(other as Num) as integer\n"
       "  return v - other.v\n"
       "end function\n"
       "dim a as Num\n"
       "dim b as Num\n"
       "print a.compareTo(b)\n",
       "", {"num implements icomparable( of num )", "  icomparable( of num ).compareto -> num.compareto"}},
      {"an instance of an instance", "--dump-udt",
       "type Box(of T)\n"
       "  v as T\n"
       "  declare function get() as T\n"
       "end type\n"
       "function Box.get() as T\n"
       "  return v\n"
       "end function\n"
       "dim inner as Box(of integer)\n"
       "dim outer as Box(of Box(of integer))\n"
       "outer.v = inner\n"
       "print outer.get().get()\n",
       "", {"box( of box( of integer ) ) size 8 align 8"}},
      {"pointers to instances", "--check",
       "type Node(of T)\n"
       "  value as T\n"
       "  nxt as Node(of T) ptr\n"
       "end type\n"
       "dim a as Node(of integer)\n"
       "dim b as Node(of integer)\n"
       "a.nxt = @b\n"
       "b.value = 5\n"
       "print a.nxt->value\n"
       "dim p as Node(of integer) ptr = @a\n"
       "print p->value\n",
       "", {"9 integer", "11 integer"}},
      {"an array of instances", "--check",
       "type Cell(of T)\n"
       "  v as T\n"
       "end type\n"
       "dim cells(1 to 3) as Cell(of single)\n"
       "cells(1).v = 2.5\n"
       "for i as integer = 1 to 3\n"
       "  print cells(i).v\n"
       "next\n",
       "", {"7 single"}},
      {"a generic method of a plain type", "--check",
       "type Util\n"
       "  dummy as integer\n"
       "  declare static function first(of T)(a as T, b as T) as T\n"
       "end type\n"
       "function Util.first(of T)(a as T, b as T) as T\n"
       "  return a\n"
       "end function\n"
       "print Util.first(1, 2)\n",
       "", {"8 integer"}},
      {"byref parameters of a type parameter", "--check",
       "function swapped(of T)(byref a as T, byref b as T) as integer\n"
       "  dim t as T = a\n"
       "  a = b\n"
       "  b = t\n"
       "  return 1\n"
       "end function\n"
       "dim x as integer = 1\n"
       "dim y as integer = 2\n"
       "swapped(x, y)\n"
       "dim u as string = \"a\"\n"
       "dim w as string = \"b\"\n"
       "swapped(u, w)\n"
       "print x, y, u, w\n",
       "", {"13 integer"}},
      {"deduction through an instance parameter", "--check",
       "type Box(of T)\n"
       "  v as T\n"
       "end type\n"
       "function unbox(of T)(b as Box(of T)) as T\n"
       "  return b.v\n"
       "end function\n"
       "dim b as Box(of double)\n"
       "b.v = 1.25\n"
       "dim d as double = unbox(b)\n"
       "print d\n",
       "", {"10 double"}},
      {"a generic type in a namespace", "--check",
       "namespace geo\n"
       "  type Pt(of T)\n"
       "    x as T\n"
       "    y as T\n"
       "    declare function sum() as T\n"
       "  end type\n"
       "  function Pt.sum() as T\n"
       "    return x + y\n"
       "  end function\n"
       "end namespace\n"
       "dim p as geo.Pt(of integer)\n"
       "print p.sum()\n",
       "", {"12 integer"}},
      {"assignment and cast operators of a generic type", "--check",
       "type Money(of T)\n"
       "  amount as T\n"
       "  declare operator let (byref rhs as Money(of T))\n"
       "  declare operator cast() as string\n"
       "end type\n"
       "operator Money.let (byref rhs as Money(of T))\n"
       "  amount = rhs.amount\n"
       "end operator\n"
       "operator Money.cast() as string\n"
       "  return str(amount)\n"
       "end operator\n"
       "dim a as Money(of integer)\n"
       "dim b as Money(of integer)\n"
       "a = b\n"
       "print a.amount\n"
       "dim s as string = a\n",
       "", {"14 assign:ok", "15 integer"}},
      {"overloaded methods and private fields", "--check",
       "type Counter(of T)\n"
       "  private:\n"
       "    total as T\n"
       "  public:\n"
       "    declare sub add(x as T)\n"
       "    declare sub add(x as T, times as integer)\n"
       "    declare function value() as T\n"
       "end type\n"
       "sub Counter.add(x as T)\n"
       "  total += x\n"
       "end sub\n"
       "sub Counter.add(x as T, times as integer)\n"
       "  for i as integer = 1 to times\n"
       "    total += x\n"
       "  next\n"
       "end sub\n"
       "function Counter.value() as T\n"
       "  return total\n"
       "end function\n"
       "dim c as Counter(of long)\n"
       "c.add(2)\n"
       "c.add(3, 4)\n"
       "print c.value()\n",
       "", {"23 long"}},
      {"deduction through a generic interface", "--dump-itable",
       "interface IBox(of T)\n"
       "  declare function get() as T\n"
       "end interface\n"
       "type IntBox\n"
       "  implements IBox(of integer)\n"
       "  v as integer\n"
       "  declare function get() as integer implements IBox(of integer).get\n"
       "end type\n"
       "function IntBox.get() as integer\n"
       "  return v\n"
       "end function\n"
       "type Gen(of T)\n"
       "  implements IBox(of T)\n"
       "  v as T\n"
       "  declare function get() as T implements IBox(of T).get\n"
       "end type\n"
       "function Gen.get() as T\n"
       "  return v\n"
       "end function\n"
       "function fetch(of T)(b as IBox(of T)) as T\n"
       "  return b.get()\n"
       "end function\n"
       "dim a as IntBox\n"
       "dim g as Gen(of double)\n"
       "print fetch(a)\n"
       "print fetch(g)\n",
       "", {"gen( of double ) implements ibox( of double )", "  ibox( of double ).get -> gen( of double ).get", "interfaces: 2"}},
      // Each instance needs two differently wrapped instances of itself, so
      // the count doubles at every level the depth limit still allows; the
      // unit's cap on instances ends it. Resolving the arguments of such an
      // instance also moves the symbol records under the one being made.
      {"instances that double at every level stop at the cap", "--check",
       "type Box(of T)\n"
       "  v as T\n"
       "end type\n"
       "type Rec(of T)\n"
       "  a as Rec(of T ptr) ptr\n"
       "  b as Rec(of Box(of T)) ptr\n"
       "end type\n"
       "dim r as Rec(of long)\n",
       "5:VXA0829 6:VXA0829 5:VXA0991", {}},
      // Deducing g's argument estimates f(1) through f's overloads; the
      // parameter type of the second makes those instances at that moment.
      {"instances made while an overloaded call is estimated", "--check",
       "function g(of T)(x as T) as T\n"
       "  return x\n"
       "end function\n"
       "print g(f(1))\n"
       "type Box(of T)\n"
       "  v as T\n"
       "end type\n"
       "type Rec(of T)\n"
       "  a as Rec(of T ptr) ptr\n"
       "  b as Rec(of Box(of T)) ptr\n"
       "end type\n"
       "function f overload (a as long) as long\n"
       "  return a\n"
       "end function\n"
       "function f overload (a as Rec(of long) ptr) as long\n"
       "  return 0\n"
       "end function\n",
       "9:VXA0829 10:VXA0829 10:VXA0829 9:VXA0991 4:VXA0743", {}},
  };
  CheckPrograms(cases, "generic_program_");
}

}  // namespace generic_programs_test
