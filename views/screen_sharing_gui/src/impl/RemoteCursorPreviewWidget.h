#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QWidget>

namespace screen_sharing_gui_impl {

// A preview of the remote pointer over a colourful background; dragging with the left
// button moves the pointer.
class RemoteCursorPreviewWidget : public QWidget
{
    Q_OBJECT

public:
    explicit RemoteCursorPreviewWidget(QWidget *parent);

    void setRemoteCursorStyle(int cursorSizeInDip, int spotRadiusInDip, const QColor &spotColor);
    QSize sizeHint() const override;

    QPoint cursorPosition() const { return m_cursorPos; }
    const QImage &cursorImage() const { return m_cursorImage; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPoint m_cursorPos;
    int m_cursorSizeInDip = 12;
    int m_spotRadiusInDip = 0;
    QColor m_spotColor = QColor(0, 0, 0, 0);
    QImage m_background;
    QImage m_cursorImage;
};

} // namespace screen_sharing_gui_impl
