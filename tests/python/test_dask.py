import numpy as np
import pytest

import ferinax
import ferinax.dask
from test_batch import START, TWO_ARCS, spectra  # noqa: F401 (the fixture)

distributed = pytest.importorskip("dask.distributed")


def test_a_local_cluster_fits_like_the_process(spectra):  # noqa: F811
    local = ferinax.fit_files(spectra, TWO_ARCS, START, workers=1)
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  host="127.0.0.1", dashboard_address=None) as cluster:
        with distributed.Client(cluster) as client:
            remote = ferinax.dask.fit_files(spectra, TWO_ARCS, START, client=client, chunk=3)
    assert [r.file for r in remote] == spectra
    for a, b in zip(local, remote):
        assert a.status == b.status
        assert a.values == b.values
        assert np.array_equal(a.correlation, b.correlation, equal_nan=True)
