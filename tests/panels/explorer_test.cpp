// Explorer: the folder scan (what is listed, order, depth and entry limits),
// rescans that keep folding and selection, buffers mode, path selection,
// clicks on rows and fold marks, and the header, through real SDL events.
#include "panels/explorer.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/text.h"
#include "panel_fixture.h"
#include "vxControls/vxListTree/vxListTree.h"

namespace paneltest {
namespace explorer_test {

namespace fs = std::filesystem;

// The callbacks get no pointer to the running test, so what they receive is kept in a global. It
// outlives each test, which is why SetUp empties it.
struct Calls {
  std::vector<std::u16string> opened;
  std::vector<vx::EditBuffer*> shown;
} g_calls;

void OnOpen(vx::MainWindow*, const std::u16string& path) { g_calls.opened.push_back(path); }
void OnShow(vx::MainWindow*, vx::EditBuffer* buffer, const vx::ExplorerEntry*) { g_calls.shown.push_back(buffer); }

// Makes the parent folders too, so a test can name a nested file directly. Binary mode keeps the
// bytes exact, zeros included, and the temporary stream closes at the end of its statement, so a
// scan on the next line finds the full content.
void Write(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

// Puts depth, order and name into one comparable list: an entry at Level 1 named notes.txt becomes
// "  notes.txt", with two spaces for each level.
std::vector<std::u16string> Names(const std::vector<vx::ExplorerEntry>& entries) {
  std::vector<std::u16string> out;
  for (const auto& e : entries) out.push_back(std::u16string(static_cast<size_t>(e.Level) * 2, u' ') + e.Name);
  return out;
}

class ExplorerTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    g_calls = {};
    // Each test gets a folder named after itself. It is deleted first as well as in TearDown,
    // because files left by an aborted run would show up in the listings.
    root_ = fs::path(::testing::TempDir()) / ("explorer_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    vx::CreateExplorer(&ex_, Client(), 117, nullptr);
    // A fatal failure here ends SetUp, and gtest then skips the test body, so no test works with a
    // null Panel.
    ASSERT_NE(ex_.Panel, nullptr);
    ex_.OnOpenFile = OnOpen;
    ex_.OnShowBuffer = OnShow;
    // The header test counts on the height of 380, and the click tests need room for row 9, whose
    // middle is 209 px below the top of the rows.
    vxWidget_SetBounds(ex_.Panel, 0, 0, 260, 380);
    vxWidget_SetVisible(ex_.Panel, true);
    Pump();
  }
  void TearDown() override {
    PanelTest::TearDown();
    fs::remove_all(root_);
  }
  std::u16string Root() const { return vx::U16(root_.string()); }
  // Scans into a vector of its own, so ex_ and its tree stay as they were. Levels start at 0 for
  // what lies directly in the root.
  std::vector<vx::ExplorerEntry> Scan(bool hide) const {
    std::vector<vx::ExplorerEntry> out;
    vx::ScanProjectFolder(Root(), 0, hide, out);
    return out;
  }
  // The window point of a row's text (rows are 22 px; a level indents 16).
  VXPOINT RowPoint(int32_t row, int32_t x = 60) const {
    // Row 1 gives o.y + 33, the middle of the band from 22 to 44. This holds only while the tree
    // is not scrolled.
    const VXPOINT o = Origin(vxListTree_GetRowsWidget(ex_.Tree));
    return VXPOINT{o.x + x, o.y + row * 22 + 11};
  }
  void ClickRow(int32_t row, int32_t x = 60) {
    const VXPOINT p = RowPoint(row, x);
    Click(Host(), static_cast<float>(p.x), static_cast<float>(p.y));
  }
  fs::path root_;
  // gtest builds a new fixture object for each test, so no folder, selection or folding carries
  // over from one test to the next.
  vx::ExplorerPanel ex_;
};

TEST_F(ExplorerTest, ScanListsTextFilesAndFoldersInOrderAndHidesGenerated) {
  fs::create_directories(root_ / ".hidden");
  Write(root_ / ".hidden" / "x.txt", "x");
  Write(root_ / "out" / "prog.txt", "x");
  Write(root_ / "notes" / "notes.txt", "note");
  Write(root_ / "main.vexa", "print 1\n");
  Write(root_ / "main.design.vexa", "' generated\n");
  // The length is passed because the literal holds zero bytes; without it the string would end
  // after "MZ".
  Write(root_ / "blob.dll", std::string("MZ\0\0\x01", 5));
  Write(root_ / "vexa.toml", "[package]\n");
  // The .hidden folder, the out folder and blob.dll are missing from both listings. The hide flag
  // changes only whether main.design.vexa appears.
  EXPECT_EQ(Names(Scan(true)), (std::vector<std::u16string>{u"notes", u"  notes.txt", u"main.vexa", u"vexa.toml"}));
  EXPECT_EQ(Names(Scan(false)),
            (std::vector<std::u16string>{u"notes", u"  notes.txt", u"main.design.vexa", u"main.vexa", u"vexa.toml"}));
  const auto entries = Scan(true);
  EXPECT_TRUE(entries[0].IsFolder);
  EXPECT_EQ(entries[1].Path, vx::U16((root_ / "notes" / "notes.txt").string()));
  EXPECT_EQ(entries[1].Buffer, nullptr);
}

TEST_F(ExplorerTest, FilesWithoutAKnownExtensionAreReadToDecide) {
  // A zero byte rules out data.bin but not wide.dat or big.dat, which start with a UTF-16 byte
  // order mark. The wide.dat literal is split after \xFE because the letter a is a hex digit and
  // would otherwise join the escape. Lengths are explicit so that embedded zeros are written.
  struct Case {
    const char* name;
    std::string bytes;
    bool listed;
  } cases[] = {
      {"README", "plain words", true},
      {"data.bin", std::string("ab\0cd", 5), false},
      {"wide.dat", std::string("\xFF\xFE" "a\0b\0", 6), true},
      {"big.dat", std::string("\xFE\xFF\0a", 4), true},
      {"empty", "", true},
      {"late.dat", std::string(9000, 'a') + std::string(1, '\0'), true},  // a zero past the first 8192 bytes
  };
  for (const Case& c : cases) Write(root_ / c.name, c.bytes);
  std::vector<std::u16string> names;
  for (const auto& e : Scan(true)) names.push_back(e.Name);
  // The name is looked up rather than compared by position, so this test does not depend on sort
  // order. The streamed name tells which case failed.
  for (const Case& c : cases)
    EXPECT_EQ(std::find(names.begin(), names.end(), vx::U16(c.name)) != names.end(), c.listed) << c.name;
}

TEST_F(ExplorerTest, NamesSortIgnoringCaseWithFoldersFirst) {
  fs::create_directories(root_ / "Src");
  fs::create_directories(root_ / "lib");
  Write(root_ / "a.txt", "a");
  Write(root_ / "B.txt", "b");
  // Comparing by character code would give Src before lib and B.txt before a.txt, since capitals
  // come first there. Both pairs are therefore the other way round here.
  EXPECT_EQ(Names(Scan(true)), (std::vector<std::u16string>{u"lib", u"Src", u"a.txt", u"B.txt"}));
  EXPECT_TRUE(vx::NameLessNoCase(u"lib", u"Src"));
  EXPECT_FALSE(vx::NameLessNoCase(u"Src", u"lib"));
}

TEST_F(ExplorerTest, DeepChainsStopAtLevel12) {
  // Builds d0 to d14, one inside the other. Levels 0 to 12 give 13 entries, so d13, d14 and
  // deep.txt are left out.
  fs::path p = root_;
  for (int i = 0; i < 15; ++i) p /= "d" + std::to_string(i);
  fs::create_directories(p);
  Write(p / "deep.txt", "x");
  const auto entries = Scan(true);
  ASSERT_EQ(entries.size(), 13u);
  EXPECT_EQ(entries.back().Level, 12);
  EXPECT_EQ(entries.back().Name, u"d12");
  // In the tree the last folder has no contents and cannot fold.
  vx::SetExplorerFolder(&ex_, Root());
  // In a single chain the row number equals the level, so row 12 is d12.
  EXPECT_FALSE(vxListTree_HasChildren(ex_.Tree, 12));
  vx::ActivateExplorerRow(&ex_, 12);
  EXPECT_FALSE(vxListTree_IsCollapsed(ex_.Tree, 12));
}

TEST_F(ExplorerTest, AtMost5000EntriesAreListed) {
  // Ten files over the limit. Only the number listed is checked, not which files were dropped.
  for (int i = 0; i < 5010; ++i) Write(root_ / ("f" + std::to_string(i) + ".txt"), "");
  EXPECT_EQ(Scan(true).size(), 5000u);
}

TEST_F(ExplorerTest, RescanKeepsCollapsedFoldersAndUnfoldsNewOnes) {
  Write(root_ / "alpha" / "a.txt", "a");
  Write(root_ / "beta" / "b.txt", "b");
  vx::SetExplorerFolder(&ex_, Root());
  // Rows are alpha, a.txt, beta, b.txt.
  ASSERT_EQ(ex_.Count, 4);
  EXPECT_TRUE(vxListTree_IsTwistyShown(ex_.Tree));
  vx::ActivateExplorerRow(&ex_, 0);  // fold alpha
  EXPECT_TRUE(vxListTree_IsCollapsed(ex_.Tree, 0));
  Write(root_ / "gamma" / "g.txt", "g");
  Write(root_ / "z.txt", "z");
  vx::RefreshExplorer(&ex_);
  // The new rows are gamma at 4, g.txt at 5 and z.txt at 6. Count includes rows inside folded
  // folders: alpha is folded, yet its a.txt is still counted.
  ASSERT_EQ(ex_.Count, 7);
  EXPECT_TRUE(vxListTree_IsCollapsed(ex_.Tree, 0));
  EXPECT_EQ(ex_.Entries[4].Name, u"gamma");
  EXPECT_FALSE(vxListTree_IsCollapsed(ex_.Tree, 4));
}

TEST_F(ExplorerTest, AnUnchangedListingKeepsSelectionAndTheSameFolderDoesNotRescan) {
  Write(root_ / "a.txt", "a");
  Write(root_ / "b.txt", "b");
  vx::SetExplorerFolder(&ex_, Root());
  vx::SelectExplorerPath(&ex_, vx::U16((root_ / "b.txt").string()));
  EXPECT_EQ(vxListTree_GetCurSel(ex_.Tree), 1);
  vx::RefreshExplorer(&ex_);
  EXPECT_EQ(vxListTree_GetCurSel(ex_.Tree), 1);
  // A rebuild clears LastSelectedPath, as the end of this test shows, so a path still present
  // means the rows were left alone.
  EXPECT_FALSE(ex_.LastSelectedPath.empty());  // no rebuild happened
  Write(root_ / "c.txt", "c");
  vx::SetExplorerFolder(&ex_, Root() + u"/");  // the same folder written differently
  // c.txt is already on disk, so a count of 2 shows that the trailing slash did not cause a
  // rescan. Only the explicit refresh picks the file up.
  EXPECT_EQ(ex_.Count, 2);
  vx::RefreshExplorer(&ex_);
  EXPECT_EQ(ex_.Count, 3);
  EXPECT_TRUE(ex_.LastSelectedPath.empty());
}

TEST_F(ExplorerTest, SelectingAPathMatchesFilesOnlyAndCaseMatters) {
  // Row 0 is sub and row 1 is Main.vexa.
  Write(root_ / "sub" / "Main.vexa", "x");
  vx::SetExplorerFolder(&ex_, Root());
  struct Case {
    std::u16string path;
    int64_t row;
  } cases[] = {
      {vx::U16((root_ / "sub" / "Main.vexa").string()), 1},
      {vx::U16((root_ / "sub" / "main.vexa").string()), -1},  // file names are case-sensitive here
      {vx::U16((root_ / "sub").string()), -1},                // folders are never selected
      {vx::U16((root_ / "sub" / "." / "Main.vexa").string()), 1},
      {u"", -1},
  };
  for (const Case& c : cases) {
    // A path without a match must also clear the selection: the second case starts with row 1
    // selected by the first, and the empty path follows another match.
    vx::SelectExplorerPath(&ex_, c.path);
    EXPECT_EQ(vxListTree_GetCurSel(ex_.Tree), c.row) << vx::U8(c.path);
  }
}

TEST_F(ExplorerTest, ClickOpensOnReleaseOverThePressedRowOnly) {
  Write(root_ / "a.txt", "a");
  Write(root_ / "b.txt", "b");
  vx::SetExplorerFolder(&ex_, Root());
  Pump();
  ClickRow(1);
  ASSERT_EQ(g_calls.opened.size(), 1u);
  EXPECT_EQ(g_calls.opened[0], vx::U16((root_ / "b.txt").string()));
  // Press on one row, release on another: nothing opens.
  const VXPOINT a = RowPoint(0), b = RowPoint(1), empty = RowPoint(9);
  Down(Host(), static_cast<float>(a.x), static_cast<float>(a.y));
  Up(Host(), static_cast<float>(b.x), static_cast<float>(b.y));
  // Press on a row, release on empty space, then press empty and release on the row.
  Down(Host(), static_cast<float>(a.x), static_cast<float>(a.y));
  Up(Host(), static_cast<float>(empty.x), static_cast<float>(empty.y));
  Down(Host(), static_cast<float>(empty.x), static_cast<float>(empty.y));
  Up(Host(), static_cast<float>(a.x), static_cast<float>(a.y));
  // Still the one file from the first click; the three mismatched presses added nothing.
  EXPECT_EQ(g_calls.opened.size(), 1u);
  // A double click opens once.
  g_calls.opened.clear();
  DoubleClick(Host(), static_cast<float>(a.x), static_cast<float>(a.y));
  EXPECT_EQ(g_calls.opened.size(), 1u);
  // Enter on the current row.
  Press(Host(), SDLK_RETURN);
  // One from the double click plus one from Enter.
  EXPECT_EQ(g_calls.opened.size(), 2u);
}

// The rows rebuilt between a press and its release (the window rescans
// when it gets the focus back): the row under the pointer is another file
// now, so the release opens nothing, neither the file pressed nor that one.
TEST_F(ExplorerTest, AReleaseAfterTheRowsWereRebuiltOpensNothing) {
  Write(root_ / "b.txt", "b");
  Write(root_ / "c.txt", "c");
  vx::SetExplorerFolder(&ex_, Root());
  Pump();
  const VXPOINT p = RowPoint(0);
  Down(Host(), static_cast<float>(p.x), static_cast<float>(p.y));
  // a.txt sorts ahead of b.txt, so the refresh moves b.txt from row 0 to row 1 while the button is
  // held down.
  Write(root_ / "a.txt", "a");
  vx::RefreshExplorer(&ex_);
  // Confirms that the row under the pointer really changed; otherwise the release would be an
  // ordinary click.
  ASSERT_EQ(vxListTree_GetItemText(ex_.Tree, 0), u"a.txt");
  Up(Host(), static_cast<float>(p.x), static_cast<float>(p.y));
  EXPECT_TRUE(g_calls.opened.empty());
  ClickRow(0);  // the next click is a click as ever
  ASSERT_EQ(g_calls.opened.size(), 1u);
  EXPECT_EQ(g_calls.opened[0], vx::U16((root_ / "a.txt").string()));
}

TEST_F(ExplorerTest, FoldMarkAndFolderNameEachFoldOnce) {
  Write(root_ / "dir" / "inner.txt", "x");
  vx::SetExplorerFolder(&ex_, Root());
  Pump();
  // The state is checked after every click, because a click handled twice would fold and unfold
  // again and leave the row as it was.
  ClickRow(0, 8);  // on the fold mark (level 0: x in [0, 16))
  EXPECT_TRUE(vxListTree_IsCollapsed(ex_.Tree, 0));
  ClickRow(0, 8);
  EXPECT_FALSE(vxListTree_IsCollapsed(ex_.Tree, 0));
  ClickRow(0, 80);  // on the name
  EXPECT_TRUE(vxListTree_IsCollapsed(ex_.Tree, 0));
  EXPECT_TRUE(g_calls.opened.empty());
}

TEST_F(ExplorerTest, BuffersModeListsBuffersAndShowsTheClickedOne) {
  Write(root_ / "x.txt", "x");
  vx::SetExplorerFolder(&ex_, Root());
  // Only the addresses matter: two ints give two distinct pointers, which the test compares but
  // never reads through.
  int fakeA = 0, fakeB = 0;
  auto* a = reinterpret_cast<vx::EditBuffer*>(&fakeA);
  auto* b = reinterpret_cast<vx::EditBuffer*>(&fakeB);
  std::vector<vx::ExplorerEntry> entries(2);
  entries[0].Path = u"/tmp/a.vexa";
  entries[0].Name = u"a.vexa";
  entries[0].Buffer = a;
  entries[1].Path = u"/tmp/b.vexa";
  entries[1].Name = u"b.vexa";
  entries[1].Buffer = b;
  // The last argument picks the current row: b is the second entry, so row 1 is selected.
  vx::SetExplorerEntries(&ex_, entries, b);
  EXPECT_TRUE(ex_.Folder.empty());  // leaves folder mode
  EXPECT_FALSE(vxListTree_IsTwistyShown(ex_.Tree));
  ASSERT_EQ(ex_.Count, 2);
  EXPECT_EQ(vxListTree_GetItemText(ex_.Tree, 0), u"a.vexa");
  EXPECT_EQ(vxListTree_GetCurSel(ex_.Tree), 1);
  // Same buffers and paths, only the name differs, and the row text must still follow.
  entries[0].Name = u"a.vexa *";
  vx::SetExplorerEntries(&ex_, entries, b);
  EXPECT_EQ(vxListTree_GetItemText(ex_.Tree, 0), u"a.vexa *");
  Pump();
  ClickRow(0);
  ASSERT_EQ(g_calls.shown.size(), 1u);
  // An entry with a Buffer goes to OnShowBuffer with that pointer, not to OnOpenFile.
  EXPECT_EQ(g_calls.shown[0], a);
  EXPECT_TRUE(g_calls.opened.empty());
  vx::SetExplorerEntries(&ex_, {}, nullptr);
  EXPECT_EQ(vxListTree_GetCurSel(ex_.Tree), -1);
  EXPECT_EQ(ex_.Count, 0);
}

TEST_F(ExplorerTest, OutOfRangeRowsAreIgnored) {
  Write(root_ / "a.txt", "a");
  vx::SetExplorerFolder(&ex_, Root());
  // With one file only row 0 is valid, so these calls try both sides of the range.
  vx::ActivateExplorerRow(&ex_, -1);
  vx::ActivateExplorerRow(&ex_, 5);
  EXPECT_TRUE(g_calls.opened.empty());
  ex_.OnOpenFile = nullptr;
  vx::ActivateExplorerRow(&ex_, 0);  // no callback: nothing
}

TEST_F(ExplorerTest, HeaderShowsTheCaptionAndTheBracketedLabel) {
  EXPECT_EQ(ex_.Caption, u"Explorer");
  // The header takes the top 28 px and the tree gets the remaining 352 of the height given in
  // SetUp.
  EXPECT_EQ(ex_.Tree->y, 28);
  EXPECT_EQ(ex_.Tree->height, 380 - 28);
  // Right of the caption only the bracketed label draws anything.
  const uint32_t surface = vxTheme_Current().Surface;
  const VXRECT labelArea{70, 0, 250, 28};
  const int32_t area = (250 - 70) * 28;
  // With no label set, all 180 * 28 = 5040 pixels have the surface colour.
  EXPECT_EQ(CountColor(Host(), labelArea, surface), area);
  vx::SetExplorerLabel(&ex_, u"demo");
  EXPECT_EQ(vx::GetExplorerLabelText(&ex_), u"[demo]");
  Write(root_ / "main.vexa", "x");
  Write(root_ / "lib" / "util.vexa", "x");
  vx::SetExplorerFolder(&ex_, Root());
  vx::SelectExplorerPath(&ex_, vx::U16((root_ / "main.vexa").string()));
  Pump();
  // The label must change more than 20 of those pixels, so fewer than 5020 may keep the surface
  // colour. The Pump before it lets the panel repaint first.
  EXPECT_LT(CountColor(Host(), labelArea, surface), area - 20);
  Shot(Host(), "explorer_folder");
}

}  // namespace explorer_test
}  // namespace paneltest
