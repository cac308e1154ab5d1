#include "impl/StartGroupCallPage.h"

#include "IntercomButtonStyle.h"
#include "Model.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "impl/CallWizardImpl.h"
#include "impl/GroupCalleesWidget.h"
#include "impl/OutgoingGroupTalkingPage.h"
#include "impl/StartCallButton.h"
#include "intercom/IntercomState.h"
#include "internationalization/TrCommon.h"
#include "widgets/button/MButton.h"
#include "widgets/layout/HSpacerItem.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace call_wizard_impl {

StartGroupCallPage::StartGroupCallPage(CallWizardImpl *wizard)
    : CallWizardPage(wizard)
    , m_callees(new GroupCalleesWidget(wizard->roomId(), wizard->viewContext(), this))
    , m_videoButton(new StartCallButton(true, this))
    , m_voiceButton(new StartCallButton(false, this))
    , m_closeButton(new MButton(Glyphs::windowClose(), this))
{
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
    layout->addWidget(m_callees);
    layout->addSpacing(dpi.dipToLogicalY(16));
    layout->addLayout(row);
    layout->addSpacing(dpi.dipToLogicalY(8));

    connect(m_videoButton, &MButton::clicked, this, [this] { startCall(true); });
    connect(m_voiceButton, &MButton::clicked, this, [this] { startCall(false); });
    connect(m_closeButton, &MButton::clicked, wizard, &CallWizardImpl::close);
    connect(m_callees, &GroupCalleesWidget::calleeSelectionChanged, this, &StartGroupCallPage::adjustControls);
    connect(CallebleUsersWatcher::instance(wizard->roomId(), wizard->viewContext()->model()),
            &CallebleUsersWatcher::changed, this, &StartGroupCallPage::adjustControls);
    adjustControls();
}

FlatSet<qint64> StartGroupCallPage::calleeUserIds() const
{
    const FlatSet<qint64> &callable =
        CallebleUsersWatcher::instance(wizard()->roomId(), wizard()->viewContext()->model())->callebleUserIds();
    return FlatSet<qint64>::intersect(callable, m_callees->selectedUserIds());
}

void StartGroupCallPage::adjustControls()
{
    const bool any = !calleeUserIds().isEmpty();
    m_videoButton->setEnabled(any);
    m_voiceButton->setEnabled(any);
}

void StartGroupCallPage::startCall(bool withVideo)
{
    wizard()->setCurrentPage(new OutgoingGroupTalkingPage(calleeUserIds(), withVideo, wizard()));
}

} // namespace call_wizard_impl
