// SPAWN f(args): the arguments go into a heap frame named for the spawn
// site, a generated SUB unpacks the frame, calls f and deletes the frame,
// and the spawn site fills the frame and hands both to the tasks module.
#include <cstdio>
#include <string>

#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/parse/parser.h"

namespace vexa {

namespace {

// Generated names are folded as a whole, hex digits included: "__ARG_0" is interned as "__arg_0".
uint32_t Lower(Parser& p, const std::string& text) {
  std::string s = text;
  for (char& ch : s)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return static_cast<uint32_t>(InternName(*p.interner, s));
}

int32_t Ident(Parser& p, uint32_t name, uint32_t at) { return AstIdentNamed(p, name, at, 0, 0); }

// A pointer type takes two nodes: the named type, and an outer N_TYPEREF that refers to it through
// a and carries NF_PTR.
int32_t TypeOf(Parser& p, uint32_t name, uint32_t at, bool pointer) {
  DeclRecord d;
  d.name = name;
  d.op = TK_IDENT;
  int32_t t = AstDecl(p, N_TYPEREF, at, d);
  if (!pointer) return t;
  DeclRecord level;
  level.a = t;
  int32_t ptr = AstDecl(p, N_TYPEREF, at, level);
  OrNodeFlags(*p.tree, ptr, NF_PTR);
  return ptr;
}

// The start index is taken before the item is pushed, so that it names that item.
int32_t LocalDecl(Parser& p, uint32_t at, uint32_t name, int32_t type, int32_t init) {
  DeclRecord item;
  item.name = name;
  item.a = type;
  item.b = init;
  int32_t node = AstDecl(p, N_VAR_ITEM, at, item);
  DeclRecord var;
  var.op = KW_DIM;
  var.start = static_cast<int32_t>(p.tree->items.size());
  var.count = 1;
  p.tree->items.push_back(node);
  return AstDecl(p, N_VAR, at, var);
}

// Builds (*frame).field. The generated SUB uses it to read arguments and the spawn site to store
// them, each through its own frame variable.
int32_t FrameMember(Parser& p, uint32_t frame, uint32_t field, uint32_t at) {
  int32_t deref = AstUnary(p, TK_STAR, at, Ident(p, frame, at), N_DEREF);
  return AstMember(p, TK_DOT, at, deref, Ident(p, field, at));
}

int32_t CallStatement(Parser& p, uint32_t at, int32_t head, const std::vector<int32_t>& args) {
  DeclRecord d;
  d.a = AstList(p, N_CALL, at, head, args);
  d.start = static_cast<int32_t>(p.tree->items.size());
  return AstDecl(p, N_AMBIGUOUS, at, d);
}

int32_t Block(Parser& p, uint32_t at, const std::vector<int32_t>& statements) {
  return AstList(p, N_BLOCK, at, 0, statements);
}

}  // namespace

// Asks for an identifier after the word, so "spawn(x)" stays an ordinary call of something named
// spawn. Consumes nothing.
bool IsSpawnStatement(Parser& p) {
  Token t = CurrentToken(p);
  return t.kind == TK_IDENT && NameIs(p, static_cast<uint32_t>(t.payload), "spawn") &&
         KindAtIndex(p, p.cursor + 1) == TK_IDENT;
}

// Expands only a bare name or a call whose head is a bare name. For other expressions, such as a
// call through a member, it returns 0 before building anything, and ParseSpawn keeps the
// expression as it is.
int32_t ExpandSpawn(Parser& p, const Token& spawnTok, int32_t e) {
  SyntaxTree& t = *p.tree;
  uint32_t at = spawnTok.offset;
  int32_t callee = 0;
  std::vector<int32_t> args;
  if (NodeKindAt(t, e) == N_IDENT) {
    callee = e;
    MarkNameUse(p, e);
  } else if (NodeKindAt(t, e) == N_CALL && NodeKindAt(t, ListOfNode(t, e).head) == N_IDENT) {
    ListHeader h = ListOfNode(t, e);
    callee = h.head;
    for (int32_t i = 0; i < h.count; ++i) args.push_back(ItemAt(t, h.start + i));
  } else {
    return 0;
  }
  SourceLocation loc = ResolveLocation(*p.sources, static_cast<int32_t>(at));
  const SourceFile* f = SourceFileAt(*p.sources, loc.file);
  char hex[16];
  std::snprintf(hex, sizeof hex, "%X", f ? SourceFileHash(*f) : 0u);
  // The file hash tells files apart and the counter tells spawn sites within a parse apart. Hash
  // 1A2B and counter 3 give "__vxa_spawnframe_1a2b_3" once folded.
  std::string suffix = std::string(hex) + "_" + std::to_string(p.generatedProcCounter++);
  uint32_t frameType = Lower(p, "__vxa_spawnframe_" + suffix);
  uint32_t procName = Lower(p, "__vxa_spawnfn_" + suffix);
  uint32_t param = Lower(p, "__vxa_sfp");
  uint32_t view = Lower(p, "__vxa_sf");
  uint32_t site = Lower(p, "__vxa_sf_" + suffix);
  // Left-out arguments get a name too, so that a field's number stays equal to the argument's
  // position.
  std::vector<uint32_t> fields;
  for (size_t j = 0; j < args.size(); ++j) fields.push_back(Lower(p, "__ARG_" + std::to_string(j)));

  // The generated SUB.
  DeclRecord anyType;
  anyType.name = NameOfToken(p, Token{KW_ANY, 0, 0, 0, 0});
  anyType.op = KW_ANY;
  DeclRecord anyPtr;
  anyPtr.a = AstDecl(p, N_TYPEREF, at, anyType);
  int32_t anyPtrNode = AstDecl(p, N_TYPEREF, at, anyPtr);
  OrNodeFlags(t, anyPtrNode, NF_PTR);
  DeclRecord paramRecord;
  paramRecord.name = param;
  paramRecord.a = anyPtrNode;
  int32_t paramNode = AstDecl(p, N_PARAM, at, paramRecord);
  OrNodeFlags(t, paramNode, NF_BYVAL);
  std::vector<int32_t> body;
  // The SUB receives an untyped pointer, as its parameter is ANY PTR; this local gives it the
  // frame's type so that the fields can be reached.
  body.push_back(LocalDecl(p, at, view, TypeOf(p, frameType, at, true), Ident(p, param, at)));
  // An argument left out (f(, b)) stays left out in the task's call, which
  // takes the parameter's default there; the frame carries nothing for it.
  const auto leftOut = [&](size_t j) { return NodeKindAt(t, args[j]) == N_ELIDED; };
  // For f(a, , c) the SUB calls f with field 0, an elided argument and field 2.
  std::vector<int32_t> callArgs;
  for (size_t j = 0; j < fields.size(); ++j)
    callArgs.push_back(leftOut(j) ? AstPlain(p, N_ELIDED, at, 0) : FrameMember(p, view, fields[j], at));
  body.push_back(CallStatement(p, at, callee, callArgs));
  // The SUB owns the frame and deletes it only after the call has returned, since the call's
  // arguments are read from it. The spawn site must therefore not delete it.
  DeclRecord del;
  del.a = Ident(p, view, at);
  body.push_back(AstDecl(p, N_DELETE_STMT, at, del));
  DeclRecord proc;
  proc.name = procName;
  proc.extra2 = procName;
  proc.op = KW_SUB;
  proc.b = Block(p, at, body);
  // Taken after the body is built, which can add to items, and just before the parameter is
  // pushed, so that start names the parameter.
  proc.start = static_cast<int32_t>(t.items.size());
  proc.count = 1;
  t.items.push_back(paramNode);
  // ParseFile appends these procedures after the unit's own statements, so the SUB lands at module
  // level even when the spawn stands inside a procedure.
  p.extraTopLevel.push_back(AstDecl(p, N_PROC, at, proc));

  // The spawn site.
  std::vector<int32_t> site_statements;
  int32_t newFrame = AstList(p, N_NEW, at, TypeOf(p, frameType, at, false), {});
  site_statements.push_back(LocalDecl(p, at, site, TypeOf(p, frameType, at, true), newFrame));
  // The argument expressions are evaluated here, at the spawn site and in order, before the task
  // is started. The SUB sees only the stored fields.
  for (size_t j = 0; j < args.size(); ++j) {
    if (leftOut(j)) continue;
    DeclRecord assign;
    assign.a = FrameMember(p, site, fields[j], at);
    assign.b = args[j];
    assign.op = TK_EQ;
    site_statements.push_back(AstDecl(p, N_AMBIGUOUS, at, assign));
  }
  const bool tasks = UnitImportsModule(p, "std.tasks");
  int32_t qualifier = Ident(p, Lower(p, tasks ? "__vxa_mod_std_tasks" : "VEXA"), at);
  // Without the import, the qualifier node is recorded with 0, where a SELECT CHANNEL records 1.
  if (!tasks) t.stmtPairs.insert(t.stmtPairs.end(), {qualifier, 0});
  int32_t head = AstMember(p, TK_DOT, at, qualifier, Ident(p, Lower(p, "spawn"), at));
  int32_t address = AstUnary(p, TK_AT, at, Ident(p, procName, at), N_ADDROF);
  // Has to come last, since the SUB may delete the frame from here on.
  site_statements.push_back(CallStatement(p, at, head, {address, Ident(p, site, at)}));
  DeclRecord scope;
  scope.b = Block(p, at, site_statements);
  int32_t scopeNode = AstDecl(p, N_SCOPE, at, scope);

  // No TYPE is built for the frame here: the node carries its name, the callee, the argument count
  // and the SUB's name. The count includes left-out arguments, so f(, b) counts 2.
  DeclRecord spawn;
  spawn.name = frameType;
  spawn.b = scopeNode;
  spawn.c = callee;
  spawn.declFlags = FieldBits(kSpawnArgCount, static_cast<uint32_t>(args.size()));
  spawn.extra = static_cast<int32_t>(IdentOfNode(t, callee).name);
  spawn.extra2 = procName;
  return AstDecl(p, N_SPAWN, at, spawn);
}

int32_t ParseSpawn(Parser& p) {
  Token spawnTok = CurrentToken(p);
  Advance(p);
  int32_t e = ParseExpression(p, 17);
  int32_t node = ExpandSpawn(p, spawnTok, e);
  if (node) return node;
  // A form that was not expanded keeps its expression in a, which the expanded node leaves unset.
  DeclRecord d;
  d.a = e;
  return AstDecl(p, N_SPAWN, spawnTok.offset, d);
}

}  // namespace vexa
