#include "core/suggest/SuggestionTable.h"

#include <ostream>

#include "common/NumberText.h"

namespace ferinax::core::suggest {

std::string flagsText(const std::vector<CandidateFlag>& flags) {
    if (flags.empty()) return "-";
    std::string text;
    for (const CandidateFlag& flag : flags) {
        if (!text.empty()) text += ',';
        text += flagName(flag.kind);
    }
    return text;
}

void writeSuggestionTable(std::ostream& out, const SuggestResult& result, int top) {
    out << "rank\tk\tchi2\taic\tbic\tflags\tcode\tcdc\r\n";
    for (std::size_t i = 0; i < result.ranked.size() && static_cast<int>(i) < top; ++i) {
        const Suggestion& s = result.ranked[i];
        out << i + 1 << '\t' << s.fit.k << '\t' << g17(s.fit.chi2) << '\t'
            << g17(s.fit.criteria.aic) << '\t' << g17(s.fit.criteria.bic) << '\t'
            << flagsText(s.fit.flags) << '\t' << s.candidate.code << '\t' << s.candidate.cdc
            << "\r\n";
    }
}

} // namespace ferinax::core::suggest
