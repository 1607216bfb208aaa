// Internal to the editing component's platform layer: the process-wide state
// the SciVx entry points fill and the platform classes read, and the classes
// shared between the layer's files. Include after Scintilla's Platform.h.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "vxControls/vxCodeEdit/scinvx/SciVx.h"

namespace vx::scinvx {

using Scintilla::Internal::PRectangle;

// The call-tip window of an editor, keyed by the address of its CallTip.
struct CallTipWindow {
	SciVxEditor editor = nullptr;
	const SciVxCallTipHost *host = nullptr;
	void *user = nullptr;
	PRectangle rect;
};

struct InvalidateTarget {
	SciVxInvalidateFn fn = nullptr;
	void *user = nullptr;
};

// What an editor has invalidated since it was last painted: the rectangles
// add up to the one that holds them all, and `all` stands for the whole
// editor (as it does for an editor never painted).
struct ChangedArea {
	PRectangle area;
	bool all = true;
};

// One per process; everything runs on the UI thread, nothing is locked.
struct PlatformState {
	int dpi = 96;
	PRectangle defaultRect = PRectangle(0, 0, 800, 600);
	// The font path of the editor whose entry point is running; each editor
	// keeps its own and installs it here first (see ScintillaVx).
	std::string fontPath;
	std::string fallbackChain;
	const SciVxTextApi *textApi = nullptr;
	const SciVxDrawApi *drawApi = nullptr;
	SciVxFontResolverFn fontResolver = nullptr;
	std::map<const void *, PRectangle> instanceRects;
	std::map<const void *, InvalidateTarget> invalidate;
	std::map<const void *, ChangedArea> changed;
	std::map<const void *, int> cursors;
	std::map<const void *, CallTipWindow> callTips;
	std::set<const void *> liveLists;
	const SciVxListBoxHost *listBoxHost = nullptr;
	void *listBoxUser = nullptr;
	const SciVxMenuHost *menuHost = nullptr;
	void *menuUser = nullptr;
};

PlatformState &State();

// Runs a call into the toolkit; an exception thrown there is swallowed.
template <typename F>
void GuardedCall(F &&call) noexcept {
	try {
		call();
	} catch (...) {
	}
}

// A toolkit font at a pixel size; a null handle draws nothing and measures 0.
class FontVx : public Scintilla::Internal::Font {
public:
	SciVxFont handle = nullptr;
	int sizePx = 0;
	FontVx(SciVxFont handle_, int sizePx_) noexcept : handle(handle_), sizePx(sizePx_) {}
	~FontVx() noexcept override;
};

// The toolkit font of a Scintilla font, or null.
inline SciVxFont HandleOf(const Scintilla::Internal::Font *font) noexcept {
	const FontVx *fv = dynamic_cast<const FontVx *>(font);
	return fv ? fv->handle : nullptr;
}

// The autocompletion list; its window id is the list itself and the
// toolkit's list-box host shows it.
class ListBoxVx : public Scintilla::Internal::ListBox {
public:
	std::vector<std::pair<std::string, int>> rows;
	int selection = -1;
	int visibleRows = 5;
	int lineHeight = 12;
	int aveCharWidth = 8;
	Scintilla::Internal::IListBoxDelegate *delegate = nullptr;
	const Scintilla::Internal::Font *font = nullptr;
	Scintilla::Internal::ListOptions options;
	PRectangle rect = PRectangle(0, 0, 100, 100);

	ListBoxVx() noexcept;
	~ListBoxVx() noexcept override;
	void SetFont(const Scintilla::Internal::Font *font_) override;
	void Create(Scintilla::Internal::Window &parent, int ctrlID, Scintilla::Internal::Point location,
		int lineHeight_, bool unicodeMode_, Scintilla::Technology technology_) override;
	void SetAverageCharWidth(int width) override;
	void SetVisibleRows(int rows_) override;
	int GetVisibleRows() const override;
	PRectangle GetDesiredRect() override;
	int CaretFromEdge() override;
	void Clear() noexcept override;
	void Append(char *s, int type = -1) override;
	int Length() override;
	void Select(int n) override;
	int GetSelection() override;
	int Find(const char *prefix) override;
	std::string GetValue(int n) override;
	void RegisterImage(int type, const char *xpm_data) override;
	void RegisterRGBAImage(int type, int width, int height, const unsigned char *pixelsImage) override;
	void ClearRegisteredImages() override;
	void SetDelegate(Scintilla::Internal::IListBoxDelegate *lbDelegate) override;
	void SetList(const char *list, char separator, char typesep) override;
	void SetOptions(Scintilla::Internal::ListOptions options_) override;
	// Accepts a row as the completion, as a double click on it would.
	void Activate(int row);
};

}

namespace vx::scinvx {

// A surface drawing into a target the toolkit lent for one paint.
std::unique_ptr<Scintilla::Internal::Surface> MakeSurface(SciVxTarget target);

}
