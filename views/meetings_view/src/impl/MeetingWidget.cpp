#include "impl/MeetingWidget.h"

#include "impl/MeetingsViewModel.h"
#include "impl/Msg.h"

#include "DiscussionChart.h"
#include "Engine.h"
#include "Model.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "palette/MPalette.h"
#include "widgets/base/MouseClickWatcher.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/tool_widget/ToolWindow.h"

#include <QDebug>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QTextOption>
#include <QToolTip>

#include <cmath>

namespace meetings_view_impl {

namespace {

constexpr int TitleLimit = 255;
constexpr int TextMarginInDip = 5;

// At most `limit` characters, never ending inside a surrogate pair.
QString cut(const QString &text, int limit)
{
    if (text.size() <= limit)
        return text;
    int end = limit;
    if (text.at(end - 1).isHighSurrogate())
        --end;
    return text.left(end);
}

} // namespace

MeetingWidget::MeetingWidget(MeetingsViewModel *model, qint64 meetingId, const QDate &date, QWidget *parent)
    : ScheduleBaseWidget(parent)
    , m_model(model)
    , m_meetingId(meetingId)
    , m_date(date)
{
    auto *clicks = new MouseClickWatcher(this);
    connect(clicks, &MouseClickWatcher::mouseLeftButtonClicked, this, &MeetingWidget::onClicked);
    setToolTip(makeToolTipText());
    setCursor(Qt::PointingHandCursor);
}

MeetingsViewModelItem MeetingWidget::item() const
{
    return MeetingsViewModelItem(m_model->meetingMessage(m_meetingId));
}

bool MeetingWidget::isActivated() const
{
    return m_model->activatedMeetingId() == m_meetingId;
}

void MeetingWidget::refresh()
{
    setToolTip(makeToolTipText());
    update();
}

QString MeetingWidget::title(const QString &text)
{
    const qsizetype lineFeed = text.indexOf(QLatin1Char('\n'));
    return lineFeed < 0 ? text : text.left(lineFeed);
}

QString MeetingWidget::makeToolTipText() const
{
    const TextMessage message = m_model->meetingMessage(m_meetingId);
    const MeetingsViewModelItem meeting(message);
    if (meeting.isNull())
        return QString();
    // Room names and titles are other users' text: escaped, so that they stay text.
    const QString room = cut(m_model->viewContext()->model()->roomDisplayName(message.roomId()), TitleLimit);
    const QString titleText = cut(title(message.text()), TitleLimit);
    const QString format = QStringLiteral("HH:mm");
    return Msg::room_prefix() + room.toHtmlEscaped() + QStringLiteral("<br>") + Msg::time_prefix()
           + meeting.startDateTime().toString(format) + QStringLiteral(" \u2014 ")
           + meeting.endDateTime().toString(format) + QStringLiteral("<br><span>") + titleText.toHtmlEscaped()
           + QStringLiteral("</span>");
}

double MeetingWidget::pixHeightForDurationInDip() const
{
    const MeetingsViewModelItem meeting = item();
    return meeting.isNull() ? 0.0 : meeting.durationHours() * m_model->timeLineHourPixelLengthInDip();
}

QSize MeetingWidget::calculateMinSizeHint() const
{
    const DpiInfo dpi(this);
    return QSize(dpi.dipToLogicalX(MeetingsViewModel::dateColumnPixelMinWidthInDip() - 16),
                 fontMetrics().height() + 2 * dpi.dipToLogicalY(TextMarginInDip));
}

QSize MeetingWidget::calculateSizeHint() const
{
    const double height = DpiInfo(this).dipToLogicalY(pixHeightForDurationInDip());
    return QSize(minimumSizeHint().width(), int(std::round(height)));
}

void MeetingWidget::doLayout()
{
}

bool MeetingWidget::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        event->accept();
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), toolTip(), this, rect());
        return true;
    }
    return ScheduleBaseWidget::event(event);
}

void MeetingWidget::paintEvent(QPaintEvent *event)
{
    const MPalette *palette = MPalette::instance(this);
    const bool dark = palette->isDark();
    const QColor fill = dark ? QColor(0x375B5A) : QColor(0xE0EAF1);
    QColor outline = dark ? fill.darker(150) : QColor(0x2F4460);
    if (isActivated())
        outline = dark ? palette->yellow().darker(150) : palette->yellow();

    QPainter painter(this);
    drawOutlinedRect(&painter, fill, outline);
    painter.setClipRect(event->rect());

    const TextMessage message = m_model->meetingMessage(m_meetingId);
    if (MeetingsViewModelItem(message).isNull()) {
        qCritical() << "Meeting message not found by id" << m_meetingId;
        return;
    }
    const int m = DpiInfo(this).dipToLogicalY(TextMarginInDip);
    const QRectF textRect(m, m, width() - 2 * m, height() - 2 * m);
    const QFontMetricsF metrics(font());
    const QString titleText = title(message.text());
    const double advance = metrics.horizontalAdvance(titleText);
    QString shown = titleText;
    // A title elided to its own advance comes back whole, unless it holds the separator of
    // length variants, which elision resolves.
    if (advance > textRect.width() || titleText.contains(QChar(0x9C))) {
        double elideWidth = advance;
        if (advance > textRect.width()) {
            const int lines = int(textRect.height() / metrics.height());
            elideWidth = lines > 1 ? textRect.width() * (lines - 0.5) : textRect.width();
        }
        shown = metrics.elidedText(titleText, Qt::ElideRight, elideWidth);
    }
    painter.setPen(palette->text(1));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, shown);
}

void MeetingWidget::drawOutlinedRect(QPainter *painter, const QColor &fill, const QColor &outline) const
{
    const double ratio = devicePixelRatioF();
    const int w = width();
    const int h = height();
    const auto drawAntialiased = [&] {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(outline, 1.0 / ratio, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
        painter->setBrush(fill);
        painter->drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
        painter->restore();
    };
    // At ratio 1 the antialiased outline and fill cover every pixel fully except the four
    // corners, so opaque colours give the same pixels as plain fills. The antialiased path
    // blends a span per row and per outline pixel, and hands batches of more than about a
    // hundred spans to the raster engine's thread pool: tall meetings paid a wait for it.
    if (ratio != 1.0 || painter->transform().type() != QTransform::TxNone || fill.alpha() != 255
        || outline.alpha() != 255 || w < 4 || h < 4) {
        drawAntialiased();
        return;
    }
    painter->fillRect(QRect(1, 0, w - 2, 1), outline);
    painter->fillRect(QRect(1, h - 1, w - 2, 1), outline);
    painter->fillRect(QRect(0, 1, 1, h - 2), outline);
    painter->fillRect(QRect(w - 1, 1, 1, h - 2), outline);
    painter->fillRect(QRect(1, 1, w - 2, h - 2), fill);
    // A corner pixel's coverage depends on the rectangle's corner alone: each is drawn from
    // a 3 x 3 pixel rectangle in the same place, which costs the rasteriser far less than the
    // whole one and gives the same pixels from 4 x 4 on.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(outline, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    painter->setBrush(fill);
    for (const QPoint &corner : {QPoint(0, 0), QPoint(w - 3, 0), QPoint(0, h - 3), QPoint(w - 3, h - 3)}) {
        painter->setClipRect(QRect(corner.x() ? w - 1 : 0, corner.y() ? h - 1 : 0, 1, 1));
        painter->drawRect(QRectF(corner.x() + 0.5, corner.y() + 0.5, 2, 2));
    }
    painter->restore();
}

void MeetingWidget::onClicked()
{
    const TextMessage message = m_model->meetingMessage(m_meetingId);
    if (message.isNull() || message.textMessageType() != TextMessageType::Meeting)
        return;
    ViewContext *viewContext = m_model->viewContext();
    const DiscussionChart chart =
        viewContext->model()->engine()->textMessageEngine()->discussionChartByRoomId(message.roomId());
    if (!chart.childrenTextMessageIds(m_meetingId).isEmpty())
        viewContext->openDiscussion(m_meetingId, OpenDiscussionPosition::Top);
    else
        viewContext->showTextMessageInRoom(m_meetingId);
    // Shown over the main window, the view makes way for the room.
    ToolWidget *toolWidget = nullptr;
    for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (qobject_cast<ToolWindow *>(ancestor))
            return;
        if (!toolWidget)
            toolWidget = qobject_cast<ToolWidget *>(ancestor);
    }
    if (toolWidget)
        toolWidget->deleteLater();
}

} // namespace meetings_view_impl
