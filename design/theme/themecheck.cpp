/*
 * Collects complaints about a theme document as texts, going on after each one and leaving the
 * document unchanged. CheckTheme passes on what the reader noted, then judges the values
 * themselves, and hands each table of control colours, whether the theme's own or one inside a
 * style, to CheckControlColors for a test against the control catalogue. ThemeMessageText stands
 * apart from that run and formats one stored reader message for display.
 */
#include <string>

#include "base/text.h"
#include "core/i18n/i18n.h"
#include "core/textcase/textcase.h"
#include "design/formcheck/formnames.h"
#include "design/formfile/tables.h"
#include "design/formgen/gentext.h"
#include "design/theme/theme.h"
#include "design/theme/themegen.h"
#include "vxControls/vxCatalog/vxCatalog.h"

namespace vx {
namespace {

// A type's colours must be colour slots of a type that has any.
void CheckControlColors(const ThemeControlColors& record, const std::u16string& context,
                        std::vector<std::u16string>& out) {
  // An unknown type ends the check with one message, since its colour names could not be looked up
  // anyway.
  const ControlDef* def = LookupControlType(record.type);
  if (!def || def->ColorSlots.empty()) {
    out.push_back(context + u": '" + record.type + u"' is not a control with theme colours");
    return;
  }
  for (const KeyValue& colour : record.colors)
    if (FindColorSlot(def, colour.key) < 0)
      out.push_back(context + u": " + record.type + u" has no colour '" + colour.key + u"'");
}

}  // namespace

std::u16string ThemeMessageText(const ThemeDoc& doc, size_t index, std::u16string_view fileName) {
  if (index >= doc.messages.size()) return {};
  const int64_t line = index < doc.messageLines.size() ? doc.messageLines[index] : 0;
  if (line <= 0) return std::u16string(fileName) + u": " + doc.messages[index];
  return FormatText(Translate(u"designer.theme_at_line", u"{0}, line {1}: {2}"),
                    {fileName, U16(std::to_string(line)), doc.messages[index]});
}

void CheckTheme(const ThemeDoc& doc, std::vector<std::u16string>& out) {
  for (const std::u16string& m : doc.messages) out.push_back(m);
  if (TrimSpaces(doc.name).empty()) out.push_back(u"the theme has no name");
  if (doc.uiFontSize < 0) out.push_back(u"fonts.ui: size can't be negative");
  // A built-in font is copied into fonts/ under its own file name, which the
  // generated module's #embed line then names.
  if (doc.embed)
    for (const std::u16string& name : EmbeddedFontNames(doc).names)
      if (!CanBeEmbedded(name))
        out.push_back(u"fonts: a font built in has no double quote or control character in its name");
  if (doc.cornerRadius < -1) out.push_back(u"shape: CornerRadius is -1 (the control's own) or more");
  if (doc.borderWidth < -1) out.push_back(u"shape: BorderWidth is -1 (the control's own) or more");
  for (const ThemeControlColors& record : doc.controls) CheckControlColors(record, u"controls." + record.type, out);
  for (size_t i = 0; i < doc.styles.size(); ++i) {
    const ThemeStyle& style = doc.styles[i];
    if (!IsIdentifier(style.name) || style.name.size() >= 32)
      out.push_back(u"styles: '" + style.name + u"' is not a style name");
    // Only earlier styles are compared, so a pair is reported once, at the later one. ASCII case
    // is ignored: "Card" and "card" clash.
    for (size_t j = 0; j < i; ++j)
      if (LowerAscii(doc.styles[j].name) == LowerAscii(style.name))
        out.push_back(u"styles: '" + style.name + u"' is there twice");
    for (const ThemeControlColors& record : style.controls)
      CheckControlColors(record, u"styles." + style.name + u"." + record.type, out);
  }
}

}  // namespace vx
