// PDF 1.7 output of a print document: one page object and content stream
// per stored page, one resource dictionary shared by all pages, the fonts
// embedded whole as Type0 fonts with the widths and ToUnicode entries of the
// glyphs used, pictures and text that can't be PDF text as image XObjects,
// opacity graphics states, axial shadings, link annotations, the document
// information and a classic cross-reference table.
#pragma once

#include <string>
#include <string_view>

struct VX_PRINTDOC;

struct PdfOptions {
  bool Compress = true;  // content streams, font files and ToUnicode maps; images always are
  std::u16string Author;
  std::u16string Subject;
};

// The whole file into `out`; false (nothing written) without a document or pages.
// Problems with single pieces of content become the document's messages.
bool WritePdf(VX_PRINTDOC* doc, std::string& out, const PdfOptions* options);
// WritePdf saved to a file as the editor saves a document (one there that
// the user may not write is refused); false when either fails.
bool vxPrintDoc_ExportPdf(VX_PRINTDOC* doc, std::u16string_view path, const PdfOptions* options);
void InitPdfModule();
