#pragma once

#include <QWidget>

class MButton;
class MScrollArea;
class ProfileManagerNeeds;

namespace profile_manager_impl {

class ProfileListWidget;

// All profiles, with the create button above them. It grows with the number of
// profiles up to 640 dip; the list scrolls beyond.
class ProfilesDialog : public QWidget
{
    Q_OBJECT

public:
    ProfilesDialog(ProfileManagerNeeds *needs, QWidget *parent);

    MButton *createButton() const { return m_createButton; }
    ProfileListWidget *listWidget() const { return m_list; }

    QSize sizeHint() const override;

public slots:
    void scheduleAdjustHeightToContent();
    void adjustHeightToContent();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ProfileManagerNeeds *m_needs;
    MButton *m_createButton;
    ProfileListWidget *m_list;
    MScrollArea *m_scrollArea;
};

} // namespace profile_manager_impl
