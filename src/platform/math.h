/*
 * Vector, colour and affine arithmetic by value; only Vec3's += and -= change the object in place.
 * Nothing clamps its results, so colours and blends can leave the 0 to 1 range. Affine2 carries a
 * 2D transform: operator* chains maps, Apply takes a point through one, and Inverse leads back.
 */
#pragma once
// Small value types shared by the whole engine: vectors, colours, angles.
#include <cmath>

namespace platform {

inline constexpr float kDegToRad = 0.017453292f;
inline constexpr float kRadToDeg = 57.29578f;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White(float a = 1) { return {1, 1, 1, a}; }
  // #RRGGBB as written in the art notes
  static constexpr Color Hex(unsigned rgb, float a = 1) {
    // One byte per channel: 0xFF8000 gives r = 1, g = 128 / 255 (about 0.5), b = 0.
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
  }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

constexpr Color Lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// A 2D affine map: the projection of an object's transform onto the screen plane.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1;  // linear part, columns (a,b) and (c,d)
  float tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 ApplyLinear(Vec2 p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
  // The right-hand map acts first: (m * n).Apply(p) equals m.Apply(n.Apply(p)) up to rounding, so
  // a parent stands left of its child.
  Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Affine2 Inverse() const {
    float det = a * d - b * c;
    // A map squeezed flat by a scale of 0 has no true inverse; the tiny value only avoids dividing
    // by zero.
    if (det == 0) det = 1e-12f;
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The translation goes back through the inverted linear part: scale 2 with tx 10 gives 0.5 and
    // -5, so 14 returns to 2.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
};

}  // namespace platform
