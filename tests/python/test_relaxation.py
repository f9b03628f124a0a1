import numpy as np
import pytest

import ferinax
from conftest import BATTERY


def numbers_after(lines, header):
    """The rows of numbers below the line that starts with `header`, up to the next text line."""
    start = next(k for k, line in enumerate(lines) if line.startswith(header)) + 1
    rows = []
    for line in lines[start:]:
        try:
            rows.append([float(x) for x in line.split()])
        except ValueError:
            break
    return np.array(rows)


def test_drt_equals_ferinax_cli_drt(cli):
    r = ferinax.drt(ferinax.read(BATTERY), lambda_=1e-3)
    lines = cli("drt", BATTERY, "--lambda", "1e-3").splitlines()
    table = numbers_after(lines, "tau gamma")
    assert np.array_equal(table[:, 0], r.tau) and np.array_equal(table[:, 1], r.gamma)
    peaks = numbers_after(lines, "peak_tau")
    assert np.array_equal(peaks[:, 0], r.peak_tau) and np.array_equal(peaks[:, 2], r.peak_R)
    assert r.R_inf > 0 and r.R_pol > 0 and r.lambda_ == 1e-3


def test_drt_chooses_lambda_and_gives_a_band():
    r = ferinax.drt(ferinax.read(BATTERY), method="gcv", band=True, basis="matern2")
    assert 1e-7 <= r.lambda_ <= 1
    assert np.all(r.gamma_low <= r.gamma_high)


def test_zhit_equals_ferinax_cli_zhit(cli):
    r = ferinax.zhit(ferinax.read(BATTERY))
    lines = cli("zhit", BATTERY).splitlines()
    table = numbers_after(lines, "Freq ReZ -ImZ dRe dIm")
    assert np.array_equal(table[:, 1], r.z.real) and np.array_equal(table[:, 2], -r.z.imag)
    assert np.array_equal(table[:, 3], r.re_residual)
    assert r.smoothing == "modsinc" and r.interpolation == "makima"


@pytest.mark.parametrize(
    "call, text",
    [
        (lambda s: ferinax.drt(s, method="best"), 'unknown lambda method "best"'),
        (lambda s: ferinax.zhit(s, smoothing="median"), 'unknown smoothing "median"'),
        (lambda s: ferinax.zhit(ferinax.Spectrum([1, 2], [1, 1])), ""),
    ],
)
def test_bad_settings_raise_value_error(call, text):
    with pytest.raises(ValueError, match=text):
        call(ferinax.read(BATTERY))
