/*
 * Builds one row from a single reaction: picture at the left, name above time in the middle,
 * emoticon at the right. The constructor does all the work and copies what it needs, so the
 * reaction need not outlive it, and the time and the emoticon are not updated afterwards. A mouse
 * watcher covers the row and turns a left click into clicked(), leaving the response to the owner.
 */
#include "impl/UserReactionDetailsWidget.h"

#include "impl/EmoticonDisplayWidget.h"
#include "impl/Util.h"

#include "EmoticonList.h"
#include "StaticUserPictureWidget.h"
#include "TextMessageUserReaction.h"
#include "UserDisplayNameLabel.h"
#include "dpi/DpiInfo.h"
#include "widgets/base/MouseClickWatcher.h"
#include "widgets/label/MLabel.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace text_message_widget_impl {

namespace {

constexpr int EmoticonSizeInDip = 24;

} // namespace

UserReactionDetailsWidget::UserReactionDetailsWidget(ViewContext *viewContext, const TextMessageUserReaction &reaction,
                                                     QWidget *parent)
    : QWidget(parent)
    , m_userId(reaction.userId())
    , m_userPicture(new StaticUserPictureWidget(reaction.userId(), viewContext, this))
    , m_userNameLabel(new UserDisplayNameLabel(reaction.userId(), viewContext, this))
    , m_timeLabel(new MLabel(this))
    , m_emoticonWidget(
          new EmoticonDisplayWidget(EmoticonList::instance()->emoticonByUnicodeCharacter(reaction.emoticonUnicodeText()),
                                    nullptr))
{
    auto *watcher = new MouseClickWatcher(this);
    watcher->setTargetBackgroundHighlightOnMouseHoverEnabled(true);
    watcher->setTargetBackgroundHighlightOnMouseLeftButtonPressEnabled(true);
    watcher->setMouseOverTargetCursor(Qt::PointingHandCursor);
    // Signal to signal: the row forwards the click without acting on it.
    connect(watcher, &MouseClickWatcher::mouseLeftButtonClicked, this, &UserReactionDetailsWidget::clicked);

    const DpiInfo dpi(this);
    // The false asks for the picture size that is not compact, 32 dip square.
    m_userPicture->setFixedSize(Util::userPictureSize(dpi, false));
    m_timeLabel->setTextContrastLevel(2);
    // The timestamp counts milliseconds since the epoch in UTC and is shown in the local zone. A
    // value of 0 reads "01.01.70 01:00" on a machine one hour ahead of UTC; without toLocalTime()
    // it would read 00:00.
    m_timeLabel->setText(QDateTime::fromMSecsSinceEpoch(reaction.reactionTimestampUtc(), Qt::UTC)
                             .toLocalTime()
                             .toString(QStringLiteral("dd.MM.yy HH:mm")));
    m_emoticonWidget->setMaxEmoticonSizeInDip(EmoticonSizeInDip);
    m_emoticonWidget->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(dpi.dipToLogicalX(10), dpi.dipToLogicalY(5), dpi.dipToLogicalX(10),
                               dpi.dipToLogicalY(5));
    layout->setSpacing(dpi.dipToLogicalX(8));
    layout->addWidget(m_userPicture, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout();
    texts->setContentsMargins(dpi.dipToLogicalX(5), 0, dpi.dipToLogicalX(10), 0);
    texts->setSpacing(0);
    texts->setAlignment(Qt::AlignVCenter);
    texts->addWidget(m_userNameLabel);
    texts->addWidget(m_timeLabel);
    // The stretch of 1 gives the texts the spare width, which keeps the emoticon at the right
    // edge. The call also makes the row's layout the owner of the nested one.
    layout->addLayout(texts, 1);
    // The emoticon widget was created without a parent; adding it here makes it a child of this
    // row, which then deletes it.
    layout->addWidget(m_emoticonWidget, 0, Qt::AlignRight | Qt::AlignVCenter);
}

QString UserReactionDetailsWidget::timeText() const
{
    return m_timeLabel->text();
}

} // namespace text_message_widget_impl
