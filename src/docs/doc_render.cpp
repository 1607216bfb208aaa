// The four outputs of a module's documentation, all built from the model.
#include <algorithm>

#include "src/base/text.h"
#include "src/docs/doc_model.h"

namespace vexa {

namespace {

// SectionItems is called with sections 0 to 7 and compares them with what DocGroupOf returns. An
// item whose group falls outside that range would be missing from the Markdown and HTML pages, yet
// still appear in the JSON record and the search index, which walk module.items directly.
constexpr int kSections = 8;

// The pointers lead into module.items, so the result holds only while that vector is unchanged.
// Items keep their model order within a section.
std::vector<const DocItem*> SectionItems(const DocModule& module, int section) {
  std::vector<const DocItem*> items;
  for (const DocItem& i : module.items)
    if (DocGroupOf(i.kind) == section) items.push_back(&i);
  return items;
}

// Strips spaces only, not TABs. DocToHtml uses an empty result to tell a blank line.
std::string TrimSpaces(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

}  // namespace

// ---- Markdown -----------------------------------------------------------

std::string MarkdownCell(std::string_view text) {
  // A line break would end the table row and a bare bar would open a new column, so "a|b" becomes
  // "a\|b" and a break becomes a space.
  std::string out;
  for (char c : text) {
    if (c == '\n') out += ' ';
    else if (c == '|') out += "\\|";
    else out += c;
  }
  return out;
}

namespace {

// A declaration as a code span of a table cell. One that holds backticks
// (a string constant of them) is set between a longer run of them, padded
// by a space, so that its own backticks neither end the span nor vanish.
std::string MarkdownCodeCell(std::string_view text) {
  const std::string cell = MarkdownCell(text);
  // The fence is one backtick longer than the longest run inside the cell: for a``b the longest
  // run is 2, so three backticks go on either side. Markdown drops one space at each end of such a
  // span, so the padding does not show.
  size_t longest = 0, run = 0;
  for (char c : cell) {
    run = c == '`' ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  if (longest == 0) return "`" + cell + "`";
  const std::string fence(longest + 1, '`');
  return fence + " " + cell + " " + fence;
}

}  // namespace

// Walks the sections twice, first for the list of links and then for the entries. Both walks use
// SectionItems, so the contents and the body agree in order and both leave out empty sections.
std::string DocMarkdownText(const DocModule& module) {
  std::string out = "# " + module.name + "\n";
  out += "`#import \"" + module.importPath + "\"`\n\n";
  if (!module.doc.empty()) out += module.doc + "\n\n";
  if (!module.items.empty()) {
    out += "## Contents\n\n";
    for (int s = 0; s < kSections; ++s) {
      const auto items = SectionItems(module, s);
      if (items.empty()) continue;
      out += "- **" + DocGroupTitle(s) + ":** ";
      for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += " \xc2\xb7 ";
        out += "[" + DocQualifiedName(*items[i]) + "](#" + items[i]->anchor + ")";
      }
      out += "\n";
    }
    out += "\n";
  }
  for (int s = 0; s < kSections; ++s) {
    const auto items = SectionItems(module, s);
    if (items.empty()) continue;
    out += "## " + DocGroupTitle(s) + "\n\n";
    for (const DocItem* item : items) {
      // The anchor is written out because the contents links use item->anchor, while the ids that
      // Markdown viewers derive from headings differ between viewers.
      out += "<a id=\"" + item->anchor + "\"></a>\n\n";
      out += "### " + DocQualifiedName(*item) + "\n\n";
      out += "```vexa\n";
      for (const DocDeclaration& d : item->declarations) out += d.text + "\n";
      out += "```\n\n";
      if (!item->doc.empty()) out += item->doc + "\n\n";
      if (!item->members.empty()) {
        out += std::string("| ") + (item->kind == "enum" ? "Value" : "Member") + " | |\n|---|---|\n";
        for (const DocMember& m : item->members)
          for (size_t d = 0; d < m.declarations.size(); ++d) {
            out += "| " + MarkdownCodeCell(m.declarations[d].text);
            if (m.visibility == "protected") out += " *(protected)*";
            // Each declaration of a member gets its own row, but only the first carries the
            // summary. A method with three overloads gives one row with text and two with an empty
            // second cell.
            out += " | " + (d == 0 ? MarkdownCell(DocSummary(m.doc)) : std::string()) + " |\n";
          }
        out += "\n";
      }
      // The place shown is that of the first declaration only, even when the item has several.
      if (!item->declarations.empty()) {
        const DocDeclaration& d = item->declarations.front();
        out += "*" + DocBaseName(d.file) + ":" + std::to_string(d.line) + "*\n\n";
      }
    }
  }
  return out;
}

// ---- HTML ---------------------------------------------------------------

std::string HtmlEscape(std::string_view text) {
  // Single quotes pass unchanged, so an attribute that holds the result has to be written in
  // double quotes.
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string InlineDocHtml(std::string_view text) {
  // Escaping comes before the code tags are put in; the other way round, the tags themselves would
  // be escaped. The text use `a<b` now, with its two backticks, becomes use <code>a&lt;b</code>
  // now.
  const std::string escaped = HtmlEscape(text);
  std::string out;
  bool code = false;
  for (char c : escaped) {
    if (c == '`') {
      out += code ? "</code>" : "<code>";
      code = !code;
    } else {
      out += c;
    }
  }
  // An odd number of backticks leaves a span open, which is closed here so that the rest of the
  // page is not set as code.
  if (code) out += "</code>";
  return out;
}

// Reads the comment line by line and gathers paragraphs, indented code and lists. At most one of
// the three is open at a time: a line first closes the block it cannot belong to and is then added
// to its own.
std::string DocToHtml(std::string_view doc) {
  std::vector<std::string_view> lines;
  size_t pos = 0;
  // The loop stops when pos reaches the end, so a final line break adds no empty line. The views
  // point into doc and are used only within this call.
  while (pos < doc.size()) {
    size_t eol = doc.find('\n', pos);
    if (eol == std::string_view::npos) eol = doc.size();
    lines.push_back(doc.substr(pos, eol - pos));
    pos = eol + 1;
  }
  std::string out, paragraph, code, list;
  bool haveParagraph = false, haveCode = false, haveList = false;
  // Runs one step past the last line; that extra step has no text and only closes the block still
  // open.
  for (size_t i = 0; i <= lines.size(); ++i) {
    const bool end = i == lines.size();
    const std::string_view line = end ? std::string_view() : lines[i];
    const bool isCode = !end && (line.substr(0, 4) == "    " || line.substr(0, 1) == "\t");
    const bool isItem = !end && (line.substr(0, 2) == "- " || line.substr(0, 2) == "* ");
    const bool blank = !end && TrimSpaces(line).empty();
    // A blank line does not close code, because more indented lines may follow. Two code lines
    // with an empty one between them stay in one pre block, and the empty line is kept by the
    // blank branch below.
    if (haveCode && !isCode && (end || !blank)) {
      out += "<pre>" + HtmlEscape(code) + "</pre>\n";
      code.clear();
      haveCode = false;
    }
    if (haveParagraph && (end || blank || isCode || isItem)) {
      out += "<p>" + InlineDocHtml(paragraph) + "</p>\n";
      paragraph.clear();
      haveParagraph = false;
    }
    // A plain line directly under an item leaves the list open, as it continues that item. A blank
    // line, a code line or the end closes it.
    if (haveList && !isItem && (end || blank || isCode)) {
      out += "<ul>" + list + "</ul>\n";
      list.clear();
      haveList = false;
    }
    if (end) break;
    if (isCode) {
      // Only one level of indentation is removed, a TAB or four spaces, so deeper indentation
      // inside the example survives.
      code += std::string(line.substr(line[0] == '\t' ? 1 : 4)) + "\n";
      haveCode = true;
    } else if (blank) {
      if (haveCode) code += "\n";
    } else if (isItem) {
      list += "<li>" + InlineDocHtml(line.substr(2)) + "</li>";
      haveList = true;
    } else if (!haveList) {
      if (haveParagraph) paragraph += " ";
      paragraph += TrimSpaces(line);
      haveParagraph = true;
    } else {
      // Cuts the five characters of the closing li tag so the text joins the last item: "- one"
      // followed by "two" gives <li>one two</li>. Each line is converted by itself here, so a code
      // span cannot run on into the next line as it can in a paragraph.
      list.resize(list.size() - 5);
      list += " " + InlineDocHtml(TrimSpaces(line)) + "</li>";
    }
  }
  return out;
}

// The title is escaped here, but body is inserted as finished markup and root as it stands, so the
// caller must have escaped them. root is the prefix of the links to index.html, search.js and the
// search hits; an empty one means the same folder.
std::string HtmlDocPage(const std::string& title, const std::string& body, const std::string& root) {
  static const char* const kStyle[] = {
      ":root{--bg:#fff;--fg:#1d1f23;--muted:#5f6673;--line:#e3e6ea;--code:#f5f6f8;--link:#1f5fbf}",
      "@media (prefers-color-scheme:dark){:root{--bg:#16181c;--fg:#e4e6ea;--muted:#9aa1ad;--line:#2b2f36;"
      "--code:#1f2228;--link:#7fb0ff}}",
      "body{margin:0;background:var(--bg);color:var(--fg);font:16px/1.55 system-ui,-apple-system,Segoe UI,"
      "sans-serif}",
      "main{max-width:60rem;margin:0 auto;padding:1rem 1rem 4rem}a{color:var(--link)}",
      "header{border-bottom:1px solid var(--line);padding:.6rem 1rem;display:flex;gap:1rem;align-items:center;"
      "flex-wrap:wrap}",
      "header input{flex:1;min-width:12rem;padding:.4rem .6rem;border:1px solid var(--line);border-radius:6px;"
      "background:var(--code);color:var(--fg)}",
      "#hits{max-width:60rem;margin:0 auto;padding:0 1rem}#hits a{display:block;padding:.15rem 0}"
      "#hits small{color:var(--muted)}",
      "pre,code{font-family:ui-monospace,Cascadia Mono,Consolas,monospace;font-size:.9em}",
      "pre{background:var(--code);padding:.7rem .9rem;border-radius:6px;overflow-x:auto}",
      "p code,li code,td code{background:var(--code);padding:0 .25em;border-radius:4px}",
      "h2{border-bottom:1px solid var(--line);padding-bottom:.2rem;margin-top:2.2rem}h3{margin-top:1.8rem}",
      "table{border-collapse:collapse;width:100%;display:block;overflow-x:auto}td,th{border-top:1px solid "
      "var(--line);padding:.35rem .5rem;vertical-align:top;text-align:left}",
      ".where,.kind{color:var(--muted);font-size:.85em}",
  };
  std::string out = "<!doctype html>\n";
  out += "<html lang=\"en\"><head><meta charset=\"utf-8\">\n";
  out += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  out += "<title>" + HtmlEscape(title) + "</title>\n";
  out += "<style>\n";
  for (const char* line : kStyle) out += std::string(line) + "\n";
  out += "</style></head><body>\n";
  out += "<header><a href=\"" + root + "index.html\"><strong>API</strong></a>"
         "<input id=\"q\" type=\"search\" placeholder=\"Search names\" aria-label=\"Search names\"></header>\n";
  out += "<div id=\"hits\"></div>\n";
  out += "<main>\n" + body + "</main>\n";
  // Loaded before the inline script, though the index is looked up only when something is typed.
  // Without search.js, window.VEXA_DOC_INDEX is undefined and the search simply shows no hits.
  out += "<script src=\"" + root + "search.js\"></script>\n";
  // The hits are built as elements with text content: index entries come
  // from doc comments and names, and are never read as markup.
  out += "<script>(function(){var q=document.getElementById('q'),h=document.getElementById('hits');"
         "q.addEventListener('input',function(){var v=q.value.toLowerCase(),x=window.VEXA_DOC_INDEX,n=0;"
         "while(h.firstChild)h.removeChild(h.firstChild);if(!v||!x)return;"
         "for(var i=0;i<x.length&&n<40;i++){var e=x[i];if(String(e.n).toLowerCase().indexOf(v)<0)continue;"
         "var a=document.createElement('a');a.href='" + root + "'+e.u;a.appendChild(document.createTextNode(e.n+' '));"
         "var s=document.createElement('small');s.textContent=e.k+' \xc2\xb7 '+e.m;a.appendChild(s);"
         "h.appendChild(a);n++;}});})();</script>\n";
  out += "</body></html>\n";
  return out;
}

// Follows the same section order as the Markdown page, but gives each member one table row, with
// its declarations stacked in the first cell.
std::string DocHtmlText(const DocModule& module) {
  std::string body = "<h1>" + HtmlEscape(module.name) + "</h1>\n";
  body += "<pre>#import &quot;" + HtmlEscape(module.importPath) + "&quot;</pre>\n";
  if (!module.doc.empty()) body += DocToHtml(module.doc);
  for (int s = 0; s < kSections; ++s) {
    const auto items = SectionItems(module, s);
    if (items.empty()) continue;
    body += "<h2>" + DocGroupTitle(s) + "</h2>\n";
    for (const DocItem* item : items) {
      // The id is the target of the addresses in DocIndexText, which have the form
      // chain.html#anchor. A search hit lands here only if the page is stored under the module's
      // chain and both use the same anchor.
      body += "<h3 id=\"" + item->anchor + "\">" + HtmlEscape(DocQualifiedName(*item)) + " <span class=\"kind\">" +
              item->kind + "</span></h3>\n";
      body += "<pre>";
      for (size_t d = 0; d < item->declarations.size(); ++d)
        body += (d ? "\n" : "") + HtmlEscape(item->declarations[d].text);
      body += "</pre>\n";
      if (!item->doc.empty()) body += DocToHtml(item->doc);
      if (!item->members.empty()) {
        body += "<table>\n";
        for (const DocMember& m : item->members) {
          body += "<tr><td><code>";
          for (size_t d = 0; d < m.declarations.size(); ++d)
            body += (d ? "<br>" : "") + HtmlEscape(m.declarations[d].text);
          body += "</code>";
          if (m.visibility == "protected") body += " <span class=\"kind\">protected</span>";
          body += "</td><td>" + InlineDocHtml(DocSummary(m.doc)) + "</td></tr>\n";
        }
        body += "</table>\n";
      }
      if (!item->declarations.empty()) {
        const DocDeclaration& d = item->declarations.front();
        body += "<p class=\"where\">" + HtmlEscape(DocBaseName(d.file)) + ":" + std::to_string(d.line) + "</p>\n";
      }
    }
  }
  return HtmlDocPage(module.name + " -- API", body, "");
}

// ---- JSON and the search index ------------------------------------------

// The record and the search script are read by JSON and script parsers,
// which take UTF-8 only: JsonString makes bytes that are no UTF-8 (a
// comment in another encoding) U+FFFD, so the file stays readable.

namespace {

// An empty list gives "[]", so a reader of the record finds an array in every case.
std::string SignaturesJson(const std::vector<DocDeclaration>& list) {
  std::string out = "[";
  for (size_t i = 0; i < list.size(); ++i) {
    if (i) out += ",";
    out += "{\"text\":" + JsonString(list[i].text) + ",\"file\":" + JsonString(DocBaseName(list[i].file)) +
           ",\"line\":" + std::to_string(list[i].line) + "}";
  }
  return out + "]";
}

}  // namespace

// Items come in model order, without the grouping by section that the pages use, and items of any
// kind are included.
std::string DocJsonText(const DocModule& module) {
  std::string out = "{\"chain\":" + JsonString(module.chain) + ",\"import\":" + JsonString(module.importPath) +
                    ",\"name\":" + JsonString(module.name) + ",\"files\":[";
  for (size_t i = 0; i < module.files.size(); ++i) out += (i ? "," : "") + JsonString(DocBaseName(module.files[i]));
  out += "],\"summary\":" + JsonString(DocSummary(module.doc)) + ",\"doc\":" + JsonString(module.doc) + ",\"items\":[";
  for (size_t i = 0; i < module.items.size(); ++i) {
    const DocItem& item = module.items[i];
    if (i) out += ",";
    out += "{\"kind\":" + JsonString(item.kind) + ",\"name\":" + JsonString(item.name) +
           ",\"namespace\":" + JsonString(item.nameSpace) +
           ",\"qualified\":" + JsonString(module.name + "." + DocQualifiedName(item)) +
           ",\"anchor\":" + JsonString(item.anchor) + ",\"summary\":" + JsonString(DocSummary(item.doc)) +
           ",\"doc\":" + JsonString(item.doc) + ",\"signatures\":" + SignaturesJson(item.declarations) +
           ",\"members\":[";
    for (size_t m = 0; m < item.members.size(); ++m) {
      const DocMember& mem = item.members[m];
      if (m) out += ",";
      out += "{\"kind\":" + JsonString(mem.kind) + ",\"name\":" + JsonString(mem.name) +
             ",\"visibility\":" + JsonString(mem.visibility) + ",\"doc\":" + JsonString(mem.doc) +
             ",\"signatures\":" + SignaturesJson(mem.declarations) + "}";
    }
    out += "]}";
  }
  return out + "]}";
}

std::string DocIndexText(const DocModule& module) {
  // The position of each field is the contract with IndexRows, DocSiteIndexHtml and
  // DocSiteSearchJs. OneLineText is applied to names and summaries because a TAB or line break in
  // them would shift the fields; the chain and import path are written as they are and must hold
  // neither.
  std::string out = "module\t" + module.chain + "\t" + module.importPath + "\t" + OneLineText(DocSummary(module.doc)) +
                    "\n";
  for (const DocItem& item : module.items)
    out += "item\t" + item.kind + "\t" + OneLineText(module.name + "." + DocQualifiedName(item)) + "\t" +
           module.chain + ".html#" + item.anchor + "\t" + OneLineText(DocSummary(item.doc)) + "\n";
  return out;
}

// ---- The site files of a documentation folder ---------------------------

namespace {

// Gives one field more than there are TABs, so even an empty line yields one empty field and
// fields[0] always exists for IndexRows. Two TABs in a row give an empty field between them.
std::vector<std::string> SplitFields(std::string_view line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    fields.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

// The lines of every index, each split at its TABs; a line of another
// kind, or with fewer fields than its kind has, is left out, as an index
// file is read from the disk.
std::vector<std::vector<std::string>> IndexRows(const std::vector<std::string>& indexTexts) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& text : indexTexts) {
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::vector<std::string> fields = SplitFields(std::string_view(text).substr(start, end - start));
      // A module row is the word itself, chain, import path and summary; an item row is the word
      // itself, kind, qualified name, address and summary. Further fields are accepted and
      // ignored.
      if ((fields[0] == "module" && fields.size() >= 4) || (fields[0] == "item" && fields.size() >= 5))
        rows.push_back(std::move(fields));
      start = end + 1;
    }
  }
  return rows;
}

}  // namespace

std::string DocSiteIndexHtml(const std::vector<std::string>& indexTexts) {
  std::string body = "<h1>API</h1>\n<table>\n";
  for (const std::vector<std::string>& row : IndexRows(indexTexts))
    if (row[0] == "module")
      body += "<tr><td><a href=\"" + HtmlEscape(row[1]) + ".html\"><code>" + HtmlEscape(row[2]) +
              "</code></a></td><td>" + InlineDocHtml(row[3]) + "</td></tr>\n";
  body += "</table>\n";
  return HtmlDocPage("API", body, "");
}

std::string DocSiteSearchJs(const std::vector<std::string>& indexTexts) {
  std::string out = "window.VEXA_DOC_INDEX=[";
  // Item rows do not name their module's chain, so the one from the latest module row is carried
  // along. Each index text must therefore start with its module line, as DocIndexText writes it.
  std::string chain;
  bool first = true;
  for (const std::vector<std::string>& row : IndexRows(indexTexts)) {
    std::string n, u, k;
    if (row[0] == "module") {
      chain = row[1];
      n = row[2];
      u = row[1] + ".html";
      k = "module";
    } else {
      n = row[2];
      u = row[3];
      k = row[1];
    }
    // The keys n, u, k and m are the ones the script in HtmlDocPage reads, so the two have to
    // change together.
    out += std::string(first ? "" : ",") + "\n{\"n\":" + JsonString(n) + ",\"u\":" + JsonString(u) +
           ",\"k\":" + JsonString(k) + ",\"m\":" + JsonString(chain) + "}";
    first = false;
  }
  return out + "];\n";
}

}  // namespace vexa
