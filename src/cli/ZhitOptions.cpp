#include "cli/ZhitOptions.h"

#include <tuple>

#include "common/NumberText.h"

namespace ferinax::cli {
namespace {

using zhit::Smoothing;

// The smoothings each setting belongs to.
struct SettingUse {
    const char* option;
    std::set<Smoothing> kinds;
    const char* words; // their names, for the message
};

const SettingUse SettingUses[] = {
    {"points", {Smoothing::SavitzkyGolay, Smoothing::ModifiedSinc}, "savgol and modsinc"},
    {"degree", {Smoothing::SavitzkyGolay, Smoothing::ModifiedSinc}, "savgol and modsinc"},
    {"fraction", {Smoothing::Lowess}, "lowess"},
    {"iterations", {Smoothing::Lowess}, "lowess"},
    {"lambda", {Smoothing::Whittaker}, "whittaker"},
};

Status readInteger(const Arguments& args, const char* option, int& value) {
    if (!args.has(option)) return {};
    const auto read = parseInteger(args.get(option, ""));
    if (!read) return fail(std::string("--") + option + " must be a whole number");
    value = *read;
    return {};
}

Status readReal(const Arguments& args, const char* option, double& value) {
    if (!args.has(option)) return {};
    const auto read = parseReal(args.get(option, ""));
    if (!read) return fail(std::string("--") + option + " must be a number");
    value = *read;
    return {};
}

Outcome<zhit::OffsetWindow> windowOf(const Arguments& args) {
    zhit::OffsetWindow window;
    if (args.flags.count("hann")) window.shape = zhit::WindowShape::Hann;
    if (!args.has("window")) return window;
    const std::string text = args.get("window", "");
    const auto centreAndWidth = parseRealPair(text);
    if (!centreAndWidth)
        return fail("--window: CENTRE:WIDTH in decades of f (Hz) expected, got " + text);
    std::tie(window.centre, window.width) = *centreAndWidth;
    return window;
}

Status checkAutomatic(const Arguments& args) {
    for (const char* option :
         {"smoothing", "interpolation", "points", "degree", "fraction", "iterations", "lambda"})
        if (args.has(option))
            return fail(std::string("--auto tries every smoothing and interpolation with their "
                                    "defaults: leave out --") +
                        option);
    return {};
}

Status readSmoothing(const Arguments& args, zhit::SmoothingSettings& s) {
    const auto kind = zhit::smoothingNamed(args.get("smoothing", "modsinc"));
    if (!kind) return fail("--smoothing must be one of none, savgol, lowess, whittaker, modsinc");
    s = zhit::defaultSmoothing(*kind);
    for (const SettingUse& use : SettingUses)
        if (args.has(use.option) && !use.kinds.count(*kind))
            return fail(std::string("--") + use.option + " belongs to --smoothing " + use.words);
    for (const Status& read :
         {readInteger(args, "points", s.points), readInteger(args, "degree", s.degree),
          readReal(args, "fraction", s.fraction), readInteger(args, "iterations", s.iterations),
          readReal(args, "lambda", s.lambda)})
        if (!read) return read;
    return {};
}

} // namespace

const std::set<std::string>& zhitValuedOptions() {
    static const std::set<std::string> options = {"smoothing",     "points",     "degree",
                                                  "fraction",      "iterations", "lambda",
                                                  "interpolation", "window"};
    return options;
}

const std::set<std::string>& zhitFlags() {
    static const std::set<std::string> flags = {"hann", "admittance", "auto"};
    return flags;
}

const char* const ZhitOptionHelp =
    "  --smoothing S        the phase's smoothing over ln w: none, savgol (Savitzky-Golay),\n"
    "                       lowess, whittaker (Whittaker-Henderson) or modsinc (the modified\n"
    "                       sinc kernel) (default modsinc)\n"
    "  --points N           savgol and modsinc: the window's point count, odd (default 7)\n"
    "  --degree D           savgol: the polynomial's degree, below N; modsinc: 2, 4, 6, 8 or\n"
    "                       10, with N at least D + 5 (default 2)\n"
    "  --fraction F         lowess: the share of the points in each local line, in (0, 1]\n"
    "                       (default 0.1)\n"
    "  --iterations K       lowess: the robustness passes, at least 0 (default 0)\n"
    "  --lambda L           whittaker: the weight of the second differences, above 0\n"
    "                       (default 1)\n"
    "  --interpolation I    the smoothed phase's cubic: makima, akima, pchip or cubic\n"
    "                       (not-a-knot) (default makima)\n"
    "  --window C:W         the points that set the offset: log10 f (Hz) from C - W/2 to\n"
    "                       C + W/2, ends included (default 1.5:3, 1 Hz to 1 kHz); the whole\n"
    "                       spectrum when it holds no point\n"
    "  --hann               weigh the window's points by a Hann window instead of equally\n"
    "  --admittance         rebuild |Y| from the phase of Y = 1/Z, reported back as Z\n"
    "  --auto               try every smoothing with every interpolation at their defaults\n"
    "                       and keep the pair with the smallest pseudo chi-square\n";

Outcome<zhit::ZhitSettings> zhitSettingsOf(const Arguments& args) {
    zhit::ZhitSettings settings;
    settings.automatic = args.flags.count("auto") > 0;
    settings.admittance = args.flags.count("admittance") > 0;
    if (settings.automatic) {
        if (auto checked = checkAutomatic(args); !checked) return fail(checked.message());
    } else {
        if (auto read = readSmoothing(args, settings.smoothing); !read) return fail(read.message());
        const auto rule = zhit::interpolationNamed(args.get("interpolation", "makima"));
        if (!rule) return fail("--interpolation must be one of makima, akima, pchip, cubic");
        settings.interpolation = *rule;
    }
    auto window = windowOf(args);
    if (!window) return fail(window.message());
    settings.window = *window;
    return settings;
}

} // namespace ferinax::cli
