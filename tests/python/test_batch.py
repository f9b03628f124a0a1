import csv
import os
import pickle

import numpy as np
import pytest

import ferinax
from conftest import BATTERY, DATA, listed

TWO_ARCS = "R*0-P-1-1*1-P-1-2*1-R-2-3*2-R-2-4*"
START = [20, 150, 1500, 1e-5, 0.8, 2e-4, 0.7]


@pytest.fixture(scope="module")
def spectra(tmp_path_factory):
    """Eight noisy two-arc spectra as data files, and one file that is not a spectrum."""
    folder = tmp_path_factory.mktemp("spectra")
    rng = np.random.default_rng(8)
    paths = []
    for k in range(8):
        s = ferinax.simulate(TWO_ARCS, [10 + k, 200, 2000, 5e-6, 0.9, 1e-4, 0.75], 0.01, 1e5, 43)
        z = s.z * (1 + 0.01 * rng.standard_normal(len(s)))
        path = folder / f"spectrum{k}.txt"
        with open(path, "w", newline="") as f:
            f.write(f"{len(s)}\r\n")
            for fk, zk in zip(s.frequency, z):
                f.write(f"{zk.real!r} {-zk.imag!r} {fk!r}\r\n")
        paths.append(str(path))
    bad = folder / "bad.txt"
    bad.write_text("not a spectrum\r\n")
    return paths + [str(bad)]


def test_fit_files_equals_ferinax_cli_batch(cli, spectra, tmp_path):
    results = ferinax.fit_files(spectra, TWO_ARCS, START, workers=2)
    out = tmp_path / "batch.csv"
    cli("batch", *spectra, "--code", TWO_ARCS, "--initial", listed(START), "--seed", 1, "-o", out)
    with open(out, newline="") as f:
        table = list(csv.DictReader(f))
    assert [r.file for r in results] == [row["file"] for row in table]
    rows = ferinax.results_rows(results)
    assert list(rows[0]) == list(table[0])  # the CSV's columns, in its order
    for r, row in zip(results, table):
        assert r.status == row["status"]
        if r.ok:
            for name in r.parameter_names:
                assert r.values[name] == float(row[name])  # 17 digits: the same double
    assert not results[-1].ok and results[-1].status


def test_results_travel_by_pickle(spectra):
    results = ferinax.fit_files(spectra[:2], TWO_ARCS, START, workers=1)
    again = pickle.loads(pickle.dumps(results))
    for a, b in zip(results, again):
        assert (a.values, a.status, a.statistics) == (b.values, b.status, b.statistics)
        assert a.standard_error == b.standard_error
        assert np.array_equal(a.correlation, b.correlation, equal_nan=True)


def test_results_frame_needs_pandas(spectra):
    pandas = pytest.importorskip("pandas")
    frame = ferinax.results_frame(ferinax.fit_files(spectra[:2], TWO_ARCS, START))
    assert isinstance(frame, pandas.DataFrame) and len(frame) == 2
