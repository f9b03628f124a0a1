"""Writes tests/data/files/two_arc_noisy.txt: R1 + (CPE1 || R2) + (CPE2 || R3) with 1 % Gaussian
noise, the spectrum of the many-start tests.

Truth (table order R1, R2, R3, P1, n1, P2, n2): 5000, 3e4, 2e5, 1e-7, 0.85, 2e-6, 0.75; 43 points
log-spaced from 0.01 Hz to 100 kHz (six per decade); noise: each of ReZ and -ImZ gets
0.01 |Z| times a standard normal draw of Python's random.gauss, seed 17. Plain layout: the count,
then ReZ -ImZ f per line with 17 significant digits, CR LF line ends.

Run: python3 two_arc_data.py > ../../data/files/two_arc_noisy.txt
"""
import cmath
import math
import random
import sys

TRUTH = [5000.0, 3e4, 2e5, 1e-7, 0.85, 2e-6, 0.75]


def impedance(p, f):
    r1, r2, r3, q1, n1, q2, n2 = p
    jw = 1j * 2 * math.pi * f
    arc1 = 1 / (1 / r2 + q1 * jw ** n1)
    arc2 = 1 / (1 / r3 + q2 * jw ** n2)
    return r1 + arc1 + arc2


def main():
    random.seed(17)
    points = 43
    lines = [str(points)]
    for k in range(points):
        f = 10 ** (-2 + 7 * k / (points - 1))
        z = impedance(TRUTH, f)
        sigma = 0.01 * abs(z)
        re = z.real + sigma * random.gauss(0, 1)
        neg_im = -z.imag + sigma * random.gauss(0, 1)
        lines.append("%.17g %.17g %.17g" % (re, neg_im, f))
    sys.stdout.buffer.write(("\r\n".join(lines) + "\r\n").encode())


if __name__ == "__main__":
    main()
