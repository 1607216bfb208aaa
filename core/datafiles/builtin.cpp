// Fills the registry from the toolkit's embedded assets (fonts, pictures and
// their licences) and the IDE's own embedded data files. Kept apart so that
// programs and tests that register their own data need no assets.
#include "core/datafiles/datafiles.h"
#include "vxControls/vxAssets/vxAssets.h"

namespace vx {

void RegisterBuiltInDataFiles() {
  int32_t count = 0;
  const VX_ASSET* table = vxAssets_Table(&count);
  for (int32_t i = 0; table && i < count; ++i) RegisterDataFile(table[i].path, table[i].data, table[i].size);
  size_t own = 0;
  const DataFileEntry* files = IdeDataFiles(&own);
  RegisterDataFiles(files, own);
}

}  // namespace vx
