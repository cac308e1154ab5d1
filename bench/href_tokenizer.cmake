ombrix_add_benchmark(href_tokenizer href_tokenizer.cpp LIBS core)
