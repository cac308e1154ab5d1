/*
 * Turns key events into descriptions made of bracketed key names and looks them up in a table read
 * from the Compose files of the current keyboard language. The language comes from the layout that
 * setxkbmap reports, matched against the locale directories. A lookup starts a refresh if the
 * table is marked stale. With an application object the query and the file reading run on the
 * thread pool, and the finished table is swapped in on the GUI thread; without one everything
 * happens in the call.
 */
#include "impl/platforms/linux/LinuxKeyCompose.h"

#include "impl/Resources.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QThreadPool>

namespace text_message_editor_gui_impl {

namespace {

// Used when the layout query fails, its output has no recognisable layout, or no locale directory
// fits.
const QString kFallbackLanguage = QStringLiteral("en_US.UTF-8");

struct DeadKeyName
{
    int key;
    const char *name;
};

// The names are compared as text with those in the Compose files, so their spelling, case
// included, must match.
constexpr DeadKeyName kDeadKeyNames[] = {
    {Qt::Key_Dead_Grave, "dead_grave"},
    {Qt::Key_Dead_Acute, "dead_acute"},
    {Qt::Key_Dead_Circumflex, "dead_circumflex"},
    {Qt::Key_Dead_Tilde, "dead_tilde"},
    {Qt::Key_Dead_Macron, "dead_macron"},
    {Qt::Key_Dead_Breve, "dead_breve"},
    {Qt::Key_Dead_Abovedot, "dead_abovedot"},
    {Qt::Key_Dead_Diaeresis, "dead_diaeresis"},
    {Qt::Key_Dead_Abovering, "dead_abovering"},
    {Qt::Key_Dead_Doubleacute, "dead_doubleacute"},
    {Qt::Key_Dead_Caron, "dead_caron"},
    {Qt::Key_Dead_Cedilla, "dead_cedilla"},
    {Qt::Key_Dead_Ogonek, "dead_ogonek"},
    {Qt::Key_Dead_Iota, "dead_iota"},
    {Qt::Key_Dead_Voiced_Sound, "dead_voiced_sound"},
    {Qt::Key_Dead_Semivoiced_Sound, "dead_semivoiced_sound"},
    {Qt::Key_Dead_Belowdot, "dead_belowdot"},
    {Qt::Key_Dead_Hook, "dead_hook"},
    {Qt::Key_Dead_Horn, "dead_horn"},
};

const QRegularExpression &includeRegExp()
{
    // Captures the quoted path, which may hold slashes, word characters, dots and hyphens.
    static const QRegularExpression expression(QStringLiteral("include \"([/\\w.\\-]+)\""));
    return expression;
}

const QRegularExpression &definitionRegExp()
{
    // Captures the whole key sequence and the text it produces: <dead_acute> <e> : "é" gives the
    // key "<dead_acute> <e>" and the value "é". The sequence is kept as spelled, blanks included.
    static const QRegularExpression expression(QStringLiteral("(<[\\w\\s<>]+>)\\s*:\\s*\"([^\"]+)\""));
    return expression;
}

// More than four key names in a buffer make a description worth keeping whole.
bool isValidShortcutString(const QString &text)
{
    return text.count(QLatin1Char('<')) > 4;
}

// Puts exactly one blank between names, so "<a>" and b give "<a> <b>". Lookups compare whole
// strings, and dropFirstKeyName splits at that blank.
void appendKeyName(QString *description, const QString &name)
{
    if (!description->isEmpty())
        description->append(QLatin1Char(' '));
    description->append(QLatin1Char('<') + name + QLatin1Char('>'));
}

// Everything after the first blank; empty without a blank.
QString dropFirstKeyName(const QString &description)
{
    const qsizetype blank = description.indexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : description.mid(blank + 1);
}

std::unique_ptr<LinuxKeyCompose> &globalSlot()
{
    static std::unique_ptr<LinuxKeyCompose> instance;
    return instance;
}

} // namespace

// What the GUI thread and a background refresh share.
struct LinuxKeyCompose::Background
{
    // True from the start of a refresh until its result is handled on the GUI thread; it keeps a
    // second one from starting meanwhile. The worker itself does not touch either flag.
    bool loading = false;
    // Asked again once the running refresh ends.
    bool stale = true;
};

LinuxKeyCompose::LinuxKeyCompose(const QString &localeRoot, ProcessRunner runner)
    : m_localeRoot(localeRoot)
    , m_runner(std::move(runner))
    , m_background(std::make_shared<Background>())
{
    // Only the character names are read here; the Compose files wait for the first lookup, because
    // stale starts out true.
    fillCharsAliasNames();
}

// Dropping m_background lets the weak pointer of a running refresh expire, which is how its late
// result is recognised and discarded.
LinuxKeyCompose::~LinuxKeyCompose() = default;

LinuxKeyCompose *LinuxKeyCompose::globalInstance()
{
    std::unique_ptr<LinuxKeyCompose> &slot = globalSlot();
    if (!slot)
        slot = std::make_unique<LinuxKeyCompose>();
    return slot.get();
}

void LinuxKeyCompose::setGlobalInstance(std::unique_ptr<LinuxKeyCompose> instance)
{
    // The previous instance is destroyed here, so pointers obtained from globalInstance() earlier
    // must not be used any more. After a null argument the next globalInstance() call makes a new
    // object.
    globalSlot() = std::move(instance);
}

std::optional<QByteArray> LinuxKeyCompose::runProcess(const QString &program, const QStringList &arguments,
                                                      int timeoutMs)
{
    // The timeout applies to each wait separately, so a program that starts late and then hangs
    // can hold the caller for up to three times that long. Output of a finished program is
    // returned whatever its exit code.
    QProcess process;
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(timeoutMs))
        return std::nullopt;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // Waits for the killed program to end, since a QProcess should not be destroyed while its
        // program is still running.
        process.waitForFinished(timeoutMs);
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

void LinuxKeyCompose::startProcessingKeyEventToBuffer(const QKeyEvent *event, QString *buffer) const
{
    QString description = *buffer;
    if (!description.isEmpty() && !isValidShortcutString(description))
        description = dropFirstKeyName(description);

    const int key = event->key();
    if (key == Qt::Key_Multi_key)
        appendKeyName(&description, QStringLiteral("Multi_key"));
    const QString deadKeyName = getAliasNameForDeadKeys(key);
    if (!deadKeyName.isEmpty())
        appendKeyName(&description, deadKeyName);
    const QString text = event->text();
    // Keys that produce no text, or more than one UTF-16 unit, add no character name.
    if (text.size() == 1) {
        const QChar c = text.at(0);
        // Letters and digits stand for themselves. Other characters, such as a comma, go by their
        // name in the glyph list.
        const bool asItself = (c.unicode() < 0x80 && (c.isLetterOrNumber()))
                              || (c.unicode() > 0x7F && (c.isLetter() || c.isNumber()));
        appendKeyName(&description, asItself ? QString(c) : getAliasNameForChar(c));
    }
    *buffer = description;
}

QString LinuxKeyCompose::getValueByShortcutString(const QString &description)
{
    // With an application object this only starts the loading: the present call still searches the
    // old table, and a later one sees the new entries.
    if (m_background->stale && !m_background->loading)
        startRefresh();
    QString remaining = description;
    // The longest description is tried first, then names are dropped from the front: "<a> <b>
    // <c>", "<b> <c>", "<c>". Keys pressed before a sequence therefore do not hide it.
    while (!remaining.isEmpty()) {
        const QString value = m_keyMap.value(remaining);
        if (!value.isEmpty())
            return value;
        remaining = dropFirstKeyName(remaining);
    }
    return QString();
}

QString LinuxKeyCompose::getAliasNameForDeadKeys(int key) const
{
    for (const DeadKeyName &entry : kDeadKeyNames) {
        if (entry.key == key)
            return QString::fromLatin1(entry.name);
    }
    return QString();
}

QString LinuxKeyCompose::getAliasNameForChar(QChar c) const
{
    // The key is the code point as at least four upper-case hex digits, the form the glyph list is
    // indexed by: é is looked up as "00E9".
    return m_charAliasNames.value(QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper());
}

void LinuxKeyCompose::fillCharsAliasNames()
{
    // The first field of a line becomes the key and the second the name, so the list must have the
    // hex code in front.
    static const QRegularExpression line(QStringLiteral("(\\w+);(\\w+);.*$"),
                                         QRegularExpression::MultilineOption);
    const QString &glyphList = Resources::globalInstance().glyphList();
    for (auto it = line.globalMatch(glyphList); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        m_charAliasNames.insert(match.captured(1), match.captured(2));
    }
}

// Works only from its arguments, because startRefresh runs it on a pool thread. An empty runner
// counts as a failed query.
QString LinuxKeyCompose::queryLanguage(const QString &localeRoot, const ProcessRunner &runner)
{
    // From "pc+de+inet(evdev)" this captures "de", which then matches a directory such as
    // de_DE.UTF-8.
    static const QRegularExpression layoutExpression(QStringLiteral("pc\\+(\\w*)"));
    const std::optional<QByteArray> output =
        runner ? runner(QStringLiteral("setxkbmap"), {QStringLiteral("-print")}, LayoutQueryTimeoutMs) : std::nullopt;
    if (!output)
        return kFallbackLanguage;
    const QRegularExpressionMatch layout = layoutExpression.match(QString::fromUtf8(*output));
    if (!layout.hasMatch())
        return kFallbackLanguage;
    const QRegularExpression directory(
        QStringLiteral("\\w+_%1\\.UTF-8").arg(QRegularExpression::escape(layout.captured(1).toUpper())));
    const QStringList entries = QDir(localeRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString &entry : entries) {
        if (directory.match(entry).hasMatch())
            return entry;
    }
    return kFallbackLanguage;
}

QString LinuxKeyCompose::getCurrentInputLanguage() const
{
    return queryLanguage(m_localeRoot, m_runner);
}

// On failure the problem is logged and the caller's text stays as it was.
bool LinuxKeyCompose::readFile(const QString &path, QString *text)
{
    QFile file(path);
    if (!file.exists()) {
        qCritical().noquote() << QStringLiteral("File %1 not exist!").arg(path);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        qCritical().noquote() << QStringLiteral("File %1 cannot open!").arg(path);
        return false;
    }
    *text = QString::fromUtf8(file.readAll());
    return true;
}

// Lists files depth first, each followed by its own includes: if A includes B and D, and B
// includes C, the result for A is B, C, D. An included file that cannot be read stays in the list
// but adds nothing below it. The caller must enter the starting file in visited beforehand.
QStringList LinuxKeyCompose::includeFiles(const QString &path, QSet<QString> *visited)
{
    QStringList files;
    QString text;
    if (!readFile(path, &text))
        return files;
    for (auto it = includeRegExp().globalMatch(text); it.hasNext();) {
        const QString included = it.next().captured(1);
        // Each file once, so that a file including itself (through others too) ends.
        const QString key = QFileInfo(included).absoluteFilePath();
        if (visited->contains(key))
            continue;
        visited->insert(key);
        files.append(included);
        files += includeFiles(included, visited);
    }
    return files;
}

QStringList LinuxKeyCompose::getIncludeFiles(const QString &path) const
{
    // The starting file counts as visited from the outset, so it does not appear in its own
    // result.
    QSet<QString> visited{QFileInfo(path).absoluteFilePath()};
    return includeFiles(path, &visited);
}

void LinuxKeyCompose::readKeyMap(const QString &path, QMap<QString, QString> *keyMap)
{
    QString text;
    if (!readFile(path, &text))
        return;
    for (auto it = definitionRegExp().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        keyMap->insert(match.captured(1), match.captured(2));
    }
}

void LinuxKeyCompose::fillKeyMapFromFile(const QString &path)
{
    // Adds to the current table without clearing it; a sequence already present takes the value
    // from this file.
    readKeyMap(path, &m_keyMap);
}

LinuxKeyCompose::Table LinuxKeyCompose::loadTable(const QString &localeRoot, const QString &language)
{
    Table table;
    table.language = language;
    const QString mainFile = QStringLiteral("%1/%2/Compose").arg(localeRoot, language);
    QSet<QString> visited{QFileInfo(mainFile).absoluteFilePath()};
    table.files = QStringList{mainFile} + includeFiles(mainFile, &visited);
    // A sequence defined again in a later (included) file takes that file's value.
    for (const QString &file : std::as_const(table.files))
        readKeyMap(file, &table.keyMap);
    return table;
}

void LinuxKeyCompose::initCharMapsForCurrentLanguage()
{
    // Runs entirely in the calling thread, which waits for both the layout query and the file
    // reads.
    m_background->stale = false;
    apply(loadTable(m_localeRoot, getCurrentInputLanguage()));
}

// Replaces language, file list and key map together, so they always describe the same load.
void LinuxKeyCompose::apply(Table table)
{
    m_currentLanguage = std::move(table.language);
    m_composeFiles = std::move(table.files);
    m_keyMap = std::move(table.keyMap);
}

void LinuxKeyCompose::invalidateInputLanguage()
{
    // During a running refresh the mark alone is enough: the delivery step sees it and starts
    // another round.
    m_background->stale = true;
    if (!m_background->loading)
        startRefresh();
}

bool LinuxKeyCompose::isLoading() const
{
    return m_background->loading;
}

void LinuxKeyCompose::startRefresh()
{
    QCoreApplication *application = QCoreApplication::instance();
    // The finished table is delivered through the application object's event queue; without that
    // object the work is done at once instead.
    if (!application) {
        initCharMapsForCurrentLanguage();
        return;
    }
    m_background->loading = true;
    // Cleared before the work starts, so an invalidation arriving during the run sets it again and
    // is not lost.
    m_background->stale = false;
    const std::weak_ptr<Background> background = m_background;
    // Root, runner and current language are copied into the task, so the worker does not read
    // these members while the GUI thread may change them.
    QThreadPool::globalInstance()->start(
        [this, background, application, root = m_localeRoot, runner = m_runner, current = m_currentLanguage] {
            const QString language = queryLanguage(root, runner);
            // Stays empty when the language is unchanged, which saves reading the files again and
            // keeps the present table.
            std::optional<Table> table;
            if (language != current)
                table = loadTable(root, language);
            // Delivered on the GUI thread, and dropped when this object is gone by then.
            QMetaObject::invokeMethod(
                application,
                [this, background, table = std::move(table)]() mutable {
                    // Only after this lock succeeds may the members be used. The check holds as
                    // long as this object is destroyed on the GUI thread, where it cannot vanish
                    // between the lock and apply().
                    const std::shared_ptr<Background> alive = background.lock();
                    if (!alive)
                        return;
                    alive->loading = false;
                    if (table)
                        apply(std::move(*table));
                    // Comes after apply(), because the next round compares against the language
                    // that was just stored.
                    if (alive->stale)
                        startRefresh();
                },
                Qt::QueuedConnection);
        });
}

} // namespace text_message_editor_gui_impl
