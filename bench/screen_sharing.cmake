# A 1920 x 1080 region of a private Xvfb shared through the real sharer into the
# in-process server, against the same captured frames fed straight into the encoder.
find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets)
ombrix_add_benchmark(screen_sharing screen_sharing.cpp
  LIBS screen_sharer ombrix_testkit_view_actions ombrix_testkit_xvfb Qt6::Widgets INTERNALS screen_sharer)
