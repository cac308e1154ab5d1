ombrix_add_fuzzer(config_sections config_sections.cpp LIBS config)
