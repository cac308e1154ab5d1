# The scripted sync server and the client profile come from the controller's tests.
if(TARGET ombrix_testkit_tls AND TARGET ombrix_testkit_server)
  find_package(SQLite3 REQUIRED)
  ombrix_add_benchmark(controller_sync controller_sync.cpp
    ${CMAKE_SOURCE_DIR}/controller/tests/sync/ScriptedSyncServer.cpp
    LIBS controller ombrix_testkit_tls ombrix_testkit_server SQLite::SQLite3 Qt6::Widgets)
  target_include_directories(bench_controller_sync PRIVATE ${CMAKE_SOURCE_DIR}/controller/tests)
endif()
