#!/usr/bin/env python3
"""The game's modules as layers: who includes whom, and whether that keeps to the order.

  tools/layers.py matrix [SRC]   the from->to counts of #include lines between modules
  tools/layers.py check [SRC]    exit 1 on an include against the order or a cycle

SRC defaults to the src/ folder beside this script. An include counts whichever way it is
written: "quoted" or <angled>, folder-qualified ("world/House.h") or by bare name ("House.h",
resolved first beside the including file, then by file name to the module that owns it).
System and third-party headers resolve to nothing under SRC and are not counted.
"""

import os
import re
import sys

# Lowest first. A module may include itself and any module before it, never one after it.
ORDER = ["platform", "core", "world", "quests", "family", "creatures", "services", "player",
         "ui", "content", "app"]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")


def module_of(src, path):
    rel = os.path.relpath(path, src)
    return rel.split(os.sep, 1)[0]


def sources(src):
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(folder, name)


def index_by_name(src):
    """File name -> the modules that hold a file of that name."""
    owners = {}
    for path in sources(src):
        owners.setdefault(os.path.basename(path), set()).add(module_of(src, path))
    return owners


def resolve(src, owners, including, target):
    """The module the include names, or None when it is not one of ours."""
    beside = os.path.normpath(os.path.join(os.path.dirname(including), target))
    if os.path.isfile(beside) and beside.startswith(src + os.sep):
        return module_of(src, beside)
    qualified = os.path.normpath(os.path.join(src, target))
    if os.path.isfile(qualified):
        return module_of(src, qualified)
    found = owners.get(os.path.basename(target))
    if not found:
        return None
    mine = module_of(src, including)
    if mine in found:
        return mine
    # A bare name two modules share is charged to the highest of them, so a wrong include can
    # never hide behind a namesake lower down.
    return max(found, key=lambda m: ORDER.index(m) if m in ORDER else len(ORDER))


def edges(src):
    """(from, to, file, line number, include text) for every include across modules."""
    src = os.path.abspath(src)
    owners = index_by_name(src)
    found = []
    for path in sources(src):
        mine = module_of(src, path)
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                theirs = resolve(src, owners, path, m.group(2))
                if theirs is None or theirs == mine:
                    continue
                found.append((mine, theirs, os.path.relpath(path, src), number, line.strip()))
    return found


def counts(found):
    table = {}
    for a, b, *_ in found:
        table[(a, b)] = table.get((a, b), 0) + 1
    return table


def cycles(table):
    """The groups of modules that reach each other (strongly connected, more than one)."""
    graph = {}
    for a, b in table:
        graph.setdefault(a, set()).add(b)
        graph.setdefault(b, set())
    order, low, stack, groups = {}, {}, [], []

    def visit(node):
        order[node] = low[node] = len(order)
        stack.append(node)
        for nxt in sorted(graph[node]):
            if nxt not in order:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in stack:
                low[node] = min(low[node], order[nxt])
        if low[node] != order[node]:
            return
        group = []
        while True:
            top = stack.pop()
            group.append(top)
            if top == node:
                break
        if len(group) > 1:
            groups.append(sorted(group))

    for node in sorted(graph):
        if node not in order:
            visit(node)
    return groups


def print_matrix(table):
    mods = [m for m in ORDER if any(m in key for key in table)]
    mods += sorted({m for key in table for m in key} - set(mods))
    width = max(len(m) for m in mods) if mods else 4
    print("from\\to".ljust(width) + "".join(m[:9].rjust(10) for m in mods))
    for a in mods:
        row = [str(table.get((a, b), "")) if a != b else "." for b in mods]
        print(a.ljust(width) + "".join(c.rjust(10) for c in row))
    pairs = sorted({tuple(sorted(k)) for k in table if (k[1], k[0]) in table})
    print("two-way pairs: %d %s" % (len(pairs), " ".join("%s<->%s" % p for p in pairs)))


def check(found):
    problems = []
    for a, b, path, number, text in found:
        if a not in ORDER or b not in ORDER:
            problems.append("%s:%d: %s: module %s is not in the written order" %
                            (path, number, text, b if a in ORDER else a))
        elif ORDER.index(b) > ORDER.index(a):
            problems.append("%s:%d: %s: %s includes %s, which sits above it" %
                            (path, number, text, a, b))
    for group in cycles(counts(found)):
        problems.append("cycle among: " + ", ".join(group))
    return problems


def main(argv):
    if len(argv) < 2 or argv[1] not in ("matrix", "check"):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    src = argv[2] if len(argv) > 2 else os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                       "..", "src")
    if not os.path.isdir(src):
        print("layers: no such folder: %s" % src, file=sys.stderr)
        return 2
    found = edges(src)
    if argv[1] == "matrix":
        print_matrix(counts(found))
        return 0
    problems = check(found)
    for p in problems:
        print(p)
    if problems:
        print("layers: %d problem(s); the order is %s" % (len(problems), " < ".join(ORDER)))
        return 1
    print("layers: %d includes across modules, all downward, no cycle" % len(found))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
