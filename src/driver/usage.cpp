/*
 * Builds the version and help texts as strings and leaves printing them to the caller. The option
 * part of the help is generated from the option table: each category scans all the rows and lays
 * out its own in two columns, so a new row with a known category appears without a change here.
 * The subcommand lines are fixed text and have to be edited by hand.
 */
#include "src/driver/usage.h"

#include "src/driver/option_table.h"
#include "src/base/target.h"
#include "src/base/text.h"

namespace vexa {

std::string VersionText(std::string_view clangPath) {
  std::string out = "vexa " + std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) + "." +
                    std::to_string(kVersionPatch) + "\n";
  out += "target " + TargetName(DefaultTarget()) + "\n";
  if (!clangPath.empty()) out += "llvm " + std::string(clangPath) + "\n";
  else out += "llvm not found -- install LLVM 18 or newer, or set VEXA_CLANG\n";
  return out;
}

static constexpr const char* kSubcommandLines[] = {
    "  vexa build    build the targets of project.toml/vexa.toml, or the roots given -- cached",
    "  vexa clean    remove what 'vexa build' would write",
    "  vexa metadata print the project as JSON: targets, profiles, modules",
    "  vexa run      build one exe target, then run it with the arguments after --",
    "  vexa check    every diagnostic a build would give, through lowering; nothing written",
    "  vexa test     build the project's tests into one program and run them",
    "  vexa doc      write the API documentation of the project's modules into out/doc",
    "  (their options: --profile, --manifest, --options, -j, --message-format, --no-cache;",
    "   test's: --timeout <s>, --filter <text>, --no-run, and the program's after --)",
    "  vexa c2t      translate a C header into a vexa header: vexa c2t <in.h> [-o <out.ve>|-]",
};

std::string PrintUsage(std::string_view category) {
  // Blanks at both ends don't count, so an all-blank category gives an empty filter and with it
  // the full text, subcommands included.
  size_t b = 0, e = category.size();
  while (b < e && category[b] == ' ') ++b;
  while (e > b && category[e - 1] == ' ') --e;
  std::string filter = AsciiLower(category.substr(b, e - b));
  std::string out = "usage: vexa [options] <inputs...>\n";
  out += "       vexa <subcommand> [options] [<targets or roots...>]\n\n";
  if (filter.empty()) {
    out += "Subcommands:\n";
    for (const char* line : kSubcommandLines) out += std::string(line) + "\n";
    out += "\n";
  }
  bool shown = false;
  // Categories run from 0 to 6; a new one is listed only once this bound covers it.
  for (int cat = 0; cat <= 6; ++cat) {
    std::string heading = OptionCategoryName(cat);
    if (!filter.empty() && AsciiLower(heading).find(filter) == std::string::npos) continue;
    std::string lines;
    for (int row = 1; row < kOptionRowCount; ++row) {
      const OptionSpec& o = OptionTable(row);
      if (o.category != cat) continue;
      std::string left = o.name;
      // An attached argument follows the name directly: name -x with placeholder n gives -x<n>,
      // otherwise -x <n>. An option without an argument needs an empty placeholder, not a null
      // one, since the pointer is read here.
      if (*o.placeholder) left += std::string(o.argKind == kArgAttached ? "<" : " <") + o.placeholder + ">";
      if (left.size() < 30) left.append(30 - left.size(), ' ');
      lines += "  " + left + o.help + "\n";
    }
    // A category without rows loses its heading too and doesn't count as shown.
    if (lines.empty()) continue;
    shown = true;
    out += heading + ":\n" + lines + "\n";
  }
  if (!filter.empty() && !shown)
    out += "  (no options in a category matching '" + std::string(category) + "')\n";
  return out;
}

}  // namespace vexa
