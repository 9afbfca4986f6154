// Lines, icons and handles arrive projected: see OverlayPass.cpp.
layout(location = 0) in vec4 Clip;
layout(location = 1) in vec4 VertexColor;
layout(location = 2) in vec4 VertexShape;

out vec4 Color;
noperspective out vec4 Shape;

void main()
{
    gl_Position = Clip;
    Color = VertexColor;
    Shape = VertexShape;
}
