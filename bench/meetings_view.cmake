# The profile and the local server come from the test kit.
if(TARGET ombrix_testkit_view_profile)
  ombrix_add_benchmark(meetings_view meetings_view.cpp LIBS meetings_view ombrix_testkit_view_profile Qt6::Widgets INTERNALS meetings_view)
endif()
