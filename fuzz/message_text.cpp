// A message's text as the server sends it: the first byte picks the markup (plain, HTML,
// Markdown), the rest is UTF-8. Mention tags are shown as names and the plain text is
// taken; a text typed by the user comes back unchanged through its stored form.
#include "Engine.h"
#include "StorageCache.h"
#include "StorageImpl.h"
#include "TextMessageUtil.h"
#include "UserEngine.h"
#include "impl/EngineImpl.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

// Builds the engine on the first call and returns that same instance for every later input. The
// statics are initialised from top to bottom, and that order matters: the platform variable must
// be set before the application reads it, and the folder must exist before the storage takes a
// path in it.
Engine *engine()
{
    // QGuiApplication holds argc by reference and keeps using argv, so both must live as long as
    // the application does.
    static int argc = 1;
    static char name[] = "fuzz_message_text";
    static char *argv[] = {name, nullptr};
    static const bool platform = qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(argc, argv);
    static QTemporaryDir dir;
    static Engine *instance = [] {
        auto *storage = new StorageImpl(dir.filePath(QStringLiteral("local.db")), QByteArray(32, 'k'), nullptr);
        Engine *created = new engine_impl::EngineImpl(StorageCache::createImpl(storage, nullptr), nullptr);
        const QStringList names = {QStringLiteral("alice"), QStringLiteral("bob.smith"), QStringLiteral("c@d.e"),
                                   QStringLiteral("user"), QStringLiteral("5")};
        // Ids follow list positions from 1, so "alice" is 1 and the last name, "5", gets id 5: its
        // name and its id read the same.
        for (int i = 0; i < names.size(); ++i)
            created->userEngine()->createUser(
                User(i + 1, names.at(i), QStringLiteral("hash"), UserStatus::Active, false, UserProperties(), 1, 1));
        return created;
    }();
    (void)platform;
    return instance;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const TextMessageUtil util(engine());
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    QList<int> positions;
    QList<long long> userIds;
    const QString shown = util.convertUserTagsToUserNames(text, &positions, &userIds);
    // A position equal to the length is accepted, since it marks the end of the shown text.
    for (const int position : positions) {
        if (position < 0 || position > shown.size())
            std::abort();
    }

    QList<long long> mentioned;
    // Names become ids and then names again, which must give back the exact input, including any
    // tags it already held.
    const QString stored = util.convertUserTagsToUserIds(text, &mentioned);
    if (util.convertUserTagsToUserNames(stored, nullptr, nullptr) != text)
        std::abort();

    static const TextMarkupType markups[] = {TextMarkupType::TextPlain, TextMarkupType::TextHtml,
                                             TextMarkupType::TextMarkdown};
    // The first byte also supplies the three flags below. For example, 10 gives 10 % 3 = 1, HTML,
    // and has bit 8 set but not 16 or 32, so the flags are true, false, false.
    const TextMessage message(1, 1, 1, 0, TextMessageType::Regular, markups[data[0] % 3], text,
                              TextMessageProperties(), 1, 1);
    (void)util.textMessagePlainText(message, data[0] & 8, data[0] & 16, data[0] & 32);
    return 0;
}
