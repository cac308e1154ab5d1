#pragma once

#include <QObject>

class MPalette;
class QWidget;

// Binds a palette to a widget subtree: attaches it, copies its colours into the widget's
// QPalette, keeps the native frame dark or light, and repaints the subtree on changes.
class MPaletteWatcher : public QObject
{
    Q_OBJECT

public:
    MPaletteWatcher(MPalette *palette, QWidget *widget);
    explicit MPaletteWatcher(QWidget *widget);

    void applyMPalette();
    void updateWindowFrameDarkMode();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_widget;
};
