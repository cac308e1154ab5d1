#include "impl/ProfileNameField.h"

#include "ProfileManagerNeeds.h"
#include "impl/Msg.h"
#include "impl/ProfileNameInputValidator.h"

#include "widgets/info_button/InfoButton.h"
#include "widgets/label/MLabel.h"
#include "widgets/line_edit/MLineEdit.h"

#include <QBoxLayout>

namespace profile_manager_impl {

namespace {

const QString kRequiredMark = QStringLiteral(" *");

} // namespace

ProfileNameField::ProfileNameField(Mode mode, ProfileManagerNeeds *needs, QWidget *parent)
    : QWidget(parent)
    , m_caption(new MLabel(Msg::profile_name(), this))
    , m_info(new InfoButton(this))
    , m_editor(new MLineEdit(this))
    , m_message(new MLabel(this))
    , m_validator(new ProfileNameInputValidator(this))
{
    m_info->setText(mode == Create && needs ? needs->createProfileDescription() : m_validator->requirements());
    m_message->setWordWrapEnabled(true);
    m_message->setTextColor(QColor(AbstractInputValidator::messageColor()));
    connect(m_editor, &QLineEdit::textChanged, this, [this](const QString &text) {
        validate();
        emit textChanged(text);
    });
    connect(m_editor, &QLineEdit::returnPressed, this, &ProfileNameField::returnPressed);
    setFocusProxy(m_editor);

    auto *captionRow = new QHBoxLayout;
    captionRow->addWidget(m_caption);
    captionRow->addWidget(m_info);
    captionRow->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(captionRow);
    layout->addWidget(m_editor);
    layout->addWidget(m_message);
    validate();
}

QString ProfileNameField::text() const
{
    return m_editor->text();
}

void ProfileNameField::setText(const QString &text)
{
    m_editor->setText(text);
}

void ProfileNameField::selectAll()
{
    m_editor->selectAll();
}

bool ProfileNameField::isTextValid() const
{
    return m_validator->validate(text()).isValid();
}

void ProfileNameField::setErrorText(const QString &text)
{
    m_message->setText(text);
}

QString ProfileNameField::infoText() const
{
    return m_info->text();
}

QString ProfileNameField::messageText() const
{
    return m_message->text();
}

bool ProfileNameField::isRequiredMarkShown() const
{
    return m_caption->text().endsWith(kRequiredMark);
}

void ProfileNameField::validate()
{
    const bool isEmpty = text().isEmpty();
    m_caption->setText(isEmpty ? Msg::profile_name() + kRequiredMark : Msg::profile_name());
    m_message->setText(isEmpty ? QString() : m_validator->validate(text()).message());
}

} // namespace profile_manager_impl
