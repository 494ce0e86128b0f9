// Where a traced arc begins and ends, and which stretches of each pass it
// covers (the rule is described in raster_arc.cpp).
#pragma once

#include <cstddef>
#include <type_traits>

#include "platform/raster/raster_arc_traces.h"

namespace raster::detail {

template <class Place>
struct Stretch {
    Place from, to;
    bool empty;
};

// What an arc is found to be: its two ends and, for each pass, one or two
// stretches of the trace (in the trace's order).
template <class Place>
struct FoundArc {
    Point first, last;
    bool any;  // false: only the line to the first pixel is drawn
    Stretch<Place> parts[4][2];
};

template <class Trace>
struct ArcFinder {
    using Place = typename Trace::Place;
    using Piece = Stretch<Place>;
    const Sweep& s;
    const Ellipse& e;
    const Trace& trace;
    Place head, tail;
    mutable RayTest<i64> pastTests[4], shortTests[4];  // filled where the passes are searched one by one
    std::size_t interiorFrom = 0, interiorTo = 0;  // a whole trace's states off both axes

    ArcFinder(const Sweep& sweep, const Ellipse& ellipse, const Trace& t)
        : s(sweep), e(ellipse), trace(t), head(t.First()), tail(t.Last()) {
        if constexpr (std::is_same_v<Trace, WholeTrace>) {
            // The middle row's run opens the trace, the middle column's closes it; both are short.
            interiorTo = trace.count;
            while (interiorFrom < interiorTo && trace.states[interiorFrom].q == 0) ++interiorFrom;
            while (interiorTo > interiorFrom && trace.states[interiorTo - 1].p >= e.uMax) --interiorTo;
        }
    }

    Place Opening(const Pass& pass) const { return pass.forward ? head : tail; }  // in the sweep's order
    Place Closing(const Pass& pass) const { return pass.forward ? tail : head; }
    // Copies on the axes, where directions may lie in other half-turns, take the whole rule.
    bool OnAxis(TracePoint st) const { return st.q == 0 || st.p == e.uMax; }
    bool Past(int j, const Pass& pass, TracePoint st) const {
        if (!OnAxis(st)) return pastTests[j](e.uMax - st.p, st.q);
        return PastStart<i64>(s, QuadrantOf(e, pass.quadrant).Direction(st), pass.closing);
    }
    bool Short(int j, const Pass& pass, TracePoint st) const {
        if (!OnAxis(st)) return shortTests[j](e.uMax - st.p, st.q);
        return ShortOfEnd<i64>(s, QuadrantOf(e, pass.quadrant).Direction(st), pass.closing);
    }
    Point PixelAt(int j, Place place) const {
        const QuadrantOf quadrant(e, PassOf(s, j).quadrant);
        const TracePoint st = trace.At(place);
        return {int(quadrant.X(st)), int(quadrant.Y(st))};
    }

    // The quadrant a ray points into, -1 when it lies along an axis.
    static int QuadrantOfRay(Vec r) {
        if (r.x == 0 || r.y == 0) return -1;
        return r.y > 0 ? (r.x > 0 ? 0 : 1) : (r.x < 0 ? 2 : 3);
    }
    // The first index in [lo, hi) where f holds, hi if none; f turns from
    // false to true once. The halving takes no branch on f: which way it
    // goes is as good as random.
    template <class F>
    static std::size_t FirstTrue(std::size_t lo, std::size_t hi, F&& f) {
        if (lo >= hi) return lo;
        for (std::size_t n = hi - lo; n > 1;) {
            const std::size_t half = n / 2;
            lo += f(lo + half - 1) ? 0 : half;
            n -= half;
        }
        return lo + (f(lo) ? 0 : 1);
    }

    // A whole trace and a ray strictly inside a quadrant: the ray lies
    // strictly inside that quadrant's pass, after the axis copies that open
    // it and before those that close it, and only the copies in between
    // (states [r, c), off both axes) need the ray's linear test: f(tests,
    // forward, r, c) searches them. False for the others.
    template <class F>
    bool WithinPass(const Vec& ray, int& pass, Place& at, F&& f) const {
        if constexpr (std::is_same_v<Trace, WholeTrace>) {
            const int quadrant = QuadrantOfRay(ray);
            if (quadrant < 0) return false;
            pass = s.clockwise ? quadrant : 3 - quadrant;
            at = f(pass, PassOf(s, pass).forward, interiorFrom, interiorTo);
            return true;
        } else {
            (void)ray, (void)pass, (void)at, (void)f;
            return false;
        }
    }
    template <class Test>
    auto At(const Test& test) const {
        return [&](auto i) { return test(e.uMax - trace.At(i).p, trace.At(i).q); };
    }

    // The first copy past the start ray: in pass startPass (4: none), at startAt.
    void FindStart(int& startPass, Place& startAt) const {
        // Along the trace: false then true forward, true then false backward.
        auto within = [&](int j, bool forward, auto r, auto c) {
            const RayTest<i64> test = RayTest<i64>::Past(s, PassOf(s, j).quadrant);
            const auto past = At(test);
            return forward ? FirstTrue(r, c, past) : FirstTrue(r, c, [&](auto i) { return !past(i); }) - 1;
        };
        if (WithinPass(s.startRay, startPass, startAt, within)) return;
        for (int j = 0; j < 4; ++j) pastTests[j] = RayTest<i64>::Past(s, PassOf(s, j).quadrant);
        startPass = 4;
        startAt = head;
        for (int j = 0; j < 4 && startPass == 4; ++j) {
            const Pass pass = PassOf(s, j);
            if (!Past(j, pass, trace.At(Closing(pass)))) continue;
            startPass = j;
            startAt = Opening(pass);
            if (Past(j, pass, trace.At(startAt))) break;
            Place before, at;
            trace.Change([&](TracePoint st) { return Past(j, pass, st); }, s.startRay, before, at);
            startAt = pass.forward ? at : before;
        }
    }

    // The first copy not short of the end ray: in pass endPass (4: none);
    // the last one short of it in that pass, unless the pass opens with it.
    void FindEnd(int& endPass, bool& endOpens, Place& endLast) const {
        // Along the trace: true then false forward, false then true backward.
        auto within = [&](int j, bool forward, auto r, auto c) {
            const RayTest<i64> test = RayTest<i64>::Short(s, PassOf(s, j).quadrant);
            const auto shortOf = At(test);
            return forward ? FirstTrue(r, c, [&](auto i) { return !shortOf(i); }) - 1 : FirstTrue(r, c, shortOf);
        };
        endOpens = false;
        if (WithinPass(s.endRay, endPass, endLast, within)) return;
        for (int j = 0; j < 4; ++j) shortTests[j] = RayTest<i64>::Short(s, PassOf(s, j).quadrant);
        endPass = 4;
        endLast = head;
        for (int j = 0; j < 4 && endPass == 4; ++j) {
            const Pass pass = PassOf(s, j);
            if (Short(j, pass, trace.At(Closing(pass)))) continue;
            endPass = j;
            endOpens = !Short(j, pass, trace.At(Opening(pass)));
            if (endOpens) break;
            Place before, at;
            trace.Change([&](TracePoint st) { return Short(j, pass, st); }, s.endRay, before, at);
            endLast = pass.forward ? before : at;
        }
    }

    // The general trace, whose directions turn strictly one way within a pass.
    FoundArc<Place> Turning() const {
        int startPass, endPass;
        Place startAt, endLast;
        bool endOpens;
        FindStart(startPass, startAt);
        FindEnd(endPass, endOpens, endLast);

        const Piece none{head, head, true}, all{head, tail, false};
        auto pastPart = [&](int j, const Pass& pass) {
            if (j != startPass) return j > startPass ? all : none;
            return pass.forward ? Piece{startAt, tail, false} : Piece{head, startAt, false};
        };
        auto shortPart = [&](int j, const Pass& pass) {
            if (j != endPass) return j < endPass ? all : none;
            if (endOpens) return none;
            return pass.forward ? Piece{head, endLast, false} : Piece{endLast, tail, false};
        };
        FoundArc<Place> arc;
        arc.any = false;
        for (int j = 0; j < 4; ++j) {
            const Pass pass = PassOf(s, j);
            const Piece a = pastPart(j, pass), b = shortPart(j, pass);
            if (s.wraps) {
                arc.parts[j][0] = a;
                arc.parts[j][1] = b;
            } else {
                const Place from = trace.Earlier(a.from, b.from) ? b.from : a.from;
                const Place to = trace.Earlier(a.to, b.to) ? a.to : b.to;
                arc.parts[j][0] = {from, to, a.empty || b.empty || trace.Earlier(to, from)};
                arc.parts[j][1] = none;
            }
            arc.any = arc.any || !arc.parts[j][0].empty || !arc.parts[j][1].empty;
        }
        arc.first = startPass < 4 ? PixelAt(startPass, startAt) : PixelAt(0, Opening(PassOf(s, 0)));
        arc.last = arc.first;
        if (arc.any) {
            if (endPass < 4 && !endOpens)
                arc.last = PixelAt(endPass, endLast);
            else {
                const int j = endPass < 4 && endPass > 0 ? endPass - 1 : 3;
                arc.last = PixelAt(j, Closing(PassOf(s, j)));
            }
        }
        return arc;
    }

    // A trace along one row or column (width or height at most 2). All its
    // pixels have one direction but one, the pixel with no folded offset,
    // at one end: each pass is that pixel and the run of the others, and
    // each of them is wholly on the arc or off it.
    FoundArc<Place> Straight() const {
        struct Member {
            int pass, order;
            Piece run;  // along the trace
            bool past, on;
        };
        Member members[8];
        int count = 0;
        const bool column = e.uMax == 0;  // else a row; the odd pixel opens a column's trace, ends a row's
        const Place odd = column ? head : tail;
        const bool runEmpty = !trace.Earlier(head, tail);
        for (int j = 0; j < 4; ++j) {
            const Pass pass = PassOf(s, j);
            const Piece oddPiece{odd, odd, false};
            const Piece run = column ? Piece{trace.Next(head), tail, runEmpty} : Piece{head, trace.Before(tail), runEmpty};
            const bool oddFirst = column == pass.forward;  // in the sweep's order
            const Piece pieces[2] = {oddFirst ? oddPiece : run, oddFirst ? run : oddPiece};
            for (int k = 0; k < 2; ++k) {
                if (pieces[k].empty) continue;
                Member& m = members[count++];
                m.pass = j;
                m.order = k;
                m.run = pieces[k];
                const TracePoint st = trace.At(pieces[k].from);
                m.past = PastStart<i64>(s, QuadrantOf(e, pass.quadrant).Direction(st), pass.closing);
                m.on = m.past == s.wraps ? m.past
                                         : ShortOfEnd<i64>(s, QuadrantOf(e, pass.quadrant).Direction(st), pass.closing);
            }
        }
        auto key = [](const Member& m) { return (m.past ? 0 : 8) + 2 * m.pass + m.order; };
        auto firstOf = [&](const Member& m) {
            return PixelAt(m.pass, PassOf(s, m.pass).forward ? m.run.from : m.run.to);
        };
        auto lastOf = [&](const Member& m) {
            return PixelAt(m.pass, PassOf(s, m.pass).forward ? m.run.to : m.run.from);
        };
        FoundArc<Place> arc;
        const Piece none{head, head, true};
        const Member* first = nullptr;
        const Member* last = nullptr;
        const Member* after = nullptr;  // first of all, when none is on the arc
        for (int j = 0; j < 4; ++j) arc.parts[j][0] = arc.parts[j][1] = none;
        for (int i = 0; i < count; ++i) {
            const Member& m = members[i];
            if (!after || key(m) < key(*after)) after = &m;
            if (!m.on) continue;
            arc.parts[m.pass][m.order] = m.run;
            if (!first || key(m) < key(*first)) first = &m;
            if (!last || key(m) > key(*last)) last = &m;
        }
        arc.any = first != nullptr;
        arc.first = firstOf(arc.any ? *first : *after);
        arc.last = arc.any ? lastOf(*last) : arc.first;
        return arc;
    }
};

}  // namespace raster::detail
