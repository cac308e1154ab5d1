#pragma once

#include <QWidget>

#include <functional>

class ViewContext;

// The window in which the user starts, answers, follows and ends the calls of a room; at
// most one per room and profile. Its implementation lives with the wizard's pages, above
// the views that open it, and installs itself here when the profile's views are composed.
class CallWizard : public QWidget
{
    Q_OBJECT

public:
    using PopupFunction = std::function<void(qint64 roomId, ViewContext *viewContext)>;

    // Shows the room's wizard, or chooses the open one's page afresh. Without an installed
    // wizard it logs critical and shows nothing.
    static void popup(qint64 roomId, ViewContext *viewContext);
    // An empty function uninstalls it.
    static void setPopupFunction(const PopupFunction &function);
    static bool isInstalled();

protected:
    explicit CallWizard(QWidget *parent = nullptr);
};
