#!/usr/bin/env python3
"""Checks the links between the project's modules against their includes.

Reads the manifest that CMake writes (cmake/OmbrixLinkManifest.cmake: every target's
sources, own include folders and declared links) and resolves every #include of every
library's and program's sources (tests, benchmarks and fuzzers aside) to the target
owning the header. A module is one folder's targets (a library may carve a second one out
of its folder, a program may sit beside its library). Fails naming
  - every link to a module none of whose headers the module includes,
  - every link to a Qt module (Core aside) none of whose headers the target includes,
  - every include of another module's header that the module does not link itself (it
    relies on a link of a link),
  - every quoted include that no include folder holds,
  - every cycle among the modules (links and includes together).

Usage: check_module_links.py --source-dir <dir> <build-dir>/module-links.txt
"""

import argparse
import os
import re
import sys
from collections import defaultdict

INCLUDE_RE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
# Folders below the source tree whose targets are not checked: their links serve a test,
# a benchmark or a fuzzer.
UNCHECKED_FOLDERS = ("tests", "bench", "fuzz")
# What moc and uic write into the build folder.
GENERATED_RE = re.compile(r"(\.moc$|^moc_|^ui_)")
# Every module links Qt Core through ombrix_add_module, whatever it includes.
IMPLICIT_LINKS = {"Qt6::Core"}


class Target:
    def __init__(self, name):
        self.name = name
        self.type = ""
        self.source_dir = ""
        self.props = defaultdict(list)

    @property
    def imported(self):
        return self.type == "IMPORTED"

    def sources(self):
        return self.props["SOURCES"] + self.props["INTERFACE_SOURCES"]

    def include_dirs(self):
        return unique(self.props["INCLUDE_DIRECTORIES"] + self.props["INTERFACE_INCLUDE_DIRECTORIES"])

    def declared_links(self):
        key = "INTERFACE_LINK_LIBRARIES" if self.type == "INTERFACE_LIBRARY" else "LINK_LIBRARIES"
        return unique(self.props[key])


def unique(items):
    return list(dict.fromkeys(items))


def plain_items(value):
    """The list's items without generator expressions; $<BUILD_INTERFACE:x> and
    $<LINK_ONLY:x> stand for x, the cross-directory markers (::@...) are dropped."""
    items = []
    for item in split_list(value):
        m = re.fullmatch(r"\$<(?:BUILD_INTERFACE|LINK_ONLY):([^$<>]*)>", item)
        if m:
            item = m.group(1)
        if not item or item.startswith("$<") or item.startswith("::@"):
            continue
        items.append(item)
    return items


def split_list(value):
    """Splits a CMake list at the semicolons outside generator expressions."""
    items, depth, cur = [], 0, ""
    i = 0
    while i < len(value):
        if value.startswith("$<", i):
            depth += 1
            cur += "$<"
            i += 2
            continue
        c = value[i]
        if c == ">" and depth:
            depth -= 1
        if c == ";" and not depth:
            items.append(cur)
            cur = ""
        else:
            cur += c
        i += 1
    items.append(cur)
    return items


def read_manifest(path):
    targets = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line:
                continue
            name, prop, value = line.split("\t", 2)
            t = targets.setdefault(name, Target(name))
            if prop == "TYPE":
                t.type = value
            elif prop == "SOURCE_DIR":
                t.source_dir = os.path.realpath(value)
            else:
                t.props[prop].extend(plain_items(value))
    for t in targets.values():
        t.props["SOURCES"] = [absolute(s, t.source_dir) for s in t.props["SOURCES"]]
        t.props["INTERFACE_SOURCES"] = [absolute(s, t.source_dir) for s in t.props["INTERFACE_SOURCES"]]
        for key in ("INCLUDE_DIRECTORIES", "INTERFACE_INCLUDE_DIRECTORIES"):
            t.props[key] = [absolute(d, t.source_dir) for d in t.props[key]]
    return targets


def absolute(path, base):
    return os.path.realpath(path if os.path.isabs(path) else os.path.join(base, path))


def is_below(path, folder):
    return path == folder or path.startswith(folder.rstrip("/") + "/")


class Checker:
    def __init__(self, targets, source_dir, build_dir):
        self.source_dir = os.path.realpath(source_dir)
        self.build_dir = os.path.realpath(build_dir)
        self.targets = targets
        self.project = {n: t for n, t in targets.items()
                        if not t.imported and is_below(t.source_dir, self.source_dir)}
        # header or source path -> the targets listing it; those of tests only where no
        # library or program does
        self.owners = defaultdict(set)
        for checked in (True, False):
            for t in self.project.values():
                if self.checked(t) == checked:
                    for s in t.sources():
                        if checked or s not in self.owners:
                            self.owners[s].add(t.name)
        self.root_owners = defaultdict(set)  # include folder -> targets naming it
        for t in self.project.values():
            for d in t.include_dirs():
                self.root_owners[d].add(t.name)
        self.qt = {n: t for n, t in targets.items() if t.imported and n.startswith("Qt6::")}
        # The include folder every Qt module names besides its own (qt6/) owns nothing.
        counts = defaultdict(int)
        for t in self.qt.values():
            for d in t.include_dirs():
                counts[d] += 1
        self.qt_dirs = sorted(((d, t.name) for t in self.qt.values() for d in t.include_dirs() if counts[d] == 1),
                              key=lambda e: -len(e[0]))
        self.qt_roots = unique(d for t in self.qt.values() for d in t.include_dirs())
        self.exists_cache = {}

    def in_tree(self, path):
        """Whether the file is one of the source tree's own (the build folder may lie in it)."""
        return is_below(path, self.source_dir) and not is_below(path, self.build_dir)

    def checked(self, t):
        """Whether the target's links are checked: not those of tests, benchmarks and
        fuzzers (targets defined in such a folder, or whose own sources all lie in one),
        nor those of targets made of generated files only (compiled resources)."""
        if any(p in UNCHECKED_FOLDERS for p in os.path.relpath(t.source_dir, self.source_dir).split(os.sep)):
            return False
        for f in t.sources():
            if self.in_tree(f):
                parts = os.path.relpath(f, self.source_dir).split(os.sep)[:-1]
                if not any(p in UNCHECKED_FOLDERS for p in parts):
                    return True
        return False

    def exists(self, path):
        if path not in self.exists_cache:
            self.exists_cache[path] = os.path.isfile(path)
        return self.exists_cache[path]

    def project_links(self, t):
        return [n for n in t.declared_links() if n in self.project]

    def search_dirs(self, t):
        """The include folders as the compiler sees them: the target's own, then those its
        links hand on, then (for what a missing link hides) every project target's."""
        dirs = list(t.include_dirs())
        seen, queue = {t.name}, list(self.project_links(t))
        while queue:
            n = queue.pop(0)
            if n in seen:
                continue
            seen.add(n)
            lt = self.project[n]
            dirs += lt.props["INTERFACE_INCLUDE_DIRECTORIES"]
            queue += [m for m in plain_items(";".join(lt.props["INTERFACE_LINK_LIBRARIES"])) if m in self.project]
        for other in sorted(self.project):
            dirs += self.project[other].props["INTERFACE_INCLUDE_DIRECTORIES"]
        return unique(dirs)

    def resolve(self, including_file, header, quoted, dirs):
        """What the include names: ("project", path, owning targets), ("qt", path, {Qt
        module}), ("file", path, set()) for other files, or (None, None, set())."""
        here = os.path.dirname(including_file)
        candidates = ([here] if quoted else []) + dirs
        for d in candidates:
            path = os.path.normpath(os.path.join(d, header))
            if self.exists(path):
                path = os.path.realpath(path)
                owners = self.owners.get(path)
                if not owners and self.in_tree(path):
                    # A header no target lists belongs to whoever has the folder it was found in.
                    owners = self.owners.get(including_file) if d == here else self.root_owners.get(d)
                if owners:
                    return "project", path, owners
                return "file", path, set()
        for d in self.qt_roots:
            path = os.path.normpath(os.path.join(d, header))
            if self.exists(path):
                for qd, name in self.qt_dirs:
                    if is_below(path, qd):
                        return "qt", path, {name}
        return None, None, set()

    def module_of(self, name):
        """The module's name: that of its folder's target named like the folder, else the
        folder's path."""
        t = self.project[name]
        base = os.path.basename(t.source_dir)
        if base in self.project and self.project[base].source_dir == t.source_dir:
            return base
        return os.path.relpath(t.source_dir, self.source_dir)

    def run(self):
        problems = []
        declared = defaultdict(dict)   # module -> linked module -> "target -> target"
        included = defaultdict(dict)   # module -> included module -> (header, file:line)
        qt_links = defaultdict(dict)   # target -> Qt module -> used
        for name in sorted(self.project):
            t = self.project[name]
            if not self.checked(t):
                continue
            module = self.module_of(name)
            for n in self.project_links(t):
                other = self.module_of(n)
                if other != module:
                    declared[module].setdefault(other, "%s -> %s" % (name, n))
            for n in t.declared_links():
                if n in self.qt and n not in IMPLICIT_LINKS:
                    qt_links[name][n] = False
            dirs = self.search_dirs(t)
            for f in sorted(set(t.sources())):
                if not self.in_tree(f) or not self.exists(f):
                    continue
                with open(f, encoding="utf-8", errors="replace") as src:
                    for lineno, line in enumerate(src, 1):
                        m = INCLUDE_RE.match(line)
                        if not m:
                            continue
                        kind, path, owners = self.resolve(f, m.group(2), m.group(1) == '"', dirs)
                        if kind is None and m.group(1) == '"' and not GENERATED_RE.search(m.group(2)):
                            problems.append('%s includes "%s" (%s:%d), which no include folder holds'
                                            % (module, m.group(2), os.path.relpath(f, self.source_dir), lineno))
                        if kind == "qt":
                            for q in owners:
                                if q in qt_links[name]:
                                    qt_links[name][q] = True
                        if kind != "project":
                            continue
                        modules = {self.module_of(o) for o in owners}
                        if module in modules:
                            continue
                        where = "%s:%d" % (os.path.relpath(f, self.source_dir), lineno)
                        for other in sorted(modules):
                            included[module].setdefault(other, (m.group(2), where))
        for module in sorted(set(declared) | set(included)):
            for other, link in sorted(declared[module].items()):
                if other not in included[module]:
                    problems.append("%s links %s (%s) but includes none of its headers" % (module, other, link))
            for other, (header, where) in sorted(included[module].items()):
                if other not in declared[module]:
                    problems.append('%s includes "%s" of %s (%s) but does not link it' % (module, header, other, where))
        for name, links in sorted(qt_links.items()):
            for q, used in sorted(links.items()):
                if not used:
                    problems.append("%s links %s but includes none of its headers" % (name, q))
        edges = defaultdict(set)
        for module in set(declared) | set(included):
            edges[module] = set(declared[module]) | set(included[module])
        for cycle in strongly_connected(edges):
            problems.append("cycle: %s" % " -> ".join(cycle + [cycle[0]]))
        return problems


def strongly_connected(edges):
    """The cycles of the graph: each strongly connected part of more than one node, as one
    path through the part (Tarjan's algorithm)."""
    index, low, stack, on_stack, parts = {}, {}, [], set(), []
    counter = [0]
    nodes = sorted(set(edges) | {m for ms in edges.values() for m in ms})

    def visit(v):
        work = [(v, iter(sorted(edges.get(v, ()))))]
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        while work:
            node, it = work[-1]
            advanced = False
            for w in it:
                if w not in index:
                    index[w] = low[w] = counter[0]
                    counter[0] += 1
                    stack.append(w)
                    on_stack.add(w)
                    work.append((w, iter(sorted(edges.get(w, ())))))
                    advanced = True
                    break
                if w in on_stack:
                    low[node] = min(low[node], index[w])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                part = []
                while True:
                    w = stack.pop()
                    on_stack.discard(w)
                    part.append(w)
                    if w == node:
                        break
                if len(part) > 1 or node in edges.get(node, ()):
                    parts.append(cycle_through(sorted(part), edges))

    for v in nodes:
        if v not in index:
            visit(v)
    return sorted(parts)


def cycle_through(part, edges):
    """A shortest cycle from the part's first node back to it, within the part."""
    start, inside = part[0], set(part)
    prev, queue = {start: None}, [start]
    while queue:
        v = queue.pop(0)
        for w in sorted(edges.get(v, ())):
            if w == start:
                path = [v]
                while prev[path[-1]] is not None:
                    path.append(prev[path[-1]])
                return list(reversed(path))
            if w in inside and w not in prev:
                prev[w] = v
                queue.append(w)
    return part


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--source-dir", required=True)
    parser.add_argument("manifest")
    args = parser.parse_args(argv)
    # The manifest lies in the build folder.
    problems = Checker(read_manifest(args.manifest), args.source_dir, os.path.dirname(os.path.abspath(args.manifest))).run()
    for p in problems:
        print(p)
    if problems:
        print("%d link problems" % len(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
