#!/usr/bin/env python3
"""Writes the all-controls fixture form and the design halves expected of it.

The fixture, frmAllProps.vxform, holds one control of every type the control
catalogue lists, each with every catalogue property set to a value other than
its designer default, a colour style, colours for its state colours, and a
handler for every event; plus containers with children, tab numbers, docking,
anchors, an attached badge, context menus and every form setting and form
event.

The expected design halves are worked out here, line by line, from the rules
of the form code generator as this file states them, applied to the rows of
the catalogue (vxControls/vxCatalog/vxCatalogData.cpp). Nothing here reads or
runs the generator. frmAllProps.design.vexa is the half of the form as it is
stored, frmAllProps.translated.design.vexa the half of the same form with its
texts translated.

Run it from anywhere; it rewrites the three files beside itself:
    python3 tests/design/formgen/golden/write_all_props.py
"""

import hashlib
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", "..", ".."))
DATA = os.path.join(ROOT, "vxControls", "vxCatalog", "vxCatalogData.cpp")
MODULE = "frmAllProps"

# ---- the catalogue rows --------------------------------------------------------

FIELD = re.compile(r'\.(\w+) = (?:u"([^"]*)"|(-?\d+)|PROP_(\w+))')
MACRO = re.compile(r'\b(VX_SETTER|VX_PROPERTY_SET|VX_PROPERTY_GET)\((\w+)\)')


def row_fields(line):
    """The fields a designated-initialiser row names; a field it leaves out
    is not in the result and reads as its record's default (an empty text, a
    zero). A property's type is a PROP_ constant of the property kinds
    (PROP_BOOL is "bool"); the registering macros stand for the routine
    field they fill."""
    fields = {}
    for key, s, n, kind in FIELD.findall(line):
        fields[key] = kind.lower() if kind else (s if n == "" else int(n))
    for macro, fn in MACRO.findall(line):
        fields[{"VX_SETTER": "setterApi", "VX_PROPERTY_SET": "setApi", "VX_PROPERTY_GET": "getApi"}[macro]] = fn
    return fields


# A toolkit callback's parameter as the event bridges hand it to a vexa
# handler: a text as a ustring (by reference, const unless the handler may
# change it), a truth value or number the handler may change by reference,
# a record by pointer, an enum as an int32.
CALLBACK_FORMS = {
    "bool&": "byref boolean", "int32_t&": "byref int32", "int32_t*": "byref int32",
    "std::u16string&": "byref ustring", "const std::u16string&": "byref const ustring",
    "std::u16string": "byref const ustring", "std::u16string_view": "byref const ustring",
    "bool": "byval boolean", "int32_t": "byval int32", "int64_t": "byval integer",
    "uint64_t": "byval ulongint", "uint32_t": "byval uint32", "uint8_t": "byval uint8",
    "float": "byval float32", "double": "byval float64", "VX_VALUE*": "byref VX_VALUE",
}


def callback_form(cpp):
    t = re.sub(r"\s+", " ", cpp).replace(" *", "*").replace(" &", "&").strip(" ")
    if t in CALLBACK_FORMS:
        return CALLBACK_FORMS[t]
    if t.startswith("const ") and t[6:] in CALLBACK_FORMS:
        return CALLBACK_FORMS[t[6:]]
    bare = t[6:] if t.startswith("const ") else t
    if bare.endswith("*"):
        return "byval %s ptr" % bare[:-1].strip(" ")
    # Any other named type of the toolkit's callbacks is an enum.
    return "byval int32"


def read_callback_types():
    """The parameter types of the callback each toolkit callback setter
    takes, in order, by the setter's name: the setter's last parameter is
    the callback, whose type is a typedef (using NAME = R (*)(params);),
    perhaps under another name (using NAME = OTHER;)."""
    typedefs, aliases, setters = {}, {}, {}
    for base, _, files in os.walk(os.path.join(ROOT, "vxControls")):
        for name in files:
            if not name.endswith(".h"):
                continue
            text = open(os.path.join(base, name), encoding="utf-8").read()
            for m in re.finditer(r"using (\w+) = [^;()]*\(\*\)\(([^;]*?)\);", text, re.S):
                params = []
                for item in m.group(2).split(","):
                    item = item.strip(" \n")
                    if not item or item == "void":
                        continue
                    # Drop the parameter's name, when the typedef gives one.
                    named = re.fullmatch(r"(.*?[\w*&>])\s*\b([A-Za-z_]\w*)", item, re.S)
                    if named and named.group(1).strip(" ") not in ("", "const", "unsigned"):
                        item = named.group(1)
                    params.append(item)
                typedefs[m.group(1)] = params
            for m in re.finditer(r"using (\w+) = (\w+);", text):
                aliases[m.group(1)] = m.group(2)
            for m in re.finditer(r"\bvoid (\w+)\(([^;()]*)\);", text):
                last = m.group(2).split(",")[-1].strip(" \n").split(" ")[0]
                setters[m.group(1)] = last
    types = {}
    for setter, t in setters.items():
        while t in aliases:
            t = aliases[t]
        if t in typedefs:
            types[setter] = typedefs[t]
    return types


def full_params(names, cpp_types):
    """A callback's parameter list in vexa: a parameter the row writes in
    full keeps its form; one named only takes the form of the toolkit
    callback's parameter at its place."""
    out = []
    for k, item in enumerate(p.strip(" ") for p in names.split(",") if p.strip(" ")):
        if " as " in item:
            out.append(item)
            continue
        if k >= len(cpp_types):
            raise SystemExit("no toolkit callback type gives parameter %d (%s) of %s" % (k + 1, item, names))
        form = callback_form(cpp_types[k]).split(" ", 1)
        out.append("%s %s as %s" % (form[0], item, form[1]))
    return ", ".join(out)


def read_catalogue():
    text = open(DATA, encoding="utf-8").read()

    def block(name):
        start = text.index(name)
        end = text.index("\n};", start)
        return text[start:end].split("\n")[1:]

    controls, order = {}, []
    body = "\n".join(block("const ControlRow kControlRows[]"))
    for chunk in re.findall(r"\{(\.name = .*?)\},?\n", body + "\n", re.S):
        fields = {}
        for key, s, n in re.findall(r'\.(\w+) = (?:u"([^"]*)"|(-?\d+))', chunk):
            fields[key] = s if n == "" else int(n)
        # The creation-fixed property's type is a PROP_ constant of the
        # property kinds (PROP_BOOL is "bool").
        fixed_type = re.search(r"\.fixedType = PROP_(\w+)", chunk)
        if fixed_type:
            fields["fixedType"] = fixed_type.group(1).lower()
        c = {
            "name": fields["name"],
            "toolkit": fields.get("toolkitType", ""),
            "container": {"self": 1, "groupbox": 2, "pages": 3, "scrollpanel": 4}.get(
                fields.get("containerKind", ""), 0),
            "fixed": fields.get("fixedProperty", ""),
            "fixedType": fields.get("fixedType", ""),
            "fixedValues": fields.get("fixedValues", ""),
            "fixedDefault": fields.get("fixedDefault", ""),
            "shown": fields.get("shownOnForm", 0),
            "attach": fields.get("attachLayoutApi", ""),
            "props": [],
            "events": [],
            "slots": [],
        }
        controls[c["name"]] = c
        order.append(c["name"])
    callback_types = read_callback_types()
    for line in block("const PropertyRow kPropertyRows[]"):
        if not line.startswith("    {.control"):
            continue
        v = row_fields(line)
        controls[v["control"]]["props"].append({
            "name": v["name"], "type": v.get("type", ""), "default": v.get("defaultValue", ""),
            "map": v.get("values", ""), "listed": v.get("listed", 0)})
    for line in block("const EventRow kEventRows[]"):
        if not line.startswith("    {.control"):
            continue
        v = row_fields(line)
        sig = full_params(v.get("params", ""), callback_types.get(v.get("setterApi", ""), []))
        rtype, rvar = v.get("resultType", ""), v.get("resultVar", "")
        params = v.get("handlerParams", "")
        if not params and not v.get("noHandlerParams", 0):
            # The handler takes the callback's parameters after its widget
            # (all of them when a record comes first, the widget then being
            # found inside it), then the result by reference.
            items = [p.strip(" ") for p in sig.split(",") if p.strip(" ")]
            items = items if v.get("widgetExpr", "") else items[1:]
            if rtype:
                items.append("byref %s as %s" % (rvar, rtype))
            params = ", ".join(items)
        # A row without call arguments passes the handler's own parameter
        # names, in order.
        args = v.get("callArgs", "") or ", ".join(
            item.strip(" ").split(" ")[1] if " " in item.strip(" ") else item.strip(" ")
            for item in params.split(",") if params.strip(" "))
        controls[v["control"]]["events"].append({
            "name": v["name"], "setter": v.get("setterApi", ""), "sig": sig, "params": params, "args": args,
            "widget": v.get("widgetExpr", ""), "rtype": rtype, "rvar": rvar,
            "rdefault": v.get("resultDefault", ""), "default": v.get("defaultCall", "")})
    for line in block("const ColorSlotRow kColorSlotRows[]"):
        if not line.startswith("    {.control"):
            continue
        v = row_fields(line)
        controls[v["control"]]["slots"].append({
            "prop": v["property"], "role": v.get("role", ""), "state": v.get("state", ""),
            "part": v.get("part", ""), "fore": v.get("foreground", 0)})
    return controls, order


# ---- texts in the two languages ------------------------------------------------


def toml_quote(s):
    out = ['"']
    for ch in s:
        o = ord(ch)
        if ch == "\t":
            out.append("\\t")
        elif ch == "\n":
            out.append("\\n")
        elif ch == "\r":
            out.append("\\r")
        elif ch == '"':
            out.append('\\"')
        elif ch == "\\":
            out.append("\\\\")
        elif o < 32 or o == 127:
            out.append("\\u%04X" % o)
        else:
            out.append(ch)
    out.append('"')
    return "".join(out)


def vexa_quote(s):
    out = ['"']
    for ch in s:
        o = ord(ch)
        if ch == '"':
            out.append('""')
        elif o < 32 or o == 127:
            out.append('" & chr( %d ) & "' % o)
        else:
            out.append(ch)
    out.append('"')
    return "".join(out)


def paren(s):
    return "( )" if s == "" else "( " + s + " )"


# ---- the fixture ---------------------------------------------------------------


def lower_first(s):
    return s[0].lower() + s[1:]


def enum_names(map_text):
    return [pair.split("=", 1)[0] for pair in map_text.split(",") if pair]


def other_enum(map_text, default):
    names = [n for n in enum_names(map_text) if n != default]
    return names[-1]


def list_value(schema, salt):
    fields = []
    for i, item in enumerate(schema.split(",")):
        kind = item.split(":", 1)[1] if ":" in item else item
        fields.append({"int": str(3 + i + salt % 5), "float": "%d.5" % (i + 1), "color": "&hFF10203%d" % i,
                       "bool": "true" if i % 2 == 0 else "false"}.get(kind, "t%d" % i))
    return ",".join(fields)


def legacy_colour(control, prop):
    """A colour property that a colour slot also covers: the form keeps it
    among the control's colours, so it is set there and not as a property."""
    if prop["type"] != "color" or prop["listed"]:
        return False
    name = "CueColor" if prop["name"] == "CueBannerColor" else prop["name"]
    return any(s["prop"] == name for s in control["slots"])


GLYPH_FONTS = ["20", "GLYPH_LARGE", "16", "GLYPH", "12", "GLYPH_LARGE", "24", "MONO", "8"]


def prop_value(control, prop, salt):
    """(TOML value kind, value text) of a property set to a non-default value."""
    t, d, name = prop["type"], prop["default"], prop["name"]
    if name == "GlyphFont":
        return 0, GLYPH_FONTS[salt % len(GLYPH_FONTS)]
    if t == "bool":
        return 1, "false" if d == "true" else "true"
    if t == "int":
        base = int(d) if re.fullmatch(r"-?\d+", d) else 0
        return 2, str(base + 2 + salt % 3)
    if t == "float":
        base = float(d) if re.fullmatch(r"-?\d+(\.\d+)?", d) else 0.0
        v = base + 0.5 + salt % 2
        return 3, ("%.16g" % v)
    if t == "enum":
        return 0, other_enum(prop["map"], d)
    if t == "list":
        return 0, list_value(prop["map"], salt)
    if t == "font":
        return 0, ["MONO", "UI_BOLD", "UI_SMALL", "UI_LARGE"][salt % 4]
    if t == "color":
        return 0, "&hFF3366%02X" % (salt % 256)
    if t == "glyph":
        return 0, "sym:e%03x" % (0x700 + salt % 0x100) if salt % 3 else "\u2605"
    if t == "file":
        return 0, "images/%s.png" % lower_first(name)
    # text
    if control["name"] == "Label" and name == "Text":
        return 0, 'Say "hi"\nand wait'
    if control["name"] == "Button" and name == "Text":
        return 0, "Größe"
    # Blanks alone stay a quoted text on a translated form; a tab is no blank.
    if control["name"] == "Button" and name == "TooltipText":
        return 0, "   "
    if control["name"] == "CheckBox" and name == "TooltipText":
        return 0, "\t"
    return 0, "%s %d" % (name, salt)


COLOUR_FORMS = ["#112233", "@Accent", "#204060|#D0E0F0", "#33445566", "@Surface"]


def build_form(controls, order):
    form = {
        "caption": "Every control",
        "width": 1400,
        "height": 1000,
        "start_position": "CenterScreen",
        "window_state": "Maximized",
        "resizable": "true",
        "min_width": 640,
        "min_height": 0,
        "max_width": 1920,
        "max_height": 1200,
        "always_on_top": True,
        "icon": "images/app.png",
        "context_menu": "popupMenu1",
        "events": [(e, "Form_" + e) for e in FORM_EVENTS],
        "controls": [],
    }
    for i, type_name in enumerate(order):
        cat = controls[type_name]
        c = {
            "name": lower_first(type_name) + "1",
            "type": type_name,
            "parent": "",
            "page": -1,
            "x": 10 + 150 * (i % 9),
            "y": 100 + 110 * (i // 9),
            "w": 140,
            "h": 100,
            "anchor": 3,
            "dock": 0,
            "tabindex": 0,
            "context_menu": "",
            "attach": None,
            "pages": [],
            "page_glyphs": [],
            "props": [],
            "style": "",
            "colors": [],
            "events": [],
        }
        # Properties: the creation-fixed one first, then the two every
        # control takes, then the catalogue's in its order (the order the
        # form writer keeps).
        if cat["fixed"]:
            if cat["fixedType"] == "bool":
                c["props"].append((cat["fixed"], 1, "false" if cat["fixedDefault"] == "true" else "true"))
            else:
                c["props"].append((cat["fixed"], 0, other_enum(cat["fixedValues"], cat["fixedDefault"])))
        if i % 4 == 1:
            c["props"].append(("Enabled", 1, "false"))
        if i % 4 == 2:
            c["props"].append(("Visible", 1, "false"))
        for j, p in enumerate(cat["props"]):
            if legacy_colour(cat, p):
                continue
            kind, value = prop_value(cat, p, i + j)
            c["props"].append((p["name"], kind, value))
        if cat["slots"]:
            c["style"] = "Style%d" % (i % 3)
            n = 0
            legacy = {("CueColor" if p["name"] == "CueBannerColor" else p["name"]) for p in cat["props"]
                      if legacy_colour(cat, p)}
            # A state colour set by hand (the Button's BackColorHot) takes no
            # derived shade.
            by_hand = {"BackColorHot"} if type_name == "Button" else set()
            for s in cat["slots"]:
                if s["state"] in ("Normal", "") or s["prop"] in legacy or s["prop"] in by_hand:
                    c["colors"].append((s["prop"], COLOUR_FORMS[(i + n) % len(COLOUR_FORMS)]))
                    n += 1
        c["events"] = [(e["name"], "%s_%s" % (c["name"], e["name"])) for e in cat["events"]]
        form["controls"].append(c)

    by_name = {c["name"]: c for c in form["controls"]}
    # The panel docks to the top of the form and holds the splitter, which
    # keeps no anchor; the group box holds the scroll panel, docked to fill
    # it, which holds the data grid; the tab control's second page holds
    # the list tree.
    panel = by_name["panel1"]
    panel.update(x=0, y=0, w=1400, h=80, dock=1)
    by_name["splitter1"].update(parent="panel1", x=300, y=4, w=6, h=70, anchor=0)
    by_name["scrollPanel1"].update(parent="groupBox1", x=0, y=0, w=50, h=50, dock=5)
    by_name["dataGrid1"].update(parent="scrollPanel1", x=4, y=4, w=200, h=120, anchor=15)
    tabs = by_name["tabControl1"]
    tabs.update(pages=["General", "Details", "More"], page_glyphs=["sym:e710", "", "\u2605"])
    by_name["listTree1"].update(parent="tabControl1", page=1, x=5, y=5, w=200, h=100, anchor=13)
    by_name["statusBar1"].update(dock=2, anchor=12)
    # Tab numbers: two on the form, one inside the panel.
    by_name["button1"]["tabindex"] = 2
    by_name["textBox1"]["tabindex"] = 1
    by_name["splitter1"]["tabindex"] = 5
    by_name["textBox1"]["context_menu"] = "popupMenu1"
    by_name["listTree1"]["context_menu"] = "popupMenu1"
    by_name["badge1"]["attach"] = ("button1", "bottomLeft", "3,-4", "circle")
    for c in form["controls"]:
        c["items"] = [dict(ITEM, **item) for item in ITEMS.get(c["type"], [])]
    return form


# The typed-in items of the controls that take items; some with handlers, the
# menus' with shortcut keys.
ITEM = {"text": "", "kind": "", "level": 0, "key": "", "glyph": "", "width": 0, "field": "", "stretch": False,
        "align": "", "min_width": 0, "fill": 0, "read_only": False, "hidden": False, "summary": "",
        "mask_kind": "", "mask": "", "handler": ""}
ITEMS = {
    "ComboBox": [{"text": "Red"}, {"text": "Green"}, {"text": "Blue"}],
    "ListTree": [{"text": "Name", "width": 120}, {"text": "Size"}],
    "DataGrid": [
        {"text": "Name"},
        {"text": "Qty", "kind": "number", "width": 60, "align": "right", "min_width": 40, "fill": 2,
         "summary": "sum"},
        {"text": "Done", "kind": "check", "read_only": True},
        {"text": "When", "kind": "date", "hidden": True, "mask_kind": "date", "mask": "99/99/9999"},
    ],
    "SelectBar": [{"text": "Day"}, {"text": "Week"}],
    "TabBar": [{"text": "One", "glyph": "sym:e710"}, {"text": "Two"}],
    "MenuBar": [
        {"text": "File"},
        {"text": "Open", "level": 1, "key": "Ctrl+O", "handler": "menuBar1_Open"},
        {"text": "-", "level": 1},
        {"text": "Recent", "level": 1},
        {"text": "Notes", "level": 2, "handler": "menuBar1_Notes"},
        {"text": "Exit", "level": 1, "key": "Alt+F4", "handler": "menuBar1_Exit"},
        {"text": "Help", "key": "F1", "handler": "menuBar1_Help"},
    ],
    "Toolbar": [
        {"text": "New", "glyph": "sym:e8a5", "handler": "toolbar1_New"},
        {"text": "Bold", "kind": "toggle"},
        {"text": "", "kind": "separator"},
        {"text": "Split", "kind": "split", "handler": "toolbar1_Split"},
        {"text": "Drop", "kind": "dropdown"},
    ],
    "IconPanel": [
        {"glyph": "sym:e700", "handler": "iconPanel1_One"},
        {"kind": "command", "glyph": "\u2605"},
        {"kind": "separator"},
    ],
    "StatusBar": [
        {"text": "Ready"},
        {"text": "Line", "width": 80, "handler": "statusBar1_Line"},
        {"text": "", "stretch": True, "width": -1},
    ],
    "CheckedList": [{"text": "Apples"}, {"text": "Pears"}],
    "CheckedComboBox": [{"text": "Mon"}],
    "TokenBox": [{"text": "red"}],
    "AutoComplete": [{"text": "Berlin"}, {"text": "Bern"}],
    "ReportViewer": [{"text": "Amount", "width": 50}],
    "AvatarGroup": [{"text": "Ann"}],
    "PopupMenu": [
        {"text": "Cut", "key": "Ctrl+X", "handler": "popupMenu1_Cut"},
        {"text": "-"},
        {"text": "More"},
        {"text": "Deep", "level": 1, "key": "Ctrl+Shift+D"},
        {"text": "Deeper", "level": 2, "handler": "popupMenu1_Deeper"},
        {"text": "Paste"},
    ],
}


FORM_EVENTS = ["Load", "Close", "Resize", "KeyDown", "Paint", "Destroy", "ThemeChanged", "MouseMove",
               "ValidationError"]
FORM_EVENT_PARAMS = {
    "Load": "",
    "Close": "byref Cancel as boolean",
    "Resize": "byval cx as int32, byval cy as int32",
    "KeyDown": "byval keyCode as int32, byval mods as int32, byref Handled as boolean",
    "Paint": "byval pPaint as VX_PAINT ptr",
    "Destroy": "",
    "ThemeChanged": "",
    "MouseMove": "byval x as int32, byval y as int32, byval buttons as int32, byval mods as int32",
    "ValidationError": "byref Errors as VXBIND_ERRORS, byval Loading as boolean, byref Handled as boolean",
}


def anchor_words(a):
    words = [w for bit, w in ((1, "left"), (2, "top"), (4, "right"), (8, "bottom")) if a & bit]
    return " ".join(words) if words else "none"


def write_fixture(form, controls):
    out = ["format = 1", "", "[form]"]
    out.append("caption = " + toml_quote(form["caption"]))
    out.append("width = %d" % form["width"])
    out.append("height = %d" % form["height"])
    out.append("start_position = " + toml_quote(form["start_position"]))
    out.append("window_state = " + toml_quote(form["window_state"]))
    out.append("resizable = " + form["resizable"])
    for k in ("min_width", "min_height", "max_width", "max_height"):
        if form[k]:
            out.append("%s = %d" % (k, form[k]))
    out.append("always_on_top = true")
    out.append("icon = " + toml_quote(form["icon"]))
    out.append("context_menu = " + toml_quote(form["context_menu"]))
    out += ["", "[form.events]"]
    out += ["%s = %s" % (k, toml_quote(v)) for k, v in form["events"]]
    for c in form["controls"]:
        out += ["", "[[control]]"]
        out.append("name = " + toml_quote(c["name"]))
        out.append("type = " + toml_quote(c["type"]))
        out.append("parent = " + toml_quote(c["parent"]))
        if c["page"] >= 0:
            out.append("page = %d" % c["page"])
        out += ["x = %d" % c["x"], "y = %d" % c["y"], "w = %d" % c["w"], "h = %d" % c["h"]]
        if c["anchor"] != 3:
            out.append("anchor = " + toml_quote(anchor_words(c["anchor"])))
        if c["dock"]:
            out.append("dock = " + toml_quote(["none", "top", "bottom", "left", "right", "fill"][c["dock"]]))
        if c["tabindex"] > 0:
            out.append("tabindex = %d" % c["tabindex"])
        if c["context_menu"]:
            out.append("context_menu = " + toml_quote(c["context_menu"]))
        if c["attach"]:
            to, corner, offset, overlap = c["attach"]
            out.append("attach_to = " + toml_quote(to))
            out.append("attach_corner = " + toml_quote(corner))
            out.append("attach_offset = " + toml_quote(offset))
            out.append("attach_overlap = " + toml_quote(overlap))
        if c["pages"]:
            out.append("pages = [" + ", ".join(toml_quote(p) for p in c["pages"]) + "]")
            out.append("page_glyphs = [" + ", ".join(toml_quote(p) for p in c["page_glyphs"]) + "]")
        if c["props"]:
            out += ["", "[control.props]"]
            for k, kind, v in c["props"]:
                if kind == 0:
                    v = toml_quote(v)
                elif kind == 3 and "." not in v and "e" not in v.lower():
                    v += ".0"
                out.append("%s = %s" % (k, v))
        if c["style"] or c["colors"]:
            out += ["", "[control.colors]"]
            if c["style"]:
                out.append("style = " + toml_quote(c["style"]))
            for k, v in c["colors"]:
                if "|" in v:
                    dark, light = v.split("|", 1)
                    out.append("%s = { dark = %s, light = %s }" % (k, toml_quote(dark), toml_quote(light)))
                else:
                    out.append("%s = %s" % (k, toml_quote(v)))
        if c["events"]:
            out += ["", "[control.events]"]
            out += ["%s = %s" % (k, toml_quote(v)) for k, v in c["events"]]
        for item in c["items"]:
            out += ["", "[[control.items]]", "text = " + toml_quote(item["text"])]
            for k in ("kind", "level", "key", "glyph", "width", "field", "stretch", "align", "min_width", "fill",
                      "read_only", "hidden", "summary", "mask_kind", "mask", "handler"):
                v = item[k]
                if v is True:
                    out.append("%s = true" % k)
                elif isinstance(v, int) and not isinstance(v, bool) and v != 0:
                    out.append("%s = %d" % (k, v))
                elif isinstance(v, str) and v:
                    out.append("%s = %s" % (k, toml_quote(v)))
    return "\n".join(out) + "\n"


# ---- the generated half --------------------------------------------------------

PARAM_TYPES = [("VXDATE ", "vxCalendar"), ("VXCOLUMNHEADER_", "vxColumnHeader"), ("SCP_", "vxScrollPanel"),
               ("VXBIND_", "vxBind"), ("VXTIME ", "vxTimePanel"), ("VXDATETIME ", "vxTimePanel"),
               ("VX_REPORT ", "vxReport"), ("VXPRINTJOB ", "vxPrinter")]
ROLES = ["Window", "Surface", "SurfaceHot", "SurfaceDisabled", "Text", "TextHot", "TextStrong", "TextDim",
         "TextDisabled", "Accent", "AccentHot", "FocusRing", "Border", "BorderDisabled", "Divider", "Selected",
         "SelectedText", "Popup", "PopupText", "Track", "Success", "Warning", "Error"]


ITEMS_KIND = {"MenuBar": 1, "Toolbar": 2, "StatusBar": 3, "ListTree": 4, "ReportViewer": 4, "ComboBox": 5,
              "SelectBar": 5, "CheckedList": 5, "CheckedComboBox": 5, "TokenBox": 5, "AutoComplete": 5,
              "AvatarGroup": 5, "TabControl": 6, "IconPanel": 7, "PopupMenu": 8, "TabBar": 9, "DataGrid": 10}
ITEM_EVENT = {1: "Command", 8: "Command", 2: "Click", 3: "Click", 7: "Click"}
# A toolbar's toggle items and an icon panel's (its items are toggles unless
# their kind says otherwise) raise SelChange with their index when clicked,
# not Click: their handlers run from SelChange's thunk.
TOGGLE_KINDS = {"Toolbar": ("toggle",), "IconPanel": ("", "toggle")}


def is_toggle_item(c, item):
    return item.get("kind", "") in TOGGLE_KINDS.get(c["type"], ())
# The select bar's segments and the status bar's panel width and stretch go
# through the toolkit's own routines: vxSelectBar_AddItem,
# vxStatusBar_SetPanelWidth and vxStatusBar_SetPanelExpand.
LIST_ADD = {"SelectBar": "vxSelectBar_AddItem", "CheckedList": "vxCheckedList_AddItem",
            "CheckedComboBox": "vxCheckedCombo_AddItem", "TokenBox": "vxTokenBox_AddItem",
            "AutoComplete": "vxAutoComplete_AddItem", "AvatarGroup": "vxAvatarGroup_AddItem"}


class Generator:
    def __init__(self, form, controls, translate):
        self.form, self.cat, self.translate = form, controls, translate
        self.sizes = self.control_sizes()

    def id_base(self, index):
        return 1000 + sum(len(c["items"]) for c in self.form["controls"][:index])

    def items_event(self, c, event):
        """A thunk of the event runs item handlers: the items' own event for
        the items that raise it, SelChange for toggle items."""
        kind = ITEMS_KIND.get(c["type"], 0)
        toggles = event == "SelChange"
        if not toggles and ITEM_EVENT.get(kind, "") != event:
            return False
        return any(item["handler"] and is_toggle_item(c, item) == toggles for item in c["items"])

    def keyed(self):
        """(command id, item, control) of every menu item with a key, in form order."""
        for i, c in enumerate(self.form["controls"]):
            if ITEMS_KIND.get(c["type"], 0) in (1, 8):
                for j, item in enumerate(c["items"]):
                    if item["key"]:
                        yield self.id_base(i) + j, item, c

    def by_name(self, name):
        for i, c in enumerate(self.form["controls"]):
            if c["name"].lower() == name.lower():
                return i
        return -1

    def text(self, key, value):
        if self.translate and value.strip(" ") != "":
            return "vxForms_Tr( %s, %s )" % (vexa_quote(MODULE + "." + key), vexa_quote(value))
        return vexa_quote(value)

    # sizes after docking: only docked children change
    def control_sizes(self):
        cs = self.form["controls"]
        sizes = [[c["w"], c["h"]] for c in cs]

        def fit(container, page):
            if container < 0:
                name, rect, W, H = "", (0, 0, self.form["width"], self.form["height"]), 0, 0
            else:
                cc = cs[container]
                kind = self.cat[cc["type"]]["container"]
                W, H = sizes[container]
                if kind == 3:
                    H -= self.tab_height(cc)
                rect = (8, 24, W - 8, H - 8) if kind == 2 else (0, 0, W, H)
                name = cc["name"].lower()
            kids = [k for k, c in enumerate(cs) if c["parent"].lower() == name and (page < 0 or c["page"] == page)]
            left, top, right, bottom = rect
            fills = []
            for k in kids:
                c = cs[k]
                if c["dock"] == 1:
                    hh = min(c["h"], bottom - top)
                    sizes[k] = [right - left, hh]
                    top += hh
                elif c["dock"] == 2:
                    hh = min(c["h"], bottom - top)
                    sizes[k] = [right - left, hh]
                    bottom -= hh
                elif c["dock"] == 3:
                    ww = min(c["w"], right - left)
                    sizes[k] = [ww, bottom - top]
                    left += ww
                elif c["dock"] == 4:
                    ww = min(c["w"], right - left)
                    sizes[k] = [ww, bottom - top]
                    right -= ww
                elif c["dock"] == 5:
                    fills.append(k)
            for k in fills:
                sizes[k] = [max(0, right - left), max(0, bottom - top)]

        fit(-1, -1)
        for i, c in enumerate(cs):
            kind = self.cat[c["type"]]["container"]
            if kind == 3:
                for p in range(len(c["pages"])):
                    fit(i, p)
            elif kind:
                fit(i, -1)
        return sizes

    @staticmethod
    def prop(c, name, default=None):
        for k, _, v in c["props"]:
            if k == name:
                return v
        return default

    def tab_height(self, c):
        v = self.prop(c, "TabHeight")
        return 30 if v is None else int(v)

    def tab_numbers(self):
        cs = self.form["controls"]
        numbers = [0] * len(cs)
        groups = {}
        for i, c in enumerate(cs):
            groups.setdefault((c["parent"].lower(), c["page"]), []).append(i)
        for members in groups.values():
            ranked = sorted(members, key=lambda i: (cs[i]["tabindex"] if cs[i]["tabindex"] > 0 else 1 << 40))
            for n, i in enumerate(ranked):
                numbers[i] = n + 1
        return numbers

    def handled(self):
        """(control, catalogue event, handler) of every handled control event, in
        catalogue order."""
        for c in self.form["controls"]:
            names = dict()
            for k, v in c["events"]:
                names.setdefault(k, v)
            for e in self.cat[c["type"]]["events"]:
                if e["name"] in names or self.items_event(c, e["name"]):
                    yield c, e, names.get(e["name"])

    def value(self, v, t, m):
        if t in ("bool", "int", "float"):
            return v
        if t == "enum":
            s = "," + m + ","
            at = s.find("," + v + "=")
            if at < 0:
                return "0"
            start = at + len(v) + 2
            return s[start:s.index(",", start)]
        if t == "color":
            return v + "ul"
        if t == "font":
            return "vxForm_Font( Handle, VXFONT_" + v + " )"
        if t == "glyph":
            mm = re.fullmatch(r"(.+?):([0-9A-Fa-f]{2,6})", v)
            if mm and ":" not in mm.group(1) and int(mm.group(2), 16) != 0:
                return "wchr( &h%X )" % int(mm.group(2), 16)
            return vexa_quote(v)
        return vexa_quote(v)

    def widget(self, e):
        if e["widget"]:
            return e["widget"]
        return e["sig"].split(" ")[1]

    def generate(self, design_text):
        f, cs, out = self.form, self.form["controls"], []
        w = out.append
        w("' GENERATED by the vxEdit Form Designer from %s.vxform. Do not edit." % MODULE)
        w("' source-hash: " + hashlib.sha256(design_text.replace("\r", "").encode("utf-8")).hexdigest()[:16])
        w('#module "%s"' % MODULE)
        w("")
        modules = []
        for c in cs:
            t = self.cat[c["type"]]["toolkit"]
            if t and t not in modules:
                modules.append(t)
        for c, e, _ in self.handled():
            sig = e["sig"].upper() + " "
            for token, module in PARAM_TYPES:
                if " " + token in sig and module not in modules:
                    modules.append(module)
        modules.sort()
        popups = any("VX_MENU" in e["sig"] for _, e, _ in self.handled())
        events = dict(f["events"])
        binding = "ValidationError" in events
        w('#import "vendor/vxControls/vxForms"')
        for m in modules:
            w('#import "vendor/vxControls/%s"' % m)
        popups = popups or any(c["items"] for c in cs if ITEMS_KIND.get(c["type"], 0) in (1, 8))
        keys = any(True for _ in self.keyed())
        if popups:
            w('#import "vendor/vxControls/vxPopupMenu"')
        if keys:
            w('#import "vendor/vxControls/vxKeys"')
        if binding:
            w('#import "vendor/vxControls/vxBind"')
        w("")
        w("using vxForms")
        w("using vxApp")
        w("using vxLayout")
        for m in modules:
            w("using " + m)
        if popups:
            w("using vxPopupMenu")
        if keys:
            w("using vxKeys")
        if binding:
            w("using vxBind")
        if any(c["style"] or c["colors"] for c in cs):
            w("using vxTheme")
        w("using vxHost")
        w("using vxPaint")
        w("")

        # the type block
        w("public partial type Form extends FormBase")
        for c in cs:
            w("    %s as %s" % (c["name"], c["type"]))
        w("    declare sub Build( byval owner as VX_FORM ptr = nullptr )")
        decls = {}
        for e in FORM_EVENTS:
            if e in events:
                decls[events[e]] = FORM_EVENT_PARAMS[e]
        for c in cs:
            cat_events = {e["name"]: e for e in self.cat[c["type"]]["events"]}
            for k, v in c["events"]:
                if k in cat_events:
                    decls[v] = cat_events[k]["params"]
        for c in cs:
            for item in c["items"]:
                if item["handler"]:
                    decls[item["handler"]] = "byval clicks as int32" if ITEMS_KIND.get(c["type"]) == 3 else ""
        for name, params in decls.items():
            w("    declare sub " + name + paren(params))
        w("end type")
        w("")

        # event thunks
        for c, e, handler in self.handled():
            thunk = "Thunk_%s_%s%s" % (c["name"], e["name"], paren(e["sig"]))
            finder = "    dim as Form ptr f = vxForms_ObjectOf( %s )" % self.widget(e)
            if self.items_event(c, e["name"]):
                toggles = e["name"] == "SelChange"
                status = ITEMS_KIND[c["type"]] == 3
                base = self.id_base(cs.index(c))
                out.extend(["private sub " + thunk, finder, "    if f = 0 then exit sub",
                            "    select case " + ("idx" if status or toggles else "id")])
                for j, item in enumerate(c["items"]):
                    if item["handler"] and is_toggle_item(c, item) == toggles:
                        out.append("    case %d : f->%s%s" % (j if status or toggles else base + j, item["handler"],
                                                               "( clicks )" if status else "( )"))
                out.append("    end select")
                if handler is not None:
                    out.append("    f->" + handler + paren(e["args"]))
                out.extend(["end sub", ""])
                continue
            call = "    if f then f->" + handler + paren(e["args"])
            if e["rtype"] == "":
                out.extend(["private sub " + thunk, finder, call, "end sub", ""])
            else:
                dim = "    dim as %s %s" % (e["rtype"], e["rvar"])
                if e["rdefault"]:
                    dim += " = " + e["rdefault"]
                out.extend(["private function %s as %s" % (thunk, e["rtype"]), dim, finder, call,
                            "    return " + e["rvar"], "end function", ""])
        form_thunks = {
            "Close": ["private function Thunk_Form_Close( byval w as VX_FORM ptr ) as boolean",
                      "    dim as Form ptr f = w->Tag", "    if f = 0 then return true",
                      "    dim as boolean Cancel = false", "    f->%s( Cancel )", "    return Cancel = false",
                      "end function"],
            "Resize": ["private sub Thunk_Form_Resize( byval w as VX_FORM ptr, byval cx as int32, byval cy as int32 )",
                       "    dim as Form ptr f = w->Tag", "    if f then f->%s( cx, cy )", "end sub"],
            "KeyDown": ["private function Thunk_Form_KeyDown( byval w as VX_FORM ptr, byval keyCode as int32, "
                        "byval mods as int32 ) as boolean",
                        "    dim as Form ptr f = w->Tag", "    if f = 0 then return false",
                        "    dim as boolean Handled = false", "    f->%s( keyCode, mods, Handled )",
                        "    return Handled", "end function"],
            "Paint": ["private sub Thunk_Form_Paint( byval w as VX_FORM ptr, byval pPaint as VX_PAINT ptr )",
                      "    dim as Form ptr f = w->Tag", "    if f then f->%s( pPaint )", "end sub"],
            "Destroy": ["private sub Thunk_Form_Destroy( byval w as VX_FORM ptr )", "    dim as Form ptr f = w->Tag",
                        "    if f then f->%s( )", "end sub"],
            "ThemeChanged": ["private sub Thunk_Form_ThemeChanged( byval w as VX_FORM ptr )",
                             "    dim as Form ptr f = w->Tag", "    if f then f->%s( )", "end sub"],
            "MouseMove": ["private sub Thunk_Form_MouseMove( byval w as VX_WIDGET ptr, byval x as int32, "
                          "byval y as int32, byval buttons as int32, byval mods as int32 )",
                          "    dim as Form ptr f = vxForms_ObjectOf( w )",
                          "    if f then f->%s( x, y, buttons, mods )", "end sub"],
        }
        if keys:
            out.extend(["private function KeyLabel_( byref s as string ) as string", "    dim as VX_CHORD c",
                        "    if vxKeys_Parse( s, c ) then return vxKeys_Format( c )", "    return s",
                        "end function", ""])
            cases = []
            for cid, item, c in self.keyed():
                event = ITEM_EVENT[ITEMS_KIND[c["type"]]]
                if any(k == event for k, v in c["events"]):
                    cases.append("    case %d : Thunk_%s_%s( f->%s.Handle, %d )" % (cid, c["name"], event, c["name"], cid))
                elif item["handler"]:
                    cases.append("    case %d : f->%s( )" % (cid, item["handler"]))
            w("private sub Thunk_Keys( byval h as VX_HOST ptr, byval cmd as int32 )")
            if cases:
                out.extend(["    dim as VX_FORM ptr fm = vxForm_FromHost( h )", "    if fm = 0 then exit sub",
                            "    dim as Form ptr f = fm->Tag", "    if f = 0 then exit sub", "    select case cmd"]
                           + cases + ["    end select"])
            else:
                w("    ' no shortcut's entry has a handler yet")
            out.extend(["end sub", ""])
        for e in ["Close", "Resize", "KeyDown", "Paint", "Destroy", "ThemeChanged", "MouseMove"]:
            if e in events:
                out.extend(line % events[e] if "%s" in line else line for line in form_thunks[e])
                w("")

        # Build
        w("sub Form.Build( byval owner as VX_FORM ptr = nullptr )")
        w("    OpenWindow( %s, %d, %d, owner )" % (self.text("Caption", f["caption"]), f["width"], f["height"]))
        w("    if Handle = 0 then exit sub")
        w({"CenterScreen": "    vxForm_SetStartPosition( Handle, VXFORM_POS_CENTER_SCREEN )",
           "CenterOwner": "    vxForm_SetStartPosition( Handle, VXFORM_POS_CENTER_OWNER )"}[f["start_position"]])
        w("    vxForm_SetResizable( Handle, %s )" % f["resizable"])
        w("    vxForm_SetMinSize( Handle, %d, %d )" % (f["min_width"], f["min_height"]))
        w("    vxForm_SetMaxSize( Handle, %d, %d )" % (f["max_width"], f["max_height"]))
        w({"Maximized": "    vxForm_SetWindowState( Handle, VXFORM_STATE_MAXIMIZED )",
           "Minimized": "    vxForm_SetWindowState( Handle, VXFORM_STATE_MINIMIZED )"}[f["window_state"]])
        w("    vxForm_SetAlwaysOnTop( Handle, true )")
        w("    vxForm_SetIcon( Handle, %s )" % vexa_quote(f["icon"]))
        w("    vxLayout_AddContainer( Layout, vxForm_Widget( Handle ), %d, %d )" % (f["width"], f["height"]))
        tabs = self.tab_numbers() if any(c["tabindex"] > 0 for c in cs) else None
        for i in range(len(cs)):
            self.control_code(i, tabs, out)
        form_lines = {
            "Close": "    vxForm_OnClose( Handle, @Thunk_Form_Close )",
            "Resize": "    ResizeHook = @Thunk_Form_Resize",
            "KeyDown": "    vxForm_OnKeyDown( Handle, @Thunk_Form_KeyDown )",
            "Paint": "    vxForm_OnPaint( Handle, @Thunk_Form_Paint )",
            "Destroy": "    DestroyHook = @Thunk_Form_Destroy",
            "ThemeChanged": "    vxForm_OnThemeChanged( Handle, @Thunk_Form_ThemeChanged )",
            "MouseMove": "    vxWidget_SetMouseMoveCallback( vxForm_Widget( Handle ), @Thunk_Form_MouseMove )",
        }
        for e, line in form_lines.items():
            if e in events:
                w(line)
        if keys:
            w("    scope")
            w("        dim as VX_KEYMAP ptr keys_ = vxKeys_MapCreate( )")
            for cid, item, _ in self.keyed():
                w("        vxKeys_BindText( keys_, %s, %d )" % (vexa_quote(item["key"]), cid))
            w("        vxKeys_Attach( vxForm_Host( Handle ), keys_, @Thunk_Keys )")
            w("        KeyMap = keys_")
            w("    end scope")
        for c in cs:
            if c["context_menu"]:
                w("    vxContextMenu_Attach( %s.Handle, %s.Handle )" % (c["context_menu"], c["name"]))
        if f["context_menu"]:
            w("    vxContextMenu_Attach( %s.Handle, vxForm_Widget( Handle ) )" % f["context_menu"])
        for c in cs:
            if c["type"] == "Badge" and c["attach"]:
                to, corner, offset, overlap = c["attach"]
                corner = {"topleft": "VXBADGE_TOP_LEFT", "bottomright": "VXBADGE_BOTTOM_RIGHT",
                          "bottomleft": "VXBADGE_BOTTOM_LEFT"}.get(corner.lower(), "VXBADGE_TOP_RIGHT")
                dx, dy = (int(p.strip()) for p in offset.split(","))
                overlap = "VXBADGE_OVERLAP_CIRCLE" if overlap.lower() == "circle" else "VXBADGE_OVERLAP_RECT"
                w("    vxBadge_Attach( %s.Handle, %s.Handle, %s, %d, %d, %s )" % (c["name"], to, corner, dx, dy,
                                                                                overlap))
        w("    vxLayout_Apply( Layout )")
        if "Load" in events:
            w("    %s( )" % events["Load"])
        w("end sub")
        return "\n".join(out) + "\n"

    def control_code(self, i, tabs, out):
        w = out.append
        cs = self.form["controls"]
        c = cs[i]
        cat = self.cat[c["type"]]
        n, H = c["name"], c["name"] + ".Handle"
        if c["parent"]:
            p = cs[self.by_name(c["parent"])]
            kind = self.cat[p["type"]]["container"]
            if kind == 3:
                parent = "vxTabControl_GetPage( %s.Handle, %d )" % (p["name"], c["page"])
            elif kind == 4:
                parent = "vxScrollPanel_GetPanel( %s.Handle )" % p["name"]
            else:
                parent = p["name"] + ".Handle"
        else:
            parent = "vxForm_Widget( Handle )"
        create = "    %s.Create( %s, %d" % (n, parent, i + 1)
        if cat["fixed"]:
            v = self.prop(c, cat["fixed"], cat["fixedDefault"])
            create += ", " + self.value(v, cat["fixedType"], cat["fixedValues"])
        w(create + " )")
        # 2. layout
        if cat["shown"] and not (c["type"] == "Badge" and c["attach"]):
            line = "    vxLayout_Add( Layout, %s, %d, %d, %d, %d" % (H, c["x"], c["y"], c["w"], c["h"])
            if c["anchor"] != 3 or c["dock"] != 0:
                a = c["anchor"]
                names = [nm for bit, nm in ((1, "VX_ANCHOR_LEFT"), (2, "VX_ANCHOR_TOP"), (4, "VX_ANCHOR_RIGHT"),
                                            (8, "VX_ANCHOR_BOTTOM")) if a & bit]
                line += ", " + (" or ".join(names) if a else "VX_ANCHOR_NONE")
            if c["dock"] != 0:
                line += ", " + {1: "VX_DOCK_TOP", 2: "VX_DOCK_BOTTOM", 3: "VX_DOCK_LEFT", 4: "VX_DOCK_RIGHT",
                                5: "VX_DOCK_FILL"}.get(c["dock"], "VX_DOCK_NONE")
            w(line + " )")
            if cat["attach"]:
                w("    %s( %s, Layout )" % (cat["attach"], H))
            if tabs:
                w("    vxHost.vxWidget_SetTabIndex( %s, %d )" % (H, tabs[i]))
        # 3. pages
        if cat["container"] == 3:
            for p, title in enumerate(c["pages"]):
                w("    vxTabControl_AddPage( %s, %s )" % (H, self.text("%s.Page%d" % (n, p), title)))
                glyph = c["page_glyphs"][p] if p < len(c["page_glyphs"]) else ""
                if glyph:
                    w("    vxTabControl_SetPageGlyph( %s, %d, %s )" % (H, p, self.value(glyph, "glyph", "")))
        # 4. items
        self.items_code(i, out)
        # 5. properties: Enabled, Visible, then the catalogue's order
        props = {k: (kind, v) for k, kind, v in c["props"]}
        ordered = [k for k in ("Enabled", "Visible") if k in props]
        ordered += [p["name"] for p in cat["props"] if p["name"] in props]
        defs = {p["name"]: p for p in cat["props"]}
        for k in ordered:
            v = props[k][1]
            if k in ("Enabled", "Visible"):
                w("    %s.%s = %s" % (n, k, v))
                continue
            if k == "GlyphFont" or k == cat["fixed"]:
                continue
            d = defs[k]
            if d["type"] == "list":
                schema = d["map"].split(",")
                items = [s.strip(" ") for s in v.split(",")]
                fields = []
                for f, item in enumerate(schema):
                    t = item.strip(" ")
                    t = t.split(":", 1)[1] if ":" in t else t
                    fields.append(self.value(items[f] if f < len(items) else "", t, ""))
                w("    %s.%s( %s )" % (n, k, ", ".join(fields)))
            elif d["type"] == "text" and not (c["type"] == "CodeEdit" and k in ("Lexer", "Keywords")):
                w("    %s.%s = %s" % (n, k, self.text(n + "." + k, v)))
            else:
                w("    %s.%s = %s" % (n, k, self.value(v, d["type"], d["map"])))
        # 6. glyph font
        if "GlyphFont" in defs:
            g = props.get("GlyphFont", (0, ""))[1]
            size = int(g) if re.fullmatch(r"[0-9]+", g) else 0
            if size < 1:
                w("    %s.GlyphFont = vxForm_Font( Handle, VXFONT_%s )" % (n, "GLYPH_LARGE" if g == "GLYPH_LARGE"
                                                                           else "GLYPH"))
            else:
                w("    scope")
                w("        dim as TTF_Font ptr gf_ = vxHost.vxHost_OpenFont( vxForm_Host( Handle ), "
                  "vxApp_GlyphFace( ), %d )" % size)
                w("        %s.GlyphFont = gf_" % n)
                if "IconSize" in defs and "IconSize" not in props:
                    w("        %s.IconSize( TTF_GetFontHeight( gf_ ), TTF_GetFontHeight( gf_ ) )" % n)
                if "IconWidth" in defs and "IconWidth" not in props:
                    w("        %s.IconWidth = TTF_GetFontHeight( gf_ )" % n)
                w("    end scope")
        # 7. theme recipe
        self.recipe(c, cat, out)
        # 8. events
        handled = {k for k, _ in c["events"]}
        for e in cat["events"]:
            if e["name"] in handled or self.items_event(c, e["name"]):
                w("    %s( %s, @Thunk_%s_%s )" % (e["setter"], H, n, e["name"]))
            elif e["default"]:
                w("    %s( %s, @%s )" % (e["setter"], H, e["default"]))
        # 9. container registration
        kind = cat["container"]
        W, h = self.sizes[i]
        kids = [k for k in cs if k["parent"].lower() == n.lower()]
        if kind == 2 and kids:
            w("    vxLayout_AddContainer( Layout, %s, %d, %d, @vxGroupBox_ClientRectProc )" % (H, W, h))
        elif kind == 3:
            for p in range(len(c["pages"])):
                if any(k["page"] == p for k in kids):
                    w("    vxLayout_AddContainer( Layout, vxTabControl_GetPage( %s, %d ), %d, %d )"
                      % (H, p, W, h - self.tab_height(c)))
        elif kind == 1 and kids:
            w("    vxLayout_AddContainer( Layout, %s, %d, %d )" % (H, W, h))
        elif kind == 4 and kids:
            w("    vxLayout_AddContainer( Layout, vxScrollPanel_GetPanel( %s ), %d, %d )" % (H, W, h))

    def items_code(self, i, out):
        c = self.form["controls"][i]
        kind = ITEMS_KIND.get(c["type"], 0)
        items, n, H, base = c["items"], c["name"], c["name"] + ".Handle", self.id_base(i)
        if not items:
            return
        w = out.append

        def deeper(j):
            return j + 1 < len(items) and items[j + 1]["level"] > items[j]["level"]

        def label(item):
            return ", KeyLabel_( %s )" % vexa_quote(item["key"]) if item["key"] else ""

        def text(j):
            return self.text("%s.%d" % (n, j), items[j]["text"])

        def glyph(item):
            return self.value(item["glyph"], "glyph", "")

        if kind == 1:
            w("    scope")
            w("        dim as VX_MENU ptr menus_( 0 to 2 )")
            for j, item in enumerate(items):
                L, I = item["level"], base + j
                if L == 0 and deeper(j):
                    w("        menus_( 0 ) = vxPopupMenu_Create( vxForm_Host( Handle ) )")
                    w("        vxMenuBar_SetDropDown( %s, vxMenuBar_AddItem( %s, %s, %d ), menus_( 0 ) )"
                      % (H, H, text(j), I))
                elif L == 0:
                    w("        vxMenuBar_AddItem( %s, %s, %d )" % (H, text(j), I))
                elif item["text"] == "-":
                    w("        vxPopupMenu_AddSeparator( menus_( %d ) )" % (L - 1))
                else:
                    w("        vxPopupMenu_AddItem( menus_( %d ), %d, %s%s )" % (L - 1, I, text(j), label(item)))
                    if deeper(j):
                        w("        menus_( %d ) = vxPopupMenu_Create( vxForm_Host( Handle ) )" % L)
                        w("        vxPopupMenu_SetItemSubMenu( menus_( %d ), %d, menus_( %d ) )" % (L - 1, I, L))
            w("    end scope")
        elif kind == 8:
            w("    scope")
            w("        dim as VX_MENU ptr menus_( 0 to 2 )")
            w("        menus_( 0 ) = vxContextMenu_GetMenu( %s )" % H)
            for j, item in enumerate(items):
                L, I = item["level"], base + j
                if item["text"] == "-":
                    w("        vxPopupMenu_AddSeparator( menus_( %d ) )" % L)
                else:
                    w("        vxPopupMenu_AddItem( menus_( %d ), %d, %s%s )" % (L, I, text(j), label(item)))
                    if deeper(j) and L in (0, 1):
                        w("        menus_( %d ) = vxPopupMenu_Create( vxForm_Host( Handle ) )" % (L + 1))
                        w("        vxPopupMenu_SetItemSubMenu( menus_( %d ), %d, menus_( %d ) )" % (L, I, L + 1))
            w("    end scope")
        elif kind == 2:
            for j, item in enumerate(items):
                const = {"toggle": "TBR_KIND_TOGGLE", "separator": "TBR_KIND_SEPARATOR", "split": "TBR_KIND_SPLIT",
                         "dropdown": "TBR_KIND_DROPDOWN"}.get(item["kind"], "TBR_KIND_COMMAND")
                w("    vxToolbar_AddItem( %s, %s, %s, %s, %d )" % (H, const, glyph(item), text(j), base + j))
        elif kind == 3:
            for j, item in enumerate(items):
                w("    vxStatusBar_AddPanel( %s, %s )" % (H, text(j)))
                if item["width"] != 0:
                    w("    vxStatusBar_SetPanelWidth( %s, %d, %d )" % (H, j, item["width"]))
                if item["stretch"]:
                    w("    vxStatusBar_SetPanelExpand( %s, %d, true )" % (H, j))
        elif kind == 7:
            for j, item in enumerate(items):
                const = {"command": "IP_KIND_COMMAND", "separator": "IP_KIND_SEPARATOR"}.get(item["kind"],
                                                                                            "IP_KIND_TOGGLE")
                w("    vxIconPanel_AddItem( %s, %s, %s, %d )" % (H, const, glyph(item), base + j))
        elif kind == 9:
            for j, item in enumerate(items):
                w("    vxTabBar_AddTab( %s, %s )" % (H, text(j)))
                if item["glyph"]:
                    w("    vxTabBar_SetGlyph( %s, %d, %s )" % (H, j, glyph(item)))
        elif kind == 5:
            for j, item in enumerate(items):
                w("    %s( %s, %s )" % (LIST_ADD.get(c["type"], "vxComboBox_AddItem"), H, text(j)))
        elif kind == 4:
            routine = "vxReportViewer_AddField" if c["type"] == "ReportViewer" else "vxListTree_AddColumn"
            for j, item in enumerate(items):
                w("    %s( %s, %s, %s )" % (routine, H, text(j), item["width"] if item["width"] > 0 else "100"))
        elif kind == 10:
            for j, item in enumerate(items):
                col = {"number": "VXDG_COL_NUMBER", "check": "VXDG_COL_CHECK", "combo": "VXDG_COL_COMBO",
                       "date": "VXDG_COL_DATE", "button": "VXDG_COL_BUTTON", "link": "VXDG_COL_LINK",
                       "progress": "VXDG_COL_PROGRESS"}.get(item["kind"], "VXDG_COL_TEXT")
                w("    vxDataGrid_AddColumnEx( %s, %s, %s, %d )" % (H, text(j), col,
                                                                   item["width"] if item["width"] >= 1 else 100))
                editable = not item["read_only"] and not item["field"].strip(" ").endswith(")")
                if (item["align"] or item["min_width"] > 0 or item["fill"] > 0 or item["hidden"] or item["summary"]
                        or item["mask"]):
                    w("    scope")
                    w("        dim as VXDATAGRID_COLUMN c_")
                    w("        vxDataGrid_GetColumnInfo( %s, %d, c_ )" % (H, j))
                    if item["align"]:
                        w("        c_.align = " + {"left": "VXDG_ALIGN_LEFT", "center": "VXDG_ALIGN_CENTER",
                                                   "right": "VXDG_ALIGN_RIGHT"}[item["align"]])
                    if item["min_width"] > 0:
                        w("        c_.minWidth = %d" % item["min_width"])
                    if item["fill"] > 0:
                        w("        c_.fillWeight = %d" % item["fill"])
                    if not editable:
                        w("        c_.readOnly = true")
                    if item["hidden"]:
                        w("        c_.visible = false")
                    if item["summary"]:
                        w("        c_.summary = " + {"sum": "VXDG_SUM_SUM", "count": "VXDG_SUM_COUNT",
                                                     "avg": "VXDG_SUM_AVG", "min": "VXDG_SUM_MIN",
                                                     "max": "VXDG_SUM_MAX"}[item["summary"]])
                    if item["mask"]:
                        w("        c_.maskKind = vxMask.VXMASK_" + (item["mask_kind"] or "fixed").upper())
                        w("        c_.mask = " + vexa_quote(item["mask"]))
                    w("        vxDataGrid_SetColumnInfo( %s, %d, c_ )" % (H, j))
                    w("    end scope")
                elif not editable:
                    w("    vxDataGrid_SetColumnReadOnly( %s, %d, true )" % (H, j))

    def recipe(self, c, cat, out):
        if not c["style"] and not c["colors"]:
            return
        colours = {}
        for k, v in c["colors"]:
            colours.setdefault(k, v)
        slots = cat["slots"]
        entries, is_set = [], set()
        for j, s in enumerate(slots):
            if s["prop"] in colours:
                src = self.source(colours[s["prop"]], j)
                if src:
                    entries.append((src, j))
                    is_set.add(j)
        for k, s in enumerate(slots):
            if k not in is_set or not s["role"] or s["state"] != "Normal":
                continue
            for state, mode in (("Hot", "VXDERIVE_HOT"), ("Pressed", "VXDERIVE_PRESSED"),
                                ("Disabled", "VXDERIVE_DISABLED")):
                t = next((j for j, o in enumerate(slots)
                          if o["part"] == s["part"] and o["role"] == s["role"] and o["state"] == state), -1)
                if t < 0 or t in is_set:
                    continue
                if s["fore"] and state != "Disabled":
                    mode = "VXDERIVE_SAME"
                entries.append(("vxTheme_SrcDerive( %d, %s, %d )" % (t, mode, k), t))
        style = vexa_quote(c["style"])
        if not entries:
            out.append("    vxTheme_SetRecipeNamed( %s.Handle, %s, 0, 0 )" % (c["name"], style))
            return
        out.append("    scope")
        out.append("        dim as VXCOLOR_SRC r( 0 to %d )" % (len(entries) - 1))
        for i, (src, slot) in enumerate(entries):
            out.append("        r( %d ) = %s    ' %s" % (i, src, slots[slot]["prop"]))
        out.append("        vxTheme_SetRecipeNamed( %s.Handle, %s, @r( 0 ), %d )" % (c["name"], style, len(entries)))
        out.append("    end scope")

    @staticmethod
    def argb(text):
        h = text[1:]
        rgb = int(h[:6], 16)
        alpha = 0xFF if len(h) == 6 else int(h[6:], 16)
        return "&h%08Xul" % ((alpha << 24) | rgb)

    def source(self, v, slot):
        if v.startswith("@"):
            return "vxTheme_SrcRole( %d, VXROLE_%s )" % (slot, v[1:].upper())
        if "|" in v:
            dark, light = v.split("|", 1)
            return "vxTheme_SrcFixed2( %d, %s, %s )" % (slot, self.argb(dark), self.argb(light))
        return "vxTheme_SrcFixed( %d, %s )" % (slot, self.argb(v))


def main():
    controls, order = read_catalogue()
    assert len(order) == 57, len(order)
    form = build_form(controls, order)
    fixture = write_fixture(form, controls)
    with open(os.path.join(HERE, MODULE + ".vxform"), "w", encoding="utf-8", newline="\n") as f:
        f.write(fixture)
    for translate, suffix in ((False, ""), (True, ".translated")):
        text = Generator(form, controls, translate).generate(fixture)
        with open(os.path.join(HERE, MODULE + suffix + ".design.vexa"), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)


if __name__ == "__main__":
    main()
