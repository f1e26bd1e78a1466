#pragma once
// A font file opened by SDL2_ttf at the sizes asked for. Shared by texts;
// works without a window, so layout can be measured headless.
#include <map>
#include <memory>
#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace platform {

class Font {
  public:
    explicit Font(std::string path);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The font fontconfig picks for a pattern; nothing when there is none (logged once).
    static std::shared_ptr<Font> Find(std::string_view pattern);
    // The game's font for every language: sans for Chinese, which also covers Latin.
    static std::shared_ptr<Font> Default();

    const std::string& path() const { return _path; }
    // The face at a pixel size (at least 1); nothing when the file cannot be opened.
    TTF_Font* AtSize(int pixelSize);

  private:
    std::string _path;
    std::map<int, TTF_Font*> _sizes;
};

}  // namespace platform
