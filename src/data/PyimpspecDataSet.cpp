#include "data/PyimpspecDataSet.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "data/DataFormat.h"

namespace ferinax {
namespace {

using Json = nlohmann::json;

Failure broken(const std::string& what) {
    return fail(invalidFormatMessage(DataFormat::PyimpspecJson, what));
}

const Json* member(const Json& object, const char* name, const char* olderName) {
    if (auto found = object.find(name); found != object.end()) return &*found;
    if (auto found = object.find(olderName); found != object.end()) return &*found;
    return nullptr;
}

Outcome<std::vector<double>> numbers(const Json& object, const char* name, const char* olderName) {
    const Json* array = member(object, name, olderName);
    if (!array) return broken(std::string("\"") + name + "\" is missing");
    if (!array->is_array()) return broken(std::string("\"") + name + "\" is not a list");
    std::vector<double> values;
    for (const Json& value : *array) {
        if (!value.is_number() || !std::isfinite(value.get<double>()))
            return broken(std::string("\"") + name + "\" holds something other than a number");
        values.push_back(value.get<double>());
    }
    return values;
}

// {"3": true, ...}: the indices whose value is true are masked.
Outcome<std::vector<bool>> maskOf(const Json& object, std::size_t count) {
    std::vector<bool> masked(count, false);
    const auto found = object.find("mask");
    if (found == object.end() || found->is_null()) return masked;
    if (!found->is_object()) return broken("\"mask\" is not an object");
    for (const auto& [key, value] : found->items()) {
        std::size_t index = 0, used = 0;
        try {
            index = std::stoul(key, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (used != key.size() || index >= count) return broken("\"mask\" names no point: " + key);
        if (!value.is_boolean()) return broken("\"mask\" holds something other than true or false");
        masked[index] = value.get<bool>();
    }
    return masked;
}

} // namespace

bool looksLikePyimpspecDataSet(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos || text[first] != '{') return false;
    return text.find("\"frequencies\"") != std::string_view::npos ||
           text.find("\"frequency\"") != std::string_view::npos;
}

Outcome<Spectrum> readPyimpspecDataSet(std::string_view text) {
    const Json object = Json::parse(text, nullptr, false);
    if (object.is_discarded() || !object.is_object()) return broken("it is not a JSON object");
    auto f = numbers(object, "frequencies", "frequency");
    if (!f) return fail(f.message());
    auto re = numbers(object, "real_impedances", "real");
    if (!re) return fail(re.message());
    auto im = numbers(object, "imaginary_impedances", "imaginary");
    if (!im) return fail(im.message());
    if (re->size() != f->size() || im->size() != f->size())
        return broken("the frequencies and impedances differ in number");
    auto masked = maskOf(object, f->size());
    if (!masked) return fail(masked.message());
    Spectrum spectrum;
    for (std::size_t i = 0; i < f->size(); ++i) {
        if ((*masked)[i]) continue;
        if ((*f)[i] <= 0) return broken("a frequency is not positive");
        spectrum.frequency.push_back(angularFrequency((*f)[i]));
        spectrum.re.push_back((*re)[i]);
        spectrum.negIm.push_back(-(*im)[i]);
    }
    if (spectrum.empty()) return broken("it holds no unmasked point");
    return spectrum;
}

} // namespace ferinax
