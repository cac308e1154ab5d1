/*
 * Shows one reader as a clickable tile: the picture on the left, the name above the reading time
 * on the right. The two timestamps are fixed at construction, and their difference becomes the
 * delay shown after the date and time. The list that owns the tiles uses the user id to match
 * events, the displayed name to sort and the click signal to open a menu.
 */
#include "impl/TextMessageReadByUserWidget.h"

#include "impl/Util.h"
#include "impl/message_actions/ActionTexts.h"

#include "StaticUserPictureWidget.h"
#include "UserDisplayNameLabel.h"
#include "dpi/DpiInfo.h"
#include "widgets/label/MLabel.h"
#include "widgets/base/MouseClickWatcher.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

namespace text_message_widget_impl {

TextMessageReadByUserWidget::TextMessageReadByUserWidget(ViewContext *viewContext, qint64 userId,
                                                         qint64 editedUtcMillis, qint64 readUtcMillis, QWidget *parent)
    : QWidget(parent)
    , m_userId(userId)
    , m_editedUtcMillis(editedUtcMillis)
    , m_readUtcMillis(readUtcMillis)
    , m_userPictureWidget(new StaticUserPictureWidget(userId, viewContext, this))
    , m_userNameLabel(new UserDisplayNameLabel(userId, viewContext, this))
    , m_readTimeLabel(new MLabel(this))
{
    // The watcher provides the hover and press highlight and the hand cursor; its left click is
    // passed on as this widget's clicked().
    auto *watcher = new MouseClickWatcher(this);
    watcher->setTargetBackgroundHighlightOnMouseHoverEnabled(true);
    watcher->setTargetBackgroundHighlightOnMouseLeftButtonPressEnabled(true);
    watcher->setMouseOverTargetCursor(Qt::PointingHandCursor);
    connect(watcher, &MouseClickWatcher::mouseLeftButtonClicked, this, &TextMessageReadByUserWidget::clicked);

    // The picture size and the margins are computed once from this value and are not adjusted if
    // the DPI changes later.
    const DpiInfo dpi(this);
    m_userPictureWidget->setFixedSize(Util::userPictureSize(dpi, false));
    m_readTimeLabel->setTextContrastLevel(2);
    updateReadTimeLabelText();

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(dpi.dipToLogicalX(10), dpi.dipToLogicalY(5), dpi.dipToLogicalX(10),
                               dpi.dipToLogicalY(5));
    layout->setSpacing(dpi.dipToLogicalX(8));
    layout->addWidget(m_userPictureWidget, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout();
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(0);
    texts->setAlignment(Qt::AlignVCenter);
    texts->addWidget(m_userNameLabel);
    texts->addWidget(m_readTimeLabel);
    // The texts have stretch 1 and the picture 0, so extra width goes to the texts.
    layout->addLayout(texts, 1);
}

// Returns the label's current text, so sorting by it follows what the user sees.
QString TextMessageReadByUserWidget::userDisplayName() const
{
    return m_userNameLabel->text();
}

QString TextMessageReadByUserWidget::readTimeText() const
{
    return m_readTimeLabel->text();
}

QString TextMessageReadByUserWidget::delayText(qint64 delayMillis)
{
    if (delayMillis == 0)
        return ActionTexts::zeroSeconds();
    struct Unit
    {
        qint64 millis;
        QString (*text)();
    };
    // Must run from the largest to the smallest unit, because each step passes only its remainder
    // on. 90061000 ms gives 1 day, leaves 3661000 for 1 hour, then 61000 for 1 minute, then 1000
    // for 1 second.
    const Unit units[] = {{86400000, ActionTexts::daysUnit},
                          {3600000, ActionTexts::hoursUnit},
                          {60000, ActionTexts::minutesUnit},
                          {1000, ActionTexts::secondsUnit}};
    QStringList parts;
    qint64 rest = delayMillis;
    for (const Unit &unit : units) {
        const qint64 count = rest / unit.millis;
        rest %= unit.millis;
        // Zero counts are skipped even between others: 3605000 ms yields hours and seconds without
        // minutes. Milliseconds left at the end are dropped, so 1999 ms counts as 1 second.
        if (count != 0)
            parts.append(QString::number(count) + unit.text());
    }
    // Under a second: shown as no delay worth a unit.
    return parts.isEmpty() ? ActionTexts::zeroSeconds() : parts.join(u' ');
}

void TextMessageReadByUserWidget::updateReadTimeLabelText()
{
    const QLocale locale = QLocale::system();
    // The timestamp is in UTC and is converted for display only; the delay below is taken from the
    // raw values, so time zones and clock changes don't affect it.
    const QDateTime read = QDateTime::fromMSecsSinceEpoch(m_readUtcMillis, Qt::UTC).toLocalTime();
    m_readTimeLabel->setText(locale.toString(read.date(), QLocale::ShortFormat) + QStringLiteral(", ")
                             + locale.toString(read.time(), QLocale::ShortFormat) + ActionTexts::readDelayIn()
                             + delayText(m_readUtcMillis - m_editedUtcMillis));
}

} // namespace text_message_widget_impl
