/*
 * Turns argv into an Options value, or into an exit code when the run should stop there. Flags and
 * names are bound straight into the Options, while seed, frames and size first land in local
 * strings. Validators check that text during parsing, and the same two parse functions convert it
 * afterwards, so the conversion can only meet text that has already passed. Fixture and place
 * names are checked by the lookups that later resolve them, which keeps the accepted names and the
 * known scenes in step.
 */
#include "CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>

#include "AppScenes.h"
#include "ScriptRunner.h"
#include "scenes/PlaceScenes.h"

namespace app {

namespace {

constexpr int kBadCommandLine = 2;  // what getopt-style programs exit with for a usage error

// The separator depends on whether anything has been written yet: {"a", "b"} gives "a, b", and an
// empty list gives "".
std::string Join(const std::vector<std::string>& items) {
    std::string all;
    for (const auto& s : items) all += (all.empty() ? "" : ", ") + s;
    return all;
}

// Decimal digits only: strtoul's base prefixes ("010", "0x10") and a sign would change the
// meaning of a seed without a word.
bool ParseDecimal(const std::string& text, std::uint32_t& out) {
    // Ten digits are enough for 4294967295 and keep `v` far below the 64-bit limit. Leading zeros
    // count towards the length.
    if (text.empty() || text.size() > 10) return false;
    std::uint64_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + std::uint64_t(c - '0');
    }
    // 4294967296 also has ten digits, so the length check lets it through and this one stops it.
    // `out` is written only on success.
    if (v > 0xFFFFFFFFu) return false;
    out = static_cast<std::uint32_t>(v);
    return true;
}

// Splits at the first 'x': "1440x720" gives 1440 and 720, while "1440x720x2" leaves "720x2", which
// is not all digits and fails. `w` and `h` change only on success.
bool ParseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    std::uint32_t a = 0, b = 0;
    if (x == std::string::npos || !ParseDecimal(text.substr(0, x), a) || !ParseDecimal(text.substr(x + 1), b))
        return false;
    if (a < 320 || b < 160 || a > 8192 || b > 8192) return false;
    w = int(a), h = int(b);
    return true;
}

// CLI11 reads an empty result as a pass and any other text as the error message.
const CLI::Validator kNumber(
    [](std::string& s) -> std::string {
        std::uint32_t n = 0;
        return ParseDecimal(s, n) ? "" : "needs a number 0..4294967295, not \"" + s + "\"";
    },
    "");

const CLI::Validator kSize(
    [](std::string& s) -> std::string {
        int w = 0, h = 0;
        return ParseSize(s, w, h) ? "" : "needs WxH (320x160 to 8192x8192), not \"" + s + "\"";
    },
    "");

const CLI::Validator kFixture(
    [](std::string& s) -> std::string {
        return FixtureScene(s).empty() ? "unknown fixture \"" + s + "\" (" + Join(FixtureNames()) + ")" : "";
    },
    "");

const CLI::Validator kPlace(
    [](std::string& s) -> std::string {
        return placescenes::Find(s) ? "" : "unknown place scene \"" + s + "\" (CJYangzhou, CJShaolin...)";
    },
    "");

std::string ScriptHelp() {
    std::string text = "Script commands (--script FILE, one per line, # for comments):";
    for (const auto& [name, info] : ScriptCommands()) {
        std::string usage = "  " + info.usage;
        // Pads the usage to 30 columns so the help texts line up; a longer usage still gets one
        // space after it.
        usage.resize(std::max<size_t>(usage.size() + 1, 30), ' ');
        text += "\n" + usage + info.help;
    }
    return text;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    Options o;
    std::string seed, frames, size;

    CLI::App cli("vanto: the game in its window, or with --headless a fixed-step runner driven by a script.",
                 "vanto");
    // A repeated option takes its last value, as with getopt.
    cli.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    cli.set_version_flag("--version", "vanto 0.1", "Print the version and exit");
    cli.add_flag("--headless", o.headless, "Run without a window, in fixed 1/30 s frames");
    cli.add_option("--script", o.script, "Headless: run the commands of FILE (see below); window: drive it")
        ->type_name("FILE");
    cli.add_option("--screenshot", o.screenshot, "Window: render a few frames, write a PNG to FILE and quit")
        ->type_name("FILE");
    cli.add_option("--frames", frames, "Window: quit after N frames (at most 1000000)")
        ->type_name("N")
        ->check(kNumber);
    cli.add_option("--data-dir", o.dataDir, "Data folder (saves, settings, log)")->type_name("DIR");
    cli.add_option("--seed", seed, "Seed of the game's random source")->type_name("N")->check(kNumber);
    cli.add_option("--fixture", o.fixture,
                   "Load a test scene beside the first one (" + Join(FixtureNames()) + ")")
        ->type_name("NAME")
        ->check(kFixture);
    cli.add_option(
           "--place", o.place,
           "Start in a place scene (CJYangzhou...) over the starter world, until the title screen comes")
        ->type_name("NAME")
        ->check(kPlace);
    cli.add_option("--size", size, "Window size (default 1440x720)")->type_name("WxH")->check(kSize);
    cli.add_flag("--windowed", o.windowed,
                 "Stay in a window of --size when the game asks for the full screen (tests, developers)");
    cli.add_flag("--print-rss", o.printRss, "Print resident memory after start-up and quit");
    cli.add_flag(
        "--developer", o.developer,
        "Developer tools: the test panel (F12) and the frame-rate overlay; never in a player's game");
    cli.footer(ScriptHelp);

    // Help and version arrive as exceptions derived from ParseError, so they must be caught before
    // it; otherwise they would be reported as errors with exit code 2.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return {std::nullopt, cli.exit(e, out, err)};
    } catch (const CLI::CallForVersion& e) {
        return {std::nullopt, cli.exit(e, out, err)};
    } catch (const CLI::ParseError& e) {
        // Written here rather than through cli.exit, which would return CLI11's own error number
        // instead of 2.
        err << "vanto: " << e.what() << "\nTry 'vanto --help' for more information.\n";
        return {std::nullopt, kBadCommandLine};
    }

    // A string left empty means the option was not given, and the default in Options stands.
    std::uint32_t n = 0;
    if (!seed.empty() && ParseDecimal(seed, n)) o.seed = n;
    // The cap comes before the cast, since 4294967295 does not fit an int; it becomes 1000000.
    if (!frames.empty() && ParseDecimal(frames, n)) o.frames = int(std::min<std::uint32_t>(n, 1000000));
    if (!size.empty()) ParseSize(size, o.width, o.height);
    return {o, 0};
}

}  // namespace app
