#pragma once
// The record of the wire and the field point. The program object owns the one
// the window shows; the integrals read the field point and the density from
// it, so callers set PointX/PointY first.

namespace field {

struct FieldState {
    float WireLength = 0.0f;     // m, never negative; set by a Plot
    float ChargeDensity = 0.0f;  // C/m, never negative; set by a Plot
    float PointX = 0.0f;         // m, the field point
    float PointY = 0.0f;
    float FieldX = 0.0f;         // N/C at the field point
    float FieldY = 0.0f;
    float FieldMagnitude = 0.0f;
};

} // namespace field
