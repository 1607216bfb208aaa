#!/usr/bin/env python3
"""Builds the test programs written differently and mistyped, looking for
what a user who types them so would meet: a program that no longer prints
what it should, an internal compiler error, a crash or a hang, a report
that stands outside its line.

  python3 scripts/mistype_sweep.py case   [--only FAMILY/] [--out FILE]
      every keyword re-cased at random, every other name re-cased except
      where it is first written (its declaration keeps the case a derived
      text or a visitor shows); each program is built and run and must
      print its .out and exit with its .exit
  python3 scripts/mistype_sweep.py space  ...   blanks, tabs, '_' with a
      comment after it and ':' between statements, within the rules
  python3 scripts/mistype_sweep.py both   ...   the two together
  python3 scripts/mistype_sweep.py mutate [--count N] ...   N slips each
      (a token dropped or doubled, two swapped, a line cut short) in the
      re-cased and re-spaced text, judged by --frontend-only

It is not part of the test run: the programs that print their own line
numbers (ERL) or a stringised source text differ in the space and case
runs by design, and the findings are read by a person. Programs with a
.needs or .pending file are passed over. VEXA names the compiler
(default build/toolchain/bin/vexa).
"""
import argparse
import concurrent.futures as cf
import difflib
import glob
import os
import random
import re
import shutil
import subprocess
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
VEXA = os.environ.get('VEXA', os.path.join(ROOT, 'build/toolchain/bin/vexa'))
KW = set(w.lower() for w in re.findall(r'\{\d+, "([A-Z0-9_]+)", \d\}',
                                       open(os.path.join(ROOT, 'src/lexer/keywords.cpp')).read()))

WORD = re.compile(r'[A-Za-z_][A-Za-z0-9_]*')
NUM = re.compile(r'&[HhOoBb][0-9A-Fa-f_]+[A-Za-z%&!#]*|[0-9][0-9_]*(\.[0-9_]*)?([eEdD][+-]?[0-9]+)?[A-Za-z%&!#]*|\.[0-9]+([eEdD][+-]?[0-9]+)?[A-Za-z!#]*')
PUNCTS = ["...", "&=", "*=", "+=", "-=", "->", "/=", "<=", "<>", "=>", ">=", "\\=", "^="]

def block_string_start(s, i):
    if s[i:i+3] != '"""':
        return False
    j = i + 3
    if j >= len(s):
        return False
    while j < len(s) and s[j] in ' \t\r':
        j += 1
    return j < len(s) and s[j] == '\n'

def lex(s):
    """Yields (kind, text); kinds: ws nl cont comment string num word punct."""
    out = []
    i, n = 0, len(s)
    while i < n:
        c = s[i]
        if c in ' \t\r':
            j = i
            while j < n and s[j] in ' \t\r':
                j += 1
            out.append(('ws', s[i:j])); i = j; continue
        if c == '\n':
            out.append(('nl', c)); i += 1; continue
        if c == "'":
            j = s.find('\n', i)
            j = n if j < 0 else j
            out.append(('comment', s[i:j])); i = j; continue
        if c == '/' and s[i+1:i+2] == "'":
            depth, j = 1, i + 2
            while j < n and depth:
                if s[j:j+2] == "/'":
                    depth += 1; j += 2
                elif s[j:j+2] == "'/":
                    depth -= 1; j += 2
                else:
                    j += 1
            out.append(('comment', s[i:j])); i = j; continue
        # strings with their prefixes
        pre = 0
        if s[i:i+3] == '!$"':
            pre = 2
        elif s[i:i+2] in ('!"', '$"'):
            pre = 1
        if c == '"' or pre:
            q = i + pre
            escaped = s[i] == '!'
            if block_string_start(s, q):
                # to the first later line starting (after blanks) with three quotes
                j = s.find('\n', q) + 1
                while j < n:
                    k = j
                    while k < n and s[k] in ' \t':
                        k += 1
                    if s[k:k+3] == '"""':
                        j = k + 3
                        break
                    nj = s.find('\n', j)
                    j = n if nj < 0 else nj + 1
                out.append(('string', s[i:j])); i = j; continue
            j = q + 1
            while j < n:
                if escaped and s[j] == '\\' and j + 1 < n:
                    j += 2; continue
                if s[j] == '"':
                    if s[j+1:j+2] == '"':
                        j += 2; continue
                    j += 1; break
                if s[j] == '\n':
                    break
                j += 1
            out.append(('string', s[i:j])); i = j; continue
        if c == '_' and not (i + 1 < n and (s[i+1].isalnum() or s[i+1] == '_')):
            j = s.find('\n', i)
            j = n if j < 0 else j + 1
            out.append(('cont', s[i:j])); i = j; continue
        m = WORD.match(s, i)
        if m:
            j = m.end()
            if j < n and s[j] in '$%&!#' and not (s[j] == '#' and s[j+1:j+2] == '#') and not (s[j] in '!$' and s[j+1:j+2] == '"'):
                j += 1
            w = s[i:j]
            if w.lower() == 'rem' and not (out and out[-1][1] in ('.', '->')):
                k = s.find('\n', i)
                k = n if k < 0 else k
                out.append(('comment', s[i:k])); i = k; continue
            out.append(('word', w)); i = j; continue
        m = NUM.match(s, i)
        if m and m.end() > i:
            out.append(('num', m.group(0))); i = m.end(); continue
        for p in PUNCTS:
            if s.startswith(p, i):
                out.append(('punct', p)); i += len(p); break
        else:
            out.append(('punct', c)); i += 1
    return out
def recase(w, rnd):
    sig = ''
    if w[-1] in '$%&!#':
        w, sig = w[:-1], w[-1]
    k = rnd.randrange(4)
    if k == 0: r = w.upper()
    elif k == 1: r = w.lower()
    elif k == 2: r = w[:1].upper() + w[1:].lower()
    else: r = ''.join(c.upper() if rnd.random() < .5 else c.lower() for c in w)
    return r + sig

def case_variant(src, rnd, keepfirst=True):
    toks = lex(src)
    seen = set()
    out = []
    for k, t in toks:
        if k == 'word':
            low = t.lower().rstrip('$%&!#')
            if low in KW or (keepfirst and low in seen) or not keepfirst:
                t = recase(t, rnd)
            seen.add(low)
        elif k == 'num' and t[:1] == '&':
            t = t[0] + (t[1].upper() if rnd.random() < .5 else t[1].lower()) + t[2:]
        out.append(t)
    return ''.join(out)

SAFE_JOIN = {'print', 'dim', 'swap'}
def space_variant(src, rnd):
    toks = lex(src)
    out = []
    n = len(toks)
    def prev_sig(i):
        j = i - 1
        while j >= 0 and toks[j][0] == 'ws': j -= 1
        return toks[j] if j >= 0 else ('nl', '\n')
    def next_sig(i):
        j = i + 1
        while j < n and toks[j][0] == 'ws': j += 1
        return toks[j] if j < n else ('nl', '\n')
    linestart = True
    directive = False
    for i, (k, t) in enumerate(toks):
        if k == 'nl':
            linestart, directive = True, False
            out.append(t); continue
        if linestart and k == 'punct' and t == '#':
            directive = True
        if k == 'ws' and not linestart and not directive:
            a, b = prev_sig(i), next_sig(i)
            # leave out blanks around an operator where no token can merge
            removable = (a[0] in ('word', 'num', 'string') and b[0] == 'punct' and b[1] in ('=', '+', '-', '*', '<', '>', ',', '<>', '<=', '>=', '+=', '-=', ')')) \
                or (a[0] == 'punct' and a[1] in ('=', '+', '*', '<', '>', ',', '<>', '<=', '>=', '(') and b[0] in ('word', 'num'))
            if a[0] == 'word' and a[1].lower() in ('then', 'else', 'is', 'to', 'step', 'as', 'print', 'return') : removable = False
            if b[0] == 'word' and b[1].lower() in KW: removable = removable and a[1] in ('=', ',', '(')
            if a[1] == '-' or b[1] == '-' and a[0] == 'punct': removable = False
            r = rnd.random()
            if removable and r < .4: t = ''
            elif r < .7: t = '\t'
            elif r < .85: t = ' ' * rnd.randint(1, 4)
            # a continuation after a comma, with a comment after it
            if a[1] == ',' and b[0] in ('word', 'num', 'string') and rnd.random() < .3:
                t = ' _ \' carried on\n\t  '
        if k not in ('ws',):
            linestart = False
        out.append(t)
    text = ''.join(out)
    # join simple neighbouring statements with ':'
    lines = text.split('\n')
    res = []
    for ln in lines:
        w = ln.strip().split(' ')[0].split('\t')[0].lower()
        if res and w in SAFE_JOIN and rnd.random() < .3:
            pw = res[-1].strip().split(' ')[0].split('\t')[0].lower()
            if pw in SAFE_JOIN and "'" not in res[-1] and '"' not in res[-1] and not res[-1].rstrip().endswith('_'):
                res[-1] = res[-1] + ' : ' + ln.strip()
                continue
        res.append(ln)
    return '\n'.join(res)

def mutate(src, rnd):
    toks = lex(src)
    sig = [i for i, (k, t) in enumerate(toks) if k in ('word', 'num', 'string', 'punct')]
    if len(sig) < 3: return None, ''
    op = rnd.choice(['drop', 'dup', 'swap', 'trunc'])
    i = rnd.choice(sig)
    t = [x for _, x in toks]
    if op == 'drop': t[i] = ''
    elif op == 'dup': t[i] = t[i] + ' ' + t[i]
    elif op == 'swap':
        j = sig.index(i)
        if j + 1 >= len(sig): return None, ''
        k = sig[j + 1]
        t[i], t[k] = t[k], t[i]
    else:
        j = i
        while j < len(t) and toks[j][0] != 'nl': t[j] = ''; j += 1
    line = ''.join(x for _, x in toks[:i]).count('\n') + 1
    return ''.join(t), '%s@%d:%r' % (op, line, toks[i][1])

def prepare(vexa_path, tmp):
    base = vexa_path[:-5]
    fam = os.path.dirname(vexa_path)
    for f in os.listdir(fam):
        p = os.path.join(fam, f)
        if os.path.isfile(p): shutil.copy(p, tmp)
    if os.path.isdir(base + '.d'):
        shutil.copytree(base + '.d', tmp, dirs_exist_ok=True)
    return base

def build_args(base, tmp, name):
    args = [VEXA, name + '.vexa', '-o', 'prog']
    if os.path.exists(base + '.args'):
        args += [l for l in open(base + '.args').read().split('\n') if l]
    for f in os.listdir(tmp):
        if f.endswith('.c'):
            o = f[:-2] + ('_c.o' if f == name + '.c' else '.o')
            subprocess.run(['clang-19', '-c', f, '-o', o], cwd=tmp)
    if os.path.exists(base + '.c'):
        args.append(name + '_c.o')
    return args

def run_one(job):
    path, mode, count, seed = job
    base = path[:-5]; name = os.path.basename(base)
    if os.path.exists(base + '.needs') or os.path.exists(base + '.pending'): return None
    src = open(path, encoding='utf-8', errors='surrogateescape').read()
    rnd = random.Random('%s-%s-%d' % (path, mode, seed))
    tmp = tempfile.mkdtemp(prefix='vexa-sweep-')
    try:
        base = prepare(path, tmp)
        if mode in ('case', 'space', 'both'):
            if mode == 'case': v = case_variant(src, rnd)
            elif mode == 'space': v = space_variant(src, rnd)
            else: v = space_variant(case_variant(src, rnd), rnd)
            open(os.path.join(tmp, name + '.vexa'), 'w', encoding='utf-8', errors='surrogateescape').write(v)
            env = dict(os.environ, VEXA_CLANG='')
            try:
                b = subprocess.run(build_args(base, tmp, name), cwd=tmp, capture_output=True, text=True, errors='replace', timeout=300, env=env)
            except subprocess.TimeoutExpired:
                return (path, mode, seed, 'BUILD HANG', '', v)
            if b.returncode != 0:
                return (path, mode, seed, 'BUILD FAIL %d' % b.returncode, b.stderr[:3000], v)
            inp = base + '.in' if os.path.exists(base + '.in') else '/dev/null'
            try:
                r = subprocess.run(['sh', '-c', './prog'], cwd=tmp, stdin=open(inp), capture_output=True, timeout=60)
            except subprocess.TimeoutExpired:
                return (path, mode, seed, 'RUN HANG', '', v)
            want = open(base + '.out', 'rb').read()
            code = int(open(base + '.exit').read()) if os.path.exists(base + '.exit') else 0
            if r.stdout != want or r.returncode != code:
                import difflib
                d = ''.join(difflib.unified_diff(want.decode(errors='replace').splitlines(1), r.stdout.decode(errors='replace').splitlines(1), n=0))
                return (path, mode, seed, 'OUTPUT %d' % r.returncode, d[:3000], v)
            return None
        else:
            res = []
            src = space_variant(case_variant(src, rnd), rnd)
            for _ in range(count):
                v, what = mutate(src, rnd)
                if v is None: continue
                open(os.path.join(tmp, name + '.vexa'), 'w', encoding='utf-8', errors='surrogateescape').write(v)
                args = build_args(base, tmp, name)
                args = [VEXA, '--frontend-only'] + args[1:2] + [a for a in args[4:] if not a.endswith('.o')]
                try:
                    b = subprocess.run(args, cwd=tmp, capture_output=True, text=True, errors='replace', timeout=60)
                except subprocess.TimeoutExpired:
                    res.append((path, what, 'HANG', '', v)); continue
                err = b.stderr
                flags = []
                if b.returncode not in (0, 1): flags.append('RC%d' % b.returncode)
                if 'internal' in err.lower(): flags.append('ICE')
                errs = re.findall(r'^(\S+)\((\d+),(\d+)\): error (VXA\d+): (.*)$', err, re.M)
                if b.returncode == 1 and not errs: flags.append('NOERRLINE')
                if b.returncode == 0 and errs: flags.append('ERR_BUT_0')
                if len(errs) > 1: flags.append('MULTI%d' % len(errs))
                lines = v.split('\n')
                for f, l, c, code, msg in errs:
                    if os.path.basename(f) == name + '.vexa':
                        l, c = int(l), int(c)
                        if l > len(lines) + 1 or (l <= len(lines) and c > len(lines[l - 1].expandtabs(8)) + 2): flags.append('BADPLACE')
                    for q in re.findall(r"'([A-Za-z_][A-Za-z0-9_]*)'", msg):
                        if q.lower() not in KW and q not in v and q.lower() in v.lower(): flags.append('CASE:' + q)
                if flags: res.append((path, what, ' '.join(flags), err[:4000], v))
            return res or None
    finally:
        shutil.rmtree(tmp, ignore_errors=True)



def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('mode', choices=['case', 'space', 'both', 'mutate'])
    ap.add_argument('--only', default='', help='a part of the path, as sweep/ or bank')
    ap.add_argument('--count', type=int, default=20, help='slips per program (mutate)')
    ap.add_argument('--seed', type=int, default=1)
    ap.add_argument('--out', default='sweep-findings.txt')
    ap.add_argument('-j', type=int, default=4)
    a = ap.parse_args()
    progs = sorted(p for p in glob.glob(os.path.join(ROOT, 'tests/programs/**/*.vexa'), recursive=True)
                   if '.d/' not in p and a.only in p)
    jobs = [(p, a.mode, a.count, a.seed) for p in progs]
    found = 0
    with open(a.out, 'w', encoding='utf-8', errors='replace') as out, cf.ProcessPoolExecutor(a.j) as ex:
        for r in ex.map(run_one, jobs):
            for f in (r if a.mode == 'mutate' else [r]) if r else []:
                found += 1
                path, what, flags, err, text = f if a.mode == 'mutate' else (f[0], '', f[3], f[4], f[5])
                print(os.path.relpath(path, ROOT), what, flags, flush=True)
                out.write('===== %s %s %s\n%s\n----- source\n%s\n' % (os.path.relpath(path, ROOT), what, flags, err, text))
    print('found', found, '; details in', a.out)


if __name__ == '__main__':
    main()
