// The project's first [target.<name>] table with the program's command line
// from [run], as the project dialogs edit it, written back by changing only
// the keys whose values changed; and the texts of the Windows resource
// script and application manifest.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace vx::build {

// (In its own namespace: core/project has a smaller target record of its own.)
struct ProjectTarget {
  std::u16string name;
  std::u16string output;
  std::u16string options;  // each item quoted, joined with spaces
  std::u16string copyTo;   // items joined with ";"
  std::u16string commandLine;
  bool hasResourceFile = false;
  // The table's `kind` ('dll', 'lib', ...): read for the hint of where the
  // build writes the file, never written back.
  std::u16string kind;
  bool operator==(const ProjectTarget&) const = default;
};

Result<ProjectTarget> ReadProjectTarget(std::u16string_view projectText);
std::u16string ApplyTargetChanges(std::u16string_view projectText, const ProjectTarget& read,
                                  const ProjectTarget& edited);
std::u16string UpdateTargetString(std::u16string_view text, std::u16string_view table, std::u16string_view key,
                                  std::u16string_view oldValue, std::u16string_view newValue);
std::u16string UpdateTargetList(std::u16string_view text, std::u16string_view table, std::u16string_view key,
                                const std::vector<std::u16string>& oldItems,
                                const std::vector<std::u16string>& newItems);
std::vector<std::u16string> SplitSemicolonList(std::u16string_view text);
std::u16string ResourceFileText();
// The manifest with `name` inserted, XML-escaped so that a name holding <, &
// or a quote still gives a well-formed file.
std::u16string ManifestText(std::u16string_view name);
// "&", "<", ">", '"' and "'" as XML entities.
std::u16string XmlEscape(std::u16string_view text);

}  // namespace vx::build
