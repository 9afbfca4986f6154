// Adds the light of LAMP_COUNT lamps. FLampBeam and LampShadow say the same on the processor.
#include "/Project/Surface.glsl"

// Four vectors for each lamp: position and 1 / reach squared; strength and source radius; axis and flatness; cone
// scale, cone offset, specular scale and shadow layer.
uniform vec4 Lamps[LAMP_COUNT * 4];
// Of the distances around each direction: the mean, the deviation and the greatest, as shares of the reach.
uniform sampler2DArray LampShadows;
uniform float LampShadowScale;
uniform float GroundHeight;
uniform vec3 GroundAlbedo;

out vec4 Result;

float Visibility(vec3 FromLamp, float InverseReach, float Layer)
{
    vec3 Way = FromLamp / (abs(FromLamp.x) + abs(FromLamp.y) + abs(FromLamp.z));
    vec2 Folded = Way.z <= 0.0 ? Way.xy : (1.0 - abs(Way.yx)) * (step(0.0, Way.xy) * 2.0 - 1.0);
    vec3 Depths = textureLod(LampShadows, vec3(Folded * LampShadowScale + 0.5, Layer), 0.0).xyz;
    float Distance = length(FromLamp) * InverseReach;
    float Behind = max(Distance - Depths.x, 0.0) / (Depths.y + InverseReach);
    return Saturate(1.25 / (1.0 + Behind * Behind) - 0.25) * Saturate(1.0 + (Depths.z - Distance) / (3.0 * InverseReach));
}

void main()
{
    ivec2 Pixel = ivec2(gl_FragCoord.xy);
    FSurface Surface = SurfaceAt(Pixel);
    if (Surface.Distance >= SkyDistance) {
        // Below the horizon, where the shading pass draws the ground, a lamp outside lights it.
        float Far;
        if (Surface.ToEye.z <= 0.0) {
            Result = vec4(0.0);
            return;
        }
        Surface = GroundAt(Pixel, Surface, GroundHeight, GroundAlbedo, Far);
    }
    vec3 Diffuse = vec3(0.0);
    vec3 Specular = vec3(0.0);
    for (int First = 0; First < LAMP_COUNT * 4; First += 4) {
        vec4 Place = Lamps[First];
        vec4 Strength = Lamps[First + 1];
        vec4 Axis = Lamps[First + 2];
        vec4 Cone = Lamps[First + 3];

        vec3 FromLamp = Surface.Position - Place.xyz;
        float Squared = max(dot(FromLamp, FromLamp), 1e-4);
        float Inverse = inversesqrt(Squared);
        vec3 ToLamp = -FromLamp * Inverse;
        float Cosine = -dot(ToLamp, Axis.xyz);
        float Relative = Squared * Place.w;
        float Fade = Saturate(1.0 - Relative * Relative) * Saturate(Cosine * Cone.x + Cone.y);
        float Amount = Fade * Fade * mix(1.0, Cosine, Axis.w) * Saturate(dot(Surface.Normal, ToLamp)) / (Squared + Strength.w * Strength.w);
        Amount *= Visibility(FromLamp + Surface.Normal * (1.0 + 0.012 * Squared * Inverse), sqrt(Place.w), Cone.w);

        Diffuse += Strength.rgb * Amount;
        Specular += Strength.rgb * (Amount * Cone.z * Highlight(Surface.Normal, Surface.ToEye, ToLamp, Surface.Roughness, 0.5 * Strength.w * Inverse));
    }
    Result = vec4(Surface.Diffuse * Diffuse + Surface.Specular * Specular, 0.0);
}
