#pragma once
// The folder of shipped content, holding `assets/` (resources looked up by name) and `data/` (files
// shipped beside the application). Found, in this order: the root set by the app (`--content`), the
// environment variable GYRO_CONTENT_DIR, the executable's folder, `<exe dir>/../share/gyro-arena`.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Content {
  public:
    static void SetRoot(const std::filesystem::path& root);
    // Forgets a root set before, so the next Root() searches again.
    static void ClearRoot();
    static std::filesystem::path Root();
    static std::filesystem::path AssetsFolder() { return Root() / "assets"; }
    static std::filesystem::path DataFolder() { return Root() / "data"; }

    // The root the search finds, without any root set by SetRoot.
    static std::filesystem::path Locate();
    // The search for an executable in `exeDir`, after the environment variable.
    static std::filesystem::path LocateFrom(const std::filesystem::path& exeDir);

    // `name` resolved inside `folder`, if it names an existing regular file that really lies inside it:
    // absolute names, ".." parts and links that lead out of the folder are refused. `error` says why.
    static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& folder,
                                                        std::string_view name, std::string& error);

    // The whole file, or nothing with `error` naming the file.
    static std::optional<std::string> ReadFile(const std::filesystem::path& file, std::string& error);
};

}  // namespace platform
