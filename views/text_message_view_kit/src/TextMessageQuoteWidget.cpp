/*
 * Draws a quoted message as two stacked labels beside a vertical bar. The constructor builds both
 * labels and the layout once; afterwards the text label follows the message by itself, while the
 * author is looked up only here. The margins kept in the layout also position the bar in
 * paintEvent(), so text and bar move together.
 */
#include "TextMessageQuoteWidget.h"

#include "Engine.h"
#include "Model.h"
#include "TextMessageEngine.h"
#include "TextMessageTextLabel.h"
#include "UserDisplayNameLabel.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "palette/MPalette.h"

#include <QPainter>
#include <QVBoxLayout>

namespace text_message_view_kit {

namespace {

constexpr int QuoteContrastLevel = 2;

} // namespace

TextMessageQuoteWidget::TextMessageQuoteWidget(qint64 textMessageId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_textMessageId(textMessageId)
    , m_viewContext(viewContext)
{
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    m_textLabel = new TextMessageTextLabel(m_textMessageId, m_viewContext, this);
    const TextMessage textMessage =
        m_viewContext->model()->engine()->textMessageEngine()->findTextMessageByTextMessageId(m_textMessageId);
    m_userNameLabel = new UserDisplayNameLabel(textMessage.userId(), m_viewContext, this);
    m_userNameLabel->setTextContrastLevel(QuoteContrastLevel);
    m_textLabel->setMultilineTextEnabled(true);
    m_textLabel->setWordWrapEnabled(true);
    m_textLabel->setTextElidingEnabled(true);
    m_textLabel->setTextContrastLevel(QuoteContrastLevel);
    // Longer text is wrapped first and then elided within these lines.
    m_textLabel->setMaxTextLinesCount(2);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(DpiInfo(this).dipToLogical(QMargins(10, 0, 2, 2)));
    layout->addWidget(m_userNameLabel);
    layout->addWidget(m_textLabel);
}

void TextMessageQuoteWidget::paintEvent(QPaintEvent *)
{
    const DpiInfo dpiInfo(this);
    // Needs the layout that the constructor installs.
    const QMargins margins = layout()->contentsMargins();
    const double penWidth = dpiInfo.dipToLogicalX(2.0);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(MPalette::instance(this)->text(QuoteContrastLevel), penWidth);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // Where a dip is one logical pixel, the left margin of 10 and a pen of 2 give x = 10 / 4 + 2 =
    // 4.5, so the bar covers 3.5 to 5.5 and stays clear of the labels, which start at 10.
    const double x = margins.left() / 4.0 + penWidth;
    painter.drawLine(QPointF(x, margins.top() + penWidth), QPointF(x, height() - margins.bottom() - penWidth));
}

} // namespace text_message_view_kit
