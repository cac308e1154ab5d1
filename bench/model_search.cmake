ombrix_add_benchmark(model_search model_search.cpp LIBS model storage Qt6::Widgets INTERNALS engine)
