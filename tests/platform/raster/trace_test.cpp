// The ellipse trace taken up part-way is the plain trace run from its start
// (support/plain_trace.h): the whole trace, every step from any state, and
// every place it is taken up from, for small ellipses of every shape and for
// random ones up to the trace limit.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "platform/raster/raster_trace.h"
#include "support/plain_trace.h"

namespace {

namespace d = raster::detail;
using d::i64;

// The plain trace, and where each state lies along it (p + q grows at every step).
struct Reference {
    std::vector<PlainState> states;
    std::map<i64, std::size_t> byStep;
    Reference(i64 a, i64 b) {
        PlainTrace(a, b, states);
        for (std::size_t i = 0; i < states.size(); ++i) byStep[states[i].p + states[i].q] = i;
    }
    // The index of state (p, q), or -1 when the trace does not pass there.
    long IndexOf(i64 p, i64 q) const {
        const auto it = byStep.find(p + q);
        return it != byStep.end() && states[it->second].p == p ? long(it->second) : -1;
    }
};

// Follows the cursor to the trace's end; false at the first step off the reference.
bool FollowsToTheEnd(const d::Zingl& z, d::TraceCursor c, const Reference& ref, std::size_t from) {
    for (std::size_t i = from; i < ref.states.size(); ++i) {
        if (c.p != ref.states[i].p || c.q != ref.states[i].q) return false;
        if (c.Next(z) != (i + 1 < ref.states.size())) return false;
    }
    return true;
}

TEST(Trace, WholeIsThePlainTraceForEveryShapeUpTo80) {
    std::vector<d::TracePoint> states(200);
    for (i64 a = 0; a <= 80; ++a)
        for (i64 b = 0; b <= 80; ++b) {
            const Reference ref(a, b);
            const d::Zingl z(a, b);
            const std::size_t n = d::TraceWhole(z, states.data(), states.size());
            ASSERT_EQ(n, ref.states.size()) << a << " x " << b;
            for (std::size_t i = 0; i < n; ++i)
                ASSERT_TRUE(states[i].p == ref.states[i].p && states[i].q == ref.states[i].q) << a << " x " << b << " at " << i;
        }
}

struct Shapes {
    const char* name;
    int count;
    i64 largest;  // the longest side (a or b) drawn
};

void PrintTo(const Shapes& s, std::ostream* os) { *os << s.name; }

class TraceResume : public ::testing::TestWithParam<Shapes> {};

TEST_P(TraceResume, TakenUpAnywhereItIsThePlainTrace) {
    std::mt19937_64 random(unsigned(GetParam().largest));
    auto in = [&](i64 lo, i64 hi) { return std::uniform_int_distribution<i64>(lo, hi)(random); };
    int failures = 0;
    for (int i = 0; i < GetParam().count && failures < 5; ++i) {
        // Thin, flat and round ones; a + b at most the trace limit.
        i64 a = in(0, GetParam().largest), b = in(0, GetParam().largest);
        if (in(0, 3) == 0) (in(0, 1) ? a : b) = in(0, 5);
        if (a + b > 65536) b = 65536 - a;
        const Reference ref(a, b);
        const d::Zingl z(a, b);
        // Any state steps on to the rest of the trace.
        const std::size_t from = std::size_t(in(0, i64(ref.states.size()) - 1));
        const bool steps = FollowsToTheEnd(z, d::CursorAt(z, {ref.states[from].p, ref.states[from].q}), ref, from);
        EXPECT_TRUE(steps) << a << " x " << b << " from state " << from;
        // Taken up before corners near the trace and anywhere.
        for (int k = 0; k < 20; ++k) {
            const PlainState& s = ref.states[std::size_t(in(0, i64(ref.states.size()) - 1))];
            const d::TracePoint corner = in(0, 2) ? d::TracePoint{s.p + in(-3, 3), s.q + in(-3, 3)}
                                                  : d::TracePoint{in(-2, z.uMax + 2), in(-2, z.qMax + 2)};
            const d::TraceCursor c = d::ResumeBefore(z, corner);
            const long at = ref.IndexOf(c.p, c.q);
            const bool onTrace = at >= 0;
            // Before the first state at or beyond the corner, or the very first state.
            const bool before = c.p < corner.p || c.q < corner.q || at == 0;
            const bool ok = onTrace && before && FollowsToTheEnd(z, c, ref, std::size_t(at));
            EXPECT_TRUE(ok) << a << " x " << b << " corner " << corner.p << "," << corner.q << ": taken up at " << c.p
                            << "," << c.q << (onTrace ? "" : " off the trace") << (before ? "" : " beyond the corner");
            failures += !ok;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ellipses, TraceResume,
                         ::testing::Values(Shapes{"Small", 3000, 60}, Shapes{"Medium", 400, 3000},
                                           Shapes{"UpToTheLimit", 40, 65536}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
