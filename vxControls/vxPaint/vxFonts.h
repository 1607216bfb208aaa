// Installed system fonts: a table of faces (family, style, file, flags) built
// by scanning font folders, and lookup of a family in a style. Scans only on
// request; the application scans once, the first time it needs a system font.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct VX_SYSFONT {
  std::string Family;  // never empty in the table
  std::string Style;   // possibly empty
  std::string File;    // full path; for a face of a collection, path "|" family
  bool FixedWidth;
  bool Bold;
  bool Italic;
};

// The default folders joined by LF: the system font folder and the user's own,
// both scanned with their subfolders.
std::string vxFonts_SystemFolders();
// Rebuilds the table from the LF-separated folders (empty: the defaults); the number of faces.
int vxFonts_Scan(std::string_view folders);
// The File of the best face of the family (case-insensitive), or empty.
std::string vxFonts_Find(std::string_view family, bool bold, bool italic);
// The current table, in scan order.
const std::vector<VX_SYSFONT>& vxFonts_Table();
