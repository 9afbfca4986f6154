// Colours are stored as the screen shows them and lit in linear light.

float Saturate(float Value) { return clamp(Value, 0.0, 1.0); }
float Luminance(vec3 Color) { return dot(Color, vec3(0.2126, 0.7152, 0.0722)); }

// Within half a step of the sRGB curves, without a power function.
vec3 ToLinear(vec3 Stored) { return Stored * (Stored * (Stored * 0.305306 + 0.682171) + 0.012523); }
vec3 ToStored(vec3 Linear)
{
    vec3 Root = sqrt(max(Linear, 0.0));
    vec3 Fourth = sqrt(Root);
    return min(12.92 * Linear, max(0.662003 * Root + 0.684122 * Fourth - 0.323584 * sqrt(Fourth) - 0.022541 * Linear, 0.04));
}

// The film curve: straight in the shadows, with a long shoulder that keeps detail in sunlit white.
vec3 Develop(vec3 Radiance)
{
    vec3 X = clamp(Radiance, 0.0, 64.0);
    return ToStored(min(X * (2.9 * X + 0.26) / (X * (2.84 * X + 0.85) + 0.3), 1.0));
}

// 0 to 1, without clumps.
float PixelNoise(vec2 Pixel) { return fract(52.98292 * fract(dot(Pixel, vec2(0.06711056, 0.00583715)))); }
