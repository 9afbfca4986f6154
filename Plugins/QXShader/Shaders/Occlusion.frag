// At half resolution: how open each surface lies, noisy over a 4 x 4 pattern that Ambient.frag averages away.
#include "/Project/Surface.glsl"

uniform float Turn;

// Openness and distance.
out vec2 Result;

const float Radius = 55.0;
#ifdef FINE
const int Taps = 10;
#else
const int Taps = 6;
#endif

void main()
{
    ivec2 Cell = ivec2(gl_FragCoord.xy);
    ivec2 Pixel = min(Cell * 2, LastPixel);
    float Distance = DistanceAt(Pixel);
    vec3 Position = PositionAt(vec2(Pixel), Distance);
    vec3 Normal = NormalAt(Pixel);

    float Slot = float((Cell.x & 3) * 4 + (Cell.y & 3));
    float Angle = (Slot * 0.4375 + Turn) * 6.283185;
    vec2 Way = vec2(cos(Angle), sin(Angle));
    const mat2 GoldenTurn = mat2(-0.737369, 0.675490, -0.675490, -0.737369);
    float Reach = min(Radius / (length(StepX) * mix(1.0, Distance, Perspective)), 0.2 * float(LastPixel.x));

    float Hidden = 0.0;
    for (int Tap = 0; Tap < Taps; ++Tap) {
        float Along = (float(Tap) + (Slot + 0.5) / 16.0) / float(Taps);
        ivec2 Other = clamp(Pixel + ivec2(Way * (1.5 + Reach * Along * (0.3 + 0.7 * Along))), ivec2(0), LastPixel);
        vec3 ToOther = PositionAt(vec2(Other), DistanceAt(Other)) - Position;
        float Squared = dot(ToOther, ToOther) + 0.1;
        Hidden += Saturate(dot(ToOther, Normal) * inversesqrt(Squared) - 0.1) * Saturate(1.0 - Squared / (Radius * Radius));
        Way = GoldenTurn * Way;
    }
    Result = vec2(1.0 - Hidden * (1.9 / float(Taps)), Distance);
}
