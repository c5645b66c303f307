#pragma once
#include <gtest/gtest.h>

#include "field/field_state.h"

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
};
