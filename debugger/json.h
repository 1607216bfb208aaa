// A read-only view of one parsed JSON text through integer node handles:
// 0 is the root, -1 no node, so a failed lookup runs through a chain of
// lookups without checks. Every message of the debug adapter is read this way.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct cJSON;

namespace vx {

struct JsonDocument {
  cJSON* Root = nullptr;
  std::vector<cJSON*> Handles;
  int32_t HandleCount = 0;

  JsonDocument() = default;
  JsonDocument(const JsonDocument&) = delete;
  JsonDocument& operator=(const JsonDocument&) = delete;
  ~JsonDocument();
};

void InitJsonDocument(JsonDocument& doc);
void FreeJsonDocument(JsonDocument& doc);
bool ParseJsonDocument(JsonDocument& doc, std::string_view utf8);
int32_t JsonMember(JsonDocument& doc, int32_t handle, std::string_view name);
int32_t JsonItem(JsonDocument& doc, int32_t handle, int32_t index);
int32_t JsonCount(JsonDocument& doc, int32_t handle);
std::string JsonText(JsonDocument& doc, int32_t handle);
double JsonNumber(JsonDocument& doc, int32_t handle);
bool JsonIsTrue(JsonDocument& doc, int32_t handle);
// The name under which a node sits in its object; "" for other nodes.
std::string JsonNodeName(JsonDocument& doc, int32_t handle);
std::string JsonMemberText(JsonDocument& doc, int32_t handle, std::string_view name);
double JsonMemberNumber(JsonDocument& doc, int32_t handle, std::string_view name);
// The JSON string literal of a UTF-8 text.
std::string JsonQuote(std::string_view utf8);
// A JSON number rounded to the nearest integer; 0 outside the 64-bit range.
int64_t RoundJsonNumber(double value);

}  // namespace vx
