/*
 * Builds the controls shared by the start pages in two steps: the constructor creates the buttons
 * and an empty layout, and addButtonRow() places and connects the buttons once the derived page
 * has added its content. A click passes the button's own video flag to startCall(). canStartCall()
 * is asked again whenever the callable users change.
 */
#include "impl/StartCallPage.h"

#include "IntercomButtonStyle.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "impl/CallWizardImpl.h"
#include "impl/StartCallButton.h"
#include "intercom/IntercomState.h"
#include "internationalization/TrCommon.h"
#include "widgets/button/MButton.h"
#include "widgets/layout/HSpacerItem.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace call_wizard_impl {

StartCallPage::StartCallPage(CallWizardImpl *wizard)
    : CallWizardPage(wizard)
    , m_videoButton(new StartCallButton(true, this))
    , m_voiceButton(new StartCallButton(false, this))
    , m_closeButton(new MButton(Glyphs::windowClose(), this))
    , m_layout(new QVBoxLayout(this))
{
    m_closeButton->setStyle(IntercomButtonStyle::silverLarge());
    m_closeButton->setToolTip(TrCommon::cancel());
    m_layout->setContentsMargins(DpiInfo(this).dipToLogicalMargins(4));
    m_layout->setSpacing(0);
}

// Has to run from the derived constructor, after its members are built: it ends in
// adjustControls(), which calls the pure virtual canStartCall().
void StartCallPage::addButtonRow()
{
    const DpiInfo dpi(this);
    auto *row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch();
    for (MButton *button : {static_cast<MButton *>(m_videoButton), static_cast<MButton *>(m_voiceButton)}) {
        row->addWidget(button);
        // A spacer follows each start button, which leaves the gaps video-voice and voice-close
        // and none after the close button.
        row->addItem(new HSpacerItem(dpi.dipToLogicalX(30), row));
    }
    row->addWidget(m_closeButton);
    row->addStretch();
    m_layout->addSpacing(dpi.dipToLogicalY(16));
    m_layout->addLayout(row);
    m_layout->addSpacing(dpi.dipToLogicalY(8));

    for (StartCallButton *button : {m_videoButton, m_voiceButton})
        connect(button, &MButton::clicked, this, [this, button] { startCall(button->withVideo()); });
    connect(m_closeButton, &MButton::clicked, wizard(), &CallWizardImpl::close);
    connect(CallebleUsersWatcher::instance(wizard()->roomId(), wizard()->viewContext()->model()),
            &CallebleUsersWatcher::changed, this, &StartCallPage::adjustControls);
    // The signal reports only later changes, so the first state is set here.
    adjustControls();
}

void StartCallPage::adjustControls()
{
    const bool enabled = canStartCall();
    m_videoButton->setEnabled(enabled);
    m_voiceButton->setEnabled(enabled);
}

} // namespace call_wizard_impl
