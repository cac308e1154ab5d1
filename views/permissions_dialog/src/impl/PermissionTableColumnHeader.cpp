/*
 * Draws the head of a table column: an information button beside the name, and a subscript at the
 * bottom. The constructor creates the parts hidden and lays them out once; after that each setter
 * stores its text and shows or hides its own part by whether that text is empty. The setters do
 * not depend on each other, so they can be called again and in whatever order.
 */
#include "impl/PermissionTableColumnHeader.h"

#include "dpi/DpiInfo.h"
#include "palette/MPalette.h"
#include "widgets/info_button/InfoButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace permissions_dialog_impl {

namespace {

constexpr int MarginInDip = 4;
constexpr int NameSpacingInDip = 3;
constexpr int BackgroundLevel = 3;

QLabel *hiddenCentredLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    // A child hidden explicitly stays hidden when its parent is shown, so a part without a text
    // takes no room in the layout.
    label->hide();
    return label;
}

} // namespace

PermissionTableColumnHeader::PermissionTableColumnHeader(QWidget *parent) : QWidget(parent)
{
    const DpiInfo dpi(this);
    m_nameLabel = hiddenCentredLabel(this);
    m_subscriptLabel = hiddenCentredLabel(this);
    m_nameLabel->setTextFormat(Qt::RichText);
    m_subscriptLabel->setTextFormat(Qt::RichText);
    m_infoButton = new InfoButton(this);
    m_infoButton->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(dpi.dipToLogicalX(MarginInDip), dpi.dipToLogicalY(MarginInDip),
                               dpi.dipToLogicalX(MarginInDip), dpi.dipToLogicalY(MarginInDip));
    auto *nameRow = new QHBoxLayout();
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameRow->setSpacing(dpi.dipToLogicalX(NameSpacingInDip));
    nameRow->addWidget(m_infoButton, 0, Qt::AlignTop);
    nameRow->addWidget(m_nameLabel, 1, Qt::AlignTop);
    layout->addLayout(nameRow);
    layout->setAlignment(nameRow, Qt::AlignHCenter);
    // The stretch takes the spare height, which keeps the subscript at the lower edge when the
    // head is taller than its parts.
    layout->addStretch(1);
    layout->addWidget(m_subscriptLabel);
}

void PermissionTableColumnHeader::setHeaderName(const QString &text)
{
    m_nameLabel->setText(text);
    m_nameLabel->setVisible(!text.isEmpty());
}

void PermissionTableColumnHeader::setDescription(const QString &text)
{
    m_infoButton->setText(text);
    m_infoButton->setVisible(!text.isEmpty());
}

void PermissionTableColumnHeader::setHeaderSubscript(const QString &text)
{
    // An empty text clears the label instead of leaving a bare pair of tags in it.
    m_subscriptLabel->setText(text.isEmpty() ? QString() : QStringLiteral("<small>") + text + QStringLiteral("</small>"));
    m_subscriptLabel->setVisible(!text.isEmpty());
}

void PermissionTableColumnHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), MPalette::instance(this)->bg(BackgroundLevel));
}

} // namespace permissions_dialog_impl
