/*
 * Shows a warning button while the UDP connection needs attention and opens a popup with the
 * details on a click. Login, UDP aliveness and palette changes all lead to refresh(), which
 * decides on visibility first and then updates colour and texts. Hiding the button also disposes
 * of its popup, so the details do not stay behind without their button.
 */
#include "impl/IntercomUDPConnectionButton.h"

#include "impl/IntercomUDPConnectionButtonStyle.h"
#include "impl/IntercomUDPConnectionPopup.h"
#include "impl/IntercomUDPConnectionStatus.h"

#include "Network.h"
#include "ViewContext.h"
#include "glyphs/Glyphs.h"
#include "palette/MPalette.h"

namespace intercom_view_kit_impl {

IntercomUDPConnectionButton::IntercomUDPConnectionButton(ViewContext *viewContext, QWidget *parent)
    : MButton(parent)
    , m_viewContext(viewContext)
    , m_style(new IntercomUDPConnectionButtonStyle(this))
{
    setIcon(Glyphs::udp());
    setStyle(m_style);
    setObjectName(QStringLiteral("intercomConnectionButton"));
    connect(this, &QAbstractButton::clicked, this, &IntercomUDPConnectionButton::showConnectionInfo);
    Network *network = viewContext->network();
    connect(network, &Network::loginStatusChanged, this, &IntercomUDPConnectionButton::refresh);
    connect(network, &Network::udpConnectionAlivenessChanged, this, &IntercomUDPConnectionButton::refresh);
    // The status colour is taken from the palette, so a theme change has to recompute it too.
    connect(MPalette::instance(this), &MPalette::changed, this, &IntercomUDPConnectionButton::refresh);
    refresh();
}

IntercomUDPConnectionPopup *IntercomUDPConnectionButton::popup() const
{
    return m_popup;
}

void IntercomUDPConnectionButton::refresh()
{
    const Network *network = m_viewContext->network();
    const bool attention = IntercomUDPConnectionStatus::needsAttention(network);
    // Hiding a visible button triggers hideEvent(), which removes an open popup. An explicit hide
    // also keeps the button hidden when its parent is shown later.
    setVisible(attention);
    if (!attention)
        return;
    const IntercomUDPConnectionStatus status = IntercomUDPConnectionStatus::current(network, MPalette::instance(this));
    m_style->setColor(status.color);
    const QString name = IntercomUDPConnectionStatus::connectionTitle() + QStringLiteral(": ") + status.title;
    setToolTip(name);
    setAccessibleName(name);
    setAccessibleDescription(status.description);
}

void IntercomUDPConnectionButton::showConnectionInfo()
{
    if (!IntercomUDPConnectionStatus::needsAttention(m_viewContext->network()))
        return;
    // A click while the popup exists closes it, so the button works as a toggle. The popup may
    // also delete itself, in which case the QPointer is already null and a new one is opened.
    if (m_popup) {
        m_popup->deleteLater();
        // deleteLater() frees the popup later, so the pointer is cleared now to let the next click
        // open a new one at once.
        m_popup = nullptr;
        return;
    }
    m_popup = new IntercomUDPConnectionPopup(m_viewContext, this);
    m_popup->PopupBox::popup();
}

void IntercomUDPConnectionButton::hideEvent(QHideEvent *event)
{
    // Also reached when a parent is hidden, not just through refresh().
    MButton::hideEvent(event);
    if (m_popup) {
        m_popup->hide();
        m_popup->deleteLater();
        m_popup = nullptr;
    }
}

} // namespace intercom_view_kit_impl
