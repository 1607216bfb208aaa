/*
 * Keeps the build's module rows, turns import edges into a graph that can be walked, and cuts
 * interface texts into the sources importers read. Rows and edges come first; BuildModuleGraph
 * then derives the offsets and targets that CollectDependencyOrder walks. StoreModuleInterface
 * saves a module's text, and ReadInterfaceHeader later resolves the names in that text's leading
 * lines through the name index, so both the text and the named rows must be in place by then.
 */
#include "src/run/module_table.h"

#include <algorithm>

#include "src/base/source.h"
#include "src/base/text.h"
#include "src/pp/preprocessor.h"

namespace vexa {

namespace {

constexpr std::string_view kPubMarker = "'' vxi-pub";

// A segment of the text before, between or after the public-only markers.
void AppendInterfaceSegment(std::string_view segment, bool inBlock, std::string& mainPart, std::string& publicPart) {
  // Inside a block the main part gets one newline per line of the segment; an unterminated last
  // line counts too, so "a\nb" adds two.
  if (segment.empty()) return;
  if (!inBlock) {
    mainPart += segment;
    return;
  }
  publicPart += segment;
  size_t lines = 0;
  for (char c : segment)
    if (c == '\n') ++lines;
  if (segment.back() != '\n') ++lines;
  mainPart.append(lines, '\n');
}

}  // namespace

int32_t AddModuleRow(ModuleTable& t, const std::string& name, const std::string& dir) {
  t.names.push_back(name);
  t.dirs.push_back(dir);
  t.texts.emplace_back();
  t.hashes.emplace_back();
  t.interfaceFiles.push_back(0);
  t.publicInterfaceFiles.push_back(0);
  t.files.emplace_back();
  t.packages.emplace_back();
  t.packageDirs.emplace_back();
  t.linkages.push_back(0);
  const int32_t index = static_cast<int32_t>(t.names.size()) - 1;
  // `emplace` keeps an existing entry: with a duplicate name, lookups still give the first row.
  t.nameIndex.emplace(name, index);
  return index;
}

void BuildModuleGraph(ModuleTable& t) {
  t.nameIndex.clear();
  const int32_t n = static_cast<int32_t>(t.names.size());
  for (int32_t i = 0; i < n; ++i) t.nameIndex.emplace(t.names[static_cast<size_t>(i)], i);
  // Each count goes one slot above its module, so the running sum turns counts into start offsets.
  // With three modules and edges 0-1, 0-2, 2-1, the counts 0,2,0,1 become offsets 0,2,2,3 and the
  // targets are 1,2,1.
  t.graphOffsets.assign(static_cast<size_t>(n) + 1, 0);
  const size_t edges = std::min(t.edgeFrom.size(), t.edgeTo.size());
  for (size_t e = 0; e < edges; ++e) {
    const int32_t from = t.edgeFrom[e];
    if (from >= 0 && from < n) ++t.graphOffsets[static_cast<size_t>(from) + 1];
  }
  for (int32_t i = 0; i < n; ++i) t.graphOffsets[static_cast<size_t>(i) + 1] += t.graphOffsets[static_cast<size_t>(i)];
  t.graphTargets.assign(static_cast<size_t>(t.graphOffsets.back()), 0);
  // The next free slot of each row, advanced in a copy so that the offsets stay intact.
  std::vector<int32_t> cursor(t.graphOffsets.begin(), t.graphOffsets.end() - 1);
  for (size_t e = 0; e < edges; ++e) {
    const int32_t from = t.edgeFrom[e];
    if (from < 0 || from >= n) continue;
    t.graphTargets[static_cast<size_t>(cursor[static_cast<size_t>(from)]++)] = t.edgeTo[e];
  }
}

int32_t ModuleIndexOf(const ModuleTable& t, std::string_view name) {
  auto it = t.nameIndex.find(std::string(name));
  return it == t.nameIndex.end() ? -1 : it->second;
}

void CollectDependencyOrder(const ModuleTable& t, int32_t start, std::vector<uint8_t>& visited,
                            std::vector<int32_t>& out) {
  const int32_t n = static_cast<int32_t>(t.names.size());
  if (start < 0 || start >= n) return;
  // `visited` carries over between calls: with the same vector, several starts build one order in
  // which no module repeats.
  if (visited.size() < static_cast<size_t>(n)) visited.resize(static_cast<size_t>(n), 0);
  if (visited[static_cast<size_t>(start)]) return;
  // An explicit stack: a long chain of imports must not exhaust the
  // compiler's own stack. Each frame is a module and its next edge.
  std::vector<std::pair<int32_t, int32_t>> stack;
  visited[static_cast<size_t>(start)] = 1;
  stack.emplace_back(start, 0);
  // If rows were added since the graph was built, the sizes differ and the walk yields the start
  // module alone.
  const bool haveGraph = t.graphOffsets.size() == static_cast<size_t>(n) + 1;
  while (!stack.empty()) {
    auto& [m, next] = stack.back();
    const int32_t begin = haveGraph ? t.graphOffsets[static_cast<size_t>(m)] : 0;
    const int32_t end = haveGraph ? t.graphOffsets[static_cast<size_t>(m) + 1] : 0;
    if (begin + next < end) {
      const int32_t target = t.graphTargets[static_cast<size_t>(begin + next)];
      // Advance before pushing: `emplace_back` may reallocate the stack and leave `m` and `next`
      // dangling.
      ++next;
      if (target >= 0 && target < n && !visited[static_cast<size_t>(target)]) {
        // Marked when pushed, not when finished, so an import cycle ends here: with 0-1 and 1-0,
        // starting at 0 gives 1, 0.
        visited[static_cast<size_t>(target)] = 1;
        stack.emplace_back(target, 0);
      }
      continue;
    }
    out.push_back(m);
    stack.pop_back();
  }
}

std::string ModuleNamespaceName(std::string_view moduleName) {
  return "__vxa_mod_" + ModuleIdentifier(std::string(moduleName));
}

void SplitInterfaceText(std::string_view text, std::string& mainPart, std::string& publicPart) {
  mainPart.clear();
  publicPart.clear();
  bool inBlock = false;
  size_t pos = 0;
  for (;;) {
    // A marker counts only at the start of a line; the same text further along is ordinary
    // content.
    size_t hit = text.find(kPubMarker, pos);
    while (hit != std::string_view::npos && hit != 0 && text[hit - 1] != '\n') hit = text.find(kPubMarker, hit + 1);
    if (hit == std::string_view::npos) {
      AppendInterfaceSegment(text.substr(pos), inBlock, mainPart, publicPart);
      return;
    }
    AppendInterfaceSegment(text.substr(pos, hit - pos), inBlock, mainPart, publicPart);
    // Stands in for the marker line itself, keeping later line numbers in the main part unchanged.
    mainPart += '\n';
    // Any marker not followed by "-end" opens a block; a block left open runs to the end of the
    // text.
    inBlock = text.substr(hit + kPubMarker.size(), 4) != "-end";
    const size_t eol = text.find('\n', hit);
    pos = eol == std::string_view::npos ? text.size() : eol + 1;
  }
}

void StoreModuleInterface(ModuleTable& t, SourceTable& sources, int32_t module, const std::string& text) {
  if (module < 0 || static_cast<size_t>(module) >= t.names.size()) return;
  const size_t m = static_cast<size_t>(module);
  if (t.texts.size() < t.names.size()) t.texts.resize(t.names.size());
  if (t.interfaceFiles.size() < t.names.size()) t.interfaceFiles.resize(t.names.size(), 0);
  if (t.publicInterfaceFiles.size() < t.names.size()) t.publicInterfaceFiles.resize(t.names.size(), 0);
  t.texts[m] = text;
  // The hash covers the full text, so a change in a public-only block alters it too.
  if (m < t.hashes.size()) t.hashes[m] = Fnv1aHex(text);
  std::string mainPart, publicPart;
  SplitInterfaceText(text, mainPart, publicPart);
  t.interfaceFiles[m] = AddSourceText(sources, t.names[m] + ".vxi", mainPart);
  t.publicInterfaceFiles[m] = publicPart.empty() ? 0 : AddSourceText(sources, t.names[m] + ".pub.vxi", publicPart);
}

std::vector<std::string> InterfaceHeaderLines(std::string_view text, std::string_view kind) {
  std::vector<std::string> lines;
  const std::string prefix = "'' " + std::string(kind) + " ";
  size_t pos = 0;
  while (pos < text.size()) {
    size_t eol = text.find('\n', pos);
    if (eol == std::string_view::npos) eol = text.size();
    std::string_view line = text.substr(pos, eol - pos);
    // The header ends at the first line without the '' prefix, even a blank one; later matches are
    // not seen.
    if (line.substr(0, 2) != "''") break;
    if (line.substr(0, prefix.size()) == prefix) lines.emplace_back(line.substr(prefix.size()));
    pos = eol + 1;
  }
  return lines;
}

void ReadInterfaceHeader(const ModuleTable& t, int32_t module, std::string_view kind, std::vector<int32_t>& out) {
  if (module < 0 || static_cast<size_t>(module) >= t.texts.size()) return;
  for (const std::string& line : InterfaceHeaderLines(t.texts[static_cast<size_t>(module)], kind)) {
    // Only the last word of a line is the module name; any words before it are skipped.
    const size_t space = line.rfind(' ');
    const int32_t index = ModuleIndexOf(t, space == std::string::npos ? line : line.substr(space + 1));
    if (index >= 0) out.push_back(index);
  }
}

}  // namespace vexa
