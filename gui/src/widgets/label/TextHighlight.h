/*
 * Carries a highlight's start, length and colour as a plain value; equality compares all three, so
 * replacing a highlight with an equal one can be recognised as no change.
 */
#pragma once

#include <QColor>

// One highlighted character range of a label, drawn with a background colour.
class TextHighlight
{
public:
    int textStart() const { return m_textStart; }
    int textLength() const { return m_textLength; }
    const QColor &textBackgroundColor() const { return m_textBackgroundColor; }
    void setTextStart(int start) { m_textStart = start; }
    void setTextLength(int length) { m_textLength = length; }
    void setTextBackgroundColor(const QColor &color) { m_textBackgroundColor = color; }

    bool operator==(const TextHighlight &other) const
    {
        return m_textStart == other.m_textStart && m_textLength == other.m_textLength
               && m_textBackgroundColor == other.m_textBackgroundColor;
    }
    bool operator!=(const TextHighlight &other) const { return !(*this == other); }

private:
    // -1 is neither a valid position nor a valid length, so a default-constructed highlight
    // differs from one that has been set.
    int m_textStart = -1;
    int m_textLength = -1;
    QColor m_textBackgroundColor;
};
