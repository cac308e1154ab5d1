#pragma once

#include "widgets/check/MCheckBox.h"

class MLabel;
class ScreenSharingControlNeeds;

namespace screen_sharing_gui_impl {

class ViewerPictureView;

// A viewer's box with picture and name; ticked while the viewer has remote control.
// Only a user's click is reported, never a change read from the grants.
class RemoteControlViewerItemWidget : public MCheckBox
{
    Q_OBJECT

public:
    RemoteControlViewerItemWidget(ScreenSharingControlNeeds *needs, qint64 userId, QWidget *parent);

    qint64 userId() const { return m_userId; }
    MLabel *nameLabel() const { return m_nameLabel; }
    ViewerPictureView *pictureView() const { return m_pictureView; }

signals:
    void viewerSelectionChanged(long long userId, bool selected);

public slots:
    void refresh();
    void refreshCheckedState();
    void onViewerChanged(long long userId);
    void onToggled(bool checked);

private:
    ScreenSharingControlNeeds *m_needs;
    qint64 m_userId;
    ViewerPictureView *m_pictureView;
    MLabel *m_nameLabel;
};

} // namespace screen_sharing_gui_impl
