// Declaration collection: the first semantic pass over a parsed unit. It
// walks the syntax tree once in source order, opens the scopes blocks, types,
// enums and namespaces introduce, records every visited node's scope and
// enters variables, constants, labels, types, enums, typedefs and namespaces
// into the unit's symbol table, reporting duplicates and keyword misuse.
// No type reference is resolved and no constant evaluated here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vexa {

struct SyntaxTree;
struct SymbolTable;
struct StringInterner;
struct TypeTable;
struct DiagnosticSink;
struct NodeInfo;
struct SourceTable;

// What the overload rules know of the procedures of one name in one scope:
// the chain read once from its head and extended as overloads are added,
// with what the rules ask of every member folded in as it is added, so a
// new overload is held against the chain by lookups instead of by walking it
// and comparing itself with each earlier one.
struct OverloadChain {
  int32_t head = 0;
  // The collector's chainEdits and the table's closedRanges when the chain
  // was read: either changing means a member may have left the chain or
  // changed its visibility, and the chain is read again.
  uint32_t edits = 0;
  int32_t closedRanges = 0;
  std::vector<int32_t> members;
  // Members [0, folded) have a declaration node and are in the facts below.
  size_t folded = 0;
  bool anyGeneric = false;
  // Among the members whose visibility is open, that belong to the scope
  // and were declared outside the "<builtin>" file.
  int32_t open = 0;
  bool openEllipsis = false, openGeneric = false;
  // Positions of folded members that had no body when last looked at: the
  // declarations a body may still bind to.
  std::vector<int32_t> bodiless;
  // Up to two declaration nodes of members written or marked OVERLOAD, read
  // while overloadMarks had the value in marksSeen.
  int32_t overloadDecls[2] = {0, 0};
  uint32_t marksSeen = 0;
  size_t marksFolded = 0;
  // Members [0, spread) have OVERLOAD in their declarations already.
  size_t spread = 0;
  // Parameter-list keys of members [0, keyed), read while typedefEdits had
  // the value in keysSeen: positions by key, and the positions of members
  // whose key cannot be told without looking a typedef up.
  size_t keyed = 0;
  uint32_t keysSeen = 0;
  std::unordered_map<uint64_t, std::vector<int32_t>> byKey;
  std::vector<int32_t> unkeyed;
};

struct DeclCollector {
  SourceTable* sources = nullptr;  // none switches off the "<builtin>" pseudo-file rules
  SyntaxTree* tree = nullptr;
  SymbolTable* symbols = nullptr;
  DiagnosticSink* diags = nullptr;
  StringInterner* names = nullptr;
  TypeTable* types = nullptr;
  NodeInfo* info = nullptr;
  uint8_t inUnion = 0;
  uint8_t firstInBlock = 0;
  int32_t anonDepth = 0;
  int32_t blocksOpened = 0;
  uint16_t unionMask = 0;
  int32_t packValue = 0;
  int32_t packDepth = 0;
  uint8_t declOnly = 0;
  int32_t errors = 0;
  int32_t enumScope = 0;
  uint8_t enumExplicit = 0;
  uint16_t enumAccess = 0;
  // Lower-case ids of the names every method declares, interned on first
  // use (0 until then).
  int32_t ctorName = 0, dtorName = 0, thisName = 0;
  // (scope, node) of every procedure collected, in the order the scopes
  // were made, so sorted by scope. Kept only while the per-node scopes
  // began all 0, when a procedure node's scope is 0 until it is collected
  // and the scope made for it after: the overload marks then find the
  // bodies of a scope here instead of reading every node of the tree.
  bool keepProcScopes = false;
  std::vector<std::pair<int32_t, int32_t>> procScopes;
  // The global offsets [pseudoFrom, pseudoTo] all lie in one "<builtin>"
  // file (pseudoInside) or in none, as found around the last offset asked
  // while the source table had pseudoRanges such files: the rules ask of
  // nearly every declaration's offset, and the offsets of one unit lie
  // together.
  // The lower-case ids of every name a typedef was declared under, by id
  // modulo 1024, while typedefNamesKnown (the table held no typedef when
  // collection began): a type name whose bit is clear names no typedef,
  // and the signature comparisons need not look it up to expand it.
  // No symbol carries the EXTERN mark yet: the table held none when
  // collection began and no EXTERN statement has been collected since, so
  // a DIM has no earlier EXTERN declaration to define.
  bool noExternYet = false;
  bool typedefNamesKnown = false;
  uint64_t typedefNames[16] = {};
  int32_t pseudoFrom = 1, pseudoTo = 0;
  bool pseudoInside = false;
  size_t pseudoRanges = 0;
  // The overload chains by (scope, name), and the counters that tell them
  // stale: chainEdits when a chain loses members or a member its
  // declaration or gains the generic mark, typedefEdits when a typedef name
  // is noted, overloadMarks when a declaration gains OVERLOAD.
  std::unordered_map<uint64_t, OverloadChain> overloadChains;
  uint32_t chainEdits = 0, typedefEdits = 0, overloadMarks = 0;
};

// Runs the whole pass for a unit; returns the number of errors counted.
int32_t DeclareUnit(SyntaxTree& tree, int32_t root, SymbolTable& symbols, StringInterner& names, TypeTable& types,
                    DiagnosticSink& diags, NodeInfo& info, SourceTable* sources);
// Collects one subtree into `scope` without a source table (generic instances).
int32_t DeclareSubtree(SyntaxTree& tree, int32_t node, int32_t scope, SymbolTable& symbols, StringInterner& names,
                       TypeTable& types, DiagnosticSink& diags, NodeInfo& info);

void CollectDeclarations(DeclCollector& c, int32_t node, int32_t scope);
// Two rounds: everything but the deferred method bodies, constructors and destructors of a module, then those.
void CollectList(DeclCollector& c, int32_t first, int32_t count, int32_t scope);
// The new symbol; on a duplicate the existing one; 0 for no name or a dropped pseudo-file declaration.
int32_t DeclareChecked(DeclCollector& c, int32_t scope, int32_t name, uint8_t kind, int32_t offset);
// Whether the offset lies in a "<builtin>" file, asked of the source table
// and noted with the run of offsets that answer the same.
bool InPseudoFileSlow(DeclCollector& c, int32_t offset);
void RecordDeclaredAt(DeclCollector& c, int32_t symbol, int32_t node);
void DeclareLabel(DeclCollector& c, int32_t scope, int32_t node);
// `what` names the declaration in the report ("a variable").
bool IsKeywordClash(DeclCollector& c, int32_t scope, int32_t name, int32_t spelling, bool isVariable, int32_t offset,
                    const char* what);
void ReportKeywordName(DeclCollector& c, int32_t name, int32_t spelling, uint8_t kind, int32_t offset);
int32_t FindOuterValueClash(DeclCollector& c, int32_t scope, int32_t name);
bool IsDynamicArrayItem(DeclCollector& c, int32_t item, int32_t scope);
bool SameDeclaredShape(DeclCollector& c, int32_t a, int32_t b);
bool SameConstExpr(DeclCollector& c, int32_t a, int32_t b);
bool SameWrittenType(DeclCollector& c, int32_t a, int32_t b);
int32_t LookupDottedTypeName(DeclCollector& c, int32_t scope, int32_t name);

// Procedures, parameters, fields and anonymous blocks (the member rules).
void CollectProcedure(DeclCollector& c, int32_t node, int32_t scope);
void CollectParameter(DeclCollector& c, int32_t node, int32_t scope);
void CollectField(DeclCollector& c, int32_t node, int32_t scope);
void CollectAnonymousBlock(DeclCollector& c, int32_t node, int32_t decl, int32_t scope);
// The body-less declaration a body implements, or 0.
int32_t FindDeclarationForBody(DeclCollector& c, int32_t scope, int32_t name, int32_t decl, int32_t offset);
// The procedures of a name in a scope whose signature is the one `decl`
// writes: the one match when `matches` is 1, and the chain's head. A body
// asks both for its procedure and for the declaration it binds to, and the
// chain does not change in between, so the walk runs once for both.
struct SignatureMatch {
  int32_t match = 0;
  int32_t matches = 0;
  int32_t head = 0;
};
SignatureMatch MatchSignature(DeclCollector& c, int32_t scope, int32_t name, int32_t decl);
// The one procedure of the signature, else the chain's head (0: none).
int32_t FindOverloadBySignature(const SignatureMatch& found);
// Binds a body to the one declaration of its signature. True when it
// reported an error.
bool BindBodyToDeclaration(DeclCollector& c, int32_t name, int32_t decl, const SignatureMatch& found);
// The earlier procedure the new one duplicates (reported), or 0.
int32_t CheckDuplicateProc(DeclCollector& c, int32_t scope, int32_t name, int32_t decl, int32_t offset);
// True when a "..." procedure takes part in an overload (reported).
bool CheckVariadicOverload(DeclCollector& c, int32_t scope, int32_t name, int32_t decl, int32_t offset);
void CheckCallingConvention(DeclCollector& c, int32_t symbol, int32_t decl, int32_t node, bool isFirst);
void CheckModuleConstructorMember(DeclCollector& c, int32_t node, int32_t decl, int32_t owner);
// Follows plain typedef names to their target type node.
int32_t ExpandTypedefRef(DeclCollector& c, int32_t scope, int32_t typeRef);
bool SameExpandedType(DeclCollector& c, int32_t a, int32_t b, int32_t scope);
bool SameProcSignature(DeclCollector& c, int32_t a, int32_t b, int32_t scope);
bool HasGenericOrProcType(DeclCollector& c, int32_t typeRef, int32_t scope);
// "ptr" levels over a builtin type, -1 otherwise.
int32_t BuiltinPointerDepth(DeclCollector& c, int32_t typeRef, int32_t& keyword);
bool HasMarkedEllipsis(DeclCollector& c, int32_t decl);

}  // namespace vexa
