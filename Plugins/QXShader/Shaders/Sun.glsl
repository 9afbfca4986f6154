uniform vec3 SunLight;
uniform vec3 ToSun;
uniform float SunSpecular;
// Over the home, over every caster beyond it, and over what the camera sees of them near it.
uniform sampler2DShadow SunShadowMap;
uniform mat4 ToSunShadow;
uniform sampler2DShadow SunFarMap;
uniform mat4 ToSunFar;
uniform sampler2DShadow SunNearMap;
uniform mat4 ToSunNear;
// One texel of each map: in centimetres, and as a share of the map.
uniform vec2 SunTexel;
uniform vec2 SunFarTexel;
uniform vec2 SunNearTexel;

const float SunSpread = 0.01;

float SunMapVisibility(sampler2DShadow Map, mat4 ToMap, vec2 Texel, vec3 Position, vec3 Normal)
{
    // Stepping off the surface, and not towards the sun, avoids acne without letting light in at the corners.
    vec3 Place = (ToMap * vec4(Position + Normal * (2.4 * Texel.x), 1.0)).xyz;
    Place.z = min(Place.z, 0.9999);
#ifdef FINE
    float Sum = 0.0;
    for (int Tap = 0; Tap < 4; ++Tap)
        Sum += textureLod(Map, Place + vec3(vec2(Tap & 1, Tap >> 1) - 0.5, 0.0) * (1.2 * Texel.y), 0.0);
    return Sum * 0.25;
#else
    return textureLod(Map, Place, 0.0);
#endif
}

// Whether the point, its step off the surface and the filter's taps lie well within a map.
bool IsWellWithin(mat4 ToMap, vec2 Texel, vec3 Position)
{
    vec2 At = (ToMap * vec4(Position, 1.0)).xy;
    float Margin = 8.0 * Texel.y;
    return all(greaterThan(At, vec2(Margin))) && all(lessThan(At, vec2(1.0 - Margin)));
}

float SunVisibility(vec3 Position, vec3 Normal)
{
    // The finest map that holds the point: the near map, the home's, or the one over every caster.
    if (IsWellWithin(ToSunNear, SunNearTexel, Position))
        return SunMapVisibility(SunNearMap, ToSunNear, SunNearTexel, Position, Normal);
    if (IsWellWithin(ToSunShadow, SunTexel, Position) || !IsWellWithin(ToSunFar, SunFarTexel, Position))
        return SunMapVisibility(SunShadowMap, ToSunShadow, SunTexel, Position, Normal);
    return SunMapVisibility(SunFarMap, ToSunFar, SunFarTexel, Position, Normal);
}
