ombrix_add_benchmark(item_pile item_pile.cpp LIBS gui Qt6::Widgets)
