// The view, and what the surface pass has left for each of its pixels.
#include "/Project/Color.glsl"

uniform sampler2D AlbedoMap;
uniform sampler2D NormalMap;
uniform sampler2D DepthMap;

uniform vec3 Eye;
uniform vec3 Ahead;
// The way to a pixel's place on the picture plane is Corner + x * StepX + y * StepY.
uniform vec3 Corner;
uniform vec3 StepX;
uniform vec3 StepY;
// 1 in a perspective view, 0 in an orthographic one.
uniform float Perspective;
// The distance ahead is (x + y * depth) / (z + w * depth).
uniform vec4 DepthToDistance;
uniform ivec2 LastPixel;

const float SkyDistance = 1e6;
// The albedo's alpha holds metalness in its lower half and the strength of a glow in its upper; 1 is unlit.
const float StrongestGlow = 16.0;

struct FSurface {
    vec3 Position;
    vec3 Normal;
    vec3 ToEye;
    float Distance;
    vec3 Diffuse;
    vec3 Specular;
    float Roughness;
    vec3 Glow;
    vec4 Stored;
};

vec3 Aside(vec2 Pixel) { return Corner + Pixel.x * StepX + Pixel.y * StepY; }
vec3 PositionAt(vec2 Pixel, float Distance) { return Eye + Ahead * Distance + Aside(Pixel) * mix(1.0, Distance, Perspective); }

float DistanceAt(ivec2 Pixel)
{
    float Depth = texelFetch(DepthMap, Pixel, 0).r;
    return Depth >= 1.0 ? SkyDistance : (DepthToDistance.x + DepthToDistance.y * Depth) / (DepthToDistance.z + DepthToDistance.w * Depth);
}

vec3 UnpackNormal(vec3 Stored) { return Stored * (255.0 / 127.0) - 1.0; }
vec3 NormalAt(ivec2 Pixel) { return UnpackNormal(texelFetch(NormalMap, Pixel, 0).xyz); }

FSurface SurfaceAt(ivec2 Pixel)
{
    FSurface Surface;
    vec4 Shape = texelFetch(NormalMap, Pixel, 0);
    Surface.Stored = texelFetch(AlbedoMap, Pixel, 0);
    Surface.Distance = DistanceAt(Pixel);
    Surface.Position = PositionAt(vec2(Pixel), Surface.Distance);
    Surface.ToEye = -normalize(Ahead + Aside(vec2(Pixel)) * Perspective);
    Surface.Normal = normalize(UnpackNormal(Shape.xyz));
    Surface.Roughness = Shape.a;

    vec3 Albedo = ToLinear(Surface.Stored.rgb);
    float Metallic = Surface.Stored.a < 0.5 ? Surface.Stored.a * (255.0 / 127.0) : 0.0;
    float Glow = Saturate(Surface.Stored.a * 2.0 - 1.0);
    Surface.Diffuse = Albedo * (1.0 - Metallic) * (1.0 - Saturate(Glow * 4.0));
    Surface.Specular = mix(vec3(0.04), Albedo, Metallic);
    Surface.Glow = Albedo * (Glow * Glow * StrongestGlow);
    return Surface;
}

// Where there is no mesh there is the ground at that height, rough and of that albedo. Far is the way to it along the
// view, which a view that looks up reaches only far off.
FSurface GroundAt(ivec2 Pixel, FSurface Surface, float GroundHeight, vec3 GroundAlbedo, out float Far)
{
    vec3 Start = PositionAt(vec2(Pixel), 0.0);
    Far = max(Start.z - GroundHeight, 100.0) / max(Surface.ToEye.z, 1e-5);
    Surface.Position = vec3(Start.xy - Surface.ToEye.xy * Far, GroundHeight);
    Surface.Normal = vec3(0.0, 0.0, 1.0);
    Surface.Diffuse = GroundAlbedo;
    Surface.Specular = vec3(0.0);
    Surface.Roughness = 1.0;
    return Surface;
}

// The GGX lobe times pi, with an approximate joint visibility term. Spread widens it for a source with a size.
float Highlight(vec3 Normal, vec3 ToEye, vec3 ToLight, float Roughness, float Spread)
{
    vec3 Half = ToEye + ToLight;
    float HalfSquared = max(dot(Half, Half), 1e-4);
    float Facing = dot(Normal, Half);
    float Alpha = min(Roughness * Roughness + Spread, 1.0);
    float Lobe = Facing * Facing / HalfSquared * (Alpha * Alpha - 1.0) + 1.0;
    return Alpha * Alpha / (Lobe * Lobe * max(0.1, HalfSquared * 0.25) * (4.0 * Roughness + 2.0));
}
