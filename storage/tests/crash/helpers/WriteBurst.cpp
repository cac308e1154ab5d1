// Writes text messages into a store without end, one batch per event-loop turn, and
// reports each committed total on stdout. Ends by itself after a minute. The second
// argument, when given, is the length of each message's text.
#include "RoomDao.h"
#include "StorageImpl.h"
#include "TextMessageDao.h"
#include "UserDao.h"

#include <QApplication>
#include <QDeadlineTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    StorageImpl storage(QString::fromLocal8Bit(argv[1]), QByteArray(32, '\x5a'), nullptr);
    qint64 id = storage.textMessageDao()->textMessageCount();
    if (id == 0) {
        storage.userDao()->insertOrReplaceUser(
            User(1, QStringLiteral("writer"), QStringLiteral("h"), UserStatus::Active, false, UserProperties(), 1, 1));
        storage.roomDao()->insertOrReplaceRoom(
            Room(1, RoomType::Public, QStringLiteral("burst"), RoomProperties(), 1, 1));
    }
    const int textLength = argc > 2 ? QByteArray(argv[2]).toInt() : 400;
    const QString text = QString(textLength > 0 ? textLength : 400, QLatin1Char('x'));
    QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        for (int i = 0; i < 50; ++i) {
            ++id;
            storage.textMessageDao()->insertTextMessage(TextMessage(id, 1, 1, 0, TextMessageType::Regular,
                                                                    TextMarkupType::TextPlain, text,
                                                                    TextMessageProperties(), id, id));
        }
        QCoreApplication::processEvents();
        std::printf("committed %lld\n", id);
        std::fflush(stdout);
    }
    return 0;
}
