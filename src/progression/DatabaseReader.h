#pragma once
// Reads the skin database asset (JSON) into a Database.
#include <memory>
#include <string>
#include <string_view>

#include "platform/json/Json.h"
#include "progression/Database.h"

class DatabaseReader {
  public:
    // The table behind text, or nullptr with error naming sourceName and the offending entry. Skin ids
    // must run 1..N without gaps or repeats, ranks must not repeat, and every unlock condition must be
    // one of the known kinds.
    static std::shared_ptr<Database> Parse(std::string_view text, std::string_view sourceName,
                                           std::string& error);
    static std::shared_ptr<UnlockStatus> CreateUnlockStatus(std::string_view kind);
};
