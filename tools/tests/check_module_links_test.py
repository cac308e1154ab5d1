#!/usr/bin/env python3
"""The module link check against a small project of its own, configured by CMake with
the same manifest writer: one well-formed chain, and one fault of each kind."""

import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

TOOLS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE = os.path.dirname(TOOLS)
CHECKER = os.path.join(TOOLS, "check_module_links.py")

FILES = {
    "CMakeLists.txt": """
        cmake_minimum_required(VERSION 3.25)
        project(fixture LANGUAGES CXX)
        list(APPEND CMAKE_MODULE_PATH "%s/cmake")
        # Two stand-ins for Qt modules: each names its own folder and the shared root.
        foreach(q IN ITEMS Alpha Beta)
          add_library(Qt6::${q} INTERFACE IMPORTED)
          set_target_properties(Qt6::${q} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
            "${CMAKE_SOURCE_DIR}/qt6/Qt${q};${CMAKE_SOURCE_DIR}/qt6")
        endforeach()
        function(module name)
          file(GLOB_RECURSE sources "${CMAKE_CURRENT_SOURCE_DIR}/src/*")
          add_library(${name} STATIC ${sources})
          target_include_directories(${name} PUBLIC src)
          target_link_libraries(${name} PUBLIC ${ARGN})
        endfunction()
        foreach(m IN ITEMS base mid top extra ping pong split bench)
          add_subdirectory(${m})
        endforeach()
        """ % SOURCE,
    "qt6/QtAlpha/QAlpha": "",
    "qt6/QtBeta/QBeta": "",
    # base <- mid <- top: mid uses base through its link.
    # Generated sources in the build folder (which lies in the source tree) are no module's.
    "base/CMakeLists.txt": """
        module(base Qt6::Alpha)
        file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/generated.cpp" "")
        add_library(base_generated OBJECT "${CMAKE_CURRENT_BINARY_DIR}/generated.cpp")
        target_link_libraries(base_generated PRIVATE Qt6::Beta)
        """,
    "base/src/Base.h": "#include <QAlpha>\n",
    "base/src/Base.cpp": '#include "Base.h"\n#include "detail/Helper.h"\n',
    "base/src/detail/Helper.h": '#include "Sibling.h"\n',
    "base/src/detail/Sibling.h": "",
    # mid links Qt Beta without including it.
    "mid/CMakeLists.txt": "module(mid base Qt6::Beta)\n",
    "mid/src/Mid.h": '#include "Base.h"\n',
    "mid/src/Mid.cpp": '#include "Mid.h"\n',
    # top includes base through mid's link only, a header that is nowhere, and links extra
# without including it;
    # its tests may link and include what they like.
    "top/CMakeLists.txt": """
        module(top mid extra)
        add_executable(top_tests tests/TopTest.cpp)
        target_link_libraries(top_tests PRIVATE top ping)
        """,
    "top/src/Top.cpp": '#include "Mid.h"\n#include "Base.h"\n#include "Missing.h"\n#include "Top.moc"\n',
    "top/tests/TopTest.cpp": '#include "Ping.h"\n',
    "extra/CMakeLists.txt": "module(extra)\n",
    "extra/src/Extra.h": "",
    "extra/src/Extra.cpp": '#include "Extra.h"\n',
    # ping and pong need each other.
    "ping/CMakeLists.txt": "module(ping pong)\n",
    "ping/src/Ping.h": "",
    "ping/src/Ping.cpp": '#include "Ping.h"\n#include "Pong.h"\n',
    "pong/CMakeLists.txt": "module(pong ping)\n",
    "pong/src/Pong.h": "",
    "pong/src/Pong.cpp": '#include "Pong.h"\n#include "Ping.h"\n',
    # A library carved out of its module's folder, and a program beside it: one module.
    "split/CMakeLists.txt": """
        add_library(split_base STATIC src/low/Low.cpp src/low/Low.h)
        target_include_directories(split_base PUBLIC src)
        target_link_libraries(split_base PUBLIC base)
        add_library(split STATIC src/High.cpp src/High.h)
        target_include_directories(split PUBLIC src)
        target_link_libraries(split PUBLIC split_base)
        add_executable(split_program main/main.cpp)
        target_link_libraries(split_program PRIVATE split)
        """,
    "split/src/low/Low.h": '#include "Base.h"\n',
    "split/src/low/Low.cpp": '#include "low/Low.h"\n',
    "split/src/High.h": '#include "low/Low.h"\n',
    "split/src/High.cpp": '#include "High.h"\n',
    "split/main/main.cpp": '#include "High.h"\n#include "Base.h"\n#include "low/Unlisted.h"\n',
    "split/src/low/Unlisted.h": "",
    # A benchmark compiling a module's source links what it likes.
    "bench/CMakeLists.txt": """
        add_executable(bench_base run.cpp "${CMAKE_SOURCE_DIR}/base/src/Base.cpp")
        target_link_libraries(bench_base PRIVATE extra)
        """,
    "bench/run.cpp": '#include "Base.h"\n',
}

EXPECTED = [
    "top links extra (top -> extra) but includes none of its headers",
    'top includes "Base.h" of base (top/src/Top.cpp:2) but does not link it',
    'top includes "Missing.h" (top/src/Top.cpp:3), which no include folder holds',
    "mid links Qt6::Beta but includes none of its headers",
    "cycle: ping -> pong -> ping",
]


class CheckModuleLinksTest(unittest.TestCase):
    def test_names_each_unused_link_missing_link_and_cycle(self):
        with tempfile.TemporaryDirectory() as tmp:
            source = os.path.join(tmp, "source")
            for path, text in FILES.items():
                full = os.path.join(source, path)
                os.makedirs(os.path.dirname(full), exist_ok=True)
                with open(full, "w", encoding="utf-8") as f:
                    f.write(textwrap.dedent(text))
            with open(os.path.join(source, "CMakeLists.txt"), "a", encoding="utf-8") as f:
                f.write('include(OmbrixLinkManifest)\nombrix_write_link_manifest("${CMAKE_BINARY_DIR}/links.txt")\n')
            build = os.path.join(source, "build")
            configure = subprocess.run(["cmake", "-S", source, "-B", build, "-G", "Ninja"],
                                       capture_output=True, text=True)
            self.assertEqual(configure.returncode, 0, configure.stdout + configure.stderr)
            run = subprocess.run([sys.executable, CHECKER, "--source-dir", source,
                                  os.path.join(build, "links.txt")], capture_output=True, text=True)
            self.assertEqual(run.returncode, 1, run.stdout + run.stderr)
            lines = run.stdout.splitlines()
            self.assertEqual(lines[-1], "%d link problems" % len(EXPECTED))
            self.assertCountEqual(lines[:-1], EXPECTED)


if __name__ == "__main__":
    unittest.main()
