// The working record of one binding generation, shared by the generator's
// files: the import's own interner with the declaration table keyed by it,
// the names given out, the declaration lines and the reports. Nothing here
// outlives one call of GenerateCBinding.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "src/cimport/generate.h"
#include "src/cimport/libclang.h"

namespace vexa {

// libclang's numbers for the kinds the generator tells apart.
enum : int {
  kCurStruct = 2, kCurUnion = 3, kCurEnum = 5, kCurField = 6, kCurEnumConst = 7, kCurFunction = 8, kCurVar = 9,
  kCurTypedef = 20, kCurStringLiteral = 109, kCurDllImport = 419, kCurMacroDefinition = 501,
};
enum : int {
  kCxTyInvalid = 0, kCxTyUnexposed = 1, kCxTyVoid = 2, kCxTyBool = 3, kCxTyCharU = 4, kCxTyUChar = 5, kCxTyChar16 = 6,
  kCxTyChar32 = 7, kCxTyUShort = 8, kCxTyUInt = 9, kCxTyULong = 10, kCxTyULongLong = 11, kCxTyUInt128 = 12, kCxTyCharS = 13,
  kCxTySChar = 14, kCxTyWChar = 15, kCxTyShort = 16, kCxTyInt = 17, kCxTyLong = 18, kCxTyLongLong = 19, kCxTyInt128 = 20,
  kCxTyFloat = 21, kCxTyDouble = 22, kCxTyLongDouble = 23, kCxTyFloat128 = 30, kCxTyHalf = 31, kCxTyFloat16 = 32,
  kCxTyBFloat16 = 39, kCxTyIbm128 = 40, kCxTyPointer = 101, kCxTyRecord = 105, kCxTyEnum = 106, kCxTyTypedef = 107,
  kCxTyFunctionNoProto = 110, kCxTyFunctionProto = 111, kCxTyConstantArray = 112, kCxTyIncompleteArray = 114,
  kCxTyVariableArray = 115, kCxTyElaborated = 119, kCxTyAtomic = 177,
};
constexpr int kStorageStatic = 3;
constexpr int kVisitContinue = 1;

enum BindingNamespace : int { kTypes = 0, kValues = 1 };
enum RenameKind : int { kRenameType = 0, kRenameProcedure = 1, kRenameVariable = 2, kRenameConstant = 3 };

// Declaration flag bits.
enum : uint8_t {
  kCNameDefined = 0x01, kCNameEmitted = 0x02, kCNameSkipped = 0x04, kCNameForwardNoted = 0x08,
  kCNameOpaque = 0x10, kCNameHasBinding = 0x20, kCNameTypedefNamed = 0x40, kCNameFromState = 0x80,
};

struct CImportWork {
  const LibClang& lib;
  CImportSession& request;
  CXTranslationUnit unit = nullptr;

  // The interner: ids from 1; every key, C name, macro name and lower-cased
  // binding name of the import is one of its texts, and the tables below
  // are indexed by its ids (so the saved state lists them in that order).
  std::unordered_map<std::string, int32_t> internIds;
  std::vector<std::string> interned{std::string()};
  std::vector<int32_t> lowerIds{0};

  std::vector<uint8_t> takenTypes, takenValues;  // 1 taken, 2 taken by a procedure
  // Per declaration id: flags, and the 1-based position of its binding name.
  std::vector<uint8_t> flags;
  std::vector<int32_t> bindingSlots;
  std::vector<std::string> bindingNames;
  std::vector<std::string> lines;
  std::vector<std::string> forwardNames, forwardKeys;
  std::vector<CXCursor> deferredTypedefs;
  bool usesCLong = false;
  std::vector<int> renameKinds, renameReasons;
  std::vector<std::string> renameFrom, renameTo;
  std::vector<std::string> skipKinds, skipNames, skipReasons;
  std::vector<std::string> layout;
  std::string currentRecordUsr;
  std::vector<std::string> macros;  // this import's candidate macros, in definition order
  std::vector<uint8_t> seenMacros;  // per interned macro name
  std::vector<std::string> aliasMacroNames;
  std::vector<int32_t> earlierUndefinedIds;
  std::vector<int32_t> cNameToDeclaration;  // per interned C name: declaration id + 1
  std::string source;
  std::vector<std::string> args;

  CImportWork(const LibClang& l, CImportSession& r) : lib(l), request(r) {}

  int32_t Intern(const std::string& text);
  const std::string& InternedText(int32_t id) const;
  int32_t InternedLowerId(int32_t id);

  std::string Text(CXString s) const { return TakeClangString(lib, s); }
  std::string Usr(CXCursor c) const { return Text(lib.clang_getCursorUSR(c)); }
  // The cursor's C name; "" for clang's names of unnamed and anonymous declarations.
  std::string Name(CXCursor c) const;
  CXType Strip(CXType t) const;

  // The declaration id of a key, registered on first use; -1 for no key.
  int32_t Id(const std::string& key);
  int32_t IdOf(CXCursor c) { return Id(Usr(c)); }
  int32_t TypeDeclId(CXType t) { return IdOf(lib.clang_getTypeDeclaration(t)); }
  uint8_t Flags(int32_t id) const {
    return id < 0 || static_cast<size_t>(id) >= flags.size() ? 0 : flags[static_cast<size_t>(id)];
  }
  void SetFlags(int32_t id, uint8_t bits) {
    if (id >= 0 && static_cast<size_t>(id) < flags.size()) flags[static_cast<size_t>(id)] |= bits;
  }
  std::string Binding(int32_t id) const;
  void SetBinding(int32_t id, const std::string& name);
  bool Done(int32_t id) const { return (Flags(id) & (kCNameEmitted | kCNameSkipped)) != 0; }

  void Skip(const std::string& kind, const std::string& name, const std::string& reason) {
    skipKinds.push_back(kind);
    skipNames.push_back(name);
    skipReasons.push_back(reason);
  }

  bool IsBindingNameTaken(int space, const std::string& name);
  int32_t ClaimBindingName(int space, const std::string& name);
  void MarkProcedureName(const std::string& name);
  bool IsNameTakenAnywhere(const std::string& name) {
    return IsBindingNameTaken(kTypes, name) || IsBindingNameTaken(kValues, name);
  }
  // A name unique in its namespace, ignoring letter case and kept off the
  // language's own words; a change is logged when `log` is set.
  std::string UniqueBindingName(int space, const std::string& cName, int kind, bool log);

  void MapCNameToDeclaration(const std::string& cName, int32_t id);
  // The declaration a C name maps to; -1 for none.
  int32_t DeclarationOfCName(const std::string& cName);
  void MarkMacroSeen(const std::string& name);
  bool MacroSeen(const std::string& name);
};

// The import state a later import of the same unit continues from.
std::string SaveCImportState(CImportWork& g);
bool LoadCImportState(CImportWork& g, const std::string& text);
// The binding name (else the key) of a declaration an earlier import saw
// undefined and these headers define; "" when there is none.
std::string FindRedefinedOpaque(const CImportWork& g);

// Macros: candidates met by the naming walk, and their import after the
// declarations are written.
void ConsiderCMacro(CImportWork& g, CXCursor macro);
void ImportCMacros(CImportWork& g);
// The texts of probe results: the value of an evaluated probe variable, a
// struct value's record and fields, and the typed value assembled from the
// field probes (empty, with the reason, when there is none).
std::string ProbeValueText(CImportWork& g, CXCursor var);
std::string StructValueText(CImportWork& g, CXCursor var);
std::string RecordValueText(CImportWork& g, const std::string& recordResult, const std::vector<std::string>& fields,
                            size_t first, std::string& why);

}  // namespace vexa
