ombrix_add_benchmark(file_viewer file_viewer.cpp LIBS file_viewer Qt6::Widgets INTERNALS file_viewer)
