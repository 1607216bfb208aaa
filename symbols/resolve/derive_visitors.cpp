// The visitfields and visitvalue statements: each is replaced, in the tree,
// by a block of member calls on the user's visitor (Visit, VisitList, Enter,
// Leave), one per field of the value, so that typing, the checks and
// lowering see only ordinary calls and the visitor may overload Visit per
// value type as it likes. The generated calls share the statement's own
// argument nodes instead of copying them.
#include <string>
#include <vector>

#include "src/base/diag_ids.h"
#include "src/base/source.h"
#include "src/lexer/tokens.h"
#include "src/parse/parser.h"
#include "symbols/resolve/resolve.h"
#include "symbols/resolve/resolve_util.h"
#include "symbols/types/derive_lookups.h"

namespace vexa {

using namespace resolve;

namespace {

// Rewrites visitor statements in place as blocks of generated member calls. NoteVisitStatement
// queues a statement with its scope and instance, and DeriveVisitors or ExpandQueuedVisits later
// feeds the queue to ExpandVisitStatement. That function checks the arguments, infers the value's
// type and lets EmitValueVisit and EmitFieldVisits call each other down through nested values. The
// calls gather in an Expansion, and ReplaceWithBlock finally turns the statement's own node into
// the block. New nodes are appended to the tree, so those of one expansion form a single run of
// numbers starting at firstNew.
constexpr int32_t kNestedValues = 32;
// Marks a member node that stands as the callee of a call, be it a visitor method or a whole array
// written with empty parentheses.
constexpr uint16_t kCallCallee = 0x0004;
constexpr uint16_t kFieldAccess = 0x0200;

// State of one statement's expansion. The offset is that of the original statement and is given to
// the generated nodes, so messages about them point at source the user wrote. The statements are
// kept in the order they will run.
struct Expansion {
  Resolver& r;
  uint32_t offset;
  std::vector<int32_t> statements;
};

int32_t WithoutLayers(Resolver& r, int32_t type) { return DeriveLayersRemoved(*r.types, type); }

bool HasDeriveFields(Resolver& r, int32_t type) {
  return TypeKindOf(*r.types, type) == kTkUdt &&
         (DeriveSetOf(*r.tree, *r.symbols, *r.types, *r.interner, type) & kDeriveSetFields) != 0;
}

// Items of a list must lie next to each other from first on, so lists belonging to the children
// have to be finished before this one is pushed. Returns the index of the new list record, for use
// as a node's payload.
int32_t PushList(Resolver& r, int32_t head, const std::vector<int32_t>& items) {
  const int32_t first = static_cast<int32_t>(r.tree->items.size());
  for (int32_t n : items) r.tree->items.push_back(n);
  AstPushRecord(*r.tree, ListHeader{head, first, static_cast<int32_t>(items.size())});
  return static_cast<int32_t>(r.tree->lists.size()) - 1;
}

int32_t NewIdent(Resolver& r, int32_t name, uint32_t offset) {
  AstPushIdentRecord(*r.tree, IdentRecord{static_cast<uint32_t>(name), 0, 0});
  // The payload is the index of the record just pushed, so no other identifier may be pushed in
  // between.
  return NewNode(r, N_IDENT, offset, static_cast<int32_t>(r.tree->idents.size()) - 1);
}

int32_t NewMember(Resolver& r, int32_t receiver, int32_t ident, uint32_t offset, uint16_t flags) {
  AstPushBinaryRecord(*r.tree, BinaryRecord{TK_DOT, receiver, ident});
  const int32_t member = NewNode(r, N_MEMBER, offset, static_cast<int32_t>(r.tree->binaries.size()) - 1);
  OrNodeFlags(*r.tree, member, flags);
  return member;
}

// An argument of 0 is left out: enter is built with one argument, leave with none, visit and
// visitlist with two. The call is wrapped in the same statement kind a written call has, so later
// stages need no special case.
int32_t BuildMemberCallStatement(Resolver& r, uint32_t offset, int32_t receiver, const char* method, int32_t a1,
                                 int32_t a2) {
  const int32_t callee = NewMember(r, receiver, NewIdent(r, LowerOf(r, method), offset), offset, kCallCallee);
  std::vector<int32_t> args;
  for (int32_t a : {a1, a2})
    if (a != 0) args.push_back(a);
  const int32_t call = NewNode(r, N_CALL, offset, PushList(r, callee, args));
  DeclRecord stmt;
  stmt.a = call;
  AstPushDecl(*r.tree, stmt);
  return NewNode(r, N_AMBIGUOUS, offset, static_cast<int32_t>(r.tree->decls.size()) - 1);
}

// The name as its declaration spells it: Count stays Count although the
// symbol keeps it lower-cased.
std::string FieldSpelling(Resolver& r, int32_t field) {
  // Without a symbol the name is a question mark, and without source text it stays in lower case.
  const Symbol* s = SymbolAt(*r.symbols, field);
  if (!s) return "?";
  const std::string lower = Text(r, s->name);
  return r.sources ? DeclaredSpelling(*r.sources, lower, s->declOffset) : lower;
}

// The name alone is not enough, since a user type may also be called array; the owner of the
// type's scope must be the containers module, under either of its two names.
bool IsStdArrayInstance(Resolver& r, int32_t type) {
  if (TypeKindOf(*r.types, type) != kTkUdt || !InstanceBaseNameIs(r, type, LowerOf(r, "array"))) return false;
  const Symbol* owner = SymbolAt(*r.symbols, ScopeOwner(r, TypeScopeOf(*r.types, type)));
  const std::string name = owner ? LowerText(r, owner->name) : "";
  return name == "containers" || name == "__vxa_mod_std_containers";
}

// An array over one of these string types counts as one text value, so EmitFieldVisits passes the
// member as it stands instead of as arr( ).
bool IsTextBuffer(Resolver& r, int32_t element) {
  const int32_t e = WithoutLayers(r, element);
  if (TypeKindOf(*r.types, e) != kTkBuiltin) return false;
  const int b = TypeBuiltinOf(*r.types, e);
  return b == kTyZstring || b == kTyWstring || b == kTyFixstr;
}

void EmitFieldVisits(Expansion& x, int32_t receiver, int32_t visitor, int32_t type, int32_t depth);

void EmitValueVisit(Expansion& x, int32_t name, int32_t value, int32_t type, int32_t visitor, int32_t depth) {
  Resolver& r = x.r;
  type = WithoutLayers(r, type);
  // At the depth limit a value with derived fields is no longer opened and gets a plain visit, or
  // visitlist for a container array, which bounds the generated code.
  if (HasDeriveFields(r, type) && depth < kNestedValues) {
    x.statements.push_back(BuildMemberCallStatement(r, x.offset, visitor, "enter", name, 0));
    // The visitor is told of entering before the nested fields and of leaving after them, so the
    // two calls stay paired even if the nested type yields no field calls.
    EmitFieldVisits(x, value, visitor, type, depth + 1);
    x.statements.push_back(BuildMemberCallStatement(r, x.offset, visitor, "leave", 0, 0));
  } else if (IsStdArrayInstance(r, type)) {
    x.statements.push_back(BuildMemberCallStatement(r, x.offset, visitor, "visitlist", name, value));
  } else {
    x.statements.push_back(BuildMemberCallStatement(r, x.offset, visitor, "visit", name, value));
  }
}

void EmitFieldVisits(Expansion& x, int32_t receiver, int32_t visitor, int32_t type, int32_t depth) {
  Resolver& r = x.r;
  std::vector<int32_t> fields, types;
  CollectDeriveFields(*r.symbols, *r.types, *r.interner, type, fields, types);
  if (fields.empty()) return;
  std::string text;
  std::vector<int32_t> starts, lengths;
  for (int32_t f : fields) {
    const std::string name = FieldSpelling(r, f);
    // The field names share one source text, and each literal is a slice of it: Count and Name
    // give CountName, with starts 0 and 5 and lengths 5 and 4.
    starts.push_back(static_cast<int32_t>(text.size()));
    lengths.push_back(static_cast<int32_t>(name.size()));
    text += name;
  }
  const int32_t file = r.sources ? AddSourceText(*r.sources, "<visitfields>", text) : 0;
  for (size_t i = 0; i < fields.size(); ++i) {
    const Symbol* f = SymbolAt(*r.symbols, fields[i]);
    // Bit fields are passed over only here, after their names were added, so index i still matches
    // the starts, lengths and types.
    if (!f || (f->flags & kSymBitField)) continue;
    const int32_t fieldName = f->name;
    // The receiver node is shared by the accesses to all fields; only the member node and its
    // identifier are new.
    int32_t access = NewMember(r, receiver, NewIdent(r, fieldName, x.offset), x.offset, kFieldAccess);
    const int32_t ft = types[i];
    if (TypeKindOf(*r.types, ft) == kTkArray && !IsTextBuffer(r, TypeBaseOf(*r.types, ft))) {
      // The whole array, written arr( ).
      OrNodeFlags(*r.tree, access, kCallCallee);
      access = NewNode(r, N_CALL, x.offset, PushList(r, access, {}));
    }
    LiteralRecord lit{};
    lit.value32a = file;
    lit.value32b = starts[i];
    lit.length = lengths[i];
    const int32_t name = NewNode(r, N_STRING_LIT, x.offset, AstPushLiteral(*r.tree, lit));
    EmitValueVisit(x, name, access, ft, visitor, depth);
  }
}

// The statement becomes a block of the generated statements; a statement
// written with parentheses also empties its old call, so no later pass
// meets the replaced call.
void ReplaceWithBlock(Resolver& r, int32_t stmt, const std::vector<int32_t>& statements, int32_t firstNew,
                      int32_t instance) {
  const int32_t call = Decl(r, stmt).a;
  if (Kind(r, call) == N_CALL) {
    const int32_t empty = PushList(r, 0, {});
    AstNode& c = r.tree->nodes[static_cast<size_t>(call)];
    c.kind = N_BLOCK;
    c.payload = empty;
  }
  const int32_t list = PushList(r, 0, statements);
  AstNode& s = r.tree->nodes[static_cast<size_t>(stmt)];
  s.kind = N_BLOCK;
  s.flags = 0;
  s.payload = list;
  // Must come before the two setters below, which write to entries of nodes just created.
  NodeInfoReserve(*r.info, NodeCount(*r.tree));
  SetNodeSymbol(*r.info, stmt, 0);
  if (instance != 0)
    for (int32_t n = firstNew; n <= NodeCount(*r.tree); ++n) SetNodeInstance(*r.info, n, instance);
}

int32_t ValueTypeOf(Resolver& r, int32_t value, int32_t scope) {
  int32_t t = WithoutLayers(r, InferExprType(r, value, scope));
  // The keyword this is a pointer but is meant as the object, so it is seen through. Other
  // pointers stay pointers, and visitfields then reports them as having no derived fields.
  if (Kind(r, value) == N_IDENT && LowerText(r, IdentName(r, value)) == "this" && TypeKindOf(*r.types, t) == kTkPointer)
    t = WithoutLayers(r, TypeBaseOf(*r.types, t));
  return t;
}

}  // namespace

// With parentheses the callee and arguments sit in the call's list; without them the statement
// itself holds both. Callers see the same result for either form.
void VisitStatementParts(Resolver& r, int32_t stmt, int32_t& callee, std::vector<int32_t>& args) {
  args.clear();
  const DeclRecord d = Decl(r, stmt);
  if (Kind(r, d.a) == N_CALL) {
    const ListHeader h = List(r, d.a);
    callee = h.head;
    for (int32_t i = 0; i < h.count; ++i) args.push_back(Item(r, h.start, i));
    return;
  }
  callee = d.a;
  for (int32_t i = 0; i < d.count; ++i) args.push_back(Item(r, d.start, i));
}

// An empty result means this is not a visit statement. A statement already replaced is a block and
// so also gives an empty name, which makes a second expansion do nothing.
std::string VisitCallName(Resolver& r, int32_t stmt, int32_t scope) {
  if (Kind(r, stmt) != N_AMBIGUOUS || Decl(r, stmt).op != 0) return "";
  int32_t callee = 0;
  std::vector<int32_t> args;
  VisitStatementParts(r, stmt, callee, args);
  if (Kind(r, callee) != N_IDENT) return "";
  const int32_t name = Lower(r, IdentName(r, callee));
  const std::string text = Text(r, name);
  if (text != "visitfields" && text != "visitvalue") return "";
  // A procedure of that name declared by the user wins.
  return LookupName(*r.symbols, scope, name) == 0 ? text : "";
}

void NoteVisitStatement(Resolver& r, int32_t stmt, int32_t scope) {
  if (VisitCallName(r, stmt, scope).empty()) return;
  // Zero means outside any instantiation and -1 inside one without a context number. Both positive
  // numbers and -1 make ReplaceWithBlock mark the new nodes.
  const int32_t instance = r.instDepth > 0 ? (r.instContext > 0 ? r.instContext : -1) : 0;
  // The queue is flat, three numbers per statement, so its readers step by 3.
  r.visitQueue.insert(r.visitQueue.end(), {stmt, scope, instance});
}

// The argument nodes are shared by the generated calls, so a temporary would be made anew for each
// of them. Only expressions that denote an existing place are accepted.
bool IsPlaceExpression(Resolver& r, int32_t node, int32_t scope) {
  switch (Kind(r, node)) {
    case N_IDENT:
    case N_INDEX:
    case N_MEMBER:
    case N_DEREF:
    case N_PAREN: return true;
    case N_CALL: break;
    default: return false;
  }
  const int32_t callee = List(r, node).head;
  if (Kind(r, callee) == N_IDENT) {
    const uint8_t kind = SymKind(r, LookupName(*r.symbols, scope, Lower(r, IdentName(r, callee))));
    // A variable or parameter followed by parentheses is an element access, not a procedure call.
    return kind == kDeclVar || kind == kDeclParam;
  }
  if (Kind(r, callee) != N_MEMBER) return false;
  if (TypeKindOf(*r.types, WithoutLayers(r, InferExprType(r, callee, scope))) == kTkArray) return true;
  const BinaryRecord m = Binary(r, callee);
  int32_t receiver = WithoutLayers(r, InferExprType(r, m.left, scope));
  if (TypeKindOf(*r.types, receiver) == kTkPointer) receiver = WithoutLayers(r, TypeBaseOf(*r.types, receiver));
  // With an unknown receiver type nothing can be decided, and the expression is let through rather
  // than reported here.
  if (receiver == 0) return true;
  const int32_t member = FindMemberOfType(r, receiver, Lower(r, IdentName(r, m.right)), 0);
  const int32_t decl = SymDeclNode(r, member);
  if (Kind(r, decl) != N_PROC) return false;
  // A method call denotes a place only if it returns by reference, which may be noted on the node
  // or on its declaration.
  return (Flags(r, decl) & NF_BYREF) || (Decl(r, decl).declFlags & kModByrefResult);
}

// Returns true only when the new block holds calls still to be resolved, which ExpandQueuedVisits
// relies on.
bool ExpandVisitStatement(Resolver& r, int32_t stmt, int32_t scope, int32_t instance) {
  const std::string name = VisitCallName(r, stmt, scope);
  if (name.empty()) return false;
  int32_t callee = 0;
  std::vector<int32_t> args;
  VisitStatementParts(r, stmt, callee, args);
  const uint32_t offset = static_cast<uint32_t>(Offset(r, stmt));
  // Taken before any node is created, as it marks where the expansion's own nodes begin.
  const int32_t firstNew = NodeCount(*r.tree) + 1;
  const bool fields = name == "visitfields";
  if (args.size() != (fields ? 2u : 3u)) {
    Report(r, kVXA1283, static_cast<int32_t>(offset), name, fields ? "( x, v )" : "( name, e, v )");
    // After a report the statement becomes an empty block, so later stages do not complain about
    // it again.
    ReplaceWithBlock(r, stmt, {}, firstNew, instance);
    return false;
  }
  // The visitor is last in both forms; visitvalue has the name in front, which moves the value to
  // position 1.
  const int32_t value = args[fields ? 0 : 1], visitor = args.back();
  for (int32_t arg : {value, visitor}) {
    if (IsPlaceExpression(r, arg, scope)) continue;
    Report(r, kVXA1282, Offset(r, arg), name);
    ReplaceWithBlock(r, stmt, {}, firstNew, instance);
    return false;
  }
  const int32_t type = ValueTypeOf(r, value, scope);
  // An unknown type is not reported here, and the statement is left as it was.
  if (type == 0) return false;
  Expansion x{r, offset, {}};
  bool ok = true;
  if (!fields) {
    EmitValueVisit(x, args[0], value, type, visitor, 0);
  } else if (HasDeriveFields(r, type)) {
    EmitFieldVisits(x, value, visitor, type, 0);
  } else {
    Report(r, kVXA1280, static_cast<int32_t>(offset), TypeSpelling(*r.types, type));
    ok = false;
  }
  ReplaceWithBlock(r, stmt, x.statements, firstNew, instance);
  return ok;
}

// Expands the whole queue without resolving the new calls, in contrast to ExpandQueuedVisits.
void DeriveVisitors(Resolver& r) {
  for (size_t i = 0; i + 2 < r.visitQueue.size(); i += 3)
    ExpandVisitStatement(r, r.visitQueue[i], r.visitQueue[i + 1], r.visitQueue[i + 2]);
  r.visitQueue.clear();
}

// Handles only entries from start on, so those an outer caller queued earlier stay in place.
// Resolving a block may queue more statements; the size is read on each turn, so they are expanded
// in the same loop.
void ExpandQueuedVisits(Resolver& r, size_t start) {
  for (size_t i = start; i + 2 < r.visitQueue.size(); i += 3) {
    const int32_t stmt = r.visitQueue[i], scope = r.visitQueue[i + 1];
    if (ExpandVisitStatement(r, stmt, scope, r.visitQueue[i + 2])) ResolveNode(r, stmt, scope);
  }
  // Cut back only when longer, since resize would otherwise pad the queue with zero entries.
  if (start < r.visitQueue.size()) r.visitQueue.resize(start);
}

}  // namespace vexa
