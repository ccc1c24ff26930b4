#pragma once
#include <string>

#include "platform/core/field_codec.h"

/// Checks of the numbers a level designer gives a trap, made when its template
/// or placement is read, so that a bad number is reported with its file and
/// JSON path instead of a trap that runs backwards or fires every frame.
struct TrapSetting {
    /// A speed or a delay: 0 or more.
    static float NotNegative(float value, const char* what);
    /// A cycle time: above 0.
    static float Positive(float value, const char* what);
};
