/*
 * Builds the application's colours from one tone and a light or dark choice, and derives a
 * QPalette from them. The setters lead to setColors(), which fills the members and then calls
 * onChanged(); that updates the derived values before it emits the signal. Objects get their
 * palette through instance(), which looks up the parent chain and falls back to the global one.
 * Drawers read the colours from there when they paint.
 */
#include "palette/MPalette.h"

#include "color/ColorUtil.h"
#include "color/HslFilter.h"
#include "palette/MPalettePointer.h"

#include <QDebug>

#include <cmath>

namespace {

// Callers read just the red channel of the result, as a measure of lightness.
const HslFilter &desaturating()
{
    static const HslFilter filter(0, -100, 0, QColor());
    return filter;
}

// The fixed colours of both schemes, in the order the setters assign them.
struct FixedColor
{
    // A member pointer lets one loop in setColors() assign the table's entries.
    QColor MPalette::*member;
    QRgb light;
    QRgb dark;
};

} // namespace

MPalette::MPalette(QObject *parent)
    : QObject(parent)
{
    // Starts with a complete light scheme, so the colours are usable at once. It also sets the
    // magenta that a later dark scheme keeps.
    setLightColors(QColor(0x808080));
}

MPalette *MPalette::global()
{
    static MPalette palette(nullptr);
    return &palette;
}

MPalette *MPalette::instance(const QObject *object)
{
    // The nearest palette up the chain wins, so a part of the window can have its own.
    if (MPalettePointer *pointer = MPalettePointer::findFirstInParentChain(object))
        return pointer->palette();
    return global();
}

void MPalette::setInstanceOn(QObject *object)
{
    new MPalettePointer(this, object);
}

void MPalette::setLightColors(const QColor &tone)
{
    setColors(tone, false);
}

void MPalette::setDarkColors(const QColor &tone)
{
    setColors(tone, true);
}

const QColor &MPalette::bg(int contrastLevel) const
{
    // A level out of range is logged and clamped: -1 gives level 0, and LevelCount gives the last
    // one.
    if (contrastLevel < 0 || contrastLevel >= LevelCount) {
        qCritical() << "Wrong contrastLevel arg, out of range.";
        return m_bg[contrastLevel < 0 ? 0 : LevelCount - 1];
    }
    return m_bg[contrastLevel];
}

const QColor &MPalette::text(int contrastLevel) const
{
    if (contrastLevel < 0 || contrastLevel >= LevelCount) {
        qCritical() << "Wrong contrastLevel arg, out of range.";
        return m_text[contrastLevel < 0 ? 0 : LevelCount - 1];
    }
    return m_text[contrastLevel];
}

QColor MPalette::highlightSearch(bool current) const
{
    const QColor color = current ? m_green : m_magenta;
    // A factor below 100 makes lighter() darken, here to three quarters of the brightness.
    return m_isDark ? color.lighter(75) : color;
}

QColor MPalette::highlightClickable(const QColor &color, bool enabled, bool hovered, bool pressed) const
{
    // Disabled wins: hover and press are ignored and the colour just loses its saturation.
    if (!enabled)
        return desaturating().apply(color);
    // Light colours are shaded with translucent black, dark ones with translucent white, so the
    // change shows on both. Hover and press each add one layer, so a pressed colour under the
    // pointer gets two.
    const QColor shade = desaturating().apply(color).red() > 127 ? QColor::fromRgba(0x10000000)
                                                                : QColor::fromRgba(0x20FFFFFF);
    QColor result = color;
    if (hovered)
        result = ColorUtil::combineColors(result, shade);
    if (pressed)
        result = ColorUtil::combineColors(result, shade);
    return result;
}

QColor MPalette::makeBgColor(int level, const QColor &tone, bool dark)
{
    // The alpha of white or black laid over the tone; it falls with the level, so more of the tone
    // shows. Level 0 gives 255 and hides the tone. Light level 3 gives 0.96^3 * 255, rounded to
    // 226. Dark skips the first power: level 1 uses 0.9^2 and gives 207.
    int alpha = 0;
    if (dark)
        alpha = static_cast<int>(std::pow(0.9, level >= 1 ? level + 1 : level) * 255 + 0.5);
    else
        alpha = static_cast<int>(std::pow(0.96, level) * 255 + 0.5);
    QColor overlay = dark ? QColor(0, 0, 0) : QColor(255, 255, 255);
    overlay.setAlpha(alpha);
    return ColorUtil::combineColors(QList<QColor>{tone, overlay});
}

void MPalette::setColors(const QColor &tone, bool dark)
{
    static const FixedColor fixedColors[] = {
        {&MPalette::m_link, 0x168ACD, 0x54A9F3},
        {&MPalette::m_linkVisited, 0x6716CD, 0x8454F3},
        {&MPalette::m_blue, 0x007AFF, 0x0A84FF},
        {&MPalette::m_green, 0x34C759, 0x30D158},
        {&MPalette::m_indigo, 0x5856D6, 0x5E5CE6},
        {&MPalette::m_orange, 0xFF9500, 0xFF9F0A},
        {&MPalette::m_pink, 0xFF2D55, 0xFF375F},
        {&MPalette::m_purple, 0xAF52DE, 0xBF5AF2},
        {&MPalette::m_red, 0xFF3B30, 0xFF453A},
        {&MPalette::m_teal, 0x5AC8FA, 0x64D2FF},
        {&MPalette::m_yellow, 0xFFCC00, 0xFFD60A},
        {&MPalette::m_neutral1, 0x8E8E93, 0x8E8E93},
        {&MPalette::m_neutral2, 0xAEAEB2, 0x636366},
        {&MPalette::m_neutral3, 0xC7C7CC, 0x48484A},
        {&MPalette::m_neutral4, 0xD1D1D6, 0x3A3A3C},
        {&MPalette::m_neutral5, 0xE5E5EA, 0x2C2C2E},
        {&MPalette::m_neutral6, 0xF2F2F7, 0x1C1C1E},
    };

    m_tone = tone;
    for (int k = 0; k < LevelCount; ++k)
        m_bg[k] = makeBgColor(k, tone, dark);

    const QColor ink = dark ? QColor(255, 255, 255) : QColor(0, 0, 0);
    // Each level keeps two thirds of the opacity before it: 255, 170, 113. The running value stays
    // a double, so rounding does not add up.
    double alpha = 255.0;
    for (int k = 0; k < LevelCount; ++k) {
        QColor c = ink;
        // Light rounds, dark truncates: the two ramps differ at level 3 (76 against 75).
        c.setAlpha(dark ? static_cast<int>(alpha) : static_cast<int>(alpha + 0.5));
        m_text[k] = c;
        alpha = (alpha + alpha) / 3;
    }

    m_accent = QColor(dark ? 0x1966B3 : 0x419FD9);
    m_accentText = dark ? m_accent.lighter(240) : m_accent.darker(180);
    // fromRgba() is needed for the alpha in the top byte; the QColor constructor used for the
    // opaque colours ignores it.
    m_overlay = QColor::fromRgba(dark ? 0x20FFFFFF : 0x20000000);
    m_separator = QColor::fromRgba(dark ? 0x15FFFFFF : 0x15000000);
    m_selection = m_accent;
    m_selection.setAlpha(76);
    // Depends on the background levels filled above.
    m_frame = HslFilter(0, dark ? -30 : -40, 0, QColor()).apply(m_bg[6]);
    m_placeholderText = QColor::fromRgba(dark ? 0x80FFFFFF : 0x80000000);
    for (const FixedColor &fixed : fixedColors)
        this->*fixed.member = QColor(dark ? fixed.dark : fixed.light);
    if (!dark)
        m_magenta = QColor(0xFF00FF); // the dark scheme keeps what the light one set

    // Must come last, since the derived values are computed from the members set above.
    onChanged();
}

void MPalette::updateDerivatives()
{
    // Whether the palette counts as dark is measured from the finished backgrounds, not taken from
    // the setter's argument. It has to be settled first, as many roles below choose by m_isDark.
    // Until then the flag still describes the previous scheme, which is why setColors() uses its
    // own parameter.
    int redSum = 0;
    for (const QColor &c : m_bg)
        redSum += desaturating().apply(c).red();
    m_isDark = redSum <= 1279;

    auto mean = [](const QColor &a, const QColor &b) { return ColorUtil::arithmeticMean({a, b}); };
    const QColor white(255, 255, 255);
    const QColor black(0, 0, 0);
    const QColor disabledGrey(0x808080);

    QPalette p;
    // Writes the role for the active, inactive and disabled groups together, so the exceptions for
    // single groups have to come after these calls.
    auto set = [&p](QPalette::ColorRole role, const QColor &color) { p.setColor(QPalette::All, role, color); };
    set(QPalette::Window, m_bg[3]);
    set(QPalette::WindowText, m_text[0]);
    set(QPalette::Base, m_isDark ? m_bg[2] : m_bg[0]);
    set(QPalette::Text, m_text[0]);
    set(QPalette::Button, m_bg[1]);
    set(QPalette::ButtonText, m_text[0]);
    set(QPalette::Highlight, m_accent);
    set(QPalette::HighlightedText, white);
    set(QPalette::Link, m_link);
    set(QPalette::LinkVisited, m_linkVisited);
    set(QPalette::PlaceholderText, QColor::fromRgba(m_isDark ? 0x80FFFFFF : 0x80000000));
    set(QPalette::ToolTipBase, m_isDark ? m_bg[3] : QColor(0xFFFFE0));
    set(QPalette::ToolTipText, m_isDark ? m_text[1] : mean(m_text[0], m_text[1]));
    set(QPalette::Light, m_bg[0]);
    set(QPalette::Midlight, mean(m_bg[0], m_bg[1]));
    set(QPalette::Mid, mean(m_bg[1], m_bg[9]));
    set(QPalette::Dark, m_bg[9]);
    set(QPalette::Shadow, m_isDark ? white : black);
    set(QPalette::BrightText, ColorUtil::inverted(m_text[0]));
    set(QPalette::AlternateBase, mean(m_bg[0], m_bg[1]));

    p.setColor(QPalette::Disabled, QPalette::WindowText, disabledGrey);
    p.setColor(QPalette::Disabled, QPalette::Base, m_bg[3]);
    p.setColor(QPalette::Disabled, QPalette::Text, disabledGrey);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, disabledGrey);
    // A disabled selection gets a background level instead of the accent, to go with its grey
    // text.
    p.setColor(QPalette::Disabled, QPalette::Highlight, m_isDark ? m_bg[6] : m_bg[4]);
    p.setColor(QPalette::Disabled, QPalette::HighlightedText, disabledGrey);
    p.setColor(QPalette::Inactive, QPalette::Highlight, m_accent);
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, white);
    m_qpalette = p;
}

void MPalette::onChanged()
{
    // The update comes before the signal, so that listeners already read the new QPalette and dark
    // flag.
    updateDerivatives();
    emit changed();
}
