/*
 * Hands a valid number back unchanged and throws vm::FieldError otherwise; isfinite is needed
 * because NaN compares false with 0 and would pass.
 */
#include "enemies/traps/trap_setting.h"

#include <cmath>

float TrapSetting::NotNegative(float value, const char* what) {
    if (!std::isfinite(value) || value < 0)
        throw vm::FieldError(std::string(what) + " of 0 or more");
    return value;
}

float TrapSetting::Positive(float value, const char* what) {
    if (!std::isfinite(value) || value <= 0) throw vm::FieldError(std::string(what) + " above 0");
    return value;
}
