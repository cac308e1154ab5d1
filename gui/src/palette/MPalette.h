#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>

#include <array>

// The colour model of every widget: from a tone and a light or dark scheme it derives ten
// background levels, ten text levels, fixed accent and status colours and a QPalette.
// One process-wide palette serves the application; a subtree can carry its own through
// setInstanceOn, and instance() finds the palette that governs an object.
class MPalette : public QObject
{
    Q_OBJECT

public:
    static constexpr int LevelCount = 10;

    explicit MPalette(QObject *parent = nullptr);

    static MPalette *global();
    // The palette attached to the object or its nearest ancestor, else global().
    static MPalette *instance(const QObject *object);
    void setInstanceOn(QObject *object);

    void setLightColors(const QColor &tone);
    void setDarkColors(const QColor &tone);

    // Level 0 is the strongest contrast; out-of-range levels are logged and bounded.
    const QColor &bg(int contrastLevel) const;
    const QColor &text(int contrastLevel) const;

    const QColor &tone() const { return m_tone; }
    const QColor &accent() const { return m_accent; }
    const QColor &accentText() const { return m_accentText; }
    const QColor &overlay() const { return m_overlay; }
    const QColor &separator() const { return m_separator; }
    const QColor &link() const { return m_link; }
    const QColor &linkVisited() const { return m_linkVisited; }
    const QColor &selection() const { return m_selection; }
    const QColor &frame() const { return m_frame; }
    const QColor &placeholderText() const { return m_placeholderText; }
    const QColor &blue() const { return m_blue; }
    const QColor &green() const { return m_green; }
    const QColor &indigo() const { return m_indigo; }
    const QColor &orange() const { return m_orange; }
    const QColor &pink() const { return m_pink; }
    const QColor &purple() const { return m_purple; }
    const QColor &red() const { return m_red; }
    const QColor &teal() const { return m_teal; }
    const QColor &yellow() const { return m_yellow; }
    const QColor &magenta() const { return m_magenta; }
    const QColor &neutral1() const { return m_neutral1; }
    const QColor &neutral2() const { return m_neutral2; }
    const QColor &neutral3() const { return m_neutral3; }
    const QColor &neutral4() const { return m_neutral4; }
    const QColor &neutral5() const { return m_neutral5; }
    const QColor &neutral6() const { return m_neutral6; }
    bool isDark() const { return m_isDark; }
    const QPalette &qpalette() const { return m_qpalette; }

    // Green for the current search match, magenta for the others; darker when dark.
    QColor highlightSearch(bool current) const;
    // The colour of a clickable element in its state: grey when disabled, shaded when
    // hovered and once more when pressed.
    QColor highlightClickable(const QColor &color, bool enabled, bool hovered, bool pressed) const;

    static QColor makeBgColor(int level, const QColor &tone, bool dark);

signals:
    void changed();

private:
    void setColors(const QColor &tone, bool dark);
    void updateDerivatives();
    void onChanged();

    QColor m_tone;
    std::array<QColor, LevelCount> m_bg;
    std::array<QColor, LevelCount> m_text;
    QColor m_accent;
    QColor m_accentText;
    QColor m_overlay;
    QColor m_separator;
    QColor m_link;
    QColor m_linkVisited;
    QColor m_selection;
    QColor m_frame;
    QColor m_placeholderText;
    QColor m_blue;
    QColor m_green;
    QColor m_indigo;
    QColor m_orange;
    QColor m_pink;
    QColor m_purple;
    QColor m_red;
    QColor m_teal;
    QColor m_yellow;
    QColor m_magenta = QColor(0xFF00FF);
    QColor m_neutral1;
    QColor m_neutral2;
    QColor m_neutral3;
    QColor m_neutral4;
    QColor m_neutral5;
    QColor m_neutral6;
    bool m_isDark = false;
    QPalette m_qpalette;
};
