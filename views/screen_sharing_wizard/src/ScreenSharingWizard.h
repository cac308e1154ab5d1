#pragma once

#include "ScreenSharingWizardResult.h"

#include <QWidget>

class ViewContext;

// Chooses what to share into a room and how. finished comes exactly once: with the choice,
// or with a null result when the wizard is cancelled, closed or destroyed.
class ScreenSharingWizard : public QWidget
{
    Q_OBJECT

public:
    explicit ScreenSharingWizard(QWidget *parent);

    static ScreenSharingWizard *createImpl(qint64 roomId, ViewContext *viewContext, QWidget *parent);

signals:
    void finished(const ScreenSharingWizardResult &result);
};
