#pragma once

#include "widgets/label/MLabel.h"

class Network;
class ViewContext;

// The translated name of the profile's connection state, elided when space is short.
class NetworkStateLabel : public MLabel
{
    Q_OBJECT

public:
    NetworkStateLabel(ViewContext *viewContext, QWidget *parent);

    void refresh();

private:
    Network *m_network;
};
