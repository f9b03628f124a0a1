"""File fits spread over a Dask cluster: one task per file (or per chunk of files), each running
ferinax.fit_files on the worker that holds it, the results gathered in the order given.

    from dask.distributed import Client, LocalCluster
    import ferinax.dask
    with LocalCluster(n_workers=2, threads_per_worker=1) as cluster, Client(cluster) as client:
        results = ferinax.dask.fit_files(paths, "R*0-P-1-1*1-R-2-2*", [10, 1e-5, 0.8, 100],
                                         client=client)

The paths must be readable on every worker (a shared file system on a cluster of machines).
"""

import ferinax


def _fit_chunk(paths, circuit, values, options):
    # Each task fits its files on one thread: the cluster provides the parallelism.
    return ferinax.fit_files(paths, circuit, values, workers=1, **options)


def fit_files(paths, circuit, values, client=None, chunk=1, **fit_options):
    """Fits every file with the same circuit, starting values and options on the workers of a
    dask.distributed client (None: the current default client). `chunk` files make one task.
    Returns the list of ferinax.FitResult in the order of `paths`."""
    from dask.distributed import default_client

    client = client or default_client()
    values = [float(v) for v in values]
    paths = [str(p) for p in paths]
    if chunk < 1:
        raise ValueError("chunk must be 1 or more")
    chunks = [paths[k : k + chunk] for k in range(0, len(paths), chunk)]
    futures = client.map(
        _fit_chunk,
        chunks,
        circuit=circuit,
        values=values,
        options=fit_options,
        pure=False,
    )
    results = []
    for part in client.gather(futures):
        results.extend(part)
    return results
