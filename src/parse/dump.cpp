// The syntax-tree dump: one node per line, indented two spaces per level,
// with the kind name, the key payload values and <line:column>.
#include <cstdio>
#include <string>

#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/lexer/tokens.h"
#include "src/parse/parser.h"

namespace vexa {

namespace {

// Turns a syntax tree into text by walking it with explicit stacks and appending to one shared
// string, out. Node handles declarations, statements and lists. When it meets an expression it
// hands the whole subtree to Expr and indents the result to its own level. Both loops write a line
// as indent, kind, payload and finally Loc, which supplies the newline, so Loc has to come last.
// The two functions at the end build a Dumper for one call and differ in which walk they start.
struct Dumper {
  SyntaxTree& tree;
  SourceTable& sources;
  StringInterner& interner;
  std::string out;

  void Indent(int32_t depth) { out.append(static_cast<size_t>(depth) * 2, ' '); }

  void Loc(uint32_t offset) {
    SourceLocation l = ResolveLocation(sources, static_cast<int32_t>(offset));
    out += " <" + std::to_string(l.line) + ":" + std::to_string(l.column) + ">\n";
  }

  std::string Name(uint32_t id) { return InternedText(interner, static_cast<int32_t>(id)); }

  // Sixteen significant digits keep the output short: 0.1 prints as 0.1. A whole value such as 2.0
  // prints as 2, so only the kind name tells it from an integer.
  static std::string FloatText(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.16g", v);
    std::string s(buf);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }

  // Expressions nest at most a few hundred levels (the parser's limits),
  // but later passes may build deeper trees: the walk keeps its own stack.
  void Expr(int32_t root, int32_t baseDepth) {
    std::vector<std::pair<int32_t, int32_t>> stack{{root, baseDepth}};
    while (!stack.empty()) {
      // The pair is copied, not bound by reference, because pop_back destroys the stack entry.
      auto [node, depth] = stack.back();
      stack.pop_back();
      // Index 0 means no child. Dropping it here lets the cases below push optional operands
      // unchecked.
      if (node == 0) continue;
      if (node < 0 || node > NodeCount(tree)) continue;
      const AstNode& n = NodeAt(tree, node);
      Indent(depth);
      out += NodeKindName(n.kind);
      std::vector<int32_t> children;
      switch (n.kind) {
        case N_INT_LIT: {
          LiteralRecord r = LiteralOfNode(tree, node);
          out += " " + std::to_string(r.intValue) + " radix=" + std::to_string(r.radix);
          break;
        }
        case N_FLOAT_LIT:
          out += " " + FloatText(LiteralOfNode(tree, node).floatValue);
          break;
        case N_STRING_LIT: {
          LiteralRecord r = LiteralOfNode(tree, node);
          // Only the length and kind are printed, not the characters, so the node stays on one
          // line.
          out += " len=" + std::to_string(r.length) + " kind=" + std::to_string(r.stringKind);
          break;
        }
        case N_IDENT:
          out += " '" + Name(IdentOfNode(tree, node).name) + "'";
          break;
        case N_UNARY: case N_DEREF: case N_ADDROF: {
          UnaryRecord u = UnaryOfNode(tree, node);
          out += " " + std::string(TokenKindSpelling(u.op));
          children.push_back(u.operand);
          break;
        }
        case N_BINARY: case N_MEMBER: {
          BinaryRecord b = BinaryOfNode(tree, node);
          out += " " + std::string(TokenKindSpelling(b.op));
          children.push_back(b.left);
          children.push_back(b.right);
          break;
        }
        case N_STRCAT: case N_CALL: case N_INDEX: case N_PAREN: case N_TUPLE: case N_INITIALIZER: {
          ListHeader h = ListOfNode(tree, node);
          // The head comes before the items, so it is dumped as the first child.
          if (h.head) children.push_back(h.head);
          for (int32_t i = 0; i < h.count; ++i) children.push_back(ItemAt(tree, h.start + i));
          break;
        }
        case N_INTRINSIC: {
          DeclRecord d = DeclOfNode(tree, node);
          if (d.op && !TokenKindSpelling(d.op).empty()) out += " [" + std::string(TokenKindSpelling(d.op)) + "]";
          for (int32_t c : {d.a, d.b, d.c}) children.push_back(c);
          for (int32_t i = 0; i < d.count; ++i) children.push_back(ItemAt(tree, d.start + i));
          break;
        }
        // Other kinds print just their name and location; no children are followed.
        default:
          break;
      }
      Loc(n.offset);
      // Pushed in reverse so the first child is popped first: children A, B, C go on as C, B, A,
      // and A's whole subtree is printed before B.
      for (size_t i = children.size(); i-- > 0;) stack.push_back({children[i], depth + 1});
    }
  }

  void Node(int32_t root, int32_t baseDepth) {
    std::vector<std::pair<int32_t, int32_t>> stack{{root, baseDepth}};
    while (!stack.empty()) {
      auto [node, depth] = stack.back();
      stack.pop_back();
      if (node <= 0 || node > NodeCount(tree)) continue;
      const AstNode n = NodeAt(tree, node);
      // Skipping a builtin also skips its subtree, since its children are never pushed.
      if (IsBuiltinOffset(sources, static_cast<int32_t>(n.offset))) continue;
      uint8_t cls = NodeKindClass(n.kind);
      if (cls == 0 && n.kind != N_ERROR) {
        // Expr appends to out, so the text so far is parked in saved while the expression is
        // rendered from depth 0, then swapped back.
        std::string saved;
        saved.swap(out);
        Expr(node, 0);
        std::string text;
        text.swap(out);
        out.swap(saved);
        size_t from = 0;
        while (from < text.size()) {
          // The search always succeeds because Loc ends every node with a newline. Each line gains
          // this node's indent: at depth 2, an operand one level down ends up with 4 + 2 = 6
          // spaces.
          size_t nl = text.find('\n', from);
          Indent(depth);
          out.append(text, from, nl - from + 1);
          from = nl + 1;
        }
        continue;
      }
      std::vector<int32_t> children;
      if (n.kind == N_BLOCK || n.kind == N_MODULE) {
        ListHeader h = ListOfNode(tree, node);
        Indent(depth);
        // The count is the stored list length, including items that are skipped later as builtins,
        // so it can exceed the number of children shown.
        out += std::string(NodeKindName(n.kind)) + " (" + std::to_string(h.count) + ")";
        Loc(n.offset);
        for (int32_t i = 0; i < h.count; ++i) children.push_back(ItemAt(tree, h.start + i));
      } else if (n.kind == N_ERROR) {
        Indent(depth);
        out += "N_ERROR";
        Loc(n.offset);
      } else {
        DeclRecord d = DeclOfNode(tree, node);
        Indent(depth);
        out += NodeKindName(n.kind);
        if (d.name) out += " '" + Name(d.name) + "'";
        if (d.op && !TokenKindSpelling(d.op).empty()) out += " [" + std::string(TokenKindSpelling(d.op)) + "]";
        uint16_t f = n.flags;
        if (f & NF_BYREF) out += " byref";
        if (f & NF_PTR) out += " ptr";
        if (f & NF_ARRAY) out += " array";
        if (f & NF_SHARED) out += " shared";
        if (f & NF_STATIC) out += " static";
        if (f & NF_UNTIL) out += " until";
        // This bit is read by kind: byval on a parameter, post elsewhere. NF_SINGLE_LINE below is
        // split the same way.
        if (f & NF_POST) out += n.kind == N_PARAM ? " byval" : " post";
        if (f & NF_UNION) out += " union";
        if (f & NF_SINGLE_LINE) out += n.kind == N_PARAM ? " variadic" : " single-line";
        if (n.kind == N_VAR || n.kind == N_CONST || n.kind == N_FIELD || n.kind == N_ENUM || n.kind == N_PROC) {
          if (d.declFlags & kModPrivate) out += " private";
          if (d.declFlags & kModProtected) out += " protected";
        }
        if (n.kind == N_ENUM && (d.declFlags & kEnumExplicit)) out += " explicit";
        if (n.kind == N_TYPE && (d.declFlags & kModClass)) out += " class";
        Loc(n.offset);
        // Fixed operands come before list items, whatever their source positions.
        for (int32_t c : {d.a, d.b, d.c})
          if (c) children.push_back(c);
        for (int32_t i = 0; i < d.count; ++i) children.push_back(ItemAt(tree, d.start + i));
      }
      for (size_t i = children.size(); i-- > 0;) stack.push_back({children[i], depth + 1});
    }
  }
};

}  // namespace

std::string DumpAst(SyntaxTree& tree, SourceTable& sources, StringInterner& interner, int32_t root) {
  Dumper d{tree, sources, interner, {}};
  d.Node(root, 0);
  return d.out;
}

// Starts in Expr, so the builtin check does not apply and a declaration or block yields a single
// line without children. Node 0 or an out-of-range index gives an empty string.
std::string AstNodeText(SyntaxTree& tree, SourceTable& sources, StringInterner& interner, int32_t node) {
  Dumper d{tree, sources, interner, {}};
  d.Expr(node, 0);
  return d.out;
}

}  // namespace vexa
