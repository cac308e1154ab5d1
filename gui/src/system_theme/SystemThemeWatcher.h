#pragma once

#include <QObject>

// Tells whether the desktop uses a dark theme and announces changes. Linux offers no
// such watcher: the theme is reported as light and never changes.
class SystemThemeWatcher : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool darkTheme READ isDarkTheme NOTIFY darkThemeChanged)

public:
    explicit SystemThemeWatcher(QObject *parent = nullptr);
    ~SystemThemeWatcher() override;

    static SystemThemeWatcher *globalInstance();
    static bool isWatcherSupported();

    bool isDarkTheme() const;

public slots:
    void emitDarkThemeChanged(bool isDarkTheme);

signals:
    void darkThemeChanged(bool isDarkTheme);

private:
    static void *createImpl(SystemThemeWatcher *watcher);
    static void destroyImpl(void *impl);

    void *m_impl = nullptr;
};
