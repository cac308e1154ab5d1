# Implementation folders are private to their module. A module compiles against its
# include roots (the "src" folders); whoever links it sees, per root, a mirror in the
# build tree that holds a link to every header outside an "impl" folder, so that
# #include "impl/X.h" of another module does not compile. The mirrors follow the
# headers at every configure (the globs below make adding or removing a header one).

# Makes <mirror> hold a symbolic link to every header below <root> with no "impl"
# folder in its path, and nothing else.
function(_ombrix_mirror_public_headers root mirror)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE "${root}" "${root}/*.h")
  list(FILTER headers EXCLUDE REGEX "(^|/)impl/")
  list(FILTER headers EXCLUDE REGEX "(^|/)tests/")
  file(MAKE_DIRECTORY "${mirror}")
  file(GLOB_RECURSE present LIST_DIRECTORIES false RELATIVE "${mirror}" "${mirror}/*")
  foreach(h IN LISTS present)
    list(FIND headers "${h}" at)
    if(at EQUAL -1)
      file(REMOVE "${mirror}/${h}")
    endif()
  endforeach()
  foreach(h IN LISTS headers)
    if(NOT IS_SYMLINK "${mirror}/${h}")
      get_filename_component(parent "${mirror}/${h}" DIRECTORY)
      file(MAKE_DIRECTORY "${parent}")
      file(CREATE_LINK "${root}/${h}" "${mirror}/${h}" SYMBOLIC)
    endif()
  endforeach()
endfunction()

# ombrix_module_include_roots(<target> <roots>...)
#
# <target> compiles against <roots>; its users get their public mirrors. The roots are
# kept in the target property OMBRIX_INTERNAL_INCLUDE_ROOTS, the mirrors in
# OMBRIX_PUBLIC_INCLUDE_ROOTS.
function(ombrix_module_include_roots name)
  set(mirrors "")
  set(n 0)
  foreach(root IN LISTS ARGN)
    set(mirror "${CMAKE_BINARY_DIR}/public_include/${name}/${n}")
    _ombrix_mirror_public_headers("${root}" "${mirror}")
    list(APPEND mirrors "${mirror}")
    math(EXPR n "${n} + 1")
  endforeach()
  target_include_directories(${name} PRIVATE ${ARGN} INTERFACE ${mirrors})
  set_property(TARGET ${name} APPEND PROPERTY OMBRIX_INTERNAL_INCLUDE_ROOTS ${ARGN})
  set_property(TARGET ${name} APPEND PROPERTY OMBRIX_PUBLIC_INCLUDE_ROOTS ${mirrors})
endfunction()

# ombrix_module_internals(<target> <modules>...)
#
# White-box access for a test, benchmark or fuzzer: <target> compiles against the
# include roots of <modules> themselves, impl folders included. Nothing else uses it.
function(ombrix_module_internals target)
  foreach(m IN LISTS ARGN)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${m},OMBRIX_INTERNAL_INCLUDE_ROOTS>)
  endforeach()
endfunction()

# ombrix_add_test_helper(<target> <definition> <sources>... LIBS <libraries>...)
# In a test sub-folder's CMakeLists.txt: a helper program built from the folder's helpers/
# with the test executable (OMBRIX_TEST_TARGET), which finds it through the compile
# definition <definition>, the program's path.
function(ombrix_add_test_helper target definition)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${target} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  add_dependencies(${OMBRIX_TEST_TARGET} ${target})
  target_compile_definitions(${OMBRIX_TEST_TARGET} PRIVATE ${definition}="$<TARGET_FILE:${target}>")
endfunction()

# ombrix_add_module(<name> [DEPS <targets>...] [TEST_DEPS <targets>...] [GUI_TESTS])
#
# Builds the library <name> (static, or shared with OMBRIX_SHARED_MODULES) from every .cpp below ${CMAKE_CURRENT_SOURCE_DIR}
# except the tests/ folder and folders holding a CMakeLists.txt of their own (modules of
# their own). Every other folder named "src" below it is an include root, so
# headers are included relative to their src folder ("serialization/ArgList.h"); users
# of the module see its headers outside "impl" folders only.
#
# Tests: every .cpp directly in tests/ goes into <name>_tests; every sub-folder
# tests/<sub>/ becomes an executable <name>_<sub>_tests of its own. All link the
# shared test kit, whose main() sets TZ=UTC and creates the Qt application object. The
# tests see the module's impl folders.
# A sub-folder with a CMakeLists.txt of its own links the test main itself (variable
# OMBRIX_TEST_TARGET names the executable) and may build helper programs from its
# helpers/ folder (ombrix_add_test_helper), which is not part of the test executable.
function(ombrix_add_module name)
  cmake_parse_arguments(ARG "GUI_TESTS" "" "DEPS;TEST_DEPS" ${ARGN})
  set(dir "${CMAKE_CURRENT_SOURCE_DIR}")

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  list(FILTER sources EXCLUDE REGEX "^${dir}/tests/")
  # A folder below with a CMakeLists.txt of its own is a module of its own.
  file(GLOB_RECURSE nested_lists "${dir}/*/CMakeLists.txt")
  list(FILTER nested_lists EXCLUDE REGEX "^${dir}/tests/")
  set(nested_dirs "")
  foreach(f IN LISTS nested_lists)
    get_filename_component(nd "${f}" DIRECTORY)
    list(APPEND nested_dirs "${nd}")
    list(FILTER sources EXCLUDE REGEX "^${nd}/")
  endforeach()
  add_library(${name} ${OMBRIX_MODULE_TYPE} ${sources})

  file(GLOB_RECURSE all_dirs LIST_DIRECTORIES true "${dir}/*")
  set(include_roots "")
  foreach(d IN LISTS all_dirs)
    if(IS_DIRECTORY "${d}" AND d MATCHES "/src$" AND NOT d MATCHES "^${dir}/tests/")
      set(in_nested FALSE)
      foreach(nd IN LISTS nested_dirs)
        if(d MATCHES "^${nd}/")
          set(in_nested TRUE)
        endif()
      endforeach()
      if(NOT in_nested)
        list(APPEND include_roots "${d}")
      endif()
    endif()
  endforeach()
  ombrix_module_include_roots(${name} ${include_roots})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} Qt6::Core)

  if(NOT OMBRIX_TESTS OR NOT IS_DIRECTORY "${dir}/tests")
    return()
  endif()

  if(ARG_GUI_TESTS)
    set(test_main ombrix_testkit_gui_main)
  else()
    set(test_main ombrix_testkit_main)
  endif()

  file(GLOB top_tests CONFIGURE_DEPENDS "${dir}/tests/*.cpp")
  file(GLOB sub_dirs LIST_DIRECTORIES true "${dir}/tests/*")
  set(groups "")
  if(top_tests)
    list(APPEND groups "-")
  endif()
  foreach(sd IN LISTS sub_dirs)
    if(IS_DIRECTORY "${sd}")
      list(APPEND groups "${sd}")
    endif()
  endforeach()

  foreach(g IN LISTS groups)
    if(g STREQUAL "-")
      set(exe ${name}_tests)
      set(files ${top_tests})
    else()
      get_filename_component(sub "${g}" NAME)
      if(sub STREQUAL "data" OR sub STREQUAL "fixtures")
        continue()
      endif()
      set(exe ${name}_${sub}_tests)
      file(GLOB_RECURSE files CONFIGURE_DEPENDS "${g}/*.cpp" "${g}/*.h")
      list(FILTER files EXCLUDE REGEX "^${g}/helpers/")
    endif()
    if(NOT files)
      continue()
    endif()
    add_executable(${exe} ${files})
    # A module's own tests are white-box tests.
    ombrix_module_internals(${exe} ${name})
    if(NOT g STREQUAL "-" AND EXISTS "${g}/CMakeLists.txt")
      target_link_libraries(${exe} PRIVATE ${name} ${ARG_TEST_DEPS})
      set(OMBRIX_TEST_TARGET ${exe})
      add_subdirectory("${g}")
    else()
      target_link_libraries(${exe} PRIVATE ${name} ${ARG_TEST_DEPS} ${test_main})
    endif()
    target_compile_definitions(${exe} PRIVATE
      OMBRIX_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
      OMBRIX_TEST_DATA_DIR="${dir}/tests")
    gtest_discover_tests(${exe}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "TZ=UTC;QT_QPA_PLATFORM=offscreen")
  endforeach()
endfunction()
