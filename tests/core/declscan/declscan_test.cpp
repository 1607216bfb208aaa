#include "core/declscan/declscan.h"

#include <gtest/gtest.h>

#include "base/text.h"

namespace vx {
namespace declscan_test {

struct Found {
  int64_t kind;
  std::u16string name;
  int32_t line;
  bool operator==(const Found& o) const { return kind == o.kind && name == o.name && line == o.line; }
};

std::vector<Found> Found_Of(const std::vector<DeclLine>& lines) {
  std::vector<Found> out;
  for (const DeclLine& d : lines) out.push_back({d.kind, d.name, d.line});
  return out;
}

// The declarations of the text; its UTF-8 form, read in place as the
// editor's bytes are, must give the very same.
std::vector<Found> Scan(std::u16string_view text) {
  std::vector<Found> out = Found_Of(ParseDeclarationLine(text));
  EXPECT_EQ(Found_Of(ParseDeclarationLine(std::string_view(Utf8FromUtf16(text)))), out) << "as UTF-8";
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
      // Letters beyond ASCII end a name and begin none; an operator's
      // name is whatever stands before its "(".
      {u"Sub Grüße()", {{0, u"Gr", 0}}},
      {u"Function Ñame() As Integer", {}},
      {u"Operator Maß.+ (ByRef r As Maß)", {{5, u"Maß.+", 0}}},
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
  // Characters of two, three and four bytes in UTF-8 before a declaration
  // do not move its line.
  EXPECT_EQ(Scan(u"dim s = \"é€😀\" ' «note»\r\n  Sub Après() ' ü\r\nSub Next()\n"),
            (std::vector<Found>{{0, u"Apr", 1}, {0, u"Next", 2}}));
}

}  // namespace declscan_test
}  // namespace vx
