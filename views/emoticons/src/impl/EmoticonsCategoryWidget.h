/*
 * Declares the clickable icon that stands for one category. Its size and active state change only
 * through the setters, which skip equal values and otherwise schedule a repaint.
 */
#pragma once

#include <QImage>
#include <QWidget>

class MouseClickWatcherEvent;

namespace emoticons_impl {

// One category icon: the category's first emoticon, faded unless selected.
class EmoticonsCategoryWidget : public QWidget
{
    Q_OBJECT

public:
    EmoticonsCategoryWidget(const QString &name, QWidget *parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    const QString &name() const { return m_name; }
    bool isActive() const { return m_active; }
    void setActive(bool active);
    int iconSizeInDip() const { return m_iconSizeInDip; }
    void setIconSizeInDip(int size);

signals:
    void selected(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuildBaseImage();
    void onClicked(const MouseClickWatcherEvent &event);

    QString m_name;
    int m_iconSizeInDip = 0;
    // Null when the category has no emoticons; nothing is painted then.
    QImage m_baseImage;
    bool m_active = false;
};

} // namespace emoticons_impl
