/*
 * Offers spelling queries, user words and the options page for a profile through a single object.
 * Word calls are forwarded to a session that configure() replaces, so the object itself can
 * outlive many changes of settings. The static members work without an instance.
 */
#pragma once

#include "SpellCheckerTextTokenizer.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

class OptionsPage;
class OptionsWidget;
class Profile;
class ProfileUpdatedEvent;

namespace spell_checker_impl {

class SpellCheckerSession;

// Follows the profile's spell-checker section: keeps a checking session while checking
// is enabled and builds a new one whenever the section changes.
class SpellCheckerImpl : public QObject
{
    Q_OBJECT

public:
    SpellCheckerImpl(Profile *profile, QObject *parent);

    Profile *profile() const;
    bool isWordCorrect(const QString &word) const;
    bool isEnabled() const { return m_session != nullptr; }
    QStringList suggestionList(const QString &word) const;
    void addWordToUserDictionary(const QString &word);
    void ignoreWord(const QString &word);
    bool isCheckRepeatedWordsEnbaled() const;
    // Null while checking is disabled. configure() deletes the session, so don't keep the pointer
    // across a reconfiguration.
    SpellCheckerSession *session() const { return m_session; }

    static bool isRepeatedWord(const QString &word, const QString &previousWord, const QString &textBetween);
    static SpellCheckerTextTokenizer tokenizer(const QString &text, int position);
    static OptionsPage *createOptionsPage(OptionsWidget *optionsWidget);
    static void showOptionsPage(Profile *profile);
    static void prepareDictionaries();
    static void registerConfigSection();

signals:
    // Sent at the end of configure() and whenever the current session reports changed
    // dictionaries.
    void configured();

public slots:
    void onProfileUpdated(const ProfileUpdatedEvent &event);
    void configure();

private:
    // Becomes null when the profile is destroyed; the default settings are used from then on.
    QPointer<Profile> m_profile;
    SpellCheckerSession *m_session = nullptr;
};

} // namespace spell_checker_impl
