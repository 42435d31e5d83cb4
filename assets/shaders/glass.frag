// The glass: fresnel rim, a specular highlight and an inner glow that turns with the clock.
// Its nebula is baked into the renderer's cube (BAKING draws a face of it, BAKED reads it), or,
// in the plain form, computed for every pixel; the vertices give the point of it each pixel
// shows, turned as the nebula turns.

#ifndef BAKED
// Value noise layered into a slow swirl, as the glass's nebula at a point of the unit sphere (the
// sphere's surface in object space): its warp and its wisps. Apart from the turn it drifts far
// more slowly, which lets a baked cube of it serve for a few frames, turned as it is read.
float hash(vec3 p) {
    p = fract(p * 0.3183099 + vec3(0.71, 0.113, 0.419));
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float noise(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(hash(i), hash(i + vec3(1, 0, 0)), f.x), mix(hash(i + vec3(0, 1, 0)), hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(hash(i + vec3(0, 0, 1)), hash(i + vec3(1, 0, 1)), f.x), mix(hash(i + vec3(0, 1, 1)), hash(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}
float fbm(vec3 p) {
    float s = 0.0, a = 0.5;
    for (int i = 0; i < 4; ++i) {
        s += a * noise(p);
        p = p * 2.03 + vec3(1.7, 9.2, 3.1);
        a *= 0.5;
    }
    return s;
}
// The nebula at a point q of its own, unturned, sphere.
vec2 nebulaAt(vec3 q, float time) {
    float warp = fbm(q * 1.8 + vec3(0.0, time * 0.05, 0.0));
    float wisps = smoothstep(0.38, 0.82, fbm(q * 3.2 + 2.2 * warp - vec3(time * 0.03)));
    return vec2(warp, wisps);
}
#endif

#ifdef BAKING
// Each texel of a face: the unturned nebula at its direction.
uniform float uTime;
out vec4 fragColor;
void main() { fragColor = vec4(nebulaAt(normalize(bakedDirection()), uTime), 0.0, 1.0); }
#else
// The glass is shaded on its front surface, with the glow strongest where the view passes
// through the most glass.
uniform vec4 uColor;
uniform float uTime;
uniform bool uOrthographic;
in vec3 vViewPos;
in vec3 vViewNormal;
in vec3 vNebula;
flat in vec3 vCentre;
flat in float vRadius;
out vec4 fragColor;
#ifdef BAKED
uniform samplerCube uBaked;
vec2 nebulaNoise(vec3 q) { return texture(uBaked, q).rg; }
#else
vec2 nebulaNoise(vec3 q) { return nebulaAt(q, uTime); }
#endif

void main() {
    vec3 n = normalize(vViewNormal);
    vec3 v = uOrthographic ? vec3(0.0, 0.0, -1.0) : normalize(-vViewPos);
    float ndv = max(dot(n, v), 0.0);
    // The body thickens gently toward the edge; the rim light hugs it.
    // Whole powers as products, and one logarithm for both highlights: the software renderer
    // computes every pow() as an exponential of a logarithm.
    float fresnel = (1.0 - ndv) * (1.0 - ndv);
    float rimLight = fresnel * fresnel;

    vec2 n2 = nebulaNoise(vNebula);
    float warp = n2.x, wisps = n2.y;

    vec3 tint = uColor.rgb;
    // The colour squared is the same hue, deeper: the glass's body and its wisps.
    vec3 rich = tint * tint;
    vec3 deep = rich * 0.12;
    vec3 nebula = mix(rich, tint, 0.6) * wisps * ndv * 0.75;
    vec3 heart = mix(tint, vec3(1.0), 0.4) * (ndv * ndv) * (ndv * ndv) * (ndv * ndv) * (0.3 + 0.25 * warp);

    vec3 l = normalize(vec3(-0.45, 0.6, -0.65));
    float nh = max(dot(n, normalize(l + v)), 0.0);
    // The sharp highlight's power 600 is the broad one's 60 to the tenth.
    float h60 = exp2(log2(nh) * 60.0);
    float h120 = h60 * h60;
    float h300 = h120 * h120 * h60;
    float highlight = h300 * h300 * 1.1 + h60 * 0.2;
    // A faint second reflection low on the other side, as from a lit room.
    float bounce = smoothstep(0.55, 1.0, 1.0 - ndv) * smoothstep(0.0, 0.8, dot(n, normalize(vec3(0.6, -0.7, -0.2))));
    vec3 rim = mix(tint, vec3(0.82, 0.88, 1.0), 0.5) * (rimLight * 1.2 + bounce * 0.3);

    // Thin in the middle, where the background shows through, dense at the edge.
    float body = mix(0.58, 0.97, fresnel);
    // The round outline's coverage of the pixel, without multisampling: how far inside the
    // sphere's radius the pixel's ray passes its centre, in pixels.
    // Seen in perspective, the pixel's ray runs along -v.
    float miss = uOrthographic ? length(vCentre.xy - vViewPos.xy)
                               : length(vCentre - dot(vCentre, v) * v);
    float edge = clamp((vRadius - miss) / max(fwidth(miss), 1e-6) + 0.5, 0.0, 1.0);
    // Clamped before the coverage scales it, as the framebuffer would clamp it after: a bright
    // sphere's partly covered edge pixels stay partly covered.
    vec3 rgb = min(deep * body + nebula + heart + rim + vec3(highlight), vec3(1.0));
    float k = edge * uColor.a;
    fragColor = vec4(rgb * k, body * k);
}
#endif
