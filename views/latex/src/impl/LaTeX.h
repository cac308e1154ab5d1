#pragma once

#include <cstdint>
#include <string>

namespace tex {

class TeXRender;

// Where the layer's files are named from; "/res" maps to the compiled-in resources.
extern std::string RES_BASE;

// The formula layer: started once, then parses formulas into TeXRender objects.
class LaTeX
{
public:
    // Sets RES_BASE; reads the tables and fonts unless started already. Throws ex_tex
    // when a table cannot be read.
    static void init();
    static void release();
    static bool isInited();
    // How often the layer has started in this process.
    static int startUpCount();

    // A new laid-out formula owned by the caller; throws ex_parse for a formula it cannot
    // parse. Formulas are one line: the width is not used for breaking.
    static TeXRender *parse(const std::wstring &source, int width, float textSize, float lineSpace,
                            std::uint32_t foreground);
};

} // namespace tex
