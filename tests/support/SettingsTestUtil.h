#pragma once
// Resetting the settings object between tests.
#include <filesystem>
#include <system_error>

#include <gtest/gtest.h>

#include "Profile.h"
#include "foundation/QSettings.h"

namespace testutil {

// Points the program's profile at this test process's temporary profile file
// (KESTROVA_PROFILE) and drops the settings object, so that the next
// QSettings::GetInstance reads that profile anew. With freshProfile the file is
// removed first, as on a first start.
inline void ResetSettings(bool freshProfile = true) {
  QSettings::DeleteInstance();
  if (freshProfile) {
    std::error_code ec;
    std::filesystem::remove(CProfileStore::DefaultPath(), ec);
  }
  CAppContext::InstallDefault();
}

// Drops the settings object and the profile: the settings then keep their
// built-in values and write nothing, as when the library is used without the program.
inline void ResetSettingsWithoutProfile() {
  QSettings::DeleteInstance();
  CAppContext::Install(nullptr);
}

// A test whose every case starts from an empty profile and a new settings object.
class FreshSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetSettings(); }
  void TearDown() override { QSettings::DeleteInstance(); }
};

}  // namespace testutil
