#pragma once

#include <stdexcept>
#include <string>

namespace tex {

// Any failure of the formula layer.
class ex_tex : public std::runtime_error
{
public:
    explicit ex_tex(const std::string &what)
        : std::runtime_error(what)
    {
    }
};

// A formula that cannot be parsed; the message names the offending command or character.
class ex_parse : public ex_tex
{
public:
    explicit ex_parse(const std::string &what)
        : ex_tex(what)
    {
    }
};

} // namespace tex
