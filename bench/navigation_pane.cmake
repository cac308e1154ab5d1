# The profile and the local server come from the test kit.
if(TARGET ombrix_testkit_view_profile)
  ombrix_add_benchmark(navigation_pane navigation_pane.cpp LIBS navigation_pane ombrix_testkit_view_profile Qt6::Widgets INTERNALS navigation_pane)
endif()
