/*
 * Turns design files into generated source text, in memory first, and compares or writes the
 * result on disk. RegenerateDesignFiles drives a whole run: CollectDesignFiles gathers the paths,
 * GenerateFromDesignFile reads each one, and GenerateFromDesignText picks the generator by the
 * name's ending. Each generator reads, then checks, then generates, and sets `ok` only when the
 * check found nothing, so a caller has either a text or messages. The one state shared between
 * calls here is the glyph code table, which must be set before a form is generated and is emptied
 * afterwards.
 */
#include "design/formtree/formtree.h"

#include <map>

#include "base/text.h"
#include "core/textcase/textcase.h"
#include "design/codebehind/codebehind.h"
#include "core/textstream/textstream.h"
#include "base/toml/tomlget.h"
#include "design/formcheck/formcheck.h"
#include "design/formfile/formtoml.h"
#include "design/formgen/formgen.h"
#include "design/formgen/source_hash.h"
#include "design/languages/languages.h"
#include "design/report/reportcheck.h"
#include "design/report/reportgen.h"
#include "design/resources/resources.h"
#include "design/theme/theme.h"
#include "design/theme/themegen.h"
#include "platform/fs.h"
#include "platform/path.h"
#include "vxControls/vxReportDef/vxReportDef.h"

namespace vx {
namespace {

// Only the name is lowered, so `ending` must be given in lower case. The size test comes first
// because the subtraction would wrap around for a name shorter than the ending.
bool EndsWithIgnoringCase(const std::string& name, std::string_view ending) {
  return name.size() >= ending.size() && LowerAscii(std::string_view(name).substr(name.size() - ending.size())) == ending;
}

// The name up to its last dot.
std::string Stem(const std::string& name) {
  // Only the last ending goes: "a.b.vxform" gives "a.b", and a name without a dot is returned
  // whole.
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

void Report(DesignOutput& out, const std::string& path, std::u16string_view text) {
  out.messages.push_back(U16(path) + u": " + std::u16string(text));
}

// The design file's whole text, or a "can't be read" message in `out`.
bool ReadDesignText(const std::string& path, std::u16string& text, DesignOutput& out) {
  auto read = ReadText(path);
  if (!read) {
    Report(out, path, u"can't be read");
    return false;
  }
  text = std::move(read.Value().text);
  return true;
}

// A reader that fails without saying why would print nothing at all.
std::u16string ReasonOrDefault(const std::u16string& reason, std::u16string_view fallback) {
  // The fallback is used only for an empty reason; a reader's own text always takes precedence.
  return reason.empty() ? std::u16string(fallback) : reason;
}

// The text of a generated file on disk, "" when no regular file is there.
std::u16string ExistingGeneratedText(const std::string& path) {
  // A file that can't be read also gives "", so to the comparison it looks the same as a missing
  // one.
  const FileFacts facts = QueryFile(path, false);
  if (!facts.exists || !facts.isRegular) return u"";
  auto read = ReadText(path);
  return read ? read.Value().text : std::u16string();
}

}  // namespace

bool IsDesignFileName(const std::string& name) {
  return EndsWithIgnoringCase(name, ".vxform") || EndsWithIgnoringCase(name, ".vxtheme") ||
         EndsWithIgnoringCase(name, ".vxreport") || EndsWithIgnoringCase(name, ".vxlang") ||
         EndsWithIgnoringCase(name, ".vxres");
}

// Only the disk side loses its carriage returns, so `text` must already have bare line feeds to
// compare equal. A missing file counts as an empty text and therefore differs from any generated
// text that is not empty.
bool IsGeneratedFileCurrent(const std::string& path, std::u16string_view text) {
  return RemoveCarriageReturns(ExistingGeneratedText(path)) == text;
}

// Writes only to a regular file or a new one: a link at the generated
// file's place may lead anywhere, so it is never written through.
Result<void, std::string> WriteGeneratedFile(const std::string& path, std::u16string_view text) {
  // A path where nothing exists passes both tests and is created by the save. The directory test
  // stands before the regular-file test because a directory is not a regular file either and would
  // otherwise get the less exact reason.
  const FileFacts facts = QueryFile(path, false);
  if (facts.isDirectory) return Failed<std::string>{std::string(FsErrorText(FsErrorKind::IsADirectory))};
  if (facts.exists && !facts.isRegular) return Failed<std::string>{std::string(FsErrorText(FsErrorKind::NotRegularFile))};
  FsError error;
  auto written = SaveFile(path, Utf8FromUtf16(text), "", &error);
  if (!written) return Failed<std::string>{std::string(FsErrorText(error.kind))};
  return {};
}

namespace {

// The path up to the last dot of its file name.
std::string PathStem(const std::string& path) {
  const size_t dot = path.rfind('.');
  const size_t slash = path.rfind(kPathSeparator);
  // A dot counts only after the last separator. With "/" as separator, "a.b/main" stays whole,
  // while "a.b/main.vxform" gives "a.b/main".
  const bool dotInName = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return dotInName ? path.substr(0, dot) : path;
}

}  // namespace

std::string GeneratedFilePath(const std::string& designPath) { return PathStem(designPath) + ".design.vexa"; }

std::string UserHalfPath(const std::string& formPath) { return PathStem(formPath) + ".vexa"; }

// Appends to `paths` without clearing it, which is what lets the recursion gather a whole tree
// into one vector.
void CollectDesignFiles(const std::string& folder, std::vector<std::string>& paths) {
  auto listed = ListDirectory(folder);
  if (!listed) return;
  for (const DirEntry& entry : listed.Value()) {
    // Links are dropped before the directory test, so a link that points back up the tree can't
    // make the recursion endless. The empty-name test also covers the `entry.name[0]` below.
    if (entry.isLink || entry.name.empty()) continue;
    const std::string path = JoinPath(folder, entry.name);
    if (entry.isDirectory) {
      if (entry.name == "out" || entry.name == "bin" || entry.name[0] == '.') continue;
      CollectDesignFiles(path, paths);
    } else if (entry.isFile && IsDesignFileName(entry.name)) {
      paths.push_back(path);
    }
  }
}

// Climbs one folder at a time from the form's folder. The nearest glyph file decides: if it can't
// be read or parsed the result is an empty table, and the search does not go on to a higher one.
std::vector<GlyphCodeEntry> FindGlyphCodes(const std::string& formPath) {
  const std::string formFolder = ParentDir(formPath);
  std::string folder = formFolder.empty() ? std::string(".") : formFolder;
  const std::string glyphFile = std::string("appGlyphs") + kPathSeparator + "appGlyphs.vxglyphs";
  for (;;) {
    const std::string glyphs = JoinPath(folder, glyphFile);
    if (IsRegularFile(glyphs)) {
      std::vector<GlyphCodeEntry> table;
      auto text = ReadText(glyphs);
      if (!text) return table;
      auto parsed = ParseTomlText(text.Value().text);
      if (!parsed) return table;
      for (const StringPair& pair : GetStringPairs(parsed.Value(), "codes")) table.push_back({pair.key, pair.text, 0});
      return table;
    }
    // Tested after the glyph file, so the project folder itself is still searched before the climb
    // ends there.
    if (IsRegularFile(JoinPath(folder, "project.toml")) || IsRegularFile(JoinPath(folder, "vexa.toml"))) return {};
    const std::string parent = ParentDir(folder);
    // A root may be its own parent; without the comparison the loop would never end there.
    if (parent.empty() || parent == folder) return {};
    folder = parent;
  }
}

std::vector<std::u16string> LoadErrorMessages(const std::string& path, std::u16string_view errors,
                                              std::u16string_view fallback) {
  DesignOutput out;
  // The added line feed ends the last line, so the find below always succeeds. "a\n\nb" gives "a",
  // "" and "b". An empty text leaves a single line feed, the loop does not run and the fallback is
  // reported; a text that already ends in a line feed gets no extra message for it.
  std::u16string rest = std::u16string(errors) + u"\n";
  while (rest.size() > 1) {
    const size_t lf = rest.find(u'\n');
    Report(out, path, rest.substr(0, lf));
    rest.erase(0, lf + 1);
  }
  if (out.messages.empty()) Report(out, path, fallback);
  return out.messages;
}

DesignOutput GenerateFromDesignFile(const std::string& path) {
  DesignOutput out;
  std::u16string text;
  if (!ReadDesignText(path, text, out)) return out;
  return GenerateFromDesignText(path, text);
}

// Any name without one of the four endings tested here is treated as a form, so the caller must
// filter names beforehand if that matters. Once InitFormDoc has run, each way out passes through
// FreeFormDoc; a new early return has to do the same.
DesignOutput GenerateFromDesignText(const std::string& path, const std::u16string& text) {
  if (EndsWithIgnoringCase(path, ".vxtheme")) return GenerateFromThemeText(path, text);
  if (EndsWithIgnoringCase(path, ".vxreport")) return GenerateFromReportText(path, text);
  if (EndsWithIgnoringCase(path, ".vxlang")) return GenerateFromLanguagesText(path, text);
  if (EndsWithIgnoringCase(path, ".vxres")) return GenerateFromResourcesText(path, text);
  DesignOutput out;
  const std::string name = LastName(path);
  const std::u16string stem = U16(Stem(name));
  FormDoc form;
  InitFormDoc(form);
  std::u16string error;
  if (!ParseFormToml(text, form, error)) {
    Report(out, path, ReasonOrDefault(error, u"can't be read as a form"));
    FreeFormDoc(form);
    return out;
  }
  std::vector<std::u16string> messages;
  ValidateForm(form, stem, messages);
  // One message is enough to stop generation, but all of them are reported, so a form's mistakes
  // show up in one run.
  if (!messages.empty()) {
    for (const std::u16string& m : messages) Report(out, path, m);
    FreeFormDoc(form);
    return out;
  }
  // Each form sees only its own project's glyph codes.
  SetGlyphCodeTable(FindGlyphCodes(path));
  out.text = GenerateFormDesign(form, stem, U16(name), text);
  // The generator takes the codes from this shared table, not from an argument. Emptying it keeps
  // this form's codes from reaching whatever is generated next.
  SetGlyphCodeTable({});
  // Built for every valid form, whether or not the file exists; RegenerateDesignFiles decides if
  // it is written. The other kinds leave it empty.
  out.userHalf = NewUserHalf(form, stem);
  out.ok = true;
  FreeFormDoc(form);
  return out;
}

DesignOutput GenerateFromThemeFile(const std::string& path) {
  DesignOutput out;
  std::u16string text;
  if (!ReadDesignText(path, text, out)) return out;
  return GenerateFromThemeText(path, text);
}

DesignOutput GenerateFromThemeText(const std::string& path, const std::u16string& text) {
  DesignOutput out;
  ThemeDoc theme;
  std::u16string failure;
  if (!ReadThemeToml(text, theme, failure)) {
    Report(out, path, ReasonOrDefault(failure, u"can't be read as a theme"));
    return out;
  }
  std::vector<std::u16string> problems;
  CheckTheme(theme, problems);
  for (const std::u16string& m : problems) Report(out, path, m);
  // With problems present `text` stays empty and `ok` false, so no partial module can reach the
  // disk.
  if (problems.empty()) {
    // The fonts a theme builds in are copied only when it is saved in the IDE.
    const std::string name = LastName(path);
    out.text = GenerateAppTheme(theme, U16(Stem(name)), U16(name), text);
    out.ok = true;
  }
  FreeThemeDoc(theme);
  return out;
}

DesignOutput GenerateFromReportFile(const std::string& path) {
  DesignOutput out;
  std::u16string text;
  if (!ReadDesignText(path, text, out)) return out;
  return GenerateFromReportText(path, text);
}

DesignOutput GenerateFromReportText(const std::string& path, const std::u16string& text) {
  DesignOutput out;
  std::u16string errors;
  VX_REPORTDEF* report = vxReportDef_LoadText(text, &errors);
  if (!report) {
    // The loader's error text may hold several lines, so it is split into one message per line
    // instead of going through Report as a whole.
    out.messages = LoadErrorMessages(path, errors, u"can't be read as a report");
    return out;
  }
  const std::string name = LastName(path);
  const std::u16string stem = U16(Stem(name));
  std::vector<std::u16string> messages;
  ValidateReport(*report, stem, messages);
  for (const std::u16string& m : messages) Report(out, path, m);
  if (messages.empty()) {
    out.text = GenerateReportDesign(*report, stem, U16(name), text);
    out.ok = true;
  }
  // The loaded report belongs to this function. There is no return between the load test and this
  // call, so it is released whether or not validation found something.
  vxReportDef_Destroy(report);
  return out;
}

namespace {

// A list file beside the files it names (language tables, resource files):
// read, checked against its folder, and generated when nothing was found.
template <class Doc, class Read, class Check, class Generate>
DesignOutput GenerateFromListText(const std::string& path, const std::u16string& text, std::u16string_view what,
                                  Read read, Check check, Generate generate) {
  DesignOutput out;
  Doc doc;
  std::u16string failure;
  if (!read(text, doc, failure)) {
    Report(out, path, ReasonOrDefault(failure, what));
    return out;
  }
  std::vector<std::u16string> problems;
  const std::string folder = ParentDir(path);
  // A bare file name has no parent folder; "." makes the check look in the current directory.
  check(doc, folder.empty() ? std::string(".") : folder, problems);
  for (const std::u16string& m : problems) Report(out, path, m);
  if (problems.empty()) {
    const std::string name = LastName(path);
    out.text = generate(doc, U16(Stem(name)), U16(name), text);
    out.ok = true;
  }
  return out;
}

}  // namespace

DesignOutput GenerateFromLanguagesText(const std::string& path, const std::u16string& text) {
  // The document type is spelled out because no argument carries it; the three function types are
  // deduced.
  return GenerateFromListText<LangTable>(path, text, u"can't be read as a language list", ReadLangToml,
                                         CheckLangTable, GenerateAppLanguages);
}

DesignOutput GenerateFromResourcesText(const std::string& path, const std::u16string& text) {
  return GenerateFromListText<ResourceDoc>(path, text, u"can't be read as resources", ReadResToml, CheckResources,
                                           GenerateAppResources);
}

namespace {

// Writes a generated text over the file, or a new user half, and notes it.
void WriteAndNote(DesignFilesRun& run, const std::string& path, std::u16string_view text) {
  // A successful write adds a line but no problem, so a generate run that repairs every stale file
  // can still end with a count of zero.
  if (auto written = WriteGeneratedFile(path, text)) {
    run.lines.push_back(U16(path) + u": written");
  } else {
    run.lines.push_back(U16(path) + u": can't be written (" + U16(written.Failure()) + u")");
    ++run.problems;
  }
}

}  // namespace

DesignFilesRun RegenerateDesignFiles(const std::string& folder, bool write) {
  DesignFilesRun run;
  std::vector<std::string> paths;
  CollectDesignFiles(folder, paths);

  // A form, a theme and a report of one stem in one folder would share one
  // generated file, each overwriting the others; such a clash is reported
  // and none of them generated.
  std::map<std::string, std::vector<size_t>> byGenerated;
  // Grouping needs the complete list, hence a pass of its own. "a/main.vxform" at index 0 and
  // "a/main.vxreport" at index 1 both map to "a/main.design.vexa", whose entry becomes {0, 1};
  // each then gets its own line, and the problem count rises by 2.
  for (size_t i = 0; i < paths.size(); ++i) byGenerated[GeneratedFilePath(paths[i])].push_back(i);

  for (size_t i = 0; i < paths.size(); ++i) {
    const std::string& path = paths[i];
    const std::string generated = GeneratedFilePath(path);
    const std::vector<size_t>& sharing = byGenerated[generated];
    if (sharing.size() > 1) {
      std::u16string others;
      for (size_t j : sharing) {
        if (j == i) continue;
        if (!others.empty()) others += u", ";
        others += U16(LastName(paths[j]));
      }
      run.lines.push_back(U16(path) + u": " + U16(LastName(generated)) + u" would also be generated from " + others);
      ++run.problems;
      continue;
    }
    DesignOutput output = GenerateFromDesignFile(path);
    // A design file that fails leaves its existing generated file untouched and gets no user half.
    // Each message counts as a problem, so three messages add 3.
    if (!output.ok) {
      for (std::u16string& m : output.messages) run.lines.push_back(std::move(m));
      // Moving the strings out leaves the vector's size as it was, so the count is still right
      // here.
      run.problems += static_cast<int32_t>(output.messages.size());
      continue;
    }
    // A current file is not rewritten, which leaves its time stamp alone.
    if (!IsGeneratedFileCurrent(generated, output.text)) {
      if (write) {
        WriteAndNote(run, generated, output.text);
      } else {
        run.lines.push_back(U16(generated) + u": stale");
        ++run.problems;
      }
    }
    // Whatever stands at the user half's place is the user's, a link included.
    const std::string userHalf = UserHalfPath(path);
    // Independent of the comparison above: a missing user half is written even when the generated
    // file was current. Check mode neither creates nor reports it.
    if (write && !output.userHalf.empty() && !QueryFile(userHalf, false).exists)
      WriteAndNote(run, userHalf, output.userHalf);
  }
  return run;
}

}  // namespace vx
