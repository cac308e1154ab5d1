ombrix_add_fuzzer(settings_text settings_text.cpp LIBS core)
