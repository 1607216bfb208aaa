// Writes the C interface of the catalogued controls that have no hand-written
// header: for every control of the catalogue, a header vxcapi/<module>.h with
// its create call, the getter and setter of every property whose toolkit
// function the catalogue's registry holds, its colour record with the two
// colour calls, its binding calls, its attach-layout call, and the routines,
// constants and hand-written declarations its catalogue row names; and
// vxcapi/shim_generated.cpp, whose functions call those toolkit functions
// through the registry's invokers (the registry unpacks the values into the
// functions' real parameter types, so nothing here re-implements them).
// Each generated module is first a model (capimodel.h: its constants,
// records, callback types and declarations in header order), from which
// both its C header and its vexa module are written (vexamodules.cpp, which
// reads the hand-written headers into models of their own).
//
// Everything comes from the catalogue, no toolkit header is read: list
// schemas name a setter's values, colour slots the fields of a colour record,
// and the catalogue's C forms (vxCatalogCForms.h) give the functions the
// registry lacks, the callbacks and their records.
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/text.h"
#include "platform/fs.h"
#include "vxControls/vxCatalog/vxCatalog.h"
#include "vxControls/vxCatalog/vxCatalogApi.h"
#include "vxControls/vxCatalog/vxCatalogCForms.h"
#include "vxControls/vxCatalog/vxCatalogData.h"
#include "vxcapi/tool/capigen.h"

namespace {

std::string N(const std::u16string& s) { return vx::Utf8FromUtf16(s); }

std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : text) {
    if (c == sep) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!text.empty()) out.push_back(cur);
  for (std::string& s : out) {
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    while (!s.empty() && s.back() == ' ') s.pop_back();
  }
  return out;
}

std::string LowerFirst(std::string s) {
  if (!s.empty() && s[0] >= 'A' && s[0] <= 'Z') s[0] = static_cast<char>(s[0] - 'A' + 'a');
  return s;
}

// One C parameter or result of a registered function.
struct CType {
  std::string c;     // the C type
  std::string kind;  // how the shim passes it: widget font int bool float double text ptr
  std::string cpp{};  // the toolkit's C++ type, where a direct shim checks it
};

// The C form of a registry kind; a record pointer does not cross (a
// theme's and a colour record's calls are written apart).
bool KindToC(ApiKind kind, bool colour, bool result, CType& out) {
  switch (kind) {
    case API_NONE:
      if (!result) return false;
      out = {"void", "none"};
      return true;
    case API_BOOL: out = {"VXBOOL", "bool"}; return true;
    case API_INT32: out = {colour ? "uint32_t" : "int32_t", "int"}; return true;
    case API_INT64: out = {"int64_t", "int"}; return true;
    case API_FLOAT: out = {"float", "float"}; return true;
    case API_DOUBLE: out = {"double", "double"}; return true;
    case API_TEXT:
    case API_UTF8: out = {result ? "VXSTRING*" : "const VXSTRING*", "text"}; return true;
    case API_WIDGET: out = {"VX_WIDGET*", "widget"}; return true;
    case API_FONT: out = {"TTF_Font*", "font"}; return true;
    default: return false;
  }
}

bool ParamType(const ApiBinding& b, int32_t k, bool colour, CType& out) {
  return KindToC(b.params[k], colour, false, out);
}

bool ResultType(const ApiBinding& b, bool colour, CType& out) { return KindToC(b.result, colour, true, out); }

struct Function {
  std::string name;
  CType result;
  std::vector<CType> params;
  std::vector<std::string> names;
  std::string note;  // the header's trailing comment
  bool direct = false;  // called by name, not through the registry
  std::string target;  // the toolkit function a direct shim calls, when not of the same name
  std::vector<std::string> defaults;  // per parameter, "" for none
};

// The shim of a function the registry does not hold, calling the toolkit's
// function directly, in the C form its catalogue row gives.
std::string DirectShimOf(const Function& f) {
  std::ostringstream s;
  // The toolkit's function has the type its row was derived from, so a
  // changed width or kind fails the library's build instead of converting.
  s << "static_assert(std::is_same_v<decltype(&::" << (f.target.empty() ? f.name : f.target) << "), " << f.result.cpp
    << " (*)(";
  for (size_t k = 0; k < f.params.size(); ++k) s << (k ? ", " : "") << f.params[k].cpp;
  s << ")>);\n";
  s << f.result.c << " " << f.name << "(";
  for (size_t k = 0; k < f.params.size(); ++k) s << (k ? ", " : "") << f.params[k].c << " " << f.names[k];
  s << ") {\n";
  std::ostringstream call, after;
  call << "::" << (f.target.empty() ? f.name : f.target) << "(";
  for (size_t k = 0; k < f.params.size(); ++k) {
    const std::string& v = f.names[k];
    const std::string& kind = f.params[k].kind;
    call << (k ? ", " : "");
    if (kind == "widget") call << "W(" << v << ")";
    else if (kind == "font") call << "Font(" << v << ")";
    else if (kind == "bool") call << "B(" << v << ")";
    else if (kind == "text") call << "In(" << v << ")";
    else if (kind == "utf8") call << "InUtf8(" << v << ")";
    else if (kind == "rect") call << "reinterpret_cast<::VXRECT*>(" << v << ")";
    else if (kind == "record") call << "reinterpret_cast<::" << f.params[k].c << ">(" << v << ")";
    else if (kind == "date") call << "std::bit_cast<::" << f.params[k].c << ">(" << v << ")";
    else if (kind == "outbool") {
      s << "  bool " << v << "b = false;\n";
      call << "&" << v << "b";
      after << "  if (" << v << ") *" << v << " = R(" << v << "b);\n";
    } else call << v;
  }
  call << ")";
  const std::string& rk = f.result.kind;
  // Out parameters are written back after the call, before its value returns.
  if (rk != "none" && !after.str().empty()) {
    s << "  const auto result = " << call.str() << ";\n" << after.str();
    call.str("result");
  }
  s << "  ";
  if (rk == "none") s << call.str() << ";\n" << after.str();
  else if (rk == "bool") s << "return R(" << call.str() << ");\n";
  else if (rk == "text") s << "return Out(" << call.str() << ");\n";
  else if (rk == "utf8") s << "return OutUtf8(" << call.str() << ");\n";
  else if (rk == "font" || rk == "widget") s << "return H(" << call.str() << ");\n";
  else if (rk == "date") s << "return std::bit_cast<" << f.result.c << ">(" << call.str() << ");\n";
  else s << "return " << call.str() << ";\n";
  s << "}\n";
  return s.str();
}

// Shim body of a registry call.
std::string ShimOf(const Function& f) {
  std::ostringstream s;
  s << f.result.c << " " << f.name << "(";
  for (size_t k = 0; k < f.params.size(); ++k) s << (k ? ", " : "") << f.params[k].c << " " << f.names[k];
  s << ") {\n";
  s << "  static const ApiBinding* const b = FindApiBinding(std::string_view(\"" << f.name << "\"));\n";
  s << "  ShimCall call;\n";
  for (size_t k = 0; k < f.params.size(); ++k) {
    const std::string& v = f.names[k];
    const std::string& kind = f.params[k].kind;
    if (kind == "widget") s << "  call.a[" << k << "].p = W(" << v << ");\n";
    else if (kind == "font") s << "  call.a[" << k << "].p = Font(" << v << ");\n";
    else if (kind == "bool") s << "  call.a[" << k << "].b = B(" << v << ");\n";
    else if (kind == "int") s << "  call.a[" << k << "].i = static_cast<int64_t>(" << v << ");\n";
    else if (kind == "float" || kind == "double") s << "  call.a[" << k << "].d = " << v << ";\n";
    else if (kind == "text") s << "  call.a[" << k << "].s = In(" << v << ");\n";
  }
  s << "  call.Invoke(b);\n";
  const std::string& rk = f.result.kind;
  if (rk == "bool") s << "  return R(call.r.b);\n";
  else if (rk == "int") s << "  return static_cast<" << f.result.c << ">(call.r.i);\n";
  else if (rk == "float") s << "  return static_cast<float>(call.r.d);\n";
  else if (rk == "double") s << "  return call.r.d;\n";
  else if (rk == "text") s << "  return Out(call.r.s);\n";
  else if (rk == "font") s << "  return H(static_cast<::TTF_Font*>(call.r.p));\n";
  else if (rk == "widget") s << "  return H(static_cast<::VX_WIDGET*>(call.r.p));\n";
  s << "}\n";
  return s.str();
}

using vxcapigen::Item;

// A function's declaration in the module model.
Item ItemOf(const Function& f) {
  Item item{Item::kFunction, f.name, f.result.c, {}, {}, {}, {}, {}, false};
  for (size_t k = 0; k < f.params.size(); ++k) {
    vxcapigen::Param p{f.params[k].c, f.names[k], std::nullopt, false};
    if (k < f.defaults.size() && !f.defaults[k].empty()) p.def = f.defaults[k];
    item.params.push_back(p);
  }
  if (f.note.rfind("reads property ", 0) == 0) {
    item.property = f.note.substr(15);
    item.readsProperty = true;
  } else if (f.note.rfind("property ", 0) == 0) {
    item.property = f.note.substr(9);
  }
  return item;
}

Item FunctionItem(const std::string& result, const std::string& name, const std::vector<vxcapigen::Param>& params,
                  const vxcapigen::Lines& doc = {}) {
  Item item{Item::kFunction, name, result, params, {}, {}, doc, {}, false};
  return item;
}

// The C text of the model's declarations: a comment, a record, a callback
// type, a function (defaults, pointer marks and the property it serves in
// the comments the header's readers know, vxcapi/README.md).
std::string CommentText(const vxcapigen::Lines& doc, const std::string& indent = "") {
  if (doc.empty()) return "";
  std::string s = indent + "/* " + doc[0];
  for (size_t k = 1; k < doc.size(); ++k) s += "\n" + indent + (doc[k].empty() ? " *" : " * " + doc[k]);
  return s + " */\n";
}

std::string ParamsText(const std::vector<vxcapigen::Param>& params) {
  std::string s;
  for (size_t k = 0; k < params.size(); ++k) {
    s += (k ? ", " : "") + params[k].ctype + " " + params[k].name;
    if (params[k].def) s += " /* = " + *params[k].def + " */";
    if (params[k].byPointer) s += " /* by pointer */";
  }
  return s;
}

// The enum of a run of constants, the comment of the first above it.
std::string EnumText(const Item* first, const Item* last) {
  std::string s = CommentText(first->doc) + "enum {\n";
  for (const Item* c = first; c != last; ++c) s += "  " + c->name + " = " + c->a + ",\n";
  return s + "};\n";
}

std::string ItemText(const Item& item) {
  switch (item.kind) {
    case Item::kConst: return EnumText(&item, &item + 1);
    case Item::kOpaque: return CommentText(item.doc) + "typedef struct " + item.name + " " + item.name + ";\n";
    case Item::kAlias: return CommentText(item.doc) + "typedef " + item.a + " " + item.name + ";\n";
    case Item::kRecord: {
      std::string s = "typedef struct " + item.name + " {\n";
      for (const vxcapigen::Field& f : item.fields) {
        const auto doc = item.fieldDocs.find(f.name);
        if (doc != item.fieldDocs.end()) s += CommentText(doc->second.first, "  ");
        s += "  " + f.ctype + " " + f.name + (f.count >= 0 ? "[" + std::to_string(f.count) + "]" : "") + ";";
        if (doc != item.fieldDocs.end() && !doc->second.second.empty()) s += " /* " + doc->second.second + " */";
        s += "\n";
      }
      return CommentText(item.doc) + s + "} " + item.name + ";\n";
    }
    case Item::kCallback:
      return CommentText(item.doc) + "typedef " + item.a + " (*" + item.name + ")(" + ParamsText(item.params) + ");\n";
    case Item::kFunction: {
      std::string s = CommentText(item.doc) + "VXCAPI " + item.a + " " + item.name + "(" + ParamsText(item.params) + ");";
      if (item.property) s += std::string(" /* ") + (item.readsProperty ? "reads property " : "property ") + *item.property + " */";
      return s + "\n";
    }
  }
  return "";
}

// The function of a property, with names for its values; false when the
// registry lacks it or a parameter does not cross as C.
bool PropertyFunction(const PropertyDef& p, const std::string& api, bool getter, Function& f) {
  const ApiBinding* b = FindApiBinding(std::string_view(api));
  if (!b || b->arity < 1 || b->params[0] != API_WIDGET) return false;
  const bool colour = p.Type == PROP_COLOR;
  f = Function{};
  f.name = api;
  if (!ResultType(*b, colour, f.result)) return false;
  std::vector<std::string> fields;
  if (p.Type == PROP_LIST)
    for (const std::string& item : Split(N(p.EnumMap), ',')) fields.push_back(LowerFirst(Split(item, ':')[0]));
  for (int32_t k = 0; k < b->arity; ++k) {
    CType t;
    if (!ParamType(*b, k, colour, t)) return false;
    if (k == 0 && t.kind != "widget") return false;
    f.params.push_back(t);
    if (k == 0) f.names.push_back("widget");
    else if (static_cast<size_t>(k - 1) < fields.size() && !fields[static_cast<size_t>(k - 1)].empty())
      f.names.push_back(fields[static_cast<size_t>(k - 1)] + "_");
    else if (b->arity == 2) f.names.push_back("value");
    else f.names.push_back("value" + std::to_string(k));
  }
  if (getter && b->arity != 1) return false;
  f.note = "property " + N(p.Name);
  return true;
}

// The toolkit header that declares a control's functions and callback
// setters, as its catalogue row names it.
std::string ToolkitHeaderOf(const ControlDef& c) {
  if (!c.ToolkitHeader.empty()) return N(std::u16string(c.ToolkitHeader));
  const std::string t = N(c.ToolkitType);
  return "vxControls/" + t + "/" + t + ".h";
}

// The C forms of the toolkit functions the registry lacks and of the
// records callbacks take, as the catalogue gives them (vxCatalogCForms.h),
// by name; a callback's form is its event's.
struct CForms {
  std::map<std::string, const CFunctionRow*> functions;
  std::map<std::string, const CRecordRow*> records;

  CForms() {
    for (int32_t k = 0; k < kCFunctionRowCount; ++k) functions[std::string(kCFunctionRows[k].name)] = &kCFunctionRows[k];
    for (int32_t k = 0; k < kCRecordRowCount; ++k) records[std::string(kCRecordRows[k].name)] = &kCRecordRows[k];
  }
  // A toolkit function called directly; false when it has no C form.
  bool DirectFunction(const std::string& name, Function& f) const {
    const auto row = functions.find(name);
    if (row == functions.end()) return false;
    f = Function{};
    f.name = name;
    f.direct = true;
    f.result = {std::string(row->second->result.type), std::string(row->second->result.kind),
                std::string(row->second->result.cpp)};
    f.params.push_back({"VX_WIDGET*", "widget", "::VX_WIDGET*"});
    f.names.push_back("widget");
    f.defaults.push_back("");
    for (const CParamRow& p : row->second->params()) {
      f.params.push_back({std::string(p.type), std::string(p.kind), std::string(p.cpp)});
      // A parameter may not take the name of a member or a statement in the
      // vexa module's methods (width, color), so each gets a "_".
      f.names.push_back(std::string(p.name) + "_");
      f.defaults.push_back(std::string(p.defaultValue));
    }
    return true;
  }
  // The fields (C type, name) of a record a callback takes.
  std::vector<std::pair<std::string, std::string>> Fields(const std::string& record) const {
    std::vector<std::pair<std::string, std::string>> fields;
    if (const auto row = records.find(record); row != records.end())
      for (const CFieldRow& f : row->second->fields) fields.emplace_back(std::string(f.type), std::string(f.name));
    return fields;
  }
};

// The field-by-field copy of a record holding text between the toolkit's
// form and the C one: In lends the texts (descriptors over the toolkit's
// strings) and copies the rest; Out takes back the numbers, truth values,
// rectangles, dates and texts the handler left (pointers stay the
// toolkit's).
std::string RecordCopyOf(const std::string& info, const std::vector<std::pair<std::string, std::string>>& fields) {
  std::ostringstream in, back;
  for (const auto& [t, n] : fields) {
    const std::string c = "c." + n, k = "t." + n;
    if (t == "VXUSTRING") {
      in << "    " << c << " = LendText(" << k << ");\n";
      back << "    TakeBackText(" << c << ", " << k << ");\n";
    } else if (t == "VXBOOL") {
      in << "    " << c << " = R(" << k << ");\n";
      back << "    " << k << " = " << c << " != 0;\n";
    } else if (t == "VXRECT") {
      in << "    " << c << " = capi::VXRECT{" << k << ".left, " << k << ".top, " << k << ".right, " << k << ".bottom};\n";
      back << "    " << k << " = ::VXRECT{" << c << ".left, " << c << ".top, " << c << ".right, " << c << ".bottom};\n";
    } else if (t == "VXDATE") {
      in << "    " << c << " = capi::VXDATE{" << k << ".Year, " << k << ".Month, " << k << ".Weekday, " << k << ".Day};\n";
      back << "    " << k << " = ::VXDATE{" << c << ".Year, " << c << ".Month, " << c << ".Weekday, " << c << ".Day};\n";
    } else if (t == "VXTIME") {
      in << "    " << c << " = capi::VXTIME{" << k << ".Hour, " << k << ".Minute, " << k << ".Second, " << k
         << ".Millisecond};\n";
      back << "    " << k << " = ::VXTIME{" << c << ".Hour, " << c << ".Minute, " << c << ".Second, " << c
           << ".Millisecond};\n";
    } else if (t == "VX_WIDGET*") {
      in << "    " << c << " = H(" << k << ");\n";
    } else if (t == "const char*") {
      in << "    " << c << " = " << k << ";\n";
    } else if (t.back() == '*') {
      in << "    " << c << " = reinterpret_cast<" << (t == "void*" ? std::string("void*") : "capi::" + t) << ">(" << k
         << ");\n";
    } else {
      in << "    " << c << " = " << k << ";\n";
      back << "    " << k << " = " << c << ";\n";
    }
  }
  return "namespace vxcapi {\ntemplate <>\nstruct RecordCopy<::" + info + "> {\n  static void In(const ::" + info +
         "& t, capi::" + info + "& c) {\n" + in.str() + "  }\n  static void Out(capi::" + info + "& c, ::" + info +
         "& t) {\n" + back.str() + "  }\n};\n}  // namespace vxcapi\n";
}

struct Output {
  std::map<std::string, std::string> headers;  // module -> text
  std::map<std::string, vxcapigen::HeaderModule> models;  // the generated modules'
  std::string shim;
};

// The value of an enum constant: its row in the value table, else its place in the map.
int32_t EnumValue(const std::string& constant, int32_t position) {
  for (int32_t k = 0; k < kEnumValueRowCount; ++k)
    if (N(std::u16string(kEnumValueRows[k].constant)) == constant) return kEnumValueRows[k].value;
  return position;
}

// What the whole run gathers across modules: which module declares each
// constant, callback type, message record and colour record first, and the
// shim file's includes and asserts.
struct Run {
  CForms forms;
  std::set<std::string> handWritten;                 // modules whose header is written by hand
  std::map<std::string, std::string> callbackTypes;  // type -> the module that declares it
  std::map<std::string, std::string> infoRecords;    // message records declared so far, by module
  std::set<std::string> constants;
  std::ostringstream shim, asserts, includes;
  std::set<std::string> headersIncluded;
  // Constants and colour records that belong to another module than the
  // control that names them first.
  std::map<std::string, std::vector<std::pair<std::string, int32_t>>> foreign;
  std::map<std::string, std::string> recordOwner;

  void Include(const std::string& header) {
    if (!header.empty() && headersIncluded.insert(header).second) includes << "#include \"" << header << "\"\n";
  }
};

// One control's module as it is being written.
struct Module {
  const ControlDef* c = nullptr;
  std::string name;
  std::ostringstream body;  // shims, in header order
  std::vector<Function> functions;
  std::set<std::string> names;
  std::set<std::string> deps;
  std::vector<std::pair<std::string, int32_t>> enums;
  // The model's sections after the constants, in header order: the colour
  // record, the callbacks' records and types, the declarations (the create
  // call, which starts the control type's functions, first).
  std::vector<Item> colour, callbacks, decls;
  bool control = false;

  void Add(const Function& f) {
    if (names.insert(f.name).second) functions.push_back(f);
  }
};

// Enum constants of the control's properties and its own constants, each in
// the first module that names it.
void CollectEnums(Run& run, Module& m) {
  auto takeEnums = [&](const std::u16string& map) {
    std::vector<std::string> items = Split(N(map), ',');
    for (size_t k = 0; k < items.size(); ++k) {
      const size_t eq = items[k].find('=');
      if (eq == std::string::npos) continue;
      // The value table is keyed by the constant as the map writes it,
      // owner included ("vxMask.VXMASK_FIXED").
      const std::string written = items[k].substr(eq + 1);
      const int32_t value = EnumValue(written, static_cast<int32_t>(k));
      std::string constant = written;
      std::string owner;
      // "vxNotify.VXN_INFO": a constant of another module, written there.
      if (const size_t dot = constant.find('.'); dot != std::string::npos) {
        owner = constant.substr(0, dot);
        constant = constant.substr(dot + 1);
      }
      if (constant.empty()) continue;
      if (!owner.empty() && owner != m.name) {
        m.deps.insert(owner);
        if (run.constants.insert(constant).second)
          run.foreign[owner].push_back({constant, value});
        continue;
      }
      if (!run.constants.insert(constant).second) continue;
      m.enums.push_back({constant, value});
    }
  };
  if (m.c->FixedPropertyType == PROP_ENUM) takeEnums(m.c->FixedPropertyValues);
  for (const PropertyDef& p : m.c->Properties)
    if (p.Type == PROP_ENUM) takeEnums(p.EnumMap);
  for (const ConstantRow& k : m.c->Constants)
    if (run.constants.insert(N(std::u16string(k.name))).second) m.enums.push_back({N(std::u16string(k.name)), k.value});
}

// The create call, with the creation-fixed property as a third parameter.
void WriteCreate(Module& m) {
  if (!m.c->Create.api) return;
  const ApiBinding& b = *m.c->Create.api;
  Function f;
  f.name = std::string(b.name);
  f.result = {"VX_WIDGET*", "widget"};
  bool ok = b.result == API_WIDGET && b.arity >= 2;
  const char* names3[] = {"parent", "id", "fixed"};
  for (int32_t k = 0; ok && k < b.arity && k < 3; ++k) {
    CType t;
    ok = ParamType(b, k, false, t);
    f.params.push_back(t);
    f.names.push_back(names3[k]);
  }
  // A third parameter that no creation-fixed property fills (the option
  // button's group, the sparkline's kind) is left out by generated
  // forms: it reads as 0, the toolkit's first group or kind.
  if (ok && f.params.size() == 3 && m.c->FixedProperty.empty()) f.defaults = {"", "", "0"};
  if (!ok || b.arity > 3) return;
  // A new widget is entered in the live table; a create call written by
  // hand (the list tree's, which installs its default row painter) is
  // only declared.
  if (!m.c->CreateByHand) m.body << ShimOf(f);
  m.control = true;
  m.decls.push_back(ItemOf(f));
  m.names.insert(f.name);
}

// Whether a getter takes the widget and out parameters only.
bool ReadsOnly(const Function& f) {
  for (size_t k = 1; k < f.params.size(); ++k)
    if (f.params[k].kind != "out" && f.params[k].kind != "outbool") return false;
  return !f.params.empty();
}

// A getter and setter per property, then the binding getters and setters.
void CollectProperties(const Run& run, Module& m) {
  for (const PropertyDef& p : m.c->Properties) {
    Function f;
    for (const bool getter : {true, false}) {
      const std::string api = N(getter ? p.GetApi : p.SetApi);
      if (api.empty() || m.names.count(api)) continue;
      if (PropertyFunction(p, api, getter, f)) {
        m.Add(f);
      } else if (run.forms.DirectFunction(api, f) && (!getter || ReadsOnly(f))) {
        // A list property's getter gives its fields (through out parameters,
        // or as a date or time record); the vexa type's member of the
        // property is its setter's, so the getter is a routine of the module.
        f.note = (getter && p.Type == PROP_LIST ? "reads property " : "property ") + N(p.Name);
        if (f.result.c == "int32_t" && p.Type == PROP_COLOR) f.result.c = "uint32_t";
        m.Add(f);
      }
    }
  }
  const ControlDef* c = m.c;
  for (const std::string& api : {N(c->BindGetter), N(c->BindSetter), N(c->Bind2Getter), N(c->Bind2Setter)}) {
    if (api.empty() || m.names.count(api)) continue;
    const ApiBinding* b = FindApiBinding(std::string_view(api));
    if (!b) {
      Function f;
      if (run.forms.DirectFunction(api, f)) m.Add(f);
      continue;
    }
    Function f;
    f.name = api;
    bool ok = ResultType(*b, false, f.result);
    for (int32_t k = 0; ok && k < b->arity; ++k) {
      CType t;
      ok = ParamType(*b, k, false, t);
      f.params.push_back(t);
      f.names.push_back(k == 0 ? "widget" : "value" + std::to_string(k));
    }
    if (ok && !f.params.empty() && f.params[0].kind == "widget") m.Add(f);
  }
}

// The routines generated item, layout and list code calls, then those of
// data forms; a routine declared by hand is the control's declarations'.
void CollectRoutines(const Run& run, Module& m) {
  for (const RoutineRow& r : m.c->Routines) {
    if (r.byHand) continue;
    const std::string api = N(std::u16string(r.name));
    const std::string target = r.toolkit.empty() ? api : N(std::u16string(r.toolkit));
    Function f;
    if (m.names.count(api) || !run.forms.DirectFunction(target, f)) continue;
    if (target != api) {
      f.name = api;
      f.target = target;
    }
    // Generated code leaves out an Add routine's trailing numbers and
    // pointers (item data), which then read as 0, and its texts after the
    // item's own (a checked list's value, a token's key), which read as
    // empty; an Insert routine's item data may be left out the same way.
    // Other routines may leave out only their trailing flags (a cascade),
    // which read as false: a row or an index left out would silently mean
    // the first one.
    const bool add = api.find("_Add") != std::string::npos || api.find("_Insert") != std::string::npos;
    const bool adds = add && f.params.size() > 1 && f.params[1].kind == "text";
    for (size_t k = f.params.size(); k-- > 1;) {
      const std::string& kind = f.params[k].kind;
      if (kind == "text" && adds && k > 1) {
        if (f.defaults[k].empty()) f.defaults[k] = "\"\"";
        continue;
      }
      if (kind != "bool" && (!add || (kind != "int" && kind != "ptr"))) break;
      if (f.defaults[k].empty()) f.defaults[k] = kind == "bool" ? "false" : "0";
    }
    m.Add(f);
  }
  // The data forms' routines take every value they name, except that an
  // Add routine's trailing numbers (item data, a segment's value) may be
  // left out and read as 0.
  for (const RoutineRow& r : m.c->DataFormRoutines) {
    const std::string api = N(std::u16string(r.name));
    Function f;
    if (m.names.count(api) || !run.forms.DirectFunction(api, f)) continue;
    if (api.find("_Add") != std::string::npos)
      for (size_t k = f.params.size(); k-- > 1 && f.params[k].kind == "int";)
        if (f.defaults[k].empty()) f.defaults[k] = "0";
    m.Add(f);
  }
}

// The colour record (one uint32_t per slot, in slot order), declared by the
// first control that names it, with the two colour calls.
void WriteColours(Run& run, Module& m) {
  const ControlDef* c = m.c;
  const std::string colourRecord = N(c->ColorRecordType);
  if (colourRecord.empty() || c->ColorSlots.empty()) return;
  if (run.recordOwner.count(colourRecord)) {
    m.deps.insert(run.recordOwner[colourRecord]);
  } else {
    run.recordOwner[colourRecord] = m.name;
    Item record{Item::kRecord, colourRecord, "", {}, {}, {}, {"Colour slots, in slot order."}, {}, false};
    for (const ColorSlotDef& s : c->ColorSlots) record.fields.push_back({"uint32_t", N(s.Property)});
    m.colour.push_back(record);
    // The control's toolkit header declares its colour record, or includes
    // the header that does (the info bar's, vxNotify's).
    run.Include(ToolkitHeaderOf(*c));
    run.asserts << "static_assert(sizeof(capi::" << colourRecord << ") == " << c->ColorSlots.size() * 4
                << " && sizeof(capi::" << colourRecord << ") == sizeof(::" << colourRecord << "));\n";
  }
  // Both colour calls fill the caller's record, emptied first; a null one takes nothing.
  auto colourCall = [&](const std::string& api, const std::string& sourceType, const std::string& source) {
    const std::string signature = "void " + api + "(" + sourceType + " " + source + ", " + colourRecord + "* out)";
    m.decls.push_back(FunctionItem("void", api, {{sourceType, source}, {colourRecord + "*", "out"}}));
    m.body << signature << " {\n"
           << "  static const ApiBinding* const b = FindApiBinding(std::string_view(\"" << api << "\"));\n"
           << "  if (!out) return;\n"
           << "  *out = " << colourRecord << "{};\n";
  };
  if (!c->GetColorsApi.empty()) {
    colourCall(N(c->GetColorsApi), "VX_WIDGET*", "widget");
    m.body << "  ShimCall call;\n  call.a[0].p = W(widget);\n  call.a[1].p = out;\n"
           << "  if (b && call.a[0].p) call.Invoke(b);\n}\n";
  }
  if (!c->ThemeColorsApi.empty()) {
    colourCall(N(c->ThemeColorsApi), "const VXTHEME_COLORS*", "theme");
    m.body << "  const ::VXTHEME_COLORS t = ThemeColorsIn(theme);\n"
           << "  if (b && b->resultSize == sizeof(*out)) InvokeThemeColors(b, &t, out);\n}\n";
  }
}

void WriteAttachLayout(Module& m) {
  const std::string api = N(m.c->AttachLayoutApi);
  if (api.empty()) return;
  m.decls.push_back(FunctionItem("void", api, {{"VX_WIDGET*", "widget"}, {"VX_LAYOUT*", "layout"}}));
  m.body << "void " << api << "(VX_WIDGET* widget, VX_LAYOUT* layout) {\n"
         << "  static const ApiBinding* const b = FindApiBinding(std::string_view(\"" << api << "\"));\n"
         << "  ShimCall call;\n  call.a[0].p = W(widget);\n  call.a[1].p = layout;\n"
         << "  if (b && call.a[0].p && layout) call.Invoke(b);\n}\n";
}

// The properties', bindings' and routines' declarations and shims.
void WriteFunctions(Run& run, Module& m) {
  for (const Function& f : m.functions) {
    m.decls.push_back(ItemOf(f));
    m.body << (f.direct ? DirectShimOf(f) : ShimOf(f));
    if (f.direct) run.Include(ToolkitHeaderOf(*m.c));
  }
}

// A comment written before an event setter's declaration. A control whose
// painter replaces its whole drawing offers no default painter a program's
// painter could hand its record to; a user who sets one must know it draws
// everything.
vxcapigen::Lines SetterComment(const Module& m, const std::string& setter) {
  if (m.c->PainterDrawsAll && setter == m.name + "_SetPaintCallback")
    return {"The program's painter replaces the control's whole drawing: there is",
            "no default painter to call from it, so it draws all the control shows."};
  return {};
}

// The events whose callback crosses as C: the callback types, the message
// records they take (declared once, beside the first callback that takes
// them, and checked against the toolkit's) and the setters.
void WriteEvents(Run& run, Module& m) {
  for (const EventDef& e : m.c->Events) {
    const std::string setter = N(e.SetterApi), type = N(e.CallbackType);
    if (setter.empty() || m.names.count(setter) || setter.rfind("vxWidget_", 0) == 0) continue;
    const std::string header = ToolkitHeaderOf(*m.c);
    const CCallbackRow* callback = e.Callback;
    if (!callback) continue;
    const std::string cResult(callback->result.type), info(callback->record);
    std::vector<vxcapigen::Param> cParams;
    for (int32_t k = 0; k < callback->count; ++k)
      cParams.push_back({std::string(callback->param[k].type), N(ListItemAt(e.CParamNames, k)), std::nullopt,
                         callback->param[k].byPointer});
    const std::vector<std::pair<std::string, std::string>> infoFields = run.forms.Fields(info);
    // The bridge finds the program's procedure by the record's widget.
    if (!info.empty() && std::none_of(infoFields.begin(), infoFields.end(),
                                      [](const auto& f) { return f.first == "VX_WIDGET*"; }))
      throw std::runtime_error("the callback of " + setter + " takes " + info +
                               ", which has no record row with a widget field");
    const bool textRecord = std::any_of(infoFields.begin(), infoFields.end(),
                                        [](const auto& f) { return f.first == "VXUSTRING"; });
    if (!info.empty() && run.infoRecords.count(info) && run.infoRecords[info] != m.name)
      m.deps.insert(run.infoRecords[info]);
    if (!info.empty() && run.infoRecords.emplace(info, m.name).second) {
      const auto& fields = infoFields;
      Item record{Item::kRecord, info, "", {}, {}, {}, {}, {}, false};
      for (const auto& [t, n] : fields) record.fields.push_back({t, n});
      m.callbacks.push_back(record);
      if (textRecord) {
        run.asserts << RecordCopyOf(info, fields);
      } else {
        run.asserts << "static_assert(sizeof(capi::" << info << ") == sizeof(::" << info << ") && offsetof(::" << info
                    << ", " << fields.front().second << ") == 0";
        for (const auto& [t, n] : fields)
          run.asserts << " &&\n              offsetof(capi::" << info << ", " << n << ") == offsetof(::" << info
                      << ", " << n << ")";
        run.asserts << ");\n";
      }
    }
    // A callback the catalogue passes its record as an untyped pointer
    // (the thunk casts it) takes one in C too: the same call, and programs
    // hand over their thunk as it is.
    const bool untypedRecord = !info.empty() && N(e.Signature) == "byval p as any ptr";
    if (untypedRecord) cParams = {{"void*", "p"}};
    if (!run.callbackTypes.count(type)) {
      run.callbackTypes[type] = m.name;
      m.callbacks.push_back({Item::kCallback, type, cResult, cParams, {}, {}, {}, {}, false});
    } else if (run.callbackTypes[type] != m.name) {
      m.deps.insert(run.callbackTypes[type]);
    }
    m.names.insert(setter);
    run.Include(header);
    // A record whose widget is not its first field names where it is.
    std::string widgetAt;
    for (const auto& [t, n] : infoFields)
      if (t == "VX_WIDGET*") {
        if (n != infoFields.front().second) widgetAt = ", offsetof(::" + info + ", " + n + ")";
        break;
      }
    const std::string bridge = info.empty() ? "EventBridge<&::" + setter + ">"
                               : (textRecord ? "TextInfoBridge<&::" : "InfoBridge<&::") + setter + ", capi::" + info +
                                     widgetAt + ">";
    m.decls.push_back(FunctionItem("void", setter, {{"VX_WIDGET*", "widget"}, {type, "callback"}}, SetterComment(m, setter)));
    if (untypedRecord) {
      m.body << "void " << setter << "(VX_WIDGET* widget, " << type << " callback) {\n"
             << "  using Proc = " << bridge << "::CProc;\n"
             << "  SetUntyped<Proc>(W(widget), callback, &" << bridge << "::Set);\n}\n";
    } else {
      m.body << "void " << setter << "(VX_WIDGET* widget, " << type << " callback) {\n"
             << "  " << bridge << "::Set(W(widget), callback);\n}\n";
      run.asserts << "static_assert(std::is_same_v<capi::" << type << ", " << bridge << "::CProc>);\n";
    }
  }
}

std::string GuardOf(const std::string& module) {
  std::string guard = "VXCAPI_" + module + "_H";
  for (char& ch : guard) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
  return guard;
}

std::vector<Item> ConstantItems(const std::vector<std::pair<std::string, int32_t>>& items) {
  std::vector<Item> consts;
  for (const auto& [name, value] : items)
    consts.push_back({Item::kConst, name, std::to_string(value), {}, {}, {}, {}, {}, false});
  return consts;
}

// Adds a section of the header to the model: its first declaration set
// apart from the one above.
void AddSection(vxcapigen::HeaderModule& mod, std::vector<Item> items) {
  if (!items.empty()) items.front().apart = true;
  for (const Item& item : items) mod.Add(item);
}

// The module's model, in the header's order, from which both its C header
// and its vexa module are written: its constants, colour record, callback
// records and types, declarations (the control type's from its create call
// on) and the control's hand-written declarations, read into it, each a
// section of the header.
vxcapigen::HeaderModule ModelOf(const Module& m) {
  vxcapigen::HeaderModule mod;
  mod.name = m.name;
  mod.opening = {N(m.c->DisplayName) + ": the toolkit's " + m.name + " for vexa programs."};
  mod.imports = {vxcapigen::kBaseModule, "vxLayout", "vxTheme"};
  for (const std::string& d : m.deps)
    if (d != m.name && std::find(mod.imports.begin(), mod.imports.end(), d) == mod.imports.end()) mod.imports.push_back(d);
  AddSection(mod, ConstantItems(m.enums));
  for (const Item& item : m.colour) AddSection(mod, {item});
  AddSection(mod, m.callbacks);
  if (m.control && !m.decls.empty()) mod.controls.push_back({N(m.c->DisplayName), {}});
  AddSection(mod, m.decls);
  const size_t byHand = mod.items.size();
  vxcapigen::ReadDeclarations(N(std::u16string(m.c->Declarations)), mod);
  if (mod.items.size() > byHand) mod.items[byHand].apart = true;
  return mod;
}

// Constants that controls name in another module: added to that module's
// model, or to a model of their own (vxNotify).
void WriteForeignConstants(const Run& run, Output& out) {
  for (const auto& [module, items] : run.foreign) {
    if (run.handWritten.count(module)) continue;
    const auto [at, added] = out.models.try_emplace(module);
    vxcapigen::HeaderModule& mod = at->second;
    if (added) {
      mod.name = module;
      mod.opening = {"The constants of " + module + " that controls' properties name."};
      mod.imports = {vxcapigen::kBaseModule};
    }
    AddSection(mod, ConstantItems(items));
  }
}

// The C header of a generated module, from its model alone: the opening
// comment, an include per import (vxcapi.h for the base module), then the
// declarations in order, a blank line above each one set apart, each run of
// constants one enum, and "/* The control: T */" above the first function
// of each control type T.
std::string HeaderText(const vxcapigen::HeaderModule& mod) {
  const std::string guard = GuardOf(mod.name);
  std::string text = "/* GENERATED by vxcapi_gen (vxcapi/tool/capigen.cpp) from the control catalogue. Do not edit.";
  for (const std::string& line : mod.opening) text += line.empty() ? "\n *" : "\n * " + line;
  text += " */\n#ifndef " + guard + "\n#define " + guard + "\n\n";
  for (const std::string& d : mod.imports)
    text += "#include \"vxcapi/" + (d == vxcapigen::kBaseModule ? vxcapigen::kCommonHeader : d) + ".h\"\n";
  text += "\nVXCAPI_BEGIN\n";
  size_t control = 0;
  const std::vector<Item>& items = mod.items;
  for (size_t k = 0; k < items.size();) {
    const Item& item = items[k];
    if (item.apart) text += "\n";
    if (item.kind == Item::kConst) {
      size_t end = k + 1;
      while (end < items.size() && items[end].kind == Item::kConst && !items[end].apart && items[end].doc.empty()) ++end;
      text += EnumText(&items[k], &items[0] + end);
      k = end;
      continue;
    }
    while (control < mod.controls.size() && mod.controls[control].second.empty()) ++control;
    if (item.kind == Item::kFunction && control < mod.controls.size() &&
        mod.controls[control].second.front().name == item.name)
      text += "/* The control: " + mod.controls[control++].first + " */\n";
    text += ItemText(item);
    ++k;
  }
  return text + "\nVXCAPI_END\n\n#endif\n";
}

// shim_generated.cpp: every module's functions.
std::string ShimText(const Run& run) {
  std::ostringstream all;
  all << "// GENERATED by vxcapi_gen (vxcapi/tool/capigen.cpp) from the control catalogue. Do not edit.\n"
      << "// The catalogued controls' functions, each a call of the toolkit function of\n"
      << "// the same name through the catalogue's registry.\n"
      << "#include <bit>\n#include <string_view>\n\n"
      << "#include \"vxControls/vxCatalog/vxCatalogApi.h\"\n"
      << run.includes.str() << "#include \"vxcapi/shim_call.h\"\n#include \"vxcapi/shim_events.h\"\n#include \"vxcapi/shim_generated.h\"\n\n"
      << "using namespace vxcapi;\n\n" << run.asserts.str() << "\nnamespace vxcapi {\n"
      << "::VXTHEME_COLORS ThemeColorsIn(const capi::VXTHEME_COLORS* theme);\n}\n\nnamespace capi {\n"
      << run.shim.str() << "\n}  // namespace capi\n";
  return all.str();
}

// shim_generated.h: the generated headers, read inside namespace capi.
std::string IncludesText(const Output& out) {
  std::ostringstream inc;
  inc << "// GENERATED by vxcapi_gen (vxcapi/tool/capigen.cpp) from the control catalogue. Do not edit.\n"
      << "// The generated headers, read inside namespace capi like the others.\n#pragma once\n\n"
      << "#include \"vxcapi/shim.h\"\n\nnamespace capi {\n";
  for (const auto& [module, text] : out.headers) inc << "#include \"vxcapi/" << module << ".h\"\n";
  inc << "}  // namespace capi\n";
  return inc.str();
}

Output Generate(const std::vector<const ControlDef*>& controls) {
  Output out;
  Run run;
  for (const ControlDef* c : controls)
    if (c->HeaderByHand) run.handWritten.insert(N(c->ToolkitType));
  for (const ControlDef* c : controls) {
    Module m;
    m.c = c;
    m.name = N(m.c->ToolkitType);
    if (m.name.empty() || m.c->HeaderByHand) continue;
    CollectEnums(run, m);
    WriteCreate(m);
    CollectProperties(run, m);
    CollectRoutines(run, m);
    WriteColours(run, m);
    WriteAttachLayout(m);
    WriteFunctions(run, m);
    WriteEvents(run, m);
    out.models[m.name] = ModelOf(m);
    run.shim << "\n// ---- " << N(m.c->DisplayName) << " ----\n" << m.body.str();
  }
  WriteForeignConstants(run, out);
  for (const auto& [module, mod] : out.models) out.headers[module] = HeaderText(mod);
  out.shim = ShimText(run);
  out.headers["shim_generated"] = IncludesText(out);
  return out;
}

// The hand-written C headers, read into their modules' models (every
// header of vxcapi/ but the generated ones, whose models the generator
// holds, and the library's own shim headers), from the source folder.
std::map<std::string, std::string> ModuleHeaders(const std::string& root, const Output& out) {
  std::map<std::string, std::string> headers;
  auto listed = vx::ListDirectory(root + "/vxcapi");
  if (!listed) throw std::runtime_error("vxcapi/: " + listed.Failure());
  for (const vx::DirEntry& e : listed.Value()) {
    const std::string& f = e.name;
    if (e.isDirectory || f.size() < 3 || f.compare(f.size() - 2, 2, ".h") != 0 || f.rfind("shim", 0) == 0) continue;
    if (out.models.count(f.substr(0, f.size() - 2))) continue;
    auto text = vx::ReadFileBytes(root + "/vxcapi/" + f);
    if (!text) throw std::runtime_error("vxcapi/" + f + ": " + text.Failure());
    headers[f.substr(0, f.size() - 2)] = std::move(text.Value());
  }
  return headers;
}

}  // namespace

namespace vxcapigen {

std::map<std::string, std::string> GenerateFiles(const std::string& root, const std::vector<const ControlDef*>& controls) {
  const Output out = Generate(controls);
  std::map<std::string, std::string> files;
  for (const auto& [module, text] : out.headers) files["vxcapi/" + module + ".h"] = text;
  files["vxcapi/shim_generated.cpp"] = out.shim;
  for (const auto& [module, text] : VexaModules(ModuleHeaders(root, out), out.models))
    files["pkg/vendor/vxControls/" + module + "/" + module + ".vexa"] = text;
  return files;
}

}  // namespace vxcapigen
