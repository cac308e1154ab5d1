#pragma once

#include <QAction>

namespace global_actions_impl {

// "Show / Hide": a hidden or minimised window is shown, raised and activated; a visible
// one is hidden.
class ShowHideMainWindowAction : public QAction
{
    Q_OBJECT

public:
    ShowHideMainWindowAction(QWidget *window, QObject *parent);

public slots:
    void onTriggered();

private:
    QWidget *m_window;
};

} // namespace global_actions_impl
