ombrix_add_fuzzer(voice_channel voice_channel.cpp LIBS media INTERNALS media)
