import pickle

import numpy as np
import pytest

import ferinax
from conftest import BATTERY, DATA


def test_arrays_round_trip_exactly():
    f = np.logspace(-2, 5, 30)
    z = (1 + np.arange(30)) * (2.5 - 1.25j)
    s = ferinax.Spectrum(f, z)
    assert len(s) == 30
    assert np.array_equal(s.frequency, f)
    assert np.array_equal(s.z, z)
    # omega = f * 2 * pi in extended precision, rounded once, as the program converts.
    pi = np.longdouble("3.1415926535897932385")
    assert np.array_equal(s.omega, (f.astype(np.longdouble) * 2 * pi).astype(np.float64))
    again = pickle.loads(pickle.dumps(s))
    assert np.array_equal(again.z, z) and np.array_equal(again.frequency, f)


def test_reading_the_battery_spectrum():
    s = ferinax.read(BATTERY)
    assert len(s) == 57
    assert s.frequency[0] == pytest.approx(0.0031623, rel=1e-15)
    assert s.frequency[-1] == pytest.approx(1258.9, rel=1e-15)
    assert s.z.dtype == np.complex128
    # -ImZ is positive for this capacitive spectrum: the imaginary parts are negative.
    assert np.all(s.z.imag < 0)
    assert len(ferinax.formats()) > 5


@pytest.mark.parametrize(
    "call, error, text",
    [
        (lambda: ferinax.Spectrum([1, 2], [1 + 1j]), ValueError, "frequency has 2 values, z 1"),
        (lambda: ferinax.Spectrum([1, -2], [1, 1]), ValueError, "not a positive number"),
        (lambda: ferinax.Spectrum([[1]], [1]), ValueError, "one-dimensional"),
        (lambda: ferinax.read(DATA + "/no such file.txt"), FileNotFoundError, "no such file"),
        (lambda: ferinax.read(BATTERY, format="nonsense"), ValueError, 'unknown format "nonsense"'),
    ],
)
def test_bad_input_raises_with_the_programs_message(call, error, text):
    with pytest.raises(error, match=text):
        call()


def test_a_file_without_a_spectrum_raises_value_error(tmp_path):
    bad = tmp_path / "bad.txt"
    bad.write_text("3\r\n1 2\r\n")
    with pytest.raises(ValueError):
        ferinax.read(str(bad))
