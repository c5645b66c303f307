#include "field/fast_field.h"

#include <cfloat>
#include <type_traits>

#include "field/fast_field_kernels.h"
#include "field/field_state.h"

namespace field {

FieldQuery QueryFrom(const FieldState& state) {
    return {state.WireLength, state.ChargeDensity, state.PointX, state.PointY};
}

std::optional<FieldValue> FastField(const FieldQuery& q) noexcept {
    // The x87 unit takes the extended steps faster than any double
    // arithmetic could check them; the software type is many times slower
    // than the double kernel (fast_field_kernels.h).
#if FLT_EVAL_METHOD == 0
    if constexpr (std::is_same_v<Extended, platform::SoftExtended>)
        return fast_field_kernels::FieldInDouble(q);
#endif
    return fast_field_kernels::FieldInExtended(q);
}

} // namespace field
