#!/usr/bin/env python3
"""Writes the hand-made seed inputs of the fuzz targets into fuzz/seeds/<target>/.

The data-file target's seeds are the test fixtures themselves (scripts/fuzz copies them); the
inputs here are what no fixture holds: projects, formulas and circuit codes with the number tail
their targets read, and command lines. Run it again after changing the lists below.
"""
import math
import pathlib
import struct

HERE = pathlib.Path(__file__).resolve().parent


def number(value):
    """Four bytes that the targets' number tail reads back as (about) `value`."""
    if value == 0:
        return bytes([0, 0, 0, 0])
    sign = 1 if value < 0 else 0
    magnitude = abs(value)
    exponent = math.floor(math.log10(magnitude))
    mantissa = magnitude / 10 ** exponent  # 1 to 10
    scaled = round(mantissa * 4096)
    return bytes([scaled >> 8, scaled & 0xFF, exponent & 0xFF, sign | (2 << 1)])


def tail(flags, values):
    return bytes([flags]) + b"".join(number(v) for v in values)


def write(target, name, content):
    folder = HERE / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(content if isinstance(content, bytes) else content.encode())


FORMULAS = [
    ("P1", "0"), ("P1/(1+(w*P1*P2)^2)", "w*P1^2*P2/(1+(w*P1*P2)^2)"), ("exp(-w*P2)", "P1"),
    ("2^-2", "-2^2"), ("3*-2^2", "3--2^2"), ("8/4/2", "1-3+1"), ("P1/0", "ln(0)"),
    ("log(-1)", "cotn(0)"), ("tanh(25)", "sin(w)^2+cos(w)^2"),
    ("cosh(w/1000)^2-sinh(w/1000)^2", "arctn(w)*2/pi"), ("P1^P2^2", "1/(1/P1+1/P2)"),
    ("arcsn(P2)", "arccn(P2/10)"), ("cotnh(w)", "tan(w)"), ("2,5*w", "1E-3*w"), ("1e3*w", "w*1E-3"),
    ("-(w+1)^2", "2^(-w)"), ("P1+P2*cos(P3*w)+P4*sin(P5)", "P5*w^0.5"), ("cosh(P1*10000)", "-P1"),
    ("P1*exp(-P2*w)+P3", "P3*ln(w)"),
    # At the limit of intermediate results and beyond it; deep nesting.
    ("+".join(["w"] * 1000), "*".join(["P1"] * 1002)), ("sin(" * 500 + "w" + ")" * 500, "0"),
    ("(" * 2000 + "w" + ")" * 2000, "-" * 1000 + "1"),
]


def formula_seeds():
    values = [1e3, 31.4, 100, 1e-5, 0.8, 2, 3]
    for i, (re, im) in enumerate(FORMULAS):
        flags = (4 << 1) | (1 if "," in re else 0)  # five parameters
        write("formula", f"formula{i:02d}", (re + "\n" + im).encode() + tail(flags, values))


CODES = [
    "R*0-C-1-1*1-R-2-2*", "R*0-C-1-1*1-R-2-2*2-U-1-3*", "R*0-P-1-1*1-D-2-2*2-W-1-3*",
    "R*0-P-1-1*1-G-1-2*1-R-2-3*", "L*0-R-1-1*1-P-1-2*2-P-1-3*2-R-2-4*3-R-2-5*",
    "P*0-D-1-1*1-A-2-2*", "R*0-C-1-1*1-R-2-2*2-R-2-3*2-C-1-4*3-C-1-5*", "G*0-R-1-1*",
    "R*0-C-1-1*1-U-2-2*", "C*0-R-2-1*", "R*0-C-x-1*", "R*0-C-3-1*",
    # Beyond the 8 bits of the anchor field.
    "R*" + "".join(f"{i}-{'CRWPLDAG'[i % 8]}-{1 + i % 2}-{i + 1}*" for i in range(300)),
]
EXPRESSIONS = ["(R1*(C1^R2))", "((R1*P1)^(D1*W1))", "(U1^(R1*C1))", "R1*C1"]


def circuit_seeds():
    values = [1e3, 0.5, 100, 1e-5, 0.8, 2, 1e-3, 50, 0.9, 1e2, 3, 7, 10, 1]
    for i, code in enumerate(CODES):
        expression = EXPRESSIONS[i % len(EXPRESSIONS)]
        flags = (i % 5) | (8 if i % 2 else 0) | ((i % 9) << 4)
        write("circuit", f"circuit{i:02d}", (code + "\n" + expression).encode() + tail(flags, values))


def point(re, negIm, hertz):
    return f" {re:.14E} {negIm:.14E} {hertz:.14E}\r\n"


def project(code, table, fragment, settings_lines):
    measured = [(100 + 10 * k, 5 * k, 10.0 ** (k - 1)) for k in range(5)]
    text = f"{len(measured)}\r\n" + "".join(point(*p) for p in measured)
    text += "3\r\n" + ("2\r\n4\r\n" if fragment else "") + "".join(point(*p) for p in measured[:3])
    text += "2\r\n" + point(1, 2, 1000) + point(3, 4, 0.1)
    text += (code or "*") + "\r\n"
    text += "".join(line + "\r\n" for line in settings_lines)
    text += table
    return text


def project_seeds():
    statistics = ["Chi-squared = 1.2E-03", "", "", "", "", "", ""]
    controls = ["3", "100", "10000", "300", "0.001", "100000", "101"]
    simple = ["LevMarq"] + statistics + controls + ["1", "P1", "0", "2", "1"]
    with_u = ["PAM"] + statistics + controls + ["2", "P1*exp(-P2*w)", "0*P1", "3", "2"]
    rcr_rows = "".join(f"{u}\r\n{l}\r\n{v}\r\n\r\n\r\n{f}\r\n"
                       for u, l, v, f in [("1E-3", "1E-9", "2E-5", 0), ("1000", "0.1", "80", 1),
                                          ("1E5", "1", "700", 0)])
    write("project", "fitting.eis", project("R*0-C-1-1*1-R-2-2*", "full\r\n6\r\n" + rcr_rows,
                                            True, simple))
    rcu_rows = "".join(f"{v}\r\n0\r\n" for v in ["2E-5", "80", "700", "200", "3"])
    write("project", "simulation.eis",
          project("R*0-C-1-1*1-R-2-2*2-U-1-3*", "full\r\n2\r\n" + rcu_rows, False, with_u))
    write("project", "empty.eis", project("", "empty\r\n", False, simple))


COMMANDS = [
    ["data.txt", "--code", "R*0-C-1-1*1-R-2-2*", "--upper", "1E-3,1000,1E5", "--lower",
     "1E-9,0.1,1", "--initial", "2E-5,80,700", "--fix", "2", "--covariance"],
    ["data.txt", "--code", "R*0-P-1-1*1-U-2-2*", "--uparams", "2", "--re", "P1*w", "--im", "P2",
     "--weighting", "Parametric", "--algorithm", "PAM", "--seed", "7", "--starts", "4"],
    ["--project", "p.eis", "a.txt", "b.txt", "--output", "out.csv", "--jobs", "2", "--chain"],
    ["data.txt", "--ratio", "0.5", "--format", "gamry"],
    ["data.txt", "--multiply", "2", "--normalise", "--subtract", "CPE:1E-5,0.8", "--fragment",
     "2:5", "--delete", "3", "-o", "out.txt"],
    ["data.txt", "--subtract-circuit", "--code", "R*0-C-1-1*", "--values", "10,1E-6", "-o", "x"],
    ["--help"],
]


def cli_seeds():
    for i, words in enumerate(COMMANDS):
        write("cli_arguments", f"words{i:02d}", "\0".join(words))


# Circuit texts in each notation, and an impedance.py model file.
NOTATIONS = [
    "R0-p(R1,C1)-p(R2-Wo1,C2)",
    "R(RC)(RW)",
    "[R{R=100/50%/inf}W{Y=4e-4/1e-4/1e-3}Ws{Y=0.0003125f,B=0.09,n=0.5f:label}]",
    "R*0-P-1-1*1-R-2-2*2-W-1-3*",
    "p(CPE_1, R_2)-G1-L1-Ws1-W1",
    '{"Name": "m", "Circuit String": "R0-p(R1,C1)-Wo1", "Initial Guess": [100, 1e-06, 50, 0.2], '
    '"Constants": {"R0": 10}, "Fit": true, "Parameters": [100.5, 1e-06, 50.1, 0.19], '
    '"Confidence": [1.0, NaN, 4.0, Infinity]}',
    "[Q(OT)G{Y=1,k=2,n=0.5}]",
]


def notation_seeds():
    for i, text in enumerate(NOTATIONS):
        write("notation", f"notation{i:02d}", text)


if __name__ == "__main__":
    formula_seeds()
    circuit_seeds()
    project_seeds()
    notation_seeds()
    cli_seeds()
