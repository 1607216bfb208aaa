// A compile context's front-end services for lexer and preprocessor tests.
#pragma once

#include <string>
#include <vector>

#include "src/lexer/keywords.h"
#include "src/lexer/lexer.h"
#include "src/lexer/services.h"
#include "src/base/diag_catalogue.h"

namespace vexa::testing {

struct FrontEnd {
  StringInterner interner;
  SourceTable sources;
  DiagnosticSink diags;
  KeywordTable keywords;

  // The order matters: the keyword table is built from the initialised interner, and the source
  // table and the sink are then given the addresses of interner and sources.
  FrontEnd() {
    InitStringInterner(interner);
    BuildKeywordTable(interner, keywords);
    InitSourceTable(sources);
    SetSourceTableInterner(sources, &interner);
    InitDiagnosticSink(diags);
    SetDiagSourceTable(diags, &sources);
    // Tests read diagnostics back from diags.pending through DiagIds; the limit of 1 << 30 with
    // stopAtLimit off keeps the error count from cutting a test short.
    diags.holdOutput = true;
    diags.errorLimit = 1 << 30;
    diags.stopAtLimit = false;
  }
  // sources was given the interner's address, so it is freed while the interner still exists.
  ~FrontEnd() {
    FreeSourceTable(sources);
    FreeStringInterner(interner);
  }
  // The members were handed each other's addresses, which a copied fixture would still take from
  // the original.
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  int32_t Add(const std::string& text, const std::string& name = "t.vx") {
    return AddSourceText(sources, name, text);
  }
  // Each call adds another file to the same tables, so names and diagnostics build up across calls
  // while the returned list starts empty. Take global offsets relative to lastFile, which names
  // the latest text lexed here; Add alone does not change it.
  TokenList Lex(const std::string& text, bool apostropheInvalid = false, bool interpolate = true,
                int32_t limit = -1) {
    const int32_t file = Add(text);
    TokenList list;
    LexFile(sources, file, interner, keywords, diags, list, apostropheInvalid, interpolate, limit);
    lastFile = file;
    return list;
  }
  std::vector<int> Kinds(const TokenList& list) const {
    std::vector<int> kinds;
    for (const Token& t : list.tokens) kinds.push_back(t.kind);
    return kinds;
  }
  std::vector<std::string> DiagIds() const {
    std::vector<std::string> ids;
    for (const Diagnostic& d : diags.pending) ids.push_back(kDiagnosticRows[d.row].id);
    return ids;
  }
  std::string Name(int32_t id) const { return InternedText(interner, id); }
  // The text comes from the payload's own textFile, which need not be the file that was lexed; "?"
  // stands for a file that is not found.
  std::string Content(const TokenList& list, const Token& t) const {
    const TokenPayload& p = list.payloads[static_cast<size_t>(t.payload)];
    const SourceFile* f = SourceFileAt(sources, p.textFile);
    return f ? f->text.substr(static_cast<size_t>(p.textOffset), static_cast<size_t>(p.textLength)) : "?";
  }
  int32_t lastFile = 0;
};

}  // namespace vexa::testing
