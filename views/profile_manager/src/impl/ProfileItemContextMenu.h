#pragma once

#include "widgets/mmenu/MMenu.h"

#include <QList>

class ProfileManagerNeeds;
class QAction;

namespace profile_manager_impl {

// The actions on one profile: options, open or close, show its window, then rename and
// delete.
class ProfileItemContextMenu : public MMenu
{
    Q_OBJECT

public:
    ProfileItemContextMenu(ProfileManagerNeeds *needs, const QString &profileName, QWidget *parent);

    const QList<QAction *> &rowActions() const { return m_actions; }
    const QString &titleText() const { return m_title; }

public slots:
    void onShowMainWindowTriggered();
    void onToggleActiveActionTriggered();

private:
    void addRow(QAction *action);

    ProfileManagerNeeds *m_needs;
    QString m_profileName;
    QList<QAction *> m_actions;
    QString m_title;
};

} // namespace profile_manager_impl
