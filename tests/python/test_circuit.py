import numpy as np
import pytest

import ferinax
from conftest import RANDLES, fifteen_digits, listed, plain_layout_numbers


def randles(f, R1, R2, Aw, Q, n):
    w = 2 * np.pi * f
    warburg = Aw * (1 - 1j) / np.sqrt(w)
    return R1 + 1 / (Q * (1j * w) ** n + 1 / (R2 + warburg))


def test_parameter_names_follow_the_table():
    assert ferinax.Circuit(RANDLES).parameter_names == ["R1", "R2", "Aw1", "P1", "n1"]


def test_impedance_matches_the_formula():
    c = ferinax.Circuit(RANDLES)
    f = np.logspace(-3, 6, 40)
    values = [10, 100, 50, 2e-5, 0.85]
    z = c.impedance(f, values)
    assert np.allclose(z, randles(f, *values), rtol=1e-13, atol=0)


def test_impedance_equals_ferinax_cli_impedance(cli):
    c = ferinax.Circuit(RANDLES)
    values = [10, 100, 50, 2e-5, 0.85]
    omega = np.logspace(-2, 6, 17)
    out = cli("impedance", "--code", RANDLES, "--values", listed(values), "--omega", listed(omega))
    rows = [[float(x) for x in line.split()] for line in out.splitlines()]
    z = c.impedance(omega / (2 * np.pi), values)
    for (w, re, neg_im), zk in zip(rows, z):
        assert re == pytest.approx(zk.real, rel=1e-14) and neg_im == pytest.approx(-zk.imag, rel=1e-14)


def test_simulate_equals_ferinax_cli_simulate(cli, tmp_path):
    values = [10, 100, 50, 2e-5, 0.85]
    s = ferinax.simulate(RANDLES, values, 0.01, 1e5, 21)
    assert len(s) == 21 and s.frequency[0] == 0.01 and s.frequency[-1] == 1e5
    out = tmp_path / "sim.txt"
    out.write_text(cli("simulate", "--code", RANDLES, "--values", listed(values), "--from", "0.01",
                       "--to", "1e5", "--points", "21"))
    rows = sorted(plain_layout_numbers(out), key=lambda r: r[2])
    for (re, neg_im, f), fk, zk in zip(rows, s.frequency, s.z):
        assert (re, neg_im, f) == (fifteen_digits(zk.real), fifteen_digits(-zk.imag), fifteen_digits(fk))


@pytest.mark.parametrize(
    "make, text",
    [
        (lambda: ferinax.Circuit("R*0-Q-1-1*"), ""),
        (lambda: ferinax.Circuit("R*"), "at least two elements"),
        (lambda: ferinax.Circuit("R*0"), "ends too early at position 4"),
        (lambda: ferinax.Circuit(RANDLES).impedance([1.0], [1, 2]), "the circuit has 5 parameters, 2 were given"),
        (lambda: ferinax.Circuit("R*0-R-2-1*").impedance([1.0], [0, 0]), "Invalid floating point operation"),
        (lambda: ferinax.Circuit(RANDLES, uparams=7), "1 to 5"),
    ],
)
def test_bad_circuits_and_values_raise_value_error(make, text):
    with pytest.raises(ValueError, match=text):
        make()


def test_a_user_element_uses_its_formulas():
    c = ferinax.Circuit("R*0-U-1-1*", uparams=2, re="P1", im="P2*w")
    z = c.impedance([1.0, 10.0], [5, 3, 2e-3])
    w = 2 * np.pi * np.array([1.0, 10.0])
    assert np.allclose(z, 5 + 3 - 1j * 2e-3 * w, rtol=1e-15)


def test_peer_notations_keep_their_own_parameters():
    peer = ferinax.Circuit("R0-p(R1,C1)")
    cdc = ferinax.Circuit("R(RC)")
    code = ferinax.Circuit("R*0-R-1-1*1-C-2-2*")
    assert peer.code == cdc.code == code.code
    assert peer.parameter_names == ["R1", "R2", "C1"]  # left to right, numbered as on the board
    assert cdc.parameter_names == ["R1.R", "R2.R", "C1.C"]
    assert peer.program_names == code.parameter_names == ["C1", "R1", "R2"]
    f = np.logspace(-2, 4, 9)
    expected = code.impedance(f, [1e-5, 10, 100])
    assert np.array_equal(peer.impedance(f, [10, 100, 1e-5]), expected)
    assert np.array_equal(cdc.impedance(f, [10, 100, 1e-5]), expected)
    with pytest.raises(ValueError, match="position 9"):
        ferinax.Circuit("R0-p(R1,Q1)")


def test_a_finite_length_warburg_in_impedance_py_terms():
    # Z0 and tau of impedance.py's Wo against the formula Z0 coth(sqrt(j w tau)) / sqrt(j w tau),
    # below the frequencies where the program's Wo takes its Warburg limit (|u| > 5).
    c = ferinax.Circuit("R0-Wo1")
    f = np.logspace(-2, 0, 9)
    z = c.impedance(f, [5, 2.0, 0.3])
    s = np.sqrt(1j * 2 * np.pi * f * 0.3)
    assert np.allclose(z, 5 + 2.0 / np.tanh(s) / s, rtol=1e-12)
