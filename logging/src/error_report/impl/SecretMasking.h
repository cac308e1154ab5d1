#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace error_report_impl {

// True for a key whose name holds "password", "secret", "token", "session" or "key",
// in any letter case.
bool isSecretKey(const QString &key);
// Every value under a secret key, at any depth, becomes as many asterisks as its text
// has characters (numbers and flags by their text, objects and lists value by value).
QJsonObject maskSecrets(const QJsonObject &object);

} // namespace error_report_impl
