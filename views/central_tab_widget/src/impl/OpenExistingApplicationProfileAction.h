#pragma once

#include "widgets/button/MAction.h"

#include <QPointer>

class QTabWidget;

namespace central_tab_widget_impl {

// Sets an inactive profile active, which builds its tab, and makes that tab current.
class OpenExistingApplicationProfileAction : public MAction
{
    Q_OBJECT

public:
    OpenExistingApplicationProfileAction(const QString &profileName, QTabWidget *tabWidget, QObject *parent);

public slots:
    void onTriggered();

private:
    QString m_profileName;
    QPointer<QTabWidget> m_tabWidget;
};

} // namespace central_tab_widget_impl
