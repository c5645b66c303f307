#pragma once
#include <gtest/gtest.h>

#include "field/fast_field.h"
#include "field/field_state.h"
#include "field/integration.h"

// Every test starts from the record the program starts with and sets the
// wire it needs; the default wire is the window's first plot (4 m, 2e-10 C/m).
class FieldTest : public ::testing::Test {
protected:
    field::FieldState FieldState{};

    void SetWire(float length, float density = 2e-10f) {
        FieldState.WireLength = length;
        FieldState.ChargeDensity = density;
    }
    void SetPoint(float x, float y) {
        FieldState.PointX = x;
        FieldState.PointY = y;
    }
    // The field at the record's point, stored in it as a probe stores it.
    void ComputeField() {
        const field::FieldValue value = field::FieldAt(field::QueryFrom(FieldState));
        FieldState.FieldX = value.x;
        FieldState.FieldY = value.y;
        FieldState.FieldMagnitude = value.magnitude;
    }
};
