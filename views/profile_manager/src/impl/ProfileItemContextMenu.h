#pragma once

#include "widgets/popup_box/PopupBox.h"

#include <QList>

class MButton;
class ProfileManagerNeeds;
class QAction;

namespace profile_manager_impl {

// The actions on one profile: options, open or close, show its window, rename, delete.
// Every row closes the menu when triggered.
class ProfileItemContextMenu : public PopupBox
{
    Q_OBJECT

public:
    ProfileItemContextMenu(ProfileManagerNeeds *needs, const QString &profileName, QWidget *parent);

    const QList<QAction *> &rowActions() const { return m_actions; }
    QString titleText() const;

public slots:
    void onShowMainWindowTriggered();
    void onToggleActiveActionTriggered();

private:
    void addRow(QAction *action, QWidget *section);

    ProfileManagerNeeds *m_needs;
    QString m_profileName;
    QList<QAction *> m_actions;
    QString m_title;
};

} // namespace profile_manager_impl
