#pragma once
// Fitting a series of data files with one template: the circuit, its table (limits, starting
// values, Fix marks) and the fit's settings. Every file is fitted as "Fit Model" fits it, on a
// pool of worker threads with one engine and one formula evaluator per file; a file that cannot
// be read or fitted gets its message and never stops the others.
//
// The template comes from the command line's --code and table options; a project file's circuit
// code, table and settings fill the same struct.

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/DataFormat.h"
#include "fit/FitCommand.h"
#include "model/CircuitForm.h"
#include "model/ParameterTable.h"

namespace ferinax::core {

struct FitTemplate {
    CircuitForm form;     // after "Enter Model"
    ParameterTable table; // Fitting layout: limits, starting values and Fix marks
    FitSettings settings;
    std::optional<std::uint64_t> seed; // of the minimisers' random generators; none: the clock
    char formulaSeparator = '.';       // numbers inside the U formulas
    EvaluationPath path = EvaluationPath::Sweep;
};

inline constexpr const char* BatchOk = "ok";
// The status of a file that Stop ended or kept from starting.
inline constexpr const char* BatchStopped = "Fitting is stopped by user";

struct BatchRow {
    std::string file;
    std::string status = BatchOk; // "ok" or the message that ended the file
    std::vector<double> values;   // the fitted parameters, table order
    std::vector<std::optional<double>> errorPercent;
    std::optional<CovarianceResult> covariance;
    FitSums sums;                      // divided by N - P
    std::string iterations;            // the number(s) of Memo1's iteration line
    double seconds = 0;                // reading and fitting the file
    std::vector<std::string> messages; // shown during a fit that went on
    Spectrum fitted;                   // the circuit at the file's frequencies, once fitted

    bool ok() const { return status == BatchOk; }
};

// Called with (file index, 0 to 100) while a file is fitted, 0 when it starts, from the worker
// that fits it: calls for different files may overlap.
using BatchFileProgress = std::function<void(std::size_t file, int position)>;

struct BatchOptions {
    int workers = 0; // 0: one per core
    // Each file starts from the previous file's result (the table it left); the files then run
    // in order on one worker.
    bool chain = false;
    std::optional<DataFormat> format; // none: recognised per file
    // Set by another thread: the running fits end at their minimiser's next check and the files
    // not yet started are not fitted; all of them get BatchStopped. None: nothing stops.
    const std::atomic<bool>* stop = nullptr;
    BatchFileProgress fileProgress = {};
};

// Called after every finished file with (finished, total), from the worker that fitted it; calls
// never overlap.
using BatchProgress = std::function<void(int finished, int total)>;

// One row per file, in the order given.
std::vector<BatchRow> fitFiles(const FitTemplate& fitTemplate,
                               const std::vector<std::string>& files, const BatchOptions& options,
                               const BatchProgress& progress = {});

// Fits one spectrum with the template's settings on `table` (a copy of the template's), which
// afterwards holds the results as the window's table would.
BatchRow fitSpectrum(const FitTemplate& fitTemplate, ParameterTable& table,
                     const Spectrum& spectrum);

// The same with Stop and the fit's progress reported through `options` as file `index`.
BatchRow fitSpectrum(const FitTemplate& fitTemplate, ParameterTable& table,
                     const Spectrum& spectrum, const BatchOptions& options, std::size_t index);

// The table names of the parameters: the row labels without their leading blanks.
std::vector<std::string> parameterNames(const ParameterTable& table);

} // namespace ferinax::core
