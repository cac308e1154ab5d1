/*
 * Presents the current UDP status as a small popup with a heading, a close button, a coloured icon
 * and title, and a description. The constructor builds the fixed frame, and refresh() fills in
 * what depends on the network and palette, again after each of their signals. The popup ends its
 * own life, either through the close button or once the connection no longer needs attention, so
 * whoever keeps a pointer to it must expect it to vanish.
 */
#include "impl/IntercomUDPConnectionPopup.h"

#include "impl/IntercomUDPConnectionStatus.h"
#include "impl/Msg.h"

#include "Network.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "palette/MPalette.h"
#include "widgets/base/SvgIconWidget.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/label/MLabel.h"

#include <QBoxLayout>

namespace intercom_view_kit_impl {

namespace {

// Changes a copy of the label's own font, so family and size stay as they were.
void makeBold(MLabel *label)
{
    QFont font = label->font();
    font.setWeight(QFont::Weight(700));
    label->setFont(font);
}

} // namespace

IntercomUDPConnectionPopup::IntercomUDPConnectionPopup(ViewContext *viewContext, QWidget *parent)
    : MMenu(parent)
    , m_viewContext(viewContext)
    , m_icon(new SvgIconWidget())
    , m_title(new MLabel())
    , m_description(new MLabel())
{
    setObjectName(QStringLiteral("intercomConnectionPopup"));
    setWindowTitle(Msg::udp_connection());
    const DpiInfo dpi(this);

    // The labels, icon and button are created without a parent; they become children of this
    // widget when their rows are added to its layout.
    auto *content = new QWidget();
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(dpi.dipToLogicalMargins(16, 12, 16, 16));
    layout->setSpacing(dpi.dipToLogicalY(12));

    auto *header = new QHBoxLayout();
    auto *heading = new MLabel();
    heading->setText(Msg::udp_connection());
    heading->setWordWrapEnabled(true);
    makeBold(heading);
    header->addWidget(heading, 1);
    auto *close = new MButton();
    close->setIcon(Glyphs::windowClose());
    close->setStyle(MButtonStyleRound::global());
    close->setToolTip(Msg::close());
    close->setAccessibleName(Msg::close());
    // Deletion is deferred because the signal comes from a child of the popup, which must not be
    // destroyed while it is still handling the click.
    connect(close, &QAbstractButton::clicked, this, &QObject::deleteLater);
    header->addWidget(close);
    layout->addLayout(header);

    auto *status = new QHBoxLayout();
    status->setSpacing(dpi.dipToLogicalX(10));
    m_icon->setSizeHintInDip(QSize(24, 24));
    // The hint above takes dip, while QWidget's fixed size takes logical pixels, hence the
    // conversion here.
    m_icon->setFixedSize(dpi.dipToLogical(QSize(24, 24)));
    status->addWidget(m_icon, 0, Qt::AlignVCenter);
    m_title->setWordWrapEnabled(true);
    makeBold(m_title);
    status->addWidget(m_title, 1, Qt::AlignVCenter);
    layout->addLayout(status);

    m_description->setWordWrapEnabled(true);
    m_description->setTextContrastLevel(1);
    layout->addWidget(m_description);

    addWidget(content);
    Network *network = viewContext->network();
    connect(network, &Network::loginStatusChanged, this, &IntercomUDPConnectionPopup::refresh);
    connect(network, &Network::udpConnectionAlivenessChanged, this, &IntercomUDPConnectionPopup::refresh);
    connect(MPalette::instance(this), &MPalette::changed, this, &IntercomUDPConnectionPopup::refresh);
    // Fills the empty widgets for the first time. Creating the popup while nothing needs attention
    // would make it schedule its own deletion here, which is why the button checks the status
    // before it opens one.
    refresh();
}

void IntercomUDPConnectionPopup::refresh()
{
    const Network *network = m_viewContext->network();
    if (!IntercomUDPConnectionStatus::needsAttention(network)) {
        // Hidden at once because deleteLater() takes effect only when control returns to the event
        // loop. The early return skips status texts that would no longer be seen.
        hide();
        deleteLater();
        return;
    }
    const IntercomUDPConnectionStatus status = IntercomUDPConnectionStatus::current(network, MPalette::instance(this));
    m_icon->setSvgIcon(status.icon);
    m_icon->setColor(status.color);
    m_title->setText(status.title);
    // Icon and title share the status colour, so both have to be set again after a palette change.
    m_title->setTextColor(status.color);
    m_description->setText(status.description);
    // Screen readers get the status in one name, the connection title and the status title joined
    // by a colon, because the visible labels are separate widgets.
    setAccessibleName(IntercomUDPConnectionStatus::connectionTitle() + QStringLiteral(": ") + status.title);
    setAccessibleDescription(status.description);
}

QSize IntercomUDPConnectionPopup::sizeHint() const
{
    // The width is fixed at 340 dip and the height follows from it, since the word-wrapped labels
    // grow taller with longer texts.
    const int width = DpiInfo(this).dipToLogicalX(340);
    return QSize(width, heightForWidth(width));
}

} // namespace intercom_view_kit_impl
