/*
 * Wraps a file viewer in a top-level window that paints its free area black and closes on the Back
 * key.
 */
#include "impl/attachment/VideoViewDialog.h"

#include "FileViewer.h"

#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace room_widget_impl {

VideoViewDialog::VideoViewDialog(FileViewer *viewer)
    : QDialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                           | Qt::WindowMaximizeButtonHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , m_viewer(viewer)
{
    // Qt no longer erases the background with this attribute, so paintEvent() has to fill the
    // whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignCenter);
    // The layout makes the viewer a child of the dialog, which is why deletion on close takes the
    // viewer along.
    layout->addWidget(viewer);
}

void VideoViewDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::black);
}

void VideoViewDialog::keyPressEvent(QKeyEvent *event)
{
    // Calls QWidget's handler and passes over QDialog's, so Escape does not reject the dialog.
    QWidget::keyPressEvent(event);
    if (event->key() == Qt::Key_Back) {
        event->accept();
        close();
    } else {
        event->ignore();
    }
}

} // namespace room_widget_impl
