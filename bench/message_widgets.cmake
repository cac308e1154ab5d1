# The profile with its view context comes from the test kit.
if(TARGET ombrix_testkit_view_profile)
  ombrix_add_benchmark(message_widgets message_widgets.cpp
    LIBS text_message_widget ombrix_testkit_view_profile Qt6::Widgets INTERNALS text_message_widget)
endif()
