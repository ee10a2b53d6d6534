#!/usr/bin/env python3
"""Checks that the layers of src/ depend only downward.

  number   the exact 80-bit arithmetic and decimal text, nothing of pipes (no Qt)
  engine   the engine and Calculate: materials, nodes, pipe shapes, mass texts (no Qt)
  ui       what the front-ends show: control texts, type layouts, stale results,
           the About text, the lockout (no Qt)
  orders   orders of many lines and the order file, on the engine (no Qt)
  startup  the desktop program's start-up rules: arguments, display choice (no Qt)
  widgets  Qt widget helpers both windows share
  about    the About window
  main     the main window (it opens the About window)
  app      the program: main(), application-wide settings, the icon
  cli      truba-calc, the order command (no Qt)
  order_window  the order window: an order as a table, its undo steps and file (Qt)
  order_app     truba-order: main() of the order window
  web      the web page, a second front-end: the engine and ui in WebAssembly

A file of a layer may include, and a CMake target of a layer may link, only
its own layer and the layers MAY_USE gives it: each layer those above it in
this list, except that start-up is the program's alone (only app uses it),
the order command uses the layers without Qt up to orders, the web page
uses number, engine, ui and orders, the order window those and widgets, and
its program the order window besides. Quoted includes are rooted at src/
("engine/calculation.h"), so each one says its layer; no layer without Qt
includes a Qt header.

Usage: check_layers.py [--src DIR]      check the tree (default: ../src)
       check_layers.py --self-test      also show that a planted upward
                                        include and link are caught
Exit status: 0 clean, 1 a rule is broken (each break printed), 2 bad usage.
"""

import argparse
import os
import re
import shutil
import sys
import tempfile

SHARED = ["number", "engine", "ui", "orders"]
QT_LAYERS = ["widgets", "about", "main"]
ORDER_LAYERS = ["order_window", "order_app"]
LAYERS = SHARED + ["startup"] + QT_LAYERS + ["app", "cli", "web"] + ORDER_LAYERS
# The layers each layer may use besides itself.
MAY_USE = {name: set(SHARED[:rank]) for rank, name in enumerate(SHARED)}
MAY_USE["startup"] = set()
for rank, name in enumerate(QT_LAYERS):
    MAY_USE[name] = set(SHARED + QT_LAYERS[:rank])
MAY_USE["app"] = set(SHARED + QT_LAYERS + ["startup"])
MAY_USE["cli"] = set(SHARED)
MAY_USE["web"] = set(SHARED)
MAY_USE["order_window"] = set(SHARED + ["widgets"])
MAY_USE["order_app"] = set(SHARED + ["widgets", "order_window"])
WITHOUT_QT = set(SHARED + ["startup", "cli"])
INCLUDE = re.compile(r'^\s*#\s*include\s+([<"])([^">]+)[">]', re.M)
LINK = re.compile(r"target_link_libraries\s*\(\s*(\S+)([^)]*)\)", re.S)
DEFINE = re.compile(r"\b(?:qt_add_library|add_library|qt_add_executable|add_executable)\s*\(\s*(\S+)")
SOURCES = (".h", ".cpp")


def targets_by_layer(src):
    """Each CMake target defined under src/, with the layer it belongs to."""
    owner = {}
    for layer in LAYERS:
        path = os.path.join(src, layer, "CMakeLists.txt")
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                for name in DEFINE.findall(f.read()):
                    owner[name] = layer
    return owner


def include_breaks(src, layer):
    breaks = []
    folder = os.path.join(src, layer)
    for root, _dirs, files in os.walk(folder):
        for name in sorted(files):
            if not name.endswith(SOURCES):
                continue
            path = os.path.join(root, name)
            shown = os.path.relpath(path, os.path.dirname(src))
            with open(path, encoding="utf-8") as f:
                text = f.read()
            for bracket, header in INCLUDE.findall(text):
                if bracket == "<":
                    if layer in WITHOUT_QT and re.match(r"Q[A-Za-z]*(/|$)", header):
                        breaks.append("%s: the %s layer includes Qt's <%s>" % (shown, layer, header))
                    continue
                used = header.split("/", 1)[0]
                if used not in MAY_USE:
                    breaks.append('%s: "%s" is not rooted at src/ (a layer folder first)' % (shown, header))
                elif used != layer and used not in MAY_USE[layer]:
                    breaks.append(
                        '%s: %s includes "%s" from the %s layer, which it may not use' % (shown, layer, header, used)
                    )
    return breaks


def link_breaks(src, layer, owner):
    breaks = []
    path = os.path.join(src, layer, "CMakeLists.txt")
    if not os.path.exists(path):
        return breaks
    with open(path, encoding="utf-8") as f:
        text = f.read()
    for target, rest in LINK.findall(text):
        for word in rest.split():
            used = owner.get(word)
            if used and used != layer and used not in MAY_USE[layer]:
                breaks.append(
                    "%s: %s links %s of the %s layer, which it may not use"
                    % (os.path.relpath(path, os.path.dirname(src)), target, word, used)
                )
    return breaks


def check(src):
    owner = targets_by_layer(src)
    breaks = []
    for layer in LAYERS:
        breaks += include_breaks(src, layer)
        breaks += link_breaks(src, layer, owner)
    return breaks


# The breaks the self-test plants: (file under src/, "w" to write or "a" to
# append, its text).
PLANTED = [
    ("engine/planted.h", "w", '#pragma once\n#include "main/main_window.h"\n#include <QString>\n'),
    ("widgets/CMakeLists.txt", "a", "\ntarget_link_libraries(truba_widgets PRIVATE truba_main)\n"),
    ("web/CMakeLists.txt", "a", "\ntarget_link_libraries(truba_web PRIVATE truba_startup)\n"),
    ("web/planted.cpp", "w", '#include "widgets/error_box.h"\n#include "startup/command_line.h"\n'),
    ("number/planted.cpp", "w", '#include "engine/constants.h"\n#include <QtCore>\n'),
    ("ui/planted.cpp", "w", '#include "startup/display_choice.h"\n'),
    ("orders/planted.cpp", "w", '#include "cli/options.h"\n'),
    ("cli/planted.cpp", "w", '#include "startup/command_line.h"\n#include <QString>\n'),
    ("startup/planted.cpp", "w", '#include "engine/calculation.h"\n#include <QtGui>\n'),
    ("order_window/planted.cpp", "w", '#include "main/main_window.h"\n'),
    ("order_window/CMakeLists.txt", "a", "\ntarget_link_libraries(truba_order_window PRIVATE truba_about)\n"),
    ("orders/planted.h", "w", '#include "order_window/order_document.h"\n'),
]


def self_test(src):
    """A copy of the tree with upward includes and an upward link must fail on each."""
    with tempfile.TemporaryDirectory() as tmp:
        copy = os.path.join(tmp, "src")
        shutil.copytree(src, copy)
        for path, mode, text in PLANTED:
            with open(os.path.join(copy, path), mode, encoding="utf-8") as f:
                f.write(text)
        found = "\n".join(check(copy))
    wanted = [
        'engine/planted.h: engine includes "main/main_window.h"',
        "engine/planted.h: the engine layer includes Qt's",
        "truba_widgets links truba_main",
        "truba_web links truba_startup",
        'web/planted.cpp: web includes "widgets/error_box.h"',
        'web/planted.cpp: web includes "startup/command_line.h"',
        'number/planted.cpp: number includes "engine/constants.h"',
        "number/planted.cpp: the number layer includes Qt's",
        'ui/planted.cpp: ui includes "startup/display_choice.h"',
        'startup/planted.cpp: startup includes "engine/calculation.h"',
        'orders/planted.cpp: orders includes "cli/options.h"',
        'cli/planted.cpp: cli includes "startup/command_line.h"',
        "cli/planted.cpp: the cli layer includes Qt's",
        "startup/planted.cpp: the startup layer includes Qt's",
        'order_window/planted.cpp: order_window includes "main/main_window.h"',
        "truba_order_window links truba_about",
        'orders/planted.h: orders includes "order_window/order_document.h"',
    ]
    missed = [w for w in wanted if w not in found]
    for w in missed:
        print("self-test: a planted break was not caught: " + w)
    return not missed


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--src", default=os.path.join(here, "..", "src"))
    parser.add_argument("--self-test", action="store_true")
    args = parser.parse_args()
    src = os.path.abspath(args.src)
    if not all(os.path.isdir(os.path.join(src, layer)) for layer in LAYERS):
        print("check_layers: %s does not hold the layer folders %s" % (src, ", ".join(LAYERS)))
        return 2
    breaks = check(src)
    for line in breaks:
        print(line)
    if args.self_test and not self_test(src):
        return 1
    return 1 if breaks else 0


if __name__ == "__main__":
    sys.exit(main())
