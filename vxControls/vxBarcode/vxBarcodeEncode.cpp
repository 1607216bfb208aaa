// Encoding through zint's vector output, copied into a BarcodeSymbol in
// modules. The zint symbol lives only during one encoding.
#include <zint.h>

#include <algorithm>
#include <string>

#include "base/text.h"
#include "vxControls/vxBarcode/vxBarcode.h"

namespace {

// zint's EAN symbology takes both EAN-13 and EAN-8 and tells them apart by
// the number of digits, so the digit count is fixed here for each; a number
// that carries its check digit goes to the variant that verifies it (plain
// EAN would read eight digits as an EAN-13 number).
constexpr int32_t kZintEan = BARCODE_EANX;
constexpr int32_t kZintEanWithCheck = BARCODE_EANX_CHK;

struct SymbologyRow {
  int32_t zint;
  int32_t eanDigits;  // digits without the check digit (EAN only), else 0
};

// One row per VXBC_ number, in order.
constexpr SymbologyRow kSymbologies[kBarcodeSymbologies] = {
    {kZintEan, 12},               // VXBC_EAN13
    {kZintEan, 7},                // VXBC_EAN8
    {BARCODE_UPCA, 0},            // VXBC_UPCA
    {BARCODE_UPCE, 0},            // VXBC_UPCE
    {BARCODE_ISBNX, 0},           // VXBC_ISBN
    {BARCODE_CODE128, 0},         // VXBC_CODE128
    {BARCODE_GS1_128, 0},         // VXBC_GS1_128
    {BARCODE_CODE39, 0},          // VXBC_CODE39
    {BARCODE_EXCODE39, 0},        // VXBC_CODE39_EXT
    {BARCODE_CODE93, 0},          // VXBC_CODE93
    {BARCODE_C25INTER, 0},        // VXBC_ITF
    {BARCODE_ITF14, 0},           // VXBC_ITF14
    {BARCODE_CODABAR, 0},         // VXBC_CODABAR
    {BARCODE_QRCODE, 0},          // VXBC_QR
    {BARCODE_MICROQR, 0},         // VXBC_MICRO_QR
    {BARCODE_DATAMATRIX, 0},      // VXBC_DATAMATRIX
    {BARCODE_DATAMATRIX, 0},      // VXBC_GS1_DATAMATRIX (GS1 mode)
    {BARCODE_PDF417, 0},          // VXBC_PDF417
    {BARCODE_PDF417COMP, 0},      // VXBC_PDF417_COMPACT
    {BARCODE_AZTEC, 0},           // VXBC_AZTEC
};

// Newer zint returns 1 when it had to cut the human-readable text; this one
// has no name for it.
constexpr int32_t kZintWarnHrtTruncated = 1;

int32_t StatusOf(int32_t code, bool gs1) {
  switch (code) {
    case 0: return VXBC_STATUS_OK;
    case kZintWarnHrtTruncated: return VXBC_STATUS_WARN_NONCOMPLIANT;
    case ZINT_WARN_INVALID_OPTION: return VXBC_STATUS_WARN_OPTION;
    case ZINT_WARN_USES_ECI: return VXBC_STATUS_WARN_ECI;
    case ZINT_WARN_NONCOMPLIANT: return gs1 ? VXBC_STATUS_INVALID_GS1 : VXBC_STATUS_WARN_NONCOMPLIANT;
    case ZINT_ERROR_TOO_LONG: return VXBC_STATUS_TOO_LONG;
    case ZINT_ERROR_INVALID_DATA: return VXBC_STATUS_INVALID_DATA;
    case ZINT_ERROR_INVALID_CHECK: return VXBC_STATUS_INVALID_CHECK;
    case ZINT_ERROR_INVALID_OPTION: return VXBC_STATUS_INVALID_OPTION;
    case ZINT_ERROR_NONCOMPLIANT: return VXBC_STATUS_INVALID_GS1;
    default: return VXBC_STATUS_CANNOT_ENCODE;
  }
}

bool IsGs1(const BarcodeOptions& o) {
  return o.Symbology == VXBC_GS1_128 || o.Symbology == VXBC_GS1_DATAMATRIX || o.Gs1;
}

// EAN-13 takes 12 digits (13 with its check digit), EAN-8 7 (8); shorter
// numbers are padded with leading zeros, an add-on after "+" is kept. The
// zint symbology for the number, or 0 when it is longer than EAN holds.
int32_t FixEanDigits(std::string* data, int32_t digits) {
  const size_t plus = data->find('+');
  std::string main = data->substr(0, plus);
  const std::string addOn = plus == std::string::npos ? std::string() : data->substr(plus);
  if (main.size() > size_t(digits) + 1) return 0;
  if (main.size() == size_t(digits) + 1) return kZintEanWithCheck;
  if (main.size() < size_t(digits)) main.insert(0, size_t(digits) - main.size(), '0');
  *data = main + addOn;
  return kZintEan;
}

void SetOptions(zint_symbol* z, const BarcodeOptions& o) {
  const auto set = [](int* field, int32_t value) {
    if (value > 0) *field = value;
  };
  switch (o.Symbology) {
    case VXBC_CODE39:
    case VXBC_CODE39_EXT:
    case VXBC_ITF:
    case VXBC_CODABAR:
      if (o.CheckDigit) z->option_2 = 1;
      break;
    case VXBC_QR:
    case VXBC_MICRO_QR:
      set(&z->option_1, o.EccLevel);
      set(&z->option_2, o.SymbolSize);
      if (o.Mask > 0) z->option_3 = o.Mask * 256;
      break;
    case VXBC_DATAMATRIX:
    case VXBC_GS1_DATAMATRIX:
      set(&z->option_2, o.SymbolSize);
      if (o.SquareOnly) z->option_3 = DM_SQUARE;
      break;
    case VXBC_PDF417:
    case VXBC_PDF417_COMPACT:
      // zint counts security levels from 0; the control's level 0 means automatic.
      if (o.EccLevel > 0) z->option_1 = o.EccLevel - 1;
      set(&z->option_2, o.SymbolSize);
      break;
    case VXBC_AZTEC:
      set(&z->option_1, o.EccLevel);
      set(&z->option_2, o.SymbolSize);
      break;
    default:
      break;
  }
  if (o.Symbology >= VXBC_QR && o.Eci > 0) z->eci = o.Eci;
  if (o.Symbology == VXBC_ITF || o.Symbology == VXBC_ITF14) {
    switch (o.Bearer) {
      case VXBC_BEARER_BOX:
        z->output_options |= BARCODE_BOX;
        z->border_width = 5;
        break;
      case VXBC_BEARER_TOPBOTTOM:
        z->output_options |= BARCODE_BIND;
        z->border_width = 5;
        break;
      case VXBC_BEARER_NONE:
        z->output_options |= BARCODE_BIND;
        z->border_width = 0;
        break;
      default:
        break;
    }
  }
}

void CopyVector(const zint_symbol* z, BarcodeSymbol* s) {
  const zint_vector* v = z->vector;
  if (!v) return;
  s->Width = v->width;
  s->Height = v->height;
  s->BarsHeight = z->height;
  for (const zint_vector_rect* r = v->rectangles; r; r = r->next) s->Bars.push_back({r->x, r->y, r->width, r->height});
  for (const zint_vector_hexagon* h = v->hexagons; h; h = h->next)
    s->Hexagons.push_back({h->x, h->y, h->diameter, h->rotation});
  for (const zint_vector_circle* c = v->circles; c; c = c->next) s->Circles.push_back({c->x, c->y, c->diameter, c->width});
  for (const zint_vector_string* t = v->strings; t; t = t->next) {
    // zint's length counts characters; the text itself is NUL-terminated UTF-8.
    const char* text = t->text ? reinterpret_cast<const char*>(t->text) : "";
    s->Texts.push_back({t->x, t->y, t->fsize, t->halign, vx::Utf16FromUtf8(text)});
  }
}

void FinishGeometry(const zint_symbol* z, BarcodeSymbol* s) {
  const float bb = (z->output_options & 7) ? float(z->border_width) : 0.0f;
  if (s->Is2D) {
    s->BearerWidth = 0;
    s->BarsHeight = 0;
    return;
  }
  if (s->Bars.empty()) {
    s->BearerWidth = s->BarsHeight = s->Height = 0;
    return;
  }
  float bottom = 0;
  for (const BarcodeBar& b : s->Bars) bottom = std::max(bottom, b.Y + b.Height);
  s->BearerWidth = bb;
  if (s->BarsHeight <= 0) s->BarsHeight = bottom - bb;
  s->Height = bottom;
}

}  // namespace

std::u16string_view vxBarcode_StatusMessage(int32_t status) {
  switch (status) {
    case VXBC_STATUS_TOO_LONG: return u"Too much data";
    case VXBC_STATUS_INVALID_DATA: return u"Invalid data";
    case VXBC_STATUS_INVALID_CHECK: return u"Wrong check digit";
    case VXBC_STATUS_INVALID_OPTION: return u"Invalid option";
    case VXBC_STATUS_INVALID_GS1: return u"Invalid GS1 data";
    default: return status >= 16 ? u"Cannot encode" : u"";
  }
}

BarcodeSymbol vxBarcode_Encode(const BarcodeOptions& o, std::u16string_view data) {
  BarcodeSymbol s;
  s.Status = VXBC_STATUS_OK;
  s.Is2D = o.Symbology >= VXBC_QR && o.Symbology <= VXBC_AZTEC;
  s.IsEanUpc = o.Symbology >= VXBC_EAN13 && o.Symbology <= VXBC_ISBN;
  if (data.empty()) {
    s.Status = VXBC_STATUS_NO_DATA;
    return s;
  }
  if (o.Symbology < 0 || o.Symbology >= kBarcodeSymbologies || !ZBarcode_ValidID(kSymbologies[o.Symbology].zint)) {
    s.Status = VXBC_STATUS_INVALID_OPTION;
    s.ErrorText = u"Unknown symbology";
    return s;
  }
  const SymbologyRow& row = kSymbologies[o.Symbology];
  std::string bytes = vx::Utf8FromUtf16(data);
  int32_t zintId = row.zint;
  if (row.eanDigits > 0) {
    zintId = FixEanDigits(&bytes, row.eanDigits);
    if (zintId == 0) {
      s.Status = VXBC_STATUS_TOO_LONG;
      s.ErrorText = vx::Utf16FromUtf8("Input too long (" + std::to_string(row.eanDigits + 1) + " digits at most)");
      return s;
    }
  }
  zint_symbol* z = ZBarcode_Create();
  if (!z) {
    s.Status = VXBC_STATUS_CANNOT_ENCODE;
    return s;
  }
  z->symbology = zintId;
  z->scale = 0.5f;  // one vector unit per module
  z->show_hrt = o.TextMode != VXBC_TEXT_NONE ? 1 : 0;
  const bool gs1 = IsGs1(o);
  if (gs1) {
    z->input_mode = GS1_MODE;
    if (!bytes.empty() && bytes[0] == '(') z->input_mode |= GS1PARENS_MODE;
  } else {
    z->input_mode = UNICODE_MODE;
  }
  if (o.Escapes) z->input_mode |= ESCAPE_MODE;
  z->output_options = o.QuietZone ? BARCODE_QUIET_ZONES : BARCODE_NO_QUIET_ZONES;
  SetOptions(z, o);
  const int code = ZBarcode_Encode_and_Buffer_Vector(z, reinterpret_cast<const unsigned char*>(bytes.data()),
                                                     int(bytes.size()), 0);
  s.Status = StatusOf(code, gs1);
  s.ErrorText = vx::Utf16FromUtf8(z->errtxt);
  if (code < 5 && s.Status < 16) {
    CopyVector(z, &s);
    FinishGeometry(z, &s);
  }
  ZBarcode_Delete(z);
  return s;
}
