#pragma once

struct RTCDeviceTy;

// The one Embree device of the process, which the viewport's light, the tracer, the collision queries and the mesh
// fields all make their scenes on. Null when Embree could not start. Errors are kept per thread.
RTCDeviceTy* EmbreeDevice();
