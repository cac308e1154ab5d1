ombrix_add_benchmark(media_frames media_frames.cpp LIBS media)
