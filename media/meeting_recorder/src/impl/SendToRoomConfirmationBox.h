#pragma once

#include "widgets/mmenu/MConfirmationBox.h"

#include <QPointer>

class ViewContext;

namespace meeting_recorder_impl {

// Asks before a recording is sent to a room; on confirmation hands the file to the
// controller's send-files workflow and closes the widget it was opened over.
class SendToRoomConfirmationBox : public MConfirmationBox
{
    Q_OBJECT

public:
    SendToRoomConfirmationBox(qint64 roomId, ViewContext *viewContext, const QString &filePathName, QWidget *widget);

    static SendToRoomConfirmationBox *popup(qint64 roomId, ViewContext *viewContext, const QString &filePathName,
                                            QWidget *widget);

private:
    void send();

    qint64 m_roomId;
    ViewContext *m_viewContext;
    QString m_filePathName;
    QPointer<QWidget> m_widget;
};

} // namespace meeting_recorder_impl
