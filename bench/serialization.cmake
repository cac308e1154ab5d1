ombrix_add_benchmark(serialization serialization.cpp LIBS core)
