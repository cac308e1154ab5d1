#pragma once

#include <QWidget>

class MCheckBox;
class MouseClickWatcher;
class UserDisplayNameLabel;
class UserPictureWidget;
class ViewContext;

// One user of a UserSelectionWidget: a check figure, the user's round picture and name;
// a click anywhere on it toggles the check box while it is checkable.
class UserSelectionItemWidget : public QWidget
{
    Q_OBJECT

public:
    UserSelectionItemWidget(qint64 userId, ViewContext *viewContext, QWidget *parent);

    qint64 userId() const { return m_userId; }
    MCheckBox *checkBox() const { return m_checkBox; }
    UserDisplayNameLabel *nameLabel() const { return m_nameLabel; }
    MouseClickWatcher *clickWatcher() const { return m_clickWatcher; }
    void setCheckable(bool checkable);

signals:
    void toggled(bool isChecked);

private:
    qint64 m_userId;
    ViewContext *m_viewContext;
    MCheckBox *m_checkBox;
    UserPictureWidget *m_picture;
    UserDisplayNameLabel *m_nameLabel;
    MouseClickWatcher *m_clickWatcher;
};
