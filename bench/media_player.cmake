ombrix_add_benchmark(media_player media_player.cpp LIBS media_player Qt6::Widgets INTERNALS media_player)
