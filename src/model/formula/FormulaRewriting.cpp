/*
 * Evaluates a prepared formula by shrinking its text until one operand is left. Each function or
 * binary operation is computed, its value is appended to ValueStore, and the text it came from is
 * replaced by a token naming that entry, which later steps read as an operand. A group gives way
 * to its remaining operand. Functions go first, then groups, then the flat rest, since the flat
 * passes cannot handle parentheses. A failure at any step ends the evaluation with nullopt.
 */
#include "model/formula/FormulaRewriting.h"

#include <string>
#include <utility>
#include <vector>

#include "model/formula/FormulaSyntax.h"

namespace ferinax::formula {
namespace {

constexpr std::size_t npos = std::string::npos;

class TextRewriter {
public:
    explicit TextRewriter(const FormulaContext& context) : m_context(context) {}

    std::optional<Real> evaluate(std::string_view prepared) {
        // The layout check also refuses a typed z, so tokens in the text can only come from
        // store().
        if (!layoutValid(prepared)) return std::nullopt;
        ValueStore.clear();
        std::string text(prepared);
        if (!replaceFunctions(text) || !replaceGroups(text)) return std::nullopt;
        return flatValue(text);
    }

private:
    // Right to left; an argument holds no function codes any more when its function is met.
    bool replaceFunctions(std::string& text) {
        // A replacement at p changes nothing to its left, so the positions still to visit stay
        // valid. In C(S(w)) the S is met first and gives C(z1), then C reads z1 and the text
        // becomes z2.
        for (std::size_t p = text.size(); p-- > 0;) {
            if (!isFunctionCode(text[p])) continue;
            if (p + 1 >= text.size() || text[p + 1] != '(') return false;
            const std::size_t close = matchingClose(text, p + 1);
            if (close == npos) return false;
            std::string argument = text.substr(p + 2, close - p - 2);
            if (!replaceGroups(argument)) return false;
            const auto x = flatValue(argument);
            if (!x) return false;
            const auto y = applyFunction(text[p], *x);
            if (!y) return false;
            const auto token = store(*y);
            if (!token) return false;
            text.replace(p, close - p + 1, *token);
        }
        return true;
    }

    // Depth is counted because an argument may still contain groups: in S((w+1)*2) the first
    // closing parenthesis is not the one wanted.
    static std::size_t matchingClose(const std::string& text, std::size_t open) {
        int depth = 0;
        for (std::size_t i = open; i < text.size(); ++i) {
            if (text[i] == '(')
                ++depth;
            else if (text[i] == ')' && --depth == 0)
                return i;
        }
        return npos;
    }

    // Walking leftwards, each "(" with a ")" to its right opens an innermost group.
    bool replaceGroups(std::string& text) {
        // Groups further right are already gone, so the first closing parenthesis after p is the
        // matching one. 2*(3+(4-1)) becomes 2*(3+z1) with z1 = 3, then 2*z2 with z2 = 6.
        for (std::size_t p = text.size(); p-- > 0;) {
            if (text[p] != '(') continue;
            const std::size_t close = text.find(')', p);
            // An opening parenthesis without a partner stays in the text, and reduceFlat rejects
            // it later.
            if (close == npos) continue;
            std::string group = text.substr(p + 1, close - p - 1);
            if (!reduceFlat(group)) return false;
            text.replace(p, close - p + 1, group);
        }
        return true;
    }

    // Leaves one operand, with its sign: a result token, or the group's only operand. A text
    // without an operand ("()", "(-)") is an error like any operand that does not read.
    bool reduceFlat(std::string& text) {
        if (text.find_first_of("()") != npos) return false; // unbalanced parentheses
        // Division has its own pass ahead of multiplication: 2*6/3 computes 6/3 first, then 2*z1.
        // Sign clean-up must wait for these passes: 3--2^2 means 3-(-2)^2 here, and merging the
        // signs first would turn it into 3+2^2.
        for (char op : {'^', '/', '*'})
            if (!rightmostFirstPass(text, op)) return false;
        cleanSigns(text);
        return sumPass(text) && remainingOperand(text).has_value();
    }

    std::optional<Operand> remainingOperand(const std::string& text) const {
        return read(std::string_view(text).substr(!text.empty() && text[0] == '-' ? 1 : 0));
    }

    std::optional<Real> flatValue(std::string& text) {
        if (!reduceFlat(text)) return std::nullopt;
        // The dereference relies on reduceFlat having read the operand already. A lone operand
        // keeps its full precision, since the rounding to 15 digits belongs to binaryOperand.
        const Real value = plainValue(*remainingOperand(text));
        return text[0] == '-' ? -value : value;
    }

    // The run of signs before an operand belongs to it when the run opens the text or follows
    // "^", "/" or "*" (where it must not start with a plus); after an operand the run's first
    // sign is the binary operator. The operand's sign is the parity of the minus signs.
    bool rightmostFirstPass(std::string& text, char op) {
        for (std::size_t at; (at = text.rfind(op)) != npos;) {
            const std::size_t leftBegin = operandBegin(text, at);
            std::size_t begin = leftBegin;
            while (begin > 0 && isSign(text[begin - 1])) --begin;
            // In 3--2*4 the first minus is the subtraction and the second makes the operand -2, so
            // the text becomes 3-z1 with z1 = -8. A run that opens the text belongs wholly to the
            // operand, so -2^2 squares -2.
            if (begin > 0 && begin < leftBegin) {
                if (!isOperator(text[begin - 1]))
                    ++begin; // after an operand
                else if (text[begin] == '+')
                    return false;
            }
            const bool leftNegative = oddMinus(text, begin, leftBegin);
            if (at + 1 < text.size() && text[at + 1] == '+') return false;
            std::size_t rightBegin = at + 1;
            while (rightBegin < text.size() && isSign(text[rightBegin])) ++rightBegin;
            const bool rightNegative = oddMinus(text, at + 1, rightBegin);
            const std::size_t end = operandEnd(text, rightBegin);
            const auto a = binaryOperand(text.substr(leftBegin, at - leftBegin), leftNegative);
            const auto b = binaryOperand(text.substr(rightBegin, end - rightBegin), rightNegative);
            // The replaced range starts at begin, so the operand's signs vanish with it; their
            // effect is already in the stored value. Each round removes one operator, which ends
            // the loop.
            if (!a || !b || !combine(text, begin, end, op, *a, *b)) return false;
        }
        return true;
    }

    static bool isSign(char c) { return c == '+' || c == '-'; }

    static bool oddMinus(const std::string& text, std::size_t begin, std::size_t end) {
        bool odd = false;
        for (std::size_t i = begin; i < end; ++i) odd = odd != (text[i] == '-');
        return odd;
    }

    static void cleanSigns(std::string& text) {
        static constexpr std::pair<const char*, const char*> Rules[] = {
            {"--", "+"}, {"-+", "-"}, {"++", "+"}, {"+-", "-"}};
        // Each rule rewrites one pair per round, and rounds repeat until no pair is left: 3---2
        // becomes 3+-2, then 3-2.
        for (bool changed = true; changed;) {
            changed = false;
            for (const auto& [pair, single] : Rules) {
                const std::size_t at = text.find(pair);
                if (at == npos) continue;
                text.replace(at, 2, single);
                changed = true;
            }
        }
        // If nothing but a plus is left, find_first_not_of gives npos and the text is emptied,
        // which remainingOperand then rejects.
        text.erase(0, text.find_first_not_of('+'));
    }

    bool sumPass(std::string& text) {
        for (;;) {
            // A leading minus is folded into the left value, as read() takes no sign. -3+5-1
            // becomes z1-1 with z1 = 2, then z2 with the value 1.
            const bool negative = !text.empty() && text[0] == '-';
            const std::size_t leftBegin = negative ? 1 : 0;
            const std::size_t at = operandEnd(text, leftBegin);
            if (at >= text.size()) return true;
            const char op = text[at];
            const std::size_t end = operandEnd(text, at + 1);
            const auto a = binaryOperand(text.substr(leftBegin, at - leftBegin), negative);
            const auto b = binaryOperand(text.substr(at + 1, end - at - 1), false);
            if (!a || !b || !combine(text, 0, end, op, *a, *b)) return false;
        }
    }

    bool combine(std::string& text, std::size_t begin, std::size_t end, char op, Real a, Real b) {
        const auto result = applyBinary(op, a, b);
        if (!result) return false;
        const auto token = store(*result);
        if (!token) return false;
        text.replace(begin, end - begin, *token);
        return true;
    }

    std::optional<std::string> store(Real value) {
        // Functions and operators share this limit. Numbering starts at 1, so z1 names
        // ValueStore[0] and plainValue subtracts one.
        if (ValueStore.size() >= MaxIntermediates) return std::nullopt;
        ValueStore.push_back(value);
        return "z" + std::to_string(ValueStore.size());
    }

    std::optional<Operand> read(std::string_view text) const {
        return parseOperand(text, m_context.separator, static_cast<int>(m_context.P.size()),
                            static_cast<int>(ValueStore.size()));
    }

    Real plainValue(const Operand& operand) const {
        switch (operand.kind) {
        case Operand::Kind::Number:
            return operand.number;
        case Operand::Kind::Omega:
            return m_context.w;
        case Operand::Kind::Parameter:
            return m_context.P[operand.index - 1];
        case Operand::Kind::Pi:
            return PiValue;
        case Operand::Kind::Intermediate:
            return ValueStore[operand.index - 1];
        }
        return 0;
    }

    // Symbolic operands of a binary operator enter with 15 significant digits.
    std::optional<Real> binaryOperand(std::string_view text, bool negative) const {
        const auto operand = read(text);
        if (!operand) return std::nullopt;
        Real value = plainValue(*operand);
        if (operand->symbolic()) value = roundSignificantText(value);
        return negative ? -value : value;
    }

    const FormulaContext& m_context;
    std::vector<Real> ValueStore;
};

} // namespace

std::optional<Real> EvaluateFormula(std::string_view prepared, const FormulaContext& context) {
    return TextRewriter(context).evaluate(prepared);
}

} // namespace ferinax::formula
