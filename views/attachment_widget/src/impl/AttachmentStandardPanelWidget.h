#pragma once

#include <QWidget>

class ViewContext;

namespace attachment_widget_impl {

class AttachmentDataTransferInfoLabel;
class AttachmentInfoLabel;
class AttachmentNameLabel;
class AttachmentStateWidget;

// The panel of a tile: the round control at the left, then the file name, the state or
// size line and the transfer line.
class AttachmentStandardPanelWidget : public QWidget
{
    Q_OBJECT

public:
    AttachmentStandardPanelWidget(qint64 attachmentId, ViewContext *viewContext, QWidget *parent);

    AttachmentStateWidget *stateWidget() const { return m_stateWidget; }
    AttachmentNameLabel *nameLabel() const { return m_nameLabel; }
    AttachmentInfoLabel *infoLabel() const { return m_infoLabel; }
    AttachmentDataTransferInfoLabel *transferInfoLabel() const { return m_transferInfoLabel; }

private:
    AttachmentStateWidget *m_stateWidget;
    AttachmentNameLabel *m_nameLabel;
    AttachmentInfoLabel *m_infoLabel;
    AttachmentDataTransferInfoLabel *m_transferInfoLabel;
};

} // namespace attachment_widget_impl
