// A factor on the picture: ink along edges and creases, and a wash that tells faces apart where there is no light.
#include "/Project/Surface.glsl"

uniform float Ink;
uniform float Wash;

out vec4 Result;

void main()
{
    ivec2 Pixel = ivec2(gl_FragCoord.xy);
    vec4 Shape = texelFetch(NormalMap, Pixel, 0);
    vec3 Normal = UnpackNormal(Shape.xyz);
    float Distance = DistanceAt(Pixel);
    vec3 Position = PositionAt(vec2(Pixel), Distance);
    float PixelSize = length(StepX) * mix(1.0, Distance, Perspective);

    // Unlit surfaces and the background have no roughness, and get ink only where they meet a lit one.
    bool bLit = Shape.a > 0.0;
    float Edge = 0.0;
    for (int Tap = 0; Tap < 2; ++Tap) {
        ivec2 Other = min(Pixel + ivec2(Tap, 1 - Tap), LastPixel);
        vec4 OtherShape = texelFetch(NormalMap, Other, 0);
        float Gap = abs(dot(PositionAt(vec2(Other), DistanceAt(Other)) - Position, Normal)) / PixelSize;
        float Crease = 1.0 - dot(UnpackNormal(OtherShape.xyz), Normal);
        Edge = max(Edge, bLit || OtherShape.a > 0.0 ? max(Saturate(Gap - 1.5), Saturate(Crease * 4.0 - 0.6)) : 0.0);
    }
    float Shade = bLit ? 0.11 - 0.11 * dot(Normal, vec3(0.45, 0.2, 0.87)) : 0.0;
    Result = vec4(vec3((1.0 - 0.7 * Ink * Edge) * (1.0 - Wash * Shade)), 1.0);
}
