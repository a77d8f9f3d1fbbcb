/*
 * Turns the argument list into one CommandLine and proves the picture folder can be written before
 * anything plays. Parse walks the arguments once, TakeValue moving its index past each value, and
 * the first mistake ends the walk through Refuse, which hands back a fresh result carrying just
 * the outcome and the reason. Rules about flags that clash are checked after the walk, so the
 * order in which they were typed does not matter.
 */
#include "tools/demo/CommandLine.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <fstream>
#include <system_error>

namespace demo {

namespace {

CommandLine Refuse(std::string why) {
    CommandLine refused;
    refused.outcome = CommandLine::Outcome::Refused;
    refused.error = "demo: " + std::move(why);
    return refused;
}

// A flag's value is the next argument unless that is missing or is itself a flag: a folder
// named "--new" is far likelier a forgotten value than a wish.
bool TakeValue(const std::vector<std::string>& args, std::size_t& i, std::string& value) {
    // Just two dashes mark a forgotten value, so "-5" after --seconds is taken here and refused
    // later by the number check, with the message that fits it.
    if (i + 1 >= args.size() || args[i + 1].starts_with("--")) return false;
    value = args[++i];
    return true;
}

}  // namespace

const char* CommandLine::Usage() {
    return "usage: demo [--new] [--save DIR] [--snapshots DIR] [--window [--seconds N]]\n"
           "       demo --showcase [--snapshots DIR] [--window [--seconds N]]\n"
           "  --new            play from the start; the pause menu's save replaces a saved game\n"
           "  --save DIR       keep the saved game in DIR (default: demo-save in the build folder)\n"
           "  --snapshots DIR  draw offscreen and write the named pictures into DIR\n"
           "  --window         play at real time in a window, then hand the game over until it closes\n"
           "  --seconds N      with --window: end the run after N seconds\n"
           "  --showcase       play the demo scenes instead of the game (no saved game)\n"
           "  --help           print this and exit\n";
}

CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine line;
    bool saveGiven = false, secondsGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        std::string value;
        // Help ends the reading at once: later arguments are not looked at, though a mistake
        // before it has already been refused.
        if (flag == "--help" || flag == "-h") {
            line.outcome = Outcome::Help;
            return line;
        } else if (flag == "--new") {
            line.fresh = true;
        } else if (flag == "--showcase") {
            line.showcase = true;
        } else if (flag == "--window") {
            line.window = true;
        } else if (flag == "--snapshots") {
            if (!TakeValue(args, i, value)) return Refuse("--snapshots needs a folder");
            line.snapshots = value;
        } else if (flag == "--save") {
            if (!TakeValue(args, i, value)) return Refuse("--save needs a folder");
            line.save = value;
            saveGiven = true;
        } else if (flag == "--seconds") {
            if (!TakeValue(args, i, value)) return Refuse("--seconds needs a number of seconds");
            float seconds = 0.0f;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
            // The whole text must be the number: "10s" parses as 10 but stops before the "s" and
            // is refused. from_chars also accepts "inf" and "nan", hence the test for a finite
            // value.
            if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(seconds) || seconds <= 0.0f)
                return Refuse("--seconds needs a number of seconds above 0, not '" + value + "'");
            line.seconds = seconds;
            secondsGiven = true;
        } else if (flag.starts_with("-")) {
            return Refuse("unknown option '" + flag + "'");
        } else {
            return Refuse("unexpected argument '" + flag + "'");
        }
    }
    if (secondsGiven && !line.window)
        return Refuse("--seconds ends a --window run; without a window the script plays to its end");
    // With both flags given, the message names --new.
    if (line.showcase && (line.fresh || saveGiven))
        return Refuse(std::string(line.fresh ? "--new" : "--save") + " is the game's; the showcase keeps no saved game");
    return line;
}

std::string PrepareSnapshotFolder(const std::filesystem::path& folder) {
    const std::string named = "the snapshot folder '" + folder.string() + "' cannot be written: ";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return named + error.message();
    if (!std::filesystem::is_directory(folder, error)) return named + "it is not a folder";
    // Permissions tell little (root, read-only mounts): one real write does.
    const std::filesystem::path probe = folder / ".demo-write-check";
    std::ofstream out(probe, std::ios::binary | std::ios::trunc);
    const bool written = out && (out << "ok").flush();
    // Kept before the close and the remove below, as either may overwrite errno.
    const int why = errno;
    out.close();
    std::filesystem::remove(probe, error);
    // A stream can fail without setting errno; the message then falls back to "permission denied"
    // rather than reporting success as the reason.
    if (!written) return named + std::generic_category().message(why ? why : EACCES);
    return "";
}

}  // namespace demo
