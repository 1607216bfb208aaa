// One page's recorded operations as a PDF content stream (y flipped, page
// points being PDF units already) and its link annotations.
#include <SDL3/SDL.h>

#include <algorithm>

#include "vxControls/vxPdf/vxPdfWriter.h"
#include "vxControls/vxPrint/vxPrintDoc.h"

namespace {

std::string N(double v) { return FormatPdfNumber(v); }

// Leaves the path unpainted, so the caller must follow it with an operator such as f, S or W n.
// The points are not checked here; PointsValid has to come first.
void AppendPolygonPath(PdfPageContent& c, const StoredPage& page, const PageOp& op, bool closed) {
  for (int32_t i = 0; i < op.Count; ++i) {
    const VXPOINTF& p = page.Points[static_cast<size_t>(op.First + i)];
    c.Text += N(p.x) + " " + N(c.PageHeight - p.y) + (i == 0 ? " m\n" : " l\n");
  }
  if (closed) c.Text += "h\n";
}

// The counter belongs to the writer, not the page, because all pages share one resource dictionary
// and two shadings must not get the same name. The gradient's end points are flipped like any
// other coordinate, and /Extend carries the end colours on beyond them.
std::string AddAxialShading(PdfWriter& w, const PdfPageContent& c, const PageOp& op) {
  const std::string name = "Sh" + std::to_string(w.ShadingCount++);
  w.Shadings += "/" + name + " << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [" + N(op.GradX1) + " " +
                N(c.PageHeight - op.GradY1) + " " + N(op.GradX2) + " " + N(c.PageHeight - op.GradY2) +
                "] /Function << /FunctionType 2 /Domain [0 1] /C0 [" + FormatPdfColor(op.GradColor1) + "] /C1 [" +
                FormatPdfColor(op.GradColor2) + "] /N 1 >> /Extend [true true] >>\n";
  return name;
}

// PDF rectangles start at the lower left corner, hence the flip of Y + H rather than of Y.
std::string RectText(const PdfPageContent& c, const PageOp& op) {
  return N(op.X) + " " + N(c.PageHeight - (op.Y + op.H)) + " " + N(op.W) + " " + N(op.H);
}

std::string DashPattern(const PageOp& op) {
  // Dashes grow with the line, but a line thinner than 1 gets those of width 1. A dashed line
  // (case 1) of width 2 gives "[8 6] 0 d".
  const double n = std::max(1.0, static_cast<double>(op.Width));
  switch (op.Dash) {
    case 1:
      return "[" + N(4 * n) + " " + N(3 * n) + "] 0 d";
    case 2:
      return "[" + N(n) + " " + N(2.5 * n) + "] 0 d";
    case 3:
      return "[" + N(4 * n) + " " + N(2.5 * n) + " " + N(n) + " " + N(2.5 * n) + "] 0 d";
    default:
      return "[] 0 d";
  }
}

// A URI as a PDF literal string; bytes outside printable ASCII in octal.
std::string LiteralString(std::string_view bytes) {
  std::string s = "(";
  for (unsigned char b : bytes) {
    // An unescaped parenthesis or backslash could end or change the string.
    if (b == '(' || b == ')' || b == '\\') {
      s += '\\';
      s += static_cast<char>(b);
    } else if (b >= 32 && b <= 126) {
      s += static_cast<char>(b);
    } else {
      // Three octal digits are written each time, so a digit that follows can't be read as part of
      // the escape: byte E9 becomes \351.
      s += '\\';
      s += static_cast<char>('0' + ((b >> 6) & 7));
      s += static_cast<char>('0' + ((b >> 3) & 7));
      s += static_cast<char>('0' + (b & 7));
    }
  }
  return s + ")";
}

const std::string* PageString(const StoredPage& page, int32_t index) {
  return index >= 0 && index < static_cast<int32_t>(page.Strings.size()) ? &page.Strings[static_cast<size_t>(index)]
                                                                         : nullptr;
}

bool PointsValid(const StoredPage& page, const PageOp& op) {
  // First is known to be non-negative before the cast, and the sum is made in size_t, where two
  // int32_t values can't overflow the way they could in 32 bits.
  return op.Count >= 1 && op.First >= 0 &&
         static_cast<size_t>(op.First) + static_cast<size_t>(op.Count) <= page.Points.size();
}

// Draws text that is expanded only now, with the page's index and the total number of pages. Its
// width isn't known before that, so it is measured and aligned inside the op's rectangle here,
// then handed to DrawPdfText.
void PageTextOp(PdfWriter& w, PdfPageContent& c, const StoredPage& page, int32_t index, const PageOp& op) {
  PdfFont* font = GetPdfFont(w, op.Font);
  const std::string* raw = PageString(page, op.First);
  if (!font || !font->Parsed || !raw) return;
  const std::string text = ExpandPageText(*raw, index, static_cast<int32_t>(w.Doc->Pages.size()), w.Doc);
  const double s = static_cast<double>(op.Size) / font->UnitsPerEm;
  double natural = 0;
  // Measures the same code points that DrawPdfText draws; counting ignorable characters too would
  // shift centred and right-aligned text.
  for (uint32_t cp : DrawnCodePoints(text)) natural += GlyphAdvance(*font, GlyphForCodePoint(*font, cp)) * s;
  double x = op.X;
  // The low two bits choose the alignment: 1 centres, 2 aligns right, anything else stays left.
  // Text 80 wide in a rectangle 200 wide starts 60 in when centred and 120 in when right-aligned.
  if ((op.Flags & 3) == 1) x = op.X + (op.W - natural) * 0.5;
  if ((op.Flags & 3) == 2) x = op.X + op.W - natural;
  const double lineHeight = (font->Ascender - font->Descender) * s;
  double y = op.Y + (op.H - lineHeight) * 0.5;
  // 0x10 puts the line at the bottom and wins over 0x08, the top; with neither it is centred
  // vertically.
  if (op.Flags & 0x10) {
    y = op.Y + op.H - lineHeight;
  } else if (op.Flags & 0x08) {
    y = op.Y;
  }
  const double ascent = op.Ascent > 0 ? op.Ascent : font->Ascender * s;
  DrawPdfText(w, c, op.Font, op.Size, static_cast<float>(x), static_cast<float>(y), static_cast<float>(ascent),
              static_cast<float>(natural), op.Color, text);
}

// Count tells the kind of target: negative means a URI held in the page's strings at First,
// otherwise it is the index of the page to jump to. A page index past the last page adds no
// annotation.
void LinkOp(PdfWriter& w, const PdfPageContent& c, const StoredPage& page, const PageOp& op, std::string& annots) {
  const std::string rect = "/Rect [" + N(op.X) + " " + N(c.PageHeight - (op.Y + op.H)) + " " + N(op.X + op.W) + " " +
                           N(c.PageHeight - op.Y) + "]";
  const int32_t pages = static_cast<int32_t>(w.Doc->Pages.size());
  if (op.Count < 0) {
    const std::string* uri = PageString(page, op.First);
    annots += "<< /Type /Annot /Subtype /Link " + rect + " /Border [0 0 0] /A << /S /URI /URI " +
              LiteralString(uri ? *uri : std::string()) + " >> >>\n";
  } else if (op.Count < pages) {
    const StoredPage& dest = w.Doc->Pages[static_cast<size_t>(op.Count)];
    // Relies on page objects being numbered in a row from 5, so page index 2 is object 7; a change
    // to that numbering must be made here too. GradY1 holds the target's distance from the top of
    // the destination page, whose own height is used for the flip. The null keeps the reader's
    // zoom.
    annots += "<< /Type /Annot /Subtype /Link " + rect + " /Border [0 0 0] /Dest [" + std::to_string(op.Count + 5) +
              " 0 R /XYZ 0 " + N(dest.Height - op.GradY1) + " null] >>\n";
  }
}

}  // namespace

// Replays the page's operations in their stored order, so later ones paint over earlier ones.
// Links go to the annotations, not the content. The index must be that of an existing page, and
// ImageNumbers must already have an entry for each image of the document.
void WritePageContent(PdfWriter& w, int32_t index, std::string* content, std::string* annotations) {
  const StoredPage& page = w.Doc->Pages[static_cast<size_t>(index)];
  PdfPageContent c;
  c.PageHeight = page.Height;
  std::string annots;
  const int32_t images = static_cast<int32_t>(w.Doc->Images.size());
  for (const PageOp& op : page.Ops) {
    const int32_t alpha = static_cast<int32_t>(op.Color >> 24);
    switch (op.Kind) {
      case PageOpKind::FillPolygon:
        if (!PointsValid(page, op)) break;
        if (op.Gradient) {
          const std::string name = AddAxialShading(w, c, op);
          // Set before the q: the Q would undo a gs placed inside, while the tracked opacity would
          // still claim it was in force. The alpha of the gradient's colours isn't used.
          SetPdfOpacity(w, c, 255);
          c.Text += "q\n";
          AppendPolygonPath(c, page, op, true);
          // W n makes the path the clip without painting it, and sh then fills that clip.
          c.Text += "W n /" + name + " sh Q\n";
        } else {
          SetPdfOpacity(w, c, alpha);
          c.Text += FormatPdfColor(op.Color) + " rg\n";
          AppendPolygonPath(c, page, op, true);
          c.Text += "f\n";
        }
        break;
      case PageOpKind::StrokePolygon:
        if (!PointsValid(page, op)) break;
        SetPdfOpacity(w, c, alpha);
        // The dash pattern is reset because one set by an earlier polyline stays in force.
        c.Text += FormatPdfColor(op.Color) + " RG " + N(op.Width) + " w 0 J 0 j [] 0 d\n";
        AppendPolygonPath(c, page, op, true);
        c.Text += "S\n";
        break;
      case PageOpKind::Polyline:
        if (!PointsValid(page, op)) break;
        SetPdfOpacity(w, c, alpha);
        c.Text += FormatPdfColor(op.Color) + " RG " + N(op.Width) + " w " + (op.Round ? "1 J 1 j " : "0 J 0 j ") +
                  DashPattern(op) + "\n";
        AppendPolygonPath(c, page, op, false);
        c.Text += "S\n";
        break;
      case PageOpKind::FillRect:
        SetPdfOpacity(w, c, alpha);
        c.Text += FormatPdfColor(op.Color) + " rg " + RectText(c, op) + " re f\n";
        break;
      case PageOpKind::GradientRect: {
        const std::string name = AddAxialShading(w, c, op);
        SetPdfOpacity(w, c, 255);
        c.Text += "q " + RectText(c, op) + " re W n /" + name + " sh Q\n";
        break;
      }
      case PageOpKind::Text:
        if (const std::string* s = PageString(page, op.First))
          DrawPdfText(w, c, op.Font, op.Size, op.X, op.Y, op.Ascent, op.TextWidth, op.Color, *s);
        break;
      case PageOpKind::Image:
        if (op.Image < 0 || op.Image >= images) break;
        // An image gets its object number at its first use and keeps it for later uses on any
        // page; 0 means not drawn so far.
        if (w.ImageNumbers[static_cast<size_t>(op.Image)] == 0)
          w.ImageNumbers[static_cast<size_t>(op.Image)] = NewObjectNumber(w);
        SetPdfOpacity(w, c, 255);
        if (const SDL_Surface* im = w.Doc->Images[static_cast<size_t>(op.Image)].Surface;
            im && op.SrcW > 0 && op.SrcH > 0) {
          // A part of the image, as the preview shows it: the whole image
          // scaled so that the part fills the rectangle, clipped to it.
          const float kx = op.W / op.SrcW, ky = op.H / op.SrcH;
          c.Text += "q " + RectText(c, op) + " re W n\n";
          // With SrcX 10 and SrcW 50 shown 100 wide, kx is 2: the whole image is drawn at twice
          // its size, starting 20 left of the rectangle.
          PlaceXObject(c, "Im" + std::to_string(op.Image), op.X - op.SrcX * kx, op.Y - op.SrcY * ky,
                       static_cast<float>(im->w) * kx, static_cast<float>(im->h) * ky);
          c.Text += "Q\n";
        } else {
          PlaceXObject(c, "Im" + std::to_string(op.Image), op.X, op.Y, op.W, op.H);
        }
        break;
      case PageOpKind::Clip:
        // Clips don't nest: a new one first ends the one before, and an op with Count below 1 only
        // ends it.
        if (c.ClipOpen) {
          c.Text += "Q\n";
          c.ClipOpen = false;
          // Q brings back the opacity from before the clip, so the tracked value must follow, or
          // SetPdfOpacity would skip a gs that is needed.
          c.Opacity = c.OpacityAtClip;
        }
        if (op.Count >= 1) {
          c.Text += "q " + RectText(c, op) + " re W n\n";
          c.ClipOpen = true;
          c.OpacityAtClip = c.Opacity;
        }
        break;
      case PageOpKind::PageText:
        PageTextOp(w, c, page, index, op);
        break;
      case PageOpKind::Link:
        LinkOp(w, c, page, op, annots);
        break;
      default:
        break;
    }
  }
  // Each q needs its Q before the content stream ends.
  if (c.ClipOpen) c.Text += "Q\n";
  *content = std::move(c.Text);
  *annotations = std::move(annots);
}
