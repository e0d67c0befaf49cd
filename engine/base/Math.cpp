/*
 * Implements the vector, quaternion, colour, bounds and angle helpers that are too long for the
 * header. Angles enter and leave in degrees, and radians are used only inside. Euler angles are
 * composed in the order z, x, y, and the functions that read them back invert exactly that order,
 * so the two sides must change together.
 */
#include "engine/base/Math.h"

namespace engine {

Vec2 Vec2::Normalized() const
{
    float len = Length();
    // The threshold avoids dividing by a length of zero or nearly zero.
    return len > 1e-12f ? Vec2(x / len, y / len) : Vec2();
}

Vec3 Vec3::Normalized() const
{
    float len = Length();
    return len > 1e-12f ? Vec3(x / len, y / len, z / len) : Vec3();
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg)
{
    // Applied z first, then x, then y (q = qy * qx * qz).
    float hx = xDeg * Deg2Rad * 0.5f;
    float hy = yDeg * Deg2Rad * 0.5f;
    float hz = zDeg * Deg2Rad * 0.5f;
    Quat qx{std::sin(hx), 0, 0, std::cos(hx)};
    Quat qy{0, std::sin(hy), 0, std::cos(hy)};
    Quat qz{0, 0, std::sin(hz), std::cos(hz)};
    return (qy * qx) * qz;
}

Quat Quat::FromTo(Vec3 a, Vec3 b)
{
    Vec3 na = a.Normalized();
    Vec3 nb = b.Normalized();
    float d = Vec3::Dot(na, nb);
    // Nearly parallel directions have a vanishing cross product, so there is no axis to derive.
    if (d >= 1.0f - 1e-6f) {
        return Identity();
    }
    if (d <= -1.0f + 1e-6f) {
        // Opposite directions: turn half a circle about z, which keeps 2D rotations in the plane.
        return {0, 0, 1, 0};
    }
    Vec3 c = Vec3::Cross(na, nb);
    // The cross product carries the sine and d the cosine, so normalising this sum yields the half
    // angle. From x to y, d is 0 and (0, 0, 1, 1) becomes a quarter turn about z.
    Quat q{c.x, c.y, c.z, 1.0f + d};
    return q.Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t)
{
    t = Clamp01(t);
    float cosTheta = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping one takes the shorter arc.
    if (cosTheta < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    // For nearly equal rotations the sine below approaches zero, so blend linearly and renormalise
    // instead.
    if (cosTheta > 0.9995f) {
        Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return r.Normalized();
    }
    float theta = std::acos(cosTheta);
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

// The product applies o first, then this rotation.
Quat Quat::operator*(Quat o) const
{
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const
{
    Vec3 u{x, y, z};
    // Expands q * v * inverse(q) without building quaternions; holds only for a unit quaternion.
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
}

namespace {
float Normalise360(float deg)
{
    float r = std::fmod(deg, 360.0f);
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 here.
    if (r < 0.0f) {
        r += 360.0f;
    }
    // A tiny negative remainder plus 360 can round to exactly 360.
    if (r >= 360.0f) {
        r -= 360.0f;
    }
    // Values within rounding of a full turn read as zero.
    if (360.0f - r < 1e-4f) {
        r = 0.0f;
    }
    return r;
}
} // namespace

Vec3 Quat::EulerAngles() const
{
    // Inverse of Euler(): q = qy * qx * qz.
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can push the sine just past 1, where asin returns NaN.
    sinX = Clamp(sinX, -1.0f, 1.0f);
    float ex = std::asin(sinX);
    float ey;
    float ez;
    // With x near 90 degrees either way, y and z turn about the same axis, so z is set to 0 and y
    // takes the whole turn.
    if (std::fabs(sinX) < 0.9999f) {
        ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    } else {
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0.0f;
    }
    return {Normalise360(ex * Rad2Deg), Normalise360(ey * Rad2Deg), Normalise360(ez * Rad2Deg)};
}

float Quat::EulerAngleZ() const
{
    // The same expressions as EulerAngles() down to z, so both round alike.
    float sinX = 2.0f * (w * x - y * z);
    sinX = Clamp(sinX, -1.0f, 1.0f);
    float ez = 0.0f;
    if (std::fabs(sinX) < 0.9999f) {
        ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    }
    return Normalise360(ez * Rad2Deg);
}

Quat Quat::Normalized() const
{
    float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len < 1e-12f) {
        return Identity();
    }
    return {x / len, y / len, z / len, w / len};
}

uint8_t Color::ToByte(float channel)
{
    // Clamping first keeps the result within a byte. A channel of 0.5 gives 127.5, which rounds to
    // the even 128.
    double v = static_cast<double>(Clamp01(channel)) * 255.0;
    return static_cast<uint8_t>(RoundHalfEven(v));
}

Color Color::Lerp(Color a, Color b, float t)
{
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void Bounds::Encapsulate(Vec3 point)
{
    Vec3 lo = min();
    Vec3 hi = max();
    lo = {std::fmin(lo.x, point.x), std::fmin(lo.y, point.y), std::fmin(lo.z, point.z)};
    hi = {std::fmax(hi.x, point.x), std::fmax(hi.y, point.y), std::fmax(hi.z, point.z)};
    // Bounds from -1 to 1 that take in 3 get centre 1 and extent 2.
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
}

float Repeat(float t, float length)
{
    if (length == 0.0f) {
        return 0.0f;
    }
    // floor makes negative input wrap upwards: -30 with length 360 gives 330. The clamp absorbs
    // rounding error.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float DeltaAngle(float a, float b)
{
    float d = Repeat(b - a, 360.0f);
    // From 350 to 10 the difference wraps to 20; from 10 to 350 it is 340, which becomes -20.
    if (d > 180.0f) {
        d -= 360.0f;
    }
    return d;
}

float LerpAngle(float a, float b, float t)
{
    // The result is not wrapped: going from 350 to 10 ends at 370.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float SignedAngle(Vec2 a, Vec2 b)
{
    // Both terms scale with the two lengths, so the inputs need not be unit vectors.
    return Atan2Deg(Vec2::Cross(a, b), Vec2::Dot(a, b));
}

double RoundHalfEven(double v)
{
    double r = std::nearbyint(v); // the default rounding mode is to nearest, ties to even
    return r;
}

float MoveTowards(float current, float target, float maxDelta)
{
    // Returning the target itself prevents overshooting and ends exactly on it.
    if (std::fabs(target - current) <= maxDelta) {
        return target;
    }
    return current + Sign(target - current) * maxDelta;
}

} // namespace engine
