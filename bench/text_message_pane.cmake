# The message pane over a real engine: the client profile and the settings come from the test kit.
if(TARGET ombrix_testkit_view_profile AND TARGET text_message_pane)
  ombrix_add_benchmark(text_message_pane text_message_pane.cpp
    LIBS text_message_pane ombrix_testkit_view_profile ombrix_testkit_config Qt6::Widgets INTERNALS text_message_pane)
endif()
