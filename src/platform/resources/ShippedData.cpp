/*
 * Reads a file from the data folder: the name is resolved inside it first, and only a resolved
 * path is opened. Failure of either step is logged once, with its reason.
 */
#include "platform/resources/ShippedData.h"

#include "platform/core/Log.h"
#include "platform/resources/Content.h"

namespace platform {

std::optional<std::string> ShippedData::ReadText(std::string_view fileName) {
    std::string error;
    auto file = Content::Resolve(Content::DataFolder(), fileName, error);
    std::optional<std::string> text = file ? Content::ReadFile(*file, error) : std::nullopt;
    if (!text) Log::Error("Data file '" + std::string(fileName) + "' cannot be read: " + error);
    return text;
}

}  // namespace platform
