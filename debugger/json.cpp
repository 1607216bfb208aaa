/*
 * Wraps a cJSON tree so that callers hold integer handles instead of pointers. Each successful
 * lookup appends its node to Handles and returns the index; Node turns a handle back into a
 * pointer, or null when it is out of range. The document owns the tree, and parsing again or
 * freeing it ends all handles given out before.
 */
#include "debugger/json.h"

#include <cjson/cJSON.h>

#include <cmath>
#include <cstdio>

namespace vx {
namespace {

cJSON* Node(JsonDocument& doc, int32_t handle) {
  if (handle < 0 || handle >= doc.HandleCount) return nullptr;
  return doc.Handles[static_cast<size_t>(handle)];
}

int32_t AddHandle(JsonDocument& doc, cJSON* node) {
  if (!node) return -1;
  // Nodes are not looked up for reuse: asking twice for one member gives two handles, and the list
  // grows until the document is freed or parsed again.
  doc.Handles.push_back(node);
  return doc.HandleCount++;
}

}  // namespace

JsonDocument::~JsonDocument() { FreeJsonDocument(*this); }

void InitJsonDocument(JsonDocument& doc) { FreeJsonDocument(doc); }

void FreeJsonDocument(JsonDocument& doc) {
  if (doc.Root) cJSON_Delete(doc.Root);
  doc.Root = nullptr;
  doc.Handles.clear();
  doc.HandleCount = 0;
}

bool ParseJsonDocument(JsonDocument& doc, std::string_view utf8) {
  FreeJsonDocument(doc);
  doc.Root = cJSON_ParseWithLength(utf8.data(), utf8.size());
  if (!doc.Root) return false;
  // The list was just emptied, so the root gets handle 0. After a failed parse handle 0 leads to
  // no node.
  AddHandle(doc, doc.Root);
  return true;
}

int32_t JsonMember(JsonDocument& doc, int32_t handle, std::string_view name) {
  cJSON* n = Node(doc, handle);
  if (!n || !cJSON_IsObject(n)) return -1;
  // cJSON needs a terminated string, which a string_view need not be.
  const std::string key(name);
  return AddHandle(doc, cJSON_GetObjectItemCaseSensitive(n, key.c_str()));
}

int32_t JsonItem(JsonDocument& doc, int32_t handle, int32_t index) {
  cJSON* n = Node(doc, handle);
  if (!n || index < 0) return -1;
  cJSON* c = n->child;
  // Children form a linked list, so the cost grows with the index. This serves objects as well as
  // arrays, and an index past the end gives -1.
  for (int32_t i = 0; c && i < index; ++i) c = c->next;
  return AddHandle(doc, c);
}

int32_t JsonCount(JsonDocument& doc, int32_t handle) {
  cJSON* n = Node(doc, handle);
  if (!n || !(cJSON_IsArray(n) || cJSON_IsObject(n))) return 0;
  return cJSON_GetArraySize(n);
}

std::string JsonText(JsonDocument& doc, int32_t handle) {
  cJSON* n = Node(doc, handle);
  if (!n) return "";
  if (cJSON_IsString(n)) return n->valuestring ? n->valuestring : "";
  if (cJSON_IsNumber(n)) {
    const double v = n->valuedouble;
    char buf[64];
    // Whole numbers print without point or exponent, 3.0 as "3", and others like 0.5 as "0.5". The
    // bound keeps llround within 64 bits.
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 9.2e18)
      std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(std::llround(v)));
    else
      std::snprintf(buf, sizeof buf, "%.16g", v);
    return buf;
  }
  if (cJSON_IsTrue(n)) return "true";
  if (cJSON_IsFalse(n)) return "false";
  return "";
}

double JsonNumber(JsonDocument& doc, int32_t handle) {
  cJSON* n = Node(doc, handle);
  if (!n) return 0.0;
  if (cJSON_IsNumber(n)) return n->valuedouble;
  if (cJSON_IsTrue(n)) return 1.0;
  return 0.0;
}

bool JsonIsTrue(JsonDocument& doc, int32_t handle) {
  cJSON* n = Node(doc, handle);
  return n && cJSON_IsTrue(n);
}

std::string JsonNodeName(JsonDocument& doc, int32_t handle) {
  cJSON* n = Node(doc, handle);
  return n && n->string ? n->string : "";
}

std::string JsonMemberText(JsonDocument& doc, int32_t handle, std::string_view name) {
  return JsonText(doc, JsonMember(doc, handle, name));
}

double JsonMemberNumber(JsonDocument& doc, int32_t handle, std::string_view name) {
  return JsonNumber(doc, JsonMember(doc, handle, name));
}

std::string JsonQuote(std::string_view utf8) {
  std::string r = "\"";
  for (unsigned char c : utf8) {
    switch (c) {
      case '"': r += "\\\""; break;
      case '\\': r += "\\\\"; break;
      case '\t': r += "\\t"; break;
      case '\n': r += "\\n"; break;
      case '\r': r += "\\r"; break;
      default:
        if (c < 32) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04X", c);
          r += buf;
        } else {
          r += static_cast<char>(c);
        }
    }
  }
  return r + "\"";
}

int64_t RoundJsonNumber(double value) {
  // The upper bound, 2^63, is itself out of range, while -2^63 still fits. Halves round away from
  // zero: 2.5 gives 3 and -2.5 gives -3.
  if (!std::isfinite(value) || value >= 9.2233720368547758e18 || value < -9.2233720368547758e18) return 0;
  return std::llround(value);
}

}  // namespace vx
