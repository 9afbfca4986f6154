// Leaves each pixel's surface for the passes that light it; Surface.glsl reads it back.
#include "/Project/Material.glsl"

uniform float Kind;

layout(location = 0) out vec4 Albedo;
layout(location = 1) out vec4 Shape;

void main()
{
    Albedo = vec4(MaterialColor().rgb, Kind);
    Shape = vec4((MaterialNormal() + 1.0) * (127.0 / 255.0), MaterialRoughness());
}
