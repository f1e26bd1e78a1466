#include "platform/resources/Content.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace platform {
namespace {

std::optional<std::filesystem::path>& ChosenRoot() {
    static std::optional<std::filesystem::path> root;
    return root;
}

std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

bool HoldsContent(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_directory(dir / "assets", ec) ||
           std::filesystem::is_directory(dir / "data", ec);
}

// True when `inner` is `outer` or lies below it; both must be canonical.
bool IsInside(const std::filesystem::path& inner, const std::filesystem::path& outer) {
    auto o = outer.begin();
    auto i = inner.begin();
    for (; o != outer.end(); ++o, ++i) {
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

}  // namespace

void Content::SetRoot(const std::filesystem::path& root) {
    ChosenRoot() = root;
}

void Content::ClearRoot() {
    ChosenRoot().reset();
}

std::filesystem::path Content::Root() {
    if (!ChosenRoot()) ChosenRoot() = Locate();
    return *ChosenRoot();
}

std::filesystem::path Content::Locate() {
    return LocateFrom(ExecutableFolder());
}

std::filesystem::path Content::LocateFrom(const std::filesystem::path& exeDir) {
    if (const char* env = std::getenv("GYRO_CONTENT_DIR"); env && *env) return env;
    if (HoldsContent(exeDir)) return exeDir;
    std::filesystem::path installed = exeDir / ".." / "share" / "gyro-arena";
    if (HoldsContent(installed)) return installed.lexically_normal();
    // Nothing found: reads then fail with messages naming files next to the executable.
    return exeDir;
}

std::optional<std::filesystem::path> Content::Resolve(const std::filesystem::path& folder,
                                                      std::string_view name, std::string& error) {
    const std::string shown(name);
    std::filesystem::path relative(shown);
    if (name.empty() || relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) {
        error = "'" + shown + "' is not a file name inside " + folder.string();
        return std::nullopt;
    }
    for (const auto& part : relative) {
        if (part == "..") {
            error = "'" + shown + "' leads out of " + folder.string();
            return std::nullopt;
        }
    }
    const std::filesystem::path joined = folder / relative;
    std::error_code ec;
    if (!std::filesystem::exists(joined, ec)) {
        error = "file not found: " + joined.string();
        return std::nullopt;
    }
    // Links may point anywhere; what counts is where the file really is.
    const std::filesystem::path real = std::filesystem::canonical(joined, ec);
    const std::filesystem::path base = ec ? std::filesystem::path() : std::filesystem::canonical(folder, ec);
    if (ec || !IsInside(real, base) || real == base) {
        error = "'" + shown + "' resolves to a file outside " + folder.string();
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(real, ec)) {
        error = "not a regular file: " + joined.string();
        return std::nullopt;
    }
    return real;
}

std::optional<std::string> Content::ReadFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return std::nullopt;
    }
    // One read of the whole file: the music tracks are megabytes, and a character at a time
    // through the stream's iterator cost more than the rest of loading a match.
    std::string bytes;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        bytes.resize(static_cast<size_t>(size));
        in.read(bytes.data(), size);
        bytes.resize(static_cast<size_t>(in.gcount()));
        // Something appended since the size was taken is read too, as before.
        if (in) bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else {
        // Pipes and special files tell no size: they are read to their end.
        in.clear();
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (in.bad()) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    return bytes;
}

}  // namespace platform
