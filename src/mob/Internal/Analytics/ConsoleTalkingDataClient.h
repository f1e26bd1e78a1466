#pragma once
// The browser's stand-in for the vendor's client: a page has no file a player could open, so the
// lines go to the browser's console, where the developer tools show them.
#include <functional>
#include <string>

#include "mob/Internal/Analytics/JsonLinesTalkingDataClient.h"

namespace Kesto::Mob::Internal::Analytics {

class ConsoleTalkingDataClient : public JsonLinesTalkingDataClient {
  public:
    using Writer = std::function<void(const std::string& line)>;
    // Each line starts with this, so the console's filter finds them among the game's other output.
    static constexpr const char* PREFIX = "[analytics] ";

    // `writer` gets each line with its prefix; by default the browser's console (stdout off the web).
    explicit ConsoleTalkingDataClient(Writer writer = {});

  protected:
    void Append(const std::string& line) override;

  private:
    Writer _writer;
};

}  // namespace Kesto::Mob::Internal::Analytics
