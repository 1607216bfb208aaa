// The report code generator: turns a report definition into the text of its
// generated half <report>.design.vexa, the module that declares the typed
// `Report` of the report. The layout is not copied into the text: the module
// embeds the .vxreport file's bytes and loads the definition from them.
//
// Callers run ValidateReport (reportcheck.h) first and generate only a
// definition that passed: the generator writes names, types, relations,
// list expressions and the data module's path as they stand and reports
// nothing. The same inputs always give the same text. Pure: runs on its
// caller's thread; the definition must not change during the call.
#pragma once

#include <string>
#include <string_view>

struct VX_REPORTDEF;

namespace vx {

// The whole generated text, every line ended by one LF. moduleName is the
// report file's name without folder and extension (Sales), fileName its name
// with extension (Sales.vxreport), reportText the file's text, of which only
// the source hash is used.
std::u16string GenerateReportDesign(const VX_REPORTDEF& report, std::u16string_view moduleName,
                                    std::u16string_view fileName, std::u16string_view reportText);

// The handler text of the first event named exactly `eventName`, "" when
// no event has that name.
std::u16string EventHandlerOf(const VX_REPORTDEF& report, std::u16string_view eventName);

}  // namespace vx
