// Where a mesh is, and no more: for the sun's shadow and the selection outline.
#include "/Project/Material.glsl"

out vec4 Covered;

void main()
{
#ifdef MASKED
    MaterialColor();
#endif
    Covered = vec4(1.0);
}
