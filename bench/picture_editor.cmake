ombrix_add_benchmark(picture_editor picture_editor.cpp LIBS entity_picture_editor Qt6::Widgets)
