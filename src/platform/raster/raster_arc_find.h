// Where a traced arc begins and ends, and which stretches of each pass it
// covers (the rule is described in raster_arc.cpp).
#pragma once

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
    RayTest<i64> pastTests[4], shortTests[4];

    ArcFinder(const Sweep& sweep, const Ellipse& ellipse, const Trace& t)
        : s(sweep), e(ellipse), trace(t), head(t.First()), tail(t.Last()) {
        for (int j = 0; j < 4; ++j) {
            pastTests[j] = RayTest<i64>::Past(s, PassOf(s, j).quadrant);
            shortTests[j] = RayTest<i64>::Short(s, PassOf(s, j).quadrant);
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

    // The general trace, whose directions turn strictly one way within a pass.
    FoundArc<Place> Turning() const {
        // The first copy past the start ray: in pass startPass (4: none), at startAt.
        int startPass = 4;
        Place startAt = head;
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
        // The first copy not short of the end ray: in pass endPass (4: none);
        // the last one short of it in that pass, unless the pass opens with it.
        int endPass = 4;
        bool endOpens = false;
        Place endLast = head;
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
