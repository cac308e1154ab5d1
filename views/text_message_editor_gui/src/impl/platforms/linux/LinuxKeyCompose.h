#pragma once

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;

namespace text_message_editor_gui_impl {

// Resolves key presses through the X11 Compose table of the current keyboard language: it
// describes a key in the notation of Compose files and looks the description up. The
// table is the system Compose file of the locale that matches the keyboard layout (asked
// of "setxkbmap -print") and every file it includes, each followed once. The layout is
// asked, and a changed table read, in the background: at the first lookup and again after
// invalidateInputLanguage(); lookups meanwhile use the table loaded before. GUI thread.
class LinuxKeyCompose
{
public:
    // Runs a program, waiting at most timeoutMs; its standard output, or nothing when it
    // could not be started or did not finish. Called on a worker thread.
    using ProcessRunner =
        std::function<std::optional<QByteArray>(const QString &program, const QStringList &arguments, int timeoutMs)>;

    static constexpr int LayoutQueryTimeoutMs = 1000;

    explicit LinuxKeyCompose(const QString &localeRoot = defaultLocaleRoot(), ProcessRunner runner = runProcess);
    ~LinuxKeyCompose();
    LinuxKeyCompose(const LinuxKeyCompose &) = delete;
    LinuxKeyCompose &operator=(const LinuxKeyCompose &) = delete;

    static LinuxKeyCompose *globalInstance();
    // Replaces the process-wide instance (a test's fixture tree); null restores the default.
    static void setGlobalInstance(std::unique_ptr<LinuxKeyCompose> instance);

    static QString defaultLocaleRoot() { return QStringLiteral("/usr/share/X11/locale"); }
    static std::optional<QByteArray> runProcess(const QString &program, const QStringList &arguments, int timeoutMs);

    // Appends the key's description (key names in angle brackets) to the buffer.
    void startProcessingKeyEventToBuffer(const QKeyEvent *event, QString *buffer) const;
    // The text the table gives for a description, dropping leading key names until one
    // matches; empty when none does.
    QString getValueByShortcutString(const QString &description);
    QString getAliasNameForDeadKeys(int key) const;
    // The glyph name of a character; empty for one missing from the glyph list.
    QString getAliasNameForChar(QChar c) const;
    // Asks the layout (waiting for the program) and finds its locale directory.
    QString getCurrentInputLanguage() const;
    // Loads the table of the current language on the calling thread.
    void initCharMapsForCurrentLanguage();
    // The files included by a file and, depth first, by those; each file once.
    QStringList getIncludeFiles(const QString &path) const;
    void fillKeyMapFromFile(const QString &path);
    void fillCharsAliasNames();

    // The layout may have changed: ask again, in the background.
    void invalidateInputLanguage();
    // A layout query or table load runs in the background.
    bool isLoading() const;

    const QString &currentLanguage() const { return m_currentLanguage; }
    const QStringList &composeFiles() const { return m_composeFiles; }
    const QMap<QString, QString> &keyMap() const { return m_keyMap; }

private:
    struct Table
    {
        QString language;
        QStringList files;
        QMap<QString, QString> keyMap;
    };
    struct Background;

    static QString queryLanguage(const QString &localeRoot, const ProcessRunner &runner);
    static Table loadTable(const QString &localeRoot, const QString &language);
    static QStringList includeFiles(const QString &path, QSet<QString> *visited);
    static bool readFile(const QString &path, QString *text);
    static void readKeyMap(const QString &path, QMap<QString, QString> *keyMap);
    void startRefresh();
    void apply(Table table);

    const QString m_localeRoot;
    const ProcessRunner m_runner;
    QStringList m_composeFiles;
    QMap<QString, QString> m_keyMap;
    QMap<QString, QString> m_charAliasNames;
    QString m_currentLanguage;
    // Shared with the background task, which outlives this object when it is destroyed
    // while the task runs.
    std::shared_ptr<Background> m_background;
};

} // namespace text_message_editor_gui_impl
