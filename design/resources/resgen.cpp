/*
 * Builds the source text of the module that registers the resources at run time, line by line in
 * one string. Embedded entries become #embed data, the others a path looked up by a generated
 * Where_ function; Register then passes both kinds to the host under their res: reference.
 */
#include "design/formgen/fragments.h"
#include "design/formgen/gentext.h"
#include "design/formgen/source_hash.h"
#include "design/resources/resources.h"

namespace vx {

// Names and file names go into the module as vexa string literals (quotes
// doubled, backslashes kept), not in the TOML spelling of the .vxres file.
std::u16string GenerateAppResources(const ResourceDoc& doc, std::u16string_view moduleName,
                                    std::u16string_view fileName, std::u16string_view sourceText) {
  const std::u16string module(moduleName);
  std::u16string out = GeneratedFileHeader(fileName, sourceText);
  Line(out, u"#module \"" + module + u"\"");
  Line(out, u"");
  Line(out, u"#import \"vendor/vxControls/vxApp\"");
  Line(out, u"");
  Line(out, u"using vxApp");
  Line(out, u"using vxHost");
  Line(out, u"");

  bool anyEmbedded = false, anyBeside = false;
  // The conditional yields one of the two flags itself, so each entry sets the one for its kind.
  for (const ResourceEntry& e : doc.entries) (e.embed ? anyEmbedded : anyBeside) = true;
  if (anyEmbedded) {
    Line(out, u"' Inside the program.");
    // The number after gRes is the index in doc.entries, and Register below builds the same name
    // from it, so both loops must count alike. With three entries of which entry 1 is not
    // embedded, the arrays are gRes0_ and gRes2_.
    for (size_t i = 0; i < doc.entries.size(); ++i)
      if (doc.entries[i].embed)
        Line(out, u"#embed gRes" + Num(static_cast<int64_t>(i)) + u"_ " + QuoteText(u"files/" + doc.entries[i].file));
    Line(out, u"");
  }
  if (anyBeside) {
    Line(out, u"' A file not built in: beside the program in resources/ (vxEdit copies it there after a build),");
    Line(out, u"' else where the project keeps it.");
    Line(out, u"private function Where_( byref f as const ustring ) as ustring");
    Line(out, u"    dim as ustring beside = vxHost_FontDir( ) & \"resources/\" & f");
    Line(out, u"    dim as string p8 = beside");
    Line(out, u"    if SDL_GetPathInfo( strptr( p8 ), 0 ) then return beside");
    Line(out, u"    return \"" + module + u"/files/\" & f");
    Line(out, u"end function");
    Line(out, u"");
  }

  Line(out, u"' Every resource by its name (\"res:<name>\"), before vxApp_Init: a theme's font may be one.");
  // Written even without entries, so the module has a Register to call in that case too.
  Line(out, u"public sub Register( )");
  for (size_t i = 0; i < doc.entries.size(); ++i) {
    const ResourceEntry& e = doc.entries[i];
    const std::u16string ref = QuoteText(ResourceRef(e.name));
    if (e.embed) {
      const std::u16string g = u"gRes" + Num(static_cast<int64_t>(i)) + u"_";
      Line(out, u"    vxHost_AddResourceData( " + ref + u", @" + g + u"( 0 ), ubound( " + g + u" ) + 1 )");
    } else {
      Line(out, u"    vxHost_AddResourceFile( " + ref + u", Where_( " + QuoteText(e.file) + u" ) )");
    }
  }
  Line(out, u"end sub");
  return out;
}

}  // namespace vx
