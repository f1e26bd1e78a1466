#pragma once
// Localization tests start unloaded, with the shipped packages and a chosen device language.
#include <memory>
#include <string>

#include "KestoLocalization/KestoLocalization.h"
#include "platform/device/DeviceInfo.h"
#include "platform/resources/Content.h"
#include "support/WorldFixture.h"

class LocalizationFixture : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        platform::Content::SetRoot(GYRO_CONTENT_DIR);
        Kesto::Localization::KestoLocalization::Reset();
    }
    void TearDown() override {
        Kesto::Localization::KestoLocalization::Reset();
        platform::DeviceInfo::ClearLanguageOverride();
        platform::Content::SetRoot(GYRO_CONTENT_DIR);
        WorldFixture::TearDown();
    }
    static void InitAs(const std::string& language) {
        std::string error;
        ASSERT_TRUE(platform::DeviceInfo::SetLanguageOverride(language, error)) << error;
        Kesto::Localization::KestoLocalization::Init();
    }
    // A package built in code around a text table, with no sprites or fonts unless a test adds them.
    static std::shared_ptr<Kesto::Localization::LanguagePackage> Package(const std::string& name,
                                                                         const std::string& table) {
        auto package = std::make_shared<Kesto::Localization::LanguagePackage>();
        package->_languageName = name;
        package->_textJson = table;
        package->_textJsonName = name + ".text.json";
        return package;
    }
};
