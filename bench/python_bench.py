"""The Python module's costs beside the C++ core's:

- one "LevMarq" fit of R1 + (CPE1 || (R2 + W1)) to the 57-point battery spectrum from ferinax.fit,
  against build/bench/battery_fit_bench's fit/LevMarq/0, the same fit in C++ (the difference is
  the call's overhead);
- fit_files over 200 noisy two-arc spectra on 1 and 2 workers in process, and on a local Dask
  cluster of 2 worker processes.

Run: PYTHONPATH=build/python /usr/bin/python3 bench/python_bench.py
"""

import os
import sys
import tempfile
import time
import timeit

import numpy as np

import ferinax

try:
    from dask.distributed import Client, LocalCluster

    import ferinax.dask as ferinax_dask
except ImportError:
    ferinax_dask = None

HERE = os.path.dirname(os.path.abspath(__file__))
BATTERY = os.path.join(HERE, "..", "tests", "data", "files", "impedancepy_exampleData_57pt_negImZ.txt")
RANDLES = "R*0-P-1-1*1-R-2-2*2-W-1-3*"
TWO_ARCS = "R*0-P-1-1*1-P-1-2*1-R-2-3*2-R-2-4*"
START = [20, 150, 1500, 1e-5, 0.8, 2e-4, 0.7]


def best_of(call, repeat=7, number=None):
    timer = timeit.Timer(call)
    number = number or max(1, timer.autorange()[0])
    return min(timer.repeat(repeat, number)) / number


def write_spectra(folder, count=200):
    rng = np.random.default_rng(42)
    paths = []
    for k in range(count):
        s = ferinax.simulate(TWO_ARCS, [10, 200, 2000, 5e-6, 0.9, 1e-4, 0.75], 0.01, 1e5, 43)
        z = s.z + 0.01 * np.abs(s.z) * (rng.standard_normal(len(s)) + 1j * rng.standard_normal(len(s)))
        path = os.path.join(folder, f"spectrum{k}.txt")
        with open(path, "w", newline="") as f:
            f.write(f"{len(s)}\r\n")
            for fk, zk in zip(s.frequency, z):
                f.write(f"{zk.real!r} {-zk.imag!r} {fk!r}\r\n")
        paths.append(path)
    return paths


def main():
    data = ferinax.read(BATTERY)
    fit = lambda: ferinax.fit(data, RANDLES, [0.01, 0.005, 0.001, 1, 0.8],
                              upper=[1000, 1000, 1000, 1000, 1], lower=[0, 0, 0, 0, 0])
    print(f"ferinax.fit, battery, LevMarq: {best_of(fit) * 1e3:.3f} ms")
    evaluate = lambda: ferinax.Circuit(RANDLES).impedance(data.frequency, [0.015, 0.017, 0.0027, 4.5, 0.56])
    print(f"Circuit.impedance, 57 points: {best_of(evaluate) * 1e6:.1f} us")

    with tempfile.TemporaryDirectory() as folder:
        paths = write_spectra(folder)
        for workers in (1, 2):
            start = time.perf_counter()
            results = ferinax.fit_files(paths, TWO_ARCS, START, workers=workers)
            seconds = time.perf_counter() - start
            ok = sum(r.ok for r in results)
            print(f"fit_files, {len(paths)} files, {workers} worker(s): {len(paths) / seconds:.0f} files/s ({ok} fitted)")
        if ferinax_dask is None:
            print("Dask not installed: the cluster figure is left out", file=sys.stderr)
            return
        with LocalCluster(n_workers=2, threads_per_worker=1, host="127.0.0.1",
                          dashboard_address=None) as cluster, Client(cluster) as client:
            ferinax_dask.fit_files(paths[:4], TWO_ARCS, START, client=client)  # warm the workers
            for chunk in (1, 25):
                start = time.perf_counter()
                results = ferinax_dask.fit_files(paths, TWO_ARCS, START, client=client, chunk=chunk)
                seconds = time.perf_counter() - start
                print(f"ferinax.dask.fit_files, 2 worker processes, chunk {chunk}: {len(paths) / seconds:.0f} files/s")


if __name__ == "__main__":
    main()
