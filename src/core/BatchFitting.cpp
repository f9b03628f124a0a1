#include "core/BatchFitting.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "data/DataFile.h"
#include "model/UFormulaCalc.h"

namespace ferinax::core {
namespace {

bool stopRequested(const BatchOptions& options) {
    return options.stop && options.stop->load();
}

// A fit's message boxes, kept for its row; its progress and Stop through the batch's options.
class RowCallbacks final : public FitCallbacks {
  public:
    RowCallbacks(BatchRow& row, const BatchOptions& options, std::size_t index)
        : m_row(row), m_options(options), m_index(index) {}
    void attach(CoordOptim& engine) { m_engine = &engine; }

    void setProgress(int position) override {
        if (m_options.fileProgress) m_options.fileProgress(m_index, position);
    }
    void checkpoint() override {
        if (stopRequested(m_options)) m_engine->StopRequested = true;
    }
    void showMessage(const std::string& text) override { m_row.messages.push_back(text); }

  private:
    BatchRow& m_row;
    const BatchOptions& m_options;
    std::size_t m_index;
    CoordOptim* m_engine = nullptr;
};

// "number of iterations =33" -> "33"; "number of iterations = 5+3" -> "5+3".
std::string iterationCount(const std::optional<std::string>& line) {
    if (!line) return {};
    const std::size_t equals = line->find('=');
    if (equals == std::string::npos) return *line;
    const std::size_t start = line->find_first_not_of(' ', equals + 1);
    return start == std::string::npos ? std::string() : line->substr(start);
}

void fillRow(const FitResult& result, const CoordOptim& engine, BatchRow& row) {
    row.values = engine.ResultValues;
    row.errorPercent = result.errorPercent;
    row.covariance = result.covariance;
    row.sums = result.sums;
    row.iterations = iterationCount(result.iterationLine);
    row.fitted = result.FittedSpectrum;
}

BatchRow fitFile(const FitTemplate& fitTemplate, ParameterTable& table, const std::string& file,
                 const BatchOptions& options, std::size_t index) {
    const auto begin = std::chrono::steady_clock::now();
    BatchRow row;
    if (stopRequested(options)) {
        row.status = BatchStopped;
    } else if (auto spectrum = readDataFile(file, options.format)) {
        row = fitSpectrum(fitTemplate, table, *spectrum, options, index);
    } else {
        row.status = spectrum.message();
    }
    row.file = file;
    row.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return row;
}

int workerCount(const BatchOptions& options, std::size_t files) {
    if (options.chain) return 1;
    int workers = options.workers > 0 ? options.workers
                                      : static_cast<int>(std::thread::hardware_concurrency());
    workers = std::max(workers, 1);
    return static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(workers), files));
}

} // namespace

BatchRow fitSpectrum(const FitTemplate& fitTemplate, ParameterTable& table,
                     const Spectrum& spectrum) {
    return fitSpectrum(fitTemplate, table, spectrum, BatchOptions{}, 0);
}

BatchRow fitSpectrum(const FitTemplate& fitTemplate, ParameterTable& table,
                     const Spectrum& spectrum, const BatchOptions& options, std::size_t index) {
    BatchRow row;
    RowCallbacks callbacks(row, options, index);
    CoordOptim engine(&callbacks);
    callbacks.attach(engine);
    if (options.fileProgress) options.fileProgress(index, 0);
    engine.randomSeed = fitTemplate.seed;
    engine.setEvaluationPath(fitTemplate.path);
    UFormulaCalc formulas(fitTemplate.formulaSeparator);
    const auto result = fitModel(fitTemplate.settings,
                                 FitContext{engine, fitTemplate.form, table, spectrum, formulas});
    if (!result) {
        row.status = result.message();
        return row;
    }
    // A fit that Stop cut short is no result.
    if (engine.StopRequested) {
        row.status = BatchStopped;
        return row;
    }
    fillRow(*result, engine, row);
    return row;
}

std::vector<BatchRow> fitFiles(const FitTemplate& fitTemplate,
                               const std::vector<std::string>& files, const BatchOptions& options,
                               const BatchProgress& progress) {
    std::vector<BatchRow> rows(files.size());
    const int total = static_cast<int>(files.size());
    std::atomic<std::size_t> next{0};
    std::atomic<int> finished{0};
    std::mutex reporting;
    // A chained series carries one table from file to file; a failed file leaves it as it was.
    ParameterTable chainTable = fitTemplate.table;
    auto work = [&] {
        for (std::size_t k = next++; k < files.size(); k = next++) {
            ParameterTable table = options.chain ? chainTable : fitTemplate.table;
            rows[k] = fitFile(fitTemplate, table, files[k], options, k);
            if (options.chain && rows[k].ok()) chainTable = table;
            const int done = ++finished;
            if (!progress) continue;
            std::lock_guard lock(reporting);
            progress(done, total);
        }
    };
    {
        std::vector<std::jthread> workers;
        const int count = workerCount(options, files.size());
        for (int w = 1; w < count; ++w) workers.emplace_back(work);
        work();
    }
    return rows;
}

std::vector<std::string> parameterNames(const ParameterTable& table) {
    std::vector<std::string> names;
    for (int row = 1; row <= table.parameterRows(); ++row) {
        const std::string& label = table.cell(TableColumn::Name, row);
        names.push_back(label.substr(std::min(label.find_first_not_of(' '), label.size())));
    }
    return names;
}

} // namespace ferinax::core
