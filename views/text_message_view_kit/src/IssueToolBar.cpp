/*
 * Builds a one-row bar for a single message: number label, type, status and priority buttons on
 * the left, assignees after a stretch; each child gets the message id and view context and works
 * from them itself.
 */
#include "IssueToolBar.h"

#include "SetIssueAssigneesButton.h"
#include "SetIssueStatusButton.h"
#include "SetIssueTypeButton.h"
#include "SetTextMessagePriorityButton.h"
#include "dpi/DpiInfo.h"
#include "impl/TextMessageNumberLabel.h"

#include <QHBoxLayout>

namespace text_message_view_kit {

// The bar owns its children through Qt parenting, so none is deleted by hand.
IssueToolBar::IssueToolBar(qint64 textMessageId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
{
    // Takes spare width, which the stretch below needs; the height hint is the least height.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    const DpiInfo dpiInfo(this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(dpiInfo.dipToLogicalMargins(2, 0, 2, 0));
    layout->setSpacing(dpiInfo.dipToLogicalX(4));
    layout->setAlignment(Qt::AlignLeft);
    layout->addWidget(new text_message_view_kit_impl::TextMessageNumberLabel(textMessageId, viewContext, this), 0,
                      Qt::AlignVCenter);
    layout->addWidget(new SetIssueTypeButton(textMessageId, viewContext, this), 0, Qt::AlignVCenter);
    layout->addWidget(new SetIssueStatusButton(textMessageId, viewContext, this), 0, Qt::AlignVCenter);
    layout->addWidget(new SetTextMessagePriorityButton(textMessageId, viewContext, this), 0, Qt::AlignVCenter);
    // Expands even at factor 0, since no item here has a larger one.
    layout->addStretch(0);
    auto *assignees = new SetIssueAssigneesButton(textMessageId, viewContext, this);
    // Fixed, so the button's own size hint cannot alter the row's height.
    assignees->setFixedHeight(dpiInfo.dipToLogicalY(22));
    layout->addWidget(assignees, 0, Qt::AlignVCenter);
}

} // namespace text_message_view_kit
