"""Paths the tests share: the measured battery spectrum, ferinax-cli, and a runner for it."""

import os
import subprocess

import pytest

DATA = os.environ.get("FERINAX_TEST_DATA", os.path.join(os.path.dirname(__file__), "..", "data", "files"))
BATTERY = os.path.join(DATA, "impedancepy_exampleData_57pt_negImZ.txt")
RANDLES = "R*0-P-1-1*1-R-2-2*2-W-1-3*"  # R1, R2, Aw1, P1, n1
BATTERY_START = [0.01, 0.005, 0.001, 1.0, 0.8]
WIDE_UPPER = [1000, 1000, 1000, 1000, 1]
WIDE_LOWER = [0, 0, 0, 0, 0]


@pytest.fixture
def cli():
    """Runs ferinax-cli with the given words and returns its standard output."""
    path = os.environ.get("FERINAX_CLI")
    if not path:
        pytest.skip("FERINAX_CLI is not set")

    def run(*words):
        done = subprocess.run([path, *map(str, words)], capture_output=True, text=True,
                              env={**os.environ, "LC_ALL": "C"})
        assert done.returncode == 0, done.stderr
        return done.stdout

    return run


def listed(values):
    return ",".join(repr(float(v)) for v in values)


def plain_layout_numbers(path):
    """The rows of a file in the program's count-line layout: (ReZ, -ImZ, f in Hz)."""
    with open(path) as f:
        lines = f.read().split()
    count = int(lines[0])
    numbers = [float(x) for x in lines[1:]]
    return [tuple(numbers[3 * k : 3 * k + 3]) for k in range(count)]


def fifteen_digits(x):
    """x as the program's files write it: 15 significant digits, correctly rounded."""
    return float(f"{x:.14e}")
