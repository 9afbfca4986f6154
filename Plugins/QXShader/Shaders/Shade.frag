// Sums sun, lamps and ambient light, fills in sky and ground, and develops the picture.
// With METER it gives the radiance of a sparse grid of pixels in its place.
#include "/Project/Surface.glsl"
#include "/Project/Sun.glsl"

uniform sampler2D DiffuseMap;
uniform sampler2D MirroredMap;
uniform sampler2D LampMap;
uniform sampler2D Panorama;
uniform vec3 SkyTint;
uniform vec3 SkyLight;
uniform vec3 GroundAlbedo;
uniform float GroundHeight;
uniform float Exposure;
uniform vec2 MeterStep;

out vec4 Result;

const float HazeDistance = 9000.0;

// The four nearest half-resolution values, each as far as it belongs to the same surface.
void GatherAmbient(ivec2 Pixel, FSurface Surface, out vec3 Diffuse, out vec3 Mirrored)
{
    float Tolerance = 1.0 / (length(StepX) * mix(1.0, Surface.Distance, Perspective));
    vec2 Within = vec2(Pixel & 1) * 0.5;
    vec4 Sum = vec4(0.0);
    ivec2 Best = Pixel >> 1;
    float BestWeight = 0.0;
    for (int Tap = 0; Tap < 4; ++Tap) {
        ivec2 Side = ivec2(Tap & 1, Tap >> 1);
        ivec2 Cell = min((Pixel >> 1) + Side, LastPixel >> 1);
        vec4 Found = texelFetch(DiffuseMap, Cell, 0);
        float OffPlane = dot(PositionAt(vec2(Cell * 2), Found.a) - Surface.Position, Surface.Normal) * Tolerance;
        float Alike = Saturate(dot(NormalAt(Cell * 2), Surface.Normal));
        Alike *= Alike;
        vec2 Near = 1.02 - abs(Within - vec2(Side));
        float Weight = Near.x * Near.y * (Alike * Alike + 1e-3) / (1.0 + OffPlane * OffPlane);
        Sum += vec4(Found.rgb, 1.0) * Weight;
        Best = Weight > BestWeight ? Cell : Best;
        BestWeight = max(Weight, BestWeight);
    }
    Diffuse = Sum.rgb / max(Sum.a, 1e-30);
    Mirrored = texelFetch(MirroredMap, Best, 0).rgb;
}

// The share of the surroundings that a surface mirrors: a fit to the integral of its highlight.
vec3 Mirroring(FSurface Surface)
{
    vec4 Fit = Surface.Roughness * vec4(-1.0, -0.0275, -0.572, 0.022) + vec4(1.0, 0.0425, 1.04, -0.04);
    float Grazing = min(Fit.x * Fit.x, exp2(-9.28 * Saturate(dot(Surface.Normal, Surface.ToEye)))) * Fit.x + Fit.y;
    return Surface.Specular * (Fit.z - 1.04 * Grazing) + max(Fit.w + 1.04 * Grazing, 0.0);
}

vec3 SkyRadiance(vec3 Way)
{
#ifdef PANORAMA
    vec2 Place = vec2(atan(Way.y, Way.x) / 6.283185 + 0.5, acos(clamp(Way.z, -1.0, 1.0)) / 3.141593);
    return ToLinear(textureLod(Panorama, Place, 0.0).rgb) * SkyTint;
#else
    float Low = 1.0 - Saturate(Way.z);
    Low *= Low;
    return mix(vec3(0.16, 0.33, 0.80), vec3(0.80, 0.90, 1.05), Low * Low) * SkyTint;
#endif
}

void main()
{
#ifdef METER
    ivec2 Pixel = ivec2(gl_FragCoord.xy * MeterStep);
#else
    ivec2 Pixel = ivec2(gl_FragCoord.xy);
#endif
    FSurface Surface = SurfaceAt(Pixel);
    vec3 Diffuse;
    vec3 Mirrored;
    GatherAmbient(Pixel, Surface, Diffuse, Mirrored);
    vec3 Radiance = Surface.Glow + Surface.Diffuse * Diffuse + Mirroring(Surface) * Mirrored;
#ifdef LAMPS
    Radiance += texelFetch(LampMap, Pixel, 0).rgb;
#endif

    // Where there is no mesh there is the ground, which takes the sun's shadows and fades into the sky.
    bool bEmpty = Surface.Distance >= SkyDistance;
    float Haze = 0.0;
    if (bEmpty) {
        float Far;
        Surface = GroundAt(Pixel, Surface, GroundHeight, GroundAlbedo, Far);
        Radiance = GroundAlbedo * SkyLight;
#ifdef LAMPS
        // The lamps outside light the ground too.
        Radiance += texelFetch(LampMap, Pixel, 0).rgb;
#endif
        Haze = Far / (Far + HazeDistance);
        Haze *= Haze;
    }

    vec3 Sun = SunLight * (Saturate(dot(Surface.Normal, ToSun)) * SunVisibility(Surface.Position, Surface.Normal));
    Radiance += Sun * (Surface.Diffuse + Surface.Specular * (SunSpecular * Highlight(Surface.Normal, Surface.ToEye, ToSun, Surface.Roughness, SunSpread)));
    Radiance = mix(Radiance, SkyRadiance(-Surface.ToEye), Haze);

#ifdef METER
    Result = vec4(Radiance, 1.0);
#else
    // Noise of one step hides the bands in smooth gradients.
    vec3 Developed = Develop(Radiance * Exposure) + (PixelNoise(gl_FragCoord.xy) - 0.5) / 255.0;
    Result = vec4(Surface.Stored.a == 1.0 && !bEmpty ? Surface.Stored.rgb : Developed, 1.0);
#endif
}
