ombrix_add_benchmark(server_exchange server_exchange.cpp LIBS server INTERNALS server)
target_compile_definitions(bench_server_exchange PRIVATE OMBRIX_SERVER_EXECUTABLE="$<TARGET_FILE:ombrix-server>")
add_dependencies(bench_server_exchange ombrix-server)
