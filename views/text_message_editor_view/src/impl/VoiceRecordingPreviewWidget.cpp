/*
 * Lets the user listen to a recording and then send or cancel it. The widget only reports the
 * decision; keeping or removing the file is left to the receiver of accepted() and rejected().
 */
#include "impl/VoiceRecordingPreviewWidget.h"

#include "MediaPlayer.h"
#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "impl/Msg.h"
#include "impl/VoiceMessagePreviewButtonsStyle.h"
#include "impl/VoiceMessagePreviewMediaPlayerNeeds.h"
#include "internationalization/TrCommon.h"
#include "widgets/button/MButton.h"

#include <QHBoxLayout>

namespace text_message_editor_view_impl {

VoiceRecordingPreviewWidget::VoiceRecordingPreviewWidget(const QString &filePath, QWidget *parent)
    : QWidget(parent)
    , m_player(MediaPlayer::createInstance(new VoiceMessagePreviewMediaPlayerNeeds(filePath), this))
    , m_sendButton(new MButton(Glyphs::circleCheckMark(), this))
    , m_cancelButton(new MButton(Glyphs::windowClose(), this))
{
    for (MButton *button : {m_sendButton, m_cancelButton}) {
        button->setStyle(VoiceMessagePreviewButtonsStyle::global());
        // Clicking a button does not take the keyboard focus from where it was.
        button->setFocusPolicy(Qt::NoFocus);
    }
    m_sendButton->setToolTip(Msg::send());
    m_cancelButton->setToolTip(TrCommon::cancel());
    connect(m_sendButton, &MButton::clicked, this, &VoiceRecordingPreviewWidget::accepted);
    connect(m_cancelButton, &MButton::clicked, this, [this] {
        // The player lets the file go before anyone deletes it.
        delete m_player;
        // player() returns null from here on, also for the slots that rejected() calls.
        m_player = nullptr;
        emit rejected();
    });

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(DpiInfo(this).dipToLogicalX(6));
    // The stretch factor gives the player all spare width and keeps the two buttons at the
    // trailing edge.
    layout->addWidget(m_player, 1);
    layout->addWidget(m_sendButton);
    layout->addWidget(m_cancelButton);
}

} // namespace text_message_editor_view_impl
