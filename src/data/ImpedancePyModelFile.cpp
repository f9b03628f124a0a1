#include "data/ImpedancePyModelFile.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "data/FileReading.h"
#include "data/FileSaving.h"

namespace ferinax {
namespace {

using Json = nlohmann::ordered_json;

Failure broken(const std::string& what) {
    return fail("Invalid impedance.py model file: " + what);
}

// Python's json writes NaN, Infinity and -Infinity, which JSON has not: each becomes a string
// that the reader turns back into its number.
std::string quoteNonFinite(std::string_view text) {
    std::string out;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            out += c;
            if (c == '\\' && i + 1 < text.size())
                out += text[++i];
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') inString = true;
        bool replaced = false;
        for (const char* word : {"-Infinity", "Infinity", "NaN"}) {
            if (text.substr(i).starts_with(word)) {
                out += std::string("\"") + word + "\"";
                i += std::string_view(word).size() - 1;
                replaced = true;
                break;
            }
        }
        if (!replaced) out += c;
    }
    return out;
}

std::optional<double> numberOf(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_null()) return NAN; // NaN as JSON libraries write it
    if (!value.is_string()) return std::nullopt;
    const std::string word = value.get<std::string>();
    if (word == "NaN") return NAN;
    if (word == "Infinity") return INFINITY;
    if (word == "-Infinity") return -INFINITY;
    return std::nullopt;
}

Outcome<std::vector<double>> numbers(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) return broken(std::string("\"") + key + "\" is missing");
    if (!found->is_array()) return broken(std::string("\"") + key + "\" is not a list");
    std::vector<double> values;
    for (const Json& value : *found) {
        const auto number = numberOf(value);
        if (!number)
            return broken(std::string("\"") + key + "\" holds something other than a number");
        values.push_back(*number);
    }
    return values;
}

std::string number(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return nlohmann::json(value).dump(); // the shortest text that reads back the same, as Python's
}

std::string list(const std::vector<double>& values) {
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i) text += (i ? ", " : "") + number(values[i]);
    return text + "]";
}

std::string quoted(const std::string& text) {
    return nlohmann::json(text).dump();
}

} // namespace

Outcome<ImpedancePyModel> parseImpedancePyModel(std::string_view text) {
    const Json object = Json::parse(quoteNonFinite(text), nullptr, false);
    if (object.is_discarded() || !object.is_object()) return broken("it is not a JSON object");
    ImpedancePyModel model;
    const auto name = object.find("Name");
    if (name == object.end()) return broken("\"Name\" is missing");
    if (name->is_string()) model.name = name->get<std::string>();
    const auto circuit = object.find("Circuit String");
    if (circuit == object.end() || !circuit->is_string())
        return broken("\"Circuit String\" is missing");
    model.circuit = circuit->get<std::string>();
    auto initial = numbers(object, "Initial Guess");
    if (!initial) return fail(initial.message());
    model.initialGuess = std::move(*initial);
    const auto constants = object.find("Constants");
    if (constants == object.end() || !(constants->is_object() || constants->is_null()))
        return broken("\"Constants\" is missing");
    if (constants->is_object())
        for (const auto& [key, value] : constants->items()) {
            const auto constant = numberOf(value);
            if (!constant) return broken("the constant " + key + " is not a number");
            model.constants.emplace_back(key, *constant);
        }
    const auto fit = object.find("Fit");
    if (fit == object.end() || !fit->is_boolean()) return broken("\"Fit\" is missing");
    model.fit = fit->get<bool>();
    if (!model.fit) return model;
    auto parameters = numbers(object, "Parameters");
    if (!parameters) return fail(parameters.message());
    auto confidence = numbers(object, "Confidence");
    if (!confidence) return fail(confidence.message());
    if (confidence->size() != parameters->size())
        return broken("\"Confidence\" and \"Parameters\" differ in length");
    model.parameters = std::move(*parameters);
    model.confidence = std::move(*confidence);
    return model;
}

Outcome<ImpedancePyModel> readImpedancePyModel(const std::string& path) {
    auto text = readWholeFile(path);
    if (!text) return fail(text.message());
    return parseImpedancePyModel(*text);
}

// The layout of Python's json.dump: ", " and ": " between items, keys in save's order.
std::string impedancePyModelText(const ImpedancePyModel& model) {
    std::string text = "{\"Name\": " + (model.name ? quoted(*model.name) : std::string("null"));
    text += ", \"Circuit String\": " + quoted(model.circuit);
    text += ", \"Initial Guess\": " + list(model.initialGuess);
    text += ", \"Constants\": {";
    for (std::size_t i = 0; i < model.constants.size(); ++i)
        text += (i ? ", " : "") + quoted(model.constants[i].first) + ": " +
                number(model.constants[i].second);
    text += std::string("}, \"Fit\": ") + (model.fit ? "true" : "false");
    if (model.fit) {
        text += ", \"Parameters\": " + list(model.parameters);
        text += ", \"Confidence\": " + list(model.confidence);
    }
    return text + "}";
}

Status saveImpedancePyModel(const std::string& path, const ImpedancePyModel& model) {
    return saveTextFile(path, impedancePyModelText(model));
}

} // namespace ferinax
