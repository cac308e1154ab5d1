# The profile comes from the test kit.
if(TARGET ombrix_testkit_view_profile)
  ombrix_add_benchmark(manage_users manage_users.cpp LIBS user_actions ombrix_testkit_view_profile Qt6::Widgets INTERNALS user_actions)
endif()
