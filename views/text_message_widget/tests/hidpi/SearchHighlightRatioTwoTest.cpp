// At device pixel ratio 2.
#include "../widget/SearchHighlightTest.cpp"
