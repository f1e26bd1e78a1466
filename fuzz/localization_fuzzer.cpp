// Language packages: a text table, a package asset (whose table is the shipped English one) and the
// settings that list the packages; the first byte picks.
#include "FuzzContent.h"
#include "KestoLocalization/LanguagePackage.h"
#include "KestoLocalization/LocalizationError.h"
#include "KestoLocalization/LocalizationSettings.h"
#include "support/GlLeakSuppressions.h"

using namespace Kesto::Localization;

// Packages look their fonts up through fontconfig, which keeps its caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return kGlLeakSuppressions;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    static const bool prepared = [] {
        fuzz::WriteAsset("localization/table.text.json", R"({"items":[{"key":"a","value":"b"}]})");
        fuzz::WriteAsset("localization/Plain.json",
                         R"({"languageName":"English","code":"en","appName":"x","tmpFont":"sans",)"
                         R"("textJson":"localization/table.text.json"})");
        return true;
    }();
    (void)prepared;
    if (size == 0) return 0;
    std::string_view text = fuzz::AsText(data + 1, size - 1);
    try {
        switch (data[0] % 3) {
            case 0:
                LanguagePackage::ParseTextTable(text, "localization/Fuzz.text.json");
                break;
            case 1:
                fuzz::WriteAsset("localization/Fuzz.json", text);
                if (auto package = LanguagePackage::Load("localization/Fuzz.json")) package->GetTextPairs();
                break;
            default:
                fuzz::WriteAsset("localization/FuzzSettings.json", text);
                LocalizationSettings::Load("localization/FuzzSettings.json");
                break;
        }
    } catch (const LocalizationError&) {
    }
    return 0;
}
