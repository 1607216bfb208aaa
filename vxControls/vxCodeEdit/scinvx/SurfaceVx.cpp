// The editing component's drawing surface: every drawing operation goes to
// the toolkit's draw API and every measurement to its text API, converted to
// the interface's units (float pixels, ARGB colours, 1/64-pixel text).

#include <cstdint>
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
using namespace vx::scinvx;

namespace {

// Scintilla keeps red in the low byte; the interface wants 0xAARRGGBB.
constexpr uint32_t ToArgb(ColourRGBA colour) noexcept {
	// Alpha and green stay where they are; red and blue change places. For example 0x80112233
	// (blue 0x11, green 0x22, red 0x33) becomes 0x80332211.
	const uint32_t c = static_cast<uint32_t>(colour.AsInteger());
	return (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu);
}

constexpr float F(XYPOSITION v) noexcept {
	return static_cast<float>(v);
}

// One 64th is a power of two, so scaling a width adds no rounding error: 640 units make exactly
// 10.0 pixels.
constexpr XYPOSITION kSixtyFourth = 0.015625;

// Flattens the points to x0, y0, x1, y1 and so on. The array holds 2 * npts floats, but the draw
// calls take the number of points.
std::vector<float> PointArray(const Point *pts, size_t npts) {
	std::vector<float> xy;
	xy.reserve(npts * 2);
	for (size_t i = 0; i < npts; i++) {
		xy.push_back(F(pts[i].x));
		xy.push_back(F(pts[i].y));
	}
	return xy;
}

// A surface over one draw target, which it either borrows or owns. Without a target every drawing
// call does nothing, while measuring still works, as it needs only a font handle and the text API.
class SurfaceVx : public Surface {
	SciVxTarget target = nullptr;
	// True only for a target made by AllocatePixMap; Release destroys such a target and leaves a
	// borrowed one alone.
	bool owned = false;
	SurfaceMode mode;
	// Clips pushed by SetClip and not yet popped. DrawTextClipped pops its own clip and doesn't
	// count it here.
	int clipDepth = 0;

	// Null when either the target or the draw API is missing, so callers test this one pointer
	// before they use target.
	const SciVxDrawApi *Draw() const noexcept {
		return target ? State().drawApi : nullptr;
	}
	// Sets handle in every case and returns the API only when the font has one, so a non-null
	// result means handle can be used.
	static const SciVxTextApi *Text(const Font *font, SciVxFont &handle) noexcept {
		handle = HandleOf(font);
		return handle ? State().textApi : nullptr;
	}
	// Draws the glyphs only; background and clip are the callers' work. The pen position is cut to
	// whole pixels, so left 10.7 draws at 10. The length goes with the text because a string_view
	// need not end in NUL.
	void DrawTextBase(PRectangle rc, const Font *font_, XYPOSITION ybase, std::string_view text, ColourRGBA fore) {
		const SciVxDrawApi *draw = Draw();
		SciVxFont handle = nullptr;
		const SciVxTextApi *api = Text(font_, handle);
		if (!draw || !api || text.empty())
			return;
		api->DrawText(handle, target, static_cast<int>(rc.left), static_cast<int>(ybase), text.data(),
			static_cast<int>(text.size()), ToArgb(fore));
	}
public:
	SurfaceVx() noexcept = default;
	SurfaceVx(SciVxTarget target_, bool owned_) noexcept : target(target_), owned(owned_) {}
	~SurfaceVx() noexcept override {
		Release();
	}
	// Sets no target: a surface set up from a window alone can measure but not draw.
	void Init(WindowID) override {
	}
	void Init(SurfaceID sid, WindowID) override {
		target = static_cast<SciVxTarget>(sid);
		// The target belongs to whoever passed it in, so Release must not destroy it.
		owned = false;
	}
	std::unique_ptr<Surface> AllocatePixMap(int width, int height) override {
		// Asks State() and not Draw(), since this surface may have no target of its own and can
		// still make another.
		const SciVxDrawApi *draw = State().drawApi;
		SciVxTarget made = nullptr;
		if (draw && width > 0 && height > 0 && draw->CreateTarget)
			made = draw->CreateTarget(width, height);
		// The result is never null. If no target could be made, the new surface has none and
		// ignores drawing, so callers need no check of their own.
		return std::make_unique<SurfaceVx>(made, made != nullptr);
	}
	void SetMode(SurfaceMode mode_) override {
		mode = mode_;
	}
	// Gives the target back with no clip of this surface left on it. A second call finds no target
	// and does nothing, so the destructor may follow an explicit Release.
	void Release() noexcept override {
		const SciVxDrawApi *draw = State().drawApi;
		if (target && draw) {
			// Clips go before the target is destroyed, as PopClip still needs it; a borrowed
			// target must not keep them for its next user.
			for (; clipDepth > 0; clipDepth--)
				draw->PopClip(target);
		}
		clipDepth = 0;
		if (owned && target && draw && draw->DestroyTarget)
			draw->DestroyTarget(target);
		target = nullptr;
		owned = false;
	}
	int SupportsFeature(Supports feature) noexcept override {
		switch (feature) {
		case Supports::LineDrawsFinal:
		case Supports::FractionalStrokeWidth:
		case Supports::TranslucentStroke:
		case Supports::PixelModification:
			return 1;
		default:
			// No thread-safe measuring: Scintilla lays out on the UI thread.
			return 0;
		}
	}
	bool Initialised() override {
		// True even without a target, because each drawing method checks for one itself.
		return true;
	}
	int LogPixelsY() override {
		// The lower bound keeps font heights above zero when no dpi has been set: a dpi of 0
		// counts as 48.
		return std::clamp(State().dpi, 48, 960);
	}
	int PixelDivisions() override {
		return 1;
	}
	int DeviceHeightFont(int points) override {
		// Multiplies before dividing to keep the precision, then drops the fraction: 10 points at
		// 96 dpi give 960 / 72 = 13.
		return points * LogPixelsY() / 72;
	}
	void LineDraw(Point start, Point end, Stroke stroke) override {
		if (const SciVxDrawApi *draw = Draw())
			draw->Line(target, F(start.x), F(start.y), F(end.x), F(end.y), stroke.WidthF(), ToArgb(stroke.colour));
	}
	void PolyLine(const Point *pts, size_t npts, Stroke stroke) override {
		const SciVxDrawApi *draw = Draw();
		if (!draw || npts < 2)
			return;
		const std::vector<float> xy = PointArray(pts, npts);
		draw->Polyline(target, xy.data(), static_cast<int>(npts), stroke.WidthF(), ToArgb(stroke.colour));
	}
	void Polygon(const Point *pts, size_t npts, FillStroke fillStroke) override {
		const SciVxDrawApi *draw = Draw();
		if (!draw || npts < 3)
			return;
		const std::vector<float> xy = PointArray(pts, npts);
		draw->Polygon(target, xy.data(), static_cast<int>(npts), ToArgb(fillStroke.fill.colour),
			ToArgb(fillStroke.stroke.colour), fillStroke.stroke.WidthF());
	}
	void RectangleDraw(PRectangle rc, FillStroke fillStroke) override {
		if (const SciVxDrawApi *draw = Draw()) {
			// The fill covers all of rc, edges included, so the frame has to be drawn after it.
			draw->FillRect(target, F(rc.left), F(rc.top), F(rc.Width()), F(rc.Height()), ToArgb(fillStroke.fill.colour));
			draw->FrameRect(target, F(rc.left), F(rc.top), F(rc.Width()), F(rc.Height()), fillStroke.stroke.WidthF(),
				ToArgb(fillStroke.stroke.colour));
		}
	}
	void RectangleFrame(PRectangle rc, Stroke stroke) override {
		if (const SciVxDrawApi *draw = Draw())
			draw->FrameRect(target, F(rc.left), F(rc.top), F(rc.Width()), F(rc.Height()), stroke.WidthF(),
				ToArgb(stroke.colour));
	}
	void FillRectangle(PRectangle rc, Fill fill) override {
		if (const SciVxDrawApi *draw = Draw())
			draw->FillRect(target, F(rc.left), F(rc.top), F(rc.Width()), F(rc.Height()), ToArgb(fill.colour));
	}
	void FillRectangleAligned(PRectangle rc, Fill fill) override {
		// One division per pixel, as PixelDivisions reports, so the edges land on whole pixels.
		FillRectangle(PixelAlign(rc, 1), fill);
	}
	void FillRectangle(PRectangle rc, Surface &surfacePattern) override {
		const SciVxDrawApi *draw = Draw();
		if (!draw)
			return;
		// Gives null for a surface of another class. That case, and a pattern whose pixmap could
		// not be made, fall to the opaque grey below, so the area is still painted.
		SurfaceVx *pattern = dynamic_cast<SurfaceVx *>(&surfacePattern);
		if (pattern && pattern->target)
			draw->FillPattern(target, F(rc.left), F(rc.top), F(rc.Width()), F(rc.Height()), pattern->target);
		else
			draw->FillRect(target, F(rc.left), F(rc.top), F(rc.Width()), F(rc.Height()), 0xFF808080u);
	}
	void RoundedRectangle(PRectangle rc, FillStroke fillStroke) override {
		if (const SciVxDrawApi *draw = Draw())
			draw->RoundRect(target, F(rc.left), F(rc.top), F(rc.Width()), F(rc.Height()), 3.0f,
				ToArgb(fillStroke.fill.colour), ToArgb(fillStroke.stroke.colour), fillStroke.stroke.WidthF());
	}
	void AlphaRectangle(PRectangle rc, XYPOSITION cornerSize, FillStroke fillStroke) override {
		// Without a corner radius the shape is a plain filled and framed rectangle with square
		// corners.
		if (cornerSize <= 0) {
			RectangleDraw(rc, fillStroke);
			return;
		}
		if (const SciVxDrawApi *draw = Draw())
			draw->RoundRect(target, F(rc.left), F(rc.top), F(rc.Width()), F(rc.Height()), F(cornerSize),
				ToArgb(fillStroke.fill.colour), ToArgb(fillStroke.stroke.colour), fillStroke.stroke.WidthF());
	}
	void GradientRectangle(PRectangle rc, const std::vector<ColourStop> &stops, GradientOptions options) override {
		const SciVxDrawApi *draw = Draw();
		if (!draw || stops.empty())
			return;
		// Two parallel arrays: entry i of each describes stop i, and both hold stops.size()
		// entries.
		std::vector<float> positions;
		std::vector<uint32_t> colours;
		for (const ColourStop &stop : stops) {
			positions.push_back(F(stop.position));
			colours.push_back(ToArgb(stop.colour));
		}
		draw->Gradient(target, F(rc.left), F(rc.top), F(rc.Width()), F(rc.Height()), positions.data(), colours.data(),
			static_cast<int>(stops.size()), options == GradientOptions::leftToRight ? 1 : 0);
	}
	void DrawRGBAImage(PRectangle rc, int width, int height, const unsigned char *pixelsImage) override {
		const SciVxDrawApi *draw = Draw();
		if (draw && width > 0 && height > 0 && pixelsImage)
			draw->DrawImage(target, F(rc.left), F(rc.top), F(rc.Width()), F(rc.Height()), width, height, pixelsImage);
	}
	void Ellipse(PRectangle rc, FillStroke fillStroke) override {
		if (const SciVxDrawApi *draw = Draw())
			draw->Ellipse(target, F(rc.left), F(rc.top), F(rc.Width()), F(rc.Height()), ToArgb(fillStroke.fill.colour),
				ToArgb(fillStroke.stroke.colour), fillStroke.stroke.WidthF());
	}
	void Stadium(PRectangle rc, FillStroke fillStroke, Ends) override {
		if (const SciVxDrawApi *draw = Draw()) {
			// Half the shorter side turns the short ends into half circles: a 40 by 16 rectangle
			// gets a radius of 8.
			const float radius = F(std::min(rc.Width(), rc.Height()) / 2);
			draw->RoundRect(target, F(rc.left), F(rc.top), F(rc.Width()), F(rc.Height()), radius,
				ToArgb(fillStroke.fill.colour), ToArgb(fillStroke.stroke.colour), fillStroke.stroke.WidthF());
		}
	}
	void Copy(PRectangle rc, Point from, Surface &surfaceSource) override {
		const SciVxDrawApi *draw = Draw();
		SurfaceVx *source = dynamic_cast<SurfaceVx *>(&surfaceSource);
		// The size comes from rc and from is the top left corner in the source. With no source
		// target nothing is drawn; there is no fallback colour as for a pattern.
		if (draw && source && source->target)
			draw->CopyTarget(target, F(rc.left), F(rc.top), F(rc.Width()), F(rc.Height()), source->target, F(from.x),
				F(from.y));
	}
	std::unique_ptr<IScreenLineLayout> Layout(const IScreenLine *) override {
		return {};
	}
	void DrawTextNoClip(PRectangle rc, const Font *font_, XYPOSITION ybase, std::string_view text, ColourRGBA fore,
		ColourRGBA back) override {
		// The background is painted first, and also when the text is empty or the font has no
		// handle.
		FillRectangle(rc, back);
		DrawTextBase(rc, font_, ybase, text, fore);
	}
	void DrawTextClipped(PRectangle rc, const Font *font_, XYPOSITION ybase, std::string_view text, ColourRGBA fore,
		ColourRGBA back) override {
		FillRectangle(rc, back);
		const SciVxDrawApi *draw = Draw();
		SciVxFont handle = nullptr;
		// The same conditions under which DrawTextBase draws nothing; leaving here, after the
		// fill, saves a useless clip.
		if (!draw || !Text(font_, handle) || text.empty())
			return;
		draw->PushClip(target, F(rc.left), F(rc.top), F(rc.Width()), F(rc.Height()));
		DrawTextBase(rc, font_, ybase, text, fore);
		draw->PopClip(target);
	}
	void DrawTextTransparent(PRectangle rc, const Font *font_, XYPOSITION ybase, std::string_view text,
		ColourRGBA fore) override {
		DrawTextBase(rc, font_, ybase, text, fore);
	}
	// Fills one position per byte of text, not per character, so positions needs room for
	// text.size() entries. When it returns early the array is left as it was.
	void MeasureWidths(const Font *font_, std::string_view text, XYPOSITION *positions) override {
		SciVxFont handle = nullptr;
		const SciVxTextApi *api = Text(font_, handle);
		if (!api || text.empty() || !positions)
			return;
		std::vector<int> measured(text.size(), 0);
		api->MeasurePositions(handle, text.data(), static_cast<int>(text.size()), measured.data());
		for (size_t i = 0; i < text.size(); i++)
			positions[i] = measured[i] * kSixtyFourth;
	}
	XYPOSITION WidthText(const Font *font_, std::string_view text) override {
		SciVxFont handle = nullptr;
		const SciVxTextApi *api = Text(font_, handle);
		if (!api || text.empty())
			return 0;
		// TextWidth is handed a C string, and the view may point into the middle of a longer text,
		// so a terminated copy is made.
		const std::string copy(text);
		return api->TextWidth(handle, copy.c_str(), static_cast<int>(copy.size())) * kSixtyFourth;
	}
	// The UTF8 variants forward to the plain ones: the bytes go to the text API unchanged either
	// way, and vxCodeEdit sets its editor to UTF-8.
	void DrawTextNoClipUTF8(PRectangle rc, const Font *font_, XYPOSITION ybase, std::string_view text, ColourRGBA fore,
		ColourRGBA back) override {
		DrawTextNoClip(rc, font_, ybase, text, fore, back);
	}
	void DrawTextClippedUTF8(PRectangle rc, const Font *font_, XYPOSITION ybase, std::string_view text,
		ColourRGBA fore, ColourRGBA back) override {
		DrawTextClipped(rc, font_, ybase, text, fore, back);
	}
	void DrawTextTransparentUTF8(PRectangle rc, const Font *font_, XYPOSITION ybase, std::string_view text,
		ColourRGBA fore) override {
		DrawTextTransparent(rc, font_, ybase, text, fore);
	}
	void MeasureWidthsUTF8(const Font *font_, std::string_view text, XYPOSITION *positions) override {
		MeasureWidths(font_, text, positions);
	}
	XYPOSITION WidthTextUTF8(const Font *font_, std::string_view text) override {
		return WidthText(font_, text);
	}
	XYPOSITION Ascent(const Font *font_) override {
		SciVxFont handle = nullptr;
		const SciVxTextApi *api = Text(font_, handle);
		// Ascent and Descent are used as they come, without the 1/64 scaling that widths get.
		return api ? api->Ascent(handle) : 0;
	}
	XYPOSITION Descent(const Font *font_) override {
		SciVxFont handle = nullptr;
		const SciVxTextApi *api = Text(font_, handle);
		return api ? api->Descent(handle) : 0;
	}
	XYPOSITION InternalLeading(const Font *) override {
		return 0;
	}
	XYPOSITION Height(const Font *font_) override {
		SciVxFont handle = nullptr;
		const SciVxTextApi *api = Text(font_, handle);
		// Must stay the sum of Ascent and Descent, so that the line height agrees with the
		// baseline.
		return api ? api->Ascent(handle) + api->Descent(handle) : 0;
	}
	XYPOSITION AverageCharWidth(const Font *font_) override {
		SciVxFont handle = nullptr;
		const SciVxTextApi *api = Text(font_, handle);
		return api ? api->AverageCharWidth(handle) * kSixtyFourth : 0;
	}
	void SetClip(PRectangle rc) override {
		if (const SciVxDrawApi *draw = Draw()) {
			draw->PushClip(target, F(rc.left), F(rc.top), F(rc.Width()), F(rc.Height()));
			// Counted only when a clip was really pushed, so the count matches what Release has to
			// pop.
			clipDepth++;
		}
	}
	void PopClip() override {
		const SciVxDrawApi *draw = Draw();
		// A pop without a matching SetClip is ignored; it would otherwise remove a clip that
		// someone else put on the target.
		if (draw && clipDepth > 0) {
			draw->PopClip(target);
			clipDepth--;
		}
	}
	// Nothing to flush: font, colour and stroke are passed with each call and not kept between
	// calls.
	void FlushCachedState() override {
	}
	void FlushDrawing() override {
	}
};

}

namespace vx::scinvx {

// Wraps a target the caller keeps. It must outlive the surface, whose Release may still pop clips
// on it.
std::unique_ptr<Surface> MakeSurface(SciVxTarget target) {
	return std::make_unique<SurfaceVx>(target, false);
}

}

// Scintilla's factory for surfaces. The result has no target until Init is given a SurfaceID, and
// until then serves for measuring.
std::unique_ptr<Surface> Surface::Allocate(Technology) {
	return std::make_unique<SurfaceVx>();
}
