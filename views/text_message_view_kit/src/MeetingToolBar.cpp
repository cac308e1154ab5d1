/*
 * Lines up the number, priority and time controls of one message in a left-aligned row. Each
 * control gets the message id and the view context itself, so the bar keeps no state and has no
 * update code.
 */
#include "MeetingToolBar.h"

#include "SetMeetingDateTimeDurationLabel.h"
#include "SetTextMessagePriorityButton.h"
#include "dpi/DpiInfo.h"
#include "impl/TextMessageNumberLabel.h"
#include "palette/MPalette.h"

#include <QHBoxLayout>

namespace text_message_view_kit {

MeetingToolBar::MeetingToolBar(qint64 textMessageId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
{
    auto *palette = new MPalette(this);
    // This QColor constructor ignores the alpha bits, so 0x808080 is an opaque grey.
    palette->setDarkColors(QColor(0x808080));
    palette->setInstanceOn(this);
    auto *layout = new QHBoxLayout(this);
    // Only the sides get a margin; the bar adds no height to its controls.
    layout->setContentsMargins(DpiInfo(this).dipToLogicalMargins(2, 0, 2, 0));
    layout->setAlignment(Qt::AlignLeft);
    auto *number = new text_message_view_kit_impl::TextMessageNumberLabel(textMessageId, viewContext, this);
    number->setTextContrastLevel(1);
    number->setTextElidingEnabled(true);
    layout->addWidget(number, 0, Qt::AlignVCenter);
    layout->addWidget(new SetTextMessagePriorityButton(textMessageId, viewContext, this), 0, Qt::AlignVCenter);
    layout->addWidget(new SetMeetingDateTimeDurationLabel(textMessageId, viewContext, this), 0, Qt::AlignVCenter);
}

} // namespace text_message_view_kit
