// The toolkit's own Print and Page Setup dialogs. The Print dialog edits a
// print job (printer, copies, collation, pages, two-sided, colour); the Page
// Setup dialog edits a page setup (paper, orientation, margins in the
// locale's unit, with a sketch of the page). Both are modal and hand their
// result back only when the user confirms.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vxControls/vxPrint/vxPrintDoc.h"
#include "vxControls/vxPrinter/vxPrinter.h"

struct VX_HOST;
struct VX_WIDGET;
struct VX_EVENT;

// Control ids, shared by both dialogs.
enum : int32_t {
  PD_PRINTER = 101,
  PD_PROPERTIES = 102,
  PD_STATUS = 103,
  PD_COPIES = 104,
  PD_COLLATE = 105,
  PD_ALL = 106,
  PD_CURRENT = 107,
  PD_RANGE = 108,
  PD_RANGE_TEXT = 109,
  PD_DUPLEX = 110,
  PD_COLOR = 111,
  PD_MESSAGE = 112,
  PD_CONFIRM = 113,
  PD_CANCEL = 114,
  PS_PAPER = 115,
  PS_PORTRAIT = 116,
  PS_LANDSCAPE = 117,
  PS_LEFT = 118,
  PS_TOP = 119,
  PS_RIGHT = 120,
  PS_BOTTOM = 121,
  PS_SKETCH = 122,
  PD_LAST_ID = 123,
};

struct PrintDialogRecord {
  VX_HOST* Dialog = nullptr;
  uint8_t Kind = 0;  // 0 Print, 1 Page Setup
  VX_PRINTDOC* Document = nullptr;
  int32_t PageCount = 0;
  int32_t CurrentPage = -1;
  VXPRINTJOB Job;
  PageSetup Setup{};
  std::vector<PrinterInfo> Printers;
  int32_t PrinterCount = 0;
  VX_WIDGET* Controls[PD_LAST_ID - 100] = {};
  bool Inches = false;
};

bool ShowPrintDialog(VX_HOST* owner, VX_PRINTDOC* doc, VXPRINTJOB* job, int32_t currentPage);
VX_HOST* CreatePrintDialog(VX_HOST* owner, VX_PRINTDOC* doc, const VXPRINTJOB* job, int32_t currentPage);
bool RunPrintDialog(VX_HOST* dialog, VXPRINTJOB* job);

bool ShowPageSetupDialog(VX_HOST* owner, PageSetup* setup);
VX_HOST* CreatePageSetupDialog(VX_HOST* owner, const PageSetup* setup);
bool RunPageSetupDialog(VX_HOST* dialog, PageSetup* setup);
// The page setup the Page Setup dialog's controls show now.
PageSetup ReadPageSetupControls(const PrintDialogRecord* record);
bool PaintPageSketch(VX_WIDGET* node, VX_EVENT* event);

// A control of an open dialog by its id (101 to 123); null otherwise.
VX_WIDGET* PrintDialogControl(VX_HOST* dialog, int32_t id);
// The record of an open dialog; null for other hosts.
PrintDialogRecord* PrintDialogOf(VX_HOST* dialog);
void InitPrintDialogsModule();
