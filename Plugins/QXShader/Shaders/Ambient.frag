// At half resolution: the light from the sky and from other surfaces, out of the probes around each surface.
#include "/Project/Surface.glsl"

uniform sampler2D OcclusionMap;
// Three texels for each probe: its red, green and blue light, and its three bounding planes (see ProbeField.h).
uniform sampler3D ProbeLight;
uniform sampler3D ProbePlanes;
uniform vec3 ProbeOrigin;
uniform vec3 ProbeStep;
uniform ivec3 LastProbe;
uniform float PlaneRange;

#ifdef FIELDS
// The distance to the nearest surface, merged from the meshes' distance fields (see FieldOcclusion.h).
uniform sampler3D FieldVolume;
uniform vec3 FieldOrigin;
uniform vec3 FieldScale;

// How much of the sky a surface sees past the walls and furniture beside it: at each step out along the normal,
// a surface nearer than the step hides part of it. The far steps weigh most, so that a corner darkens gradually
// over the width of a hand rather than along a hard line.
float FieldOpenness(vec3 Position, vec3 Normal)
{
    const float Steps[4] = float[](12.0, 24.0, 48.0, 78.0);
    const float Weights[4] = float[](0.15, 0.25, 0.3, 0.3);
    float Hidden = 0.0;
    for (int Tap = 0; Tap < 4; ++Tap) {
        float Found = texture(FieldVolume, (Position + Normal * Steps[Tap] - FieldOrigin) * FieldScale).r;
        Hidden += Saturate((Steps[Tap] - Found) / Steps[Tap]) * Weights[Tap];
    }
    return 1.0 - 0.7 * Hidden;
}
#endif

// The diffuse light, with the distance in alpha.
layout(location = 0) out vec4 Diffuse;
layout(location = 1) out vec4 Mirrored;

const float SurfaceOffset = 8.0;
// Towards the eye as well: the way from the eye to a surface is open, so the point looked up lies on the eye's side of
// every wall and slab, also where a thin one meets another.
const float EyeOffset = 8.0;
const float PlaneSoftness = 2.0;
// Below this share of the probes around it, a place lies where no probe sees: the floor under the front of a sofa,
// beside its arm, a gap behind it. Each plane of a probe reaches beyond the surface that it was found on, so the
// probes of the room in front count such a place as behind the sofa's front, and those around it lie in the sofa, in
// the slab, behind the wall or outside. The way to the eye is open, so further along it lie places that the probes of
// the room do see: the light is looked up there, and the occlusion darkens it as the place is hidden. Each look goes
// twice as far as the one before, out to four probes' reach: in a narrow gap between a sofa's arm and a side wall,
// the probes on either hand lie in the arm and in the wall, and those in front count the whole gap as behind the
// sofa's front, so that the way to the eye has to leave the gap before any probe sees it. Only places seen too little
// look further, so the open room pays for the first look alone.
const float FewestSeen = 0.05;
const int Lookups = 5;
// Where even the furthest place is seen by none, the light of the probes around it is dimmed to a twelfth, rather
// than taking the whole light of those behind walls and slabs, which see outside.
const float LeastShare = 0.08;

float Openness(ivec2 Cell, vec3 Position, vec3 Normal, float Distance)
{
    float Tolerance = 1.0 / (1.0 + 6.0 * length(StepX) * mix(1.0, Distance, Perspective));
    vec2 Sum = vec2(1e-4);
    for (int Tap = 0; Tap < 16; ++Tap) {
        ivec2 Other = clamp(Cell + ivec2(Tap & 3, Tap >> 2) - 2, ivec2(0), LastPixel / 2);
        vec2 Found = texelFetch(OcclusionMap, Other, 0).xy;
        float OffPlane = abs(dot(PositionAt(vec2(Other * 2), Found.y) - Position, Normal));
        Sum += vec2(Found.x, 1.0) * Saturate(1.0 - OffPlane * Tolerance);
    }
    return clamp(Sum.x / Sum.y, 0.1, 1.0);
}

// The light of the probes around Point, each weighed by how near it lies and by how far Point lies in front of its
// planes; returns the sum of the weights.
float LightAround(vec3 Point, out mat3x4 Light)
{
    vec3 Place = clamp((Point - ProbeOrigin) / ProbeStep, vec3(0.0), vec3(LastProbe));
    ivec3 First = min(ivec3(Place), LastProbe - 1);
    vec3 Within = Place - vec3(First);
    Light = mat3x4(0.0);
    float Total = 0.0;
    for (int Index = 0; Index < 8; ++Index) {
        ivec3 Side = ivec3(Index, Index >> 1, Index >> 2) & 1;
        ivec3 Texel = (First + Side) * ivec3(3, 1, 1);
        vec4 FromProbe = vec4((Within - vec3(Side)) * ProbeStep, PlaneRange);
        float Clearance = 0.0;
        for (int Plane = 0; Plane < 3; ++Plane)
            Clearance = min(Clearance, dot(texelFetch(ProbePlanes, Texel + ivec3(Plane, 0, 0), 0) * (255.0 / 127.0) - 1.0, FromProbe));
        vec3 Near = 1.001 - abs(Within - vec3(Side));
        float Weight = Near.x * Near.y * Near.z * max(1.0 + Clearance / PlaneSoftness, 1e-5);
        for (int Channel = 0; Channel < 3; ++Channel)
            Light[Channel] += texelFetch(ProbeLight, Texel + ivec3(Channel, 0, 0), 0) * Weight;
        Total += Weight;
    }
    return Total;
}

void main()
{
    ivec2 Cell = ivec2(gl_FragCoord.xy);
    FSurface Surface = SurfaceAt(min(Cell * 2, LastPixel));

    // Each further place takes the share of the light that the places before it were not seen enough to give, so
    // the light changes smoothly where the probes around a place stop seeing it.
    mat3x4 Light = mat3x4(0.0);
    float Left = 1.0;
    for (int Lookup = 0; Lookup < Lookups && Left > 0.0; ++Lookup) {
        float Reach = Lookup == 0 ? EyeOffset : PlaneRange * exp2(float(Lookup - 2));
        vec3 LookedUp = Surface.Position + Surface.Normal * SurfaceOffset + Surface.ToEye * min(Reach, Surface.Distance * 0.5);
        mat3x4 Found;
        float Total = LightAround(LookedUp, Found);
        float Seen = Saturate(Total / FewestSeen);
        if (Lookup == Lookups - 1) {
            Total /= max(Seen, LeastShare);
            Seen = 1.0;
        }
        Light += Found * (Left * Seen / Total);
        Left *= 1.0 - Seen;
    }

    // What hides a light surface also throws light back at it.
    float Open = Openness(Cell, Surface.Position, Surface.Normal, Surface.Distance);
#ifdef FIELDS
    Open *= FieldOpenness(Surface.Position, Surface.Normal);
#endif
    vec3 Reaching = Open / (1.0 - (1.0 - Open) * 0.5 * Surface.Diffuse);
    Diffuse = vec4(max(vec4(Surface.Normal, 1.0) * Light, 0.0) * Reaching, Surface.Distance);
    vec3 Reflection = reflect(-Surface.ToEye, Surface.Normal) * (1.4 - 0.4 * Surface.Roughness);
    Mirrored = vec4(max(vec4(Reflection, 1.0) * Light, 0.0) * Open, 1.0);
}
