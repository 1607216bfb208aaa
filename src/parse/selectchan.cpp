// SELECT CHANNEL: the statement is checked and expanded on the spot into a
// SCOPE that registers every case with the tasks module's select context,
// runs the select, commits and runs the chosen case, and releases the cases.
#include <string>

#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/parse/parser.h"

namespace vexa {

namespace {

// Folds only ASCII A to Z before interning, so names made up here match whatever their case:
// "SelectCtx" and "selectctx" give one name id. Bytes outside that range go in unchanged.
uint32_t LowerName(Parser& p, const std::string& text) {
  std::string s = text;
  for (char& ch : s)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return static_cast<uint32_t>(InternName(*p.interner, s));
}

// Looks at the current token and consumes nothing. CHANNEL, RECEIVE, SEND, TIMEOUT and FROM arrive
// as plain identifiers, so they count as select words just where this test is made.
bool WordIs(Parser& p, const char* word) {
  Token t = CurrentToken(p);
  return t.kind == TK_IDENT && NameIs(p, static_cast<uint32_t>(t.payload), word);
}

// The spelling "VEXA" doubles as the sign that std.tasks is not imported: NoteTasksReference
// compares against it, so the two must change together.
std::string TasksQualifierName(Parser& p) {
  return UnitImportsModule(p, "std.tasks") ? "__vxa_mod_std_tasks" : "VEXA";
}

// Adds two entries, node then construct, to one flat list, so they must go in as a pair. Nothing
// is recorded when the unit imports std.tasks. Selects pass 1 as the construct; the spawn
// expansion records 0.
void NoteTasksReference(Parser& p, int32_t node, int32_t construct) {
  if (TasksQualifierName(p) == "VEXA") p.tree->stmtPairs.insert(p.tree->stmtPairs.end(), {node, construct});
}

int32_t Ident(Parser& p, uint32_t at, const std::string& name) { return AstIdentNamed(p, LowerName(p, name), at, 0, 0); }

int32_t MakeMemberAccess(Parser& p, uint32_t at, int32_t object, const std::string& member) {
  return AstMember(p, TK_DOT, at, object, Ident(p, at, member));
}

int32_t MakeTasksMember(Parser& p, uint32_t at, const std::string& member) {
  int32_t q = Ident(p, at, TasksQualifierName(p));
  NoteTasksReference(p, q, 1);
  return MakeMemberAccess(p, at, q, member);
}

// Builds the item first and then the N_VAR that refers to it by position. The start index has to
// be read before the push, or it would point one past the item. A type or init of 0 stands for
// none.
int32_t MakeLocalDecl(Parser& p, uint32_t at, const std::string& name, int32_t type, int32_t init, bool isVar) {
  DeclRecord item;
  item.name = LowerName(p, name);
  item.a = type;
  item.b = init;
  int32_t node = AstDecl(p, N_VAR_ITEM, at, item);
  DeclRecord var;
  var.op = isVar ? KW_VAR : KW_DIM;
  var.start = static_cast<int32_t>(p.tree->items.size());
  var.count = 1;
  p.tree->items.push_back(node);
  return AstDecl(p, N_VAR, at, var);
}

int32_t MakeIntLiteral(Parser& p, uint32_t at, int64_t value) {
  LiteralRecord r{};
  // Literals hold an unsigned magnitude, and the sign becomes a unary minus around them: -2 is
  // stored as 2 under TK_MINUS. Subtracting in uint64_t also keeps the smallest int64_t from
  // overflowing.
  r.intValue = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  r.radix = 10;
  NoteKindStore(*p.tree, N_INT_LIT, 3);
  int32_t lit = AstPlain(p, N_INT_LIT, at, AstPushLiteral(*p.tree, r));
  return value < 0 ? AstUnary(p, TK_MINUS, at, lit, N_UNARY) : lit;
}

int32_t Call(Parser& p, uint32_t at, int32_t head, const std::vector<int32_t>& args) {
  return AstList(p, N_CALL, at, head, args);
}

// The arguments belong to the inner N_CALL, so none are appended for the statement itself. The
// call is built before start is read because building a list can add to items.
int32_t CallStatement(Parser& p, uint32_t at, int32_t head, const std::vector<int32_t>& args) {
  DeclRecord d;
  d.a = Call(p, at, head, args);
  d.start = static_cast<int32_t>(p.tree->items.size());
  return AstDecl(p, N_AMBIGUOUS, at, d);
}

int32_t Branch(Parser& p, uint32_t at, int32_t condition, const std::vector<int32_t>& statements) {
  DeclRecord b;
  b.a = condition;
  b.b = AstList(p, N_BLOCK, at, 0, statements);
  return AstDecl(p, N_IF_BRANCH, at, b);
}

// Takes nodes made by Branch, in the order they are to be tested, and hangs them in a block under
// b.
int32_t IfNode(Parser& p, uint32_t at, const std::vector<int32_t>& branches) {
  DeclRecord d;
  d.b = AstList(p, N_BLOCK, at, 0, branches);
  return AstDecl(p, N_IF, at, d);
}

// One parsed CASE. Its position in the vector is the case number that the generated calls pass and
// that the result of SelectRun is compared with.
struct SelectCase {
  int kind;  // 0 receive into a target, 1 send, 2 receive and drop
  int32_t channel;
  // The target for kind 0, the expression to send for kind 1, and 0 for kind 2.
  int32_t value;
  int32_t body;
};

}  // namespace

// Must hold before ParseSelectChannel is called, which steps over the current token without
// testing it.
bool IsSelectChannel(Parser& p) { return WordIs(p, "channel"); }

int32_t ParseSelectChannel(Parser& p, const Token& selectToken) {
  const uint32_t at = selectToken.offset;
  Advance(p);  // CHANNEL
  std::vector<SelectCase> cases;
  int32_t elseBody = 0, timeout = 0, timeoutBody = 0;
  bool haveElse = false, haveTimeout = false, error = false;
  for (;;) {
    SkipNewlines(p);
    if (CurrentKind(p) != KW_CASE || AtInputEnd(p)) break;
    Advance(p);
    if (Accept(p, KW_ELSE)) {
      // A second ELSE is reported but its body is still parsed, so the cases after it are read in
      // their proper place. The error flag later discards the whole expansion.
      if (haveElse) {
        ParseError(p, kVXA0417, "");
        error = true;
      }
      haveElse = true;
      elseBody = ParseNestedBlock(p);
      continue;
    }
    bool receive = WordIs(p, "receive"), send = WordIs(p, "send"), isTimeout = WordIs(p, "timeout");
    if (!receive && !send && !isTimeout) {
      ParseError(p, kVXA0415, "");
      error = true;
      break;
    }
    Advance(p);
    if (isTimeout) {
      if (haveTimeout) {
        ParseError(p, kVXA0417, "");
        error = true;
      }
      haveTimeout = true;
      timeout = ParseExpression(p, 1);
      timeoutBody = ParseNestedBlock(p);
      continue;
    }
    if (send) {
      int32_t value = ParseExpression(p, 1);
      if (!Accept(p, KW_TO)) {
        ParseError(p, kVXA0416, "to");
        error = true;
        break;
      }
      int32_t channel = ParseExpression(p, 1);
      cases.push_back({1, channel, value, ParseNestedBlock(p)});
      continue;
    }
    int32_t target = 0;
    // FROM straight after RECEIVE means there is no target: "receive x from ch" gives kind 0 with
    // x as value, "receive from ch" gives kind 2 with value 0.
    if (!WordIs(p, "from")) {
      if (CurrentKind(p) != TK_IDENT) {
        ParseError(p, kVXA0406, "");
        error = true;
        break;
      }
      target = ParseExpression(p, 17);
    }
    if (!WordIs(p, "from")) {
      ParseError(p, kVXA0416, "from");
      error = true;
      break;
    }
    Advance(p);
    int32_t channel = ParseExpression(p, 1);
    cases.push_back({target ? 0 : 2, channel, target, ParseNestedBlock(p)});
  }
  // Tested after the loop because the two cases may come in either order.
  if (haveTimeout && haveElse) {
    ParseError(p, kVXA0942, "");
    error = true;
  }
  ExpectBlockEnd(p, KW_SELECT, at);
  if (cases.empty() && !haveElse && !haveTimeout) {
    ParseError(p, kVXA0414, "");
    return AstList(p, N_BLOCK, at, 0, {});
  }
  // A select with a faulty case yields an empty block, so no half-built expansion reaches the
  // tree's statements.
  if (error) return AstList(p, N_BLOCK, at, 0, {});

  std::vector<int32_t> s;
  DeclRecord ctxType;
  ctxType.name = LowerName(p, "SelectCtx");
  ctxType.qualifier = LowerName(p, TasksQualifierName(p));
  int32_t ctxRef = AstDecl(p, N_TYPEREF, at, ctxType);
  NoteTasksReference(p, ctxRef, 1);
  s.push_back(MakeLocalDecl(p, at, "__vxasel_sc", ctxRef, 0, false));
  // Both helpers build an identifier at each use, rather than placing one node under several
  // parents.
  auto sc = [&]() { return Ident(p, at, "__vxasel_sc"); };
  auto ci = [&](size_t i) { return Ident(p, at, "__vxasel_c" + std::to_string(i)); };
  for (size_t i = 0; i < cases.size(); ++i) {
    const SelectCase& c = cases[i];
    // The channel expression is placed once, as the initializer of a VAR without a stated type.
    // The later calls name the variable, so they do not evaluate the expression again.
    s.push_back(MakeLocalDecl(p, at, "__vxasel_c" + std::to_string(i), 0, c.channel, true));
    if (c.kind == 1) {
      // The value to send is first stored in a variable typed as typeof(*c.ElemPtr()), the
      // channel's element type. This happens before SelectRun, so the values of all send cases are
      // evaluated, including those of cases not chosen.
      int32_t elemPtr = Call(p, at, MakeMemberAccess(p, at, ci(i), "ElemPtr"), {});
      DeclRecord typeOf;
      typeOf.name = LowerName(p, "typeof");
      typeOf.op = KW_TYPEOF;
      typeOf.b = AstUnary(p, TK_STAR, at, elemPtr, N_DEREF);
      s.push_back(MakeLocalDecl(p, at, "__vxasel_v" + std::to_string(i), AstDecl(p, N_TYPEREF, at, typeOf), c.value, false));
    }
    const char* proc = c.kind == 0 ? "SelectAddRecv" : c.kind == 2 ? "SelectAddRecvDiscard" : "SelectAddSend";
    int32_t head = MakeTasksMember(p, at, proc);
    std::vector<int32_t> args{sc(), MakeIntLiteral(p, at, static_cast<int64_t>(i)), ci(i)};
    if (c.kind == 0) args.push_back(c.value);
    if (c.kind == 1) args.push_back(Ident(p, at, "__vxasel_v" + std::to_string(i)));
    s.push_back(CallStatement(p, at, head, args));
  }
  if (haveTimeout) s.push_back(CallStatement(p, at, MakeMemberAccess(p, at, sc(), "SetTimeout"), {timeout}));
  if (haveElse) s.push_back(CallStatement(p, at, MakeMemberAccess(p, at, sc(), "SetElse"), {}));
  DeclRecord longType;
  longType.name = LowerName(p, "long");
  longType.op = KW_LONG;
  int32_t longRef = AstDecl(p, N_TYPEREF, at, longType);
  int32_t runHead = MakeTasksMember(p, at, "SelectRun");
  s.push_back(MakeLocalDecl(p, at, "__vxasel_f", longRef, Call(p, at, runHead, {sc()}), false));
  std::vector<int32_t> branches;
  // Case numbers count from 0, so -2 for TIMEOUT and -3 for ELSE cannot meet one. With two cases
  // and a timeout, the branches test for 0, 1 and -2.
  auto chosen = [&](int64_t v) {
    return AstBinary(p, TK_EQ, at, Ident(p, at, "__vxasel_f"), MakeIntLiteral(p, at, v));
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const SelectCase& c = cases[i];
    // The commit has an IF of its own on PolledReady, while the body follows in the outer branch
    // and runs whether or not the commit did.
    int32_t ready = Call(p, at, MakeMemberAccess(p, at, sc(), "PolledReady"), {});
    int32_t commitHead = MakeTasksMember(p, at, c.kind == 1 ? "SelectCommitSend" : "SelectCommitRecv");
    int32_t commit = CallStatement(p, at, commitHead, {sc(), MakeIntLiteral(p, at, static_cast<int64_t>(i)), ci(i)});
    int32_t inner = IfNode(p, at, {Branch(p, at, ready, {commit})});
    branches.push_back(Branch(p, at, chosen(static_cast<int64_t>(i)), {inner, c.body}));
  }
  if (haveTimeout) branches.push_back(Branch(p, at, chosen(-2), {timeoutBody}));
  if (haveElse) branches.push_back(Branch(p, at, chosen(-3), {elseBody}));
  if (!branches.empty()) s.push_back(IfNode(p, at, branches));
  // Emits one release for each case, chosen or not, after the branches and in reverse order: three
  // cases give 2, 1, 0. Testing before the decrement lets the unsigned index stop at 0, and a
  // select without channel cases emits none.
  for (size_t i = cases.size(); i-- > 0;) {
    int32_t head = MakeTasksMember(p, at, cases[i].kind == 1 ? "SelectReleaseSend" : "SelectReleaseRecv");
    s.push_back(CallStatement(p, at, head, {sc(), MakeIntLiteral(p, at, static_cast<int64_t>(i)), ci(i)}));
  }
  // The __vxasel_ names are the same in every expansion; the SCOPE keeps those of neighbouring or
  // nested selects apart.
  DeclRecord scope;
  scope.b = AstList(p, N_BLOCK, at, 0, s);
  return AstDecl(p, N_SCOPE, at, scope);
}

}  // namespace vexa
