// Fuzz target: a project's .vxglyphs file comes from disk and hand edits,
// so no text may crash or hang its reader, and what the reader accepts must
// write a text that reads again to the same fonts and codes and writes the
// same text. What it feeds is driven too, as the glyph build does: numbering
// the glyphs (old codes kept, new ones in the Private Use Area and never a
// reserved one), finding each font's file (a project font never outside the
// project), and building the one glyph font, which must read again.
//
// The fonts lie in a private folder made once per process: two small fonts
// of the fonts corpus as stock fonts of a package folder and as project
// fonts, plus a link from the project's fonts folder to a font outside it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/text.h"
#include "core/glyphfont/glyphfont.h"
#include "design/glyphs/glyphs.h"
#include "fuzz_files.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "vxControls/vxFormUtils/vxFormUtils.h"
#include "vxControls/vxHost/vxResource.h"

namespace {

// Enough glyphs to cross a reserved code point and several fonts, few
// enough that each input stays fast.
constexpr size_t kMaxCodeSpecs = 16;

// Specs the seeds' fonts answer (the corpus fonts hold A, g and e-acute).
const char16_t* const kFormSpecs[] = {u"Fluent:0041", u"fluent:0067", u"Material:0041", u"Tri:00E9",
                                      u"Cff:0041",    u"Link:0041",   u"Tri:0041",      u"Fluent:F13D"};

struct Places {
  std::string library;  // the package folder with vendor/vxControls/fonts
  std::string project;  // the project folder, resolved
  std::string folder;   // its appGlyphs folder
  std::string built;    // where the built font is written to be read again
};

std::string CorpusFont(const char* name) {
  auto bytes = vx::ReadFileBytes(std::string(VX_SOURCE_DIR) + "/fuzz/corpus/fonts/" + name);
  if (!bytes) std::abort();
  return bytes.Value();
}

void Put(const std::string& path, const std::string& bytes) {
  if (!vx::CreateDirAll(vx::ParentDir(path)) || !vx::WriteAtomic(path, bytes)) std::abort();
}

const Places& Folders() {
  static const Places places = [] {
    const std::string root = vxfuzz::FuzzDir() + "/glyphs";
    const std::string ttf = CorpusFont("triangles.ttf");
    const std::string otf = CorpusFont("cff_tag.otf");
    Places p;
    p.library = root + "/pkg";
    const std::string stock = p.library + "/vendor/vxControls/fonts/";
    Put(stock + "FluentSystemIcons-Regular.ttf", ttf);
    Put(stock + "FluentSystemIcons-LICENSE.txt", "licence\n");
    Put(stock + "MaterialIcons-Regular.ttf", otf);
    const std::string project = root + "/project";
    p.folder = project + "/appGlyphs";
    Put(p.folder + "/fonts/tri.ttf", ttf);
    Put(p.folder + "/fonts/cff.otf", otf);
    Put(root + "/outside.ttf", ttf);
    std::error_code ignored;
    std::filesystem::create_symlink(root + "/outside.ttf", p.folder + "/fonts/link.ttf", ignored);
    p.project = vx::ResolvedPath(project);
    p.built = root + "/glyphs.ttf";
    return p;
  }();
  return places;
}

bool SameDoc(const vx::GlyphFontsDoc& a, const vx::GlyphFontsDoc& b) {
  if (a.fonts.size() != b.fonts.size() || a.codes.size() != b.codes.size()) return false;
  for (size_t i = 0; i < a.fonts.size(); ++i)
    if (a.fonts[i].key != b.fonts[i].key) return false;
  for (size_t i = 0; i < a.codes.size(); ++i)
    if (a.codes[i].key != b.codes[i].key || a.codes[i].value != b.codes[i].value) return false;
  return true;
}

// Numbering keeps every code and only numbers anew a spec whose code is not
// a number (in place); each new number is past every number the file gave,
// in the Private Use Area, given once, and never a code point the toolkit
// draws its own icons at.
void Number(vx::GlyphFontsDoc& doc, const std::vector<std::u16string>& specs) {
  const ValueList before = doc.codes;
  const bool added = vx::NumberGlyphs(doc, specs);
  if (doc.codes.size() < before.size()) __builtin_trap();
  int64_t highest = 0;
  for (const KeyValue& e : before) highest = std::max(highest, vx::GlyphCodeValue(e.value));
  std::vector<int64_t> given;
  for (size_t i = 0; i < doc.codes.size(); ++i) {
    if (i < before.size()) {
      if (doc.codes[i].key != before[i].key) __builtin_trap();
      if (doc.codes[i].value == before[i].value) continue;
      if (vx::GlyphCodeValue(before[i].value) > 0) __builtin_trap();
    }
    given.push_back(vx::GlyphCodeValue(doc.codes[i].value));
    if (vx::GlyphCodeOf(doc, doc.codes[i].key) != given.back()) __builtin_trap();
  }
  if (added != !given.empty()) __builtin_trap();
  const std::vector<int32_t>& reserved = vx::ReservedGlyphCodes();
  std::sort(given.begin(), given.end());
  for (size_t i = 0; i < given.size(); ++i) {
    const int64_t v = given[i];
    if (v < 0xE000 || v > 0xF8FF || v <= highest || (i > 0 && v == given[i - 1])) __builtin_trap();
    if (std::find(reserved.begin(), reserved.end(), v) != reserved.end()) __builtin_trap();
  }
}

// A font file the plan takes is a stock font of the package, a file beside
// the program (the build folder: left out here, it holds no fonts) or a
// file inside the project, never one a link leads out to.
void Build(const vx::GlyphFontsDoc& doc, const std::vector<std::u16string>& specs, const Places& p) {
  std::vector<SubsetGlyph> planned, requests;
  std::vector<std::string> licences;
  vx::PlanGlyphFont(doc, specs, p.folder, p.library, planned, licences);
  for (const SubsetGlyph& g : planned) {
    const std::string file = vx::U8(g.Font);
    if (!vx::IsRegularFile(file)) __builtin_trap();
    if (vx::IsBelowFolder(file, p.library) || vx::IsBelowFolder(vx::ResolvedPath(file), p.project))
      requests.push_back(g);
    else if (!vx::IsBelowFolder(file, vx::U8(vxHost_FontDir())))
      __builtin_trap();
  }
  for (const std::string& l : licences)
    if (!vx::IsRegularFile(l)) __builtin_trap();
  std::string bytes;
  std::u16string message;
  if (!SubsetTrueTypeFont(requests, u"Fuzz Glyphs", bytes, message)) return;
  Put(p.built, bytes);
  FontFile again;
  if (!ReadFontFile(vx::U16(p.built), again, message)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InitFontSubsetModule();
  const Places& places = Folders();
  const std::u16string text = vx::U16(std::string_view(reinterpret_cast<const char*>(data), size));
  vx::GlyphFontsDoc doc;
  std::u16string failure;
  if (!vx::ReadGlyphsToml(text, doc, failure)) {
    if (failure.empty()) __builtin_trap();
    return 0;
  }
  const std::u16string written = vx::WriteGlyphsToml(doc);
  vx::GlyphFontsDoc again;
  if (!vx::ReadGlyphsToml(written, again, failure) || !SameDoc(doc, again)) __builtin_trap();
  if (vx::WriteGlyphsToml(again) != written) __builtin_trap();
  if (!vx::GenerateAppGlyphs(written).starts_with(u"' GENERATED by the vxEdit Form Designer from appGlyphs.vxglyphs."))
    __builtin_trap();

  std::vector<std::u16string> specs;
  for (const KeyValue& e : doc.codes) {
    if (specs.size() == kMaxCodeSpecs) break;
    specs.push_back(e.key);
  }
  for (const char16_t* s : kFormSpecs) specs.push_back(s);
  Number(doc, specs);
  Build(doc, specs, places);
  return 0;
}
