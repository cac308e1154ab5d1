/*
 * Replaces the values of secret entries in a JSON object by asterisks and copies the rest.
 * maskSecrets() judges each key with isSecretKey(), which splits the key into words. Below a
 * secret key masked() hides the whole value; elsewhere maskedWhereSecret() goes down through
 * objects and arrays and returns to maskSecrets() for each object found, so a secret is recognized
 * at any depth.
 */
#include "error_report/impl/SecretMasking.h"

#include <QJsonArray>
#include <QStringList>

namespace error_report_impl {

namespace {

QJsonValue masked(const QJsonValue &value);
QJsonValue maskedWhereSecret(const QJsonValue &value);

QJsonValue stars(qsizetype length)
{
    return QString(length, QLatin1Char('*'));
}

// Keeps the shape of the value and hides its contents: {"a": ["xy", 12.5]} becomes {"a": ["**",
// "****"]}. Keys and the number of items stay readable, and nested keys are not judged again.
QJsonValue masked(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return stars(value.toString().size());
    case QJsonValue::Double:
        // As many stars as the number has characters with up to 17 significant digits.
        return stars(QString::number(value.toDouble(), 'g', 17).size());
    case QJsonValue::Bool:
        // The lengths of "true" and "false".
        return stars(value.toBool() ? 4 : 5);
    case QJsonValue::Array: {
        QJsonArray array;
        for (const QJsonValue &item : value.toArray())
            array.append(masked(item));
        return array;
    }
    case QJsonValue::Object: {
        QJsonObject object;
        const QJsonObject source = value.toObject();
        for (auto it = source.begin(); it != source.end(); ++it)
            object.insert(it.key(), masked(it.value()));
        return object;
    }
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    // Null and undefined hold nothing to hide and stay as they are.
    return value;
}

// For a value whose own key is not secret: a plain value is returned unchanged, and only objects
// inside it can still hold secret keys.
QJsonValue maskedWhereSecret(const QJsonValue &value)
{
    if (value.isObject())
        return maskSecrets(value.toObject());
    if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue &item : value.toArray())
            array.append(maskedWhereSecret(item));
        return array;
    }
    return value;
}

QStringList wordsOf(const QString &key)
{
    // "m_userSessionId", "private_key", "APIKey" and "x-auth-token" all split into their
    // lower-case words.
    QStringList words;
    QString word;
    const auto flush = [&] {
        // Separators at the start or in a row leave no empty words.
        if (!word.isEmpty())
            words.append(word.toLower());
        word.clear();
    };
    for (qsizetype i = 0; i < key.size(); ++i) {
        const QChar c = key.at(i);
        if (!c.isLetterOrNumber()) {
            flush();
            continue;
        }
        // A capital starts a word after a small letter, or when a small letter follows it. In
        // "APIKey" the K starts one because of the "e" after it, giving "api" and "key"; in
        // "userID" the D does not, giving "user" and "id".
        const bool startsWord = c.isUpper() && !word.isEmpty()
            && (word.back().isLower() || (i + 1 < key.size() && key.at(i + 1).isLower()));
        if (startsWord)
            flush();
        word.append(c);
    }
    // The last word has no separator after it.
    flush();
    // The prefix of a member name is no word.
    if (!words.isEmpty() && words.first() == QLatin1String("m"))
        words.removeFirst();
    return words;
}

} // namespace

bool isSecretKey(const QString &key)
{
    // A single word that names a secret, or two that do together.
    static const char *const SecretWords[] = {"password", "passwd", "passphrase", "secret", "token"};
    static const char *const SecretPairs[][2] = {
        {"session", "id"}, {"private", "key"}, {"api", "key"}, {"encryption", "key"}, {"crypt", "key"}};
    static const char *const SecretCompounds[] = {"sessionid", "privatekey", "apikey", "encryptionkey", "cryptkey"};
    const QStringList words = wordsOf(key);
    // "PassWordHint" is a password hint as much as "passwordHint" is.
    const QString joined = words.join(QString());
    // Searched for anywhere in the joined words, so longer forms such as "tokens" count too.
    for (const char *secret : SecretWords) {
        if (joined.contains(QLatin1String(secret)))
            return true;
    }
    for (qsizetype i = 0; i < words.size(); ++i) {
        // For keys written without a word boundary: "sessionid" is a single word, which the pairs
        // below cannot match.
        for (const char *compound : SecretCompounds) {
            if (words.at(i) == QLatin1String(compound))
                return true;
        }
        // The pair must be neighbours in this order, as in "userSessionId"; the last word has no
        // neighbour to compare.
        if (i + 1 < words.size()) {
            for (const auto &pair : SecretPairs) {
                if (words.at(i) == QLatin1String(pair[0]) && words.at(i + 1) == QLatin1String(pair[1]))
                    return true;
            }
        }
    }
    return false;
}

QJsonObject maskSecrets(const QJsonObject &object)
{
    QJsonObject result;
    // The result has the same keys as the source; the source object is not changed.
    for (auto it = object.begin(); it != object.end(); ++it)
        result.insert(it.key(), isSecretKey(it.key()) ? masked(it.value()) : maskedWhereSecret(it.value()));
    return result;
}

} // namespace error_report_impl
