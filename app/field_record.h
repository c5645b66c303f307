#pragma once
// The program's field record as a front end reads it: a copy of the record
// the computation works on.

namespace app {

struct FieldRecord {
    float WireLength = 0;      // m, as the last Plot stored it
    float ChargeDensity = 0;   // C/m, likewise
    float PointX = 0;          // m, the last probe's point
    float PointY = 0;
    float FieldX = 0;          // N/C, the last whole field a probe found
    float FieldY = 0;
    float FieldMagnitude = 0;
};

} // namespace app
