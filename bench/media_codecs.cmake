ombrix_add_benchmark(media_codecs media_codecs.cpp LIBS media)
