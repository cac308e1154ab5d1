#pragma once

#include <gtest/gtest.h>

#include <memory>

class Config;

namespace testkit {

// A real configuration store with the program's sections over the settings file of
// the organisation and application names, emptied before the test. No session bus, so
// secrets fall back to the settings file at once.
class ConfigFixture : public ::testing::Test
{
protected:
    ConfigFixture();
    ~ConfigFixture() override;

    void SetUp() override;
    void TearDown() override;

    Config *config() const { return m_config.get(); }
    // Drops the store and builds a new one from the settings file.
    Config *reopen();

private:
    std::unique_ptr<Config> m_config;
};

} // namespace testkit
