// The material model. Colours stay as they are stored: their product is near enough to that of the linear ones.
in vec3 Position;
in vec3 Normal;
in vec2 UV;
in vec4 Tint;

uniform vec4 BaseColor;
uniform float Roughness;
uniform sampler2D BaseColorTexture;
uniform sampler2D NormalTexture;
uniform sampler2D RoughnessTexture;

// Textures are filtered without anisotropy, which is slow in software; a finer level makes up for some of that.
const float LevelBias = -0.6;

vec4 MaterialColor()
{
    vec4 Color = BaseColor;
#ifdef VERTEX_COLOR
    Color *= Tint;
#endif
#ifdef BASE_COLOR_TEXTURE
    Color *= texture(BaseColorTexture, UV, LevelBias);
#endif
#ifdef MASKED
    if (Color.a < 0.5)
        discard;
#endif
    return Color;
}

float MaterialRoughness()
{
#ifdef ROUGHNESS_TEXTURE
    return Roughness * max(texture(RoughnessTexture, UV).g, 0.1);
#else
    return Roughness;
#endif
}

vec3 MaterialNormal()
{
    vec3 Smooth = normalize(gl_FrontFacing ? Normal : -Normal);
#ifdef NORMAL_TEXTURE
    // The tangent frame comes from how position and texture coordinates change across the screen.
    vec3 AcrossY = cross(dFdy(Position), Smooth);
    vec3 AcrossX = cross(Smooth, dFdx(Position));
    float Handedness = sign(dot(dFdx(Position), AcrossY));
    vec3 TowardsU = AcrossY * dFdx(UV).x + AcrossX * dFdy(UV).x;
    vec3 TowardsV = AcrossY * dFdx(UV).y + AcrossX * dFdy(UV).y;
    float Scale = Handedness * inversesqrt(max(max(dot(TowardsU, TowardsU), dot(TowardsV, TowardsV)), 1e-30));
    vec3 Bump = texture(NormalTexture, UV).xyz * 2.0 - 1.0;
    return normalize((TowardsU * Bump.x + TowardsV * Bump.y) * Scale + Smooth * max(Bump.z, 0.1));
#else
    return Smooth;
#endif
}
