#pragma once
// The short sound of a pickup: a new instance of the resource, at the main
// camera when there is one.
namespace curbside {

/// Creates the named sound resource, moved to the main camera's position if a main camera exists.
void PlayPickupSound(const char* resource);

}  // namespace curbside
