// At device pixel ratio 2.
#include "../widget/PartsTest.cpp"
