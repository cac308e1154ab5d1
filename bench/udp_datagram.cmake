ombrix_add_benchmark(udp_datagram udp_datagram.cpp LIBS protocol)
