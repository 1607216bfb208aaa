/* The program's languages: the forms' own one and the translated tables of
 * the others (vxEdit's lang/<code>.toml: per form a table of text keys, such
 * as "Button1.Text", and their translations), built into the program or read
 * from files. vxForms_Tr gives the chosen language's text of a key, and the
 * forms' own text while the forms' language is chosen or the table has none.
 * The generated appLanguages module makes these calls. */
#ifndef VXCAPI_VXLANGUAGE_H
#define VXCAPI_VXLANGUAGE_H

#include "vxcapi/vxcapi.h"
#include "vxcapi/vxHost.h"

VXCAPI_BEGIN

/* The forms' own language; chosen until another is. */
VXCAPI void vxLanguage_SetBase(const VXSTRING* code, const VXSTRING* name);
/* A language whose table is the bytes of its .toml file; the bytes are borrowed. */
VXCAPI void vxLanguage_AddData(const VXSTRING* code, const VXSTRING* name, const void* data, int64_t size);
/* A language whose table is the file at the path; after vxLanguage_AddData
 * of the same code, the file is read in place of the data. */
VXCAPI void vxLanguage_AddFile(const VXSTRING* code, const VXSTRING* name, const VXSTRING* path);
/* Chooses the first of the system's preferred languages that the program
 * has (codes compared without regard to case, "pt-BR" before "pt"), else the
 * forms' own; true when the system's language was found. */
VXCAPI VXBOOL vxLanguage_UseSystem(void);
/* Chooses a language by code (the forms' own code included); false, and
 * nothing changed, when the program has not got it or its table does not read. */
VXCAPI VXBOOL vxLanguage_Use(const VXSTRING* code);
/* The chosen language's code. */
VXCAPI VXSTRING* vxLanguage_Current(void);

VXCAPI_END

#endif
