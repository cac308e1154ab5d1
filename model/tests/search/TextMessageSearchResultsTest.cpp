// The hit count a search keeps as hits come and go, against a count of the hits held.
#include "search/TextMessageSearchResults.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace model_test {
namespace {

// The hits held, message by message.
qint64 heldHits(const TextMessageSearchResults &results, qint64 lastTextMessageId)
{
    qint64 total = 0;
    for (qint64 id = 1; id <= lastTextMessageId; ++id)
        total += results.findByTextMessageId(id).size();
    return total;
}

QList<TextMessageSearchResult *> hits(qint64 textMessageId, int count)
{
    QList<TextMessageSearchResult *> list;
    for (int i = 0; i < count; ++i)
        list.append(new TextMessageSearchTextMessageContentResult(textMessageId, 2 * i, 2 * i + 1));
    return list;
}

TEST(TextMessageSearchResultsTest, TheCountFollowsEveryChangeOfTheHitsHeld)
{
    constexpr qint64 Messages = 12;
    TextMessageSearchResults results(nullptr);
    QRandomGenerator random(1357);
    for (int step = 0; step < 2000; ++step) {
        const qint64 id = random.bounded(1, int(Messages) + 1);
        switch (random.bounded(10)) {
        case 0:
            if (random.bounded(20) == 0)
                results.clear();
            break;
        case 1:
        case 2:
            results.removeByTextMessageId(id);
            break;
        case 3:
        case 4: {
            const QList<TextMessageSearchResult *> held = results.findByTextMessageId(id);
            if (!held.isEmpty())
                results.removeByTextMessageId(id, held.at(random.bounded(int(held.size()))));
            // A hit that is not held changes nothing.
            TextMessageSearchTextMessageContentResult stranger(id, 0, 1);
            results.removeByTextMessageId(id, &stranger);
            break;
        }
        default: {
            // A batch replaces the hits of its messages, an empty list included.
            TextMessageSearchResultBatch batch;
            batch.insert(id, hits(id, random.bounded(4)));
            const qint64 other = random.bounded(1, int(Messages) + 1);
            if (other != id)
                batch.insert(other, hits(other, random.bounded(3)));
            results.insert(batch);
            break;
        }
        }
        ASSERT_EQ(results.count(), heldHits(results, Messages)) << "after step " << step;
        ASSERT_EQ(results.isEmpty(), results.count() == 0) << "after step " << step;
    }
}

} // namespace
} // namespace model_test
