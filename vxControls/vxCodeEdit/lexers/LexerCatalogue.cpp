// Lexilla's entry points over the catalogue of our own lexers. Only these
// lexers are linked; names not in the catalogue create nothing.

#include <cassert>
#include <cstring>
#include <string>
#include <vector>

#include "ILexer.h"
#include "Lexilla.h"

#include "LexerModule.h"
#include "CatalogueModules.h"

#include "vxControls/vxCodeEdit/lexers/LexerCatalogue.h"

namespace {

Lexilla::CatalogueModules &Catalogue() {
	static Lexilla::CatalogueModules catalogue = [] {
		Lexilla::CatalogueModules modules;
		modules.AddLexerModule(&lmVexa);
		modules.AddLexerModule(&lmVBScript);
		modules.AddLexerModule(&lmToml);
		return modules;
	}();
	return catalogue;
}

}

extern "C" {

ILexer5 *LEXILLA_CALL CreateLexer(const char *name) {
	const Lexilla::CatalogueModules &catalogue = Catalogue();
	for (unsigned int i = 0; name && i < catalogue.Count(); i++) {
		if (strcmp(catalogue.Name(i), name) == 0)
			return catalogue.Create(i);
	}
	return nullptr;
}

int LEXILLA_CALL GetLexerCount() {
	return static_cast<int>(Catalogue().Count());
}

void LEXILLA_CALL GetLexerName(unsigned int index, char *name, int buflength) {
	if (!name || buflength <= 0)
		return;
	*name = '\0';
	const char *lexerName = Catalogue().Name(index);
	if (static_cast<size_t>(buflength) > strlen(lexerName))
		strcpy(name, lexerName);
}

LexerFactoryFunction LEXILLA_CALL GetLexerFactory(unsigned int index) {
	if (index >= Catalogue().Count())
		return nullptr;
	return Catalogue().Factory(index);
}

const char *LEXILLA_CALL LexerNameFromID(int identifier) {
	const Lexilla::LexerModule *module = Catalogue().Find(identifier);
	return module ? module->languageName : nullptr;
}

const char *LEXILLA_CALL GetLibraryPropertyNames() {
	return "";
}

void LEXILLA_CALL SetLibraryProperty(const char *, const char *) {
	// No library-wide properties.
}

const char *LEXILLA_CALL GetNameSpace() {
	return "lexilla";
}

}
