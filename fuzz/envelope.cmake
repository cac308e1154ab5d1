ombrix_add_fuzzer(envelope envelope.cpp LIBS protocol)
