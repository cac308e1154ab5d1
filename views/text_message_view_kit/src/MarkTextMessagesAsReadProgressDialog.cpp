/*
 * Marks rooms as read one at a time on a single-shot timer, moving a progress bar along. popup()
 * hands its ids to the dialog already open under the profile's key, or opens a new one if that
 * dialog is missing or finished. Showing the dialog starts the timer, and processNextRoom() starts
 * it again after each room. An id passes from m_roomIds to m_markedRoomIds as its turn comes; the
 * tick that finds m_roomIds empty sets m_isFinished, after which addRoomIds() refuses further ids.
 */
#include "MarkTextMessagesAsReadProgressDialog.h"

#include "Engine.h"
#include "Model.h"
#include "TextMessageEngine.h"
#include "ViewContext.h"
#include "application_config/Profile.h"
#include "dpi/DpiInfo.h"
#include "impl/Msg.h"
#include "prime/StringUtil.h"
#include "time_util/GreenTimer.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/window/WidgetUtil.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

using text_message_view_kit_impl::Msg;

namespace {

ToolWidgetKey keyOf(ViewContext *viewContext)
{
    static const QString name = StringUtil::fullClassNameFromFullMethodName(QStringLiteral(
        "static void MarkTextMessagesAsReadProgressDialog::popup(const FlatSet<long long int>&, ViewContext*)"));
    return ToolWidgetKey(name, viewContext->profile()->profileName());
}

} // namespace

void MarkTextMessagesAsReadProgressDialog::popup(const FlatSet<long long> &roomIds, ViewContext *viewContext)
{
    const ToolWidgetKey key = keyOf(viewContext);
    if (ToolWidget *open = ToolWidget::find(key)) {
        // A null cast, meaning another kind of widget under this key, is handled like a finished
        // dialog: the window is deleted and replaced.
        auto *running = qobject_cast<MarkTextMessagesAsReadProgressDialog *>(open->dialogWidget());
        if (running && running->addRoomIds(roomIds)) {
            WidgetUtil::showRaiseActivate(open->window());
            return;
        }
        // A window that has finished and is on its way out makes room for a new one.
        delete open;
    }
    ToolWidget::popup([roomIds, viewContext] { return new MarkTextMessagesAsReadProgressDialog(roomIds, viewContext); },
                      viewContext->hostForToolWidget(), key, ToolWidgetOptions());
}

MarkTextMessagesAsReadProgressDialog::MarkTextMessagesAsReadProgressDialog(const FlatSet<long long> &roomIds,
                                                                           ViewContext *viewContext)
    : QWidget(nullptr)
    , m_roomIds(roomIds)
    , m_viewContext(viewContext)
{
    const DpiInfo dpiInfo(this);
    m_label = new QLabel(this);
    m_label->setWordWrap(true);
    m_label->setText(Msg::marking_in_progress());
    m_progressBar = new QProgressBar(this);
    // The extra step is the one the bar already shows at the start: 3 rooms give a range of 0 to
    // 4, and the values 1, 2, 3, 4 reach the end with the last room.
    m_progressBar->setRange(0, int(m_roomIds.size()) + 1);
    m_progressBar->setValue(1);
    m_progressBar->setTextVisible(false);
    m_progressBar->setFixedHeight(dpiInfo.dipToLogicalY(5));
    setWindowTitle(Msg::marking_as_read());
    m_timer = new GreenTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(StepIntervalMs);
    connect(m_timer, &GreenTimer::timeout, this, &MarkTextMessagesAsReadProgressDialog::processNextRoom);
    // The window may stand in another window than the profile's: it goes with the profile.
    connect(m_viewContext, &ViewContext::aboutToBeDestroyed, this, [this] {
        // Without the stop, a pending tick could still use m_viewContext; the flag also keeps a
        // later showEvent() from starting the timer again.
        m_timer->stop();
        m_isFinished = true;
        close();
    });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(dpiInfo.dipToLogicalMargins(10));
    layout->setSpacing(dpiInfo.dipToLogicalY(10));
    layout->addWidget(m_label);
    layout->addWidget(m_progressBar);
}

QSize MarkTextMessagesAsReadProgressDialog::sizeHint() const
{
    return QSize(DpiInfo(this).dipToLogicalX(200), -1);
}

bool MarkTextMessagesAsReadProgressDialog::addRoomIds(const FlatSet<long long> &roomIds)
{
    if (m_isFinished)
        return false;
    int added = 0;
    for (const long long roomId : roomIds) {
        if (m_roomIds.contains(roomId) || m_markedRoomIds.contains(roomId))
            continue;
        m_roomIds.insert(roomId);
        ++added;
    }
    // Only the maximum grows, by the rooms that are really new: at 2 of 4, two more ids of which
    // one is known give 2 of 5.
    m_progressBar->setMaximum(m_progressBar->maximum() + added);
    return true;
}

void MarkTextMessagesAsReadProgressDialog::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A repeated show must not restart a running timer, which would put off the room that is due.
    if (!m_isFinished && !m_timer->isActive())
        m_timer->start();
}

void MarkTextMessagesAsReadProgressDialog::processNextRoom()
{
    // The end is noticed one interval after the last room, so rooms added in that gap are still
    // processed.
    if (m_roomIds.isEmpty()) {
        m_isFinished = true;
        // This slot runs from the signal of m_timer, a child of this widget, so deletion waits for
        // the event loop.
        deleteLater();
        return;
    }
    const long long roomId = m_roomIds.values().last();
    m_roomIds.remove(roomId);
    m_markedRoomIds.insert(roomId);
    Model *model = m_viewContext->model();
    model->engine()->textMessageEngine()->markAsReadAllUnreadTextMessagesInRoom(roomId, model->myUserId());
    m_progressBar->setValue(m_progressBar->value() + 1);
    m_timer->start();
}
