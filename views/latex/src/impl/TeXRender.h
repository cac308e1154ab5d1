#pragma once

#include "impl/Box.h"

#include <cstdint>

namespace tex {

class Graphics2D_qt;

// A laid-out formula with its colour, ready to draw.
class TeXRender
{
public:
    TeXRender(BoxPtr box, float textSize, std::uint32_t foreground);

    // Pixels, the margin on every side included.
    int getWidth() const;
    int getHeight() const;
    // The baseline's distance from the top, margin included.
    int getBaseline() const;
    float getTextSize() const { return m_textSize; }

    void setForeground(std::uint32_t argb) { m_foreground = argb; }
    std::uint32_t getForeground() const { return m_foreground; }

    // With the top-left corner at (x, y).
    void draw(Graphics2D_qt &g, int x, int y) const;

    static constexpr int Inset = 2;

private:
    BoxPtr m_box;
    float m_textSize;
    std::uint32_t m_foreground;
};

} // namespace tex
