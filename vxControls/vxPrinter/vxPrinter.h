// Printing a document on the system's printers. Printers, their abilities
// and the spooling of jobs go through a spooler: CUPS here (lpstat,
// lpoptions and lp, each run from an argument vector), or a fake one that
// tests install. Pages are rasterised with the preview's own replay into
// bands of at most 16 MiB at up to 600 dpi, the bands make a raster PDF,
// and the spooler takes that file; a job with an output file writes the PDF
// there instead. Every failure lands in one process-wide text, the last
// printing error, which each public printing call first empties.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;
struct VX_PRINTDOC;

struct PrinterInfo {
  std::u16string Name;
  std::u16string Location;
  std::u16string Comment;
  bool IsDefault = false;
};

struct PrinterCaps {
  int32_t PaperCount = 0;
  std::vector<std::u16string> PaperNames;
  std::vector<float> PaperWidths;   // points
  std::vector<float> PaperHeights;  // points
  bool Duplex = false;
  bool Color = false;
};

// After each sheet: (document, sheets so far, total sheets, user data); false cancels.
using PrintProgressCallback = bool (*)(VX_PRINTDOC* doc, int32_t done, int32_t total, void* user);

struct VXPRINTJOB {
  std::u16string Printer;  // empty: the default printer
  int32_t Copies = 1;      // below 1 becomes 1 when printing starts
  bool Collate = false;
  std::u16string PageRange;  // as ParsePageRange reads it; empty: all pages
  int32_t Duplex = 0;        // 0 one-sided, 1 long edge, 2 short edge
  bool Color = true;
  std::u16string DocumentName;
  std::u16string OutputFile;   // when set, the job is written to this file
  std::string DriverSettings;  // kept for the system's own settings; unused by CUPS
  PrintProgressCallback Progress = nullptr;
  void* UserData = nullptr;
};

// A finished job as the spooler gets it.
struct SpoolRequest {
  std::u16string Printer;
  std::u16string Title;
  int32_t Copies = 1;
  bool Collate = false;
  std::string Media;      // "A4", "Letter", ... or "Custom.176x250mm"
  std::string Sides;      // "one-sided", "two-sided-long-edge", "two-sided-short-edge"
  std::string ColorMode;  // "color" or "monochrome"
};

// The system's side of printing.
struct PrintSpooler {
  virtual ~PrintSpooler() = default;
  // False with the reason when printing is not available at all.
  virtual bool Load(std::u16string* why) = 0;
  // False with the reason when the printers can't be listed.
  virtual bool Printers(std::vector<PrinterInfo>& out, std::u16string* why) = 0;
  virtual std::u16string DefaultPrinter() = 0;
  // False with the reason for an unknown printer.
  virtual bool Capabilities(std::u16string_view printer, PrinterCaps& caps, std::u16string* why) = 0;
  // Dots per inch the printer prints at; 0 when it doesn't say.
  virtual int32_t Resolution(std::u16string_view printer) = 0;
  // Each band as it is rendered (tests look at them).
  virtual void Band(int32_t sheet, int32_t top, const SDL_Surface* band, int32_t rows) {
    (void)sheet, (void)top, (void)band, (void)rows;
  }
  // Hands a raster PDF to the printer; false with the reason when the spooler refuses it.
  virtual bool Submit(const SpoolRequest& request, const std::string& pdf, std::u16string* why) = 0;
};

// The CUPS spooler, the one in use unless another is installed.
PrintSpooler* CupsSpooler();
// Installs a spooler (null: CUPS again); the next call loads it anew.
void SetPrintSpooler(PrintSpooler* spooler);

bool LoadPrintingApi();
std::u16string PrintLastError();
int32_t ListPrinters(std::vector<PrinterInfo>& out);
std::u16string DefaultPrinterName();
bool PrinterCapabilities(std::u16string_view printer, PrinterCaps& caps);
// Pages named by a range such as "1-3,5,7-", 0-based and without repeats;
// 0 (and an empty list) when it names none or is invalid.
int32_t ParsePageRange(std::u16string_view range, int32_t pageCount, std::vector<int32_t>& pages);
// True only when every sheet was rendered and the job was taken.
bool PrintDocument(VX_PRINTDOC* doc, VXPRINTJOB* job);
void InitPrintingModule();
