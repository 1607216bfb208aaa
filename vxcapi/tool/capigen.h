// The generator of the toolkit's interface for vexa programs (vxcapi_gen):
// the C headers and shims of the catalogued controls, and the vexa module of
// every C header, generated and written by hand alike.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "vxcapi/tool/capimodel.h"

struct ControlDef;

namespace vxcapigen {

// Every file the generator writes, by its path below the source folder
// `root`, from the controls given (the catalogue's, or a test's) and the
// hand-written headers in root/vxcapi: the controls' C headers,
// vxcapi/shim_generated.cpp and .h, and pkg/vendor/vxControls/<M>/<M>.vexa
// for each module. Throws std::runtime_error on a header it cannot read.
std::map<std::string, std::string> GenerateFiles(const std::string& root, const std::vector<const ControlDef*>& controls);

// The vexa module of each module, by module name: of each module model
// given (the generated ones) and of each C header read into one (module
// name -> header text, the common vxcapi.h among them); <M>_more.h adds to
// module <M>, and vxcapi.h goes into vxHost.
std::map<std::string, std::string> VexaModules(const std::map<std::string, std::string>& headers,
                                               const std::map<std::string, HeaderModule>& models = {});

}  // namespace vxcapigen
