#include "impl/StartPrivateCallPage.h"

#include "IntercomButtonStyle.h"
#include "Model.h"
#include "ModelUtil.h"
#include "User.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "impl/CallWizardImpl.h"
#include "impl/PeerWidget.h"
#include "impl/PrivateOutgoingDialingPage.h"
#include "impl/StartCallButton.h"
#include "intercom/IntercomState.h"
#include "internationalization/TrCommon.h"
#include "palette/MPalette.h"
#include "widgets/button/MButton.h"
#include "widgets/label/MLabel.h"
#include "widgets/layout/HSpacerItem.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace call_wizard_impl {

StartPrivateCallPage::StartPrivateCallPage(CallWizardImpl *wizard)
    : CallWizardPage(wizard)
    , m_peerWidget(new PeerWidget(wizard->roomId(), wizard->viewContext(), this))
    , m_errorLabel(new MLabel(this))
    , m_videoButton(new StartCallButton(true, this))
    , m_voiceButton(new StartCallButton(false, this))
    , m_closeButton(new MButton(Glyphs::windowClose(), this))
{
    m_errorLabel->setTextColor(MPalette::instance(this)->red());
    m_closeButton->setStyle(IntercomButtonStyle::silverLarge());
    m_closeButton->setToolTip(TrCommon::cancel());

    const DpiInfo dpi(this);
    auto *row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch();
    row->addWidget(m_videoButton);
    row->addItem(new HSpacerItem(dpi.dipToLogicalX(30), row));
    row->addWidget(m_voiceButton);
    row->addItem(new HSpacerItem(dpi.dipToLogicalX(30), row));
    row->addWidget(m_closeButton);
    row->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(dpi.dipToLogicalMargins(4));
    layout->setSpacing(0);
    layout->addStretch();
    layout->addWidget(m_peerWidget);
    layout->addWidget(m_errorLabel, 0, Qt::AlignCenter);
    layout->addStretch();
    layout->addSpacing(dpi.dipToLogicalY(16));
    layout->addLayout(row);
    layout->addSpacing(dpi.dipToLogicalY(8));

    connect(m_videoButton, &MButton::clicked, this, [this] { startCall(true); });
    connect(m_voiceButton, &MButton::clicked, this, [this] { startCall(false); });
    connect(m_closeButton, &MButton::clicked, wizard, &CallWizardImpl::close);
    connect(CallebleUsersWatcher::instance(wizard->roomId(), wizard->viewContext()->model()),
            &CallebleUsersWatcher::changed, this, &StartPrivateCallPage::adjustControls);
    adjustControls();
}

void StartPrivateCallPage::setErrorText(const QString &text)
{
    m_errorLabel->setText(text);
}

void StartPrivateCallPage::adjustControls()
{
    Model *model = wizard()->viewContext()->model();
    const qint64 peer = ModelUtil::privateRoomPeer(wizard()->roomId(), model).userId();
    const bool callable = CallebleUsersWatcher::instance(wizard()->roomId(), model)->callebleUserIds().contains(peer);
    m_videoButton->setEnabled(callable);
    m_voiceButton->setEnabled(callable);
}

void StartPrivateCallPage::startCall(bool withVideo)
{
    wizard()->setCurrentPage(new PrivateOutgoingDialingPage(withVideo, wizard()));
}

} // namespace call_wizard_impl
