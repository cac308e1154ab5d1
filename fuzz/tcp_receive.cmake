ombrix_add_fuzzer(tcp_receive tcp_receive.cpp LIBS network INTERNALS network)
