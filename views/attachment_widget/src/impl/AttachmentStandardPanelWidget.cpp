/*
 * Arranges the round control and three lines of text in a row, and holds no logic of its own. The
 * state widget and the labels each follow the attachment themselves, so the panel needs no update
 * calls.
 */
#include "impl/AttachmentStandardPanelWidget.h"

#include "dpi/DpiInfo.h"
#include "impl/AttachmentDataTransferInfoLabel.h"
#include "impl/AttachmentInfoLabel.h"
#include "impl/AttachmentNameLabel.h"
#include "impl/AttachmentStateWidget.h"
#include "impl/RoundedBoxEffect.h"
#include "typography/FontUtil.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace attachment_widget_impl {

AttachmentStandardPanelWidget::AttachmentStandardPanelWidget(qint64 attachmentId, ViewContext *viewContext,
                                                             QWidget *parent)
    : QWidget(parent)
    , m_stateWidget(new AttachmentStateWidget(attachmentId, viewContext, false, this))
    , m_nameLabel(new AttachmentNameLabel(attachmentId, viewContext, this))
    , m_infoLabel(new AttachmentInfoLabel(attachmentId, viewContext, this))
    , m_transferInfoLabel(new AttachmentDataTransferInfoLabel(attachmentId, viewContext, this))
{
    setObjectName(QStringLiteral("attachment_widget_impl::AttachmentStandardPanelWidget"));
    FontUtil::stepFontSize(-3, QList<QWidget *>{m_infoLabel, m_transferInfoLabel});
    const DpiInfo dpi(this);

    auto *texts = new QVBoxLayout();
    texts->setContentsMargins(0, 0, 0, 0);
    // The alignment keeps the label at its text's width, so that the empty space beside a short
    // name is not clickable.
    texts->addWidget(m_nameLabel, 0, Qt::AlignLeft);
    texts->addWidget(m_infoLabel);
    // While this label is hidden the layout gives it no room, so the panel becomes taller when a
    // transfer line appears.
    texts->addWidget(m_transferInfoLabel);

    auto *row = new QHBoxLayout(this);
    row->setSpacing(0);
    row->setContentsMargins(dpi.dipToLogicalMargins(6, 5, 6, 5));
    row->addWidget(m_stateWidget, 0, Qt::AlignVCenter);
    row->addSpacing(dpi.dipToLogicalX(8));
    row->addLayout(texts, 1);
    row->setAlignment(texts, Qt::AlignVCenter);

    setGraphicsEffect(new RoundedBoxEffect(this));
}

} // namespace attachment_widget_impl
