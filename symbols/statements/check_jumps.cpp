// Jumps inside one body: each GOTO names a label of the same body (the
// unit's top-level code, or one procedure), and each EXIT or CONTINUE is
// enclosed by as many blocks of the kind it names as it asks to leave.
//
// Both walks keep their own stack: statement nesting comes from the source,
// and the IDE runs this pass in process.
#include <string>
#include <unordered_set>
#include <vector>

#include "src/base/diag_ids.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/checker/checker.h"
#include "symbols/statements/statement_checks.h"

namespace vexa {

namespace {

struct BlockDepths {
  int32_t forDepth = 0;
  int32_t doDepth = 0;
  int32_t whileDepth = 0;
  int32_t selectDepth = 0;
};

bool EntersStatement(const Checker& k, int32_t node) {
  if (!IsNode(k, node)) return false;
  const uint8_t cls = NodeKindClass(KindOf(k, node));
  return cls == 2 || cls == 3;
}

// The children a jump walk enters: the list of a block, else the record's
// three children and then its list.
void ChildrenOf(Checker& k, int32_t node, std::vector<int32_t>& out) {
  out.clear();
  const uint16_t kind = KindOf(k, node);
  if (kind == N_BLOCK || kind == N_MODULE) {
    for (int32_t i = 0; i < ListCount(k, node); ++i) out.push_back(ListItem(k, node, i));
    return;
  }
  const DeclRecord& d = NodeDeclRecord(k, node);
  const int32_t a = d.a, b = d.b, c = d.c, count = d.count;
  out.push_back(a);
  out.push_back(b);
  out.push_back(c);
  for (int32_t i = 0; i < count; ++i) out.push_back(DeclItem(k, d, i));
}

void CollectLabels(Checker& k, int32_t body, std::unordered_set<int32_t>& labels) {
  std::vector<int32_t> stack{body}, children;
  int64_t budget = 4 * static_cast<int64_t>(NodeCount(*k.tree)) + 64;
  while (!stack.empty() && --budget > 0) {
    const int32_t n = stack.back();
    stack.pop_back();
    if (!EntersStatement(k, n)) continue;
    const uint16_t kind = KindOf(k, n);
    if (kind == N_PROC && n != body) continue;
    if (kind == N_LABEL) {
      labels.insert(LowerIdOf(k, static_cast<int32_t>(NodeDeclRecord(k, n).name)));
      continue;
    }
    ChildrenOf(k, n, children);
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
  }
}

struct ExitBlock {
  uint16_t word;
  const char* description;
};

constexpr ExitBlock kExitBlocks[] = {
    {KW_FOR, "a FOR loop"},         {KW_DO, "a DO loop"},           {KW_WHILE, "a WHILE loop"},
    {KW_SELECT, "a SELECT"},        {KW_SUB, "a SUB"},              {KW_FUNCTION, "a FUNCTION"},
    {KW_PROPERTY, "a PROPERTY"},    {KW_OPERATOR, "an OPERATOR"},   {KW_CONSTRUCTOR, "a CONSTRUCTOR"},
    {KW_DESTRUCTOR, "a DESTRUCTOR"},
};

void CheckExitContinue(Checker& k, int32_t node, uint16_t procWord, const BlockDepths& depths) {
  const DeclRecord& d = NodeDeclRecord(k, node);
  const uint16_t word = d.op;
  const ExitBlock* block = nullptr;
  for (const ExitBlock& b : kExitBlocks)
    if (b.word == word) block = &b;
  if (!block) return;
  int32_t count = 0;
  switch (word) {
    case KW_FOR: count = depths.forDepth; break;
    case KW_DO: count = depths.doDepth; break;
    case KW_WHILE: count = depths.whileDepth; break;
    case KW_SELECT: count = depths.selectDepth; break;
    default: count = procWord == word ? 1 : 0; break;
  }
  std::string text = KindOf(k, node) == N_EXIT ? "exit " : "continue ";
  for (char ch : TokenKindSpelling(word)) text += (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
  const int64_t levels = d.declFlags < 2 ? 1 : static_cast<int64_t>(d.declFlags);
  const std::string description = block->description;
  if (count == 0) {
    ReportAt(k, kVXA0947, node, text, description);
  } else if (count < levels) {
    ReportAt(k, kVXA0948, node, text, description.substr(description.find(' ') + 1));
  }
}

// The label an ON ERROR GOTO names; 0 for any other node and for GOTO 0.
int32_t HandlerLabelOf(Checker& k, int32_t n) {
  if (KindOf(k, n) != N_INTRINSIC) return 0;
  const DeclRecord& d = NodeDeclRecord(k, n);
  if (d.op != KW_ON || (d.declFlags != kOnErrorGoto && d.declFlags != kOnLocalErrorGoto)) return 0;
  return static_cast<int32_t>(d.name);
}

bool IsOnGoto(Checker& k, int32_t n) {
  const DeclRecord& d = NodeDeclRecord(k, n);
  return d.op == KW_ON && d.declFlags == kOnGoto;
}

struct JumpEntry {
  int32_t node;
  BlockDepths depths;
};

// The body's labels are collected at its first GOTO: most bodies have none.
void CheckJumps(Checker& k, int32_t body, uint16_t procWord) {
  std::unordered_set<int32_t> labels;
  bool labelsCollected = false;
  std::vector<JumpEntry> stack{{body, {}}};
  std::vector<int32_t> children;
  int64_t budget = 4 * static_cast<int64_t>(NodeCount(*k.tree)) + 64;
  while (!stack.empty() && --budget > 0) {
    const JumpEntry e = stack.back();
    stack.pop_back();
    const int32_t n = e.node;
    if (!EntersStatement(k, n)) continue;
    BlockDepths depths = e.depths;
    switch (KindOf(k, n)) {
      case N_SELECT: ++depths.selectDepth; break;
      case N_FOR:
      case N_FOREACH: ++depths.forDepth; break;
      case N_DO: ++depths.doDepth; break;
      case N_WHILE: ++depths.whileDepth; break;
      case N_EXIT:
      case N_CONTINUE: CheckExitContinue(k, n, procWord, depths); continue;
      case N_PROC:
        if (n != body) continue;
        break;
      case N_GOTO:
      case N_INTRINSIC: {
        // A handler label is a jump target like a GOTO's, and so is each
        // label of ON n GOTO.
        const int32_t name = KindOf(k, n) == N_GOTO ? static_cast<int32_t>(NodeDeclRecord(k, n).name) : HandlerLabelOf(k, n);
        const bool onGoto = KindOf(k, n) == N_INTRINSIC && IsOnGoto(k, n);
        if (name == 0 && !onGoto) continue;
        if (!labelsCollected) {
          CollectLabels(k, body, labels);
          labelsCollected = true;
        }
        if (name != 0 && !labels.count(LowerIdOf(k, name))) ReportWithWrittenName(k, kVXA0949, n, name);
        if (onGoto) {
          const DeclRecord& d = NodeDeclRecord(k, n);
          for (int32_t i = 0; i < d.count; ++i) {
            const int32_t item = DeclItem(k, d, i);
            const int32_t label = KindOf(k, item) == N_IDENT ? IdentNameId(k, item) : 0;
            if (label != 0 && !labels.count(LowerIdOf(k, label))) ReportWithWrittenName(k, kVXA0949, item, label);
          }
        }
        continue;
      }
      default: break;
    }
    ChildrenOf(k, n, children);
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back({*it, depths});
  }
}

void CheckBodyJumps(Checker& k, int32_t body, uint16_t procWord) { CheckJumps(k, body, procWord); }

}  // namespace

void CheckUnitJumps(Checker& k) {
  // Only GOTO, ON ERROR GOTO, EXIT and CONTINUE are judged: a unit without
  // any has no body to walk.
  bool handlers = false;
  for (int32_t n : NodesOfKind(k, N_INTRINSIC))
    if ((handlers = HandlerLabelOf(k, n) != 0 || IsOnGoto(k, n))) break;
  if (!handlers && NodesOfKind(k, N_GOTO).size() == 0 && NodesOfKind(k, N_EXIT).size() == 0 &&
      NodesOfKind(k, N_CONTINUE).size() == 0)
    return;
  if (k.rootNode != 0) CheckBodyJumps(k, k.rootNode, 0);
  for (int32_t n : NodesOfKind(k, N_PROC)) {
    const DeclRecord& d = NodeDeclRecord(k, n);
    if (d.b != 0) CheckBodyJumps(k, d.b, d.op);
  }
}

}  // namespace vexa
