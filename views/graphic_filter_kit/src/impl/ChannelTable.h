#pragma once

#include <QtGlobal>

#include <array>

namespace graphic_filter_kit {

// One filter's answer for each of the 256 values of a channel, computed once per call
// with the filter's own formula, so that the pixel pass only looks values up.
class ChannelTable
{
public:
    template<typename F>
    explicit ChannelTable(F f)
    {
        for (int c = 0; c < 256; ++c)
            m_values[c] = f(c);
    }

    quint8 operator[](int channel) const { return m_values[channel]; }

    // trunc(x) held to 0..255; also safe for values no int can hold.
    static quint8 truncated(double x)
    {
        if (!(x > 0))
            return 0;
        if (x >= 255)
            return 255;
        return quint8(x);
    }

private:
    std::array<quint8, 256> m_values;
};

} // namespace graphic_filter_kit
