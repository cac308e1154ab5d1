#pragma once

#include <QWidget>

class CallPeersChangedModelEvent;
class ModelEvent;

namespace call_wizard_impl {

class CallWizardImpl;

// A page of the call wizard: hears the changes of the wizard room's call peers.
class CallWizardPage : public QWidget
{
    Q_OBJECT

public:
    explicit CallWizardPage(CallWizardImpl *wizard);

    CallWizardImpl *wizard() const { return m_wizard; }

protected:
    virtual void handle(const CallPeersChangedModelEvent &event);

private:
    void onModelEvent(const ModelEvent &event);

    CallWizardImpl *m_wizard;
};

} // namespace call_wizard_impl
