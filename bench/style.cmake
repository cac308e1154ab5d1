ombrix_add_benchmark(style style.cpp LIBS gui Qt6::Widgets)
