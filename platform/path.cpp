/*
 * Splits paths into views of their non-empty segments and rebuilds them as text, never asking the
 * file system. NormalisePath folds the dots, and SamePath and RelativePath compare only what it
 * returns. JoinPath, ParentDir and LastName cut or glue the raw text, so dots in their input
 * survive.
 */
#include "platform/path.h"

#include <vector>

namespace vx {

namespace {

// The views point into the text behind `path`, which must outlive them; RelativePath keeps its
// normal forms in named strings for this.
std::vector<std::string_view> Segments(std::string_view path) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string_view::npos) j = path.size();
    if (j > i) out.push_back(path.substr(i, j - i));
    i = j + 1;
  }
  return out;
}

}  // namespace

std::string NormalisePath(std::string_view path) {
  if (path.empty()) return {};
  const bool absolute = path[0] == '/';
  std::vector<std::string_view> kept;
  for (std::string_view s : Segments(path)) {
    if (s == ".") continue;
    if (s == "..") {
      // A ".." cancels the name before it but never another "..": "a/../../b" gives "../b", while
      // "/../b" gives "/b".
      if (!kept.empty() && kept.back() != "..") kept.pop_back();
      else if (!absolute) kept.push_back(s);
      continue;
    }
    kept.push_back(s);
  }
  std::string out = absolute ? "/" : "";
  for (size_t i = 0; i < kept.size(); ++i) {
    if (i) out += '/';
    out += kept[i];
  }
  if (out.empty()) out = ".";
  return out;
}

bool SamePath(std::string_view a, std::string_view b) { return NormalisePath(a) == NormalisePath(b); }

bool IsAbsolutePath(std::string_view path) { return !path.empty() && path[0] == '/'; }

std::string JoinPath(std::string_view a, std::string_view b) {
  if (a.empty() || IsAbsolutePath(b)) return std::string(b);
  if (b.empty()) return std::string(a);
  std::string out(a);
  if (out.back() != '/') out += '/';
  out += b;
  return out;
}

std::string ParentDir(std::string_view path) {
  size_t end = path.size();
  while (end > 1 && path[end - 1] == '/') --end;
  size_t slash = path.substr(0, end).rfind('/');
  if (slash == std::string_view::npos) return {};
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

std::string LastName(std::string_view path) {
  size_t end = path.size();
  while (end > 1 && path[end - 1] == '/') --end;
  size_t slash = path.substr(0, end).rfind('/');
  if (slash == std::string_view::npos) return std::string(path.substr(0, end));
  // "/a/b/" gives "b"; for "/" the slash is the whole text, so the result is empty.
  return std::string(path.substr(slash + 1, end - slash - 1));
}

Optional<std::string> RelativePath(std::string_view base, std::string_view path) {
  if (IsAbsolutePath(base) != IsAbsolutePath(path)) return {};
  const std::string nb = NormalisePath(base), np = NormalisePath(path);
  auto sb = Segments(nb), sp = Segments(np);
  // "." stands for no segments; kept, it would count as a folder to climb out of.
  if (nb == ".") sb.clear();
  if (np == ".") sp.clear();
  size_t common = 0;
  while (common < sb.size() && common < sp.size() && sb[common] == sp[common]) ++common;
  // A base that climbs out of where it starts cannot be walked back.
  for (size_t i = common; i < sb.size(); ++i)
    if (sb[i] == "..") return {};
  std::string out;
  // From "a/b" to "a/c/d" one segment is shared, so one ".." is followed by "c/d": "../c/d".
  for (size_t i = common; i < sb.size(); ++i) out += out.empty() ? ".." : "/..";
  for (size_t i = common; i < sp.size(); ++i) {
    if (!out.empty()) out += '/';
    out += sp[i];
  }
  if (out.empty()) out = ".";
  return out;
}

std::string NativeSeparators(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  for (char c : path) {
    char d = c == '\\' ? '/' : c;
    // Testing the output, not the input, also collapses a mixed "\/" pair.
    if (d == '/' && !out.empty() && out.back() == '/') continue;
    out += d;
  }
  return out;
}

}  // namespace vx
