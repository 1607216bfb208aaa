// The application icon writer: the exact .ico layout (header, six entries,
// DIB and PNG images), the fitting and halving of the picture, the copied
// .ico source, the failure messages with the target left alone, app.rc, and
// the resources list edit of the project file.
#include "dialogs/app_icon.h"

#include <SDL3_image/SDL_image.h>

#include <filesystem>
#include <string>

#include "base/text.h"
#include "dialog_fixture.h"
#include "platform/fs.h"

namespace dlgtest {
namespace app_icon_test {

// Joins two bytes, low byte first: 0x68 0x04 gives 0x0468, which is 1128. The cast to uint8_t
// comes first because char may be signed, and a byte of 0x80 or more would otherwise spread its
// sign bit over the result. Nothing checks the range, so callers must know that at + 1 lies inside
// the string.
uint32_t Word(const std::string& b, size_t at) {
  return static_cast<uint8_t>(b[at]) | (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8);
}
// The low word comes first here too, so the bytes 68 04 00 00 read as 1128.
uint32_t Long(const std::string& b, size_t at) { return Word(b, at) | (Word(b, at + 2) << 16); }

class AppIconTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The process id keeps test processes that run at the same time out of each other's folder.
    // The remove_all that follows clears what an earlier run with the same id may have left.
    dir = std::filesystem::temp_directory_path() / ("vxedit-icon-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    DialogTest::TearDown();
  }
  // An opaque red PNG of that size.
  std::u16string Png(const char* name, int w, int h) {
    SDL_Surface* s = SDL_CreateSurface(w, h, SDL_PIXELFORMAT_ARGB8888);
    // In ARGB8888 this value is alpha FF, red FF, green 00, blue 00, so a swapped channel or a
    // lost alpha shows up in the pixel checks.
    SDL_FillSurfaceRect(s, nullptr, 0xFFFF0000u);
    const std::string path = (dir / name).string();
    EXPECT_TRUE(IMG_SavePNG(s, path.c_str()));
    SDL_DestroySurface(s);
    return vx::U16(path);
  }
  std::u16string Path(const char* name) { return vx::U16((dir / name).string()); }
  std::string Read(const std::u16string& path) {
    auto b = vx::ReadFileBytes(vx::U8(path));
    // A file that can't be read comes back as an empty string, so a test that indexes into the
    // result has to check its size first.
    return b.Ok() ? b.Value() : std::string();
  }
  std::filesystem::path dir;
};

TEST_F(AppIconTest, FileLayoutHeaderEntriesAndImages) {
  const std::u16string ico = Path("app.ico");
  ASSERT_EQ(WriteAppIcon(Png("wide.png", 100, 50), ico), u"");
  const std::string b = Read(ico);
  // 102 is the 6 byte header plus six entries of 16 bytes. The ASSERT ends the test on a short or
  // missing file, since the reads below index without a check.
  ASSERT_GT(b.size(), 102u);
  // The length is given because the literal holds NUL bytes and would otherwise end at the first.
  // The three words are 0, the type 1 for an icon, and the count 6.
  EXPECT_EQ(b.substr(0, 6), std::string("\x00\x00\x01\x00\x06\x00", 6));
  uint32_t offset = 102;
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const size_t e = 6 + 16 * i;
    const int32_t size = kAppIconSizes[i];
    // Width and height have one byte each, which can't hold 256, so the format writes that size as
    // 0.
    EXPECT_EQ(static_cast<uint8_t>(b[e]), size == 256 ? 0 : size);
    EXPECT_EQ(static_cast<uint8_t>(b[e + 1]), size == 256 ? 0 : size);
    EXPECT_EQ(b[e + 2], 0);
    EXPECT_EQ(b[e + 3], 0);
    EXPECT_EQ(Word(b, e + 4), 1u);
    EXPECT_EQ(Word(b, e + 6), 32u);
    const uint32_t bytes = Long(b, e + 8);
    // The images must follow each other without gaps, in the order of their entries: the running
    // offset starts behind the entries and grows by each image's byte count.
    EXPECT_EQ(Long(b, e + 12), offset);
    if (size < 256) {
      // The mask has one bit per pixel and its rows are padded to 32 bits, so m is the number of
      // 32 bit words in a row: 1 for 16 or 32 px, 2 for 48 px.
      const uint32_t s = static_cast<uint32_t>(size), m = (s + 31) / 32;
      EXPECT_EQ(bytes, 40 + 4 * s * s + 4 * m * s);
      EXPECT_EQ(Long(b, offset), 40u);
      EXPECT_EQ(Long(b, offset + 4), s);
      // A DIB inside an icon states twice its height, because the colour rows and the mask rows
      // are counted together.
      EXPECT_EQ(Long(b, offset + 8), 2 * s);
      EXPECT_EQ(Word(b, offset + 12), 1u);
      EXPECT_EQ(Word(b, offset + 14), 32u);
      EXPECT_EQ(Long(b, offset + 16), 0u);
      EXPECT_EQ(Long(b, offset + 20), 4 * s * (s + m));
      for (size_t k = 24; k < 40; ++k) EXPECT_EQ(b[offset + k], 0);
      // The mask is all zero.
      const std::string mask = b.substr(offset + 40 + 4 * s * s, 4 * m * s);
      EXPECT_EQ(mask, std::string(mask.size(), '\0'));
    } else {
      // Only the PNG signature is compared; the compressed data behind it may differ between
      // encoders.
      EXPECT_EQ(b.substr(offset, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    }
    offset += bytes;
  }
  // The last image has to end exactly at the end of the file, which rules out both a cut image and
  // stray bytes.
  EXPECT_EQ(offset, b.size());
  // The 16 px image: 40 + 1024 + 64 bytes, its header's image size 1024 + 64.
  EXPECT_EQ(Long(b, 6 + 8), 1128u);
  EXPECT_EQ(Long(b, 102 + 20), 1088u);
}

TEST_F(AppIconTest, WidePictureIsCentredVerticallyOnTransparency) {
  const std::u16string ico = Path("app.ico");
  ASSERT_EQ(WriteAppIcon(Png("wide.png", 100, 50), ico), u"");
  const std::string b = Read(ico);
  // The third entry starts at 6 + 32 = 38 and its offset field at 50. The added 40 skips the DIB
  // header.
  const uint32_t at = Long(b, 6 + 16 * 2 + 12) + 40;  // the 32 px image's pixels
  // DIB rows run bottom first: file row r is picture row 31 - r.
  auto alpha = [&](int row, int x) { return static_cast<uint8_t>(b[at + (31 - row) * 128 + x * 4 + 3]); };
  // A row takes 32 * 4 = 128 bytes and a pixel is stored as blue, green, red, alpha, so red is at
  // + 2 and alpha at + 3.
  auto red = [&](int row, int x) { return static_cast<uint8_t>(b[at + (31 - row) * 128 + x * 4 + 2]); };
  // 100x50 fits into 32 px as 32x16, which leaves (32 - 16) / 2 = 8 clear rows above and below.
  // The picture covers rows 8 to 23, so 7 and 24 are the rows just outside it.
  for (int row : {0, 7, 24, 31}) EXPECT_EQ(alpha(row, 16), 0) << row;
  for (int row : {8, 15, 23}) {
    EXPECT_EQ(alpha(row, 16), 255) << row;
    EXPECT_EQ(red(row, 16), 255) << row;
    EXPECT_EQ(static_cast<uint8_t>(b[at + (31 - row) * 128 + 16 * 4]), 0);  // blue
  }
}

TEST_F(AppIconTest, FitAndHalvingSteps) {
  int32_t w = 0, h = 0;
  // The longer side takes the full 32 and the other follows in proportion: 50 * 32 / 100 = 16.
  FitIconImage(100, 50, 32, &w, &h);
  EXPECT_EQ(w, 32);
  EXPECT_EQ(h, 16);
  // In proportion the width would be 16 / 1000 of a pixel; it is held at 1 so that the image never
  // becomes empty.
  FitIconImage(1, 1000, 16, &w, &h);
  EXPECT_EQ(w, 1);
  EXPECT_EQ(h, 16);
  FitIconImage(100, 50, 256, &w, &h);
  EXPECT_EQ(IconHalvingSteps(100, 50, w, h).size(), 1u);  // scaled up, never halved
  using Steps = std::vector<std::pair<int32_t, int32_t>>;
  // The list begins with the source size and ends with the target, each step half of the one
  // before.
  EXPECT_EQ(IconHalvingSteps(1024, 1024, 256, 256), (Steps{{1024, 1024}, {512, 512}, {256, 256}}));
  EXPECT_EQ(IconHalvingSteps(1024, 1024, 16, 16),
            (Steps{{1024, 1024}, {512, 512}, {256, 256}, {128, 128}, {64, 64}, {32, 32}, {16, 16}}));
  ASSERT_EQ(WriteAppIcon(Png("tall.png", 1, 1000), Path("t.ico")), u"");
}

TEST_F(AppIconTest, IcoSourceIsCopiedAsItIs) {
  const std::string bytes = "not really an icon";
  // The bytes are no valid icon, so the copy can succeed only if nothing decodes them. The capital
  // extension shows that its case doesn't matter.
  ASSERT_TRUE(vx::WriteAtomic(vx::U8(Path("Given.ICO")), bytes).Ok());
  ASSERT_EQ(WriteAppIcon(Path("Given.ICO"), Path("app.ico")), u"");
  EXPECT_EQ(Read(Path("app.ico")), bytes);
}

TEST_F(AppIconTest, FailuresNameTheFileAndLeaveTheTargetAlone) {
  ASSERT_TRUE(vx::WriteAtomic(vx::U8(Path("app.ico")), "old").Ok());
  ASSERT_TRUE(vx::WriteAtomic(vx::U8(Path("notes.txt")), "text, not pixels").Ok());
  EXPECT_EQ(WriteAppIcon(Path("missing.png"), Path("app.ico")), u"missing.png: not there");
  // Joining an empty name gives the folder itself with a separator at its end. A folder counts as
  // not there, and the message still names it by its last part.
  EXPECT_EQ(WriteAppIcon(Path(""), Path("app.ico")), vx::U16(dir.filename().string()) + u": not there");
  EXPECT_EQ(WriteAppIcon(Path("notes.txt"), Path("app.ico")), u"notes.txt: not an image this can read");
  // One read covers the three failed calls above, as all of them had this file as their target.
  EXPECT_EQ(Read(Path("app.ico")), "old");
  const std::u16string png = Png("ok.png", 8, 8);
  // The source is good here, so the message names the target instead. Its missing folders are not
  // created.
  EXPECT_EQ(WriteAppIcon(png, Path("no/such/dir/app.ico")), u"app.ico: can't be written");
}

TEST_F(AppIconTest, ResourceScriptText) {
  EXPECT_EQ(vx::U8(AppIconRcText()),
            "/* The program's icon, written by vxEdit from the Resource Center's Application icon.\n"
            "   Its name sorts first, so Windows takes it for the exe and SDL for the windows. */\n"
            "IMAGE_AAA_MAINICON ICON \"app.ico\"\n");
  std::vector<uint8_t> b;
  // Only the low 16 bits are kept, low byte first: 0x12345 becomes 0x2345 and then 45 23.
  AppendWord(b, 0x12345);
  EXPECT_EQ(b, (std::vector<uint8_t>{0x45, 0x23}));
}

TEST_F(AppIconTest, WindowsResourcesListEdits) {
  const std::u16string head = u"[target.app]\nmain = 'a.vexa'\n\n[target.app.windows]\n";
  // Removing the last entry drops the whole line, its trailing comment included, and keeps the
  // table heading. A list spread over several lines is returned untouched and reported as
  // unchanged, even when an entry was to be added.
  struct Case {
    std::u16string text;
    const char16_t* file;
    bool add, changed;
    std::u16string result;
  } cases[] = {
      {head + u"resources = ['app.rc']\n", u"app.rc", true, false, head + u"resources = ['app.rc']\n"},
      {head + u"resources = ['app.rc']\n", u"resource.rc", true, true,
       head + u"resources = ['app.rc', \"resource.rc\"]\n"},
      {head + u"resources = [\"resource.rc\"]  # mine\n", u"resource.rc", false, true, head},
      {head + u"resources = ['a.rc', 'resource.rc']\n", u"resource.rc", false, true, head + u"resources = ['a.rc']\n"},
      {head + u"resources = [\n  'a.rc',\n]\n", u"resource.rc", true, false, head + u"resources = [\n  'a.rc',\n]\n"},
      {head + u"resources = ['a.rc']\n", u"resource.rc", false, false, head + u"resources = ['a.rc']\n"},
      {u"[target.app]\nmain = 'a.vexa'\n", u"resource.rc", false, false, u"[target.app]\nmain = 'a.vexa'\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(vx::U8(c.text));
    // Starts as the opposite of the expected answer, so a call that never sets the flag fails the
    // case.
    bool changed = !c.changed;
    EXPECT_EQ(vx::U8(SetWindowsResource(c.text, u"app", c.file, c.add, changed)), vx::U8(c.result));
    EXPECT_EQ(changed, c.changed);
  }
  bool changed = false;
  // Without a windows table a removal changes nothing, as the last case above shows, but an
  // addition has to create the table.
  const std::u16string added = SetWindowsResource(u"[target.app]\nmain = 'a.vexa'\n", u"app", u"resource.rc", true, changed);
  EXPECT_TRUE(changed);
  EXPECT_NE(added.find(u"[target.app.windows]\nresources = [\"resource.rc\"]\n"), std::u16string::npos) << vx::U8(added);
}

}  // namespace app_icon_test
}  // namespace dlgtest
