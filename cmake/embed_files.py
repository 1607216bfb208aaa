"""What the generators of embedded files share: reading inputs, writing
outputs only when they change, and the .incbin block that pulls files into
the program as read-only data."""
import hashlib
import os
import sys


def fail(tool, text):
    sys.stderr.write(f"{tool}: {text}\n")
    sys.exit(1)


def read(path, tool="embed"):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError as e:
        fail(tool, f"{path}: {e.strerror}")


def write_if_changed(path, data):
    """Replaces the file only when its bytes differ, through a temporary file
    of this process, so an unchanged output keeps its time stamp."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    tmp = f"{path}.{os.getpid()}.tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def incbin_block(files_dir, entries, symbol, section):
    """Writes each (path, content) below files_dir and gives the C++ lines of
    an asm block that embeds them as <symbol>_<i> (each followed by a zero
    byte) and their extern declarations. The block carries a hash of every
    file, so the compiler cache never serves an object with stale bytes."""
    whole = hashlib.sha256()
    for path, content in entries:
        write_if_changed(os.path.join(files_dir, path), content)
        whole.update(path.encode() + b"\0" + hashlib.sha256(content).digest())
    lines = [
        "// The content hash below changes whenever an embedded file does, so the",
        "// compiler cache never serves an object with stale bytes.",
        "asm(",
        f'    "# {section} {whole.hexdigest()}\\n"',
        f'    ".pushsection .rodata.{section},\\"a\\",@progbits\\n"',
    ]
    for i, (path, _) in enumerate(entries):
        full = os.path.abspath(os.path.join(files_dir, path)).replace("\\", "/")
        lines.append(f'    ".balign 16\\n.global {symbol}_{i}\\n.hidden {symbol}_{i}\\n'
                     f'{symbol}_{i}:\\n.incbin \\"{full}\\"\\n.byte 0\\n"')
    lines.append('    ".popsection\\n");')
    lines.append("")
    lines.append('extern "C" {')
    for i in range(len(entries)):
        lines.append(f"extern const unsigned char {symbol}_{i}[];")
    lines.append("}")
    return lines
