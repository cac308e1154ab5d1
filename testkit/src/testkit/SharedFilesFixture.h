#pragma once

#include "testkit/ConfigFixture.h"
#include "testkit/ViewClientProfile.h"

#include <QTemporaryDir>

#include <memory>

namespace testkit {

class ServerFixture;

// Two logged-in profiles with their views' context, alice sharing files and bob looking
// at them, against one in-process server per test suite. Each profile downloads into a
// temporary folder of its own, set in its folders configuration in the settings file.
// Profiles are logged in and synchronised in SetUp unless the subclass says otherwise.
class SharedFilesFixture : public ConfigFixture
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    void SetUp() override;
    void TearDown() override;

    // Whether SetUp logs the profiles in.
    virtual bool isLoginWanted() const { return true; }

    static ServerFixture &server() { return *s_server; }

    std::unique_ptr<ViewClientProfile> alice;
    std::unique_ptr<ViewClientProfile> bob;
    QTemporaryDir aliceDownloads;
    QTemporaryDir bobDownloads;
    // The room every demo user is in; -1 before login.
    qint64 general = -1;

private:
    static ServerFixture *s_server;
};

} // namespace testkit
