#pragma once

#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class MLabel;
class Profile;

namespace spell_checker_impl {

class LanguagesListWidget;

// The chosen spelling languages as a clickable label; a click opens the window of
// check boxes in which they are chosen. Offers only installed dictionaries.
class LanguagesWidget : public QWidget
{
    Q_OBJECT

public:
    LanguagesWidget(Profile *profile, QWidget *parent);

    // In name order.
    QStringList selectedLanguages() const;
    // Names of no installed dictionary are left out.
    void setSelectedLanguages(const QStringList &languages);
    QString currentDisplayText() const;
    const QMap<QString, bool> &languages() const { return m_languages; }
    MLabel *label() const { return m_label; }

    void updateLabelText();
    void showLanguagesList();
    LanguagesListWidget *createLanguagesListWidget();

signals:
    void changed();

private:
    QPointer<Profile> m_profile;
    MLabel *m_label;
    QMap<QString, bool> m_languages;
};

} // namespace spell_checker_impl
