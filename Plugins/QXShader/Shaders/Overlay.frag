in vec4 Color;
// For a line: pixels from its axis, its half width, and unused. For an icon: its texture coordinates in x and y.
// In w, how far behind the scene's depth it may lie and still show.
noperspective in vec4 Shape;

uniform sampler2D DepthMap;
uniform sampler2D Sprite;
uniform vec2 PixelSize;

out vec4 Result;

void main()
{
    vec4 Shown = Color;
#ifdef SPRITE
    Shown *= texture(Sprite, Shape.xy);
#else
    Shown.a *= clamp(Shape.y + 0.5 - abs(Shape.x), 0.0, 1.0);
#endif
    Shown.a *= step(gl_FragCoord.z - Shape.w, textureLod(DepthMap, gl_FragCoord.xy * PixelSize, 0.0).r);
    Result = vec4(Shown.rgb * Shown.a, Shown.a);
}
