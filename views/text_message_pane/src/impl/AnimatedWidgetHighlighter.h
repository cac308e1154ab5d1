#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>

class QSequentialAnimationGroup;
class QWidget;

namespace text_message_pane_impl {

// Flashes a translucent accent overlay over a widget: up to alpha 80 in 200 ms, held for
// 250 ms, down to 0 in 2550 ms; then deletes itself. A child of the widget.
class AnimatedWidgetHighlighter : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxAlpha = 80;

    explicit AnimatedWidgetHighlighter(QWidget *target);

    bool eventFilter(QObject *watched, QEvent *event) override;

    const QColor &color() const { return m_color; }
    QSequentialAnimationGroup *animation() const { return m_group; }

private slots:
    void onValueChanged(const QVariant &value);

private:
    QPointer<QWidget> m_target;
    QColor m_color;
    QSequentialAnimationGroup *m_group;
};

} // namespace text_message_pane_impl
