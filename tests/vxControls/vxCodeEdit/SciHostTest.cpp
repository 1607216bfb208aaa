// The toolkit's side of the editing component: binding, and the draw and
// text APIs on a real SDL software renderer in the offscreen driver, checked
// by the pixels the editor paints.

#include <gtest/gtest.h>

#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>
#include <string>

#include "Scintilla.h"
#include "SciLexer.h"
#include "vxControls/vxCodeEdit/vxSciHost.h"
#include "vxControls/vxHost/vxScreenshot.h"
#include "tests/support/tools.h"

namespace {

// Checks the toolkit half of the editor from two sides: how its entry points are bound by name,
// and what the draw and text tables put on a texture. The binder tests feed the host a substitute
// resolver whose answers come from three globals. The canvas tests share a fixture that builds
// window, renderer, text engine and target, binds the editor and frees it all again. Each canvas
// test that looks at pixels paints, ends the paint, reads the texture back as ARGB and compares
// single pixels or counts of them.
constexpr const char *kMono = "/usr/share/fonts/truetype/jetbrains-mono/JetBrainsMono-Regular.ttf";
constexpr const char *kSans = "/usr/share/fonts/opentype/inter/Inter-Regular.otf";

// These three values steer ResolveForTest. They outlive a test, so whoever changes one has to put
// the working value back (false, 3, 136).
bool missingTick = false;
int abiAnswer = 3;
int sizeAnswer = 136;

// Forwards to the real SciVx_Resolve except for the three names a test can falsify, so a failed
// bind comes from the one altered answer.
void *ResolveForTest(const char *name) {
	if (missingTick && std::strcmp(name, "SciVx_Tick") == 0)
		return nullptr;
	// The unary plus turns the captureless lambda into a plain function pointer, which
	// reinterpret_cast needs. The lambda reads the global when it is called, so a test can change
	// the answer between binds.
	if (std::strcmp(name, "SciVx_AbiVersion") == 0)
		return reinterpret_cast<void *>(+[] { return abiAnswer; });
	if (std::strcmp(name, "SciVx_NotificationSize") == 0)
		return reinterpret_cast<void *>(+[] { return sizeAnswer; });
	return SciVx_Resolve(name);
}

// Spoils one condition at a time and restores it before the next, so each message belongs to
// exactly one cause: a missing name, a wrong ABI number, a wrong record size.
TEST(SciVxBinder, ChecksNamesVersionAndRecordSize) {
	std::u16string error;
	missingTick = true;
	EXPECT_FALSE(vxSciHost_BindWith(&ResolveForTest, &error));
	EXPECT_EQ(error, u"scinvx has no SciVx_Tick");
	missingTick = false;
	abiAnswer = 2;
	EXPECT_FALSE(vxSciHost_BindWith(&ResolveForTest, &error));
	EXPECT_EQ(error, u"scinvx.dll is ABI 2, vxCodeEdit wants 3");
	abiAnswer = 3;
	sizeAnswer = 144;
	EXPECT_FALSE(vxSciHost_BindWith(&ResolveForTest, &error));
	EXPECT_EQ(error, u"SciVxNotification is 144 bytes, VXCE_NOTIFICATION 136");
	sizeAnswer = 136;
	// A successful bind also has to clear the text, which still holds the size message from the
	// attempt before.
	EXPECT_TRUE(vxSciHost_BindWith(&ResolveForTest, &error));
	EXPECT_EQ(error, u"");
	EXPECT_EQ(SciVx_Resolve("SciVx_Paint"), reinterpret_cast<void *>(&SciVx_Paint));
	EXPECT_EQ(SciVx_Resolve("SciVx_PaintChanged"), reinterpret_cast<void *>(&SciVx_PaintChanged));
}

// A failed creation leaves a message but does not undo the binding: the second bind still
// succeeds, and the next successful creation empties the message.
TEST(SciVxBinder, FailedCreationDoesNotBlockLaterEditors) {
	ASSERT_TRUE(BindSciVx());
	vxSciHost_NoteCreate(false);
	EXPECT_EQ(vxCodeEdit_LastError(), u"SciVx_Create failed");
	EXPECT_TRUE(BindSciVx());
	vxSciHost_NoteCreate(true);
	EXPECT_EQ(vxCodeEdit_LastError(), u"");
}

// Holds one renderer and one target texture per test. The pointers start as null so that TearDown
// can tell how far SetUp got.
struct SciVxCanvas : ::testing::Test {
	SDL_Window *window = nullptr;
	SDL_Renderer *renderer = nullptr;
	TTF_TextEngine *engine = nullptr;
	SDL_Texture *texture = nullptr;
	VXCE_TARGET target;
	static constexpr int kW = 240, kH = 60;

	// Skips when there is no video driver or font file, and fails when a renderer or the binding
	// cannot be had. The target is initialised from renderer, engine and texture, so those three
	// come first.
	void SetUp() override {
		if (!SDL_Init(SDL_INIT_VIDEO))
			GTEST_SKIP() << SDL_GetError();
		if (!SDL_GetPathInfo(kMono, nullptr))
			VX_SKIP_FOR_TOOL("no JetBrains Mono");
		TTF_Init();
		window = SDL_CreateWindow("sci", kW, kH, SDL_WINDOW_HIDDEN);
		renderer = SDL_CreateRenderer(window, "software");
		ASSERT_NE(renderer, nullptr) << SDL_GetError();
		engine = TTF_CreateRendererTextEngine(renderer);
		texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kW, kH);
		vxSciHost_InitTarget(&target, renderer, engine, texture, kW, kH);
		vxSciHost_SetRenderer(renderer, engine);
		ASSERT_TRUE(BindSciVx());
	}
	// GoogleTest calls this even when SetUp skipped or failed, hence the null checks. The order
	// runs from dependent to owner: the host drops the target before its texture goes, and texture
	// and text engine go before the renderer they were made from.
	void TearDown() override {
		vxSciHost_ForgetTarget(&target);
		if (texture)
			SDL_DestroyTexture(texture);
		if (engine)
			TTF_DestroyRendererTextEngine(engine);
		if (renderer)
			SDL_DestroyRenderer(renderer);
		if (window)
			SDL_DestroyWindow(window);
	}
	// The component sees a target as an opaque handle; here that handle is the address of the
	// fixture's VXCE_TARGET, which must stay in place while it is in use.
	SciVxTarget Target() { return reinterpret_cast<SciVxTarget>(&target); }
	// An editor in the monospaced font at 96 dpi, its text UTF-8.
	SciVxEditor NewEditor() {
		SciVx_SetFontPath(kMono);
		SciVx_SetDpi(96);
		SciVxEditor ed = SciVx_Create(kW, kH);
		if (ed)
			SciVx_Send(ed, SCI_SETCODEPAGE, SC_CP_UTF8, 0);
		return ed;
	}
	// The pixels of the target's texture, or of another, as ARGB.
	SDL_Surface *Read(SDL_Texture *from = nullptr) {
		// Reading pixels works on the current render target, so the texture is selected first and
		// the window is put back afterwards. The caller owns the returned surface and destroys it.
		SDL_SetRenderTarget(renderer, from ? from : texture);
		SDL_Surface *raw = SDL_RenderReadPixels(renderer, nullptr);
		SDL_SetRenderTarget(renderer, nullptr);
		// SDL picks the format of the surface it reads into. Converting gives At one fixed layout
		// of 32 bits per pixel.
		SDL_Surface *argb = SDL_ConvertSurface(raw, SDL_PIXELFORMAT_ARGB8888);
		SDL_DestroySurface(raw);
		return argb;
	}
	static uint32_t At(SDL_Surface *s, int x, int y) {
		// The pitch counts bytes, so it is divided by 4 to step in pixels. Alpha is forced to FF,
		// which lets the tests compare against plain opaque colours.
		return static_cast<const uint32_t *>(s->pixels)[y * (s->pitch / 4) + x] | 0xFF000000u;
	}
};

// Draws shapes side by side and samples a pixel of each. The frame covers rows 10 to 13 with
// thickness 2, so its two bands meet and rows 10 and 13 are both red. The clipped fill spans x 55
// to 74 but the clip lets through 60 to 64, so x 57 stays white and x 62 turns green.
TEST_F(SciVxCanvas, ShapesLandOnTheirPixels) {
	const SciVxDrawApi *draw = vxSciHost_DrawApi();
	draw->FillRect(Target(), 0, 0, kW, kH, 0xFFFFFFFF);
	draw->FrameRect(Target(), 10, 10, 10, 4, 2, 0xFF0000FF);  // top and bottom bands only
	draw->FillRect(Target(), 40, 10, 10, 10, 0x00FF0000);       // alpha 0: nothing
	draw->PushClip(Target(), 60, 0, 5, kH);
	draw->FillRect(Target(), 55, 20, 20, 5, 0xFF00FF00);
	draw->PopClip(Target());
	draw->PopClip(Target());  // nothing pushed: nothing happens
	vxSciHost_EndPaint();
	SDL_Surface *s = Read();
	EXPECT_EQ(At(s, 12, 10), 0xFF0000FFu);
	EXPECT_EQ(At(s, 12, 13), 0xFF0000FFu);
	EXPECT_EQ(At(s, 45, 15), 0xFFFFFFFFu);
	EXPECT_EQ(At(s, 57, 22), 0xFFFFFFFFu);
	EXPECT_EQ(At(s, 62, 22), 0xFF00FF00u);
	SDL_DestroySurface(s);
}

// Text positions are in 1/64 pixel and must agree with what SDL_ttf reports for the same shaped
// string, or carets would drift away from the glyphs.
TEST_F(SciVxCanvas, MeasuresWithTheShapingThatDraws) {
	const SciVxTextApi *text = vxSciHost_TextApi();
	SciVxFont font = text->OpenFont(kSans, 20);
	ASSERT_NE(font, nullptr);
	EXPECT_EQ(text->OpenFont(kSans, 20), font);  // shared by key
	// Two opens returned the same font, so two releases are due. This one must leave the font
	// usable, since the measuring below goes on with it until the second release.
	text->ReleaseFont(font);
	// Ligatures and contextual forms: measuring follows the drawn glyphs.
	TTF_Font *ttf = TTF_OpenFont(kSans, 20);
	int drawnW = 0, drawnH = 0;
	// No text engine is needed because the text is measured and not drawn. Length 0 makes SDL_ttf
	// read up to the terminating null.
	TTF_Text *shaped = TTF_CreateText(nullptr, ttf, "office -> x != y", 0);
	TTF_GetTextSize(shaped, &drawnW, &drawnH);
	int positions[16];
	text->MeasurePositions(font, "office -> x != y", 16, positions);
	// The string has 16 bytes, so index 15 holds the end of the last character, which is the full
	// width.
	EXPECT_EQ(positions[15], drawnW * 64);
	int blanks[2];
	text->MeasurePositions(font, "  ", 2, blanks);
	EXPECT_GT(blanks[0], 0);
	// Blanks have no visible glyph but must still advance, each by the same amount.
	EXPECT_EQ(blanks[1], 2 * blanks[0]);
	int two[3];
	text->MeasurePositions(font, "a\xC3\xA9", 3, two);
	// Bytes 1 and 2 are one two-byte character; both carry the position after it, so no caret
	// position falls inside the character.
	EXPECT_EQ(two[1], two[2]);
	EXPECT_GT(two[1], two[0]);
	TTF_DestroyText(shaped);
	TTF_CloseFont(ttf);
	text->ReleaseFont(font);
}

// Compares the coordinates the editor reports with the pixels it painted. Glyph edges are blended,
// so text and selection are counted with loose thresholds instead of compared exactly.
TEST_F(SciVxCanvas, EditorPaintsTextCaretAndSelectionWhereItSays) {
	SciVxEditor ed = NewEditor();
	ASSERT_NE(ed, nullptr);
	auto send = [&](uint32_t m, uint64_t w = 0, int64_t l = 0) { return SciVx_Send(ed, m, w, l); };
	send(SCI_SETBUFFEREDDRAW, 0);
	// Without margin 1 the text begins near the left edge of the target.
	send(SCI_SETMARGINWIDTHN, 1, 0);
	send(SCI_STYLESETFORE, STYLE_DEFAULT, 0x0000FF);  // red (0xBBGGRR)
	send(SCI_STYLESETBACK, STYLE_DEFAULT, 0xFFFFFF);
	send(SCI_STYLESETSIZE, STYLE_DEFAULT, 12);
	// Copies the default style to all other styles, so the colours and size have to be set before
	// it.
	send(SCI_STYLECLEARALL);
	send(SCI_SETCARETFORE, 0x000000);
	send(SCI_SETCARETWIDTH, 2);
	send(SCI_SETSELBACK, 1, 0xFF0000);  // blue
	// Makes the selection background opaque, so its pixels are the plain blue that is counted
	// below.
	send(SCI_SETSELALPHA, SC_ALPHA_NOALPHA);
	SciVx_TextInput(ed, "MMMM MMMM", 9);
	// The anchor is 5 and the caret 7, which selects the first two letters of the second word and
	// puts the caret at x7.
	send(SCI_SETSEL, 5, 7);
	SciVx_SetFocus(ed, 1);
	SciVx_SetSize(ed, kW, kH);
	ASSERT_EQ(SciVx_Paint(ed, Target(), kW, kH), 1);
	vxSciHost_EndPaint();
	SDL_Surface *s = Read();
	vxScreenshot_SavePng(s, std::string(VX_BINARY_DIR) + "/codeedit_paint.png");

	const int lineHeight = static_cast<int>(send(SCI_TEXTHEIGHT, 0));
	const int x1 = static_cast<int>(send(SCI_POINTXFROMPOSITION, 0, 1));
	const int x5 = static_cast<int>(send(SCI_POINTXFROMPOSITION, 0, 5));
	const int x7 = static_cast<int>(send(SCI_POINTXFROMPOSITION, 0, 7));
	ASSERT_GT(x7, x5);
	// Some red glyph pixels inside the first character cell.
	int red = 0;
	// Accepts full red as well as strongly red blends. White fails both tests because its blue
	// part is FF.
	for (int y = 0; y < lineHeight; y++)
		for (int x = 0; x < x1; x++)
			red += (At(s, x, y) & 0xFFFF00FFu) == 0xFFFF0000u || ((At(s, x, y) >> 16 & 0xFF) > 0xC0 &&
				(At(s, x, y) & 0xFF) < 0x60);
	EXPECT_GT(red, 3);
	// Selected cells have the selection background between their glyph strokes.
	int blue = 0;
	// White is ruled out by its red part. The limit below asks for a quarter of the selected area,
	// since the glyph strokes take up some of it.
	for (int y = 0; y < lineHeight; y++)
		for (int x = x5; x < x7; x++)
			blue += (At(s, x, y) & 0xFF) > 0xC0 && ((At(s, x, y) >> 16) & 0xFF) < 0x40;
	EXPECT_GT(blue, (x7 - x5) * lineHeight / 4);
	EXPECT_EQ(At(s, x7 + 2, lineHeight + 4), 0xFFFFFFFFu);  // below the text: background
	// The caret at the end of the selection is black.
	int caret = 0;
	// The caret is 2 pixels wide, so black in either column counts. The first and last rows are
	// left out, and over half the line height has to be black.
	for (int y = 1; y < lineHeight - 1; y++)
		caret += At(s, x7, y) == 0xFF000000u || At(s, x7 + 1, y) == 0xFF000000u;
	EXPECT_GT(caret, lineHeight / 2);
	SDL_DestroySurface(s);
	SciVx_Destroy(ed);
}

// Fills both limits to the brim: 64 open fonts, and eight fallbacks on one font.
TEST_F(SciVxCanvas, FontCacheAndFallbacksAreBounded) {
	const SciVxTextApi *text = vxSciHost_TextApi();
	std::vector<SciVxFont> fonts;
	// The size is part of the key, so every pass opens another font instead of sharing one.
	for (int size = 1; size <= 64; size++)
		fonts.push_back(text->OpenFont(kMono, size));
	EXPECT_EQ(std::count(fonts.begin(), fonts.end(), nullptr), 0);
	EXPECT_EQ(text->OpenFont(kMono, 65), nullptr);  // 64 fonts are open
	// Gives the places back; the open that follows relies on that after the 65th was refused.
	for (SciVxFont f : fonts)
		text->ReleaseFont(f);

	SciVxFont font = text->OpenFont(kMono, 12);
	EXPECT_EQ(text->AddFallback(font, kSans, ""), 1);
	EXPECT_EQ(text->AddFallback(font, kSans, ""), 1);  // already there
	const char *others[] = {"JetBrainsMono-Bold.ttf", "JetBrainsMono-Italic.ttf", "JetBrainsMono-Light.ttf",
		"JetBrainsMono-Medium.ttf", "JetBrainsMono-Thin.ttf", "JetBrainsMono-SemiBold.ttf",
		"JetBrainsMono-ExtraBold.ttf", "JetBrainsMono-ExtraLight.ttf"};
	int added = 0;
	for (const char *name : others)
		added += text->AddFallback(font, (std::string("/usr/share/fonts/truetype/jetbrains-mono/") + name).c_str(), "");
	// The sans font holds one place and its repeat took none. Of the eight files tried here seven
	// fit, 1 + 7 = 8, and the last is refused with 0.
	EXPECT_EQ(added, 7);  // eight fallbacks at most
	EXPECT_EQ(text->AddFallback(font, "", ""), 0);
	text->ReleaseFont(font);
}

// Covers fully transparent text, the limit on nested clips and the limit on a corner radius in one
// picture.
TEST_F(SciVxCanvas, TransparentTextAndDeepClips) {
	const SciVxDrawApi *draw = vxSciHost_DrawApi();
	const SciVxTextApi *text = vxSciHost_TextApi();
	SciVxFont font = text->OpenFont(kMono, 20);
	draw->FillRect(Target(), 0, 0, kW, kH, 0xFFFFFFFF);
	text->DrawText(font, Target(), 2, 30, "MMMM", 4, 0x00FF0000);
	// Sixteen equal clips, x 100 to 119, use up the nesting. Had the wide 17th taken effect, the
	// black fill would reach x 50; it must show at x 110 only.
	for (int i = 0; i < 16; i++)
		draw->PushClip(Target(), 100, 0, 20, kH);
	draw->PushClip(Target(), 0, 0, kW, kH);  // the 17th changes nothing
	draw->FillRect(Target(), 0, 0, kW, 10, 0xFF000000);
	// Pops as often as was pushed, the ignored push included. The round rectangle at x 150 lies
	// outside the narrow clip, so its colour shows that no clip is left.
	for (int i = 0; i < 17; i++)
		draw->PopClip(Target());
	// Half the height of 10 is the largest radius that fits. The centre at 160,25 is filled while
	// the outermost corner pixel keeps the white background.
	draw->RoundRect(Target(), 150, 20, 20, 10, 100, 0xFF00FF00, 0, 0);  // radius limited to 5
	vxSciHost_EndPaint();
	SDL_Surface *s = Read();
	// The text would have landed in this area; the black band starts at x 100 and does not disturb
	// the count.
	int coloured = 0;
	for (int y = 0; y < 40; y++)
		for (int x = 0; x < 60; x++)
			coloured += At(s, x, y) != 0xFFFFFFFFu;
	EXPECT_EQ(coloured, 0);
	EXPECT_EQ(At(s, 50, 5), 0xFFFFFFFFu);
	EXPECT_EQ(At(s, 110, 5), 0xFF000000u);
	EXPECT_EQ(At(s, 160, 25), 0xFF00FF00u);
	EXPECT_EQ(At(s, 150, 20), 0xFFFFFFFFu);  // the corner is round
	SDL_DestroySurface(s);
	text->ReleaseFont(font);
}

// Follows colours from lexer to pixels. In the sample the keywords take bytes 0 to 1 and 6 to 9,
// the identifier 3 to 4 and the comment 11 to 16.
TEST_F(SciVxCanvas, VexaColoursLandOnTheirCharacters) {
	SciVxEditor ed = NewEditor();
	ASSERT_NE(ed, nullptr);
	auto send = [&](uint32_t m, uint64_t w = 0, int64_t l = 0) { return SciVx_Send(ed, m, w, l); };
	send(SCI_SETMARGINWIDTHN, 1, 0);
	// The editor takes over the lexer and releases it, so the test does not.
	send(SCI_SETILEXER, 0, reinterpret_cast<int64_t>(SciVx_CreateLexer("vexa")));
	// The list is in lower case although the text says If and Then: matching ignores case.
	send(SCI_SETKEYWORDS, 0, reinterpret_cast<int64_t>("if then"));
	send(SCI_STYLESETSIZE, STYLE_DEFAULT, 14);
	send(SCI_STYLESETBACK, STYLE_DEFAULT, 0xFFFFFF);
	// Has to come before the colours of single styles, which it would otherwise overwrite.
	send(SCI_STYLECLEARALL);
	send(SCI_STYLESETFORE, SCE_B_KEYWORD, 0xFF0000);  // blue
	send(SCI_STYLESETBOLD, SCE_B_KEYWORD, 1);
	send(SCI_STYLESETFORE, SCE_B_COMMENT, 0x00A000);  // green
	send(SCI_STYLESETFORE, SCE_B_IDENTIFIER, 0x000000);
	const char *text = "If xx Then ' note";
	send(SCI_SETTEXT, 0, reinterpret_cast<int64_t>(text));
	SciVx_SetSize(ed, kW, kH);
	ASSERT_EQ(SciVx_Paint(ed, Target(), kW, kH), 1);
	vxSciHost_EndPaint();
	SDL_Surface *s = Read();
	vxScreenshot_SavePng(s, std::string(VX_BINARY_DIR) + "/codeedit_vexa.png");
	const int lineHeight = static_cast<int>(send(SCI_TEXTHEIGHT, 0));
	// Counts matching pixels on the first line between the x positions of two byte offsets; the
	// end offset is not included.
	auto count = [&](int from, int to, auto pred) {
		const int x0 = static_cast<int>(send(SCI_POINTXFROMPOSITION, 0, from));
		const int x1 = static_cast<int>(send(SCI_POINTXFROMPOSITION, 0, to));
		int n = 0;
		for (int y = 0; y < lineHeight; y++)
			for (int x = x0; x < x1; x++)
				n += pred(At(s, x, y));
		return n;
	};
	// Black fails on its low blue part and white on its high red part, so neither ordinary text
	// nor background is counted.
	auto blue = [](uint32_t c) { return (c & 0xFF) > 0x80 && ((c >> 16) & 0xFF) < 0x60 && ((c >> 8) & 0xFF) < 0x60; };
	auto green = [](uint32_t c) { return ((c >> 8) & 0xFF) > 0x60 && ((c >> 16) & 0xFF) < 0x40 && (c & 0xFF) < 0x40; };
	// The blanks between the words take their width.
	EXPECT_EQ(send(SCI_POINTXFROMPOSITION, 0, 3) - send(SCI_POINTXFROMPOSITION, 0, 2),
		send(SCI_POINTXFROMPOSITION, 0, 4) - send(SCI_POINTXFROMPOSITION, 0, 3));
	EXPECT_GT(count(0, 2, blue), 5);     // If
	EXPECT_EQ(count(3, 5, blue), 0);     // xx stays black
	EXPECT_GT(count(6, 10, blue), 5);    // Then
	EXPECT_GT(count(11, 17, green), 5);  // the comment
	EXPECT_EQ(count(0, 10, green), 0);
	SDL_DestroySurface(s);
	SciVx_Destroy(ed);
}

// Painting only what changed leaves the target as a whole paint would:
// after each edit, caret move, selection, restyling, scroll and fold the
// pixels painted step by step match a fresh paint of the whole editor.
TEST_F(SciVxCanvas, PaintingWhatChangedMatchesAWholePaint) {
	SciVxEditor ed = NewEditor();
	ASSERT_NE(ed, nullptr);
	auto send = [&](uint32_t m, uint64_t w = 0, int64_t l = 0) { return SciVx_Send(ed, m, w, l); };
	send(SCI_SETBUFFEREDDRAW, 0);
	// A caret that does not blink looks the same in both paints, whatever time passes between
	// them.
	send(SCI_SETCARETPERIOD, 0);
	send(SCI_SETILEXER, 0, reinterpret_cast<int64_t>(SciVx_CreateLexer("vexa")));
	send(SCI_SETKEYWORDS, 0, reinterpret_cast<int64_t>("function dim as integer if then end return"));
	// Both arguments are string pointers. Folding has to be on for the step that toggles a fold.
	send(SCI_SETPROPERTY, reinterpret_cast<uint64_t>("fold"), reinterpret_cast<int64_t>("1"));
	send(SCI_STYLESETSIZE, STYLE_DEFAULT, 9);
	send(SCI_STYLESETBACK, STYLE_DEFAULT, 0xFFFFFF);
	send(SCI_STYLECLEARALL);
	send(SCI_STYLESETFORE, SCE_B_KEYWORD, 0xFF0000);
	send(SCI_STYLESETFORE, SCE_B_COMMENT, 0x00A000);
	send(SCI_STYLESETFORE, SCE_B_STRING, 0x0000A0);
	send(SCI_SETMARGINTYPEN, 0, SC_MARGIN_NUMBER);
	send(SCI_SETMARGINWIDTHN, 0, 24);
	// The highlighted caret line makes a caret move change the background of two lines, the one
	// left and the one entered.
	send(SCI_SETCARETLINEVISIBLE, 1);
	send(SCI_SETCARETLINEBACK, 0xE0E0E0);
	std::string text;
	for (int i = 0; i < 12; i++)
		text += "Function F" + std::to_string(i) + "(a As Integer) As Integer\n    Dim t As Integer = a ' sum\n"
			"    Return t\nEnd Function\n";
	send(SCI_SETTEXT, 0, reinterpret_cast<int64_t>(text.c_str()));
	SciVx_SetSize(ed, kW, kH);
	SciVx_SetFocus(ed, 1);
	SDL_Texture *wholeTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kW, kH);
	// A second target on the same renderer and engine takes the whole paints, so the first keeps
	// nothing but step-by-step results.
	VXCE_TARGET whole;
	vxSciHost_InitTarget(&whole, renderer, engine, wholeTexture, kW, kH);
	ASSERT_EQ(SciVx_PaintChanged(ed, Target(), kW, kH), 1);  // never painted: all of it
	vxSciHost_EndPaint();
	// The steps build on each other's text, caret and scroll position, so their order matters. A
	// new step in the middle shifts what the later ones act on.
	struct Step {
		const char *what;
		std::function<void()> run;
	} steps[] = {
		{"type in a line", [&] { send(SCI_GOTOPOS, 20); SciVx_TextInput(ed, "xy", 2); }},
		{"new line", [&] { SciVx_KeyDown(ed, SCK_RETURN, 0); }},
		{"caret down and right", [&] { SciVx_KeyDown(ed, SCK_DOWN, 0); SciVx_KeyDown(ed, SCK_RIGHT, 0); }},
		{"selection", [&] { for (int i = 0; i < 4; i++) SciVx_KeyDown(ed, SCK_RIGHT, SCMOD_SHIFT); }},
		{"typed over the selection", [&] { SciVx_TextInput(ed, "q", 1); }},
		{"string opened", [&] { SciVx_TextInput(ed, "\"", 1); }},
		{"comment opened", [&] { send(SCI_GOTOPOS, 0); SciVx_TextInput(ed, "' ", 2); }},
		{"line deleted", [&] { send(SCI_LINEDELETE); }},
		{"scrolled", [&] { send(SCI_LINESCROLL, 0, 3); }},
		{"caret off screen", [&] { send(SCI_GOTOLINE, 40); }},
		{"folded", [&] { send(SCI_TOGGLEFOLD, 36); }},
		{"undone", [&] { for (int i = 0; i < 6; i++) send(SCI_UNDO); }},
		{"backspace joins lines", [&] { send(SCI_GOTOLINE, 2); SciVx_KeyDown(ed, SCK_BACK, 0); }},
	};
	for (const Step &step : steps) {
		// The partial paint goes onto pixels left by all earlier steps, so an area the editor
		// forgets to repaint shows up as a difference from the whole paint.
		step.run();
		ASSERT_EQ(SciVx_PaintChanged(ed, Target(), kW, kH), 1) << step.what;
		vxSciHost_EndPaint();
		ASSERT_EQ(SciVx_Paint(ed, reinterpret_cast<SciVxTarget>(&whole), kW, kH), 1) << step.what;
		vxSciHost_EndPaint();
		SDL_Surface *a = Read(), *b = Read(wholeTexture);
		// No tolerance: all 240 * 60 pixels have to be equal, caret and margin included.
		int differ = 0;
		for (int y = 0; y < kH; y++)
			for (int x = 0; x < kW; x++)
				differ += At(a, x, y) != At(b, x, y);
		EXPECT_EQ(differ, 0) << step.what;
		SDL_DestroySurface(a);
		SDL_DestroySurface(b);
	}
	// As in TearDown, the host lets go of the target before its texture is destroyed.
	vxSciHost_ForgetTarget(&whole);
	SDL_DestroyTexture(wholeTexture);
	SciVx_Destroy(ed);
}

}
