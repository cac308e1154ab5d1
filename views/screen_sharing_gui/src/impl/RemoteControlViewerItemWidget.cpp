/*
 * Shows one viewer as a check box labelled with a picture and a name, both read from the needs
 * object by user id. A change of that user reloads them, and a change of the grants sets the tick
 * silently. A click goes the other way: toggled reaches onToggled(), which passes it on with the
 * viewer's id. The constructor doesn't read the grants, so the creator sets the first tick.
 */
#include "impl/RemoteControlViewerItemWidget.h"

#include "impl/ViewerPictureView.h"

#include "ScreenSharingControlNeeds.h"

#include "dpi/DpiInfo.h"
#include "widgets/label/MLabel.h"

#include <QHBoxLayout>

namespace screen_sharing_gui_impl {

RemoteControlViewerItemWidget::RemoteControlViewerItemWidget(ScreenSharingControlNeeds *needs, qint64 userId,
                                                             QWidget *parent)
    : MCheckBox(MCheckBox::CheckBox, parent)
    , m_needs(needs)
    , m_userId(userId)
    , m_pictureView(new ViewerPictureView(this))
    , m_nameLabel(new MLabel(this))
{
    setMarginsInDip(QMargins(9, 0, 14, 0));
    setFigureVerticalAlignment(Qt::AlignVCenter);
    setBuddyAlignment(Qt::AlignVCenter);
    m_nameLabel->setTextElidingEnabled(true);

    auto *buddy = new QWidget(this);
    auto *layout = new QHBoxLayout(buddy);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(DpiInfo(this).dipToLogicalX(5));
    layout->addWidget(m_pictureView, 0, Qt::AlignVCenter);
    // Stretch 1 gives the name the width left beside the picture; a longer name is elided.
    layout->addWidget(m_nameLabel, 1, Qt::AlignVCenter);
    setBuddy(buddy);

    refresh();
    connect(needs, &ScreenSharingControlNeeds::screenViewerUserChanged, this,
            &RemoteControlViewerItemWidget::onViewerChanged);
    connect(needs, &ScreenSharingControlNeeds::screenViewerWithRemoteControlUserIdsChanged, this,
            &RemoteControlViewerItemWidget::refreshCheckedState);
    connect(this, &MCheckBox::toggled, this, &RemoteControlViewerItemWidget::onToggled);
}

void RemoteControlViewerItemWidget::refresh()
{
    const ScreenViewerUser viewer = m_needs->screenViewerUser(m_userId);
    m_nameLabel->setText(viewer.displayName);
    m_pictureView->setImage(viewer.picture);
}

void RemoteControlViewerItemWidget::onViewerChanged(long long userId)
{
    // The signal carries the id of whichever viewer changed, so those of other rows are dropped
    // here.
    if (userId == m_userId)
        refresh();
}

void RemoteControlViewerItemWidget::refreshCheckedState()
{
    const bool checked = m_needs->screenViewerWithRemoteControlUserIds().contains(m_userId);
    if (checked == isChecked())
        return;
    // Without the block, setChecked() would emit toggled and onToggled() would send the grant back
    // as a user's choice. The former block state is restored, in case signals were blocked
    // already.
    const bool wasBlocked = blockSignals(true);
    setChecked(checked);
    blockSignals(wasBlocked);
}

void RemoteControlViewerItemWidget::onToggled(bool checked)
{
    emit viewerSelectionChanged(m_userId, checked);
}

} // namespace screen_sharing_gui_impl
