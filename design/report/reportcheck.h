// The report checker: decides whether a report definition can be turned
// into its generated half <report>.design.vexa. The generated module writes
// the report's module name, parameter names, source names, field names,
// relations, item types, list expressions, the data module's path and event
// handler names into vexa source as they stand, so each must be something
// that cannot carry anything else into the program. One English text per
// problem; an empty list means the definition may be generated. Nothing is
// changed and nothing is shown. Runs on its caller's thread; the definition
// must not change during the call.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct VX_REPORTDEF;

namespace vx {

// Not empty; ASCII letters, digits and "_", not starting with a digit.
bool IsName(std::u16string_view text);
// One or more names joined by single dots (customer.name).
bool IsDottedName(std::u16string_view text);
// The name, lower-cased, is a member every generated Report has.
bool IsReportMemberName(std::u16string_view name);

// The name is already taken where the generated code declares a parameter's
// field: a member every Report has, a Set member of one of the report's
// sources (SetOrders, SetOrdersGrid ...), or a local of the generated
// procedures that read the fields. Compared without regard to case.
bool IsGeneratedMemberName(const VX_REPORTDEF& report, std::u16string_view name);

// "" or what is wrong with the item_type of an array source: it is written
// as the element type of the rows array, so it must be a (dotted) type name.
// The New Report wizard refuses with the same text before a file exists.
std::u16string ArrayItemTypeProblem(std::u16string_view itemType);

// Appends the problems of the definition for the report module `moduleName`
// (the report file's name without folder and extension): the module name,
// then each parameter, each source and each event in definition order, then
// the data module. Never stops early; what is already in `messages` stays.
void ValidateReport(const VX_REPORTDEF& report, std::u16string_view moduleName, std::vector<std::u16string>& messages);

}  // namespace vx
