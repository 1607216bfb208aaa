// The CUPS spooler: lpstat for the printers, lpoptions for what a printer
// can do, lp for the jobs. Every tool runs from an argument vector, so no
// printer name or title is ever read by a shell.
#include <atomic>
#include <sstream>

#include "base/text.h"
#include "platform/command.h"
#include "platform/fs.h"
#include "platform/os.h"
#include "platform/platform.h"
#include "vxControls/vxPrint/vxPrintDoc.h"
#include "vxControls/vxPrinter/vxPrinter.h"

namespace {

// Milliseconds; the one limit shared by every lpstat, lpoptions and lp run below.
constexpr int kToolTimeoutMs = 30000;

vx::CommandOutput Tool(const std::string& program, const std::vector<std::string>& args) {
  return vx::RunCommandCaptured(program, args, kToolTimeoutMs);
}

// Blank lines stay in the result as empty strings, and a final newline adds no extra entry:
// "a\n\nb\n" gives "a", "", "b".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

std::string Trimmed(std::string s) {
  const char* blank = " \t\r\n";
  const size_t a = s.find_first_not_of(blank);
  // All-blank text has to leave here: substr throws when its start is npos.
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(blank) - a + 1);
}

// The choices of one "Keyword/Label: a *b c" line of lpoptions -l, the
// default marked with a star; false when the keyword is not there.
bool OptionChoices(const std::string& listing, const std::string& keyword, std::vector<std::string>& choices,
                   std::string* chosen) {
  // Only the first line with the keyword is read. Choices are appended without clearing the
  // vector, and chosen keeps its old value when no choice has a star.
  for (const std::string& line : Lines(listing)) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    // The keyword ends at the slash, or at the colon when no slash comes before it; a missing
    // slash is npos, which is larger than any colon position. "PageSize/Media Size: *A4 Letter"
    // gives PageSize, and a slash inside a choice is ignored.
    const std::string key = line.substr(0, line.find('/') < colon ? line.find('/') : colon);
    if (key != keyword) continue;
    std::istringstream words(line.substr(colon + 1));
    for (std::string w; words >> w;) {
      const bool star = !w.empty() && w[0] == '*';
      if (star) w.erase(0, 1);
      if (star && chosen) *chosen = w;
      choices.push_back(w);
    }
    return true;
  }
  return false;
}

// Paper sizes by their PPD names, in points.
bool PaperSizeOf(const std::string& name, float* w, float* h) {
  static const struct {
    const char* name;
    float w, h;
  } known[] = {
      {"A4", 595.276f, 841.89f},  {"Letter", 612, 792},        {"Legal", 612, 1008},
      {"A3", 841.89f, 1190.551f}, {"A5", 419.528f, 595.276f},  {"B5", 498.898f, 708.661f},
      {"Tabloid", 792, 1224},     {"Executive", 522, 756},     {"A6", 297.638f, 419.528f},
  };
  // The match is exact and case-sensitive. An unknown name returns false and leaves w and h
  // untouched.
  for (const auto& k : known)
    if (name == k.name) {
      *w = k.w;
      *h = k.h;
      return true;
    }
  return false;
}

// Holds no fields: every query runs its tool again and parses the text, so an answer is never
// older than the call.
class Cups final : public PrintSpooler {
 public:
  // Looks for the three tools on the path without running them; one missing tool is enough to
  // fail.
  bool Load(std::u16string* why) override {
    for (const char* tool : {"lpstat", "lpoptions", "lp"}) {
      if (vx::FindOnPath(tool).empty()) {
        *why = u"lpstat / lpoptions / lp not found (CUPS is not installed)";
        return false;
      }
    }
    return true;
  }

  // Works in two passes: lpstat -e gives the names, then lpstat -l -p fills in comments and
  // locations. Entries are appended with IsDefault false; ListPrinters clears the list before and
  // marks the default after.
  bool Printers(std::vector<PrinterInfo>& out, std::u16string* why) override {
    const vx::CommandOutput names = Tool("lpstat", {"-e"});
    if (names.exitCode != 0) {
      // No printers is not a failure.
      if (names.exitCode > 0 && names.output.find("No destinations") != std::string::npos) return true;
      if (names.exitCode > 0 && Trimmed(names.output).empty()) return true;
      *why = u"lpstat failed: " + vx::Utf16FromUtf8(Trimmed(names.output));
      return false;
    }
    for (const std::string& line : Lines(names.output)) {
      const std::string name = Trimmed(line);
      if (!name.empty()) out.push_back(PrinterInfo{vx::Utf16FromUtf8(name), u"", u"", false});
    }
    // Descriptions and locations follow each "printer NAME ..." line.
    const vx::CommandOutput details = Tool("lpstat", {"-l", "-p"});
    PrinterInfo* current = nullptr;
    for (const std::string& line : Lines(details.output)) {
      if (line.rfind("printer ", 0) == 0) {
        // 8 is the length of "printer ". In "printer Office is idle" the next space is at 14, so 6
        // characters are taken. With no further space the count is huge and substr stops at the
        // end of the line.
        const std::string name = line.substr(8, line.find(' ', 8) - 8);
        // Cleared before the search, so that the details of a printer not in the list are not
        // given to the one before it. The pointer into the vector stays valid because nothing is
        // added during this loop.
        current = nullptr;
        for (PrinterInfo& p : out)
          if (vx::Utf8FromUtf16(p.Name) == name) current = &p;
        continue;
      }
      if (!current) continue;
      const std::string t = Trimmed(line);
      // 12 and, below, 9 are the lengths of the two labels; the line was trimmed first, so its
      // indentation does not matter.
      if (t.rfind("Description:", 0) == 0) current->Comment = vx::Utf16FromUtf8(Trimmed(t.substr(12)));
      if (t.rfind("Location:", 0) == 0) current->Location = vx::Utf16FromUtf8(Trimmed(t.substr(9)));
    }
    return true;
  }

  // Returns an empty name both when lpstat fails and when its output names no default.
  std::u16string DefaultPrinter() override {
    const vx::CommandOutput d = Tool("lpstat", {"-d"});
    const std::string key = "system default destination:";
    const size_t at = d.output.find(key);
    if (d.exitCode != 0 || at == std::string::npos) return u"";
    const std::string rest = d.output.substr(at + key.size());
    return vx::Utf16FromUtf8(Trimmed(rest.substr(0, rest.find('\n'))));
  }

  // Only a failed lpoptions run is an error. A keyword missing from the listing leaves its list
  // empty or its flag false, which is why the results of OptionChoices are not tested here.
  bool Capabilities(std::u16string_view printer, PrinterCaps& caps, std::u16string* why) override {
    const vx::CommandOutput o = Tool("lpoptions", {"-p", vx::Utf8FromUtf16(printer), "-l"});
    if (o.exitCode != 0) {
      *why = u"no such printer: " + std::u16string(printer);
      return false;
    }
    std::vector<std::string> papers;
    OptionChoices(o.output, "PageSize", papers, nullptr);
    for (const std::string& p : papers) {
      float w = 0, h = 0;
      // A paper without a known size is left out altogether, so names, widths and heights stay
      // matched by index.
      if (!PaperSizeOf(p, &w, &h)) continue;
      caps.PaperNames.push_back(vx::Utf16FromUtf8(p));
      caps.PaperWidths.push_back(w);
      caps.PaperHeights.push_back(h);
    }
    std::vector<std::string> duplex;
    OptionChoices(o.output, "Duplex", duplex, nullptr);
    // One two-sided choice is enough: "None DuplexNoTumble" sets the flag, "None" alone does not.
    for (const std::string& d : duplex) caps.Duplex = caps.Duplex || (d != "None" && d != "Simplex");
    std::vector<std::string> colour;
    OptionChoices(o.output, "ColorModel", colour, nullptr);
    // Works by exclusion: any choice outside these four names counts as colour, so "Gray RGB" sets
    // the flag.
    for (const std::string& c : colour) caps.Color = caps.Color || (c != "Gray" && c != "Grayscale" && c != "Mono" && c != "Black");
    return true;
  }

  // Returns 0 when the resolution is not known; PrintPages then uses its own default.
  int32_t Resolution(std::u16string_view printer) override {
    const vx::CommandOutput o = Tool("lpoptions", {"-p", vx::Utf8FromUtf16(printer), "-l"});
    std::vector<std::string> all;
    std::string chosen;
    if (o.exitCode != 0 || !OptionChoices(o.output, "Resolution", all, &chosen)) return 0;
    // With no starred default, the first choice listed stands in.
    if (chosen.empty() && !all.empty()) chosen = all.front();
    // strtol stops at the first character that is not a digit, so "600dpi" and "600x1200dpi" both
    // give 600, and text without a leading number gives 0.
    return static_cast<int32_t>(std::strtol(chosen.c_str(), nullptr, 10));
  }

  // Writes the PDF to a temporary file, hands it to lp and removes it again before the exit code
  // is tested, so a refused job leaves no file behind either.
  bool Submit(const SpoolRequest& r, const std::string& pdf, std::u16string* why) override {
    static std::atomic<int> counter{0};
    std::string dir = vx::GetEnvVar("TMPDIR");
    if (dir.empty()) dir = "/tmp";
    // The process id keeps running programs apart and the counter keeps the jobs of one program
    // apart: vxprint-4120-0.pdf, then vxprint-4120-1.pdf.
    const std::string file = dir + "/vxprint-" + std::to_string(vx::ProcessId()) + "-" + std::to_string(counter++) + ".pdf";
    auto written = vx::WriteAtomic(file, pdf);
    if (!written) {
      *why = vx::Utf16FromUtf8(written.Failure());
      return false;
    }
    // Copies and collating are left to lp, so the PDF holds each sheet once. The "--" ends the
    // options, so the file name is taken as a file even if it starts with a dash.
    const vx::CommandOutput o =
        Tool("lp", {"-d", vx::Utf8FromUtf16(r.Printer), "-t", vx::Utf8FromUtf16(r.Title), "-n", std::to_string(r.Copies),
                    "-o", "media=" + r.Media, "-o", "sides=" + r.Sides, "-o", "print-color-mode=" + r.ColorMode, "-o",
                    std::string("collate=") + (r.Collate ? "true" : "false"), "--", file});
    (void)vx::RemoveFile(file);
    if (o.exitCode != 0) {
      // The message comes from the tool's output, else from the reason the run failed, else from
      // the exit status.
      const std::string text = Trimmed(o.output.empty() ? o.failure : o.output);
      *why = u"lp failed: " + vx::Utf16FromUtf8(text.empty() ? "exit status " + std::to_string(o.exitCode) : text);
      return false;
    }
    return true;
  }
};

}  // namespace

// The object is made on the first call and lives until the program ends; callers must not delete
// it.
PrintSpooler* CupsSpooler() {
  static Cups cups;
  return &cups;
}
