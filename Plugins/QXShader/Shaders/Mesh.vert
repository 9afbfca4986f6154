layout(location = 0) in vec3 VertexPosition;
layout(location = 1) in vec3 VertexNormal;
layout(location = 2) in vec2 VertexUV;
layout(location = 3) in vec4 VertexColor;
layout(location = 4) in mat4x3 ToWorld;

uniform mat4 ToClip;
uniform mat3x2 UVTransform;

out vec3 Position;
out vec3 Normal;
out vec2 UV;
out vec4 Tint;

void main()
{
    Position = ToWorld * vec4(VertexPosition, 1.0);
    gl_Position = ToClip * vec4(Position, 1.0);

    // The cofactors turn normals rightly under any scale, but for the sign of a mirror.
    mat3 Cofactors = mat3(cross(ToWorld[1], ToWorld[2]), cross(ToWorld[2], ToWorld[0]), cross(ToWorld[0], ToWorld[1]));
    Normal = normalize(Cofactors * VertexNormal) * (dot(Cofactors[0], ToWorld[0]) < 0.0 ? -1.0 : 1.0);
    UV = UVTransform * vec3(VertexUV, 1.0);

    vec3 Linear = clamp(VertexColor.rgb, 0.0, 1.0);
    Tint = vec4(mix(1.055 * pow(Linear, vec3(1.0 / 2.4)) - 0.055, 12.92 * Linear, lessThan(Linear, vec3(0.0031308))), VertexColor.a);
}
