ombrix_add_benchmark(video_stream_kit video_stream_kit.cpp LIBS media INTERNALS media)
