/*
 * Opens the Rateus pop, taps its buttons and checks three traces: the HasRateus save flag, the
 * list of URLs handed to the application, and the pop stack. ShowRateus brings the pop to rest
 * before a tap, and a Settle after the tap lets the closing finish before the stack is read.
 */
#include <string>
#include <vector>

#include "GiftRateFixture.h"
#include "engine/platform/Application.h"

namespace {

class RateusPopTest : public GiftRateFixture {
 protected:
  void ShowRateus() {
    UI().ShowPopPanelAsync(TD_PopPanelType::Rateus);
    Settle();
    // A failed ASSERT leaves only this helper, so the calling test would carry on.
    ASSERT_EQ(Stack(), std::vector<std::string>{kRateus});
  }
  const std::vector<std::string>& Urls() { return world_->context().application->openedUrls(); }
};

TEST_F(RateusPopTest, ItRecordsItselfTheMomentItOpensEvenWhenThePlayerSaysNo) {
  ASSERT_FALSE(TD_SaveManager::HasRateus());
  // Called directly because ShowRateus settles first, which would hide whether the flag was set at
  // opening or later.
  UI().ShowPopPanelAsync(TD_PopPanelType::Rateus);
  // Before the entry animation has run a single frame.
  EXPECT_TRUE(TD_SaveManager::HasRateus());
  Settle();
  Tap(Rateus().btn_no);
  Settle();
  EXPECT_TRUE(Stack().empty());
  EXPECT_TRUE(Urls().empty());
  EXPECT_TRUE(TD_SaveManager::HasRateus());
}

TEST_F(RateusPopTest, YesOpensTheStorePageOnceAndCloses) {
  ShowRateus();
  // A second tap lands while the pop is already closing and does nothing.
  Tap(Rateus().btn_yes);
  Tap(Rateus().btn_yes);
  Settle();
  EXPECT_EQ(Urls(), std::vector<std::string>{"https://play.example.com/store/apps/details?id=com.Zentro.Pellino"});
  EXPECT_TRUE(Stack().empty());
  EXPECT_TRUE(TD_SaveManager::HasRateus());
}

TEST_F(RateusPopTest, TheStorePageIsBuiltFromTheBuildSettings) {
  struct Case {
    const char* what;
    std::string storeBaseUrl;
    std::string appPackage;
    std::vector<std::string> urls;  // expected
  };
  const Case cases[] = {
      {"base without a closing slash",
       "https://store.example.com",
       "com.Zentro.Pellino",
       {"https://store.example.com/store/apps/details?id=com.Zentro.Pellino"}},
      {"a package that needs encoding stays one value",
       "https://play.example.com/",
       "com.Zentro Pellino&id=2",
       {"https://play.example.com/store/apps/details?id=com.Zentro%20Pellino%26id%3D2"}},
      {"no package: the one the switch request names",
       "https://play.example.com/",
       "",
       {"https://play.example.com/store/apps/details?id=com.Zentro.Pellino"}},
      {"no store address: nothing opens", "", "com.Zentro.Pellino", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Relaunch();
    // Set after Relaunch, because the settings belong to the current world, and before the pop is
    // shown and tapped.
    world_->buildSettings().Set("storeBaseUrl", c.storeBaseUrl);
    world_->buildSettings().Set("appPackage", c.appPackage);
    ShowRateus();
    Tap(Rateus().btn_yes);
    Settle();
    EXPECT_EQ(Urls(), c.urls);
    // Both sides are booleans, so the row without a store address must log the error and the other
    // three must not.
    EXPECT_EQ(Logged(engine::Log::Level::Error, "Open TD_Rateus Error : the build has no storeBaseUrl."),
              c.urls.empty());
    // Yes always closes the pop, page or not.
    EXPECT_TRUE(Stack().empty());
  }
}

}  // namespace
