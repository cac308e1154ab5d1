/*
 * Shows or hides one warning strip according to a single flag of the model. The constructor builds
 * the icon and text once; after that, the two storage events merely trigger refresh(), which asks
 * the model again, so visibility has one source.
 */
#include "impl/StorageFailureNoticeWidget.h"

#include "impl/Msg.h"

#include "Model.h"
#include "ModelEvent.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "palette/MPalette.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace main_widget_impl {

namespace {

// Out of 255: the palette's red covers about 19 percent and what lies behind shows through.
constexpr int BackgroundAlpha = 48;
constexpr int IconSizeDip = 20;
// The sides and the spacing use the full 8, top and bottom half of it, 4.
constexpr int MarginDip = 8;

} // namespace

StorageFailureNoticeWidget::StorageFailureNoticeWidget(ViewContext *viewContext, const QString &databaseFolder,
                                                       QWidget *parent)
    : QWidget(parent)
    , m_viewContext(viewContext)
    , m_icon(new QLabel(this))
    , m_label(new QLabel(Msg::diskFull(), this))
{
    const DpiInfo dpi(this);
    const int iconSize = dpi.dipToLogicalX(IconSizeDip);
    m_icon->setPixmap(Glyphs::circleExclamation().toIcon(MPalette::instance(this)).pixmap(iconSize, iconSize));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    setToolTip(QDir::toNativeSeparators(databaseFolder));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(dpi.dipToLogicalX(MarginDip), dpi.dipToLogicalY(MarginDip / 2),
                               dpi.dipToLogicalX(MarginDip), dpi.dipToLogicalY(MarginDip / 2));
    layout->setSpacing(dpi.dipToLogicalX(MarginDip));
    layout->addWidget(m_icon, 0, Qt::AlignVCenter);
    layout->addWidget(m_label, 1);
    connect(viewContext->model(), &Model::modelEvent, this, &StorageFailureNoticeWidget::onModelEvent);
    // Events report changes only; a failure from before this widget existed is picked up by asking
    // the model now.
    refresh();
}

QString StorageFailureNoticeWidget::text() const
{
    return m_label->text();
}

void StorageFailureNoticeWidget::onModelEvent(const ModelEvent &event)
{
    if (event.type() == ModelEventType::StorageFailed || event.type() == ModelEventType::StorageRecovered)
        refresh();
}

void StorageFailureNoticeWidget::refresh()
{
    setVisible(m_viewContext->model()->isLocalCopyIncomplete());
}

void StorageFailureNoticeWidget::paintEvent(QPaintEvent *)
{
    QColor color = MPalette::instance(this)->red();
    color.setAlpha(BackgroundAlpha);
    QPainter(this).fillRect(rect(), color);
}

} // namespace main_widget_impl
