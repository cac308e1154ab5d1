# The client's start-up against a bare window on a private X server. The client and the
# bare program are defined with the application (app/), after the benchmarks.
find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets)
add_executable(startup_bare_window startup_bare_window.cpp)
target_link_libraries(startup_bare_window PRIVATE ombrix_client_shell Qt6::Widgets)
ombrix_add_benchmark(startup startup.cpp ${CMAKE_SOURCE_DIR}/testkit/src/testkit/XvfbServer.cpp
  ${CMAKE_SOURCE_DIR}/testkit/src/testkit/PrivateSessionBus.cpp
  ${CMAKE_SOURCE_DIR}/testkit/src/testkit/ProcessHome.cpp
  LIBS ombrix_client_shell Qt6::Widgets xcb)
target_include_directories(bench_startup PRIVATE ${CMAKE_SOURCE_DIR}/testkit/src)
target_compile_definitions(bench_startup PRIVATE OMBRIX_CLIENT="$<TARGET_FILE:ombrix-client>"
  OMBRIX_BARE_WINDOW="$<TARGET_FILE:startup_bare_window>")
add_dependencies(bench_startup ombrix-client startup_bare_window)
