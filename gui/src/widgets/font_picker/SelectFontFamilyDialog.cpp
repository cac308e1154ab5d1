/*
 * Lists the installed font families as clickable previews and reports the one picked. Each preview
 * asks for its picture on its first paint; a task draws it on a thread pool thread and sends it
 * back by signal to the GUI thread. A click on a preview reaches the dialog, which emits done()
 * with the family and then deletes itself.
 */
#include "widgets/font_picker/SelectFontFamilyDialog.h"

#include "ExecutionMonitor.h"
#include "dpi/DpiInfo.h"
#include "palette/MPalette.h"
#include "widgets/base/MouseClickWatcher.h"
#include "widgets/common/MScrollArea.h"
#include "widgets/layout/AdaptiveLayoutWidgetList.h"

#include <QBoxLayout>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>
#include <QThreadPool>

#include <cmath>

DrawFontFamilyPreviewImageTask::DrawFontFamilyPreviewImageTask(const QString &fontFamily, const QSize &size,
                                                               const QColor &color)
    : m_fontFamily(fontFamily)
    , m_size(size)
    , m_color(color)
{
    // The pool deletes the task after run(), so nobody else may keep or delete the pointer.
    setAutoDelete(true);
}

void DrawFontFamilyPreviewImageTask::run()
{
    ExecutionMonitor::execute([this] { runMonitored(); });
}

// Runs off the GUI thread, so it draws on a QImage, which Qt allows there, and uses only the
// values copied in the constructor.
void DrawFontFamilyPreviewImageTask::runMonitored()
{
    QImage image(m_size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const int h = m_size.height();
    QFont font;
    font.setFamily(m_fontFamily);
    // The text scales with the height. For h = 32 the font is 16 pixels high and x is 9, so the
    // baseline lies at 23; the lower limit of 1 keeps the pixel size valid for tiny heights.
    font.setPixelSize(std::max(1, h / 2));
    {
        // The inner block ends the painter before the image is handed out.
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(m_color);
        const int x = static_cast<int>(std::lround(0.28 * h));
        painter.drawText(QPoint(x, h - x), m_fontFamily);
    }
    // Emitted on the pool thread while the receiver lives on the GUI thread, so Qt queues the call
    // with its own copy of the image.
    emit done(image);
}

FontFamilyPreviewWidget::FontFamilyPreviewWidget(const QString &fontFamily, QWidget *parent)
    : QWidget(parent)
    , m_fontFamily(fontFamily)
{
    auto *watcher = new MouseClickWatcher(this);
    watcher->setTargetBackgroundHighlightOnMouseHoverEnabled(true);
    watcher->setTargetBackgroundHighlightOnMouseLeftButtonPressEnabled(true);
    connect(watcher, &MouseClickWatcher::mouseLeftButtonClicked, this, &FontFamilyPreviewWidget::clicked);
    setCursor(Qt::PointingHandCursor);
    // The width may shrink below the size hint but not grow past it; the height is fixed.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QSize FontFamilyPreviewWidget::sizeHint() const
{
    return DpiInfo(this).dipToLogical(QSize(160, 32));
}

// Drawing is requested here and not in the constructor, so previews that are never scrolled into
// view cost no task.
void FontFamilyPreviewWidget::paintEvent(QPaintEvent *)
{
    if (m_image.isNull()) {
        // A placeholder, so that later paints do not ask again.
        m_image = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        m_image.fill(Qt::transparent);
        const qreal ratio = devicePixelRatioF();
        const QSize hint = sizeHint();
        // The task gets physical pixels: a hint of 160 by 32 at a ratio of 1.5 becomes 240 by 48.
        const QSize size(static_cast<int>(std::lround(hint.width() * ratio)),
                         static_cast<int>(std::lround(hint.height() * ratio)));
        auto *task = new DrawFontFamilyPreviewImageTask(m_fontFamily, size, MPalette::instance(this)->text(0));
        // If the preview is destroyed before the task ends, the connection goes with it and the
        // result is dropped.
        connect(task, &DrawFontFamilyPreviewImageTask::done, this, &FontFamilyPreviewWidget::onDrawFontPreviewImageTaskDone);
        QThreadPool::globalInstance()->start(task, 0);
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_image);
}

void FontFamilyPreviewWidget::onDrawFontPreviewImageTaskDone(const QImage &image)
{
    m_image = image;
    // The image was drawn in physical pixels; with the ratio set, it covers the logical size of
    // the widget again.
    m_image.setDevicePixelRatio(devicePixelRatioF());
    repaint();
}

SelectFontFamilyDialog::SelectFontFamilyDialog(bool monospacedOnly, QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Select Font Family - ") + QGuiApplication::applicationDisplayName());
    auto *list = new AdaptiveLayoutWidgetList(5, this);
    QList<QWidget *> previews;
    for (const QString &family : QFontDatabase::families()) {
        // The empty style asks about the family as a whole.
        if (monospacedOnly && !QFontDatabase::isFixedPitch(family, QString()))
            continue;
        auto *preview = new FontFamilyPreviewWidget(family, this);
        connect(preview, &FontFamilyPreviewWidget::clicked, this, &SelectFontFamilyDialog::onFontFamilyPreviewWidgetClicked);
        previews.append(preview);
    }
    list->addWidgets(previews);
    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(dpi.dipToLogicalX(2), dpi.dipToLogicalY(2), dpi.dipToLogicalX(2), dpi.dipToLogicalY(2));
    layout->addWidget(new MScrollArea(list, this));
}

QList<FontFamilyPreviewWidget *> SelectFontFamilyDialog::previews() const
{
    // The search goes through all levels below the dialog, so it finds previews wherever the list
    // and scroll area have put them.
    return findChildren<FontFamilyPreviewWidget *>();
}

void SelectFontFamilyDialog::onFontFamilyPreviewWidgetClicked()
{
    // sender() identifies the clicked preview, since one slot serves all of them.
    if (auto *preview = qobject_cast<FontFamilyPreviewWidget *>(sender()))
        emit done(preview->fontFamily());
    // Deferred because the clicked preview, a descendant of the dialog, is still in the middle of
    // emitting its signal.
    deleteLater();
}
