// The glass: a sphere drawn a little larger than its mesh, shaded in view space. What is the
// same for the whole sphere, or linear across a triangle, is worked out here once a vertex
// rather than for every pixel.
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec3 aNormal;
uniform mat4 uModelView;
uniform mat4 uProjection;
uniform float uTime;
out vec3 vViewPos;
out vec3 vViewNormal;
// The nebula's point shown here: the sphere's surface in object space, turned slowly about its
// vertical axis as the nebula turns.
out vec3 vNebula;
// The sphere's centre in view space and its radius.
flat out vec3 vCentre;
flat out float vRadius;
void main() {
    // A little larger than the sphere: the mesh's polygon outline lies inside the sphere's round
    // one, and every pixel the round outline touches must be drawn to be given its coverage.
    vec4 p = uModelView * vec4(aPosition * 1.02, 1.0);
    vViewPos = p.xyz;
    vViewNormal = mat3(uModelView) * aNormal;
    vec3 o = aPosition * 2.0;
    float turn = uTime * 0.3;
    float c = cos(turn), s = sin(turn);
    vNebula = vec3(c * o.x - s * o.z, o.y, s * o.x + c * o.z);
    vCentre = uModelView[3].xyz;
    vRadius = 0.5 * length(uModelView[0].xyz);
    gl_Position = uProjection * p;
}
