// The generated half lists the names it takes for itself (NamesOfGeneratedHalf),
// and the form checker refuses controls and handlers of those names. Here the
// generated half of every form the tests and examples build (and one with a
// designed report, which none of them has) is read for each name it declares:
// its private procedures, the members of its type block, and the parameters
// and locals of the form's procedures, where the controls and handlers are in
// scope. Each must be a control or handler of the form, a name the checker
// refuses anyway, or in the list: a name the generator starts to write
// without listing it fails here.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/text.h"
#include "core/textcase/textcase.h"
#include "design/formcheck/formcheck.h"
#include "design/formfile/formdoc.h"
#include "design/formfile/formtoml.h"
#include "design/formgen/formgen.h"
#include "platform/fs.h"
#include "tests/src/vexa_run.h"
#include "vxControls/vxCatalog/vxCatalog.h"

namespace vx {
namespace generated_names_test {

const std::string kSource = VX_SOURCE_DIR;

// The design files <root>/<program>/<F>/<F>.vxform.
void AddFormsBelow(const std::string& root, std::vector<std::string>& out) {
  auto programs = ListDirectory(root);
  ASSERT_TRUE(static_cast<bool>(programs)) << root;
  for (const DirEntry& program : programs.Value()) {
    if (!program.isDirectory) continue;
    auto forms = ListDirectory(root + "/" + program.name);
    if (!forms) continue;
    for (const DirEntry& form : forms.Value()) {
      const std::string path = root + "/" + program.name + "/" + form.name + "/" + form.name + ".vxform";
      if (form.isDirectory && IsRegularFile(path)) out.push_back(path);
    }
  }
}

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool IsWordChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text + " ") {
    if (IsWordChar(c)) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

// The pieces of a text between the commas outside parentheses and quotes.
std::vector<std::string> TopLevelPieces(const std::string& text) {
  std::vector<std::string> pieces(1);
  int depth = 0;
  bool quoted = false;
  for (char c : text) {
    if (c == '"') quoted = !quoted;
    if (!quoted && c == '(') ++depth;
    if (!quoted && c == ')') --depth;
    if (c == ',' && depth == 0 && !quoted) pieces.emplace_back();
    else pieces.back() += c;
  }
  return pieces;
}

// The text between the parenthesis at `open` and the one that closes it.
std::string Parenthesised(const std::string& line, size_t open) {
  int depth = 0;
  for (size_t i = open; i < line.size(); ++i) {
    if (line[i] == '(') ++depth;
    if (line[i] == ')' && --depth == 0) return line.substr(open + 1, i - open - 1);
  }
  return "";
}

struct Declared {
  std::string name;
  std::string line;
};

// Every name the generated text declares at the top of the module, in the
// type block, or inside a procedure of the form.
std::vector<Declared> DeclaredNames(const std::string& text) {
  std::vector<Declared> out;
  bool inType = false, inFormProcedure = false;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    const std::string code = Trim(line);
    auto add = [&](const std::string& name) {
      if (!name.empty()) out.push_back({name, line});
    };
    if (line.starts_with("private sub ") || line.starts_with("private function ")) {
      add(Words(line)[2]);
    } else if (line == "public partial type Form extends FormBase") {
      inType = true;
    } else if (inType && line == "end type") {
      inType = false;
    } else if (inType) {
      const std::vector<std::string> w = Words(code);
      add(code.starts_with("declare ") ? w[2] : w[0]);
    } else if (line.starts_with("sub Form.") || line.starts_with("function Form.")) {
      inFormProcedure = true;
      for (const std::string& param : TopLevelPieces(Parenthesised(line, line.find('(')))) {
        std::vector<std::string> w = Words(param);
        while (!w.empty() && (Lower(w[0]) == "byval" || Lower(w[0]) == "byref")) w.erase(w.begin());
        if (!w.empty()) add(w[0]);
      }
    } else if (line == "end sub" || line == "end function") {
      inFormProcedure = false;
    } else if (inFormProcedure && code.starts_with("for ")) {
      add(Words(code)[1]);
    } else if (inFormProcedure && code.starts_with("dim ")) {
      std::vector<std::string> w = Words(code);
      size_t at = 1;
      while (at < w.size() && (Lower(w[at]) == "byref" || Lower(w[at]) == "shared")) ++at;
      if (at < w.size() && Lower(w[at]) != "as") {
        add(w[at]);  // dim name as Type
        continue;
      }
      // dim as Type name [= value], name ...: the first piece's name is its
      // last word before any value, the others' their first.
      const std::string rest = code.substr(code.find(" as ") + 4);
      const std::vector<std::string> pieces = TopLevelPieces(rest);
      for (size_t i = 0; i < pieces.size(); ++i) {
        const std::string piece = pieces[i].substr(0, pieces[i].find('='));
        const std::vector<std::string> pw = Words(piece);
        if (!pw.empty()) add(i == 0 ? pw.back() : pw.front());
      }
    }
  }
  return out;
}

// The handlers the form binds, lower-cased.
std::set<std::u16string> HandlersOf(const FormDoc& form) {
  std::set<std::u16string> names;
  for (const KeyValue& e : form.events) names.insert(LowerAscii(e.value));
  for (const FormControl& c : form.controls) {
    for (const KeyValue& e : c.events) names.insert(LowerAscii(e.value));
    for (const FormItem& item : c.items)
      if (!item.handler.empty()) names.insert(LowerAscii(item.handler));
  }
  for (const OrphanHandler& o : form.orphans) names.insert(LowerAscii(o.handler));
  return names;
}

// A form with what no fixture has: a viewer of a designed report.
const char kReportForm[] =
    "format = 1\n[form]\ncaption = \"R\"\nwidth = 400\nheight = 300\n"
    "[[control]]\nname = \"rv\"\ntype = \"ReportViewer\"\nreport = \"../reports/rptOrders\"\n";

TEST(GeneratedNames, EveryNameTheGeneratedHalfDeclaresIsTheFormsOrListed) {
  std::vector<std::string> files;
  AddFormsBelow(kSource + "/tests/formprograms", files);
  AddFormsBelow(kSource + "/examples", files);
  files.push_back(kSource + "/tests/design/formgen/golden/frmAllProps.vxform");
  ASSERT_GT(files.size(), 30u);
  std::vector<std::pair<std::string, std::string>> forms;  // (what, design text)
  for (const std::string& f : files) forms.emplace_back(f, vexatest::ReadAll(f));
  forms.emplace_back("the report viewer's form", kReportForm);

  std::set<std::string> seen;  // every declared name, lower-cased
  for (const auto& [what, design] : forms) {
    SCOPED_TRACE(what);
    FormDoc form;
    InitFormDoc(form);
    std::u16string error;
    ASSERT_TRUE(ParseFormToml(U16(design), form, error)) << U8(error);
    const std::u16string module = u"frmTest";
    const std::string text = U8(GenerateFormDesign(form, module, u"frmTest.vxform", U16(design)));
    const GeneratedNames listed = NamesOfGeneratedHalf(form);
    std::set<std::u16string> allowed = HandlersOf(form);
    for (const FormControl& c : form.controls) allowed.insert(LowerAscii(c.name));
    for (const auto* list : {&listed.fixed, &listed.procedures, &listed.members})
      allowed.insert(list->begin(), list->end());
    const std::vector<Declared> declared = DeclaredNames(text);
    EXPECT_GT(declared.size(), 1u);
    for (const Declared& d : declared) {
      seen.insert(Lower(d.name));
      const std::u16string name = U16(d.name);
      EXPECT_TRUE(allowed.count(LowerAscii(name)) || !IdentifierProblem(name).empty())
          << "'" << d.name << "' is not in the generated half's list of its names, in the line\n" << d.line;
    }
  }
  // The forms hold every kind of name the half declares for itself.
  for (const char* name : {"owner", "r", "keys_", "keylabel_", "thunk_keys", "thunk_form_close",
                           "live_dglines_count", "nav_fromlist_", "rvreport", "bindhandled_"})
    EXPECT_TRUE(seen.count(name)) << name;
}

}  // namespace generated_names_test
}  // namespace vx
