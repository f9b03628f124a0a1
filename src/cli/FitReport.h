#pragma once
// The sections ferinax-cli fit adds after the statistics lines: the runs of a fit from many
// starts and the covariance of the parameters.

#include <string>

#include "fit/Covariance.h"
#include "fit/ManyStarts.h"

namespace ferinax::cli {

// "Starts: 20 of 20 run, 14 reached the best value; the best from start 8 (start 1: the table's
// values), minimised objective = 3.5006E-05", CR LF ended.
std::string manyStartsText(const ManyStartsResult& starts);

// The standard errors (value, standard error, relative %; "not determined" or "fixed" instead),
// then the correlation matrix of the free parameters ("-" where a parameter is not determined).
// Numbers in the short number format with ".", lines CR LF ended.
std::string covarianceText(const CovarianceResult& covariance);

} // namespace ferinax::cli
