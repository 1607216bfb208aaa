// The --dump-udt and --dump-vtable listings through the compiler command, on
// both target families where the layout depends on them.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace layout_listing_test {

// Writes source to a file named after name, runs the compiler on it through the shell and returns
// its standard output. The args text is spliced in unquoted, so one string can carry several
// options, such as a target and a dump. Standard error and the exit status are dropped, so a
// refused program shows only as a missing listing.
std::string RunVexa(const std::string& args, const std::string& source, const std::string& name) {
  std::string path = std::string(VX_BINARY_DIR) + "/" + name + ".vx";
  {
    // The inner block closes the stream, so the whole source is written out before the compiler
    // opens it.
    std::ofstream f(path);
    f << source;
  }
  std::string cmd = std::string(VEXA_EXE) + " " + args + " " + path + " 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return "<no process>";
  std::string out;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  pclose(p);
  return out;
}

struct ListingCase {
  const char* args;
  const char* source;
  const char* expectedStart;  // the listing of the unit's own types comes first
};

TEST(LayoutListing, UdtAndVtableListings) {
  // In the first case b needs alignment 4, so it moves from offset 1 to 4 and the size is 8; with
  // field = 1 it stays at 1 and the size is 5.
  const ListingCase cases[] = {
      {"--dump-udt", "type P\n  a as byte\n  b as long\nend type\n", "p size 8 align 4\n  p off a 0\n  p off b 4\n"},
      {"--dump-udt", "type P field = 1\n  a as byte\n  b as long\nend type\n",
       "p size 5 align 4\n  p off a 0\n  p off b 1\n"},
      // C bit fields: packed bits on Linux, Microsoft units on Windows.
      {"-target linux-x86_64 --dump-udt", "type B extern \"c\"\n  a : 3 as long\n  b : 4 as byte\n  c as long\nend type\n",
       "b size 8 align 4\n  b off a 0\n  b off b 0\n  b off c 4\n"},
      {"-target windows-x86_64 --dump-udt",
       "type B extern \"c\"\n  a : 3 as long\n  b : 4 as byte\n  c as long\nend type\n",
       "b size 12 align 4\n  b off a 0\n  b off b 4\n  b off c 8\n"},
      {"--dump-udt", "type Q\n  union\n    a as long\n    d as double\n  end union\n  c as byte\nend type\n",
       "q size 16 align 8\n  q off a 0\n  q off d 0\n  q off c 8\n"},
      {"--dump-vtable", "type A extends object\n  declare virtual sub f()\nend type\n",
       "object vtable 0 slot(s)\na vtable 1 slot(s)\n  slot 0 _ZN1a1fE\nvtables: 2\n"},
  };
  int i = 0;
  for (const ListingCase& lc : cases) {
    std::string out = RunVexa(lc.args, lc.source, "layout_listing_" + std::to_string(i++));
    // Only the length of the expected start is compared, so the rest of the listing is free to
    // vary.
    EXPECT_EQ(out.substr(0, std::string(lc.expectedStart).size()), lc.expectedStart) << lc.args << "\n" << lc.source
                                                                                        << "\n" << out;
  }
}

TEST(LayoutListing, UdtListingEndsWithTheLayoutCount) {
  std::string out = RunVexa("--dump-udt", "type P\n  a as byte\nend type\n", "layout_listing_count");
  // Stops on empty output, because back() below needs at least one character.
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.rfind("udts: ", std::string::npos) != std::string::npos, true);
  EXPECT_EQ(out.back(), '\n');
}

}  // namespace layout_listing_test
