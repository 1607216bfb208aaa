// A report whose image item is drawn on each of 3 rows, for two pictures
// that are small files and huge pictures: a 200-megapixel PNG (66,666,667 x
// 3 pixels of one colour, about 600 KB), past the pixel limit, and an
// 8192 x 8192 PNG, at the limit. Each report is laid out in a process of
// its own; the figure is its peak resident size above that of the same
// report with no image. The first must be refused from its header, with
// the preview's message, before anything is decoded; the second is kept
// at the size it is drawn (300 dpi of a 2 x 1 inch box) and decoded once.
#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/text.h"
#include "bench/verdict.h"
#include "vxControls/vxAssets/vxAssets.h"
#include "vxControls/vxPrint/vxPrintDoc.h"
#include "vxControls/vxReportSqlite/vxReportSqlite.h"

namespace {

void Put32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += char((v >> shift) & 0xFF);
}

void Chunk(FILE* f, const char* type, const std::string& data) {
  std::string c;
  Put32(c, uint32_t(data.size()));
  c += type;
  c += data;
  Put32(c, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(c.data() + 4), uInt(c.size() - 4))));
  std::fwrite(c.data(), 1, c.size(), f);
}

// An RGB PNG of one colour (black), written row by row so the bench never
// holds the picture itself.
bool WritePng(const std::string& path, uint32_t width, uint32_t height) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fwrite("\x89PNG\r\n\x1a\n", 1, 8, f);
  std::string header;
  Put32(header, width);
  Put32(header, height);
  header += std::string("\x08\x02\x00\x00\x00", 5);
  Chunk(f, "IHDR", header);
  z_stream z{};
  deflateInit(&z, 9);
  const std::vector<unsigned char> zeros(size_t{1} << 20, 0);
  std::vector<unsigned char> out(size_t{1} << 20);
  auto feed = [&](size_t n, bool last) {
    z.next_in = const_cast<Bytef*>(zeros.data());
    z.avail_in = uInt(n);
    do {
      z.next_out = out.data();
      z.avail_out = uInt(out.size());
      deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
      const size_t made = out.size() - z.avail_out;
      if (made) Chunk(f, "IDAT", std::string(reinterpret_cast<char*>(out.data()), made));
    } while (z.avail_out == 0 || (last && z.avail_in > 0));
  };
  const uint64_t total = uint64_t(height) * (1 + uint64_t(width) * 3);  // a filter byte a row, then RGB
  for (uint64_t left = total; left > 0;) {
    const size_t n = size_t(std::min<uint64_t>(left, zeros.size()));
    left -= n;
    feed(n, left == 0);
  }
  deflateEnd(&z);
  Chunk(f, "IEND", "");
  return std::fclose(f) == 0;
}

// The report: 3 rows, each drawing the picture fitted into a 2 x 1 inch box.
std::string Report(const std::string& image) {
  std::string text =
      "format = 1\n[report]\ntitle = \"Pictures\"\n"
      "[[source]]\nname = \"r\"\nkind = \"sqlite\"\nsql = \"select n from rows\"\n"
      "[[source.field]]\nname = \"n\"\nkind = \"int\"\n"
      "[[band]]\nid = \"d\"\nkind = \"detail\"\nheight = 80\n"
      "[[item]]\nid = \"n\"\nband = \"d\"\nkind = \"field\"\nexpr = \"[n]\"\nrect = [0, 0, 40, 14]\n";
  if (!image.empty())
    text += "[[item]]\nid = \"p\"\nband = \"d\"\nkind = \"image\"\ntext = \"" + image + "\"\nrect = [50, 0, 144, 72]\n";
  return text;
}

// Lays the report out in this (child) process. Exit code 0 when the
// document says what it should: `refused` wants the message that the
// picture is too large, otherwise the picture drawn on every row from one
// decoding kept at the drawn size.
int LayOut(const std::string& image, bool refused) {
  SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "offscreen");
  SDL_Init(SDL_INIT_VIDEO);
  TTF_Init();
  RegisterAssets();
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  sqlite3_exec(db, "create table rows (n integer); insert into rows values (1), (2), (3)", nullptr, nullptr, nullptr);
  std::u16string errors;
  VX_REPORTDEF* def = vxReportDef_LoadText(vx::U16(Report(image)), &errors);
  if (!def) return 3;
  vxReportSqlite_BindDef(def, u"r", db);
  VX_PRINTDOC* doc = vxReportDef_CreateDoc(def, &errors);
  if (!doc) return 3;
  while (GeneratePages(doc, 100)) {
  }
  const std::u16string says = vxPrintDoc_Messages(doc);
  if (!says.empty()) std::printf("  the preview says: %s\n", vx::U8(says).c_str());
  int code = 0;
  if (refused) {
    code = says.find(u"more than an image may have") != std::u16string::npos && doc->Images.empty() ? 0 : 2;
  } else if (!image.empty()) {
    const bool once = doc->Images.size() == 1;
    const bool small = once && doc->Images[0].Surface->w <= 600 && doc->Images[0].Surface->h <= 600;
    std::printf("  kept: %zu picture(s)%s\n", doc->Images.size(),
                once ? (" of " + std::to_string(doc->Images[0].Surface->w) + " x " +
                        std::to_string(doc->Images[0].Surface->h) + " pixels")
                           .c_str()
                     : "");
    code = once && small && says.empty() ? 0 : 2;
  }
  std::fflush(stdout);
  vxPrintDoc_Destroy(doc);
  vxReportDef_Destroy(def);
  sqlite3_close(db);
  return code;
}

struct Peak {
  double mib = 0;
  int code = -1;
};

// The peak resident size of a child that lays the report out.
Peak Measure(const std::string& image, bool refused) {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) _exit(LayOut(image, refused));
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return {};
  return {double(usage.ru_maxrss) / 1024.0, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

}  // namespace

int main() {
  char folder[] = "/tmp/vxbench-image-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  const std::string huge = std::string(folder) + "/wide.png", limit = std::string(folder) + "/square.png";
  if (!WritePng(huge, 66666667, 3) || !WritePng(limit, 8192, 8192)) return 1;
  const Peak none = Measure("", false);
  std::printf("report of 3 rows without a picture: peak %.1f MiB\n", none.mib);
  struct Case {
    const char* what;
    const std::string& path;
    bool refused;
    double goalMib;
  } cases[] = {
      {"200-megapixel PNG on 3 rows (refused)", huge, true, 16},
      {"8192 x 8192 PNG on 3 rows (kept at 300 x 300)", limit, false, 16},
  };
  for (const Case& c : cases) {
    FILE* f = std::fopen(c.path.c_str(), "rb");
    std::fseek(f, 0, SEEK_END);
    const long bytes = std::ftell(f);
    std::fclose(f);
    std::printf("%s: a file of %ld KB\n", c.what, bytes / 1024);
    const Peak p = Measure(c.path, c.refused);
    std::printf("  peak %.1f MiB, %.1f MiB above the report without it; %s\n", p.mib, p.mib - none.mib,
                p.code == 0 ? "the document is as it should be" : "the document is NOT as it should be");
    benchverdict::AtMost(std::string(c.what) + ": peak above the report without it", p.mib - none.mib, c.goalMib,
                         "MiB");
    benchverdict::AtMost(std::string(c.what) + ": wrong outcomes", p.code == 0 ? 0 : 1, 0, "");
  }
  std::remove(huge.c_str());
  std::remove(limit.c_str());
  rmdir(folder);
  return benchverdict::Finish();
}
