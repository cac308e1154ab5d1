#pragma once

#include "widgets/label/MLabel.h"

class Network;
class NetworkTrafficStatistician;
class ViewContext;

// The translated name of the profile's connection state, elided when space is short.
class NetworkStateLabel : public MLabel
{
    Q_OBJECT

public:
    NetworkStateLabel(ViewContext *viewContext, QWidget *parent);

    void refresh();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    Network *m_network;
    NetworkTrafficStatistician *m_statistician;
};
