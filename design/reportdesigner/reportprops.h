// The report designer's property sheet model: which rows the sheet has for
// the report, a band or an item, each row's value as text, and how a typed
// text is checked and written into the definition. The element is named by
// a selection key: "item:" or "band:" and an id, or any other text for the
// report. Measures are points whatever the report's units say.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct VX_REPORTDEF;

enum PropertyEditor : int32_t { kEditText = 0, kEditNumber = 1, kEditFlag = 2, kEditChoice = 3, kEditReadOnly = 4 };

struct ReportPropertyRow {
  std::u16string key;
  int32_t editor = kEditText;
  std::u16string choices;  // comma-separated, for a choice row
};

void AddPropertyRow(std::vector<ReportPropertyRow>* rows, std::u16string_view key, int32_t editor,
                    std::u16string_view choices = u"");
void BuildPropertyRows(const VX_REPORTDEF* def, std::u16string_view selectionKey, std::vector<ReportPropertyRow>* rows);
std::u16string GetPropertyText(const VX_REPORTDEF* def, std::u16string_view selectionKey, std::u16string_view key);
// "" when written, else the message to show; nothing changes on a message.
std::u16string SetPropertyText(VX_REPORTDEF* def, std::u16string_view selectionKey, std::u16string_view key,
                               std::u16string_view value);
bool IsReportName(std::u16string_view text);
bool IsExpressionProperty(std::u16string_view selectionKey, std::u16string_view key, bool* noTotals);
std::u16string NeedNumberMessage();
