// Linkage names: every procedure, variable and type that reaches the linker
// gets its name here. Names follow the Itanium C++ ABI mangling grammar, so
// items declared with C++ linkage link with C++ code of the same signature;
// the language's own types are vendor or named template types ("u7INTEGER",
// "8VXSTRING", "VXARRAY", "VXTUPLE2"). A name is rebuilt on every call from
// the unit's tables, so a declaration always yields the same name.
//
// Mangling runs on the compiling thread of one unit. Lookups may fill the
// symbol table's lazy maps, and a byref parameter may intern its byref type;
// nothing else in the tables changes, except the template-instance registry
// that the Register* operations write.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vexa {

struct NodeInfo;
struct StringInterner;
struct SymbolTable;
struct SyntaxTree;
struct TypeTable;

// The unit tables a mangled name is read from.
struct MangleContext {
  const SyntaxTree* tree = nullptr;
  SymbolTable* symbols = nullptr;
  TypeTable* types = nullptr;
  StringInterner* names = nullptr;
  const NodeInfo* info = nullptr;
  // When not 0, the scope a procedure's name is read in (its declaring
  // scope) instead of the scope recorded for its node.
  int32_t procScope = 0;
};

// The substitution list of one mangled name (built fresh for each name).
struct MangleSubstitutions {
  std::vector<std::string> texts;
  std::vector<int32_t> ids;  // the type an entry stands for; 0 when keyed by text
  // Array parameters: element type, dimension count, index of the "R" entry.
  std::vector<int32_t> arrayElements, arrayDims, arrayEntries;
};

// Components of an enclosing name path, outermost first. An id of -1 marks a
// part of a module's dotted name, 0 a namespace, above 0 an enclosing type.
struct MangleNamePath {
  std::vector<std::string> texts;
  std::vector<int32_t> ids;
};

// The byte length of a text followed by the text: POINT gives 5POINT.
std::string SourceName(std::string_view text);
// "S_" for entry 0, "S<k-1>_" for entry k (decimal).
std::string SubstRef(int32_t index);
// The reference of the first entry standing for a type; "S_" when absent.
std::string SubstRefOf(const MangleSubstitutions& list, int32_t type);
void SubstAdd(MangleSubstitutions& list, const std::string& text, int32_t type);
void SubstAppend(MangleSubstitutions& list, const std::string& text, int32_t type);

// The template-instance registry. Tuple types register under their type's
// name with the template name VXTUPLE<n>; spans and generic instances under
// the instance's name id. A key already present keeps its first record.
void RegisterTemplateInstance(TypeTable& types, int32_t key, int32_t templateName, const std::vector<int32_t>& args);
void RegisterTupleType(TypeTable& types, StringInterner& names, int32_t tupleType, const std::vector<int32_t>& elements);
bool IsTemplateInstanceName(const TypeTable& types, int32_t nameId);

// The encoding of a type; type 0 gives "v".
std::string MangleType(const MangleContext& m, int32_t type, MangleSubstitutions& subst);
// As MangleType, except for cva_list parameters on targets that pass it as
// an array of one record.
std::string MangleParamType(const MangleContext& m, int32_t type, MangleSubstitutions& subst);
// The template form of a registered instance: template name, "I", arguments, "E".
std::string MangleTemplateInstance(const MangleContext& m, int32_t nameId, MangleSubstitutions& subst);
// The namespaces and types enclosing a declaration. `withTypes` lets a
// type's link spelling replace its name; `modulePrefix` puts the compiled
// module's name in front of declarations of the unit's own module files.
MangleNamePath CollectNamePath(const MangleContext& m, int32_t scope, bool withTypes, bool modulePrefix,
                               int32_t symbol);
// What stands between "N" and the final name of a nested name.
std::string MangleNestedName(const MangleContext* m, const MangleNamePath& path, MangleSubstitutions& subst);

// The linkage name of the procedure declared at a node; "" for a node that
// is not a procedure declaration.
std::string MangleProcName(const MangleContext& m, int32_t procNode);
// The name MangleProcName gives a procedure linked under its upper-cased
// name alone (the common procedure), written into `out` without building a
// string; its length, or -1 when the name is longer than `room` or needs
// the general path, which MangleProcName then takes.
int32_t PlainProcLinkName(const MangleContext& m, int32_t procNode, char* out, int32_t room);
// The operator part of an operator procedure's name.
std::string MangleOperatorName(const MangleContext& m, int32_t procNode, MangleSubstitutions& subst);
// The entry of callers that hold the tables const: `scope` is the scope the
// procedure is declared in, 0 for the scope recorded for its node.
std::string MangleProcName(const SyntaxTree& tree, int32_t procNode, const SymbolTable& symbols,
                           const TypeTable& types, const StringInterner& names, const NodeInfo& info, int32_t scope);

// The members the compiler makes for a type that declares none of its own.
enum class ImplicitMember { kDefaultCtor, kCopyCtor, kDtor, kAssign };
// Their linkage names, built from the type's own encoding as a declared
// member's would be (_ZN5POINTC1ERKS_, _ZN3GEO5POINTD1Ev), so the unit that
// defines one and every unit that calls it, the type's module or an
// importer, spell it alike; "" for a type that is not a named record.
std::string MangleImplicitMemberName(const MangleContext& m, int32_t type, ImplicitMember kind);

// Variable names; "" means the caller keeps its own default name.
std::string MangleGlobalName(const MangleContext& m, int32_t scope, std::string_view name);
std::string MangleModuleVarName(const MangleContext& m, int32_t symbol);
std::string MangleCxxVarName(const MangleContext& m, int32_t scope, std::string_view name);

// Display names (not linkage names): GEO.POINT.MOVE for Move of type Point in
// namespace Geo; "__VX_MAINPROC__" outside any procedure.
std::string QualifiedDisplayName(const MangleContext& m, int32_t symbol);
std::string ProcedureNameText(const MangleContext& m, int32_t symbol);
std::string EnclosingProcedureNameText(const MangleContext& m, int32_t scope);

// The --dump-mangle listing: the linkage name of every non-private procedure
// with a body, in node order, one per line.
std::string DumpMangledNames(const MangleContext& m);

}  // namespace vexa
