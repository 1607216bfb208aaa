// API documentation of one module: the model that a module's public
// interface and the comments of its sources are read into, and the pages
// and records written from it (Markdown, HTML, JSON and a search index).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vexa {

struct DocDeclaration {
  std::string text;
  std::string file;  // "" when unknown
  int32_t line = 0;  // 0 when unknown
};

struct DocMember {
  std::string kind;  // field, const, method, property, operator, constructor, destructor, value
  std::string name;
  std::string visibility;  // public or protected
  std::string doc;
  std::vector<DocDeclaration> declarations;
};

struct DocItem {
  std::string kind;  // type, union, class, interface, enum, function, sub, operator, property, const,
                     // variable, alias, macro
  std::string name;
  std::string nameSpace;  // dotted path of the enclosing user namespaces
  std::string doc;
  std::string anchor;
  std::vector<DocDeclaration> declarations;
  std::vector<DocMember> members;
};

// A line of the sources that opens a procedure body: its keyword and what
// follows it, lower-cased, where it is.
struct DocProcHead {
  std::string keyword, rest, file;
  int32_t line = 0;
};

// The lines of the source files read so far, each file read once.
struct DocSourceCache {
  std::vector<std::string> keys;
  std::vector<std::string> lines;
  std::vector<int32_t> firstLine, lineCount;
  std::string moduleDocKey;
  int32_t moduleDocFirst = 0, moduleDocLast = 0;
  // The procedure bodies of `headFiles`, found once: every item without a
  // comment of its own looks for one there, and a module of thousands of
  // procedures would otherwise read all its lines again for each of them.
  bool headsRead = false;
  std::vector<std::string> headFiles;
  std::vector<DocProcHead> heads;
  // By the name a body line starts with (up to a space, TAB or "("): the
  // heads that name it, in the order of the files and lines.
  std::unordered_map<std::string, std::vector<int32_t>> headsByName;
};

struct DocModule {
  std::string chain, importPath, name, directory, doc;
  std::vector<std::string> files;
  std::vector<DocItem> items;
  DocSourceCache sources;
  // ModuleNamespaceName of each module of the build, with the last part of
  // its name: how declarations that name other modules are shown.
  std::vector<std::string> buildNamespaces, buildShortNames;
  // The procedure items by namespace and name (lower-cased) and the anchors
  // taken, for the first `indexedItems` items: each new item is checked
  // against all before it, and a module may have thousands.
  size_t indexedItems = 0;
  std::unordered_map<std::string, int32_t> procItems;
  std::unordered_set<std::string> anchors;
};

// Text helpers shared by every output.
int DocGroupOf(std::string_view kind);
std::string DocGroupTitle(int group);
std::string DocQualifiedName(const DocItem& item);
std::string DocBaseName(std::string_view path);
std::string DocSummary(std::string_view doc);
std::string OneLineText(std::string_view text);

// Source lookup.
int32_t LoadDocSource(DocSourceCache& cache, const std::string& path);
std::string DocSourceLine(DocSourceCache& cache, const std::string& path, int32_t line);
bool IsCommentLine(std::string_view line);
std::string CommentText(std::string_view line);
std::string DocBlockText(DocSourceCache& cache, const std::string& path, int32_t first, int32_t last);
std::string DocCommentAbove(DocSourceCache& cache, const std::string& path, int32_t line);
std::string TrailingComment(DocSourceCache& cache, const std::string& path, int32_t line);
std::string ModuleDocComment(DocSourceCache& cache, const std::string& path);
// The doc comment above the first procedure body of the files that names
// `name` after its keyword; only after `keyword` (lower case) when given.
std::string FindDocByName(DocSourceCache& cache, const std::vector<std::string>& files, const std::string& name,
                          std::string_view keyword = {});

// Items and declaration lines.
int32_t AddDocItem(DocModule& module, const std::string& kind, const std::string& name, const std::string& nameSpace);
void AddDeclaration(std::vector<DocDeclaration>& list, const std::string& text, const std::string& file, int32_t line);
std::string ItemDocComment(DocModule& module, const std::string& file, int32_t line, const std::string& name);
std::string LeadingIdentifier(std::string_view text);
// The text after `word` and one space (leading blanks removed), or the text
// unchanged; `found` tells which.
std::string StripLeadingWord(std::string_view text, std::string_view word, bool& found);
void ParseDeclHead(std::string_view line, std::string& kind, std::string& name);
std::string StripModulePrefixes(const DocModule& module, std::string_view text, std::string_view own);

// Members.
void AddMemberLine(DocModule& module, int32_t item, std::string_view line, const std::string& visibility,
                   const std::string& file, int32_t lineNumber, std::string_view own);
void AddEnumValues(DocModule& module, int32_t item, std::string_view line, const std::string& file, int32_t lineNumber);

// Reading the module's public interface text into the model; `files` are
// the module's source files, in their listing order, as paths. The import
// path is made from the chain; a caller that knows how the module was found
// sets the spelling a program must write.
void BuildDocModule(DocModule& module, std::string_view interfaceText, const std::string& chain,
                    const std::string& directory, const std::vector<std::string>& files);

// The outputs.
std::string MarkdownCell(std::string_view text);
std::string DocMarkdownText(const DocModule& module);
std::string HtmlEscape(std::string_view text);
std::string InlineDocHtml(std::string_view text);
std::string DocToHtml(std::string_view doc);
std::string HtmlDocPage(const std::string& title, const std::string& body, const std::string& root);
std::string DocHtmlText(const DocModule& module);
std::string DocJsonText(const DocModule& module);
std::string DocIndexText(const DocModule& module);
// The two files beside the pages that every page links to, made from the
// search index texts of the modules documented into one folder: a page
// listing the modules (index.html) and the script that hands the search
// box its entries (search.js), the modules in the order given.
std::string DocSiteIndexHtml(const std::vector<std::string>& indexTexts);
std::string DocSiteSearchJs(const std::vector<std::string>& indexTexts);

}  // namespace vexa
