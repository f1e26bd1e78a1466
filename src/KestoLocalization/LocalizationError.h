#pragma once
#include <stdexcept>

namespace Kesto::Localization {

// A missing or damaged settings asset or language package: start-up cannot go on without texts.
class LocalizationError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace Kesto::Localization
