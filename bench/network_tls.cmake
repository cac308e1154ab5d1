# The local server runs in-process, on the kit's server thread; that and the kit's
# loopback TLS peer are compiled in (the benchmark build has no test kit).
ombrix_add_benchmark(network_tls network_tls.cpp
  ${CMAKE_SOURCE_DIR}/testkit/src/testkit/ServerThread.cpp
  ${CMAKE_SOURCE_DIR}/testkit/src/testkit/TestCertificates.cpp
  ${CMAKE_SOURCE_DIR}/testkit/src/testkit/TlsPeer.cpp
  LIBS network server Qt6::Network)
target_include_directories(bench_network_tls PRIVATE ${CMAKE_SOURCE_DIR}/testkit/src)
