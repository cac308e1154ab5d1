ombrix_add_fuzzer(media_frames media_frames.cpp LIBS media INTERNALS media)
