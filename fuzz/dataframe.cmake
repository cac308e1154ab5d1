ombrix_add_fuzzer(dataframe dataframe.cpp LIBS core)
