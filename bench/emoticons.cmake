find_package(Qt6 6.4 REQUIRED COMPONENTS Svg)
ombrix_add_benchmark(emoticons emoticons.cpp LIBS emoticons Qt6::Gui Qt6::Svg)
