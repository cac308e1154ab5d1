if(TARGET ombrix_testkit_view_profile)
  ombrix_add_benchmark(select_users select_users.cpp
    LIBS select_users_widget ombrix_testkit_view_profile Qt6::Widgets INTERNALS select_users_widget)
endif()
