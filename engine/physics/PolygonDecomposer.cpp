/*
 * Cuts outlines with holes into convex, counter-clockwise pieces with a limited number of corners.
 * Decompose cleans the paths, sorts them into solids and holes by nesting, and fixes their
 * winding; BridgeHoles then turns a solid and its holes into one outline, Triangulate cuts that
 * into triangles, and MergePieces joins triangles back into larger pieces. The later stages assume
 * counter-clockwise input, so the winding must be settled first. Triangles and pieces are index
 * lists into the same outline, which keeps the doubled points of a bridge apart although their
 * positions are equal.
 */
#include "engine/physics/PolygonDecomposer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <unordered_map>

namespace engine {

namespace {

// Double precision keeps the ear and bridge tests stable on long, thin outlines.
struct P {
    double x = 0.0;
    double y = 0.0;
};

P operator-(P a, P b)
{
    return {a.x - b.x, a.y - b.y};
}
double Cross(P a, P b)
{
    return a.x * b.y - a.y * b.x;
}
// The sign gives the turn at b on the way from a to c: positive is left, negative right, zero
// straight on. (0,0), (1,0), (1,1) gives 1. On a counter-clockwise outline a negative value marks
// a reflex corner.
double Cross3(P a, P b, P c)
{
    return Cross(b - a, c - b);
}
double Dist2(P a, P b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}
bool Same(P a, P b)
{
    // The limit is on the squared distance, so it stands for 1e-9 in length. It is meant for
    // copies of one point, unlike the coarser welding in CleanPath.
    return Dist2(a, b) <= 1e-18;
}

using Path = std::vector<P>;

// Shoelace sum: positive for counter-clockwise paths, negative for clockwise ones, and 0 for an
// empty path. Callers use the sign to tell the winding.
double Area(const Path& path)
{
    double sum = 0.0;
    for (size_t i = 0; i < path.size(); ++i) {
        const P& a = path[i];
        const P& b = path[(i + 1) % path.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum * 0.5;
}

Path ToP(const std::vector<Vec2>& path)
{
    Path out;
    out.reserve(path.size());
    for (const Vec2& v : path) {
        // Points with NaN or infinite coordinates are dropped, since they would spoil every area
        // and turn computed from them.
        if (std::isfinite(v.x) && std::isfinite(v.y)) {
            out.push_back({v.x, v.y});
        }
    }
    return out;
}

std::vector<Vec2> ToVec(const Path& path)
{
    std::vector<Vec2> out;
    out.reserve(path.size());
    for (const P& p : path) {
        out.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y));
    }
    return out;
}

// Drops welded points, then collinear points and spikes, until nothing changes.
Path CleanPath(Path path)
{
    const double weld2 =
        static_cast<double>(PolygonDecomposer::WeldDistance) * PolygonDecomposer::WeldDistance;
    Path welded;
    // Each point is compared with the last one kept, not with its input neighbour, so a run of
    // tiny steps still yields a point once it has moved far enough.
    for (const P& p : path) {
        if (welded.empty() || Dist2(welded.back(), p) > weld2) {
            welded.push_back(p);
        }
    }
    // The ring closes by itself, so a path that repeats its first point at the end loses the
    // repeat here.
    while (welded.size() > 1 && Dist2(welded.front(), welded.back()) <= weld2) {
        welded.pop_back();
    }
    bool changed = true;
    // Removing a point gives its neighbours new lines to be measured against, so a corner already
    // passed can become straight. Passes repeat until one removes nothing.
    while (changed && welded.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < welded.size() && welded.size() >= 3; ++i) {
            const P& a = welded[(i + welded.size() - 1) % welded.size()];
            const P& b = welded[i];
            const P& c = welded[(i + 1) % welded.size()];
            const double base = std::sqrt(Dist2(a, c));
            // Twice the triangle's area divided by its base is the height of b over the line. For
            // a (0,0), c (4,0) and b (2, 5e-7) that is 2e-6 / 4 = 5e-7, below the limit, so b
            // goes.
            const double twiceArea = std::fabs(Cross(b - a, c - a));
            // Distance of b from the line a-c; a spike (c back on a) has no base at all.
            if (base <= 1e-12 || twiceArea / base <= 1e-6) {
                welded.erase(welded.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                // The next point has moved into slot i, so the index steps back to test it. At i =
                // 0 the unsigned value wraps round and the loop's increment brings it back to 0.
                --i;
            }
        }
    }
    // Fewer than three points enclose nothing; an empty path is the signal for that.
    if (welded.size() < 3) {
        welded.clear();
    }
    return welded;
}

// Counts the edges crossed by a ray going right from p; an odd count means inside. An empty path
// gives false because the loop does not run.
bool PointInPath(P p, const Path& path)
{
    bool inside = false;
    for (size_t i = 0, j = path.size() - 1; i < path.size(); j = i++) {
        const P& a = path[i];
        const P& b = path[j];
        // Comparing one end strictly and the other not counts a corner shared by two edges once.
        // It also skips horizontal edges, so the division below cannot be by zero.
        if ((a.y > p.y) != (b.y > p.y)) {
            const double x = (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x;
            if (p.x < x) {
                inside = !inside;
            }
        }
    }
    return inside;
}

// True when segments p1-p2 and q1-q2 cross at a point interior to both.
bool ProperlyIntersect(P p1, P p2, P q1, P q2)
{
    const double d1 = Cross(p2 - p1, q1 - p1);
    const double d2 = Cross(p2 - p1, q2 - p1);
    const double d3 = Cross(q2 - q1, p1 - q1);
    const double d4 = Cross(q2 - q1, p2 - q1);
    // Each segment must have its ends clearly on opposite sides of the other. Segments that merely
    // touch or lie along each other do not count as crossing.
    const double eps = 1e-12;
    return ((d1 > eps && d2 < -eps) || (d1 < -eps && d2 > eps)) &&
           ((d3 > eps && d4 < -eps) || (d3 < -eps && d4 > eps));
}

bool SegmentHitsPath(P a, P b, const Path& path)
{
    for (size_t i = 0; i < path.size(); ++i) {
        const P& c = path[i];
        const P& d = path[(i + 1) % path.size()];
        // Edges that start or end at one of the bridge's own ends meet it there by design. They
        // are recognized by position, so both copies of a point doubled by an earlier bridge are
        // covered.
        if (Same(c, a) || Same(c, b) || Same(d, a) || Same(d, b)) {
            continue;
        }
        if (ProperlyIntersect(a, b, c, d)) {
            return true;
        }
    }
    return false;
}

// Joins each hole (clockwise) into its outer outline (counter-clockwise) through a zero-width bridge.
Path BridgeHoles(const Path& outer, std::vector<Path> holes)
{
    // Holes are joined from the rightmost inwards. Each one becomes part of the merged outline, so
    // a later hole may bridge to an earlier one instead of having to reach round it.
    std::sort(holes.begin(), holes.end(), [](const Path& a, const Path& b) {
        auto maxX = [](const Path& p) {
            double m = -std::numeric_limits<double>::infinity();
            for (const P& v : p) {
                m = std::max(m, v.x);
            }
            return m;
        };
        return maxX(a) > maxX(b);
    });
    Path merged = outer;
    for (size_t h = 0; h < holes.size(); ++h) {
        const Path& hole = holes[h];
        // m becomes the index of the hole's rightmost point, where its bridge starts. Holes must
        // not be empty; Decompose passes only paths with at least three points.
        size_t m = 0;
        for (size_t i = 1; i < hole.size(); ++i) {
            if (hole[i].x > hole[m].x) {
                m = i;
            }
        }
        const P mp = hole[m];
        std::vector<size_t> order(merged.size());
        for (size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        std::sort(order.begin(), order.end(),
                  [&](size_t a, size_t b) { return Dist2(merged[a], mp) < Dist2(merged[b], mp); });
        // Candidates are tried from the nearest outwards, so the first that passes gives the
        // shortest usable bridge. If none passes, the nearest point is used anyway and the hole is
        // still joined.
        size_t chosen = order.front();
        for (size_t candidate : order) {
            const P cp = merged[candidate];
            bool blocked = SegmentHitsPath(mp, cp, merged);
            // Holes before h are already part of the merged outline tested above, so only this
            // hole and the ones still waiting need checking.
            for (size_t k = h; k < holes.size() && !blocked; ++k) {
                blocked = SegmentHitsPath(mp, cp, holes[k]);
            }
            // A segment can cross no edge and still lie outside the solid, for instance between
            // the two tips of a notch. Testing its midpoint against the outer path and all the
            // holes rules that out.
            const P mid{(mp.x + cp.x) * 0.5, (mp.y + cp.y) * 0.5};
            if (!blocked && PointInPath(mid, outer)) {
                bool inHole = false;
                for (const Path& other : holes) {
                    inHole = inHole || PointInPath(mid, other);
                }
                if (!inHole) {
                    chosen = candidate;
                    break;
                }
            }
        }
        Path next;
        next.reserve(merged.size() + hole.size() + 2);
        next.insert(next.end(), merged.begin(), merged.begin() + static_cast<std::ptrdiff_t>(chosen) + 1);
        // The hole is walked once round from m and back to m, then the chosen point is repeated,
        // so both bridge ends occur twice. With outline o0..o3, chosen 1, and hole h0..h2 with m
        // 2, the result is o0 o1 h2 h0 h1 h2 o1 o2 o3: 4 + 3 + 2 points.
        for (size_t i = 0; i <= hole.size(); ++i) {
            next.push_back(hole[(m + i) % hole.size()]);
        }
        next.push_back(merged[chosen]);
        next.insert(next.end(), merged.begin() + static_cast<std::ptrdiff_t>(chosen) + 1, merged.end());
        merged = std::move(next);
    }
    return merged;
}

bool InTriangle(P p, P a, P b, P c)
{
    // Expects a, b, c counter-clockwise. The slightly negative limit counts points on an edge as
    // inside, so such a point blocks an ear.
    const double eps = -1e-12;
    return Cross(b - a, p - a) >= eps && Cross(c - b, p - b) >= eps && Cross(a - c, p - c) >= eps;
}

// A triangle of the outline, as indices of its points, counter-clockwise.
struct Tri {
    uint32_t a;
    uint32_t b;
    uint32_t c;
};

// Turns at or below this count as not convex (straight or reflex).
constexpr double ConvexTurn = 1e-14;

// Ear clipping over a linked ring: only reflex corners can lie inside an ear, so the test looks at
// those alone; clipping makes corners only more convex, so the reflex list only shrinks.
std::vector<Tri> Triangulate(const Path& poly)
{
    const size_t n = poly.size();
    std::vector<Tri> triangles;
    if (n < 3) {
        return triangles;
    }
    // A simple outline of n points yields n - 2 triangles; the early return above keeps this
    // subtraction from wrapping.
    triangles.reserve(n - 2);
    std::vector<uint32_t> prev(n);
    std::vector<uint32_t> next(n);
    std::vector<char> reflex(n, 0);
    std::vector<char> removed(n, 0);
    // The outline becomes a doubly linked ring of indices, so clipping a corner only changes two
    // links and moves no points.
    for (size_t i = 0; i < n; ++i) {
        prev[i] = static_cast<uint32_t>((i + n - 1) % n);
        next[i] = static_cast<uint32_t>((i + 1) % n);
    }
    // Reads the current links, so the same corner can give another result once a neighbour has
    // been clipped.
    auto turn = [&](uint32_t i) { return Cross3(poly[prev[i]], poly[i], poly[next[i]]); };
    std::vector<uint32_t> reflexList;
    for (uint32_t i = 0; i < n; ++i) {
        if (turn(i) <= ConvexTurn) {
            reflex[i] = 1;
            reflexList.push_back(i);
        }
    }
    // Counts list entries that are clipped or no longer reflex. They stay in reflexList and are
    // skipped by isEar until enough gather for one sweep.
    size_t staleReflex = 0;
    auto isEar = [&](uint32_t i) {
        const uint32_t ia = prev[i];
        const uint32_t ic = next[i];
        const P& a = poly[ia];
        const P& b = poly[i];
        const P& c = poly[ic];
        const double minX = std::min({a.x, b.x, c.x});
        const double maxX = std::max({a.x, b.x, c.x});
        const double minY = std::min({a.y, b.y, c.y});
        const double maxY = std::max({a.y, b.y, c.y});
        for (uint32_t r : reflexList) {
            if (removed[r] || !reflex[r] || r == ia || r == i || r == ic) {
                continue;
            }
            const P& q = poly[r];
            // Comparing with the triangle's bounds rejects most distant points before the three
            // cross products are needed.
            if (q.x < minX || q.x > maxX || q.y < minY || q.y > maxY) {
                continue;
            }
            // Bridge points repeat an outline point; touching a corner does not block the ear.
            if (Same(q, a) || Same(q, b) || Same(q, c)) {
                continue;
            }
            if (InTriangle(q, a, b, c)) {
                return false;
            }
        }
        return true;
    };
    auto clip = [&](uint32_t i) {
        const uint32_t ia = prev[i];
        const uint32_t ic = next[i];
        // A corner without positive area still leaves the ring but gives no triangle, which
        // happens when a forced clip takes a straight or reflex corner.
        if (Cross3(poly[ia], poly[i], poly[ic]) > 0.0) {
            triangles.push_back({ia, i, ic});
        }
        removed[i] = 1;
        if (reflex[i]) {
            ++staleReflex;
        }
        next[ia] = ic;
        prev[ic] = ia;
        // Only the two neighbours get a new turn. The links must be updated before this, because
        // turn reads them.
        for (uint32_t j : {ia, ic}) {
            const bool nowReflex = turn(j) <= ConvexTurn;
            if (reflex[j] && !nowReflex) {
                reflex[j] = 0;
                ++staleReflex;
            } else if (!reflex[j] && nowReflex) {
                reflex[j] = 1; // only after a forced clip
                reflexList.push_back(j);
            }
        }
        // Sweeping only when more than half the list is stale spreads the cost over many clips: 40
        // stale of 70 triggers it, 40 of 90 does not.
        if (staleReflex > 32 && staleReflex * 2 > reflexList.size()) {
            std::erase_if(reflexList, [&](uint32_t r) { return removed[r] || !reflex[r]; });
            staleReflex = 0;
        }
    };
    size_t remaining = n;
    uint32_t i = 0;
    size_t misses = 0;
    while (remaining > 3) {
        // The convexity flag is tested first because it is cheap, and because isEar's triangle
        // test needs a counter-clockwise corner.
        if (!reflex[i] && isEar(i)) {
            const uint32_t after = next[i];
            clip(i);
            --remaining;
            misses = 0;
            i = after;
            continue;
        }
        i = next[i];
        // misses counts the corners refused since the last clip. When it reaches the number
        // remaining, the whole ring has been tried without an ear. Every round of this kind ends
        // in a forced clip, so the loop is bound to finish.
        if (++misses < remaining) {
            continue;
        }
        // Rounding can leave no clean ear; the most convex corner keeps the clipping going.
        uint32_t best = i;
        double bestTurn = -std::numeric_limits<double>::infinity();
        uint32_t k = i;
        for (size_t step = 0; step < remaining; ++step, k = next[k]) {
            const double t = turn(k);
            if (t > bestTurn) {
                bestTurn = t;
                best = k;
            }
        }
        // Continues after the clipped corner, since best itself is no longer in the ring.
        i = next[best];
        clip(best);
        --remaining;
        misses = 0;
    }
    // The last three corners form the final triangle. A three-point outline skips the loop and
    // gets its only triangle here.
    const uint32_t a = prev[i];
    const uint32_t c = next[i];
    if (Cross3(poly[a], poly[i], poly[c]) > 0.0) {
        triangles.push_back({a, i, c});
    }
    return triangles;
}

// Straight corners pass, and the small tolerance absorbs rounding. Only right turns are refused,
// so a clockwise path with real corners fails, and callers make sure of the winding first.
bool Convex(const Path& path)
{
    for (size_t i = 0; i < path.size(); ++i) {
        const P& a = path[i];
        const P& b = path[(i + 1) % path.size()];
        const P& c = path[(i + 2) % path.size()];
        if (Cross3(a, b, c) < -1e-12) {
            return false;
        }
    }
    return true;
}

// Joins two convex pieces (index rings) across their shared edge u-v; empty when the union would not
// be convex or would have more than maxVertices corners (straight corners are dropped).
std::vector<uint32_t> TryMerge(const Path& poly, const std::vector<uint32_t>& first,
                               const std::vector<uint32_t>& second, uint32_t u, uint32_t v,
                               size_t maxVertices)
{
    const size_t n = first.size();
    const size_t m = second.size();
    // The value n means the edge was not found; j below uses m in the same way.
    size_t i = n;
    for (size_t k = 0; k < n; ++k) {
        const uint32_t x = first[k];
        const uint32_t y = first[(k + 1) % n];
        if ((x == u && y == v) || (x == v && y == u)) {
            i = k;
            break;
        }
    }
    if (i == n) {
        return {}; // a corner of the edge was dropped earlier
    }
    const uint32_t x = first[i];
    const uint32_t y = first[(i + 1) % n];
    size_t j = m;
    for (size_t k = 0; k < m; ++k) {
        // Both rings run counter-clockwise, so an edge they share goes from x to y in the first
        // and from y to x in the second.
        if (second[k] == y && second[(k + 1) % m] == x) {
            j = k;
            break;
        }
    }
    if (j == m) {
        return {};
    }
    std::vector<uint32_t> merged;
    // The two ends of the shared edge occur in both rings and are kept once. Rings 0 1 2 and 0 2 3
    // sharing edge 0-2 become 0 1 2 3: 3 + 3 - 2 corners.
    merged.reserve(n + m - 2);
    for (size_t k = 0; k < n; ++k) {
        merged.push_back(first[(i + 1 + k) % n]); // y ... x
    }
    // Starts at 2 because the first two entries from j are y and x, which are already in the
    // merged ring.
    for (size_t k = 2; k < m; ++k) {
        merged.push_back(second[(j + k) % m]);
    }
    // Drop straight corners, then test the rest.
    for (size_t k = 0; k < merged.size() && merged.size() > 3;) {
        const P& a = poly[merged[(k + merged.size() - 1) % merged.size()]];
        const P& b = poly[merged[k]];
        const P& c = poly[merged[(k + 1) % merged.size()]];
        // A cross product grows with the square of the lengths, so the tolerance scales with the
        // squared distance from a to c, but does not fall below 1e-12 for small shapes.
        if (std::fabs(Cross3(a, b, c)) <= 1e-12 * std::max(1.0, Dist2(a, c))) {
            merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(k));
        } else {
            ++k;
        }
    }
    // Counted after straight corners are gone, so they do not use up the allowance.
    if (merged.size() > maxVertices) {
        return {};
    }
    // Only the two ends of the removed edge can have turned reflex, but the whole ring is tested,
    // which also covers corners changed by dropping points.
    for (size_t k = 0; k < merged.size(); ++k) {
        const P& a = poly[merged[k]];
        const P& b = poly[merged[(k + 1) % merged.size()]];
        const P& c = poly[merged[(k + 2) % merged.size()]];
        if (Cross3(a, b, c) < -1e-12) {
            return {};
        }
    }
    return merged;
}

// Hertel-Mehlhorn: removes diagonals of the triangulation, in the order they were made, wherever
// the two pieces they part join into one convex piece small enough. Linear in the triangle count.
std::vector<Path> MergePieces(const Path& poly, const std::vector<Tri>& triangles, size_t maxVertices)
{
    const size_t count = triangles.size();
    std::vector<std::vector<uint32_t>> pieces(count);
    std::vector<uint32_t> owner(count);
    for (size_t t = 0; t < count; ++t) {
        pieces[t] = {triangles[t].a, triangles[t].b, triangles[t].c};
        owner[t] = static_cast<uint32_t>(t);
    }
    // Finds the piece that now holds a triangle by following owners up to an entry that owns
    // itself. Shortening the chain on the way keeps later lookups quick.
    auto find = [&owner](uint32_t t) {
        while (owner[t] != t) {
            owner[t] = owner[owner[t]];
            t = owner[t];
        }
        return t;
    };
    // Edges shared by two triangles are the diagonals; outline edges (bridges included, whose two
    // sides use different copies of their points) belong to one triangle only.
    struct Diagonal {
        uint32_t u;
        uint32_t v;
        uint32_t first;
        uint32_t second;
    };
    std::vector<Diagonal> diagonals;
    diagonals.reserve(count);
    std::unordered_map<uint64_t, uint32_t> sides;
    sides.reserve(count * 3);
    for (size_t t = 0; t < count; ++t) {
        const uint32_t corner[3] = {triangles[t].a, triangles[t].b, triangles[t].c};
        for (int e = 0; e < 3; ++e) {
            const uint32_t u = corner[e];
            const uint32_t v = corner[(e + 1) % 3];
            // The smaller index goes in the upper half, so an edge has one key whichever way it is
            // walked: 5-2 and 2-5 both give 2 above and 5 below.
            const uint64_t key = (static_cast<uint64_t>(std::min(u, v)) << 32) | std::max(u, v);
            // The first triangle on an edge registers it. When a second one meets the same key,
            // the edge lies between two triangles and becomes a diagonal.
            auto [it, fresh] = sides.try_emplace(key, static_cast<uint32_t>(t));
            if (!fresh) {
                diagonals.push_back({u, v, it->second, static_cast<uint32_t>(t)});
            }
        }
    }
    for (const Diagonal& d : diagonals) {
        // Diagonals name the original triangles, whose pieces may have been merged since, so the
        // current owners are looked up first.
        const uint32_t a = find(d.first);
        const uint32_t b = find(d.second);
        // Both sides already belong to one piece, joined across other diagonals, so there is
        // nothing left to remove.
        if (a == b) {
            continue;
        }
        std::vector<uint32_t> merged = TryMerge(poly, pieces[a], pieces[b], d.u, d.v, maxVertices);
        // A refused merge leaves both pieces untouched, and this diagonal is not tried again.
        if (merged.empty()) {
            continue;
        }
        pieces[a] = std::move(merged);
        // The emptied piece is passed over when the results are collected, and its owner entry
        // leads later lookups to a.
        pieces[b].clear();
        owner[b] = a;
    }
    std::vector<Path> out;
    for (const auto& piece : pieces) {
        if (piece.empty()) {
            continue;
        }
        Path p;
        p.reserve(piece.size());
        for (uint32_t index : piece) {
            p.push_back(poly[index]);
        }
        out.push_back(std::move(p));
    }
    return out;
}

} // namespace

float PolygonDecomposer::SignedArea(const std::vector<Vec2>& path)
{
    return static_cast<float>(Area(ToP(path)));
}

bool PolygonDecomposer::IsConvexCounterClockwise(const std::vector<Vec2>& path)
{
    const Path p = ToP(path);
    // The count is checked first because Convex finds no right turn in an empty path and would
    // accept it.
    return p.size() >= 3 && Area(p) > 0.0 && Convex(p);
}

std::vector<Vec2> PolygonDecomposer::Clean(const std::vector<Vec2>& path)
{
    return ToVec(CleanPath(ToP(path)));
}

std::vector<std::vector<Vec2>> PolygonDecomposer::Decompose(const std::vector<std::vector<Vec2>>& paths,
                                                            int maxVertices)
{
    // A piece needs at least three corners, so smaller limits are raised to 3; otherwise every
    // piece would be refused below.
    const size_t maxCount = static_cast<size_t>(std::max(3, maxVertices));
    std::vector<Path> cleaned;
    for (const auto& path : paths) {
        Path p = CleanPath(ToP(path));
        // Paths with hardly any area are left out before nesting is worked out, so they neither
        // become pieces nor shift the depth of others.
        if (p.size() >= 3 && std::fabs(Area(p)) >= MinPieceArea) {
            cleaned.push_back(std::move(p));
        }
    }
    // Even-odd nesting: a path's depth is how many other paths contain it.
    std::vector<int> depth(cleaned.size(), 0);
    for (size_t i = 0; i < cleaned.size(); ++i) {
        for (size_t j = 0; j < cleaned.size(); ++j) {
            // Only the first point of a path is tested, so paths are expected to nest without
            // crossing. An outer path gets depth 0, a ring inside it 1, and an island within that
            // 2.
            if (i != j && PointInPath(cleaned[i][0], cleaned[j])) {
                ++depth[i];
            }
        }
    }
    std::vector<std::vector<Path>> holesOf(cleaned.size());
    for (size_t i = 0; i < cleaned.size(); ++i) {
        // Odd depth is a hole, even depth is solid, so an island inside a hole is solid again. The
        // winding given by the caller does not matter: solids are turned counter-clockwise and
        // holes clockwise, as BridgeHoles needs.
        const bool hole = depth[i] % 2 == 1;
        if (hole != (Area(cleaned[i]) < 0.0)) {
            std::reverse(cleaned[i].begin(), cleaned[i].end());
        }
        if (!hole) {
            continue;
        }
        size_t parent = cleaned.size();
        for (size_t j = 0; j < cleaned.size(); ++j) {
            // The parent is the containing path exactly one level up; should several qualify, the
            // smallest wins.
            if (depth[j] == depth[i] - 1 && PointInPath(cleaned[i][0], cleaned[j]) &&
                (parent == cleaned.size() ||
                 std::fabs(Area(cleaned[j])) < std::fabs(Area(cleaned[parent])))) {
                parent = j;
            }
        }
        if (parent < cleaned.size()) {
            holesOf[parent].push_back(cleaned[i]);
        }
    }
    std::vector<std::vector<Vec2>> result;
    for (size_t i = 0; i < cleaned.size(); ++i) {
        // Holes are consumed through their parent and make no pieces of their own.
        if (depth[i] % 2 == 1) {
            continue;
        }
        std::vector<Path> pieces;
        // A convex outline that has no holes and fits the limit is already a finished piece, so
        // cutting and merging are skipped.
        if (holesOf[i].empty() && cleaned[i].size() <= maxCount && Convex(cleaned[i])) {
            pieces.push_back(cleaned[i]);
        } else {
            const Path outline = holesOf[i].empty() ? cleaned[i] : BridgeHoles(cleaned[i], holesOf[i]);
            pieces = MergePieces(outline, Triangulate(outline), maxCount);
        }
        for (const Path& piece : pieces) {
            // Joined pieces can still contain points that are nearly straight or too close
            // together, so each is cleaned again. Slivers below the minimum area are then dropped,
            // and testing the signed area also guarantees counter-clockwise results.
            Path p = CleanPath(piece);
            if (p.size() >= 3 && p.size() <= maxCount && Area(p) >= MinPieceArea) {
                result.push_back(ToVec(p));
            }
        }
    }
    return result;
}

} // namespace engine
