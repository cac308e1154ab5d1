ombrix_add_benchmark(storage_text_messages storage_text_messages.cpp LIBS storage Qt6::Widgets)
