// libclang's C interface, loaded while the compiler runs: the value types
// that cross it, the table of its entry points, and the search for the
// library and for clang's resource folder. libclang is not linked, so the
// compiler starts on machines without LLVM and only a C header import needs it.
#pragma once

#include <cstdint>
#include <string>

namespace vexa {

// The value types of libclang's interface, laid out as its ABI passes them.
struct CXString {
  // Not necessarily a plain C string, so read it through clang_getCString. The pointer that call
  // returns is good only until clang_disposeString, which is why TakeClangString copies the text
  // first.
  const void* data;
  // Tells libclang how the text is held and so what disposal has to do. Pass the struct back
  // unchanged, and dispose of it once.
  unsigned privateFlags;
};
// A node of the syntax tree, passed and returned by value. On a 64-bit target it takes 32 bytes:
// two ints, then three pointers. Adding, dropping or reordering a field would shift the arguments
// of each call that takes a cursor, and the compiler could not notice, because the entry points
// are reached through cast pointers.
struct CXCursor {
  // An enum in libclang's own interface, held here as an int of the same size, so kinds are
  // compared as plain numbers.
  int kind;
  // Extra data private to libclang; carry it along whenever a cursor is copied.
  int xdata;
  // Pointers into the translation unit the cursor came from, so a cursor must not be used after
  // clang_disposeTranslationUnit has run on that unit.
  const void* data[3];
};
// Passed by value like a cursor, and likewise tied to its translation unit. On a 64-bit target
// four bytes of padding follow the kind, giving 4 + 4 + 16 = 24 bytes.
struct CXType {
  // The kind of the type as written, so a typedef shows as a typedef; clang_getCanonicalType gives
  // the type beneath it, whose kind can then be tested.
  int kind;
  // Opaque to callers; what a type is made of is asked through entry points such as
  // clang_getPointeeType and clang_getElementType.
  void* data[2];
};
// A packed position, not a line and column. clang_getExpansionLocation turns it into a file, line,
// column and offset, written through its four pointer arguments.
struct CXSourceLocation {
  const void* ptrData[2];
  // An encoded position that means something only together with ptrData; it is not an offset into
  // the file. A location with all fields zero is libclang's null location.
  unsigned intData;
};
// Both ends share the one pair of pointers and differ only in their encoded positions. Take a
// range apart with clang_getRangeStart and clang_getRangeEnd, which return complete locations,
// instead of building them from these fields.
struct CXSourceRange {
  const void* ptrData[2];
  unsigned beginIntData;
  unsigned endIntData;
};
// One token of the array clang_tokenize allocates. That array goes back whole to
// clang_disposeTokens, with the same translation unit and the count it came with, so kinds and
// spellings have to be read before then.
struct CXToken {
  // Private to libclang; clang_getTokenKind and clang_getTokenSpelling read it, the latter also
  // needing the translation unit.
  unsigned intData[4];
  void* ptrData;
};
// A file given from memory to clang_parseTranslationUnit, which takes an array of these and its
// count. The struct owns neither string, so the caller keeps both alive for the length of the
// call.
struct CXUnsavedFile {
  // The path the text stands in for: when the parse opens this name it gets the contents below
  // instead of what is on disk.
  const char* filename;
  const char* contents;
  // The size of the contents in bytes, without a terminator: "int x;" and a line feed make 7. The
  // type has to stay unsigned long to match the ABI, so it is 8 bytes on 64-bit Linux but 4 on
  // Windows.
  unsigned long length;
};
// Left incomplete, so code that sees just this declaration can hold the pointer from
// clang_getSkippedRanges and return it to clang_disposeSourceRangeList, but cannot read its
// members.
struct CXSourceRangeList;
using CXIndex = void*;
using CXTranslationUnit = void*;
using CXFile = void*;
using CXDiagnostic = void*;
using CXEvalResult = void*;
using CXCursorVisitor = int (*)(CXCursor cursor, CXCursor parent, void* data);
using CXFieldVisitor = int (*)(CXCursor field, void* data);
using CXInclusionVisitor = void (*)(CXFile file, CXSourceLocation* stack, unsigned depth, void* data);

// Every entry point the importers call, in the table's order.
#define VX_LIBCLANG_ENTRIES(X)                                                                               \
  X(clang_getClangVersion, CXString, ())                                                                     \
  X(clang_getCString, const char*, (CXString))                                                               \
  X(clang_disposeString, void, (CXString))                                                                   \
  X(clang_createIndex, CXIndex, (int, int))                                                                  \
  X(clang_disposeIndex, void, (CXIndex))                                                                     \
  X(clang_parseTranslationUnit, CXTranslationUnit,                                                           \
    (CXIndex, const char*, const char* const*, int, CXUnsavedFile*, unsigned, unsigned))                     \
  X(clang_disposeTranslationUnit, void, (CXTranslationUnit))                                                 \
  X(clang_getTranslationUnitCursor, CXCursor, (CXTranslationUnit))                                           \
  X(clang_getCursorSpelling, CXString, (CXCursor))                                                           \
  X(clang_getCursorKind, int, (CXCursor))                                                                    \
  X(clang_getCursorUSR, CXString, (CXCursor))                                                                \
  X(clang_getCursorType, CXType, (CXCursor))                                                                 \
  X(clang_visitChildren, unsigned, (CXCursor, CXCursorVisitor, void*))                                       \
  X(clang_Type_visitFields, unsigned, (CXType, CXFieldVisitor, void*))                                       \
  X(clang_isCursorDefinition, unsigned, (CXCursor))                                                          \
  X(clang_getCursorSemanticParent, CXCursor, (CXCursor))                                                     \
  X(clang_getCursorLocation, CXSourceLocation, (CXCursor))                                                   \
  X(clang_getCursorExtent, CXSourceRange, (CXCursor))                                                        \
  X(clang_getTokenKind, int, (CXToken))                                                                      \
  X(clang_getTokenSpelling, CXString, (CXTranslationUnit, CXToken))                                          \
  X(clang_tokenize, void, (CXTranslationUnit, CXSourceRange, CXToken**, unsigned*))                          \
  X(clang_disposeTokens, void, (CXTranslationUnit, CXToken*, unsigned))                                      \
  X(clang_getRangeStart, CXSourceLocation, (CXSourceRange))                                                  \
  X(clang_getRangeEnd, CXSourceLocation, (CXSourceRange))                                                    \
  X(clang_getExpansionLocation, void, (CXSourceLocation, CXFile*, unsigned*, unsigned*, unsigned*))          \
  X(clang_getTypeSpelling, CXString, (CXType))                                                               \
  X(clang_Type_getSizeOf, long long, (CXType))                                                               \
  X(clang_Type_getAlignOf, long long, (CXType))                                                              \
  X(clang_Type_getOffsetOf, long long, (CXType, const char*))                                                \
  X(clang_Cursor_getOffsetOfField, long long, (CXCursor))                                                    \
  X(clang_getPointeeType, CXType, (CXType))                                                                  \
  X(clang_Type_getNamedType, CXType, (CXType))                                                               \
  X(clang_getCanonicalType, CXType, (CXType))                                                                \
  X(clang_getTypeDeclaration, CXCursor, (CXType))                                                            \
  X(clang_getTypedefDeclUnderlyingType, CXType, (CXCursor))                                                  \
  X(clang_getTypedefName, CXString, (CXType))                                                                \
  X(clang_isConstQualifiedType, unsigned, (CXType))                                                          \
  X(clang_getElementType, CXType, (CXType))                                                                  \
  X(clang_getNumElements, long long, (CXType))                                                               \
  X(clang_Cursor_isBitField, unsigned, (CXCursor))                                                           \
  X(clang_getFieldDeclBitWidth, int, (CXCursor))                                                             \
  X(clang_Cursor_isAnonymous, unsigned, (CXCursor))                                                          \
  X(clang_Cursor_isAnonymousRecordDecl, unsigned, (CXCursor))                                                \
  X(clang_getEnumDeclIntegerType, CXType, (CXCursor))                                                        \
  X(clang_getEnumConstantDeclValue, long long, (CXCursor))                                                   \
  X(clang_getEnumConstantDeclUnsignedValue, unsigned long long, (CXCursor))                                  \
  X(clang_getResultType, CXType, (CXType))                                                                   \
  X(clang_getCursorResultType, CXType, (CXCursor))                                                           \
  X(clang_getNumArgTypes, int, (CXType))                                                                     \
  X(clang_getArgType, CXType, (CXType, unsigned))                                                            \
  X(clang_isFunctionTypeVariadic, unsigned, (CXType))                                                        \
  X(clang_getFunctionTypeCallingConv, int, (CXType))                                                         \
  X(clang_Cursor_getNumArguments, int, (CXCursor))                                                           \
  X(clang_Cursor_getArgument, CXCursor, (CXCursor, unsigned))                                                \
  X(clang_Cursor_isFunctionInlined, unsigned, (CXCursor))                                                    \
  X(clang_Cursor_isVariadic, unsigned, (CXCursor))                                                           \
  X(clang_Cursor_getStorageClass, int, (CXCursor))                                                           \
  X(clang_Cursor_isMacroFunctionLike, unsigned, (CXCursor))                                                  \
  X(clang_Cursor_isMacroBuiltin, unsigned, (CXCursor))                                                       \
  X(clang_Cursor_Evaluate, CXEvalResult, (CXCursor))                                                         \
  X(clang_EvalResult_getKind, int, (CXEvalResult))                                                           \
  X(clang_EvalResult_getAsLongLong, long long, (CXEvalResult))                                               \
  X(clang_EvalResult_isUnsignedInt, unsigned, (CXEvalResult))                                                \
  X(clang_EvalResult_getAsDouble, double, (CXEvalResult))                                                    \
  X(clang_EvalResult_getAsStr, const char*, (CXEvalResult))                                                  \
  X(clang_EvalResult_dispose, void, (CXEvalResult))                                                          \
  X(clang_getNumDiagnostics, unsigned, (CXTranslationUnit))                                                  \
  X(clang_getDiagnostic, CXDiagnostic, (CXTranslationUnit, unsigned))                                        \
  X(clang_getDiagnosticSeverity, int, (CXDiagnostic))                                                        \
  X(clang_formatDiagnostic, CXString, (CXDiagnostic, unsigned))                                              \
  X(clang_disposeDiagnostic, void, (CXDiagnostic))                                                           \
  X(clang_getDiagnosticLocation, CXSourceLocation, (CXDiagnostic))                                           \
  X(clang_getInclusions, void, (CXTranslationUnit, CXInclusionVisitor, void*))                               \
  X(clang_getFileName, CXString, (CXFile))                                                                   \
  X(clang_getFile, CXFile, (CXTranslationUnit, const char*))                                                 \
  X(clang_File_isEqual, int, (CXFile, CXFile))                                                               \
  X(clang_isFileMultipleIncludeGuarded, unsigned, (CXTranslationUnit, CXFile))                               \
  X(clang_getLocationForOffset, CXSourceLocation, (CXTranslationUnit, CXFile, unsigned))                     \
  X(clang_getSkippedRanges, CXSourceRangeList*, (CXTranslationUnit, CXFile))                                 \
  X(clang_disposeSourceRangeList, void, (CXSourceRangeList*))                                                \
  X(clang_Location_isFromMainFile, int, (CXSourceLocation))                                                  \
  X(clang_Location_isInSystemHeader, int, (CXSourceLocation))

// One user's view of libclang; zero-filled until LoadLibClang runs on it.
struct LibClang {
  // Set as soon as a library opens, before its entry points and version are checked, so a non-null
  // handle does not mean the table may be used; test usable for that.
  void* handle = nullptr;
  // Makes the first verdict stick. A later LoadLibClang on the same table returns usable at once,
  // even if the path argument or VEXA_LIBCLANG has changed; a new search needs a fresh table.
  bool tried = false;
  // True only when each entry point was found and the version is new enough. Check it before
  // calling through the table: after a failed load some or all of the pointers may be null.
  bool usable = false;
  // Says why the load failed, in words meant for the user; stays empty when it succeeded.
  std::string errorText;
  // The candidate path that opened, as it was tried and without resolving links. ClangResourceDir
  // starts its search from this folder: "/usr/lib/llvm-19/lib/libclang.so.1" with major version 19
  // leads to "/usr/lib/llvm-19/lib/../lib/clang/19".
  std::string libraryPath;
  // The library's own description of itself, filled in for a version that is too old as well,
  // since the error message quotes it.
  std::string versionText;
  // Read from versionText, so "clang version 18.1.3" gives 18. It stays 0 when no number is found,
  // which the minimum check then refuses. It also names the version folder ClangResourceDir looks
  // for.
  int32_t majorVersion = 0;
// Turns each table row into a function pointer of the same name, so X(clang_createIndex, CXIndex,
// (int, int)) becomes CXIndex (*clang_createIndex)(int, int). The loader uses that name as the
// symbol to look up and casts the address to this type unchecked, so both name and signature must
// match libclang exactly.
#define VX_LIBCLANG_FIELD(name, ret, args) ret(*name) args = nullptr;
  // Each row is also a requirement: LoadLibClang refuses a library that lacks even one. A new row
  // must therefore name a function already present in the oldest version accepted.
  VX_LIBCLANG_ENTRIES(VX_LIBCLANG_FIELD)
#undef VX_LIBCLANG_FIELD
};

// The oldest libclang whose interface the importers rely on.
inline constexpr int32_t kLibClangMinMajor = 16;

// Loads the library into the table once; later calls give the first verdict
// without touching a file. `clangPath` is the clang the toolchain found ("" for
// none), beside which the library is looked for.
bool LoadLibClang(LibClang& lib, const std::string& clangPath);
// The text of a libclang string, which is disposed of.
std::string TakeClangString(const LibClang& lib, CXString s);
// The path up to and including its last '/' or '\'; "" when it has neither.
std::string DirPrefix(const std::string& path);
// The major version read from a version text; 0 when none.
int32_t ClangMajorVersion(const std::string& versionText);
// clang's resource folder for the table's library; "" when none is found.
std::string ClangResourceDir(const LibClang& lib);
// Empties the three texts and nothing else: the handle, the verdict, the major version and the
// entry points stay, so calls through the table still work. Call ClangResourceDir and read
// errorText before this, as both depend on the texts, and a later LoadLibClang returns its old
// verdict without filling them again.
void FreeLibClangTexts(LibClang& lib);
// A new index of the table's library (clang_createIndex), made under the
// lock of LLVM's target registry: making one registers every target, as the
// in-process code generation's loading does on its own thread.
CXIndex CreateClangIndex(const LibClang& lib);

}  // namespace vexa
