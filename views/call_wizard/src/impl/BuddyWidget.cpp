/*
 * Lays out one user as a picture on the left with two name lines beside it, and forwards a search
 * phrase to both names. The constructor builds everything once for a fixed user and room;
 * afterwards only the highlight is changed from here.
 */
#include "impl/BuddyWidget.h"

#include "UserDisplayNameLabel.h"
#include "UserNameLabel.h"
#include "UserPictureWidget.h"
#include "UserPresenceIndicatorWidget.h"
#include "dpi/DpiInfo.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include <cmath>

namespace call_wizard_impl {

BuddyWidget::BuddyWidget(qint64 userId, qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_picture(new UserPictureWidget(userId, roomId, viewContext, this))
    , m_displayName(new UserDisplayNameLabel(userId, viewContext, this))
    , m_userName(new UserNameLabel(userId, viewContext, this))
{
    const DpiInfo dpi(this);
    UserPictureOptions options = m_picture->userPictureOptions();
    // Far above half of the 44 dip side, which is 22, so the corners meet in a circle.
    options.m_cornerRadiusInDip = 32767;
    options.m_paddingInDip = dpi.dipToLogicalX(4.4);
    m_picture->setUserPictureOptions(options);
    m_picture->setFixedSize(dpi.dipToLogicalSize(44));

    auto *presence = new UserPresenceIndicatorWidget(userId, viewContext, m_picture);
    // Scaled as a fraction and rounded once at the end: 19.8 at scale 1 gives 20 pixels.
    const QSizeF presenceSize = dpi.dipToLogicalSizeF(19.8);
    presence->setFixedSize(qRound(presenceSize.width()), qRound(presenceSize.height()));
    auto *pictureLayout = new QVBoxLayout(m_picture);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    pictureLayout->addWidget(presence, 0, Qt::AlignBottom | Qt::AlignRight);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(dpi.dipToLogicalX(2), 0, 0, 0);
    grid->setVerticalSpacing(0);
    grid->setHorizontalSpacing(dpi.dipToLogicalX(8));
    // The picture spans both rows; the names are pushed down and up against the row border, so
    // they stay together at its side.
    grid->addWidget(m_picture, 0, 0, 2, 1);
    grid->addWidget(m_displayName, 0, 1, Qt::AlignBottom);
    grid->addWidget(m_userName, 1, 1, Qt::AlignTop);
}

void BuddyWidget::setTextHighlight(const QString &phrase)
{
    m_displayName->setTextHighlight(phrase, Qt::CaseInsensitive);
    m_userName->setTextHighlight(phrase, Qt::CaseInsensitive);
}

} // namespace call_wizard_impl
