/*
 * A small value type for layout and input maths: the operators take and return copies, and only
 * the compound assignments and the mutable index change a vector in place.
 */
#pragma once

namespace engine {

// A point or a size in the plane. Layout math is per axis, so products are component-wise.
struct Vector2 {
    float x = 0;
    float y = 0;

    // Axis 0 is x and any other number gives y; there is no range check.
    float operator[](int axis) const { return axis == 0 ? x : y; }
    float& operator[](int axis) { return axis == 0 ? x : y; }

    friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    // Not a dot product: (2, 3) * (4, 5) is (8, 15).
    friend Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    friend Vector2 operator*(Vector2 a, float k) { return {a.x * k, a.y * k}; }
    friend Vector2 operator*(float k, Vector2 a) { return {a.x * k, a.y * k}; }
    // Nothing guards against a zero divisor; callers must rule it out.
    friend Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
    friend Vector2 operator/(Vector2 a, float k) { return {a.x / k, a.y / k}; }
    Vector2& operator+=(Vector2 b) { return *this = *this + b; }
    Vector2& operator-=(Vector2 b) { return *this = *this - b; }
    // Exact comparison, with no tolerance for rounding.
    friend bool operator==(Vector2, Vector2) = default;
};

} // namespace engine
