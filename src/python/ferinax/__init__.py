"""Ferinax's impedance core in Python: read spectra, evaluate and fit equivalent circuits, test
data with the Kramers-Kronig relations. Arrays in and out are numpy arrays; Z = ReZ + j ImZ."""

from ._core import (  # noqa: F401
    Circuit,
    FitResult,
    Spectrum,
    __version__,
    drt,
    fit,
    fit_files,
    formats,
    linear_kk,
    linkk,
    log_kk,
    read,
    simulate,
    zhit,
)

# The statistics by their keys in FitResult.statistics and their columns in the batch CSV.
STATISTICS_COLUMNS = {
    "complex": "r^2 (complex)",
    "imaginary": "r^2 (Z** values)",
    "real": "r^2 (Z* values)",
    "parametric": "r^2 (parametric)",
    "amplitude": "r^2 (amplitude)",
}


def results_rows(results):
    """The rows of the batch CSV for a list of FitResult: file, status, each parameter's value,
    "Error %" and standard error, the five statistics, iterations and seconds."""
    rows = []
    for r in results:
        row = {"file": r.file, "status": r.status}
        values, errors, se = r.values, r.error_percent, r.standard_error
        for name in r.parameter_names:
            row[name] = values[name] if r.ok else None
            row[name + " Error %"] = errors[name] if r.ok else None
            row[name + " SE"] = se[name] if r.ok else None
        for key, column in STATISTICS_COLUMNS.items():
            row[column] = r.statistics[key] if r.ok else None
        row["iterations"] = r.iteration_line
        row["seconds"] = r.seconds
        rows.append(row)
    return rows


def results_frame(results):
    """The results of fit_files as a pandas DataFrame with the columns of the batch CSV."""
    import pandas  # only this function needs it

    return pandas.DataFrame(results_rows(results))
