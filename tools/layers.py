#!/usr/bin/env python3
"""The game's modules as layers: who includes whom, and whether that keeps to the order.

  tools/layers.py matrix [SRC]    the from->to counts of #include lines between modules
  tools/layers.py check [SRC]     exit 1 on an include against the order, or a cycle, that the
                                  list of known debts (tools/layers-debt.txt) does not name, and
                                  on a listed debt that is gone (strike it off the list)
  tools/layers.py selftest        plants bad includes in a scratch tree and makes sure the check
                                  finds each of them

SRC defaults to the src/ folder beside this script. An include counts whichever way it is
written: "quoted" or <angled>, folder-qualified ("world/House.h") or by bare name ("House.h",
resolved first beside the including file, then by file name to the module that owns it).
System and third-party headers resolve to nothing under SRC and are not counted.
"""

import os
import re
import shutil
import sys
import tempfile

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


def read_debts(path):
    """The known includes against the order, as (file, include text) pairs."""
    debts = set()
    if not path or not os.path.isfile(path):
        return debts
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            file, _, text = line.partition(" ")
            debts.add((file, text.strip()))
    return debts


def check(found, debts=frozenset()):
    problems = []
    seen_debts = set()
    kept = []
    for a, b, path, number, text in found:
        if a not in ORDER or b not in ORDER:
            problems.append("%s:%d: %s: module %s is not in the written order" %
                            (path, number, text, b if a in ORDER else a))
            continue
        if ORDER.index(b) < ORDER.index(a):
            kept.append((a, b))
            continue
        if (path, text) in debts:
            seen_debts.add((path, text))
            continue
        problems.append("%s:%d: %s: %s includes %s, which sits above it" %
                        (path, number, text, a, b))
        kept.append((a, b))
    for group in cycles({edge: 1 for edge in kept}):
        problems.append("cycle among: " + ", ".join(group))
    for path, text in sorted(set(debts) - seen_debts):
        problems.append("%s %s: listed as a debt but no longer there: strike it off" %
                        (path, text))
    return problems


def plant(root, files):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


def selftest():
    """Each planted fault must be found, and the clean tree must pass."""
    clean = {
        "platform/core/Object.h": "#pragma once\n#include <vector>\n",
        "core/Model.h": '#pragma once\n#include "platform/core/Object.h"\n',
        "world/House.h": '#pragma once\n#include "core/Model.h"\n',
        "world/House.cpp": '#include "House.h"\n#include <core/Model.h>\n',
        "player/PlayerScript.h": '#pragma once\n#include "world/House.h"\n',
        "ui/HudLink.h": '#pragma once\n#include "player/PlayerScript.h"\n',
        "app/main.cpp": '#include "ui/HudLink.h"\n#include <cstdio>\n',
    }
    faults = {
        "a quoted, qualified include upwards": ("core/Model.cpp", '#include "ui/HudLink.h"\n'),
        "an angled include upwards": ("world/Tree.cpp", "#include <player/PlayerScript.h>\n"),
        "a bare name resolved to its module": ("core/Save.cpp", '#include "HudLink.h"\n'),
        "a bare angled name": ("world/Nest.cpp", "#include <HudLink.h>\n"),
        "the platform including the game": ("platform/core/Bad.cpp", '#include "core/Model.h"\n'),
        "a module outside the order": ("tools/x.cpp", '#include "core/Model.h"\n'),
    }
    failures = []
    scratch = tempfile.mkdtemp(prefix="layers-selftest-")
    try:
        plant(os.path.join(scratch, "clean"), clean)
        problems = check(edges(os.path.join(scratch, "clean")))
        if problems:
            failures.append("the clean tree fails: %s" % problems)
        for i, (what, (rel, text)) in enumerate(sorted(faults.items())):
            root = os.path.join(scratch, "fault%d" % i)
            plant(root, dict(clean, **{rel: text}))
            if not check(edges(root)):
                failures.append("not found: %s (%s in %s)" % (what, text.strip(), rel))
        root = os.path.join(scratch, "debt")
        plant(root, dict(clean, **{"core/Model.cpp": '#include "ui/HudLink.h"\n'}))
        debts = {("core/Model.cpp", '#include "ui/HudLink.h"')}
        if check(edges(root), debts):
            failures.append("a listed debt is reported")
        if not check(edges(os.path.join(scratch, "clean")), debts):
            failures.append("a listed debt that is gone is not reported")
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    for f in failures:
        print("selftest: " + f)
    print("selftest: %s" % ("FAILED" if failures else "every planted fault found"))
    return 1 if failures else 0


def main(argv):
    if len(argv) < 2 or argv[1] not in ("matrix", "check", "selftest"):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    if argv[1] == "selftest":
        return selftest()
    here = os.path.dirname(os.path.abspath(__file__))
    src = argv[2] if len(argv) > 2 else os.path.join(here, "..", "src")
    if not os.path.isdir(src):
        print("layers: no such folder: %s" % src, file=sys.stderr)
        return 2
    found = edges(src)
    if argv[1] == "matrix":
        print_matrix(counts(found))
        return 0
    problems = check(found, read_debts(os.path.join(here, "layers-debt.txt")))
    for p in problems:
        print(p)
    if problems:
        print("layers: %d problem(s); the order is %s" % (len(problems), " < ".join(ORDER)))
        return 1
    debts = read_debts(os.path.join(here, "layers-debt.txt"))
    print("layers: %d includes across modules keep to the order %s with no cycle, but for the "
          "%d listed debts" % (len(found) - len(debts), " < ".join(ORDER), len(debts)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
