ombrix_add_fuzzer(href_tokenizer href_tokenizer.cpp LIBS core)
