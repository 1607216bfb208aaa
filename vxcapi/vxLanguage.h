/* The language support of applications: what the generated appLanguages
 * module calls to register the languages of a program and choose one, and
 * what translatable forms read through vxForms_Tr. A language's table is a
 * lang/<code>.toml file: per form a table of translated texts by key. */
#ifndef VXCAPI_VXLANGUAGE_H
#define VXCAPI_VXLANGUAGE_H

#include "vxcapi/vxcapi.h"

VXCAPI_BEGIN

VXCAPI void vxLanguage_SetBase(const VXSTRING* code, const VXSTRING* name);
VXCAPI void vxLanguage_AddData(const VXSTRING* code, const VXSTRING* name, const void* bytes, int64_t count);
VXCAPI void vxLanguage_AddFile(const VXSTRING* code, const VXSTRING* name, const VXUSTRING* path);
VXCAPI VXBOOL vxLanguage_UseSystem(void);
VXCAPI VXBOOL vxLanguage_Use(const VXUSTRING* code);
VXCAPI VXSTRING* vxLanguage_Current(void);

VXCAPI_END

#endif
