#pragma once

#include "application_config/TypedConfigSection.h"

// The folders the client works with on the local disk; per profile. A folder stored
// empty takes its default when the section is read.
class FoldersConfig : public TypedConfigSection<FoldersConfig>
{
public:
    static const QString ClassName;

    FoldersConfig();

    Opts toOpts() const override;
    void fromOpts(const Opts &opts) override;

    bool operator==(const FoldersConfig &other) const;
    bool operator!=(const FoldersConfig &other) const { return !(*this == other); }

    const QString &downloadDirPath() const { return m_downloadDirPath; }
    void setDownloadDirPath(const QString &path) { m_downloadDirPath = path; }

    static QString defaultFileShareDirPath();
    static QString defaultDownloadDirPath();
    static QString defaultMeetingRecordsDirPath();

    QString m_fileShareDirPath;
    QString m_meetingRecordsDirPath;
    QString m_saveAsDialogStartingDirPath;

private:
    static const auto &fields();

    QString m_downloadDirPath;
};
