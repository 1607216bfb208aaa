/*
 * Works on path texts alone: the host is asked for the current folder but no file or link is
 * looked up. Joining, absolute, parent and file-name results all pass through NormalizePath, while
 * the two containment functions compare their arguments as given.
 */
#include "src/base/paths.h"

#include <vector>

#include "platform/host.h"

namespace vexa {

std::string NormalizePath(std::string_view path) {
  std::string prefix;
  std::string_view rest = path;
  if (!rest.empty() && rest[0] == '/') {
    prefix = "/";
    rest.remove_prefix(1);
  }
  std::vector<std::string_view> parts;
  size_t i = 0;
  // The inclusive bound lets the end of the text act as a last separator; i then becomes size + 1
  // and the loop ends, for an empty text too.
  while (i <= rest.size()) {
    size_t j = rest.find('/', i);
    if (j == std::string_view::npos) j = rest.size();
    std::string_view seg = rest.substr(i, j - i);
    i = j + 1;
    if (seg.empty() || seg == ".") continue;
    if (seg == "..") {
      // A ".." cancels a named segment, is dropped at the root and is kept at the start of a
      // relative path: "a/../../b" gives "../b", "/../b" gives "/b".
      if (!parts.empty() && parts.back() != "..") parts.pop_back();
      else if (prefix.empty()) parts.push_back(seg);
      continue;
    }
    parts.push_back(seg);
  }
  std::string out = prefix;
  for (size_t k = 0; k < parts.size(); ++k) {
    if (k) out.push_back('/');
    out.append(parts[k]);
  }
  if (out.empty()) out = ".";
  return out;
}

std::string WithForwardSlashes(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

std::string JoinPath(std::string_view dir, std::string_view name) {
  if (dir.empty() || dir == "." || (!name.empty() && name[0] == '/')) return NormalizePath(name);
  std::string s(dir);
  s.push_back('/');
  s.append(name);
  return NormalizePath(s);
}

std::string AbsolutePath(std::string_view path) {
  if (!path.empty() && path[0] == '/') return NormalizePath(path);
  std::string cwd = vx::CurrentDirectory();
  // Without a current folder the result stays relative.
  if (cwd.empty()) return NormalizePath(path);
  return JoinPath(cwd, path);
}

std::string ParentDir(std::string_view path) {
  std::string q = NormalizePath(path);
  size_t last = q.rfind('/');
  if (last == std::string::npos) return ".";
  if (last == 0) return "/";
  return q.substr(0, last);
}

bool PathIsWithin(std::string_view path, std::string_view dir) {
  if (dir == ".") {
    if (!path.empty() && path[0] == '/') return false;
    return !(path == ".." || path.substr(0, 3) == "../");
  }
  if (path == dir) return true;
  if (dir == "/") return !path.empty() && path[0] == '/';
  // The separator test keeps "/a/bc" from counting as below "/a/b".
  return path.size() > dir.size() && path.substr(0, dir.size()) == dir && path[dir.size()] == '/';
}

std::string PathRelativeTo(std::string_view path, std::string_view dir) {
  if (dir == ".") return path == "." ? std::string() : std::string(path);
  if (path.size() <= dir.size()) return "";
  // The root already ends in its separator, so one character is dropped, not size + 1.
  if (dir == "/") return std::string(path.substr(1));
  return std::string(path.substr(dir.size() + 1));
}

std::string PathFileName(std::string_view path) {
  std::string q = NormalizePath(path);
  size_t last = q.rfind('/');
  return last == std::string::npos ? q : q.substr(last + 1);
}

bool SamePath(std::string_view a, std::string_view b) { return AbsolutePath(a) == AbsolutePath(b); }

}  // namespace vexa
