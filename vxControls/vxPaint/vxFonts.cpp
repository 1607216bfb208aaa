/*
 * Builds an in-memory table of font faces by walking folders and opening each font file with
 * SDL_ttf, then answers family lookups from that table. A scan splits the folder list, collects
 * the files below each folder in name order and appends one entry per named face. A lookup walks
 * the entries in the same order, so scan order settles ties. Scan and lookup share one
 * function-local static table: a lookup before the first scan finds nothing, and each scan clears
 * the entries, so pointers into them do not survive it.
 */
#include "vxControls/vxPaint/vxFonts.h"

#include <SDL3/SDL.h>
#include <SDL3_ttf/SDL_ttf.h>

#include <algorithm>
#include <cctype>

#include "platform/fs.h"
#include "platform/os.h"

namespace {

std::vector<VX_SYSFONT>& Table() {
  static std::vector<VX_SYSFONT> t;
  return t;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which non-ASCII bytes have where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Font files below a folder (given with a trailing "/"), subfolders
// included, in name order.
void ListFontFiles(const std::string& folder, std::vector<std::string>& out, int depth) {
  if (depth > 16) return;  // a guard against symbolic-link loops
  auto listing = vx::ListDirectory(folder);
  if (!listing) return;
  std::vector<vx::DirEntry>& entries = listing.Value();
  // Sorting makes the table order, and so the ties in vxFonts_Find, independent of the order the
  // listing returns.
  std::sort(entries.begin(), entries.end(), [](const vx::DirEntry& a, const vx::DirEntry& b) { return a.name < b.name; });
  std::vector<std::string> subfolders;
  for (const vx::DirEntry& e : entries) {
    const std::string path = folder + e.name;
    if (e.isDirectory) {
      subfolders.push_back(path + "/");
      continue;
    }
    if (!e.isFile) continue;
    // The size check keeps size() - 4 from wrapping around on a shorter path.
    std::string tail = path.size() >= 4 ? Lower(path.substr(path.size() - 4)) : std::string();
    if (tail == ".ttf" || tail == ".otf" || tail == ".ttc") out.push_back(path);
  }
  for (const std::string& s : subfolders) ListFontFiles(s, out, depth + 1);
}

void ScanFile(const std::string& path) {
  const bool collection = Lower(path).ends_with(".ttc");
  SDL_PropertiesID props = SDL_CreateProperties();
  if (!props) return;
  SDL_SetStringProperty(props, TTF_PROP_FONT_CREATE_FILENAME_STRING, path.c_str());
  // Only names and flags are read from the face, so this size never reaches the table.
  SDL_SetFloatProperty(props, TTF_PROP_FONT_CREATE_SIZE_FLOAT, 12.0f);
  int faces = 1;
  for (int index = 0;; ++index) {
    SDL_SetNumberProperty(props, TTF_PROP_FONT_CREATE_FACE_NUMBER, index);
    TTF_Font* font = TTF_OpenFontWithProperties(props);
    if (!font) break;
    if (index == 0) faces = TTF_GetNumFontFaces(font);
    VX_SYSFONT f;
    const char* family = TTF_GetFontFamilyName(font);
    const char* style = TTF_GetFontStyleName(font);
    f.Family = family ? family : "";
    f.Style = style ? style : "";
    f.FixedWidth = TTF_FontIsFixedWidth(font);
    TTF_FontStyleFlags bits = TTF_GetFontStyle(font);
    f.Bold = (bits & TTF_STYLE_BOLD) != 0;
    f.Italic = (bits & TTF_STYLE_ITALIC) != 0;
    std::string lowerStyle = Lower(f.Style);
    // The style name can add a flag but not clear one: "SemiBold" contains "bold" and counts as
    // bold even when the style bit is unset.
    if (lowerStyle.find("bold") != std::string::npos) f.Bold = true;
    if (lowerStyle.find("italic") != std::string::npos || lowerStyle.find("oblique") != std::string::npos) {
      f.Italic = true;
    }
    f.File = collection ? path + "|" + f.Family : path;
    if (!f.Family.empty()) Table().push_back(std::move(f));
    TTF_CloseFont(font);
    // With three faces the loop goes on after 0 and 1 and stops after 2. Whatever the count, at
    // most 32 faces (0 to 31) are opened.
    if (!(index <= 30 && index + 1 < faces)) break;
  }
  SDL_DestroyProperties(props);
}

}  // namespace

std::string vxFonts_SystemFolders() {
  std::string list = "/usr/share/fonts";
  const std::string data = vx::GetEnvVar("XDG_DATA_HOME");
  const std::string home = vx::GetEnvVar("HOME");
  if (!data.empty()) {
    list += "\n" + data + "/fonts";
  } else if (!home.empty()) {
    list += "\n" + home + "/.local/share/fonts";
  }
  return list;
}

int vxFonts_Scan(std::string_view folders) {
  if (!TTF_WasInit()) TTF_Init();
  Table().clear();
  if (Table().capacity() < 8) Table().reserve(8);
  std::string list = folders.empty() ? vxFonts_SystemFolders() : std::string(folders);
  size_t start = 0;
  // With "a\nb" the pieces start at 0 and 2; the last one moves start to 4, past the size of 3,
  // which ends the loop.
  while (start <= list.size()) {
    size_t lf = list.find('\n', start);
    if (lf == std::string::npos) lf = list.size();
    std::string folder = list.substr(start, lf - start);
    start = lf + 1;
    if (folder.empty() || !vx::IsDirectory(folder)) continue;
    if (folder.back() != '/') folder += '/';
    std::vector<std::string> files;
    ListFontFiles(folder, files, 0);
    for (const std::string& f : files) ScanFile(f);
  }
  return static_cast<int>(Table().size());
}

namespace {

// Weight variants such as "ExtraLight" or "Medium" share the family name and
// the plain flags with the regular face; a face whose style names no weight
// is what a request for the family means.
bool IsPlainStyle(const VX_SYSFONT& f) {
  static const char* const kPlain[] = {"", "regular", "book", "normal", "roman", "bold", "italic", "oblique",
                                       "bold italic", "bold oblique", "bolditalic"};
  const std::string s = Lower(f.Style);
  for (const char* p : kPlain)
    if (s == p) return true;
  return false;
}

}  // namespace

// Falls back in steps: a plain-styled face with the wanted flags, any face with those flags, an
// upright non-bold face, then the first of the family. Asking for bold in a family of "Light" and
// "Regular" gives Regular.
std::string vxFonts_Find(std::string_view family, bool bold, bool italic) {
  const std::string want = Lower(family);
  const VX_SYSFONT* match = nullptr;
  const VX_SYSFONT* regular = nullptr;
  const VX_SYSFONT* first = nullptr;
  for (const VX_SYSFONT& f : Table()) {
    if (Lower(f.Family) != want) continue;
    if (f.Bold == bold && f.Italic == italic) {
      if (IsPlainStyle(f)) return f.File;
      if (!match) match = &f;
    }
    if (!f.Bold && !f.Italic && (!regular || (!IsPlainStyle(*regular) && IsPlainStyle(f)))) regular = &f;
    if (!first) first = &f;
  }
  if (match) return match->File;
  if (regular) return regular->File;
  if (first) return first->File;
  return {};
}

const std::vector<VX_SYSFONT>& vxFonts_Table() { return Table(); }
