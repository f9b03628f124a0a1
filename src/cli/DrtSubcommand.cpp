// ferinax-cli drt: the distribution of relaxation times of a data file, with its peaks.
#include <iostream>
#include <sstream>

#include "analysis/drt/DrtAnalysis.h"
#include "cli/Arguments.h"
#include "cli/DataInput.h"
#include "cli/Subcommands.h"
#include "common/NumberText.h"

namespace ferinax::cli {
namespace {

constexpr const char* DrtUsage =
    "usage: ferinax-cli drt DATA [--lambda auto|VALUE] [--method mgcv|gcv|rgcv|lcurve|reim]\n"
    "                        [--order 1|2] [--shape C] [--basis gaussian|invquadratic|matern2]\n"
    "                        [--part both|re|im] [--inductance] [--signed] [--band]\n"
    "                        [--format NAME]\n"
    "Computes the distribution of relaxation times of a data file by Tikhonov regularisation on\n"
    "radial basis functions (see --basis), one per measured frequency. Prints R_inf, L (with\n"
    "--inductance), lambda and R_pol, then gamma against tau on a grid half a decade beyond the\n"
    "measured range (with --band, its 1 % and 99 % quantiles beside it), then the peaks: tau,\n"
    "frequency and the resistance under each.\n"
    "  --lambda      the regularisation parameter, or 'auto' to choose it (default auto)\n"
    "  --method      how 'auto' chooses: modified, plain or robust generalised cross-validation,\n"
    "                the L-curve's corner, or the re-im discrepancy (default mgcv)\n"
    "  --order       the derivative the penalty smooths, 1 or 2 (default 1)\n"
    "  --shape       the basis functions' width factor c, above 0 (default 0.5)\n"
    "  --basis       the radial basis function: gaussian exp(-y^2), invquadratic 1/(1+y^2)\n"
    "                or matern2, the C2 Matern (1+|y|) exp(-|y|) (default gaussian)\n"
    "  --part        fit both parts, the real or the imaginary part only (default both)\n"
    "  --inductance  fit a series inductance L too\n"
    "  --signed      let gamma take both signs (inductive loops)\n"
    "  --band        the credible band: gamma's 1 % and 99 % quantiles under the posterior of\n"
    "                the regularised fit, from 2000 draws (columns gamma_lo and gamma_hi)\n"
    "  --format      the data file's format, as 'ferinax-cli read --help' lists them\n"
    "                (default: recognised from the file's content)\n";

Outcome<drt::DrtSettings> settingsOf(const Arguments& args) {
    drt::DrtSettings settings;
    const std::string lambda = args.get("lambda", "auto");
    if (lambda != "auto") {
        const auto value = parseReal(lambda);
        if (!value || !(*value > 0)) return fail("--lambda must be 'auto' or a number above 0");
        settings.lambda = *value;
    }
    const auto method = drt::lambdaMethodNamed(args.get("method", "mgcv"));
    if (!method) return fail("--method must be one of mgcv, gcv, rgcv, lcurve, reim");
    settings.method = *method;
    const std::string order = args.get("order", "1");
    if (order != "1" && order != "2") return fail("--order must be 1 or 2");
    settings.options.order = order == "1" ? 1 : 2;
    const auto shape = parseReal(args.get("shape", "0.5"));
    if (!shape || !(*shape > 0)) return fail("--shape must be a number above 0");
    settings.options.shape = *shape;
    const auto basis = drt::basisNamed(args.get("basis", "gaussian"));
    if (!basis) return fail("--basis must be one of gaussian, invquadratic, matern2");
    settings.options.basis = *basis;
    const auto part = drt::partNamed(args.get("part", "both"));
    if (!part) return fail("--part must be one of both, re, im");
    settings.options.part = *part;
    settings.options.inductance = args.flags.count("inductance") > 0;
    settings.options.isSigned = args.flags.count("signed") > 0;
    settings.band = args.flags.count("band") > 0;
    return settings;
}

} // namespace

int runDrtSubcommand(const Words& words) {
    int status = 0;
    const auto args =
        parseCommand(words,
                     {DrtUsage,
                      {"lambda", "method", "order", "shape", "basis", "part", "format"},
                      1,
                      {},
                      {"inductance", "signed", "band"}},
                     status);
    if (!args) return status;
    const auto settings = settingsOf(*args);
    if (!settings) return failWith(settings.message());
    const auto spectrum = loadDataFile(*args, status);
    if (!spectrum) return status;
    const auto analysis = drt::analyseDrt(*spectrum, *settings);
    if (!analysis) return failWith(analysis.message());
    std::ostringstream out;
    drt::writeDrtData(out, *analysis);
    std::cout << out.str();
    return 0;
}

} // namespace ferinax::cli
