#pragma once

#include <QLayoutItem>
#include <QMargins>
#include <QPoint>

class QLayout;

// A widget layout item with extra room around the widget and an offset by which the
// widget is moved after the layout placed it.
class MWidgetLayoutItem : public QWidgetItemV2
{
public:
    MWidgetLayoutItem(QWidget *widget, const QMargins &margins, const QPoint &offset, Qt::Alignment alignment);
    MWidgetLayoutItem(QWidget *widget, Qt::Alignment alignment = {});

    static MWidgetLayoutItem *addToLayout(QLayout *layout, QWidget *widget, const QMargins &margins = {},
                                          const QPoint &offset = {}, Qt::Alignment alignment = {});

    const QMargins &margins() const { return m_margins; }
    const QPoint &offset() const { return m_offset; }
    void setMargins(QMargins margins);
    void setOffset(const QPoint &offset);

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    QSize maximumSize() const override;
    int heightForWidth(int width) const override;
    int minimumHeightForWidth(int width) const override;
    QRect geometry() const override;
    void setGeometry(const QRect &rect) override;

private:
    QMargins m_margins;
    QPoint m_offset;
};
