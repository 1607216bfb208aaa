// The MIR of the graphics statements and functions through --dump-ir: the
// runtime procedure each calls and the immediate words it passes (the
// coordinate word with its STEP and omitted-colour bits, line types, fill
// and preset words, blit modes and their handlers).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/src/vexa_run.h"

namespace vexatest {
namespace lower_graphics_listing_test {

class LowerGraphicsListingTest : public VexaFolderTest {
 protected:
  // Each source goes under the same name p.vexa, so the write has to come before the run, and a
  // listing belongs to the source passed in that call.
  Outcome Dump(const std::string& source) {
    Write("p.vexa", source);
    return Vexa({"--dump-ir", "p.vexa"});
  }
};

struct Case {
  const char* source;
  // A part that ends in "%" leaves open what follows it, so a case pins the procedure name and the
  // literal words but not the operand between them. An address taken for a call, such as
  // func.addr, is listed before the call's own part because it appears earlier in the text.
  std::vector<const char*> expected;  // parts of the listing, in order
};

TEST_F(LowerGraphicsListingTest, EachStatementIsOneRuntimeCall) {
  // The words can be checked against each other. PSET with a colour passes 4 and without one
  // -2147483644, which is 4 - 2147483648: leaving out the colour sets the top bit. STEP adds 1,
  // giving -2147483643. PAINT follows the same pattern, 1073741828 with a colour and -1073741820
  // without. For PUT, the mode word and the handler change together: ALPHA alone gives 6 with
  // vx_hPutAlpha, ALPHA with a value gives 9 with vx_hPutBlend.
  const Case cases[] = {
      {"pset (1, 2)\n", {"vx_GfxPset(%", ", -2147483644, 0)"}},
      {"pset (1, 2), 3\n", {"vx_GfxPset(%", ", 4, 0)"}},
      {"preset step (3, 4)\n", {"vx_GfxPset(%", ", -2147483643, -1)"}},
      {"line -(7, 8)\n", {"vx_GfxLine(%", ", 0, %", ", -2147483646)"}},
      {"line -step(7, 8)\n", {"vx_GfxLine(%", ", -2147483645)"}},
      {"line (1, 1)-(2, 2), 4, b\n", {"vx_GfxLine(%", ", 1, %", ", 0)"}},
      {"line (1, 1)-(2, 2), , bf, &h00FF\n", {"vx_GfxLine(%", ", 2, %", ", -2147483648)"}},
      {"circle step (1, 2), 3\n", {"vx_GfxEllipse(%", ", 0, -2147483643)"}},
      {"circle (1, 1), 2, 3, , , 2.5, f\n", {"vx_GfxEllipse(%", ", -1, 4)"}},
      {"paint (1, 1)\n", {"vx_StrAllocTempDescZEx(", "vx_GfxPaint(%", ", 0, -1073741820)"}},
      {"paint (1, 1), \"ab\", 4\n", {"vx_GfxPaint(%", ", 1, 4)"}},
      {"paint (1, 1), 2\n", {"vx_GfxPaint(%", ", 0, 1073741828)"}},
      {"view\n", {"vx_GfxView(%", ", -1073741824)"}},
      {"view screen (10, 10)-(100, 100), 3\n", {"vx_GfxView(%", ", 1073741825)"}},
      {"view print 5 to 20\n", {"vx_ConsoleView(%"}},
      {"window\n", {"vx_GfxWindow(%", ", 0)"}},
      {"window screen (0, 0)-(1, 1)\n", {"vx_GfxWindow(%", ", 1)"}},
      {"screen 13\n", {"vx_GfxScreen(%"}},
      {"palette\n", {"vx_GfxPalette(%"}},
      {"dim c as longint\npalette get 4, c\n", {"vx_GfxPaletteGet64(%", ", @@C, 0, 0)"}},
      {"dim c as long\npalette get 4, c\n", {"vx_GfxPaletteGet(%", ", @@C, 0, 0)"}},
      {"dim pal(15) as long\npalette using pal\n", {"vx_GfxPaletteUsing(@@PAL)"}},
      {"dim pal(15) as longint\npalette get using pal\n", {"vx_GfxPaletteGetUsing64(@@PAL)"}},
      {"dim img as any ptr\nput (1, 2), img\n",
       {"func.addr ptr vx_hPutXor", "vx_GfxPut(%", ", -65536, -65536, -65536, -65536, 0, 5, %", ", 0)"}},
      {"dim img as any ptr\nput (1, 2), img, alpha\n", {"func.addr ptr vx_hPutAlpha", ", 0, 6, %"}},
      {"dim img as any ptr\nput (1, 2), img, alpha, 128\n", {"func.addr ptr vx_hPutBlend", ", 0, 9, %"}},
      {"dim img as any ptr\nput (1, 2), img, pset, 77\n", {"func.addr ptr vx_hPutPSet", ", 0, 1, %"}},
      {"dim img as any ptr\nput (1, 2), img, trans\n", {"func.addr ptr vx_hPutTrans", ", 0, 0, %"}},
      {"dim img as any ptr\nget (0, 0)-(15, 15), img\n", {"vx_GfxGet(%", ", 0, 0)"}},
      {"dim buf(99) as long\nget (0, 0)-step(15, 15), buf\n", {"vx_GfxGet(%", ", 1, 0)"}},
      {"draw \"u5 r5\"\n", {"vx_GfxDraw(%"}},
      {"draw string (1, 2), \"x\"\n", {"vx_GfxDrawString(%", ", -2147483644, %", ", 0, 0, 0, 0, 0)"}},
      {"dim f as any ptr\ndraw string (1, 2), \"x\", 3, f, add\n", {"func.addr ptr vx_hPutAdd", "vx_GfxDrawString(%", ", 4, %", ", 7, %"}},
      {"dim f as any ptr\ndraw string (1, 2), \"x\", , f, alpha, 90\n", {"func.addr ptr vx_hPutBlend", ", 9, %"}},
      {"dim img as any ptr = imagecreate(320, 200)\n", {"vx_GfxImageCreate(%", ", -2147483648)"}},
      {"dim img as any ptr = imagecreate(320, 200, &hFF00FF)\n", {"vx_GfxImageCreate(%", ", 0)"}},
      {"dim v as long = point(5)\n", {"vx_GfxPoint(%"}},
      {"dim img as any ptr\ndim v as long = POINT(1, 2, img)\n", {"vx_GfxPoint(%"}},
      {"dim m as single = pmap(3, 0)\n", {"vx_GfxPMap(%"}},
  };
  for (const Case& c : cases) {
    const Outcome r = Dump(c.source);
    EXPECT_EQ(r.code, 0) << c.source << r.err;
    // The exit code alone does not show that the MIR is well formed, so the verifier's own line in
    // the listing is required too.
    EXPECT_NE(r.out.find("verify: ok\n"), std::string::npos) << c.source << r.out;
    // Starts again at 0 for each case, since every case has its own listing.
    size_t at = 0;
    for (const char* e : c.expected) {
      const size_t found = r.out.find(e, at);
      EXPECT_NE(found, std::string::npos) << c.source << "--- wanted: " << e << "\n" << r.out;
      // The next part must start after this one starts: a match at 100 makes the next search begin
      // at 101. After a miss the position stays put, because npos + 1 would wrap to 0; the
      // remaining parts are still looked for and reported.
      if (found != std::string::npos) at = found + 1;
    }
  }
}

TEST_F(LowerGraphicsListingTest, RefusedFormsAreNotLoweredSilently) {
  // A value after PSET in DRAW STRING, and a blender parameter without
  // CUSTOM, have nowhere to go.
  for (const char* source : {"dim f as any ptr\ndraw string (1, 2), \"x\", , f, pset, 5\n",
                             "dim f as any ptr\ndraw string (1, 2), \"x\", , f, alpha, 5, f\n"}) {
    const Outcome r = Dump(source);
    // Only the call's absence is required. The second source differs from the accepted "alpha, 90"
    // case above by its trailing f, so it is that argument which must keep the call out of the
    // listing.
    EXPECT_EQ(r.out.find("vx_GfxDrawString"), std::string::npos) << source << r.out;
  }
}

}  // namespace lower_graphics_listing_test
}  // namespace vexatest
