// Undeclared-name reporting: after typing, the expression and type-reference
// nodes that name resolution left unbound and that nothing typed since are
// reported, once per source line, skipping the places that are not uses of
// a declared name (assert arguments, offsetof fields, device names of OPEN,
// the member lists of type and procedure blocks, typedef targets, parameter
// defaults).
#include "symbols/resolve/undeclared.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "src/base/diag_catalogue.h"
#include "src/base/diagnostics.h"
#include "src/base/interner.h"
#include "src/base/source.h"
#include "src/base/text.h"
#include "src/lexer/tokens.h"
#include "src/parse/ast.h"
#include "src/parse/parser.h"
#include "symbols/tables/node_info.h"
#include "symbols/resolve/resolve.h"
#include "symbols/tables/symtab.h"

namespace vexa {

namespace {

constexpr uint8_t kNotAUse = 1;
constexpr uint8_t kProcptrOperand = 2;
constexpr int32_t kTypedefSteps = 16;

// Names the typing pass or the runtime handles without a declaration.
constexpr std::string_view kHandledNames[] = {
    "assert", "assertwarn", "clear", "deallocate", "dylibfree", "pcopy", "stop", "system",
    "reset", "hashvalue", "visitfields", "visitvalue", "enumname", "enumcount", "enumvalue",
};
constexpr std::string_view kDeviceNames[] = {"cons", "err", "scrn", "pipe", "lpt", "com"};
constexpr std::string_view kOpenModeNames[] = {"append", "binary", "output", "random"};
constexpr std::string_view kVariadicNames = "|va_first|va_arg|va_next|cva_start|cva_end|cva_copy|";

template <size_t N>
bool OneOf(const std::string_view (&list)[N], std::string_view text) {
  return std::find(std::begin(list), std::end(list), text) != std::end(list);
}

struct Reporter {
  const SyntaxTree& tree;
  StringInterner& names;
  SourceTable& sources;
  DiagnosticSink& sink;
  const NodeInfo& info;
  SymbolTable& symbols;
  const ToolchainModuleFinder& toolchainModuleOf;
  int32_t count = 0;
  std::vector<uint8_t> marks;
  // Keyed by line (and name), so a unit of many references stays linear.
  std::unordered_set<uint64_t> assertLines;
  std::set<std::tuple<int32_t, int32_t, int32_t>> typeBlockNames;  // file, line, lower-case name id
  std::unordered_set<uint64_t> reportedLines;
  bool tasksReported = false;
  // First construct-list entry of each node (spawn 0, select channel above 0).
  std::unordered_map<int32_t, int32_t> constructs;

  bool Valid(int32_t node) const { return node > 0 && node <= count; }
  void Mark(int32_t node, uint8_t value) {
    if (Valid(node)) marks[static_cast<size_t>(node)] = value;
  }
  void MarkRange(int32_t from, int32_t to, uint8_t value) {
    for (int32_t n = std::max(from, 1); n <= std::min(to, count); ++n) marks[static_cast<size_t>(n)] = value;
  }
  std::pair<int32_t, int32_t> LineOf(int32_t node) const {
    int32_t line = 0;
    const int32_t file = LineAtOffset(sources, static_cast<int32_t>(NodeOffsetAt(tree, node)), line);
    return {file, line};
  }
  static uint64_t Key(std::pair<int32_t, int32_t> line) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(line.first)) << 32) | static_cast<uint32_t>(line.second);
  }
  void Report(int id, int32_t offset, std::string_view a0 = {}, std::string_view a1 = {}) {
    ReportDiag(sink, id, SpanAt(offset), a0, a1);
  }
  void Note(int id, int32_t offset, std::string_view a0 = {}, std::string_view a1 = {}) {
    AddRelatedNote(sink, id, SpanAt(offset), a0, a1);
  }
  // A note without a place of its own: it speaks of the report it follows.
  void NoteHere(int id, const std::string& text) { AddRelatedNote(sink, id, SourceRange{}, text); }
  int32_t At(int32_t node) const { return static_cast<int32_t>(NodeOffsetAt(tree, node)); }
  std::string Lower(int32_t node) { return IdentLowerText(tree, names, node); }
  // Lower(node) for the short call names the marks look for, written into
  // `buf` instead of a new string; a longer spelling gives "", which none
  // of those names is.
  std::string_view ShortLower(int32_t node, char (&buf)[16]) const {
    if (node <= 0 || node > NodeCount(tree) || NodeKindAt(tree, node) != N_IDENT) return {};
    const std::string_view text = InternedView(names, static_cast<int32_t>(IdentOfNode(tree, node).name));
    if (text.size() > sizeof(buf)) return {};
    AsciiLowerBytes(text.data(), static_cast<int64_t>(text.size()), buf);
    return std::string_view(buf, text.size());
  }

  // VXA0423 once per unit for a spawn or select-channel construct; true when
  // the node is such a construct.
  bool TasksConstruct(int32_t node, bool alwaysSelect) {
    auto it = constructs.find(node);
    if (it == constructs.end() || it->second < 0) return false;
    if (!tasksReported) {
      Report(kVXA0423, At(node), alwaysSelect || it->second != 0 ? "select channel" : "spawn");
      tasksReported = true;
    }
    return true;
  }

  void MarkProcptrCall(int32_t call, const ListHeader& h) {
    const int32_t arg = ItemAt(tree, h.start);
    if (!Valid(arg)) return;
    const uint16_t kind = NodeKindAt(tree, arg);
    if (kind == N_IDENT) Mark(arg, kProcptrOperand);
    if (kind == N_INT_LIT || kind == N_FLOAT_LIT || kind == N_STRING_LIT || kind == N_ADDROF) {
      Report(kVXA0791, At(arg));
      return;
    }
    if (kind != N_IDENT && kind != N_MEMBER) return;
    if (const Symbol* s = SymbolAt(symbols, NodeSymbol(info, arg))) {
      if (s->kind != kDeclProc) Report(kVXA0785, At(arg), InternedText(names, s->name));
      return;
    }
    if (kind != N_MEMBER || h.count != 1) return;
    BinaryRecord m = BinaryOfNode(tree, arg);
    const Symbol* object = Valid(m.left) ? SymbolAt(symbols, NodeSymbol(info, m.left)) : nullptr;
    const std::string member = Valid(m.right) ? Lower(m.right) : std::string();
    if (object && object->kind == kDeclType && !member.empty())
      Report(kVXA0739, At(arg), InternedText(names, object->name), member);
    (void)call;
  }

  // Step 1 when no name and no type reference is left to report: the marks
  // and lines it collects would never be read, so only its own reports, on
  // the arguments of procptr calls, are made.
  void ReportProcptrCalls() {
    ForEachRecord(tree.nodes, 1, static_cast<size_t>(std::max(count, 0)), [&](size_t id, const AstNode& a) {
      if (a.kind != N_CALL) return;
      const int32_t j = static_cast<int32_t>(id);
      const ListHeader h = ListOfNode(tree, j);
      if (h.count < 1 || !Valid(h.head) || NodeKindAt(tree, h.head) != N_IDENT ||
          InternedView(names, static_cast<int32_t>(IdentOfNode(tree, h.head).name)).size() != 7)
        return;
      char buf[16];
      if (ShortLower(h.head, buf) != "procptr") return;
      if (marks.empty()) marks.assign(static_cast<size_t>(count) + 1, 0);
      MarkProcptrCall(j, h);
    });
  }

  // Step 1: what is not a use of a name, the assert lines, the type-block names.
  void CollectMarks() {
    ForEachRecord(tree.nodes, 1, static_cast<size_t>(std::max(count, 0)),
                  [&](size_t id, const AstNode& a) { CollectMarksAt(static_cast<int32_t>(id), a.kind); });
  }

  // The marks of node `j`, of kind `kind`. In line in the sweep, so that its
  // switch passes over the many kinds it has nothing for without a call.
  [[gnu::always_inline]] void CollectMarksAt(int32_t j, uint16_t kind) {
    switch (kind) {
      case N_TYPE: {
        DeclRecord d = DeclOfNode(tree, j);
        if (!Valid(d.b) || NodeKindAt(tree, d.b) != N_BLOCK) break;
        const auto line = LineOf(j);
        ListHeader block = ListOfNode(tree, d.b);
        for (int32_t i = 0; i < block.count; ++i) {
          const int32_t child = ItemAt(tree, block.start + i);
          if (!Valid(child)) continue;
          if (NodeKindAt(tree, child) == N_IDENT)
            typeBlockNames.insert(
                {line.first, line.second, InternedLowerId(names, static_cast<int32_t>(IdentOfNode(tree, child).name))});
          Mark(child, kNotAUse);
        }
        break;
      }
      case N_PROC: {
        DeclRecord d = DeclOfNode(tree, j);
        if (!Valid(d.c) || NodeKindAt(tree, d.c) != N_BLOCK) break;
        ListHeader block = ListOfNode(tree, d.c);
        for (int32_t i = 0; i < block.count; ++i) Mark(ItemAt(tree, block.start + i), kNotAUse);
        break;
      }
      case N_CALL: {
        ListHeader h = ListOfNode(tree, j);
        char buf[16];
        const std::string_view callee = Valid(h.head) ? ShortLower(h.head, buf) : std::string_view();
        if (callee == "assert" || callee == "assertwarn") {
          MarkRange(h.head, j, kNotAUse);
        } else if (callee == "offsetof" && h.count >= 2) {
          MarkRange(ItemAt(tree, h.start) + 1, ItemAt(tree, h.start + h.count - 1), kNotAUse);
        } else if (callee == "procptr" && h.count >= 1) {
          MarkProcptrCall(j, h);
        }
        break;
      }
      case N_AMBIGUOUS: {
        DeclRecord d = DeclOfNode(tree, j);
        if (d.op != 0 || !Valid(d.a)) break;
        char buf[16];
        const std::string_view callee = ShortLower(d.a, buf);
        if (callee == "assert" || callee == "assertwarn") MarkRange(d.a, j, kNotAUse);
        break;
      }
      case N_INTRINSIC: {
        DeclRecord d = DeclOfNode(tree, j);
        if (d.op == KW_OPEN && Valid(d.a) && OneOf(kDeviceNames, Lower(d.a))) Mark(d.a, kNotAUse);
        // A mode written without its FOR ('Open "f" Binary As #1') is told
        // as that by the statement's check: one message, not two.
        if (d.op == KW_OPEN)
          for (int32_t i = 0; i < d.count; ++i) {
            const int32_t item = ItemAt(tree, d.start + i);
            if (Valid(item) && NodeKindAt(tree, item) == N_IDENT && OneOf(kOpenModeNames, Lower(item)))
              Mark(item, kNotAUse);
          }
        // The labels of ON n GOTO name lines, not variables: the jump
        // checks say when no such line is there.
        if (d.op == KW_ON && d.declFlags == kOnGoto)
          for (int32_t i = 0; i < d.count; ++i) Mark(ItemAt(tree, d.start + i), kNotAUse);
        break;
      }
      case N_ASSERT: assertLines.insert(Key(LineOf(j))); break;
      case N_TYPEDEF: {
        // An alias may name a record declared later ('Type Op As Ve Ptr');
        // a procedure type's result is no such name, and is told when
        // nothing declares it.
        int32_t target = DeclOfNode(tree, j).a;
        for (int32_t steps = 0; steps < kTypedefSteps && Valid(target) && NodeKindAt(tree, target) == N_TYPEREF &&
                                DeclOfNode(tree, target).name == 0 && !(NodeFlagsAt(tree, target) & NF_PROC_TYPE);
             ++steps)
          target = DeclOfNode(tree, target).a;
        if (!Valid(target) || NodeKindAt(tree, target) != N_TYPEREF) break;
        DeclRecord t = DeclOfNode(tree, target);
        if (t.qualifier == 0 && t.count == 0) Mark(target, kNotAUse);
        break;
      }
      case N_PARAM: {
        DeclRecord d = DeclOfNode(tree, j);
        if (Valid(d.b)) Mark(d.b, kNotAUse);
        break;
      }
      default: break;
    }
  }

  // Claims the node's line for a report; false when the line has one already
  // or is the line of an assert statement.
  bool ClaimLine(std::pair<int32_t, int32_t> line, bool skipAssertLines) {
    if (skipAssertLines && assertLines.count(Key(line))) return false;
    return reportedLines.insert(Key(line)).second;
  }

  // The note that the name is an import of another file of the module, at
  // that import. Only where another file writes it and the use's own file
  // does not: in a unit of one file, or in text a file brings in (a header
  // it includes, an interface it imports), the import there is the use's
  // own, and saying it belongs to another file would point at the wrong
  // one; the name failed for another reason (a member it does not have).
  void AliasNote(int32_t e, std::string_view lowerName) {
    const int32_t k = FindImportAlias(symbols, lowerName);
    if (k < 0) return;
    const int32_t id = InternName(names, std::string(lowerName));
    int32_t alias = 0;
    for (size_t row = 0; row < symbols.aliasSymbols.size() && alias == 0; ++row)
      if (const Symbol* a = SymbolAt(symbols, symbols.aliasSymbols[row]); a && a->name == id)
        alias = symbols.aliasSymbols[row];
    if (alias == 0 || AliasBoundInFile(alias, NodeFileOf(symbols, e))) return;
    Note(kVXA0940, symbols.aliasOffsets[static_cast<size_t>(k)], AliasAsWritten(k));
  }

  // Whether the file writes an #import that binds the alias. The per-file
  // rows hold one row per #import (two files importing one module make two
  // rows of one alias), so they are searched by the alias's symbol, not by
  // the row of its name. Every file does in a unit without per-file rows (a
  // unit of one file), and so does text a file brings in (file 0).
  bool AliasBoundInFile(int32_t alias, int32_t file) const {
    if (file == 0 || symbols.aliasSymbols.empty()) return true;
    for (size_t row = 0; row < symbols.aliasSymbols.size() && row < symbols.aliasFiles.size(); ++row)
      if (symbols.aliasSymbols[row] == alias && symbols.aliasFiles[row] == file) return true;
    return false;
  }

  // An import's alias as its #import line spells it: aliases are kept
  // lower-cased, and the notes name what the user wrote.
  std::string AliasAsWritten(int32_t row) {
    const size_t k = static_cast<size_t>(row);
    return DeclaredSpelling(sources, symbols.aliasNames[k], symbols.aliasOffsets[k]);
  }

  // The rows of the unit's imports that bind a module's namespace: the one
  // this file writes, else the first of another file of the module (-1:
  // none, as for a module that only comes in through another's public
  // import).
  struct AliasRows {
    int32_t here = -1, elsewhere = -1;
  };
  AliasRows RowsBinding(const Symbol* ns, int32_t file) {
    AliasRows rows;
    // Aliases are declared beside the module's own namespace, sharing its members.
    for (size_t k = 0; k < symbols.aliasNames.size() && k < symbols.aliasOffsets.size(); ++k) {
      const int32_t alias = LookupInScope(symbols, ns->scope, InternName(names, symbols.aliasNames[k]));
      const Symbol* a = SymbolAt(symbols, alias);
      if (!a || a->memberScope != ns->memberScope) continue;
      if (AliasBoundInFile(alias, file)) {
        rows.here = static_cast<int32_t>(k);
        return rows;
      }
      if (rows.elsewhere < 0) rows.elsewhere = static_cast<int32_t>(k);
    }
    return rows;
  }

  // A module that only comes in through another module's public import
  // (vxHost through vxApp) has no name of its own in the unit, only the
  // one the importing module gives it: the note names the way through
  // that module. False when no imported module bound by an import of the
  // unit passes it on.
  bool PassedOnNote(const Symbol* inner, const std::string& lower, const std::string& written, int32_t file) {
    // A module this file imports itself is the shorter way (one 'using'),
    // so it is preferred to one only another file of the module imports.
    const Symbol* via = nullptr;
    AliasRows rows;
    for (const int32_t outerId : symbols.importedModules) {
      const Symbol* outer = SymbolAt(symbols, outerId);
      if (!outer || outer == inner || outer->memberScope == 0) continue;
      const Scope* sc = ScopeAt(symbols, outer->memberScope);
      const Symbol* passes = nullptr;
      for (int32_t m = sc ? sc->first : 0; m != 0 && !passes;) {
        const Symbol* member = SymbolAt(symbols, m);
        if (!member) break;
        if (member->kind == kDeclNamespace && member->memberScope == inner->memberScope) passes = member;
        m = member->nextInScope;
      }
      if (!passes) continue;
      const AliasRows bound = RowsBinding(outer, file);
      if (bound.here < 0 && (bound.elsewhere < 0 || via)) continue;
      via = passes;
      rows = bound;
      if (bound.here >= 0) break;
    }
    if (via) {
      const int32_t row = rows.here >= 0 ? rows.here : rows.elsewhere;
      const std::string outerName = DeclaredSpelling(sources, symbols.aliasNames[static_cast<size_t>(row)],
                                                     symbols.aliasOffsets[static_cast<size_t>(row)]);
      // The passed-on name is kept lower-cased; a toolchain module's folder
      // spells it as its author did.
      std::string name = InternedText(names, via->name);
      if (toolchainModuleOf) {
        const std::string path = toolchainModuleOf(lower);
        const std::string folder = path.substr(path.rfind('/') + 1);
        if (AsciiLower(folder) == name) name = folder;
      }
      if (rows.here >= 0) {
        NoteHere(kVXA0900, "'" + written + "' is a public name of the module '" + name + "', which '" + outerName +
                               "' imports publicly: add 'using " + name + "' after 'using " + outerName +
                               "', or write '" + outerName + "." + name + "." + written + "'");
      } else {
        NoteHere(kVXA0900, "'" + written + "' is a public name of the module '" + name + "', which '" + outerName +
                               "' imports publicly and another file of this module imports: add '#import \"" +
                               symbols.aliasPaths[static_cast<size_t>(row)] + "\"', 'using " + outerName +
                               "' and 'using " + name + "' to this file");
      }
      return true;
    }
    return false;
  }

  // Where an undeclared name is to be had: a public name of a module the
  // unit imports, used without its module's name, or of a module of the
  // toolchain's packages the unit does not import.
  // For a name used above its declaration: where it is declared, and that
  // it is known only from there on (a procedure may be declared ahead).
  void LaterDeclarationNote(int32_t use, int32_t symbol, const std::string& written) {
    const Symbol* s = SymbolAt(symbols, symbol);
    if (!s) return;
    int32_t line = 0;
    if (LineAtOffset(sources, s->declOffset, line) != LineOf(use).first) return;
    std::string text = "'" + written + "' is declared below this use, on line " + std::to_string(line) +
                       ", and is known only from there on";
    if (s->kind == kDeclProc) text += ": move the procedure up, or declare it above with 'Declare'";
    NoteHere(kVXA0900, text);
  }

  void WhereTheNameIsNote(int32_t e, const std::string& lower, const std::string& written) {
    const int32_t id = InternName(names, lower);
    const int32_t file = NodeFileOf(symbols, e);
    for (const int32_t module : symbols.importedModules) {
      const Symbol* ns = SymbolAt(symbols, module);
      if (!ns || ns->memberScope == 0 || LookupInScope(symbols, ns->memberScope, id) == 0) continue;
      if (std::find(symbols.importedPrivateNames.begin(), symbols.importedPrivateNames.end(),
                    std::make_pair(id, module)) != symbols.importedPrivateNames.end())
        continue;
      const AliasRows rows = RowsBinding(ns, file);
      if (rows.here < 0 && rows.elsewhere < 0) {
        if (PassedOnNote(ns, lower, written, file)) return;
        // No import of the unit binds the module: it is only here because
        // an imported module's declarations use it, under a generated name
        // no one can write. The note for a module not imported applies.
        continue;
      }
      // The module by the name its #import binds, as the line spells it.
      const int32_t row = rows.here >= 0 ? rows.here : rows.elsewhere;
      const std::string alias = DeclaredSpelling(sources, symbols.aliasNames[static_cast<size_t>(row)],
                                                 symbols.aliasOffsets[static_cast<size_t>(row)]);
      // An import belongs to the file that writes it, so a module only
      // another file imports is no 'using' away.
      if (rows.here < 0 && rows.elsewhere >= 0 && static_cast<size_t>(rows.elsewhere) < symbols.aliasPaths.size()) {
        const std::string& path = symbols.aliasPaths[static_cast<size_t>(rows.elsewhere)];
        NoteHere(kVXA0900, "'" + written + "' is a public name of the module '" + alias +
                               "', which another file of this module imports: add '#import \"" + path +
                               "\"' and 'using " + alias + "' to this file");
        return;
      }
      NoteHere(kVXA0900,
           "'" + written + "' is a public name of the imported module '" + alias + "': write '" + alias + "." +
               written + "', or add 'using " + alias + "'");
      return;
    }
    if (!toolchainModuleOf) return;
    const std::string path = toolchainModuleOf(lower);
    if (path.empty()) return;
    const std::string module = path.substr(path.rfind('/') + 1);
    NoteHere(kVXA0900,
         "'" + written + "' is a public name of the toolchain's module \"" + path + "\": add '#import \"" + path +
             "\"' and 'using " + module + "', or write '" + module + "." + written + "' after the import");
  }

  void ReportName(int32_t e, const std::string& lower, const std::unordered_set<int32_t>& rewritten,
                  const std::unordered_set<int32_t>& hiddenVariables,
                  const std::unordered_map<int32_t, int32_t>& declaredLater) {
    // Names are interned lower-cased; the message names it as the user wrote it.
    const std::string asInterned =
        DeclaredSpelling(sources, InternedText(names, static_cast<int32_t>(IdentOfNode(tree, e).name)), At(e));
    if (kVariadicNames.find("|" + lower + "|") != std::string_view::npos) {
      Report(lower.rfind("cva", 0) == 0 ? kVXA0987 : kVXA0981, At(e), lower);
      return;
    }
    if (lower == "__vxa_interp_format") {
      Report(kVXA1300, At(e));
      return;
    }
    std::string module = ModuleProvidingName(symbols, InternName(names, lower));
    // A private name of a module that a USING brings in is found by no
    // lookup, so nothing recorded its use: the module's list of the names
    // it keeps private tells it.
    if (module.empty()) module = ModuleKeepingPrivateViaUsing(symbols, e, InternName(names, lower));
    if (!module.empty()) {
      Report(kVXA0860, At(e), asInterned, module);
      return;
    }
    if (marks[static_cast<size_t>(e)] == kProcptrOperand) {
      Report(kVXA0783, At(e), asInterned);
      return;
    }
    Report(kVXA0743, At(e), asInterned);
    // The variable is there, only not to procedures, which is what someone
    // new to the language needs told.
    if (hiddenVariables.count(e))
      NoteHere(kVXA0900, "'" + asInterned + "' is declared outside procedures without 'Shared', so procedures do "
                         "not see it: declare it with 'Dim Shared' to use it in them, or pass it as an argument");
    // The name is declared, only further down: a newcomer sees it there
    // and is told it does not exist.
    if (const auto later = declaredLater.find(e); later != declaredLater.end()) LaterDeclarationNote(e, later->second, asInterned);
    WhereTheNameIsNote(e, lower, asInterned);
    const int32_t i = FindImportPathSegment(symbols, lower);
    if (i >= 0)
      Note(kVXA0907, symbols.aliasOffsets[static_cast<size_t>(i)], AliasAsWritten(i),
           symbols.aliasPaths[static_cast<size_t>(i)]);
    AliasNote(e, lower);
    if (rewritten.count(e))
      Note(kVXA0900, At(e),
           "inside len, sizeof and typeof a qualified name may begin a type, so the qualifier is dropped from a "
           "procedure and '" + lower + "' is looked up unqualified, which finds no procedure of that name here; "
           "parenthesise the operand -- len( (ns." + lower + "( )) ) -- to call it");
  }

  // Step 2.
  void ReportNames(const ResolveStats& stats, const std::vector<int32_t>& exempt,
                   const RuntimeNamePredicate& isRuntimeName) {
    const std::unordered_set<int32_t> rewritten(stats.rewrittenMembers.begin(), stats.rewrittenMembers.end());
    const std::unordered_set<int32_t> hidden(stats.hiddenModuleVariables.begin(), stats.hiddenModuleVariables.end());
    const std::unordered_map<int32_t, int32_t> later(stats.laterDeclarations.begin(), stats.laterDeclarations.end());
    const std::unordered_set<int32_t> globalDot(stats.globalDotNames.begin(), stats.globalDotNames.end());
    for (int32_t e : stats.unresolvedNodes) {
      if (!Valid(e) || marks[static_cast<size_t>(e)] == kNotAUse) continue;
      if (NodeSymbol(info, e) != 0 || NodeKindAt(tree, e) != N_IDENT) continue;
      // '.name' outside a WITH block asks for a global: a built-in of that
      // name is no answer there, unless it is called (its call drops the
      // '.'), nor is the type a built-in named alone would have.
      const bool global = globalDot.count(e) && !(NodeFlagsAt(tree, e) & 0x04);
      if (NodeType(info, e) != 0 && !global) continue;
      const int32_t name = static_cast<int32_t>(IdentOfNode(tree, e).name);
      if (std::find(exempt.begin(), exempt.end(), name) != exempt.end()) continue;
      const std::string lower = Lower(e);
      if (lower.empty()) continue;
      if (!(NodeFlagsAt(tree, e) & NF_ARROW) && (IsBuiltinCallName(lower) || OneOf(kHandledNames, lower)) && !global)
        continue;
      if (lower.rfind("vx_", 0) == 0 && (!isRuntimeName || isRuntimeName(lower))) continue;
      if (TasksConstruct(e, false)) continue;
      if (!ClaimLine(LineOf(e), true)) continue;
      ReportName(e, lower, rewritten, hidden, later);
    }
  }

  // Step 3.
  void ReportTypes(const ResolveStats& stats) {
    for (int32_t e : stats.unresolvedTypeRefs) {
      if (!Valid(e) || marks[static_cast<size_t>(e)] == kNotAUse || NodeKindAt(tree, e) != N_TYPEREF) continue;
      if (NodeType(info, e) != 0 || NodeSymbol(info, e) != 0 || IsBuiltinOffset(sources, At(e))) continue;
      DeclRecord d = DeclOfNode(tree, e);
      if (d.name == 0) continue;
      const std::string lower = AsciiLower(InternedView(names, static_cast<int32_t>(d.name)));
      if (lower.rfind("__vxa_", 0) == 0) continue;
      if (TasksConstruct(e, true)) continue;
      std::string text = InternedText(names, static_cast<int32_t>(d.name));
      if (d.qualifier != 0) text = InternedText(names, static_cast<int32_t>(d.qualifier)) + "." + text;
      text = DeclaredSpelling(sources, AsciiLower(text), At(e));
      const auto line = LineOf(e);
      if (d.qualifier == 0) {
        if (typeBlockNames.count({line.first, line.second, InternedLowerId(names, static_cast<int32_t>(d.name))}))
          continue;
      }
      if (!ClaimLine(line, false)) continue;
      if (d.qualifier != 0) {
        const std::string module = ModuleProvidingName(symbols, InternName(names, lower));
        if (!module.empty()) {
          Report(kVXA0860, At(e), text.substr(text.rfind('.') + 1), module);
          continue;
        }
      }
      Report(kVXA0808, At(e), text);
      // A type is had the way a procedure is: the note says which import
      // or 'using' brings it.
      if (d.qualifier == 0) WhereTheNameIsNote(e, lower, text);
      const size_t dot = text.find('.', 1);
      if (dot != std::string::npos) AliasNote(e, AsciiLower(std::string_view(text).substr(0, dot)));
    }
  }
};

}  // namespace

std::string IdentLowerText(const SyntaxTree& tree, StringInterner& names, int32_t node) {
  if (node <= 0 || node > NodeCount(tree) || NodeKindAt(tree, node) != N_IDENT) return {};
  return AsciiLower(InternedView(names, static_cast<int32_t>(IdentOfNode(tree, node).name)));
}

int32_t FindImportPathSegment(const SymbolTable& symbols, std::string_view lowerName) {
  for (size_t i = 0; i < symbols.aliasPaths.size() && i < symbols.aliasNames.size(); ++i) {
    if (symbols.aliasNames[i] == lowerName) continue;
    const std::string path = AsciiLower(symbols.aliasPaths[i]);
    size_t from = 0;
    while (from <= path.size()) {
      size_t to = path.find('/', from);
      if (to == std::string::npos) to = path.size();
      if (std::string_view(path).substr(from, to - from) == lowerName) return static_cast<int32_t>(i);
      from = to + 1;
    }
  }
  return -1;
}

int32_t FindImportAlias(const SymbolTable& symbols, std::string_view lowerName) {
  for (size_t i = 0; i < symbols.aliasNames.size() && i < symbols.aliasOffsets.size(); ++i)
    if (!symbols.aliasNames[i].empty() && symbols.aliasNames[i] == lowerName) return static_cast<int32_t>(i);
  return -1;
}

void ReportUndeclaredNames(const SyntaxTree& tree, StringInterner& names, SourceTable& sources, DiagnosticSink& sink,
                           const NodeInfo& info, const ResolveStats& stats, const std::vector<int32_t>& exempt,
                           SymbolTable& symbols, const RuntimeNamePredicate& isRuntimeName,
                           const ToolchainModuleFinder& toolchainModuleOf) {
  Reporter r{tree, names, sources, sink, info, symbols, toolchainModuleOf, 0, {}, {}, {}, {}, false, {}};
  r.count = NodeCount(tree);
  if (stats.unresolvedNodes.empty() && stats.unresolvedTypeRefs.empty()) {
    r.ReportProcptrCalls();
    return;
  }
  r.marks.assign(static_cast<size_t>(r.count) + 1, 0);
  for (size_t i = 0; i + 1 < tree.stmtPairs.size(); i += 2) r.constructs.emplace(tree.stmtPairs[i], tree.stmtPairs[i + 1]);
  r.CollectMarks();
  r.ReportNames(stats, exempt, isRuntimeName);
  r.ReportTypes(stats);
}

}  // namespace vexa
