#pragma once

#include "widgets/label/MLabel.h"

#include <QWidget>

class ProfileManagerNeeds;
class MCheckBox;

namespace profile_manager_impl {

// The login line of a profile, kept current with the profile's sections.
class LoginInfoLabel : public MLabel
{
    Q_OBJECT

public:
    LoginInfoLabel(ProfileManagerNeeds *needs, const QString &profileName, QWidget *parent);

public slots:
    void adjust();

private:
    ProfileManagerNeeds *m_needs;
    QString m_profileName;
};

// One profile: its name ("- Closed" when inactive), its login line and the switch
// that opens or closes it. The only active profile cannot be closed.
class ProfileItemWidget : public QWidget
{
    Q_OBJECT

public:
    ProfileItemWidget(ProfileManagerNeeds *needs, const QString &profileName, QWidget *parent);

    const QString &profileName() const { return m_profileName; }
    MCheckBox *activeSwitch() const { return m_activeSwitch; }
    MLabel *nameLabel() const { return m_nameLabel; }
    LoginInfoLabel *loginLabel() const { return m_loginLabel; }

public slots:
    void showContextMenu();
    void adjust();
    void updateToolTips();
    void toggleActive();
    void onClicked();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    ProfileManagerNeeds *m_needs;
    QString m_profileName;
    MCheckBox *m_activeSwitch;
    MLabel *m_nameLabel;
    LoginInfoLabel *m_loginLabel;
};

// Every profile of the configuration in list order, rebuilt whenever a profile is
// created, deleted or renamed.
class ProfileListWidget : public QWidget
{
    Q_OBJECT

public:
    ProfileListWidget(ProfileManagerNeeds *needs, QWidget *parent);

    QList<ProfileItemWidget *> items() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public slots:
    void refresh();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ProfileManagerNeeds *m_needs;
};

} // namespace profile_manager_impl
