#pragma once

#include <QWidget>

class UserDisplayNameLabel;
class UserNameLabel;
class UserPictureWidget;
class ViewContext;

namespace call_wizard_impl {

// A user's round picture with the presence icon, the display name and the user name.
class BuddyWidget : public QWidget
{
    Q_OBJECT

public:
    BuddyWidget(qint64 userId, qint64 roomId, ViewContext *viewContext, QWidget *parent);

    // Marks the first occurrence of the phrase in both names, case-insensitive.
    void setTextHighlight(const QString &phrase);

    UserPictureWidget *picture() const { return m_picture; }
    UserDisplayNameLabel *displayNameLabel() const { return m_displayName; }
    UserNameLabel *userNameLabel() const { return m_userName; }

private:
    UserPictureWidget *m_picture;
    UserDisplayNameLabel *m_displayName;
    UserNameLabel *m_userName;
};

} // namespace call_wizard_impl
