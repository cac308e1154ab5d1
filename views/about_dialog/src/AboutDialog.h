#pragma once

#include <QWidget>

class QLabel;
class ViewContext;

// The versions of the client, its build types, the protocol version and the system
// information, as selectable text; one per profile.
class AboutDialog : public QWidget
{
    Q_OBJECT

public:
    // The version of the client-server protocol this client speaks.
    static constexpr int NetworkProtocolVersion = 21;

    // Shows the profile's dialog, or raises the open one.
    static void popup(ViewContext *viewContext);

    explicit AboutDialog(ViewContext *viewContext);

    QString composeHtml() const;
    QString composeSystemInfoHtml() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateInfoLabel();

    ViewContext *m_viewContext;
    QLabel *m_infoLabel;
};
