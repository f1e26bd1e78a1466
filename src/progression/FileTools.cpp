#include "progression/FileTools.h"

#include "platform/resources/ShippedData.h"

std::optional<std::string> FileTools::ReadAllTextFromStreamingAsset(std::string_view assetName) {
    // ShippedData refuses names outside the data folder and logs why.
    std::optional<std::string> text = platform::ShippedData::ReadText(assetName);
    if (text && text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
    return text;
}
