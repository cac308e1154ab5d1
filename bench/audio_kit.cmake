ombrix_add_benchmark(audio_kit audio_kit.cpp LIBS media INTERNALS media)
