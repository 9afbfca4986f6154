// Smooths stair steps by blurring along the edge that runs through each pixel.
uniform sampler2D Picture;
uniform vec2 PixelSize;

out vec4 Result;

vec3 At(vec2 Offset) { return textureLod(Picture, (gl_FragCoord.xy + Offset) * PixelSize, 0.0).rgb; }
float Brightness(vec3 Color) { return dot(Color, vec3(0.3, 0.59, 0.11)); }

void main()
{
    vec3 Centre = texelFetch(Picture, ivec2(gl_FragCoord.xy), 0).rgb;
    vec4 Corners = vec4(Brightness(At(vec2(-0.5, -0.5))), Brightness(At(vec2(0.5, -0.5))), Brightness(At(vec2(-0.5, 0.5))), Brightness(At(vec2(0.5, 0.5))));
    float Darkest = min(min(Corners.x, Corners.y), min(Corners.z, Corners.w));
    float Lightest = max(max(Corners.x, Corners.y), max(Corners.z, Corners.w));

    vec2 Along = vec2(dot(Corners, vec4(1, 1, -1, -1)), dot(Corners, vec4(-1, 1, -1, 1)));
    Along = clamp(Along / (min(abs(Along.x), abs(Along.y)) + 0.02), -3.0, 3.0);
    vec3 Blurred = (At(Along * 0.4) + At(Along * -0.4)) * 0.5;
    Result = vec4(mix(Centre, Blurred, 0.85 * smoothstep(0.02, 0.06, Lightest - Darkest)), 1.0);
}
