/*
 * Keeps a map from dictionary name to chosen state and shows the chosen names in a label. The map
 * is filled once from the installed dictionaries; afterwards it changes either through
 * setSelectedLanguages() or through the check box list opened by a click. Both paths refresh the
 * label before they emit changed(), so a receiver finds the widget up to date.
 */
#include "impl/LanguagesWidget.h"

#include "impl/DictionariesFolder.h"
#include "impl/LanguagesListWidget.h"
#include "impl/Msg.h"

#include "OptionsWidget.h"
#include "application_config/Profile.h"
#include "widgets/label/MLabel.h"
#include "widgets/tool_widget/ToolWidget.h"

#include <QBoxLayout>

namespace spell_checker_impl {

LanguagesWidget::LanguagesWidget(Profile *profile, QWidget *parent)
    : QWidget(parent)
    , m_profile(profile)
    , m_label(new MLabel(this))
{
    m_label->setClickable(true);
    m_label->setWordWrapEnabled(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
    // The map's keys are fixed from here on, so a dictionary installed later does not appear in
    // this widget.
    for (const DictionaryInfo &info : DictionariesFolder::availableDictionaries())
        m_languages.insert(info.name(), false);
    connect(m_label, &MLabel::clicked, this, &LanguagesWidget::showLanguagesList);
}

QStringList LanguagesWidget::selectedLanguages() const
{
    QStringList selected;
    for (auto it = m_languages.cbegin(); it != m_languages.cend(); ++it) {
        if (it.value())
            selected.append(it.key());
    }
    return selected;
}

void LanguagesWidget::setSelectedLanguages(const QStringList &languages)
{
    // Compared as filtered lists, so names that are not installed do not count as a change: with
    // English chosen, setting English plus a missing name emits nothing.
    const QStringList before = selectedLanguages();
    for (auto it = m_languages.begin(); it != m_languages.end(); ++it)
        it.value() = languages.contains(it.key());
    updateLabelText();
    if (selectedLanguages() != before)
        emit changed();
}

QString LanguagesWidget::currentDisplayText() const
{
    return selectedLanguages().join(QStringLiteral(", "));
}

void LanguagesWidget::updateLabelText()
{
    const QString text = currentDisplayText();
    // With nothing chosen the prompt takes the name list's place, so the label still has text to
    // click.
    m_label->setText(text.isEmpty() ? Msg::choose_languages() : text);
}

void LanguagesWidget::showLanguagesList()
{
    // The QPointer turns null when the profile is destroyed, which leaves the name empty.
    const QString profileName = m_profile ? m_profile->profileName() : QString();
    // This widget's address is part of the key, so two such widgets of one profile have different
    // keys.
    const ToolWidgetKey key(QStringLiteral("LanguagesListWidget"), profileName, qint64(quintptr(this)));
    QWidget *host = nullptr;
    // Takes the nearest OptionsWidget above this widget; without one, host stays null.
    for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (qobject_cast<OptionsWidget *>(ancestor)) {
            host = ancestor;
            break;
        }
    }
    ToolWidget::popup([this] { return createLanguagesListWidget(); }, host, key, ToolWidgetOptions());
}

LanguagesListWidget *LanguagesWidget::createLanguagesListWidget()
{
    auto *list = new LanguagesListWidget(m_languages, nullptr);
    // With this widget as context, the connection ends when either side is destroyed, so the
    // lambda never touches a dead object. The list has no parent here and is handed to the caller.
    connect(list, &LanguagesListWidget::changed, this, [this, list] {
        m_languages = list->languages();
        updateLabelText();
        emit changed();
    });
    return list;
}

} // namespace spell_checker_impl
