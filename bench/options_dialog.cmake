# The temporary home and the silent PulseAudio come from the test kit.
if(TARGET ombrix_testkit_pulse)
  ombrix_add_benchmark(options_dialog options_dialog.cpp LIBS options_dialog ombrix_testkit_pulse Qt6::Widgets)
endif()
