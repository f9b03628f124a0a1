#include "core/suggest/CandidateEnumeration.h"

#include <algorithm>
#include <map>

#include "core/LibraryModels.h"
#include "core/suggest/CandidateRules.h"

namespace ferinax::core::suggest {
namespace {

// Builds the trees size by size. A connection's branches are elements or connections of the
// other type (a branch of its own type would merge into it), chosen as a multiset: in
// non-decreasing (size, index) order, so that each set of branches comes once.
class TreeGenerator {
  public:
    TreeGenerator(std::span<const ElementKind> kinds, int largest,
                  const std::function<bool()>& stopRequested = {})
        : m_stopRequested(stopRequested) {
        for (ElementKind kind : kinds) m_elements.push_back(notation::elementNode(kind));
        std::sort(m_elements.begin(), m_elements.end(),
                  [](const CircuitTree& a, const CircuitTree& b) { return compareTrees(a, b) < 0; });
        m_elements.erase(std::unique(m_elements.begin(), m_elements.end()), m_elements.end());
        m_series.resize(static_cast<std::size_t>(std::max(largest, 1)) + 1);
        m_parallel.resize(m_series.size());
        for (int size = 2; size <= largest && !m_stopped; ++size) {
            std::vector<const CircuitTree*> chosen;
            choose(NodeType::Series, size, 1, 0, chosen, m_series[size]);
            choose(NodeType::Parallel, size, 1, 0, chosen, m_parallel[size]);
        }
    }

    bool stopped() const { return m_stopped; }

    std::vector<CircuitTree> treesOf(int size) const {
        if (size == 1) return m_elements;
        std::vector<CircuitTree> trees = m_series[size];
        trees.insert(trees.end(), m_parallel[size].begin(), m_parallel[size].end());
        std::sort(trees.begin(), trees.end(),
                  [](const CircuitTree& a, const CircuitTree& b) { return compareTrees(a, b) < 0; });
        return trees;
    }

  private:
    const std::vector<CircuitTree>& branchesOf(NodeType type, int size) const {
        if (size == 1) return m_elements;
        return type == NodeType::Series ? m_parallel[size] : m_series[size];
    }

    void choose(NodeType type, int remaining, int size, std::size_t index,
                std::vector<const CircuitTree*>& chosen, std::vector<CircuitTree>& out) {
        if (m_stopped) return;
        if (remaining == 0) {
            if (m_stopRequested && m_stopRequested()) {
                m_stopped = true;
                return;
            }
            std::vector<CircuitTree> branches;
            for (const CircuitTree* branch : chosen) branches.push_back(*branch);
            out.push_back(canonical(notation::connectionNode(type, std::move(branches))));
            return;
        }
        for (int s = size; s <= remaining; ++s) {
            if (chosen.empty() && s == remaining) break; // one branch is no connection
            const std::vector<CircuitTree>& pool = branchesOf(type, s);
            for (std::size_t i = s == size ? index : 0; i < pool.size(); ++i) {
                chosen.push_back(&pool[i]);
                choose(type, remaining - s, s, i, chosen, out);
                chosen.pop_back();
            }
        }
    }

    std::function<bool()> m_stopRequested;
    bool m_stopped = false;
    std::vector<CircuitTree> m_elements;
    std::vector<std::vector<CircuitTree>> m_series, m_parallel; // by size
};

bool kindsWithin(const CircuitTree& tree, std::span<const ElementKind> kinds) {
    for (ElementKind kind : notation::elementKinds(tree))
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) return false;
    return true;
}

CircuitTree libraryTree(const char* code) {
    Circuit circuit;
    const Status replayed = ReplayCircuitCode(code, circuit);
    auto tree = notation::treeOfExpression(circuit.CircuitExpression());
    return replayed && tree ? canonical(tree->tree) : CircuitTree{};
}

} // namespace

std::vector<CircuitTree> seriesParallelTrees(std::span<const ElementKind> kinds, int elements) {
    if (elements < 1 || kinds.empty()) return {};
    return TreeGenerator(kinds, elements).treesOf(elements);
}

const std::vector<CircuitTree>& libraryTrees() {
    static const std::vector<CircuitTree> trees = [] {
        std::vector<CircuitTree> all;
        for (const LibraryModel& model : LibraryModels) all.push_back(libraryTree(model.CircuitCode));
        return all;
    }();
    return trees;
}

std::vector<Candidate> enumerateCandidates(const CandidateSet& set,
                                           const std::function<bool()>& stopRequested) {
    // Keyed by the shape text: a library model that the enumeration also finds comes once.
    std::map<std::string, Candidate> found;
    const TreeGenerator generator(set.kinds, set.maxElements, stopRequested);
    if (generator.stopped()) return {};
    for (int size = 2; size <= set.maxElements; ++size)
        for (const CircuitTree& tree : generator.treesOf(size)) {
            if (!isSensible(tree)) continue;
            if (auto candidate = candidateOf(tree)) found.emplace(candidate->shape, std::move(*candidate));
        }
    for (std::size_t k = 0; k < libraryTrees().size(); ++k) {
        const CircuitTree& tree = libraryTrees()[k];
        if (!kindsWithin(tree, set.kinds)) continue;
        const std::string shape = shapeText(tree);
        if (auto known = found.find(shape); known != found.end()) {
            known->second.libraryNumber = static_cast<int>(k) + 1;
            continue;
        }
        if (auto candidate = candidateOf(tree)) {
            candidate->libraryNumber = static_cast<int>(k) + 1;
            found.emplace(shape, std::move(*candidate));
        }
    }
    std::vector<Candidate> candidates;
    for (auto& [shape, candidate] : found) candidates.push_back(std::move(candidate));
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return compareTrees(a.tree, b.tree) < 0;
    });
    return candidates;
}

} // namespace ferinax::core::suggest
