// The editor behind every SciVxEditor handle, and the SciVx entry points over
// it. The editor draws no window, shows no scroll bars, keeps no system
// clipboard and owns no timers: all of that goes through the callbacks and
// host tables the toolkit installs.

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <cassert>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>
#include <map>
#include <set>
#include <optional>
#include <algorithm>
#include <memory>

#include "ScintillaTypes.h"
#include "ScintillaMessages.h"
#include "ScintillaStructures.h"
#include "ILoader.h"
#include "ILexer.h"
#include "Scintilla.h"
#include "Lexilla.h"
#include "Debugging.h"
#include "Geometry.h"
#include "Platform.h"
#include "CharacterCategoryMap.h"
#include "Position.h"
#include "UniqueString.h"
#include "SplitVector.h"
#include "Partitioning.h"
#include "RunStyles.h"
#include "ContractionState.h"
#include "CellBuffer.h"
#include "CallTip.h"
#include "KeyMap.h"
#include "Indicator.h"
#include "LineMarker.h"
#include "Style.h"
#include "ViewStyle.h"
#include "CharClassify.h"
#include "Decoration.h"
#include "CaseFolder.h"
#include "Document.h"
#include "Selection.h"
#include "PositionCache.h"
#include "EditModel.h"
#include "MarginView.h"
#include "EditView.h"
#include "Editor.h"
#include "AutoComplete.h"
#include "ScintillaBase.h"
#include "UniConversion.h"

#include "vxControls/vxCodeEdit/scinvx/PlatVx.h"

using namespace Scintilla;
using namespace Scintilla::Internal;
using namespace vx::scinvx;

namespace {

// Slots are indexed by the numeric value of a TickReason. The ticker overrides ignore reasons of 8
// and above, and the entry points that take a reason admit 0 to 4, so indexes stay inside both
// arrays.
constexpr int kTickerSlots = 8;

// The font path given by the last SciVx_SetFontPath; a new editor starts with it.
std::string &ProcessFontPath() {
	// Returned by reference, so SciVx_SetFontPath assigns straight into the stored string.
	static std::string path;
	return path;
}

class ScintillaVx;
// Set by SciVx_Create and cleared when that editor is destroyed. It does not fall back to an older
// editor, so after that SciVx_SetFontPath reaches no existing editor until another one is created.
ScintillaVx *newestEditor = nullptr;

// Input arrives through the entry points, which install this editor's font and DPI with Guard and
// then call a helper below. Scintilla's base classes do the editing and call back into the
// overrides, which pass the work to an installed callback or host table. What the platform layer
// needs lies in State(), in maps keyed by this object's address, so the object must stay where it
// was allocated and its destructor must remove those entries.
class ScintillaVx : public ScintillaBase {
public:
	// The text copied last. Paste reads it when no get hook is installed, and SciVx_ClipboardCopy
	// returns a pointer into it, good until the next copy or the editor's end.
	std::string clipboardCopy;
	int notifyCount = 0;
	int lastNotifyCode = 0;
	bool mouseCaptured = false;
	SciVxNotifyFn notifyFn = nullptr;
	void *notifyUser = nullptr;
	SciVxClipboardGetFn clipboardGet = nullptr;
	SciVxClipboardSetFn clipboardSet = nullptr;
	void *clipboardUser = nullptr;
	// Taken over when a call tip window is created, so a new table does not reach a tip already
	// showing.
	const SciVxCallTipHost *callTipHost = nullptr;
	void *callTipUser = nullptr;
	// 0 means this editor was given no DPI of its own; Guard then leaves the one in State() as it
	// stands.
	int dpi = 0;
	int rectangularModifier = SCMOD_ALT;
	// What the toolkit was last told about each ticker. The base class asks for it through
	// FineTickerRunning, so it is kept even while no callback is installed.
	bool tickerRunning[kTickerSlots] = {};
	int tickerInterval[kTickerSlots] = {};
	SciVxTickerFn tickerFn = nullptr;
	void *tickerUser = nullptr;
	// Each editor keeps the font file it was configured with, so that zoom or
	// scale changes of one editor never pick up another editor's font.
	std::string fontPath;
	PRectangle lastPainted;  // what the last paint covered

	ScintillaVx(int width, int height) {
		// The editor's own address stands in for a window handle, and is also the key of the
		// State() maps.
		wMain = static_cast<void *>(this);
		fontPath = ProcessFontPath();
		const PRectangle rc(0, 0, static_cast<XYPOSITION>(width), static_cast<XYPOSITION>(height));
		State().instanceRects[this] = rc;
		State().defaultRect = rc;
		Initialise();
	}

	~ScintillaVx() override {
		PlatformState &state = State();
		// The call tip is keyed by its own address, the other maps by the editor's. An entry left
		// behind would point at freed memory, or be inherited by a later editor allocated at the
		// same address.
		state.callTips.erase(&ct);
		state.instanceRects.erase(this);
		state.invalidate.erase(this);
		state.changed.erase(this);
		state.cursors.erase(this);
		// Without this, the next SciVx_SetFontPath would write into a destroyed editor.
		if (newestEditor == this)
			newestEditor = nullptr;
	}

	// The inverse of EditorOf. Both must cast to and from ScintillaVx itself, not a base class,
	// whose address may differ.
	SciVxEditor Handle() noexcept {
		return reinterpret_cast<SciVxEditor>(this);
	}

	// Installs this editor's DPI and font path for the platform layer.
	void Guard() {
		// State() is shared by all editors, and another one may have run since this one did. Run
		// therefore calls this before any editor code; nothing is put back afterwards.
		PlatformState &state = State();
		if (dpi > 0)
			state.dpi = dpi;
		state.fontPath = fontPath;
	}

	void Initialise() override {
	}
	void SetVerticalScrollPos() override {
	}
	void SetHorizontalScrollPos() override {
	}
	bool ModifyScrollBars(Sci::Line, Sci::Line) override {
		// False reports that no scroll bar changed, which holds for an editor that has none.
		return false;
	}
	void Copy() override {
		// An empty selection leaves the clipboard as it was instead of emptying it.
		if (sel.Empty())
			return;
		SelectionText selectedText;
		CopySelectionRange(&selectedText);
		CopyToClipboard(selectedText);
	}
	void Paste() override {
		std::string text;
		// An installed hook decides alone: when it returns null the paste ends, with no fallback
		// to clipboardCopy. The result is copied into a string at once, so the toolkit's pointer
		// need not outlive this step.
		if (clipboardGet) {
			const char *got = nullptr;
			GuardedCall([&] { got = clipboardGet(clipboardUser); });
			if (!got)
				return;
			text = got;
		} else {
			text = clipboardCopy;
		}
		if (text.empty())
			return;
		// Groups the removal of the selection and the insertion, so that one undo reverts both.
		UndoGroup ug(pdoc);
		// With multi-paste set to Each the multiple selections are kept, so the text goes in at
		// every one of them; otherwise they are reduced to one.
		ClearSelection(multiPasteMode == MultiPaste::Each);
		// The stream shape takes the document's line ends (unless pastes
		// are set to keep theirs), so a paste never mixes two kinds.
		InsertPasteShape(text.c_str(), static_cast<Sci::Position>(text.size()), PasteShape::stream);
		EnsureCaretVisible();
	}
	void ClaimSelection() override {
	}
	void NotifyChange() override {
	}
	void NotifyParent(NotificationData scn) override {
		// Counted before the callback is looked at, so the count also grows while none is
		// installed.
		notifyCount++;
		lastNotifyCode = static_cast<int>(scn.nmhdr.code);
		if (!notifyFn)
			return;
		SciVxNotification record;
		// Clears the padding fields too, which the header promises to be 0 and which the
		// assignments below do not touch.
		memset(&record, 0, sizeof(record));
		record.code = static_cast<int32_t>(scn.nmhdr.code);
		record.position = scn.position;
		record.ch = scn.ch;
		record.modifiers = static_cast<int32_t>(scn.modifiers);
		record.modificationType = static_cast<int32_t>(scn.modificationType);
		// The pointer is passed on, not the text, and the record itself is on the stack. A
		// callback that needs either later must copy it.
		record.text = scn.text;
		record.length = scn.length;
		record.linesAdded = scn.linesAdded;
		record.message = static_cast<int32_t>(scn.message);
		record.wParam = scn.wParam;
		record.lParam = scn.lParam;
		record.line = scn.line;
		record.foldLevelNow = static_cast<int32_t>(scn.foldLevelNow);
		record.foldLevelPrev = static_cast<int32_t>(scn.foldLevelPrev);
		record.margin = scn.margin;
		record.listType = scn.listType;
		record.x = scn.x;
		record.y = scn.y;
		record.token = scn.token;
		record.annotationLinesAdded = scn.annotationLinesAdded;
		record.updated = static_cast<int32_t>(scn.updated);
		record.listCompletionMethod = static_cast<int32_t>(scn.listCompletionMethod);
		const SciVxNotifyFn fn = notifyFn;
		void *user = notifyUser;
		GuardedCall([&] { fn(user, &record); });
	}
	void CopyToClipboard(const SelectionText &selectedText) override {
		// Stored before the hook runs, because the hook is handed a pointer into this string.
		clipboardCopy.assign(selectedText.Data(), selectedText.Length());
		if (clipboardSet)
			GuardedCall([&] { clipboardSet(clipboardUser, clipboardCopy.c_str()); });
	}
	void StartDrag() override {
		// Selected text is dragged inside this editor only.
		inDragDrop = DragDrop::dragging;
		// The capture makes MouseUp send a last move to the release point before the button goes
		// up.
		SetMouseCapture(true);
		// Ticks keep the view scrolling while the pointer rests beyond an edge and sends no moves.
		FineTickerStart(TickReason::scroll, 100, 10);
	}
	bool FineTickerRunning(TickReason reason) override {
		// A negative reason turns into a very large size_t, so the single comparison with
		// kTickerSlots rejects both ends of the range.
		const size_t r = static_cast<size_t>(reason);
		return r < kTickerSlots && tickerRunning[r];
	}
	// Starting a ticker that already runs replaces its interval and tells the toolkit again, so
	// the callback has to treat a second start as a restart. The base class's tolerance argument
	// is not passed on.
	void FineTickerStart(TickReason reason, int millis, int) override {
		const size_t r = static_cast<size_t>(reason);
		if (r >= kTickerSlots)
			return;
		tickerRunning[r] = true;
		tickerInterval[r] = millis;
		if (tickerFn)
			GuardedCall([&] { tickerFn(tickerUser, static_cast<int>(r), millis, 1); });
	}
	void FineTickerCancel(TickReason reason) override {
		const size_t r = static_cast<size_t>(reason);
		// A ticker that is not running causes no call, so the toolkit hears one stop for a running
		// ticker however often it is cancelled.
		if (r >= kTickerSlots || !tickerRunning[r])
			return;
		tickerRunning[r] = false;
		tickerInterval[r] = 0;
		if (tickerFn)
			GuardedCall([&] { tickerFn(tickerUser, static_cast<int>(r), 0, 0); });
	}
	// Only recorded here. Moves outside the editor arrive only if the toolkit goes on sending them
	// during a drag.
	void SetMouseCapture(bool on) override {
		mouseCaptured = on;
	}
	bool HaveMouseCapture() override {
		return mouseCaptured;
	}
	// The component's own default folds ASCII letters only: Zoë would not
	// find ZOË with match case off. The text is always UTF-8 here.
	std::unique_ptr<CaseFolder> CaseFolderForEncoding() override {
		if (pdoc->dbcsCodePage == SC_CP_UTF8)
			return std::make_unique<CaseFolderUnicode>();
		return Editor::CaseFolderForEncoding();
	}
	// Document text and UTF-8 are the same here, so both conversions just copy the bytes.
	std::string UTF8FromEncoded(std::string_view encoded) const override {
		return std::string(encoded);
	}
	std::string EncodedFromUTF8(std::string_view utf8) const override {
		return std::string(utf8);
	}
	// Messages that the base classes do not handle end here and yield 0.
	sptr_t DefWndProc(Message, uptr_t, sptr_t) override {
		return 0;
	}
	sptr_t WndProc(Message iMessage, uptr_t wParam, sptr_t lParam) override {
		switch (iMessage) {
		// These two are answered here because the value belongs to this class: MouseModifiers
		// applies it to mouse input.
		case Message::GetRectangularSelectionModifier:
			return rectangularModifier;
		case Message::SetRectangularSelectionModifier:
			rectangularModifier = static_cast<int>(wParam);
			return 0;
		default:
			return ScintillaBase::WndProc(iMessage, wParam, lParam);
		}
	}
	void CreateCallTipWindow(PRectangle rc) override {
		// Any non-null id makes the tip count as created; the tip's own address is unique to it
		// and is the key that the destructor erases.
		ct.wCallTip = static_cast<void *>(&ct);
		CallTipWindow &record = State().callTips[&ct];
		record.editor = Handle();
		record.host = callTipHost;
		record.user = callTipUser;
		record.rect = rc;
	}
	// Called for the items while the base class builds the context menu. A null label becomes an
	// empty string, and without a host the item is dropped. The host hands `cmd` back through
	// SciVx_MenuCommand.
	void AddToPopUp(const char *label, int cmd, bool enabled) override {
		const PlatformState &state = State();
		if (state.menuHost && state.menuHost->AddItem)
			GuardedCall([&] { state.menuHost->AddItem(state.menuUser, label ? label : "", cmd, enabled ? 1 : 0); });
	}

	// Entry-point helpers.
	KeyMod MouseModifiers(int modifiers) const noexcept {
		// The base class looks for Alt to start a rectangular selection, so the configured key is
		// translated into Alt and a real Alt is removed. With SCMOD_CTRL (2) configured, Ctrl
		// arrives as 2 and leaves as 6 (Ctrl and Alt), while Alt alone, 4, leaves as 0. With the
		// default, Alt, the value is unchanged.
		if (modifiers & rectangularModifier)
			modifiers |= SCMOD_ALT;
		else
			modifiers &= ~SCMOD_ALT;
		return static_cast<KeyMod>(modifiers);
	}
	int KeyDown(int key, int modifiers) {
		bool consumed = false;
		// `consumed` is set when the key was bound to a command. A result of 0 tells the toolkit
		// that the key is still free for other use.
		KeyDownWithModifiers(static_cast<Keys>(key), static_cast<KeyMod>(modifiers), &consumed);
		return consumed ? 1 : 0;
	}
	void TextInput(std::string_view text) {
		// Takes out the text of a composition still in progress; otherwise the committed text
		// would be added after it.
		if (pdoc->TentativeActive())
			pdoc->TentativeUndo();
		// One character at a time, so that each is seen as typed.
		size_t i = 0;
		while (i < text.size()) {
			// The lead byte gives the length, capped at what is left, so a sequence cut off at the
			// end is not read past. The two bytes of é give 2; its first byte alone at the end
			// gives min(2, 1) = 1. The table holds at least 1 for any byte, so the loop always
			// advances.
			const size_t len = std::min<size_t>(UTF8BytesOfLead[static_cast<unsigned char>(text[i])], text.size() - i);
			InsertCharacter(text.substr(i, len), CharacterSource::DirectInput);
			i += len;
		}
	}
	void MouseDown(Point pt, unsigned int time, int modifiers, bool right) {
		if (right) {
			// A right click outside the selection first puts the caret where
			// it was, so the context menu's commands (Paste, Indent, Comment)
			// act there and not on a selection far away; inside the selection
			// they act on it.
			if (!PointInSelection(pt)) {
				CancelModes();
				SetEmptySelection(PositionFromLocation(pt));
				SetLastXChosen();
			}
			RightButtonDownWithModifiers(pt, time, MouseModifiers(modifiers));
		} else
			ButtonDownWithModifiers(pt, time, MouseModifiers(modifiers));
	}
	void MouseMove(Point pt, unsigned int time, int modifiers) {
		ButtonMoveWithModifiers(pt, time, MouseModifiers(modifiers));
		// Tested after the move, since that same move may have started the drag through StartDrag,
		// which sets no drop position itself.
		if (inDragDrop == DragDrop::dragging)
			SetDragPosition(SPositionFromLocation(pt, false, false, UserVirtualSpace()));
	}
	// The pointer left the editor: a tip shown for where it rested ends.
	void PointerLeft() {
		MouseLeave();
	}
	void MouseUp(Point pt, unsigned int time, int modifiers) {
		if (mouseCaptured) {
			// The base class skips moves while this wait runs. Zeroing it makes the selection or
			// drag end exactly where the button was released, not at the last move that was let
			// through.
			autoScrollTimer.ticksToWait = 0;
			ButtonMoveWithModifiers(pt, time, MouseModifiers(modifiers));
		}
		ButtonUpWithModifiers(pt, time, MouseModifiers(modifiers));
	}
	void SetFocus(bool focused) {
		SetFocusState(focused);
	}
	void SetSize(int width, int height) {
		// Stored first, because ChangeSize makes the editor lay itself out for its current size.
		State().instanceRects[this] = PRectangle(0, 0, static_cast<XYPOSITION>(width), static_cast<XYPOSITION>(height));
		ChangeSize();
	}
	void Tick(int reason) {
		TickFor(static_cast<TickReason>(reason));
	}
	void EnsureStyledTo(Sci::Position position) {
		// Out-of-range positions are allowed: in a document of 100 bytes, 5000 styles up to 100
		// and -1 becomes 0.
		pdoc->EnsureStyledTo(std::clamp<Sci::Position>(position, 0, pdoc->Length()));
	}
	// With `changedOnly`, only what was invalidated since the last paint is
	// painted, the target holding that paint; the whole editor otherwise,
	// and whenever the editor abandons a partial paint (styling or wrapping
	// changed beyond the area).
	int PaintInto(SciVxTarget target, int width, int height, bool changedOnly) {
		const PRectangle whole(0, 0, static_cast<XYPOSITION>(width), static_cast<XYPOSITION>(height));
		ChangedArea &changed = State().changed[this];
		PRectangle area = whole;
		// Cuts the invalidated area to the target. In an 800 by 600 target, (-10, 590, 300, 640)
		// becomes (0, 590, 300, 600). An area wholly outside comes out empty.
		if (changedOnly && !changed.all)
			area = PRectangle(std::max(changed.area.left, whole.left), std::max(changed.area.top, whole.top),
				std::min(changed.area.right, whole.right), std::min(changed.area.bottom, whole.bottom));
		// Invalidations while painting are for the next paint.
		changed = ChangedArea{PRectangle(), false};
		lastPainted = area;
		// Nothing to paint counts as success: the target is already up to date, and
		// SciVx_PaintedArea reports 0 because lastPainted is empty.
		if (area.Empty())
			return 1;
		std::unique_ptr<Surface> surface = MakeSurface(target);
		surface->SetMode(SurfaceMode(pdoc->dbcsCodePage, false));
		// Runs twice at most. If a partial pass is abandoned, the area grows to the whole editor;
		// paintingAllText is then true and the second pass ends the loop whatever state it leaves.
		for (;;) {
			rcPaint = area;
			paintState = PaintState::painting;
			paintingAllText = area.Contains(whole);
			try {
				Paint(surface.get(), rcPaint);
			} catch (...) {
				// Left at painting, the state would mislead the editor outside of a paint. The
				// record of changes was already cleared above and the target may be half drawn, so
				// the next paint is made to cover everything.
				paintState = PaintState::notPainting;
				State().changed[this].all = true;
				return 0;
			}
			// Read before the reset on the next line, which would erase the answer: the base class
			// reports an abandoned paint only through paintState.
			const bool abandoned = paintState == PaintState::abandoned;
			paintState = PaintState::notPainting;
			if (!abandoned || paintingAllText)
				break;
			area = whole;
			lastPainted = whole;
		}
		surface->Release();
		return 1;
	}
	int PaintCallTip(SciVxTarget target) {
		std::unique_ptr<Surface> surface = MakeSurface(target);
		surface->SetMode(SurfaceMode(pdoc->dbcsCodePage, false));
		ct.PaintCT(surface.get());
		surface->Release();
		return 1;
	}
	void ClickCallTip(int x, int y) {
		// The click must be recorded first: it notes which part of the tip was hit, and
		// CallTipClick then notifies with that.
		ct.MouseClick(Point(static_cast<XYPOSITION>(x), static_cast<XYPOSITION>(y)));
		CallTipClick();
	}
	void ShowContextMenu(int x, int y) {
		ContextMenu(Point(static_cast<XYPOSITION>(x), static_cast<XYPOSITION>(y)));
	}
	void CaretRect(int *x, int *y, int *height) {
		// With several selections this is the caret of the main one. Null out pointers are
		// skipped, and the height is that of a text line.
		const Point pt = LocationFromPosition(sel.Range(sel.Main()).caret);
		if (x)
			*x = static_cast<int>(pt.x);
		if (y)
			*y = static_cast<int>(pt.y);
		if (height)
			*height = static_cast<int>(vs.lineHeight);
	}
	void SetEditorDpi(int value) {
		dpi = value;
		// Guard has already installed the old DPI for this call, so the new one must be written to
		// State() as well.
		State().dpi = value;
		// Drops the fonts and measurements made for the old DPI; they are made again at the new
		// one.
		InvalidateStyleRedraw();
	}
	// Each call replaces the whole composition: the previous text is undone and the new one
	// inserted, underlined by the IME indicator. Empty text ends the composition and leaves
	// nothing of it. In a read-only document or over protected text nothing happens.
	void ImeCompose(std::string_view text, int cursor) {
		if (pdoc->IsReadOnly() || SelectionContainsProtected())
			return;
		// Remembered here because TentativeUndo ends the tentative state.
		const bool wasActive = pdoc->TentativeActive();
		if (wasActive)
			pdoc->TentativeUndo();
		if (text.empty()) {
			ShowCaretAtCurrentPosition();
			return;
		}
		// The selected text is removed once, before the tentative part begins, so that undoing the
		// composition on a later call does not bring it back.
		if (!wasActive)
			ClearBeforeTentativeStart();
		pdoc->TentativeStart();
		// Bytes of each inserted character, needed below because `cursor` counts characters while
		// document positions count bytes.
		std::vector<size_t> charBytes;
		size_t i = 0;
		while (i < text.size()) {
			const size_t len = std::min<size_t>(UTF8BytesOfLead[static_cast<unsigned char>(text[i])], text.size() - i);
			InsertCharacter(text.substr(i, len), CharacterSource::TentativeInput);
			pdoc->DecorationSetCurrentIndicator(INDICATOR_IME);
			for (size_t r = 0; r < sel.Count(); r++) {
				const Sci::Position end = sel.Range(r).Start().Position();
				// After the insertion each caret stands behind the new character, so its bytes
				// begin `len` before the caret.
				pdoc->DecorationFillRange(end - static_cast<Sci::Position>(len), 1, static_cast<Sci::Position>(len));
			}
			charBytes.push_back(len);
			i += len;
		}
		const int inserted = static_cast<int>(charBytes.size());
		// Moves the carets back from the end of the composition by the bytes that follow `cursor`.
		// For "aéb" the lengths are 1, 2, 1; cursor 1 gives back = 2 + 1 = 3, just after the "a",
		// and cursor 3 gives 0. A value outside 0 to the character count leaves the carets at the
		// end.
		if (cursor >= 0 && cursor <= inserted) {
			Sci::Position back = 0;
			for (int c = cursor; c < inserted; c++)
				back += static_cast<Sci::Position>(charBytes[static_cast<size_t>(c)]);
			for (size_t r = 0; r < sel.Count(); r++) {
				const Sci::Position pos = sel.Range(r).Start().Position() - back;
				sel.Range(r) = SelectionRange(pos);
			}
		}
		EnsureCaretVisible();
		ShowCaretAtCurrentPosition();
	}
};

// A null handle stays a null pointer, which the callers test for.
ScintillaVx *EditorOf(SciVxEditor ed) noexcept {
	return reinterpret_cast<ScintillaVx *>(ed);
}

ListBoxVx *List(SciVxList list) noexcept {
	return reinterpret_cast<ListBoxVx *>(list);
}

// Runs editor code for an entry point: null handles and exceptions yield `fallback`.
template <typename R, typename F>
R Run(SciVxEditor ed, R fallback, F &&body) noexcept {
	// The type of `fallback` fixes the return type. Exceptions stop here because the callers on
	// the other side of the C boundary cannot handle them; Guard is inside the try as well, since
	// copying the font path can throw.
	ScintillaVx *sci = EditorOf(ed);
	if (!sci)
		return fallback;
	try {
		sci->Guard();
		return body(*sci);
	} catch (...) {
		return fallback;
	}
}

template <typename F>
void RunVoid(SciVxEditor ed, F &&body) noexcept {
	// Run needs a value to return, so the body is wrapped to yield an unused 0.
	Run(ed, 0, [&](ScintillaVx &sci) {
		body(sci);
		return 0;
	});
}

// Both ends are allowed. Callers ignore a value outside the range and keep the DPI they had, so an
// editor's 0 for "not set" is never written from outside.
constexpr bool ValidDpi(int dpi) noexcept {
	return dpi >= 48 && dpi <= 960;
}

Point ClientPoint(int x, int y) noexcept {
	return Point(static_cast<XYPOSITION>(x), static_cast<XYPOSITION>(y));
}

}

extern "C" {

SciVxEditor SciVx_Create(int width, int height) {
	try {
		ScintillaVx *sci = new ScintillaVx(width, height);
		// Reached only when construction succeeded, so a failed create leaves the previous newest
		// editor in place.
		newestEditor = sci;
		return sci->Handle();
	} catch (...) {
		return nullptr;
	}
}

void SciVx_Destroy(SciVxEditor ed) {
	try {
		// Deleting null does nothing. The pointer has its real type, so the destructor above runs
		// and clears the State() entries.
		delete EditorOf(ed);
	} catch (...) {
	}
}

int64_t SciVx_Send(SciVxEditor ed, uint32_t message, uint64_t wParam, int64_t lParam) {
	return Run(ed, int64_t{0}, [&](ScintillaVx &sci) {
		return static_cast<int64_t>(sci.WndProc(static_cast<Message>(message), static_cast<uptr_t>(wParam),
			static_cast<sptr_t>(lParam)));
	});
}

int SciVx_Paint(SciVxEditor ed, SciVxTarget target, int width, int height) {
	if (!target || width <= 0 || height <= 0)
		return 0;
	return Run(ed, 0, [&](ScintillaVx &sci) { return sci.PaintInto(target, width, height, false); });
}

int SciVx_PaintChanged(SciVxEditor ed, SciVxTarget target, int width, int height) {
	if (!target || width <= 0 || height <= 0)
		return 0;
	return Run(ed, 0, [&](ScintillaVx &sci) { return sci.PaintInto(target, width, height, true); });
}

int SciVx_PaintedArea(SciVxEditor ed, int area[4]) {
	return Run(ed, 0, [&](ScintillaVx &sci) {
		const PRectangle &r = sci.lastPainted;
		// Rounded outwards so that partly covered pixels are included: 10.4 to 20.2 becomes 10 to
		// 21. The four values are written even when the result is 0, but not for a null editor.
		area[0] = static_cast<int>(std::floor(r.left));
		area[1] = static_cast<int>(std::floor(r.top));
		area[2] = static_cast<int>(std::ceil(r.right));
		area[3] = static_cast<int>(std::ceil(r.bottom));
		return r.Empty() ? 0 : 1;
	});
}

void SciVx_SetSize(SciVxEditor ed, int width, int height) {
	// A collapsed window keeps the last usable size.
	if (width <= 0 || height <= 0)
		return;
	RunVoid(ed, [&](ScintillaVx &sci) { sci.SetSize(width, height); });
}

int SciVx_Cursor(SciVxEditor ed) {
	if (!ed)
		return 0;
	const auto &cursors = State().cursors;
	// Looked up with find, so that asking does not add an entry; 0 is also the answer when no
	// cursor was set yet.
	auto it = cursors.find(EditorOf(ed));
	return it == cursors.end() ? 0 : it->second;
}

int SciVx_KeyDown(SciVxEditor ed, int key, int modifiers) {
	return Run(ed, 0, [&](ScintillaVx &sci) { return sci.KeyDown(key, modifiers); });
}

void SciVx_TextInput(SciVxEditor ed, const char *utf8, int length) {
	if (!utf8 || length <= 0)
		return;
	RunVoid(ed, [&](ScintillaVx &sci) { sci.TextInput(std::string_view(utf8, static_cast<size_t>(length))); });
}

void SciVx_MouseDown(SciVxEditor ed, int x, int y, uint32_t timeMs, int modifiers, int right) {
	RunVoid(ed, [&](ScintillaVx &sci) { sci.MouseDown(ClientPoint(x, y), timeMs, modifiers, right != 0); });
}

void SciVx_MouseMove(SciVxEditor ed, int x, int y, uint32_t timeMs, int modifiers) {
	RunVoid(ed, [&](ScintillaVx &sci) { sci.MouseMove(ClientPoint(x, y), timeMs, modifiers); });
}

void SciVx_MouseLeave(SciVxEditor ed) {
	RunVoid(ed, [&](ScintillaVx &sci) { sci.PointerLeft(); });
}

void SciVx_MouseUp(SciVxEditor ed, int x, int y, uint32_t timeMs, int modifiers) {
	RunVoid(ed, [&](ScintillaVx &sci) { sci.MouseUp(ClientPoint(x, y), timeMs, modifiers); });
}

void SciVx_SetFocus(SciVxEditor ed, int focused) {
	RunVoid(ed, [&](ScintillaVx &sci) { sci.SetFocus(focused != 0); });
}

void SciVx_SetInvalidateCallback(SciVxEditor ed, SciVxInvalidateFn fn, void *user) {
	if (!ed)
		return;
	// Kept in State() and not in the editor, like the other data shared with the platform layer. A
	// null function removes the entry.
	if (fn)
		State().invalidate[EditorOf(ed)] = InvalidateTarget{fn, user};
	else
		State().invalidate.erase(EditorOf(ed));
}

void SciVx_SetNotifyCallback(SciVxEditor ed, SciVxNotifyFn fn, void *user) {
	if (ScintillaVx *sci = EditorOf(ed)) {
		sci->notifyFn = fn;
		sci->notifyUser = user;
	}
}

void SciVx_SetClipboardHooks(SciVxEditor ed, SciVxClipboardGetFn get, SciVxClipboardSetFn set, void *user) {
	if (ScintillaVx *sci = EditorOf(ed)) {
		sci->clipboardGet = get;
		sci->clipboardSet = set;
		sci->clipboardUser = user;
	}
}

// Tickers already running are not announced to a new callback, so install it before the editor
// starts any.
void SciVx_SetTickerCallback(SciVxEditor ed, SciVxTickerFn fn, void *user) {
	if (ScintillaVx *sci = EditorOf(ed)) {
		sci->tickerFn = fn;
		sci->tickerUser = user;
	}
}

void SciVx_Tick(SciVxEditor ed, int reason) {
	// The numeric values of TickReason run from 0 to 4; others are dropped before the cast.
	if (reason < 0 || reason > 4)
		return;
	RunVoid(ed, [&](ScintillaVx &sci) { sci.Tick(reason); });
}

void SciVx_EnsureStyledTo(SciVxEditor ed, int64_t position) {
	RunVoid(ed, [&](ScintillaVx &sci) { sci.EnsureStyledTo(position); });
}

void SciVx_SetTextApi(const SciVxTextApi *table) {
	// The table is kept by pointer, not copied, so it must outlive its use. The same holds for the
	// drawing and host tables.
	State().textApi = table;
}

void SciVx_SetDrawApi(const SciVxDrawApi *table) {
	State().drawApi = table;
}

void SciVx_SetDpi(int dpi) {
	// Serves editors without a DPI of their own; for the others Guard replaces it on their next
	// call.
	if (ValidDpi(dpi))
		State().dpi = dpi;
}

void SciVx_SetFontPath(const char *path) {
	ProcessFontPath() = path ? path : "";
	// The toolkit sets the font right after creating and configuring an editor.
	if (newestEditor)
		newestEditor->fontPath = ProcessFontPath();
	// Guard would install the path only on the next editor call; this makes it current at once.
	State().fontPath = ProcessFontPath();
}

void SciVx_SetEditorFontPath(SciVxEditor ed, const char *path) {
	ScintillaVx *sci = EditorOf(ed);
	if (!sci)
		return;
	sci->fontPath = path ? path : "";
	State().fontPath = sci->fontPath;
}

SciVxLoader SciVx_CreateLoader(int64_t bytes) {
	// What the editor's own loader message makes, without an editor to send
	// it to; the code page is set before the text so that its line index is
	// built once, as UTF-8.
	try {
		Document *doc = new Document(DocumentOption::Default);
		// This reference belongs to the loader handle and is given up by SciVx_ReleaseLoader or
		// SciVx_AttachLoaded.
		doc->AddRef();
		doc->SetDBCSCodePage(SC_CP_UTF8);
		// Reserves room up front, so that adding the text need not keep growing the buffer. A
		// negative size counts as 0.
		doc->Allocate(std::max<Sci::Position>(0, static_cast<Sci::Position>(bytes)));
		// Keeps the loaded text out of the undo history. Attaching does not turn collection on
		// again; that takes a message to the editor.
		doc->SetUndoCollection(false);
		// ILoader is one of several bases of Document, so this cast may change the address. The
		// handle must be cast back to ILoader, never directly to Document.
		return reinterpret_cast<SciVxLoader>(static_cast<ILoader *>(doc));
	} catch (...) {
		return nullptr;
	}
}

int SciVx_LoaderAddData(SciVxLoader loader, const char *utf8, int64_t length) {
	// Null text is accepted with length 0 only.
	if (!loader || (!utf8 && length > 0) || length < 0)
		return SC_STATUS_FAILURE;
	return reinterpret_cast<ILoader *>(loader)->AddData(utf8, static_cast<Sci_Position>(length));
}

void SciVx_ReleaseLoader(SciVxLoader loader) {
	if (loader)
		reinterpret_cast<ILoader *>(loader)->Release();
}

int SciVx_AttachLoaded(SciVxEditor ed, SciVxLoader loader) {
	if (!loader)
		return 0;
	ILoader *load = reinterpret_cast<ILoader *>(loader);
	Document *doc = static_cast<Document *>(load->ConvertToDocument());
	// The editor takes its own reference; the loader's goes either way.
	const int attached = Run(ed, 0, [&](ScintillaVx &sci) {
		sci.WndProc(Message::SetDocPointer, 0, reinterpret_cast<sptr_t>(doc));
		return 1;
	});
	// Attached, the count goes from 2 to 1 and the editor keeps the document. With a null editor
	// it goes from 1 to 0 and the document is freed, which is why the loader must not be used
	// again after this call.
	doc->Release();
	return attached;
}

void *SciVx_CreateLexer(const char *name) {
	if (!name)
		return nullptr;
	try {
		return CreateLexer(name);
	} catch (...) {
		return nullptr;
	}
}

int SciVx_AbiVersion(void) {
	return SCIVX_ABI_VERSION;
}

int SciVx_NotificationSize(void) {
	return static_cast<int>(sizeof(SciVxNotification));
}

void SciVx_SetCallTipHost(SciVxEditor ed, const SciVxCallTipHost *table, void *user) {
	if (ScintillaVx *sci = EditorOf(ed)) {
		sci->callTipHost = table;
		sci->callTipUser = user;
	}
}

int SciVx_PaintCallTip(SciVxEditor ed, SciVxTarget target, int width, int height) {
	if (!target || width <= 0 || height <= 0)
		return 0;
	return Run(ed, 0, [&](ScintillaVx &sci) { return sci.PaintCallTip(target); });
}

void SciVx_CallTipClick(SciVxEditor ed, int x, int y) {
	RunVoid(ed, [&](ScintillaVx &sci) { sci.ClickCallTip(x, y); });
}

void SciVx_ImeCompose(SciVxEditor ed, const char *utf8, int length, int cursor) {
	// Missing text becomes an empty composition, which removes the current one. SciVx_TextInput
	// differs: it ignores such a call.
	const std::string_view text = (utf8 && length > 0) ? std::string_view(utf8, static_cast<size_t>(length)) : std::string_view();
	RunVoid(ed, [&](ScintillaVx &sci) { sci.ImeCompose(text, cursor); });
}

void SciVx_CaretRect(SciVxEditor ed, int *x, int *y, int *height) {
	RunVoid(ed, [&](ScintillaVx &sci) { sci.CaretRect(x, y, height); });
}

void SciVx_SetEditorDpi(SciVxEditor ed, int dpi) {
	if (!ValidDpi(dpi))
		return;
	RunVoid(ed, [&](ScintillaVx &sci) { sci.SetEditorDpi(dpi); });
}

void SciVx_SetListBoxHost(const SciVxListBoxHost *table, void *user) {
	// One host serves the lists of all editors, whereas the call tip host is set per editor.
	State().listBoxHost = table;
	State().listBoxUser = user;
}

int SciVx_LbCount(SciVxList list) {
	return list ? List(list)->Length() : 0;
}

const char *SciVx_LbText(SciVxList list, int row) {
	if (!list || row < 0 || row >= List(list)->Length())
		return "";
	// Points into the list's own row, so the caller must copy the text before the rows change.
	return List(list)->rows[static_cast<size_t>(row)].first.c_str();
}

int SciVx_LbSelection(SciVxList list) {
	return list ? List(list)->selection : -1;
}

int SciVx_LbRowHeight(SciVxList list) {
	return list ? List(list)->lineHeight : 0;
}

void SciVx_LbSetSelection(SciVxList list, int row) {
	// Stores the row without checking it or calling the host.
	if (list)
		List(list)->selection = row;
}

void SciVx_LbActivate(SciVxList list, int row) {
	if (!list)
		return;
	// Lists do not go through Run, so exceptions are stopped here.
	try {
		List(list)->Activate(row);
	} catch (...) {
	}
}

void SciVx_SetMenuHost(const SciVxMenuHost *table, void *user) {
	State().menuHost = table;
	State().menuUser = user;
}

void SciVx_MenuCommand(SciVxEditor ed, int command) {
	// The order follows the command numbers of the base class's context menu, starting at 10:
	// command 13 takes index 3, Copy. Adding or moving an entry breaks that match.
	static constexpr Message kCommands[] = {
		Message::Undo, Message::Redo, Message::Cut, Message::Copy, Message::Paste, Message::Clear, Message::SelectAll,
	};
	if (command < 10 || command > 16)
		return;
	RunVoid(ed, [&](ScintillaVx &sci) { sci.WndProc(kCommands[command - 10], 0, 0); });
}

void SciVx_ContextMenu(SciVxEditor ed, int x, int y) {
	RunVoid(ed, [&](ScintillaVx &sci) { sci.ShowContextMenu(x, y); });
}

void SciVx_SetFontResolver(SciVxFontResolverFn fn) {
	State().fontResolver = fn;
}

void SciVx_SetFallbackChain(const char *chain) {
	State().fallbackChain = chain ? chain : "";
}

int SciVx_NotifyCount(SciVxEditor ed) {
	return ed ? EditorOf(ed)->notifyCount : 0;
}

int SciVx_TickerRunning(SciVxEditor ed, int reason) {
	if (!ed || reason < 0 || reason > 4)
		return 0;
	return EditorOf(ed)->tickerRunning[reason] ? 1 : 0;
}

int SciVx_TickerInterval(SciVxEditor ed, int reason) {
	if (!ed || reason < 0 || reason > 4)
		return 0;
	return EditorOf(ed)->tickerInterval[reason];
}

const char *SciVx_ClipboardCopy(SciVxEditor ed) {
	return ed ? EditorOf(ed)->clipboardCopy.c_str() : "";
}

}
