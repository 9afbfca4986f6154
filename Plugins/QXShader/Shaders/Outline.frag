// A line around the covered pixels of a mask.
uniform sampler2D Mask;
uniform vec2 PixelSize;
uniform float Width;
uniform vec3 Color;

out vec4 Result;

float At(vec2 Offset) { return textureLod(Mask, (gl_FragCoord.xy + Offset) * PixelSize, 0.0).r; }

void main()
{
    const mat2 SixthTurn = mat2(0.5, 0.866025, -0.866025, 0.5);
    vec2 Offset = vec2(0.965926, 0.258819) * Width;
    float Near = 0.0;
    for (int Tap = 0; Tap < 6; ++Tap) {
        Near += At(Offset);
        Offset = SixthTurn * Offset;
    }
    float Cover = min(Near, 1.0) * (1.0 - At(vec2(0.0)));
    Result = vec4(Color * Cover, Cover);
}
