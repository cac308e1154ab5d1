#pragma once

#include <QDate>
#include <QPoint>
#include <QWidget>

class GreenTimer;
class QVariantAnimation;

namespace text_message_pane_impl {

class TextMessageStackView;

// The date of the messages at the top of the list in a pill that fades in while the list
// scrolls and fades out after a rest; a click opens the date picker.
class FloatingDateWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int HideDelayMillis = 1200;
    static constexpr int FadeMillis = 200;
    static constexpr double MaxOpacity = 0.7;

    FloatingDateWidget(TextMessageStackView *stackView, QWidget *parent);

    const QDate &date() const { return m_date; }
    QString text() const;
    QVariantAnimation *opacityAnimation() const { return m_opacityAnimation; }
    GreenTimer *hideTimer() const { return m_hideTimer; }

    QSize sizeHint() const override;

signals:
    void clicked();

public slots:
    void setDate(const QDate &date);
    void popup();
    void fadeAway();
    void onAnimationFinished();
    void onVerticalOffsetChanged(int offset);
    void updateDate();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    TextMessageStackView *m_stackView;
    QDate m_date;
    GreenTimer *m_hideTimer;
    QVariantAnimation *m_opacityAnimation;
    QPoint m_pressPos;
    int m_lastOffset = 0;
};

} // namespace text_message_pane_impl
