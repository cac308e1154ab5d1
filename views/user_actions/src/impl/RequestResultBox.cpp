/*
 * Builds a small result page from a title, a rich text and an OK button, and reports the click
 * through a signal without closing anything itself.
 */
#include "impl/RequestResultBox.h"

#include "dpi/DpiInfo.h"
#include "internationalization/TrCommon.h"
#include "widgets/button/MButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace user_actions_impl {

namespace {

constexpr int SpacingInDip = 8;
constexpr int MarginInDip = 18;
constexpr int ButtonGapInDip = 10;

} // namespace

RequestResultBox::RequestResultBox(const QString &title, const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_textLabel(new QLabel(text, this))
{
    setWindowTitle(title);
    // The sizes above are in dip and are converted for this widget before the layout uses them.
    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(dpi.dipToLogicalY(SpacingInDip));
    const int margin = dpi.dipToLogicalX(MarginInDip);
    layout->setContentsMargins(margin, margin, margin, margin);
    m_textLabel->setWordWrap(true);
    // The format is fixed rather than detected, so callers must escape names and error texts, and
    // break lines with markup, since plain newlines collapse into spaces.
    m_textLabel->setTextFormat(Qt::RichText);
    layout->addWidget(m_textLabel);
    layout->addSpacing(dpi.dipToLogicalY(ButtonGapInDip));
    auto *okButton = new MButton(TrCommon::ok(), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    layout->addWidget(okButton, 0, Qt::AlignHCenter | Qt::AlignVCenter);
    // Takes up spare height, keeping the text and button together at the top.
    layout->addStretch();
    connect(okButton, &MButton::clicked, this, &RequestResultBox::done);
}

} // namespace user_actions_impl
