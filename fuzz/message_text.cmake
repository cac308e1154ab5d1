ombrix_add_fuzzer(message_text message_text.cpp LIBS engine INTERNALS engine)
