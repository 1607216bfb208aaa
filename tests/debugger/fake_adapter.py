#!/usr/bin/python3
# A scripted stand-in for lldb-dap: answers requests by rules chosen per
# command, so the transport and session can be tested without a debugger.
# Every request received is appended to the file named by FAKE_DAP_LOG.
import json, os, subprocess, sys, time

out = sys.stdout.buffer
log = os.environ.get("FAKE_DAP_LOG")

def frame(obj, header="Content-Length"):
    body = json.dumps(obj, separators=(",", ":")).encode()
    return ("%s: %d\r\n\r\n" % (header, len(body))).encode() + body

def send(data):
    out.write(data)
    out.flush()

def respond(req, body=None, success=True, message=None):
    r = {"type": "response", "request_seq": req["seq"], "success": success, "command": req["command"]}
    if body is not None: r["body"] = body
    if message: r["message"] = message
    send(frame(r))

def event(name, body=None):
    e = {"type": "event", "event": name}
    if body is not None: e["body"] = body
    send(frame(e))

def read_request():
    header = b""
    while not header.endswith(b"\r\n\r\n"):
        ch = sys.stdin.buffer.read(1)
        if not ch: return None
        header += ch
    length = int(header.decode().split(":")[1].strip())
    raw = sys.stdin.buffer.read(length)
    if log:
        with open(log, "ab") as f: f.write(raw + b"\n")
    return json.loads(raw)

bp_id = 100
# FAKE_DAP_RUNS: configurationDone lets the program run, with no stop at
# main; a pause then stops it. As lldb-dap does, a pause that finds nothing
# running (before configurationDone) is answered and dropped, and so are the
# first FAKE_DAP_DROP_PAUSES ones after it. FAKE_DAP_DIES: the adapter ends
# without a word once it has let the program go ("running") or as it
# answers a disconnect ("disconnect", as lldb-dap aborts there).
configured = False
pauses_to_drop = int(os.environ.get("FAKE_DAP_DROP_PAUSES", "0"))
# With FAKE_DAP_DEBUGGEE a real program stands for the one debugged: its
# id is reported, and it is this process's child, as lldb's is lldb's.
debuggee = None
while True:
    req = read_request()
    if req is None: break
    cmd = req["command"]
    args = req.get("arguments", {})
    if cmd == "echo":
        respond(req, {"args": args})
    elif cmd == "two":
        send(frame({"type": "event", "event": "first"}) + frame({"type": "event", "event": "second"}))
        respond(req)
    elif cmd == "split":
        data = frame({"type": "response", "request_seq": req["seq"], "success": True, "body": {"split": 1}})
        for i in range(0, len(data), 3):
            send(data[i:i + 3]); time.sleep(0.002)
    elif cmd == "odd":
        send(b"X-Other: 1\r\n\r\n")  # a header without a length
        send(b"CONTENT-LENGTH: 2\r\n\r\n{}")
        respond(req, {"odd": 1})
    elif cmd == "quit":
        break
    elif cmd == "initialize":
        respond(req, {})
    elif cmd == "launch":
        if os.environ.get("FAKE_DAP_REFUSE"):
            respond(req, {"error": {"format": "no such program"}}, success=False)
            continue
        if os.environ.get("FAKE_DAP_DEBUGGEE"):
            debuggee = subprocess.Popen(["sleep", "300"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
        event("process", {"systemProcessId": debuggee.pid if debuggee else 0})
        respond(req)
        event("initialized")
    elif cmd == "setBreakpoints":
        bps = []
        for b in args.get("breakpoints", []):
            bp_id += 1
            bps.append({"id": bp_id, "verified": True, "line": b["line"]})
        respond(req, {"breakpoints": bps})
    elif cmd == "setFunctionBreakpoints":
        # main is 7 (the entry stop below hits it), the others 8 on.
        ids = iter(range(8, 100))
        respond(req, {"breakpoints": [{"id": 7 if b["name"] == "main" else next(ids), "verified": True}
                                      for b in args.get("breakpoints", [])]})
    elif cmd == "configurationDone":
        configured = True
        respond(req)
        if os.environ.get("FAKE_DAP_DIES") == "running":
            os._exit(1)
        if not os.environ.get("FAKE_DAP_RUNS"):
            event("stopped", {"reason": "function breakpoint", "threadId": 5, "hitBreakpointIds": [7]})
    elif cmd == "pause":
        respond(req)
        if not configured:
            pass
        elif pauses_to_drop > 0:
            pauses_to_drop -= 1
        else:
            event("stopped", {"reason": "pause", "threadId": 5})
    elif cmd == "stackTrace":
        respond(req, {"stackFrames": [
            {"id": 1, "name": "main", "line": 3, "source": {"path": os.environ.get("FAKE_DAP_SOURCE", "/none")},
             "instructionPointerReference": "0x401000"},
            {"id": 2, "name": "start", "line": 9, "source": {"path": "/no/such/file"}},
            {"id": 3, "name": "___lldb_unnamed_symbol1234", "instructionPointerReference": "0x7ff00a0"}]})
    elif cmd == "modules":
        respond(req, {"modules": [{"name": "libvxcontrols.so.1", "addressRange": str(0x7ff0000)},
                                  {"name": "app", "addressRange": str(0x400000)}]})
    elif cmd == "scopes":
        respond(req, {"scopes": [{"name": "Locals", "variablesReference": 10},
                                 {"name": "Globals", "variablesReference": 20}]})
    elif cmd == "variables":
        ref = args["variablesReference"]
        tables = {
            10: [{"name": "n", "value": "42", "type": "long", "variablesReference": 0},
                 {"name": "rec", "value": "", "type": "REC", "variablesReference": 11},
                 {"name": "p", "value": "0x0000000000000000", "type": "char *", "variablesReference": 12},
                 {"name": "fixed", "value": "", "type": "long (1 to 3)", "variablesReference": 13},
                 {"name": "dyn", "value": "", "type": "VXARRAY(double)", "variablesReference": 14},
                 {"name": "s", "value": "<summary unavailable>", "type": "string", "variablesReference": 0},
                 {"name": "r", "value": "", "type": "long &", "variablesReference": 15}],
            11: [{"name": "items", "value": "", "type": "long (0 to 4)", "variablesReference": 16},
                 {"name": "count", "value": "5", "type": "long", "variablesReference": 0}],
            15: [{"name": "*r", "value": "7", "type": "long", "variablesReference": 0}],
            20: [{"name": "g", "value": "1.5", "type": "double", "variablesReference": 0}],
        }
        respond(req, {"variables": tables.get(ref, [])})
    elif cmd == "evaluate":
        e = args["expression"]
        answers = {"dyn.data": "(double *) 0x1234", "dyn.dimensions": "2",
                   "dyn.dimtb[0].lbound": "0", "dyn.dimtb[0].ubound": "2",
                   "dyn.dimtb[1].lbound": "1", "dyn.dimtb[1].ubound": "  &H3"}
        lib = os.environ.get("FAKE_DAP_LIBRARY", "/nolib")
        if e.startswith("`target variable -c --shlib ") and e.endswith(" -r .*"):
            respond(req, {"result": "my prog`prog.vx:3: (long) counter = 5\r\n"
                                    "my prog`lib.vx:1: (long) libvar = 1\n"
                                    "other`x.vx:2: (long) foreign = 2\n"
                                    "my prog`prog.vx:4: (double) g = 1.5\n"
                                    "my prog`prog.vx:5: (long (*)(long)) fp = 0x0\n"})
        elif e == "`source info -f lib.vx -c 1":
            respond(req, {"result": "Lines found in module `my prog\n[0x1]: " + lib + "/lib.vx:1): " + lib + "/lib.vx\n"})
        elif e == "::counter":
            respond(req, {"result": "5", "type": "long", "variablesReference": 0})
        elif e == "::fp":
            respond(req, {"result": "(long (*)(long)) fp @ 0x0", "type": "long (*)(long)", "variablesReference": 0})
        elif e in answers:
            respond(req, {"result": answers[e], "type": "long", "variablesReference": 0})
        elif e.startswith("dyn.data[") or e.startswith("fixed[") or e.startswith("rec.items["):
            respond(req, {"result": "elem:" + e, "type": "long", "variablesReference": 0})
        else:
            respond(req, None, success=False, message="bad expression")
    elif cmd in ("continue", "next", "stepIn", "stepOut"):
        respond(req)
        if cmd == "continue" and debuggee and os.environ.get("FAKE_DAP_DEBUGGEE") == "ends":
            # It ends and is reaped here; its "exited" is still to come.
            debuggee.kill()
            debuggee.wait()
        elif cmd == "continue" and os.environ.get("FAKE_DAP_EXIT_ON_CONTINUE"):
            event("exited", {"exitCode": 3})
            event("terminated")
        else:
            event("stopped", {"reason": "step" if cmd != "continue" else "breakpoint", "threadId": 5,
                              "hitBreakpointIds": [101]})
    elif cmd == "disconnect":
        if os.environ.get("FAKE_DAP_SLOW_DISCONNECT"):
            time.sleep(2.5)  # an adapter busy shutting the program down
        respond(req)
        event("terminated")
        if os.environ.get("FAKE_DAP_DIES") == "disconnect":
            os.abort()
        if os.environ.get("FAKE_DAP_SLOW_EXIT"):
            time.sleep(2)  # deaf to what follows, then gone
        break
    else:
        respond(req, None, success=False, message="unknown")
