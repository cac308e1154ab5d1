ombrix_add_fuzzer(ssce_lexicon ssce_lexicon.cpp LIBS spell_checker)
