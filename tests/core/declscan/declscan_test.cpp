#include "core/declscan/declscan.h"

#include <gtest/gtest.h>

namespace vx {
namespace declscan_test {

struct Found {
  int64_t kind;
  std::u16string name;
  int32_t line;
  bool operator==(const Found& o) const { return kind == o.kind && name == o.name && line == o.line; }
};

std::vector<Found> Scan(std::u16string_view text) {
  std::vector<Found> out;
  for (const DeclLine& d : ParseDeclarationLine(text)) out.push_back({d.kind, d.name, d.line});
  return out;
}

TEST(DeclScanTest, SingleLines) {
  struct Case {
    std::u16string line;
    std::vector<Found> found;
  } cases[] = {
      {u"Private Static Sub Form.Button1_Click()", {{0, u"Form.Button1_Click", 0}}},
      {u"Operator Point.+= (ByRef rhs As Point)", {{5, u"Point.+=", 0}}},
      {u"Operator Cast", {}},
      {u"Type Handle As Integer", {}},
      {u"Type Handle\tAs Integer", {}},
      {u"Type Point", {{6, u"Point", 0}}},
      {u"Enum Explicit Colors", {}},
      {u"Enum Colors", {{8, u"Colors", 0}}},
      {u"#macro Max(a, b)", {{12, u"Max", 0}}},
      {u"#define X 1", {}},
      {u"Declare Sub f()", {}},
      {u"  function Geo.Point.Len() as double", {{1, u"Geo.Point.Len", 0}}},
      {u"rem sub hidden()", {}},
      {u"' sub hidden()", {}},
      {u"class as", {}},
      {u"sub 1bad()", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Scan(c.line), c.found) << std::string(c.line.begin(), c.line.end());
  EXPECT_EQ(DeclKindWord(12), u"#macro");
  EXPECT_EQ(DeclKindWord(13), u"");
  EXPECT_TRUE(IsProcedureDeclKind(5));
  EXPECT_FALSE(IsProcedureDeclKind(6));
}

TEST(DeclScanTest, CommentsStringsInterfacesAndLineEnds) {
  const std::u16string text =
      u"/' sub inComment()\r\n"
      u"  still comment '/ sub AfterComment()\r\n"
      u"/' one line '/ sub Dropped()\n"
      u"dim s = \"\"\"\n"
      u"sub InString()\n"
      u"\"\"\"\r"
      u"Interface IShape\n"
      u"  Function Area() As Double\n"
      u"End Interface\n"
      u"sub Last()";
  EXPECT_EQ(Scan(text), (std::vector<Found>{{0, u"AfterComment", 1}, {11, u"IShape", 6}, {0, u"Last", 9}}));
}

}  // namespace declscan_test
}  // namespace vx
