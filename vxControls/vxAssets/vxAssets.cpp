#include "vxControls/vxAssets/vxAssets.h"

#include <cctype>
#include <string>
#include <vector>

#include "base/text.h"
#include "platform/fs.h"
#include "vxControls/vxHost/vxResource.h"

namespace {

bool EndsWithTxt(std::string_view path) {
  if (path.size() < 4) return false;
  std::string tail(path.substr(path.size() - 4));
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".txt";
}

// The folder joined with each non-empty "/" segment of the built-in path.
std::string JoinBelow(std::string_view dir, std::string_view path) {
  std::string out(dir);
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > start) {
      if (!out.empty() && out.back() != '/') out += '/';
      out.append(path.substr(start, slash - start));
    }
    start = slash + 1;
  }
  return out;
}

}  // namespace

const VX_ASSET* vxAssets_Find(std::string_view path) {
  int32_t n = 0;
  const VX_ASSET* t = vxAssets_Table(&n);
  for (int32_t i = 0; i < n; ++i)
    if (path == t[i].path) return &t[i];
  return nullptr;
}

void RegisterAssets() {
  vxResource_InitModule();
  int32_t n = 0;
  const VX_ASSET* t = vxAssets_Table(&n);
  for (int32_t i = 0; i < n; ++i) {
    if (t[i].hostKind == VX_ASSET_FONT) vxHost_AddFontData(t[i].hostName, t[i].data, t[i].size);
    if (t[i].hostKind == VX_ASSET_PICTURE) vxHost_AddResourceData(t[i].hostName, t[i].data, t[i].size);
  }
  // With no font folder configured the interface fonts resolve against the
  // program folder; these names answer there even without files on disk. No
  // italic face is carried, so italic requests get the regular face.
  const std::string dir = vx::Utf8FromUtf16(vxHost_FontDir());
  if (const VX_ASSET* regular = vxAssets_Find("fonts/Inter-Regular.ttf")) {
    vxHost_AddFontData(dir + "Inter-Regular.ttf", regular->data, regular->size);
    vxHost_AddFontData(dir + "Inter-Italic.ttf", regular->data, regular->size);
  }
  if (const VX_ASSET* bold = vxAssets_Find("fonts/Inter-Bold.ttf")) {
    vxHost_AddFontData(dir + "Inter-Bold.ttf", bold->data, bold->size);
  }
}

int RunLicencesMode(std::ostream& out) {
  int32_t n = 0;
  const VX_ASSET* t = vxAssets_Table(&n);
  std::vector<const VX_ASSET*> list;
  for (int32_t i = 0; i < n; ++i)
    if (std::string_view(t[i].path).starts_with("licences/")) list.push_back(&t[i]);
  for (int32_t i = 0; i < n; ++i) {
    std::string_view p = t[i].path;
    if (p.starts_with("fonts/") && EndsWithTxt(p)) list.push_back(&t[i]);
  }
  for (const VX_ASSET* a : list) {
    out << "==== " << a->path << " ====\n";
    std::string_view text(reinterpret_cast<const char*>(a->data), static_cast<size_t>(a->size));
    // A byte-order mark is not part of the text.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (vx::IsValidUtf8(text)) {
      out << text;
    } else {
      out << vx::Utf8FromUtf16(vx::Utf16FromUtf8(text));
    }
    out << "\n";
  }
  out.flush();
  return 0;
}

int32_t ExportAssets(std::string_view dir, int32_t* failed) {
  int32_t written = 0, bad = 0;
  int32_t n = 0;
  const VX_ASSET* t = vxAssets_Table(&n);
  for (int32_t i = 0; i < n; ++i) {
    std::string dest = JoinBelow(dir, t[i].path);
    std::string folder = dest.substr(0, dest.rfind('/'));
    bool ok = folder.empty() || vx::CreateDirAll(folder).Ok();
    ok = ok && vx::WriteAtomic(dest, std::string_view(reinterpret_cast<const char*>(t[i].data),
                                                      static_cast<size_t>(t[i].size)))
                   .Ok();
    if (ok) ++written;
    else ++bad;
  }
  if (failed) *failed = bad;
  return written;
}

int RunExportResourcesMode(std::string_view dir, std::ostream& out) {
  if (dir.empty()) {
    out << "vxEdit --export-resources DIR\n";
    out.flush();
    return 2;
  }
  int32_t failed = 0;
  int32_t written = ExportAssets(dir, &failed);
  out << "vxEdit: " << written << " files written below " << dir;
  if (failed > 0) out << ", " << failed << " could not be";
  out << "\n";
  out.flush();
  return failed > 0 ? 1 : 0;
}
