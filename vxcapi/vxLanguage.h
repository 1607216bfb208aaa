/* The language support of applications: what the generated appLanguages
 * module calls to register the languages of a program and choose one, and
 * what translatable forms read through vxForms_Tr. A language's table is a
 * lang/<code>.toml file: per form a table of translated texts by key. */
#ifndef VXCAPI_VXLANGUAGE_H
#define VXCAPI_VXLANGUAGE_H

#include "vxcapi/vxcapi.h"

VXCAPI_BEGIN

/* Records the forms' own language (code and name), which is then in use. */
VXCAPI void vxLanguage_SetBase(const VXSTRING* code, const VXSTRING* name);
/* Registers a language whose table is the bytes (copied) of a table file;
 * registering the code again adds a table whose texts replace the earlier
 * ones key by key. Codes compare ignoring letter case. */
VXCAPI void vxLanguage_AddData(const VXSTRING* code, const VXSTRING* name, const void* bytes, int64_t count);
/* The same with the table file at the path, read when the language is used. */
VXCAPI void vxLanguage_AddFile(const VXSTRING* code, const VXSTRING* name, const VXUSTRING* path);
/* Uses the first of the system's preferred languages that the program has
 * (language-REGION, then the language alone), stopping at the forms' own;
 * the forms' own when none; true when a registered language was chosen. */
VXCAPI VXBOOL vxLanguage_UseSystem(void);
/* Uses the language of the code (the base code: the forms' own); false,
 * changing nothing, when the program has no such language. A table that
 * does not read (no file, not TOML, a format other than 1) adds nothing. */
VXCAPI VXBOOL vxLanguage_Use(const VXUSTRING* code);
/* The code of the language in use. */
VXCAPI VXSTRING* vxLanguage_Current(void);

VXCAPI_END

#endif
