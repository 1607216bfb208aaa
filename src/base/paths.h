// The compiler's path arithmetic. Paths are UTF-8 texts with '/' separators;
// on this host a backslash is an ordinary file-name character and names are
// compared byte for byte (the file system is case-sensitive).
#pragma once

#include <string>
#include <string_view>

namespace vexa {

// Lexical normal form: single '/' separators, no "." segments, ".." only at
// the start of a relative path, no trailing '/' except the root "/", "." for
// the empty path.
std::string NormalizePath(std::string_view path);
// `name` below `dir`; an absolute `name` stays absolute.
std::string JoinPath(std::string_view dir, std::string_view name);
// The absolute normal form, relative paths taken from the current folder.
std::string AbsolutePath(std::string_view path);
// The folder that contains the path ("." for a bare name, "/" for "/x").
std::string ParentDir(std::string_view path);
// Whether `path` is `dir` or lies below it (both normalised).
bool PathIsWithin(std::string_view path, std::string_view dir);
// The part of `path` below `dir`, "" for `dir` itself; assumes PathIsWithin.
std::string PathRelativeTo(std::string_view path, std::string_view dir);
// The last segment of a path.
std::string PathFileName(std::string_view path);
// Whether two paths name the same file by their normal forms.
bool SamePath(std::string_view a, std::string_view b);
// A name a source file gives (an include or a library), where a backslash
// separates folders as a Windows user writes it, with '/' separators.
std::string WithForwardSlashes(std::string_view name);

}  // namespace vexa
