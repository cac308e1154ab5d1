/*
 * Draws one attachment as a rounded picture with its name below and a remove button on top. A
 * picture passed to the constructor is scaled and rounded at once; without one, the file icon is
 * shown while a MediaFileMetadataParser looks for a thumbnail. Both ways meet in
 * preparePreviewImage, which replaces m_previewImage with the finished picture that paintEvent
 * draws. m_isPlaceholderShown tells whether that picture is the icon, which has to be drawn anew
 * when the palette changes.
 */
#include "AttachmentPreviewWidget.h"

#include "MediaFileMetadataParser.h"
#include "RemoveAttachmentBtnStyle.h"
#include "color/HslFilter.h"
#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "palette/MPalette.h"
#include "widgets/button/MButton.h"
#include "widgets/label/MLabel.h"

#include <QPainter>
#include <QPainterPath>

AttachmentPreviewWidget::AttachmentPreviewWidget(const QString &attachmentFileName, const QImage &image,
                                                 QWidget *parent)
    : QWidget(parent)
    , m_attachmentFileName(attachmentFileName)
    , m_removeButton(new MButton(Glyphs::windowClose(), this))
    , m_nameLabel(new MLabel(this))
    , m_previewImage(image)
{
    m_removeButton->setStyle(RemoveAttachmentBtnStyle::global());
    // For "/tmp/a.png" the last slash is at 4, so the name starts at 5 and reads "a.png". Without
    // a slash, lastIndexOf gives -1 and the whole string is kept.
    m_nameLabel->setText(attachmentFileName.mid(attachmentFileName.lastIndexOf(QLatin1Char('/')) + 1));
    m_nameLabel->setTextElidingEnabled(true);
    setToolTip(attachmentFileName);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    resize(sizeHint());
    layoutControls();
    preparePreviewImage();
    connect(m_removeButton, &MButton::clicked, this, &AttachmentPreviewWidget::onRemoveThisAttachmentBtnClicked);
}

AttachmentPreviewWidget::AttachmentPreviewWidget(const QString &attachmentFileName, QWidget *parent)
    : AttachmentPreviewWidget(attachmentFileName, QImage(), parent)
{
}

QSize AttachmentPreviewWidget::sizeHint() const
{
    const QSize preview = DpiInfo(this).dipToLogical(previewSizeInDip());
    return QSize(preview.width(), preview.height() + m_nameLabel->sizeHint().height());
}

void AttachmentPreviewWidget::onRemoveThisAttachmentBtnClicked()
{
    emit removeThisAttachmentRequest(this);
}

void AttachmentPreviewWidget::layoutControls()
{
    const DpiInfo dpiInfo(this);
    const QSize preview = dpiInfo.dipToLogical(previewSizeInDip());
    const int inset = dpiInfo.dipToLogicalX(2);

    const QSize labelHint = m_nameLabel->sizeHint();
    // The label is centred under the picture and never wider than it. With a picture 80 wide, a
    // label of 50 starts at 15, and one of 200 is cut to 80, starts at 0 and is elided.
    const int labelWidth = qMin(labelHint.width(), preview.width());
    m_nameLabel->setGeometry((preview.width() - labelWidth) / 2, preview.height(), labelWidth, labelHint.height());

    const QSize buttonHint = m_removeButton->sizeHint();
    m_removeButton->setGeometry(preview.width() - buttonHint.width() - inset, inset, buttonHint.width(),
                                buttonHint.height());
}

// Size in device pixels, which keeps the picture sharp on scaled screens: 80 logical pixels at a
// ratio of 1.5 give 120.
QSize AttachmentPreviewWidget::previewPixelSize() const
{
    const QSize preview = DpiInfo(this).dipToLogical(previewSizeInDip());
    const qreal ratio = devicePixelRatioF();
    return QSize(qRound(preview.width() * ratio), qRound(preview.height() * ratio));
}

void AttachmentPreviewWidget::preparePreviewImage()
{
    // The icon is rendered again on each call, since a palette change may have altered its colour.
    // A null picture starts the thumbnail search, which puts the icon in place for the steps
    // below.
    if (m_isPlaceholderShown)
        m_previewImage = placeholderImage();
    else if (m_previewImage.isNull())
        loadPreviewImage();
    if (m_previewImage.isNull())
        return;

    const qreal ratio = devicePixelRatioF();
    const QSize pixelSize = previewPixelSize();
    QImage picture = m_previewImage;
    // The picture is handled in raw pixels from here on. With a ratio of 2 left on it, drawImage
    // would paint it at half the size into the rounded image.
    picture.setDevicePixelRatio(1.0);
    if (picture.size() != pixelSize)
        picture = picture.scaled(pixelSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (picture.format() != QImage::Format_ARGB32_Premultiplied)
        picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);

    QImage rounded(picture.size(), QImage::Format_ARGB32_Premultiplied);
    rounded.fill(Qt::transparent);
    {
        // The black shape serves only as a mask: SourceIn keeps the picture where the shape is
        // opaque and fades it along the smoothed corners. The block ends the painter before the
        // image is tagged and shared.
        QPainter painter(&rounded);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal radius = DpiInfo(this).dipToLogicalX(previewRoundingRadiusInDip()) * ratio;
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRoundedRect(QRectF(rounded.rect()), radius, radius);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.drawImage(0, 0, picture);
    }
    rounded.setDevicePixelRatio(ratio);
    m_previewImage = rounded;
    update();
}

void AttachmentPreviewWidget::loadPreviewImage()
{
    // A parser that is still a child means a search is already under way, so no second one is
    // started.
    if (findChild<MediaFileMetadataParser *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    m_isPlaceholderShown = true;
    m_previewImage = placeholderImage();
    connect(MPalette::instance(this), &MPalette::changed, this, &AttachmentPreviewWidget::preparePreviewImage,
            Qt::UniqueConnection);
    auto *parser = new MediaFileMetadataParser(m_attachmentFileName, this);
    // Both connections are made before start(), so a result delivered at once would still be
    // received.
    connect(parser, &MediaFileMetadataParser::finished, this,
            &AttachmentPreviewWidget::onAttachmentMetadataParsingFinished);
    connect(parser, &MediaFileMetadataParser::finished, parser, &QObject::deleteLater);
    parser->start();
}

void AttachmentPreviewWidget::onAttachmentMetadataParsingFinished(const MediaFileMetadata &metadata)
{
    // Without a thumbnail the icon stays, and so does the palette connection that keeps its colour
    // current.
    if (metadata.image.isNull())
        return;
    m_isPlaceholderShown = false;
    m_previewImage = metadata.image;
    // Once a thumbnail is in place, a palette change must not run the already rounded picture
    // through the preparation again.
    disconnect(MPalette::instance(this), &MPalette::changed, this, &AttachmentPreviewWidget::preparePreviewImage);
    preparePreviewImage();
}

QImage AttachmentPreviewWidget::placeholderImage() const
{
    QImage image = Glyphs::file().toImage(previewPixelSize(), Qt::IgnoreAspectRatio);
    HslFilter(0, 0, 0, MPalette::instance(this)->text(1)).apply(&image);
    return image;
}

void AttachmentPreviewWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawImage(0, 0, m_previewImage);
    if (m_isPlaceholderShown || m_previewImage.isNull())
        return;
    const qreal radius = DpiInfo(this).dipToLogicalX(previewRoundingRadiusInDip());
    const QSizeF size = m_previewImage.deviceIndependentSize();
    painter.setPen(MPalette::instance(this)->frame());
    painter.setBrush(Qt::NoBrush);
    // The frame follows whole logical pixels. A side of 53 at a ratio of 1.5 becomes 80 device
    // pixels, or 53.33 logical ones, and is rounded back to 53. The icon gets no frame.
    painter.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(qRound(size.width()), qRound(size.height()))), radius,
                            radius);
}
