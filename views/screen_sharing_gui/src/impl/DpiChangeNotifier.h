#pragma once

#include "dpi/DpiInfo.h"

#include <QObject>
#include <QPointer>

class QScreen;
class QWidget;

namespace screen_sharing_gui_impl {

// Tells when the DPI or the device pixel ratio of one top-level window changes: it
// follows the window's screen and that screen's DPI. One per window, shared by
// everything inside it.
class DpiChangeNotifier : public QObject
{
    Q_OBJECT

public:
    static DpiChangeNotifier *instance(QWidget *widget);

    const DpiInfo &dpiInfo() const { return m_dpiInfo; }

signals:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit DpiChangeNotifier(QWidget *window);
    void onScreenChanged(QScreen *screen);
    void checkDpiUpdated();

    QPointer<QScreen> m_screen;
    DpiInfo m_dpiInfo;
};

} // namespace screen_sharing_gui_impl
