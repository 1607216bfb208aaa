// The description column (vxControls/vxCatalog/descriptions/*.def): a
// module that has a file describes every public name its generated module
// declares, every key names one of them, and a name the column describes
// keeps no second description in a hand-written C header.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/src/vexa_run.h"
#include "vxControls/vxCatalog/vxCatalogDescriptions.h"

namespace descriptions_test {

namespace fs = std::filesystem;

// Every module has its file, so a module without one fails. (While files
// were being written, false here left such a module unchecked.)
constexpr bool kEveryModuleHasAFile = true;

// The file of the .vxform file's own names ("form:" keys), which is no module.
const std::string kFormFile = "formfile";

const fs::path kSource = VX_SOURCE_DIR;
const fs::path kModules = kSource / "pkg/vendor/vxControls";
const fs::path kFiles = kSource / "vxControls/vxCatalog/descriptions";

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every folder of vendor/vxControls with a generated module of its own name.
std::vector<std::string> ModuleNames() {
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(kModules)) {
    const std::string name = e.path().filename().string();
    if (fs::exists(e.path() / (name + ".vexa"))) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The public names of a generated module, in declaration order, each once:
// its constants, types (records, callbacks, aliases, control types),
// procedures and the fields of its records and control types
// ("RECORD.Field"). The members of a control type are described by the
// routines they call; the files written by hand beside the generated one
// keep their own comments.
void AddPublicNames(const std::string& moduleText, std::vector<std::string>& names) {
  static const std::regex kDecl(R"(^public\s+(?:const|declare\s+(?:sub|function)|(?:partial\s+)?type)\s+(\w+))");
  static const std::regex kTypeBlock(R"(^public\s+(?:partial\s+)?type\s+(\w+)\s*$)");
  static const std::regex kField(R"(^\s+(\w+)\s*(?:\(.*?\))?\s+as\s)");
  const auto add = [&names](const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  };
  std::string type;
  std::istringstream lines(moduleText);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (!type.empty()) {
      if (line.rfind("end type", 0) == 0) type.clear();
      // The filler of an opaque type is no field a program uses.
      else if (std::regex_search(line, m, kField) && m[1] != "declare" && m[1] != "opaque_")
        add(type + "." + m[1].str());
      continue;
    }
    if (!std::regex_search(line, m, kDecl)) continue;
    add(m[1].str());
    if (std::regex_search(line, m, kTypeBlock)) type = m[1].str();
  }
}

std::vector<std::string> PublicNames(const std::string& module) {
  std::vector<std::string> names;
  AddPublicNames(ReadFile(kModules / module / (module + ".vexa")), names);
  return names;
}

std::vector<std::string> DefFiles() {
  std::vector<std::string> stems;
  for (const fs::directory_entry& e : fs::directory_iterator(kFiles))
    if (e.path().extension() == ".def") stems.push_back(e.path().stem().string());
  std::sort(stems.begin(), stems.end());
  return stems;
}

// The rows of each file, as the build holds them.
std::map<std::string, std::vector<const DescriptionRow*>> RowsByFile() {
  std::map<std::string, std::vector<const DescriptionRow*>> out;
  for (const DescriptionRow& row : DescriptionRows()) out[std::string(row.module)].push_back(&row);
  return out;
}

TEST(DescriptionColumn, EveryFileIsAModulesOrTheFormFiles) {
  const std::vector<std::string> modules = ModuleNames();
  const auto rows = RowsByFile();
  for (const std::string& stem : DefFiles()) {
    EXPECT_TRUE(stem == kFormFile || std::binary_search(modules.begin(), modules.end(), stem))
        << "descriptions/" << stem << ".def names no module of pkg/vendor/vxControls";
    // A file on disk that the build did not include would describe nothing.
    EXPECT_TRUE(rows.count(stem)) << "descriptions/" << stem << ".def has no rows in the build (reconfigure?)";
  }
}

TEST(DescriptionColumn, EachKeyIsDescribedOnceWithPlainText) {
  std::map<std::string, std::string> seen;
  for (const DescriptionRow& row : DescriptionRows()) {
    const std::string key(row.key), text(row.text);
    const auto [at, added] = seen.emplace(key, std::string(row.module));
    EXPECT_TRUE(added) << key << " is described in " << at->second << ".def and in " << row.module << ".def";
    EXPECT_FALSE(text.empty()) << key;
    EXPECT_EQ(text.find('\n'), std::string::npos) << key << ": one paragraph, no line breaks";
    EXPECT_TRUE(text.empty() || (text.front() != ' ' && text.back() != ' ')) << key << ": blanks at an end";
    EXPECT_EQ(text.find("  "), std::string::npos) << key << ": two blanks in a row (a literal joined without one?)";
    if (row.module == kFormFile) EXPECT_EQ(key.rfind("form:", 0), 0u) << key << " in formfile.def";
    else EXPECT_NE(key.rfind("form:", 0), 0u) << key << " belongs in formfile.def";
  }
}

// Each module that has a file: every public name is described there, and
// every key of the file is a public name of the module.
TEST(DescriptionColumn, AModuleWithAFileDescribesEveryPublicNameAndNoOther) {
  const auto rows = RowsByFile();
  int checked = 0;
  for (const std::string& module : ModuleNames()) {
    const auto file = rows.find(module);
    if (file == rows.end()) {
      EXPECT_FALSE(kEveryModuleHasAFile) << module << " has no descriptions/" << module << ".def";
      continue;
    }
    ++checked;
    const std::vector<std::string> names = PublicNames(module);
    const std::set<std::string> known(names.begin(), names.end());
    std::set<std::string> described;
    for (const DescriptionRow* row : file->second) {
      described.insert(std::string(row->key));
      EXPECT_TRUE(known.count(std::string(row->key)))
          << module << ".def: " << row->key << " is no public name of the module";
    }
    for (const std::string& name : names)
      EXPECT_TRUE(described.count(name)) << module << ": " << name << " has no description in " << module << ".def";
  }
  EXPECT_GT(checked, 0);
}

// The reader of public names, on a module of each kind of declaration.
TEST(DescriptionColumn, PublicNamesOfAModule) {
  const std::string text =
      "#module \"m\"\n"
      "public const M_ONE = 1\n"
      "public type M_OPAQUE\n  opaque_ as byte\nend type\n"
      "public type M_REC\n  Row as int32\n  Cells( 0 to 3 ) as double ' a field comment\n  Name as zstring * 8\nend type\n"
      "public type M_CB as sub( byval h as VX_WIDGET ptr )\n"
      "public declare function m_Get cdecl alias \"m_Get\"( byval h as VX_WIDGET ptr ) as int32\n"
      "' A control type.\n"
      "public type Thing\n  Handle as VX_WIDGET ptr ' its widget\n  ' Creates it.\n"
      "  declare sub Create( byval hParent as VX_WIDGET ptr )\n"
      "  declare property Width( byval v as int32 )\nend type\n"
      "sub Thing.Create( byval hParent as VX_WIDGET ptr )\nend sub\n";
  const std::vector<std::string> want = {"M_ONE", "M_OPAQUE", "M_REC",  "M_REC.Row",   "M_REC.Cells",
                                         "M_REC.Name", "M_CB",  "m_Get", "Thing", "Thing.Handle"};
  std::vector<std::string> names;
  AddPublicNames(text, names);
  EXPECT_EQ(names, want);
}

// The names of "a, b" (one or several fields of one declaration).
std::vector<std::string> FieldNames(const std::string& list) {
  std::vector<std::string> out;
  std::istringstream parts(list);
  for (std::string part; std::getline(parts, part, ',');) {
    part.erase(0, part.find_first_not_of(' '));
    part.erase(part.find_last_not_of(' ') + 1);
    out.push_back(part);
  }
  return out;
}

// A hand-written C header's comment directly above a declaration whose name
// the column describes is a second description, which the vexa module no
// longer shows: the column's text is the one that counts, so the comment
// goes. So does a comment at the end of a described field's line.
TEST(DescriptionColumn, AHandWrittenHeaderDoesNotDescribeWhatTheColumnDescribes) {
  static const std::regex kRecordStart(R"(^typedef\s+struct\s+(\w+)\s*\{)");
  static const std::regex kRecordEnd(R"(^\}\s*\w+;)");
  static const std::regex kCommentedField(R"(\b(\w+(?:\s*,\s*\w+)*)\s*(?:\[\d+\])?\s*;\s*/\*)");
  static const std::regex kNamed(
      R"(^(?:VXCAPI\s+.*?\b(\w+)\(|typedef\s+.*?\(\*(\w+)\)|typedef\s+struct\s+(\w+)\s*\{|typedef\s+struct\s+\w+\s+(\w+);|enum\s*\{\s*(\w+)))");
  const auto rows = RowsByFile();
  for (const fs::directory_entry& e : fs::directory_iterator(kSource / "vxcapi")) {
    if (e.path().extension() != ".h") continue;
    const std::string text = ReadFile(e.path());
    if (text.rfind("/* GENERATED", 0) == 0 || text.find("\nnamespace ") != std::string::npos) continue;
    std::string module = e.path().stem().string();
    if (module.size() > 5 && module.compare(module.size() - 5, 5, "_more") == 0) module.resize(module.size() - 5);
    if (module == "vxcapi") module = "vxHost";
    if (!rows.count(module)) continue;
    std::istringstream lines(text);
    std::string previous, record;
    int number = 0;
    for (std::string line; std::getline(lines, line); previous = line) {
      ++number;
      std::smatch m;
      // A field of a record keeps no comment at the end of its line either.
      if (std::regex_search(line, m, kRecordStart)) record = m[1].str();
      else if (!record.empty() && std::regex_search(line, kRecordEnd)) record.clear();
      else if (!record.empty() && std::regex_search(line, m, kCommentedField)) {
        for (const std::string& field : FieldNames(m[1].str())) {
          EXPECT_TRUE(DescriptionOf(record + "." + field).empty())
              << e.path().filename().string() << ":" << number << ": " << record << "." << field
              << " is described in the column; its comment goes";
        }
      }
      if (!std::regex_search(line, m, kNamed)) continue;
      std::string name;
      for (size_t k = 1; k < m.size() && name.empty(); ++k) name = m[k].str();
      // A comment of its own ends on the line above: not a declaration's
      // marker at the end of its line, nor the control marker.
      const size_t open = previous.find("/*");
      const bool commented = previous.size() >= 2 && previous.compare(previous.size() - 2, 2, "*/") == 0 &&
                             previous.find("The control:") == std::string::npos &&
                             (open == std::string::npos || previous.find_first_not_of(" \t") == open);
      EXPECT_FALSE(commented && !DescriptionOf(name).empty())
          << e.path().filename().string() << ":" << number << ": " << name
          << " is described in the column; its comment above goes";
    }
  }
}

// The column's texts are what `vexa --emit-doc` shows for the module: a
// procedure's and a callback type's text below its declaration, a control
// type's, and a field's in the type's field table.
class ColumnOnThePage : public vexatest::VexaFolderTest {};

TEST_F(ColumnOnThePage, TheTimersPageShowsTheColumnsTexts) {
  const std::string modules = std::string(VX_BINARY_DIR) + "/toolchain/pkg/vendor/vxControls";
  const vexatest::Outcome run = Vexa({"--emit-doc", "api", modules + "/vxTimer"},
                                     "VEXA_CLANG= VEXA_MODCACHE=" + vexatest::Quote(dir_ + "/.modcache"));
  ASSERT_EQ(run.code, 0) << run.out << run.err;
  const std::string page = vexatest::ReadAll(dir_ + "/api/vendor.vxcontrols.vxtimer.md");
  const auto section = [&](const std::string& name) {
    const size_t at = page.find("### " + name + "\n");
    if (at == std::string::npos) return std::string();
    const size_t end = page.find("### ", at + 4);
    return page.substr(at, end == std::string::npos ? std::string::npos : end - at);
  };
  // A declaration's paragraph, its lines joined, is the column's text.
  for (const char* item : {"vxTimer_SetInterval", "TMR_TickCallbackSub", "Timer"}) {
    const std::string text = section(item);
    ASSERT_FALSE(text.empty()) << "no " << item << "\n" << page.substr(0, 600);
    const size_t from = text.find("```\n\n");
    ASSERT_NE(from, std::string::npos) << text;
    std::string doc = text.substr(from + 5, text.find("\n\n", from + 5) - from - 5);
    std::replace(doc.begin(), doc.end(), '\n', ' ');
    EXPECT_EQ(doc, DescriptionOf(item)) << item;
  }
  // A field of the control type shows the start of its text, a member that
  // of the routine it calls (the table shows a text's first sentence).
  for (const auto& [row, key] : std::vector<std::pair<std::string, std::string>>{
           {"| `Handle as vxhost.VX_WIDGET ptr` | ", "Timer.Handle"},
           {"| `property Interval( byval v as int32 )` | ", "vxTimer_SetInterval"},
           {"| `sub Create( byval hParent as vxhost.VX_WIDGET ptr, byval id as int32 )` | ", "vxTimer_Create"}}) {
    const std::string start = row + std::string(DescriptionOf(key).substr(0, 30));
    EXPECT_NE(section("Timer").find(start), std::string::npos) << start << "\n" << section("Timer");
  }
}

// ---- The hand-written module files ------------------------------------------
//
// A file written by hand beside a generated module describes its public
// declarations with its own comments, read the way `vexa --emit-doc` reads
// them: the comment lines right above a declaration (not the module's own
// comment after "#module"); for a constant or a field also a comment at the
// end of its line; for a procedure or a member also the comment above a
// procedure of that name ("Type.Member" for a member). Overloads and the
// declarations of one member share one text, so one of them carries it.

bool IsCommentLine(const std::string& line) {
  const size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos) return false;
  std::string head = line.substr(at, 4);
  std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
  return line[at] == '\'' || head == "rem ";
}

// The words of a comment line, without its marker; a rule line has none.
std::string CommentWords(const std::string& line) {
  static const std::regex kMarker(R"(^\s*(?:'+|[Rr][Ee][Mm] ))");
  std::string text = std::regex_replace(line, kMarker, "", std::regex_constants::format_first_only);
  text.erase(0, text.find_first_not_of(" \t"));
  text.erase(text.find_last_not_of(" \t\r") + 1);
  for (const char* rule : {"---", "===", "***", "~~~", "___"})
    if (text.size() > 2 && text.rfind(rule, 0) == 0) return "";
  return text;
}

struct HandFile {
  std::string name;  // "vxBind/Bind.vexa"
  std::vector<std::string> lines;
  int moduleDocFirst = 0, moduleDocLast = -1;  // 1-based; empty when last < first
};

HandFile ReadHandFile(const std::string& name, const std::string& text) {
  HandFile f;
  f.name = name;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) f.lines.push_back(line);
  const int count = static_cast<int>(f.lines.size());
  for (int l = 1; l <= count; ++l) {
    std::string t = f.lines[l - 1];
    t.erase(0, t.find_first_not_of(" \t"));
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
    if (t.rfind("#module", 0) != 0) continue;
    int first = l + 1;
    while (first <= count && f.lines[first - 1].find_first_not_of(" \t\r") == std::string::npos) ++first;
    if (first > count || !IsCommentLine(f.lines[first - 1])) break;
    int last = first;
    while (last + 1 <= count && IsCommentLine(f.lines[last])) ++last;
    f.moduleDocFirst = first;
    f.moduleDocLast = last;
    break;
  }
  return f;
}

// Whether the comment lines right above line (1-based) say something.
bool HasCommentAbove(const HandFile& f, int line) {
  if (line <= 1 || !IsCommentLine(f.lines[line - 2])) return false;
  int first = line - 1;
  while (first > 1 && IsCommentLine(f.lines[first - 2])) --first;
  if (f.moduleDocLast >= f.moduleDocFirst && f.moduleDocLast >= first && f.moduleDocFirst < line) return false;
  if (first > 1 && std::regex_search(f.lines[first - 2], std::regex(R"(^\s*#[Mm][Oo][Dd][Uu][Ll][Ee])"))) return false;
  for (int l = first; l < line; ++l)
    if (!CommentWords(f.lines[l - 1]).empty()) return true;
  return false;
}

bool HasCommentAtEnd(const std::string& line) {
  bool inString = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') inString = !inString;
    else if (line[i] == '\'' && !inString) return i > 0 && !CommentWords(line.substr(i)).empty();
  }
  return false;
}

// Whether a procedure (or "Type.Member") of that name in one of the files
// has a comment above it.
bool ProcedureHasComment(const std::vector<HandFile>& files, const std::string& name) {
  static const std::regex kProc(
      R"(^\s*(?:public\s+|private\s+|static\s+)*(?:function|sub|property|operator|constructor|destructor)\s+([\w.]+)(?:\s|\(|$))",
      std::regex::icase);
  for (const HandFile& f : files)
    for (size_t l = 0; l < f.lines.size(); ++l) {
      std::smatch m;
      if (!std::regex_search(f.lines[l], m, kProc)) continue;
      std::string a = m[1].str(), b = name;
      for (std::string* s : {&a, &b}) std::transform(s->begin(), s->end(), s->begin(), [](unsigned char c) { return std::tolower(c); });
      if (a == b && HasCommentAbove(f, static_cast<int>(l) + 1)) return true;
    }
  return false;
}

// "file:line: name" of each public declaration of the hand-written files
// (among all the module's files) that has no description.
std::vector<std::string> UndescribedDeclarations(const std::vector<HandFile>& files, const std::set<std::string>& handWritten) {
  static const std::regex kBlockType(R"(^public\s+(partial\s+)?type\s+(\w+)\s*(?:'.*)?$)", std::regex::icase);
  static const std::regex kPartialType(R"(^partial\s+type\s+(\w+)\s*(?:'.*)?$)", std::regex::icase);
  static const std::regex kAlias(R"(^public\s+type\s+(\w+)\s+as\s)", std::regex::icase);
  static const std::regex kConst(R"(^public\s+const\s+(\w+))", std::regex::icase);
  static const std::regex kProcDecl(R"(^public\s+(?:declare\s+)?(?:sub|function|property|operator)\s+(\w+))", std::regex::icase);
  static const std::regex kMember(R"(^\s*declare\s+(sub|function|property|operator)\s+(\w+))", std::regex::icase);
  static const std::regex kSpecial(R"(^\s*declare\s+(constructor|destructor)\b)", std::regex::icase);
  static const std::regex kField(R"(^\s*(\w+)\s*(?:\(.*?\))?\s+as\s)", std::regex::icase);
  static const std::regex kEndType(R"(^\s*end\s+type\b)", std::regex::icase);
  static const std::regex kSection(R"(^\s*(public|private|protected)\s*:)", std::regex::icase);
  struct Group {
    std::string where;
    bool described = false;
  };
  std::map<std::string, Group> groups;
  std::vector<std::string> order;
  const auto note = [&](const std::string& key, const HandFile& f, int line, const std::string& name, bool described) {
    auto [at, added] = groups.emplace(key, Group{f.name + ":" + std::to_string(line) + ": " + name, false});
    if (added) order.push_back(key);
    at->second.described = at->second.described || described;
  };
  for (const HandFile& f : files) {
    if (!handWritten.count(f.name)) continue;
    std::string type;
    bool hidden = false;
    for (int l = 1; l <= static_cast<int>(f.lines.size()); ++l) {
      const std::string& line = f.lines[l - 1];
      std::smatch m;
      const bool above = HasCommentAbove(f, l);
      if (!type.empty()) {
        if (std::regex_search(line, kEndType)) type.clear();
        else if (std::regex_search(line, m, kSection)) hidden = m[1].str() != "public" && m[1].str() != "PUBLIC";
        else if (hidden || IsCommentLine(line)) continue;
        else if (std::regex_search(line, m, kMember)) {
          const std::string name = type + "." + m[2].str();
          note("member:" + m[1].str() + ":" + name, f, l, name, above || ProcedureHasComment(files, name));
        } else if (std::regex_search(line, m, kSpecial)) {
          const std::string name = type + "." + m[1].str();
          note("member:" + name, f, l, name, above || ProcedureHasComment(files, type + "." + type));
        } else if (std::regex_search(line, m, kField) && m[1] != "opaque_") {
          note("field:" + type + "." + m[1].str(), f, l, type + "." + m[1].str(), above || HasCommentAtEnd(line));
        }
        continue;
      }
      if (std::regex_search(line, m, kBlockType)) {
        type = m[2].str();
        hidden = false;
        // A partial type adds to a type described where it is declared.
        if (!m[1].matched) note("type:" + type, f, l, type, above);
      } else if (std::regex_search(line, m, kPartialType)) {
        type = m[1].str();
        hidden = false;
      } else if (std::regex_search(line, m, kAlias)) {
        note("type:" + m[1].str(), f, l, m[1].str(), above);
      } else if (std::regex_search(line, m, kConst)) {
        note("const:" + m[1].str(), f, l, m[1].str(), above || HasCommentAtEnd(line));
      } else if (std::regex_search(line, m, kProcDecl)) {
        std::string key = m[1].str();
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
        note("proc:" + key, f, l, m[1].str(), above || ProcedureHasComment(files, m[1].str()));
      }
    }
  }
  std::vector<std::string> out;
  for (const std::string& key : order)
    if (!groups[key].described) out.push_back(groups[key].where);
  return out;
}

TEST(HandWrittenModuleFiles, EveryPublicDeclarationHasADescription) {
  int handWrittenFiles = 0;
  for (const std::string& module : ModuleNames()) {
    std::vector<HandFile> files;
    std::set<std::string> handWritten;
    for (const fs::directory_entry& e : fs::directory_iterator(kModules / module)) {
      if (e.path().extension() != ".vexa") continue;
      const std::string name = module + "/" + e.path().filename().string();
      files.push_back(ReadHandFile(name, ReadFile(e.path())));
      if (e.path().stem() != module) handWritten.insert(name);
    }
    handWrittenFiles += static_cast<int>(handWritten.size());
    for (const std::string& where : UndescribedDeclarations(files, handWritten))
      ADD_FAILURE() << "pkg/vendor/vxControls/" << where << " has no doc comment";
  }
  EXPECT_GT(handWrittenFiles, 0);
}

// The reader, on a small file of each kind of declaration, described and not.
TEST(HandWrittenModuleFiles, TheReaderFindsWhatHasNoDescription) {
  const std::string text =
      "#module \"m\"\n"
      "' The module's own comment.\n"
      "public const M_A = 1\n"
      "public const M_B = 2 ' the second\n"
      "\n"
      "public type M_CB as sub( )\n"
      "' ----\n"
      "public type M_T\n"
      "  Plain as int32\n"
      "  Noted as int32 ' noted\n"
      "  ' Its member.\n"
      "  declare sub Done( )\n"
      "  declare sub Later( )\n"
      "  declare sub Bare( )\n"
      "  declare constructor( )\n"
      "end type\n"
      "' Described at its body.\n"
      "sub M_T.Later( )\nend sub\n"
      "public function m_F overload ( byval v as int32 ) as int32\nend function\n"
      "' One overload carries the text.\n"
      "public function m_F overload ( byval v as double ) as int32\nend function\n"
      "public sub m_G( )\nend sub\n"
      "partial type VX_V\n  declare sub SetX( )\nend type\n";
  const std::vector<HandFile> files = {ReadHandFile("m/extra.vexa", text)};
  const std::vector<std::string> want = {"m/extra.vexa:3: M_A",        "m/extra.vexa:6: M_CB",
                                         "m/extra.vexa:8: M_T",        "m/extra.vexa:9: M_T.Plain",
                                         "m/extra.vexa:14: M_T.Bare",  "m/extra.vexa:15: M_T.constructor",
                                         "m/extra.vexa:25: m_G",       "m/extra.vexa:28: VX_V.SetX"};
  EXPECT_EQ(UndescribedDeclarations(files, {"m/extra.vexa"}), want);
}

}  // namespace descriptions_test
