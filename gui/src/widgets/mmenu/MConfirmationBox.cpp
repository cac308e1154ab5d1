/*
 * Puts a question, an optional check box and two actions into a menu, and ties the Yes action to
 * the check box. The body emits refreshRequested() when the check box is toggled, shown or hidden,
 * and refresh() then enables or disables Yes by isPreconfirmed(). Hiding and deleting the menu
 * after a choice is left to the connections that MMenu makes for its action rows.
 */
#include "widgets/mmenu/MConfirmationBox.h"

#include "dpi/DpiInfo.h"
#include "internationalization/Tr.h"
#include "internationalization/TrCommon.h"
#include "palette/MPalette.h"
#include "widgets/button/MAction.h"
#include "widgets/check/MCheckBox.h"
#include "widgets/check/MCheckBoxesGroup.h"

#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int BodyMarginInDip = 8;

const QString &knowWhatImDoingText()
{
    static const Tr text{{Tr::English, "I know what I'm doing"}};
    return text.text();
}

} // namespace

MConfirmationBoxBodyWidget::MConfirmationBoxBodyWidget(const QString &text, QWidget *parent)
    : QWidget(parent)
{
    m_textLabel = new QLabel(this);
    // The question may carry outside text: never auto-detected as rich text.
    m_textLabel->setTextFormat(Qt::PlainText);
    m_textLabel->setText(text);
    m_textLabel->setWordWrap(true);
    m_checkBox = new MCheckBox(knowWhatImDoingText(), this);
    // Hidden by default, so that Yes needs no tick unless setPreConfirmationEnabled() asks for
    // one.
    m_checkBox->hide();
    m_checkBox->installEventFilter(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(DpiInfo(this).dipToLogicalMargins(BodyMarginInDip));
    column->addWidget(m_textLabel, 0, Qt::AlignCenter);
    column->addWidget(m_checkBox);
    connect(MPalette::instance(this), &MPalette::changed, this, &MConfirmationBoxBodyWidget::applyPalette);
    connect(m_checkBox, &MCheckBox::toggled, this, &MConfirmationBoxBodyWidget::refreshRequested);
    applyPalette();
}

void MConfirmationBoxBodyWidget::setPreConfirmationEnabled(bool enabled)
{
    m_checkBox->setVisible(enabled);
}

// isVisible() is also false while a parent is hidden, so before the menu is shown this is true
// even with the check box enabled. The Show event then brings a new refresh.
bool MConfirmationBoxBodyWidget::isPreconfirmed() const
{
    return m_checkBox->isChecked() || !m_checkBox->isVisible();
}

bool MConfirmationBoxBodyWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_checkBox && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        emit refreshRequested();
    return QWidget::eventFilter(watched, event);
}

void MConfirmationBoxBodyWidget::applyPalette()
{
    QPalette palette = m_textLabel->palette();
    palette.setBrush(QPalette::Text, MPalette::instance(this)->text(0));
    m_textLabel->setPalette(palette);
}

MConfirmationBox::MConfirmationBox(const QString &title, const QString &text, QWidget *parent)
    : MMenu(parent)
{
    m_body = new MConfirmationBoxBodyWidget(text, this);
    m_yesAction = new MAction(TrCommon::yes(), this);
    m_cancelAction = new MAction(TrCommon::cancel(), this);
    setCenterAligned(true);
    addTitle(title);
    addWidget(m_body);
    // Fixed order before any destructive mark: Yes stays on the left.
    addActions({m_yesAction, m_cancelAction}, Qt::Horizontal);
    // Goes through the virtual refresh(), so a subclass's conditions are applied too.
    connect(m_body, &MConfirmationBoxBodyWidget::refreshRequested, this, [this] { refresh(); });
    // addActions() has already connected this signal to deleteLater(). The deletion waits for the
    // event loop, so confirmed() is still emitted.
    connect(m_yesAction, &QAction::triggered, this, &MConfirmationBox::confirmed, Qt::SingleShotConnection);
    m_yesAction->setDestructive(false);
    // Deferred because a virtual call made inside this constructor would not reach a subclass's
    // refresh().
    QTimer::singleShot(0, this, [this] { refresh(); });
}

void MConfirmationBox::setDestructive(bool destructive)
{
    m_yesAction->setDestructive(destructive);
}

void MConfirmationBox::setPreConfirmationEnabled(bool enabled)
{
    m_body->setPreConfirmationEnabled(enabled);
}

bool MConfirmationBox::isPreconfirmed() const
{
    return m_body->isPreconfirmed();
}

void MConfirmationBox::refresh()
{
    m_yesAction->setEnabled(isPreconfirmed());
}
