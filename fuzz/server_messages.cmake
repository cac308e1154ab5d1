ombrix_add_fuzzer(server_messages server_messages.cpp LIBS server INTERNALS server)
