uniform vec3 SunLight;
uniform vec3 ToSun;
uniform float SunSpecular;
uniform sampler2DShadow SunShadowMap;
uniform mat4 ToSunShadow;
// One texel of the map: in centimetres, and as a share of the map.
uniform vec2 SunTexel;

const float SunSpread = 0.01;

float SunVisibility(vec3 Position, vec3 Normal)
{
    // Stepping off the surface, and not towards the sun, avoids acne without letting light in at the corners.
    vec3 Place = (ToSunShadow * vec4(Position + Normal * (2.4 * SunTexel.x), 1.0)).xyz;
    Place.z = min(Place.z, 0.9999);
#ifdef FINE
    float Sum = 0.0;
    for (int Tap = 0; Tap < 4; ++Tap)
        Sum += textureLod(SunShadowMap, Place + vec3(vec2(Tap & 1, Tap >> 1) - 0.5, 0.0) * (1.2 * SunTexel.y), 0.0);
    return Sum * 0.25;
#else
    return textureLod(SunShadowMap, Place, 0.0);
#endif
}
