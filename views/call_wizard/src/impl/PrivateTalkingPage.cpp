/*
 * Places the picture, self view and tool bar by hand, without a Qt layout, and closes the wizard
 * once the peer is missing from the room's call peers. The peer's id is looked up once in the
 * constructor and then serves both the picture and that check. Resizes and layout requests both
 * end in relayout().
 */
#include "impl/PrivateTalkingPage.h"

#include "MasterIntercomState.h"
#include "Model.h"
#include "ModelUtil.h"
#include "RoomPool.h"
#include "User.h"
#include "UserPictureWidget.h"
#include "ViewContext.h"
#include "call/CallPeers.h"
#include "dpi/DpiInfo.h"
#include "impl/CallWizardImpl.h"
#include "impl/SelfView.h"
#include "impl/TalkingToolBar.h"

#include <QEvent>

namespace call_wizard_impl {

PrivateTalkingPage::PrivateTalkingPage(bool withVideo, CallWizardImpl *wizard)
    : CallWizardPage(wizard)
    , m_peerUserId(ModelUtil::privateRoomPeer(wizard->roomId(), wizard->viewContext()->model()).userId())
    , m_picture(new UserPictureWidget(m_peerUserId, wizard->roomId(), wizard->viewContext(), this))
    , m_selfView(new SelfView(wizard->roomId(), wizard->viewContext(), this))
    , m_toolBar(new TalkingToolBar(wizard, this))
{
    // Only the video flag changes; the rest of the intercom state is read first and written back
    // as it was. Without video nothing is written, so a stream that is already on stays on.
    if (withVideo) {
        CRoom *room = wizard->cRoom();
        MasterIntercomState state = room->masterIntercomState();
        state.setVideoStreamEnabled(true);
        room->setMasterIntercomState(state);
    }
    relayout();
}

bool PrivateTalkingPage::event(QEvent *event)
{
    const bool result = CallWizardPage::event(event);
    // The tool bar calls updateGeometry() when it switches between one and two rows. As this page
    // has no layout, that reaches it as a LayoutRequest, with no resize of the page.
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
        relayout();
    return result;
}

void PrivateTalkingPage::relayout()
{
    const int w = width();
    const int h = height();
    const int barHeight = m_toolBar->sizeHint().height();
    m_toolBar->setGeometry(0, h - barHeight, w, barHeight);
    // A landscape or square page lets the picture run under the translucent bar; a portrait page
    // ends it above the bar. With a bar of 80, 900x600 gives a picture height of 600, and 600x900
    // gives 820.
    const int pictureHeight = w >= h ? h : h - barHeight;
    m_picture->setGeometry(0, 0, w, pictureHeight);
    const int selfWidth = w / 3;
    const int selfHeight = pictureHeight / 3;
    const int margin = DpiInfo(this).dipToLogicalX(8);
    m_selfView->setGeometry(w - selfWidth - margin, h - m_toolBar->height() - selfHeight - margin, selfWidth,
                            selfHeight);
    // The raises keep the self view above the picture and the bar above both, where they overlap.
    m_selfView->raise();
    m_toolBar->raise();
}

void PrivateTalkingPage::handle(const CallPeersChangedModelEvent &event)
{
    if (!event.newCallPeers().contains(m_peerUserId))
        wizard()->close();
}

} // namespace call_wizard_impl
