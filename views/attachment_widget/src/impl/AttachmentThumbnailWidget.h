#pragma once

#include "impl/AttachmentStateEx.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class MouseClickWatcher;
class QMovie;
class ViewContext;

namespace attachment_widget_impl {

// An attachment's picture with rounded corners, from the profile's thumbnail cache, never
// larger than the thumbnail and shrinking with its aspect ratio kept. A downloaded
// animated image plays in place and loops. Reports clicks while nothing plays.
class AttachmentThumbnailWidget : public QWidget
{
    Q_OBJECT

public:
    AttachmentThumbnailWidget(qint64 attachmentId, ViewContext *viewContext, QWidget *parent);

    // Replaces the widget shown centred over the picture (null for none).
    void setCenterWidget(QWidget *widget);
    QWidget *centerWidget() const { return m_centerWidget; }
    QImage thumbnailImage() const;
    QMovie *movie() const { return m_movie; }
    MouseClickWatcher *clickWatcher() const { return m_clickWatcher; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

signals:
    void clicked();
    void thumbnailChanged();

public slots:
    void onAttachmentThumbnailChanged(qint64 attachmentId);
    void onAttachmentStateChanged(attachment_widget_impl::AttachmentStateEx state);
    void tryMakeMovie();
    void onClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void setCursorShape(Qt::CursorShape shape);

    const qint64 m_attachmentId;
    ViewContext *const m_viewContext;
    QWidget *m_centerWidget = nullptr;
    QMovie *m_movie = nullptr;
    MouseClickWatcher *m_clickWatcher;
};

} // namespace attachment_widget_impl
