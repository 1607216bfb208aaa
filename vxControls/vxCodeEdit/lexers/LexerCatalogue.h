// The lexers the code editor offers, reached through Lexilla's entry points
// (CreateLexer, GetLexerCount, ... declared in Lexilla.h).
#pragma once

namespace Lexilla {
class LexerModule;
}

// Vexa source; also the "vbscript" variant without type characters.
extern Lexilla::LexerModule lmVexa;
extern Lexilla::LexerModule lmVBScript;
// TOML documents (project.toml, settings.toml).
extern Lexilla::LexerModule lmToml;
