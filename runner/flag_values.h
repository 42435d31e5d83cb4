// Checking the values given to command-line flags: CLI11 validators shared by sooth and its
// subcommands. Each one's message says what is wrong with the value; CLI11 puts the flag's name in
// front ("--fps: 0: must be above 0 and at most 1000"), so every bad value is one line naming it.
#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <string>
#include <utility>

// A value as it may appear in a one-line message: a control character would break the line and
// a huge value would bury the rest of it.
std::string shown(const std::string& value);

// A whole number in decimal digits: no space, plus sign, prefix or exponent. A minus sign is let
// through, so that the range check after it calls a negative number out of range rather than a
// typing slip. Leading zeros are dropped: CLI11 would read "010" as octal.
CLI::Validator WholeNumber();
// A whole number from 0 to 2^64-1 in decimal digits only (CLI11 would wrap "-1" and overflow
// silently); `wanted` says what the flag takes.
CLI::Validator UnsignedWhole(const std::string& wanted);
// Decimal digits with an optional fraction ("30", "59.94", "0.5"), and a minus sign as above;
// `wanted` says what the flag takes.
CLI::Validator DecimalNumber(const std::string& wanted);
// After DecimalNumber: the number passes `inRange`, else the message says it `mustBe`.
CLI::Validator NumberWhere(const std::function<bool(double)>& inRange, const std::string& mustBe);
// The number of a value DecimalNumber accepted.
double NumberOf(const std::string& value);
// --ad-ready-at: "never", or seconds as digits with an optional fraction.
CLI::Validator SecondsOrNever();
// A real date as YYYY-MM-DD.
CLI::Validator RealDate();
// A plausible language code: letters, digits, - _ . @, at most 35 characters.
CLI::Validator LanguageCode();
// WxH in pixels, each side 16 to 8192; `example` is shown in the message.
CLI::Validator PixelSize(const std::string& example);
// The width and height of a value PixelSize accepted.
std::pair<int, int> SizeOf(const std::string& value);
// FRAME:FILE with a frame of at most nine digits and a file name on one line.
CLI::Validator FrameAndFile();
// The frame and file of a value FrameAndFile accepted.
std::pair<int, std::string> FrameAndFileOf(const std::string& value);
