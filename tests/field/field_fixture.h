#pragma once
#include <gtest/gtest.h>

#include "field/field_state.h"

// Every test starts from the record the program starts with and sets the
// wire it needs; the default wire is the window's first plot (4 m, 2e-10 C/m).
class FieldTest : public ::testing::Test {
protected:
    void SetUp() override { field::FieldState = {}; }
    void TearDown() override { field::FieldState = {}; }

    static void SetWire(float length, float density = 2e-10f) {
        field::FieldState.WireLength = length;
        field::FieldState.ChargeDensity = density;
    }
    static void SetPoint(float x, float y) {
        field::FieldState.PointX = x;
        field::FieldState.PointY = y;
    }
};
