// Glass, veils and tinted overlays, premultiplied, over the developed picture.
#include "/Project/Surface.glsl"
#include "/Project/Material.glsl"
#include "/Project/Sun.glsl"

// The diffuse light around the mesh.
uniform vec3 Ambient;
uniform vec3 Emissive;
uniform float Exposure;

out vec4 Result;

void main()
{
    vec4 Color = MaterialColor();
    Color.a = Saturate(Color.a);
#ifdef UNLIT
    Result = vec4(Color.rgb * Color.a, Color.a);
#else
    vec3 Facing = MaterialNormal();
    vec3 ToEye = normalize(mix(-Ahead, Eye - Position, Perspective));
    float Rough = MaterialRoughness();
    float Sunward = dot(Facing, ToSun);
    vec3 Sun = SunLight * SunVisibility(Position, Facing * sign(Sunward));

    // Thin stuff shows some of the sun that falls on its back.
    vec3 Body = ToLinear(Color.rgb) * (Ambient + Sun * max(Sunward, -0.4 * Sunward)) + Emissive;
    float Grazing = 1.0 - Saturate(dot(Facing, ToEye));
    float Mirrored = (0.04 + 0.7 * Grazing * Grazing * Grazing * Grazing * Grazing) * (1.0 - Rough);
    vec3 Glint = Sun * (0.04 * SunSpecular * Saturate(Sunward) * Highlight(Facing, ToEye, ToSun, Rough, SunSpread));
    float Cover = mix(Color.a, 1.0, Saturate(Mirrored + 0.2 * Luminance(Glint)));
    vec3 Radiance = Body * Color.a + Ambient * (1.4 * Mirrored) + Glint;
    Result = vec4(Develop(Radiance * (Exposure / max(Cover, 1e-3))) * Cover, Cover);
#endif
}
