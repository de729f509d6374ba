#!/usr/bin/env python3
"""The tree's two checks, run by `make lint`: clang-format over every C++ file of the tree and
clang-tidy (the checks in .clang-tidy) over every source file the default build compiles.

A source file that clang-tidy passed is remembered, keyed by its content, the content of every
header of the tree it includes (through other headers too), its compile command, .clang-tidy
and the versions of clang-tidy and the compiler; it is checked again only when one of these
changes. Paths inside the checkout are keyed relative to it, so every checkout on the machine
(worktrees, a clean CI checkout) shares what passed. The memory lives in $RAMPARTS_LINT_CACHE,
else $XDG_CACHE_HOME/ramparts/lint, else ~/.cache/ramparts/lint; an entry unused for 30 days
is dropped. System headers are not part of the key: a new compiler version changes the key, a
header changed by hand under /usr does not.

Usage: scripts/lint.py [-j JOBS] [PATH...]   (paths narrow both checks to files under them)
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FOLDERS = ("platform", "Classes", "src", "tests", "bench", "fuzz")
COMPILE_DB = os.path.join(ROOT, "build", "default", "compile_commands.json")
CACHE_DIR = os.environ.get("RAMPARTS_LINT_CACHE") or os.path.join(
    os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"), "ramparts", "lint")
UNUSED_DAYS = 30
INCLUDE = re.compile(rb'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
FINDING = re.compile(r"^(/[^:]+):\d+:\d+: (warning|error): .*\[[\w.,-]+\]$")


def tree_files(paths):
    listed = subprocess.run(
        ["git", "ls-files", "--cached", "--others", "--exclude-standard", "--", *FOLDERS],
        cwd=ROOT, check=True, capture_output=True, text=True).stdout.splitlines()
    files = [os.path.join(ROOT, name) for name in listed if name.endswith((".cpp", ".h"))]
    return [f for f in files if os.path.exists(f) and wanted(f, paths)]


def wanted(path, paths):
    return not paths or any(path == p or path.startswith(p.rstrip("/") + "/") for p in paths)


def check_format(files, jobs):
    chunks = [files[i:i + 40] for i in range(0, len(files), 40)]

    def run(chunk):
        return subprocess.run(["clang-format", "--dry-run", "--Werror", *chunk],
                              capture_output=True, text=True)

    unformatted, failures = set(), 0
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for result in pool.map(run, chunks):
            found = set(re.findall(r"^(/[^:\n]+):\d+:\d+: (?:warning|error):", result.stderr,
                                   re.MULTILINE))
            unformatted |= found
            if result.returncode and not found:
                failures += 1
                print(f"clang-format failed:\n{result.stderr}", file=sys.stderr)
    for path in sorted(unformatted):
        print(f"clang-format: {os.path.relpath(path, ROOT)} is not formatted "
              f"(clang-format -i {os.path.relpath(path, ROOT)})")
    return len(unformatted) + failures


def compile_units(paths):
    if not os.path.exists(COMPILE_DB):
        sys.exit(f"lint: {os.path.relpath(COMPILE_DB, ROOT)} is missing "
                 "(cmake --preset default writes it)")
    with open(COMPILE_DB) as db:
        entries = json.load(db)
    units = {}
    for entry in entries:
        path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
        inside = os.path.relpath(path, ROOT).split(os.sep)[0] in FOLDERS
        # A file compiled twice (the fuzz targets, once per driver) is checked once.
        if inside and path not in units and wanted(path, paths):
            units[path] = entry
    return units


def command_of(entry):
    args = entry.get("arguments") or shlex.split(entry["command"])
    kept, skip = [], False
    for arg in args:
        if skip:
            skip = False
        elif arg == "-o":
            skip = True
        else:
            kept.append(arg)
    return kept


def include_dirs(args):
    dirs = []
    for i, arg in enumerate(args):
        if arg in ("-I", "-isystem", "-iquote") and i + 1 < len(args):
            dirs.append(args[i + 1])
        elif arg.startswith("-I") and len(arg) > 2:
            dirs.append(arg[2:])
    return dirs


class HeaderScan:
    """The tree's headers a file includes, directly or through others, found as the compiler
    finds quoted includes: beside the including file first, then along the include path."""

    def __init__(self):
        self.includes = {}

    def direct(self, path, dirs):
        key = (path, tuple(dirs))
        if key not in self.includes:
            with open(path, "rb") as source:
                names = INCLUDE.findall(source.read())
            found = []
            for name in names:
                for base in (os.path.dirname(path), *dirs):
                    candidate = os.path.normpath(os.path.join(base, name.decode()))
                    if candidate.startswith(ROOT + os.sep) and os.path.isfile(candidate):
                        found.append(candidate)
                        break
            self.includes[key] = found
        return self.includes[key]

    def closure(self, path, dirs):
        seen, stack = set(), [path]
        while stack:
            for header in self.direct(stack.pop(), dirs):
                if header not in seen:
                    seen.add(header)
                    stack.append(header)
        return sorted(seen)


def file_digest(path, memo):
    if path not in memo:
        with open(path, "rb") as source:
            memo[path] = hashlib.sha256(source.read()).hexdigest()
    return memo[path]


def unit_keys(units, salt):
    scan, memo, keys = HeaderScan(), {}, {}
    for path, entry in units.items():
        args = command_of(entry)
        key = hashlib.sha256(salt)
        key.update("\0".join(args).replace(ROOT, "<root>").encode())
        for part in (path, *scan.closure(path, include_dirs(args))):
            key.update(f"\0{os.path.relpath(part, ROOT)}\0{file_digest(part, memo)}".encode())
        keys[path] = key.hexdigest()
    return keys


def tidy_salt():
    version = subprocess.run(["clang-tidy", "--version"], check=True, capture_output=True,
                             text=True).stdout
    compiler = subprocess.run(["c++", "--version"], capture_output=True, text=True).stdout
    with open(os.path.join(ROOT, ".clang-tidy"), "rb") as config:
        return version.encode() + compiler.encode() + config.read()


def run_tidy(path):
    result = subprocess.run(
        ["clang-tidy", "--quiet", "-p", os.path.dirname(COMPILE_DB), path],
        cwd=ROOT, capture_output=True, text=True)
    return result.returncode, result.stdout, result.stderr


def report_blocks(output):
    """Splits clang-tidy's output into findings (a warning line with its notes and excerpts),
    keeping only those in the tree's own files."""
    blocks, current = [], None
    for line in output.splitlines():
        match = FINDING.match(line)
        if match:
            current = [line] if match.group(1).startswith(ROOT + os.sep) else None
            if current is not None:
                blocks.append(current)
        elif current is not None:
            current.append(line)
    return ["\n".join(block) for block in blocks]


def passed_before(key):
    entry = os.path.join(CACHE_DIR, key)
    try:
        os.utime(entry)  # in use: kept from the pruning of unused entries
        return True
    except FileNotFoundError:
        return False


def prune_unused():
    cutoff = time.time() - UNUSED_DAYS * 86400
    for name in os.listdir(CACHE_DIR):
        entry = os.path.join(CACHE_DIR, name)
        try:
            if os.path.getmtime(entry) < cutoff:
                os.remove(entry)
        except FileNotFoundError:
            pass  # another checkout's run pruned it first


def check_tidy(units, jobs):
    keys = unit_keys(units, tidy_salt())
    os.makedirs(CACHE_DIR, exist_ok=True)
    todo = [p for p in units if not passed_before(keys[p])]
    print(f"clang-tidy: {len(units)} source files, {len(units) - len(todo)} unchanged since "
          f"they passed, checking {len(todo)} on {jobs} jobs", flush=True)
    findings, failed = {}, []
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for path, (code, out, err) in zip(todo, pool.map(run_tidy, todo)):
            blocks = report_blocks(out)
            for block in blocks:
                findings.setdefault(block.splitlines()[0], block)
            if code != 0 and not blocks:
                failed.append(path)
                print(f"clang-tidy failed on {os.path.relpath(path, ROOT)}:\n{err}{out}")
            elif not blocks:
                open(os.path.join(CACHE_DIR, keys[path]), "w").close()
    prune_unused()
    for first in sorted(findings):
        print(findings[first].replace(ROOT + os.sep, ""))
    return len(findings) + len(failed)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count() or 2)
    parser.add_argument("paths", nargs="*")
    options = parser.parse_args()
    paths = [os.path.abspath(p) for p in options.paths]
    jobs = max(1, options.jobs)

    unformatted = check_format(tree_files(paths), jobs)
    problems = check_tidy(compile_units(paths), jobs)
    if unformatted or problems:
        print(f"lint: {unformatted} files to format, {problems} clang-tidy findings")
        return 1
    print("lint: clean")
    return 0


if __name__ == "__main__":
    sys.exit(main())
