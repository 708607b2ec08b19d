#!/usr/bin/env python3
"""Fails when a file includes a header from a floor above its own.

The floors of src/, bottom to top, and what each may include:

    core      core
    phonetic  core, phonetic
    kt        core, phonetic, kt
    app       core, phonetic, kt, app
    gui       everything but cli
    cli       everything but gui

Tests and benchmarks are held to the floor they test: tests/<floor>/ to that floor (the
window's tests may also call quenlith-cli's commands),
tests/fuzz/ to app, bench/ to gui. A header of tests/support/ stands on the highest floor it
includes, directly or through another support header.

Below gui/, a Qt header must be one of QtCore's: QtGui and QtWidgets are the window's.

    check_layers.py SOURCE_DIR [--qtcore "DIR;DIR..."]
"""

import argparse
import os
import re
import sys

FLOORS = ["core", "phonetic", "kt", "app", "gui", "cli"]
ALLOWED = {
    "core": {"core"},
    "phonetic": {"core", "phonetic"},
    "kt": {"core", "phonetic", "kt"},
    "app": {"core", "phonetic", "kt", "app"},
    "gui": {"core", "phonetic", "kt", "app", "gui"},
    "cli": {"core", "phonetic", "kt", "app", "cli"},
    # The window's tests may compare what it shows with what quenlith-cli prints.
    "gui tests": {"core", "phonetic", "kt", "app", "gui", "cli"},
}
# Where the files outside src/ stand.
TEST_FLOORS = {"fuzz": "app"}
OTHER_FLOORS = {"bench": "gui"}

QUOTED = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
ANGLED = re.compile(r"^\s*#\s*include\s+<(Q[A-Za-z]*(?:/[A-Za-z_.]+)?)>", re.M)


def includes(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    return QUOTED.findall(text), ANGLED.findall(text)


def source_files(root):
    for folder in ("src", "tests", "bench"):
        for base, _, names in os.walk(os.path.join(root, folder)):
            for name in sorted(names):
                if name.endswith((".h", ".cpp")):
                    yield os.path.join(base, name)


def floor_of_header(root, header, support_floors):
    """The floor a quoted include lands on, or None when it is not the project's."""
    top = header.split("/", 1)[0]
    if top in ALLOWED and os.path.exists(os.path.join(root, "src", header)):
        return top
    if top == "support":
        return support_floors.get(header)
    return None


def support_floor_table(root):
    """Each tests/support header's floor: the highest floor it reaches."""
    support = os.path.join(root, "tests", "support")
    table = {}
    pending = {}
    for name in os.listdir(support):
        if name.endswith(".h"):
            pending["support/" + name] = includes(os.path.join(support, name))[0]

    def resolve(header, seen):
        if header in table:
            return table[header]
        if header in seen:
            return "core"
        seen.add(header)
        level = "core"
        for inc in pending.get(header, []):
            top = inc.split("/", 1)[0]
            if top == "support":
                reached = resolve(inc, seen)
            elif top in ALLOWED:
                reached = top
            else:
                continue
            if FLOORS.index(reached) > FLOORS.index(level):
                level = reached
        table[header] = level
        return level

    for header in pending:
        resolve(header, set())
    return table


def floor_of_file(root, path):
    rel = os.path.relpath(path, root).split(os.sep)
    if rel[0] == "src" and len(rel) > 2:
        return rel[1]
    if rel[0] == "tests" and len(rel) > 2:
        if rel[1] == "gui":
            return "gui tests"
        if rel[1] in ALLOWED:
            return rel[1]
        return TEST_FLOORS.get(rel[1])
    if rel[0] in OTHER_FLOORS:
        return OTHER_FLOORS[rel[0]]
    return None


def qtcore_headers(dirs):
    names = set()
    for d in dirs:
        for candidate in (d, os.path.join(d, "QtCore")):
            if os.path.isdir(candidate) and os.path.basename(candidate) == "QtCore":
                names.update(os.listdir(candidate))
    return names


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("root")
    parser.add_argument("--qtcore", default="")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    core_qt = qtcore_headers([d for d in args.qtcore.split(";") if d])
    support_floors = support_floor_table(root)

    problems = []
    for path in source_files(root):
        floor = floor_of_file(root, path)
        if floor is None:
            continue
        rel = os.path.relpath(path, root)
        quoted, angled = includes(path)
        for header in quoted:
            reached = floor_of_header(root, header, support_floors)
            if reached is None:
                if not os.path.exists(os.path.join(os.path.dirname(path), header)):
                    problems.append(f'{rel}: includes "{header}", which is no header of the project')
                continue
            if reached not in ALLOWED[floor]:
                problems.append(f'{rel}: {floor}/ may not include "{header}" ({reached}/)')
        if core_qt and floor not in ("gui", "gui tests"):
            for header in angled:
                name = header.split("/")[-1]
                module = header.split("/")[0] if "/" in header else None
                if (module and module != "QtCore") or (not module and name not in core_qt):
                    problems.append(f"{rel}: {floor}/ may not include <{header}> (only QtCore below gui/)")

    if problems:
        print("A floor includes a floor above it:", file=sys.stderr)
        for p in problems:
            print("  " + p, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
