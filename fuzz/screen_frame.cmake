ombrix_add_fuzzer(screen_frame screen_frame.cpp LIBS screen_sharer)
