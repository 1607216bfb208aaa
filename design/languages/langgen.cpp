/*
 * Builds the source text of a vexa module that makes a program's languages known to vxLanguage.
 * The text comes out in order: imports, embedded catalogs, a helper that looks beside the program,
 * Register, and two thin wrappers for choosing a language. The languages are gone through twice,
 * once to embed and once to register, and an entry's position in the list ties the two together.
 */
#include "design/formgen/fragments.h"
#include "design/formgen/gentext.h"
#include "design/formgen/source_hash.h"
#include "design/languages/languages.h"

namespace vx {

// Texts go into the module as vexa string literals (quotes doubled,
// backslashes kept), not in the TOML spelling of the list file.
std::u16string GenerateAppLanguages(const LangTable& table, std::u16string_view moduleName,
                                    std::u16string_view fileName, std::u16string_view listText) {
  // The list's text is used for the header only; everything below comes from the table.
  std::u16string out = GeneratedFileHeader(fileName, listText);
  Line(out, u"#module \"" + std::u16string(moduleName) + u"\"");
  Line(out, u"");
  Line(out, u"#import \"vendor/vxControls/vxApp\"");
  Line(out, u"#import \"vendor/vxControls/vxLanguage\"");
  Line(out, u"");
  Line(out, u"using vxApp");
  Line(out, u"using vxHost");
  Line(out, u"using vxLanguage");
  Line(out, u"");

  bool anyEmbedded = false;
  for (const LangEntry& e : table.languages) anyEmbedded = anyEmbedded || e.embed;
  if (anyEmbedded) {
    Line(out, u"' Inside the program.");
    for (size_t k = 0; k < table.languages.size(); ++k) {
      const LangEntry& e = table.languages[k];
      // The number is the position in the whole list, not a count of embedded entries: with de
      // embedded, fr not and it embedded, the names are gLang0_ and gLang2_. Register builds the
      // same names from the same index.
      if (e.embed)
        Line(out, u"#embed gLang" + Num(static_cast<int64_t>(k)) + u"_ " + QuoteText(u"lang/" + e.code + u".toml"));
    }
    Line(out, u"");
  }

  Line(out, u"' A catalog beside the program in lang/ (vxEdit copies the ones not built in there after a");
  Line(out, u"' build); \"\" when there is none.");
  Line(out, u"private function Beside_( byref f as const ustring ) as ustring");
  Line(out, u"    dim as ustring beside = vxHost_FontDir( ) & \"lang/\" & f");
  Line(out, u"    dim as string p8 = beside");
  // Given 0 for the info pointer, SDL_GetPathInfo only tells whether the path exists.
  Line(out, u"    if SDL_GetPathInfo( strptr( p8 ), 0 ) then return beside");
  Line(out, u"    return \"\"");
  Line(out, u"end function");
  Line(out, u"");

  Line(out, u"' The forms' own language and every catalog, before a form is built.");
  Line(out, u"public sub Register( )");
  Line(out, u"    vxLanguage_SetBase( " + QuoteText(table.base) + u", " + QuoteText(table.base_name) + u" )");
  for (size_t k = 0; k < table.languages.size(); ++k) {
    const LangEntry& e = table.languages[k];
    const std::u16string id = QuoteText(e.code) + u", " + QuoteText(e.name);
    const std::u16string file = QuoteText(e.code + u".toml");
    const std::u16string beside = u"Beside_( " + file + u" )";
    // A built-in catalog is registered first, and a file of the same language beside the program
    // is then handed over after it when there is one.
    if (e.embed) {
      const std::u16string g = u"gLang" + Num(static_cast<int64_t>(k)) + u"_";
      Line(out, u"    vxLanguage_AddData( " + id + u", @" + g + u"( 0 ), ubound( " + g + u" ) + 1 )");
      Line(out, u"    if len( " + beside + u" ) then vxLanguage_AddFile( " + id + u", " + beside + u" )");
    } else {
      // A catalog that isn't built in is looked for when the program runs. With none beside the
      // program, the path under the module's folder is registered instead, such as
      // appLanguages/lang/de.toml for a module named appLanguages, and this is done without
      // testing that it exists.
      Line(out, u"    if len( " + beside + u" ) then");
      Line(out, u"        vxLanguage_AddFile( " + id + u", " + beside + u" )");
      Line(out, u"    else");
      Line(out, u"        vxLanguage_AddFile( " + id + u", " +
                    QuoteText(std::u16string(moduleName) + u"/lang/" + e.code + u".toml") + u" )");
      Line(out, u"    end if");
    }
  }
  Line(out, u"end sub");
  Line(out, u"");

  Line(out, u"' The language the system prefers, when the program has it; else the forms' own. True when one");
  Line(out, u"' of the program's languages was chosen.");
  Line(out, u"public function UseSystem( ) as boolean");
  Line(out, u"    return vxLanguage_UseSystem( )");
  Line(out, u"end function");
  Line(out, u"");
  Line(out, u"' One language by its code (" + QuoteText(table.base) + u": the forms' own). False when the program hasn't it.");
  Line(out, u"public function Use( byref code as const ustring ) as boolean");
  Line(out, u"    return vxLanguage_Use( code )");
  Line(out, u"end function");
  return out;
}

}  // namespace vx
