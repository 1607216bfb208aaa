// User-defined types: aliases, heads, bodies and their checks, header lines
// (inherits, implements), derive lines, generic parameter lists, method
// implements clauses, auto-properties and partial types.
#include <gtest/gtest.h>

#include "tests/src/parse/parse_fixture.h"

namespace vexa::testing {

// Defined in pp_view.cpp and declared by hand here, so the signature must be kept the same in both
// places. It stands outside typedecl_test because a declaration inside that namespace would name a
// different function, and the link would fail.
std::string PpViewText(Preprocessor* pp, int which, int32_t lowerId);

namespace typedecl_test {

// A source with the full text of its diagnostics. Several messages are joined by newlines in the
// order reported, and "" means that the source must parse without any.
struct MessageCase {
  const char* source;
  const char* messages;
};

// Each source parses with exactly these messages (one per line).
const MessageCase kTypeMessageCases[] = {
    {"type t\n x as integer\nend type\n", ""},
    {"type t\n declare sub f()\nend type\n", "VXA0876 this TYPE cannot be empty"},
    {"class c\n declare sub f()\nend class\n", ""},
    {"type t\n union\n  a as integer\n end union\nend type\n", ""},
    {"union u\n union\n  a as integer\n end union\nend union\n",
     "VXA0877 an anonymous UNION cannot sit directly inside a UNION; they must alternate"},
    {"type t\n dim a() as integer\nend type\n",
     "VXA0721 the dynamic array field 'a' must write its rank: '(any)'"},
    {"type t\n dim a(any) as integer\nend type\n", ""},
    {"type t\n redim a()\nend type\n", "VXA0766 a type's array field is declared with 'dim', not 'redim'"},
    {"type t\n dim a(any) as integer = 3\nend type\n", "VXA0612 var-len array 'a' cannot be initialized"},
    {"type t extern \"pascal\"\n x as integer\nend type\n", "VXA0976 a TYPE's 'extern' clause takes \"c\", not \"pascal\""},
    {"type t extends (a, b)\n x as integer\nend type\n",
     "VXA0824 a tuple cannot be a base type; name a type after 'extends'"},
    {"type t extends a, b\n x as integer\nend type\n", "VXA0427 a type extends one base type"},
    {"type t implements i\n x as integer\nend type\n",
     "VXA0436 write 'implements' on its own line in the body of 't', not on its header"},
    {"class c extends b\nend class\n", "VXA0432 a class names its base with an 'inherits' line in its body, not 'extends'"},
    {"class c extern \"c\"\nend class\n", "VXA0437 a class cannot be 'extern \"c\"'"},
    {"type t\n x$ as string\nend type\n", "VXA0741 a field name cannot carry a type suffix"},
    {"type t\n x as integer y\nend type\n", "VXA0420 expected the end of the statement"},
    {"type t\n union\n  static s as integer\n  a as integer\n end union\nend type\n",
     "VXA0884 a static member cannot be declared in an anonymous UNION"},
    // Header lines.
    {"type t\n inherits b\n x as integer\nend type\n",
     "VXA0433 a type names its base with 'extends' on its header; 'inherits' lines are for classes and interfaces"},
    {"class c\n implements ia\n inherits b\nend class\n",
     "VXA0435 'inherits' lines come first in the body, before any member"},
    {"class c\n inherits a\n inherits b\nend class\n", "VXA0427 a type extends one base type"},
    {"class c\n x as integer\n implements ia\nend class\n",
     "VXA0435 'implements' lines come first in the body, before any member"},
    // Derive lines.
    {"type t\n derive equal, foo\n x as integer\nend type\n",
     "VXA1258 unknown derive 'foo': the words are equal, order, hash, text and fields"},
    {"union u\n derive equal\n x as integer\nend union\n", "VXA1259 'derive' needs a named type or class, not a union"},
    {"type t\n derive hash\n union\n  a as integer\n end union\nend type\n",
     "VXA1260 'derive' in a type with an anonymous union: which member is live cannot be known"},
    {"type t\n derive equal,\n x as integer\nend type\n", "VXA0406 expected an identifier"},
    // Method implements clauses.
    {"type t\n x as integer\n declare sub s implements bar\nend type\n",
     "VXA0430 'implements' names an interface member, as 'IName.Member'"},
    {"sub s implements ifoo.bar\nend sub\n",
     "VXA0438 'implements' is written on the method's declaration inside its type"},
    // Generic parameter lists.
    {"type box(of t, u as {ia, ib}, t)\n x as t\nend type\n", "VXA0322 duplicated type parameter 't'"},
    {"type box(of 1)\n x as integer\nend type\n", "VXA0321 expected a type parameter name"},
};

// The whole message text is compared, so a follow-up error caused by poor recovery fails a case
// just as a missing message does. Note the pair near the top: a type holding only a method counts
// as empty, while a class with the same body does not.
TEST(ParseTypes, MessagesOfHeadsBodiesAndHeaderLines) {
  for (const MessageCase& c : kTypeMessageCases) {
    // A new run for each case keeps names declared by one source, such as the many types called t,
    // out of the next.
    ParseRun run;
    run.Parse(c.source);
    EXPECT_EQ(run.Messages(), c.messages) << c.source;
  }
}

// Covers both orders of an alias, name first and type first, and which keywords may stand as the
// aliased type.
TEST(ParseTypes, AliasForms) {
  ParseRun one;
  one.Parse("type t as integer\n");
  EXPECT_EQ(one.Messages(), "");
  ASSERT_EQ(one.Kind(one.First()), N_TYPEDEF);
  EXPECT_EQ(one.Name(static_cast<int32_t>(one.Decl(one.First()).name)), "t");
  // A count of 0 means that no further names follow. In the type-first form below, the first alias
  // is the statement and the others hang from it as list items.
  EXPECT_EQ(one.Decl(one.First()).count, 0);

  ParseRun typeFirst;
  typeFirst.Parse("type as integer a, b\n");
  ASSERT_EQ(typeFirst.Kind(typeFirst.First()), N_TYPEDEF);
  DeclRecord a = typeFirst.Decl(typeFirst.First());
  EXPECT_EQ(typeFirst.Name(static_cast<int32_t>(a.name)), "a");
  ASSERT_EQ(a.count, 1);
  int32_t b = ItemAt(typeFirst.tree, a.start);
  EXPECT_EQ(typeFirst.Name(static_cast<int32_t>(typeFirst.Decl(b).name)), "b");
  EXPECT_EQ(typeFirst.Decl(b).a, a.a);  // one shared type node

  // The parser refuses goto at the alias itself, whereas print, also a keyword, passes because it
  // can be used as a name.
  ParseRun keyword;
  keyword.Parse("type t as goto\n");
  EXPECT_EQ(keyword.Messages(), "VXA0893 'goto' is a keyword and cannot name a type");
  // A keyword that may serve as a name can be aliased.
  ParseRun nameKeyword;
  nameKeyword.Parse("type t as print\n");
  EXPECT_EQ(nameKeyword.Messages(), "");
}

// Each source is only a head, and the loop adds the same one-field body. Flags and alignment are
// compared exactly, so a stray bit fails too. Options combine in any order shown: nomove with
// extern "c" gives 0x40000000 + 0x02000000 = 0x42000000.
TEST(ParseTypes, HeadFlagsAndFieldAlignment) {
  struct Case {
    const char* source;
    uint32_t flags;
    uint16_t alignment;
  } cases[] = {
      {"type t as view", 0x20000000, 0},
      {"type t field = 4", 0, 4},
      {"type t field = 70000", 0, 0},
      {"type t field = -1", 0, 0},
      {"type t nomove", 0x40000000, 0},
      {"type t extern \"C\"", 0x02000000, 0},
      {"type t extern \"c\" field = 2", 0x02000000, 2},
      {"type t field = 8 nomove extern \"c\"", 0x42000000, 8},
      // The alignment and the C linkage of an EXTERN block stay apart.
      {"extern \"c\"\ntype t field = 32", 0x20, 32},
      {"type t field = 32", 0, 32},
      {"extern \"c\"\ntype t field = 1", 0x20, 1},
  };
  for (const Case& c : cases) {
    ParseRun run;
    std::string source = std::string(c.source) + "\n x as integer\nend type\n";
    // Only a source that starts with extern opens a block. "type t extern ..." has the word later
    // on, so rfind at position 0 does not match and no "end extern" is added.
    bool block = source.rfind("extern", 0) == 0;
    if (block) source += "end extern\n";
    run.Parse(source);
    EXPECT_EQ(run.Messages(), "") << c.source;
    int32_t node = run.First();
    // The block is then the first statement, and the type under test is its first item.
    if (block) node = ItemAt(run.tree, run.Decl(node).start);
    ASSERT_EQ(run.Kind(node), N_TYPE) << c.source;
    // C linkage has two separate marks: 0x02000000 from the type's own clause and 0x20 from a
    // surrounding block.
    EXPECT_EQ(run.Decl(node).declFlags, c.flags) << c.source;
    // The field is 16 bits wide, so values out of range must be dropped and not cut down: 70000
    // would wrap to 4464 and -1 to 65535, but both are expected to give 0.
    EXPECT_EQ(run.Decl(node).op, c.alignment) << c.source;
  }
}

// Mixes the ways to write a field: several names after one type, a bit width, access labels, and
// keywords used as names.
TEST(ParseTypes, FieldForms) {
  const std::string source =
      "type t\n"
      " dim as integer x, y, z\n"
      " w : 3 as ulong\n"
      " private:\n"
      " color as integer\n"
      " public:\n"
      " dim as integer rem\n"
      "end type\n";
  ParseRun run;
  run.Parse(source);
  EXPECT_EQ(run.Messages(), "");
  DeclRecord t = run.Decl(run.First());
  // The six are x, y, z, w, color and rem. The access labels change the fields after them but add
  // no member of their own.
  ASSERT_EQ(t.count, 6);
  std::vector<DeclRecord> f;
  for (int32_t i = 0; i < t.count; ++i) {
    int32_t m = ItemAt(run.tree, t.start + i);
    ASSERT_EQ(run.Kind(m), N_FIELD);
    f.push_back(run.Decl(m));
  }
  // Names declared in one list point at the same type node, so changing that node for one field
  // would change it for all three.
  EXPECT_EQ(f[0].a, f[1].a);
  EXPECT_EQ(f[1].a, f[2].a);
  EXPECT_NE(f[3].b, 0);  // the bit width
  EXPECT_EQ(run.Name(static_cast<int32_t>(f[4].name)), "color");
  // 0x0400 marks private access. The "public:" label ends it, which is why rem is back to 0.
  EXPECT_EQ(f[4].declFlags, 0x0400u);
  EXPECT_EQ(run.Name(static_cast<int32_t>(f[5].name)), "rem");
  EXPECT_EQ(f[5].declFlags, 0u);
  // The field rem sits at the word REM.
  int32_t rem = ItemAt(run.tree, t.start + 5);
  // The type starts at offset 0 of the source, so its node offset is the base to which the
  // position of the word within the source is added.
  EXPECT_EQ(NodeOffsetAt(run.tree, rem), NodeOffsetAt(run.tree, run.First()) + source.find("rem"));
}

// Class c has no inherits line and gets the default base, while d writes its own. Both spread
// lists over several lines to show that the lines are merged.
TEST(ParseTypes, ClassBaseAndImplementsLists) {
  ParseRun run;
  run.Parse(
      "class c\n"
      " implements ia, ib\n"
      " implements ic\n"
      "end class\n"
      "class d\n"
      " inherits c\n"
      " derive equal, hash\n"
      " derive text\n"
      "end class\n");
  EXPECT_EQ(run.Messages(), "");
  auto s = run.Statements();
  ASSERT_EQ(s.size(), 2u);
  DeclRecord c = run.Decl(s[0]);
  // The implicit base "object" at the CLASS keyword, and its base field.
  ASSERT_NE(c.c, 0);
  EXPECT_EQ(run.Name(static_cast<int32_t>(run.Decl(c.c).name)), "object");
  EXPECT_EQ(NodeOffsetAt(run.tree, c.c), NodeOffsetAt(run.tree, s[0]));
  ASSERT_GE(c.count, 1);
  // The base field comes first, so the members written in a class body start at index 1.
  EXPECT_EQ(run.Name(static_cast<int32_t>(run.Decl(ItemAt(run.tree, c.start)).name)), "base");
  // The interfaces are not in the declaration record but in a list attached to the class node. Two
  // lines, one with two names and one with one, give a single list of 3.
  int32_t list = AstAttrLookup(run.tree, s[0]);
  ASSERT_NE(list, 0);
  EXPECT_EQ(ListOfNode(run.tree, list).count, 3);
  DeclRecord d = run.Decl(s[1]);
  EXPECT_EQ(run.Name(static_cast<int32_t>(run.Decl(d.c).name)), "c");
  int32_t deriveNode = 0;
  // The words of both derive lines are combined into one mask: 0x01 for equal and 0x0C for hash
  // and text together make 0x0D.
  EXPECT_EQ(LookupDerive(run.tree, s[1], deriveNode), 0x0D);
}

// Both sources report an error, as the message table shows, yet the tree must still hold a usable
// base. A late inherits line is accepted as the base, and a second one does not replace the first.
TEST(ParseTypes, LateAndDoubleInheritsKeepFirstBase) {
  ParseRun run;
  run.Parse("class c\n implements ia\n inherits b\nend class\n");
  EXPECT_EQ(run.Name(static_cast<int32_t>(run.Decl(run.Decl(run.First()).c).name)), "b");
  ParseRun twice;
  twice.Parse("class c\n inherits a\n inherits b\nend class\n");
  EXPECT_EQ(twice.Name(static_cast<int32_t>(twice.Decl(twice.Decl(twice.First()).c).name)), "a");
}

// The two errors recover differently: a bad word is skipped and the rest of its line counts,
// whereas an anonymous union cancels the whole derive.
TEST(ParseTypes, UnknownDeriveWordKeepsTheOthersAndAnonymousUnionRecordsNothing) {
  ParseRun run;
  run.Parse("type t\n derive equal, foo\n x as integer\nend type\n");
  int32_t node = 0;
  EXPECT_EQ(LookupDerive(run.tree, run.First(), node), 0x01);
  ParseRun anon;
  anon.Parse("type t\n derive hash\n union\n  a as integer\n end union\nend type\n");
  EXPECT_EQ(LookupDerive(anon.tree, anon.First(), node), 0);
  // The variable is reused from the lookup above, so a lookup that finds nothing has to leave it
  // at 0 and not at a node stored by an earlier hit.
  EXPECT_EQ(node, 0);
}

// The clause is stored flat, as interface, member, interface, member. Two entries therefore give
// four items, and code that walks the list must step by two.
TEST(ParseTypes, MethodImplementsPairs) {
  ParseRun run;
  run.Parse(
      "type t\n"
      " x as integer\n"
      " declare sub s implements ifoo.bar, ns.ibar.baz\n"
      "end type\n");
  EXPECT_EQ(run.Messages(), "");
  DeclRecord t = run.Decl(run.First());
  // The field x is item 0, so the method is item 1.
  int32_t proc = ItemAt(run.tree, t.start + 1);
  ASSERT_EQ(run.Kind(proc), N_PROC);
  int32_t list = AstAttrLookup(run.tree, proc);
  ASSERT_NE(list, 0);
  ListHeader h = ListOfNode(run.tree, list);
  ASSERT_EQ(h.count, 4);
  auto name = [&](int32_t i) { return run.Name(static_cast<int32_t>(run.Decl(ItemAt(run.tree, h.start + i)).name)); };
  EXPECT_EQ(name(0), "ifoo");
  EXPECT_EQ(name(1), "bar");
  EXPECT_EQ(name(2), "ibar");
  // In ns.ibar.baz the last word is the member and the one before it the interface. Anything
  // further left goes into the interface node's qualifier, and the member itself has none.
  EXPECT_EQ(run.Name(static_cast<int32_t>(run.Decl(ItemAt(run.tree, h.start + 2)).qualifier)), "ns");
  EXPECT_EQ(name(3), "baz");
  EXPECT_EQ(run.Decl(ItemAt(run.tree, h.start + 3)).qualifier, 0u);
}

// A parameter may have no constraint, one, or several in braces. The constraints are a list
// attached to the parameter's own node, and a parameter without them has no attached list at all.
TEST(ParseTypes, GenericParameterListWithConstraints) {
  ParseRun run;
  run.Parse("type box(of t, u as {ia, ib}, v as ic)\n x as t\nend type\n");
  EXPECT_EQ(run.Messages(), "");
  DeclRecord d = run.Decl(run.First());
  ASSERT_NE(d.b, 0);
  ListHeader params = ListOfNode(run.tree, d.b);
  ASSERT_EQ(params.count, 3);
  int32_t t = ItemAt(run.tree, params.start), u = ItemAt(run.tree, params.start + 1);
  EXPECT_EQ(run.Kind(t), N_IDENT);
  EXPECT_EQ(AstAttrLookup(run.tree, t), 0);
  int32_t constraints = AstAttrLookup(run.tree, u);
  ASSERT_NE(constraints, 0);
  EXPECT_EQ(ListOfNode(run.tree, constraints).count, 2);
  int32_t first = 0, last = 0;
  // A generic type also has the range of its tokens recorded. SpliceTokensAt moves such spans when
  // tokens are inserted before them.
  EXPECT_TRUE(LookupTokenSpan(run.tree, run.First(), first, last));

  ParseRun proc;
  proc.Parse("function f(of t)(x as t) as t\nend function\n");
  EXPECT_EQ(proc.Messages(), "");
  DeclRecord f = proc.Decl(proc.First());
  // A procedure keeps its type parameters in c, while a type keeps them in b: a procedure's b is
  // its body, and a type's c is its base.
  ASSERT_NE(f.c, 0);
  EXPECT_EQ(ListOfNode(proc.tree, f.c).count, 1);
  // The bit 0x1000 is set on a procedure with type parameters. Its count still covers only the
  // ordinary parameters.
  EXPECT_EQ(f.declFlags & 0x1000u, 0x1000u);
  EXPECT_EQ(f.count, 1);  // the parameter x
}

// Each auto-property becomes three members in a row: the storage field, the getter and the setter.
// So count takes items 0 to 2 and x takes items 3 to 5, and the storage fields also keep the type
// from being reported as empty.
TEST(ParseTypes, AutoPropertyBuildsStorageAndAccessors) {
  ParseRun run;
  run.Parse(
      "type t\n"
      " declare property count as integer get\n"
      " declare property x as integer = 5 get, set\n"
      "end type\n");
  EXPECT_EQ(run.Messages(), "");
  auto s = run.Statements();
  DeclRecord t = run.Decl(s.at(0));
  ASSERT_EQ(t.count, 6);
  DeclRecord storage = run.Decl(ItemAt(run.tree, t.start));
  EXPECT_EQ(run.Kind(ItemAt(run.tree, t.start)), N_FIELD);
  EXPECT_EQ(run.Name(static_cast<int32_t>(storage.name)), "count@prop");
  // The storage is private although the property stands in a public section.
  EXPECT_EQ(storage.declFlags, 0x0400u);
  // 0x08000000 is common to these accessor declarations, and 0x2 marks the getter as CONST.
  EXPECT_EQ(run.Decl(ItemAt(run.tree, t.start + 1)).declFlags, 0x08000002u);
  // A property with only GET still gets a setter declaration, told apart by the extra bit
  // 0x10000000. The setter of x, which was written out, lacks that bit.
  EXPECT_EQ(run.Decl(ItemAt(run.tree, t.start + 2)).declFlags, 0x18000000u);
  // The initial value moves to the storage field, since the accessors have no place for it.
  EXPECT_NE(run.Decl(ItemAt(run.tree, t.start + 3)).c, 0);  // = 5
  EXPECT_EQ(run.Decl(ItemAt(run.tree, t.start + 5)).declFlags, 0x08000000u);
  // The accessor definitions follow the type as ordinary property procedures.
  ASSERT_EQ(s.size(), 5u);
  // Statements 1 to 4 are a getter and a setter for each of the two properties, in the order they
  // were declared.
  for (size_t i = 1; i < s.size(); ++i) {
    ASSERT_EQ(run.Kind(s[i]), N_PROC);
    DeclRecord a = run.Decl(s[i]);
    EXPECT_EQ(a.op, KW_PROPERTY);
    EXPECT_EQ(run.Name(static_cast<int32_t>(a.qualifier)), "t");
    EXPECT_EQ(run.Flags(s[i]) & NF_QUALIFIED, NF_QUALIFIED);
  }
  EXPECT_EQ(run.Decl(s[1]).declFlags & 0x2u, 0x2u);  // CONST getter
  EXPECT_NE(run.Decl(s[1]).a, 0);
  EXPECT_EQ(run.Decl(s[2]).count, 1);  // BYVAL value
}

// The property comes before the nested type, so its accessors are still waiting when the inner
// type ends. Placing them at the first "end type" would give them the wrong owner.
TEST(ParseTypes, AutoPropertyBeforeANestedTypeKeepsItsOwner) {
  ParseRun run;
  run.Parse(
      "type o\n"
      " declare property p as integer get\n"
      " type inner\n  x as integer\n end type\n"
      "end type\n");
  EXPECT_EQ(run.Messages(), "");
  auto s = run.Statements();
  ASSERT_EQ(s.size(), 3u);
  // The nested type holds only its field; both accessors follow the outer
  // type and are qualified with its name.
  DeclRecord o = run.Decl(s[0]);
  // The nested type is the last member, so counting from the end finds it without relying on how
  // many members the property produced.
  int32_t inner = ItemAt(run.tree, o.start + o.count - 1);
  ASSERT_EQ(run.Kind(inner), N_TYPE);
  EXPECT_EQ(run.Decl(inner).count, 1);
  for (size_t i = 1; i < 3; ++i) EXPECT_EQ(run.Name(static_cast<int32_t>(run.Decl(s[i]).qualifier)), "o");
}

// Static storage is not a field but a static variable statement inside the type, so the name is
// one level deeper, on the statement's first item.
TEST(ParseTypes, StaticAutoProperty) {
  ParseRun run;
  run.Parse("type t\n x as integer\n declare static property n as integer get\nend type\n");
  EXPECT_EQ(run.Messages(), "");
  auto s = run.Statements();
  DeclRecord t = run.Decl(s.at(0));
  int32_t var = ItemAt(run.tree, t.start + 1);
  ASSERT_EQ(run.Kind(var), N_VAR);
  EXPECT_EQ(run.Flags(var) & NF_STATIC, NF_STATIC);
  DeclRecord v = run.Decl(var);
  EXPECT_EQ(v.op, KW_STATIC);
  EXPECT_EQ(run.Name(static_cast<int32_t>(run.Decl(ItemAt(run.tree, v.start)).name)), "n@prop");
  // One type and its two accessor definitions.
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(run.Decl(s[1]).declFlags & 0x2u, 0u);  // no CONST on a static getter

  ParseRun generic;
  generic.Parse("class c(of u)\n declare static property n as integer get\nend class\n");
  EXPECT_EQ(generic.Messages(), "VXA0595 auto-property 'n': a static auto-property cannot be declared in a generic type");
  // Only the class is left: the refused property generates no accessor definitions.
  EXPECT_EQ(generic.Statements().size(), 1u);
}

// Each faulty property gives one message. The last source has two of them, which shows that the
// parser recovers after the first and still checks the next.
TEST(ParseTypes, AutoPropertyMessages) {
  const MessageCase cases[] = {
      {"type t\n x as integer\n private:\n declare property p as integer get, public set\nend type\n",
       "VXA0595 auto-property 'p': the setter cannot be more visible than the getter"},
      {"type t\n x as integer\n declare property p as integer get set\nend type\n",
       "VXA0595 auto-property 'p': nothing may follow the accessor clause"},
      {"type t\n x as integer\n declare property p as integer get, put\nend type\n",
       "VXA0595 auto-property 'p': expected 'set' or 'init' after 'get,'"},
      {"type t\n x as integer\n declare property p as integer 5 get\nend type\n",
       "VXA0595 auto-property 'p': expected 'get' after the type"},
      {"type t\n union\n  x as integer\n  declare property p as integer get\n end union\nend type\n",
       "VXA0595 auto-property 'p': an auto-property must be declared directly in a TYPE"},
      {"type t\n x as integer\n declare property p as integer get set\n declare property q as integer get, put\nend type\n",
       "VXA0595 auto-property 'p': nothing may follow the accessor clause\n"
       "VXA0595 auto-property 'q': expected 'set' or 'init' after 'get,'"},
  };
  for (const MessageCase& c : cases) {
    ParseRun run;
    run.Parse(c.source);
    EXPECT_EQ(run.Messages(), c.messages) << c.source;
  }
  // GET, PRIVATE SET in a public section is accepted; the setter is private.
  ParseRun run;
  run.Parse("type t\n declare property p as integer get, private set\nend type\n");
  EXPECT_EQ(run.Messages(), "");
  DeclRecord t = run.Decl(run.Statements().at(0));
  // Item 2 is the setter, after the storage and the getter. 0x08000400 is the accessor bit
  // 0x08000000 plus 0x0400 for private.
  EXPECT_EQ(run.Decl(ItemAt(run.tree, t.start + 2)).declFlags, 0x08000400u);
  // A line without GET at depth 0 is an ordinary declaration.
  ParseRun plain;
  plain.Parse("type t\n x as integer\n declare property p as integer\nend type\n");
  EXPECT_EQ(plain.Statements().size(), 1u);
  // Just x and the property as written: no storage, no setter and, as the single statement shows,
  // no accessor definitions.
  EXPECT_EQ(plain.Decl(plain.First()).count, 2);
}

// Parts are matched by name without regard to case and by namespace, even when the namespace is
// closed and opened again. Here a, b and d join into one type and c stays apart.
TEST(ParseTypes, PartialTypesJoinIntoTheirFirstPart) {
  ParseRun run;
  run.Parse(
      "namespace n\n"
      " partial type T\n  a as integer\n end type\n"
      " x = 1\n"
      " partial type t\n  b as integer\n end type\n"
      "end namespace\n"
      "namespace m\n"
      " partial type t\n  c as integer\n end type\n"
      "end namespace\n"
      "namespace n\n"
      " extern \"c\"\n  partial type t\n   d as integer\n  end type\n end extern\n"
      "end namespace\n");
  // Standing inside an extern block counts as giving extern. The message uses the spelling of the
  // first part, and the part is joined all the same, so d is still found below.
  EXPECT_EQ(run.Messages(), "VXA1066 only one part of partial type 'T' may give 'extern'");
  auto s = run.Statements();
  ASSERT_EQ(s.size(), 3u);
  DeclRecord n = run.Decl(s[0]);
  // What remains is the joined type and the assignment x = 1.
  ASSERT_EQ(n.count, 2);  // the second part left the namespace
  DeclRecord t = run.Decl(ItemAt(run.tree, n.start));
  ASSERT_EQ(t.count, 3);
  EXPECT_EQ(run.Name(static_cast<int32_t>(run.Decl(ItemAt(run.tree, t.start + 2)).name)), "d");
  DeclRecord m = run.Decl(s[1]);
  EXPECT_EQ(run.Decl(ItemAt(run.tree, m.start)).count, 1);  // another namespace, another type
  DeclRecord ext = run.Decl(ItemAt(run.tree, run.Decl(s[2]).start));
  // The extern block stays in the tree with no items, so code that walks the tree must accept an
  // empty block.
  EXPECT_EQ(ext.count, 0);
}

// The first part writes no base and on its own would get the implicit one. A base written in a
// later part has to win over it.
TEST(ParseTypes, PartialClassTakesAWrittenBase) {
  ParseRun run;
  run.Parse(
      "partial class c\n x as integer\nend class\n"
      "partial class c\n inherits b\n y as integer\nend class\n");
  EXPECT_EQ(run.Messages(), "");
  auto s = run.Statements();
  ASSERT_EQ(s.size(), 1u);
  DeclRecord c = run.Decl(s[0]);
  EXPECT_EQ(run.Name(static_cast<int32_t>(run.Decl(c.c).name)), "b");
  // One base field and the two written fields. Joining must not bring in a second base field from
  // the other part.
  ASSERT_EQ(c.count, 3);
  EXPECT_EQ(run.Name(static_cast<int32_t>(run.Decl(ItemAt(run.tree, c.start)).name)), "base");
  EXPECT_EQ(run.Name(static_cast<int32_t>(run.Decl(ItemAt(run.tree, c.start + 1)).name)), "x");
  EXPECT_EQ(run.Name(static_cast<int32_t>(run.Decl(ItemAt(run.tree, c.start + 2)).name)), "y");
}

// Repeating a clause with the same value is accepted, as with field = 4 twice, while 4 and 8
// conflict. Emptiness is judged over all parts together: an empty part is fine beside one with a
// field, and two parts without fields give one message, not two.
TEST(ParseTypes, PartialTypeMessages) {
  const MessageCase cases[] = {
      {"partial type t field = 4\n a as integer\nend type\npartial type t field = 4\nend type\n", ""},
      {"partial type t field = 4\n a as integer\nend type\npartial type t field = 8\nend type\n",
       "VXA1066 only one part of partial type 't' may give 'field'"},
      {"partial type t\n declare sub f()\nend type\npartial type t\nend type\n", "VXA0876 this TYPE cannot be empty"},
      {"partial type t\n a as integer\nend type\ntype t\n b as integer\nend type\n",
       "VXA1063 every declaration of 't' must say 'partial', or none of them"},
      {"partial type t\n a as integer\nend type\npartial class t\nend class\n",
       "VXA1068 the parts of 't' disagree: one is a 'partial type', another a 'partial class'"},
      {"public partial type t\n a as integer\nend type\nprivate partial type t\nend type\n",
       "VXA1067 the parts of partial type 't' disagree: one is 'public', another 'private'"},
      {"partial type t extends a\n x as integer\nend type\npartial type t extends b\nend type\n",
       "VXA1066 only one part of partial type 't' may give 'extends'"},
      {"partial type t(of u)\n a as u\nend type\n", "VXA1064 a generic type cannot be 'partial'"},
      {"partial type t as integer\n", "VXA1065 only a type with a body can be 'partial'"},
      {"partial type t\n derive equal\n a as integer\nend type\n", "VXA0992 not implemented in this build: derive in a partial type"},
  };
  for (const MessageCase& c : cases) {
    ParseRun run;
    run.Parse(c.source);
    EXPECT_EQ(run.Messages(), c.messages) << c.source;
  }
  // The word partial stays usable as a name.
  ParseRun name;
  // The equals sign after the word makes this an ordinary assignment.
  name.Parse("partial = 1\n");
  EXPECT_EQ(name.Messages(), "");
  EXPECT_EQ(name.Kind(name.First()), N_AMBIGUOUS);
}

// The region sets a default: a procedure that writes its own access keeps it, and one outside the
// region has neither bit.
TEST(ParseDeclarations, PrivatePragmaRegionsGiveProceduresTheirAccess) {
  ParseRun run;
  run.Parse(
      "sub a()\nend sub\n"
      "#pragma private\n"
      "sub b()\nend sub\n"
      "declare function c() as integer\n"
      "public sub d()\nend sub\n"
      "dim v as integer\n"
      "#pragma private false\n"
      "sub e()\nend sub\n");
  EXPECT_EQ(run.Messages(), "");
  auto s = run.Statements();
  ASSERT_EQ(s.size(), 6u);
  const uint32_t kPublic = 0x00100000, kPrivate = 0x00200000;
  // Both access bits are kept in the mask, so a procedure that wrongly carried public and private
  // at once would match neither constant.
  auto access = [&](int32_t n) { return run.Decl(n).declFlags & (kPublic | kPrivate); };
  EXPECT_EQ(access(s[0]), 0u);
  EXPECT_EQ(access(s[1]), kPrivate);
  EXPECT_EQ(access(s[2]), kPrivate);
  EXPECT_EQ(access(s[3]), kPublic);
  EXPECT_EQ(access(s[4]), 0u);  // only procedures follow the region
  EXPECT_EQ(access(s[5]), 0u);
}

// The parser reports names while the preprocessor is still reading, so the order of lines decides
// the result: a #define after a declaration is refused, and a declaration after a #define is
// reported in its turn. Field names are exempt, as the last case shows.
TEST(ParseDeclarations, DeclaredNamesReachThePreprocessor) {
  const MessageCase cases[] = {
      // A module-level name cannot then become a macro.
      {"dim x as integer\n#define x 1\n", "VXA0371 'x' cannot be defined as a macro: it is already declared"},
      {"sub f()\nend sub\n#define f 1\n", "VXA0371 'f' cannot be defined as a macro: it is already declared"},
      // Names declared in a procedure body are undone at its end.
      {"sub f()\n dim y as integer\nend sub\n#define y 1\n", ""},
      // A declared name that is already a macro's.
      {"#define m(a) a\ndim m as integer\n", "VXA0600 'm' is already declared in this scope"},
      {"#define m(a) a\ntype t\n m as integer\nend type\n", ""},
  };
  for (const MessageCase& c : cases) {
    ParseRun run;
    run.Parse(c.source);
    EXPECT_EQ(run.Messages(), c.messages) << c.source;
  }
}

// The preprocessor keeps types as text. A keyword type is K and the keyword's number, a named type
// is N and the id of its lower-case name, and pointers add " ptr".
TEST(ParseDeclarations, TypeTextsReachThePreprocessor) {
  ParseRun run;
  run.Parse(
      "dim a as integer ptr, b as t, c as n.u, d as list(of integer)\n"
      "type as long ln\n"
      "namespace geo\n"
      " type T\n  x as integer\n  declare function get(x as integer) as long\n"
      "  declare constructor(v as const zstring ptr)\n end type\n"
      "end namespace\n"
      "sub s(q as single)\nend sub\n");
  EXPECT_EQ(run.Messages(), "");
  Preprocessor* pp = run.feed.pp;
  // These values are passed as the which argument of PpViewText, so their order must match its
  // numbering from 0 to 4.
  enum { kVar, kAlias, kMethod, kNamespaces, kTypeName };
  auto text = [&](int which, const char* name) {
    // Entries are indexed by the id of the lower-case name, which is why "t" finds the type
    // written T. Methods are filed under owner and name joined by a dot.
    return PpViewText(pp, which, InternedLowerId(run.interner, InternName(run.interner, name)));
  };
  // Ids depend on what was interned earlier, the prelude included, so the expected text is
  // computed and not written out.
  auto n = [&](const char* name) {
    return "N" + std::to_string(InternedLowerId(run.interner, InternName(run.interner, name)));
  };
  EXPECT_EQ(text(kVar, "a"), "K" + std::to_string(KW_INTEGER) + " ptr");
  // The variable is declared before the type T appears, so the text is built from the name alone
  // and does not need the type to exist.
  EXPECT_EQ(text(kVar, "b"), n("t"));
  EXPECT_EQ(text(kVar, "c"), n("u"));  // the name without its qualifier
  EXPECT_EQ(text(kVar, "d"), "");      // generic arguments give no text
  // A procedure's parameter is recorded like a variable, and its text can still be read after the
  // procedure has ended.
  EXPECT_EQ(text(kVar, "q"), "K" + std::to_string(KW_SINGLE));
  EXPECT_EQ(text(kAlias, "ln"), "K" + std::to_string(KW_LONG));
  // The first parameter, AS T, is the object the method is called on, followed by the written
  // ones. The declared get(x as integer) therefore shows two. A constructor has no result and
  // appears as a SUB.
  EXPECT_EQ(text(kMethod, "t.get"), "PFUNCTION(AS T, AS INTEGER) AS LONG");
  EXPECT_EQ(text(kMethod, "t.constructor"), "PSUB CDECL(AS T, AS CONST ZSTRING PTR)");
  EXPECT_EQ(text(kTypeName, "t"), "1");
  EXPECT_EQ(text(kNamespaces, "t"), "|geo|");
}

}  // namespace typedecl_test
}  // namespace vexa::testing
