#pragma once

#include "impl/AttachmentStateEx.h"

#include <QPointer>
#include <QWidget>

class DataProcessingSpeedMeter;
class GreenTimer;
class MButton;
class SvgIcon;
class ViewContext;

namespace attachment_widget_impl {

class AttachmentStateWatcher;

// The round control of a tile: a download button, an open button, a failure mark or the
// ring of a running transfer, chosen by the attachment's state. In the thumbnail mode a
// 48 dip circle over a picture that shows nothing while the file is being uploaded; in the
// standard mode a 32 dip circle at the left of the panel.
class AttachmentStateWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ThumbnailModeSizeInDip = 48;
    static constexpr int StandardModeSizeInDip = 32;
    // Retry of a missing speed meter.
    static constexpr qint64 RetryIntervalMs = 1000;

    AttachmentStateWidget(qint64 attachmentId, ViewContext *viewContext, bool isThumbnailMode, QWidget *parent);

    bool isThumbnailMode() const { return m_isThumbnailMode; }
    // What the widget shows now; null for nothing.
    QWidget *currentWidget() const { return m_currentWidget; }

private slots:
    void onAttachmentStateChanged(attachment_widget_impl::AttachmentStateEx state);
    void onPaletteChanged();
    void downloadOrOpenAttachment();
    void recreateIndicator();

private:
    enum class Content { Nothing, UploadIndicator, DownloadIndicator, FailureMark, DownloadButton, OpenButton };

    Content contentFor(AttachmentStateEx state) const;
    QWidget *createContent(Content content);
    MButton *createButton(const SvgIcon &icon, const QString &objectName, bool isClickable);
    QWidget *createIndicator(DataProcessingSpeedMeter *speedMeter);
    void setCurrentWidget(QWidget *widget);
    void layoutControls();

    const qint64 m_attachmentId;
    ViewContext *const m_viewContext;
    const bool m_isThumbnailMode;
    AttachmentStateWatcher *m_watcher;
    QWidget *m_currentWidget = nullptr;
    QPointer<GreenTimer> m_retryTimer;
};

} // namespace attachment_widget_impl
