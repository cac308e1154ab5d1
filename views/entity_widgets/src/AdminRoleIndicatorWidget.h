#pragma once

#include "AbstractIndicatorWidget.h"

class Engine;
class EngineEvent;
class ViewContext;

// A 22 x 22 dip administrator badge, drawn only while the user is an administrator and
// drawn again only when that changes.
class AdminRoleIndicatorWidget : public AbstractIndicatorWidget
{
    Q_OBJECT

public:
    AdminRoleIndicatorWidget(qint64 userId, ViewContext *viewContext, QWidget *parent);

    QImage drawImage() const override;

private slots:
    void onEngineEvent(const EngineEvent &event);

private:
    qint64 m_userId;
    Engine *m_engine;
};
