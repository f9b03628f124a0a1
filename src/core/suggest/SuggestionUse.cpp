#include "core/suggest/SuggestionUse.h"

#include "model/Impedance.h"

namespace ferinax::core::suggest {

Outcome<Spectrum> fittedCurveOf(const Suggestion& suggestion, const Spectrum& measured) {
    const CircuitForm& form = suggestion.candidate.form;
    const std::vector<double>& values = suggestion.fit.values;
    if (!suggestion.fit.ok || static_cast<int>(values.size()) != form.ParamCount)
        return fail(suggestion.fit.message.empty() ? "The candidate has no fitted values"
                                                   : suggestion.fit.message);
    NodeValues nodes;
    nodes.size(form.elementCount);
    Spectrum curve;
    curve.resize(measured.size());
    for (std::size_t k = 0; k < measured.size(); ++k) {
        ImpedancePair z{};
        const Evaluation status =
            evaluatePlain(values, form, measured.frequency[k], nodes, nullptr, z);
        if (status != Evaluation::Ok) return fail(evaluationMessage(status));
        curve.frequency[k] = measured.frequency[k];
        curve.re[k] = z.re;
        curve.negIm[k] = z.negIm;
    }
    return curve;
}

std::vector<notation::ParameterSetting> tableSettingsOf(const Suggestion& suggestion) {
    const CandidateFit& fit = suggestion.fit;
    std::vector<notation::ParameterSetting> settings(fit.values.size());
    for (std::size_t i = 0; i < settings.size(); ++i) {
        settings[i].value = fit.values[i];
        if (i < fit.limits.upper.size()) settings[i].upper = fit.limits.upper[i];
        if (i < fit.limits.lower.size()) settings[i].lower = fit.limits.lower[i];
    }
    return settings;
}

} // namespace ferinax::core::suggest
