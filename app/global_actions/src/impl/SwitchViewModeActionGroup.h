#pragma once

#include "config_sections/ViewMode.h"

#include <QActionGroup>

namespace global_actions_impl {

// "Single View Mode", "Split View Mode" and the hidden "Mobile View Mode"; the checked
// entry is read once and stored after each trigger.
class SwitchViewModeActionGroup : public QActionGroup
{
    Q_OBJECT

public:
    explicit SwitchViewModeActionGroup(QObject *parent);

    QAction *singleAction() const { return m_single; }
    QAction *splitAction() const { return m_split; }
    QAction *mobileAction() const { return m_mobile; }

    void loadFromConfig();

public slots:
    void saveToConfig();

private:
    QAction *m_single;
    QAction *m_split;
    QAction *m_mobile;
};

} // namespace global_actions_impl
