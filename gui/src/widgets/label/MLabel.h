/*
 * Declares a label that separates its settings from what it derives from them. The text lives in
 * the QTextLayout, the settings in plain fields, and the mutable fields are caches that const size
 * and paint methods fill on demand. A new setting that affects line breaks or size has to go
 * through invalidateLayout(), or stale values remain in use. TitleLabel adds only its colour, font
 * size and eliding.
 */
#pragma once

#include "widgets/label/TextHighlight.h"

#include <QColor>
#include <QList>
#include <QTextLayout>
#include <QWidget>

#include <array>
#include <memory>

class MouseClickWatcher;

// The toolkit's plain-text label: its own text layout with emoji runs, optional
// multi-line text with a line limit, word wrap with cached height-for-width, per-line
// eliding, highlighted ranges, palette-driven colours and an optional clickable mode.
class MLabel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    explicit MLabel(const QString &text, QWidget *parent = nullptr);
    explicit MLabel(QWidget *parent = nullptr);
    ~MLabel() override;

    QString text() const;

    void setTextContrastLevel(int level);
    int textContrastLevel() const { return m_contrastLevel; }
    const QColor &textColor() const { return m_textColor; }

    // There is no separate flag; the watcher exists exactly while the label is clickable.
    bool isClickable() const { return m_clickWatcher != nullptr; }
    void setClickable(bool clickable);

    void setMaxTextLinesCount(int count);
    void setMultilineTextEnabled(bool enabled);
    void setWordWrapEnabled(bool enabled);
    void setTextElidingEnabled(bool enabled);
    int maxTextLinesCount() const { return m_maxLines; }
    bool isMultilineTextEnabled() const { return m_multiline; }
    bool isWordWrapEnabled() const { return m_wordWrap; }
    bool isTextElidingEnabled() const { return m_eliding; }

    void setTextHighlights(const QList<TextHighlight> &highlights);
    void setTextHighlight(int start, int length);
    // Marks the first occurrence only.
    void setTextHighlight(const QString &text, Qt::CaseSensitivity sensitivity);
    QList<TextHighlight> textHighlights() const;

    // Lines of the own layout after the last layout pass; for inspection.
    int layoutLineCount() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The width and the result both include the contents margins.
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override;

public slots:
    void setText(const QString &text);
    void clear();
    void setTextColor(const QColor &textColor);

signals:
    void textChanged();
    void clicked();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void init(const QString &text);
    // Resets every cache below and asks for new geometry and a repaint.
    void invalidateLayout();
    void ensureTextLayouted() const;
    QColor adjustedTextColor() const;
    int elisionHorizontalAdvance() const;
    QList<QTextLayout::FormatRange> unifiedFormats() const;
    void rebuildEmojiFormats();

    // Holds the text itself, so there is no second copy to keep in step. It is laid out for the
    // widget's real width only.
    std::unique_ptr<QTextLayout> m_layout;
    // Invalid by default, which means the palette chooses the colour.
    QColor m_textColor;
    int m_contrastLevel = 0;
    int m_maxLines = 0;
    bool m_multiline = false;
    bool m_wordWrap = false;
    bool m_eliding = false;
    // Created and deleted by setClickable; null otherwise.
    MouseClickWatcher *m_clickWatcher = nullptr;
    // Computed from the layout, so renewed whenever the text or font changes.
    QList<QTextLayout::FormatRange> m_emojiFormats;
    QList<QTextLayout::FormatRange> m_highlightFormats;
    // False when line breaks must be computed again before use.
    mutable bool m_laidOut = false;
    // A negative width or height marks this and the next two caches as empty.
    mutable QSize m_sizeHint{-1, -1};
    mutable QSize m_minimumSizeHint{-1, -1};
    // Pairs of a requested width and its height, newest first.
    mutable std::array<QSize, 3> m_heightForWidth{QSize(-1, -1), QSize(-1, -1), QSize(-1, -1)};
    // Width of the three dots in the current font; 0 until measured.
    mutable int m_elisionWidth = 0;
};

// A heading: an eliding label in the accent text colour with a font enlarged by level.
class TitleLabel : public MLabel
{
    Q_OBJECT

public:
    TitleLabel(int titleLevel, const QString &text, QWidget *parent = nullptr);
    explicit TitleLabel(const QString &text, QWidget *parent = nullptr);
    explicit TitleLabel(QWidget *parent = nullptr);
    TitleLabel(int titleLevel, QWidget *parent);

    // Lower levels give larger fonts, from 0 down to 3.
    void setTitleLevel(int level);
};
