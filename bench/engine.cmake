ombrix_add_benchmark(engine engine.cpp LIBS engine Qt6::Widgets INTERNALS engine)
