/*
 * Words the question, and on confirmation passes the file to the controller and closes the widget
 * underneath. popup() builds the box and opens it in that widget; the confirmed signal leads to
 * send().
 */
#include "impl/SendToRoomConfirmationBox.h"

#include "Controller.h"
#include "Model.h"
#include "ViewContext.h"
#include "impl/Msg.h"
#include "internationalization/TrCommon.h"

#include <QDebug>
#include <QFileInfo>
#include <QTimer>

namespace meeting_recorder_impl {

SendToRoomConfirmationBox::SendToRoomConfirmationBox(qint64 roomId, ViewContext *viewContext,
                                                     const QString &filePathName, QWidget *widget)
    : MConfirmationBox(Msg::sendRecording(),
                       Msg::recordingWillBeSent().arg(viewContext->model()->roomDisplayName(roomId))
                           + QStringLiteral(".\r\n") + TrCommon::areYouSure(),
                       widget)
    , m_roomId(roomId)
    , m_viewContext(viewContext)
    , m_filePathName(filePathName)
    , m_widget(widget)
{
    connect(this, &MConfirmationBox::confirmed, this, &SendToRoomConfirmationBox::send);
}

SendToRoomConfirmationBox *SendToRoomConfirmationBox::popup(qint64 roomId, ViewContext *viewContext,
                                                            const QString &filePathName, QWidget *widget)
{
    auto *box = new SendToRoomConfirmationBox(roomId, viewContext, filePathName, widget);
    box->popupIn(widget);
    return box;
}

void SendToRoomConfirmationBox::send()
{
    const QFileInfo info(m_filePathName);
    // The recording may have been removed while the question was open. Then nothing is sent, and
    // the widget stays open.
    if (!info.isFile() || !info.isReadable()) {
        qCritical() << "File not found or not readable:" << m_filePathName;
        return;
    }
    m_viewContext->controller()->startSendFilesWorkflow(m_roomId, {m_filePathName});
    if (m_widget) {
        QPointer<QWidget> widget = m_widget;
        // The close waits for the event loop, so that send() and the signal that called it have
        // returned first. With the widget as context object, the call is dropped if the widget is
        // destroyed earlier.
        QTimer::singleShot(0, widget, [widget] {
            if (widget)
                widget->close();
        });
    }
}

} // namespace meeting_recorder_impl
