# Shared by the benchmark scripts that run quivale-plot on points files
# (source it): the files they read, and the median of their rounds.

# make_points N FILE [SEED] [SPREAD]: N rows of today's shape, four decimals
# over the built-in plan (26 x 34.8 m), the estimate up to SPREAD / 2 m off
# in x and y (default 4: 2 m), one row in 997 off the plan; fixed SEED
# (default 19), so that every run reads the same file.
make_points() {
  awk -v n="$1" -v seed="${3:-19}" -v spread="${4:-4}" 'BEGIN {
    srand(seed); print "x_true,y_true,x_est,y_est"
    for (i = 0; i < n; i++) {
      xt = rand() * 26; yt = rand() * 34.8; xe = xt + (rand() - 0.5) * spread; ye = yt + (rand() - 0.5) * spread
      if (i % 997 == 0) xe = -3 - rand()
      printf "%.4f,%.4f,%.4f,%.4f\n", xt, yt, xe, ye
    } }' >"$2"
}

# The median of the numbers on standard input, one a line (the lower of the
# middle two for an even count).
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
