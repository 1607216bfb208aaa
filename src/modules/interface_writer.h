// The interface text of a compiled module: the header lines, the include
// blocks its public declarations need, its exported macros and one
// namespace block with its public declarations, re-emitted from the
// module's own tokens so that importers parse them as ordinary source.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vexa {

struct NodeInfo;
struct PpOutput;
struct SourceTable;
struct StringInterner;
struct SymbolTable;
struct SyntaxTree;
struct TokenPayload;
struct TypeTable;

struct InterfaceInputs {
  std::string moduleName;           // dotted, as the build knows it
  std::vector<int32_t> moduleFiles;  // the module's own source files
  std::string packageRoot;          // "" when the module has none
  const SourceTable* sources = nullptr;
  StringInterner* names = nullptr;
  const std::vector<TokenPayload>* payloads = nullptr;
  const PpOutput* pp = nullptr;
  const SyntaxTree* tree = nullptr;
  SymbolTable* symbols = nullptr;
  TypeTable* types = nullptr;
  const NodeInfo* info = nullptr;
  // The module's import aliases (lower case) and the namespaces they name.
  std::vector<std::string> aliasNames, aliasTargets;
};

// The whole interface text, without re-export lines. `privateProcsDeclared`,
// when given, receives the nodes of the private procedures the text declares
// because a generic body written there calls them: an importer's instance
// links against them, so they cannot stay local to the module's object.
std::string ModuleInterfaceText(const InterfaceInputs& in, std::vector<int32_t>* privateProcsDeclared = nullptr);

}  // namespace vexa
