# Wake-ups of the idle client's GUI thread and the processes it starts, at the login form
# and logged in to a local ombrix-server, against the bare window of the start-up
# benchmark, on a private X server and session bus.
ombrix_add_benchmark(idle_wakeups idle_wakeups.cpp ${CMAKE_SOURCE_DIR}/testkit/src/testkit/XvfbServer.cpp
  ${CMAKE_SOURCE_DIR}/testkit/src/testkit/PrivateSessionBus.cpp
  ${CMAKE_SOURCE_DIR}/testkit/src/testkit/ProcessHome.cpp
  LIBS Qt6::Core)
target_include_directories(bench_idle_wakeups PRIVATE ${CMAKE_SOURCE_DIR}/testkit/src)
target_compile_definitions(bench_idle_wakeups PRIVATE OMBRIX_CLIENT="$<TARGET_FILE:ombrix-client>"
  OMBRIX_SERVER="$<TARGET_FILE:ombrix-server>" OMBRIX_BARE_WINDOW="$<TARGET_FILE:startup_bare_window>")
add_dependencies(bench_idle_wakeups ombrix-client ombrix-server startup_bare_window)
