# scipy.stats.bootstrap over the same figures as bootstrap_bench's
# BM_PercentileEveryFigure / BM_BcaEveryFigure: 10 000 resamples of 1023
# exponential errors with floors, one call per figure (SciPy draws its
# resamples anew for each). Prints the seconds of each method.
import sys, time
import numpy as np
from scipy import stats

rng = np.random.default_rng(1)
e = rng.exponential(20, 1023)
hit = (rng.integers(0, 10, 1023) != 0).astype(float)
pen = e + np.where(hit == 1, 0, 300)

def pct(q):
    return lambda a, axis: np.percentile(a, q, axis=axis)

base = [lambda a, axis: np.mean(a, axis=axis), pct(50), lambda a, axis: np.sqrt(np.mean(a * a, axis=axis)),
        pct(50), pct(75), pct(90), pct(95), lambda a, axis: np.max(a, axis=axis),
        lambda a, axis: np.std(a, axis=axis), lambda a, axis: np.std(a, axis=axis, ddof=1),
        lambda a, axis: np.min(a, axis=axis), pct(50), pct(95)]
figures = [(e, f) for f in base] + [(pen, f) for f in base] + [
    (hit, lambda a, axis: np.mean(a, axis=axis)),
    (pen, lambda a, axis: np.percentile(a, 75, axis=axis, method="hazen")),
    (pen, lambda a, axis: np.mean(a, axis=axis))]
for method in sys.argv[1:] or ["percentile", "BCa"]:
    start = time.perf_counter()
    for data, f in figures:
        stats.bootstrap((data,), f, n_resamples=10000, method=method, vectorized=True,
                        random_state=np.random.default_rng(2))
    print("%s %d figures %.3f s" % (method, len(figures), time.perf_counter() - start))
