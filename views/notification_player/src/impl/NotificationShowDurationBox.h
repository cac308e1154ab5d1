#pragma once

#include <QWidget>

class MCheckBox;
class MLabel;
class MSpinBox;

namespace notification_player_impl {

class NotificationsConfig;

// How long the program's own popups stay: seconds (1 to 1,000,000) or "Do not hide".
class NotificationShowDurationBox : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MinDurationInSeconds = 1;
    static constexpr int MaxDurationInSeconds = 1000000;

    explicit NotificationShowDurationBox(QWidget *parent);

    // A stored duration outside the range is shown at its nearest end.
    void loadFrom(const NotificationsConfig &config);
    void saveTo(NotificationsConfig *config) const;

    // The common height of the spin box and the check box, for controls beside them.
    int m_controlHeight = 0;

    MCheckBox *doNotHideCheckBox() const { return m_doNotHideCheckBox; }
    MLabel *durationLabel() const { return m_durationLabel; }
    MSpinBox *durationSpinBox() const { return m_durationSpinBox; }
    MLabel *secondsUnitLabel() const { return m_secondsUnitLabel; }

signals:
    void changed();

public slots:
    void adjustControls();

private:
    MCheckBox *m_doNotHideCheckBox;
    MLabel *m_durationLabel;
    MSpinBox *m_durationSpinBox;
    MLabel *m_secondsUnitLabel;
};

} // namespace notification_player_impl
