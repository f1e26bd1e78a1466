#pragma once
// Readable English for the localisation keys the match screens put on screen, and the few labels
// of the stand-in start, revive and result panels. Until the language packages are loaded by the
// screens themselves, everything the player reads during a match comes from here.
#include <string>
#include <string_view>

namespace ScreenTexts {

inline constexpr const char* TITLE = "Gyro Arena";
inline constexpr const char* START = "Start";
inline constexpr const char* START_HINT = "Click, Enter or Space";
inline constexpr const char* LOADING = "Loading...";
inline constexpr const char* REVIVE_HEADING = "You were knocked out";
inline constexpr const char* REVIVE = "Revive";
inline constexpr const char* NO_VIDEO = "No video available - revive not possible";
inline constexpr const char* WATCHING_VIDEO = "Watching video...";
inline constexpr const char* PLAY_AGAIN = "Play again";
inline constexpr const char* MATCH_OVER = "Match over";

// The English text of a key; an unknown key is shown as it is, so a missing entry is visible.
std::string English(std::string_view key);
// The key's text in the language in use once the language package is loaded, else its English.
std::string Text(std::string_view key);
// The key's text with "{0}" replaced by `value`.
std::string Format(std::string_view key, int value);
// A player's or bot's name made safe to put inside rich text: its angle brackets become look-alike
// marks, so a name like "</color><color=#F00>" shows as typed and never opens or closes a colour.
std::string SafeName(std::string_view name);
// Whether the texts on screen are in a Chinese language (rank names have a Chinese and an English column).
bool IsChinese();

// Keys of the match screens' own words (see Text).
inline constexpr const char* PAUSED = "t_paused";
inline constexpr const char* YOU = "you";
inline constexpr const char* RESUME = "b_resume";
inline constexpr const char* QUIT = "b_quit";
inline constexpr const char* DOUBLE_BONUS = "b_double_bonus";
inline constexpr const char* NO_VIDEO_SHORT = "t_no_video";
inline constexpr const char* MATCH_OVER_KEY = "t_match_over";

}  // namespace ScreenTexts
