# The profile and the local server come from the test kit.
if(TARGET ombrix_testkit_view_profile)
  ombrix_add_benchmark(task_board task_board.cpp LIBS task_board_view ombrix_testkit_view_profile Qt6::Widgets INTERNALS task_board_view)
endif()
