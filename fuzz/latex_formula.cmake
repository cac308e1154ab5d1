ombrix_add_fuzzer(latex_formula latex_formula.cpp LIBS latex Qt6::Gui INTERNALS latex)
