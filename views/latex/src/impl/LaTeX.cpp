/*
 * Starts and stops the shared formula tables and takes source text through parser, atoms and
 * layout to a drawable TeXRender. The tables must be created by init before parse is called.
 */
#include "impl/LaTeX.h"

#include "impl/FormulaLayout.h"
#include "impl/FormulaParser.h"
#include "impl/FormulaTables.h"
#include "impl/TeXException.h"
#include "impl/TeXRender.h"

#include <cmath>

namespace tex {

std::string RES_BASE = "/res";

namespace {

int s_startUps = 0;

// Font sizes beyond these are no formula a message can show.
constexpr float kMinTextSize = 1.0f;
constexpr float kMaxTextSize = 1000.0f;

} // namespace

void LaTeX::init()
{
    RES_BASE = "/res";
    if (FormulaTables::instance())
        return;
    // Counted after create returns, so a start that throws does not count; release does not reset
    // the count.
    FormulaTables::create();
    ++s_startUps;
}

void LaTeX::release()
{
    FormulaTables::destroy();
}

bool LaTeX::isInited()
{
    return FormulaTables::instance() != nullptr;
}

int LaTeX::startUpCount()
{
    return s_startUps;
}

TeXRender *LaTeX::parse(const std::wstring &source, int, float textSize, float, std::uint32_t foreground)
{
    const FormulaTables *tables = FormulaTables::instance();
    if (!tables)
        throw ex_tex("The formula layer is not started");
    // NaN would pass both range comparisons, hence the separate finite test. Exactly 1 and 1000
    // are accepted.
    if (!std::isfinite(textSize) || textSize < kMinTextSize || textSize > kMaxTextSize)
        throw ex_tex("Text size out of range: " + std::to_string(textSize));
    FormulaParser parser(source, *tables);
    const AtomPtr root = parser.parse();
    FormulaLayout layout(*tables, textSize);
    return new TeXRender(layout.layout(*root), textSize, foreground);
}

} // namespace tex
