ombrix_add_benchmark(media_recorder media_recorder.cpp LIBS meeting_recorder media Qt6::Widgets INTERNALS meeting_recorder)
