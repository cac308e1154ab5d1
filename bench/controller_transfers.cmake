# The scripted sync server comes from the controller's tests, the client profile from the test kit.
if(TARGET ombrix_testkit_tls AND TARGET ombrix_testkit_profile)
  ombrix_add_benchmark(controller_transfers controller_transfers.cpp
    ${CMAKE_SOURCE_DIR}/controller/tests/sync/ScriptedSyncServer.cpp
    LIBS controller ombrix_testkit_tls ombrix_testkit_profile Qt6::Widgets)
  target_include_directories(bench_controller_transfers PRIVATE ${CMAKE_SOURCE_DIR}/controller/tests)
endif()
