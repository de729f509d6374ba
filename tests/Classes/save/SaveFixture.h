#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Dictionary.h"
#include "support/TempDir.h"

// A save folder and a content folder of their own for each test, with twelve small world-map
// button definitions, and fresh progress and wallet singletons on both.
class SaveFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Drops the singletons, as ending the process would; the next use reads the saves again.
    static void restart();
    // A save file as it is on disk now (null when it cannot be read).
    platform::Dictionary* savedFile(const std::string& name) const;
    static std::string plist(const std::string& dictBody);

    testing_support::TempDir saves;
    testing_support::TempDir content;

private:
    std::string previousResourceRoot;
};
