#!/usr/bin/env python3
"""Mutation runner: plants one-line faults in product code, one at a time, and
tells which of them the tests catch.

    scripts/mutate.py [--seed N] [--count N] [--folder F]... [--skip N] [--jobs N] [--sessions N] [--list]

It works on a copy of the committed sources in build/mutate/src, with build
trees of its own (build/mutate/native, under the sanitizers, and
build/mutate/win32), so neither the
work tree nor the trees `make test` uses ever see a mutant. Each mutant is
built incrementally in both trees; the tests whose programs (or the binaries
they load) the mutant changed run, natively first, then under Wine in a few
private sessions side by side; the first failure catches it. The soak test is
left out: it takes minutes and runs what the window tests run.
"""
import argparse
import fcntl
import json
import os
import random
import re
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
WORK = ROOT / "build" / "mutate"
SRC = WORK / "src"
TREES = {"native": WORK / "native", "win32": WORK / "win32"}
EQUIVALENTS = ROOT / "scripts" / "mutate-equivalents.txt"
LEFT_OUT = re.compile(r"\.test_soak$")
# Folders beside the product's that hold no product code.
NOT_PRODUCT = {"build", "bench", "cmake", "fuzz", "hostsim", "release", "scripts", "tests"}
SHARD_SECONDS = 20   # a Windows test program longer than this is split into shards
TIMEOUT_ROUNDS = 3   # a mutant's time-outs that the unmutated tests share, before it is left undecided


def run(cmd, **kw):
    return subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, **kw)


# ---------------------------------------------------------------- the sources

def product_folders():
    """Every top folder with a CMakeLists.txt that is not tests or tooling; ui/ by its subfolders."""
    folders = []
    for top in sorted(p for p in ROOT.iterdir() if p.is_dir() and not p.name.startswith(".")):
        if top.name in NOT_PRODUCT or not (top / "CMakeLists.txt").exists():
            continue
        subs = sorted(s for s in top.iterdir() if s.is_dir() and (s / "CMakeLists.txt").exists())
        folders += [f"{top.name}/{s.name}" for s in subs] if top.name == "ui" else [top.name]
    return folders


def tracked_files():
    out = subprocess.run(["git", "-C", str(ROOT), "ls-files", "-z"], stdout=subprocess.PIPE, check=True).stdout
    return [f for f in out.decode().split("\0") if f]


def sync_copy():
    """Makes build/mutate/src hold exactly the tracked files; only files that differ are written,
    so the build trees rebuild only what changed since the last run."""
    files = tracked_files()
    for name in files:
        source, copy = ROOT / name, SRC / name
        data = source.read_bytes()
        if not copy.exists() or copy.read_bytes() != data:
            copy.parent.mkdir(parents=True, exist_ok=True)
            copy.write_bytes(data)
            copy.chmod(source.stat().st_mode)
    wanted = set(files)
    for path in SRC.rglob("*"):
        if path.is_file() and str(path.relative_to(SRC)) not in wanted:
            path.unlink()


# ------------------------------------------------------------ mutation sites

def mask_code(text):
    """The text with comments, string and character literals and preprocessor lines blanked out,
    so that the operators below only ever see code; positions are kept."""
    out, i, n = list(text), 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            while i < n and not (text[i] == "\n" and text[i - 1] != "\\"):
                if text[i] != "\n":  # a continued line keeps its line break, so lines stay in step
                    out[i] = " "
                i += 1
            continue
        if c == "\n":
            line_start = True
            i += 1
            continue
        if not c.isspace():
            line_start = False
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                out[i] = " "
                i += 1
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            for j in range(i, end):
                if out[j] != "\n":
                    out[j] = " "
            i = end
        elif c in "\"'" and not (c == "'" and i > 0 and text[i - 1].isalnum()):
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            for k in range(i + 1, min(j, n)):
                out[k] = " "
            i = j + 1
        else:
            i += 1
    return "".join(out)


def matching_paren(line, start):
    depth = 0
    for i in range(start, len(line)):
        if line[i] == "(":
            depth += 1
        elif line[i] == ")":
            depth -= 1
            if depth == 0:
                return i
    return -1


def top_level_split(text, separators):
    """Splits at the separators that stand outside brackets: [(start, end), ...] of the parts."""
    parts, depth, start, i = [], 0, 0, 0
    while i < len(text):
        c = text[i]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif depth == 0:
            for sep in separators:
                if text.startswith(sep, i):
                    parts.append((start, i))
                    start = i + len(sep)
                    i = start - 1
                    break
        i += 1
    parts.append((start, len(text)))
    return parts


KEYWORDS = {"if", "while", "for", "switch", "return", "sizeof", "catch", "static_cast", "reinterpret_cast",
            "const_cast", "dynamic_cast", "decltype", "alignof", "static_assert", "throw", "new", "delete",
            "else", "case", "do", "operator", "noexcept", "alignas", "defined", "offsetof"}
BOUNDARY = {"<": "<=", "<=": "<", ">": ">=", ">=": ">"}
TABLE_ROW = re.compile(r"^\s*(\{?\s*(0x[0-9A-Fa-f]+|\d+)[uUlL]*\s*\}?\s*,\s*){3,}")
CALL_STATEMENT = re.compile(r"^(?:[A-Za-z_]\w*(?:::|\.|->))*[A-Za-z_]\w*\s*(?:<[^;]*>)?\s*\(.*\)\s*;$")
INTEGER = re.compile(r"(?<![\w.])(\d+)([uUlL]*)(?![\w.])")
DECLARED = re.compile(r"^(const\s+)?[A-Za-z_][\w:<>]*\s*[*&]*\s+[A-Za-z_]\w*$")
# A parameter as this code writes one: `Type name`, `const Type& name`, `Type* name`.
PARAMETER = re.compile(r"^(const\s+)?(?!sizeof\b)[A-Za-z_][\w:<>]*(?:[*&]+\s+|\s+)[A-Za-z_]\w*$")
CONDITION = re.compile(r"\b(if|while)\s*\(")


def declares_parameters(statement):
    """Whether `name(...);` declares a function (a constructor in a class, say) rather than calls
    one: an argument that reads as a type and a name."""
    open_at = statement.index("(")
    args = statement[open_at + 1:matching_paren(statement, open_at)]
    return any(PARAMETER.search(args[a:b].strip()) for a, b in top_level_split(args, [","]))


def sites_in_line(code, original, previous):
    """The mutations one line offers: (operator, start, end, replacement). Positions are found in
    the masked code; the text put in comes from the original line."""
    sites = []
    for m in re.finditer(r"(?<=\s)(<=|>=|<|>)(?=\s)", code):
        sites.append(("boundary", m.start(), m.end(), BOUNDARY[m.group()]))
    for m in CONDITION.finditer(code):
        open_at = m.end() - 1
        close = matching_paren(code, open_at)
        if close < 0 or "constexpr" in code[m.start():open_at]:
            continue
        cond, text = code[open_at + 1:close], original[open_at + 1:close]
        sites.append(("negate", open_at + 1, close, "!(" + text + ")"))
        for sep, other in (("&&", "||"), ("||", "&&")):
            parts = [text[a:b].strip() for a, b in top_level_split(cond, [sep])]
            if len(parts) > 1 and not any(other in t for t in parts):
                for k in range(len(parts)):
                    kept = f" {sep} ".join(parts[:k] + parts[k + 1:])
                    sites.append(("drop-operand", open_at + 1, close, kept))
    stripped = code.strip()
    if (CALL_STATEMENT.match(stripped) and previous.rstrip().endswith((";", "{", "}", ")", ":", "else"))
            and stripped.split("(")[0].strip() not in KEYWORDS and matching_paren(stripped, stripped.index("(")) == len(stripped.rstrip(";").rstrip()) - 1
            and not declares_parameters(stripped)):
        start = code.index(stripped)
        sites.append(("drop-call", start, start + len(stripped), "{}"))
    for m in re.finditer(r"(?<![\w:])((?:[A-Za-z_]\w*::)*[A-Za-z_]\w*)\s*\(", code):
        name, before = m.group(1), code[:m.start()].rstrip()
        if name.split("::")[-1] in KEYWORDS or before.endswith("]"):
            continue
        word = re.search(r"([A-Za-z_]\w*)\s*[*&]*$", before)
        if word and word.group(1) not in {"return", "else", "case", "throw"}:
            continue  # a declaration: a type stands before the name
        open_at = m.end() - 1
        close = matching_paren(code, open_at)
        if close < 0:
            continue
        args = code[open_at + 1:close]
        parts = top_level_split(args, [","])
        texts = [original[open_at + 1 + a:open_at + 1 + b].strip() for a, b in parts]
        after = code[close + 1:].strip()
        if (len(parts) < 2 or any(not t or DECLARED.search(t) or re.search(r"(?<![=!<>])=(?!=)", t) for t in texts)
                or after in ("", "const", "override", "{", "const {", "noexcept")):
            continue  # a parameter list, not arguments
        for k in range(len(parts) - 1):
            if texts[k] != texts[k + 1]:
                a, b = parts[k][0] + open_at + 1, parts[k + 1][1] + open_at + 1
                sites.append(("swap-args", a, b, " " + texts[k + 1] + ", " + texts[k] if k else
                              texts[k + 1] + ", " + texts[k]))
    if not TABLE_ROW.match(code):
        for m in INTEGER.finditer(code):
            value = int(m.group(1))
            for new in ([value + 1, value - 1] if value else [1]):
                sites.append(("off-by-one", m.start(1), m.end(1), str(new)))
    return sites


def mutation_sites(folder):
    """The places in a folder of the work tree (which holds what is committed: it is clean)."""
    sites = []
    for path in sorted((ROOT / folder).rglob("*")):
        if path.suffix not in (".cpp", ".h") or path.is_dir():
            continue
        text = path.read_text(encoding="latin-1")
        lines, code_lines = text.split("\n"), mask_code(text).split("\n")
        previous, in_assert = ";", False
        for number, code in enumerate(code_lines):
            # A static_assert checks at compile time what the format fixes: a mutant there does not build.
            in_assert = in_assert or "static_assert" in code
            if in_assert:
                in_assert = ";" not in code
                continue
            for op, start, end, replacement in sites_in_line(code, lines[number], previous):
                original = lines[number]
                mutated = original[:start] + replacement + original[end:]
                if mutated != original:
                    sites.append({"folder": folder, "file": str(path.relative_to(ROOT)), "line": number + 1,
                                  "op": op, "original": original, "mutated": mutated})
            if code.strip():
                previous = code
    return sites


def choose_mutants(folders, count, seed):
    """Round robin over the folders, an operator drawn evenly among those a folder offers, then a site."""
    rng = random.Random(seed)
    pools = {f: {} for f in folders}
    for f in folders:
        for site in mutation_sites(f):
            pools[f].setdefault(site["op"], []).append(site)
    order = [f for f in folders if pools[f]]
    rng.shuffle(order)
    chosen = []
    while len(chosen) < count and any(pools[f] for f in order):
        for f in order:
            if len(chosen) == count or not pools[f]:
                continue
            ops = sorted(pools[f])
            op = rng.choice(ops)
            site = pools[f][op].pop(rng.randrange(len(pools[f][op])))
            if not pools[f][op]:
                del pools[f][op]
            chosen.append(site)
    return chosen


def load_equivalents():
    known = {}
    if EQUIVALENTS.exists():
        for line in EQUIVALENTS.read_text().splitlines():
            if line.strip() and not line.startswith("#"):
                file, mutated, why = line.split("\t")
                known[(Path(file).name, mutated.strip())] = why
    return known


# ---------------------------------------------------------------- the builds

def configure(tree):
    build = TREES[tree]
    query = build / ".cmake" / "api" / "v1" / "query" / "codemodel-v2"
    query.parent.mkdir(parents=True, exist_ok=True)
    query.touch()
    cmd = ["cmake", "-G", "Ninja", "-S", str(SRC), "-B", str(build), "-DCMAKE_BUILD_TYPE=RelWithDebInfo"]
    if tree == "win32":
        cmd.append(f"-DCMAKE_TOOLCHAIN_FILE={SRC}/cmake/toolchain-mingw32.cmake")
    else:
        # Under the sanitizers, a mutant that reads or writes past a block or leaks one fails here.
        cmd.append("-DQM_SANITIZE=ON")
    result = run(cmd)
    if result.returncode:
        sys.exit(f"mutate: cmake failed for {build}:\n{result.stdout}")


def build(tree, jobs):
    """Builds one tree; the compiler's complaint when it fails, None when it built."""
    result = run(["ninja", "-C", str(TREES[tree]), "-j", str(jobs)])
    return result.stdout if result.returncode else None


def ninja_outputs(tree):
    out = run(["ninja", "-C", str(TREES[tree]), "-t", "targets", "all"]).stdout
    return {TREES[tree] / line.split(": ")[0] for line in out.splitlines() if ": " in line}


def target_inputs(tree):
    """For each target's artifact, the artifacts of everything it depends on, itself included."""
    reply = TREES[tree] / ".cmake" / "api" / "v1" / "reply"
    index = json.loads(max(reply.glob("index-*.json")).read_text())
    model = json.loads((reply / index["reply"]["codemodel-v2"]["jsonFile"]).read_text())
    targets = {}
    for t in model["configurations"][0]["targets"]:
        data = json.loads((reply / t["jsonFile"]).read_text())
        targets[t["id"]] = data
    closure = {}

    def deps(tid, seen):
        for d in targets[tid].get("dependencies", []):
            if d["id"] not in seen:
                seen.add(d["id"])
                deps(d["id"], seen)
        return seen

    for tid, data in targets.items():
        paths = {TREES[tree] / a["path"] for t in deps(tid, {tid}) for a in targets[t].get("artifacts", [])}
        for a in data.get("artifacts", []):
            closure[TREES[tree] / a["path"]] = paths
    return closure


class Test:
    """One ctest test: what it runs, the built files it uses, the folder of tests it belongs to."""

    def __init__(self, tree, data, source, artifacts):
        self.tree, self.name, self.source = tree, data["name"], Path(source)
        self.props = {p["name"]: p["value"] for p in data.get("properties", [])}
        command = [Path(c) for c in data["command"]]
        self.folders = {c for c in command[1:] if c.is_dir() and c.is_relative_to(WORK)}
        self.program = next((c for c in command if c in artifacts), None)
        self.gtest = self.program is not None and self.program.suffix in ("", ".exe")
        self.inputs = set(artifacts.get(self.program, set()))
        for c in command[1:]:
            if c.is_absolute() and c.is_relative_to(WORK) and c != self.program:
                self.inputs |= set(p for p in c.rglob("*") if p.is_file()) if c.is_dir() else {c}
        self.seconds = None  # measured by the run without a mutant


def tests_of(tree, artifacts):
    out = run(["ctest", "--test-dir", str(TREES[tree]), "--show-only=json-v1"]).stdout
    data = json.loads(out)
    files = data["backtraceGraph"]["files"]
    nodes = data["backtraceGraph"]["nodes"]
    tests = []
    for t in data["tests"]:
        if LEFT_OUT.search(t["name"]):
            continue
        node, source = t.get("backtrace"), ""
        while isinstance(node, int):
            if "/tests/" in files[nodes[node]["file"]]:
                source = files[nodes[node]["file"]]
                break
            node = nodes[node].get("parent")
        tests.append(Test(tree, t, source, artifacts))
    return tests


def stamps(paths):
    result = {}
    for p in paths:
        try:
            result[p] = p.stat().st_mtime_ns
        except FileNotFoundError:
            result[p] = None
    return result


# ------------------------------------------------------- the Windows sessions

class Sessions:
    """A few private displays, each with a Wine server on a prefix of its own, opened by the
    project's session script; each Windows test job runs in one of them."""

    def __init__(self, count):
        self.procs, self.envs = [], []
        for k in range(count):
            folder = WORK / f"session{k}"
            p = subprocess.Popen(["bash", "-c", '. "$1/scripts/wine-session.sh" && wine_session_start "$2" && '
                                  'echo "$DISPLAY" && read -r _', "session", str(SRC), str(folder)],
                                 stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
            self.procs.append(p)
            self.envs.append(folder)
        for k, p in enumerate(self.procs):
            display = p.stdout.readline().strip()
            if not display:
                self.close()
                sys.exit("mutate: a Wine session did not start")
            env = dict(os.environ, DISPLAY=display, WINEPREFIX=str(self.envs[k] / "wine"), WINEDEBUG="-all",
                       WINEDLLOVERRIDES="mscoree,mshtml=")
            self.envs[k] = env

    def reset(self, k):
        """Ends whatever a killed job left in session k and sets its Wine server up again as the
        session script does, so that the Wine services it starts hold none of our pipes."""
        subprocess.run(["bash", "-c", '. "$1/scripts/wine-session.sh" && wineserver -k; wineserver -w; '
                        'wine_prefix_setup "$2" && wineserver -p', "reset", str(SRC), str(WORK / f"session{k}")],
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       env=self.envs[k])

    def close(self):
        for p in self.procs:
            if p.poll() is None:
                p.stdin.close()
        for p in self.procs:
            p.wait()


# ---------------------------------------------------------------- the tests

class Job:
    """Tests run by one ctest call, one after the other: a test program or one shard of it, or
    tests that share a fixture or a folder they work in."""

    def __init__(self, tests, shard=0, shards=1):
        self.tests, self.shard, self.shards = tests, shard, shards
        self.tree = tests[0].tree
        self.proc, self.started, self.session, self.timed_out = None, 0.0, None, False

    def name(self):
        names = " ".join(t.name for t in self.tests)
        return f"{names} (shard {self.shard + 1} of {self.shards})" if self.shards > 1 else names

    def start(self, env, session):
        names = "|".join(re.escape(t.name) for t in self.tests)
        cmd = ["ctest", "--test-dir", str(TREES[self.tree]), "-R", f"^({names})$", "--output-on-failure"]
        env = dict(env or os.environ)
        if self.shards > 1:
            env.update(GTEST_TOTAL_SHARDS=str(self.shards), GTEST_SHARD_INDEX=str(self.shard))
        self.session, self.started = session, time.monotonic()
        self.log = tempfile.TemporaryFile("w+", errors="replace")  # a mutant may print any bytes
        self.proc = subprocess.Popen(cmd, env=env, stdout=self.log, stderr=subprocess.STDOUT,
                                     stdin=subprocess.DEVNULL, start_new_session=True)

    def limit(self):
        """A test that takes far longer than the slowest it took unmutated in this run is stopped
        (whether that caught the mutant, the tests run without it tell); unmeasured (the run
        without a mutant), a test has as long as make test gives it."""
        if any(t.seconds is None for t in self.tests):
            return 600
        return 60 + 4 * sum(t.seconds for t in self.tests) / self.shards

    def measured(self, elapsed):
        """Takes the time of an unmutated run of this job into its tests' slowest."""
        for t in self.tests:
            t.seconds = max(t.seconds or 0, elapsed * self.shards / len(self.tests))

    def kill(self):
        if self.proc and self.proc.poll() is None:
            try:
                os.killpg(self.proc.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.proc.wait()

    def output(self):
        self.log.seek(0)
        return self.log.read()


def run_jobs(jobs, sessions, jobs_at_once, stop_at_failure=True):
    """Runs the jobs, Windows ones one per session, native ones up to jobs_at_once; returns the
    jobs that failed (the first only, when stopping at it)."""
    pending, running, failed = list(jobs), [], []
    free = list(range(len(sessions.envs))) if sessions else []
    try:
        while pending or running:
            for job in list(pending):
                if job.tree == "win32" and free:
                    k = free.pop(0)
                    job.start(sessions.envs[k], k)
                elif job.tree == "native" and sum(j.session is None for j in running) < jobs_at_once:
                    job.start(None, None)
                else:
                    continue
                pending.remove(job)
                running.append(job)
            time.sleep(0.2)
            for job in list(running):
                timed_out = time.monotonic() - job.started > job.limit()
                if job.proc.poll() is None and not timed_out:
                    continue
                if timed_out:
                    job.kill()
                    job.timed_out = True
                running.remove(job)
                if job.session is not None:
                    if timed_out:
                        sessions.reset(job.session)
                    free.append(job.session)
                job.elapsed = time.monotonic() - job.started
                if job.proc.returncode != 0:
                    failed.append(job)
                    if stop_at_failure:
                        return failed
    finally:
        for job in running:
            job.kill()
            if job.session is not None:
                sessions.reset(job.session)
    return failed


def groups_of(tests):
    """Tests that share a fixture or a folder of the build they work in run in one job, one after
    the other, as they would in one ctest run."""
    groups = []
    for t in tests:
        keys = set(t.props.get("FIXTURES_SETUP", [])) | set(t.props.get("FIXTURES_REQUIRED", [])) | t.folders
        joined = [g for g in groups if g[0] & keys and g[1][0].tree == t.tree]
        merged = (keys.union(*(g[0] for g in joined)), [u for g in joined for u in g[1]] + [t])
        groups = [g for g in groups if g not in joined] + [merged]
    return [g[1] for g in groups]


def plan_jobs(tests, own_folder, shard=True):
    """Native tests first, then the Windows ones: the mutated folder's own tests, longest first,
    then the rest; a long Windows test program is split into shards that run side by side."""
    names = {own_folder.replace("/", "_"), own_folder.split("/")[-1]} if own_folder else set()

    def key(group):
        return (group[0].tree != "native", not any(t.source.parent.name in names for t in group),
                -sum(t.seconds or 0 for t in group))

    jobs = []
    for group in sorted(groups_of(tests), key=key):
        seconds = sum(t.seconds or 0 for t in group)
        shards = 1
        if shard and len(group) == 1 and group[0].tree == "win32" and group[0].gtest:
            shards = max(1, min(3, -int(-seconds // SHARD_SECONDS)))
        jobs += [Job(group, k, shards) for k in range(shards)]
    return jobs


# -------------------------------------------------------------- the run

class Planted:
    """The source file with one mutant in it. Put back as it was, with its old time, the
    original leaves alone a tree that never built the mutant; a tree that did loses the
    outputs the mutant changed, which its next build (the next mutant's) makes again. On any
    other way out the original is written with a new time, so that both trees rebuild it."""

    def __init__(self, site):
        self.path = SRC / site["file"]
        self.original = self.path.read_bytes()
        self.times = (self.path.stat().st_atime_ns, self.path.stat().st_mtime_ns)
        lines = self.original.decode("latin-1").split("\n")
        assert lines[site["line"] - 1] == site["original"]
        lines[site["line"] - 1] = site["mutated"]
        self.mutated = "\n".join(lines).encode("latin-1")
        self.restored = False

    def __enter__(self):
        self.path.write_bytes(self.mutated)
        return self

    def put(self, mutated):
        """The mutant in or out for a while, with a new time, so that a build follows."""
        self.path.write_bytes(self.mutated if mutated else self.original)

    def restore(self, built):
        """built: for each tree that built the mutant, the outputs it changed."""
        self.path.write_bytes(self.original)
        os.utime(self.path, ns=self.times)
        for changed in built.values():
            for output in changed:
                output.unlink(missing_ok=True)
        self.restored = True

    def __exit__(self, *exc):
        if not self.restored:
            self.path.write_bytes(self.original)


def restore_state(snapshot):
    """Puts back the files that the tests write beside the programs (settings, state, demo libraries)."""
    for folder, files in snapshot.items():
        for path in folder.rglob("*"):
            if path.is_file() and path.suffix.lower() not in (".exe", ".dll", ".tsx") and path not in files:
                path.unlink()
        for path, data in files.items():
            if not path.exists() or path.read_bytes() != data:
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_bytes(data)


def take_state():
    folders = [WORK / "host", TREES["win32"] / "bin"]
    return {f: {p: p.read_bytes() for p in f.rglob("*")
                if p.is_file() and p.suffix.lower() not in (".exe", ".dll", ".tsx")} for f in folders}


def describe(site):
    return f"{site['file']}:{site['line']} {site['op']}: {site['original'].strip()}  ->  {site['mutated'].strip()}"


def table(results, folders):
    rows = ["| Folder | Planted | Did not build | Caught | Equivalent | Survived | Caught of non-equivalent |",
            "|---|---:|---:|---:|---:|---:|---:|"]
    total = {k: 0 for k in ("planted", "unbuilt", "caught", "equivalent", "survived")}
    for f in folders + ["all"]:
        mine = [r for r in results if f == "all" or r["folder"] == f]
        if not mine:
            continue
        c = {k: sum(r["result"] == k for r in mine) for k in ("unbuilt", "caught", "equivalent", "survived")}
        c["planted"] = len(mine)
        live = c["caught"] + c["survived"]
        score = f"{100 * c['caught'] / live:.0f} %" if live else "-"
        name = "**all**" if f == "all" else f"`{f}/`"
        rows.append(f"| {name} | {c['planted']} | {c['unbuilt']} | {c['caught']} | {c['equivalent']} | "
                    f"{c['survived']} | {score} |")
    return "\n".join(rows)


def affected_tests(tests, tree, changed):
    affected = [t for t in tests if t.tree == tree and t.inputs & changed]
    setups = {f for t in affected for f in t.props.get("FIXTURES_SETUP", [])}
    return affected + [t for t in tests if t.tree == tree and t not in affected and
                       setups & set(t.props.get("FIXTURES_REQUIRED", []))]


def passes_unmutated(job, planted, tree, sessions, jobs, state):
    """Runs a job that timed out on the mutant again without it, with the same time limit: on a
    loaded machine (a make test beside the run) a test can take several times its usual time, so
    a time-out catches the mutant only when the unmutated tests pass in time now. Either way their
    time joins the slowest measured, so that the next limit lies well beyond it. Gives whether they
    passed in time, and their time."""
    planted.put(False)
    build(tree, jobs)
    restore_state(state)
    again = Job(job.tests, job.shard, job.shards)
    failed = run_jobs([again], sessions, jobs)
    job.measured(again.elapsed)
    planted.put(True)
    build(tree, jobs)
    restore_state(state)
    return not failed, again.elapsed


def test_mutant(site, planted, tests, watched, outputs, sessions, jobs, state):
    """Builds the planted mutant tree by tree, natively first, and runs the tests it reaches
    there; a tree is built only while no test has caught it. Gives the result, what decided
    it, and the outputs each built tree changed."""
    built, ran = {}, 0
    for tree in TREES:
        before = stamps(watched[tree])
        failure = build(tree, jobs)
        after = stamps(watched[tree])
        changed = {p for p in watched[tree] if before[p] != after[p]}
        built[tree] = changed & outputs[tree]
        if failure:
            errors = [line for line in failure.splitlines() if "error" in line or "undefined reference" in line]
            if errors:
                return "unbuilt", f"did not build in {tree}: {errors[0][:200]}", built
            # Not the compiler: a step of the build that runs product code (the demo content) failed.
            step = next((line for line in failure.splitlines() if line.startswith("FAILED: ")), "FAILED: ?")
            return "caught", f"the {tree} build's step {step[8:][:120]} failed", built
        affected = affected_tests(tests, tree, changed | {SRC / site["file"]})
        ran += len(affected)
        for _ in range(TIMEOUT_ROUNDS):
            failed = run_jobs(plan_jobs(affected, site["folder"]), sessions, jobs)
            if not failed or not failed[0].timed_out:
                break
            job = failed[0]
            in_time, seconds = passes_unmutated(job, planted, tree, sessions, jobs, state)
            if in_time:
                return "caught", (f"{job.name()} timed out after {job.elapsed:.0f} s; unmutated it passes in "
                                  f"{seconds:.0f} s"), built
        else:
            return "survived", (f"undecided: {job.name()} timed out {TIMEOUT_ROUNDS} times, and so did it "
                                "unmutated: the machine is too busy to tell"), built
        if failed:
            # What failed, for telling a catch from a test that fails on a loaded machine.
            failures = [line for line in failed[0].output().splitlines() if "Failure" in line or "FAILED" in line]
            return "caught", f"{failed[0].name()} failed" + (f": {failures[0][:160]}" if failures else ""), built
    return "survived", f"{ran} tests ran" if ran else "no test program uses it", built


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--count", type=int, default=40)
    parser.add_argument("--folder", action="append", help="a product folder (repeatable); default: all")
    parser.add_argument("--skip", type=int, default=0,
                        help="leave out the first N mutants of the list: resumes a run stopped after N")
    parser.add_argument("--jobs", type=int, default=6, help="build and native test jobs (default 6)")
    parser.add_argument("--sessions", type=int, default=3, help="Wine sessions side by side (default 3)")
    parser.add_argument("--list", action="store_true", help="print the chosen mutants and stop")
    args = parser.parse_args()

    folders = product_folders()
    chosen_folders = [f.strip("/") for f in args.folder] if args.folder else folders
    for f in chosen_folders:
        if f not in folders:
            sys.exit(f"mutate: {f} is not one of the product folders: {' '.join(folders)}")
    dirty = run(["git", "-C", str(ROOT), "status", "--porcelain", "--untracked-files=no"]).stdout
    if dirty.strip():
        sys.exit("mutate: the work tree has uncommitted changes; the runner measures a commit, so commit "
                 "or stash them first:\n" + dirty)
    commit = run(["git", "-C", str(ROOT), "rev-parse", "--short", "HEAD"]).stdout.strip()

    mutants = choose_mutants(chosen_folders, args.count, args.seed)
    if args.list:
        for i, site in enumerate(mutants, 1):
            print(f"{i:3}. {describe(site)}")
        return 0
    WORK.mkdir(parents=True, exist_ok=True)
    lock = open(WORK / "lock", "w")
    try:
        fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
    except BlockingIOError:
        sys.exit(f"mutate: another run is using {WORK}")
    sync_copy()

    def stop(signum, frame):
        raise KeyboardInterrupt
    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGHUP, stop)

    start = time.monotonic()
    print(f"mutate: commit {commit}, seed {args.seed}, {len(mutants)} mutants; building the trees in {WORK}",
          flush=True)
    for tree in TREES:
        configure(tree)
    for tree in TREES:
        failure = build(tree, args.jobs)
        if failure:
            sys.exit("mutate: the unmutated sources do not build:\n" + failure[-3000:])
    outputs = {tree: ninja_outputs(tree) for tree in TREES}
    artifacts = {}
    tests = []
    for tree in TREES:
        closure = target_inputs(tree)
        artifacts.update(closure)
        tests += tests_of(tree, closure)
    watched = {tree: outputs[tree].union(*(t.inputs for t in tests if t.tree == tree)) for tree in TREES}
    state = take_state()
    known = load_equivalents()
    sessions = Sessions(args.sessions)
    results = []
    log_path = WORK / f"seed-{args.seed}.log"
    try:
        baseline = plan_jobs(tests, None, shard=False)
        failed = run_jobs(baseline, sessions, args.jobs, stop_at_failure=False)
        if failed:
            for job in failed:
                print(job.output()[-3000:])
            sys.exit("mutate: these tests fail without a mutant: " + " ".join(j.name() for j in failed))
        for job in baseline:
            for t in job.tests:
                t.seconds = job.elapsed / len(job.tests)
        restore_state(state)
        print(f"mutate: {len(tests)} tests pass unmutated ({time.monotonic() - start:.0f} s so far)", flush=True)

        with open(log_path, "w") as log:
            log.write(f"commit {commit}, seed {args.seed}\n")
            for i, site in enumerate(mutants, 1):
                if i <= args.skip:
                    continue
                began = time.monotonic()
                with Planted(site) as planted:
                    result, detail, built = test_mutant(site, planted, tests, watched, outputs, sessions, args.jobs,
                                                        state)
                    key = (Path(site["file"]).name, site["mutated"].strip())  # a file keeps its name when it moves
                    if result == "survived" and key in known:
                        result, detail = "equivalent", known[key]
                    planted.restore(built)
                restore_state(state)
                site = dict(site, result=result, detail=detail)
                results.append(site)
                line = f"[{i}/{len(mutants)}] {result:10} {describe(site)}  ({detail}, {time.monotonic() - began:.0f} s)"
                print(line, flush=True)
                log.write(line + "\n")
                log.flush()
    except KeyboardInterrupt:
        print("\nmutate: interrupted; the sources are as committed", file=sys.stderr)
        interrupted = True
    else:
        interrupted = False
    finally:
        sessions.close()
        for tree in TREES:
            if build(tree, args.jobs):
                print(f"mutate: the sources as committed do not build in {TREES[tree]}", file=sys.stderr)

    minutes = (time.monotonic() - start) / 60
    print(f"\nSeed {args.seed}, {len(results)} of {len(mutants)} mutants, commit {commit}, {minutes:.0f} minutes:\n")
    print(table(results, folders))
    survivors = [r for r in results if r["result"] == "survived"]
    if survivors:
        print("\nSurvivors:")
        for r in survivors:
            print("  " + describe(r))
    print(f"\nlog: {log_path}")
    return 130 if interrupted else 0


if __name__ == "__main__":
    sys.exit(main())
