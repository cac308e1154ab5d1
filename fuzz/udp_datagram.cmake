ombrix_add_fuzzer(udp_datagram udp_datagram.cpp LIBS protocol)
