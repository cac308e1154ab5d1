/*
 * Ranks users by how early the phrase occurs, looking in the display name only when the user name
 * lacks it. Matches are collected as index and distance, sorted, and then cut to the limit.
 */
#include "UserSearchFilter.h"

#include <algorithm>

int UserSearchFilter::distance(const User &user, const QString &phrase)
{
    const qsizetype inUserName = user.userName().indexOf(phrase, 0, Qt::CaseInsensitive);
    if (inUserName != -1)
        return int(inUserName);
    return int(user.displayName().indexOf(phrase, 0, Qt::CaseInsensitive));
}

QList<User> UserSearchFilter::filteredAndSortedBySearchPhrase(const QList<User> &users, const QString &phrase,
                                                              int maxCount)
{
    if (maxCount <= 0)
        return {};
    const QString trimmedPhrase = phrase.trimmed();
    // An empty phrase is found at position 0 of any text, so without this check every user would
    // match.
    if (trimmedPhrase.isEmpty())
        return {};

    struct Match
    {
        qsizetype position;
        int distance;
    };
    QList<Match> matches;
    for (qsizetype i = 0; i < users.size(); ++i) {
        const int d = distance(users.at(i), trimmedPhrase);
        if (d != -1)
            matches.append({i, d});
    }
    // The stable sort keeps users with equal distances in their input order.
    std::stable_sort(matches.begin(), matches.end(),
                     [](const Match &a, const Match &b) { return a.distance < b.distance; });

    QList<User> result;
    const qsizetype count = std::min<qsizetype>(matches.size(), maxCount);
    result.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        result.append(users.at(matches.at(i).position));
    return result;
}
