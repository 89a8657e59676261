// The math library's constants: pi, angle unit factors, the numeric epsilon and "infinite".
#pragma once

inline constexpr double QORPI = 3.14159265358979323846;
inline constexpr double QOR2PI = 2.0 * QORPI;
inline constexpr double QORDegreeToRadian = QORPI / 180.0;
inline constexpr double QORRadianToDegree = 180.0 / QORPI;

// Two doubles closer than this are the same number for the platform (absolute difference).
inline constexpr double QOREpsilon = 1.0e-12;

// A length larger than any model: the starting value of searches for a minimum.
inline constexpr double QORMathInfinite = 1.0e30;
