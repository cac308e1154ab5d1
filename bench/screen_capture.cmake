find_package(X11 REQUIRED)
ombrix_add_benchmark(screen_capture screen_capture.cpp LIBS screen_capture ombrix_testkit_xvfb Qt6::Widgets X11::X11 X11::Xext INTERNALS screen_capture)
