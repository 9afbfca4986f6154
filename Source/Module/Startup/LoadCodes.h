#pragma once

#include <cstdint>

// How a solution load begins.
namespace LoadStart {

inline constexpr std::uint8_t WithUserConfig = 0;
inline constexpr std::uint8_t Solution = 200;
// Every code above these two counts as the first.
inline constexpr std::uint8_t DiscardCache = 210;
inline constexpr std::uint8_t RestoreCache = 211;

} // namespace LoadStart

// What the loader reports: a percentage, or from 200 up a result at which the load stops until it is started again.
namespace LoadProgress {

inline constexpr std::uint8_t AppReady = 0;
inline constexpr std::uint8_t UserConfig = 1;
inline constexpr std::uint8_t Solution = 10;
inline constexpr std::uint8_t CacheFile = 80;
inline constexpr std::uint8_t Work = 90;
inline constexpr std::uint8_t Done = 100;

// Plus the settings module's result code.
inline constexpr std::uint8_t UserConfigError = 200;
inline constexpr std::uint8_t SolutionError = 205;
inline constexpr std::uint8_t CacheFound = 210;

} // namespace LoadProgress
