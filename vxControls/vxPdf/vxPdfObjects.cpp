/*
 * Turns finished pieces into PDF syntax: numbered objects and streams appended to one output
 * buffer, plus the numbers, colours and text strings that go inside them. A number is taken with
 * NewObjectNumber before the object is written, so an object can refer to one that comes later in
 * the file. Each object's byte position is recorded as its header is appended, so bytes already in
 * the buffer must not move. The last two functions add to a page's content stream instead and keep
 * track of its current opacity.
 */
#include <SDL3/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "vxControls/vxPdf/vxDeflate.h"
#include "vxControls/vxPdf/vxPdfWriter.h"

PdfFont::~PdfFont() {
  if (Owned && Data) SDL_free(const_cast<uint8_t*>(Data));
}

PdfWriter::~PdfWriter() {
  for (auto& t : TextImages) SDL_DestroySurface(t.first);
}

int32_t NewObjectNumber(PdfWriter& w) {
  w.ObjectCount += 1;
  // Offsets is indexed by the object number itself, so it holds one entry more than the highest
  // number; 0 stands for an object not written yet.
  if (w.Offsets.size() <= static_cast<size_t>(w.ObjectCount)) w.Offsets.resize(static_cast<size_t>(w.ObjectCount) + 1, 0);
  return w.ObjectCount;
}

void AppendBytes(PdfWriter& w, std::string_view bytes) {
  // Growing to at least double the capacity keeps many small appends from copying the whole file
  // each time.
  if (w.Out.capacity() < w.Out.size() + bytes.size())
    w.Out.reserve(std::max({w.Out.size() + bytes.size(), w.Out.capacity() * 2, size_t{4096}}));
  w.Out.append(bytes);
}

namespace {

void BeginObject(PdfWriter& w, int32_t number) {
  // The offset has to be taken before the header is appended, as it must point at the object's
  // number.
  if (number > 0 && static_cast<size_t>(number) < w.Offsets.size())
    w.Offsets[static_cast<size_t>(number)] = static_cast<int64_t>(w.Out.size());
  AppendBytes(w, std::to_string(number) + " 0 obj\n");
}

}  // namespace

void WritePdfObject(PdfWriter& w, int32_t number, std::string_view body) {
  BeginObject(w, number);
  AppendBytes(w, body);
  AppendBytes(w, "\nendobj\n");
}

void WritePdfStream(PdfWriter& w, int32_t number, std::string_view entries, const uint8_t* data, size_t length,
                    bool compress) {
  BeginObject(w, number);
  // An empty stream is written plain with /Length 0, even when compression is asked for.
  if (length > 0 && compress) {
    std::string packed;
    DeflateZlib(data, length, packed);
    AppendBytes(w, "<< " + std::string(entries) + " /Length " + std::to_string(packed.size()) +
                       " /Filter /FlateDecode >>\nstream\n");
    AppendBytes(w, packed);
  } else {
    AppendBytes(w, "<< " + std::string(entries) + " /Length " + std::to_string(length) + " >>\nstream\n");
    AppendBytes(w, std::string_view(reinterpret_cast<const char*>(data), length));
  }
  AppendBytes(w, "\nendstream\nendobj\n");
}

std::string FormatPdfNumber(double v) {
  // Written into a buffer by hand: every coordinate of every page passes here.
  int64_t m = std::llrint(v * 1000.0);
  char buf[32];
  char* end = buf + sizeof buf;
  char* at = end;
  const bool negative = m < 0;
  // Negated as unsigned, since the lowest int64_t has no positive counterpart.
  uint64_t u = negative ? 0 - static_cast<uint64_t>(m) : static_cast<uint64_t>(m);
  int frac = static_cast<int>(u % 1000);
  u /= 1000;
  if (frac != 0) {
    int digits = 3;
    while (frac % 10 == 0) {
      frac /= 10;
      --digits;
    }
    for (int i = 0; i < digits; ++i) {
      *--at = static_cast<char>('0' + frac % 10);
      frac /= 10;
    }
    *--at = '.';
  }
  do {
    *--at = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u != 0);
  if (negative && !(at[0] == '0' && at + 1 == end)) *--at = '-';
  return std::string(at, static_cast<size_t>(end - at));
}

std::string FormatPdfColor(uint32_t c) {
  return FormatPdfNumber(((c >> 16) & 0xFF) / 255.0) + " " + FormatPdfNumber(((c >> 8) & 0xFF) / 255.0) + " " +
         FormatPdfNumber((c & 0xFF) / 255.0);
}

std::vector<uint32_t> DecodePdfUtf8(std::string_view s) {
  std::vector<uint32_t> out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const uint8_t b = static_cast<uint8_t>(s[i]);
    if (b < 0x80) {
      out.push_back(b);
      i += 1;
      continue;
    }
    int more = 0;
    uint32_t cp = 0;
    if (b >= 0xC0 && b <= 0xDF) {
      more = 1;
      cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      more = 2;
      cp = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF7) {
      more = 3;
      cp = b & 0x07;
    } else {
      out.push_back(0xFFFD);
      i += 1;
      continue;
    }
    i += 1;
    bool ok = true;
    for (int k = 0; k < more; ++k) {
      // The byte that breaks a sequence is not consumed but decoded afresh: E2 41 gives U+FFFD and
      // then "A".
      if (i >= s.size() || (static_cast<uint8_t>(s[i]) & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (static_cast<uint8_t>(s[i]) & 0x3F);
      i += 1;
    }
    out.push_back(ok ? cp : 0xFFFD);
  }
  return out;
}

std::string PdfTextString(std::string_view utf8) {
  std::string s = "<FEFF";
  char buf[8];
  auto unit = [&](uint32_t u) {
    std::snprintf(buf, sizeof buf, "%04X", u & 0xFFFF);
    s += buf;
  };
  for (uint32_t cp : DecodePdfUtf8(utf8)) {
    if (cp >= 0x10000) {
      // U+1F600 becomes the surrogate pair D83D DE00.
      unit(((cp - 0x10000) >> 10) + 0xD800);
      unit((cp & 0x3FF) | 0xDC00);
    } else {
      unit(cp);
    }
  }
  return s + ">";
}

void SetPdfOpacity(PdfWriter& w, PdfPageContent& page, int32_t opacity) {
  if (opacity == page.Opacity) return;
  w.UsedOpacities[static_cast<size_t>(opacity & 0xFF)] = true;
  page.Text += "/GA" + std::to_string(opacity) + " gs\n";
  page.Opacity = opacity;
}

void PlaceXObject(PdfPageContent& page, std::string_view name, float x, float y, float width, float height) {
  // An image XObject fills the unit square, so the matrix scales it and moves its lower left
  // corner: on a page 800 high, y 100 and height 50 give 650.
  page.Text += "q " + FormatPdfNumber(width) + " 0 0 " + FormatPdfNumber(height) + " " + FormatPdfNumber(x) + " " +
               FormatPdfNumber(page.PageHeight - (y + height)) + " cm /" + std::string(name) + " Do Q\n";
}
