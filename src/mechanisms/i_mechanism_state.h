#pragma once
#include <nlohmann/json.hpp>

/// A mechanism that can say where it stands, for the automation's state report and
/// the showcase labels: pressed or not, open or closed, how far along.
class IMechanismState {
  public:
    virtual ~IMechanismState() = default;
    /// A small object: "pressed", "open", "progress" (0..1) and what else matters.
    virtual nlohmann::json MechanismState() const = 0;
};
