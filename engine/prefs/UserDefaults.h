#pragma once
// The phone's user defaults, as the app-rating prompt's native side uses them: integers, doubles,
// bools and strings by key, in their own file ("userdefaults.txt") in the user's data folder, with
// the same atomic saving as the preference store. Reads convert between the number kinds as the
// system does (an integer read as a double, a double read as an integer truncated, a number read
// as a bool is whether it is non-zero); a missing key reads as 0, false or "".

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class UserDefaults {
public:
    static void SetInteger(std::string_view key, std::int64_t value);
    static std::int64_t IntegerForKey(std::string_view key);
    static void SetDouble(std::string_view key, double value);
    static double DoubleForKey(std::string_view key);
    static void SetBool(std::string_view key, bool value);
    static bool BoolForKey(std::string_view key);
    static void SetString(std::string_view key, std::string_view value);
    static std::string StringForKey(std::string_view key);
    static bool HasKey(std::string_view key);
    static void RemoveObjectForKey(std::string_view key);
    // Writes the file now; false, with an error in the log, when that failed.
    static bool Synchronize();
};

}  // namespace engine
