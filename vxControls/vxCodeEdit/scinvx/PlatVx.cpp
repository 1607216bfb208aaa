// Fonts, the autocompletion list, windows, menus and the platform defaults of
// the editing component, over the toolkit's host tables. Windows here are not
// operating-system windows: a window id is an editor, the CallTip of an
// editor, or a ListBoxVx, and the process-wide maps say which.

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <map>
#include <set>
#include <memory>

#include "ScintillaTypes.h"
#include "Debugging.h"
#include "Geometry.h"
#include "Platform.h"

#include "vxControls/vxCodeEdit/scinvx/PlatVx.h"

using namespace Scintilla;
using namespace Scintilla::Internal;

namespace vx::scinvx {

PlatformState &State() {
	static PlatformState state;
	return state;
}

FontVx::~FontVx() noexcept {
	const SciVxTextApi *api = State().textApi;
	if (handle && api && api->ReleaseFont)
		GuardedCall([&] { api->ReleaseFont(handle); });
}

namespace {

// Asks the resolver for a face; the path written into the buffer, or nothing.
std::optional<std::string> ResolveFace(SciVxFontResolverFn resolver, const char *face, bool bold, bool italic) {
	char buffer[1024];
	int n = 0;
	GuardedCall([&] { n = resolver(face, bold ? 1 : 0, italic ? 1 : 0, buffer, static_cast<int>(sizeof(buffer))); });
	if (n < 1 || n > 1023)
		return std::nullopt;
	return std::string(buffer, static_cast<size_t>(n));
}

std::pair<std::string, std::string> SplitStyle(std::string_view path) {
	const size_t bar = path.find('|');
	if (bar == std::string_view::npos)
		return {std::string(path), std::string()};
	return {std::string(path.substr(0, bar)), std::string(path.substr(bar + 1))};
}

SciVxFont OpenFontFile(const SciVxTextApi &api, const std::string &path, const std::string &style, int sizePx) {
	SciVxFont handle = nullptr;
	GuardedCall([&] {
		if (!style.empty() && api.OpenFontStyle)
			handle = api.OpenFontStyle(path.c_str(), style.c_str(), sizePx);
		else if (api.OpenFont)
			handle = api.OpenFont(path.c_str(), sizePx);
	});
	return handle;
}

void AddFallbacks(const SciVxTextApi &api, SciVxFont handle, std::string_view chain) {
	if (!api.AddFallback)
		return;
	size_t start = 0;
	while (start <= chain.size()) {
		size_t end = chain.find('\n', start);
		if (end == std::string_view::npos)
			end = chain.size();
		const auto [file, style] = SplitStyle(chain.substr(start, end - start));
		if (!file.empty())
			GuardedCall([&] { api.AddFallback(handle, file.c_str(), style.c_str()); });
		start = end + 1;
	}
}

ListBoxVx *LiveList(const void *wid) {
	PlatformState &state = State();
	return state.liveLists.count(wid) ? static_cast<ListBoxVx *>(const_cast<void *>(wid)) : nullptr;
}

CallTipWindow *CallTipOf(const void *wid) {
	PlatformState &state = State();
	auto it = state.callTips.find(wid);
	return it == state.callTips.end() ? nullptr : &it->second;
}

SciVxList AsList(ListBoxVx *list) noexcept {
	return reinterpret_cast<SciVxList>(list);
}

void NotifyChanged(ListBoxVx *list) {
	const PlatformState &state = State();
	if (state.listBoxHost && state.listBoxHost->Changed)
		GuardedCall([&] { state.listBoxHost->Changed(state.listBoxUser, AsList(list)); });
}

}

ListBoxVx::ListBoxVx() noexcept = default;

ListBoxVx::~ListBoxVx() noexcept {
	State().liveLists.erase(this);
}

void ListBoxVx::SetFont(const Font *font_) {
	font = font_;
}

void ListBoxVx::Create(Window &, int, Point, int lineHeight_, bool, Technology) {
	if (lineHeight_ > 0)
		lineHeight = lineHeight_;
	wid = this;
	State().liveLists.insert(this);
}

void ListBoxVx::SetAverageCharWidth(int width) {
	if (width > 0)
		aveCharWidth = width;
}

void ListBoxVx::SetVisibleRows(int rows_) {
	if (rows_ > 0)
		visibleRows = rows_;
}

int ListBoxVx::GetVisibleRows() const {
	return visibleRows;
}

PRectangle ListBoxVx::GetDesiredRect() {
	int width = 0;
	const SciVxTextApi *api = State().textApi;
	const SciVxFont handle = HandleOf(font);
	if (handle && api && api->TextWidth) {
		for (const auto &row : rows) {
			if (row.first.empty())
				continue;
			int w = 0;
			GuardedCall([&] { w = api->TextWidth(handle, row.first.c_str(), static_cast<int>(row.first.size())); });
			width = std::max(width, w / 64);
		}
	}
	if (rows.empty() || width <= 0)
		width = 12 * aveCharWidth;
	const int shown = std::min(std::max(static_cast<int>(rows.size()), 1), visibleRows);
	return PRectangle(0, 0, static_cast<XYPOSITION>(3 * aveCharWidth + width),
		static_cast<XYPOSITION>(shown * lineHeight + 4));
}

int ListBoxVx::CaretFromEdge() {
	return 2 * aveCharWidth;
}

void ListBoxVx::Clear() noexcept {
	rows.clear();
	selection = -1;
}

void ListBoxVx::Append(char *s, int type) {
	if (!s)
		return;
	rows.emplace_back(s, type);
	NotifyChanged(this);
}

int ListBoxVx::Length() {
	return static_cast<int>(rows.size());
}

void ListBoxVx::Select(int n) {
	selection = n;
	const PlatformState &state = State();
	if (state.listBoxHost && state.listBoxHost->Selected)
		GuardedCall([&] { state.listBoxHost->Selected(state.listBoxUser, AsList(this), n); });
}

int ListBoxVx::GetSelection() {
	return selection;
}

int ListBoxVx::Find(const char *prefix) {
	if (!prefix || !*prefix)
		return -1;
	const size_t len = strlen(prefix);
	for (size_t i = 0; i < rows.size(); i++) {
		if (rows[i].first.compare(0, len, prefix) == 0)
			return static_cast<int>(i);
	}
	return -1;
}

std::string ListBoxVx::GetValue(int n) {
	if (n < 0 || n >= static_cast<int>(rows.size()))
		return std::string();
	return rows[static_cast<size_t>(n)].first;
}

void ListBoxVx::RegisterImage(int, const char *) {
	// The toolkit's popup shows no images.
}

void ListBoxVx::RegisterRGBAImage(int, int, int, const unsigned char *) {
}

void ListBoxVx::ClearRegisteredImages() {
}

void ListBoxVx::SetDelegate(IListBoxDelegate *lbDelegate) {
	delegate = lbDelegate;
}

void ListBoxVx::SetList(const char *list, char separator, char typesep) {
	Clear();
	if (!list)
		return;
	const std::string_view text(list);
	size_t start = 0;
	while (start <= text.size()) {
		size_t end = text.find(separator, start);
		if (end == std::string_view::npos)
			end = text.size();
		const std::string_view piece = text.substr(start, end - start);
		if (!piece.empty()) {
			const size_t sep = piece.find(typesep);
			if (sep == std::string_view::npos) {
				rows.emplace_back(std::string(piece), -1);
			} else {
				const std::string number(piece.substr(sep + 1));
				rows.emplace_back(std::string(piece.substr(0, sep)), atoi(number.c_str()));
			}
		}
		start = end + 1;
	}
	NotifyChanged(this);
}

void ListBoxVx::SetOptions(ListOptions options_) {
	options = options_;
}

void ListBoxVx::Activate(int row) {
	selection = row;
	if (delegate) {
		ListBoxEvent event(ListBoxEvent::EventType::doubleClick);
		delegate->ListNotify(&event);
	}
}

}

using namespace vx::scinvx;

namespace Scintilla::Internal {

std::shared_ptr<Font> Font::Allocate(const FontParameters &fp) {
	const PlatformState &state = State();
	int sizePx = static_cast<int>(fp.size + 0.5);
	if (sizePx <= 0)
		sizePx = 10;

	std::optional<std::string> resolved;
	if (state.fontResolver && fp.faceName && *fp.faceName) {
		const bool bold = static_cast<int>(fp.weight) >= 600;
		resolved = ResolveFace(state.fontResolver, fp.faceName, bold, fp.italic);
		if (!resolved && (bold || fp.italic))
			resolved = ResolveFace(state.fontResolver, fp.faceName, false, false);
	}
	const std::string path = resolved ? *resolved : state.fontPath;
	const auto [file, style] = SplitStyle(path);

	SciVxFont handle = nullptr;
	if (const SciVxTextApi *api = state.textApi) {
		handle = OpenFontFile(*api, file, style, sizePx);
		if (!handle && !state.fontPath.empty() && state.fontPath != file)
			handle = OpenFontFile(*api, state.fontPath, std::string(), sizePx);
		if (handle && !state.fallbackChain.empty())
			AddFallbacks(*api, handle, state.fallbackChain);
	}
	return std::make_shared<FontVx>(handle, sizePx);
}

std::unique_ptr<ListBox> ListBox::Allocate() {
	return std::make_unique<ListBoxVx>();
}

ListBox::ListBox() noexcept = default;

ListBox::~ListBox() noexcept = default;

Window::~Window() noexcept = default;

void Window::Destroy() noexcept {
	if (!wid)
		return;
	const PlatformState &state = State();
	if (ListBoxVx *list = LiveList(wid)) {
		if (state.listBoxHost && state.listBoxHost->Hide)
			GuardedCall([&] { state.listBoxHost->Hide(state.listBoxUser, AsList(list)); });
	} else if (const CallTipWindow *tip = CallTipOf(wid)) {
		if (tip->host && tip->host->Hide)
			GuardedCall([&] { tip->host->Hide(tip->user, tip->editor); });
	}
	wid = nullptr;
}

PRectangle Window::GetPosition() const {
	PlatformState &state = State();
	if (const CallTipWindow *tip = CallTipOf(wid))
		return tip->rect;
	if (const ListBoxVx *list = LiveList(wid))
		return list->rect;
	auto it = state.instanceRects.find(wid);
	if (wid && it != state.instanceRects.end())
		return it->second;
	return state.defaultRect;
}

void Window::SetPosition(PRectangle rc) {
	if (ListBoxVx *list = LiveList(wid))
		list->rect = rc;
	else if (CallTipWindow *tip = CallTipOf(wid))
		tip->rect = rc;
	else
		State().defaultRect = rc;
}

void Window::SetPositionRelative(PRectangle rc, const Window *) {
	// Every rectangle is already in client pixels of the editor.
	SetPosition(rc);
}

PRectangle Window::GetClientPosition() const {
	if (const CallTipWindow *tip = CallTipOf(wid))
		return PRectangle(0, 0, tip->rect.Width(), tip->rect.Height());
	return GetPosition();
}

void Window::Show(bool show) {
	const PlatformState &state = State();
	if (ListBoxVx *list = LiveList(wid)) {
		const SciVxListBoxHost *host = state.listBoxHost;
		if (!host)
			return;
		const PRectangle rc = list->rect;
		if (show && host->Show)
			GuardedCall([&] {
				host->Show(state.listBoxUser, AsList(list), static_cast<int>(rc.left), static_cast<int>(rc.top),
					static_cast<int>(rc.right - rc.left), static_cast<int>(rc.bottom - rc.top));
			});
		else if (!show && host->Hide)
			GuardedCall([&] { host->Hide(state.listBoxUser, AsList(list)); });
	} else if (const CallTipWindow *tip = CallTipOf(wid)) {
		const SciVxCallTipHost *host = tip->host;
		if (!host)
			return;
		const PRectangle rc = tip->rect;
		if (show && host->Show)
			GuardedCall([&] {
				host->Show(tip->user, tip->editor, static_cast<int>(rc.left), static_cast<int>(rc.top),
					static_cast<int>(rc.right - rc.left), static_cast<int>(rc.bottom - rc.top));
			});
		else if (!show && host->Hide)
			GuardedCall([&] { host->Hide(tip->user, tip->editor); });
	}
}

void Window::InvalidateAll() {
	PlatformState &state = State();
	if (const CallTipWindow *tip = CallTipOf(wid)) {
		if (tip->host && tip->host->Redraw)
			GuardedCall([&] { tip->host->Redraw(tip->user, tip->editor); });
		return;
	}
	if (wid)
		state.changed[wid].all = true;
	auto it = state.invalidate.find(wid);
	if (wid && it != state.invalidate.end() && it->second.fn) {
		const InvalidateTarget target = it->second;
		GuardedCall([&] { target.fn(target.user, static_cast<SciVxEditor>(wid), 0, 0, 0, 0); });
	}
}

void Window::InvalidateRectangle(PRectangle rc) {
	PlatformState &state = State();
	if (wid && !rc.Empty()) {
		ChangedArea &changed = state.changed[wid];
		if (!changed.all)
			changed.area = changed.area.Empty() ? rc :
				PRectangle(std::min(changed.area.left, rc.left), std::min(changed.area.top, rc.top),
					std::max(changed.area.right, rc.right), std::max(changed.area.bottom, rc.bottom));
	}
	auto it = state.invalidate.find(wid);
	if (wid && it != state.invalidate.end() && it->second.fn) {
		const InvalidateTarget target = it->second;
		GuardedCall([&] {
			target.fn(target.user, static_cast<SciVxEditor>(wid), static_cast<int>(rc.left), static_cast<int>(rc.top),
				static_cast<int>(rc.right - rc.left), static_cast<int>(rc.bottom - rc.top));
		});
	}
}

void Window::SetCursor(Cursor curs) {
	cursorLast = curs;
	if (wid && !LiveList(wid))
		State().cursors[wid] = static_cast<int>(curs);
}

PRectangle Window::GetMonitorRect(Point) {
	return PRectangle(-32000, -32000, 32000, 32000);
}

Menu::Menu() noexcept : mid(nullptr) {
}

void Menu::CreatePopUp() {
	mid = reinterpret_cast<MenuID>(static_cast<intptr_t>(1));
	const PlatformState &state = State();
	if (state.menuHost && state.menuHost->Create)
		GuardedCall([&] { state.menuHost->Create(state.menuUser); });
}

void Menu::Destroy() noexcept {
	mid = nullptr;
}

void Menu::Show(Point pt, const Window &) {
	const PlatformState &state = State();
	if (state.menuHost && state.menuHost->Show)
		GuardedCall([&] { state.menuHost->Show(state.menuUser, static_cast<int>(pt.x), static_cast<int>(pt.y)); });
	mid = nullptr;
}

ColourRGBA Platform::Chrome() {
	return ColourRGBA(0xE0, 0xE0, 0xE0);
}

ColourRGBA Platform::ChromeHighlight() {
	return ColourRGBA(0xFF, 0xFF, 0xFF);
}

const char *Platform::DefaultFont() {
	return "Cascadia Code";
}

int Platform::DefaultFontSize() {
	return 10;
}

unsigned int Platform::DoubleClickTime() {
	return 500;
}

void Platform::DebugDisplay(const char *s) noexcept {
	fputs(s, stderr);
}

void Platform::DebugPrintf(const char *format, ...) noexcept {
	va_list args;
	va_start(args, format);
	vfprintf(stderr, format, args);
	va_end(args);
}

bool Platform::ShowAssertionPopUps(bool) noexcept {
	// There are no pop-ups for assertions: they are printed and execution goes on.
	return false;
}

void Platform::Assert(const char *c, const char *file, int line) noexcept {
	fprintf(stderr, "Scintilla assertion: %s  (%s:%d)\n", c, file, line);
	fflush(stderr);
}

}
