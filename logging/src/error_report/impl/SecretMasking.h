#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace error_report_impl {

// True for a key whose name, split into its words at letter case and punctuation, names
// a secret: a word holding "password", "passwd", "passphrase", "secret" or "token", or
// a session id, a private, API or encryption key ("m_userSessionId", "private_key").
// Other keys ("subKey", "sessionCount", "keyboardLayout") stay readable.
bool isSecretKey(const QString &key);
// Every value under a secret key, at any depth, becomes as many asterisks as its text
// has characters (numbers and flags by their text, objects and lists value by value).
QJsonObject maskSecrets(const QJsonObject &object);

} // namespace error_report_impl
