// The star field: four layers, each with its own tiling and offset, a background with stars
// added over it. Premultiplied stars add their light over the background without covering it.
// The sparse layers are sampled here only when the renderer does not add them apart, where
// they hold any light (LIGHT_APART): the same sum, without reading their black.
uniform sampler2D _Background;
uniform sampler2D _SmallStars;
uniform sampler2D _MediumStars;
uniform sampler2D _BigStars;
uniform vec4 _Background_ST;
uniform vec4 _SmallStars_ST;
uniform vec4 _MediumStars_ST;
uniform vec4 _BigStars_ST;
uniform vec4 uTint;
in vec2 vUv;
out vec4 fragColor;
void main() {
    vec4 bg = texture(_Background, vUv * _Background_ST.xy + _Background_ST.zw);
    // The small stars lie everywhere: apart they would cost more than they save.
    vec3 stars = texture(_SmallStars, vUv * _SmallStars_ST.xy + _SmallStars_ST.zw).rgb;
#ifndef LIGHT_APART
    stars += texture(_MediumStars, vUv * _MediumStars_ST.xy + _MediumStars_ST.zw).rgb
           + texture(_BigStars, vUv * _BigStars_ST.xy + _BigStars_ST.zw).rgb;
#endif
    fragColor = vec4(bg.rgb + stars, bg.a) * uTint;
}
