// Name resolution of one compile unit: after declaration collection, every
// statement, declaration, expression and written type of the tree is bound
// to symbols and type ids, ambiguous statements are classified as calls or
// assignments, and what cannot be settled on first sight waits on pending
// lists that a final pass works off. The `Resolver` is the context every
// operation shares; it lives for one `ResolveNames` call and owns no
// process-wide state, so units may be resolved on several threads at once,
// each with tables of its own.
//
// Every walk is bounded: scope chains, overload chains and type layers by
// fixed step counts, and expression recursion by kResolveNesting, past which
// VXA0991 is reported once and the rest of that expression stays unbound.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "src/lexer/tokens.h"

namespace vexa {

struct SyntaxTree;
struct SymbolTable;
struct TypeTable;
struct StringInterner;
struct SourceTable;
struct DiagnosticSink;
struct NodeInfo;
struct Parser;
struct DeclRecord;
struct KeywordTable;

// What re-parsing a declaration needs: the unit's tokens and the parser
// settings it was parsed with. A module's unit keeps its whole stream. A
// program's unit keeps only the ranges that can be parsed again (see
// KeepReparsedTokens), packed, as most units never parse anything again:
// `tokens` is empty then and is filled from `packed` at the first re-parse.
struct ReparseContext {
  std::vector<Token>* tokens = nullptr;
  const PackedTokens* packed = nullptr;
  std::vector<TokenPayload>* payloads = nullptr;
  const KeywordTable* keywords = nullptr;
  uint8_t defaultConvention = 1;
  // The unit's count of generated procedure names (hoisted lambdas and
  // the like): every re-parse goes on from it and writes it back, so that
  // the procedures a copy hoists never take a name already given out.
  int32_t generatedProcCounter = 0;
  int32_t maxExprHeight = 0;  // the unit's parser's limit, which every copy keeps
};

// A run of a unit's tokens: [first, end) of the whole stream, placed at `at`
// in a stream of kept tokens.
struct KeptRange {
  int32_t first = 0;
  int32_t end = 0;
  int32_t at = 0;
};

// What a program unit's parse has given back of its token stream so far.
// The tokens before `released` may read as zeros; every range below it that
// KeepReparsedTokens could keep (a generic type's or interface's, a generic
// procedure's, any method defined outside a type, a keyword statement's,
// each through its line's end) was copied into `saved` first, placed as
// `ranges` say. A large file's stream is as large as its tree, and without
// this the whole of it stands until the parse ends.
struct ReleasedTokens {
  SyntaxTree* tree = nullptr;
  std::vector<Token>* tokens = nullptr;  // the stream the parser reads
  // Tokens parsed past `released` before the next release, and how many
  // before the line being parsed stay as they are for the parse's look
  // back.
  int32_t step = 1 << 16;
  int32_t margin = 1 << 12;
  int32_t released = 0;
  size_t declSpansSeen = 0;   // triples of tree->declSpans looked at
  size_t tokenSpansSeen = 0;  // and of tree->tokenSpans
  const Token* releasedData = nullptr;  // where the stream was when it was given back
  std::vector<KeptRange> ranges;        // in order, apart
  std::vector<Token> saved;
};
// The parser's top-level hook (Parser::topLevelLine) over a ReleasedTokens:
// `first` is the first token of a top-level statement at a line's start.
void ReleaseParsedTokens(void* released, int32_t first);

// Keeps of a program unit's tokens, once it is parsed, only the ranges name
// resolution can parse again: generic procedures, operators, types and
// interfaces, methods defined outside a generic type, and keyword
// statements and file functions (which may name a procedure), each
// stretched to its line's end. They go into `packed` one after the other,
// each followed by an end-of-input token, and the tree's declaration and
// token spans are moved onto that stream; a span not kept reads -1.
// `tokens` is freed. With `released`, the stream's part given back during
// the parse is read from its saved ranges.
void KeepReparsedTokens(SyntaxTree& tree, StringInterner& names, std::vector<Token>& tokens, PackedTokens& packed,
                        const ReleasedTokens* released = nullptr);
// Whether the unit kept a token stream to re-parse from.
bool HasReparseTokens(const ReparseContext* reparse);
// The unit's token stream, unpacked at the first call; null when it kept none.
std::vector<Token>* ReparseTokens(ReparseContext* reparse);

// A generic procedure instance waiting to be parsed and resolved.
struct ProcInstanceEntry {
  int32_t definition = 0;  // the generic N_PROC with the body
  int32_t symbol = 0;      // the instance symbol
  int32_t name = 0;        // interned instance name as spelled
  int32_t scope = 0;
  std::vector<int32_t> args;
  int32_t level = 0;
  int32_t context = 0;
};

// Figures of the --resolve listing, filled while a unit is resolved.
struct ResolveStats {
  int32_t references = 0;
  int32_t builtins = 0;
  int32_t unresolved = 0;
  int32_t typeRefs = 0;
  int32_t calls = 0;
  int32_t assignments = 0;
  std::vector<int32_t> unresolvedNames;     // interned name ids, in the order met
  std::vector<int32_t> unresolvedNodes;     // expression nodes
  std::vector<int32_t> unresolvedTypeRefs;  // N_TYPEREF nodes
  std::vector<int32_t> rewrittenMembers;    // member accesses turned into identifiers
  // Uses inside procedures of variables declared outside them without
  // SHARED, which procedures do not see.
  std::vector<int32_t> hiddenModuleVariables;
  // Uses of a name whose declarations all come after them: (use node,
  // the symbol declared later), for the note of the undeclared-name report.
  std::vector<std::pair<int32_t, int32_t>> laterDeclarations;
  // Names after a '.' outside every WITH block that no declaration binds:
  // there the '.' asks for a global, so a built-in's name is no answer.
  std::vector<int32_t> globalDotNames;
};

inline constexpr size_t kResolveListCap = 200000;
// Deepest expression recursion of the resolver; a left-leaning operator
// chain is walked without recursion and does not count against it.
inline constexpr int32_t kResolveNesting = 2000;
// Deepest nesting of generic instantiations inside one another, whatever
// the instantiation limit given.
inline constexpr int32_t kMaxNestedInstances = 256;
// Most generic instances one unit makes. The depth limits alone don't bound
// the work: a generic whose instance needs two differently wrapped instances
// of itself doubles the count at every level.
inline constexpr int32_t kMaxUnitInstances = 20000;

// What the pass needs of the unit.
struct ResolvePassInput {
  SyntaxTree* tree = nullptr;
  int32_t root = 0;
  SymbolTable* symbols = nullptr;
  TypeTable* types = nullptr;
  StringInterner* interner = nullptr;
  DiagnosticSink* diags = nullptr;
  SourceTable* sources = nullptr;  // optional
  NodeInfo* info = nullptr;
  int32_t intWidth = 64;  // bit width of `integer` on the target
};

struct PendingEntry {
  int32_t node = 0;
  int32_t scope = 0;
};

struct ProcTypeEntry {
  int32_t node = 0;
  int32_t scope = 0;
  int32_t procType = 0;
};

struct Resolver {
  // References.
  SyntaxTree* tree = nullptr;
  SymbolTable* symbols = nullptr;
  TypeTable* types = nullptr;
  StringInterner* interner = nullptr;
  SourceTable* sources = nullptr;
  DiagnosticSink* diags = nullptr;
  NodeInfo* info = nullptr;
  ResolveStats* stats = nullptr;
  int32_t intWidth = 64;
  // Current procedure (its symbol and its N_PROC node, 0 outside every
  // procedure) and open `with` objects (innermost last).
  int32_t currentProc = 0;
  int32_t currentProcNode = 0;
  std::vector<int32_t> withStack;
  // The left spines of the binary chains being resolved, each chain's above
  // the one it is nested in; kept from one chain to the next so that an
  // expression allocates nothing for its spine.
  std::vector<int32_t> binarySpines;
  // Pending work, retried after the main walk.
  std::vector<PendingEntry> pendingTypedefs, pendingParams, pendingProcs, pendingFields, pendingVars;
  std::vector<ProcTypeEntry> pendingProcTypes;
  std::vector<PendingEntry> retryTypeRefs;
  // Names removed by #undef (lower-case ids), the parameter-default switch,
  // the field whose initialiser is being resolved.
  std::vector<int32_t> undefNames;
  // Per lower-case name id, whether it is a runtime procedure's name: 0 not
  // looked at yet, 1 no, 2 yes, 3 yes and it may be redeclared as one.
  std::vector<uint8_t> runtimeNameKinds;
  // Per lower-case name id, whether it names a builtin call: 0 not looked
  // at yet, 1 no, 2 yes.
  std::vector<uint8_t> builtinCallNames;
  // Per scope, IsRuntimeNameScope's answer: 0 not asked yet, 1 no, 2 yes.
  // Every declared variable, parameter and procedure asks, and the answer
  // rests on the scope chain alone.
  std::vector<uint8_t> runtimeNameScopes;
  bool inParamDefault = false;
  int32_t currentField = 0;
  // Once-only report sets.
  std::unordered_set<int32_t> runtimeClashOffsets;   // VXA0813
  std::unordered_set<int32_t> typeArgOffsets;        // VXA0815, VXA0816, VXA0817
  std::unordered_set<int32_t> procNotTypeNodes;      // VXA0997
  std::unordered_set<int32_t> typeofUnreadNodes;     // VXA0400: a TYPEOF operand neither type nor value
  std::unordered_set<uint64_t> jumpPairsReported;    // VXA0827 (goto offset, defer offset)
  std::unordered_set<int32_t> instanceDepthOffsets;  // VXA0829
  // Instances made so far, and where the cap on them was first met (0 until
  // then; reported once per unit).
  int32_t instanceCount = 0;
  int32_t instanceCapOffset = 0;
  // Where instance statements last moved the unit's statement list in the
  // item pool, and the end of the room kept behind it (see AppendToUnit).
  int32_t rootListStart = -1;
  int64_t rootListRoomEnd = -1;
  // Answers of TypeNeedsMembers (by type symbol) and TypeNeedsLifetime (by
  // unqualified type) while the types-inside-procedures check runs: kTrue,
  // or the least depth at which the answer was false (a deeper ask has less
  // room and is false too). Without them, types holding several instances
  // by value are walked once per path.
  std::unordered_map<int32_t, int32_t> needsMembersMemo, needsLifetimeMemo;
  // InitializerSlotCount of record types by (type, depth): a record reached
  // through many fields of many records is counted once per depth.
  std::unordered_map<int64_t, int32_t> slotCountMemo;
  // Jump tracking of the current statement range.
  struct GotoEntry {
    int32_t label, node, procScope, position;
  };
  struct DeferEntry {
    int32_t scope, node, procScope, position;
  };
  std::vector<GotoEntry> gotos;
  std::vector<DeferEntry> defers;
  int32_t jumpPosition = 0;
  // Typedefs being resolved on demand, and how many are open. Each typedef
  // is listed once, however often it is asked for.
  std::vector<int32_t> onDemandTypedefs;
  std::unordered_set<int32_t> onDemandListed;
  int32_t onDemandDepth = 0;
  // Bound type parameters of the instance being resolved (newest last).
  std::vector<int32_t> boundNames, boundTypes;
  // Re-parsing generics and keyword statements needs the unit's tokens;
  // without them those rewrites are not made.
  ReparseContext* reparse = nullptr;
  int32_t root = 0;
  std::unordered_map<std::string, int32_t> procInstanceCache;  // "name<ids>#generic" -> instance symbol
  std::vector<ProcInstanceEntry> procInstances;
  size_t procInstanceCursor = 0;
  int32_t instDepthLimit = 0;
  int32_t instDepth = 0;    // instantiations running inside one another
  int32_t instLevel = 0;    // the level of the instance being resolved
  int32_t instContext = 0;  // its diagnostic context
  // Generic type instances whose methods wait for re-parsing, seven values
  // each: generic declaration, instance symbol, generic symbol, first type
  // argument and count in typeInstanceArgs, level and diagnostic context.
  std::vector<int32_t> typeInstanceQueue, typeInstanceArgs;
  size_t typeInstanceCursor = 0;
  // The generic types nested in a generic type, copied for one of its
  // instances: the copy's declaration -> the declaration as written, whose
  // members the source spans name.
  std::unordered_map<int32_t, int32_t> nestedGenericOrigins;
  // Type references of instances that named no type (KeepInstanceTypeMisses).
  std::vector<int32_t> instanceTypeMisses;
  // The undeclared names met in copies of TYPEs nested in generic ones.
  std::vector<int32_t> instanceNameMisses;
  // Expression recursion and its once-only limit report.
  int32_t exprDepth = 0;
  bool nestingReported = false;
  // visitfields and visitvalue statements waiting for expansion: triples of
  // statement, scope and instantiation number (0 outside instances).
  std::vector<int32_t> visitQueue;
  // Names asked for on nearly every identifier, interned on first use
  // (lower-case ids; 0 until then): `this`, and per lower-case name id the
  // name of its label.
  int32_t thisName = 0;
  std::vector<int32_t> labelNames;
  // Per keyword kind, the lower-case id of its spelling (0 until asked):
  // every keyword statement asks whether a procedure takes the name.
  std::vector<int32_t> keywordNames;
  // The symbol records searched so far for ones named "base" and `this`,
  // and whether one of each was met: while none is named "base", no member
  // is reached through `this`. The lower-case id of "base" once interned.
  int32_t baseScanEnd = 1;
  bool baseSymbolSeen = false;
  int32_t baseName = 0;
  // By scope id, whether a symbol named `this` was declared in the scope,
  // and how many scopes have one.
  std::vector<uint8_t> thisScopes;
  int32_t thisScopeCount = 0;
  // By scope id, 1 + thisScopeCount when no scope from it outwards was
  // found to have one (0: not asked since a scope last got one).
  std::vector<int32_t> thisHiddenFrom;
};

// --- The pass (resolve.cpp) ---
void ResolveNames(const ResolvePassInput& in, ResolveStats& stats, ReparseContext* reparse, int32_t instDepthLimit);
void BindUsings(Resolver& r);
std::string ResolveReport(const SyntaxTree& tree, const SymbolTable& symbols, const TypeTable& types,
                          const StringInterner& interner, const NodeInfo& info, const ResolveStats& stats);
bool RetractRedimLocal(Resolver& r, int32_t scope, int32_t node, int32_t name, int32_t elementType);
bool ProcParamTypes(Resolver& r, int32_t procSymbol, std::vector<int32_t>& out);
void InitResolver(Resolver& r, const ResolvePassInput& in, ResolveStats& stats);

// --- Statements (stmt_resolve.cpp) ---
void ResolveNode(Resolver& r, int32_t node, int32_t scope);
void ResolveBlock(Resolver& r, int32_t node, int32_t scope);
bool TypeHasPendingAlias(Resolver& r, int32_t type);
bool ReparseKeywordAsCall(Resolver& r, int32_t node, int32_t scope);

// --- Declarations (decl_resolve.cpp) ---
void ResolveVarStatement(Resolver& r, int32_t node, int32_t scope);
void ResolveField(Resolver& r, int32_t node, int32_t scope);
// Gives a field symbol the bit-field flag and its width when the written
// width folds to 1..64; otherwise the field stays as it is.
void ApplyBitFieldWidth(Resolver& r, int32_t field, int32_t width, int32_t scope);
void ResolveEnum(Resolver& r, int32_t node, int32_t scope);
void ResolveTypedefDecl(Resolver& r, int32_t node, int32_t scope);
void ResolveProc(Resolver& r, int32_t node, int32_t scope);
void ResolveParam(Resolver& r, int32_t node, int32_t scope);
void ResolveUsing(Resolver& r, int32_t node, int32_t scope);

// --- Expressions (ident_resolve.cpp) ---
void ResolveIdentifier(Resolver& r, int32_t node, int32_t scope);
bool IsBuiltinProcName(const std::string& lowerName, bool& procMayRedeclare);
// Builtin calls that the typing pass handles itself (builtin_typing.cpp).
bool IsBuiltinCallName(const std::string& lowerName);
void PreCheckStatement(Resolver& r, int32_t node, int32_t scope);
void CheckRuntimeNameClash(Resolver& r, int32_t node, int32_t scope);
void ResetJumpTracking(Resolver& r);
int32_t LookupLabel(Resolver& r, int32_t scope, int32_t name);
bool UsedBeforeDeclared(Resolver& r, int32_t symbol, int32_t useNode, int32_t scope);
int32_t SkipLaterDeclaration(Resolver& r, int32_t symbol, int32_t useNode, int32_t scope, int32_t name);
int32_t HideModuleVarInProc(Resolver& r, int32_t symbol, int32_t scope);
bool FindBaseMemberViaThis(Resolver& r, int32_t scope, int32_t name, int32_t& out);
// True when LookupName and FindBaseMemberViaThis from `scope` would find
// nothing for `name` and asking them would change nothing: no symbol ever
// had the name, no 'using' applies and no base member is reachable.
bool NameFindsNothing(Resolver& r, int32_t scope, int32_t name);
int32_t BoundTypeParamOrCvaList(Resolver& r, int32_t name);
bool IsStaticProcSymbol(Resolver& r, int32_t symbol);
bool IsRuntimeNameScope(Resolver& r, int32_t scope);
bool ResolveSpanOfCall(Resolver& r, int32_t call, int32_t head, int32_t scope, int32_t first, int32_t count);
void CheckConstDivisor(Resolver& r, int32_t node, int32_t scope);
void CheckTypeAboveDeclaration(Resolver& r, int32_t node, int32_t typeSymbol, int32_t scope);
bool IsSizedNameTypedef(Resolver& r, int32_t symbol);
bool IsInsideGenericTemplate(Resolver& r, int32_t scope);
void RecordUnresolvedNode(Resolver& r, int32_t node, int32_t scope);
void RecordUnresolvedTypeRef(Resolver& r, int32_t node, int32_t scope);
int32_t FindMemberOfType(Resolver& r, int32_t type, int32_t name, int32_t depth);
bool TypeHasProcMember(Resolver& r, int32_t type, const char* name);
bool TypeNeedsConstruction(Resolver& r, int32_t type, int32_t depth, bool& hasStringField);
int32_t MakeMemberCallStatement(Resolver& r, int32_t objectName, int32_t memberName, int32_t argument);
int32_t NewNode(Resolver& r, uint16_t kind, uint32_t offset, int32_t payload);
void SetVarTypeByName(Resolver& r, int32_t scope, int32_t name, int32_t type, bool force);
bool IsTopLevelSymbol(Resolver& r, int32_t symbol);

// --- Written types (type_ref.cpp) ---
int32_t ResolveTypeRef(Resolver& r, int32_t node, int32_t scope);
int32_t ResolveTypeRefAt(Resolver& r, int32_t node, int32_t scope);
int32_t ResolveParamType(Resolver& r, int32_t param, int32_t scope);
int32_t ProcTypeParamType(Resolver& r, int32_t param, int32_t scope);
int32_t DeclaredTypeMaybeArray(Resolver& r, int32_t node, int32_t scope);
void ResolveImplementsTypes(Resolver& r, int32_t node, int32_t scope);
int32_t ArrayVarType(Resolver& r, int32_t element, int32_t item, int32_t scope);
int32_t ArrayTypeFromBoundList(Resolver& r, int32_t element, int32_t first, int32_t count, int32_t scope);
int32_t LocalArrayReturnedType(Resolver& r, int32_t varNode, int32_t item, int32_t type, int32_t scope);
int32_t ReturnedArrayType(Resolver& r, int32_t scope, int32_t name, int32_t type);
bool ReturnsNamedVar(Resolver& r, int32_t node, int32_t varName, int32_t procName, int32_t depth);
void CheckArraySize(Resolver& r, int32_t type, int32_t node, int32_t name);
int32_t ResolveNamespacePath(Resolver& r, int32_t scope, int32_t path);
int32_t ResolveTypePath(Resolver& r, int32_t scope, int32_t path);
int32_t BaseTypeScope(Resolver& r, int32_t scope);
int32_t EnclosingModuleScope(Resolver& r, int32_t scope);
int32_t InitializerSlotCount(Resolver& r, int32_t type, int32_t depth);
int32_t InitializerCountAt(Resolver& r, int32_t node, int32_t level);
bool TypeNeedsLifetime(Resolver& r, int32_t type, int32_t depth);
bool TypeNeedsMembers(Resolver& r, int32_t typeSymbol, int32_t depth);
bool EvalConstInt64(Resolver& r, int32_t node, int32_t scope, int64_t& value);
int32_t UnsignedCounterpart(Resolver& r, int32_t type);
bool IsGenericParamName(Resolver& r, int32_t scope, int32_t name);
int32_t LookupTypeNameAtUse(Resolver& r, int32_t scope, int32_t name, int32_t node);
void CheckTypeArgCount(Resolver& r, int32_t node, int32_t symbol, int32_t written);
// VXA0815 (none written) or VXA0816 at the node, once per source offset.
void ReportTypeArgCount(Resolver& r, int32_t node, const std::string& name, int32_t want, int32_t written);
// A tuple written as a type (`typeof((T))`): the type of its head reference.
bool TypeFormTupleType(Resolver& r, int32_t node, int32_t scope, int32_t& type);
bool StringLiteralType(Resolver& r, int32_t node, int32_t& type);
bool IsModuleNamespaceSymbol(Resolver& r, int32_t symbol);
int32_t ProcAddressType(Resolver& r, int32_t node, int32_t scope);
void RebindMemberCallee(Resolver& r, int32_t node, int32_t scope);
// The builtin number of a sized type name ("int8" .. "float64"), 0 otherwise.
int SizedTypeNumber(const std::string& name);
// The type symbol of a named type (found in its declaring scope); 0 when none.
int32_t TypeSymbolOfType(Resolver& r, int32_t type);

// --- Pending work, array types, field initialisers (deferred_types.cpp) ---
void ResolveTypeAliases(Resolver& r);
bool ResolveTypedefNow(Resolver& r, int32_t symbol);
int32_t DeclareForwardType(Resolver& r, const DeclRecord& record, int32_t scope);
bool IsShadowedBuiltinDecl(Resolver& r, int32_t node, int32_t scope);
void QueueTypeRefRetry(Resolver& r, int32_t node, int32_t scope);
int32_t ArrayTypeFromBlock(Resolver& r, int32_t element, int32_t bounds, int32_t init, int32_t scope);
int32_t ArrayTypeOf(Resolver& r, int32_t element, const std::vector<int32_t>& lowers,
                    const std::vector<int32_t>& uppers, int32_t init, bool dynamicWhenEmpty, int32_t scope);
void ResolveTypeRefsIn(Resolver& r, int32_t node, int32_t scope, int32_t depth);
void ResolveFieldInitializer(Resolver& r, int32_t init, int32_t scope, int32_t fieldName);
int32_t CheckFieldInitRef(Resolver& r, int32_t node, int32_t symbol, int32_t name);
// Ties an instance's field symbol to its declaration: the same-named N_FIELD
// of `copy` (a re-parsed copy of the generic type, or 0 for none) when there
// is one, and resolves that declaration's initialiser in the member scope.
void BindInstanceFieldInit(Resolver& r, int32_t symbol, int32_t field, int32_t scope, int32_t copy);
// A fresh parse of an N_TYPE that has field initialisers, so that each
// instance owns initialiser nodes of its own; 0 when there is nothing to copy
// or it cannot be re-parsed.
int32_t ReparseTypeWithInits(Resolver& r, int32_t type);

// --- Type estimates (resolve_estimates.cpp) ---
// The exact type of an expression when it can be told before typing; 0 otherwise.
int32_t InferExprType(Resolver& r, int32_t node, int32_t scope);
// The member `name` (lower case) of a user type, through one byref layer; 0 when none.
int32_t FindMember(Resolver& r, int32_t type, const std::string& name);
// The value type of the iterator protocol: `getiterator`'s type's `value`.
int32_t ResolveForEach(Resolver& r, int32_t collectionType, int32_t scope);

// --- Generics (generics.cpp): instances are made by parsing the generic again ---
int32_t ResolveGenericCall(Resolver& r, int32_t call, int32_t scope);
bool DeduceTypeArgs(Resolver& r, int32_t call, int32_t definition, int32_t scope, std::vector<int32_t>& out);
int32_t RequestProcInstance(Resolver& r, int32_t definition, int32_t generic, const std::string& name,
                            const std::vector<int32_t>& args, int32_t call);
int32_t FirstGenericOverload(Resolver& r, int32_t symbol);
int32_t FirstPlainOverload(Resolver& r, int32_t symbol);
// The member a member access names when it is a method with a generic
// overload: looked up in the type of the object (through `->` or `this`, the
// pointee), or in the type the base names for a call through the type.
int32_t GenericMethodOfMember(Resolver& r, int32_t member, int32_t scope);
int32_t InstantiateGeneric(Resolver& r, int32_t node, int32_t scope, int32_t genericSymbol);
// The same with the type arguments given as a run of items, as a call writes them.
int32_t InstantiateGenericWith(Resolver& r, int32_t node, int32_t first, int32_t count, int32_t scope,
                               int32_t genericSymbol);
int32_t ProcPtrTypeOfName(Resolver& r, int32_t ident, int32_t scope);
// Whether another instantiation may start; reports VXA0829 once per place.
bool InstanceDepthOk(Resolver& r, int32_t node, const std::string& name);
// Registers the diagnostic context "name( of T1, T2 )" at the node.
int32_t InstantiationContext(Resolver& r, int32_t node, const std::string& name, const std::vector<int32_t>& args,
                             int32_t fallback);
void ResolveStatements(Resolver& r, int32_t root);
bool UnitNeedsPrepass(Resolver& r);
void InstantiateTypeMembers(Resolver& r);
void InstantiateQueuedProcs(Resolver& r);

// Index of a declaration's first token in the saved token stream; -1 when unknown.
int32_t DeclFirstToken(Resolver& r, int32_t node);
// The tokens [first, end) a declaration was parsed from, by its latest entry.
bool DeclTokenRange(Resolver& r, int32_t node, int32_t& first, int32_t& end);
// Whether two written types are the same: kind, const mark, keyword, name,
// qualifier and type arguments, along their chains of inner types.
bool TypeRefsEqual(Resolver& r, int32_t a, int32_t b);
// A method defined outside its type takes the parameter defaults of its one
// declaration inside the type (`name` lower case; constructors and
// destructors match by keyword). Nothing when no single declaration fits.
void CopyDeclDefaults(Resolver& r, int32_t typeDecl, int32_t definition, int32_t name);
// Marks the nodes [first, last] that one instantiation parsed, and the extra
// nodes its parser hoisted, as belonging to the instance with the diagnostic
// context `context`. Instance code without a context is marked -1, so that
// the walk of the unit still passes it over.
void SetInstanceNumbers(Resolver& r, int32_t first, int32_t last, const std::vector<int32_t>& extras,
                        int32_t context);
// Parses one statement again from token `first` into the same tree; the
// statement when it is of `kind` and no parse error was reported, else 0.
// The caller frees the parser.
int32_t ReparseStatementAt(Resolver& r, int32_t first, Parser& p, uint16_t kind, bool inTypeBody = false);
// Sets up a fresh parser over the unit's saved tokens, at token `first`, that
// appends to the unit's tree.
void PrepareReparser(Resolver& r, Parser& p, int32_t first);
// Writes the generated-name counter of a parser set up by PrepareReparser
// back to the unit and frees the parser.
void EndReparse(Resolver& r, Parser& p);

// --- visitfields and visitvalue (derive_visitors.cpp): each statement
// becomes a block of member calls on the visitor ---
// "visitfields", "visitvalue" or "" for a call statement.
std::string VisitCallName(Resolver& r, int32_t stmt, int32_t scope);
void VisitStatementParts(Resolver& r, int32_t stmt, int32_t& callee, std::vector<int32_t>& args);
void NoteVisitStatement(Resolver& r, int32_t stmt, int32_t scope);
void DeriveVisitors(Resolver& r);
// Expands what was queued from `start` on, resolves each expansion, and
// drops those entries.
void ExpandQueuedVisits(Resolver& r, size_t start);
bool ExpandVisitStatement(Resolver& r, int32_t stmt, int32_t scope, int32_t instance);
bool IsPlaceExpression(Resolver& r, int32_t node, int32_t scope);

// --- Generics and interfaces (generic_interfaces.cpp) ---
// Binds the N_IDENT items of a type-parameter list to the arguments, in
// order; returns the length of the binding stacks to pop back to.
size_t BindTypeParams(Resolver& r, int32_t list, const std::vector<int32_t>& args);
void UnbindTypeParams(Resolver& r, size_t length);
// The type-parameter names of a re-parsed copy stand for the arguments they
// are bound to. No declaration of the copy lists them for resolution, but the
// typing walk meets them as identifiers all the same, so they are given the
// argument types here.
void TypeCopiedParams(Resolver& r, int32_t list, const std::vector<int32_t>& args);
// Keeps the type references that resolution found naming no type since the
// list of misses had `missesBefore` entries, as an instance's field types,
// static members and constraints. An instance is made once, where it is first used, which may be
// in the silent first walk whose figures are reset before the main walk: the
// kept ones are put back then, so the name is reported all the same.
void KeepInstanceTypeMisses(Resolver& r, size_t missesBefore);
// Records, for every constraint of the type parameters that resolves, the
// argument it binds and the use site, for the interface checks to test.
void RecordConstraintUses(Resolver& r, int32_t list, int32_t scope, const std::vector<int32_t>& args, int32_t use,
                          int32_t genericName);
// The type ids an instance type's name lists ("box<8,12>"); false when none.
bool ParseInstanceArgs(Resolver& r, int32_t type, std::vector<int32_t>& out);
// Whether a type's name before "<" is the generic's name (lower-case id),
// both without any qualifying prefix.
bool InstanceBaseNameIs(Resolver& r, int32_t type, int32_t name);
// Adds to `out` every instance of the generic interface `name` that a type
// implements, through its implements list, inherited interfaces and bases.
void CollectImplementedInterfaces(Resolver& r, int32_t type, int32_t name, std::vector<int32_t>& out, int32_t depth);
// The type arguments of the one instance of the generic interface `name`
// that a type (through one byref and one pointer layer) implements; false
// when it implements none or several.
bool InterfaceInstanceArgs(Resolver& r, int32_t type, int32_t name, std::vector<int32_t>& out);
// Parses a generic interface again for one instance and declares and
// resolves its members in the instance's member scope.
void InstantiateInterface(Resolver& r, int32_t decl, int32_t members, const std::vector<int32_t>& args);
// A new N_BLOCK of the list's items in which every item at a position
// divisible by `stride` is a new N_TYPEREF whose type is the item resolved in
// the scope.
int32_t MakeTypedList(Resolver& r, int32_t list, int32_t stride, int32_t scope);
// Gives a type instance the generic's implements lists, typed for its
// arguments, on a synthetic N_TYPE that the symbol table maps it to.
void InstantiateImplementsLists(Resolver& r, int32_t decl, int32_t members);
// Instantiates the generic operators whose first parameter is of the generic
// type for a new instance's arguments, as overloads of their names.
void InstantiateGenericOperators(Resolver& r, int32_t genericName, int32_t scope, const std::vector<int32_t>& args);


}  // namespace vexa
