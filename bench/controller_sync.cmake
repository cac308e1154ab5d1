# The scripted sync server comes from the controller's tests, the client profile from the test kit.
if(TARGET ombrix_testkit_tls AND TARGET ombrix_testkit_profile)
  find_package(SQLite3 REQUIRED)
  ombrix_add_benchmark(controller_sync controller_sync.cpp
    ${CMAKE_SOURCE_DIR}/controller/tests/sync/ScriptedSyncServer.cpp
    LIBS controller ombrix_testkit_tls ombrix_testkit_profile SQLite::SQLite3 Qt6::Widgets)
  target_include_directories(bench_controller_sync PRIVATE ${CMAKE_SOURCE_DIR}/controller/tests)
endif()
