#include "error_report/impl/SecretMasking.h"

#include <QJsonArray>

namespace error_report_impl {

namespace {

QJsonValue masked(const QJsonValue &value);
QJsonValue maskedWhereSecret(const QJsonValue &value);

QJsonValue stars(qsizetype length)
{
    return QString(length, QLatin1Char('*'));
}

QJsonValue masked(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return stars(value.toString().size());
    case QJsonValue::Double:
        return stars(QString::number(value.toDouble(), 'g', 17).size());
    case QJsonValue::Bool:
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
    return value;
}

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

} // namespace

bool isSecretKey(const QString &key)
{
    static const char *const Words[] = {"password", "secret", "token", "session", "key"};
    for (const char *word : Words) {
        if (key.contains(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QJsonObject maskSecrets(const QJsonObject &object)
{
    QJsonObject result;
    for (auto it = object.begin(); it != object.end(); ++it)
        result.insert(it.key(), isSecretKey(it.key()) ? masked(it.value()) : maskedWhereSecret(it.value()));
    return result;
}

} // namespace error_report_impl
