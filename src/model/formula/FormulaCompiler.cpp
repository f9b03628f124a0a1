// Compiles a prepared formula by running the rewriting of the text evaluator on a token list:
// where that evaluator computes a value and writes its token, the compiler emits an instruction
// and writes a token naming its register. The order of the walks and passes is the same, so the
// instructions come out in the order the text evaluator performs them. The 15-digit value with
// which an intermediate enters a binary operation is rounded where the intermediate is produced;
// rounding is a pure function, so the value is the same.
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "model/formula/FormulaProgram.h"
#include "model/formula/FormulaSyntax.h"

namespace ferinax::formula {
namespace {

// An operand as the program reads it: its exact register, and the register (and rounding) it
// enters a binary operation with.
struct Atom {
    std::uint32_t exact = 0;
    std::uint32_t rounded = 0;
    bool roundOnRead = false; // intermediates: rounded when they enter an operation
};

struct Token {
    enum class Type : std::uint8_t { Atom, Operator, Open, Close, Function };
    Type type;
    char symbol = 0; // operator or function code
    Atom atom{};

    bool isOperator(char c) const { return type == Type::Operator && symbol == c; }
    bool isSign() const { return isOperator('+') || isOperator('-'); }
};

using Tokens = std::vector<Token>;

struct SignedAtom {
    Atom atom;
    bool negative = false;
};

Token atomToken(Atom atom) {
    return Token{Token::Type::Atom, 0, atom};
}
Token operatorToken(char op) {
    return Token{Token::Type::Operator, op, {}};
}

void replaceRange(Tokens& tokens, std::size_t begin, std::size_t end, const Tokens& with) {
    tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(begin),
                 tokens.begin() + static_cast<std::ptrdiff_t>(end));
    tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(begin), with.begin(), with.end());
}

} // namespace

class FormulaCompiler {
public:
    FormulaCompiler(int parameterCount, char separator)
        : m_parameterCount(parameterCount), m_separator(separator) {
        m_program.m_registers.assign(FormulaProgram::InputRegisters, Real(0));
        // w varies from point to point, the parameters only between evaluations.
        m_invariant.assign(FormulaProgram::InputRegisters, true);
        m_invariant[FormulaProgram::OmegaRegister] = false;
        m_invariant[FormulaProgram::OmegaRoundedRegister] = false;
    }

    bool add(std::string_view prepared) {
        m_intermediates = 0; // the limit holds for each formula
        Tokens tokens;
        if (!layoutValid(prepared) || !tokenize(prepared, tokens)) return false;
        if (!compileFunctions(tokens) || !compileGroups(tokens)) return false;
        const auto result = reduceFlat(tokens);
        if (!result) return false;
        m_program.m_results.push_back(plainSource(*result));
        return true;
    }

    FormulaProgram finish() {
        for (const auto& instruction : m_program.m_code)
            if (!instruction.invariant) m_program.m_pointCode.push_back(instruction);
        return std::move(m_program);
    }

private:
    using Source = FormulaProgram::Source;
    using Operation = FormulaProgram::Operation;

    bool tokenize(std::string_view text, Tokens& tokens) {
        for (std::size_t i = 0; i < text.size();) {
            const char c = text[i];
            if (c == '(' || c == ')') {
                tokens.push_back({c == '(' ? Token::Type::Open : Token::Type::Close, c, {}});
                ++i;
            } else if (formula::isOperator(c)) {
                tokens.push_back(operatorToken(c));
                ++i;
            } else if (isFunctionCode(c)) {
                tokens.push_back({Token::Type::Function, c, {}});
                ++i;
            } else {
                std::size_t end = operandEnd(text, i);
                for (std::size_t k = i + 1; k < end; ++k)
                    if (isFunctionCode(text[k])) end = k; // "wS(x)" holds two operands
                const auto operand =
                    parseOperand(text.substr(i, end - i), m_separator, m_parameterCount, 0);
                if (!operand) return false;
                tokens.push_back(atomToken(atomOf(*operand)));
                i = end;
            }
        }
        return true;
    }

    Atom atomOf(const Operand& operand) {
        switch (operand.kind) {
        case Operand::Kind::Omega:
            return {FormulaProgram::OmegaRegister, FormulaProgram::OmegaRoundedRegister};
        case Operand::Kind::Parameter: {
            const auto k = static_cast<std::uint32_t>(operand.index - 1);
            return {FormulaProgram::ParameterRegister + k,
                    FormulaProgram::ParameterRoundedRegister + k};
        }
        case Operand::Kind::Pi:
            return {constant(PiValue), constant(roundSignificant(PiValue))};
        case Operand::Kind::Number:
        case Operand::Kind::Intermediate:
            break; // no intermediates in a user's text
        }
        const std::uint32_t index = constant(operand.number);
        return {index, index};
    }

    std::uint32_t constant(Real value) { return newRegister(value, true); }

    std::uint32_t newRegister(Real value, bool invariant) {
        m_program.m_registers.push_back(value);
        m_invariant.push_back(invariant);
        return static_cast<std::uint32_t>(m_program.m_registers.size() - 1);
    }

    bool compileFunctions(Tokens& tokens) {
        for (std::size_t p = tokens.size(); p-- > 0;) {
            if (tokens[p].type != Token::Type::Function) continue;
            if (p + 1 >= tokens.size() || tokens[p + 1].type != Token::Type::Open) return false;
            const std::size_t close = matchingClose(tokens, p + 1);
            if (close == tokens.size()) return false;
            Tokens argument(tokens.begin() + static_cast<std::ptrdiff_t>(p + 2),
                            tokens.begin() + static_cast<std::ptrdiff_t>(close));
            if (!compileGroups(argument)) return false;
            const auto x = reduceFlat(argument);
            if (!x) return false;
            const auto result =
                emitResult(Operation::Function, tokens[p].symbol, plainSource(*x), {});
            if (!result) return false;
            replaceRange(tokens, p, close + 1, {atomToken(*result)});
        }
        return true;
    }

    static std::size_t matchingClose(const Tokens& tokens, std::size_t open) {
        int depth = 0;
        for (std::size_t i = open; i < tokens.size(); ++i) {
            if (tokens[i].type == Token::Type::Open)
                ++depth;
            else if (tokens[i].type == Token::Type::Close && --depth == 0)
                return i;
        }
        return tokens.size();
    }

    // A group reduced to one operand is replaced by that operand, its sign kept as a token.
    bool compileGroups(Tokens& tokens) {
        for (std::size_t p = tokens.size(); p-- > 0;) {
            if (tokens[p].type != Token::Type::Open) continue;
            std::size_t close = p + 1;
            while (close < tokens.size() && tokens[close].type != Token::Type::Close) ++close;
            if (close == tokens.size()) continue;
            Tokens group(tokens.begin() + static_cast<std::ptrdiff_t>(p + 1),
                         tokens.begin() + static_cast<std::ptrdiff_t>(close));
            const auto result = reduceFlat(group);
            if (!result) return false;
            Tokens replacement;
            if (result->negative) replacement.push_back(operatorToken('-'));
            replacement.push_back(atomToken(result->atom));
            replaceRange(tokens, p, close + 1, replacement);
        }
        return true;
    }

    std::optional<SignedAtom> reduceFlat(Tokens& tokens) {
        for (const Token& token : tokens)
            if (token.type != Token::Type::Atom && token.type != Token::Type::Operator)
                return std::nullopt; // unbalanced parentheses
        for (char op : {'^', '/', '*'})
            if (!rightmostFirstPass(tokens, op)) return std::nullopt;
        cleanSigns(tokens);
        return sumPass(tokens);
    }

    // Signs as in the text evaluator: a run of signs that opens the tokens or follows "^", "/"
    // or "*" belongs to the operand after it; after an operand its first sign is the operator.
    bool rightmostFirstPass(Tokens& tokens, char op) {
        for (;;) {
            std::size_t at = tokens.size();
            while (at > 0 && !tokens[at - 1].isOperator(op)) --at;
            if (at-- == 0) return true;
            if (at == 0 || tokens[at - 1].type != Token::Type::Atom) return false;
            const std::size_t left = at - 1;
            std::size_t begin = left;
            while (begin > 0 && tokens[begin - 1].isSign()) --begin;
            if (begin > 0 && begin < left) {
                if (tokens[begin - 1].type != Token::Type::Operator)
                    ++begin; // after an operand
                else if (tokens[begin].isOperator('+'))
                    return false;
            }
            if (at + 1 < tokens.size() && tokens[at + 1].isOperator('+')) return false;
            std::size_t right = at + 1;
            while (right < tokens.size() && tokens[right].isSign()) ++right;
            if (right >= tokens.size() || tokens[right].type != Token::Type::Atom) return false;
            const Source a = binarySource(tokens[left].atom, oddMinus(tokens, begin, left));
            const Source b = binarySource(tokens[right].atom, oddMinus(tokens, at + 1, right));
            const auto result = emitResult(Operation::Binary, op, a, b);
            if (!result) return false;
            replaceRange(tokens, begin, right + 1, {atomToken(*result)});
        }
    }

    static bool oddMinus(const Tokens& tokens, std::size_t begin, std::size_t end) {
        bool odd = false;
        for (std::size_t i = begin; i < end; ++i) odd = odd != tokens[i].isOperator('-');
        return odd;
    }

    // Each run of signs becomes one sign by the count of its minus signs; a leading plus goes.
    static void cleanSigns(Tokens& tokens) {
        Tokens cleaned;
        for (const Token& token : tokens) {
            if (token.isSign() && !cleaned.empty() && cleaned.back().isSign()) {
                const bool minus = cleaned.back().isOperator('-') != token.isOperator('-');
                cleaned.back().symbol = minus ? '-' : '+';
            } else {
                cleaned.push_back(token);
            }
        }
        if (!cleaned.empty() && cleaned.front().isOperator('+')) cleaned.erase(cleaned.begin());
        tokens.swap(cleaned);
    }

    std::optional<SignedAtom> sumPass(Tokens& tokens) {
        bool negative = !tokens.empty() && tokens.front().isOperator('-');
        std::size_t left = negative ? 1 : 0;
        for (;;) {
            if (left >= tokens.size() || tokens[left].type != Token::Type::Atom)
                return std::nullopt;
            if (left + 1 == tokens.size()) return SignedAtom{tokens[left].atom, negative};
            const Token& op = tokens[left + 1];
            if (!op.isSign() || left + 2 >= tokens.size() ||
                tokens[left + 2].type != Token::Type::Atom)
                return std::nullopt;
            const Source a = binarySource(tokens[left].atom, negative);
            const Source b = binarySource(tokens[left + 2].atom, false);
            const auto result = emitResult(Operation::Binary, op.symbol, a, b);
            if (!result) return std::nullopt;
            replaceRange(tokens, 0, left + 3, {atomToken(*result)});
            negative = false;
            left = 0;
        }
    }

    // An intermediate result of the text evaluator: counted against the limit, then emitted.
    std::optional<Atom> emitResult(Operation operation, char code, Source a, Source b) {
        if (m_intermediates >= MaxIntermediates) return std::nullopt;
        ++m_intermediates;
        const std::uint32_t result = emit(operation, code, a, b);
        return Atom{result, result, true};
    }

    // An operation met before with the same operands yields the same value: its register is
    // reused instead of emitting it again.
    std::uint32_t emit(Operation operation, char code, Source a, Source b) {
        const auto key = std::make_tuple(operation, code, a.index, a.negate, b.index, b.negate);
        if (const auto found = m_emitted.find(key); found != m_emitted.end()) return found->second;
        const bool invariant =
            m_invariant[a.index] && (operation != Operation::Binary || m_invariant[b.index]);
        const std::uint32_t result = newRegister(0, invariant);
        m_producer.resize(result + 1, NotProduced);
        m_producer[result] = m_program.m_code.size();
        m_program.m_code.push_back({operation, code, invariant, a, b, result});
        m_emitted.emplace(key, result);
        return result;
    }

    // The register of an intermediate's 15-digit value, rounded by the instruction that
    // produces the intermediate.
    std::uint32_t roundedRegister(std::uint32_t intermediate) {
        auto& producer = m_program.m_code[m_producer[intermediate]];
        if (producer.rounded == FormulaProgram::NoRegister)
            producer.rounded = newRegister(0, producer.invariant);
        return producer.rounded;
    }

    static Source plainSource(const SignedAtom& value) {
        return Source{value.atom.exact, value.negative};
    }

    // Symbolic operands enter an operation with 15 digits: w, P and pi have their rounded
    // registers, an intermediate the one its instruction rounds into.
    Source binarySource(const Atom& atom, bool negative) {
        if (atom.roundOnRead) return Source{roundedRegister(atom.exact), negative};
        noteNeed(atom.rounded);
        return Source{atom.rounded, negative};
    }

    void noteNeed(std::uint32_t index) {
        FormulaNeeds& needs = m_program.m_needs;
        if (index == FormulaProgram::OmegaRoundedRegister) needs.roundedOmega = true;
        if (index >= FormulaProgram::ParameterRoundedRegister &&
            index < FormulaProgram::InputRegisters)
            needs.roundedParameter[index - FormulaProgram::ParameterRoundedRegister] = true;
    }

    using Key = std::tuple<Operation, char, std::uint32_t, bool, std::uint32_t, bool>;

    int m_parameterCount;
    char m_separator;
    int m_intermediates = 0;
    FormulaProgram m_program;
    std::vector<bool> m_invariant; // per register
    std::map<Key, std::uint32_t> m_emitted;
    static constexpr std::size_t NotProduced = ~std::size_t(0);
    std::vector<std::size_t> m_producer; // per register: the instruction that writes it
};

std::optional<FormulaProgram> FormulaProgram::compile(std::span<const std::string> prepared,
                                                      int parameterCount, char separator) {
    FormulaCompiler compiler(parameterCount, separator);
    for (const std::string& formula : prepared)
        if (!compiler.add(formula)) return std::nullopt;
    return compiler.finish();
}

} // namespace ferinax::formula
