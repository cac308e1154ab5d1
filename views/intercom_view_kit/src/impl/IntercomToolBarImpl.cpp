/*
 * Assembles a room's intercom controls into one centred row and paints the background behind them.
 * The four switch buttons, the recording bar and the UDP button handle their own behaviour; this
 * class wires up just the options button, which opens the device selection, and the right click,
 * which opens the developer menu. All the controls have to exist before relayout() runs, because
 * it places every one of them.
 */
#include "impl/IntercomToolBarImpl.h"

#include "IntercomButtonStyle.h"
#include "impl/IntercomContextMenu.h"
#include "impl/IntercomUDPConnectionButton.h"
#include "impl/ListenInRoomButton.h"
#include "impl/MeetingRecordingToolBar.h"
#include "impl/SelectAudioVideoDevicesWidget.h"
#include "impl/StreamVideoToRoomButton.h"
#include "impl/TalkToRoomButton.h"
#include "impl/WatchVideoInRoomButton.h"

#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "palette/MPalette.h"
#include "widgets/button/MButton.h"
#include "widgets/layout/HSpacerItem.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace intercom_view_kit_impl {

IntercomToolBarImpl::IntercomToolBarImpl(qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : IntercomToolBar(parent)
    , m_viewContext(viewContext)
    , m_listen(new ListenInRoomButton(roomId, viewContext, this))
    , m_talk(new TalkToRoomButton(roomId, viewContext, this))
    , m_watch(new WatchVideoInRoomButton(roomId, viewContext, this))
    , m_stream(new StreamVideoToRoomButton(roomId, viewContext, this))
    , m_meetingRecording(new MeetingRecordingToolBar(roomId, viewContext, this))
    , m_options(new MButton(this))
    , m_udp(new IntercomUDPConnectionButton(viewContext, this))
{
    m_options->setIcon(Glyphs::threeDotMenu());
    m_options->setStyle(IntercomButtonStyle::blueWhenChecked());
    connect(m_options, &QAbstractButton::clicked, this,
            [viewContext] { SelectAudioVideoDevicesWidget::popup(viewContext, nullptr); });
    relayout();
}

void IntercomToolBarImpl::relayout()
{
    // A QWidget accepts a new layout only after the old one is gone. Deleting the layout leaves
    // the buttons alive, as they are children of the widget, and on a first call with no layout
    // the delete does nothing.
    delete layout();
    const DpiInfo dpi(this);
    const int spacing = dpi.dipToLogicalX(16);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, dpi.dipToLogicalY(8), 0, dpi.dipToLogicalY(8));
    // Gaps come from the explicit spacer items below, so the layout's own spacing is zero to avoid
    // adding to them.
    layout->setSpacing(0);
    layout->setAlignment(Qt::AlignCenter);
    QWidget *const children[] = {m_listen, m_talk, m_watch, m_stream, m_meetingRecording, m_options, m_udp};
    for (QWidget *child : children) {
        // One spacer goes before each child and one after the last, so seven children get eight
        // spacers of 16 dip, 128 dip in total.
        layout->addItem(new HSpacerItem(spacing, layout));
        layout->addWidget(child);
    }
    layout->addItem(new HSpacerItem(spacing, layout));
}

void IntercomToolBarImpl::paintEvent(QPaintEvent *)
{
    const MPalette *palette = MPalette::instance(this);
    QPainter painter(this);
    painter.fillRect(rect(), palette->bg(palette->isDark() ? 3 : 0));
}

void IntercomToolBarImpl::contextMenuEvent(QContextMenuEvent *event)
{
    IntercomContextMenu::popup(m_viewContext);
    // Accepting the event keeps it from travelling on to the parent widget, which could open a
    // menu of its own.
    event->accept();
}

} // namespace intercom_view_kit_impl
