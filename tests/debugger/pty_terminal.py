#!/usr/bin/python3
# A stand-in terminal without a window: runs the command given after "-e" on
# a new pseudo-terminal (its controlling terminal, TERM=$FAKE_TERMINAL_TERM),
# types answers when their prompts appear, and when the command has ended
# writes to $FAKE_TERMINAL_LOG (renamed into place whole):
#   device=<the pseudo-terminal's device>
#   status=<the command's exit status>
#   <everything the terminal showed, carriage returns removed>
# $FAKE_TERMINAL_ANSWERS holds "prompt<TAB>answer" lines, answered in order,
# each once, with "\n" in an answer standing for Enter.
import os, select, sys, time

args = sys.argv[1:]
if args[:1] == ["-e"]:
    args = args[1:]
log = os.environ["FAKE_TERMINAL_LOG"]
answers = []
for line in os.environ.get("FAKE_TERMINAL_ANSWERS", "").split("\n"):
    if "\t" in line:
        prompt, answer = line.split("\t", 1)
        answers.append((prompt, answer.replace("\\n", "\n")))

master, slave = os.openpty()
device = os.ttyname(slave)
pid = os.fork()
if pid == 0:
    os.close(master)
    os.login_tty(slave)
    os.environ["TERM"] = os.environ.get("FAKE_TERMINAL_TERM", "vx-test-term")
    try:
        os.execvp(args[0], args)
    finally:
        os._exit(127)
os.close(slave)

shown = b""
searched = 0  # where the next prompt is looked for: after the last answer's prompt
status = None
deadline = time.monotonic() + 60
while time.monotonic() < deadline:
    ready, _, _ = select.select([master], [], [], 0.02)
    if ready:
        try:
            data = os.read(master, 4096)
        except OSError:
            data = b""
        shown += data
    if answers:
        at = shown.find(answers[0][0].encode(), searched)
        if at >= 0:
            searched = at + len(answers[0][0])
            os.write(master, answers.pop(0)[1].encode())
    if status is None:
        done, code = os.waitpid(pid, os.WNOHANG)
        if done:
            status = os.waitstatus_to_exitcode(code)
            deadline = min(deadline, time.monotonic() + 0.2)  # what is still on its way
if status is None:
    os.kill(pid, 9)
    status = "timeout"
with open(log + ".part", "wb") as f:
    f.write(b"device=%s\nstatus=%s\n" % (device.encode(), str(status).encode()) + shown.replace(b"\r", b""))
os.rename(log + ".part", log)
