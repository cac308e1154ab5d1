#pragma once

#include "opts/Opts.h"

#include <QStringList>

class QSettings;

namespace application_config_core_impl {

// Moves settings trees and single keys between memory and the settings file (the
// default QSettings of the organisation and application names). The operations that
// write sync the store and return false, after a critical log, when it failed.
class OptsUtil
{
public:
    static void write(const QString &key, const Opts &opts, QSettings *settings);
    static Opts read(const QString &key, QSettings *settings);
    static QString readString(const QString &group, const QString &key, const QString &defaultValue);
    static bool writeString(const QString &group, const QString &key, const QString &value);
    static QStringList enumKeys(const QString &group);
    static bool deleteKey(const QString &key);

    // Creates the file, empty and readable by its owner only, unless it exists.
    static bool createPrivateSettingsFile(const QString &fileName);
    // Syncs the store (creating its file private first) and checks its status.
    static bool syncAndCheck(QSettings *settings);
    // Restricts the settings file to its owner.
    static void restrictSettingsFileToOwner();
};

} // namespace application_config_core_impl
