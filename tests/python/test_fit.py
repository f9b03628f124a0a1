import csv
import threading

import numpy as np
import pytest

import ferinax
from conftest import (BATTERY, BATTERY_START, RANDLES, WIDE_LOWER, WIDE_UPPER, fifteen_digits,
                      listed, plain_layout_numbers)

NAMES = ["R1", "R2", "Aw1", "P1", "n1"]


def battery_fit(**options):
    return ferinax.fit(ferinax.read(BATTERY), RANDLES, BATTERY_START,
                       **{"upper": WIDE_UPPER, "lower": WIDE_LOWER, **options})


def test_a_fit_returns_every_figure_by_name():
    r = battery_fit()
    assert r.ok and r.parameter_names == NAMES
    assert set(r.values) == set(NAMES) and set(r.standard_error) == set(NAMES)
    assert r.correlation.shape == (5, 5)
    assert np.allclose(np.diag(r.correlation), 1)
    assert set(r.statistics) == {"complex", "imaginary", "real", "parametric", "amplitude"}
    assert r.iterations > 0
    assert len(r.fitted) == 57
    # The fit follows the data within a few per cent of |Z|.
    data = ferinax.read(BATTERY)
    assert np.max(np.abs(r.fitted.z - data.z) / np.abs(data.z)) < 0.1


@pytest.mark.parametrize("algorithm, weighting", [("LevMarq", "Amplitude"), ("NM Simp", "Parametric"),
                                                  ("Powell", "Unweighted")])
def test_a_fit_equals_ferinax_cli_fit(cli, tmp_path, algorithm, weighting):
    r = battery_fit(algorithm=algorithm, weighting=weighting, seed=3)
    fitted = tmp_path / "fitted.txt"
    cli("fit", BATTERY, "--code", RANDLES, "--initial", listed(BATTERY_START), "--upper",
        listed(WIDE_UPPER), "--lower", listed(WIDE_LOWER), "--algorithm", algorithm,
        "--weighting", weighting, "--seed", 3, "--fitted", fitted)
    rows = plain_layout_numbers(fitted)
    assert len(rows) == len(r.fitted)
    for (re, neg_im, f), zk, fk in zip(rows, r.fitted.z, r.fitted.frequency):
        assert (re, neg_im, f) == (fifteen_digits(zk.real), fifteen_digits(-zk.imag), fifteen_digits(fk))


def test_fixed_parameters_keep_their_value():
    r = battery_fit(fixed=["n1", 0])
    assert r.values["n1"] == 0.8 and r.values["R1"] == 0.01
    assert r.standard_error["n1"] is None


def test_many_starts_reach_at_least_the_single_fit():
    single = battery_fit()
    many = battery_fit(starts=8)
    assert many.statistics["amplitude"] <= single.statistics["amplitude"] * (1 + 1e-9)


@pytest.mark.parametrize(
    "options, text",
    [
        ({"weighting": "Heavy"}, 'weighting must be "Unweighted", "Amplitude" or "Parametric"'),
        ({"lower": [0, 0]}, "lower: the circuit has 5 parameters, 2 were given"),
        ({"fixed": ["Q9"]}, "no parameter named Q9"),
        ({"fixed": [7]}, "7 is not a parameter's position"),
        ({"starts": 0}, "starts must be 1 or more"),
    ],
)
def test_bad_options_raise_value_error(options, text):
    with pytest.raises(ValueError, match=text):
        battery_fit(**options)


def test_a_fit_the_program_refuses_raises_its_message():
    with pytest.raises(ValueError, match="Invalid Initial Values"):
        ferinax.fit(ferinax.read(BATTERY), RANDLES, [float("nan"), 1, 1, 1, 0.8],
                    upper=WIDE_UPPER, lower=WIDE_LOWER)


def test_threads_fit_in_parallel_with_the_same_results():
    reference = battery_fit()
    results = [None] * 6

    def work(k):
        results[k] = battery_fit()

    threads = [threading.Thread(target=work, args=(k,)) for k in range(6)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    for r in results:
        assert r.values == reference.values
        assert np.array_equal(r.fitted.z, reference.fitted.z)


def test_a_circuit_in_a_peer_notation_fits_in_its_own_terms():
    truth = [10, 200, 1e-4, 150, 2.0]  # R0, R1, C1, Wo1's Z0 and tau
    circuit = ferinax.Circuit("R0-p(R1,C1)-Wo1")
    data = ferinax.simulate(circuit, truth, 1e-3, 1e4, 50)
    r = ferinax.fit(data, circuit, [12, 150, 2e-4, 100, 1.0], lower=[0, 0, 0, 1, 0.01],
                    upper=[100, 1000, 1, 1000, 100])
    assert r.parameter_names == circuit.parameter_names
    for name, value in zip(circuit.parameter_names, truth):
        assert r.values[name] == pytest.approx(value, rel=1e-6)
    assert r.correlation[0, 0] == pytest.approx(1)
    # Z0 depends on two of the program's parameters: no single counterpart, no correlation.
    assert np.isnan(r.correlation[3, 0])


def test_peer_limits_go_together():
    with pytest.raises(ValueError, match="give lower and upper together"):
        ferinax.fit(ferinax.read(BATTERY), "R0-p(R1,C1)", [0.01, 0.01, 1], lower=[0, 0, 0])
