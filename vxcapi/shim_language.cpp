// vxLanguage: the languages of an application and the translation of form
// texts (vxForms_Tr).
#include "vxControls/vxLanguage/vxLanguage.h"
#include "vxcapi/shim.h"
#include "vxcapi/shim_events.h"

namespace capi {
#include "vxcapi/vxLanguage.h"
}  // namespace capi

using namespace vxcapi;

namespace {

std::u16string UIn(const capi::VXUSTRING* text) { return text ? LentUText(*text) : std::u16string(); }

}  // namespace

namespace capi {

void vxLanguage_SetBase(const VXSTRING* code, const VXSTRING* name) { ::vxLanguage_SetBase(In(code), In(name)); }

void vxLanguage_AddData(const VXSTRING* code, const VXSTRING* name, const void* bytes, int64_t count) {
  ::vxLanguage_AddData(In(code), In(name), static_cast<const uint8_t*>(bytes), count);
}

void vxLanguage_AddFile(const VXSTRING* code, const VXSTRING* name, const VXUSTRING* path) {
  ::vxLanguage_AddFile(In(code), In(name), UIn(path));
}

VXBOOL vxLanguage_UseSystem(void) { return R(::vxLanguage_UseSystem()); }

VXBOOL vxLanguage_Use(const VXUSTRING* code) { return R(::vxLanguage_Use(UIn(code))); }

VXSTRING* vxLanguage_Current(void) { return Out(::vxLanguage_Current()); }

VXSTRING* vxForms_Tr(const VXSTRING* key, const VXSTRING* text) {
  return Out(::vxLanguage_Translate(In(key), In(text)));
}

}  // namespace capi
