#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

class MButton;
class MLabel;
class MediaFileMetadata;

// One file waiting to be sent: a square, rounded picture (the file's thumbnail, or the
// file icon while there is none) with the file name under it and a round remove button
// in its top right corner.
class AttachmentPreviewWidget : public QWidget
{
    Q_OBJECT

public:
    // A null image makes the preview look for the file's own thumbnail.
    AttachmentPreviewWidget(const QString &attachmentFileName, const QImage &image, QWidget *parent);
    AttachmentPreviewWidget(const QString &attachmentFileName, QWidget *parent);

    const QString &attachmentFileName() const { return m_attachmentFileName; }
    bool isTemporary() const { return m_isTemporary; }
    void setTemporary(bool temporary) { m_isTemporary = temporary; }
    bool isPlaceholderShown() const { return m_isPlaceholderShown; }
    // The picture as drawn: scaled, rounded and tagged with the device pixel ratio.
    const QImage &previewImage() const { return m_previewImage; }
    MButton *removeButton() const { return m_removeButton; }
    MLabel *nameLabel() const { return m_nameLabel; }

    static QSize previewSizeInDip() { return QSize(80, 80); }
    static int previewRoundingRadiusInDip() { return 10; }

    QSize sizeHint() const override;

signals:
    void removeThisAttachmentRequest(AttachmentPreviewWidget *attachmentPreviewWidget);

public slots:
    void onRemoveThisAttachmentBtnClicked();
    void onAttachmentMetadataParsingFinished(const MediaFileMetadata &metadata);
    void preparePreviewImage();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutControls();
    void loadPreviewImage();
    QImage placeholderImage() const;
    QSize previewPixelSize() const;

    QString m_attachmentFileName;
    MButton *m_removeButton;
    MLabel *m_nameLabel;
    QImage m_previewImage;
    bool m_isPlaceholderShown = false;
    bool m_isTemporary = false;
};
