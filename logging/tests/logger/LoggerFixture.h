/*
 * Gives logger tests a process-wide logger that writes to a temporary folder, and puts it back to
 * writing nowhere afterwards. A test changes the settings through apply and reads the results
 * below logsPath.
 */
#pragma once

#include "application_logger/ApplicationLogger.h"
#include "application_logger/ApplicationLoggerConfig.h"
#include "application_logger/impl/LogFileUtil.h"

#include "testkit/TempHome.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// The process-wide logger writing into a folder of its own, console off; a private
// data location for crash reports. The open log file is closed around each test.
class LoggerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_home = std::make_unique<testkit::TempHome>();
        ASSERT_TRUE(m_logs.isValid());
        ApplicationLogger::global();
        // A file left open by earlier code would otherwise keep receiving the lines meant for this
        // test's folder.
        application_logger_impl::LogFileUtil::closeLogFile();
        apply(false, true, LogSeverity::Debug);
    }

    void TearDown() override
    {
        application_logger_impl::LogFileUtil::closeLogFile();
        // Console and file are both off, so lines logged between tests do not reach m_logs, which
        // is removed once the fixture is destroyed.
        ApplicationLogger::global()->setConfig(
            ApplicationLoggerConfig(false, false, LogSeverity::Debug, 0, 10, false, QString(), QString()));
        m_home.reset();
    }

    void apply(bool console, bool file, LogSeverity severity, bool filter = false,
               const QString &filterText = QString(), qint64 maxSize = 1024 * 1024, int maxCount = 10)
    {
        ApplicationLogger::global()->setConfig(ApplicationLoggerConfig(
            console, file, severity, maxSize, maxCount, filter, filterText, m_logs.path()));
    }

    QString logsPath() const { return m_logs.path(); }
    QString dataHome() const { return m_home->dataHome(); }

private:
    // Made in SetUp and released in TearDown after the logger is reconfigured, while m_logs lives
    // as long as the fixture.
    std::unique_ptr<testkit::TempHome> m_home;
    QTemporaryDir m_logs;
};
