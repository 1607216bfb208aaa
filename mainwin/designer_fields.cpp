/*
 * Answers a design surface's request for the fields of a record type with the paths the window's
 * symbol database knows, joined by commas.
 */
#include "mainwin/designer_fields.h"

#include <string>
#include <string_view>

#include "core/symboldb/symboldb.h"
#include "design/surface/surface.h"
#include "mainwin/intel_window.h"
#include "mainwin/main_window.h"

namespace vx {
namespace {

// `data` has to be the MainWindow; InstallFieldHooks sets the function alone.
std::u16string ListFields(void* data, DesignSurface*, std::u16string_view recordType) {
  auto* w = static_cast<MainWindow*>(data);
  if (!w) return u"";
  std::u16string joined;
  for (const std::u16string& path : SymbolDb_FieldPaths(WindowCodeIntel(*w).db, recordType)) {
    if (!joined.empty()) joined += u',';
    joined += path;
  }
  return joined;
}

}  // namespace

void InstallFieldHooks(MainWindow&, DesignSurface* surface) {
  if (surface) surface->ListFieldsHook = ListFields;
}

}  // namespace vx
