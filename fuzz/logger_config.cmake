ombrix_add_fuzzer(logger_config logger_config.cpp LIBS logging INTERNALS logging)
