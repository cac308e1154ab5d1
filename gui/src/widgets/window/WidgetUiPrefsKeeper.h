#pragma once

#include "widgets/window/UiPrefs.h"

#include <QObject>
#include <QSize>
#include <QTimer>

// Remembers a top-level window's geometry and window state: restores them at the first
// show, stores them 500 ms after the last move or resize and at once on hide, close and
// window-state changes.
class WidgetUiPrefsKeeper : public QObject
{
    Q_OBJECT

public:
    WidgetUiPrefsKeeper(const QString &profileName, const QString &subKey, const QSize &defaultSizeInDip,
                        const QSize &minimumSizeInDip, QWidget *window);
    WidgetUiPrefsKeeper(const QString &profileName, const QString &subKey, QWidget *window);

    void setDefaultSizeInDip(const QSize &size) { m_defaultSizeInDip = size; }
    void setMinimumSizeInDip(const QSize &size) { m_minimumSizeInDip = size; }
    void setSubKey(const QString &subKey);
    const QString &subKey() const { return m_subKey; }
    bool isLoaded() const { return m_loaded; }
    bool isSavePending() const { return m_saveTimer.isActive(); }

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void saveStateAndGeometry();
    void loadStateAndGeometry();

signals:
    void uiPrefsEvent(const UiPrefsEvent &event);

private:
    QString m_profileName;
    QString m_subKey;
    QSize m_defaultSizeInDip;
    QSize m_minimumSizeInDip;
    QWidget *m_window;
    QTimer m_saveTimer;
    bool m_loaded = false;
    bool m_firstShowSeen = false;
};
