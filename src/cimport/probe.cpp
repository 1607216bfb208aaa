/*
 * Parses a one-line C source that includes the requested header and prints what libclang makes of
 * it. CImportProbe loads the library, prints the setup, then gathers the rest through libclang
 * callbacks that append to one shared ProbeContext. The report has a fixed order: diagnostics,
 * inclusions, then the header's own declarations with their members. Errors in the header do not
 * stop the report; they only change the return value.
 */
#include "src/cimport/probe.h"

#include <cstdio>

#include "src/base/text.h"
#include "src/cimport/libclang.h"

namespace vexa {

namespace {

// Directories past the first 29 are left off the command line without a message.
constexpr size_t kMaxProbeIncludeDirs = 29;

// Reaches the callbacks as libclang's untyped data pointer, so it must outlive the visits;
// headerName is the last path component only.
struct ProbeContext {
  const LibClang* lib;
  std::string headerName;
  std::string out;
};

const char* KindTag(int kind) {
  switch (kind) {
    case 2: return "struct";
    case 3: return "union";
    case 5: return "enum";
    case 6: return "field";
    case 7: return "enumconst";
    case 8: return "function";
    case 9: return "var";
    case 20: return "typedef";
    case 503: return "#include";
    default: return nullptr;
  }
}

// Whether a declaration's file is the header: its name ends with the
// header's name at a path separator, in any letter case.
bool IsHeaderFile(const std::string& file, const std::string& header) {
  if (file.size() < header.size()) return false;
  const size_t at = file.size() - header.size();
  if (AsciiLower(file.substr(at)) != AsciiLower(header)) return false;
  // For header stdio.h, /usr/include/stdio.h leaves at = 13 with a separator at index 12, so it
  // matches; mystdio.h leaves at = 2 with a 'y' before it and does not.
  return at == 0 || file[at - 1] == '/' || file[at - 1] == '\\';
}

int ProbeMemberVisitor(CXCursor c, CXCursor, void* data) {
  ProbeContext& p = *static_cast<ProbeContext*>(data);
  const LibClang& lib = *p.lib;
  const int kind = lib.clang_getCursorKind(c);
  if (kind == 6) {
    // Offsets are in bits from the start of the record: in struct { int a; int b : 3; } with a
    // 32-bit int, b prints @bit 32 width 3, while a prints width - because it is no bit-field.
    p.out += "    field " + TakeClangString(lib, lib.clang_getCursorSpelling(c)) + " : " +
             TakeClangString(lib, lib.clang_getTypeSpelling(lib.clang_getCursorType(c))) + " @bit " +
             std::to_string(lib.clang_Cursor_getOffsetOfField(c)) + " width " +
             (lib.clang_Cursor_isBitField(c) ? std::to_string(lib.clang_getFieldDeclBitWidth(c)) : std::string("-")) +
             "\n";
  } else if (kind == 7) {
    p.out += "    const " + TakeClangString(lib, lib.clang_getCursorSpelling(c)) + " = " +
             std::to_string(lib.clang_getEnumConstantDeclValue(c)) + "\n";
  }
  // 1 tells libclang to go on to the next sibling without entering this cursor's children.
  return 1;
}

int ProbeDeclVisitor(CXCursor c, CXCursor, void* data) {
  ProbeContext& p = *static_cast<ProbeContext*>(data);
  const LibClang& lib = *p.lib;
  CXFile file = nullptr;
  unsigned line = 0, column = 0, offset = 0;
  // The expansion location puts a declaration made by a macro in the file that uses the macro, not
  // the one that defines it.
  lib.clang_getExpansionLocation(lib.clang_getCursorLocation(c), &file, &line, &column, &offset);
  const std::string fileName = file ? TakeClangString(lib, lib.clang_getFileName(file)) : std::string();
  if (!IsHeaderFile(fileName, p.headerName)) return 1;
  const int kind = lib.clang_getCursorKind(c);
  const char* tag = KindTag(kind);
  const CXType type = lib.clang_getCursorType(c);
  p.out += (tag ? std::string(tag) : "kind" + std::to_string(kind)) + " " +
           TakeClangString(lib, lib.clang_getCursorSpelling(c)) + " : " +
           TakeClangString(lib, lib.clang_getTypeSpelling(type));
  if (kind == 2 || kind == 3) {
    // Size and alignment exist only for a complete record, so a forward declaration is printed as
    // opaque. The line is ended before the visit so that the members follow on lines of their own.
    if (lib.clang_isCursorDefinition(c)) {
      p.out += " size " + std::to_string(lib.clang_Type_getSizeOf(type)) + " align " +
               std::to_string(lib.clang_Type_getAlignOf(type)) + "\n";
      lib.clang_visitChildren(c, ProbeMemberVisitor, &p);
    } else {
      p.out += " (opaque)\n";
    }
  } else if (kind == 5) {
    p.out += " underlying " + TakeClangString(lib, lib.clang_getTypeSpelling(lib.clang_getEnumDeclIntegerType(c))) + "\n";
    lib.clang_visitChildren(c, ProbeMemberVisitor, &p);
  } else if (kind == 8) {
    p.out += " args " + std::to_string(lib.clang_getNumArgTypes(type)) + " variadic " +
             std::to_string(lib.clang_isFunctionTypeVariadic(type) ? 1 : 0) + " cc " +
             std::to_string(lib.clang_getFunctionTypeCallingConv(type)) + "\n";
  } else {
    p.out += "\n";
  }
  return 1;
}

void ProbeInclusionVisitor(CXFile file, CXSourceLocation*, unsigned depth, void* data) {
  ProbeContext& p = *static_cast<ProbeContext*>(data);
  p.out += "include " + std::to_string(depth) + " " + TakeClangString(*p.lib, p.lib->clang_getFileName(file)) + "\n";
}

void PrintLine(const std::string& text) {
  const std::string line = text + "\n";
  std::fwrite(line.data(), 1, line.size(), stdout);
}

}  // namespace

int32_t CImportProbe(const std::string& clangPath, const std::string& header, const std::string& triple,
                     const std::vector<std::string>& includeDirs) {
  LibClang lib;
  if (!LoadLibClang(lib, clangPath)) {
    PrintLine("cimport-probe: " + lib.errorText);
    return 3;
  }
  const std::string resource = ClangResourceDir(lib);
  PrintLine("libclang " + lib.libraryPath);
  PrintLine("version  " + lib.versionText);
  PrintLine("resource " + (resource.empty() ? std::string("(none found)") : resource));
  PrintLine("target   " + triple);
  std::vector<std::string> args = {"-x", "c", "-std=c11", "--target=" + triple};
  if (!resource.empty()) args.push_back("-resource-dir=" + resource);
  for (size_t i = 0; i < includeDirs.size() && i < kMaxProbeIncludeDirs; ++i) {
    args.push_back("-I");
    args.push_back(includeDirs[i]);
  }
  // These pointers lead into the strings of args, so args must not change from here until the
  // parse is over.
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  const std::string source = "#include \"" + header + "\"\n";
  // The source exists only in memory: libclang finds it by this name, which must equal the one
  // passed to the parse.
  CXUnsavedFile unsaved{"vexa-cimport-probe.c", source.c_str(), static_cast<unsigned long>(source.size())};
  CXIndex index = CreateClangIndex(lib);
  CXTranslationUnit unit = lib.clang_parseTranslationUnit(index, "vexa-cimport-probe.c", argv.data(),
                                                          static_cast<int>(argv.size()), &unsaved, 1, 0x41);
  if (unit == nullptr) {
    PrintLine("cimport-probe: clang could not parse '" + header + "' at all");
    lib.clang_disposeIndex(index);
    return 1;
  }
  // Clang may report the header under a longer path than the one asked for, so only the last
  // component is compared: sys/types.h becomes types.h.
  const size_t cut = header.find_last_of("/\\");
  ProbeContext p{&lib, cut == std::string::npos ? header : header.substr(cut + 1), ""};
  int32_t errors = 0;
  const unsigned count = lib.clang_getNumDiagnostics(unit);
  for (unsigned i = 0; i < count; ++i) {
    CXDiagnostic d = lib.clang_getDiagnostic(unit, i);
    const int severity = lib.clang_getDiagnosticSeverity(d);
    // libclang numbers an error 3 and a fatal error 4; warnings are printed but do not change the
    // result.
    if (severity >= 3) ++errors;
    p.out += "diag " + std::to_string(severity) + " " + TakeClangString(lib, lib.clang_formatDiagnostic(d, 3)) + "\n";
    lib.clang_disposeDiagnostic(d);
  }
  lib.clang_getInclusions(unit, ProbeInclusionVisitor, &p);
  lib.clang_visitChildren(lib.clang_getTranslationUnitCursor(unit), ProbeDeclVisitor, &p);
  std::fwrite(p.out.data(), 1, p.out.size(), stdout);
  std::fflush(stdout);
  // The unit was made in the index and has to be disposed of first.
  lib.clang_disposeTranslationUnit(unit);
  lib.clang_disposeIndex(index);
  FreeLibClangTexts(lib);
  return errors > 0 ? 1 : 0;
}

}  // namespace vexa
