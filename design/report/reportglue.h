// The pieces of a report's generated half that depend on its data sources:
// the Set members through which application code hands rows to the report
// (array, grid, host and sqlite sources) and the row accessors that read an
// array source's records. GenerateReportDesign writes each piece at its
// place; names are written as the report checker let them through.
#pragma once

#include <string>

struct VX_REPORTDEF;
struct VXREPORTDEF_SOURCE;

namespace vx {

// Appends "    select case f", one case per field of the source (numbered
// from 0) reading that field of the record r_ into v, and "    end select".
void AppendFieldSwitch(std::u16string& out, const VXREPORTDEF_SOURCE& source);

// Inside the type after the destructor's declaration: the Set declarations.
void AppendSourceDeclarations(std::u16string& out, const VX_REPORTDEF& report);
// Inside the type after loadErrors: the rows kept for masters that take
// their rows from items_source.
void AppendRowMembers(std::u16string& out, const VX_REPORTDEF& report);
// After the type: the private count and value procedures of array sources.
void AppendRowAccessors(std::u16string& out, const VX_REPORTDEF& report);
// After the destructor: the Set bodies, then SetDatabase's when the report
// has sqlite sources.
void AppendSourceBodies(std::u16string& out, const VX_REPORTDEF& report);
// Inside Prepare_ after the parameters: rows taken from items_source where
// the application handed none.
void AppendItemsSourceRows(std::u16string& out, const VX_REPORTDEF& report);

}  // namespace vx
