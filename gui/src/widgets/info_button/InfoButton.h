#pragma once

#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"

#include <QPointer>

// The small round information button next to a field or title; a click opens a bubble
// with its help text.
class InfoButton : public MButton
{
    Q_OBJECT

public:
    explicit InfoButton(const QString &text, QWidget *parent = nullptr);
    explicit InfoButton(QWidget *parent = nullptr);

    const QString &text() const { return m_text; }
    void setText(const QString &text);
    void clear() { setText(QString()); }

public slots:
    void onClicked();

private:
    QString m_text;
};

// The help bubble: above and to the left of its button, inside the button's window,
// word-wrapped near a 2:1 shape. Closes on any press outside it, a followed link, or the
// button's end.
class InfoButtonOverlay : public QWidget
{
    Q_OBJECT

public:
    explicit InfoButtonOverlay(InfoButton *button);

    void updateGeometry();
    // The size of a height-for-width widget whose width-to-height ratio comes close to
    // `ratio`; (-1, -1) when the widget cannot tell.
    static QSize sizeForAspectRatio(qreal ratio, QWidget *widget);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<InfoButton> m_button;
};

class InfoButtonStyle : public MButtonStyleLight
{
    Q_OBJECT

public:
    static InfoButtonStyle *global();

    QSize iconSizeInDip() const override { return {16, 16}; }
    QMargins paddingInDip() const override { return {2, 2, 2, 2}; }
    double borderRadiusInDip() const override { return iconSizeInDip().width(); }
};
