// Scales the picture to the window.
uniform sampler2D Picture;
// Of the target and of the source, as shares of the whole.
uniform vec2 PixelSize;
uniform vec2 TexelSize;
uniform float Sharpen;

out vec4 Result;

void main()
{
    vec2 Place = gl_FragCoord.xy * PixelSize;
    vec3 Color = textureLod(Picture, Place, 0.0).rgb;
#ifdef SHARPEN
    vec3 Around = textureLod(Picture, Place + 0.5 * TexelSize, 0.0).rgb + textureLod(Picture, Place - 0.5 * TexelSize, 0.0).rgb;
    Color += clamp(Color - 0.5 * Around, -0.05, 0.05) * Sharpen;
#endif
    Result = vec4(Color, 1.0);
}
