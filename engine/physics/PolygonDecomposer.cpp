#include "engine/physics/PolygonDecomposer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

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
    return Dist2(a, b) <= 1e-18;
}

using Path = std::vector<P>;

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
    for (const P& p : path) {
        if (welded.empty() || Dist2(welded.back(), p) > weld2) {
            welded.push_back(p);
        }
    }
    while (welded.size() > 1 && Dist2(welded.front(), welded.back()) <= weld2) {
        welded.pop_back();
    }
    bool changed = true;
    while (changed && welded.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < welded.size() && welded.size() >= 3; ++i) {
            const P& a = welded[(i + welded.size() - 1) % welded.size()];
            const P& b = welded[i];
            const P& c = welded[(i + 1) % welded.size()];
            const double base = std::sqrt(Dist2(a, c));
            const double twiceArea = std::fabs(Cross(b - a, c - a));
            // Distance of b from the line a-c; a spike (c back on a) has no base at all.
            if (base <= 1e-12 || twiceArea / base <= 1e-6) {
                welded.erase(welded.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                --i;
            }
        }
    }
    if (welded.size() < 3) {
        welded.clear();
    }
    return welded;
}

bool PointInPath(P p, const Path& path)
{
    bool inside = false;
    for (size_t i = 0, j = path.size() - 1; i < path.size(); j = i++) {
        const P& a = path[i];
        const P& b = path[j];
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
    const double eps = 1e-12;
    return ((d1 > eps && d2 < -eps) || (d1 < -eps && d2 > eps)) &&
           ((d3 > eps && d4 < -eps) || (d3 < -eps && d4 > eps));
}

bool SegmentHitsPath(P a, P b, const Path& path)
{
    for (size_t i = 0; i < path.size(); ++i) {
        const P& c = path[i];
        const P& d = path[(i + 1) % path.size()];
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
        size_t chosen = order.front();
        for (size_t candidate : order) {
            const P cp = merged[candidate];
            bool blocked = SegmentHitsPath(mp, cp, merged);
            for (size_t k = h; k < holes.size() && !blocked; ++k) {
                blocked = SegmentHitsPath(mp, cp, holes[k]);
            }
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
    const double eps = -1e-12;
    return Cross(b - a, p - a) >= eps && Cross(c - b, p - b) >= eps && Cross(a - c, p - c) >= eps;
}

// Ear clipping of a counter-clockwise outline that may touch itself at bridge points.
std::vector<Path> Triangulate(const Path& poly)
{
    std::vector<Path> triangles;
    std::vector<size_t> idx(poly.size());
    for (size_t i = 0; i < idx.size(); ++i) {
        idx[i] = i;
    }
    while (idx.size() > 3) {
        const size_t n = idx.size();
        size_t ear = n;
        size_t bestConvex = n;
        double bestTurn = -std::numeric_limits<double>::infinity();
        for (size_t i = 0; i < n && ear == n; ++i) {
            const P& a = poly[idx[(i + n - 1) % n]];
            const P& b = poly[idx[i]];
            const P& c = poly[idx[(i + 1) % n]];
            const double turn = Cross3(a, b, c);
            if (turn > bestTurn) {
                bestTurn = turn;
                bestConvex = i;
            }
            if (turn <= 1e-14) {
                continue;
            }
            bool clear = true;
            for (size_t k = 0; k < n && clear; ++k) {
                const P& q = poly[idx[k]];
                if (Same(q, a) || Same(q, b) || Same(q, c)) {
                    continue;
                }
                clear = !InTriangle(q, a, b, c);
            }
            if (clear) {
                ear = i;
            }
        }
        // Rounding can leave no clean ear; the most convex corner keeps the clipping going.
        if (ear == n) {
            ear = bestConvex;
        }
        const P& a = poly[idx[(ear + n - 1) % n]];
        const P& b = poly[idx[ear]];
        const P& c = poly[idx[(ear + 1) % n]];
        if (Cross3(a, b, c) > 0.0) {
            triangles.push_back({a, b, c});
        }
        idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    if (idx.size() == 3 && Cross3(poly[idx[0]], poly[idx[1]], poly[idx[2]]) > 0.0) {
        triangles.push_back({poly[idx[0]], poly[idx[1]], poly[idx[2]]});
    }
    return triangles;
}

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

// Removes exactly collinear corners left where two pieces were joined.
Path DropStraightCorners(Path path)
{
    for (size_t i = 0; i < path.size() && path.size() > 3;) {
        const P& a = path[(i + path.size() - 1) % path.size()];
        const P& b = path[i];
        const P& c = path[(i + 1) % path.size()];
        if (std::fabs(Cross3(a, b, c)) <= 1e-12 * std::max(1.0, Dist2(a, c))) {
            path.erase(path.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    return path;
}

// Tries to join two convex pieces across a shared edge; empty when they share none or the join fails.
Path TryMerge(const Path& first, const Path& second, size_t maxVertices)
{
    for (size_t i = 0; i < first.size(); ++i) {
        const P& a = first[i];
        const P& b = first[(i + 1) % first.size()];
        for (size_t j = 0; j < second.size(); ++j) {
            if (!Same(second[j], b) || !Same(second[(j + 1) % second.size()], a)) {
                continue;
            }
            Path merged;
            for (size_t k = 0; k < first.size(); ++k) {
                merged.push_back(first[(i + 1 + k) % first.size()]);
            }
            for (size_t k = 2; k < second.size(); ++k) {
                merged.push_back(second[(j + k) % second.size()]);
            }
            merged = DropStraightCorners(std::move(merged));
            if (merged.size() <= maxVertices && Convex(merged)) {
                return merged;
            }
            return {};
        }
    }
    return {};
}

// Hertel-Mehlhorn: joins triangles greedily while the union stays convex and small enough.
std::vector<Path> MergePieces(std::vector<Path> pieces, size_t maxVertices)
{
    bool changed = true;
    while (changed) {
        changed = false;
        for (size_t i = 0; i < pieces.size() && !changed; ++i) {
            for (size_t j = i + 1; j < pieces.size() && !changed; ++j) {
                Path merged = TryMerge(pieces[i], pieces[j], maxVertices);
                if (!merged.empty()) {
                    pieces[i] = std::move(merged);
                    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
                    changed = true;
                }
            }
        }
    }
    return pieces;
}

} // namespace

float PolygonDecomposer::SignedArea(const std::vector<Vec2>& path)
{
    return static_cast<float>(Area(ToP(path)));
}

bool PolygonDecomposer::IsConvexCounterClockwise(const std::vector<Vec2>& path)
{
    const Path p = ToP(path);
    return p.size() >= 3 && Area(p) > 0.0 && Convex(p);
}

std::vector<Vec2> PolygonDecomposer::Clean(const std::vector<Vec2>& path)
{
    return ToVec(CleanPath(ToP(path)));
}

std::vector<std::vector<Vec2>> PolygonDecomposer::Decompose(const std::vector<std::vector<Vec2>>& paths,
                                                            int maxVertices)
{
    const size_t maxCount = static_cast<size_t>(std::max(3, maxVertices));
    std::vector<Path> cleaned;
    for (const auto& path : paths) {
        Path p = CleanPath(ToP(path));
        if (p.size() >= 3 && std::fabs(Area(p)) >= MinPieceArea) {
            cleaned.push_back(std::move(p));
        }
    }
    // Even-odd nesting: a path's depth is how many other paths contain it.
    std::vector<int> depth(cleaned.size(), 0);
    for (size_t i = 0; i < cleaned.size(); ++i) {
        for (size_t j = 0; j < cleaned.size(); ++j) {
            if (i != j && PointInPath(cleaned[i][0], cleaned[j])) {
                ++depth[i];
            }
        }
    }
    std::vector<std::vector<Path>> holesOf(cleaned.size());
    for (size_t i = 0; i < cleaned.size(); ++i) {
        const bool hole = depth[i] % 2 == 1;
        if (hole != (Area(cleaned[i]) < 0.0)) {
            std::reverse(cleaned[i].begin(), cleaned[i].end());
        }
        if (!hole) {
            continue;
        }
        size_t parent = cleaned.size();
        for (size_t j = 0; j < cleaned.size(); ++j) {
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
        if (depth[i] % 2 == 1) {
            continue;
        }
        std::vector<Path> pieces;
        if (holesOf[i].empty() && cleaned[i].size() <= maxCount && Convex(cleaned[i])) {
            pieces.push_back(cleaned[i]);
        } else {
            const Path outline = holesOf[i].empty() ? cleaned[i] : BridgeHoles(cleaned[i], holesOf[i]);
            pieces = MergePieces(Triangulate(outline), maxCount);
        }
        for (const Path& piece : pieces) {
            Path p = CleanPath(piece);
            if (p.size() >= 3 && p.size() <= maxCount && Area(p) >= MinPieceArea) {
                result.push_back(ToVec(p));
            }
        }
    }
    return result;
}

} // namespace engine
