/*
 * Turns a stored print document into the bytes of a PDF and saves them to disk. WritePdf builds
 * everything in a PdfWriter, which hands out object numbers, records offsets and collects which
 * fonts, images and opacities the pages use. Pages are therefore written first, the shared
 * resources after them, and the cross-reference table last. Object numbers may be referred to
 * before their objects are written.
 */
#include "vxControls/vxPdf/vxPdf.h"

#include <SDL3/SDL.h>

#include <cstdio>

#include "base/text.h"
#include "platform/fs.h"
#include "vxControls/vxControl/vxControl.h"
#include "vxControls/vxPdf/vxPdfWriter.h"
#include "vxControls/vxPrint/vxPrintDoc.h"

namespace {

bool g_init = false;

}  // namespace

bool WritePdf(VX_PRINTDOC* doc, std::string& out, const PdfOptions* options) {
  if (!doc || doc->Pages.empty()) return false;
  const PdfOptions defaults;
  const PdfOptions& o = options ? *options : defaults;
  PdfWriter w;
  w.Doc = doc;
  w.Compress = o.Compress;
  w.Fonts.resize(doc->Fonts.size());
  w.ImageNumbers.assign(doc->Images.size(), 0);
  WritePdfHeader(w);
  // Reserves the fixed numbers used below: 1 catalog, 2 page tree, 3 info, 4 resources. The
  // literal references such as "2 0 R" depend on these being the first numbers handed out.
  for (int i = 0; i < 4; ++i) NewObjectNumber(w);
  const int32_t pages = static_cast<int32_t>(doc->Pages.size());
  // Page i owns number i + 5, so three pages take 5, 6 and 7. They are reserved before any content
  // gets a number, which keeps that sum valid.
  for (int32_t i = 0; i < pages; ++i) NewObjectNumber(w);
  std::string kids;
  for (int32_t i = 0; i < pages; ++i) {
    std::string content, annots;
    WritePageContent(w, i, &content, &annots);
    const int32_t contentNumber = NewObjectNumber(w);
    WritePdfStream(w, contentNumber, "", reinterpret_cast<const uint8_t*>(content.data()), content.size(), w.Compress);
    int32_t annotsNumber = 0;
    if (!annots.empty()) {
      annotsNumber = NewObjectNumber(w);
      WritePdfObject(w, annotsNumber, "[\n" + annots + "]");
    }
    const StoredPage& p = doc->Pages[static_cast<size_t>(i)];
    std::string body = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + FormatPdfNumber(p.Width) + " " +
                       FormatPdfNumber(p.Height) + "] /Resources 4 0 R /Contents " + std::to_string(contentNumber) +
                       " 0 R";
    if (annotsNumber) body += " /Annots " + std::to_string(annotsNumber) + " 0 R";
    WritePdfObject(w, i + 5, body + " >>");
    kids += std::to_string(i + 5) + " 0 R ";
  }
  std::string fonts, xobjects, states;
  // Runs after the page loop, since only then is it known which glyphs were drawn. A font without
  // a used glyph is left out of the file.
  for (auto& f : w.Fonts) {
    if (!f || !f->Parsed) continue;
    bool used = false;
    for (uint8_t u : f->UsedGlyphs) used = used || u;
    if (!used) continue;
    f->Type0Object = NewObjectNumber(w);
    WriteFontObjects(w, *f);
    fonts += "/" + f->ResourceName + " " + std::to_string(f->Type0Object) + " 0 R ";
  }
  for (size_t i = 0; i < w.ImageNumbers.size(); ++i) {
    // Zero, the value assigned at the start, means that no page asked for this image.
    if (w.ImageNumbers[i] == 0) continue;
    WriteImageXObject(w, w.ImageNumbers[i], doc->Images[i].Surface);
    xobjects += "/Im" + std::to_string(i) + " " + std::to_string(w.ImageNumbers[i]) + " 0 R ";
  }
  for (size_t i = 0; i < w.TextImages.size(); ++i) {
    WriteImageXObject(w, w.TextImages[i].second, w.TextImages[i].first);
    xobjects += "/Tx" + std::to_string(i) + " " + std::to_string(w.TextImages[i].second) + " 0 R ";
    // The writer's text images are released here, once their pixels are in the output; the
    // document's own surfaces above are left alone.
    SDL_DestroySurface(w.TextImages[i].first);
    w.TextImages[i].first = nullptr;
  }
  for (int a = 0; a < 256; ++a) {
    if (!w.UsedOpacities[static_cast<size_t>(a)]) continue;
    // Alpha bytes become PDF's 0 to 1 range: 255 gives 1, and 51 gives 0.2 under the name /GA51.
    const std::string v = FormatPdfNumber(a / 255.0);
    states += "/GA" + std::to_string(a) + " << /Type /ExtGState /ca " + v + " /CA " + v + " >> ";
  }
  std::string resources = "<< /ProcSet [/PDF /Text /ImageB /ImageC]";
  if (!fonts.empty()) resources += " /Font << " + fonts + ">>";
  if (!xobjects.empty()) resources += " /XObject << " + xobjects + ">>";
  if (!states.empty()) resources += " /ExtGState << " + states + ">>";
  if (!w.Shadings.empty()) resources += " /Shading << " + w.Shadings + ">>";
  // Every page points at this one object, so it lists the resources of the whole document.
  WritePdfObject(w, 4, resources + " >>");
  WritePdfObject(w, 2, "<< /Type /Pages /Count " + std::to_string(pages) + " /Kids [" + kids + "] >>");
  WritePdfObject(w, 1, "<< /Type /Catalog /Pages 2 0 R >>");
  WritePdfObject(w, 3, PdfInfoBody(doc->Title, o.Author, o.Subject));
  WritePdfTrailer(w);
  out.append(w.Out);
  return true;
}

bool vxPrintDoc_ExportPdf(VX_PRINTDOC* doc, std::u16string_view path, const PdfOptions* options) {
  std::string bytes;
  if (!WritePdf(doc, bytes, options)) return false;
  return SavePdfFile(path, bytes, nullptr);
}

bool SavePdfFile(std::u16string_view path, std::string_view bytes, std::u16string* why) {
  // The atomic write alone would rename over a read-only file wherever its
  // folder is writable; SaveFile asks first, and a failed save still
  // leaves an earlier file whole.
  auto saved = vx::SaveFile(vx::Utf8FromUtf16(path), bytes, "");
  // The reason is written only on failure; on success the caller's string keeps its old content.
  if (!saved && why) *why = vx::Utf16FromUtf8(saved.Failure());
  return saved.Ok();
}

// The second line is a PDF comment whose four bytes above 127 mark the file as binary for tools
// that would otherwise treat it as text.
void WritePdfHeader(PdfWriter& w) { AppendBytes(w, "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n"); }

std::string PdfInfoBody(std::u16string_view title, std::u16string_view author, std::u16string_view subject) {
  std::string info = "<< /Producer (vexa vxControls vxPdf)";
  if (!title.empty()) info += " /Title " + PdfTextString(vx::Utf8FromUtf16(title));
  if (!author.empty()) info += " /Author " + PdfTextString(vx::Utf8FromUtf16(author));
  if (!subject.empty()) info += " /Subject " + PdfTextString(vx::Utf8FromUtf16(subject));
  return info + " >>";
}

void WritePdfTrailer(PdfWriter& w) {
  // Taken before the table is appended, because startxref must give the position of the word
  // "xref" itself.
  const size_t xref = w.Out.size();
  // The count includes the free entry 0, so seven objects give "0 8" here and /Size 8 in the
  // trailer.
  std::string table = "xref\n0 " + std::to_string(w.ObjectCount + 1) + "\n0000000000 65535 f \n";
  char entry[32];
  for (int32_t n = 1; n <= w.ObjectCount; ++n) {
    // Each entry must be exactly 20 bytes, as readers find them by multiplication: ten digits,
    // space, five digits, space, "n", space, newline. Dropping the space before the newline would
    // shift every later entry.
    std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(w.Offsets[static_cast<size_t>(n)]));
    table += entry;
  }
  AppendBytes(w, table);
  AppendBytes(w, "trailer\n<< /Size " + std::to_string(w.ObjectCount + 1) + " /Root 1 0 R /Info 3 0 R >>\nstartxref\n" +
                     std::to_string(xref) + "\n%%EOF\n");
}

void InitPdfModule() {
  if (!vxControl_BeginInit(&g_init)) return;
  InitPrintDocModule();
  vxControl_PushFinaliser(vxControl_NoFinaliser);
}
