#pragma once

#include <QObject>

class QKeyEvent;
class QMainWindow;

// Switches a hidden main menu back on when Alt is pressed and released alone.
class MainMenuVisibilityWatcher : public QObject
{
    Q_OBJECT

public:
    explicit MainMenuVisibilityWatcher(QMainWindow *mainWindow);

    bool eventFilter(QObject *watched, QEvent *event) override;
    // Alt, with no other modifier.
    bool check(const QKeyEvent *event) const;

private:
    bool m_isLoneAltDown = false;
};
