// The SciVx interface over the real editor, with host tables that record
// what the component asks of the toolkit: a fixed-width font of 8 pixels a
// character, ascent 11 and descent 3.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ScintillaTypes.h"
#include "Scintilla.h"
#include "SciLexer.h"
#include "ILexer.h"
#include "Debugging.h"
#include "Geometry.h"
#include "Platform.h"

#include "vxControls/vxCodeEdit/scinvx/PlatVx.h"
#include "vxControls/vxCodeEdit/scinvx/SciVx.h"

using Scintilla::Internal::Font;
using Scintilla::Internal::FontParameters;
using Scintilla::Internal::ListBox;
using Scintilla::Internal::PRectangle;
using Scintilla::Internal::Surface;

namespace {

// Drives the real editor without any drawing: two tables of functions stand in for the toolkit and
// write each request into one global recorder. A test sends messages, keys or mouse events, and
// then compares the editor's state or the recorded strings with exact values. The editor fixture
// clears the recorder, installs the tables and unsets the optional global hosts before it creates
// an editor, so a test starts from the same state. The list box and surface tests do without an
// editor and set the tables they need themselves. Hosts for menus, lists and call tips are put in
// by the tests that use them and taken out again.
struct OpenedFont {
	std::string path;
	std::string style;
	int sizePx;
};

// The tables hold plain function pointers without room for captured state, so what they see is
// kept in one global of this type.
struct Recorder {
	std::vector<OpenedFont> fonts;
	std::vector<std::string> calls;
	std::vector<std::string> drawn;  // texts of DrawText, in order
	std::vector<std::pair<std::string, std::string>> fallbacks;
	std::vector<std::string> resolverCalls;
	int released = 0;
	// Made-up target handles count up from 100, so they are neither null nor equal to kTarget,
	// which is 1.
	int nextTarget = 100;
	// Assigning a fresh object also restarts the target counter, and it covers fields added later.
	void Reset() { *this = Recorder(); }
};
Recorder rec;

// Adds 1 so that the first font, index 0, does not become a null handle, which would mean failure.
SciVxFont FontHandle(size_t index) {
	return reinterpret_cast<SciVxFont>(index + 1);
}

// The entries are matched to the members of SciVxTextApi by position alone, so their order must
// follow the struct. Widths are in 1/64 pixel: 8 * 64 = 512 for a character.
const SciVxTextApi kText = {
	[](const char *path, int sizePx) -> SciVxFont {
		// Gives tests a font that cannot be opened, along with null and empty paths.
		if (!path || !*path || std::string_view(path) == "missing.ttf")
			return nullptr;
		rec.fonts.push_back({path, "", sizePx});
		return FontHandle(rec.fonts.size() - 1);
	},
	[](SciVxFont) { rec.released++; },
	[](SciVxFont) { return 11; },
	[](SciVxFont) { return 3; },
	[](SciVxFont) { return 15; },
	[](SciVxFont) { return 8 * 64; },
	[](SciVxFont, const char *, int length) { return length * 8 * 64; },
	[](SciVxFont, const char *text, int length, int *positions) {
		// Adds a width for each byte that starts a character, none for the continuation bytes 80
		// to BF. For "a\xC3\xA9" this gives 512, 1024, 1024.
		int x = 0;
		for (int i = 0; i < length; i++) {
			const unsigned char ch = static_cast<unsigned char>(text[i]);
			if (ch < 0x80 || ch >= 0xC0)
				x += 8 * 64;
			positions[i] = x;
		}
		// Bytes of one character share the position after it.
		for (int i = length - 1; i > 0; i--) {
			const unsigned char ch = static_cast<unsigned char>(text[i]);
			if (ch >= 0x80 && ch < 0xC0)
				positions[i - 1] = positions[i];
		}
	},
	[](SciVxFont, const char *, int length, int) { return length; },
	[](SciVxFont, SciVxTarget, int x, int baseline, const char *text, int length, uint32_t argb) {
		// The length is used because the text may be a piece of a longer run without a null at its
		// end.
		rec.drawn.emplace_back(text, static_cast<size_t>(length));
		// The colour is written in decimal here, while FillRect writes it in hex; expected strings
		// have to follow suit.
		rec.calls.push_back("DrawText " + std::to_string(x) + "," + std::to_string(baseline) + " " +
			std::to_string(argb));
	},
	[](SciVxFont, const char *path, const char *style) {
		rec.fallbacks.emplace_back(path, style);
		return 1;
	},
	[](const char *path, const char *style, int sizePx) -> SciVxFont {
		// Unlike the first entry this one refuses no path, and it keeps the style so that a test
		// can see which face of a collection was asked for.
		rec.fonts.push_back({path, style, sizePx});
		return FontHandle(rec.fonts.size() - 1);
	},
};

// The %g format drops trailing zeros, so whole numbers appear as "5" and fractions as "39.1" in
// the expected strings.
std::string Rect(float x, float y, float w, float h) {
	char buf[96];
	snprintf(buf, sizeof(buf), "%g,%g,%g,%g", x, y, w, h);
	return buf;
}

// Also matched by position. Entries record just as much as the tests compare: rectangles with
// their numbers, the fill with its colour, and other shapes by name.
const SciVxDrawApi kDraw = {
	[](int, int) { return reinterpret_cast<SciVxTarget>(static_cast<intptr_t>(rec.nextTarget++)); },
	[](SciVxTarget) { rec.calls.push_back("DestroyTarget"); },
	[](SciVxTarget, float x, float y, float w, float h, uint32_t c) {
		char buf[16];
		snprintf(buf, sizeof(buf), "%08X", c);
		rec.calls.push_back("FillRect " + Rect(x, y, w, h) + " " + buf);
	},
	[](SciVxTarget, float x, float y, float w, float h, float, uint32_t) { rec.calls.push_back("FrameRect " + Rect(x, y, w, h)); },
	[](SciVxTarget, float x, float y, float w, float h, float r, uint32_t, uint32_t, float) {
		rec.calls.push_back("RoundRect " + Rect(x, y, w, h) + " r" + std::to_string(static_cast<int>(r)));
	},
	[](SciVxTarget, float, float, float, float, float, uint32_t) { rec.calls.push_back("Line"); },
	[](SciVxTarget, const float *, int, float, uint32_t) { rec.calls.push_back("Polyline"); },
	[](SciVxTarget, const float *, int, uint32_t, uint32_t, float) { rec.calls.push_back("Polygon"); },
	[](SciVxTarget, float, float, float, float, uint32_t, uint32_t, float) { rec.calls.push_back("Ellipse"); },
	[](SciVxTarget, float, float, float, float, const float *, const uint32_t *, int, int) { rec.calls.push_back("Gradient"); },
	[](SciVxTarget, float, float, float, float, int, int, const uint8_t *) { rec.calls.push_back("DrawImage"); },
	[](SciVxTarget, float, float, float, float, SciVxTarget, float, float) { rec.calls.push_back("CopyTarget"); },
	[](SciVxTarget, float, float, float, float, SciVxTarget) { rec.calls.push_back("FillPattern"); },
	[](SciVxTarget, float x, float y, float w, float h) { rec.calls.push_back("PushClip " + Rect(x, y, w, h)); },
	[](SciVxTarget) { rec.calls.push_back("PopClip"); },
};

// Any value but null will do, as the tables above never look inside a target.
SciVxTarget kTarget = reinterpret_cast<SciVxTarget>(static_cast<intptr_t>(1));

// Each test gets a new editor of 400 by 200 pixels. The tables and hosts are global to the
// component, so SetUp puts them all back to a known state first.
struct SciVxEditorTest : ::testing::Test {
	SciVxEditor ed = nullptr;
	void SetUp() override {
		rec.Reset();
		SciVx_SetTextApi(&kText);
		SciVx_SetDrawApi(&kDraw);
		SciVx_SetDpi(96);
		SciVx_SetFontPath("mono.ttf");
		SciVx_SetFontResolver(nullptr);
		SciVx_SetFallbackChain(nullptr);
		SciVx_SetListBoxHost(nullptr, nullptr);
		SciVx_SetMenuHost(nullptr, nullptr);
		// Created after the tables, dpi and font path are in place, because the editor draws on
		// them.
		ed = SciVx_Create(400, 200);
		ASSERT_NE(ed, nullptr);
		Send(SCI_SETCODEPAGE, SC_CP_UTF8);
		Send(SCI_SETBUFFEREDDRAW, 0);
		Send(SCI_USEPOPUP, 1);
		// Scintilla gives margin 1 a width by default. At 0, the columns of 8 pixels start near
		// the left edge, and the mouse tests count on that.
		Send(SCI_SETMARGINWIDTHN, 1, 0);
	}
	void TearDown() override {
		SciVx_Destroy(ed);
	}
	int64_t Send(uint32_t message, uint64_t wParam = 0, int64_t lParam = 0) {
		return SciVx_Send(ed, message, wParam, lParam);
	}
	int64_t SendText(uint32_t message, uint64_t wParam, const char *text) {
		return Send(message, wParam, reinterpret_cast<int64_t>(text));
	}
	// The buffer has one byte more than the text for the terminating null, which the last resize
	// cuts off again.
	std::string Text() {
		const int64_t len = Send(SCI_GETLENGTH);
		std::string text(static_cast<size_t>(len) + 1, '\0');
		Send(SCI_GETTEXT, static_cast<uint64_t>(len + 1), reinterpret_cast<int64_t>(text.data()));
		text.resize(static_cast<size_t>(len));
		return text;
	}
	// The length is in bytes, so one accented letter counts as 2.
	void Type(const char *text) {
		SciVx_TextInput(ed, text, static_cast<int>(strlen(text)));
	}
	// Forgets the calls and texts of the previous paint but keeps the font list, so fonts.back()
	// is the latest font opened even if this paint opened none.
	int Paint() {
		rec.calls.clear();
		rec.drawn.clear();
		return SciVx_Paint(ed, kTarget, 400, 200);
	}
};

// Fixes the two numbers the toolkit checks at binding, and the answers to a null handle: 0, -1 for
// a selection, or an empty string that is not null.
TEST(SciVxInterface, VersionAndNullHandles) {
	EXPECT_EQ(SciVx_AbiVersion(), 3);
	EXPECT_EQ(SciVx_NotificationSize(), 136);
	EXPECT_EQ(SciVx_Send(nullptr, SCI_GETLENGTH, 0, 0), 0);
	EXPECT_EQ(SciVx_Paint(nullptr, kTarget, 10, 10), 0);
	EXPECT_EQ(SciVx_Cursor(nullptr), 0);
	EXPECT_STREQ(SciVx_LbText(nullptr, 0), "");
	EXPECT_EQ(SciVx_LbSelection(nullptr), -1);
	EXPECT_STREQ(SciVx_ClipboardCopy(nullptr), "");
	SciVx_Destroy(nullptr);
	void *lexer = SciVx_CreateLexer("vexa");
	ASSERT_NE(lexer, nullptr);
	// No editor took this lexer over, so the test has to release it.
	static_cast<Scintilla::ILexer5 *>(lexer)->Release();
	EXPECT_EQ(SciVx_CreateLexer("nothing"), nullptr);
	EXPECT_EQ(SciVx_CreateLexer(nullptr), nullptr);
}

// A key returns 1 when the editor has used it and 0 when it has no command for it, so the caller
// can pass the key on.
TEST_F(SciVxEditorTest, TypingUndoAndKeys) {
	Type("Sub Main");
	EXPECT_EQ(Text(), "Sub Main");
	EXPECT_EQ(Send(SCI_GETCURRENTPOS), 8);
	EXPECT_EQ(SciVx_KeyDown(ed, SCK_HOME, 0), 1);
	EXPECT_EQ(Send(SCI_GETCURRENTPOS), 0);
	// One undo takes back the whole text, as it went in with a single input call.
	EXPECT_EQ(SciVx_KeyDown(ed, 'Z', SCMOD_CTRL), 1);
	EXPECT_EQ(Text(), "");
	EXPECT_EQ(SciVx_KeyDown(ed, 'Q', SCMOD_CTRL | SCMOD_ALT | SCMOD_SHIFT), 0);
	Type("é");
	EXPECT_EQ(Text(), "é");
}

// Text goes out with the baseline as its y coordinate, not the top of the line.
TEST_F(SciVxEditorTest, PaintDrawsTextOnTheBaseline) {
	// A width of 0 is refused before any drawing starts, so nothing is recorded.
	EXPECT_EQ(SciVx_Paint(ed, kTarget, 0, 200), 0);
	EXPECT_TRUE(rec.calls.empty());
	Type("abc");
	ASSERT_EQ(Paint(), 1);
	ASSERT_FALSE(rec.drawn.empty());
	EXPECT_EQ(rec.drawn[0], "abc");
	// Line height is ascent + descent; the first line's baseline is at 11.
	EXPECT_EQ(Send(SCI_TEXTHEIGHT, 0), 14);
	// Two characters of 8 pixels. Taking the difference leaves out the blank strip to the left of
	// the text.
	EXPECT_EQ(Send(SCI_POINTXFROMPOSITION, 0, 2) - Send(SCI_POINTXFROMPOSITION, 0, 0), 16);
	// Recorded as "DrawText x,baseline colour", so ",11 " can match nothing but the baseline.
	bool baseline = false;
	for (const std::string &c : rec.calls)
		baseline = baseline || (c.rfind("DrawText ", 0) == 0 && c.find(",11 ") != std::string::npos);
	EXPECT_TRUE(baseline);
}

// The case style changes the drawn text, while the stored text and searches keep what was typed.
TEST_F(SciVxEditorTest, CaseWordsChangeOnlyTheDisplay) {
	Type("if x THEN endif");
	Send(SCI_STYLESETCASE, STYLE_DEFAULT, SC_CASE_WORDS);
	// Spreads the case setting from the default style to style 0, in which this text without a
	// lexer is drawn.
	Send(SCI_STYLECLEARALL);
	EXPECT_EQ(SendText(SCI_SETCASEWORDS, 0, "If Then EndIf"), 0);
	EXPECT_EQ(Send(SCI_STYLEGETCASE, 0), SC_CASE_WORDS);
	Paint();
	std::string shown;
	// A line may be drawn in several pieces, so they are joined before comparing.
	for (const std::string &t : rec.drawn)
		shown += t;
	// Listed words take the list's spelling, as in endif to EndIf. Others, such as x, get a
	// capital first letter.
	EXPECT_EQ(shown, "If X Then EndIf");
	EXPECT_EQ(Text(), "if x THEN endif");
	Send(SCI_SETTARGETRANGE, 0, Send(SCI_GETLENGTH));
	// Finds the word as typed at byte 5, after "if x ".
	EXPECT_EQ(SendText(SCI_SEARCHINTARGET, 4, "THEN"), 5);

	// A null list removes the words, so endif is now treated like any other word and shows as
	// Endif.
	Send(SCI_SETCASEWORDS, 0, 0);
	Paint();
	shown.clear();
	for (const std::string &t : rec.drawn)
		shown += t;
	EXPECT_EQ(shown, "If X Then Endif");
}

// Two clicks on one spot 100 ms apart count as a double click. At 8 pixels a character, x = 58 is
// in the second letter of "beta", which covers 6 to 10.
TEST_F(SciVxEditorTest, DoubleClickSelectsWord) {
	Type("alpha beta gamma");
	const int y = 5;
	const int x = 8 * 7 + 2;  // inside "beta"
	SciVx_MouseDown(ed, x, y, 1000, 0, 0);
	SciVx_MouseUp(ed, x, y, 1010, 0);
	SciVx_MouseDown(ed, x, y, 1100, 0, 0);
	SciVx_MouseUp(ed, x, y, 1110, 0);
	EXPECT_EQ(Send(SCI_GETSELECTIONSTART), 6);
	EXPECT_EQ(Send(SCI_GETSELECTIONEND), 10);
}

TEST_F(SciVxEditorTest, RectangularSelectionModifier) {
	EXPECT_EQ(Send(SCI_GETRECTANGULARSELECTIONMODIFIER), SCMOD_ALT);
	Send(SCI_SETRECTANGULARSELECTIONMODIFIER, SCMOD_CTRL);
	EXPECT_EQ(Send(SCI_GETRECTANGULARSELECTIONMODIFIER), SCMOD_CTRL);
	Type("abcd\nefgh\n");
	SciVx_MouseDown(ed, 9, 3, 1000, SCMOD_CTRL, 0);
	SciVx_MouseMove(ed, 25, 17, 1010, SCMOD_CTRL);
	SciVx_MouseUp(ed, 25, 17, 1020, SCMOD_CTRL);
	EXPECT_EQ(Send(SCI_GETSELECTIONMODE), SC_SEL_RECTANGLE);
	EXPECT_EQ(Send(SCI_GETSELECTIONS), 2);
	// Alt alone no longer starts one.
	SciVx_MouseDown(ed, 9, 3, 3000, SCMOD_ALT, 0);
	SciVx_MouseMove(ed, 25, 17, 3010, SCMOD_ALT);
	SciVx_MouseUp(ed, 25, 17, 3020, SCMOD_ALT);
	// With Ctrl as the modifier, the same drag with Alt makes one ordinary selection across both
	// lines. It starts about two seconds later, so it is not taken as a double click.
	EXPECT_EQ(Send(SCI_GETSELECTIONS), 1);
}

// Stands for the system clipboard: system receives what the editor copies, give is what it gets
// when pasting, and null means there is nothing.
struct Clipboard {
	std::string system;
	const char *give = nullptr;
};

TEST_F(SciVxEditorTest, ClipboardCopyAndPaste) {
	Type("one two");
	Send(SCI_COPY);  // empty selection: nothing
	EXPECT_STREQ(SciVx_ClipboardCopy(ed), "");
	Send(SCI_SETSEL, 0, 3);
	Send(SCI_COPY);
	EXPECT_STREQ(SciVx_ClipboardCopy(ed), "one");
	Send(SCI_GOTOPOS, 7);
	// The caret is at the end, position 7, so the copied "one" is appended.
	Send(SCI_PASTE);  // no hooks: the internal copy
	EXPECT_EQ(Text(), "one twoone");

	// Static because the editor keeps the pointer until TearDown destroys it, after the locals of
	// the test are gone. The assignment resets it should the test run again.
	static Clipboard board;
	board = Clipboard();
	SciVx_SetClipboardHooks(ed,
		[](void *user) { return static_cast<Clipboard *>(user)->give; },
		[](void *user, const char *text) { static_cast<Clipboard *>(user)->system = text; }, &board);
	// Once hooks are set, the internal copy is no longer used, not even when the hook returns
	// null.
	Send(SCI_PASTE);  // the hook has nothing: nothing pasted
	EXPECT_EQ(Text(), "one twoone");
	board.give = "!";
	Send(SCI_PASTE);
	EXPECT_EQ(Text(), "one twoone!");
	Send(SCI_SETSEL, 4, 7);
	// Bytes 4 to 7 are "two". Cutting hands them to the hook and removes them from the document.
	Send(SCI_CUT);
	EXPECT_EQ(board.system, "two");
	EXPECT_EQ(Text(), "one one!");
}

// Each \r\n, \n or \r in pasted text becomes one line end of the document's mode. An \r\n counts
// as one, so it is not doubled.
TEST_F(SciVxEditorTest, PastedTextTakesTheDocumentsLineEnds) {
	static Clipboard board;
	board = Clipboard();
	SciVx_SetClipboardHooks(ed, [](void *user) { return static_cast<Clipboard *>(user)->give; },
		[](void *user, const char *text) { static_cast<Clipboard *>(user)->system = text; }, &board);
	struct Case {
		int eol;
		const char *pasted;
		std::string expected;
	} cases[] = {
		{SC_EOL_CRLF, "a\nb\rc\r\nd", "x\r\na\r\nb\r\nc\r\nd"},
		{SC_EOL_LF, "a\r\nb\rc", "x\r\na\nb\nc"},
		{SC_EOL_CR, "a\nb", "x\r\na\rb"},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.pasted);
		// Text set directly keeps its line ends, so the leading "x\r\n" is still there in the LF
		// and CR cases.
		Send(SCI_SETTEXT, 0, reinterpret_cast<intptr_t>("x\r\n"));
		Send(SCI_SETEOLMODE, c.eol);
		// Moves behind the existing line so that the paste is appended.
		Send(SCI_DOCUMENTEND);
		board.give = c.pasted;
		Send(SCI_PASTE);
		EXPECT_EQ(Text(), c.expected);
	}
	// A document set to keep pasted line ends keeps them.
	Send(SCI_SETPASTECONVERTENDINGS, 0);
	// Starts from an empty document, so the result is the pasted text alone, with its \n although
	// the mode is CRLF.
	Send(SCI_SETTEXT, 0, reinterpret_cast<intptr_t>(""));
	Send(SCI_SETEOLMODE, SC_EOL_CRLF);
	board.give = "a\nb";
	Send(SCI_PASTE);
	EXPECT_EQ(Text(), "a\nb");
}

struct TickerLog {
	std::vector<std::string> calls;
};

// Entries read "reason:interval:on". The host runs the actual timers, so it must hear of each
// start and stop.
TEST_F(SciVxEditorTest, TickersReportStartAndCancel) {
	static TickerLog log;
	log = TickerLog();
	SciVx_SetTickerCallback(ed, [](void *user, int reason, int interval, int on) {
		static_cast<TickerLog *>(user)->calls.push_back(std::to_string(reason) + ":" + std::to_string(interval) + ":" +
			std::to_string(on));
	}, &log);
	SciVx_SetFocus(ed, 1);  // the caret starts blinking
	ASSERT_FALSE(log.calls.empty());
	EXPECT_EQ(log.calls.back(), "0:500:1");
	EXPECT_EQ(SciVx_TickerRunning(ed, 0), 1);
	EXPECT_EQ(SciVx_TickerInterval(ed, 0), 500);
	log.calls.clear();
	Send(SCI_SETMOUSEDWELLTIME, SC_TIME_FOREVER);  // dwell was never started: no cancel reported
	SciVx_Tick(ed, 5);
	// Losing focus stops the caret ticker, reason 0. That must be the only entry since the clear:
	// neither the dwell setting nor the tick for reason 5 reports anything.
	SciVx_SetFocus(ed, 0);
	EXPECT_EQ(log.calls, (std::vector<std::string>{"0:0:0"}));
	EXPECT_EQ(SciVx_TickerRunning(ed, 0), 0);
}

// The text pointer in a Scintilla notification is good only during the callback, so the text is
// copied beside the record at the same index.
struct NotifyLog {
	std::vector<SciVxNotification> records;
	std::vector<std::string> texts;
};

TEST_F(SciVxEditorTest, NotificationsCarryTheChange) {
	// Notifications are counted even while no callback is set.
	const int before = SciVx_NotifyCount(ed);
	Type("a");  // counted without a callback
	EXPECT_GT(SciVx_NotifyCount(ed), before);
	static NotifyLog log;
	log = NotifyLog();
	SciVx_SetNotifyCallback(ed, [](void *user, const SciVxNotification *n) {
		auto *l = static_cast<NotifyLog *>(user);
		l->records.push_back(*n);
		// The length limits the copy because the changed text need not end in a null. Other codes
		// store an empty string, which keeps both lists equally long.
		l->texts.emplace_back(n->text && n->code == SCN_MODIFIED ? std::string(n->text, static_cast<size_t>(n->length)) : "");
	}, &log);
	// Limits the modification notices to inserted text, but other kinds of notification may still
	// arrive, so the loop looks for the right record.
	Send(SCI_SETMODEVENTMASK, SC_MOD_INSERTTEXT);
	SendText(SCI_INSERTTEXT, 1, "xyz");
	bool found = false;
	for (size_t i = 0; i < log.records.size(); i++) {
		const SciVxNotification &n = log.records[i];
		if (n.code == SCN_MODIFIED && (n.modificationType & SC_MOD_INSERTTEXT)) {
			found = true;
			EXPECT_EQ(n.position, 1);
			EXPECT_EQ(n.length, 3);
			EXPECT_EQ(log.texts[i], "xyz");
			EXPECT_EQ(n.pad0 | n.pad1 | n.pad2 | n.pad3, 0);
		}
	}
	EXPECT_TRUE(found);
}

// Each composition replaces the one before it instead of adding to it, and an empty one removes
// it, leaving the text as it was.
TEST_F(SciVxEditorTest, ImeCompositionIsReplacedByTheCommit) {
	Type("x");
	SciVx_ImeCompose(ed, "ni", 2, 1);
	EXPECT_EQ(Text(), "xni");
	EXPECT_EQ(Send(SCI_GETCURRENTPOS), 2);  // cursor after the first composed character
	SciVx_ImeCompose(ed, "nih", 3, -1);
	EXPECT_EQ(Text(), "xnih");
	SciVx_ImeCompose(ed, "", 0, -1);  // cancelled
	EXPECT_EQ(Text(), "x");
	SciVx_ImeCompose(ed, "ni", 2, -1);
	Type("你");  // the commit replaces the composition
	EXPECT_EQ(Text(), "x你");
	// One byte for x and three for the committed character.
	EXPECT_EQ(Send(SCI_GETCURRENTPOS), 4);
}

struct MenuLog {
	std::vector<std::string> items;
	int shownX = -1;
};

TEST_F(SciVxEditorTest, ContextMenuAndCommands) {
	// The host's lambdas capture nothing, yet they can use this log because it is static.
	static MenuLog log;
	log = MenuLog();
	static const SciVxMenuHost host = {
		[](void *) { log.items.push_back("create"); },
		[](void *, const char *label, int command, int enabled) {
			log.items.push_back(std::string(label) + ":" + std::to_string(command) + ":" + std::to_string(enabled));
		},
		[](void *, int x, int) { log.shownX = x; },
	};
	SciVx_SetMenuHost(&host, nullptr);
	Type("text");
	SciVx_ContextMenu(ed, 30, 5);
	// An empty label with command 0 is a separator. With typed text and no selection, Undo and
	// Paste are enabled, while Redo, Cut, Copy and Delete are not.
	EXPECT_EQ(log.items, (std::vector<std::string>{"create", "Undo:10:1", "Redo:11:0", ":0:1", "Cut:12:0", "Copy:13:0",
		"Paste:14:1", "Delete:15:0", ":0:1", "Select All:16:1"}));
	EXPECT_EQ(log.shownX, 30);
	// Commands run from 10 to 16. The numbers just outside that range must do nothing, so the
	// selection is still empty.
	SciVx_MenuCommand(ed, 9);
	SciVx_MenuCommand(ed, 17);
	EXPECT_EQ(Send(SCI_GETSELECTIONEMPTY), 1);
	SciVx_MenuCommand(ed, 16);
	EXPECT_EQ(Send(SCI_GETSELECTIONEND) - Send(SCI_GETSELECTIONSTART), 4);
	SciVx_MenuCommand(ed, 10);
	EXPECT_EQ(Text(), "");
	SciVx_SetMenuHost(nullptr, nullptr);
}

// Sizes are points turned into pixels: 10 * 96 / 72 = 13.3, giving 13, and 10 * 144 / 72 = 20.
TEST_F(SciVxEditorTest, FontSizeFollowsTheEditorDpi) {
	Send(SCI_STYLESETSIZE, STYLE_DEFAULT, 10);
	Send(SCI_STYLECLEARALL);
	Paint();
	ASSERT_FALSE(rec.fonts.empty());
	EXPECT_EQ(rec.fonts.back().sizePx, 13);
	SciVx_SetEditorDpi(ed, 144);
	// The global dpi must not win over the editor's own, or this paint would open the 13 pixel
	// font again.
	SciVx_SetDpi(96);  // another window's scale in between
	Paint();
	EXPECT_EQ(rec.fonts.back().sizePx, 20);
	EXPECT_EQ(rec.fonts.back().path, "mono.ttf");
}

// Setting the global font path for a second editor must not change the first, even when the first
// opens its fonts anew.
TEST_F(SciVxEditorTest, EditorsKeepTheirOwnFontPath) {
	Paint();
	SciVxEditor other = SciVx_Create(400, 200);
	// The new path still reaches the other editor, which exists already but has not painted yet.
	SciVx_SetFontPath("other.ttf");
	SciVx_Send(other, SCI_SETCODEPAGE, SC_CP_UTF8, 0);
	SciVx_Paint(other, kTarget, 100, 100);
	EXPECT_EQ(rec.fonts.back().path, "other.ttf");
	// A different zoom needs other font sizes, which forces the fonts to be opened again; they
	// must come from the old path.
	Send(SCI_SETZOOM, 3);  // this editor's fonts are made again
	Paint();
	EXPECT_EQ(rec.fonts.back().path, "mono.ttf");
	SciVx_Destroy(other);
}

// Font requests through the resolver and the fallback chain.
TEST_F(SciVxEditorTest, FontAllocationResolvesFacesAndFallbacks) {
	// The resolver fills the buffer and returns the number of bytes, or 0 for a face it does not
	// know. An answer of 1024 stands for a result that cannot be used.
	SciVx_SetFontResolver([](const char *face, int bold, int italic, char *buffer, int) {
		rec.resolverCalls.push_back(std::string(face) + (bold ? " bold" : "") + (italic ? " italic" : ""));
		if (std::string_view(face) == "Huge")
			return 1024;
		if (bold || italic || std::string_view(face) != "Face")
			return 0;
		// The 17 bytes are 8 for the path, 1 for the bar and 8 for the style name. No null is
		// copied; the returned length marks the end.
		memcpy(buffer, "face.ttc|Semibold", 17);
		return 17;
	});
	// One font per line, with an optional style after the bar. The empty line must not become a
	// fallback.
	SciVx_SetFallbackChain("a.ttf\n\nb.ttc|Bold\n");
	FontParameters bold("Face", 12.5, Scintilla::FontWeight::Bold, true);
	std::shared_ptr<Font> font = Font::Allocate(bold);
	// Bold italic is asked for first; as that gives 0, the plain face is tried.
	EXPECT_EQ(rec.resolverCalls, (std::vector<std::string>{"Face bold italic", "Face"}));
	ASSERT_EQ(rec.fonts.size(), 1u);
	EXPECT_EQ(rec.fonts[0].path, "face.ttc");
	EXPECT_EQ(rec.fonts[0].style, "Semibold");
	// Sizes are rounded to whole pixels: 12.5 becomes 13, and 12.49 further down becomes 12.
	EXPECT_EQ(rec.fonts[0].sizePx, 13);
	EXPECT_EQ(rec.fallbacks, (std::vector<std::pair<std::string, std::string>>{{"a.ttf", ""}, {"b.ttc", "Bold"}}));

	rec.resolverCalls.clear();
	std::shared_ptr<Font> huge = Font::Allocate(FontParameters("Huge", 12.49));
	// The oversized answer ends the search without a second question, and the font comes from the
	// default path.
	EXPECT_EQ(rec.resolverCalls.size(), 1u);
	EXPECT_EQ(rec.fonts.back().path, "mono.ttf");
	EXPECT_EQ(rec.fonts.back().sizePx, 12);
	std::shared_ptr<Font> tiny = Font::Allocate(FontParameters("", 0.3));
	// 0.3 would round to 0 pixels, so a size of 10 is used instead.
	EXPECT_EQ(rec.fonts.back().sizePx, 10);

	// With neither a resolved face nor a usable default path there is still a Font object, but its
	// handle is null.
	SciVx_SetFontPath("missing.ttf");
	std::shared_ptr<Font> none = Font::Allocate(FontParameters("Unknown"));
	EXPECT_EQ(vx::scinvx::HandleOf(none.get()), nullptr);
	const int released = rec.released;
	// Dropping the last reference gives the toolkit's font back exactly once.
	font.reset();
	EXPECT_EQ(rec.released, released + 1);
	SciVx_SetFontResolver(nullptr);
	SciVx_SetFallbackChain(nullptr);
}

// Changes are counted apart from the events, so the expected event list stays short.
struct ListLog {
	int changed = 0;
	std::vector<std::string> events;
};

TEST(SciVxListBox, RowsSelectionAndSize) {
	static ListLog log;
	log = ListLog();
	static const SciVxListBoxHost host = {
		[](void *, SciVxList, int x, int y, int w, int h) {
			log.events.push_back("show " + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," +
				std::to_string(h));
		},
		[](void *, SciVxList) { log.events.push_back("hide"); },
		[](void *, SciVxList) { log.changed++; },
		[](void *, SciVxList, int row) { log.events.push_back("select " + std::to_string(row)); },
	};
	SciVx_SetListBoxHost(&host, nullptr);
	// Works without font metrics, so sizes come from fixed defaults: 120 by 16 for an empty list.
	SciVx_SetTextApi(nullptr);
	std::unique_ptr<ListBox> box = ListBox::Allocate();
	auto *list = static_cast<vx::scinvx::ListBoxVx *>(box.get());
	const SciVxList handle = reinterpret_cast<SciVxList>(list);
	EXPECT_EQ(box->GetDesiredRect(), PRectangle(0, 0, 120, 16));
	// A blank separates the rows and a question mark introduces a number. The double blank makes
	// no empty row, a row without a number gets -1, and one that is not numeric gets 0.
	box->SetList("alpha?3 beta  gamma?x", ' ', '?');
	// Filling the whole list is reported once, not per row.
	EXPECT_EQ(log.changed, 1);
	ASSERT_EQ(SciVx_LbCount(handle), 3);
	EXPECT_EQ(list->rows[0], (std::pair<std::string, int>{"alpha", 3}));
	EXPECT_EQ(list->rows[1], (std::pair<std::string, int>{"beta", -1}));
	EXPECT_EQ(list->rows[2], (std::pair<std::string, int>{"gamma", 0}));
	// Three rows have indexes 0 to 2, so 3 is just past the end and reads as empty.
	EXPECT_STREQ(SciVx_LbText(handle, 3), "");
	EXPECT_EQ(box->GetValue(3), "");
	box->Append(const_cast<char *>("Print"));
	// A null row is ignored and not reported: the count goes from 1 to 2 for "Print" alone.
	box->Append(nullptr);
	EXPECT_EQ(log.changed, 2);
	// Finds by prefix and heeds case; an empty prefix matches nothing.
	EXPECT_EQ(box->Find("Pri"), 3);
	EXPECT_EQ(box->Find("pri"), -1);
	EXPECT_EQ(box->Find(""), -1);
	for (int i = 0; i < 5; i++)
		box->Append(const_cast<char *>("more"));
	// With nine rows in the list the height stays at 64, so a long list does not grow the popup
	// without end.
	EXPECT_EQ(box->GetDesiredRect().bottom, 64);

	Scintilla::Internal::Window parent;
	box->Create(parent, 0, Scintilla::Internal::Point(), 0, true, Scintilla::Technology::Default);
	box->SetPositionRelative(PRectangle(5, 6, 105, 56), &parent);
	box->Show(true);
	box->Select(2);
	EXPECT_EQ(SciVx_LbSelection(handle), 2);
	// A selection set from the host's side is stored but not sent back: the events below contain
	// "select 2" and no "select 1".
	SciVx_LbSetSelection(handle, 1);
	EXPECT_EQ(box->GetSelection(), 1);
	box->SetCursor(Scintilla::Internal::Window::Cursor::hand);
	EXPECT_EQ(vx::scinvx::State().cursors.count(list), 0u);
	box->Destroy();
	// The rectangle 5,6 to 105,56 reaches the host as position and size, 100 by 50. Destroying the
	// box hides it.
	EXPECT_EQ(log.events, (std::vector<std::string>{"show 5,6,100,50", "select 2", "hide"}));
	EXPECT_EQ(box->GetMonitorRect(Scintilla::Internal::Point()), PRectangle(-32000, -32000, 32000, 32000));
	// Unset here since the setting is global and later tests would otherwise report to this host.
	SciVx_SetListBoxHost(nullptr, nullptr);
}

// Calls the surface directly to pin down degenerate input, rounding and colour order, which an
// ordinary paint would seldom show.
TEST(SciVxSurface, DrawingEdgeCases) {
	rec.Reset();
	SciVx_SetDrawApi(&kDraw);
	SciVx_SetTextApi(&kText);
	SciVx_SetDpi(96);
	SciVx_SetFontPath("mono.ttf");
	std::unique_ptr<Surface> surface = vx::scinvx::MakeSurface(kTarget);
	using Scintilla::Internal::ColourRGBA;
	using Scintilla::Internal::Fill;
	using Scintilla::Internal::FillStroke;
	using Scintilla::Internal::Point;
	using Scintilla::Internal::Stroke;
	const Point one[] = {Point(1, 1), Point(2, 2)};
	// One point makes no line and two make no polygon, so neither reaches the toolkit.
	surface->PolyLine(one, 1, Stroke(ColourRGBA(0, 0, 0)));
	surface->Polygon(one, 2, FillStroke(ColourRGBA(0, 0, 0)));
	EXPECT_TRUE(rec.calls.empty());
	// A pixmap without width still counts as initialised. Filling with it as a pattern gives plain
	// grey, the first entry expected below.
	std::unique_ptr<Surface> empty = surface->AllocatePixMap(0, 16);
	EXPECT_TRUE(empty->Initialised());
	surface->FillRectangle(PRectangle(0, 0, 4, 4), *empty);
	surface->AlphaRectangle(PRectangle(0, 0, 4, 4), 0, FillStroke(ColourRGBA(0x11, 0x22, 0x33)));
	surface->Stadium(PRectangle(0, 0, 40, 10), FillStroke(ColourRGBA(0, 0, 0)), Surface::Ends::leftFlat);
	// The rectangle is given by its edges: 1,2 to 4,6 is 3 wide and 4 high. The alpha of 80 ends
	// up in the top byte of the colour.
	surface->FillRectangle(PRectangle(1, 2, 4, 6), Fill(ColourRGBA(0x11, 0x22, 0x33, 0x80)));
	EXPECT_EQ(rec.calls, (std::vector<std::string>{"FillRect 0,0,4,4 FF808080", "FillRect 0,0,4,4 FF112233",
		"FrameRect 0,0,4,4", "RoundRect 0,0,40,10 r5", "FillRect 1,2,3,4 80112233"}));

	rec.calls.clear();
	std::shared_ptr<Font> font = Font::Allocate(FontParameters("x", 10));
	// Empty text still paints its background, 50 - 10.9 = 39.1 wide, but sends no DrawText.
	surface->DrawTextNoClip(PRectangle(10.9, 0, 50, 30), font.get(), 20.7, "", ColourRGBA(0, 0, 0), ColourRGBA(1, 1, 1));
	surface->DrawTextTransparent(PRectangle(10.9, 0, 50, 30), font.get(), 20.7, "a", ColourRGBA(0xFF, 0, 0));
	// Text positions lose their fraction, 10.9 to 10 and 20.7 to 20, while rectangles keep theirs.
	// The number 4294901760 is FFFF0000, opaque red.
	EXPECT_EQ(rec.calls, (std::vector<std::string>{"FillRect 10.9,0,39.1,30 FF010101", "DrawText 10,20 4294901760"}));

	rec.calls.clear();
	// A pop without a matching clip is not passed on.
	surface->PopClip();
	EXPECT_TRUE(rec.calls.empty());
	for (int i = 0; i < 3; i++)
		surface->SetClip(PRectangle(0, 0, 5, 5));
	// Clips still open at release are popped for the caller, one for each SetClip.
	surface->Release();
	EXPECT_EQ(std::count(rec.calls.begin(), rec.calls.end(), "PopClip"), 3);

	// Heights are in hundredths: 1000 is 10 points, and 1000 * 96 / 72 = 1333. At 144 dpi it is
	// 2000.
	EXPECT_EQ(surface->DeviceHeightFont(1000), 1333);
	SciVx_SetDpi(144);
	EXPECT_EQ(surface->DeviceHeightFont(1000), 2000);
	// Values of 47 and 961 are both refused, so the 144 set before stays in force.
	SciVx_SetDpi(47);
	SciVx_SetDpi(961);
	EXPECT_EQ(surface->LogPixelsY(), 144);
	// Puts the global dpi back to the value the other tests work with.
	SciVx_SetDpi(96);
	EXPECT_EQ(surface->SupportsFeature(Scintilla::Supports::ThreadSafeMeasureWidths), 0);
	EXPECT_EQ(surface->SupportsFeature(static_cast<Scintilla::Supports>(99)), 0);
	EXPECT_EQ(surface->SupportsFeature(Scintilla::Supports::TranslucentStroke), 1);
	EXPECT_EQ(surface->Height(font.get()), 14);
	Scintilla::Internal::XYPOSITION positions[3] = {};
	surface->MeasureWidths(font.get(), "a\xC3\xA9", positions);
	// The surface turns the table's 1/64 pixels into pixels: 512 / 64 = 8 and 1024 / 64 = 16, the
	// latter for both bytes of the second character.
	EXPECT_EQ(positions[0], 8);
	EXPECT_EQ(positions[1], 16);
	EXPECT_EQ(positions[2], 16);
}

}

namespace {

// Runs the lexer inside the editor, with folding turned on by its property, and checks styles,
// levels and visible lines.
TEST_F(SciVxEditorTest, VexaLexerColoursAndFoldsInTheEditor) {
	Send(SCI_SETILEXER, 0, reinterpret_cast<int64_t>(SciVx_CreateLexer("vexa")));
	SendText(SCI_SETKEYWORDS, 0, "sub end if then");
	SendText(SCI_SETPROPERTY, reinterpret_cast<uint64_t>("fold"), "1");
	Type("Sub Main\n    If x Then\n        y = 1\n    End If\nEnd Sub\n");
	// An end of -1 means the whole document. Styling now, without a paint, makes the styles and
	// levels readable at once.
	Send(SCI_COLOURISE, 0, -1);
	EXPECT_EQ(Send(SCI_GETSTYLEAT, 0), SCE_B_KEYWORD);
	EXPECT_EQ(Send(SCI_GETSTYLEAT, 4), SCE_B_IDENTIFIER);
	EXPECT_TRUE(Send(SCI_GETFOLDLEVEL, 0) & SC_FOLDLEVELHEADERFLAG);
	EXPECT_EQ(Send(SCI_GETFOLDLEVEL, 2) & SC_FOLDLEVELNUMBERMASK, SC_FOLDLEVELBASE + 8);
	Send(SCI_FOLDLINE, 1, SC_FOLDACTION_CONTRACT);
	EXPECT_FALSE(Send(SCI_GETLINEVISIBLE, 2));
	EXPECT_TRUE(Send(SCI_GETLINEVISIBLE, 3));
	Send(SCI_FOLDLINE, 1, SC_FOLDACTION_EXPAND);
	EXPECT_TRUE(Send(SCI_GETLINEVISIBLE, 2));
}

// Records both kinds of popup in one list, so the order of events between them can be seen too.
struct PopupLog {
	std::vector<std::string> events;
	SciVxList list = nullptr;
};
PopupLog popups;

const SciVxCallTipHost kCallTipHost = {
	[](void *, SciVxEditor, int x, int y, int w, int h) {
		(void)x;
		// Writes 1 or 0 for each of y, width and height being positive, so "111" holds without
		// fixing exact pixel sizes.
		popups.events.push_back("tip show " + std::to_string(y > 0) + std::to_string(w > 0) +
			std::to_string(h > 0));
	},
	[](void *, SciVxEditor) { popups.events.push_back("tip hide"); },
	[](void *, SciVxEditor) { popups.events.push_back("tip redraw"); },
};

const SciVxListBoxHost kListHost = {
	[](void *, SciVxList list, int, int, int, int) {
		// Keeps the handle, which the test needs to act as the toolkit and query or activate rows.
		popups.list = list;
		popups.events.push_back("list show");
	},
	[](void *, SciVxList) { popups.events.push_back("list hide"); },
	[](void *, SciVxList) {},
	[](void *, SciVxList, int) {},
};

TEST_F(SciVxEditorTest, CallTipAndCompletionGoThroughTheirHosts) {
	// The log is global, so events from an earlier run have to be cleared first.
	popups = PopupLog();
	SciVx_SetCallTipHost(ed, &kCallTipHost, nullptr);
	SciVx_SetListBoxHost(&kListHost, nullptr);
	Type("Pr");
	// In Scintilla call tips the characters 1 and 2 draw the up and down arrows.
	SendText(SCI_CALLTIPSHOW, 0, "\001 Print(text As String) \002");
	ASSERT_FALSE(popups.events.empty());
	EXPECT_EQ(popups.events[0], "tip show 111");
	rec.calls.clear();
	// The toolkit paints the tip on a target of its own, apart from the editor's paint.
	EXPECT_EQ(SciVx_PaintCallTip(ed, kTarget, 200, 30), 1);
	EXPECT_FALSE(rec.calls.empty());
	Send(SCI_CALLTIPCANCEL);
	EXPECT_EQ(popups.events.back(), "tip hide");

	// The 2 tells the editor that two characters of the word, "Pr", are already typed. Blanks
	// separate the rows.
	SendText(SCI_AUTOCSHOW, 2, "Print Private Property");
	ASSERT_NE(popups.list, nullptr);
	EXPECT_EQ(popups.events.back(), "list show");
	EXPECT_EQ(SciVx_LbCount(popups.list), 3);
	EXPECT_STREQ(SciVx_LbText(popups.list, 0), "Print");
	// Activating row 2 completes the word: "Pr" is replaced, not followed, by "Property", and the
	// list is hidden.
	SciVx_LbActivate(popups.list, 2);
	EXPECT_EQ(Text(), "Property");
	EXPECT_EQ(popups.events.back(), "list hide");
	SciVx_SetCallTipHost(ed, nullptr, nullptr);
	SciVx_SetListBoxHost(nullptr, nullptr);
}

}
