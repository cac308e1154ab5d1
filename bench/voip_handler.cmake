ombrix_add_benchmark(voip_handler voip_handler.cpp LIBS media INTERNALS media)
