// The glass: a sphere drawn a little larger than its mesh, shaded in view space.
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec3 aNormal;
uniform mat4 uModelView;
uniform mat4 uProjection;
out vec3 vViewPos;
out vec3 vViewNormal;
out vec3 vObject;
void main() {
    // A little larger than the sphere: the mesh's polygon outline lies inside the sphere's round
    // one, and every pixel the round outline touches must be drawn to be given its coverage.
    vec4 p = uModelView * vec4(aPosition * 1.02, 1.0);
    vViewPos = p.xyz;
    vViewNormal = mat3(uModelView) * aNormal;
    vObject = aPosition * 2.0;
    gl_Position = uProjection * p;
}
