// Patching a project's main.vexa so that it calls the generated designer
// modules (appResources, appTheme, appGlyphs, appLanguages): each patch adds
// the module's #import and its calls around the line that starts the
// toolkit ("if vxApp_Init( options ) = false then ..."), unless the call is
// there already. The calls are only text; nothing of the toolkit runs here.
//
// Calls that set start-up options go above that statement, in the order
// resources, theme, glyphs (the theme's options would otherwise replace the
// glyph font, and a theme font may name a resource); calls that need the
// running toolkit go after the whole statement, after its "end if" when it
// opens a block, so they never land in the failure branch.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

// What a patch gives: 1 with the new text, 0 when the main file holds the
// call already, -1 when it has no line to patch around (the user is told to
// add the lines by hand).
struct MainPatch {
  int32_t code = 0;
  std::u16string text;
};

// Each takes the main file's text without carriage returns.
MainPatch PatchMainForGlyphs(std::u16string_view text);
MainPatch PatchMainForResources(std::u16string_view text);
MainPatch PatchMainForLanguages(std::u16string_view text);
MainPatch PatchMainForTheme(std::u16string_view text);

// One of the above on the main file's text as it is on disk or in its tab:
// the patch gets it with line feeds alone (a file whose lines end in CR LF
// loses its carriage returns, one whose lines end in a CR alone has them
// turned into line feeds), and a new text comes back with the file's own
// line ends, so that patching never rewrites every line of the file.
MainPatch PatchMainKeepingLineEnds(std::u16string_view text, MainPatch (*patch)(std::u16string_view));

// The message key and its English text that tell the user what to add by
// hand when a patch gives -1.
struct MainPatchMessage {
  std::u16string_view key;
  std::u16string_view english;
};
inline constexpr MainPatchMessage kGlyphsByHand{
    u"designer.glyph_main_by_hand", u"main.vexa: add appGlyphs.ApplyOptions( options ) just before vxApp_Init"};
inline constexpr MainPatchMessage kResourcesByHand{u"designer.res_main_by_hand",
                                                   u"main.vexa: add appResources.Register( ) before vxApp_Init"};
inline constexpr MainPatchMessage kLanguagesByHand{
    u"designer.lang_main_by_hand",
    u"main.vexa: add appLanguages.Register( ) and appLanguages.UseSystem( ) after vxApp_Init"};
inline constexpr MainPatchMessage kThemeByHand{
    u"designer.theme_main_by_hand", u"main.vexa: add appTheme.ApplyOptions and appTheme.Install around vxApp_Init"};

}  // namespace vx
