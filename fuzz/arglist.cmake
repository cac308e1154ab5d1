ombrix_add_fuzzer(arglist arglist.cpp LIBS core)
