#pragma once
// A suite of window tests under wx with the English texts: wx runs for the whole
// suite; each test starts with the default profile, new settings and the English
// translation, and its top-level windows are destroyed when it ends.
#include <gtest/gtest.h>

#include "Profile.h"
#include "WxTestEnv.h"
#include "foundation/QSettings.h"
#include "foundation/QTranslator.h"

namespace testutil {

class WxEnglishTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(WxTestEnv::Start()); }
  static void TearDownTestSuite() { WxTestEnv::Stop(); }
  void SetUp() override {
    CAppContext::InstallDefault();
    QSettings::GetInstance()->SetLang(L"english");
  }
  void TearDown() override {
    for (wxWindow* w : wxTopLevelWindows) w->Destroy();
    WxTestEnv::Pump(20);
    QTranslator::DeleteTranslator();
    QSettings::DeleteInstance();
    CAppContext::Install(nullptr);
  }
};

}  // namespace testutil
