// The words of the Z-HIT settings and the text table of its result.
#include <cstddef>
#include <ostream>

#include "analysis/zhit/Zhit.h"
#include "common/NumberText.h"

namespace ferinax::zhit {
namespace {

// A setting's value and the word ferinax-cli writes for it.
template <class Kind> struct Word {
    Kind kind;
    const char* word;
};

constexpr Word<Smoothing> SmoothingWords[] = {{Smoothing::None, "none"},
                                              {Smoothing::SavitzkyGolay, "savgol"},
                                              {Smoothing::Lowess, "lowess"},
                                              {Smoothing::Whittaker, "whittaker"},
                                              {Smoothing::ModifiedSinc, "modsinc"}};

constexpr Word<Interpolation> InterpolationWords[] = {{Interpolation::Makima, "makima"},
                                                      {Interpolation::Akima, "akima"},
                                                      {Interpolation::Pchip, "pchip"},
                                                      {Interpolation::Cubic, "cubic"}};

template <class Kind, std::size_t N>
std::optional<Kind> kindNamed(const Word<Kind> (&words)[N], std::string_view name) {
    for (const auto& [kind, word] : words)
        if (name == word) return kind;
    return std::nullopt;
}

template <class Kind, std::size_t N> const char* wordOf(const Word<Kind> (&words)[N], Kind kind) {
    for (const auto& [k, word] : words)
        if (k == kind) return word;
    return "";
}

} // namespace

std::optional<Smoothing> smoothingNamed(std::string_view name) {
    return kindNamed(SmoothingWords, name);
}

std::optional<Interpolation> interpolationNamed(std::string_view name) {
    return kindNamed(InterpolationWords, name);
}

const char* smoothingName(Smoothing kind) {
    return wordOf(SmoothingWords, kind);
}

const char* interpolationName(Interpolation rule) {
    return wordOf(InterpolationWords, rule);
}

void writeZhitData(std::ostream& out, const ZhitResult& r) {
    out << "smoothing = " << smoothingName(r.settings.smoothing.kind) << "\r\n";
    out << "interpolation = " << interpolationName(r.settings.interpolation) << "\r\n";
    out << "offset = " << g17(r.offset) << "\r\n";
    out << "chi2 = " << g17(r.chiSquare) << "\r\n";
    out << "Freq ReZ -ImZ dRe dIm\r\n";
    for (std::size_t i = 0; i < r.frequency.size(); ++i)
        out << g17(r.frequency[i]) << ' ' << g17(r.re[i]) << ' ' << g17(r.negIm[i]) << ' '
            << g17(r.dRe[i]) << ' ' << g17(r.dIm[i]) << "\r\n";
}

} // namespace ferinax::zhit
